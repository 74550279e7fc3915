/*
 * Two dialogs that settle the standing policies of a dispatch order: one for sorties with four
 * settings, one for transports with a single setting. The shared base holds two copies of the
 * order: the controls change edited_, and OnOK copies it to kept_, so cancelling leaves kept_ as
 * it was given. Each dialog serves an order with or without an existing unit; this decides the
 * layout, the caption, the starting point and whether an unchanged order may be confirmed. Toggle
 * clicks go through OnPairButton, which changes a setting and calls Refresh.
 */
#include "commands/order_shutsujin_houshin_kettei_dlg.h"

#include <iterator>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/order_yusou_houshin_kettei_dlg.h"
#include "framework/dialog_template.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/geometry.h"
#include "game/world/jinkei_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "platform/codepage950.h"
#include "ui/keld_plate_text.h"

namespace {

// In this code page a Chinese character takes two bytes, which the width calculation in
// SetupShared relies on.
constexpr const char* kMarchPolicyUnitCaption =
    "\xa9\x52\xa5\x4f\xb3\xa1\xb6\xa4\xa1\x40%s";  // 命令部隊　%s
constexpr const char* kMarchPolicyFacilityCaption =
    "\xa9\x52\xa5\x4f\xb3\x5d\xac\x49\xa1\x40%s\xa1\x40";                   // 命令設施　%s　
constexpr const char* kApproachLabel = "\xbc\xc4\xb1\xb5\xaa\xf1\xae\xc9";  // 敵接近時
constexpr const char* kPursuitLabel = "\xb0\x6c\xc0\xbb";                   // 追擊
constexpr const char* kAfterLabel = "\xa8\xc6\xab\xe1\xa9\x52\xa5\x4f";     // 事後命令
constexpr const char* kForceLabel = "\xb6\xd5\xa4\x4f";                     // 勢力
constexpr const char* kIgnore = "\xb5\x4c\xb5\xf8";                         // 無視
constexpr const char* kWithdraw = "\xba\x4d\xb0\x68";                       // 撤退
constexpr const char* kDelayButton = "\xa5\x58\xa9\xba\xae\xc9\xb4\xc1";    // 出征時期
constexpr const char* kArrival =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40";  // 到達預定　%3d日　
constexpr const char* kDelayFormat = "%d\xa4\xe9\xab\xe1";          // %d日後

constexpr int kPolicyCode = 20;
constexpr int kMarchPolicyPolicyExplanation = 8216;
constexpr int kMarchPolicyUnchangedExplanation = 5808;
constexpr int kMobilityParam = 7;
// The transport estimate's formations, whatever the unit's own.
constexpr int kTransportLandFormation = 14;
constexpr int kTransportWaterFormation = 25;
// The upper limit of the number entry in EnterDelay; kDelayFormat prints the value as it is.
constexpr int kMaxDelayDays = 9;
constexpr int kCaptionKind = 1;

// Control ids.
constexpr int kMarchPolicyCaptionId = 1100;
// The next id after the eight sortie toggles, 1000 to 1007.
constexpr int kDelayButtonId = 1008;
// Sortie policy.
constexpr int kForceHeadId = 1107;
constexpr int kArrivalId = 1108;
constexpr int kOrderNameId = 1109;
constexpr int kTargetNameId = 1110;
constexpr int kRulerNameId = 1111;
constexpr int kDelayId = 1112;
// Transport policy.
constexpr int kTransportArrivalId = 1103;
// The sortie layout uses 1103 and 1104 for plain labels. The transport dialog can reuse them
// because its GetItemObject tests its own ids before asking the base class.
constexpr int kTransportTargetId = 1104;

constexpr std::uint32_t kMarchPolicyButton = kItemButton;

// --- Sortie policy layout ------------------------------------------------------------------

LayoutItem g_sortieItems[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kMarchPolicyCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1101, 0, 48, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1102, 0, 88, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1103, 0, 128, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1104, 0, 168, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1105, 0, 208, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1106, 0, 248, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kForceHeadId, 272, 92, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, kArrivalId, 256, 0, 136, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kOrderNameId, 104, 48, 48, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTargetNameId, 104, 88, 160, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kRulerNameId, 328, 92, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kDelayId, 104, 288, 64, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1000, 104, 128, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1001, 192, 128, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1002, 104, 168, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1003, 192, 168, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1004, 104, 208, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1005, 192, 208, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1006, 104, 248, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1007, 192, 248, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypePartsButton, 0, kDelayButtonId, 0, 288, 104,
                   40),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 416, 5),
};

