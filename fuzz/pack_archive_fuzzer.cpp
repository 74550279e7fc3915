// The pack-archive readers: the input is a pack archive (or a palette
// archive) read whole into slots, then one palette and one picture of it,
// and checked for the palettes and pictures the start-up looks for.
// Every picture that loads is read to its last row, so that a size the
// reader trusted wrongly shows: pictures read where they lie in the file's
// mapping, which the address sanitizer does not guard, so a picture whose
// rows pass the end of its entry traps here.

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/picture_bank.h"
#include "fuzz/fuzz_files.h"
#include "game/world/files/scenario_file.h"
#include "ui/pictures/picture_archives.h"

namespace {

unsigned Touch(int slot) {
    const PixelBuffer* p = GetImageBuffer(slot);
    unsigned sum = 0;
    if (p != nullptr && p->bits != nullptr) {
        const std::span<const std::uint8_t> entry = p->MappedBytes();
        if (!entry.empty() &&
            (p->bits < entry.data() ||
             static_cast<std::size_t>(p->stride) * p->height >
                 static_cast<std::size_t>(entry.data() + entry.size() - p->bits))) {
            __builtin_trap();
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(p->stride) * p->height; ++i) {
            sum += p->bits[i];
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CFrameBuffer bank;
    static const bool ready = [] {
        SetInstalledDataFolder(fuzz::Scratch().path());
        return true;
    }();
    (void)ready;
    // Slots 0-7 with the palettes the archive loads, slot 8 with the 16-bit
    // header.
    for (int slot = 0; slot < 8; ++slot) {
        (void)RegisterImage({slot, 200 + slot % 4}, false);
    }
    (void)RegisterImage({8, kHighColorPalette}, false);
    fuzz::WriteScratchFile("G_Fuzz.qv", data, size);
    volatile unsigned sum = 0;
    if (LoadPackArchive("G_Fuzz.qv", 200, 0)) {
        for (int slot = 0; slot < 9; ++slot) {
            sum = sum + Touch(slot);
        }
    }
    (void)LoadPackArchive("G_Fuzz.qv", 340, -1);
    if (LoadPackArchiveEntry("G_Fuzz.qv", 201, 8, 1, 2)) {
        sum = sum + Touch(8);
    }
    PaletteRecord record;
    (void)LoadPaletteEntry("G_Fuzz.qv", &record, 2);
    (void)LoadPaletteRange(300, "G_Fuzz.qv", 0, 3);
    (void)CheckPackArchive("G_Fuzz.qv", 2, 9);
    PurgeImages(false);
    return 0;
}
