/*
 * Checks a sprite that shows a movable window of its picture: which sizes and offsets it accepts,
 * where the window lies in the bank picture, which pixels it draws and which points it hits.
 * Expected pixels are taken from a plain CSprite of the same picture, shifted so that the same
 * source pixel lands on the same screen point. The tests set the view size before the offset,
 * because the limits of the offset depend on it.
 */
#include "ui/pictures/clip_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

// Packs the top bit, the row from bit 24, the column from bit 16 and the slot below: (7, 3, 1)
// gives 0x81030007. The work is done unsigned and only the result becomes signed. The slot must
// stay below 65536 and the column below 256, or they spill into the next field.
std::int32_t SheetId(int slot, int column, int row) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(row) << 24 |
                                     static_cast<std::uint32_t>(column) << 16 |
                                     static_cast<std::uint32_t>(slot));
}

// A 16-bit sheet of four 20 x 30 cells side by side; the clip sprite shows
// the third, whose cell starts at (40, 0) of the picture.
constexpr int kSlot = 7;
// Columns count from 1, so the third starts at (3 - 1) * 20.
constexpr int kCellLeft = 40;
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 30;

class ClipSpriteTest : public BankTest {
protected:
    ClipSpriteTest() {
        // Here column and row give the size of the sheet, 4 by 1, so each cell is 80 / 4 = 20
        // wide; in SetImage below the same fields pick one cell.
        EXPECT_NE(AddPicture(SheetId(kSlot, 4, 1), 16, 80, kCellHeight), nullptr);
        EXPECT_TRUE(sprite_.SetImage(SheetId(kSlot, 3, 1)));
    }

    // The screen's pixel (x, y) once a plain sprite of |pictureId| is drawn
    // at (left, top) on black.
    std::uint16_t PlainAt(std::int32_t pictureId, int left, int top, int x, int y) {
        // Wipes the screen, and the plain sprite stays on it afterwards, so callers clear it again
        // before drawing what they test.
        screen_.Fill(0);
        CSprite plain;
        EXPECT_TRUE(plain.SetImage(pictureId));
        plain.Draw(left, top, kScreen);
        return ScreenAt(x, y);
    }

    // The screen round (100, 200), where the tests draw.
    std::vector<std::uint16_t> Area() const {
        // Covers x 90 to 129 and y 190 to 239, leaving a margin on all sides of a 10 x 20 view at
        // (100, 200), so stray pixels just outside it are noticed too.
        std::vector<std::uint16_t> area;
        for (int y = 190; y < 240; ++y) {
            for (int x = 90; x < 130; ++x) {
                area.push_back(ScreenAt(x, y));
            }
        }
        return area;
    }

    CClipSprite sprite_;
};

TEST_F(ClipSpriteTest, TheViewFitsInsideThePicture) {
    struct Case {
        int width;
        int height;
        bool accepted;
    };
    const Case cases[] = {{kCellWidth, kCellHeight, true},
                          {0, 0, true},
                          {kCellWidth + 1, 10, false},
                          {10, kCellHeight + 1, false},
                          {-1, 5, false},
                          {5, -1, false},
                          {10, 20, true}};
    // A size unlike the first case, so accepting that case without storing it would show.
    ASSERT_TRUE(sprite_.SetViewSize(3, 4));
    int width = 3;
    int height = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(sprite_.SetViewSize(c.width, c.height), c.accepted);
        // A refused size must leave the last accepted one: after 0 x 0, the refused 21 x 10 still
        // reads 0 x 0.
        if (c.accepted) {
            width = c.width;
            height = c.height;
        }
        EXPECT_EQ(sprite_.GetWidth(), width);
        EXPECT_EQ(sprite_.GetHeight(), height);
        DibRect rect;
        sprite_.GetRect(&rect);
        EXPECT_EQ(rect.right, width);
        EXPECT_EQ(rect.bottom, height);
    }
}

TEST_F(ClipSpriteTest, TheWindowStaysInsideThePicture) {
    struct Case {
        int viewWidth;
        int viewHeight;
        int x;
        int y;
        bool accepted;
    };
    // Offset plus view may reach the cell's edge but not pass it: 10 + 10 = 20 and 10 + 20 = 30
    // fit, 11 + 10 = 21 does not. An empty view may even stand at the far corner.
    const Case cases[] = {
        {kCellWidth, kCellHeight, 0, 0, true},
        {kCellWidth, kCellHeight, 1, 0, false},
        {kCellWidth, kCellHeight, 0, 1, false},
        {10, 20, 10, 10, true},
        {10, 20, 11, 10, false},
        {10, 20, 10, 11, false},
        {10, 20, -1, 0, false},
        {10, 20, 0, -1, false},
        {0, 0, kCellWidth, kCellHeight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.viewWidth << " x " << c.viewHeight << " at " << c.x << ", " << c.y);
        CClipSprite sprite;
        ASSERT_TRUE(sprite.SetImage(SheetId(kSlot, 3, 1)));
        ASSERT_TRUE(sprite.SetViewSize(c.viewWidth, c.viewHeight));
        // Gives a known offset for a refused call to leave in place.
        ASSERT_TRUE(sprite.SetClipOffset(0, 0));
        EXPECT_EQ(sprite.SetClipOffset(c.x, c.y), c.accepted);
        // The window in the bank picture: the new offset, or still the old.
        DibRect window;
        ASSERT_TRUE(sprite.GetImageRect(&window));
        const int x = c.accepted ? c.x : 0;
        const int y = c.accepted ? c.y : 0;
        // The rectangle is in coordinates of the whole sheet: offset 10 with width 10 runs from 50
        // to 60.
        EXPECT_EQ(window.left, kCellLeft + x);
        EXPECT_EQ(window.top, y);
        EXPECT_EQ(window.right, kCellLeft + x + c.viewWidth);
        EXPECT_EQ(window.bottom, y + c.viewHeight);
    }
}

