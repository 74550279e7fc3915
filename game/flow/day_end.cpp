/*
 * Closes a game day in one pass of Step: it feeds the forces, shows tutorial hints, runs
 * countdowns, trains officers, ages unit states, lets buildings choose targets and has officers
 * speak. Feeding and ageing can beat units and take them off the map, so each later pass selects
 * its units afresh instead of sharing a list. The officers' lines come from a table of conditions:
 * every unit is summed up in a Situation, placed in the first row it matches and marked through
 * its link word, so no later row takes it. Step runs once and then returns control to the parent
 * process.
 */
#include "game/flow/day_end.h"

#include "Library/KelCalc/KelCalc.h"

#include <array>
#include <vector>

#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/scenario_info.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/unit_proximity.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

// Feeding.
constexpr uint32_t kFoodRunOut = 6169;
// The listed ids go to the map's message list, while their unlisted partners are shown as
// narration; FeedForceUnits sends both.
constexpr uint32_t kFoodRunOutListed = 9634;
constexpr uint32_t kHungerWarning = 7022;
constexpr uint32_t kHungerWarningListed = 9757;
constexpr int kHungerMoraleLoss = 3;

// Aging of states.
constexpr uint32_t kElationEnds = 9735;
// Negative because it is handed to ChangeUnitMorale as a signed change, unlike the hunger loss
// above, which is a positive amount for SubMorale.
constexpr int kElationCost = -30;

// Combat experience: formations 13 and 14 do not train; on water every
// officer trains in troop category 4.
constexpr int kUntrainedFormationA = 13;
constexpr int kUntrainedFormationB = 14;
constexpr int kWaterCategory = 4;

// The tutorial's hints: its guide, and three texts per group.
constexpr int kGuideKey = 36;
// A group is shown when both the event counter and day / 3 match; firstText is the first of
// consecutive message ids.
struct HintGroup {
    int eventCounter;
    int group;  // the day of the month / 3
    uint32_t firstText;
    bool namesGuide;
};
// Worked through the day test in ShowTutorialHints, counter 2 gives hints on days 1, 4 and 7 and
// counter 3 on days 11, 14 and 17. Day 21 passes that test too, but 21 / 3 = 7 has no group here.
constexpr std::array<HintGroup, 6> kHintGroups{{
    {2, 0, 9851, false},
    {2, 1, 9854, false},
    {2, 2, 9857, false},
    {3, 3, 9860, true},
    {3, 4, 9863, false},
    {3, 5, 9866, false},
}};
constexpr int kHintsPerGroup = 3;

// The officers' lines; the mark of a unit placed in a category today.
constexpr int32_t kLinesDayMark = 20030208;
constexpr int kLineChance = 15;
// Inclusive: a morale of exactly 40 still counts as low.
constexpr int kLowMorale = 40;
constexpr int kStrongUnit = 3000;

// A unit that leaves the map and is beaten (no victor, no leader).
void HideAndAnnihilate(CUnitData* unit, bool forced) {
    // The hide request goes out before the unit is beaten, the same order that Starve keeps.
    RequestHideUnit(unit, nullptr);
    unit->Annihilate(forced, nullptr, nullptr);
}

bool IsOnOfficerMission(const CUnitData& unit) {
    return (unit.GetFlags() & CUnitData::kFlagMission) != 0;
}

// The -1 for a unit without a valid formation equals none of the formation numbers tested here, so
// such a unit matches no formation row and still trains in GiveCombatExperience.
int CurrentFormationIndex(const CUnitData& unit) {
    const CJinkeiData* formation = unit.GetCurrentFormation();
    return IsValidData(formation) ? formation->GetIndex() : -1;
}

// --- Feeding ---------------------------------------------------------------------------------

// A fed unit: one on orders tires away from its own territory, a garrison
// regains heart below the force's standing score.
void FeedUnit(const CForceData& force, CUnitData* unit, int day) {
    // Reads the top force without a check; FeedForceUnits skips units whose top force is invalid
    // before it calls this.
    if (unit->GetTopForce()->IsInfoHidden() != 0) {
        return;
    }
    if (unit->HasMilitaryOrder()) {
        if (unit->IsInOwnTerritory()) {
            return;
        }
        // The two losses never fall on the same day, one needing an odd day and the other a
        // multiple of 4. Over days 1 to 4 a unit away from home loses 2 morale, on days 1 and 3,
        // and an engaged one loses a third point on day 4.
        if (day % 2 == 1) {
            unit->SubMorale(1);
        }
        if (unit->IsEngaged() != 0 && day % 4 == 0) {
            unit->SubMorale(1);
        }
        return;
    }
    // Reached only without a military order. The gain is one point every third day and stops once
    // morale equals the standing score, so feeding never lifts a garrison above it.
    if (day % 3 == 0 && unit->GetMorale() < force.GetStandingScore()) {
        unit->AddMorale(1);
    }
}

