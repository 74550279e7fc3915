/*
 * Keeps the state of one drawable item and turns its changes into dirty rectangles on the window.
 * The position is relative to the owner list, which supplies the origin, so a rectangle comes out
 * right only while the object is still linked to its list and still holds its sprite; this decides
 * whether a change marks before or after it acts. A layer change goes through the list, which
 * removes and reinserts the object. Drawing first sets the object's frame on the sprite, or draws
 * a line when there is no sprite.
 */
#include "framework/visual_object.h"

#include <algorithm>
#include <utility>

#include "framework/back_buffer.h"
#include "framework/dib_rect.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"

CVisualObject::CVisualObject() {
    Reset();
}

CVisualObject::~CVisualObject() {
    // An object deleted while listed leaves its list, or the next redraw
    // would walk into it.
    if (inList_ && ownerList_ != nullptr) {
        ownerList_->Remove(this, false);
    }
    // Released after the removal, because Remove measures the object's rectangle through the
    // sprite.
    if (sprite_ != nullptr) {
        sprite_->Release();
    }
}

void CVisualObject::Reset() {
    x_ = 0;
    y_ = 0;
    layer_ = 0;
    frame_ = kNoFrame;
    if (sprite_ != nullptr) {
        sprite_->Release();
        sprite_ = nullptr;
    }
    userData_ = nullptr;
    userFlags_ = 0;
    ownerList_ = nullptr;
    tag_ = 0;
    inList_ = false;
    hitTestable_ = 1;
}

CVOWindow* CVisualObject::TrackingWindow() const {
    if (ownerList_ == nullptr) {
        return nullptr;
    }
    CVOWindow* window = ownerList_->GetWindow();
    return window != nullptr && window->TracksDirtyRects() ? window : nullptr;
}

void CVisualObject::Invalidate() {
    if (CVOWindow* window = TrackingWindow()) {
        DibRect rect;
        GetRect(&rect);
        window->AddDirtyRects(&rect, nullptr);
    }
}

void CVisualObject::CopyFrom(const CVisualObject& other) {
    x_ = other.x_;
    y_ = other.y_;
    layer_ = other.layer_;
    frame_ = other.frame_;
    tag_ = other.tag_;
    userData_ = other.userData_;
    userFlags_ = other.userFlags_;
    if (other.sprite_ != nullptr) {
        sprite_ = other.sprite_;
        if (sprite_->GetRefCount() > 0) {
            sprite_->AddRef();
        }
    }
    // The copy starts unlisted: the source's list node belongs to the source, so the copy needs
    // its own Add.
    inList_ = false;
    ownerList_ = nullptr;
}

void CVisualObject::SetPosition(int x, int y) {
    if (CVOWindow* window = TrackingWindow()) {
        DibRect before;
        GetRect(&before);
        // Moving from x 10 to x 25 shifts the old rectangle by 15. The offset must be taken before
        // x_ and y_ change.
        const DibRect after = OffsetRect(before, x - x_, y - y_);
        window->AddDirtyRects(&before, &after);
    }
    x_ = x;
    y_ = y;
}

int CVisualObject::SetLayer(int z) {
    if (z == layer_) {
        return 1;
    }
    // Set before Resort, since Add places the object by its new layer. Remove finds the node
    // without looking at layers.
    layer_ = z;
    if (ownerList_ != nullptr) {
        return ownerList_->Resort(this) ? 1 : 0;
    }
    return 1;
}

void CVisualObject::GetWindowPos(int* x, int* y) const {
    int ox = 0;
    int oy = 0;
    if (ownerList_ != nullptr) {
        ownerList_->GetOrigin(&ox, &oy);
    }
    *x = x_ + ox;
    *y = y_ + oy;
}

void CVisualObject::GetScreenPos(int* x, int* y) const {
    int ox = 0;
    int oy = 0;
    if (ownerList_ != nullptr) {
        ownerList_->GetScreenOrigin(&ox, &oy);
    }
    *x = x_ + ox;
    *y = y_ + oy;
}

void CVisualObject::GetRect(DibRect* rect) const {
    int x = 0;
    int y = 0;
    GetWindowPos(&x, &y);
    if (sprite_ == nullptr) {
        *rect = {x, y, x, y};
        return;
    }
    DibRect local;
    sprite_->GetRect(&local);
    *rect = OffsetRect(local, x, y);
}

