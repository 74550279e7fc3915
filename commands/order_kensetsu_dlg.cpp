/*
 * Runs the dialog that puts together a work unit: up to five officers, a number of soldiers and
 * the work to build. The officers come first, because the unit's leader, the cost of a work and
 * the list of affordable works all follow from them. Each change of officers therefore goes
 * through OnOfficersChanged, which resets the soldiers and may drop the work. An existing order
 * can be passed in and is loaded by the constructor. Edits stay in the dialog's own fields until
 * OnOK writes them into order_ with tactics, positions and formations.
 */
#include "commands/order_kensetsu_dlg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/force_data.h"
#include "game/world/heihou_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/world_tables.h"
#include "ui/list_picks.h"
#include "ui/shutsujin_jinkei_koma.h"

namespace {

constexpr int kWorkUnitLayoutKey = 211;
constexpr int kWorkUnitDialogExplanation = 5943;
constexpr int kChooseWorkPrompt = 8063;

// Tactics that make works cheaper and allow the stone sentinels.
constexpr int kCheaperWorksTactic = 19;
constexpr int kStoneSentinelsTactic = 20;

// The formations of a work unit on land and on water.
constexpr int kWorkFormation = 12;
constexpr int kWorkShip = 24;
// The leader in the centre cell, the second and third beside him, the
// fourth and fifth in the rear row.
constexpr std::array<int32_t, COrderKensetsuDlg::kMaxOfficers> kCells = {4, 3, 5, 6, 8};

// Label plates take 1108 to 1110 and value plates 1113 to 1118. The distance from the first id is
// the array index, so 1116 leads to values_[3], the work.
constexpr int kWorkUnitFirstParamId = 1108;
constexpr int kWorkUnitFirstValueId = 1113;
constexpr int kWorkUnitCardId = 2200;
// The value plates by id.
constexpr int kWorkUnitRankValue = 0;
// These numbers are at once indexes into values_ and offsets from kWorkUnitFirstValueId in the
// item table, so a change to one has to be made in both places.
constexpr int kCommandValue = 1;
constexpr int kWorkUnitSoldiersValue = 2;
constexpr int kWorkValue = 3;
constexpr int kFundsValue = 4;
constexpr int kWorkUnitMoraleValue = 5;

// "大將"
constexpr char kLeader[] = "\xa4\x6a\xb1\x4e";
// "執行武將", "工作物"
constexpr char kOfficersButtonText[] = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";
constexpr char kWorkButton[] = "\xa4\x75\xa7\x40\xaa\xab";
// "建設"
constexpr char kWorkUnitColumnTitle[] = "\xab\xd8\xb3\x5d";

constexpr uint8_t kWorkUnitPickerColumns[] = {140, 141, 84, 27, 28, 29, 30, 162};

// Sizes both the item table and the text table. Too many entries fail to compile, but too few
// leave empty ones at the end, so the count must be raised and lowered along with the items.
constexpr int kWorkUnitItemCount = 18;

std::array<LayoutItem, kWorkUnitItemCount> g_workUnitItems = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kCaptionPlateId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 608, 5),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderKensetsuDlg::kOfficersId, 0,
                   48, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, kTableId, 104, 48, 504, 144),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kWorkUnitFirstParamId, 192, 56, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kWorkUnitCardId, 248, 56, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kWorkUnitFirstParamId + 1, 464, 56, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId, 520, 56, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kWorkUnitFirstParamId + 2, 464, 88, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId + 1, 520, 88, 56, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderKensetsuDlg::kSoldiersId, 0,
                   200, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId + 2, 104, 200, 120, 32),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderKensetsuDlg::kWorkTypeId, 0,
                   240, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId + 3, 104, 240, 80, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kCaptionPlateId + 1, 0, 280, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId + 4, 104, 280, 120, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kCaptionPlateId + 2, 0, 320, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kWorkUnitFirstValueId + 5, 104, 320, 40, 32),
};

