// The settings program on SDL's dummy video driver, driven by synthetic
// mouse and key events.

#include "config/config_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config_app.h"
#include "config/config_messages.h"
#include "config/config_strings.h"
#include "platform/instance_lock.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
using fixtures::ReadText;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;
using fixtures::WriteText;
using Slot = CConfigDlg::Slot;

// Drives the settings dialog inside the test process and checks what a user would notice. A test
// may first write the ini file or take the game's lock, then starts a CConfigApp, pushes SDL
// events at its window and steps the dialog so that they are handled. It then compares the shown
// buttons, the focus, the file's text and the messages caught by RecordingMessages. The file, the
// environment settings and the list of programs belong to the fixture, while SDL's event queue is
// shared by the whole process. The last test needs no window and checks the choice of language
// directly.
class RecordingMessages : public IConfigMessages {
public:
    // Copies the text, since the view need not outlast the call; the first argument is dropped.
    void Show(std::string_view, std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// Gives each test its own folder, environment and message recorder, plus helpers that turn one
// user action into SDL events. Several programs can live in apps_ at once, so the helpers take the
// one they act on.
class ConfigProgram : public ::testing::Test {
protected:
    void TearDown() override {
        // The programs go before the window layer is shut down. Left to the member destructors,
        // they would be destroyed after TearDown, when Shutdown has already run.
        apps_.clear();
        sys::Shutdown();
    }

    // Starts a settings program; null when it ended at start-up.
    CConfigApp* Start() {
        // Stored before InitInstance runs, so a program that ended at start-up can still be
        // examined through apps_.back().
        apps_.push_back(std::make_unique<CConfigApp>(platform::ProfileStore(file_),
                                                     fs::path(KELD_CONFIG_PICTURES)));
        CConfigApp* app = apps_.back().get();
        if (!app->InitInstance()) {
            return nullptr;
        }
        Pump(app);
        return app;
    }

    // Pushed events wait in the queue until the dialog steps. Tests check results straight after
    // an action, so each input helper ends with this call.
    static void Pump(CConfigApp* app) {
        for (int i = 0; i < 3; ++i) {
            app->dialog()->Step();
        }
    }

    static uint32_t WindowId(CConfigApp* app) {
        return SDL_GetWindowID(sys::GetSdlWindow(app->dialog()->hwnd()));
    }

    // Moves the mouse onto (x, y) and clicks there.
    static void Click(CConfigApp* app, int x, int y) {
        // The motion comes first, as it would from a real mouse, so the button is already hovered
        // when the press arrives.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId(app);
        e.motion.x = x;
        e.motion.y = y;
        // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered and a negative
        // number on error. A failing ASSERT_EQ returns from this helper, not from the test that
        // called it, and needs the helper to return void.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        for (bool down : {true, false}) {
            // SDL_Event is a union, so it is cleared before each use to keep fields of the
            // previous event from showing through.
            e = SDL_Event{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = WindowId(app);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        Pump(app);
    }

    // Moves the mouse onto (x, y) without a click.
    static void Move(CConfigApp* app, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId(app);
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Pump(app);
    }

    static void Key(CConfigApp* app, SDL_Keycode key) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = WindowId(app);
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        Pump(app);
    }

    // Which of the six switch buttons are shown, as "on"/"off" per pair
    // (music, sound, movies).
    static std::string Shown(CConfigApp* app) {
        const CConfigDlg& dlg = *app->dialog();
        std::string out;
        for (int pair = 0; pair < 3; ++pair) {
            const bool on = dlg.button(2 * pair).shown();
            const bool off = dlg.button(2 * pair + 1).shown();
            out += on && !off ? "on " : !on && off ? "off " : "?? ";
        }
        return out;
    }

    // Declared ahead of runtime_ and file_, which are built from its path.
    ScratchFolder scratch_;
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", scratch_.path().string()};
    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    // LC_ALL takes precedence over LC_MESSAGES and LANG, so the developer's own locale does not
    // change the messages that tests compare.
    ScopedEnv language_{"LC_ALL", "C"};
    fs::path file_ = scratch_ / "Keld" / "Keld.ini";
    RecordingMessages messages_;
    // Holds on to messages_, so it must be declared after it and is destroyed before it.
    platform::ScopedService<IConfigMessages> useMessages_{messages_};
    std::vector<std::unique_ptr<CConfigApp>> apps_;
};

TEST_F(ConfigProgram, ButtonsSitInTheirSlotsAndShowTheStoredSwitches) {
    WriteText(file_, "[Configs]\nPlayBGM=0\nPlaySound=1\nPlayMovie=0\n");
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    const CConfigDlg& dlg = *app->dialog();
    // Both buttons of a pair share one position, the rows are 30 pixels apart, and the seventh
    // entry is the decide button.
    const int expected[][2] = {{222, 321}, {222, 321}, {222, 351}, {222, 351},
                               {222, 381}, {222, 381}, {222, 411}};
    for (int slot = 0; slot < CConfigDlg::kSlotCount; ++slot) {
        EXPECT_EQ(dlg.button(slot).rect().x, expected[slot][0]) << slot;
        EXPECT_EQ(dlg.button(slot).rect().y, expected[slot][1]) << slot;
        EXPECT_GT(dlg.button(slot).rect().w, 0);
    }
    EXPECT_EQ(Shown(app), "off on off ");
    EXPECT_TRUE(dlg.button(Slot::kDecide).shown());
    EXPECT_EQ(dlg.focus(), CHoverBitmapButton::kNoFocus);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sys::GetSdlWindow(dlg.hwnd()), &w, &h);
    EXPECT_EQ(w, kConfigClientWidth);
    EXPECT_EQ(h, kConfigClientHeight);
}

TEST_F(ConfigProgram, NothingStoredShowsAllOn) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Shown(app), "on on on ");
}

