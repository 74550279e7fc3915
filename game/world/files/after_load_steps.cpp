/*
 * Turns freshly loaded records into a world ready for play by rebuilding links, lists and totals.
 * StartScenario and StartTutorial share StartFrom, which reads the file, resets and fills the
 * world, then calls RunAfterLoadSteps with newGame true; a loaded save takes the same path with it
 * false. The steps work on the global record tables and add to lists held by units, forces and
 * buildings without emptying them here, so they belong right after a load. TutorialSetup and
 * ApplyDifficulty are separate calls that adjust forces once the world stands.
 */
#include "game/world/files/after_load_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/world/files/game_options.h"
#include "game/world/files/registered_files.h"
#include "game/world/files/scenario_file.h"
#include "game/world/files/special_force.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

// Game flags and the start date from which a scenario has them.
struct HistoricalFlag {
    int year;
    int month;
    int day;
    int flag;
};
// Each row is year, month, day and flag number. Every row is tested on its own, so the rows need
// no date order and several may share a date.
constexpr HistoricalFlag kHistoricalFlags[] = {
    {220, 10, 24, 0}, {192, 4, 1, 1},   {192, 5, 1, 2},  {207, 10, 1, 3},  {207, 10, 1, 4},
    {207, 10, 1, 5},  {219, 10, 1, 8},  {234, 9, 1, 9},  {227, 10, 1, 10}, {211, 1, 1, 12},
    {210, 1, 1, 13},  {200, 11, 1, 14}, {209, 1, 1, 15},
};

// State titles 4..8 are the hidden forces'.
constexpr int kFirstHiddenTitle = 4;
constexpr int kLastHiddenTitle = 8;
// Caps food as well as funds in ApplyDifficulty.
constexpr int kMaxFunds = 1000000;
constexpr int kAdvancedGarrisonSoldiers = 10000;
// The two leader values are person keys for GetPersonByKey, not indexes into the person table.
constexpr int kTutorialLeaderKey = 36;
constexpr int kLastTutorialLeaderKey = 60;
constexpr int kTutorialCity = 28;
constexpr int kTutorialCityMorale = 95;

// Dereferences the force, so callers test it with IsValidData first. A hidden force does not count
// as a computer force, so ApplyDifficulty gives it no bonus.
bool IsComputerForce(const CForceData* force) {
    return !force->IsInfoHidden() && !force->IsPlayerControlled();
}

// Full names compare character by character by code value: for code page
// 950 that is the order of the unsigned bytes, a shorter name first.
bool NameBefore(const std::string& a, const std::string& b) {
    // Plain char may be signed: a byte 0xA4 would then be -92 and sort before 'A' (65). As uint8_t
    // it is 164 and sorts after it.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
}

}  // namespace

void SetHistoricalFlagsByStartDate() {
    for (const HistoricalFlag& entry : kHistoricalFlags) {
        // Flags are only turned on here, never cleared. A start on 1 October 207 sets flags 1, 2,
        // 14, 3, 4 and 5; the rows from 209 onward are not yet reached.
        if (IsStartDateOnOrAfter(entry.year, entry.month, entry.day)) {
            SetGameFlag(entry.flag, true);
        }
    }
}

// A valid holder who is not dead takes the item whatever its state. Otherwise only states 1 and 2
// are handled, and an item in another state is left as it is.
void PlaceItem(CItemData* item) {
    CPersonData* owner = item->GetHolder();
    if (IsValidData(owner) && owner->GetStatus() != kStatusDead) {
        owner->TakeItem(item, false);
        return;
    }
    // State 2 falls back to state 1 at location 0, which the next test checks like any other
    // location: a random city is drawn only if no building is found there.
    if (item->GetState() == 2) {
        item->SetState(1);
        item->SetLocation(0);
    }
    if (item->GetState() == 1 && GetChiikiBuildingByIndex(item->GetLocationNumber()) == nullptr) {
        if (CChiikiBuildingData* city = PickRandomCity()) {
            item->SetLocation(city->GetNumber());
        }
    }
}

void PlaceItems() {
    for (int i = 0; i < kItemCount; ++i) {
        PlaceItem(GetItemData(i));
    }
}

