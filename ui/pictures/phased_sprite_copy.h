#pragma once
// Making a phased sprite of a strip of frames, and copying one phased
// sprite's look (picture, grid and shown cell) into another.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"

// A phased sprite of the bank picture cut into 1 row of |columns| cells,
// showing the first; null when the picture is not loaded.
std::unique_ptr<CPhasedSprite> CreatePhasedSprite(std::int32_t pictureId, int columns);

// |target| takes |source|'s fill colour and bank picture (with its cell and
// size; none when the source has none), then its grid and its phases.
void CopyPhasedSprite(CPhasedSprite& target, const CPhasedSprite& source);
