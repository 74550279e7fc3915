#pragma once
// The numbers of the zoom-in battle scene: the casualty counter, whose
// digits roll into place one after another from the right with a rolling
// sound, and the small hit numbers that bob over a figure and fade.

#include <cstdint>

#include "ui/pictures/motion_vo.h"

class CVisualObjectList;

// One digit of the casualty counter: a 48 x 96 window of picture 30012,
// digit d at y = 96 d; roll frame f shows y = 24 f.
class CZoomInNumberMotionVO : public CMotionVO {
public:
    static constexpr int kFrameLimit = 39;

    CZoomInNumberMotionVO() : CMotionVO(0, -1) {}

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetValue() const { return value_; }
    int GetRollFrame() const { return rollFrame_; }
    bool IsStopped() const { return stopped_ != 0; }

private:
    friend CZoomInNumberMotionVO* AddCounterDigit(CVisualObjectList* list, int x, int y, int layer,
                                                  int value, bool success);
    // Shows the roll frame; false when the picture cannot show it.
    bool ShowFrame();
    // The digit has reached its place: its left neighbour starts (all of
    // them at once when the counter is stopping), the rightmost sound stops
    // after the leftmost, and the digit's stop sound plays.
    void Stop();

    std::int32_t success_ = 0;
    std::int32_t stopped_ = 0;
    std::int32_t value_ = 0;
    std::int32_t rollFrame_ = 0;
};
static_assert(kFitsMotionVOBlock<CZoomInNumberMotionVO>);

// One digit of a hit number: a 20 x 28 window of picture 30013, digit d at
// y = 28 d.
class CZoomInNumberSmallMotionVO : public CMotionVO {
public:
    CZoomInNumberSmallMotionVO() : CMotionVO(0, -1) {}

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    std::int32_t value_ = 0;
    std::int32_t baseY_ = 0;
    std::int32_t stepCount_ = 0;
};
static_assert(kFitsMotionVOBlock<CZoomInNumberSmallMotionVO>);

// Starts the counter of |value| casualties with its rightmost digit at
// (x, y); |success| picks the leftmost digit's sound. When the digit cannot
// be made the counter counts as stopped.
void StartCasualtyCounter(CVisualObjectList* list, int x, int y, int layer, int value,
                          bool success);
// Adds one digit; null when it cannot be made.
CZoomInNumberMotionVO* AddCounterDigit(CVisualObjectList* list, int x, int y, int layer, int value,
                                       bool success);
// Whether every digit of the counter has stopped.
bool IsCasualtyCounterStopped();
// Cuts the roll short: the digits still rolling snap into place at their
// next step, and the ones not yet shown come with them.
void StopCasualtyCounter();
// The hit number of |value| centred over x, its digits made at once.
void ShowHitNumber(CVisualObjectList* list, int x, int y, int value);
