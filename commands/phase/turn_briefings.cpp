// What the force's officers say when a player's fresh turn starts: the
// first turn's greeting, the strategist's reports on threats and shortages,
// the tutorial's hint in the command box, and the story event of the
// scenario's fixed persons.

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "commands/bases/commands_shared.h"
#include "commands/phase/command_phase.h"
#include "game/events/tutorial_event.h"
#include "game/events/tutorial_hints.h"
#include "game/flow/execution/record_changes.h"
#include "game/flow/turns/world_update_support.h"
#include "game/flow/turns/world_updates.h"
#include "game/messages/message_engine.h"
#include "game/world/files/game_options.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"

namespace {

constexpr int kNavyCategory = 4;
constexpr uint32_t kPersonFlagSeaman = 0x40;
constexpr int kPortClass = 1;
constexpr int kGateClass = 2;
constexpr int kFortClass = 4;
constexpr int kArrowTowerClass = 5;
constexpr int kFortressClass = 6;
constexpr int kStoryBuilding = 138;
constexpr int kStoryFlag = 3;
constexpr int kChanceKind = 11;
// The garrison from which the strongest enemy neighbour is weighed as a danger; one with 19999
// soldiers brings no warning, however weak the force's own side is.
constexpr int kDangerSoldiers = 20000;
// A repeatable draw of the roll's key.
constexpr int kKeyedRoll = 0;

// The records and numbers go to the message in the order given, and that order differs from id to
// id, so a changed id needs its list checked as well.
void Say(CPersonData* speaker, uint32_t id, std::vector<const CGameData*> records,
         std::vector<int> numbers = {}) {
    WorldMessages().ShowPersonMessage({id, std::move(records), std::move(numbers)}, speaker,
                                      kMessagePosition, 0, 0);
}

// Answers null for a force that is not a valid record, so the results of the coalition searches
// can be passed in without a test of their own.
CPersonData* RulerOf(const CForceData* force) {
    return IsValidData(force) ? force->GetRuler() : nullptr;
}

// The first and second forces of the list (the force itself where fewer
// exist), their rulers after them.
std::vector<const CGameData*> PairRecords(CPersonData* speaker, CForceData* force,
                                          const CForceList& forces) {
    // All six records are filled for a list of any length. With one force A in the list they are
    // the speaker, his ruler, A, the force itself, A's ruler and the own ruler again.
    CForceData* first =
        forces.GetCount() > 0 ? static_cast<CForceData*>(forces.GetAtIndex(0)) : force;
    CForceData* second =
        forces.GetCount() > 1 ? static_cast<CForceData*>(forces.GetAtIndex(1)) : force;
    return {speaker, RulerOf(force), first, second, RulerOf(first), RulerOf(second)};
}

// Refills the list with the other realms whose relation, as the force sees it, lies in lo to hi,
// both ends included. The greeting asks for 0 to 40 and 60 to 100, so a relation of 50 counts as
// neither hostile nor friendly. The forces stand in index order, which decides the two that
// PairRecords names.
void SelectRelated(CForceList& forces, CForceData* force, int lo, int hi) {
    forces.RemoveAll();
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        // A force that is not its own top force is left out, so a realm counts once however many
        // forces stand under its ruler.
        if (other == force || !IsValidData(other) || other != other->GetTopForce()) {
            continue;
        }
        const int relation = force->GetRelationWith(other);
        if (relation >= lo && relation <= hi) {
            forces.AddTail(other);
        }
    }
}

// The officers of the list that match, one of them at random; null for
// none.
template <class Match>
CPersonData* RandomOfficer(const std::vector<CPersonData*>& officers, Match match) {
    std::vector<CPersonData*> matching;
    std::copy_if(officers.begin(), officers.end(), std::back_inserter(matching), match);
    // Nobody matching is an ordinary answer that lets the caller try its next rule; leaving here
    // also keeps the random draw from being asked for a range of zero.
    if (matching.empty()) {
        return nullptr;
    }
    return matching[static_cast<std::size_t>(rnd(static_cast<int>(matching.size())))];
}

bool Bold(const CPersonData* p) {
    return p->GetPersonality() == 0 || p->GetPersonality() == 1;
}
bool Calm(const CPersonData* p) {
    return p->GetPersonality() == 2 || p->GetPersonality() == 3;
}

