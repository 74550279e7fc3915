// The indexed-archive and bare-section readers: the input is read as an
// indexed archive (one entry, a range of entries, an entry with a palette
// of its own), as a bare picture section, and as the face files (the face
// cache and the small-face sheet). Every picture that loads is read to its
// last row; one read where it lies in the file's mapping, which the address
// sanitizer does not guard, traps when its rows pass the end of its entry.

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "fuzz/fuzz_files.h"
#include "game/world/files/scenario_file.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/picture_archives.h"

namespace {

unsigned Sum(const std::uint8_t* bits, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; bits != nullptr && i < count; ++i) {
        sum += bits[i];
    }
    return sum;
}

unsigned Touch(const PixelBuffer& p) {
    const std::span<const std::uint8_t> entry = p.MappedBytes();
    if (p.bits != nullptr && !entry.empty() &&
        (p.bits < entry.data() ||
         static_cast<std::size_t>(p.stride) * p.height >
             static_cast<std::size_t>(entry.data() + entry.size() - p.bits))) {
        __builtin_trap();
    }
    return Sum(p.bits, static_cast<std::size_t>(p.stride) * p.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CFrameBuffer bank;
    static const bool ready = [] {
        SetInstalledDataFolder(fuzz::Scratch().path());
        fixtures::WriteArchiveFile(fuzz::Scratch() / "P_Fuzz.qv",
                                   fixtures::MakePaletteSection({fixtures::GradePalette(7)}));
        return true;
    }();
    (void)ready;
    fuzz::WriteScratchFile("G_Fuzz.qv", data, size);
    auto* header8 = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(5));
    auto* header16 = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(kHighColorPalette));
    volatile unsigned sum = 0;
    for (int n = 0; n < 3; ++n) {
        PixelBuffer picture;
        if (LoadArchiveEntry("G_Fuzz.qv", picture, n == 1 ? header16 : header8, n)) {
            sum = sum + Touch(picture);
        }
        if (LoadSequentialArchiveEntry("G_Fuzz.qv", picture, n == 2 ? header16 : header8, n)) {
            sum = sum + Touch(picture);
        }
    }
    (void)RegisterImage({0, 5}, false);
    (void)RegisterImage({1, kHighColorPalette}, false);
    if (LoadPictureRange(0, "G_Fuzz.qv", 0, 1)) {
        sum = sum + Touch(*GetImageBuffer(0)) + Touch(*GetImageBuffer(1));
    }
    fuzz::WriteScratchFile("G_FaceL.qv", data, size);
    fuzz::WriteScratchFile("G_FaceS.qv", data, size);
    for (int slot = kFirstFaceSlot; slot < kFirstFaceSlot + 2 * kFaceSetSlots; ++slot) {
        (void)RegisterImage({slot, 298}, false);
    }
    ClearFaceCaches();
    sum = sum + Touch(*GetImageBuffer(GetLargeFaceSlot(1, 0)));
    sum = sum + Touch(*GetImageBuffer(GetSmallFaceSlot(0, 1)));
    if (LoadSmallFaceSheet(0, kFirstFaceSlot, 2)) {
        sum = sum + Touch(*GetImageBuffer(kFirstFaceSlot + 1));
    }
    CMemDIB dib;
    if (LoadArchiveEntryWithPalette(&dib, "G_Fuzz.qv", 0, "P_Fuzz.qv", 0)) {
        sum = sum + Sum(dib.GetBits(), dib.GetImageSize());
    }
    PurgeImages(false);
    return 0;
}
