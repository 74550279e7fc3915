/*
 * Checks the figures and yes-or-no answers behind diplomacy missions: what a gift is worth, when a
 * request is possible and what it costs, what a prisoner's return costs, and when a weak realm
 * gives in. Apart from the table of advice, the tests start from a DiplomacyWorld with realms A, B
 * and X, change a few records and compare a function's result with a sum written out by hand. The
 * functions read the records as they stand, so a change stays in force for the checks after it and
 * the order of steps matters. Where cases would disturb each other, a new world is built for each.
 */
#include "game/flow/missions/diplomacy_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/flow/process/goods_bundle.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/diplomacy_world.h"

namespace {

// A's envoy asks B for an alliance against X's city.
class DiplomacyValues : public ::testing::Test {
public:
    flowtest::DiplomacyWorld w;
};

// --- Gift ----------------------------------------------------------------------------------

TEST_F(DiplomacyValues, AGiftIsWorthItsItemElseFoodElseGold) {
    CItemData* item = flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 12, 3);
    // The envoy's skill of 60 adds the same amount to each expected value. It is worked out with
    // the game's own curve, so the rows show just what the goods and the relation add.
    const int talk = AbilityCurve80(60) / 10;
    struct Case {
        int gold;
        int food;
        CItemData* item;
        int relation;
        int value;
    } cases[] = {
        {0, 0, item, 50, 24 + talk},          // twice the grade
        {1000, 5000, item, 50, 24 + talk},    // the item before food and gold
        {1000, 5000, nullptr, 50, 2 + talk},  // food before gold
        {1000, 0, nullptr, 50, 5 + talk},      {0, 0, nullptr, 50, talk},
        {1000, 0, nullptr, 75, 5 + 15 + talk},  // the relation above 60 counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " " << c.food << " " << c.relation);
        // The world is shared by all the cases, so the relation is set again for each. At 50 it
        // adds nothing; at 75 it adds 75 - 60 = 15.
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        CGoodsBundle bundle;
        bundle.Set(c.gold, c.food, 0, c.item);
        EXPECT_EQ(GiftSuccessValue(w.envoy, w.b, bundle), c.value);
    }
}

// --- Request -------------------------------------------------------------------------------

