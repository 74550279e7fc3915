// The items of a dialog: finding them by index, id and object, and the
// operations on their states.

#include <algorithm>

#include "framework/dialog.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"

// The cast checks nothing, so userData_ must hold a DialogItem or be null.
DialogItem* CDialog::ItemOf(const CVisualObject* object) {
    return object != nullptr ? static_cast<DialogItem*>(object->userData_) : nullptr;
}

int CDialog::CountExtraItems() const {
    int count = 0;
    // The limit also ends the count on a chain that never reaches null.
    for (const DialogItemLink* link = extraItems_; link != nullptr && count < kMaxItems;
         link = link->next) {
        ++count;
    }
    return count;
}

DialogItem* CDialog::ExtraItem(int index) const {
    // The chain holds the newest first; indexes run from the oldest.
    DialogItemLink* link = extraItems_;
    // The index is turned into a distance from the head: with 3 extra items, index 0 skips 2 links
    // to the oldest and index 2 skips none. The index must lie below the count, which GetItem
    // makes sure of.
    for (int skip = CountExtraItems() - 1 - index; skip > 0; --skip) {
        link = link->next;
    }
    return &link->item;
}

// Puts the link at the head and returns the former head. The chain points at the caller's link and
// does not copy it, so the link must live as long as it is chained. The new item takes the highest
// index and the earlier ones keep theirs.
DialogItemLink* CDialog::AddItemTemplate(DialogItemLink* link) {
    DialogItemLink* previous = extraItems_;
    link->next = previous;
    extraItems_ = link;
    return previous;
}

int CDialog::CountItems() {
    // A negative itemCount counts as no items.
    const int own = template_ != nullptr ? std::max(template_->itemCount, 0) : 0;
    return std::min(own + CountExtraItems(), kMaxItems);
}

DialogItem* CDialog::GetItem(int index) {
    if (index < 0 || index >= CountItems()) {
        return nullptr;
    }
    const int own = template_ != nullptr ? std::max(template_->itemCount, 0) : 0;
    // The template's items take the low indexes and the extra items follow.
    if (index < own) {
        return &template_->items[index];
    }
    return ExtraItem(index - own);
}

// Of several items with the same id the one with the lowest index is found, so a template item
// wins over an extra one.
DialogItem* CDialog::FindItem(int id) {
    const int own =
        template_ != nullptr ? std::min(std::max(template_->itemCount, 0), kMaxItems) : 0;
    for (int i = 0; i < own; ++i) {
        if (template_->items[i].id == id) {
            return &template_->items[i];
        }
    }
    // The chain runs from the newest: the last match is the oldest, the one
    // with the lowest index.
    const int counted = CountItems() - own;
    DialogItem* found = nullptr;
    int index = CountExtraItems() - 1;
    for (DialogItemLink* link = extraItems_; link != nullptr && index >= 0;
         link = link->next, --index) {
        // Extra items past the limit are left out, as in GetItem: if the template leaves room for
        // 2 and 5 are chained, counted is 2 and only the 2 oldest can match.
        if (index < counted && link->item.id == id) {
            found = &link->item;
        }
    }
    return found;
}

// Compares addresses and not ids, so items with equal ids are told apart. The result suits
// GetItem; null or an item that is not in this dialog gives -1, on which Tab stops.
int CDialog::IndexOfItem(const DialogItem* item) {
    const int own =
        template_ != nullptr ? std::min(std::max(template_->itemCount, 0), kMaxItems) : 0;
    for (int i = 0; i < own; ++i) {
        if (&template_->items[i] == item) {
            return i;
        }
    }
    const int counted = CountItems() - own;
    int index = CountExtraItems() - 1;
    for (DialogItemLink* link = extraItems_; link != nullptr && index >= 0;
         link = link->next, --index) {
        if (index < counted && &link->item == item) {
            return own + index;
        }
    }
    return -1;
}

CVisualObject* CDialog::FindItemVisual(const DialogItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    if (CVisualObjectList* list = GetVisualObjectList()) {
        for (CVisualObject* object : list->GetObjects()) {
            if (object->userData_ == item) {
                return object;
            }
        }
    }
    // A hidden item is out of the list but keeps its object, so state changes made meanwhile still
    // reach its frame.
    for (CVisualObject* object : hiddenItems_) {
        if (object->userData_ == item) {
            return object;
        }
    }
    return nullptr;
}

