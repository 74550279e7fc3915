#pragma once
// Falling rocks: CMapRakusekiMotionVO rolls a heap of rocks from an
// attacker along a route of squares onto its target, where it lands with a
// crash and dust, then fades out.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/window/messages.h"
#include "scenes/figures/map_object_display.h"
#include "ui/pictures/motion_vo.h"

class CSquareList;
class IMapVOController;

class CMapRakusekiMotionVO : public CMotionVO {
public:
    static constexpr std::int32_t kPicture = 5609;
    static constexpr int kPatterns = 4;
    static constexpr int kSpeed = 16;
    static constexpr int kLayer = 50000;
    static constexpr int kInterval = 64;

    explicit CMapRakusekiMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMotionVO(startOffsetMs, cycles) {}

    // From |start| to |final| (both top-left points of the picture) over the
    // route's points (its squares' points on the map, lifted by the land),
    // which it follows drifting onto the final point. 0 without picture.
    int SetUp(platform::Point start, platform::Point final, std::span<const platform::Point> route);
    // Rolls up to 16 pixels on towards the current target, takes the next
    // one on arrival, lands at the final point; once landed it fades by 32 a
    // step and ends at 0.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    bool HasLanded() const { return landed_ != 0; }
    platform::Point GetTarget() const { return target_; }

private:
    // The target of route point k: the point drifted by k + 1 parts of the
    // route's length of the correction.
    platform::Point RouteTarget(std::size_t k) const;
    void Land(int x, int y);

    std::int32_t speed_ = kSpeed;
    std::int32_t landed_ = 0;
    platform::Point final_{};
    platform::Point target_{};
    std::vector<platform::Point> route_;
    std::size_t next_ = 0;
    platform::Point correction_{};
    std::int32_t length_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapRakusekiMotionVO>);

// The point at most |distance| pixels on from |from| towards |to| along the
// integer line between them: of the last two line points, the one whose
// distance is nearer |distance|; |to| itself when it is that near.
platform::Point StepAlongLine(platform::Point from, platform::Point to, int distance);

// Rocks from the attacker onto the target, along the route's squares (none
// or empty: straight). 1 when they were added.
int SpawnFallingRocks(IMapVOController& map, const IMapObjectDisplay& attacker,
                      const IMapObjectDisplay& target, const CSquareList* route);
// The same over the route's squares as grid points (x, y in squares).
int SpawnFallingRocksAlong(IMapVOController& map, const IMapObjectDisplay& attacker,
                           const IMapObjectDisplay& target,
                           std::span<const platform::Point> squares);
