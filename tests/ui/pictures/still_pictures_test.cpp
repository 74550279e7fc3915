/*
 * Checks which still each kind of number leads to, and the small cache of image slots that stills
 * are loaded into. The fixture writes an archive in which a still's size encodes its number, so
 * the tests can read back from a slot's pixel buffer what was really loaded and compare it with
 * the cache's own key. The cache outlives a single test, so it is cleared both before and after
 * each one.
 */
#include "ui/pictures/still_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/archive_fixture.h"
#include "ui/pictures/common_pictures.h"

namespace {

constexpr int kStillCount = 283;

// Still n: a picture of (1 + n % 7) x (1 + n / 7) and palette GradePalette(n).
class StillTest : public ArchiveTest {
protected:
    StillTest() {
        EXPECT_TRUE(RegisterCommonPictures());
        ClearStillCache();
        std::vector<fixtures::ArchivePalette> palettes;
        std::vector<fixtures::ArchivePicture> pictures;
        for (int n = 0; n < kStillCount; ++n) {
            // The number wraps past 255, so still 276 gets grade 20; the palette check below
            // narrows its expected value in the same way.
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(n)));
            pictures.push_back(fixtures::FlatPicture(static_cast<std::uint32_t>(1 + n % 7),
                                                     static_cast<std::uint32_t>(1 + n / 7), 5));
        }
        Write("G_Still.qv", fixtures::MakePackArchive(palettes, pictures));
    }
    ~StillTest() override { ClearStillCache(); }

    // The still a slot shows, from its size; -1 when empty.
    static int StillIn(int slot) {
        const PixelBuffer* p = GetImageBuffer(slot);
        if (p == nullptr || p->bits == nullptr) {
            return -1;
        }
        // Undoes the size coding: still 171 is 4 wide and 25 high, and 24 * 7 + 4 - 1 is 171.
        return (p->height - 1) * 7 + p->width - 1;
    }
};

TEST_F(StillTest, LookUpsNameTheirStills) {
    struct Case {
        const char* what;
        int (*lookUp)(int);
        int argument;
        int still;
    };
    // Items count up from still 72, events from 45 and item infos from 172; item and info numbers
    // outside their range fall back to the first still of their group, and command 45 to still 0.
    const Case cases[] = {
        {"item -1", GetItemStillSlot, -1, 72},
        {"item 100", GetItemStillSlot, 100, 72},
        {"item 99", GetItemStillSlot, 99, 171},
        {"item info 5", GetItemInfoStillSlot, 5, 177},
        {"item info 100", GetItemInfoStillSlot, 100, 172},
        {"command 44", GetCommandStillSlot, 44, 44},
        {"command 45", GetCommandStillSlot, 45, 0},
        {"event 26", GetEventStillSlot, 26, 71},
        {"building 6", GetFixedBuildingStillSlot, 6, 276},
        {"building 16", GetFixedBuildingStillSlot, 16, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each slot is checked at once because the table names nine different stills, one more
        // than the cache holds, so a later look-up may reuse an earlier slot.
        const int slot = c.lookUp(c.argument);
        ASSERT_GE(slot, kFirstStillSlot);
        EXPECT_EQ(StillIn(slot), c.still);
        EXPECT_EQ(StillCacheKey(slot - kFirstStillSlot), c.still);
        EXPECT_EQ(GetImagePalette(slot), GetPaletteRecord(300 + slot - kFirstStillSlot));
        EXPECT_EQ(GetPaletteRecord(300 + slot - kFirstStillSlot)->colors[0].blue,
                  static_cast<std::uint8_t>(c.still));
    }
    // item -1 and item 100 share one entry.
    EXPECT_EQ(GetItemStillSlot(-1), GetItemStillSlot(100));
    // An event out of range gives slot 0, where a building without a still gives -1, so the two
    // results need different tests.
    EXPECT_EQ(GetEventStillSlot(27), 0);
    EXPECT_EQ(GetEventStillSlot(-1), 0);
}

TEST_F(StillTest, ABuildingWithoutAStillGivesNoPicture) {
    // A still in entry 0, then the cache emptied: the slot still holds it.
    ASSERT_EQ(GetItemStillSlot(3), kFirstStillSlot);
    ClearStillCache();
    for (int code : {0, 3, 5, 17, -1}) {
        SCOPED_TRACE(code);
        // Both forms must refuse the code; falling back to entry 0 would hand out the item still
        // whose pixels are left there.
        EXPECT_EQ(GetFixedBuildingStillSlot(code), -1);
        EXPECT_EQ(CreateFixedBuildingStillSprite(code), nullptr);
    }
    std::unique_ptr<CDIB> sprite = CreateFixedBuildingStillSprite(12);
    ASSERT_NE(sprite, nullptr);
    // Building 12 leads to still 274, which is 39 * 7 + 1 and therefore 2 wide.
    EXPECT_EQ(sprite->GetWidth(), 274 % 7 + 1);
    ASSERT_NE(CreateItemStillSprite(4), nullptr);
    EXPECT_EQ(CreateCommandStillSprite(2)->GetHeight(), 1);
    EXPECT_EQ(CreateItemInfoStillSprite(0)->GetHeight(), 172 / 7 + 1);
}

TEST_F(StillTest, TheCacheKeepsEightStills) {
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(GetStillSlot(n), kFirstStillSlot + n);
    }
    // Asking for still 2 again makes it the most recently used. Stills 100 and 101 then replace
    // entries 0 and 1, and 102 skips entry 2 for entry 3, now the oldest.
    EXPECT_EQ(GetStillSlot(2), kFirstStillSlot + 2);
    EXPECT_EQ(GetStillSlot(100), kFirstStillSlot);
    EXPECT_EQ(StillIn(kFirstStillSlot), 100);
    EXPECT_EQ(GetStillSlot(101), kFirstStillSlot + 1);
    EXPECT_EQ(GetStillSlot(102), kFirstStillSlot + 3);
}

}  // namespace
