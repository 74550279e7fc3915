/*
 * Keeps the program's single blinking caret and the place where typed text is composed, both in
 * static state that the functions here share. CreateCaret hangs an overlay on the window, and each
 * showing of the picture then runs DrawOverlay, which notes whether the caret was drawn.
 * BlinkCaret compares that note with the clock and shows the picture again when they differ, so it
 * has to be called regularly, with MsToCaretTurn telling how long a wait may last.
 */
#include "platform/window/caret.h"

#include <SDL.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace platform::sys {
namespace {

class CaretOverlay : public IPresentOverlay {
public:
    void DrawOverlay(SDL_Renderer* renderer) override;
};

struct CaretState {
    Hwnd window = 0;
    int32_t width = 0;
    int32_t height = 0;
    Point at;
    // Shows minus hides: drawn at 1 (a new caret starts hidden, at 0).
    int shown = 0;
    uint32_t blinkStart = 0;
    // What the last showing of the picture drew.
    bool drawnLast = false;
    // Part of the static state, so the address given to AddPresentOverlay stays valid until
    // RemovePresentOverlay takes it back.
    CaretOverlay overlay;
};

CaretState& Caret() {
    static CaretState caret;
    return caret;
}

struct CompositionState {
    bool placed = false;
    Rect rect;
};

CompositionState& Composition() {
    static CompositionState composition;
    return composition;
}

// Inverts what lies under it where the renderer can; a light bar where it
// cannot (the software renderer has no custom blending).
void CaretOverlay::DrawOverlay(SDL_Renderer* renderer) {
    CaretState& c = Caret();
    // Noted even when nothing is drawn, or BlinkCaret would see a difference again on its next
    // call.
    c.drawnLast = IsCaretDrawn();
    if (!c.drawnLast) {
        return;
    }
    // White times (1 - destination) plus nothing gives the inverse: a channel of 40 becomes 215.
    // The alpha factors keep the destination's alpha as it was.
    const SDL_BlendMode invert = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(renderer, invert) != 0) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const SDL_Rect r{c.at.x, c.at.y, c.width, c.height};
    SDL_RenderFillRect(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// The blink starts on again: a caret that moves or appears is seen at once.
void RestartBlink() {
    Caret().blinkStart = timeGetTime();
}

}  // namespace

bool CreateCaret(Hwnd window, int32_t width, int32_t height) {
    // Checked before the old caret goes, so a refused call leaves the present caret in place.
    if (GetSdlWindow(window) == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    DestroyCaret();
    CaretState& c = Caret();
    c.window = window;
    c.width = width;
    c.height = height;
    c.at = {};
    c.shown = 0;
    c.drawnLast = false;
    AddPresentOverlay(window, &c.overlay);
    return true;
}

bool DestroyCaret() {
    CaretState& c = Caret();
    if (c.window == 0) {
        return false;
    }
    const bool wasDrawn = c.drawnLast;
    const Hwnd window = c.window;
    // The overlay is removed before the picture is shown again, so that showing wipes the caret
    // off the screen.
    RemovePresentOverlay(window, &c.overlay);
    c.window = 0;
    c.shown = 0;
    c.drawnLast = false;
    if (wasDrawn) {
        ShowPicture(window);
    }
    return true;
}

bool SetCaretPos(int32_t x, int32_t y) {
    CaretState& c = Caret();
    if (c.window == 0) {
        return false;
    }
    c.at = {x, y};
    RestartBlink();
    // Drawn at the new place on the next look at the queue.
    c.drawnLast = !IsCaretDrawn();
    return true;
}

bool ShowCaret(Hwnd window) {
    CaretState& c = Caret();
    if (c.window == 0 || (window != 0 && window != c.window)) {
        return false;
    }
    // Shows do not pile up beyond 1: after two shows a single hide is enough to hide the caret.
    if (c.shown < 1) {
        ++c.shown;
    }
    RestartBlink();
    return true;
}

bool HideCaret(Hwnd window) {
    CaretState& c = Caret();
    if (c.window == 0 || (window != 0 && window != c.window)) {
        return false;
    }
    // Hides do pile up: from 0, two hides give -2, and three shows are needed before the caret is
    // seen.
    --c.shown;
    return true;
}

bool GetCaretPos(Point* point) {
    const CaretState& c = Caret();
    if (c.window == 0 || point == nullptr) {
        return false;
    }
    *point = c.at;
    return true;
}

bool IsCaretDrawn() {
    const CaretState& c = Caret();
    if (c.window == 0 || c.shown < 1) {
        return false;
    }
    // Even halves are on: 0 to 529 ms drawn, 530 to 1059 ms left out, drawn again from 1060 ms.
    return (ElapsedMs(c.blinkStart, timeGetTime()) / kCaretBlinkMs) % 2 == 0;
}

void BlinkCaret() {
    CaretState& c = Caret();
    if (c.window != 0 && !IsWindow(c.window)) {
        // Its window went without destroying it.
        c.window = 0;
        c.shown = 0;
        return;
    }
    if (c.window != 0 && IsCaretDrawn() != c.drawnLast) {
        // Whatever happens, the turn is shown only once.
        c.drawnLast = IsCaretDrawn();
        ShowPicture(c.window);
    }
}

std::optional<uint32_t> MsToCaretTurn() {
    const CaretState& c = Caret();
    if (c.window == 0 || c.shown < 1) {
        return std::nullopt;
    }
    // Between 1 and kCaretBlinkMs, never 0: 600 ms after the start, 70 ms of the second half are
    // gone and 460 remain.
    return kCaretBlinkMs - ElapsedMs(c.blinkStart, timeGetTime()) % kCaretBlinkMs;
}

Point PictureToWindow(Point picture, int32_t clientWidth, int32_t clientHeight, int32_t windowWidth,
                      int32_t windowHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) {
        return picture;
    }
    // A 640x480 picture in a 1920x1080 window has ratios 3 and 2.25, so the scale is 2.25. The
    // picture is then 1440 wide, which leaves a bar of 240 on the left and none on top; the point
    // (100, 50) lands at (465, 112).
    const float scale =
        std::min(static_cast<float>(windowWidth) / static_cast<float>(clientWidth),
                 static_cast<float>(windowHeight) / static_cast<float>(clientHeight));
    const float left =
        (static_cast<float>(windowWidth) - static_cast<float>(clientWidth) * scale) / 2;
    const float top =
        (static_cast<float>(windowHeight) - static_cast<float>(clientHeight) * scale) / 2;
    return {static_cast<int32_t>(left + static_cast<float>(picture.x) * scale),
            static_cast<int32_t>(top + static_cast<float>(picture.y) * scale)};
}

bool SetCompositionPoint(Hwnd window, int32_t x, int32_t y, int32_t lineHeight) {
    SDL_Window* sdl = GetSdlWindow(window);
    Rect client;
    if (sdl == nullptr || !GetClientRect(window, &client)) {
        return false;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(sdl, &windowWidth, &windowHeight);
    const Point top =
        PictureToWindow({x, y}, client.right, client.bottom, windowWidth, windowHeight);
    // The opposite corner is mapped as well, so the line height scales with the picture. The area
    // is one picture pixel wide, and each side is kept to at least 1 where the window is smaller
    // than the picture.
    const Point bottom = PictureToWindow({x + 1, y + lineHeight}, client.right, client.bottom,
                                         windowWidth, windowHeight);
    SDL_Rect r{top.x, top.y, std::max(bottom.x - top.x, 1), std::max(bottom.y - top.y, 1)};
    SDL_SetTextInputRect(&r);
    // Stored as left, top, right and bottom edges, while SDL's rectangle holds a width and a
    // height.
    Composition() = {true, {r.x, r.y, r.x + r.w, r.y + r.h}};
    return true;
}

void ResetCompositionPoint() {
    Composition().placed = false;
}

bool GetCompositionRect(Rect* rect) {
    const CompositionState& c = Composition();
    if (!c.placed || rect == nullptr) {
        return false;
    }
    *rect = c.rect;
    return true;
}

}  // namespace platform::sys