CVisualObject* CDialog::GetItemVisual(int id) {
    return FindItemVisual(FindItem(id));
}

std::uint32_t CDialog::GetItemFlags(int id) {
    // The way leads through the object, so an item without one gives 0 whatever its flags are.
    const DialogItem* item = ItemOf(GetItemVisual(id));
    return item != nullptr ? item->flags : 0;
}

int CDialog::GetFocusItemId() {
    const DialogItem* item = ItemOf(focused_);
    // The -1 for no focus is also the value with which SetFocusItem clears it.
    return item != nullptr ? item->id : -1;
}

std::uint32_t CDialog::GetFocusItemFlags() {
    const DialogItem* item = ItemOf(focused_);
    return item != nullptr ? item->flags : 0;
}

CVisualObject* CDialog::AddVisualObject(CDIB* image, int x, int y, int layer,
                                        std::uint32_t userFlags) {
    // Neither userData_ nor tag_ is set here; the object answers as a dialog item once both are.
    CVisualObjectList* list = GetVisualObjectList();
    if (list == nullptr || image == nullptr) {
        return nullptr;
    }
    auto* object = new CVisualObject;
    // A counted drawable gets a reference for the object; one the deriver
    // keeps uncounted is never released by it.
    if (image->GetRefCount() > 0) {
        image->AddRef();
    }
    object->SetSprite(image);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    object->userFlags_ = userFlags;
    list->Add(object);
    return object;
}

void CDialog::ShowState(CVisualObject* object) {
    if (const DialogItem* item = ItemOf(object)) {
        // The state word itself is the frame number: focused 1 plus down 2 shows frame 3, disabled
        // alone frame 4.
        object->SetFrame(item->state);
    }
}

void CDialog::ShowState(const DialogItem* item) {
    if (CVisualObject* object = FindItemVisual(item)) {
        object->SetFrame(item->state);
    }
}

int CDialog::IsItemEnabled(int id) {
    const DialogItem* item = FindItem(id);
    return item != nullptr && (item->baseState & kStateDisabled) == 0 ? 1 : 0;
}

int CDialog::IsItemChecked(int id) {
    const DialogItem* item = FindItem(id);
    // baseState is read because in state the bit of value 2 can also mean held down.
    return item != nullptr && (item->baseState & kStateChecked) != 0 ? 1 : 0;
}

int CDialog::IsItemShown(int id) {
    for (const CVisualObject* object : hiddenItems_) {
        if (const DialogItem* item = ItemOf(object); item != nullptr && item->id == id) {
            return 0;
        }
    }
    // An unknown id counts as shown, which is why CanFocusItem looks the item up as well.
    return 1;
}

// Returns whether the item was enabled before the call, so 0 means either disabled or unknown.
int CDialog::EnableItem(int id, bool enable) {
    DialogItem* item = FindItem(id);
    if (item == nullptr) {
        return 0;
    }
    const bool was = (item->baseState & kStateDisabled) == 0;
    if (was == enable) {
        return was ? 1 : 0;
    }
    if (enable) {
        // Both words change: state for the frame shown now, baseState because losing the focus or
        // ending a press rebuilds state from it.
        item->baseState &= static_cast<std::uint16_t>(~kStateDisabled);
        item->state &= static_cast<std::uint16_t>(~kStateDisabled);
    } else {
        item->baseState |= kStateDisabled;
        item->state |= kStateDisabled;
    }
    ShowState(item);
    return was ? 1 : 0;
}

int CDialog::CheckItem(int id) {
    DialogItem* item = FindItem(id);
    if (item == nullptr) {
        return 0;
    }
    BeginUpdate();
    // A disabled item keeps its check as it is, yet the call still returns 1 because the item
    // exists.
    if ((item->baseState & kStateDisabled) == 0) {
        item->baseState |= kStateChecked;
        // Focus and hover survive the change: state 9 with baseState 2 becomes 11.
        item->state = static_cast<std::uint16_t>((item->state & ~kStateChecked) | item->baseState);
        if (ItemGroup(*item) == kGroupRadio) {
            UncheckRadioRun(item);
        }
        if (CVisualObject* object = FindItemVisual(item)) {
            object->Invalidate();
        }
    }
    ShowState(item);
    EndUpdate();
    return 1;
}

