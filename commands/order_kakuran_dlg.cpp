/*
 * Implements two dialogs that send an officer against or to a unit: one hampers a target unit, the
 * other relieves it. Each supplies its own layout, a set of traits and the value plates, while the
 * shared base class keeps the chosen officer and target. The traits tell that base which ability
 * and sort order to use and which plates show the travel days and the target's name. The methods
 * here therefore fill only the remaining plates, reading the current pair through GetOfficer and
 * GetTarget.
 */
#include "commands/order_kakuran_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/flow/stratagems.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"

namespace {

constexpr const char* kDisturbanceForceText = "\xb6\xd5\xa4\x4f";  // 勢力

// Unit parameters the targets are sorted by: the commander's leadership,
// the soldiers.
constexpr int kUnitCommanderLeadership = 38;
constexpr int kUnitSoldiers = 12;

constexpr int kDisturbanceNoTargetExplanation = 7954;

std::string NumberText(int value) {
    return std::to_string(value);
}

// The leadership of the unit's leader; empty without one.
std::string LeaderLeadership(const CUnitData* unit) {
    // A unit may have no valid leader, and the empty text then leaves the plate blank instead of
    // showing a misleading zero.
    const CPersonData* leader = unit->GetLeader();
    return IsValidData(leader) ? NumberText(leader->GetParam(kLeadershipParam)) : std::string();
}

// Takes edges, not sizes, and keeps only the pointer to the items, so the array must live as long
// as the record. Both arrays used here have static lifetime. Fields not assigned here keep the
// defaults of LayoutRecord.
LayoutRecord MakeDisturbanceRecord(std::uint32_t key, LayoutItem* items, std::uint32_t count,
                                   int left, int top, int right, int bottom) {
    LayoutRecord record;
    record.id = key;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = count;
    record.items = items;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    return record;
}

// --- Disturbance: 528 x 432 -------------------------------------------------------
LayoutItem g_kakuranItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderUnitTargetDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderKakuranDlg::kTravelDaysId, 376, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderUnitTargetDlg::kSeparatorId, 0, 40, 528, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKakuranDlg::kTargetNameId, 104, 48, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFramePlateId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFrameCoverId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1101, 360, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderKakuranDlg::kRulerId,
                   448, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 360, 88, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKakuranDlg::kSoldiersId, 448, 88, 56, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 360, 120, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKakuranDlg::kMoraleId, 448, 120, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1104, 360, 152, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKakuranDlg::kLeadershipId, 448, 152, 40, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kOfficerButtonId, 0, 312, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderUnitTargetDlg::kCardId,
                   104, 312, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1105, 360, 312, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKakuranDlg::kIntelligenceId, 448, 312, 40, 24),
};
// The edges give 776 - 248 = 528 by 600 - 168 = 432, centred on (512, 384). When the size changes,
// both opposite edges have to move to keep that centre.
LayoutRecord g_kakuranRecord =
    MakeDisturbanceRecord(233, g_kakuranItems, std::size(g_kakuranItems), 248, 168, 776, 600);

// Built anew for each dialog, so GetExtraPage is called when a dialog is constructed and not
// during static initialisation.
UnitTargetTraits KakuranTraits() {
    UnitTargetTraits traits;
    traits.commandCode = COrderKakuranDlg::kCommandCode;
    traits.explanationId = COrderKakuranDlg::kExplanationMessage;
    traits.abilityParam = kIntelligenceParam;
    // Together with the ascending order this puts the units with the weakest commanders at the
    // head of the target list.
    traits.unitSortParam = kUnitCommanderLeadership;
    traits.unitSortOrder = kSortAscending;
    traits.targetCaptionId = 5969;
    traits.unitColumns = GetExtraPage(kUnitListKind, kUnitDisturbPage);
    traits.officerColumns = GetExtraPage(kPersonListKind, kPersonDisturbPage);
    traits.executeExplanation = 8119;
    traits.noTargetExplanation = kDisturbanceNoTargetExplanation;
    // These two ids are handed to the base class because RefreshValues in this file doesn't write
    // either plate.
    traits.travelDaysId = COrderKakuranDlg::kTravelDaysId;
    traits.targetNameId = COrderKakuranDlg::kTargetNameId;
    return traits;
}