TEST_F(ConfigProgram, EscapeAfterTogglesLeavesTheFileByteForByte) {
    // The comment line, the CRLF ends and the foreign section would reveal a rewrite, even one
    // that kept the same values. PlayMovie is absent and so starts as on: the switches begin "on
    // off on" and three clicks turn them into "off on off".
    const std::string text =
        "; mine\r\n[Configs]\r\nPlayBGM=1\r\nPlaySound=0\r\n[Other]\r\nx=1\r\n";
    WriteText(file_, text);
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Click(app, 230, 330);
    Click(app, 230, 360);
    Click(app, 230, 390);
    EXPECT_EQ(Shown(app), "off on off ");
    Key(app, SDLK_RETURN);
    EXPECT_FALSE(app->dialog()->ended()) << "Enter does nothing";
    Key(app, SDLK_ESCAPE);
    EXPECT_TRUE(app->dialog()->ended());
    EXPECT_EQ(ReadText(file_), text);
}

TEST_F(ConfigProgram, CloseBoxEndsWithoutWriting) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    // Changes a switch first, so that there is something unsaved when the window closes.
    Click(app, 230, 330);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId(app);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Pump(app);
    EXPECT_TRUE(app->dialog()->ended());
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(ConfigProgram, TwoTogglesGiveTheFirstStateWithTheSameButtonFocused) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Click(app, 300, 360);
    EXPECT_EQ(Shown(app), "on off on ");
    // The clicked button is now hidden, so the focus has passed to its partner at the same place.
    EXPECT_EQ(app->dialog()->focus(), Slot::kSoundOff);
    Click(app, 300, 360);
    EXPECT_EQ(Shown(app), "on on on ");
    EXPECT_EQ(app->dialog()->focus(), Slot::kSoundOn);
    // A click beside the buttons does nothing.
    Click(app, 100, 360);
    EXPECT_EQ(Shown(app), "on on on ");
}

TEST_F(ConfigProgram, ButtonUnderTheMouseHoldsTheFocusUntilTheMouseLeaves) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Click(app, 300, 360);  // sound off now shown and focused
    ASSERT_EQ(app->dialog()->focus(), Slot::kSoundOff);
    Move(app, 300, 420);
    EXPECT_EQ(app->dialog()->focus(), Slot::kDecide);
    // A second move inside the same button must not replace the remembered focus with kDecide, or
    // leaving would not bring back kSoundOff.
    Move(app, 300, 425);
    EXPECT_EQ(app->dialog()->focus(), Slot::kDecide);
    Move(app, 100, 100);
    EXPECT_EQ(app->dialog()->focus(), Slot::kSoundOff) << "the focus goes back where it was";
}