// The advice of a garrison officer on a threat to the building.
void AdviseOnThreat(CChiikiBuildingData* building, CUnitData* attacker, CPersonData* strategist,
                    CPersonData* ruler) {
    // The strategist is left out because he has just reported the same attack himself. A building
    // with no other valid officer gets no advice.
    CPersonList garrison;
    building->CopyGarrisonPersons(garrison);
    std::vector<CPersonData*> officers;
    for (CGameData* record : garrison) {
        auto* person = dynamic_cast<CPersonData*>(record);
        if (IsValidData(person) && person != strategist) {
            officers.push_back(person);
        }
    }
    if (officers.empty()) {
        return;
    }
    // f is the building's soldiers and k those of the one attacking unit, not of all units of its
    // force. The rules below compare the two by a factor of three.
    const int f = building->GetSoldiers();
    const int k = attacker->GetSoldiers();
    const int formation = attacker->GetFormationIndex();
    const int buildingClass = building->GetBuildingClass();
    const bool city = building->IsCityKind();
    // Whether the place can be held by its own means: a city that knows at least one of the
    // tactics 0 to 63, or a gate, fort, arrow tower or fortress. The search of the tactics is run
    // only for a city; a port does not count by its class.
    const bool holds = (city &&
                        [&] {
                            for (int t = 0; t < 64; ++t) {
                                if (building->KnowsTactic(t)) {
                                    return true;
                                }
                            }
                            return false;
                        }()) ||
                       buildingClass == kGateClass || buildingClass == kFortClass ||
                       buildingClass == kArrowTowerClass || buildingClass == kFortressClass;
    struct Rule {
        bool applies;
        bool (*match)(const CPersonData*);
        // The line with the officer and the ruler, or the one that also
        // names the building (the other 0).
        uint32_t message;
        uint32_t buildingMessage;
    };
    // The rules are tried from the top, so their order is their priority. With f = 3000 and k =
    // 9000, 3 * f equals k and both the calm rules and the last bold one can apply; the calm
    // officer is asked first. With f = 800 and k = 3000 only the first rule applies, since k is
    // under 5000 and f under 3000, and without an officer of personality 3 nobody speaks. A place
    // that holds but is at a fifth of its durability or less fits neither calm rule.
    const Rule rules[] = {
        {f <= 1000 && f <= k, [](const CPersonData* p) { return p->GetPersonality() == 3; }, 0,
         7356},
        {buildingClass == kPortClass && formation >= 20 && formation <= 26 && f >= 3000 &&
             3 * f >= k,
         [](const CPersonData* p) {
             return Bold(p) && p->GetCategoryExp(kNavyCategory) > 300 &&
                    (p->GetFlags() & kPersonFlagSeaman) != 0;
         },
         7361, 0},
        {formation >= 8 && formation <= 11 && f >= 3000 && 3 * f >= k, Bold, 7380, 0},
        {holds && building->GetDurability() > 2 * building->GetMaxDurability() / 10 && 3 * f <= k &&
             k >= 5000,
         Calm, 0, 7369},
        {!holds && 3 * f <= k && k >= 5000, Calm, 0, 7376},
        {f >= 3000 && 3 * f >= k, Bold, 0, 7388},
    };
    for (const Rule& rule : rules) {
        if (!rule.applies) {
            continue;
        }
        CPersonData* officer = RandomOfficer(officers, rule.match);
        // A rule that applies but finds no fitting officer does not end the search; a later rule
        // may still have a speaker. The first officer found gives the only advice for this attack.
        if (officer == nullptr) {
            continue;
        }
        if (rule.buildingMessage != 0) {
            Say(officer, rule.buildingMessage, {officer, ruler, building});
        } else {
            Say(officer, rule.message, {officer, ruler});
        }
        return;
    }
}

