#include "ui/pictures/motion_vo.h"

#include <algorithm>
#include <iterator>

#include "platform/clock.h"

namespace {

constexpr std::uint32_t kDelayBit = 0x10000;
constexpr int kMaxOffset = 0xFFFF;

}  // namespace

std::uint32_t PackStartOffset(int offsetMs) {
    if (offsetMs >= 0) {
        return kDelayBit | static_cast<std::uint32_t>(std::min(offsetMs, kMaxOffset));
    }
    // -offsetMs would overflow for INT_MIN: compare before negating.
    return offsetMs < -kMaxOffset ? kMaxOffset : static_cast<std::uint32_t>(-offsetMs);
}

CMotionVO::CMotionVO(int startOffsetMs, int cycles)
    : lastStep_(PackStartOffset(startOffsetMs)), cyclesLeft_(cycles) {}

int CMotionVO::SetInterval(int ms) {
    interval_ = std::max(ms, kMinInterval);
    return interval_;
}

int CMotionVO::SetRunning(int flag) {
    const int previous = running_;
    running_ = flag;
    return previous;
}

void CMotionVO::SetPatternGrid(int columns, int rows) {
    patternColumns_ = columns;
    patternRows_ = rows;
    patternCount_ = columns * rows;
}

void CMotionVO::SetPatternSequence(const int* sequence, int length) {
    sequence_ = sequence;
    sequenceLength_ = length;
    sequencePosition_ = 0;
}

int CMotionVO::InitSprite(CDIB* sprite, int columns, int rows, int x, int y) {
    if (sprite == nullptr) {
        return 0;
    }
    SetPatternGrid(columns, rows);
    SetPosition(x, y);
    SetSprite(sprite);
    return 1;
}

int CMotionVO::ConsumeCycles(int completed) {
    if (cyclesLeft_ < 0) {
        return cyclesLeft_;
    }
    if (cyclesLeft_ > completed) {
        cyclesLeft_ -= completed;
        return cyclesLeft_;
    }
    cyclesLeft_ = 0;
    return 0;
}

void CMotionVO::ResetClock() {
    lastStep_ = platform::timeGetTime();
}

void CMotionVO::ApplyStartOffset(std::uint32_t now) {
    const std::uint32_t amount = lastStep_ & 0xFFFF;
    // The wrapping sum and difference: a delay or an advance that crosses
    // the wrap of the counter stays the same length of time.
    lastStep_ = (lastStep_ & kDelayBit) != 0 ? now + amount : now - amount;
    started_ = 1;
}

int CMotionVO::Tick() {
    if ((running_ == 0 && patternCount_ < 2) || interval_ == kFrozen) {
        return 1;
    }
    const std::uint32_t now = platform::timeGetTime();
    if (started_ == 0) {
        ApplyStartOffset(now);
    }
    // A start delay still running: the last step lies ahead of now. Delays
    // are at most 65,535 ms, so the signed difference tells it across the
    // wrap.
    if (static_cast<std::int32_t>(now - lastStep_) < 0) {
        return 1;
    }
    const std::uint32_t elapsed = platform::ElapsedMs(lastStep_, now);
    const auto interval = static_cast<std::uint32_t>(interval_);
    if (elapsed < interval) {
        return 1;
    }
    const auto steps = static_cast<int>(elapsed / interval);
    lastStep_ = now;

    int pattern = GetFrame();
    int x = x_;
    int y = y_;
    int z = layer_;
    if (Advance(&pattern, &x, &y, &z, steps) == 0) {
        return 0;
    }
    if (pattern != GetFrame() && GetSprite() != nullptr) {
        SetFrame(pattern);
    }
    if (x != x_ || y != y_) {
        SetPosition(x, y);
    }
    SetLayer(z);
    return 1;
}

int CMotionVO::Advance(int* pattern, int*, int*, int*, int steps) {
    if (sequence_ != nullptr) {
        // An empty sequence keeps its pattern and never wraps.
        if (sequenceLength_ <= 0) {
            return 1;
        }
        sequencePosition_ += steps;
        const int wraps = sequencePosition_ / sequenceLength_;
        if (wraps > 0) {
            sequencePosition_ %= sequenceLength_;
            if (ConsumeCycles(wraps) == 0) {
                return 0;
            }
        }
        const int entry = sequence_[sequencePosition_];
        if (entry >= 0 && entry < patternCount_) {
            *pattern = entry;
        }
        return 1;
    }
    // Without a grid there is no pattern to move on to.
    if (patternCount_ <= 0) {
        return 1;
    }
    const int moved = *pattern + steps;
    const int wraps = moved / patternCount_;
    *pattern = moved;
    if (wraps > 0) {
        *pattern = moved % patternCount_;
        if (ConsumeCycles(wraps) == 0) {
            return 0;
        }
    }
    return 1;
}

int CMotionVOList::Add(CVisualObject* object) {
    if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
        motion_.push_back(motion);
    }
    return CVisualObjectList::Add(object);
}

CVisualObject* CMotionVOList::Remove(CVisualObject* object, bool destroy) {
    if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
        const auto found = std::find(motion_.begin(), motion_.end(), motion);
        if (found != motion_.end()) {
            // The object the running pass ticks next may leave: the pass
            // goes on with the one after it. (A change of layer does not
            // come here: Resort keeps the object's place in this list.)
            if (found == next_) {
                ++next_;
            }
            motion_.erase(found);
        }
    }
    return CVisualObjectList::Remove(object, destroy);
}

bool CMotionVOList::Resort(CVisualObject* object) {
    if (CVisualObjectList::Remove(object, false) == nullptr) {
        return false;
    }
    CVisualObjectList::Add(object);
    return true;
}

void CMotionVOList::RemoveAll(bool destroy) {
    motion_.clear();
    next_ = motion_.end();
    CVisualObjectList::RemoveAll(destroy);
}

int CMotionVOList::Animate() {
    int removed = 0;
    for (auto it = motion_.begin(); it != motion_.end(); it = next_) {
        next_ = std::next(it);
        CMotionVO* object = *it;
        if (object->Tick() == 0) {
            Remove(object, true);
            ++removed;
        }
    }
    next_ = motion_.end();
    return removed;
}
