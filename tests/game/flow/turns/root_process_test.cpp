#include "game/flow/turns/root_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/process/computer_player.h"
#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/mode_processes.h"
#include "game/flow/turns/play_process.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::Probe;

// Records what the flow asks of the front end, as text.
class RecordingFrontEnd : public IFlowFrontEnd, public CNullMediaManager {
public:
    void SwitchView(FlowView view) override {
        calls.push_back(view == FlowView::Movie ? "view movie" : "view main map");
    }
    bool PlayMovie(int movie, int abortable, int /*darken*/) override {
        calls.push_back("movie " + std::to_string(movie) + (abortable != 0 ? " abortable" : ""));
        return true;
    }
    bool IsMoviePlaying() override {
        if (playingPolls > 0) {
            --playingPolls;
            return true;
        }
        return false;
    }
    int SetMessageListMode(int mode) override { return std::exchange(listMode, mode); }
    void ClearProgressLog() override {}

    std::vector<std::string> calls;
    int playingPolls = 0;
    int listMode = kMessageListModal;
};

using fixtures::MemoryOptions;

// Makes probes for the modes of other subsystems and records their names
// (and, noted by the test, the play processes the root makes itself). A
// probe does what `script` says at its first step: request a mode (>= 0) and
// unwind to the root, or (-1) simply finish.
class RecordingModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool reentered) override {
        return Make(parent, reentered ? "startup again" : "startup");
    }
    CProcess* NewEndingProcess(CProcess* parent) override { return Make(parent, "ending"); }
    CProcess* NewLogoProcess(CProcess* parent) override { return Make(parent, "logo"); }

    Probe* Make(CProcess* parent, const std::string& name) {
        made.push_back(name);
        auto* p = new Probe(parent, name);
        p->onStep = [this](Probe& self) {
            int32_t mode = -1;
            if (!script.empty()) {
                mode = script.front();
                script.erase(script.begin());
            }
            SetGameMode(mode);
            self.SetNextProcess(self.GetRoot(), 0);
        };
        last = p;
        return p;
    }

    std::vector<std::string> made;
    std::vector<int32_t> script;
    Probe* last = nullptr;
};

class RootProcess : public ::testing::Test {
protected:
    // An empty world: a play process finds no force and asks for the
    // start-up scene again.
    void SetUp() override {
        SetGameMode(kGameModeNone);
        ResetWorld();
    }
    void TearDown() override {
        SetGameMode(kGameModeNone);
        EXPECT_EQ(g_live, 0);
    }

    // Runs until the next mode process has been made (or `limit` runs have
    // passed); returns its name. A play process has taken its first step by
    // then: a new game's has linked the calendar, a loaded game's the force
    // turns.
    std::string RunUntilMade(CGameRootProcess& root, int limit = 100) {
        const size_t before = modes.made.size();
        for (int i = 0; i < limit && modes.made.size() == before; ++i) {
            root.Run();
            auto* play = dynamic_cast<CPlayProcess*>(root.GetActiveChild());
            if (play != nullptr && !inPlay_) {
                modes.made.push_back(play->GetState() == CPlayProcess::kStateForceTurns + 1
                                         ? "play loaded"
                                         : "play new");
            }
            inPlay_ = play != nullptr;
        }
        return modes.made.size() == before ? "nothing" : modes.made.back();
    }

    RecordingFrontEnd frontEnd;
    RecordingModes modes;
    MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    std::optional<platform::ScopedService<IFlowFrontEnd>> useFrontEnd{std::in_place, frontEnd};
    std::optional<platform::ScopedService<IMediaManager>> useMedia{std::in_place, frontEnd};
    std::optional<platform::ScopedService<IModeProcesses>> useModes{std::in_place, modes};

    // Whether the front end was asked for anything of the opening movies.
    bool MovieCalls() const {
        return std::any_of(frontEnd.calls.begin(), frontEnd.calls.end(),
                           [](const std::string& call) { return call != "view main map"; });
    }

private:
    bool inPlay_ = false;
};

TEST_F(RootProcess, OpeningMoviesPlayInOrderAndTheThemeBecomesAbortableOnceSeen) {
    modes.script = {-1, kGameModeOpening};
    CGameRootProcess root(nullptr);
    EXPECT_EQ(RunUntilMade(root), "startup");
    EXPECT_EQ(frontEnd.calls,
              (std::vector<std::string>{"view movie", "movie 0", "movie 1", "movie 2 abortable"}));
    EXPECT_EQ(options.Get(GameOption::kFlagData), 0x1E01 | CMovieProcess::kThemeSeenFlag);

    // The start-up scene finishes without a request: play follows, shows
    // the main map and, finding no force, goes back to the start-up scene,
    // which asks for the opening.
    EXPECT_EQ(RunUntilMade(root), "play new");
    EXPECT_EQ(frontEnd.calls.back(), "view main map");
    EXPECT_EQ(RunUntilMade(root), "startup again");
    frontEnd.calls.clear();
    EXPECT_EQ(RunUntilMade(root), "startup");
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"view movie", "movie 0",
                                                        "movie 1 abortable", "movie 2 abortable"}));
}

TEST_F(RootProcess, MovieProcessWaitsWhileTheMovieLibraryStillPlays) {
    frontEnd.playingPolls = 3;
    Probe root;
    CMovieProcess* movie = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            movie = new CMovieProcess(&p);
            p.SetNextProcess(movie, 1);
        }
    };
    root.Run();
    for (int i = 0; i < 5; ++i) {
        root.Run();
    }
    ASSERT_EQ(movie->GetState(), 1004);
    root.Run();
    root.Run();
    EXPECT_EQ(movie->GetState(), 1004);
    root.Run();
    EXPECT_EQ(movie->GetState(), CMovieProcess::kStateDone);
    root.Run();  // finishes
    root.Run();  // is released, and the root steps
    EXPECT_EQ(root.GetActiveChild(), nullptr);
    EXPECT_EQ(root.steps, 2);
}

