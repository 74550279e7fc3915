/*
 * Runs the first menu of the program, a column of seven picture buttons with an animated emblem
 * and a line of explanation. Mouse movement and keyboard focus both lead to PointAt, which keeps
 * the explanation, the emblem and the background figures in step with the button pointed at. A
 * chosen button becomes the dialog's result, counted from 0, and quitting gives -1. Button ids run
 * in one unbroken sequence, and the arrays for widths, explanations, pictures and emblems are all
 * indexed by the distance from the first id.
 */
#include "app/startup_main_dlg.h"

#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/startup_button_looks.h"
#include "framework/visual_object.h"
#include "ui/keld_view.h"

namespace {

constexpr int kStartupMenuButtonWidths[CStartupMainDlg::kButtonCount] = {488, 472, 472, 472,
                                                                         472, 480, 496};
constexpr int kFirstButtonY = 180;
constexpr int kButtonPitch = 42;
constexpr int kStartupMenuCaptionX = 100;
// Explanations of buttons 1000..1006, enabled and disabled; only the load
// and gallery buttons say why they cannot be used.
constexpr std::int32_t kStartupMenuExplanations[CStartupMainDlg::kButtonCount][2] = {
    {7957, 7957}, {7959, 7958}, {7960, 7960}, {7961, 7961},
    {7963, 7962}, {7964, 7964}, {7965, 7965}};

LayoutRecord& StartMenuLayout() {
    // Static because the record returned by reference is built once from it. The ids must stay
    // consecutive and in the order of the width table: button 1003 uses width 3 and lies at y =
    // 180 + 3 * 42 = 306.
    static LayoutItem items[] = {
        MakeLayoutItem(kButtonFlags, 0, 0, 1000, 0, kFirstButtonY, kStartupMenuButtonWidths[0],
                       kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1001, 0, kFirstButtonY + kButtonPitch,
                       kStartupMenuButtonWidths[1], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1002, 0, kFirstButtonY + 2 * kButtonPitch,
                       kStartupMenuButtonWidths[2], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1003, 0, kFirstButtonY + 3 * kButtonPitch,
                       kStartupMenuButtonWidths[3], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1004, 0, kFirstButtonY + 4 * kButtonPitch,
                       kStartupMenuButtonWidths[4], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1005, 0, kFirstButtonY + 5 * kButtonPitch,
                       kStartupMenuButtonWidths[5], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1006, 0, kFirstButtonY + 6 * kButtonPitch,
                       kStartupMenuButtonWidths[6], kButtonHeight),
    };
    static LayoutRecord record =
        FullScreenLayout(CStartupMainDlg::kLayoutId, CKeldDlg::kStylePopup, items,
                         FrontEndCaptions(CStartupMainDlg::kLayoutId));
    return record;
}

// Guards every lookup by button. Subtracting the first id is valid only after this has answered
// true.
bool IsMenuButton(int id) {
    return id >= CStartupMainDlg::kFirstButtonId &&
           id < CStartupMainDlg::kFirstButtonId + CStartupMainDlg::kButtonCount;
}

}  // namespace

// The gallery flag is only kept here; CreateItems applies it once the base class has created the
// items.
CStartupMainDlg::CStartupMainDlg(bool galleryEnabled)
    : CStartupDlg(&StartMenuLayout(), 1), galleryEnabled_(galleryEnabled) {}

// The sprites and buttons are members and are destroyed before the base class destructor runs, so
// the window must go here and not there.
CStartupMainDlg::~CStartupMainDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

std::int32_t CStartupMainDlg::ExplanationOf(int id, bool enabled) {
    if (!IsMenuButton(id)) {
        return kDefaultExplanation;
    }
    // Column 0 holds the message for a usable button and column 1 the one for a disabled button:
    // id 1001 gives 7959 when enabled and 7958 when not.
    return kStartupMenuExplanations[id - kFirstButtonId][enabled ? 0 : 1];
}

CDIB* CStartupMainDlg::GetItemImage(int id) {
    if (IsMenuButton(id)) {
        return &buttons_[Index(id - kFirstButtonId)];
    }
    return CStartupDlg::GetItemImage(id);
}

int CStartupMainDlg::CreateItems() {
    SetTitleFlag(0);
    SetDefaultExplanation(kDefaultExplanation);
    CStartupDlg::CreateItems();

    for (int i = 0; i < kButtonCount; ++i) {
        CKeldTextBtn& button = buttons_[Index(i)];
        DressStartupMenuButton(button, kFirstButtonPicture + i, kStartupMenuCaptionX);
    }
    EnableItem(kGalleryId, galleryEnabled_);

    // One turning cell of each strip at a time; a picture the bank lacks
    // shows nothing.
    for (int i = 0; i < kButtonCount; ++i) {
        static_cast<void>(
            InitPhasedSprite(&emblems_[Index(i)], kFirstEmblem + i, 1, kEmblemFrames, 0, 0));
    }
    // A single motion object serves all seven emblems, and PointAt swaps the sprite inside it. It
    // starts with emblem 0, so current_ and the figure mode below must start at 0 too.
    emblemObject_ = AddMotionObject(&emblems_[0], kEmblemFrames, 1, kEmblemX, kEmblemY,
                                    kEmblemLayer, kEmblemFlags, kEmblemInterval);
    current_ = 0;

    SetFigureMode(0);
    SetExtraFigure(1);
    return 1;
}

// An id outside the menu, such as the pointer resting on the background, only resets the
// explanation. The last emblem and figures stay as they were.
void CStartupMainDlg::PointAt(int id) {
    if (!IsMenuButton(id)) {
        SetExplanation(kDefaultExplanation, 1);
        return;
    }
    const bool enabled = IsItemEnabled(id) != 0;
    SetExplanation(ExplanationOf(id, enabled), enabled ? 1 : 0);
    const int index = id - kFirstButtonId;
    // The explanation is refreshed before this test, but the emblem and figures are left alone
    // while the pointer stays on one button. Mouse moves arrive in quick succession and would
    // otherwise redraw them each time.
    if (index == current_) {
        return;
    }
    current_ = index;
    if (emblemObject_ != nullptr) {
        BeginUpdate();
        // The old picture's place and the new one's.
        emblemObject_->Invalidate();
        emblemObject_->SetSprite(&emblems_[Index(index)]);
        EndUpdate();
    }
    SetFigureMode(index);
}

// Gives keyboard users the same feedback as the mouse. The base class runs first, and the focused
// item is read afterwards.
void CStartupMainDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    PointAt(GetFocusItemId());
}

platform::LRESULT CStartupMainDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                             platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The base class may have closed the window while handling the message, so the handle is
    // tested before the item under the pointer is looked up.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        PointAt(ItemIdAt(lParam));
    }
    return result;
}

platform::LRESULT CStartupMainDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstButtonId && id < kQuitId) {
        // The result is the button's position: id 1002 ends the dialog with 2.
        SetResult(id - kFirstButtonId);
        CKeldDlg::OnOK();
        return 1;
    }
    if (id == kQuitId) {
        // Quitting uses -1 because 0 is already the result of the first button.
        SetResult(-1);
        CKeldDlg::OnOK();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

int RunStartMenu(bool galleryEnabled) {
    CStartupMainDlg dialog(galleryEnabled);
    dialog.DoModal();
    dialog.HideFigures();
    return dialog.GetResult();
}
