/*
 * Composes a sortie: officers, a land and a water formation, a number of soldiers and a board on
 * which officers are dragged between cells. The slots are the centre: each pairs a cell given by
 * the land formation with the officer standing there, and the pieces are laid out from them.
 * Button commands change the order and then refresh the plates, while mouse messages lift a piece,
 * follow the cell it covers most and swap two slots on release. OnOK copies the state into
 * result_. A new formation must be set before ClearSlots, and the slots filled before LayOutBoard,
 * since each step reads the one before.
 */
#include "commands/order_shutsujin_dlg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "framework/dib_rect.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/data_list.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/world_tables.h"
#include "platform/window/messages.h"
#include "ui/list_picks.h"
#include "ui/list_types.h"

namespace {

// clang-format off
const char* const kOfficersText = "\xb0\xf5\xa6\xe6\xaaZ\xb1N";  // 執行武將
const char* const kFormationText = "\xb0}\xa7\xce";  // 陣形
const char* const kShipText = "\xb2\xee";  // 船
const char* const kFacilityFormat = "\xb0\xf5\xa6\xe6\xb3]\xacI\xa1@%s";  // 執行設施　%s
const char* const kLabelTexts[COrderShutsujinDlg::kLabelCount] = {
    "\xa4j\xb1N",              // 大將
    "\xb8\xea\xaa\xf7",        // 資金
    "\xa4h\xae\xf0",           // 士氣
    "\xb9\xef\xb3\xa1\xb6\xa4",  // 對部隊
    "\xb9\xef\xa6u\xa7L",      // 對守兵
    "\xb9\xef\xab\xb0\xbe\xc0",  // 對城壁
    "\xa6u\xb3\xc6\xa4O",      // 守備力
    "\xbe\xf7\xb0\xca\xa4O",   // 機動力
};
const char* const kLandHeadText = "\xb3\xb0\xa4W";  // 陸上
const char* const kWaterHeadText = "\xa4\xf4\xa4W";  // 水上
const char* const kBoardLabel = "\xa5\xac\xb0}";  // 布陣
const char* const kLandSightLabel = "\xb3\xb0\xa4W\xb5\xf8\xb3\xa5";  // 陸上視野
const char* const kWaterSightLabel = "\xa4\xf4\xa4W\xb5\xf8\xb3\xa5";  // 水上視野
// 可拖曳武將以變更配置，雙擊滑鼠可變更兵法。
const char* const kDragHintText =
    "\xa5i\xa9\xec\xa6\xb2\xaaZ\xb1N\xa5H\xc5\xdc\xa7\xf3\xb0t\xb8m\xa1""A\xc2\xf9\xc0\xbb\xb7\xc6"
    "\xb9\xab\xa5i\xc5\xdc\xa7\xf3\xa7L\xaak\xa1""C";
// 兵法發動率：排在越前方的列隊該值越高。
// 狙擊對象  ：位於前鋒及中鋒的武將有可能遭狙擊。
// 單挑對戰  ：發生於敵我的前鋒。
const char* const kRowsHintText =
    "\xa7\x4c\xaa\x6b\xb5\x6f\xb0\xca\xb2\x76\xa1\x47\xb1\xc6\xa6\x62\xb6\x56\xab\x65\xa4\xe8\xaa"
    "\xba\xa6\x43\xb6\xa4\xb8\xd3\xad\xc8\xb6\x56\xb0\xaa\xa1\x43\x0a"
    "\xaa\xae\xc0\xbb\xb9\xef\xb6\x48  \xa1\x47\xa6\xec\xa9\xf3\xab\x65\xbe\x57\xa4\xce\xa4\xa4"
    "\xbe\x57\xaa\xba\xaa\x5a\xb1\x4e\xa6\xb3\xa5\x69\xaf\xe0\xbe\x44\xaa\xae\xc0\xbb\xa1\x43\x0a"
    "\xb3\xe6\xac\x44\xb9\xef\xbe\xd4  \xa1\x47\xb5\x6f\xa5\xcd\xa9\xf3\xbc\xc4\xa7\xda\xaa\xba"
    "\xab\x65\xbe\x57\xa1\x43";
const char* const kColumnSetName = "\xa5X\xa9\xba";  // 出征
const char* const kHoverTipFormat = "\xaaZ\xa4O%d\xa1""B\xb4\xbc\xa4O%d\xa1""B\xa7L\xaak\xbc\xc6%d";  // 武力%d、智力%d、兵法數%d
// clang-format on

// The officer picker's columns: rank order, troop limit, leadership, war,
// intelligence, politics, usable tactics, loyalty and 96.
constexpr std::uint8_t kOfficerColumns[] = {83, 84, 27, 28, 29, 30, 162, 81, 96};
const ListColumnPage kOfficerColumnPage{kOfficerColumns, kColumnSetName};

// Explanations.
constexpr int kFormationExplanation = 8089;
constexpr int kShipExplanation = 8315;
constexpr int kSoldiersExplanation = 8068;
constexpr int kSortieExecuteExplanation = 8091;
constexpr int kNoOfficer = 7936;
constexpr int kSortieNoSoldiers = 8056;
constexpr int kCannotPay = 8242;
constexpr int kNoOtherChoice = 8314;

// Colours: text 7 plain, 2 warning; outline 12 and 0 of the board texts.
constexpr int kPlainColour = 7;
constexpr int kWarningColour = 2;
// The text escape that sets a colour.
constexpr const char* kColourEscape = "\x1b[%dm";

constexpr std::uint32_t kButtonFlags = 0x8000;

// The picker of tactics offers the battle tactics: index at most 30, not
// 19 or 20, and no navy or siege tactic.
int IsBattleTactic(ListContext* context) {
    // A record that is not a valid tactic is turned down before it is asked anything; the rule
    // itself lives in IsSelectableTactic.
    const auto* tactic = DowncastIfValid<CHeihouData>(context->item);
    return tactic != nullptr && tactic->IsSelectableTactic() ? 1 : 0;
}

int OverlapArea(const DibRect& a, const DibRect& b) {
    // The rectangle from (0,0) to (100,80) and the one from (60,40) to (200,120) share 40 by 40,
    // so the result is 1600. Both sides have to be tested before multiplying: for rectangles apart
    // in both directions the two negative sides would give a positive area. Rectangles that merely
    // touch give 0.
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------

ShutsujinDlgLayout::ShutsujinDlgLayout() {
    using D = COrderShutsujinDlg;
    std::size_t n = 0;
    // Writes an item and its text at the same index, which keeps the two arrays in step. n is also
    // the item count stored in the record at the end, so items must be added through this helper.
    const auto add = [&](const LayoutItem& item, const char* text) {
        layoutItems_[n] = item;
        layoutTexts_[n] = text;
        ++n;
    };
    const char* const buttonTexts[] = {kOfficersText, kFormationText, kShipText, kSoldiersText};
    // The buttons stand at y 48, 128, 168 and 208. The extra 40 after the first one leaves the row
    // at 88 free for the commander's label and value.
    for (int i = 0; i < 4; ++i) {
        add(MakeLayoutItem(kButtonFlags, COrderDlg::kTypePartsButton, 0, D::kOfficersButton + i, 0,
                           48 + 40 * i + (i > 0 ? 40 : 0), 104, 40),
            buttonTexts[i]);
    }
    add(MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, D::kFacilityCaption, 0, 0, 256, 32),
        nullptr);
    // These rows line up with the value plates below: 88, 248 and 288 for commander, cost and
    // morale, then the five effect rows in steps of 40 from 368. The gap before 368 holds the land
    // and water heads at 336.
    const int labelY[D::kLabelCount] = {88, 248, 288, 368, 408, 448, 488, 528};
    for (int i = 0; i < D::kLabelCount; ++i) {
        add(MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, D::kFirstLabel + i, 0, labelY[i], 96,
                           32),
            kLabelTexts[i]);
    }
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kCommanderValue, 104, 88, 80, 32),
        nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kFormationValue, 104, 128, 48, 32),
        nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kShipValue, 104, 168, 48, 32), nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kSoldiersValue, 104, 208, 120, 32),
        nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kCostValue, 104, 248, 120, 32), nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kMoraleValue, 104, 288, 40, 32),
        nullptr);
    // Even indices are the land column at x 104, odd ones the water column at x 160. Index 5 is
    // row 2 on water, at y 368 + 80 = 448. Refresh writes with the same numbering, 2 * row +
    // column, so both places must change together.
    for (int i = 0; i < 2 * D::kEffectRows; ++i) {
        add(MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, D::kFirstEffectValue + i,
                           i % 2 == 0 ? 104 : 160, 368 + 40 * (i / 2), 40, 32),
            nullptr);
    }
    add(MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, D::kLandHead, 104, 336, 48, 24),
        kLandHeadText);
    add(MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, D::kWaterHead, 160, 336, 48, 24),
        kWaterHeadText);
    add(MakeLayoutItem(0, COrderDlg::kTypeText, 0, D::kBoardText, 248, 66, 48, 24), kBoardLabel);
    add(MakeLayoutItem(0, COrderDlg::kTypeText, 0, D::kLandSightText, 248, 455, 80, 24),
        kLandSightLabel);
    add(MakeLayoutItem(0, COrderDlg::kTypeText, 0, D::kWaterSightText, 509, 455, 80, 24),
        kWaterSightLabel);
    add(MakeLayoutItem(0, COrderDlg::kTypeText, 0, D::kDragHint, 304, 66, 432, 24), kDragHintText);
    add(MakeLayoutItem(0, COrderDlg::kTypeText, 0, D::kRowsHint, 304, 365, 432, 56), kRowsHintText);
    // Cells are numbered row by row, three to a row. Cell 4 lies in column 1 of row 1, at x 291 +
    // 144 = 435 and y 89 + 88 = 177.
    for (int i = 0; i < D::kCellCount; ++i) {
        add(MakeLayoutItem(0, D::kTypeCell, 0, D::kFirstCell + i, 291 + 144 * (i % 3),
                           89 + 88 * (i / 3), CShutsujinJinkeiBase::kWidth,
                           CShutsujinJinkeiBase::kHeight),
            nullptr);
    }
    add(MakeLayoutItem(0, COrderDlg::kTypePlate, 0, D::kFormationPicture, 333, 454, 144, 144),
        nullptr);
    add(MakeLayoutItem(0, COrderDlg::kTypePlate, 0, D::kShipPicture, 591, 454, 144, 144), nullptr);
    // Pieces have no place of their own in the layout. They start at (0,0), and LayOutBoard moves
    // them onto the cells of their slots.
    for (int i = 0; i < D::kSlots; ++i) {
        add(MakeLayoutItem(0, D::kTypePiece, 0, D::kFirstPiece + i, 0, 0,
                           CShutsujinJinkeiKoma::kWidth, CShutsujinJinkeiKoma::kHeight),
            nullptr);
    }
    add(MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, D::kSeparator, 0, 40, 752, 5), nullptr);

    layoutRecord_.id = D::kLayoutKey;
    layoutRecord_.name = "";
    // A pop-up: the running dialog is the active window and takes the keys.
    layoutRecord_.style = CKeldDlg::kStylePopup;
    // The count is taken after the last add. The record holds pointers into this object's own
    // arrays, so it is usable only as long as this object lives.
    layoutRecord_.itemCount = static_cast<std::uint32_t>(n);
    layoutRecord_.items = layoutItems_.data();
    layoutRecord_.texts = layoutTexts_.data();
    layoutRecord_.left = 136;
    layoutRecord_.top = 100;
    layoutRecord_.right = 888;
    layoutRecord_.bottom = 668;
}

