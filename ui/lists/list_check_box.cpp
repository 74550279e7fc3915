/*
 * Keeps two values for a box: state_, the look that is drawn, and checked_, the lasting answer.
 * Press changes only the look, so it can be repeated while the pointer moves, and Release settles
 * both.
 */
#include "ui/lists/list_check_box.h"

#include "ui/lists/list_phase_picture.h"
#include "ui/text/plate_parts.h"

namespace {

constexpr std::int32_t kBoxPicture = 289;
constexpr int kMarkColour = 7;
constexpr int kMarkFont = 2;

}  // namespace

void CListDlgCheckBox::Create(std::string_view text, int state) {
    mark_.InitText(text, kMarkColour, 0, 0, kMarkFont);
    state_ = state;
    width_ = kSide;
    height_ = kSide;
    box_ = BuildPhasedPicture(kBoxPicture, -1, -1, kSide, kSide, 4, kPlateDrawFlags);
    // A box created as kPressed counts as unchecked, so Press outside it shows kClear.
    checked_ = state == kChecked ? 1 : 0;
}

void CListDlgCheckBox::SetText(std::string_view text) {
    mark_.InitText(text, kMarkColour, 0, 0, kMarkFont);
    state_ = text == kCheckMark ? kChecked : kClear;
    checked_ = state_ == kChecked ? 1 : 0;
}

bool CListDlgCheckBox::Inside(int x, int y) const {
    return x >= 0 && x < kSide && y >= 0 && y < kSide;
}

void CListDlgCheckBox::Draw(int x, int y, const DibRect& clip) {
    if (box_ != nullptr) {
        box_->SetColumnPhase(state_);
        box_->Draw(x, y, clip);
    }
    // Centres the mark in the box: one 10 pixels wide starts 3 pixels in.
    mark_.Draw(x + (kSide - mark_.GetWidth()) / 2, y + (kSide - mark_.GetHeight()) / 2, clip);
}

bool CListDlgCheckBox::Press(int x, int y) {
    const int previous = state_;
    state_ = Inside(x, y) ? kPressed : (checked_ != 0 ? kChecked : kClear);
    return state_ != previous;
}

int CListDlgCheckBox::Release(int x, int y) {
    if (!Inside(x, y)) {
        state_ = checked_ != 0 ? kChecked : kClear;
        return 0;
    }
    // The toggle goes by checked_, since a preceding Press has overwritten state_ with kPressed.
    state_ = checked_ != 0 ? kClear : kChecked;
    checked_ = state_ == kChecked ? 1 : 0;
    return 1;
}
