// The unit information window: the formation board's cells and officers,
// the soldiers line and the "武將" button's result.

#include <SDL.h>

#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "game/world/data_list.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "tests/ui/info_kind_fixture.h"
#include "ui/unit_info_dlg.h"

using namespace platform;
using infotest::BoxRuns;
using infotest::InfoKindTest;
using infotest::Runs;

namespace {

// The cells in 3 x 3 pictures; the ones the tests look at by id.
constexpr std::int32_t kCellPictures[] = {915, 916, 924, 925, 963, 964};

// Each test starts from one unit, army 0 with 1200 soldiers on square (2, 2), led by person 20
// with officers 21 and 22, and a record list that holds just this unit. The tests change the
// formation, the square or the stored cells first and build the dialog afterwards, so what
// Create() lays out reflects those changes.
class UnitInfoDlgTest : public InfoKindTest {
protected:
    void SetUp() override {
        InfoKindTest::SetUp();
        for (const std::int32_t id : kCellPictures) {
            // The last argument stays within 1 to 9, and a plain picture and its occupied partner
            // get different values: 924 gives 7, 925 gives 8.
            AddNumbered(id, 3 * 16, 3 * 8, 1 + id % 9);
        }
        unit_ = realms_.AddArmy(0, realms_.a, 20, realms_.cityA, 1200, 2, 2);
        for (int n = 21; n < 23; ++n) {
            CPersonData* officer = realms_.world.AddPerson(n, CPersonData::kStatusOfficer);
            unit_->AddOfficer(officer);
        }
        list_.AddTail(unit_);
    }
    // The order is that of the unit's own list; the tests rely on entry 0 being the leader. The
    // cast holds because an officer list carries person records only.
    std::vector<CPersonData*> Officers() const {
        CKeldDataList officers;
        unit_->CopyOfficerList(officers);
        std::vector<CPersonData*> out;
        for (CGameData* record : officers) {
            out.push_back(static_cast<CPersonData*>(record));
        }
        return out;
    }
    static std::vector<std::int32_t> CellPictures(const CUnitInfoDlg& dialog) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
            out.push_back(dialog.GetCell(i).GetPictureId());
        }
        return out;
    }
    // Top left corner expected for a piece on a cell, counted row by row, three to a row. Cell 5
    // is column 2 of row 1, so 2 * 144 + 149 = 437 and 88 + 121 = 209.
    static platform::Point CellPlace(int cell) {
        return {(cell % 3) * 144 + 149, (cell / 3) * 88 + 121};
    }

    CUnitData* unit_ = nullptr;
    CKeldDataList list_;
};

// Cells run from 0 to 8. Slot 9 is the first value past the board, and in {200, 3, 12} the bad
// slot in front must not keep slot 3 from being marked.
TEST_F(UnitInfoDlgTest, ASlotOutsideTheBoardMarksNoCell) {
    struct SlotCase {
        const char* name;
        std::vector<int> slots;
        std::vector<int> cells;
    };
    const SlotCase cases[] = {
        {"two officers", {7, 1}, {1, 7}},
        {"none after two", {3, 9}, {3}},
        {"past the board", {200, 3, 12}, {3}},
        {"all five", {0, 2, 4, 6, 8}, {0, 2, 4, 6, 8}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::FormationValues values;
        values.slots = c.slots;
        const CJinkeiData* formation = realms_.world.SetFormation(0, values);
        const std::bitset<CUnitInfoDlg::kCellCount> cells = CUnitInfoDlg::OccupiedCells(formation);
        std::vector<int> marked;
        // Reading the bits upwards gives sorted cells, so slots {7, 1} are expected as {1, 7}.
        for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
            if (cells.test(static_cast<std::size_t>(i))) {
                marked.push_back(i);
            }
        }
        EXPECT_EQ(marked, c.cells);
    }
    // A missing formation is a valid argument and marks nothing.
    EXPECT_TRUE(CUnitInfoDlg::OccupiedCells(nullptr).none());
}

