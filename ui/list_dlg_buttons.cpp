/*
 * Builds and draws the buttons and the title plate of the list dialogs from bank pictures with
 * text on top. Set or SetTitle fixes the size, the colours and the composed picture once; Draw
 * then only picks the column for the current phase and places the text. So the setter has to run
 * before the first Draw. A button without a composed picture falls back to its base class's
 * drawing, while the title is drawn even without its plate.
 */
#include "ui/list_dlg_buttons.h"

#include <algorithm>

#include "framework/text_measure.h"
#include "ui/list_phase_picture.h"
#include "ui/plate_parts.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kStateTextColours[CKeldTextBtn::kStateIndexCount] = {13, 7, 7, 7, 15, 0, 15, 0};
// Outline colours of styles 0 to 4: normal, hover, down, disabled, disabled
// and hovered.
constexpr int kListButtonOutlineColours[CListDlgButton::kStyleCount][5] = {
    {0, 10, 10, 0, 7}, {0, 12, 12, 0, 7}, {0, 9, 9, 0, 7}, {0, 5, 5, 0, 7}, {0, 12, 12, 0, 7}};

// The style is clamped because it indexes the outline table: a style of -1 reads row 0 instead of
// memory before the table.
void SetStyleColours(CKeldTextBtn& button, int style) {
    button.CopyTextColours(kStateTextColours);
    const int(&o)[5] =
        kListButtonOutlineColours[std::clamp(style, 0, CListDlgButton::kStyleCount - 1)];
    button.SetOutlineColours(o[0], o[1], o[2], o[3], o[4]);
}

// Style 2 and every value outside 0 to 4 share the default picture.
std::int32_t ButtonPicture(int style) {
    switch (style) {
        case 0:
            return 308;
        case 1:
            return 307;
        case 3:
            return 303;
        case 4:
            return 100;
        default:
            return 304;
    }
}

constexpr std::int32_t kBasePicture = 309;
// From style 2 up the base picture stands at the control's corner, and the button is drawn this
// far right and down on top of it.
constexpr int kBaseShift = 4;

struct Button2Pictures {
    std::int32_t left;
    std::int32_t middle;
    std::int32_t right;
};
// The first index is the alternate look, the second the style.
constexpr Button2Pictures kButton2Pictures[2][CListDlgButton2::kStyleCount] = {
    {{350, 351, 352}, {355, 356, 357}, {347, 348, 349}, {358, 359, 360}},
    {{3829, 3830, 3831}, {3834, 3835, 3836}, {3826, 3827, 3828}, {3823, 3824, 3825}}};

constexpr std::int32_t kTitlePictures[2][3] = {{361, 362, 363}, {3837, 3838, 3839}};

int CaptionBytes(std::string_view text) {
    return GetTextWidthChars(text, true);
}

// A 60 pixel caption in a 108 pixel control starts at (108 - 60) / 2 = 24. A caption wider than
// the control gives a negative offset and sticks out on both sides.
int CentredLeft(const CSprite& control, const CTextBase& caption) {
    return (control.GetWidth() - caption.GetWidth()) / 2;
}

int CentredTop(const CSprite& control, const CTextBase& caption) {
    return (control.GetHeight() - caption.GetHeight()) / 2;
}

}  // namespace

void CListDlgButton::Set(std::string_view text, int colour, int style) {
    Create(text, 112, 32, colour, 0, kCaptionFill);
    style_ = style;
    // The size is settled after Create and before the picture is built, because the picture is
    // composed to the final width and height.
    switch (style) {
        case 0:
            width_ = 108;
            height_ = 44;
            break;
        case 1:
            width_ = 122;
            height_ = 56;
            break;
        default:
            width_ = 120;
            height_ = 40;
            break;
    }
    SetStyleColours(*this, style);
    button_ = BuildPhasedPicture(ButtonPicture(style), -1, -1, GetWidth(), GetHeight(), 4,
                                 kPlateDrawFlags);
    // Dropped first, so that a button set again from style 3 to style 0 keeps no base picture.
    base_.reset();
    if (style >= 2) {
        base_ = MakePictureSprite(kBasePicture, kPlateDrawFlags);
    }
}

