/*
 * Builds framed plates and separator bars of a requested size out of small pictures and keeps each
 * result as one sprite. The Create functions fill in the size, the part numbers and the insets,
 * and Render then composes the bitmap: centre first, then edges, then corners, each covering what
 * lies beneath. Draw just copies the finished sprite, so a change of size or parts needs another
 * Create call. When no bitmap can be made, the sprite stays null and Draw does nothing.
 */
#include "ui/keld_base_plate.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "ui/plate_parts.h"
#include "ui/ui_shared.h"

namespace {

// A style's parts are consecutive pictures beginning at firstPicture, in the order of the part
// indices. The insets say how many outer columns and rows are cut from the border parts when the
// plate is put together.
struct PlateStyle {
    std::int32_t firstPicture;
    int insetX;
    int insetY;
};
constexpr PlateStyle kPlateStyles[] = {{242, 8, 8}, {6007, 0, 0}};

// Side cut of the separator's pictures, and the rows cut off their ends.
constexpr int kSeparatorSideCut = 3;
constexpr int kSeparatorEndCut = 8;

const CMemDIB* RenderedOf(const std::unique_ptr<CSprite>& sprite) {
    return sprite != nullptr ? sprite->GetMemDIB() : nullptr;
}

}  // namespace

void CKeldBasePlate::SetSize(int width, int height) {
    width_ = Side(width);
    height_ = Side(height);
}

void CKeldBasePlate::CreateStyled(int width, int height, int style) {
    SetSize(width, height);
    // The old part numbers are cleared first, so a style outside the table leaves -1 in every slot
    // and not the parts of an earlier plate. The insets are changed for a known style only.
    std::fill(std::begin(parts_), std::end(parts_), -1);
    if (style >= 0 && style < static_cast<int>(std::size(kPlateStyles))) {
        const PlateStyle& row = kPlateStyles[style];
        for (int i = 0; i < kPartCount; ++i) {
            parts_[i] = row.firstPicture + i;
        }
        insetX_ = row.insetX;
        insetY_ = row.insetY;
    }
    Render();
}

// Uses a run of consecutive pictures without a table entry: a first picture of 500 gives 500, 501
// and so on. The insets are set to 0, as they may still hold the values of an earlier style, and
// border parts are then used whole.
void CKeldBasePlate::CreateFromBase(int width, int height, std::int32_t firstPicture) {
    SetSize(width, height);
    for (int i = 0; i < kPartCount; ++i) {
        parts_[i] = firstPicture + i;
    }
    insetX_ = 0;
    insetY_ = 0;
    Render();
}

void CKeldBasePlate::Create(int width, int height, const std::int32_t (&parts)[kPartCount]) {
    SetSize(width, height);
    std::copy(std::begin(parts), std::end(parts), parts_);
    insetX_ = 0;
    insetY_ = 0;
    Render();
}

const CMemDIB* CKeldBasePlate::GetRendered() const {
    return RenderedOf(rendered_);
}

