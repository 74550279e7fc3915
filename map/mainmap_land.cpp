/*
 * Paints the isometric map's land into 16-bit bitmaps, fills what lies outside the map, and adds
 * water, bridge and cloud objects to a display list. LandRecordIndex finds the land records near a
 * strip in list order; PaintLandOverlay then takes a texture and a mask for a record and copies or
 * blends it, using lookup tables that LandColours keeps between calls. BeginPass must open a round
 * of painting, because a palette is compared again only once per pass number. MakeMapOutlines
 * gives the borders used by both PaintOutsideMap and AddMapClouds. Clouds must be added after
 * buildings and units, since they look for those in the list.
 */
#include "map/mainmap_land.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#include "framework/dib_color.h"
#include "framework/mem_dib.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "game/world/square_data.h"
#include "game/world/world_tables.h"
#include "map/ground_pictures.h"
#include "map/mainmap_view.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "scenes/map_object_display.h"
#include "ui/keld_view.h"
#include "ui/motion_vo.h"

namespace {

// How far from a strip a record's square centre may lie and still paint
// into it: tall textures reach far up from a square raised high.
constexpr int kReachLeft = 128;
// Collect applies these margins as half-open bounds: a strip covering x 0 to 256 takes centres
// from -128 up to, but not including, 383.
constexpr int kReachRight = 127;
constexpr int kReachAbove = 64;
constexpr int kReachBelow = 207;

// The cells a record index files centres in: a strip's reach spans a few.
constexpr int kIndexCellWidth = 128;
constexpr int kIndexCellHeight = 64;

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero.
// -1 / 128 is 0 in C++, but here it gives -1, so Collect can tell an area left of or above the
// grid from one in its first cell.
int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

constexpr int kBridgeFlag = 0x200;
constexpr int kBridgeTerrain = 11;
constexpr int kShoreTerrain = 12;

// Gives null unless the picture has pixels, a palette, eight bits a pixel and a positive size.
// Callers can therefore index the palette with any pixel and wrap by width or height without
// dividing by zero.
PixelBuffer* EightBitPicture(int pictureId) {
    if (pictureId <= 0) {
        return nullptr;
    }
    PixelBuffer* buffer = GetImageBuffer(pictureId);
    if (buffer == nullptr || buffer->bits == nullptr || buffer->Depth() != 8 ||
        buffer->Palette() == nullptr || buffer->width <= 0 || buffer->height <= 0) {
        return nullptr;
    }
    return buffer;
}

// Map-pixel area inside both `area` and the bitmap placed at `origin`.
DibRect PaintableArea(const CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin) {
    // The origin is the map pixel shown at the bitmap's top left. The result stays in map pixels,
    // so painters subtract the origin before they address the bitmap.
    const DibRect bitmapArea{origin.x, origin.y, origin.x + bitmap.GetWidth(),
                             origin.y + bitmap.GetHeight()};
    return IntersectRect(area, bitmapArea);
}

// The rows of a 16-bit bitmap from row `first` on: the row's first pixel
// and the step from one row to the next.
struct BitmapRows {
    std::uint8_t* first = nullptr;
    std::ptrdiff_t step = 0;

    // The step counts bytes and is signed, so it is applied to the byte pointer before the cast to
    // pixels.
    std::uint16_t* Row(int i) const { return reinterpret_cast<std::uint16_t*>(first + step * i); }
};

// Row 0 of the result is bitmap row `first`, which is why painters index it by row - rowFirst.
// They must test the first pointer for null before using Row.
BitmapRows RowsOf(CMemDIB& bitmap, int first, int rows) {
    BitmapRows r;
    r.first = bitmap.GetRowAddress(0, first, 0, rows, &r.step);
    return r;
}

// Reads eight bytes, so the caller must have that many left in the row. The memcpy makes the read
// valid at any alignment.
bool ZeroWord(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word == 0;
}

// The pixel loops take eight 16-bit pixels a step in one SSE2 register,
// the baseline every x86-64 processor has.
constexpr int kLanes = 8;

// Unaligned loads and stores are needed because a span can begin at any pixel.
__m128i LoadLanes(const std::uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void StoreLanes(std::uint16_t* p, __m128i lanes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), lanes);
}

// Bit 15 of the eight words: the odd bytes' top bits.
constexpr int kTopBitsMask = 0xAAAA;
// The byte mask has two bits per 16-bit lane, and only the upper one matters. A top bit in lane 0
// alone gives 0x0002; top bits in all eight lanes give 0xAAAA.
int TopBits(__m128i words) {
    return _mm_movemask_epi8(words) & kTopBitsMask;
}

// The lanes from `count` on, all bits set.
__m128i LanesFrom(int count) {
    // With count 3 the lane numbers are compared with 2, so lanes 3 to 7 come out set. Count 0
    // sets all lanes and count 8 sets none.
    return _mm_cmpgt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7),
                           _mm_set1_epi16(static_cast<short>(count - 1)));
}

// Eight texels copied, those of index 0 (bit 15 set) and the lanes of
// `left` left out.
void CopyKeyedLanes(std::uint16_t* target, __m128i colour, __m128i left) {
    // The arithmetic shift spreads bit 15 over its lane: 0x8000 becomes 0xFFFF and a plain 15-bit
    // colour becomes 0. The result then selects, lane by lane, between the old pixel and the new
    // one.
    const __m128i keyed = _mm_or_si128(_mm_srai_epi16(colour, 15), left);
    const __m128i s = LoadLanes(target);
    StoreLanes(target, _mm_or_si128(_mm_and_si128(keyed, s), _mm_andnot_si128(keyed, colour)));
}
void CopyKeyedLanes(std::uint16_t* target, const std::uint16_t* in) {
    const __m128i colour = LoadLanes(in);
    // Fully opaque steps are stored without reading the target at all.
    if (TopBits(colour) == 0) {
        StoreLanes(target, colour);
    } else {
        CopyKeyedLanes(target, colour, _mm_setzero_si128());
    }
}

// Fewer than eight texels, through the same lanes.
void CopyKeyedFew(std::uint16_t* target, const std::uint16_t* in, int count) {
    // Working on local arrays keeps the eight-lane load and store from running past the end of the
    // bitmap's row. Only `count` pixels are copied in and back out.
    std::array<std::uint16_t, kLanes> pixels{};
    std::array<std::uint16_t, kLanes> colours{};
    const auto n = static_cast<std::size_t>(count);
    std::memcpy(pixels.data(), target, n * 2);
    std::memcpy(colours.data(), in, n * 2);
    CopyKeyedLanes(pixels.data(), LoadLanes(colours.data()), LanesFrom(count));
    std::memcpy(target, pixels.data(), n * 2);
}

