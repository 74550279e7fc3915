// The scenario readers: the input is a scenario file. Its head is read as
// the new-game screens' list reads it, and a file the whole reader accepts
// is loaded into the reset world and the after-load steps run over it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The user data folders live in the scratch folder, and so do the
    // installed scenarios.
    static const bool ready = [] {
        setenv("XDG_DOCUMENTS_DIR", fuzz::Scratch().path().c_str(), 1);
        SetInstalledDataFolder(fuzz::Scratch().path());
        return true;
    }();
    (void)ready;
    const std::string path = fuzz::WriteScratchFile("D_Sce001.QV", data, size).string();
    // Scenario 0 is the file just written.
    std::vector<uint8_t> head;
    if (ReadScenarioHead(&head, 0)) {
        CByteCursor cursor(head.data(), head.size());
        ScenarioHeadFields fields;
        (void)ReadScenarioHeadFields(cursor, fields);
    }
    std::vector<uint8_t> stream;
    if (ReadScenarioFile(path, stream)) {
        ResetWorld();
        LoadWorldFromBuffer(stream);
        RunAfterLoadSteps(true);
    }
    return 0;
}