// ---- Construction -----------------------------------------------------------------------

COrderShutsujinDlg::COrderShutsujinDlg(CChiikiBuildingData* facility, const CPersonList& candidates,
                                       const CUnitDispatchOrder& previous)
    : COrderPersonDlg(&layoutRecord_, 0, kCommandCode, kExplanation), facility_(facility) {
    candidates_.Copy(candidates);
    chosen_.Assign(candidates_);
    for (CGameData* record : candidates_) {
        auto* officer = DowncastIfValid<CPersonData>(record);
        if (officer == nullptr) {
            continue;
        }
        // An officer's own tactic becomes his working tactic only if he can use it; otherwise the
        // working tactic is set to none. This covers the candidates first, so a previous order
        // read further down can override single officers.
        const CHeihouData* standing =
            DowncastIfValid<CHeihouData>(GetHeihouData(officer->GetOwnTacticIndex()));
        SetWorkingTactic(
            officer, standing != nullptr && officer->CanUseTactic(standing) ? standing : nullptr);
    }
    ClearSlots();
    // A previous order whose first officer is not valid counts as no order, and the slots stay
    // empty.
    const auto* first = DowncastIfValid<CPersonData>(previous.officers.GetHead());
    if (first == nullptr) {
        return;
    }
    officers_.Copy(previous.officers);
    formation_ = previous.landFormation;
    ship_ = previous.waterFormation;
    soldiers_ = previous.soldiers;
    const CChiikiBuildingData* home = first->GetLocationHome();
    // The limit is the smaller of the first officer's rank order value and the soldiers at his
    // home: 5000 against 3200 gives 3200. Without a home it is 0.
    limit_ = std::min(first->GetRankOrderValue(), home != nullptr ? home->GetSoldiers() : 0);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        // Slot i takes its cell from the formation, then the officers of the previous order are
        // searched for the one saved on that cell. If slot 2 has cell 7 and positions[0] is 7, the
        // first officer sits in slot 2. The index j walks positions and tactics in step with the
        // officer list, so it advances even for officers that do not match.
        slot.cell = IsValidData(formation_) ? formation_->GetSlotByte(i) : kNoCell;
        int j = 0;
        for (CGameData* record : previous.officers) {
            if (j >= kSlots) {
                break;
            }
            if (previous.positions[static_cast<std::size_t>(j)] == slot.cell) {
                auto* officer = DowncastIfValid<CPersonData>(record);
                SetWorkingTactic(officer, previous.tactics[static_cast<std::size_t>(j)]);
                slot.officer = officer;
            }
            ++j;
        }
    }
}

