// The game's application: its start-up order, the second instance, the
// display mode from the options, the close box and the exit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/scenario_info.h"
#include "map/anime/anime_arena.h"
#include "platform/instance_lock.h"
#include "platform/window/sdl_window.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/message_dlg.h"

namespace apptest {
namespace {

TEST_F(KeldAppTest, TheGameStartsBeforeTheFrameExistsAndTheScreenComesAfterTheWindowShows) {
    WriteSettings("FullScreen=0\n");
    const int shared = GetAroundShare(AroundKind::kCity).references;
    ASSERT_TRUE(Start());

    const int start = Find(log_, "start game");
    const int screen = Find(log_, "screen");
    ASSERT_GE(start, 0);
    ASSERT_GT(screen, start);
    EXPECT_EQ(log_[start], "start game");
    EXPECT_EQ(log_[start + 1], "options loaded: FullScreen 0");
    EXPECT_EQ(log_[screen], "screen, window shown");
    EXPECT_NE(app_->GetMessageEngine(), nullptr);
    EXPECT_NE(app_->GetBiographyEngine(), nullptr);
    EXPECT_NE(app_->Frame(), nullptr);
    auto* first = dynamic_cast<CKeldView*>(app_->FirstPane());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFramePeriod(), CKeldView::kDefaultFramePeriod);
    EXPECT_GT(GetAroundShare(AroundKind::kCity).references, shared);
}

TEST_F(KeldAppTest, TheStartEmptiesTheMapsAnimationArena) {
    // What a run before left taken (records are never freed one by one).
    ASSERT_NE(AnimeAlloc(4096), nullptr);
    ASSERT_LT(AnimeArenaRemaining(), kAnimeArenaSize);
    ASSERT_TRUE(Start());
    EXPECT_EQ(AnimeArenaRemaining(), kAnimeArenaSize);
}

// A font file that is missing, empty or cut short gives no glyphs: each
// ends the start the same way, with the same box. The size: -1 for none.
class KeldAppFontFileTest : public KeldAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeldAppFontFileTest, WithoutTheFontFileTheStartEndsAfterTheScreenWithABoxNamingIt) {
    std::filesystem::remove(data_ / "F_Font.qv");
    if (GetParam() >= 0) {
        fixtures::WriteBytes((data_ / "F_Font.qv").string(),
                             std::vector<std::uint8_t>(static_cast<std::size_t>(GetParam()), 0));
    }
    EXPECT_FALSE(Start());
    EXPECT_EQ(app_->GetStartStatus(), CKeldApp::kExitNoFonts);
    const int screen = Find(log_, "screen");
    const int box = Find(log_, "F_Font.qv");
    ASSERT_GE(screen, 0);
    ASSERT_GT(box, screen) << "the fonts are loaded last";
    // A file that is there is named damaged, one that is not unreadable.
    EXPECT_EQ(
        log_[static_cast<std::size_t>(box)],
        GetParam() >= 0
            ? "system box: Keld: 資料夾 " + data_.path().string() + " 中的 F_Font.qv 已損壞。"
            : "system box: Keld: 無法從資料夾 " + data_.path().string() + " 讀取 F_Font.qv。");
}

INSTANTIATE_TEST_SUITE_P(MissingEmptyOrCut, KeldAppFontFileTest, ::testing::Values(-1, 0, 100));

