/*
 * Lets the player form a corps of cities under a viceroy, change an existing one or dissolve it,
 * and records the decision in order_. Everything shown follows from the mode, the picked corps,
 * the chosen cities, the policy with its target, and the corps' shares of funds and food. A button
 * press goes through OnCommand to one chooser, which edits that state, and the dialog is then
 * refreshed from it. The picked corps has to be set before the selectable cities or the shares are
 * worked out, because both read it. OnOK copies only the parts that matter for the mode.
 */
#include "commands/personnel/order_inin_dlg.h"

#include <algorithm>
#include <optional>
#include <string>

#include "commands/bases/commands_shared.h"
#include "commands/bases/formatted_numbers.h"
#include "commands/bases/officer_cycle.h"
#include "commands/bases/select_for_order.h"
#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kViceroyCaptionId = 1100;
constexpr int kTargetCaptionId = 1101;
constexpr int kCorpsColumnId = 1102;
constexpr int kOfficersCaptionId = 1104;
constexpr int kFundsBalanceCaptionId = 1106;
constexpr int kFoodBalanceCaptionId = 1107;
// The value plates are reached by subtracting this id from theirs, so the sixteen ids from here up
// to kRulerFoodBalancePlateId must stay in one unbroken run. A gap or a moved id would make
// Refresh write into another plate's text.
constexpr int kDelegationFirstValueId = COrderIninDlg::kModePlateId;
constexpr int kRulerFundsPlateId = 1113;
constexpr int kCorpsFoodPlateId = 1114;
constexpr int kRulerFoodPlateId = 1115;
constexpr int kCorpsOfficersPlateId = 1116;
constexpr int kRulerOfficersPlateId = 1117;
constexpr int kCorpsSoldiersPlateId = 1118;
constexpr int kRulerSoldiersPlateId = 1119;
constexpr int kCorpsFundsBalancePlateId = 1120;
constexpr int kRulerFundsBalancePlateId = 1121;
constexpr int kCorpsFoodBalancePlateId = 1122;
constexpr int kRulerFoodBalancePlateId = 1123;
constexpr int kValueCount = 16;

constexpr std::uint32_t kDelegationLayoutKey = 214;
constexpr int kDelegationLeft = 360;
constexpr int kDelegationTop = 148;
constexpr int kDelegationWidth = 304;
constexpr int kDelegationHeight = 472;

constexpr int kDelegationExplanation = 5834;
constexpr int kContentExplanation = 8199;
constexpr int kCitiesExplanation = 8095;
constexpr int kDelegationPolicyExplanation = 8097;
constexpr int kDelegationExecuteExplanation = 8098;
constexpr int kBlockedExplanation = 7941;
constexpr int kNoCityExplanation = 7945;
constexpr int kNoViceroyExplanation = 8162;
constexpr int kNoPolicyExplanation = 7947;
constexpr int kDelegationUnchangedExplanation = 7944;

constexpr int kCorpsPrompt = 7943;
// The same message number as kNoCityExplanation: 7945 is the prompt of the city picker and also
// what the policy and execute buttons explain while no city is chosen. Rewording that message
// changes both places.
constexpr int kCitiesPrompt = 7945;
constexpr int kEnemyPrompt = 7955;
constexpr int kFacilityPrompt = 8079;

// Force parameters.
constexpr int kFundsBalanceParam = 16;
constexpr int kFoodBalanceParam = 18;
constexpr int kFundsParam = 19;
constexpr int kFoodParam = 21;
// The realm's soldiers are held in two parameters, this one and the next; ComputePools adds them,
// since either alone would make the pool too small and the corps' share of the food too large.
constexpr int kSoldiersParam = 25;
constexpr int kSecondSoldiersParam = 26;
constexpr int kStandingParam = 130;
constexpr int kServingParam = 138;
constexpr int kCityCountParam = 140;
// City parameter: the number the cities are listed by.
constexpr int kCityNumberParam = 10;

// A new corps needs room: the realm may lead at most this many already.
constexpr int kMostCorps = CIninNaiyouDlg::kMaxCorps - 1;

