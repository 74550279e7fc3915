/*
 * Runs a modal number pad over a darkened picture of the screen. Button clicks, digits and most
 * keys meet in Command, which changes value_ and then calls AfterCommand to refresh the OK button,
 * number, slider and preview rows; the step buttons and the left and right keys go through StepBy.
 * Typing may take value_ outside the range, and OK is refused until it is back inside. The
 * constructor takes the screen shot and hides the other windows, CreateItems builds the controls,
 * and the destructor shows the windows again.
 */
#include "ui/dialogs/calc_dlg.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/mem_dib.h"
#include "framework/screen.h"
#include "framework/visual_object.h"
#include "platform/clock.h"
#include "platform/window/messages.h"
#include "ui/text/ui_shared.h"

namespace {

constexpr std::uint16_t kButtonFlags = 0x8000;
constexpr std::uint8_t kTypeTextBtn = 1;
constexpr std::uint8_t kTypeOkBtn = 0;
constexpr std::uint8_t kTypeCentredText = 7;
constexpr std::uint8_t kCalcTextType = 8;

constexpr int kDialogLeft = 308;
constexpr int kDialogTop = 108;
// Half of a near-black laid over the frozen screen.
constexpr std::uint32_t kDarkColour = 0x080808u;
constexpr int kDarkAlpha = 128;
// What look 1 leaves clear of the darkening.
constexpr DibRect kClearArea{8, 88, 8 + 624, 88 + 248};
// Screen coordinates of the unshifted dialog, starting where CreateItems puts the display plate;
// RefreshDisplay adds the shift of the other looks.
constexpr DibRect kDisplayArea{360, 159, 664, 356};

constexpr const char* kDefaultCaption = "\xbf\xe9\xa4\x4a\xbc\xc6\xa6\x72";  // 輸入數字
constexpr const char* kBackspaceText = "\xab\xe1\xb0\x68";                   // 後退
constexpr const char* kClearText = "\xae\xf8\xa5\x68";                       // 消去
constexpr const char* kArrow = "\xa1\xf7";                                   // →
constexpr const char* kColon = "\xa1\x47";                                   // ：

// The pictures of a look; look 2 draws those of look 1.
struct LookPictures {
    int panel;
    // Indexed by the digit's value, so the first entry is the picture of the 0 key: the second set
    // begins with 3805 and then goes on from 3796 for the 1.
    int digits[10];
    int doubleZero;
    int setMinimum;
    int setMaximum;
    int backspace;
    int clear;
    int ok;
    int cancel;
    int slider;
    int caption[3];
    int display[3];
};
constexpr LookPictures kLookPictures[2] = {
    {3,
     {9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
     8,
     29,
     28,
     20,
     19,
     27,
     24,
     23,
     {5, 6, 7},
     {0, 1, 2}},
    {3792,
     {3805, 3796, 3797, 3798, 3799, 3800, 3801, 3802, 3803, 3804},
     3806,
     3812,
     3811,
     3808,
     3807,
     3810,
     3809,
     3813,
     {3793, 3794, 3795},
     {3789, 3790, 3791}},
};
constexpr int kStepDownPicture = 21;
constexpr int kStepUpPicture = 22;
constexpr int kOverlayPicture = 4;
constexpr int kCalcHelpPicture = 26;
constexpr int kCalcClosePicture = 25;

std::string Format(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

// Gives the largest step whose repeat count is reached and which divides the value, so a long hold
// first arrives at a round number and then speeds up. At 65 repeats, 1230 fails the 100 stage and
// moves by 10; once it is 1300 it moves by 100. Zero divides by every step, so there only the
// repeats count.
int CalcStepSize(int repeats, int value) {
    struct Stage {
        int repeats;
        int step;
    };
    static constexpr Stage kStages[] = {{180, 1000000}, {150, 100000}, {120, 10000},
                                        {90, 1000},     {60, 100},     {30, 10}};
    // The stages must stay in falling order, because the first match wins.
    for (const Stage& stage : kStages) {
        if (repeats >= stage.repeats && value % stage.step == 0) {
            return stage.step;
        }
    }
    return 1;
}

// ---- Layout ---------------------------------------------------------------------------

CalcDlgLayout::CalcDlgLayout() {
    std::vector<LayoutItem> items;
    for (int d = 1; d <= 9; ++d) {
        const int column = (d - 1) % 3;
        // Puts 1 to 3 in the bottom row and 7 to 9 in the top one. The 5 gets column 1 and row 1,
        // which is 171, 340.
        const int row = 2 - (d - 1) / 3;
        items.push_back(MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kDigit0 + d,
                                       107 + 64 * column, 292 + 48 * row, 64, 48));
    }
    items.insert(items.begin(), MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kDigit0,
                                               107, 436, 96, 48));
    const LayoutItem rest[] = {
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kDoubleZero, 203, 436, 96, 48),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kStepDown, 118, 195, 24, 24),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kStepUp, 266, 195, 24, 24),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kSetMinimum, 48, 187, 64, 40),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kSetMaximum, 298, 187, 64, 40),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kBackspace, 107, 248, 96, 40),
        MakeLayoutItem(kButtonFlags, kTypeTextBtn, 0, CCalcDlg::kClear, 203, 248, 96, 40),
        MakeLayoutItem(kButtonFlags, kTypeOkBtn, 0, CCalcDlg::kOk, 223, 491, 72, 40),
        MakeLayoutItem(kButtonFlags, kTypeOkBtn, 0, CCalcDlg::kCancel, 303, 491, 72, 40),
        MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, CCalcDlg::kHelp, 334, 3, kCalcHelpPicture, 0),
        MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, CCalcDlg::kClose, 365, 22, kCalcClosePicture,
                       0),
        MakeLayoutItem(0, kTypeCentredText, 0, CCalcDlg::kValueText, 157, 147, 92, 32),
        MakeLayoutItem(0, kCalcTextType, 0, CCalcDlg::kMinimumText, 50, 151, 64, 24),
        MakeLayoutItem(0, kCalcTextType, 0, CCalcDlg::kMaximumText, 292, 151, 64, 24),
    };
    items.insert(items.end(), std::begin(rest), std::end(rest));
    for (int row = 0; row < CCalcDlg::kPreviewRows; ++row) {
        items.push_back(MakeLayoutItem(0, kTypeCentredText, 0, CCalcDlg::kArrowText + row, 240,
                                       53 + 20 * row, 32, 32));
    }
    for (int row = 0; row < CCalcDlg::kPreviewRows; ++row) {
        items.push_back(MakeLayoutItem(0, kCalcTextType, 0, CCalcDlg::kPreviewText + row, 76,
                                       57 + 20 * row, 256, 24));
    }
    items.push_back(MakeLayoutItem(0, CKeldDlg::kTypeSlider, 0, CCalcDlg::kSlider, 144, 203, 0, 0));
    // The copy checks no bound. The 25 fixed items and two for each preview row have to agree with
    // kItemCount, so a control added above needs that count raised too.
    std::copy(items.begin(), items.end(), layoutItems_.begin());
    layoutRecord_.id = 560;
    layoutRecord_.name = "";
    layoutRecord_.style = CKeldDlg::kStylePopup;
    layoutRecord_.itemCount = kItemCount;
    layoutRecord_.items = layoutItems_.data();
    layoutRecord_.left = kDialogLeft;
    layoutRecord_.top = kDialogTop;
    layoutRecord_.right = 716;
    layoutRecord_.bottom = 660;
}

