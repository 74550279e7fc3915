#pragma once
// CSubCommandBtn: the large button of the button-select dialogs, a face
// built at the button's size from three bank pictures (a left end, a
// middle tiled between the ends and a right end, one column per state) with
// its caption centred across it, 16 pixels below the top.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text_btn.h"

class CSubCommandBtn : public CKeldTextBtn {
public:
    static constexpr std::int32_t kFaceParts[3] = {469, 470, 471};
    static constexpr int kCaptionTop = 16;

    // Sizes the button, sets the caption in font 0 (colour -1 keeps every
    // state's colour) and builds the face.
    void Create(std::string_view text, int width, int height, int color);
    void Draw(int x, int y, const DibRect& clip) override;

    // Null when the size is empty.
    const CPhasedSprite* GetFace() const { return face_.get(); }

private:
    std::unique_ptr<CPhasedSprite> face_;
};