TEST_F(DiplomacyValues, ARequestNeedsAStrongQuietCityByThePlace) {
    using Change = std::function<void(flowtest::DiplomacyWorld&)>;
    struct Case {
        const char* name;
        Change change;
        bool feasible;
    } cases[] = {
        {"as built", [](flowtest::DiplomacyWorld&) {}, true},
        {"B's alliance runs", [](flowtest::DiplomacyWorld& w) { w.b->SetAllianceTerm(3); }, false},
        {"B is allied with X", [](flowtest::DiplomacyWorld& w) { w.b->SetAlly(w.x); }, false},
        {"B's city is weak",
         [](flowtest::DiplomacyWorld& w) { w.cityB->SetGarrisonSoldiers(9999, 100000); }, false},
        {"B's realm is short of food", [](flowtest::DiplomacyWorld& w) { w.b->SetFood(999); },
         false},
        {"both in the coalition",
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionLeader(true);
         },
         false},
        {"A against the coalition's target",
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionTarget(true);
         },
         false},
        {"a hostile army in B's city",
         [](flowtest::DiplomacyWorld& w) {
             // This case and the friendly one below differ only in the relation, 30 against 40, so
             // an army turns from hostile to harmless somewhere above 30 and no higher than 40.
             fixtures::SmallWorld::SetRelation(w.x, w.b, 30);
             w.world.AddUnit(10, w.x, w.world.AddPerson(20, kStatusOfficer), 500, 4, 0);
         },
         false},
        {"a friendly army in B's city",
         [](flowtest::DiplomacyWorld& w) {
             fixtures::SmallWorld::SetRelation(w.x, w.b, 40);
             w.world.AddUnit(10, w.x, w.world.AddPerson(20, kStatusOfficer), 500, 4, 0);
         },
         true},
        // Only a city of B's own by the place counts, not a camp there.
        {"B holds only a camp by the place",
         [](flowtest::DiplomacyWorld& w) {
             // The camp belongs to B and is tied to the city, and then the city itself passes to
             // A. B still has soldiers by the place, yet the request is not feasible, because the
             // camp does not stand in for a city.
             CChiikiBuildingData* camp = w.world.AddBuilding(60, w.b, 6, 4, 2, 12000);
             camp->SetCity(w.cityB);
             w.cityB->ChangeGarrisonForce(w.a, true);
         },
         false},
        {"a hostile army elsewhere",
         [](flowtest::DiplomacyWorld& w) {
             fixtures::SmallWorld::SetRelation(w.x, w.b, 30);
             // The same army and the same relation as in the hostile case above; only the position
             // differs, 6 instead of 4. The request stays feasible, so it is the army's presence
             // in B's city that blocks it, not the quarrel with X.
             w.world.AddUnit(10, w.x, w.world.AddPerson(20, kStatusOfficer), 500, 6, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one change, such as B losing its city, from reaching the
        // next. The lambdas' parameter w hides the fixture's w, so the change lands on the same
        // world that is then asked.
        flowtest::DiplomacyWorld fresh;
        c.change(fresh);
        EXPECT_EQ(RequestFeasible(fresh.envoy, fresh.b, fresh.cityX), c.feasible);
    }
    // A place beyond the asked realm's cities and their neighbours.
    w.cityX->SetGarrisonSoldiers(12000, 100000);
    // X is now the realm asked, so its own city has to be strong: 9999 soldiers counted as weak
    // above, and 12000 clears that bound. B's city is within X's reach and A's is not, which
    // leaves distance as the difference between the two answers.
    EXPECT_TRUE(RequestFeasible(w.envoy, w.x, w.cityB));
    EXPECT_FALSE(RequestFeasible(w.envoy, w.x, w.cityA));
}

TEST_F(DiplomacyValues, AFriendAcceptsFreelyOnlyWithoutHeldPeople) {
    // These two relations meet the conditions for a free yes. The steps below break one condition
    // at a time and restore it before the next, so each 0 has a single cause.
    fixtures::SmallWorld::SetRelation(w.a, w.b, 85);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 30);
    // R + politics - 80.
    EXPECT_EQ(RequestAcceptValue(w.envoy, w.b, w.cityX), 85 + 60 - 80);
    EXPECT_EQ(RequestCaptiveValue(w.envoy, w.b, w.cityX), 0);

    fixtures::SmallWorld::SetRelation(w.b, w.x, 40);  // B does not mind X enough
    EXPECT_EQ(RequestAcceptValue(w.envoy, w.b, w.cityX), 0);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 30);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 79);  // not a close friend
    EXPECT_EQ(RequestAcceptValue(w.envoy, w.b, w.cityX), 0);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 85);
    // Person 30 belongs to B and is held in A's city. His presence turns the free yes into 0
    // although both relations are good again, and moves the value over to the captive question,
    // which was 0 while nobody was held.
    w.AddCaptive(30, w.b, w.cityA);
    EXPECT_EQ(RequestAcceptValue(w.envoy, w.b, w.cityX), 0);
    // Now B asks for its man: politics + R.
    EXPECT_EQ(RequestCaptiveValue(w.envoy, w.b, w.cityX), 60 + 85);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 80);  // B likes X: no deal
    EXPECT_EQ(RequestCaptiveValue(w.envoy, w.b, w.cityX), 0);
    // A ruler of little honour asks for his man whatever stands in the way.
    w.rulerB->SetHonour(5);
    // The relation of 80 between B and X is still in force from the step above, so two obstacles
    // now stand at once. The result is a flat 100 and not politics plus relation, which would be
    // 60 + 85 = 145.
    w.b->SetAllianceTerm(2);
    EXPECT_EQ(RequestCaptiveValue(w.envoy, w.b, w.cityX), 100);
}

