#pragma once
// The dynamic effects: 28 short picture sequences of "G_DynEff.qv" (palette
// record n of "P_DynEff.qv" for effect n) with the sound each plays. Effects
// 0..15 are the tactics' special sequences (effect = scene kind), 16 the
// wounded officer's; the map's full-screen effect and the duel use the rest.

#include <cstdint>

inline constexpr int kDynEffCount = 28;
inline constexpr int kWoundedOfficerEffect = 16;
inline constexpr char kDynEffPictureArchive[] = "G_DynEff.qv";
inline constexpr char kDynEffPaletteArchive[] = "P_DynEff.qv";

struct DynEffEntry {
    std::int32_t firstPicture;  // entry of "G_DynEff.qv"
    std::int32_t pictureCount;
    std::int32_t sound;
};

// Null outside 0..27.
const DynEffEntry* GetDynEffEntry(int effect);

// The effect's palette into |paletteSlot|, then its pictures into
// consecutive picture slots from |firstSlot| (each registered with its
// palette); false for an unknown effect or at the first failure.
[[nodiscard]] bool LoadDynamicEffect(int effect, int firstSlot, int paletteSlot);
