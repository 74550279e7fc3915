/*
 * Specialises the officer-and-unit dialog for an order that encourages a unit. GekireiTraits hands
 * the base class its ids, captions and list columns, while this class adds the label and value
 * plates, its own sort orders and the advice. SetupContents writes the labels before the base does
 * its part. RefreshValues then reads the current pair through GetTarget and GetOfficer and
 * rewrites the plates.
 */
#include "commands/order_gekirei_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/flow/stratagems.h"
#include "game/world/fixed_texts.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"

namespace {

constexpr int kEncouragementLayoutKey = 231;
constexpr int kEncouragementLeft = 276;
constexpr int kEncouragementTop = 164;
constexpr int kEncouragementWidth = 472;
constexpr int kEncouragementHeight = 440;
// The label plates take five ids from here, 1101 to 1105, and GetItemObject turns them back into
// indexes of params_.
constexpr int kEncouragementFirstParamId = 1101;

// The tactic that rallies a unit, and the unit parameter of its calm (9
// minus its shown state).
constexpr int kRallyTactic = 28;
constexpr int kUnitCalm = 15;

constexpr const char* kRallyText = "\xb9\xaa\xbb\x52";  // 鼓舞
constexpr const char* kCanText = "\xa1\xb3";            // ○
constexpr const char* kCannotText = "\xa1\xd1";         // ×

// Each label plate shares its top with the value plate to its right: tops 88, 120 and 152 describe
// the unit, 320 and 352 the officer. The frame plate and its cover have the same rectangle, so
// they must be moved together.
LayoutItem g_encouragementItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderUnitTargetDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderGekireiDlg::kTravelDaysId, 320, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderUnitTargetDlg::kSeparatorId, 0, 40, kEncouragementWidth, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGekireiDlg::kTargetNameId, 104, 48, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFramePlateId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlate, 0,
                   COrderUnitTargetDlg::kFrameCoverId, 104, 88, 248, 216),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kEncouragementFirstParamId, 360, 88, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGekireiDlg::kSoldiersId, 416, 88, 56, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kEncouragementFirstParamId + 1, 360, 120, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGekireiDlg::kMoraleId, 416, 120, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kEncouragementFirstParamId + 2, 360, 152, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kStateId,
                   416, 152, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kEncouragementFirstParamId + 3, 360, 320, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderGekireiDlg::kIntelligenceId, 416, 320, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0,
                   kEncouragementFirstParamId + 4, 360, 352, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderGekireiDlg::kRallyId,
                   416, 352, 32, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderUnitTargetDlg::kOfficerButtonId, 0, 320, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderUnitTargetDlg::kCardId,
                   104, 320, 0, 0),
};

// The fields are filled by position, so their order must match LayoutRecord. The right edge comes
// to 276 + 472 = 748 and the bottom to 164 + 440 = 604.
LayoutRecord g_encouragementRecord{kEncouragementLayoutKey,
                                   "",
                                   CKeldDlg::kStylePopup,
                                   0,
                                   0,
                                   static_cast<std::uint32_t>(std::size(g_encouragementItems)),
                                   g_encouragementItems,
                                   kEncouragementLeft,
                                   kEncouragementTop,
                                   kEncouragementLeft + kEncouragementWidth,
                                   kEncouragementTop + kEncouragementHeight,
                                   nullptr};

// The unit sort fields stay at their defaults here, because SortUnits puts the units in order with
// a key of its own.
UnitTargetTraits GekireiTraits() {
    UnitTargetTraits traits;
    traits.commandCode = COrderGekireiDlg::kCommandCode;
    traits.explanationId = COrderGekireiDlg::kExplanationMessage;
    traits.abilityParam = kIntelligenceParam;
    traits.targetCaptionId = 5983;
    traits.unitColumns = GetExtraPage(kUnitListKind, kUnitEncouragePage);
    traits.officerColumns = GetExtraPage(kPersonListKind, kPersonEncouragePage);
    traits.executeExplanation = 8120;
    traits.travelDaysId = COrderGekireiDlg::kTravelDaysId;
    traits.targetNameId = COrderGekireiDlg::kTargetNameId;
    return traits;
}

