/*
 * Runs a dialog in which one officer and one target facility are chosen for an order, then handed
 * back on confirmation. The constructor stores the candidate lists, and OnInitDialog fills the
 * labels and default choices before the first Refresh. From then on officer_ and target_ are the
 * shared state: ChooseTarget and ChooseOfficer change them, and Refresh rewrites the value plates,
 * the card and the Execute button from them. OnOK copies the pair into the result fields.
 */
#include "commands/order_dasshu_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "commands/select_for_order.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"

namespace {

constexpr const char* kSeizureTargetText = "\xa5\xd8\xbc\xd0\xb3\x5d\xac\x49";  // 目標設施
constexpr const char* kSeizureForceText = "\xb6\xd5\xa4\x4f";                   // 勢力

// Id of the first label plate. The layout below writes the same run as plain numbers, 1102 to
// 1105, so a change here must be made there too.
constexpr int kSeizureFirstParamId = 1102;
constexpr int kTargetCaption = 5972;

// Explanations.
constexpr int kSeizureTargetExplanation = 8076;
constexpr int kSeizureExecuteExplanation = 8124;
constexpr int kSeizureNoTargetExplanation = 8079;

// The last four numbers of an item are left, top, width and height inside the dialog.
// GetItemObject maps the ids given here to the member controls.
LayoutItem g_seizureItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderDasshuDlg::kPlaceCaptionId, 0, 0, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderDasshuDlg::kTravelDaysId, 336, 0, 152, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderDasshuDlg::kSeparatorId, 0, 40, 496, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderDasshuDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderDasshuDlg::kTargetNameId, 104, 48, 144, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 312, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderDasshuDlg::kForceId,
                   416, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 312, 88, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderDasshuDlg::kLeadershipId, 416, 88, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1104, 312, 120, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderDasshuDlg::kSoldiersId, 416, 120, 64, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderDasshuDlg::kOfficerButtonId, 0, 152, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderDasshuDlg::kCardId, 104,
                   152, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1105, 312, 152, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderDasshuDlg::kWarId,
                   416, 152, 40, 24),
};

// The record keeps a pointer to g_seizureItems rather than a copy, so the array has static
// lifetime and stands above the record in this file.
LayoutRecord MakeSeizureRecord() {
    LayoutRecord record;
    record.id = 229;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(std::size(g_seizureItems));
    record.items = g_seizureItems;
    // The edges give a width of 760 - 264 = 496, which the separator item spans in full, and a
    // height of 520 - 248 = 272.
    record.left = 264;
    record.top = 248;
    record.right = 760;
    record.bottom = 520;
    return record;
}
LayoutRecord g_seizureRecord = MakeSeizureRecord();

// The commander's leadership, 0 for a facility without a commander.
int SeizureCommanderLeadership(const CChiikiBuildingData* building) {
    const CPersonData* leader = building->GetLeader();
    return IsValidData(leader) ? leader->GetParam(kLeadershipParam) : 0;
}

// The facilities' order: the weakest-led and smallest first.
int SeizeTargetKey(ListContext* context) {
    const auto* building = static_cast<const CChiikiBuildingData*>(context->item);
    // Leadership fills the high part of the key and soldiers break ties, which holds while
    // soldiers stay below 65536. Leadership 70 with 5000 soldiers gives 4592520, still below
    // leadership 71 with none, 4653056. A facility without a commander has a high part of 0 and so
    // comes first in ascending order.
    return SeizureCommanderLeadership(building) * 65536 + building->GetSoldiers();
}

}  // namespace

COrderDasshuDlg::COrderDasshuDlg(const CPersonList& officers, const CChiikiBuildingList& targets)
    : COrderPersonDlg(&g_seizureRecord, 0, kCommandCode, kExplanationMessage) {
    // Both lists must be stored before the window is created, because SetupContents counts, sorts
    // and picks from them.
    officers_ = officers;
    targets_ = targets;
}

COrderDasshuDlg::~COrderDasshuDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderDasshuDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    // SetupContents sets the default officer, and the target if there is a single one, so it has
    // to run before Refresh shows them.
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderDasshuDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

