#pragma once
// CKeldCGSliderCtrl: a horizontal or vertical slider drawn as the part of
// a bank picture that its value fills, from the left edge or up from the
// bottom, with an optional knob object that follows the fill. The dialog
// drags it with the mouse and tells of each change.

#include <cstdint>

#include "framework/sprite.h"

class CVisualObject;

class CKeldCGSliderCtrl : public CButtonSprite {
public:
    // |own| is the visual object that shows the slider, |knob| the knob's
    // object or null. The picture gives the size; value -1 is the minimum.
    void Create(CVisualObject* own, std::int32_t pictureId, int minimum, int maximum, int value,
                bool vertical, CVisualObject* knob);
    // Clamped to the range; the fill and the knob follow.
    void SetValue(int value);
    // The value for a point relative to the slider; a changed value is
    // stored, the fill and the knob follow.
    int SetFromPoint(int x, int y);
    // The value clamped; the whole length when minimum = maximum.
    int PixelsForValue(int value) const;
    // Pixels clamped to the length; the minimum for a slider of no length.
    int ValueForPixels(int pixels) const;

    void Draw(int x, int y, const DibRect& clip) override;
    // Its own rectangle (bounds included) or the knob at the same point.
    bool HitTest(int x, int y) const override;

    int GetValue() const { return value_; }
    int GetFill() const { return fill_; }
    int GetLength() const { return length_; }
    bool IsDragging() const { return dragging_ != 0; }
    void SetDragging(bool on) { dragging_ = on ? 1 : 0; }

private:
    void Update();

    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
    std::int32_t length_ = 0;
    std::int32_t fill_ = 0;
    std::int32_t value_ = 0;
    CVisualObject* own_ = nullptr;
    CVisualObject* knob_ = nullptr;
    std::int32_t vertical_ = 0;
    std::int32_t dragging_ = 0;
};
