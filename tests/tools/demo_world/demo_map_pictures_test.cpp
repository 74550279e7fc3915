// The map screen's demo pictures: registered from the map views' tables,
// every archive the two views load reads into its slots, and the pictures
// have the shapes the scenes and the map draw them in. The generator cannot
// include the map screen, so this is where its pictures and the map's
// tables meet.

#include "tools/demo_world/pictures/land_pictures.h"
#include "tools/demo_world/pictures/map_view_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "map/land/map_picture_tables.h"
#include "map/objects/unit_tables.h"
#include "scenes/effects/heihou_motion_vo.h"
#include "scenes/effects/map_up_down_number_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "ui/pictures/picture_archives.h"

namespace {

std::int32_t MapSheetCell(int slot, int column, int row) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(row) << 24 |
                                     static_cast<std::uint32_t>(column) << 16 |
                                     static_cast<std::uint32_t>(slot));
}

int SlotOf(const PictureRegistration& registration) {
    return registration.pictureId & 0xFFFF;
}

class DemoMapPictures : public ::testing::Test {
protected:
    DemoMapPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    }
    ~DemoMapPictures() override { SetInstalledDataFolder(previous_); }

    // What the map base's registration and loading do.
    void LoadMapView() {
        ASSERT_TRUE(RegisterPictureSlots(MapViewPictureTable(), false));
        for (const MapPictureArchive& archive : kMapViewArchives) {
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.firstPalette, archive.firstPicture))
                << archive.name;
        }
    }
    // And the strategic map's, with the season palette.
    void LoadMainmap(int season) {
        ASSERT_TRUE(RegisterPictureSlots(MainmapPictureTable(), false));
        for (const MapPictureArchive& archive : kMainmapArchives) {
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.firstPalette, archive.firstPicture))
                << archive.name;
        }
        ASSERT_TRUE(LoadPackArchive(kSeasonPaletteArchives[season], kSeasonPaletteSlot, -1));
    }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

// Every slot of each table is registered once, in order, and every palette
// a picture is drawn with is one that the view's archives fill.
TEST_F(DemoMapPictures, EachTableNamesEverySlotOnceWithALoadedPalette) {
    struct Case {
        const char* name;
        std::span<const PictureRegistration> table;
        int first;
        std::span<const MapPictureArchive> archives;
    };
    const Case cases[] = {
        {"map view", MapViewPictureTable(), kMapViewPictureFirst, kMapViewArchives},
        {"strategic map", MainmapPictureTable(), kMainmapPictureFirst, kMainmapArchives},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> filled;
        for (const MapPictureArchive& archive : c.archives) {
            if (archive.firstPalette < 0) {
                continue;
            }
            // Mark every palette slot, load the archive's palettes alone and
            // see which slots it wrote.
            for (int n = 0; n < kPaletteCount; ++n) {
                GetPaletteRecord(n)->info.width = -1;
            }
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.firstPalette, -1)) << archive.name;
            for (int n = 0; n < kPaletteCount; ++n) {
                if (GetPaletteRecord(n)->info.width != -1) {
                    filled.insert(n);
                }
            }
        }
        if (c.first == kMainmapPictureFirst) {
            filled.insert(kSeasonPaletteSlot);
        }
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            const PictureRegistration& r = c.table[i];
            ASSERT_EQ(SlotOf(r), c.first + static_cast<int>(i));
            EXPECT_TRUE(filled.contains(r.paletteNumber))
                << "slot " << SlotOf(r) << " palette " << r.paletteNumber;
        }
    }
}

TEST_F(DemoMapPictures, TheMapBasesEightArchivesLoadInTheirShapes) {
    LoadMapView();
    for (const PictureRegistration& r : MapViewPictureTable()) {
        const int slot = SlotOf(r);
        const demo::MapPictureShape shape = demo::MapViewPictureShape(slot);
        const PixelBuffer* picture = GetImageBuffer(slot);
        ASSERT_NE(picture, nullptr) << slot;
        if (shape.columns == 0) {
            continue;  // the building pieces have a test of their own
        }
        EXPECT_EQ(picture->width, shape.cellWidth * shape.columns) << slot;
        EXPECT_EQ(picture->height, shape.cellHeight * shape.rows) << slot;
        // A sheet registered with its grid hands out its last cell whole.
        if (r.pictureId < 0) {
            DibRect cell;
            ASSERT_TRUE(GetImageCellRect(MapSheetCell(slot, shape.columns, shape.rows), &cell))
                << slot;
            EXPECT_EQ(cell.right - cell.left, shape.cellWidth) << slot;
            EXPECT_EQ(cell.bottom - cell.top, shape.cellHeight) << slot;
        }
    }
}

