/*
 * Tests how a computer realm plans an attack: which garrisons may send troops, how many, at what
 * target and how often. The scene's constructor lays out a row of hostile buildings, and the tests
 * change garrisons, officers, durability or funds before calling one step of the plan. The value
 * functions are checked first, then MakeArmy, ChooseWork, ChooseTarget and RankCandidates are
 * called directly, without Start. The last test follows the normal order, Start and then
 * CanContinue, which fill the source cities, the target and the sources. Steps that draw random
 * numbers are repeated many times and compared with a percentage.
 */
#include "game/ai/shutsujin_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ai/sortie_values.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/square_data.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

using armytest::RatePercent;

// googletest builds a new object for each test, so the scene's constructor sets the buildings up
// again and reseeds the random numbers before the body runs.
class SortieTest : public ::testing::Test, public armytest::SortieScene {};

TEST_F(SortieTest, ReadySourcesNeedSoldiersMoraleAndAnOfficer) {
    // The first row meets all three conditions at their lowest passing values; each later row
    // misses just one of them, by a single soldier, by one point of morale or by the absent
    // officer.
    struct Case {
        int soldiers;
        int morale;
        bool officer;
        bool ready;
    } cases[] = {{10000, 90, true, true},
                 {9999, 90, true, false},
                 {10000, 89, true, false},
                 {10000, 90, false, false}};
    int n = 10;
    for (const Case& c : cases) {
        // Number 55 is used again for each case. The last row counts on AddBuilding leaving its
        // garrison without officers, as the rows before it stationed some there.
        CChiikiBuildingData* building = world.AddBuilding(55, a, -1, 4, 0, c.soldiers);
        building->Garrison().SetMorale(c.morale);
        if (c.officer) {
            Station(building, n++);
        }
        EXPECT_EQ(AIIsReadySource(building), c.ready)
            << c.soldiers << " soldiers, morale " << c.morale << ", officer " << c.officer;
    }
}

TEST_F(SortieTest, SendableSoldiersWeighTheFrontAroundTheBuilding) {
    // Building 50 has a friendly neighbour (city 0) and a hostile one (51);
    // building 53 has only a neighbour that nobody owns (52) and a friendly
    // one (54).
    struct Case {
        const char* name;
        int type;  // of building 50
        int city0, b50, b54;
        int from50, from53;
    } cases[] = {
        {"the friend covers the enemy", -1, 30000, 20000, 0, 10000, 0},
        {"never more than it holds", -1, 50000, 20000, 0, 20000, 0},
        {"never below nothing", -1, 10000, 20000, 0, 0, 0},
        {"a port sends everything", 1, 0, 20000, 0, 20000, 0},
        {"a camp sends everything", 6, 0, 20000, 0, 20000, 0},
        {"a friend behind covers part of the unowned neighbour", -1, 0, 20000, 25000, 0, 5000},
        {"never more than it holds, from behind", -1, 0, 20000, 45000, 0, 20000},
        {"a friend behind too weak to cover it", -1, 0, 20000, 12000, 0, 0},
    };
    // Each row leaves one of the two friendly neighbours, city 0 or building 54, without soldiers,
    // so the building beside it gets no cover. Building 50 still sends its 20,000 as type 1 or 6
    // with city 0 empty, while as type -1 in the last three rows it sends none.
    for (const Case& c : cases) {
        // Set in each row, or the type 6 of the camp row would carry over into the rows after it.
        b50->SetBuildingType(c.type);
        SetSoldiers(city0, c.city0);
        SetSoldiers(b50, c.b50);
        SetSoldiers(b53, 20000);
        SetSoldiers(b54, c.b54);
        EXPECT_EQ(AISendableSoldiers(b50), c.from50) << c.name;
        EXPECT_EQ(AISendableSoldiers(b53), c.from53) << c.name;
    }
}

