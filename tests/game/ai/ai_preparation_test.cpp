/*
 * Ranks forces, sorts them into upper and lower groups and marks threatened buildings in small
 * worlds, then checks the marks left behind. Tests call the preparation functions directly or run
 * CAIPreparation under a host, and read the results back from the records' parameter words. The
 * day and the random stream are global, so both must be set before the ranking that depends on
 * them.
 */
#include "game/ai/ai_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

// Day counters on which the 45-day test passes and fails.
constexpr int kRankingDay = 45 * 20 + 3;
// Modulo 45 the two days leave 3 (903) and 10 (910); RankForcesForAI acts on the first and changes
// nothing on the second.
constexpr int kQuietDay = 45 * 20 + 10;

class PreparationTest : public ::testing::Test {
protected:
    void SetUp() override { aitest::SetDays(0, kRankingDay); }

    CForceData* AddRealm(int i, int standing) {
        CForceData* force = world.AddForce(i, world.AddPerson(i, kStatusRuler));
        force->SetStanding(standing);
        return force;
    }
    // "U" upper, "L" lower, "-" neither, by force index.
    static std::string Groups(int count) {
        std::string groups;
        for (int i = 0; i < count; ++i) {
            const CForceData* f = GetForceData(i);
            // A force in both groups shows as '?', which no expected string contains, so an
            // overlap fails the comparison.
            groups += AIIsUpperGroup(f) ? (AIIsLowerGroup(f) ? '?' : 'U')
                                        : (AIIsLowerGroup(f) ? 'L' : '-');
        }
        return groups;
    }

    fixtures::SmallWorld world{20, 4};
};

TEST_F(PreparationTest, NineComputerRealmsSplitIntoThirdsWithTheMiddleShuffled) {
    for (int i = 0; i < 9; ++i) {
        AddRealm(i, 900 - 100 * i);
    }
    std::vector<std::string> seen;
    // One world is ranked again for each seed, so a ranking must replace the groups of the one
    // before: a middle realm left upper from an earlier seed would bring the count of 'U' to two.
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        game_srand(seed);
        RankForcesForAI();
        const std::string groups = Groups(9);
        EXPECT_EQ(groups.substr(0, 3), "UUU") << seed;
        EXPECT_EQ(groups.substr(6), "LLL") << seed;
        const std::string middle = groups.substr(3, 3);
        EXPECT_EQ(std::count(middle.begin(), middle.end(), 'U'), 1) << seed << " " << groups;
        EXPECT_EQ(std::count(middle.begin(), middle.end(), 'L'), 2) << seed << " " << groups;
        seen.push_back(middle);
        for (int i = 0; i < 9; ++i) {
            // Priorities count down from 50, so the nine realms get 50 to 42 whatever the seed.
            EXPECT_EQ(AIGetRankPriority(GetForceData(i)), 50 - i);
        }
    }
    // std::unique drops only neighbouring duplicates, hence the sort. One 'U' in three places
    // allows three strings; at least two must turn up.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GT(seen.size(), 1u) << "the middle third is drawn, not fixed";
}

TEST_F(PreparationTest, HiddenRealmsAreUpperPlayersAndCorpsInNoGroupFewRealmsNone) {
    // Standing 0 puts it last: the player takes 50, realm 2 takes 49, its corps 48, the other two
    // 47 and 46, which leaves 45.
    CForceData* hidden = AddRealm(0, 0);
    hidden->SetInfoHidden(true);
    CForceData* player = AddRealm(1, 1000);
    player->SetPlayerControlled(true);
    AddRealm(2, 500);
    AddRealm(3, 400);
    AddRealm(4, 300);
    CForceData* corps = world.AddForce(5, world.AddPerson(5, kStatusCommander));
    corps->SetTopForce(GetForceData(2));
    game_srand(9);
    RankForcesForAI();
    // Three computer realms: none of them in a group.
    EXPECT_EQ(Groups(6), "U-----");
    // The corps ranks with its realm's standing, after its realm.
    EXPECT_EQ(AIGetRankPriority(player), 50);
    EXPECT_EQ(corps->GetParamWord() & 0x7Fu, 48u);
    EXPECT_EQ(AIGetRankPriority(hidden), 45);
    // Only the realm's word gets flag 8, so the corps can answer "lower" only through its top
    // force.
    CParamWord word = AIWordOf(GetForceData(2));
    word.SetFlag8(true);
    AIStoreWord(GetForceData(2), word);
    EXPECT_TRUE(AIIsLowerGroup(corps)) << "the corps reads its realm's group";
}

TEST_F(PreparationTest, BondGroupsRaiseTheScoreAndEqualScoresKeepTableOrder) {
    // The pairs bracket a bonus. Bond 326 lifts 300 above 499 but not above 500: it adds 200, and
    // the tie at 500 goes to the rival's lower index. 347 and 621 add 100; -1 and 325 add nothing.
    struct Case {
        int bond;
        int rivalStanding;
        bool bondedFirst;
    } cases[] = {
        {326, 499, true}, {326, 500, false}, {347, 399, true}, {347, 400, false},
        {621, 399, true}, {621, 400, false}, {-1, 299, true},  {325, 301, false},
    };
    for (const Case& c : cases) {
        AddRealm(0, c.rivalStanding);
        CForceData* bonded = AddRealm(1, 300);
        bonded->GetRuler()->SetBondGroup(c.bond);
        RankForcesForAI();
        EXPECT_EQ(AIGetRankPriority(bonded), c.bondedFirst ? 50 : 49)
            << c.bond << " " << c.rivalStanding;
    }
}

