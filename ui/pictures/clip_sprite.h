#pragma once
// CClipSprite: a sprite that shows only a window of its picture, as a
// counter shows one digit of a strip of digits. The window has a size of
// its own (the sprite's width and height) and an offset inside the picture;
// both must keep the window inside the picture.

#include <cstdint>

#include "framework/sprite.h"

class CClipSprite : public CSprite {
public:
    // The window at (x, y): nothing when hidden or when the window does not
    // lie inside the picture (which may have changed since).
    void Draw(int x, int y, const DibRect& clip) override;
    int GetWidth() const override { return viewWidth_; }
    int GetHeight() const override { return viewHeight_; }
    void GetRect(DibRect* rect) const override;
    // The window inside the bank picture's cell; false without a cell or
    // when the window does not lie inside it.
    bool GetImageRect(DibRect* rect) const override;

    // True and stored when 0 <= w <= the picture's width and 0 <= h <= its
    // height; false and no change otherwise.
    [[nodiscard]] bool SetViewSize(int width, int height);
    // True and stored when the window of the current size starting at
    // (x, y) lies inside the picture; false and no change otherwise.
    [[nodiscard]] bool SetClipOffset(int x, int y);

private:
    // Whether the window lies inside a picture of width x height.
    bool WindowFits(int width, int height) const;

    std::int32_t clipX_ = 0;
    std::int32_t clipY_ = 0;
    std::int32_t viewWidth_ = 0;
    std::int32_t viewHeight_ = 0;
};
