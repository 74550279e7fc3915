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
#include "game/world/records/geometry.h"
#include "map/land/ground_pictures.h"
#include "map/land/land_overlay.h"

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

// What painting works out once and uses for many records: each texture
// in its colours, ready to copy (5-5-5, bit 15 set where index 0 leaves the
// bitmap as it was) and in its three 8-bit channels, ready to blend; each
// mask's weights and the first and last marked column of each row. Kept
// from pass to pass, since the land's pictures rarely change: a pass first
// checks each palette it meets against the one its tables were made from,
// and a picture replaced in the bank (other pixels, size or palette) is
// made afresh. Pixels rewritten in place are not noticed: whoever reloads
// pictures calls Clear.
class LandColours {
public:
    struct Texture {
        const PixelBuffer* source = nullptr;
        const std::uint8_t* bits = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        const PaletteEntry* palette = nullptr;
        // Row r's texels from colours[r * width]; empty until a copy needs
        // them.
        std::vector<std::uint16_t> colours;
        // Red, green and blue planes one after another, each width x
        // height; empty until a blend needs them.
        std::vector<std::uint8_t> channels;
    };
    struct Mask {
        const PixelBuffer* source = nullptr;
        const std::uint8_t* bits = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        const PaletteEntry* palette = nullptr;
        // Per row: its first marked column and one past its last (equal for
        // a row with none).
        std::vector<std::pair<std::int16_t, std::int16_t>> spans;
        // Per pixel, row by row: the weight of what the bitmap holds (the
        // palette entry's first byte), or kUnmarked; empty until a blend
        // needs it.
        std::vector<std::uint16_t> weights;
    };
    static constexpr std::uint16_t kKeyed = 0x8000;
    static constexpr std::uint16_t kUnmarked = 0x8000;

    // A new pass: palettes are checked again on their first use, and the
    // tables are dropped when they have grown past their budget.
    void BeginPass();
    // Drops every table.
    void Clear();

    // Whether the tables made from `palette` still hold; drops every table
    // (so that pointers taken before no longer hold) when its colours have
    // changed. Checks each palette once a pass, before its pictures' tables
    // are taken.
    void CheckPalette(const PaletteEntry* palette);
    // The tables of picture `id` (an 8-bit picture with a palette): its
    // colours when `copy`, its channels when `blend`, its weights when
    // `blend`; null for an id outside the picture slots.
    const Texture* TextureOf(int id, const PixelBuffer& picture, bool copy, bool blend);
    const Mask* MaskOf(int id, const PixelBuffer& picture, bool blend);

private:
    struct KnownPalette {
        const PaletteEntry* palette = nullptr;
        std::array<PaletteEntry, 256> entries{};
        std::uint32_t checkedPass = 0;
    };
    template <typename Entry>
    bool Matches(const Entry& entry, const PixelBuffer& picture) const;

    std::vector<Texture> textures_;
    std::vector<Mask> masks_;
    // Picture slot to index in textures_ or masks_ + 1 (0: none yet).
    std::vector<std::uint32_t> textureSlots_;
    std::vector<std::uint32_t> maskSlots_;
    std::vector<KnownPalette> palettes_;
    std::uint32_t pass_ = 1;
    std::size_t bytes_ = 0;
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

// One side of the map's outline.
struct MapOutline {
    // Points from the top corner down to the bottom corner, along one side.
    std::vector<CIntPoint> points;
    // The height level of the boundary square of each diagonal row.
    std::vector<int> levels;
};
// The outlines of the map's left and right sides.
using MapOutlines = std::array<MapOutline, 2>;
MapOutlines MakeMapOutlines();

// Paints everything of `area` outside the map with the outside texture. The
// outlines are made once for this and the clouds: a redraw needs both.
void PaintOutsideMap(CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin,
                     const MapOutlines& outlines);
// The clouds along the four sides of the map that `area` shows.
void AddMapClouds(CMotionVOList& list, const DibRect& area, const MapOutlines& outlines);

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
