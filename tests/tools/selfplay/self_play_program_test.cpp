// The driver program itself, run as the user runs it: the same seed prints
// the same years and leaves the same world in another process, another seed
// plays another game, and bad options are refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/long_plays.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_world.h"

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

// The program's standard output, run with `documents` as the documents
// folder of the user (where the game keeps its saves).
ProgramRun RunProgram(const std::string& arguments, const fixtures::ScratchFolder& documents) {
    const std::string command =
        "HOME=" + documents.path().string() + " XDG_DOCUMENTS_DIR=" + documents.path().string() +
        " KELD_LOG_LEVEL=off " SELFPLAY_PROGRAM " " + arguments + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    run.status = pclose(pipe);
    return run;
}

// The output without the turns per second, which differ from run to run.
std::string WithoutRates(const std::string& output) {
    return std::regex_replace(output, std::regex("; [0-9.]+ turns/s"), "");
}

std::filesystem::path AutoSaveIn(const fixtures::ScratchFolder& saves, int slot) {
    return saves / "Vesk" / "Keld Rm" / "Savedata" / ("D_Auto0" + std::to_string(slot) + ".QV");
}

// The world a run's auto-save holds, saved again with the fixed save date: a
// save's header carries the time it was written, which differs between runs.
std::vector<uint8_t> WorldOf(const std::filesystem::path& save,
                             const fixtures::ScratchFolder& data) {
    fixtures::ScratchSaves fixedDate;
    SetInstalledDataFolder(data.path());
    std::vector<uint8_t> image;
    EXPECT_TRUE(LoadSaveFile(save.string())) << save;
    SaveTablesToBuffer(image, "");
    SetInstalledDataFolder(".");
    return image;
}

TEST(SelfPlayProgram, TheSameSeedPlaysTheSameYearsInAnotherProcess) {
    fixtures::ScratchFolder data;
    fixtures::ScratchFolder documents;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error)) << error;
    // Two years in the long form (tools/soak.sh), one in the suite.
    const int years = fixtures::LongPlays() ? 2 : 1;
    fixtures::ScratchFolder saves[3];
    auto run = [&](int i, int seed) {
        return RunProgram("--data " + data.path().string() + " --saves " +
                              saves[i].path().string() + " --years " + std::to_string(years) +
                              " --seed " + std::to_string(seed),
                          documents);
    };
    const ProgramRun first = run(0, 9);
    const ProgramRun second = run(1, 9);
    const ProgramRun other = run(2, 10);

    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(std::regex_search(first.output,
                                  std::regex("\nyear 190: [0-9]+ forces; cities( [0-9]+:[0-9]+)+;"
                                             "[^\n]* [0-9.]+ turns/s\n")))
        << first.output;
    EXPECT_NE(first.output.find("stopped: " + std::to_string(years) + " years played (" +
                                std::to_string(years * 36) + " turns)\n"),
              std::string::npos)
        << first.output;
    EXPECT_EQ(WithoutRates(second.output), WithoutRates(first.output));
    EXPECT_EQ(other.status, 0);
    EXPECT_NE(other.output.find("with seed 10"), std::string::npos);
    // The turns' auto-saves went to the folder given, none to the user's.
    EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
    // The same world, byte for byte, in every auto-save slot of the two
    // processes of one seed; another seed's last world differs.
    for (int slot = 0; slot < kAutoSaveSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(std::filesystem::exists(AutoSaveIn(saves[0], slot)));
        EXPECT_TRUE(WorldOf(AutoSaveIn(saves[0], slot), data) ==
                    WorldOf(AutoSaveIn(saves[1], slot), data));
    }
    EXPECT_FALSE(WorldOf(AutoSaveIn(saves[0], 0), data) == WorldOf(AutoSaveIn(saves[2], 0), data));
}

TEST(SelfPlayProgram, NeverSavesIntoTheUsersDocuments) {
    fixtures::ScratchFolder data;
    fixtures::ScratchFolder documents;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error)) << error;
    // Without --saves the saves go beside the build's demo data.
    const ProgramRun run = RunProgram("--data " + data.path().string() + " --years 1", documents);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
}

TEST(SelfPlayProgram, RefusesBadOptionsAndMissingData) {
    fixtures::ScratchFolder documents;
    fixtures::ScratchFolder empty;
    for (const char* bad : {"--years", "--years 0", "--seed x", "--speed 3", "--years 2 extra"}) {
        SCOPED_TRACE(bad);
        const ProgramRun run = RunProgram(bad, documents);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.output, "");
    }
    const ProgramRun missing = RunProgram("--data " + empty.path().string(), documents);
    EXPECT_NE(missing.status, 0);
}

}  // namespace
