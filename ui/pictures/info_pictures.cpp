/*
 * Puts pictures together by copying plate parts into a fresh bitmap. Each builder finds its parts,
 * works out the size, makes the bitmap, copies the parts in and takes a palette, and Wrap then
 * puts the bitmap into a new sprite. Where parts overlap, the later copy goes on top, so the order
 * of the copies matters. Every early null return comes before a bitmap exists, so there is nothing
 * to release on those paths.
 */
#include "ui/pictures/info_pictures.h"

#include <algorithm>

#include "ui/text/plate_parts.h"

namespace {

// A sprite that shows the bitmap, taking over its reference.
std::unique_ptr<CSprite> Wrap(CMemDIB* dib) {
    if (dib == nullptr) {
        return nullptr;
    }
    auto sprite = std::make_unique<CSprite>();
    sprite->SetMemDIB(dib);
    return sprite;
}

// ceil(a / b) for b > 0.
int CeilDiv(int a, int b) {
    // Integer division cuts toward zero, so each sign needs its own form: 7 over 3 gives 9 / 3 =
    // 3, and -7 over 3 gives -(7 / 3) = -2.
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

// The three parts of a bar; the defaults follow the first.
struct BarParts {
    PlatePart first;
    PlatePart middle;
    PlatePart last;
};

BarParts FindBarParts(std::int32_t first, std::int32_t middle, std::int32_t last) {
    // Both defaults count from the first part, so a middle given by the caller does not move the
    // default last part.
    return {FindPlatePart(first), FindPlatePart(middle == -1 ? first + 1 : middle),
            FindPlatePart(last == -1 ? first + 2 : last)};
}

}  // namespace

std::unique_ptr<CSprite> BuildStackedPicture(std::int32_t top, std::int32_t bottom, int topHeight,
                                             int bottomHeight) {
    const PlatePart upper = FindPlatePart(top);
    if (!upper) {
        return nullptr;
    }
    const PlatePart lower = FindPlatePart(bottom);
    // A height of 0 is taken as it is; just the negative values mean the whole part.
    const int upperRows = topHeight < 0 ? upper.Height() : topHeight;
    const int lowerRows = bottomHeight < 0 ? lower.Height() : bottomHeight;
    CMemDIB* dib = NewPlateBitmap(upper.Width(), upperRows + lowerRows);
    if (dib == nullptr) {
        return nullptr;
    }
    CopyPlatePart(*dib, upper, 0, 0, upper.Width(), upperRows, 0, 0);
    // The lower part starts below the rows taken from the upper one, not below its full height: 12
    // rows of a 20-row top put it at row 12.
    CopyPlatePart(*dib, lower, 0, 0, lower.Width(), lowerRows, 0, upperRows);
    TakePlatePalette(*dib, upper);
    return Wrap(dib);
}

std::unique_ptr<CSprite> BuildHorizontalBar(bool round, int width, std::int32_t left,
                                            std::int32_t middle, std::int32_t right) {
    const BarParts parts = FindBarParts(left, middle, right);
    const int step = parts.middle.Width();
    // The step is the divisor of the tile count below, so 0 must not get past here.
    if (step <= 0) {
        return nullptr;
    }
    const int caps = parts.first.Width() + parts.last.Width();
    // Rounded up so that the middles leave no gap. Width 100 with caps of 10 and 10 and a step of
    // 30 gives ceil(80 / 30) = 3 tiles, and with round the width becomes 110. A width smaller than
    // the caps gives 0 tiles.
    const int tiles = std::max(0, CeilDiv(width - caps, step));
    if (round) {
        width = tiles * step + caps;
    }
    CMemDIB* dib = NewPlateBitmap(width, parts.first.Height());
    if (dib == nullptr) {
        return nullptr;
    }
    const int height = parts.first.Height();
    CopyPlatePart(*dib, parts.first, 0, 0, parts.first.Width(), height, 0, 0);
    for (int i = 0; i < tiles; ++i) {
        CopyPlatePart(*dib, parts.middle, 0, 0, step, height, parts.first.Width() + i * step, 0);
    }
    // Copied after the middles because the last tile can run into its place: at width 100 in the
    // example above, the tiles reach x 100 and this cap starts at 90.
    CopyPlatePart(*dib, parts.last, 0, 0, parts.last.Width(), height, width - parts.last.Width(),
                  0);
    TakePlatePalette(*dib, parts.first);
    return Wrap(dib);
}

std::unique_ptr<CSprite> BuildVerticalBar(bool round, int height, std::int32_t top,
                                          std::int32_t middle, std::int32_t bottom) {
    const BarParts parts = FindBarParts(top, middle, bottom);
    const int step = parts.middle.Height();
    if (step <= 0) {
        return nullptr;
    }
    const int caps = parts.first.Height() + parts.last.Height();
    // Height 50 with caps of 8 and 8 and a step of 10 gives ceil(34 / 10) = 4 tiles; round makes
    // the height 56.
    const int tiles = std::max(0, CeilDiv(height - caps, step));
    if (round) {
        height = tiles * step + caps;
    }
    CMemDIB* dib = NewPlateBitmap(parts.first.Width(), height);
    if (dib == nullptr) {
        return nullptr;
    }
    const int width = parts.first.Width();
    CopyPlatePart(*dib, parts.first, 0, 0, width, parts.first.Height(), 0, 0);
    for (int i = 0; i < tiles; ++i) {
        CopyPlatePart(*dib, parts.middle, 0, 0, width, step, 0, parts.first.Height() + i * step);
    }
    // Placed from the bottom edge, over the end of the last tile when the height was not rounded.
    CopyPlatePart(*dib, parts.last, 0, 0, width, parts.last.Height(), 0,
                  height - parts.last.Height());
    TakePlatePalette(*dib, parts.first);
    return Wrap(dib);
}

std::unique_ptr<CSprite> BuildFramePicture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    const PlatePart fill = FindPlatePart(kFrameFill);
    const PlatePart topLeft = FindPlatePart(kFrameTopLeft);
    const PlatePart top = FindPlatePart(kFrameTop);
    const PlatePart topRight = FindPlatePart(kFrameTopRight);
    const PlatePart left = FindPlatePart(kFrameLeft);
    const PlatePart right = FindPlatePart(kFrameRight);
    const PlatePart bottomLeft = FindPlatePart(kFrameBottomLeft);
    const PlatePart bottom = FindPlatePart(kFrameBottom);
    const PlatePart bottomRight = FindPlatePart(kFrameBottomRight);
    // The loop moves on by the fill's own height, so it runs only when there is a fill.
    if (fill) {
        for (int y = 0; y < height; y += fill.Height()) {
            TilePlatePartAcross(*dib, fill, 0, 0, fill.Width(), fill.Height(), 0, y, width);
        }
    }
    // The edges run between the corners of their side.
    TilePlatePartAcross(*dib, top, 0, 0, top.Width(), top.Height(), topLeft.Width(), 0,
                        width - topLeft.Width() - topRight.Width());
    TilePlatePartAcross(*dib, bottom, 0, 0, bottom.Width(), bottom.Height(), bottomLeft.Width(),
                        height - bottom.Height(), width - bottomLeft.Width() - bottomRight.Width());
    // Each side subtracts its own two corners: at height 120, left corners 16 and 20 high leave 84
    // rows from y 16.
    TilePlatePartDown(*dib, left, 0, 0, left.Width(), left.Height(), 0, topLeft.Height(),
                      height - topLeft.Height() - bottomLeft.Height());
    TilePlatePartDown(*dib, right, 0, 0, right.Width(), right.Height(), width - right.Width(),
                      topRight.Height(), height - topRight.Height() - bottomRight.Height());
    // The corners go over the fill, which covers their places too.
    CopyPlatePart(*dib, topLeft, 0, 0, topLeft.Width(), topLeft.Height(), 0, 0);
    CopyPlatePart(*dib, topRight, 0, 0, topRight.Width(), topRight.Height(),
                  width - topRight.Width(), 0);
    CopyPlatePart(*dib, bottomLeft, 0, 0, bottomLeft.Width(), bottomLeft.Height(), 0,
                  height - bottomLeft.Height());
    CopyPlatePart(*dib, bottomRight, 0, 0, bottomRight.Width(), bottomRight.Height(),
                  width - bottomRight.Width(), height - bottomRight.Height());
    TakePlatePalette(*dib, fill ? fill : topLeft);
    return Wrap(dib);
}
