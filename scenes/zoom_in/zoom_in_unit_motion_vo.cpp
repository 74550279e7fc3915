/*
 * Runs one figure of the zoom-in battle from step to step. The scene chooses an action, a target
 * point and a few flags through SetAction, MoveTo and Hold, and Advance then turns them into
 * walking, dust, jolts, arrows and the fall back to standing. The sprite's pattern number is the
 * clock for most of this, so a change of action restarts the frame, and Advance hands the new
 * frame back through its pattern pointer. InitFigure must succeed before the rest is used, as it
 * fills the target table and the kind. Targets are kept as distances between pool blocks, so they
 * hold only while both figures stay where they were allocated.
 */
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "scenes/zoom_in/zoom_in_launchers.h"
#include "scenes/zoom_in/zoom_in_sprites.h"

namespace {

// The lowest 16-bit value is set aside as the empty mark, which is why SetTarget refuses a
// distance that would equal it.
constexpr std::int16_t kNoTarget = std::numeric_limits<std::int16_t>::min();
constexpr int kFigurePatterns = 8;
constexpr int kFigureInterval = 125;
constexpr int kRiderFade = 32;
constexpr int kAttackEffectLayer = 305;

// One pixel from |from| toward |to|, not past it.
int StepToward(int from, int to) {
    return from < to ? from + 1 : (from > to ? from - 1 : from);
}

// Up to |speed| toward |to|, stopping on it.
int Approach(int from, int to, int speed) {
    // From 10 toward 14 at speed 8 this gives 14, not 18. Equal values take the other branch,
    // where the max returns |to| again.
    if (from < to) {
        return std::min(from + speed, to);
    }
    return std::max(from - speed, to);
}

// Left squared so that callers can compare it with a squared speed without a root; the products
// are formed in 64 bits.
std::int64_t Distance2(int x0, int y0, int x1, int y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    return dx * dx + dy * dy;
}

// The opacity, 0 to 255, that the fades count from. Hidden gives 0, and a sprite without a
// blending flag, or no sprite, gives 255; otherwise the level is what sits above the low eight
// flag bits.
int LevelOf(const CVisualObject& object) {
    const std::uint32_t flags =
        object.GetSprite() != nullptr ? object.GetSprite()->GetDrawFlags() : 0;
    if ((flags & kDrawHidden) != 0) {
        return 0;
    }
    if ((flags & (kDrawAlpha | kDrawAdditive)) == 0) {
        return 255;
    }
    return static_cast<int>(flags >> 8);
}

// A random mask of |bits| bits with at least one set: m or m rotated left
// by r within the width.
unsigned RandomMask(int bits) {
    // With 5 bits, m = 10010 and r = 2 the rotated copy is 01010 and the result 11010. The
    // rotation can only add bits, so a non-zero m keeps the mask non-zero.
    const unsigned full = (1u << bits) - 1;
    const auto m = static_cast<unsigned>(rnd(static_cast<int>(full)) + 1);
    const int r = rnd(bits - 1) + 1;
    return (m | ((m << r) | (m >> (bits - r)))) & full;
}

}  // namespace

// Kinds six apart (14 and 20, 15 and 21, 16 and 22) share an offset, so the attacking and the
// defending ship of a type carry the wake at the same place. Kinds without an entry take the last
// pair.
void GetCompanionOffset(int figureKind, int* dx, int* dy) {
    if (figureKind == 15 || figureKind == 21) {
        *dx = -7;
        *dy = 69;
    } else if (figureKind == 16 || figureKind == 22) {
        *dx = -21;
        *dy = 91;
    } else if (figureKind == 14 || figureKind == 20) {
        *dx = 7;
        *dy = 49;
    } else {
        *dx = 2;
        *dy = 48;
    }
}

// Clears the target table before it can fail, since the array has no initial value of its own.
// When the sprite can't be set up, the kind and rank are already stored, so a caller must go by
// the result and not by the fields.
bool CZoomInUnitMotionVO::InitFigure(int figureKind, int sceneKind, int rank, int x, int y,
                                     int layer) {
    std::fill(std::begin(targets_), std::end(targets_), kNoTarget);
    const ZoomInFigureKind* kind = FindZoomInFigureKind(figureKind);
    if (kind == nullptr) {
        return false;
    }
    figureKind_ = figureKind;
    sceneKind_ = sceneKind;
    rank_ = rank;
    action_ = kStand;
    if (!InitZoomInSprite(this, kind->sprites[kStand].slot, kFigurePatterns, x, y, layer)) {
        return false;
    }
    SetInterval(kFigureInterval);
    // A random starting pattern keeps the figures of a formation from moving in step.
    SetFrame(rnd(kFigurePatterns));
    oneShot_ = 0;
    return true;
}

