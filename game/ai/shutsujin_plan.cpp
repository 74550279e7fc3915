/*
 * Sends armies from frontier regions toward the policy target. Start ranks the source cities by
 * the ready soldiers in their regions; NextTarget takes one city at a time, finds a target for its
 * region and keeps the list of sources that RankCandidates worked out. MakeProcess uses up one
 * source per call and builds a sortie, an occupation or a construction, depending on the state of
 * the target. The link words of cities and buildings serve as shared scratch space for sorting, so
 * they must be reset before each summing and hold nothing lasting.
 */
#include "game/ai/shutsujin_plan.h"

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/houshin_plan.h"
#include "game/ai/sortie_values.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/square_list.h"
#include "game/world/reach/chiiki_building_mapping.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kSortiePlanType = 9;
constexpr int kMinFunds = 500;
constexpr int kShutsujinMaxArmies = 5;
constexpr int kMaxOfficers = 5;
constexpr int kStrongSources = 70000;
constexpr int kShortRoute = 4;
constexpr int kRouteSquares = 40000;
constexpr int kLowerGroupWorkChance = 33;
// Compared with a plain less-than, so a budget of 5000 still counts as small and 5001 does not.
constexpr int kCheapWorkBudget = 5001;
constexpr int kWorkChoices = 3;
constexpr int kFavouredBiography = 3;

bool IsHiddenRealm(const CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record->GetTopForce());
    return force != nullptr && force->IsInfoHidden() != 0;
}

CForceData* TopForceOf(const CGameData* record) {
    return DowncastIfValid<CForceData>(record->GetTopForce());
}

// The regional buildings of the list that pass the test, in order.
template <class Test>
void KeepIf(CKeldDataList& out, const CKeldDataList& from, Test test) {
    // The output is emptied before the input is read, so the two must not be the same list.
    out.RemoveAll();
    for (CGameData* record : from) {
        auto* building = DowncastIfValid<CChiikiBuildingData>(record);
        if (building != nullptr && test(building)) {
            out.AddTail(record);
        }
    }
}

// ListQueryRef: the actor.
int TargetValueKey(ListContext* context) {
    const auto* query = static_cast<ListQueryRef*>(context);
    return AITargetValue(static_cast<CForceData*>(query->ref),
                         static_cast<CChiikiBuildingData*>(context->item));
}

// ListQueryRef: the commander.
int AffinityChance(ListContext* context) {
    const auto* query = static_cast<ListQueryRef*>(context);
    // The closer the two persons, the higher the chance: a distance of 30 gives 70 percent.
    return limsub(100, static_cast<CPersonData*>(context->item)
                           ->AffinityDistance(static_cast<CPersonData*>(query->ref)));
}

// Gives the number of squares in the route between a map object and a square; ChooseSiteSquare
// uses it as a measure of distance.
int RouteSquares(CMapObjectData* from, CSquareData* square) {
    CUnitSquareMapping mapping(from, square);
    CSquareList route;
    return mapping.GetResultList(route);
}

}  // namespace

CAIShutsujinPlan::CAIShutsujinPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kSortiePlanType, actor) {}

int CAIShutsujinPlan::Start() {
    CForceData* force = GetActorForce();
    if (IsAvailable() == 0 || force == nullptr || force->GetFunds() < kMinFunds ||
        !HasPolicyTarget()) {
        return 0;
    }
    CChiikiBuildingList frontier;
    CChiikiBuildingList inner;
    if (AISplitOwnBuildings(frontier, inner, force) == 0) {
        return 0;
    }
    CChiikiBuildingList own;
    // Only frontier buildings may serve as sources; the inner ones are split off above and not
    // used further.
    CollectOwnBuildings(own, &frontier);
    CChiikiBuildingList ready;
    KeepIf(ready, own, [](CChiikiBuildingData* b) { return AIIsReadySource(b); });

    // The sums below add to whatever the link word holds, so each city's word has to start from 0.
    for (int i = 0; i < kCityCount; ++i) {
        GetCityData(i)->SetLinkWord(0);
    }
    sourceCities_.RemoveAll();
    for (CGameData* record : ready) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        CCityData* city = building->GetCity();
        if (!IsValidData(city)) {
            continue;
        }
        // Two ready buildings of 8000 and 5000 soldiers give their city 13000. The city is listed
        // once, however many buildings add to it.
        city->SetLinkWord(city->GetLinkWord() + building->GetSoldiers());
        if (sourceCities_.Contains(city) == 0) {
            sourceCities_.AddTail(city);
        }
    }
    // The order is fixed here, while the link words still hold the soldiers; RankNeighbourCities
    // later overwrites them with target values.
    sourceCities_.SortByKey(AIScratchKey, kSortDescending);
    return sourceCities_.IsEmpty() ? 0 : 1;
}