// ---- Construction ---------------------------------------------------------------------

CCalcDlg::CCalcDlg(int minimum, int maximum, int initial, int look, bool noCancel,
                   const char* caption, const CalcPreviewRow* row1, const CalcPreviewRow* row2,
                   const CalcPreviewRow* row3)
    : CKeldDlg(&layoutRecord_, 0),
      minimum_(minimum),
      maximum_(maximum),
      value_(minimum <= initial && initial <= maximum ? initial : maximum),
      look_(look),
      noCancel_(noCancel),
      caption_(caption != nullptr ? caption : kDefaultCaption) {
    // Rows without a label or a function are dropped and the rest close up, so a lone second row
    // is stored as the first. Only the label's pointer is copied: its text must outlive the
    // dialog.
    for (const CalcPreviewRow* row : {row1, row2, row3}) {
        if (row != nullptr && row->label != nullptr && row->function) {
            rows_[static_cast<std::size_t>(rowCount_++)] = *row;
        }
    }
    // The shot is taken before the other windows are hidden, so that they remain part of the
    // frozen background.
    auto* shot = new CMemDIB;
    CopyBackBufferToDIB(shot);
    snapshot_.SetMemDIB(shot);
    shot->AddRef();
    hiddenWindows_.HideAll();
}

CCalcDlg::~CCalcDlg() {
    // The objects show this dialog's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    // Undoes the constructor's HideAll, after this dialog's own window is gone.
    hiddenWindows_.RestoreAll();
}