// A message archive that is missing, empty or damaged (cut inside its
// data included, whose tables read whole) would leave every name and
// narration of the game empty: the start ends before the screen, with a
// box that says what failed and whether the file is damaged or cannot be
// read, naming the file and the folder.
TEST_F(KeldAppTest, AMessageArchiveThatCannotBeReadEndsTheStartWithABoxNamingIt) {
    struct Case {
        const char* file;
        int size;  // -1: no file; -2: the fixture's file cut in its data
        const char* failed;
    };
    const Case cases[] = {
        {"M_Msg.qv", 0, "訊息管理的初始化動作失敗。"},
        {"M_Msg.qv", 40, "訊息管理的初始化動作失敗。"},
        {"M_Msg.qv", -2, "訊息管理的初始化動作失敗。"},
        {"M_Rtdn.qv", -1, "武將訊息管理的初始化動作失敗。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size) + " bytes");
        WriteMessages();
        const std::filesystem::path file = data_ / c.file;
        if (c.size == -2) {
            // Its tables whole (288 bytes for its one entry), half its data.
            constexpr std::uintmax_t kTables = 288;
            std::filesystem::resize_file(file, (std::filesystem::file_size(file) + kTables) / 2);
        } else {
            std::filesystem::remove(file);
        }
        if (c.size >= 0) {
            fixtures::WriteBytes(file.string(),
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(c.size), 0x5A));
        }
        log_.clear();
        EXPECT_FALSE(Start());
        EXPECT_EQ(app_->GetStartStatus(), CKeldApp::kExitNoData);
        EXPECT_EQ(Find(log_, "screen"), -1) << "the start ends before the screen";
        const std::string folder = data_.path().string();
        EXPECT_TRUE(
            Contains(log_, std::string("system box: Keld: ") + c.failed + "\n" +
                               (c.size == -1 ? "無法從資料夾 " + folder + " 讀取 " + c.file
                                             : "資料夾 " + folder + " 中的 " + c.file + " 已損壞") +
                               "。"));
        app_.reset();
        platform::sys::Shutdown();
    }
}

// An archive the map cannot be drawn without that is missing, damaged or
// short of the pictures or palettes the map draws from it (well-formed but
// empty included) ends the start before the screen, as the message
// archives do: found only at the first switch to the map, it would end a
// game the player had just set up.
TEST_F(KeldAppTest, AMapArchiveThatCannotBeDrawnFromEndsTheStartWithABoxNamingIt) {
    struct Case {
        const char* file;
        const char* damage;
    };
    const Case cases[] = {
        {"G_Main.qv", "missing"},  {"G_Main.qv", "empty"},  {"G_Main.qv", "cut"},
        {"G_Main.qv", "palettes"}, {"G_LLand.qv", "empty"}, {"G_MASK.qv", "missing"},
        {"G_MASK.qv", "cut"},
    };
    const std::filesystem::path demo(KELD_DEMO_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        const std::filesystem::path file = data_ / c.file;
        std::filesystem::remove(file);
        if (c.damage == std::string("empty")) {
            fixtures::WriteBytes(file.string(), fixtures::MakePackArchive({}, {}));
        } else if (c.damage == std::string("cut")) {
            std::filesystem::copy_file(demo / c.file, file);
            std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        } else if (c.damage == std::string("palettes")) {
            // Every picture, but none of the palettes they are drawn with.
            std::ifstream in(demo / c.file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            ASSERT_GE(bytes.size(), 4u);
            const std::uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                        static_cast<std::uint32_t>(bytes[3]) << 24;
            ASSERT_GT(count, 0u);
            bytes.erase(
                bytes.begin() + 4,
                bytes.begin() + 4 + static_cast<std::ptrdiff_t>(count * sizeof(PaletteRecord)));
            std::fill_n(bytes.begin(), 4, 0);
            fixtures::WriteBytes(file.string(), bytes);
        }
        log_.clear();
        EXPECT_FALSE(Start());
        EXPECT_EQ(app_->GetStartStatus(), CKeldApp::kExitNoData);
        EXPECT_EQ(Find(log_, "screen"), -1) << "the start ends before the screen";
        // A file that is there is named damaged, one that is not unreadable.
        const std::string folder = data_.path().string();
        EXPECT_TRUE(Contains(
            log_, c.damage == std::string("missing")
                      ? "system box: Keld: 無法從資料夾 " + folder + " 讀取 " + c.file + "。"
                      : "system box: Keld: 資料夾 " + folder + " 中的 " + c.file + " 已損壞。"));
        app_.reset();
        platform::sys::Shutdown();
        std::filesystem::remove(file);
        std::filesystem::create_symlink(demo / c.file, file);
    }
    // Whole again, the archives let the start go on.
    EXPECT_TRUE(Start());
}

TEST_F(KeldAppTest, ADataFolderThatIsNotThereEndsTheStartWithABoxNamingIt) {
    const std::filesystem::path missing = data_ / "no such folder";
    SetInstalledDataFolder(missing);
    EXPECT_FALSE(Start());
    EXPECT_EQ(app_->GetStartStatus(), CKeldApp::kExitNoData);
    EXPECT_EQ(log_, (std::vector<std::string>{"system box: Keld: 找不到遊戲資料的資料夾 " +
                                              missing.string() + "。"}))
        << "the one box, before the game starts";
}

TEST_F(KeldAppTest, ASecondStartEndsAtOnceAndCallsTheRunningGameForward) {
    platform::InstanceLock running{std::string(platform::kGameLockName)};
    ASSERT_EQ(running.Acquire(), platform::InstanceLock::Result::Acquired);
    ASSERT_TRUE(running.Listen());

    EXPECT_FALSE(Start());
    EXPECT_EQ(app_->GetStartStatus(), 0);
    EXPECT_EQ(VwGetRealMainWnd(), 0u) << "no window";
    EXPECT_TRUE(log_.empty()) << "nothing of the game started";
    EXPECT_TRUE(running.TakeForwardRequest());
}

TEST_F(KeldAppTest, TheRunningGameRaisesItsWindowWhenASecondStartAsks) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(platform::InstanceLock::IsHeld(platform::kGameLockName));
    const platform::Hwnd real = VwGetRealMainWnd();
    platform::sys::ShowWindow(real, platform::SW_MINIMIZE);
    ASSERT_TRUE(platform::InstanceLock::RequestForward(platform::kGameLockName));

    EXPECT_TRUE(IdleUntil([&] {
        platform::WindowPlacement placement;
        platform::sys::GetWindowPlacement(real, &placement);
        return placement.showCmd == platform::SW_SHOWNORMAL;
    }));
}

