/*
 * Paints a plate straight from its stored colour at each draw, with no bitmap kept for it. Create
 * stores the size, colour and style and loads the optional picture; Draw then either centres that
 * picture or fills the box and lays bevel lines over the fill. Fill and lines go through one
 * clipping helper, so a partial redraw touches only pixels inside the clip.
 */
#include "ui/text/keld_plate_ctrl.h"

#include <algorithm>

#include "framework/back_buffer.h"
#include "framework/dib_rect.h"
#include "ui/text/plate_parts.h"

namespace {

// Scales the three low bytes by numerator / 10 and ignores the top byte of the input. A channel of
// 200 becomes 140 with numerator 7; with 14 it would be 280 and is held at 255, as a larger value
// would spill into the next channel.
std::uint32_t Shade(std::uint32_t color, int numerator) {
    std::uint32_t out = 0x80000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto channel = static_cast<int>((color >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::min(channel * numerator / 10, 255)) << shift;
    }
    return out;
}

// A line or the fill, cut to the clip; |flags| is the draw mode.
void FillInClip(int x, int y, int width, int height, std::uint32_t color, std::uint32_t flags,
                const DibRect& clip) {
    const DibRect box = IntersectRect({x, y, x + width, y + height}, clip);
    if (IsEmptyRect(box)) {
        return;
    }
    CDIB fill;
    fill.SetColorRect(box.right - box.left, box.bottom - box.top, color);
    fill.SetDrawFlags(flags);
    fill.FillColorRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace

std::uint32_t CKeldPlateCtrl::DarkShade(std::uint32_t color) {
    return Shade(color, 7);
}

std::uint32_t CKeldPlateCtrl::LightShade(std::uint32_t color) {
    return Shade(color, 14);
}

void CKeldPlateCtrl::Create(int width, int height, int frameStyle, std::uint32_t color,
                            std::int32_t pictureId) {
    width_ = static_cast<std::int16_t>(std::clamp(width, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
    frameStyle_ = frameStyle;
    color_ = color;
    // Dropped first, so creating the plate again with picture -1 does not keep the old one.
    picture_.reset();
    if (pictureId != -1) {
        picture_ = std::make_unique<CSprite>();
        if (!picture_->SetImage(pictureId)) {
            // A failed load leaves null, the same state as no picture, which Draw tests for.
            picture_.reset();
        } else {
            picture_->SetDrawFlags(kPlateDrawFlags);
        }
    }
}

void CKeldPlateCtrl::Draw(int x, int y, const DibRect& clip) {
    const int w = GetWidth();
    const int h = GetHeight();
    if (IsHidden() || !RectsMeet({x, y, x + w, y + h}, clip)) {
        return;
    }
    if (frameStyle_ == kPictureOnly) {
        if (picture_ != nullptr) {
            // A picture larger than the plate gets a negative offset and overhangs it on both
            // sides; only the clip bounds it.
            picture_->Draw(x + (w - picture_->GetWidth()) / 2, y + (h - picture_->GetHeight()) / 2,
                           clip);
        }
        return;
    }
    FillInClip(x, y, w, h, color_, fillFlags_, clip);
    const std::uint32_t dark = DarkShade(color_);
    const std::uint32_t light = LightShade(color_);
    auto line = [&clip](int lx, int ly, int lw, int lh, std::uint32_t color) {
        // Lines use draw mode 0 whatever SetFillDrawFlags set, so the bevel does not follow the
        // fill's mode.
        FillInClip(lx, ly, lw, lh, color, 0, clip);
    };
    // The order matters where lines cross, as later ones win. Outer lines stop one pixel short, so
    // the bottom right corner pixel keeps the fill: at w = 10 the bottom line covers x 0 to 8 and
    // the right line stops above the last row. A style that is neither raised nor sunken shows the
    // bare fill.
    if (frameStyle_ == kRaised) {
        line(x, y, w - 1, 1, light);
        line(x, y, 1, h - 1, light);
        line(x + 1, y + h - 2, w - 2, 1, dark);
        line(x + w - 2, y + 1, 1, h - 2, dark);
        line(x, y + h - 1, w - 1, 1, kNearBlack);
        line(x + w - 1, y, 1, h - 1, kNearBlack);
    } else if (frameStyle_ == kSunken) {
        line(x, y + h - 1, w - 1, 1, light);
        line(x + w - 1, y, 1, h - 1, light);
        line(x + 1, y + 1, w - 2, 1, dark);
        line(x, y, w - 1, 1, kNearBlack);
        line(x + 1, y + 1, 1, h - 2, dark);
        line(x, y, 1, h - 1, kNearBlack);
    }
}
