#pragma once
// CKeldBasePlate: the nine-part plate behind dialogs, tables and boxes,
// rendered once at its size from four corners, four edges tiled along the
// sides and a centre tiled over the whole; an inset cuts the outer pixels
// off the edge and corner pictures. CKeldBasePlateSeparator: a vertical
// line two pixels wide built from a top end, a tiled middle and a bottom
// end.

#include <cstdint>
#include <memory>

#include "framework/sprite.h"

class CKeldBasePlate : public CSprite {
public:
    static constexpr int kPartCount = 9;
    enum Part {
        kTopLeft,
        kTop,
        kTopRight,
        kLeft,
        kCentre,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight
    };

    // Style 0: parts from picture 242, inset (8, 8); style 1: from 6007,
    // inset (0, 0). Another style keeps no parts.
    void CreateStyled(int width, int height, int style);
    // The nine parts are |firstPicture| and the eight ids after it.
    void CreateFromBase(int width, int height, std::int32_t firstPicture);
    // The nine ids in part order; -1 leaves a part out.
    void Create(int width, int height, const std::int32_t (&parts)[kPartCount]);

    void Draw(int x, int y, const DibRect& clip) override;

    // -1 for a part not set or not one of the nine.
    std::int32_t GetPart(int part) const {
        return part >= 0 && part < kPartCount ? parts_[part] : -1;
    }
    // The rendered bitmap; null before rendering or for a size below 1.
    const CMemDIB* GetRendered() const;

private:
    void SetSize(int width, int height);
    void Render();

    std::int32_t parts_[kPartCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t insetX_ = 8;
    std::int32_t insetY_ = 8;
    std::unique_ptr<CSprite> rendered_;
};

class CKeldBasePlateSeparator : public CSprite {
public:
    static constexpr std::int32_t kTopPicture = 279;
    static constexpr std::int32_t kMiddlePicture = 280;
    static constexpr std::int32_t kBottomPicture = 281;
    static constexpr int kWidth = 2;

    // Width 2, height |length|; rendered at once.
    void Create(int length);
    void Draw(int x, int y, const DibRect& clip) override;
    const CMemDIB* GetRendered() const;

private:
    std::unique_ptr<CSprite> rendered_;
};