TEST_F(KeldAppTest, TheOptionsChooseAWindowAtItsPlaceOrTheFullScreen) {
    struct Case {
        const char* settings;
        bool fullScreen;
    };
    const Case cases[] = {
        {"FullScreen=0\nAppPositionX=40\nAppPositionY=30\n", false},
        {"FullScreen=1\nAppPositionX=40\nAppPositionY=30\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        ASSERT_TRUE(Start());
        const DisplaySettings& display = CGameFrame::GetDisplaySettings();
        EXPECT_EQ(display.fullScreen, c.fullScreen);
        EXPECT_EQ(display.width, 1024);
        EXPECT_EQ(display.height, 768);
        SDL_Window* window = platform::sys::GetSdlWindow(VwGetRealMainWnd());
        ASSERT_NE(window, nullptr);
        const bool desktop = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                             SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(desktop, c.fullScreen);
        if (!c.fullScreen) {
            int x = 0;
            int y = 0;
            SDL_GetWindowPosition(window, &x, &y);
            EXPECT_EQ(x, 40);
            EXPECT_EQ(y, 30);
        }
        app_->ExitInstance();
        app_.reset();
        started_ = false;
        platform::sys::Shutdown();
    }
}

TEST_F(KeldAppTest, TheCloseBoxAsksWhetherToLeaveAChangedGameOrOnlyWhetherToQuit) {
    struct Case {
        bool modified;
        int kind;
        const char* question;
    };
    const Case cases[] = {
        {false, 0, kQuitText},
        {true, 0, kLeaveChangedGameText},
        {true, CScenarioInfo::kKindTutorial, kQuitText},
    };
    ASSERT_TRUE(Start());
    app_->answer = platform::IDNO;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        log_.clear();
        app_->Doc()->SetModifiedFlag(c.modified);
        GetScenarioInfo().scenarioKind = c.kind;
        VwSendMessage(app_->Frame()->GetSafeHwnd(), platform::WM_CLOSE, 0, 0);
        EXPECT_EQ(log_, std::vector<std::string>{std::string("asked: ") + c.question});
        EXPECT_FALSE(QuitPosted()) << "no keeps the game going";
    }
    GetScenarioInfo().Clear();
    EXPECT_FALSE(std::filesystem::exists(Settings())) << "no changes nothing";
}