// Maps an id to its object by the distance from the first id of its group, so the ids of a group
// must stay consecutive and in the order of its array. The same arithmetic is used in
// SetupButtons, CreateItems and RefreshDisplay.
CDIB* CCalcDlg::GetItemImage(int id) {
    if (id >= kDigit0 && id <= kCancel) {
        return &buttons_[static_cast<std::size_t>(id - kDigit0)];
    }
    if (id == kHelp || id == kClose) {
        return &sysButtons_[static_cast<std::size_t>(id - kHelp)];
    }
    if (id >= kValueText && id < kValueText + static_cast<int>(texts_.size())) {
        return &texts_[static_cast<std::size_t>(id - kValueText)];
    }
    return id == kSlider ? &slider_ : nullptr;
}

std::string CCalcDlg::RowText(int row) const {
    const CalcPreviewRow& r = rows_[static_cast<std::size_t>(row)];
    // The preview function sees a value within the range even while the typed one is outside: with
    // 100 to 500, a typed 7 is passed as 100. The inner min keeps the lower bound from exceeding
    // the upper one, which std::clamp requires; a minimum of 5 with a maximum of 3 gives 3.
    const int clamped = std::clamp(value_, std::min(minimum_, maximum_), maximum_);
    char buffer[160];
    // The label's width of 8 counts bytes, and a Chinese character takes two of them in Big5.
    std::snprintf(buffer, sizeof buffer, "%8s%s%9d    %8d", r.label, kColon, r.number,
                  r.function(clamped));
    return buffer;
}

std::string CCalcDlg::PreviewText(int row) const {
    return row >= 0 && row < rowCount_ ? RowText(row) : std::string();
}

// Darkens the shot in place, so a second call would darken it again.
void CCalcDlg::BuildSnapshot() {
    CMemDIB* shot = snapshot_.GetMemDIB();
    if (shot == nullptr || shot->GetBits() == nullptr) {
        return;
    }
    const int w = shot->GetWidth();
    const int h = shot->GetHeight();
    if (look_ == 0) {
        shot->AlphaFillRect(0, 0, w, h, kDarkColour, kDarkAlpha);
        return;
    }
    const DibRect& c = kClearArea;
    // Four strips round the clear area: full width above and below, then left and right between
    // them. They do not overlap, as a pixel covered twice would come out darker.
    shot->AlphaFillRect(0, 0, w, c.top, kDarkColour, kDarkAlpha);
    shot->AlphaFillRect(0, c.bottom, w, h - c.bottom, kDarkColour, kDarkAlpha);
    shot->AlphaFillRect(0, c.top, c.left, c.bottom - c.top, kDarkColour, kDarkAlpha);
    shot->AlphaFillRect(c.right, c.top, w - c.right, c.bottom - c.top, kDarkColour, kDarkAlpha);
}

