/*
 * Pins the number formulas: keyed random draws, ability curves, damage and formation values, each
 * compared with results worked out by hand. The random keys read the current day from the global
 * game state, and the formation formulas fall back on entries of the global formation table. The
 * fixture therefore saves the day and resets formations 27 and 20 around each test. Tests of the
 * fallback first expect 0, then make the table entry valid and ask again, so the order of those
 * steps matters.
 */
#include "game/world/records/game_formulas.h"

#include <gtest/gtest.h>

#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/game_state.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/world_tables.h"

namespace {

// A negative index makes the record invalid, which lets a test pass a record that must add nothing
// to a key.
class FakeRecord : public CGameData {
public:
    explicit FakeRecord(int index) {
        SetKind(kKindPerson);
        SetIndex(index);
    }
    bool IsValid() const override { return GetIndex() >= 0; }
};

// A formation whose parameter k is params[k].
class TestFormation : public CJinkeiData {
public:
    explicit TestFormation(std::array<int, 16> params) : params_(params) {
        SetIndex(3);
        Clear();
    }
    int GetParam(int code) const override {
        // Codes outside 0 to 15 read as 0, so a formula may ask for any parameter without running
        // off the array.
        return code >= 0 && code < 16 ? params_[static_cast<size_t>(code)] : 0;
    }

private:
    std::array<int, 16> params_;
};

class GameFormulasTest : public ::testing::Test {
protected:
    // The default formations start invalid whatever an earlier test left.
    void SetUp() override {
        savedDay_ = GetGameState().currentDay;
        ResetDefaultFormations();
    }
    void TearDown() override {
        GetGameState().currentDay = savedDay_;
        ResetDefaultFormations();
    }
    static void ResetDefaultFormations() {
        *GetJinkeiData(27) = CJinkeiData();
        *GetJinkeiData(20) = CJinkeiData();
    }
    // Gives the table entry its own number as index; a default-constructed entry does not count as
    // valid.
    static void MakeTableFormationValid(int n) {
        GetJinkeiData(n)->SetIndex(n);
        GetJinkeiData(n)->Clear();
    }
    int savedDay_ = 0;
};

// The three numbers are summed and, when asked, multiplied by the day: 3 + 4 + 5 = 12, times day
// 10 is 120. A sum or day that is not positive counts as 1. The result is taken modulo 32767, so
// 40000 gives 7233 and 32767 itself gives 0, not 1.
TEST_F(GameFormulasTest, RandomKeys) {
    struct Case {
        int useDay, i1, i2, i3, day, expected;
    };
    const Case cases[] = {
        {0, 0, -5, -5, 0, 1}, {1, 3, 4, 5, 0, 12},    {1, 3, 4, 5, 10, 120},
        {0, 3, 4, 5, 10, 12}, {0, 32767, 0, 0, 0, 0}, {0, 40000, 0, 0, 0, 7233},
        {1, -1, 0, 0, -4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.useDay << " " << c.i1 << " " << c.i2 << " " << c.i3 << " day " << c.day);
        GetGameState().currentDay = c.day;
        EXPECT_EQ(RandomKeyOf(c.useDay, c.i1, c.i2, c.i3), c.expected);
    }
    GetGameState().currentDay = 7;
    FakeRecord a(3), b(4), none(-1);
    // The invalid record's -1 is left out: 3 + 4 = 7, times day 7. A null record is skipped in the
    // same way.
    EXPECT_EQ(RandomKeyOfRecords(1, &a, &b, &none), 7 * 7);
    EXPECT_EQ(RandomKeyOfRecords(0, &a, nullptr, &b), 7);
    EXPECT_EQ(RandomKeyOfRecords(0, nullptr), 1);
}

TEST_F(GameFormulasTest, RollPercent) {
    for (int key = 0; key < 200; ++key) {
        EXPECT_FALSE(RollPercent(0, RANDOM_KEYED, key));
        EXPECT_TRUE(RollPercent(100, RANDOM_KEYED, key));
    }
    EXPECT_FALSE(RollPercent(0, RANDOM_GLOBAL, 1));
    EXPECT_TRUE(RollPercent(100, RANDOM_GLOBAL, 1));
    // A keyed draw repeats for its key and leaves the global stream alone.
    int seed = game_grand();
    for (int key = 1; key < 50; ++key) {
        EXPECT_EQ(RollPercent(50, RANDOM_KEYED, key), RollPercent(50, RANDOM_KEYED, key));
    }
    EXPECT_EQ(game_grand(), seed);
}

TEST_F(GameFormulasTest, AbilityCurves) {
    // Columns are the input, AbilityCurve90 and AbilityCurve80. Both have a floor of 1 and meet at
    // 100. From 80 to 90 each rises by 20, but from 90 to 100 the first gains 30 and the second
    // 20.
    const std::array<std::array<int, 3>, 9> table = {{
        {0, 1, 1},
        {1, 1, 1},
        {3, 1, 2},
        {60, 30, 40},
        {70, 40, 50},
        {80, 50, 60},
        {90, 70, 80},
        {100, 100, 100},
        {110, 130, 120},
    }};
    for (const auto& row : table) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(AbilityCurve90(row[0]), row[1]);
        EXPECT_EQ(AbilityCurve80(row[0]), row[2]);
    }
}

