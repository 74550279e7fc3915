/*
 * Drives whole games without a screen and counts what the war brings by watching the world from
 * outside. Open installs the message engines, Start loads the scenario and steps the document
 * until a play process is active, and PlayTurn then steps it through one turn at a time. During
 * turns each step goes through StepAndTally, which spots combats in the process tree and, once the
 * date has moved, compares a new WorldSample with the last. World, game mode and random generator
 * are reached through global functions, so two CSelfPlay objects would share them.
 */
#include "tools/selfplay/self_play.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "app/keld_doc.h"
#include "game/flow/game_mode.h"
#include "game/flow/map_combat.h"
#include "game/flow/play_process.h"
#include "game/flow/root_process.h"
#include "game/flow/turn_master.h"
#include "game/world/after_load_steps.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"
#include "game/world/scenario_file.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace selfplay {
namespace {

// The year from which the calendar ends the game.
constexpr int kYearLimit = 350;

// Units out on a mission, a field work or a transport are no sortie.
constexpr uint32_t kNoSortie =
    CUnitData::kFlagMission | CUnitData::kFlagConstruction | CUnitData::kFlagTransport;

}  // namespace

// The counts come from the world as it stands at the call; the year is only a label. A caller that
// waits for the year to change passes the year just ended.
YearSummary SummariseYear(int year) {
    YearSummary summary;
    summary.year = year;
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            summary.citiesPerForce.emplace_back(i, force->CountOwnCities());
        }
    }
    return summary;
}

std::string SummaryLine(const YearSummary& summary) {
    std::string line = "year ";
    line.append(std::to_string(summary.year))
        .append(": ")
        .append(std::to_string(summary.citiesPerForce.size()))
        .append(" forces; cities");
    for (const auto& [force, cities] : summary.citiesPerForce) {
        line.append(" ").append(std::to_string(force)).append(":").append(std::to_string(cities));
    }
    return line;
}

std::string EndText(GameEnd end) {
    switch (end) {
        case GameEnd::kPlaying:
            return "still playing";
        case GameEnd::kVictor:
            return "a force has won";
        case GameEnd::kYearLimit:
            return "the year limit came";
        case GameEnd::kEnded:
            return "the game ended";
        case GameEnd::kStalled:
            return "a turn did not end";
    }
    return std::string();
}

std::string TallyText(const WarTally& tally) {
    return "sorties " + std::to_string(tally.sorties) + ", combats " +
           std::to_string(tally.combats) + ", captured " + std::to_string(tally.captures) +
           " (cities " + std::to_string(tally.capturedCities) + "), deaths " +
           std::to_string(tally.deaths);
}

CSelfPlay::CSelfPlay() = default;

CSelfPlay::~CSelfPlay() {
    // The document's processes go before the engines they format with.
    doc_.reset();
    // The game mode is global and outlives this object, so it is put back for whatever runs next.
    SetGameMode(kGameModeNone);
}

bool CSelfPlay::Open(const std::filesystem::path& dataFolder, std::string& error) {
    // The installed engines are held by raw pointers into engines_, so they are uninstalled before
    // engines_ is replaced. After a failure none are installed.
    installed_.reset();
    engines_ = MessageEngines();
    if (!OpenMessageEngines(dataFolder, engines_, error)) {
        return false;
    }
    installed_.emplace(engines_.gameText.get(), engines_.biography.get());
    SetInstalledDataFolder(dataFolder);
    return true;
}

bool CSelfPlay::Start(uint32_t seed, std::string& error) {
    doc_.reset();
    SetGameMode(kGameModeNone);
    end_ = GameEnd::kPlaying;
    turns_ = 0;
    tally_ = WarTally();
    countedCombat_ = nullptr;
    if (!StartScenario(0)) {
        error = "scenario 0 was refused: " + ScenarioFileName(0);
        return false;
    }
    // Seeding comes after the scenario has loaded and before the document exists, so the seed
    // governs the draws from here on, whatever loading drew.
    game_srand(static_cast<int>(seed));
    // The document installs the computer player and the events for its life.
    doc_ = std::make_unique<CKeldDoc>();
    SetGameMode(kGameModeNewGame);
    for (int steps = 0; Play() == nullptr; ++steps) {
        if (steps == kTurnStepLimit) {
            error = "the game did not start";
            return false;
        }
        doc_->StepProcess();
    }
    // Only sets the baseline: without it the first day would be compared with the sample of an
    // earlier game.
    TakeWorldSample(false);
    return true;
}

const CPlayProcess* CSelfPlay::Play() const {
    // Gives null while another process, or none, is the root's active child. The document must
    // exist, which the callers ensure.
    return dynamic_cast<const CPlayProcess*>(doc_->GetRootProcess().GetActiveChild());
}

