// The unit information window: the formation board's cells and officers,
// the soldiers line and the "武將" button's result.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/visual_object.h"
#include "game/world/records/data_list.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/ui/info_window_fixture.h"
#include "ui/info/unit_info_dlg.h"

using namespace platform;
using infotest::BoxRuns;
using infotest::InfoWindowTest;
using infotest::Runs;

namespace {

// The cells in 3 x 3 pictures; the ones the tests look at by id.
constexpr std::int32_t kCellPictures[] = {915, 916, 924, 925, 963, 964};

// Checks what the unit information window shows of a unit: board cells, officer pieces, sight
// plates, names, the value grid and the soldiers line. SetUp builds one army with three officers
// in the fixture's world and puts it in the list handed to the dialog. The tests set formations,
// stored cells or orders first, then create the dialog and read its controls back, while the cell
// marking and picture table are checked through static functions alone. Expected text comes from
// probe texts laid out with the same box and alignment, so glyphs and their x positions are
// compared rather than strings.
class UnitInfoDlgTest : public InfoWindowTest {
protected:
    void SetUp() override {
        InfoWindowTest::SetUp();
        for (const std::int32_t id : kCellPictures) {
            // The last argument stays within 1 to 9 and differs between the two pictures of a
            // pair: 924 gives 7 and 925 gives 8.
            AddNumbered(id, 3 * 16, 3 * 8, 1 + id % 9);
        }
        unit_ = realms_.AddArmy(0, realms_.a, 20, realms_.cityA, 1200, 2, 2);
        // Keys 21 and 22 follow the 20 given to AddArmy. With the leader the unit has three
        // officers, and the tests index the officer list from 0 to 2 on that basis.
        for (int n = 21; n < 23; ++n) {
            CPersonData* officer = realms_.world.AddPerson(n, CPersonData::kStatusOfficer);
            unit_->AddOfficer(officer);
        }
        list_.AddTail(unit_);
    }
    // Returns the officers in the unit's own order, which the piece checks rely on: entry 0 is the
    // leader and entry i belongs to piece i. The cast needs a list that holds nothing but persons.
    std::vector<CPersonData*> Officers() const {
        CKeldDataList officers;
        unit_->CopyOfficerList(officers);
        std::vector<CPersonData*> out;
        for (CGameData* record : officers) {
            out.push_back(static_cast<CPersonData*>(record));
        }
        return out;
    }
    // Reads the picture ids in cell order, so one comparison with a vector of nine entries covers
    // the whole board.
    static std::vector<std::int32_t> CellPictures(const CUnitInfoDlg& dialog) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
            out.push_back(dialog.GetCell(i).GetPictureId());
        }
        return out;
    }
    // Cells are numbered row by row, three to a row, 144 pixels apart across and 88 down. Cell 5
    // is column 2 of row 1, so it stands at (2 * 144 + 149, 1 * 88 + 121) = (437, 209).
    static platform::Point CellPlace(int cell) {
        return {(cell % 3) * 144 + 149, (cell / 3) * 88 + 121};
    }

    CUnitData* unit_ = nullptr;
    CKeldDataList list_;
};

// Slots name cells 0 to 8, and a larger number is skipped without ending the scan: {200, 3, 12}
// still marks cell 3. A null formation marks nothing.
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
        // Collecting the set bits in rising order makes the slot order irrelevant, which is why
        // {7, 1} is expected as {1, 7}.
        for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
            if (cells.test(static_cast<std::size_t>(i))) {
                marked.push_back(i);
            }
        }
        EXPECT_EQ(marked, c.cells);
    }
    EXPECT_TRUE(CUnitInfoDlg::OccupiedCells(nullptr).none());
}

