// The march policy dialogs: a new unit may always execute; a unit on the
// map only when its order, target or switches change; the toggles set
// their settings and execute hands the edited order over. The dialogs run
// modally and take the player's clicks from an OrderScript.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/sorties/order_yusou_houshin_kettei_dlg.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/recording_help.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/text/keld_text_btn.h"

namespace {

using commandstest::PhaseTest;
using ordertest::OrderScript;

// Runs both policy dialogs on a small world and checks when execute is usable, what the toggles
// and the delay entry change, and which order comes out. The clicks and checks are queued before
// DoModal, because that call blocks until the dialog ends and the script plays inside it. Checks
// made while the dialog is open write to locals, which are compared after it closes. The order
// passed in decides the behaviour: one that names a unit is compared with what the unit already
// does, one without a unit is not. DoModal gives 1 for execute and 2 for cancel.
constexpr int kUnchangedPolicyExplanation = 5808;
using fixtures::kPassType;

// Holds one unit on the map and two dispatch orders to the same fort. The first matches the unit's
// current order, so a dialog opened on it starts with nothing to execute; the second has no unit.
class HoushinKetteiDlgTest : public PhaseTest {
protected:
    void SetUp() override {
        // Must come first: the world, the force and the ruler used below belong to the base
        // fixture.
        PhaseTest::SetUp();
        leader = plain_->AddPerson(10, kStatusOfficer);
        unit = plain_->AddUnit(0, force, leader, 1000, 9, 9);
        fort = plain_->AddBuilding(60, force, kPassType, 14, 12, 100);
        fort->SetNameText("Fort");
        // From here to the retreat switch the unit gets the order that the dispatch order below
        // mirrors. If one side changes without the other, the dialog opens with a difference and
        // the tests of the unchanged state fail.
        unit->SetOrderType(CUnitData::kCommandMarch, true);
        unit->SetOrderTargetId(fort->GetTypedId());
        unit->SetEngageEnemies(true);
        unit->SetRetreatAllowed(false);
        // The order the entry builds for the unit as it stands.
        existing.unit = unit;
        existing.landFormation = unit->GetLandFormation();
        existing.waterFormation = unit->GetWaterFormation();
        unit->CopyOfficerList(existing.officers);
        existing.target = fort;
        // Mirrors SetEngageEnemies(true) above. The other switches keep their defaults; the tests
        // read retreat and pursuit as 0, which agrees with the retreat set to false on the unit.
        existing.engageEnemies = 1;
        // A new unit leaving the home.
        fresh.officers.AddTail(ruler);
        // Formations are borrowed from the unit on the map, but the unit field is left unset, and
        // that is what makes this order one for a new unit.
        fresh.landFormation = unit->GetLandFormation();
        fresh.waterFormation = unit->GetWaterFormation();
        fresh.target = fort;
    }

    // Whether execute is usable, and its explanation for that state.
    template <class Dialog>
    static std::pair<bool, int> Execute(Dialog& d) {
        // Brings the explanation up to date with the current settings before it is read from the
        // button; otherwise the number could belong to an earlier state.
        d.UpdateExplanations();
        const auto* button =
            dynamic_cast<const CKeldTextBtn*>(d.GetItemObject(COrderDlg::kExecuteId));
        // An item of another class gives -1, which equals none of the expected numbers, so the
        // comparison fails instead of a null pointer being followed.
        return {d.IsItemEnabled(COrderDlg::kExecuteId) != 0,
                button != nullptr ? button->GetExplanationId() : -1};
    }