// The own ground of one record: each mask row's span from its first to its
// last marked pixel, copied from the texture with index 0 left out.
void PaintOwnGround(CMemDIB& bitmap, const LandColours::Texture& texture,
                    const std::pair<std::int16_t, std::int16_t>* spans, const CIntPoint& anchor,
                    int maskHeight, const DibRect& paintable, const CIntPoint& origin) {
    const int width = texture.width;
    // PaintLandOverlay refuses textures no wider than the overhang, so the period is at least 1
    // here.
    const int period = width - kTextureOverhang;
    // Clips in mask rows. With the anchor at y 100, a mask 64 high and a paintable area from 120
    // to 150, rows 20 to 49 are painted.
    const int rowFirst = std::max(0, paintable.top - anchor.y);
    const int rowEnd = std::min(maskHeight, paintable.bottom - anchor.y);
    if (rowFirst >= rowEnd) {
        return;
    }
    const BitmapRows rows = RowsOf(bitmap, anchor.y + rowFirst - origin.y, rowEnd - rowFirst);
    if (rows.first == nullptr) {
        return;
    }
    for (int row = rowFirst; row < rowEnd; ++row) {
        const int first = spans[row].first;
        const int end = spans[row].second;
        const int mapLeft = std::max(anchor.x + first, paintable.left);
        const int mapRight = std::min(anchor.x + end, paintable.right);
        // This also drops blank mask rows, whose span has its first and end both equal to the
        // mask's width.
        if (mapLeft >= mapRight) {
            continue;
        }
        // The limit is the bitmap's row end, not the paintable edge. A full step may pass the
        // paintable edge because its extra lanes write back what was there, but it must not leave
        // the row.
        std::uint16_t* const rowLimit = rows.Row(row - rowFirst) + bitmap.GetWidth();
        const std::uint16_t* source =
            texture.colours.data() +
            static_cast<std::ptrdiff_t>(WrapPositive(anchor.y + row, texture.height)) * width;
        std::uint16_t* target = rows.Row(row - rowFirst) + (mapLeft - origin.x);
        // The texture repeats every period columns; its last 64 repeat its
        // first, so a run reads on to the texture's end before it wraps.
        int column = WrapPositive(mapLeft, period);
        int count = mapRight - mapLeft;
        while (count > 0) {
            const int run = std::min(count, width - column);
            const std::uint16_t* in = source + column;
            int i = 0;
            for (; i + kLanes <= run; i += kLanes) {
                CopyKeyedLanes(target + i, in + i);
            }
            if (i < run && target + i + kLanes <= rowLimit) {
                // The texels read past the run are the texture's next ones
                // or its padding; the lanes past it write back what the
                // bitmap holds.
                CopyKeyedLanes(target + i, LoadLanes(in + i), LanesFrom(run - i));
            } else if (i < run) {
                CopyKeyedFew(target + i, in + i, run - i);
            }
            target += run;
            count -= run;
            // After a run that reached the texture's end, the next one starts at the overhang,
            // since that is width - period. With width 320 and period 256, column 200 and 200
            // pixels to go: 120 are copied, then column 64 takes the remaining 80.
            column += run - period;
        }
    }
}

// One channel of eight spilled-ground pixels: (T8 x (256 - J) + S8 x J)
// / 2048, T8 the texture's 8-bit channel, S8 the bitmap's 5-bit channel
// times 8, J the mask's weight. Every product and sum of a marked pixel
// stays below 65536 (unmarked lanes are thrown away), so the sum is taken
// as T8 x 256 + (S8 - T8) x J in 16-bit lanes: the same bits for one
// multiplication.
__m128i MixChannel(const std::uint8_t* plane, __m128i under, __m128i weight) {
    // Worked through with T8 = 200, S8 = 128 and J = 64: 51200 + (128 - 200) x 64 = 46592, and
    // shifting right by 11 gives 22. The difference is negative here, but it wraps modulo 65536
    // and the addition brings the sum back into range.
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plane));
    const __m128i zero = _mm_setzero_si128();
    const __m128i texture = _mm_unpacklo_epi8(bytes, zero);
    // Putting the zero byte below the texture byte multiplies it by 256 without a multiplication;
    // the line before puts it above, which leaves the value as it is.
    const __m128i texture256 = _mm_unpacklo_epi8(zero, bytes);
    return _mm_srli_epi16(
        _mm_add_epi16(texture256, _mm_mullo_epi16(_mm_sub_epi16(under, texture), weight)), 11);
}

// Eight spilled-ground pixels at once; a pixel whose weight has bit 15 set
// (unmarked by the mask, or past the run) keeps what the bitmap holds.
void BlendLanes(std::uint16_t* target, const std::uint8_t* red, const std::uint8_t* green,
                const std::uint8_t* blue, __m128i weight) {
    const __m128i s = LoadLanes(target);
    // The shifts bring each 5-bit channel to bits 3 to 7, its value times 8: red sits at bits 10
    // to 14, so it moves right by 7. MixChannel returns at most 31 for marked pixels (65280 / 2048
    // rounded down), so the shifted results cannot run into one another.
    const __m128i fiveBits = _mm_set1_epi16(0xF8);
    const __m128i mixed = _mm_or_si128(
        _mm_or_si128(
            _mm_slli_epi16(MixChannel(red, _mm_and_si128(_mm_srli_epi16(s, 7), fiveBits), weight),
                           10),
            _mm_slli_epi16(MixChannel(green, _mm_and_si128(_mm_srli_epi16(s, 2), fiveBits), weight),
                           5)),
        MixChannel(blue, _mm_and_si128(_mm_slli_epi16(s, 3), fiveBits), weight));
    // Lanes with bit 15 set in the weight went through the arithmetic too, but their meaningless
    // results are replaced here by the old pixels.
    const __m128i unmarked = _mm_srai_epi16(weight, 15);
    StoreLanes(target, _mm_or_si128(_mm_and_si128(unmarked, s), _mm_andnot_si128(unmarked, mixed)));
}
void BlendLanes(std::uint16_t* target, const std::uint8_t* red, const std::uint8_t* green,
                const std::uint8_t* blue, const std::uint16_t* weights) {
    const __m128i weight = LoadLanes(weights);
    // Unmarked stretches inside a span cost one test.
    if (TopBits(weight) != kTopBitsMask) {
        BlendLanes(target, red, green, blue, weight);
    }
}

// Fewer than eight pixels, through the same lanes.
void BlendFew(std::uint16_t* target, const std::uint8_t* red, const std::uint8_t* green,
              const std::uint8_t* blue, const std::uint16_t* weights, int count) {
    // The three channels share one array at offsets 0, 8 and 16, as MixChannel loads eight bytes
    // from each. Lanes from `count` on are marked as unmarked, since a zero weight would otherwise
    // mean pure texture.
    std::array<std::uint16_t, kLanes> pixels{};
    std::array<std::uint16_t, kLanes> marks{};
    std::array<std::uint8_t, 3 * kLanes> channels{};
    const auto n = static_cast<std::size_t>(count);
    std::memcpy(pixels.data(), target, n * 2);
    std::memcpy(marks.data(), weights, n * 2);
    std::memcpy(channels.data(), red, n);
    std::memcpy(channels.data() + kLanes, green, n);
    std::memcpy(channels.data() + 2 * kLanes, blue, n);
    BlendLanes(pixels.data(), channels.data(), channels.data() + kLanes,
               channels.data() + 2 * kLanes,
               _mm_or_si128(LoadLanes(marks.data()), LanesFrom(count)));
    std::memcpy(target, pixels.data(), n * 2);
}

