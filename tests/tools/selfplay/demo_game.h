#pragma once
// A self-play game over a demo data set written for the test: the data in
// a scratch folder, saves (the turns' auto-saves) in a scratch documents
// folder with the fixed save date.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/world/records/game_state.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_world.h"
#include "tools/selfplay/self_play.h"

namespace selfplaytest {

class DemoGame {
public:
    explicit DemoGame(const demo::DemoWorldShape& shape = demo::SmallDemoShape()) {
        std::string error;
        EXPECT_TRUE(demo::WriteDemoData(data.path(), shape, error)) << error;
        EXPECT_TRUE(game.Open(data.path(), error)) << error;
    }
    // A new game with the seed; false (a test failure) when it cannot start.
    bool Start(uint32_t seed) {
        std::string error;
        const bool started = game.Start(seed, error);
        EXPECT_TRUE(started) << error;
        return started;
    }

    // Plays up to `turns` turns, or fewer when the game ends; at the start
    // of each new year `yearEnded` gets the year that has just ended. The
    // turns played.
    int PlayTurns(int turns, const std::function<void(int)>& yearEnded) {
        int year = GetGameState().GetYear();
        int played = 0;
        while (played < turns && game.PlayTurn()) {
            ++played;
            if (GetGameState().GetYear() != year) {
                yearEnded(year);
                year = GetGameState().GetYear();
            }
        }
        return played;
    }

    fixtures::ScratchSaves saves;
    fixtures::ScratchFolder data;
    selfplay::CSelfPlay game;
};

}  // namespace selfplaytest
