// Clicks on the strategic map during the player's turn: which object gets
// the command menu.

#include <gtest/gtest.h>

#include "commands/command_phase.h"
#include "game/world/menu_building.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "tests/commands/phase_fixture.h"
#include "tests/ui/modal_steps.h"
#include "ui/menu_dlg.h"

namespace {

using commandstest::PhaseTest;

// Puts y in the high 16 bits and x in the low 16, so (300, 200) becomes 200 * 65536 + 300 =
// 13107500. An x outside 0 to 65535 would spill into y.
int Packed(const CIntPoint& client) {
    return client.y << 16 | client.x;
}

TEST_F(PhaseTest, ALeftClickOnAnOwnCityOpensItsMenuAndOneOnEmptyGroundNone) {
    StartPhase(force, false);
    const CIntPoint city(300, 200);
    ShowPickable(home, city);
    SetMenuBuilding(nullptr);
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(phase->GetSelectedObject(), home);
    EXPECT_EQ(GetMenuBuilding(), home) << "the menu's building";

    // The first click left home as the menu's building, so it is cleared again to make the last
    // null check speak for the second click alone.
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
    // The unit stays pickable at the point throughout, so the flag is the one difference between
    // the two identical clicks.
    unit->SetFlags(CUnitData::kFlagDeployed, false);
    phase->OnNotify(2001, Packed(point), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
    unit->SetFlags(CUnitData::kFlagDeployed, true);
    phase->OnNotify(2001, Packed(point), 0);
    EXPECT_EQ(phase->GetSelectedObject(), unit);
}

TEST_F(PhaseTest, AClickWhileATransitionIsPendingIsIgnored) {
    StartPhase(force, false);
    const CIntPoint city(300, 200);
    ShowPickable(home, city);
    // Set before the click, which is otherwise the same one that selects home in the first test.
    phase->SetNextProcess(phase->GetParent(), 0);
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
}

}  // namespace

namespace {

// Two objects under one click: the player says which one first.
class TwoObjectsClickTest : public PhaseTest {
protected:
    static constexpr uintptr_t kStepTimer = 57;

    void SetUp() override {
        PhaseTest::SetUp();
        modalsteps::Steps().clear();
        modalsteps::Ran() = 0;
        // The chooser runs its own loop inside OnNotify, so the test body cannot act on it; the
        // timer callback plays the queued steps meanwhile.
        ASSERT_NE(VwSetTimer(VwGetMainWindow(), kStepTimer, 1, &modalsteps::OnStepTimer), 0u);
        fort = plain_->AddBuilding(60, force, 6, 7, 5, 500);
        StartPhase(force, false);
        ShowPickable(home, kPoint);
        ShowPickable(fort, kPoint);
    }
    void TearDown() override {
        VwKillTimer(VwGetMainWindow(), kStepTimer);
        // A step still queued means the dialog it waited for never took it. The queue is static,
        // so it is emptied for the next test.
        EXPECT_TRUE(modalsteps::Steps().empty());
        modalsteps::Steps().clear();
        PhaseTest::TearDown();
    }

    static constexpr CIntPoint kPoint{300, 200};
    CChiikiBuildingData* fort = nullptr;
};

TEST_F(TwoObjectsClickTest, TheChooserComesFirstAndItsPickGetsTheMenu) {
    int entries = -1;
    // Queued before the click, since OnNotify comes back after the chooser has closed. Command
    // kFirstMainId + 1 picks the second entry, index 1 in the drawn list.
    modalsteps::Push<CMenuDlg>([&entries](CMenuDlg& menu) {
        entries = menu.GetBuiltCount();
        menu.NotifyCommand(CMenuDlg::kFirstMainId + 1);
    });
    // The chooser lists the objects in the order the map gives them.
    CMapObjectList drawn;
    ASSERT_EQ(view_->CollectMapObjectsAt(&drawn, kPoint, 0x3F), 2);
    phase->OnNotify(2001, Packed(kPoint), 0);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(phase->GetSelectedObject(), drawn.GetAtIndex(1));
    EXPECT_EQ(GetMenuBuilding(), drawn.GetAtIndex(1));
}

TEST_F(TwoObjectsClickTest, CancellingTheChooserLeavesNoSelection) {
    SetMenuBuilding(nullptr);
    modalsteps::Push<CMenuDlg>([](CMenuDlg& menu) { menu.EndModalLoop(CMenuDlg::kDismissed); });
    phase->OnNotify(2001, Packed(kPoint), 0);
    // One step run proves the chooser did open, so the empty selection comes from dismissing it
    // and not from a click that hit nothing.
    EXPECT_EQ(modalsteps::Ran(), 1);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
    EXPECT_EQ(GetMenuBuilding(), nullptr);
}

}  // namespace
