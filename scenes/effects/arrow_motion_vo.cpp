/*
 * Flies arrows and stones along an arc that is worked out afresh at each step from the two end
 * points and the step count. A setup method obtains the sprite and passes it to Place, which fixes
 * the end points and the count. Each Advance then takes the next position and direction cell from
 * ArcPoint, until the last step calls OnArrive instead. The launchers pick the start and a
 * scattered target, and give the map the object only once its setup has succeeded.
 */
#include "scenes/effects/arrow_motion_vo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "framework/dib_rect.h"
#include "framework/phased_sprite.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/geometry.h"
#include "scenes/figures/map_for_effects.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

constexpr std::uint32_t kEffectFlags = 0x21000100;
constexpr int kScatter = 32;
constexpr int kStoneLift = 36;
constexpr int kStoneSound = 71;
constexpr std::int32_t kStonePuffPicture = 5636;
constexpr std::array<platform::Point, 2> kStonePuffOffsets = {{{-11, -8}, {-14, -4}}};
constexpr int kPuffPatterns = 4;
constexpr std::uint32_t kPuffDrawFlags = 0x6002;  // alpha 96
constexpr int kPuffInterval = 100;

// Gives the exact floor of the root: the double result can be slightly off for a large n, and the
// two loops correct it down or up.
long long IntegerSqrt(long long n) {
    if (n <= 0) {
        return 0;
    }
    auto r = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) {
        --r;
    }
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

// Where a building's arrows leave it, by the building's kind and the grid
// direction of the side (0 up-right on the screen, then clockwise). Kind 0,
// the largest, has its own outline; the other walled kinds use it scaled to
// their size; kinds without archers' places shoot from their point.
constexpr int kBuildingKindCount = 19;
constexpr std::array<platform::Point, 8> kLargestOutline = {
    {{82, -90}, {158, -39}, {82, -6}, {0, 43}, {-82, -8}, {-157, -37}, {-82, -91}, {0, -113}}};
// Per kind: percent of the largest outline; -1 for a kind that shoots from
// one place (kind 10's gate), 0 for the point itself.
constexpr std::array<int, kBuildingKindCount> kOutlineScale = {
    100, 70, 80, 60, 50, 50, 60, 60, 0, 40, -1, 40, 0, 0, 0, 0, 0, 0, 0};
constexpr platform::Point kGateOffset{17, -37};

}  // namespace

// Cuts each quadrant at the ratios 1:4, 3:4, 4:3 and 4:1 into five cells; the outer two are shared
// with the neighbouring quadrants, which makes 16 in all. With dx 100 and s -100, b < a fails and
// 3 * b < 4 * a holds, so the result is cell 1, the up-right diagonal.
int ArrowDirection(int dx, int s) {
    const long long a = std::llabs(s);
    const long long b = std::llabs(dx);
    if (dx > 0 && s < 0) {
        if (a > 4 * b) {
            return 15;
        }
        if (b < a) {
            return 4 * b < 3 * a ? 0 : 1;
        }
        return 3 * b < 4 * a ? 1 : (b < 4 * a ? 2 : 3);
    }
    if (dx > 0) {
        if (a < b) {
            return 4 * a < b ? 3 : (4 * a < 3 * b ? 4 : 5);
        }
        return 3 * a < 4 * b ? 5 : (a < 4 * b ? 6 : 7);
    }
    // With dx at 0 or below the sense of s is reversed: below 0 points down, above 0 up. ArcPoint
    // builds s to match.
    if (s < 0) {
        if (b < a) {
            return 4 * b < a ? 7 : (4 * b < 3 * a ? 8 : 9);
        }
        return 3 * b < 4 * a ? 9 : (b < 4 * a ? 10 : 11);
    }
    if (a < b) {
        return 4 * a < b ? 11 : (4 * a < 3 * b ? 12 : 13);
    }
    return 3 * a < 4 * b ? 13 : (a < 4 * b ? 14 : 15);
}

int CArrowMotionVO::Place(CDIB* sprite, int columns, int x0, int y0, int z, int x1, int y1) {
    const int width = sprite->GetWidth();
    const int height = sprite->GetHeight();
    // Callers give centres, but the object is placed by its corner, so both ends shift by half the
    // sprite's size. The step count below reads these two points and must come after them.
    start_ = {x0 - width / 2, y0 - height / 2};
    end_ = {x1 - width / 2, y1 - height / 2};
    InitSprite(sprite, columns, 1, start_.x, start_.y);
    layer_ = z;
    step_ = 0;
    ComputeStepCount();
    SetInterval(kInterval);
    SetRunning(1);
    return 1;
}

int CArrowMotionVO::SetUpPhased(std::int32_t pictureId, int x0, int y0, int z, int x1, int y1) {
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(pictureId, kDirections);
    if (sprite == nullptr) {
        return 0;
    }
    sprite->AddRef();
    plain_ = 0;
    return Place(sprite.release(), kDirections, x0, y0, z, x1, y1);
}

