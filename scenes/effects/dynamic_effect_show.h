#pragma once
// The map's full-screen dynamic effect: four pictures of an effect played
// as a slide show that cannot be cut short, the last fading out.

#include <array>

#include "scenes/effects/slide_list.h"

inline constexpr int kDynamicEffectSlideCount = 11;
// The first bank slot of the effect's pictures and their palette slot.
inline constexpr int kDynamicEffectFirstSlot = 30000;
inline constexpr int kDynamicEffectPaletteSlot = 108;

// The effect a dynamic-effect record of |kind| shows.
int DynamicEffectOfKind(int kind);
// The slides: the first three pictures for 500 ms each (the first with
// |sound|), then the fourth eight times for 125 ms at alpha levels 223 down
// to 0.
std::array<Slide, kDynamicEffectSlideCount> MakeDynamicEffectSlides(int sound);
// Registers the effect's slots, loads its pictures, plays the slides
// modally without skipping and releases the slots again.
void PlayDynamicEffect(int kind);