// The kind whose pictures hold |slot|: a kind may borrow a pose of
// another's (the riders march on foot).
int OwnerKind(std::int32_t slot) {
    int owner = 0;
    for (int kind = 0; kind < kFigureKindCount; ++kind) {
        if (FigurePicture(kind, 0) <= slot) {
            owner = kind;
        }
    }
    return owner;
}

// The soldiers' figures: each pose of each kind has a picture for every
// facing, a strip of the figure's frames at the figure size of the kind
// that owns it, and the frames differ so the figures move.
TEST_F(DemoMapPictures, EveryFigurePoseIsAStripOfMovingFramesAtTheKindsSize) {
    LoadMapView();
    for (int kind = 0; kind < kFigureKindCount; ++kind) {
        for (int pose = 0; pose < kFigurePoseCount; ++pose) {
            const std::int32_t first = FigurePicture(kind, pose);
            if (first == -1) {
                continue;
            }
            const CIntPoint size = GetFigureSize(OwnerKind(first));
            for (int facing = 0; facing < kFigureDirectionCount; ++facing) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << kind << " pose " << pose << " facing " << facing);
                const PixelBuffer* strip = GetImageBuffer(first + facing);
                ASSERT_NE(strip, nullptr);
                ASSERT_EQ(strip->width, size.x * kFigurePatterns);
                ASSERT_EQ(strip->height, size.y);
                std::set<std::string> frames;
                for (int f = 0; f < kFigurePatterns; ++f) {
                    std::vector<std::uint8_t> frame;
                    for (int y = 0; y < size.y; ++y) {
                        const std::uint8_t* row = strip->PixelAddress(f * size.x, y);
                        frame.insert(frame.end(), row, row + size.x);
                    }
                    frames.insert(std::string(frame.begin(), frame.end()));
                }
                EXPECT_GT(frames.size(), 1u);
            }
        }
    }
}

// The effects are split into as many frames as the scenes play, and the
// rising numbers' strip holds twelve cells of the scenes' cell size.
TEST_F(DemoMapPictures, TheEffectsHoldTheFramesTheScenesPlay) {
    LoadMapView();
    for (int type = 0; type < kTacticEffectCount; ++type) {
        const TacticEffectLook* look = GetTacticEffectLook(type);
        ASSERT_NE(look, nullptr);
        const PixelBuffer* picture = GetImageBuffer(look->picture);
        ASSERT_NE(picture, nullptr) << type;
        EXPECT_EQ(demo::MapViewPictureShape(look->picture).columns, look->patterns) << type;
        EXPECT_EQ(picture->width % look->patterns, 0) << type;
        // The effect reaches from its top down to the unit's point.
        EXPECT_GE(picture->height, -look->yOffset) << type;
    }
    const PixelBuffer* strip = GetImageBuffer(kNumberStripPicture);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 12 * kNumberCellWidth);
    EXPECT_EQ(strip->height % (2 * kNumberCellHeight), 0);
    // The turn banners sweep in over three cells.
    for (const int banner : {6073, 6074}) {
        DibRect cell;
        ASSERT_TRUE(GetImageCellRect(MapSheetCell(banner, 3, 1), &cell)) << banner;
        EXPECT_FALSE(GetImageCellRect(MapSheetCell(banner, 4, 1), &cell)) << banner;
    }
}

// The command menu's frames are big enough for what sits in them: the
// icon frame's icon at (14, 18), the explanation frame's 168 x 104 text at
// (2, 6), and the frame's top and bottom wider than a menu with the
// explanation beside it.
TEST_F(DemoMapPictures, TheCommandMenusFramesHoldWhatIsPlacedInThem) {
    LoadMapView();
    struct Case {
        int slot;
        int minWidth;
        int minHeight;
    };
    const Case cases[] = {
        {5993, 332, 16},          {5994, 332, 1},           {5995, 332, 16},
        {5996, 14 + 32, 18 + 32}, {5997, 2 + 168, 6 + 104},
    };
    for (const Case& c : cases) {
        const PixelBuffer* picture = GetImageBuffer(c.slot);
        ASSERT_NE(picture, nullptr) << c.slot;
        EXPECT_GE(picture->width, c.minWidth) << c.slot;
        EXPECT_GE(picture->height, c.minHeight) << c.slot;
    }
}

