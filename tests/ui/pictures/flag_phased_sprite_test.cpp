#include "ui/pictures/flag_phased_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

constexpr int kPalette = 6;
constexpr int kX = 200;
constexpr int kY = 300;

// Indexes of the pictures: the cloth's cell (row r, column c) shows
// 1 + 4 r + c, the pole 40, the first letter set's cell (r, c) 50 + 4 r + c
// and the second set's 100 + 4 r + c.
constexpr int kPoleIndex = 40;
constexpr int kFirstSetIndex = 50;
constexpr int kSecondSetIndex = 100;
// A letter whose palette entries are half transparent.
constexpr int kHalfLetter = 184;
constexpr int kHalfPalette = 7;

// A flag's pictures of palette 6, each index a colour of its own: cloths of
// 32 x 24 cells (clear in each cell's top left 6 x 6), an 8 x 50 pole
// (clear in its left column), letters of 16 x 16 cells.
class FlagTest : public BankTest {
protected:
    FlagTest() {
        for (const int palette : {kPalette, kHalfPalette}) {
            for (int i = 0; i < 256; ++i) {
                GetPaletteRecord(palette)->colors[i] = {
                    static_cast<std::uint8_t>(i % 32 * 8), static_cast<std::uint8_t>(i / 32 * 32),
                    64, static_cast<std::uint8_t>(palette == kPalette ? 0x80 : 0x40)};
            }
        }
        for (const int color : {0, 3, 4}) {
            Cloth(492 + color);
        }
        Picture(491, 8, 50, kPalette, [](int x, int) { return x == 0 ? 0 : kPoleIndex; });
        for (const int letter : {0, 185, kHalfLetter}) {
            Letters(543 + letter, kFirstSetIndex);
            Letters(729 + letter, kSecondSetIndex, letter == kHalfLetter ? kHalfPalette : kPalette);
        }
        // Only the first set has letter 7.
        Letters(543 + 7, kFirstSetIndex);
    }

    void Picture(int slot, int width, int height, int palette,
                 const std::function<int(int x, int y)>& index) {
        CFrmBufElement* e = AddPicture(slot, 8, width, height, palette);
        ASSERT_NE(e, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *e->Buffer().WritablePixelAddress(x, y) = static_cast<std::uint8_t>(index(x, y));
            }
        }
    }

    void Cloth(int slot) {
        Picture(slot, 128, 192, kPalette, [](int x, int y) {
            return x % 32 < 6 && y % 24 < 6 ? 0 : 1 + 4 * (y / 24) + x / 32;
        });
    }

    void Letters(int slot, int first, int palette = kPalette) {
        Picture(slot, 64, 96, palette,
                [first](int x, int y) { return first + 4 * (y / 16) + x / 16; });
    }

    std::uint16_t Shade(int index) const {
        const PaletteEntry& e = GetPaletteRecord(kPalette)->colors[index];
        return static_cast<std::uint16_t>(
            screen_.ToNativeColor(0x80000000u | e.blue << 16 | e.green << 8 | e.red));
    }

    // The index whose colour the screen shows at the flag's point (x, y);
    // -1 for any other colour.
    int IndexAt(int x, int y) const {
        for (int i = 1; i < 256; ++i) {
            if (ScreenAt(kX + x, kY + y) == Shade(i)) {
                return i;
            }
        }
        return -1;
    }

    // The screen's pixels round the flag at (kX, kY), with a margin.
    std::vector<std::uint16_t> FlagArea() const {
        std::vector<std::uint16_t> area;
        for (int y = kY - 8; y < kY + 68; ++y) {
            for (int x = kX - 8; x < kX + 84; ++x) {
                area.push_back(ScreenAt(x, y));
            }
        }
        return area;
    }

    // Clears the screen and draws the flag at (kX, kY) in direction |row|,
    // wave frame |column|.
    void DrawAt(CFlagPhasedSprite& flag, int row, int column) {
        screen_.Fill(0);
        ASSERT_TRUE(flag.SetRowPhase(row));
        ASSERT_TRUE(flag.SetColumnPhase(column));
        flag.Draw(kX, kY, kScreen);
    }
};

