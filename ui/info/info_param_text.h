#pragma once
// CInfoParamText: the boxed text of an information window's line, a text
// over a background picture. Its size and hit test are the background's;
// it draws the background at its place and the text moved by the offset.

#include <memory>
#include <string_view>

#include "framework/sprite.h"
#include "ui/text/keld_text.h"

class CInfoParamText : public CKeldText {
public:
    // The background (null: none) and where the text's box sits on it.
    void SetBackground(std::unique_ptr<CSprite> background, int dx, int dy);
    // The text laid out again in its own box (not the background's) in the
    // current colour and font.
    void SetBoxedText(std::string_view text, int alignment);

    int GetWidth() const override;
    int GetHeight() const override;
    void GetRect(DibRect* rect) const override;
    bool HitTest(int x, int y) const override;
    void Draw(int x, int y, const DibRect& clip) override;

    const CSprite* GetBackground() const { return background_.get(); }
    int GetOffsetX() const { return dx_; }
    int GetOffsetY() const { return dy_; }

private:
    std::unique_ptr<CSprite> background_;
    int dx_ = 0;
    int dy_ = 0;
};
