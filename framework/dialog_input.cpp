// A dialog's focus, mouse and keyboard: hover, press, release and drag of
// items, Tab, Enter and Escape, and the edit field with the focus.

#include <algorithm>

#include "framework/dialog.h"
#include "framework/edit_ctrl.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "platform/window/keys.h"
#include "platform/window/system_window.h"

namespace {

// An edit field is left out: a click on it moves the focus and holds nothing down.
bool IsPressable(const CVisualObject* object) {
    return object->tag_ == kTagButton || object->tag_ == kTagDrag;
}

// Null counts as disabled, so the result of ItemOf can be passed straight in. The test reads
// baseState, which focus changes and presses do not rebuild as they do state.
bool IsEnabled(const DialogItem* item) {
    return item != nullptr && (item->baseState & kStateDisabled) == 0;
}

}  // namespace

// ---- Focus ----------------------------------------------------------------------

int CDialog::SetFocusItem(int id) {
    // The id -1 clears the focus, and succeeds with nothing focused too.
    if (id == -1) {
        if (focused_ != nullptr) {
            BeginUpdate();
            FocusItemLeave();
            focused_ = nullptr;
            EndUpdate();
        }
        return 1;
    }
    CVisualObject* object = GetItemVisual(id);
    if (object == nullptr) {
        return 0;
    }
    // Leaving early keeps a click in a field being edited from ending and restarting its editing.
    if (object == focused_) {
        return 1;
    }
    BeginUpdate();
    // The leave has to come before focused_ changes, because FocusItemLeave works on whatever
    // focused_ points to.
    if (focused_ != nullptr) {
        FocusItemLeave();
    }
    focused_ = object;
    // A hidden item becomes focused_ but skips the enter step, so it gets no focused bit and no
    // editing starts.
    if (CanFocusItem(id) != 0) {
        FocusItemEnter();
    }
    EndUpdate();
    return 1;
}

void CDialog::FocusItemEnter() {
    DialogItem* item = ItemOf(focused_);
    if (item == nullptr) {
        return;
    }
    BeginUpdate();
    item->state |= kStateFocused;
    ShowState(focused_);
    if (focused_->tag_ == kTagEdit) {
        // The field gives up the capture and the armed item, so later mouse moves are not taken
        // for a held button.
        ReleaseMouse();
        armed_ = nullptr;
        // A disabled field still shows the focus but is not opened for editing.
        if (IsEnabled(item)) {
            if (auto* edit = dynamic_cast<CEditCtrl*>(GetItemImage(item->id))) {
                edit->StartEdit();
            }
        }
    }
    EndUpdate();
}

void CDialog::FocusItemLeave() {
    DialogItem* item = ItemOf(focused_);
    if (item == nullptr) {
        return;
    }
    // Going back to baseState drops focus and hover together and keeps checked and disabled: a
    // checked item at state 11 (focused 1, checked 2, hover 8) ends at 2.
    item->state = item->baseState;
    ShowState(focused_);
    // A field disabled while it had the focus is still being edited: its
    // editing ends all the same, or the caret would outlive the focus.
    if (focused_->tag_ == kTagEdit) {
        auto* edit = dynamic_cast<CEditCtrl*>(GetItemImage(item->id));
        if (edit != nullptr && edit->IsEditing()) {
            BeginUpdate();
            edit->EndEdit();
            EndUpdate();
        }
    }
}

void CDialog::OnSetFocus(platform::Hwnd previous) {
    CVOWindow::OnSetFocus(previous);
    // A dialog opened over this one took the manager; its field edits
    // again when the focus comes back.
    CEditCtrl* edit = GetFocusedEditCtrl();
    // The flag stops a second StartEdit if the first one brings the focus message back here before
    // it returns.
    if (edit != nullptr && !edit->IsEditing() && !restartingEdit_) {
        restartingEdit_ = true;
        edit->StartEdit();
        restartingEdit_ = false;
    }
}

