/*
 * Draws a sub-rectangle of a sprite's picture at the place it has within the whole picture, so a
 * smaller limit hides part of the image without moving the rest.
 */
#include "scenes/duel/limited_sprite.h"

#include <algorithm>

#include "framework/dib_rect.h"

void CLimitedSprite::OnImageChanged() {
    CSprite::OnImageChanged();
    limit_ = {0, 0, GetWidth(), GetHeight()};
}

void CLimitedSprite::SetLimit(const DibRect& rect) {
    limit_ = IntersectRect(rect, {0, 0, GetWidth(), GetHeight()});
}

void CLimitedSprite::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden() || IsEmptyRect(limit_)) {
        return;
    }
    DrawContent(x + limit_.left, y + limit_.top, limit_.right - limit_.left,
                limit_.bottom - limit_.top, limit_.left, limit_.top, clip, true, GetColorKey());
}