// The panel's frames lie around the map: the map shows through their
// insides (index 0), and the small map's window is a well behind the
// diamond's clear corners.
TEST_F(DemoMapPictures, ThePanelsFramesLeaveTheMapClearInside) {
    LoadMapView();
    struct Case {
        std::int32_t slot;
        int x;
        int y;
        bool clear;
    };
    const Case cases[] = {
        {6063, 300, 20, false},   // the left top band
        {6063, 300, 54, true},    // the map below it
        {6057, 200, 20, false},   // the right top band
        {6057, 20, 32, false},    // the small map's window at screen (644, 32)
        {6057, 200, 400, true},   // the map under the right frame
        {6057, 390, 400, false},  // the strip down the right edge
        {6059, 100, 200, false},  // the command column's list well
    };
    for (const Case& c : cases) {
        const PixelBuffer* picture = GetImageBuffer(c.slot);
        ASSERT_NE(picture, nullptr) << c.slot;
        EXPECT_EQ(*picture->PixelAddress(c.x, c.y) == 0, c.clear)
            << c.slot << " at (" << c.x << ", " << c.y << ")";
    }
}

// The strategic map's palettes by slot, as the map draws them: bridges,
// water, the season's ground, clouds, marks, masks, meshes and covers.
TEST_F(DemoMapPictures, TheLandPicturesUseTheirPaletteSlots) {
    struct Case {
        int slot;
        int palette;
    };
    const Case cases[] = {{10004, 83},  {10005, 83},  {10000, 84},  {10003, 84},  {10006, 85},
                          {10331, 85},  {10525, 85},  {10777, 98},  {10793, 101}, {10794, 103},
                          {10805, 103}, {10806, 104}, {10967, 104}, {10972, 105}, {11067, 105},
                          {10968, 107}, {10971, 107}};
    const std::span<const PictureRegistration> table = MainmapPictureTable();
    for (const Case& c : cases) {
        const PictureRegistration& r = table[static_cast<std::size_t>(c.slot - 10000)];
        EXPECT_EQ(SlotOf(r), c.slot);
        EXPECT_EQ(r.paletteNumber, c.palette) << c.slot;
    }
    for (const PictureRegistration& r : table) {
        EXPECT_GE(r.paletteNumber, 83) << SlotOf(r);
        EXPECT_LE(r.paletteNumber, 107) << SlotOf(r);
    }
}

TEST_F(DemoMapPictures, TheStrategicMapsArchivesLoadInTheirSizes) {
    LoadMainmap(0);
    for (const PictureRegistration& r : MainmapPictureTable()) {
        const int slot = SlotOf(r);
        const demo::LandPictureSize size = demo::LandPictureSizeOf(slot);
        const PixelBuffer* picture = GetImageBuffer(slot);
        ASSERT_NE(picture, nullptr) << slot;
        EXPECT_EQ(picture->width, size.width) << slot;
        EXPECT_EQ(picture->height, size.height) << slot;
    }
    // A ground texture is its repeat period wide plus 64 and a period high;
    // the mask it is painted through is 64 wide; water plays six frames
    // of a square's box.
    const PixelBuffer* ground = GetImageBuffer(kGroundPictureFirst);
    EXPECT_EQ(ground->width - 64, ground->height);
    EXPECT_EQ(GetImageBuffer(kMaskPictureFirst)->width, 64);
    DibRect frame;
    ASSERT_TRUE(GetImageCellRect(MapSheetCell(kWaterPictureFirst, 1, 6), &frame));
    EXPECT_EQ(frame.right - frame.left, 64);
    EXPECT_EQ(frame.bottom - frame.top, 32);
    const PixelBuffer* outside = GetImageBuffer(kOutsidePicture);
    EXPECT_EQ(outside->width, 384);
    EXPECT_EQ(outside->height, 192);
}

// A ground texture repeats across its period, so neighbouring squares join
// without seams: its last 64 columns are its first 64 again.
TEST_F(DemoMapPictures, GroundTexturesRepeatAcrossTheirPeriod) {
    LoadMainmap(1);
    for (int slot = kGroundPictureFirst; slot <= kGroundPictureLast; slot += 37) {
        const PixelBuffer* texture = GetImageBuffer(slot);
        ASSERT_NE(texture, nullptr);
        const int period = texture->width - 64;
        for (int y = 0; y < texture->height; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(*texture->PixelAddress(period + x, y), *texture->PixelAddress(x, y))
                    << slot << " at " << x << "," << y;
            }
        }
    }
}