// Walks the items in index order from the focused one, wrapping at the ends, and focuses the first
// that takes Tab and is not hidden. Back at the start it gives up and the focus stays; with
// nothing focused it does nothing.
void CDialog::Tab(int step) {
    const int from = IndexOfItem(ItemOf(focused_));
    if (from < 0) {
        return;
    }
    const int count = CountItems();
    BeginUpdate();
    // Adding count keeps the remainder from going negative: with 5 items, a step of -1 from index
    // 0 gives (0 - 1 + 5) % 5 = 4.
    for (int i = (from + step + count) % count; i != from; i = (i + step + count) % count) {
        const DialogItem* item = GetItem(i);
        // kItemFocusable contains the kItemNoTab bit, so that bit is masked out: an item needs one
        // of the bits in 0xE000 and must lack 0x1000.
        if ((item->flags & (kItemFocusable & ~kItemNoTab)) == 0 ||
            (item->flags & kItemNoTab) != 0) {
            continue;
        }
        if (CanFocusItem(item->id) != 0) {
            SetFocusItem(item->id);
            break;
        }
    }
    EndUpdate();
}

void CDialog::TabForward() {
    Tab(1);
}

void CDialog::TabBackward() {
    Tab(-1);
}

// Gives the control that receives the keys, or null when the focus is elsewhere or the field is
// disabled. The item test comes first because it also covers a null focused_.
CEditCtrl* CDialog::GetFocusedEditCtrl() {
    const DialogItem* item = ItemOf(focused_);
    if (item == nullptr || focused_->tag_ != kTagEdit || !IsEnabled(item)) {
        return nullptr;
    }
    return dynamic_cast<CEditCtrl*>(GetItemImage(item->id));
}

// ---- Mouse ------------------------------------------------------------------------

void CDialog::CaptureMouse() {
    // While captureDisabled_ is set neither the capture nor captured_ changes, so captured_ keeps
    // matching the calls made here and in ReleaseMouse.
    if (captureDisabled_ == 0) {
        VwSetCapture(GetSafeHwnd());
        captured_ = 1;
    }
}

void CDialog::ReleaseMouse() {
    if (captureDisabled_ == 0) {
        VwReleaseCapture();
        captured_ = 0;
    }
}

int CDialog::CanPressItem(CVisualObject* object) {
    const DialogItem* item = ItemOf(object);
    if (!IsEnabled(item)) {
        return 0;
    }
    // A checked radio button takes no press and so sends no command. The frame carries the state
    // bits, and down and checked share the value 2, so a radio button shown down is refused as
    // well.
    if (ItemGroup(*item) == kGroupRadio && (object->GetFrame() & kStateChecked) != 0) {
        return 0;
    }
    return 1;
}

// Moves the focus to the object and shows it down. The caller records it in pressed_ or keyObject_
// afterwards; doing so first would make the test below refuse the press.
int CDialog::PressItem(CVisualObject* object) {
    DialogItem* item = ItemOf(object);
    if (object == pressed_ || object == keyObject_ || !IsEnabled(item)) {
        return 0;
    }
    BeginUpdate();
    if (focused_ != nullptr && focused_ != object) {
        FocusItemLeave();
    }
    focused_ = object;
    item->state |= kStateFocused | kStateDown;
    ShowState(object);
    EndUpdate();
    return 1;
}

