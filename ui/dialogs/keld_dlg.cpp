/*
 * Turns a layout record into a running dialog and routes mouse, keyboard, timer and frame events
 * to its controls. ReadLayout fills the header, CreateItems places the finished objects on the
 * screen, and CreateItemControl sets up each control by the type number of its layout item. Input
 * arrives in OnMessage or in the background handlers, which find the object under the pointer, get
 * its item through ItemOfObject and work on the object's sprite. A changed slider or a completed
 * click leaves as a command through NotifyCommand. The pressed system button, the list of tracked
 * buttons and the frame clock are the state these handlers share.
 */
#include "ui/dialogs/keld_dlg.h"

#include <algorithm>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "platform/clock.h"
#include "platform/window/system_window.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/help_tables.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/pictures/main_map_view.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_edit_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_slider_ctrl.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"
#include "ui/text/plate_parts.h"
#include "ui/text/sub_command_btn.h"
#include "ui/text/ui_shared.h"

namespace {

// One value for all dialogs: OnMouseWheel multiplies it by the number of wheel notches, so at 3
// one notch moves a scroll bar three positions.
int g_wheelScrollLines = 3;

constexpr std::uint32_t kDarkRect = 0x80101010u;
constexpr std::uint32_t kGreyPlate = 0x80808080u;
constexpr std::uint16_t kHiddenBackground = 1;

// A null control and a control of another class both come back as null, so one test in the factory
// covers both.
template <class T>
T* ControlAs(CDIB* control) {
    return dynamic_cast<T*>(control);
}

}  // namespace

// The value is taken as it comes. At 0 the wheel moves no bar, because the step count in
// OnMouseWheel becomes 0.
void SetWheelScrollLines(int lines) {
    g_wheelScrollLines = lines;
}

int GetWheelScrollLines() {
    return g_wheelScrollLines;
}

// Gives a popup record that covers the screen. The fields not set here, among them the items, keep
// the defaults of LayoutRecord. A dialog keeps a pointer to its record, so the returned value has
// to be stored for as long as the dialog uses it.
LayoutRecord FullScreenLayoutRecord(std::uint32_t id, const char* name) {
    LayoutRecord record;
    record.id = id;
    record.name = name;
    record.style = CKeldDlg::kStylePopup;
    record.right = CKeldDlg::kScreenWidth;
    record.bottom = CKeldDlg::kScreenHeight;
    return record;
}

// ---- Construction and layout ----------------------------------------------------

CKeldDlg::CKeldDlg(LayoutRecord* record, int dim) : CDialog(&header_) {
    // The base already holds the address of header_ at this point, but its fields get their values
    // only here.
    ReadLayout(record);
    dim_ = dim;
    // No game dialog lets the main window close while it runs.
    closeAllowed_ = 0;
}

// The unnamed middle argument is ignored; the call is the same as the one with two arguments.
CKeldDlg::CKeldDlg(LayoutRecord* record, int, int dim) : CKeldDlg(record, dim) {}

// A window that still exists is destroyed here. The derived part of the object is gone by now, so
// virtual calls made during the destruction reach the versions of this class, not those of a
// derived dialog.
CKeldDlg::~CKeldDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Takes over a layout and stops the frame clock. Only the pointer to the record is kept, so the
// record must outlive its use by the dialog; ItemText reads from it later. A null record leaves an
// empty rectangle and the header as it was.
void CKeldDlg::ReadLayout(LayoutRecord* record) {
    StopFrameClock();
    dialogRect_ = {0, 0, 0, 0};
    record_ = record;
    if (record == nullptr) {
        return;
    }
    dialogRect_ = {record->left, record->top, record->right, record->bottom};
    header_.viewId = record->id;
    header_.windowName = record->name;
    header_.style = record->style;
    header_.reserved = 0;
    header_.backgroundFlags = kHiddenBackground;
    // The count is limited while still unsigned, so a huge value in the record becomes kMaxItems
    // and cannot turn negative in the cast.
    header_.itemCount =
        static_cast<std::int32_t>(std::min<std::uint32_t>(record->itemCount, CDialog::kMaxItems));
    header_.items = record->items;
    // The view covers the whole screen, whatever the size of the dialog. The dialog's own place is
    // held in dialogRect_, which is why CreateItems adds its corner to the item positions.
    header_.left = 0;
    header_.top = 0;
    header_.right = kScreenWidth;
    header_.bottom = kScreenHeight;
}

