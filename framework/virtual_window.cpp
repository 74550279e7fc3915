// The window manager of the virtual windows: classes, tree, z-order, state,
// focus, capture, geometry, painting notifications, paint order, hit test.

#include <algorithm>

#include "framework/virtual_window_state.h"
#include "platform/window/system_window.h"

using platform::Hwnd;
using platform::LPARAM;
using platform::LRESULT;
using platform::Point;
using platform::Rect;
using platform::WPARAM;

namespace vw {

// The state is built on first use and shared by the functions below.
State& S() {
    static State state;
    return state;
}

// A handle is an index into the records, and a record in use holds its own index. A free record
// holds 0, so stale, zero and out-of-range handles give null.
Record* Live(Hwnd window) {
    if (window == 0 || window > kVwMaxWindows) {
        return nullptr;
    }
    Record& r = S().records[window];
    return r.handle == window ? &r : nullptr;
}

bool IsMain(Hwnd window) {
    return window == S().mainWindow && S().realWindow != 0;
}

// Sends a message synchronously; a dead window or one without a procedure answers 0. The handler
// may destroy any window, so callers must test Live again before using a record afterwards.
LRESULT Call(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Record* r = Live(window);
    if (!r || !r->proc) {
        return 0;
    }
    return r->proc(window, message, wParam, lParam);
}

}  // namespace vw