COrderShutsujinDlg::~COrderShutsujinDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CPersonData* COrderShutsujinDlg::GetSlotOfficer(int slot) const {
    return slot >= 0 && slot < kSlots ? slots_[static_cast<std::size_t>(slot)].officer : nullptr;
}

int COrderShutsujinDlg::GetSlotCell(int slot) const {
    // kNoCell stands both for a slot number out of range and for a slot that has no cell because
    // no valid formation was set.
    return slot >= 0 && slot < kSlots ? slots_[static_cast<std::size_t>(slot)].cell : kNoCell;
}

int COrderShutsujinDlg::GetFunds() const {
    const CForceData* force = facility_ != nullptr ? facility_->GetTopForce() : nullptr;
    // A facility without a valid top force counts as having no funds, so any positive cost then
    // keeps the execute button off.
    return IsValidData(force) ? force->GetFunds() : 0;
}

int COrderShutsujinDlg::GetCost() const {
    // The cost follows from the pair of formations alone; the number of soldiers and officers has
    // no part in it.
    return FormationPairValue(formation_, ship_);
}

const CShutsujinJinkeiBase& COrderShutsujinDlg::GetCell(int cell) const {
    // An index outside the board gives the nearest end cell instead of reading past the array: -1
    // gives cell 0, and a number too large gives the last cell. GetPiece does the same for pieces.
    return cells_[static_cast<std::size_t>(std::clamp(cell, 0, kCellCount - 1))];
}

const CShutsujinJinkeiKoma& COrderShutsujinDlg::GetPiece(int piece) const {
    return pieces_[static_cast<std::size_t>(std::clamp(piece, 0, kSlots - 1))];
}

// ---- The order dialog's slots -----------------------------------------------------------

int COrderShutsujinDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    // The board stands over its background: cells above it, pieces above
    // the cells.
    for (int i = 0; i < kCellCount; ++i) {
        if (CVisualObject* object = ObjectOfItem(kFirstCell + i)) {
            object->SetLayer(1);
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        if (CVisualObject* object = ObjectOfItem(kFirstPiece + i)) {
            object->SetLayer(2);
        }
    }
    // SetupContents may seat a sole candidate and fills the formation lists. Refresh reads both to
    // decide which buttons are on, so it comes second.
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderShutsujinDlg::GetItemObject(int id) {
    // The ranges turn an id into an array index by subtracting the first id of the group, so ids
    // within a group must stay consecutive. The objects handed out are members, which is why the
    // destructor takes the window down before they go.
    if (id >= kOfficersButton && id <= kSoldiersButton) {
        return &buttons_[static_cast<std::size_t>(id - kOfficersButton)];
    }
    if (id >= kFirstLabel && id < kFirstLabel + kLabelCount) {
        return &labels_[static_cast<std::size_t>(id - kFirstLabel)];
    }
    if (id >= kFirstEffectValue && id < kFirstEffectValue + 2 * kEffectRows) {
        return &effectValues_[static_cast<std::size_t>(id - kFirstEffectValue)];
    }
    if (id >= kFirstCell && id < kFirstCell + kCellCount) {
        return &cells_[static_cast<std::size_t>(id - kFirstCell)];
    }
    if (id >= kFirstPiece && id < kFirstPiece + kSlots) {
        return &pieces_[static_cast<std::size_t>(id - kFirstPiece)];
    }
    switch (id) {
        case kFacilityCaption:
            return &facilityCaption_;
        case kCommanderValue:
            return &commanderValue_;
        case kFormationValue:
            return &formationValue_;
        case kShipValue:
            return &shipValue_;
        case kSoldiersValue:
            return &soldiersValue_;
        case kCostValue:
            return &costValue_;
        case kMoraleValue:
            return &moraleValue_;
        case kLandHead:
            return &landHead_;
        case kWaterHead:
            return &waterHead_;
        case kBoardText:
            return &boardText_;
        case kLandSightText:
            return &landSightText_;
        case kWaterSightText:
            return &waterSightText_;
        case kDragHint:
            return &dragHint_;
        case kRowsHint:
            return &rowsHint_;
        case kFormationPicture:
            return &formationPicture_;
        case kShipPicture:
            return &shipPicture_;
        case kSeparator:
            return &separator_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

int COrderShutsujinDlg::CreateControl(CDIB* control, DialogItem* item) {
    switch (LayoutItemType(*item)) {
        case kTypePiece:
            // The cast checks that the object found for this id really is of the kind the layout
            // names. A mismatch reports 0 and nothing is initialised.
            if (auto* piece = dynamic_cast<CShutsujinJinkeiKoma*>(control)) {
                piece->InitFromLayout();
                return 1;
            }
            return 0;
        case kTypeCell:
            if (auto* cell = dynamic_cast<CShutsujinJinkeiBase*>(control)) {
                cell->InitFromLayout();
                return 1;
            }
            return 0;
        default:
            return COrderPersonDlg::CreateControl(control, item);
    }
}

void COrderShutsujinDlg::SetupContents() {
    // The layout's texts stand; the caption names the facility, the
    // board's texts take their colours.
    char caption[128];
    std::snprintf(caption, sizeof caption, kFacilityFormat,
                  facility_ != nullptr ? facility_->FullNameText().c_str() : "");
    const std::string_view captionText(caption);
    // The width is 8 pixels for each byte plus a margin of 32; a two-byte character therefore gets
    // 16. The fixed part takes 10 bytes, so a name of 4 bytes gives 14 * 8 + 32 = 144. A caption
    // too long for the buffer is cut by snprintf, and the width follows the cut text.
    facilityCaption_.Create(captionText, static_cast<int>(captionText.size()) * 8 + 32,
                            facilityCaption_.GetHeight(), facilityCaption_.GetDefaultColor(),
                            facilityCaption_.GetKind());
    for (CKeldText* text : {&boardText_, &landSightText_, &waterSightText_}) {
        text->SetTextColor(kPlainColour);
        text->SetOutlineColor(12);
    }
    for (CKeldText* text : {&dragHint_, &rowsHint_}) {
        text->SetTextColor(kPlainColour);
        text->SetOutlineColor(0);
    }
    dragHint_.SetText(kDragHintText, CKeldText::kLeft);
    rowsHint_.SetText(kRowsHintText, CKeldText::kLeft);
    // Written once here: Refresh reads the facility's morale for the effect values but leaves this
    // plate alone.
    moraleValue_.SetText(FormatNumbers("%3d", facility_ != nullptr ? facility_->GetMorale() : 0),
                         CKeldText::kCentre);

    for (CShutsujinJinkeiBase& cell : cells_) {
        cell.SetState(CShutsujinJinkeiBase::kHidden);
    }
    formationPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0, -1);
    shipPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0, -1);

    // A sole candidate is chosen without asking, but only if no previous order has brought
    // officers along.
    if (officers_.IsEmpty() && candidates_.GetCount() == 1) {
        officers_.Copy(candidates_);
        AfterOfficerChoice();
    }
    // Needed for the paths that did not pass through AfterOfficerChoice: a restored order has
    // officers but no lists yet. After an automatic choice it merely rebuilds the same lists.
    FillFormationLists();
    for (int i = 0; i < kSlots; ++i) {
        HideItem(kFirstPiece + i);
    }
    LayOutBoard();
    background_.SetImage(kBoardPicture);
    AddVisualObject(&background_, GetDialogRect().left + kBoardX, GetDialogRect().top + kBoardY, 0,
                    0);
    // With a single candidate there is no other choice to offer, so the officers button is off.
    EnableItem(kOfficersButton, candidates_.GetCount() > 1);
}

void COrderShutsujinDlg::Refresh(int flag) {
    UpdateGuard guard(flag != 0 ? this : nullptr);
    // The head of officers_ is the commander, because AfterOfficerChoice sorts the list by
    // precedence, highest first.
    const auto* commander = DowncastIfValid<CPersonData>(officers_.GetHead());
    const bool anyOfficer = commander != nullptr;
    commanderValue_.SetText(anyOfficer ? commander->FullNameText() : std::string(),
                            CKeldText::kCentre);
    formationValue_.SetText(IsValidData(formation_) ? formation_->Name() : "", CKeldText::kCentre);
    shipValue_.SetText(IsValidData(ship_) ? ship_->Name() : "", CKeldText::kCentre);

    // Three cases follow: without officers just the facility's stock, as in /8000; with officers
    // and a positive number both, as in 3000/8000; and with officers but no soldiers or no limit
    // an empty plate.
    const int facilitySoldiers = facility_ != nullptr ? facility_->GetSoldiers() : 0;
    if (!anyOfficer) {
        soldiersValue_.SetText(FormatNumbers("    /%d", facilitySoldiers), CKeldText::kCentre);
    } else if (soldiers_ > 0 && limit_ > 0) {
        soldiersValue_.SetText(FormatNumbers("%d/%d", soldiers_, facilitySoldiers),
                               CKeldText::kCentre);
    } else {
        soldiersValue_.SetText("", CKeldText::kCentre);
    }

    const int funds = GetFunds();
    const int cost = GetCost();
    // The plate draws its text in the plain colour; an escape at its start
    // turns it red when the force cannot pay.
    const std::string costText = anyOfficer && IsValidData(formation_)
                                     ? FormatNumbers("%d/%d", cost, funds)
                                     : FormatNumbers("    /%d", funds);
    costValue_.SetText(
        funds < cost ? FormatNumbers(kColourEscape, kWarningColour) + costText : costText,
        CKeldText::kCentre);

    const int leadership = anyOfficer ? commander->GetParam(kLeadershipParam) : 0;
    const int morale = facility_ != nullptr ? facility_->GetMorale() : 0;
    // This one number feeds three of the five effect values; the third row uses soldiers and
    // leadership directly, and the last needs the formation alone. Without a commander it is 0, so
    // the first, second and fourth values are computed from a power of 0.
    const int power = anyOfficer ? Damage(leadership, soldiers_, 10, morale, 1) : 0;
    for (int column = 0; column < 2; ++column) {
        const CJinkeiData* record = column == 0 ? formation_ : ship_;
        // The value functions take the record itself, so each call stands behind this test. A
        // column without a valid formation shows empty plates, not zeros.
        const bool shown = IsValidData(record);
        const int values[kEffectRows] = {
            shown ? FormationValueA(power, record) : 0,
            shown ? FormationValueB(power, record) : 0,
            shown ? FormationValueC(record, soldiers_, leadership) : 0,
            shown ? FormationValueD(power, record) : 0,
            shown ? FormationValueE(record) : 0,
        };
        for (int row = 0; row < kEffectRows; ++row) {
            effectValues_[static_cast<std::size_t>(2 * row + column)].SetText(
                shown ? FormatNumbers("%3d", values[row]) : std::string(), CKeldText::kCentre);
        }
    }

    // A formation button is of use only with at least two entries to choose from; with one, the
    // dialog has already taken it.
    EnableItem(kFormationButton, anyOfficer && formations_.GetCount() > 1);
    EnableItem(kShipButton, anyOfficer && ships_.GetCount() > 1);
    EnableItem(kSoldiersButton, anyOfficer);
    // UpdateExplanations names the reason when the button is off. A condition added here needs its
    // explanation there too, or the player gets the general text.
    EnableItem(kExecuteId, anyOfficer && IsValidData(formation_) && IsValidData(ship_) &&
                               soldiers_ > 0 && funds >= cost);
    for (const int id :
         {kCommanderValue, kFormationValue, kShipValue, kSoldiersValue, kCostValue}) {
        if (CVisualObject* object = ObjectOfItem(id)) {
            object->Invalidate();
        }
    }
    for (int i = 0; i < 2 * kEffectRows; ++i) {
        if (CVisualObject* object = ObjectOfItem(kFirstEffectValue + i)) {
            object->Invalidate();
        }
    }
}

void COrderShutsujinDlg::UpdateExplanations() {
    const bool anyOfficer = !officers_.IsEmpty();
    const bool cannotPay = GetFunds() < GetCost();
    const int plainUnusable = anyOfficer ? kExplanation : kNoOfficer;
    // The tests run from the most basic reason to the most specific: no officer, then too little
    // money, then a list without a second entry. With an officer, enough funds and a list of one,
    // the result is kNoOtherChoice.
    const auto listUnusable = [&](const CJinkeiList& list) {
        if (!anyOfficer) {
            return kNoOfficer;
        }
        if (cannotPay) {
            return kCannotPay;
        }
        return list.GetCount() > 1 ? kExplanation : kNoOtherChoice;
    };
    const auto set = [](CKeldTextBtn& button, int normal, int unusable) {
        // State 1 carries the text for a usable button and state 0 the one for a button that is
        // off. Both are set each time, so the explanation fits whichever state Refresh has chosen.
        button.SetExplanationId(normal, 1);
        button.SetExplanationId(unusable, 0);
    };
    set(buttons_[0], kOfficerExplanation, plainUnusable);
    set(buttons_[1], kFormationExplanation, listUnusable(formations_));
    set(buttons_[2], kShipExplanation, listUnusable(ships_));
    set(buttons_[3], kSoldiersExplanation, plainUnusable);
    // Only the first reason found is named. A sortie with no soldiers that also costs too much
    // therefore speaks of the soldiers.
    int executeUnusable = kExplanation;
    if (!anyOfficer) {
        executeUnusable = kNoOfficer;
    } else if (soldiers_ <= 0) {
        executeUnusable = kSortieNoSoldiers;
    } else if (cannotPay) {
        executeUnusable = kCannotPay;
    }
    set(ExecuteButton(), kSortieExecuteExplanation, executeUnusable);
    set(CancelButton(), kCancelExplanation, kExplanation);
}

void COrderShutsujinDlg::OnOK() {
    // Cleared first, so nothing of an earlier content remains. The officers go in before positions
    // and tactics, since those are kept in parallel to the officer list, as the constructor reads
    // them. Empty slots are passed over, and an officer without a working tactic gets none
    // entered.
    result_.Clear();
    result_.landFormation = formation_;
    result_.waterFormation = ship_;
    result_.soldiers = soldiers_;
    result_.workType = -1;
    result_.officers.Copy(officers_);
    for (const Slot& slot : slots_) {
        if (!IsValidData(slot.officer)) {
            continue;
        }
        result_.SetOfficerPosition(slot.officer, slot.cell);
        if (CHeihouData* tactic = GetWorkingTactic(slot.officer)) {
            result_.SetOfficerTactic(slot.officer, tactic);
        }
    }
    COrderPersonDlg::OnOK();
}

platform::LRESULT COrderShutsujinDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id >= kOfficersButton && id <= kSoldiersButton) {
        // The refresh comes when this block is left, after the command has changed the state. The
        // commands below therefore do not update the plates or button states themselves.
        DlgRefreshGuard refresh(this);
        switch (id) {
            case kOfficersButton:
                ChooseOfficers();
                break;
            case kFormationButton:
                ChooseFormation();
                break;
            case kShipButton:
                ChooseShip();
                break;
            default:
                EnterSoldiers();
                break;
        }
        return 1;
    }
    // The frame's commands see the dialog refreshed first.
    { DlgRefreshGuard refresh(this); }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// ---- The commands -----------------------------------------------------------------------

