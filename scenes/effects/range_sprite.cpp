/*
 * Lays neighbouring sector pictures over a copy of the first one and returns the fan as a single
 * sprite. A failure at any sector drops the whole picture, so a caller gets a complete fan or
 * null.
 */
#include "scenes/effects/range_sprite.h"

#include <algorithm>
#include <memory>

#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"

namespace {

struct ArcDibRelease {
    void operator()(CMemDIB* dib) const { dib->Release(); }
};

}  // namespace

CSprite* BuildViewArcSprite(int range, int direction) {
    if (range < 1 || range > kMaxRange || direction < 0 || direction >= kDirectionCount) {
        return nullptr;
    }
    // Direction 0 with range 2 gives 15, so sectors 15, 0, 1 and 2 are used; one more step of
    // range adds a sector at each end. The 17 keeps the sum positive: its lowest value is 0 - 8 +
    // 17 = 9.
    const int first = (2 * direction - range + 17) % kSectorCount;
    const std::int32_t firstPicture = kFirstSectorPicture + first;
    PixelBuffer* base = GetImageBuffer(firstPicture);
    if (base == nullptr || base->Depth() != 8) {
        return nullptr;
    }
    std::unique_ptr<CMemDIB, ArcDibRelease> dib(new CMemDIB);
    dib->AddRef();
    if (GetImageDIB(firstPicture, *dib, 0, 0, 0, 0) == nullptr) {
        return nullptr;
    }
    // The other sectors over the first, their index 0 clear.
    for (int i = 1; i < 2 * range; ++i) {
        PixelBuffer* sector = GetImageBuffer(kFirstSectorPicture + (first + i) % kSectorCount);
        if (sector == nullptr || sector->Depth() != 8) {
            return nullptr;
        }
        // Only the area common to both pictures is copied, so neither row is overrun when sizes
        // differ.
        const int width = std::min(sector->width, base->width);
        const int height = std::min(sector->height, base->height);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = sector->PixelAddress(0, y);
            std::uint8_t* to = dib->GetPixelAddress(0, y);
            for (int x = 0; x < width; ++x) {
                if (from[x] != 0) {
                    // Indexes are copied without conversion, so the copy's palette colours them
                    // all.
                    to[x] = from[x];
                }
            }
        }
    }
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetMemDIB(dib.release());
    sprite->SetDrawFlags(kDrawPaletteAlpha);
    return sprite;
}