int UnitKey(ListContext* context) {
    const auto* unit = DowncastIfValid<CUnitData>(context->item);
    // Calm outweighs morale as long as morale stays within 0 to 65535. Calm 9 with morale 100
    // gives 589924, above calm 8 with any morale in that range. An item that is not a valid unit
    // gets 0 and sinks to the end of the descending list.
    return unit != nullptr ? unit->GetParam(kUnitCalm) * 65536 + unit->GetMorale() : 0;
}

int EncouragementOfficerKey(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr) {
        return 0;
    }
    // Intelligence decides and the rallying tactic breaks ties. Intelligence 80 gives 20480
    // without the tactic and 20481 with it, while 81 without it gives 20736 and still ranks
    // higher.
    return person->GetParam(kIntelligenceParam) * 256 +
           (person->CanUseTacticIndex(kRallyTactic) ? 1 : 0);
}

}  // namespace

COrderGekireiDlg::COrderGekireiDlg(const CPersonList& officers, const CUnitList& units)
    : COrderUnitTargetDlg(&g_encouragementRecord, GekireiTraits(), officers, units) {}

COrderGekireiDlg::~COrderGekireiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderGekireiDlg::GetItemObject(int id) {
    if (id >= kEncouragementFirstParamId &&
        id < kEncouragementFirstParamId + static_cast<int>(std::size(params_))) {
        // Id 1101 gives slot 0 and 1105 gives slot 4.
        return &params_[id - kEncouragementFirstParamId];
    }
    // The value plates are found by their distance from kTravelDaysId, so their ids must follow it
    // without gaps, in the order of values_. Ids outside both runs go to the base class.
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderUnitTargetDlg::GetItemObject(id);
}

void COrderGekireiDlg::SetupContents() {
    // The order must match the label ids in the layout: three texts for the unit, then two for the
    // officer.
    const char* labels[] = {kSoldiersText, kMoraleText, kStateText, kIntelligenceText, kRallyText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    COrderUnitTargetDlg::SetupContents();
}

void COrderGekireiDlg::SortUnits(CUnitList& units) {
    // Descending order puts the calmest units first. As calm is 9 minus the shown state, those are
    // the units with the lowest state, and among equals the one with the highest morale leads.
    units.SortByKey(&UnitKey, kSortDescending);
}

void COrderGekireiDlg::SortOfficers(CPersonList& officers) {
    // The most intelligent officers come first, and among equals those able to use the rallying
    // tactic.
    officers.SortByKey(&EncouragementOfficerKey, kSortDescending);
}

void COrderGekireiDlg::SpeakAdvice() {
    // The officer goes first and the target second, the same order as in the other order dialogs
    // here.
    SpeakPairAdvice<CGekireiProcess>(GetOfficer(), GetTarget());
}

void COrderGekireiDlg::RefreshValues() {
    const CUnitData* target = GetTarget();
    // The texts start empty, so the plates are cleared when there is no valid target.
    std::string soldiers;
    std::string morale;
    std::string state;
    if (IsValidData(target)) {
        soldiers = std::to_string(target->GetSoldiers());
        morale = std::to_string(target->GetMorale());
        state = GetUnitStateName(target->GetDisplayState());
    }
    SetValue(kSoldiersId, soldiers);
    SetValue(kMoraleId, morale);
    SetValue(kStateId, state);
    // The officer's half does not depend on the target, so either side can be filled while the
    // other is blank.
    const CPersonData* officer = GetOfficer();
    std::string intelligence;
    std::string rally;
    if (IsValidData(officer)) {
        intelligence = std::to_string(officer->GetParam(kIntelligenceParam));
        // The cross means a valid officer who cannot use the tactic; without a valid officer the
        // plate stays empty instead.
        rally = officer->CanUseTacticIndex(kRallyTactic) ? kCanText : kCannotText;
    }
    SetValue(kIntelligenceId, intelligence);
    SetValue(kRallyId, rally);
}
