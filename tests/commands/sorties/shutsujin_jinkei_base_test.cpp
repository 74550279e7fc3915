// The formation board's cells: which ninth of which board picture a cell
// takes, and which look it draws in which state.

#include "commands/sorties/shutsujin_jinkei_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/dib_rect.h"
#include "framework/phased_sprite.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/plate_pictures.h"

namespace {

// Formation 6's board is pictures 915-917, formation 2's 918-920.
constexpr int kFormation = 6;
constexpr std::int32_t kBoard = 915;

class JinkeiBaseTest : public PlateTest {
protected:
    JinkeiBaseTest() {
        // Each look a 3 x 3 grid of 144 x 88 cell images.
        for (int k = 0; k < 3; ++k) {
            AddNumbered(kBoard + k, 432, 264, k + 1);
        }
        // A colour of its own for every index of the first look's palette,
        // which the cells take, so the three looks draw apart.
        PaletteRecord* record = GetPaletteRecord(21);
        for (int i = 0; i < 256; ++i) {
            const auto value = static_cast<std::uint8_t>(i);
            record->colors[static_cast<std::size_t>(i)] = {value, value, value, 128};
        }
        // Entry 0 keeps the tag that tells whose palette a plate took.
        record->colors[0].red = 10;
    }
    std::vector<std::uint16_t> Screen() const {
        const auto* bits = reinterpret_cast<const std::uint16_t*>(screen_.GetBits());
        return {bits, bits + screen_.GetImageSize() / 2};
    }
};

TEST(FormationBoardPicture, FollowsTheFormationTable) {
    const std::pair<int, std::int32_t> cases[] = {
        {0, 924},  {1, 927},  {2, 918},  {3, 921},  {4, 930},  {5, 933},  {6, 915},
        {7, 936},  {8, 957},  {9, 951},  {10, 954}, {11, 960}, {12, 963}, {13, 963},
        {14, 963}, {27, 963}, {20, 939}, {21, 942}, {22, 945}, {23, 948}, {15, -1},
        {19, -1},  {24, -1},  {26, -1},  {-1, -1},  {28, -1},
    };
    for (const auto& [formation, picture] : cases) {
        EXPECT_EQ(FormationBoardPicture(formation), picture) << formation;
    }
}

TEST_F(JinkeiBaseTest, EachCellTakesItsNinthOfTheThreeLooks) {
    for (const int cell : {0, 4, 5, 8}) {
        SCOPED_TRACE(cell);
        CShutsujinJinkeiBase base;
        base.InitFromLayout();
        EXPECT_EQ(base.GetState(), CShutsujinJinkeiBase::kHidden);
        EXPECT_EQ(base.GetWidth(), 144);
        EXPECT_EQ(base.GetHeight(), 88);
        base.BuildPicture(kFormation, cell);
        const CPhasedSprite* picture = base.GetPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetColumnCount(), 3);
        EXPECT_EQ(picture->GetRowCount(), 1);
        EXPECT_EQ(picture->GetDrawFlags(), 0x40u);
        const CMemDIB* dib = picture->GetMemDIB();
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->GetWidth(), 432);
        EXPECT_EQ(dib->GetHeight(), 88);
        EXPECT_EQ(dib->GetDepth(), 8);
        EXPECT_EQ(PaletteTag(dib), 1);
        const int left = 144 * (cell % 3);
        const int top = 88 * (cell / 3);
        for (int k = 0; k < 3; ++k) {
            for (const auto& [x, y] : {std::pair{0, 0}, {143, 87}, {71, 33}, {2, 86}}) {
                EXPECT_EQ(At(dib, 144 * k + x, y), Numbered(k + 1, left + x, top + y))
                    << "look " << k << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(JinkeiBaseTest, FormationsWithoutBoardGiveCellsWithoutPicture) {
    AddNumbered(963, 432, 264, 4);
    for (const int formation : {12, 24, 15, 26}) {
        CShutsujinJinkeiBase base;
        base.BuildPicture(kFormation, 0);
        ASSERT_NE(base.GetPicture(), nullptr);
        base.BuildPicture(formation, 0);
        EXPECT_EQ(base.GetPicture(), nullptr) << formation;
    }
    // Formation 13 shares 12's board picture, and it has cells.
    CShutsujinJinkeiBase base;
    base.BuildPicture(13, 0);
    EXPECT_NE(base.GetPicture(), nullptr);
}

TEST_F(JinkeiBaseTest, TheStateChoosesTheLookAndHiddenDrawsNothing) {
    CShutsujinJinkeiBase base;
    base.InitFromLayout();
    base.BuildPicture(kFormation, 4);
    const auto drawn = [&](int state) {
        screen_.Fill(0);
        base.SetState(state);
        base.Draw(100, 100, kScreen);
        return Screen();
    };
    const auto expected = [&](int column) {
        screen_.Fill(0);
        CPhasedSprite look;
        CMemDIB* dib = base.GetPicture()->GetMemDIB();
        dib->AddRef();
        look.SetMemDIB(dib);
        look.SetRowCount(1);
        look.SetColumnCount(3);
        look.SetDrawFlags(0x40);
        look.SetColumnPhase(column);
        look.Draw(100, 100, kScreen);
        return Screen();
    };
    const auto blank = [&] {
        screen_.Fill(0);
        return Screen();
    }();
    std::vector<std::vector<std::uint16_t>> looks;
    for (const int state : {0, 1, 2}) {
        looks.push_back(drawn(state));
        EXPECT_NE(looks.back(), blank) << state;
        EXPECT_EQ(looks.back(), expected(state)) << state;
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    EXPECT_EQ(drawn(CShutsujinJinkeiBase::kHidden), blank);
    // Outside the clip nothing is drawn either.
    screen_.Fill(0);
    base.SetState(1);
    base.Draw(100, 100, DibRect{0, 0, 100, 100});
    EXPECT_EQ(Screen(), blank);
    // Reset drops the picture and hides the cell.
    base.Reset();
    EXPECT_EQ(base.GetPicture(), nullptr);
    EXPECT_EQ(base.GetState(), CShutsujinJinkeiBase::kHidden);
}

}  // namespace