// Changes action_ even where the kind has no sprite for it; then the picture, the frame and
// oneShot_ stay as they were. Moving and target are left alone, so the callers set those
// themselves.
void CZoomInUnitMotionVO::SetAction(int action) {
    if (action < kStand || action > kRide) {
        return;
    }
    action_ = action;
    const ZoomInFigureKind* kind = FindZoomInFigureKind(figureKind_);
    const int slot = kind != nullptr ? kind->sprites[static_cast<std::size_t>(action)].slot : -1;
    if (slot >= 0) {
        if (CPhasedSprite* sprite = CopyZoomInSprite(slot, kFigurePatterns)) {
            // The new sprite keeps the figure's draw flags (a fading rider).
            if (GetSprite() != nullptr) {
                sprite->SetDrawFlags(GetSprite()->GetDrawFlags());
            }
            // The draw flags have to be read before this point, because the old sprite is detached
            // and released here.
            if (CDIB* old = DetachSprite()) {
                old->Release();
            }
            InitSprite(sprite, 1, kFigurePatterns, x_, y_);
        }
        // Falling and shooting play through once, and Advance acts on the last pattern. A ride
        // becomes one-shot only on arrival.
        oneShot_ = action == kFall || action == kShoot ? 1 : 0;
        if (action == kAttack) {
            // An attack starts early in its cycle, so that pattern 2, on which Advance spawns the
            // impact effects, is not skipped the first time round.
            SetFrame(rnd(3));
        } else if (action == kFall || action == kShoot) {
            SetFrame(0);
        } else {
            SetFrame(rnd(kFigurePatterns));
        }
        if (action == kFall) {
            SpawnSinkingSplash(GetOwnerList(), figureKind_, x_, y_, layer_);
        }
    }
    // A ship's wake follows the action even where the kind has no sprite
    // for it: none rides, yet a rider's wake would hide.
    ShowCompanion(action != kAdvance && action != kAttack && action != kRide);
}

// Moves the wake to the figure's present position even when hiding it, so it is in place when
// shown again. Layer -1 is what hides it.
void CZoomInUnitMotionVO::ShowCompanion(bool shown) {
    if (companion_ == nullptr) {
        return;
    }
    int dx = 0;
    int dy = 0;
    GetCompanionOffset(figureKind_, &dx, &dy);
    companion_->SetPosition(x_ + dx, y_ + dy);
    companion_->SetLayer(shown ? 1 : -1);
}

// The offset is resolved against the position at the time of the call, so a repeated call moves
// the goal on from wherever the figure then stands.
int CZoomInUnitMotionVO::MoveBy(int action, int dx, int dy, int speed) {
    return MoveTo(action, x_ + dx, y_ + dy, speed);
}

// With speed 0 the figure still counts as moving: Advance skips both the walk and the arrival, and
// IsMoving stays true until a later call gives it a speed.
int CZoomInUnitMotionVO::MoveTo(int action, int x, int y, int speed) {
    SetAction(action);
    targetX_ = x;
    targetY_ = y;
    speed_ = speed;
    moving_ = 1;
    return speed;
}

// Keeps the action and the old target point; only the speed is taken away.
void CZoomInUnitMotionVO::Hold() {
    speed_ = 0;
    moving_ = 1;
}

