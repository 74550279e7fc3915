/*
 * Checks how a unit figure is drawn in the two passes: the normal one, where tint bits choose the
 * draw word, and the overlay one, where only flagged figures appear, as outlines. Each result is
 * compared as a whole screen with a reference drawn another way, by a plain phased sprite or
 * straight from the image buffer. The pass is a global switch, so a test that turns it on must
 * turn it off again before normal drawing. The last test covers the setters that reach a sprite
 * through its visual object.
 */
#include "ui/pictures/unit_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/visual_object.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

constexpr std::int32_t kFigure = 4100;

class UnitSpriteTest : public BankTest {
protected:
    UnitSpriteTest() {
        AddPicture(kFigure, 8, 40, 20);
        // Indices 1-6 in colours far from black and from each other.
        PaletteRecord* palette = GetPaletteRecord(5);
        for (int i = 1; i < 256; ++i) {
            palette->colors[i] = {static_cast<std::uint8_t>(i * 40), 200,
                                  static_cast<std::uint8_t>(255 - i * 30), 128};
        }
        MakeBackground(background_, 16, 1024, 768);
    }

    // Two columns split the 40 x 20 picture into 20 x 20 cells, and phase 1 picks the right-hand
    // one. A failed ASSERT leaves only this helper, and the calling test goes on.
    template <class Sprite>
    static void Show(Sprite& sprite) {
        ASSERT_TRUE(sprite.SetImage(kFigure));
        ASSERT_TRUE(sprite.SetRowCount(1));
        ASSERT_TRUE(sprite.SetColumnCount(2));
        sprite.SetColumnPhase(1);
    }

    // The screen after |draw| on a fresh background.
    template <class Draw>
    std::vector<std::uint32_t> After(Draw draw) {
        // Starting from the same background keeps one draw from showing through in the next
        // result.
        screen_.CopyFrom(background_);
        draw();
        return Pixels(screen_);
    }

    CMemDIB background_;
};

TEST_F(UnitSpriteTest, TheFirstTintBitChoosesTheWordUnlessTheSpriteHasOne) {
    struct Case {
        int tints;
        std::uint32_t own;
        std::uint32_t drawnWith;
    };
    // The lowest set bit decides: tints 6 is bits 2 and 4 and draws as 2 does. A nonzero word of
    // the sprite's own wins over any tint, as in the last two cases.
    const Case cases[] = {
        {1, 0, 0xF3FFFF08},         {6, 0, 0xF7842108}, {2, 0, 0xF7842108},
        {4, 0, 0xF5FBDE08},         {0, 0, 0},          {6, 0x00008002, 0x00008002},
        {1, 0x80000008, 0x80000008}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tints);
        CUnitSprite unit;
        Show(unit);
        // The setter returns 1 only when the bits change, so setting none on a new sprite gives 0.
        EXPECT_EQ(unit.SetTintBits(c.tints, true), c.tints != 0 ? 1 : 0);
        unit.SetDrawFlags(c.own);
        CPhasedSprite plain;
        Show(plain);
        plain.SetDrawFlags(c.drawnWith);
        const auto expected = After([&] { plain.Draw(300, 200, kScreen); });
        EXPECT_TRUE(After([&] { unit.Draw(300, 200, kScreen); }) == expected);
        // Without this, the comparison above would also pass if both sprites drew nothing.
        EXPECT_TRUE(expected != Pixels(background_));
        // The tint's word serves the draw alone and is not stored in the sprite.
        EXPECT_EQ(unit.GetDrawFlags(), c.own);
    }
    // The tints really differ from the plain draw.
    CPhasedSprite plain;
    Show(plain);
    CUnitSprite unit;
    Show(unit);
    unit.SetTintBits(2, true);
    EXPECT_TRUE(After([&] { unit.Draw(300, 200, kScreen); }) !=
                After([&] { plain.Draw(300, 200, kScreen); }));
}

TEST_F(UnitSpriteTest, TheOverlayPassOutlinesOnlyFlaggedFigures) {
    struct Case {
        std::uint32_t own;
        int level;
    };
    // Only the second word gives a level other than 255: its bits 8 to 15 hold 0x40. The last two
    // hold 0x20 and 0x30 there and are still outlined at 255.
    const Case cases[] = {{0, 255}, {0x00004002, 0x40}, {0x00012002, 255}, {0x00003004, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        CUnitSprite unit;
        Show(unit);
        unit.SetDrawFlags(c.own);
        SetUnitSpriteOverlayPass(true);
        // Without overlay bits the figure leaves the screen untouched in this pass, whatever its
        // draw word.
        EXPECT_TRUE(After([&] { unit.Draw(300, 200, kScreen); }) == Pixels(background_));
        unit.SetOverlayBits(1, true);
        // The clip ends at x 310, halfway through the 20-wide figure at 300, to show that outlines
        // are clipped too.
        const auto outlined = After([&] { unit.Draw(300, 200, {0, 0, 310, 768}); });
        SetUnitSpriteOverlayPass(false);
        const auto expected = After([&] {
            // Draws the visible part by hand: 10 x 20 pixels, taken from source column 20, where
            // phase 1 begins.
            GetImageBuffer(kFigure)->DrawOutline(screen_, 300, 200, 10, 20, 20, 0, c.level,
                                                 CUnitSprite::kOverlayColor, 0);
        });
        EXPECT_TRUE(outlined == expected);
        EXPECT_TRUE(outlined != Pixels(background_));
        EXPECT_TRUE(expected != Pixels(background_));
    }
}

TEST_F(UnitSpriteTest, HiddenFiguresDrawInNeitherPass) {
    CUnitSprite unit;
    Show(unit);
    unit.SetOverlayBits(1, true);
    unit.SetTintBits(1, true);
    // Tint and overlay bits are both set, so each pass would have something to draw if this word
    // did not hide the figure.
    unit.SetDrawFlags(0x80000001);
    for (const bool overlay : {false, true}) {
        SetUnitSpriteOverlayPass(overlay);
        EXPECT_TRUE(After([&] { unit.Draw(300, 200, kScreen); }) == Pixels(background_));
    }
    SetUnitSpriteOverlayPass(false);
}

TEST_F(UnitSpriteTest, ObjectSettersChangeOnlyUnitSprites) {
    auto* unit = new CUnitSprite;
    Show(*unit);
    unit->AddRef();
    CVisualObject object;
    object.SetSprite(unit);
    EXPECT_EQ(SetUnitSpriteTint(&object, 2, true), 1);
    EXPECT_EQ(SetUnitSpriteTint(&object, 2, true), 0);
    // The value is a mask: 5 sets bits 1 and 4, and clearing 4 leaves 1. Each call returns 1
    // because it changes something, unlike the repeated tint call above.
    EXPECT_EQ(SetUnitSpriteOverlay(&object, 5, true), 1);
    EXPECT_EQ(SetUnitSpriteOverlay(&object, 4, false), 1);
    EXPECT_EQ(unit->GetTintBits(), 2);
    EXPECT_EQ(unit->GetOverlayBits(), 1);

    auto* plain = new CPhasedSprite;
    plain->AddRef();
    CVisualObject other;
    other.SetSprite(plain);
    // An object with a plain sprite, or no object at all, gives 0, the same answer as for a call
    // that changes nothing.
    EXPECT_EQ(SetUnitSpriteTint(&other, 2, true), 0);
    EXPECT_EQ(SetUnitSpriteOverlay(nullptr, 2, true), 0);
}

}  // namespace
