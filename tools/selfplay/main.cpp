// Plays the demo world (or the scenario 0 of another data folder) by itself,
// headless:
//   keld_selfplay [--data DIR] [--seed N] [--years N] [--saves DIR]
// After each year it prints the year, the forces alive with their cities,
// the year's sorties, combats, captured buildings and deaths, and the turns
// per second; at the end, why it stopped. The game auto-saves every
// turn into the documents folder; the driver moves that folder to --saves
// (by default "selfplay_saves" beside the build's demo data), so that a
// player's own auto-saves are never overwritten by a demo game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/shell/data_folder.h"
#include "game/world/records/game_state.h"
#include "tools/selfplay/self_play.h"

namespace {

struct Options {
    std::string data;
    std::string saves;
    uint32_t seed = 1;
    int years = 10;
};

bool ParseNumber(const char* text, long long lo, long long hi, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= lo && value <= hi;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        if (name == "--data") {
            options.data = value;
        } else if (name == "--saves") {
            options.saves = value;
        } else if (name == "--seed" && ParseNumber(value, 0, 0x7FFFFFFF, number)) {
            options.seed = static_cast<uint32_t>(number);
        } else if (name == "--years" && ParseNumber(value, 1, 1000, number)) {
            options.years = static_cast<int>(number);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: keld_selfplay [--data DIR] [--seed N] [--years N] [--saves DIR]\n";
        return 2;
    }
    // The documents folder must be absolute to count.
    std::error_code failed;
    const std::filesystem::path saves = std::filesystem::absolute(
        options.saves.empty() ? BuiltDemoDataFolder().parent_path() / "selfplay_saves"
                              : std::filesystem::path(options.saves),
        failed);
    std::filesystem::create_directories(saves, failed);
    if (failed || setenv("XDG_DOCUMENTS_DIR", saves.c_str(), 1) != 0) {
        std::cerr << "keld_selfplay: cannot use " << saves.string() << " for the saves\n";
        return 1;
    }
    const std::filesystem::path data = FindDataFolder(options.data);
    selfplay::CSelfPlay game;
    std::string error;
    if (!game.Open(data, error) || !game.Start(options.seed, error)) {
        std::cerr << "keld_selfplay: " << data.string() << ": " << error << '\n';
        return 1;
    }
    std::cout << "playing " << data.string() << " with seed " << options.seed << " for "
              << options.years << " years\n";
    using Clock = std::chrono::steady_clock;
    int year = GetGameState().GetYear();
    const int lastYear = year + options.years;
    int turnsAtYearStart = 0;
    Clock::time_point yearStart = Clock::now();
    while (game.PlayTurn()) {
        const int now = GetGameState().GetYear();
        if (now == year) {
            continue;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - yearStart).count();
        const int turns = game.Turns() - turnsAtYearStart;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? turns / seconds : 0.0);
        std::cout << selfplay::SummaryLine(selfplay::SummariseYear(year)) << "; "
                  << selfplay::TallyText(game.Tally()) << "; " << rate << " turns/s" << std::endl;
        game.ResetTally();
        year = now;
        turnsAtYearStart = game.Turns();
        yearStart = Clock::now();
        if (year >= lastYear) {
            std::cout << "stopped: " << options.years << " years played (" << game.Turns()
                      << " turns)\n";
            return 0;
        }
    }
    std::cout << "stopped: " << selfplay::EndText(game.End()) << " in the year "
              << GetGameState().GetYear() << " (" << game.Turns() << " turns)\n";
    return game.End() == selfplay::GameEnd::kStalled ? 1 : 0;
}
