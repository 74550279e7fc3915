/*
 * Shows a column of choice buttons under an optional caption, centred on the screen, and ends with
 * the value of the button pressed. Both constructors copy the texts and then share one setup,
 * which measures them, fills the layout items and hands the record to the base class. CreateItems
 * later builds the frame, caption and buttons from the same box. A press goes through the optional
 * check, which may change the value or keep the dialog open.
 */
#include "ui/select_dlg.h"

#include <algorithm>

#include "framework/text_measure.h"

#include "ui/ui_shared.h"

namespace {

constexpr std::uint8_t kSelectPartsButtonType = 29;
constexpr int kButtonStyle = 3;
constexpr int kSelectCharWidth = 12;
constexpr int kSelectLineHeight = 24;
constexpr int kSelectButtonStep = 40;
constexpr int kCaptionGap = 16;
constexpr int kButtonPadding = 96;
constexpr int kCaptionLayer = 4;

constexpr int kSelectTextColours[8] = {7, 7, 7, 7, 15, 0, 15, 0};
constexpr int kSelectOutlineColours[8] = {0, 0, 10, 10, 0, 2, 0, 2};

}  // namespace

CSelectDlg::CSelectDlg(const char* const* texts, int count, const char* caption,
                       CheckCallback check)
    : CKeldDlg(nullptr, 0), check_(std::move(check)) {
    // A null array counts as no choices, and a count above kMaxChoices is cut, since the member
    // arrays hold no more.
    count_ = texts != nullptr ? std::clamp(count, 0, kMaxChoices) : 0;
    for (int i = 0; i < count_; ++i) {
        choices_[i].text = texts[i] != nullptr ? texts[i] : "";
    }
    Init(caption);
}

CSelectDlg::CSelectDlg(const std::vector<std::string>& texts, const char* caption,
                       CheckCallback check)
    : CKeldDlg(nullptr, 0), check_(std::move(check)) {
    count_ = static_cast<int>(std::min<std::size_t>(texts.size(), kMaxChoices));
    for (int i = 0; i < count_; ++i) {
        choices_[i].text = texts[i];
    }
    Init(caption);
}

CSelectDlg::~CSelectDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CSelectDlg::Init(const char* caption) {
    if (caption != nullptr) {
        captionText_ = caption;
    }
    for (int i = 0; i < count_; ++i) {
        choices_[i].value = i;
        // These pointers lead into the strings of choices_, so the texts must not change after
        // this; record_ likewise points into this object's own arrays.
        itemTexts_[i] = choices_[i].text.c_str();
    }
    record_.id = 102;
    record_.name = "CSelectDlg";
    record_.style = kStylePopup;
    record_.itemCount = static_cast<std::uint32_t>(count_);
    record_.items = items_.data();
    record_.left = 0;
    record_.top = 0;
    record_.right = kScreenWidth;
    record_.bottom = kScreenHeight;
    record_.texts = itemTexts_.data();
    // Layout fills the items that record_ points to, so it has to run before ReadLayout.
    Layout();
    ReadLayout(&record_);
}

// The box is as wide as the caption or the widest button, whichever is larger. Three choices
// without a caption give a height of 3 * 40 - 8 = 112; a caption of two lines puts the first
// button 48 + 16 = 64 below the box top.
void CSelectDlg::Layout() {
    const int captionWidth = GetTextWidthChars(captionText_, true) * kSelectCharWidth;
    int d = 0;
    buttonsTop_ = 0;
    if (!captionText_.empty()) {
        d = CountTextLines(captionText_) * kSelectLineHeight;
        buttonsTop_ = d + kCaptionGap;
    }
    int e = captionWidth;
    for (int i = 0; i < count_; ++i) {
        e = std::max(e,
                     GetTextWidthChars(choices_[i].text, true) * kSelectCharWidth + kButtonPadding);
        d += kSelectButtonStep;
    }
    if (captionText_.empty()) {
        d -= 8;
    }
    box_.left = (kScreenWidth - e) >> 1;
    box_.top = (kScreenHeight - d) >> 1;
    box_.right = box_.left + e;
    box_.bottom = box_.top + d;
    // Fills the whole array, but the record's itemCount limits the dialog to the first count_
    // entries.
    for (int i = 0; i < kMaxChoices; ++i) {
        items_[i] =
            MakeLayoutItem(kButtonItemFlags, kSelectPartsButtonType, 0, kFirstButtonId + i,
                           box_.left, box_.top + buttonsTop_ + kSelectButtonStep * i,
                           static_cast<std::uint16_t>(std::clamp(e, 0, 0xFFFF)), kButtonHeight);
    }
}

int CSelectDlg::DoModal() {
    if (count_ == 0) {
        // Nothing could end the run.
        return kNoChoice;
    }
    return CKeldDlg::DoModal();
}

CDIB* CSelectDlg::GetItemImage(int id) {
    const int index = id - kFirstButtonId;
    return index >= 0 && index < count_ ? &buttons_[index] : nullptr;
}

int CSelectDlg::CreateItems() {
    CKeldDlg::CreateItems();
    frame_.Create(box_.right - box_.left, box_.bottom - box_.top);
    AddVisualObject(&frame_, box_.left - 96, box_.top - 56, 0, 0);
    if (!captionText_.empty()) {
        // Measured by the same formulas as in Layout, so the caption fits the box reserved for it.
        caption_.LayoutText(captionText_, GetTextWidthChars(captionText_, true) * kSelectCharWidth,
                            CountTextLines(captionText_) * kSelectLineHeight, 0, 0,
                            CKeldText::kCentre);
        AddVisualObject(&caption_, box_.left, box_.top, kCaptionLayer, 0);
    }
    for (int i = 0; i < count_; ++i) {
        CKeldTextPartsBtn& button = buttons_[i];
        button.Create(choices_[i].text, box_.right - box_.left - 2 * margin_, kButtonHeight, 7,
                      kButtonStyle);
        button.CopyTextColours(kSelectTextColours);
        button.CopyOutlineColours(kSelectOutlineColours);
    }
    // A remembered choice beyond the list falls back to the last button; a negative one sets no
    // focus.
    chosen_ = std::min(chosen_, count_ - 1);
    if (chosen_ >= 0) {
        SetFocusItem(kFirstButtonId + chosen_);
    }
    return 1;
}

platform::LRESULT CSelectDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    const int id = static_cast<int>(wParam);
    const int index = id - kFirstButtonId;
    if (index < 0 || index >= count_) {
        return 0;
    }
    chosen_ = index;
    int& value = choices_[index].value;
    // The check gets a pointer to the stored value, so what it writes there becomes the result and
    // stays for later presses. When it returns 0 the dialog remains open, with chosen_ already
    // moved to this button.
    if (check_ == nullptr || check_(id + kCheckCommandOffset, &value) != 0) {
        if (IsInModalLoop()) {
            EndModalLoop(value);
        } else {
            DestroyWindow();
        }
    }
    return 1;
}