// Spilled ground: each marked mask pixel mixes the texture's colour with
// the bitmap's, the mask's weight going to the bitmap.
void BlendSpilledGround(CMemDIB& bitmap, const LandColours::Texture& texture,
                        const LandColours::Mask& mask, const CIntPoint& anchor,
                        const DibRect& paintable, const CIntPoint& origin) {
    const int width = texture.width;
    const int period = width - kTextureOverhang;
    // The channel table holds a whole red plane, then green, then blue. Adding this size to a red
    // address gives the green one of the same texel, and adding it again gives the blue.
    const std::size_t plane = static_cast<std::size_t>(width) * texture.height;
    // Texture column under the mask's column 0, again taken from the map position, so that blended
    // ground lines up with copied ground of the same texture.
    const int textureLeft = WrapPositive(anchor.x, period);
    const int columnFirst = std::max(0, paintable.left - anchor.x);
    const int columnEnd = std::min(mask.width, paintable.right - anchor.x);
    const int rowFirst = std::max(0, paintable.top - anchor.y);
    const int rowEnd = std::min(mask.height, paintable.bottom - anchor.y);
    if (rowFirst >= rowEnd || columnFirst >= columnEnd) {
        return;
    }
    const BitmapRows rows = RowsOf(bitmap, anchor.y + rowFirst - origin.y, rowEnd - rowFirst);
    if (rows.first == nullptr) {
        return;
    }
    for (int row = rowFirst; row < rowEnd; ++row) {
        const auto& span = mask.spans[static_cast<std::size_t>(row)];
        // The span cuts off unmarked margins, while the column limits cut off what lies outside
        // the paintable area. Unmarked pixels between them are left to the weights.
        const int from = std::max<int>(columnFirst, span.first);
        const int to = std::min<int>(columnEnd, span.second);
        if (from >= to) {
            continue;
        }
        const std::uint16_t* weights =
            mask.weights.data() + static_cast<std::ptrdiff_t>(row) * mask.width + from;
        const std::uint8_t* red =
            texture.channels.data() +
            static_cast<std::ptrdiff_t>(WrapPositive(anchor.y + row, texture.height)) * width;
        std::uint16_t* const rowLimit = rows.Row(row - rowFirst) + bitmap.GetWidth();
        std::uint16_t* target = rows.Row(row - rowFirst) + (anchor.x + from - origin.x);
        // Runs of texture columns that need no wrap; a mask no wider than
        // the overhang is one run.
        int textureColumn = textureLeft + from;
        // Steps back by whole periods until the column lies in the texture. With width 320 and
        // period 256, a left column of 250 and a start of 90 give 340, which becomes 84; a column
        // of 300 stays, as the overhang holds the right texels.
        while (textureColumn >= width) {
            textureColumn -= period;
        }
        for (int count = to - from; count > 0;) {
            const int run = std::min(count, width - textureColumn);
            const std::uint8_t* r = red + textureColumn;
            const std::uint8_t* g = r + plane;
            const std::uint8_t* b = g + plane;
            int i = 0;
            for (; i + kLanes <= run; i += kLanes) {
                BlendLanes(target + i, r + i, g + i, b + i, weights + i);
            }
            if (i < run && target + i + kLanes <= rowLimit) {
                // What is read past the run is the texture's and the mask's
                // next bytes or their padding; the lanes past it write back
                // what the bitmap holds.
                BlendLanes(target + i, r + i, g + i, b + i,
                           _mm_or_si128(LoadLanes(weights + i), LanesFrom(run - i)));
            } else if (i < run) {
                BlendFew(target + i, r + i, g + i, b + i, weights + i, run - i);
            }
            // Weights and target move on without wrapping, because the mask and the bitmap do not
            // repeat; only the texture column wraps.
            weights += run;
            target += run;
            count -= run;
            textureColumn += run - period;
        }
    }
}

// Squares off the map give -1, which matches none of the terrains tested here, so callers may
// probe neighbours without checking the map's edge.
int TerrainAt(int x, int y) {
    const CSquareData* square = CIntPoint(x, y).IsOnMap() ? GetSquareAtXY(x, y) : nullptr;
    return square == nullptr ? -1 : square->GetTerrain();
}

// Terrain 11 alone is not enough; the flag must be set as well. A true result also means that the
// square exists, which AddBridgeObjects relies on.
bool IsBridgeSquare(int x, int y) {
    const CSquareData* square = CIntPoint(x, y).IsOnMap() ? GetSquareAtXY(x, y) : nullptr;
    return square != nullptr && square->GetTerrain() == kBridgeTerrain &&
           (square->GetFlags() & kBridgeFlag) != 0;
}

// The returned pointer is the object already handed to the list, and null means that nothing was
// added.
CVisualObject* AddPictureObject(CMotionVOList& list, int pictureId, int x, int y, int layer,
                                int tag) {
    CVisualObject* object = MakePicture(pictureId, 0, x, y, layer, tag);
    if (object != nullptr) {
        list.Add(object);
    }
    return object;
}

// --- The map's outline ------------------------------------------------------

int LevelOf(const CSquareData* square) {
    // A missing square counts as level 1, the level at which CornerPoint lifts nothing.
    return square == nullptr ? 1 : square->GetHeight();
}

// Finds a corner of a square's 64 by 32 diamond in map pixels, raised by the land. The corner
// constants serve twice: they choose the point and they are the bits tested in the square's
// picture value.
CIntPoint CornerPoint(int x, int y, int corner) {
    const CSquareData* square = GetSquareAtXY(x, y);
    const CIntPoint box = SquareToScreen(CIntPoint(x, y));
    CIntPoint point = box;
    switch (corner) {
        case kLandCornerTop:
            point = {box.x + 32, box.y};
            break;
        case kLandCornerBottom:
            point = {box.x + 32, box.y + 32};
            break;
        case kLandCornerLeft:
            point = {box.x, box.y + 16};
            break;
        default:
            point = {box.x + 64, box.y + 16};
            break;
    }
    // Level 1 is the ground line, so level 3 moves the point up by two lifts. A corner whose own
    // bit is set goes up one more.
    point.y -= kLiftPerLevel * LevelOf(square) - kLiftPerLevel;
    if (square != nullptr && (square->GetPictureA() & corner) != 0) {
        point.y -= kLiftPerLevel;
    }
    return point;
}

// The left and right outlines of the whole map.
}  // namespace

