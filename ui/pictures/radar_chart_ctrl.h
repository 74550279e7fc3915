#pragma once
// CRadarChartCtrl: a person's four abilities as a radar chart, a sprite
// showing the diamond picture cut to the four values (war to the left,
// leadership up, intelligence down, politics to the right). Kind 0 is the
// small chart of the person card, 1 the large one of the person window, 2
// the medium one.

#include <cstdint>

#include "framework/sprite.h"

class CPersonData;

class CRadarChartCtrl : public CSprite {
public:
    // Black, as a colour value of the chart's 24-bit picture.
    static constexpr std::uint32_t kBlack = 0x80000000u;

    // The blackened parts of the picture are clear.
    CRadarChartCtrl() { SetColorKey(static_cast<std::int32_t>(kBlack)); }

    // Four ability values (1 to 115) become the chart's picture; the old
    // picture goes. Answers 1.
    int SetValues(int left, int top, int bottom, int right, int kind);
    // SetValues with the person's current abilities.
    int SetPerson(const CPersonData& person, int kind);
};
