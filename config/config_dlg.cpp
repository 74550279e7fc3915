/*
 * Runs the settings dialog as one window whose buttons are pictures. OnInitDialog makes the
 * window, reads the stored switches and loads the pictures; Step then takes messages from the
 * queue, which reach Handle by way of Proc and the g_dialog pointer. A click goes from
 * OnButtonDown to OnButtonUp, which posts a WM_COMMAND, and OnCommand then flips a switch or
 * saves. Flipped switches live only in memory until OnDecide writes them. End hides the window and
 * stops the loop, while the destructor destroys it.
 */
#include "config/config_dlg.h"

#include <SDL.h>

#include <algorithm>

#include "config/config_messages.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace {

using platform::Hwnd;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;
namespace sys = platform::sys;

constexpr char kWindowClass[] = "KeldConfigDialog";
constexpr char kBackgroundPicture[] = "IDB_BACKGROUND.bmp";

constexpr int kIdSoundOn = 1001;
constexpr int kIdSoundOff = 1002;
constexpr int kIdMusicOn = 1003;
constexpr int kIdMusicOff = 1004;
constexpr int kIdMovieOn = 1005;
constexpr int kIdMovieOff = 1006;
constexpr int kIdDecide = 1007;

// Ties a slot to its command id, the stem of its picture names and its top left corner. Rows of
// kSlots must stand in the order of CConfigDlg::Slot, because the slot number is the index.
struct SlotInfo {
    int id;
    const char* stem;
    int x;
    int y;
};

// By slot: the two buttons of a pair share one place.
constexpr SlotInfo kSlots[CConfigDlg::kSlotCount] = {
    {kIdMusicOn, "IDB_BGM_ON_", 222, 321},   {kIdMusicOff, "IDB_BGM_OFF_", 222, 321},
    {kIdSoundOn, "IDB_SOUND_ON_", 222, 351}, {kIdSoundOff, "IDB_SOUND_OFF_", 222, 351},
    {kIdMovieOn, "IDB_MOVIE_ON_", 222, 381}, {kIdMovieOff, "IDB_MOVIE_OFF_", 222, 381},
    {kIdDecide, "IDB_DECIDE_", 222, 411},
};

constexpr char kKeySound[] = "PlaySound";
constexpr char kKeyMusic[] = "PlayBGM";
constexpr char kKeyMovie[] = "PlayMovie";

// The one dialog of the program, for the window procedure.
CConfigDlg* g_dialog = nullptr;

}  // namespace

CConfigDlg::CConfigDlg(platform::ProfileStore store, std::filesystem::path pictures,
                       std::string title, std::string gameRunningText, std::string notSavedText,
                       platform::InstanceLock* lock)
    : store_(std::move(store)),
      pictures_(std::move(pictures)),
      title_(std::move(title)),
      gameRunningText_(std::move(gameRunningText)),
      notSavedText_(std::move(notSavedText)),
      lock_(lock) {}

CConfigDlg::~CConfigDlg() {
    if (background_ != nullptr) {
        SDL_DestroyTexture(background_);
    }
    if (hwnd_ != 0) {
        sys::DestroyWindow(hwnd_);
    }
    sys::UnregisterClass(kWindowClass);
    // Clears the pointer only while it still names this object, so another dialog that has set it
    // since keeps its messages.
    if (g_dialog == this) {
        g_dialog = nullptr;
    }
}

bool CConfigDlg::OnInitDialog(std::string* error) {
    platform::WndClass wc;
    wc.proc = Proc;
    wc.className = kWindowClass;
    sys::RegisterClass(wc);
    // Set before the window is made, because Proc needs it for the messages sent during creation.
    g_dialog = this;
    hwnd_ = sys::CreateWindowEx(0, kWindowClass, "", platform::WS_POPUP, SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, kConfigClientWidth, kConfigClientHeight, 0,
                                0, 0, 0);
    if (hwnd_ == 0) {
        *error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_Window* window = sys::GetSdlWindow(hwnd_);
    SDL_SetWindowTitle(window, title_.c_str());
    // No caption, and the size of the background.
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowResizable(window, SDL_FALSE);

    SDL_Renderer* renderer = sys::GetRenderer(hwnd_);
    const std::filesystem::path backgroundFile = pictures_ / kBackgroundPicture;
    // A file that cannot be opened gives a null stream, for which SDL returns a null surface, so
    // the one check below covers both failures. The final 1 makes SDL close the stream.
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromFile(backgroundFile.c_str(), "rb"), 1);
    if (surface == nullptr) {
        *error = "cannot load " + backgroundFile.string() + ": " + SDL_GetError();
        return false;
    }
    background_ = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not the texture
    // could be made.
    SDL_FreeSurface(surface);
    if (background_ == nullptr) {
        *error = "cannot use " + backgroundFile.string() + ": " + SDL_GetError();
        return false;
    }

    // The stored switches, on where nothing is stored; other numbers count
    // as the game counts them.
    sound_ = std::clamp(store_.GetInt(platform::kConfigsSection, kKeySound, sound_), 0, 1);
    // Clamping leaves exactly 0 or 1: a stored 5 becomes 1 and a stored -2 becomes 0. ShowSwitches
    // relies on this, since with any other number neither button of a pair would be shown.
    music_ = std::clamp(store_.GetInt(platform::kConfigsSection, kKeyMusic, music_), 0, 1);
    movie_ = std::clamp(store_.GetInt(platform::kConfigsSection, kKeyMovie, movie_), 0, 1);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!buttons_[slot].Load(renderer, pictures_, kSlots[slot].stem, error)) {
            return false;
        }
        buttons_[slot].MoveTo(kSlots[slot].x, kSlots[slot].y);
    }
    // Buttons start hidden, so this has to follow the reading of the switches and come before the
    // window is shown.
    ShowSwitches();
    buttons_[kDecide].Show(true);
    focus_ = CHoverBitmapButton::kNoFocus;
    sys::ShowWindow(hwnd_, platform::SW_SHOW);
    sys::InvalidateRect(hwnd_, nullptr, false);
    return true;
}

