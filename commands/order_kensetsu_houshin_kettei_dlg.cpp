/*
 * Shows one dispatch order, either for an existing unit or for one without a valid unit yet, and
 * lets the player switch its allowRetreat flag. The constructor keeps two copies of the order: the
 * toggles change working_, while result_ holds the starting value that IsChanged compares against.
 * Opening runs the base initialisation, then SetupContents for the texts that stay fixed, then
 * Refresh for the toggles and the Execute button. A toggle press goes through OnCommand and ends
 * in Refresh again. OnOK copies the flag into result_, so a cancelled dialog leaves result_ as it
 * was given.
 */
#include "commands/order_kensetsu_houshin_kettei_dlg.h"

#include <array>
#include <cstdio>
#include <string>

#include "commands/commands_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/geometry.h"
#include "game/world/jinkei_data.h"
#include "game/world/map_object_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

constexpr int kCommandCode = 20;
constexpr int kWorkPolicyDialogExplanation = 8216;
constexpr int kUnchangedId = 5808;
constexpr int kAllowExplanation = 8344;
constexpr int kForbidExplanation = 8345;

// The land and water formations whose speeds time the way.
constexpr int kLandFormation = 13;
constexpr int kWaterFormation = 24;
// The unit parameter that names its current order's target.
constexpr int kTargetNameParam = 24;
// The work's command code is this plus its type.
constexpr int kWorkCodeBase = 34;

constexpr int kDaysId = 1104;

// "命令部隊　", "命令設施　", "　"
constexpr char kWorkPolicyUnitTitle[] = "\xa9\x52\xa5\x4f\xb3\xa1\xb6\xa4\xa1\x40";
constexpr char kBaseTitle[] = "\xa9\x52\xa5\x4f\xb3\x5d\xac\x49\xa1\x40";
constexpr char kWideSpace[] = "\xa1\x40";
// "到達預定　%3d日　"
constexpr char kWorkPolicyDaysFormat[] =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40";
// "進軍", "建設"
constexpr char kMarch[] = "\xb6\x69\xad\x78";
constexpr char kBuild[] = "\xab\xd8\xb3\x5d";

// MakeItems must list exactly this many entries: an extra one fails to compile, and a missing one
// leaves a zeroed item at the end of the array.
constexpr int kWorkPolicyItemCount = 10;

// The two layouts differ in the days plate's x and the separator's width.
constexpr std::array<LayoutItem, kWorkPolicyItemCount> MakeItems(int daysX, int width) {
    return {
        MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kCaptionPlateId, 0, 0, 256, 32),
        MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, kDaysId, daysX, 0, 136, 32),
        MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, width, 5),
        MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1101, 0, 48, 96, 32),
        MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1105, 104, 48, 80, 32),
        MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1102, 0, 88, 96, 32),
        MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1106, 104, 88, 160, 32),
        MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1103, 0, 128, 96, 32),
        MakeLayoutItem(kItemButton, COrderDlg::kTypeToggleButton, 0,
                       COrderKensetsuHoushinKetteiDlg::kAllowId, 104, 128,
                       COrderDlgToggleButton::kWidth, COrderDlgToggleButton::kHeight),
        MakeLayoutItem(kItemButton, COrderDlg::kTypeToggleButton, 0,
                       COrderKensetsuHoushinKetteiDlg::kForbidId, 192, 128,
                       COrderDlgToggleButton::kWidth, COrderDlgToggleButton::kHeight),
    };
}

// For an existing unit the days plate runs from x 200 to 336, the full width of its record (680 -
// 344). The other layout moves the plate to 256, which leaves 56 more pixels for the longer title,
// and widens the record to 416 (720 - 304).
std::array<LayoutItem, kWorkPolicyItemCount> g_unitItems = MakeItems(200, 336);
std::array<LayoutItem, kWorkPolicyItemCount> g_newUnitItems = MakeItems(256, 416);

