// The demo writer's list of the scenario files it wrote: read whatever the
// line ends and blanks, and kept naming every file of the writer's however
// far a write gets.

#include "tools/demo_world/demo_scenario_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_world.h"

namespace {

using fixtures::ReadText;
using fixtures::ScratchFolder;
using fixtures::WriteText;

// The names the folder's list holds, line by line as written.
std::vector<std::string> ListedNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::istringstream list(ReadText(folder / demo::kDemoScenarioList));
    for (std::string line; std::getline(list, line);) {
        names.push_back(line);
    }
    return names;
}

// A list saved by another editor (other line ends, blanks about the names,
// empty lines) names the same files: the old ones go, the user's stay, and
// the list then names the new ones alone.
TEST(DemoScenarioList, ReadsTheNamesWhateverTheLineEndsAndBlanks) {
    struct Case {
        const char* name;
        const char* list;
    };
    const Case cases[] = {
        {"line feeds", "D_Sce002.QV\nD_Sce003.QV\n"},
        {"carriage returns and line feeds", "D_Sce002.QV\r\nD_Sce003.QV\r\n"},
        {"blanks and empty lines", "\r\n  D_Sce002.QV\t\r\n\n \t\nD_Sce003.QV   "},
    };
    const std::vector<std::string> written = {"D_Sce001.QV", "D_Sce004.QV"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder data;
        WriteText(data / "D_Sce002.QV", "the writer's, under an old number");
        WriteText(data / "D_Sce003.QV", "the writer's, under an old number");
        WriteText(data / "D_Sce021.QV", "the user's");
        WriteText(data / demo::kDemoScenarioList, c.list);
        std::string error;
        ASSERT_TRUE(demo::RemoveScenariosNoLongerWritten(data.path(), written, error)) << error;
        EXPECT_FALSE(std::filesystem::exists(data / "D_Sce002.QV"));
        EXPECT_FALSE(std::filesystem::exists(data / "D_Sce003.QV"));
        EXPECT_TRUE(std::filesystem::exists(data / "D_Sce021.QV"));
        EXPECT_EQ(ListedNames(data.path()), written);
    }
}

// A write that fails after the old files are gone (here a folder stands
// under the second scenario's name) loses nothing of anyone else's and
// leaves no file of the writer's unlisted: the scenario it did write is
// listed, so the next write under other numbers removes it.
TEST(DemoScenarioList, AWriteThatFailsLeavesNoScenarioFileUnlisted) {
    ScratchFolder data;
    WriteText(data / "D_Sce002.QV", "the writer's, under an old number");
    WriteText(data / "D_Sce021.QV", "the user's");
    WriteText(data / demo::kDemoScenarioList, "D_Sce002.QV\n");
    std::filesystem::create_directories(data / "D_Sce004.QV");
    std::string error;
    EXPECT_FALSE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error));
    EXPECT_NE(error.find("D_Sce004.QV"), std::string::npos) << error;

    EXPECT_FALSE(std::filesystem::exists(data / "D_Sce002.QV"));
    EXPECT_TRUE(std::filesystem::exists(data / "D_Sce021.QV"));
    ASSERT_TRUE(std::filesystem::is_regular_file(data / "D_Sce001.QV"));
    const std::vector<std::string> listed = ListedNames(data.path());
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("D_Sce") && name != "D_Sce021.QV") {
            EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
        }
    }
}

}  // namespace
