#pragma once
// CFlagPhasedSprite: a force's waving flag on its pole, with the force's
// name letter on the cloth, seen from eight directions. The sprite's own
// picture is the cloth: 8 rows (the direction, the row phase) by 4 columns
// (the wave frames, the column phase). The letter follows the cloth's wave
// frame; the pole stands in front of the cloth or behind it by direction.

#include <memory>

#include "framework/phased_sprite.h"

// The flag kinds: only kind 0 has a shape and pictures; a flag of another
// kind takes kind 0's shape and has no letter.
inline constexpr int kFlagKindPlain = 0;
// The cloth colours 0-50, one cloth picture each.
inline constexpr int kFlagColorCount = 51;
// The name letters 0-185 of each letter set.
inline constexpr int kFlagLetterCount = 186;

// The size of a flag of |kind|: true and 68 x 52 for kind 0, false (and no
// change) for any other kind.
bool GetFlagSize(int kind, int* width, int* height);

class CFlagPhasedSprite : public CPhasedSprite {
public:
    // The cloth's directions and wave frames.
    static constexpr int kDirections = 8;
    static constexpr int kWaveFrames = 4;

    CFlagPhasedSprite() = default;
    ~CFlagPhasedSprite() override;

    // Makes the flag: the cloth of |color|, the letter |letter| (0-185; any
    // other value, or a kind other than 0, makes a flag without a letter)
    // and the pole. The old letter and pole go. False when the colour has no
    // cloth or a picture is not loaded.
    [[nodiscard]] bool Create(int kind, int color, int letter);

    // Cloth, letter and pole in the order of the direction shown; nothing
    // when hidden.
    void Draw(int x, int y, const DibRect& clip) override;
    // The pole's pixels, then the cloth's; the letter is never tested.
    // Never when hidden or outside the flag's rectangle.
    bool HitTest(int x, int y) const override;
    // The flag's size (68 x 52), whatever the cloth's cells.
    int GetWidth() const override;
    int GetHeight() const override;
    void GetRect(DibRect* rect) const override;

private:
    std::unique_ptr<CPhasedSprite> letter_;
    std::unique_ptr<CSprite> pole_;
};
