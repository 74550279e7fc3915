// The message box the program draws itself when the desktop shows none: its
// buttons, the answers of clicks, keys and closing (a question is never
// answered for the player), the text drawn into its window, and the box
// without a font.

#include "platform/window/drawn_message_box.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/window/messages.h"
#include "tests/fixtures/scratch_folder.h"

using namespace platform;

namespace {

// Each test runs with SDL's video subsystem started. The static helpers fill in SDL events by
// hand, which the tests pass straight to the box's Answer or push for its Run, so no real mouse or
// keyboard takes part.
class DrawnMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. The variable has
        // to be set before the subsystem starts, because SDL picks its driver then.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // The click is a button release at the centre of the rectangle. Halves round down, so {0, 0,
    // 1, 1} gives the point 0, 0.
    static SDL_Event Click(uint32_t window, const SDL_Rect& at) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONUP;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x + at.w / 2;
        event.button.y = at.y + at.h / 2;
        return event;
    }
    static SDL_Event Key(uint32_t window, SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Close(uint32_t window) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        return event;
    }
    // Pixels darker than the background above the row of buttons.
    static int InkAboveButtons(const sys::DrawnMessageBox& box) {
        const SDL_Surface* picture = box.Picture();
        int ink = 0;
        // The scan ends at the top of the first button, so the labels and frames of the buttons
        // never count as ink.
        for (int y = 0; y < box.Buttons()[0].rect.y; ++y) {
            // The pitch is in bytes, so the row is found through a byte pointer before it is read
            // as 32-bit pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < picture->w; ++x) {
                // Only the lowest byte of the pixel is tested; the comparison adds 1 for a dark
                // pixel and 0 for a light one.
                ink += (row[x] & 0xFF) < 0x80;
            }
        }
        return ink;
    }
    static std::vector<int> Ids(const sys::DrawnMessageBox& box) {
        std::vector<int> ids;
        for (const auto& button : box.Buttons()) {
            ids.push_back(button.id);
        }
        return ids;
    }
};