// The dialog's rectangle moved to the origin: 272, 204, 751, 564 becomes 0, 0, 479, 360.
void CKeldDlg::GetDialogClientRect(DibRect* rect) const {
    *rect = OffsetRect(dialogRect_, -dialogRect_.left, -dialogRect_.top);
}

std::string_view CKeldDlg::ItemText(const DialogItem* item) const {
    return record_ != nullptr ? LayoutItemText(*record_, item) : std::string_view();
}

// Finds the layout item behind a screen object. The object's user data counts only if it points to
// one of this dialog's items; otherwise the result is null, and the loops over objects_ skip such
// an object.
DialogItem* CKeldDlg::ItemOfObject(const CVisualObject* object) {
    if (object == nullptr || object->userData_ == nullptr) {
        return nullptr;
    }
    auto* item = static_cast<DialogItem*>(object->userData_);
    return IndexOfItem(item) >= 0 ? item : nullptr;
}

// Null when the window has no parent or the parent is not a CDialog. OnOK and OnClose then end
// this dialog itself.
CDialog* CKeldDlg::ParentDialog() const {
    const platform::Hwnd parent = VwGetParent(GetSafeHwnd());
    return parent != 0 ? dynamic_cast<CDialog*>(CWnd::FromHandle(parent)) : nullptr;
}

// ---- Modal run and frame clock ------------------------------------------------------

void CKeldDlg::SetFramePeriod(std::uint32_t ms) {
    // A period of 0 changes nothing; StopFrameClock is the way to stop the frames. The clock
    // restarts now, so the first frame comes after a whole period.
    if (ms > 0) {
        framePeriod_ = ms;
        lastFrame_ = platform::timeGetTime();
    }
}

void CKeldDlg::StopFrameClock() {
    framePeriod_ = 0;
    lastFrame_ = 0;
}

void CKeldDlg::OnIdle() {
    if (framePeriod_ == 0) {
        return;
    }
    const std::uint32_t now = platform::timeGetTime();
    // One frame at most per step: periods missed are not made up.
    if (platform::ElapsedMs(lastFrame_, now) > framePeriod_) {
        // The time is stored before the frame runs, so an OnFrame that sets a new period or stops
        // the clock has the last word. With a period of 50 and the last frame at 1000, time 1050
        // does nothing and 1051 runs a frame; a call as late as 1200 also runs one, and the next
        // is due at 1251.
        lastFrame_ = now;
        OnFrame();
    }
}

// Tells how long the loop may sleep before OnIdle has work. With a period of 50 and the last frame
// at 1000, the frame is due at 1051: at 1020 the wait is 31, from 1051 on it is 0.
std::uint32_t CKeldDlg::IdleWaitMs() {
    if (framePeriod_ == 0) {
        return platform::sys::kLongestIdleWaitMs;
    }
    // OnIdle frames once more than a whole period has passed.
    const std::uint32_t due = lastFrame_ + framePeriod_ + 1;
    // The difference is taken unsigned and then read as signed, so the result stays right when the
    // 32-bit millisecond clock wraps to 0 between the two times.
    const auto ahead = static_cast<std::int32_t>(due - platform::timeGetTime());
    return ahead > 0 ? static_cast<std::uint32_t>(ahead) : 0;
}

void CKeldDlg::OnFrame() {
    BeginUpdate();
    objects_.Animate();
    EndUpdate();
}

// The object goes into objects_, where OnFrame animates it. OnIdle produces no frames until
// SetFramePeriod has been called, so adding an object does not start the motion by itself.
CMotionVO* CKeldDlg::AddMotionObject(CDIB* sprite, int columns, int rows, int x, int y, int layer,
                                     std::uint32_t userFlags, int interval) {
    auto* object = new CMotionVO(0, -1);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetPatternGrid(columns, rows);
    object->InitSprite(sprite, columns, rows, x, y);
    object->layer_ = layer;
    object->userFlags_ = userFlags;
    object->SetInterval(interval);
    objects_.Add(object);
    return object;
}

