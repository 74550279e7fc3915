/*
 * Checks how the strategic map's pictures and season palettes get from archives into picture
 * slots, and what is reported when an archive is missing or cut short. The fixture tests write
 * tiny archives with known pixels, load them through a CMainmapView and compare the slots. The
 * demo tests point the installed data folder at real archives instead, register the slots before
 * loading, and put the folder back afterwards. Current day, data folder and picture bank are
 * shared state, so the tests save and restore them or make them anew.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/files/scenario_file.h"
#include "game/world/records/game_state.h"
#include "map/land/ground_pictures.h"
#include "map/land/map_picture_tables.h"
#include "map/objects/map_geometry.h"
#include "map/view/mainmap_view.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/archive_fixture.h"

namespace {

// The strategic map's archives over a scratch data folder: the land
// archives in their order, then the season palette.
class MainmapPicturesTest : public ArchiveTest {
protected:
    // Two bridge slots use palette 83 and seventeen slots from the thin clouds on use palette 98.
    // The four season palettes are graded from 7, 47, 87 and 127, so a palette loaded for the
    // wrong season cannot match.
    MainmapPicturesTest() : day_(GetGameState().currentDay) {
        RegisterSlots(kBridgePictureFirst, {83, 83});
        RegisterSlots(kThinCloudPictureFirst, std::vector<int>(17, 98));
        for (int s = 0; s < 4; ++s) {
            seasons_[static_cast<std::size_t>(s)] =
                fixtures::GradePalette(static_cast<std::uint8_t>(40 * s + 7));
        }
    }
    // The day lives in the global game state, which outlasts the test.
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
    // Members are built in declared order, so this is read after world_ exists.
    int day_;
};

TEST_F(MainmapPicturesTest, SeasonPalettesGoIntoTheGroundSlot) {
    WriteSeasons();
    CMainmapView view;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(view.LoadSeasonPalette(s), 1) << s;
        EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[static_cast<std::size_t>(s)])) << s;
    }
    // The loop left season 3 in the slot. Day 180 must therefore bring season 2 back, which shows
    // that kSeasonCurrent follows the day.
    SetSeason(2);
    EXPECT_EQ(view.LoadSeasonPalette(kSeasonCurrent), 1);
    EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[2]));
    EXPECT_EQ(view.LoadSeasonPalette(5), 0);
    EXPECT_EQ(view.LoadSeasonPalette(-1), 0);
}

TEST_F(MainmapPicturesTest, AMissingArchiveLeavesOnlyItsOwnPicturesOutAndTheGroundsIsNamed) {
    WriteSeasons();
    SetSeason(3);
    Write("G_LHashi.qv", fixtures::MakePackArchive({}, {fixtures::PatternPicture(8, 4, 1),
                                                        fixtures::PatternPicture(8, 4, 2)}));
    // "G_LLand.qv" is missing; the cloud archive after it is read all the
    // same.
    std::vector<fixtures::ArchivePicture> clouds;
    // One picture for each of the seventeen slots the constructor registered.
    for (int i = 0; i < 17; ++i) {
        clouds.push_back(fixtures::FlatPicture(4, 4, 3));
    }
    Write("G_LCloud.qv", fixtures::MakePackArchive({}, clouds));
    CMainmapView view;
    // The result is 0 as soon as one archive fails, even though the checks below find the others'
    // pictures in place.
    EXPECT_EQ(view.LoadMapGraphics(), 0);
    EXPECT_EQ(SlotPixels(kBridgePictureFirst).size(), 32u);
    // Sixteen pixels of index 3 are one 4 x 4 cloud archive picture, so loading went on past the
    // missing ground.
    EXPECT_EQ(SlotPixels(kOutsidePicture), std::vector<std::uint8_t>(16, 3));
    EXPECT_TRUE(PaletteIs(kSeasonPaletteSlot, seasons_[3]));
    // Without its ground the map shows black: the run cannot go on.
    EXPECT_STREQ(view.GetUnreadableArchive(), "G_LLand.qv");
}

TEST_F(MainmapPicturesTest, WithoutTheSeasonPaletteTheLoadFails) {
    Write("G_LHashi.qv", fixtures::MakePackArchive({}, {fixtures::PatternPicture(8, 4, 1),
                                                        fixtures::PatternPicture(8, 4, 2)}));
    CMainmapView view;
    EXPECT_EQ(view.LoadMapGraphics(), 0);
    // The bridge picture's 8 x 4 = 32 pixels arrive even though the load as a whole fails.
    EXPECT_EQ(SlotPixels(kBridgePictureFirst).size(), 32u);
}

// The demo data's land archives: they register and load into the strategic
// map's slots, and a flat map shows the demo ground texture at every
// square's centre.
TEST(MainmapDemoPicturesTest, TheDemoLandLoadsAndPaints) {
    const std::filesystem::path previous = GetInstalledDataFolder();
    fixtures::ScratchSaves saves;
    CFrameBuffer bank;
    fixtures::SmallWorld world(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            world.SetSquare(x, y, fixtures::kGrassTerrain, 1);
        }
    }
    fixtures::ScratchFolder empty;
    struct Case {
        std::filesystem::path folder;
        int loaded;
    };
    // The empty folder comes first, so the same view must recover from a failed load. The demo
    // folder must come last, because the drawing below uses its pictures.
    const Case cases[] = {{empty.path(), 0}, {KELD_DEMO_DATA_DIR, 1}};
    CMainmapView view;
    for (const Case& c : cases) {
        SetInstalledDataFolder(c.folder);
        EXPECT_EQ(view.RegisterPictureSlots(), 1) << c.folder;
        EXPECT_EQ(view.LoadGraphics(), c.loaded) << c.folder;
    }
    SetInstalledDataFolder(previous);

    // With the view's corner at the map's origin, a square's centre is the same point in the map
    // and in the frame.
    const DibRect shown{0, 0, 1024, 768};
    view.SetViewRect(shown);
    view.Redraw();
    const CMemDIB& frame = *CMainmapView::GetLandFrame();
    const int texture = GroundPicture(fixtures::kGrassTerrain, 1, 0, 0);
    const PixelBuffer* picture = GetImageBuffer(texture);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Depth(), 8);
    // The stored picture is wider than its repeat by the overhang columns, so only the width is
    // reduced. With a period of 48, x = 100 reads column 4.
    const int period = picture->width - kTextureOverhang;
    ASSERT_GT(period, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const CIntPoint c = SquareXYToScreenCenter(x, y);
            const std::uint8_t index = *picture->PixelAddress(WrapPositive(c.x, period),
                                                              WrapPositive(c.y, picture->height));
            const PaletteEntry& colour = picture->Palette()[index];
            // Packs five bits per channel: red 255, green 128, blue 8 gives 31, 16, 1, or 0x7E01.
            // The frame holds it low byte first, as 0x01 then 0x7E.
            const std::uint16_t expected = static_cast<std::uint16_t>(
                (colour.red >> 3) << 10 | (colour.green >> 3) << 5 | (colour.blue >> 3));
            const std::uint8_t* p = frame.GetPixelAddress(c.x, c.y);
            EXPECT_EQ(static_cast<std::uint16_t>(p[0] | p[1] << 8), expected) << x << "," << y;
        }
    }
}

// The strategic map over the demo data with one archive cut short: an
// archive that only adds pictures leaves those out and every other archive
// still loads (the land after the map base's figures and effects too); the
// ground's or the masks' is named as one the map cannot be drawn without.
TEST(MainmapDemoPicturesTest, AnArchiveCutShortLeavesOnlyItsOwnPicturesOut) {
    const std::filesystem::path previous = GetInstalledDataFolder();
    fixtures::ScratchSaves saves;
    fixtures::SmallWorld world(4, 4);
    struct Probe {
        const char* archive;
        int slot;
    };
    // One slot filled by each archive. G_Main.qv is not cut in any case, so its picture must be
    // there every time.
    const Probe probes[] = {{"G_UnitS.qv", kMapViewPictureFirst},
                            {"G_Effect.qv", 5611},
                            {"G_Main.qv", 5975},
                            {"G_LLand.qv", kGroundPictureFirst},
                            {"G_LCloud.qv", kThinCloudPictureFirst},
                            {"G_MASK.qv", kMaskPictureFirst}};
    // A null name means the load still returns 0 but no archive is named as indispensable.
    struct Case {
        const char* cut;
        const char* unreadable;
    };
    const Case cases[] = {{"G_UnitS.qv", nullptr},
                          {"G_Effect.qv", nullptr},
                          {"G_LCloud.qv", nullptr},
                          {"G_LLand.qv", "G_LLand.qv"},
                          {"G_MASK.qv", "G_MASK.qv"}};
    const std::filesystem::path demo(KELD_DEMO_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        fixtures::ScratchFolder folder;
        for (const auto& entry : std::filesystem::directory_iterator(demo)) {
            // The file to be cut is not linked, since resizing through a link would shorten the
            // demo data itself. It is copied below and only the copy is halved.
            if (entry.path().filename() != c.cut) {
                std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
            }
        }
        std::filesystem::copy_file(demo / c.cut, folder / c.cut);
        std::filesystem::resize_file(folder / c.cut,
                                     std::filesystem::file_size(folder / c.cut) / 2);
        SetInstalledDataFolder(folder.path());
        // A new bank for each case keeps pictures loaded by an earlier one from satisfying the
        // probes.
        CFrameBuffer bank;
        CMainmapView view;
        ASSERT_EQ(view.RegisterPictureSlots(), 1);
        EXPECT_EQ(view.LoadGraphics(), 0);
        EXPECT_STREQ(view.GetUnreadableArchive(), c.unreadable);
        for (const Probe& probe : probes) {
            const PixelBuffer* picture = GetImageBuffer(probe.slot);
            ASSERT_NE(picture, nullptr) << probe.slot;
            // Registration alone gives every slot a buffer, and only loading gives it bits. The
            // string_view makes this compare the names' text rather than their pointers.
            EXPECT_EQ(picture->bits != nullptr, probe.archive != std::string_view(c.cut))
                << probe.archive;
        }
    }
    SetInstalledDataFolder(previous);
}

}  // namespace