// A hungry (or routed) unit loses heart and 1 % of its soldiers, at least
// one; true when that beat it.
bool Starve(CUnitData* unit) {
    unit->SubMorale(kHungerMoraleLoss);
    const int soldiers = unit->GetSoldiers();
    // Adding 99 rounds the percentage up: 250 soldiers lose 349 / 100 = 3, and a single soldier
    // gives 100 / 100 = 1.
    const int loss = (soldiers + 99) / 100;
    // True only for a unit of one soldier, or of none, where the loss is 0 as well. The unit is
    // asked off the map before the damage is dealt.
    if (loss >= soldiers) {
        RequestHideUnit(unit, nullptr);
    }
    return unit->TakeDamage(loss, nullptr, true) != 0;
}

// --- Officers' lines --------------------------------------------------------------------------

// Who of a unit's officers may speak a category's line.
enum class Speakers {
    All,
    NotCautious,
    // In the front row, of personality 0 or 1.
    FrontRowBold,
};

// Used twice with the same rule: by HasSpeaker while a row is being matched, and by SpeakLine to
// collect the candidates.
bool MaySpeak(const CPersonData& officer, Speakers speakers) {
    switch (speakers) {
        case Speakers::NotCautious:
            return officer.GetPersonality() != kCautious;
        case Speakers::FrontRowBold:
            return officer.GetUnitRow() == 0 &&
                   (officer.GetPersonality() == 0 || officer.GetPersonality() == 1);
        case Speakers::All:
            break;
    }
    return true;
}

// Rows that call this while matching leave a unit without a fitting officer free for a later row.
// Rows that don't call it take the unit anyway, and it then stays silent.
bool HasSpeaker(const CUnitData& unit, Speakers speakers) {
    for (const CPersonData* officer : unit.Officers()) {
        if (officer != nullptr && MaySpeak(*officer, speakers)) {
            return true;
        }
    }
    return false;
}

// What the lines ask of a unit, gathered once a day.
struct Situation {
    CUnitData* unit = nullptr;
    bool engaged = false;
    int formation = -1;
    // The unit and the building named by the order's second id, when valid.
    CUnitData* second = nullptr;
    // Null unless the building is valid, so the table's conditions need only a null test.
    CChiikiBuildingData* secondBuilding = nullptr;
    // The second unit stands within one square.
    bool near = false;
    // How many units act on the unit and on the second unit; counted when a
    // category first asks (-1 until then), from the day's acting units.
    const CActingUnits* acting = nullptr;
    // Mutable so that the count can be stored through the const references which the table's
    // functions receive.
    mutable int actingOnUnit = -1;
    mutable int actingOnSecond = -1;
};

Situation SituationOf(CUnitData* unit, const CActingUnits& acting) {
    Situation s;
    s.unit = unit;
    // Only the address is kept, so the acting units must outlive every Situation made from them.
    s.acting = &acting;
    s.engaged = unit->IsEngaged() != 0;
    s.formation = CurrentFormationIndex(*unit);
    s.second = unit->GetOrderSecondUnit();
    CChiikiBuildingData* building = unit->GetOrderSecondBuilding();
    s.secondBuilding = IsValidData(building) ? building : nullptr;
    // The null test must come first, as many orders name no second unit.
    s.near = s.second != nullptr && IsWithinOneSquare(unit, s.second);
    return s;
}

int ActingOnUnit(const Situation& s) {
    if (s.actingOnUnit < 0) {
        s.actingOnUnit = s.acting->CountActingOn(s.unit);
    }
    return s.actingOnUnit;
}

int ActingOnSecond(const Situation& s) {
    // Zero is stored when there is no second unit, so the -1 mark is gone and the question is
    // settled for the day.
    if (s.actingOnSecond < 0) {
        s.actingOnSecond = s.second != nullptr ? s.acting->CountActingOn(s.second) : 0;
    }
    return s.actingOnSecond;
}