TEST_F(DiplomacyValues, TheRequestPriceIsGoldWhileAffordableElseTheLeastItem) {
    fixtures::SmallWorld::SetRelation(w.a, w.b, 70);
    // The price falls as the relation and the envoy's politics rise: 300 - 70 - 60 = 170, times 10
    // gives 1700.
    const int gold = (300 - 70 - 60) * 10;
    EXPECT_EQ(RequestPrice(w.envoy, w.b, w.cityX).gold, gold);
    EXPECT_EQ(RequestPrice(w.envoy, w.b, w.cityX).item, nullptr);

    // Funds not above the price: the ruler's least item he can give up.
    w.a->SetFunds(gold);
    EXPECT_TRUE(RequestPrice(w.envoy, w.b, w.cityX).IsNone());
    flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 20, 9);  // his best war item stays
    flowtest::DiplomacyWorld::GiveItem(6, w.rulerA, 1, 15, 5);
    // Of the grades 20, 15 and 8, the 20 is held back as his best and the 8 is the lowest of the
    // rest. The price and LowestGradeItemToRelease have to name the same record.
    CItemData* least = flowtest::DiplomacyWorld::GiveItem(7, w.rulerA, 1, 8, 4);
    EXPECT_EQ(RequestPrice(w.envoy, w.b, w.cityX).item, least);
    EXPECT_EQ(LowestGradeItemToRelease(w.rulerA, w.rulerB), least);

    // An honourable ruler names no price to a realm he does not like...
    w.a->SetFunds(10000);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 50);
    EXPECT_TRUE(RequestPrice(w.envoy, w.b, w.cityX).IsNone());
    // ...one of little honour does.
    w.rulerB->SetHonour(5);
    // Lowering the honour lifts the bar but leaves the formula alone: (300 - 50 - 60) * 10 = 1900.
    EXPECT_EQ(RequestPrice(w.envoy, w.b, w.cityX).gold, (300 - 50 - 60) * 10);
}

TEST_F(DiplomacyValues, TheEnvoysSideWeighsTheTerms) {
    fixtures::SmallWorld::SetRelation(w.a, w.b, 70);
    w.b->SetBaseStanding(500);
    // Worth: 2 * 500 - (60 + 70) * 10 + 4000 = 3700. Spare: below half the
    // funds (5000) and below the funds after the upkeep.
    const int upkeep = w.a->GetUpkeepToSeasonEnd();
    // With less than 5000 of the 10000 funds going to upkeep, half the funds is the tighter of the
    // two spare limits. The 3700 and 3701 rows both stay below it, so the worth alone decides
    // between them.
    ASSERT_LT(upkeep, 5000);
    // Grades 14 and 15 sit on either side of the item bound, (70 - 40) / 2 = 15, which is
    // exclusive.
    CItemData* low = flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 14, 3);
    CItemData* high = flowtest::DiplomacyWorld::GiveItem(6, w.rulerA, 2, 15, 3);
    struct Case {
        int kind;
        int gold;
        CItemData* item;
        // The roll matters to the item rows, where it is weighed against B's free acceptance. That
        // is 0 at a relation of 70, so a roll of 99 leaves the grade to decide.
        int r;
        bool accepts;
    } cases[] = {
        {kAnswerCaptive, 0, nullptr, 0, true},
        {kAnswerGold, 3700, nullptr, 0, true},
        {kAnswerGold, 3701, nullptr, 0, false},
        {kAnswerItem, 0, low, 99, true},    // grade below (70 - 40) / 2
        {kAnswerItem, 0, high, 99, false},  // grade 15 is not
        {kAnswerAccept, 0, nullptr, 0, false},
        {kAnswerRefuse, 0, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.gold);
        EXPECT_EQ(AcceptsTerms(w.envoy, w.b, w.cityX, c.kind, c.gold, c.item, c.r), c.accepts);
    }
    // Gold the realm cannot spare.
    w.a->SetFunds(7000);
    // Half of 7000 is 3500, and the gold has to be below it, so the offer fails although it is
    // under the worth of 3700.
    EXPECT_FALSE(AcceptsTerms(w.envoy, w.b, w.cityX, kAnswerGold, 3500, nullptr, 0));
    // An item only when B would not have agreed freely on this roll.
    fixtures::SmallWorld::SetRelation(w.a, w.b, 90);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 10);
    // By the formula tested above this is 90 + 60 - 80 = 70. A roll of 69 is under it, so B would
    // have agreed for nothing and the item is refused; a roll of 70 is not, so the item is given.
    // Grade 14 also passes the wider bound of (90 - 40) / 2 = 25.
    const int free = RequestAcceptValue(w.envoy, w.b, w.cityX);
    ASSERT_GT(free, 0);
    EXPECT_FALSE(AcceptsTerms(w.envoy, w.b, w.cityX, kAnswerItem, 0, low, free - 1));
    EXPECT_TRUE(AcceptsTerms(w.envoy, w.b, w.cityX, kAnswerItem, 0, low, free));
}