constexpr const char* kViceroy = "\xb3\xa3\xb7\xfe";                       // 都督
constexpr const char* kDelegation = "\xa9\x65\xa5\xf4";                    // 委任
constexpr const char* kOfficers = "\xaa\x5a\xb1\x4e";                      // 武將
constexpr const char* kTotalSoldiersText = "\xc1\x60\xa4\x68\xa7\x4c";     // 總士兵
constexpr const char* kFundsBalance = "\xb8\xea\xaa\xf7\xa6\xac\xa4\xe4";  // 資金收支
constexpr const char* kFoodBalance = "\xa7\x4c\xc2\xb3\xa6\xac\xa4\xe4";   // 兵糧收支
constexpr const char* kContent = "\xa9\x65\xa5\xf4\xa4\xba\xae\x65";       // 委任內容
constexpr const char* kCitiesText = "\xb3\xa3\xa5\xab";                    // 都市
constexpr const char* kPolicy = "\xa9\x65\xa5\xf4\xa4\xe8\xb0\x77";        // 委任方針
constexpr const char* kCityCountFormat = "%2d\xb3\xa3\xa5\xab";            // %2d都市
constexpr const char* kCorpsFunds = "\xa9\x65\xa5\xf4\xb8\xea\xaa\xf7";    // 委任資金
constexpr const char* kRulerFunds = "\xa7\x67\xa5\x44\xb8\xea\xaa\xf7";    // 君主資金
constexpr const char* kCorpsFood = "\xa9\x65\xa5\xf4\xa7\x4c\xc2\xb3";     // 委任兵糧
constexpr const char* kRulerFood = "\xa7\x67\xa5\x44\xa7\x4c\xc2\xb3";     // 君主兵糧
// Refresh indexes these names with the mode itself, so they have to stand in the order of the
// CIninOrder mode values.
constexpr const char* const kModeNames[] = {"\xb7\x73\xbc\x57", "\xc5\xdc\xa7\xf3",
                                            "\xb8\xd1\xb0\xa3"};  // 新增 變更 解除

// Positions are relative to the window. The two balance rows at 488 and 528 lie below the window's
// height of 472, and OnInitDialog hides their captions and plates. The items' order matters too:
// g_delegationTexts gives each one its caption by index.
LayoutItem g_delegationItems[] = {
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderIninDlg::kContentButtonId, 0, 0, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderIninDlg::kModePlateId, 104, 0, 48, 32),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderIninDlg::kCitiesButtonId, 0, 40, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderIninDlg::kCitiesPlateId, 104, 40, 64, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kViceroyCaptionId, 0, 80,
                   96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderIninDlg::kViceroyCardId,
                   104, 80, 0, 0),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderIninDlg::kPolicyButtonId, 0, 208, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderIninDlg::kPolicyPlateId, 104, 208, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kTargetCaptionId, 0, 248,
                   96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderIninDlg::kTargetPlateId, 104, 248, 160, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kCorpsColumnId, 104, 288,
                   48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kCorpsColumnId + 1, 200,
                   288, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderIninDlg::kFundsButtonId, 0, 320, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderIninDlg::kCorpsFundsPlateId, 104, 320, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerFundsPlateId, 200,
                   320, 72, 32),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderIninDlg::kFoodButtonId, 0, 360, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kCorpsFoodPlateId, 104,
                   360, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerFoodPlateId, 200,
                   360, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kOfficersCaptionId, 0,
                   400, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kCorpsOfficersPlateId, 104,
                   400, 40, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerOfficersPlateId, 200,
                   400, 40, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kOfficersCaptionId + 1,
                   0, 440, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kCorpsSoldiersPlateId, 104,
                   440, 88, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerSoldiersPlateId, 200,
                   440, 88, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kFundsBalanceCaptionId,
                   0, 488, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kCorpsFundsBalancePlateId,
                   112, 488, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerFundsBalancePlateId,
                   200, 488, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0, kFoodBalanceCaptionId, 0,
                   528, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kCorpsFoodBalancePlateId,
                   112, 528, 72, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, kRulerFoodBalancePlateId,
                   200, 528, 72, 32),
};

// One caption per layout item, matched by position and not by id; nullptr stands for the plates
// and the card, whose contents come at run time. An item inserted above needs its entry at the
// same place here: the check below compares only the two counts, so two swapped captions would
// pass it.
const char* const g_delegationTexts[] = {
    kContent,      nullptr,
    kCitiesText,   nullptr,
    kViceroy,      nullptr,
    kPolicy,       nullptr,
    kTargetLabel,  nullptr,
    kDelegation,   kRuler,
    kFundsText,    nullptr,
    nullptr,       kFoodText,
    nullptr,       nullptr,
    kOfficers,     nullptr,
    nullptr,       kTotalSoldiersText,
    nullptr,       nullptr,
    kFundsBalance, nullptr,
    nullptr,       kFoodBalance,
    nullptr,       nullptr,
};
static_assert(std::size(g_delegationTexts) == std::size(g_delegationItems));

// The record takes the window as edges and not as a size: the right edge is 360 + 304 = 664 and
// the bottom edge 148 + 472 = 620.
LayoutRecord g_delegationRecord{kDelegationLayoutKey,
                                "",
                                CKeldDlg::kStylePopup,
                                0,
                                0,
                                static_cast<std::uint32_t>(std::size(g_delegationItems)),
                                g_delegationItems,
                                kDelegationLeft,
                                kDelegationTop,
                                kDelegationLeft + kDelegationWidth,
                                kDelegationTop + kDelegationHeight,
                                g_delegationTexts};

// The cities a corps holds.
CCityList CitiesOf(const CForceData* force) {
    // A null or invalid force yields an empty list, so callers can pass the result of a downcast
    // straight in. The list is a separate one, and sorting or trimming it leaves the force's own
    // cities alone.
    CCityList cities;
    if (IsValidData(force)) {
        for (CCityData* city : force->Cities()) {
            cities.AddTail(city);
        }
    }
    return cities;
}