// One box per type takes many events in turn, so an answer must not change what the next event
// gets.
TEST_F(DrawnMessageBoxTest, ButtonsOfEachTypeAndWhatClosingAnswers) {
    struct Case {
        uint32_t type;
        std::vector<int> ids;
        int closed;  // the answer of closing the window and of Escape
    } cases[] = {
        {MB_OK | MB_ICONERROR, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        sys::DrawnMessageBox box("Config", "text", c.type);
        ASSERT_TRUE(box.Open());
        EXPECT_EQ(Ids(box), c.ids);
        const uint32_t window = box.WindowId();
        // An answer of 0 means that the event decides nothing. The types without a cancel button,
        // MB_YESNO and MB_ABORTRETRYIGNORE, give it for closing and Escape; MB_OK gives IDOK, its
        // one button.
        EXPECT_EQ(box.Answer(Close(window)), c.closed);
        EXPECT_EQ(box.Answer(Key(window, SDLK_ESCAPE)), c.closed);
        EXPECT_EQ(box.Answer(Key(window, SDLK_RETURN)), c.ids.front()) << "the default button";
        for (const auto& button : box.Buttons()) {
            EXPECT_EQ(box.Answer(Click(window, button.rect)), button.id);
            // The click is at the right place but carries a window id that is not the box's, so it
            // must be ignored.
            EXPECT_EQ(box.Answer(Click(window + 1, button.rect)), 0) << "another window";
        }
        EXPECT_EQ(box.Answer(Click(window, {0, 0, 1, 1})), 0) << "beside the buttons";
    }
}

TEST_F(DrawnMessageBoxTest, AQuestionWaitsThroughClosingUntilThePlayerAnswers) {
    sys::DrawnMessageBox box("Keld", "Quit the game?", MB_YESNO);
    ASSERT_TRUE(box.Open());
    const uint32_t window = box.WindowId();
    // Opening the window can queue events of its own. They are dropped so that Run meets the three
    // events below first.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The order matters: closing and Escape come first and must leave Run waiting, and only the
    // click on the second button, IDNO, ends it.
    SDL_Event events[] = {Close(window), Key(window, SDLK_ESCAPE),
                          Click(window, box.Buttons()[1].rect)};
    for (SDL_Event& event : events) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // IDNO can only come from the click: an end at closing would not give it, and the default
    // button is IDYES.
    EXPECT_EQ(box.Run(), IDNO);
}

TEST_F(DrawnMessageBoxTest, TheTextIsDrawnInLinesAboveTheButtons) {
    const std::string line = "\xE8\xA8\xAD\xE5\xAE\x9A";  // two characters
    sys::DrawnMessageBox shortBox("Config", line, MB_OK);
    ASSERT_TRUE(shortBox.Open());
    const SDL_Surface* picture = shortBox.Picture();
    ASSERT_NE(picture, nullptr);
    // Ink in the text's place, above the buttons' row.
    EXPECT_GT(InkAboveButtons(shortBox), 20);

    // Three lines, one of them too wide for the box and so broken in two.
    std::string text = line + "\n" + line + "\n";
    // The last line gets 40 times two characters, 80 in a row with no space to break at.
    for (int i = 0; i < 40; ++i) {
        text += line;
    }
    sys::DrawnMessageBox longBox("Config", text, MB_OK);
    ASSERT_TRUE(longBox.Open());
    // The width may reach 512 pixels at most, however long the line is.
    EXPECT_LE(longBox.Picture()->w, 480 + 2 * 16);
    // The short box still lives here, so its picture can be compared. The long box must be more
    // than 42 pixels higher.
    EXPECT_GT(longBox.Picture()->h - picture->h, 3 * 14) << "three more lines";
}

// Keeps a copy of each diagnostic, so the test can count and read them after the box has reported.
class Recorder : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& d) override { seen.push_back(d); }
    std::vector<platform::Diagnostic> seen;
};

TEST_F(DrawnMessageBoxTest, WithoutAFontTheButtonsStillAnswerAndTheTextGoesToTheReport) {
    fixtures::ScratchFolder empty;
    fixtures::ScratchFolder broken;  // a file of the font's name that is no font
    // The two folders cover two failures: no font file at all, and a file that is found but cannot
    // be loaded.
    fixtures::WriteText(broken / "truetype" / "arphic" / "uming.ttc", "not a font");
    for (const auto* folder : {&empty, &broken}) {
        SCOPED_TRACE(folder->path().string());
        Recorder recorder;
        // The recorder is installed before the box exists, so reports from its construction and
        // opening are caught too. Declared after the recorder, the installation also ends before
        // the recorder does.
        ScopedService<platform::IDiagnosticSink> use(recorder);
        sys::DrawnMessageBox box("Keld", "Quit the game?", MB_YESNO, {folder->path()});
        ASSERT_TRUE(box.Open());
        ASSERT_EQ(Ids(box), (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(InkAboveButtons(box), 0) << "no text drawn";
        EXPECT_EQ(box.Answer(Click(box.WindowId(), box.Buttons()[1].rect)), IDNO);
        EXPECT_EQ(box.Answer(Close(box.WindowId())), 0) << "still never answered for the player";
        // Opening, a click and a closing have passed by now, and the text must still have been
        // reported once only.
        ASSERT_EQ(recorder.seen.size(), 1u);
        EXPECT_EQ(recorder.seen[0].severity, platform::Severity::kError);
        const std::string& text = recorder.seen[0].text;
        // The report joins the title and the text with a colon and a space, so the question can be
        // read without the window.
        EXPECT_NE(text.find("Keld: Quit the game?"), std::string::npos) << text;
        EXPECT_NE(text.find("\xE6\x98\xAF, \xE5\x90\xA6"), std::string::npos)
            << "the buttons in their order: " << text;
    }
}

}  // namespace