// Stores the distance in whole pool blocks: a target three blocks further on becomes 3, and
// GetTarget adds three blocks back. A null target empties the entry.
bool CZoomInUnitMotionVO::SetTarget(CZoomInUnitMotionVO* target, int i) {
    if (i < 0 || i >= kTargetCount) {
        return false;
    }
    if (target == nullptr) {
        targets_[i] = kNoTarget;
        return true;
    }
    const std::intptr_t bytes =
        reinterpret_cast<std::intptr_t>(target) - reinterpret_cast<std::intptr_t>(this);
    const auto block = static_cast<std::intptr_t>(kMotionVOBlockSize);
    // A remainder means the target does not lie on this figure's block grid, and a quotient
    // outside 16 bits could not be stored; the old entry stays in both cases.
    if (bytes % block != 0 || bytes / block <= kNoTarget ||
        bytes / block > std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    targets_[i] = static_cast<std::int16_t>(bytes / block);
    return true;
}

// Rebuilds the address from this figure's own, without looking at what lies there. The target must
// therefore still exist, and a figure must not be copied to another address with its table.
CZoomInUnitMotionVO* CZoomInUnitMotionVO::GetTarget(int i) const {
    if (i < 0 || i >= kTargetCount || targets_[i] == kNoTarget) {
        return nullptr;
    }
    const std::intptr_t at =
        reinterpret_cast<std::intptr_t>(this) +
        static_cast<std::intptr_t>(targets_[i]) * static_cast<std::intptr_t>(kMotionVOBlockSize);
    return reinterpret_cast<CZoomInUnitMotionVO*>(at);
}

void CZoomInUnitMotionVO::MoveToward() {
    int x = x_;
    int y = y_;
    // With one axis already on target the way is a straight run, and the other axis alone moves.
    if (x == targetX_ || y == targetY_) {
        SetPosition(Approach(x, targetX_, speed_), Approach(y, targetY_, speed_));
        return;
    }
    const int dx = std::abs(targetX_ - x);
    const int dy = std::abs(targetY_ - y);
    const bool majorX = dy < dx;
    const int major = majorX ? dx : dy;
    const int minor = majorX ? dy : dx;
    const std::int64_t reach = static_cast<std::int64_t>(speed_) * speed_;
    // Starting at half the major distance centres the minor steps along the line instead of
    // bunching them at one end.
    int error = major / 2;
    int previousX = x;
    int previousY = y;
    bool walked = false;
    // Walks the line pixel by pixel until the straight distance from the start reaches the speed.
    // Measuring distance and not steps keeps diagonal walks as fast as straight ones.
    while ((x != targetX_ || y != targetY_) && Distance2(x_, y_, x, y) < reach) {
        previousX = x;
        previousY = y;
        walked = true;
        if (majorX) {
            x = StepToward(x, targetX_);
        } else {
            y = StepToward(y, targetY_);
        }
        error -= minor;
        if (error < 0) {
            error += major;
            if (majorX) {
                y = StepToward(y, targetY_);
            } else {
                x = StepToward(x, targetX_);
            }
        }
    }
    if (walked) {
        // Of the last two pixels the one nearer to the speed wins. From (0,0) to (100,50) at speed
        // 10 the walk ends on (10,5), squared distance 125; the pixel before, (9,4), has 97 and is
        // closer to 100, so it is taken.
        const std::int64_t last = std::llabs(Distance2(x_, y_, x, y) - reach);
        const std::int64_t before = std::llabs(Distance2(x_, y_, previousX, previousY) - reach);
        if (before < last) {
            x = previousX;
            y = previousY;
        }
    }
    SetPosition(x, y);
}

// A rider that starts at level 32 is fully opaque on the seventh step: 224 + 32 passes 255, and
// the blending flag is dropped.
void CZoomInUnitMotionVO::FadeIn() {
    const int level = LevelOf(*this);
    SetDrawFlags(level + kRiderFade >= 255 ? 0 : ZoomInAlpha(level + kRiderFade));
}

// An opaque figure goes 223, 191 and so on down to 31 and is hidden on the eighth step. The hidden
// flag is what the charge looks for before it removes a rider.
void CZoomInUnitMotionVO::FadeOut() {
    const int level = LevelOf(*this) - kRiderFade;
    if (level > 0) {
        SetDrawFlags(ZoomInAlpha(level));
        return;
    }
    SetDrawFlags(kDrawHidden);
    if (companion_ != nullptr) {
        companion_->SetLayer(-1);
    }
}

// Kinds 13 to 16 leave waves at fixed offsets, spread over layers just under the figure up to its
// own; the other kinds raise dust.
void CZoomInUnitMotionVO::SpawnMovingDust() {
    CVisualObjectList* list = GetOwnerList();
    const int below = layer_ - 1;
    const int x = x_;
    const int y = y_;
    switch (figureKind_) {
        case 13:
        case 14: {
            const int dx = figureKind_ == 13 ? -9 : -8;
            SpawnWave(list, x + dx, y + 3, below, 1);
            SpawnWave(list, x + dx, y + 3, below, 0);
            break;
        }
        case 15:
            SpawnWave(list, x - 39, y + 62, below - 1, 1);
            SpawnWave(list, x + 42, y + 42, below + 1, 1);
            SpawnWave(list, x + 42, y + 42, below + 1, 0);
            SpawnWave(list, x - 8, y + 64, below + 1, 0);
            break;
        case 16:
            SpawnWave(list, x - 47, y + 89, below - 1, 1);
            SpawnWave(list, x + 94, y + 61, below, 1);
            SpawnWave(list, x + 50, y + 90, below, 0);
            SpawnWave(list, x - 8, y + 111, below + 1, 0);
            break;
        default:
            SpawnMovingBigDust(list, *this);
            break;
    }
}

// Only rank 0 raises these effects, which keeps a deep formation from repeating them for its rear
// ranks.
void CZoomInUnitMotionVO::SpawnAttackEffects() {
    if (rank_ != 0) {
        return;
    }
    CVisualObjectList* list = GetOwnerList();
    const int x = x_;
    const int y = y_;
    if (figureKind_ >= 2 && figureKind_ <= 8) {
        static constexpr std::array<std::pair<int, int>, 5> kMelee{
            {{13, 20}, {9, -9}, {-2, 4}, {27, 13}, {34, -5}}};
        static constexpr std::array<std::pair<int, int>, 7> kCharge{
            {{49, 6}, {34, -18}, {17, 21}, {5, 5}, {19, -12}, {38, -14}, {31, 1}}};
        const bool charge = figureKind_ >= 7;
        // The mask picks a random, non-empty subset of the places: 00101 on the melee table raises
        // dust at (13,20) and (-2,4).
        const unsigned mask = RandomMask(charge ? 7 : 5);
        const auto places = charge ? std::span<const std::pair<int, int>>(kCharge)
                                   : std::span<const std::pair<int, int>>(kMelee);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if ((mask & (1u << i)) != 0) {
                SpawnSmallDust(list, x + places[i].first, y + places[i].second, kAttackEffectLayer);
            }
        }
        return;
    }
    if (figureKind_ == 14) {
        if (sceneKind_ == 14) {
            for (const auto& [dx, dy] : {std::pair{17, 44}, {-13, 50}, {33, 24}, {6, 32}}) {
                SpawnWake(list, 3, x + dx, y + dy, layer_ - 1);
            }
        } else {
            SpawnWake(list, 4, x - 70, y + 2, layer_ - 1);
        }
        return;
    }
    if (figureKind_ != 16) {
        return;
    }
    if (sceneKind_ == 14) {
        for (const auto& [dx, dy] : {std::pair{-9, 108}, {-10, 128}, {118, 45}}) {
            SpawnWake(list, 3, x + dx, y + dy, layer_ - 1);
        }
        for (const auto& [dx, dy] : {std::pair{131, 81},
                                     {119, 93},
                                     {83, 110},
                                     {27, 132},
                                     {58, 126},
                                     {100, 116},
                                     {83, 133},
                                     {124, 113}}) {
            SpawnWake(list, 3, x + dx, y + dy, layer_ + 1);
        }
        return;
    }
    // Twelve tries scatter waves over a field beginning 16 to the right of the figure and 64 above
    // it, so the number differs from one cycle to the next.
    for (int i = 0; i < 12; ++i) {
        if (kakuritsu(75) != 0) {
            const int wx = x + 16 + rnd(129);
            const int wy = y - 64 + rnd(81);
            SpawnWave(list, wx, wy, kAttackEffectLayer, kakuritsu(50));
        }
    }
    SpawnWake(list, 4, x, y + 53, layer_ - 1);
    SpawnWake(list, 4, x - 43, y + 70, layer_ - 1);
    SpawnWake(list, 4, x - 8, y + 76, layer_ + 1);
}

