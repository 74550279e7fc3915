// The orders to a unit on the map: which units may take one and what the
// menu explains, which map objects are targets, and the war questions an
// attack asks first.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/phase/command_phase.h"
#include "commands/phase/unit_order_entries.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using commandstest::NumberedMessages;

constexpr int kFieldWorkType = 10;  // a palisade: an obstacle
using fixtures::kPassType;

// Each test gets a fresh two-realm world with army belonging to force a. For as long as the
// fixture lives, messages turns each text into an id and questions records what is asked, so the
// tests compare ids and calls instead of wording.
class UnitOrderEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An entry refuses a force that is not player-controlled, as force b shows further down,
        // so the rows that expect an available order depend on this.
        realms.a->SetPlayerControlled(true);
        army = realms.AddArmy(0, realms.a, 20, realms.cityA, 1000, 3, 3);
    }

    std::string Reason(CProcess& process) {
        std::string text;
        process.GetReasonText(text);
        return text;
    }

    // A unit of force a in the order its attack aims at the target unit.
    void Attack(CUnitData* attacker, CUnitData* target) {
        // Both parts are needed: the order type says that the unit attacks, and the target id says
        // whom. The id carries the kind as well as the index, because indexes alone would not tell
        // a unit from a building.
        attacker->SetOrderType(CUnitData::kCommandAttack, true);
        attacker->SetOrderTargetId(MakeTypedId(kKindUnit, target->GetIndex()));
    }

    fixtures::TwoRealms realms;
    CUnitData* army = nullptr;
    // Declared before the scope that registers it. Members are built in this order and destroyed
    // in reverse, so the engine exists before its registration and outlives it. The same holds for
    // questions and useQuestions.
    NumberedMessages messages;
    platform::ScopedService<IMessageEngines> useMessages{messages};
    flowtest::RecordingMessages questions;
    platform::ScopedService<IFlowMessages> useQuestions{questions};
};

// Runs the three orders over one shared army. A refusal gives the same text for all three, while
// an available order gives its own. Being engaged is no obstacle: that row expects the same result
// as a ready unit.
TEST_F(UnitOrderEntryTest, AUnitInDisarrayOrThatHasActedCannotBeOrdered) {
    struct Case {
        std::string name;
        int state;
        bool acted;
        int available;
        std::string attack;
        std::string march;
        std::string transport;
    };
    const Case cases[] = {
        {"routed", kUnitRouted, false, 0, "M6047", "M6047", "M6047"},
        {"confused", kUnitConfused, false, 0, "M6048", "M6048", "M6048"},
        {"without formation", kUnitBroken, false, 0, "M6049", "M6049", "M6049"},
        {"deceived", kUnitDeceived, false, 0, "M6050", "M6050", "M6050"},
        // The state is looked at before the acted mark.
        {"routed and acted", kUnitRouted, true, 0, "M6047", "M6047", "M6047"},
        {"acted", kUnitNormal, true, 0, "M6043", "M6043", "M6043"},
        {"engaged", kUnitEngaged, false, 1, "M6046", "M6045", "M6044"},
        {"ready", kUnitNormal, false, 1, "M6046", "M6045", "M6044"},
    };
    for (const Case& c : cases) {
        army->SetState(c.state);
        // Written in each row, also when false, because army is shared: without it the "engaged"
        // row would inherit the mark from the "acted" row and be refused.
        army->SetFlags(CUnitData::kFlagActed, c.acted);
        CKougekiEntry attack(nullptr, realms.a, army);
        CShingunEntry march(nullptr, realms.a, army);
        CUnitYusouEntry transport(nullptr, realms.a, army);
        EXPECT_EQ(attack.CheckAvailable(), c.available) << c.name;
        EXPECT_EQ(march.CheckAvailable(), c.available) << c.name;
        EXPECT_EQ(transport.CheckAvailable(), c.available) << c.name;
        // The bare "M6046" also shows that no record goes with the message, since NumberedMessages
        // would append its index after a space.
        EXPECT_EQ(Reason(attack), c.attack) << c.name;
        EXPECT_EQ(Reason(march), c.march) << c.name;
        EXPECT_EQ(Reason(transport), c.transport) << c.name;
    }
}