void COrderShutsujinDlg::ChooseOfficers() {
    candidates_.SortByKey(&CPersonList::KeyPrecedence, kSortDescending);
    // No more officers can be picked than there are slots, so SeatInRankOrder and the filling of
    // free slots find a place for each of them.
    const int maximum = std::min(candidates_.GetCount(), kSlots);
    if (PickPersons(officers_, candidates_, maximum, kOfficersCaption, &kOfficerColumnPage, 1,
                    nullptr) == 1) {
        AfterOfficerChoice();
    }
}

void COrderShutsujinDlg::AfterOfficerChoice() {
    // The order of steps matters: sorting fixes the commander at the head, the usable formations
    // depend on the officers, and the seats depend on the formation chosen from those lists.
    officers_.SortByKey(&CPersonList::KeyPrecedence, kSortDescending);
    FillFormationLists();
    bool formationChanged = false;
    if (!formations_.IsEmpty()) {
        // A formation that is still usable is kept. With none set, the preferred one is taken if
        // the officers can use it, otherwise the first in the list; one that has become unusable
        // is replaced by the first in the list. With an empty list the old value stands.
        CJinkeiData* next = formation_;
        if (!IsValidData(formation_)) {
            CJinkeiData* preferred = GetJinkeiData(kPreferredFormation);
            next = formations_.Contains(preferred) != 0
                       ? preferred
                       : DowncastIfValid<CJinkeiData>(formations_.GetHead());
        } else if (formations_.Contains(formation_) == 0) {
            next = DowncastIfValid<CJinkeiData>(formations_.GetHead());
        }
        formationChanged = next != formation_;
        formation_ = next;
    }
    if (!ships_.IsEmpty()) {
        // Unlike the land formation, this one goes back to the first usable entry after each
        // choice of officers, even when the current one would still do.
        ship_ = DowncastIfValid<CJinkeiData>(ships_.GetHead());
    }
    if (formationChanged) {
        // A new formation has other cells, so the old seats mean nothing any more and the officers
        // are seated afresh.
        ClearSlots();
        SeatInRankOrder();
    } else {
        // The formation stayed, so officers keep the places the player dragged them to. Those no
        // longer chosen leave first, which frees their slots for the newcomers. With slots A, B, C
        // and a new choice of A, C, D, B goes and D takes the slot in the middle.
        for (Slot& slot : slots_) {
            if (slot.officer != nullptr && officers_.Contains(slot.officer) == 0) {
                slot.officer = nullptr;
            }
        }
        for (CGameData* record : officers_) {
            auto* officer = DowncastIfValid<CPersonData>(record);
            if (officer == nullptr) {
                continue;
            }
            const bool seated = std::any_of(slots_.begin(), slots_.end(),
                                            [&](const Slot& s) { return s.officer == officer; });
            if (seated) {
                continue;
            }
            for (Slot& slot : slots_) {
                if (slot.officer == nullptr) {
                    slot.officer = officer;
                    break;
                }
            }
        }
    }
    SetCommanderAndLimit();
    LayOutBoard();
}

void COrderShutsujinDlg::SetCommanderAndLimit() {
    const auto* commander = DowncastIfValid<CPersonData>(officers_.GetHead());
    const int facilitySoldiers = facility_ != nullptr ? facility_->GetSoldiers() : 0;
    // With a rank order value of 5000 and 3200 soldiers in the facility the limit is 3200. The
    // number of soldiers jumps to the limit, so a number typed earlier is lost when the officers
    // are chosen again. Without a commander both are 0, and Refresh keeps the execute button off.
    limit_ = commander != nullptr ? std::min(commander->GetRankOrderValue(), facilitySoldiers) : 0;
    soldiers_ = limit_;
}

void COrderShutsujinDlg::FillFormationLists() {
    formations_.RemoveAll();
    ships_.RemoveAll();
    // Without officers both lists stay empty, which also turns the two formation buttons off.
    if (officers_.IsEmpty()) {
        return;
    }
    formations_.SelectUsableFormations0To11(officers_);
    ships_.SelectUsableFormations20To23(officers_);
}

void COrderShutsujinDlg::ClearSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        slot.officer = nullptr;
        // The cells come from the current formation_, so a new formation must be stored before
        // this call. Without a valid one the slots get no cell.
        slot.cell = IsValidData(formation_) ? formation_->GetSlotByte(i) : kNoCell;
    }
}

