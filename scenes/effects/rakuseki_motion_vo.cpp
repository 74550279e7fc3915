/*
 * Rolls a picture of rocks over the map to a target, lands it there and fades it out.
 * SpawnFallingRocks turns a square list into grid points, SpawnFallingRocksAlong turns those into
 * map pixels, and SetUp fixes the first target and the correction. Advance then moves from target
 * to target through StepAlongLine until Land sets landed_, after which the same method only lowers
 * the alpha. Positions and targets are top-left points of the picture, while the stored route
 * keeps ground points that are shifted when used.
 */
#include "scenes/effects/rakuseki_motion_vo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/draw_flags.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/square_data.h"
#include "scenes/effects/arrow_motion_vo.h"
#include "scenes/figures/map_for_effects.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

// The picture's top-left from the point it stands on.
constexpr platform::Point kPictureOffset{-13, -23};
constexpr std::uint32_t kOpaqueFlags = 0xFF02;  // alpha 255
constexpr int kFadeStep = 32;
constexpr int kLandingSound = 75;
constexpr std::int32_t kLandingPuffPicture = 5637;
constexpr std::array<platform::Point, 4> kLandingPuffOffsets = {
    {{-39, -4}, {-24, -1}, {-9, -4}, {5, -12}}};
constexpr std::uint32_t kFallingRockFlags = 0x21000100;

// Turns a ground point into the picture's top-left; it must be applied exactly once to each point.
platform::Point Shifted(platform::Point p) {
    return {p.x + kPictureOffset.x, p.y + kPictureOffset.y};
}

bool operator==(platform::Point a, platform::Point b) {
    return a.x == b.x && a.y == b.y;
}

double Distance(platform::Point a, platform::Point b) {
    return std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
}

}  // namespace

// Walks the line pixel by pixel with an integer error term, but measures the straight distance
// from the start, so diagonal moves are no faster than level ones. From (0, 0) towards (100, 100)
// with distance 16, it compares (11, 11) at about 15.6 with (12, 12) at about 17.0 and returns
// (11, 11).
platform::Point StepAlongLine(platform::Point from, platform::Point to, int distance) {
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx - dy;
    platform::Point current = from;
    while (!(current == to)) {
        platform::Point next = current;
        // Taken once before both tests, so that one pass can step in x and y together.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            next.x += sx;
        }
        if (e2 < dx) {
            err += dx;
            next.y += sy;
        }
        const double far = Distance(from, next);
        if (far >= distance) {
            const double near = Distance(from, current);
            // The result may lie slightly beyond the distance when that point is nearer to it; a
            // tie keeps the earlier point.
            return far - distance < distance - near ? next : current;
        }
        current = next;
    }
    return to;
}

int CMapRakusekiMotionVO::SetUp(platform::Point start, platform::Point final,
                                std::span<const platform::Point> route) {
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(kPicture, kPatterns);
    if (sprite == nullptr) {
        return 0;
    }
    sprite->AddRef();
    InitSprite(sprite.release(), kPatterns, 1, start.x, start.y);
    layer_ = kLayer;
    SetInterval(kInterval);
    SetRunning(1);
    SetDrawFlags(kOpaqueFlags);
    final_ = final;
    route_.assign(route.begin(), route.end());
    // This is the divisor in RouteTarget; an empty route returns below without calling it.
    length_ = static_cast<int>(route_.size());
    next_ = 0;
    if (route_.empty()) {
        target_ = final_;
        return 1;
    }
    // The route is followed in its shape, drifting onto the final point by
    // the distance between it and the route's first square.
    const platform::Point first = Shifted(route_.front());
    correction_ = {final_.x - first.x, final_.y - first.y};
    target_ = RouteTarget(next_++);
    return 1;
}

// Spreads the correction evenly over the route: with a correction of (40, -20) and four points,
// the targets are moved by (10, -5), (20, -10), (30, -15) and (40, -20). Multiplying before
// dividing keeps the fractions from being lost early.
platform::Point CMapRakusekiMotionVO::RouteTarget(std::size_t k) const {
    const platform::Point p = Shifted(route_[k]);
    const int done = static_cast<int>(k) + 1;
    return {p.x + correction_.x * done / length_, p.y + correction_.y * done / length_};
}