// --- Relief: 472 x 440 --------------------------------------------------------------
LayoutItem g_kyuuenItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderUnitTargetDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderKyuuenDlg::kTravelDaysId, 320, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderUnitTargetDlg::kSeparatorId, 0, 40, 472, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKyuuenDlg::kTargetNameId, 104, 48, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFramePlateId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFrameCoverId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1101, 360, 88, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKyuuenDlg::kSoldiersId, 416, 88, 56, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 360, 120, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderKyuuenDlg::kMoraleId,
                   416, 120, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 360, 152, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderKyuuenDlg::kStateId,
                   416, 152, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kOfficerButtonId, 0, 320, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderUnitTargetDlg::kCardId,
                   104, 320, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1104, 360, 320, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKyuuenDlg::kLeadershipId, 416, 320, 40, 24),
};
// 748 - 276 = 472 by 604 - 164 = 440, around the same centre (512, 384) as the other dialog.
LayoutRecord g_kyuuenRecord =
    MakeDisturbanceRecord(232, g_kyuuenItems, std::size(g_kyuuenItems), 276, 164, 748, 604);

// Differs from the other traits in what counts: the officer is judged by leadership instead of
// intelligence, and the units are sorted by their soldiers, fewest first.
UnitTargetTraits KyuuenTraits() {
    UnitTargetTraits traits;
    traits.commandCode = COrderKyuuenDlg::kCommandCode;
    traits.explanationId = COrderKyuuenDlg::kExplanationMessage;
    traits.abilityParam = kLeadershipParam;
    traits.unitSortParam = kUnitSoldiers;
    traits.unitSortOrder = kSortAscending;
    traits.targetCaptionId = 5980;
    traits.unitColumns = GetExtraPage(kUnitListKind, kUnitRescuePage);
    traits.officerColumns = GetExtraPage(kPersonListKind, kPersonRescuePage);
    traits.executeExplanation = 8121;
    traits.noTargetExplanation = kDisturbanceNoTargetExplanation;
    traits.travelDaysId = COrderKyuuenDlg::kTravelDaysId;
    traits.targetNameId = COrderKyuuenDlg::kTargetNameId;
    return traits;
}

// Must equal the first parameter plate id written as a literal in both item tables, since both
// GetItemObject methods subtract it to get an index.
constexpr int kDisturbanceFirstParamId = 1101;

}  // namespace

// --- COrderKakuranDlg ---------------------------------------------------------------

COrderKakuranDlg::COrderKakuranDlg(const CPersonList& officers, const CUnitList& units)
    : COrderUnitTargetDlg(&g_kakuranRecord, KakuranTraits(), officers, units) {}

// The window has to be destroyed in this body, because params_ and values_ cease to exist as soon
// as it ends, before the base destructor runs, and the window's controls show those objects.
COrderKakuranDlg::~COrderKakuranDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Turns an id into an array index by its distance from the first id of the range: 1103 gives
// params_[2], the morale label. Ids outside both ranges go to the base class, which owns the
// buttons, captions and card.
CDIB* COrderKakuranDlg::GetItemObject(int id) {
    if (id >= kDisturbanceFirstParamId &&
        id < kDisturbanceFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kDisturbanceFirstParamId];
    }
    // The value plates start at kTravelDaysId and must be numbered without gaps. An id beyond the
    // end of values_ would fall through to the base class.
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderUnitTargetDlg::GetItemObject(id);
}