void COrderShutsujinDlg::SeatInRankOrder() {
    int i = 0;
    for (CGameData* record : officers_) {
        if (i >= kSlots) {
            break;
        }
        // Puts the commander in slot 0 and the others after him, so rank decides who gets the
        // formation's earlier slots. Slots beyond the last officer are left as they are; callers
        // run ClearSlots first so that nobody remains there.
        slots_[static_cast<std::size_t>(i)].officer = DowncastIfValid<CPersonData>(record);
        ++i;
    }
}

void COrderShutsujinDlg::ChooseFormation() {
    formations_.SortByParam(0, kSortAscending);
    // The picker gets a copy, so a cancel leaves the formation and the seats untouched.
    CJinkeiData* picked = formation_;
    if (PickFormation(picked, formations_, kFormationCaption, nullptr, 0, nullptr) != 1) {
        return;
    }
    formation_ = picked;
    // Choosing a formation gives up any arrangement made by dragging: slots get the new cells
    // first, then the officers in rank order, and at last the board is drawn from them.
    ClearSlots();
    SeatInRankOrder();
    LayOutBoard();
}

void COrderShutsujinDlg::ChooseShip() {
    ships_.SortByParam(0, kSortAscending);
    CJinkeiData* picked = ship_;
    if (PickShip(picked, ships_, kShipCaption, nullptr, 0, nullptr) != 1 || !IsValidData(picked)) {
        return;
    }
    // The cells belong to the land formation, so this choice needs no new seats and no new board,
    // just the other picture.
    ship_ = picked;
    shipPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0,
                        kIconPictureBase + ship_->GetIconIndex(0));
    if (CVisualObject* object = ObjectOfItem(kShipPicture)) {
        object->Invalidate();
    }
}

void COrderShutsujinDlg::EnterSoldiers() {
    // The row is a local that the request points to, so it has to live until the entry has
    // returned. Its function passes the number through unchanged.
    const CalcPreviewRow row{kSoldiersText, soldiers_, [](int value) { return value; }};
    NumberEntryRequest request;
    // Zero cannot be entered here, so a sortie keeps at least one soldier once the player has
    // confirmed a number. The upper end is the limit from the commander and the facility's stock.
    request.minimum = 1;
    request.maximum = limit_;
    request.initial = soldiers_;
    request.row1 = &row;
    int entered = soldiers_;
    if (RunNumberEntry(request, &entered) == 1) {
        soldiers_ = entered;
    }
}

// ---- The board --------------------------------------------------------------------------

CVisualObject* COrderShutsujinDlg::ObjectOfItem(int id) {
    return GetItemVisual(id);
}

CShutsujinJinkeiKoma* COrderShutsujinDlg::PieceOfObject(CVisualObject* object) {
    const DialogItem* item = ItemOfObject(object);
    // Anything on screen that is not a piece gives null, which the mouse handlers take as a sign
    // that there is nothing to drag or open.
    if (item == nullptr || LayoutItemType(*item) != kTypePiece) {
        return nullptr;
    }
    return dynamic_cast<CShutsujinJinkeiKoma*>(object->GetSprite());
}

int COrderShutsujinDlg::SlotOfOfficer(const CPersonData* officer) const {
    // 0 is the answer both for slot 0 and for an officer who sits nowhere, so a caller that has to
    // know compares the slot's officer itself, as OnLButtonDblClk does. The loop does not stop at
    // a hit, so the last match counts.
    int found = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[static_cast<std::size_t>(i)].officer == officer) {
            found = i;
        }
    }
    return found;
}

int COrderShutsujinDlg::SlotOfCell(int cell) const {
    // As with SlotOfOfficer, 0 also means not found. OnLButtonUp uses the result only after it has
    // checked that the target is a real cell.
    int found = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[static_cast<std::size_t>(i)].cell == cell) {
            found = i;
        }
    }
    return found;
}

CIntPoint COrderShutsujinDlg::CellOrigin(int cell) {
    CVisualObject* object =
        cell >= 0 && cell < kCellCount ? ObjectOfItem(kFirstCell + cell) : nullptr;
    if (object == nullptr) {
        return {12, 4};
    }
    // Centres the piece in the cell by adding half of the difference in size: if the cell is 20
    // pixels wider than the piece, the piece stands 10 pixels in from the left. A slot without a
    // cell gets the fixed point above instead.
    return {object->x_ + (CShutsujinJinkeiBase::kWidth - CShutsujinJinkeiKoma::kWidth) / 2,
            object->y_ + (CShutsujinJinkeiBase::kHeight - CShutsujinJinkeiKoma::kHeight) / 2};
}

void COrderShutsujinDlg::MarkFormationCells() {
    for (CShutsujinJinkeiBase& cell : cells_) {
        // Setting the whole board back first also wipes a drop mark. A caller that wants one has
        // to set it after this call.
        cell.SetState(CShutsujinJinkeiBase::kNormal);
    }
    for (const Slot& slot : slots_) {
        if (slot.cell >= 0 && slot.cell < kCellCount) {
            cells_[static_cast<std::size_t>(slot.cell)].SetState(
                CShutsujinJinkeiBase::kFormationCell);
        }
    }
}

void COrderShutsujinDlg::LayOutBoard() {
    // Rebuilds the whole board from formation_, ship_ and the slots, so it can follow any change
    // of them. Nothing is read back from the old positions of the pieces.
    for (CShutsujinJinkeiBase& cell : cells_) {
        cell.Reset();
    }
    // Both pictures are blanked first, so one whose formation is not valid does not keep showing
    // the former choice.
    formationPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0, -1);
    shipPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0, -1);
    if (IsValidData(formation_)) {
        formationPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0,
                                 kIconPictureBase + formation_->GetIconIndex(0));
        for (int n = 0; n < kCellCount; ++n) {
            cells_[static_cast<std::size_t>(n)].BuildPicture(formation_->GetIndex(), n);
        }
        MarkFormationCells();
        for (int i = 0; i < kSlots; ++i) {
            CShutsujinJinkeiKoma& piece = pieces_[static_cast<std::size_t>(i)];
            piece.Reset();
            piece.SetFormation(formation_);
            HideItem(kFirstPiece + i);
            if (CVisualObject* object = ObjectOfItem(kFirstPiece + i)) {
                object->SetPosition(0, 0);
            }
        }
    }
    if (IsValidData(ship_)) {
        shipPicture_.Create(144, 144, CKeldPlateCtrl::kPictureOnly, 0,
                            kIconPictureBase + ship_->GetIconIndex(0));
    }
    const auto* commander = DowncastIfValid<CPersonData>(officers_.GetHead());
    // Piece i stands for slot i throughout. After a swap the pieces do not trade places for good:
    // each one returns to the cell of its own slot and shows the officer who now sits there. This
    // must come after the reset above, or the officers set here would be at its mercy.
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        pieces_[static_cast<std::size_t>(i)].SetOfficer(
            slot.officer, commander != nullptr && slot.officer == commander);
        if (CVisualObject* object = ObjectOfItem(kFirstPiece + i)) {
            const CIntPoint at = CellOrigin(slot.cell);
            object->SetPosition(at.x, at.y);
        }
        ShowItem(kFirstPiece + i);
    }
    InvalidateAll();
}

