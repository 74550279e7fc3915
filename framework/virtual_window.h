#pragma once
// Virtual windows: every window of the game but the one real window is a
// small handle (1..40) into a fixed table, managed here: classes, the
// parent/child/sibling tree and its z-order, visibility, enablement, focus,
// capture, geometry, paint notifications, the paint order and the hit test.
//
// Handle 1 is the root (the desktop); handle 2 is the main window, which
// stands for the real window. Every window call of the game goes through the
// Vw functions: for the main window they act on the real window as well
// (while it exists), for every other handle only on the table. A message
// sent to a virtual window is a direct call of its window procedure; a
// posted one travels boxed, as the private message 0x601 to the real window,
// and never leaves the process.

#include <cstdint>

#include "platform/window/messages.h"

// ---- Limits and private messages -------------------------------------------

inline constexpr uint32_t kVwMaxWindows = 40;
inline constexpr uint32_t kVwMaxClasses = 30;
inline constexpr uint32_t kVwFocusDepth = 30;
inline constexpr uint32_t kVwMaxTimers = 8;
inline constexpr uint32_t kVwMaxHooks = 30;
inline constexpr platform::Hwnd kVwRootWindow = 1;
// The boxed post; 0x600 is taken exactly like it when received or purged.
inline constexpr uint32_t kVwBoxedMessage = 0x601;
inline constexpr uint32_t kVwBoxedMessageAlt = 0x600;
// The window kind bits: pop-up, child and topmost.
inline constexpr uint32_t kVwKindMask = 0xC0000008u;
inline constexpr uint32_t kVwKindTopmost = 0x8u;
// Every id of a window, for VwKillTimer.
inline constexpr uintptr_t kVwAllTimers = ~uintptr_t{0};

// Answers nonzero while the real window has a frame (windowed display).
using VwWindowedQuery = int (*)();

// ---- Start and classes ------------------------------------------------------

// Empties every table and creates the root window (handle 1, class
// "DefaultClass", the size of the desktop). Nonzero on success.
int VwInitialize();
// Returns the class atom (slot + 1); the slot of a name already registered;
// 0 when all 30 slots are taken. The class name is copied.
uint32_t VwRegisterClass(const platform::WndClass* wc);
// Copies the stored record; its name points at the table's copy.
int VwGetClassInfo(uintptr_t instance, const char* className, platform::WndClass* out);
int VwUnregisterClass(const char* className, uintptr_t instance);
// The lowest live window of that class (window names are not kept).
platform::Hwnd VwFindWindow(const char* className, const char* windowName);

// ---- Creation and destruction -----------------------------------------------

platform::Hwnd VwCreateWindowEx(uint32_t exStyle, const char* className, const char* windowName,
                                uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                platform::Hwnd parent, uintptr_t menuOrId, uintptr_t instance,
                                uintptr_t param);
int VwDestroyWindow(platform::Hwnd window);

// ---- State ------------------------------------------------------------------

int VwShowWindow(platform::Hwnd window, int command);
int VwEnableWindow(platform::Hwnd window, int enable);
int VwIsWindowEnabled(platform::Hwnd window);
int VwIsWindow(platform::Hwnd window);
int VwIsWindowVisible(platform::Hwnd window);
intptr_t VwGetWindowLong(platform::Hwnd window, int index);
intptr_t VwSetWindowLong(platform::Hwnd window, int index, intptr_t value);
int VwSetWindowText(platform::Hwnd window, const char* text);
int VwGetWindowPlacement(platform::Hwnd window, platform::WindowPlacement* placement);
int VwShowOwnedPopups(platform::Hwnd window, int show);

// ---- Tree -------------------------------------------------------------------

platform::Hwnd VwGetWindow(platform::Hwnd window, uint32_t command);
platform::Hwnd VwGetParent(platform::Hwnd window);
platform::Hwnd VwGetTopWindow(platform::Hwnd window);
int VwIsChild(platform::Hwnd parent, platform::Hwnd window);
platform::Hwnd VwGetDlgItem(platform::Hwnd window, int32_t id);
platform::Hwnd VwGetActiveWindow();
platform::Hwnd VwGetLastActivePopup(platform::Hwnd window);
// The top window of a kind among the parent's children (see the kind rules in
// virtual_window.cpp); 0 when none.
platform::Hwnd VwFindTopWindowOfKind(platform::Hwnd parent, uint32_t kind, int recursive,
                                     int visibleOnly);

// ---- Z-order, activation, focus, capture ------------------------------------

int VwBringWindowToTop(platform::Hwnd window);
platform::Hwnd VwSetForegroundWindow(platform::Hwnd window);
platform::Hwnd VwSetFocus(platform::Hwnd window);
platform::Hwnd VwGetFocus();
platform::Hwnd VwSetCapture(platform::Hwnd window);
int VwReleaseCapture();
platform::Hwnd VwGetCapture();

// ---- Geometry (pixels) ------------------------------------------------------

int VwMoveWindow(platform::Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height,
                 int repaint);
int VwSetWindowPos(platform::Hwnd window, platform::Hwnd insertAfter, int32_t x, int32_t y,
                   int32_t width, int32_t height, uint32_t flags);
