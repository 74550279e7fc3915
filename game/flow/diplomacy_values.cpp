/*
 * Works out how a force judges an envoy's proposal: a gift, a request concerning a place, a
 * prisoner's return or a surrender. The functions keep no state; they read the world's records,
 * and invalid parties give 0, false, an empty price or the minimum ransom. RequestFeasible gates
 * acceptance of a request and, unless the ruler's honour is low, its captive and gold terms as
 * well. The accept value is used again when an item is offered, and Ransom sets both the price of
 * a return and the limits on counter-terms. The strategist's advice runs the same acceptance
 * tests.
 */
#include "game/flow/diplomacy_values.h"

#include <algorithm>
#include <array>
#include <functional>

#include "game/flow/flow_shared.h"
#include "game/flow/goods_bundle.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/square_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_messages.h"

namespace {

constexpr int kItemGrade = 8;
// A request needs a city of this garrison by the place, and this much food.
constexpr int kRequestGarrisonSoldiers = 10000;
constexpr int kRequestFood = 1000;
// Units of realms below this band toward the asked force block its city.
constexpr int kFriendlyBand = 2;
// Rulers of these keys never submit.
constexpr int kUnyieldingKey = 36;
constexpr int kFirstUnyieldingKey = 59;
constexpr int kLastUnyieldingKey = 64;
// Honour at or below which a ruler asks for his people first.
constexpr int kLowHonour = 5;
// The strategist's words on the terms his player names.
constexpr uint32_t kTermsNotedToPlayer = 7227;
constexpr uint32_t kTermsWillBeTaken = 7239;
constexpr uint32_t kTermsWillBeRefused = 7243;

// The answering force's strategist says the message chosen by whether the
// envoy's realm takes the terms; nothing without a strategist.
void SpeakConditionAdvice(const CPersonData* envoy, const CForceData* force, bool takes) {
    if (!IsValidData(envoy) || !IsValidData(force)) {
        return;
    }
    CPersonData* strategist = force->GetStrategist();
    if (!IsValidData(strategist)) {
        return;
    }
    const CForceData* requester = envoy->GetTopForce();
    uint32_t message = takes ? kTermsWillBeTaken : kTermsWillBeRefused;
    if (IsValidData(requester) && requester->IsPlayerForce() != 0) {
        // Towards a player's envoy the strategist says the same line whatever `takes` holds, so
        // the verdict is not given away.
        message = kTermsNotedToPlayer;
    }
    WorldMessages().ShowPersonMessage({message, {strategist, force->GetRuler()}}, strategist,
                                      kMessagePosition, 0, 1);
}

int Politics(const CPersonData* person) {
    return person->GetAbility(kPolitics);
}

// The relation of the leader's realm with the force.
int RelationOf(const CPersonData* leader, const CForceData* force) {
    const CForceData* top = leader->GetTopForce();
    return IsValidData(top) ? top->GetRelationWith(force) : 0;
}

int GradeOf(const CItemData* item) {
    return item->GetParam(kItemGrade);
}

// The common guard. It includes the leader's realm because callers go on to use GetTopForce()
// without testing it again.
bool Valid(const CPersonData* leader, const CForceData* force) {
    return IsValidData(leader) && IsValidData(force) && IsValidData(leader->GetTopForce());
}

// Neither both sides of a coalition, nor one in it and the other its target.
bool CoalitionKeepsApart(const CForceData* a, const CForceData* b) {
    if (a->IsInCoalition() && b->IsInCoalition()) {
        return true;
    }
    return (a->IsInCoalition() && b->IsCoalitionTarget()) ||
           (a->IsCoalitionTarget() && b->IsInCoalition());
}

// The band of the force's relation with the place's realm, or `none` when
// the place has no realm.
int BandWithPlaceRealm(const CForceData* force, const CChiikiBuildingData* place, int none) {
    const CForceData* realm = place->GetTopForce();
    // Callers here pass 0 for `none`, so a place without a realm passes their upper limits on the
    // band.
    return IsValidData(realm) ? force->GetRelationBandWith(realm) : none;
}

// Of the cities of the force's ruler in the place's city or a neighbour of
// it, the nearest to the place. Only a city of its own counts: its garrison
// is what would march, so a realm that holds a mere camp or pass by the
// place, its city in other hands, cannot take the alliance up.
CCityData* CityByPlace(const CForceData* force, const CChiikiBuildingData* place) {
    const CCityData* placeCity = place->GetCity();
    if (!IsValidData(placeCity)) {
        return nullptr;
    }
    CChiikiBuildingList standing;
    ListQueryRef ruler;
    ruler.InitUnbounded(const_cast<CForceData*>(force));
    standing.SelectFromTableWithQuery(&CChiikiBuildingList::IsStandingOfForceRuler, ruler, false);
    CChiikiBuildingList cities;
    for (CGameData* record : standing) {
        // The selection holds buildings of other kinds too; for those the cast gives null and they
        // drop out.
        auto* city = dynamic_cast<CCityData*>(record);
        if (city != nullptr && (city == placeCity || city->IsNeighbourCity(placeCity))) {
            cities.AddTail(city);
        }
    }
    ListQueryRef near;
    near.InitUnbounded(place->GetSquare());
    // Sorted by distance from the place's square, so the head is the nearest city. RequestFeasible
    // treats a null result as not feasible.
    cities.SortByKeyWithQuery(&CMapObjectList::KeyFineDistance, near, kSortAscending);
    return dynamic_cast<CCityData*>(cities.GetHead());
}

// A field unit of a realm hostile to the force stands in the city's area.
bool HostileUnitInArea(const CForceData* force, const CCityData* city) {
    CUnitList units;
    ListQueryRef others;
    others.InitUnbounded(force->GetTopForce());
    units.SelectFromTableWithQuery(&CUnitList::IsOtherFieldUnit, others, false);
    return std::any_of(units.begin(), units.end(), [&](CGameData* record) {
        const auto* unit = static_cast<const CUnitData*>(record);
        const CSquareData* square = unit->GetSquare();
        const CForceData* realm = unit->GetTopForce();
        // A unit may have no square, so that is tested before its city is read. A realm at
        // kFriendlyBand or above does not block the city.
        return square != nullptr && square->GetCity() == city && IsValidData(realm) &&
               realm->GetRelationBandWith(force) < kFriendlyBand;
    });
}

bool HoldsPeopleOf(const CForceData* holder, const CForceData* force) {
    CPersonList captives;
    return captives.SelectCaptivesAt(holder, force) > 0;
}

// What the realm can spare: below half its funds and below what stays after
// paying its officers to the quarter's end.
bool CanSpare(const CForceData* realm, int gold) {
    const int funds = realm->GetFunds();
    // The bound itself is excluded. With 10000 funds and 6000 upkeep the limit is min(5000, 4000),
    // so 3999 can be spared and 4000 cannot. Upkeep above the funds makes the limit negative, and
    // then even 0 fails.
    return gold < std::min(funds / 2, funds - realm->GetUpkeepToSeasonEnd());
}

// The gold while the realm's funds exceed it, else the lowest-grade item its
// ruler can give up to the force's ruler.
DiplomacyPrice GoldElseItem(const CForceData* realm, const CForceData* force, int gold) {
    DiplomacyPrice price;
    // A price equal to the funds already turns to an item: with 2000 funds, 1999 is asked in gold
    // and 2000 is not. If the ruler has no item to give up, the item stays null, which TakePrice
    // reads as a refusal.
    if (gold < realm->GetFunds()) {
        price.gold = gold;
    } else {
        price.item = LowestGradeItemToRelease(realm->GetRuler(), force->GetRuler());
    }
    return price;
}

}  // namespace

