/*
 * Runs three order dialogs in which the player pairs one officer with one target: a region to
 * search, a person to recruit or a facility to set on fire. COrderMissionDlg holds the common flow
 * and takes its ids, prompts and officer parameter from a traits record, while the derived classes
 * supply the target, its display, its picker and the spoken advice. Opening runs SetupContents,
 * which may preselect, and then Refresh. A new choice refreshes the plates and speaks advice once
 * both halves are set. OnOK stores the target, then the officer, and then passes to the base.
 */
#include "commands/order_mission_dlgs.h"

#include <cstdio>
#include <iterator>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "commands/select_for_order.h"
#include "commands/select_map_object_dlg.h"
#include "game/flow/missions.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "game/world/scenario_info.h"
#include "map/main_map_screen.h"
#include "ui/keld_list_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Explanations.
constexpr int kChooseOfficerExplanation = 8067;
constexpr int kChooseRegionPrompt = 7953;
constexpr int kSearchTargetExplanation = 8077;
constexpr int kSearchExecuteExplanation = 8116;
constexpr int kRecruitTargetExplanation = 8073;
constexpr int kRecruitExecuteExplanation = 8117;
constexpr int kChoosePersonPrompt = 7937;
constexpr int kFireTargetExplanation = 8076;
constexpr int kFireExecuteExplanation = 8123;
constexpr int kChooseFacilityPrompt = 8079;
constexpr int kFireCaption = 5974;

constexpr int kRegionOrderParam = 115;

constexpr int kQuit = -1;

// The recruitment's target order: captives first, then free officers, then
// the others; the least loyal first in each.
constexpr int kCaptiveWeight = 1048576;
// The weights must stay far enough apart that loyalty can't move a person from one group into
// another.
constexpr int kFreeWeight = 32768;
// Keeps the key of an ordinary officer above 0, the key of an invalid item, as long as loyalty is
// below 1024.
constexpr int kRecruitKeyBase = 1024;

constexpr char kTravelUnknown[] =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";           // 到達預定　　日
constexpr char kTargetRegion[] = "\xa5\xd8\xbc\xd0\xa6\x61\xb0\xec";      // 目標地域
constexpr char kExecutingOfficer[] = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";  // 執行武將
constexpr char kTargetPerson[] = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";      // 對象武將
constexpr char kTargetFacility[] = "\xa5\xd8\xbc\xd0\xb3\x5d\xac\x49";    // 目標設施
constexpr char kMissionForceText[] = "\xb6\xd5\xa4\x4f";                  // 勢力
constexpr char kCommanderLeadership[] = "\xa4\x6a\xb1\x4e\xb2\xce\xb2\x76";  // 大將統率

// The result is cut at 63 bytes, since the buffer also holds the terminator.
std::string FormatText(const char* format, const std::string& value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

// Meant for a descending sort, with loyalty subtracted so that low loyalty ranks higher. A captive
// with loyalty 80 gets 1048576 - 80 + 1024 = 1049520, a free officer with 0 gets 33792, and others
// with 70 and 95 get 954 and 929, which puts them in that order.
int RecruitOrderKey(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr) {
        return 0;
    }
    const int status = person->GetStatus();
    return (status == kStatusCaptive ? kCaptiveWeight : 0) +
           (status == kStatusFree ? kFreeWeight : 0) - person->GetParam(kLoyaltyParam) +
           kRecruitKeyBase;
}

// The current leadership of the facility's commander, 0 without one.
int MissionCommanderLeadership(const CChiikiBuildingData* facility) {
    const CPersonData* commander = IsValidData(facility) ? facility->GetLeader() : nullptr;
    return IsValidData(commander) ? commander->GetAbility(kLeadership) : 0;
}

// Sorted ascending by ChooseTarget, this puts facilities without a valid commander first with key
// 0, then for example one led at 62 before one led at 91.
int CommanderLeadershipKey(ListContext* context) {
    return MissionCommanderLeadership(DowncastIfValid<CChiikiBuildingData>(context->item));
}

// --- Layouts ----------------------------------------------------------------------------

template <std::size_t N>
LayoutRecord MissionRecord(std::uint32_t key, LayoutItem (&items)[N], const char* const (&texts)[N],
                           int left, int top, int right, int bottom) {
    // N is deduced from both arrays, so a text table whose length differs from its item table
    // doesn't compile. The record stores pointers to both, and they must outlive it.
    LayoutRecord record;
    record.id = key;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = N;
    record.items = items;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.texts = texts;
    return record;
}