// The advice depends on four booleans alone, so no world is needed. Message and result go
// together: accept with 1, terms with 2, refuse with 3. When y is false the outcome does not
// simply follow x; with x and c false, for instance, h alone switches between accept and terms.
TEST(RequestAdviceTable, EveryRowOfTheStrategistsReading) {
    constexpr int kAccept = 7247;
    constexpr int kTerms = 7231;
    constexpr int kRefuse = 7251;
    struct Row {
        bool seen;
        bool accepts;
        bool terms;
        bool even;
        int message;
        int result;
    } rows[] = {
        // y true, x true: accept whatever c and h say.
        {true, true, false, false, kAccept, 1},
        {true, true, true, true, kAccept, 1},
        // y true, x false: c decides.
        {true, false, true, false, kTerms, 2},
        {true, false, true, true, kTerms, 2},
        {true, false, false, false, kRefuse, 3},
        {true, false, false, true, kRefuse, 3},
        // y false, x true: h decides.
        {false, true, false, true, kTerms, 2},
        {false, true, false, false, kRefuse, 3},
        // y false, x false: h, then c.
        {false, false, false, true, kAccept, 1},
        {false, false, true, true, kAccept, 1},
        {false, false, true, false, kRefuse, 3},
        {false, false, false, false, kTerms, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "y " << row.seen << " x " << row.accepts << " c "
                                        << row.terms << " h " << row.even);
        const RequestAdvice advice = ReadRequestAdvice(row.seen, row.accepts, row.terms, row.even);
        EXPECT_EQ(advice.message, row.message);
        EXPECT_EQ(advice.result, row.result);
    }
}

// --- Return prisoner -------------------------------------------------------------------------

TEST_F(DiplomacyValues, TheRansomFollowsTheTwoBestAbilitiesAndNeverFallsBelow500) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    // The two best values are at places 0 and 2, so code that took the first two or two neighbours
    // would give another ransom. The others, 40 and 20, must not enter the average.
    const int abilities[] = {90, 40, 80, 20};
    for (int k = 0; k < 4; ++k) {
        prisoner->SetAbility(k, abilities[k]);
    }
    // a = (90 + 80) / 2 = 85: 85 * 85 / 4 - (60 + 50) * 8 = 1806 - 880.
    EXPECT_EQ(Ransom(w.envoy, w.b, prisoner), 926);
    fixtures::SmallWorld::SetRelation(w.a, w.b, 100);
    // 1806 - 160 * 8.
    EXPECT_EQ(Ransom(w.envoy, w.b, prisoner), 526);
    // With all abilities at 10 the sum is 10 * 10 / 4 - 160 * 8, far below zero, so the minimum
    // takes over. Having no prisoner at all gives the same minimum.
    flowtest::DiplomacyWorld::SetEveryAbility(prisoner, 10);
    EXPECT_EQ(Ransom(w.envoy, w.b, prisoner), kMinRansom);
    EXPECT_EQ(Ransom(w.envoy, w.b, nullptr), kMinRansom);
}

TEST_F(DiplomacyValues, TheReturnPriceAndTheEnvoysAnswerToIt) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    flowtest::DiplomacyWorld::SetEveryAbility(prisoner, 100);
    // 100 * 100 / 4 - 110 * 8 = 1620.
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    ASSERT_EQ(ransom, 1620);
    EXPECT_EQ(ReturnPrice(w.envoy, w.b, prisoner).gold, ransom);
    // Funds equal to the ransom are not enough, as with the request price. The answer stays empty
    // until the ruler owns an item besides his best one.
    w.a->SetFunds(ransom);
    EXPECT_TRUE(ReturnPrice(w.envoy, w.b, prisoner).IsNone());
    flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 20, 9);
    // Grade 20 is his best and stays with him, so this item of grade 15 is the one offered in
    // place of gold.
    CItemData* spare = flowtest::DiplomacyWorld::GiveItem(6, w.rulerA, 1, 15, 3);
    EXPECT_EQ(ReturnPrice(w.envoy, w.b, prisoner).item, spare);

    w.a->SetFunds(10000);
    CItemData* rare = flowtest::DiplomacyWorld::GiveItem(7, w.rulerA, 2, 16, 3);
    struct Case {
        int kind;
        int gold;
        CItemData* item;
        bool accepts;
    } cases[] = {
        {kAnswerCaptive, 0, nullptr, true},
        {kAnswerGold, ransom, nullptr, true},
        {kAnswerGold, ransom + 1, nullptr, false},
        {kAnswerItem, 0, spare, true},  // grade 15 below min(29, 16)
        {kAnswerItem, 0, rare, false},  // grade 16 is not
        {kAnswerItem, 0, nullptr, false},
        {kAnswerRefuse, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.gold);
        EXPECT_EQ(AcceptsReturnTerms(w.envoy, w.b, prisoner, c.kind, c.gold, c.item), c.accepts);
    }
    w.a->SetFunds(3000);  // half the funds is not above the ransom
    // 1500 is below the ransom of 1620, so the price is acceptable. It is refused because it
    // equals half of 3000, and the gold must stay below half the funds.
    EXPECT_FALSE(AcceptsReturnTerms(w.envoy, w.b, prisoner, kAnswerGold, 1500, nullptr));
}

