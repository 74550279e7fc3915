/*
 * Runs the five domestic order dialogs through one class: COrderDomesticDlg holds the behaviour,
 * and a constant DomesticDlgLook supplies layout, ability, picker filter and paying place.
 * Construction copies the look's shared layout into the object and stores the candidates;
 * OnInitDialog then fills the fixed contents with SetupContents before the first Refresh. Picking
 * officers changes chosenOfficers_, from which Refresh works out the officer display, the cost
 * plate and the execute button, with CanPay as the common test. OnOK copies the choice to result_
 * for the caller. Plate ids are computed from the look's counts, so layouts, counts and literal
 * ids have to change together.
 */
#include "commands/domestic/order_domestic_dlg.h"

#include <algorithm>
#include <string>

#include "commands/bases/commands_shared.h"
#include "commands/bases/formatted_numbers.h"
#include "commands/bases/officer_cycle.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "platform/window/messages.h"

// Where a dialog's cost is paid for, and which place it shows.
enum class DomesticPlace {
    // Training's pay place: CanPay and GetCostPlateId both read it as a command without a cost.
    kNone,
    kStationedCity,  // the first officer's stationed city
    kHome,           // the home building of the first officer's unit
    kBase,           // the candidates' base building
};

// What tells the five dialogs apart.
struct DomesticDlgLook {
    // Goes to the dialog base and also selects the texts in SetupContents, where a code without a
    // case of its own gets training's.
    int code;
    // Also serves UpdateExplanations as the execute button's unusable text while officers are
    // chosen and can be paid for.
    int explanationId;
    // The layout as the tables write it; each dialog runs on a copy.
    const LayoutRecord& (*layout)();
    // One parameter drives the officer table, the display of the chosen officers and the picker,
    // so all three agree on the ability.
    int ability;
    const ListColumnPage* columns;
    // Null for training, which has no cost to test while officers are being picked.
    ListSelectionFilter filter;
    // Where the can-pay test looks (kNone: no cost).
    DomesticPlace payPlace;
    // Whose place and force the can-pay test takes: the first chosen officer
    // (commerce) or the first candidate.
    bool payerIsChosen;
    // ShownPlace tells only kBase apart; another value there means the first candidate's stationed
    // city.
    DomesticPlace shownPlace;
    int executeUsableId;
    // Button 1000's state is set on every refresh, not once at set-up.
    bool officersButtonOnRefresh;
    // Ids other than the dialog's own are refreshed before the dispatch.
    bool refreshOtherIds;
    // Value plates take the ids right after the captions, so these two counts settle which id is
    // which: with 4 and 3, ids 1100 to 1103 are captions and 1104 to 1106 are values. They must
    // match the layout and stay within kMaxCaptions and kMaxValues, the sizes of the arrays they
    // index.
    int captionCount;
    int valueCount;
};

