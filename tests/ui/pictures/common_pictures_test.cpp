/*
 * Checks how a switch to another view registers and loads pictures: the view registers, then loads
 * its own, and the common archives are read unless a global flag says they are ready. The tests
 * write small generated archives, reload for a fake view, and then inspect the image buffers,
 * palettes, caches and that flag. The flag outlives a test, so the fixture resets it before and
 * after each one.
 */
#include "ui/pictures/common_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/ui/archive_fixture.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/still_pictures.h"

namespace {

// A view that registers and loads one picture of its own at slot 5000 and
// records the order of the calls.
class FakeView : public IViewPictures {
public:
    bool RegisterPictures() override {
        calls.push_back("register");
        // With registerResult false the right side is not evaluated, so slot 5000 is not
        // registered by this view.
        return registerResult && RegisterImage({5000, 5}, false) != nullptr;
    }
    bool LoadPictures() override {
        // Notes the flag as it stands during the call, which shows whether the common pictures
        // were ready before the view loaded its own.
        calls.push_back("load ready " + std::to_string(GetCommonPicturesReady()));
        return loadResult;
    }
    std::vector<std::string> calls;
    bool registerResult = true;
    bool loadResult = true;
};

class CommonPictureTest : public ArchiveTest {
protected:
    CommonPictureTest() { ResetCommonPicturesReady(); }
    ~CommonPictureTest() override { ResetCommonPicturesReady(); }

    // The seven archives, picture i of each archive 2 x 1 of index i % 200 + 1.
    void WriteCommonArchives() {
        for (const CommonArchive& archive : kCommonArchives) {
            std::vector<fixtures::ArchivePalette> palettes(
                static_cast<std::size_t>(archive.paletteCount), fixtures::GradePalette(3));
            // A first picture of -1 marks an archive that holds palettes only, so it is written
            // without a picture section.
            if (archive.firstPicture == -1) {
                Write(archive.name, fixtures::MakePaletteSection(palettes));
                continue;
            }
            std::vector<fixtures::ArchivePicture> pictures;
            for (int i = 0; i < archive.pictureCount; ++i) {
                // The index runs from 1 to 200 and then starts again, so it fits a byte and is
                // never 0: picture 199 gets 200, picture 200 gets 1.
                pictures.push_back(
                    fixtures::FlatPicture(2, 1, static_cast<std::uint8_t>(i % 200 + 1)));
            }
            Write(archive.name, fixtures::MakePackArchive(palettes, pictures));
        }
    }
};

TEST_F(CommonPictureTest, TheTableFixesTheCachesAndTheButtonSheet) {
    const auto& table = CommonPictureTable();
    for (int slot = 0; slot < kCommonPictureCount; ++slot) {
        const PictureRegistration& r = table[static_cast<std::size_t>(slot)];
        EXPECT_EQ(PictureSlot(r.pictureId), slot);
        EXPECT_GE(r.paletteNumber, 200);
        EXPECT_LE(r.paletteNumber, 307);
    }
    struct Case {
        int slot;
        int palette;
    };
    // Checks both ends of each run: slots 1254 to 1277 end on the palette they begin with, as do
    // 1278 to 1301, while 1302 to 1309 go from 300 to 307, one palette per slot.
    for (const Case& c : {Case{1254, 298}, Case{1277, 298}, Case{1278, 299}, Case{1301, 299},
                          Case{1302, 300}, Case{1309, 307}}) {
        EXPECT_EQ(table[static_cast<std::size_t>(c.slot)].paletteNumber, c.palette) << c.slot;
    }
    ASSERT_TRUE(RegisterCommonPictures());
    // Uses the table's own id on an 80 x 20 buffer: the third cell running from 40 to 60 means
    // that the id divides the sheet into four columns.
    CFrmBufElement probe(table[251].pictureId, 200, true);
    ASSERT_TRUE(probe.Buffer().Create(reinterpret_cast<std::uint8_t*>(GetPaletteRecord(200)), 80,
                                      20, nullptr, true));
    DibRect cell;
    // Column 3 of row 1.
    ASSERT_TRUE(probe.GetCellRect(
        static_cast<std::int32_t>(0x80000000u | 251u | 3u << 16 | 1u << 24), &cell));
    EXPECT_EQ(cell.left, 40);
    EXPECT_EQ(cell.right, 60);
    PurgeImages(true);
    // The last common picture survives a purge, so its registration is a lasting one.
    EXPECT_NE(GetImageBuffer(1309), nullptr);
}

TEST_F(CommonPictureTest, AReloadRegistersThenLoadsAndBecomesReady) {
    WriteCommonArchives();
    // The two registrations differ only in slot and flag: after the reload 6000, given true, is
    // still there and 6001 is gone.
    RegisterImage({6000, 5}, true);
    RegisterImage({6001, 5}, false);
    ASSERT_TRUE(RegisterCommonPictures());
    ClearFaceCaches();
    Write("G_FaceL.qv", fixtures::MakePictureSection({fixtures::FlatPicture(240, 240, 1)}));
    (void)GetLargeFaceSlot(0, 0);
    // Proves that the cache is filled first; without it the -1 expected after the reload could
    // simply be the cleared state.
    ASSERT_EQ(FaceCacheKey(kLargeFace, 0, 0), 0);
    ClearStillCache();
    (void)GetStillSlot(5);
    ASSERT_EQ(StillCacheKey(0), 5);

    FakeView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"register", "load ready 0"}));
    EXPECT_EQ(GetCommonPicturesReady(), 1);
    EXPECT_EQ(FaceCacheKey(kLargeFace, 0, 0), -1);
    EXPECT_EQ(StillCacheKey(0), -1);
    EXPECT_NE(GetImageBuffer(6000), nullptr);
    EXPECT_EQ(GetImageBuffer(6001), nullptr);
    EXPECT_NE(GetImageBuffer(5000), nullptr);
    // The common archives are in: the last picture of each, and its palette.
    EXPECT_EQ(GetImageBuffer(490)->width, 2);
    // Index 34 belongs to a picture number that leaves 33 when divided by 200.
    EXPECT_EQ(*GetImageBuffer(1253)->bits, 34);
    EXPECT_EQ(GetPaletteRecord(299)->colors[7].red, 7);

    // Once ready, the common pictures are neither registered nor loaded
    // again: a view's own pictures go at the next switch.
    std::filesystem::remove(folder_ / "G_Common.qv");
    FakeView next;
    ASSERT_TRUE(ReloadPicturesForView(next));
    EXPECT_NE(GetImageBuffer(490), nullptr);
}

