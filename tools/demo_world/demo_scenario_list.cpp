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

// The scenario names the folder's list holds, each once: a list saved with
// other line ends, or with blanks about its names, names the same files.
std::vector<std::string> ReadListedScenarios(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::ifstream list(folder / kDemoScenarioList, std::ios::binary);
    std::string line;
    while (std::getline(list, line)) {
        const char* const blanks = " \t\r\n\f\v";
        const std::size_t first = line.find_first_not_of(blanks);
        if (first == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(first, line.find_last_not_of(blanks) - first + 1);
        if (IsInstalledScenarioName(name) &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

bool WriteList(const std::filesystem::path& folder, const std::vector<std::string>& names,
               std::string& error) {
    const std::filesystem::path path = folder / kDemoScenarioList;
    std::ofstream list(path, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) {
        list << name << '\n';
    }
    list.close();
    if (!list) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool RemoveScenariosNoLongerWritten(const std::filesystem::path& folder,
                                    const std::vector<std::string>& written, std::string& error) {
    const std::vector<std::string> listed = ReadListedScenarios(folder);
    std::vector<std::string> both = listed;
    for (const std::string& name : written) {
        if (std::find(both.begin(), both.end(), name) == both.end()) {
            both.push_back(name);
        }
    }
    if (!WriteList(folder, both, error)) {
        return false;
    }
    for (const std::string& name : listed) {
        if (std::find(written.begin(), written.end(), name) != written.end()) {
            continue;
        }
        std::error_code removed;
        std::filesystem::remove(folder / name, removed);
        if (removed) {
            error = "cannot remove " + (folder / name).string() + ": " + removed.message();
            return false;
        }
    }
    return WriteList(folder, written, error);
}

}  // namespace demo
