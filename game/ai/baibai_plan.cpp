/*
 * Keeps a computer force's funds and food up by trading one against the other in its own market
 * cities. Start gives up unless something is short, then lists the cities that can trade. Each
 * MakeProcess call uses up one of them, measures the needs again from the actor's present stock
 * and returns at most one sale or purchase. The attempts end when the budget or the list runs out.
 */
#include "game/ai/baibai_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/work_officers.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"

namespace {

constexpr int kTradePlanType = 61;
constexpr int kMinTrade = 3000;
constexpr int kTradeStep = 500;

// ListQueryRef (the actor): 1 for a city none of whose buildings is on the
// actor's frontier.
int InnerCityKey(ListContext* context) {
    const auto* actor = static_cast<CForceData*>(static_cast<ListQueryRef*>(context)->ref);
    return AICityHasActorFrontier(actor, static_cast<CCityData*>(context->item)) ? 0 : 1;
}

bool IsMarketCity(const CCityData* city) {
    // The list is filled only for its count: a city without anybody in its garrison has no one to
    // send to the market.
    CPersonList officers;
    return city->IsTradePresent() != 0 &&
           (city->GetCityFlags() & CCityData::kFlagFoodTraded) == 0 &&
           city->CopyGarrisonPersons(officers) > 0;
}

// The amount x floored to the trade step, at least 3,000 and at most the
// officers' limit.
int TradeAmount(int x, int most) {
    // The integer division drops the remainder: 17,300 / 500 is 34, which gives 17,000. Both
    // callers have already turned down an x under 3,000.
    return minmax(x / kTradeStep * kTradeStep, kMinTrade, most);
}

}  // namespace

CAIBaibaiPlan::CAIBaibaiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kTradePlanType, actor) {}

bool CAIBaibaiPlan::HasMore() {
    return GetBudget() > 0 && !targets_.IsEmpty();
}

// The reserve lies below the target, so one good can be in surplus and short at once: funds of
// 3,000 are 1,000 above the reserve and 2,000 under the target.
void CAIBaibaiPlan::ComputeNeeds(CGoodsBundle& surplus, CGoodsBundle& shortfall) const {
    CGoodsBundle stock;
    if (const CForceData* actor = GetActorForce()) {
        stock.TakeFromForce(*actor);
    }
    CGoodsBundle reserve;
    reserve.Set(kReserveFunds, kReserveFood, 0, nullptr);
    CGoodsBundle target;
    target.Set(kTargetFunds, kTargetFood, 0, nullptr);
    surplus.Subtract(stock, reserve);
    shortfall.Subtract(target, stock);
}

int CAIBaibaiPlan::Start() {
    CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr) {
        return 0;
    }
    CGoodsBundle surplus;
    CGoodsBundle shortfall;
    ComputeNeeds(surplus, shortfall);
    if (shortfall.IsEmpty()) {
        return 0;
    }
    CCityList cities;
    CollectOwnCities(cities, nullptr);
    targets_.RemoveAll();
    for (CGameData* record : cities) {
        if (IsMarketCity(static_cast<CCityData*>(record))) {
            targets_.AddTail(record);
        }
    }
    ListQueryRef byActor;
    byActor.InitUnbounded(actor);
    // Descending order puts key 1, the inner cities, at the head, where MakeProcess takes them
    // first.
    targets_.SortByKeyWithQuery(InnerCityKey, byActor, kSortDescending);
    return targets_.IsEmpty() ? 0 : 1;
}

CProcess* CAIBaibaiPlan::MakeProcess() {
    CForceData* actor = GetActorForce();
    // The city leaves the list before anything is tested, so an attempt that yields nothing still
    // uses it up and the next one goes on to another city.
    auto* city = DowncastIfValid<CCityData>(targets_.RemoveHead());
    if (actor == nullptr || city == nullptr) {
        return nullptr;
    }
    // The abler at trade an officer is, the likelier he goes.
    CPersonList officers;
    if (AIPickWorkOfficers(officers, city, kAbilityPolitics) == 0) {
        return nullptr;
    }

    CGoodsBundle surplus;
    CGoodsBundle shortfall;
    ComputeNeeds(surplus, shortfall);
    const int funds = actor->GetFunds();
    const int food = actor->GetFood();
    // The rate the trade processes use: the stored one, at least 1.
    const int rate = GetMarketRate();
    if (shortfall.GetGold() > 0 && surplus.GetFood() > 0) {
        // Sell the food that would cover the missing funds.
        int x = minmax(shortfall.GetGold() * rate, 0, surplus.GetFood());
        x = std::min(x, food);
        // Funds below their own shortfall means funds under half the target, so a sale starts only
        // below 2,500.
        if (x >= kMinTrade && funds < shortfall.GetGold()) {
            return new CBaikyakuProcess(this, officers, TradeAmount(x, GetMaxSale(officers)));
        }
        // While funds are short and there is food to spare, a purchase is not considered, even
        // when the sale falls through.
        return nullptr;
    }
    if (shortfall.GetFood() > 0 && surplus.GetGold() > 0) {
        // Buy the missing food with the funds to spare.
        int y = minmax(shortfall.GetFood() / rate, 0, surplus.GetGold());
        y = std::min(y, funds);
        const int x = y * rate;
        if (x >= kMinTrade && food < shortfall.GetFood()) {
            return new CKounyuuProcess(this, officers, TradeAmount(x, GetMaxPurchase(officers)));
        }
    }
    return nullptr;
}
