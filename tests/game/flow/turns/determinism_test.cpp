// Turns on a full-size world into a new year (and a new quarter), played from
// the same seed in this process and in a fresh one (this program run again
// for the one disabled test below). A quarter of the field units is on its
// way across the map, attacking or marching home, and officers are out on
// the travel missions. The save images and every call made to the stand-ins
// of the neighbouring subsystems must be the same.
//
// The suite plays one turn cycle, from 21 December. The long form
// (tools/soak.sh) plays four from 1 December, and once more in this process
// after the world has been reset and built again.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/long_plays.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/diplomacy_across_map.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/missions_across_map.h"
#include "tests/game/flow/orders_across_map.h"
#include "tests/game/flow/recording_messages.h"
#include "tests/game/flow/stratagems_across_map.h"
#include "tests/game/flow/turn_runner.h"

extern char** environ;

namespace {

using fixtures::ScopedEnv;
using fixtures::ScratchFolder;

constexpr uint32_t kSeed = 20260;
// Into the new year and its first quarter: one turn from 21 December, or
// four from 1 December.
const int kTurns = fixtures::LongPlays() ? 4 : 1;
const int kStartDayOfMonth = fixtures::LongPlays() ? 1 : 21;
// Every fourth field unit walks, on every day: 2,000 route searches a turn;
// in the suite's one turn every eighth.
const int kWalkingUnitStride = fixtures::LongPlays() ? 4 : 8;
// Where the fresh process writes its run.
constexpr const char* kOutputVariable = "KELD_DETERMINISM_OUTPUT";

std::string RecordIds(const std::vector<const CGameData*>& records) {
    std::string text;
    for (const CGameData* record : records) {
        text.append(" ").append(record != nullptr ? std::to_string(record->GetTypedId()) : "null");
    }
    return text;
}

std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        text.append(" ").append(std::to_string(n));
    }
    return text;
}

// One run: the save image at its end and every call, as lines of text.
struct PlayedRun {
    std::vector<uint8_t> image;
    std::vector<std::string> calls;
    int turns = 0;
};

// Builds the full-size world, writes it as scenario 0 and as a saved game
// into `folder`, and loads that game, as a player's load does: the world is
// reset and read back from the two files.
std::string WriteFullWorldGame(const std::filesystem::path& folder) {
    SetInstalledDataFolder(folder);
    fixtures::FullWorld full(kSeed);
    flowtest::SendFieldUnitsAcrossTheMap(kWalkingUnitStride);
    // Beside the walkers, so that both marches and battles are played.
    flowtest::SendArmiesIntoBattle(2);
    // Officers travel on a summon, a move, a search and a recruit.
    EXPECT_EQ(flowtest::SendOfficersOnMissions(), 4);
    // Agents on each of the eight stratagems, envoys on each of the four
    // diplomatic missions.
    EXPECT_EQ(flowtest::SendOfficersOnStratagems(), 8);
    EXPECT_EQ(flowtest::SendEnvoysAcrossTheMap(), 4);
    GetGameState().currentDay = CGameState::DayOf(
        fixtures::FullWorld::kStartYear, fixtures::FullWorld::kStartMonth, kStartDayOfMonth);
    GetScenarioInfo().scenarioNumber = 0;
    GetScenarioInfo().scenarioKind = 0;
    EXPECT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(0)));
    const std::string save = (folder / "full.qv").string();
    EXPECT_TRUE(WriteSaveFile(save, "determinism"));
    return save;
}

PlayedRun PlayTurns(const std::string& save) {
    fixtures::ScratchSaves saves;
    fixtures::WorldRecorder world;
    flowtest::RecordingMessages messages;
    messages.mainMap = true;
    platform::ScopedService<IFlowMessages> useMessages{messages};
    flowtest::MapScreenRecorder screen;
    fixtures::MapRecorder map;
    flowtest::FlowStandIns standIns;
    // As in the running game, the shared adjacency tables are held for the
    // whole run: the battles' captives and fallen places ask for neighbour
    // cities often, and an unheld table is built again at every question.
    CChiikiBuildingAround heldBuildings;
    CCityAround heldCities;
    CCorpsAround heldCorps;
    CForceAround heldForces;

    PlayedRun run;
    EXPECT_TRUE(LoadSaveFile(save));
    std::vector<uint8_t> start;
    SaveTablesToBuffer(start, "determinism");
    game_srand(static_cast<int>(kSeed));
    run.turns = flowtest::PlayTurnCycles(kTurns);
    SaveTablesToBuffer(run.image, "determinism");
    EXPECT_FALSE(run.image == start) << "the world changed over the turns";

    run.calls = standIns.log;
    for (const std::string& call : screen.calls) {
        run.calls.push_back("screen " + call);
    }
    for (const std::string& call : map.calls) {
        run.calls.push_back("map " + call);
    }
    for (const fixtures::WorldCall& call : world.calls) {
        run.calls.push_back(call.op + " " + std::to_string(call.id) + " " +
                            std::to_string(call.listId) + RecordIds(call.records) + " |" +
                            Numbers(call.numbers) + " |" + Numbers(call.values) + " |" +
                            RecordIds(call.subjects));
    }
    for (const flowtest::MessageCall& call : messages.calls) {
        run.calls.push_back(call.op + " " + call.text + Numbers(call.numbers));
    }
    return run;
}

void WriteRun(const PlayedRun& run, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << run.turns << '\n' << run.image.size() << '\n';
    out.write(reinterpret_cast<const char*>(run.image.data()),
              static_cast<std::streamsize>(run.image.size()));
    for (const std::string& call : run.calls) {
        out << call << '\n';
    }
}

