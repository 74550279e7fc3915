#pragma once
// The tables of the virtual-window layer, shared by the window manager
// (virtual_window.cpp) and the message routing (window_shims.cpp). Not for use
// outside framework/.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/virtual_window.h"

namespace vw {

struct Record {
    platform::Hwnd handle = 0;  // 0 = free
    platform::WndProc proc = nullptr;
    uint32_t style = 0;
    platform::Hwnd parent = 0;
    platform::Hwnd firstChild = 0;
    platform::Hwnd prevSibling = 0;
    platform::Hwnd nextSibling = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t classSlot = 0;
    int32_t visible = 0;
    int32_t disabled = 0;
    int32_t erasePending = 0;
    int32_t controlId = 0;
    // Set while the tree is being destroyed, so that a window procedure that
    // destroys its window again from WM_DESTROY does not free it twice.
    bool destroying = false;
};

struct ClassSlot {
    bool used = false;
    // The table's own copies of the names; the record points at them.
    std::string name;
    std::string menuName;
    platform::WndClass wc;
};

struct TimerEntry {
    uintptr_t id = 0;  // 0 = free; compared in its low 16 bits
    platform::Hwnd window = 0;
    uint32_t elapse = 0;
    platform::TimerProc callback = nullptr;
};

struct HookEntry {
    int hookId = 0;  // 0 = free, -1 = removed
    platform::HookProc proc = nullptr;
};

struct State {
    std::array<Record, kVwMaxWindows + 1> records{};  // index = handle; 0 unused
    std::array<ClassSlot, kVwMaxClasses> classes{};
    std::vector<platform::Hwnd> focus;  // bottom first; the back is the focus window
    platform::Hwnd capture = 0;
    std::vector<platform::Hwnd> paintOrder;
    VwWindowedQuery windowedQuery = nullptr;
    platform::Hwnd mainWindow = 2;
    platform::Hwnd realWindow = 0;
    std::array<TimerEntry, kVwMaxTimers> timers{};
    std::array<HookEntry, kVwMaxHooks> hooks{};
    // Boxed posts by id; the posted message carries the id, never an address.
    std::unordered_map<uint32_t, platform::Msg> boxes;
    uint32_t nextBoxId = 1;
    int defaultProcessed = 0;
    // WM_SETCURSOR and WM_MOUSEACTIVATE being handled by the real window's
    // procedure, outermost first.
    int cursorMessageDepth = 0;
    VwInputGate inputGate;
};

State& S();

// The live record of a handle, or null.
Record* Live(platform::Hwnd window);
// The main window while the real window exists.
bool IsMain(platform::Hwnd window);

// The virtual side of the operations whose shims also act on the real window.
int DestroyWindow(platform::Hwnd window);
void DestroyTree(platform::Hwnd window, bool withMessages);
int ShowWindow(platform::Hwnd window, int command);
int MoveWindow(platform::Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height,
               int repaint);
int SetWindowPos(platform::Hwnd window, int32_t x, int32_t y, int32_t width, int32_t height,
                 uint32_t flags);
int BringWindowToTop(platform::Hwnd window);
platform::Hwnd SetForegroundWindow(platform::Hwnd window);
intptr_t SetWindowLong(platform::Hwnd window, int index, intptr_t value);
int GetClientRect(platform::Hwnd window, platform::Rect* rect);
int GetWindowRect(platform::Hwnd window, platform::Rect* rect);
int ClientToScreen(platform::Hwnd window, platform::Point* point);
int ScreenToClient(platform::Hwnd window, platform::Point* point);
int InvalidateRect(platform::Hwnd window, int erase);
platform::LRESULT UpdateWindow(platform::Hwnd window);
uintptr_t BeginPaint(platform::Hwnd window, platform::PaintStruct* paint);
int EndPaint(platform::Hwnd window, const platform::PaintStruct* paint);
platform::Hwnd SetFocus(platform::Hwnd window);
platform::Hwnd SetCapture(platform::Hwnd window);
void DropFocus(platform::Hwnd window);
// Calls the window procedure of a live record directly; 0 otherwise.
platform::LRESULT Call(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                       platform::LPARAM lParam);
// Empties the timer, hook and box tables.
void ResetRouting();

}  // namespace vw
