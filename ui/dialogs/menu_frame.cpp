/*
 * Builds a menu background by painting bank pictures over one another into a new bitmap. The order
 * of painting carries the result: the middle covers the whole area, the four edges overwrite its
 * border, and the corners go last so that they hide the places where the edges cross. Edges whose
 * picture is not found are skipped, leaving the middle visible there. The finished bitmap passes
 * to the caller.
 */
#include "ui/dialogs/menu_frame.h"

#include <algorithm>

#include "framework/pixel_buffer.h"
#include "ui/text/plate_parts.h"

namespace {

// The part over the whole area from (0, 0), row after row of tiles.
void TileOver(CMemDIB& dib, const PlatePart& part) {
    // The height test also protects the loop below, which steps by the part's height and would
    // never end on a step of 0.
    if (!part || part.Height() <= 0) {
        return;
    }
    // The last row is cut to what remains: with a height of 100 and a part 32 high, rows start at
    // 0, 32, 64 and 96, and the last is 4 high.
    for (int y = 0; y < dib.GetHeight(); y += part.Height()) {
        TilePlatePartAcross(dib, part, 0, 0, part.Width(),
                            std::min(part.Height(), dib.GetHeight() - y), 0, y, dib.GetWidth());
    }
}

// The part's cell at (dx, dy), its index 0 leaving the bitmap as it was.
void CopyKeyed(CMemDIB& dib, const PlatePart& part, int dx, int dy) {
    if (!part) {
        return;
    }
    const PixelBuffer& picture = *part.picture;
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width(); ++x) {
            // A target pixel without an address is skipped, so a corner may reach past the bitmap.
            std::uint8_t* target = dib.GetPixelAddress(dx + x, dy + y);
            if (target == nullptr) {
                continue;
            }
            const std::uint8_t index =
                picture.bits[static_cast<std::ptrdiff_t>(part.cell.top + y) * picture.stride +
                             part.cell.left + x];
            // Index 0 is the clear colour here, which lets the edges already painted show round a
            // corner's shape.
            if (index != 0) {
                *target = index;
            }
        }
    }
}

}  // namespace

CMemDIB* BuildMenuFrame(int width, int height, std::int32_t base) {
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    TileOver(*dib, FindPlatePart(base + 4));
    const PlatePart top = FindPlatePart(base + 1);
    if (top) {
        TilePlatePartAcross(*dib, top, 0, 0, top.Width(), top.Height(), 0, 0, width);
    }
    const PlatePart bottom = FindPlatePart(base + 7);
    if (bottom) {
        TilePlatePartAcross(*dib, bottom, 0, 0, bottom.Width(), bottom.Height(), 0,
                            height - bottom.Height(), width);
    }
    const PlatePart left = FindPlatePart(base + 3);
    if (left) {
        TilePlatePartDown(*dib, left, 0, 0, left.Width(), left.Height(), 0, 0, height);
    }
    const PlatePart right = FindPlatePart(base + 5);
    if (right) {
        TilePlatePartDown(*dib, right, 0, 0, right.Width(), right.Height(), width - right.Width(),
                          0, height);
    }
    CopyKeyed(*dib, FindPlatePart(base), 0, 0);
    const PlatePart topRight = FindPlatePart(base + 2);
    CopyKeyed(*dib, topRight, width - topRight.Width(), 0);
    const PlatePart bottomLeft = FindPlatePart(base + 6);
    CopyKeyed(*dib, bottomLeft, 0, height - bottomLeft.Height());
    const PlatePart bottomRight = FindPlatePart(base + 8);
    CopyKeyed(*dib, bottomRight, width - bottomRight.Width(), height - bottomRight.Height());
    TakePlatePalette(*dib, bottomRight);
    return dib;
}
