/*
 * Checks how the map view fills picture and palette slots from archives written into a scratch
 * folder. The fixture registers the slots and builds four distinct season palettes, but each test
 * writes its own archives, so a missing one is simply one it never wrote. The game day is global
 * state that picks the current season, so it is saved and put back around each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "map/mainmap_view.h"
#include "map/map_picture_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/archive_fixture.h"

namespace {

// The strategic map's archives over a scratch data folder: the land
// archives in their order, then the season palette.
class MainmapPicturesTest : public ArchiveTest {
protected:
    // Members are built in declaration order, so the day is read after the small world stands, and
    // the destructor restores that value.
    MainmapPicturesTest() : day_(GetGameState().currentDay) {
        RegisterSlots(kBridgePictureFirst, {83, 83});
        RegisterSlots(kThinCloudPictureFirst, std::vector<int>(17, 98));
        for (int s = 0; s < 4; ++s) {
            // Starting values 7, 47, 87 and 127 keep the palettes apart, so a wrong season can't
            // pass for the right one.
            seasons_[static_cast<std::size_t>(s)] = fixtures::GradePalette(static_cast<std::uint8_t>(40 * s + 7));
        }
    }
    ~MainmapPicturesTest() override { GetGameState().currentDay = day_; }

    void WriteSeasons() {
        for (int s = 0; s < 4; ++s) {
            Write(kSeasonPaletteArchives[s],
                  fixtures::MakePackArchive({seasons_[static_cast<std::size_t>(s)]}, {}));
        }
    }

    // The first day of a month of the season.
    static void SetSeason(int season) { GetGameState().currentDay = season * 90; }

    fixtures::ScratchSaves saves_;
    fixtures::SmallWorld world_{4, 4};
    std::array<fixtures::ArchivePalette, 4> seasons_;
    int day_;
};

TEST_F(MainmapPicturesTest, SeasonPalettesGoIntoTheGroundSlot) {
    WriteSeasons();
    CMainmapView view;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(view.LoadSeasonPalette(s), 1) << s;
        EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[static_cast<std::size_t>(s)])) << s;
    }
    SetSeason(2);
    // Day 2 * 90 = 180 selects season 2. The loop above left season 3 in the slot, so a match here
    // proves a fresh load.
    EXPECT_EQ(view.LoadSeasonPalette(kSeasonCurrent), 1);
    EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[2]));
    // Seasons outside 0 to 3 are refused with 0.
    EXPECT_EQ(view.LoadSeasonPalette(5), 0);
    EXPECT_EQ(view.LoadSeasonPalette(-1), 0);
}

TEST_F(MainmapPicturesTest, LoadingStopsAtTheFirstMissingArchiveAndStillLoadsTheSeason) {
    WriteSeasons();
    SetSeason(3);
    Write("G_LHashi.qv", fixtures::MakePackArchive(
                             {}, {fixtures::PatternPicture(8, 4, 1), fixtures::PatternPicture(8, 4, 2)}));
    // "G_LLand.qv" is missing; the cloud archive after it must stay unread.
    std::vector<fixtures::ArchivePicture> clouds;
    for (int i = 0; i < 17; ++i) {
        clouds.push_back(fixtures::FlatPicture(4, 4, 3));
    }
    Write("G_LCloud.qv", fixtures::MakePackArchive({}, clouds));
    CMainmapView view;
    // The result is 1 although a land archive is missing: it follows the season palette, which is
    // loaded last.
    EXPECT_EQ(view.LoadMapGraphics(), 1);
    EXPECT_EQ(SlotPixels(kBridgePictureFirst).size(), 32u);
    EXPECT_EQ(SlotPixels(kOutsidePicture), std::vector<std::uint8_t>{9});
    EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[3]));
}

// The pictures loaded before the failure stay in their slots: the bridge still has its 8 * 4 = 32
// pixels although the call returns 0.
TEST_F(MainmapPicturesTest, WithoutTheSeasonPaletteTheLoadFails) {
    Write("G_LHashi.qv", fixtures::MakePackArchive(
                             {}, {fixtures::PatternPicture(8, 4, 1), fixtures::PatternPicture(8, 4, 2)}));
    CMainmapView view;
    EXPECT_EQ(view.LoadMapGraphics(), 0);
    EXPECT_EQ(SlotPixels(kBridgePictureFirst).size(), 32u);
}

}  // namespace