// Entries 13 to 20 label the toggles in id order, two for each setting. SetupContents sets the
// same texts through kToggleTexts, so a change has to be made in both places.
const char* const g_sortieTexts[] = {
    nullptr,     kOrderLabel, kTargetLabel, kApproachLabel, kRetreatLabel, kPursuitLabel,
    kAfterLabel, kForceLabel, nullptr,      nullptr,        nullptr,       nullptr,
    nullptr,     kAttackText, kIgnore,      kAllowText,     kForbidText,   kAllowText,
    kForbidText, kAttackText, kWithdraw,    kDelayButton,   nullptr,
};
static_assert(std::size(g_sortieTexts) == std::size(g_sortieItems));

// The record keeps the pointers to the items and texts and does not copy the tables, so both must
// live as long as the record; the callers below pass namespace-scope arrays.
LayoutRecord MakeMarchPolicyRecord(std::uint32_t key, LayoutItem* items, std::uint32_t count,
                                   const char* const* texts, int left, int top, int right,
                                   int bottom) {
    LayoutRecord record;
    record.id = key;
    record.name = "";
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = count;
    record.items = items;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.texts = texts;
    return record;
}

// Both sortie records use the same items and differ in height: 280 for an existing unit (524 -
// 244) and 320 for a new one (544 - 224). The delay row starts at 288, so it lies below the
// smaller window, and SetupContents hides it there. Both windows are centred on 384 vertically.
LayoutRecord g_sortieUnitRecord = MakeMarchPolicyRecord(
    262, g_sortieItems, std::size(g_sortieItems), g_sortieTexts, 304, 244, 720, 524);
LayoutRecord g_sortieNewRecord = MakeMarchPolicyRecord(262, g_sortieItems, std::size(g_sortieItems),
                                                       g_sortieTexts, 304, 224, 720, 544);

// --- Transport policy layout ---------------------------------------------------------------

LayoutItem g_transportUnitItems[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kMarchPolicyCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1101, 0, 48, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1102, 0, 88, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, kTransportArrivalId, 184, 0, 136, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTransportTargetId, 104, 48, 128, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1000, 104, 88, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1001, 192, 88, 80, 32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 336, 5),
};

LayoutItem g_transportNewItems[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kMarchPolicyCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1101, 0, 48, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1102, 0, 88, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, kTransportArrivalId, 256, 0, 136, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTransportTargetId, 104, 48, 160, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1000, 104, 88, 80, 32),
    MakeLayoutItem(kMarchPolicyButton, COrderDlg::kTypeToggleButton, 0, 1001, 192, 88, 80, 32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 416, 5),
};

// Shared by both transport layouts, so their items must keep the same order as well as the same
// count; the assertions check only the count. The two layouts differ in the position and width of
// some items.
const char* const g_transportTexts[] = {
    nullptr, kTargetLabel, kRetreatLabel, nullptr, nullptr, kAllowText, kForbidText, nullptr,
};
static_assert(std::size(g_transportTexts) == std::size(g_transportUnitItems));
static_assert(std::size(g_transportTexts) == std::size(g_transportNewItems));

// The window for an existing unit is 336 wide (680 - 344) and the other one 416 (720 - 304). Both
// are 128 high and centred on 512 horizontally.
LayoutRecord g_transportUnitRecord =
    MakeMarchPolicyRecord(264, g_transportUnitItems, std::size(g_transportUnitItems),
                          g_transportTexts, 344, 320, 680, 448);
LayoutRecord g_transportNewRecord = MakeMarchPolicyRecord(
    264, g_transportNewItems, std::size(g_transportNewItems), g_transportTexts, 304, 320, 720, 448);

// Tells an order to a unit already on the map from one whose unit is yet to set out. Both
// constructors choose their layout with it.
bool HasUnit(const CUnitDispatchOrder& order) {
    return IsValidData(order.unit);
}

