// Clicks on the strategic map during the player's turn: which object gets
// the command menu.

#include <gtest/gtest.h>

#include <string>

#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_phase.h"
#include "framework/virtual_window.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/window/messages.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "ui/dialogs/menu_dlg.h"

namespace {

using commandstest::PhaseTest;

// The y goes into the upper 16 bits and the x into the lower: (300, 200) gives 200 * 65536 + 300 =
// 13107500. Both must be non-negative and x below 65536, or the halves would mix.
int Packed(const CIntPoint& client) {
    return client.y << 16 | client.x;
}

// Cancels the command menu with Escape, counting the menus shown.
void PushCancel(ordertest::OrderScript& script, int* menus) {
    // The count comes before the Escape because the menu is gone afterwards. The counter must
    // outlive the script's run.
    script.Check<CCommandMenuDlg>("count", [menus](CCommandMenuDlg&) { ++*menus; });
    script.Escape<CCommandMenuDlg>();
}

// The left button goes down and up at the menu's client point.
void ClickAt(CKeldDlg& dialog, CIntPoint point) {
    platform::Point at{point.x, point.y};
    // PushClickAt takes screen coordinates, so the point is converted in place first.
    VwClientToScreen(dialog.GetSafeHwnd(), &at);
    ordertest::PushClickAt(at.x, at.y);
}

TEST_F(PhaseTest, ALeftClickOnAnOwnCityOpensItsMenuAndOneOnEmptyGroundNone) {
    StartPhase(force, false);
    const CIntPoint city(300, 200);
    ShowPickable(home, city);
    SetMenuBuilding(nullptr);
    int menus = 0;
    ordertest::OrderScript script;
    PushCancel(script, &menus);
    // The menu runs inside this call, so its steps have to be scripted beforehand and the results
    // can be read right after.
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(phase->GetSelectedObject(), home);
    EXPECT_EQ(GetMenuBuilding(), home) << "the menu's building";
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting) << "cancelled";

