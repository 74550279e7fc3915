#pragma once
// CLimitedSprite: a sprite of which only a sub-rectangle of its picture is
// drawn, the rest left out (a gauge that shows part of its bar). A new
// picture resets the rectangle to the whole picture.

#include <cstdint>

#include "framework/sprite.h"

class CLimitedSprite : public CSprite {
public:
    void OnImageChanged() override;
    // Nothing when hidden; else the part of the rectangle inside the clip,
    // with the sprite's draw flags.
    void Draw(int x, int y, const DibRect& clip) override;

    // In picture coordinates; kept inside the picture.
    void SetLimit(const DibRect& rect);
    const DibRect& GetLimit() const { return limit_; }

    int GetMinValue() const { return minValue_; }
    int GetMinWidth() const { return minWidth_; }
    void SetMinimums(int value, int width) {
        minValue_ = value;
        minWidth_ = width;
    }

private:
    std::int32_t minValue_ = 0;
    std::int32_t minWidth_ = 1;
    DibRect limit_{0, 0, 0, 0};
};