int VwGetClientRect(platform::Hwnd window, platform::Rect* rect);
int VwGetWindowRect(platform::Hwnd window, platform::Rect* rect);
int VwGetWindowRectInClient(platform::Hwnd window, platform::Rect* rect);
int VwClientToScreen(platform::Hwnd window, platform::Point* point);
int VwScreenToClient(platform::Hwnd window, platform::Point* point);
// Returns the offset applied, x in the low and y in the high 16 bits.
int VwMapPoints(platform::Hwnd from, platform::Hwnd to, platform::Point* points, uint32_t count);
platform::Point VwGetWindowOrigin(platform::Hwnd window);
platform::Point VwGetScreenOrigin(platform::Hwnd window);
void VwSetWindowedQuery(VwWindowedQuery query);
int VwGetRealClientOrigin(int32_t* x, int32_t* y);

// ---- Painting notifications -------------------------------------------------

int VwInvalidateRect(platform::Hwnd window, const platform::Rect* rect, int erase);
platform::LRESULT VwUpdateWindow(platform::Hwnd window);
uintptr_t VwBeginPaint(platform::Hwnd window, platform::PaintStruct* paint);
int VwEndPaint(platform::Hwnd window, const platform::PaintStruct* paint);
uintptr_t VwGetDC(platform::Hwnd window);
int VwReleaseDC(platform::Hwnd window, uintptr_t dc);

// ---- Paint order and hit test -----------------------------------------------

uint32_t BuildPaintOrder();
uint32_t GetPaintOrderCount();
platform::Hwnd VwGetPaintListEntry(uint32_t n);
void ClearPaintOrderList();
// Appends the visible windows of the sibling chain that starts at `window`,
// each followed by its own visible children, up to 40 entries.
void CollectPaintOrder(platform::Hwnd window);
// The topmost visible window whose rectangle holds the point (real client
// coordinates); a point on the right or bottom edge counts as inside.
platform::Hwnd VwWindowFromPoint(int32_t x, int32_t y);

// ---- The real window --------------------------------------------------------

platform::Hwnd VwGetRealMainWnd();
void VwSetRealMainWnd(platform::Hwnd real);
platform::Hwnd VwGetMainWindow();
void VwSetMainWindow(platform::Hwnd window);
// Registers the class of that name (registered here first) with the window
// system, with VwRealWndProc as its procedure, and creates the real window.
platform::Hwnd VwCreateRealWindow(uint32_t exStyle, const char* className, const char* windowName,
                                  uint32_t style, int32_t x, int32_t y, int32_t width,
                                  int32_t height, platform::Hwnd parent, uintptr_t menu,
                                  uintptr_t instance, uintptr_t param);
platform::LRESULT VwRealWndProc(platform::Hwnd real, uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam);
int VwMessageBox(platform::Hwnd owner, const char* text, const char* caption, uint32_t type);

// ---- Messages ---------------------------------------------------------------

platform::LRESULT VwSendMessage(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam);
int VwPostMessage(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                  platform::LPARAM lParam);
void VwPostQuitMessage(int exitCode);
int VwTranslateMessage(const platform::Msg* msg);
int VwPeekMessage(platform::Msg* msg, platform::Hwnd window, uint32_t first, uint32_t last,
                  uint32_t remove);
int VwGetMessage(platform::Msg* msg, platform::Hwnd window, uint32_t first, uint32_t last);
platform::LRESULT VwDispatchMessage(const platform::Msg* msg);
platform::LRESULT VwCallWindowProc(platform::WndProc proc, platform::Hwnd window, uint32_t message,
                                   platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT VwDefWindowProc(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                                  platform::LPARAM lParam);

// Rewrites a message of the real window for the virtual window it belongs to.
// Returns 1 when `in` was a box; the caller then frees it (FreeMessageBox).
int VirtualRetargetMessage(platform::Msg* out, const platform::Msg* in);
// Frees the box a 0x600/0x601 message names; nothing for other messages.
void FreeMessageBox(const platform::Msg& msg);
// Boxes allocated and not yet freed.
uint32_t BoxedMessageCount();
// The modal window in front and the latest press made before it was
// shown: the pump drops every key and button message for it, or for a
// window inside it, whose press (platform::Msg::press) is no later; it was
// meant for what stood there before. Window 0: no gate.
struct VwInputGate {
    platform::Hwnd window = 0;
    uint32_t mark = 0;
};
// Returns the gate it replaces.
VwInputGate VwSetInputGate(VwInputGate gate);
// One pass over the queue: every message is translated, retargeted and
// dispatched, but what the input gate drops. 0 after taking WM_QUIT, else 1.
int VirtualPumpMessages(platform::Msg* buffer);
platform::LRESULT VirtualDispatchMessage(const platform::Msg* msg);
// Takes every queued boxed post out of the queue and frees its box.
void PurgeBoxedMessages();

// ---- Timers and hooks -------------------------------------------------------

uintptr_t VwSetTimer(platform::Hwnd window, uintptr_t id, uint32_t elapse,
                     platform::TimerProc callback);
int VwKillTimer(platform::Hwnd window, uintptr_t id);
uint32_t VwSetWindowsHookEx(int hookId, platform::HookProc proc, uintptr_t module,
                            uint32_t threadId);
int VwUnhookWindowsHookEx(uint32_t hook);
platform::LRESULT VwCallNextHookEx(uint32_t hook, int code, platform::WPARAM wParam,
                                   platform::LPARAM lParam);
