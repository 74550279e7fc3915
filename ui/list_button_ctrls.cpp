/*
 * Draws the column headers and page tabs of a list from phased backgrounds and a centred caption.
 * Set must run before drawing: it creates the caption, picks the normal or alternate pictures and
 * builds the background. Draw then turns the current phase into a background column, caption
 * colours and a shift for the pressed look.
 */
#include "ui/list_button_ctrls.h"

#include "ui/list_phase_picture.h"
#include "ui/plate_parts.h"
#include "ui/ui_shared.h"
#include "ui/view_range.h"

namespace {

constexpr int kCaptionColour = 7;
constexpr int kCaptionFont = 1;
constexpr int kPressShift = 2;

struct HeaderPictures {
    std::int32_t left;
    std::int32_t middle;
    std::int32_t right;
    std::int32_t ascending;
    std::int32_t descending;
};
// The values follow the order of HeaderPictures, so the ascending arrow comes before the
// descending one: 336, then 335.
constexpr HeaderPictures kHeaderPictures[2] = {{332, 333, 334, 336, 335},
                                               {3855, 3856, 3857, 3859, 3858}};
constexpr std::int32_t kTabPictures[2] = {380, 3860};

bool IsPressedPhase(int phase) {
    return phase == 2 || phase == 3;
}

// Draws the caption centred on the control, shifted when pressed.
void DrawCentredCaption(CTextBase* caption, const CSprite& control, int x, int y, bool shifted,
                        const DibRect& clip) {
    if (caption == nullptr) {
        return;
    }
    // A caption 60 wide on a control of 100 starts at 20, or at 22 when shifted.
    int cx = x + (control.GetWidth() - caption->GetWidth()) / 2;
    int cy = y + (control.GetHeight() - caption->GetHeight()) / 2;
    if (shifted) {
        cx += kPressShift;
        cy += kPressShift;
    }
    caption->Draw(cx, cy, clip);
}

}  // namespace

void CListColumnCtrl::Set(std::string_view text, int width, int index, bool alternate, int arrow) {
    // Create comes before Rebuild, which reads the control's width for the background.
    Create(text, width, kHeight, kCaptionColour, kCaptionFont, kCaptionFill);
    SetIndex(index);
    arrow_ = arrow;
    alternate_ = alternate ? 1 : 0;
    Rebuild();
}

void CListColumnCtrl::Rebuild() {
    const HeaderPictures& p = kHeaderPictures[alternate_];
    background_.reset();
    // A column no wider than kNarrowest gets no background, but its caption and arrow are still
    // drawn.
    if (GetWidth() > kNarrowest) {
        background_ =
            BuildPhasedPicture(p.left, p.middle, p.right, GetWidth(), kHeight, 4, kPlateDrawFlags);
    }
    ascending_ = MakePictureSprite(p.ascending, kPlateDrawFlags);
    descending_ = MakePictureSprite(p.descending, kPlateDrawFlags);
}

void CListColumnCtrl::Draw(int x, int y, const DibRect& clip) {
    const int phase = GetCurrentPhase();
    if (background_ != nullptr) {
        background_->SetColumnPhase(phase);
        background_->Draw(x, y, clip);
    }
    if (CTextBase* caption = GetCaption()) {
        caption->SetShadowColor(-1);
        caption->SetTextColor(phase == 1 ? 7 : 13);
        caption->SetOutlineColor(phase == 1 ? 12 : 0);
        DrawCentredCaption(caption, *this, x, y, IsPressedPhase(phase), clip);
    }
    // The sort arrow is left out while the header is pressed.
    if (IsPressedPhase(phase)) {
        return;
    }
    // Any arrow_ value other than these two means no arrow.
    CSprite* arrow = arrow_ == kAscending    ? ascending_.get()
                     : arrow_ == kDescending ? descending_.get()
                                             : nullptr;
    if (arrow != nullptr) {
        arrow->Draw(x + GetWidth() - 12, y + (GetHeight() - kArrowSide) / 2, clip);
    }
}

void CListPageCtrl::Set(std::string_view text, int index, bool alternate) {
    Create(text, kWidth, kHeight, kCaptionColour, kCaptionFont, kCaptionFill);
    SetIndex(index);
    alternate_ = alternate ? 1 : 0;
    SetPhaseTable(kPhases, kPhaseTable);
    // The tab gives one picture and passes -1 for the middle and right ones.
    background_ = BuildPhasedPicture(kTabPictures[alternate_], -1, -1, kWidth, kHeight, kPhases,
                                     kPlateDrawFlags);
}

bool CListPageCtrl::IsCurrent() const {
    // A tab without a range is not current.
    return GetRange() != nullptr && GetIndex() == GetRange()->GetCurrent();
}

int CListPageCtrl::GetDrawnPhase() const {
    // The current tab is drawn with GetPhase(2) in place of its own phase, so its background stays
    // the same under the pointer.
    return IsCurrent() ? GetPhase(2) : GetCurrentPhase();
}

void CListPageCtrl::Draw(int x, int y, const DibRect& clip) {
    const bool current = IsCurrent();
    if (background_ != nullptr) {
        background_->SetColumnPhase(GetDrawnPhase());
        background_->Draw(x, y, clip);
    }
    // The caption follows the tab's own phase; being current adds only the
    // shift and the outline.
    const int phase = GetCurrentPhase();
    if (CTextBase* caption = GetCaption()) {
        // Phases 1 and 3 light the caption, and the current tab gets the lit outline without the
        // lit text colour.
        const bool lit = phase == 1 || phase == 3;
        caption->SetShadowColor(-1);
        caption->SetTextColor(lit ? 7 : 13);
        caption->SetOutlineColor(current || lit ? 5 : 0);
        DrawCentredCaption(caption, *this, x, y, current || IsPressedPhase(phase), clip);
    }
}
