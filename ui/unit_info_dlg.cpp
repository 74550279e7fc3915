/*
 * Shows one unit at a time: its value lines, its formation on a board of three by three cells with
 * the officers as pieces, the sight pictures of its land and water formations, and a grid of land
 * and water values. BuildPanel creates the display objects once; ShowRecord then refills them for
 * the current record through ShowFormation and ShowGrid, which add no objects. Many of the objects
 * show sprites that are members of the window and are found again through FindObjectOf. The
 * officers button closes the window and leaves its id in pressed_.
 */
#include "ui/unit_info_dlg.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "framework/visual_object.h"
#include "game/world/data_list.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "ui/info_param_text.h"
#include "ui/ui_shared.h"

namespace {

const char* const kUnitInfoTitle = "\xb3\xa1\xb6\xa4\xb1\xa1\xb3\xf8";  // 部隊情報
constexpr int kUnitInfoNameChars = 10;
constexpr int kUnitInfoExtraChars = 10;

LayoutItem g_unitInfoItems[] = {
    MakeLayoutItem(kItemButton, CInfoDlg::kTypeCommandButton, 0, CUnitInfoDlg::kOfficersId, 888,
                   629, 120, 40),
};
const char* const g_unitInfoTexts[] = {
    "\xaa\x5a\xb1\x4e",  // 武將
};
const LayoutRecord g_unitInfoLayout = {
    315, "CUnitInfoDlg", 0, 0, 0, std::size(g_unitInfoItems), g_unitInfoItems, 0, 0, 1024,
    768, g_unitInfoTexts};

const InfoKindDesc kUnitInfoKind = {8260, 11, 5, 23};
constexpr int kOfficersExplanation = 8252;

constexpr int kUnitInfoLineLayer = 2;
constexpr int kUnitInfoLineX = 624;
constexpr InfoLineDesc kUnitInfoLines[] = {
    {0, kUnitInfoLineX, 120, 8, 11, 33, 2}, {0, kUnitInfoLineX, 152, 8, 11, 26, 2},
    {0, kUnitInfoLineX, 196, 8, 11, 2, 1},  {0, kUnitInfoLineX, 228, 8, 11, 13, 1},
    {0, kUnitInfoLineX, 260, 8, 11, 5, 1},  {0, kUnitInfoLineX, 304, 8, 11, 20, 2},
    {0, kUnitInfoLineX, 336, 8, 11, 24, 2}, {0, kUnitInfoLineX, 368, 8, 11, 43, 2},
    {0, kUnitInfoLineX, 400, 8, 11, 44, 2}, {0, kUnitInfoLineX, 432, 8, 11, 45, 2},
    {0, kUnitInfoLineX, 464, 8, 11, 46, 2},
};
// Index into kUnitInfoLines, here the line at y 196. A line inserted above it shifts the index.
constexpr int kSoldiersLine = 2;

// The value grid: its rows, its two columns and the unit codes of the
// land column's first row and the water column's.
const char* const kGridRowNames[CUnitInfoDlg::kGridRows] = {
    "\xb9\xef\xb3\xa1\xb6\xa4",  // 對部隊
    "\xb9\xef\xa6\x75\xa7\x4c",  // 對守兵
    "\xb9\xef\xab\xb0\xbe\xc0",  // 對城壁
    "\xa6\x75\xb3\xc6\xa4\x4f",  // 守備力
    "\xbe\xf7\xb0\xca\xa4\x4f",  // 機動力
};
const char* const kGridColumnNames[2] = {
    "\xb3\xb0\xa4\x57",  // 陸上
    "\xa4\xf4\xa4\x57",  // 水上
};
constexpr int kGridColumnX[2] = {728, 790};
// Codes run on by row, so a cell's code is the column's first code plus the row: the fourth row of
// the water column is 65 + 3 = 68.
constexpr int kGridFirstCode[2] = {60, 65};
constexpr int kGridY = 540;
constexpr int kGridHeaderY = 508;
constexpr int kGridStep = 32;
const char* const kNoValue = "---";

const char* const kFormationLabel = "\xb0\x7d\xa7\xce";                   // 陣形
const char* const kShipLabel = "\xb2\xee";                                // 船
const char* const kBoardLabel = "\xa5\xac\xb0\x7d";                       // 布陣
const char* const kLandSightLabel = "\xb3\xb0\xa4\x57\xb5\xf8\xb3\xa5";   // 陸上視野
const char* const kWaterSightLabel = "\xa4\xf4\xa4\x57\xb5\xf8\xb3\xa5";  // 水上視野
const char* const kNote =
    "\xa7\x4c\xaa\x6b\xb5\x6f\xb0\xca\xb2\x76\xa1\x47\xb1\xc6\xa6\x62\xb6\x56\xab\x65\xa4\xe8\xaa"
    "\xba\xa6\x43\xb6\xa4\xb8\xd3\xad\xc8\xb6\x56\xb0\xaa\xa1\x43\x0a"
    "\xaa\xae\xc0\xbb\xb9\xef\xb6\x48  \xa1\x47\xa6\xec\xa9\xf3\xab\x65\xbe\x57\xa4\xce\xa4\xa4"
    "\xbe\x57\xaa\xba\xaa\x5a\xb1\x4e\xa6\xb3\xa5\x69\xaf\xe0\xbe\x44\xaa\xae\xc0\xbb\xa1\x43\x0a"
    "\xb3\xe6\xac\x44\xb9\xef\xbe\xd4  \xa1\x47\xb5\x6f\xa5\xcd\xa9\xf3\xbc\xc4\xa7\xda\xaa\xba"
    "\xab\x65\xbe\x57\xa1\x43";
// 兵法發動率：排在越前方的列隊該值越高。
// 狙擊對象  ：位於前鋒及中鋒的武將有可能遭狙擊。
// 單挑對戰  ：發生於敵我的前鋒。

// The board: cells of 144 x 88, the pieces 12 and 4 pixels into theirs.
constexpr std::int32_t kEmptyCells = 964;
constexpr std::int32_t kStandInCells = 963;
constexpr int kUnitInfoCellWidth = 144;
constexpr int kCellHeight = 88;
constexpr int kCellX = 137;
constexpr int kCellY = 117;
constexpr int kPieceX = 149;
constexpr int kPieceY = 121;
constexpr std::int32_t kCellPictures[] = {
    924, 927, 918, 921, 930, 933, 915, 936, 957, 951, 954, 960, 964, 964,
    964, 964, 964, 964, 964, 964, 939, 942, 945, 948, 964, 964, 964, 963,
};
// The officers' cells when the formation gives them none.
constexpr int kDefaultCells[CUnitInfoDlg::kPieceCount] = {4, 0, 2, 6, 8};

constexpr std::int32_t kSightPicture = 968;
constexpr int kSightSide = 120;
constexpr std::uint32_t kSightColour = 0x80808080u;

// Cells are numbered row by row from the top left, and CellX and CellY give offsets from the first
// cell. Cell 5 is column 2, row 1: offsets 288 and 88, so its picture stands at (425, 205) and a
// piece in it at (437, 209).
int CellX(int cell) {
    return (cell % 3) * kUnitInfoCellWidth;
}
int CellY(int cell) {
    return (cell / 3) * kCellHeight;
}

// The sight picture of a formation; -1 without one.
std::int32_t SightPicture(const CJinkeiData* formation) {
    return IsValidData(formation) ? kSightPicture + formation->GetIconIndex(0) : -1;
}

}  // namespace