// Reports the enemy forces attacking the force's buildings; true when any
// was reported.
bool ReportThreats(CForceData* force, CPersonData* strategist) {
    // Works in two passes: the attacking units of other realms are gathered once and sorted, then
    // each building of the ruler picks those sent against it. Every attack is announced a single
    // time, as the flag on the unit keeps it from later turns, so the answer is true only for news
    // and an old siege does not silence the strategist's other reports.
    CPersonData* ruler = RulerOf(force);
    CForceData* top = static_cast<CForceData*>(force->GetTopForce());
    std::vector<CUnitData*> attackers;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && unit->GetOrderType() == CUnitData::kCommandAttack &&
            unit->GetTopForce() != top) {
            attackers.push_back(unit);
        }
    }
    // The largest unit comes first, so the one that stands for its force in the report and in the
    // advice is its strongest. Units of equal size keep their index order.
    std::stable_sort(
        attackers.begin(), attackers.end(),
        [](const CUnitData* a, const CUnitData* b) { return a->GetSoldiers() > b->GetSoldiers(); });
    CChiikiBuildingList buildings;
    force->CollectRulerBuildings(buildings);
    bool reported = false;
    for (CGameData* record : buildings) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        // Kept per building: a force attacking two places is reported for both, but once for each.
        std::vector<const CGameData*> enemies;
        for (CUnitData* unit : attackers) {
            if ((unit->GetFlags() & CUnitData::kFlagAttackAnnounced) != 0 ||
                (unit->GetFlags() & CUnitData::kFlagDeployed) == 0 ||
                unit->GetOrderTargetId() != building->GetTypedId()) {
                continue;
            }
            // Marked before the test for a force already named, so its further units are used up
            // too. If A attacks with 8000 and 5000 and B with 6000, A and B are reported in that
            // order, and A's 5000 is marked without a line; otherwise it would be told as a new
            // attack next turn.
            unit->SetFlags(CUnitData::kFlagAttackAnnounced, true);
            const CGameData* enemy = unit->GetTopForce();
            if (std::find(enemies.begin(), enemies.end(), enemy) != enemies.end()) {
                continue;
            }
            enemies.push_back(enemy);
            reported = true;
            if (building->IsCityKind()) {
                Say(strategist, 7199, {strategist, ruler, enemy, building});
            } else {
                const CGameData* city = building->GetCity();
                Say(strategist, 7342, {strategist, ruler, enemy, building, city});
            }
            AdviseOnThreat(building, unit, strategist, ruler);
        }
    }
    return reported;
}

// True on the first day of months 1, 4, 7 and 10: for month 4, (4 - 1) % 3 is 0, for month 5 it is
// 1.
bool IsQuarterStart() {
    const CGameState& state = GetGameState();
    return state.GetDay() == 1 && (state.GetMonth() - 1) % 3 == 0;
}

// The neighbour of the building held by the force's ruler with the most
// soldiers; null for none.
CChiikiBuildingData* StrongestOwnNeighbour(CChiikiBuildingData* building, const CGameData* top) {
    // The top force is compared, so a building held by another force of the same realm counts as
    // own. Of two equal garrisons the one met first stays.
    CChiikiBuildingList near;
    building->CollectNearbyBuildings(near, nullptr, false);
    CChiikiBuildingData* strongest = nullptr;
    for (CGameData* record : near) {
        auto* neighbour = static_cast<CChiikiBuildingData*>(record);
        if (IsValidData(neighbour) && neighbour->GetTopForce() == top &&
            (strongest == nullptr || neighbour->GetSoldiers() > strongest->GetSoldiers())) {
            strongest = neighbour;
        }
    }
    return strongest;
}