// Where each direction puts the cloth and the letter, which letter row it
// shows and whether the pole stands in front of the cloth; overlapX is a
// column where pole and cloth meet.
struct Direction {
    int row;
    int x;
    int y;
    int letterRow;
    bool poleInFront;
    int overlapX;
};
constexpr Direction kDirections[] = {
    {0, 1, 3, 0, false, 32},  {1, 1, 3, 1, false, 32},   {2, 1, 3, 2, true, 32},
    {3, 16, 0, -1, true, 35}, {4, 34, 3, 3, true, 35},   {5, 34, 3, 4, true, 35},
    {6, 34, 3, 5, false, 35}, {7, 17, 9, -1, false, 35},
};

TEST_F(FlagTest, EachDirectionPlacesClothLetterAndPoleInItsOrder) {
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    for (const Direction& d : kDirections) {
        for (const int column : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "row " << d.row << " column " << column);
            DrawAt(flag, d.row, column);
            const int cloth = 1 + 4 * d.row + column;
            EXPECT_EQ(IndexAt(d.x + 28, d.y + 20), cloth);
            // The letter follows the cloth's wave frame.
            EXPECT_EQ(IndexAt(d.x + 8, d.y + 8),
                      d.letterRow < 0 ? cloth : kFirstSetIndex + 4 * d.letterRow + column);
            EXPECT_EQ(IndexAt(d.overlapX, 20), d.poleInFront ? kPoleIndex : cloth);
            EXPECT_EQ(IndexAt(33, 8 + 49), kPoleIndex);
        }
    }
}

TEST_F(FlagTest, EdgeOnClothShowsNoLetterWhateverTheLetter) {
    for (const int letter : {0, 185}) {
        CFlagPhasedSprite lettered;
        CFlagPhasedSprite plain;
        ASSERT_TRUE(lettered.Create(0, 0, letter));
        ASSERT_TRUE(plain.Create(0, 0, -1));
        for (const Direction& d : kDirections) {
            SCOPED_TRACE(testing::Message() << "letter " << letter << " row " << d.row);
            DrawAt(plain, d.row, 1);
            const std::vector<std::uint16_t> without = FlagArea();
            DrawAt(lettered, d.row, 1);
            EXPECT_EQ(FlagArea() == without, d.letterRow < 0);
        }
    }
}

TEST_F(FlagTest, ColoursChooseTheirLetterSet) {
    struct Case {
        int kind;
        int color;
        int letter;
        bool made;
        int letterIndex;  // at the letter's cell (0, 0); -1: no letter drawn
    };
    const Case cases[] = {
        {0, 0, 0, true, kFirstSetIndex},
        {0, 4, 185, true, kFirstSetIndex},
        {0, 3, 185, true, kSecondSetIndex},
        {0, 3, 0, true, kSecondSetIndex},
        // Letter 7 exists in the first set only.
        {0, 4, 7, true, kFirstSetIndex},
        {0, 3, 7, false, -1},
        // No letter, and no letter picture asked for.
        {0, 0, 186, true, -1},
        {0, 0, -1, true, -1},
        {0, 3, 1000, true, -1},
        {1, 0, 0, true, -1},
        // Colours without a cloth of their own, though the pictures beside
        // the cloths (the pole, letter 0) are there.
        {0, -1, 0, false, -1},
        {0, 51, 0, false, -1},
        {0, 5, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " colour " << c.color << " letter " << c.letter);
        CFlagPhasedSprite flag;
        ASSERT_EQ(flag.Create(c.kind, c.color, c.letter), c.made);
        if (!c.made) {
            continue;
        }
        DrawAt(flag, 0, 0);
        EXPECT_EQ(IndexAt(1 + 8, 3 + 8), c.letterIndex < 0 ? 1 : c.letterIndex);
    }
}

