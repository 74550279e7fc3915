// The game program: Keld [--data DIR]. The data folder is the one --data
// names, else KELD_DATA, else the demo data of this build.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/shell/data_folder.h"
#include "app/shell/keld_app.h"
#include "game/world/files/scenario_file.h"
#include "platform/diagnostics.h"
#include "platform/profile_store.h"

namespace {

// Returned for a command line that is not understood, before a data folder is looked for.
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    std::string_view dataOption;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A --data at the very end has no folder after it and falls through to the usage error.
        // When the option is repeated, the last folder wins.
        if (argument == "--data" && i + 1 < argc) {
            dataOption = argv[++i];
        } else {
            platform::ReportError(
                "Keld", "usage: Keld [--data DIR]; not understood: " + std::string(argument));
            return kExitUsage;
        }
    }
    const std::filesystem::path dataFolder = FindDataFolder(dataOption);
    SetInstalledDataFolder(dataFolder);
    const auto settingsFile = platform::ProfileStore::DefaultFile();
    if (!settingsFile) {
        platform::ReportWarning("Keld", "no settings folder: the options are not kept");
    }
    // Without a settings file the store gets an empty path, so the game still starts.
    CKeldApp app(dataFolder,
                 platform::ProfileStore(settingsFile.value_or(std::filesystem::path())));
    if (!app.InitInstance()) {
        // A failed start ends here with the application's own status, and Run is not reached.
        return app.GetStartStatus();
    }
    return app.Run();
}