// Entry 0 is the left border and entry 1 the right, both running from the top of the map down to
// its bottom corner. A map without size gives empty outlines. The points hold land heights at the
// time of the call, so the outlines must be made again when border land changes.
MapOutlines MakeMapOutlines() {
    const int w = GetMapWidth();
    const int h = GetMapHeight();
    MapOutlines outlines;
    if (w <= 0 || h <= 0) {
        return outlines;
    }
    MapOutline& left = outlines[0];
    MapOutline& right = outlines[1];
    // The counter j equals x + y of the border square on both sides, so levels[j] describes the
    // same diagonal row left and right. A map of 3 by 2 squares has rows 0 to 3.
    const int last = w + h - 2;
    for (int j = 0; j <= last; ++j) {
        // The left border follows x = 0 down to the map's left corner, then y = h - 1 to the
        // bottom. The right border does the same with the axes exchanged.
        if (j < h - 1) {
            left.points.push_back(CornerPoint(0, j, kLandCornerTop));
            left.levels.push_back(LevelOf(GetSquareAtXY(0, j)));
        } else {
            // The border turns at this square, so its top is added before its left corner, which
            // closes the upper side.
            if (j == h - 1) {
                left.points.push_back(CornerPoint(0, j, kLandCornerTop));
            }
            left.points.push_back(CornerPoint(j - h + 1, h - 1, kLandCornerLeft));
            left.levels.push_back(LevelOf(GetSquareAtXY(j - h + 1, h - 1)));
        }
        if (j < w - 1) {
            right.points.push_back(CornerPoint(j, 0, kLandCornerTop));
            right.levels.push_back(LevelOf(GetSquareAtXY(j, 0)));
        } else {
            right.points.push_back(CornerPoint(w - 1, j - w + 1, kLandCornerRight));
            right.levels.push_back(LevelOf(GetSquareAtXY(w - 1, j - w + 1)));
        }
    }
    left.points.push_back(CornerPoint(w - 1, h - 1, kLandCornerBottom));
    right.points.push_back(CornerPoint(w - 1, h - 1, kLandCornerBottom));
    return outlines;
}

namespace {

// Where the outside of a row begins or ends at an outline that crosses the
// row's middle at a.x + num / den (den > 0): the ground of a square covers
// the pixels whose middles lie inside its diamond, so the outside takes the
// others, and ground and outside meet without a gap. `left`: the first
// pixel of the ground right of a left outline; else the first pixel of the
// outside right of a right outline.
int OutsideEdge(int ax, std::int64_t num, std::int64_t den, bool left) {
    // The pixel x holds the ground when x + 1/2 <= a.x + num / den (right
    // outline), or x + 1/2 >= a.x + num / den (left outline).
    const std::int64_t scaled = 2 * num - den;
    // With num / den = 5/2, scaled is 8 and twice is 4, so below is exactly 2. Pixel 2 has its
    // middle on the line and counts as ground: a left outline returns 2, a right one returns 3.
    // With 3/1 below is 2 and not exact, and both return 3.
    const std::int64_t twice = 2 * den;
    // Integer division rounds towards zero, so negative values need their own form to round down:
    // -5 over 4 becomes -((5 + 3) / 4) = -2.
    const std::int64_t below = scaled >= 0 ? scaled / twice : -((-scaled + twice - 1) / twice);
    const bool exact = below * twice == scaled;
    return ax + static_cast<int>(left ? (exact ? below : below + 1) : below + 1);
}

// For each row of [top, bottom): where the outline crosses it; `pickMax`
// keeps the rightmost crossing, else the leftmost. INT_MIN marks a row the
// outline does not cross.
std::vector<int> Crossings(const std::vector<CIntPoint>& points, int top, int bottom,
                           bool pickMax) {
    std::vector<int> crossing(static_cast<std::size_t>(std::max(0, bottom - top)), INT_MIN);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        CIntPoint a = points[i];
        CIntPoint b = points[i + 1];
        // The upper point comes first, so the height used as denominator is never negative, as
        // OutsideEdge requires.
        if (a.y > b.y) {
            std::swap(a, b);
        }
        const int from = std::max(a.y, top);
        // The end row is left out because the next segment takes it. A level segment would then
        // cover nothing, so it is given the one row it lies in.
        const int to = std::min(std::max(b.y, a.y + 1), bottom);
        // For a segment from (0, 0) to (32, 16), row 3 gives 32 x 7 over 32, which is x 7 at
        // height 3.5. The product is taken in 64 bits so that long segments cannot overflow it.
        for (int y = from; y < to; ++y) {
            // Taken at the row's middle, as the ground is.
            const int x = b.y == a.y
                              ? std::max(a.x, b.x)
                              : OutsideEdge(a.x, std::int64_t{b.x - a.x} * (2 * (y - a.y) + 1),
                                            2 * std::int64_t{b.y - a.y}, pickMax);
            int& slot = crossing[static_cast<std::size_t>(y - top)];
            // Raised corners can make an outline cross a row more than once. PaintOutsideMap keeps
            // the innermost crossing on either side: the rightmost of the left outline and the
            // leftmost of the right one.
            if (slot == INT_MIN || (pickMax ? x > slot : x < slot)) {
                slot = x;
            }
        }
    }
    return crossing;
}

// Paints one row from mapLeft up to, but not including, mapRight. Without a texture the row is
// filled with 0; FillRow16 gets the last pixel, hence the - 1.
void PaintOutsideSpan(CMemDIB& bitmap, PixelBuffer* texture, int mapLeft, int mapRight, int mapY,
                      const CIntPoint& origin) {
    if (mapLeft >= mapRight) {
        return;
    }
    if (texture == nullptr) {
        bitmap.FillRow16(mapLeft - origin.x, mapRight - origin.x - 1, mapY - origin.y, 0);
        return;
    }
    // The picture belongs to the shared picture bank, so its draw flags are cleared only for these
    // copies and put back before returning.
    const std::uint32_t flags = texture->drawFlags;
    texture->drawFlags = 0;
    const int sy = WrapPositive(mapY, texture->height);
    // Each copy stops at the texture's right edge. With a texture 100 wide and a span from 250 to
    // 420, the pieces are 50, 100 and 20 pixels, starting at texture columns 50, 0 and 0.
    for (int x = mapLeft; x < mapRight;) {
        const int sx = WrapPositive(x, texture->width);
        const int length = std::min(mapRight - x, texture->width - sx);
        static_cast<void>(
            texture->BlitOpaque(bitmap, x - origin.x, mapY - origin.y, length, 1, sx, sy));
        x += length;
    }
    texture->drawFlags = flags;
}

// --- Clouds -----------------------------------------------------------------

struct CloudPlacement {
    int picture;
    int dx;
    int dy;
};

