#include "commands/order_gekirei_dlg.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "commands/officer_cycle.h"
#include "commands/select_for_order.h"
#include "framework/dib_rect.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kLayoutKey = 231;
constexpr int kLeft = 276;
constexpr int kTop = 164;
constexpr int kWidth = 472;
constexpr int kHeight = 440;
constexpr int kParamPlateType = 33;
constexpr int kCardType = 21;
constexpr int kFirstParamId = 1101;
constexpr int kFirstValueId = 1106;

// The tactic that lifts a unit's spirits.
constexpr int kRallyTactic = 28;
constexpr int kFramePicture = 199;
constexpr int kCoverPicture = 200;
constexpr int kCoverLayer = 4;
constexpr int kPreviewInset = 3;

// Explanations and captions.
constexpr int kTargetExplanation = 8078;
constexpr int kOfficerExplanation = 8067;
constexpr int kExecuteExplanation = 8120;
constexpr int kCancelExplanation = 8071;
constexpr int kNoUnitExplanation = 7954;
constexpr int kOfficerPrompt = 7936;
constexpr int kUnitPrompt = 5983;

constexpr char kTargetUnit[] = "\xa5\xd8\xbc\xd0\xb3\xa1\xb6\xa4";  // 目標部隊
constexpr char kExecutor[] = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";    // 執行武將
constexpr char kSoldiers[] = "\xa4\x68\xa7\x4c";                    // 士兵
constexpr char kMorale[] = "\xa4\x68\xae\xf0";                      // 士氣
constexpr char kState[] = "\xaa\xac\xba\x41";                       // 狀態
constexpr char kIntelligence[] = "\xb4\xbc\xa4\x4f";                // 智力
constexpr char kRally[] = "\xb9\xaa\xbb\x52";                       // 鼓舞
constexpr char kCan[] = "\xa1\xb3";                                 // ○
constexpr char kCannot[] = "\xa1\xd1";                              // ×
// "到達預定　%3d日　" and "到達預定　　日"
constexpr char kDaysFormat[] = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40";
constexpr char kNoDays[] = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

LayoutItem g_items[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, COrderGekireiDlg::kCaptionId, 0, 0, 256,
                   32),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, COrderGekireiDlg::kTravelDaysId, 320, 0, 136,
                   32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, COrderGekireiDlg::kSeparatorId, 0, 40, kWidth,
                   0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderGekireiDlg::kTargetButtonId,
                   0, 48, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kUnitNameId, 104, 48, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, COrderGekireiDlg::kPreviewFrameId, 104, 88, 248,
                   216),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, COrderGekireiDlg::kPreviewCoverId, 104, 88, 248,
                   216),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId, 360, 88, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kSoldiersId, 416, 88, 56, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 1, 360, 120, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kMoraleId, 416, 120, 40, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 2, 360, 152, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kStateId, 416, 152, 48, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 3, 360, 320, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kIntelligenceId, 416, 320, 40,
                   24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 4, 360, 352, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kTacticId, 416, 352, 32, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderGekireiDlg::kOfficerButtonId,
                   0, 320, 104, 40),
    MakeLayoutItem(0, kCardType, 0, COrderGekireiDlg::kOfficerCardId, 104, 320, 0, 0),
};

const char* const g_texts[] = {
    nullptr,   nullptr, nullptr, kTargetUnit, nullptr, nullptr, nullptr,
    kSoldiers, nullptr, kMorale, nullptr,     kState,  nullptr, kIntelligence,
    nullptr,   kRally,  nullptr, kExecutor,   nullptr,
};
static_assert(std::size(g_texts) == std::size(g_items));

LayoutRecord g_record{kLayoutKey,
                      "",
                      CKeldDlg::kStylePopup,
                      0,
                      0,
                      static_cast<std::uint32_t>(std::size(g_items)),
                      g_items,
                      kLeft,
                      kTop,
                      kLeft + kWidth,
                      kTop + kHeight,
                      g_texts};

// Units by their state (the calmer the higher), then by morale.
int UnitKey(ListContext* context) {
    const auto* unit = DowncastIfValid<CUnitData>(context->item);
    return unit != nullptr ? unit->GetParam(15) * 65536 + unit->GetMorale() : 0;
}

// Officers by intelligence; among equals one who can rally comes first.
int OfficerKey(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr) {
        return 0;
    }
    return person->GetParam(kIntelligenceParam) * 256 +
           (person->CanUseTacticIndex(kRallyTactic) ? 1 : 0);
}

std::string NumberText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

COrderGekireiDlg::COrderGekireiDlg(const CPersonList& officers, const CUnitList& units)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    units_.Copy(units);
}

COrderGekireiDlg::~COrderGekireiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderGekireiDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderGekireiDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

