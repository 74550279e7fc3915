/*
 * Plans four kinds of envoy mission for a computer force: gifts, requests to attack, prisoner
 * returns and calls to surrender. Start fills a plan's member lists with possible envoys and
 * partners, and returns 0 when one of them stays empty. HasMore checks that budget and lists
 * remain. MakeProcess hands the lists to a picking helper with a sink, takes the chosen pair out
 * of the lists and builds the mission process. RankCandidates scores candidates by building the
 * same process with no parent and asking for its advice. The plans depend on lists filled by
 * Start, so it must run before the other calls.
 */
#include "game/ai/diplomacy_plans.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/city_officers.h"
#include "game/ai/pair_sink.h"
#include "game/flow/execution/diplomacy.h"
#include "game/flow/missions/diplomacy_values.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"

namespace {

// Politics range 45..115, both passed to AICollectCityOfficers by the prisoner and surrender
// plans. The ceiling also closes the intelligence range of the request plan.
constexpr int kPoliticsFloor = 45;
constexpr int kAbilityCeiling = 115;
constexpr int kRequestIntelligenceFloor = 50;
// Percent roll on which a lower-group force gives up its request plan for this run.
constexpr int kLowerGroupSkip = 50;

// Scores.
constexpr int kCertain = 100;
// Stands in for advice that the mission works only on terms. It lies above all four score floors,
// so such a candidate is kept.
constexpr int kEven = 50;
constexpr int kGiftScoreFloor = 33;
constexpr int kSurrenderScoreFloor = 33;
constexpr int kRequestScoreFloor = 20;
constexpr int kReturnScoreFloor = 20;
// Added to the captive's best ability before the random draw in CAIHenkanPlan::RankCandidates, so
// a more able captive gives a better chance of an attempt that the advice calls impossible.
constexpr int kCaptiveWorthBonus = 20;

// Gifts go to neighbours on bands 1..2; surrender is urged on bands 0..1.
constexpr int kGiftBandLo = 1;
constexpr int kGiftBandHi = 2;
constexpr int kSurrenderBandHi = 1;
constexpr int kGoldStep = 100;
constexpr int kFoodStep = 1000;

// Request partners and buildings.
constexpr int kPartnerBandFloor = 2;
constexpr int kPartnerFoodFloor = 2000;
constexpr int kLongestAllianceLeft = 3;
constexpr int kStrongBuilding = 10000;

// A returned prisoner is accepted freely between the closest friends.
constexpr int kClosestBand = 4;

// The rank of a building class as a request target; 0 is none.
int ClassRank(int buildingClass) {
    // A higher rank is sorted first, so a city (7) comes before a pass (6) and a camp (1) comes
    // last. Rank 0 also works as a filter: CAIYouseiPlan::Start leaves such buildings out.
    switch (buildingClass) {
        case 0:  // city
            return 7;
        case 2:  // pass
            return 6;
        case 6:  // fortress
            return 5;
        case 10:  // stone sentinels
            return 4;
        case 4:  // fort
            return 3;
        case 5:  // arrow tower
            return 2;
        case 3:  // camp
            return 1;
        default:
            return 0;
    }
}

// The mission processes take a list of officers, so the single envoy is wrapped in one, for trials
// and real missions alike.
CPersonList Party(CPersonData* envoy) {
    CPersonList party;
    party.AddTail(envoy);
    return party;
}

int RankPriorityKey(ListContext* context) {
    return AIGetRankPriority(context->item);
}

int ClassRankKey(ListContext* context) {
    return ClassRank(static_cast<CChiikiBuildingData*>(context->item)->GetBuildingClass());
}

// ListQueryRef2 (the actor, the enemy): how much more the force likes the
// actor than the enemy.
int PreferenceKey(ListContext* context) {
    // The cast holds only when the sort is given a ListQueryRef2, as CAIYouseiPlan::Start does
    // with SortByKeyWithQuery. A plain SortByKey must not use this key.
    const auto* query = static_cast<ListQueryRef2*>(context);
    const auto* force = static_cast<const CForceData*>(context->item);
    // A force with relation 60 to the actor and 20 to the enemy gets 40; one with 30 and 50 gets
    // -20 and is sorted after it.
    return force->GetRelationWith(static_cast<const CForceData*>(query->ref)) -
           force->GetRelationWith(static_cast<const CForceData*>(query->ref2));
}

// The envoys whose score lies in floor..100, ordered by the key.
template <class Score, class Key>
int RankEnvoys(CKeldDataList& out, const CKeldDataList& envoys, int floor, Score score, Key key) {
    // Score decides who stays and key decides the order, so the two may use different measures.
    // Score runs once for each envoy in source order, which matters because the prisoner plan's
    // score can draw random numbers. Key runs only for envoys that stay.
    std::vector<std::pair<CGameData*, int>> kept;
    for (CGameData* record : envoys) {
        auto* envoy = dynamic_cast<CPersonData*>(record);
        if (envoy == nullptr) {
            continue;
        }
        const int s = score(envoy);
        // Both ends count: with a floor of 33, scores of 33 and 100 stay while 32 and 101 are
        // dropped. A score function that can pass 100 has to cap its result itself.
        if (s >= floor && s <= kCertain) {
            kept.emplace_back(envoy, key(envoy));
        }
    }
    // The stable sort leaves envoys with equal keys in source order, so a list sorted beforehand
    // still settles ties.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [envoy, value] : kept) {
        out.AddTail(envoy);
    }
    // Tells whether out holds anything at all, so a caller that wants to know about this ranking
    // alone must pass an empty list.
    return out.IsEmpty() ? 0 : 1;
}

