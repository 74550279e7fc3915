#include "platform/window/system_window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/window/caret.h"
#include "platform/window/cursors.h"
#include "platform/window/drawn_message_box.h"
#include "platform/window/installed_clock_waits.h"
#include "platform/window/keys.h"
#include "platform/window/present.h"
#include "platform/window/renderer_probe.h"
#include "platform/window/sdl_window.h"
#include "platform/window/x_server.h"

namespace platform::sys {
namespace {

// Windows asks for shorter periods are raised to this, so a timer can never
// keep a queue that is being emptied busy.
constexpr uint32_t kMinTimerElapse = 10;

struct ClassEntry {
    std::string name;
    WndClass wc;  // without its name pointers
};

struct Window {
    Hwnd handle = 0;
    std::string className;
    std::string title;
    WndProc proc = nullptr;
    uint32_t classStyle = 0;
    uintptr_t background = 0;
    uintptr_t cursor = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    intptr_t id = 0;
    SDL_Window* sdl = nullptr;
    SDL_Renderer* renderer = nullptr;
    int32_t width = 0;  // client (picture) size
    int32_t height = 0;
    bool visible = false;
    // Asked to be minimised and not restored since (a window system without
    // minimising, such as SDL's dummy driver, never says so itself).
    bool minimized = false;
    bool paintPending = false;
    bool erasePending = false;
    bool destroying = false;
    // The full screen where no window manager runs: the window itself over
    // the display, and the place it held before.
    std::optional<SDL_Rect> coveringFrom;
};

struct Timer {
    Hwnd window;
    uintptr_t id;
    uint32_t elapse;
    uint32_t start;
};

// The earliest time a wait was asked to end by (WakeBy), while one was
// asked.
struct WakeTime {
    bool set = false;
    uint32_t time = 0;
};

struct State {
    std::vector<ClassEntry> classes;
    std::vector<std::unique_ptr<Window>> windows;
    Hwnd nextHandle = kFirstRealWindow;
    std::deque<Msg> queue;
    std::vector<Timer> timers;
    Hwnd active = 0;
    Hwnd capture = 0;
    uint32_t buttons = 0;  // MK_ bits of the buttons held down
    Point cursor;          // last mouse position, screen coordinates
    SDL_Cursor* arrow = nullptr;
    // The token SetCursor took last; 0 before any.
    uintptr_t currentCursor = 0;
    // The pointer has left the windows for another one's (and has not come
    // back): that window's cursor shows, not the program's.
    bool pointerAway = false;
    // Tokens of cursors the video driver cannot show, by resource id (0 the
    // arrow): they exist so that what shows is known all the same.
    std::map<int, std::unique_ptr<int>> placeholderCursors;
    // SDL cursors made from the program's own cursor pictures, by id.
    std::map<int, SDL_Cursor*> resourceCursors;
    // Asked by the frame clocks of windows; none outlives the last window.
    WakeTime wake;
    // The number of the latest press taken from SDL (Msg::press), and the
    // press that holds each key (by virtual key) and mouse button (left,
    // right, middle) down; 0 for one that is up.
    uint32_t latestPress = kEarliestPress;
    std::map<uint32_t, uint32_t> keyPresses;
    std::array<uint32_t, 3> buttonPresses{};
};

State& S() {
    static State state;
    return state;
}

ClassEntry* FindClass(const char* name) {
    if (!name) {
        return nullptr;
    }
    for (auto& c : S().classes) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

Window* Find(Hwnd handle) {
    if (handle < kFirstRealWindow) {
        return nullptr;
    }
    for (auto& w : S().windows) {
        if (w->handle == handle) {
            return w.get();
        }
    }
    return nullptr;
}

Window* FindBySdlId(uint32_t id) {
    SDL_Window* sdl = SDL_GetWindowFromID(id);
    if (!sdl) {
        return nullptr;
    }
    for (auto& w : S().windows) {
        if (w->sdl == sdl) {
            return w.get();
        }
    }
    return nullptr;
}

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    // Closing the window is a request to the game, which may refuse it; and
    // an interrupt from the terminal should still end the program at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Asked before this process's own connection to the display exists.
    StartRendererProbe();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        EndRendererProbe();
        platform::ReportError("window", std::string("video start-up failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

// The SDL window of |w| (hidden) and its renderer. Where the OpenGL that SDL
// would pick rasterizes in software (renderer_probe.h) and nobody asked for
// a renderer by name, this window and every later one take SDL's software
// renderer, over the window system's own picture rather than a texture of
// that same OpenGL: the window is made without OpenGL.
bool CreateSdlWindow(Window& w, const std::string& title, int32_t x, int32_t y) {
    if (TakeRendererProbe()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    w.sdl = SDL_CreateWindow(title.c_str(), x, y, w.width, w.height,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!w.sdl) {
        platform::ReportError("window", std::string("window creation failed: ") + SDL_GetError());
        return false;
    }
    w.renderer = SDL_CreateRenderer(w.sdl, -1, 0);
    if (!w.renderer) {
        platform::ReportError("window", std::string("renderer creation failed: ") + SDL_GetError());
        SDL_DestroyWindow(w.sdl);
        w.sdl = nullptr;
        return false;
    }
    return true;
}

Point WindowOrigin(const Window& w) {
    Point p;
    if (w.sdl) {
        SDL_GetWindowPosition(w.sdl, &p.x, &p.y);
    }
    return p;
}

LRESULT Send(Window* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!w || !w->proc) {
        return 0;
    }
    return w->proc(w->handle, message, wParam, lParam);
}

void Post(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam, uint32_t press = 0) {
    Msg m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = timeGetTime();
    m.pt = S().cursor;
    m.press = press;
    S().queue.push_back(m);
}

// The press a down begins or a repeat or release belongs to, as |held|
// keeps it for its key or button; a release lets go of it.
uint32_t PressOf(uint32_t& held, bool down, bool repeat) {
    if (down && !repeat) {
        held = ++S().latestPress;
        return held;
    }
    const uint32_t press = held != 0 ? held : kEarliestPress;
    if (!down) {
        held = 0;
    }
    return press;
}

void SetActive(Hwnd window) {
    State& s = S();
    if (s.active == window) {
        return;
    }
    Hwnd old = s.active;
    s.active = window;
    if (old && Find(old)) {
        Post(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(window));
        Post(old, WM_ACTIVATEAPP, 0, 0);
    }
    if (window) {
        Post(window, WM_ACTIVATEAPP, 1, 0);
        Post(window, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(old));
    }
}

uint32_t KeyStateBits() {
    uint32_t bits = S().buttons;
    SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) {
        bits |= MK_SHIFT;
    }
    if (mod & KMOD_CTRL) {
        bits |= MK_CONTROL;
    }
    return bits;
}

void QueueMouse(Window* w, uint32_t message, int32_t x, int32_t y, uint32_t press = 0) {
    State& s = S();
    s.cursor = {x, y};
    Point origin = WindowOrigin(*w);
    s.cursor.x += origin.x;
    s.cursor.y += origin.y;
    // While a window holds the capture, the mouse belongs to it.
    Hwnd target = s.capture && Find(s.capture) ? s.capture : w->handle;
    Post(target, message, KeyStateBits(), MakeLParam(x, y), press);
}

void QueueButton(Window* w, const SDL_MouseButtonEvent& e) {
    uint32_t bit;
    uint32_t down;
    size_t held;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            bit = MK_LBUTTON;
            down = WM_LBUTTONDOWN;
            held = 0;
            break;
        case SDL_BUTTON_RIGHT:
            bit = MK_RBUTTON;
            down = WM_RBUTTONDOWN;
            held = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            bit = MK_MBUTTON;
            down = WM_MBUTTONDOWN;
            held = 2;
            break;
        default:
            return;
    }
    uint32_t message;
    if (e.state == SDL_PRESSED) {
        S().buttons |= bit;
        // Every second click of a run is a double click for classes that
        // ask for them.
        bool dbl = (w->classStyle & CS_DBLCLKS) && e.clicks >= 2 && e.clicks % 2 == 0;
        message = dbl ? down + 2 : down;
    } else {
        S().buttons &= ~bit;
        message = down + 1;
    }
    const uint32_t press = PressOf(S().buttonPresses[held], e.state == SDL_PRESSED, false);
    QueueMouse(w, message, e.x, e.y, press);
}

void QueueWheel(Window* w, const SDL_MouseWheelEvent& e) {
    int32_t notches = e.y;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if (notches == 0) {
        return;
    }
    int32_t delta = notches * WHEEL_DELTA;
    WPARAM wParam =
        (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | (KeyStateBits() & 0xFFFF);
    // The wheel message carries the cursor in screen coordinates.
    Post(w->handle, WM_MOUSEWHEEL, wParam, MakeLParam(S().cursor.x, S().cursor.y));
}

void QueueKey(Window* w, const SDL_KeyboardEvent& e) {
    uint32_t vk = VirtualKeyFromSdl(e.keysym.sym);
    if (vk == 0) {
        return;
    }
    bool down = e.state == SDL_PRESSED;
    bool alt = (e.keysym.mod & KMOD_ALT) && !(e.keysym.mod & KMOD_CTRL);
    // Keys with Alt held, F10 and Alt itself are system keys.
    bool system = alt || vk == VK_F10 || vk == VK_MENU;
    uint32_t message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Repeat count 1; bit 29 context (Alt); bit 30 previous state; bit 31
    // transition.
    uint32_t l = 1;
    if (alt) {
        l |= 1u << 29;
    }
    if (!down || e.repeat) {
        l |= KF_REPEAT << 16;
    }
    if (!down) {
        l |= 1u << 31;
    }
    const uint32_t press = PressOf(S().keyPresses[vk], down, e.repeat != 0);
    Post(w->handle, message, vk, static_cast<LPARAM>(l), press);
}

void QueueWindowEvent(Window* w, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // The close box asks through the system menu command, which the
            // program may refuse.
            Post(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActive(w->handle);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (S().active == w->handle) {
                SetActive(0);
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            w->paintPending = true;
            break;
        case SDL_WINDOWEVENT_ENTER:
            S().pointerAway = false;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Known at once, before the moves taken with it are handled: a
            // move at the window's edge on the pointer's way out shows no
            // cursor of the program's.
            S().pointerAway = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            w->minimized = false;
            break;
        case SDL_WINDOWEVENT_MOVED:
            Post(w->handle, WM_MOVE, 0, MakeLParam(e.data1, e.data2));
            break;
        default:
            break;
    }
}

void TakeSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Window* w = nullptr;
        switch (e.type) {
            case SDL_MOUSEMOTION:
                if ((w = FindBySdlId(e.motion.windowID))) {
                    QueueMouse(w, WM_MOUSEMOVE, e.motion.x, e.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if ((w = FindBySdlId(e.button.windowID))) {
                    QueueButton(w, e.button);
                }
                break;
            case SDL_MOUSEWHEEL:
                if ((w = FindBySdlId(e.wheel.windowID))) {
                    QueueWheel(w, e.wheel);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if ((w = FindBySdlId(e.key.windowID))) {
                    QueueKey(w, e.key);
                }
                break;
            case SDL_TEXTINPUT:
                if ((w = FindBySdlId(e.text.windowID))) {
                    for (uint8_t byte : TextToCodePage950(e.text.text)) {
                        Post(w->handle, WM_CHAR, byte, 1);
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                if ((w = FindBySdlId(e.window.windowID))) {
                    QueueWindowEvent(w, e.window);
                }
                break;
            default:
                break;
        }
    }
}

bool Matches(const Msg& m, Hwnd window, uint32_t first, uint32_t last) {
    if (window && m.hwnd != window) {
        return false;
    }
    if (first == 0 && last == 0) {
        return true;
    }
    return m.message >= first && m.message <= last;
}

bool InRange(uint32_t message, uint32_t first, uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

Msg Make(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Msg m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = timeGetTime();
    m.pt = S().cursor;
    return m;
}

void DropWindowState(Hwnd handle) {
    State& s = S();
    std::erase_if(s.timers, [&](const Timer& t) { return t.window == handle; });
    std::erase_if(s.queue, [&](const Msg& m) { return m.hwnd == handle; });
    if (s.capture == handle) {
        s.capture = 0;
        SDL_CaptureMouse(SDL_FALSE);
    }
    if (s.active == handle) {
        s.active = 0;
    }
}

}  // namespace

bool StartVideo() {
    if (!EnsureVideo()) {
        return false;
    }
    // With nothing asked for, SDL falls back on drivers that show nothing.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view chosen = driver != nullptr ? driver : "";
    if ((asked == nullptr || *asked == 0) && (chosen == "offscreen" || chosen == "dummy")) {
        platform::ReportError(
            "window", "no display: only the \"" + std::string(chosen) + "\" video driver starts");
        EndRendererProbe();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool RegisterClass(const WndClass& wc) {
    if (!wc.className || !*wc.className || FindClass(wc.className)) {
        return false;
    }
    ClassEntry e;
    e.name = wc.className;
    e.wc = wc;
    // The name lives in the entry; windows here have no menus.
    e.wc.className = nullptr;
    e.wc.menuName = nullptr;
    S().classes.push_back(std::move(e));
    return true;
}

bool UnregisterClass(const char* className) {
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (className && it->name == className) {
            classes.erase(it);
            return true;
        }
    }
    return false;
}

Hwnd CreateWindowEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                    int32_t x, int32_t y, int32_t width, int32_t height, Hwnd parent,
                    uintptr_t menu, uintptr_t instance, uintptr_t param) {
    ClassEntry* cls = FindClass(className);
    if (!cls || width <= 0 || height <= 0 || !EnsureVideo()) {
        return 0;
    }
    auto w = std::make_unique<Window>();
    w->handle = S().nextHandle++;
    w->className = cls->name;
    w->title = windowName ? windowName : "";
    w->proc = cls->wc.proc;
    w->classStyle = cls->wc.style;
    w->background = cls->wc.background;
    w->cursor = cls->wc.cursor;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->id = static_cast<intptr_t>(menu);
    w->width = width;
    w->height = height;
    std::string title = TextFromCodePage950(w->title);
    if (!CreateSdlWindow(*w, title, x, y)) {
        return 0;
    }
    // The picture keeps its size; the renderer scales it to the window and
    // maps mouse positions back into it.
    SDL_RenderSetLogicalSize(w->renderer, width, height);
    Hwnd handle = w->handle;
    S().windows.push_back(std::move(w));

    CreateStruct cs;
    cs.createParams = param;
    cs.instance = instance;
    cs.menu = menu;
    cs.parent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = style;
    cs.name = windowName;
    cs.className = className;
    cs.exStyle = exStyle;
    if (Send(Find(handle), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    Window* created = Find(handle);
    if (!created) {
        return 0;
    }
    Point origin = WindowOrigin(*created);
    Send(created, WM_SIZE, 0, MakeLParam(width, height));
    Send(Find(handle), WM_MOVE, 0, MakeLParam(origin.x, origin.y));
    if ((style & WS_VISIBLE) && Find(handle)) {
        ShowWindow(handle, SW_SHOW);
    }
    return Find(handle) ? handle : 0;
}

bool DestroyWindow(Hwnd window) {
    Window* w = Find(window);
    if (!w || w->destroying) {
        return false;
    }
    w->destroying = true;
    Send(w, WM_DESTROY, 0, 0);
    Send(Find(window), WM_NCDESTROY, 0, 0);
    DropWindowState(window);
    auto& windows = S().windows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if ((*it)->handle == window) {
            DropPresentTexture(window);
            if ((*it)->renderer) {
                SDL_DestroyRenderer((*it)->renderer);
            }
            if ((*it)->sdl) {
                SDL_DestroyWindow((*it)->sdl);
            }
            windows.erase(it);
            break;
        }
    }
    if (windows.empty()) {
        S().wake = {};
    }
    return true;
}

bool IsWindow(Hwnd window) {
    return Find(window) != nullptr;
}

Hwnd FindWindow(const char* className, const char* windowName) {
    for (auto& w : S().windows) {
        if (className && w->className != className) {
            continue;
        }
        if (windowName && w->title != windowName) {
            continue;
        }
        return w->handle;
    }
    return 0;
}

std::string GetClassName(Hwnd window) {
    Window* w = Find(window);
    return w ? w->className : std::string();
}

bool ShowWindow(Hwnd window, int command) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    bool was = w->visible;
    switch (command) {
        case SW_HIDE:
            SDL_HideWindow(w->sdl);
            w->visible = false;
            if (S().active == window) {
                SetActive(0);
            }
            return was;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            SDL_ShowWindow(w->sdl);
            SDL_MinimizeWindow(w->sdl);
            w->minimized = true;
            break;
        case SW_SHOWMAXIMIZED:
            SDL_ShowWindow(w->sdl);
            SDL_MaximizeWindow(w->sdl);
            w->minimized = false;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            SDL_ShowWindow(w->sdl);
            SDL_RestoreWindow(w->sdl);
            w->minimized = false;
            break;
        default:
            SDL_ShowWindow(w->sdl);
            break;
    }
    w->visible = true;
    if (!was) {
        w->paintPending = true;
        w->erasePending = true;
    }
    bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    if (activate) {
        SDL_RaiseWindow(w->sdl);
        SetActive(window);
    }
    return was;
}

bool IsWindowVisible(Hwnd window) {
    Window* w = Find(window);
    return w && w->visible;
}

bool SetWindowText(Hwnd window, const char* text) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    w->title = text ? text : "";
    SDL_SetWindowTitle(w->sdl, TextFromCodePage950(w->title).c_str());
    return true;
}

bool GetWindowPlacement(Hwnd window, WindowPlacement* placement) {
    Window* w = Find(window);
    if (!w || !placement) {
        return false;
    }
    uint32_t flags = SDL_GetWindowFlags(w->sdl);
    placement->flags = 0;
    if (!w->visible) {
        placement->showCmd = SW_HIDE;
    } else if ((flags & SDL_WINDOW_MINIMIZED) != 0 || w->minimized) {
        placement->showCmd = SW_SHOWMINIMIZED;
    } else if (flags & SDL_WINDOW_MAXIMIZED) {
        placement->showCmd = SW_SHOWMAXIMIZED;
    } else {
        placement->showCmd = SW_SHOWNORMAL;
    }
    placement->minPosition = {-1, -1};
    placement->maxPosition = {-1, -1};
    GetWindowRect(window, &placement->normalPosition);
    return true;
}

bool MoveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    Window* w = Find(window);
    if (!w || width <= 0 || height <= 0) {
        return false;
    }
    Point was = WindowOrigin(*w);
    // A window covering the display keeps covering it, as SDL's own full
    // screen does: the place and size asked for are where the window goes
    // when the full screen ends, and the picture is scaled over the display.
    if (w->coveringFrom) {
        w->coveringFrom = SDL_Rect{x, y, width, height};
    } else {
        SDL_SetWindowPosition(w->sdl, x, y);
    }
    bool resized = width != w->width || height != w->height;
    if (resized) {
        w->width = width;
        w->height = height;
        if (!w->coveringFrom) {
            SDL_SetWindowSize(w->sdl, width, height);
        }
        SDL_RenderSetLogicalSize(w->renderer, width, height);
        Send(w, WM_SIZE, 0, MakeLParam(width, height));
    }
    w = Find(window);
    if (w) {
        Point now = WindowOrigin(*w);
        if (now.x != was.x || now.y != was.y) {
            Send(w, WM_MOVE, 0, MakeLParam(now.x, now.y));
        }
    }
    if (repaint) {
        InvalidateRect(window, nullptr, true);
    }
    return true;
}

bool SetWindowPos(Hwnd window, Hwnd insertAfter, int32_t x, int32_t y, int32_t width,
                  int32_t height, uint32_t flags) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST) {
            SDL_SetWindowAlwaysOnTop(w->sdl, SDL_TRUE);
        } else if (insertAfter == HWND_NOTOPMOST) {
            SDL_SetWindowAlwaysOnTop(w->sdl, SDL_FALSE);
        }
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        // The place of a window covering the display is the one it goes
        // back to when the full screen ends, not the display's corner.
        Point at =
            w->coveringFrom ? Point{w->coveringFrom->x, w->coveringFrom->y} : WindowOrigin(*w);
        if (!(flags & SWP_NOMOVE)) {
            at = {x, y};
        }
        int32_t cw = (flags & SWP_NOSIZE) ? w->width : width;
        int32_t ch = (flags & SWP_NOSIZE) ? w->height : height;
        MoveWindow(window, at.x, at.y, cw, ch, false);
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(window, SW_SHOWNA);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(window, SW_HIDE);
    }
    return true;
}

bool SetFullScreen(Hwnd window, bool fullScreen) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    // Where no window manager runs, nobody answers SDL's request for the
    // full screen: SDL would wait 100 ms for the answer whenever the window
    // is shown, and take the display's size for a window that keeps its
    // own. The window covers the display itself there.
    if (fullScreen && !w->coveringFrom && IsUnmanagedX11Window(w->sdl)) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w->sdl), 0), &display) != 0) {
            return false;
        }
        SDL_Rect was{};
        SDL_GetWindowPosition(w->sdl, &was.x, &was.y);
        SDL_GetWindowSize(w->sdl, &was.w, &was.h);
        w->coveringFrom = was;
        SDL_SetWindowPosition(w->sdl, display.x, display.y);
        SDL_SetWindowSize(w->sdl, display.w, display.h);
        return true;
    }
    if (w->coveringFrom) {
        if (!fullScreen) {
            const SDL_Rect was = *w->coveringFrom;
            w->coveringFrom.reset();
            SDL_SetWindowSize(w->sdl, was.w, was.h);
            SDL_SetWindowPosition(w->sdl, was.x, was.y);
        }
        return true;
    }
    return SDL_SetWindowFullscreen(w->sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool GetClientRect(Hwnd window, Rect* rect) {
    Window* w = Find(window);
    if (!w || !rect) {
        return false;
    }
    *rect = {0, 0, w->width, w->height};
    return true;
}

bool GetWindowRect(Hwnd window, Rect* rect) {
    Window* w = Find(window);
    if (!w || !rect) {
        return false;
    }
    Point o = WindowOrigin(*w);
    *rect = {o.x, o.y, o.x + w->width, o.y + w->height};
    return true;
}

bool ClientToScreen(Hwnd window, Point* point) {
    Window* w = Find(window);
    if (!w || !point) {
        return false;
    }
    Point o = WindowOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return true;
}

bool ScreenToClient(Hwnd window, Point* point) {
    Window* w = Find(window);
    if (!w || !point) {
        return false;
    }
    Point o = WindowOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return true;
}

bool AdjustWindowRectEx(Rect* rect, uint32_t, bool, uint32_t) {
    return rect != nullptr;
}

Rect GetDesktopRect() {
    SDL_Rect r;
    if (EnsureVideo() && SDL_GetDisplayBounds(0, &r) == 0) {
        return {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    return {0, 0, 1024, 768};
}

intptr_t GetWindowLong(Hwnd window, int index) {
    Window* w = Find(window);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<intptr_t>(w->style | (w->visible ? WS_VISIBLE : 0));
        case GWL_ID:
            return w->id;
        case GWL_WNDPROC:
            return reinterpret_cast<intptr_t>(w->proc);
        default:
            return 0;
    }
}

intptr_t SetWindowLong(Hwnd window, int index, intptr_t value) {
    Window* w = Find(window);
    if (!w) {
        return 0;
    }
    intptr_t old = GetWindowLong(window, index);
    switch (index) {
        case GWL_STYLE:
            w->style = static_cast<uint32_t>(value) & ~WS_VISIBLE;
            break;
        case GWL_ID:
            w->id = value;
            break;
        case GWL_WNDPROC:
            w->proc = reinterpret_cast<WndProc>(value);
            break;
        default:
            return 0;
    }
    return old;
}

uintptr_t GetDC(Hwnd window) {
    return Find(window) ? static_cast<uintptr_t>(window) : 0;
}

int ReleaseDC(Hwnd window, uintptr_t dc) {
    return Find(window) && dc == static_cast<uintptr_t>(window) ? 1 : 0;
}

uintptr_t BeginPaint(Hwnd window, PaintStruct* paint) {
    Window* w = Find(window);
    if (!w || !paint) {
        return 0;
    }
    w->paintPending = false;
    bool erase = w->erasePending;
    w->erasePending = false;
    paint->hdc = GetDC(window);
    paint->erase = 0;
    if (erase) {
        paint->erase = Send(w, WM_ERASEBKGND, paint->hdc, 0) == 0 ? 1 : 0;
    }
    paint->paint = {0, 0, 0, 0};
    GetClientRect(window, &paint->paint);
    return paint->hdc;
}

bool EndPaint(Hwnd window, const PaintStruct* paint) {
    return paint && ReleaseDC(window, paint->hdc) == 1;
}

bool InvalidateRect(Hwnd window, const Rect*, bool erase) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    w->paintPending = true;
    w->erasePending = w->erasePending || erase;
    return true;
}

bool UpdateWindow(Hwnd window) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    if (w->paintPending && w->visible) {
        w->paintPending = false;
        Send(w, WM_PAINT, 0, 0);
    }
    return true;
}

