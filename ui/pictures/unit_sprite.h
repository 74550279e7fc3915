#pragma once
// CUnitSprite: the phased sprite of a soldier figure on the map, which can
// be tinted in one of three colours and outlined in the map view's overlay
// pass (the second drawing of the flagged figures over everything else).

#include <cstdint>

#include "framework/phased_sprite.h"

class CVisualObject;

class CUnitSprite : public CPhasedSprite {
public:
    static constexpr std::uint32_t kOverlayColor = 0x80F8F8A0;
    // The draw-flag words of tint bits 1, 2 and 4.
    static constexpr std::uint32_t kTintWords[3] = {0xF3FFFF08, 0xF7842108, 0xF5FBDE08};

    // The normal pass draws the cell with the sprite's own draw-flag word,
    // or, when that is 0, the word of the first tint bit set. The overlay
    // pass draws only the outline of a flagged figure.
    void Draw(int x, int y, const DibRect& clip) override;

    // Set (on) or clear the bits; 1 when the set changed.
    int SetOverlayBits(int bits, bool on);
    int SetTintBits(int bits, bool on);
    int GetOverlayBits() const { return overlayBits_; }
    int GetTintBits() const { return tintBits_; }

private:
    std::int32_t overlayBits_ = 0;
    std::int32_t tintBits_ = 0;
};

// For an object whose sprite is a CUnitSprite: change its bits and redraw
// the object when they changed; 1 when they did.
int SetUnitSpriteOverlay(CVisualObject* object, int bits, bool on);
int SetUnitSpriteTint(CVisualObject* object, int bits, bool on);

// The overlay pass: the map view sets it while it draws the flagged figures
// a second time.
void SetUnitSpriteOverlayPass(bool on);
bool IsUnitSpriteOverlayPass();