TEST_F(SortieTest, TargetValueIsTheGarrisonOrAShareOfTheForeignNeighbours) {
    SetSoldiers(b51, 20000);
    SetSoldiers(b53, 20000);
    struct Case {
        const char* name;
        int durability;
        int value;
    } cases[] = {{"durability 100 cuts a tenth", 100, 18000},
                 {"durability 150 cuts a twentieth", 150, 19000},
                 {"durability 200 cuts nothing", 200, 20000},
                 {"durability 400", 400, 20000}};
    // The garrison is 20,000 throughout. The cut falls from 10 % at durability 100 to 5 % at 150
    // and to nothing at 200, and the row with 400 shows that more durability adds no value beyond
    // the garrison itself.
    for (const Case& c : cases) {
        b51->SetDurabilityWord(static_cast<uint16_t>(c.durability));
        EXPECT_EQ(AITargetValue(a, b51), c.value) << c.name;
    }
    // Building 52 belongs to nobody; its only neighbour (53) is A's.
    EXPECT_EQ(AITargetValue(b, b52), 8000) << "unowned: 4/10 of B's foreign neighbours";
    // Building 53 holds 20,000 soldiers. They are foreign to B, hence 20,000 x 4/10 = 8,000 above,
    // but they are A's own, so nothing is left for A to count.
    EXPECT_EQ(AITargetValue(a, b52), 0) << "unowned: A has no foreign neighbour there";
    // Durability 0 is what makes a site vacant, and the share of the same 20,000 rises: 20,000 x
    // 6/10 = 12,000.
    b52->SetDurabilityWord(0);
    EXPECT_EQ(AITargetValue(b, b52), 12000) << "vacant: 6/10";
}

TEST_F(SortieTest, OfficerTroopCapIsTheRankOfTheNthUnactedOfficer) {
    armytest::LoadNobleRank(5, 15000);
    Station(b50, 10, 90);  // no rank: 10,000
    CPersonData* ranked = Station(b50, 11, 20);
    ranked->SetShakuiIndex(5);
    CPersonData* acted = Station(b50, 12, 99);
    acted->SetFlagMask(CPersonData::kFlagActed, true);
    b50->Garrison().AddOfficer(rulerA);
    // The caps run from high to low, whatever the order of arrival or the leadership: the ruler
    // joined last and leads with 20,000, and the ranked officer of leadership 20 comes before the
    // unranked one of 90. The acted officer is passed over, so index 3 is already past the end and
    // gives 0, as does index 4.
    const int caps[] = {20000, 15000, 10000, 0, 0};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(AIOfficerTroopCap(b50, n), caps[n]) << "officer " << n;
    }
}

TEST_F(SortieTest, ArmySoldiersLeaveTenThousandAndFollowTheCommandersRank) {
    armytest::LoadNobleRank(5, 15000);
    struct Case {
        int soldiers;
        bool ruler;
        int sent;  // 0: no army
    } cases[] = {{24700, false, 14500}, {19999, false, 0},    {20000, false, 10000},
                 {35000, false, 15000}, {35000, true, 20000}, {30499, true, 20000}};
    // 24,700 less the 10,000 that stay leaves 14,700, of which 14,500 march: the spare is rounded
    // down. 19,999 would leave 9,999, too few for an army. 35,000 leaves 25,000, cut to the 15,000
    // of rank 5 or to the ruler's 20,000.
    for (const Case& c : cases) {
        SetSoldiers(b50, c.soldiers);
        // Without this the commander of the case before would still serve here and could lead the
        // army in place of the one under test.
        b50->Garrison().ClearOfficers();
        CPersonData* commander = c.ruler ? rulerA : Station(b50, 10);
        if (c.ruler) {
            b50->Garrison().AddOfficer(rulerA);
        } else {
            commander->SetShakuiIndex(5);
        }
        a->SetFunds(1000);
        CAIShutsujinPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process(plan.MakeArmy(b50, b51));
        const std::string label = std::to_string(c.soldiers) + (c.ruler ? " under the ruler" : "");
        if (c.sent == 0) {
            EXPECT_EQ(process, nullptr) << label;
            continue;
        }
        // MakeArmy returns a plain CProcess, and the cast tells a sortie from the construction
        // army that a vacant target gets.
        auto* sortie = dynamic_cast<CShutsujinProcess*>(process.get());
        ASSERT_NE(sortie, nullptr) << label;
        EXPECT_EQ(sortie->GetOrder().soldiers, c.sent) << label;
        EXPECT_EQ(sortie->GetOrder().target, b51) << label;
        EXPECT_EQ(sortie->GetOrder().officers.GetHead(), commander) << label;
        EXPECT_NE(sortie->GetOrder().landFormation, nullptr) << label;
        EXPECT_NE(sortie->GetOrder().waterFormation, nullptr) << label;
    }
}

