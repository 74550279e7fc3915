/*
 * Follows zoom-in pictures from the archives into numbered slots, then into cached sprites and the
 * copies that motion objects draw. The fixture gives each archive entry one flat colour and each
 * palette record its own grade, so a slot's colour tells which entry was loaded and a palette
 * comparison tells which record came with it. Loads that must fail are tried beside ones that must
 * work.
 */
#include "scenes/zoom_in/zoom_in_sprites.h"

#include <gtest/gtest.h>

#include "framework/phased_sprite.h"
#include "scenes/effects/dynamic_effects.h"
#include "tests/scenes/zoom_in_fixture.h"
#include "ui/pictures/motion_vo.h"
#include "ui/pictures/picture_archives.h"

namespace {

using ZoomInSprites = ZoomInArchiveTest;

TEST(DynamicEffects, DescriptorsAreFourPicturesEachWithTheirSound) {
    const std::pair<int, int> sounds[] = {{0, 122},  {2, 139},  {15, 134}, {16, 130},
                                          {19, 137}, {23, 137}, {26, 137}, {27, 138}};
    for (const auto& [effect, sound] : sounds) {
        const DynEffEntry* entry = GetDynEffEntry(effect);
        ASSERT_NE(entry, nullptr);
        // The pictures of all effects lie end to end, four to an effect: effect 19 begins at
        // picture 76.
        EXPECT_EQ(entry->firstPicture, 4 * effect);
        EXPECT_EQ(entry->pictureCount, 4);
        EXPECT_EQ(entry->sound, sound) << effect;
    }
    EXPECT_EQ(GetDynEffEntry(-1), nullptr);
    EXPECT_EQ(GetDynEffEntry(28), nullptr);
}

TEST_F(ZoomInSprites, DynamicEffectLoadsItsPaletteAndFourPictures) {
    ASSERT_TRUE(LoadDynamicEffect(17, 30000, 108));
    for (int i = 0; i < 4; ++i) {
        // Effect 17 starts at picture 4 * 17 = 68 and picture n has colour n + 1, so the slots
        // hold 69 to 72.
        EXPECT_EQ(SlotColour(30000 + i), 68 + i + 1);
    }
    EXPECT_TRUE(PaletteIs(108, fixtures::GradePalette(217)));
    EXPECT_FALSE(LoadDynamicEffect(28, 30000, 108));
    EXPECT_FALSE(LoadDynamicEffect(-1, 30000, 108));
}

TEST_F(ZoomInSprites, DynamicEffectFailsAtAMissingPicture) {
    // With 110 pictures the last is 109. Effect 27 needs 108 to 111 and fails at its third
    // picture, while effect 26 needs 104 to 107 and still loads.
    WriteDynEff(110);
    EXPECT_FALSE(LoadDynamicEffect(27, 30000, 108));
    EXPECT_TRUE(LoadDynamicEffect(26, 30000, 108));
}

TEST_F(ZoomInSprites, FigureSpritesLoadEveryActionOfTheKind) {
    ASSERT_TRUE(LoadFigureSprites(9));
    EXPECT_TRUE(PaletteIs(113, fixtures::GradePalette(67)));
    // Pairs of slot and archive entry; the entries run on without a gap although slot 30017 is
    // passed over.
    const std::pair<int, int> loaded[] = {{30015, 84}, {30016, 85}, {30018, 86}, {30019, 87}};
    for (const auto& [slot, picture] : loaded) {
        EXPECT_EQ(SlotColour(slot), picture + 1) << slot;
        const CPhasedSprite* sprite = GetZoomInSprite(slot);
        ASSERT_NE(sprite, nullptr) << slot;
        // A 4 x 16 picture cut into eight patterns leaves 2 rows for each.
        EXPECT_EQ(sprite->GetRowCount(), 8);
        EXPECT_EQ(sprite->GetColumnCount(), 1);
        EXPECT_EQ(sprite->GetHeight(), 2);
    }
    // Mounted archers have no attack sprite.
    EXPECT_EQ(GetZoomInSprite(30017), nullptr);
    ASSERT_TRUE(LoadFigureSprites(22));
    EXPECT_TRUE(PaletteIs(114, fixtures::GradePalette(74)));
    EXPECT_EQ(SlotColour(30022), 120);
    EXPECT_FALSE(LoadFigureSprites(23));
    EXPECT_FALSE(LoadFigureSprites(-1));
}

TEST_F(ZoomInSprites, LoadersFailAtAMissingArchiveEntry) {
    // Entries count from 0, so 145 is one past the last; the failed load must leave no sprite
    // behind.
    EXPECT_FALSE(LoadZoomInSpriteFromArchive(30024, 4, kZoomInPictures, 3));
    EXPECT_EQ(GetZoomInSprite(30024), nullptr);
    EXPECT_TRUE(LoadZoomInSpriteFromArchive(30024, 4, 7, 3));
    EXPECT_TRUE(PaletteIs(116, fixtures::GradePalette(3)));
    ASSERT_NE(GetZoomInSprite(30024), nullptr);
    EXPECT_EQ(GetZoomInSprite(30024)->GetRowCount(), 4);

    EXPECT_TRUE(LoadZoomInPicture(125, 30010, 141, 98));
    EXPECT_EQ(SlotColour(30010), 142);
    EXPECT_TRUE(PaletteIs(125, fixtures::GradePalette(98)));
    EXPECT_FALSE(LoadZoomInPicture(125, 30010, kZoomInPictures, 98));
}

TEST_F(ZoomInSprites, AMissingPictureLeavesTheEntryEmptyUntilItIsThere) {
    UnregisterImage(30031);
    EXPECT_EQ(CopyZoomInSprite(30031, 8), nullptr);
    EXPECT_EQ(GetZoomInSprite(30031), nullptr);
    // The failed lookup must not be remembered: once the slot is registered again and filled, the
    // same call has to succeed.
    RegisterSlots(30031, {123});
    ASSERT_TRUE(LoadPictureRange(30031, "G_ZoomIn.qv", 5, -1));
    CPhasedSprite* copy = CopyZoomInSprite(30031, 8);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(GetZoomInSprite(30031), nullptr);
    // Release() reaching 0 shows that the caller held the only reference, so the cache does not
    // share this copy.
    EXPECT_EQ(copy->Release(), 0);
    // Outside the cached slots there is never a sprite.
    EXPECT_EQ(CopyZoomInSprite(30013, 1), nullptr);
    LoadZoomInSprite(30033, 1);
    EXPECT_EQ(GetZoomInSprite(30033), nullptr);
}

TEST_F(ZoomInSprites, AnObjectDrawsACopyThatOutlivesTheCache) {
    ASSERT_TRUE(LoadPictureRange(30023, "G_ZoomIn.qv", 11, -1));
    auto* object = new CMotionVO(0, -1);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(InitZoomInSprite(object, 30023, 16, 40, 50, 408));
    EXPECT_EQ(object->layer_, 408);
    EXPECT_EQ(object->x_, 40);
    EXPECT_EQ(object->GetPatternCount(), 16);
    CDIB* sprite = object->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite, GetZoomInSprite(30023));
    // The object's sprite must still answer once the cache is empty, which it could not do if it
    // were the cached one.
    ClearZoomInSprites();
    EXPECT_EQ(sprite->GetPictureId(), 30023);
    EXPECT_EQ(sprite->GetFrameCount(), 16);
    EXPECT_FALSE(InitZoomInSprite(object, 30024, 0, 0, 0, 0));
    delete object;
}

}  // namespace