// Along the upper-left side, from the map's top corner; the other sides
// use it mirrored (right sides) or from their own corner (lower sides), and
// the lower-right side carries one cloud more.
constexpr std::array<CloudPlacement, 12> kSideClouds = {{
    {10788, -322, -104},
    {10790, -536, 0},
    {10788, -736, 0},
    {10789, -592, 120},
    {10790, -1312, 160},
    {10789, -1104, 160},
    {10788, -888, 216},
    {10789, -1536, 232},
    {10789, -1064, 312},
    {10790, -1360, 424},
    {10790, -1536, 504},
    {10789, -1536, 568},
}};
constexpr CloudPlacement kExtraCloud = {10791, -760, 640};
// Mirroring must turn the cloud's right edge into its left one, so this width is taken off. An
// offset of -322 covers -322 to -194 and becomes 322 - 128 = 194, covering 194 to 322.
constexpr int kCloudMirrorWidth = 128;
// Two across for one down is the slope of the 64 by 32 diamonds, so the repeated pattern stays
// along the map's side.
constexpr int kCloudPeriodDown = 768;
constexpr int kCloudPeriodAcross = 1536;
constexpr int kCloudReachAbove = 200;
constexpr int kCloudRowsOffset = 400;
constexpr int kCloudRowsSpan = 15;
constexpr int kEdgeRowsAbove = 432;
constexpr int kEdgeRowsBelow = 4;
constexpr int kThinCloudBelowLayer = 30000;

// One side of the map's diamond. The outline is borrowed from the caller and must outlive the
// side; clouds use its levels, not its points.
struct Side {
    CIntPoint start;
    int across;  // -1 moving left per period down, 1 moving right
    bool mirrored;
    // Clouds anchored at or below this height are left out.
    int endY;
    const MapOutline* outline;
    bool extra;
};

// Sees only what is already in the list. Objects from the thin-cloud layer upwards are ignored.
bool TouchesMapObject(const CMotionVOList& list, const DibRect& rect) {
    for (CVisualObject* object : list.GetObjects()) {
        if ((object->tag_ != IMapObjectDisplay::kBuildingDisplay &&
             object->tag_ != IMapObjectDisplay::kUnitDisplay) ||
            object->layer_ >= kThinCloudBelowLayer) {
            continue;
        }
        DibRect other;
        object->GetRect(&other);
        if (RectsMeet(rect, other)) {
            return true;
        }
    }
    return false;
}

// The lift of a cloud over the land heights of the boundary rows near it.
int CloudRaise(const MapOutline& outline, int firstRow, int lastRow, int anchorY,
               const DibRect& area) {
    const int count = lastRow - firstRow + 1;
    // Counted from firstRow. AddSideClouds passes no anchor higher than 200 above the area's top,
    // so i0 is at least 12 and the index cannot be negative.
    const int i0 = (anchorY - area.top + kCloudRowsOffset) / 16;
    const int i1 = std::min(i0 + kCloudRowsSpan, count - 1);
    int sum = 0;
    for (int i = i0; i < i1; ++i) {
        sum += outline.levels[static_cast<std::size_t>(firstRow + i)];
    }
    // Near the map's bottom i0 can lie past the last row; the sum is then empty, and the limit of
    // 1 keeps the division valid and gives a single lift.
    const int rows = std::max(1, i1 - i0 + 1);
    return (sum + rows) * kLiftPerLevel / rows;
}

void AddSideClouds(CMotionVOList& list, const Side& side, const DibRect& area, int firstRow,
                   int lastRow) {
    // Clouds anchored a little above the area are taken too, as their pictures hang down into it.
    const int low = std::max(area.top, side.start.y) - kCloudReachAbove;
    const int high = std::min(area.bottom, side.endY);
    if (low >= high) {
        return;
    }
    // One period more than the height needs, since the first cloud lies 104 above its period's
    // start. With 700 pixels to cover, the division gives 0, yet the cloud of period 1 at 768 -
    // 104 = 664 still belongs.
    const int lastPeriod = (high - side.start.y) / kCloudPeriodDown + 1;
    for (int n = 0; n <= lastPeriod; ++n) {
        const CIntPoint base(side.start.x + side.across * kCloudPeriodAcross * n,
                             side.start.y + kCloudPeriodDown * n);
        const int count = static_cast<int>(kSideClouds.size()) + (side.extra ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            const CloudPlacement& cloud = k < static_cast<int>(kSideClouds.size())
                                              ? kSideClouds[static_cast<std::size_t>(k)]
                                              : kExtraCloud;
            const int dx = side.mirrored ? -cloud.dx - kCloudMirrorWidth : cloud.dx;
            const CIntPoint anchor(base.x + dx, base.y + cloud.dy);
            // The test uses the height before the land lifts the cloud, so the choice of clouds
            // does not depend on the levels.
            if (anchor.y < low || anchor.y >= high) {
                continue;
            }
            // The lift comes before the overlap test, which has to use the place where the cloud
            // is drawn.
            const int y = anchor.y - CloudRaise(*side.outline, firstRow, lastRow, anchor.y, area);
            int picture = cloud.picture;
            if (PixelBuffer* buffer = GetImageBuffer(picture)) {
                const DibRect rect{anchor.x, y, anchor.x + buffer->width, y + buffer->height};
                if (TouchesMapObject(list, rect)) {
                    // The thinner picture of the same cloud has an id lower by a fixed amount, so
                    // buildings and units stay visible underneath.
                    picture -= kCloudThinning;
                }
            }
            static_cast<void>(AddPictureObject(list, picture, anchor.x, y, kLayerCloud, kTagCloud));
        }
    }
}

}  // namespace

// Returns an object that is not yet in any list, so the caller must place it in one or dispose of
// it. Null means that the picture could not be set.
CVisualObject* MakePicture(int pictureId, std::uint32_t drawFlags, int x, int y, int layer,
                           int tag) {
    auto* sprite = new CSprite;
    sprite->AddRef();
    if (!sprite->SetImage(pictureId)) {
        // Gives back the reference taken above, as no object will hold the sprite.
        sprite->Release();
        return nullptr;
    }
    sprite->SetDrawFlags(drawFlags);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    object->tag_ = tag;
    return object;
}

// Files the records by square centre into grid cells with a counting sort. The index stores
// centres and list positions, so it must be built again whenever records are added, removed, moved
// or reordered.
void LandRecordIndex::Build(const std::vector<LandOverlay>& records) {
    Clear();
    if (records.empty()) {
        return;
    }
    int right = records.front().centre.x;
    int bottom = records.front().centre.y;
    left_ = right;
    top_ = bottom;
    for (const LandOverlay& record : records) {
        left_ = std::min(left_, record.centre.x);
        top_ = std::min(top_, record.centre.y);
        right = std::max(right, record.centre.x);
        bottom = std::max(bottom, record.centre.y);
    }
    // Centres from x 100 to 400 need 300 / 128 + 1 = 3 columns. The grid begins at the smallest
    // centre, so the offsets below are never negative.
    columns_ = (right - left_) / kIndexCellWidth + 1;
    rows_ = (bottom - top_) / kIndexCellHeight + 1;
    const auto cellOf = [&](const CIntPoint& centre) {
        return static_cast<std::size_t>((centre.y - top_) / kIndexCellHeight * columns_ +
                                        (centre.x - left_) / kIndexCellWidth);
    };
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const LandOverlay& record : records) {
        // Counts are stored one slot late, so that the running sum turns them into starts. Cells
        // with 2, 0 and 3 records give 0, 2, 0, 3 and then 0, 2, 2, 5; the last value closes the
        // last cell.
        ++cellStart_[cellOf(record.centre) + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) {
        cellStart_[c] += cellStart_[c - 1];
    }
    // A separate set of write positions, so that the starts themselves stay intact for Collect.
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    entries_.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CIntPoint& centre = records[i].centre;
        entries_[next[cellOf(centre)]++] = {centre.x, centre.y, static_cast<std::uint32_t>(i)};
    }
    // One bit per record, rounded up to whole words. Collect expects them to be clear on entry and
    // clears them again before it returns.
    found_.assign((records.size() + 63) / 64, 0);
}