Hwnd GetActiveWindow() {
    return S().active;
}

Hwnd GetFocus() {
    return S().active;
}

bool SetForegroundWindow(Hwnd window) {
    Window* w = Find(window);
    if (!w) {
        return false;
    }
    SDL_RaiseWindow(w->sdl);
    SetActive(window);
    return true;
}

bool BringWindowToTop(Hwnd window) {
    return SetForegroundWindow(window);
}

Hwnd SetCapture(Hwnd window) {
    State& s = S();
    Hwnd old = s.capture;
    if (Find(window)) {
        s.capture = window;
        // Outside a desktop session this may be refused; messages still
        // follow the capture inside the window.
        SDL_CaptureMouse(SDL_TRUE);
    }
    return old;
}

bool ReleaseCapture() {
    S().capture = 0;
    SDL_CaptureMouse(SDL_FALSE);
    return true;
}

Hwnd GetCapture() {
    return S().capture;
}

namespace {

// The driver set for video, whether or not video has started.
std::string VideoDriver() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr ? driver : "";
    }
    const char* set = std::getenv("SDL_VIDEODRIVER");
    return set != nullptr ? set : "";
}

// The system's own box with the buttons of the type; false when the system
// shows none. Closing it without a button answers the box's close answer,
// and a question without one is asked again.
bool ShowSystemBox(SDL_Window* owner, const std::string& caption, const std::string& text,
                   uint32_t type, int& answer) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    const auto add = [&buttons](int id, const char* label) { buttons.push_back({0, id, label}); };
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            add(IDOK, "OK");
            add(IDCANCEL, "Cancel");
            break;
        case MB_ABORTRETRYIGNORE:
            add(IDABORT, "Abort");
            add(IDRETRY, "Retry");
            add(IDIGNORE, "Ignore");
            break;
        case MB_YESNOCANCEL:
            add(IDYES, "Yes");
            add(IDNO, "No");
            add(IDCANCEL, "Cancel");
            break;
        case MB_YESNO:
            add(IDYES, "Yes");
            add(IDNO, "No");
            break;
        case MB_RETRYCANCEL:
            add(IDRETRY, "Retry");
            add(IDCANCEL, "Cancel");
            break;
        default:
            add(IDOK, "OK");
            break;
    }
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    int closeAnswer = 0;
    for (SDL_MessageBoxButtonData& button : buttons) {
        if (button.buttonid == IDCANCEL || buttons.size() == 1) {
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            closeAnswer = button.buttonid;
        }
    }
    const uint32_t flags = (type & 0xF0) == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                           : (type & 0xF0) == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                             : SDL_MESSAGEBOX_INFORMATION;
    const SDL_MessageBoxData data{
        flags,          owner,  caption.c_str(), text.c_str(), static_cast<int>(buttons.size()),
        buttons.data(), nullptr};
    for (;;) {
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) {
            return false;
        }
        answer = pressed >= 0 ? pressed : closeAnswer;
        if (answer != 0) {
            return true;
        }
    }
}

}  // namespace