// Engaged in the formation against a target, which, when it is a field
// unit, is on water; and some officer is not cautious.
bool EngagedAgainstWater(const Situation& s, bool (*formationMatches)(int)) {
    if (!s.engaged || !formationMatches(s.formation) ||
        (s.second == nullptr && s.secondBuilding == nullptr)) {
        return false;
    }
    // The water test applies to a field unit alone; a garrison or a building as target goes
    // straight on to the search for a speaker.
    if (s.second != nullptr && !s.second->IsGarrison()) {
        const int formation = CurrentFormationIndex(*s.second);
        if (formation < kFirstWaterFormation || formation > kLastWaterFormation) {
            return false;
        }
    }
    return HasSpeaker(*s.unit, Speakers::NotCautious);
}

CChiikiBuildingData* BuildingOf(const CSquareData* square) {
    // Gives null for a missing square and for an invalid building alike, so callers have one case
    // to test.
    CChiikiBuildingData* building = square != nullptr ? square->GetBuilding() : nullptr;
    return IsValidData(building) ? building : nullptr;
}

// The building of a works site under the unit.
CChiikiBuildingData* SiteUnder(const CUnitData& unit) {
    return BuildingOf(unit.GetSquare());
}

// Worn means below two thirds of full durability, compared by cross-multiplying to avoid rounding.
// Of 100, 66 is worn (198 < 200) and 67 is not (201). The last row of the table picks its message
// by this.
bool SiteIsWorn(const CUnitData& unit) {
    const CChiikiBuildingData* site = SiteUnder(unit);
    return site != nullptr && site->GetDurability() * 3 < site->GetMaxDurability() * 2;
}

// Only matches decides whether a unit is placed in the row; the other members are used later, when
// SpeakLine runs. The functions are plain pointers, so a lambda in the table cannot capture
// anything.
struct LineCategory {
    bool (*matches)(const Situation&);
    Speakers speakers;
    // The line's message.
    uint32_t (*message)(const Situation&);
    // The record named beside the speaker, or null.
    CGameData* (*secondRecord)(const Situation&);
};

// Turns a constant id into a function, so rows with one fixed text fit the same pointer type as
// the row that chooses between two.
template <uint32_t kId>
uint32_t Fixed(const Situation&) {
    return kId;
}

CGameData* NoRecord(const Situation&) {
    return nullptr;
}
CGameData* SecondUnit(const Situation& s) {
    return s.second;
}
CGameData* SecondBuilding(const Situation& s) {
    return s.secondBuilding;
}

bool IsEngagedWithSecond(const Situation& s) {
    return s.engaged && s.second != nullptr;
}

// Both ends are included. The test leans on the numeric order of the command codes, so a code
// inserted between first and last joins the range.
bool HasOrderBetween(const Situation& s, int first, int last) {
    const int code = s.unit->GetOrderType();
    return code >= first && code <= last;
}

bool OccupiesSite(const Situation& s) {
    return (s.unit->GetFlags() & CUnitData::kFlagOccupiesSite) != 0;
}

