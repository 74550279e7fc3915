/*
 * Steps a timed run of pictures and then fades the last one. While current_ is below count_ the
 * index drives the steps; after that the level in the sprite's draw flags does. Advance returns 1
 * in both phases, so the end shows only as the hidden flag that IsRunning reads.
 */
#include "scenes/effects/dynamic_effect_vo.h"

#include <algorithm>

#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "scenes/effects/dynamic_effects.h"

bool CDynamicEffectVO::Init(int effect, int firstSlot, int x, int y, int layer) {
    const DynEffEntry* entry = GetDynEffEntry(effect);
    if (entry == nullptr) {
        return false;
    }
    // The palette slot is worked out from the record's distance to record 0, so |firstSlot| has to
    // be registered with its palette before Init.
    const PaletteRecord* palette = GetImagePalette(firstSlot);
    const int paletteSlot =
        palette != nullptr ? static_cast<int>(palette - GetPaletteRecord(0)) : -1;
    // A picture that does not load leaves the sequence blank; it still runs
    // its time.
    static_cast<void>(LoadDynamicEffect(effect, firstSlot, paletteSlot));
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetImage(firstSlot);
    InitSprite(sprite, 1, 1, x - sprite->GetWidth() / 2, y - sprite->GetHeight() / 2);
    effect_ = effect;
    firstSlot_ = firstSlot;
    centreX_ = x;
    centreY_ = y;
    layer_ = layer;
    userFlags_ = 0;
    SetRunning(1);
    // At least 1, which also keeps the division below valid; four pictures get 200 ms each.
    count_ = std::max(entry->pictureCount, 1);
    current_ = 0;
    SetInterval(kPlayMs / count_);
    return true;
}

bool CDynamicEffectVO::IsRunning() const {
    const CDIB* sprite = GetSprite();
    const std::uint32_t flags = sprite != nullptr ? sprite->GetDrawFlags() : kDrawHidden;
    return current_ < count_ || ((flags & kDrawHidden) == 0 && (flags & kDrawAlpha) != 0);
}

void CDynamicEffectVO::ShowCentred(int picture, int* x, int* y) {
    CDIB* sprite = GetSprite();
    if (sprite == nullptr) {
        return;
    }
    // Has to come before SetImage, while the sprite still has the old picture's size.
    Invalidate();
    sprite->SetImage(firstSlot_ + picture);
    *x = centreX_ - sprite->GetWidth() / 2;
    *y = centreY_ - sprite->GetHeight() / 2;
    Invalidate();
}

int CDynamicEffectVO::Advance(int*, int* x, int* y, int*, int steps) {
    CDIB* sprite = GetSprite();
    if (sprite == nullptr) {
        return 1;
    }
    for (int i = 0; i < steps; ++i) {
        if (current_ < count_) {
            ++current_;
            if (current_ < count_) {
                ShowCentred(current_, x, y);
            } else {
                // The last picture has had its full interval by now; the fade starts from level
                // 255 at the shorter one.
                SetInterval(kFadeInterval);
                SetDrawFlags((255u << 8) | kDrawAlpha);
            }
            continue;
        }
        const std::uint32_t flags = sprite->GetDrawFlags();
        if ((flags & kDrawHidden) != 0) {
            break;
        }
        // From 255 the levels run 223, 191 and so on to 31; the eighth step reaches 0 and swaps
        // the alpha flag for the hidden one.
        const int level = std::max(static_cast<int>(flags >> 8) - kFadeStep, 0);
        SetDrawFlags(level < 1 ? kDrawHidden
                               : (static_cast<std::uint32_t>(level) << 8) | kDrawAlpha);
    }
    return 1;
}
