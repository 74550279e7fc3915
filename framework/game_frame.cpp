/*
 * Pairs the main virtual window with the one real window of the platform and passes on the
 * messages that concern the whole application. The display settings are shared by all frames and
 * must be set before LoadFrame, which takes the size, style and position from them. LoadFrame
 * makes the virtual window first and the real one second, and the destructor takes them down in
 * the same order. Paint, activation and movie messages are handled in OnMessage; the others go to
 * the base class.
 */
#include "framework/game_frame.h"

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_view.h"
#include "framework/movie_ctrl.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "platform/movie/movie_device.h"
#include "platform/window/system_window.h"

namespace {

DisplaySettings g_display;
// The class of the main window when the application names none.
constexpr const char* kDefaultFrameClass = "KeldFrameWindow";
// Pop-up, caption and system menu.
constexpr std::uint32_t kWindowedStyle = 0x80C80000u;

}  // namespace

bool CGameFrame::ReplaceFirstPane(std::unique_ptr<CGameView> view,
                                  std::unique_ptr<CGameView>& old) {
    CGameApp* app = GetTheApp();
    CSingleDocTemplate* docTemplate = app != nullptr ? app->GetDocTemplate() : nullptr;
    // Only the frame that the template owns may swap the pane. On this return |view| is destroyed
    // along with the parameter.
    if (docTemplate == nullptr || docTemplate->GetFrame() != this) {
        return false;
    }
    return docTemplate->ReplaceView(std::move(view), old);
}

CGameFrame::~CGameFrame() {
    // Posts still waiting for windows that are about to go are dropped.
    PurgeBoxedMessages();
    DestroyWindow();
    // Zero when LoadFrame did not succeed. The registered main window is cleared only if it is
    // still this one, so another frame's window stays registered.
    if (real_ != 0) {
        platform::sys::DestroyWindow(real_);
        if (VwGetRealMainWnd() == real_) {
            VwSetRealMainWnd(0);
        }
    }
}

void CGameFrame::SetDisplayMode(bool fullScreen, int x, int y, int width, int height, int depth) {
    g_display = {fullScreen, x, y, width, height, depth};
    // Lets the virtual-window layer ask for the mode through IsWindowedMode, which reads g_display
    // at each call.
    VwSetWindowedQuery(IsWindowedMode);
}

const DisplaySettings& CGameFrame::GetDisplaySettings() {
    return g_display;
}

int CGameFrame::IsWindowedMode() {
    return g_display.fullScreen ? 0 : 1;
}

bool CGameFrame::LoadFrame(const std::string& title) {
    CGameApp* app = GetTheApp();
    const char* named = app != nullptr ? app->GetWindowClassName() : nullptr;
    const char* className = named != nullptr ? named : kDefaultFrameClass;
    // A class named by the application must already be registered by
    // CGameApp::RegisterWindowClass. The default class is registered here, and the lookup first
    // avoids doing it twice when another frame is loaded.
    if (named == nullptr) {
        platform::WndClass wc;
        if (!VwGetClassInfo(0, kDefaultFrameClass, &wc)) {
            wc = platform::WndClass{};
            wc.style = platform::CS_DBLCLKS;
            wc.proc = CWnd::WindowProc;
            wc.background = platform::kStockBlackBrush;
            wc.className = kDefaultFrameClass;
            if (VwRegisterClass(&wc) == 0) {
                return false;
            }
        }
    }
    const int w = g_display.width;
    const int h = g_display.height;
    const std::uint32_t style = g_display.fullScreen ? 0 : kWindowedStyle;
    // The virtual window sits at 0,0 in both modes; the configured position applies to the real
    // window alone.
    if (!CWnd::Create(className, style, {0, 0, w, h}, 0, 0)) {
        return false;
    }
    VwSetMainWindow(GetSafeHwnd());
    // Negative positions are raised to 0, so a stored x of -20 opens at the left edge. Full screen
    // ignores the position.
    const int x = g_display.fullScreen ? 0 : std::max(g_display.x, 0);
    const int y = g_display.fullScreen ? 0 : std::max(g_display.y, 0);
    real_ = VwCreateRealWindow(0, className, title.c_str(), style, x, y, w, h, 0, 0, 0, 0);
    // Undoes both earlier steps, so no main window handle is left pointing at a destroyed window.
    if (real_ == 0) {
        DestroyWindow();
        VwSetMainWindow(0);
        return false;
    }
    VwSetRealMainWnd(real_);
    if (g_display.fullScreen) {
        platform::sys::SetFullScreen(real_, true);
    }
    return true;
}

void CGameFrame::OnActivateApp(bool active) {
    if (!g_display.fullScreen || real_ == 0) {
        return;
    }
    // Coming back, the window is restored from its minimised state before it goes full screen.
    // Going away, full screen ends before the window is minimised, and a window that is not
    // visible is left alone.
    if (active) {
        platform::sys::ShowWindow(real_, platform::SW_RESTORE);
        platform::sys::SetFullScreen(real_, true);
    } else {
        platform::sys::SetFullScreen(real_, false);
        if (platform::sys::IsWindowVisible(real_)) {
            platform::sys::ShowWindow(real_, platform::SW_MINIMIZE);
        }
    }
}

platform::LRESULT CGameFrame::OnMciNotify(std::uint32_t code, std::uint32_t device) {
    CGameApp* app = GetTheApp();
    CGameDoc* document = app != nullptr ? app->GetDocument() : nullptr;
    // The first pane may hold another kind of visual-object window, for which the cast gives null.
    // Any missing link in the chain ends in the answer 0.
    auto* view = document != nullptr
                     ? dynamic_cast<CGameView*>(document->GetViewById(CGameDoc::kFirstPaneId))
                     : nullptr;
    CMovieCtrl* movie = view != nullptr ? view->GetMovie() : nullptr;
    if (movie == nullptr || !movie->OnMciNotify(code, device)) {
        return 0;
    }
    return 1;
}

platform::LRESULT CGameFrame::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_PAINT: {
            platform::PaintStruct paint;
            VwBeginPaint(GetSafeHwnd(), &paint);
            PresentAll();
            VwEndPaint(GetSafeHwnd(), &paint);
            return 0;
        }
        case platform::WM_ERASEBKGND:
            // Answering 1 says the background is already erased, so nothing is filled in before
            // WM_PAINT presents the picture.
            return 1;
        case platform::WM_ACTIVATEAPP:
            OnActivateApp(wParam != 0);
            return 0;
        case platform::movie::MM_MCINOTIFY:
            return OnMciNotify(static_cast<std::uint32_t>(wParam),
                               static_cast<std::uint32_t>(lParam));
        default:
            return CFrameWnd::OnMessage(message, wParam, lParam);
    }
}
