#pragma once
// Headless self-play: the game's document steps a new game of scenario 0 in
// which no force is the player's, so the computer player gives every order,
// and nothing is shown or asked (no screen service is installed). The
// driver program and the long tests play through it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/messages/message_engine.h"

class CKeldDoc;
class CPlayProcess;

namespace selfplay {

// Why a game stopped.
enum class GameEnd {
    kPlaying,    // not yet
    kVictor,     // one force has won
    kYearLimit,  // the year 350 came
    kEnded,      // the game ended for another reason (no force left)
    kStalled,    // a turn did not end within the step limit
};

// The world at a year's end: the year, and each valid force with the
// number of its own cities.
struct YearSummary {
    int year = 0;
    std::vector<std::pair<int, int>> citiesPerForce;
};

// The summary of the world in memory, for `year`.
YearSummary SummariseYear(int year);
// "year 191: 9 forces; cities 0:3 1:2 ..." (the same for the same world).
std::string SummaryLine(const YearSummary& summary);
std::string EndText(GameEnd end);

// What the war brought since the tally was last reset: units sent out onto
// the map (not on a mission, a field work or a transport), map combats
// fought, regional buildings and cities taken from another realm, and
// persons who died.
struct WarTally {
    int sorties = 0;
    int combats = 0;
    int captures = 0;
    int capturedCities = 0;  // of the captures
    int deaths = 0;
};

// "sorties 3, combats 12, captured 2 (cities 1), deaths 4".
std::string TallyText(const WarTally& tally);

class CSelfPlay {
public:
    // Steps a turn may take before the game counts as stalled.
    static constexpr int kTurnStepLimit = 2000000;

    CSelfPlay();
    ~CSelfPlay();
    CSelfPlay(const CSelfPlay&) = delete;
    CSelfPlay& operator=(const CSelfPlay&) = delete;

    // Opens the message archives of the data folder and installs them, and
    // makes the folder the one installed scenarios are read from. False, with
    // the reason, when an archive cannot be opened.
    [[nodiscard]] bool Open(const std::filesystem::path& dataFolder, std::string& error);
    // A new game of scenario 0 with every force the computer's, KelCalc's
    // generator seeded with `seed`; stepped until its play process runs,
    // before its first turn changed anything. False, with the reason, when the scenario is refused.
    [[nodiscard]] bool Start(uint32_t seed, std::string& error);
    // Plays one turn of ten days: steps until the next turn starts. False
    // once the game has ended (End() says why), and before a game started.
    bool PlayTurn();

    GameEnd End() const { return end_; }
    // Turns played since Start.
    int Turns() const { return turns_; }
    // The war since Start or the last ResetTally.
    const WarTally& Tally() const { return tally_; }
    void ResetTally() { tally_ = WarTally(); }

private:
    // The root's play process, or null.
    const CPlayProcess* Play() const;
    // One step of the document, and the tally of what it did: each map
    // combat is counted when its first attacker strikes; units newly on the
    // map, buildings that changed realm and the dead are counted whenever
    // the date moves on, against the world as it was the day before.
    void StepAndTally();
    void TakeWorldSample(bool count);

    struct WorldSample {
        int day = -1;
        int dead = 0;
        std::vector<bool> deployed;
        // Per regional building (cities included): its force and that
        // force's realm, -1 for none.
        std::vector<std::pair<int, int>> holders;
    };

    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
    std::unique_ptr<CKeldDoc> doc_;
    GameEnd end_ = GameEnd::kPlaying;
    int turns_ = 0;
    WarTally tally_;
    WorldSample sample_;
    // The combat last counted, until the day's combat pass takes the next.
    const void* countedCombat_ = nullptr;
};

}  // namespace selfplay
