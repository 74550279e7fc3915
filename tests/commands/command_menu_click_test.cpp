// Clicks on the strategic map during the player's turn: which object gets
// the command menu.

#include <gtest/gtest.h>

#include "commands/command_phase.h"
#include "game/world/menu_building.h"
#include "game/world/unit_data.h"
#include "tests/commands/phase_fixture.h"

namespace {

using commandstest::PhaseTest;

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
    phase->SetNextProcess(phase->GetParent(), 0);
    phase->OnNotify(2001, Packed(city), 0);
    EXPECT_EQ(phase->GetSelectedObject(), nullptr);
}

}  // namespace
