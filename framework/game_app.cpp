#include "framework/game_app.h"

#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/game_view.h"
#include "framework/movie_ctrl.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"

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
    document_->SetView(view_.get(), CGameDoc::kFirstPaneId);
    if (!view_->Create(platform::WS_CHILD | platform::WS_VISIBLE, client, frame_->GetSafeHwnd(),
                       static_cast<std::uintptr_t>(CGameDoc::kFirstPaneId))) {
        CloseAllDocuments();
        return false;
    }
    frame_->SetActiveView(view_.get());
    return true;
}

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
    template_.reset();
    if (g_app == this) {
        g_app = nullptr;
    }
}

void CGameApp::SetRegistryNames() {
    registryKey_ = kRegistryKey;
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
        VwMessageBox(0, "Failed to Init Application.", appName_.c_str(), 0);
        return false;
    }
    return true;
}

bool CGameApp::CreateMainFrame() {
    CCommandLineInfo info;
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
            ExitInstance();
            return 0;
        }
        OnIdle(0);
    }
}

int CGameApp::ExitInstance() {
    const int result = OnExit();
    if (template_ != nullptr) {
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
