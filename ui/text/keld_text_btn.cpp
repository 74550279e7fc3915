/*
 * Keeps per-state tables of text, shadow and outline colours and of picture columns for a button,
 * and applies them at draw time. The low three bits of the state word index these tables, so a new
 * state needs no setter call, only a redraw. Drawing first tries to set up the button's picture as
 * a phased sprite; without one, drawing and hit testing go to CTextBtn. With one, the caption is
 * placed, moved when down and drawn in the state's colours. The two-caption button then puts its
 * second text on top.
 */
#include "ui/text/keld_text_btn.h"

#include <algorithm>

namespace {

// Five per-state values into the eight state indices.
void SpreadFive(std::int32_t (&to)[8], int normal, int hover, int down, int disabled,
                int disabledHover) {
    // Down wins over hover, so 2 and 3 share a value; once bit 4 is set only the hover bit still
    // counts, so 6 looks like 4 and 7 like 5.
    to[0] = normal;
    to[1] = hover;
    to[2] = to[3] = down;
    to[4] = to[6] = disabled;
    to[5] = to[7] = disabledHover;
}

}  // namespace

std::unique_ptr<CTextBase> CKeldTextBtn::CreateText(std::string_view text, int textColor,
                                                    int font) {
    auto caption = std::make_unique<CKeldText>();
    caption->InitText(text, textColor, 0, 0, font);
    return caption;
}