TEST_F(SortieTest, AVacantSiteGetsAConstructionArmy) {
    // Type 6 costs 1,000, type 7 costs 2,000 and so on up to 11,000 for type 16, so funds of 2,500
    // pay for types 6 and 7 alone.
    for (int type = 6; type <= 16; ++type) {
        armytest::LoadWorkType(type, 1000 * (type - 5));
    }
    SetSoldiers(b53, 30000);
    Station(b53, 10);
    b52->SetDurabilityWord(0);
    a->SetFunds(2500);
    CAIShutsujinPlan plan(nullptr, a);
    std::unique_ptr<CProcess> process(plan.MakeArmy(b53, b52));
    auto* construction = dynamic_cast<CKensetsuProcess*>(process.get());
    ASSERT_NE(construction, nullptr);
    const CUnitDispatchOrder& order = construction->GetOrder();
    EXPECT_EQ(order.soldiers, 10000);
    EXPECT_EQ(order.targetSquare, world.Square(5, 0));
    EXPECT_TRUE(order.workType == 6 || order.workType == 7) << "only a camp or fort is paid for";
    ASSERT_NE(order.landFormation, nullptr);
    EXPECT_EQ(order.landFormation->GetIndex(), 13);

    // One below the cheapest cost. The same plan object is asked again, so it has to go by the
    // realm's present funds and not by those it was made with.
    a->SetFunds(999);
    process.reset(plan.MakeArmy(b53, b52));
    EXPECT_EQ(process, nullptr) << "nothing buildable";
}

TEST_F(SortieTest, WorkSuitsTheBudgetAndTheLayOfTheLand) {
    for (int type = 6; type <= 16; ++type) {
        armytest::LoadWorkType(type, 1000 * (type - 5));
    }
    CKeldDataList officers;
    CAIShutsujinPlan plan(nullptr, a);
    struct Case {
        const char* name;
        int budget;
        std::vector<int> allowed;
    } cases[] = {
        {"a small budget takes the cheapest three", 5000, {6, 7, 8}},
        {"a large one the dearest three", 20000, {7, 8, 9}},
        {"only what is paid for", 2000, {6, 7}},
        {"nothing paid for", 999, {}},
    };
    for (const Case& c : cases) {
        // The choice is random, so it is drawn 40 times and each result must be in the allowed
        // set. A budget of 5,000 would pay for types 6 to 10, yet 6, 7 and 8 are drawn; 20,000
        // would pay for all eleven, yet the draw stays within 7 to 9.
        for (int run = 0; run < 40; ++run) {
            // ChooseWork takes the cost out of the budget it is handed, so each draw needs a fresh
            // copy: work 8 turns 5,000 into 2,000.
            int budget = c.budget;
            const int work = plan.ChooseWork(budget, officers, world.Square(5, 0));
            if (c.allowed.empty()) {
                EXPECT_EQ(work, -1) << c.name;
                EXPECT_EQ(budget, c.budget) << c.name;
                break;
            }
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), work), c.allowed.end())
                << c.name << ": " << work;
            EXPECT_EQ(budget, c.budget - 1000 * (work - 5)) << c.name;
        }
    }

    // A force of the lower group builds to the land's lie a third of the
    // time, where the square allows it.
    CParamWord rank = AIWordOf(a);
    // The flag is set on a local copy of the realm's word and takes effect once AIStoreWord writes
    // it back.
    rank.SetFlag8(true);
    AIStoreWord(a, rank);
    CSquareData* eastWest = world.SetSquare(4, 0, fixtures::kGrassTerrain, 0, -1, 1u << 12);
    const int rate = RatePercent(5, 3000, [&] {
        int budget = 20000;
        const int work = plan.ChooseWork(budget, officers, eastWest);
        return work == 11 || work == 13 || work == 15;
    });
    // With a true rate of one third, 3,000 draws scatter by about 0.9 points, so 3 points leave
    // ample room.
    EXPECT_NEAR(rate, 33, 3);
}