TEST_F(ClipSpriteTest, DrawsOnlyItsWindowInsideTheClip) {
    ASSERT_TRUE(sprite_.SetViewSize(10, 20));
    ASSERT_TRUE(sprite_.SetClipOffset(5, 7));
    // The whole cell, drawn so that the window's part lands where the clip
    // sprite puts it.
    std::vector<std::uint16_t> expected;
    screen_.Fill(0);
    CSprite whole;
    ASSERT_TRUE(whole.SetImage(SheetId(kSlot, 3, 1)));
    // Drawn at (95, 193), the cell has its pixel (5, 7) at (100, 200), where the clip sprite puts
    // its window's corner.
    whole.Draw(100 - 5, 200 - 7, kScreen);
    for (int y = 195; y < 230; ++y) {
        for (int x = 95; x < 120; ++x) {
            // The window covers x 100 to 109 and y 200 to 219; the clip begins at (103, 204),
            // which leaves x 103 to 109 and y 204 to 219.
            const bool inside = x >= 103 && x < 110 && y >= 204 && y < 220;
            expected.push_back(inside ? ScreenAt(x, y) : 0);
        }
    }
    screen_.Fill(0);
    sprite_.Draw(100, 200, {103, 204, 1024, 768});
    std::vector<std::uint16_t> shown;
    for (int y = 195; y < 230; ++y) {
        for (int x = 95; x < 120; ++x) {
            shown.push_back(ScreenAt(x, y));
        }
    }
    EXPECT_TRUE(shown == expected);
    // Keeps the comparison from passing with two black screens.
    EXPECT_NE(ScreenAt(103, 204), 0);
}

TEST_F(ClipSpriteTest, DrawsNothingWithoutAWindowInsideThePicture) {
    screen_.Fill(0);
    const std::vector<std::uint16_t> empty = Area();
    // A 0 x 0 view.
    ASSERT_TRUE(sprite_.SetViewSize(0, 0));
    sprite_.Draw(100, 200, kScreen);
    EXPECT_TRUE(Area() == empty);
    // A hidden sprite.
    ASSERT_TRUE(sprite_.SetViewSize(10, 20));
    ASSERT_TRUE(sprite_.SetClipOffset(10, 10));
    sprite_.SetDrawFlags(1);
    sprite_.Draw(100, 200, kScreen);
    EXPECT_TRUE(Area() == empty);
    sprite_.SetDrawFlags(0);
    // A window that a smaller picture no longer holds.
    ASSERT_NE(AddPicture(8, 16, 15, 40), nullptr);
    // The view and offset stay as they were: 10 + 10 = 20 exceeds the new width of 15, though 10 +
    // 20 = 30 fits the height of 40.
    ASSERT_TRUE(sprite_.SetImage(8));
    sprite_.Draw(100, 200, kScreen);
    EXPECT_TRUE(Area() == empty);
    DibRect window;
    EXPECT_FALSE(sprite_.GetImageRect(&window));
    EXPECT_FALSE(sprite_.HitTest(0, 0));
    // Moved back inside, it draws.
    ASSERT_TRUE(sprite_.SetClipOffset(5, 10));
    const std::uint16_t expected = PlainAt(8, 100 - 5, 200 - 10, 100, 200);
    screen_.Fill(0);
    sprite_.Draw(100, 200, kScreen);
    EXPECT_EQ(ScreenAt(100, 200), expected);
    EXPECT_NE(expected, 0);
}

TEST_F(ClipSpriteTest, HitsOnlyInsideTheWindow) {
    ASSERT_TRUE(sprite_.SetViewSize(10, 20));
    ASSERT_TRUE(sprite_.SetClipOffset(5, 7));
    // Points count from the window's corner, not the picture's, so the last one hit is (9, 19) at
    // any offset.
    EXPECT_TRUE(sprite_.HitTest(0, 0));
    EXPECT_TRUE(sprite_.HitTest(9, 19));
    // Inside the picture but outside the window.
    EXPECT_FALSE(sprite_.HitTest(10, 5));
    // This is picture pixel (10, 27), still within the 30 rows of the cell.
    EXPECT_FALSE(sprite_.HitTest(5, 20));
    EXPECT_FALSE(sprite_.HitTest(-1, 5));
}

}  // namespace
