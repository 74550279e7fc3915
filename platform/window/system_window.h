#pragma once
// The window system under the game: real top-level windows on SDL2, the
// thread's message queue, timers, focus, activation and mouse capture.
//
// A real window shows a picture of a fixed size (its client size, 1024 x 768
// for the game) scaled to whatever size the SDL window has; every client
// coordinate this layer hands out is in that picture. SDL events become
// message records with the codes of messages.h and are queued in order with
// the posted messages. Everything here runs on the one user-interface thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/messages.h"

namespace platform::sys {

// Starts the video subsystem when it is not running; false, reported, when
// there is no display to show windows on: the subsystem does not start, or
// with no driver asked for (SDL_VIDEODRIVER) only one that shows nothing
// does.
bool StartVideo();

// Classes. The class name is copied. False when the name is taken or empty.
bool RegisterClass(const WndClass& wc);
bool UnregisterClass(const char* className);

// Creates a top-level window of a registered class: an SDL window with a
// renderer whose logical size is the client size (width x height). Sends
// WM_CREATE (a -1 answer destroys the window and fails), then WM_SIZE and
// WM_MOVE. Shown at once with WS_VISIBLE. 0 on failure.
Hwnd CreateWindowEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                    int32_t x, int32_t y, int32_t width, int32_t height, Hwnd parent,
                    uintptr_t menu, uintptr_t instance, uintptr_t param);
// Sends WM_DESTROY and WM_NCDESTROY, closes the SDL window and drops the
// window's timers and queued messages.
bool DestroyWindow(Hwnd window);
bool IsWindow(Hwnd window);
// The lowest real window of that class (and title, when one is given).
Hwnd FindWindow(const char* className, const char* windowName);
// The class the window was created with ("" for no window).
std::string GetClassName(Hwnd window);

