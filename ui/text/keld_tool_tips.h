#pragma once
// CKeldToolTips: a one-line tip in a pale box with a one-pixel black
// border, in the 16-pixel font; an empty text takes no room and draws
// nothing (the order dialogs hide their tip so).

#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/text/keld_text.h"

class CKeldToolTips : public CSprite {
public:
    void SetText(std::string_view text);
    void Draw(int x, int y, const DibRect& clip) override;

    const std::string& GetText() const { return text_; }
    const CKeldText& GetLabel() const { return label_; }

private:
    std::string text_;
    CKeldText label_;
};
