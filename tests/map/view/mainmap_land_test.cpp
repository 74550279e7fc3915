/*
 * Checks how the main map's land is painted, from picture numbers up to whole frames. The first
 * tests feed plain values to the picture, mask and anchor functions and compare the record index
 * with a brute-force scan. The next paint one land record into a small bitmap and recompute each
 * pixel from the texture, the mask and what lay beneath. The rest drive a map view through
 * redraws, scrolls and reloads, and mostly compare its result with a fresh view's full redraw.
 * Views share one static land frame, so pixels are copied out before another view paints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "map/land/ground_pictures.h"
#include "map/land/land_overlay.h"
#include "map/objects/map_geometry.h"
#include "map/view/mainmap_land.h"
#include "map/view/mainmap_view.h"
#include "tests/map/mainmap_land_fixture.h"
#include "ui/pictures/motion_vo.h"

namespace {

using maptest::MainmapLandTest;
using maptest::PixelAt;

// Where a record whose square is anchored at |anchor| is painted from, and
// the area painted: the whole record, a band inside it, and a bitmap whose
// right edge cuts the rows in the middle of a group.
std::array<std::pair<CIntPoint, DibRect>, 3> OverlayPlacements(const CIntPoint& anchor,
                                                               int bitmapWidth) {
    // The anchor falls on bitmap column 7, row 3, so the painted rows do not begin on a multiple
    // of eight and a few untouched pixels are left around them to check.
    const CIntPoint origin(anchor.x - 7, anchor.y - 3);
    // Puts the anchor 29 columns before the bitmap's right edge. With a 200-pixel bitmap it sits
    // at column 171, so mask columns 0 to 28 are visible: three groups of eight and five pixels of
    // a fourth.
    const CIntPoint edge(anchor.x + 29 - bitmapWidth, anchor.y - 3);
    // Each entry pairs the map pixel shown at the bitmap's top left with the area to paint, in map
    // pixels. The second area lets through mask columns 5 to 50, so both of its sides cut a group.
    return {{
        {origin, {origin.x, origin.y, origin.x + 200, origin.y + 120}},
        {origin, {anchor.x + 5, origin.y, anchor.x + 51, origin.y + 120}},
        {edge, {edge.x, edge.y, edge.x + 200, edge.y + 120}},
    }};
}

// Runs a table of terrain, height, corner bits and style through GroundPicture. The rows outside
// the usual ranges matter as much as the plain ones: heights are clamped to what the terrain has,
// corner bits are masked, and a terrain without ground gives 0 instead of a picture.
TEST(GroundPictureTest, PicturesByTerrainHeightCornersAndStyle) {
    struct Case {
        int terrain, height, corners, style, picture;
    };
    const Case cases[] = {
        {3, 2, 0, 3, 10255},     // the highest height has no slope shapes
        {0, 1, 5, 1, 10369},     // slope shape of corners 5 is 2
        {9, 2, 0, 2, 10315},     // above water's only height: its first picture
        {3, -1, 0, 0, 10198},    // below the lowest height
        {0, 1, 0x15, 1, 10369},  // only corner bits 0-3 count
        {6, 1, 0, 5, 10524},     // flat terrains: R + (h - lowest) x A + v
        {10, 1, 0, 7, 10319},    // style 7 counts as 0
        {14, 0, 9, 2, 10006 + 18 + 1},
        {17, 1, 0, 0, 0},  // no ground outside terrains 0..16
        {-1, 1, 0, 0, 0},
    };
    // The inputs are streamed into the message because all rows fail on the same source line;
    // without them a failure would not tell which row broke.
    for (const Case& c : cases) {
        EXPECT_EQ(GroundPicture(c.terrain, c.height, c.corners, c.style), c.picture)
            << c.terrain << " " << c.height << " " << c.corners << " " << c.style;
    }
}

// LandPictureOf takes the same four inputs but has a numbering of its own, with results in the
// hundreds where GroundPicture's lie above 10000. The two must not be mixed up when a picture is
// looked up.
TEST(GroundPictureTest, OrderPictures) {
    EXPECT_EQ(LandPictureOf(3, 1, 0, 2), 418u);
    EXPECT_EQ(LandPictureOf(0, 2, 5, 1), 749u);
    EXPECT_EQ(LandPictureOf(10, 1, 0, 0), 323u);
}

// Sloped squares take their mask from 10806 in steps of nine per corner value, plus an offset for
// the direction: corners 3 from the left gives 10806 + 3 * 9 + 2 = 10835. The water and lowland
// flags lead to other masks on flat squares, for spills.
TEST(GroundPictureTest, MasksByDirectionCornersAndFlags) {
    struct Case {
        int direction, corners;
        std::uint16_t flags;
        int mask;
    };
    // In the last row 0x13 keeps its low four bits, which is 3, so it lands on the same step of
    // nine as the row above it and differs by the direction alone.
    const Case cases[] = {
        {kLandOwnGround, 0, 0, 10806},
        {kLandOwnGround, 5, kLandMaskOntoWater, 10806 + 45},
        {kLandFromAbove, 0, kLandMaskOntoWater, 10951},
        {kLandFromBelowRight, 0, kLandMaskFromLowland, 10967},
        {kLandFromLeft, 3, kLandMaskOntoWater, 10806 + 27 + 2},  // flags only on flat squares
        {kLandFromRight, 0x13, 0, 10806 + 27 + 3},
    };
    // Direction, corners and flags are the fields set here; terrain, height and place stay at
    // their defaults, so the mask must follow from these three.
    for (const Case& c : cases) {
        LandOverlay record;
        record.direction = c.direction;
        record.cornerFlags = c.corners;
        record.maskFlags = c.flags;
        EXPECT_EQ(LandMaskPicture(record), c.mask) << c.direction << " " << c.corners;
    }
}

TEST(GroundPictureTest, AnchorsFromTheSquarePaintedOn) {
    struct Case {
        int corners, direction, height;
        CIntPoint offset;  // from the painted-on square's diamond centre
    };
    // The offsets are left as sums so that each part can be seen: 10 pixels of lift per height
    // step, and 64 and 54 taken off for the mask's own origin. The first row comes to (-32, -16),
    // the top left corner of a 64 x 32 box around the centre.
    const Case cases[] = {
        {0, kLandOwnGround, 1, {32 - 64, 48 - 10 - 54}},
        // Spills from the source's centre: (x - 1, y + 1) lies 64 to the left.
        {0, kLandFromBelowLeft, 1, {-64 + 95 - 64, 48 - 10 - 54}},     // row 0 column 7 is 95
        {14, kLandOwnGround, 2, {32 - 64, 56 - 10 - 20 - 54}},         // c 14 lifts 10 more
        {7, kLandFromRight, 3, {32 + 0 - 64, 16 + 21 - 30 - 54}},      // (x + 1, y)
        {0x1F, kLandFromBelowRight, 1, {32 - 64, 32 + 13 - 10 - 54}},  // only bits 0-3 count
        {0, kLandFromAbove, 1, {32 + 0 - 64, -16 + 64 - 10 - 54}},     // (x, y - 1)
    };
    // The height of the square painted on is passed separately from the record. A spill's record
    // describes the square it comes from, whose height can differ.
    for (const Case& c : cases) {
        LandOverlay record;
        record.cornerFlags = c.corners;
        record.direction = c.direction;
        record.height = 9;  // the source's height is not the one that lifts
        // A round centre far from zero makes the anchor easy to read back: the first row must give
        // (968, 484).
        record.centre = {1000, 500};
        const CIntPoint anchor = LandAnchor(record, c.height);
        EXPECT_EQ(anchor, CIntPoint(1000 + c.offset.x, 500 + c.offset.y))
            << c.corners << " " << c.direction;
    }
}

// On a flat square the spills of directions 1 to 5 land exactly where the
// square's own ground does (direction 7 one pixel left of it): their masks
// hold the square's diamond.
TEST(GroundPictureTest, FlatSpillsLandOnTheSquareItself) {
    // With both records centred at (640, 320) the own ground is anchored at (608, 304). Directions
    // 1 to 5 must give that point too, and direction 7 gives (607, 304).
    for (const int d : {1, 2, 3, 4, 5, 7}) {
        LandOverlay own;
        own.centre = {640, 320};
        LandOverlay spill = own;
        spill.direction = d;
        own.direction = kLandOwnGround;
        const CIntPoint ownAt = LandAnchor(own, 1);
        EXPECT_EQ(LandAnchor(spill, 1), CIntPoint(ownAt.x - (d == 7 ? 1 : 0), ownAt.y)) << d;
    }
}

// --- Finding the records of a strip ------------------------------------------

// A strip takes exactly the records whose centre lies from 128 pixels left
// of it to 127 right, 64 above to 207 below, in list order, wherever the
// area falls against the index's cells and however the list is ordered.
TEST(LandRecordIndexTest, FindsTheRecordsNearAnAreaInListOrder) {
    std::vector<LandOverlay> records;
    // Scattered across and beyond the index's cells, negative coordinates
    // among them, in an order unrelated to place.
    for (int i = 0; i < 700; ++i) {
        // The steps 389 and 211 share no factor with 1700 and 900, so no two of these 700 records
        // have the same x or the same y. Centres run from -300 to 1399 across and from -150 to 749
        // down; i = 1 gives (89, 61).
        LandOverlay r;
        r.centre = {(i * 389) % 1700 - 300, (i * 211) % 900 - 150};
        records.push_back(r);
    }
    // Centres on each edge of the reach of the area {400, 300, 560, 400},
    // and one just outside each.
    for (const CIntPoint c : {CIntPoint{272, 236}, CIntPoint{686, 606}, CIntPoint{271, 300},
                              CIntPoint{687, 300}, CIntPoint{400, 235}, CIntPoint{400, 607}}) {
        LandOverlay r;
        r.centre = c;
        // Inserting in the middle puts the edge records among the scattered ones, so an index that
        // returned them grouped by place would break the list order. Pointers into the list are
        // taken after the last insertion, since inserting moves the elements.
        records.insert(records.begin() + 350, r);
    }
    LandRecordIndex index;
    index.Build(records);
    // The areas include a wide strip, places wholly or partly beyond the records, one that takes
    // in all of them and one of zero width. The reach of {127, 63, 129, 65} runs from -1 to 255
    // across and from -1 to 271 down, just crossing zero.
    const std::vector<DibRect> areas = {
        {400, 300, 560, 400},     {0, 0, 1024, 160},    {-500, -400, -420, -300},
        {1300, 700, 1460, 900},   {127, 63, 129, 65},   {-2000, -2000, 4000, 4000},
        {5000, 5000, 5100, 5100}, {300, 300, 300, 500},
    };
    for (const DibRect& area : areas) {
        // The expected records come from a plain scan of the whole list, which gives list order
        // for free and knows nothing of cells.
        std::vector<const LandOverlay*> expected;
        // An empty area has to find nothing. Without this test the scan would still accept centres
        // in a band 255 pixels wide around {300, 300, 300, 500}, because the reach is added to
        // both sides.
        if (!IsEmptyRect(area)) {
            for (const LandOverlay& r : records) {
                if (r.centre.x >= area.left - 128 && r.centre.x < area.right + 127 &&
                    r.centre.y >= area.top - 64 && r.centre.y < area.bottom + 207) {
                    expected.push_back(&r);
                }
            }
        }
        // A table already holding a strip's records gets the next strip's
        // after them; a second look finds the same again.
        std::vector<const LandOverlay*> table = {&records[5]};
        index.Collect(records, area, table);
        index.Collect(records, area, table);
        // Collect appends and neither clears the table nor drops repeats. Where records[5] lies
        // within reach it is therefore wanted three times: once from the start and once from each
        // call.
        std::vector<const LandOverlay*> want = {&records[5]};
        want.insert(want.end(), expected.begin(), expected.end());
        want.insert(want.end(), expected.begin(), expected.end());
        EXPECT_EQ(table, want) << area.left << "," << area.top << " " << area.right << ","
                               << area.bottom;
    }
    // Built afresh from fewer records, it forgets the old ones.
    records.resize(3);
    // The list has gone from 706 records to 3, so the index must be built again before it is
    // asked. Entries left from the first build would show up as extra pointers or as places past
    // the end of the list.
    index.Build(records);
    std::vector<const LandOverlay*> table;
    index.Collect(records, DibRect{-2000, -2000, 4000, 4000}, table);
    EXPECT_EQ(table, (std::vector<const LandOverlay*>{&records[0], &records[1], &records[2]}));
}

// --- Painting one record ----------------------------------------------------

class LandRecordTest : public MainmapLandTest {
protected:
    // The bitmap starts black, so in the tests that do not fill it with a pattern a pixel of 0
    // means that nothing was painted there.
    LandRecordTest() {
        MakeMap(8, 8);
        bitmap_.Create(16, 200, 120, nullptr, true);
        bitmap_.Fill(0);
    }

    // Makes a record of height 1 by hand, with corners, style and mask flags left at their
    // defaults. Tests that look up its texture therefore ask GroundPicture for height 1, corners 0
    // and style 0.
    LandOverlay Record(int x, int y, int direction, int terrain = fixtures::kGrassTerrain) {
        LandOverlay r;
        r.x = x;
        r.y = y;
        r.height = 1;
        r.terrain = terrain;
        r.direction = direction;
        r.centre = SquareXYToScreenCenter(x, y);
        return r;
    }

    // A pattern of every colour channel under a spill, pixel by pixel.
    static std::uint16_t Under(int x, int y) {
        // Gives neighbouring pixels different values, so a blend that reads its background one
        // pixel off is noticed. The mask keeps the value to 15 bits, five per channel; (10, 5)
        // gives 370 + 505 = 875.
        return static_cast<std::uint16_t>((x * 37 + y * 101) & 0x7FFF);
    }
    // Lays the Under pattern over the whole bitmap, low byte first as 16-bit pixels are stored.
    // Tests recompute the background from Under later, since painting overwrites what was in the
    // bitmap.
    void FillWithUnder() {
        for (int y = 0; y < bitmap_.GetHeight(); ++y) {
            for (int x = 0; x < bitmap_.GetWidth(); ++x) {
                std::uint8_t* p = bitmap_.GetPixelAddress(x, y);
                p[0] = static_cast<std::uint8_t>(Under(x, y) & 0xFF);
                p[1] = static_cast<std::uint8_t>(Under(x, y) >> 8);
            }
        }
    }

    CMemDIB bitmap_;
    // Handed to each PaintLandOverlay call and kept between calls. Tests that paint several
    // placements or masks assign a new LandColours first, so that one case does not lean on what
    // an earlier one left in it.
    LandColours colours_;
};

TEST_F(LandRecordTest, OwnGroundFollowsMapPixelsEvenLeftOfTheTexture) {
    // Origins left of and above map pixel 0 give negative bitmap-relative
    // positions; the texture is still read from the map pixel.
    const LandOverlay record = Record(0, 7, kLandOwnGround);
    // The arguments repeat what Record set, height 1 on a flat square of style 0; a different
    // picture here would leave the record without the texture it asks for.
    const int texture = GroundPicture(record.terrain, 1, 0, 0);
    AddTexture(texture);
    AddMask(kMaskPictureFirst);
    const CIntPoint box = SquareToScreen(CIntPoint(0, 7));
    // The second origin puts the mask's left and top outside the bitmap.
    for (const CIntPoint origin :
         {CIntPoint(box.x - 50, box.y - 40), CIntPoint(box.x + 7, box.y + 3)}) {
        bitmap_.Fill(0);
        const DibRect area{origin.x, origin.y, origin.x + 200, origin.y + 120};
        PaintLandOverlay(bitmap_, record, area, origin, colours_);
        // Three points well inside the 64 x 32 diamond, the centre and one to either side of it,
        // so rounding along the slanted edges does not matter.
        for (const auto& [dx, dy] : {std::pair{32, 16}, std::pair{20, 12}, std::pair{45, 20}}) {
            const int mx = box.x + dx;
            const int my = box.y + dy;
            if (mx < origin.x || my < origin.y) {
                continue;
            }
            EXPECT_EQ(PixelAt(bitmap_, mx - origin.x, my - origin.y),
                      maptest::MainmapLandTest::GroundColour(texture, mx, my))
                << mx << "," << my;
        }
    }
}

TEST_F(LandRecordTest, OwnGroundLeavesTheTexturesKeyedPixelsAsTheyWere) {
    // Texture index 0 scattered through long rows whose spans start and end
    // in the middle of an eight-pixel group, some groups all keyed; the
    // bitmap shows through there and nowhere else, painted whole and
    // clipped to odd columns.
    const LandOverlay record = Record(3, 3, kLandOwnGround);
    const int texture = GroundPicture(record.terrain, 1, 0, 0);
    PixelBuffer& t = AddPicture(texture, maptest::kGroundPalette,
                                maptest::kPeriod + kTextureOverhang, maptest::kTextureHeight);
    // Index 0 is the keyed value. The column is reduced to the period first, so the overhang
    // columns repeat the texture's first ones, as painting expects. On rows divisible by three,
    // columns 16 to 23 are keyed as a whole group; other pixels get 1 to 250, for example 2 at (1,
    // 0).
    const auto indexAt = [](int tx, int ty) {
        const int x = tx % maptest::kPeriod;
        const bool keyed = (x * 5 + ty) % 7 == 0 || (x >= 16 && x < 24 && ty % 3 == 0);
        return static_cast<std::uint8_t>(keyed ? 0 : 1 + (x + 3 * ty) % 250);
    };
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            *t.WritablePixelAddress(x, y) = indexAt(x, y);
        }
    }
    constexpr int kRows = 8;
    PixelBuffer& mask = AddPicture(LandMaskPicture(record), maptest::kMaskPalette, 64, kRows);
    // Each row's marked span is shorter than the one above: row 0 covers columns 1 to 62 and row 7
    // covers 15 to 41. The starts and ends so fall on many different places within a group of
    // eight.
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < 64; ++x) {
            *mask.WritablePixelAddress(x, y) = x >= 1 + 2 * y && x < 63 - 3 * y ? 1 : 0;
        }
    }
    const CIntPoint anchor = LandAnchor(record, 1);
    const auto cases = OverlayPlacements(anchor, bitmap_.GetWidth());
    for (const auto& [at, area] : cases) {
        // The pattern is laid again for each placement, because the previous one painted over it.
        FillWithUnder();
        colours_ = LandColours();
        PaintLandOverlay(bitmap_, record, area, at, colours_);
        // The scan goes two rows below the mask and two columns past either side, so paint that
        // strays outside the mask is caught as well as paint that is missing.
        for (int row = 0; row < kRows + 2; ++row) {
            for (int column = -2; column < 66; ++column) {
                const int mx = anchor.x + column;
                const int my = anchor.y + row;
                const int bx = mx - at.x;
                const int by = my - at.y;
                // In the placement at the right edge, columns from 29 on lie outside the bitmap
                // and have no pixel to read.
                if (bx >= bitmap_.GetWidth()) {
                    continue;
                }
                // The bounds are tested before the mask is read; the scan visits columns and rows
                // that the mask picture does not have.
                const bool marked = column >= 0 && column < 64 && row < kRows &&
                                    *mask.PixelAddress(column, row) != 0;
                // The texture position follows from the map pixel and not from the bitmap or the
                // mask, which is what makes neighbouring squares join without a seam. WrapPositive
                // is needed because % keeps the sign of a negative coordinate.
                const std::uint8_t index = indexAt(WrapPositive(mx, maptest::kPeriod),
                                                   WrapPositive(my, maptest::kTextureHeight));
                std::uint16_t expected = Under(bx, by);
                // Three things must hold for ground to appear: the mask marks the pixel, the
                // texture is not keyed there and the column is inside the area. The rows need no
                // such test, as each area spans the bitmap's 120 rows.
                if (marked && index != 0 && mx >= area.left && mx < area.right) {
                    expected =
                        maptest::To555(GetPaletteRecord(maptest::kGroundPalette)->colors[index]);
                }
                ASSERT_EQ(PixelAt(bitmap_, bx, by), expected)
                    << at.x << " " << area.left << ": " << column << "," << row;
            }
        }
    }
}

TEST_F(LandRecordTest, OwnGroundStaysInsideItsArea) {
    const LandOverlay record = Record(3, 3, kLandOwnGround);
    AddTexture(GroundPicture(record.terrain, 1, 0, 0));
    AddMask(kMaskPictureFirst);
    const CIntPoint box = SquareToScreen(CIntPoint(3, 3));
    // The square's box begins at column 20, row 20 of the bitmap, which is where the 20s in the
    // checks come from.
    const CIntPoint origin(box.x - 20, box.y - 20);
    // Only the left half of the diamond is in the area.
    const DibRect area{origin.x, origin.y, box.x + 32, origin.y + 120};
    PaintLandOverlay(bitmap_, record, area, origin, colours_);
    // The area ends at column 32 of the box and its right side is exclusive, so column 31 is the
    // last one painted. Row 16 goes through the middle of the diamond, where the mask covers both
    // sides of the cut.
    EXPECT_NE(PixelAt(bitmap_, 20 + 31, 20 + 16), 0);
    EXPECT_EQ(PixelAt(bitmap_, 20 + 32, 20 + 16), 0);
    EXPECT_EQ(PixelAt(bitmap_, 20 + 40, 20 + 16), 0);
}

// The mask's weight is the share of what is already in the bitmap, not of the new ground: a high
// weight keeps more of the background. A weight of 0 is no full cover but means that the pixel is
// left alone.
TEST_F(LandRecordTest, SpilledGroundBlendsByTheMaskWeight) {
    LandOverlay record = Record(3, 3, kLandFromAbove);
    const int texture = GroundPicture(record.terrain, 1, 0, 0);
    AddTexture(texture);
    const int maskId = LandMaskPicture(record);
    PixelBuffer& mask = AddPicture(maskId, maptest::kMaskPalette, 64, 32);
    // The buffer is cleared by stride times height, so any padding at the row ends is set too and
    // the two pixels written next are the only marked ones.
    std::fill(mask.bits, mask.bits + mask.stride * mask.height, std::uint8_t{0});
    *mask.WritablePixelAddress(10, 5) = 128;  // weight 128
    *mask.WritablePixelAddress(11, 5) = 255;  // weight 255
    const CIntPoint anchor = LandAnchor(record, 1);
    const CIntPoint origin(anchor.x - 5, anchor.y - 5);
    // Five bits per channel: red 10, green 20 and blue 31. Unequal channels show up a blend that
    // swaps or mixes them.
    const std::uint16_t under = 10 << 10 | 20 << 5 | 31;
    for (int y = 0; y < bitmap_.GetHeight(); ++y) {
        for (int x = 0; x < bitmap_.GetWidth(); ++x) {
            std::uint8_t* p = bitmap_.GetPixelAddress(x, y);
            p[0] = static_cast<std::uint8_t>(under & 0xFF);
            p[1] = static_cast<std::uint8_t>(under >> 8);
        }
    }
    PaintLandOverlay(bitmap_, record, DibRect{origin.x, origin.y, origin.x + 200, origin.y + 120},
                     origin, colours_);
    // Recomputes one blended pixel on mask row 5. The texture column is wrapped at the anchor and
    // then counted on, so it may run into the overhang instead of wrapping again.
    const auto expect = [&](int column, int weight) {
        const int mx = anchor.x + column;
        const int my = anchor.y + 5;
        const PaletteEntry& t =
            GetPaletteRecord(maptest::kGroundPalette)
                ->colors[TextureIndex(texture, WrapPositive(anchor.x, maptest::kPeriod) + column,
                                      WrapPositive(my, maptest::kTextureHeight))];
        // The background's five bits are scaled by 8 to match the palette's eight, and dividing by
        // 2048 undoes the weight's 256 and that 8 in one step. A texture red of 200 over 10 at
        // weight 128 gives (25600 + 10240) / 2048 = 17, rounded down. Dividing in two steps could
        // round differently.
        const int red = (t.red * (256 - weight) + 10 * 8 * weight) / 2048;
        const int green = (t.green * (256 - weight) + 20 * 8 * weight) / 2048;
        const int blue = (t.blue * (256 - weight) + 31 * 8 * weight) / 2048;
        EXPECT_EQ(PixelAt(bitmap_, mx - origin.x, my - origin.y), red << 10 | green << 5 | blue)
            << column;
    };
    expect(10, 128);
    expect(11, 255);
    // The column next to the two marked ones has weight 0 and must still hold the background
    // exactly.
    EXPECT_EQ(PixelAt(bitmap_, anchor.x + 12 - origin.x, anchor.y + 5 - origin.y), under);
}

TEST_F(LandRecordTest, SpilledGroundBlendsEveryPixelOfLongRowsByItsOwnWeight) {
    // Rows whose marked spans start and end at columns that fall in the
    // middle of an eight-pixel group, with unmarked holes inside, every
    // weight from 1 to 255, over a bitmap of varied colours, painted whole
    // and clipped on both sides to odd columns.
    LandOverlay record = Record(3, 3, kLandFromAbove);
    const int texture = GroundPicture(record.terrain, 1, 0, 0);
    AddTexture(texture);
    constexpr int kRows = 8;
    PixelBuffer& mask = AddPicture(LandMaskPicture(record), maptest::kMaskPalette, 64, kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The same narrowing spans as in the keyed-texture test: row 0 from column 1 to 62,
            // row 7 from 15 to 41.
            const bool inSpan = x >= 1 + 2 * y && x < 63 - 3 * y;
            // Single holes come at columns 4, 15, 26 and so on, and on even rows the whole group
            // from 24 to 31 is empty. Painting has to cope with a group that is partly marked and
            // with one it can pass over.
            const bool hole = x % 11 == 4 || (x >= 24 && x < 32 && y % 2 == 0);
            *mask.WritablePixelAddress(x, y) =
                static_cast<std::uint8_t>(inSpan && !hole ? 1 + (x * 7 + y * 13) % 255 : 0);
        }
    }
    const CIntPoint anchor = LandAnchor(record, 1);
    const auto cases = OverlayPlacements(anchor, bitmap_.GetWidth());
    for (const auto& [at, area] : cases) {
        FillWithUnder();
        colours_ = LandColours();
        PaintLandOverlay(bitmap_, record, area, at, colours_);
        for (int row = 0; row < kRows + 2; ++row) {
            for (int column = -2; column < 66; ++column) {
                const int mx = anchor.x + column;
                const int my = anchor.y + row;
                const int bx = mx - at.x;
                const int by = my - at.y;
                if (bx >= bitmap_.GetWidth()) {
                    continue;
                }
                // The background is taken from Under and not from the bitmap, which already holds
                // the blended result.
                const std::uint16_t s = Under(bx, by);
                std::uint16_t expected = s;
                const int weight =
                    column >= 0 && column < 64 && row < kRows ? *mask.PixelAddress(column, row) : 0;
                // A pixel that is unmarked or outside the area's columns keeps the background bit
                // for bit. It must not go through the blend, which at weight 0 would show pure
                // ground.
                if (weight != 0 && mx >= area.left && mx < area.right) {
                    const PaletteEntry& t = GetPaletteRecord(maptest::kGroundPalette)
                                                ->colors[maptest::MainmapLandTest::TextureIndex(
                                                    texture, WrapPositive(mx, maptest::kPeriod),
                                                    WrapPositive(my, maptest::kTextureHeight))];
                    const int red = (t.red * (256 - weight) + (s >> 10 & 0x1F) * 8 * weight) / 2048;
                    const int green =
                        (t.green * (256 - weight) + (s >> 5 & 0x1F) * 8 * weight) / 2048;
                    const int blue = (t.blue * (256 - weight) + (s & 0x1F) * 8 * weight) / 2048;
                    expected = static_cast<std::uint16_t>(red << 10 | green << 5 | blue);
                }
                ASSERT_EQ(PixelAt(bitmap_, bx, by), expected)
                    << at.x << " " << area.left << ": " << column << "," << row;
            }
        }
    }
}

TEST_F(LandRecordTest, AMaskWiderThanTheOverhangWrapsTheTextureAlongItsRows) {
    // Rows longer than the texture's overhang run past its last column and
    // go on from its repeat, more than once; every pixel still shows the
    // texture at its own map pixel.
    const int texture = GroundPicture(fixtures::kGrassTerrain, 1, 0, 0);
    AddTexture(texture);
    // The mask is 150 columns wide and starts at column 10 of the 200-pixel bitmap, so its rows
    // fit without being clipped and any fault must come from wrapping the texture.
    constexpr int kWide = 150;
    // Own ground and spills are both painted, as the first copies texture colours while the second
    // blends them, and each has to carry on from the texture's repeat.
    for (const int direction : {kLandOwnGround, kLandFromAbove}) {
        const LandOverlay record = Record(3, 3, direction);
        PixelBuffer& mask = AddPicture(LandMaskPicture(record), maptest::kMaskPalette, kWide, 3);
        // An index of 1 serves both passes: for own ground it simply marks the pixel, for a spill
        // it is the smallest weight that still paints.
        std::fill(mask.bits, mask.bits + mask.stride * mask.height, std::uint8_t{1});
        const CIntPoint anchor = LandAnchor(record, 1);
        const CIntPoint origin(anchor.x - 10, anchor.y - 10);
        bitmap_.Fill(0);
        colours_ = LandColours();
        PaintLandOverlay(bitmap_, record,
                         DibRect{origin.x, origin.y, origin.x + 200, origin.y + 120}, origin,
                         colours_);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < kWide; ++column) {
                const int mx = anchor.x + column;
                const int my = anchor.y + row;
                std::uint16_t expected = MainmapLandTest::GroundColour(texture, mx, my);
                if (direction != kLandOwnGround) {
                    // Weight 1 over black.
                    const PaletteEntry& t = GetPaletteRecord(maptest::kGroundPalette)
                                                ->colors[maptest::MainmapLandTest::TextureIndex(
                                                    texture, WrapPositive(mx, maptest::kPeriod),
                                                    WrapPositive(my, maptest::kTextureHeight))];
                    // With a black background the blend leaves 255 of 256 parts of the texture. A
                    // channel of 200 becomes 200 * 255 / 2048 = 24, one less than the 25 of plain
                    // ground, so the spill cannot be compared with GroundColour.
                    expected = static_cast<std::uint16_t>((t.red * 255 / 2048) << 10 |
                                                          (t.green * 255 / 2048) << 5 |
                                                          t.blue * 255 / 2048);
                }
                ASSERT_EQ(PixelAt(bitmap_, mx - origin.x, my - origin.y), expected)
                    << direction << ": " << column << "," << row;
            }
        }
    }
}

TEST_F(LandRecordTest, TerrainWithoutGroundPaintsNothing) {
    AddMask(kMaskPictureFirst);
    // The texture of each real terrain is made available first, so an empty bitmap proves that
    // nothing was chosen and not merely that a picture was absent. The set keeps a picture shared
    // by several terrains from being added twice.
    std::set<int> textures;
    for (int t = 0; t < kLandTerrainCount; ++t) {
        textures.insert(GroundPicture(t, 1, 0, 0));
    }
    for (const int id : textures) {
        AddTexture(id);
    }
    const CIntPoint box = SquareToScreen(CIntPoint(3, 3));
    const CIntPoint origin(box.x - 20, box.y - 20);
    // One value below and two above the range 0 to 16, so a terrain that is out of range is not
    // clamped to the nearest real one.
    for (const int terrain : {-1, 17, 255}) {
        PaintLandOverlay(bitmap_, Record(3, 3, kLandOwnGround, terrain),
                         DibRect{origin.x, origin.y, origin.x + 200, origin.y + 120}, origin,
                         colours_);
    }
    for (int y = 0; y < bitmap_.GetHeight(); ++y) {
        for (int x = 0; x < bitmap_.GetWidth(); ++x) {
            ASSERT_EQ(PixelAt(bitmap_, x, y), 0) << x << "," << y;
        }
    }
}

// --- Water and bridges -----------------------------------------------------------

TEST_F(MainmapLandTest, WaterByTerrainAndBesideBridges) {
    MakeMap(10, 10);
    // Puts the four terrains that are water by themselves at x = 0, 1, 6 and 7 of the top row.
    for (const int t : {9, 10, 15, 16}) {
        SetLand(t - 9, 0, t, 1);
    }
    // The bridge that the squares below are placed around. It takes both terrain 11 and the flag
    // 0x200 to make one.
    SetLand(5, 5, 11, 1, 0, 0, 0, 0x200);  // bridge
    SetLand(4, 6, 12, 1);                  // bridge at (+1, -1)
    SetLand(8, 6, 12, 1);                  // bridge at (-3, -1)
    SetLand(6, 4, 12, 1);                  // bridge at (-1, +1)
    SetLand(6, 8, 12, 1);                  // bridge at (-1, -3)
    SetLand(4, 4, 12, 1);                  // bridge at (+1, +1): no water
    SetLand(6, 6, 12, 1);                  // bridge at (-1, -1): no water
    SetLand(2, 8, 11, 1);                  // terrain 11 without the bridge flag
    SetLand(3, 9, 12, 1);                  // beside it: no water
    struct Case {
        int x, y;
        bool water;
    };
    // Terrain 12 is water at four offsets from a bridge and not at (+1, +1) or (-1, -1), so the
    // rule is not simply about being next to it. The bridge's own square (5, 5) has no water, nor
    // has (2, 0), which was left as MakeMap made it.
    const Case cases[] = {{0, 0, true},  {1, 0, true},  {6, 0, true}, {7, 0, true}, {2, 0, false},
                          {4, 6, true},  {8, 6, true},  {6, 4, true}, {6, 8, true}, {4, 4, false},
                          {6, 6, false}, {3, 9, false}, {5, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsAnimatedWater(c.x, c.y), c.water) << c.x << "," << c.y;
    }
}

TEST_F(MainmapLandTest, BridgesAndWaterObjects) {
    MakeMap(12, 12);
    // The last argument selects the bridge's picture: this square expects the second one, its
    // neighbour at (6, 5) the first.
    SetLand(5, 5, 11, 1, 0, 0, 0, 0x200, 1);
    SetLand(6, 5, 11, 1, 0, 0, 0, 0x200, 0);
    SetLand(7, 5, 11, 1, 0, 0, 0, 0, 1);  // no bridge flag
    SetLand(3, 4, 9, 1);
    AddOutsideAndObjects();
    CMotionVOList list;
    // Twelve squares each way span 32 * 24 = 768 by 16 * 24 = 384 pixels; the margin of 100 keeps
    // objects at the rim from being left out.
    const DibRect all{-100, -100, 32 * 24 + 100, 16 * 24 + 100};
    AddBridgeObjects(list, all);
    // Keyed by the left edge, which differs between the two bridge squares, so the checks do not
    // depend on the order in which the objects were added.
    std::map<int, CVisualObject*> bridges;
    for (CVisualObject* o : list.GetObjects()) {
        EXPECT_EQ(o->tag_, kTagBridge);
        EXPECT_EQ(o->layer_, kLayerBridge);
        bridges[o->x_] = o;
    }
    // Two and not three: the terrain 11 square at (7, 5) has no bridge flag and gets no object.
    ASSERT_EQ(bridges.size(), 2u);
    for (const auto& [x, picture] :
         {std::pair{5, kBridgePictureFirst + 1}, std::pair{6, kBridgePictureFirst}}) {
        const CIntPoint box = SquareToScreen(CIntPoint(x, 5));
        // Asked before the lookup below, because operator[] on a missing key would add a null
        // pointer and the next line would read through it.
        ASSERT_TRUE(bridges.count(box.x - 64)) << x;
        CVisualObject* o = bridges[box.x - 64];
        EXPECT_EQ(o->y_, box.y);
        EXPECT_EQ(o->GetSprite()->GetPictureId(), picture);
    }
    // Empties the list so that the water part starts without bridges. The pointers held in the map
    // above are not used after this.
    list.RemoveAll(true);

    CVisualObject* water = AddWaterObject(list, 3, 4, all);
    ASSERT_NE(water, nullptr);
    const CIntPoint box = SquareToScreen(CIntPoint(3, 4));
    EXPECT_EQ(water->x_, box.x + 8);  // a 48 x 24 frame centred in the box
    EXPECT_EQ(water->y_, box.y + 4);
    EXPECT_EQ(water->tag_, kTagWater);
    EXPECT_EQ(water->layer_, kLayerWater);
    EXPECT_EQ(water->GetSprite()->GetPictureId(), kWaterPictureFirst + 1);
    EXPECT_EQ(water->GetSprite()->GetDrawFlags(), kWaterDrawMode);
    EXPECT_EQ(static_cast<CMotionVO*>(water)->GetInterval(), kWaterFrameMs);
    const CIntPoint centre = SquareXYToScreenCenter(3, 4);
    // The area starts one pixel right of the square's centre. The frame's right part would still
    // reach into it, yet no object is made: the centre decides, so that a square belongs to one
    // strip and not to two.
    EXPECT_EQ(AddWaterObject(list, 3, 4, DibRect{centre.x + 1, 0, centre.x + 500, 500}), nullptr);
    // Square (4, 4) was left as plain ground, so there is no water to add even though it lies in
    // the area.
    EXPECT_EQ(AddWaterObject(list, 4, 4, all), nullptr);
    list.RemoveAll(true);
}

// --- The view's frame -----------------------------------------------------------------

constexpr int kViewW = 1024;
constexpr int kViewH = 768;

// The right and bottom are exclusive, so views side by side at a distance of kViewW share no
// column.
DibRect ViewAt(int left, int top) {
    return {left, top, left + kViewW, top + kViewH};
}

// Whether the map pixel and the pixels 3 around it all lie on one side of
// the map's edge.
bool ClearlyOnMap(int x, int y, bool on) {
    // Tests nine points. Near the map's edge they disagree, and the function then returns false
    // whichever side was asked for; callers skip those pixels instead of guessing which side
    // painted them.
    for (const int dx : {-3, 0, 3}) {
        for (const int dy : {-3, 0, 3}) {
            if (ScreenToSquare(CIntPoint(x + dx, y + dy + 16)).IsOnMap() != on) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(MainmapLandTest, OneTerrainMapShowsItsTextureOnEveryDiamondAndOutsideBeyond) {
    MakeMap(20, 16);
    AddLandPictures();
    const int texture = GroundPicture(fixtures::kGrassTerrain, 1, 0, 0);
    const DibRect view = ViewAt(-150, -90);
    CMainmapView& map = MakeView(view);
    // One record per square, 320 in total: where neighbours have the same terrain and height there
    // are no spills to add.
    EXPECT_EQ(map.GetLandList().size(), 20u * 16u);
    map.Redraw();
    const CMemDIB& frame = *CMainmapView::GetLandFrame();
    // The two counters guard against a loop that checks nothing, which would pass if the view lay
    // wholly on or wholly off the map.
    int ground = 0;
    int outside = 0;
    // Steps of 3 and 5 keep the scan short while still falling on many different places within a
    // texture and a diamond.
    for (int y = view.top; y < view.bottom; y += 3) {
        for (int x = view.left; x < view.right; x += 5) {
            const std::uint16_t pixel = PixelAt(frame, x - view.left, y - view.top);
            if (ClearlyOnMap(x, y, true)) {
                ASSERT_EQ(pixel, maptest::MainmapLandTest::GroundColour(texture, x, y))
                    << x << "," << y;
                ++ground;
            } else if (ClearlyOnMap(x, y, false)) {
                ASSERT_EQ(pixel, maptest::MainmapLandTest::OutsideColour(x, y)) << x << "," << y;
                ++outside;
            }
        }
    }
    EXPECT_GT(ground, 0);
    EXPECT_GT(outside, 0);
    // The frame is one object at the view origin under everything.
    std::vector<CVisualObject*> frames;
    // Painting into the frame is not enough to show it; the view must also have put it in its
    // motion list, once, at the view's origin.
    ASSERT_TRUE(map.GetMotionList()->FindByTag(&frames, kTagLandFrame));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->x_, view.left);
    EXPECT_EQ(frames[0]->y_, view.top);
    EXPECT_EQ(frames[0]->layer_, kLayerLandFrame);
}

TEST_F(MainmapLandTest, WithoutLandRecordsOnlyTheOutsideIsPainted) {
    MakeMap(20, 16);
    AddLandPictures();
    const DibRect view = ViewAt(-150, -90);
    CMainmapView& map = MakeView(view);
    // The records are dropped after MakeView has prepared the view and before the redraw. The
    // redraw must manage without them and does not gather them again, as the black map area below
    // shows.
    map.FreeLandData();
    map.Redraw();
    const CMemDIB& frame = *CMainmapView::GetLandFrame();
    for (int y = view.top; y < view.bottom; y += 7) {
        for (int x = view.left; x < view.right; x += 11) {
            const std::uint16_t pixel = PixelAt(frame, x - view.left, y - view.top);
            if (ClearlyOnMap(x, y, true)) {
                ASSERT_EQ(pixel, 0) << x << "," << y;
            } else if (ClearlyOnMap(x, y, false)) {
                ASSERT_EQ(pixel, maptest::MainmapLandTest::OutsideColour(x, y)) << x << "," << y;
            }
        }
    }
}

// The frame is the bottom of the map's picture: its object paints every
// pixel of the view, black where no ground was painted, so that nothing the
// screen held before shows through.
TEST_F(MainmapLandTest, TheFramesObjectPaintsEveryPixelOfTheView) {
    MakeMap(20, 16);
    AddLandPictures();
    const DibRect view = ViewAt(-150, -90);
    CMainmapView& map = MakeView(view);
    map.FreeLandData();
    map.Redraw();
    std::vector<CVisualObject*> frames;
    ASSERT_TRUE(map.GetMotionList()->FindByTag(&frames, kTagLandFrame));
    ASSERT_EQ(frames.size(), 1u);

    // A colour that the painted view does not contain, so finding it afterwards means that the
    // object left that pixel untouched.
    constexpr std::uint16_t kOldScreen = 0x1234;
    // The back buffer is global and is about to point to a local bitmap, so the old one is
    // remembered.
    CMemDIB* previous = GetBackBuffer();
    CMemDIB screen;
    ASSERT_TRUE(screen.Create(16, kViewW, kViewH, nullptr, true));
    for (int y = 0; y < kViewH; ++y) {
        for (int x = 0; x < kViewW; ++x) {
            std::uint8_t* pixel = screen.GetPixelAddress(x, y);
            pixel[0] = kOldScreen & 0xFF;
            pixel[1] = kOldScreen >> 8;
        }
    }
    SetBackBuffer(&screen);
    frames[0]->Draw(0, 0, DibRect{0, 0, kViewW, kViewH}, view);
    // Put back before the first check that can leave the test. An ASSERT returns at once, and
    // later drawing would otherwise go to a bitmap that is gone.
    SetBackBuffer(previous);
    int black = 0;
    for (int y = 0; y < kViewH; ++y) {
        for (int x = 0; x < kViewW; ++x) {
            const std::uint16_t pixel = PixelAt(screen, x, y);
            ASSERT_NE(pixel, kOldScreen) << x << "," << y;
            // Counts the black pixels to show that black was really drawn over the old screen and
            // not treated as a see-through colour.
            black += pixel == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0) << "the map without ground shows black";
}

TEST_F(MainmapLandTest, ATallerViewGrowsTheFrame) {
    MakeMap(40, 40);
    AddLandPictures();
    // A view 1000 rows high, more than the 768 the other tests use, so a frame of the usual height
    // would be too short for it.
    const DibRect view{900, 100, 900 + kViewW, 100 + 1000};
    CMainmapView& map = MakeView(view);
    map.Redraw();
    const CMemDIB& frame = *CMainmapView::GetLandFrame();
    // At least as high, not exactly: a frame may stay larger than the view it serves.
    ASSERT_GE(frame.GetHeight(), 1000);
    const int texture = GroundPicture(fixtures::kGrassTerrain, 1, 0, 0);
    // The row checked is row 998 of the frame, which exists only if the frame has grown, and its
    // pixels must be real ground.
    const int y = view.bottom - 2;
    for (int x = view.left; x < view.right; x += 13) {
        if (ClearlyOnMap(x, y, true)) {
            ASSERT_EQ(PixelAt(frame, x - view.left, y - view.top),
                      maptest::MainmapLandTest::GroundColour(texture, x, y))
                << x;
        }
    }
}

// A map of hills, slopes, water, bridges and ground spilling between
// unlike squares.
class ScrollRedrawTest : public MainmapLandTest {
protected:
    ScrollRedrawTest() {
        MakeMap(40, 40);
        const int terrains[] = {3, 0, 1, 2, 9, 5, 13, 6};
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Mixes blocks three wide and four high with a term that breaks them up, so that
                // unlike terrains often touch and spill. Square (4, 5) gives 1 + 1 + 0 = 2, the
                // third entry.
                const int t = terrains[(x / 3 + y / 4 + x * y % 5) % 8];
                // Terrains 9 and 6 stay at height 1 and the others vary from 1 to 3, which gives
                // steps between neighbours; square (4, 5) gets 1 + 14 % 3 = 3.
                const int h = t == 9 || t == 6 ? 1 : 1 + (x + 2 * y) % 3;
                SetLand(x, y, t, h, (x * 5 + y * 3) % 16, (x * 37 + y * 11) % 256, (x + y) % 6);
            }
        }
        // Set after the loop, which would otherwise overwrite the bridge with an ordinary square.
        SetLand(20, 20, 11, 1, 0, 0, 0, 0x200, 1);
        AddLandPictures();
    }

    // The frame and the water squares after a full redraw of `view`.
    std::pair<std::vector<std::uint16_t>, std::set<std::pair<int, int>>> FullRedraw(
        const DibRect& view) {
        // This view paints into the same static frame as the test's own. Callers must copy their
        // pixels with FramePixels before calling, or they would compare the full redraw with
        // itself.
        CMainmapView fresh;
        fresh.SetViewRect(view);
        fresh.Redraw();
        return {FramePixels(view), WaterPlaces(fresh)};
    }

    // Returns the corners of the water objects, so two views can be compared although their
    // objects differ. The search result is ignored because a view without water is a valid answer.
    // Two objects in one place would vanish in the set, so they are reported on insertion.
    static std::set<std::pair<int, int>> WaterPlaces(CMainmapView& map) {
        std::vector<CVisualObject*> water;
        static_cast<void>(map.GetMotionList()->FindByTag(&water, kTagWater));
        std::set<std::pair<int, int>> places;
        for (CVisualObject* o : water) {
            EXPECT_TRUE(places.insert({o->x_, o->y_}).second) << "two water objects in one place";
        }
        return places;
    }
};

TEST_F(ScrollRedrawTest, ScrollsEqualAFullRedraw) {
    struct Case {
        const char* name;
        int dx, dy;
    };
    const Case cases[] = {
        {"32 right", 32, 0},
        {"32 left", -32, 0},
        {"48 down", 0, 48},
        {"40 up", 0, -40},
        {"diagonal", 160, 160},
        {"diagonal back", -96, -64},
        {"up right", 200, -120},
        {"jump", kViewW + 10, 0},
        // Steps that leave strips ending mid-step at the frame's right edge.
        {"back and down", -96, 40},
        {"odd", 37, -21},
    };
    for (const Case& c : cases) {
        const DibRect start = ViewAt(800, 300);
        const DibRect moved = ViewAt(800 + c.dx, 300 + c.dy);
        CMainmapView& map = MakeView(start);
        // The first redraw fills the frame; without it the scroll would have no earlier picture to
        // move.
        map.Redraw();
        // A pixel of the part both views show, marked: reused, it moves.
        const bool overlaps = RectsMeet(start, moved);
        // Five pixels inside the corner where the old and new views overlap. For the odd step this
        // is map pixel (842, 305), at (42, 5) in the old frame and (5, 26) in the new one.
        const int markX = std::max(start.left, moved.left) + 5;
        const int markY = std::max(start.top, moved.top) + 5;
        if (overlaps) {
            std::uint8_t* mark = CMainmapView::GetLandFrame()->GetPixelAddress(markX - start.left,
                                                                               markY - start.top);
            ASSERT_NE(mark, nullptr);
            // Writes 0x1234 low byte first. Equal pixels alone could not tell a moved frame from
            // one painted anew, but this mark survives only in a moved one.
            mark[0] = 0x34;
            mark[1] = 0x12;
        }
        ScrollTo(moved);
        std::vector<std::uint16_t> scrolled = FramePixels(moved);
        // Read before view_ is reset, as the water objects are in the view's own motion list.
        const std::set<std::pair<int, int>> water = WaterPlaces(map);
        const std::size_t markAt =
            static_cast<std::size_t>((markY - moved.top) * kViewW + (markX - moved.left));
        // Once the mark has been found where the scroll should have taken it, its pixel is blanked
        // in both pictures so that the rest can be compared whole. The jump shares no pixel with
        // the old view and has no mark.
        if (overlaps) {
            EXPECT_EQ(scrolled[markAt], 0x1234) << c.name << ": the old frame was not reused";
            scrolled[markAt] = 0;
        }
        // Gives up the scrolled view, so the full redraw below stands on a view that has seen no
        // scroll.
        view_.reset();
        auto [full, fullWater] = FullRedraw(moved);
        if (overlaps) {
            full[markAt] = 0;
        }
        EXPECT_TRUE(scrolled == full) << c.name;
        EXPECT_EQ(water, fullWater) << c.name;
    }
}

TEST_F(ScrollRedrawTest, WaterInTheOverlapSurvivesAScroll) {
    CMainmapView& map = MakeView(ViewAt(800, 300));
    map.Redraw();
    std::vector<CVisualObject*> before;
    static_cast<void>(map.GetMotionList()->FindByTag(&before, kTagWater));
    ASSERT_FALSE(before.empty());
    const DibRect moved = ViewAt(800 + 256, 300);
    // Water whose centre column is still in the view after moving 256 to the right has to stay.
    // Objects further left may go, so nothing is claimed about them.
    std::set<CVisualObject*> staying;
    for (CVisualObject* o : before) {
        int w = 0;
        int h = 0;
        o->GetSize(&w, &h);
        if (o->x_ + w / 2 >= moved.left) {
            staying.insert(o);
        }
    }
    ASSERT_FALSE(staying.empty());
    ScrollTo(moved);
    std::vector<CVisualObject*> after;
    static_cast<void>(map.GetMotionList()->FindByTag(&after, kTagWater));
    // Compares the objects themselves and not their places: water that was removed and added again
    // could look the same but would start its animation over.
    const std::set<CVisualObject*> now(after.begin(), after.end());
    for (CVisualObject* o : staying) {
        EXPECT_TRUE(now.count(o)) << "water at " << o->x_ << "," << o->y_ << " was made again";
    }
}

TEST_F(ScrollRedrawTest, ARedrawInPlaceKeepsTheWaterAndRemakesTheBridges) {
    // The bridge at (20, 20) is in view.
    const CIntPoint box = SquareToScreen(CIntPoint(20, 20));
    // Puts the box of the bridge's square 400 pixels in and 300 down, well away from the view's
    // edges.
    CMainmapView& map = MakeView(ViewAt(box.x - 400, box.y - 300));
    map.Redraw();
    std::vector<CVisualObject*> water;
    static_cast<void>(map.GetMotionList()->FindByTag(&water, kTagWater));
    ASSERT_FALSE(water.empty());
    // Copied before the second redraw, which works on the same frame.
    const std::vector<std::uint16_t> before = FramePixels(ViewAt(box.x - 400, box.y - 300));
    map.Redraw();
    std::vector<CVisualObject*> waterAfter;
    static_cast<void>(map.GetMotionList()->FindByTag(&waterAfter, kTagWater));
    EXPECT_EQ(std::set<CVisualObject*>(water.begin(), water.end()),
              std::set<CVisualObject*>(waterAfter.begin(), waterAfter.end()));
    std::vector<CVisualObject*> bridges;
    static_cast<void>(map.GetMotionList()->FindByTag(&bridges, kTagBridge));
    // Exactly one: the old bridge object must go when the new one is added, or bridges would pile
    // up with each redraw.
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0]->x_, box.x - 64);
    EXPECT_EQ(bridges[0]->y_, box.y);
    EXPECT_TRUE(FramePixels(ViewAt(box.x - 400, box.y - 300)) == before);
}

TEST_F(ScrollRedrawTest, APaletteChangeOrAReloadRepaintsEverything) {
    struct Case {
        const char* name;
        void (*act)(CMainmapView&);
    };
    // The first two actions are followed by no Redraw here, so they must repaint by themselves.
    // The third loads a palette and then scrolls by 32, where moving the old frame would normally
    // do.
    const Case cases[] = {
        {"season change", [](CMainmapView& map) { map.PlaySeasonChange(2, 0); }},
        {"reload", [](CMainmapView& map) { map.ReloadMapView(); }},
        {"palette, then a scroll",
         [](CMainmapView& map) {
             static_cast<void>(map.LoadSeasonPalette(1));
             DibRect view;
             map.GetViewRect(&view);
             map.SetViewRect(OffsetRect(view, 32, 0));
             map.Redraw();
         }},
    };
    for (const Case& c : cases) {
        CMainmapView& map = MakeView(ViewAt(800, 300));
        map.Redraw();
        std::uint8_t* mark = CMainmapView::GetLandFrame()->GetPixelAddress(400, 300);
        // Marks a pixel of the painted frame. If anything is reused, the mark stays at (400, 300)
        // or, after the scroll, moves to (368, 300), and the comparison with a full redraw fails.
        mark[0] = 0x34;
        mark[1] = 0x12;
        c.act(map);
        // Asked of the view again, because the scrolling case has moved it by 32.
        DibRect view;
        map.GetViewRect(&view);
        const std::vector<std::uint16_t> repainted = FramePixels(view);
        view_.reset();
        EXPECT_TRUE(repainted == FullRedraw(view).first) << c.name;
    }
}

TEST_F(ScrollRedrawTest, KeptGroundTablesFollowChangedColoursAndPictures) {
    // The ground's colours are kept from redraw to redraw: new palette
    // colours must reach the next strip painted, and pictures loaded anew
    // the next full redraw, as if nothing had been kept.
    struct Case {
        const char* name;
        void (*change)();
        // Whether the change is followed by a reload of the same view or by a scroll to a new one.
        bool reload;
    };
    const Case cases[] = {
        {"ground colours rewritten, then a scroll",
         [] {
             PaletteEntry* colours = GetPaletteRecord(maptest::kGroundPalette)->colors;
             for (int i = 0; i < 256; ++i) {
                 // A different colour for each index, with the bytes wrapping round: index 100
                 // becomes (244, 100, 155).
                 colours[i] = {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(i),
                               static_cast<std::uint8_t>(255 - i), 128};
             }
         },
         false},
        {"mask weights rewritten, then a scroll",
         [] {
             PaletteEntry* weights = GetPaletteRecord(maptest::kMaskPalette)->colors;
             for (int i = 0; i < 256; ++i) {
                 // Turns the weights around, so index 1 now weighs 254. The other channels are
                 // left as they were.
                 weights[i].red = static_cast<std::uint8_t>(255 - i);
             }
         },
         false},
        {"textures loaded anew into their buffers, then a reload",
         [] {
             // The new pixels go into the existing buffers, so neither the picture's number nor
             // its address reveals the change. Records that share a picture write the same values
             // again, which does no harm.
             for (const LandOverlay& r : CollectLandOverlays()) {
                 PixelBuffer* b =
                     GetImageBuffer(GroundPicture(r.terrain, r.height, r.cornerFlags, r.landStyle));
                 if (b == nullptr) {
                     continue;
                 }
                 for (int y = 0; y < b->height; ++y) {
                     for (int x = 0; x < b->width; ++x) {
                         *b->WritablePixelAddress(x, y) =
                             static_cast<std::uint8_t>(1 + (x * y) % 200);
                     }
                 }
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils palettes or pictures for the next one, so both are set up again at the
        // start.
        MainmapLandTest::SetUpPalettes();
        AddLandPictures();
        const DibRect start = ViewAt(800, 300);
        const DibRect moved = ViewAt(800 + 160, 300 + 160);
        CMainmapView& map = MakeView(start);
        map.Redraw();
        // The change must come after a redraw, when colours have already been kept; made earlier,
        // it would not test whether kept ones are thrown away.
        c.change();
        if (c.reload) {
            map.ReloadMapView();
            const std::vector<std::uint16_t> reloaded = FramePixels(start);
            view_.reset();
            EXPECT_TRUE(reloaded == FullRedraw(start).first);
            // After a reload the whole frame must match, so this case needs none of the strip
            // comparison below.
            continue;
        }
        ScrollTo(moved);
        const std::vector<std::uint16_t> scrolled = FramePixels(moved);
        view_.reset();
        const std::vector<std::uint16_t> full = FullRedraw(moved).first;
        // The exposed L, the right 160 columns and the bottom 160 rows, is
        // painted afresh; the rest is the last frame moved.
        std::vector<std::uint16_t> exposed;
        std::vector<std::uint16_t> expected;
        for (int y = 0; y < kViewH; ++y) {
            for (int x = 0; x < kViewW; ++x) {
                // Selects the 261120 newly painted pixels. The other 864 x 608 were moved over
                // with their old colours and would rightly differ from a full redraw.
                if (x >= kViewW - 160 || y >= kViewH - 160) {
                    const auto at = static_cast<std::size_t>(y * kViewW + x);
                    exposed.push_back(scrolled[at]);
                    expected.push_back(full[at]);
                }
            }
        }
        EXPECT_TRUE(exposed == expected);
    }
}

TEST_F(ScrollRedrawTest, ARegionRenderedAfterALoadShowsThePicturesLoaded) {
    // Pictures loaded anew may reuse their old buffers: a region rendered
    // before the next redraw shows them, not the colours kept from before.
    const DibRect view = ViewAt(800, 300);
    // An area of 250 x 130 at an odd place within the view, so its edges do not line up with the
    // view's own.
    const DibRect region{view.left + 101, view.top + 77, view.left + 101 + 250,
                         view.top + 77 + 130};
    // Renders the region into a list of its own and returns a copy of its land pixels. If there is
    // not exactly one land object the result is empty, which the test checks for separately. The
    // copy is complete before the list is emptied.
    const auto render = [&](CMainmapView& map) {
        CMotionVOList list;
        map.RenderRegion(list, region);
        std::vector<CVisualObject*> lands;
        std::vector<std::uint16_t> pixels;
        if (list.FindByTag(&lands, kTagLandFrame) && lands.size() == 1) {
            const CMemDIB* land = lands[0]->GetSprite()->GetMemDIB();
            for (int y = 0; y < land->GetHeight(); ++y) {
                for (int x = 0; x < land->GetWidth(); ++x) {
                    pixels.push_back(PixelAt(*land, x, y));
                }
            }
        }
        list.RemoveAll(true);
        return pixels;
    };
    CMainmapView& map = MakeView(view);
    // Lets the view build up its kept colours from the old pictures; without this there would be
    // nothing stale to show.
    map.Redraw();
    for (const LandOverlay& r : CollectLandOverlays()) {
        PixelBuffer* b =
            GetImageBuffer(GroundPicture(r.terrain, r.height, r.cornerFlags, r.landStyle));
        for (int y = 0; b != nullptr && y < b->height; ++y) {
            for (int x = 0; x < b->width; ++x) {
                *b->WritablePixelAddress(x, y) = static_cast<std::uint8_t>(1 + (x * y) % 200);
            }
        }
    }
    // Loading the palette is the step that must make the view forget the kept colours. No redraw
    // follows, so the region itself has to be painted from the new pictures.
    static_cast<void>(map.LoadSeasonPalette(kSeasonCurrent));
    const std::vector<std::uint16_t> rendered = render(map);
    // The reference map is not used past this point, since it refers to the view being destroyed.
    view_.reset();
    CMainmapView fresh;
    fresh.SetViewRect(view);
    const std::vector<std::uint16_t> expected = render(fresh);
    // Two empty results would compare as equal, so a region without land has to fail here first.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(rendered == expected);
}

TEST_F(ScrollRedrawTest, NoSeasonSceneInTheScenariosFirstTenDays) {
    // The game starts today: the animated change is not played and the land
    // is not marked for repainting, so a scroll still moves the last frame.
    const int startDay = GetScenarioInfo().startDay;
    // Makes the start day equal to the current day, so no days have passed and the scenario is
    // within its first ten.
    GetScenarioInfo().startDay = GetGameState().currentDay;
    CMainmapView& map = MakeView(ViewAt(800, 300));
    map.Redraw();
    std::uint8_t* mark = CMainmapView::GetLandFrame()->GetPixelAddress(400, 300);
    mark[0] = 0x34;
    mark[1] = 0x12;
    map.PlaySeasonChange(1, 1);
    // Scrolls 32 to the right, so most of the old frame can be reused if the land was not marked
    // for repainting.
    ScrollTo(ViewAt(832, 300));
    // The mark from column 400 must now be at 368. A repaint would have wiped it out.
    EXPECT_EQ(PixelAt(*CMainmapView::GetLandFrame(), 400 - 32, 300), 0x1234);
    // The scenario record is shared with other tests, so its old start day is put back. The check
    // above is an EXPECT, which lets this line run even after a failure.
    GetScenarioInfo().startDay = startDay;
}

TEST_F(ScrollRedrawTest, RenderRegionShowsTheLandOfTheRegion) {
    const DibRect view = ViewAt(800, 300);
    // The reference picture is taken before the second view exists and is held as a copy, so
    // nothing done later to the shared frame can alter it.
    const auto [full, water] = FullRedraw(view);
    CMainmapView map;
    map.SetViewRect(view);
    CMotionVOList list;
    const DibRect region{view.left + 101, view.top + 77, view.left + 101 + 250,
                         view.top + 77 + 130};
    // This view has had no redraw, so the region must be painted from the records and not cut out
    // of a finished frame.
    map.RenderRegion(list, region);
    std::vector<CVisualObject*> lands;
    ASSERT_TRUE(list.FindByTag(&lands, kTagLandFrame));
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_EQ(lands[0]->x_, region.left);
    EXPECT_EQ(lands[0]->y_, region.top);
    const CMemDIB* land = lands[0]->GetSprite()->GetMemDIB();
    ASSERT_NE(land, nullptr);
    ASSERT_EQ(land->GetWidth(), 250);
    ASSERT_EQ(land->GetHeight(), 130);
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 250; ++x) {
            // Finds the region's pixel in the full view's row-by-row copy; the region's corner (0,
            // 0) is entry 77 * 1024 + 101 = 78949.
            const std::size_t at = static_cast<std::size_t>((y + 77) * kViewW + x + 101);
            ASSERT_EQ(PixelAt(*land, x, y), full[at]) << x << "," << y;
        }
    }
    list.RemoveAll(true);
}

TEST_F(MainmapLandTest, CloudsAlongTheSidesThinOverMapObjects) {
    MakeMap(40, 40);
    AddOutsideAndObjects();
    CMotionVOList list;
    // The map's top corner and the sky above the upper-left side.
    const CIntPoint top = MakeOffsetPoint(SquareXYToScreenCenter(0, 0), 0, -16);
    // A broad area, 2400 pixels across and centred on the map's top corner, so that clouds along
    // both upper sides can fall in it.
    const DibRect area{top.x - 1200, -300, top.x + 1200, 600};
    AddMapClouds(list, area, MakeMapOutlines());
    std::vector<CVisualObject*> clouds;
    ASSERT_TRUE(list.FindByTag(&clouds, kTagCloud));
    for (CVisualObject* o : clouds) {
        EXPECT_EQ(o->layer_, kLayerCloud);
        const int picture = o->GetSprite()->GetPictureId();
        EXPECT_GE(picture, kCloudPictureFirst);
        EXPECT_LT(picture, kCloudPictureFirst + 6);
    }
    // A unit figure under the first cloud thins it.
    CVisualObject* first = clouds.front();
    // Picture and place are copied out now, because the cloud object must not be read once the
    // list has been emptied.
    const int firstPicture = first->GetSprite()->GetPictureId();
    const int x = first->x_;
    const int y = first->y_;
    list.RemoveAll(true);
    auto* unit = new CVisualObject;
    // The figure is a 20 x 20 block set 10 pixels in from the cloud's corner, so the two overlap.
    unit->x_ = x + 10;
    unit->y_ = y + 10;
    unit->layer_ = 100;
    unit->tag_ = 21;
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetColorRect(20, 20, 0);
    unit->SetSprite(sprite);
    list.Add(unit);
    // The unit is already in the list when the clouds are added, since their thinning depends on
    // the objects found there. The same area and outlines must place a cloud at the same spot
    // again.
    AddMapClouds(list, area, MakeMapOutlines());
    // Starts out false, so the test also fails if no cloud comes back at the remembered place.
    bool thinned = false;
    for (CVisualObject* o : list.GetObjects()) {
        if (o->tag_ == kTagCloud && o->x_ == x && o->y_ == y) {
            // A thinned cloud is a different picture, kCloudThinning below the usual number, and
            // not the same picture drawn in another mode.
            thinned = o->GetSprite()->GetPictureId() == firstPicture - kCloudThinning;
        }
    }
    EXPECT_TRUE(thinned);
    list.RemoveAll(true);
}

}  // namespace