// Ends the press held by Enter or by the mouse, Enter's first, and settles the check state. With
// nothing pressed ItemOf gives null and the call does nothing, which is how a release after the
// pointer has left the button sends no command.
void CDialog::ReleaseItem(bool fire) {
    CVisualObject* object = keyObject_ != nullptr ? keyObject_ : pressed_;
    DialogItem* item = ItemOf(object);
    if (item == nullptr || !IsEnabled(item)) {
        return;
    }
    BeginUpdate();
    if (object->tag_ == kTagButton) {
        if (ItemGroup(*item) == kGroupToggle) {
            item->baseState ^= kStateChecked;
        } else if (ItemGroup(*item) == kGroupRadio) {
            item->baseState |= kStateChecked;
            // This button is passed over when its run is unchecked, so the bit just set stays.
            UncheckRadioRun(item);
        }
    }
    // Rebuilding from baseState removes the down bit unless the item is now checked, as both have
    // the value 2. A hovered toggle just checked gets 8 | 2 | 1 = 11, one just unchecked 8 | 0 | 1
    // = 9.
    item->state =
        static_cast<std::uint16_t>((item->state & kStateHover) | item->baseState | kStateFocused);
    ShowState(object);
    EndUpdate();
    ReleaseMouse();
    armed_ = nullptr;
    // The press is cleared before the command goes out, so a handler that uses the dialog finds no
    // press under way.
    if (object == keyObject_) {
        keyObject_ = nullptr;
    } else {
        pressed_ = nullptr;
    }
    if (!fire) {
        return;
    }
    // Inside a modal dialog, even through several levels of child windows, the command goes out
    // only while that dialog's loop is to continue.
    const CDialog* modal = NearestModalDialog();
    if (modal == nullptr || modal->ContinuesModal()) {
        DoCommand(item->id);
    }
}

CDialog* CDialog::NearestModalDialog() {
    // The walk starts at this dialog's own window, so a dialog in its own modal loop finds itself.
    for (platform::Hwnd window = GetSafeHwnd(); window != 0; window = VwGetParent(window)) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(window));
        if (dialog != nullptr && dialog->IsInModalLoop()) {
            return dialog;
        }
    }
    return nullptr;
}

void CDialog::SendDragReport(CVisualObject* object, int x) {
    const DialogItem* item = ItemOf(object);
    if (item == nullptr) {
        return;
    }
    DibRect rect;
    object->GetRect(&rect);
    // A pointer beyond the object counts as its nearer edge: for left 40 and right 140, x 75 gives
    // 35, x 20 gives 0 and x 200 gives 100.
    const int offset = std::clamp(x - rect.left, 0, rect.right - rect.left);
    const auto wParam = (static_cast<platform::WPARAM>(offset) << 16) | kDragCode;
    VwSendMessage(GetSafeHwnd(), kDragMessage, wParam, item->id);
}

CVisualObject* CDialog::ObjectAtClientPoint(int x, int y) {
    CVisualObjectList* list = GetVisualObjectList();
    // The list is tested in view coordinates: with a view left of 100, client x 10 becomes 110.
    return list != nullptr ? list->HitTest(x + GetViewRect().left, y + GetViewRect().top) : nullptr;
}

void CDialog::OnLButtonDown(std::uint32_t flags, int x, int y) {
    VwSetFocus(GetSafeHwnd());
    // While Enter holds an item the mouse cannot start a second press.
    if (keyObject_ != nullptr) {
        return;
    }
    CVisualObject* object = ObjectAtClientPoint(x, y);
    if (object == nullptr) {
        return;
    }
    if (IsPressable(object)) {
        if (CanPressItem(object) == 0) {
            return;
        }
        ScreenLockGuard lock;
        const DialogItem* item = ItemOf(object);
        // Focusing first runs the full leave step for the old item, including the end of its
        // editing; PressItem then finds the object focused already.
        SetFocusItem(item->id);
        if (PressItem(object) != 0) {
            pressed_ = object;
            OnItemPressed(ItemOf(object));
            CaptureMouse();
            // pressed_ is the item shown down, armed_ the one the button went down on. armed_
            // outlasts pressed_ when the pointer slides off, so that sliding back presses the item
            // again.
            armed_ = focused_;
            if (object->tag_ == kTagDrag) {
                // Reporting at once lets a click without any movement send a position too.
                SendDragReport(object, x + GetViewRect().left);
            }
        }
    } else if (object->tag_ == kTagEdit) {
        if (CanPressItem(object) != 0) {
            SetFocusItem(ItemOf(object)->id);
        }
    } else {
        OnBackgroundDown(flags, x, y);
    }
}

