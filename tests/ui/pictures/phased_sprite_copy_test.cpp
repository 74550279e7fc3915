/*
 * Tests that a phased sprite, which shows one cell of a picture cut into rows and columns, can be
 * created as a strip and copied whole. The fixture puts two pictures in the bank; a test builds
 * sprites on them, draws them on a cleared screen and compares pixels. The target of a copy
 * already holds other settings, so that anything left over from before would show.
 */
#include "ui/pictures/phased_sprite_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

class PhasedSpriteCopyTest : public BankTest {
protected:
    PhasedSpriteCopyTest() {
        EXPECT_NE(AddPicture(20, 16, 120, 60), nullptr);
        EXPECT_NE(AddPicture(21, 16, 50, 50), nullptr);
    }

    // The screen after |sprite| drew itself at (300, 200) on black.
    std::vector<std::uint32_t> Drawn(CPhasedSprite& sprite) {
        screen_.Fill(0);
        sprite.Draw(300, 200, kScreen);
        return Pixels(screen_);
    }
};

TEST_F(PhasedSpriteCopyTest, CreatedSpritesAreOneRowOfFrames) {
    const std::unique_ptr<CPhasedSprite> strip = CreatePhasedSprite(20, 4);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetFrameCount(), 4);
    EXPECT_EQ(strip->GetFrame(), 0);
    EXPECT_EQ(strip->GetWidth(), 30);
    EXPECT_EQ(strip->GetHeight(), 60);
    // Picture 20 is 120 wide, so each of the four frames is 30 wide and frame 3 starts at 3 * 30 =
    // 90.
    EXPECT_EQ(strip->SetFrame(3), 3);
    DibRect cell;
    ASSERT_TRUE(strip->GetImageRect(&cell));
    EXPECT_EQ(cell.left, 90);

    // The fixture adds no picture 22, so there is nothing to cut and the answer is null.
    EXPECT_EQ(CreatePhasedSprite(22, 4), nullptr);
}

TEST_F(PhasedSpriteCopyTest, TheCopyShowsTheSameCell) {
    CPhasedSprite source;
    ASSERT_TRUE(source.SetImage(20));
    ASSERT_TRUE(source.SetRowCount(3));
    ASSERT_TRUE(source.SetColumnCount(4));
    ASSERT_TRUE(source.SetRowPhase(2));
    ASSERT_TRUE(source.SetColumnPhase(1));
    source.SetFillColor(0x80123456);
    const std::vector<std::uint32_t> expected = Drawn(source);

    // A target with another picture, grid and cell.
    CPhasedSprite target;
    ASSERT_TRUE(target.SetImage(21));
    ASSERT_TRUE(target.SetRowCount(5));
    ASSERT_TRUE(target.SetColumnCount(2));
    ASSERT_TRUE(target.SetRowPhase(4));
    CopyPhasedSprite(target, source);
    EXPECT_EQ(target.GetPictureId(), 20);
    EXPECT_EQ(target.GetFillColor(), 0x80123456u);
    EXPECT_EQ(target.GetFrameCount(), 12);
    // Frames count along the rows: two full rows of four, then column 1, give frame 9.
    EXPECT_EQ(target.GetFrame(), 2 * 4 + 1);
    EXPECT_EQ(target.GetWidth(), 30);
    EXPECT_EQ(target.GetHeight(), 20);
    EXPECT_TRUE(Drawn(target) == expected);
}

TEST_F(PhasedSpriteCopyTest, ASourceWithoutAPictureLeavesTheTargetNone) {
    CPhasedSprite source;
    source.SetColorRect(40, 40, 0x80FF0000);
    CPhasedSprite target;
    ASSERT_TRUE(target.SetImage(21));
    ASSERT_TRUE(target.SetRowCount(1));
    ASSERT_TRUE(target.SetColumnCount(2));
    ASSERT_TRUE(target.SetColumnPhase(1));
    screen_.Fill(0);
    const std::vector<std::uint32_t> empty = Pixels(screen_);
    // The target must draw something before the copy, or the blank screen at the end would prove
    // nothing.
    ASSERT_TRUE(Drawn(target) != empty);
    CopyPhasedSprite(target, source);
    EXPECT_EQ(target.GetFillColor(), 0x80FF0000u);
    EXPECT_EQ(target.GetFrame(), 0);
    EXPECT_EQ(target.GetFrameCount(), 1);
    EXPECT_TRUE(Drawn(target) == empty);
}

}  // namespace
