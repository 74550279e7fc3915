/*
 * Builds a button picture from three parts into one sheet with a column per phase, then draws the
 * current column, the icons and the caption in that order. Both ways of creating store the part
 * ids and caption layout, let the base set the size, and build the sheet last because it depends
 * on the parts and the size. Without a sheet, drawing falls back to CKeldTextBtn. The layout
 * fields here are separate from the base's own caption position and down shift.
 */
#include "ui/text/keld_text_parts_btn.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "ui/text/parts_sheet.h"
#include "ui/text/ui_shared.h"

// Rows whose captionX, captionY and reserved are all 0 take the centred path in Draw, except that
// style 13 starts at the left edge. The last row has no shift, so its caption stays put when down.
const CKeldTextPartsBtn::Style CKeldTextPartsBtn::kStyles[kStyleCount] = {
    {{253, 254, 255}, 16, 9, 1, 40, 2, 2},  {{220, 221, 222}, 16, 10, 0, 32, 2, 2},
    {{217, 218, 219}, 16, 10, 0, 32, 2, 2}, {{386, 387, 388}, 48, 4, 0, 96, 2, 2},
    {{5998, 5999, 6000}, 0, 0, 1, 0, 2, 2}, {{6004, 6005, 6006}, 0, 0, 1, 0, 2, 2},
    {{6001, 6002, 6003}, 0, 0, 1, 0, 2, 2}, {{5975, 5976, 5977}, 0, 0, 1, 0, 2, 2},
    {{5978, 5979, 5980}, 0, 0, 1, 0, 2, 2}, {{5981, 5982, 5983}, 0, 0, 1, 0, 2, 2},
    {{5984, 5985, 5986}, 0, 0, 1, 0, 2, 2}, {{5987, 5988, 5989}, 0, 0, 1, 0, 2, 2},
    {{5990, 5991, 5992}, 0, 0, 1, 0, 2, 2}, {{290, 291, 292}, 0, 0, 1, 0, 2, 2},
    {{293, 294, 295}, 0, 0, 0, 0, 2, 2},    {{484, 485, 486}, 0, 0, 1, 0, 0, 0},
};

namespace {

// The style 13 row: its caption is left-aligned.
constexpr int kLeftCaptionStyle = 13;

}  // namespace

bool CKeldTextPartsBtn::Create(std::string_view text, int width, int height, int color, int style) {
    // A bad style returns before anything is changed, so the button keeps its former look.
    if (style < 0 || style >= kStyleCount) {
        return false;
    }
    const Style& row = kStyles[style];
    std::copy(std::begin(row.parts), std::end(row.parts), parts_);
    captionX_ = row.captionX;
    captionY_ = row.captionY;
    reserved_ = row.reserved;
    shiftX_ = row.shiftX;
    shiftY_ = row.shiftY;
    leftCaption_ = style == kLeftCaptionStyle;
    CKeldTextBtn::Create(text, width, height, color, row.font, kButtonFill);
    BuildPicture();
    return true;
}

// The press shift is not touched: it stays at 2, 2 or at what SetPressShift or an earlier style
// left.
void CKeldTextPartsBtn::CreateWithParts(std::string_view text, int width, int height, int color,
                                        int font, const std::int32_t (&parts)[3]) {
    std::copy(std::begin(parts), std::end(parts), parts_);
    captionX_ = 0;
    captionY_ = 0;
    reserved_ = 0;
    leftCaption_ = false;
    CKeldTextBtn::Create(text, width, height, color, font, kButtonFill);
    BuildPicture();
}

void CKeldTextPartsBtn::SetIcon(int index, std::unique_ptr<CSprite> icon, int x, int y) {
    if (index < 0 || index >= kIconCount) {
        return;
    }
    // The button takes ownership and frees the icon it held at this index; a null icon empties the
    // slot.
    icons_[static_cast<std::size_t>(index)] = std::move(icon);
    iconX_[index] = x;
    iconY_[index] = y;
}