namespace {

// Code page 950 bytes; each line shows the text it holds.
constexpr char kPublicOrder[] = "\xa5\xc1\xa4\xdf";               // 民心
// A hex escape swallows every hex digit after it, so a plain character such as W may follow one
// directly only because it is not 0-9, a-f or A-F.
constexpr char kConscriptGrowth[] = "\xbcW\xa5[\xa7L\xa7\xd0";    // 增加兵役
constexpr char kHarvest[] = "\xa6\xac\xc3\xac";                   // 收穫
constexpr char kDurability[] = "\xad@\xa4[";                      // 耐久
constexpr char kProfit[] = "\xa6\xac\xafq";                       // 收益
constexpr char kChooseOfficers[] = "\xb0\xf5\xa6\xe6\xaaZ\xb1N";  // 執行武將
constexpr char kPatrolName[] = "\xa8\xb5\xb9\xee";                // 巡察
constexpr char kCommerceName[] = "\xb0\xd3\xb7~";                 // 商業
constexpr char kCultivationName[] = "\xb6}\xbe\xc1";              // 開墾
constexpr char kRepairName[] = "\xad\xd7\xbfv";                   // 修築
constexpr char kTrainingName[] = "\xb0V\xbdm";                    // 訓練

// The labels' caption plate kind.
constexpr int kLabelKind = 0;
// Labels start at x 0 and values at x 104, so this width leaves a gap of 8 between them.
constexpr int kDomesticLabelWidth = 96;

// Explanations.
constexpr int kChooseOfficersExplanation = 8067;
constexpr int kUnpayableExplanation = 8242;

// City parameters shown by the cultivation and commerce dialogs.
constexpr int kCultivationCityParam = 105;
constexpr int kCommerceCityParam = 104;
// The city parameters of the levels the patrol, commerce and cultivation
// raise: public order, commerce and farming.
constexpr int kPublicOrderCityParam = 50;
constexpr int kCommerceLevelCityParam = 51;
constexpr int kFarmingCityParam = 53;

// The five lists hold the same six column numbers and differ in which one stands first. The two
// commands that use politics, commerce and cultivation, have the same order.
constexpr std::uint8_t kPatrolColumns[] = {29, 22, 27, 28, 30, 162};
constexpr std::uint8_t kCommerceColumns[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kCultivationColumns[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kRepairColumns[] = {27, 22, 28, 29, 30, 162};
constexpr std::uint8_t kTrainingColumns[] = {28, 22, 27, 29, 30, 162};
const ListColumnPage kPatrolPage{kPatrolColumns, kPatrolName};
const ListColumnPage kCommercePage{kCommerceColumns, kCommerceName};
const ListColumnPage kCultivationPage{kCultivationColumns, kCultivationName};
const ListColumnPage kRepairPage{kRepairColumns, kRepairName};
const ListColumnPage kTrainingPage{kTrainingColumns, kTrainingName};

// The picker's cost filter: a tentative selection whose first officer has
// a top force and a stationed city is refused when that force's funds do
// not pay for it; any other is accepted.
int CostFilter(CKeldDataList* tentative) {
    // Nobody chosen costs nothing, so an empty or null selection passes.
    if (tentative == nullptr || tentative->GetCount() == 0) {
        return 1;
    }
    const auto* first = DowncastIfValid<CPersonData>(tentative->GetHead());
    if (first == nullptr) {
        return 1;
    }
    const CForceData* force = first->GetTopForce();
    // A missing force or city lets the selection through here; CanPay, which tests the look's own
    // pay place, is the one that refuses when that place or the force is missing. At the header's
    // 50 per officer, three officers need 150: funds of 149 are refused and 150 accepted.
    if (IsValidData(force) && first->GetStationedCity() != nullptr &&
        force->GetFunds() < GetCommandCost(tentative->GetCount())) {
        return 0;
    }
    return 1;
}

// The patrol's filter: never more than five officers, then the cost.
int PatrolFilter(CKeldDataList* tentative) {
    if (tentative == nullptr || tentative->GetCount() == 0) {
        return 1;
    }
    // The count is tested first, so a sixth officer is refused however large the funds are.
    if (tentative->GetCount() > kMaxOrderOfficers) {
        return 0;
    }
    return CostFilter(tentative);
}

// The caption of a level the dialog shows: the city's own label for it, so
// that the dialog names it as the city's pane and the next caption (the
// label of the harvest or the income) do; the fixed word when the data has
// no label.
std::string LevelCaption(const CCityData* city, int param, const char* fallback) {
    std::string text;
    // The null test has to come first, because a missing stationed city reaches this function as
    // null. A zero from ParamLabelText means there is no label.
    if (city == nullptr || city->ParamLabelText(param, text) == 0) {
        text = fallback;
    }
    return text;
}

// The items every dialog has: the officers button, the separator, the table
// and the card.
constexpr LayoutItem OfficersButton() {
    return MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                          COrderDomesticDlg::kOfficersButtonId, 0, 48, 104, 40);
}
constexpr LayoutItem DomesticSeparator() {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                          COrderDomesticDlg::kSeparatorId, 0, 40, 464, 5);
}
constexpr LayoutItem Table() {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamTable, 0,
                          COrderDomesticDlg::kTableId, 104, 48, 360, 144);
}
constexpr LayoutItem DomesticCard() {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0,
                          COrderDomesticDlg::kCardId, 256, 56, 0, 0);
}
constexpr LayoutItem Caption(std::uint8_t type, int id, int x, int y) {
    return MakeLayoutItem(COrderDlg::kStaticItem, type, 0, id, x, y, kDomesticLabelWidth,
                          kCaptionHeight);
}
constexpr LayoutItem DomesticValue(int id, int y, std::uint16_t width) {
    return MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, id, 104, y, width,
                          kCaptionHeight);
}

