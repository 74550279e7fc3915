// The driver program itself, run as the user runs it: the same seed prints
// the same years in another process, another seed another game, and bad
// options are refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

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

TEST(SelfPlayProgram, TheSameSeedPrintsTheSameYearsInAnotherProcess) {
    fixtures::ScratchFolder data;
    fixtures::ScratchFolder documents;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error)) << error;
    fixtures::ScratchFolder saves;
    const std::string options = "--data " + data.path().string() + " --saves " +
                                saves.path().string() + " --years 2 --seed ";
    const ProgramRun first = RunProgram(options + "9", documents);
    const ProgramRun second = RunProgram(options + "9", documents);
    const ProgramRun other = RunProgram(options + "10", documents);

    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(std::regex_search(first.output,
                                  std::regex("\nyear 190: [0-9]+ forces; cities( [0-9]+:[0-9]+)+; "
                                             "[0-9.]+ turns/s\nyear 191: ")))
        << first.output;
    EXPECT_NE(first.output.find("stopped: 2 years played (72 turns)\n"), std::string::npos)
        << first.output;
    EXPECT_EQ(WithoutRates(second.output), WithoutRates(first.output));
    EXPECT_EQ(other.status, 0);
    EXPECT_NE(other.output.find("with seed 10"), std::string::npos);
    // The turns' auto-saves went to the folder given, none to the user's.
    EXPECT_TRUE(std::filesystem::exists(saves / "Vesk" / "Keld Rm" / "Savedata" / "D_Auto00.QV"));
    EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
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