int GiftSuccessValue(const CPersonData* leader, const CForceData* force,
                     const CGoodsBundle& bundle) {
    if (!Valid(leader, force)) {
        return 0;
    }
    int v = 0;
    // Only the first kind of goods found counts, in the order item, food, gold. Division drops the
    // remainder, so 1000 gold gives 5 and 199 gives nothing.
    if (IsValidData(bundle.GetItem())) {
        v = 2 * GradeOf(bundle.GetItem());
    } else if (bundle.GetFood() > 0) {
        v = bundle.GetFood() / 2000;
    } else if (bundle.GetGold() > 0) {
        v = bundle.GetGold() / 200;
    }
    // Relation helps only above 60: at 75 it adds 15, at 60 or less nothing.
    return v + std::max(0, RelationOf(leader, force) - 60) + AbilityCurve80(Politics(leader)) / 10;
}

bool RequestFeasible(const CPersonData* leader, const CForceData* force,
                     const CChiikiBuildingData* place) {
    if (!Valid(leader, force) || !IsValidData(place)) {
        return false;
    }
    const CForceData* top = leader->GetTopForce();
    if (CoalitionKeepsApart(top, force) || force->GetAllianceTerm() != 0) {
        return false;
    }
    const CForceData* placeRealm = place->GetTopForce();
    // The force is not asked to move against a place its own ally holds.
    if (IsValidData(placeRealm) && force->GetAlly() == placeRealm) {
        return false;
    }
    const CCityData* city = CityByPlace(force, place);
    // The null test must stay first, because the later tests read the city.
    return city != nullptr && !HostileUnitInArea(force, city) &&
           city->GetSoldiers() >= kRequestGarrisonSoldiers &&
           force->SumFoodOfRuler() >= kRequestFood;
}