// The fixed texts, in item order.
const char* const g_workUnitTexts[kWorkUnitItemCount] = {
    nullptr,     nullptr, kOfficersButtonText, nullptr, kLeader,     nullptr, kRank,      nullptr,
    kCommand,    nullptr, kSoldiersText,       nullptr, kWorkButton, nullptr, kFundsText, nullptr,
    kMoraleText, nullptr,
};

LayoutRecord g_workUnitRecord{kWorkUnitLayoutKey,
                              "COrderKensetsuDlg",
                              CKeldDlg::kStylePopup,
                              0,
                              0,
                              kWorkUnitItemCount,
                              g_workUnitItems.data(),
                              208,
                              208,
                              816,
                              560,
                              g_workUnitTexts};

// Gives null for an entry that isn't a valid person. The loops over slots count on this and skip
// such entries.
CPersonData* WorkUnitPersonAt(const CKeldDataList& list, int i) {
    return DowncastIfValid<CPersonData>(list.GetAtIndex(i));
}

// The order the picker lists the candidates in: both tactics of the works
// first, then the cheaper works alone, then the stone sentinels alone.
int KeyWorkTactics(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr) {
        return 0;
    }
    const bool cheaper = person->CanUseTacticIndex(kCheaperWorksTactic);
    const bool sentinels = person->CanUseTacticIndex(kStoneSentinelsTactic);
    // The weights keep the four cases apart: both tactics give 3, cheaper works alone 2, stone
    // sentinels alone 1 and neither 0.
    return (cheaper ? 2 : 0) + (sentinels ? 1 : 0);
}

}  // namespace

COrderKensetsuDlg::COrderKensetsuDlg(CChiikiBuildingData* base, const CPersonList& candidates,
                                     const CUnitDispatchOrder& order)
    : COrderPersonDlg(&g_workUnitRecord, -1, kConstructionCode, kWorkUnitDialogExplanation),
      base_(base) {
    order_.Clear();
    // The whole incoming order is taken over first. OnOK later replaces only what the dialog
    // edits, and the other fields keep the values copied here.
    order_.CopyFrom(order, false);
    candidates_.Copy(candidates);
    chosen_.Assign(candidates_);
    // Every candidate starts with his own tactic as the working one. This has to come before the
    // loop at the end, which puts the tactics stored in the order over it for the officers already
    // assigned.
    for (CGameData* record : candidates_) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            SetWorkingTactic(person, GetHeihouData(person->GetOwnTacticIndex()));
        }
    }
    // A new order has no officers, and there is nothing further to load. The candidates have been
    // prepared by then, so the user can start choosing.
    if (order.officers.GetCount() <= 0) {
        return;
    }
    officers_.Copy(order.officers);
    officers_.SortByKey(CPersonList::KeyPrecedence, 0);
    if (const CPersonData* leader = WorkUnitPersonAt(officers_, 0)) {
        const CChiikiBuildingData* home = leader->GetLocationHome();
        maximum_ =
            std::min(leader->GetRankOrderValue(), IsValidData(home) ? home->GetSoldiers() : 0);
    }
    soldiers_ = order.soldiers;
    workType_ = order.workType;
    // Reads the people from order.officers and not from officers_, because the tactics are stored
    // slot by slot in the order's own sequence. officers_ has just been sorted by precedence, so
    // its indexes may no longer match.
    for (int i = 0; i < CUnitDispatchOrder::kSlots; ++i) {
        if (CPersonData* officer = WorkUnitPersonAt(order.officers, i)) {
            SetWorkingTactic(officer, order.tactics[static_cast<size_t>(i)]);
        }
    }
}

COrderKensetsuDlg::~COrderKensetsuDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The money belongs to the top force that holds the base, not to the base itself. Without a valid
// base or force there is nothing to spend and the result is 0.
int COrderKensetsuDlg::GetFacilityFunds() const {
    if (!IsValidData(base_)) {
        return 0;
    }
    const auto* force = DowncastIfValid<CForceData>(base_->GetTopForce());
    return force != nullptr ? force->GetFunds() : 0;
}