// In the order of the table; a unit speaks in the first category it matches.
const std::array<LineCategory, 20> kLineCategories{{
    {[](const Situation& s) {
         // Being the first row, this overrides everything said about a target. A unit whose
         // officers are all cautious is still placed here and says nothing.
         const int state = s.unit->GetState();
         return state == kUnitBroken || state == kUnitConfused || state == kUnitRouted;
     },
     Speakers::NotCautious, Fixed<11046>, NoRecord},
    {[](const Situation& s) {
         // Stands before the rows for formations 9 and 11, which also need a building, so an
         // obstacle gets this line whatever the attacker's formation.
         return s.engaged && s.secondBuilding != nullptr && s.secondBuilding->IsObstacle() &&
                HasSpeaker(*s.unit, Speakers::NotCautious);
     },
     Speakers::NotCautious, Fixed<11064>, SecondBuilding},
    {[](const Situation& s) {
         return s.engaged && s.formation == 9 && s.secondBuilding != nullptr &&
                HasSpeaker(*s.unit, Speakers::NotCautious);
     },
     Speakers::NotCautious, Fixed<10858>, SecondBuilding},
    {[](const Situation& s) { return EngagedAgainstWater(s, [](int f) { return f == 8; }); },
     Speakers::NotCautious, Fixed<10865>, NoRecord},
    {[](const Situation& s) { return EngagedAgainstWater(s, [](int f) { return f == 10; }); },
     Speakers::NotCautious, Fixed<10872>, NoRecord},
    {[](const Situation& s) {
         return s.engaged && s.formation == 11 && s.secondBuilding != nullptr &&
                HasSpeaker(*s.unit, Speakers::NotCautious);
     },
     Speakers::NotCautious, Fixed<10879>, NoRecord},
    {[](const Situation& s) {
         // Formation 21 is left out because the next row gives it a text of its own.
         return EngagedAgainstWater(s, [](int f) { return f == 20 || f == 22 || f == 23; });
     },
     Speakers::NotCautious, Fixed<10886>, SecondUnit},
    {[](const Situation& s) { return EngagedAgainstWater(s, [](int f) { return f == 21; }); },
     Speakers::NotCautious, Fixed<10893>, SecondUnit},
    {[](const Situation& s) { return IsEngagedWithSecond(s) && s.unit->IsGarrison(); },
     Speakers::All, Fixed<10900>, SecondUnit},
    {[](const Situation& s) {
         // Must precede the general row for near units further down, which would otherwise take
         // these too.
         return IsEngagedWithSecond(s) && s.near && HasSpeaker(*s.unit, Speakers::FrontRowBold);
     },
     Speakers::FrontRowBold, Fixed<10909>, SecondUnit},
    {[](const Situation& s) { return s.engaged && ActingOnUnit(s) > 1; }, Speakers::All,
     Fixed<10915>, SecondUnit},
    {[](const Situation& s) { return IsEngagedWithSecond(s) && ActingOnSecond(s) > 1; },
     Speakers::All, Fixed<10924>, SecondUnit},
    {[](const Situation& s) {
         // This row and the next split the units of 3000 or more soldiers between them. Against
         // 3000 soldiers, 6000 land here and 5999 in the next row. Smaller units pass both and
         // reach the rows that ask only about distance.
         const int soldiers = s.unit->GetSoldiers();
         return IsEngagedWithSecond(s) && soldiers >= 2 * s.second->GetSoldiers() &&
                soldiers >= kStrongUnit;
     },
     Speakers::All, Fixed<10933>, SecondUnit},
    {[](const Situation& s) {
         const int soldiers = s.unit->GetSoldiers();
         return IsEngagedWithSecond(s) && soldiers < 2 * s.second->GetSoldiers() &&
                soldiers >= kStrongUnit;
     },
     Speakers::All, Fixed<10942>, SecondUnit},
    {[](const Situation& s) { return IsEngagedWithSecond(s) && !s.near; }, Speakers::NotCautious,
     Fixed<10951>, SecondUnit},
    {[](const Situation& s) { return IsEngagedWithSecond(s) && s.near; }, Speakers::NotCautious,
     Fixed<10958>, SecondUnit},
    {[](const Situation& s) {
         // The two distance rows above catch every unit still engaged with a second unit, so from
         // here on the rows are about units that are not fighting one.
         return !s.unit->IsGarrison() && !IsOnOfficerMission(*s.unit) && !s.engaged &&
                s.unit->GetMorale() <= kLowMorale;
     },
     Speakers::All, Fixed<10965>, NoRecord},
    {[](const Situation& s) {
         return !s.engaged && s.unit->GetOrderType() == CUnitData::kCommandAttack;
     },
     Speakers::All, Fixed<10974>, NoRecord},
    {[](const Situation& s) {
         // Covers a unit still on its way: once it occupies the site, a construction order brings
         // it to the last row instead.
         return !s.engaged && !OccupiesSite(s) &&
                HasOrderBetween(s, CUnitData::kCommandMarch, CUnitData::kCommandTransport);
     },
     Speakers::All, Fixed<10983>,
     [](const Situation& s) -> CGameData* {
         // The ordered building comes first, then whatever building stands on the ordered square.
         // When neither is valid the line names the speaker alone.
         CChiikiBuildingData* target = s.unit->GetOrderTargetBuilding();
         return IsValidData(target) ? target : BuildingOf(s.unit->GetOrderTargetSquare());
     }},
    {[](const Situation& s) { return s.unit->HasConstructionOrder() && OccupiesSite(s); },
     Speakers::All,
     [](const Situation& s) -> uint32_t { return SiteIsWorn(*s.unit) ? 11001 : 10992; },
     [](const Situation& s) -> CGameData* { return SiteUnder(*s.unit); }},
}};