int RequestAcceptValue(const CPersonData* leader, const CForceData* force,
                       const CChiikiBuildingData* place) {
    if (!RequestFeasible(leader, force, place)) {
        return 0;
    }
    const CForceData* top = leader->GetTopForce();
    // While the requester holds people of the force, plain acceptance is ruled out;
    // RequestCaptiveValue covers that case.
    if (HoldsPeopleOf(top, force)) {
        return 0;
    }
    const int band = BandWithPlaceRealm(force, place, 0);
    if (band > 1 || top->GetRelationBandWith(force) != 4) {
        return 0;
    }
    // Can fall below 0: relation 70 with politics 60 gives 50, but relation 30 with politics 40
    // gives -10.
    return RelationOf(leader, force) + Politics(leader) - 80;
}

int RequestCaptiveValue(const CPersonData* leader, const CForceData* force,
                        const CChiikiBuildingData* place) {
    if (!Valid(leader, force) || !HoldsPeopleOf(leader->GetTopForce(), force)) {
        return 0;
    }
    const CPersonData* ruler = force->GetRuler();
    // Tested before feasibility, so a ruler of low honour asks for his people even when the
    // request could not be carried out.
    if (IsValidData(ruler) && ruler->GetHonour() <= kLowHonour) {
        return 100;
    }
    // Looser than RequestAcceptValue: the place's realm may stand as high as band 3 with the
    // force, and no 80 is taken off the sum below.
    if (!RequestFeasible(leader, force, place) || BandWithPlaceRealm(force, place, 0) > 3) {
        return 0;
    }
    return Politics(leader) + RelationOf(leader, force);
}

DiplomacyPrice RequestPrice(const CPersonData* leader, const CForceData* force,
                            const CChiikiBuildingData* place) {
    if (!Valid(leader, force) || !IsValidData(place)) {
        return {};
    }
    const CForceData* top = leader->GetTopForce();
    const CPersonData* ruler = force->GetRuler();
    // These limits bind only a valid ruler of honour above kLowHonour. One at or below it names a
    // price even for a request that is not feasible.
    if (IsValidData(ruler) && ruler->GetHonour() > kLowHonour &&
        (!RequestFeasible(leader, force, place) || BandWithPlaceRealm(force, place, 0) > 3 ||
         top->GetRelationBandWith(force) < 3)) {
        return {};
    }
    // Good relations and a skilled envoy lower the price: relation 60 with politics 80 gives (300
    // - 140) * 10 = 1600.
    const int gold = (300 - RelationOf(leader, force) - Politics(leader)) * 10;
    return GoldElseItem(top, force, gold);
}

