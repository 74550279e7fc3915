/*
 * Builds a ready-made game in the global world tables and stores it as a save file. WriteDemoSave
 * makes the folder, points the game at the demo data and fixes the random seed, then calls
 * SaveAnUrgeToSubmit, which loads the scenario, has ArrangeAnUrgeToSubmit alter the loaded records
 * and writes the result. The envoy's pointer doubles as the success flag on the way back up. The
 * data folder and the random generator are shared by the whole program, so both are set again
 * before the outcome is reported.
 */
#include "tools/demo_world/demo_saves.h"

#include <cstdlib>
#include <system_error>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/new_game_setup.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/user_folders.h"
#include "tests/fixtures/fixed_save_clock.h"

namespace demo {

CPersonData* ArrangeAnUrgeToSubmit(CForceData& player, CForceData& urging) {
    constexpr int kPolitics = 3;
    constexpr int kStrongPolitics = 110;
    constexpr int kBadTerms = 30;
    constexpr int kHighStanding = 900;
    urging.SetBaseStanding(kHighStanding);
    urging.RecalcStanding(true);
    player.SetBaseStanding(0);
    player.RecalcStanding(true);
    urging.SetRelationBoth(&player, kBadTerms);
    player.GetRuler()->SetAmbition(0);
    // Garrisons are passed over, so only armies in the field are filled up.
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && unit->GetTopForce() == &urging) {
            unit->SetSoldiers(kMaxUnitSoldiers, kMaxUnitSoldiers);
            unit->SetReserveSoldiers(kScenarioReserveCap, kScenarioReserveCap);
        }
    }
    CIntPoint seat;
    player.GetRuler()->GetLocationHome()->GetCenterSquare(seat);
    CPersonData* envoy = nullptr;
    int distance = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city) || city->GetTopForce() != &urging) {
            continue;
        }
        CIntPoint square;
        city->GetCenterSquare(square);
        // Distance is counted along the axes: from a seat at (7, 14) to a city at (10, 10) it is 3
        // + 4 = 7. The strict comparison below keeps the first officer found when distances tie,
        // so the lowest city index wins, then the lowest person index.
        const int d = std::abs(square.x - seat.x) + std::abs(square.y - seat.y);
        for (int n = 0; n < kPersonCount; ++n) {
            CPersonData* officer = GetPersonData(n);
            if (IsValidData(officer) && officer->GetStatus() == kStatusOfficer &&
                officer->GetLocationHome() == city && (envoy == nullptr || d < distance)) {
                envoy = officer;
                distance = d;
            }
        }
    }
    if (envoy != nullptr) {
        envoy->SetBaseAbility(kPolitics, kStrongPolitics);
        envoy->RecalcAbilities();
    }
    return envoy;
}

CPersonData* SaveAnUrgeToSubmit(const std::string& path, const std::string& note) {
    if (!StartScenario(kUrgeScenario)) {
        return nullptr;
    }
    // The realms are looked up only after the scenario has loaded, since loading fills the tables
    // they come from.
    CForceData& realm = *GetForceData(kUrgedRealm);
    CPersonData* envoy = ArrangeAnUrgeToSubmit(realm, *GetForceData(kUrgingRealm));
    // The force menu's choice, then the new game's set-up.
    realm.SetPlayerControlled(true);
    realm.SetPlayerNumber(0);
    StartGameAfterSetup();
    // Only the start moves, not the current day, so the game counts as 200 days old.
    GetScenarioInfo().startDay -= kUrgeDaysBefore;
    // Without an envoy the writer is never called, so no file is written.
    return envoy != nullptr && WriteSaveFile(path, note) ? envoy : nullptr;
}

std::string DemoSaveFileName() {
    return SaveSlotFileName(kDemoSaveSlot);
}

bool WriteDemoSave(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path saves = folder / platform::kSaveDataFolder;
    std::error_code made;
    std::filesystem::create_directories(saves, made);
    if (made) {
        error = "cannot make " + saves.string() + ": " + made.message();
        return false;
    }
    const std::filesystem::path installed = GetInstalledDataFolder();
    SetInstalledDataFolder(folder);
    // No registered officers of whoever writes the data join the game.
    fixtures::ScratchSaves scratch;
    const std::filesystem::path save = saves / DemoSaveFileName();
    // The set-up's draws (an item without a place, a fictional game's
    // persons) come from one seed, so the same data gives the same bytes.
    const int seed = game_grand();
    // The number drawn above reseeds the generator after the write, so later draws do not go on
    // from seed 1.
    game_srand(1);
    const bool written =
        SaveAnUrgeToSubmit(save.string(), platform::Utf8ToCp950("勸降").value_or("")) != nullptr;
    game_srand(seed);
    // Restored before the result is looked at, so a failed write also leaves the caller's folder
    // in place.
    SetInstalledDataFolder(installed);
    if (!written) {
        error = "cannot write " + save.string();
    }
    return written;
}

}  // namespace demo
