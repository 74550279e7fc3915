/*
 * Lets the player pair one target unit with one officer for an order, and supplies free helpers
 * for travel text, sorting and picking. Setup preselects what it can, and from then on target_ and
 * officer_ are the shared state: the two choose methods change them and Refresh rewrites the
 * plates, the card and the execute button from them. The map preview is handled apart from
 * Refresh, because it is an object in the window's list that has to be removed and added again
 * when a target is picked. OnOK copies the pair into the result fields.
 */
#include "commands/one_target_dlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "commands/select_for_order.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/geometry.h"
#include "game/world/map_object_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kTargetUnitText = "\xa5\xd8\xbc\xd0\xb3\xa1\xb6\xa4";  // 目標部隊

// The frame pictures: the back one under the preview, the cover above it.
constexpr std::uint32_t kFrameColour = 0x80000000u;
constexpr int kBackLayer = 0;
constexpr int kCoverLayer = 4;
constexpr int kPreviewInset = 3;

}  // namespace

// The number is padded to three columns, so 7 days becomes two blanks and a 7 between head and
// tail. If either end is invalid, the fixed kNoTravelDays text is returned and no distance is
// computed.
std::string TravelDaysText(const CMapObjectData* from, const CMapObjectData* to) {
    if (!IsValidData(from) || !IsValidData(to)) {
        return kNoTravelDays;
    }
    char days[16];
    std::snprintf(days, sizeof days, "%3d", TravelDays(from->CenterPoint(), to->CenterPoint()));
    return std::string(kTravelHead) + days + kTravelTail;
}

// Reorders the caller's own list, highest ability first, so its head is the best officer. An empty
// list gives null.
CPersonData* SortOfficersByAbility(CPersonList& officers, int abilityParam) {
    if (officers.IsEmpty()) {
        return nullptr;
    }
    officers.SortByParam(abilityParam, kSortDescending);
    return static_cast<CPersonData*>(officers.GetHead());
}

// Works on a local copy of the pointer and returns true only when the picker was confirmed with a
// different officer. Confirming the same officer counts as no change, so callers can use the
// result to decide whether to react. In the false case officer keeps its value.
bool PickOneOfficer(CPersonData*& officer, CPersonList& officers, const ListColumnPage* columns) {
    CPersonData* chosen = officer;
    if (PickPerson(chosen, officers, kChooseOfficerPrompt, columns, 0, nullptr) != 1 ||
        chosen == officer) {
        return false;
    }
    officer = chosen;
    return true;
}

// The missing target takes precedence: with neither chosen the result is noTargetId, with a target
// but no officer it is the choose-officer prompt, and with both it is ownId.
int UnusableExecuteExplanation(bool hasTarget, bool hasOfficer, int noTargetId, int ownId) {
    if (!hasTarget) {
        return noTargetId;
    }
    return hasOfficer ? ownId : kChooseOfficerPrompt;
}

COrderUnitTargetDlg::COrderUnitTargetDlg(LayoutRecord* record, const UnitTargetTraits& traits,
                                         const CPersonList& officers, const CUnitList& units)
    : COrderPersonDlg(record, 0, traits.commandCode, traits.explanationId), traits_(traits) {
    officers_ = officers;
    units_ = units;
}

COrderUnitTargetDlg::~COrderUnitTargetDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// SetupContents has to run before the refresh, which reads the target and officer it preselects.
// Flag 0 makes this first refresh run without an update guard on the window.
int COrderUnitTargetDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderUnitTargetDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

