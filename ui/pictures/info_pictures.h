#pragma once
// The pictures the information windows put together from bank pictures: a
// picture over another, horizontal and vertical bars of two caps and a
// tiled middle, and the nine-part frame. Each builder makes a new 8-bit
// bitmap with the palette of its first part and gives it to a new sprite
// (draw flags 0); null when there is nothing to draw.

#include <cstdint>
#include <memory>

#include "framework/sprite.h"

// The first topHeight rows of |top| (-1 or less: all of them), then
// bottomHeight rows of |bottom| (the same); as wide as |top|. Null without
// a top picture or for a picture of no rows.
std::unique_ptr<CSprite> BuildStackedPicture(std::int32_t top, std::int32_t bottom, int topHeight,
                                             int bottomHeight = -1);

// Left cap at x 0, n middle tiles from the cap's width on and the right cap
// ending at the width, n = ceil((width - both caps) / middle width); with
// |round| the width becomes n middles and both caps. As high as the left
// cap. Middle -1 is left + 1, right -1 is left + 2. Null when the middle is
// not wider than 0 or the width leaves nothing.
std::unique_ptr<CSprite> BuildHorizontalBar(bool round, int width, std::int32_t left,
                                            std::int32_t middle = -1, std::int32_t right = -1);
// The same downwards: top cap, middles, bottom cap; as wide as the top cap.
std::unique_ptr<CSprite> BuildVerticalBar(bool round, int height, std::int32_t top,
                                          std::int32_t middle = -1, std::int32_t bottom = -1);

// The nine-part frame of width x height: the fill tiled over the whole
// area, the four edges tiled between the corners, the corners last. Null
// for a size below 1.
std::unique_ptr<CSprite> BuildFramePicture(int width, int height);

// The frame's pictures: fill, then top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
inline constexpr std::int32_t kFrameFill = 59;
inline constexpr std::int32_t kFrameTopLeft = 60;
inline constexpr std::int32_t kFrameTop = 61;
inline constexpr std::int32_t kFrameTopRight = 62;
inline constexpr std::int32_t kFrameLeft = 63;
inline constexpr std::int32_t kFrameRight = 64;
inline constexpr std::int32_t kFrameBottomLeft = 65;
inline constexpr std::int32_t kFrameBottom = 66;
inline constexpr std::int32_t kFrameBottomRight = 67;
