#pragma once
// Buttons with text: CTextBtn shows a caption centred on its colour
// rectangle or picture, its fill following the button state; CStaticLink
// keeps the text of a link.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "framework/text_base.h"

class CTextBtn : public CButtonSprite {
public:
    // The fill for state bit 1 (down or checked) and bit 0 (focused).
    static constexpr std::uint32_t kDownColor = 0x800000FF;
    static constexpr std::uint32_t kFocusColor = 0x80000080;

    // The button's face in the colour of its state, then the caption.
    void Draw(int x, int y, const DibRect& clip) override;
    // Makes the caption object; the game's button class supplies it.
    virtual std::unique_ptr<CTextBase> CreateText(std::string_view text, int textColor,
                                                  int font) = 0;

    // Replaces the caption (none for an empty text) and centres it.
    void SetText(std::string_view text, int textColor, int font, std::uint32_t baseColor);
    void SetTextOutlineColor(int color);
    void ReleaseText();

    CTextBase* GetCaption() const { return caption_.get(); }
    int GetCaptionLeft() const { return captionLeft_; }
    int GetCaptionTop() const { return captionTop_; }

private:
    std::unique_ptr<CTextBase> caption_;
    std::int32_t captionLeft_ = 0;
    std::int32_t captionTop_ = 0;
    std::uint32_t baseColor_ = 0;
};

class CStaticLink : public CButtonSprite {
public:
    // Sets the size, and the link text when one is given.
    void SetLink(std::optional<std::string_view> text, int width, int height);
    const std::string& GetLink() const { return link_; }

private:
    std::string link_;
};
