#pragma once
// Transparent drawables: CSprite draws its picture with index 0 (or black)
// clear and hit-tests by pixel; CButtonSprite adds the sixteen states of a
// dialog button, whose meaning belongs to the dialog items.

#include <cstdint>

#include "framework/dib.h"

class CSprite : public CDIB {
public:
    // Transparent draw: the bank picture keyed, a memory DIB with the
    // colour key; a sprite with neither draws nothing.
    void Draw(int x, int y, const DibRect& clip) override;
    // A hit is a pixel of the shown cell different from the colour key, or
    // any point of the cell with the rectangle-hit flag. Never when hidden,
    // without a bank picture, or once the bank dropped the picture.
    bool HitTest(int x, int y) const override;

    void SetRectHit(bool on) { rectHit_ = on ? 1 : 0; }
    void SetColorKey(std::int32_t key) { colorKey_ = key; }
    std::int32_t GetColorKey() const { return colorKey_; }

private:
    std::int32_t rectHit_ = 0;
    std::int32_t colorKey_ = 0;
};

class CButtonSprite : public CSprite {
public:
    static constexpr int kStateCount = 16;

    int GetFrame() const override { return state_; }
    // -1 steps to the next state (after 15 comes 0). Returns the state.
    int SetFrame(int frame) override;
    int GetFrameCount() const override { return kStateCount; }
    // Inside (0, 0)-(width, height), both bounds included; no pixel test.
    bool HitTest(int x, int y) const override;
    // The previous state.
    int SetState(int state);
    int GetState() const { return state_; }

private:
    std::int32_t state_ = 0;
};