bool CAIShutsujinPlan::HasMore() {
    return GetBudget() > 0 &&
           (!sourceCities_.IsEmpty() || (!sources_.IsEmpty() && IsValidData(target_)));
}

bool CAIShutsujinPlan::NextTarget() {
    // As long as sources are left for the current target, it is kept and no new city is drawn.
    if (!sources_.IsEmpty() && IsValidData(target_)) {
        return true;
    }
    sources_.RemoveAll();
    target_ = nullptr;
    // The city leaves the list before anything is known about its region, so a region that yields
    // no target is not tried again in this run.
    auto* city = static_cast<CChiikiBuildingData*>(sourceCities_.RemoveHead());
    CForceData* actor = GetActorForce();
    if (!IsValidData(city) || actor == nullptr) {
        return false;
    }
    CChiikiBuildingList region;
    region.SelectFromTableAbout(CChiikiBuildingList::IsInCity, city, false);
    const bool hasCity = std::any_of(region.begin(), region.end(), [](CGameData* record) {
        return AIIsCityClass(static_cast<CChiikiBuildingData*>(record));
    });
    const int share = AIRulerSharePercent(actor, region);
    // Sources must belong to the force itself. The contested branch below first asks more loosely
    // for buildings of the force's ruler, so sources_ can be empty although that list is not;
    // target_ then stays null and the call fails further down.
    auto readyOwn = [actor](CChiikiBuildingData* b) {
        return b->IsOwnedByForce(actor) && AIIsReadySource(b);
    };

    if (hasCity && share < 100) {
        // A contested region: its weakest hostile building.
        CChiikiBuildingList own;
        KeepIf(own, region, [actor](CChiikiBuildingData* b) {
            return b->IsOfForceRuler(actor) && AIIsReadySource(b);
        });
        CChiikiBuildingList hostile;
        KeepIf(hostile, region, [actor, &own](CChiikiBuildingData* b) {
            return own.Contains(b) == 0 && AIIsHostileBuildingOwner(actor, b);
        });
        if (own.IsEmpty() || hostile.IsEmpty()) {
            return false;
        }
        ListQueryRef byActor;
        byActor.InitUnbounded(actor);
        // Lowest target value first, which makes the head of the list the weakest building.
        hostile.SortByKeyWithQuery(TargetValueKey, byActor, kSortAscending);
        const bool hidden = actor->IsInfoHidden() != 0;
        for (CGameData* record : hostile) {
            auto* building = static_cast<CChiikiBuildingData*>(record);
            // A force with hidden information passes over buildings it may not attack; the first
            // one left decides, and the loop ends there whether or not sources were found.
            if (hidden && !AIIsAttackableForHidden(building)) {
                continue;
            }
            KeepIf(sources_, region, readyOwn);
            if (!sources_.IsEmpty()) {
                target_ = building;
            }
            break;
        }
    } else {
        if (share >= 100) {
            // The region is wholly the force's: on toward a neighbour city.
            CCityList neighbours;
            AICityNeighbours(neighbours, city);
            CCityList ranked;
            RankNeighbourCities(ranked, neighbours);
            // The head is the neighbour city with the lowest total of target values; without a
            // ranked city there is nowhere to advance.
            auto* preferred = static_cast<CChiikiBuildingData*>(ranked.GetHead());
            if (preferred == nullptr) {
                return false;
            }
            target_ = ChooseTarget(city, preferred);
        } else {
            // Reached when the force does not hold the whole region and the region has no building
            // of city class; the region's own city is then the goal.
            target_ = ChooseTarget(city, city->GetCity());
        }
        if (IsValidData(target_) && target_ != city) {
            KeepIf(sources_, region, readyOwn);
            if (sources_.IsEmpty()) {
                return false;
            }
        }
    }
    if (!IsValidData(target_)) {
        return false;
    }
    CAIDispatchCandidate candidate;
    // The pick narrows the ready buildings to the ones that should march, with at most five
    // armies. The result replaces sources_ in its ranked order, and MakeProcess works through it
    // from the head.
    if (AIPickBestCandidates(candidate, sources_, target_, 0, kShutsujinMaxArmies) == 0) {
        return false;
    }
    sources_.Copy(candidate.sources);
    return true;
}