CUnitInfoDlg::CUnitInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoDlg(g_unitInfoLayout, list, record, kUnitInfoKind) {}

CUnitInfoDlg::~CUnitInfoDlg() {
    // The objects show this window's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        // The base class destructor would be too late, since the members are already destroyed
        // when it runs.
        DestroyWindow();
    }
}

// Any index outside the table, including the -1 that ShowFormation passes without a valid
// formation, gives the empty board.
std::int32_t CUnitInfoDlg::CellPicture(int formation) {
    return formation >= 0 && formation < static_cast<int>(std::size(kCellPictures))
               ? kCellPictures[formation]
               : kEmptyCells;
}

std::int32_t CUnitInfoDlg::OccupiedPicture(std::int32_t cellPicture) {
    return cellPicture == kEmptyCells || cellPicture == kStandInCells ? cellPicture
                                                                      : cellPicture + 1;
}

// Gives one bit per board cell that the formation assigns; without a valid formation no bit is
// set. Two slots naming the same cell simply set the same bit.
std::bitset<CUnitInfoDlg::kCellCount> CUnitInfoDlg::OccupiedCells(const CJinkeiData* formation) {
    std::bitset<kCellCount> cells;
    if (!IsValidData(formation)) {
        return cells;
    }
    for (int n = 0; n < kPieceCount; ++n) {
        // Scenario data: a slot past the board's nine cells (9 is none)
        // marks no cell.
        const int slot = formation->GetSlotByte(n);
        if (slot >= 0 && slot < kCellCount) {
            cells.set(static_cast<std::size_t>(slot));
        }
    }
    return cells;
}

