#pragma once
// The text caret and the input method's place on the screen.
//
// There is one caret for the whole program, as on the desktop the game was
// written for: a window creates it, moves it, shows and hides it and
// destroys it. It is drawn over the window's picture each time the picture
// is shown, blinking, in picture coordinates; the window layer shows the
// picture again whenever the blink turns, so a still screen blinks too.
//
// The composition of typed text (the input method's window) is placed by
// SDL_SetTextInputRect in the SDL window's own coordinates: the point given
// in the picture is scaled and moved the way the renderer shows the picture.

#include <cstdint>
#include <optional>

#include "platform/window/messages.h"

namespace platform::sys {

// Half a blink: the caret is drawn for this long, then left out as long.
inline constexpr uint32_t kCaretBlinkMs = 530;

// Makes the caret of the window, hidden, at (0, 0). A caret another window
// had goes. False for no real window or an empty size.
bool CreateCaret(Hwnd window, int32_t width, int32_t height);
// False when there is no caret.
bool DestroyCaret();
bool SetCaretPos(int32_t x, int32_t y);
// Shows and hides are counted, as the desktop counts them: the caret is
// shown when every hide has its show. Showing starts the blink on.
bool ShowCaret(Hwnd window);
bool HideCaret(Hwnd window);
bool GetCaretPos(Point* point);
// Whether the caret would be drawn now: it exists, is shown and its blink is
// in the on half.
bool IsCaretDrawn();
// Shows the window's picture again when the blink turned since it was last
// drawn; the message queue calls it on every look.
void BlinkCaret();
// Milliseconds until the blink turns next, for a wait that must show it;
// none while no caret is shown.
std::optional<uint32_t> MsToCaretTurn();

// Where a point of a picture of the client size shows in an SDL window of
// the window size, as the renderer's logical size maps it: scaled by the
// smaller of the two ratios and centred.
Point PictureToWindow(Point picture, int32_t clientWidth, int32_t clientHeight, int32_t windowWidth,
                      int32_t windowHeight);
// Places the composition of typed text at (x, y) of the window's picture,
// one line of |lineHeight| picture pixels high. False for no real window.
bool SetCompositionPoint(Hwnd window, int32_t x, int32_t y, int32_t lineHeight);
// Leaves the composition where the desktop puts it by itself.
void ResetCompositionPoint();
// The rectangle last handed to SDL_SetTextInputRect, in the SDL window's
// coordinates; false when the composition is at its default place.
bool GetCompositionRect(Rect* rect);

}  // namespace platform::sys