// The record keeps a pointer to the items and no copy, so the array has to outlive it; the layouts
// below pass function-local statics. The bounds are edges and not sizes: left 280 and right 744
// make the width of 464.
template <std::size_t N>
LayoutRecord DomesticRecord(std::uint32_t key, LayoutItem (&items)[N], int top, int bottom) {
    LayoutRecord record;
    record.id = key;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = N;
    record.items = items;
    record.left = 280;
    record.top = top;
    record.right = 744;
    record.bottom = bottom;
    return record;
}

// Patrol, cultivation and commerce: 464 x 312.
template <std::uint32_t Key, std::uint16_t LastValueWidth>
const LayoutRecord& CityLayout() {
    // Each pair of key and last width is an instantiation with its own static array, built on the
    // first call. The eleven items fill kMaxItems exactly, so a twelfth would be cut off when
    // DomesticDlgLayout makes its copy.
    static LayoutItem items[] = {
        Caption(COrderDlg::kTypeCentredTextAlt, 1100, 0, 0),
        Caption(COrderDlg::kTypeCentredText, 1101, 0, 200),
        Caption(COrderDlg::kTypeCentredText, 1102, 0, 240),
        Caption(COrderDlg::kTypeCentredText, 1103, 0, 280),
        DomesticValue(1104, 200, 136),
        DomesticValue(1105, 240, 96),
        DomesticValue(1106, 280, LastValueWidth),
        DomesticSeparator(),
        OfficersButton(),
        Table(),
        DomesticCard(),
    };
    static const LayoutRecord record = DomesticRecord(Key, items, 228, 540);
    return record;
}

// Repair: 464 x 272.
const LayoutRecord& RepairLayout() {
    // With three captions the values begin at 1103, an id that is a caption in the city layouts.
    static LayoutItem items[] = {
        Caption(COrderDlg::kTypeCentredTextAlt, 1100, 0, 0),
        Caption(COrderDlg::kTypeCentredText, 1101, 0, 200),
        Caption(COrderDlg::kTypeCentredText, 1102, 0, 240),
        DomesticValue(1103, 200, 136),
        DomesticValue(1104, 240, 96),
        DomesticSeparator(),
        OfficersButton(),
        Table(),
        DomesticCard(),
    };
    static const LayoutRecord record = DomesticRecord(204, items, 248, 520);
    return record;
}

// Training: 464 x 232.
const LayoutRecord& TrainingLayout() {
    // The single value, 1102, shows morale. There is no plate for a cost, which is why
    // GetCostPlateId has to answer -1 here.
    static LayoutItem items[] = {
        Caption(COrderDlg::kTypeCentredTextAlt, 1100, 0, 8),
        Caption(COrderDlg::kTypeCentredText, 1101, 0, 200),
        DomesticValue(1102, 200, 80),
        DomesticSeparator(),
        OfficersButton(),
        Table(),
        DomesticCard(),
    };
    static const LayoutRecord record = DomesticRecord(206, items, 268, 500);
    return record;
}

// Value 1104 is the cost, 1105 public order and 1106 the conscript growth. This is the one look
// whose filter also limits the number of officers.
const DomesticDlgLook kPatrolLook{
    .code = kPatrolCode,
    .explanationId = 5933,
    .layout = &CityLayout<201, 64>,
    .ability = kIntelligenceParam,
    .columns = &kPatrolPage,
    .filter = &PatrolFilter,
    .payPlace = DomesticPlace::kStationedCity,
    .payerIsChosen = false,
    .shownPlace = DomesticPlace::kStationedCity,
    .executeUsableId = 8107,
    .officersButtonOnRefresh = true,
    .refreshOtherIds = true,
    .captionCount = 4,
    .valueCount = 3,
};