int CAIShutsujinPlan::RankNeighbourCities(CKeldDataList& out, const CKeldDataList& neighbours) {
    out.RemoveAll();
    CChiikiBuildingList targets;
    if (neighbours.IsEmpty()) {
        // Without neighbours the policy targets are taken from anywhere; otherwise they are
        // limited to buildings in the neighbour cities.
        CollectPolicyTargets(targets, nullptr);
    } else {
        CChiikiBuildingList buildings;
        for (CGameData* record : neighbours) {
            static_cast<CCityData*>(record)->CollectBuildings(buildings, nullptr, true);
        }
        CollectPolicyTargets(targets, &buildings);
    }
    // A separate pass clears the words before the summing starts. Clearing inside the second loop
    // would wipe a city's sum whenever another of its buildings came up.
    for (CGameData* record : targets) {
        CCityData* city = static_cast<CChiikiBuildingData*>(record)->GetCity();
        if (IsValidData(city)) {
            city->SetLinkWord(0);
        }
    }
    const CForceData* actor = GetActorForce();
    for (CGameData* record : targets) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        CCityData* city = building->GetCity();
        if (!IsValidData(city)) {
            continue;
        }
        // Targets of value 300 and 200 in one city give it 500. The ascending sort then puts the
        // city with the least to overcome first.
        city->SetLinkWord(city->GetLinkWord() + AITargetValue(actor, building));
        if (out.Contains(city) == 0) {
            out.AddTail(city);
        }
    }
    out.SortByKey(AIScratchKey, kSortAscending);
    return out.GetCount();
}

CChiikiBuildingData* CAIShutsujinPlan::ChooseTarget(CChiikiBuildingData* city,
                                                    CChiikiBuildingData* preferred) {
    const bool hidden = IsHiddenRealm(city);
    CForceData* realm = TopForceOf(city);
    CChiikiBuildingList route;
    CChiikiBuildingMapping mapping(city, preferred);
    const int n = mapping.GetResultList(route);
    CChiikiBuildingData* result = nullptr;
    // Buildings on the way are considered on routes of 1 to 4 entries only; an empty or longer
    // route goes straight to the preferred building.
    if (n >= 1 && n <= kShortRoute) {
        for (CGameData* record : route) {
            auto* building = DowncastIfValid<CChiikiBuildingData>(record);
            if (building == nullptr) {
                continue;
            }
            // A hidden realm does not roll for vacant sites: the attackable test takes the place
            // of the roll, and what passes goes on to the ownership tests below.
            if (hidden) {
                if (!AIIsAttackableForHidden(building)) {
                    continue;
                }
            } else if (building->IsVacant()) {
                // A site is aimed at by its share of the open squares.
                if (AIRollPercent(AIWordOf(building).GetByte2())) {
                    result = building;
                    break;
                }
                // A vacant site that loses its roll is skipped altogether and does not reach the
                // ownership tests.
                continue;
            }
            if (building->IsObstacle() || building->HasSameRulerAs(city)) {
                continue;
            }
            // The first hostile building in route order wins, so an enemy post on the way is dealt
            // with before the preferred goal.
            if (AIIsHostileBuildingOwner(realm, building)) {
                result = building;
                break;
            }
        }
    }
    if (result == nullptr) {
        result = preferred;
    }
    // The fallback has not been tested yet, so the hidden realm's rule is applied once more. The
    // null result makes NextTarget give up on this city.
    if (hidden && !AIIsAttackableForHidden(result)) {
        return nullptr;
    }
    return result;
}

int CAIShutsujinPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                     CGameData* reference, int /*parameter*/) {
    auto* target = DowncastIfValid<CChiikiBuildingData>(reference);
    CForceData* actor = GetActorForce();
    if (target == nullptr || actor == nullptr) {
        return 0;
    }
    // The loop at the end re-sorts and shortens its list, so it works on a copy and leaves the
    // caller's source list alone.
    CChiikiBuildingList w;
    w.Copy(source);
    int soldiers = 0;
    for (CGameData* record : w) {
        soldiers += static_cast<CChiikiBuildingData*>(record)->GetSoldiers();
    }
    const int power = AISumCombatPower(w);
    int threat = AICombatPower(target);
    const CForceData* enemy = TopForceOf(target);
    if (enemy != nullptr) {
        // The coalition case goes before the group test. A threat of 10000 becomes 7500 against a
        // coalition target, 12000 when either side is in the upper group and 9000 otherwise; an
        // unowned target keeps its 10000.
        if (actor->IsInCoalition() && enemy->IsCoalitionTarget()) {
            threat = threat * 75 / 100;
        } else if (AIIsUpperGroup(actor) || AIIsUpperGroup(enemy)) {
            threat = threat * 120 / 100;
        } else {
            threat = threat * 90 / 100;
        }
    }
    const CPersonData* ruler = GetActorRuler();
    if (ruler != nullptr && ruler->GetKey() == kFavouredBiography) {
        // This cut comes on top of the one above, so 12000 falls to 9600.
        threat = threat * 80 / 100;
    }
    if (threat > power && soldiers >= kStrongSources) {
        // A stronger enemy is taken on only by an ambitious ruler.
        const int a = ruler != nullptr ? limsub(ruler->GetAmbition(), 7) : 0;
        // An ambition of 11 gives 4 * 4 = 16 percent, and 36 with the bonus. The bonus is added
        // once, even if the actor is in the upper group and the enemy is a player.
        int chance = a * a;
        if (AIIsUpperGroup(actor) || (enemy != nullptr && enemy->IsPlayerForce() != 0)) {
            chance += 20;
        }
        if (!AIRollPercent(chance)) {
            return 0;
        }
    }

    // The armies chosen should together carry more than twice the target's value; each pass of the
    // loop takes one army's troops off this amount.
    int remaining = 2 * AITargetValue(actor, target);
    // Counts, by building number, how many officers of a building are already spoken for, so its
    // next army is measured by the next officer.
    std::vector<int> used(kChiikiBuildingNumberCount, 0);
    for (CGameData* record : w) {
        // During the loop the link word holds the soldiers a building can still send.
        record->SetLinkWord(AISendableSoldiers(static_cast<CChiikiBuildingData*>(record)));
    }
    out.RemoveAll();
    while (!w.IsEmpty()) {
        // Sorted again in each pass, because the last choice lowered a word. Say 18000 are wanted,
        // A can send 20000 and B 15000. A gives 8000 and has 12000 left, so B is next and gives
        // 9000; then A gives 7000 and the amount falls below 0. The result is A, B, A.
        w.SortByKey(AIScratchKey, kSortDescending);
        auto* b = static_cast<CChiikiBuildingData*>(w.GetHead());
        out.AddTail(b);
        int& officer = used[static_cast<size_t>(b->GetNumber())];
        const int d = AIOfficerTroopCap(b, officer);
        // A cap of 0 or less sets the word to 0, which removes the building just below. Each pass
        // thus lowers a word or shortens the list, and the loop must end.
        b->SetLinkWord(d > 0 ? limsub(b->GetLinkWord(), d) : 0);
        if (b->GetLinkWord() <= 0) {
            w.Remove(b);
        }
        remaining -= d;
        // Reaching exactly 0 is not enough; the loop goes on until the amount is exceeded or no
        // building is left.
        if (remaining < 0) {
            break;
        }
        // The variable is a reference into the table, so this advances the count of the chosen
        // building alone.
        ++officer;
    }
    return out.IsEmpty() ? 0 : 1;
}

CJinkeiData* CAIShutsujinPlan::ChooseFormation(const CKeldDataList& candidates, bool /*primary*/) {
    return HighestFormation(candidates, 4);
}

bool CAIShutsujinPlan::ChooseOfficersAndSoldiers(CAIDispatchCandidate& candidate,
                                                 CChiikiBuildingData* source) {
    CUnitDispatchOrder& order = candidate.order;
    order.Clear();
    CPersonList persons;
    int count = 0;
    if (AICollectFreeOfficersOfBuilding(persons, count, source) == 0) {
        return false;
    }
    // The officer of highest precedence becomes commander and is taken off the list, so he cannot
    // be drawn a second time as a companion.
    persons.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
    auto* commander = static_cast<CPersonData*>(persons.RemoveHead());
    order.officers.AddTail(commander);
    // The others join by their affinity with the commander.
    ListQueryRef withCommander;
    withCommander.InitUnbounded(commander);
    // The count is halved after the commander has left: of 7 free officers 6 remain, and 3 is
    // passed along with the limit of five.
    order.officers.SelectByChance(persons, AffinityChance, withCommander, true,
                                  persons.GetCount() / 2, kMaxOfficers);
    return AISetCommanderSoldiers(candidate, source);
}

CProcess* CAIShutsujinPlan::MakeProcess() {
    // The source is taken off before the army is built, so one that cannot raise an army is not
    // tried again for this entry.
    auto* source = static_cast<CChiikiBuildingData*>(sources_.RemoveHead());
    return MakeArmy(source, target_);
}