TEST_F(SortieTest, VacantSitesOnTheRouteAreTakenByTheirShareOfOpenSquares) {
    // The route from city 0 to city 1 runs over 50 and 51; with 51 vacant
    // the sortie aims there by its share of the open squares, else on at
    // city 1. Six buildings; the others' squares make the average.
    b51->SetDurabilityWord(0);
    struct Case {
        int siteSquares;
        int othersSquares;
        int percent;
    } cases[] = {{10, 22, 50}, {20, 20, 100}, {30, 20, 100}, {0, 20, 0}};
    // In the first row the average is about 20, so a site of 10 squares is worth half of it: 50 %.
    // A site at or above the average is taken without fail, and one with no open squares is left
    // alone.
    for (const Case& c : cases) {
        for (CChiikiBuildingData* building :
             {static_cast<CChiikiBuildingData*>(city0), b50,
              static_cast<CChiikiBuildingData*>(city1), b52, b53, b54}) {
            // AddOpenSquares takes a difference, so adding the wanted number less the present one
            // sets the count exactly.
            building->AddOpenSquares(c.othersSquares - building->GetOpenSquares());
        }
        b51->AddOpenSquares(c.siteSquares - b51->GetOpenSquares());
        // The shares are worked out from the counts just changed and must be brought up to date
        // before the plan reads them.
        RecomputeOpenSquareShares();
        CAIShutsujinPlan plan(nullptr, a);
        // Gathered over all draws, because the lambda's own result has to be the hit that is being
        // counted.
        bool onlyTheTwo = true;
        const int rate = RatePercent(9, 1000, [&] {
            const CChiikiBuildingData* target = plan.ChooseTarget(city0, city1);
            onlyTheTwo = onlyTheTwo && (target == b51 || target == city1);
            return target == b51;
        });
        EXPECT_TRUE(onlyTheTwo) << c.siteSquares;
        EXPECT_NEAR(rate, c.percent, 4) << c.siteSquares << " squares";
    }
}

TEST_F(SortieTest, AHiddenRealmAttacksNoWeakCityAndNoSite) {
    // Building 51 on the route is vacant; its share would always draw the
    // army of a shown realm, never a hidden one's.
    b51->SetDurabilityWord(0);
    // This lifts the site far above the average, so its draw is certain and one call to
    // ChooseTarget per case is enough.
    b51->AddOpenSquares(100);
    RecomputeOpenSquareShares();
    struct Case {
        const char* name;
        bool hidden;
        int city1;
        CChiikiBuildingData* target;  // null: none
    } cases[] = {
        {"shown: the site", false, 5000, b51},
        {"hidden: the strong city", true, 20000, city1},
        {"hidden: no city under 10,000", true, 5000, nullptr},
    };
    for (const Case& c : cases) {
        a->SetInfoHidden(c.hidden);
        SetSoldiers(city1, c.city1);
        CAIShutsujinPlan plan(nullptr, a);
        EXPECT_EQ(plan.ChooseTarget(city0, city1), c.target) << c.name;
    }
}

TEST_F(SortieTest, SourcesRepeatOncePerOfficerUntilTwiceTheTargetIsCovered) {
    armytest::LoadNobleRank(5, 15000);
    // A strong city behind building 50 covers its front, so that its large garrison is free to
    // leave.
    SetSoldiers(city0, 200000);
    SetSoldiers(b50, 100000);
    SetSoldiers(b51, 20000);  // durability 100: worth 18,000
    b50->Garrison().AddOfficer(rulerA);
    Station(b50, 10)->SetShakuiIndex(5);
    Station(b50, 11);
    CAIShutsujinPlan plan(nullptr, a);
    CChiikiBuildingList sources;
    sources.AddTail(b50);
    CChiikiBuildingList out;
    ASSERT_EQ(plan.RankCandidates(out, sources, b51, 0), 1);
    // 36,000 to cover: 20,000 + 15,000 leaves 1,000, the third officer
    // passes it.
    EXPECT_EQ(out.GetCount(), 3);

    SetSoldiers(b51, 10000);  // worth 9,000: the ruler alone covers 18,000
    // The list still holds the three entries from above; a count of 1 shows that RankCandidates
    // starts it anew.
    ASSERT_EQ(plan.RankCandidates(out, sources, b51, 0), 1);
    EXPECT_EQ(out.GetCount(), 1);
}

