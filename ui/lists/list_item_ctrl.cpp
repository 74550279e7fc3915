/*
 * Lays out and draws list rows, a caption over a background with one column per row look, and
 * tests what the mouse hits. SetRow stores the flag word and rebuilds the background when the
 * width changes; SetFrame folds the button's hover and press into the flags and the pressed look;
 * Draw turns both into a background column and a caption colour.
 */
#include "ui/lists/list_item_ctrl.h"

#include "ui/lists/list_phase_picture.h"

namespace {

constexpr std::int32_t kRowPictures[3] = {293, 294, 295};
constexpr int kDisabledColour = 15;
constexpr int kRowColour = 7;

int StyleHeight(int style, int otherwise) {
    switch (style) {
        case 0:
            return 32;
        case 1:
            return 24;
        case 2:
            return 16;
        default:
            return otherwise;
    }
}

}  // namespace

void CTextLineButton::SetTextAndStyle(int width, std::string_view text, int style) {
    caption_.InitText(text, -1, 0, 0, style);
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(StyleHeight(style, 24));
}

void CListItemCtrl::SetRow(std::string_view text, std::uint32_t flags, int style) {
    flags_ = flags;
    if ((flags & kSelected) == 0 || (flags & kDisabled) != 0) {
        pressedLook_ = 0;
    }
    caption_.InitText(text, (flags & kDisabled) != 0 ? kDisabledColour : -1, 0, 0, style);
    width_ = static_cast<std::int16_t>(caption_.GetWidth());
    height_ = static_cast<std::int16_t>(StyleHeight(style, 28));
    // The width is remembered even when the row is too narrow for a background, so setting the
    // same width again does no work.
    if (backgroundWidth_ != GetWidth()) {
        backgroundWidth_ = GetWidth();
        background_.reset();
        if (GetWidth() >= kNarrowest) {
            background_ = BuildPhasedPicture(kRowPictures[0], kRowPictures[1], kRowPictures[2],
                                             GetWidth(), kLineHeight, 4, 0);
        }
    }
}

int CListItemCtrl::GetPhaseNow() const {
    if (backgroundShown_ == 0) {
        return 0;
    }
    if (followState_ == 0) {
        return (flags_ & kSelected) != 0 ? 3 : 0;
    }
    // Pressed beats cursor, and cursor beats marked or selected: flags 3 give column 2 while
    // pressed and column 1 otherwise.
    if (pressedLook_ != 0 && (flags_ & kMarked) == 0) {
        return 2;
    }
    if ((flags_ & kCursor) != 0) {
        return 1;
    }
    return (flags_ & (kMarked | kSelected)) != 0 ? 3 : 0;
}

int CListItemCtrl::GetCaptionColourNow() const {
    return backgroundShown_ != 0 && (flags_ & kDisabled) != 0 ? kDisabledColour : kRowColour;
}

void CListItemCtrl::Draw(int x, int y, const DibRect& clip) {
    if (backgroundShown_ != 0 && followState_ != 0 && (flags_ & kMarked) != 0) {
        // Being drawn while marked ends the press for good; clearing the mark later does not bring
        // the look back.
        pressedLook_ = 0;
    }
    if (background_ != nullptr) {
        background_->SetColumnPhase(GetPhaseNow());
        background_->Draw(x, y, clip);
    }
    caption_.SetShadowColor(-1);
    caption_.SetOutlineColor(0);
    caption_.SetTextColor(GetCaptionColourNow());
    caption_.Draw(x + CKeldText::FontSize(caption_.GetFont()) / 4, y, clip);
}

int CListItemCtrl::SetFrame(int frame) {
    const int state = CButtonSprite::SetFrame(frame);
    flags_ = (flags_ & ~std::uint32_t{kCursor}) | static_cast<std::uint32_t>(state & 1);
    if ((state & 2) != 0) {
        pressedLook_ = 1;
    } else if ((state & 1) != 0) {
        pressedLook_ = 0;
    }
    return state;
}

bool CListItemCtrl::HitTest(int x, int y) const {
    // A height of 32 gives top -8, so y from -8 to 24 hits, both ends included.
    const int top = -(GetHeight() - kLineHeight) / 2;
    return x >= 0 && x <= GetWidth() && y >= top && y <= top + GetHeight();
}