CDIB* COrderGekireiDlg::GetItemObject(int id) {
    if (id >= kFirstParamId && id < kFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kFirstParamId];
    }
    if (id >= kFirstValueId && id < kFirstValueId + static_cast<int>(std::size(values_))) {
        return &values_[id - kFirstValueId];
    }
    switch (id) {
        case kCaptionId:
            return &caption_;
        case kTargetButtonId:
        case kOfficerButtonId:
            return &buttons_[id - kTargetButtonId];
        case kOfficerCardId:
            return &card_;
        case kPreviewFrameId:
        case kPreviewCoverId:
            return &frames_[id - kPreviewFrameId];
        case kSeparatorId:
            return &separator_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderGekireiDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    if (units_.GetCount() == 1) {
        units_.SortByKey(&UnitKey, kSortDescending);
        unit_ = DowncastIfValid<CUnitData>(units_.GetHead());
    }
    if (!officers_.IsEmpty()) {
        officers_.SortByKey(&OfficerKey, kSortDescending);
        officer_ = DowncastIfValid<CPersonData>(officers_.GetHead());
    }
    const int pictures[] = {kFramePicture, kCoverPicture};
    const int layers[] = {0, kCoverLayer};
    for (int i = 0; i < 2; ++i) {
        frames_[i].Create(248, 216, CKeldPlateCtrl::kPictureOnly, 0, pictures[i]);
        if (CVisualObject* object = GetItemVisual(kPreviewFrameId + i)) {
            object->SetLayer(layers[i]);
        }
    }
    PlacePreview();
}

void COrderGekireiDlg::PlacePreview() {
    CVisualObject* frame = GetItemVisual(kPreviewFrameId);
    if (!IsValidData(unit_) || frame == nullptr) {
        return;
    }
    const int x = frame->x_ + kPreviewInset;
    const int y = frame->y_ + kPreviewInset;
    AddMapPreview(unit_, DibRect{x, y, x + kPreviewWidth, y + kPreviewHeight}, 0);
}

void COrderGekireiDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const CChiikiBuildingData* base = GetPersonListBase(officers_);
    const bool hasUnit = IsValidData(unit_);
    const bool hasOfficer = IsValidData(officer_);
    if (hasUnit && IsValidData(base)) {
        char days[64];
        std::snprintf(days, sizeof days, kDaysFormat,
                      TravelDays(base->CenterPoint(), unit_->CenterPoint()));
        values_[0].SetText(days, CKeldText::kCentre);
    } else {
        values_[0].SetText(kNoDays, CKeldText::kCentre);
    }
    std::string name;
    if (hasUnit) {
        unit_->AppendNameText(name);
    }
    values_[1].SetText(name, CKeldText::kCentre);
    values_[2].SetText(hasUnit ? NumberText(unit_->GetSoldiers()) : std::string(),
                       CKeldText::kCentre);
    values_[3].SetText(hasUnit ? NumberText(unit_->GetMorale()) : std::string(),
                       CKeldText::kCentre);
    values_[4].SetText(hasUnit ? GetUnitStateName(unit_->GetDisplayState()) : "",
                       CKeldText::kCentre);
    values_[5].SetText(
        hasOfficer ? NumberText(officer_->GetParam(kIntelligenceParam)) : std::string(),
        CKeldText::kCentre);
    const char* rally = "";
    if (hasOfficer) {
        rally = officer_->CanUseTacticIndex(kRallyTactic) ? kCan : kCannot;
    }
    values_[6].SetText(rally, CKeldText::kCentre);
    card_.SetPerson(hasOfficer ? officer_ : nullptr);
    EnableItem(kTargetButtonId, units_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    EnableItem(kExecuteId, hasUnit && hasOfficer);
}

void COrderGekireiDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kTargetExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, kExplanationMessage);
    int unusable = kExplanationMessage;
    if (!IsValidData(unit_)) {
        unusable = kNoUnitExplanation;
    } else if (!IsValidData(officer_)) {
        unusable = kOfficerPrompt;
    }
    SetButtonExplanations(ExecuteButton(), kExecuteExplanation, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

platform::LRESULT COrderGekireiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kTargetButtonId || id == kOfficerButtonId) {
        DlgRefreshGuard refresh(this);
        if (id == kTargetButtonId) {
            ChooseUnit();
        } else {
            ChooseOfficer();
        }
        return 1;
    }
    { DlgRefreshGuard refresh(this); }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderGekireiDlg::ChooseUnit() {
    units_.SortByKey(&UnitKey, kSortDescending);
    CUnitData* before = unit_;
    CUnitData* chosen = unit_;
    if (SelectUnitForOrder(this, chosen, units_, kUnitPrompt,
                           GetExtraPage(kUnitListKind, kUnitEncouragePage), 0, nullptr) != 1) {
        return;
    }
    unit_ = chosen;
    // The map is shown again even for the same unit: it may have moved.
    PlacePreview();
    Refresh(1);
    if (unit_ != before) {
        SpeakAdvice();
    }
}

void COrderGekireiDlg::ChooseOfficer() {
    officers_.SortByKey(&OfficerKey, kSortDescending);
    CPersonData* before = officer_;
    CPersonData* chosen = officer_;
    if (PickPerson(chosen, officers_, kOfficerPrompt,
                   GetExtraPage(kPersonListKind, kPersonEncouragePage), 0, nullptr) != 1) {
        return;
    }
    officer_ = chosen;
    Refresh(1);
    if (officer_ != before) {
        SpeakAdvice();
    }
}

void COrderGekireiDlg::SpeakAdvice() {
    if (!IsValidData(officer_) || !IsValidData(unit_)) {
        return;
    }
    CPersonList party;
    party.AddTail(officer_);
    CGekireiProcess advice(nullptr, party, unit_);
    advice.SpeakAdvice();
}

void COrderGekireiDlg::OnOK() {
    resultOfficer_ = officer_;
    resultUnit_ = unit_;
    COrderPersonDlg::OnOK();
}