constexpr LayoutItem MissionSeparator(std::uint16_t width) {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                          COrderMissionDlg::kSeparatorId, 0, 40, width, 5);
}
constexpr LayoutItem Button(int id, int y) {
    return MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0, id, 0, y, 104,
                          40);
}
constexpr LayoutItem Plate(std::uint8_t type, int id, int x, int y, int w, int h) {
    return MakeLayoutItem(COrderDlg::kStaticItem, type, 0, id, x, y, w, h);
}
// The size is left at 0 by 0 in the layout; only the position is set here.
constexpr LayoutItem MissionCard(int id, int y) {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, id, 104, y, 0, 0);
}

// Plate ids are reused between the layouts with different roles: 1103 is a value plate here but a
// parameter plate in the other two. GetItemObject therefore looks at the item type and not just at
// the id.
LayoutItem g_searchItems[] = {
    MissionSeparator(416),
    Plate(COrderDlg::kTypeCentredTextAlt, 1100, 0, 0, 256, 32),
    Plate(COrderDlg::kTypePlateTextAlt, 1101, 256, 0, 152, 32),
    Button(1000, 48),
    Plate(COrderDlg::kTypePlateText, 1103, 104, 48, 128, 32),
    Button(1001, 88),
    MissionCard(2200, 88),
    Plate(COrderDlg::kTypeParamPlate, 1102, 312, 88, 48, 24),
    Plate(COrderDlg::kTypePlateText, 1104, 368, 88, 40, 24),
};
// Matched to the items by position, so an item that is inserted or moved needs the same change
// here. Index 3, for example, labels the target button and index 7 the politics plate. Null marks
// items that get their text elsewhere or have none.
const char* const g_searchTexts[] = {
    nullptr,           nullptr, nullptr,       kTargetRegion, nullptr,
    kExecutingOfficer, nullptr, kPoliticsText, nullptr,
};
LayoutRecord g_searchRecord = MissionRecord(224, g_searchItems, g_searchTexts, 304, 280, 720, 488);

// Needs two cards: 2200 shows the person to be recruited and 2201 the executing officer. The
// separator width of 448 equals the record's width, 736 - 288.
LayoutItem g_recruitItems[] = {
    MissionSeparator(448),
    Plate(COrderDlg::kTypeCentredTextAlt, 1100, 0, 0, 96, 32),
    Plate(COrderDlg::kTypePlateTextAlt, 1101, 256, 0, 152, 32),
    Button(1000, 48),
    MissionCard(2200, 48),
    Plate(COrderDlg::kTypeParamPlate, 1102, 312, 48, 48, 24),
    Plate(COrderDlg::kTypePlateText, 1105, 368, 48, 80, 24),
    Plate(COrderDlg::kTypeParamPlate, 1103, 312, 80, 48, 24),
    Plate(COrderDlg::kTypePlateText, 1106, 368, 80, 40, 24),
    Button(1001, 176),
    MissionCard(2201, 176),
    Plate(COrderDlg::kTypeParamPlate, 1104, 312, 176, 48, 24),
    Plate(COrderDlg::kTypePlateText, 1107, 368, 176, 40, 24),
};
const char* const g_recruitTexts[] = {
    nullptr,  nullptr, nullptr,           kTargetPerson, nullptr,       kMissionForceText, nullptr,
    kLoyalty, nullptr, kExecutingOfficer, nullptr,       kPoliticsText, nullptr,
};
LayoutRecord g_recruitRecord =
    MissionRecord(225, g_recruitItems, g_recruitTexts, 288, 236, 736, 532);