namespace {

using vw::Live;
using vw::Record;
using vw::S;

constexpr uint32_t Kind(uint32_t style) {
    return style & kVwKindMask;
}

// Siblings are chained from bottom to top, so the last child is the one painted above the others.
// The guard ends the walk should the chain ever form a loop.
Hwnd LastChild(Hwnd parent) {
    Record* p = Live(parent);
    if (!p) {
        return 0;
    }
    Hwnd last = 0;
    uint32_t guard = 0;
    for (Hwnd c = p->firstChild; c && guard <= kVwMaxWindows; c = S().records[c].nextSibling) {
        last = c;
        ++guard;
    }
    return last;
}

vw::ClassSlot* FindClass(const char* name) {
    if (!name) {
        return nullptr;
    }
    for (auto& slot : S().classes) {
        if (slot.used && slot.name == name) {
            return &slot;
        }
    }
    return nullptr;
}

// Inserts the window just above |after|; 0 puts it at the bottom. The window must not be in a
// chain already, since its old neighbours are not updated here.
void LinkWindow(Hwnd window, Hwnd parent, Hwnd after) {
    auto& rec = S().records;
    Record& w = rec[window];
    w.parent = parent;
    Record& p = rec[parent];
    if (p.firstChild == 0) {
        p.firstChild = window;
        w.prevSibling = 0;
        w.nextSibling = 0;
        return;
    }
    if (after == 0) {
        w.prevSibling = 0;
        w.nextSibling = p.firstChild;
        rec[p.firstChild].prevSibling = window;
        p.firstChild = window;
        return;
    }
    Hwnd at = 0;
    uint32_t guard = 0;
    for (Hwnd c = p.firstChild; c && guard <= kVwMaxWindows; c = rec[c].nextSibling, ++guard) {
        if (c == after) {
            at = c;
            break;
        }
    }
    if (at == 0) {
        at = LastChild(parent);  // not among the children: last
    }
    w.prevSibling = at;
    // The upper neighbour has to be read before at's link is overwritten below. With children A,
    // B, C and |after| B the chain becomes A, B, window, C.
    w.nextSibling = rec[at].nextSibling;
    if (w.nextSibling) {
        rec[w.nextSibling].prevSibling = window;
    }
    rec[at].nextSibling = window;
}

// Joins the neighbours but leaves the window's own links as they were; the caller must link it
// again or clear the record.
void UnlinkWindow(Hwnd window) {
    auto& rec = S().records;
    Record& w = rec[window];
    if (w.prevSibling) {
        rec[w.prevSibling].nextSibling = w.nextSibling;
    } else if (w.parent && rec[w.parent].firstChild == window) {
        rec[w.parent].firstChild = w.nextSibling;
    }
    if (w.nextSibling) {
        rec[w.nextSibling].prevSibling = w.prevSibling;
    }
}

// Takes the lowest free record and links it into the tree. The record is written after the class
// and parent checks have passed, so a failure leaves no trace.
Hwnd AllocWindow(const char* className, uint32_t style, const Rect& rect, Hwnd parent) {
    Hwnd handle = 0;
    for (Hwnd h = 1; h <= kVwMaxWindows; ++h) {
        if (S().records[h].handle == 0) {
            handle = h;
            break;
        }
    }
    if (handle == 0) {
        return 0;
    }
    vw::ClassSlot* cls = FindClass(className);
    if (!cls) {
        return 0;
    }
    // Handle 1 is the root, the first window made after VwInitialize clears the records. It has no
    // parent and joins no chain.
    if (handle != 1) {
        if (parent == 0) {
            parent = kVwRootWindow;
        }
        // A window is never linked under a parent that does not exist.
        if (!Live(parent)) {
            return 0;
        }
    }
    Record& r = S().records[handle];
    r = Record{};
    r.handle = handle;
    r.proc = cls->wc.proc;
    r.style = style;
    r.left = rect.left;
    r.top = rect.top;
    r.right = rect.right;
    r.bottom = rect.bottom;
    r.classSlot = static_cast<int32_t>(cls - S().classes.data());
    if (handle == 1) {
        return handle;
    }
    Hwnd after = 0;
    if (S().records[parent].firstChild) {
        // Finds the highest sibling that the new window may cover. With two child windows and a
        // topmost one, a new child goes above the second child and stays below the topmost; with
        // no match it goes to the bottom.
        after = VwFindTopWindowOfKind(parent, Kind(style), 0, 0);
    }
    LinkWindow(handle, parent, after);
    return handle;
}

// Removes the window from the focus stack, wherever it is.
void RemoveFocus(Hwnd window) {
    std::erase(S().focus, window);
}

// The focused window is at the back. Removing the window first keeps it in the stack once and
// stops a window already listed from pushing out the oldest entry.
void PushFocus(Hwnd window) {
    auto& stack = S().focus;
    RemoveFocus(window);
    if (stack.size() >= kVwFocusDepth) {
        stack.erase(stack.begin());  // the oldest entry goes
    }
    stack.push_back(window);
}

// All four edges count as inside, so windows that touch share an edge and the hit test gives it to
// the upper one.
bool Contains(const Rect& r, const Point& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Stores a record position and size and tells the window, as at creation.
void PlaceWindow(Hwnd window, int32_t left, int32_t top, int32_t width, int32_t height) {
    Record* r = Live(window);
    if (!r) {
        return;
    }
    // The record is complete before the messages go out, so handlers that ask for the geometry get
    // the new values.
    r->left = left;
    r->top = top;
    r->right = left + width;
    r->bottom = top + height;
    if (window != S().mainWindow) {
        vw::Call(window, platform::WM_MOVE, 0, platform::MakeLParam(left, top));
        vw::Call(window, platform::WM_SIZE, 0, platform::MakeLParam(width, height));
    }
}

}  // namespace

// ---- Start and classes ------------------------------------------------------

int VwInitialize() {
    // Order matters: the default class must exist before the root window is created from it, and
    // the records must be empty for the root to get handle 1.
    auto& s = S();
    s.focus.clear();
    vw::ResetRouting();
    for (auto& slot : s.classes) {
        slot = vw::ClassSlot{};
    }
    platform::WndClass def;
    def.proc = VwDefWindowProc;
    def.background = platform::kStockBlackBrush;
    def.className = "DefaultClass";
    VwRegisterClass(&def);
    for (auto& r : s.records) {
        r = Record{};
    }
    s.capture = 0;
    s.paintOrder.clear();
    // The root takes handle 1, so the next window created takes 2 and becomes the main window.
    s.mainWindow = 2;
    s.realWindow = 0;
    s.windowedQuery = nullptr;
    Rect desk = platform::sys::GetDesktopRect();
    Hwnd root = VwCreateWindowEx(0, "DefaultClass", nullptr, 0, desk.left, desk.top,
                                 desk.right - desk.left, desk.bottom - desk.top, 0, 0, 0, 0);
    return root == kVwRootWindow ? 1 : 0;
}

// Returns the slot index plus one, so that 0 can mean failure: a missing name or a full table.
// Registering a known name returns its existing number and keeps the first definition.
uint32_t VwRegisterClass(const platform::WndClass* wc) {
    if (!wc || !wc->className) {
        return 0;
    }
    auto& classes = S().classes;
    if (vw::ClassSlot* known = FindClass(wc->className)) {
        return static_cast<uint32_t>(known - classes.data()) + 1;
    }
    for (uint32_t i = 0; i < kVwMaxClasses; ++i) {
        vw::ClassSlot& slot = classes[i];
        if (slot.used) {
            continue;
        }
        slot.used = true;
        slot.name = wc->className;
        slot.menuName = wc->menuName ? wc->menuName : "";
        slot.wc = *wc;
        // The stored class points at the slot's own strings, so the caller's buffers need not
        // outlive the call.
        slot.wc.className = slot.name.c_str();
        slot.wc.menuName = wc->menuName ? slot.menuName.c_str() : nullptr;
        return i + 1;
    }
    return 0;
}

// With a null |out| this just tells whether the class exists. The copied name pointers refer to
// the slot's strings and end when the class is unregistered.
int VwGetClassInfo(uintptr_t, const char* className, platform::WndClass* out) {
    vw::ClassSlot* slot = FindClass(className);
    if (!slot) {
        return 0;
    }
    if (out) {
        *out = slot->wc;
    }
    return 1;
}

// Windows already created keep working, because AllocWindow copied the procedure into their
// records.
int VwUnregisterClass(const char* className, uintptr_t) {
    vw::ClassSlot* slot = FindClass(className);
    if (!slot) {
        return 0;
    }
    *slot = vw::ClassSlot{};
    return 1;
}

// The title is ignored. With several windows of the class the lowest handle wins, whatever the
// z-order.
Hwnd VwFindWindow(const char* className, const char*) {
    vw::ClassSlot* slot = FindClass(className);
    if (!slot) {
        return 0;
    }
    int32_t index = static_cast<int32_t>(slot - S().classes.data());
    for (Hwnd h = 1; h <= kVwMaxWindows; ++h) {
        if (Live(h) && S().records[h].classSlot == index) {
            return h;
        }
    }
    return 0;
}

// ---- Creation and destruction -----------------------------------------------

Hwnd VwCreateWindowEx(uint32_t exStyle, const char* className, const char* windowName,
                      uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                      Hwnd parent, uintptr_t menuOrId, uintptr_t instance, uintptr_t param) {
    // A topmost window swaps the pop-up style for the topmost kind and always hangs under the
    // root. The create structure receives the style without that internal kind.
    uint32_t csStyle = style;
    if (exStyle & platform::WS_EX_TOPMOST) {
        csStyle = style & ~platform::WS_POPUP;
        style = csStyle | kVwKindTopmost;
        parent = kVwRootWindow;
    }
    Rect rect{x, y, x + width, y + height};
    // The window is in the tree before the hook or its procedure hears of it, so handlers can
    // already use the handle. The order is hook, WM_CREATE, WM_MOVE, WM_SIZE, then showing.
    Hwnd handle = AllocWindow(className, style, rect, parent);
    if (handle == 0) {
        return 0;
    }
    S().records[handle].controlId = static_cast<int32_t>(menuOrId);

    platform::CreateStruct cs;
    cs.createParams = param;
    cs.instance = instance;
    cs.menu = menuOrId;
    // This is the caller's value: it stays 0 when AllocWindow puts the window under the root by
    // default.
    cs.parent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = csStyle;
    cs.name = windowName;
    cs.className = className;
    cs.exStyle = exStyle;

    bool veto = false;
    // Just the first CBT hook found is asked, and a nonzero answer refuses the window. The main
    // window passes through the hook too, though it gets no WM_CREATE.
    for (uint32_t i = 0; i < kVwMaxHooks; ++i) {
        const vw::HookEntry& hook = S().hooks[i];
        if (hook.hookId == platform::WH_CBT && hook.proc) {
            platform::CbtCreateWnd cbt{&cs, S().records[handle].prevSibling};
            veto = hook.proc(platform::HCBT_CREATEWND, handle, reinterpret_cast<LPARAM>(&cbt)) != 0;
            break;
        }
    }
    if (!veto && handle != S().mainWindow) {
        veto = vw::Call(handle, platform::WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1;
    }
    // A refused window is already linked, so it has to go through the full destruction, unless a
    // handler has destroyed it already.
    if (veto) {
        if (Live(handle)) {
            vw::DestroyTree(handle, true);
        }
        return 0;
    }
    // A handler may destroy the window without refusing it.
    if (!Live(handle)) {
        return 0;
    }
    if (handle != S().mainWindow) {
        vw::Call(handle, platform::WM_MOVE, 0, platform::MakeLParam(x, y));
        vw::Call(handle, platform::WM_SIZE, 0, platform::MakeLParam(width, height));
    }
    // Tests the requested style, not the record's, which WM_CREATE may have changed.
    if ((style & platform::WS_VISIBLE) && Live(handle)) {
        VwShowWindow(handle, platform::SW_SHOW);
    }
    return Live(handle) ? handle : 0;
}

// The main window is asked to repaint because the area the window covered has to be drawn again.
int vw::DestroyWindow(Hwnd window) {
    if (!Live(window)) {
        return 0;
    }
    DestroyTree(window, true);
    if (window != S().mainWindow) {
        VwPostMessage(S().mainWindow, platform::WM_PAINT, 0, 0);
    }
    return 1;
}

// Children go before their parent, so a parent's WM_DESTROY arrives when its children are normally
// gone. The destroying mark makes a second call from inside a handler return at once.
void vw::DestroyTree(Hwnd window, bool withMessages) {
    Record* r = Live(window);
    if (!r || r->destroying) {
        return;
    }
    r->destroying = true;
    VwKillTimer(window, kVwAllTimers);
    DropFocus(window);
    uint32_t guard = 0;
    // The first child is read afresh each round, since destroying it moves the chain on and
    // handlers may change the tree.
    while (Live(window) && S().records[window].firstChild && guard++ <= kVwMaxWindows) {
        Hwnd child = S().records[window].firstChild;
        // A child already being destroyed would return without leaving the chain, so the loop
        // stops instead of retrying it.
        if (!Live(child) || S().records[child].destroying) {
            break;
        }
        DestroyTree(child, withMessages);
    }
    if (withMessages && window != S().mainWindow) {
        Call(window, platform::WM_DESTROY, 0, 0);
        Call(window, platform::WM_NCDESTROY, 0, 0);
    }
    // A destroyed window cannot keep the mouse.
    if (S().capture == window) {
        VwReleaseCapture();
    }
    // The links live in the record, so the window must leave its chain before the record is
    // cleared. Clearing it sets the handle to 0, which frees the slot for reuse.
    UnlinkWindow(window);
    S().records[window] = Record{};
}

// ---- State ------------------------------------------------------------------

int vw::ShowWindow(Hwnd window, int command) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    // Commands 1 to 10 show the window; 0 and anything else hide it.
    bool show = command >= 1 && command <= 10;
    bool activate = show && command != platform::SW_SHOWNOACTIVATE;
    int old = r->visible;
    r->visible = show ? 1 : 0;
    // With no change of visibility nothing is sent: showing a visible window neither repaints nor
    // raises it.
    if (old == r->visible) {
        return old;
    }
    if (show) {
        if (window != S().mainWindow) {
            // Set before WM_PAINT so that BeginPaint asks the window to erase its background.
            r->erasePending = 1;
            Call(window, platform::WM_PAINT, 0, 0);
            // The paint handler may have destroyed the window.
            if (activate && Live(window)) {
                SetForegroundWindow(window);
            }
        }
    } else {
        DropFocus(window);
        if (window != S().mainWindow) {
            VwPostMessage(S().mainWindow, platform::WM_PAINT, 0, 0);
        }
    }
    return old;
}

// Returns the former disabled state, nonzero if the window was disabled. WM_ENABLE goes out on a
// change, while the capture is released even if the window was disabled before.
int VwEnableWindow(Hwnd window, int enable) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    int old = r->disabled;
    r->disabled = enable ? 0 : 1;
    if (old != r->disabled) {
        vw::Call(window, platform::WM_ENABLE, enable ? 1 : 0, 0);
    }
    if (!enable) {
        if (VwGetFocus() == window) {
            vw::SetFocus(0);
        }
        if (S().capture == window) {
            VwReleaseCapture();
        }
    }
    return old;
}

