#include "map/view/map_archives_check.h"

#include <algorithm>
#include <span>

#include "framework/picture_bank.h"
#include "map/land/map_picture_tables.h"
#include "ui/pictures/picture_archives.h"

namespace {

// How many palettes and pictures an archive must hold: its pictures fill
// the slots up to the next archive's first (or the table's end), its
// palettes those up to the next archive's first palette, as far as the
// table draws any picture with them.
struct ArchiveNeeds {
    int palettes = 0;
    int pictures = 0;
};

ArchiveNeeds NeedsOf(const MapPictureArchive& archive, std::span<const MapPictureArchive> archives,
                     std::span<const PictureRegistration> table, int tableFirst) {
    ArchiveNeeds needs;
    if (archive.firstPicture != -1) {
        int end = tableFirst + static_cast<int>(table.size());
        for (const MapPictureArchive& other : archives) {
            if (other.firstPicture > archive.firstPicture) {
                end = std::min(end, other.firstPicture);
            }
        }
        needs.pictures = end - archive.firstPicture;
    }
    if (archive.firstPalette >= 0) {
        int end = kPaletteCount;
        for (const MapPictureArchive& other : archives) {
            if (other.firstPalette > archive.firstPalette) {
                end = std::min(end, other.firstPalette);
            }
        }
        for (const PictureRegistration& registration : table) {
            const int palette = registration.paletteNumber;
            if (palette >= archive.firstPalette && palette < end) {
                needs.palettes = std::max(needs.palettes, palette - archive.firstPalette + 1);
            }
        }
    }
    return needs;
}

const char* FirstUnreadable(std::span<const MapPictureArchive> archives,
                            std::span<const PictureRegistration> table, int tableFirst) {
    for (const MapPictureArchive& archive : archives) {
        if (!archive.required) {
            continue;
        }
        const ArchiveNeeds needs = NeedsOf(archive, archives, table, tableFirst);
        if (!CheckPackArchive(archive.name, needs.palettes, needs.pictures)) {
            return archive.name;
        }
    }
    return nullptr;
}

}  // namespace

const char* FindUnreadableMapArchive() {
    if (const char* name =
            FirstUnreadable(kMapViewArchives, MapViewPictureTable(), kMapViewPictureFirst)) {
        return name;
    }
    return FirstUnreadable(kMainmapArchives, MainmapPictureTable(), kMainmapPictureFirst);
}
