/*
 * Draws a map figure in one of two ways, chosen by a flag that all these sprites share. With the
 * flag off, the base class draws the cell, if need be with a tint word lent to it; with it on, a
 * sprite with overlay bits gets an outline and others nothing. The free functions at the end reach
 * the sprite through its visual object. Code that turns the flag on must turn it off before the
 * next normal drawing.
 */
#include "ui/pictures/unit_sprite.h"

#include "framework/back_buffer.h"
#include "framework/dib_rect.h"
#include "framework/draw_flags.h"
#include "framework/pixel_buffer.h"
#include "framework/visual_object.h"

namespace {

bool g_overlayPass = false;

int ChangeBits(std::int32_t& set, int bits, bool on) {
    const std::int32_t previous = set;
    set = on ? (set | bits) : (set & ~bits);
    return set != previous ? 1 : 0;
}

}  // namespace

void SetUnitSpriteOverlayPass(bool on) {
    g_overlayPass = on;
}

bool IsUnitSpriteOverlayPass() {
    return g_overlayPass;
}

int CUnitSprite::SetOverlayBits(int bits, bool on) {
    return ChangeBits(overlayBits_, bits, on);
}

int CUnitSprite::SetTintBits(int bits, bool on) {
    return ChangeBits(tintBits_, bits, on);
}

void CUnitSprite::Draw(int x, int y, const DibRect& clip) {
    if ((GetDrawFlags() & kDrawHidden) != 0) {
        return;
    }
    if (!g_overlayPass) {
        // A word of the sprite's own beats any tint. The tint word sits in drawFlags_ just for the
        // base call and is put back after it; left there, it would count as the sprite's own word
        // next time.
        const std::uint32_t own = GetDrawFlags();
        if (own == 0) {
            // The lowest bit wins: tintBits_ 6 holds bits 2 and 4, so i = 1 matches first.
            for (int i = 0; i < 3; ++i) {
                if ((tintBits_ & (1 << i)) != 0) {
                    drawFlags_ = kTintWords[i];
                    break;
                }
            }
        }
        CPhasedSprite::Draw(x, y, clip);
        drawFlags_ = own;
        return;
    }
    if (overlayBits_ == 0) {
        return;
    }
    CMemDIB* target = GetBackBuffer();
    PixelBuffer* picture = LiveBankBuffer();
    DibRect cell;
    if (target == nullptr || picture == nullptr || !GetImageRect(&cell)) {
        return;
    }
    const DibRect placed{x, y, x + GetWidth(), y + GetHeight()};
    const DibRect screen{0, 0, target->GetWidth(), target->GetHeight()};
    const DibRect shown = IntersectRect(IntersectRect(placed, clip), screen);
    if (IsEmptyRect(shown)) {
        return;
    }
    const DecodedDrawFlags flags = DecodeDrawFlags(GetDrawFlags());
    const int level =
        (flags.mode & kDrawAlpha) != 0 && flags.level < 256 ? static_cast<int>(flags.level) : 255;
    // The source origin moves by what was clipped: with x = -10 and shown.left 0, the copy starts
    // 10 columns into the cell.
    picture->DrawOutline(*target, shown.left, shown.top, shown.right - shown.left,
                         shown.bottom - shown.top, cell.left + shown.left - x,
                         cell.top + shown.top - y, level, kOverlayColor, 0);
}

namespace {

// A null object or another sprite class gives 0, just like bits that were already so.
int SetUnitSpriteBits(CVisualObject* object, int bits, bool on, bool overlay) {
    auto* sprite = object != nullptr ? dynamic_cast<CUnitSprite*>(object->GetSprite()) : nullptr;
    if (sprite == nullptr) {
        return 0;
    }
    const int changed = overlay ? sprite->SetOverlayBits(bits, on) : sprite->SetTintBits(bits, on);
    if (changed != 0) {
        object->Invalidate();
    }
    return changed;
}

}  // namespace

int SetUnitSpriteOverlay(CVisualObject* object, int bits, bool on) {
    return SetUnitSpriteBits(object, bits, on, true);
}

int SetUnitSpriteTint(CVisualObject* object, int bits, bool on) {
    return SetUnitSpriteBits(object, bits, on, false);
}