// An unknown handle counts as enabled, which is why SetCapture tests Live as well.
int VwIsWindowEnabled(Hwnd window) {
    Record* r = Live(window);
    return r && r->disabled ? 0 : 1;
}

intptr_t VwGetWindowLong(Hwnd window, int index) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    switch (index) {
        case platform::GWL_STYLE:
            return static_cast<intptr_t>(r->style);
        case platform::GWL_ID:
            return r->controlId;
        case platform::GWL_HWNDPARENT:
            // Gives the stored parent, the root included, where VwGetParent reports 0 for the
            // root.
            return static_cast<intptr_t>(r->parent);
        case platform::GWL_WNDPROC:
            return reinterpret_cast<intptr_t>(r->proc);
        default:
            return 0;
    }
}

// An index not listed changes nothing and returns 0, even where VwGetWindowLong can read it. A new
// style does not move the window in its chain until it is next raised, and WS_VISIBLE here does
// not show or hide it.
intptr_t vw::SetWindowLong(Hwnd window, int index, intptr_t value) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    intptr_t old = VwGetWindowLong(window, index);
    switch (index) {
        case platform::GWL_STYLE:
            r->style = static_cast<uint32_t>(value);
            return old;
        case platform::GWL_ID:
            r->controlId = static_cast<int32_t>(value);
            return old;
        case platform::GWL_WNDPROC:
            r->proc = reinterpret_cast<platform::WndProc>(value);
            return old;
        default:
            return 0;
    }
}