// The labels follow the plate ids 1101 to 1105. The loop is bounded by params_, so the label array
// must have at least as many entries; a plate added to one has to be added to the other.
void COrderKakuranDlg::SetupContents() {
    const char* labels[] = {kDisturbanceForceText, kSoldiersText, kMoraleText, kCommanderText,
                            kIntelligenceText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    COrderUnitTargetDlg::SetupContents();
}

// The process class given as template argument decides which stratagem the advice is about; it is
// the only difference from the same method of the relief dialog.
void COrderKakuranDlg::SpeakAdvice() {
    SpeakPairAdvice<CKakuranProcess>(GetOfficer(), GetTarget());
}

// All texts start empty and are set whether or not a target exists, so the plates go blank when
// there is none.
void COrderKakuranDlg::RefreshValues() {
    const CUnitData* target = GetTarget();
    std::string ruler;
    std::string soldiers;
    std::string morale;
    std::string leadership;
    if (IsValidData(target)) {
        // A unit without a valid top force loses only the ruler's name; its soldiers, morale and
        // leadership are still shown. The name is appended, which is why the string has to be
        // empty beforehand.
        const CForceData* force = target->GetTopForce();
        if (IsValidData(force)) {
            force->AppendRulerName(ruler);
        }
        soldiers = NumberText(target->GetSoldiers());
        morale = NumberText(target->GetMorale());
        leadership = LeaderLeadership(target);
    }
    SetValue(kRulerId, ruler);
    SetValue(kSoldiersId, soldiers);
    SetValue(kMoraleId, morale);
    SetValue(kLeadershipId, leadership);
    // The officer is checked apart from the target, so his intelligence appears even while no unit
    // has been chosen.
    const CPersonData* officer = GetOfficer();
    SetValue(kIntelligenceId,
             IsValidData(officer) ? NumberText(officer->GetParam(kIntelligenceParam)) : "");
}

// --- COrderKyuuenDlg ----------------------------------------------------------------

COrderKyuuenDlg::COrderKyuuenDlg(const CPersonList& officers, const CUnitList& units)
    : COrderUnitTargetDlg(&g_kyuuenRecord, KyuuenTraits(), officers, units) {}

// As in the dialog above, the window must go before the plates that are members of this class.
COrderKyuuenDlg::~COrderKyuuenDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Same mapping as in the disturbance dialog, but against this class's own arrays and its own
// kTravelDaysId. The two classes share only the first parameter id.
CDIB* COrderKyuuenDlg::GetItemObject(int id) {
    if (id >= kDisturbanceFirstParamId &&
        id < kDisturbanceFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kDisturbanceFirstParamId];
    }
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderUnitTargetDlg::GetItemObject(id);
}

// Only four labels here, for plates 1101 to 1104. The first three describe the target unit; the
// fourth stands beside the officer's card and names his leadership.
void COrderKyuuenDlg::SetupContents() {
    const char* labels[] = {kSoldiersText, kMoraleText, kStateText, kLeadershipText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    COrderUnitTargetDlg::SetupContents();
}

void COrderKyuuenDlg::SpeakAdvice() {
    SpeakPairAdvice<CKyuuenProcess>(GetOfficer(), GetTarget());
}

// The unit's state takes the place of the ruler and the commander's leadership shown by the other
// dialog. The three target values are filled together or stay blank together.
void COrderKyuuenDlg::RefreshValues() {
    const CUnitData* target = GetTarget();
    std::string soldiers;
    std::string morale;
    std::string state;
    if (IsValidData(target)) {
        soldiers = NumberText(target->GetSoldiers());
        morale = NumberText(target->GetMorale());
        state = target->StateText();
    }
    SetValue(kSoldiersId, soldiers);
    SetValue(kMoraleId, morale);
    SetValue(kStateId, state);
    // Leadership here is the officer's own, matching the ability that KyuuenTraits uses to judge
    // him, and not that of the target unit's leader.
    const CPersonData* officer = GetOfficer();
    SetValue(kLeadershipId,
             IsValidData(officer) ? NumberText(officer->GetParam(kLeadershipParam)) : "");
}