// The cities' officers and soldiers.
void SumStaffOf(const CCityList& cities, int& officers, int& soldiers) {
    // SumCityTotals reports four totals at once; the last two are of no use here and are dropped.
    // The callers start officers and soldiers at 0.
    int funds = 0;
    int food = 0;
    cities.SumCityTotals(officers, soldiers, funds, food);
}

// A city's commander's rank key; 0 without a commander.
int KeyCommanderRank(ListContext* context) {
    const auto* city = DowncastIfValid<CChiikiBuildingData>(context->item);
    const CPersonData* commander = city != nullptr ? city->GetLeader() : nullptr;
    return IsValidData(commander) ? commander->GetCommandRankKey() : 0;
}

// ListQueryRef: the acting force.
int KeyFacilityHostility(ListContext* context) {
    const auto& query = *static_cast<ListQueryRef*>(context);
    const auto* building = DowncastIfValid<CChiikiBuildingData>(context->item);
    const auto* owner =
        building != nullptr ? DowncastIfValid<CForceData>(building->GetTopForce()) : nullptr;
    const auto* acting = DowncastIfValid<CForceData>(query.ref);
    if (owner == nullptr || acting == nullptr) {
        return 0;
    }
    // Sorted descending, this puts the facilities of the owners on the worst terms with the acting
    // force first: each point of relation lowers the key by kRelationWeight. Between owners with
    // equal relations the lower force index wins, so index 3 comes before index 7. A facility
    // without an owning force has already returned 0.
    return kFacilityKeyBase - owner->GetRelationWith(acting) * kRelationWeight - owner->GetIndex();
}

// The number entry that splits |total| between the corps and the ruler,
// opening on the corps' |share|; true with the entered share in |share|.
bool EnterShare(int total, const char* corpsLabel, const char* rulerLabel, int rulerShare,
                int* share) {
    // The request holds only pointers to the two rows, so both must live until RunNumberEntry
    // returns. The rows preview the split as the number changes: with a total of 5000, entering
    // 1200 shows 1200 for the corps and 3800 for the ruler.
    const CalcPreviewRow corpsRow{corpsLabel, *share, [](int n) { return n; }};
    const CalcPreviewRow rulerRow{rulerLabel, rulerShare,
                                  [total](int n) { return std::max(0, total - n); }};
    NumberEntryRequest request;
    request.minimum = 0;
    request.maximum = total;
    request.initial = *share;
    request.row1 = &corpsRow;
    request.row2 = &rulerRow;
    return COrderDlg::RunNumberEntry(request, share) == 1;
}

}  // namespace

COrderIninDlg::COrderIninDlg(const CForceList& corps, const CCityList& cities,
                             const CPersonList& officers, const CForceList& enemies,
                             const CChiikiBuildingList& facilities)
    : COrderPersonDlg(&g_delegationRecord, 0, kDelegationCode, kDelegationExplanation) {
    corpsList_.Copy(corps);
    delegable_.Copy(cities);
    officers_.Copy(officers);
    enemies_.Copy(enemies);
    facilities_.Copy(facilities);
    const CGameData* first = officers_.GetHead();
    // The acting force is taken from the first officer's top force. With an empty officer list it
    // stays null, and the totals and pools then count the realm as having nothing.
    actingForce_ = IsValidData(first) ? DowncastIfValid<CForceData>(first->GetTopForce()) : nullptr;
    // At the start the ruler is shown holding the whole total; SetShares divides it once cities or
    // a corps have been chosen.
    rulerFunds_ = TotalFunds();
    rulerFood_ = TotalFood();
}

COrderIninDlg::~COrderIninDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderIninDlg::TotalFunds() const {
    // The amount to be split is the acting force's own funds plus those the picked corps already
    // holds, because a change may move money either way. With 3000 of its own and a corps holding
    // 1200 the total is 4200; for a new corps, where corps_ is null, it is just the 3000.
    const int own = actingForce_ != nullptr ? actingForce_->GetFunds() : 0;
    return own + (IsValidData(corps_) ? corps_->GetParam(kFundsParam) : 0);
}

int COrderIninDlg::TotalFood() const {
    const int own = actingForce_ != nullptr ? actingForce_->GetFood() : 0;
    return own + (IsValidData(corps_) ? corps_->GetParam(kFoodParam) : 0);
}

void COrderIninDlg::ComputePools(int& officers, int& soldiers) const {
    officers = 0;
    soldiers = 0;
    if (actingForce_ == nullptr) {
        return;
    }
    // Works out the officers and soldiers that the ruler and the corps being edited have between
    // them. It starts from the whole realm and takes off the cities of each listed corps, then
    // gives back those of the picked one, which is in that list too. With 60 officers and corps of
    // 12 and 9, changing the first gives 60 - 21 + 12 = 51. The result can fall to zero or below
    // when the counts disagree, and the callers have to cope with that.
    officers = actingForce_->GetParam(kServingParam);
    soldiers =
        actingForce_->GetParam(kSecondSoldiersParam) + actingForce_->GetParam(kSoldiersParam);
    for (CGameData* record : corpsList_) {
        int corpsOfficers = 0;
        int corpsSoldiers = 0;
        SumStaffOf(CitiesOf(DowncastIfValid<CForceData>(record)), corpsOfficers, corpsSoldiers);
        officers -= corpsOfficers;
        soldiers -= corpsSoldiers;
    }
    if (IsValidData(corps_)) {
        int corpsOfficers = 0;
        int corpsSoldiers = 0;
        SumStaffOf(CitiesOf(corps_), corpsOfficers, corpsSoldiers);
        officers += corpsOfficers;
        soldiers += corpsSoldiers;
    }
}