// The danger from, or the chance at, the enemy's garrisoned buildings next
// to the force's own; true when the strategist spoke.
bool ReportFrontier(CForceData* force, CPersonData* strategist) {
    // Gathers the garrisoned buildings of other realms beside the force's own, strongest first,
    // then looks for a danger and, failing that, for a chance. At most one line is spoken, and the
    // caller ends the reports for this turn when it is.
    CPersonData* ruler = RulerOf(force);
    const CGameData* top = force->GetTopForce();
    CChiikiBuildingList own;
    force->CollectOwnBuildings(own);
    std::vector<CChiikiBuildingData*> enemy;
    for (CGameData* record : own) {
        CChiikiBuildingList near;
        static_cast<CChiikiBuildingData*>(record)->CollectNearbyBuildings(near, nullptr, false);
        for (CGameData* other : near) {
            auto* building = static_cast<CChiikiBuildingData*>(other);
            const CGameData* owner = building->GetTopForce();
            // Unowned places and empty ones are no frontier. The search in the list is needed
            // because one enemy building may lie near several of the own ones.
            if (IsValidData(building) && IsValidData(owner) && owner != top &&
                building->GetSoldiers() > 0 &&
                std::find(enemy.begin(), enemy.end(), building) == enemy.end()) {
                enemy.push_back(building);
            }
        }
    }
    std::stable_sort(enemy.begin(), enemy.end(),
                     [](const CChiikiBuildingData* a, const CChiikiBuildingData* b) {
                         return a->GetSoldiers() > b->GetSoldiers();
                     });
    if (!enemy.empty() && enemy.front()->GetSoldiers() >= kDangerSoldiers) {
        CChiikiBuildingData* target = enemy.front();
        CChiikiBuildingData* mine = StrongestOwnNeighbour(target, top);
        // The danger is judged by the strongest own neighbour, not by the sum of them. Against
        // 24000 soldiers a neighbour with 8000 brings the warning, since 3 * 8000 is not above
        // 24000; one with 9000 does not, and the search goes on to the chance.
        if (mine != nullptr && 3 * mine->GetSoldiers() <= target->GetSoldiers()) {
            Say(strategist, 7396, {strategist, ruler, mine, target, target->GetTopForce()});
            return true;
        }
    }
    // Tells whether a unit of this very force already has the building as its attack target, so
    // the strategist does not advise what is under way. Units of other forces in the realm are not
    // counted here.
    const auto attacked = [force](const CChiikiBuildingData* building) {
        for (int i = 0; i < kUnitCount; ++i) {
            const CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && unit->GetForce() == force &&
                unit->GetOrderType() == CUnitData::kCommandAttack &&
                unit->GetOrderTargetId() == building->GetTypedId()) {
                return true;
            }
        }
        return false;
    };
    // As the list runs from the strongest down, this is the largest garrison not yet under attack,
    // and it is the one weighed. With 3000 soldiers there, the chance is told when the strongest
    // own neighbour has at least 9000.
    const auto open = std::find_if(enemy.begin(), enemy.end(),
                                   [&](const CChiikiBuildingData* b) { return !attacked(b); });
    if (open != enemy.end()) {
        CChiikiBuildingData* target = *open;
        CChiikiBuildingData* mine = StrongestOwnNeighbour(target, top);
        if (mine != nullptr && mine->GetSoldiers() >= 3 * target->GetSoldiers()) {
            Say(strategist, 7400, {strategist, ruler, mine, target, target->GetTopForce()});
            return true;
        }
    }
    return false;
}

// The places whose hidden persons and treasures the strategist knows of: the
// buildings of the force's ruler and the unowned ones.
std::vector<CChiikiBuildingData*> KnownPlaces(const CForceData* force) {
    std::vector<CChiikiBuildingData*> places;
    const CGameData* top = force->GetTopForce();
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* place = GetChiikiBuildingByIndex(i);
        if (!IsValidData(place)) {
            continue;
        }
        const CGameData* owner = place->GetTopForce();
        // An owner that is no valid record means an unowned place; places of other realms are
        // passed over, so their secrets never reach the report.
        if (owner == top || !IsValidData(owner)) {
            places.push_back(place);
        }
    }
    return places;
}

// The keyed roll against the strategist's threshold, then an even chance.
bool FindPasses(CPersonData* strategist, CChiikiBuildingData* place) {
    // The first roll is keyed to the place and takes its threshold from the strategist. The second
    // is drawn only when the first has passed, so swapping the two would change how many draws are
    // made.
    return RollPercent(CalcDiplomacyThreshold(*strategist), kKeyedRoll,
                       RandomKeyOfRecords(1, place)) &&
           kakuritsu(50, static_cast<RANDOM_KIND>(kChanceKind), 1) != 0;
}