    CPersonData* leader = nullptr;
    CUnitData* unit = nullptr;
    // Target of the unit's own order and of both dispatch orders, so the target counts as
    // unchanged until a test replaces it.
    CChiikiBuildingData* fort = nullptr;
    CUnitDispatchOrder existing;
    CUnitDispatchOrder fresh;
};

// Five states are noted: as opened, then after 1001, 1000, 1000 and 1002. Engage goes 1, 0, 1, 1,
// 1 and retreat 0, 0, 0, 0, 1, so execute is off, on, off, off, on. Going back to the unit's own
// setting switches it off again: the dialog compares values and does not remember that something
// was clicked.
TEST_F(HoushinKetteiDlgTest, AnExistingUnitExecutesOnlyWhatDiffersFromItsOrder) {
    using Dialog = COrderShutsujinHoushinKetteiDlg;
    std::vector<std::pair<bool, int>> states;
    std::vector<bool> pressed;
    // Starts as the value the test rejects, so a check that never ran cannot pass.
    bool delayShown = true;
    const auto noteState = [&](Dialog& d) { states.push_back(Execute(d)); };
    OrderScript script;
    script.Check<Dialog>("as opened", [&](Dialog& d) {
        // Joined with "or": for a unit already out, either the button or the plate being visible
        // is enough to fail. The test of a new unit uses "and", as it needs both.
        delayShown = d.IsItemShown(1008) != 0 || d.IsItemShown(1112) != 0;
        // Each pair shows its setting: engage (1) on the first button, no
        // retreat (0) on the second.
        pressed = {d.GetToggle(1000).IsPressed(), d.GetToggle(1001).IsPressed(),
                   d.GetToggle(1002).IsPressed(), d.GetToggle(1003).IsPressed()};
        noteState(d);
    });
    // Ignore enemies, back, the pressed one again (which changes nothing),
    // then allow retreat.
    for (const int toggle : {1001, 1000, 1000, 1002}) {
        // The state is noted after each click has been handled, and the toggle number in the
        // step's name tells which one failed.
        script.Click<Dialog>(toggle).Check<Dialog>("after " + std::to_string(toggle), noteState);
    }
    // Works because the last click allowed retreat; after any of the two clicks on 1000 the button
    // would be disabled and the dialog would not end.
    script.Click<Dialog>(COrderDlg::kExecuteId);
    Dialog dialog(existing);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    const std::pair<bool, int> unchanged{false, kUnchangedPolicyExplanation};
    const std::pair<bool, int> changed{true, 8216};
    EXPECT_EQ(states, (std::vector<std::pair<bool, int>>{unchanged, changed, unchanged, unchanged,
                                                         changed}));
    EXPECT_FALSE(delayShown) << "no delay for a unit already out";
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, true}));
    // Retreat went from 0 to 1, while engage was switched off and on again and so comes out as it
    // went in.
    EXPECT_EQ(dialog.GetOrder().allowRetreat, 1);
    EXPECT_EQ(dialog.GetOrder().engageEnemies, 1);
    EXPECT_EQ(dialog.GetOrder().target, fort);
    EXPECT_EQ(dialog.GetOrder().unit, unit);
}

// Both policy dialogs' fixed labels and buttons, read from their layout
// tables against the words written out: none missing, none more, no wrong
// byte.
TEST_F(HoushinKetteiDlgTest, TheLabelsAndButtonsReadAsWritten) {
    // The dialog is built but not run; its texts can be read without DoModal.
    const COrderShutsujinHoushinKetteiDlg sortie(fresh);
    EXPECT_EQ(ordertest::LayoutTexts(sortie), ordertest::Big5Texts({
                                                  {1101, "命令"},
                                                  {1102, "目標"},
                                                  {1103, "敵接近時"},
                                                  {1104, "自主撤退"},
                                                  {1105, "追擊"},
                                                  {1106, "事後命令"},
                                                  {1107, "勢力"},
                                                  {1000, "攻擊"},
                                                  {1001, "無視"},
                                                  {1002, "許可"},
                                                  {1003, "不許可"},
                                                  {1004, "許可"},
                                                  {1005, "不許可"},
                                                  {1006, "攻擊"},
                                                  {1007, "撤退"},
                                                  {1008, "出征時期"},
                                              }));
    const COrderYusouHoushinKetteiDlg transport(fresh);
    // The ids are not shared in meaning: 1000 and 1001 are the retreat pair here, but the attack
    // and ignore pair in the sortie dialog, whose retreat pair is 1002 and 1003.
    EXPECT_EQ(ordertest::LayoutTexts(transport),
              ordertest::Big5Texts(
                  {{1101, "目標"}, {1102, "自主撤退"}, {1000, "許可"}, {1001, "不許可"}}));
}