CDIB* CUnitInfoDlg::GetItemImage(int id) {
    return id == kOfficersId ? &officersButton_ : CInfoDlg::GetItemImage(id);
}

int CUnitInfoDlg::GetExplanationId(int item, bool enabled) {
    return item == kOfficersId ? kOfficersExplanation : CInfoDlg::GetExplanationId(item, enabled);
}

// The base panel comes first and this window's objects are added to it. What depends on the unit
// is left empty or provisional here and filled by ShowRecord.
void CUnitInfoDlg::BuildPanel() {
    CInfoDlg::BuildPanel();
    AddFramePanel({604, 100, 860, 712}, 0, 0);
    SetHeader(kUnitInfoTitle, kUnitInfoNameChars, kUnitInfoExtraChars, true, false);
    AllocateLines(static_cast<int>(std::size(kUnitInfoLines)));
    CreateLines(kUnitInfoLines, 0, static_cast<int>(std::size(kUnitInfoLines)), kUnitInfoLineLayer);
    // Each rule lies in a wider gap between groups, 32 below one line and 12 above the next: 152 +
    // 32 = 184 = 196 - 12. The last one parts the lines from the grid's header at 508.
    for (const int y : {184, 292, 496}) {
        AddHorizontalRule(kUnitInfoLineX, y, 216, 0);
    }

    for (const auto& [text, x] : {std::pair{kFormationLabel, 98}, std::pair{kShipLabel, 358}}) {
        auto* label = new CKeldText;
        label->LayoutText(text, 32, 16, 7, 1, CKeldText::kLeft);
        label->SetOutlineColor(0);
        AddOwned(label, x, 482, kTextLayer, 0);
    }
    formationName_.LayoutText("", 32, 16, 7, 1, CKeldText::kCentre);
    AddVisualObject(&formationName_, 146, 482, kTextLayer, 0);
    shipName_.LayoutText("", 32, 16, 7, 1, CKeldText::kCentre);
    AddVisualObject(&shipName_, 390, 482, kTextLayer, 0);

    AddPicture(68, 76, 100, 1, 0);
    AddPicture(982, 78, 103, 1, 0);
    if (CVisualObject* object = AddText(kBoardLabel, 98, 119, 4, 7, 1, CKeldText::kCentre, 0)) {
        static_cast<CKeldText*>(object->GetSprite())->SetOutlineColor(0);
    }
    // Each cell shows its own ninth of a 3 x 3 picture, so frame i belongs to cell i and the nine
    // together make up the board. ShowFormation can thus give single cells the occupied picture.
    for (int i = 0; i < kCellCount; ++i) {
        CPhasedSprite& cell = cells_[static_cast<std::size_t>(i)];
        if (cell.SetImage(kEmptyCells)) {
            cell.SetRowCount(3);
            cell.SetColumnCount(3);
            cell.SetFrame(i);
        }
        AddVisualObject(&cell, CellX(i) + kCellX, CellY(i) + kCellY, 1, 0);
    }
    // Here the pieces show the officers' own tactics, not the working ones
    // of an order being made.
    for (int i = 0; i < kPieceCount; ++i) {
        CShutsujinJinkeiKoma& piece = pieces_[static_cast<std::size_t>(i)];
        piece.SetStandingTacticMode(true);
        // The objects are kept because ShowFormation moves them to the officers' cells; the
        // position (0, 0) is only a start.
        pieceVisuals_[static_cast<std::size_t>(i)] = AddVisualObject(&piece, 0, 0, 1, 0);
    }

    for (const auto& [text, x] :
         {std::pair{kLandSightLabel, 98}, std::pair{kWaterSightLabel, 358}}) {
        if (CVisualObject* object = AddText(text, x, 513, 8, 7, 1, CKeldText::kCentre, 0)) {
            static_cast<CKeldText*>(object->GetSprite())->SetOutlineColor(0);
        }
    }
    landSight_.Create(kSightSide, kSightSide, CKeldPlateCtrl::kPictureOnly, kSightColour,
                      kSightPicture);
    AddVisualObject(&landSight_, 177, 512, 1, 0);
    waterSight_.Create(kSightSide, kSightSide, CKeldPlateCtrl::kPictureOnly, kSightColour,
                       kSightPicture);
    AddVisualObject(&waterSight_, 435, 512, 1, 0);

    note_.LayoutText(kNote, 432, 56, 7, 1, CKeldText::kLeft);
    note_.SetOutlineColor(0);
    AddVisualObject(&note_, 150, 397, kTextLayer, 0);

    for (int r = 0; r < kGridRows; ++r) {
        AddLineText(kGridRowNames[r], 0, kUnitInfoLineX, kGridY + kGridStep * r, 8,
                    CKeldText::kCentre, kUnitInfoLineLayer, 0);
    }
    for (int c = 0; c < 2; ++c) {
        AddLineText(kGridColumnNames[c], 2, kGridColumnX[c], kGridHeaderY, 4, CKeldText::kCentre,
                    kUnitInfoLineLayer, 0);
        for (int r = 0; r < kGridRows; ++r) {
            // The grid is stored column by column: water row 1 has index 1 * 5 + 1 = 6. ShowGrid
            // uses the same formula, so both must change together.
            grid_[static_cast<std::size_t>(c * kGridRows + r)] =
                CreateLineText("", 4, kGridColumnX[c], kGridY + kGridStep * r, 3, 1,
                               CKeldText::kRight, kUnitInfoLineLayer);
        }
    }
}

