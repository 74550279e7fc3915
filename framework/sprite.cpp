/*
 * Draws a sprite with its key colour left out and tells whether a point hits it. CSprite::HitTest
 * checks the cell and the live bank picture first, then compares the pixel from ReadPixel with the
 * same key that Draw passes on. CButtonSprite tests its bounds instead and keeps a state number
 * that serves as its frame.
 */
#include "framework/sprite.h"

#include <optional>

#include "framework/pixel_buffer.h"

void CSprite::Draw(int x, int y, const DibRect& clip) {
    DrawContent(x, y, width_, height_, 0, 0, clip, true, colorKey_);
}

namespace {

// The value of pixel (x, y) as the hit test compares it with the key;
// nothing for a pixel it cannot read.
std::optional<std::uint32_t> ReadPixel(const PixelBuffer& picture, int x, int y) {
    if (picture.bits == nullptr || x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return std::nullopt;
    }
    const int depth = picture.Depth();
    const std::uint8_t* row = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.stride;
    // At 4 bits, x = 5 gives 20 / 8 = byte 2, and the odd x then picks its low nibble.
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * depth / 8;
    switch (depth) {
        case 4:
            return (x & 1) == 0 ? (*p >> 4) : (*p & 0x0F);
        case 8:
            return *p;
        case 16:
            return LoadU16(p);
        case 24:
            // Built in the layout of a 24-bit colour key, with the top bit set and red in the low
            // byte, so the two compare directly.
            return 0x80000000u + p[0] * 65536u + p[1] * 256u + p[2];
        default:
            return std::nullopt;
    }
}

}  // namespace

bool CSprite::HitTest(int x, int y) const {
    DibRect cell;
    if (IsHidden() || !GetImageRect(&cell)) {
        return false;
    }
    if (x < 0 || x > cell.right - cell.left - 1 || y < 0 || y > cell.bottom - cell.top - 1) {
        return false;
    }
    const PixelBuffer* picture = LiveBankBuffer();
    if (picture == nullptr) {
        return false;
    }
    if (rectHit_ != 0) {
        return true;
    }
    const std::optional<std::uint32_t> value = ReadPixel(*picture, cell.left + x, cell.top + y);
    // A pixel that cannot be read is no hit.
    return value.has_value() && *value != static_cast<std::uint32_t>(colorKey_);
}

int CButtonSprite::SetFrame(int frame) {
    if (frame == -1) {
        frame = state_ + 1 >= kStateCount ? 0 : state_ + 1;
    }
    SetState(frame);
    return state_;
}

bool CButtonSprite::HitTest(int x, int y) const {
    return x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight();
}

int CButtonSprite::SetState(int state) {
    const int previous = state_;
    state_ = state;
    return previous;
}
