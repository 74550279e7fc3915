// The application: start-up order, the run loop, exit, the single-document
// template with its frame and first pane, full screen on activation, and
// the end of a movie arriving at the frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/game_view.h"
#include "framework/movie_ctrl.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "platform/movie/movie_device.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/avi/avi_writer.h"
#include "tests/fixtures/loop_bound.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

// Runs the real start-up and loop while noting the order of the hooks. Hooks that go on to
// CGameApp note their step first, so a step that then fails is still in the list.
class RecordingApp : public CGameApp {
public:
    const char* GetWindowClassName() override { return "VESK_KELDWINDOW"; }
    void AddDocTemplate() override {
        steps.push_back("template");
        // The template gets three factories, for the document, the frame and the pane. The last
        // one captures this, so it must not run after the application is gone.
        SetDocTemplate(
            std::make_unique<CSingleDocTemplate>([] { return std::make_unique<CGameDoc>(); },
                                                 [] { return std::make_unique<CGameFrame>(); },
                                                 [this]() -> std::unique_ptr<CGameView> {
                                                     // Read when the pane is made, so a test can set the
                                                     // flag at any time before InitInstance.
                                                     if (!failView) {
                                                         return std::make_unique<CGameView>();
                                                     }
                                                     // The frame's window is up by now.
                                                     frameWindowSeen = VwGetRealMainWnd() != 0;
                                                     return nullptr;
                                                 }));
    }
    bool CreateMainFrame() override {
        steps.push_back("frame");
        return CGameApp::CreateMainFrame();
    }
    bool StartGame(const CCommandLineInfo& info) override {
        steps.push_back("start");
        return CGameApp::StartGame(info);
    }
    // Does not call CGameApp::InitScreen: the size and depth are fixed here, before the back
    // buffer is created, so the expected pane size does not depend on the display.
    bool InitScreen() override {
        steps.push_back("screen");
        SetScreenRect({0, 0, 640, 480});
        SetScreenDepth(16);
        return CreateBackBuffer();
    }
    int OnExit() override {
        steps.push_back("exit");
        // Distinct from the 0 that Run is expected to answer, so the two results cannot be
        // confused.
        return 7;
    }
    int OnIdle(long count) override {
        idleBound.Round();
        steps.push_back("idle");
        // The count is raised before the comparison, so the default quitAfter of 0 is not met and
        // no quit is posted. With 3 the quit is posted during the third idle, which still finishes
        // in CGameApp::OnIdle.
        if (++idles == quitAfter) {
            VwPostQuitMessage(0);
        }
        return CGameApp::OnIdle(count);
    }

    // Shows nothing: the text and type are kept as one string, such as "Save? 4", and the test's
    // own answer is returned.
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t) override {
        boxes.push_back(text + " " + std::to_string(type));
        return boxAnswer;
    }

    std::vector<std::string> steps;
    std::vector<std::string> boxes;
    int boxAnswer = 0;
    // The first pane cannot be made, after the frame was.
    bool failView = false;
    bool frameWindowSeen = false;
    int idles = 0;
    int quitAfter = 0;
    // A run loop that misses the quit idles on; the test fails instead.
    fixtures::LoopBound idleBound{"the run loop after the quit", 1000};
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. The variable has
        // to be set before SDL starts its video.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The display mode is static and outlives a test, so each one starts again from windowed
        // mode, whatever the test before it chose.
        CGameFrame::SetDisplayMode(false, 10, 20, 640, 480, 16);
    }
    void TearDown() override {
        // The application goes first, while the window system its windows belong to is still
        // running. Left to the fixture's destructor it would be destroyed after Shutdown.
        app_.reset();
        platform::sys::Shutdown();
    }

    std::unique_ptr<RecordingApp> app_ = std::make_unique<RecordingApp>();
};

