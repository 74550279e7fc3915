/*
 * Chooses, loads and caches the pictures of the diplomacy scene, one slot for each figure pose,
 * reflection and looping object. The cast decides through GaikouSlotEntry which archive entry
 * fills a slot, or that it stays empty. LoadGaikouPictures refills the whole cache, after which
 * figures take their copies through CopySceneSprite. The cache is a single static array, so a load
 * replaces the sprites of the one before, and they stay until the next load or FreeSceneSprites.
 */
#include "scenes/diplomacy/gaikou_sprites.h"

#include <array>
#include <memory>

#include "framework/phased_sprite.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/phased_sprite_copy.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr int kFigurePatterns = 10;
constexpr int kFlamePatterns = 8;

constexpr std::array<PictureRegistration, kGaikouSlotCount> kRegistrations = {{
    {kGaikouHallLoopSlot, kGaikouFigurePalette},
    {kGaikouRulerSpeakSlot, kGaikouFigurePalette},
    {kGaikouRulerStandSlot, kGaikouFigurePalette},
    {kGaikouRulerSpeakShadowSlot, kGaikouShadowPalette},
    {kGaikouRulerStandShadowSlot, kGaikouShadowPalette},
    {kGaikouStrategistSlot, kGaikouFigurePalette},
    {kGaikouStrategistShadowSlot, kGaikouShadowPalette},
    {kGaikouEnvoyStandSlot, kGaikouFigurePalette},
    {kGaikouEnvoyBowSlot, kGaikouFigurePalette},
    {kGaikouEnvoyStandShadowSlot, kGaikouShadowPalette},
    {kGaikouEnvoyBowShadowSlot, kGaikouShadowPalette},
    {kGaikouGuard1Slot, kGaikouFigurePalette},
    {kGaikouGuard1ShadowSlot, kGaikouShadowPalette},
    {kGaikouGuard2Slot, kGaikouFigurePalette},
    {kGaikouGuard2ShadowSlot, kGaikouShadowPalette},
    {kGaikouFlameSlot, kGaikouShadowPalette},
    {kGaikouSecondFlameSlot, kGaikouShadowPalette},
}};

std::array<std::unique_ptr<CPhasedSprite>, kGaikouSlotCount>& Cache() {
    static std::array<std::unique_ptr<CPhasedSprite>, kGaikouSlotCount> cache;
    return cache;
}

bool IsSceneSlot(int slot) {
    return slot >= kGaikouFirstSlot && slot <= kGaikouLastSlot;
}

// The slot is not checked here, so callers must test it with IsSceneSlot first or loop from the
// first slot to the last.
std::unique_ptr<CPhasedSprite>& Entry(int slot) {
    return Cache()[static_cast<std::size_t>(slot - kGaikouFirstSlot)];
}

// The envoy's standing picture: a ruler's or an officer's, the woman's two
// entries after the man's.
int EnvoyEntry(const GaikouCast& cast) {
    // Gives 1 or 3 for a ruler and 13 or 15 for an officer; the bow is the entry after it, so a
    // woman officer uses 15 and 16.
    return (cast.envoyIsRuler ? 1 : 13) + (cast.envoyMale ? 0 : 2);
}

}  // namespace

int GaikouSlotPatterns(int slot) {
    return slot == kGaikouFlameSlot || slot == kGaikouSecondFlameSlot ? kFlamePatterns
                                                                      : kFigurePatterns;
}

std::span<const PictureRegistration> GaikouSlotRegistrations() {
    return kRegistrations;
}

int GaikouSlotEntry(int slot, const GaikouCast& cast) {
    // The ruler's own hall leaves the ruler's speech, the strategist, both their reflections and
    // the second flame empty. Where a reflection has an entry, it is its figure's plus 24, as with
    // the first guard's 17 and 41.
    const bool own = cast.rulersHall;
    const bool male = cast.rulerMale;
    switch (slot) {
        case kGaikouHallLoopSlot:
            return own ? 20 : 24;
        case kGaikouRulerSpeakSlot:
            return own ? -1 : (male ? 9 : 11);
        case kGaikouRulerStandSlot:
            return own ? 0 : (male ? 10 : 12);
        case kGaikouRulerSpeakShadowSlot:
            return own ? -1 : (male ? 33 : 35);
        case kGaikouRulerStandShadowSlot:
            return own ? -1 : (male ? 34 : 36);
        case kGaikouStrategistSlot:
            return own ? -1 : (cast.strategistMale ? 7 : 8);
        case kGaikouStrategistShadowSlot:
            return own ? -1 : (cast.strategistMale ? 31 : 32);
        case kGaikouEnvoyStandSlot:
            return EnvoyEntry(cast);
        case kGaikouEnvoyBowSlot:
            return EnvoyEntry(cast) + 1;
        case kGaikouEnvoyStandShadowSlot:
            return EnvoyEntry(cast) + 24;
        case kGaikouEnvoyBowShadowSlot:
            return EnvoyEntry(cast) + 25;
        case kGaikouGuard1Slot:
            return own ? 5 : 17;
        case kGaikouGuard1ShadowSlot:
            return own ? 29 : 41;
        case kGaikouGuard2Slot:
            return own ? 6 : 18;
        case kGaikouGuard2ShadowSlot:
            return own ? 30 : 42;
        case kGaikouFlameSlot:
            return own ? 45 : 46;
        case kGaikouSecondFlameSlot:
            return own ? -1 : 47;
        default:
            return -1;
    }
}

bool LoadGaikouPictures(const GaikouCast& cast) {
    bool all = LoadPaletteRange(kGaikouFigurePalette, kGaikouPaletteArchive, 0, 1);
    for (int slot = kGaikouFirstSlot; slot <= kGaikouLastSlot; ++slot) {
        // Cleared before the entry is looked up, so that a slot this cast leaves empty cannot keep
        // the previous scene's sprite.
        Entry(slot).reset();
        const int entry = GaikouSlotEntry(slot, cast);
        if (entry < 0) {
            // An empty slot is not a failure and leaves the result as it is; a picture that fails
            // to load makes it false, but the remaining slots are still loaded.
            continue;
        }
        if (!LoadPictureRange(slot, kGaikouPictureArchive, entry, -1)) {
            all = false;
            continue;
        }
        CreateSceneSprite(slot, GaikouSlotPatterns(slot));
        all = all && Entry(slot) != nullptr;
    }
    return all;
}

CPhasedSprite* GetSceneSprite(int slot) {
    // Null also answers a slot outside the range, such as the -1 of an action without a picture.
    // The cache keeps ownership of the sprite.
    return IsSceneSlot(slot) ? Entry(slot).get() : nullptr;
}

void CreateSceneSprite(int slot, int columns) {
    if (!IsSceneSlot(slot)) {
        return;
    }
    Entry(slot) = CreatePhasedSprite(slot, columns);
}

void FreeSceneSprites() {
    for (auto& entry : Cache()) {
        entry.reset();
    }
}

CPhasedSprite* CopySceneSprite(int slot) {
    const CPhasedSprite* cached = GetSceneSprite(slot);
    if (cached == nullptr) {
        return nullptr;
    }
    auto* copy = new CPhasedSprite;
    CopyPhasedSprite(*copy, *cached);
    // The reference is added here, so a caller such as SetUp hands the copy on without adding one.
    copy->AddRef();
    return copy;
}
