/*
 * Builds a control's pictures for its phases side by side in one bitmap and wraps it in a sprite
 * of one row with a column per phase. The pieces are looked up before the bitmap is made, so
 * nothing is allocated when all are absent. Each column is then filled from the slice of the same
 * number, and the palette is taken last.
 */
#include "ui/lists/list_phase_picture.h"

#include <algorithm>

#include "ui/text/plate_parts.h"

std::unique_ptr<CPhasedSprite> BuildPhasedPicture(std::int32_t left, std::int32_t middle,
                                                  std::int32_t right, int width, int height,
                                                  int phases, std::uint32_t drawFlags) {
    // Testing phases first keeps the division from dividing by zero, and dividing rather than
    // multiplying keeps width * phases from overflowing.
    if (phases < 1 || width < 1 || width > CMemDIB::kMaxSide / phases) {
        return nullptr;
    }
    const PlatePart l = FindPlatePart(left);
    const PlatePart m = FindPlatePart(middle);
    const PlatePart r = FindPlatePart(right);
    if (!l && !m && !r) {
        return nullptr;
    }
    CMemDIB* dib = NewPlateBitmap(width * phases, height);
    if (dib == nullptr) {
        return nullptr;
    }
    const bool onePiece = middle == -1 && right == -1;
    const int lw = l ? l.Width() / phases : 0;
    const int mw = m ? m.Width() / phases : 0;
    const int rw = r ? r.Width() / phases : 0;
    for (int k = 0; k < phases; ++k) {
        const int at = k * width;
        if (onePiece) {
            CopyPlatePart(*dib, l, k * lw, 0, std::min(lw, width), height, at, 0);
            continue;
        }
        // Each copy stays inside its own phase column, however narrow.
        const int leftCap = std::min(lw, width);
        // The left cap goes first: with width 10 and both caps 6 wide, leftCap is 6, rightCap 4
        // and the middle gets 0.
        const int rightCap = std::min(rw, width - leftCap);
        CopyPlatePart(*dib, l, k * lw, 0, leftCap, height, at, 0);
        TilePlatePartAcross(*dib, m, k * mw, 0, mw, height, at + leftCap, 0,
                            width - leftCap - rightCap);
        // A shortened right cap loses its left side, so its outer edge still meets the end of the
        // column.
        CopyPlatePart(*dib, r, k * rw + rw - rightCap, 0, rightCap, height, at + width - rightCap,
                      0);
    }
    TakePlatePalette(*dib, l ? l : (m ? m : r));
    auto sprite = std::make_unique<CPhasedSprite>();
    sprite->SetMemDIB(dib);
    sprite->SetRowCount(1);
    sprite->SetColumnCount(phases);
    sprite->SetDrawFlags(drawFlags);
    return sprite;
}

std::unique_ptr<CSprite> MakePictureSprite(std::int32_t pictureId, std::uint32_t drawFlags) {
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetImage(pictureId)) {
        return nullptr;
    }
    sprite->SetDrawFlags(drawFlags);
    return sprite;
}
