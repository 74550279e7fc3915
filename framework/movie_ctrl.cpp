/*
 * Plays a movie for a control window, although the device shows the picture in the real main
 * window. Open finds the file, gets a device, works out the picture's place and may start it; Play
 * then sets a timer whose messages step the device. When the device reports the end, the parent is
 * asked whether to play again. The picture's place is held in playback_, in the control's client
 * coordinates, and PlacePlayback converts it for the device. Mouse messages go to the parent when
 * the centre style is set.
 */
#include "framework/movie_ctrl.h"

#include <optional>
#include <string>

#include "framework/virtual_window.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"
#include "platform/movie/movie_device.h"
#include "platform/window/system_window.h"

namespace {

constexpr int kOpenAttempts = 5;
// Steps the device from the message pump.
constexpr std::uintptr_t kStepTimer = 1;
constexpr std::uint32_t kStepMs = 10;

}  // namespace

// Can be called again: a class already registered under this name counts as success only if its
// window procedure is CWnd::WindowProc.
bool RegisterMovieCtrlClass() {
    platform::WndClass wc;
    if (VwGetClassInfo(0, kMovieCtrlClass, &wc)) {
        return wc.proc == CWnd::WindowProc;
    }
    wc = platform::WndClass{};
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which OnMessage reports as
    // kLeftDoubleClick.
    wc.style = platform::CS_DBLCLKS | 0x800;
    wc.proc = CWnd::WindowProc;
    wc.className = kMovieCtrlClass;
    return VwRegisterClass(&wc) != 0;
}

void UnregisterMovieCtrlClass() {
    VwUnregisterClass(kMovieCtrlClass, 0);
}

CMovieCtrl::CMovieCtrl() = default;
CMovieCtrl::~CMovieCtrl() = default;

bool CMovieCtrl::Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                        std::uintptr_t id) {
    // The low 16 bits are the control's own flags and the rest go to the window: 0x50000005 splits
    // into 5 and 0x50000000. They are stored before the window is made, so messages handled during
    // creation can read them.
    movieStyle_ = style & 0xFFFF;
    if (!CWnd::Create(kMovieCtrlClass, style & 0xFFFF0000u, rect, parent, id)) {
        return false;
    }
    IsAviAvailable();
    return true;
}

bool CMovieCtrl::IsAviAvailable() {
    return platform::movie::MovieDevice::IsAviAvailable();
}

std::uint32_t CMovieCtrl::GetDeviceId() const {
    return device_ != nullptr ? device_->GetDeviceId() : 0;
}

// The previous movie is closed first, so a failed open leaves the control with none. With
// kStylePlayOnOpen, false can also mean that the movie is open but did not start.
bool CMovieCtrl::Open(const std::string& fileName) {
    Close();
    std::string error;
    const std::optional<std::filesystem::path> path = platform::FindDataFile(fileName, &error);
    if (!path) {
        platform::ReportError("movie", error);
        return false;
    }
    for (int attempt = 0; attempt < kOpenAttempts && device_ == nullptr; ++attempt) {
        device_ = platform::movie::MovieDevice::Open(*path);
    }
    if (device_ == nullptr) {
        return false;
    }
    // The picture stays hidden while its size and place are worked out, and is shown by the second
    // PlacePlayback below.
    PlacePlayback(false);
    platform::Rect client;
    VwGetClientRect(GetSafeHwnd(), &client);
    // An explicit destination wins over stretching when both options are set.
    if ((options_ & kOptionDestination) != 0) {
        PutDestination();
    } else if ((options_ & kOptionStretch) != 0) {
        destination_ = client;
        PutDestination();
    }
    if ((movieStyle_ & kStyleCenter) != 0) {
        CenterVideo(client);
    } else {
        FitWindowToVideo(1);
    }
    PlacePlayback(true);
    if ((movieStyle_ & kStylePlayOnOpen) != 0) {
        return Play();
    }
    return true;
}