int CDialog::UncheckItem(int id) {
    DialogItem* item = FindItem(id);
    if (item == nullptr) {
        return 0;
    }
    BeginUpdate();
    if ((item->baseState & kStateDisabled) == 0) {
        item->baseState &= static_cast<std::uint16_t>(~kStateChecked);
        item->state = item->baseState;
    }
    ShowState(item);
    EndUpdate();
    return 1;
}

// Unchecks the other buttons of the radio group around the item. A group is an unbroken run of
// radio buttons in the template's array; an extra item lies outside that array and leaves at the
// first test.
void CDialog::UncheckRadioRun(const DialogItem* item) {
    if (template_ == nullptr || item < template_->items ||
        item >= template_->items + std::max(template_->itemCount, 0)) {
        return;
    }
    const auto inRun = [](const DialogItem& i) {
        return (i.flags & kItemButton) != 0 && ItemGroup(i) == kGroupRadio;
    };
    const auto at = static_cast<int>(item - template_->items);
    if (!inRun(template_->items[at])) {
        return;
    }
    // For the items radio, radio, edit, radio a start at index 1 gives first 0 and last 1; the
    // button at index 3 belongs to another run.
    int first = at;
    while (first > 0 && inRun(template_->items[first - 1])) {
        --first;
    }
    int last = at;
    while (last + 1 < template_->itemCount && inRun(template_->items[last + 1])) {
        ++last;
    }
    for (int i = first; i <= last; ++i) {
        DialogItem& other = template_->items[i];
        // A disabled button keeps its check, even when another one of the run is checked.
        if (i == at || (other.baseState & kStateDisabled) != 0) {
            continue;
        }
        other.baseState &= static_cast<std::uint16_t>(~kStateChecked);
        other.state = other.baseState;
        ShowState(&other);
    }
}

int CDialog::HideItem(int id) {
    CVisualObject* object = GetItemVisual(id);
    CVisualObjectList* list = GetVisualObjectList();
    // GetItemVisual finds hidden objects too, so they are refused here; a second entry would stay
    // behind when ShowItem erases one.
    if (object == nullptr || list == nullptr ||
        std::find(hiddenItems_.begin(), hiddenItems_.end(), object) != hiddenItems_.end()) {
        return 0;
    }
    BeginUpdate();
    // hiddenItems_ keeps the pointer from here on, so the object has to outlive its removal from
    // the list.
    list->Remove(object, false);
    hiddenItems_.push_back(object);
    EndUpdate();
    return 1;
}

int CDialog::ShowItem(int id) {
    CVisualObjectList* list = GetVisualObjectList();
    auto it = std::find_if(hiddenItems_.begin(), hiddenItems_.end(), [id](CVisualObject* o) {
        const DialogItem* item = ItemOf(o);
        return item != nullptr && item->id == id;
    });
    if (it == hiddenItems_.end() || list == nullptr) {
        return 0;
    }
    BeginUpdate();
    // The pointer is copied first, because erase invalidates the iterator.
    CVisualObject* object = *it;
    hiddenItems_.erase(it);
    list->Add(object);
    EndUpdate();
    return 1;
}

int CDialog::MoveItem(int id, int x, int y) {
    // A hidden item can be moved too and comes back at the new place. The x and y of its
    // DialogItem stay as they were.
    CVisualObject* object = GetItemVisual(id);
    if (object == nullptr) {
        return 0;
    }
    BeginUpdate();
    object->SetPosition(x, y);
    EndUpdate();
    return 1;
}

int CDialog::CanFocusItem(int id) {
    // A disabled item passes; FocusItemEnter is what keeps a disabled field from being edited.
    return FindItem(id) != nullptr && IsItemShown(id) != 0 ? 1 : 0;
}
