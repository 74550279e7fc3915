// The window calls of the game and their routing: for the main window they go
// to the real window as well, for every other handle to the virtual layer.
// Also the real window's procedure, retargeting, boxed posts, the pump,
// dispatch, filtered peeking, timers, hooks and the default procedure.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/pass_wait_limit.h"
#include "framework/pump_pass_hook.h"
#include "framework/virtual_window_state.h"
#include "platform/clock.h"
#include "platform/window/system_window.h"

namespace sys = platform::sys;
using platform::Hwnd;
using platform::LPARAM;
using platform::LRESULT;
using platform::Msg;
using platform::Point;
using platform::Rect;
using platform::WPARAM;
using vw::IsMain;
using vw::Live;
using vw::S;
using vw::State;

namespace {

// Both numbers count as boxes when read or freed, though VwPostMessage posts just the first.
bool IsBoxMessage(uint32_t message) {
    return message == kVwBoxedMessage || message == kVwBoxedMessageAlt;
}

bool IsKeyMessage(uint32_t message) {
    switch (message) {
        // Losing the focus is routed like a key: to the virtual window that has the focus.
        case platform::WM_KILLFOCUS:
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_CHAR:
        case platform::WM_SYSKEYDOWN:
        case platform::WM_SYSKEYUP:
        case platform::WM_SYSCHAR:
            return true;
        default:
            return false;
    }
}

// The virtual window under a point of the real window's client area, when
// it takes mouse input.
Hwnd EnabledWindowAt(int32_t x, int32_t y) {
    Hwnd under = VwWindowFromPoint(x, y);
    // A disabled window gives 0; what lies beneath it is not tried.
    return under && VwIsWindowEnabled(under) ? under : 0;
}

uintptr_t SystemTimerId(const vw::TimerEntry& t) {
    // The window goes in the low word and the id above it: id 5 of window 3 becomes 0x50003.
    // VirtualRetargetMessage takes it apart again, so the low 16 bits of an id must tell a
    // window's timers apart.
    return (t.id << 16) | (t.window & 0xFFFF);
}

bool Matches(const Msg& m, Hwnd window, uint32_t first, uint32_t last) {
    // A zero in any of the three filters matches everything, so either end of the range can be
    // left open.
    return (window == 0 || m.hwnd == window) && (first == 0 || m.message >= first) &&
           (last == 0 || m.message <= last);
}

// Puts a message back at the end of the queue; a box that cannot go back
// is freed rather than lost.
void Repost(const Msg& m) {
    if (!sys::PostMessage(m.hwnd, m.message, m.wParam, m.lParam)) {
        FreeMessageBox(m);
    }
}

void DispatchPendingPaint() {
    Msg p;
    while (sys::PeekMessage(&p, 0, platform::WM_PAINT, platform::WM_PAINT, platform::PM_REMOVE)) {
        sys::TranslateMessage(&p);
        sys::DispatchMessage(&p);
    }
}

// Takes every message out of the queue in order; paint goes out at once.
std::vector<Msg> StashPendingMessages() {
    std::vector<Msg> chain;
    // Paint is run before the first take and after each one, so that it is handled here and not
    // held back and posted again with the rest.
    DispatchPendingPaint();
    Msg m;
    while (sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
        chain.push_back(m);
        DispatchPendingPaint();
    }
    return chain;
}

}  // namespace

void vw::ResetRouting() {
    State& s = S();
    for (auto& t : s.timers) {
        t = TimerEntry{};
    }
    for (auto& h : s.hooks) {
        h = HookEntry{};
    }
    s.boxes.clear();
    // Box numbers start at 1; VwPostMessage skips 0 on wrapping too.
    s.nextBoxId = 1;
    s.defaultProcessed = 0;
    s.cursorMessageDepth = 0;
    s.inputGate = {};
}

// ---- The real window --------------------------------------------------------

Hwnd VwGetRealMainWnd() {
    return S().realWindow;
}
void VwSetRealMainWnd(Hwnd real) {
    S().realWindow = real;
}
Hwnd VwGetMainWindow() {
    return S().mainWindow;
}
void VwSetMainWindow(Hwnd window) {
    S().mainWindow = window;
}

