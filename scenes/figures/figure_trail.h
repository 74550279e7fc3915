#pragma once
// FigureTrail: the ring of the last eight points a soldier figure was sent
// to while its unit marches. A figure walks its trail behind the leader, so
// the crowd follows in a file rather than in one block; a full ring drops
// its oldest point.

#include <array>
#include <cstdint>

#include "platform/window/messages.h"

class FigureTrail {
public:
    static constexpr int kCapacity = 8;

    FigureTrail() { Clear(); }

    // Every point (-1, -1), nothing to read.
    void Clear();
    // Stores |point| as the newest. 0 when the ring was full and its oldest
    // point was dropped, else 1.
    int Push(platform::Point point);
    // The oldest point, taken out of the ring; 0 (and |point| untouched)
    // when the ring is empty.
    int Pop(platform::Point* point);

    bool IsEmpty() const { return read_ < 0; }
    // -1 when empty.
    int GetReadIndex() const { return read_; }

private:
    std::array<platform::Point, kCapacity> points_{};
    std::int32_t write_ = 0;
    std::int32_t read_ = -1;
};