TEST_F(UnitInfoDlgTest, TheFormationsCellsAndItsOfficersStandOnTheBoard) {
    fixtures::FormationValues values;
    // Slot 200 lies off the board, so cell 7 alone gets the occupied picture, 924 + 1.
    values.slots = {200, 7};
    realms_.world.SetFormation(0, values);
    unit_->SetFormationIndex(0);
    const std::vector<CPersonData*> officers = Officers();
    ASSERT_EQ(officers.size(), 3u);
    officers[0]->SetUnitPosition(CShutsujinJinkeiKoma::kNoCell);
    officers[1]->SetUnitPosition(5);
    officers[2]->SetUnitPosition(7);
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    std::vector<std::int32_t> cells(9, 924);
    cells[7] = 925;
    EXPECT_EQ(CellPictures(dialog), cells);
    for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
        // The nine cells share a picture id and differ by frame: cell i shows frame i of the 3 x 3
        // picture.
        EXPECT_EQ(dialog.GetCell(i).GetFrame(), i);
    }
    // The leader without a stored cell takes slot 0's default cell.
    const int expected[] = {4, 5, 7};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.GetPiece(i).GetOfficer(), officers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dialog.GetPiece(i).IsCommander(), i == 0);
        EXPECT_EQ(dialog.GetPiece(i).GetFormation(), GetJinkeiData(0));
        const platform::Point at = CellPlace(expected[i]);
        EXPECT_EQ(dialog.GetPieceVisual(i)->x_, at.x);
        EXPECT_EQ(dialog.GetPieceVisual(i)->y_, at.y);
    }
    // The unit has three officers, so the remaining pieces stay without one.
    EXPECT_EQ(dialog.GetPiece(3).GetOfficer(), nullptr);
    EXPECT_EQ(dialog.GetPiece(4).GetOfficer(), nullptr);
}

// With formation index -1 the stored cell 8 of all three officers is ignored, on land and on water
// alike. Formation 27 is filled in to show that it is not used as a fallback: its picture would be
// 963.
TEST_F(UnitInfoDlgTest, WithoutAFormationTheOfficersTakeTheDefaultCells) {
    fixtures::FormationValues values;
    values.slots = {1, 3, 5};
    realms_.world.SetFormation(27, values);
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water);
        realms_.world.SetSquare(2, 2, water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0);
        // The unit has to take up the changed terrain before IsOnWater() is asked; the assertion
        // below stops the test if it did not.
        unit_->UpdateSquare();
        ASSERT_EQ(unit_->IsOnWater(), water);
        unit_->SetFormationIndex(-1);
        ASSERT_EQ(unit_->GetCurrentFormation(), nullptr);
        const std::vector<CPersonData*> officers = Officers();
        for (CPersonData* officer : officers) {
            officer->SetUnitPosition(8);
        }
        CUnitInfoDlg dialog(unit_, &list_);
        ASSERT_NE(dialog.Create(), 0);
        // Formations 12 and 24 show the empty board, whose occupied cells
        // look the same.
        EXPECT_EQ(CellPictures(dialog), std::vector<std::int32_t>(9, 964));
        // Default cells by place in the officer list: the leader in the centre, cell 4 at (293,
        // 209), the next two in the top corners, cells 0 and 2.
        const int defaults[] = {4, 0, 2};
        for (int i = 0; i < 3; ++i) {
            const platform::Point at = CellPlace(defaults[i]);
            EXPECT_EQ(dialog.GetPieceVisual(i)->x_, at.x) << i;
            EXPECT_EQ(dialog.GetPieceVisual(i)->y_, at.y) << i;
        }
    }
}

// Indexes on both sides of the table, -1 and 28, fall back to the empty board's 964.
TEST_F(UnitInfoDlgTest, TheCellPicturesFollowTheFormationTable) {
    const std::pair<int, std::int32_t> cases[] = {{0, 924},  {6, 915},  {11, 960}, {12, 964},
                                                  {19, 964}, {20, 939}, {23, 948}, {27, 963},
                                                  {-1, 964}, {28, 964}};
    for (const auto& [formation, picture] : cases) {
        EXPECT_EQ(CUnitInfoDlg::CellPicture(formation), picture) << formation;
    }
    // Only some pictures have an occupied partner at the next id; 963 and 964 come back unchanged.
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(924), 925);
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(964), 964);
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(963), 963);
}

TEST_F(UnitInfoDlgTest, TheSoldiersLineShowsTheCapacity) {
    unit_->SetFormationIndex(0);
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    char text[32];
    // Two fields of five and the slash make the 11 characters the box is expected to hold, so 1200
    // is padded to " 1200".
    std::snprintf(text, sizeof text, "%5d/%5d", 1200, unit_->GetTroopCapacity());
    EXPECT_EQ(Runs(dialog.GetValue(2)), BoxRuns(text, 11, CKeldText::kRight));
}

TEST_F(UnitInfoDlgTest, TheOfficersButtonEndsTheWindowWithItsId) {
    infotest::Scripted<CUnitInfoDlg> dialog(unit_, &list_);
    // The command is queued before DoModal() runs, since the call returns only once the window has
    // ended.
    dialog.script.push_back([&](auto& d) { Send(d, WM_COMMAND, CUnitInfoDlg::kOfficersId); });
    EXPECT_EQ(dialog.DoModal(), 1);
    // DoModal() gives 1; which button ended the window is read from GetPressedId().
    EXPECT_EQ(dialog.GetPressedId(), CUnitInfoDlg::kOfficersId);
    EXPECT_EQ(dialog.GetShownRecord(), unit_);
    EXPECT_EQ(dialog.GetExplanationId(CUnitInfoDlg::kOfficersId, true), 8252);
}

}  // namespace