// Replaces the contents of the list with the works that the present officers can build and the
// force can pay for. Without officers the list ends up empty, which also switches off the work
// button in Refresh.
void COrderKensetsuDlg::SelectBuildable(CFixedBuildingList& list) const {
    list.RemoveAll();
    if (officers_.GetCount() <= 0) {
        return;
    }
    CFixedBuildingList all;
    // The first selection is made with the largest 32-bit signed number; the real funds are
    // compared in the loop below, with the cost for these officers. With funds of 1000 a work
    // costing 1000 stays and one costing 1001 drops out.
    all.SelectBuildable(officers_, 0x7FFFFFFF);
    const int funds = GetFacilityFunds();
    for (CGameData* record : all) {
        if (GetConstructionCost(officers_, record->GetIndex()) <= funds) {
            list.AddTail(record);
        }
    }
}

// Must be called after every change of officers_ and before the next refresh. Sorting puts the
// leader at index 0, where the other methods expect him.
void COrderKensetsuDlg::OnOfficersChanged() {
    officers_.SortByKey(CPersonList::KeyPrecedence, 0);
    const CPersonData* leader = WorkUnitPersonAt(officers_, 0);
    const int garrison = IsValidData(base_) ? base_->GetSoldiers() : 0;
    // The smaller of the leader's rank value and the garrison limits the unit: 6000 against a
    // garrison of 4500 gives 4500. The soldiers are then set to this limit, so a number entered
    // earlier is replaced.
    maximum_ = leader != nullptr ? std::min(leader->GetRankOrderValue(), garrison) : 0;
    soldiers_ = maximum_;
    // Other officers can mean another cost or other permitted works. A work that no longer passes
    // the test is reset to -1, the value for none, and has to be chosen again.
    if (workType_ != -1) {
        CFixedBuildingList buildable;
        SelectBuildable(buildable);
        if (buildable.Contains(GetFixedBuildingData(workType_)) == 0) {
            workType_ = -1;
        }
    }
}

int COrderKensetsuDlg::OnInitDialog() {
    const int result = COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return result;
}