void SpeakLine(const LineCategory& category, const Situation& s) {
    CPersonList candidates;
    for (CPersonData* officer : s.unit->Officers()) {
        if (officer != nullptr && MaySpeak(*officer, category.speakers)) {
            candidates.AddTail(officer);
        }
    }
    // The chance is rolled only when somebody could speak, so a unit without candidates uses up no
    // random draw.
    if (candidates.IsEmpty() || !kakuritsu(kLineChance)) {
        return;
    }
    auto* speaker = static_cast<CPersonData*>(candidates.GetRandom());
    // The speaker is the first record and the optional second follows, so the texts can rely on
    // that order.
    std::vector<const CGameData*> records{speaker};
    if (const CGameData* second = category.secondRecord(s); second != nullptr) {
        records.push_back(second);
    }
    const CForceData* top = speaker->GetTopForce();
    WorldMessages().QueueMapPairMessage(
        {category.message(s), records}, speaker, s.unit,
        IsValidData(top) ? top->GetColour() : s.unit->GetForceByte(), 0);
}

// The link word belongs to every game record, not to units alone. It is reset before use, so that
// a leftover value cannot silence a unit, and again afterwards.
void ClearDayMarks(const CUnitList& units) {
    for (CGameData* unit : units) {
        unit->SetLinkWord(0);
    }
}

// --- The day's other updates ---------------------------------------------------------------

void FeedAllForces() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            FeedForceUnits(force);
        }
    }
}

void CountDownPersons() {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person)) {
            person->SubCountdown(1);
        }
    }
}

void GiveCombatExperience() {
    for (CGameData* record : SelectUnits(CUnitList::HasMilitaryOrder)) {
        auto* unit = static_cast<CUnitData*>(record);
        const int formation = CurrentFormationIndex(*unit);
        // Only engaged units learn, and the two excluded formations block training on water as
        // well, since this test comes first.
        if (unit->IsEngaged() == 0 || formation == kUntrainedFormationA ||
            formation == kUntrainedFormationB) {
            continue;
        }
        if (unit->IsFieldOnWater() != 0) {
            // Replaces training in the officers' own tactics; the continue keeps a unit on water
            // from gaining both.
            unit->AddOfficersCategoryExp(kWaterCategory, 1);
            continue;
        }
        for (CPersonData* officer : unit->Officers()) {
            // An officer slot may be empty and an officer's tactic invalid; either way that
            // officer learns nothing while the others still do.
            const CHeihouData* tactic =
                officer != nullptr ? GetHeihouData(officer->GetOwnTacticIndex()) : nullptr;
            if (IsValidData(tactic)) {
                officer->AddCategoryExp(tactic->GetCategory(), 1);
            }
        }
    }
}

void CountDownMissionTravel() {
    for (CGameData* record : SelectUnits(CUnitList::IsOnMission)) {
        auto* unit = static_cast<CUnitData*>(record);
        // Stops at zero, so a unit that has arrived is not counted below it.
        if (unit->GetDaysToArrival() > 0) {
            unit->CountDownDaysToArrival(1);
        }
    }
}

// Nothing moves while the buildings choose, so the units' places are
// taken once.
void ChooseBuildingTargets() {
    const CUnitProximity nearby;
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        // Vacant buildings and those still being built choose no target.
        if (IsValidData(building) && !building->IsVacant() && !building->IsUnderConstruction()) {
            building->ChooseTargetUnit(nullptr, nearby);
        }
    }
}

}  // namespace

// --- The process ------------------------------------------------------------------------------

int CDayEndProcess::Start() {
    // When the phase is unavailable no opening notice is queued.
    if (!IsAvailable()) {
        return 0;
    }
    MapScreen().QueueAnimeNotify(kNoticeDayEndOpen, 0);
    return 1;
}

// Has a side effect despite its name: each call queues the closing notice, so it should be asked
// once per phase.
int CDayEndProcess::GetResult() {
    MapScreen().QueueAnimeNotify(kNoticeDayEndClose, 0);
    return 1;
}