TEST_F(GameFormulasTest, Damage) {
    EXPECT_EQ(DamageCap(1000, 10), 625);
    EXPECT_EQ(DamageCap(100, 10), 100);
    // cap 1000, sqrt 31, /6 = 5, + 130 = 135, *10/10*5 = 675, /5 = 135,
    // *150/200 = 101.
    EXPECT_EQ(Damage(50, 1000, 10, 50, 1), 101);
    // Two foes: cap 500, sqrt 22, /6 = 3; 133 * 8 / 10 * 5 = 530, /6 = 88,
    // * 100 / 200 = 44.
    EXPECT_EQ(Damage(50, 1000, 8, 0, 2), 44);
    // No mode counts as one.
    EXPECT_EQ(Damage(50, 1000, 10, 50, 0), Damage(50, 1000, 10, 50, 1));
}

TEST_F(GameFormulasTest, FormationValues) {
    // Parameters 3 to 7 and 15 are set and the rest are 0. The 29 is parameter 5, which enters
    // FormationValueC below.
    TestFormation f({0, 0, 0, 10, 20, 29, 15, 4, 0, 0, 0, 0, 0, 0, 0, 6});
    EXPECT_EQ(FormationValueA(100, &f), 80);
    EXPECT_EQ(FormationValueB(100, &f), 160);
    // sqrt(90000) = 300, sqrt(AbilityCurve80(60) * 100) = 63: 18900 / 3000
    // = 6; (29 - 2) / 9 * 3 = 9; + 1.
    EXPECT_EQ(FormationValueC(&f, 90000, 60), 16);
    EXPECT_EQ(FormationValueD(100, &f), 200);
    EXPECT_EQ(FormationValueE(&f), 4);
    EXPECT_EQ(FormationValueF(&f, 100, 50), 220);
    EXPECT_EQ(FormationValueF(nullptr, 100, 50), 0);

    // Without a valid default formation every value is 0.
    EXPECT_EQ(FormationValueC(nullptr, 90000, 60), 0);
    EXPECT_EQ(FormationPairValue(&f, nullptr), 6);
    // With formation 27 in the table, an invalid formation reads as it.
    MakeTableFormationValid(27);
    // The first term is still 6, but the fallback formation's parameter adds nothing, which leaves
    // 6 + 0 + 1 = 7.
    EXPECT_EQ(FormationValueC(nullptr, 90000, 60), 7);
    EXPECT_EQ(FormationValueA(100, nullptr), 0);
    MakeTableFormationValid(20);
    EXPECT_EQ(FormationPairValue(nullptr, &f), 6);
}

}  // namespace