// Puts text in place of the first "%s": with "A%sB" and "x", at is 1 and the result is "AxB". The
// format must contain "%s", since the position is not checked. Percent signs inside text are
// copied as they are.
std::string Format(const char* format, const std::string& text) {
    std::string out;
    const std::string_view f(format);
    const size_t at = f.find("%s");
    out.append(f.substr(0, at));
    out += text;
    out.append(f.substr(at + 2));
    return out;
}

int MobilityOf(const CJinkeiData* formation) {
    return formation->GetParam(kMobilityParam);
}

// The caption: the unit's name, or the full name of the first officer's
// home facility.
std::string CaptionOf(const CUnitDispatchOrder& order) {
    if (HasUnit(order)) {
        return Format(kMarchPolicyUnitCaption, order.unit->NameText());
    }
    // Without a valid home facility the caption is still built, with an empty name.
    const CChiikiBuildingData* home = GetPersonListBase(order.officers);
    return Format(kMarchPolicyFacilityCaption,
                  IsValidData(home) ? home->FullNameText() : std::string());
}

}  // namespace

// --- Shared ---------------------------------------------------------------------------------

CHoushinKetteiDlgBase::CHoushinKetteiDlgBase(LayoutRecord* record, const CUnitDispatchOrder& order)
    : COrderPersonDlg(record, -1, kPolicyCode, kMarchPolicyPolicyExplanation),
      kept_(order),
      edited_(order) {}

// Each derived dialog destroys the window in its own destructor, because by the time this one runs
// the controls of the derived class no longer exist.
CHoushinKetteiDlgBase::~CHoushinKetteiDlgBase() = default;

// Both calls reach the derived dialog's versions. SetupContents fills what stays fixed while the
// dialog is open, and Refresh(0) then shows the editable settings.
int CHoushinKetteiDlgBase::OnInitDialog() {
    const int result = COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return result;
}

void CHoushinKetteiDlgBase::OnOK() {
    // This is where the edits take effect; until then kept_ serves as the reference that IsChanged
    // compares with.
    kept_.CopyFrom(edited_, true);
    COrderPersonDlg::OnOK();
}

// Null means an order without an existing unit. Both IsChanged methods depend on that to tell the
// two cases apart.
CUnitData* CHoushinKetteiDlgBase::GetOrderUnit() const {
    return IsValidData(kept_.unit) ? kept_.unit : nullptr;
}

// The march starts at the unit itself if there is one, otherwise at the home facility of the
// officers. The result is null if neither is valid, and ArrivalText then gives an empty text.
CMapObjectData* CHoushinKetteiDlgBase::GetStart() const {
    if (CUnitData* unit = GetOrderUnit()) {
        return unit;
    }
    CChiikiBuildingData* home = GetPersonListBase(kept_.officers);
    return IsValidData(home) ? home : nullptr;
}

std::string CHoushinKetteiDlgBase::ArrivalText(CMapObjectData* start, CMapObjectData* target,
                                               const CJinkeiData* land, const CJinkeiData* water) {
    // All four inputs are needed for an estimate; with one missing the plate stays blank instead
    // of showing a wrong number of days.
    if (!IsValidData(start) || !IsValidData(target) || land == nullptr || water == nullptr) {
        return {};
    }
    // The days are padded to three places so that the text keeps its width: 5 is printed with two
    // leading blanks, 12 with one.
    return FormatNumbers(kArrival,
                         MarchDaysEstimate(start, target, MobilityOf(land), MobilityOf(water)));
}

// Handles a click on one of two buttons that act as a choice: firstId stands for 1, firstId + 1
// for 0. It returns whether the id belongs to the pair, not whether something changed, so the
// caller stops looking even when the pressed button is clicked again.
bool CHoushinKetteiDlgBase::OnPairButton(int id, int firstId, int32_t& setting) {
    if (id != firstId && id != firstId + 1) {
        return false;
    }
    const int32_t value = id == firstId ? 1 : 0;
    // True if the clicked button already shows the setting. With setting 1, a click on the second
    // button gives value 0, so the setting becomes 0 and the dialog is redrawn; a second click on
    // it finds false == false and does nothing.
    const bool pressed = (setting == 1) == (value == 1);
    if (!pressed) {
        setting = value;
        Refresh(1);
    }
    return true;
}

