/*
 * Keeps one master sprite per picture slot and gives each scene object its own copy. The loaders
 * read the palette first, then the picture, and then let LoadZoomInSprite cut the picture into
 * rows and store the result. CopyZoomInSprite fills an empty entry on demand, provided the slot's
 * picture can be used. The cache is shared by all callers, and ClearZoomInSprites empties it
 * without removing the array, so it can be filled again.
 */
#include "scenes/zoom_in/zoom_in_sprites.h"

#include <array>
#include <memory>

#include "framework/phased_sprite.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/motion_vo.h"
#include "ui/pictures/phased_sprite_copy.h"
#include "ui/pictures/picture_archives.h"

namespace {

// Both end slots count, hence the + 1: 30014 to 30032 makes 19 entries.
constexpr int kCacheSize = kZoomInLastCachedSlot - kZoomInFirstCachedSlot + 1;

std::array<std::unique_ptr<CPhasedSprite>, kCacheSize>& Cache() {
    static std::array<std::unique_ptr<CPhasedSprite>, kCacheSize> cache;
    return cache;
}

bool IsCachedSlot(int slot) {
    return slot >= kZoomInFirstCachedSlot && slot <= kZoomInLastCachedSlot;
}

// Does no range check, so callers ask IsCachedSlot first. Slot 30023 is entry 9.
std::unique_ptr<CPhasedSprite>& Entry(int slot) {
    return Cache()[static_cast<std::size_t>(slot - kZoomInFirstCachedSlot)];
}

}  // namespace

// The cache keeps ownership: the pointer dies when the slot is loaded again or the cache is
// cleared.
CPhasedSprite* GetZoomInSprite(int slot) {
    return IsCachedSlot(slot) ? Entry(slot).get() : nullptr;
}

void LoadZoomInSprite(int slot, int patterns) {
    if (!IsCachedSlot(slot)) {
        return;
    }
    auto sprite = std::make_unique<CPhasedSprite>();
    if (!InitPhasedSprite(sprite.get(), slot, patterns, 1, 0, 0)) {
        sprite.reset();
    }
    // Reached after a failed set-up too, so the former sprite goes either way and cannot pass for
    // the new picture.
    Entry(slot) = std::move(sprite);
}

void ClearZoomInSprites() {
    for (auto& entry : Cache()) {
        entry.reset();
    }
}

CPhasedSprite* CopyZoomInSprite(int slot, int patterns) {
    if (!IsCachedSlot(slot)) {
        return nullptr;
    }
    // The row count matters only here; a sprite already cached keeps the rows it was cut into,
    // whatever the caller asks for.
    if (Entry(slot) == nullptr) {
        LoadZoomInSprite(slot, patterns);
    }
    const CPhasedSprite* cached = Entry(slot).get();
    if (cached == nullptr) {
        return nullptr;
    }
    auto* copy = new CPhasedSprite;
    CopyPhasedSprite(*copy, *cached);
    copy->AddRef();
    return copy;
}

bool LoadZoomInPicture(int paletteSlot, int pictureSlot, int pictureIndex, int paletteIndex) {
    // The picture is not tried when the palette fails, but a palette already loaded stays when the
    // picture fails.
    return LoadPaletteRange(paletteSlot, kZoomInPaletteArchive, paletteIndex, -1) &&
           LoadPictureRange(pictureSlot, kZoomInPictureArchive, pictureIndex, -1);
}

bool LoadZoomInSpriteFromArchive(int slot, int patterns, int pictureIndex, int paletteIndex) {
    if (!LoadPaletteEntry(kZoomInPaletteArchive, GetImagePalette(slot), paletteIndex) ||
        !LoadPictureRange(slot, kZoomInPictureArchive, pictureIndex, -1)) {
        return false;
    }
    LoadZoomInSprite(slot, patterns);
    // LoadZoomInSprite reports nothing, so success is read back from the cache. A slot outside the
    // cached range therefore ends as false even after both reads worked.
    return GetZoomInSprite(slot) != nullptr;
}

bool LoadFigureSprites(int figureKind) {
    const ZoomInFigureKind* kind = FindZoomInFigureKind(figureKind);
    if (kind == nullptr) {
        return false;
    }
    // Every action slot of a kind shares the stand slot's palette slot.
    if (!LoadPaletteEntry(kZoomInPaletteArchive, GetImagePalette(kind->sprites[0].slot),
                          kind->palette)) {
        return false;
    }
    for (const ZoomInSpriteSource& source : kind->sprites) {
        // A negative slot marks an entry without a picture, which is skipped and not counted as a
        // failure.
        if (source.slot < 0) {
            continue;
        }
        if (!LoadPictureRange(source.slot, kZoomInPictureArchive, source.picture, -1)) {
            // Sprites loaded before the failure stay in the cache.
            return false;
        }
        LoadZoomInSprite(source.slot, 8);
        if (GetZoomInSprite(source.slot) == nullptr) {
            return false;
        }
    }
    return true;
}

bool InitZoomInSprite(CMotionVO* object, int slot, int patterns, int x, int y, int layer) {
    // All checks come before the first change to the object, which is how a failure leaves it
    // untouched.
    if (object == nullptr || patterns < 1) {
        return false;
    }
    CPhasedSprite* copy = CopyZoomInSprite(slot, patterns);
    if (copy == nullptr) {
        return false;
    }
    // The grid's own order is the sequence 0, 1, 2, ...: without a
    // sequence array a start pattern set later holds.
    object->InitSprite(copy, 1, patterns, x, y);
    object->SetFrame(0);
    object->layer_ = layer;
    return true;
}