// A view whose own archive cannot be loaded shows its pictures empty, and
// only its own: the common pictures are loaded all the same.
TEST_F(CommonPictureTest, AViewsFailedLoadLeavesOutOnlyItsOwnPictures) {
    WriteCommonArchives();
    FakeView view;
    view.loadResult = false;
    // The result and the flag are separate: the view's failure makes the reload return false, yet
    // the flag still rises for the common pictures.
    EXPECT_FALSE(ReloadPicturesForView(view));
    EXPECT_EQ(GetCommonPicturesReady(), 1);
    ASSERT_NE(GetImageBuffer(490), nullptr);
    // A registered slot has a buffer even before loading; the bits show that the picture itself
    // was read.
    EXPECT_NE(GetImageBuffer(490)->bits, nullptr);
}

TEST_F(CommonPictureTest, AFailureLeavesTheFlagAndTheNextSwitchTriesAgain) {
    WriteCommonArchives();
    // Moving one archive away makes the common load fail, while the rest stay readable.
    std::filesystem::rename(folder_ / "G_MMap.qv", folder_ / "later");
    FakeView view;
    EXPECT_FALSE(ReloadPicturesForView(view));
    EXPECT_EQ(GetCommonPicturesReady(), 0);

    FakeView refusing;
    refusing.registerResult = false;
    {
        // Without their slots the common archives are not even read.
        fixtures::DiagnosticRecorder reports;
        EXPECT_FALSE(ReloadPicturesForView(refusing));
        // The archive is still missing here, so an attempt to read the common archives would run
        // into it; no error reported means that none was made.
        EXPECT_EQ(reports.Errors(), std::vector<std::string>{});
    }
    // The view's load step runs even though its registration failed.
    EXPECT_EQ(refusing.calls, (std::vector<std::string>{"register", "load ready 0"}));
    EXPECT_EQ(GetCommonPicturesReady(), 0);

    std::filesystem::rename(folder_ / "later", folder_ / "G_MMap.qv");
    // Takes away one common slot, so finding it again shows that the retry registers the common
    // pictures anew and does not only load them.
    UnregisterImage(1219);
    FakeView again;
    EXPECT_TRUE(ReloadPicturesForView(again));
    EXPECT_EQ(GetCommonPicturesReady(), 1);
    ASSERT_NE(GetImageBuffer(1219), nullptr);
    EXPECT_EQ(*GetImageBuffer(1219)->bits, 21);
}

}  // namespace