int MessageBoxUtf8(Hwnd owner, std::string_view text, std::string_view caption, uint32_t type) {
    const std::string t(text);
    const std::string c(caption);
    // The text goes to standard error as well as into the box.
    platform::ReportWarning("message box", c + ": " + t);
    const std::string driver = VideoDriver();
    if (driver == "dummy" || driver == "offscreen") {
        return IDOK;  // headless: nothing is shown and nobody waits
    }
    Window* w = Find(owner);
    int answer = 0;
    if (ShowSystemBox(w ? w->sdl : nullptr, c, t, type, answer)) {
        return answer;
    }
    platform::ReportWarning("message box", std::string("the system shows no box (") +
                                               SDL_GetError() + "); the program draws it");
    const bool started = !SDL_WasInit(SDL_INIT_VIDEO);
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::ReportError("message box", std::string("no video: ") + SDL_GetError());
        return 0;
    }
    {
        DrawnMessageBox box(c, t, type);
        answer = box.Open() ? box.Run() : 0;
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return answer;
}

int MessageBox(Hwnd owner, const char* text, const char* caption, uint32_t type) {
    return MessageBoxUtf8(owner, TextFromCodePage950(text ? text : ""),
                          TextFromCodePage950(caption ? caption : ""), type);
}

bool PostMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (window && !Find(window)) {
        return false;
    }
    Post(window, message, wParam, lParam);
    return true;
}

