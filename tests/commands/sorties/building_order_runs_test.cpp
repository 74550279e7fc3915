// The sortie, construction and transport entries run from the command
// phase: the steps back between their dialogs, and what reaches the world
// when the player executes or gives up. The clicks come from an
// OrderScript, as SDL input.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "commands/phase/building_order_entries.h"
#include "commands/sorties/order_kensetsu_dlg.h"
#include "commands/sorties/order_kensetsu_houshin_kettei_dlg.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/sorties/order_yusou_dlg.h"
#include "commands/sorties/order_yusou_houshin_kettei_dlg.h"
#include "game/world/files/save_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using commandstest::PhaseTest;

// The player's realm holds its city at (5, 5), whose garrison is the ruler
// alone, and a fort at (14, 12); a vacant site waits at (20, 5).
class BuildingOrderRunTest : public PhaseTest {
protected:
    void SetUp() override {
        PhaseTest::SetUp();
        fort = plain_->AddBuilding(60, force, 7, 14, 12, 100);
        site = plain_->AddBuilding(61, nullptr, -1, 20, 5, 0);
        site->SetDurabilityWord(0);
        force->SetFunds(5000);
        StartPhase(force, false);
        phase->SetSelectedObject(home);
    }

    // Clicks the buttons of a running dialog of class Dialog; |seen| counts
    // the dialog's runs.
    template <class Dialog>
    void Press(std::vector<int> ids, int* seen = nullptr) {
        if (seen != nullptr) {
            script.Check<Dialog>("count", [seen](Dialog&) { ++*seen; });
        }
        for (const int id : ids) {
            script.Click<Dialog>(id);
        }
    }

    // A right click in the middle of the running dialog: it must end the
    // run there and then, as the cancel button does.
    template <class Dialog>
    void RightClick() {
        script.On<Dialog>("right click", [](Dialog& d) {
            const DibRect& rect = d.GetDialogRect();
            platform::Point at{(rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2};
            VwClientToScreen(d.GetSafeHwnd(), &at);
            ordertest::PushClickAt(at.x, at.y, SDL_BUTTON_RIGHT);
            return true;
        });
    }

    void Order(int code) {
        phase->OnMenuCommand(10000 + code);
        for (int i = 0; i < 30 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
        EXPECT_TRUE(script.Done()) << "steps taken: " << script.Taken();
    }

    std::vector<uint8_t> Saved() {
        std::vector<uint8_t> bytes;
        SaveTablesToBuffer(bytes, "run");
        return bytes;
    }

    static std::vector<int32_t> LinkWords() {
        std::vector<int32_t> words;
        for (int i = 0; i < kPersonCount; ++i) {
            const CPersonData* person = GetPersonData(i);
            words.push_back(person != nullptr ? person->GetLinkWord() : 0);
        }
        return words;
    }

    // The force's units on the map (not garrisons).
    std::vector<CUnitData*> FieldUnits() {
        std::vector<CUnitData*> found;
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() && unit->GetForce() == force) {
                found.push_back(unit);
            }
        }
        return found;
    }

    ordertest::OrderScript script;
    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    fixtures::FixedSaveClock clock;
    platform::ScopedService<ISaveClock> useClock{clock};
    CChiikiBuildingData* fort = nullptr;
    CChiikiBuildingData* site = nullptr;
};

TEST_F(BuildingOrderRunTest, ATransportSendsAUnitWithOrder51ToTheFort) {
    const int before = home->GetSoldiers();
    Press<COrderYusouDlg>({COrderDlg::kExecuteId});
    PickOnMap(script, fort);
    Press<COrderYusouHoushinKetteiDlg>({COrderDlg::kExecuteId});
    Order(11);
    const std::vector<CUnitData*> units = FieldUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->GetOrderType(), 51);
    EXPECT_EQ(units[0]->GetOrderTargetId(), fort->GetTypedId());
    EXPECT_EQ(units[0]->GetLeader(), ruler);
    EXPECT_EQ(home->GetSoldiers(), before - units[0]->GetSoldiers());
    EXPECT_TRUE(document.modified) << "a command was given";
}

