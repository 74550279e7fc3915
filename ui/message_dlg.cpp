/*
 * Shows a framed message with one to three buttons and hands back the result tied to the button
 * pressed. The kind given to the constructor selects a row of kKinds, which steers the layout, the
 * button faces, the results and what closing does. Layout first computes everything centred on the
 * screen; CreateItems builds the objects there and then moves them together to the remembered
 * position. The player can drag the box by its frame, and OnDestroy stores where it was left for
 * the next dialog.
 */
#include "ui/message_dlg.h"

#include <algorithm>
#include <vector>

#include "framework/text_measure.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/world/game_options.h"
#include "platform/window/system_window.h"
#include "ui/ui_shared.h"

namespace {

constexpr std::uint32_t kStyle = CKeldDlg::kStylePopup | 0x00800000u;
constexpr int kMessageCharWidth = 12;
constexpr int kMessageLineHeight = 24;
constexpr int kMessageButtonStep = 108;
constexpr int kMessageButtonGap = 16;

constexpr std::int32_t kAcceptFace = 389;
constexpr int kMessageAcceptOutlineColours[8] = {0, 20, 20, 20, 0, 7, 0, 7};
constexpr int kMessageRefuseOutlineColours[8] = {0, 0, 10, 10, 0, 7, 0, 7};

constexpr int kNoAnswer = CMessageDlg::kNoResult;

}  // namespace

// A row holds the button count, the result of each button, the result of closing and the button
// faces. kNoAnswer as a button result hides that button; as the closing result it makes OnClose do
// nothing, as in kinds 2, 4 and 5. The count must match the number of real results, since Layout
// uses the one and CreateItems the other.
const CMessageDlg::Kind CMessageDlg::kKinds[kKindCount] = {
    {1, {1, kNoAnswer, kNoAnswer}, 1, {389, -1, -1}},  {2, {1, 2, kNoAnswer}, 2, {389, 385, -1}},
    {2, {6, 7, kNoAnswer}, kNoAnswer, {389, 385, -1}}, {2, {4, 2, kNoAnswer}, 2, {389, 385, -1}},
    {3, {6, 7, 2}, kNoAnswer, {389, 385, 385}},        {3, {3, 4, 5}, kNoAnswer, {389, 389, 385}},
};

// The base gets no record because record_ is a member and does not exist yet; ReadLayout supplies
// it once Layout has filled items_. The record points into items_ and itemTexts_, and those into
// buttonTexts_, so these members must stay in place while the dialog lives. An unknown kind
// becomes 0.
CMessageDlg::CMessageDlg(std::string_view text, int kind, std::string_view button1,
                         std::string_view button2, std::string_view button3)
    : CKeldDlg(nullptr, 0),
      text_(text),
      kind_(kind >= 0 && kind < kKindCount ? kind : 0),
      buttonTexts_{std::string(button1), std::string(button2), std::string(button3)} {
    for (int i = 0; i < kButtonCount; ++i) {
        itemTexts_[i] = buttonTexts_[i].c_str();
    }
    record_.id = 302;
    record_.name = "CMessageDlg";
    record_.style = kStyle;
    record_.itemCount = kButtonCount;
    record_.items = items_.data();
    record_.left = 0;
    record_.top = 0;
    record_.right = kScreenWidth;
    record_.bottom = kScreenHeight;
    record_.texts = itemTexts_.data();
    Layout();
    ReadLayout(&record_);
}