bool CConfigDlg::Step() {
    if (lock_ != nullptr && lock_->TakeForwardRequest() && hwnd_ != 0) {
        // A second settings program was started: this one comes forward.
        sys::ShowWindow(hwnd_, platform::SW_RESTORE);
        sys::SetForegroundWindow(hwnd_);
        ++forwardRequests_;
    }
    platform::Msg msg;
    // ended_ is tested before each message, so once a handler calls End this loop takes no more
    // from the queue.
    while (!ended_ && sys::PeekMessage(&msg, 0, 0, 0, platform::PM_REMOVE)) {
        if (msg.message == platform::WM_QUIT) {
            End();
            break;
        }
        sys::DispatchMessage(&msg);
    }
    return !ended_;
}

void CConfigDlg::RunModal() {
    while (Step()) {
        // Gives up the processor between passes, as Step does not wait when the queue is empty.
        SDL_Delay(1);
    }
}

LRESULT CConfigDlg::Proc(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Until hwnd_ is known, the first window to get a message is taken as the dialog's; after
    // that, messages for another window get the default handling.
    if (g_dialog == nullptr || (g_dialog->hwnd_ != 0 && g_dialog->hwnd_ != window)) {
        return sys::DefWindowProc(window, message, wParam, lParam);
    }
    // Messages sent while the window is being made come before its handle
    // is known.
    g_dialog->hwnd_ = window;
    return g_dialog->Handle(message, wParam, lParam);
}

LRESULT CConfigDlg::Handle(uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case platform::WM_PAINT:
            OnPaint();
            return 0;
        case platform::WM_ERASEBKGND:
            // Reports the background as erased: OnPaint covers the whole window with the picture,
            // so nothing has to be cleared first.
            return 1;
        case platform::WM_MOUSEMOVE:
            OnMouseMove(platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_LBUTTONDOWN:
        // The second press of a quick pair can arrive as a double click; treated as a press, it
        // lets two quick clicks flip a switch twice.
        case platform::WM_LBUTTONDBLCLK:
            OnButtonDown(platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_LBUTTONUP:
            OnButtonUp(platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_COMMAND:
            OnCommand(static_cast<int>(platform::LowWord(wParam)));
            return 0;
        case platform::WM_KEYDOWN:
            // Escape cancels; Enter and every other key do nothing.
            if (wParam == platform::VK_ESCAPE) {
                End();
            }
            return 0;
        case platform::WM_SYSCOMMAND:
            // The low four bits of a system command are reserved for the system, so they are
            // masked off: SC_CLOSE + 2 still closes.
            if ((wParam & 0xFFF0) == platform::SC_CLOSE) {
                End();
                return 0;
            }
            break;
        case platform::WM_CLOSE:
            End();
            return 0;
        default:
            break;
    }
    return sys::DefWindowProc(hwnd_, message, wParam, lParam);
}

void CConfigDlg::OnPaint() {
    platform::PaintStruct paint;
    sys::BeginPaint(hwnd_, &paint);
    SDL_Renderer* renderer = sys::GetRenderer(hwnd_);
    // With no rectangles given, the picture is stretched over the whole window; it must come
    // before the buttons or it would cover them.
    SDL_RenderCopy(renderer, background_, nullptr, nullptr);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        buttons_[slot].Draw(renderer, focus_ == slot, pressed_ == slot);
    }
    SDL_RenderPresent(renderer);
    sys::EndPaint(hwnd_, &paint);
}

int CConfigDlg::SlotAt(int x, int y) const {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The shown test picks between the two buttons of a pair: the point (222, 321) lies in
        // both slot 0 and slot 1 once their pictures are loaded, and only the visible one may
        // answer.
        if (buttons_[slot].shown() && buttons_[slot].Contains(x, y)) {
            return slot;
        }
    }
    return CHoverBitmapButton::kNoFocus;
}