void PlacePersons() {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // An invalid record counts as dead, so GetStatus is asked only of valid ones.
        const int status = IsValidData(person) ? person->GetStatus() : kStatusDead;
        if (status == kStatusDead || status == kStatusOutside) {
            continue;
        }
        person->RecalcAbilities();
        CUnitData* unit = person->GetLocation();
        // A waiting person, or one without a location, joins no list but has had the abilities
        // recalculated above.
        if (status != kStatusWaiting && unit != nullptr) {
            if (status == kStatusFree) {
                unit->FreePersons().push_back(person);
            } else if (status == kStatusUndiscovered) {
                unit->UnknownPersons().push_back(person);
            } else if (status == kStatusCaptive) {
                unit->Captives().push_back(person);
            } else {
                // All remaining statuses land here, strategists included, so a new status without
                // its own branch would be listed among the officers.
                unit->Officers().push_back(person);
            }
        }
        CForceData* top = person->GetTopForce();
        // The first strategist in table order takes the post; one the force already has is not
        // replaced.
        if (status == kStatusStrategist && IsValidData(top) && top->GetStrategist() == nullptr) {
            top->SetStrategist(person);
        }
    }
}

void LinkCities() {
    int count = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        // Done before the validity test, so unused city records get type 0 too. The links and the
        // count cover valid cities only.
        city->SetBuildingType(0);
        if (!IsValidData(city)) {
            continue;
        }
        if (CForceData* force = city->GetForce(); IsValidData(force)) {
            force->AddCity(city);
        }
        city->BuildTerritory();
        ++count;
    }
    GetGameState().cityCount = count;
}

void RefreshForces(bool newGame) {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce()) {
            continue;
        }
        force->RecalcStanding(true);
        // Read after the standing is recalculated, so that a title changed by it is the one
        // tested.
        const int title = force->GetKokugouIndex();
        // A save keeps the hidden marks it was loaded with; only a new game derives them from the
        // title.
        if (newGame && title >= kFirstHiddenTitle && title <= kLastHiddenTitle) {
            force->SetInfoHidden(true);
        }
        // A file may name several rulers or commanders: the leader is
        // appointed again and the other commanders become officers.
        if (force->HasSeveralChiefs() && IsValidData(force->GetLeader())) {
            force->AppointLeader(force->GetLeader());
        }
    }
}

void CountOpenSquares() {
    for (int i = 0; i < kSquareCount; ++i) {
        CSquareData* square = GetSquareData(i);
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(square->GetBuildingNumber());
        if (building == nullptr) {
            continue;
        }
        // The two flags are tested independently: a marked square still counts as open unless it
        // is excluded as well.
        if ((square->GetFlags() & CSquareData::kFlagMarked) != 0) {
            building->AddMarkedSquare(square);
        }
        if ((square->GetFlags() & CSquareData::kFlagExcluded) == 0) {
            building->AddOpenSquares(1);
        }
    }
}

void ApplyUnitFormations() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || (unit->GetFlags() & CUnitData::kFlagMission) != 0) {
            continue;
        }
        // The list is a local that is dropped afterwards, so the result lives in the officers it
        // names, not in the list.
        if (const CJinkeiData* formation = unit->GetLandFormation()) {
            CKeldDataList officers;
            unit->CopyOfficerList(officers);
            formation->AssignPositions(officers);
        }
        // Stands outside the formation test: a unit without a land formation is deployed too.
        unit->SetFlags(CUnitData::kFlagDeployed, true);
    }
}

void NumberPersonsBySortOrder() {
    // Keeps each full name built once, so the sort compares stored strings instead of building
    // them at every comparison.
    struct Named {
        CPersonData* person;
        std::string name;
    };
    std::vector<Named> persons;
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person)) {
            persons.push_back({person, person->FullNameText()});
        }
    }
    // Stable, so persons with equal names keep their table order and the same records give the
    // same numbering.
    std::stable_sort(persons.begin(), persons.end(),
                     [](const Named& a, const Named& b) { return NameBefore(a.name, b.name); });
    // Numbers run from 0 without gaps over the valid persons; invalid records receive none.
    for (size_t i = 0; i < persons.size(); ++i) {
        persons[i].person->SetNameOrder(static_cast<int>(i));
    }
}

// The order matters: cities join their forces before RefreshForces recalculates standings, and
// square counting waits until buildings and forces are linked.
void RunAfterLoadSteps(bool newGame) {
    SetHistoricalFlagsByStartDate();
    PlaceItems();
    PlacePersons();
    RelinkUnitsToForces();
    LinkCities();
    RefreshForces(newGame);
    LinkKokugouToAreas();
    // Skipped for a save, so its morale, commanders and officer positions are not derived afresh.
    if (newGame) {
        for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
            CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
            if (!IsValidData(building)) {
                continue;
            }
            // A city's garrison always takes the morale; a regional
            // building's only when it stands and is finished.
            const bool standing =
                i < kCityCount || (!building->IsVacant() && !building->IsUnderConstruction());
            if (standing) {
                building->Garrison().SetMorale(building->GetStandingScore());
            }
        }
        // Comes before ApplyUnitFormations, so officers get their places only after the commanders
        // are settled.
        ReselectCommandersOfAllUnits(false);
        ApplyUnitFormations();
    }
    CountOpenSquares();
    RebuildAllBuildingSquareLists();
    NumberPersonsBySortOrder();
}