// The terrains look different from one another: forest, rock, earth,
// grass, swamp, water and shallows each have a texture of their own, and
// a slope shades the same terrain differently.
TEST_F(DemoMapPictures, TerrainsAndSlopesHaveLooksOfTheirOwn) {
    LoadMainmap(1);
    const auto pixels = [](int slot) {
        const PixelBuffer* p = GetImageBuffer(slot);
        std::vector<std::uint8_t> all;
        for (int y = 0; y < p->height; ++y) {
            all.insert(all.end(), p->PixelAddress(0, y), p->PixelAddress(0, y) + p->width);
        }
        return all;
    };
    // First pictures of terrains 0 (forest), 1 (rock), 2 (earth), 3 (grass),
    // 6 (swamp), 9 (shallows), 10 (water), 4 (ploughed earth).
    const int firsts[] = {10331, 10006, 10525, 10198, 10523, 10315, 10319, 10717};
    std::set<std::string> looks;
    for (const int slot : firsts) {
        const std::vector<std::uint8_t> look = pixels(slot);
        looks.insert(std::string(look.begin(), look.end()));
    }
    EXPECT_EQ(looks.size(), std::size(firsts));
    // Terrain 3 at height 0, style 0: the flat shape and a sloped one.
    EXPECT_NE(pixels(10198), pixels(10198 + 5));
    EXPECT_EQ(demo::GroundTerrainOf(10198), 3);
    EXPECT_EQ(demo::GroundTerrainOf(10774), 7);
}

// A force-border mark is placed at the top-left of the 32 x 16 box of its
// edge (10 higher when its upper end is raised): its line must run between
// the box's corners the way the edge runs on screen.
TEST_F(DemoMapPictures, BorderMarksRunAlongTheirEdges) {
    LoadMainmap(0);
    struct Case {
        int slot;
        int upperX, upperY, lowerX, lowerY;
    };
    const Case cases[] = {
        {10794, 32, 0, 0, 16},  // first kind, rising
        {10795, 32, 0, 0, 26},  // upper end raised
        {10796, 32, 0, 0, 6},   // lower end raised
        {10797, 0, 0, 32, 16},  // falling
        {10800, 32, 0, 0, 16},  // second kind, rising
        {10804, 0, 0, 32, 26},  // second kind, falling, upper end raised
    };
    for (const Case& c : cases) {
        const PixelBuffer* mark = GetImageBuffer(c.slot);
        ASSERT_NE(mark, nullptr) << c.slot;
        EXPECT_NE(*mark->PixelAddress(c.upperX, c.upperY), 0) << c.slot;
        EXPECT_NE(*mark->PixelAddress(c.lowerX, c.lowerY), 0) << c.slot;
        // The opposite corners of the box stay clear.
        EXPECT_EQ(*mark->PixelAddress(c.lowerX, c.upperY), 0) << c.slot;
    }
}

// The small map colours the eight terrain classes from entries 1-8 of
// palette 106: eight colours a player can tell apart.
TEST_F(DemoMapPictures, TheSmallMapHasAColourForEachTerrainClass) {
    LoadMainmap(0);
    const PaletteRecord* palette = GetPaletteRecord(106);
    std::set<std::array<int, 3>> colours;
    for (int entry = 1; entry <= 8; ++entry) {
        colours.insert({palette->colors[entry].red, palette->colors[entry].green,
                        palette->colors[entry].blue});
    }
    EXPECT_EQ(colours.size(), 8u);
}

// The seasons give the same ground pictures other colours.
TEST_F(DemoMapPictures, EachSeasonPaletteColoursTheGroundItsOwnWay) {
    std::set<std::string> seasons;
    for (int season = 0; season < 4; ++season) {
        LoadMainmap(season);
        const PaletteRecord* palette = GetImagePalette(kGroundPictureFirst);
        ASSERT_EQ(palette, GetPaletteRecord(kSeasonPaletteSlot));
        std::vector<std::uint8_t> grass;
        for (int i = 0; i < 256; ++i) {
            grass.push_back(palette->colors[i].red);
            grass.push_back(palette->colors[i].green);
        }
        seasons.insert(std::string(grass.begin(), grass.end()));
    }
    EXPECT_EQ(seasons.size(), 4u);
}