TEST_F(KeldAppTest, TheApplicationsExitCommandAsksTheSameQuestionAsTheCloseBox) {
    ASSERT_TRUE(Start());
    app_->answer = platform::IDNO;
    app_->Doc()->SetModifiedFlag(false);
    const platform::Hwnd frame = app_->Frame()->GetSafeHwnd();
    log_.clear();
    VwSendMessage(frame, platform::WM_COMMAND, 1000, 0);
    EXPECT_TRUE(log_.empty()) << "another command asks nothing";
    VwSendMessage(frame, platform::WM_COMMAND, CMainFrame::kAppExitCommand, 0);
    EXPECT_EQ(log_, std::vector<std::string>{std::string("asked: ") + kQuitText});
    EXPECT_FALSE(QuitPosted()) << "no keeps the game going";
}

TEST_F(KeldAppTest, YesKeepsTheWindowsPlaceAndEndsTheRunWithEveryOptionSaved) {
    WriteSettings("FullScreen=0\nAppPositionX=40\nAppPositionY=30\n");
    const int shared = GetAroundShare(AroundKind::kCity).references;
    ASSERT_TRUE(Start());
    SDL_SetWindowPosition(platform::sys::GetSdlWindow(VwGetRealMainWnd()), 70, 50);
    app_->answer = platform::IDYES;
    // The logo's two seconds pass while the close waits for them.
    TickingClock ticking;
    platform::ScopedService<platform::Clock> useTicking(ticking);

    VwSendMessage(app_->Frame()->GetSafeHwnd(), platform::WM_CLOSE, 0, 0);
    platform::ProfileStore store(Settings());
    EXPECT_EQ(store.GetInt("Configs", "AppPositionX", -1), 70);
    EXPECT_EQ(store.GetInt("Configs", "AppPositionY", -1), 50);
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", -1), -1) << "only the place, so far";

    EXPECT_EQ(app_->Run(), 0);
    started_ = false;
    EXPECT_EQ(app_->GetCloseAllowed(), 0);
    EXPECT_EQ(app_->GetMessageEngine(), nullptr);
    EXPECT_EQ(GetAroundShare(AroundKind::kCity).references, shared);
    EXPECT_FALSE(platform::InstanceLock::IsHeld(platform::kGameLockName));
    for (const GameOptionInfo& option : kGameOptionTable) {
        EXPECT_NE(store.GetInt("Configs", option.key, -12345), -12345) << option.key;
    }
}

// Time moves a millisecond at each reading; readings and sleeps are counted.
class CountingClock : public platform::Clock {
public:
    std::uint32_t NowMs() const override {
        ++reads;
        return ++now;
    }
    void SleepMs(std::uint32_t ms) override {
        ++sleeps;
        now += ms;
    }
    // The music's worker sleeps on it through a fading stop.
    mutable std::atomic<std::uint32_t> now{100000};
    mutable std::atomic<int> reads{0};
    std::atomic<int> sleeps{0};
};

TEST_F(KeldAppTest, TheClosesFadesAndLogoWaitAsleep) {
    ASSERT_TRUE(Start());
    app_->answer = platform::IDYES;
    // A picture on the first view: the close fades it out, frame by frame.
    auto* first = dynamic_cast<CKeldView*>(app_->FirstPane());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->AddPicture(-1, 0, 0, 0, 0), nullptr);
    CountingClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);

    VwSendMessage(app_->Frame()->GetSafeHwnd(), platform::WM_CLOSE, 0, 0);
    ASSERT_TRUE(QuitPosted());
    // The first view fades out over its frames; the logo, whose picture the
    // fixture lacks, is black and lit at once; then its two seconds.
    EXPECT_GE(clock.now - 100000, 2500u);
    // Waiting a millisecond at a time would read the clock thousands of
    // times; asleep from frame to frame it is read a few times a frame.
    EXPECT_LT(clock.reads.load(), 300);
    EXPECT_LT(clock.sleeps.load(), 40);
}