void CListDlgButton::Draw(int x, int y, const DibRect& clip) {
    if (button_ == nullptr) {
        CKeldTextBtn::Draw(x, y, clip);
        return;
    }
    int bx = x;
    int by = y;
    if (style_ >= 2) {
        if (base_ != nullptr) {
            base_->Draw(x, y, clip);
        }
        bx += kBaseShift;
        by += kBaseShift;
    }
    button_->SetColumnPhase(GetCurrentPhase());
    button_->Draw(bx, by, clip);
    if (const CTextBase* caption = GetCaption()) {
        int cx = x + CentredLeft(*this, *caption);
        int cy = y + CentredTop(*this, *caption);
        // Style 0 alone has its caption one pixel right of and one above the centre.
        if (style_ == 0) {
            cx += 1;
            cy -= 1;
        }
        DrawCaption(cx, cy, clip);
    }
}

void CListDlgButton2::Set(std::string_view text, int colour, int style, bool alternate, bool fixed,
                          int width) {
    // Stored clamped, since the style indexes the picture table directly below and decides the
    // caption's height in Draw.
    style_ = std::clamp(style, 0, kStyleCount - 1);
    alternate_ = alternate ? 1 : 0;
    const bool large = style_ < 2;
    const int bytes = CaptionBytes(text);
    // Styles 0 and 1 take 12 pixels per unit of caption width, the others 8. A caption of 6 units
    // makes style 0 72 + 32 = 104 pixels wide and style 2 48 + 48 = 96, unless a fixed width is
    // asked for.
    const int boxWidth = (large ? 12 : 8) * bytes;
    Create(text, boxWidth, large ? 24 : 16, colour, large ? 0 : 1, kCaptionFill);
    // Clamped before the narrowing cast and before the picture is built, so a negative fixed width
    // becomes 0 and a very long caption stops at the largest bitmap side.
    width_ = static_cast<std::int16_t>(
        std::clamp(fixed ? width : boxWidth + (large ? 32 : 48), 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(large ? 48 : 32);
    SetStyleColours(*this, style_);
    const Button2Pictures& p = kButton2Pictures[alternate_][style_];
    button_ =
        BuildPhasedPicture(p.left, p.middle, p.right, GetWidth(), GetHeight(), 4, kPlateDrawFlags);
}

void CListDlgButton2::Draw(int x, int y, const DibRect& clip) {
    if (button_ == nullptr) {
        CKeldTextBtn::Draw(x, y, clip);
        return;
    }
    button_->SetColumnPhase(GetCurrentPhase());
    button_->Draw(x, y, clip);
    if (const CTextBase* caption = GetCaption()) {
        int cy = y + CentredTop(*this, *caption);
        // Large styles lift the caption two pixels above the centre and small ones one; the small
        // alternate look keeps it centred.
        if (style_ < 2) {
            cy -= 2;
        } else if (alternate_ == 0) {
            cy -= 1;
        }
        DrawCaption(x + CentredLeft(*this, *caption), cy, clip);
    }
}

void CListDlgTitlePlate::SetTitle(std::string_view text, bool alternate) {
    title_.InitText(text, -1, 0, 0, 0);
    alternate_ = alternate ? 1 : 0;
    // The text starts 80 pixels in, so 88 are left for the right end: 10 units give 12 * 10 + 168
    // = 288.
    width_ =
        static_cast<std::int16_t>(std::clamp(12 * CaptionBytes(text) + 168, 0, CMemDIB::kMaxSide));
    height_ = kHeight;
    const std::int32_t(&p)[3] = kTitlePictures[alternate_];
    plate_ = BuildPhasedPicture(p[0], p[1], p[2], GetWidth(), kHeight, 1, kPlateDrawFlags);
}

void CListDlgTitlePlate::Draw(int x, int y, const DibRect& clip) {
    if (plate_ != nullptr) {
        plate_->Draw(x, y, clip);
    }
    title_.SetTextColor(7);
    title_.SetShadowColor(-1);
    title_.SetOutlineColor(0);
    title_.SetUnderline(false);
    title_.Draw(x + 80, y + (alternate_ != 0 ? 32 : 26), clip);
}