// A hidden person or a treasure the strategist knows of; true when he
// spoke.
bool ReportFinds(CForceData* force, CPersonData* strategist) {
    // Gathers both kinds of find first, then picks one at random. Hidden persons come before
    // treasures: while there is one, no treasure is mentioned, even when the roll for the person
    // fails.
    CPersonData* ruler = RulerOf(force);
    const int v = strategist->GetAbility(kIntelligence);
    const std::vector<CChiikiBuildingData*> places = KnownPlaces(force);
    std::vector<std::pair<CPersonData*, CChiikiBuildingData*>> hidden;
    std::vector<std::pair<const CItemData*, CChiikiBuildingData*>> treasures;
    for (CChiikiBuildingData* place : places) {
        for (CPersonData* person : place->Garrison().UnknownPersons()) {
            if (IsValidData(person) && person->GetStatus() == CPersonData::kStatusUndiscovered) {
                hidden.emplace_back(person, place);
            }
        }
        CItemList items;
        CollectItemsAt(items, place, false);
        for (CGameData* item : items) {
            treasures.emplace_back(static_cast<const CItemData*>(item), place);
        }
    }
    if (!hidden.empty()) {
        const auto [person, place] =
            hidden[static_cast<std::size_t>(rnd(static_cast<int>(hidden.size())))];
        // One place is drawn and rolled for; a failure ends the search instead of trying another,
        // so many finds do not raise the chance of a report. The false answer lets the caller go
        // on to its last report.
        if (!FindPasses(strategist, place)) {
            return false;
        }
        const CGameData* city = place->GetCity();
        const bool inCity = place->IsCityKind();
        // The strategist's intelligence decides how much he gives away: from 100 the person and
        // the place, from 90 to 99 the place alone, below that just the city. Places outside a
        // city have their own message, which takes their city as a further record.
        if (v >= 100) {
            Say(strategist, inCity ? 7145 : 7323,
                inCity ? std::vector<const CGameData*>{strategist, ruler, person, place}
                       : std::vector<const CGameData*>{strategist, ruler, person, place, city});
        } else if (v >= 90) {
            Say(strategist, inCity ? 7149 : 7327,
                inCity ? std::vector<const CGameData*>{strategist, ruler, place}
                       : std::vector<const CGameData*>{strategist, ruler, place, city});
        } else {
            // For a place that is no city the city it belongs to is named, so a strategist under
            // 90 does not reveal that the find lies outside.
            Say(strategist, 7153, {strategist, ruler, inCity ? place : city});
        }
        return true;
    }
    if (!treasures.empty()) {
        const auto [item, place] =
            treasures[static_cast<std::size_t>(rnd(static_cast<int>(treasures.size())))];
        if (!FindPasses(strategist, place)) {
            return false;
        }
        const CGameData* city = place->GetCity();
        const bool inCity = place->IsCityKind();
        // The same three steps as for a hidden person, but the treasure stands last in the
        // records, after the place and its city.
        if (v >= 100) {
            Say(strategist, inCity ? 7157 : 7331,
                inCity ? std::vector<const CGameData*>{strategist, ruler, place, item}
                       : std::vector<const CGameData*>{strategist, ruler, place, city, item});
        } else if (v >= 90) {
            Say(strategist, inCity ? 7164 : 7338,
                inCity ? std::vector<const CGameData*>{strategist, ruler, place}
                       : std::vector<const CGameData*>{strategist, ruler, place, city});
        } else {
            Say(strategist, 7168, {strategist, ruler, inCity ? place : city});
        }
        return true;
    }
    return false;
}

// An officer whom old age may take this quarter.
void ReportOldOfficers(CForceData* force, CPersonData* strategist) {
    CPersonList persons;
    force->CollectRulerPersons(persons);
    std::vector<CPersonData*> old;
    for (CGameData* record : persons) {
        auto* person = dynamic_cast<CPersonData*>(record);
        if (IsValidData(person) && person->IsServing() && DeathChance(person) > 0) {
            old.push_back(person);
        }
    }
    // The draw is made only when there is somebody to speak of. It gives an even chance, on top of
    // the roll the strategist has already passed in GiveStrategistReports.
    if (old.empty() || kakuritsu(50, static_cast<RANDOM_KIND>(kChanceKind), 1) == 0) {
        return;
    }
    CPersonData* ruler = RulerOf(force);
    CPersonData* officer = old[static_cast<std::size_t>(rnd(static_cast<int>(old.size())))];
    // The ruler and an officer with the strategist's status have lines of their own without the
    // officer as a record; anybody else is named by the third record.
    if (officer->GetStatus() == CPersonData::kStatusRuler) {
        Say(strategist, 7172, {strategist, ruler});
    } else if (officer->GetStatus() == CPersonData::kStatusStrategist) {
        Say(strategist, 7176, {strategist, ruler});
    } else {
        Say(strategist, 7180, {strategist, ruler, officer});
    }
}

}  // namespace