// ---- Tree -------------------------------------------------------------------

Hwnd VwGetWindow(Hwnd window, uint32_t command) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    // First means bottom and last means top in the chain, so GW_HWNDNEXT steps towards the viewer.
    // Owner and parent are the same link.
    switch (command) {
        case platform::GW_HWNDFIRST:
            return Live(r->parent) ? S().records[r->parent].firstChild : 0;
        case platform::GW_HWNDLAST:
            return LastChild(r->parent);
        case platform::GW_HWNDNEXT:
            return r->nextSibling;
        case platform::GW_HWNDPREV:
            return r->prevSibling;
        case platform::GW_OWNER:
            return r->parent;
        case platform::GW_CHILD:
            return r->firstChild;
        default:
            return 0;
    }
}

// Hides the root, so loops that climb through parents end at the top-level window.
Hwnd VwGetParent(Hwnd window) {
    Record* r = Live(window);
    if (!r || r->parent == kVwRootWindow) {
        return 0;
    }
    return r->parent;
}

// Gives the head of the child chain, the same as GW_CHILD.
Hwnd VwGetTopWindow(Hwnd window) {
    Record* r = Live(window);
    return r ? r->firstChild : 0;
}

// Searches the whole subtree, so grandchildren count; a window is not its own child.
int VwIsChild(Hwnd parent, Hwnd window) {
    Record* p = Live(parent);
    if (!p || window == 0) {
        return 0;
    }
    uint32_t guard = 0;
    for (Hwnd c = p->firstChild; c && guard++ <= kVwMaxWindows; c = S().records[c].nextSibling) {
        if (c == window || VwIsChild(c, window)) {
            return 1;
        }
    }
    return 0;
}

