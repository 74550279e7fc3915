// Map combat: the exchange values, the resolver's run at one attacked place
// (order of the attackers, blows, capture, assaults, rout, damage to a city),
// the signals of the tactics and the day's combat pass that links the
// resolvers.
#include "game/flow/combat/map_combat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/turns/turn_master.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/heihou_scene.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/probe.h"

namespace {

using Lines = std::vector<std::string>;

using fixtures::kCampType;
using fixtures::kFortressType;
using fixtures::kPalisadeType;
using fixtures::kStoneSentinelType;
constexpr int kSiteNumber = 60;

// TwoRealms: realm A holds city 0 at (1, 1), realm B city 1 at (10, 1), A's
// corps city 2 at (5, 1); the map is 12 x 3 squares. Every army here is led
// by a new officer of leadership 50 with morale 100, in formation 0 (all
// weights 10), and is no rash vanguard leader.
class MapCombatTest : public ::testing::Test {
protected:
    // Army i of the force with the soldiers at square (x, y), on no order.
    CUnitData* Army(int i, CForceData* force, int soldiers, int x, int y) {
        CCityData* home = force == scene.a ? scene.cityA : scene.cityB;
        CUnitData* unit = scene.AddArmy(i, force, 20 + i, home, soldiers, x, y);
        unit->GetLeader()->SetPersonality(2);
        return unit;
    }

    // The unit attacks the target: both its target and its immediate target.
    static void Attack(CUnitData* unit, const CGameData* target) {
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target->GetTypedId());
        unit->SetOrderSecondId(target->GetTypedId());
    }

    // A site of the force at (x, 0) with its garrison's soldiers; a leader of
    // leadership 50 when asked.
    CChiikiBuildingData* Site(int type, CForceData* force, int x, int soldiers, bool led) {
        CChiikiBuildingData* site =
            scene.world.AddBuilding(kSiteNumber, force, type, x, 0, soldiers);
        site->SetCity(force == scene.a ? scene.cityA : scene.cityB);
        if (led) {
            site->Garrison().AddOfficer(scene.world.AddPerson(40, kStatusOfficer), true);
        }
        return site;
    }

    // Runs the resolver of the defender to its end.
    void Resolve(CMapObjectData* defender) {
        flowtest::Host host(
            [defender](CProcess* parent) { return new CMapCombatProcess(parent, defender); });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1) << "the resolver did not hand back";
    }

    std::string Id(const CGameData* record) const { return screen.Id(record); }
    Lines Blows() const { return screen.CallsStartingWith("kougeki"); }
    std::string Blow(const CGameData* striker, const CGameData* struck, int kind) const {
        return "kougeki " + Id(striker) + " " + Id(struck) + " " + std::to_string(kind);
    }

    fixtures::TwoRealms scene;
    fixtures::WorldRecorder messages;
    fixtures::MapRecorder map;
    flowtest::MapScreenRecorder screen;
};

// --- The exchange value ------------------------------------------------------------------

TEST(CombatExchangeValue, SquaresTheLeadOfTheAttackAndNeverGrowsForAStrongerDefence) {
    struct Case {
        int attack;
        int defence;
        int value;
    };
    const Case cases[] = {
        {1000, 100, 1620},  // 1800^2 / 2000
        {108, 180, 342},    // 828^2 / 2000
        {100, 100, 405},    // 900^2 / 2000
        {100, 955, 1},      // 45^2 / 2000 rounds to 1
        {100, 1000, 1},     // the defence exactly 900 above
        // 900 and more above: no lead at all, where the square would grow
        // again (390 and 10125).
        {100, 1883, 1},
        {0, 5400, 1},
        // The square leaves 32 bits behind: 60900^2 / 2000.
        {60000, 0, 1854405},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombatExchangeValue(c.attack, c.defence), c.value)
            << c.attack << " against " << c.defence;
    }
}

// --- What each side strikes with ------------------------------------------------------------