// Makes a new bitmap from the top of a picture, centred across the width. Null comes back for an
// empty size, an unknown picture or a bitmap that could not be made. The dialog keeps no pointer
// to the result, so the caller has to look after it.
CMemDIB* CKeldDlg::CreateDialogPicture(int width, int height, std::int32_t pictureId) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const PlatePart picture = FindPlatePart(pictureId);
    if (!picture) {
        return nullptr;
    }
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    // A picture smaller than the bitmap gives what it has; the rest stays
    // index 0.
    CopyPlatePart(*dib, picture, (picture.Width() - width) / 2, 0, width, height, 0, 0);
    TakePlatePalette(*dib, picture);
    return dib;
}

platform::LRESULT CKeldDlg::SendToMainWindow(std::uint32_t message, platform::WPARAM wParam,
                                             platform::LPARAM lParam) {
    return VwSendMessage(VwGetMainWindow(), message, wParam, lParam);
}

// The sum is formed in 64 bits, so it cannot overflow before it is compared. In the range 0 to 20,
// 5 and -9 give 0, and 15 and 9 give 20.
int CKeldDlg::ClampAdd(int value, int delta, int min, int max) {
    const long long sum = static_cast<long long>(value) + delta;
    if (sum < min) {
        return min;
    }
    if (sum > max) {
        return max;
    }
    return static_cast<int>(sum);
}

// Offers the command to the dialog's own window first. Only an answer of 0 sends it on to the main
// window, with the dialog's handle as the sender. Both calls are sent, not posted, so the handler
// has finished when this returns and may have changed the dialog by then.
void CKeldDlg::NotifyCommand(int id) {
    // The step through an unsigned 32-bit value keeps a negative id from filling the upper half of
    // a wider WPARAM with ones.
    const auto wParam = static_cast<platform::WPARAM>(static_cast<std::uint32_t>(id));
    if (VwSendMessage(GetSafeHwnd(), platform::WM_COMMAND, wParam, 0) == 0) {
        SendToMainWindow(platform::WM_COMMAND, wParam,
                         static_cast<platform::LPARAM>(GetSafeHwnd()));
    }
}

// ---- Initialisation ------------------------------------------------------------------

int CKeldDlg::CreateItems() {
    CDialog::CreateItems();
    // The update opened here stays open when CreateItems returns. OnStart closes it through
    // OnInitEnd, so an override of any of these methods has to keep the pair balanced.
    OnInitBegin();
    // The loop walks a copy, so it does not depend on what a change of layer does to the order of
    // the list.
    const std::vector<CVisualObject*> objects(objects_.GetObjects().begin(),
                                              objects_.GetObjects().end());
    for (CVisualObject* object : objects) {
        if (const DialogItem* item = ItemOfObject(object)) {
            object->SetPosition(dialogRect_.left + item->x, dialogRect_.top + item->y);
            if (LayoutItemType(*item) == kTypeParamTable) {
                object->SetLayer(kParamTableLayer);
            }
        }
    }
    // Unused places stay null, and OnTrackMouse skips them. System buttons beyond
    // kTrackedSysBtnCount are not tracked under the pointer, but OnBackgroundDown and
    // OnBackgroundUp still find them through the object list.
    std::fill(std::begin(sysButtons_), std::end(sysButtons_), nullptr);
    int tracked = 0;
    for (CVisualObject* object : objects_.GetObjects()) {
        const DialogItem* item = ItemOfObject(object);
        if (item != nullptr && LayoutItemType(*item) == kTypeSysBtn &&
            tracked < kTrackedSysBtnCount) {
            sysButtons_[tracked++] = object;
        }
    }
    if (dim_ != 0) {
        if (CDIB* background = GetBackground()) {
            background->SetDrawFlags(kDimDrawFlags);
        }
    }
    return 1;
}

void CKeldDlg::OnStart() {
    OnInitEnd();
}

void CKeldDlg::OnInitBegin() {
    BeginUpdate();
}

void CKeldDlg::OnInitEnd() {
    EndUpdate();
}

// ---- The control factory ----------------------------------------------------------------

int CKeldDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    const int w = LayoutItemWidth(*item);
    const int h = LayoutItemHeight(*item);
    const std::string_view text = ItemText(item);
    auto textButton = [&](int font) {
        auto* button = ControlAs<CKeldTextBtn>(control);
        if (button == nullptr) {
            return 0;
        }
        button->Create(text, w, h, -1, font, kButtonFill);
        button->SetFrame(0);
        return 1;
    };
    auto layoutText = [&](int font, int style) {
        auto* label = ControlAs<CKeldText>(control);
        if (label == nullptr) {
            return 0;
        }
        label->LayoutText(text, w, h, -1, font, CKeldText::kCentre);
        // A style of -1 leaves the label's style as LayoutText left it.
        if (style != -1) {
            label->SetStyle(style);
        }
        return 1;
    };
    auto partsButton = [&](int style) {
        auto* button = ControlAs<CKeldTextPartsBtn>(control);
        if (button == nullptr) {
            return 0;
        }
        button->Create(text, w, h, -1, style);
        button->SetFrame(0);
        return 1;
    };
    switch (type) {
        case 0:
        case 1:
        case 2:
            return textButton(type);
        // These types give the same three fonts as 0 to 2: type 4 becomes font 1.
        case 3:
        case 4:
        case 5:
            return textButton(type - 3);
        case 43:
            return textButton(0);
        case 7:
        case 8:
        case 9:
            // Types 7 to 15 are three groups of three fonts. The first group sets no style, the
            // second sets 2 and the third sets 3, so type 14 is font 1 in style 3.
            return layoutText(type - 7, -1);
        case 10:
        case 11:
        case 12:
            return layoutText(type - 10, 2);
        case 13:
        case 14:
        case 15:
            return layoutText(type - 13, 3);
        case 16:
        case 17:
        case 18: {
            auto* edit = ControlAs<CKeldEditCtrl>(control);
            if (edit == nullptr) {
                return 0;
            }
            // The field takes its place on the screen.
            edit->Create(dialogRect_.left + item->x, dialogRect_.top + item->y, w, h, 7, type - 16);
            return 1;
        }
        case 20: {
            auto* plate = ControlAs<CKeldPlateCtrl>(control);
            if (plate == nullptr) {
                return 0;
            }
            plate->Create(w, h, CKeldPlateCtrl::kRaised, kGreyPlate, -1);
            return 1;
        }
        case 21: {
            auto* card = ControlAs<CKeldCardItemCtrl>(control);
            if (card == nullptr) {
                return 0;
            }
            card->Create();
            return 1;
        }
        case kTypeScrollBar: {
            auto* bar = ControlAs<CKeldScrollBarCtrl>(control);
            if (bar == nullptr) {
                return 0;
            }
            // Only the height comes from the layout; the other values start at 0.
            bar->Setup(h, 0, 0, 0, 0, 0);
            return 1;
        }
        case 25:
            if (control == nullptr) {
                return 0;
            }
            control->SetColorRect(w, h, kDarkRect);
            control->SetFrame(0);
            return 1;
        case 26:
        case 27:
        case 28:
        case 29:
            // Types 26 to 29 are the styles 0 to 3.
            return partsButton(type - 26);
        case 44:
        case 45:
            // The same button with styles further on: 44 becomes 13 and 45 becomes 14.
            return partsButton(type - 31);
        case kTypeSubCommand: {
            auto* button = ControlAs<CSubCommandBtn>(control);
            if (button == nullptr) {
                return 0;
            }
            button->Create(text, w, h, -1);
            button->SetFrame(0);
            return 1;
        }
        case 31: {
            auto* plateText = ControlAs<CKeldPartsPlateText>(control);
            if (plateText == nullptr) {
                return 0;
            }
            plateText->SetText(text, w, h, 1, -1, -1, -1);
            return 1;
        }
        case 32: {
            auto* plateText = ControlAs<CKeldBasePlateText>(control);
            if (plateText == nullptr) {
                return 0;
            }
            plateText->Create(text, w, h, 7, CKeldText::kCentre, 0);
            return 1;
        }
        case 33: {
            auto* plateText = ControlAs<CKeldParamPlateText>(control);
            if (plateText == nullptr) {
                return 0;
            }
            plateText->Create(text, w, h);
            return 1;
        }
        case 34: {
            auto* header = ControlAs<CKeldHeaderPlateText>(control);
            if (header == nullptr) {
                return 0;
            }
            header->Create(text, w, h);
            return 1;
        }
        case kTypeSysBtn: {
            auto* button = ControlAs<CKeldSysBtn>(control);
            if (button == nullptr) {
                return 0;
            }
            // The width field holds the picture id; a missing picture leaves
            // the button empty.
            static_cast<void>(button->Create(w));
            return 1;
        }
        case 36:
        case 37: {
            auto* plate = ControlAs<CKeldBasePlate>(control);
            if (plate == nullptr) {
                return 0;
            }
            plate->CreateStyled(w, h, type - 36);
            return 1;
        }
        case 38: {
            auto* separator = ControlAs<CKeldBasePlateSeparator>(control);
            if (separator == nullptr) {
                return 0;
            }
            separator->Create(h);
            return 1;
        }
        case kTypeParamTable: {
            auto* table = ControlAs<CKeldParamTable>(control);
            if (table == nullptr) {
                return 0;
            }
            table->Create(w, h);
            return 1;
        }
        case 40:
        case 41:
        case 42: {
            auto* link = ControlAs<CKeldStaticLink>(control);
            if (link == nullptr) {
                return 0;
            }
            link->Create(text, w, h, type - 40);
            link->SetFrame(0);
            return 1;
        }
        default:
            // A type without a case here counts as done and its control is left alone. A derived
            // dialog can set up types of its own in its override.
            return 1;
    }
}

