#include "tools/selfplay/self_play.h"

#include "Library/KelCalc/KelCalc.h"
#include "app/keld_doc.h"
#include "game/flow/game_mode.h"
#include "game/flow/play_process.h"
#include "game/flow/root_process.h"
#include "game/world/after_load_steps.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/scenario_file.h"
#include "game/world/world_tables.h"

namespace selfplay {
namespace {

// The year from which the calendar ends the game.
constexpr int kYearLimit = 350;

}  // namespace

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
    std::string line = "year " + std::to_string(summary.year) + ": " +
                       std::to_string(summary.citiesPerForce.size()) + " forces; cities";
    for (const auto& [force, cities] : summary.citiesPerForce) {
        line += " " + std::to_string(force) + ":" + std::to_string(cities);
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

CSelfPlay::CSelfPlay() = default;

CSelfPlay::~CSelfPlay() {
    // The document's processes go before the engines they format with.
    doc_.reset();
    SetGameMode(kGameModeNone);
}

bool CSelfPlay::Open(const std::filesystem::path& dataFolder, std::string& error) {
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
    if (!StartScenario(0)) {
        error = "scenario 0 was refused: " + ScenarioFileName(0);
        return false;
    }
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
    return true;
}

const CPlayProcess* CSelfPlay::Play() const {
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
        doc_->StepProcess();
        const CPlayProcess* play = Play();
        // Whatever mode is asked for, the play process unwinds for it: this
        // game is over (the calendar asks for the ending or the logo).
        if (HasPendingGameMode() || play == nullptr) {
            end_ = FindVictorForce() != nullptr             ? GameEnd::kVictor
                   : GetGameState().GetYear() >= kYearLimit ? GameEnd::kYearLimit
                                                            : GameEnd::kEnded;
            return false;
        }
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

}  // namespace selfplay
