#pragma once
// The phased pictures of the list controls: one 8-bit bitmap as wide as the
// phase count times the control, each phase column put together from the
// same slice of bank pictures that are cut into as many slices (a left cap,
// a middle tiled across what the caps leave, a right cap), or of a single
// piece cut to the control.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"

// A phased sprite of |phases| columns of width x height showing the new
// bitmap with the draw flags; null for a size below 1 or when no piece is
// in the bank. -1 leaves a piece out; with neither middle nor right the
// left piece is the whole control.
std::unique_ptr<CPhasedSprite> BuildPhasedPicture(std::int32_t left, std::int32_t middle,
                                                  std::int32_t right, int width, int height,
                                                  int phases, std::uint32_t drawFlags);

// A sprite of the bank picture as it is; null when the bank has none.
std::unique_ptr<CSprite> MakePictureSprite(std::int32_t pictureId, std::uint32_t drawFlags);