// The score of a strategist's advice: success certain, failure none, terms
// `terms`, impossible `impossible`, no advice `none`.
int AdviceScore(int advice, int terms, int impossible, int none) {
    // Success and failure have fixed scores of 100 and 0, and 0 lies below every floor in use, so
    // advice of failure always drops the candidate. The caller chooses what the other three cases
    // are worth. The default branch also takes in any advice value not named here.
    switch (advice) {
        case kAdviceSuccess:
            return kCertain;
        case kAdviceTerms:
            return terms;
        case kAdviceFailure:
            return 0;
        case kAdviceImpossible:
            return impossible;
        default:
            return none;
    }
}

CGoodsBundle MakeBundle(int gold, int food) {
    CGoodsBundle bundle;
    bundle.Set(gold, food, 0, nullptr);
    return bundle;
}

}  // namespace

const CGoodsBundle& AIGiftReserve() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The same goes for the two limits below.
    static const CGoodsBundle reserve = MakeBundle(1500, 15000);
    return reserve;
}

const CGoodsBundle& AISmallestGift() {
    static const CGoodsBundle smallest = MakeBundle(500, 5000);
    return smallest;
}

const CGoodsBundle& AILargestGift() {
    static const CGoodsBundle largest = MakeBundle(4000, 40000);
    return largest;
}

CForceData* AICaptorOf(const CPersonData* captive) {
    // A null captive, one without a valid home building, or a home without a valid top force all
    // give null, so callers need only the one null test.
    const CChiikiBuildingData* home = captive != nullptr ? captive->GetLocationHome() : nullptr;
    return IsValidData(home) ? DowncastIfValid<CForceData>(home->GetTopForce()) : nullptr;
}

