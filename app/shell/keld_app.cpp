#include "app/shell/keld_app.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/front/app_shared.h"
#include "app/shell/keld_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/system_report.h"
#include "framework/dialog.h"
#include "framework/game_doc.h"
#include "framework/pass_wait_limit.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/files/registered_files.h"
#include "game/world/files/scenario_file.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/data_file_texts.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/view/map_archives_check.h"
#include "platform/diagnostics.h"
#include "platform/window/system_window.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/motion_vo_pool.h"
#include "ui/text/font_files.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenDepth = 16;
// Layers of the dialogs' item objects.
constexpr int kFocusableItemLayer = 3;
constexpr int kPlainItemLayer = 4;
// The darkening a movie started by number is shown with.
constexpr int kMovieDarken = 1;

}  // namespace

CKeldApp::CKeldApp(const std::filesystem::path& dataFolder, platform::ProfileStore settings)
    : services_(dataFolder, std::move(settings)) {
    SetIconId(128);
    SetAppName(CMainFrame::kTitle);
}

CKeldApp::~CKeldApp() {
    // The document and its views go while the services they use are here
    // (after a start that ended early; a run's exit closed them already).
    if (GetDocTemplate() != nullptr) {
        GetDocTemplate()->CloseAllDocuments();
    }
    if (tablesHeld_) {
        ReleaseSharedTables();
    }
}

bool CKeldApp::InitInstance() {
    startStatus_ = 0;
    // One atomic acquire decides between two starts at the same moment.
    std::string error;
    switch (lock_.Acquire(&error)) {
        case platform::InstanceLock::Result::HeldByAnother:
            if (!platform::InstanceLock::RequestForward(platform::kGameLockName)) {
                platform::ReportWarning(kCategory, "the running game does not answer");
            }
            return false;
        case platform::InstanceLock::Result::Failed:
            platform::ReportError(kCategory, "no instance lock, the game runs anyway: " + error);
            break;
        case platform::InstanceLock::Result::Acquired:
            if (!lock_.Listen(&error)) {
                platform::ReportError(kCategory,
                                      "a second start cannot call this one forward: " + error);
            }
            break;
    }
    if (!platform::sys::StartVideo()) {
        platform::ReportError(kCategory,
                              "no display to open the game's window on (set DISPLAY or "
                              "WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy to run without one)");
        startStatus_ = kExitNoDisplay;
        return false;
    }
    if (std::error_code missing;
        !std::filesystem::is_directory(GetInstalledDataFolder(), missing)) {
        DoMessageBox(DataFolderMissingText(GetInstalledDataFolder()),
                     platform::MB_OK | platform::MB_ICONERROR, 0);
        startStatus_ = kExitNoData;
        return false;
    }
    // No animation record lives yet: the map's arena starts empty.
    AnimeArenaReset();
    if (!CGameApp::InitInstance()) {
        // StartGame tells its own reason.
        if (startStatus_ == 0) {
            startStatus_ = 1;
        }
        return false;
    }
    if (!LoadFonts()) {
        DoMessageBox(DataFileFaultText(GetInstalledDataFolder(), "F_Font.qv"),
                     platform::MB_OK | platform::MB_ICONERROR, 0);
        startStatus_ = kExitNoFonts;
        return false;
    }
    platform::sys::SetCursor(platform::sys::ArrowCursor());
    return true;
}

int CKeldApp::Run() {
    const int status = CGameApp::Run();
    return runStatus_ != 0 ? runStatus_ : status;
}

void CKeldApp::EndForUnreadableDataFile(const char* file) {
    platform::sys::MessageBox(VwGetRealMainWnd(),
                              DataFileFaultText(GetInstalledDataFolder(), file).c_str(),
                              CMainFrame::kTitle, platform::MB_OK | platform::MB_ICONERROR);
    runStatus_ = kExitNoData;
    platform::sys::PostQuitMessage(kExitNoData);
}

