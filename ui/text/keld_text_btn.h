#pragma once
// The game's text buttons. CKeldTextBtn: without a picture a coloured
// rectangle with a centred caption; with one, one column of its picture
// sheet per state and a caption in per-state colours, shadow and outline.
// CKeldText2Btn adds a second caption at a fixed offset.
//
// The state index is the low three bits of the button's state word: 1 hover
// or focus, 2 down, 4 disabled (the pressed bit, 8, does not enter it).

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "framework/text_button.h"
#include "ui/text/keld_text.h"

class CKeldTextBtn : public CTextBtn {
public:
    static constexpr int kStateIndexCount = 8;
    // The caption position that means the centred offset minus 1.
    static constexpr std::int32_t kCentredCaption = INT32_MIN;
    static constexpr std::uint32_t kDefaultPhaseTable = 0x33332210;

    void Draw(int x, int y, const DibRect& clip) override;
    bool HitTest(int x, int y) const override;
    std::unique_ptr<CTextBase> CreateText(std::string_view text, int textColor, int font) override;

    // Sizes the button and sets its caption; a colour of 0 or more becomes
    // every state's text colour.
    void Create(std::string_view text, int width, int height, int color, int font,
                std::uint32_t fillColor);
    void SetText(std::string_view text, int color, int font, std::uint32_t fillColor);

    // Five values: state index 0, 1, 2 and 3, 4 and 6, 5 and 7.
    void SetTextColours(int normal, int hover, int down, int disabled, int disabledHover);
    void SetShadowColours(int normal, int hover, int down, int disabled, int disabledHover);
    void SetOutlineColours(int normal, int hover, int down, int disabled, int disabledHover);
    // Eight values; 0 (and no change) for a null array, else 8.
    int CopyTextColours(const int* colors);
    int CopyOutlineColours(const int* colors);
    // Every state, and the caption at once.
    void SetAllShadowColours(int color);
    void SetAllOutlineColours(int color);

    void SetPhaseTable(int count, std::uint32_t table);
    // which != 0: the normal explanation, else the one of disabled states.
    void SetExplanationId(int id, int which);
    int GetExplanationId() const;

    // The picture column of a state index; 255 outside 0 to 7.
    int GetPhase(int index) const;
    int GetCurrentPhase() const { return GetPhase(GetStateIndex()); }
    int GetPhaseCount() const { return phaseCount_; }
    int GetStateIndex() const { return GetState() & 7; }
    // 3 disabled (4 disabled and pressed), 2 down, 1 hover or pressed, 0.
    int GetLook() const;
    // Shows the button's picture, cut into its phases, in the current
    // phase; 0 when the button has no picture.
    int SetupPhaseSprite(CPhasedSprite& sprite) const;

    void SetCaptionPosition(int x, int y) {
        captionX_ = x;
        captionY_ = y;
    }
    void SetDownShift(int x, int y) {
        downShiftX_ = x;
        downShiftY_ = y;
    }
    // The caption's place as set; kCentredCaption for a centred one.
    int GetCaptionX() const { return captionX_; }
    int GetCaptionY() const { return captionY_; }
    int GetDownShiftX() const { return downShiftX_; }
    int GetDownShiftY() const { return downShiftY_; }
    int GetTextColour(int index) const { return textColours_[index & 7]; }
    int GetShadowColour(int index) const { return shadowColours_[index & 7]; }
    int GetOutlineColour(int index) const { return outlineColours_[index & 7]; }

protected:
    static bool IsDownIndex(int index) { return (index & 2) != 0; }
    // Draws the caption at (x, y) in the colours of the state; the colours
    // it had are restored after a disabled state.
    void DrawCaption(int x, int y, const DibRect& clip);

private:
    std::int32_t explanationId_ = -1;
    std::int32_t disabledExplanationId_ = -1;
    std::int32_t textColours_[kStateIndexCount] = {7, 7, 7, 7, 7, 7, 7, 7};
    std::int32_t shadowColours_[kStateIndexCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t outlineColours_[kStateIndexCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t downShiftX_ = 2;
    std::int32_t downShiftY_ = 2;
    std::int32_t captionX_ = kCentredCaption;
    std::int32_t captionY_ = kCentredCaption;
    std::int32_t phaseCount_ = 4;
    std::uint32_t phaseTable_ = kDefaultPhaseTable;
};

class CKeldText2Btn : public CKeldTextBtn {
public:
    void Draw(int x, int y, const DibRect& clip) override;
    // Replaces the second caption (none for an empty text) at (x, y) from
    // the button's top-left.
    void SetSecondText(int x, int y, std::string_view text, int color, int font);
    const CKeldText* GetSecondText() const { return second_.get(); }

private:
    std::unique_ptr<CKeldText> second_;
    std::int32_t secondX_ = 0;
    std::int32_t secondY_ = 0;
};