void CKeldBasePlate::Render() {
    // The old sprite is dropped before the new bitmap is requested, so after a failure GetRendered
    // gives null and no plate of the old size is drawn.
    rendered_.reset();
    const int w = GetWidth();
    const int h = GetHeight();
    CMemDIB* dib = NewPlateBitmap(w, h);
    if (dib == nullptr) {
        return;
    }
    PlatePart parts[kPartCount];
    for (int i = 0; i < kPartCount; ++i) {
        parts[i] = FindPlatePart(parts_[i]);
    }
    const int ix = insetX_;
    const int iy = insetY_;
    const PlatePart* last = nullptr;
    // Remembers the last part that has a picture. The calls follow the drawing order, so the
    // bottom right corner supplies the palette if it exists, and otherwise the nearest part before
    // it that does.
    auto used = [&last](const PlatePart& part) {
        if (part) {
            last = &part;
        }
    };
    // The centre under everything.
    const PlatePart& centre = parts[kCentre];
    if (centre) {
        // The centre's height is the step of this loop, which is why a missing centre has to be
        // skipped. The rows start at 0 and cover the whole plate, borders included.
        for (int y = 0; y < h; y += centre.Height()) {
            TilePlatePartAcross(*dib, centre, 0, 0, centre.Width(), centre.Height(), 0, y, w);
        }
    }
    used(centre);
    // Top and bottom edges lose their outer rows, left and right their outer
    // columns.
    const PlatePart& top = parts[kTop];
    TilePlatePartAcross(*dib, top, 0, iy, top.Width(), top.Height() - iy, 0, 0, w);
    used(top);
    const PlatePart& bottom = parts[kBottom];
    // The bottom edge keeps its upper rows and is moved so that they end at the plate's lower
    // side. With a height of 24 and an inset of 8, 16 rows are copied, and on a plate 100 high
    // they start at 84.
    TilePlatePartAcross(*dib, bottom, 0, 0, bottom.Width(), bottom.Height() - iy, 0,
                        h - (bottom.Height() - iy), w);
    used(bottom);
    const PlatePart& left = parts[kLeft];
    TilePlatePartDown(*dib, left, ix, 0, left.Width() - ix, left.Height(), 0, 0, h);
    used(left);
    const PlatePart& right = parts[kRight];
    TilePlatePartDown(*dib, right, 0, 0, right.Width() - ix, right.Height(),
                      w - (right.Width() - ix), 0, h);
    used(right);
    // The corners lose their outer columns and rows.
    const PlatePart& topLeft = parts[kTopLeft];
    // The edges were tiled over the full width and height, so the corners must come after them to
    // cover their ends.
    CopyPlatePart(*dib, topLeft, ix, iy, topLeft.Width() - ix, topLeft.Height() - iy, 0, 0);
    used(topLeft);
    const PlatePart& topRight = parts[kTopRight];
    CopyPlatePart(*dib, topRight, 0, iy, topRight.Width() - ix, topRight.Height() - iy,
                  w - (topRight.Width() - ix), 0);
    used(topRight);
    const PlatePart& bottomLeft = parts[kBottomLeft];
    CopyPlatePart(*dib, bottomLeft, ix, 0, bottomLeft.Width() - ix, bottomLeft.Height() - iy, 0,
                  h - (bottomLeft.Height() - iy));
    used(bottomLeft);
    const PlatePart& bottomRight = parts[kBottomRight];
    CopyPlatePart(*dib, bottomRight, 0, 0, bottomRight.Width() - ix, bottomRight.Height() - iy,
                  w - (bottomRight.Width() - ix), h - (bottomRight.Height() - iy));
    used(bottomRight);
    if (last != nullptr) {
        TakePlatePalette(*dib, *last);
    }
    rendered_ = MakePlateSprite(dib);
}

void CKeldBasePlate::Draw(int x, int y, const DibRect& clip) {
    if (rendered_ != nullptr && RectsMeet({x, y, x + GetWidth(), y + GetHeight()}, clip)) {
        rendered_->Draw(x, y, clip);
    }
}

// Composes a vertical bar of the given length from a top, a middle and a bottom picture. With top
// and bottom pictures 20 rows high, 12 rows of each remain after the end cut. For a length of 100
// the middle then fills 76 rows, starting at row 12.
void CKeldBasePlateSeparator::Create(int length) {
    width_ = kWidth;
    height_ = Side(length);
    rendered_.reset();
    const int h = GetHeight();
    CMemDIB* dib = NewPlateBitmap(kWidth, h);
    if (dib == nullptr) {
        return;
    }
    const PlatePart top = FindPlatePart(kTopPicture);
    const PlatePart middle = FindPlatePart(kMiddlePicture);
    const PlatePart bottom = FindPlatePart(kBottomPicture);
    constexpr int cut = kSeparatorSideCut;
    const int topRows = top ? top.Height() - kSeparatorEndCut : 0;
    const int bottomRows = bottom ? bottom.Height() - kSeparatorEndCut : 0;
    CopyPlatePart(*dib, top, cut, kSeparatorEndCut, top.Width() - 2 * cut, topRows, 0, 0);
    CopyPlatePart(*dib, bottom, cut, 0, bottom.Width() - 2 * cut, bottomRows, 0, h - bottomRows);
    // A picture with fewer rows than the end cut gives a negative count, for example 5 - 8 = -3.
    // Counting that as 0 keeps the middle from starting above the bitmap or running past its end.
    const int middleTop = std::max(topRows, 0);
    TilePlatePartDown(*dib, middle, cut, 0, middle.Width() - 2 * cut, middle.Height(), 0, middleTop,
                      h - std::max(bottomRows, 0) - middleTop);
    TakePlatePalette(*dib, middle);
    rendered_ = MakePlateSprite(dib);
}

void CKeldBasePlateSeparator::Draw(int x, int y, const DibRect& clip) {
    if (rendered_ != nullptr && RectsMeet({x, y, x + GetWidth(), y + GetHeight()}, clip)) {
        rendered_->Draw(x, y, clip);
    }
}

const CMemDIB* CKeldBasePlateSeparator::GetRendered() const {
    return RenderedOf(rendered_);
}