bool ReadRun(PlayedRun& run, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    size_t size = 0;
    if (!(in >> run.turns >> size) || in.get() != '\n') {
        return false;
    }
    run.image.resize(size);
    in.read(reinterpret_cast<char*>(run.image.data()), static_cast<std::streamsize>(size));
    for (std::string line; std::getline(in, line);) {
        run.calls.push_back(line);
    }
    return static_cast<bool>(in) || in.eof();
}

void ExpectSameRun(const PlayedRun& a, const PlayedRun& b) {
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_TRUE(a.image == b.image) << "the save images differ";
    ASSERT_EQ(a.calls.size(), b.calls.size());
    for (size_t i = 0; i < a.calls.size(); ++i) {
        ASSERT_EQ(a.calls[i], b.calls[i]) << "call " << i;
    }
}

// Writes the game into a folder of its own and plays it.
PlayedRun PlayTurnsOfANewGame() {
    ScratchFolder folder;
    const PlayedRun run = PlayTurns(WriteFullWorldGame(folder.path()));
    SetInstalledDataFolder(".");
    return run;
}

TEST(Determinism, TurnsIntoANewYearPlayTheSameInThisProcessAndAFreshOne) {
    ScratchFolder folder;
    const std::string save = WriteFullWorldGame(folder.path());
    const PlayedRun first = PlayTurns(save);
    ASSERT_EQ(first.turns, kTurns);
    EXPECT_EQ(GetGameState().GetYear(), fixtures::FullWorld::kStartYear + 1);
    EXPECT_EQ(GetGameState().GetMonth(), 1);
    EXPECT_EQ(GetGameState().GetDay(), kTurns * 10 + kStartDayOfMonth - 30);
    // The armies met: the day's combat struck blows.
    EXPECT_TRUE(std::any_of(first.calls.begin(), first.calls.end(), [](const std::string& call) {
        return call.rfind("screen kougeki ", 0) == 0;
    }));
    // The walkers marched: the first of them, bound for the city across the
    // map, went a long way on it (a unit that only fights beside its foe
    // moves a square or two).
    const std::string walker = "screen move " + fixtures::MapRecorder::Id(GetUnitData(0)) + " ";
    std::vector<std::pair<int, int>> points;
    for (const std::string& call : first.calls) {
        if (call.rfind(walker, 0) != 0) {
            continue;
        }
        std::istringstream point(call.substr(walker.size()));
        int x = 0;
        int y = 0;
        if (point >> x >> y) {
            points.emplace_back(x, y);
        }
    }
    ASSERT_FALSE(points.empty());
    int farthest = 0;
    for (const auto& [x, y] : points) {
        farthest = std::max(
            farthest, std::abs(x - points.front().first) + std::abs(y - points.front().second));
    }
    // In fifths of a square: more than five squares.
    EXPECT_GT(farthest, 25);
    if (fixtures::LongPlays()) {
        // The load resets the world and reads it back from the files.
        const PlayedRun second = PlayTurns(save);
        ExpectSameRun(first, second);
    }
    SetInstalledDataFolder(".");

    ScratchFolder scratch;
    const std::string output = (scratch.path() / "run.txt").string();
    // This program again, for the one disabled test, with the output path in
    // its environment and without the shard of the suite this run may be.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::string filter = "--gtest_filter=Determinism.DISABLED_WriteOneRun";
    char* argv[] = {program.data(), alsoDisabled.data(), filter.data(), nullptr};
    std::vector<std::string> variables{std::string(kOutputVariable) + "=" + output};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("GTEST_", 0) != 0 && text.rfind(kOutputVariable, 0) != 0) {
            variables.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data());
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    PlayedRun fresh;
    ASSERT_TRUE(ReadRun(fresh, output));
    ExpectSameRun(first, fresh);
}

TEST(FullWorld, HoldsTheFullTablesAndTheSameSeedBuildsTheSameWorld) {
    // The save header holds the minute it was written: the images are
    // compared whatever the clock does between them.
    fixtures::FixedSaveClock clock;
    platform::ScopedService<ISaveClock> useClock{clock};
    std::vector<uint8_t> images[3];
    const uint32_t seeds[3] = {kSeed, kSeed, kSeed + 1};
    for (int i = 0; i < 3; ++i) {
        fixtures::FullWorld world(seeds[i]);
        SaveTablesToBuffer(images[i], "world");
    }
    EXPECT_TRUE(images[0] == images[1]);
    EXPECT_FALSE(images[0] == images[2]);
    // The world is the one its save image describes: loaded back, it saves
    // the same image.
    std::vector<uint8_t> reloaded;
    LoadTablesFromBuffer(images[2]);
    RunAfterLoadSteps(false);
    SaveTablesToBuffer(reloaded, "world");
    EXPECT_TRUE(reloaded == images[2]);

    auto allValid = [](auto get, int count) {
        for (int i = 0; i < count; ++i) {
            if (!IsValidData(get(i))) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(allValid(GetForceData, kForceCount));
    EXPECT_TRUE(allValid(GetPersonData, kPersonCount));
    EXPECT_TRUE(allValid(GetUnitData, kUnitCount));
    EXPECT_TRUE(allValid(GetCityData, kCityCount));
    EXPECT_TRUE(allValid(GetBuildingData, kBuildingCount));
    EXPECT_TRUE(allValid(GetUnitByMapIndex, kMapUnitCount)) << "every garrison and field unit";
    EXPECT_EQ(GetMapWidth() * GetMapHeight(), 40000);
    EXPECT_EQ(GetUnitData(0)->GetOrderType(), CUnitData::kCommandMarch);
}

// Run only by the test above, in a process of its own.
TEST(Determinism, DISABLED_WriteOneRun) {
    const char* output = std::getenv(kOutputVariable);
    ASSERT_NE(output, nullptr);
    WriteRun(PlayTurnsOfANewGame(), output);
}

}  // namespace
