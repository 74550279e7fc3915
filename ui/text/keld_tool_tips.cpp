/*
 * Sizes a tip as its label plus one pixel on each side and paints it into the back buffer, box
 * first and label last.
 */
#include "ui/text/keld_tool_tips.h"

#include <algorithm>

#include "framework/back_buffer.h"

namespace {

constexpr std::uint32_t kBorderColor = 0x80000000u;
constexpr std::uint32_t kTipColor = 0x8080E1F5u;

// Cuts the rectangle to the clip; nothing is filled when no area is left or there is no back
// buffer.
void FillClipped(int x, int y, int width, int height, const DibRect& clip, std::uint32_t color) {
    CMemDIB* target = GetBackBuffer();
    const int left = std::max(x, clip.left);
    const int top = std::max(y, clip.top);
    const int right = std::min(x + width, clip.right);
    const int bottom = std::min(y + height, clip.bottom);
    if (target != nullptr && right > left && bottom > top) {
        target->FillRect16(left, top, right - left, bottom - top, color);
    }
}

}  // namespace

void CKeldToolTips::SetText(std::string_view text) {
    text_ = text;
    label_.InitText(text_, 0, 0, 0, 1);
    if (text_.empty()) {
        width_ = 0;
        height_ = 0;
    } else {
        // A label of 50 by 16 makes a box of 52 by 18.
        width_ = static_cast<std::int16_t>(label_.GetWidth() + 2);
        height_ = static_cast<std::int16_t>(label_.GetHeight() + 2);
    }
    OnImageChanged();
}

void CKeldToolTips::Draw(int x, int y, const DibRect& clip) {
    if (text_.empty()) {
        return;
    }
    FillClipped(x, y, GetWidth(), GetHeight(), clip, kBorderColor);
    // Covers all but the outermost pixel of the first fill, which stays visible as the border.
    FillClipped(x + 1, y + 1, label_.GetWidth(), label_.GetHeight(), clip, kTipColor);
    label_.Draw(x + 1, y + 1, clip);
}
