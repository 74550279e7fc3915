/*
 * Keeps objects sorted by layer, lowest first, and finds them by point, rectangle, tag or flags.
 * Add and Remove keep the list node, the object's stored iterator and flag, and its link to the
 * list in step, and mark the affected area when the window tracks dirty rectangles. Geometric
 * searches run from the back, so the topmost object comes first; tag and flag searches run from
 * the bottom. A list can hang under a parent object, and origins are then summed up the chain.
 */
#include "framework/visual_object_list.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/vo_window.h"

CVisualObjectList::~CVisualObjectList() {
    // The objects are not ours; they only stop pointing at the list.
    for (CVisualObject* object : objects_) {
        // With both links cleared, an object destroyed later does not call Remove on a list that
        // is gone.
        object->SetOwnerList(nullptr);
        object->inList_ = false;
    }
}

// The object must still point at this list, because GetRect adds the owner list's origin.
void CVisualObjectList::MarkDirty(const CVisualObject& object) const {
    if (window_ != nullptr && window_->TracksDirtyRects()) {
        DibRect rect;
        object.GetRect(&rect);
        window_->AddDirtyRect(rect);
    }
}

int CVisualObjectList::Add(CVisualObject* object) {
    object->SetOwnerList(this);
    auto it = objects_.end();
    // Walks down from the top past higher layers only, so the newcomer lands above its equals:
    // adding layer 3 to 1, 3, 3, 5 puts it just before the 5. The object must not be listed
    // already, as listPosition_ can name only one node.
    while (it != objects_.begin()) {
        auto before = std::prev(it);
        if ((*before)->layer_ <= object->layer_) {
            break;
        }
        it = before;
    }
    object->listPosition_ = objects_.insert(it, object);
    object->inList_ = true;
    MarkDirty(*object);
    return 1;
}

CVisualObject* CVisualObjectList::Remove(CVisualObject* object, bool destroy) {
    if (object == nullptr) {
        return nullptr;
    }
    Objects::iterator it;
    if (object->inList_ && object->ownerList_ == this) {
        it = object->listPosition_;
    } else {
        it = std::find(objects_.begin(), objects_.end(), object);
        if (it == objects_.end()) {
            return nullptr;
        }
    }
    // The rectangle is taken where the object stood, in this list.
    const bool tracking = window_ != nullptr && window_->TracksDirtyRects();
    DibRect rect{0, 0, 0, 0};
    if (tracking) {
        object->GetRect(&rect);
    }
    object->SetOwnerList(nullptr);
    objects_.erase(it);
    if (tracking) {
        window_->AddDirtyRect(rect);
    }
    // Cleared before the delete, so that the destructor does not call Remove again.
    object->inList_ = false;
    if (destroy) {
        delete object;
    }
    return object;
}

void CVisualObjectList::RemoveAll(bool destroy) {
    for (CVisualObject* object : objects_) {
        // Marked before the link is cleared. inList_ in turn is cleared before the delete, or the
        // destructor would call Remove and erase the node this loop stands on.
        MarkDirty(*object);
        object->SetOwnerList(nullptr);
        object->inList_ = false;
        if (destroy) {
            delete object;
        }
    }
    objects_.clear();
}

void CVisualObjectList::RemoveObjects(const std::vector<CVisualObject*>& others, bool destroy) {
    // Remove skips null and unlisted entries. With destroy set, a pointer must not occur twice,
    // since Remove reads the object's fields before it searches.
    for (CVisualObject* object : others) {
        Remove(object, destroy);
    }
}

bool CVisualObjectList::Resort(CVisualObject* object) {
    if (Remove(object, false) == nullptr) {
        return false;
    }
    Add(object);
    return true;
}

bool CVisualObjectList::Matches(const CVisualObject& object, std::optional<int> layerLimit) const {
    return !(layerLimit && object.layer_ > *layerLimit);
}