// Returns whether the window was visible before.
bool ShowWindow(Hwnd window, int command);
bool IsWindowVisible(Hwnd window);
bool SetWindowText(Hwnd window, const char* text);
bool GetWindowPlacement(Hwnd window, WindowPlacement* placement);
// Moves the window on the desktop and sets its client size (the picture
// size); sends WM_MOVE and WM_SIZE on a change.
bool MoveWindow(Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool SetWindowPos(Hwnd window, Hwnd insertAfter, int32_t x, int32_t y, int32_t width,
                  int32_t height, uint32_t flags);
// Desktop-size full screen on, or back to the window.
bool SetFullScreen(Hwnd window, bool fullScreen);
bool GetClientRect(Hwnd window, Rect* rect);
bool GetWindowRect(Hwnd window, Rect* rect);
// Screen coordinates are the client coordinates plus the window's position
// on the desktop.
bool ClientToScreen(Hwnd window, Point* point);
bool ScreenToClient(Hwnd window, Point* point);
// The window rectangle that gives a client area of `rect`. Windows here have
// no frame inside their size (the desktop draws decorations outside it), so
// the rectangle stays as it is.
bool AdjustWindowRectEx(Rect* rect, uint32_t style, bool menu, uint32_t exStyle);
// The desktop's rectangle (the first display's bounds).
Rect GetDesktopRect();

intptr_t GetWindowLong(Hwnd window, int index);
intptr_t SetWindowLong(Hwnd window, int index, intptr_t value);

// Device contexts are tokens that name the window they were taken from.
uintptr_t GetDC(Hwnd window);
int ReleaseDC(Hwnd window, uintptr_t dc);
uintptr_t BeginPaint(Hwnd window, PaintStruct* paint);
bool EndPaint(Hwnd window, const PaintStruct* paint);
// Marks the window as needing paint: a WM_PAINT comes when nothing else
// is queued for it.
bool InvalidateRect(Hwnd window, const Rect* rect, bool erase);
// Sends the pending WM_PAINT at once.
bool UpdateWindow(Hwnd window);

// Activation and keyboard focus follow the SDL window's input focus; showing
// or raising a window activates it too.
Hwnd GetActiveWindow();
Hwnd GetFocus();
bool SetForegroundWindow(Hwnd window);
bool BringWindowToTop(Hwnd window);

// Mouse capture: mouse messages keep going to the window while the mouse is
// outside it.
Hwnd SetCapture(Hwnd window);
bool ReleaseCapture();
Hwnd GetCapture();

// Shows a message box with the buttons of the type (MB_OK ...; the text and
// caption in code page 950, also written to the diagnostics channel) and
// waits for the player's answer, the button's ID. A box the system cannot
// show is drawn by the program in a window of its own (DrawnMessageBox). 0
// when no box could be shown at all; IDOK at once under the dummy and
// offscreen video drivers, where nobody could answer.
int MessageBox(Hwnd owner, const char* text, const char* caption, uint32_t type);
// The same with the text and caption in UTF-8.
int MessageBoxUtf8(Hwnd owner, std::string_view text, std::string_view caption, uint32_t type);

// Messages. Posting needs a live real window or 0 (a thread message).
bool PostMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Takes SDL events into the queue, then looks for the first message that
// matches the filter (window 0 = any; first = last = 0: any message); a
// pending WM_PAINT or a due timer comes when no queued message matches.
bool PeekMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last, uint32_t remove);
// The number (Msg::press) of the latest key or button the player pressed,
// once what SDL holds has been taken into the queue: a message whose press
// is no later was pressed before this call.
uint32_t LatestPress();
// Waits for a matching message; 0 for WM_QUIT, else 1.
int GetMessage(Msg* msg, Hwnd window, uint32_t first, uint32_t last);
// Waits until something may have arrived: a step of the clock.
void WaitMessage();
// The longest a loop of the program sleeps between passes when nothing is
// due: what it looks at without a message (a second start's call to come
// forward) is still seen promptly.
inline constexpr uint32_t kLongestIdleWaitMs = 250;
// Asks the next WaitMessageTimeout to end by |time| of the program's clock
// at the latest: a frame falls due then. The earliest time asked since the
// last wait holds.
void WakeBy(uint32_t time);
// The loops' wait between two passes: returns at once when a message is
// queued, a window waits for paint or a timer is due; otherwise sleeps
// until new input comes, the next timer falls due, the caret's blink
// turns, the time WakeBy asked for or |ms| have passed, whichever is first.
// Either way the time WakeBy asked for is used up. A wait of a millisecond
// or less is the plain nap a pass always took (none for 0), and so is every
// wait while a clock is installed in the system's place (a test's), unless
// whole waits are asked for (installed_clock_waits.h): then it sleeps on
// that clock, which moves on a millisecond at a time.
void WaitMessageTimeout(uint32_t ms);
// Key-downs of Backspace, Tab, Enter and Escape queue their WM_CHAR next.
// (Typed text arrives as WM_CHAR bytes of its own.)
bool TranslateMessage(const Msg* msg);
LRESULT DispatchMessage(const Msg* msg);
LRESULT SendMessage(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Default handling: WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE; WM_CLOSE
// destroys the window; WM_PAINT validates; WM_SETCURSOR shows the class
// cursor; WM_ERASEBKGND answers whether the class has a background.
LRESULT DefWindowProc(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Number of messages waiting in the queue (posted and input).
size_t QueuedMessageCount();

// Timers send WM_TIMER (wParam = id) to the window each time `elapse`
// milliseconds of the program's clock have passed, at most one pending at a
// time. Setting an existing window/id pair restarts it. Returns id or 0.
uintptr_t SetTimer(Hwnd window, uintptr_t id, uint32_t elapse);
bool KillTimer(Hwnd window, uintptr_t id);

// The last mouse position seen, in screen coordinates.
Point GetCursorPos();
// Whether the left or the right mouse button is held, as the button events
// taken from SDL so far left them.
bool IsMouseButtonDown();
// The mouse cursor shown now, as a token that SetCursor takes back: the
// last one SetCursor took, even where the video driver draws none (the
// dummy driver); SDL's own before any; 0 when none is set. While the
// pointer is away over another window, and no window of the program holds
// the capture, the arrow: that window's cursor shows, whatever the program
// set (it shows again when the pointer comes back).
uintptr_t GetCursor();
// Shows the cursor of a token from GetCursor, ArrowCursor or
// LoadResourceCursor (platform/window/cursors.h); returns the previous one.
uintptr_t SetCursor(uintptr_t cursor);
// The system's arrow cursor as a token for SetCursor; where the video driver
// has no cursors, a token that only stands for it.
uintptr_t ArrowCursor();

uint32_t GetCurrentThreadId();

// Destroys every real window, empties the queue and the tables and closes the
// SDL video subsystem.
void Shutdown();

}  // namespace platform::sys