void LandRecordIndex::Clear() {
    left_ = top_ = columns_ = rows_ = 0;
    cellStart_.clear();
    cellStart_.shrink_to_fit();
    entries_.clear();
    entries_.shrink_to_fit();
    found_.clear();
    found_.shrink_to_fit();
}

void LandRecordIndex::Collect(const std::vector<LandOverlay>& records, const DibRect& area,
                              std::vector<const LandOverlay*>& table) {
    // A differing record count shows that the index belongs to another list, and nothing is
    // gathered. Equal counts are not proof of a match, so Build must still follow any change.
    if (IsEmptyRect(area) || entries_.empty() || records.size() != entries_.size()) {
        return;
    }
    const int left = area.left - kReachLeft;
    const int right = area.right + kReachRight;
    const int top = area.top - kReachAbove;
    const int bottom = area.bottom + kReachBelow;
    // Limits the search to cells inside the grid. An area wholly to the left gives a last column
    // of -1, which the test below rejects.
    const int column0 = std::max(0, FloorDiv(left - left_, kIndexCellWidth));
    const int column1 = std::min(columns_ - 1, FloorDiv(right - 1 - left_, kIndexCellWidth));
    const int row0 = std::max(0, FloorDiv(top - top_, kIndexCellHeight));
    const int row1 = std::min(rows_ - 1, FloorDiv(bottom - 1 - top_, kIndexCellHeight));
    if (column0 > column1 || row0 > row1) {
        return;
    }
    // Starts above the high word, so the gathering loop does not run when nothing is found.
    std::size_t lowWord = found_.size();
    std::size_t highWord = 0;
    for (int row = row0; row <= row1; ++row) {
        const auto cell = static_cast<std::size_t>(row * columns_);
        // Cells of one grid row lie next to each other in the entries, so a single run covers all
        // the columns wanted. The closing value makes the + 1 valid for the last cell as well.
        const std::uint32_t end = cellStart_[cell + static_cast<std::size_t>(column1) + 1];
        for (std::uint32_t e = cellStart_[cell + static_cast<std::size_t>(column0)]; e < end; ++e) {
            const Entry& entry = entries_[e];
            // Cells are coarser than the reach, so the centre itself is tested too.
            if (entry.x >= left && entry.x < right && entry.y >= top && entry.y < bottom) {
                const std::size_t word = entry.index / 64;
                // Record 70 sets bit 6 of word 1. Reading the bits from low to high later restores
                // list order without a sort.
                found_[word] |= std::uint64_t{1} << (entry.index % 64);
                lowWord = std::min(lowWord, word);
                highWord = std::max(highWord, word);
            }
        }
    }
    // Back in list order: the records paint over one another in it.
    for (std::size_t word = lowWord; word <= highWord && word < found_.size(); ++word) {
        // Takes the lowest set bit, then clears it with bits & (bits - 1). The pointers added lead
        // into `records` and hold only until that vector changes; `table` keeps what it already
        // had.
        for (std::uint64_t bits = found_[word]; bits != 0; bits &= bits - 1) {
            table.push_back(&records[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))]);
        }
        found_[word] = 0;
    }
}

namespace {

// The pixel loops read a step of eight past a row's last texel or mask
// pixel: the tables end in that much more.
constexpr std::size_t kTablePadding = 8;

// Budget of the kept tables: past it, a pass starts afresh with what it
// meets.
constexpr std::size_t kLandColoursBudget = std::size_t{48} << 20;

// The entry of `slots` for picture `id`, made (and `fresh` set) when there
// is none; null for an id outside the picture slots.
template <typename Entry>
Entry* SlotEntry(std::vector<std::uint32_t>& slots, std::vector<Entry>& entries, int id) {
    // Slots hold an entry's position plus 1, so 0 can mean that there is none. The pointer
    // returned is good only until the next entry is added to the same vector, which may move them.
    const int slot = PictureSlot(id);
    if (slot < 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(slot) >= slots.size()) {
        slots.resize(static_cast<std::size_t>(slot) + 1, 0);
    }
    std::uint32_t& index = slots[static_cast<std::size_t>(slot)];
    if (index == 0) {
        entries.emplace_back();
        index = static_cast<std::uint32_t>(entries.size());
    }
    return &entries[index - 1];
}

}  // namespace

// A new pass number makes CheckPalette compare each palette again. The budget is tested only here,
// so tables are not thrown away for size in the middle of a pass.
void LandColours::BeginPass() {
    ++pass_;
    if (bytes_ > kLandColoursBudget) {
        Clear();
    }
}

// The slots have to go together with the entries, because they hold positions in those vectors.
void LandColours::Clear() {
    textures_.clear();
    masks_.clear();
    textureSlots_.clear();
    maskSlots_.clear();
    palettes_.clear();
    bytes_ = 0;
}

// Keeps a copy of the palette's colours and compares it at its first use in a pass. A palette
// whose address stays the same while its colours change is caught this way; comparing addresses
// would miss it.
void LandColours::CheckPalette(const PaletteEntry* palette) {
    for (KnownPalette& known : palettes_) {
        if (known.palette != palette) {
            continue;
        }
        if (known.checkedPass == pass_) {
            return;
        }
        known.checkedPass = pass_;
        if (std::memcmp(known.entries.data(), palette, sizeof known.entries) == 0) {
            return;
        }
        // New colours (the season's): every table is made again.
        const std::uint32_t pass = pass_;
        // This empties the list being walked and ends the life of `known`, so the loop must be
        // left at once. The palette is then recorded afresh below.
        Clear();
        pass_ = pass;
        break;
    }
    KnownPalette& known = palettes_.emplace_back();
    known.palette = palette;
    std::memcpy(known.entries.data(), palette, sizeof known.entries);
    known.checkedPass = pass_;
}

template <typename Entry>
bool LandColours::Matches(const Entry& entry, const PixelBuffer& picture) const {
    // Compares the picture's address and layout, not its pixels. Changed palette colours are left
    // to CheckPalette.
    return entry.source == &picture && entry.bits == picture.bits && entry.width == picture.width &&
           entry.height == picture.height && entry.stride == picture.stride &&
           entry.palette == picture.Palette();
}