const CSprite* CKeldTextPartsBtn::GetIcon(int index) const {
    return index >= 0 && index < kIconCount ? icons_[static_cast<std::size_t>(index)].get()
                                            : nullptr;
}

void CKeldTextPartsBtn::SetPressShift(int x, int y) {
    shiftX_ = x;
    shiftY_ = y;
}

int CKeldTextPartsBtn::DefaultSizeForStyle(Size* size, std::string_view text, int style) {
    // The cap keeps the widest result at 12 * 4096 + 96 = 49248, so a huge text cannot overflow
    // the int.
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), 4096));
    Size result{0, 0};
    if (style == 0) {
        // Text widths count bytes at half the font size, and styles 0 to 3 add the row's reserved
        // width. Five bytes in style 0 give 8 * 5 + 40 = 80; a caption 40 wide then uses up the
        // rest and starts exactly at captionX.
        result = {8 * n + 40, 40};
    } else if (style == 1 || style == 2) {
        result = {12 * n + 32, 48};
    } else if (style == 3) {
        result = {12 * n + 96, 32};
    } else if (style >= 4 && style <= 6) {
        result = {8 * n + 8, 24};
    } else if (style >= 7 && style <= 12) {
        result = {68, 28};
    } else if (style == 15) {
        result = {96, 20};
    } else {
        // Styles 13 and 14 and numbers out of range end here, with *size left as it was.
        return 0;
    }
    if (size != nullptr) {
        *size = result;
    }
    return 1;
}

// Frees the old sheet and keeps the new one, even if null. The sheet is fixed in size and phase
// count, so call this again after either changes.
void CKeldTextPartsBtn::BuildPicture() {
    built_ = BuildPartsSheet(parts_, GetPhaseCount(), GetWidth(), GetHeight()).sprite;
}

void CKeldTextPartsBtn::Draw(int x, int y, const DibRect& clip) {
    const DibRect box{x, y, x + GetWidth(), y + GetHeight()};
    if (!RectsMeet(box, clip)) {
        return;
    }
    if (built_ == nullptr) {
        CKeldTextBtn::Draw(x, y, clip);
        return;
    }
    // One sheet serves all states; only the column is chosen here, so a state change needs no
    // rebuild.
    built_->SetColumnPhase(GetCurrentPhase());
    built_->Draw(x, y, clip);
    for (int i = 0; i < kIconCount; ++i) {
        if (icons_[static_cast<std::size_t>(i)] != nullptr) {
            icons_[static_cast<std::size_t>(i)]->Draw(x + iconX_[i], y + iconY_[i], clip);
        }
    }
    CTextBase* caption = GetCaption();
    int cx = 0;
    int cy = 0;
    if (captionX_ != 0 || captionY_ != 0 || reserved_ != 0 || caption == nullptr) {
        const int captionWidth = caption != nullptr ? caption->GetWidth() : 0;
        const int captionHeight = caption != nullptr ? caption->GetHeight() : 0;
        // In style 0, a button 120 wide with a caption 40 wide gives 16 + (120 - 40 - 40) / 2 = 36
        // from the left edge.
        cx = x + captionX_ + (GetWidth() - reserved_ - captionWidth) / 2;
        // A style's caption offset is made for its own height; on a lower
        // button (the panel's list rows, 16 high) the caption rises so that
        // it stays on the button, never hanging over the row below.
        cy = y + std::min(captionY_, std::max(GetHeight() - captionHeight, 0));
    } else {
        cx = x + (leftCaption_ ? 0 : GetCaptionLeft());
        cy = y + GetCaptionTop();
    }
    // Only the caption moves; the picture and icons are already drawn and stay in place.
    if (IsDownIndex(GetStateIndex())) {
        cx += shiftX_;
        cy += shiftY_;
    }
    DrawCaption(cx, cy, clip);
}
