/*
 * Draws texts over plates that are rendered once into sprites and then reused. A base plate has a
 * styled background with optional bars at top and bottom, while the other plates join a left and a
 * right part with a tiled middle. The creating calls set the control's size first, because the
 * plate is rendered to that size, and Draw puts the plate down before the text.
 */
#include "ui/keld_plate_text.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "ui/plate_parts.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kPlateFont = 1;
constexpr int kPlateTextColor = 7;
constexpr int kInsetMargin = 14;
constexpr int kBarRightGap = 2;
constexpr int kCaptionCell = 16;
constexpr int kPartsTrim = 8;

// The caption plates' three parts by kind.
bool CaptionParts(int kind, std::int32_t (&parts)[3]) {
    static constexpr std::int32_t kKinds[2][3] = {{256, 257, 258}, {239, 240, 241}};
    // Only kinds 0 and 1 have a row in the table. On false the parts stay unwritten and must not
    // be read.
    if (kind != 0 && kind != 1) {
        return false;
    }
    std::copy(std::begin(kKinds[kind]), std::end(kKinds[kind]), parts);
    return true;
}

// A text over its rendered plate: with a plate the text is drawn in the
// plate colour without shadow or outline; without one, as it was set.
void DrawOverPlate(CKeldText& text, CSprite* plate, int x, int y, const DibRect& clip) {
    if (!RectsMeet({x, y, x + text.GetWidth(), y + text.GetHeight()}, clip)) {
        return;
    }
    if (plate != nullptr) {
        plate->Draw(x, y, clip);
        // These settings go onto the text at each draw with a plate, so a colour given to a
        // caption's Create shows only while it has no plate.
        text.SetTextColor(kPlateTextColor);
        text.SetShadowColor(-1);
        text.SetOutlineColor(0);
    }
    // The qualified name rules out virtual dispatch, which could lead to the plate class's own
    // Draw and from there back into this function without end.
    text.CKeldText::Draw(x, y, clip);
}

}  // namespace

// ---- CKeldBasePlateText ---------------------------------------------------------

void CKeldBasePlateText::Create(std::string_view text, int width, int height, int color,
                                int alignment, int barStyle) {
    LayoutText(text, width, height, color, kPlateFont, alignment);
    plate_.CreateStyled(width, height, 0);
    barStyle_ = barStyle;
    // Old bars go first, so creating again with style 0 leaves none behind.
    bar_.reset();
    if (barStyle_ != 0) {
        BuildBars();
    }
}

// The size is read before InitText and written back after it, so the control keeps the size its
// plate and bars were built for.
void CKeldBasePlateText::SetTextInset(std::string_view text) {
    const int width = GetWidth();
    const int height = GetHeight();
    InitText(text, kPlateTextColor, kInsetMargin, kInsetMargin, kPlateFont);
    width_ = Side(width);
    height_ = Side(height);
}

// Builds a single strip as wide as the control, which Draw uses for both the top and the bottom
// bar.
void CKeldBasePlateText::BuildBars() {
    const int w = GetWidth();
    CMemDIB* dib = NewPlateBitmap(w, kBarHeight);
    if (dib == nullptr) {
        return;
    }
    const PlatePart single = FindPlatePart(kBarPicture);
    // Style 1 makes the whole bar from one picture, and style 2 has a picture for each end and the
    // middle.
    const PlatePart first = barStyle_ == 1 ? single : FindPlatePart(kBarLeftPicture);
    const PlatePart middle = barStyle_ == 1 ? single : FindPlatePart(kBarMiddlePicture);
    const PlatePart last = barStyle_ == 1 ? single : FindPlatePart(kBarRightPicture);
    if (barStyle_ == 1 || barStyle_ == 2) {
        CopyPlatePart(*dib, first, 0, 0, first.Width(), kBarHeight, 0, 0);
        const int lastX = w - last.Width() - kBarRightGap;
        if (middle && first) {
            // Only whole tiles are laid. With w 200, ends of 20 and a gap of 2, lastX is 178, and
            // a middle of 30 goes to 20, 50, 80, 110 and 140, since 170 + 30 would pass 178.
            for (int x = first.Width(); x + middle.Width() <= lastX; x += middle.Width()) {
                CopyPlatePart(*dib, middle, 0, 0, middle.Width(), kBarHeight, x, 0);
            }
        }
        CopyPlatePart(*dib, last, 0, 0, last.Width(), kBarHeight, lastX, 0);
        TakePlatePalette(*dib, last ? last : middle ? middle : first);
    }
    bar_ = MakePlateSprite(dib);
}

void CKeldBasePlateText::Draw(int x, int y, const DibRect& clip) {
    if (!RectsMeet({x, y, x + GetWidth(), y + GetHeight()}, clip)) {
        return;
    }
    plate_.Draw(x, y, clip);
    if (barStyle_ != 0 && bar_ != nullptr) {
        bar_->Draw(x, y, clip);
        bar_->Draw(x, y + GetHeight() - kBarHeight, clip);
    }
    SetTextColor(kPlateTextColor);
    SetShadowColor(-1);
    // Styles other than 1 and 2 keep the outline colour the text already has.
    if (barStyle_ == 1) {
        SetOutlineColor(-1);
    } else if (barStyle_ == 2) {
        SetOutlineColor(0);
    }
    // The base class must be named here, as a plain Draw would call this method again.
    CKeldText::Draw(x, y, clip);
}