int CKeldApp::OnIdle(long count) {
    CGameApp::OnIdle(count);
    if (lock_.held() && lock_.TakeForwardRequest()) {
        if (const platform::Hwnd real = VwGetRealMainWnd()) {
            platform::sys::ShowWindow(real, platform::SW_RESTORE);
            platform::sys::BringWindowToTop(real);
            platform::sys::SetForegroundWindow(real);
        }
    }
    auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
    auto* document = dynamic_cast<CKeldDoc*>(GetDocument());
    if (frame == nullptr || document == nullptr) {
        return 1;
    }
    document->StepProcess();
    // The step may have switched the view.
    auto* view = dynamic_cast<CKeldView*>(document->GetViewById(CGameDoc::kFirstPaneId));
    // Asleep until input, the view's next frame (its clock asked for it) or
    // the time the process waits for. A process at work is stepped again
    // after a millisecond while the view's clock runs, at once while none
    // does. The frame due runs before the input that came meanwhile is
    // taken, which the next pass's messages bring.
    const std::uint32_t shortest = view != nullptr && view->GetFramePeriod() != 0 ? 1 : 0;
    platform::sys::WaitMessageTimeout(VwPassWaitLimit(std::clamp<std::uint32_t>(
        document->ProcessIdleMs(), shortest, platform::sys::kLongestIdleWaitMs)));
    if (view != nullptr) {
        view->FrameTick();
    }
    return 1;
}

int CKeldApp::DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) {
    // The game's own box needs the common pictures, which the first view
    // switch loads.
    if (GetCommonPicturesReady() != 0 && dynamic_cast<CMainFrame*>(GetMainFrame()) != nullptr &&
        dynamic_cast<CKeldDoc*>(GetDocument()) != nullptr) {
        const int answer = RunGameMessageBox(text, type & platform::MB_TYPEMASK);
        if (answer != CMessageDlg::kNoResult) {
            return answer;
        }
    }
    if (VwGetRealMainWnd() == 0) {
        return platform::sys::MessageBox(0, text.c_str(), CMainFrame::kTitle, type);
    }
    return CGameApp::DoMessageBox(text, type, helpId);
}

int CKeldApp::RunGameMessageBox(const std::string& text, std::uint32_t buttons) {
    struct GameBox {
        std::uint32_t buttons;
        int kind;
        FixedTextId first;
        std::optional<FixedTextId> second;
    };
    static constexpr GameBox kBoxes[] = {
        {platform::MB_OK, 0, FixedTextId::kClose, std::nullopt},
        {platform::MB_OKCANCEL, 1, FixedTextId::kExecute, FixedTextId::kAbort},
        {platform::MB_YESNO, 2, FixedTextId::kAnswerYes, FixedTextId::kAnswerNo},
    };
    for (const GameBox& box : kBoxes) {
        if (box.buttons == buttons) {
            CMessageDlg dialog(text, box.kind, FixedTextOf(box.first),
                               box.second ? FixedTextOf(*box.second) : "", "");
            return dialog.DoModal();
        }
    }
    return CMessageDlg::kNoResult;
}

void CKeldApp::AddDocTemplate() {
    SetDocTemplate(std::make_unique<CSingleDocTemplate>(
        [] { return std::make_unique<CKeldDoc>(); }, [] { return std::make_unique<CMainFrame>(); },
        [] { return std::make_unique<CKeldView>(); }));
}

bool CKeldApp::CreateMainFrame() {
    const CCommandLineInfo info;
    if (!StartGame(info)) {
        return false;
    }
    const CGameConfig& config = GetConfig();
    CGameFrame::SetDisplayMode(
        config.Get(GameOption::kFullScreen) == 1, config.Get(GameOption::kAppPositionX),
        config.Get(GameOption::kAppPositionY), kScreenWidth, kScreenHeight, kScreenDepth);
    if (GetDocTemplate() == nullptr || !GetDocTemplate()->OpenDocument(CMainFrame::kTitle)) {
        return false;
    }
    // The first view's clock starts with the frame, as every view's does.
    if (auto* view = dynamic_cast<CKeldView*>(GetDocument()->GetViewById(CGameDoc::kFirstPaneId))) {
        view->OnInitialUpdate();
    }
    return true;
}