    // Cleared by the test, so the null below shows that the second click set no menu building. The
    // selection still holds the city here and must be dropped by the click itself.
    SetMenuBuilding(nullptr);
    phase->OnNotify(2001, Packed(CIntPoint(600, 500)), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
    EXPECT_EQ(GetMenuBuilding(), nullptr);
}

TEST_F(PhaseTest, AUnitNotShownOnTheMapGetsNoMenu) {
    StartPhase(force, false);
    CUnitData* unit = plain_->AddUnit(0, force, plain_->AddPerson(5, kStatusOfficer), 500, 8, 8);
    const CIntPoint point(300, 200);
    ShowPickable(unit, point);
    // The unit stays pickable at the point; the deployed flag alone decides. No script is needed
    // for this first click, as no menu may open.
    unit->SetFlags(CUnitData::kFlagDeployed, false);
    phase->OnNotify(2001, Packed(point), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
    unit->SetFlags(CUnitData::kFlagDeployed, true);
    int menus = 0;
    ordertest::OrderScript script;
    PushCancel(script, &menus);
    phase->OnNotify(2001, Packed(point), 0);
    EXPECT_EQ(phase->GetSelectedObject(), unit);
    EXPECT_EQ(menus, 1);
}

TEST_F(PhaseTest, AClickWhileATransitionIsPendingIsIgnored) {
    StartPhase(force, false);
    const CIntPoint city(300, 200);
    ShowPickable(home, city);
    // Makes a transition pending by hand. The click on the city must then leave the selection null
    // and open no menu.
    phase->SetNextProcess(phase->GetParent(), 0);
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
}

TEST_F(PhaseTest, AClickOutsideTheMenuReopensItOnTheObjectThereOrClosesIt) {
    StartPhase(force, false);
    CChiikiBuildingData* fort = plain_->AddBuilding(60, force, 6, 7, 5, 500);
    const CIntPoint city(300, 200);
    const CIntPoint fortPoint(700, 500);
    ShowPickable(home, city);
    ShowPickable(fort, fortPoint);
    // The step clicks at a point of the map while the menu is open, and is finished after that one
    // click.
    const auto clickAt = [](ordertest::OrderScript& script, CIntPoint point) {
        script.On<CCommandMenuDlg>("click outside", [point](CCommandMenuDlg& menu) {
            ClickAt(menu, point);
            return true;
        });
    };
    int menus = 0;
    {
        ordertest::OrderScript script;
        clickAt(script, fortPoint);
        // Serves the second menu, the one reopened on the fort. The first menu is ended by the
        // outside click and not counted, so one is expected although two were shown.
        PushCancel(script, &menus);
        phase->OnNotify(2001, Packed(city), 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(phase->GetSelectedObject(), fort) << "the menu reopened on the fort";

    ordertest::OrderScript script;
    // No object was placed at (100, 600), so no second menu follows and the script needs no cancel
    // step.
    clickAt(script, CIntPoint(100, 600));
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(phase->GetSelectedObject(), nullptr) << "nothing there: the menu closed";
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
}

TEST_F(PhaseTest, ChoosingACommandWithoutAnEntryGivesThePanelBackAsBefore) {
    view_->CreateMainDlg();
    StartPhase(force, false);
    CKeldMainDlg* panel = view_->GetMainDlg();
    ASSERT_NE(panel, nullptr);
    // Read after the phase has started and before the click, as the state to return to. It must
    // not be empty, or the comparison at the end would prove little.
    const std::string hint = panel->GetBaseHint();
    ASSERT_FALSE(hint.empty());
    const CIntPoint city(300, 200);
    ShowPickable(home, city);
    // The city's menu holds no 10020 and greys out every command that has
    // no entry, so no click chooses one; the step ends the menu with it as
    // a chosen entry would.
    ordertest::OrderScript script;
    script.On<CCommandMenuDlg>("choose 10020", [](CCommandMenuDlg& menu) {
        menu.EndModalLoop(10020);
        return true;
    });
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_FALSE(phase->HasPendingTransition());
    // The panel's column must be open again along with the old hint, since no entry took over.
    EXPECT_EQ(panel->IsCommandColumnOpen(), 1);
    EXPECT_EQ(panel->GetBaseHint(), hint);
}

}  // namespace

namespace {

// Two objects under one click: the player says which one first.
class TwoObjectsClickTest : public PhaseTest {
protected:
    void SetUp() override {
        // The base sets up the world first; the fort is added to it, and the phase starts before
        // the objects are placed on the view.
        PhaseTest::SetUp();
        fort = plain_->AddBuilding(60, force, 6, 7, 5, 500);
        StartPhase(force, false);
        // Both objects share one point, so a click there cannot tell which is meant.
        ShowPickable(home, kPoint);
        ShowPickable(fort, kPoint);
    }

    static constexpr CIntPoint kPoint{300, 200};
    CChiikiBuildingData* fort = nullptr;
};

TEST_F(TwoObjectsClickTest, TheChooserComesFirstAndItsPickGetsTheMenu) {
    // Starts at -1, a value that no chooser could report, so a chooser that never showed is
    // noticed.
    int entries = -1;
    ordertest::OrderScript script;
    script.Check<CMenuDlg>("entries",
                           [&entries](CMenuDlg& menu) { entries = menu.GetBuiltCount(); });
    // Picks the second entry, which corresponds to index 1 of the collected list below.
    script.Click<CMenuDlg>(CMenuDlg::kFirstMainId + 1);
    int menus = 0;
    PushCancel(script, &menus);
    // The chooser lists the objects in the order the map gives them.
    CMapObjectList drawn;
    ASSERT_EQ(view_->CollectMapObjectsAt(&drawn, kPoint, 0x3F), 2);
    phase->OnNotify(2001, Packed(kPoint), 0);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(menus, 1);
    // Compared with the map's own list rather than with the city or the fort, so the test does not
    // depend on which of them is drawn first.
    EXPECT_EQ(phase->GetSelectedObject(), drawn.GetAtIndex(1));
    EXPECT_EQ(GetMenuBuilding(), drawn.GetAtIndex(1));
}

TEST_F(TwoObjectsClickTest, CancellingTheChooserLeavesNoSelection) {
    SetMenuBuilding(nullptr);
    ordertest::OrderScript script;
    // This is the script's only step: a cancelled chooser must not be followed by a command menu.
    script.Escape<CMenuDlg>();
    phase->OnNotify(2001, Packed(kPoint), 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
    EXPECT_EQ(GetMenuBuilding(), nullptr);
}

}  // namespace