// Turns ids into indexes by ranges, so the ids of each group must be numbered without gaps. For
// the buttons the order is officers, soldiers, work, which UpdateExplanations uses as 0, 1 and 2.
CDIB* COrderKensetsuDlg::GetItemObject(int id) {
    if (id >= kCaptionPlateId && id < kCaptionPlateId + 3) {
        return &captions_[id - kCaptionPlateId];
    }
    if (id >= kWorkUnitFirstParamId && id < kWorkUnitFirstParamId + 3) {
        return &params_[id - kWorkUnitFirstParamId];
    }
    if (id >= kWorkUnitFirstValueId && id < kWorkUnitFirstValueId + 6) {
        return &values_[id - kWorkUnitFirstValueId];
    }
    if (id >= kOfficersId && id <= kWorkTypeId) {
        return &buttons_[id - kOfficersId];
    }
    switch (id) {
        case kSeparatorId:
            return &separator_;
        case kWorkUnitCardId:
            return &card_;
        case kTableId:
            return &table_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderKensetsuDlg::SetupContents() {
    const std::string title =
        kTitleHead + (IsValidData(base_) ? base_->FullNameText() : std::string());
    // The width grows by 8 for each byte, so a two-byte character gets 16, plus 32 as margin. A
    // title of 10 bytes becomes 112 wide.
    captions_[0].SetWidth(static_cast<int>(title.size()) * 8 + 32);
    captions_[0].SetText(title, CKeldText::kCentre);

    // One row for each possible officer. Counted from the table's left at 104, the edges lie at
    // 184 and 456, which places the leader's label and card in the second column and the rank and
    // command plates in the third. Only the first column receives cell texts, the names.
    table_.SetShape(kMaxOfficers, 3);
    table_.SetColumnEdge(0, 80);
    table_.SetColumnEdge(1, 352);
    table_.SetColumnFlag(0, 1);
    table_.SetColumnFlag(1, 0);
    table_.SetColumnFlag(2, 0);
    table_.SetHeaderText(0, kOfficer);

    maximum_ = IsValidData(base_) ? base_->GetSoldiers() : 0;
    values_[kWorkUnitMoraleValue].SetText(
        FormatNumbers("%3d", IsValidData(base_) ? base_->GetMorale() : 0), CKeldText::kCentre);
    // A lone candidate is taken at once, and his button stays off because there is nothing to
    // choose. The test for an empty officers_ protects the officers of an order that was passed
    // in.
    if (officers_.GetCount() == 0 && candidates_.GetCount() == 1) {
        officers_.Copy(candidates_);
        OnOfficersChanged();
    }
    EnableItem(kOfficersId, candidates_.GetCount() >= 2);
}

// Soldiers must lie between 1 and maximum_ inclusive, and -1 stands for no work. Refresh uses this
// test for the execute button.
bool COrderKensetsuDlg::CanExecute() const {
    return officers_.GetCount() > 0 && soldiers_ > 0 && soldiers_ <= maximum_ && workType_ != -1;
}

void COrderKensetsuDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    // The cells are emptied first; otherwise names would remain in the lower rows when the new
    // choice has fewer officers.
    table_.ClearCells();
    for (int i = 0; i < officers_.GetCount() && i < kMaxOfficers; ++i) {
        if (const CPersonData* officer = WorkUnitPersonAt(officers_, i)) {
            table_.SetCellText(0, i, officer->FullNameText());
        }
    }
    const CPersonData* leader = WorkUnitPersonAt(officers_, 0);
    card_.SetPerson(leader);
    if (leader != nullptr) {
        const CShakuiData* rank = leader->GetShakui();
        values_[kWorkUnitRankValue].SetText(IsValidData(rank) ? rank->Name() : kNoRank,
                                            CKeldText::kCentre);
        values_[kCommandValue].SetText(FormatNumbers("%5d", leader->GetRankOrderValue()),
                                       CKeldText::kCentre);
    } else {
        values_[kWorkUnitRankValue].SetText("", CKeldText::kCentre);
        values_[kCommandValue].SetText("", CKeldText::kCentre);
    }
    const CFixedBuildingData* work = GetFixedBuildingData(workType_);
    values_[kWorkValue].SetText(workType_ != -1 && work != nullptr ? work->Name() : "",
                                CKeldText::kCentre);
    const int garrison = IsValidData(base_) ? base_->GetSoldiers() : 0;
    // Shows the chosen number before the garrison, such as 3000/5000. With no soldiers the left
    // part is blank, and only the garrison remains after the slash.
    values_[kWorkUnitSoldiersValue].SetText(soldiers_ > 0
                                                ? FormatNumbers("%d/%d", soldiers_, garrison)
                                                : FormatNumbers("   /%d", garrison),
                                            CKeldText::kCentre);
    const int funds = GetFacilityFunds();
    // The cost can be computed only when both officers and a work are known. Until then just the
    // funds appear after the slash.
    values_[kFundsValue].SetText(
        officers_.GetCount() > 0 && workType_ != -1
            ? FormatNumbers("%d/%d", GetConstructionCost(officers_, workType_), funds)
            : FormatNumbers("    /%d", funds),
        CKeldText::kCentre);

    // Selected again on each refresh, since the result changes with the officers. An empty result
    // turns the work button off, whether because no officer is chosen or because nothing can be
    // paid for.
    CFixedBuildingList buildable;
    SelectBuildable(buildable);
    EnableItem(kSoldiersId, officers_.GetCount() > 0);
    EnableItem(kWorkTypeId, buildable.GetCount() > 0);
    EnableItem(kExecuteId, CanExecute());
}

void COrderKensetsuDlg::UpdateExplanations() {
    const bool any = officers_.GetCount() > 0;
    const int noOfficers = any ? kWorkUnitDialogExplanation : kChooseOfficersPrompt;
    buttons_[0].SetExplanationId(8067, 1);
    buttons_[0].SetExplanationId(noOfficers, 0);
    buttons_[1].SetExplanationId(8068, 1);
    buttons_[1].SetExplanationId(noOfficers, 0);
    CFixedBuildingList buildable;
    SelectBuildable(buildable);
    buttons_[2].SetExplanationId(8069, 1);
    // Tells two reasons for an unusable button apart: officers are there but no work is possible,
    // or the officers themselves are missing.
    buttons_[2].SetExplanationId(any && buildable.GetCount() == 0 ? 8325 : kChooseOfficersPrompt,
                                 0);
    // Names the first missing step in the order in which the user has to take them: officers, then
    // soldiers, then the work. If none of these is missing, the general text of the dialog
    // remains.
    int executeOff = kWorkUnitDialogExplanation;
    if (!any) {
        executeOff = kChooseOfficersPrompt;
    } else if (soldiers_ <= 0) {
        executeOff = 8056;
    } else if (workType_ == -1) {
        executeOff = 8070;
    }
    ExecuteButton().SetExplanationId(8092, 1);
    ExecuteButton().SetExplanationId(executeOff, 0);
    CancelButton().SetExplanationId(8071, 1);
    CancelButton().SetExplanationId(kWorkUnitDialogExplanation, 0);
}

// The picker works directly on officers_. Only a result of 1 leads to OnOfficersChanged, which
// must follow at once because the leader, the limit and the work may all be out of date.
void COrderKensetsuDlg::ChooseOfficers() {
    if (candidates_.GetCount() <= 0) {
        return;
    }
    candidates_.SortByKey(&KeyWorkTactics, 0);
    const ListColumnPage columns{kWorkUnitPickerColumns, kWorkUnitColumnTitle};
    if (PickPersons(officers_, candidates_, kMaxOfficers, kChooseOfficersPrompt, &columns, 1,
                    nullptr) == 1) {
        OnOfficersChanged();
    }
}

// Asks for a number from 1 to maximum_, starting at the present one. The request holds only a
// pointer to the preview row, so the row has to stay alive until the entry has returned.
void COrderKensetsuDlg::EnterSoldiers() {
    const CalcPreviewRow row{kSoldiersText, soldiers_, [](int n) { return n; }};
    NumberEntryRequest request;
    request.minimum = 1;
    request.maximum = maximum_;
    request.initial = soldiers_;
    request.row1 = &row;
    int entered = soldiers_;
    if (RunNumberEntry(request, &entered) == 1) {
        soldiers_ = entered;
    }
}

void COrderKensetsuDlg::ChooseWorkType() {
    CFixedBuildingList buildable;
    SelectBuildable(buildable);
    buildable.SortByParam(0, 1);
    // Starts from null and not from the present work. workType_ changes only if the picker returns
    // 1 and has delivered a valid record.
    CFixedBuildingData* picked = nullptr;
    if (PickFixedBuilding(picked, buildable, kChooseWorkPrompt, nullptr, 0, nullptr) == 1 &&
        IsValidData(picked)) {
        workType_ = picked->GetIndex();
    }
}

platform::LRESULT COrderKensetsuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    // The ids from officers to work type are the dialog's own commands; anything outside refreshes
    // the display and goes to the base class. The range check also means that the default case
    // below can only be the work button.
    if (id < kOfficersId || id > kWorkTypeId) {
        Refresh(1);
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // Covers the whole switch, because none of the three methods refreshes the dialog itself.
    DlgRefreshGuard refresh(this);
    switch (id) {
        case kOfficersId:
            ChooseOfficers();
            break;
        case kSoldiersId:
            EnterSoldiers();
            break;
        default:
            ChooseWorkType();
            break;
    }
    return 1;
}

void COrderKensetsuDlg::OnOK() {
    // Officers, tactics and positions are all written in the sequence of officers_, so one slot
    // number means the same person in each. As the list is sorted by precedence, slot 0 is the
    // leader and gets cell 4, while slot 3 gets cell 6.
    order_.officers.Copy(officers_);
    order_.soldiers = soldiers_;
    order_.workType = workType_;
    for (int i = 0; i < officers_.GetCount() && i < kMaxOfficers; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (CHeihouData* tactic = GetWorkingTactic(WorkUnitPersonAt(officers_, i))) {
            order_.tactics[slot] = tactic;
        }
        order_.positions[slot] = kCells[slot];
    }
    // Both formations are set for every work unit, so the order has one for land and one for water
    // whichever way it travels.
    order_.landFormation = GetJinkeiData(kWorkFormation);
    order_.waterFormation = GetJinkeiData(kWorkShip);
    COrderPersonDlg::OnOK();
}