const LandColours::Texture* LandColours::TextureOf(int id, const PixelBuffer& picture, bool copy,
                                                   bool blend) {
    // Makes only the tables asked for: packed colours for copying, separate channels for blending.
    // A texture used both ways ends up with both, and later calls find them ready.
    Texture* texture = SlotEntry(textureSlots_, textures_, id);
    if (texture == nullptr) {
        return nullptr;
    }
    if (!Matches(*texture, picture)) {
        // The old tables leave the byte count before they are dropped, or the budget would drift
        // upwards.
        bytes_ -= texture->colours.size() * 2 + texture->channels.size();
        *texture = Texture{};
        texture->source = &picture;
        texture->bits = picture.bits;
        texture->width = picture.width;
        texture->height = picture.height;
        texture->stride = picture.stride;
        texture->palette = picture.Palette();
    }
    const auto texels = static_cast<std::size_t>(texture->width) * texture->height;
    if (copy && texture->colours.empty()) {
        std::array<std::uint16_t, 256> colours{};
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& c = texture->palette[i];
            colours[static_cast<std::size_t>(i)] = PackRGB555(c.red, c.green, c.blue);
        }
        // Set after the loop, so that index 0 is left out whatever colour the palette gives it.
        colours[0] = kKeyed;
        texture->colours.resize(texels + kTablePadding);
        std::uint16_t* out = texture->colours.data();
        for (int y = 0; y < texture->height; ++y) {
            // Picture rows are a stride apart while table rows are packed to the width, so the
            // painters multiply by width.
            const std::uint8_t* in = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.stride;
            for (int x = 0; x < texture->width; ++x) {
                *out++ = colours[in[x]];
            }
        }
        bytes_ += texture->colours.size() * 2;
    }
    if (blend && texture->channels.empty()) {
        // Padding is needed only after the blue plane; a step that runs past red or green reads
        // the start of the next plane.
        texture->channels.resize(texels * 3 + kTablePadding);
        std::uint8_t* red = texture->channels.data();
        std::uint8_t* green = red + texels;
        std::uint8_t* blue = green + texels;
        for (int y = 0; y < texture->height; ++y) {
            const std::uint8_t* in = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.stride;
            for (int x = 0; x < texture->width; ++x) {
                const PaletteEntry& c = texture->palette[in[x]];
                *red++ = c.red;
                *green++ = c.green;
                *blue++ = c.blue;
            }
        }
        bytes_ += texture->channels.size();
    }
    return texture;
}

const LandColours::Mask* LandColours::MaskOf(int id, const PixelBuffer& picture, bool blend) {
    // Spans are made for any use of the mask, weights only when it is needed for blending.
    Mask* mask = SlotEntry(maskSlots_, masks_, id);
    if (mask == nullptr) {
        return nullptr;
    }
    if (!Matches(*mask, picture)) {
        // sizeof does not evaluate its operand, so this is valid while the spans are still empty.
        bytes_ -= mask->spans.size() * sizeof mask->spans[0] + mask->weights.size() * 2;
        *mask = Mask{};
        mask->source = &picture;
        mask->bits = picture.bits;
        mask->width = picture.width;
        mask->height = picture.height;
        mask->stride = picture.stride;
        mask->palette = picture.Palette();
        mask->spans.reserve(static_cast<std::size_t>(picture.height));
        for (int row = 0; row < picture.height; ++row) {
            const std::uint8_t* bits = picture.PixelAddress(0, row);
            int first = 0;
            // Skips eight blank pixels at a time and leaves the rest to the byte loop. The width
            // test keeps the eight-byte read inside the row.
            while (first + 8 <= picture.width && ZeroWord(bits + first)) {
                first += 8;
            }
            while (first < picture.width && bits[first] == 0) {
                ++first;
            }
            int end = picture.width;
            // Never goes below `first`, so a blank row ends with both at the width, which is an
            // empty span. The limits are stored in 16 bits, so a mask may be at most 32767 wide.
            while (end - 8 >= first && ZeroWord(bits + end - 8)) {
                end -= 8;
            }
            while (end > first && bits[end - 1] == 0) {
                --end;
            }
            mask->spans.emplace_back(static_cast<std::int16_t>(first),
                                     static_cast<std::int16_t>(end));
        }
        bytes_ += mask->spans.size() * sizeof mask->spans[0];
    }
    if (blend && mask->weights.empty()) {
        // A marked pixel's weight is the red of its palette colour, 0 to 255, which leaves bit 15
        // free to tell unmarked pixels apart.
        mask->weights.resize(static_cast<std::size_t>(mask->width) * mask->height + kTablePadding);
        std::uint16_t* out = mask->weights.data();
        for (int y = 0; y < mask->height; ++y) {
            const std::uint8_t* in = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.stride;
            for (int x = 0; x < mask->width; ++x) {
                *out++ = in[x] == 0 ? kUnmarked : mask->palette[in[x]].red;
            }
        }
        bytes_ += mask->weights.size() * 2;
    }
    return mask;
}

// Paints the part of one record that falls inside the area. Records must come in list order,
// because later ones cover or blend with what the bitmap holds by then.
void PaintLandOverlay(CMemDIB& bitmap, const LandOverlay& record, const DibRect& area,
                      const CIntPoint& origin, LandColours& colours) {
    if (bitmap.GetDepth() != 16 || !CIntPoint(record.x, record.y).IsOnMap()) {
        return;
    }
    const CSquareData* square = GetSquareAtXY(record.x, record.y);
    if (square == nullptr) {
        return;
    }
    const int texturePicture =
        GroundPicture(record.terrain, record.height, record.cornerFlags, record.landStyle);
    PixelBuffer* texture = EightBitPicture(texturePicture);
    const int maskPicture = LandMaskPicture(record);
    PixelBuffer* mask = EightBitPicture(maskPicture);
    // A texture no wider than the overhang would have a period of zero or less, and wrapping by it
    // would fail.
    if (texture == nullptr || mask == nullptr || texture->width <= kTextureOverhang) {
        return;
    }
    const DibRect paintable = PaintableArea(bitmap, area, origin);
    const CIntPoint anchor = LandAnchor(record, square->GetHeight());
    // Most records a strip gathers reach only near it: those that miss it
    // need no tables.
    if (!RectsMeet(paintable,
                   DibRect{anchor.x, anchor.y, anchor.x + mask->width, anchor.y + mask->height})) {
        return;
    }
    const bool own = record.direction == kLandOwnGround;
    // Both palettes are checked before any table is fetched, since a changed one empties the
    // tables and would leave `ground` or `cut` pointing at nothing.
    colours.CheckPalette(texture->Palette());
    colours.CheckPalette(mask->Palette());
    // Adding the mask next cannot move the texture's entry, as the two live in separate vectors.
    const LandColours::Texture* ground = colours.TextureOf(texturePicture, *texture, own, !own);
    const LandColours::Mask* cut = colours.MaskOf(maskPicture, *mask, !own);
    if (ground == nullptr || cut == nullptr) {
        return;
    }
    if (own) {
        PaintOwnGround(bitmap, *ground, cut->spans.data(), anchor, cut->height, paintable, origin);
    } else {
        BlendSpilledGround(bitmap, *ground, *cut, anchor, paintable, origin);
    }
}