// Nothing is toggled before execute, so the same explanation that an existing unit gets only after
// a change must be there from the start.
TEST_F(HoushinKetteiDlgTest, ANewUnitCanAlwaysExecuteAndSeesTheDelay) {
    std::pair<bool, int> state;
    bool delayShown = false;
    OrderScript script;
    script
        .Check<COrderShutsujinHoushinKetteiDlg>("as opened",
                                                [&](COrderShutsujinHoushinKetteiDlg& d) {
                                                    state = Execute(d);
                                                    delayShown = d.IsItemShown(1008) != 0 &&
                                                                 d.IsItemShown(1112) != 0;
                                                })
        .Click<COrderShutsujinHoushinKetteiDlg>(COrderDlg::kExecuteId);
    COrderShutsujinHoushinKetteiDlg dialog(fresh);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(state, (std::pair<bool, int>{true, 8216}));
    EXPECT_TRUE(delayShown);
}

// Button 1008 opens a number entry on top of the dialog. Its maximum gives 9 and its minimum 0; a
// cancelled entry leaves the delay at the 4 passed in.
TEST_F(HoushinKetteiDlgTest, TheDelayOfANewUnitIsEnteredFromNoneToNineDays) {
    struct Case {
        const char* name;
        int press;  // in the number entry
        int days;
    };
    const Case cases[] = {
        {"the most", CCalcDlg::kSetMaximum, 9},
        {"the least", CCalcDlg::kSetMinimum, 0},
        {"cancelled", CCalcDlg::kCancel, 4},
    };
    for (const Case& c : cases) {
        // Lies between the two limits, so a kept value cannot be mistaken for a maximum or minimum
        // that was set.
        fresh.orderDays = 4;
        std::string shown;
        OrderScript script;
        script.Click<COrderShutsujinHoushinKetteiDlg>(1008).Click<CCalcDlg>(c.press);
        // Cancel closes the number entry by itself; an OK queued after it would have no entry to
        // land in.
        if (c.press != CCalcDlg::kCancel) {
            script.Click<CCalcDlg>(CCalcDlg::kOk);
        }
        script
            .Check<COrderShutsujinHoushinKetteiDlg>(
                "the delay shown",
                [&](COrderShutsujinHoushinKetteiDlg& d) {
                    shown =
                        keldtest::ShownText(dynamic_cast<const CTextBase*>(d.GetItemObject(1112)));
                })
            .Click<COrderShutsujinHoushinKetteiDlg>(COrderDlg::kExecuteId);
        COrderShutsujinHoushinKetteiDlg dialog(fresh);
        EXPECT_EQ(dialog.DoModal(), 1) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(dialog.GetOrder().orderDays, c.days) << c.name;
        // Compared byte by byte: ASCII digits, then two Big5 characters of two bytes each, so a
        // delay of 9 must show as five bytes.
        EXPECT_EQ(shown, std::to_string(c.days) + "\xa4\xe9\xab\xe1") << c.name;  // N日後
    }
}

// The dialog keeps the order passed in apart from the one being edited. After 1001 the edited
// order has engage 0, yet cancel must leave GetOrder with 1.
TEST_F(HoushinKetteiDlgTest, ACancelKeepsTheOrderAsPassedIn) {
    OrderScript script;
    script.Click<COrderShutsujinHoushinKetteiDlg>(1001)
        .Click<COrderShutsujinHoushinKetteiDlg>(1005)
        .Click<COrderShutsujinHoushinKetteiDlg>(COrderDlg::kCancelId);
    COrderShutsujinHoushinKetteiDlg dialog(existing);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetOrder().engageEnemies, 1);
    EXPECT_EQ(dialog.GetOrder().allowPursuit, 0);
    EXPECT_EQ(dialog.GetEditedOrder().engageEnemies, 0);
}