void PostQuitMessage(int exitCode) {
    Post(0, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

uint32_t LatestPress() {
    TakeSdlEvents();
    return S().latestPress;
}

bool PeekMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last, uint32_t remove) {
    State& s = S();
    TakeSdlEvents();
    BlinkCaret();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (Matches(*it, window, first, last)) {
            if (msg) {
                *msg = *it;
            }
            if (remove & PM_REMOVE) {
                s.queue.erase(it);
            }
            return true;
        }
    }
    // Paint and timers come only when nothing queued matches.
    if (InRange(WM_PAINT, first, last)) {
        for (auto& w : s.windows) {
            if (w->paintPending && w->visible && (!window || window == w->handle)) {
                if (msg) {
                    *msg = Make(w->handle, WM_PAINT, 0, 0);
                }
                if (remove & PM_REMOVE) {
                    // Taken once: a window procedure that paints without
                    // validating must not be called again and again.
                    w->paintPending = false;
                }
                return true;
            }
        }
    }
    if (InRange(WM_TIMER, first, last)) {
        uint32_t now = timeGetTime();
        for (auto& t : s.timers) {
            if ((!window || window == t.window) && ElapsedMs(t.start, now) >= t.elapse) {
                if (msg) {
                    *msg = Make(t.window, WM_TIMER, t.id, 0);
                }
                if (remove & PM_REMOVE) {
                    t.start = now;
                }
                return true;
            }
        }
    }
    return false;
}

int GetMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last) {
    Msg m;
    while (!PeekMessage(&m, window, first, last, PM_REMOVE)) {
        WaitMessage();
    }
    if (msg) {
        *msg = m;
    }
    return m.message == WM_QUIT ? 0 : 1;
}

void WaitMessage() {
    Sleep(1);
}

namespace {

// Whether a pass of the loop has something to take at once: a queued
// message or a shown window waiting for paint.
bool HasWaitingWork() {
    const State& s = S();
    if (!s.queue.empty()) {
        return true;
    }
    return std::any_of(s.windows.begin(), s.windows.end(),
                       [](const auto& w) { return w->paintPending && w->visible; });
}

bool& WholeWaits() {
    static bool whole = false;
    return whole;
}

// Sleeps |ms| on the program's clock, or less when new input comes first.
// On the system's own clock SDL blocks on the display's connection until an
// event comes (without taking it) or the time is up. A clock installed in
// its place moves on a millisecond at a time, and what came meanwhile (an
// event for SDL, a message posted) ends the wait at that millisecond.
void SleepUnlessInput(uint32_t ms) {
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!Service<Clock>::IsInstalled()) {
        if (video) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
        } else {
            Sleep(ms);
        }
        return;
    }
    for (uint32_t slept = 0; slept < ms; ++slept) {
        Sleep(1);
        if (video) {
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
                return;
            }
        }
        if (HasWaitingWork()) {
            return;
        }
    }
}

}  // namespace