// A leader of leadership 50 with 1000 soldiers and morale 100 has strength 135
// against one foe and 110 against two; weights of 10 give attack 2 * 10 / 25
// and defence 2 * 10 / 15 of it.
TEST_F(MapCombatTest, StrikeValuesFollowTheFormationTheOpponentAndTheDistance) {
    CUnitData* army = Army(0, scene.a, 1000, 7, 0);
    Attack(army, scene.cityB);
    CUnitData* near = Army(1, scene.b, 1000, 8, 0);
    CUnitData* far = Army(2, scene.b, 1000, 9, 2);
    fixtures::FormationValues siege;
    siege.siege = 15;
    scene.world.SetFormation(1, siege);

    struct Case {
        const char* what;
        const CMapObjectData* opponent;
        int formation;
        int foes;
        StrikeValues expected;
    };
    const Case cases[] = {
        {"a unit next to it", near, 0, 1, {108, 180, kBlowClose}},
        {"a unit two squares away", far, 0, 1, {108, 180, kBlowFar}},
        {"two foes", near, 0, 2, {88, 146, kBlowClose}},
        {"a city, with the siege weight", scene.cityB, 1, 1, {162, 180, kBlowFar}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        army->SetFormationIndex(c.formation);
        const StrikeValues v = ComputeStrikeValues(army, c.opponent, c.foes);
        EXPECT_EQ(v.attack, c.expected.attack);
        EXPECT_EQ(v.defence, c.expected.defence);
        EXPECT_EQ(v.reach, c.expected.reach);
    }
    // A unit on no military order has no strength: both values are raised
    // to 1.
    const StrikeValues idle = ComputeStrikeValues(near, army, 1);
    EXPECT_EQ(idle.attack, 1);
    EXPECT_EQ(idle.defence, 1);
}

// A place adds two fifths of its durability to its defence; one that drops
// rocks (a fortress) shoots with its leader's leadership and its soldiers:
// ((sqr(1000) / 6 + 100 + 30) * 4) / 5 = 108, as a shot.
TEST_F(MapCombatTest, APlaceDefendsWithItsDurabilityAndAFortressShoots) {
    CUnitData* army = Army(0, scene.a, 1000, 7, 0);
    struct Case {
        int type;
        int durability;
        StrikeValues expected;
    };
    for (const Case& c : {Case{kCampType, 100, {108, 220, kBlowClose}},
                          Case{kCampType, 300, {108, 300, kBlowClose}},
                          Case{kFortressType, 100, {108, 220, kBlowShot}}}) {
        SCOPED_TRACE(c.type);
        CChiikiBuildingData* site = Site(c.type, scene.b, 8, 1000, true);
        site->SetDurability(c.durability);
        const StrikeValues v = ComputeStrikeValues(site, army, 1);
        EXPECT_EQ(v.attack, c.expected.attack);
        EXPECT_EQ(v.defence, c.expected.defence);
        EXPECT_EQ(v.reach, c.expected.reach);
    }
}

// --- One place's combat ---------------------------------------------------------------------

TEST_F(MapCombatTest, WithoutAttackersTheResolverEndsAndClearsMarksUnlessInContact) {
    for (bool inContact : {false, true}) {
        SCOPED_TRACE(inContact ? "in contact with its own target" : "not in contact");
        fixtures::TwoRealms fresh;
        CUnitData* unit = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, 7, 0);
        CUnitData* foe = fresh.AddArmy(1, fresh.b, 21, fresh.cityB, 1000, inContact ? 8 : 11, 0);
        Attack(unit, foe);
        unit->SetEngagedBoth(1);
        Resolve(unit);
        EXPECT_EQ(unit->IsEngagedActive() != 0, inContact);
        EXPECT_EQ(unit->IsUnderAttack() != 0, inContact);
        EXPECT_TRUE(Blows().empty());
    }
}