CMessageDlg::~CMessageDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Sizes the box to the wider of text and button row and centres the narrower one in it. Example
// with two buttons: the row is 2 * 108 - 16 = 200 wide. A text of 30 characters is 360 wide, so
// the row shifts right by 80; one of 10 characters is 120 wide, so the text shifts by 40 instead.
// An empty text still gets one line of height.
void CMessageDlg::Layout() {
    const int a = GetTextWidthChars(text_, true) * kMessageCharWidth;
    const int b = std::max(CountTextLines(text_), 1) * kMessageLineHeight;
    const int n = kKinds[kind_].buttons;
    const int c = n > 0 ? n * kMessageButtonStep - kMessageButtonGap : 0;
    const int d = std::max(a, c);
    const int e = n > 0 ? b + 56 : b;
    box_.top = (kScreenHeight - e) >> 1;
    box_.bottom = box_.top + e;
    box_.left = (kScreenWidth - d) >> 1;
    box_.right = box_.left + d;
    int rowShift = 0;
    textOffset_ = 0;
    if (a > c) {
        rowShift = (a - c) / 2;
    } else {
        textOffset_ = (c - a) / 2;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        items_[i] = MakeLayoutItem(kButtonItemFlags, 0, 0, kFirstButtonId + i,
                                   box_.left + 4 + rowShift + i * kMessageButtonStep,
                                   box_.top + b + kMessageButtonGap, kButtonWidth, kButtonHeight);
    }
}

CDIB* CMessageDlg::GetItemImage(int id) {
    const int index = id - kFirstButtonId;
    return index >= 0 && index < kButtonCount ? &buttons_[index] : nullptr;
}

// Objects are placed at the centred coordinates first. MoveTo has to come last, because it shifts
// what is in the object list at that moment and would miss anything added later.
int CMessageDlg::CreateItems() {
    CKeldDlg::CreateItems();
    frame_.Create(box_.right - box_.left - 80, box_.bottom - box_.top - 32);
    frameObject_ = AddVisualObject(&frame_, box_.left - 56, box_.top - 40, 0, 0);
    message_.LayoutTextPlain(text_, GetTextWidthChars(text_, true) * kMessageCharWidth,
                             std::max(CountTextLines(text_), 1) * kMessageLineHeight, 0, 0,
                             CKeldText::kLeft);
    AddVisualObject(&message_, box_.left + textOffset_, box_.top, kTextLayer, 0);
    const Kind& kind = kKinds[kind_];
    for (int i = 0; i < kButtonCount; ++i) {
        const int id = kFirstButtonId + i;
        if (kind.results[i] == kNoResult) {
            HideItem(id);
            continue;
        }
        CKeldTextBtn& button = buttons_[i];
        // A missing face leaves the plain button.
        button.SetImage(kind.pictures[i]);
        button.Create(buttonTexts_[i], kButtonWidth, kButtonHeight, 7, 0, kButtonFill);
        button.SetDrawFlags(kPaletteKeyedFlags);
        button.CopyTextColours(kButtonTextColours);
        // The outline follows the face, not the button's position: in kind 5 the first two buttons
        // have the accept face and the third does not.
        button.CopyOutlineColours(kind.pictures[i] == kAcceptFace ? kMessageAcceptOutlineColours
                                                                  : kMessageRefuseOutlineColours);
    }
    if (kind.buttons > 0) {
        SetFocusItem(kFirstButtonId);
    }
    const IGameOptions& options = platform::Service<IGameOptions>::Get();
    const bool single = kind_ == 0;
    // Kind 0 remembers its position apart from the other kinds. A negative stored coordinate means
    // centre, decided for x and y separately.
    int x = options.Get(single ? GameOption::kKakuninPositionX : GameOption::kYNPositionX);
    int y = options.Get(single ? GameOption::kKakuninPositionY : GameOption::kYNPositionY);
    if (x < 0) {
        x = (kScreenWidth - frame_.GetWidth()) / 2;
    }
    if (y < 0) {
        y = (kScreenHeight - frame_.GetHeight()) / 2;
    }
    MoveTo(x, y);
    return 1;
}