TEST_F(RootProcess, EachModeMakesItsProcessAndNamesTheModeThatFollows) {
    struct Case {
        int32_t mode;
        std::string made;      // the process of the mode itself
        bool moviesPlayed;     // the opening movies ran before `made`
        std::string followed;  // what comes when that process ends without a request
        bool moviesBetween;    // the opening movies ran before `followed`
    };
    // Play on an empty world asks for the start-up scene again.
    const Case cases[] = {
        {0, "startup", false, "play new", false},
        {1, "startup", true, "play new", false},
        {8, "startup", true, "play new", false},
        {2, "startup", false, "play new", false},
        {3, "startup again", false, "play new", false},
        {4, "play new", false, "startup again", false},
        {5, "play loaded", false, "startup again", false},
        {6, "ending", false, "startup", true},
        {7, "logo", false, "startup", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frontEnd.calls.clear();
        modes.made.clear();
        CGameRootProcess root(nullptr);
        SetGameMode(c.mode);
        EXPECT_EQ(RunUntilMade(root), c.made);
        EXPECT_EQ(MovieCalls(), c.moviesPlayed);
        frontEnd.calls.clear();
        EXPECT_EQ(RunUntilMade(root), c.followed);
        EXPECT_EQ(MovieCalls(), c.moviesBetween);
    }
}

TEST_F(RootProcess, ModeZeroFinishesItsMovieProcessAtOnce) {
    CGameRootProcess root(nullptr);
    SetGameMode(kGameModeNoMovies);
    root.Run();  // the root makes the finished movie process
    root.Run();  // which finishes at its first step
    EXPECT_TRUE(frontEnd.calls.empty());
    root.Run();  // the root steps again and makes the start-up scene
    EXPECT_EQ(modes.made, (std::vector<std::string>{"startup"}));
    EXPECT_EQ(root.GetCurrentMode(), kGameModeNewGame);
}

TEST_F(RootProcess, OnlyTheLastOfTwoRequestsCounts) {
    CGameRootProcess root(nullptr);
    SetGameMode(kGameModeEnding);
    SetGameMode(kGameModeLoadedGame);
    EXPECT_EQ(RunUntilMade(root), "play loaded");
    EXPECT_FALSE(HasPendingGameMode());
}

TEST_F(RootProcess, NegativeRequestIsNoRequest) {
    SetGameMode(-7);
    EXPECT_FALSE(HasPendingGameMode());
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeNone);
}

// A thinker whose first step links a command probe that asks for the ending.
class EndingThinker : public CForceActorProcess {
public:
    using CForceActorProcess::CForceActorProcess;
    CProcess* CreateById(int32_t) override { return nullptr; }
    void Step() override {
        command = flowtest::LinkChild(*this, "command");
        command->onStep = [](Probe& d) {
            SetGameMode(kGameModeEnding);
            d.SetNextProcess(d.GetRoot(), 0);
        };
    }
    Probe* command = nullptr;
};

class EndingComputer : public IComputerPlayer {
public:
    CThinkProcess* NewPreparation(CProcess*) override { return nullptr; }
    CForceActorProcess* NewThinker(CProcess* parent, CForceData* force) override {
        return thinker = new EndingThinker(parent, force);
    }
    EndingThinker* thinker = nullptr;
};

TEST_F(RootProcess, RequestDeepInAForceTurnUnwindsInOneRunAndTheRootMakesTheEnding) {
    fixtures::ScratchFolder scratch;
    fixtures::ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    fixtures::SmallWorld world(4, 4);
    // Two realms, so that neither has won yet.
    world.AddForce(0, world.AddPerson(0, kStatusRuler));
    world.AddForce(1, world.AddPerson(1, kStatusRuler));
    EndingComputer computer;
    platform::ScopedService<IComputerPlayer> useComputer(computer);
    CGameRootProcess root(nullptr);
    SetGameMode(kGameModeNewGame);
    ASSERT_EQ(RunUntilMade(root), "play new");
    // Play, force turn, thinker, command: the command steps and asks for the
    // ending.
    for (int i = 0; i < 100 && !HasPendingGameMode(); ++i) {
        root.Run();
    }
    ASSERT_TRUE(HasPendingGameMode());
    ASSERT_NE(computer.thinker, nullptr);
    ASSERT_EQ(root.GetDeepest(), computer.thinker->command);
    ASSERT_TRUE(computer.thinker->command->HasPendingTransition());
    ASSERT_EQ(g_live, 1);

    root.Run();            // everything below the root goes, and the root steps
    EXPECT_EQ(g_live, 1);  // only the ending, linked but not yet started
    EXPECT_EQ(root.GetActiveChild(), nullptr);
    EXPECT_EQ(modes.made.back(), "ending");
    EXPECT_TRUE(root.HasPendingTransition());
    EXPECT_EQ(root.GetCurrentMode(), kGameModeNone);

    root.Run();  // the ending starts and steps
    EXPECT_EQ(root.GetActiveChild(), modes.last);
    EXPECT_EQ(modes.last->steps, 1);
}

TEST_F(RootProcess, WithoutFrontEndOrModeMakerTheRootStillCyclesSafely) {
    useFrontEnd.reset();
    useMedia.reset();
    useModes.reset();
    CGameRootProcess root(nullptr);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(root.Run(), 1);
    }
    EXPECT_TRUE(modes.made.empty());
}

}  // namespace