// Looks at direct children alone, and the lowest in the chain wins when an id occurs twice.
Hwnd VwGetDlgItem(Hwnd window, int32_t id) {
    Record* p = Live(window);
    if (!p) {
        return 0;
    }
    uint32_t guard = 0;
    for (Hwnd c = p->firstChild; c && guard++ <= kVwMaxWindows; c = S().records[c].nextSibling) {
        if (S().records[c].controlId == id) {
            return c;
        }
    }
    return 0;
}

// The kinds a window goes above among its siblings: topmost windows above
// everything, pop-ups above all but topmost windows, overlapped windows
// above child windows, child windows above child windows.
Hwnd VwFindTopWindowOfKind(Hwnd parent, uint32_t kind, int recursive, int visibleOnly) {
    Record* p = Live(parent);
    if (!p) {
        return 0;
    }
    uint32_t guard = 0;
    // Walks from the top down, so the first match is the highest. A recursive search looks inside
    // each child before judging the child itself.
    for (Hwnd c = LastChild(parent); c && guard++ <= kVwMaxWindows;
         c = S().records[c].prevSibling) {
        if (recursive) {
            if (Hwnd inner = VwFindTopWindowOfKind(c, kind, recursive, visibleOnly)) {
                return inner;
            }
        }
        const Record& r = S().records[c];
        uint32_t k = Kind(r.style);
        bool match;
        // Two different questions: visibleOnly looks for a shown window of exactly this kind,
        // otherwise the search looks for a sibling the kind may be placed above.
        if (visibleOnly) {
            match = k == kind && r.visible;
        } else {
            match = k == kind || kind == kVwKindTopmost ||
                    (kind == platform::WS_POPUP && k != kVwKindTopmost) ||
                    (kind == 0 && k == platform::WS_CHILD);
        }
        if (match) {
            return c;
        }
    }
    return 0;
}

// No active window is stored; it is worked out from the tree at each call, with a visible topmost
// window before a visible pop-up and the main window as the last choice.
Hwnd VwGetActiveWindow() {
    Hwnd main = S().mainWindow;
    if (Hwnd t = VwFindTopWindowOfKind(main, kVwKindTopmost, 1, 1)) {
        return t;
    }
    if (Hwnd p = VwFindTopWindowOfKind(main, platform::WS_POPUP, 1, 1)) {
        return p;
    }
    return main;
}