// Moves the frame to (x, y) and everything else by the same distance, so text and buttons keep
// their places in it. Example: with the frame at (100, 80), a move to (130, 80) adds 30 to every
// object's x. Does nothing before CreateItems or after OnDestroy, when there is no frame object.
void CMessageDlg::MoveTo(int x, int y) {
    if (frameObject_ == nullptr) {
        return;
    }
    // A frame larger than the screen stands at its left or top edge.
    x = std::max(std::min(x, kScreenWidth - frame_.GetWidth()), 0);
    y = std::max(std::min(y, kScreenHeight - frame_.GetHeight()), 0);
    const int dx = x - frameObject_->x_;
    const int dy = y - frameObject_->y_;
    if (dx == 0 && dy == 0) {
        return;
    }
    CVisualObjectList* list = GetVisualObjectList();
    // Walks a copy, so the loop does not depend on the list staying as it is while SetPosition
    // runs.
    const std::vector<CVisualObject*> objects(list->GetObjects().begin(), list->GetObjects().end());
    for (CVisualObject* object : objects) {
        object->SetPosition(object->x_ + dx, object->y_ + dy);
    }
}

// Only a modal loop receives the result; otherwise the window is destroyed and the result is
// dropped.
void CMessageDlg::End(int result) {
    if (IsInModalLoop()) {
        EndModalLoop(result);
    } else {
        DestroyWindow();
    }
}

void CMessageDlg::OnClose() {
    const int result = kKinds[kind_].cancelResult;
    if (result != kNoResult) {
        End(result);
    }
}

// Returns 1 for the dialog's own button ids, even when the button has no result, and 0 for other
// ids.
platform::LRESULT CMessageDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    const int index = static_cast<int>(wParam) - kFirstButtonId;
    if (index < 0 || index >= kButtonCount) {
        return 0;
    }
    const int result = kKinds[kind_].results[index];
    if (result != kNoResult) {
        End(result);
    }
    return 1;
}

// Starts a drag and returns 1 when the press is on the frame, or inside its rectangle where no
// object is hit. A press on another object, such as a button or the text, returns 0 and goes on to
// the base class.
int CMessageDlg::OnLeftDown(int x, int y) {
    if (frameObject_ == nullptr) {
        return 0;
    }
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    CVisualObject* hit = GetVisualObjectList()->HitTest(sx, sy);
    DibRect frame;
    frameObject_->GetRect(&frame);
    const bool inFrame =
        sx >= frame.left && sx < frame.right && sy >= frame.top && sy < frame.bottom;
    if (hit != frameObject_ && (hit != nullptr || !inFrame)) {
        return 0;
    }
    platform::sys::SetCapture(VwGetRealMainWnd());
    // Keeps the distance from the frame's corner to the pointer, so the box does not jump on the
    // first move. Grabbed 30 pixels in, a pointer at 230 puts the frame at 200.
    dragX_ = sx - frameObject_->x_;
    dragY_ = sy - frameObject_->y_;
    return 1;
}

platform::LRESULT CMessageDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            if (OnLeftDown(x, y) != 0) {
                return 0;
            }
            break;
        case platform::WM_MOUSEMOVE: {
            constexpr std::uint32_t kButtons =
                platform::MK_LBUTTON | platform::MK_RBUTTON | platform::MK_MBUTTON;
            // Drags only while the left button alone is down; with a second button held the box
            // stays put.
            if (IsDragging() &&
                (static_cast<std::uint32_t>(wParam) & kButtons) == platform::MK_LBUTTON) {
                BeginUpdate();
                MoveTo(x + GetViewRect().left - dragX_, y + GetViewRect().top - dragY_);
                EndUpdate();
            }
            break;
        }
        case platform::WM_LBUTTONUP:
            dragX_ = -1;
            dragY_ = -1;
            break;
        default:
            break;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void CMessageDlg::OnDestroy() {
    // Must run before the base class tears down the window, as the position is read from the frame
    // object. Clearing the pointer keeps a second call from storing again.
    if (frameObject_ != nullptr) {
        IGameOptions& options = platform::Service<IGameOptions>::Get();
        if (kind_ == 0) {
            options.SetKakuninPosition(frameObject_->x_, frameObject_->y_);
        } else {
            options.SetYNPosition(frameObject_->x_, frameObject_->y_);
        }
        frameObject_ = nullptr;
    }
    dragX_ = -1;
    dragY_ = -1;
    CKeldDlg::OnDestroy();
}
