#pragma once
// The screen: one 16-bit 5-5-5 back buffer (bottom-up rows) that the
// visual-object windows draw into, the screen-wide dirty rectangles, the lock
// that holds presents back, and the five-step fade. Presenting gathers the
// dirty areas of all windows into a short list of rectangles (rect_list.h:
// near ones join, many become their union), repaints the dirty windows
// bottom to top inside each, and shows those rectangles in the real window.

#include <cstdint>
#include <vector>

#include "framework/dib_rect.h"

class CMemDIB;

// The colour a new back buffer is filled with.
inline constexpr std::uint32_t kBackBufferFill = 0x80080808u;

enum FadeState : int { kFadeNone = 0, kFadeOut = 1, kFadeDark = 2, kFadeIn = 3 };

// Screen rectangle (real client coordinates) and depth, set before the back
// buffer is made.
void SetScreenRect(const DibRect& rect);
const DibRect& GetScreenRect();
int GetScreenWidth();
int GetScreenHeight();
void SetScreenDepth(int depth);

// Makes the back buffer of the screen size, filled with kBackBufferFill;
// false when the screen size or depth is unusable.
bool CreateBackBuffer();
void DestroyBackBuffer();

// 1 when a fade or the lock held it back; else whether anything was shown
// (0 when nothing was dirty or there is no real window).
int PresentScreen();
// Shows the whole back buffer; 0 without back buffer or real window.
int PresentAll();
// Redraws the dirty parts of the windows; 1 with the redrawn rectangles (not
// overlapping) in |*areas|, 0 when nothing is to be shown.
int RepaintDirtyWindows(std::vector<DibRect>* areas);
void RedrawBackBuffer();
// Adds to the screen's dirty rectangles (back-buffer coordinates).
void MergeScreenDirtyRect(const DibRect& rect);
// The rectangle holding all of them.
DibRect GetScreenDirtyRect();

void LockScreen();
void UnlockScreen();
int GetScreenLock();

class ScreenLockGuard {
public:
    ScreenLockGuard() { LockScreen(); }
    ~ScreenLockGuard() { UnlockScreen(); }
    ScreenLockGuard(const ScreenLockGuard&) = delete;
    ScreenLockGuard& operator=(const ScreenLockGuard&) = delete;
};

// 1: fade out (from state 0), 3: fade in (from state 2); 1 when it starts.
int StartFade(int kind);
// 1 while a step was made.
int StepFade();
// From state 0: the picture a fade-out ends with (DarkenScreen with the last
// step's shift), shown at once, and state 2, for a screen with nothing on it
// to fade; 1 when it did. In any other state 0, and nothing changes.
int DarkenAtOnce();
// From state 2: when the picture a fade-in would end with is so dark that
// every step before the last would show it black (no 5-bit channel above 1),
// so that the fade-in shows nothing but its end, that picture shown at once
// and state 0; 1 when it did. Else, or in any other state, 0 and the screen
// stays as it was.
int LightAtOnceIfBlack();
int GetFadeState();
// Redraws every window, shifts each 5-bit channel of every pixel right by
// |shift| and shows the whole buffer.
void DarkenScreen(int shift);
// The pixel rule of DarkenScreen (bit 15 cleared).
inline std::uint16_t DarkenPixel(std::uint16_t p, int shift) {
    return static_cast<std::uint16_t>((((p & 0x7C00) >> shift) & 0x7C00) |
                                      (((p & 0x03E0) >> shift) & 0x03E0) | ((p & 0x001F) >> shift));
}