bool AIReturnWouldBeAccepted(const CPersonData* envoy, const CForceData* captor,
                             const CPersonData* captive) {
    if (!IsValidData(envoy) || !IsValidData(captor) || !IsValidData(captive)) {
        return false;
    }
    const CForceData* asking = envoy->GetTopForce();
    // A captive to exchange settles the matter alone: the answer to that offer is returned even if
    // it is no, and neither the closest relation band nor a price is looked at afterwards.
    if (ExchangeCaptive(asking, captor) != nullptr) {
        return AcceptsReturnTerms(envoy, captor, captive, kAnswerCaptive, 0, nullptr);
    }
    // With nobody to exchange, the closest band is enough and no price is worked out.
    if (asking->GetRelationBandWith(captor) == kClosestBand) {
        return true;
    }
    // ReturnPrice names what the captor wants. No price means no return. Otherwise an item makes
    // it an item answer and its absence a gold answer, and the envoy's side must still accept
    // those terms.
    const DiplomacyPrice price = ReturnPrice(envoy, captor, captive);
    if (price.IsNone()) {
        return false;
    }
    return AcceptsReturnTerms(envoy, captor, captive,
                              price.item != nullptr ? kAnswerItem : kAnswerGold, price.gold,
                              price.item);
}

// --- Gift --------------------------------------------------------------------------

CAIZouteiPlan::CAIZouteiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kGiftCode, actor) {}

// Clears the lists and the pool before the first test, so a run that stops early leaves nothing
// from the run before and HasMore is false.
int CAIZouteiPlan::Start() {
    envoys_.RemoveAll();
    targets_.RemoveAll();
    pool_.Clear();
    if (IsAvailable() == 0) {
        return 0;
    }
    CForceData* actor = GetActorForce();
    // A force with hidden info, or one that a coalition is aimed at, sends no gifts. The same two
    // tests are applied to each neighbour below.
    if (actor->IsInfoHidden() != 0 || actor->IsCoalitionTarget()) {
        return 0;
    }
    pool_.Set(actor->GetFunds(), actor->GetFood(), 0, nullptr);
    // The store is halved first and the reserve taken off afterwards. With 10000 gold the pool is
    // 5000 - 1500 = 3500. Swapping the two steps would give 4250.
    pool_.ScaleBy(1, 2);
    pool_.SubtractFrom(AIGiftReserve());
    if (pool_.IsEmpty()) {
        return 0;
    }
    const int rank = AIGetRankPriority(actor);
    CForceList neighbours;
    AIForceNeighbours(neighbours, actor);
    for (CGameData* record : neighbours) {
        auto* force = static_cast<CForceData*>(record);
        const int band = RelationBandWith(force);
        // Following this leader lifts the band limit only. The leader must still be a neighbour,
        // outrank the actor and pass the other two tests.
        const bool leadsUs = force->IsCoalitionLeader() && actor->IsCoalitionMember();
        if (force->IsInfoHidden() == 0 && !force->IsCoalitionTarget() &&
            AIGetRankPriority(force) > rank &&
            (leadsUs || (band >= kGiftBandLo && band <= kGiftBandHi))) {
            targets_.AddTail(force);
        }
    }
    if (targets_.IsEmpty()) {
        return 0;
    }
    // MakeProcess takes targets from the head, so the highest-ranked neighbour is served first.
    targets_.SortByKey(&RankPriorityKey, kSortDescending);
    // No ability filter is passed, unlike in the prisoner and surrender plans, so the range of 0
    // to 0 is not a limit on the envoys.
    return AICollectCityOfficers(envoys_, *this, nullptr, 0, 0) == 0 ? 0 : 1;
}

bool CAIZouteiPlan::HasMore() {
    return GetBudget() > 0 && !envoys_.IsEmpty() && !targets_.IsEmpty() && !pool_.IsEmpty();
}

CGoodsBundle CAIZouteiPlan::DrawGift() const {
    CGoodsBundle room;
    // Worked example for gold: a pool of 3500 lies between 500 and 4000 and stays as it is, and
    // taking off the smallest gift leaves room for 3000, or 30 steps of 100. A draw of 12 gives
    // 1200, and adding the 500 back makes a gift of 1700. A kind the pool lacks is raised to the
    // smallest gift here, and MakeProcess takes it out again.
    room.Clamp(pool_, AISmallestGift(), AILargestGift());
    room.SubtractFrom(AISmallestGift());
    // Gold is drawn before food. Both use the global random stream, so changing the order changes
    // the gifts that a given seed produces.
    const int gold = rnd(room.GetGold() / kGoldStep, RANDOM_GLOBAL, 1) * kGoldStep;
    const int food = rnd(room.GetFood() / kFoodStep, RANDOM_GLOBAL, 1) * kFoodStep;
    CGoodsBundle gift = MakeBundle(gold, food);
    gift.AddFrom(AISmallestGift());
    return gift;
}

int CAIZouteiPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                  CGameData* reference, int /*parameter*/) {
    auto* target = dynamic_cast<CForceData*>(reference);
    const CGoodsBundle none;
    // Envoys are scored with the smallest gift but ordered by their value with an empty one, so
    // the order shows what the envoy adds without goods. Advice of terms scores 50; when the
    // mission is called impossible or there is no advice, the computed value counts and must reach
    // 33 by itself.
    return RankEnvoys(
        out, source, kGiftScoreFloor,
        [target](CPersonData* envoy) {
            const int value = GiftSuccessValue(envoy, target, AISmallestGift());
            const int advice =
                CZouteiProcess(nullptr, Party(envoy), target, AISmallestGift()).GetAdvice();
            return AdviceScore(advice, kEven, value, value);
        },
        [target, &none](CPersonData* envoy) { return GiftSuccessValue(envoy, target, none); });
}

CProcess* CAIZouteiPlan::MakeProcess() {
    // The target leaves the list before an envoy is looked for, so a target nobody suits is not
    // tried again. The gift is also drawn beforehand, so the random stream moves on even when null
    // is returned.
    auto* target = static_cast<CForceData*>(targets_.RemoveHead());
    CGoodsBundle gift = DrawGift();
    CAIPairSink<CForceData> sink;
    if (AIPickBestCandidates(sink, envoys_, target, 0, 1) == 0 || sink.GetAgent() == nullptr) {
        return nullptr;
    }
    // Taken out so that a later mission of this plan cannot send the same officer again.
    envoys_.Remove(sink.GetAgent());
    // A kind the pool lacks is left out of the gift; a kind it holds goes at
    // the drawn amount, at least the smallest gift (the process takes no
    // more than the giver holds).
    gift.Set(pool_.GetGold() > 0 ? gift.GetGold() : 0, pool_.GetFood() > 0 ? gift.GetFood() : 0, 0,
             nullptr);
    return new CZouteiProcess(this, Party(sink.GetAgent()), target, gift);
}

// --- Request -----------------------------------------------------------------------

CAIYouseiPlan::CAIYouseiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kRequestCode, actor) {}