// Falls back to the window itself when it has no visible pop-up below it in the tree.
Hwnd VwGetLastActivePopup(Hwnd window) {
    if (!Live(window)) {
        return 0;
    }
    if (Hwnd p = VwFindTopWindowOfKind(window, platform::WS_POPUP, 1, 1)) {
        return p;
    }
    return window;
}

// ---- Z-order, activation, focus, capture ------------------------------------

int vw::BringWindowToTop(Hwnd window) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    Hwnd parent = r->parent;
    if (!Live(parent)) {
        return 1;  // the root is in no chain
    }
    // Unlinked first, so that the search cannot return the window itself as its own neighbour. The
    // window rises within its kind: raising the first of child, child, pop-up puts it second,
    // still under the pop-up.
    UnlinkWindow(window);
    Hwnd after = VwFindTopWindowOfKind(parent, Kind(r->style), 0, 0);
    LinkWindow(window, parent, after);
    return 1;
}

Hwnd vw::SetForegroundWindow(Hwnd window) {
    if (!Live(window)) {
        return 0;
    }
    // Read before the raising below can change the answer, since the caller gets the previously
    // active window.
    Hwnd active = VwGetActiveWindow();
    BringWindowToTop(window);
    uint32_t guard = 0;
    // A window is painted with its parent's subtree, so it comes to the front only if its
    // ancestors are raised as well.
    for (Hwnd p = S().records[window].parent; Live(p) && guard++ <= kVwMaxWindows;
         p = S().records[p].parent) {
        BringWindowToTop(p);
    }
    SetFocus(window);
    return active;
}

// Returns the window that had the focus before, and sends nothing when the focus stays where it
// is.
Hwnd vw::SetFocus(Hwnd window) {
    if (window != 0 && !Live(window)) {
        return 0;
    }
    Hwnd old = VwGetFocus();
    if (old != window) {
        if (old) {
            Call(old, platform::WM_KILLFOCUS, window, 0);
        }
        // The WM_KILLFOCUS handler may have destroyed the new window, so it is tested again. It is
        // pushed before WM_SETFOCUS, so VwGetFocus already names it in the handler.
        if (window && Live(window)) {
            PushFocus(window);
            Call(window, platform::WM_SETFOCUS, old, 0);
        }
    }
    return old;
}

Hwnd VwGetFocus() {
    return S().focus.empty() ? 0 : S().focus.back();
}

// When the focused window goes, the one below it in the stack takes over with the usual messages:
// dropping B from A, B first makes it B, A and then A. A window deeper in the stack is removed
// silently.
void vw::DropFocus(Hwnd window) {
    auto& stack = S().focus;
    if (!stack.empty() && stack.back() == window && stack.size() > 1) {
        Hwnd below = stack[stack.size() - 2];
        if (Live(below)) {
            SetFocus(below);
        }
    }
    RemoveFocus(window);
}

// Returns the window that holds the capture after the call, so a caller can compare it with its
// own handle. A dead or disabled window leaves the capture where it was.
Hwnd vw::SetCapture(Hwnd window) {
    if (Live(window) && VwIsWindowEnabled(window)) {
        S().capture = window;
        Hwnd real = S().realWindow;
        // The real window needs the system capture too, or mouse messages would stop outside its
        // area.
        if (real && platform::sys::GetCapture() != real) {
            platform::sys::SetCapture(real);
        }
    }
    return S().capture;
}

int VwReleaseCapture() {
    S().capture = 0;
    platform::sys::ReleaseCapture();
    return 1;
}

Hwnd VwGetCapture() {
    return S().capture;
}

// ---- Geometry ---------------------------------------------------------------

Point VwGetWindowOrigin(Hwnd window) {
    Point p;
    // The main window's origin comes from the real window's place on the screen, not from its
    // record.
    if (window == S().mainWindow) {
        VwGetRealClientOrigin(&p.x, &p.y);
        return p;
    }
    if (Record* r = Live(window)) {
        p = {r->left, r->top};
    }
    return p;
}

Point VwGetScreenOrigin(Hwnd window) {
    Point sum;
    Hwnd w = window;
    uint32_t guard = 0;
    // Adds up the origins as far as the main window: main at 100,50 with a child at 10,20 and its
    // child at 5,5 gives 115,75.
    while (Live(w) && guard++ <= kVwMaxWindows) {
        Point o = VwGetWindowOrigin(w);
        sum.x += o.x;
        sum.y += o.y;
        if (w == S().mainWindow) {
            break;
        }
        // A pop-up lies on the main window, whatever its parent.
        w = (S().records[w].style & platform::WS_POPUP) ? S().mainWindow : S().records[w].parent;
    }
    return sum;
}

