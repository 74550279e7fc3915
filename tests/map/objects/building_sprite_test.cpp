/*
 * Checks how a building piece shows its highlight and when the map object that holds it asks for a
 * redraw. The expected look isn't stored as pixels: a plain sprite is drawn with the tint word as
 * its draw flags, and the building sprite must give the same result. Both go through one helper
 * that repaints the back buffer first, so draws can't affect each other. The later tests set up a
 * whole object and follow a highlight change to the window's dirty rectangle.
 */
#include "map/objects/building_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/draw_flags.h"
#include "tests/framework/screen_rect.h"
#include "tests/framework/vo_fixture.h"
#include "tests/scenes/map_fakes.h"

namespace {

constexpr std::int32_t kPiece = 5719;
constexpr int kWidth = 24;
constexpr int kHeight = 16;

class BuildingSpriteTest : public VoTest {
protected:
    void SetUp() override {
        // The base set-up has to run before a picture can be added.
        VoTest::SetUp();
        ASSERT_NE(AddPicture(kPiece, kWidth, kHeight), nullptr);
    }

    // The pixels of the piece's area after the sprite drew on a cleared
    // back buffer.
    static std::vector<std::uint16_t> Drawn(CDIB& sprite) {
        CMemDIB* screen = GetBackBuffer();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // This fill value also marks untouched pixels, which the hidden piece test relies
                // on.
                StoreU16(screen->GetPixelAddress(100 + x, 50 + y), 0x0421);
            }
        }
        sprite.Draw(100, 50, kScreen);
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(ScreenAt(100 + x, 50 + y));
            }
        }
        return pixels;
    }

    static std::vector<std::uint16_t> DrawnWith(std::uint32_t word) {
        CSprite plain;
        EXPECT_TRUE(plain.SetImage(kPiece));
        plain.SetDrawFlags(word);
        return Drawn(plain);
    }
};

// The lowest set bit wins: 1 | 2 draws with the word of bit 1, and 2 | 4 with that of bit 2. The
// tint replaces the sprite's own flags instead of joining them, as the last case shows, and
// without a highlight the own flags apply.
TEST_F(BuildingSpriteTest, TheFirstHighlightBitChoosesTheTint) {
    struct Case {
        int highlight;
        std::uint32_t own;
        std::uint32_t drawnWith;
    };
    const Case cases[] = {
        {1 | 2, 0, 0xF3FFFF08},      {2 | 4, 0, 0xF7842108},      {4, 0, 0xF5FBDE08}, {0, 0, 0},
        {0, 0x00008002, 0x00008002}, {4, 0x00008002, 0xF5FBDE08},
    };
    const std::vector<std::uint16_t> plain = DrawnWith(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highlight);
        CBuildingSprite sprite;
        ASSERT_TRUE(sprite.SetImage(kPiece));
        sprite.SetDrawFlags(c.own);
        // The result tells whether the highlight changed, so adding no bits to a new sprite gives
        // 0.
        EXPECT_EQ(sprite.SetHighlight(c.highlight, true), c.highlight != 0 ? 1 : 0);
        const std::vector<std::uint16_t> expected = DrawnWith(c.drawnWith);
        EXPECT_EQ(Drawn(sprite), expected);
        // Guards the comparison above: if a tint looked like the plain picture, a sprite that
        // ignored its highlight would pass as well.
        EXPECT_EQ(c.drawnWith == 0, expected == plain) << "the tint shows";
        // The tint applies only while drawing; the stored flags stay as they were set.
        EXPECT_EQ(sprite.GetDrawFlags(), c.own);
    }
}

// The hidden flag is the exception to the tint replacing the own flags: it still holds under a
// highlight, so the fill value remains everywhere.
TEST_F(BuildingSpriteTest, AHiddenPieceDrawsNothingEvenHighlighted) {
    CBuildingSprite sprite;
    ASSERT_TRUE(sprite.SetImage(kPiece));
    sprite.SetDrawFlags(kDrawHidden);
    sprite.SetHighlight(1, true);
    EXPECT_EQ(Drawn(sprite), std::vector<std::uint16_t>(kWidth * kHeight, 0x0421));
}

TEST_F(BuildingSpriteTest, OnlyAChangedHighlightRedrawsTheObject) {
    CVOWindow& window = MakeWindow(0, 0, 400, 300);
    CVisualObjectList& list = document_.ListFor(window);
    const scenetest::FakeMapObject building = scenetest::MakeFakeBuilding(42, {200, 150});
    auto* object = new CMapBuildingVO;
    ASSERT_EQ(
        InitBuildingVO(object, &building, kPiece, CIntPoint(30, 40), 777, 2, 0x8002, 0x40200400),
        1);
    list.Add(object);
    auto* sprite = dynamic_cast<CBuildingSprite*>(object->GetSprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetHighlight(), 2);
    EXPECT_EQ(sprite->GetDrawFlags(), 0x8002u);
    EXPECT_EQ(CIntPoint(object->x_, object->y_), CIntPoint(30, 40));
    EXPECT_EQ(object->layer_, 777);
    EXPECT_EQ(object->tag_, IMapObjectDisplay::kBuildingDisplay);
    // The object keeps the record's address, not a copy, so the record must outlive any use of it.
    EXPECT_EQ(object->userData_, static_cast<const void*>(&building));
    EXPECT_EQ(object->userFlags_, 0x40200400u);

    // Clears what the set-up marked, so the counts below come from the highlight calls alone.
    window.ResetDirty();
    EXPECT_EQ(object->SetHighlight(2, true), 0);
    EXPECT_EQ(window.GetDirtyCount(), 0);
    // Switching off a bit that isn't set is no change either, so nothing is marked.
    EXPECT_EQ(object->SetHighlight(4, false), 0);
    EXPECT_EQ(window.GetDirtyCount(), 0);
    // Bit 4 joins bit 2 to make 6. One rectangle the size of the picture is marked, from (30, 40)
    // to (54, 56).
    EXPECT_EQ(object->SetHighlight(4, true), 1);
    EXPECT_EQ(window.GetDirtyCount(), 1);
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{30, 40, 30 + kWidth, 40 + kHeight}));
    EXPECT_EQ(sprite->GetHighlight(), 6);

    // An object whose sprite is not a building sprite changes nothing.
    CMapBuildingVO plain;
    plain.SetSprite(ColorSprite(4, 4, 0xFF));
    EXPECT_EQ(plain.SetHighlight(1, true), 0);
}

// Picture 9999 was never added. The set-up fails with 0 before the sprite, tag or record pointer
// is set, so no half-filled object is left.
TEST_F(BuildingSpriteTest, APictureThatCannotBeTakenLeavesTheObjectAlone) {
    const scenetest::FakeMapObject building = scenetest::MakeFakeBuilding(42, {200, 150});
    CMapBuildingVO object;
    EXPECT_EQ(InitBuildingVO(&object, &building, 9999, CIntPoint(1, 2), 3, 0, 0, 0x40000400), 0);
    EXPECT_EQ(object.GetSprite(), nullptr);
    EXPECT_EQ(object.tag_, 0);
    EXPECT_EQ(object.userData_, nullptr);
}

}  // namespace
