#pragma once
// CKeldTextPartsBtn: a text button whose picture is built at any width from
// three bank pictures, a left end, a middle tiled between the ends and a
// right end, each a sheet of one column per phase; a style chooses the
// pictures, the caption's place and font. Up to three icons sit on top.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text_btn.h"

class CKeldTextPartsBtn : public CKeldTextBtn {
public:
    static constexpr int kStyleCount = 16;
    static constexpr int kIconCount = 3;

    struct Style {
        std::int32_t parts[3];  // left, middle, right
        int captionX;
        int captionY;
        int font;
        int reserved;
        int shiftX;
        int shiftY;
    };
    static const Style kStyles[kStyleCount];

    struct Size {
        int width;
        int height;
    };

    void Draw(int x, int y, const DibRect& clip) override;

    // With the row of |style|, then the picture is built; false for a
    // style outside 0 to 15.
    bool Create(std::string_view text, int width, int height, int color, int style);
    // With three part pictures given directly; the caption is centred.
    void CreateWithParts(std::string_view text, int width, int height, int color, int font,
                         const std::int32_t (&parts)[3]);
    // Replaces the icon at index 0 to 2 (other indices change nothing).
    void SetIcon(int index, std::unique_ptr<CSprite> icon, int x, int y);
    void SetPressShift(int x, int y);
    // Builds the picture sheet of the phases at the button's size.
    void BuildPicture();
    // The size a style gives a caption of |text|; 0 for a style without one.
    static int DefaultSizeForStyle(Size* size, std::string_view text, int style);

    const CPhasedSprite* GetBuiltPicture() const { return built_.get(); }
    const CSprite* GetIcon(int index) const;

private:
    std::unique_ptr<CPhasedSprite> built_;
    std::int32_t parts_[3] = {-1, -1, -1};
    std::int32_t shiftX_ = 2;
    std::int32_t shiftY_ = 2;
    std::int32_t captionX_ = 0;
    std::int32_t captionY_ = 0;
    std::int32_t reserved_ = 0;
    std::array<std::unique_ptr<CSprite>, kIconCount> icons_;
    std::int32_t iconX_[kIconCount] = {};
    std::int32_t iconY_[kIconCount] = {};
    // Style 13 shows its caption from the left edge.
    bool leftCaption_ = false;
};
