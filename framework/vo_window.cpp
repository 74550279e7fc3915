/*
 * Keeps a window's view rectangle, background and dirty rectangles in step and draws its layers
 * into the back buffer. Size and scroll changes reach UpdateViewRect, which tells the document
 * and, for a background that is not fixed, scrolls it where needed and marks the whole view dirty.
 * Smaller changes gather in dirtyRects_, with dirtyCount_ telling whether single rectangles are
 * still tracked. When the outermost update bracket closes, the screen is presented. The window
 * owns its overlay and holds a reference to its fallback background, while the background and
 * object list found by view id stay with the document.
 */
#include "framework/vo_window.h"

#include <algorithm>
#include <optional>

#include "framework/back_buffer.h"
#include "framework/buffered_dib.h"
#include "framework/document.h"
#include "framework/scene_shot.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "platform/window/rect_list.h"

namespace {

constexpr std::uint32_t kSaveBitsStyle = 0x800;
// The system window colour as a class background.
constexpr std::uintptr_t kWindowColorBrush = 6;
constexpr int kMouseActivate = 1;
constexpr int kMouseNoActivate = 3;

}  // namespace

std::uint32_t RegisterVOWindowClass() {
    platform::WndClass wc;
    wc.style = platform::CS_DBLCLKS | kSaveBitsStyle;
    wc.proc = CWnd::WindowProc;
    wc.background = kWindowColorBrush;
    wc.className = kVOWindowClass;
    return VwRegisterClass(&wc);
}

CVOWindow::~CVOWindow() {
    // Destroyed here, while the handlers of this class still run.
    DestroyWindow();
    // Null when OnDestroy has already deleted it; otherwise the overlay is still owned here.
    delete overlay_;
    if (ownBackground_ != nullptr) {
        ownBackground_->Release();
    }
}

bool CVOWindow::Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                       std::uintptr_t id) {
    return CWnd::Create(kVOWindowClass, style, rect, parent, id);
}

// Null both without a document and with one that does not implement IViewDocument, so callers test
// the result.
IViewDocument* CVOWindow::GetViewDocument() const {
    return dynamic_cast<IViewDocument*>(GetDocument());
}

int CVOWindow::Refresh(CDIB*) {
    InvalidateAll();
    return 1;
}

// The document's background wins; the window's own one is the fallback and may be null. No
// reference is added for the caller.
CDIB* CVOWindow::GetBackground() {
    if (IViewDocument* document = GetViewDocument()) {
        if (CDIB* background = document->GetBackground(viewId_)) {
            return background;
        }
    }
    return ownBackground_;
}

CVisualObjectList* CVOWindow::GetVisualObjectList() {
    IViewDocument* document = GetViewDocument();
    return document != nullptr ? document->FindObjectList(viewId_) : nullptr;
}

// Takes over the caller's reference: nothing is added here, and the old background is released.
// Passing the current one again releases nothing.
void CVOWindow::SetOwnBackground(CDIB* background) {
    if (ownBackground_ != nullptr && ownBackground_ != background) {
        ownBackground_->Release();
    }
    ownBackground_ = background;
}

// Takes ownership. The comparison keeps a repeated call with the same overlay from deleting the
// object it is about to store.
void CVOWindow::SetOverlay(CVisualObject* overlay) {
    if (overlay_ != overlay) {
        delete overlay_;
    }
    overlay_ = overlay;
}

int CVOWindow::DoObjectAction(int action, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    switch (action) {
        case 0:
            return OnViewRectChanged();
        case 1:
            return AddCollectedObjects(a, b, c);
        case 2:
            return RemoveTaggedObjects(a, b, c);
        case 3:
            return ReplaceObjects(a, b, c);
        default:
            return 0;
    }
}

int CVOWindow::CollectObjects(std::vector<CVisualObject*>*, std::intptr_t, std::intptr_t,
                              std::intptr_t) {
    return 0;
}

int CVOWindow::FindTaggedObjects(std::vector<CVisualObject*>* out, std::intptr_t tag,
                                 std::intptr_t data, std::intptr_t) {
    CVisualObjectList* list = GetVisualObjectList();
    if (list == nullptr) {
        return 0;
    }
    // A data of 0 leaves the filter unset, so objects with that tag match whatever their user data
    // is.
    std::optional<const void*> wanted;
    if (data != 0) {
        wanted = reinterpret_cast<const void*>(data);
    }
    return list->FindByTag(out, static_cast<std::int32_t>(tag), wanted) ? 1 : 0;
}

