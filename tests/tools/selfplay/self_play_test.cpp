/*
 * Drives the self-play object inside the test process: opening data, starting a game from a seed,
 * playing turns and asking why a game ended. Open comes before Start and Start before PlayTurn;
 * until a game has started, PlayTurn returns false. The tests reach into the same global world
 * tables that the driver plays on, so what they change after Start decides the next turn.
 */
#include "tools/selfplay/self_play.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

TEST(SelfPlay, RefusesDataItCannotPlay) {
    fixtures::ScratchFolder empty;
    selfplay::CSelfPlay game;
    std::string error;
    EXPECT_FALSE(game.Open(empty.path(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(game.PlayTurn());

    // The archives without a scenario.
    ASSERT_TRUE(demo::WriteDemoMessageArchives(empty.path(), 10, error)) << error;
    ASSERT_TRUE(game.Open(empty.path(), error)) << error;
    // Emptied so that the file name looked for below can only come from Start.
    error.clear();
    EXPECT_FALSE(game.Start(1, error));
    EXPECT_NE(error.find("D_Sce001.QV"), std::string::npos) << error;
    EXPECT_FALSE(game.PlayTurn());
    EXPECT_EQ(game.End(), selfplay::GameEnd::kPlaying);
}

TEST(SelfPlay, PlaysTurnsOfTenDaysUntilTheGameEnds) {
    selfplaytest::DemoGame demo;
    ASSERT_TRUE(demo.Start(2));
    const int start = GetGameState().currentDay;
    ASSERT_TRUE(demo.game.PlayTurn());
    ASSERT_TRUE(demo.game.PlayTurn());
    EXPECT_EQ(demo.game.Turns(), 2);
    EXPECT_EQ(GetGameState().currentDay, start + 20);

    struct Ending {
        const char* name;
        std::function<void()> bringAbout;
        selfplay::GameEnd end;
    };
    const Ending endings[] = {
        {"every realm but one hides its information",
         [] {
             // Counting from 1 leaves realm 0 as the one that still shows its information.
             for (int i = 1; i < kForceCount; ++i) {
                 if (IsValidData(GetForceData(i)) && GetForceData(i)->IsTopForce()) {
                     GetForceData(i)->SetInfoHidden(true);
                 }
             }
         },
         selfplay::GameEnd::kVictor},
        {"the year 350 comes", [] { GetGameState().currentDay = CGameState::DayOf(350, 1, 1); },
         selfplay::GameEnd::kYearLimit},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(demo.Start(2));
        ending.bringAbout();
        EXPECT_FALSE(demo.game.PlayTurn());
        EXPECT_EQ(demo.game.End(), ending.end) << selfplay::EndText(demo.game.End());
        // The end is noticed before a turn is counted. In the first row this also shows that Start
        // resets the count, which stood at 2.
        EXPECT_EQ(demo.game.Turns(), 0);
        EXPECT_FALSE(demo.game.PlayTurn());
    }
}

}  // namespace