TEST_F(BuildingOrderRunTest, CancelledStepsGoBackAndGivingUpLeavesTheWorldAsItWas) {
    const std::vector<uint8_t> saved = Saved();
    const std::vector<int32_t> links = LinkWords();
    int makeUps = 0;
    int targets = 0;
    // Make-up, target cancelled, make-up again (the commander kept), target
    // chosen, policy cancelled, target again (the fort kept) cancelled,
    // make-up cancelled.
    Press<COrderYusouDlg>({COrderDlg::kExecuteId}, &makeUps);
    Press<COrderShingunDlg>({COrderDlg::kCancelId}, &targets);
    script.Check<COrderYusouDlg>("the values so far",
                                 [this](COrderYusouDlg& d) { EXPECT_EQ(d.GetCommander(), ruler); });
    Press<COrderYusouDlg>({COrderDlg::kExecuteId}, &makeUps);
    PickOnMap(script, fort);
    Press<COrderYusouHoushinKetteiDlg>({COrderDlg::kCancelId});
    script.Check<COrderShingunDlg>("the choice before",
                                   [this](COrderShingunDlg& d) { EXPECT_EQ(d.GetTarget(), fort); });
    Press<COrderShingunDlg>({COrderDlg::kCancelId}, &targets);
    Press<COrderYusouDlg>({COrderDlg::kCancelId}, &makeUps);
    Order(11);
    EXPECT_EQ(makeUps, 3);
    EXPECT_EQ(targets, 2);
    EXPECT_TRUE(FieldUnits().empty());
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(LinkWords(), links);
    EXPECT_FALSE(document.modified);
}

TEST_F(BuildingOrderRunTest, CancellingTheFirstDialogOfEachEntryChangesNothing) {
    const std::vector<uint8_t> saved = Saved();
    const std::vector<int32_t> links = LinkWords();
    int seen = 0;
    Press<COrderShutsujinDlg>({COrderDlg::kCancelId}, &seen);
    Order(9);
    Press<COrderKensetsuDlg>({COrderDlg::kCancelId}, &seen);
    Order(10);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(FieldUnits().empty());
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(LinkWords(), links);
    EXPECT_FALSE(document.modified);
}

