#pragma once
// CKeldPlateCtrl: a plain plate of one colour with a raised or sunken
// bevel drawn in a lighter and a darker shade of the colour and a
// near-black outer line; or, in the picture style, only a picture centred
// in the plate.

#include <cstdint>
#include <memory>

#include "framework/sprite.h"

class CKeldPlateCtrl : public CSprite {
public:
    enum FrameStyle { kRaised = 0, kSunken = 1, kPictureOnly = 3 };
    static constexpr std::uint32_t kNearBlack = 0x80101010u;

    // Sizes the plate; picture -1 shows none.
    void Create(int width, int height, int frameStyle, std::uint32_t color, std::int32_t pictureId);
    void Draw(int x, int y, const DibRect& clip) override;

    void SetFillDrawFlags(std::uint32_t flags) { fillFlags_ = flags; }

    // Each channel x 7 / 10, and x 14 / 10 up to 255; top byte 0x80.
    static std::uint32_t DarkShade(std::uint32_t color);
    static std::uint32_t LightShade(std::uint32_t color);

private:
    std::uint32_t color_ = 0x80000000u;
    std::int32_t frameStyle_ = kRaised;
    std::uint32_t fillFlags_ = 0;
    std::unique_ptr<CSprite> picture_;
};