bool CMovieCtrl::Play() {
    if (device_ == nullptr) {
        return false;
    }
    std::uint32_t flags = 0;
    if ((options_ & kOptionRepeat) != 0) {
        flags |= platform::movie::kPlayRepeat;
    }
    if ((options_ & kOptionBackwards) != 0) {
        flags |= platform::movie::kPlayBackwards;
    }
    if ((options_ & kOptionFullScreen) != 0) {
        flags |= platform::movie::kPlayFullScreen;
    }
    // The speed must reach the device before Play; a stored speed without kOptionSpeed is ignored.
    if ((options_ & kOptionSpeed) != 0 && speed_ != platform::movie::kNormalSpeed) {
        device_->SetSpeed(speed_);
    }
    if (!device_->Play(VwGetRealMainWnd(), flags)) {
        return false;
    }
    // The timer starts only after the device has accepted Play, so a failed start sets none.
    VwSetTimer(GetSafeHwnd(), kStepTimer, kStepMs, nullptr);
    return true;
}

// Stops the timer before the device goes away. Without a device it does nothing, and the result is
// 1 either way.
int CMovieCtrl::Close() {
    if (device_ != nullptr) {
        VwKillTimer(GetSafeHwnd(), kStepTimer);
        device_.reset();
        // The picture without the video.
        platform::sys::ShowPicture(VwGetRealMainWnd());
    }
    return 1;
}

// Nothing is sent to the device here: repeat, direction and speed reach it at the next Play, the
// rectangle at the next PutDestination. A null |destination| keeps the stored one.
std::uint32_t CMovieCtrl::SetOptions(std::uint32_t options, const platform::Rect* destination,
                                     int speed) {
    const std::uint32_t previous = options_;
    options_ = options;
    if (destination != nullptr) {
        destination_ = *destination;
    }
    speed_ = speed;
    return previous;
}

bool CMovieCtrl::PutDestination() {
    return device_ != nullptr && device_->SetDestination(destination_);
}

// Leaves |rect| alone without a device, so callers set it first. They read right and bottom as
// width and height, which fits a rectangle that starts at (0, 0).
void CMovieCtrl::GetVideoRect(platform::Rect* rect) const {
    if (device_ == nullptr) {
        return;
    }
    *rect = (options_ & (kOptionDestination | kOptionStretch)) != 0 ? destination_
                                                                    : device_->GetDestination();
}

void CMovieCtrl::CenterVideo(const platform::Rect& client) {
    if (device_ == nullptr) {
        return;
    }
    platform::Rect video{0, 0, 0, 0};
    GetVideoRect(&video);
    const int w = video.right;
    const int h = video.bottom;
    // A 320 x 240 picture in a 640 x 480 client area gets x 160 and y 120; one 800 wide gets x -80
    // and overhangs both sides equally.
    const int x = (client.right - client.left) / 2 - w / 2;
    const int y = (client.bottom - client.top) / 2 - h / 2;
    platform::WindowPlacement placement;
    VwGetWindowPlacement(GetSafeHwnd(), &placement);
    // While minimised the picture is only hidden, and playback_ keeps its last place.
    if (placement.showCmd == platform::SW_SHOWMINIMIZED) {
        PlacePlayback(false);
        return;
    }
    playback_ = {x, y, x + w, y + h};
    PlacePlayback(device_->IsWindowVisible());
}

// Bit 2 of |flags| spreads the height change over top and bottom, bit 4 the width change over left
// and right; otherwise only the bottom or right edge moves. The device is not told of the new
// playback_, so the caller must follow with PlacePlayback.
void CMovieCtrl::FitWindowToVideo(std::uint32_t flags) {
    if (device_ == nullptr) {
        return;
    }
    platform::Rect video{0, 0, 0, 0};
    GetVideoRect(&video);
    platform::Rect window;
    VwGetWindowRectInClient(GetSafeHwnd(), &window);
    const int dw = video.right - (window.right - window.left);
    const int dh = video.bottom - (window.bottom - window.top);
    if ((flags & 2) != 0) {
        window.top -= dh / 2;
        // Subtracting the half already used keeps odd changes exact: for 41 the top moves by 20
        // and the bottom by 21.
        window.bottom += dh - dh / 2;
    } else {
        window.bottom += dh;
    }
    if ((flags & 4) != 0) {
        window.left -= dw / 2;
        window.right += dw - dw / 2;
    } else {
        window.right += dw;
    }
    playback_ = {0, 0, video.right, video.bottom};
    VwMoveWindow(GetSafeHwnd(), window.left, window.top, window.right - window.left,
                 window.bottom - window.top, 1);
}