void WakeBy(uint32_t time) {
    WakeTime& wake = S().wake;
    const uint32_t now = timeGetTime();
    // Compared as distances from now, right across the wrap of the clock.
    if (!wake.set || static_cast<int32_t>(time - now) < static_cast<int32_t>(wake.time - now)) {
        wake.time = time;
        wake.set = true;
    }
}

void SetWholeWaitsOnInstalledClock(bool whole) {
    WholeWaits() = whole;
}

void WaitMessageTimeout(uint32_t ms) {
    State& s = S();
    if ((Service<Clock>::IsInstalled() && !WholeWaits()) || ms <= 1) {
        // The nap a pass took before the loops slept: on a test's clock
        // (installed_clock_waits.h), and for a loop that looks again within
        // a millisecond anyway (a process at work, a scripted run).
        s.wake = {};
        if (ms != 0) {
            Sleep(1);
        }
        return;
    }
    const uint32_t now = timeGetTime();
    uint32_t wait = ms;
    WakeTime& wake = s.wake;
    if (wake.set) {
        const auto ahead = static_cast<int32_t>(wake.time - now);
        wait = std::min(wait, static_cast<uint32_t>(std::max(ahead, 0)));
        wake.set = false;
    }
    if (HasWaitingWork()) {
        return;
    }
    for (const Timer& t : s.timers) {
        const uint32_t elapsed = ElapsedMs(t.start, now);
        wait = std::min(wait, elapsed >= t.elapse ? 0 : t.elapse - elapsed);
    }
    if (const std::optional<uint32_t> turn = MsToCaretTurn()) {
        wait = std::min(wait, *turn);
    }
    if (wait == 0) {
        return;
    }
    SleepUnlessInput(wait);
}