// The record keeps the pointer and not a copy of the items, so the array must live as long as the
// record does.
constexpr LayoutRecord MakeWorkPolicyRecord(LayoutItem* items, int left, int right) {
    LayoutRecord record;
    record.id = 263;
    record.name = "COrderKensetsuHoushinKetteiDlg";
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = kWorkPolicyItemCount;
    record.items = items;
    record.left = left;
    record.top = 304;
    record.right = right;
    record.bottom = 464;
    return record;
}

LayoutRecord g_unitRecord = MakeWorkPolicyRecord(g_unitItems.data(), 344, 680);
LayoutRecord g_newUnitRecord = MakeWorkPolicyRecord(g_newUnitItems.data(), 304, 720);

// Takes the order as an argument because the constructor calls it before result_ and working_
// exist. SetupContents tests the unit in the same way, which keeps title and layout in step.
LayoutRecord* RecordFor(const CUnitDispatchOrder& order) {
    return IsValidData(order.unit) ? &g_unitRecord : &g_newUnitRecord;
}

// Counts bytes, so a two-byte Big5 character takes 16 pixels. The ten-byte unit prefix with an
// eight-byte name gives 18 * 8 + 32 = 176, which stops short of the days plate at x 200; a title
// of more than 21 bytes would run into it.
int TitleWidth(const std::string& text) {
    return static_cast<int>(text.size()) * 8 + 32;
}

// The days from the unit (or the first officer) to the target object (or
// the target square), at the speeds of the land and water formations.
int TravelDays(const CUnitDispatchOrder& order) {
    // Without a valid unit the officer at index 0 stands for the whole group.
    CIntPoint start;
    if (IsValidData(order.unit)) {
        order.unit->GetCenterPoint(start);
    } else if (auto* first = DowncastIfValid<CPersonData>(order.officers.GetAtIndex(0))) {
        first->GetCentre(start);
    }
    // A valid target object takes precedence; the target square counts when there is no such
    // object.
    CIntPoint goal;
    if (const auto* object = DowncastIfValid<CMapObjectData>(order.target)) {
        object->GetCenterPoint(goal);
    } else if (IsValidData(order.targetSquare)) {
        goal = order.targetSquare->GetSubGridCentre();
    }
    const CJinkeiData* land = GetJinkeiData(kLandFormation);
    const CJinkeiData* water = GetJinkeiData(kWaterFormation);
    return RouteDaysBetweenPoints(start, goal, land != nullptr ? land->GetMobility() : 0,
                                  water != nullptr ? water->GetMobility() : 0);
}

}  // namespace

COrderKensetsuHoushinKetteiDlg::COrderKensetsuHoushinKetteiDlg(const CUnitDispatchOrder& order)
    : COrderPersonDlg(RecordFor(order), -1, kCommandCode, kWorkPolicyDialogExplanation),
      result_(order),
      working_(order) {}

// An order without a valid unit counts as changed, so it can be executed at once. For an existing
// unit, switching the toggle and then switching it back makes this false again, provided the
// target is the one the unit already has.
bool COrderKensetsuHoushinKetteiDlg::IsChanged() const {
    if (!IsValidData(working_.unit)) {
        return true;
    }
    // The unit gives its present target as text, so the targets are compared by name. An invalid
    // chosen target compares as an empty string.
    std::string current;
    working_.unit->GetParamText(current, kTargetNameParam);
    const CChiikiBuildingData* target = working_.GetTargetBuilding();
    const std::string chosen = IsValidData(target) ? target->FullNameText() : std::string();
    return current != chosen || result_.allowRetreat != working_.allowRetreat;
}

// Members are destroyed after this body but before the base destructor runs, so leaving the window
// to the base would be too late.
COrderKensetsuHoushinKetteiDlg::~COrderKensetsuHoushinKetteiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderKensetsuHoushinKetteiDlg::OnInitDialog() {
    const int result = COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return result;
}