TEST_F(SortieTest, AStrongerEnemyIsTakenOnOnlyByAnAmbitiousRuler) {
    b50->Garrison().AddOfficer(rulerA);
    struct Case {
        const char* name;
        int ambition;
        int sources;
        int enemyLeadership;
        int percent;
    } cases[] = {
        {"ambition 7 never", 7, 70000, 100, 0},
        {"ambition 12: 25 %", 12, 70000, 100, 25},
        {"ambition 17 always", 17, 70000, 100, 100},
        {"a small army goes without asking", 7, 69999, 100, 100},
        {"a weaker enemy without asking", 7, 70000, 1, 100},
    };
    // The first three rows fit (ambition - 7) squared: 0, 25 and 100 %. The last two keep the
    // ambition at 7 and still go at once, because the sources fall one soldier short of 70,000 or
    // the enemy is the weaker side.
    for (const Case& c : cases) {
        b51->Garrison().ClearOfficers();
        Station(b51, 20, c.enemyLeadership, kStatusCommander);
        rulerA->SetAmbition(c.ambition);
        SetSoldiers(b50, c.sources);
        SetSoldiers(b51, 200000);
        CAIShutsujinPlan plan(nullptr, a);
        CChiikiBuildingList sources;
        sources.AddTail(b50);
        CChiikiBuildingList out;
        // Makes sure the row is what it claims to be: the enemy counts as stronger when 90 % of
        // his power still exceeds that of the source.
        ASSERT_EQ(AICombatPower(b51) * 90 / 100 > AICombatPower(b50), c.enemyLeadership > 50)
            << c.name;
        const int rate =
            RatePercent(13, 1000, [&] { return plan.RankCandidates(out, sources, b51, 0) != 0; });
        EXPECT_NEAR(rate, c.percent, 4) << c.name;
    }
}

TEST_F(SortieTest, StartAndTargetFollowTheFrontAndThePolicy) {
    SetPolicyWarOn(a, b);
    SetSoldiers(b50, 40000);
    Station(b50, 10);
    a->SetFunds(1000);
    {
        CAIShutsujinPlan plan(nullptr, a);
        // Start picks the source cities; the target and the source buildings are read after
        // CanContinue has run.
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_EQ(plan.GetSourceCities().GetCount(), 1);
        EXPECT_EQ(plan.GetSourceCities().GetHead(), city0);
        ASSERT_TRUE(plan.CanContinue());
        EXPECT_EQ(plan.GetTarget(), b51);
        ASSERT_GE(plan.GetSources().GetCount(), 1);
        EXPECT_EQ(plan.GetSources().GetHead(), b50);
    }
    {
        // City 0's region takes in B's building 51: contested, so its
        // hostile building is the target.
        b51->SetCity(city0);
        SetSoldiers(b51, 20000);
        CAIShutsujinPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_TRUE(plan.CanContinue());
        EXPECT_EQ(plan.GetTarget(), b51);
        EXPECT_EQ(plan.GetSources().GetHead(), b50);

        // Gives building 51 back to city 1, so that the refusals below run on the usual map.
        b51->SetCity(city1);
    }
    struct Case {
        const char* name;
        void (*change)(SortieTest&);
    } refusals[] = {
        {"funds below 500", [](SortieTest& t) { t.a->SetFunds(499); }},
        {"no policy target", [](SortieTest& t) { AIStoreWord(t.a, CParamWord()); }},
        {"no ready frontier building", [](SortieTest& t) { SetSoldiers(t.b50, 9999); }},
    };
    for (const Case& c : refusals) {
        // Policy, garrison and funds are put back before each change, so a refusal can come from
        // that one change alone. 499 and 9,999 are each one below what is needed.
        SetPolicyWarOn(a, b);
        SetSoldiers(b50, 40000);
        a->SetFunds(1000);
        c.change(*this);
        CAIShutsujinPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), 0) << c.name;
    }
}

}  // namespace