TEST_F(GameAppTest, StartUpKeepsItsOrderAndMakesTheFirstPane) {
    ASSERT_TRUE(app_->InitInstance()) << ::testing::PrintToString(app_->steps);
    EXPECT_EQ(app_->steps, (std::vector<std::string>{"template", "frame", "start", "screen"}));
    EXPECT_EQ(GetTheApp(), app_.get());
    EXPECT_EQ(app_->GetRegistryKey(), "VESK");
    ASSERT_NE(GetMainFrame(), nullptr);
    // The frame's handle is that of the virtual main window; the real window behind it has a
    // handle of its own, asked for separately.
    EXPECT_EQ(GetMainFrame()->GetSafeHwnd(), VwGetMainWindow());
    EXPECT_NE(VwGetRealMainWnd(), 0u);
    CGameDoc* doc = app_->GetDocument();
    ASSERT_NE(doc, nullptr);
    CVOWindow* pane = doc->GetViewById(CGameDoc::kFirstPaneId);
    ASSERT_NE(dynamic_cast<CGameView*>(pane), nullptr);
    EXPECT_EQ(GetMainFrame()->GetActiveView(), pane);
    platform::Rect client{};
    VwGetClientRect(pane->GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
}

TEST_F(GameAppTest, MessageBoxesGoThroughTheApplicationsHook) {
    // There is no InitInstance here: constructing the application is enough for AppMessageBox to
    // reach its hook.
    app_->boxAnswer = 6;
    EXPECT_EQ(AppMessageBox("Save?", 4), 6);
    EXPECT_EQ(app_->boxes, (std::vector<std::string>{"Save? 4"}));
}

TEST_F(GameAppTest, TheFrameReplacesTheFirstPane) {
    ASSERT_TRUE(app_->InitInstance());
    CGameDoc* doc = app_->GetDocument();
    CGameFrame* frame = GetMainFrame();
    CVOWindow* first = doc->GetViewById(CGameDoc::kFirstPaneId);
    ASSERT_NE(first, nullptr);

    auto made = std::make_unique<CGameView>();
    // Kept as a plain pointer because made is empty once the view is handed over.
    CGameView* next = made.get();
    std::unique_ptr<CGameView> old;
    ASSERT_TRUE(frame->ReplaceFirstPane(std::move(made), old));
    // The new view holds the first pane's id in the document and the frame.
    EXPECT_EQ(doc->GetViewById(CGameDoc::kFirstPaneId), next);
    EXPECT_EQ(frame->GetActiveView(), next);
    EXPECT_EQ(next->GetDocument(), doc);
    EXPECT_NE(VwIsWindowVisible(next->GetSafeHwnd()), 0);
    EXPECT_EQ(VwGetWindowLong(next->GetSafeHwnd(), platform::GWL_ID), CGameDoc::kFirstPaneId);
    platform::Rect client{};
    VwGetClientRect(next->GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    // The old view is handed back hidden, out of the document, under the
    // next id, until the caller lets it go.
    ASSERT_EQ(old.get(), first);
    EXPECT_EQ(old->viewId_, CGameDoc::kFirstPaneId + 1);
    EXPECT_EQ(VwGetWindowLong(old->GetSafeHwnd(), platform::GWL_ID), CGameDoc::kFirstPaneId + 1);
    EXPECT_EQ(VwIsWindowVisible(old->GetSafeHwnd()), 0);
    EXPECT_EQ(old->GetDocument(), nullptr);
    EXPECT_EQ(doc->GetViewById(CGameDoc::kFirstPaneId + 1), nullptr);
    // Destroying the old view must not remove the new one, which now holds the id they both had.
    old.reset();
    EXPECT_EQ(doc->GetViewById(CGameDoc::kFirstPaneId), next);

    // Only the application's frame can do it.
    CGameFrame stray;
    // On refusal old has to stay empty, so that the caller does not take it for a replaced view.
    EXPECT_FALSE(stray.ReplaceFirstPane(std::make_unique<CGameView>(), old));
    EXPECT_EQ(old, nullptr);
    app_->ExitInstance();
}

TEST_F(GameAppTest, AFailingMainFrameLeavesNoWindow) {
    app_->failView = true;
    EXPECT_FALSE(app_->InitInstance());
    // Proves the window existed when the pane failed. Without this, the checks below would also
    // pass if no window had ever been made.
    EXPECT_TRUE(app_->frameWindowSeen);
    EXPECT_EQ(VwGetRealMainWnd(), 0u);
    EXPECT_EQ(platform::sys::FindWindow("VESK_KELDWINDOW", nullptr), 0u);
    EXPECT_EQ(app_->GetDocument(), nullptr);
}

TEST_F(GameAppTest, TheLoopIdlesUntilQuitThenExitsWithoutAnotherIdle) {
    ASSERT_TRUE(app_->InitInstance());
    // Drops the start-up steps, so the list below holds only what the loop did.
    app_->steps.clear();
    app_->quitAfter = 3;
    // Run answers 0 although OnExit answers 7, so its result is not that of OnExit.
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(app_->steps, (std::vector<std::string>{"idle", "idle", "idle", "exit"}));
    EXPECT_EQ(app_->GetDocument(), nullptr);
    EXPECT_EQ(VwFindWindow(kMovieCtrlClass, nullptr), 0u);
    platform::WndClass wc;
    EXPECT_EQ(VwGetClassInfo(0, kMovieCtrlClass, &wc), 0) << "the movie class is gone";
}

TEST_F(GameAppTest, FullScreenMinimisesOnDeactivationAndReturnsOnActivation) {
    // Has to come before InitInstance, which makes the frame and its window; it replaces the
    // windowed mode from SetUp.
    CGameFrame::SetDisplayMode(true, 0, 0, 640, 480, 16);
    ASSERT_TRUE(app_->InitInstance());
    EXPECT_EQ(CGameFrame::IsWindowedMode(), 0);
    SDL_Window* window = platform::sys::GetSdlWindow(VwGetRealMainWnd());
    ASSERT_NE(window, nullptr);
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this accepts either
    // kind of full screen, and the later check for that single bit rules out both.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // The first parameter of WM_ACTIVATEAPP is 0 when the application loses activation and 1 when
    // it gains it.
    VwSendMessage(VwGetMainWindow(), platform::WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    platform::WindowPlacement placement;
    platform::sys::GetWindowPlacement(VwGetRealMainWnd(), &placement);
    EXPECT_EQ(placement.showCmd, static_cast<std::uint32_t>(platform::SW_SHOWMINIMIZED));
    VwSendMessage(VwGetMainWindow(), platform::WM_ACTIVATEAPP, 1, 0);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    platform::sys::GetWindowPlacement(VwGetRealMainWnd(), &placement);
    EXPECT_NE(placement.showCmd, static_cast<std::uint32_t>(platform::SW_SHOWMINIMIZED));
}

TEST_F(GameAppTest, TheEndOfPlayReachesTheFirstPaneThroughTheFrame) {
    ASSERT_TRUE(app_->InitInstance());
    fixtures::ScratchFolder scratch;
    ASSERT_TRUE(fixtures::WriteAvi(scratch / "end.avi", {32, 24, 10, {0xF80000}, false}));
    auto* pane = dynamic_cast<CGameView*>(app_->GetDocument()->GetViewById(CGameDoc::kFirstPaneId));
    ASSERT_TRUE(pane->PlayMovie((scratch / "end.avi").string(), 0, 0, nullptr, 1000));
    // Taken while the movie exists: after the notice GetMovie answers null, and the id is needed
    // once more at the end.
    const std::uint32_t device = pane->GetMovie()->GetDeviceId();
    // Posted to the real window, as a movie device would do, so nothing happens until the messages
    // are pumped. The notice then has to pass through the frame to reach the pane.
    platform::sys::PostMessage(VwGetRealMainWnd(), platform::movie::MM_MCINOTIFY, 1, device);
    platform::Msg msg;
    VirtualPumpMessages(&msg);
    EXPECT_EQ(pane->GetMovie(), nullptr) << "stopped at its end";
    // A second notice for the same device finds no movie playing and is answered with 0.
    EXPECT_EQ(GetMainFrame()->OnMciNotify(1, device), 0);
}

}  // namespace
