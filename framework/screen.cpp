/*
 * Keeps the one back buffer and carries what the windows draw in it to the real window.
 * PresentScreen has RepaintDirtyWindows collect the dirty rectangles and redraw them, then
 * ShowAreas uploads the result. While the lock is held or a fade is on, PresentScreen leaves the
 * dirty rectangles where they are, so they add up until a later call. The fade goes its own way:
 * StepFade calls DarkenScreen, which redraws the windows, darkens the buffer and shows it through
 * PresentAll.
 */
#include "framework/screen.h"

#include <memory>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/virtual_window.h"
#include "framework/vo_window.h"
#include "platform/window/present.h"
#include "platform/window/rect_list.h"

namespace {

// A channel has five bits, so a shift by 5 turns even 31 into 0 and the last step is black.
constexpr int kFadeSteps = 5;

struct ScreenState {
    DibRect rect{0, 0, 0, 0};
    int depth = 16;
    std::unique_ptr<CMemDIB> backBuffer;
    // Back-buffer rectangles changed outside any window (a window gone).
    std::vector<DibRect> dirty;
    int lock = 0;
    int fadeState = kFadeNone;
    // Steps still to run in the current fade, from kFadeSteps down to 0.
    std::uint16_t fadeSteps = 0;
};

ScreenState& Screen() {
    static ScreenState state;
    return state;
}

// Shifts each 5-bit channel of every pixel of the 16-bit |buffer| right by
// |shift|.
void DarkenBuffer(CMemDIB& buffer, int shift) {
    // Works in place, so a second call darkens further what the first one left.
    for (int y = 0; y < buffer.GetHeight(); ++y) {
        std::uint8_t* row = buffer.GetPixelAddress(0, y);
        for (int x = 0; x < buffer.GetWidth(); ++x) {
            StoreU16(row + x * 2, DarkenPixel(LoadU16(row + x * 2), shift));
        }
    }
}

// Shows |areas| of the back buffer in the real window.
int ShowAreas(const std::vector<DibRect>& areas) {
    CMemDIB* buffer = Screen().backBuffer.get();
    const platform::Hwnd real = VwGetRealMainWnd();
    if (buffer == nullptr || real == 0) {
        return 0;
    }
    std::ptrdiff_t step = 0;
    const std::uint8_t* origin =
        buffer->GetRowAddress(0, 0, buffer->GetWidth(), buffer->GetHeight(), &step);
    platform::sys::PictureRows rows{origin, step, buffer->GetWidth(), buffer->GetHeight(),
                                    buffer->GetDepth()};
    // The areas are all uploaded before the one ShowPicture; a failed upload returns 0 without
    // showing.
    for (const DibRect& area : areas) {
        if (!platform::sys::UploadPicture(real, rows,
                                          {area.left, area.top, area.right, area.bottom})) {
            return 0;
        }
    }
    return platform::sys::ShowPicture(real) ? 1 : 0;
}

}  // namespace

void SetScreenRect(const DibRect& rect) {
    Screen().rect = rect;
}

const DibRect& GetScreenRect() {
    return Screen().rect;
}

int GetScreenWidth() {
    return Screen().rect.right - Screen().rect.left;
}

int GetScreenHeight() {
    return Screen().rect.bottom - Screen().rect.top;
}

void SetScreenDepth(int depth) {
    Screen().depth = depth;
}

bool CreateBackBuffer() {
    ScreenState& s = Screen();
    // The windows draw 5-5-5 pixels and the present copies two bytes each.
    if (s.depth != 16) {
        return false;
    }
    auto buffer = std::make_unique<CMemDIB>();
    // Rows bottom-up, as the window system's bitmaps keep them.
    if (!buffer->Create(s.depth, GetScreenWidth(), -GetScreenHeight(), nullptr, true)) {
        return false;
    }
    buffer->Fill(kBackBufferFill);
    // The old buffer goes only once the new one is made and filled, so a failure above leaves the
    // old screen in place.
    DestroyBackBuffer();
    // A new screen starts lit, whatever fade the one before it was left in.
    s.fadeState = kFadeNone;
    s.fadeSteps = 0;
    s.backBuffer = std::move(buffer);
    SetBackBuffer(s.backBuffer.get());
    return true;
}