CProcess* CAIShutsujinPlan::MakeArmy(CChiikiBuildingData* source, CChiikiBuildingData* target) {
    CForceData* actor = GetActorForce();
    if (actor == nullptr || !IsValidData(target) || !IsValidData(source)) {
        return nullptr;
    }
    CAIDispatchCandidate candidate;
    // Vacancy is tested before ownership, so a vacant place gets a construction army even if it
    // also counts as unowned.
    candidate.kind = target->IsVacant()    ? kArmyConstruction
                     : target->IsUnowned() ? kArmyOccupation
                                           : kArmySortie;
    if (!ChooseOfficersAndSoldiers(candidate, source)) {
        return nullptr;
    }
    // The returned budget is what the construction branch may spend on the building work; the
    // other two kinds do not need it.
    int budget = EquipArmy(candidate, target);
    if (candidate.kind != kArmyConstruction) {
        return MakeSortieProcess(candidate);
    }
    CSquareData* square = ChooseSiteSquare(source, target);
    if (square == nullptr) {
        return nullptr;
    }
    candidate.order.targetSquare = square;
    // The square has to be known first, because the choice of work depends on its flags. The
    // process is created after the last check, so the early returns leave nothing to release.
    const int work = ChooseWork(budget, candidate.order.officers, square);
    if (work < 0) {
        return nullptr;
    }
    candidate.order.workType = work;
    return new CKensetsuProcess(this, GetActorLeader(), candidate.order);
}

CSquareData* CAIShutsujinPlan::ChooseSiteSquare(CGameData* source, CChiikiBuildingData* site) {
    CSquareList squares;
    if (site->CollectSquares(squares) == 0) {
        return nullptr;
    }
    auto* from = DowncastIfValid<CMapObjectData>(source);
    CSquareData* best = nullptr;
    // Starting below 0 lets a key of 0 still be accepted, so a site with squares yields one even
    // when the routes use up the whole 40000.
    int bestKey = -1;
    for (CGameData* record : squares) {
        auto* square = static_cast<CSquareData*>(record);
        // Short routes give high keys: 12 squares from the source and 3 from the site give 39985,
        // which beats 20 and 1 with 39979. On a tie the square found first stays.
        const int key =
            limsub(kRouteSquares, RouteSquares(from, square) + RouteSquares(site, square));
        if (key > bestKey) {
            best = square;
            bestKey = key;
        }
    }
    return best;
}

int CAIShutsujinPlan::ChooseWork(int& budget, const CKeldDataList& officers,
                                 const CSquareData* square) {
    CFixedBuildingList buildable;
    // Limits the choice to what these officers can build within the budget; the picks below draw
    // from this list alone.
    buildable.SelectBuildable(officers, budget);
    auto pickOf = [&buildable](std::initializer_list<int> types) {
        CFixedBuildingList pick;
        for (CGameData* record : buildable) {
            if (std::find(types.begin(), types.end(), record->GetIndex()) != types.end()) {
                pick.AddTail(record);
            }
        }
        return pick;
    };
    CFixedBuildingList pick;
    if (IsActorLowerGroup() && AIRollPercent(kLowerGroupWorkChance)) {
        // Now and then a weaker force fortifies the lay of the land.
        if (square->IsFlag12Set()) {
            pick = pickOf({11, 13, 15, 16});
        } else if (square->IsFlag13Set()) {
            pick = pickOf({10, 12, 14, 16});
        }
    }
    // Also reached when the roll succeeded but the square has neither flag, or when none of the
    // special types can be built.
    if (pick.IsEmpty()) {
        pick = pickOf({6, 7, 8, 9});
    }
    if (pick.IsEmpty()) {
        return -1;
    }
    // Up to 5000 the cheapest works come first, above that the dearest. The cut to three follows
    // the sort, so with a small budget and costs of 200, 400, 600 and 900 the random draw is among
    // the first three.
    pick.SortByKey(CFixedBuildingList::KeyCost,
                   budget < kCheapWorkBudget ? kSortAscending : kSortDescending);
    pick.TruncateTo(kWorkChoices);
    const auto* work = static_cast<CFixedBuildingData*>(pick.GetRandom());
    // The caller's budget is lowered only once a work is chosen; the return of -1 leaves it
    // unchanged.
    budget = limsub(budget, work->GetConstructionCost());
    return work->GetIndex();
}
