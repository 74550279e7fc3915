#include "tools/demo_world/pictures/dyn_eff_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// Picture |step| of effect |effect|: rings round the centre out to a radius
// that grows with the step, in colours that run with the effect, on a clear
// ground.
ArchivePicture Burst(int effect, int step) {
    ArchivePicture picture = fixtures::FlatPicture(kDynEffPictureWidth, kDynEffPictureHeight, 0);
    const int cx = kDynEffPictureWidth / 2;
    const int cy = kDynEffPictureHeight / 2;
    const int radius = 15 + 15 * step;
    for (int y = 0; y < kDynEffPictureHeight; ++y) {
        for (int x = 0; x < kDynEffPictureWidth; ++x) {
            // A diamond distance keeps the drawing in integers.
            const int d = std::abs(x - cx) + std::abs(y - cy) * 4 / 3;
            if (d <= radius) {
                picture.pixels[static_cast<std::size_t>(y) * kDynEffPictureWidth +
                               static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>((d / 6 + effect * 7) % 250 + 1);
            }
        }
    }
    return picture;
}

}  // namespace

bool WriteDynEffPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> pictures;
    std::vector<ArchivePalette> palettes;
    for (int effect = 0; effect < kDynEffEffectCount; ++effect) {
        for (int step = 0; step < kDynEffPicturesPerEffect; ++step) {
            pictures.push_back(Burst(effect, step));
        }
        palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(effect * 9)));
    }
    if (!fixtures::WriteArchiveFile(folder / "G_DynEff.qv",
                                    fixtures::MakeIndexedArchive(pictures))) {
        error = "cannot write G_DynEff.qv";
        return false;
    }
    if (!fixtures::WriteArchiveFile(folder / "P_DynEff.qv",
                                    fixtures::MakePaletteSection(palettes))) {
        error = "cannot write P_DynEff.qv";
        return false;
    }
    return true;
}

}  // namespace demo
