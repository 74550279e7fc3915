/*
 * Pins the table that decides when each AI plan type may run and how much it may do. The first
 * tests compare rows and budgets with expected numbers, using the table functions alone. The
 * fixture tests then build scripted plans for a realm and its corps and ask whether they may run,
 * which brings together the table row, the day counter, the difficulty and the actor's flags.
 * Difficulty and days are global, so tests set them before they ask.
 */
#include "game/ai/plan_type_info.h"

#include <gtest/gtest.h>

#include <array>

#include "game/ai/ai_plan.h"
#include "game/ai/ai_word.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

using aitest::ScriptedPlan;
using aitest::SetDays;

struct Row {
    int delay, period, budget, radius, flags;
};

// Every row by command code.
constexpr Row kNever = {255, 255, 0, 255, 0};
// The position in this array is the command code, so a row put in or left out shifts the codes
// after it.
constexpr std::array<Row, 71> kExpected = {{
    {0, 0, 255, 255, 2},
    {0, 0, 255, 255, 2},
    {0, 0, 255, 255, 2},
    {0, 0, 255, 255, 3},
    {60, 0, 255, 255, 3},
    {0, 0, 255, 255, 3},
    kNever,
    kNever,
    kNever,
    {120, 0, 255, 255, 3},
    {120, 0, 1, 30, 2},
    kNever,
    {120, 90, 1, 255, 0},
    {40, 30, 1, 255, 0},
    {120, 90, 1, 255, 0},
    {90, 30, 1, 255, 0},
    {120, 30, 1, 255, 0},
    {120, 30, 1, 255, 0},
    kNever,
    kNever,
    kNever,
    kNever,
    {60, 0, 10, 255, 2},
    {40, 0, 3, 255, 2},
    {90, 20, 3, 255, 2},
    {90, 0, 3, 20, 2},
    {90, 0, 3, 30, 2},
    {100, 0, 3, 20, 2},
    {100, 0, 3, 20, 2},
    {90, 20, 3, 255, 2},
    {90, 20, 3, 30, 2},
    {90, 20, 3, 30, 2},
    {120, 20, 3, 30, 2},
    {180, 30, 1, 255, 1},
    {120, 30, 1, 30, 0},
    {150, 30, 1, 255, 0},
    {180, 30, 1, 255, 0},
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    {90, 20, 3, 30, 2},
    kNever,
    kNever,
    kNever,
    {150, 45, 2, 255, 0},
    {90, 20, 3, 255, 2},
    {60, 0, 5, 255, 3},
    {30, 0, 255, 5, 3},
    {60, 0, 255, 255, 2},
    {120, 0, 255, 255, 2},
    {60, 0, 1, 255, 2},
    {0, 0, 1, 255, 3},
    {0, 0, 255, 255, 3},
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
    kNever,
}};

void ExpectRow(int code, const Row& want) {
    const AIPlanTypeRow& row = AIPlanTypeInfo(code);
    EXPECT_EQ(row.delay, want.delay) << code;
    EXPECT_EQ(row.period, want.period) << code;
    EXPECT_EQ(row.budget, want.budget) << code;
    EXPECT_EQ(row.radius, want.radius) << code;
    EXPECT_EQ(row.flags, want.flags) << code;
    // ORing the three bytes lets one check show that each of them is zero.
    EXPECT_EQ(row.unused[0] | row.unused[1] | row.unused[2], 0) << code;
}

TEST(PlanTypeInfo, GivesEveryRowAndTheNeverRowOutsideTheCodes) {
    for (int code = 0; code < 71; ++code) {
        ExpectRow(code, kExpected[static_cast<size_t>(code)]);
    }
    // Covers the codes next to both ends of the table and far beyond them; they must give the row
    // that never runs, not read past the array.
    for (int code : {-1, 71, 255, -100000}) {
        ExpectRow(code, kNever);
    }
}

// Difficulty 0 and the lower group each cut the base by about a third, and together they leave a
// third: 255 gives 170, 170 and 85, and 10 gives 7, 7 and 3. A base of 1 stays 1 under both cuts,
// so such a plan can still act.
TEST(PlanTypeInfo, BudgetScalesWithDifficultyAndTheLowerGroup) {
    struct Case {
        int code;  // its budget base
        int difficulty;
        bool lower;
        int budget;
    } cases[] = {
        {0, 1, false, 255},
        {0, 0, false, 170},
        {0, 1, true, 170},
        {0, 0, true, 85},
        {22, 1, false, 10},
        {22, 0, false, 7},
        {22, 1, true, 7},
        {22, 0, true, 3},
        {23, 1, false, 3},
        {23, 0, false, 2},
        {23, 0, true, 1},
        {12, 1, false, 1},
        {12, 0, false, 1},
        {12, 0, true, 1},
        {12, 1, true, 1},
        // A type that never runs has no budget base (SetBudget makes it 1).
        {6, 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIPlanBudget(c.code, c.difficulty, c.lower), c.budget)
            << c.code << " " << c.difficulty << " " << c.lower;
    }
}