CDIB* COrderDasshuDlg::GetItemObject(int id) {
    switch (id) {
        case kTargetButtonId:
        case kOfficerButtonId:
            // The two button ids must be consecutive: the target button is slot 0 and the officer
            // button slot 1, the order SetupContents and UpdateExplanations rely on.
            return &buttons_[id - kTargetButtonId];
        case kPlaceCaptionId:
            return &caption_;
        case kTravelDaysId:
            return &values_[0];
        case kCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (id >= kSeizureFirstParamId &&
        id < kSeizureFirstParamId + static_cast<int>(std::size(params_))) {
        // Id 1102 gives slot 0 and id 1104 gives slot 2, the soldiers label.
        return &params_[id - kSeizureFirstParamId];
    }
    if (id >= kTargetNameId && id <= kWarId) {
        // Slot 0 belongs to the travel days, so kTargetNameId starts at slot 1. The ids from
        // kTargetNameId to kWarId must stay unbroken and fit into values_.
        return &values_[1 + id - kTargetNameId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderDasshuDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    // The order follows the label plates from top to bottom, and the loop needs one text for each
    // element of params_.
    const char* labels[] = {kSeizureForceText, kCommanderText, kSoldiersText, kWarText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    buttons_[0].SetText(kSeizureTargetText, kButtonTextColour, kButtonFont, kButtonFill);
    buttons_[1].SetText(kOfficerText, kButtonTextColour, kButtonFont, kButtonFill);
    // A choice button works from two candidates up, as a single one leaves nothing to choose.
    EnableItem(kTargetButtonId, targets_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    // A lone target is taken at once, since its button is disabled. With several, target_ is left
    // alone until ChooseTarget sets it.
    if (targets_.GetCount() == 1) {
        target_ = static_cast<CChiikiBuildingData*>(targets_.GetHead());
    }
    // The sort also returns the officer to start with, ranked by the war parameter.
    officer_ = SortOfficersByAbility(officers_, kWarParam);
}

void COrderDasshuDlg::SetValue(int id, const std::string& text) {
    // The cast yields null both for an id without an object and for a control of another kind, and
    // such calls are ignored.
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

void COrderDasshuDlg::Refresh(int flag) {
    // The opening call passes 0 and gives the guard no window. Later calls pass 1 and give it this
    // dialog for the length of the method.
    UpdateGuard update(flag == 1 ? this : nullptr);
    SetValue(kTravelDaysId, TravelDaysText(GetPersonListBase(officers_), target_));
    // The texts start empty and are written back even without a valid target, which clears what an
    // earlier choice left on the plates.
    std::string name;
    std::string ruler;
    std::string leadership;
    std::string soldiers;
    if (IsValidData(target_)) {
        name = target_->FullNameText();
        const CForceData* force = target_->GetTopForce();
        // A facility with no valid force still shows its name, leadership and soldiers; just the
        // ruler stays blank.
        if (IsValidData(force)) {
            force->AppendRulerName(ruler);
        }
        leadership = FormatNumbers("%3d", SeizureCommanderLeadership(target_));
        soldiers = FormatNumbers("%5d", target_->GetSoldiers());
    }
    SetValue(kTargetNameId, name);
    SetValue(kForceId, ruler);
    SetValue(kLeadershipId, leadership);
    SetValue(kSoldiersId, soldiers);
    SetValue(kWarId,
             IsValidData(officer_) ? FormatNumbers("%3d", officer_->GetParam(kWarParam)) : "");
    card_.SetPerson(officer_);
    // Execute needs both halves of the pair, so it is switched again on each refresh.
    EnableItem(kExecuteId, IsValidData(officer_) && IsValidData(target_));
}

void COrderDasshuDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kSeizureTargetExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, kExplanationMessage);
    // The last argument is the text for a button that cannot be used. For Execute it depends on
    // whether the target or the officer is lacking.
    SetButtonExplanations(
        ExecuteButton(), kSeizureExecuteExplanation,
        UnusableExecuteExplanation(IsValidData(target_), IsValidData(officer_),
                                   kSeizureNoTargetExplanation, kExplanationMessage));
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

platform::LRESULT COrderDasshuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kTargetButtonId:
            ChooseTarget();
            return 1;
        case kOfficerButtonId:
            ChooseOfficer();
            return 1;
        default:
            break;
    }
    // Commands other than the two choices refresh the plates first and then go on to the base
    // class.
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderDasshuDlg::ChooseTarget() {
    targets_.SortByKey(&SeizeTargetKey, kSortAscending);
    // The old choice is kept because the selection writes straight into target_.
    CChiikiBuildingData* before = target_;
    if (SelectBuildingForOrder(this, target_, targets_, kTargetCaption,
                               GetExtraPage(kRegionalBuildingListKind, kRegionalBuildingSeizePage),
                               0, nullptr) != 1) {
        return;
    }
    Refresh(1);
    // Confirming the same facility again redraws the dialog but does not repeat the advice.
    if (target_ != before) {
        SpeakAdvice();
    }
}

void COrderDasshuDlg::ChooseOfficer() {
    SortOfficersByAbility(officers_, kWarParam);
    // When no officer is picked, nothing is redrawn or spoken, though the list keeps its new
    // order.
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonSeizePage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderDasshuDlg::SpeakAdvice() {
    SpeakPairAdvice<CDasshuProcess>(officer_, target_);
}

void COrderDasshuDlg::OnOK() {
    // The results are stored before the base class handles OK, so they are ready once it closes.
    // Cancelling does not pass through here.
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    COrderPersonDlg::OnOK();
}