// Takes the class from the virtual layer's table and registers it with the window system under
// VwRealWndProc, so that real messages pass through the routing before a game procedure sees them.
// Answers 0 for an unknown class or a failed registration. The new handle is not stored;
// VwSetRealMainWnd does that.
Hwnd VwCreateRealWindow(uint32_t exStyle, const char* className, const char* windowName,
                        uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                        Hwnd parent, uintptr_t menu, uintptr_t instance, uintptr_t param) {
    platform::WndClass wc;
    if (!VwGetClassInfo(instance, className, &wc)) {
        return 0;
    }
    wc.proc = VwRealWndProc;
    if (!sys::RegisterClass(wc)) {
        return 0;
    }
    return sys::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent,
                               menu, instance, param);
}

// Retargets a message of the real window, keeps the main window's record in step with moves and
// sizes, calls the virtual window's procedure and falls back to the system default when nobody
// handled it.
LRESULT VwRealWndProc(Hwnd real, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Msg in;
    in.hwnd = real;
    in.message = message;
    in.wParam = wParam;
    in.lParam = lParam;
    Msg out;
    if (VirtualRetargetMessage(&out, &in)) {
        // The content has been copied to |out|, so the box is no longer needed. For a box that is
        // gone, |out| is empty and the call ends at the liveness test below.
        FreeMessageBox(in);
    }
    if (out.hwnd == real) {
        // No virtual window claimed the message, so it belongs to the main window.
        out.hwnd = S().mainWindow;
        if (Live(out.hwnd)) {
            vw::Record& main = S().records[out.hwnd];
            if (message == platform::WM_MOVE) {
                Point o;
                VwGetRealClientOrigin(&o.x, &o.y);
                // The size is taken before the corner changes. A record {10, 20, 650, 500} moved
                // to (100, 80) becomes {100, 80, 740, 560}.
                int32_t w = main.right - main.left;
                int32_t h = main.bottom - main.top;
                main.left = o.x;
                main.top = o.y;
                main.right = o.x + w;
                main.bottom = o.y + h;
            } else if (message == platform::WM_SIZE) {
                // The message carries the new client size; the corner stays.
                main.right = main.left + static_cast<int32_t>(platform::LowWord(lParam));
                main.bottom = main.top + static_cast<int32_t>(platform::HighWord(lParam));
            }
        }
        if (message == platform::WM_CLOSE) {
            // Closing the real window is offered to the active virtual window, which may be a
            // dialog over the main one.
            out.hwnd = VwGetActiveWindow();
        }
        if (!Live(out.hwnd)) {
            return 1;
        }
    } else if (!Live(out.hwnd)) {
        return 0;
    }
    // The flag belongs to this call: a message sent from inside the window
    // procedure comes back here and must not clear or set it for this one.
    int outer = S().defaultProcessed;
    S().defaultProcessed = 0;
    bool cursorMessage =
        out.message == platform::WM_SETCURSOR || out.message == platform::WM_MOUSEACTIVATE;
    // While this is above zero, VirtualRetargetMessage leaves cursor messages with the main
    // window. Without it, a capturing window that passes one on would get it back again and again.
    S().cursorMessageDepth += cursorMessage ? 1 : 0;
    LRESULT result = vw::Call(out.hwnd, out.message, out.wParam, out.lParam);
    S().cursorMessageDepth -= cursorMessage ? 1 : 0;
    // Read before the outer call's value is put back.
    int processed = S().defaultProcessed;
    S().defaultProcessed = outer;
    // A zero result counts as unhandled unless VwDefWindowProc has already run the system default,
    // which would otherwise run twice. WM_CLOSE is left out because its default destroys the
    // window. The original message is passed, not the retargeted one.
    if (!processed && message != platform::WM_CLOSE && result == 0) {
        return sys::DefWindowProc(real, message, wParam, lParam);
    }
    return result;
}

int VwMessageBox(Hwnd owner, const char* text, const char* caption, uint32_t type) {
    if (IsMain(owner)) {
        return sys::MessageBox(S().realWindow, text, caption, type);
    }
    // No box is shown for other owners; they get the answer of an OK button.
    return 1;
}

