#pragma once
// CMapInfoBarDIB: the small gauge on a map object's info plate (morale, or a
// building's durability). A background picture, and over it a fill that
// shows value / maximum in 68 pixels. The fill's colour follows how low the
// value is: plain when high, a second fill pulsing over the first in the
// middle stage, and two fills fading into each other when low. The pulse
// counter starts from the object's display key, so that the gauges of
// neighbouring objects pulse out of step.

#include <cstdint>

#include "framework/sprite.h"
#include "ui/pictures/clip_sprite.h"

class CMapInfoBarDIB : public CSprite {
public:
    // Gauge kinds.
    static constexpr int kMorale = 0;
    static constexpr int kDurability = 1;
    // Colour stages.
    static constexpr int kStageHigh = 0;
    static constexpr int kStageMiddle = 1;
    static constexpr int kStageLow = 2;
    static constexpr int kFillCount = 3;
    // The fill's full length and where it starts inside the background.
    static constexpr int kFillLength = 68;
    static constexpr int kFillInset = 3;
    // The background and the three fills of each kind.
    static constexpr std::int32_t kBackgroundPictures[2] = {390, 391};
    static constexpr std::int32_t kFillPictures[2][kFillCount] = {{392, 395, 394}, {393, 397, 396}};

    // Takes the kind's pictures (a kind other than kMorale and kDurability
    // takes none, and the gauge draws nothing), the fill of value / maximum
    // and the pulse counter of the display key.
    void Set(int value, int maximum, int kind, int displayKey);
    // The fill and colour stage of value / maximum; with |resetPulse| the
    // pulse starts again from 0.
    void SetFill(int value, int maximum, bool resetPulse);
    // Moves the pulse on by |step| frames.
    void AddPulse(int step);

    // The background at (x, y), the fills of the stage over it.
    void Draw(int x, int y, const DibRect& clip) override;

    // 0..68: the filled pixels of value / maximum; 0 for a maximum below 1.
    static int FillLength(int value, int maximum);
    // kStageLow below a fifth of the maximum, kStageMiddle below two
    // fifths, else kStageHigh.
    static int Stage(int value, int maximum);

    int GetStage() const { return stage_; }
    int GetPulse() const { return pulse_; }
    int GetFillLength() const { return fillLength_; }
    const CClipSprite& GetFill(int i) const { return fills_[i]; }

private:
    // Draws fill |i| with |alpha| (255 opaque, 0 not at all).
    void DrawFill(int i, int alpha, int x, int y, const DibRect& clip);

    CClipSprite fills_[kFillCount];
    std::int32_t stage_ = kStageHigh;
    std::int32_t pulse_ = 0;
    std::int32_t fillLength_ = 0;
};