// ---- Messages --------------------------------------------------------------------------

platform::LRESULT CKeldDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_MOUSEWHEEL: {
            const auto keys = platform::LowWord(wParam);
            const int delta = static_cast<std::int16_t>(platform::HighWord(wParam));
            // The wheel message ends here only if a scroll bar really moved; otherwise the base
            // gets it too.
            if (OnMouseWheel(keys, delta, platform::LParamX(lParam), platform::LParamY(lParam)) !=
                0) {
                return 1;
            }
            break;
        }
        case platform::WM_TIMER:
            // The repeat timer of the scroll bars carries the dialog's id as its number. Other
            // timers go to the base.
            if (wParam == static_cast<platform::WPARAM>(GetDialogId())) {
                OnRepeatTimer();
                return 1;
            }
            break;
        case platform::WM_KEYDOWN:
            if (OnArrowKey(static_cast<std::uint32_t>(wParam)) != 0) {
                return 0;
            }
            break;
        case platform::WM_LBUTTONUP: {
            OnLeftRelease();
            const platform::LRESULT result = CDialog::OnMessage(message, wParam, lParam);
            // OnBackgroundUp recognises a click by comparing with the pressed button, so that
            // button is forgotten only after the base has dealt with the release.
            SetPressedSysBtn(nullptr);
            return result;
        }
        case platform::WM_RBUTTONUP:
            // Child and popup dialogs use up the right release: a child hands it to its parent, a
            // popup closes.
            if ((header_.style & (kStyleChild | kStylePopup)) != 0) {
                OnRightRelease(wParam, platform::LParamX(lParam), platform::LParamY(lParam));
                return 0;
            }
            break;
        case platform::WM_MOUSEMOVE:
            OnMouseMoveControls(static_cast<std::uint32_t>(wParam), platform::LParamX(lParam),
                                platform::LParamY(lParam));
            break;
        default:
            break;
    }
    return CDialog::OnMessage(message, wParam, lParam);
}