void COrderIninDlg::ComputeSelectableCities() {
    // Rebuilds the list from scratch: the delegable cities, less those of the existing corps, less
    // the ruler's, plus those of the picked corps. The order matters. The picked corps is in
    // corpsList_ as well, so its cities must be added back after the removal, or a change could
    // not keep them.
    selectable_.Copy(delegable_);
    for (CGameData* record : corpsList_) {
        selectable_.RemoveEach(CitiesOf(DowncastIfValid<CForceData>(record)));
    }
    // The city the ruler stands in stays with him.
    bool rulerCity = false;
    if (const auto* first = DowncastIfValid<CChiikiBuildingData>(selectable_.GetHead())) {
        // The ruler is found through the force holding the first remaining city. rulerCity is set
        // whenever he is located in a city, whether or not that city was in the list, and it
        // switches off the last-city rule further down.
        const auto* owner = DowncastIfValid<CForceData>(first->GetForce());
        const CPersonData* ruler = owner != nullptr ? owner->GetRuler() : nullptr;
        if (auto* city =
                IsValidData(ruler) ? dynamic_cast<CCityData*>(ruler->GetLocationHome()) : nullptr) {
            selectable_.Remove(city);
            rulerCity = true;
        }
    }
    if (IsValidData(corps_)) {
        for (CCityData* city : corps_->Cities()) {
            if (selectable_.Contains(city) == 0) {
                selectable_.AddTail(city);
            }
        }
    }
    // Without a city of his own the ruler keeps the last city he holds
    // himself.
    if (!rulerCity && !selectable_.IsEmpty()) {
        // Only cities held directly by the acting force count here. If the ruler is not in a city
        // and just one such city is left, it is withdrawn; with two or more, all of them stay on
        // offer. For a new corps this can empty the list, which IsBlocked then reports.
        CGameData* own = nullptr;
        int ownCount = 0;
        for (CGameData* record : selectable_) {
            const auto* city = DowncastIfValid<CChiikiBuildingData>(record);
            if (city != nullptr && actingForce_ != nullptr && city->GetForce() == actingForce_) {
                own = record;
                ++ownCount;
            }
        }
        if (ownCount == 1) {
            selectable_.Remove(own);
        }
    }
}

void COrderIninDlg::SetShares(int funds, int food) {
    // Sets both sides together so that the corps' part and the ruler's part always add up to the
    // total. The totals include the picked corps' holdings, so corps_ must already have its new
    // value when this is called.
    corpsFunds_ = funds;
    corpsFood_ = food;
    rulerFunds_ = TotalFunds() - funds;
    rulerFood_ = TotalFood() - food;
}

void COrderIninDlg::ComputeDefaultSplit() {
    // Only a new corps gets a proposed split; a change starts from what the corps already holds.
    // Funds follow the share of officers and food the share of soldiers. With 10000 funds and 5 of
    // 20 officers the corps gets 2500, and with 30000 food and 8000 of 40000 soldiers it gets
    // 6000.
    if (mode_ != CIninOrder::kCreate || chosenCities_.IsEmpty()) {
        return;
    }
    int officerPool = 0;
    int soldierPool = 0;
    ComputePools(officerPool, soldierPool);
    int officers = 0;
    int soldiers = 0;
    SumStaffOf(chosenCities_, officers, soldiers);
    const int funds = TotalFunds();
    const int food = TotalFood();
    // A pool below the cities' own count (a stale count) would hand the
    // corps more than there is: the share stays within the total.
    const auto share = [](int total, int part, int pool) {
        if (pool <= 0) {
            return 0;
        }
        // The product is formed as a double because it can exceed an int: 100000 x 50000 is
        // already 5000000000. Turning it back into an int drops the fraction, so 1000 x 1 / 3
        // gives the corps 333 and leaves the ruler 667.
        const double value = static_cast<double>(total) * part / pool;
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(std::max(total, 0))));
    };
    SetShares(share(funds, officers, officerPool), share(food, soldiers, soldierPool));
}

void COrderIninDlg::ChooseOnlyCity() {
    if (selectable_.GetCount() != 1) {
        return;
    }
    // With a single selectable city the city button stays disabled, so the city is taken here
    // along with its commander and split. In the other modes the split call returns without doing
    // anything.
    chosenCities_.Copy(selectable_);
    viceroy_ = ChooseCorpsCommander(chosenCities_);
    ComputeDefaultSplit();
}