void CKeldTextBtn::Create(std::string_view text, int width, int height, int color, int font,
                          std::uint32_t fillColor) {
    // A negative colour leaves the table as it was, so colours set earlier by SetTextColours
    // survive Create.
    if (color >= 0) {
        std::fill(std::begin(textColours_), std::end(textColours_), color);
    }
    width_ = static_cast<std::int16_t>(std::clamp(width, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
    SetText(text, color, font, fillColor);
}

// Leaves the per-state table alone: DrawCaption still takes the text colour from textColours_, not
// from the colour given here.
void CKeldTextBtn::SetText(std::string_view text, int color, int font, std::uint32_t fillColor) {
    CTextBtn::SetText(text, color, font, fillColor);
}

void CKeldTextBtn::SetTextColours(int normal, int hover, int down, int disabled,
                                  int disabledHover) {
    SpreadFive(textColours_, normal, hover, down, disabled, disabledHover);
}

void CKeldTextBtn::SetShadowColours(int normal, int hover, int down, int disabled,
                                    int disabledHover) {
    SpreadFive(shadowColours_, normal, hover, down, disabled, disabledHover);
}

void CKeldTextBtn::SetOutlineColours(int normal, int hover, int down, int disabled,
                                     int disabledHover) {
    SpreadFive(outlineColours_, normal, hover, down, disabled, disabledHover);
}

int CKeldTextBtn::CopyTextColours(const int* colors) {
    if (colors == nullptr) {
        return 0;
    }
    // Reads eight values without knowing the array's length, so the caller must supply at least
    // that many.
    std::copy_n(colors, kStateIndexCount, textColours_);
    return kStateIndexCount;
}

int CKeldTextBtn::CopyOutlineColours(const int* colors) {
    if (colors == nullptr) {
        return 0;
    }
    std::copy_n(colors, kStateIndexCount, outlineColours_);
    return kStateIndexCount;
}

void CKeldTextBtn::SetAllShadowColours(int color) {
    std::fill(std::begin(shadowColours_), std::end(shadowColours_), color);
    // DrawCaption loads the tables only when it runs; setting the caption here lets the colour
    // take hold before that.
    if (GetCaption() != nullptr) {
        GetCaption()->SetShadowColor(color);
    }
}

void CKeldTextBtn::SetAllOutlineColours(int color) {
    std::fill(std::begin(outlineColours_), std::end(outlineColours_), color);
    if (GetCaption() != nullptr) {
        GetCaption()->SetOutlineColor(color);
    }
}

// Each state index owns four bits of the table, index 0 the lowest, and count is the number of
// columns the picture is cut into. A parts button fixes the count in its sheet when that is built,
// so a later change of count calls for another BuildPicture.
void CKeldTextBtn::SetPhaseTable(int count, std::uint32_t table) {
    phaseCount_ = count;
    phaseTable_ = table;
}

void CKeldTextBtn::SetExplanationId(int id, int which) {
    if (which != 0) {
        explanationId_ = id;
    } else {
        disabledExplanationId_ = id;
    }
}

int CKeldTextBtn::GetExplanationId() const {
    return GetStateIndex() >= 4 ? disabledExplanationId_ : explanationId_;
}

int CKeldTextBtn::GetPhase(int index) const {
    if (index < 0 || index >= kStateIndexCount) {
        return 255;
    }
    // With the default 0x33332210, index 3 shifts by 12 bits to 0x33332 and keeps 2; indices 4 to
    // 7 give 3.
    return static_cast<int>(phaseTable_ >> (4 * index) & 15);
}

// Tests the full state word, pressed bit included, in order of priority: disabled, down, then
// hover or pressed. State 12 gives 4, 10 gives 2 and 8 gives 1.
int CKeldTextBtn::GetLook() const {
    const int state = GetState();
    if ((state & 4) != 0) {
        return (state & 8) != 0 ? 4 : 3;
    }
    if ((state & 2) != 0) {
        return 2;
    }
    return (state & 9) != 0 ? 1 : 0;
}

int CKeldTextBtn::SetupPhaseSprite(CPhasedSprite& sprite) const {
    if (GetPictureId() == -1 || !sprite.SetImage(GetPictureId())) {
        return 0;
    }
    sprite.SetRowCount(1);
    sprite.SetColumnCount(phaseCount_);
    sprite.SetColumnPhase(GetCurrentPhase());
    sprite.SetDrawFlags(GetDrawFlags());
    return 1;
}

void CKeldTextBtn::DrawCaption(int x, int y, const DibRect& clip) {
    CTextBase* caption = GetCaption();
    if (caption == nullptr) {
        return;
    }
    const int index = GetStateIndex();
    const int savedColor = caption->GetDefaultColor();
    const std::uint16_t savedAttributes = caption->GetAttributes();
    caption->SetTextColor(textColours_[index]);
    caption->SetOutlineColor(outlineColours_[index]);
    caption->SetShadowColor(shadowColours_[index]);
    caption->Draw(x, y, clip);
    // In states 0 to 3 the caption keeps the colours just set, and the next draw overwrites them
    // from the tables.
    if (index >= 4) {
        caption->SetTextColor(savedColor);
        caption->SetAttributes(savedAttributes);
    }
}

void CKeldTextBtn::Draw(int x, int y, const DibRect& clip) {
    CPhasedSprite picture;
    if (SetupPhaseSprite(picture) == 0) {
        CTextBtn::Draw(x, y, clip);
        return;
    }
    picture.Draw(x, y, clip);
    const int index = GetStateIndex();
    // With a centred offset of 10 and the default shift of 2, a down button draws its caption at x
    // + 10 - 1 + 2 = x + 11.
    int cx = x + (captionX_ == kCentredCaption ? GetCaptionLeft() - 1 : captionX_);
    int cy = y + (captionY_ == kCentredCaption ? GetCaptionTop() - 1 : captionY_);
    if (IsDownIndex(index)) {
        cx += downShiftX_;
        cy += downShiftY_;
    }
    DrawCaption(cx, cy, clip);
}

bool CKeldTextBtn::HitTest(int x, int y) const {
    CPhasedSprite picture;
    if (SetupPhaseSprite(picture) == 0) {
        return CTextBtn::HitTest(x, y);
    }
    return picture.HitTest(x, y);
}

void CKeldText2Btn::SetSecondText(int x, int y, std::string_view text, int color, int font) {
    // Dropping the old caption first makes an empty text the way to remove it; the old offsets
    // then stay but Draw does not use them.
    second_.reset();
    if (text.empty()) {
        return;
    }
    second_ = std::make_unique<CKeldText>();
    second_->InitText(text, color, 0, 0, font);
    secondX_ = x;
    secondY_ = y;
}

void CKeldText2Btn::Draw(int x, int y, const DibRect& clip) {
    CKeldTextBtn::Draw(x, y, clip);
    if (second_ == nullptr) {
        return;
    }
    const int index = GetStateIndex();
    int sx = x + secondX_;
    int sy = y + secondY_;
    if (IsDownIndex(index)) {
        sx += GetDownShiftX();
        sy += GetDownShiftY();
    }
    second_->SetTextColor(GetTextColour(index));
    // The order of the two setters differs on purpose of the outline: without one the shadow is
    // set last, with one the outline is, so it has the final word on anything both calls touch.
    if (GetOutlineColour(index) == -1) {
        second_->SetOutlineColor(-1);
        second_->SetShadowColor(GetShadowColour(index));
    } else {
        second_->SetShadowColor(GetShadowColour(index));
        second_->SetOutlineColor(GetOutlineColour(index));
    }
    second_->Draw(sx, sy, clip);
}