TEST_F(UnitInfoDlgTest, TheFormationsCellsAndItsOfficersStandOnTheBoard) {
    fixtures::FormationValues values;
    values.slots = {200, 7};
    realms_.world.SetFormation(0, values);
    unit_->SetFormationIndex(0);
    const std::vector<CPersonData*> officers = Officers();
    ASSERT_EQ(officers.size(), 3u);
    // The three officers cover three cases: no stored cell, a stored cell the formation does not
    // occupy (5), and one it does (7). Both stored cells are kept, so a piece may stand on an
    // unoccupied cell.
    officers[0]->SetUnitPosition(CShutsujinJinkeiKoma::kNoCell);
    officers[1]->SetUnitPosition(5);
    officers[2]->SetUnitPosition(7);
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    // Formation 0 uses picture 924 and its occupied form 925. Slot 200 lies off the board, so only
    // cell 7 changes.
    std::vector<std::int32_t> cells(9, 924);
    cells[7] = 925;
    EXPECT_EQ(CellPictures(dialog), cells);
    for (int i = 0; i < CUnitInfoDlg::kCellCount; ++i) {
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
    EXPECT_EQ(dialog.GetPiece(3).GetOfficer(), nullptr);
    EXPECT_EQ(dialog.GetPiece(4).GetOfficer(), nullptr);
    // The pieces show the officers' own tactics.
    for (int i = 0; i < CUnitInfoDlg::kPieceCount; ++i) {
        EXPECT_TRUE(dialog.GetPiece(i).IsStandingTacticMode()) << i;
    }
}

// A broken unit shows formation 27 in place of its own formation 0, and its pieces ignore the
// stored cells 7, 1 and 5 for the defaults 4, 0 and 2. Cells 1 and 7 are occupied, yet all nine
// show 963, because that picture has no separate occupied form.
TEST_F(UnitInfoDlgTest, ABrokenUnitScattersItsOfficersOverTheDefaultCells) {
    fixtures::FormationValues values;
    values.slots = {7, 1};
    realms_.world.SetFormation(0, values);
    realms_.world.SetFormation(27, values);
    unit_->SetFormationIndex(0);
    unit_->SetOrderType(38, false);
    unit_->SetState(kUnitBroken);
    // Makes sure the order and state really switched the formation; otherwise the checks below
    // would be testing the wrong board.
    ASSERT_EQ(unit_->GetCurrentFormation(), GetJinkeiData(27));
    const std::vector<CPersonData*> officers = Officers();
    officers[0]->SetUnitPosition(7);
    officers[1]->SetUnitPosition(1);
    officers[2]->SetUnitPosition(5);
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(CellPictures(dialog), std::vector<std::int32_t>(9, 963));
    const int defaults[] = {4, 0, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.GetPiece(i).GetFormation(), GetJinkeiData(27));
        const platform::Point at = CellPlace(defaults[i]);
        EXPECT_EQ(dialog.GetPieceVisual(i)->x_, at.x);
        EXPECT_EQ(dialog.GetPieceVisual(i)->y_, at.y);
    }
}

TEST_F(UnitInfoDlgTest, WithoutAFormationTheOfficersTakeTheDefaultCells) {
    fixtures::FormationValues values;
    values.slots = {1, 3, 5};
    realms_.world.SetFormation(27, values);
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water);
        // The terrain under the unit is changed first and UpdateSquare called after it, so that
        // IsOnWater follows the new square. Both passes expect the same board.
        realms_.world.SetSquare(2, 2, water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0);
        unit_->UpdateSquare();
        ASSERT_EQ(unit_->IsOnWater(), water);
        unit_->SetFormationIndex(-1);
        ASSERT_EQ(unit_->GetCurrentFormation(), nullptr);
        const std::vector<CPersonData*> officers = Officers();
        for (CPersonData* officer : officers) {
            // Cell 8 is none of the defaults 4, 0 and 2, so a piece that wrongly used its stored
            // cell would be noticed.
            officer->SetUnitPosition(8);
        }
        CUnitInfoDlg dialog(unit_, &list_);
        ASSERT_NE(dialog.Create(), 0);
        // Formations 12 and 24 show the empty board, whose occupied cells
        // look the same.
        EXPECT_EQ(CellPictures(dialog), std::vector<std::int32_t>(9, 964));
        const int defaults[] = {4, 0, 2};
        for (int i = 0; i < 3; ++i) {
            const platform::Point at = CellPlace(defaults[i]);
            EXPECT_EQ(dialog.GetPieceVisual(i)->x_, at.x) << i;
            EXPECT_EQ(dialog.GetPieceVisual(i)->y_, at.y) << i;
        }
    }
}