// ---- Three-part plates -------------------------------------------------------------

std::unique_ptr<CSprite> RenderThreePartPlate(int width, int height, int trim, std::int32_t left,
                                              std::int32_t middle, std::int32_t right) {
    // The trim comes off the outer side of each end part. With end parts 24 wide, a trim of 8 and
    // a plate of 100, each end takes 16 pixels and the middle is tiled from 16 across the
    // remaining 68.
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    const PlatePart l = FindPlatePart(left);
    const PlatePart m = FindPlatePart(middle);
    const PlatePart r = FindPlatePart(right);
    // A missing end, or one no wider than the trim, counts as 0 wide, and the middle spreads into
    // its place.
    const int leftWidth = l ? std::max(l.Width() - trim, 0) : 0;
    const int rightWidth = r ? std::max(r.Width() - trim, 0) : 0;
    CopyPlatePart(*dib, l, trim, 0, leftWidth, height, 0, 0);
    CopyPlatePart(*dib, r, 0, 0, rightWidth, height, width - rightWidth, 0);
    TilePlatePartAcross(*dib, m, 0, 0, m.Width(), height, leftWidth, 0,
                        width - rightWidth - leftWidth);
    TakePlatePalette(*dib, m);
    return MakePlateSprite(dib);
}

// ---- CKeldCaptionPlateText -----------------------------------------------------------

void CKeldCaptionPlateText::Create(std::string_view text, int width, int height, int color,
                                   int kind) {
    const int cells = static_cast<int>(std::min<std::size_t>(text.size(), CMemDIB::kMaxSide));
    // The text is laid out in 16 pixels per character, so 5 characters get 80. The plate's size
    // replaces that afterwards, and must be in place before Render reads it.
    LayoutText(text, cells * kCaptionCell, kCaptionCell, color, kPlateFont, kCentre);
    width_ = Side(width);
    height_ = Side(height);
    kind_ = kind;
    Render();
    SetShadowColor(0);
}

void CKeldCaptionPlateText::SetKind(int kind) {
    if (kind != kind_) {
        kind_ = kind;
        Render();
    }
}

// Only the plate is rendered again. The text keeps the layout it got in Create.
void CKeldCaptionPlateText::SetWidth(int width) {
    width_ = Side(width);
    Render();
}

// An unknown kind leaves no plate, and Draw then shows the text alone.
void CKeldCaptionPlateText::Render() {
    plate_.reset();
    std::int32_t parts[3];
    if (CaptionParts(kind_, parts)) {
        plate_ = RenderThreePartPlate(GetWidth(), GetHeight(), 0, parts[0], parts[1], parts[2]);
    }
}

void CKeldCaptionPlateText::Draw(int x, int y, const DibRect& clip) {
    DrawOverPlate(*this, plate_.get(), x, y, clip);
}

// ---- CKeldPartsPlateText ---------------------------------------------------------------

void CKeldPartsPlateText::SetText(std::string_view text, int width, int height, int font,
                                  std::int32_t left, std::int32_t middle, std::int32_t right) {
    // The layout comes before SetParts, which renders the plate at the control's current size.
    LayoutText(text, width, height, kPlateTextColor, font, kCentre);
    SetShadowColor(0);
    SetParts(left, middle, right);
}

void CKeldPartsPlateText::SetParts(std::int32_t left, std::int32_t middle, std::int32_t right) {
    parts_[0] = left;
    parts_[1] = middle;
    parts_[2] = right;
    // With -1 among the parts nothing is rendered here, so an earlier plate stays in use, whereas
    // RenderPlate itself would drop it.
    if (left != -1 && middle != -1 && right != -1) {
        RenderPlate();
    }
}

void CKeldPartsPlateText::RenderPlate() {
    plate_.reset();
    if (parts_[0] == -1 || parts_[1] == -1 || parts_[2] == -1) {
        return;
    }
    plate_ = RenderThreePartPlate(GetWidth(), GetHeight(), trim_, parts_[0], parts_[1], parts_[2]);
    // Each render makes a new sprite, so the stored flags have to be put on it again.
    if (plate_ != nullptr) {
        plate_->SetDrawFlags(plateFlags_);
    }
}

void CKeldPartsPlateText::SetPlateDrawFlags(std::uint32_t flags) {
    plateFlags_ = flags;
    if (plate_ != nullptr) {
        plate_->SetDrawFlags(flags);
    }
}

void CKeldPartsPlateText::Draw(int x, int y, const DibRect& clip) {
    DrawOverPlate(*this, plate_.get(), x, y, clip);
}

void CKeldHeaderPlateText::Create(std::string_view text, int width, int height) {
    // The trim has to be set before SetText, because that call already renders the plate with it.
    SetSideTrim(kPartsTrim);
    CKeldPartsPlateText::SetText(text, width, height, kPlateFont, kParts[0], kParts[1], kParts[2]);
}

void CKeldParamPlateText::Create(std::string_view text, int width, int height) {
    // SetText takes its size from the control, so width, height and trim must be in place first.
    width_ = Side(width);
    height_ = Side(height);
    SetSideTrim(kPartsTrim);
    SetText(text);
}

// Keeps the current size, but renders the plate again for each new text.
void CKeldParamPlateText::SetText(std::string_view text) {
    CKeldPartsPlateText::SetText(text, GetWidth(), GetHeight(), kPlateFont, kParts[0], kParts[1],
                                 kParts[2]);
    SetShadowColor(0);
}