// ---- Shims of the window calls ----------------------------------------------

int VwDestroyWindow(Hwnd window) {
    if (IsMain(window)) {
        Hwnd real = S().realWindow;
        // The handle is kept until this returns, since handlers that run during the destruction
        // may still call shims that use it.
        sys::DestroyWindow(real);
        S().realWindow = 0;
        // Every box was posted to the real window, whose queued messages went
        // with it: none of them can be taken off the queue any more.
        S().boxes.clear();
    }
    return vw::DestroyWindow(window);
}

int VwMoveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, int repaint) {
    if (IsMain(window)) {
        sys::MoveWindow(S().realWindow, x, y, width, height, repaint != 0);
    }
    return vw::MoveWindow(window, x, y, width, height, repaint);
}

int VwSetWindowPos(Hwnd window, Hwnd insertAfter, int32_t x, int32_t y, int32_t width,
                   int32_t height, uint32_t flags) {
    // The virtual layer is not called for the main window: its record follows through the WM_MOVE
    // and WM_SIZE that reach VwRealWndProc. For other windows |insertAfter| is not passed on.
    if (IsMain(window)) {
        return sys::SetWindowPos(S().realWindow, insertAfter, x, y, width, height, flags) ? 1 : 0;
    }
    return vw::SetWindowPos(window, x, y, width, height, flags);
}

int VwShowWindow(Hwnd window, int command) {
    if (IsMain(window)) {
        sys::ShowWindow(S().realWindow, command);
    }
    return vw::ShowWindow(window, command);
}

int VwBringWindowToTop(Hwnd window) {
    if (IsMain(window)) {
        sys::BringWindowToTop(S().realWindow);
    }
    return vw::BringWindowToTop(window);
}

Hwnd VwSetForegroundWindow(Hwnd window) {
    if (IsMain(window)) {
        sys::SetForegroundWindow(S().realWindow);
    }
    return vw::SetForegroundWindow(window);
}

int VwSetWindowText(Hwnd window, const char* text) {
    if (IsMain(window)) {
        sys::SetWindowText(S().realWindow, text);
    }
    // Other windows' text is not stored here, but the call still reports success.
    return 1;
}

int VwGetWindowPlacement(Hwnd window, platform::WindowPlacement* placement) {
    if (IsMain(window)) {
        return sys::GetWindowPlacement(S().realWindow, placement) ? 1 : 0;
    }
    return 1;
}

// The real window owns no pop-up windows of the window system.
int VwShowOwnedPopups(Hwnd, int) {
    return 1;
}

uintptr_t VwGetDC(Hwnd window) {
    // Virtual windows have no device context of their own and get 0.
    return IsMain(window) ? sys::GetDC(S().realWindow) : 0;
}

int VwReleaseDC(Hwnd window, uintptr_t dc) {
    return IsMain(window) ? sys::ReleaseDC(S().realWindow, dc) : 0;
}

uintptr_t VwBeginPaint(Hwnd window, platform::PaintStruct* paint) {
    if (IsMain(window)) {
        return sys::BeginPaint(S().realWindow, paint);
    }
    return vw::BeginPaint(window, paint);
}

int VwEndPaint(Hwnd window, const platform::PaintStruct* paint) {
    if (IsMain(window)) {
        return sys::EndPaint(S().realWindow, paint) ? 1 : 0;
    }
    return vw::EndPaint(window, paint);
}

LRESULT VwUpdateWindow(Hwnd window) {
    if (IsMain(window)) {
        sys::UpdateWindow(S().realWindow);
    }
    return vw::UpdateWindow(window);
}

int VwInvalidateRect(Hwnd window, const Rect* rect, int erase) {
    if (IsMain(window)) {
        // The rectangle goes to the real window alone; the virtual layer is told just that the
        // window is invalid.
        sys::InvalidateRect(S().realWindow, rect, erase != 0);
    }
    return vw::InvalidateRect(window, erase);
}