// Hand-computed: both sides 1000 soldiers, attack 108 against defence 180:
// k = 342, L = 2000 / 70 + 400 = 428, each loses 428 * 342 / 1200 = 121, and
// half of the loss returns as reserve soldiers. Against a defence 900 above
// the attack (1800 against 10) k is 1 and the computed loss 0, raised to 1.
TEST_F(MapCombatTest, TheExchangeOnHandComputedCases) {
    struct Case {
        const char* what;
        int attackerAttack;
        int defenderDefence;
        int defenderLoss;
        int attackerLoss;
    };
    for (const Case& c :
         {Case{"even weights", 10, 10, 121, 121}, Case{"a far stronger defence", 1, 100, 1, 121}}) {
        SCOPED_TRACE(c.what);
        fixtures::TwoRealms fresh;
        fixtures::FormationValues attackerWeights;
        attackerWeights.attack = c.attackerAttack;
        fresh.world.SetFormation(1, attackerWeights);
        fixtures::FormationValues defenderWeights;
        defenderWeights.defence = c.defenderDefence;
        fresh.world.SetFormation(2, defenderWeights);
        CUnitData* attacker = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, 7, 0);
        CUnitData* defender = fresh.AddArmy(1, fresh.b, 21, fresh.cityB, 1000, 8, 0);
        attacker->SetFormationIndex(1);
        defender->SetFormationIndex(2);
        Attack(attacker, defender);
        Attack(defender, attacker);
        screen.calls.clear();

        Resolve(defender);
        EXPECT_EQ(defender->GetSoldiers(), 1000 - c.defenderLoss);
        EXPECT_EQ(attacker->GetSoldiers(), 1000 - c.attackerLoss);
        EXPECT_EQ(attacker->GetReserveSoldiers(), c.attackerLoss / 2);
        EXPECT_EQ(Blows(), (Lines{Blow(attacker, defender, kBlowClose),
                                  Blow(defender, attacker, kBlowClose)}));
        EXPECT_TRUE(attacker->IsEngagedActive());
        EXPECT_TRUE(defender->IsUnderAttack());
    }
}

TEST_F(MapCombatTest, AttackersStrikeByMoraleAndEqualMoraleInListOrder) {
    CUnitData* defender = Army(0, scene.b, 20000, 6, 0);
    CUnitData* first = Army(1, scene.a, 1000, 5, 0);
    CUnitData* second = Army(2, scene.a, 1000, 7, 0);
    CUnitData* third = Army(3, scene.a, 1000, 8, 0);
    first->SetMorale(80);
    second->SetMorale(90);
    third->SetMorale(80);
    for (CUnitData* unit : {first, second, third}) {
        Attack(unit, defender);
    }
    Resolve(defender);
    // Each attacker's blow and the counter-blow; the third strikes from two
    // squares away.
    EXPECT_EQ(Blows(),
              (Lines{Blow(second, defender, kBlowClose), Blow(defender, second, kBlowClose),
                     Blow(first, defender, kBlowClose), Blow(defender, first, kBlowClose),
                     Blow(third, defender, kBlowFar), Blow(defender, third, kBlowFar)}));
}

// 50 against 50: each would lose all; the attacker keeps one soldier, the
// defender goes, and the place's combat ends.
TEST_F(MapCombatTest, OneExchangeNeverWipesOutBothSides) {
    CUnitData* attacker = Army(0, scene.a, 50, 7, 0);
    CUnitData* defender = Army(1, scene.b, 50, 8, 0);
    CUnitData* waiting = Army(2, scene.a, 1000, 9, 0);
    waiting->SetMorale(10);
    Attack(attacker, defender);
    Attack(defender, attacker);
    Attack(waiting, defender);
    Resolve(defender);
    EXPECT_FALSE(IsValidData(defender));
    EXPECT_EQ(attacker->GetSoldiers(), 1);
    EXPECT_EQ(screen.CallsStartingWith("hide"),
              (Lines{"hide " + Id(defender) + " " + Id(attacker)}));
    // The combat at the place ended with the defender: the third never struck.
    EXPECT_EQ(Blows().size(), 2u);
}

