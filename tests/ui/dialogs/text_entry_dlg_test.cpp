// The two text-entry dialogs run modally on SDL's dummy video driver,
// driven by input events pushed into SDL's queue from their idle step.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "framework/back_buffer.h"
#include "framework/bitmap_info.h"
#include "platform/window/caret.h"
#include "platform/window/sdl_window.h"
#include "tests/framework/raster_pictures.h"
#include "tests/ui/info_text_fakes.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/retsuden_dlg.h"
#include "ui/dialogs/yes_no_edit_dlg.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

using keldtest::Cp950;

// Runs the one-line and the biography entry dialogs as a user would, with text, clicks and Escape
// put into SDL's queue for the main window. Script steps push the input and later steps or the
// code after DoModal read the outcome, since an event is handled only once the step that pushed it
// has returned. Typed text goes in as UTF-8 and is compared as Big5. The button coordinates are
// fixed screen positions, so they hold only while the dialog stands at (284, 248). The last test
// just constructs the dialogs and needs no window.
SDL_Window* MainSdlWindow() {
    return sys::GetSdlWindow(VwGetRealMainWnd());
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(MainSdlWindow());
    // The event holds a fixed array of 32 bytes, its terminator included, and a longer text would
    // be cut without an error. Push long text in several calls.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushClick(int x, int y) {
    // A click is a press and then a release, both at the same point.
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(MainSdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

void PushEscape() {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(MainSdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

// The 5-5-5 value a colour fills with.
std::uint16_t Filled(std::uint32_t color) {
    CMemDIB probe;
    MakeBackground(probe, 16, 1, 1);
    probe.FillRect16(0, 0, 1, 1, color);
    return LoadU16(probe.GetPixelAddress(0, 0));
}

// Centres of the two buttons and of the close button on the screen.
constexpr int kAcceptX = 284 + 180 + 56;
constexpr int kRefuseX = 284 + 300 + 56;
constexpr int kButtonY = 248 + 212 + 24;
// The close button shows one 20 x 18 column of its sheet, so its centre is 10 and 9 in from its
// corner.
constexpr int kCloseX = 284 + 412 + 10;
constexpr int kCloseY = 248 + 9 + 9;

class TextEntryTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Four columns of 20 x 18 for the close button; the buttons' faces,
        // four states of 112 x 48; the plates' parts; the background.
        AddNumbered(251, 80, 18, 1);
        // 448 is four states of 112 side by side; the face test expects a button as wide as one of
        // them.
        AddNumbered(TextEntryFrame::kAcceptPicture, 448, 48, 3);
        AddNumbered(TextEntryFrame::kRefusePicture, 448, 48, 4);
        for (int i = 0; i < 9; ++i) {
            AddNumbered(242 + i, 16, 16, 2);
        }
        for (const std::int32_t part : TextEntryFrame::kTitleParts) {
            AddNumbered(part, 24, 48, 5);
        }
        AddNumbered(TextEntryFrame::kBackgroundPicture, 456, 272, 6);
    }
};

TEST_F(TextEntryTest, TypedBig5ReachesTheFieldAndTheFieldSitsWhereItsItemSays) {
    char caller[] = "abc";
    // The strings made by Cp950 die at the end of this declaration, so the dialog has to live on
    // its own copies.
    Scripted<CYesNoEditDlg> dialog(Cp950("存檔").c_str(), caller, Cp950("輸入").c_str());
    int fieldX = 0;
    int fieldY = 0;
    Point caret{};
    std::uint16_t focusedFill = 0;
    std::string typed;
    // Reads the place of the field and the caret before anything is typed, because typing moves
    // the caret.
    dialog.script.push_back([&](auto& d) {
        const CVisualObject* field = d.GetItemVisual(TextEntryFrame::kEditId);
        ASSERT_NE(field, nullptr);
        fieldX = field->x_;
        fieldY = field->y_;
        ASSERT_TRUE(sys::GetCaretPos(&caret));
        // The caller's buffer is the caller's again.
        std::strcpy(caller, "xyz");
        PushText("中");
    });
    dialog.script.push_back([&](auto& d) {
        auto* edit = dynamic_cast<CKeldEditCtrl*>(d.GetItemImage(TextEntryFrame::kEditId));
        ASSERT_NE(edit, nullptr);
        typed = edit->GetText();
        // One pixel in from the corner is clear of the text, which starts 4 pixels in, so this
        // reads the plain fill.
        focusedFill = LoadU16(GetBackBuffer()->GetPixelAddress(fieldX + 1, fieldY + 1));
        PushClick(kAcceptX, kButtonY);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(fieldX, 344);
    EXPECT_EQ(fieldY, 338);
    // The text starts at 344 + 4 = 348, and the caret stands after three characters of 8 pixels,
    // at 372.
    EXPECT_EQ(caret.x, 348 + 3 * 8);
    EXPECT_EQ(caret.y, 342);
    EXPECT_EQ(typed, "abc" + Cp950("中"));
    EXPECT_EQ(focusedFill, Filled(CKeldEditCtrl::kFocusFillColor));
    EXPECT_TRUE(dialog.IsConfirmed());
    EXPECT_EQ(dialog.GetText(), "abc" + Cp950("中"));
    // Accepting does not write back into the caller's buffer; the new text is had from GetText.
    EXPECT_STREQ(caller, "xyz");
}

TEST_F(TextEntryTest, TheFrameShowsTheTitlePlateAndTheButtonsFaces) {
    Scripted<CYesNoEditDlg> dialog(Cp950("存檔").c_str(), nullptr, Cp950("輸入").c_str());
    dialog.script.push_back([&](auto& d) {
        struct Face {
            int id;
            std::int32_t picture;
            int outline;
        };
        for (const Face& f :
             {Face{TextEntryFrame::kAcceptId, 117, 12}, Face{TextEntryFrame::kRefuseId, 444, 21}}) {
            SCOPED_TRACE(f.id);
            auto* button = dynamic_cast<CKeldTextBtn*>(d.GetItemImage(f.id));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetPictureId(), f.picture);
            // One state of the sheet, with the item's caption.
            EXPECT_EQ(button->GetWidth(), 112);
            EXPECT_EQ(button->GetHeight(), 48);
            ASSERT_NE(button->GetCaption(), nullptr);
            EXPECT_EQ(button->GetCaption()->GetRuns().size(), 1u);
            EXPECT_EQ(button->GetTextColour(0), 13);
            EXPECT_EQ(button->GetTextColour(4), 15);
            EXPECT_EQ(button->GetOutlineColour(0), 0);
            EXPECT_EQ(button->GetOutlineColour(1), f.outline);
            EXPECT_EQ(button->GetOutlineColour(5), 7);
        }
        // The picture and the plate cover the dialog at the bottom layer;
        // the title plate stands above them.
        int backgrounds = 0;
        const CKeldPartsPlateText* title = nullptr;
        for (CVisualObject* object : d.GetVisualObjectList()->GetObjects()) {
            const CDIB* sprite = object->GetSprite();
            // An object may have no sprite, and its size is read just below.
            if (sprite == nullptr) {
                continue;
            }
            if (object->x_ == 284 && object->y_ == 248 && object->layer_ == 0 &&
                sprite->GetWidth() == 456 && sprite->GetHeight() == 272) {
                ++backgrounds;
            }
            // The plate is told by its place, 13 right and 12 down from the dialog's corner. An
            // object of another type there would leave title null and fail the assertion.
            if (object->x_ == 297 && object->y_ == 260 && object->layer_ == 3) {
                title = dynamic_cast<const CKeldPartsPlateText*>(sprite);
            }
        }
        EXPECT_EQ(backgrounds, 2);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetWidth(), 184);
        EXPECT_EQ(title->GetHeight(), 48);
        EXPECT_EQ(title->GetFont(), 0);
        EXPECT_EQ(title->GetRuns().size(), 2u);
        EXPECT_NE(title->GetRendered(), nullptr);
        auto* prompt = dynamic_cast<CKeldText*>(d.GetItemImage(CYesNoEditDlg::kPromptId));
        ASSERT_NE(prompt, nullptr);
        ASSERT_EQ(prompt->GetRuns().size(), 2u);
        // Centred in the item's 488 pixels, in the 24-pixel font.
        EXPECT_EQ(prompt->GetRuns()[0].x, (488 - 48) / 2);
        // No button is pressed in this test, so the step ends the loop itself, and DoModal returns
        // the 0 given here.
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
}

TEST_F(TextEntryTest, OnlyTheAcceptButtonTakesTheText) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int result;
    };
    // Refusing and closing return 1, the same as accepting does, and only Escape returns 2.
    // DoModal's result therefore can't tell whether the text was taken; IsConfirmed can.
    const Case cases[] = {
        {"no", [] { PushClick(kRefuseX, kButtonY); }, 1},
        {"close", [] { PushClick(kCloseX, kCloseY); }, 1},
        {"escape", [] { PushEscape(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char caller[] = "abc";
        Scripted<CYesNoEditDlg> dialog(nullptr, caller, nullptr);
        // Something must be typed first, or the unchanged "abc" would prove nothing.
        dialog.script.push_back([&](auto&) { PushText("中"); });
        dialog.script.push_back([&](auto&) { c.act(); });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(dialog.IsConfirmed());
        EXPECT_EQ(dialog.GetText(), "abc");
        EXPECT_STREQ(caller, "abc");
    }
}

TEST_F(TextEntryTest, TheFieldsTakeTheirLimits) {
    struct Limits {
        int capacity;
        int columns;
        int lines;
        int width;
        int height;
    };
    // Zeroed, so a field that could not be read fails the checks below instead of comparing
    // garbage.
    Limits seen[2] = {};
    // Takes the common base class, because both dialogs keep their field under the same item id.
    // It ends the run as soon as the limits are copied.
    auto read = [](CKeldDlg& d, Limits& out) {
        auto* edit = dynamic_cast<CKeldEditCtrl*>(d.GetItemImage(TextEntryFrame::kEditId));
        ASSERT_NE(edit, nullptr);
        out = {edit->GetCapacity(), edit->GetColumns(), edit->GetLines(), edit->GetWidth(),
               edit->GetHeight()};
        d.EndModalLoop(0);
    };
    Scripted<CYesNoEditDlg> line(nullptr, nullptr, nullptr);
    line.script.push_back([&](auto& d) { read(d, seen[0]); });
    line.DoModal();
    Scripted<CRetsudenDlg> biography(nullptr, nullptr);
    biography.script.push_back([&](auto& d) { read(d, seen[1]); });
    biography.DoModal();
    EXPECT_EQ(seen[0].capacity, 36);
    EXPECT_EQ(seen[0].columns, 36);
    EXPECT_EQ(seen[0].lines, 1);
    EXPECT_EQ(seen[0].width, 304);
    EXPECT_EQ(seen[0].height, 32);
    EXPECT_EQ(seen[1].capacity, 147);
    EXPECT_EQ(seen[1].columns, 36);
    EXPECT_EQ(seen[1].lines, 4);
    EXPECT_EQ(seen[1].width, 296);
    EXPECT_EQ(seen[1].height, 80);
}

TEST_F(TextEntryTest, ABiographyTypedAsOneLineComesBackInLinesOf36Bytes) {
    const std::string a(20, 'a');
    const std::string b(15, 'b');
    const std::string c(30, 'c');
    Scripted<CRetsudenDlg> dialog(nullptr, nullptr);
    dialog.script.push_back([&](auto&) {
        // Pushed in four parts, as the whole is longer than one text event can hold. No Enter is
        // among them, so the line break in the result comes from the dialog's own wrapping.
        PushText(a.c_str());
        PushText(b.c_str());
        PushText("中文字");
        PushText(c.c_str());
    });
    dialog.script.push_back([&](auto&) { PushClick(kAcceptX, kButtonY); });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(dialog.IsConfirmed());
    // The first character that does not fit in 36 bytes starts the next
    // line whole.
    EXPECT_EQ(dialog.GetText(), a + b + "\r\n" + Cp950("中文字") + c);
}

TEST_F(TextEntryTest, AnAbortedBiographyIsTheCallersStill) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int result;
    };
    const Case cases[] = {
        {"abort", [] { PushClick(kRefuseX, kButtonY); }, 1},
        {"close", [] { PushClick(kCloseX, kCloseY); }, 1},
        {"escape", [] { PushEscape(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting text is what must come back: "def" reaches the field, but GetText changes
        // only when the dialog is accepted.
        Scripted<CRetsudenDlg> dialog(nullptr, "abc");
        dialog.script.push_back([&](auto&) { PushText("def"); });
        dialog.script.push_back([&](auto&) { c.act(); });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(dialog.IsConfirmed());
        EXPECT_EQ(dialog.GetText(), "abc");
    }
}

TEST(TextEntryCopies, ACallersTextIsCutAt1024BytesOnACharacterBoundary) {
    // Lead and trail byte have the same value, so a single byte does not show where a character
    // begins. The cut has to be found by stepping through the text from its start.
    const std::string big5 = "\xA4\xA4";
    struct Case {
        std::string text;
        std::size_t kept;
    };
    const Case cases[] = {
        {std::string(2000, 'x'), 1024},
        {std::string(1024, 'x'), 1024},
        // A double-byte character across the limit goes whole.
        {"x" +
             [&] {
                 // With the "x" in front, each pair starts at an odd offset. The pair at 1023
                 // would end at 1024, one past the last byte allowed, so 1023 bytes are kept.
                 std::string s;
                 for (int i = 0; i < 600; ++i) {
                     s += big5;
                 }
                 return s;
             }(),
         1023},
        {"short", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        CYesNoEditDlg line(c.text.c_str(), c.text.c_str(), c.text.c_str());
        CRetsudenDlg biography(c.text.c_str(), c.text.c_str());
        // Each of the five strings is cut by itself, so a limit missing from one of them shows up
        // here.
        for (const std::string* copy : {&line.GetTitle(), &line.GetText(), &line.GetPrompt(),
                                        &biography.GetTitle(), &biography.GetText()}) {
            EXPECT_EQ(copy->size(), c.kept);
            EXPECT_TRUE(*copy == c.text.substr(0, c.kept));
        }
    }
    // Null is accepted for each text and gives an empty string.
    CYesNoEditDlg empty(nullptr, nullptr, nullptr);
    EXPECT_EQ(empty.GetTitle(), "");
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetPrompt(), "");
}

}  // namespace