// The target is a facility and has no card, so 2200 shows the executing officer. The value plates
// run from 1105 to 1108 and stand to the right of their parameter plates.
LayoutItem g_fireItems[] = {
    MissionSeparator(496),
    Plate(COrderDlg::kTypeCentredTextAlt, 1100, 0, 0, 96, 32),
    Plate(COrderDlg::kTypePlateTextAlt, 1101, 336, 0, 152, 32),
    Button(1000, 48),
    Plate(COrderDlg::kTypePlateText, 1105, 104, 48, 144, 32),
    Plate(COrderDlg::kTypeParamPlate, 1102, 312, 56, 80, 24),
    Plate(COrderDlg::kTypePlateText, 1106, 416, 56, 80, 24),
    Plate(COrderDlg::kTypeParamPlate, 1103, 312, 88, 80, 24),
    Plate(COrderDlg::kTypePlateText, 1107, 416, 88, 40, 24),
    Button(1001, 120),
    MissionCard(2200, 120),
    Plate(COrderDlg::kTypeParamPlate, 1104, 312, 120, 80, 24),
    Plate(COrderDlg::kTypePlateText, 1108, 416, 120, 40, 24),
};
const char* const g_fireTexts[] = {
    nullptr, nullptr,           nullptr, kTargetFacility,
    nullptr, kMissionForceText, nullptr, kCommanderLeadership,
    nullptr, kExecutingOfficer, nullptr, kWarText,
    nullptr,
};
LayoutRecord g_fireRecord = MissionRecord(230, g_fireItems, g_fireTexts, 264, 264, 760, 504);

// The parameter plates of each layout; every other id of 1101..1108 is a
// value plate.
bool IsParamPlate(const LayoutRecord& record, int id) {
    // An id that the layout doesn't contain gives false, and GetItemObject then treats it as a
    // value plate.
    for (std::uint32_t i = 0; i < record.itemCount; ++i) {
        if (record.items[i].id == id) {
            return LayoutItemType(record.items[i]) == COrderDlg::kTypeParamPlate;
        }
    }
    return false;
}

// The values are positional. The two ids must belong to the officer's plates in the matching
// layout: here 1104, beside the politics label, and card 2200.
const COrderMissionDlg::MissionTraits kSearchTraits{
    kPoliticsParam,
    GetExtraPage(kPersonListKind, kPersonSearchPage),
    1104,
    2200,
    kSearchTargetExplanation,
    kSearchExecuteExplanation,
    kChooseRegionPrompt};

// The officer's plates come last in this layout, so he uses 1107 and 2201; 1105, 1106 and 2200
// belong to the target.
const COrderMissionDlg::MissionTraits kRecruitTraits{
    kPoliticsParam,
    GetExtraPage(kPersonListKind, kPersonRecruit2Page),
    1107,
    2201,
    kRecruitTargetExplanation,
    kRecruitExecuteExplanation,
    kChoosePersonPrompt};

// This mission ranks officers by the war parameter and shows it in 1108, since 1107 holds the
// leadership of the facility's commander.
const COrderMissionDlg::MissionTraits kFireTraits{kWarParam,
                                                  GetExtraPage(kPersonListKind, kPersonBurnPage),
                                                  1108,
                                                  2200,
                                                  kFireTargetExplanation,
                                                  kFireExecuteExplanation,
                                                  kChooseFacilityPrompt};

}  // namespace

// --- Shared -------------------------------------------------------------------------------

COrderMissionDlg::COrderMissionDlg(LayoutRecord* record, int commandCode, int explanationId,
                                   const CPersonList& candidates, const MissionTraits& traits)
    : COrderPersonDlg(record, 0, commandCode, explanationId), traits_(traits) {
    candidates_ = candidates;
}

COrderMissionDlg::~COrderMissionDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Calls COrderDlg directly and so skips the COrderPersonDlg step. SetupContents has to come before
// Refresh, because it may set the target and officer that Refresh displays and tests.
int COrderMissionDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// Speaks at once when SetupContents or the constructor has already settled both target and
// officer; otherwise the advice waits for the player's choice.
void COrderMissionDlg::OnStart() {
    COrderPersonDlg::OnStart();
    AdviseOnPair();
}

CDIB* COrderMissionDlg::GetItemObject(int id) {
    switch (id) {
        case kSeparatorId:
            return &separator_;
        case kCaptionId:
            return &caption_;
        case kTargetButtonId:
        case kOfficerButtonId:
            return &buttons_[id - kTargetButtonId];
        case kFirstCardId:
        case kFirstCardId + 1:
            return &Card(id);
        default:
            break;
    }
    // The travel plate is tested first, so it is a value plate in any layout. For the ids after it
    // the current layout decides between a parameter plate and a value plate.
    if (id >= kTravelId && id < kTravelId + static_cast<int>(std::size(values_))) {
        if (id != kTravelId && IsParamPlate(*GetLayoutRecord(), id)) {
            return &Param(id);
        }
        return &Value(id);
    }
    return COrderPersonDlg::GetItemObject(id);
}

