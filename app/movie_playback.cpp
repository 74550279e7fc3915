// The media manager's movies: played modally by VeskMPEG in the main window
// while the virtual windows' pump keeps running, with the music and sounds
// stopped around them and the main window's messages filtered meanwhile.

#include <string>

#include "Library/VeskMPEG/VeskMPEG.h"
#include "app/app_shared.h"
#include "app/media_manager.h"
#include "framework/game_app.h"
#include "framework/pass_wait_limit.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/game_options.h"
#include "game/world/media_names.h"
#include "platform/clock.h"
#include "platform/file_lookup.h"
#include "platform/window/system_window.h"
#include "ui/main_map_view.h"

namespace {

namespace pw = platform;

// The movie library's notification to its host.
constexpr uint32_t kMovieNotify = pw::WM_USER + 13;
constexpr uint32_t kWmGetText = 0x000D;
constexpr uint32_t kWmGetIcon = 0x007F;
constexpr uint32_t kWmNcPaint = 0x0085;
constexpr uint32_t kWmNcActivate = 0x0086;

}  // namespace

bool FindOnCdRom(const std::filesystem::path& dataFolder, std::string* output, const char* path) {
    if (output == nullptr || path == nullptr || *path == '\0') {
        return false;
    }
    const std::optional<std::filesystem::path> file = pw::FindDataFileIn(dataFolder, path);
    if (!file || !std::filesystem::is_regular_file(*file)) {
        return false;
    }
    *output = file->string();
    return true;
}

namespace {

// One pass of the virtual windows' pump, without waiting.
void PumpOnceForMovie() {
    pw::Msg message;
    if (VirtualPumpMessages(&message) == 0) {
        // The application is quitting: the movie ends, and the quit goes
        // back into the queue for the run loop to see.
        MPEGMovieExit();
        VwPostQuitMessage(static_cast<int>(message.wParam));
    }
}

}  // namespace

void PumpForMovie() {
    // Asleep until input or the movie's next frame (which the player asks
    // the wait for).
    pw::sys::WaitMessageTimeout(VwPassWaitLimit(pw::sys::kLongestIdleWaitMs));
    PumpOnceForMovie();
}

bool CMediaManager::PlayMovie(int movie, int abortable, int darken) {
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    if (options.Get(GameOption::kPlayMovie) < 1) {
        return true;
    }
    const char* name = MovieFileName(movie);
    std::string path;
    if (window_ == 0 || movie < 0 || movie > kMovieCount || name == nullptr || *name == '\0' ||
        MPEGMovieIsPlaying() != 0 || !FindOnCdRom(dataFolder_, &path, name)) {
        return false;
    }
    if (active_ == 0) {
        return true;
    }
    if (device_.IsMusicReady()) {
        int percent = 0;
        if (!GetBgmVolume(&percent)) {
            percent = 0;
        }
        MPEGMovieSetSoundVolume(VolumeToDb(percent));
    }
    CGameApp* app = GetTheApp();
    const int closeAllowed = app != nullptr ? app->SetCloseAllowed(0) : 1;

    const int repeat = device_.GetMusicRepeat();
    int music = -1;
    if (IsBgmPlaying()) {
        music = musicId_;
        StopBgm(kMusicFadeSteps, 0);
    }
    StopAllSounds();

    IMainMapView& map = platform::Service<IMainMapView>::Get();
    const pw::Hwnd mapInput = map.IsShownView() ? map.GetInputWindow() : 0;
    if (mapInput != 0) {
        VwEnableWindow(mapInput, 0);
    }
    const bool darkened = (darken & 0xFFFF) != 0;
    if (darkened) {
        DarkenScreen(darken);
    }

    // The passes before and after the play take what is queued and go on:
    // the movie starts at once, and the game goes on as soon as it ends,
    // however far off the view's next frame is.
    PumpOnceForMovie();
    movieAbortable_ = abortable;
    MPEGMovieSetKeldMsgLoop(PumpForMovie);
    MPEGMoviePlay(VwGetRealMainWnd(), path.c_str(), abortable,
                  options.Get(GameOption::kPlayBGM) > 0 ? 1 : 0);

    PumpOnceForMovie();
    if (darkened) {
        DarkenScreen(0);
    }
    if (mapInput != 0) {
        VwEnableWindow(mapInput, 1);
    }
    if (music >= 0 && music < kBgmCount) {
        PlayBgm(music, repeat);
    }

    if (app != nullptr) {
        app->SetCloseAllowed(closeAllowed);
    }
    // Back in front: restored when it was minimised, full screen stays full
    // screen.
    const pw::Hwnd main = window_;
    pw::WindowPlacement placement;
    const bool minimised = VwGetWindowPlacement(main, &placement) != 0 &&
                           static_cast<int>(placement.showCmd) == pw::SW_SHOWMINIMIZED;
    VwShowWindow(main, minimised ? pw::SW_RESTORE : pw::SW_SHOW);
    VwUpdateWindow(main);
    VwSetForegroundWindow(main);
    VwSetFocus(main);
    return true;
}

bool CMediaManager::StopMovie() {
    if (MPEGMovieIsPlaying() == 0) {
        return false;
    }
    MPEGMovieExit();
    return true;
}

bool CMediaManager::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (MPEGMovieIsPlaying() == 0) {
        return false;
    }
    switch (message) {
        case pw::WM_DESTROY:
            StopMovie();
            break;
        case pw::WM_ACTIVATE:
            PresentAll();
            VwInvalidateRect(window_, nullptr, 1);
            break;
        case kWmGetText:
        case kWmGetIcon:
        case kWmNcPaint:
        case kWmNcActivate:
            return false;
        case pw::WM_ACTIVATEAPP:
            OnActivateApp(wParam != 0);
            return false;
        case pw::WM_CLOSE:
        case pw::WM_ERASEBKGND:
            return true;
        case pw::WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == pw::SC_CLOSE) {
                return true;
            }
            break;
        case pw::WM_LBUTTONUP:
        case pw::WM_LBUTTONDBLCLK:
        case pw::WM_RBUTTONUP:
        case pw::WM_RBUTTONDBLCLK:
        case pw::WM_MBUTTONUP:
        case pw::WM_MBUTTONDBLCLK:
            if (movieAbortable_ != 0) {
                StopMovie();
            }
            break;
        case kMovieNotify:
            MPEGMovieCheckFinish();
            break;
        default:
            break;
    }
    VwDefWindowProc(window_, message, wParam, lParam);
    MPEGMovieNotifyOwnerMessage(VwGetRealMainWnd(), message, wParam, lParam);
    platform::Sleep(1);
    return true;
}

void CMediaManager::OnActivateApp(bool active) {
    const int flag = active ? 1 : 0;
    if (flag == active_) {
        return;
    }
    active_ = flag;
    if (active) {
        MPEGMovieReStart();
        device_.SetMusicVolume(VolumeToDb(musicPercent_));
    } else {
        MPEGMoviePause();
        device_.SetMusicVolume(-10000);
    }
}
