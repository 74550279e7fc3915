#include "commands/order_gihou_dlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "commands/officer_cycle.h"
#include "commands/select_for_order.h"
#include "framework/dib_rect.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kLayoutKey = 226;
constexpr int kLeft = 248;
constexpr int kTop = 168;
constexpr int kWidth = 528;
constexpr int kHeight = 432;
constexpr int kParamPlateType = 33;
constexpr int kCardType = 21;
constexpr int kFirstParamId = 1101;
constexpr int kFirstValueId = 1106;

// A unit's highest intelligence among its officers.
constexpr int kUnitHighestIntelligenceParam = 39;
constexpr int kFramePicture = 199;
constexpr int kCoverPicture = 200;
constexpr int kCoverLayer = 4;
constexpr int kPreviewInset = 3;

// Explanations and captions.
constexpr int kTargetExplanation = 8078;
constexpr int kOfficerExplanation = 8067;
constexpr int kExecuteExplanation = 8118;
constexpr int kCancelExplanation = 8071;
constexpr int kNoUnitExplanation = 7954;
constexpr int kOfficerPrompt = 7936;
constexpr int kUnitPrompt = 5966;

constexpr char kTargetUnit[] = "\xa5\xd8\xbc\xd0\xb3\xa1\xb6\xa4";  // 目標部隊
constexpr char kExecutor[] = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";    // 執行武將
constexpr char kForce[] = "\xb6\xd5\xa4\x4f";                       // 勢力
constexpr char kSoldiers[] = "\xa4\x68\xa7\x4c";                    // 士兵
constexpr char kMorale[] = "\xa4\x68\xae\xf0";                      // 士氣
constexpr char kHighest[] = "\xb3\xcc\xb0\xaa\xb4\xbc\xa4\x4f";     // 最高智力
constexpr char kIntelligence[] = "\xb4\xbc\xa4\x4f";                // 智力
// "到達預定　%3d日　" and "到達預定　　日"
constexpr char kDaysFormat[] = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40";
constexpr char kNoDays[] = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

LayoutItem g_items[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, COrderGihouDlg::kCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, COrderGihouDlg::kTravelDaysId, 376, 0, 136,
                   32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, COrderGihouDlg::kSeparatorId, 0, 40, kWidth, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderGihouDlg::kTargetButtonId, 0,
                   48, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kUnitNameId, 104, 48, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, COrderGihouDlg::kPreviewFrameId, 104, 88, 248, 216),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, COrderGihouDlg::kPreviewCoverId, 104, 88, 248, 216),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId, 360, 56, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kRulerId, 448, 56, 80, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 1, 360, 88, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kSoldiersId, 448, 88, 56, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 2, 360, 120, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kMoraleId, 448, 120, 40, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 3, 360, 152, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kHighestIntelligenceId, 448,
                   152, 40, 24),
    MakeLayoutItem(0, kParamPlateType, 0, kFirstParamId + 4, 360, 312, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kIntelligenceId, 448, 312, 40,
                   24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderGihouDlg::kOfficerButtonId, 0,
                   312, 104, 40),
    MakeLayoutItem(0, kCardType, 0, COrderGihouDlg::kOfficerCardId, 104, 312, 0, 0),
};

const char* const g_texts[] = {
    nullptr, nullptr,       nullptr,   kTargetUnit, nullptr, nullptr, nullptr,
    kForce,  nullptr,       kSoldiers, nullptr,     kMorale, nullptr, kHighest,
    nullptr, kIntelligence, nullptr,   kExecutor,   nullptr,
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

std::string NumberText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Units whose cleverest officer is the least clever come first.
int UnitKey(ListContext* context) {
    const auto* unit = DowncastIfValid<CUnitData>(context->item);
    return unit != nullptr ? unit->GetParam(kUnitHighestIntelligenceParam) : 0;
}

// The highest intelligence among the unit's officers; none without one.
std::string HighestIntelligenceText(const CUnitData* unit) {
    bool any = false;
    int highest = 0;
    for (const CPersonData* person : unit->Officers()) {
        if (IsValidData(person)) {
            const int intelligence = person->GetParam(kIntelligenceParam);
            highest = any ? std::max(highest, intelligence) : intelligence;
            any = true;
        }
    }
    return any ? NumberText(highest) : std::string();
}

}  // namespace

