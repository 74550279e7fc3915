/*
 * Specialises the officer-and-unit dialog for an order that works by false reports. Its traits
 * give the base class the ids, captions, list columns and the unit sort order, so no sort method
 * is needed here. The class adds plates for the target's ruler, soldiers, morale and best
 * intelligence, and for the officer's own intelligence. RefreshValues fills them from the pair the
 * base class holds.
 */
#include "commands/order_gihou_dlg.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/flow/stratagems.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"

namespace {

constexpr int kFalseReportLayoutKey = 226;
constexpr int kFalseReportLeft = 248;
constexpr int kFalseReportTop = 168;
constexpr int kFalseReportWidth = 528;
constexpr int kFalseReportHeight = 432;
// Five label plates use the ids 1101 to 1105; the layout and GetItemObject both count from this
// value.
constexpr int kFalseReportFirstParamId = 1101;

// The unit parameter of the highest intelligence among its officers.
constexpr int kUnitBestIntelligence = 39;

constexpr const char* kFalseReportForceText = "\xb6\xd5\xa4\x4f";         // 勢力
constexpr const char* kHighestText = "\xb3\xcc\xb0\xaa\xb4\xbc\xa4\x4f";  // 最高智力

// The ruler's row stands at top 56, above the frame that begins at 88, and the other unit rows
// follow in steps of 32. The officer's intelligence at top 312 lines up with the officer button
// and the card.
LayoutItem g_falseReportItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderUnitTargetDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderGihouDlg::kTravelDaysId, 376, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderUnitTargetDlg::kSeparatorId, 0, 40, kFalseReportWidth, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGihouDlg::kTargetNameId, 104, 48, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFramePlateId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFrameCoverId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kFalseReportFirstParamId,
                   360, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kRulerId,
                   448, 56, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kFalseReportFirstParamId + 1, 360, 88, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGihouDlg::kSoldiersId, 448, 88, 56, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kFalseReportFirstParamId + 2, 360, 120, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderGihouDlg::kMoraleId,
                   448, 120, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kFalseReportFirstParamId + 3, 360, 152, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGihouDlg::kHighestIntelligenceId, 448, 152, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kFalseReportFirstParamId + 4, 360, 312, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGihouDlg::kIntelligenceId, 448, 312, 40, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kOfficerButtonId, 0, 312, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderUnitTargetDlg::kCardId,
                   104, 312, 0, 0),
};

// The initialiser goes by position, so it depends on the field order of LayoutRecord. The edges
// come to 248 + 528 = 776 on the right and 168 + 432 = 600 at the bottom.
LayoutRecord g_falseReportRecord{kFalseReportLayoutKey,
                                 "",
                                 CKeldDlg::kStylePopup,
                                 0,
                                 0,
                                 static_cast<std::uint32_t>(std::size(g_falseReportItems)),
                                 g_falseReportItems,
                                 kFalseReportLeft,
                                 kFalseReportTop,
                                 kFalseReportLeft + kFalseReportWidth,
                                 kFalseReportTop + kFalseReportHeight,
                                 nullptr};

UnitTargetTraits GihouTraits() {
    UnitTargetTraits traits;
    traits.commandCode = COrderGihouDlg::kCommandCode;
    traits.explanationId = COrderGihouDlg::kExplanationMessage;
    traits.abilityParam = kIntelligenceParam;
    // Units are ordered by the best intelligence among their officers, lowest first, so the list
    // opens with the units whose cleverest officer is weakest.
    traits.unitSortParam = kUnitBestIntelligence;
    traits.unitSortOrder = kSortAscending;
    traits.targetCaptionId = 5966;
    traits.unitColumns = GetExtraPage(kUnitListKind, kUnitFalseReportPage);
    traits.officerColumns = GetExtraPage(kPersonListKind, kPersonFalseReportPage);
    traits.executeExplanation = 8118;
    traits.travelDaysId = COrderGihouDlg::kTravelDaysId;
    traits.targetNameId = COrderGihouDlg::kTargetNameId;
    return traits;
}

// The highest intelligence among the unit's officers; empty without one.
std::string HighestIntelligenceText(const CUnitData* unit) {
    // The flag tells a unit without valid officers, which gives an empty text, from one whose best
    // value is 0, which gives "0".
    bool any = false;
    int highest = 0;
    for (const CPersonData* person : unit->Officers()) {
        // Entries that are not valid officers are skipped and do not count as 0.
        if (IsValidData(person)) {
            const int intelligence = person->GetParam(kIntelligenceParam);
            // The first valid officer sets the value and later ones can just raise it: 45, 82 and
            // 60 give 45, 82 and 82, so the text is "82".
            highest = any ? std::max(highest, intelligence) : intelligence;
            any = true;
        }
    }
    return any ? std::to_string(highest) : std::string();
}

}  // namespace

COrderGihouDlg::COrderGihouDlg(const CPersonList& officers, const CUnitList& units)
    : COrderUnitTargetDlg(&g_falseReportRecord, GihouTraits(), officers, units) {}

COrderGihouDlg::~COrderGihouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderGihouDlg::GetItemObject(int id) {
    if (id >= kFalseReportFirstParamId &&
        id < kFalseReportFirstParamId + static_cast<int>(std::size(params_))) {
        // Id 1101 gives slot 0, the ruler's label, and 1104 gives slot 3, the highest
        // intelligence.
        return &params_[id - kFalseReportFirstParamId];
    }
    // The travel days take slot 0 of values_, and the other value ids must follow in an unbroken
    // run. What neither range covers is left to the base class.
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderUnitTargetDlg::GetItemObject(id);
}

void COrderGihouDlg::SetupContents() {
    // These texts are matched to the label ids by position, so reordering them would put a label
    // beside the wrong value. There must be one for each element of params_.
    const char* labels[] = {kFalseReportForceText, kSoldiersText, kMoraleText, kHighestText,
                            kIntelligenceText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    COrderUnitTargetDlg::SetupContents();
}

void COrderGihouDlg::SpeakAdvice() {
    // The type argument selects the stratagem the advice is about; the pair is read afresh on each
    // call.
    SpeakPairAdvice<CGihouProcess>(GetOfficer(), GetTarget());
}

void COrderGihouDlg::RefreshValues() {
    const CUnitData* target = GetTarget();
    // All four texts start empty and are written even when the target is not valid, so nothing of
    // an earlier target stays on the plates.
    std::string ruler;
    std::string soldiers;
    std::string morale;
    std::string highest;
    if (IsValidData(target)) {
        // A unit whose top force is not valid leaves the ruler blank but still shows its other
        // values.
        if (const CForceData* top = target->GetTopForce(); IsValidData(top)) {
            top->AppendRulerName(ruler);
        }
        soldiers = std::to_string(target->GetSoldiers());
        morale = std::to_string(target->GetMorale());
        // HighestIntelligenceText uses the unit without checking it, so it must be called inside
        // this validity test.
        highest = HighestIntelligenceText(target);
    }
    SetValue(kRulerId, ruler);
    SetValue(kSoldiersId, soldiers);
    SetValue(kMoraleId, morale);
    SetValue(kHighestIntelligenceId, highest);
    const CPersonData* officer = GetOfficer();
    // The officer's plate is set apart from the target's, so it shows a value even before a target
    // is chosen.
    SetValue(kIntelligenceId,
             IsValidData(officer) ? std::to_string(officer->GetParam(kIntelligenceParam)) : "");
}