TEST_F(MapCombatTest, AConfusedOrRoutedDefenderDealsNoCounterBlow) {
    for (int state : {kUnitConfused, kUnitRouted}) {
        SCOPED_TRACE(state);
        fixtures::TwoRealms fresh;
        CUnitData* attacker = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, 7, 0);
        CUnitData* defender = fresh.AddArmy(1, fresh.b, 21, fresh.cityB, 1000, 8, 0);
        Attack(attacker, defender);
        Attack(defender, attacker);
        defender->SetState(state);
        screen.calls.clear();
        Resolve(defender);
        EXPECT_EQ(attacker->GetSoldiers(), 1000);
        EXPECT_LT(defender->GetSoldiers(), 1000);
        EXPECT_EQ(Blows(), (Lines{Blow(attacker, defender, kBlowClose)}));
    }
}

TEST_F(MapCombatTest, AnEmptyGarrisonedPlaceFallsToAUnitWithinOneSquareOnly) {
    for (bool adjacent : {true, false}) {
        SCOPED_TRACE(adjacent ? "next to it" : "two squares away");
        fixtures::TwoRealms fresh;
        CChiikiBuildingData* camp =
            fresh.world.AddBuilding(kSiteNumber, fresh.b, kCampType, 6, 0, 0);
        camp->SetCity(fresh.cityB);
        CUnitData* army = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, adjacent ? 7 : 8, 0);
        Attack(army, camp);
        screen.calls.clear();
        Resolve(camp);
        if (adjacent) {
            EXPECT_EQ(camp->GetForce(), fresh.a);
            EXPECT_EQ(screen.calls, (Lines{"hide " + Id(army) + " null", "unit " + Id(army),
                                           "building update " + Id(camp)}));
        } else {
            EXPECT_EQ(camp->GetForce(), fresh.b);
            EXPECT_EQ(army->GetSoldiers(), 1000);
            EXPECT_TRUE(screen.CallsStartingWith("hide").empty());
        }
    }
}

// Formation 10 (assault weight 29: 3 * 3 + 1 = 10 a blow) reaches a palisade
// of durability 5 from two squares but leaves it 1; a unit next to it then
// destroys it.
TEST_F(MapCombatTest, AnAssaultFromAfarLeavesOneDurabilityAndOnlyANearUnitDestroys) {
    fixtures::FormationValues ram;
    ram.assault = 29;
    scene.world.SetFormation(10, ram);
    CChiikiBuildingData* palisade = Site(kPalisadeType, scene.b, 6, 0, false);
    palisade->SetDurability(5);
    CUnitData* far = Army(0, scene.a, 1000, 8, 0);
    far->SetFormationIndex(10);
    Attack(far, palisade);
    Resolve(palisade);
    EXPECT_EQ(palisade->GetDurability(), 1);
    EXPECT_EQ(far->GetOrderAmount(), 4);
    EXPECT_EQ(screen.CallsStartingWith("hakai"),
              (Lines{"hakai " + Id(far) + " " + Id(palisade) + " 1"}));

    CUnitData* near = Army(1, scene.a, 1000, 7, 0);
    near->SetFormationIndex(10);
    near->SetMorale(90);
    far->SetMorale(80);
    Attack(near, palisade);
    Resolve(palisade);
    EXPECT_TRUE(palisade->IsVacant());
    const auto logs = messages.CallsOf("QueueMapMessageInListMode");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().id, 9645u);
    EXPECT_EQ(logs.back().values, (std::vector<int>{kNoticeEntry}));
}