COrderGihouDlg::COrderGihouDlg(const CPersonList& officers, const CUnitList& units)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    units_.Copy(units);
}

COrderGihouDlg::~COrderGihouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderGihouDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderGihouDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

CDIB* COrderGihouDlg::GetItemObject(int id) {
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

void COrderGihouDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    if (units_.GetCount() == 1) {
        units_.SortByKey(&UnitKey, kSortAscending);
        unit_ = DowncastIfValid<CUnitData>(units_.GetHead());
    }
    if (!officers_.IsEmpty()) {
        officers_.SortByParam(kIntelligenceParam, kSortDescending);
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

void COrderGihouDlg::PlacePreview() {
    CVisualObject* frame = GetItemVisual(kPreviewFrameId);
    if (!IsValidData(unit_) || frame == nullptr) {
        return;
    }
    const int x = frame->x_ + kPreviewInset;
    const int y = frame->y_ + kPreviewInset;
    AddMapPreview(unit_, DibRect{x, y, x + kPreviewWidth, y + kPreviewHeight}, 0);
}

void COrderGihouDlg::Refresh(int flag) {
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
    std::string ruler;
    if (hasUnit) {
        unit_->AppendNameText(name);
        if (const CForceData* top = unit_->GetTopForce(); IsValidData(top)) {
            top->AppendRulerName(ruler);
        }
    }
    values_[1].SetText(name, CKeldText::kCentre);
    values_[2].SetText(ruler, CKeldText::kCentre);
    values_[3].SetText(hasUnit ? NumberText(unit_->GetSoldiers()) : std::string(),
                       CKeldText::kCentre);
    values_[4].SetText(hasUnit ? NumberText(unit_->GetMorale()) : std::string(),
                       CKeldText::kCentre);
    values_[5].SetText(hasUnit ? HighestIntelligenceText(unit_) : std::string(),
                       CKeldText::kCentre);
    values_[6].SetText(
        hasOfficer ? NumberText(officer_->GetParam(kIntelligenceParam)) : std::string(),
        CKeldText::kCentre);
    card_.SetPerson(hasOfficer ? officer_ : nullptr);
    EnableItem(kTargetButtonId, units_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    EnableItem(kExecuteId, hasUnit && hasOfficer);
}

void COrderGihouDlg::UpdateExplanations() {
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

platform::LRESULT COrderGihouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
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

void COrderGihouDlg::ChooseUnit() {
    units_.SortByKey(&UnitKey, kSortAscending);
    CUnitData* before = unit_;
    CUnitData* chosen = unit_;
    if (SelectUnitForOrder(this, chosen, units_, kUnitPrompt,
                           GetExtraPage(kUnitListKind, kUnitFalseReportPage), 0, nullptr) != 1) {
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

void COrderGihouDlg::ChooseOfficer() {
    officers_.SortByParam(kIntelligenceParam, kSortDescending);
    CPersonData* before = officer_;
    CPersonData* chosen = officer_;
    if (PickPerson(chosen, officers_, kOfficerPrompt,
                   GetExtraPage(kPersonListKind, kPersonFalseReportPage), 0, nullptr) != 1) {
        return;
    }
    officer_ = chosen;
    Refresh(1);
    if (officer_ != before) {
        SpeakAdvice();
    }
}

void COrderGihouDlg::SpeakAdvice() {
    if (!IsValidData(officer_) || !IsValidData(unit_)) {
        return;
    }
    CPersonList party;
    party.AddTail(officer_);
    CGihouProcess advice(nullptr, party, unit_);
    advice.SpeakAdvice();
}

void COrderGihouDlg::OnOK() {
    resultOfficer_ = officer_;
    resultUnit_ = unit_;
    COrderPersonDlg::OnOK();
}