void CUnitInfoDlg::Redraw(const CDIB* sprite) {
    if (CVisualObject* object = FindObjectOf(sprite)) {
        object->Invalidate();
    }
}

void CUnitInfoDlg::ShowFormation(const CUnitData& unit) {
    CJinkeiData* told = unit.GetCurrentFormation();
    const CJinkeiData* land = unit.GetLandFormation();
    const CJinkeiData* ship = unit.GetWaterFormation();
    const CJinkeiData* shown = told;
    const CJinkeiData* cellSource = land;
    if (!IsValidData(shown)) {
        shown = GetJinkeiData(unit.IsOnWater() ? kWaterStandIn : kLandStandIn);
        cellSource = GetJinkeiData(kDefaultFormation);
    }
    formationName_.SetText(CUnitData::FormationNameText(land), CKeldText::kCentre);
    shipName_.SetText(CUnitData::FormationNameText(ship), CKeldText::kCentre);
    Redraw(&formationName_);
    Redraw(&shipName_);
    landSight_.Create(kSightSide, kSightSide, CKeldPlateCtrl::kPictureOnly, kSightColour,
                      SightPicture(land));
    waterSight_.Create(kSightSide, kSightSide, CKeldPlateCtrl::kPictureOnly, kSightColour,
                       SightPicture(ship));
    Redraw(&landSight_);
    Redraw(&waterSight_);

    const std::int32_t picture = CellPicture(IsValidData(shown) ? shown->GetIndex() : -1);
    const std::bitset<kCellCount> occupied = OccupiedCells(cellSource);
    for (int i = 0; i < kCellCount; ++i) {
        CPhasedSprite& cell = cells_[static_cast<std::size_t>(i)];
        if (cell.SetImage(occupied.test(static_cast<std::size_t>(i)) ? OccupiedPicture(picture)
                                                                     : picture)) {
            cell.SetRowCount(3);
            cell.SetColumnCount(3);
            cell.SetFrame(i);
        }
        if (CVisualObject* object = FindObjectOf(&cell)) {
            object->SetFrame(i);
            object->Invalidate();
        }
    }

    // All pieces are cleared first, so that a unit with fewer officers leaves none of the previous
    // unit's on the board.
    for (CShutsujinJinkeiKoma& piece : pieces_) {
        piece.Reset();
        piece.SetFormation(told);
        piece.SetOfficer(nullptr, false);
    }
    // A broken unit's formation, or a unit without one, scatters the
    // officers over the default cells whatever cells they keep.
    const auto isDefault = [](const CJinkeiData* formation) {
        return IsValidData(formation) && formation->GetIndex() == kDefaultFormation;
    };
    const bool defaultCells = isDefault(shown) || isDefault(cellSource);
    CKeldDataList officers;
    unit.CopyOfficerList(officers);
    int i = 0;
    for (CGameData* record : officers) {
        if (i >= kPieceCount) {
            break;
        }
        auto* officer = static_cast<CPersonData*>(record);
        const auto at = static_cast<std::size_t>(i);
        pieces_[at].SetOfficer(officer, i == 0);
        int cell = officer->GetUnitPosition();
        if (defaultCells || cell == CShutsujinJinkeiKoma::kNoCell) {
            // The first officer goes to the centre, cell 4, and the others to the corners 0, 2, 6
            // and 8. For cell 4 the piece stands at 144 + 149 = 293 and 88 + 121 = 209.
            cell = kDefaultCells[i];
        }
        if (CVisualObject* object = pieceVisuals_[at]) {
            // Invalidated on both sides of the move: the first call covers the place the piece
            // leaves, the second the place it reaches.
            object->Invalidate();
            object->SetPosition(CellX(cell) + kPieceX, CellY(cell) + kPieceY);
            object->Invalidate();
        }
        ++i;
    }
    // Pieces that got no officer were cleared but not moved, so they need this pass to be redrawn.
    for (CVisualObject* object : pieceVisuals_) {
        if (object != nullptr) {
            object->Invalidate();
        }
    }
}

