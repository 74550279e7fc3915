#pragma once
// Painting the land of the strategic map into a bitmap, and the objects the
// land carries: animated water, bridges and the clouds around the map. A
// bitmap shows map pixels from an origin (bitmap pixel = map pixel -
// origin); every painter paints only inside the map-pixel area it is given,
// so that painting a strip leaves the rest of a reused frame untouched and
// a frame put together from strips equals one painted at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/pixel_buffer.h"
#include "game/world/geometry.h"
#include "map/ground_pictures.h"
#include "map/land_overlay.h"

class CMemDIB;
class CMotionVOList;
class CVisualObject;

inline constexpr int kWaterFrames = 6;
inline constexpr int kWaterFrameMs = 200;
inline constexpr std::uint32_t kWaterDrawMode = 0xB304;

// The records' square centres filed in a grid of map-pixel cells, so that
// a strip finds the records near it without reading every record or
// centre.
class LandRecordIndex {
public:
    // Files `records`; a later Collect must be given the same vector.
    void Build(const std::vector<LandOverlay>& records);
    void Clear();
    // Appends to `table`, in list order, the records whose square's diamond
    // centre lies close enough to `area` for their ground to reach into it.
    void Collect(const std::vector<LandOverlay>& records, const DibRect& area,
                 std::vector<const LandOverlay*>& table);

private:
    struct Entry {
        int x;
        int y;
        std::uint32_t index;
    };
    int left_ = 0;
    int top_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // Cell c's entries are entries_[cellStart_[c] .. cellStart_[c + 1]);
    // cells run row by row.
    std::vector<std::uint32_t> cellStart_;
    std::vector<Entry> entries_;
    // One bit a record: the records a Collect has found, read back in list
    // order; all clear between calls.
    std::vector<std::uint64_t> found_;
};

// What one painting pass works out once and uses for many records: the
// 5-5-5 colours and the spread channels of each palette it meets, the
// weights of each mask palette, and the first and last marked column of
// each row of each mask. A pass keeps one: a palette changed
// between passes (the season's) is packed afresh by the next.
class LandColours {
public:
    // Palette entry i as the blitter packs it: each channel's top five bits.
    const std::uint16_t* Of(const PaletteEntry* palette);
    // Per row of the mask picture: its first marked column and one past its
    // last (equal for a row with none).
    const std::pair<std::int16_t, std::int16_t>* SpansOf(int maskPicture, const PixelBuffer* mask);
    // Palette entry i of a texture with its three channels in 16-bit lanes
    // (red at 32, green at 16, blue at 0), so that one multiplication
    // weighs all three and eight pixels' entries turn into one register
    // per channel.
    const std::uint64_t* SpreadOf(const PaletteEntry* palette);
    // Per mask index, the weight of what the bitmap holds: the entry's
    // first byte.
    const std::uint16_t* WeightsOf(const PaletteEntry* palette);

private:
    struct Table {
        const PaletteEntry* palette;
        std::uint16_t colours[256];
    };
    struct Spread {
        const PaletteEntry* palette;
        std::uint64_t channels[256];
    };
    struct Spans {
        const PixelBuffer* mask;
        std::vector<std::pair<std::int16_t, std::int16_t>> rows;
    };
    std::vector<Table> tables_;
    std::vector<Spread> spreads_;
    std::vector<Table> weights_;
    std::vector<Spans> spans_;
    // Where in spans_ the rows of each mask picture are (-1: not yet): a
    // pass meets each mask many times.
    std::array<int, kLandMaskCount> spanSlots_ = MakeNoSpanSlots();

    static constexpr std::array<int, kLandMaskCount> MakeNoSpanSlots() {
        std::array<int, kLandMaskCount> slots{};
        slots.fill(-1);
        return slots;
    }
};

// Paints one record into `bitmap`, only inside `area` (map pixels): own
// ground copied through its mask, one keyed row copy a mask row, spilled
// ground blended by the mask's weights. A record whose terrain has no
// ground, or whose texture or mask the picture bank lacks, paints nothing.
void PaintLandOverlay(CMemDIB& bitmap, const LandOverlay& record, const DibRect& area,
                      const CIntPoint& origin, LandColours& colours);

// Calls visit(x, y) for the squares that cover `area`, row by row from the
// square under its top-left corner (one column further left), on the map
// only, each once.
template <typename Visit>
void ForSquaresUnder(const DibRect& area, Visit&& visit);

// Whether square (x, y) shows animated water: terrains 9, 10, 15 and 16,
// and terrain 12 beside a bridge.
bool IsAnimatedWater(int x, int y);
// A still picture object drawn with `drawFlags`; null when the picture is
// missing.
CVisualObject* MakePicture(int pictureId, std::uint32_t drawFlags, int x, int y, int layer,
                           int tag);
// The looping water object of square (x, y) when it is animated water and
// its diamond centre lies in `area`; null otherwise or when the pool or
// the picture is missing.
CVisualObject* AddWaterObject(CMotionVOList& list, int x, int y, const DibRect& area);
// The bridge objects of the squares under `area`.
void AddBridgeObjects(CMotionVOList& list, const DibRect& area);

// Paints everything of `area` outside the map with the outside texture.
void PaintOutsideMap(CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin);
// The clouds along the four sides of the map that `area` shows.
void AddMapClouds(CMotionVOList& list, const DibRect& area);

// --- template body ----------------------------------------------------------
CIntPoint FirstSquareUnder(const DibRect& area);

template <typename Visit>
void ForSquaresUnder(const DibRect& area, Visit&& visit) {
    if (IsEmptyRect(area)) {
        return;
    }
    const CIntPoint start = FirstSquareUnder(area);
    const int rows = (area.bottom - area.top) / 32 + 2;
    const int columns = (area.right - area.left) / 64 + 2;
    for (int i = 0; i < rows; ++i) {
        int x = start.x + i;
        int y = start.y + i;
        for (int n = 0; n < columns; ++n) {
            if (CIntPoint(x, y).IsOnMap()) {
                visit(x, y);
            }
            ++x;
            if (CIntPoint(x, y).IsOnMap()) {
                visit(x, y);
            }
            --y;
        }
    }
}