TEST_F(ConfigProgram, MovingStraightOntoAnEarlierButtonHandsTheFocusOnCleanly) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Move(app, 300, 360);  // over sound
    ASSERT_EQ(app->dialog()->focus(), Slot::kSoundOn);
    // The focus to restore is the one from before the first hover, kNoFocus, and not the kSoundOn
    // held in between.
    Move(app, 300, 330);  // straight onto music, which comes first among the slots
    EXPECT_EQ(app->dialog()->focus(), Slot::kMusicOn);
    Move(app, 100, 100);
    EXPECT_EQ(app->dialog()->focus(), CHoverBitmapButton::kNoFocus)
        << "the focus goes back to what it was before the mouse came over the buttons";
}

TEST_F(ConfigProgram, DecideWritesTheThreeKeysAndKeepsTheRest) {
    // PlayMovie exists and is replaced where it stands. PlaySound and PlayBGM are missing, so they
    // are added at the end of [Configs], ahead of [Other].
    WriteText(file_, "[Configs]\nFlagData=7681\nPlayMovie=1\n[Other]\nx=1\n");
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Click(app, 230, 330);  // music off
    Click(app, 230, 390);  // movies off
    Click(app, 230, 420);  // decide
    EXPECT_TRUE(app->dialog()->ended());
    EXPECT_EQ(ReadText(file_),
              "[Configs]\nFlagData=7681\nPlayMovie=0\nPlaySound=1\nPlayBGM=0\n[Other]\nx=1\n");
}

TEST_F(ConfigProgram, FailedDecideSaysWhyAndStaysOpen) {
    // A directory at the file's own path makes the write fail whatever the user's rights, which a
    // read-only file would not do for root.
    fs::create_directories(file_);  // a folder where the file should be
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    Click(app, 230, 420);
    EXPECT_FALSE(app->dialog()->ended());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find("Keld.ini"), std::string::npos) << messages_.shown[0];
    // Once the file can be written, decide ends the dialog.
    fs::remove(file_);
    // Just the empty folder named Keld.ini was removed; its parent folder stays. The same dialog
    // must be able to try again after a failure.
    Click(app, 230, 420);
    EXPECT_TRUE(app->dialog()->ended());
    EXPECT_EQ(ReadText(file_), "[Configs]\nPlaySound=1\nPlayBGM=1\nPlayMovie=1\n");
}

// The reason a decide failed is told in the locale's language, as the
// refusal while the game runs is.
TEST_F(ConfigProgram, AFailedDecideIsToldInTheLocalesLanguage) {
    struct Case {
        const char* locale;
        const char* start;
    };
    // The French row expects English, the language used for locales the table does not have.
    const Case cases[] = {
        {"C", "無法儲存設定："},
        {"fr_FR.UTF-8", "The settings could not be saved: "},
        {"ja_JP.UTF-8", "設定を保存できませんでした："},
        {"ko_KR.UTF-8", "설정을 저장할 수 없습니다: "},
    };
    fs::create_directories(file_);  // a folder where the file should be
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before Start, so the program runs under this locale from its beginning.
        ScopedEnv locale("LC_ALL", c.locale);
        // The recorder outlives each pass, so it is emptied to let the size check count this pass
        // alone.
        messages_.shown.clear();
        CConfigApp* app = Start();
        ASSERT_NE(app, nullptr);
        Click(app, 230, 420);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.shown[0].starts_with(c.start)) << messages_.shown[0];
        EXPECT_NE(messages_.shown[0].find("Keld.ini"), std::string::npos) << messages_.shown[0];
        // Same order as in TearDown. A program still alive here would make the next Start return
        // null, as SecondProgramEndsAndTheFirstComesForward shows.
        apps_.clear();
        sys::Shutdown();
    }
}