// From afar a ram never takes a place worn down to its last point, nor one
// already worn to nothing.
TEST_F(MapCombatTest, ARamFromAfarNeverTakesAPlaceWornDown) {
    for (int durability : {1, 0}) {
        SCOPED_TRACE(durability);
        fixtures::TwoRealms fresh;
        fixtures::FormationValues ram;
        ram.assault = 29;
        fresh.world.SetFormation(10, ram);
        CChiikiBuildingData* camp =
            fresh.world.AddBuilding(kSiteNumber, fresh.b, kCampType, 6, 0, 1000);
        camp->SetCity(fresh.cityB);
        camp->Garrison().AddOfficer(fresh.world.AddPerson(40, kStatusOfficer), true);
        camp->SetDurability(durability);
        CUnitData* army = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, 8, 0);
        army->SetFormationIndex(10);
        Attack(army, camp);
        screen.calls.clear();
        Resolve(camp);
        EXPECT_EQ(screen.CallsStartingWith("hakai"),
                  (Lines{"hakai " + Id(army) + " " + Id(camp) + " 1"}));
        EXPECT_EQ(camp->GetForce(), fresh.b);
        EXPECT_EQ(camp->GetDurability(), durability);
        EXPECT_GT(camp->GetSoldiers(), 0);
        EXPECT_EQ(camp->GetLeader(), GetPersonData(40)) << "the garrison's leader held it";
        EXPECT_TRUE(IsValidData(army));
    }
}

// Who hears of a destroyed obstacle: the player's attacker (naming his
// leader), else the player whose structure it was, else nobody.
TEST_F(MapCombatTest, ADestroyedObstacleIsToldToThePlayersSide) {
    struct Case {
        const char* what;
        bool attackerPlayer;
        bool ownerPlayer;
        uint32_t id;
        int kind;
        bool atAttacker;
    };
    for (const Case& c :
         {Case{"the player destroys it", true, true, 9643, kNewsEntry, true},
          Case{"the player's structure", false, true, 9644, kNewsEntry, false},
          Case{"between computer realms", false, false, 9645, kNoticeEntry, false}}) {
        SCOPED_TRACE(c.what);
        fixtures::TwoRealms fresh;
        fresh.a->SetPlayerControlled(c.attackerPlayer);
        fresh.b->SetPlayerControlled(c.ownerPlayer);
        CChiikiBuildingData* palisade =
            fresh.world.AddBuilding(kSiteNumber, fresh.b, kPalisadeType, 6, 0, 0);
        palisade->SetCity(fresh.cityB);
        palisade->SetDurability(1);
        CUnitData* army = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 1000, 7, 0);
        Attack(army, palisade);
        CSquareData* square = c.atAttacker ? army->GetSquare() : palisade->GetSquare();
        messages.calls.clear();
        Resolve(palisade);
        EXPECT_TRUE(palisade->IsVacant());
        const auto logs = messages.CallsOf("QueueMapMessageInListMode");
        ASSERT_FALSE(logs.empty());
        const fixtures::WorldCall& told = logs.back();
        EXPECT_EQ(told.id, c.id);
        EXPECT_EQ(told.values, (std::vector<int>{c.kind}));
        ASSERT_EQ(told.subjects.size(), 2u);
        EXPECT_EQ(told.subjects[0], square);
        const CGameData* heard = c.attackerPlayer ? fresh.a : c.ownerPlayer ? fresh.b : nullptr;
        EXPECT_EQ(told.subjects[1], heard);
    }
}

// Destroying stone sentinels teaches tactic 20, never tactic 19: the merit
// sees the sentinels before they are demolished.
TEST_F(MapCombatTest, DestroyedStoneSentinelsTeachTheirOwnTactic) {
    flowtest::HeihouScene::SetTactic(19, 5, 10, 6);
    flowtest::HeihouScene::SetTactic(20, 5, 10, 6);
    bool learned = false;
    for (int round = 0; round < 20; ++round) {
        CChiikiBuildingData* sentinels = Site(kStoneSentinelType, scene.b, 6, 0, false);
        sentinels->SetDurability(1);
        CUnitData* army = Army(0, scene.a, 1000, 7, 0);
        CPersonData* officer = army->GetLeader();
        officer->SetCategoryExp(5, 1000);
        Attack(army, sentinels);
        Resolve(sentinels);
        ASSERT_TRUE(sentinels->IsVacant());
        EXPECT_FALSE(officer->KnowsTactic(19));
        learned = learned || officer->KnowsTactic(20);
    }
    EXPECT_TRUE(learned) << "70 % a round, 20 rounds";
}