int VwIsWindow(Hwnd window) {
    if (IsMain(window)) {
        return sys::IsWindow(S().realWindow) ? 1 : 0;
    }
    return Live(window) ? 1 : 0;
}

int VwIsWindowVisible(Hwnd window) {
    // Visibility is read from the record even for the main window, which is why VwShowWindow
    // updates both sides.
    vw::Record* r = Live(window);
    return r && r->visible ? 1 : 0;
}

intptr_t VwSetWindowLong(Hwnd window, int index, intptr_t value) {
    if (IsMain(window)) {
        sys::SetWindowLong(S().realWindow, index, value);
    }
    // The answer comes from the virtual layer, also when the real window was changed as well.
    return vw::SetWindowLong(window, index, value);
}

int VwGetClientRect(Hwnd window, Rect* rect) {
    if (IsMain(window)) {
        // The main window's geometry comes from the window system, that of other windows from
        // their records. The position calls below are split in the same way.
        return sys::GetClientRect(S().realWindow, rect) ? 1 : 0;
    }
    return vw::GetClientRect(window, rect);
}

int VwGetWindowRect(Hwnd window, Rect* rect) {
    if (IsMain(window)) {
        return sys::GetWindowRect(S().realWindow, rect) ? 1 : 0;
    }
    return vw::GetWindowRect(window, rect);
}

int VwClientToScreen(Hwnd window, Point* point) {
    if (IsMain(window)) {
        return sys::ClientToScreen(S().realWindow, point) ? 1 : 0;
    }
    return vw::ClientToScreen(window, point);
}

int VwScreenToClient(Hwnd window, Point* point) {
    if (IsMain(window)) {
        return sys::ScreenToClient(S().realWindow, point) ? 1 : 0;
    }
    return vw::ScreenToClient(window, point);
}

Hwnd VwSetFocus(Hwnd window) {
    // Given the real handle, this changes no focus and just reports the system's.
    if (window != 0 && window == S().realWindow) {
        return sys::GetFocus();
    }
    return vw::SetFocus(window);
}

Hwnd VwSetCapture(Hwnd window) {
    if (IsMain(window)) {
        // The real window has to capture as well, or mouse messages outside it would not arrive to
        // be routed to the virtual capture.
        sys::SetCapture(S().realWindow);
    }
    return vw::SetCapture(window);
}

// ---- Messages ---------------------------------------------------------------

LRESULT VwSendMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (IsMain(window)) {
        // Goes through the window system and so comes back by VwRealWndProc with its retargeting
        // and default handling. Other windows have their procedure called directly.
        return sys::SendMessage(S().realWindow, message, wParam, lParam);
    }
    return vw::Call(window, message, wParam, lParam);
}

int VwPostMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    Hwnd real = s.realWindow;
    // Without a real window nothing can be queued, not even a message without a window.
    if (real == 0) {
        return 0;
    }
    if (window == 0) {
        return sys::PostMessage(0, message, wParam, lParam) ? 1 : 0;
    }
    if (window == real || window == s.mainWindow) {
        return sys::PostMessage(real, message, wParam, lParam) ? 1 : 0;
    }
    // The box stays in this process: the queued message names it by number.
    uint32_t id = s.nextBoxId++;
    // The number after 0xFFFFFFFF would be 0, so counting starts again at 1.
    if (s.nextBoxId == 0) {
        s.nextBoxId = 1;
    }
    Msg box;
    box.hwnd = window;
    box.message = message;
    box.wParam = wParam;
    box.lParam = lParam;
    // Stored before the post, so the box is there as soon as the queued message can be read. If
    // the post fails it is taken out again, as no message would ever free it.
    s.boxes[id] = box;
    if (!sys::PostMessage(real, kVwBoxedMessage, window, static_cast<LPARAM>(id))) {
        s.boxes.erase(id);
        return 0;
    }
    return 1;
}

void VwPostQuitMessage(int exitCode) {
    sys::PostQuitMessage(exitCode);
}

int VwTranslateMessage(const Msg* msg) {
    return sys::TranslateMessage(msg) ? 1 : 0;
}