void COrderShutsujinDlg::ClearHoverTip() {
    UpdateGuard guard(this);
    ShowToolTip("", 0);
    if (CVisualObject* tip = GetToolTipObject()) {
        tip->Invalidate();
    }
}

void COrderShutsujinDlg::OnLButtonDown(int x, int y) {
    ClearHoverTip();
    CVisualObjectList* list = GetVisualObjectList();
    CVisualObject* object = list != nullptr ? list->HitTest(x, y) : nullptr;
    CShutsujinJinkeiKoma* piece = PieceOfObject(object);
    if (piece == nullptr) {
        return;
    }
    UpdateGuard guard(this);
    // Lowering the others first means that at most one piece is lifted at a time, which mouse
    // moves and the release rely on.
    for (CShutsujinJinkeiKoma& other : pieces_) {
        other.SetLifted(false);
    }
    // Keeps the distance from the piece's corner to the pointer, so the piece does not jump.
    // Grabbed at (310,120) while standing at (300,100), the offset is (10,20); with the pointer at
    // (400,200) the piece goes to (390,180).
    piece->SetGrabOffset({x - object->x_, y - object->y_});
    piece->SetLifted(true);
    // The old layer has to be read before the next line raises the piece above the board; the
    // release puts it back from here.
    piece->SetSavedDepth(object->layer_);
    object->SetLayer(kLiftedLayer);
    // The officer's own cell is marked as the drop target from the start, since letting go at once
    // leaves him there.
    const int cell = slots_[static_cast<std::size_t>(SlotOfOfficer(piece->GetOfficer()))].cell;
    if (cell != kNoCell) {
        cells_[static_cast<std::size_t>(cell)].SetState(CShutsujinJinkeiBase::kDropTarget);
    }
    InvalidateAll();
}

bool COrderShutsujinDlg::OnMouseMove(std::uint32_t keys, int x, int y) {
    CVisualObjectList* list = GetVisualObjectList();
    if (list == nullptr) {
        return true;
    }
    const CShutsujinJinkeiKoma* previousHover = nullptr;
    // A snapshot of the list: the loop moves and repaints objects, and a change to the list during
    // the pass must not disturb it.
    const std::vector<CVisualObject*> objects(list->GetObjects().begin(), list->GetObjects().end());
    for (CVisualObject* object : objects) {
        CShutsujinJinkeiKoma* piece = PieceOfObject(object);
        if (piece == nullptr) {
            continue;
        }
        // Notes who was hovered before the flag is cleared in the next step. The comparison
        // further down needs it to tell whether the pointer has changed pieces.
        if (piece->IsHovered()) {
            previousHover = piece;
        }
        piece->SetHovered(false);
        if (piece->IsLifted()) {
            UpdateGuard guard(this);
            const platform::Point& grab = piece->GetGrabOffset();
            object->SetPosition(x - grab.x, y - grab.y);
            if (IsValidData(formation_)) {
                // Clears the drop mark of the previous move. The search below also depends on it,
                // because it looks only at cells in the formation state, and a cell still marked
                // as the target would be left out.
                MarkFormationCells();
                const DibRect pieceRect{object->x_, object->y_,
                                        object->x_ + CShutsujinJinkeiKoma::kWidth,
                                        object->y_ + CShutsujinJinkeiKoma::kHeight};
                // Cells in board order: of two equal overlaps the earlier
                // cell wins.
                int best = 0;
                int target = kNoCell;
                for (int n = 0; n < kCellCount; ++n) {
                    CVisualObject* cellObject = ObjectOfItem(kFirstCell + n);
                    if (cellObject == nullptr || cells_[static_cast<std::size_t>(n)].GetState() !=
                                                     CShutsujinJinkeiBase::kFormationCell) {
                        continue;
                    }
                    const DibRect cellRect{cellObject->x_, cellObject->y_,
                                           cellObject->x_ + CShutsujinJinkeiBase::kWidth,
                                           cellObject->y_ + CShutsujinJinkeiBase::kHeight};
                    const int area = OverlapArea(pieceRect, cellRect);
                    // best starts at 0, so a cell must really be covered to count. With overlaps
                    // of 900, 2400 and 1500 the second cell becomes the target.
                    if (area > best) {
                        best = area;
                        target = n;
                    }
                }
                // Off the formation the target falls back to the officer's own cell, so letting go
                // there changes nothing.
                if (target == kNoCell) {
                    target =
                        slots_[static_cast<std::size_t>(SlotOfOfficer(piece->GetOfficer()))].cell;
                } else {
                    cells_[static_cast<std::size_t>(target)].SetState(
                        CShutsujinJinkeiBase::kDropTarget);
                }
                piece->SetTargetCell(target);
            }
            InvalidateAll();
            // A drag shows no tip and explains nothing.
            return false;
        }
        if (object->HitTest(x, y)) {
            piece->SetHovered(true);
        }
        object->Invalidate();
    }
    // With a mouse button held but no piece lifted, the tip is left as it is.
    if ((keys & (platform::MK_LBUTTON | platform::MK_RBUTTON | platform::MK_MBUTTON)) != 0) {
        return true;
    }
    UpdateGuard guard(this);
    CVisualObject* hit = list->HitTest(x, y);
    const auto* piece =
        hit != nullptr ? dynamic_cast<CShutsujinJinkeiKoma*>(hit->GetSprite()) : nullptr;
    if (piece != nullptr && piece->IsHovered()) {
        // While the pointer stays on the same piece the tip already shown remains and is not built
        // again. A piece without an officer gets no new tip.
        if (piece == previousHover || !IsValidData(piece->GetOfficer())) {
            return true;
        }
        const CPersonData* officer = piece->GetOfficer();
        CHeihouList tactics;
        // Counts with the same filter that the tactic picker uses on a double click, so the number
        // in the tip matches the choice offered there.
        const int count = officer->CollectUsableTactics(tactics, &IsBattleTactic, false);
        char tip[96];
        std::snprintf(tip, sizeof tip, kHoverTipFormat, officer->GetParam(kWarParam),
                      officer->GetParam(kIntelligenceParam), count);
        // The distance from the start of the array is the piece's number, and with the first id
        // added it is its control id. This holds because GetItemObject hands out the pieces in the
        // same order.
        const int pieceId = kFirstPiece + static_cast<int>(piece - pieces_.data());
        SetToolTipAnchor(pieceId, CIntPoint{x + 8, y + 8});
        ShowToolTip(tip, 1);
        if (CVisualObject* tipObject = GetToolTipObject()) {
            tipObject->Invalidate();
        }
        return true;
    }
    ClearHoverTip();
    return true;
}