bool CKeldApp::StartGame(const CCommandLineInfo&) {
    // Without its texts the game would show every name and narration
    // empty: the start ends, the box having said which file is wanting.
    if (!OpenMessageArchives()) {
        startStatus_ = kExitNoData;
        return false;
    }
    // A map that cannot be drawn would show only at the first switch to it,
    // after the player has set up a game: the start ends here instead.
    if (const char* archive = FindUnreadableMapArchive(); archive != nullptr) {
        DoMessageBox(DataFileFaultText(GetInstalledDataFolder(), archive),
                     platform::MB_OK | platform::MB_ICONERROR, 0);
        startStatus_ = kExitNoData;
        return false;
    }
    // A missing face-point file leaves no buffer, which its users accept.
    if (AllocateFacePoints()) {
        static_cast<void>(LoadFacePoints());
    }
    ResetWorld();
    ResetTourokuPersons();
    GetConfig().Load();
    MotionVOPoolInit();
    MapUnitMotionVOPoolInit();
    ClearFaceCaches();
    // For support; the start goes on whether it could be written or not.
    WriteSystemReport();
    return true;
}

bool CKeldApp::OpenMessageArchives() {
    std::string error;
    if (!services_.OpenMessageEngines(error)) {
        DoMessageBox(error, platform::MB_OK | platform::MB_ICONERROR, 0);
        return false;
    }
    return true;
}

bool CKeldApp::InitScreen() {
    AcquireSharedTables();
    tablesHeld_ = true;
    CMediaManager& media = GetMediaManager();
    media.Attach(static_cast<std::uint32_t>(VwGetRealMainWnd()));
    media.ApplySettings(true);
    SetDialogItemLayers(kFocusableItemLayer, kPlainItemLayer);
    SetScreenRect({0, 0, kScreenWidth, kScreenHeight});
    SetScreenDepth(kScreenDepth);
    if (!CreateBackBuffer()) {
        platform::ReportError(kCategory, "the screen's back buffer cannot be made");
    }
    return true;
}

int CKeldApp::OnExit() {
    SetCloseAllowed(0);
    GetConfig().Save();
    DestroyMessageEngines();
    FreeFacePoints();
    if (tablesHeld_) {
        ReleaseSharedTables();
        tablesHeld_ = false;
    }
    GetMediaManager().Shutdown();
    ClearProgressLog();
    lock_.Release();
    return 0;
}

void CKeldApp::AcquireSharedTables() {
    for (int kind = 0; kind < kAroundKindCount; ++kind) {
        AcquireShare(GetAroundShare(static_cast<AroundKind>(kind)), 1);
    }
    AcquireFrontierCache(1);
}

void CKeldApp::ReleaseSharedTables() {
    for (int kind = 0; kind < kAroundKindCount; ++kind) {
        ReleaseShare(GetAroundShare(static_cast<AroundKind>(kind)), 1);
    }
    ReleaseFrontierCache(1);
}

void CKeldApp::SaveWindowPosition() {
    const platform::Hwnd real = VwGetRealMainWnd();
    platform::Rect rect{};
    if (CGameFrame::IsWindowedMode() == 0 || real == 0 ||
        !platform::sys::GetWindowRect(real, &rect)) {
        return;
    }
    CGameConfig& config = GetConfig();
    config.Put(GameOption::kAppPositionX, rect.left);
    config.Put(GameOption::kAppPositionY, rect.top);
    config.SavePair(GameOption::kAppPositionX, GameOption::kAppPositionY);
}

bool CKeldApp::GetMousePosition(platform::Point* point) const {
    if (point == nullptr) {
        return false;
    }
    *point = platform::sys::GetCursorPos();
    platform::Rect rect{};
    const platform::Hwnd real = VwGetRealMainWnd();
    if (CGameFrame::IsWindowedMode() != 0 && real != 0 &&
        platform::sys::GetWindowRect(real, &rect)) {
        point->x -= rect.left;
        point->y -= rect.top;
    }
    return true;
}

void CKeldApp::PlayMovieById(int number, bool skippable) {
    if (number >= 0 && number < kMovieCount) {
        GetMediaManager().PlayMovie(number, skippable ? 1 : 0, kMovieDarken);
    }
}