void CCalcDlg::SetupButtons(int pictureLook) {
    const LookPictures& p = kLookPictures[pictureLook];
    auto button = [this](int id) -> CKeldTextBtn& {
        return buttons_[static_cast<std::size_t>(id - kDigit0)];
    };
    for (int d = 0; d < 10; ++d) {
        button(kDigit0 + d).SetImage(p.digits[d]);
    }
    button(kDoubleZero).SetImage(p.doubleZero);
    button(kStepDown).SetImage(kStepDownPicture);
    button(kStepUp).SetImage(kStepUpPicture);
    button(kSetMinimum).SetImage(p.setMinimum);
    button(kSetMaximum).SetImage(p.setMaximum);
    button(kBackspace).SetImage(p.backspace);
    button(kClear).SetImage(p.clear);
    button(kOk).SetImage(p.ok);
    button(kCancel).SetImage(p.cancel);

    button(kSetMinimum).SetTextColours(13, 7, 7, 15, 15);
    button(kSetMinimum).SetOutlineColours(0, 9, 9, 0, 0);
    button(kSetMaximum).SetTextColours(13, 7, 7, 15, 15);
    button(kSetMaximum).SetOutlineColours(0, 10, 10, 0, 0);
    const std::pair<int, const char*> texts[] = {{kBackspace, kBackspaceText},
                                                 {kClear, kClearText}};
    for (const auto& [id, text] : texts) {
        CKeldTextBtn& b = button(id);
        b.Create(text, 96, 46, kTextColour, 1, kButtonFill);
        b.SetTextColours(13, 7, 7, 15, 15);
        b.SetOutlineColours(0, 10, 10, 0, 0);
    }
    static constexpr int kOkText[8] = {13, 7, 7, 7, 15, 0, 15, 0};
    static constexpr int kOkOutline[8] = {0, 12, 12, 12, 0, 7, 0, 7};
    static constexpr int kCancelOutline[8] = {0, 21, 21, 21, 0, 7, 0, 7};
    button(kOk).CopyTextColours(kOkText);
    button(kOk).CopyOutlineColours(kOkOutline);
    button(kCancel).CopyTextColours(kOkText);
    button(kCancel).CopyOutlineColours(kCancelOutline);
}

int CCalcDlg::CreateItems() {
    // The base has to create the items first: the slider and the enabling of buttons below work on
    // them.
    CKeldDlg::CreateItems();
    // The object is remembered so that the shift below can leave it in place.
    snapshotObject_ = AddVisualObject(&snapshot_, 0, 0, 0, 0);
    BuildSnapshot();

    // Every look other than 0 draws with the second set of pictures.
    const int pictureLook = look_ == 0 ? 0 : 1;
    const LookPictures& p = kLookPictures[pictureLook];
    panel_.SetImage(p.panel);
    AddVisualObject(&panel_, kDialogLeft, kDialogTop, 0, 0);
    captionPlate_.SetText(caption_, 152, 40, 0, p.caption[0], p.caption[1], p.caption[2]);
    captionPlate_.SetTextColor(kTextColour);
    captionPlate_.SetOutlineColor(10);
    AddVisualObject(&captionPlate_, 310, 111, 1, 0);
    displayPlate_.SetText("", 304, 72, 0, p.display[0], p.display[1], p.display[2]);
    AddVisualObject(&displayPlate_, 360, 159, 1, 0);

    SetupButtons(pictureLook);
    auto text = [this](int id) -> CKeldText& {
        return texts_[static_cast<std::size_t>(id - kValueText)];
    };
    const std::pair<int, int> numbers[] = {
        {kValueText, value_}, {kMinimumText, minimum_}, {kMaximumText, maximum_}};
    for (const auto& [id, value] : numbers) {
        text(id).SetTextColor(kTextColour);
        text(id).SetText(Format("%d", value), CKeldText::kCentre);
    }
    // Only the rows in use get an arrow and a text; the controls of the others are given none.
    for (int row = 0; row < rowCount_; ++row) {
        text(kArrowText + row).SetTextColor(kTextColour);
        text(kArrowText + row).SetText(kArrow, CKeldText::kCentre);
        text(kPreviewText + row).SetTextColor(kTextColour);
        text(kPreviewText + row).SetText(RowText(row), CKeldText::kCentre);
    }

    overlay_.SetImage(kOverlayPicture);
    AddVisualObject(&overlay_, 0, 0, 1, 0);
    slider_.Create(GetItemVisual(kSlider), p.slider, minimum_, maximum_, value_, false, nullptr);

    // Moves everything but the background, which has to go on covering the screen. This must
    // follow the last AddVisualObject, or an object added later would stay at its unshifted place.
    if (IsShifted()) {
        for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
            if (object != snapshotObject_) {
                object->SetPosition(object->x_ + kLookShiftX, object->y_ + kLookShiftY);
            }
        }
    }
    if (noCancel_) {
        EnableItem(kCancel, false);
        // Entry 1 is the close box, as GetItemImage counts from kHelp.
        sysButtons_[1].SetEnabled(false);
    }
    EnableItem(kOk, InRange());
    // The frame clock drives OnFrame, which repeats a held step button.
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