bool CSelfPlay::PlayTurn() {
    if (doc_ == nullptr || end_ != GameEnd::kPlaying) {
        return false;
    }
    // The play process runs the turn master from the state "running" on;
    // when it leaves that state it has linked the next turn's calendar,
    // which has changed nothing yet.
    bool running = false;
    for (int steps = 0; steps < kTurnStepLimit; ++steps) {
        StepAndTally();
        const CPlayProcess* play = Play();
        // Whatever mode is asked for, the play process unwinds for it: this
        // game is over (the calendar asks for the ending or the logo).
        if (HasPendingGameMode() || play == nullptr) {
            // The order decides the reason: a victor found in the year 350 counts as a victory,
            // not as the year limit. The turn broken off here is not added to turns_.
            end_ = FindVictorForce() != nullptr             ? GameEnd::kVictor
                   : GetGameState().GetYear() >= kYearLimit ? GameEnd::kYearLimit
                                                            : GameEnd::kEnded;
            return false;
        }
        // A state other than "running" ends the turn only after "running" was seen in this call;
        // before that it belongs to the turn's lead-in, and stepping goes on.
        if (play->GetState() == kStateRunning) {
            running = true;
        } else if (running) {
            ++turns_;
            return true;
        }
    }
    end_ = GameEnd::kStalled;
    return false;
}

void CSelfPlay::StepAndTally() {
    doc_->StepProcess();
    const CProcess* deepest = doc_->GetRootProcess().GetDeepest();
    if (const auto* combat = dynamic_cast<const CMapCombatProcess*>(deepest)) {
        // A combat stays deepest over many steps, so it is counted once, and only when it has an
        // attacker. If some other process becomes deepest for a while, countedCombat_ stays, and
        // the same combat is not counted again on its return.
        if (combat != countedCombat_ && combat->GetCurrentAttacker() != nullptr) {
            ++tally_.combats;
            countedCombat_ = combat;
        }
    } else if (dynamic_cast<const CDailyCombatProcess*>(deepest) != nullptr) {
        // The next combat may be made where the last one was.
        countedCombat_ = nullptr;
    }
    // The tables are scanned only when the date moves, so a unit that goes out and returns between
    // two samples leaves no trace in the tally.
    if (GetGameState().currentDay != sample_.day) {
        TakeWorldSample(true);
    }
}

void CSelfPlay::TakeWorldSample(bool count) {
    WorldSample now;
    now.day = GetGameState().currentDay;
    for (int i = 0; i < kPersonCount; ++i) {
        const CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetStatus() == kStatusDead) {
            ++now.dead;
        }
    }
    now.deployed.resize(kUnitCount);
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        now.deployed[static_cast<size_t>(i)] = IsValidData(unit) && !unit->IsGarrison() &&
                                               unit->IsDeployed() &&
                                               (unit->GetFlags() & kNoSortie) == 0;
    }
    now.holders.resize(kChiikiBuildingCount, {-1, -1});
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        // An empty site or an obstacle answers with its city's force: it
        // goes with the city and is taken by nobody on its own.
        const bool followsCity =
            building != nullptr && (building->IsVacant() || building->IsObstacle());
        const auto* force = building != nullptr && !followsCity
                                ? DowncastIfValid<CForceData>(building->GetForce())
                                : nullptr;
        if (force != nullptr) {
            now.holders[static_cast<size_t>(i)] = {force->GetIndex(), force->GetTopForceIndex()};
        }
    }
    if (count && sample_.day >= 0) {
        // This is the net rise in dead persons: 12 then 15 adds 3, while a fall from 15 to 14 adds
        // nothing rather than lowering the tally.
        tally_.deaths += std::max(0, now.dead - sample_.dead);
        for (size_t i = 0; i < now.deployed.size(); ++i) {
            // Only the change from not deployed to deployed counts, so a unit that stays out for
            // many days is one sortie.
            tally_.sorties += now.deployed[i] && !sample_.deployed[i] ? 1 : 0;
        }
        for (size_t i = 0; i < now.holders.size(); ++i) {
            const auto [was, wasRealm] = sample_.holders[i];
            const auto [is, isRealm] = now.holders[i];
            // Both holders must exist, and both force and realm must differ. From {3, 3} to {5, 1}
            // is a capture; {3, 1} to {5, 1} is a handover within a realm, and {3, 3} to {3, 1} is
            // a force changing its realm while keeping the building.
            if (was >= 0 && is >= 0 && is != was && isRealm != wasRealm) {
                ++tally_.captures;
                // Relies on the cities taking the first kCityCount places among the regional
                // buildings.
                tally_.capturedCities += i < static_cast<size_t>(kCityCount) ? 1 : 0;
            }
        }
    }
    // Replaced even when nothing was counted, so each change is measured once, against the latest
    // sample. ResetTally leaves the sample alone, so a reset between turns loses no comparison.
    sample_ = std::move(now);
}

}  // namespace selfplay
