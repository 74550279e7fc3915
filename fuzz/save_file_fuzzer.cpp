// The save reader: the input is a save file of scenario 0, whose file the
// target writes once from the fuzz world. A save it accepts is loaded over
// the scenario, the after-load steps run, the world is saved again (a save
// the game wrote loads again with nothing to mend) and one turn cycle is
// played on it (with the services' null stand-ins), so that a
// save which loads but cannot be played is found too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Library/KelCalc/KelCalc.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_world.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/game/flow/turn_runner.h"

namespace {

// Steps of the play process allowed for the one turn: far more than a turn
// of the small world takes, few enough that a stuck turn ends the input.
constexpr int kTurnStepLimit = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // The user data folders (saves and the rest) live in the scratch
        // folder too.
        setenv("XDG_DOCUMENTS_DIR", fuzz::Scratch().path().c_str(), 1);
        SetInstalledDataFolder(fuzz::Scratch().path());
        fuzz::MakeFuzzWorld();
        return fixtures::WriteScenarioFile(ScenarioFileName(0));
    }();
    if (!ready) {
        return 0;
    }
    const std::string path = fuzz::WriteScratchFile("D_Sav000.QV", data, size).string();
    bool mended = false;
    if (LoadSaveFile(path, &mended)) {
        // The world saved again holds only values within their ranges: its
        // load mends nothing, or the player would be told of a damage the
        // game wrote itself.
        const std::string resaved = (fuzz::Scratch().path() / "D_Sav001.QV").string();
        if (!WriteSaveFile(resaved, "") || !LoadSaveFile(resaved, &mended) || mended) {
            std::abort();
        }
        game_srand(0);
        flowtest::PlayTurnCycles(1, kTurnStepLimit);
    }
    return 0;
}
