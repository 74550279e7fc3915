/*
 * Assembles 8-bit bitmaps from pieces of bank pictures. A part is looked up first, then copied or
 * tiled into a new zero-filled bitmap, which takes a part's palette and is finally wrapped in a
 * sprite. Pixels travel as raw palette indices, so the colours come out right only under a
 * matching palette.
 */
#include "ui/text/plate_parts.h"

#include <algorithm>
#include <cstring>

#include "framework/dib_rect.h"
#include "framework/picture_bank.h"
#include "framework/pixel_buffer.h"

// Only 8-bit pictures pass, because CopyPlatePart copies one byte per pixel; a failed lookup
// returns a default part.
PlatePart FindPlatePart(std::int32_t pictureId) {
    PlatePart part;
    if (pictureId == -1) {
        return part;
    }
    DibRect cell;
    const PixelBuffer* picture = GetImage(pictureId, &cell);
    if (picture == nullptr || picture->Depth() != 8 || IsEmptyRect(cell)) {
        return part;
    }
    part.picture = picture;
    part.cell = cell;
    part.id = pictureId;
    return part;
}

CMemDIB* NewPlateBitmap(int width, int height) {
    if (width < 1 || height < 1 || width > CMemDIB::kMaxSide || height > CMemDIB::kMaxSide) {
        return nullptr;
    }
    // No reference is counted until Create succeeds, so a failure is deleted directly; on success
    // the caller gets the bitmap with AddRef already called.
    auto* dib = new CMemDIB;
    if (!dib->Create(8, width, height, nullptr, true)) {
        delete dib;
        return nullptr;
    }
    dib->Fill(0);
    dib->AddRef();
    return dib;
}

void CopyPlatePart(CMemDIB& dib, const PlatePart& part, int sx, int sy, int width, int height,
                   int dx, int dy) {
    if (!part) {
        return;
    }
    // Cut the source rectangle to the cell, moving the target with it.
    if (sx < 0) {
        // With sx -3, width 10 and dx 5, this leaves sx 0, width 7 and dx 8, so the remaining
        // pixels land where they would have anyway.
        width += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        height += sy;
        dy -= sy;
        sy = 0;
    }
    width = std::min(width, part.Width() - sx);
    height = std::min(height, part.Height() - sy);
    // Then the target rectangle to the bitmap.
    if (dx < 0) {
        // Moving sx up by what width loses keeps the source inside the cell cut above.
        width += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        height += dy;
        sy -= dy;
        dy = 0;
    }
    width = std::min(width, dib.GetWidth() - dx);
    height = std::min(height, dib.GetHeight() - dy);
    if (width <= 0 || height <= 0) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from =
            part.picture->PixelAddress(part.cell.left + sx, part.cell.top + sy + row);
        std::uint8_t* to = dib.GetPixelAddress(dx, dy + row);
        if (from != nullptr && to != nullptr) {
            std::memcpy(to, from, static_cast<std::size_t>(width));
        }
    }
}

void TilePlatePartAcross(CMemDIB& dib, const PlatePart& part, int sx, int sy, int sw, int sh,
                         int dx, int dy, int width) {
    if (!part || sw <= 0) {
        return;
    }
    // The last tile is cut to fit: a width of 25 with sw 10 copies 10, 10 and 5. An sw of 0 would
    // never end the loop, hence the test above.
    for (int at = 0; at < width; at += sw) {
        CopyPlatePart(dib, part, sx, sy, std::min(sw, width - at), sh, dx + at, dy);
    }
}

void TilePlatePartDown(CMemDIB& dib, const PlatePart& part, int sx, int sy, int sw, int sh, int dx,
                       int dy, int height) {
    if (!part || sh <= 0) {
        return;
    }
    for (int at = 0; at < height; at += sh) {
        CopyPlatePart(dib, part, sx, sy, sw, std::min(sh, height - at), dx, dy + at);
    }
}

void TakePlatePalette(CMemDIB& dib, const PlatePart& part) {
    if (part) {
        part.picture->CopyPaletteTo(dib);
    }
}

// Passes null through, so a failed NewPlateBitmap can be handed straight in.
std::unique_ptr<CSprite> MakePlateSprite(CMemDIB* dib) {
    if (dib == nullptr) {
        return nullptr;
    }
    auto sprite = std::make_unique<CSprite>();
    sprite->SetMemDIB(dib);
    sprite->SetDrawFlags(kPlateDrawFlags);
    return sprite;
}