// Works on the present amounts, so a second call would compound: 1000 funds become 1400 and then
// 1960 on advanced.
void ApplyDifficulty() {
    const bool advanced = GetGameState().difficulty == 1;
    if (advanced) {
        for (int i = 0; i < kCityCount; ++i) {
            CCityData* city = GetCityData(i);
            CForceData* owner = IsValidData(city) ? city->GetForce() : nullptr;
            if (IsValidData(owner) && IsComputerForce(owner)) {
                city->AddGarrisonSoldiers(kAdvancedGarrisonSoldiers);
            }
        }
    }
    // Counted in tenths: 14 means 1.4 times, 12 means 1.2 times. The 64-bit type keeps the product
    // from overflowing int before the cap. Funds of 800000 become 1120000 on advanced and are cut
    // to 1000000; otherwise they become 960000. Fractions are dropped, so 7 times 1.2 gives 8.
    const int64_t multiplier = advanced ? 14 : 12;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !IsComputerForce(force)) {
            continue;
        }
        force->SetFunds(
            static_cast<int>(std::min<int64_t>(force->GetFunds() * multiplier / 10, kMaxFunds)));
        force->SetFood(
            static_cast<int>(std::min<int64_t>(force->GetFood() * multiplier / 10, kMaxFunds)));
    }
}

void SetupTutorialForce() {
    const CScenarioInfo& info = GetScenarioInfo();
    if (info.scenarioKind != CScenarioInfo::kKindTutorial) {
        return;
    }
    int key = 0;
    if (info.scenarioNumber >= 0 && info.scenarioNumber <= 4) {
        key = kTutorialLeaderKey;
        CCityData* city = GetCityData(kTutorialCity);
        if (IsValidData(city)) {
            city->Garrison().SetMorale(kTutorialCityMorale);
        }
    } else if (info.scenarioNumber == 5) {
        key = kLastTutorialLeaderKey;
    } else {
        return;
    }
    // Without a valid person or top force the setup ends quietly; the city morale set above stays.
    CPersonData* person = GetPersonByKey(key);
    CForceData* top = IsValidData(person) ? person->GetTopForce() : nullptr;
    if (!IsValidData(top)) {
        return;
    }
    top->SetPlayerControlled(true);
    top->SetPlayerNumber(0);
    GetGameState().tutorialForce = top;
}

void ApplyTutorialOptions() {
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    // Saving comes first so that LoadGameConfig can bring the player's own settings back. A failed
    // save is reported, but the tutorial values are applied all the same.
    if (!options.Save()) {
        platform::ReportWarning("options", "the options were not saved before the tutorial");
    }
    options.Put(GameOption::kMessageSpeed, 2);
    options.Put(GameOption::kGameReport, 1);
}

void LoadGameConfig() {
    platform::Service<IGameOptions>::Get().Load();
}

// Must follow StartTutorial: the after-load steps set each valid city's garrison morale from its
// standing score and would overwrite the tutorial's 95.
void TutorialSetup() {
    CGameState& state = GetGameState();
    state.eventCounter = 0;
    state.flagWordB = 0;
    SetupTutorialForce();
    ApplyTutorialOptions();
    DissolveSpecialForce(true);
}

namespace {

// A scenario game also takes the player's registered officers and items; a
// tutorial plays with its own.
bool StartFrom(const std::string& path, bool registered) {
    std::vector<uint8_t> stream;
    if (!ReadScenarioFile(path, stream)) {
        return false;
    }
    ResetWorld();
    LoadWorldFromBuffer(stream);
    // Loaded before the after-load steps, so that registered persons and items are placed and
    // numbered together with the scenario's own.
    if (registered) {
        // Either file may be missing or refused (each says why): the game
        // then starts with the places the scenario gives.
        static_cast<void>(LoadTourokuPersonFile());
        static_cast<void>(LoadRegisteredItemFile());
    }
    RunAfterLoadSteps(true);
    return true;
}

}  // namespace

bool StartScenario(int n) {
    return StartFrom(ScenarioFileName(n), true);
}

bool StartTutorial(int n) {
    return StartFrom(TutorialFileName(n), false);
}