// Differs from the other four in two ways: the payer is the first chosen officer, and commands
// other than the officers button reach the base without a refresh before them.
const DomesticDlgLook kCommerceLook{
    .code = kCommerceCode,
    .explanationId = 5935,
    .layout = &CityLayout<202, 56>,
    .ability = kPoliticsParam,
    .columns = &kCommercePage,
    .filter = &CostFilter,
    .payPlace = DomesticPlace::kStationedCity,
    .payerIsChosen = true,
    .shownPlace = DomesticPlace::kStationedCity,
    .executeUsableId = 8108,
    .officersButtonOnRefresh = true,
    .refreshOtherIds = false,
    .captionCount = 4,
    .valueCount = 3,
};

// Uses the same ability and filter as commerce, but the first candidate pays. The officers button
// is set once in SetupContents, which is enough because its state depends only on the number of
// candidates.
const DomesticDlgLook kCultivationLook{
    .code = kCultivationCode,
    .explanationId = 5937,
    .layout = &CityLayout<203, 56>,
    .ability = kPoliticsParam,
    .columns = &kCultivationPage,
    .filter = &CostFilter,
    .payPlace = DomesticPlace::kStationedCity,
    .payerIsChosen = false,
    .shownPlace = DomesticPlace::kStationedCity,
    .executeUsableId = 8109,
    .officersButtonOnRefresh = false,
    .refreshOtherIds = true,
    .captionCount = 4,
    .valueCount = 3,
};

// The cost is tested against the home building while the durability shown is that of the
// candidates' base. That base need not be a city, so its values are read through
// CChiikiBuildingData.
const DomesticDlgLook kRepairLook{
    .code = kRepairCode,
    .explanationId = 5881,
    .layout = &RepairLayout,
    .ability = kLeadershipParam,
    .columns = &kRepairPage,
    .filter = &CostFilter,
    .payPlace = DomesticPlace::kHome,
    .payerIsChosen = false,
    .shownPlace = DomesticPlace::kBase,
    .executeUsableId = 8110,
    .officersButtonOnRefresh = true,
    .refreshOtherIds = true,
    .captionCount = 3,
    .valueCount = 2,
};

// Without a pay place CanPay asks only for a chosen officer. The one row pairs caption 1101 with
// value 1102, morale out of kFullMorale.
const DomesticDlgLook kTrainingLook{
    .code = kTrainingCode,
    .explanationId = 5941,
    .layout = &TrainingLayout,
    .ability = kWarParam,
    .columns = &kTrainingPage,
    .filter = nullptr,
    .payPlace = DomesticPlace::kNone,
    .payerIsChosen = false,
    .shownPlace = DomesticPlace::kBase,
    .executeUsableId = 8112,
    .officersButtonOnRefresh = false,
    .refreshOtherIds = true,
    .captionCount = 2,
    .valueCount = 1,
};

}  // namespace

// --- The shared pattern ---------------------------------------------------------------

DomesticDlgLayout::DomesticDlgLayout(const DomesticDlgLook& look) : layoutRecord_(look.layout()) {
    // The record copied from the look still points at the shared static items, so they are copied
    // into this object and the pointer is moved over to them. Cutting the count to kMaxItems keeps
    // copy_n inside the array. Since the record now points into its own object, a member-wise copy
    // of a dialog would still point at the first one's items.
    const std::size_t count = std::min<std::size_t>(layoutRecord_.itemCount, kMaxItems);
    std::copy_n(layoutRecord_.items, count, layoutItems_.begin());
    layoutRecord_.itemCount = static_cast<std::uint32_t>(count);
    layoutRecord_.items = layoutItems_.data();
}

// Bases are built in the order the class names them, so layoutRecord_ is complete before
// COrderPersonDlg is given its address. The look is kept by reference and must outlive the dialog,
// which the namespace constants do.
COrderDomesticDlg::COrderDomesticDlg(const DomesticDlgLook& look, const CPersonList& candidates)
    : DomesticDlgLayout(look),
      COrderPersonDlg(&layoutRecord_, 0, look.code, look.explanationId),
      look_(look) {
    candidates_.Copy(candidates);
}

COrderDomesticDlg::~COrderDomesticDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        // Virtual calls made while the window closes still reach this class's overrides at this
        // point; from a base destructor they would not, and the plates and table would already be
        // destroyed.
        DestroyWindow();
    }
}