void CKeldDlg::OnMouseMoveControls(std::uint32_t flags, int x, int y) {
    // Mouse positions are relative to the view, object rectangles are not, so the view's corner is
    // added before the two are compared.
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    constexpr std::uint32_t kButtons =
        platform::MK_LBUTTON | platform::MK_RBUTTON | platform::MK_MBUTTON;
    // A drag needs the left button alone. Another button, or Shift or Ctrl held with it, sets a
    // further flag and stops the drag from being followed.
    if ((flags & kButtons) == platform::MK_LBUTTON && (flags & ~platform::MK_LBUTTON) == 0) {
        // NotifyCommand runs its handler inside this loop. Walking a copy keeps the iteration
        // valid if the handler adds to the list or reorders it.
        const std::vector<CVisualObject*> objects(objects_.GetObjects().begin(),
                                                  objects_.GetObjects().end());
        for (CVisualObject* object : objects) {
            const DialogItem* item = ItemOfObject(object);
            if (item == nullptr) {
                continue;
            }
            DibRect rect;
            object->GetRect(&rect);
            const int type = LayoutItemType(*item);
            if (type == kTypeSlider) {
                auto* slider = dynamic_cast<CKeldCGSliderCtrl*>(object->GetSprite());
                if (slider != nullptr && slider->IsDragging()) {
                    const int before = slider->GetValue();
                    // A command goes out only when the value changes, so moves within the same
                    // slider step stay silent.
                    if (slider->SetFromPoint(sx - rect.left, sy - rect.top) != before) {
                        NotifyCommand(item->id);
                    }
                }
            } else if (type == kTypeScrollBar) {
                auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(object->GetSprite());
                const DibRect own{0, 0, rect.right - rect.left, rect.bottom - rect.top};
                if (bar != nullptr && bar->OnDrag(sx - rect.left, sy - rect.top, own) != 0) {
                    break;
                }
            }
        }
    } else if ((flags & kButtons) == 0) {
        CVisualObject* object = objects_.HitTest(sx, sy);
        const DialogItem* item = ItemOfObject(object);
        // Without a button held, the focus follows the pointer onto shown buttons and draggable
        // items. An edit field that has the focus keeps it, so moving the mouse does not interrupt
        // typing.
        if (item != nullptr && (GetFocusItemFlags() & kItemEdit) == 0 &&
            (item->flags & (kItemButton | kItemDrag)) != 0 && IsItemShown(item->id) != 0) {
            SetFocusItem(item->id);
        }
    }
    OnTrackMouse(flags, x, y);
}

void CKeldDlg::OnTrackMouse(std::uint32_t flags, int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    for (CVisualObject* object : sysButtons_) {
        auto* button =
            object != nullptr ? dynamic_cast<CKeldSysBtn*>(object->GetSprite()) : nullptr;
        if (button == nullptr) {
            continue;
        }
        BeginUpdate();
        DibRect rect;
        object->GetRect(&rect);
        // With the left button down only the button that was pressed is tracked, so sliding onto a
        // neighbour does not affect that one. Any other flags, including the left button together
        // with Shift, count as plain hovering.
        if (flags != platform::MK_LBUTTON) {
            button->Track(sx - rect.left, sy - rect.top, false);
        } else if (button == GetPressedSysBtn()) {
            button->Track(sx - rect.left, sy - rect.top, true);
        }
        object->Invalidate();
        EndUpdate();
    }
}

void CKeldDlg::OnBackgroundDown(std::uint32_t, int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    CVisualObject* object = objects_.HitTest(sx, sy);
    const DialogItem* item = ItemOfObject(object);
    if (item == nullptr) {
        return;
    }
    DibRect rect;
    object->GetRect(&rect);
    const int rx = sx - rect.left;
    const int ry = sy - rect.top;
    switch (LayoutItemType(*item)) {
        case kTypeSlider:
            if (auto* slider = dynamic_cast<CKeldCGSliderCtrl*>(object->GetSprite())) {
                // The capture keeps the moves coming while the pointer is outside the window
                // during a drag. OnLeftRelease gives it back.
                platform::sys::SetCapture(VwGetRealMainWnd());
                slider->SetDragging(true);
                const int before = slider->GetValue();
                // The slider jumps to the pressed point at once, and the press alone may already
                // send a command.
                if (slider->SetFromPoint(rx, ry) != before) {
                    NotifyCommand(item->id);
                }
            }
            break;
        case kTypeScrollBar:
            if (auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(object->GetSprite())) {
                BeginUpdate();
                bar->OnButtonDown(rx, ry);
                object->Invalidate();
                EndUpdate();
                // The owner is told after the bar has been changed and the update closed, so it
                // reads the new position.
                if (bar->GetOwner() != nullptr) {
                    bar->GetOwner()->OnScrollChanged();
                }
            }
            break;
        case kTypeSysBtn:
            if (auto* button = dynamic_cast<CKeldSysBtn*>(object->GetSprite())) {
                BeginUpdate();
                // A press only remembers the button. The command follows in OnBackgroundUp, if the
                // release completes the click.
                SetPressedSysBtn(button);
                button->Press(rx, ry);
                object->Invalidate();
                EndUpdate();
            }
            break;
        default:
            break;
    }
}

