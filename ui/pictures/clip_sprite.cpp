/*
 * Shows a movable window of a sprite's picture. The setters check against the picture of the
 * moment, and Draw and GetImageRect check again through WindowFits.
 */
#include "ui/pictures/clip_sprite.h"

bool CClipSprite::WindowFits(int width, int height) const {
    return clipX_ >= 0 && clipY_ >= 0 && clipX_ + viewWidth_ <= width &&
           clipY_ + viewHeight_ <= height;
}

void CClipSprite::Draw(int x, int y, const DibRect& clip) {
    if (!WindowFits(width_, height_)) {
        return;
    }
    DrawContent(x, y, viewWidth_, viewHeight_, clipX_, clipY_, clip, true, GetColorKey());
}

void CClipSprite::GetRect(DibRect* rect) const {
    *rect = {0, 0, viewWidth_, viewHeight_};
}

bool CClipSprite::GetImageRect(DibRect* rect) const {
    DibRect cell;
    if (!CDIB::GetImageRect(&cell) || !WindowFits(cell.right - cell.left, cell.bottom - cell.top)) {
        return false;
    }
    rect->left = cell.left + clipX_;
    rect->top = cell.top + clipY_;
    rect->right = rect->left + viewWidth_;
    rect->bottom = rect->top + viewHeight_;
    return true;
}

// The offset is not looked at here: on a picture 100 wide with clipX_ 60, a width of 50 is stored,
// but nothing draws until the offset is 50 or less. Set the size first, then the offset.
bool CClipSprite::SetViewSize(int width, int height) {
    if (width < 0 || width > width_ || height < 0 || height > height_) {
        return false;
    }
    viewWidth_ = width;
    viewHeight_ = height;
    return true;
}

bool CClipSprite::SetClipOffset(int x, int y) {
    if (x < 0 || y < 0 || x > width_ - viewWidth_ || y > height_ - viewHeight_) {
        return false;
    }
    clipX_ = x;
    clipY_ = y;
    return true;
}