void CCommandPhase::GiveFirstTurnGreeting(CForceData* force) {
    if (!IsValidData(force)) {
        return;
    }
    // The strategist greets, or else the most intelligent other person of the ruler. The lines
    // follow a fixed order: the welcome, the coalition or the hostile realms, the friendly ones,
    // then a warning when supplies are short, and last the number of cities.
    CPersonData* ruler = RulerOf(force);
    CPersonData* speaker = force->GetStrategist();
    if (!IsValidData(speaker)) {
        CPersonList persons;
        force->CollectRulerPersons(persons);
        // The ruler is taken out before the sort, as he would otherwise head the list when he is
        // the most intelligent and address himself although others could speak.
        persons.Remove(ruler);
        persons.SortByKey(CPersonList::KeyIntelligence, kSortDescending);
        // The ruler speaks himself when nobody else belongs to the force.
        speaker = persons.IsEmpty() ? ruler : static_cast<CPersonData*>(persons.GetHead());
    }
    Say(speaker, 6001, {speaker, ruler});
    CForceData* leader = FindCoalitionLeader();
    CForceData* target = FindCoalitionTarget();
    // A coalition replaces the line on hostile realms. A member hears of the target's ruler and
    // the leader's, the target hears of the leader's alone.
    if (force->IsInCoalition()) {
        Say(speaker, 6002, {speaker, ruler, RulerOf(target), RulerOf(leader)});
    } else if (force->IsCoalitionTarget()) {
        Say(speaker, 6003, {speaker, ruler, RulerOf(leader)});
    } else {
        CForceList hostile;
        SelectRelated(hostile, force, 0, 40);
        // The count goes with the records because at most two forces are named: with five hostile
        // realms the text receives the first two and the number 5.
        Say(speaker, 6004, PairRecords(speaker, force, hostile), {hostile.GetCount()});
    }
    CForceList friendly;
    SelectRelated(friendly, force, 60, 100);
    Say(speaker, 6005, PairRecords(speaker, force, friendly), {friendly.GetCount()});
    Say(speaker, 6006, {speaker, ruler});
    // Either shortage is enough for the one warning. Funds of 5000 against an upkeep of 5200 give
    // -200 and bring it; funds that just meet the upkeep do not.
    if (force->GetFunds() - force->GetUpkeepToSeasonEnd() < 0 ||
        force->GetFood() - force->GetFoodNeedToSeasonEnd() < 0) {
        Say(speaker, 6007, {speaker, ruler});
    }
    Say(speaker, 6008, {speaker, ruler, force}, {force->CountRulerCities()});
}

int CCommandPhase::ReportChance(int intelligence) {
    // The percentage rises by one per point above 70 and by two above 90, from a floor of 10.
    // Intelligence 60 gives 10, 80 gives 0 + 10 + 10 = 20, 95 gives 5 + 25 + 10 = 40 and 100 gives
    // 50.
    return std::max(0, intelligence - 90) + std::max(0, intelligence - 70) + 10;
}

void CCommandPhase::GiveStrategistReports(CForceData* force) {
    if (!IsValidData(force)) {
        return;
    }
    CPersonData* strategist = force->GetStrategist();
    if (!IsValidData(strategist)) {
        return;
    }
    // Threats come before the roll, so a new attack is reported whatever the strategist's
    // intelligence. From here on the first report that speaks ends the turn's briefing.
    if (ReportThreats(force, strategist)) {
        return;
    }
    const int v = strategist->GetAbility(kIntelligence);
    if (kakuritsu(ReportChance(v), static_cast<RANDOM_KIND>(kChanceKind), 1) == 0) {
        return;
    }
    CPersonData* ruler = RulerOf(force);
    // The frontier and the supplies are looked at four times a year, in this order of urgency;
    // food comes before funds, and when both are short only the food is mentioned.
    if (IsQuarterStart()) {
        if (ReportFrontier(force, strategist)) {
            return;
        }
        if (force->GetFood() < force->GetFoodNeedToSeasonEnd()) {
            Say(strategist, 7404, {strategist, ruler});
            return;
        }
        if (force->GetFunds() < force->GetUpkeepToSeasonEnd()) {
            Say(strategist, 7408, {strategist, ruler});
            return;
        }
    }
    // Tried on any turn that passed the roll, at a quarter's start only when nothing above was
    // said. A find that fails its own roll still leaves room for the report on old officers.
    if (ReportFinds(force, strategist)) {
        return;
    }
    if (IsQuarterStart() && GetScenarioInfo().scenarioKind != 1) {
        ReportOldOfficers(force, strategist);
    }
}