void FreeMessageBox(const Msg& msg) {
    // Other messages are ignored and an unknown number erases nothing, so calling this for any
    // message, or twice, does no harm.
    if (IsBoxMessage(msg.message)) {
        S().boxes.erase(static_cast<uint32_t>(msg.lParam));
    }
}

uint32_t BoxedMessageCount() {
    return static_cast<uint32_t>(S().boxes.size());
}

// Copies |in| to |out| and redirects it to the virtual window it is meant for. Answers 1 just for
// box messages: the box still exists then, and a caller that has taken the message off the queue
// must pass |in| to FreeMessageBox. A 0 does not mean that |out| is unchanged.
int VirtualRetargetMessage(Msg* out, const Msg* in) {
    *out = *in;
    State& s = S();
    uint32_t message = in->message;
    if (IsKeyMessage(message)) {
        Hwnd focus = VwGetFocus();
        // With no focus, or with it on the main window, the message stays on the real handle.
        if (focus && focus != s.mainWindow) {
            out->hwnd = focus;
        }
        return 0;
    }
    // The range ends at the middle double click, so wheel messages are not redirected here.
    if (message >= platform::WM_MOUSEMOVE && message <= platform::WM_MBUTTONDBLCLK) {
        uint32_t x = platform::LowWord(static_cast<uintptr_t>(in->lParam));
        uint32_t y = platform::HighWord(static_cast<uintptr_t>(in->lParam));
        // A capture takes the message wherever the pointer is, even when the capturing window is
        // disabled.
        Hwnd target = s.capture ? s.capture
                                : EnabledWindowAt(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (target) {
            out->hwnd = target;
            // The values up to this limit are virtual handles. Their point goes from the real
            // client area through the screen to the target: (30, 40) in a client area at (100, 50)
            // is (130, 90) on screen, and (10, 20) in a window whose client starts at (120, 70).
            if (target <= kVwMaxWindows) {
                Point p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
                sys::ClientToScreen(s.realWindow, &p);
                VwScreenToClient(target, &p);
                out->lParam = platform::MakeLParam(p.x, p.y);
            }
        }
        return 0;
    }
    if (message == platform::WM_SETCURSOR || message == platform::WM_MOUSEACTIVATE) {
        // These carry no point. The window system here never sends them on
        // its own: they come from windows that pass them on to the main
        // window, so without a capture they stay with it and end at the
        // real window's default (the class cursor). One that a window holding
        // the capture passes on comes back here while it is still being
        // handled, and stays with the main window too.
        if (s.capture && s.cursorMessageDepth == 0) {
            out->hwnd = s.capture;
        }
        return 0;
    }
    if (message == platform::WM_TIMER) {
        // Undoes SystemTimerId: 0x50003 gives window 3 and id 5. The entry then restores the full
        // id, and its callback travels in lParam for VirtualDispatchMessage. A timer without an
        // entry stays on the real window unchanged.
        Hwnd window = platform::LowWord(in->wParam);
        uint32_t id = platform::HighWord(in->wParam);
        for (const auto& t : s.timers) {
            if (t.id != 0 && t.window == window && (t.id & 0xFFFF) == id) {
                out->hwnd = t.window;
                out->wParam = t.id;
                out->lParam = reinterpret_cast<LPARAM>(t.callback);
                break;
            }
        }
        return 0;
    }
    if (IsBoxMessage(message)) {
        auto it = s.boxes.find(static_cast<uint32_t>(in->lParam));
        if (it == s.boxes.end()) {
            // Already taken, or never ours: nothing to deliver.
            *out = Msg{};
            return 1;
        }
        *out = it->second;
        if (out->hwnd == s.mainWindow) {
            // The main window is named by its real handle, as in messages that come straight from
            // the queue.
            out->hwnd = s.realWindow;
        }
        return 1;
    }
    return 0;
}

// Delivers a message that has already been retargeted: system keys by way of the real window,
// timers to their callback, the rest to the virtual window's procedure or the system.
LRESULT VirtualDispatchMessage(const Msg* msg) {
    if (!msg) {
        return 0;
    }
    State& s = S();
    uint32_t message = msg->message;
    // The release of F9 is swallowed; its press is still delivered.
    if (message == platform::WM_KEYUP && msg->wParam == platform::VK_F9) {
        return 0;
    }
    if (message >= platform::WM_SYSKEYDOWN && message <= platform::WM_SYSDEADCHAR) {
        Msg copy = *msg;
        // System keys are sent to the real window so that the system default can act on those the
        // focused window leaves unhandled. VwRealWndProc finds the focus again.
        copy.hwnd = s.realWindow;
        return sys::DispatchMessage(&copy);
    }
    // A press on a window without the focus first asks for activation, so the focus can move
    // before the press arrives. This applies while the real window is the active one.
    if ((message == platform::WM_LBUTTONDOWN || message == platform::WM_RBUTTONDOWN ||
         message == platform::WM_MBUTTONDOWN) &&
        msg->hwnd != s.realWindow && sys::GetActiveWindow() == s.realWindow && s.realWindow &&
        msg->hwnd != VwGetFocus()) {
        VwSendMessage(msg->hwnd, platform::WM_MOUSEACTIVATE, s.mainWindow,
                      platform::MakeLParam(platform::HTCLIENT, static_cast<int32_t>(message)));
    }
    if (message != 0 && Live(msg->hwnd)) {
        // A timer with a callback calls it in place of the window procedure.
        if (message == platform::WM_TIMER && msg->lParam != 0) {
            auto callback = reinterpret_cast<platform::TimerProc>(msg->lParam);
            callback(msg->hwnd, platform::WM_TIMER, msg->wParam, platform::GetTickCount());
            return 0;
        }
        return VwSendMessage(msg->hwnd, message, msg->wParam, msg->lParam);
    }
    // Reached by the real window's handle, by empty messages and by windows that no longer exist.
    return sys::DispatchMessage(msg);
}

LRESULT VwDispatchMessage(const Msg* msg) {
    return VirtualDispatchMessage(msg);
}

namespace {

VwPumpPassHook& PumpPassHook() {
    // Created on first use and handed out by reference, so the setter can swap it.
    static VwPumpPassHook hook;
    return hook;
}

}  // namespace

std::uint32_t VwPassWaitLimit(std::uint32_t ms) {
    // With a hook set, waits are cut to 1 ms so that the next pass is not held up: 16 becomes 1
    // and 0 stays 0. Without one, |ms| is unchanged.
    return PumpPassHook() ? std::min<std::uint32_t>(ms, 1) : ms;
}

VwPumpPassHook VwSetPumpPassHook(VwPumpPassHook hook) {
    // After the swap |hook| holds the previous hook; passing it back later restores it.
    std::swap(PumpPassHook(), hook);
    return hook;
}

VwInputGate VwSetInputGate(VwInputGate gate) {
    return std::exchange(S().inputGate, gate);
}

namespace {

// A key or button message, retargeted, that the input gate drops.
bool PressedBeforeTheGate(const Msg& m) {
    const VwInputGate& gate = S().inputGate;
    // A gate without a window is off, and a press number of 0 is not checked. With a mark of 7,
    // presses 5 and 7 are dropped and 8 passes, for the gate's window and its children.
    return gate.window != 0 && m.press != 0 && m.press <= gate.mark &&
           (m.hwnd == gate.window || VwIsChild(gate.window, m.hwnd) != 0);
}

}  // namespace

// Runs the hook once, then empties the queue without waiting. Answers 0 on WM_QUIT, which is left
// in |buffer| if one is given and ends the pass at once, and 1 when no message is left.
int VirtualPumpMessages(Msg* buffer) {
    if (PumpPassHook()) {
        // A copy: the hook may replace itself while it runs.
        const VwPumpPassHook hook = PumpPassHook();
        hook();
    }
    Msg local;
    Msg* out = buffer ? buffer : &local;
    Msg m;
    while (sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
        if (m.message == platform::WM_QUIT) {
            *out = m;
            return 0;
        }
        // Messages of the real window and of virtual ones are routed; others, such as those
        // without a window, go straight to the system.
        if ((m.hwnd != 0 && m.hwnd == S().realWindow) || Live(m.hwnd)) {
            if (VirtualRetargetMessage(out, &m)) {
                FreeMessageBox(m);
            }
            // Dropped with the characters it would type.
            if (PressedBeforeTheGate(*out)) {
                continue;
            }
            // The original is translated, not the retargeted copy, so the characters are queued
            // for the real window and find the focus when their own turn comes.
            sys::TranslateMessage(&m);
            VirtualDispatchMessage(out);
        } else {
            sys::TranslateMessage(&m);
            sys::DispatchMessage(&m);
        }
    }
    return 1;
}

int VwPeekMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last, uint32_t remove) {
    Msg local;
    Msg* out = msg ? msg : &local;
    if (window == 0 && first == 0 && last == 0) {
        Msg m;
        if (!sys::PeekMessage(&m, 0, 0, 0, remove)) {
            return 0;
        }
        // A box is freed only with its message: after a mere look, the queued message still needs
        // it.
        if (VirtualRetargetMessage(out, &m) && (remove & platform::PM_REMOVE)) {
            FreeMessageBox(m);
        }
        return 1;
    }
    // The window system knows nothing of virtual handles, so it cannot apply this filter. The
    // queue is emptied, each message is retargeted and tested, and the rest is put back.
    std::vector<Msg> chain = StashPendingMessages();
    int found = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        Msg t;
        bool boxed = VirtualRetargetMessage(&t, &chain[i]) != 0;
        if (!Matches(t, window, first, last)) {
            continue;
        }
        *out = t;
        // Without PM_REMOVE the match stays in the chain and is posted back with its box intact.
        if (remove & platform::PM_REMOVE) {
            if (boxed) {
                FreeMessageBox(chain[i]);
            }
            // Erasing shifts the later elements, so the loop has to end after this.
            chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
        }
        found = 1;
        break;
    }
    // Posted from first to last, which keeps their order among themselves.
    for (const Msg& m : chain) {
        Repost(m);
    }
    return found;
}

int VwGetMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last) {
    if (IsMain(window)) {
        return sys::GetMessage(msg, S().realWindow, first, last);
    }
    Msg local;
    Msg* out = msg ? msg : &local;
    while (!VwPeekMessage(out, window, first, last, platform::PM_REMOVE)) {
        // Sleeps between tries, as VwPeekMessage returns at once when nothing matches.
        sys::WaitMessage();
    }
    return out->message == platform::WM_QUIT ? 0 : 1;
}

void PurgeBoxedMessages() {
    Msg m;
    // The range runs from the alternative number to the normal one, so the first must not be the
    // larger. The boxes are dropped undelivered.
    while (sys::PeekMessage(&m, 0, kVwBoxedMessageAlt, kVwBoxedMessage, platform::PM_REMOVE)) {
        FreeMessageBox(m);
    }
}

LRESULT VwCallWindowProc(platform::WndProc proc, Hwnd window, uint32_t message, WPARAM wParam,
                         LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT VwDefWindowProc(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    if (IsMain(window)) {
        // Tells VwRealWndProc that the system default has run, so it does not run it again on a
        // zero result.
        s.defaultProcessed = 1;
        return sys::DefWindowProc(s.realWindow, message, wParam, lParam);
    }
    switch (message) {
        case platform::WM_PAINT: {
            platform::PaintStruct ps;
            // Beginning and ending the paint without drawing settles the request, as the system
            // default does.
            VwBeginPaint(window, &ps);
            VwEndPaint(window, &ps);
            return 0;
        }
        case platform::WM_CLOSE:
            VwDestroyWindow(window);
            return 0;
        case platform::WM_ERASEBKGND: {
            vw::Record* r = Live(window);
            // Reports an erased background when the window's class has one; nothing is drawn here.
            return r && s.classes[r->classSlot].used && s.classes[r->classSlot].wc.background ? 1
                                                                                              : 0;
        }
        case platform::WM_SETCURSOR:
            if (window == s.mainWindow) {
                return sys::DefWindowProc(s.realWindow, message, wParam, lParam);
            }
            return VwSendMessage(s.mainWindow, message, wParam, lParam);
        case platform::WM_MOUSEACTIVATE: {
            Hwnd parent = VwGetParent(window);
            // The question climbs from parent to parent until one answers; a window without a
            // parent gives 0.
            return parent ? VwSendMessage(parent, message, wParam, lParam) : 0;
        }
        default:
            return 0;
    }
}

// ---- Timers -----------------------------------------------------------------

uintptr_t VwSetTimer(Hwnd window, uintptr_t id, uint32_t elapse, platform::TimerProc callback) {
    // Id 0 marks a free entry, so it cannot name a timer.
    if (id == 0) {
        return 0;
    }
    for (auto& t : S().timers) {
        if (t.id != 0) {
            continue;
        }
        // The entry is filled first because SystemTimerId builds the real window's timer id from
        // it. If the system refuses the timer, the entry is freed again.
        t = {id, window, elapse, callback};
        if (!sys::SetTimer(S().realWindow, SystemTimerId(t), elapse)) {
            t = vw::TimerEntry{};
            return 0;
        }
        return id;
    }
    // The table is full.
    return 0;
}

int VwKillTimer(Hwnd window, uintptr_t id) {
    int found = 0;
    for (auto& t : S().timers) {
        if (t.id == 0) {
            continue;
        }
        bool windowMatches = window == 0 || t.window == window;
        // Compared by the low 16 bits, the part that SystemTimerId keeps apart. Window 0 and
        // kVwAllTimers are wildcards, so the loop goes on after a match.
        bool idMatches = id == kVwAllTimers || (t.id & 0xFFFF) == (id & 0xFFFF);
        if (windowMatches && idMatches) {
            // The system timer is stopped before the entry is cleared, since its id is built from
            // the entry.
            sys::KillTimer(S().realWindow, SystemTimerId(t));
            t = vw::TimerEntry{};
            found = 1;
        }
    }
    return found;
}

// ---- Hooks ------------------------------------------------------------------

uint32_t VwSetWindowsHookEx(int hookId, platform::HookProc proc, uintptr_t, uint32_t threadId) {
    // 0 and -1 mark free and removed entries, so they cannot name a hook.
    if (threadId != sys::GetCurrentThreadId() || hookId == 0 || hookId == -1 || !proc) {
        return 0;
    }
    auto& hooks = S().hooks;
    for (uint32_t i = 0; i < kVwMaxHooks; ++i) {
        if (hooks[i].hookId == hookId && hooks[i].proc == proc) {
            // Installing the same pair again gives the handle it already has, so one unhook
            // removes it. A handle is the index plus 1, which leaves 0 for failure.
            return i + 1;
        }
    }
    for (uint32_t i = 0; i < kVwMaxHooks; ++i) {
        // Removed entries hold -1 and are passed over, so an old handle does not come to name
        // another hook before ResetRouting clears the table.
        if (hooks[i].hookId == 0) {
            hooks[i] = {hookId, proc};
            return i + 1;
        }
    }
    return 0;
}

int VwUnhookWindowsHookEx(uint32_t hook) {
    if (hook == 0 || hook > kVwMaxHooks) {
        return 0;
    }
    vw::HookEntry& e = S().hooks[hook - 1];
    if (e.hookId == 0 || e.hookId == -1) {
        return 0;
    }
    e.hookId = -1;
    e.proc = nullptr;
    return 1;
}

LRESULT VwCallNextHookEx(uint32_t hook, int code, WPARAM wParam, LPARAM lParam) {
    if (hook == 0 || hook > kVwMaxHooks) {
        return 0;
    }
    auto& hooks = S().hooks;
    int hookId = hooks[hook - 1].hookId;
    if (hookId == 0 || hookId == -1) {
        return 0;
    }
    // A handle is one above its index, so starting at |hook| means the entry after the caller's.
    // With hooks of one kind at indexes 0 and 2, handle 1 starts at index 1 and calls index 2;
    // handle 3 finds none and gets 0.
    for (uint32_t i = hook; i < kVwMaxHooks; ++i) {
        if (hooks[i].hookId == hookId && hooks[i].proc) {
            return hooks[i].proc(code, wParam, lParam);
        }
    }
    return 0;
}