int CAIYouseiPlan::Start() {
    envoys_.RemoveAll();
    partners_.RemoveAll();
    buildings_.RemoveAll();
    // The roll is made only for a lower-group force, so other forces use up no random number here.
    if (IsAvailable() == 0 || (IsActorLowerGroup() && AIRollPercent(kLowerGroupSkip))) {
        return 0;
    }
    CForceData* enemy = PolicyTargetTopForce();
    if (enemy == nullptr) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    CForceList neighbours;
    AIForceNeighbours(neighbours, enemy);
    for (CGameData* record : neighbours) {
        auto* partner = static_cast<CForceData*>(record);
        // A partner bound to an ally still counts when that alliance has 3 or less left to run.
        // With 4 left he is passed over.
        const bool freeToAlly =
            !IsValidData(partner->GetAlly()) || partner->GetAllianceTerm() <= kLongestAllianceLeft;
        // The partner must be a third side: not under the ruler of the actor or of the enemy, and
        // not already allied with the actor. He also needs at least 2000 food, a relation band of
        // 2 or more with the actor, and hostility towards the enemy.
        if (!partner->HasSameRuler(actor) && !partner->HasSameRuler(enemy) &&
            !partner->IsAlliedWith(actor) && freeToAlly &&
            partner->GetFood() >= kPartnerFoodFloor &&
            RelationBandWith(partner) >= kPartnerBandFloor && AIIsHostileTarget(partner, enemy)) {
            partners_.AddTail(partner);
        }
    }
    if (partners_.IsEmpty()) {
        return 0;
    }
    ListQueryRef2 sides(GetActorForce(), enemy);
    // Partners who favour the actor most over the enemy come first.
    partners_.SortByKeyWithQuery(&PreferenceKey, sides, kSortDescending);
    CChiikiBuildingList all;
    all.SelectAll();
    for (CGameData* record : all) {
        const auto* building = static_cast<const CChiikiBuildingData*>(record);
        // A building counts only if it holds at least 10000 soldiers, belongs to the enemy's
        // ruler, has a class rank above 0 and is a frontier building of the enemy. RankCandidates
        // tests the frontier again, that time from the partner's side.
        if (building->GetSoldiers() >= kStrongBuilding && building->IsOfForceRuler(enemy) &&
            ClassRank(building->GetBuildingClass()) > 0 && AIIsFrontierBuilding(enemy, building)) {
            buildings_.AddTail(record);
        }
    }
    if (buildings_.IsEmpty()) {
        return 0;
    }
    buildings_.SortByKey(&ClassRankKey, kSortDescending);
    const int radius = GetSearchRadius();
    CCityList cities;
    CollectOwnCities(cities, nullptr);
    CCityList near;
    for (CGameData* record : cities) {
        const CIntPoint centre = static_cast<CMapObjectData*>(record)->CenterPoint();
        // A city is kept if at least one partner's ruler is within the search radius in travel
        // days. Officers are then gathered from these cities alone, so an envoy need not be close
        // to every partner. A partner without a valid ruler brings no city into reach.
        const bool inReach = std::any_of(partners_.begin(), partners_.end(), [&](CGameData* p) {
            // Where the partner's ruler stands: the place whose garrison
            // holds him, else his unit.
            const CPersonData* ruler = static_cast<CForceData*>(p)->GetRuler();
            if (!IsValidData(ruler)) {
                return false;
            }
            CIntPoint position;
            ruler->GetCentre(position);
            return TravelDays(centre, position) <= radius;
        });
        if (inReach) {
            near.AddTail(record);
        }
    }
    CPersonList free;
    AICollectFreeOfficersOfBuildings(free, near);
    // Intelligence of 50..115 only lets an officer in; politics sets the order. The head of
    // envoys_ is therefore the best politician among them, and MakeProcess uses him as the one who
    // asks.
    ListQuery intelligence(kRequestIntelligenceFloor, kAbilityCeiling);
    envoys_.FilterFromWithQuery(free, &CPersonList::IntelligenceInRange, intelligence, false);
    envoys_.SortByKey(&CPersonList::KeyPolitics, kSortDescending);
    return envoys_.IsEmpty() ? 0 : 1;
}

bool CAIYouseiPlan::HasMore() {
    return GetBudget() > 0 && !envoys_.IsEmpty() && !partners_.IsEmpty() && !buildings_.IsEmpty();
}

int CAIYouseiPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                  CGameData* reference, int parameter) {
    auto* partner = dynamic_cast<CForceData*>(reference);
    CPersonData* lead = nullptr;
    // The parameter carries only a person number, so the officer is looked up again in envoys_. He
    // must still be in that list, or nothing is ranked.
    for (CGameData* record : envoys_) {
        if (record->GetNumber() == parameter) {
            lead = static_cast<CPersonData*>(record);
            break;
        }
    }
    if (partner == nullptr || lead == nullptr) {
        return 0;
    }
    std::vector<std::pair<CGameData*, int>> kept;
    for (CGameData* record : source) {
        auto* building = dynamic_cast<CChiikiBuildingData*>(record);
        // The building has to be on the partner's frontier as well.
        if (building == nullptr || !AIIsFrontierBuilding(partner, building)) {
            continue;
        }
        const int value = RequestAcceptValue(lead, partner, building);
        const int advice = CYouseiProcess(nullptr, Party(lead), partner, building).GetAdvice();
        // Advice of success scores 100, terms or impossible 50, and failure 0, so the 20 floor
        // tests the computed value only when there is no advice. The order below uses that value,
        // not the score, so a building with certain success can stand behind one with a higher
        // value.
        if (AdviceScore(advice, kEven, kEven, value) >= kRequestScoreFloor) {
            kept.emplace_back(building, value);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [building, value] : kept) {
        out.AddTail(building);
    }
    return out.IsEmpty() ? 0 : 1;
}

CProcess* CAIYouseiPlan::MakeProcess() {
    const CGameData* lead = envoys_.GetHead();
    CAIPairSink<CForceData, CChiikiBuildingData> sink;
    // Buildings play the agent's part and partners the target's here, while in the other plans the
    // agent is the envoy. The lead's number reaches RankCandidates as its parameter.
    if (lead == nullptr ||
        AIPickBestForEach(sink, buildings_, partners_, lead->GetNumber(), 1) == 0 ||
        sink.GetAgent() == nullptr || sink.GetTarget() == nullptr) {
        return nullptr;
    }
    CChiikiBuildingData* building = sink.GetAgent();
    CForceData* partner = sink.GetTarget();
    // Both are taken out so that neither is paired again by this plan.
    partners_.Remove(partner);
    buildings_.Remove(building);
    // The envoy nearest the building travels, whoever was asked.
    ListQueryPoint place(building->CenterPoint());
    envoys_.SortByKeyWithQuery(&CPersonList::KeyTravelDays, place, kSortAscending);
    // The list cannot be empty here, because lead was taken from it above and nothing has been
    // removed since.
    auto* envoy = static_cast<CPersonData*>(envoys_.RemoveHead());
    return new CYouseiProcess(this, Party(envoy), partner, building);
}

// --- Return of a prisoner ------------------------------------------------------------

CAIHenkanPlan::CAIHenkanPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kReturnCode, actor) {}

int CAIHenkanPlan::Start() {
    envoys_.RemoveAll();
    captives_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    // Fills captives_ with the actor's people held elsewhere; 0 means there are none and the plan
    // ends.
    if (captives_.SelectCaptivesOfForceElsewhere(GetActorForce()) == 0) {
        return 0;
    }
    captives_.SortByKey(&AIKeyAbilityKey, kSortDescending);
    // Envoys need politics of at least 45. Their order is left to RankCandidates, which sorts them
    // by its own key.
    return AICollectCityOfficers(envoys_, *this, &CPersonList::PoliticsInRange, kPoliticsFloor,
                                 kAbilityCeiling) == 0
               ? 0
               : 1;
}

bool CAIHenkanPlan::HasMore() {
    return GetBudget() > 0 && !envoys_.IsEmpty() && !captives_.IsEmpty();
}

int CAIHenkanPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                  CGameData* reference, int /*parameter*/) {
    auto* captive = dynamic_cast<CPersonData*>(reference);
    CForceData* captor = AICaptorOf(captive);
    if (captive == nullptr || captor == nullptr) {
        return 0;
    }
    return RankEnvoys(
        out, source, kReturnScoreFloor,
        [captive, captor](CPersonData* envoy) {
            const int advice = CHenkanProcess(nullptr, Party(envoy), captor, captive).GetAdvice();
            // An attempt called impossible may still be made, by chance and by the captive's
            // worth. With a best ability of 90 the draw is made on 110. A draw of 105 is cut to
            // 100, as RankEnvoys would otherwise drop it, and a draw of 15 misses the floor of 20.
            // Each envoy gets his own draw.
            if (advice == kAdviceImpossible) {
                return std::min(rnd(AIMaxAbility(captive) + kCaptiveWorthBonus, RANDOM_GLOBAL, 1),
                                kCertain);
            }
            // Impossible was dealt with above, so its 0 is not reached. Without advice the plan
            // works out the captor's answer itself, and the score is all or nothing.
            return AdviceScore(advice, kEven, 0,
                               AIReturnWouldBeAccepted(envoy, captor, captive) ? kCertain : 0);
        },
        [](CPersonData* envoy) {
            // The key function expects a list context, so one is built by hand around the envoy.
            ListContext context;
            context.item = envoy;
            return AIKeyPoliticsLessSum(&context);
        });
}

