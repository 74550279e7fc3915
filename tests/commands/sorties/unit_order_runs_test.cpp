// The orders to a unit on the map run from the command phase as a player
// gives them: the target picked on the map with two clicks, the march
// policy set with its toggles, and the order process run by the tree. The
// clicks come from an OrderScript, as SDL input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/phase/unit_order_entries.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/sorties/order_yusou_houshin_kettei_dlg.h"
#include "game/world/files/save_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_numbers.h"

namespace {

using commandstest::PhaseTest;

using fixtures::kPassType;

// Gives orders to one unit through the command phase and checks the unit and the saved world
// afterwards. A test queues the player's input first: the target pick or its cancel, then the
// clicks in the policy dialog. Order then sends the menu id and runs the tree, and the dialogs
// opened on the way use up the queue, so input has to be queued before Order is called. The script
// belongs to the fixture and serves successive orders in a loop, which works because Order checks
// that the previous steps were all taken.
class UnitOrderRunTest : public PhaseTest {
protected:
    void SetUp() override {
        PhaseTest::SetUp();
        leader = plain_->AddPerson(10, kStatusOfficer);
        unit = plain_->AddUnit(0, force, leader, 1000, 9, 9);
        ownCity = plain_->AddBuilding(2, force, 0, 14, 5, 1000);
        fort = plain_->AddBuilding(60, force, kPassType, 14, 12, 100);
        // A low value; the war question test raises it to 90 to bring up the question before an
        // attack.
        force->SetRelationBoth(other, 10);
        // The settings the toggles change, all set the other way first.
        unit->SetEngageEnemies(true);
        unit->SetRetreatAllowed(true);
        unit->SetPursuitAllowed(false);
        unit->SetAttackWhenAttackedBit(false);
        // The world is filled before the phase starts, and the unit is selected afterwards because
        // OnMenuCommand takes a menu id and no unit.
        StartPhase(force, false);
        phase->SetSelectedObject(unit);
    }

    // Only queues the clicks, in the order given; they happen later, while Order runs.
    template <class Dialog>
    void Press(std::vector<int> ids) {
        for (const int id : ids) {
            script.Click<Dialog>(id);
        }
    }

    // The counter is raised through the captured pointer while Order runs, so the variable has to
    // live until then.
    void CancelTarget(int* seen) {
        script.Check<COrderShingunDlg>("the target dialog again",
                                       [seen](COrderShingunDlg&) { ++*seen; });
        script.Click<COrderShingunDlg>(COrderDlg::kCancelId);
    }

    // Gives the order of the menu id and runs the tree until the phase waits.
    void Order(int menuId) {
        phase->OnMenuCommand(menuId);
        // The cap of 20 rounds keeps an order that never returns to waiting from hanging the test;
        // the check below then fails instead.
        for (int i = 0; i < 20 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
        EXPECT_TRUE(script.Done()) << "steps taken: " << script.Taken();
    }

    // Writes the world tables to memory so that two states can be compared byte for byte; the
    // fixed clock keeps the time of saving from making them differ.
    std::vector<uint8_t> Saved() {
        std::vector<uint8_t> bytes;
        SaveTablesToBuffer(bytes, "run");
        return bytes;
    }

    ordertest::OrderScript script;
    fixtures::MemoryOptions options;
    // Declared after the options it refers to, so it is destroyed before them; the clock pair
    // below keeps the same order.
    platform::ScopedService<IGameOptions> useOptions{options};
    fixtures::FixedSaveClock clock;
    platform::ScopedService<ISaveClock> useClock{clock};
    CPersonData* leader = nullptr;
    CUnitData* unit = nullptr;
    CChiikiBuildingData* ownCity = nullptr;
    CChiikiBuildingData* fort = nullptr;
};

TEST_F(UnitOrderRunTest, AnAttackOnAnEnemyCityTakesTheChosenPolicy) {
    PickOnMap(script, otherHome);
    Press<COrderShutsujinHoushinKetteiDlg>({1001, 1003, 1004, 1006, COrderDlg::kExecuteId});
    Order(10038);
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(unit->GetOrderTargetId(), otherHome->GetTypedId());
    // The argument is the value to compare with, so a true result for false means the setting is
    // off. It was on in SetUp.
    EXPECT_TRUE(unit->IsEngageEnemies(false));
    EXPECT_TRUE(unit->IsRetreatAllowed(false));
    EXPECT_TRUE(unit->IsPursuitAllowed(true));
    EXPECT_TRUE(unit->IsAttackWhenAttacked(true));
    EXPECT_TRUE(document.modified) << "a command was given";
}

TEST_F(UnitOrderRunTest, AMarchIntoAnOwnCityTakesTheChosenPolicy) {
    PickOnMap(script, ownCity);
    // Clicks 1002 where the attack test clicks 1003, and so retreat stays allowed here while it
    // ends off there.
    Press<COrderShutsujinHoushinKetteiDlg>({1001, 1002, 1004, 1006, COrderDlg::kExecuteId});
    Order(10039);
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandMarch);
    EXPECT_EQ(unit->GetOrderTargetId(), ownCity->GetTypedId());
    EXPECT_TRUE(unit->IsEngageEnemies(false));
    EXPECT_TRUE(unit->IsRetreatAllowed(true));
    EXPECT_TRUE(unit->IsPursuitAllowed(true));
    EXPECT_TRUE(unit->IsAttackWhenAttacked(true));
}

TEST_F(UnitOrderRunTest, ATransportIntoAnOwnFortTakesOnlyTheRetreatSetting) {
    PickOnMap(script, fort);
    Press<COrderYusouHoushinKetteiDlg>({1001, COrderDlg::kExecuteId});
    Order(10051);
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandTransport);
    EXPECT_EQ(unit->GetOrderTargetId(), fort->GetTypedId());
    EXPECT_TRUE(unit->IsRetreatAllowed(false));
    EXPECT_TRUE(unit->IsEngageEnemies(true)) << "left as it was";
}