int CVOWindow::RemoveTaggedObjects(std::intptr_t tag, std::intptr_t data, std::intptr_t c) {
    CVisualObjectList* list = GetVisualObjectList();
    std::vector<CVisualObject*> found;
    // The matches are gathered first and removed afterwards, so the list does not change while it
    // is being searched.
    if (list == nullptr || FindTaggedObjects(&found, tag, data, c) == 0) {
        return 0;
    }
    list->RemoveObjects(found, true);
    return 1;
}

int CVOWindow::AddCollectedObjects(std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    std::vector<CVisualObject*> made;
    const int result = CollectObjects(&made, a, b, c);
    CVisualObjectList* list = GetVisualObjectList();
    // Until they are added, the collected objects belong to this call, so without a list they have
    // to be deleted here.
    if (list == nullptr) {
        for (CVisualObject* object : made) {
            delete object;
        }
        return 0;
    }
    for (CVisualObject* object : made) {
        list->Add(object);
    }
    // This is the answer of CollectObjects, not a count of additions: objects it put in the vector
    // are added even when it answers 0.
    return result;
}

int CVOWindow::ReplaceObjects(std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    // Both steps get the same three arguments. When no tagged object was there to remove, nothing
    // is added either.
    if (RemoveTaggedObjects(a, b, c) == 0) {
        return 0;
    }
    return AddCollectedObjects(a, b, c);
}

int CVOWindow::BeginUpdate() {
    ++updateLock_;
    return 1;
}

int CVOWindow::EndUpdate() {
    // Two begins need two ends: the first leaves 1, the second reaches 0 and presents. An
    // unmatched end gives -1, which is set back to 0 so that the next bracket counts correctly.
    if (--updateLock_ <= 0) {
        updateLock_ = 0;
        PresentScreen();
    }
    return 1;
}

void CVOWindow::InvalidateAll() {
    // -1 means that the whole view is dirty. Later additions are then ignored until ResetDirty,
    // and the list holds the view rectangle as it is now.
    dirtyCount_ = -1;
    dirtyRects_.assign(1, viewRect_);
}

void CVOWindow::AddDirtyRect(const DibRect& rect) {
    if (dirtyCount_ == -1) {
        return;
    }
    platform::sys::AddToRectList(&dirtyRects_, rect);
    // This counts additions, not list entries. The 128th is still tracked singly; the 129th turns
    // the whole view dirty.
    if (++dirtyCount_ > kMaxDirtyUnions) {
        InvalidateAll();
    }
}

void CVOWindow::AddDirtyRects(const DibRect* first, const DibRect* second) {
    if (dirtyCount_ == -1 || (first == nullptr && second == nullptr)) {
        return;
    }
    if (first != nullptr && second != nullptr) {
        AddDirtyRect(UnionRect(*first, *second));
    } else {
        AddDirtyRect(first != nullptr ? *first : *second);
    }
}

void CVOWindow::ResetDirty() {
    dirtyCount_ = 0;
    dirtyRects_.clear();
}

DibRect CVOWindow::GetDirtyRect() const {
    return platform::sys::RectListBounds(dirtyRects_);
}

void CVOWindow::SetViewRect(const DibRect& rect) {
    if (rect == viewRect_) {
        return;
    }
    // Stored before the call because UpdateViewRect works from viewRect_.
    viewRect_ = rect;
    UpdateViewRect();
}

void CVOWindow::SetViewOrigin(int x, int y) {
    // The size is kept: {10, 20, 110, 70} moved to (0, 0) becomes {0, 0, 100, 50}. Unlike
    // SetViewRect, an unchanged origin still runs the update.
    viewRect_ = {x, y, x + viewRect_.right - viewRect_.left, y + viewRect_.bottom - viewRect_.top};
    UpdateViewRect();
}

namespace {

// The move of one axis that brings the background window [rLow, rHigh) of a
// picture of |size| over the clipped view [vLow, vHigh).
int FollowAxis(bool lowDiffers, bool highDiffers, int vLow, int vHigh, int rLow, int rHigh,
               int size) {
    if (lowDiffers) {
        // Lines up the high ends, but stops at the picture's start. View [150, 250) and held [200,
        // 400) give -150, hence [50, 250); view [50, 150) and held [100, 300) would give -150 too,
        // but are limited to -100.
        return std::max(vHigh - rHigh, -rLow);
    }
    if (highDiffers) {
        // Lines up the low ends, but stops at the picture's end. View [250, 350), held [100, 300)
        // and size 1000 give 150, hence [250, 450).
        return std::min(vLow - rLow, size - rHigh);
    }
    return 0;
}

}  // namespace