void CCommandPhase::ShowTutorialHint() {
    CGameState& state = GetGameState();
    const int tutorial = GetScenarioInfo().scenarioNumber;
    // Read with the counter as it stands before CountEvent below, so the hint belongs to the step
    // now starting. A hint of 0 leaves the command box as it is.
    const uint32_t hint = TutorialHintText(tutorial, state.eventCounter);
    CKeldMainDlg* panel = GetMainDlg();
    if (hint != 0 && panel != nullptr) {
        panel->SetCommandExplanation(FormatMessageText(hint).c_str());
    }
    // Only tutorial 0 moves its counter on here. RunTutorialTurnStart picks its script by the same
    // counter, so changing the order of the two calls within a turn would shift the scripts by a
    // step.
    if (tutorial == 0) {
        state.CountEvent();
        state.flagWordB = 0;
    }
}

bool CCommandPhase::IsStoryEventDue(CForceData* force) {
    // Only asks and changes nothing, so it stays true until ApplyStoryEvent has set the game flag.
    // The cheap tests of scenario and flag come first, before the persons are looked up.
    if (!IsValidData(force) || IsTutorialScenario()) {
        return false;
    }
    const CGameState& state = GetGameState();
    if (state.scenarioMode != 0 || state.TestGameFlag(kStoryFlag)) {
        return false;
    }
    CPersonData* ruler = RulerOf(force);
    CPersonData* hidden = GetPersonByKey(45);
    CPersonData* loyal = GetPersonByKey(39);
    CPersonData* second = GetPersonByKey(2);
    CPersonData* first = GetPersonByKey(1);
    // Serving anywhere in the realm is enough, since the top forces are compared. Validity is
    // tested first, so a key without a person simply makes the event not due.
    const auto serves = [force](const CPersonData* p) {
        return IsValidData(p) && p->IsServing() && p->GetForce() != nullptr &&
               p->GetForce()->GetTopForce() == force->GetTopForce();
    };
    CChiikiBuildingData* building = GetChiikiBuildingByIndex(kStoryBuilding);
    // All must hold together: the player's ruler has key 36, person 45 is still undiscovered, 39
    // serves with a loyalty of 96 or more, 2 and 1 serve too, and building 138 belongs to the
    // realm.
    return IsValidData(ruler) && ruler->GetKey() == 36 && force->IsPlayerForce() != 0 &&
           IsValidData(hidden) && hidden->GetStatus() == CPersonData::kStatusUndiscovered &&
           serves(loyal) && loyal->GetLoyaltyTo(force) > 95 && serves(second) && serves(first) &&
           IsValidData(building) && building->GetTopForce() == force->GetTopForce();
}

void CCommandPhase::PlayStoryEventLines() {
    // Uses person 39 without a test; IsStoryEventDue has found him valid and serving, so the lines
    // belong after it and before ApplyStoryEvent.
    CPersonData* speaker = GetPersonByKey(39);
    Say(speaker, 9081, {speaker});
}

void CCommandPhase::ApplyStoryEvent() {
    CGameState& state = GetGameState();
    // Set whether or not the person is found, so the event cannot come due a second time.
    state.SetGameFlagBit(kStoryFlag);
    if (CPersonData* person = GetPersonByKey(45)) {
        person->RemoveFromLocation();
        person->SetStatus(CPersonData::kStatusOutside);
    }
    state.StampEventDay();
}

// ---- The first tutorial's scripted turn starts ------------------------------------------