void VwSetWindowedQuery(VwWindowedQuery query) {
    S().windowedQuery = query;
}

// The real window's position counts only when the query reports windowed mode. If the conversion
// fails, 0 is returned and the outputs stay untouched; either output may be null.
int VwGetRealClientOrigin(int32_t* x, int32_t* y) {
    Point p;
    if (S().windowedQuery && S().windowedQuery()) {
        if (!platform::sys::ClientToScreen(S().realWindow, &p)) {
            return 0;
        }
    }
    if (x) {
        *x = p.x;
    }
    if (y) {
        *y = p.y;
    }
    return 1;
}

int vw::MoveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, int repaint) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    // Pop-ups are placed in screen coordinates but stored relative to the main window: with the
    // client origin at 100,50 a pop-up moved to 300,200 is stored at 200,150. Other windows are
    // given relative to their parent.
    if (r->style & platform::WS_POPUP) {
        Point o;
        VwGetRealClientOrigin(&o.x, &o.y);
        x -= o.x;
        y -= o.y;
    }
    PlaceWindow(window, x, y, width, height);
    if (repaint && window != S().mainWindow) {
        Call(window, platform::WM_PAINT, 0, 0);
    }
    return 1;
}

int vw::SetWindowPos(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint32_t flags) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    int32_t left = r->left;
    int32_t top = r->top;
    // The origin is taken off new positions only. A kept position is already relative, and
    // converting it again would shift the pop-up at every call.
    if (!(flags & platform::SWP_NOMOVE)) {
        left = x;
        top = y;
        if (r->style & platform::WS_POPUP) {
            Point o;
            VwGetRealClientOrigin(&o.x, &o.y);
            left -= o.x;
            top -= o.y;
        }
    }
    // The size comes from the record unless new values are given. PlaceWindow sends WM_MOVE and
    // WM_SIZE in either case.
    int32_t w = r->right - r->left;
    int32_t h = r->bottom - r->top;
    if (!(flags & platform::SWP_NOSIZE)) {
        w = width;
        h = height;
    }
    // The insert-after argument is not used for virtual windows: their
    // z-order changes only by raising.
    PlaceWindow(window, left, top, w, h);
    if (flags & platform::SWP_SHOWWINDOW) {
        VwShowWindow(window, platform::SW_SHOW);
    } else if (flags & platform::SWP_HIDEWINDOW) {
        VwShowWindow(window, platform::SW_HIDE);
    } else if (window != S().mainWindow) {
        Call(window, platform::WM_PAINT, 0, 0);
    }
    return 1;
}

// Virtual windows have no frame of their own here, so the client area is the whole window, moved
// to 0,0.
int vw::GetClientRect(Hwnd window, Rect* rect) {
    Record* r = Live(window);
    if (!r || !rect) {
        return 0;
    }
    *rect = {0, 0, r->right - r->left, r->bottom - r->top};
    return 1;
}

int vw::GetWindowRect(Hwnd window, Rect* rect) {
    Record* r = Live(window);
    if (!r || !rect) {
        return 0;
    }
    // The record is relative to the parent, so it supplies just the size while the position comes
    // from the walk up the tree.
    Point o = VwGetScreenOrigin(window);
    *rect = {o.x, o.y, o.x + (r->right - r->left), o.y + (r->bottom - r->top)};
    return 1;
}

// Takes the real client origin off the screen rectangle, which leaves coordinates within the real
// window's client area.
int VwGetWindowRectInClient(Hwnd window, Rect* rect) {
    if (!VwGetWindowRect(window, rect)) {
        return 0;
    }
    Point o;
    VwGetRealClientOrigin(&o.x, &o.y);
    rect->left -= o.x;
    rect->right -= o.x;
    rect->top -= o.y;
    rect->bottom -= o.y;
    return 1;
}

int vw::ClientToScreen(Hwnd window, Point* point) {
    if (!Live(window) || !point) {
        return 0;
    }
    // With no frame to allow for, the window's screen origin is also its client origin.
    Point o = VwGetScreenOrigin(window);
    point->x += o.x;
    point->y += o.y;
    return 1;
}

int vw::ScreenToClient(Hwnd window, Point* point) {
    if (!Live(window) || !point) {
        return 0;
    }
    Point o = VwGetScreenOrigin(window);
    point->x -= o.x;
    point->y -= o.y;
    return 1;
}