bool COrderIninDlg::IsBlocked() const {
    // Two things rule out going on: there is no room for another corps and none has been picked,
    // or a new corps has no city to take. Refresh tests the same room condition in its positive
    // form as roomForCorps, so the two must be altered together.
    return (corpsList_.GetCount() > kMostCorps && !IsValidData(corps_)) ||
           (mode_ == CIninOrder::kCreate && selectable_.IsEmpty());
}

bool COrderIninDlg::ChangesCorps() const {
    if (!IsValidData(corps_)) {
        return false;
    }
    // Compares everything a change can alter with what the corps holds now. Refresh keeps the
    // execute button off while this is false, so anything further made editable must be compared
    // here, or altering it alone could not be ordered.
    return chosenCities_.Differs(CitiesOf(corps_)) != 0 || viceroy_ != corps_->GetLeader() ||
           policy_ != corps_->GetCorpsPolicy() || policyTarget_ != corps_->GetPolicyTarget() ||
           targetForce_ != corps_->GetPolicyTargetForce() ||
           targetFacility_ != corps_->GetPolicyTargetBuilding() ||
           corpsFunds_ != corps_->GetParam(kFundsParam) ||
           corpsFood_ != corps_->GetParam(kFoodParam);
}

int COrderIninDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    // The contents come first because Refresh reads the mode and the city lists they set. The
    // hiding comes last, since Refresh also fills those six items.
    SetupContents();
    Refresh(0);
    // Filled but not shown.
    for (const int id :
         {kFundsBalanceCaptionId, kFoodBalanceCaptionId, kCorpsFundsBalancePlateId,
          kRulerFundsBalancePlateId, kCorpsFoodBalancePlateId, kRulerFoodBalancePlateId}) {
        HideItem(id);
    }
    return 1;
}

