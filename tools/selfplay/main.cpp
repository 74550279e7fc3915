// Plays the demo world (or the scenario 0 of another data folder) by itself,
// headless:
//   keld_selfplay [--data DIR] [--seed N] [--years N]
// After each year it prints the year, the forces alive with their cities and
// the turns per second; at the end, why it stopped.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/data_folder.h"
#include "game/world/game_state.h"
#include "tools/selfplay/self_play.h"

namespace {

struct Options {
    std::string data;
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
        std::cerr << "usage: keld_selfplay [--data DIR] [--seed N] [--years N]\n";
        return 2;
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
        std::cout << selfplay::SummaryLine(selfplay::SummariseYear(year)) << "; " << rate
                  << " turns/s" << std::endl;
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
