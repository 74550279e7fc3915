// The search mission: an officer walks to a region of his realm; on arrival
// the search events decide what he finds.
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/event_sources.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/missions.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kSearchSpeech = 5599;
constexpr uint32_t kAdviceFindMessage = 7203;
constexpr uint32_t kAdviceNothingMessage = 7207;

// The scripted pair of search events a strategist may set off: the leader
// of key 36 advised by the strategist of key 39 about region 138.
constexpr int kScriptedLeaderKey = 36;
constexpr int kScriptedStrategistKey = 39;
constexpr int kScriptedRegionNumber = 138;
// Advise hands the event number to NewSearchEvent and has the strategist speak the paired line
// just before that event runs.
struct ScriptedSearch {
    int32_t event;
    uint32_t speech;
};
constexpr ScriptedSearch kScriptedSearches[] = {{2, 7311}, {3, 7312}};

// Counts the garrison's unknown persons whose status is kStatusUndiscovered; persons of another
// status on that list do not add to the chance. The region is used untested, so the caller must
// have a valid one.
int UndiscoveredPersonsAt(const CChiikiBuildingData* region) {
    CKeldDataList held;
    region->Garrison().CopyUnknownPersonList(held);
    int n = 0;
    for (CGameData* record : held) {
        n += static_cast<CPersonData*>(record)->GetStatus() == kStatusUndiscovered ? 1 : 0;
    }
    return n;
}

int ItemsAt(CChiikiBuildingData* region) {
    CItemList items;
    return CollectItemsAt(items, region, false);
}

}  // namespace

// No persons or an invalid officer give 0 before the formula runs. For equal counts and the same
// officer this weighs a person six times as heavily as ItemFindChance weighs an item: 2/30 against
// 1/90.
int PersonFindChance(int persons, const CPersonData* officer) {
    if (persons <= 0 || !IsValidData(officer)) {
        return 0;
    }
    return sqr(100 * persons) * AbilityCurve90(officer->GetAbility(kPolitics)) * 2 / 30;
}

int ItemFindChance(int items, const CPersonData* officer) {
    if (!IsValidData(officer)) {
        return 0;
    }
    return sqr(100 * items) * AbilityCurve90(officer->GetAbility(kPolitics)) / 90;
}

// The region is tested here because UndiscoveredPersonsAt uses it at once; an invalid region
// counts as no chance.
int PersonFindValue(const CPersonData* officer, CChiikiBuildingData* region) {
    return IsValidData(region) ? PersonFindChance(UndiscoveredPersonsAt(region), officer) : 0;
}

int ItemFindValue(const CPersonData* officer, CChiikiBuildingData* region) {
    return IsValidData(region) ? ItemFindChance(ItemsAt(region), officer) : 0;
}

CTansakuProcess::CTansakuProcess(CProcess* parent, const CKeldDataList& officers,
                                 CChiikiBuildingData* region)
    : CTravelMissionProcess(parent, kSearchCode, officers), region_(region) {}

CTansakuProcess::CTansakuProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CTravelMissionProcess(parent, kSearchCode, unit, mode) {
    if (IsValidData(unit)) {
        // The region is not kept with the process of a travelling unit; it is found again from the
        // target id in the unit's current order.
        CTansakuOrder order;
        unit->GetCurrentOrder(order, true);
        region_ = GetChiikiBuildingById(order.GetTargetId());
    }
}

// The realm is taken from the top force of the leader's home building, not from the command's
// force. A leader without a home passes a null force to the query.
int CTansakuProcess::IsAvailable() {
    if (CTravelMissionProcess::IsAvailable() == 0 || !IsValidData(region_)) {
        return 0;
    }
    const CPersonData* leader = GetLeader();
    ListQueryRef query;
    query.InitUnbounded(
        leader->GetLocationHome() != nullptr ? leader->GetLocationHome()->GetTopForce() : nullptr);
    query.item = region_;
    return CChiikiBuildingList::IsInRealm(&query) > 0 ? 1 : 0;
}

void CTansakuProcess::Execute() {
    CUnitData* unit =
        FormMissionParty({kSearchSpeech, {GetLeader(), GetCommandForceLeader(), region_}},
                         IsPlayerControlledForce(GetCommandForce()));
    if (unit == nullptr) {
        return;
    }
    // The roll is drawn only once the party exists, and it travels inside the order.
    CTansakuOrder order(region_, DrawRoll(GetThreshold()));
    order.SetType(kSearchCode);
    SendParty(unit, order, region_);
}

// Whether the command's force is player controlled picks the event source. The new process has
// this mission as its parent and goes to the caller as a raw pointer.
CProcess* CTansakuProcess::CreateStageProcess() {
    CPersonData* leader = GetLeader();
    if (IsPlayerControlledForce(GetCommandForce())) {
        return new CPlayerSearchEventSource(this, leader, region_);
    }
    return new CComputerSearchEventSource(this, leader, region_);
}

void CTansakuProcess::OnFinish() {
    SendHome();
}

int CTansakuProcess::GetThreshold() {
    return RandomKeyOfRecords(1, region_, GetLeader(), nullptr);
}

// Tries the scripted events first and falls back to keyed rolls. The leader and the region must be
// valid, as both are used without a test.
int CTansakuProcess::Advise(int speak) {
    CPersonData* leader = GetLeader();
    const CPersonData* strategist = GetCommandStrategist();
    if (leader->GetKey() == kScriptedLeaderKey && IsValidData(strategist) &&
        strategist->GetKey() == kScriptedStrategistKey &&
        region_->GetNumber() == kScriptedRegionNumber) {
        for (const ScriptedSearch& scripted : kScriptedSearches) {
            // The pointer frees the event on each way out of the pass. Event 2 is tried before
            // event 3, and the first one available runs to its end here, so its own result takes
            // the place of the advice below.
            std::unique_ptr<CStepProcess> event(
                platform::Service<IGameEvents>::Get().NewSearchEvent(nullptr, scripted.event,
                                                                     leader, region_));
            if (event == nullptr || event->CheckAvailable() == 0) {
                continue;
            }
            if (speak != 0) {
                SpeakAsStrategist(scripted.speech);
            }
            event->RunToCompletion();
            return event->GetResult();
        }
    }
    // The rolls share this one key, so they are tied to the same draw instead of being independent
    // chances.
    const int key = GetThresholdIfAvailable();
    const bool found = RollPercent(PersonFindValue(leader, region_), RANDOM_KEYED, key) ||
                       RollPercent(ItemFindValue(leader, region_), RANDOM_KEYED, key);
    const bool seen = RollPercent(GetStrategistThreshold(), RANDOM_KEYED, key);
    const bool anything = UndiscoveredPersonsAt(region_) > 0 || ItemsAt(region_) > 0;
    // The strategist foretells a find when his reading matches the outcome. Found and seen both
    // true give success, but so do both false: there he misreads a search that will fail. If the
    // region holds neither persons nor items, the answer is failure whatever the rolls say.
    const bool agree = anything && found == seen;
    if (speak != 0) {
        SpeakAsStrategist(agree ? kAdviceFindMessage : kAdviceNothingMessage);
    }
    return agree ? kAdviceSuccess : kAdviceFailure;
}

std::unique_ptr<COrderBase> CTansakuProcess::NewOrder() const {
    return std::make_unique<CTansakuOrder>();
}
