#include "map/land/map_picture_tables.h"

#include <array>
#include <cstddef>

namespace {

// A run of consecutive slots that share a palette slot and a cell grid
// (0 columns: a plain picture).
struct SlotRun {
    int first;
    int last;
    int palette;
    int columns;
    int rows;
};

constexpr std::int32_t SheetId(int slot, int columns, int rows) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(rows) << 24 |
                                     static_cast<std::uint32_t>(columns) << 16 |
                                     static_cast<std::uint32_t>(slot));
}

// Slots 5000-6076. The soldier figures: one run for each of the 20 figure
// kinds, each picture a strip of the 8 frames of one facing, drawn with
// the kind's palette; then the projectiles, the effects, the building
// pieces and ground tiles, the parts of the text buttons, menus and panel,
// and the turn banners.
constexpr SlotRun kMapViewRuns[] = {
    {5000, 5039, 0, 8, 1},
    {5040, 5079, 1, 8, 1},
    {5080, 5119, 2, 8, 1},
    {5120, 5159, 3, 8, 1},
    {5160, 5199, 4, 8, 1},
    {5200, 5231, 5, 8, 1},
    {5232, 5271, 6, 8, 1},
    {5272, 5311, 7, 8, 1},
    {5312, 5335, 8, 8, 1},
    {5336, 5367, 9, 8, 1},
    {5368, 5383, 10, 8, 1},
    {5384, 5407, 11, 8, 1},
    {5408, 5431, 12, 8, 1},
    {5432, 5455, 13, 8, 1},
    {5456, 5479, 14, 8, 1},
    {5480, 5503, 15, 8, 1},
    {5504, 5527, 16, 8, 1},
    {5528, 5551, 17, 8, 1},
    {5552, 5575, 18, 8, 1},
    {5576, 5607, 19, 8, 1},
    // Stones and arrows fly in 16 directions; a falling rock turns in 4.
    {5608, 5608, 20, 16, 1},
    {5609, 5609, 20, 4, 1},
    {5610, 5610, 20, 16, 1},
    // Smoke and fire over buildings.
    {5611, 5615, 21, 8, 1},
    // The tactic effects.
    {5616, 5624, 22, 8, 1},
    {5625, 5625, 23, 4, 1},
    {5626, 5632, 24, 8, 1},
    {5633, 5633, 25, 0, 0},
    {5634, 5634, 26, 4, 1},
    // Dust, puffs and the status aura.
    {5635, 5637, 27, 4, 1},
    {5638, 5638, 28, 8, 1},
    {5639, 5639, 27, 4, 1},
    {5640, 5642, 27, 8, 1},
    // Wakes and big dust, the territory markers.
    {5643, 5645, 29, 8, 1},
    {5646, 5649, 30, 8, 1},
    // The live messages' frames (three parts for each of four placements)
    // and the rising numbers' strip: digits, plus and minus in 12 cells, a
    // pair of rows for each of four colour sets.
    {5650, 5661, 31, 0, 0},
    {5662, 5662, 32, 12, 8},
    {5663, 5946, 41, 0, 0},
    {5947, 5974, 53, 0, 0},
    // Text-button parts, menu frames and the separator; the panel's parts.
    {5975, 6025, 60, 0, 0},
    {6026, 6072, 61, 0, 0},
    // The turn banners: three cells each, and their held last pictures.
    {6073, 6074, 81, 3, 1},
    {6075, 6076, 82, 0, 0},
};

// Slots 10000-11067.
constexpr SlotRun kMainmapRuns[] = {
    // Water: six frames in one column.
    {10000, 10003, 84, 1, 6},
    {10004, 10005, 83, 0, 0},
    // Ground textures in the season's palette, but the water families
    // (terrains 9, 10, 15, 16), the swamp (6), the stony earth (7) and the
    // low meadow (8) keep colours of their own in every season.
    {10006, 10311, 85, 0, 0},
    {10312, 10314, 89, 0, 0},
    {10315, 10330, 86, 0, 0},
    {10331, 10522, 85, 0, 0},
    {10523, 10524, 87, 0, 0},
    {10525, 10773, 85, 0, 0},
    {10774, 10776, 88, 0, 0},
    // Thin clouds, the outside texture, spare, clouds.
    {10777, 10782, 98, 0, 0},
    {10783, 10783, 99, 0, 0},
    {10784, 10787, 100, 0, 0},
    {10788, 10793, 101, 0, 0},
    {10794, 10805, 103, 0, 0},
    {10806, 10967, 104, 0, 0},
    {10968, 10971, 107, 0, 0},
    {10972, 11067, 105, 0, 0},
};

template <std::size_t N, std::size_t R>
constexpr std::array<PictureRegistration, N> MakeTable(int first, const SlotRun (&runs)[R]) {
    std::array<PictureRegistration, N> table{};
    for (const SlotRun& run : runs) {
        for (int slot = run.first; slot <= run.last; ++slot) {
            const std::int32_t id = run.columns == 0 ? slot : SheetId(slot, run.columns, run.rows);
            table[static_cast<std::size_t>(slot - first)] = {id, run.palette};
        }
    }
    return table;
}

// The runs cover their range in order, without gaps or overlaps.
template <std::size_t R>
constexpr bool RunsTile(int first, int count, const SlotRun (&runs)[R]) {
    int next = first;
    for (const SlotRun& run : runs) {
        if (run.first != next || run.last < run.first) {
            return false;
        }
        next = run.last + 1;
    }
    return next == first + count;
}
static_assert(RunsTile(kMapViewPictureFirst, kMapViewPictureCount, kMapViewRuns));
static_assert(RunsTile(kMainmapPictureFirst, kMainmapPictureCount, kMainmapRuns));

constexpr auto kMapViewTable = MakeTable<kMapViewPictureCount>(kMapViewPictureFirst, kMapViewRuns);
constexpr auto kMainmapTable = MakeTable<kMainmapPictureCount>(kMainmapPictureFirst, kMainmapRuns);

}  // namespace

std::span<const PictureRegistration> MapViewPictureTable() {
    return kMapViewTable;
}

std::span<const PictureRegistration> MainmapPictureTable() {
    return kMainmapTable;
}
