#pragma once
// CNarrationDIB: the framed panel behind narration windows, the game's
// message box and the list choice, drawn from nine bank pictures (172-180)
// around a grid of 24-pixel tiles: 96 x 56 corners, edge and centre tiles.

#include "framework/sprite.h"

class CNarrationDIB : public CSprite {
public:
    static constexpr int kTile = 24;
    static constexpr int kCornerWidth = 96;
    static constexpr int kCornerHeight = 56;

    // Sets the panel round a content of width x height: each side rounded
    // up to whole tiles, plus the corners.
    void Create(int width, int height);
    // Nothing until the panel is set up.
    void Draw(int x, int y, const DibRect& clip) override;
};