CProcess* CAIHenkanPlan::MakeProcess() {
    CAIPairSink<CPersonData> sink;
    if (AIPickBestForEach(sink, envoys_, captives_, 0, 1) == 0 || sink.GetAgent() == nullptr ||
        sink.GetTarget() == nullptr) {
        return nullptr;
    }
    CPersonData* captive = sink.GetTarget();
    // Envoy and captive both leave their lists, so each is used for one mission at most.
    envoys_.Remove(sink.GetAgent());
    captives_.Remove(captive);
    return new CHenkanProcess(this, Party(sink.GetAgent()), AICaptorOf(captive), captive);
}

// --- Urge to surrender -----------------------------------------------------------------

CAIKankokuPlan::CAIKankokuPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kSurrenderCode, actor) {}

int CAIKankokuPlan::Start() {
    envoys_.RemoveAll();
    targets_.RemoveAll();
    // A lower-group force is always turned away here, where the request plan only rolls for it.
    if (IsAvailable() == 0 || IsActorLowerGroup()) {
        return 0;
    }
    CForceData* actor = GetActorForce();
    const int rank = AIGetRankPriority(actor);
    CForceList neighbours;
    AIForceNeighbours(neighbours, actor);
    for (CGameData* record : neighbours) {
        auto* force = static_cast<CForceData*>(record);
        // The mirror of the gift plan: the neighbour must rank strictly below the actor and stand
        // on band 0 or 1. Equal rank does not count.
        if (RelationBandWith(force) <= kSurrenderBandHi && AIGetRankPriority(force) < rank) {
            targets_.AddTail(force);
        }
    }
    if (targets_.IsEmpty()) {
        return 0;
    }
    // Ascending, so the lowest-ranked neighbour stands first.
    targets_.SortByKey(&RankPriorityKey, kSortAscending);
    if (AICollectCityOfficers(envoys_, *this, &CPersonList::PoliticsInRange, kPoliticsFloor,
                              kAbilityCeiling) == 0) {
        return 0;
    }
    envoys_.SortByKey(&CPersonList::KeyPolitics, kSortDescending);
    return 1;
}

bool CAIKankokuPlan::HasMore() {
    return GetBudget() > 0 && !envoys_.IsEmpty() && !targets_.IsEmpty();
}

int CAIKankokuPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                   CGameData* reference, int /*parameter*/) {
    auto* target = dynamic_cast<CForceData*>(reference);
    return RankEnvoys(
        out, source, kSurrenderScoreFloor,
        [target](CPersonData* envoy) {
            const int chance = SurrenderValue(envoy, target);
            const int advice = CKankokuProcess(nullptr, Party(envoy), target).GetAdvice();
            // Only advice of success or failure overrides the computed chance. In the other cases
            // the chance is the score and must lie in 33..100. It is also the sort key, so two
            // envoys who both score 100 on advice are still ordered by their own chance.
            return AdviceScore(advice, chance, chance, chance);
        },
        [target](CPersonData* envoy) { return SurrenderValue(envoy, target); });
}

CProcess* CAIKankokuPlan::MakeProcess() {
    CAIPairSink<CForceData> sink;
    if (AIPickBestForEach(sink, envoys_, targets_, 0, 1) == 0 || sink.GetAgent() == nullptr ||
        sink.GetTarget() == nullptr) {
        return nullptr;
    }
    // As in the prisoner plan, the pair is used up whether or not the mission succeeds.
    envoys_.Remove(sink.GetAgent());
    targets_.Remove(sink.GetTarget());
    return new CKankokuProcess(this, Party(sink.GetAgent()), sink.GetTarget());
}