// Turns an id into an array index by subtracting the first id of its range: 1104, 1105 and 1106
// give values_[0] for the days, values_[1] for the order and values_[2] for the target. New plates
// need both a wider range here and a larger array.
CDIB* COrderKensetsuHoushinKetteiDlg::GetItemObject(int id) {
    if (id >= kCaptionPlateId && id <= 1103) {
        return &captions_[id - kCaptionPlateId];
    }
    if (id >= kDaysId && id <= 1106) {
        return &values_[id - kDaysId];
    }
    switch (id) {
        case kAllowId:
            return &allow_;
        case kForbidId:
            return &forbid_;
        case kSeparatorId:
            return &separator_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderKensetsuHoushinKetteiDlg::SetupContents() {
    std::string title;
    if (IsValidData(working_.unit)) {
        title = kWorkPolicyUnitTitle + working_.unit->NameText();
    } else {
        const CChiikiBuildingData* base = GetPersonListBase(working_.officers);
        title =
            kBaseTitle + (IsValidData(base) ? base->FullNameText() : std::string()) + kWideSpace;
    }
    // The plate is fitted to the title here, replacing the 256 pixels of the layout.
    captions_[0].SetWidth(TitleWidth(title));
    captions_[0].SetText(title, CKeldText::kCentre);
    captions_[1].SetText(kOrderLabel, CKeldText::kCentre);
    captions_[2].SetText(kTargetLabel, CKeldText::kCentre);
    captions_[3].SetText(kRetreatLabel, CKeldText::kCentre);

    // Without a valid target the days and target plates get no text, and TravelDays isn't called.
    const CChiikiBuildingData* target = working_.GetTargetBuilding();
    if (IsValidData(target)) {
        char days[64];
        std::snprintf(days, sizeof days, kWorkPolicyDaysFormat, TravelDays(working_));
        values_[0].SetText(days, CKeldText::kCentre);
        values_[2].SetText(target->FullNameText(), CKeldText::kCentre);
    }
    if (IsValidData(working_.unit)) {
        values_[1].SetText(kMarch, CKeldText::kCentre);
    } else {
        // The work type is an offset into the command codes: type 2, for instance, takes the name
        // of command 36.
        values_[1].SetText(
            std::string(kBuild) + ::GetCommandName(kWorkCodeBase + working_.workType),
            CKeldText::kCentre);
    }
    allow_.SetText(kAllowText);
    forbid_.SetText(kForbidText);
}

// A flag of 1 hands the dialog to the update guard; the first call passes 0, and the guard gets
// null. The toggles are set as exact opposites, so one of them is down whatever value allowRetreat
// holds.
void COrderKensetsuHoushinKetteiDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    allow_.SetPressed(working_.allowRetreat == 1);
    forbid_.SetPressed(working_.allowRetreat != 1);
    EnableItem(kExecuteId, IsChanged());
}

void COrderKensetsuHoushinKetteiDlg::UpdateExplanations() {
    allow_.SetExplanationId(kAllowExplanation);
    forbid_.SetExplanationId(kForbidExplanation);
    ExecuteButton().SetExplanationId(kWorkPolicyDialogExplanation, 1);
    // Uses the same test that enables the button in Refresh, so the unchanged text goes with a
    // disabled Execute button.
    ExecuteButton().SetExplanationId(IsChanged() ? kWorkPolicyDialogExplanation : kUnchangedId, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kCancelExplanation, 0);
}

platform::LRESULT COrderKensetsuHoushinKetteiDlg::OnCommand(platform::WPARAM wParam,
                                                            platform::LPARAM lParam) {
    // The control id is in the low word. A press on the toggle that is already down changes
    // nothing here and goes on to the base.
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kAllowId && !allow_.IsPressed()) {
        working_.allowRetreat = 1;
        Refresh(1);
        return 1;
    }
    if (id == kForbidId && !forbid_.IsPressed()) {
        working_.allowRetreat = 0;
        Refresh(1);
        return 1;
    }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// The flag must be copied before the base handles the OK. The rest of result_ keeps the values
// given to the constructor.
void COrderKensetsuHoushinKetteiDlg::OnOK() {
    result_.allowRetreat = working_.allowRetreat;
    COrderPersonDlg::OnOK();
}