// The sentinels strike back with (1000 - 0) / 10 = 100: an army of 50 goes,
// the next attacker assaults in turn.
TEST_F(MapCombatTest, StoneSentinelsWipeOutAnAttackerAndTheNextStrikes) {
    CChiikiBuildingData* sentinels = Site(kStoneSentinelType, scene.b, 6, 0, false);
    CUnitData* weak = Army(0, scene.a, 50, 7, 0);
    CUnitData* strong = Army(1, scene.a, 5000, 5, 0);
    weak->SetMorale(90);
    strong->SetMorale(80);
    Attack(weak, sentinels);
    Attack(strong, sentinels);
    Resolve(sentinels);
    CUnitData* garrison = sentinels->GetUnit();
    EXPECT_FALSE(IsValidData(weak));
    EXPECT_EQ(strong->GetSoldiers(), 4900);
    // The weak army wears 1 durability, the strong one 2.
    EXPECT_EQ(sentinels->GetDurability(), 97);
    EXPECT_EQ(screen.CallsStartingWith("hakai").size(), 2u);
    EXPECT_EQ(Blows(), (Lines{Blow(garrison, weak, kBlowShot), Blow(garrison, strong, kBlowShot)}));
}

// Three attackers that each survive their exchange: public order, commerce
// and farming drop to 99/100 three times, rounded down each time.
TEST_F(MapCombatTest, ThreeAttackersCutACitysValuesByOnePercentThreeTimes) {
    CCityData* city = scene.cityB;
    city->SetPublicOrder(150);
    city->SetCommerce(1000);
    city->SetFarming(99);
    for (int i = 0; i < 3; ++i) {
        Attack(Army(i, scene.a, 5000, 9, i), city);
    }
    Resolve(city);
    EXPECT_EQ(city->GetForce(), scene.b);
    EXPECT_EQ(city->GetPublicOrder(), 144);
    EXPECT_EQ(city->GetCommerce(), 970);
    EXPECT_EQ(city->GetFarming(), 96);
}

// An attacker that strikes the place its realm's alliance aims at fulfils the
// alliance: the holder's alliance ends; a strike elsewhere leaves it.
TEST_F(MapCombatTest, AStrikeOnTheAlliancesTargetFulfilsTheAlliance) {
    for (bool atTarget : {true, false}) {
        SCOPED_TRACE(atTarget ? "the alliance's target" : "another place");
        fixtures::TwoRealms fresh;
        CForceData* partner = fresh.world.AddForce(3, fresh.world.AddPerson(3, kStatusRuler));
        fresh.a->SetAlly(partner);
        fresh.a->SetAllianceTarget((atTarget ? fresh.cityB : fresh.corpsCity)->GetTypedId());
        fresh.a->SetAllianceTerm(5);
        CUnitData* army = fresh.AddArmy(0, fresh.a, 20, fresh.cityA, 5000, 9, 0);
        Attack(army, fresh.cityB);
        Resolve(fresh.cityB);
        EXPECT_EQ(fresh.a->GetAlly() == partner, !atTarget);
    }
}

// --- The rout ---------------------------------------------------------------------------------