// Refresh prints the funds of this force, while CanPay finds its payer through the look.
CForceData* COrderDomesticDlg::Force() const {
    const CPersonData* first = FirstPerson(candidates_);
    if (first == nullptr) {
        return nullptr;
    }
    CForceData* force = first->GetTopForce();
    return IsValidData(force) ? force : nullptr;
}

// The city dialogs narrow the place to CCityData; repair and training take any base building.
// Callers have to allow for null, and SetupContents then leaves the fixed values empty.
CChiikiBuildingData* COrderDomesticDlg::ShownPlace() const {
    if (look_.shownPlace == DomesticPlace::kBase) {
        return DowncastIfValid<CChiikiBuildingData>(GetPersonListBase(candidates_));
    }
    const CPersonData* first = FirstPerson(candidates_);
    return first == nullptr ? nullptr : DowncastIfValid<CCityData>(first->GetStationedCity());
}

// For training the answer is settled as soon as an officer is chosen, before payer, force or place
// is looked at. For the others a missing payer, force or place means no, and funds equal to the
// cost are enough: at 50 per officer, two officers pass with 100 and fail with 99.
bool COrderDomesticDlg::CanPay() const {
    if (chosenOfficers_.GetCount() == 0) {
        return false;
    }
    if (look_.payPlace == DomesticPlace::kNone) {
        return true;
    }
    const CPersonData* payer = FirstPerson(look_.payerIsChosen ? chosenOfficers_ : candidates_);
    if (payer == nullptr) {
        return false;
    }
    const CForceData* force = payer->GetTopForce();
    if (!IsValidData(force)) {
        return false;
    }
    // The cast gives both arms of the conditional a common pointer type; nothing but the validity
    // of the place is asked afterwards.
    const CGameData* place = look_.payPlace == DomesticPlace::kHome
                                 ? static_cast<const CGameData*>(payer->GetLocationHome())
                                 : payer->GetStationedCity();
    return IsValidData(place) && force->GetFunds() >= GetCommandCost(chosenOfficers_.GetCount());
}

// The cost is the first value plate, so its id follows the last caption: 1100 + 4 = 1104 in the
// city dialogs and 1100 + 3 = 1103 in repair.
int COrderDomesticDlg::GetCostPlateId() const {
    return look_.payPlace == DomesticPlace::kNone ? -1 : kFirstCaptionId + look_.captionCount;
}

// In the patrol dialog id 1105 gives k = 1105 - 1100 - 4 = 1, the second plate. Caption ids give a
// negative k and are answered with null, as are ids past the last value.
const CKeldBasePlateText* COrderDomesticDlg::GetValuePlate(int id) const {
    const int k = id - kFirstCaptionId - look_.captionCount;
    return k >= 0 && k < look_.valueCount ? &values_[k] : nullptr;
}

const CKeldCaptionPlateText* COrderDomesticDlg::GetCaptionPlate(int id) const {
    const int k = id - kFirstCaptionId;
    return k >= 0 && k < look_.captionCount ? &captions_[k] : nullptr;
}