// Takes the officer with the highest value of the mission's parameter. With no candidates officer_
// is left as it is. The sort also changes the order of candidates_ itself.
void COrderMissionDlg::PreselectOfficer() {
    if (candidates_.IsEmpty()) {
        return;
    }
    candidates_.SortByParam(traits_.officerParam, kSortDescending);
    officer_ = static_cast<CPersonData*>(candidates_.GetHead());
}

// Neither the base nor the place is checked here, so the caller must do it, as Refresh does before
// it calls.
int COrderMissionDlg::TravelDaysTo(const CMapObjectData* place) const {
    const CChiikiBuildingData* base = GetPersonListBase(candidates_);
    return TravelDays(base->CenterPoint(), place->CenterPoint());
}

void COrderMissionDlg::ShowValue(int id, const std::string& text) {
    Value(id).SetText(text, CKeldText::kCentre);
}

// Redraws everything that depends on the current pair, so it must follow any change of target or
// officer. A flag of 1 puts the update guard on the dialog; the first call passes 0 and the guard
// gets null.
void COrderMissionDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    ShowPlaceCaption(caption_, candidates_);
    const CMapObjectData* place = TargetPlace();
    // A target can be set and still have no place, for example a person without a valid home. The
    // travel plate then shows blank days, but Execute can still be enabled, because it depends on
    // TargetRecord.
    if (place != nullptr && IsValidData(GetPersonListBase(candidates_))) {
        Value(kTravelId).SetText(
            std::string(kTravelHead) + FormatNumbers("%3d", TravelDaysTo(place)) + kTravelTail,
            CKeldText::kCentre);
    } else {
        Value(kTravelId).SetText(kTravelUnknown, CKeldText::kCentre);
    }
    ShowTarget();
    const bool hasOfficer = IsValidData(officer_);
    // A null person and an empty text replace whatever an earlier officer left on the card and the
    // plate.
    Card(traits_.officerCardId).SetPerson(hasOfficer ? officer_ : nullptr);
    ShowValue(traits_.officerValueId,
              hasOfficer ? FormatNumbers("%3d", officer_->GetParam(traits_.officerParam))
                         : std::string());
    EnableItem(kExecuteId, hasOfficer && TargetRecord() != nullptr);
}

void COrderMissionDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], traits_.targetExplanation, GetBaseExplanationId());
    SetButtonExplanations(buttons_[1], kChooseOfficerExplanation, GetBaseExplanationId());
    // Names the first thing that is missing, with the target before the officer: if both are
    // missing, the player is asked for the target. With both set it falls back to the normal
    // explanation.
    const int missing = TargetRecord() == nullptr ? traits_.noTargetPrompt
                        : !IsValidData(officer_)  ? kChooseOfficerPrompt
                                                  : traits_.executeExplanation;
    SetButtonExplanations(ExecuteButton(), traits_.executeExplanation, missing);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

platform::LRESULT COrderMissionDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    // Compares the whole wParam, so a command with a non-zero high word matches neither button and
    // goes to the base.
    switch (static_cast<int>(wParam)) {
        case kTargetButtonId: {
            // The earlier target is remembered so that picking the same one again refreshes the
            // dialog but doesn't repeat the advice. A cancelled pick does neither.
            CGameData* before = TargetRecord();
            if (ChooseTarget()) {
                Refresh(1);
                if (TargetRecord() != before) {
                    AdviseOnPair();
                }
            }
            return 1;
        }
        case kOfficerButtonId: {
            CPersonData* before = officer_;
            if (ChooseOfficer()) {
                Refresh(1);
                if (officer_ != before) {
                    AdviseOnPair();
                }
            }
            return 1;
        }
        default:
            break;
    }
    { DlgRefreshGuard refresh(this); }
    // The braces above end the guard's scope first, so it isn't held while the base handles the
    // command.
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// Offers the candidates best first and works on a local copy of the choice, so a cancelled pick
// leaves officer_ untouched.
bool COrderMissionDlg::ChooseOfficer() {
    candidates_.SortByParam(traits_.officerParam, kSortDescending);
    CPersonData* chosen = officer_;
    // No row comes marked: a marked row in a one-row pick would keep the
    // player from changing his choice.
    if (PickPerson(chosen, candidates_, kChooseOfficerPrompt, traits_.officerPage, 0, nullptr) !=
        1) {
        return false;
    }
    officer_ = chosen;
    return true;
}