// Ageing comes after feeding, so a unit whose elation ends today pays for it out of the morale
// that hunger left. The officers speak last and therefore comment on the states and targets as the
// day leaves them.
void CDayEndProcess::Step() {
    FeedAllForces();
    ShowTutorialHints();
    CountDownPersons();
    GiveCombatExperience();
    AgeUnitStates();
    CountDownMissionTravel();
    CheckEnemiesInSightAllUnits();
    ChooseBuildingTargets();
    SpeakOfficersLines();
    SetNextProcess(GetParent(), 0);
}

// --- Feeding --------------------------------------------------------------------------------

void FeedForceUnits(CForceData* force) {
    if (!IsValidData(force)) {
        return;
    }
    // Only units on military orders and standing garrisons eat. Other units of the force add
    // nothing to the need and cannot starve here.
    CUnitList own;
    own.SelectFromTableAbout(CUnitList::IsOfForce, force, false);
    CUnitList onOrders;
    onOrders.FilterFrom(own, CUnitList::HasMilitaryOrder, false);
    CUnitList garrisons;
    garrisons.FilterFrom(own, CUnitList::IsStandingGarrison, false);
    CUnitList units;
    units.SetUnion(onOrders, garrisons);
    if (units.IsEmpty()) {
        return;
    }
    const int need = units.SumOfWithValue(CUnitList::KeyFoodConsumption, 1);
    // Leaves before the loop below, so with nothing to eat for, nobody starves and morale does not
    // move.
    if (need <= 0) {
        return;
    }
    // Stays 0 for a force that had no food to begin with: all its units starve, yet no message is
    // sent. The player thus hears of it on the day the food runs out and not again each day after.
    int left = 0;
    if (force->GetFood() > 0) {
        left = force->SubFood(need);
        if (left <= 0 && force->IsPlayerForce() != 0) {
            IWorldMessages& messages = WorldMessages();
            const CPersonData* ruler = force->GetRuler();
            // The entry points at the ruler's whereabouts; without a valid ruler or location it
            // has no square.
            CSquareData* square = IsValidData(ruler) && ruler->GetLocation() != nullptr
                                      ? ruler->GetLocation()->GetSquare()
                                      : nullptr;
            messages.ShowNarration({kFoodRunOut, {force}}, kMessagePosition, kDefaultStyle);
            messages.QueueMapMessageInListMode({kFoodRunOutListed, {force}}, kNewsEntry, square,
                                               force);
            messages.ShowNarration({kHungerWarning, {force}}, kMessagePosition, kDefaultStyle);
            messages.QueueMapMessageInListMode({kHungerWarningListed, {force}}, kNewsEntry, square,
                                               force);
        }
    }
    const int day = GetGameState().GetDay();
    for (CGameData* record : units) {
        auto* unit = static_cast<CUnitData*>(record);
        // Guards the unchecked use of the top force in FeedUnit.
        if (!IsValidData(unit->GetTopForce())) {
            continue;
        }
        // A routed unit goes hungry even when food is left, though its share was already counted
        // in the need.
        if (left > 0 && unit->GetState() != kUnitRouted) {
            FeedUnit(*force, unit, day);
        } else if (Starve(unit) || !IsValidData(unit)) {
            // The unit may be gone after starving, so its morale must not be read any more.
            continue;
        }
        // Applies to fed units as well: one at morale 1 that tires by a point on campaign is
        // beaten the same day.
        if (unit->GetMorale() <= 0) {
            HideAndAnnihilate(unit, true);
        }
    }
}

// --- Unit states ------------------------------------------------------------------------------