// Each pair of ids shares an array, indexed by the distance from the pair's first id. The two ids
// of a pair therefore have to stay consecutive, target before officer and plate before cover.
// Other ids go to the base class.
CDIB* COrderUnitTargetDlg::GetItemObject(int id) {
    switch (id) {
        case kTargetButtonId:
        case kOfficerButtonId:
            return &buttons_[id - kTargetButtonId];
        case kPlaceCaptionId:
            return &caption_;
        case kFramePlateId:
        case kFrameCoverId:
            return &frames_[id - kFramePlateId];
        case kCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderUnitTargetDlg::SortUnits(CUnitList& units) {
    units.SortByParam(traits_.unitSortParam, traits_.unitSortOrder);
}

void COrderUnitTargetDlg::SortOfficers(CPersonList& officers) {
    officers.SortByParam(traits_.abilityParam, kSortDescending);
}

void COrderUnitTargetDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    buttons_[0].SetText(kTargetUnitText, kButtonTextColour, kButtonFont, kButtonFill);
    buttons_[1].SetText(kOfficerText, kButtonTextColour, kButtonFont, kButtonFill);
    // A choice needs at least two entries. A single unit or officer is preselected below, so its
    // button stays disabled.
    EnableItem(kTargetButtonId, units_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    // With several units no target is set here, and the player has to pick one. Officers differ:
    // the best one is preselected however many there are.
    if (units_.GetCount() == 1) {
        SortUnits(units_);
        target_ = static_cast<CUnitData*>(units_.GetHead());
    }
    if (!officers_.IsEmpty()) {
        SortOfficers(officers_);
        officer_ = static_cast<CPersonData*>(officers_.GetHead());
    }
    const int pictures[] = {kFramePicture, kCoverPicture};
    const int layers[] = {kBackLayer, kCoverLayer};
    // Pass 0 puts the plate on layer 0 and pass 1 puts the cover on layer 4, which leaves the
    // layers between them free. A layout lacking one of the items just skips that picture.
    for (int i = 0; i < 2; ++i) {
        const DialogItem* item = FindItem(kFramePlateId + i);
        if (item == nullptr) {
            continue;
        }
        frames_[i].Create(LayoutItemWidth(*item), LayoutItemHeight(*item),
                          CKeldPlateCtrl::kPictureOnly, kFrameColour, pictures[i]);
        if (CVisualObject* object = FindItemVisual(item); object != nullptr) {
            object->SetLayer(layers[i]);
        }
    }
    ShowTargetMapPreview();
}

// Replaces the preview rather than moving it. The old object is removed first and preview_
// cleared, so the early returns below leave no pointer to a removed object.
void COrderUnitTargetDlg::ShowTargetMapPreview() {
    if (preview_ != nullptr) {
        GetVisualObjectList()->Remove(preview_, true);
        preview_ = nullptr;
    }
    const DialogItem* frame = FindItem(kFramePlateId);
    if (!IsValidData(target_) || frame == nullptr) {
        return;
    }
    const CVisualObjectList::Objects& objects = GetVisualObjectList()->GetObjects();
    // AddMapPreview reports a status, not the object it made. This copy of the pointers from
    // before the call is what lets the loop below recognise the newcomer, which must be remembered
    // so that the next call can remove it.
    const std::vector<CVisualObject*> before(objects.begin(), objects.end());
    // The rectangle starts 3 inside the frame's corner: a frame at x 100 gives a left edge of 103
    // and a right edge of 103 + kPreviewWidth.
    const DibRect rect{frame->x + kPreviewInset, frame->y + kPreviewInset,
                       frame->x + kPreviewInset + kPreviewWidth,
                       frame->y + kPreviewInset + kPreviewHeight};
    if (AddMapPreview(target_, rect, kBackLayer) != 1) {
        return;
    }
    // The preview is the one object the call added.
    for (CVisualObject* object : objects) {
        if (std::find(before.begin(), before.end(), object) == before.end()) {
            preview_ = object;
            break;
        }
    }
}

// Ids whose object is absent or is not a text plate are ignored, because the cast then gives null.
void COrderUnitTargetDlg::SetValue(int id, const std::string& text) {
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

void COrderUnitTargetDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    // The travel time starts from the base of the whole officer list, so picking another officer
    // does not alter it.
    SetValue(traits_.travelDaysId, TravelDaysText(GetPersonListBase(officers_), target_));
    std::string name;
    if (IsValidData(target_)) {
        target_->AppendNameText(name);
    }
    SetValue(traits_.targetNameId, name);
    RefreshValues();
    card_.SetPerson(officer_);
    // Both halves of the pair must be valid before the order can be executed, which is also the
    // condition UpdateExplanations describes to the player.
    EnableItem(kExecuteId, IsValidData(officer_) && IsValidData(target_));
}

void COrderUnitTargetDlg::UpdateExplanations() {
    const int own = traits_.explanationId;
    SetButtonExplanations(buttons_[0], kTargetExplanation, own);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, own);
    SetButtonExplanations(ExecuteButton(), traits_.executeExplanation,
                          UnusableExecuteExplanation(IsValidData(target_), IsValidData(officer_),
                                                     traits_.noTargetExplanation, own));
    SetButtonExplanations(CancelButton(), kCancelExplanation, own);
}

// The two choose buttons are finished here and do not reach the base class. For other commands the
// window is refreshed first and the base handler decides the result.
platform::LRESULT COrderUnitTargetDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kTargetButtonId:
            ChooseTarget();
            Refresh(1);
            return 1;
        case kOfficerButtonId:
            ChooseOfficer();
            Refresh(1);
            return 1;
        default:
            break;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// Anything but 1 from the selection leaves the preview alone. A confirmed selection redraws it,
// but advice is spoken only if the unit differs from the one held before.
void COrderUnitTargetDlg::ChooseTarget() {
    SortUnits(units_);
    CUnitData* before = target_;
    if (SelectUnitForOrder(this, target_, units_, traits_.targetCaptionId, traits_.unitColumns, 0,
                           nullptr) != 1) {
        return;
    }
    ShowTargetMapPreview();
    Refresh(1);
    if (target_ != before) {
        SpeakAdvice();
    }
}

void COrderUnitTargetDlg::ChooseOfficer() {
    SortOfficers(officers_);
    if (PickOneOfficer(officer_, officers_, traits_.officerColumns)) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderUnitTargetDlg::OnOK() {
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    COrderPersonDlg::OnOK();
}