// A unit of 100 soldiers among attackers of 800 (8 times) with morale below 40
// is routed; 799 (T / s = 7), morale 40, or an officer whose own tactic is
// 22 keep it standing.
TEST_F(MapCombatTest, TheRoutNeedsEightTimesTheSoldiersAroundAndMoraleBelowForty) {
    struct Case {
        const char* what;
        int secondAttacker;
        int morale;
        int ownTactic;
        bool routed;
    };
    const Case cases[] = {
        {"8 times, morale 39", 400, 39, -1, true},
        {"just under 8 times", 399, 39, -1, false},
        {"morale 40", 400, 40, -1, false},
        {"a steadfast officer", 400, 39, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TwoRealms fresh;
        CUnitData* unit = fresh.AddArmy(0, fresh.b, 20, fresh.cityB, 100, 6, 0);
        unit->SetMorale(c.morale);
        unit->GetLeader()->SetOwnTacticIndex(c.ownTactic);
        Attack(unit, fresh.cityA);
        CUnitData* one = fresh.AddArmy(1, fresh.a, 21, fresh.cityA, 400, 5, 0);
        CUnitData* two = fresh.AddArmy(2, fresh.a, 22, fresh.cityA, c.secondAttacker, 7, 0);
        Attack(one, unit);
        Attack(two, unit);
        CMapCombatProcess::CheckRout(one, unit);
        EXPECT_EQ(unit->GetState() == kUnitRouted, c.routed);
        if (c.routed) {
            EXPECT_GE(unit->GetStateDays(), 5);
            EXPECT_LE(unit->GetStateDays(), 9);
        }
    }
}

// --- The tactics' signals ---------------------------------------------------------------------

// The resolver is stepped until its attacker's tactics have had their turn
// (state 1007) and the signal arrives by the resolver's id, as a tactic task
// sends it.
TEST_F(MapCombatTest, SignalsSkipTheBlowsTakeTheNextAttackerOrEndTheCombat) {
    struct Case {
        int32_t signal;
        bool firstStrikes;
        bool secondStrikes;
    };
    for (const Case& c : {Case{kResolverSignalSkipBlows, false, true},
                          Case{kResolverSignalNextAttacker, false, true},
                          Case{kResolverSignalPlaceDone, false, false}}) {
        SCOPED_TRACE(c.signal);
        fixtures::TwoRealms fresh;
        CUnitData* defender = fresh.AddArmy(0, fresh.b, 20, fresh.cityB, 5000, 6, 0);
        CUnitData* first = fresh.AddArmy(1, fresh.a, 21, fresh.cityA, 1000, 5, 0);
        CUnitData* second = fresh.AddArmy(2, fresh.a, 22, fresh.cityA, 1000, 7, 0);
        first->SetMorale(90);
        second->SetMorale(80);
        Attack(first, defender);
        Attack(second, defender);
        screen.calls.clear();

        CMapCombatProcess* resolver = nullptr;
        flowtest::Host host([&resolver, defender](CProcess* parent) {
            resolver = new CMapCombatProcess(parent, defender);
            return resolver;
        });
        for (int i = 0; i < 50 && (resolver == nullptr ||
                                   resolver->GetCombatState() != kCombatDefenderTactics);
             ++i) {
            host.Run();
        }
        ASSERT_NE(resolver, nullptr);
        ASSERT_EQ(resolver->GetCombatState(), kCombatDefenderTactics);
        EXPECT_EQ(host.SignalById(kCombatResolverId, c.signal), 1);
        host.RunUntilBack();

        EXPECT_EQ(first->GetSoldiers() < 1000, c.firstStrikes);
        EXPECT_EQ(second->GetSoldiers() < 1000, c.secondStrikes);
        Lines expected;
        if (c.secondStrikes) {
            expected = {Blow(second, defender, kBlowClose), Blow(defender, second, kBlowClose)};
        }
        EXPECT_EQ(Blows(), expected);
    }
}

// The whole seam: the attacker's officer uses a damaging tactic (task 0)
// through the real trigger; the draw of the trigger decides whether he
// tries, so the seeds are walked until he does. Then the outcome of the
// tactic decides how the place's combat goes on.
TEST(MapCombatWithTactics, AnAttackersDamagingTacticDecidesHowTheCombatGoesOn) {
    struct Case {
        const char* what;
        int attackerSoldiers;
        int defenderSoldiers;
        bool defenderStands;
        bool nextStrikes;
    };
    for (const Case& c :
         {Case{"both stand: the blows are skipped", 5000, 5000, true, true},
          Case{"the defender falls: the place is done", 5000, 10, false, false},
          Case{"the attacker's last soldier: the next strikes", 10, 5000, true, true}}) {
        SCOPED_TRACE(c.what);
        bool tried = false;
        for (int seed = 1; seed <= 200 && !tried; ++seed) {
            flowtest::HeihouScene scene;
            CUnitData* attacker = scene.side;
            CUnitData* defender = scene.opponent;
            CUnitData* next = scene.AddArmy(2, scene.a, 4, 5, 1000);
            next->SetMorale(50);
            for (CUnitData* unit : {attacker, next}) {
                unit->SetOrderSecondId(defender->GetTypedId());
            }
            // A careful officer: no duel challenge, only his tactic.
            scene.Officer(attacker, 10, 0)->SetPersonality(3);
            scene.Officer(defender, 20, -1);
            attacker->SetSoldiers(c.attackerSoldiers, kMaxUnitSoldiers);
            defender->SetSoldiers(c.defenderSoldiers, kMaxUnitSoldiers);
            game_srand(seed);

            flowtest::Host host(
                [defender](CProcess* parent) { return new CMapCombatProcess(parent, defender); });
            host.RunUntilBack();
            ASSERT_EQ(host.returns, 1);
            const std::string by = "kougeki " + scene.screen.Id(attacker) + " ";
            const std::string byNext = "kougeki " + scene.screen.Id(next) + " ";
            if (!scene.screen.CallsStartingWith(by).empty()) {
                continue;  // the officer did not try: the ordinary blows
            }
            tried = true;
            EXPECT_EQ(IsValidData(defender), c.defenderStands);
            EXPECT_EQ(!scene.screen.CallsStartingWith(byNext).empty(), c.nextStrikes);
            EXPECT_LT(defender->GetSoldiers(), c.defenderSoldiers);
        }
        EXPECT_TRUE(tried) << "the officer never tried his tactic";
    }
}

// --- The day's combat pass ---------------------------------------------------------------------

// Two armies attacking each other are both attacked objects: each gets its
// resolver, the one of higher morale first, and each strikes once.
TEST_F(MapCombatTest, TheDaysCombatLinksAResolverForEachAttackedObject) {
    CUnitData* ours = Army(0, scene.a, 1000, 7, 0);
    CUnitData* theirs = Army(1, scene.b, 1000, 8, 0);
    ours->SetMorale(80);
    theirs->SetMorale(90);
    Attack(ours, theirs);
    Attack(theirs, ours);
    EXPECT_TRUE(flowtest::RunAsChild(
        [](CProcess* parent) { return new CDailyCombatProcess(parent); }, 200));
    EXPECT_EQ(Blows(), (Lines{Blow(ours, theirs, kBlowClose), Blow(theirs, ours, kBlowClose),
                              Blow(theirs, ours, kBlowClose), Blow(ours, theirs, kBlowClose)}));
}

// A party on an officer mission is no attacked object of the map: its
// resolver is not made, so the under-attack mark that the marks' check kept
// (a confused unit aims at it from next to it) is not cleared by a resolver
// that finds no attacker, as an army's is.
TEST_F(MapCombatTest, ThePartyOfAnOfficerMissionGetsNoResolver) {
    for (bool mission : {true, false}) {
        SCOPED_TRACE(mission ? "on a mission" : "an army");
        fixtures::TwoRealms fresh;
        CUnitData* party = fresh.AddArmy(0, fresh.b, 20, fresh.cityB, 1000, 8, 0);
        party->SetFlags(CUnitData::kFlagMission, mission);
        CUnitData* army = fresh.AddArmy(1, fresh.a, 21, fresh.cityA, 1000, 7, 0);
        Attack(army, party);
        army->SetState(kUnitConfused);
        party->SetUnderAttack(1);
        EXPECT_TRUE(flowtest::RunAsChild(
            [](CProcess* parent) { return new CDailyCombatProcess(parent); }, 200));
        EXPECT_EQ(party->IsUnderAttack() != 0, mission);
    }
}

}  // namespace