void DestroyBackBuffer() {
    ScreenState& s = Screen();
    // The shared pointer is cleared before the buffer is freed, and only when it still points at
    // this one.
    if (GetBackBuffer() == s.backBuffer.get()) {
        SetBackBuffer(nullptr);
    }
    s.backBuffer.reset();
}

void MergeScreenDirtyRect(const DibRect& rect) {
    platform::sys::AddToRectList(&Screen().dirty, rect);
}

DibRect GetScreenDirtyRect() {
    return platform::sys::RectListBounds(Screen().dirty);
}

// Works in two passes, first gathering the dirty areas of the windows on screen and then drawing,
// because a window with nothing dirty must still be redrawn where it covers a dirty area.
int RepaintDirtyWindows(std::vector<DibRect>* areas) {
    ScreenState& s = Screen();
    if (BuildPaintOrder() == 0) {
        return 0;
    }
    platform::Point origin;
    VwGetRealClientOrigin(&origin.x, &origin.y);
    // The list is emptied before any drawing, so a rectangle merged during a Draw waits for the
    // next call. A moved-from vector has no promised content, hence the clear.
    std::vector<DibRect> r = std::move(s.dirty);
    s.dirty.clear();
    struct Kept {
        CVOWindow* window;
        DibRect rect;
    };
    std::vector<Kept> kept;
    const std::uint32_t count = GetPaintOrderCount();
    for (std::uint32_t n = 0; n < count; ++n) {
        const platform::Hwnd handle = VwGetPaintListEntry(n);
        auto* window = dynamic_cast<CVOWindow*>(CWnd::FromHandle(handle));
        if (window == nullptr) {
            continue;
        }
        platform::Rect w;
        VwGetWindowRect(handle, &w);
        const DibRect place{w.left - origin.x, w.top - origin.y, w.right - origin.x,
                            w.bottom - origin.y};
        if (!RectsMeet(place, s.rect)) {
            continue;
        }
        const DibRect& view = window->GetViewRect();
        // Dirty rectangles are in view coordinates: with the view's left at 100 and the window's
        // at 300, a left edge of 110 becomes 310 in the back buffer.
        for (const DibRect& dirty : window->GetDirtyRects()) {
            platform::sys::AddToRectList(
                &r, OffsetRect(dirty, place.left - view.left, place.top - view.top));
        }
        window->ResetDirty();
        kept.push_back({window, place});
    }
    areas->clear();
    for (const DibRect& dirty : r) {
        const DibRect area = IntersectRect(dirty, s.rect);
        if (!IsEmptyRect(area)) {
            areas->push_back(area);
        }
    }
    if (areas->empty()) {
        return 0;
    }
    // The areas do not overlap, so each pixel is drawn once by each window
    // that covers it, bottom to top, as a repaint of their union would.
    for (const Kept& k : kept) {
        for (const DibRect& area : *areas) {
            const DibRect clip = IntersectRect(area, k.rect);
            if (!IsEmptyRect(clip)) {
                k.window->Draw(k.rect.left, k.rect.top, clip);
            }
        }
    }
    return 1;
}

void RedrawBackBuffer() {
    std::vector<DibRect> areas;
    RepaintDirtyWindows(&areas);
}

int PresentScreen() {
    ScreenState& s = Screen();
    if (s.fadeState != kFadeNone || s.lock > 0) {
        return 1;
    }
    // Tested before the repaint, which would use up the dirty rectangles with nowhere to show
    // them.
    if (VwGetRealMainWnd() == 0) {
        return 0;
    }
    std::vector<DibRect> areas;
    if (RepaintDirtyWindows(&areas) == 0) {
        return 0;
    }
    return ShowAreas(areas);
}