void CVOWindow::UpdateViewRect() {
    CDIB* background = GetBackground();
    IViewDocument* document = GetViewDocument();
    if (background == nullptr || document == nullptr) {
        return;
    }
    const int width = background->GetWidth();
    const int height = background->GetHeight();
    // A fixed background is not scrolled: just the notices go out, with the window's own hook
    // before or after the document's as noticeOrder_ says.
    if (fixedBackground_ != 0) {
        if (noticeOrder_ == 2) {
            OnViewRectChanged();
        }
        document->OnViewRectChanged(viewRect_, viewId_);
        if (noticeOrder_ == 1) {
            OnViewRectChanged();
        }
        return;
    }
    const DibRect clipped = IntersectRect(viewRect_, {0, 0, width, height});
    DibRect held;
    background->GetRect(&held);
    const DibRect kept = IntersectRect(clipped, held);
    int dx = 0;
    int dy = 0;
    bool move = true;
    // The background already holds the whole visible part, so it can stay where it is.
    if (!IsEmptyRect(kept) && kept == clipped) {
        move = false;
    } else if (!IsEmptyRect(kept)) {
        dx = FollowAxis(kept.left != clipped.left, kept.right != clipped.right, clipped.left,
                        clipped.right, held.left, held.right, width);
        dy = FollowAxis(kept.top != clipped.top, kept.bottom != clipped.bottom, clipped.top,
                        clipped.bottom, held.top, held.bottom, height);
    } else {
        // Without an overlap no edge tells the direction, so it comes from comparing the low ends.
        // The constant true makes the other case apply when the view does not lie further on. View
        // [500, 600), held [0, 200) and size 1000 give 400, hence [400, 600).
        dx = FollowAxis(clipped.left > held.left, true, clipped.left, clipped.right, held.left,
                        held.right, width);
        dy = FollowAxis(clipped.top > held.top, true, clipped.top, clipped.bottom, held.top,
                        held.bottom, height);
    }
    if (move) {
        // Scrolled before any notice, so that both the hook and the document find the background
        // in its new place.
        background->ScrollBy(dx, dy);
        if (noticeOrder_ == 2) {
            OnViewRectChanged();
        }
    }
    document->OnViewRectChanged(viewRect_, viewId_);
    if (noticeOrder_ == 1) {
        OnViewRectChanged();
    }
    // A new view rectangle shifts the objects on screen even when the background did not scroll,
    // so single dirty rectangles would not do.
    InvalidateAll();
}

void CVOWindow::Draw(int x, int y, const DibRect& clip) {
    platform::Rect window;
    VwGetWindowRect(GetSafeHwnd(), &window);
    platform::Point origin;
    VwGetRealClientOrigin(&origin.x, &origin.y);
    // Window positions are screen coordinates; taking off the real client origin gives back-buffer
    // coordinates, the system |clip| uses.
    const int left = window.left - origin.x;
    const int top = window.top - origin.y;
    const DibRect area{left, top, left + viewRect_.right - viewRect_.left,
                       top + viewRect_.bottom - viewRect_.top};
    const DibRect inside = IntersectRect(clip, area);
    if (IsEmptyRect(inside) || GetBackBuffer() == nullptr || drawingSuspended_ != 0) {
        return;
    }
    if (CDIB* background = GetBackground()) {
        // These backgrounds are drawn from the window's corner. Any other is shifted by the view:
        // with x 100 and a view left of 30 it starts at 70, so its column 30 lands on column 100.
        if (fixedBackground_ != 0 || dynamic_cast<CBufferedDIB*>(background) != nullptr) {
            background->Draw(x, y, inside);
        } else {
            background->Draw(x - viewRect_.left, y - viewRect_.top, inside);
        }
    }
    DrawObjects(x, y, inside, viewRect_);
    if (!IsEmptyRect(highlightRect_)) {
        DrawHighlight(inside, origin.x, origin.y);
    }
    if (overlay_ != nullptr) {
        overlay_->Draw(x, y, inside, viewRect_);
    }
}

void CVOWindow::DrawObjects(int x, int y, const DibRect& clip, const DibRect& origin) {
    if (CVisualObjectList* list = GetVisualObjectList()) {
        // Runs from the lowest layer up, so higher objects cover lower ones. An object must not
        // remove itself from the list while it draws, as that would invalidate the iterator.
        for (CVisualObject* object : list->GetObjects()) {
            object->Draw(x, y, clip, origin);
        }
    }
}