// A right click gives up the construction, transport and construction
// policy dialogs: the entry steps back (from the policy to the target) or
// gives up, and the world is as it was.
TEST_F(BuildingOrderRunTest, ARightClickGivesUpTheStepLikeTheCancelButton) {
    CPersonData* leader = plain_->AddPerson(20, kStatusOfficer);
    CUnitData* builders = plain_->AddUnit(0, force, leader, 300, 9, 9);
    builders->SetFlags(CUnitData::kFlagConstruction, true);
    const std::vector<uint8_t> saved = Saved();
    const std::vector<int32_t> links = LinkWords();
    struct Case {
        const char* name;
        int code;
        CMapObjectData* selected;
        std::function<void()> steps;
    };
    const Case cases[] = {
        {"construction", 10, home, [this] { RightClick<COrderKensetsuDlg>(); }},
        {"transport", 11, home, [this] { RightClick<COrderYusouDlg>(); }},
        {"construction policy", 52, builders,
         [this] {
             PickOnMap(script, fort);
             RightClick<COrderKensetsuHoushinKetteiDlg>();
             Press<COrderShingunDlg>({COrderDlg::kCancelId});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phase->SetSelectedObject(c.selected);
        c.steps();
        Order(c.code);
        EXPECT_EQ(Saved(), saved);
        EXPECT_EQ(LinkWords(), links);
        EXPECT_FALSE(document.modified);
    }
}

// The sortie's steps back: policy cancelled, the target again (the city
// kept) cancelled, the make-up again cancelled; nothing marches and the
// world is as it was.
TEST_F(BuildingOrderRunTest, ASortieGivenUpAfterItsPolicyLeavesTheWorldAsItWas) {
    flowtest::RecordingMessages questions;
    platform::ScopedService<IFlowMessages> useQuestions{questions};
    questions.answer = true;
    const std::vector<uint8_t> saved = Saved();
    const std::vector<int32_t> links = LinkWords();
    int makeUps = 0;
    int targets = 0;
    int policies = 0;
    Press<COrderShutsujinDlg>({COrderDlg::kExecuteId}, &makeUps);
    PickOnMap(script, otherHome);
    Press<COrderShutsujinHoushinKetteiDlg>({COrderDlg::kCancelId}, &policies);
    script.Check<COrderShingunDlg>(
        "the choice before", [this](COrderShingunDlg& d) { EXPECT_EQ(d.GetTarget(), otherHome); });
    Press<COrderShingunDlg>({COrderDlg::kCancelId}, &targets);
    Press<COrderShutsujinDlg>({COrderDlg::kCancelId}, &makeUps);
    Order(9);
    EXPECT_EQ(makeUps, 2);
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(policies, 1);
    EXPECT_TRUE(FieldUnits().empty());
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(LinkWords(), links);
    EXPECT_FALSE(document.modified);
}

// A sortie at a friendly force's city asks 6051 first: a no goes back to
// the target, a yes goes on to the policy and the unit marches to attack.
TEST_F(BuildingOrderRunTest, ASortieAtAFriendlyForceAsksFirstAndAttacksTheCity) {
    flowtest::RecordingMessages questions;
    platform::ScopedService<IFlowMessages> useQuestions{questions};
    force->SetRelationBoth(other, 100);
    ASSERT_GT(force->GetRelationBandWith(other), 2);
    const int before = home->GetSoldiers();
    int targets = 0;
    Press<COrderShutsujinDlg>({COrderDlg::kExecuteId});
    PickOnMap(script, otherHome);
    script.On<COrderShingunDlg>("confirm again", [&targets, &questions, this](COrderShingunDlg& d) {
        ++targets;
        // Back at the target after the no, with the city still chosen: one
        // click on it confirms.
        EXPECT_EQ(d.GetTarget(), otherHome);
        questions.answer = true;
        ClickOnMap(d, otherHome);
        return true;
    });
    Press<COrderShutsujinHoushinKetteiDlg>({COrderDlg::kExecuteId});
    questions.answer = false;
    Order(9);
    EXPECT_EQ(targets, 1);
    int asked = 0;
    for (const flowtest::MessageCall& call : questions.calls) {
        asked += call.op == "AskYesNo" && call.text.find("6051") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(asked, 2) << "once declined, once accepted";
    const std::vector<CUnitData*> units = FieldUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(units[0]->GetOrderTargetId(), otherHome->GetTypedId());
    EXPECT_EQ(units[0]->GetLeader(), ruler);
    EXPECT_EQ(home->GetSoldiers(), before - units[0]->GetSoldiers());
}

// A construction unit's march takes only the retreat setting from its
// policy dialog: its other three settings stay its own.
TEST_F(BuildingOrderRunTest, TheBuildersMarchKeepsTheUnitsOwnSettings) {
    struct Case {
        bool engage;
        bool pursuit;
        bool answer;
    };
    const Case cases[] = {{true, false, true}, {false, true, false}};
    int n = 0;
    for (const Case& c : cases) {
        CPersonData* leader = plain_->AddPerson(20 + n, kStatusOfficer);
        CUnitData* unit = plain_->AddUnit(n, force, leader, 300, 9, 9);
        ++n;
        unit->SetFlags(CUnitData::kFlagConstruction, true);
        unit->SetFlags(CUnitData::kFlagEngageEnemies, c.engage);
        unit->SetFlags(CUnitData::kFlagRetreatAllowed, false);
        unit->SetFlags(CUnitData::kFlagPursuitAllowed, c.pursuit);
        unit->SetFlags(CUnitData::kFlagAttackWhenAttacked, c.answer);
        phase->SetSelectedObject(unit);
        PickOnMap(script, fort);
        Press<COrderKensetsuHoushinKetteiDlg>({1000, COrderDlg::kExecuteId});
        Order(52);
        EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandMarch);
        EXPECT_EQ(unit->GetOrderTargetId(), fort->GetTypedId());
        const uint32_t flags = unit->GetFlags();
        EXPECT_EQ((flags & CUnitData::kFlagEngageEnemies) != 0, c.engage);
        EXPECT_NE(flags & CUnitData::kFlagRetreatAllowed, 0u) << "from the policy";
        EXPECT_EQ((flags & CUnitData::kFlagPursuitAllowed) != 0, c.pursuit);
        EXPECT_EQ((flags & CUnitData::kFlagAttackWhenAttacked) != 0, c.answer);
    }
}

}  // namespace