bool TranslateMessage(const Msg* msg) {
    if (!msg || msg->message != WM_KEYDOWN) {
        return false;
    }
    uint32_t ch;
    switch (msg->wParam) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            ch = static_cast<uint32_t>(msg->wParam);
            break;
        default:
            return false;
    }
    // The character comes next, before anything queued after the key.
    Msg c = *msg;
    c.message = WM_CHAR;
    c.wParam = ch;
    S().queue.push_front(c);
    return true;
}

LRESULT DispatchMessage(const Msg* msg) {
    if (!msg) {
        return 0;
    }
    Window* w = Find(msg->hwnd);
    if (!w) {
        return 0;
    }
    if (msg->message == WM_PAINT) {
        w->paintPending = false;
    }
    return Send(w, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return Send(Find(window), message, wParam, lParam);
}

LRESULT DefWindowProc(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(window);
    if (!w) {
        return 0;
    }
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                Send(w, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT: {
            PaintStruct ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return w->background ? 1 : 0;
        case WM_SETCURSOR:
            if (!w->cursor) {
                return 0;
            }
            SetCursor(ArrowCursor());
            return 1;
        case WM_MOUSEACTIVATE:
            return 1;  // activate
        default:
            (void)lParam;
            return 0;
    }
}

size_t QueuedMessageCount() {
    return S().queue.size();
}

uintptr_t SetTimer(Hwnd window, uintptr_t id, uint32_t elapse) {
    if (!Find(window) || id == 0) {
        return 0;
    }
    elapse = std::max(elapse, kMinTimerElapse);
    uint32_t now = timeGetTime();
    for (auto& t : S().timers) {
        if (t.window == window && t.id == id) {
            t.elapse = elapse;
            t.start = now;
            return id;
        }
    }
    S().timers.push_back({window, id, elapse, now});
    return id;
}

bool KillTimer(Hwnd window, uintptr_t id) {
    auto& timers = S().timers;
    auto before = timers.size();
    std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
    // A WM_TIMER already taken into the queue goes with its timer.
    std::erase_if(S().queue, [&](const Msg& m) {
        return m.hwnd == window && m.message == WM_TIMER && m.wParam == id;
    });
    return timers.size() != before;
}

SDL_Window* GetSdlWindow(Hwnd window) {
    Window* w = Find(window);
    return w ? w->sdl : nullptr;
}

SDL_Renderer* GetRenderer(Hwnd window) {
    Window* w = Find(window);
    return w ? w->renderer : nullptr;
}

Point GetCursorPos() {
    return S().cursor;
}

bool IsMouseButtonDown() {
    return (S().buttons & (MK_LBUTTON | MK_RBUTTON)) != 0;
}

namespace {

uintptr_t PlaceholderCursor(int id) {
    std::unique_ptr<int>& slot = S().placeholderCursors[id];
    if (!slot) {
        slot = std::make_unique<int>(id);
    }
    return reinterpret_cast<uintptr_t>(slot.get());
}

bool IsPlaceholderCursor(uintptr_t cursor) {
    for (const auto& [id, slot] : S().placeholderCursors) {
        if (reinterpret_cast<uintptr_t>(slot.get()) == cursor) {
            return true;
        }
    }
    return false;
}

}  // namespace

uintptr_t GetCursor() {
    if (S().pointerAway && !S().capture) {
        return ArrowCursor();
    }
    const uintptr_t current = S().currentCursor;
    return current != 0 ? current : reinterpret_cast<uintptr_t>(SDL_GetCursor());
}

uintptr_t SetCursor(uintptr_t cursor) {
    const uintptr_t previous = GetCursor();
    if (cursor != 0 && cursor != S().currentCursor) {
        S().currentCursor = cursor;
        if (!IsPlaceholderCursor(cursor)) {
            SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(cursor));
        }
    }
    return previous;
}

uintptr_t ArrowCursor() {
    if (!S().arrow && EnsureVideo()) {
        S().arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    }
    return S().arrow ? reinterpret_cast<uintptr_t>(S().arrow) : PlaceholderCursor(0);
}

uintptr_t LoadResourceCursor(int id) {
    if (id == 0) {
        return 0;
    }
    const auto made = S().resourceCursors.find(id);
    if (made != S().resourceCursors.end()) {
        return reinterpret_cast<uintptr_t>(made->second);
    }
    // A driver that could not show the cursor once will not later: the map
    // asks for its cursors every frame, so the picture is not drawn again.
    const auto standIn = S().placeholderCursors.find(id);
    if (standIn != S().placeholderCursors.end()) {
        return reinterpret_cast<uintptr_t>(standIn->second.get());
    }
    CursorPicture picture;
    if (!DrawResourceCursor(id, &picture)) {
        return 0;
    }
    SDL_Cursor* cursor = nullptr;
    if (EnsureVideo()) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            picture.argb.data(), kCursorSize, kCursorSize, 32,
            kCursorSize * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            cursor = SDL_CreateColorCursor(surface, picture.hotX, picture.hotY);
            SDL_FreeSurface(surface);
        }
    }
    if (!cursor) {
        return PlaceholderCursor(id);
    }
    S().resourceCursors[id] = cursor;
    return reinterpret_cast<uintptr_t>(cursor);
}