TEST_F(KeldAppTest, WhileClosingIsBarredTheCloseCommandIsSwallowed) {
    ASSERT_TRUE(Start());
    app_->answer = platform::IDYES;
    const platform::Hwnd frame = app_->Frame()->GetSafeHwnd();

    EXPECT_EQ(app_->SetCloseAllowed(0), 1);
    log_.clear();
    EXPECT_EQ(VwSendMessage(frame, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0), 1);
    EXPECT_TRUE(log_.empty()) << "nobody was asked";
    EXPECT_FALSE(QuitPosted());

    EXPECT_EQ(app_->SetCloseAllowed(1), 0);
    log_.clear();
    TickingClock ticking;
    platform::ScopedService<platform::Clock> useTicking(ticking);
    VwSendMessage(frame, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
    EXPECT_TRUE(Contains(log_, std::string("asked: ") + kQuitText));
    EXPECT_TRUE(QuitPosted());
}

// A view of its own pictures (none), so that a switch to it loads the
// common ones.
class PlainView : public CKeldView {
public:
    bool RegisterPictures() override { return true; }
};

// The input a box gets once it is up: given from a timer of the main
// window, which the box's modal loop runs.
std::function<void()> g_input;
void GiveInput(platform::Hwnd window, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    VwKillTimer(window, id);
    if (g_input) {
        g_input();
    }
}

TEST_F(KeldAppTest, BoxesAreTheSystemsUntilTheFirstSwitchThenTheGamesForThreeKinds) {
    WriteCommonArchives();
    ASSERT_TRUE(Start());
    log_.clear();
    EXPECT_EQ(AppMessageBox("before", platform::MB_OK), platform::IDOK);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "system box: Keld: before");

    ASSERT_TRUE(app_->Frame()->SwitchView<PlainView>());
    ASSERT_EQ(GetCommonPicturesReady(), 1);
    log_.clear();
    TickingClock ticking;
    platform::ScopedService<platform::Clock> useTicking(ticking);
    const platform::Hwnd frame = app_->Frame()->GetSafeHwnd();
    const auto answer = [&](const std::string& text, std::uint32_t type,
                            std::function<void()> input) {
        g_input = std::move(input);
        VwSetTimer(frame, 91, 50, GiveInput);
        const int result = AppMessageBox(text, type);
        g_input = nullptr;
        return result;
    };

    // Escape answers the kinds that can be cancelled.
    EXPECT_EQ(answer("ok", platform::MB_OK, keldtest::PushEscape), platform::IDOK);
    EXPECT_EQ(answer("ok or cancel", platform::MB_OKCANCEL, keldtest::PushEscape),
              platform::IDCANCEL);
    // The yes-no box is answered by its second button, where a probe of the
    // same box shows it.
    platform::Point no{-1, -1};
    {
        CMessageDlg probe("yes or no", 2, "A", "B");
        ASSERT_NE(probe.Create(), 0);
        const CVisualObject* button = probe.GetItemVisual(CMessageDlg::kFirstButtonId + 1);
        ASSERT_NE(button, nullptr);
        no = {button->x_ + CMessageDlg::kButtonWidth / 2,
              button->y_ + CMessageDlg::kButtonHeight / 2};
    }
    EXPECT_EQ(answer("yes or no", platform::MB_YESNO, [no] { keldtest::PushClick(no.x, no.y); }),
              platform::IDNO);
    EXPECT_TRUE(log_.empty()) << "no system box: " << (log_.empty() ? "" : log_[0]);

    EXPECT_EQ(AppMessageBox("three buttons", platform::MB_YESNOCANCEL), platform::IDOK);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "system box: Keld: three buttons");
}

}  // namespace
}  // namespace apptest
