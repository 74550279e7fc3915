#pragma once
// The controls that order dialogs place through their layout records beside
// the toolkit's: a separator line, a picture button whose picture holds its
// looks side by side, and a toggle button with a caption. Each owns the
// sprite it draws and draws only where its rectangle meets the clip; a
// picture that cannot be built leaves the control without one, and drawing
// skips it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "ui/text/keld_text.h"

// A horizontal line 5 pixels high: picture 185 tiled left to right, whole
// tiles only.
class COrderDlgSeparator : public CSprite {
public:
    static constexpr std::int32_t kPicture = 185;
    static constexpr int kHeight = 5;

    // Width |width|, height 5, and the line built again.
    void SetWidth(int width);
    void Draw(int x, int y, const DibRect& clip) override;
    const CSprite* GetLine() const { return line_.get(); }

private:
    std::unique_ptr<CSprite> line_;
};

// A button showing one picture (181 or 182) whose looks stand side by side:
// the control is a quarter of the picture wide, a phased sprite of five
// frames picks the look from the button's state word.
class COrderDlgCGButton : public CButtonSprite {
public:
    static constexpr std::int32_t kPictureNarrow = 181;
    static constexpr std::int32_t kPictureWide = 182;
    static constexpr int kFrames = 5;

    ~COrderDlgCGButton() override;
    void SetPicture(std::int32_t picture);
    std::int32_t GetPicture() const { return picture_; }
    // The look of a state word: disabled (4) 4 when also hovered (1), else
    // 3; on (2) 2; hovered 1; else 0.
    static int PhaseOfState(int state);
    void Draw(int x, int y, const DibRect& clip) override;
    const CPhasedSprite* GetPhased() const { return phased_.get(); }

private:
    void Build();

    std::unique_ptr<CPhasedSprite> phased_;
    std::int32_t picture_ = -1;
};

// An 80 x 32 toggle with a caption; three looks (pressed, plain, on) built
// from caps and a tiled middle.
class COrderDlgToggleButton : public CButtonSprite {
public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 32;
    static constexpr int kCapWidth = 20;
    // Left cap, middle, right cap of each look, in picture-column order.
    static constexpr std::int32_t kParts[3][3] = {
        {193, 194, 195}, {190, 191, 192}, {196, 197, 198}};

    COrderDlgToggleButton();
    ~COrderDlgToggleButton() override;

    // The caption, laid out with the button's width, colour 0, font 0.
    void SetText(std::string_view text);
    // Builds the three looks.
    void Build();
    void Draw(int x, int y, const DibRect& clip) override;

    void SetPressed(bool pressed) { pressed_ = pressed ? 1 : 0; }
    bool IsPressed() const { return pressed_ != 0; }
    void SetExplanationId(int id) { explanationId_ = id; }
    int GetExplanationId() const { return explanationId_; }
    const CKeldText& GetText() const { return text_; }
    const CPhasedSprite* GetPhased() const { return phased_.get(); }
    // The look drawn now (0 pressed, 2 on, 1 otherwise) and the caption's
    // colours.
    int CurrentPhase() const;
    int CurrentTextColour() const;
    int CurrentOutlineColour() const;

private:
    CKeldText text_;
    std::unique_ptr<CPhasedSprite> phased_;
    std::int32_t pressed_ = 0;
    std::int32_t explanationId_ = -1;
};