bool AcceptsTerms(const CPersonData* leader, const CForceData* force,
                  const CChiikiBuildingData* place, int kind, int gold, const CItemData* item,
                  int r) {
    if (!Valid(leader, force)) {
        return false;
    }
    const int relation = RelationOf(leader, force);
    switch (kind) {
        case kAnswerCaptive:
            return true;
        case kAnswerGold: {
            const CPersonData* ruler = force->GetRuler();
            const int honour = IsValidData(ruler) ? ruler->GetHonour() : 0;
            // The most gold the envoy's realm will pay. With base standing 500, politics 80,
            // relation 60 and honour 10 it is 1000 - 1400 + 4000 = 3600. The realm must also be
            // able to spare the sum.
            const int worth =
                2 * force->GetBaseStanding() - (Politics(leader) + relation) * honour + 4000;
            return worth >= gold && CanSpare(leader->GetTopForce(), gold);
        }
        case kAnswerItem:
            // A request that is not feasible has an accept value of 0, so there r passes from 0
            // up. The grade limit grows with relation: at 80 the grade must be below 20, and at 40
            // only a negative grade would pass.
            return IsValidData(item) && r >= RequestAcceptValue(leader, force, place) &&
                   GradeOf(item) < (relation - 40) / 2;
        default:
            return false;
    }
}

int Ransom(const CPersonData* leader, const CForceData* force, const CPersonData* prisoner) {
    if (!Valid(leader, force) || !IsValidData(prisoner)) {
        return kMinRansom;
    }
    std::array<int, 4> abilities{};
    for (int k = 0; k < 4; ++k) {
        abilities[static_cast<size_t>(k)] = prisoner->GetAbility(k);
    }
    // Sorted from the highest so that only the prisoner's two best of these four abilities set the
    // ransom.
    std::sort(abilities.begin(), abilities.end(), std::greater<>());
    const int a = (abilities[0] + abilities[1]) / 2;
    // Abilities 90 and 80 average 85, and 85 * 85 / 4 is 1806. Politics 70 and relation 50 take
    // off 960, leaving 846, or kMinRansom if that is higher.
    return std::max(kMinRansom, a * a / 4 - (Politics(leader) + RelationOf(leader, force)) * 8);
}

DiplomacyPrice ReturnPrice(const CPersonData* leader, const CForceData* force,
                           const CPersonData* prisoner) {
    // The prisoner is tested here as well because Ransom answers an invalid one with kMinRansom,
    // which would become a real price.
    if (!Valid(leader, force) || !IsValidData(prisoner)) {
        return {};
    }
    return GoldElseItem(leader->GetTopForce(), force, Ransom(leader, force, prisoner));
}

bool AcceptsReturnTerms(const CPersonData* leader, const CForceData* force,
                        const CPersonData* prisoner, int kind, int gold, const CItemData* item) {
    if (!Valid(leader, force)) {
        return false;
    }
    const int ransom = Ransom(leader, force, prisoner);
    switch (kind) {
        case kAnswerCaptive:
            return true;
        case kAnswerGold:
            // Unlike the price of a request, the limit is the ransom itself, and a demand equal to
            // it is still taken.
            return gold <= ransom && CanSpare(leader->GetTopForce(), gold);
        case kAnswerItem:
            // A ransom of 1500 allows grades below 15. From 2900 up the limit stays at 29, so an
            // item of grade 29 or more is refused however high the ransom.
            return IsValidData(item) && GradeOf(item) < std::min(29, ransom / 100);
        default:
            return false;
    }
}