namespace {

// One step of a script. The value is a message number for narration and speech and a building
// index for a scroll; the border and ranking steps do not use it. {S::kSpeech, 9331, 2} lets
// person 2 speak message 9331.
struct ScriptStep {
    enum Kind {
        kNarration,
        kSpeech,
        kScroll,
        kBordersHidden,
        kBordersShown,
        kRankingShown,
        kRankingHidden
    };
    Kind kind;
    int value = 0;
    // The key of the person who speaks.
    int speaker = 36;
};

using S = ScriptStep;

// PlayScript undoes nothing at the end, so a step that hides the borders or shows the ranking
// needs its counterpart later in the same script.
constexpr ScriptStep kFirstScript[] = {
    {S::kNarration, 9305}, {S::kNarration, 9307}, {S::kScroll, 138},     {S::kSpeech, 9316},
    {S::kNarration, 9308}, {S::kSpeech, 9317},    {S::kScroll, 99},      {S::kSpeech, 9318},
    {S::kNarration, 9309}, {S::kScroll, 28},      {S::kNarration, 9310}, {S::kSpeech, 9319},
    {S::kScroll, 8},       {S::kSpeech, 9320},    {S::kSpeech, 9321},    {S::kScroll, 43},
    {S::kSpeech, 9322},    {S::kNarration, 9311}, {S::kScroll, 28},      {S::kNarration, 9312},
    {S::kBordersHidden},   {S::kNarration, 9313}, {S::kBordersShown},    {S::kRankingShown},
    {S::kNarration, 9314}, {S::kRankingHidden},   {S::kNarration, 9315}};

constexpr ScriptStep kSecondScript[] = {
    {S::kNarration, 9323}, {S::kNarration, 9325}, {S::kSpeech, 9330},    {S::kSpeech, 9331, 2},
    {S::kSpeech, 9332, 1}, {S::kSpeech, 9333, 1}, {S::kNarration, 9326}, {S::kSpeech, 9334},
    {S::kNarration, 9327}, {S::kNarration, 9328}, {S::kSpeech, 9335},    {S::kNarration, 9336},
    {S::kSpeech, 9337}};

constexpr int kFirstScriptStep = 2;
constexpr int kSecondScriptStep = 3;
// The scroll brings the building near the view's centre.
constexpr int kScrollOffset = 4;

void PlayScript(CProcess* process, std::span<const ScriptStep> script) {
    // The view and its panel may be missing; scrolls, borders and ranking are then skipped while
    // the texts are still shown in order.
    CMainmapView* view = GetMainMapView(process);
    CKeldMainDlg* panel = view != nullptr ? view->GetMainDlg() : nullptr;
    for (const ScriptStep& step : script) {
        switch (step.kind) {
            case S::kNarration:
                WorldMessages().ShowNarration({static_cast<uint32_t>(step.value)}, kMessagePosition,
                                              kDefaultStyle);
                break;
            case S::kSpeech: {
                CPersonData* speaker = GetPersonByKey(step.speaker);
                Say(speaker, static_cast<uint32_t>(step.value), {speaker});
                break;
            }
            case S::kScroll: {
                CChiikiBuildingData* building = GetChiikiBuildingByIndex(step.value);
                if (view != nullptr && IsValidData(building)) {
                    const CIntPoint centre = building->CenterSquare();
                    // Kept on the map: on one 200 squares wide a centre at x = 198 gives 202 and
                    // is brought back to 199. The inner max keeps the upper bound from falling
                    // below 0 for an empty map, which std::clamp does not allow.
                    const CIntPoint square(
                        std::clamp(centre.x + kScrollOffset, 0, std::max(0, GetMapWidth() - 1)),
                        std::clamp(centre.y + kScrollOffset, 0, std::max(0, GetMapHeight() - 1)));
                    // The panel follows: the small map's frame and the
                    // region line show where the tour stands.
                    view->ScrollToSquare(square, 0, 1);
                }
                break;
            }
            case S::kBordersHidden:
            case S::kBordersShown:
                if (view != nullptr) {
                    view->SetBordersHidden(step.kind == S::kBordersHidden ? 1 : 0);
                }
                break;
            case S::kRankingShown:
            case S::kRankingHidden:
                if (panel != nullptr) {
                    panel->ShowForceRanking(step.kind == S::kRankingShown ? 1 : 0);
                }
                break;
        }
    }
}

}  // namespace

// Answers 1 only after the second script, when the lesson is over; the first script and turns
// without one answer 0, so the turn can go on.
int CCommandPhase::RunTutorialTurnStart() {
    if (GetScenarioInfo().scenarioNumber != 0) {
        return 0;
    }
    const int step = GetGameState().eventCounter;
    if (step == kFirstScriptStep) {
        PlayScript(this, kFirstScript);
    } else if (step == kSecondScriptStep) {
        PlayScript(this, kSecondScript);
        // The script changed what the player sees; the saved choices come
        // back.
        platform::Service<IGameOptions>::Get().Load();
        // The lesson is over as the others end theirs: the start-up scene
        // comes back at the lessons' chooser.
        GetGameState().SetFlagsB(kTutorialOver, true);
        return 1;
    }
    return 0;
}
