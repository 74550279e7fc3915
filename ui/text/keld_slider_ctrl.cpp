/*
 * Turns a value into a filled length of the picture and a mouse point back into a value. Create,
 * SetValue and a changing SetFromPoint all end in Update, which recomputes the fill, invalidates
 * the owning object and moves the knob. Drawing relies on that stored fill, so code that changes
 * the value, range or length must call Update afterwards.
 */
#include "ui/text/keld_slider_ctrl.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "framework/visual_object.h"

void CKeldCGSliderCtrl::Create(CVisualObject* own, std::int32_t pictureId, int minimum, int maximum,
                               int value, bool vertical, CVisualObject* knob) {
    own_ = own;
    knob_ = knob;
    minimum_ = minimum;
    maximum_ = maximum;
    vertical_ = vertical ? 1 : 0;
    SetImage(pictureId);
    // Read after SetImage, because the picture determines the size.
    length_ = vertical ? GetHeight() : GetWidth();
    value_ = value == -1 ? minimum : value;
    // The lower bound is the smaller of the two because std::clamp needs low <= high; a reversed
    // range of 10 to 5 collapses to 5.
    value_ = std::clamp(value_, std::min(minimum_, maximum_), maximum_);
    Update();
}

void CKeldCGSliderCtrl::SetValue(int value) {
    value_ = std::clamp(value, std::min(minimum_, maximum_), maximum_);
    Update();
}

int CKeldCGSliderCtrl::SetFromPoint(int x, int y) {
    // y grows downwards but the fill grows upwards: with length 100, y = 30 means 70 pixels.
    const int pixels = vertical_ != 0 ? length_ - y : x;
    const int value = ValueForPixels(pixels);
    if (value != value_) {
        value_ = value;
        Update();
    }
    return value_;
}

int CKeldCGSliderCtrl::PixelsForValue(int value) const {
    const int v = std::clamp(value, std::min(minimum_, maximum_), maximum_);
    if (minimum_ == maximum_) {
        return length_;
    }
    // Widened to 64 bits so the product cannot overflow. The division truncates here and in
    // ValueForPixels: over 0 to 10 and length 105, value 3 gives 31 pixels, and 31 pixels give
    // value 2.
    return static_cast<int>(static_cast<long long>(v - minimum_) * length_ /
                            (static_cast<long long>(maximum_) - minimum_));
}

int CKeldCGSliderCtrl::ValueForPixels(int pixels) const {
    // No picture, no length: nothing to divide by.
    if (length_ <= 0) {
        return minimum_;
    }
    const int p = std::clamp(pixels, 0, length_);
    return minimum_ + static_cast<int>(static_cast<long long>(p) *
                                       (static_cast<long long>(maximum_) - minimum_) / length_);
}

void CKeldCGSliderCtrl::Update() {
    // Done before the owner test, so a slider without an owner still draws the right fill.
    fill_ = PixelsForValue(value_);
    if (own_ == nullptr) {
        return;
    }
    own_->Invalidate();
    if (knob_ == nullptr) {
        return;
    }
    int knobWidth = 0;
    int knobHeight = 0;
    knob_->GetSize(&knobWidth, &knobHeight);
    if (vertical_ != 0) {
        // The knob sits at the slider's right side, centred on the top of the fill; a horizontal
        // slider has it below, centred on the fill's end.
        knob_->SetPosition(own_->x_ + GetWidth(), own_->y_ + GetHeight() - fill_ - knobHeight / 2);
    } else {
        knob_->SetPosition(own_->x_ + fill_ - knobWidth / 2, own_->y_ + GetHeight());
    }
}

void CKeldCGSliderCtrl::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    if (vertical_ != 0) {
        const int top = GetHeight() - fill_;
        // The source offset equals the destination offset, so the picture stays still while the
        // fill uncovers it.
        DrawContent(x, y + top, GetWidth(), fill_, 0, top, clip, true, GetColorKey());
    } else {
        DrawContent(x, y, fill_, GetHeight(), 0, 0, clip, true, GetColorKey());
    }
}

bool CKeldCGSliderCtrl::HitTest(int x, int y) const {
    if (!IsHidden() && x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight()) {
        return true;
    }
    if (knob_ != nullptr && own_ != nullptr) {
        // The knob is asked in the owner's coordinates, hence the added position; it can still be
        // hit when the slider is hidden.
        return knob_->HitTest(own_->x_ + x, own_->y_ + y);
    }
    return false;
}