// Looks for the one control on which this release completes a click. The search ends at the first,
// and the command is sent after the loop, when the list is no longer being walked.
void CKeldDlg::OnBackgroundUp(std::uint32_t, int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    int clicked = -1;
    CVisualObject* clickedObject = nullptr;
    for (CVisualObject* object : objects_.GetObjects()) {
        const DialogItem* item = ItemOfObject(object);
        if (item == nullptr) {
            continue;
        }
        DibRect rect;
        object->GetRect(&rect);
        int click = 0;
        const int type = LayoutItemType(*item);
        if (type == kTypeScrollBar) {
            if (auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(object->GetSprite())) {
                click = bar->OnButtonUp(sx - rect.left, sy - rect.top);
            }
        } else if (type == kTypeSysBtn) {
            auto* button = dynamic_cast<CKeldSysBtn*>(object->GetSprite());
            // A release on a different system button than the pressed one is not a click.
            if (button != nullptr && button == GetPressedSysBtn()) {
                BeginUpdate();
                click = button->Release(sx - rect.left, sy - rect.top);
                object->Invalidate();
                EndUpdate();
            }
        }
        if (click != 0) {
            clicked = item->id;
            clickedObject = object;
            break;
        }
    }
    // The pressed button is cleared and the object redrawn before the command, because the handler
    // runs at once and may close the dialog.
    SetPressedSysBtn(nullptr);
    if (clickedObject != nullptr) {
        BeginUpdate();
        clickedObject->Invalidate();
        EndUpdate();
        NotifyCommand(clicked);
    }
}

void CKeldDlg::OnLeftRelease() {
    const platform::Hwnd real = VwGetRealMainWnd();
    // The capture is released only while the real main window holds it, so a capture held by
    // another window is left alone.
    if (real != 0 && platform::sys::GetCapture() == real) {
        platform::sys::ReleaseCapture();
    }
    BeginUpdate();
    // Runs on each left release, wherever the pointer is, so a drag or a held scroll bar part ends
    // even when the pointer has left the control.
    for (CVisualObject* object : objects_.GetObjects()) {
        const DialogItem* item = ItemOfObject(object);
        if (item == nullptr) {
            continue;
        }
        const int type = LayoutItemType(*item);
        if (type == kTypeSlider) {
            if (auto* slider = dynamic_cast<CKeldCGSliderCtrl*>(object->GetSprite())) {
                slider->SetDragging(false);
            }
        } else if (type == kTypeScrollBar) {
            auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(object->GetSprite());
            if (bar != nullptr && bar->GetPressedPart() != CKeldScrollBarCtrl::kNone) {
                bar->ResetPress();
                object->Invalidate();
            }
        }
    }
    EndUpdate();
}

// Left and up go to the previous item, right and down to the next. The result is 0 when the key
// was not used, and OnMessage then passes it to the base.
int CKeldDlg::OnArrowKey(std::uint32_t key) {
    const bool back = key == platform::VK_LEFT || key == platform::VK_UP;
    const bool forward = key == platform::VK_RIGHT || key == platform::VK_DOWN;
    if (!back && !forward) {
        return 0;
    }
    // An item held by the mouse or by Enter keeps the keys; the dialog's
    // hold on the mouse while the pointer rests on an item does not.
    if (GetPressedObject() != nullptr || GetArmedObject() != nullptr || GetKeyObject() != nullptr) {
        return 0;
    }
    const int focus = GetFocusItemId();
    // An enabled edit field needs the arrows for itself. A disabled one does not hold them back.
    if (focus != -1 && (GetFocusItemFlags() & kItemEdit) != 0 && IsItemEnabled(focus) != 0) {
        return 0;
    }
    if (back) {
        TabBackward();
    } else {
        TabForward();
    }
    return 1;
}

template <class Visit>
void CKeldDlg::ForEachChainedScrollBar(Visit visit) {
    const int count = CountItems();
    // Visits the scroll bars added after the layout's own items, from the newest to the oldest,
    // until the visitor returns false. With 5 layout items and 8 in total the indices are 7, 6 and
    // 5; a scroll bar inside the layout is not reached.
    for (int i = count - 1; i >= header_.itemCount; --i) {
        DialogItem* item = GetItem(i);
        if (item == nullptr || LayoutItemType(*item) != kTypeScrollBar) {
            continue;
        }
        auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(GetItemImage(item->id));
        if (bar != nullptr && !visit(*item, *bar)) {
            return;
        }
    }
}

