// The radar picture: the input is the radar file of kind 0, cut with
// lengths taken from its first bytes (some past the radius).

#include <cstddef>
#include <cstdint>

#include "framework/mem_dib.h"
#include "fuzz/fuzz_files.h"
#include "game/world/files/scenario_file.h"
#include "ui/pictures/radar_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SetInstalledDataFolder(fuzz::Scratch().path());
        return true;
    }();
    (void)ready;
    fuzz::WriteScratchFile("G_Radar.qv", data, size);
    const auto length = [&](std::size_t i) { return i < size ? data[i] % 40 - 5 : 25; };
    const std::unique_ptr<CMemDIB> dib =
        BuildRadarPicture(length(20), length(21), length(22), length(23), 0);
    volatile unsigned sum = 0;
    for (std::size_t i = 0; dib->GetBits() != nullptr && i < dib->GetImageSize(); ++i) {
        sum = sum + dib->GetBits()[i];
    }
    return 0;
}