void CConfigDlg::OnMouseMove(int x, int y) {
    const int before = focus_;
    const bool active = sys::GetActiveWindow() == hwnd_;
    // The button the mouse was over hears the move first, so that it hands
    // the focus back before the one entered remembers what it takes over.
    for (bool hovering : {true, false}) {
        // Moving from slot 0 straight to slot 2 with no earlier focus, the first pass lets slot 0
        // put back -1, then slot 2 remembers -1 and takes the focus. In the other order slot 2
        // would remember 0 and later hand the focus to a button the mouse has left.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (buttons_[slot].hovering() == hovering) {
                buttons_[slot].OnMouseMove(x, y, active, slot, focus_);
            }
        }
    }
    if (focus_ != before) {
        sys::InvalidateRect(hwnd_, nullptr, false);
    }
}

void CConfigDlg::OnButtonDown(int x, int y) {
    // A press beside the buttons stores kNoFocus, which makes OnButtonUp ignore the release that
    // follows.
    pressed_ = SlotAt(x, y);
    if (pressed_ != CHoverBitmapButton::kNoFocus) {
        // With the mouse captured, a release outside the window still arrives, so pressed_ is not
        // left set.
        sys::SetCapture(hwnd_);
        sys::InvalidateRect(hwnd_, nullptr, false);
    }
}

void CConfigDlg::OnButtonUp(int x, int y) {
    if (pressed_ == CHoverBitmapButton::kNoFocus) {
        return;
    }
    const int slot = pressed_;
    pressed_ = CHoverBitmapButton::kNoFocus;
    sys::ReleaseCapture();
    sys::InvalidateRect(hwnd_, nullptr, false);
    // Only a release over the pressed button counts as a click; sliding off it first cancels.
    if (SlotAt(x, y) == slot) {
        sys::PostMessage(hwnd_, platform::WM_COMMAND, static_cast<WPARAM>(kSlots[slot].id), 0);
    }
}

void CConfigDlg::OnCommand(int id) {
    switch (id) {
        case kIdSoundOn:
        case kIdSoundOff:
            // Both ids of a pair do the same: the current value, not the id, decides the new
            // state.
            Toggle(sound_, kSoundOn, kSoundOff);
            break;
        case kIdMusicOn:
        case kIdMusicOff:
            Toggle(music_, kMusicOn, kMusicOff);
            break;
        case kIdMovieOn:
        case kIdMovieOff:
            Toggle(movie_, kMovieOn, kMovieOff);
            break;
        case kIdDecide:
            OnDecide();
            break;
        default:
            break;
    }
}

void CConfigDlg::Toggle(int& value, Slot on, Slot off) {
    // Asked at each click, since the game can start while the dialog is open. A refusal leaves the
    // value and the buttons as they were.
    if (platform::InstanceLock::IsHeld(platform::kGameLockName)) {
        platform::Service<IConfigMessages>::Get().Show(title_, gameRunningText_);
        return;
    }
    value = value == 1 ? 0 : 1;
    ShowSwitches();
    // The clicked button is now hidden, so the focus moves to its partner in the same place: with
    // sound_ going from 1 to 0, slot 2 disappears and slot 3 gets the focus.
    focus_ = value == 1 ? on : off;
    sys::InvalidateRect(hwnd_, nullptr, false);
}

void CConfigDlg::ShowSwitches() {
    buttons_[kMusicOn].Show(music_ == 1);
    buttons_[kMusicOff].Show(music_ == 0);
    buttons_[kSoundOn].Show(sound_ == 1);
    buttons_[kSoundOff].Show(sound_ == 0);
    buttons_[kMovieOn].Show(movie_ == 1);
    buttons_[kMovieOff].Show(movie_ == 0);
}

void CConfigDlg::OnDecide() {
    const platform::ProfileInt values[] = {
        {kKeySound, sound_}, {kKeyMusic, music_}, {kKeyMovie, movie_}};
    std::string error;
    if (!store_.WriteInts(platform::kConfigsSection, values, &error)) {
        // Nothing was stored: say why and let the player try again.
        platform::Service<IConfigMessages>::Get().Show(title_, notSavedText_ + error);
        // The dialog stays open with the chosen switches still in memory, so decide can be clicked
        // again.
        return;
    }
    End();
}

// Hides the window but keeps its handle, because End runs inside message handlers that may still
// use it. Step answers false afterwards, and a second call changes nothing.
void CConfigDlg::End() {
    ended_ = true;
    if (hwnd_ != 0) {
        sys::ShowWindow(hwnd_, platform::SW_HIDE);
    }
}
