#include "tools/demo_world/demo_scenario_list.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "game/world/files/scenario_file.h"
#include "tools/demo_world/demo_world.h"

namespace demo {
namespace {

// Whether the line is the bare name of a scenario file the data folder can
// hold, the only names the writer lists: a line of a damaged list that
// names another kind of file or reaches another folder is none of its own.
bool IsInstalledScenarioName(const std::string& name) {
    for (int n = 0; n < kInstalledScenarioCount; ++n) {
        if (DemoScenarioFileName(n) == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool RemoveScenariosNoLongerWritten(const std::filesystem::path& folder,
                                    const std::vector<std::string>& written, std::string& error) {
    std::ifstream list(folder / kDemoScenarioList);
    std::string name;
    while (std::getline(list, name)) {
        if (!IsInstalledScenarioName(name) ||
            std::find(written.begin(), written.end(), name) != written.end()) {
            continue;
        }
        std::error_code removed;
        std::filesystem::remove(folder / name, removed);
        if (removed) {
            error = "cannot remove " + (folder / name).string() + ": " + removed.message();
            return false;
        }
    }
    return true;
}

bool WriteDemoScenarioList(const std::filesystem::path& folder,
                           const std::vector<std::string>& written, std::string& error) {
    const std::filesystem::path path = folder / kDemoScenarioList;
    std::ofstream list(path, std::ios::binary | std::ios::trunc);
    for (const std::string& name : written) {
        list << name << '\n';
    }
    list.close();
    if (!list) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace demo