TEST_F(UnitOrderRunTest, CancellingTheTargetGivesNoCommandAndChangesNothing) {
    for (int menuId : {10038, 10039, 10051}) {
        document.modified = false;
        const std::vector<uint8_t> before = Saved();
        int targets = 0;
        CancelTarget(&targets);
        Order(menuId);
        EXPECT_EQ(targets, 1) << menuId;
        EXPECT_FALSE(document.modified) << menuId;
        EXPECT_EQ(Saved(), before) << menuId;
    }
}

TEST_F(UnitOrderRunTest, ANoToAWarQuestionOrACancelledPolicyGoesBackToTheTarget) {
    force->SetRelationBoth(other, 90);
    struct Case {
        std::string name;
        bool answer;
        bool policyCancelled;
    };
    // A refusal returns to the target straight away, so no policy click is queued; a yes opens the
    // policy dialog, which is then cancelled. Either way the target dialog is seen twice, once for
    // the pick and once for the cancel.
    for (const Case& c :
         {Case{"war question refused", false, false}, Case{"policy cancelled", true, true}}) {
        flowMessages.calls.clear();
        flowMessages.answer = c.answer;
        int targets = 0;
        PickOnMap(script, otherHome, &targets);
        if (c.policyCancelled) {
            Press<COrderShutsujinHoushinKetteiDlg>({COrderDlg::kCancelId});
        }
        CancelTarget(&targets);
        Order(10038);
        EXPECT_EQ(targets, 2) << c.name;
        EXPECT_NE(unit->GetOrderType(), CUnitData::kCommandAttack) << c.name;
        ASSERT_FALSE(flowMessages.calls.empty()) << c.name;
        EXPECT_EQ(flowMessages.calls[0].text, "M6051 " + std::to_string(other->GetIndex()))
            << c.name;
    }
}

TEST_F(UnitOrderRunTest, ACancelledMarchOrTransportPolicyGoesBackToTheTarget) {
    struct Case {
        const char* name;
        int menuId;
        CChiikiBuildingData* target;
    };
    for (const auto& [name, menuId, target] :
         {Case{"march", 10039, ownCity}, Case{"transport", 10051, fort}}) {
        // The comparison covers the saved tables as a whole, so a setting or an order left behind
        // by the cancelled dialog would show.
        const std::vector<uint8_t> before = Saved();
        int targets = 0;
        PickOnMap(script, target, &targets);
        if (menuId == 10039) {
            Press<COrderShutsujinHoushinKetteiDlg>({COrderDlg::kCancelId});
        } else {
            Press<COrderYusouHoushinKetteiDlg>({COrderDlg::kCancelId});
        }
        CancelTarget(&targets);
        Order(menuId);
        EXPECT_EQ(targets, 2) << name;
        EXPECT_EQ(Saved(), before) << name;
    }
}

}  // namespace