int PresentAll() {
    ScreenState& s = Screen();
    if (s.backBuffer == nullptr) {
        return 0;
    }
    // Heeds neither the lock nor the fade state, which is what lets the fade steps reach the
    // window.
    return ShowAreas({{0, 0, s.backBuffer->GetWidth(), s.backBuffer->GetHeight()}});
}

void LockScreen() {
    ++Screen().lock;
}

void UnlockScreen() {
    ScreenState& s = Screen();
    // Locks nest: after two, the first unlock only counts down and the second presents. An unlock
    // too many leaves the count at 0 and presents as well.
    if (--s.lock <= 0) {
        s.lock = 0;
        PresentScreen();
    }
}

int GetScreenLock() {
    return Screen().lock;
}

int StartFade(int kind) {
    ScreenState& s = Screen();
    // A fade starts only from rest at the opposite end, so a call during a running fade returns 0
    // and does not restart it.
    if ((kind == kFadeOut && s.fadeState == kFadeNone) ||
        (kind == kFadeIn && s.fadeState == kFadeDark)) {
        s.fadeState = kind;
        s.fadeSteps = kFadeSteps;
        return 1;
    }
    return 0;
}

int StepFade() {
    ScreenState& s = Screen();
    if (s.fadeState == kFadeOut) {
        if (s.fadeSteps == 0) {
            s.fadeState = kFadeDark;
            return 0;
        }
        --s.fadeSteps;
        // The shifts run 1, 2, 3, 4, 5 over five calls; the sixth call finds no steps left and
        // sets kFadeDark.
        DarkenScreen(kFadeSteps - s.fadeSteps);
        return 1;
    }
    if (s.fadeState == kFadeIn) {
        if (s.fadeSteps == 0) {
            s.fadeState = kFadeNone;
            return 0;
        }
        --s.fadeSteps;
        // The shifts run 4, 3, 2, 1, 0, so the last step shows the full colours.
        DarkenScreen(s.fadeSteps);
        return 1;
    }
    return 0;
}

int DarkenAtOnce() {
    ScreenState& s = Screen();
    if (s.fadeState != kFadeNone) {
        return 0;
    }
    DarkenScreen(kFadeSteps);
    s.fadeState = kFadeDark;
    s.fadeSteps = 0;
    return 1;
}

int LightAtOnceIfBlack() {
    ScreenState& s = Screen();
    if (s.fadeState != kFadeDark) {
        return 0;
    }
    s.dirty.assign(1, s.rect);
    RedrawBackBuffer();
    CMemDIB* buffer = s.backBuffer.get();
    if (buffer == nullptr || buffer->GetDepth() != 16) {
        return 0;
    }
    // A channel of 1 is 0 at every step but the last, which shifts by 0.
    for (int y = 0; y < buffer->GetHeight(); ++y) {
        std::uint8_t* row = buffer->GetPixelAddress(0, y);
        for (int x = 0; x < buffer->GetWidth(); ++x) {
            // A shift by 1 leaves something as soon as one channel is 2 or more; the first such
            // pixel ends the search with the state still kFadeDark and nothing shown.
            if (DarkenPixel(LoadU16(row + x * 2), 1) != 0) {
                // Back to the black the fade-out left, for the fade-in.
                DarkenBuffer(*buffer, kFadeSteps);
                return 0;
            }
        }
    }
    s.fadeState = kFadeNone;
    s.fadeSteps = 0;
    PresentAll();
    return 1;
}

int GetFadeState() {
    return Screen().fadeState;
}

void DarkenScreen(int shift) {
    ScreenState& s = Screen();
    // The whole screen is marked dirty so that each shift starts from the windows' full colours.
    // Otherwise the steps would add up: 31 shifted by 1 and then by 2 gives 3 instead of 7.
    s.dirty.assign(1, s.rect);
    RedrawBackBuffer();
    CMemDIB* buffer = s.backBuffer.get();
    if (buffer == nullptr || buffer->GetDepth() != 16) {
        return;
    }
    DarkenBuffer(*buffer, shift);
    PresentAll();
}