int SurrenderValue(const CPersonData* leader, const CForceData* force) {
    if (!Valid(leader, force) || !IsValidData(force->GetRuler())) {
        return 0;
    }
    const CPersonData* ruler = force->GetRuler();
    const int key = ruler->GetKey();
    if (key == kUnyieldingKey || (key >= kFirstUnyieldingKey && key <= kLastUnyieldingKey)) {
        return 0;
    }
    const CForceData* top = leader->GetTopForce();
    // Soldiers, standing and cities are taken from the force's top realm, while the key and
    // ambition are those of the force's own ruler.
    const CForceData* target = force->GetTopForce();
    if (!top->IsNeighbourForce(target)) {
        return 0;
    }
    const int p = AbilityCurve80(Politics(leader));
    const int sa = std::clamp(top->GetStanding(), 0, 1000);
    const int sf = std::clamp(target->GetStanding(), 0, 1000);
    const int ta = top->GetTotalSoldiers() + top->GetTotalSecondSoldiers();
    const int tf = target->GetTotalSoldiers() + target->GetTotalSecondSoldiers();
    // Counting the target as at least 20000 soldiers avoids division by zero and keeps a tiny
    // realm from inflating the ratio: 120000 against 8000 gives 6, not 15. Below 5 there is no
    // surrender.
    const int strength = ta / std::max(20000, tf);
    if (strength < 5) {
        return 0;
    }
    const int cities = target->CountRulerCities();
    // With strength 10, standings 800 and 200, one city and ambition 9 the sum is 10 + 15 - 10 - 5
    // + 10 = 20, scaled by p / 60. Many cities can make it negative. Multiplying by p before
    // dividing keeps the fraction until the end.
    return (strength + (sa - sf) / 40 - 10 * cities - std::max(0, 5 * ruler->GetAmbition() - 40) +
            10) *
           p / 60;
}

CPersonData* ExchangeCaptive(const CForceData* holder, const CForceData* force) {
    CPersonList captives;
    if (captives.SelectCaptivesAt(holder, force) == 0) {
        return nullptr;
    }
    // The captive with the highest sum of abilities is the one asked for.
    captives.SortByKey(&CPersonList::KeyAbilitySum, kSortDescending);
    return dynamic_cast<CPersonData*>(captives.GetHead());
}

CItemData* LowestGradeItemToRelease(const CPersonData* keeper, const CPersonData* other) {
    if (!IsValidData(keeper) || !IsValidData(other)) {
        return nullptr;
    }
    CItemList items;
    keeper->CopyItemList(items);
    CItemList released;
    // The keeper's items are first narrowed to those he can release to the other person; null
    // means there are none, even if he owns items.
    if (CItemData::SelectItemsToRelease(released, items, keeper, other) == 0) {
        return nullptr;
    }
    released.SortByKey(&CItemList::KeyGrade, kSortAscending);
    return dynamic_cast<CItemData*>(released.GetHead());
}

// With `seen` the advice matches what will happen. Without it the advice is always one of the two
// wrong ones, and `even` picks which: if the request would be accepted, it says terms or refusal.
RequestAdvice ReadRequestAdvice(bool seen, bool accepts, bool terms, bool even) {
    constexpr RequestAdvice kAccept{7247, 1};
    constexpr RequestAdvice kTerms{7231, 2};
    constexpr RequestAdvice kRefuse{7251, 3};
    if (seen) {
        if (accepts) {
            return kAccept;
        }
        return terms ? kTerms : kRefuse;
    }
    if (accepts) {
        return even ? kTerms : kRefuse;
    }
    if (even) {
        return kAccept;
    }
    // Here the true outcome is terms or refusal, and the advice names the other of the two.
    return terms ? kRefuse : kTerms;
}

void SpeakReturnConditionAdvice(const CPersonData* envoy, const CForceData* force,
                                const CPersonData* prisoner, int kind, int gold,
                                const CItemData* item) {
    // The verdict is worked out before the envoy and force are checked for speaking;
    // AcceptsReturnTerms answers false for invalid ones.
    SpeakConditionAdvice(envoy, force,
                         AcceptsReturnTerms(envoy, force, prisoner, kind, gold, item));
}

void SpeakRequestConditionAdvice(const CPersonData* envoy, const CForceData* force,
                                 const CChiikiBuildingData* place, int kind, int gold,
                                 const CItemData* item, int r) {
    // An item's verdict depends on r, so the advice agrees with the actual decision only if both
    // are given the same r.
    SpeakConditionAdvice(envoy, force, AcceptsTerms(envoy, force, place, kind, gold, item, r));
}
