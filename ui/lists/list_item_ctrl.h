#pragma once
// The row lines of a list. CTextLineButton: a dialog button that is one
// line of text. CListItemCtrl: a row line that follows its row's flag word
// (bit 0 cursor, bit 1 selected, bit 2 disabled, bit 3 marked) with a
// four-phase background and its caption colour.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text.h"

class CTextLineButton : public CButtonSprite {
public:
    // The caption in font |style|, the given width, and the height of the
    // style: 32, 24, 16 for styles 0, 1, 2, else 24.
    void SetTextAndStyle(int width, std::string_view text, int style);
    const CKeldText& GetText() const { return caption_; }

protected:
    CKeldText caption_;
};

class CListItemCtrl : public CTextLineButton {
public:
    enum RowFlag : std::uint32_t { kCursor = 1, kSelected = 2, kDisabled = 4, kMarked = 8 };
    static constexpr int kLineHeight = 16;
    // A row narrower than this has no background.
    static constexpr int kNarrowest = 93;

    // Keeps the flags and lays the caption out (colour 15 for a disabled
    // row); the control takes the caption's width and the style's height
    // (32, 24, 16, else 28). The pressed look goes unless the row is
    // selected and enabled.
    void SetRow(std::string_view text, std::uint32_t flags, int style);
    void SetRowFlags(std::uint32_t flags) { flags_ = flags; }
    std::uint32_t GetRowFlags() const { return flags_; }

    void Draw(int x, int y, const DibRect& clip) override;
    // Bit 0 of the flags follows the hover state; a press gives the pressed
    // look, hovering without a press takes it away.
    int SetFrame(int frame) override;
    // The control's rectangle moved up so that its middle is the line's.
    bool HitTest(int x, int y) const override;

    // The background column the row draws in with its flags as they are.
    int GetPhaseNow() const;
    int GetCaptionColourNow() const;
    bool HasPressedLook() const { return pressedLook_ != 0; }
    void SetBackgroundShown(bool on) { backgroundShown_ = on ? 1 : 0; }
    void SetFollowState(bool on) { followState_ = on ? 1 : 0; }
    const CPhasedSprite* GetBackground() const { return background_.get(); }

private:
    std::uint32_t flags_ = 0;
    std::int32_t pressedLook_ = 0;
    std::int32_t backgroundShown_ = 1;
    std::int32_t followState_ = 1;
    std::int32_t backgroundWidth_ = -1;
    std::unique_ptr<CPhasedSprite> background_;
};
