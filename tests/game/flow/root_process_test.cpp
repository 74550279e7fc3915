#include "game/flow/root_process.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/front_end.h"
#include "game/flow/game_mode.h"
#include "game/flow/mode_processes.h"
#include "game/world/game_options.h"
#include "game/world/media_manager.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::Probe;

// Records what the flow asks of the front end, as text.
class RecordingFrontEnd : public IFlowFrontEnd, public IMediaManager {
public:
    void SwitchView(FlowView view) override {
        calls.push_back(view == FlowView::Movie ? "view movie" : "view ?");
    }
    void PlayMovie(int32_t movie, bool skippable) override {
        calls.push_back("movie " + std::to_string(movie) + (skippable ? " abortable" : ""));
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

// Options kept in memory, starting from the defaults.
class MemoryOptions : public IGameOptions {
public:
    MemoryOptions() {
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = kGameOptionTable[i].defaultValue;
        }
    }
    int32_t Get(GameOption option) const override { return values[static_cast<size_t>(option)]; }
    void Put(GameOption option, int32_t value) override {
        values[static_cast<size_t>(option)] = value;
    }
    bool Save() override { return true; }
    bool SavePair(GameOption, GameOption) override { return true; }
    void Load() override {}

    std::array<int32_t, kGameOptionCount> values{};
};

// Makes probes for the modes of other subsystems and records their names. A
// probe does what `script` says at its first step: request a mode (>= 0) and
// unwind to the root, or (-1) simply finish.
class RecordingModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool reentered) override {
        return Make(parent, reentered ? "startup again" : "startup");
    }
    CProcess* NewPlayProcess(CProcess* parent, bool resume) override {
        return Make(parent, resume ? "play loaded" : "play new");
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
    void SetUp() override { SetGameMode(kGameModeNone); }
    void TearDown() override {
        SetGameMode(kGameModeNone);
        EXPECT_EQ(g_live, 0);
    }

    // Runs until the next process of another subsystem has been made (or
    // `limit` runs have passed); returns its name.
    std::string RunUntilMade(CGameRootProcess& root, int limit = 20) {
        const size_t before = modes.made.size();
        for (int i = 0; i < limit && modes.made.size() == before; ++i) {
            root.Run();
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
};

TEST_F(RootProcess, OpeningMoviesPlayInOrderAndTheThemeBecomesAbortableOnceSeen) {
    CGameRootProcess root(nullptr);
    EXPECT_EQ(RunUntilMade(root), "startup");
    EXPECT_EQ(frontEnd.calls,
              (std::vector<std::string>{"view movie", "movie 0", "movie 1", "movie 2 abortable"}));
    EXPECT_EQ(options.Get(GameOption::kFlagData), 0x1E01 | CMovieProcess::kThemeSeenFlag);

    // The start-up scene finishes without a request: play follows, and play
    // ending without a request leads back to the movies.
    EXPECT_EQ(RunUntilMade(root), "play new");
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
    };
    const Case cases[] = {
        {0, "startup", false, "play new"},       {1, "startup", true, "play new"},
        {8, "startup", true, "play new"},        {2, "startup", false, "play new"},
        {3, "startup again", false, "play new"}, {4, "play new", false, "startup"},
        {5, "play loaded", false, "startup"},    {6, "ending", false, "startup"},
        {7, "logo", false, "startup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frontEnd.calls.clear();
        modes.made.clear();
        CGameRootProcess root(nullptr);
        SetGameMode(c.mode);
        EXPECT_EQ(RunUntilMade(root), c.made);
        EXPECT_EQ(!frontEnd.calls.empty(), c.moviesPlayed);
        frontEnd.calls.clear();
        EXPECT_EQ(RunUntilMade(root), c.followed);
        // Modes 4 to 7 go back through the opening movies.
        EXPECT_EQ(!frontEnd.calls.empty(), c.mode >= 4 && c.mode <= 7);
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

TEST_F(RootProcess, RequestDeepInAForceTurnUnwindsInOneRunAndTheRootMakesTheEnding) {
    CGameRootProcess root(nullptr);
    SetGameMode(kGameModeNewGame);
    ASSERT_EQ(RunUntilMade(root), "play new");
    Probe* play = modes.last;
    // Play builds a tree three levels below itself; the deepest asks for the
    // ending.
    Probe* deepest = nullptr;
    play->onStep = [&](Probe& p) {
        auto* turn = flowtest::LinkChild(p, "force turn");
        turn->onStep = [&](Probe& t) {
            auto* phase = flowtest::LinkChild(t, "command phase");
            phase->onStep = [&](Probe& c) {
                deepest = flowtest::LinkChild(c, "command");
                deepest->onStep = [](Probe& d) {
                    SetGameMode(kGameModeEnding);
                    d.SetNextProcess(d.GetRoot(), 0);
                };
            };
        };
    };
    for (int i = 0; i < 4; ++i) {
        root.Run();
    }
    // The command has stepped and asked for the ending.
    ASSERT_EQ(root.GetDeepest(), deepest);
    ASSERT_TRUE(deepest->HasPendingTransition());
    ASSERT_TRUE(HasPendingGameMode());
    ASSERT_EQ(g_live, 4);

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
