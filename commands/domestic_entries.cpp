/*
 * Decides whether a force may give a domestic command at a building and turns an accepted command
 * into a process. IsAvailable runs its tests in a fixed order and returns at the first failure, so
 * the order settles which refusal the player gets; Ready comes last. For all but demolition,
 * MakeProcess runs an order dialog over officers_, the list CheckGarrison is also given, and
 * builds the process from the dialog's result. The common checks must stay in front, because later
 * tests use target_ without checking it again.
 */
#include "commands/domestic_entries.h"

#include "commands/commands_shared.h"
#include "commands/order_baibai_dlg.h"
#include "commands/order_chouhei_dlg.h"
#include "commands/order_domestic_dlg.h"
#include "game/flow/city_commands.h"
#include "game/flow/demolish_exile.h"
#include "game/flow/flow_messages.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/typed_list.h"

namespace {

// Refusals and ready texts of the domestic entries.
constexpr int32_t kNotEnoughFunds = 5819;
// Shared by patrol, commerce, cultivation, repair and training; conscription and the food trade
// have texts of their own.
constexpr int32_t kAlreadyDone = 5931;
constexpr int32_t kPatrolFull = 5932;
// The ready ids of patrol, commerce, cultivation, repair and training equal the explanationId in
// the matching dialog look, so a change to one has to be made in both places.
constexpr int32_t kPatrolReady = 5933;
constexpr int32_t kCommerceFull = 5934;
constexpr int32_t kCommerceReady = 5935;
constexpr int32_t kHarvestFull = 5936;
constexpr int32_t kCultivationReady = 5937;
constexpr int32_t kDurabilityFull = 5938;
constexpr int32_t kRepairReady = 5881;
constexpr int32_t kConscriptionDone = 5835;
constexpr int32_t kNoConscriptable = 5836;
constexpr int32_t kNoFundsToConscript = 5837;
constexpr int32_t kConscriptionReady = 5838;
constexpr int32_t kDomesticEntryNoSoldiers = 5817;
constexpr int32_t kMoraleFull = 5940;
constexpr int32_t kTrainingReady = 5941;
constexpr int32_t kNoFundsToBuy = 5818;
constexpr int32_t kFoodFull = 6040;
constexpr int32_t kNoMarket = 5839;
constexpr int32_t kFoodTraded = 6035;
constexpr int32_t kPurchaseReady = 6036;
constexpr int32_t kNoFoodToSell = 6037;
constexpr int32_t kFoodBelowRate = 5841;
constexpr int32_t kFundsFull = 6041;
constexpr int32_t kSaleReady = 6038;
constexpr int32_t kOnlyBuilding = 5993;
constexpr int32_t kDemolishReady = 5952;
constexpr int32_t kDemolishQuestion = 5953;

// The city must not be null, so callers run PassesCommonChecks first. A mask of several bits would
// count as set when any one of them is.
bool IsCityFlagSet(const CCityData* city, uint32_t flag) {
    return (city->GetCityFlags() & flag) != 0;
}

// Takes the building type, so repair and training can be tested at a base that is not a city.
bool IsPeriodFlagSet(const CChiikiBuildingData* building, int flag) {
    return (building->GetPeriodFlags() & flag) != 0;
}

}  // namespace

// --- Shared ------------------------------------------------------------------------

bool CDomesticEntry::PassesCommonChecks() {
    // The short circuit matters: CheckGarrison is reached only with a valid target. Callers answer
    // a failure here with a plain 0 and add no refusal of their own.
    if (CCommandEntry::IsAvailable() == 0 || !IsValidData(target_)) {
        return false;
    }
    return CheckGarrison(target_, officers_);
}

// The force is used without a null test, so an actor force has to exist before this is called.
int CDomesticEntry::ActorFunds() const {
    return GetActorForce()->GetFunds();
}

int CDomesticEntry::ActorFood() const {
    return GetActorForce()->GetFood();
}

// An invalid city is stored as null and not kept as a pointer, so no later test can read through
// it.
CCityCommandEntry::CCityCommandEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                                     CCityData* city)
    : CDomesticEntry(phase, code, actor, IsValidData(city) ? city : nullptr) {}

// The static cast holds because the constructor accepts nothing but a CCityData for target_.
CCityData* CCityCommandEntry::City() const {
    return static_cast<CCityData*>(target_);
}

// --- 0 patrol ---------------------------------------------------------------------------

CJunsatsuEntry::CJunsatsuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kPatrolCode, actor, city) {}