int CArrowMotionVO::SetUpWithSprite(CDIB* sprite, int x0, int y0, int z, int x1, int y1) {
    if (sprite == nullptr) {
        return 0;
    }
    // A count of 0 stays at 0: only a sprite that is already counted gains a reference for this
    // object.
    if (sprite->GetRefCount() > 0) {
        sprite->AddRef();
    }
    plain_ = 0;
    return Place(sprite, kDirections, x0, y0, z, x1, y1);
}

int CArrowMotionVO::SetUpPlain(std::int32_t pictureId, int x0, int y0, int z, int x1, int y1) {
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetImage(pictureId)) {
        return 0;
    }
    sprite->AddRef();
    plain_ = 1;
    return Place(sprite.release(), 1, x0, y0, z, x1, y1);
}

void CArrowMotionVO::SetSpeed(int pixelsPerStep) {
    speed_ = pixelsPerStep;
    // Place computes the count again, so the speed may be set before or after the setup.
    ComputeStepCount();
}

void CArrowMotionVO::ComputeStepCount() {
    if (speed_ == 0) {
        return;
    }
    const long long dx = end_.x - start_.x;
    const long long dy = end_.y - start_.y;
    const long long d = IntegerSqrt(dx * dx + dy * dy);
    // At speed 32 a distance of 320 takes 10 steps, while one of 50 takes the minimum of 4 instead
    // of 1.
    stepCount_ = static_cast<int>(std::max<long long>(4, d / speed_));
}

bool CArrowMotionVO::ArcPoint(int n, int* x, int* y, int* direction) const {
    const long long dx = end_.x - start_.x;
    const long long dy = end_.y - start_.y;
    const long long steps = std::max(stepCount_, 1);
    // Vertical distances count double: a shot up or down arcs more.
    const long long d = std::max<long long>(4, IntegerSqrt(dx * dx + 4 * dy * dy));
    // e is the height of the bend, a quarter of d rounded up and negative because up is negative
    // on the screen. f varies it by a random percentage.
    const long long e = flat_ != 0 ? -1 : -((d + 3) / 4);
    long long f = e * (80 + rnd(41)) / 100;
    // For a flat shot e is -1, and a percentage below 100 truncates to 0, which would make the
    // next line divide by zero.
    if (f == 0) {
        f = e;
    }
    const long long g = d * d / (-4 * f);
    if (g < 1) {
        return false;
    }
    const long long h = n * d / steps;
    // The parabola term rise * rise / g + f is about 0 at both ends and f in the middle. For a
    // level shot with d 400 and f -100, g is 400: at the start 200 * 200 / 400 - 100 gives 0, and
    // halfway the term is -100, halved to a lift of 50 pixels.
    const long long rise = h - d / 2;
    *x = static_cast<int>(start_.x + n * dx / steps);
    *y = static_cast<int>(start_.y + n * dy / steps + (rise * rise / g + f) / 2);
    // The bend's part carries the sign of dx, so dy is subtracted for a flight to the left to give
    // both parts the same sense. In the level example with dx 400, s runs from -400 through 0 to
    // 400, which shows cells 1, 3 and 5.
    const long long s = dx > 0 ? (2 * h - d) * dx / g + dy / 2 : (2 * h - d) * dx / g - dy / 2;
    *direction = ArrowDirection(static_cast<int>(dx), static_cast<int>(s));
    return true;
}

int CArrowMotionVO::Advance(int* pattern, int* x, int* y, int* /*z*/, int /*steps*/) {
    // Each call moves exactly one step, however many intervals the caller reports. The first call
    // already shows step 1, as Place has put the sprite at the start.
    ++step_;
    if (step_ >= stepCount_) {
        OnArrive();
        return 0;
    }
    int nx = 0;
    int ny = 0;
    int direction = 0;
    // An arc that cannot be computed keeps the last place and look.
    if (ArcPoint(step_, &nx, &ny, &direction)) {
        *x = nx;
        *y = ny;
        if (plain_ == 0) {
            *pattern = direction;
        }
    }
    return 1;
}

void CMapArrowMotionVO::Draw(int x, int y, const DibRect& clip, const DibRect& origin) {
    if (IsWaiting()) {
        return;
    }
    CArrowMotionVO::Draw(x, y, clip, origin);
}

int CMapArrowMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    // Returning before the base class leaves step_ untouched, so the whole arc is still flown
    // after the delay.
    if (IsWaiting()) {
        return 1;
    }
    return CArrowMotionVO::Advance(pattern, x, y, z, steps);
}

void CMapArrowMotionVO::OnArrive() {
    // Being plain is what marks a stone here: Launch sets up stones with SetUpPlain and arrows
    // with SetUpPhased, so arrows end silently.
    if (!IsPlain()) {
        return;
    }
    DibRect rect;
    GetRect(&rect);
    const platform::Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    platform::Service<IMediaManager>::Get().PlaySoundAt(kStoneSound, centre.x, centre.y, -1, 0);
    auto* list = dynamic_cast<CMotionVOList*>(GetOwnerList());
    // Without an owner list of this type the stone lands with its sound alone.
    if (list != nullptr) {
        SpawnImpactPuffs(kStonePuffOffsets.data(), static_cast<int>(kStonePuffOffsets.size()),
                         *list, centre, layer_, kStonePuffPicture);
    }
}