// Setting landed_ turns the next Advance into the fade. The dust goes into the list that owns the
// rocks, centred on the picture; without such a list there is only the sound.
void CMapRakusekiMotionVO::Land(int x, int y) {
    landed_ = 1;
    platform::Service<IMediaManager>::Get().PlaySoundAt(kLandingSound, x, y, -1, 0);
    int width = 0;
    int height = 0;
    GetSize(&width, &height);
    auto* list = dynamic_cast<CMotionVOList*>(GetOwnerList());
    if (list != nullptr) {
        SpawnImpactPuffs(kLandingPuffOffsets.data(), static_cast<int>(kLandingPuffOffsets.size()),
                         *list, {x + width / 2, y + height / 2}, layer_, kLandingPuffPicture);
    }
}

// Makes one move of speed_ pixels for each call, whatever the value of steps. After the landing it
// neither moves the picture nor calls the base class.
int CMapRakusekiMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (landed_ != 0) {
        const CDIB* sprite = GetSprite();
        const int level =
            sprite != nullptr ? static_cast<int>(DecodeDrawFlags(sprite->GetDrawFlags()).level) : 0;
        // From 255 the level falls through 223, 191, 159, 127, 95, 63 and 31; the eighth step
        // reaches 0 and ends the object.
        const int next = std::max(level - kFadeStep, 0);
        if (next == 0) {
            return 0;
        }
        SetDrawFlags(static_cast<std::uint32_t>(next) << 8 | kDrawAlpha);
        return 1;
    }
    const platform::Point at = StepAlongLine({*x, *y}, target_, speed_);
    *x = at.x;
    *y = at.y;
    // Movement left over on arrival is not carried to the next target. After the last route point
    // the final point becomes one more target, unless the rocks already stand on it; an empty
    // route starts with it as the target.
    if (at == target_) {
        if (next_ < route_.size()) {
            target_ = RouteTarget(next_++);
        } else if (target_ == final_) {
            Land(at.x, at.y);
        } else {
            target_ = final_;
        }
    }
    return CMotionVO::Advance(pattern, x, y, z, steps);
}

int SpawnFallingRocksAlong(IMapVOController& map, const IMapObjectDisplay& attacker,
                           const IMapObjectDisplay& target,
                           std::span<const platform::Point> squares) {
    auto* rocks = new CMapRakusekiMotionVO(0, -1);
    if (rocks == nullptr) {
        return 0;
    }
    std::vector<platform::Point> route;
    route.reserve(squares.size());
    for (const platform::Point& square : squares) {
        platform::Point p = map.MapPointToPixel(square);
        // Higher land is drawn further up the screen, so its height is taken off y.
        p.y -= map.LandHeightAt(p);
        route.push_back(p);
    }
    // Only the two end points are shifted here; SetUp and RouteTarget shift the route points
    // themselves.
    if (rocks->SetUp(Shifted(attacker.GetScreenPoint()), Shifted(target.GetScreenPoint()), route) ==
        0) {
        // The object has not been handed to the map yet, so it is deleted here.
        delete rocks;
        return 0;
    }
    return map.AddVisibleVO(rocks, kFallingRockFlags);
}

int SpawnFallingRocks(IMapVOController& map, const IMapObjectDisplay& attacker,
                      const IMapObjectDisplay& target, const CSquareList* route) {
    std::vector<platform::Point> squares;
    if (route != nullptr) {
        for (int i = 0; i < route->GetCount(); ++i) {
            // An entry that is not a CSquareData is skipped, which shortens the route by one
            // point.
            const auto* square = dynamic_cast<const CSquareData*>(route->GetAtIndex(i));
            if (square != nullptr) {
                const CIntPoint p = square->GetPoint();
                squares.push_back({p.x, p.y});
            }
        }
    }
    return SpawnFallingRocksAlong(map, attacker, target, squares);
}
