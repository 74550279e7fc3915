/*
 * Sends units out of a city, either to march or attack or to build something, and checks the unit
 * that results, the city it left and the price paid. A CUnitDispatchOrder carries the choice of
 * officers, soldiers, formations and target; the tests fill the fixture's order, hand it to a
 * sortie or construction process and look into the unit record that was free beforehand. Other
 * tests only ask IsAvailable after changing one thing. The order and the scene are shared by all
 * cases of a test, so each case has to restore what the previous one changed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/flow/execution/city_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using flowtest::CityScene;
using Records = std::vector<const CGameData*>;

using fixtures::kPalisadeType;
constexpr int kFortWork = 7;

// Officer 10 of city A leads units out of its garrison of 1000.
class CityDispatch : public ::testing::Test, public CityScene {
public:
    // The members are public because the case tables' lambdas reach them through a CityDispatch&,
    // which protected access would not allow from a derived test.
    CityDispatch() {
        officer = AddOfficer(10);
        officer->SetAbility(0, 80);
        order.officers.AddTail(officer);
        order.soldiers = 600;
    }

    CUnitData* RunSortie(CGameData* target) {
        order.landFormation = GetJinkeiData(0);
        order.waterFormation = GetJinkeiData(21);
        order.target = target;
        return RunAndFindUnit(
            [this](CProcess* parent) { return new CShutsujinProcess(parent, officer, order); });
    }
    template <class Make>
    CUnitData* RunAndFindUnit(Make make) {
        // Remembers the first free record before the run and expects the command to take just that
        // one. It is valid afterwards only if a unit was formed; with every record in use there is
        // no slot and the answer is null.
        CUnitData* slot = FindFreeUnitData();
        flowtest::Host host([&make](CProcess* parent) { return make(parent); });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1);
        return slot != nullptr && IsValidData(slot) ? slot : nullptr;
    }
    static void UseEveryUnitRecord() {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            unit->SetIndex(i);
            unit->SetState(kUnitNormal);
        }
    }

    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    CPersonData* officer = nullptr;
    CUnitDispatchOrder order;
};

TEST_F(CityDispatch, ASortieMarchesToOwnPlacesAndAttacksEverythingElse) {
    CChiikiBuildingData* palisade = scene.world.AddBuilding(60, nullptr, kPalisadeType, 3, 1, 0);
    // An obstacle is its own side's through the city it belongs to, and still draws the attack
    // order 38; of these targets only the corps' city is marched to.
    palisade->SetCity(city);
    CUnitData* army = scene.AddArmy(5, scene.b, 20, scene.cityB, 2000, 9, 1);
    struct Case {
        const char* name;
        CGameData* target;
        int orderType;
        uint32_t speech;
    };
    const Case cases[] = {
        {"the corps' city", scene.corpsCity, 39, 5700},
        {"an own obstacle", palisade, 38, 5506},
        {"a foreign city", scene.cityB, 38, 5506},
        {"a unit", army, 38, 5506},
    };
    fixtures::FormationValues costly;
    // Formation 0 is the one RunSortie sends on land. With no upkeep the check of the funds would
    // hold even if nothing were paid.
    costly.upkeep = 30;
    scene.world.SetFormation(0, costly);
    a->SetPlayerControlled(true);
    for (const Case& c : cases) {
        messages.calls.clear();
        a->SetFunds(10000);
        city->SetGarrisonSoldiers(1000, 0);
        officer->SetFlagMask(CPersonData::kFlagActed, false);
        city->Garrison().AddOfficer(officer);
        order.orderDays = 20;
        order.engageEnemies = 1;
        order.allowPursuit = 1;
        CUnitData* unit = RunSortie(c.target);
        ASSERT_NE(unit, nullptr) << c.name;
        EXPECT_EQ(unit->GetOrderType(), c.orderType) << c.name;
        EXPECT_EQ(unit->GetOrderTargetId(), c.target->GetTypedId()) << c.name;
        EXPECT_EQ(unit->GetSoldiers(), 600) << c.name;
        EXPECT_EQ(city->GetSoldiers(), 400) << c.name;
        EXPECT_EQ(unit->GetLeader(), officer) << c.name;
        EXPECT_EQ(unit->GetWaterFormationIndex(), 21) << c.name;
        EXPECT_EQ(unit->GetOrderDays(), 20) << c.name;
        EXPECT_NE(unit->GetFlags() & CUnitData::kFlagActed, 0u) << c.name;
        EXPECT_TRUE(unit->IsEngageEnemies(true) && unit->IsPursuitAllowed(true)) << c.name;
        EXPECT_TRUE(unit->IsRetreatAllowed(false) && unit->IsAttackWhenAttacked(false)) << c.name;
        // The formations' upkeep is paid, and the garrison chose its leader
        // again once the officer left.
        ASSERT_GT(unit->FormationUpkeep(), 0) << c.name;
        EXPECT_EQ(a->GetFunds(), 10000 - unit->FormationUpkeep()) << c.name;
        EXPECT_EQ(city->Garrison().GetLeader(), scene.rulerA) << c.name;
        const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
        ASSERT_EQ(spoken.size(), 1u) << c.name;
        EXPECT_EQ(spoken[0].id, c.speech) << c.name;
        EXPECT_EQ(spoken[0].values[0], 19) << c.name;
        // Empties the unit and then its record, so that the next case finds a free record and an
        // officer who belongs to no unit.
        unit->ClearOfficers();
        unit->Clear();
    }
}

TEST_F(CityDispatch, SortieAvailability) {
    struct Case {
        const char* name;
        void (*change)(CityDispatch&);
        bool available;
    };
    const Case cases[] = {
        {"as ordered", [](CityDispatch&) {}, true},
        {"every officer has acted",
         [](CityDispatch& t) { t.officer->SetFlagMask(CPersonData::kFlagActed, true); }, false},
        {"no land formation", [](CityDispatch& t) { t.order.landFormation = nullptr; }, false},
        {"no water formation", [](CityDispatch& t) { t.order.waterFormation = nullptr; }, false},
        {"no soldiers", [](CityDispatch& t) { t.order.soldiers = 0; }, false},
        {"no target", [](CityDispatch& t) { t.order.target = nullptr; }, false},
        {"the source is engaged", [](CityDispatch& t) { t.city->SetEngagedBoth(1); }, false},
        {"the source is confused", [](CityDispatch& t) { t.city->SetGarrisonState(6); }, false},
        {"the officer has no source",
         [](CityDispatch& t) {
             t.city->Garrison().RemoveOfficer(t.officer);
             t.officer->SetLocation(nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        // Taken out first and then put back, so the officer stands in the garrison once, whether
        // or not the case before had changed that.
        city->Garrison().RemoveOfficer(officer);
        city->Garrison().AddOfficer(officer);
        city->SetEngagedBoth(0);
        city->SetGarrisonState(kUnitNormal);
        officer->SetFlagMask(CPersonData::kFlagActed, false);
        order.landFormation = GetJinkeiData(0);
        order.waterFormation = GetJinkeiData(21);
        order.soldiers = 600;
        order.target = scene.cityB;
        // Comes after every reset, which would otherwise undo it. Each case then differs from the
        // accepted order in one point.
        c.change(*this);
        CShutsujinProcess process(nullptr, officer, order);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
}

TEST_F(CityDispatch, TheOrderCodeAndTheOfficerSlots) {
    CUnitDispatchOrder empty;
    // -1 stands for no target and for no work; an officer slot nobody has set holds 9.
    EXPECT_EQ(empty.GetOrderCode(), -1);
    EXPECT_EQ(empty.workType, -1);
    EXPECT_EQ(empty.positions[4], 9);
    order.target = scene.corpsCity;
    EXPECT_EQ(order.GetOrderCode(), 39);
    order.target = scene.cityB;
    EXPECT_EQ(order.GetOrderCode(), 38);

    CPersonData* second = AddOfficer(11);
    order.officers.AddTail(second);
    // The call answers with the officer's index in the list, here 1, and writes the position into
    // the slot of that index.
    EXPECT_EQ(order.SetOfficerPosition(second, 4), 1);
    EXPECT_EQ(order.positions[1], 4);
    // An officer who is not in the list gets the number of officers as index, 2 here and 6 below,
    // so a caller has to compare with the count before using it.
    EXPECT_EQ(order.IndexOfOfficer(scene.rulerB), 2);
    // Only the first five officers have slots.
    for (int n = 12; n < 15; ++n) {
        order.officers.AddTail(AddOfficer(n));
    }
    CPersonData* sixth = AddOfficer(15);
    order.officers.AddTail(sixth);
    // The index 5 comes back although nothing was stored: it lies past the last slot, 4, and the
    // positions checked below are unchanged.
    EXPECT_EQ(order.SetOfficerPosition(sixth, 4), 5);
    EXPECT_EQ(order.IndexOfOfficer(scene.rulerB), 6);
    EXPECT_EQ(order.positions, (std::array<int32_t, 5>{9, 4, 9, 9, 9}));

    CUnitDispatchOrder copy;
    // The flag decides whether the target comes along with the officers.
    copy.CopyFrom(order, false);
    EXPECT_EQ(copy.officers.GetCount(), 6);
    EXPECT_EQ(copy.target, nullptr);
    copy.CopyFrom(order, true);
    EXPECT_EQ(copy.target, scene.cityB);
}

TEST_F(CityDispatch, WithoutAFreeUnitRecordNothingIsTakenOrMarked) {
    UseEveryUnitRecord();
    order.landFormation = GetJinkeiData(0);
    order.waterFormation = GetJinkeiData(21);
    order.target = scene.cityB;
    // The order asks for position 3 and tactic 4, while the officer has position 9 and no own
    // tactic, -1. If the command touched the officer before finding a record, the checks below
    // would show 3 and 4.
    order.positions[0] = 3;
    order.tactics[0] = GetHeihouData(4);
    officer->SetUnitPosition(9);
    flowtest::LoadWorkType(kFortWork, 300);
    CChiikiBuildingData* site = scene.world.AddBuilding(61, nullptr, -1, 3, 0, 0);
    // Durability 0 makes the site free to build on, so that the missing unit record is the one
    // reason left for refusing construction.
    site->SetDurabilityWord(0);
    for (bool construction : {false, true}) {
        CUnitDispatchOrder sent = order;
        sent.workType = kFortWork;
        sent.targetSquare = scene.world.Square(3, 0);
        flowtest::Host host([&](CProcess* parent) -> CProcess* {
            if (construction) {
                return new CKensetsuProcess(parent, officer, sent);
            }
            return new CShutsujinProcess(parent, officer, sent);
        });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1);
        if (construction) {
            EXPECT_EQ(CKensetsuProcess(nullptr, officer, sent).IsAvailable(), 0);
        } else {
            EXPECT_EQ(CShutsujinProcess(nullptr, officer, sent).IsAvailable(), 0);
        }
        EXPECT_EQ(officer->GetUnitPosition(), 9) << construction;
        EXPECT_EQ(officer->GetOwnTacticIndex(), -1) << construction;
        EXPECT_EQ(city->GetSoldiers(), 1000) << construction;
        EXPECT_EQ(a->GetFunds(), 10000) << construction;
        EXPECT_EQ(officer->GetLocation(), &city->Garrison()) << construction;
        EXPECT_TRUE(messages.calls.empty()) << construction;
    }
}

class Construction : public CityDispatch {
public:
    Construction() {
        flowtest::LoadWorkType(kFortWork, 300);
        // Loaded as well so that the stone sentinel cases hang on the officer's tactic and not on
        // a work type without data.
        flowtest::LoadWorkType(16, 100);
        site = scene.world.AddBuilding(61, nullptr, -1, 3, 0, 0);
        site->SetDurabilityWord(0);
        order.workType = kFortWork;
        order.targetSquare = scene.world.Square(3, 0);
        order.soldiers = 300;
    }
    CChiikiBuildingData* site = nullptr;
};

TEST_F(Construction, AWorkUnitGoesOutToTheSquareAndTheForcePays) {
    a->SetPlayerControlled(true);
    // The order holds a square, not a building, and looks up the building that stands on it.
    ASSERT_EQ(order.GetTargetBuilding(), site);
    CUnitData* unit = RunAndFindUnit(
        [this](CProcess* parent) { return new CKensetsuProcess(parent, officer, order); });
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetOrderType(), 34 + kFortWork);
    EXPECT_EQ(unit->GetOrderTargetId(), order.targetSquare->GetTypedId());
    // This test puts no formations into the order; the command chooses 13 and 24 for a work unit
    // by itself.
    EXPECT_EQ(unit->GetFormationIndex(), 13);
    EXPECT_EQ(unit->GetWaterFormationIndex(), 24);
    EXPECT_NE(unit->GetFlags() & 0x100000u, 0u);
    EXPECT_EQ(unit->GetSoldiers(), 300);
    EXPECT_EQ(a->GetFunds(), 10000 - 300);
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5512u);
    EXPECT_EQ(spoken[0].records, (Records{officer, officer, site}));
}

TEST_F(Construction, Availability) {
    struct Case {
        const char* name;
        void (*change)(Construction&);
        bool available;
    };
    // 299 funds are one short of the 300 the work costs. Type 16 appears twice with the tactic as
    // the sole difference, which ties the refusal to tactic 20.
    const Case cases[] = {
        {"as ordered", [](Construction&) {}, true},
        {"a site in use", [](Construction& t) { t.site->SetDurabilityWord(50); }, false},
        {"too few funds", [](Construction& t) { t.a->SetFunds(299); }, false},
        {"no soldiers", [](Construction& t) { t.order.soldiers = 0; }, false},
        {"a work type out of range", [](Construction& t) { t.order.workType = 5; }, false},
        {"a hidden realm", [](Construction& t) { t.a->SetInfoHidden(true); }, false},
        {"stone sentinels without tactic 20", [](Construction& t) { t.order.workType = 16; },
         false},
        {"stone sentinels with tactic 20",
         [](Construction& t) {
             t.order.workType = 16;
             t.officer->SetTacticKnown(20, true);
         },
         true},
    };
    for (const Case& c : cases) {
        // Every field a case may change is set back first, tactic 20 included, so the order of the
        // cases does not matter.
        site->SetDurabilityWord(0);
        a->SetFunds(10000);
        a->SetInfoHidden(false);
        order.soldiers = 300;
        order.workType = kFortWork;
        officer->SetTacticKnown(20, false);
        c.change(*this);
        CKensetsuProcess process(nullptr, officer, order);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
}

}  // namespace
