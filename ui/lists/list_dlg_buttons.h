#pragma once
// The stretchable buttons and the title plate of the list dialogs and the
// information windows. CListDlgButton: a button of one of five fixed
// sizes; CListDlgButton2: a button as wide as its caption plus its caps
// (or a given width); CListDlgTitlePlate: the plate with the dialog's
// title.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CListDlgButton : public CKeldTextBtn {
public:
    static constexpr int kStyleCount = 5;

    // 108 x 44 (style 0), 122 x 56 (style 1), 120 x 40 (others), font 0.
    void Set(std::string_view text, int colour, int style);
    void Draw(int x, int y, const DibRect& clip) override;

    int GetStyle() const { return style_; }
    const CPhasedSprite* GetButtonPicture() const { return button_.get(); }
    const CSprite* GetBasePicture() const { return base_.get(); }

private:
    std::int32_t style_ = 2;
    std::unique_ptr<CPhasedSprite> button_;
    std::unique_ptr<CSprite> base_;
};

class CListDlgButton2 : public CKeldTextBtn {
public:
    // Styles: 0 Cancel, 1 OK, 2 Select all and Clear all, 3 Map and List.
    static constexpr int kStyleCount = 4;

    // Styles 0 and 1: font 0, 48 high, 32 wider than the caption; styles 2
    // and 3: font 1, 32 high, 48 wider; |width| when fixed.
    void Set(std::string_view text, int colour, int style, bool alternate, bool fixed, int width);
    void Draw(int x, int y, const DibRect& clip) override;

    int GetStyle() const { return style_; }
    bool IsAlternate() const { return alternate_ != 0; }
    const CPhasedSprite* GetButtonPicture() const { return button_.get(); }

private:
    std::int32_t style_ = 2;
    std::unique_ptr<CPhasedSprite> button_;
    std::int32_t alternate_ = 0;
};

class CListDlgTitlePlate : public CSprite {
public:
    static constexpr int kHeight = 72;

    // 12 pixels a byte of the title plus 168 wide, font 0.
    void SetTitle(std::string_view text, bool alternate);
    void Draw(int x, int y, const DibRect& clip) override;

    const CKeldText& GetTitle() const { return title_; }
    bool IsAlternate() const { return alternate_ != 0; }
    const CPhasedSprite* GetPlate() const { return plate_.get(); }

private:
    std::unique_ptr<CPhasedSprite> plate_;
    CKeldText title_;
    std::int32_t alternate_ = 0;
};
