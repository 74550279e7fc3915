/*
 * Composes plate pictures into one bitmap per control ahead of time, so that drawing only has to
 * choose a frame and blit it. Setting a separator's width, setting a button's picture or calling
 * the toggle's Build drops the old sprite first, then looks up the parts, copies or tiles them and
 * wraps the bitmap in a new sprite. A build that fails therefore shows nothing rather than the
 * previous look. The toggle's constructor sets only its size: until Build has run, Draw shows the
 * caption without a face.
 */
#include "commands/bases/order_dlg_controls.h"

#include <algorithm>

#include "framework/dialog_template.h"
#include "framework/dib_rect.h"
#include "framework/text_measure.h"
#include "ui/text/plate_parts.h"

namespace {

bool Meets(const CDIB& control, int x, int y, const DibRect& clip) {
    return RectsMeet({x, y, x + control.GetWidth(), y + control.GetHeight()}, clip);
}

// A phased sprite of one row of |columns| cells over the bitmap (taking
// over its reference), in the plates' draw mode.
std::unique_ptr<CPhasedSprite> MakePhased(CMemDIB* dib, int columns) {
    auto phased = std::make_unique<CPhasedSprite>();
    phased->SetMemDIB(dib);
    phased->SetRowCount(1);
    phased->SetColumnCount(columns);
    phased->SetDrawFlags(kPlateDrawFlags);
    return phased;
}

}  // namespace

// ---- Separator ----------------------------------------------------------------------------

void COrderDlgSeparator::SetWidth(int width) {
    // A negative width counts as 0. The size is held in 16 bits, so the width has to stay at or
    // below 32767. Everything below reads it back through GetWidth, so the bitmap and the control
    // agree.
    width_ = static_cast<std::int16_t>(std::max(width, 0));
    height_ = kHeight;
    line_.reset();
    const PlatePart part = FindPlatePart(kPicture);
    if (!part || part.Width() <= 0) {
        return;
    }
    CMemDIB* dib = NewPlateBitmap(GetWidth(), kHeight);
    if (dib == nullptr) {
        return;
    }
    // Whole tiles only: a last piece that would be cut stays empty.
    const int tiles = GetWidth() / part.Width();
    // With a 32 pixel tile and a width of 100, 100 / 32 gives 3 tiles, so 96 pixels are filled and
    // the last 4 stay empty. The height is capped at the line's own 5 pixels, so a taller picture
    // is cut.
    TilePlatePartAcross(*dib, part, 0, 0, part.Width(), std::min(part.Height(), kHeight), 0, 0,
                        tiles * part.Width());
    TakePlatePalette(*dib, part);
    line_ = MakePlateSprite(dib);
}

void COrderDlgSeparator::Draw(int x, int y, const DibRect& clip) {
    if (line_ != nullptr && Meets(*this, x, y, clip)) {
        line_->Draw(x, y, clip);
    }
}

// ---- Picture button ----------------------------------------------------------------------

COrderDlgCGButton::~COrderDlgCGButton() = default;

void COrderDlgCGButton::SetPicture(std::int32_t picture) {
    picture_ = picture;
    Build();
}

// Disabled is tested first and hides the checked bit; checked in turn hides the hover. With the
// bits disabled 4, checked 2 and focused 1, state 6 gives look 3, state 5 gives 4 and state 3
// gives 2.
int COrderDlgCGButton::PhaseOfState(int state) {
    if ((state & kStateDisabled) != 0) {
        return (state & kStateFocused) != 0 ? 4 : 3;
    }
    if ((state & kStateChecked) != 0) {
        return 2;
    }
    return (state & kStateFocused) != 0 ? 1 : 0;
}

void COrderDlgCGButton::Draw(int x, int y, const DibRect& clip) {
    if (phased_ == nullptr || !Meets(*this, x, y, clip)) {
        return;
    }
    phased_->SetFrame(PhaseOfState(GetState()));
    phased_->Draw(x, y, clip);
}

void COrderDlgCGButton::Build() {
    // The sprite and the size are cleared before the lookup, so an unknown picture or a failed
    // bitmap leaves a control of 0 x 0 with no sprite, and Draw returns early.
    phased_.reset();
    width_ = 0;
    height_ = 0;
    const PlatePart part = FindPlatePart(picture_);
    if (!part) {
        return;
    }
    CMemDIB* dib = NewPlateBitmap(part.Width(), part.Height());
    if (dib == nullptr) {
        return;
    }
    CopyPlatePart(*dib, part, 0, 0, part.Width(), part.Height(), 0, 0);
    TakePlatePalette(*dib, part);
    width_ = static_cast<std::int16_t>(part.Width() / 4);
    height_ = static_cast<std::int16_t>(part.Height());
    phased_ = MakePhased(dib, kFrames);
}