void COrderShutsujinDlg::Slide(CVisualObject* dropped, const CIntPoint& droppedEnd,
                               CVisualObject* other, const CIntPoint& otherEnd) {
    const CIntPoint droppedStart{dropped->x_, dropped->y_};
    const CIntPoint otherStart =
        other != nullptr ? CIntPoint{other->x_, other->y_} : CIntPoint{0, 0};
    const int otherDepth = other != nullptr ? other->layer_ : 0;
    if (other != nullptr) {
        // The displaced piece moves one layer below the dropped one, so the two can cross without
        // hiding the one the player let go. Its own layer is put back after the last step.
        other->SetLayer(dropped->layer_ - 1);
    }
    // k stops one short of the number of steps and the division drops remainders, so the piece
    // never quite arrives. Over 144 pixels in ten steps it would move 14 at a time and stop at
    // 126. LayOutBoard, called by OnLButtonUp afterwards, sets the exact place.
    for (int k = 0; k < kSlideSteps; ++k) {
        // The guard lives for one step, so each position can reach the screen before the next is
        // set; held around the loop, it would join them into one update.
        UpdateGuard guard(this);
        dropped->Invalidate();
        dropped->SetPosition(droppedStart.x + k * ((droppedEnd.x - droppedStart.x) / kSlideSteps),
                             droppedStart.y + k * ((droppedEnd.y - droppedStart.y) / kSlideSteps));
        dropped->Invalidate();
        if (other != nullptr) {
            other->Invalidate();
            other->SetPosition(otherStart.x + k * ((otherEnd.x - otherStart.x) / kSlideSteps),
                               otherStart.y + k * ((otherEnd.y - otherStart.y) / kSlideSteps));
            other->Invalidate();
        } else {
            InvalidateAll();
        }
    }
    if (other != nullptr) {
        other->SetLayer(otherDepth);
    }
}

void COrderShutsujinDlg::OnLButtonUp(int x, int y) {
    ClearHoverTip();
    CVisualObjectList* list = GetVisualObjectList();
    CVisualObject* object = list != nullptr ? list->HitTest(x, y) : nullptr;
    CShutsujinJinkeiKoma* piece = PieceOfObject(object);
    // A release over a piece that was not lifted is no drop, and the board is left alone.
    if (piece == nullptr || !piece->IsLifted()) {
        return;
    }
    if (IsValidData(formation_)) {
        MarkFormationCells();
    }
    for (CShutsujinJinkeiKoma& other : pieces_) {
        other.SetLifted(false);
    }
    // Both slots are looked up before anything moves, while the officers still sit where the drag
    // began.
    const int from = SlotOfOfficer(piece->GetOfficer());
    const int target = piece->GetTargetCell();
    const int to = SlotOfCell(target);
    Slot& fromSlot = slots_[static_cast<std::size_t>(from)];
    Slot& toSlot = slots_[static_cast<std::size_t>(to)];
    if (target != kNoCell && target != fromSlot.cell) {
        CVisualObject* otherObject = nullptr;
        if (toSlot.officer != nullptr) {
            // The officer in the target slot is found by looking through the pieces, since the
            // slide needs the object on screen. An empty target slot leaves otherObject null, and
            // only the dropped piece moves.
            for (int i = 0; i < kSlots; ++i) {
                if (pieces_[static_cast<std::size_t>(i)].GetOfficer() == toSlot.officer) {
                    otherObject = ObjectOfItem(kFirstPiece + i);
                    break;
                }
            }
        }
        // Each piece slides to the other's cell. That movement is only for the eye: the order
        // changes with the swap below.
        Slide(object, CellOrigin(toSlot.cell), otherObject, CellOrigin(fromSlot.cell));
        if (from != to) {
            // Only the officers trade places, while the cells stay with their slots. If the target
            // slot was empty, the null moves back and the old slot becomes free.
            std::swap(fromSlot.officer, toSlot.officer);
        }
    }
    UpdateGuard guard(this);
    // Also reached when nothing was swapped: the layer goes back and LayOutBoard returns the piece
    // to its cell, so a drop outside the formation snaps home.
    object->SetLayer(piece->GetSavedDepth());
    LayOutBoard();
    piece->SetHovered(true);
    InvalidateAll();
}

void COrderShutsujinDlg::OnLButtonDblClk(int x, int y) {
    CVisualObjectList* list = GetVisualObjectList();
    CVisualObject* object = list != nullptr ? list->HitTest(x, y) : nullptr;
    CShutsujinJinkeiKoma* piece = PieceOfObject(object);
    if (piece == nullptr || !IsValidData(piece->GetOfficer())) {
        return;
    }
    // The slot holds the officer the piece shows.
    CPersonData* officer =
        slots_[static_cast<std::size_t>(SlotOfOfficer(piece->GetOfficer()))].officer;
    // SlotOfOfficer gives slot 0 for someone it does not find, so without this check the tactic
    // could go to the wrong officer.
    if (officer != piece->GetOfficer()) {
        return;
    }
    CHeihouList tactics;
    if (officer->CollectUsableTactics(tactics, &IsBattleTactic, false) == 0) {
        return;
    }
    tactics.SortByParam(0, kSortAscending);
    CHeihouData* picked = nullptr;
    if (PickTactic(picked, tactics, kTacticCaption, nullptr, 0, nullptr) == 1) {
        // A decision for no valid tactic takes the working tactic away. The choice stays with the
        // dialog until OnOK copies it into result_, so a cancelled sortie does not pass it on.
        SetWorkingTactic(officer, IsValidData(picked) ? picked : nullptr);
        object->Invalidate();
    }
}

platform::LRESULT COrderShutsujinDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                                platform::LPARAM lParam) {
    const auto packed = static_cast<std::uint32_t>(lParam);
    // The halves are taken as signed 16-bit numbers, because a drag can leave the window to the
    // left or the top: 0xFFF6 has to become -10, not 65526.
    const int x = static_cast<std::int16_t>(packed & 0xFFFF);
    const int y = static_cast<std::int16_t>(packed >> 16);
    // The handlers here run before the base sees the message. Only a move during a drag stops at
    // this point; the others go on to the base as well.
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            OnLButtonDown(x, y);
            break;
        case platform::WM_MOUSEMOVE:
            if (!OnMouseMove(static_cast<std::uint32_t>(wParam), x, y)) {
                return 0;
            }
            break;
        case platform::WM_LBUTTONUP:
            OnLButtonUp(x, y);
            break;
        case platform::WM_LBUTTONDBLCLK:
            OnLButtonDblClk(x, y);
            break;
        default:
            break;
    }
    return COrderPersonDlg::OnMessage(message, wParam, lParam);
}