TEST_F(UnitInfoDlgTest, TheCellPicturesFollowTheFormationTable) {
    // The cases include both sides of the valid range: 27 still has its own picture, while -1 and
    // 28 fall back to the empty board's 964.
    const std::pair<int, std::int32_t> cases[] = {{0, 924},  {6, 915},  {11, 960}, {12, 964},
                                                  {19, 964}, {20, 939}, {23, 948}, {27, 963},
                                                  {-1, 964}, {28, 964}};
    for (const auto& [formation, picture] : cases) {
        EXPECT_EQ(CUnitInfoDlg::CellPicture(formation), picture) << formation;
    }
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(924), 925);
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(964), 964);
    EXPECT_EQ(CUnitInfoDlg::OccupiedPicture(963), 963);
}

// What the drawable leaves in the screen's top left 120 x 120 pixels; the
// screen is put back afterwards.
std::vector<std::uint16_t> Drawn(CDIB& sprite) {
    // Matches the 120 x 120 plates compared below. Pixels are read as 16-bit values, the depth the
    // fixture sets for the display.
    constexpr int kSide = 120;
    CMemDIB* screen = GetBackBuffer();
    std::vector<std::uint16_t> kept;
    for (int y = 0; y < kSide; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(screen->GetPixelAddress(0, y));
        kept.insert(kept.end(), row, row + kSide);
    }
    sprite.Draw(0, 0, {0, 0, kSide, kSide});
    std::vector<std::uint16_t> drawn;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(screen->GetPixelAddress(0, y));
        drawn.insert(drawn.end(), row, row + kSide);
        // Restoring the rows gives the next call the same background, so parts a sprite leaves
        // undrawn do not make two results differ.
        std::copy_n(kept.begin() + y * kSide, kSide, row);
    }
    return drawn;
}

// The sight plate of the window at (x, 512).
CKeldPlateCtrl* SightPlate(CUnitInfoDlg& dialog, int x) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        auto* plate = dynamic_cast<CKeldPlateCtrl*>(object->GetSprite());
        // The first cast also accepts types derived from the plate, so the second rules out
        // officer pieces. The position then tells the land plate at x 177 from the ship's at 435.
        if (plate != nullptr && dynamic_cast<CShutsujinJinkeiKoma*>(plate) == nullptr &&
            object->x_ == x && object->y_ == 512) {
            return plate;
        }
    }
    return nullptr;
}

TEST_F(UnitInfoDlgTest, TheSightPlatesAndNamesShowTheLandFormationAndTheShip) {
    // Formation 1's sight picture is 968 + 7, ship 21's 968 + 4.
    AddNumbered(975, 24, 24, 4);
    AddNumbered(972, 24, 24, 6);
    realms_.world.SetFormation(1, {});
    realms_.world.SetFormation(21, {});
    unit_->SetFormationIndex(1);
    unit_->SetWaterFormationIndex(21);
    CKeldPlateCtrl landPicture;
    landPicture.Create(120, 120, CKeldPlateCtrl::kPictureOnly, 0x80808080u, 975);
    CKeldPlateCtrl shipPicture;
    shipPicture.Create(120, 120, CKeldPlateCtrl::kPictureOnly, 0x80808080u, 972);
    CKeldPlateCtrl noPicture;
    noPicture.Create(120, 120, CKeldPlateCtrl::kPictureOnly, 0x80808080u, -1);
    // The reference plates must draw differently, or the equalities below would hold whichever
    // picture the window showed.
    ASSERT_NE(Drawn(landPicture), Drawn(noPicture));
    ASSERT_NE(Drawn(landPicture), Drawn(shipPicture));

    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    CKeldPlateCtrl* land = SightPlate(dialog, 177);
    CKeldPlateCtrl* water = SightPlate(dialog, 435);
    ASSERT_NE(land, nullptr);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(Drawn(*land), Drawn(landPicture));
    EXPECT_EQ(Drawn(*water), Drawn(shipPicture));
    CKeldText probe;
    probe.LayoutText(CUnitData::FormationNameText(GetJinkeiData(1)), 32, 16, 7, 1,
                     CKeldText::kCentre);
    EXPECT_EQ(Runs(&dialog.GetFormationName()), Runs(&probe));
    probe.LayoutText(CUnitData::FormationNameText(GetJinkeiData(21)), 32, 16, 7, 1,
                     CKeldText::kCentre);
    EXPECT_EQ(Runs(&dialog.GetShipName()), Runs(&probe));
    EXPECT_NE(Runs(&dialog.GetShipName()), Runs(&dialog.GetFormationName()));

    // Without a ship its plate shows nothing.
    unit_->SetWaterFormationIndex(-1);
    // The row's command makes the open window show the unit again after the ship is taken away.
    // The plate found earlier is reused, so the change has to appear in that same control.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId);
    EXPECT_EQ(Drawn(*water), Drawn(noPicture));
    EXPECT_TRUE(Runs(&dialog.GetShipName()).empty());
}