namespace {

// A map arrow or stone from centre |from| to the target's point, scattered.
int Launch(IMapVOController& map, bool stone, platform::Point from, const IMapObjectDisplay& target,
           int delayMs) {
    auto* arrow = new CMapArrowMotionVO(0, -1);
    if (arrow == nullptr) {
        return 0;
    }
    platform::Point to = target.GetScreenPoint();
    to.x += rnd(2 * kScatter + 1) - kScatter;
    to.y += rnd(2 * kScatter + 1) - kScatter;
    const int made = stone ? arrow->SetUpPlain(CMapArrowMotionVO::kStonePicture, from.x, from.y,
                                               CMapArrowMotionVO::kLayer, to.x, to.y)
                           : arrow->SetUpPhased(CMapArrowMotionVO::kArrowPicture, from.x, from.y,
                                                CMapArrowMotionVO::kLayer, to.x, to.y);
    // The map has not been given the object yet, so it must be deleted here.
    if (made == 0) {
        delete arrow;
        return 0;
    }
    arrow->SetStartDelay(delayMs);
    return map.AddVisibleVO(arrow, delayMs > 0 ? kEffectFlags | kMapDelayFlag : kEffectFlags);
}

// The grid direction (0 up-right on the screen, then clockwise) of a
// screen vector on the isometric map; 4 for none.
int GridDirectionOf(platform::Point from, platform::Point to) {
    // The conversion in the return gives four times the grid step: (2, 1) becomes (4, 0) and (-2,
    // 1) becomes (0, 4). Only the direction is wanted, so the factor does no harm.
    const int sx = to.x - from.x;
    const int sy = to.y - from.y;
    if (sx == 0 && sy == 0) {
        return 4;
    }
    // A grid step +x is (2, 1) on the screen, +y is (-2, 1).
    return DirectionBetween(CIntPoint(0, 0), CIntPoint(sx + 2 * sy, 2 * sy - sx));
}

}  // namespace

int LaunchArrowAt(IMapVOController& map, platform::Point start, const IMapObjectDisplay& target,
                  int delayMs) {
    return Launch(map, false, start, target, delayMs);
}

int LaunchStoneAt(IMapVOController& map, const IMapObjectDisplay& unit,
                  const IMapObjectDisplay& target, int delayMs) {
    platform::Point from = unit.GetScreenPoint();
    from.y -= kStoneLift;
    return Launch(map, true, from, target, delayMs);
}

platform::Point BuildingArrowOffset(int buildingKind, int direction, int slot) {
    if (buildingKind < 0 || buildingKind >= kBuildingKindCount || direction < 0 || direction > 7) {
        return {0, 0};
    }
    // The 7 is a step of -1 that keeps the sum from going negative: for direction 0, slots 0, 1
    // and 2 give sides 7, 0 and 1, and slot 3 starts again at 7.
    const int side = (direction + slot % 3 + 7) % 8;
    const int scale = kOutlineScale[buildingKind];
    // A negative scale is a marker and not a percentage, so it has to be caught before the
    // multiplication.
    if (scale < 0) {
        return kGateOffset;
    }
    // Kind 1 at 70 percent turns side 0's (82, -90) into (57, -63); a scale of 0 leaves the
    // building's own point.
    return {kLargestOutline[side].x * scale / 100, kLargestOutline[side].y * scale / 100};
}

int LaunchBuildingArrow(IMapVOController& map, const IMapObjectDisplay& building,
                        const IMapObjectDisplay& target, int slot, int delayMs) {
    const platform::Point point = building.GetScreenPoint();
    const int direction = GridDirectionOf(point, target.GetScreenPoint());
    // A negative slot is raised to 0 and so uses the side before the facing one.
    const platform::Point offset =
        BuildingArrowOffset(building.GetBuildingKind(), direction, std::max(slot, 0));
    return Launch(map, false, {point.x + offset.x, point.y + offset.y}, target, delayMs);
}

int SpawnImpactPuffs(const platform::Point* offsets, int count, CMotionVOList& list,
                     platform::Point point, int z, std::int32_t pictureId) {
    int added = 0;
    for (int i = 0; i < count; ++i) {
        auto* puff = new CMapMotionVO(0, 1);
        if (puff == nullptr) {
            break;
        }
        // A missing picture ends the loop, since every puff uses the same one; puffs added earlier
        // stay in the list and are counted.
        if (puff->SetPicture(pictureId, kPuffPatterns) == 0) {
            delete puff;
            break;
        }
        puff->SetPosition(point.x + offsets[i].x, point.y + offsets[i].y);
        puff->layer_ = z;
        puff->SetDrawFlags(kPuffDrawFlags);
        puff->SetInterval(kPuffInterval);
        list.Add(puff);
        ++added;
    }
    return added;
}