uint32_t GetCurrentThreadId() {
    return static_cast<uint32_t>(::gettid());
}

void Shutdown() {
    State& s = S();
    while (!s.windows.empty()) {
        Hwnd h = s.windows.front()->handle;
        if (!DestroyWindow(h)) {
            // Already being destroyed further up the stack, which will no
            // longer find it: drop it and its SDL parts here.
            DropPresentTexture(h);
            Window& w = *s.windows.front();
            if (w.renderer) {
                SDL_DestroyRenderer(w.renderer);
            }
            if (w.sdl) {
                SDL_DestroyWindow(w.sdl);
            }
            s.windows.erase(s.windows.begin());
        }
    }
    s.classes.clear();
    s.queue.clear();
    s.timers.clear();
    s.active = 0;
    s.capture = 0;
    s.buttons = 0;
    s.keyPresses.clear();
    s.buttonPresses = {};
    s.cursor = {};
    if (s.arrow) {
        SDL_FreeCursor(s.arrow);
        s.arrow = nullptr;
    }
    for (const auto& [id, cursor] : s.resourceCursors) {
        SDL_FreeCursor(cursor);
    }
    s.resourceCursors.clear();
    s.placeholderCursors.clear();
    s.currentCursor = 0;
    s.pointerAway = false;
    EndRendererProbe();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace platform::sys