// The check for both halves is made here, so the SpeakAdviceFor methods can use the officer and
// target_ without testing them again.
void COrderMissionDlg::AdviseOnPair() {
    if (IsValidData(officer_) && TargetRecord() != nullptr) {
        SpeakAdviceFor(officer_);
    }
}

// The derived classes store their target before calling this, so both results are in place when
// the base handles the OK. Without an OK the result fields aren't written here.
void COrderMissionDlg::OnOK() {
    resultOfficer_ = officer_;
    COrderPersonDlg::OnOK();
}

// --- Search -------------------------------------------------------------------------------

COrderTansakuDlg::COrderTansakuDlg(const CPersonList& candidates,
                                   const CChiikiBuildingList& targets)
    : COrderMissionDlg(&g_searchRecord, kCommandCode, kExplanationMessage, candidates,
                       kSearchTraits) {
    targets_ = targets;
    // The search chooses its officer before the dialog is made.
    PreselectOfficer();
}

// The test in the base destructor comes too late for this class: by then target_ and targets_ are
// gone, and virtual calls no longer reach the overrides defined here. The other two dialogs repeat
// it for the same reason.
COrderTansakuDlg::~COrderTansakuDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The buttons are first set by whether there are candidates, and the single-entry cases then
// switch them off again, so the order matters. A lone region or officer is chosen outright and its
// button locked, since there is nothing to choose between.
void COrderTansakuDlg::SetupContents() {
    const bool any = !candidates_.IsEmpty();
    EnableItem(kTargetButtonId, any);
    EnableItem(kOfficerButtonId, any);
    if (targets_.GetCount() == 1) {
        target_ = static_cast<CChiikiBuildingData*>(targets_.GetHead());
        EnableItem(kTargetButtonId, false);
    }
    if (candidates_.GetCount() == 1) {
        officer_ = static_cast<CPersonData*>(candidates_.GetHead());
        EnableItem(kOfficerButtonId, false);
    }
}

CGameData* COrderTansakuDlg::TargetRecord() const {
    return IsValidData(target_) ? target_ : nullptr;
}

const CMapObjectData* COrderTansakuDlg::TargetPlace() const {
    return IsValidData(target_) ? target_ : nullptr;
}

// Replaces the shared calculation with the rounded one for this mission; the caller must again
// have checked the base and the place.
int COrderTansakuDlg::TravelDaysTo(const CMapObjectData* place) const {
    const CChiikiBuildingData* base = GetPersonListBase(candidates_);
    return TravelDaysRounded(base->CenterPoint(), place->CenterPoint());
}

// Builds the region's name followed by its city's name in brackets. If either is invalid the plate
// is cleared, so no earlier region stays visible.
void COrderTansakuDlg::ShowTarget() {
    std::string text;
    if (IsValidData(target_) && IsValidData(target_->GetCity())) {
        text = target_->Name();
        text += FixedTextOf(FixedTextId::kOpenBracket);
        text += target_->GetCity()->Name();
        text += FixedTextOf(FixedTextId::kCloseBracket);
    }
    ShowValue(1103, text);
}

// The regions are sorted before either view opens, so the list and the map picker receive the same
// order. target_ changes only after a confirmed pick.
bool COrderTansakuDlg::ChooseTarget() {
    targets_.SortByParam(kRegionOrderParam, kSortAscending);
    CChiikiBuildingData* chosen = target_;
    if (PickTargetArea(chosen) != 1) {
        return false;
    }
    target_ = chosen;
    return true;
}

