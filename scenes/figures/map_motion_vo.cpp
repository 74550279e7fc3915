/*
 * Adds a start delay, a record to follow and a pulsing additive level to the plain motion object.
 * Draw and Advance both ask IsWaiting first, and whichever asks first after the time is up ends
 * the delay and clears its flag bit. FollowAnchor does not ask, so an object keeps up with its
 * record even while it waits.
 */
#include "scenes/figures/map_motion_vo.h"

#include <array>
#include <memory>

#include "framework/draw_flags.h"
#include "platform/clock.h"
#include "scenes/figures/map_for_effects.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

// A quarter wave of 256 x sine, for phases 0-64 of 256.
constexpr std::array<int, 65> kQuarterSine = {
    0,   6,   13,  19,  25,  31,  38,  44,  50,  56,  62,  68,  74,  80,  86,  92,  98,
    104, 109, 115, 121, 126, 132, 137, 142, 147, 152, 157, 162, 167, 172, 177, 181, 185,
    190, 194, 198, 202, 206, 209, 213, 216, 220, 223, 226, 229, 231, 234, 237, 239, 241,
    243, 245, 247, 248, 250, 251, 252, 253, 254, 255, 255, 256, 256, 256};

}  // namespace

bool IsTimeElapsed(std::uint32_t start, std::uint32_t ms) {
    return ElapsedSince(start) >= ms;
}

std::uint32_t ElapsedSince(std::uint32_t start) {
    return platform::ElapsedMs(start, platform::timeGetTime());
}

void CMapMotionVO::Draw(int x, int y, const DibRect& clip, const DibRect& origin) {
    if (IsWaiting()) {
        return;
    }
    CMotionVO::Draw(x, y, clip, origin);
}

int CMapMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (IsWaiting()) {
        return 1;
    }
    return CMotionVO::Advance(pattern, x, y, z, steps);
}

int CMapMotionVO::FollowAnchor(int /*rebuild*/) {
    if (record_ == nullptr) {
        return 0;
    }
    // Position and layer are worked out afresh from the record's point each time, so no error
    // builds up over many moves.
    const platform::Point point = record_->GetScreenPoint();
    SetPosition(point.x + anchor_.x, point.y + anchor_.y);
    SetLayer(point.y + anchorLayer_);
    return 1;
}

void CMapMotionVO::Attach(const IMapObjectDisplay* record) {
    record_ = record;
    // The map finds an object's VOs by data pointer and tag; it never
    // writes through the pointer.
    userData_ = const_cast<void*>(static_cast<const void*>(record));
    tag_ = record != nullptr ? record->GetDisplayKind() : 0;
}

void MapStartDelay::Start(int ms, std::uint32_t& flags) {
    start_ = platform::timeGetTime();
    ms_ = ms;
    waiting_ = ms > 0 ? 1 : 0;
    if (waiting_ != 0) {
        flags |= kMapDelayFlag;
    }
}

bool MapStartDelay::IsWaiting(std::uint32_t& flags) {
    // waiting_ is set only for a delay above 0, so the cast never sees a negative value.
    if (waiting_ != 0 && IsTimeElapsed(start_, static_cast<std::uint32_t>(ms_))) {
        waiting_ = 0;
        flags &= ~kMapDelayFlag;
    }
    return waiting_ != 0;
}

void CMapMotionVO::SetStartDelay(int ms) {
    delay_.Start(ms, userFlags_);
}

bool CMapMotionVO::IsWaiting() {
    return delay_.IsWaiting(userFlags_);
}

void CMapMotionVO::SetAnchor(platform::Point offset, int layerOffset) {
    anchor_ = offset;
    anchorLayer_ = layerOffset;
}

int CMapMotionVO::SetPicture(std::int32_t pictureId, int patterns) {
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(pictureId, patterns);
    if (sprite == nullptr) {
        return 0;
    }
    // The reference is taken before the unique_ptr gives the sprite up to InitSprite. The object
    // keeps its present position.
    sprite->AddRef();
    return InitSprite(sprite.release(), patterns, 1, x_, y_);
}

// The table is read forwards, then backwards, then both ways again negated: phase 100 gives entry
// 28, 162, and phase 200 gives minus entry 56, -251. The mask wraps any phase, so -1 counts as
// 255.
int PulseSine(int phase) {
    const int i = phase & 0xFF;
    if (i <= 64) {
        return kQuarterSine[i];
    }
    if (i <= 128) {
        return kQuarterSine[128 - i];
    }
    if (i <= 192) {
        return -kQuarterSine[i - 128];
    }
    return -kQuarterSine[256 - i];
}

int CMapAddAlphaMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    // Tested here as well as in the base class, so that the pulse does not count on during the
    // delay.
    if (IsWaiting()) {
        return 1;
    }
    if (period_ > 0) {
        ++counter_;
        ApplyPulse();
    }
    if (GetPatternCount() > 0) {
        return CMapMotionVO::Advance(pattern, x, y, z, steps);
    }
    // An object without patterns still answers 1, as it does while waiting, and lives by its pulse
    // alone.
    return 1;
}

void CMapAddAlphaMotionVO::StartPulse(int period, int low, int high, int counter) {
    period_ = period;
    low_ = low;
    high_ = high;
    counter_ = counter;
    SetRunning(1);
    if (period_ > 0) {
        ApplyPulse();
    }
}

int CMapAddAlphaMotionVO::PulseLevel() const {
    if (period_ <= 0) {
        return low_;
    }
    // The phase is kept as a byte, as the pulse has always done.
    const int phase = ((counter_ % period_) * 256 / period_) & 0xFF;
    const int s = PulseSine(phase);
    // Weights the two levels by the sine: 256 gives high_, -256 gives low_ and 0 the middle. With
    // a period of 20 between 40 and 200, counter 0 gives 120, counter 5 (phase 64) 200 and counter
    // 15 (phase 192) 40.
    return (high_ * (s + 256) + low_ * (256 - s)) / 512;
}

void CMapAddAlphaMotionVO::ApplyPulse() {
    // The level goes in from bit 8 up, and the whole draw flag word is set anew on each count.
    SetDrawFlags(static_cast<std::uint32_t>(PulseLevel()) << 8 | kDrawAdditive);
}