void CVisualObject::GetScreenRect(DibRect* rect) const {
    int x = 0;
    int y = 0;
    GetScreenPos(&x, &y);
    if (sprite_ == nullptr) {
        *rect = {x, y, x, y};
        return;
    }
    DibRect local;
    sprite_->GetRect(&local);
    *rect = OffsetRect(local, x, y);
}

void CVisualObject::GetSize(int* width, int* height) const {
    *width = sprite_ != nullptr ? sprite_->GetWidth() : 0;
    *height = sprite_ != nullptr ? sprite_->GetHeight() : 0;
}

void CVisualObject::Draw(int x, int y, const DibRect& clip, const DibRect& origin) {
    if (layer_ < 0) {
        return;
    }
    if (sprite_ != nullptr) {
        if (frame_ != kNoFrame) {
            sprite_->SetFrame(frame_);
        }
        int wx = 0;
        int wy = 0;
        GetWindowPos(&wx, &wy);
        // With the window at 100 in the back buffer, a scroll origin of 30 and the object at 50,
        // the sprite lands at 100 + 50 - 30 = 120.
        sprite_->Draw(wx + x - origin.left, wy + y - origin.top, clip);
        return;
    }
    if (tag_ == kLineTag && userData_ != nullptr) {
        DrawLine(clip);
    }
}

void CVisualObject::DrawLine(const DibRect& clip) const {
    CMemDIB* target = GetBackBuffer();
    if (target == nullptr) {
        return;
    }
    const auto* p = static_cast<const std::int32_t*>(userData_);
    const int x1 = p[0];
    const int y1 = p[1];
    const int x2 = p[2];
    const int y2 = p[3];
    const DibRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const DibRect r = IntersectRect(box, clip);
    if (IsEmptyRect(r)) {
        return;
    }
    // The line keeps its slant: rising lines run from the bottom-left corner.
    if ((x1 > x2) != (y1 > y2)) {
        // A line from (0, 10) to (10, 0) comes here: x grows while y falls, so it starts at the
        // bottom left.
        target->Line(r.left, r.bottom, r.right, r.top, kLineColor);
    } else {
        target->Line(r.left, r.top, r.right, r.bottom, kLineColor);
    }
}

bool CVisualObject::HitTest(int x, int y) const {
    if (hitTestable_ == 0 || sprite_ == nullptr) {
        return false;
    }
    int wx = 0;
    int wy = 0;
    GetWindowPos(&wx, &wy);
    return sprite_->HitTest(x - wx, y - wy);
}

void CVisualObject::SetFrame(int n) {
    if (n == -1) {
        // After frame 3 of 4, n becomes 4 and wraps to 0. From kNoFrame the step gives 0x8000,
        // which wraps to 0 as well unless the sprite has more frames than that.
        n = GetFrame() + 1;
        if (sprite_ != nullptr && n >= sprite_->GetFrameCount()) {
            n = 0;
        }
    }
    frame_ = static_cast<std::uint16_t>(n);
    if (sprite_ == nullptr) {
        return;
    }
    if (sprite_->GetFrame() == CDIB::kNoFrame || n == kNoFrame) {
        return;
    }
    Invalidate();
}

std::uint32_t CVisualObject::SetDrawFlags(std::uint32_t flags) {
    if (sprite_ == nullptr) {
        return 0;
    }
    const std::uint32_t previous = sprite_->GetDrawFlags();
    sprite_->SetDrawFlags(flags);
    if (previous != flags) {
        Invalidate();
    }
    return previous;
}

CVisualObjectList* CVisualObject::SetOwnerList(CVisualObjectList* list) {
    ownerList_ = list;
    return list;
}

void CVisualObject::SetSprite(CDIB* sprite) {
    // A sprite held before is neither released nor marked here; a caller that replaces one takes
    // it back first with DetachSprite, which marks the old area.
    sprite_ = sprite;
    frame_ = static_cast<std::uint16_t>(sprite != nullptr ? sprite->GetFrame() : kNoFrame);
    Invalidate();
}

CDIB* CVisualObject::DetachSprite() {
    // Marked while the sprite is still held, since without it GetRect yields an empty rectangle.
    Invalidate();
    return std::exchange(sprite_, nullptr);
}