TEST_F(HoushinKetteiDlgTest, TheTransportPolicyComparesTheDestinationAndTheRetreatSwitch) {
    // Replaces the march from SetUp, so that the unit is already carrying out the transport the
    // dialog is about to offer.
    unit->SetOrderType(CUnitData::kCommandTransport, true);
    unit->SetOrderTargetId(fort->GetTypedId());
    CChiikiBuildingData* elsewhere = plain_->AddBuilding(61, force, kPassType, 20, 12, 100);
    elsewhere->SetNameText("Keep");
    struct Case {
        const char* name;
        CChiikiBuildingData* target;
        int press;  // 0: nothing
        bool usable;
    };
    const Case cases[] = {
        {"same destination and switch", fort, 0, false},
        {"retreat allowed", fort, 1000, true},
        {"another destination", elsewhere, 0, true},
    };
    for (const Case& c : cases) {
        existing.target = c.target;
        // Starts as the opposite of the expected answer, so the case fails if the check never
        // runs.
        bool usable = !c.usable;
        OrderScript script;
        if (c.press != 0) {
            script.Click<COrderYusouHoushinKetteiDlg>(c.press);
        }
        // All cases end by cancel, since in the first one execute is disabled and could not close
        // the dialog.
        script
            .Check<COrderYusouHoushinKetteiDlg>("execute",
                                                [&](COrderYusouHoushinKetteiDlg& d) {
                                                    usable =
                                                        d.IsItemEnabled(COrderDlg::kExecuteId) != 0;
                                                })
            .Click<COrderYusouHoushinKetteiDlg>(COrderDlg::kCancelId);
        COrderYusouHoushinKetteiDlg dialog(existing);
        EXPECT_EQ(dialog.DoModal(), 2) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(usable, c.usable) << c.name;
    }
}

TEST_F(HoushinKetteiDlgTest, TheTransportEstimateUsesTheTransportFormationsWhateverTheUnits) {
    // Both transport formations get a mobility of 2, matching the 2, 2 handed to the expected
    // estimate. They are changed before the dialog is built, so its estimate can use them.
    fixtures::FormationValues slow;
    slow.mobility = 2;
    plain_->SetFormation(14, slow);
    plain_->SetFormation(25, slow);
    const int transportDays = MarchDaysEstimate(unit, fort, 2, 2);
    // The estimate the dialog would show if it used the unit's own formations; 10 stands in where
    // the unit has no water formation.
    const int ownDays = MarchDaysEstimate(
        unit, fort, unit->GetLandFormation()->GetParam(7),
        unit->GetWaterFormation() != nullptr ? unit->GetWaterFormation()->GetParam(7) : 10);
    // If both estimates were equal, the text could not tell which formations were used, so the
    // test stops here.
    ASSERT_NE(transportDays, ownDays);
    std::string shown;
    OrderScript script;
    script
        .Check<COrderYusouHoushinKetteiDlg>(
            "the estimate",
            [&](COrderYusouHoushinKetteiDlg& d) {
                shown = keldtest::ShownText(dynamic_cast<const CTextBase*>(d.GetItemObject(1103)));
            })
        .Click<COrderYusouHoushinKetteiDlg>(COrderDlg::kCancelId);
    COrderYusouHoushinKetteiDlg dialog(existing);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_NE(shown.find(std::to_string(transportDays)), std::string::npos) << shown;
}

// The help button opens the help topic of the dialog's layout, through the
// toolkit's table of dialog topics, and leaves the dialog running.
TEST_F(HoushinKetteiDlgTest, TheHelpButtonShowsTheTopicOfTheDialogsLayout) {
    // The help button takes the pointer only with its picture.
    ASSERT_NE(AddPicture(COrderDlg::kHelpPicture, 8, 40, 32), nullptr);
    keldtest::RecordingHelp help;
    platform::ScopedService<IDialogHelp> useHelp(help);
    struct Case {
        const char* name;
        // The two dialogs differ in class, so each case builds its own and returns it through the
        // common base. The script steps name that base too and so serve both.
        std::function<std::unique_ptr<COrderDlg>()> make;
        int topic;
    };
    const Case cases[] = {
        {"sortie policy",
         [this] { return std::make_unique<COrderShutsujinHoushinKetteiDlg>(existing); }, 43},
        {"transport policy",
         [this] { return std::make_unique<COrderYusouHoushinKetteiDlg>(existing); }, 44},
    };
    for (const Case& c : cases) {
        // The recorder outlives the loop; without this the second case would also find the first
        // one's topic.
        help.shown.clear();
        std::unique_ptr<COrderDlg> dialog = c.make();
        std::vector<int> shownBeforeCancel;
        OrderScript script;
        // The topics are copied between help and cancel, which proves that help was shown at once
        // and that the dialog still took steps afterwards. The comparison with a one-element list
        // also rules out a topic opened twice.
        script.Click<COrderDlg>(COrderDlg::kHelpId)
            .Check<COrderDlg>("still running", [&](COrderDlg&) { shownBeforeCancel = help.shown; })
            .Click<COrderDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog->DoModal(), 2) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(shownBeforeCancel, std::vector<int>{c.topic}) << c.name;
    }
}

}  // namespace
