#include "app/shell/main_frame.h"

#include <filesystem>

#include "app/front/app_shared.h"
#include "app/shell/keld_doc.h"
#include "framework/game_app.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/data_file_texts.h"
#include "map/view/main_map_screen.h"
#include "map/view/mainmap_view.h"
#include "platform/file_lookup.h"
#include "platform/window/system_window.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/keld_view.h"

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(const std::string&) {
    return CGameFrame::LoadFrame(kTitle);
}

void CMainFrame::OnActivateApp(bool active) {
    // The media come back after the window and go before it.
    if (active) {
        CGameFrame::OnActivateApp(true);
        Media().OnActivateApp(true);
    } else {
        Media().OnActivateApp(false);
        CGameFrame::OnActivateApp(false);
    }
}

platform::LRESULT CMainFrame::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
    if (Media().OnWindowMessage(message, wParam, lParam)) {
        return 1;
    }
    CGameApp* app = GetTheApp();
    if (message == platform::WM_SYSCOMMAND && (wParam & 0xFFF0) == platform::SC_CLOSE &&
        app != nullptr && app->GetCloseAllowed() == 0) {
        return 1;
    }
    switch (message) {
        case platform::WM_MOUSEWHEEL:
            return OnMouseWheel(wParam, lParam);
        case platform::WM_CLOSE:
            OnClose();
            return 0;
        case platform::WM_COMMAND:
            if ((wParam & 0xFFFF) == kAppExitCommand) {
                OnClose();
                return 0;
            }
            return CGameFrame::OnMessage(message, wParam, lParam);
        default:
            return CGameFrame::OnMessage(message, wParam, lParam);
    }
}

platform::LRESULT CMainFrame::OnMouseWheel(platform::WPARAM wParam, platform::LPARAM lParam) {
    // lParam: the cursor in screen coordinates.
    const platform::Point screen{platform::LParamX(lParam), platform::LParamY(lParam)};
    platform::Hwnd target = VwGetCapture();
    if (target == 0) {
        platform::Point client = screen;
        platform::sys::ScreenToClient(VwGetRealMainWnd(), &client);
        target = VwWindowFromPoint(client.x, client.y);
    }
    if (target == GetSafeHwnd() || (target != 0 && VwIsWindowEnabled(target) == 0)) {
        target = 0;
    }
    if (target == 0 || VwIsWindow(target) == 0) {
        return OnOwnWheel(wParam, lParam);
    }
    platform::Point point = screen;
    VwScreenToClient(target, &point);
    return VwSendMessage(target, platform::WM_MOUSEWHEEL, wParam,
                         platform::MakeLParam(point.x, point.y));
}

platform::LRESULT CMainFrame::OnOwnWheel(platform::WPARAM wParam, platform::LPARAM lParam) {
    return CGameFrame::OnMessage(platform::WM_MOUSEWHEEL, wParam, lParam);
}

void CMainFrame::OnClose() {
    CGameApp* app = GetTheApp();
    auto* document = app != nullptr ? dynamic_cast<CKeldDoc*>(app->GetDocument()) : nullptr;
    if (document != nullptr && !document->ConfirmClose(this)) {
        return;
    }
    // The run loop ends, and the application's exit takes the frame down.
    VwPostQuitMessage(0);
}

bool CMainFrame::SwitchView(const ViewClass& viewClass) {
    CGameApp* app = GetTheApp();
    CGameDoc* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr || viewClass.make == nullptr) {
        return false;
    }
    CVOWindow* shown = document->GetViewById(CGameDoc::kFirstPaneId);
    if (shown != nullptr && typeid(*shown) == *viewClass.type) {
        return true;
    }
    auto* oldView = dynamic_cast<CKeldView*>(shown);
    // A view that never showed a picture (the first one) leaves the screen
    // as black as a fade-out would: it goes dark at once.
    if (oldView != nullptr && oldView->HasShownPicture()) {
        WaitFadeOut(oldView);
    } else {
        DarkenAtOnce();
    }

    std::unique_ptr<CKeldView> made = viewClass.make();
    CKeldView* view = made.get();
    std::unique_ptr<CGameView> old;
    if (view == nullptr || !ReplaceFirstPane(std::move(made), old)) {
        return false;
    }
    // The map screen goes with the strategic map it shows.
    mapScreen_.reset();
    if (oldView != nullptr) {
        oldView->OnActivate(0);
    }
    // Missing archives show empty pictures and the switch goes on, unless
    // the view cannot be used without one: then the run ends, naming it,
    // and nothing more is shown before its quit is taken.
    if (!ReloadPicturesForView(*view)) {
        if (const char* archive = view->GetUnreadableArchive(); archive != nullptr) {
            app->EndForUnreadableDataFile(archive);
            return false;
        }
    }
    view->OnInitialUpdate();
    VwShowWindow(view->GetSafeHwnd(), platform::SW_SHOW);
    view->OnActivate(1);
    if (dynamic_cast<CMainmapView*>(view) != nullptr) {
        mapScreen_ = std::make_unique<CMainMapScreen>();
    }
    // A view with nothing to show but black (the movies' own, until they
    // play) would fade in black over black: it is lit at once.
    if (LightAtOnceIfBlack() == 0) {
        WaitFadeIn(view);
    }
    old.reset();
    TellDamagedArchives(*view);
    return true;
}

void CMainFrame::TellDamagedArchives(const CKeldView& view) {
    // One missing stays on the diagnostics channel: a data set may leave
    // out the pictures it does without.
    const std::filesystem::path folder = GetInstalledDataFolder();
    for (const char* archive : view.GetArchivesGoneWithout()) {
        if (platform::FindDataFileIn(folder, archive) && toldArchives_.insert(archive).second) {
            GetTheApp()->DoMessageBox(DataFileFaultText(folder, archive),
                                      platform::MB_OK | platform::MB_ICONERROR, 0);
        }
    }
}