// ---- Commands -------------------------------------------------------------------------

platform::LRESULT CCalcDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    // The low word of wParam is the control's id. The result is 1 for an id that Command knows and
    // 0 for any other.
    return Command(static_cast<int>(platform::LowWord(wParam))) ? 1 : 0;
}

// The one place where clicks and keys act on the value. An unknown id returns false before
// anything is refreshed.
bool CCalcDlg::Command(int id) {
    if (id >= kDigit0 && id < kDigit0 + 10) {
        // A digit is taken only while the value is below a million, which keeps it to seven
        // digits: 999999 and a 9 give 9999999, and 1000000 takes no more.
        if (value_ / 1000000 == 0) {
            value_ = value_ * 10 + (id - kDigit0);
        }
    } else {
        switch (id) {
            case kDoubleZero:
                // Seven digits either side of 0 take no more.
                if (value_ / 1000000 == 0) {
                    // A six-digit value has room for just one zero: 123456 becomes 1234560, while
                    // 12345 becomes 1234500.
                    value_ *= value_ >= 100000 ? 10 : 100;
                }
                break;
            case kSetMinimum:
                value_ = minimum_;
                break;
            case kSetMaximum:
                value_ = maximum_;
                break;
            case kBackspace:
                // The division drops the last digit: 1234 becomes 123, and 7 becomes 0.
                value_ /= 10;
                break;
            case kClear:
                value_ = 0;
                break;
            case kOk:
                OkAction();
                break;
            case kCancel:
            case kClose:
                CancelAction();
                break;
            case kHelp:
                ShowHelp();
                break;
            case kSlider:
                value_ = slider_.GetValue();
                break;
            case kStepDown:
            case kStepUp:
                // Held on the frame clock, not clicked.
                break;
            default:
                return false;
        }
    }
    AfterCommand();
    return true;
}

// Tests the range itself, because OnOK leads here too without passing the button's enabled state.
// The base's OnOK is named in full, since a plain call would reach this class's override and
// recurse without end.
void CCalcDlg::OkAction() {
    if (InRange()) {
        CKeldDlg::OnOK();
    }
}

// The cancel button, the close box and OnClose all end here, so a dialog that forbids cancelling
// stays open whichever is used. The value becomes the largest int before the dialog closes, which
// tells the caller of a cancel; OK cannot be confused with it unless the maximum is that large.
void CCalcDlg::CancelAction() {
    if (noCancel_) {
        return;
    }
    value_ = INT_MAX;
    CKeldDlg::OnClose();
}

void CCalcDlg::OnOK() {
    OkAction();
}

void CCalcDlg::OnClose() {
    CancelAction();
}

