/*
 * Draws a button face in its state's colour with a caption on top, and stores a link's size and
 * text. SetText computes the caption's offset once from the current button size and Draw reuses
 * it, so a resize needs another SetText.
 */
#include "framework/text_button.h"

#include "framework/text_measure.h"

void CTextBtn::Draw(int x, int y, const DibRect& clip) {
    const int state = GetState();
    // Down wins over focus: state 3 gives kDownColor.
    fillColor_ = (state & 2) != 0 ? kDownColor : (state & 1) != 0 ? kFocusColor : baseColor_;
    CDIB::Draw(x, y, clip);
    if (caption_ != nullptr) {
        caption_->Draw(x + captionLeft_, y + captionTop_, clip);
    }
}

void CTextBtn::SetText(std::string_view text, int textColor, int font, std::uint32_t baseColor) {
    caption_.reset();
    baseColor_ = baseColor;
    captionLeft_ = 0;
    captionTop_ = 0;
    if (text.empty()) {
        return;
    }
    caption_ = CreateText(text, textColor, font);
    if (caption_ != nullptr) {
        const int size = caption_->GetGlyphSize(caption_->GetFont());
        captionLeft_ = CenterTextX(GetWidth(), text, size);
        captionTop_ = CenterTextY(GetHeight(), text, size);
    }
}

void CTextBtn::SetTextOutlineColor(int color) {
    if (caption_ != nullptr) {
        caption_->SetOutlineColor(color);
    }
}

void CTextBtn::ReleaseText() {
    caption_.reset();
}

void CStaticLink::SetLink(std::optional<std::string_view> text, int width, int height) {
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
    // No text keeps the former link, while an empty one clears it.
    if (text) {
        link_ = *text;
    }
}