// The number of officers is not known yet, so the funds are tested against the cost of one, the
// least the command can take: at 50 per officer, 49 is refused and 50 goes on. A poor force at a
// city already patrolled is told about the funds, as that test comes first.
int CJunsatsuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFunds() < GetCommandCost(1)) {
        return Refuse(kNotEnoughFunds);
    }
    if (IsCityFlagSet(City(), CCityData::kFlagPatrolled)) {
        return Refuse(kAlreadyDone);
    }
    if (City()->GetPublicOrder() >= City()->GetMaxPublicOrder()) {
        return Refuse(kPatrolFull);
    }
    return Ready(kPatrolReady);
}

// The result list belongs to the local dialog and ends with this function, so the process must not
// hold on to a reference to it. The process is created with new and handed to the caller as a
// plain pointer.
CProcess* CJunsatsuEntry::MakeProcess() {
    COrderJunsatsuDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderJunsatsuDlg& done) -> CProcess* {
        return new CJunsatsuProcess(this, done.GetResultList());
    });
}

// --- 1 commerce -------------------------------------------------------------------------

CShougyouEntry::CShougyouEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kCommerceCode, actor, city) {}

// A level equal to its maximum is already full: commerce of 500 out of 500 is refused, 499 is not.
int CShougyouEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFunds() < GetCommandCost(1)) {
        return Refuse(kNotEnoughFunds);
    }
    if (IsCityFlagSet(City(), CCityData::kFlagCommerceDone)) {
        return Refuse(kAlreadyDone);
    }
    if (City()->GetCommerce() >= City()->GetMaxCommerce()) {
        return Refuse(kCommerceFull);
    }
    return Ready(kCommerceReady);
}

CProcess* CShougyouEntry::MakeProcess() {
    COrderShougyouDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderShougyouDlg& done) -> CProcess* {
        return new CShougyouProcess(this, done.GetResultList());
    });
}

// --- 2 cultivation ----------------------------------------------------------------------

CKaikonEntry::CKaikonEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kCultivationCode, actor, city) {}

// The done flag is tested before the level, so a city cultivated up to its maximum reports that
// the work is done and not that farming is full.
int CKaikonEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFunds() < GetCommandCost(1)) {
        return Refuse(kNotEnoughFunds);
    }
    if (IsCityFlagSet(City(), CCityData::kFlagCultivated)) {
        return Refuse(kAlreadyDone);
    }
    if (City()->GetFarming() >= City()->GetMaxFarming()) {
        return Refuse(kHarvestFull);
    }
    return Ready(kCultivationReady);
}

CProcess* CKaikonEntry::MakeProcess() {
    COrderKaikonDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderKaikonDlg& done) -> CProcess* {
        return new CKaikonProcess(this, done.GetResultList());
    });
}

// --- 3 repair ---------------------------------------------------------------------------

CKaishuuEntry::CKaishuuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* building)
    : CDomesticEntry(phase, kRepairCode, actor, IsValidData(building) ? building : nullptr) {}

// Works on target_ itself, as a building need not be a city, and reads a period flag where the
// city commands read a city flag.
int CKaishuuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFunds() < GetCommandCost(1)) {
        return Refuse(kNotEnoughFunds);
    }
    if (IsPeriodFlagSet(target_, kPeriodRepaired)) {
        return Refuse(kAlreadyDone);
    }
    if (target_->GetDurability() >= target_->GetMaxDurability()) {
        return Refuse(kDurabilityFull);
    }
    return Ready(kRepairReady);
}

CProcess* CKaishuuEntry::MakeProcess() {
    COrderKaishuuDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderKaishuuDlg& done) -> CProcess* {
        return new CKaishuuProcess(this, done.GetResultList());
    });
}

// --- 4 conscription ---------------------------------------------------------------------

CChouheiEntry::CChouheiEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kConscriptionCode, actor, city) {}

// Asks only for funds above zero, not for the cost of one officer as patrol does, and only after
// the done flag and the number of conscriptable people.
int CChouheiEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (IsCityFlagSet(City(), CCityData::kFlagConscripted)) {
        return Refuse(kConscriptionDone);
    }
    if (City()->GetConscriptable() <= 0) {
        return Refuse(kNoConscriptable);
    }
    if (ActorFunds() <= 0) {
        return Refuse(kNoFundsToConscript);
    }
    return Ready(kConscriptionReady);
}

// Besides the officers, the process takes the amount set in the dialog from GetResultValue.
CProcess* CChouheiEntry::MakeProcess() {
    COrderChouheiDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderChouheiDlg& done) -> CProcess* {
        return new CChouheiProcess(this, done.GetResultList(), done.GetResultValue());
    });
}

// --- 5 training -------------------------------------------------------------------------

CKunrenEntry::CKunrenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* building)
    : CDomesticEntry(phase, kTrainingCode, actor, IsValidData(building) ? building : nullptr) {}