// Arrows leave during three patterns of the cycle, starting at 3, or at 4 for kind 10 and 0 for
// kind 12. The chance passed for a target rises 50, 75, 100 over them, which spreads a volley out
// yet leaves few targets for the last pattern.
void CZoomInUnitMotionVO::Shoot(int pattern) {
    int first = 3;
    if (figureKind_ == 10) {
        first = 4;
    } else if (figureKind_ == 12) {
        first = 0;
    }
    if (pattern < first || pattern > first + 2) {
        return;
    }
    for (int i = 0; i < kTargetCount; ++i) {
        CZoomInUnitMotionVO* target = GetTarget(i);
        if (target != nullptr && kakuritsu((pattern - first + 2) * 25) != 0) {
            LaunchArrow(GetOwnerList(), *this, *target, sceneKind_);
            // Emptying the entry keeps the same target from drawing a second arrow in this volley.
            targets_[i] = kNoTarget;
        }
    }
}

// Order matters here: walking first, then the jolts and effects of the pattern now shown, then the
// ends of cycles, and last the base class, which moves the pattern on. The early returns skip the
// base class and so hold the pattern. The step count passed in is ignored, and the result is 1 on
// all paths.
int CZoomInUnitMotionVO::Advance(int* pattern, int* x, int* y, int* z, int /*steps*/) {
    CVisualObjectList* list = GetOwnerList();
    const int last = GetPatternCount() - 1;
    if (moving_ != 0) {
        if (action_ == kRide) {
            FadeIn();
        }
        if (speed_ != 0) {
            if (kakuritsu(50) != 0) {
                SpawnMovingDust();
                if (trail_ != 0) {
                    SpawnAfterImage(list, *this);
                }
            }
            MoveToward();
            *x = x_;
            *y = y_;
            // On arrival a rider starts to fade out, and an attacker shows its impact but keeps
            // walking on the spot until the cycle ends below. A figure told to stand after its
            // cycle also waits for that end; the rest stand at once.
            if (x_ == targetX_ && y_ == targetY_) {
                trail_ = 0;
                moving_ = 0;
                if (action_ == kRide) {
                    oneShot_ = 1;
                } else if (attackOnArrival_ != 0) {
                    SpawnImpactFlash(list, *this);
                    SpawnImpactSpark(list, *this);
                } else if (standAfter_ == 0) {
                    SetAction(kStand);
                }
                *pattern = GetFrame();
                return 1;
            }
        }
    }
    if (action_ == kAttack) {
        int dx = 0;
        int dy = 0;
        switch (sceneKind_) {
            case 1:
                // Over eight patterns the jolt cancels out: two at +18 and six at -6 across, two
                // at -9 and six at +3 down. The figure lunges and returns.
                dx = *pattern == 4 || *pattern == 5 ? 18 : -6;
                dy = *pattern == 4 || *pattern == 5 ? -9 : 3;
                break;
            case 2:
                // Here nothing is taken back, so the figures press forward by 8 pixels across in a
                // cycle of eight patterns.
                dx = *pattern % 2 == 0 ? 2 : 0;
                break;
            case 4:
                dx = 2;
                break;
            case 5:
                dx = *pattern % 4 == 0 ? 2 : 0;
                break;
            case 15:
                dx = *pattern < 4 ? 16 : -16;
                break;
            default:
                break;
        }
        // Vertical movement is half the horizontal and opposite in sign: a dx of 16 gives a dy of
        // -8.
        if (dy == 0 && dx != 0) {
            dy = -dx / 2;
        }
        *x += dx;
        *y += dy;
        // Pattern 2 comes once in a cycle, and a figure about to stand no longer raises effects.
        if (standAfter_ == 0 && *pattern == 2) {
            SpawnAttackEffects();
            const bool big = figureKind_ == 14 || figureKind_ == 16;
            if (big) {
                for (int i = 0; i < 2; ++i) {
                    if (kakuritsu(50) != 0) {
                        SpawnImpactFlash(list, *this);
                    }
                }
            }
            if (kakuritsu(big ? 75 : 25) != 0) {
                SpawnImpactSmoke(list, *this);
            }
            if (kakuritsu(big ? 75 : 25) != 0) {
                SpawnImpactSpark(list, *this);
            }
        }
    } else if (action_ == kShoot) {
        Shoot(*pattern);
    } else if (action_ == kHit) {
        // In scene kind 4 the struck figure gives way by the same (2, -1) as its attacker
        // advances, so the two stay together.
        if (sceneKind_ == 4 || (sceneKind_ == 5 && *pattern % 2 == 0)) {
            *x += 2;
            *y -= 1;
        }
    }
    // A rider fades from here on at any pattern. A fallen figure stays on its last pattern and
    // fades a little more at each step, while a shooter returns to standing.
    if (oneShot_ != 0) {
        if (action_ == kRide) {
            FadeOut();
            return 1;
        }
        if (*pattern == last) {
            if (action_ == kFall) {
                FadeOut();
            } else if (action_ == kShoot) {
                SetAction(kStand);
                *pattern = GetFrame();
            }
            return 1;
        }
    }
    // Waiting for the last pattern lets the walk cycle finish before the attack sprite replaces
    // it.
    if (moving_ == 0 && attackOnArrival_ != 0 && *pattern == last) {
        SetAction(kAttack);
        *pattern = GetFrame();
        if (sceneKind_ == 15) {
            SetInterval(IsZoomInHeld() ? 93 : 187);
        }
        attackOnArrival_ = 0;
    }
    if (standAfter_ != 0 && *pattern == last) {
        SetAction(kStand);
        *pattern = GetFrame();
        standAfter_ = 0;
    }
    // Passes a single step whatever the caller gave, so that no pattern, and no effect tied to
    // one, is skipped.
    CMotionVO::Advance(pattern, x, y, z, 1);
    // Tested after the base class has moved on, so the volley goes with the pattern about to be
    // shown.
    if (moving_ != 0 && action_ == kRide && *pattern % 2 == 0) {
        LaunchRiderVolley(*this, list, *pattern, sceneKind_);
    }
    return 1;
}