void CDialog::OnLButtonUp(std::uint32_t flags, int x, int y) {
    if (keyObject_ != nullptr) {
        return;
    }
    CVisualObject* object = ObjectAtClientPoint(x, y);
    bool fire = false;
    if (object != nullptr && IsPressable(object)) {
        // This says only that an enabled pressable item lies under the pointer; ReleaseItem
        // decides by its own record whether there is a press to finish.
        fire = IsEnabled(ItemOf(object));
    } else if (object != nullptr) {
        OnBackgroundUp(flags, x, y);
    }
    ReleaseItem(fire);
    armed_ = nullptr;
    // ReleaseItem may have given up the capture. With an item focused it is taken back, and the
    // next move that finds no pressable item drops it.
    if (captured_ == 0 && focused_ != nullptr) {
        CaptureMouse();
    } else if (captured_ != 0 && focused_ == nullptr) {
        ReleaseMouse();
    }
}

// Returns the id of the last pressable object in the list under a point in view coordinates, or
// -1. An edit field raises editHit without ending the search, so one call can give both.
int CDialog::ItemIdAt(int x, int y, bool* editHit) {
    *editHit = false;
    CVisualObjectList* list = GetVisualObjectList();
    if (list == nullptr) {
        return -1;
    }
    const auto& objects = list->GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CVisualObject* object = *it;
        if (object->layer_ < 0 || !object->HitTest(x, y)) {
            continue;
        }
        if (IsPressable(object)) {
            return ItemOf(object)->id;
        }
        if (object->tag_ == kTagEdit) {
            *editHit = true;
        }
    }
    return -1;
}

void CDialog::OnMouseMove(std::uint32_t, int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    if (captured_ != 0) {
        // The pointer has left the held item: hover and down go, and a release out here finds
        // nothing pressed.
        if (pressed_ != nullptr && !pressed_->HitTest(sx, sy)) {
            ScreenLockGuard lock;
            OnHoverLeave(FindItem(hoverId_));
            hoverId_ = -1;
            DialogItem* item = ItemOf(pressed_);
            item->state &= static_cast<std::uint16_t>(~kStateDown);
            ShowState(pressed_);
            pressed_ = nullptr;
        } else if (armed_ != nullptr && armed_->HitTest(sx, sy) && IsPressable(armed_)) {
            ScreenLockGuard lock;
            DialogItem* item = ItemOf(armed_);
            hoverId_ = item->id;
            OnHoverEnter(item);
            // For an item already held this returns 0 and changes nothing, so moves inside it do
            // not press it again; a drag item still reports each of them.
            PressItem(armed_);
            pressed_ = armed_;
            if (armed_->tag_ == kTagDrag) {
                SendDragReport(armed_, sx);
            }
        }
        // Other items get no hover until the press ends.
        if (pressed_ != nullptr || armed_ != nullptr) {
            return;
        }
    }
    ScreenLockGuard lock;
    bool editHit = false;
    const int id = ItemIdAt(sx, sy, &editHit);
    if (!editHit && IsInModalLoop() && ContinuesModal() && dialogCursor_ != 0 &&
        platform::sys::GetCursor() != dialogCursor_) {
        platform::sys::SetCursor(dialogCursor_);
    }
    if (id == -1 && hoverId_ != -1) {
        OnHoverLeave(FindItem(hoverId_));
        hoverId_ = -1;
    }
    // A move off all items has set hoverId_ to -1 above, so this block runs only when a new item
    // is entered.
    if (id != hoverId_) {
        if (hoverId_ != -1) {
            OnHoverLeave(FindItem(hoverId_));
        }
        hoverId_ = id;
        OnHoverEnter(FindItem(id));
    }
    // Holding the capture over a pressable item keeps the moves coming after the pointer leaves
    // the window, so the hover can end.
    if (captured_ != 0 && id == -1) {
        ReleaseMouse();
    } else if (captured_ == 0 && id != -1) {
        CaptureMouse();
    }
}