// The world holds a realm in slot 7 and its corps in slot 8. The slot number matters, because it
// shifts the days on which a periodic type is due.
class PlanMayRun : public ::testing::Test {
protected:
    void SetUp() override {
        GetGameState().difficulty = 0;
        realm = world.AddForce(7, world.AddPerson(7, kStatusRuler));
        corps = world.AddForce(8, world.AddPerson(8, kStatusCommander));
        // Makes the corps a subordinate of the realm; the group and hidden checks below rely on
        // this link.
        corps->SetTopForce(realm);
        // (7 + day counter) is a multiple of 90: every periodic type is due.
        SetDays(1000, 253);
    }
    // Difficulty lives in the global game state and would otherwise carry over into later tests.
    void TearDown() override { GetGameState().difficulty = 0; }

    // Builds a fresh plan for each question, so no answer depends on an earlier one.
    static int MayRun(int code, CGameData* actor) {
        ScriptedPlan plan(nullptr, code, actor);
        return plan.AIPlanMayRun();
    }

    fixtures::SmallWorld world;
    CForceData* realm = nullptr;
    CForceData* corps = nullptr;
};

TEST_F(PlanMayRun, ThePlanTakesItsBudgetFromTheActorsGroupAndTheDifficulty) {
    CParamWord word = AIWordOf(realm);
    // Changes a local copy of the realm's word; the plan sees the flag once AIStoreWord has
    // written it back.
    word.SetFlag8(true);
    AIStoreWord(realm, word);
    EXPECT_EQ(ScriptedPlan(nullptr, 0, corps).GetBudget(), 85)
        << "the corps reads its realm's group";
    GetGameState().difficulty = 1;
    EXPECT_EQ(ScriptedPlan(nullptr, 0, realm).GetBudget(), 170);
    word.SetFlag8(false);
    AIStoreWord(realm, word);
    EXPECT_EQ(ScriptedPlan(nullptr, 0, realm).GetBudget(), 255);
}

TEST_F(PlanMayRun, DelayIsHalvedAtTheHigherDifficulty) {
    // Type 25 has a delay of 90 and no period, so the delay alone decides. Difficulty 1 halves it
    // to 45, so day 44 is refused and day 45 runs, while difficulty 0 waits for the full 90.
    struct Case {
        int difficulty;
        int elapsed;
        int runs;
    } cases[] = {{1, 44, 0}, {1, 45, 1}, {0, 45, 0}, {0, 89, 0}, {0, 90, 1}};
    for (const Case& c : cases) {
        GetGameState().difficulty = c.difficulty;
        SetDays(1000, c.elapsed);
        EXPECT_EQ(MayRun(25, realm), c.runs) << c.difficulty << " " << c.elapsed;
    }
}

TEST_F(PlanMayRun, PeriodicTypeRunsForActorSevenOnTheFirstTenDaysOfItsPeriod) {
    // Type 13 has the period 30; actor 7 runs while (7 + day) mod 30 < 10.
    struct Case {
        // 7 + 53 = 60 starts a period and 7 + 62 = 69 is its tenth day, so both run; 63 gives
        // remainder 10 and is refused until 83 starts the next period. These days also lie past
        // the type's delay of 40.
        int day;
        int runs;
    } cases[] = {{53, 1}, {62, 1}, {63, 0}, {82, 0}, {83, 1}};
    for (const Case& c : cases) {
        SetDays(0, c.day);
        EXPECT_EQ(MayRun(13, realm), c.runs) << c.day;
    }
}

// In the table's flags, bit 2 admits a corps and bit 1 admits a hidden realm. Type 12 has neither,
// type 0 has bit 2, type 3 has both and type 33 has bit 1 alone.
TEST_F(PlanMayRun, FlagsAdmitCorpsAndHiddenRealmsAndNoPlayerForceRuns) {
    EXPECT_EQ(MayRun(12, realm), 1);
    EXPECT_EQ(MayRun(12, corps), 0) << "top forces only";
    EXPECT_EQ(MayRun(0, corps), 1);
    realm->SetInfoHidden(true);
    EXPECT_EQ(MayRun(0, realm), 0) << "not for a hidden realm";
    EXPECT_EQ(MayRun(0, corps), 0) << "nor for its corps";
    EXPECT_EQ(MayRun(3, realm), 1);
    EXPECT_EQ(MayRun(33, realm), 1) << "the gift runs only for top forces, hidden ones too";
    realm->SetInfoHidden(false);
    // The realm is made visible again first, so the refusal that follows can come only from player
    // control.
    realm->SetPlayerControlled(true);
    EXPECT_EQ(MayRun(0, realm), 0);
    EXPECT_EQ(MayRun(0, corps), 1) << "a corps follows its own flag, not its realm's";
    EXPECT_EQ(MayRun(0, GetForceData(20)), 0) << "an empty slot";
}

}  // namespace