void CCalcDlg::AfterCommand() {
    // Without a window there is nothing to refresh; the change to value_ stands all the same.
    if (GetSafeHwnd() == 0) {
        return;
    }
    EnableItem(kOk, InRange());
    RefreshDisplay();
}

void CCalcDlg::RefreshDisplay() {
    // The changes up to EndUpdate belong to one update.
    BeginUpdate();
    const int dx = IsShifted() ? kLookShiftX : 0;
    const int dy = IsShifted() ? kLookShiftY : 0;
    MergeScreenDirtyRect(OffsetRect(kDisplayArea, dx, dy));
    texts_[0].SetText(Format("%d", value_), CKeldText::kCentre);
    if (CVisualObject* object = GetItemVisual(kValueText)) {
        object->Invalidate();
    }
    // After a drag the value has just been read from the slider, so the two agree and the slider
    // is left alone.
    if (slider_.GetValue() != value_) {
        slider_.SetValue(value_);
        if (CVisualObject* object = GetItemVisual(kSlider)) {
            object->Invalidate();
        }
    }
    for (int row = 0; row < rowCount_; ++row) {
        texts_[static_cast<std::size_t>(kPreviewText - kValueText + row)].SetText(
            RowText(row), CKeldText::kCentre);
        if (CVisualObject* object = GetItemVisual(kPreviewText + row)) {
            object->Invalidate();
        }
    }
    EndUpdate();
}

// Only the bound in the direction of travel applies. With a range of 100 to 500, a typed 50 steps
// up to 51 but steps down to 100, and a typed 700 steps up to 500 but down to 699.
void CCalcDlg::StepBy(bool up, int repeats) {
    const int step = CalcStepSize(repeats, value_);
    const int before = value_;
    value_ = up ? std::min(ClampAdd(value_, step, INT_MIN, INT_MAX), maximum_)
                : std::max(ClampAdd(value_, -step, INT_MIN, INT_MAX), minimum_);
    // At a bound nothing changes, so a button held there causes no redrawing.
    if (value_ != before) {
        AfterCommand();
    }
}

// ---- The held step buttons ------------------------------------------------------------

void CCalcDlg::OnFrame() {
    CKeldDlg::OnFrame();
    const DialogItem* held = ItemOfObject(GetPressedObject());
    const int id = held != nullptr ? held->id : -1;
    if (id != kStepDown && id != kStepUp) {
        // Letting go or sliding off to something else starts the count afresh, so the next press
        // steps at once and by 1.
        buttonRepeats_ = 0;
        return;
    }
    const std::uint32_t now = platform::timeGetTime();
    // A count of 0 skips the wait, so the first step comes on the first frame that sees the button
    // pressed.
    if (buttonRepeats_ > 0 &&
        platform::ElapsedMs(lastRepeat_, now) < static_cast<std::uint32_t>(repeatInterval_)) {
        return;
    }
    lastRepeat_ = now;
    // The second and third steps each wait kFirstRepeatMs, and those after them kRepeatMs.
    repeatInterval_ = buttonRepeats_ < 2 ? kFirstRepeatMs : kRepeatMs;
    StepBy(id == kStepUp, buttonRepeats_);
    // The count selects the step size in CalcStepSize. The limit stops it from growing without
    // end, but must be at least 180 for the largest step to be reached.
    buttonRepeats_ = std::min(buttonRepeats_ + 1, kRepeatLimit);
}

// ---- Keys and the mouse ---------------------------------------------------------------