void CMovieCtrl::PlacePlayback(bool visible) {
    if (device_ == nullptr) {
        return;
    }
    // The control's origin goes through screen coordinates into those of the real main window.
    // With the origin at (100, 50) there, a playback_ of {160, 120, 480, 360} is placed at {260,
    // 170, 580, 410}.
    platform::Point origin{0, 0};
    VwClientToScreen(GetSafeHwnd(), &origin);
    const platform::Hwnd real = VwGetRealMainWnd();
    platform::sys::ScreenToClient(real, &origin);
    device_->SetWindow(real,
                       {origin.x + playback_.left, origin.y + playback_.top,
                        origin.x + playback_.right, origin.y + playback_.bottom},
                       visible);
}

// Packs |code| into the high word of wParam and kControlId into the low word. The result is 0 when
// no CWnd stands behind the parent handle, which OnMciNotify takes as a wish not to replay.
platform::LRESULT CMovieCtrl::NotifyParent(int code, platform::LPARAM lParam) {
    const platform::Hwnd parent = VwGetParent(GetSafeHwnd());
    if (parent == 0 || CWnd::FromHandle(parent) == nullptr) {
        return 0;
    }
    return VwSendMessage(parent, platform::WM_COMMAND,
                         static_cast<platform::WPARAM>(code) << 16 | kControlId, lParam);
}

bool CMovieCtrl::OnMciNotify(std::uint32_t code, std::uint32_t device) {
    // A notice from a device that has since been closed or replaced must not count as the end of
    // the current movie.
    if (device_ == nullptr || device != device_->GetDeviceId() ||
        code != platform::movie::MCI_NOTIFY_SUCCESSFUL) {
        return false;
    }
    // The parent may stop the movie and delete this window while it hears
    // of the end.
    DeletionWatch watch(this);
    const platform::LRESULT again = NotifyParent(kPlayEnded, 0);
    // No member may be touched once the watch reports deletion. If the parent only closed the
    // movie, Play finds no device and returns false.
    if (!watch.deleted() && again != 0) {
        Play();
    }
    return true;
}

void CMovieCtrl::OnSize(std::uint32_t type, int width, int height) {
    if ((options_ & kOptionStretch) != 0) {
        // CenterVideo reads destination_ through GetVideoRect, so it must be set first; the
        // picture then fills the client area from (0, 0).
        destination_ = {0, 0, width, height};
        PutDestination();
        CenterVideo({0, 0, width, height});
    } else if ((movieStyle_ & kStyleCenter) != 0) {
        CenterVideo({0, 0, width, height});
    }
    CWnd::OnSize(type, width, height);
}

platform::LRESULT CMovieCtrl::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
    int code = 0;
    switch (message) {
        case platform::WM_PAINT: {
            platform::PaintStruct paint;
            // The empty begin and end pair marks the window as painted; without it WM_PAINT would
            // keep coming.
            VwBeginPaint(GetSafeHwnd(), &paint);
            VwEndPaint(GetSafeHwnd(), &paint);
            return 0;
        }
        case platform::WM_TIMER:
            if (wParam == kStepTimer) {
                // A timer message may still be waiting after Close, when there is no device to
                // step.
                if (device_ != nullptr) {
                    device_->Step();
                }
                return 0;
            }
            return CWnd::OnMessage(message, wParam, lParam);
        case platform::WM_LBUTTONDOWN:
            code = kLeftDown;
            break;
        case platform::WM_LBUTTONUP:
            code = kLeftUp;
            break;
        case platform::WM_RBUTTONDOWN:
            code = kRightDown;
            break;
        case platform::WM_LBUTTONDBLCLK:
            code = kLeftDoubleClick;
            break;
        case platform::WM_MOUSEMOVE:
            code = kMouseMove;
            break;
        default:
            return CWnd::OnMessage(message, wParam, lParam);
    }
    // Without the centre style, mouse messages get the ordinary window handling and the parent
    // hears nothing from here.
    if ((movieStyle_ & kStyleCenter) == 0) {
        return CWnd::OnMessage(message, wParam, lParam);
    }
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    // Mouse position and playback_ are both in client coordinates; the right and bottom edges
    // count as outside.
    const bool over =
        x >= playback_.left && x < playback_.right && y >= playback_.top && y < playback_.bottom;
    // The parent may stop the movie here: nothing follows the notification.
    return NotifyParent(code, over ? 1 : 0);
}