CIntPoint FirstSquareUnder(const DibRect& area) {
    const CIntPoint square = ScreenToSquare(CIntPoint(area.left, area.top));
    // One less in x is the neighbour up and to the left on screen. The result may lie off the map,
    // for example x = -1, so users must check it.
    return {square.x - 1, square.y};
}

// Off-map squares give false.
bool IsAnimatedWater(int x, int y) {
    const int terrain = TerrainAt(x, y);
    if (terrain == 9 || terrain == 10 || terrain == 15 || terrain == 16) {
        return true;
    }
    if (terrain != kShoreTerrain) {
        return false;
    }
    // The shallows that show water are those beside a bridge's ends.
    constexpr std::array<CIntPoint, 4> kBridgeEnds = {{{1, -1}, {-3, -1}, {-1, 1}, {-1, -3}}};
    // Shallows at (10, 10) show water when a bridge square lies at (11, 9), (7, 9), (9, 11) or (9,
    // 7).
    return std::any_of(kBridgeEnds.begin(), kBridgeEnds.end(),
                       [&](const CIntPoint& d) { return IsBridgeSquare(x + d.x, y + d.y); });
}

CVisualObject* AddWaterObject(CMotionVOList& list, int x, int y, const DibRect& area) {
    const CIntPoint centre = SquareXYToScreenCenter(x, y);
    // The bounds are half-open, so a square whose centre lies on the line between two touching
    // areas is added for one of them only.
    if (centre.x < area.left || centre.x >= area.right || centre.y < area.top ||
        centre.y >= area.bottom || !IsAnimatedWater(x, y)) {
        return nullptr;
    }
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    // Parity chooses among four pictures, so neighbours differ: (3, 5) takes number 3 and (4, 5)
    // number 2. The water test has already shown the square to be on the map, so no remainder is
    // negative.
    const int picture = kWaterPictureFirst + (x % 2) + 2 * (y % 2);
    if (!InitPhasedSprite(sprite, picture, kWaterFrames, 1, 0, 0)) {
        sprite->Release();
        return nullptr;
    }
    sprite->SetDrawFlags(kWaterDrawMode);
    auto* object = new CMotionVO(0, -1);
    if (object == nullptr) {
        sprite->Release();
        return nullptr;
    }
    const CIntPoint box = SquareToScreen(CIntPoint(x, y));
    // Centres the sprite on the 64 by 32 box; one 80 wide starts 8 pixels to the left of it.
    object->InitSprite(sprite, 1, kWaterFrames, box.x + (64 - sprite->GetWidth()) / 2,
                       box.y + (32 - sprite->GetHeight()) / 2);
    object->SetInterval(kWaterFrameMs);
    object->layer_ = kLayerWater;
    object->tag_ = kTagWater;
    object->userFlags_ = 0;
    list.Add(object);
    return object;
}

void AddBridgeObjects(CMotionVOList& list, const DibRect& area) {
    ForSquaresUnder(area, [&](int x, int y) {
        // Also ensures that the square exists before it is used below without a null test.
        if (!IsBridgeSquare(x, y)) {
            return;
        }
        const CIntPoint box = SquareToScreen(CIntPoint(x, y));
        // The square's own value selects which piece of the bridge is shown.
        const int picture = kBridgePictureFirst + GetSquareAtXY(x, y)->GetValueE();
        static_cast<void>(
            AddPictureObject(list, picture, box.x - 64, box.y, kLayerBridge, kTagBridge));
    });
}

void PaintOutsideMap(CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin,
                     const MapOutlines& outlines) {
    if (bitmap.GetDepth() != 16 || GetMapWidth() <= 0 || GetMapHeight() <= 0) {
        return;
    }
    const DibRect paintable = PaintableArea(bitmap, area, origin);
    if (IsEmptyRect(paintable)) {
        return;
    }
    // Both lists have one entry per paintable row, so they are indexed by y - paintable.top.
    const std::vector<int> lefts =
        Crossings(outlines[0].points, paintable.top, paintable.bottom, true);
    const std::vector<int> rights =
        Crossings(outlines[1].points, paintable.top, paintable.bottom, false);
    // May be null, in which case PaintOutsideSpan fills with 0.
    PixelBuffer* texture = EightBitPicture(kOutsidePicture);
    for (int y = paintable.top; y < paintable.bottom; ++y) {
        const int left = lefts[static_cast<std::size_t>(y - paintable.top)];
        const int right = rights[static_cast<std::size_t>(y - paintable.top)];
        // Rows above or below the map have no crossing, and rows where the borders meet hold no
        // ground; both are filled right across.
        if (left == INT_MIN || right == INT_MIN || left >= right) {
            PaintOutsideSpan(bitmap, texture, paintable.left, paintable.right, y, origin);
            continue;
        }
        // Clamped to the paintable area. With columns 0 to 256 and borders at 100 and 300, this
        // paints 0 to 100 and the right-hand span is empty.
        PaintOutsideSpan(bitmap, texture, paintable.left, std::min(left, paintable.right), y,
                         origin);
        PaintOutsideSpan(bitmap, texture, std::max(right, paintable.left), paintable.right, y,
                         origin);
    }
}

void AddMapClouds(CMotionVOList& list, const DibRect& area, const MapOutlines& outlines) {
    const int w = GetMapWidth();
    const int h = GetMapHeight();
    if (w <= 0 || h <= 0 || IsEmptyRect(area)) {
        return;
    }
    // Border rows are 16 pixels apart, half a diamond. An area from y 1000 to 1500 takes rows 35
    // to 97, before the upper limit of the map's last row.
    const int firstRow = std::max(0, (area.top - kEdgeRowsAbove) / 16);
    const int lastRow = std::min(area.bottom / 16 + kEdgeRowsBelow, w + h - 2);
    if (firstRow > lastRow) {
        return;
    }
    // The four corners are taken without land height; CloudRaise adds the lift for each cloud.
    const CIntPoint top = MakeOffsetPoint(SquareXYToScreenCenter(0, 0), 0, -16);
    const CIntPoint leftCorner = MakeOffsetPoint(SquareToScreen(CIntPoint(0, h - 1)), 0, 16);
    const CIntPoint rightCorner = MakeOffsetPoint(SquareToScreen(CIntPoint(w - 1, 0)), 64, 16);
    const CIntPoint bottom = MakeOffsetPoint(SquareToScreen(CIntPoint(w - 1, h - 1)), 32, 32);
    // In order: upper left, lower left, upper right, lower right. Both right-hand sides are
    // mirrored, and the two sides of a half share one outline.
    const std::array<Side, 4> sides = {{
        {top, -1, false, leftCorner.y, &outlines[0], false},
        {leftCorner, 1, false, bottom.y, &outlines[0], false},
        {top, 1, true, rightCorner.y, &outlines[1], false},
        {rightCorner, -1, true, bottom.y, &outlines[1], true},
    }};
    for (const Side& side : sides) {
        AddSideClouds(list, side, area, firstRow, lastRow);
    }
}