TEST_F(UnitOrderEntryTest, TheFactoryMakesEachUnitOrderOnTheSelectedUnit) {
    CCommandPhase phase(nullptr, realms.a, army);
    struct Case {
        int code;
        // A plain function pointer is enough because the lambdas capture nothing. It lets each row
        // carry its own type test.
        bool (*isClass)(CProcess*);
    };
    const Case cases[] = {
        {38, [](CProcess* p) { return dynamic_cast<CKougekiEntry*>(p) != nullptr; }},
        {39, [](CProcess* p) { return dynamic_cast<CShingunEntry*>(p) != nullptr; }},
        {51, [](CProcess* p) { return dynamic_cast<CUnitYusouEntry*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        // CreateById returns a raw pointer, which the unique_ptr takes over; entry below is just
        // another view of the same object.
        std::unique_ptr<CProcess> made(phase.CreateById(c.code));
        ASSERT_NE(made, nullptr) << c.code;
        EXPECT_TRUE(c.isClass(made.get())) << c.code;
        // The unit and the kind are read through the common base. Code 39, for example, has to
        // give a CShingunEntry that reports kind 39 and holds the army the phase was built with.
        auto* entry = dynamic_cast<CUnitOrderEntry*>(made.get());
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_EQ(entry->GetUnit(), army) << c.code;
        EXPECT_EQ(entry->GetKind(), c.code) << c.code;
    }
}

TEST_F(UnitOrderEntryTest, NoUnitOrAComputersForceGivesNoOrder) {
    CKougekiEntry none(nullptr, realms.a, nullptr);
    EXPECT_EQ(none.CheckAvailable(), 0);
    // The force handed to the entry decides, not the unit's own: army belongs to the player's
    // force a, yet the order is refused because b is passed.
    CKougekiEntry computers(nullptr, realms.b, army);
    EXPECT_EQ(computers.CheckAvailable(), 0);
    EXPECT_EQ(Reason(computers), kNotPlayerForceText);
}

TEST_F(UnitOrderEntryTest, AttackTargetsAndMarchDestinationsFollowTheRulerOfTheUnitsForce) {
    CChiikiBuildingData* ownFort = realms.world.AddBuilding(60, realms.a, kPassType, 3, 8, 100);
    CChiikiBuildingData* ownPalisade =
        realms.world.AddBuilding(61, realms.a, kFieldWorkType, 4, 8, 0);
    CChiikiBuildingData* enemyFort = realms.world.AddBuilding(62, realms.b, kPassType, 9, 8, 100);
    CChiikiBuildingData* vacant = realms.world.AddBuilding(63, realms.b, kPassType, 12, 8, 100);
    // Apart from its place the site is set up like enemyFort, so the zero durability is what takes
    // it out of the attack targets.
    vacant->SetDurabilityWord(0);
    CChiikiBuildingData* building = realms.world.AddBuilding(64, realms.b, kPassType, 14, 8, 100);
    // The flag shares a word with the durability. The 10 keeps that word from being a plain zero,
    // so this row tests the flag and not the vacant case again.
    building->SetDurabilityWord(CChiikiBuildingData::kUnderConstruction | 10);
    CUnitData* enemy = realms.AddArmy(1, realms.b, 21, realms.cityB, 500, 9, 3);
    CUnitData* resting = realms.AddArmy(2, realms.b, 22, realms.cityB, 500, 9, 5);
    // Otherwise set up like the enemy unit that can be attacked; clearing this flag is what drops
    // it from the list.
    resting->SetFlags(CUnitData::kFlagDeployed, false);
    CUnitData* friendly = realms.AddArmy(3, realms.a, 23, realms.cityA, 500, 4, 3);
    CUnitData* corpsUnit = realms.AddArmy(4, realms.corps, 24, realms.corpsCity, 500, 5, 3);
    struct Case {
        std::string name;
        CMapObjectData* object;
        bool attack;
        bool march;
    };
    const Case cases[] = {
        {"own city", realms.cityA, false, true},
        {"the corps' city (same ruler)", realms.corpsCity, false, true},
        {"own fort", ownFort, false, true},
        {"own palisade", ownPalisade, true, false},
        {"enemy city", realms.cityB, true, false},
        {"enemy fort", enemyFort, true, false},
        {"vacant site", vacant, false, false},
        {"building under construction", building, false, false},
        {"enemy unit", enemy, true, false},
        {"enemy unit not deployed", resting, false, false},
        {"own unit", friendly, false, false},
        {"the corps' unit", corpsUnit, false, false},
        {"the unit itself", army, false, false},
    };
    // Separate lists, each filled once for army, let a row tell "target", "destination" and
    // "neither" apart. An own palisade is a target but no destination, and a vacant site is
    // neither.
    CMapObjectList attacks;
    CMapObjectList marches;
    SelectAttackCandidates(attacks, army);
    SelectMarchDestinations(marches, army);
    for (const Case& c : cases) {
        EXPECT_EQ(attacks.Contains(c.object) != 0, c.attack) << c.name;
        EXPECT_EQ(marches.Contains(c.object) != 0, c.march) << c.name;
    }
}

TEST_F(UnitOrderEntryTest, ABuildingWhoseGarrisonIsTheUnitIsNoDestination) {
    CMapObjectList ofGarrison;
    // A garrison is itself a unit, so it can be passed as the one that marches. Its own city drops
    // out, although the same city is a destination for army.
    SelectMarchDestinations(ofGarrison, &realms.cityA->Garrison());
    EXPECT_EQ(ofGarrison.Contains(realms.cityA), 0);
    // Guards against an empty list, which would also satisfy the check above.
    EXPECT_NE(ofGarrison.Contains(realms.corpsCity), 0);
}

// Walks AskWarQuestions through relation, coalition and alliance, in the order it asks them. A
// refusal ends the questions and makes the result false; with nothing to ask, the result is true.
TEST_F(UnitOrderEntryTest, WarQuestionsAreAskedOnlyWhileNoOwnUnitAttacksThatSide) {
    // A third realm that the coalition aims at.
    CPersonData* targetRuler = realms.world.AddPerson(30, kStatusRuler);
    CForceData* coalitionTarget = realms.world.AddForce(5, targetRuler);
    CUnitData* victim = realms.AddArmy(5, coalitionTarget, 31, nullptr, 500, 12, 12);
    CUnitData* enemy = realms.AddArmy(1, realms.b, 21, realms.cityB, 500, 9, 3);
    CUnitData* other = realms.AddArmy(2, realms.a, 22, realms.cityA, 500, 4, 4);
    const std::string relation = "M6051 " + std::to_string(realms.b->GetIndex());
    // Names the ruler of the coalition's target and the asking force, whereas the other two
    // questions name force b.
    const std::string coalition = "M5999 " + std::to_string(targetRuler->GetIndex()) + " " +
                                  std::to_string(realms.a->GetIndex());
    const std::string ally = "M6000 " + std::to_string(realms.b->GetIndex());
    struct Case {
        std::string name;
        // A relation of 10 raises no question and 60 does. The rows do not pin down where between
        // them the limit lies.
        int relationValue;
        bool inCoalition;
        bool allied;
        // Which side another unit of the realm already attacks: 0 none, 1
        // force b, 2 the coalition's target.
        int attacking;
        bool answer;
        std::vector<std::string> asked;
        bool result;
    };
    const Case cases[] = {
        {"hostile", 10, false, false, 0, false, {}, true},
        {"friendly", 60, false, false, 0, true, {relation}, true},
        {"friendly, refused", 60, false, false, 0, false, {relation}, false},
        {"friendly, already at war with it", 60, false, false, 1, false, {}, true},
        {"coalition partners", 10, true, false, 0, true, {coalition}, true},
        {"coalition partners, refused", 10, true, false, 0, false, {coalition}, false},
        // Attacking the coalition's target counts as attacking a coalition
        // side only when that target is in the coalition itself: it is not.
        {"coalition, already attacking its target", 10, true, false, 2, true, {coalition}, true},
        {"coalition, already attacking a partner", 10, true, false, 1, true, {}, true},
        // Outside a coalition no unit counts as attacking an ally.
        {"allied", 10, false, true, 0, true, {ally}, true},
        {"allied, already attacking it", 10, false, true, 1, true, {ally}, true},
        {"allied, refused", 10, false, true, 0, false, {ally}, false},
        {"everything, yes", 60, true, true, 0, true, {relation, coalition, ally}, true},
        {"everything, first refused", 60, true, true, 0, false, {relation}, false},
    };
    for (const Case& c : cases) {
        // The forces are shared by all rows, so each row rewrites the relation, the coalition
        // marks and the allies, passing false or null where they do not apply.
        realms.a->SetRelationBoth(realms.b, c.relationValue);
        realms.a->SetCoalitionMember(c.inCoalition);
        realms.b->SetCoalitionMember(c.inCoalition);
        coalitionTarget->SetCoalitionTarget(c.inCoalition);
        realms.a->SetAlly(c.allied ? realms.b : nullptr);
        realms.b->SetAlly(c.allied ? realms.a : nullptr);
        // Drops the attack left by the row before. Otherwise "coalition partners", which follows a
        // row where other attacks force b, would count as already fighting that side and ask
        // nothing.
        other->SetOrderType(0, true);
        if (c.attacking == 1) {
            Attack(other, enemy);
        } else if (c.attacking == 2) {
            Attack(other, victim);
        }
        questions.calls.clear();
        // One answer serves every question of a row. In "friendly, already at war with it" it is
        // false and the result is still true, which shows that nothing was asked.
        questions.answer = c.answer;
        // The question is about city B while other may be attacking a unit of force b: what counts
        // is the side attacked, not the particular object.
        EXPECT_EQ(AskWarQuestions(realms.a, realms.cityB), c.result) << c.name;
        std::vector<std::string> asked;
        for (const flowtest::MessageCall& call : questions.calls) {
            asked.push_back(call.text);
        }
        // Comparing the whole list checks order and number too. With everything set and a yes,
        // three questions come in turn; with a no, the relation question stands alone.
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

TEST_F(UnitOrderEntryTest, TargetsOfTheSameRulerOrWithoutForceAskNothing) {
    // A friendly relation is set so that silence comes from the targets themselves; 60 was already
    // enough to raise the question about city B.
    realms.a->SetRelationBoth(realms.b, 90);
    CChiikiBuildingData* unowned = realms.world.AddBuilding(70, nullptr, kPassType, 15, 15, 100);
    // The element type is spelled out because the pointers have different types. The three targets
    // are a city under the same ruler, a building without a force and a unit of the asking force.
    for (CMapObjectData* target : std::vector<CMapObjectData*>{realms.corpsCity, unowned, army}) {
        questions.calls.clear();
        // With a refusal waiting, a question asked by mistake would show up in the recorded calls
        // and could also turn the result false.
        questions.answer = false;
        EXPECT_TRUE(AskWarQuestions(realms.a, target));
        EXPECT_TRUE(questions.calls.empty());
    }
}

}  // namespace
