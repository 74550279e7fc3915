#pragma once
// The two pieces the button-select dialogs draw besides their buttons:
// CButtonSelectText, the title over a plate of three bank pictures, and
// CButtonSelectDIB, the background drawn round the dialog from nine bank
// pictures at whole 16-pixel steps.

#include <cstdint>
#include <string_view>

#include "framework/sprite.h"
#include "ui/text/keld_text.h"

class CButtonSelectText : public CKeldText {
public:
    static constexpr std::int32_t kPlateParts[3] = {472, 473, 474};
    static constexpr int kLeftMargin = 32;
    static constexpr int kTopMargin = 8;
    static constexpr int kHeight = 44;

    // The title in colour 7, font 0, with its margins; the plate is 4
    // pixels narrower than text and margins, and 44 high.
    void Create(std::string_view title);
    // The plate's left end, its middle every 24 pixels from x 32 while the
    // offset is below width - 28, its right end there; then the title.
    void Draw(int x, int y, const DibRect& clip) override;
};

class CButtonSelectDIB : public CSprite {
public:
    static constexpr std::int32_t kBody = 460;

    // The size that (width, height) of the dialog rounds to: whole steps
    // of 16 round the frame's fixed parts.
    void Create(int width, int height);
    // Nothing until it is set up.
    void Draw(int x, int y, const DibRect& clip) override;
};
