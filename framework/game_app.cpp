/*
 * Brings the application up, runs it and takes it down around one document, one frame and one
 * view. CGameApp's start-up hooks run in a fixed order, and CreateMainFrame has the document
 * template build the three objects, which the template then owns. Run alternates one message pump
 * with one idle step until the pump reports the quit, then ExitInstance closes everything. The
 * free functions reach the current application through g_app, which the constructor sets and the
 * destructor clears.
 */
#include "framework/game_app.h"

#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/game_view.h"
#include "framework/movie_ctrl.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "platform/diagnostics.h"

namespace {

CGameApp* g_app = nullptr;
constexpr const char* kRegistryKey = "VESK";

}  // namespace

CGameApp* GetTheApp() {
    return g_app;
}

CGameFrame* GetMainFrame() {
    return g_app != nullptr ? g_app->GetMainFrame() : nullptr;
}

int AppMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) {
    if (g_app != nullptr) {
        return g_app->DoMessageBox(text, type, helpId);
    }
    // Without an application there is no caption and the help id is dropped.
    return VwMessageBox(VwGetMainWindow(), text.c_str(), "", type);
}

// ---- CSingleDocTemplate -----------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(DocumentFactory document, FrameFactory frame,
                                       ViewFactory view)
    : makeDocument_(std::move(document)),
      makeFrame_(std::move(frame)),
      makeView_(std::move(view)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

bool CSingleDocTemplate::OpenDocument(const std::string& title) {
    document_ = makeDocument_();
    frame_ = makeFrame_();
    // The frame is loaded only when both objects exist; CloseAllDocuments copes with whichever of
    // them is missing.
    if (document_ == nullptr || frame_ == nullptr || !frame_->LoadFrame(title)) {
        CloseAllDocuments();
        return false;
    }
    view_ = makeView_();
    platform::Rect client{0, 0, 0, 0};
    VwGetClientRect(frame_->GetSafeHwnd(), &client);
    if (view_ == nullptr) {
        CloseAllDocuments();
        return false;
    }
    // This attaches the view without giving it the id: CGameView::Create stores the id, so
    // GetViewById finds the view from then on.
    document_->SetView(view_.get(), CGameDoc::kFirstPaneId);
    if (!view_->Create(platform::WS_CHILD | platform::WS_VISIBLE, client, frame_->GetSafeHwnd(),
                       static_cast<std::uintptr_t>(CGameDoc::kFirstPaneId))) {
        CloseAllDocuments();
        return false;
    }
    frame_->SetActiveView(view_.get());
    return true;
}

bool CSingleDocTemplate::ReplaceView(std::unique_ptr<CGameView> view,
                                     std::unique_ptr<CGameView>& old) {
    // The id the old view takes while both exist.
    constexpr std::int32_t kOldPaneId = CGameDoc::kFirstPaneId + 1;
    if (document_ == nullptr || frame_ == nullptr || view == nullptr) {
        return false;
    }
    platform::Rect client{0, 0, 0, 0};
    VwGetClientRect(frame_->GetSafeHwnd(), &client);
    if (view_ != nullptr) {
        VwShowWindow(view_->GetSafeHwnd(), platform::SW_HIDE);
        // The id is freed before the new window is made, so a lookup of 0xE900 cannot find the old
        // view while the new one is being created; the old view answers to 0xE901 meanwhile. Both
        // the member and the window's own id must change together.
        view_->viewId_ = kOldPaneId;
        VwSetWindowLong(view_->GetSafeHwnd(), platform::GWL_ID, kOldPaneId);
    }
    if (!view->Create(platform::WS_CHILD | platform::WS_VISIBLE, client, frame_->GetSafeHwnd(),
                      static_cast<std::uintptr_t>(CGameDoc::kFirstPaneId))) {
        if (view_ != nullptr) {
            view_->viewId_ = CGameDoc::kFirstPaneId;
            VwSetWindowLong(view_->GetSafeHwnd(), platform::GWL_ID, CGameDoc::kFirstPaneId);
            VwShowWindow(view_->GetSafeHwnd(), platform::SW_SHOW);
        }
        return false;
    }
    // The new view joins before the old one leaves, so the document is not without a view in
    // between. The old view goes through RemoveView, not RemoveViewById, which would also release
    // the background and the object list kept for its id.
    document_->AddView(view.get());
    frame_->SetActiveView(view.get());
    if (view_ != nullptr) {
        document_->RemoveView(view_.get());
    }
    // A view already held in |old| is deleted by this assignment. The order matters: view_ must be
    // emptied into |old| before it takes the new view.
    old = std::move(view_);
    view_ = std::move(view);
    return true;
}

// Goes from the inside out: the document's contents, the child view, the frame that is its parent,
// and the document last, so that it outlives both windows. Each pointer may be null, so a
// half-built set or a second call is fine.
void CSingleDocTemplate::CloseAllDocuments() {
    if (document_ != nullptr) {
        document_->DeleteContents();
    }
    if (view_ != nullptr) {
        view_->DestroyWindow();
        view_.reset();
    }
    frame_.reset();
    document_.reset();
}

// ---- CGameApp ---------------------------------------------------------------

CGameApp::CGameApp() {
    g_app = this;
}

CGameApp::~CGameApp() {
    // The template goes while g_app is still set, so windows being destroyed can still reach the
    // application through GetTheApp.
    template_.reset();
    if (g_app == this) {
        g_app = nullptr;
    }
}

void CGameApp::SetRegistryNames() {
    registryKey_ = kRegistryKey;
    // The profile name wins over the application name; with neither, profile_ keeps its value.
    if (const char* profile = GetProfileName()) {
        profile_ = profile;
    } else if (!appName_.empty()) {
        profile_ = appName_;
    }
}

bool CGameApp::InitInstance() {
    SetRegistryNames();
    if (VwInitialize() == 0) {
        return false;
    }
    if (!RegisterWindowClass()) {
        return false;
    }
    // A failure here does not end the start-up. The flag makes ExitInstance unregister the class
    // only if it was registered.
    movieClassRegistered_ = RegisterMovieCtrlClass();
    AddDocTemplate();
    if (!CreateMainFrame()) {
        return false;
    }
    VwShowWindow(VwGetMainWindow(), platform::SW_SHOWNORMAL);
    VwUpdateWindow(VwGetMainWindow());
    return InitScreen();
}

bool CGameApp::RegisterWindowClass() {
    const char* name = GetWindowClassName();
    // With no name of its own the application registers nothing, and CGameFrame::LoadFrame
    // registers a default class instead.
    if (name == nullptr) {
        return true;
    }
    platform::WndClass wc;
    wc.style = 0x100B;
    wc.proc = CWnd::WindowProc;
    wc.icon = static_cast<std::uintptr_t>(iconId_);
    wc.background = platform::kStockBlackBrush;
    wc.className = name;
    if (VwRegisterClass(&wc) == 0) {
        DoMessageBox("Failed to Init Application.", 0, 0);
        return false;
    }
    return true;
}

int CGameApp::DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t) {
    return VwMessageBox(VwGetMainWindow(), text.c_str(), appName_.c_str(), type);
}

