#include "tools/demo_world/demo_scenario_list.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace demo {

bool RemoveScenariosNoLongerWritten(const std::filesystem::path& folder,
                                    const std::vector<std::string>& written, std::string& error) {
    std::ifstream list(folder / kDemoScenarioList);
    std::string name;
    while (std::getline(list, name)) {
        // Only a bare file name of the list is the writer's own: a line that
        // reaches another folder is none of its files.
        if (name.empty() || std::filesystem::path(name).filename() != name ||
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