// ---- Toggle button -----------------------------------------------------------------------

COrderDlgToggleButton::COrderDlgToggleButton() {
    width_ = kWidth;
    height_ = kHeight;
}

COrderDlgToggleButton::~COrderDlgToggleButton() = default;

void COrderDlgToggleButton::SetText(std::string_view text) {
    // The caption keeps its own width; Draw centres it on the face.
    const int width = CKeldText::FontSize(0) / 2 * GetTextWidthChars(text, true);
    text_.LayoutTextPlain(text, width, CKeldText::FontSize(0), 0, 0, CKeldText::kRight);
}

void COrderDlgToggleButton::Build() {
    width_ = kWidth;
    height_ = kHeight;
    phased_.reset();
    // One row of three 80 pixel cells, 240 x 32 in all. The cell order has to match the rows of
    // kParts and the numbers CurrentPhase returns.
    CMemDIB* dib = NewPlateBitmap(kWidth * 3, kHeight);
    if (dib == nullptr) {
        return;
    }
    // Points into the parts array once a middle piece is found, which is why the array is declared
    // outside the loop: it must still be alive when the palette is taken after it.
    const PlatePart* palette = nullptr;
    PlatePart parts[3][3];
    for (int look = 0; look < 3; ++look) {
        const int left = look * kWidth;
        for (int i = 0; i < 3; ++i) {
            parts[look][i] = FindPlatePart(kParts[look][i]);
        }
        const PlatePart& leftCap = parts[look][0];
        const PlatePart& middle = parts[look][1];
        const PlatePart& rightCap = parts[look][2];
        if (leftCap) {
            CopyPlatePart(*dib, leftCap, 0, 0, kCapWidth, kHeight, left, 0);
        }
        if (middle && middle.Width() > 0) {
            // The middle fills what the two caps leave, 80 - 2 * 20 = 40 pixels. For the second
            // look it covers 100 to 140, between caps at 80 and 140.
            TilePlatePartAcross(*dib, middle, 0, 0, middle.Width(), kHeight, left + kCapWidth, 0,
                                kWidth - 2 * kCapWidth);
            // The first middle piece found supplies the palette for all three looks, since they
            // share one bitmap. A missing piece is skipped and the rest of the face is still
            // built.
            if (palette == nullptr) {
                palette = &middle;
            }
        }
        if (rightCap) {
            CopyPlatePart(*dib, rightCap, 0, 0, kCapWidth, kHeight, left + kWidth - kCapWidth, 0);
        }
    }
    if (palette != nullptr) {
        TakePlatePalette(*dib, *palette);
    }
    phased_ = MakePhased(dib, 3);
}

int COrderDlgToggleButton::CurrentPhase() const {
    // Pressed wins over checked, so a checked toggle shows the pressed face while it is held down.
    if (pressed_ != 0) {
        return 0;
    }
    return (GetState() & kStateChecked) != 0 ? 2 : 1;
}

int COrderDlgToggleButton::CurrentTextColour() const {
    // The checked bit still counts while pressed, unlike in CurrentPhase: the caption's colour
    // tells a held toggle that is on (7) from one that is off (13).
    if (pressed_ != 0) {
        return (GetState() & kStateChecked) != 0 ? 7 : 13;
    }
    return (GetState() & kStateChecked) != 0 ? 13 : 15;
}

int COrderDlgToggleButton::CurrentOutlineColour() const {
    // The conditional applies to the whole or-expression: 5 when the toggle is pressed, checked or
    // both, 0 only when it is neither.
    return pressed_ != 0 || (GetState() & kStateChecked) != 0 ? 5 : 0;
}

void COrderDlgToggleButton::Draw(int x, int y, const DibRect& clip) {
    if (!Meets(*this, x, y, clip)) {
        return;
    }
    if (phased_ != nullptr) {
        phased_->SetFrame(CurrentPhase());
        phased_->Draw(x, y, clip);
    }
    // The colours are set on every draw because the pressed flag and the state word can change
    // without the caption being laid out again.
    text_.SetTextColor(CurrentTextColour());
    text_.SetOutlineColor(CurrentOutlineColour());
    const int shift = pressed_ != 0 ? 2 : 0;
    // A caption 48 pixels wide starts (80 - 48) / 2 = 16 pixels in, or 18 while pressed; the shift
    // of 2 goes right and down, so the caption moves with the press.
    text_.Draw(x + (kWidth - text_.GetWidth()) / 2 + shift,
               y + (kHeight - text_.GetHeight()) / 2 + shift, clip);
}