TEST_F(ConfigProgram, RunningGameRefusesTogglesButDecideStillWrites) {
    CConfigApp* app = Start();
    ASSERT_NE(app, nullptr);
    // Taken after Start, because a game lock held earlier would end the program at start-up.
    platform::InstanceLock game{std::string(platform::kGameLockName)};
    ASSERT_EQ(game.Acquire(), platform::InstanceLock::Result::Acquired);
    Click(app, 230, 330);
    EXPECT_EQ(Shown(app), "on on on ");
    // In the game's language, as the box's button is.
    EXPECT_EQ(messages_.shown, (std::vector<std::string>{"遊戲中無法進行變更"}));
    // The refused toggle left the switches on, so decide writes 1 for all three.
    Click(app, 230, 420);
    EXPECT_TRUE(app->dialog()->ended());
    EXPECT_EQ(ReadText(file_), "[Configs]\nPlaySound=1\nPlayBGM=1\nPlayMovie=1\n");
}

TEST_F(ConfigProgram, GameRunningAtStartEndsWithoutADialogAndAsksItForward) {
    platform::InstanceLock game{std::string(platform::kGameLockName)};
    ASSERT_EQ(game.Acquire(), platform::InstanceLock::Result::Acquired);
    // Listening begins before Start, so the request sent during start-up has a receiver.
    ASSERT_TRUE(game.Listen());
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(apps_.back()->dialog(), nullptr);
    EXPECT_TRUE(game.TakeForwardRequest());
    // Checked while the ended program object still exists in apps_: it must not keep the settings
    // lock until it is destroyed.
    EXPECT_FALSE(platform::InstanceLock::IsHeld(platform::kConfigLockName));
}

TEST_F(ConfigProgram, SecondProgramEndsAndTheFirstComesForward) {
    CConfigApp* first = Start();
    ASSERT_NE(first, nullptr);
    // Minimized first, so that coming forward shows in the window flags as well as in the request
    // count.
    sys::ShowWindow(first->dialog()->hwnd(), platform::SW_MINIMIZE);
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(apps_.back()->dialog(), nullptr);
    // The first program notices the request while stepping, so it is pumped before the checks.
    Pump(first);
    EXPECT_EQ(first->dialog()->forwardRequests(), 1);
    EXPECT_FALSE(SDL_GetWindowFlags(sys::GetSdlWindow(first->dialog()->hwnd())) &
                 SDL_WINDOW_MINIMIZED);
    EXPECT_FALSE(first->dialog()->ended());
}

TEST(ConfigStrings, FollowTheLocale) {
    struct Case {
        const char* locale;
        int language;
    };
    // No locale, the C and POSIX locales and Chinese ones get the game's
    // language; a language the table has not, English.
    const Case cases[] = {{"zh_TW.UTF-8", kLanguageChinese},
                          {"ja_JP.UTF-8", kLanguageJapanese},
                          {"ko_KR.UTF-8", kLanguageKorean},
                          {"en_US.UTF-8", kLanguageEnglish},
                          {"de_DE.UTF-8", kLanguageEnglish},
                          {"fr_FR", kLanguageEnglish},
                          {"de@euro", kLanguageEnglish},
                          {"C", kLanguageChinese},
                          {"C.UTF-8", kLanguageChinese},
                          {"POSIX", kLanguageChinese},
                          {"", kLanguageChinese},
                          {"zh_HK.UTF-8", kLanguageChinese},
                          {"zh_CN.UTF-8", kLanguageChinese},
                          {"zh", kLanguageChinese},
                          {"ja", kLanguageJapanese},
                          {"kok_IN", kLanguageEnglish}};
    // Both are unset so that LC_ALL, set anew for each case, is the one locale variable of the
    // three in play.
    ScopedEnv messagesLocale("LC_MESSAGES", std::nullopt);
    ScopedEnv lang("LANG", std::nullopt);
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.locale);
        EXPECT_EQ(ConfigLanguage(), c.language) << c.locale;
    }
    EXPECT_EQ(ConfigString(kStringTitle, kLanguageJapanese), "Keldの起動環境設定");
    EXPECT_EQ(ConfigString(kStringGameRunning, kLanguageEnglish),
              "Can not change while playing game");
    EXPECT_EQ(ConfigString(10, kLanguageEnglish), "");
}

}  // namespace