TEST_F(FlagTest, LettersDrawWithTheirPalettesAlpha) {
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 3, kHalfLetter));
    DrawAt(flag, 0, 0);
    // Half the letter over the cloth: neither of them alone.
    const int shown = IndexAt(1 + 8, 3 + 8);
    EXPECT_NE(shown, 1);
    EXPECT_NE(shown, kSecondSetIndex);
    EXPECT_NE(ScreenAt(kX + 9, kY + 11), 0);
}

TEST_F(FlagTest, RemakingReplacesTheLetter) {
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    ASSERT_TRUE(flag.Create(0, 4, -1));
    DrawAt(flag, 1, 2);
    EXPECT_EQ(IndexAt(1 + 8, 3 + 8), 1 + 4 + 2);
    EXPECT_EQ(IndexAt(32, 20), 1 + 4 + 2);
    EXPECT_EQ(IndexAt(33, 8 + 49), kPoleIndex);
}

TEST_F(FlagTest, HiddenFlagsDrawNothing) {
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    flag.SetDrawFlags(1);
    for (const Direction& d : kDirections) {
        DrawAt(flag, d.row, 0);
        EXPECT_TRUE(FlagArea() == std::vector<std::uint16_t>(FlagArea().size(), 0)) << d.row;
    }
}

TEST_F(FlagTest, HitsArePoleThenClothNeverTheLetter) {
    struct Case {
        int row;
        int x;
        int y;
        bool hit;
    };
    const Case cases[] = {
        // The pole at (31, 8), its left column clear.
        {4, 32, 20, true},
        {4, 31, 20, false},
        {4, 32, 7, false},
        {0, 38, 57 - 8, true},
        // The pole reaches below the flag's rectangle, which bounds the test.
        {4, 33, 52, false},
        {4, 33, 51, true},
        // The cloth of the direction shown, at its own place.
        {4, 34 + 28, 3 + 20, true},
        {0, 1 + 28, 3 + 20, true},
        {0, 34 + 28, 3 + 20, false},
        {7, 17 + 10, 9 + 20, true},
        {0, 17 + 10, 9 + 20, false},
        {3, 16 + 31, 0, true},
        // The cloth's clear corner, where the letter is drawn: no hit.
        {0, 1 + 2, 3 + 2, false},
        {4, 34 + 2, 3 + 2, false},
        {0, -1, 10, false},
    };
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << c.x << ", " << c.y);
        ASSERT_TRUE(flag.SetRowPhase(c.row));
        EXPECT_EQ(flag.HitTest(c.x, c.y), c.hit);
    }
}

TEST_F(FlagTest, HiddenFlagsAreNotHit) {
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    ASSERT_TRUE(flag.SetRowPhase(4));
    ASSERT_TRUE(flag.HitTest(32, 20));
    flag.SetDrawFlags(1);
    EXPECT_FALSE(flag.HitTest(32, 20));
    EXPECT_FALSE(flag.HitTest(34 + 28, 3 + 20));
}

TEST_F(FlagTest, FlagsHaveTheirKindsSize) {
    int width = -1;
    int height = -1;
    EXPECT_FALSE(GetFlagSize(1, &width, &height));
    EXPECT_EQ(width, -1);
    ASSERT_TRUE(GetFlagSize(0, &width, &height));
    EXPECT_EQ(width, 68);
    EXPECT_EQ(height, 52);

    // Whatever the cloth's cells (32 x 24 here).
    CFlagPhasedSprite flag;
    ASSERT_TRUE(flag.Create(0, 0, 0));
    EXPECT_EQ(flag.GetWidth(), 68);
    EXPECT_EQ(flag.GetHeight(), 52);
    DibRect rect;
    flag.GetRect(&rect);
    EXPECT_EQ(rect.right, 68);
    EXPECT_EQ(rect.bottom, 52);
    // Its frames are the 8 directions by 4 wave frames.
    EXPECT_EQ(flag.GetFrameCount(), 32);
    EXPECT_EQ(flag.SetFrame(4 * 5 + 3), 23);
    EXPECT_EQ(flag.GetRowPhase(), 5);
    EXPECT_EQ(flag.GetColumnPhase(), 3);
}

}  // namespace