void CDialog::OnHoverEnter(DialogItem* item) {
    if (item == nullptr) {
        return;
    }
    ScreenLockGuard lock;
    item->state |= kStateHover;
    if (CVisualObject* object = FindItemVisual(item)) {
        hoverShown_ = 1;
        object->SetFrame(item->state);
    }
}

void CDialog::OnHoverLeave(DialogItem* item) {
    if (item == nullptr) {
        return;
    }
    ScreenLockGuard lock;
    item->state &= static_cast<std::uint16_t>(~kStateHover);
    hoverShown_ = 0;
    ShowState(item);
}

// ---- Keyboard ---------------------------------------------------------------------

void CDialog::OnKeyDown(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) {
    // The field sees the key first, but the key goes on whether or not it was used, so Tab and
    // Enter in a field still reach the code below.
    if (CEditCtrl* edit = GetFocusedEditCtrl()) {
        if (edit->OnKeyDown(key, static_cast<int>(repeat), flags) != 0) {
            BeginUpdate();
            focused_->Invalidate();
            EndUpdate();
        }
    }
    if (pressed_ != nullptr || armed_ != nullptr || keyObject_ != nullptr) {
        return;
    }
    if (key == platform::VK_TAB) {
        if (platform::IsShiftDown()) {
            TabBackward();
        } else {
            TabForward();
        }
    } else if (key == platform::VK_RETURN && focused_ != nullptr &&
               (flags & platform::KF_REPEAT) == 0) {
        // Only a fresh press: the repeats of a held Enter press nothing,
        // whichever window its press was meant for.
        VwSetFocus(GetSafeHwnd());
        if (focused_->tag_ == kTagButton) {
            if (CanPressItem(focused_) != 0 && PressItem(focused_) != 0) {
                OnItemPressed(ItemOf(focused_));
                CaptureMouse();
                // Set last, because PressItem refuses the object that keyObject_ names.
                keyObject_ = focused_;
            }
        } else if (focused_->tag_ == kTagEdit) {
            // Only noted here; the release of Enter is what moves on from a single-line field.
            keyObject_ = focused_;
        }
    }
}

void CDialog::OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) {
    if (key == platform::VK_RETURN) {
        if (keyObject_ != nullptr) {
            const DialogItem* item = ItemOf(keyObject_);
            if (keyObject_->tag_ == kTagEdit) {
                const auto* edit = dynamic_cast<CEditCtrl*>(GetItemImage(item->id));
                if (edit != nullptr && !edit->IsMultiLine()) {
                    keyObject_ = nullptr;
                    TabForward();
                }
            } else if (keyObject_->tag_ == kTagButton && IsEnabled(item)) {
                // Brings the focus back to the button if it moved while Enter was held.
                SetFocusItem(item->id);
                ReleaseItem(true);
            }
        } else if (focused_ == nullptr) {
            CVisualObjectList* list = GetVisualObjectList();
            // With nothing focused, Enter accepts the dialog only if its list has no button.
            // Hidden buttons do not count, as HideItem takes them out of the list.
            const bool buttons =
                list != nullptr &&
                std::any_of(list->GetObjects().begin(), list->GetObjects().end(),
                            [](const CVisualObject* o) { return o->tag_ == kTagButton; });
            if (!buttons) {
                OnOK();
            }
        }
    } else if (key == platform::VK_ESCAPE && armed_ == nullptr) {
        // Escape is ignored during a mouse press, even with the pointer off the item, since armed_
        // is still set then.
        OnClose();
    }
    keyObject_ = nullptr;
    CVOWindow::OnKeyUp(key, repeat, flags);
}

void CDialog::OnChar(std::uint32_t ch, std::uint32_t repeat, std::uint32_t flags) {
    if (CEditCtrl* edit = GetFocusedEditCtrl()) {
        if (edit->OnChar(ch, static_cast<int>(repeat), flags) != 0) {
            BeginUpdate();
            focused_->Invalidate();
            EndUpdate();
        }
    }
    Default();
}