// B's strategist on the terms B's player names for A's envoy: a note toward
// a player's envoy, else whether A will take them; nothing without him.
TEST_F(DiplomacyValues, TheStrategistAdvisesOnTheTermsHisPlayerNames) {
    // B's man in A's city gives A something to hand over, so the captive answer can be taken. The
    // item answer is passed with no item and so is refused.
    CPersonData* prisoner = w.AddCaptive(30, w.b, w.cityA);
    CPersonData* strategist = w.world.AddPerson(9, kStatusStrategist);
    struct Case {
        const char* name;
        bool strategist;
        bool playerEnvoy;
        int kind;
        // An id of 0 in these two columns means that nothing may be spoken.
        uint32_t returnAdvice;
        uint32_t requestAdvice;
    } cases[] = {
        {"no strategist", false, false, kAnswerCaptive, 0, 0},
        {"player's envoy", true, true, kAnswerCaptive, 7227, 7227},
        {"terms taken", true, false, kAnswerCaptive, 7239, 7239},
        {"terms refused", true, false, kAnswerItem, 7243, 7243},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.b->SetStrategist(c.strategist ? strategist : nullptr);
        w.a->SetPlayerControlled(c.playerEnvoy);
        // The recorder is made inside the loop, so it holds only the messages of this case. The
        // return advice is spoken before the request advice, and the ids are compared in that
        // order.
        fixtures::WorldRecorder messages;
        SpeakReturnConditionAdvice(w.envoy, w.b, prisoner, c.kind, 0, nullptr);
        SpeakRequestConditionAdvice(w.envoy, w.b, w.cityX, c.kind, 0, nullptr, 0);
        const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : spoken) {
            ids.push_back(call.id);
            EXPECT_EQ(call.records, (std::vector<const CGameData*>{strategist, w.rulerB}));
        }
        const std::vector<uint32_t> expected =
            c.returnAdvice == 0 ? std::vector<uint32_t>{}
                                : std::vector<uint32_t>{c.returnAdvice, c.requestAdvice};
        EXPECT_EQ(ids, expected);
    }
}

TEST_F(DiplomacyValues, TheExchangeCaptiveIsTheAblestOfTheForcesPeopleHeld) {
    // With nobody held there is no one to exchange, and the answer is null; a caller has to allow
    // for that.
    EXPECT_EQ(ExchangeCaptive(w.a, w.b), nullptr);
    CPersonData* plain = w.AddCaptive(30, w.b, w.cityA);
    CPersonData* able = w.AddCaptive(31, w.b, w.cityA);
    // He is held in the same city as the other two, so a search that looked at the place and not
    // at the realm would count him as well.
    w.AddCaptive(32, w.x, w.cityA);  // of another realm
    plain->SetAbility(1, 40);
    able->SetAbility(1, 90);
    EXPECT_EQ(ExchangeCaptive(w.a, w.b), able);
}

// --- Urge surrender --------------------------------------------------------------------------

// A, with a great army, urges its weak neighbour B.
class SurrenderValues : public DiplomacyValues {
public:
    // Sets up a case where B gives in, so that each test can take away one condition. A's three
    // armies bring 120000 soldiers to the field against 1000 of B's.
    SurrenderValues() {
        for (int i = 0; i < 3; ++i) {
            w.world.AddUnit(10 + i, w.a, w.world.AddPerson(20 + i, kStatusOfficer), 40000, 1, 0);
        }
        b_ = w.world.AddUnit(13, w.b, w.world.AddPerson(23, kStatusOfficer), 1000, 3, 0);
        w.a->SetStanding(600);
        w.b->SetStanding(200);
        w.rulerB->SetAmbition(10);
        fixtures::SmallWorld::SetRelation(w.a, w.b, 50);
    }
    CUnitData* b_ = nullptr;
};