TEST_F(PreparationTest, OnDaysFailingTheRankingTestRanksAndGroupsStay) {
    for (int i = 0; i < 6; ++i) {
        AddRealm(i, 100 * i);
    }
    game_srand(3);
    RankForcesForAI();
    const std::string groups = Groups(6);
    std::vector<uint32_t> words;
    for (int i = 0; i < 6; ++i) {
        // Reverse the standings: a ranking would turn everything round.
        GetForceData(i)->SetStanding(1000 - 100 * i);
        // Taken after the standing changes, so a later difference can come only from the ranking
        // call.
        words.push_back(GetForceData(i)->GetParamWord());
    }
    aitest::SetDays(0, kQuietDay);
    RankForcesForAI();
    EXPECT_EQ(Groups(6), groups);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GetForceData(i)->GetParamWord(), words[static_cast<size_t>(i)]) << i;
    }
    // Day 948 leaves 3 modulo 45 again. Force 0 ranked lowest the first time, so reaching 50 shows
    // that the reversed standings do count on a ranking day.
    aitest::SetDays(0, kRankingDay + 45);
    RankForcesForAI();
    EXPECT_EQ(AIGetRankPriority(GetForceData(0)), 50);
}

TEST_F(PreparationTest, BuildingsWithinFourDaysOfAnAttackersMarchAreThreatened) {
    CForceData* a = AddRealm(0, 100);
    CForceData* b = AddRealm(1, 100);
    // Unit square x = 1; formation 0 moves 10 fifths a day: 8 squares are
    // 4 days, 10 squares 5 days.
    struct Case {
        // The limit is strict: four days mark a building, five do not. In the third row the unit
        // belongs to the building's owner, and the mark is still expected.
        int x;
        bool ownSide;
        bool threatened;
    } cases[] = {{9, false, true}, {11, false, false}, {9, true, true}, {2, false, true}};
    // Case i uses building 50 + i and unit i; the checks after the call rely on this.
    int number = 50;
    for (const Case& c : cases) {
        CChiikiBuildingData* target = world.AddBuilding(number, a, -1, c.x, 1, 100);
        CParamWord word = AIWordOf(target);
        // Each target starts with the opposite of its expected mark, so the call must both set and
        // clear.
        word.SetFlag24(!c.threatened);
        AIStoreWord(target, word);
        CUnitData* unit = world.AddUnit(number - 50, c.ownSide ? a : b, nullptr, 100, 1, 1);
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target->GetTypedId());
        ++number;
    }
    // A building nobody aims at loses a stale mark; a vacant one is never
    // marked.
    CChiikiBuildingData* quiet = world.AddBuilding(number, a, -1, 3, 3, 0);
    AIStoreWord(quiet, CParamWord(0x01000000u));
    CChiikiBuildingData* vacant = world.AddBuilding(number + 1, nullptr, -1, 2, 2, 0);
    vacant->SetDurabilityWord(0);
    // The attacker stands one square away, so distance alone would mark this building.
    CUnitData* toVacant = world.AddUnit(10, b, nullptr, 100, 2, 3);
    toVacant->SetOrderType(CUnitData::kCommandAttack, true);
    toVacant->SetOrderTargetId(vacant->GetTypedId());

    FlagThreatenedBuildings();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CChiikiBuildingData* target = GetChiikiBuildingByIndex(50 + static_cast<int>(i));
        EXPECT_EQ(MarchDaysBetween(GetUnitData(static_cast<int>(i)), target, 10) < 5,
                  cases[i].threatened)
            << "the scene's distances";
        EXPECT_EQ(AIIsThreatened(target), cases[i].threatened) << i;
    }
    EXPECT_FALSE(AIIsThreatened(quiet));
    EXPECT_FALSE(AIIsThreatened(vacant));
}

TEST_F(PreparationTest, OneStepClearsTheTurnFlagsRanksAndFinishes) {
    CForceData* a = AddRealm(0, 100);
    CForceData* corps = world.AddForce(1, world.AddPerson(1, kStatusCommander));
    corps->SetTopForce(a);
    for (CForceData* f : {a, corps}) {
        // 0x00000800 is bit 11, which GetFlag11 reads back; the corps carries it too, so clearing
        // realms alone would fail.
        AIStoreWord(f, CParamWord(0x00000800u));
    }
    flowtest::Host host([](CProcess* parent) { return new CAIPreparation(parent); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    for (CForceData* f : {a, corps}) {
        EXPECT_EQ(AIWordOf(f).GetFlag11(), 0);
    }
    // SetUp chose a ranking day, so this shows that the process also ran the ranking.
    EXPECT_EQ(AIGetRankPriority(a), 50);
}

}  // namespace