// Exactly one button of the pair is pressed afterwards. A setting other than 1 counts as off, as
// it does in OnPairButton.
void CHoushinKetteiDlgBase::ShowPair(int firstId, int32_t setting) {
    toggles_[firstId - kFirstToggleId].SetPressed(setting == 1);
    toggles_[firstId + 1 - kFirstToggleId].SetPressed(setting != 1);
}

CDIB* CHoushinKetteiDlgBase::GetItemObject(int id) {
    // toggleCount_ limits the range to the toggles the derived dialog uses, so higher ids fall
    // through to the other controls.
    if (id >= kFirstToggleId && id < kFirstToggleId + toggleCount_) {
        return &toggles_[id - kFirstToggleId];
    }
    switch (id) {
        case kMarchPolicyCaptionId:
            return &caption_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (id >= kFirstLabelId && id < kFirstLabelId + kLabelCount) {
        return &labels_[id - kFirstLabelId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void CHoushinKetteiDlgBase::SetPlate(CKeldBasePlateText& plate, std::string_view text) {
    plate.SetText(text, CKeldText::kCentre);
}

void CHoushinKetteiDlgBase::SetupShared(const char* const* toggleTexts) {
    const std::string caption = CaptionOf(kept_);
    // Allows 8 pixels a byte plus 32 for the margins, so a two-byte character gets 16. The unit
    // caption has 10 bytes before the name; with a name of 4 bytes the width is 14 * 8 + 32 = 144.
    caption_.Create(caption, static_cast<int>(caption.size()) * 8 + 32, kCaptionHeight, -1,
                    kCaptionKind);
    // toggleTexts must hold at least toggleCount_ entries, in the order of the toggle ids.
    for (int i = 0; i < toggleCount_; ++i) {
        toggles_[i].SetText(toggleTexts[i]);
    }
}

void CHoushinKetteiDlgBase::ExplainShared() {
    const int executeNormal = kMarchPolicyPolicyExplanation;
    // When the execute button is disabled for lack of changes, its explanation says so; this uses
    // the same test as EnableExecute, so text and state agree.
    const bool unchanged = !IsChanged();
    ExecuteButton().SetExplanationId(executeNormal, 1);
    ExecuteButton().SetExplanationId(unchanged ? kMarchPolicyUnchangedExplanation : executeNormal,
                                     0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kCancelExplanation, 0);
}

void CHoushinKetteiDlgBase::EnableExecute() {
    // IsChanged is answered by the derived dialog. Both Refresh methods end with this call, so
    // going back to the original settings disables the button again.
    EnableItem(kExecuteId, IsChanged());
}

// --- Sortie policy --------------------------------------------------------------------------

COrderShutsujinHoushinKetteiDlg::COrderShutsujinHoushinKetteiDlg(const CUnitDispatchOrder& order)
    : CHoushinKetteiDlgBase(HasUnit(order) ? &g_sortieUnitRecord : &g_sortieNewRecord, order) {
    // Four settings with two buttons each. It must be set before the window asks GetItemObject for
    // its controls.
    toggleCount_ = 8;
}

COrderShutsujinHoushinKetteiDlg::~COrderShutsujinHoushinKetteiDlg() {
    // The window's objects are this dialog's controls: it goes before they do.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderShutsujinHoushinKetteiDlg::GetItemObject(int id) {
    switch (id) {
        case kForceHeadId:
            return &forceHead_;
        case kArrivalId:
            return &arrival_;
        case kOrderNameId:
            return &orderName_;
        case kTargetNameId:
            return &targetName_;
        case kRulerNameId:
            return &rulerName_;
        case kDelayId:
            return &delay_;
        case kDelayButtonId:
            return &delayButton_;
        default:
            return CHoushinKetteiDlgBase::GetItemObject(id);
    }
}

void COrderShutsujinHoushinKetteiDlg::SetupContents() {
    // The pairs follow the ids used in Refresh and OnCommand: engage at 1000, retreat at 1002,
    // pursuit at 1004 and the reply to an attack at 1006. The first text of each pair belongs to
    // the value 1.
    static constexpr const char* kToggleTexts[] = {kAttackText, kIgnore,    kAllowText,
                                                   kForbidText, kAllowText, kForbidText,
                                                   kAttackText, kWithdraw};
    SetupShared(kToggleTexts);
    // Null if the order has no target or the target is no map object; the arrival and ruler plates
    // then stay empty.
    auto* target = dynamic_cast<CMapObjectData*>(edited_.target);
    SetPlate(arrival_,
             ArrivalText(GetStart(), target, edited_.landFormation, edited_.waterFormation));
    const char* orderName = edited_.OrderCodeName();
    // The name can be null, and a string view must not be built from a null pointer.
    SetPlate(orderName_, orderName != nullptr ? orderName : "");
    SetPlate(targetName_, edited_.TargetNameText());
    std::string ruler;
    if (const CForceData* force = IsValidData(target)
                                      ? dynamic_cast<const CForceData*>(target->GetTopForce())
                                      : nullptr) {
        force->AppendRulerName(ruler);
    }
    SetPlate(rulerName_, ruler);
    // The delay applies to a unit that has yet to set out. Hiding both items also suits the
    // shorter layout, which has no room for their row.
    if (HasUnit(kept_)) {
        HideItem(kDelayButtonId);
        HideItem(kDelayId);
    }
}

void COrderShutsujinHoushinKetteiDlg::Refresh(int flag) {
    // The first call, from OnInitDialog, passes 0 and gives the guard no dialog; calls after an
    // edit pass 1.
    UpdateGuard guard(flag != 0 ? this : nullptr);
    // The same id and field pairs appear in OnCommand. If the two lists differ, a click changes
    // one setting while another pair shows it.
    ShowPair(1000, edited_.engageEnemies);
    ShowPair(1002, edited_.allowRetreat);
    ShowPair(1004, edited_.allowPursuit);
    ShowPair(1006, edited_.attackWhenAttacked);
    SetPlate(delay_, FormatNumbers(kDelayFormat, edited_.orderDays));
    EnableExecute();
}

void COrderShutsujinHoushinKetteiDlg::UpdateExplanations() {
    static constexpr int kToggleExplanations[8] = {8342, 8343, 8344, 8345, 8346, 8347, 8348, 8349};
    for (int i = 0; i < 8; ++i) {
        toggles_[i].SetExplanationId(kToggleExplanations[i]);
    }
    delayButton_.SetExplanationId(8350, 1);
    delayButton_.SetExplanationId(8350, 0);
    ExplainShared();
}

bool COrderShutsujinHoushinKetteiDlg::IsChanged() const {
    CUnitData* unit = GetOrderUnit();
    // An order without a unit has nothing to compare with, so it can be confirmed at once even if
    // the player changes nothing.
    if (unit == nullptr) {
        return true;
    }
    std::string current;
    // The order and target are compared as displayed text, with the unit's present values on one
    // side and the edited order on the other. An order that gives the unit a new task or target
    // therefore counts as changed before any toggle is clicked.
    unit->GetParamText(current, 20);
    const char* orderName = edited_.OrderCodeName();
    if (current != (orderName != nullptr ? orderName : "")) {
        return true;
    }
    // Emptied before it is used again, so that the order name read above cannot end up in the
    // target comparison.
    current.clear();
    unit->GetParamText(current, 24);
    if (current != edited_.TargetNameText()) {
        return true;
    }
    // orderDays is left out because the delay can be edited only for an order without a unit, and
    // that case has already returned true.
    return kept_.engageEnemies != edited_.engageEnemies ||
           kept_.allowRetreat != edited_.allowRetreat ||
           kept_.allowPursuit != edited_.allowPursuit ||
           kept_.attackWhenAttacked != edited_.attackWhenAttacked;
}

platform::LRESULT COrderShutsujinHoushinKetteiDlg::OnCommand(platform::WPARAM wParam,
                                                             platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    // The chain stops at the first pair that owns the id, so one click reaches one setting at
    // most.
    if (OnPairButton(id, 1000, edited_.engageEnemies) ||
        OnPairButton(id, 1002, edited_.allowRetreat) ||
        OnPairButton(id, 1004, edited_.allowPursuit) ||
        OnPairButton(id, 1006, edited_.attackWhenAttacked)) {
        return 1;
    }
    if (id == kDelayButtonId) {
        EnterDelay();
        return 1;
    }
    return CHoushinKetteiDlgBase::OnCommand(wParam, lParam);
}

void COrderShutsujinHoushinKetteiDlg::EnterDelay() {
    CalcPreviewRow row;
    row.label = kDelayButton;
    // The preview row shows the entered number itself, so its function returns the value
    // unchanged.
    row.function = [](int value) { return value; };
    NumberEntryRequest request;
    request.minimum = 0;
    request.maximum = kMaxDelayDays;
    request.initial = edited_.orderDays;
    request.caption = kDelayButton;
    // The request holds only a pointer, so row must stay alive until RunNumberEntry returns.
    request.row1 = &row;
    int days = edited_.orderDays;
    // The entry writes to a local variable, and orderDays changes only on a result of 1;
    // cancelling keeps the old delay.
    if (RunNumberEntry(request, &days) == 1) {
        edited_.orderDays = days;
        Refresh(1);
    }
}

// --- Transport policy -----------------------------------------------------------------------

COrderYusouHoushinKetteiDlg::COrderYusouHoushinKetteiDlg(const CUnitDispatchOrder& order)
    : CHoushinKetteiDlgBase(HasUnit(order) ? &g_transportUnitRecord : &g_transportNewRecord,
                            order) {
    // One pair, 1000 and 1001, for the retreat setting.
    toggleCount_ = 2;
}

COrderYusouHoushinKetteiDlg::~COrderYusouHoushinKetteiDlg() {
    // The window's objects are this dialog's controls: it goes before they do.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// A transport goes to a building; a target of another kind, or an invalid one, gives null, and
// callers treat that as no target.
CChiikiBuildingData* COrderYusouHoushinKetteiDlg::GetTargetBuilding() const {
    auto* building = dynamic_cast<CChiikiBuildingData*>(edited_.target);
    return IsValidData(building) ? building : nullptr;
}

CDIB* COrderYusouHoushinKetteiDlg::GetItemObject(int id) {
    switch (id) {
        case kTransportArrivalId:
            return &arrival_;
        case kTransportTargetId:
            return &targetName_;
        default:
            return CHoushinKetteiDlgBase::GetItemObject(id);
    }
}

void COrderYusouHoushinKetteiDlg::SetupContents() {
    static constexpr const char* kToggleTexts[] = {kAllowText, kForbidText};
    SetupShared(kToggleTexts);
    CChiikiBuildingData* target = GetTargetBuilding();
    // The caption and toggles are already set up by now; without a target only the arrival and
    // target plates are left unfilled.
    if (target == nullptr) {
        return;
    }
    // The fixed land and water formations replace those of the order, so the estimate here can
    // differ from one made with the unit's own formation.
    SetPlate(arrival_, ArrivalText(GetStart(), target, GetJinkeiData(kTransportLandFormation),
                                   GetJinkeiData(kTransportWaterFormation)));
    SetPlate(targetName_, target->FullNameText());
}

void COrderYusouHoushinKetteiDlg::Refresh(int flag) {
    UpdateGuard guard(flag != 0 ? this : nullptr);
    // Retreat is the only setting here and takes the first pair of ids; in the sortie dialog the
    // same field sits at 1002.
    ShowPair(1000, edited_.allowRetreat);
    EnableExecute();
}

void COrderYusouHoushinKetteiDlg::UpdateExplanations() {
    // The same explanations that the sortie dialog gives its retreat pair, although the toggle
    // indices differ.
    toggles_[0].SetExplanationId(8344);
    toggles_[1].SetExplanationId(8345);
    ExplainShared();
}

bool COrderYusouHoushinKetteiDlg::IsChanged() const {
    CUnitData* unit = GetOrderUnit();
    // As in the sortie dialog, an order without a unit can always be confirmed.
    if (unit == nullptr) {
        return true;
    }
    std::string current;
    unit->GetParamText(current, 24);
    const CChiikiBuildingData* target = GetTargetBuilding();
    const std::string name = target != nullptr ? target->Name() : "";
    // Either a different target or a different retreat setting is enough. A missing target counts
    // as an empty name, so it equals a unit whose target text is empty too.
    return current != name || kept_.allowRetreat != edited_.allowRetreat;
}

platform::LRESULT COrderYusouHoushinKetteiDlg::OnCommand(platform::WPARAM wParam,
                                                         platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    // Ids outside the pair, among them the execute and cancel buttons, go on to the base class.
    if (OnPairButton(id, 1000, edited_.allowRetreat)) {
        return 1;
    }
    return CHoushinKetteiDlgBase::OnCommand(wParam, lParam);
}