// Lets the player move between a list and the map until he decides or gives up; returns 1 for a
// decision and 0 otherwise. The order dialog stays hidden for as long as the local guard lives,
// which is until the return.
int COrderTansakuDlg::PickTargetArea(CChiikiBuildingData*& region) {
    HiddenOrderDialog hidden(this);
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    // The option bit decides which view opens first. If the list opens and the player asks for the
    // map, listMode turns false and the loop starts the map picker; asking for the list there
    // turns it back.
    bool listMode = (options.Get(GameOption::kFlagData) & kListFirstMask) != 0;
    int chosen = 0;
    for (;;) {
        int result = 0;
        if (listMode) {
            std::unique_ptr<CKeldListDlg> list =
                CreateListDlg(kRegionListKind, targets_, 1, kChooseRegionPrompt,
                              GetExtraPage(kRegionListKind, kRegionSearchPage));
            // If no list can be made the choice ends as a cancel, with region unchanged.
            if (list == nullptr) {
                break;
            }
            list->SetMapButton(1);
            // No row comes marked: a marked row in a one-row pick would keep
            // the player from changing his choice.
            list->ApplyOptions(CKeldListDlg::kOptionSingleChoice, nullptr);
            result = list->DoModal();
            if (result == CKeldListDlg::kMapId) {
                listMode = false;
                continue;
            }
            if (result == kDecided) {
                CChiikiBuildingList out;
                list->GetSelection(out, 1);
                region = DowncastIfValid<CChiikiBuildingData>(out.GetHead());
                chosen = 1;
            }
        } else {
            CSelectMapObjectDlg picker(CMainMapScreen::ShownView(), targets_, GetCommandCode(),
                                       kChooseRegionPrompt, 1);
            result = picker.DoModal();
            if (result == CSelectMapObjectDlg::kAskedForList) {
                listMode = true;
                continue;
            }
            if (result == kDecided) {
                region = DowncastIfValid<CChiikiBuildingData>(picker.GetChosen());
                chosen = 1;
            }
        }
        // A quit ends every further run at once and stays queued, so it ends
        // the choice as a cancel does.
        if (result == kDecided || result == kCancelled || result == kQuit) {
            break;
        }
    }
    // Saves the view that was last in use, after a cancel as well as after a decision, so the next
    // choice opens in it.
    options.SetFlagBits(kListFirstMask, listMode);
    return chosen;
}

// The process object is built just to speak: it gets the officer as a list of one and is dropped
// when this returns.
void COrderTansakuDlg::SpeakAdviceFor(CPersonData* officer) {
    CTansakuProcess advice(nullptr, ListOfOne(officer), target_);
    advice.SpeakAdvice();
}

void COrderTansakuDlg::OnOK() {
    resultTarget_ = target_;
    COrderMissionDlg::OnOK();
}

// --- Recruitment --------------------------------------------------------------------------

COrderTouyouDlg::COrderTouyouDlg(const CPersonList& candidates, const CPersonList& targets)
    : COrderMissionDlg(&g_recruitRecord, kCommandCode, kExplanationMessage, candidates,
                       kRecruitTraits) {
    targets_ = targets;
}

COrderTouyouDlg::~COrderTouyouDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// A button is enabled when there are at least two entries to choose from. A lone target is taken
// at once; with several, target_ isn't set here, while the best officer is preselected either way.
void COrderTouyouDlg::SetupContents() {
    EnableItem(kTargetButtonId, targets_.GetCount() > 1);
    EnableItem(kOfficerButtonId, candidates_.GetCount() > 1);
    if (targets_.GetCount() == 1) {
        target_ = static_cast<CPersonData*>(targets_.GetHead());
    }
    PreselectOfficer();
}

CGameData* COrderTouyouDlg::TargetRecord() const {
    return IsValidData(target_) ? target_ : nullptr;
}

// A person has no map position of his own here, so the travel days are counted to the home of his
// present location. An invalid home gives null, which Refresh shows as unknown days.
const CMapObjectData* COrderTouyouDlg::TargetPlace() const {
    if (!IsValidData(target_)) {
        return nullptr;
    }
    const CChiikiBuildingData* home = target_->GetLocationHome();
    return IsValidData(home) ? home : nullptr;
}

// Both strings start empty and are written even without a target, which clears the plates. The
// ruler's name also stays empty when the person has no valid top force.
void COrderTouyouDlg::ShowTarget() {
    const bool has = IsValidData(target_);
    Card(kFirstCardId).SetPerson(has ? target_ : nullptr);
    std::string ruler;
    std::string loyalty;
    if (has) {
        const CForceData* top = target_->GetTopForce();
        if (IsValidData(top)) {
            top->AppendRulerName(ruler);
        }
        std::string value;
        target_->GetParamText(value, kLoyaltyParam);
        // The parameter arrives as text, so it is padded as a string: a two-digit "85" becomes "
        // 85" and lines up with "100".
        loyalty = FormatText("%3s", value);
    }
    ShowValue(1105, ruler);
    ShowValue(1106, loyalty);
}