void CKeldDlg::OnRepeatTimer() {
    ForEachChainedScrollBar([](const DialogItem&, CKeldScrollBarCtrl& bar) {
        bar.OnRepeatTimer();
        // Stops after one bar, so the timer repeats only the scroll bar that was added last.
        return false;
    });
}

int CKeldDlg::OnMouseWheel(std::uint32_t, int delta, int, int) {
    int moved = 0;
    // The sign is turned round: a wheel turned forward gives a positive delta and lowers the
    // position. Two notches forward at 3 lines are -6 steps, which takes a bar with the range 0 to
    // 20 from 4 to 0.
    const int steps = GetWheelScrollLines() * (delta / -kWheelDelta);
    ForEachChainedScrollBar([&](const DialogItem& item, CKeldScrollBarCtrl& bar) {
        if (IsItemShown(item.id) == 0) {
            return true;
        }
        const int before = bar.GetPos();
        bar.SetPos(ClampAdd(before, steps, bar.GetMin(), bar.GetMax()));
        if (bar.GetPos() != before) {
            moved = 1;
        }
        // The owner is told even if the bar already stood at its end. Only a real move counts for
        // the result.
        if (bar.GetOwner() != nullptr) {
            bar.GetOwner()->OnScrollChanged();
        }
        return true;
    });
    return moved;
}

void CKeldDlg::OnRightRelease(platform::WPARAM wParam, int x, int y) {
    if ((header_.style & kStyleChild) != 0) {
        const platform::Hwnd parent = VwGetParent(GetSafeHwnd());
        if (parent == 0) {
            return;
        }
        // The point is converted through screen coordinates, since the parent has an origin of its
        // own. The message is posted, so the parent handles it after this handler has returned.
        platform::Point point{x, y};
        VwClientToScreen(GetSafeHwnd(), &point);
        VwScreenToClient(parent, &point);
        VwPostMessage(parent, platform::WM_RBUTTONUP, wParam,
                      platform::MakeLParam(point.x, point.y));
    } else {
        // The right button works as a cancel. The call is virtual, so a dialog with its own
        // OnClose, such as CKankyouDlg, goes through it here as well.
        OnClose();
    }
}

// ---- OK, Cancel and help ---------------------------------------------------------------

int CKeldDlg::DoModal() {
    platform::sys::SetCursor(platform::sys::ArrowCursor());
    // The map's pane follows the pointer over the map, and from now until
    // the map has it again (a move over the map, or a dialog that passes
    // its moves on) it would tell of the last object hovered. The same holds
    // when the run ends: a pick on the map leaves the picked object's pane
    // up, and the dialog that comes back passes no move to the map.
    IMainMapView& map = platform::Service<IMainMapView>::Get();
    map.ClearHoverInfo();
    const int result = CDialog::DoModal();
    map.ClearHoverInfo();
    return result;
}

void CKeldDlg::OnOK() {
    if ((header_.style & kStyleChild) != 0) {
        // A child does not end by itself: the parent's OnOK is called, and a parent that is a
        // child in turn passes it further up. Without a parent dialog the child ends like any
        // other.
        if (CDialog* parent = ParentDialog()) {
            parent->OnOK();
            return;
        }
    }
    CDialog::OnOK();
}

void CKeldDlg::OnClose() {
    if ((header_.style & kStyleChild) != 0) {
        // The same way up as in OnOK, so closing a child closes the dialog that holds it.
        if (CDialog* parent = ParentDialog()) {
            parent->OnClose();
            return;
        }
    }
    CDialog::OnClose();
}

void CKeldDlg::ShowHelp() {
    const int topic = HelpTopicOfDialog(GetDialogId());
    // A dialog without a topic gives -1, and then nothing is shown. Neither is a number above
    // kLastHelpTopic.
    if (topic >= 0 && topic <= kLastHelpTopic) {
        platform::Service<IDialogHelp>::Get().ShowTopic(topic);
    }
}