platform::LRESULT CCalcDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    constexpr std::uint32_t kButtons =
        platform::MK_LBUTTON | platform::MK_RBUTTON | platform::MK_MBUTTON;
    switch (message) {
        case platform::WM_KEYDOWN:
            // Keys are swallowed while a mouse button is down, so that the keyboard cannot change
            // the value during a drag or a held step button.
            if ((mouseButtons_ & kButtons) != 0) {
                keyRepeats_ = 0;
                return 0;
            }
            OnKey(static_cast<std::uint32_t>(wParam), lParam);
            return 0;
        case platform::WM_MOUSEMOVE: {
            mouseButtons_ = static_cast<std::uint32_t>(wParam);
            const platform::LRESULT result = CKeldDlg::OnMessage(message, wParam, lParam);
            // Runs after the base has handled the move, so that dropping the focus has the last
            // word.
            OnMouseMoved(platform::LParamX(lParam), platform::LParamY(lParam));
            return result;
        }
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONUP:
        case platform::WM_RBUTTONDOWN:
        case platform::WM_RBUTTONUP:
        case platform::WM_MBUTTONDOWN:
        case platform::WM_MBUTTONUP:
        case platform::WM_LBUTTONDBLCLK:
        case platform::WM_RBUTTONDBLCLK:
        case platform::WM_MBUTTONDBLCLK:
            // The wParam of a mouse message tells which buttons are down after the event, so a
            // release clears its own bit here. The base still gets the message below.
            mouseButtons_ = static_cast<std::uint32_t>(wParam);
            break;
        default:
            break;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void CCalcDlg::OnKey(std::uint32_t key, platform::LPARAM lParam) {
    // The system sets this flag when the key was already down, which tells a held key from a fresh
    // press.
    const bool repeated =
        (platform::HighWord(static_cast<platform::WPARAM>(lParam)) & platform::KF_REPEAT) != 0;
    // The keyboard has its own count, apart from that of the step buttons. A fresh press starts it
    // at 0, so the first step is 1.
    keyRepeats_ = repeated ? std::min(keyRepeats_ + 1, kRepeatLimit) : 0;
    if ((key >= '0' && key <= '9') ||
        (key >= platform::VK_NUMPAD0 && key <= platform::VK_NUMPAD0 + 9)) {
        const int digit =
            static_cast<int>(key >= platform::VK_NUMPAD0 ? key - platform::VK_NUMPAD0 : key - '0');
        Command(kDigit0 + digit);
        return;
    }
    switch (key) {
        case platform::VK_BACK:
            Command(kBackspace);
            break;
        // Tab is swallowed here and does not reach the base dialog.
        case platform::VK_TAB:
            break;
        case platform::VK_RETURN:
            // A held Enter answers once.
            if (!repeated && IsItemEnabled(kOk) != 0) {
                Command(kOk);
            }
            break;
        case platform::VK_SPACE:
            // Space switches between the two ends; any value other than the maximum goes to the
            // maximum first.
            Command(value_ != maximum_ ? kSetMaximum : kSetMinimum);
            break;
        case platform::VK_END:
        case platform::VK_UP:
            Command(kSetMaximum);
            break;
        case platform::VK_HOME:
        case platform::VK_DOWN:
            Command(kSetMinimum);
            break;
        case platform::VK_LEFT:
        case platform::VK_SUBTRACT:
            // Passes the count of held repeats, so a held arrow speeds up by the same stages as a
            // held button.
            StepBy(false, keyRepeats_);
            break;
        case platform::VK_RIGHT:
        case platform::VK_ADD:
            StepBy(true, keyRepeats_);
            break;
        case platform::VK_DELETE:
            Command(kClear);
            break;
        case platform::VK_F1:
            Command(kHelp);
            break;
        default:
            // Keys with no meaning here keep the base dialog's handling.
            CKeldDlg::OnMessage(platform::WM_KEYDOWN, key, lParam);
            break;
    }
}

// Drops the focus when the cursor is over nothing or over an item outside the ids from kDigit0 to
// kClose, so no button stays focused after the cursor leaves it.
void CCalcDlg::OnMouseMoved(int x, int y) {
    // The view's corner is added because the objects are placed in screen coordinates, while the
    // message counts from the view.
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    const DialogItem* item = ItemOfObject(GetVisualObjectList()->HitTest(sx, sy));
    if (item == nullptr || item->id < kDigit0 || item->id > kClose) {
        SetFocusItem(-1);
    }
}