CDIB* COrderDomesticDlg::GetItemObject(int id) {
    switch (id) {
        case kOfficersButtonId:
            return &officersButton_;
        case kCardId:
            return &card_;
        case kTableId:
            return &table_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    // Here the index counts from the first caption, with the values following on. In repair, 1102
    // gives 2 and is a caption, while 1103 gives 3 and is values_[0]. Ids outside both ranges are
    // left to the base.
    const int k = id - kFirstCaptionId;
    if (k >= 0 && k < look_.captionCount) {
        return &captions_[k];
    }
    if (k >= look_.captionCount && k < look_.captionCount + look_.valueCount) {
        return &values_[k - look_.captionCount];
    }
    return COrderPersonDlg::GetItemObject(id);
}

int COrderDomesticDlg::OnInitDialog() {
    // SetupContents has to precede Refresh: it prepares the table and may choose a lone candidate,
    // and the first Refresh shows both.
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// An id outside the look's value range is dropped silently, so a literal id that no longer fits
// captionCount shows nothing or lands on the wrong plate.
void COrderDomesticDlg::SetValueText(int id, const std::string& text) {
    const int k = id - kFirstCaptionId - look_.captionCount;
    if (k >= 0 && k < look_.valueCount) {
        values_[k].SetText(text, CKeldText::kCentre);
    }
}

// Counts the candidates and not the chosen officers, so the state is the same however the picker
// ends.
void COrderDomesticDlg::EnableOfficersButton() {
    EnableItem(kOfficersButtonId, candidates_.GetCount() >= 2);
}

void COrderDomesticDlg::SetupContents() {
    ShowPlaceCaption(captions_[0], candidates_);

    // No range check is made: captions_ has four entries and the first holds the place caption, so
    // only ids 1101 to 1103 may be passed.
    auto label = [this](int id, const std::string& text) {
        captions_[id - kFirstCaptionId].Create(text, kDomesticLabelWidth, kCaptionHeight, -1,
                                               kLabelKind);
    };
    const CChiikiBuildingData* place = ShownPlace();
    // Null when the place is missing or is not a city. The repair and training cases do not use
    // it.
    const auto* city = dynamic_cast<const CCityData*>(place);
    switch (look_.code) {
        case kPatrolCode:
            label(1101, kFundsText);
            label(1102, LevelCaption(city, kPublicOrderCityParam, kPublicOrder));
            label(1103, kConscriptGrowth);
            break;
        case kCultivationCode:
        case kCommerceCode: {
            const int param =
                look_.code == kCommerceCode ? kCommerceCityParam : kCultivationCityParam;
            std::string paramLabel;
            // Without a city the text stays empty, since caption 1103 has no fixed word to fall
            // back on as 1102 has.
            if (city != nullptr) {
                city->ParamLabelText(param, paramLabel);
            }
            label(1101, kFundsText);
            label(1102, look_.code == kCommerceCode
                            ? LevelCaption(city, kCommerceLevelCityParam, kProfit)
                            : LevelCaption(city, kFarmingCityParam, kHarvest));
            label(1103, paramLabel);
            break;
        }
        case kRepairCode:
            label(1101, kFundsText);
            label(1102, kDurability);
            break;
        default:
            label(1101, kMoraleText);
            break;
    }
    officersButton_.SetText(kChooseOfficers, kButtonTextColour, kButtonFont, kButtonFill);

    // The officers button is unusable with a single candidate, so he must be chosen here or the
    // execute button could not become usable.
    if (candidates_.GetCount() == 1) {
        chosenOfficers_.Copy(candidates_);
    }
    if (!look_.officersButtonOnRefresh) {
        EnableOfficersButton();
    }
    SetupOfficerTable(table_, look_.ability);

    // The values that do not change while the dialog is open; empty when
    // the place is missing.
    if (place == nullptr) {
        return;
    }
    // The cost plate, 1104 in the city dialogs and 1103 in repair, is left out because it follows
    // the choice and is written by Refresh.
    switch (look_.code) {
        case kPatrolCode:
            if (city != nullptr) {
                SetValueText(1105, FormatNumbers("%d/%d", city->GetPublicOrder(),
                                                 city->GetMaxPublicOrder()));
                SetValueText(1106, FormatNumbers("%d", city->GetConscriptGrowth(-1)));
            }
            break;
        case kCultivationCode:
            if (city != nullptr) {
                SetValueText(1105,
                             FormatNumbers("%d/%d", city->GetFarming(), city->GetMaxFarming()));
                SetValueText(1106, FormatNumbers("%d", city->GetParam(kCultivationCityParam)));
            }
            break;
        case kCommerceCode:
            if (city != nullptr) {
                SetValueText(1105,
                             FormatNumbers("%d/%d", city->GetCommerce(), city->GetMaxCommerce()));
                SetValueText(1106, FormatNumbers("%d", city->GetParam(kCommerceCityParam)));
            }
            break;
        case kRepairCode:
            SetValueText(1104,
                         FormatNumbers("%d/%d", place->GetDurability(), place->GetMaxDurability()));
            break;
        default:
            SetValueText(1102, FormatNumbers("%d/%d", place->GetMorale(), kFullMorale));
            break;
    }
}

void COrderDomesticDlg::Refresh(int flag) {
    // The guard receives the dialog only for flag 1; the first call, from OnInitDialog, passes 0
    // and gives it null.
    UpdateGuard update(flag == 1 ? this : nullptr);
    ShowChosenOfficers(table_, card_, chosenOfficers_, look_.ability);

    const int costPlate = GetCostPlateId();
    if (costPlate != -1) {
        const CForceData* force = Force();
        // A missing force is shown as funds of 0.
        const int funds = force != nullptr ? force->GetFunds() : 0;
        const int chosen = chosenOfficers_.GetCount();
        if (chosen > 0) {
            // The plate draws its text in its own colour: a cost the funds
            // cannot pay takes its colour from an escape.
            const std::string colour =
                CanPay() ? std::string() : FormatNumbers("\x1b[%dm", kUnpayableColour);
            // Three officers at 50 each against funds of 1000 give "150/1000". Against funds of
            // 100 the text is "150/100" with the escape for colour 2 in front.
            SetValueText(costPlate, colour + FormatNumbers("%d/%d", GetCommandCost(chosen), funds));
        } else {
            // Blanks take the place of the cost while nobody is chosen: funds of 1000 give "
            // /1000".
            SetValueText(costPlate, FormatNumbers("   /%d", funds));
        }
    }
    if (look_.officersButtonOnRefresh) {
        EnableOfficersButton();
    }
    EnableItem(kExecuteId, chosenOfficers_.GetCount() > 0 && CanPay());
}

// The execute button's unusable text follows the reason: with nobody chosen it asks for officers,
// and with officers chosen but CanPay failing it is kUnpayableExplanation. Training keeps the
// prompt, since only a missing choice makes its button unusable.
void COrderDomesticDlg::UpdateExplanations() {
    SetButtonExplanations(officersButton_, kChooseOfficersExplanation, kChooseOfficersExplanation);
    int unusable = kChooseOfficersPrompt;
    if (look_.payPlace != DomesticPlace::kNone && chosenOfficers_.GetCount() > 0) {
        unusable = CanPay() ? look_.explanationId : kUnpayableExplanation;
    }
    SetButtonExplanations(ExecuteButton(), look_.executeUsableId, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

// The current choice goes in with the candidates, and the outcome is left in chosenOfficers_,
// where the next Refresh reads it.
void COrderDomesticDlg::ChooseOfficers() {
    PickOrderOfficers(chosenOfficers_, candidates_, look_.ability, *look_.columns, look_.filter);
}

// The low word of wParam is the control id. The officers button is handled completely here, with
// the refresh guard alive around the picker; other ids go on to the base, after a refresh if the
// look asks for one.
platform::LRESULT COrderDomesticDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kOfficersButtonId) {
        DlgRefreshGuard refresh(this);
        ChooseOfficers();
        return 1;
    }
    if (look_.refreshOtherIds) {
        Refresh(1);
    }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderDomesticDlg::OnOK() {
    // Copied before the base acts, so the result is ready for whatever its OnOK sets off. No other
    // method here writes result_, so it stays empty when the dialog ends another way.
    result_.Copy(chosenOfficers_);
    COrderPersonDlg::OnOK();
}

// --- The five dialogs --------------------------------------------------------------------

COrderJunsatsuDlg::COrderJunsatsuDlg(const CPersonList& candidates)
    : COrderDomesticDlg(kPatrolLook, candidates) {}

// These classes add no state, only a look. A further dialog would need its own look, layout and
// cases in both switches of SetupContents, whose defaults are training's.
COrderShougyouDlg::COrderShougyouDlg(const CPersonList& candidates)
    : COrderDomesticDlg(kCommerceLook, candidates) {}

COrderKaikonDlg::COrderKaikonDlg(const CPersonList& candidates)
    : COrderDomesticDlg(kCultivationLook, candidates) {}

COrderKaishuuDlg::COrderKaishuuDlg(const CPersonList& candidates)
    : COrderDomesticDlg(kRepairLook, candidates) {}

COrderKunrenDlg::COrderKunrenDlg(const CPersonList& candidates)
    : COrderDomesticDlg(kTrainingLook, candidates) {}