void CVOWindow::DrawHighlight(const DibRect& clip, int originX, int originY) {
    platform::Point corner{highlightRect_.left, highlightRect_.top};
    VwClientToScreen(GetSafeHwnd(), &corner);
    // Screen to back-buffer coordinates, then out of the scroll origin.
    const int dx = corner.x - highlightRect_.left - originX - viewRect_.left;
    const int dy = corner.y - highlightRect_.top - originY - viewRect_.top;
    const DibRect r = IntersectRect(OffsetRect(highlightRect_, dx, dy), clip);
    if (!IsEmptyRect(r)) {
        GetBackBuffer()->FrameRect16(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                     kHighlightColor);
    }
}

platform::LRESULT CVOWindow::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_PAINT:
            // Painting is left to the present step, so the message ends here without reaching the
            // base class.
            return 0;
        case platform::WM_ERASEBKGND:
            // Reports the background as erased, so that nothing fills it.
            return 1;
        default:
            return CView::OnMessage(message, wParam, lParam);
    }
}

void CVOWindow::OnSize(std::uint32_t, int width, int height) {
    DibRect next{viewRect_.left, viewRect_.top, viewRect_.left + width, viewRect_.top + height};
    if (!(next == viewRect_)) {
        platform::Rect client;
        VwGetClientRect(GetSafeHwnd(), &client);
        CDIB* background = GetBackground();
        const bool hasClient = client.right > client.left && client.bottom > client.top;
        if (hasClient && background != nullptr) {
            const int bh = background->GetHeight();
            const int bw = background->GetWidth();
            // Pulls a view that runs past the background back inside if it fits. With a height of
            // 600, top 200 and a new height of 500, the bottom of 700 moves up by 100, giving 100
            // to 600. A view larger than the background keeps its origin.
            if (bh < next.bottom && height <= bh) {
                next = OffsetRect(next, 0, bh - next.bottom);
            }
            if (bw < next.right && width <= bw) {
                next = OffsetRect(next, bw - next.right, 0);
            }
        }
        SetViewRect(next);
    }
    Default();
}

void CVOWindow::OnDestroy() {
    platform::Rect window;
    // Read first, while the window still has a place: the area it covered is merged into the
    // screen's dirty rectangle below.
    VwGetWindowRectInClient(GetSafeHwnd(), &window);
    delete overlay_;
    // Cleared because the destructor deletes the overlay as well.
    overlay_ = nullptr;
    MergeScreenDirtyRect(
        IntersectRect({window.left, window.top, window.right, window.bottom}, GetScreenRect()));
    if (IViewDocument* document = GetViewDocument()) {
        // The document may keep the list after the view id goes: its
        // objects must stop reporting changes to this window.
        CVisualObjectList* list = document->FindObjectList(viewId_);
        if (list != nullptr && list->GetWindow() == this) {
            list->SetWindow(nullptr);
        }
        // Comes after the list lookup, which needs the view id.
        document->ReleaseViewId(viewId_);
    }
    CView::OnDestroy();
}

void CVOWindow::OnSetFocus(platform::Hwnd previous) {
    CFrameWnd* frame = GetParentFrame();
    if (CanActivate() != 0 && frame != nullptr && frame->GetActiveView() != this) {
        frame->SetActiveView(this);
    }
    CView::OnSetFocus(previous);
}

int CVOWindow::OnMouseActivate(platform::Hwnd, std::uint32_t, std::uint32_t) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || CanActivate() == 0) {
        return kMouseNoActivate;
    }
    const platform::Hwnd focus = VwGetFocus();
    if (frame->GetActiveView() == this) {
        // The view is active already but the focus lies outside it and its children, so it is
        // activated again.
        if (focus != GetSafeHwnd() && VwIsChild(GetSafeHwnd(), focus) == 0) {
            OnActivateView(true, this, this);
        }
    } else if (VwIsChild(frame->GetSafeHwnd(), GetSafeHwnd()) != 0) {
        frame->SetActiveView(this);
    }
    // The frame is asked again, since the answer depends on whether the activation took effect.
    return frame->GetActiveView() == this ? kMouseActivate : kMouseNoActivate;
}

void CVOWindow::OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) {
    if (key == kPauseKey) {
        // Done on release, so a held key with its repeated presses saves once. The key still goes
        // on to the base class.
        SaveScene();
    }
    CView::OnKeyUp(key, repeat, flags);
}
