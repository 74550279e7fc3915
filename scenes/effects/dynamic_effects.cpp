/*
 * Builds the table of effects at compile time and loads one effect's palette and pictures into
 * bank slots, with the table lookup as the range check for both.
 */
#include "scenes/effects/dynamic_effects.h"

#include <array>

#include "ui/pictures/picture_archives.h"

namespace {

constexpr int kPicturesPerEffect = 4;

constexpr std::array<std::int32_t, kDynEffCount> kSounds{
    122, 123, 139, 124, 125, 140, 141, 126, 127, 128, 129, 142, 131, 132,
    133, 134, 130, 135, 136, 137, 137, 137, 137, 137, 137, 137, 137, 138,
};

// Effect e owns four consecutive pictures from 4 * e: effect 17 has pictures 68 to 71 and sound
// 135.
constexpr std::array<DynEffEntry, kDynEffCount> kEntries = [] {
    std::array<DynEffEntry, kDynEffCount> entries{};
    for (int e = 0; e < kDynEffCount; ++e) {
        entries[static_cast<std::size_t>(e)] = {e * kPicturesPerEffect, kPicturesPerEffect,
                                                kSounds[static_cast<std::size_t>(e)]};
    }
    return entries;
}();

}  // namespace

const DynEffEntry* GetDynEffEntry(int effect) {
    if (effect < 0 || effect >= kDynEffCount) {
        return nullptr;
    }
    return &kEntries[static_cast<std::size_t>(effect)];
}

bool LoadDynamicEffect(int effect, int firstSlot, int paletteSlot) {
    const DynEffEntry* entry = GetDynEffEntry(effect);
    if (entry == nullptr) {
        return false;
    }
    if (!LoadPaletteRange(paletteSlot, kDynEffPaletteArchive, effect, -1)) {
        return false;
    }
    // Pictures go in one by one, so after a failure the palette and the earlier pictures stay
    // loaded.
    for (int i = 0; i < entry->pictureCount; ++i) {
        if (!LoadPictureRange(firstSlot + i, kDynEffPictureArchive, entry->firstPicture + i, -1)) {
            return false;
        }
    }
    return true;
}