CVisualObject* CVisualObjectList::HitTest(int x, int y, std::optional<int> layerLimit) const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        const CVisualObject& object = **it;
        // The layer limit is inclusive. Negative layers are passed over because Draw does not show
        // them.
        if (!Matches(object, layerLimit) || object.layer_ < 0) {
            continue;
        }
        if (object.HitTest(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

bool CVisualObjectList::FindInRect(std::vector<CVisualObject*>* out, const DibRect& rect,
                                   std::optional<int> layerLimit) const {
    const std::size_t before = out->size();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        DibRect r;
        (*it)->GetRect(&r);
        // Unlike HitTest, this also reports objects on negative layers.
        if (Matches(**it, layerLimit) && RectsMeet(r, rect)) {
            out->push_back(*it);
        }
    }
    return out->size() > before;
}

bool CVisualObjectList::FindHitInRect(std::vector<CVisualObject*>* out, const DibRect& rect,
                                      std::optional<int> layerLimit) const {
    const std::size_t before = out->size();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        const CVisualObject& object = **it;
        DibRect r;
        object.GetRect(&r);
        const DibRect k = IntersectRect(r, rect);
        if (!Matches(object, layerLimit) || IsEmptyRect(k)) {
            continue;
        }
        // Corners of the overlap: top-left, bottom-right, top-right,
        // bottom-left.
        if (object.HitTest(k.left, k.top) || object.HitTest(k.right, k.bottom) ||
            object.HitTest(k.right, k.top) || object.HitTest(k.left, k.bottom)) {
            out->push_back(*it);
        }
    }
    return out->size() > before;
}

bool CVisualObjectList::FindByTag(std::vector<CVisualObject*>* out, std::int32_t tag,
                                  std::optional<const void*> data) const {
    const std::size_t before = out->size();
    for (CVisualObject* object : objects_) {
        // A data value that holds null matches only objects with null user data; an absent one
        // ignores user data.
        if (object->tag_ == tag && (!data || object->userData_ == *data)) {
            out->push_back(object);
        }
    }
    return out->size() > before;
}

bool CVisualObjectList::FindByFlags(std::vector<CVisualObject*>* out, std::uint32_t mask,
                                    int mode) const {
    const std::size_t before = out->size();
    for (CVisualObject* object : objects_) {
        // With mask 6 and flags 2, set is 2: modes 1 and 4 match, 2 and 3 do not. A mask of 0
        // matches every object in modes 2 and 3 and none in 1 and 4.
        const std::uint32_t set = object->userFlags_ & mask;
        bool match = false;
        switch (mode) {
            case 1:
                match = set != 0;
                break;
            case 2:
                match = set == mask;
                break;
            case 3:
                match = set == 0;
                break;
            case 4:
                match = set != mask;
                break;
            default:
                break;
        }
        if (match) {
            out->push_back(object);
        }
    }
    return out->size() > before;
}

void CVisualObjectList::AddParentOrigin(int* x, int* y) const {
    *x += parent_->x_;
    *y += parent_->y_;
    if (CVisualObjectList* up = parent_->GetOwnerList()) {
        int ux = 0;
        int uy = 0;
        up->GetOrigin(&ux, &uy);
        *x += ux;
        *y += uy;
    }
}

void CVisualObjectList::GetScreenOrigin(int* x, int* y) const {
    *x = 0;
    *y = 0;
    if (parent_ == nullptr) {
        if (window_ != nullptr && window_->GetSafeHwnd() != 0) {
            platform::Rect r;
            VwGetWindowRect(window_->GetSafeHwnd(), &r);
            *x = r.left;
            *y = r.top;
        }
        return;
    }
    *x = parent_->x_;
    *y = parent_->y_;
    if (CVisualObjectList* up = parent_->GetOwnerList()) {
        // GetScreenOrigin zeroes its outputs first, so the sum needs separate variables. With the
        // window at 200 and the parent at 30 in the window's top list, the result is 230.
        int ux = 0;
        int uy = 0;
        up->GetScreenOrigin(&ux, &uy);
        *x += ux;
        *y += uy;
    }
}
