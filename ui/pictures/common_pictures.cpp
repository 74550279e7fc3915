#include "ui/pictures/common_pictures.h"

#include "ui/pictures/face_cache.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/still_pictures.h"

namespace {

int g_commonPicturesReady = 0;

constexpr std::int32_t SheetId(int slot, int columns, int rows) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(rows) << 24 |
                                     static_cast<std::uint32_t>(columns) << 16 |
                                     static_cast<std::uint32_t>(slot));
}

constexpr std::array<PictureRegistration, kCommonPictureCount> MakeCommonTable() {
    std::array<PictureRegistration, kCommonPictureCount> table{};
    for (const CommonArchive& archive : kCommonArchives) {
        for (int i = 0; i < archive.pictureCount; ++i) {
            const int slot = archive.firstPicture + i;
            table[static_cast<std::size_t>(slot)] = {slot, archive.firstPalette};
        }
    }
    for (const CommonSheet& sheet : kCommonSheets) {
        table[static_cast<std::size_t>(sheet.slot)].pictureId =
            SheetId(sheet.slot, sheet.columns, sheet.rows);
    }
    // The face caches: set 0 with palette 298, set 1 with 299.
    for (int i = 0; i < 2 * kFaceSetSlots; ++i) {
        const int slot = kFirstFaceSlot + i;
        table[static_cast<std::size_t>(slot)] = {slot, i < kFaceSetSlots ? 298 : 299};
    }
    // The still cache: each entry with a palette of its own.
    for (int i = 0; i < 8; ++i) {
        table[static_cast<std::size_t>(kFirstStillSlot + i)] = {kFirstStillSlot + i,
                                                                kFirstStillPalette + i};
    }
    return table;
}

constexpr std::array<PictureRegistration, kCommonPictureCount> kCommonTable = MakeCommonTable();

// Every slot has a record, the archives follow one another and stop where
// the caches begin.
constexpr bool ArchivesTileTheTable() {
    int next = 0;
    for (const CommonArchive& archive : kCommonArchives) {
        if (archive.firstPicture == -1) {
            continue;
        }
        if (archive.firstPicture != next) {
            return false;
        }
        next += archive.pictureCount;
    }
    return next == kFirstFaceSlot;
}
static_assert(ArchivesTileTheTable());

}  // namespace

const std::array<PictureRegistration, kCommonPictureCount>& CommonPictureTable() {
    return kCommonTable;
}

bool RegisterCommonPictures() {
    return RegisterPictureSlots(kCommonTable, true);
}

bool PreloadCommonArchives() {
    for (const CommonArchive& archive : kCommonArchives) {
        if (!LoadPackArchive(archive.name, archive.firstPalette, archive.firstPicture)) {
            return false;
        }
    }
    return true;
}

bool ReloadPicturesForView(IViewPictures& view) {
    ClearFaceCaches();
    ClearStillCache();
    PurgeImages(true);
    bool registered = view.RegisterPictures();
    if (registered && g_commonPicturesReady == 0) {
        registered = RegisterCommonPictures();
    }
    const bool loaded = view.LoadPictures();
    // A view archive that cannot be loaded leaves out its own pictures only:
    // the common ones are loaded all the same. Common pictures that were not
    // registered have no slots to load into: the load would only be refused,
    // and the next switch tries again.
    bool commonLoaded = g_commonPicturesReady != 0;
    if (registered && !commonLoaded) {
        commonLoaded = PreloadCommonArchives();
        g_commonPicturesReady = commonLoaded ? 1 : 0;
    }
    return registered && loaded && commonLoaded;
}

int GetCommonPicturesReady() {
    return g_commonPicturesReady;
}

void ResetCommonPicturesReady() {
    g_commonPicturesReady = 0;
}
