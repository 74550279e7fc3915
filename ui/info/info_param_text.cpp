/*
 * Draws a text over an optional picture that it owns: SetBackground stores the picture with the
 * text's offset, and Draw uses both. Without a picture the size is zero, every hit test fails and
 * the text alone is drawn.
 */
#include "ui/info/info_param_text.h"

#include <utility>

void CInfoParamText::SetBackground(std::unique_ptr<CSprite> background, int dx, int dy) {
    background_ = std::move(background);
    dx_ = dx;
    dy_ = dy;
}

void CInfoParamText::SetBoxedText(std::string_view text, int alignment) {
    // The qualified calls give the text box's size; the overrides here would give the
    // background's, or 0 without one.
    LayoutText(text, CKeldText::GetWidth(), CKeldText::GetHeight(), GetDefaultColor(), GetFont(),
               alignment);
}

int CInfoParamText::GetWidth() const {
    return background_ != nullptr ? background_->GetWidth() : 0;
}

int CInfoParamText::GetHeight() const {
    return background_ != nullptr ? background_->GetHeight() : 0;
}

void CInfoParamText::GetRect(DibRect* rect) const {
    *rect = {0, 0, GetWidth(), GetHeight()};
}

bool CInfoParamText::HitTest(int x, int y) const {
    return background_ != nullptr && background_->HitTest(x, y);
}

void CInfoParamText::Draw(int x, int y, const DibRect& clip) {
    if (background_ != nullptr) {
        background_->Draw(x, y, clip);
    }
    CKeldText::Draw(x + dx_, y + dy_, clip);
}