// Sorts by RecruitOrderKey, so captives head the list. A cancelled pick leaves target_ as it was.
bool COrderTouyouDlg::ChooseTarget() {
    targets_.SortByKey(&RecruitOrderKey, kSortDescending);
    CPersonData* chosen = target_;
    if (PickPerson(chosen, targets_, kExplanationMessage,
                   GetExtraPage(kPersonListKind, kPersonRecruitPage), 0, nullptr) != 1) {
        return false;
    }
    target_ = chosen;
    return true;
}

void COrderTouyouDlg::SpeakAdviceFor(CPersonData* officer) {
    CTouyouProcess advice(nullptr, ListOfOne(officer), target_);
    advice.SpeakAdvice();
}

void COrderTouyouDlg::OnOK() {
    resultTarget_ = target_;
    COrderMissionDlg::OnOK();
}

// --- Fire attack --------------------------------------------------------------------------

COrderYakiuchiDlg::COrderYakiuchiDlg(const CPersonList& candidates,
                                     const CChiikiBuildingList& targets)
    : COrderMissionDlg(&g_fireRecord, kCommandCode, kExplanationMessage, candidates, kFireTraits) {
    targets_ = targets;
}

COrderYakiuchiDlg::~COrderYakiuchiDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Follows the recruitment's rules: a lone facility is taken at once, and the officer with the
// highest war value is preselected even when several can be chosen.
void COrderYakiuchiDlg::SetupContents() {
    EnableItem(kTargetButtonId, targets_.GetCount() > 1);
    EnableItem(kOfficerButtonId, candidates_.GetCount() > 1);
    if (targets_.GetCount() == 1) {
        target_ = static_cast<CChiikiBuildingData*>(targets_.GetHead());
    }
    PreselectOfficer();
}

CGameData* COrderYakiuchiDlg::TargetRecord() const {
    return IsValidData(target_) ? target_ : nullptr;
}

const CMapObjectData* COrderYakiuchiDlg::TargetPlace() const {
    return IsValidData(target_) ? target_ : nullptr;
}

// The leadership plate shows 0 for a facility without a valid commander, but stays blank when no
// facility is chosen, so the two cases can be told apart.
void COrderYakiuchiDlg::ShowTarget() {
    const bool has = IsValidData(target_);
    std::string ruler;
    if (has) {
        const auto* top = DowncastIfValid<CForceData>(target_->GetTopForce());
        if (top != nullptr) {
            top->AppendRulerName(ruler);
        }
    }
    ShowValue(1105, has ? target_->FullNameText() : std::string());
    ShowValue(1106, ruler);
    ShowValue(1107,
              has ? FormatNumbers("%3d", MissionCommanderLeadership(target_)) : std::string());
}

// Puts the facilities with the weakest commanders first, using the same leadership figure that
// ShowTarget displays.
bool COrderYakiuchiDlg::ChooseTarget() {
    targets_.SortByKey(&CommanderLeadershipKey, kSortAscending);
    CChiikiBuildingData* chosen = target_;
    if (SelectBuildingForOrder(this, chosen, targets_, kFireCaption,
                               GetExtraPage(kRegionalBuildingListKind, kRegionalBuildingBurnPage),
                               0, nullptr) != 1) {
        return false;
    }
    target_ = chosen;
    return true;
}

void COrderYakiuchiDlg::SpeakAdviceFor(CPersonData* officer) {
    CYakiuchiProcess advice(nullptr, ListOfOne(officer), target_);
    advice.SpeakAdvice();
}

void COrderYakiuchiDlg::OnOK() {
    resultTarget_ = target_;
    // The tutorial flag is set when the order is confirmed, and just for the one facility with the
    // tutorial's number. Other facilities, and other kinds of scenario, go through the normal OK
    // without touching it.
    if (GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial && IsValidData(target_) &&
        target_->GetNumber() == kTutorialFacilityNumber) {
        GetGameState().SetFlagsB(kTutorialFireOrdered, true);
    }
    COrderMissionDlg::OnOK();
}