TEST_F(SurrenderValues, AWeakNeighbourMaySubmit) {
    const int ta = w.a->GetTotalSoldiers() + w.a->GetTotalSecondSoldiers();
    const int tf = w.b->GetTotalSoldiers() + w.b->GetTotalSecondSoldiers();
    // The quotient uses at least 20000 as the divisor, so a tiny realm does not make the strength
    // explode. Below 5 the value would be 0 and the formula that follows would not apply.
    ASSERT_GE(ta / std::max(20000, tf), 5);
    const int strength = ta / std::max(20000, tf);
    const int expected =
        (strength + (600 - 200) / 40 - 10 * 1 - (5 * 10 - 40) + 10) * AbilityCurve80(60) / 60;
    EXPECT_EQ(SurrenderValue(w.envoy, w.b), expected);
    // X does not border A.
    EXPECT_EQ(SurrenderValue(w.envoy, w.x), 0);
    // An army not five times the target's is no threat.
    b_->SetSoldiers(30000, 60000);
    EXPECT_EQ(SurrenderValue(w.envoy, w.b), 0);
}

// A realm's strength is its soldiers and reserve soldiers wherever they
// stand: those holding its cities and sites weigh as much as those in the
// field, on the urging side and on the urged one.
TEST(SurrenderStrength, CountsTheSoldiersHoldingTheCities) {
    struct Case {
        const char* name;
        int aFieldUnits;  // of 40,000 soldiers each
        int aCity;        // soldiers holding A's city
        int bCity;        // soldiers holding B's city
        int bCamp;        // reserve soldiers holding B's camp
        // The quotient is rounded down: 3 * 40000 + 1000 = 121000 over the floor of 20000 gives 6,
        // over 30000 gives 4, and over 12000 + 20000 = 32000 gives 3. In the second row 100000 /
        // 20000 is exactly 5, which still counts as a threat.
        int strength;     // A's against B's; below 5 no threat
    } cases[] = {
        {"A's army in the field", 3, 1000, 12000, 0, 6},
        {"A's army holds its city", 0, 100000, 12000, 0, 5},
        {"B's army holds its city", 3, 1000, 30000, 0, 4},
        {"B's reserve holds its camp", 3, 1000, 12000, 20000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowtest::DiplomacyWorld w;
        for (int i = 0; i < c.aFieldUnits; ++i) {
            w.world.AddUnit(10 + i, w.a, w.world.AddPerson(20 + i, kStatusOfficer), 40000, 1, 0);
        }
        w.cityA->SetGarrisonSoldiers(c.aCity, 0);
        w.cityB->SetGarrisonSoldiers(c.bCity, 0);
        CChiikiBuildingData* camp = w.world.AddBuilding(60, w.b, 6, 4, 2, 0);
        camp->SetCity(w.cityB);
        camp->SetGarrisonReserveSoldiers(c.bCamp, 0);
        w.a->SetStanding(600);
        w.b->SetStanding(200);
        w.rulerB->SetAmbition(10);
        fixtures::SmallWorld::SetRelation(w.a, w.b, 50);
        // With these settings the terms after the strength cancel out, 10 - 10 - 10 + 10 = 0, so
        // the expected value is the strength scaled by the envoy's curve over 60.
        const int expected = c.strength < 5
                                 ? 0
                                 : (c.strength + (600 - 200) / 40 - 10 * 1 - (5 * 10 - 40) + 10) *
                                       AbilityCurve80(60) / 60;
        // Makes sure that rounding has not brought a real threat down to 0, since the check could
        // then not tell it from a realm that poses none.
        ASSERT_TRUE(c.strength < 5 || expected > 0);
        EXPECT_EQ(SurrenderValue(w.envoy, w.b), expected);
    }
}

TEST_F(SurrenderValues, SomeRulersNeverSubmit) {
    // A positive value under key 0 comes first, so the zeros in the loop can only come from the
    // key.
    w.rulerB->SetKey(0);
    ASSERT_GT(SurrenderValue(w.envoy, w.b), 0);
    for (int key : {36, 59, 60, 61, 62, 63, 64}) {
        SCOPED_TRACE(key);
        w.rulerB->SetKey(key);
        EXPECT_EQ(SurrenderValue(w.envoy, w.b), 0);
    }
    // 65 is the first key after the run from 59 to 64, and it fixes the upper end of that run.
    w.rulerB->SetKey(65);
    EXPECT_GT(SurrenderValue(w.envoy, w.b), 0);
}

}  // namespace