// Funds are not tested, in line with the training dialog, which shows no cost. An empty garrison
// is refused first, before the period flag and morale are read.
int CKunrenEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (target_->GetSoldiers() <= 0) {
        return Refuse(kDomesticEntryNoSoldiers);
    }
    if (IsPeriodFlagSet(target_, kPeriodTrained)) {
        return Refuse(kAlreadyDone);
    }
    if (target_->GetMorale() >= kFullMorale) {
        return Refuse(kMoraleFull);
    }
    return Ready(kTrainingReady);
}

CProcess* CKunrenEntry::MakeProcess() {
    COrderKunrenDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderKunrenDlg& done) -> CProcess* {
        return new CKunrenProcess(this, done.GetResultList());
    });
}

// --- 6 buying food ----------------------------------------------------------------------

CKounyuuEntry::CKounyuuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kBuyFoodCode, actor, city) {}

// Food already at kMaxForceStores leaves no room for a purchase, so it is refused before the
// market is looked at. The traded flag is the one selling tests too, so once it is set both
// commands are refused.
int CKounyuuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFunds() <= 0) {
        return Refuse(kNoFundsToBuy);
    }
    if (ActorFood() >= kMaxForceStores) {
        return Refuse(kFoodFull);
    }
    if (City()->IsTradePresent() == 0) {
        return Refuse(kNoMarket);
    }
    if (IsCityFlagSet(City(), CCityData::kFlagFoodTraded)) {
        return Refuse(kFoodTraded);
    }
    return Ready(kPurchaseReady);
}

CProcess* CKounyuuEntry::MakeProcess() {
    COrderKounyuuDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderKounyuuDlg& done) -> CProcess* {
        return new CKounyuuProcess(this, done.GetResultList(), done.GetResultValue());
    });
}

// --- 7 selling food ---------------------------------------------------------------------

CBaikyakuEntry::CBaikyakuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city)
    : CCityCommandEntry(phase, kSellFoodCode, actor, city) {}

// Mirrors buying: food is what is spent and the funds must be below kMaxForceStores. Having no
// food at all is tested before the rate, so it gets its own text.
int CBaikyakuEntry::IsAvailable() {
    if (!PassesCommonChecks()) {
        return 0;
    }
    if (ActorFood() <= 0) {
        return Refuse(kNoFoodToSell);
    }
    // The rate is read through GetMarketRate, which never answers below 1.
    if (ActorFood() / GetMarketRate() <= 0) {
        // The division is between integers, so food below the rate gives 0: 7 at a rate of 8 is
        // refused here, while 8 gives 1 and goes on.
        return Refuse(kFoodBelowRate);
    }
    if (ActorFunds() >= kMaxForceStores) {
        return Refuse(kFundsFull);
    }
    if (City()->IsTradePresent() == 0) {
        return Refuse(kNoMarket);
    }
    if (IsCityFlagSet(City(), CCityData::kFlagFoodTraded)) {
        return Refuse(kFoodTraded);
    }
    return Ready(kSaleReady);
}

CProcess* CBaikyakuEntry::MakeProcess() {
    COrderBaikyakuDlg dialog(officers_);
    return RunOrderDialog(dialog, [this](COrderBaikyakuDlg& done) -> CProcess* {
        return new CBaikyakuProcess(this, done.GetResultList(), done.GetResultValue());
    });
}

// --- 8 demolish -------------------------------------------------------------------------

CDemolishEntry::CDemolishEntry(CCommandPhase* phase, CForceData* actor,
                               CChiikiBuildingData* building)
    : CDomesticEntry(phase, kDemolishCode, actor, building) {}

// Does not use PassesCommonChecks: the base check and the target's validity are repeated here, and
// the garrison is tested only for confusion and engagement. The validity test also covers the
// constructor, which stores the building unchecked.
int CDemolishEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0 || !IsValidData(target_)) {
        return 0;
    }
    CChiikiBuildingList owned;
    owned.SelectFromTableAbout(CChiikiBuildingList::IsOwnedByForce, GetActorForce(), false);
    // Taking the target out leaves the force's other buildings. A force with one building ends at
    // 0 and is refused; with two, 1 remains and the command may go on.
    owned.Remove(target_);
    if (owned.GetCount() == 0) {
        return Refuse(kOnlyBuilding);
    }
    if (!CheckGarrisonNotConfused(target_) || !CheckGarrisonNotEngaged(target_)) {
        return 0;
    }
    return Ready(kDemolishReady);
}

CProcess* CDemolishEntry::MakeProcess() {
    // Declining gives null, so no process is created and nothing is demolished. There is no
    // officer dialog; the actor's leader is passed to the process instead of a chosen list.
    if (!AskYesNoMessage(FormatMessageText(kDemolishQuestion, 1, target_))) {
        return nullptr;
    }
    return new CDemolishProcess(this, GetActorLeader(), target_);
}