void CGameApp::EndForUnreadableDataFile(const char* file) {
    platform::ReportError("app", std::string(file) + " cannot be read: the run ends");
    VwPostQuitMessage(1);
}

bool CGameApp::CreateMainFrame() {
    CCommandLineInfo info;
    // The game starts before the frame exists: GetMainFrame is still null here, and display
    // settings made in StartGame are in time for LoadFrame.
    if (!StartGame(info)) {
        return false;
    }
    return template_ != nullptr && template_->OpenDocument(appName_);
}

bool CGameApp::StartGame(const CCommandLineInfo&) {
    return true;
}

int CGameApp::SetCloseAllowed(int allowed) {
    const int previous = closeAllowed_;
    closeAllowed_ = allowed;
    return previous;
}

int CGameApp::OnIdle(long) {
    return 0;
}

int CGameApp::Run() {
    for (;;) {
        if (VirtualPumpMessages(&message_) == 0) {
            // The result of ExitInstance is dropped; Run answers 0 whatever OnExit returned.
            ExitInstance();
            return 0;
        }
        OnIdle(0);
    }
}

int CGameApp::ExitInstance() {
    const int result = OnExit();
    if (template_ != nullptr) {
        // Closing before the reset matters: reset clears template_ first, so GetDocument and
        // GetMainFrame would already answer null while the contents are taken down.
        template_->CloseAllDocuments();
        template_.reset();
    }
    if (movieClassRegistered_) {
        UnregisterMovieCtrlClass();
        movieClassRegistered_ = false;
    }
    DestroyBackBuffer();
    return result;
}

CGameDoc* CGameApp::GetDocument() const {
    return template_ != nullptr ? template_->GetDocument() : nullptr;
}

CGameFrame* CGameApp::GetMainFrame() const {
    return template_ != nullptr ? template_->GetFrame() : nullptr;
}

void CGameApp::SetDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    template_ = std::move(docTemplate);
}
