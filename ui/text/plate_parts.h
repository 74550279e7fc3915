#pragma once
// Building plate pictures from bank pictures: the plates of dialogs, tables
// and texts are 8-bit bitmaps put together once from small part pictures
// (corners, edges, ends, a middle) by opaque copies and tiling. Every copy
// is cut to the part and to the bitmap, so a part smaller or larger than
// the place it fills never reads or writes past either.

#include <cstdint>
#include <memory>

#include "framework/mem_dib.h"
#include "framework/sprite.h"

struct PixelBuffer;

// The framework's palette-alpha draw mode of rendered plates.
inline constexpr std::uint32_t kPlateDrawFlags = 64;

// One loaded 8-bit part picture, or none (id -1, not loaded, another depth).
struct PlatePart {
    const PixelBuffer* picture = nullptr;
    DibRect cell{0, 0, 0, 0};
    std::int32_t id = -1;

    explicit operator bool() const { return picture != nullptr; }
    int Width() const { return cell.right - cell.left; }
    int Height() const { return cell.bottom - cell.top; }
};

PlatePart FindPlatePart(std::int32_t pictureId);

// A new 8-bit bitmap of width x height filled with index 0 (one reference
// held), or null for a size below 1 or when it cannot be made.
CMemDIB* NewPlateBitmap(int width, int height);

// Copies width x height pixels of the part from (sx, sy) of its cell to
// (dx, dy) of the bitmap, cut to both.
void CopyPlatePart(CMemDIB& dib, const PlatePart& part, int sx, int sy, int width, int height,
                   int dx, int dy);

// Repeats the columns sx..sx + sw of the part's rows sy..sy + sh from
// (dx, dy) across |width| pixels (the last copy cut to fit).
void TilePlatePartAcross(CMemDIB& dib, const PlatePart& part, int sx, int sy, int sw, int sh,
                         int dx, int dy, int width);
// The same down |height| rows.
void TilePlatePartDown(CMemDIB& dib, const PlatePart& part, int sx, int sy, int sw, int sh, int dx,
                       int dy, int height);

// The part's 256 palette entries become the bitmap's colour table.
void TakePlatePalette(CMemDIB& dib, const PlatePart& part);

// A sprite that shows the bitmap (taking over its reference) with the
// plate draw mode.
std::unique_ptr<CSprite> MakePlateSprite(CMemDIB* dib);