// A square's own mask is a diamond that fills the middle and leaves the
// corners of its box clear; a raised top corner lifts the diamond's top.
// A bleed mask shades off: its weights (the first byte of the mask
// palette's entries) are not all one value.
TEST_F(DemoMapPictures, MasksAreDiamondsAndBleedMasksShadeOff) {
    LoadMainmap(0);
    const auto at = [](int slot, int x, int y) {
        return *GetImageBuffer(slot)->PixelAddress(x, y);
    };
    const int flat = kMaskPictureFirst;
    EXPECT_NE(at(flat, 32, 16), 0);
    EXPECT_NE(at(flat, 32, 1), 0);
    EXPECT_EQ(at(flat, 0, 0), 0);
    EXPECT_EQ(at(flat, 63, 0), 0);
    EXPECT_EQ(at(flat, 0, 31), 0);
    EXPECT_EQ(at(flat, 32, 40), 0);
    // Top corner raised (corner flags 1): the diamond starts higher than
    // its flat left and right corners, which sit lower in the picture.
    const int topRaised = kMaskPictureFirst + 9 * 1;
    int firstRow = -1;
    for (int y = 0; y < demo::kMaskHeight && firstRow == -1; ++y) {
        if (at(topRaised, 32, y) != 0) {
            firstRow = y;
        }
    }
    EXPECT_EQ(at(topRaised, 1, firstRow + 10), 0);
    const PaletteRecord* weights = GetImagePalette(kMaskPictureFirst);
    std::set<int> bleedWeights;
    const PixelBuffer* bleed = GetImageBuffer(kMaskPictureFirst + 1);
    for (int y = 0; y < bleed->height; ++y) {
        for (int x = 0; x < bleed->width; ++x) {
            const std::uint8_t m = *bleed->PixelAddress(x, y);
            if (m != 0) {
                bleedWeights.insert(weights->colors[m].red);
            }
        }
    }
    EXPECT_GT(bleedWeights.size(), 1u);
    EXPECT_EQ(weights->colors[255].red, 0) << "the strongest mask value paints the texture whole";
}

// A flat square's bleed mask is strongest at the diamond's edge that faces
// the neighbour the ground spills in from: (x, y - 1) lies up and right on
// screen, (x - 1, y) up and left, and so on round the eight directions.
TEST_F(DemoMapPictures, BleedMasksAreStrongestTowardsTheirSource) {
    LoadMainmap(0);
    struct Case {
        int direction;
        int towardsX;
        int towardsY;
    };
    const Case cases[] = {{1, 1, -1}, {2, -1, -1}, {3, 1, 1},  {4, -1, 1},
                          {5, 0, -1}, {6, 1, 0},   {7, -1, 0}, {8, 0, 1}};
    for (const Case& c : cases) {
        const PixelBuffer* mask = GetImageBuffer(kMaskPictureFirst + c.direction);
        ASSERT_NE(mask, nullptr) << c.direction;
        int best = 0;
        int bestX = 0;
        int bestY = 0;
        for (int y = 0; y < mask->height; ++y) {
            for (int x = 0; x < mask->width; ++x) {
                const int m = *mask->PixelAddress(x, y);
                if (m > best) {
                    best = m;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        ASSERT_GT(best, 0) << c.direction;
        // The flat diamond's centre is (32, 16).
        EXPECT_GT((bestX - 32) * c.towardsX + (bestY - 16) * c.towardsY * 2, 0)
            << "direction " << c.direction << " strongest at " << bestX << "," << bestY;
    }
}

// The speech plates over map objects join a left end, middles and a right
// end into one plate: in each of the four placements' pieces, every row
// through the plate's body, away from the ends' rims, is one tone, the
// same in all three pieces, so no line runs down through the message;
// and the left end's body reaches its right edge, under the face at
// (52, 25) beside it.
TEST_F(DemoMapPictures, TheSpeechPlatesPiecesJoinWithoutStripes) {
    LoadMapView();
    for (int placement = 0; placement < 4; ++placement) {
        SCOPED_TRACE(placement);
        const int first = 5650 + 3 * placement;
        const PixelBuffer* left = GetImageBuffer(first);
        const PixelBuffer* middle = GetImageBuffer(first + 1);
        const PixelBuffer* right = GetImageBuffer(first + 2);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(middle, nullptr);
        ASSERT_NE(right, nullptr);
        for (int y = 24; y < 90; ++y) {
            std::set<std::uint8_t> row;
            for (int x = 0; x < middle->width; ++x) {
                row.insert(*middle->PixelAddress(x, y));
            }
            for (int x = left->width - 8; x < left->width; ++x) {
                row.insert(*left->PixelAddress(x, y));
            }
            for (int x = 0; x < right->width / 4; ++x) {
                row.insert(*right->PixelAddress(x, y));
            }
            EXPECT_EQ(row.size(), 1u) << "row " << y;
            EXPECT_NE(*left->PixelAddress(left->width - 1, y), 0) << "row " << y << " is clear";
        }
    }
}

}  // namespace