TEST_F(UnitInfoDlgTest, TheValueGridShowsTheLandAndTheWaterValues) {
    fixtures::FormationValues land;
    // Each of the ten values is different, so that a swapped field, or land mixed up with water,
    // can change the text.
    land.attack = 11;
    land.siege = 12;
    land.assault = 13;
    land.defence = 14;
    land.mobility = 15;
    fixtures::FormationValues ship;
    ship.attack = 21;
    ship.siege = 22;
    ship.assault = 23;
    ship.defence = 24;
    ship.mobility = 25;
    realms_.world.SetFormation(1, land);
    realms_.world.SetFormation(21, ship);
    unit_->SetFormationIndex(1);
    unit_->SetWaterFormationIndex(21);
    // Under an order the unit has its strength and its ship.
    unit_->SetOrderType(38, false);
    unit_->SetMorale(80);
    for (CPersonData* officer : Officers()) {
        for (int k = 0; k < 4; ++k) {
            officer->SetAbility(k, 70 + 5 * k);
        }
    }
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    std::vector<std::string> seen;
    for (int i = 0; i < 2 * CUnitInfoDlg::kGridRows; ++i) {
        SCOPED_TRACE(i);
        std::string text;
        unit_->GetParamText(text, 60 + i);
        ASSERT_FALSE(text.empty());
        // No text may repeat an earlier one; with equal texts a value in the wrong grid place
        // would still pass.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0);
        seen.push_back(text);
        EXPECT_EQ(Runs(dialog.GetGridValue(i)), BoxRuns(text, 3, CKeldText::kRight));
    }
}

TEST_F(UnitInfoDlgTest, TheSoldiersLineShowsTheCapacity) {
    unit_->SetFormationIndex(0);
    CUnitInfoDlg dialog(unit_, &list_);
    ASSERT_NE(dialog.Create(), 0);
    char text[32];
    // Two fields of five and the slash make 11 characters, the width of the value box: 1200 is
    // padded to " 1200".
    std::snprintf(text, sizeof text, "%5d/%5d", 1200, unit_->GetTroopCapacity());
    EXPECT_EQ(Runs(dialog.GetValue(2)), BoxRuns(text, 11, CKeldText::kRight));
}

TEST_F(UnitInfoDlgTest, TheOfficersButtonEndsTheWindowWithItsId) {
    infotest::Scripted<CUnitInfoDlg> dialog(unit_, &list_);
    // The step runs from the idle handler inside DoModal, when the window exists and can take the
    // command. DoModal returns 1, so the caller learns which button ended it from GetPressedId.
    dialog.script.push_back([&](auto& d) { Send(d, WM_COMMAND, CUnitInfoDlg::kOfficersId); });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetPressedId(), CUnitInfoDlg::kOfficersId);
    EXPECT_EQ(dialog.GetShownRecord(), unit_);
    EXPECT_EQ(dialog.GetExplanationId(CUnitInfoDlg::kOfficersId, true), 8252);
}

}  // namespace
