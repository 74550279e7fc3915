#pragma once
// The range of a unit's formation as a picture: a fan of the sixteen sector
// pictures of the common set around the unit's facing, two sectors for each
// step of the range. The formation range on the map and the player's
// command dialogs show it.

#include <cstdint>

class CSprite;

inline constexpr std::int32_t kFirstSectorPicture = 1222;
inline constexpr int kSectorCount = 16;
inline constexpr int kMaxRange = 8;
inline constexpr int kDirectionCount = 8;

// A new sprite (one reference for the caller, draw flags 64) showing
// sectors s0 to s0 + 2 x range - 1 (mod 16) over one another, where
// s0 = (2 x direction - range + 17) mod 16. Null for a range outside 1-8, a
// direction outside 0-7, a sector picture that is missing or not 8-bit, or
// when memory fails.
CSprite* BuildViewArcSprite(int range, int direction);