int VwMapPoints(Hwnd from, Hwnd to, Point* points, uint32_t count) {
    // A handle of 0 stands for the screen. Points move by the difference of the origins: from
    // 100,50 to 30,20 adds 70 and 30.
    Point a = from ? VwGetScreenOrigin(from) : Point{};
    Point b = to ? VwGetScreenOrigin(to) : Point{};
    int32_t dx = a.x - b.x;
    int32_t dy = a.y - b.y;
    for (uint32_t i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offsets come back packed in the two words even when |points| is null.
    return static_cast<int>(platform::MakeLParam(dx, dy));
}

// ---- Painting notifications -------------------------------------------------

int vw::InvalidateRect(Hwnd window, int erase) {
    Record* r = Live(window);
    if (!r) {
        return 0;
    }
    // Nothing is posted for the main window, though the call still reports success.
    if (window == S().mainWindow) {
        return 1;
    }
    VwPostMessage(window, platform::WM_PAINT, 0, 0);
    if (Record* again = Live(window)) {
        again->erasePending = erase ? 1 : 0;
    }
    return 1;
}

LRESULT vw::UpdateWindow(Hwnd window) {
    if (!Live(window)) {
        return 0;
    }
    if (window == S().mainWindow) {
        return 1;
    }
    return Call(window, platform::WM_PAINT, 0, 0);
}

// The device context belongs to the real window, so virtual windows draw on one shared surface.
// Each call that returns one needs an EndPaint to release it.
uintptr_t vw::BeginPaint(Hwnd window, platform::PaintStruct* paint) {
    Record* r = Live(window);
    if (!r || !paint) {
        return 0;
    }
    uintptr_t dc = platform::sys::GetDC(S().realWindow);
    paint->hdc = dc;
    paint->erase = 0;
    if (dc && r->erasePending) {
        // A zero answer to WM_ERASEBKGND means the handler did not erase, so the painter is told
        // to do it.
        paint->erase = Call(window, platform::WM_ERASEBKGND, 0, 0) == 0 ? 1 : 0;
    }
    // The erase handler may have moved or destroyed the window, so its record is looked up again.
    if (Record* again = Live(window)) {
        paint->paint = {again->left, again->top, again->right, again->bottom};
    }
    return dc;
}

int vw::EndPaint(Hwnd, const platform::PaintStruct* paint) {
    if (paint) {
        platform::sys::ReleaseDC(S().realWindow, paint->hdc);
    }
    return 1;
}

// ---- Paint order and hit test -----------------------------------------------

void ClearPaintOrderList() {
    S().paintOrder.clear();
}

// Lists this window and its later siblings, each followed by its visible subtree: A with children
// B and C, then sibling D, gives A, B, C, D. Later entries lie on top. A hidden window leaves out
// its whole subtree, and a full list ends the walk.
void CollectPaintOrder(Hwnd window) {
    auto& list = S().paintOrder;
    uint32_t guard = 0;
    for (Hwnd w = window; Live(w) && guard++ <= kVwMaxWindows; w = S().records[w].nextSibling) {
        const Record& r = S().records[w];
        if (!r.visible) {
            continue;
        }
        if (list.size() >= kVwMaxWindows) {
            return;
        }
        list.push_back(w);
        if (r.firstChild) {
            CollectPaintOrder(r.firstChild);
        }
    }
}

uint32_t BuildPaintOrder() {
    ClearPaintOrderList();
    // Starting at the main window also takes in the siblings above it under the root, such as
    // topmost windows.
    CollectPaintOrder(S().mainWindow);
    return GetPaintOrderCount();
}

uint32_t GetPaintOrderCount() {
    return static_cast<uint32_t>(S().paintOrder.size());
}

// Past the end the answer is 0, so a caller can read entries until then. The list is a snapshot
// and does not follow later changes to the tree.
Hwnd VwGetPaintListEntry(uint32_t n) {
    return n < S().paintOrder.size() ? S().paintOrder[n] : 0;
}

// Takes a point in the real window's client area. It rebuilds the shared paint order, so positions
// from an earlier build may no longer match.
Hwnd VwWindowFromPoint(int32_t x, int32_t y) {
    uint32_t count = BuildPaintOrder();
    Point p{x, y};
    // Window rectangles are in screen coordinates, so the point is converted before comparing.
    platform::sys::ClientToScreen(S().realWindow, &p);
    // Runs from the end of the paint order, so the topmost window containing the point wins.
    // Disabled windows are found too.
    for (uint32_t i = count; i-- > 0;) {
        Hwnd w = S().paintOrder[i];
        Rect r;
        if (VwGetWindowRect(w, &r) && Contains(r, p)) {
            return w;
        }
    }
    return 0;
}