void CUnitInfoDlg::ShowGrid(const CUnitData& unit) {
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < kGridRows; ++r) {
            CKeldText* box = grid_[static_cast<std::size_t>(c * kGridRows + r)].get();
            if (box == nullptr) {
                continue;
            }
            std::string text = kNoValue;
            std::string value;
            unit.GetParamText(value, kGridFirstCode[c] + r);
            if (!value.empty()) {
                text = value;
            }
            // Only a CInfoParamText can take boxed text; another kind of text object keeps its
            // contents.
            if (auto* boxed = dynamic_cast<CInfoParamText*>(box)) {
                boxed->SetBoxedText(text, CKeldText::kRight);
            }
            Redraw(box);
        }
    }
}

// Returns 0 and leaves the window as it was when the record is not a unit, else 1. An early return
// added between BeginUpdate and EndUpdate would have to call EndUpdate too.
int CUnitInfoDlg::ShowRecord() {
    const CGameData* record = GetCurrentRecord();
    if (!IsRecordOf<CUnitData>(record)) {
        return 0;
    }
    const auto& unit = static_cast<const CUnitData&>(*record);
    shown_ = record;
    BeginUpdate();
    SetNamePlate(-1);
    SetTag1(4);
    RefreshValues();
    // Both numbers are padded to five places, so 1200 of 5000 reads " 1200/ 5000" and the slash
    // stays in line up to 99999.
    char soldiers[32];
    std::snprintf(soldiers, sizeof soldiers, "%5d/%5d", unit.GetSoldiers(),
                  unit.GetTroopCapacity());
    SetValueText(kSoldiersLine, soldiers, CKeldText::kRight);
    ShowFormation(unit);
    ShowGrid(unit);
    EndUpdate();
    return 1;
}

platform::LRESULT CUnitInfoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    if (static_cast<int>(wParam) == kOfficersId) {
        // Set before OnOK ends the dialog. The call names CKeldDlg and so skips any OnOK of
        // CInfoDlg.
        pressed_ = kOfficersId;
        CKeldDlg::OnOK();
        return 1;
    }
    return CInfoDlg::OnCommand(wParam, lParam);
}