void AgeUnitStates() {
    CUnitList units;
    units.SelectAll();
    for (CGameData* record : units) {
        auto* unit = static_cast<CUnitData*>(record);
        // Units on an officer's mission keep their state and its remaining days untouched.
        if (IsOnOfficerMission(*unit)) {
            continue;
        }
        // Done ahead of the state checks, so order days run down for units in the normal state
        // too.
        if (unit->HasMilitaryOrder()) {
            unit->SetFlags(CUnitData::kFlagDeployed, true);
            unit->SetFlags(CUnitData::kFlagReturning, false);
            unit->CountDownOrderDays(1);
        }
        // A state with no days left is simply dropped here, without the morale cost or the
        // recovery that a state running out below brings.
        if (unit->GetStateDays() <= 0) {
            if (unit->GetState() != kUnitNormal) {
                unit->SetState(kUnitNormal);
            }
            continue;
        }
        // With 2 days left the count falls to 1 and the state holds; with 1 left it reaches 0 and
        // the ending below runs today.
        if (unit->CountDownStateDays(1) > 0) {
            continue;
        }
        // A state that is neither elated nor in the range below is left standing with 0 days, and
        // the next day's pass resets it to normal.
        const int state = unit->GetState();
        if (state == kUnitElated) {
            // Elation costs morale only under a military order; a unit without one returns to
            // normal with its morale unchanged.
            if (unit->HasMilitaryOrder()) {
                const CForceData* force = unit->GetForce();
                if (IsValidData(force) && force->IsPlayerForce() != 0) {
                    WorldMessages().QueueMapMessageInListMode({kElationEnds, {unit->GetLeader()}},
                                                              kNewsEntry, unit->GetSquare(), unit);
                }
                ChangeUnitMorale(nullptr, unit, kElationCost, true);
            }
            // Checked after the cost, which can use up what morale was left; such a unit is beaten
            // instead of returning to normal.
            if (unit->GetMorale() > 0) {
                unit->SetState(kUnitNormal);
            } else {
                HideAndAnnihilate(unit, false);
            }
        } else if (state >= kUnitDeceived && state <= kUnitRouted) {
            // The range test depends on the order of the state values: every state numbered from
            // deceived to routed recovers this way.
            unit->RecoverState();
        }
    }
}

// --- Tutorial hints --------------------------------------------------------------------------

void ShowTutorialHints() {
    const CScenarioInfo& scenario = GetScenarioInfo();
    if (scenario.scenarioKind != CScenarioInfo::kKindTutorial || scenario.scenarioNumber != 0) {
        return;
    }
    const CGameState& state = GetGameState();
    const int day = state.GetDay();
    // Lets through days whose last digit is 1, 4 or 7: day 14 gives 4 % 3 = 1, while day 10 gives
    // 0.
    if ((day % 10) % 3 != 1) {
        return;
    }
    CPersonData* guide = GetPersonByKey(kGuideKey);
    // Without a valid guide no hint appears at all, even from the groups that don't name him.
    if (!IsValidData(guide)) {
        return;
    }
    const CForceData* top = guide->GetTopForce();
    // The hints point at the home of the guide's ruler, or at no square when his top force is
    // invalid.
    CSquareData* square = IsValidData(top) ? top->GetRulerHomeSquare() : nullptr;
    for (const HintGroup& group : kHintGroups) {
        if (group.eventCounter != state.eventCounter || group.group != day / 3) {
            continue;
        }
        std::vector<const CGameData*> records;
        if (group.namesGuide) {
            records.push_back(guide);
        }
        for (int i = 0; i < kHintsPerGroup; ++i) {
            // The ids run on from the first text: 9851 yields 9851, 9852 and 9853.
            WorldMessages().QueueMapMessageInListMode(
                {group.firstText + static_cast<uint32_t>(i), records}, kNewsEntry, square, nullptr);
        }
    }
}

// --- Officers' lines ---------------------------------------------------------------------------

void SpeakOfficersLines() {
    CUnitList units;
    units.SelectAll();
    ClearDayMarks(units);
    // The lines only speak: no unit moves or changes its order while they
    // are chosen, so who acts on whom is gathered once.
    const CActingUnits acting;
    std::vector<Situation> situations;
    // The vector is complete before any address into it is taken below, so those pointers stay
    // good.
    situations.reserve(static_cast<size_t>(units.GetCount()));
    for (CGameData* record : units) {
        situations.push_back(SituationOf(static_cast<CUnitData*>(record), acting));
    }
    for (const LineCategory& category : kLineCategories) {
        // All units of a row are placed before any of them speaks, which keeps the messages
        // grouped in table order.
        std::vector<const Situation*> placed;
        for (const Situation& s : situations) {
            // The mark is tested first, which spares a placed unit the later conditions and the
            // counting they may start.
            if (s.unit->GetLinkWord() != kLinesDayMark && category.matches(s)) {
                // Set on matching, not on speaking: a unit whose chance roll fails gets no second
                // try in a later row.
                s.unit->SetLinkWord(kLinesDayMark);
                placed.push_back(&s);
            }
        }
        for (const Situation* s : placed) {
            SpeakLine(category, *s);
        }
    }
    ClearDayMarks(units);
}
