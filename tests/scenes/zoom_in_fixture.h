#pragma once
// A picture bank holding the zoom-in scene's slots (registered with the
// scene's palette slots) and a scratch data folder with small archives:
// "G_ZoomIn.qv" entry i is 4 x 16 pixels of colour i % 250 + 1 (8 patterns
// of 2 rows when cut for a figure), "P_ZoomIn.qv" record i is
// GradePalette(i); "G_DynEff.qv" entry i is 2 x 2 of colour i + 1 and
// "P_DynEff.qv" record e is GradePalette(200 + e). The sprite cache is
// emptied when the test ends.

#include <filesystem>
#include <utility>
#include <vector>

#include "scenes/effects/dynamic_effects.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/ui/archive_fixture.h"

// "G_DynEff.qv" of |pictureCount| entries, entry i 2 x 2 of colour i + 1,
// and "P_DynEff.qv" whose record e is GradePalette(200 + e), in |folder|.
inline void WriteDynEffArchives(const std::filesystem::path& folder, int pictureCount) {
    std::vector<fixtures::ArchivePicture> pictures;
    for (int i = 0; i < pictureCount; ++i) {
        pictures.push_back(fixtures::FlatPicture(2, 2, static_cast<std::uint8_t>(i + 1)));
    }
    ASSERT_TRUE(fixtures::WriteArchiveFile(folder / kDynEffPictureArchive,
                                           fixtures::MakeIndexedArchive(pictures)));
    std::vector<fixtures::ArchivePalette> palettes;
    for (int e = 0; e < kDynEffCount; ++e) {
        palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(200 + e)));
    }
    ASSERT_TRUE(fixtures::WriteArchiveFile(folder / kDynEffPaletteArchive,
                                           fixtures::MakePaletteSection(palettes)));
}

class ZoomInArchiveTest : public ArchiveTest {
protected:
    static constexpr int kZoomInPictures = 145;
    static constexpr int kZoomInPalettes = 102;

    ZoomInArchiveTest() {
        // Slot ranges and their palette slots, as the scene registers them.
        const std::vector<std::pair<int, int>> slots{
            {30000, 108}, {30001, 108}, {30002, 108}, {30003, 108}, {30004, 109}, {30005, 109},
            {30006, 109}, {30007, 109}, {30008, 110}, {30009, 111}, {30010, 125}, {30011, 126},
            {30012, 127}, {30013, 128}, {30014, 112}, {30015, 113}, {30016, 113}, {30017, 113},
            {30018, 113}, {30019, 113}, {30020, 114}, {30021, 114}, {30022, 114}, {30023, 115},
            {30024, 116}, {30025, 117}, {30026, 118}, {30027, 119}, {30028, 120}, {30029, 121},
            {30030, 122}, {30031, 123}, {30032, 124}};
        for (const auto& [slot, palette] : slots) {
            RegisterSlots(slot, {palette});
        }
        std::vector<fixtures::ArchivePicture> pictures;
        for (int i = 0; i < kZoomInPictures; ++i) {
            pictures.push_back(
                fixtures::FlatPicture(4, 16, static_cast<std::uint8_t>(i % 250 + 1)));
        }
        Write("G_ZoomIn.qv", fixtures::MakeIndexedArchive(pictures));
        std::vector<fixtures::ArchivePalette> palettes;
        for (int i = 0; i < kZoomInPalettes; ++i) {
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(i)));
        }
        Write("P_ZoomIn.qv", fixtures::MakePaletteSection(palettes));
        WriteDynEff(112);
    }
    ~ZoomInArchiveTest() override { ClearZoomInSprites(); }

    void WriteDynEff(int pictureCount) { WriteDynEffArchives(folder_.path(), pictureCount); }

    // The colour every pixel of the slot's picture has, or -1 when the
    // pixels differ or the slot is empty.
    static int SlotColour(int slot) {
        const std::vector<std::uint8_t> pixels = SlotPixels(slot);
        if (pixels.empty()) {
            return -1;
        }
        for (std::uint8_t p : pixels) {
            if (p != pixels.front()) {
                return -1;
            }
        }
        return pixels.front();
    }
};