CDIB* COrderIninDlg::GetItemObject(int id) {
    switch (id) {
        case kViceroyCaptionId:
        case kTargetCaptionId:
            return &captions_[static_cast<std::size_t>(id - kViceroyCaptionId)];
        case kOfficersCaptionId:
        case kOfficersCaptionId + 1:
        case kFundsBalanceCaptionId:
        case kFoodBalanceCaptionId:
            // The caption ids are not in one run, since 1102 and 1103 are the column headings kept
            // in params_. Ids 1100 and 1101 use slots 0 and 1, and 1104 to 1107 continue at slot
            // 2, so 1106 gives 1106 - 1104 + 2 = 4.
            return &captions_[static_cast<std::size_t>(id - kOfficersCaptionId + 2)];
        case kCorpsColumnId:
        case kCorpsColumnId + 1:
            return &params_[static_cast<std::size_t>(id - kCorpsColumnId)];
        case kViceroyCardId:
            return &card_;
        default:
            break;
    }
    if (id >= kContentButtonId && id <= kFoodButtonId) {
        return &buttons_[static_cast<std::size_t>(id - kContentButtonId)];
    }
    if (id >= kDelegationFirstValueId && id < kDelegationFirstValueId + kValueCount) {
        return &values_[static_cast<std::size_t>(id - kDelegationFirstValueId)];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderIninDlg::SetupContents() {
    mode_ = CIninOrder::kCreate;
    ComputeSelectableCities();
    ChooseOnlyCity();
    // Without a corps only a new one can be formed.
    EnableItem(kContentButtonId, !corpsList_.IsEmpty());
}

void COrderIninDlg::Refresh(int flag) {
    std::optional<UpdateGuard> update;
    // Any flag but 0 holds an update guard until the method returns, so it covers every change
    // below. OnInitDialog passes 0 and goes without it.
    if (flag != 0) {
        update.emplace(this);
    }
    const auto value = [this](int id) -> CKeldBasePlateText& {
        return values_[static_cast<std::size_t>(id - kDelegationFirstValueId)];
    };
    const bool roomForCorps = corpsList_.GetCount() <= kMostCorps || IsValidData(corps_);
    // The mode plate stays empty while a new corps is the current mode but cannot be formed,
    // either for want of a city or for want of room. Naming the mode then would suggest that it
    // can be carried out.
    std::string mode;
    if (mode_ != CIninOrder::kCreate) {
        mode = kModeNames[mode_];
    } else if (!selectable_.IsEmpty() && roomForCorps) {
        mode = kModeNames[CIninOrder::kCreate];
    }
    value(kModePlateId).SetText(mode, CKeldText::kCentre);

    card_.SetPerson(viceroy_);
    value(kPolicyPlateId).SetText(PolicyName(policy_), CKeldText::kCentre);
    std::string cities;
    if (chosenCities_.GetCount() == 1) {
        const auto* city = DowncastIfValid<CChiikiBuildingData>(chosenCities_.GetHead());
        cities = city != nullptr ? city->Name() : "";
    } else if (chosenCities_.GetCount() > 1) {
        cities = FormatNumbers(kCityCountFormat, chosenCities_.GetCount());
    }
    value(kCitiesPlateId).SetText(cities, CKeldText::kCentre);
    std::string target;
    if (IsValidData(targetForce_)) {
        target = targetForce_->RulerNameText();
    } else if (IsValidData(targetFacility_)) {
        target = targetFacility_->FullNameText();
    }
    value(kTargetPlateId).SetText(target, CKeldText::kCentre);

    const bool shaping = mode_ != CIninOrder::kDissolve;
    const bool chosen = !chosenCities_.IsEmpty();
    // Two cities are the least that leaves a choice, since a single one is taken by
    // ChooseOnlyCity. Dissolving switches off all four of these buttons. The policy needs a
    // viceroy, and the share buttons need chosen cities and something to divide.
    EnableItem(kCitiesButtonId, shaping && selectable_.GetCount() >= 2 && roomForCorps);
    EnableItem(kPolicyButtonId, shaping && IsValidData(viceroy_));
    EnableItem(kFundsButtonId, shaping && chosen && TotalFunds() > 0);
    EnableItem(kFoodButtonId, shaping && chosen && TotalFood() > 0);

    // The strings start out empty and are written to the plates in any case, so the figures of an
    // earlier choice vanish when no city is chosen.
    std::array<std::string, 12> shares;
    if (chosen) {
        int officerPool = 0;
        int soldierPool = 0;
        ComputePools(officerPool, soldierPool);
        int officers = 0;
        int soldiers = 0;
        int fundsBalance = 0;
        int foodBalance = 0;
        chosenCities_.SumCityTotals(officers, soldiers, fundsBalance, foodBalance);
        const int realmFundsBalance =
            actingForce_ != nullptr ? actingForce_->GetParam(kFundsBalanceParam) : 0;
        const int realmFoodBalance =
            actingForce_ != nullptr ? actingForce_->GetParam(kFoodBalanceParam) : 0;
        // The cities may count a person the realm does not (a stranger
        // standing in a garrison): the ruler's column then shows none, never
        // less.
        const auto kept = [](int pool, int part) { return std::max(0, pool - part); };
        // The order must follow the plate ids counted up from kCorpsFundsPlateId, the corps' value
        // before the ruler's in each pair. The second entry goes to kRulerFundsPlateId and the
        // twelfth to kRulerFoodBalancePlateId.
        shares = {FormatNumbers("%7d", corpsFunds_),
                  FormatNumbers("%7d", rulerFunds_),
                  FormatNumbers("%7d", corpsFood_),
                  FormatNumbers("%7d", rulerFood_),
                  FormatNumbers("%3d", officers),
                  FormatNumbers("%3d", kept(officerPool, officers)),
                  FormatNumbers("%9d", soldiers),
                  FormatNumbers("%9d", kept(soldierPool, soldiers)),
                  FormatNumbers("%d", fundsBalance),
                  FormatNumbers("%d", realmFundsBalance - fundsBalance),
                  FormatNumbers("%d", foodBalance),
                  FormatNumbers("%d", realmFoodBalance - foodBalance)};
    }
    for (std::size_t i = 0; i < shares.size(); ++i) {
        value(kCorpsFundsPlateId + static_cast<int>(i)).SetText(shares[i], CKeldText::kCentre);
    }

    // A new corps needs a viceroy, a city and a policy; -1 is the policy not yet chosen. A change
    // needs the same and a real difference from the present corps, while dissolving needs only a
    // picked corps. UpdateExplanations repeats these tests to name what is missing, so a new
    // condition belongs in both.
    bool executable = false;
    switch (mode_) {
        case CIninOrder::kCreate:
            executable = IsValidData(viceroy_) && chosen && policy_ >= 0;
            break;
        case CIninOrder::kChange:
            executable = IsValidData(viceroy_) && chosen && policy_ >= 0 && ChangesCorps();
            break;
        case CIninOrder::kDissolve:
            executable = IsValidData(corps_);
            break;
        default:
            break;
    }
    EnableItem(kExecuteId, executable);
}

void COrderIninDlg::UpdateExplanations() {
    const bool blocked = IsBlocked();
    const bool chosen = !chosenCities_.IsEmpty();
    const bool hasViceroy = IsValidData(viceroy_);
    SetButtonExplanations(buttons_[0], kContentExplanation, kDelegationExplanation);
    SetButtonExplanations(buttons_[1], kCitiesExplanation,
                          blocked ? kBlockedExplanation : kDelegationExplanation);
    // The tests run in the order in which the player settles things, so the first unmet one is
    // explained: room, then a city, then a viceroy. When dissolving nothing is missing, the policy
    // simply does not apply, and the general text stays.
    int policyMissing = kDelegationExplanation;
    if (blocked) {
        policyMissing = kBlockedExplanation;
    } else if (mode_ == CIninOrder::kDissolve) {
        policyMissing = kDelegationExplanation;
    } else if (!chosen) {
        policyMissing = kNoCityExplanation;
    } else if (!hasViceroy) {
        policyMissing = kNoViceroyExplanation;
    }
    SetButtonExplanations(buttons_[2], kDelegationPolicyExplanation, policyMissing);
    // Follows the same order as the policy button and adds the two later conditions: a policy must
    // be chosen, and a change must differ from what the corps has.
    int executeMissing = kDelegationExplanation;
    if (blocked) {
        executeMissing = kBlockedExplanation;
    } else if (!chosen) {
        executeMissing = kNoCityExplanation;
    } else if (!hasViceroy) {
        executeMissing = kNoViceroyExplanation;
    } else if (policy_ < 0) {
        executeMissing = kNoPolicyExplanation;
    } else if (mode_ == CIninOrder::kChange && !ChangesCorps()) {
        executeMissing = kDelegationUnchangedExplanation;
    }
    SetButtonExplanations(ExecuteButton(), kDelegationExecuteExplanation, executeMissing);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kDelegationExplanation);
}

platform::LRESULT COrderIninDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kContentButtonId && id <= kFoodButtonId) {
        // Refreshes however the handler ends.
        const DlgRefreshGuard refresh(this);
        switch (id) {
            case kContentButtonId:
                ChooseContent();
                break;
            case kCitiesButtonId:
                ChooseCities();
                break;
            case kPolicyButtonId:
                ChoosePolicy();
                break;
            case kFundsButtonId:
                EnterFunds();
                break;
            // The range test above lets five ids through, and four are handled by name, so only
            // the food button arrives here. A button id added inside that range would also end up
            // here unless it gets its own case.
            default:
                EnterFood();
                break;
        }
        return 1;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderIninDlg::ChooseContent() {
    for (;;) {
        // Nothing the player could choose: showing it again would never end.
        bool usable = false;
        for (int choice = CIninNaiyouDlg::kNewCorps; choice <= CIninNaiyouDlg::kDissolveCorps;
             ++choice) {
            usable = usable || CIninNaiyouDlg::IsChoiceUsable(choice, corpsList_, selectable_);
        }
        if (!usable) {
            return;
        }
        // A result of -1 leaves the order dialog as it was, and any other result but 1 shows the
        // content dialog again. The continue statements inside the switch go on with this outer
        // loop.
        CIninNaiyouDlg content(mode_, corpsList_, selectable_);
        const int result = content.DoModal();
        if (result == -1) {
            return;
        }
        if (result != 1) {
            continue;
        }
        switch (content.GetChoice()) {
            case CIninOrder::kCreate: {
                mode_ = CIninOrder::kCreate;
                // The corps has to be cleared before the cities are worked out. Otherwise
                // ComputeSelectableCities would add its cities back to the list, and the totals
                // would still count its funds and food towards the new corps.
                corps_ = nullptr;
                selectable_.RemoveAll();
                chosenCities_.RemoveAll();
                policy_ = -1;
                policyTarget_ = kNoTypedId;
                targetForce_ = nullptr;
                targetFacility_ = nullptr;
                ComputeSelectableCities();
                // The earlier viceroy stays only if he is also the one who would command all the
                // cities now on offer. ChooseOnlyCity replaces him in any case when just one city
                // is left.
                if (viceroy_ != ChooseCorpsCommander(selectable_)) {
                    viceroy_ = nullptr;
                }
                // The city button needs two cities to choose from: one is
                // taken as at the start, or it could never be chosen.
                ChooseOnlyCity();
                return;
            }
            case CIninOrder::kChange:
            case CIninOrder::kDissolve: {
                const int mode = content.GetChoice();
                // The mode is stored only after a corps has been picked. Backing out of the corps
                // list returns to the content dialog with the earlier mode and corps still in
                // place.
                if (ChooseCorps() != 1) {
                    continue;
                }
                mode_ = mode;
                // ChooseCorps has emptied the selectable cities and set corps_, so the list must
                // be rebuilt here, now with the cities of the picked corps in it.
                ComputeSelectableCities();
                viceroy_ = ChooseCorpsCommander(selectable_);
                return;
            }
            default:
                continue;
        }
    }
}

int COrderIninDlg::ChooseCorps() {
    corpsList_.SortByParam(kCityCountParam, kSortDescending);
    // The list opens on the corps picked before, and the choice goes into a local first. Nothing
    // of the dialog's state changes unless the pick was confirmed and the record is valid.
    CForceData* picked = corps_;
    if (PickCorps(picked, corpsList_, kCorpsPrompt, GetExtraPage(kCorpsListKind, kCorpsEntrustPage),
                  0, nullptr) != 1 ||
        !IsValidData(picked)) {
        return 0;
    }
    corps_ = picked;
    chosenCities_ = CitiesOf(picked);
    viceroy_ = picked->GetLeader();
    policy_ = picked->GetCorpsPolicy();
    policyTarget_ = picked->GetPolicyTarget();
    targetForce_ = picked->GetPolicyTargetForce();
    targetFacility_ = picked->GetPolicyTargetBuilding();
    selectable_.RemoveAll();
    // Must come after corps_ is set, because the totals read it. With 3000 of the realm's own and
    // 1200 in the corps the total is 4200, so the ruler's side comes out at his own 3000.
    SetShares(picked->GetParam(kFundsParam), picked->GetParam(kFoodParam));
    return 1;
}

void COrderIninDlg::ChooseCities() {
    CCityList before;
    // PickCities edits chosenCities_ in place, so the earlier choice is copied first to tell
    // afterwards whether anything changed.
    before.Copy(chosenCities_);
    selectable_.SortByKey(&KeyCommanderRank, kSortDescending);
    if (PickCities(chosenCities_, selectable_, selectable_.GetCount(), kCitiesPrompt,
                   GetExtraPage(kCityListKind, kCityEntrustPage), 1, nullptr) != 1) {
        return;
    }
    viceroy_ = ChooseCorpsCommander(chosenCities_);
    if (!IsValidData(viceroy_) || mode_ == CIninOrder::kDissolve) {
        return;
    }
    // Both lists are put in city number order before they are compared, so picking the same cities
    // in another order does not count as a change and does not throw away shares the player
    // entered. The chosen cities keep this order when OnOK copies them into the order.
    chosenCities_.SortByParam(kCityNumberParam, kSortAscending);
    before.SortByParam(kCityNumberParam, kSortAscending);
    // A change keeps the shares the corps has.
    if (chosenCities_.Differs(before) != 0 && mode_ == CIninOrder::kCreate) {
        ComputeDefaultSplit();
    }
}

void COrderIninDlg::ChoosePolicy() {
    for (;;) {
        CIninHoushinDlg choice(!enemies_.IsEmpty(), !facilities_.IsEmpty());
        const int result = choice.DoModal();
        if (result == -1) {
            return;
        }
        if (result != 1) {
            continue;
        }
        const int policy = choice.GetChoice();
        if (policy == CIninHoushinDlg::kDefeatForce) {
            enemies_.SortByParam(kStandingParam, kSortAscending);
            // The policy is stored only once its target is confirmed; leaving the list goes back
            // to the policy choice with the earlier policy intact. Each branch sets the policy,
            // the target's id and both target pointers together, so at most one pointer is set and
            // it matches policyTarget_.
            CForceData* picked = targetForce_;
            if (PickForce(picked, enemies_, kEnemyPrompt,
                          GetExtraPage(kForceListKind, kForceEntrustPage), 0, nullptr) != 1 ||
                !IsValidData(picked)) {
                continue;
            }
            policy_ = policy;
            policyTarget_ = picked->GetTypedId();
            targetForce_ = picked;
            targetFacility_ = nullptr;
            return;
        }
        if (policy == CIninHoushinDlg::kCaptureFacility) {
            // The sort key needs to know whose relations count, so the acting force travels with
            // the query. The descending order lists the facilities of the most hostile owners
            // first.
            ListQueryRef acting;
            acting.ref = actingForce_;
            facilities_.SortByKeyWithQuery(&KeyFacilityHostility, acting, kSortDescending);
            CChiikiBuildingData* picked = targetFacility_;
            if (SelectBuildingForOrder(
                    this, picked, facilities_, kFacilityPrompt,
                    GetExtraPage(kRegionalBuildingListKind, kRegionalBuildingEntrustPage), 0,
                    nullptr) != 1 ||
                !IsValidData(picked)) {
                continue;
            }
            policy_ = policy;
            policyTarget_ = picked->GetTypedId();
            targetFacility_ = picked;
            targetForce_ = nullptr;
            return;
        }
        // The policies numbered below kDefeatForce have no target, so one left from an earlier
        // choice is cleared; Refresh would otherwise go on showing it.
        if (policy >= 0 && policy < CIninHoushinDlg::kDefeatForce) {
            policy_ = policy;
            policyTarget_ = kNoTypedId;
            targetForce_ = nullptr;
            targetFacility_ = nullptr;
            return;
        }
    }
}

void COrderIninDlg::EnterFunds() {
    // The entry works on a copy, so leaving it without confirming keeps the present split. The
    // food share is passed on unchanged, and SetShares works out the ruler's part anew.
    int entered = corpsFunds_;
    if (EnterShare(TotalFunds(), kCorpsFunds, kRulerFunds, rulerFunds_, &entered)) {
        SetShares(entered, corpsFood_);
    }
}

void COrderIninDlg::EnterFood() {
    int entered = corpsFood_;
    if (EnterShare(TotalFood(), kCorpsFood, kRulerFood, rulerFood_, &entered)) {
        SetShares(corpsFunds_, entered);
    }
}

void COrderIninDlg::OnOK() {
    // Starts from an empty order so that nothing of an earlier one is left. A new corps carries no
    // corps record, and dissolving carries only the corps, without cities, policy or shares. The
    // base's OnOK runs last, when the order is complete.
    order_ = CIninOrder{};
    order_.mode = mode_;
    if (mode_ != CIninOrder::kCreate) {
        order_.corps = corps_;
    }
    if (mode_ != CIninOrder::kDissolve) {
        order_.cities.Copy(chosenCities_);
        order_.policy = policy_;
        order_.policyTarget = policyTarget_;
        order_.funds = corpsFunds_;
        order_.food = corpsFood_;
    }
    COrderPersonDlg::OnOK();
}
