/*
 * Runs a ring on two indexes: read_ is -1 when nothing is held, which leaves read_ equal to write_
 * free to mean full.
 */
#include "scenes/figures/figure_trail.h"

namespace {

constexpr platform::Point kNoPoint{-1, -1};

int NextIndex(int index) {
    return (index + 1) % FigureTrail::kCapacity;
}

}  // namespace

void FigureTrail::Clear() {
    points_.fill(kNoPoint);
    // write_ may stay where it is, since the next Push starts reading from there.
    read_ = -1;
}

int FigureTrail::Push(platform::Point point) {
    // All eight points held: the newest takes the oldest one's entry.
    const bool full = read_ == write_;
    points_[static_cast<std::size_t>(write_)] = point;
    if (read_ < 0) {
        read_ = write_;
    }
    write_ = NextIndex(write_);
    if (full) {
        // The entry after the overwritten one is now the oldest.
        read_ = write_;
        return 0;
    }
    return 1;
}

int FigureTrail::Pop(platform::Point* point) {
    if (read_ < 0) {
        return 0;
    }
    *point = points_[static_cast<std::size_t>(read_)];
    points_[static_cast<std::size_t>(read_)] = kNoPoint;
    // Taking the last point must set -1, because equal indexes would read as full.
    if (NextIndex(read_) == write_) {
        read_ = -1;
    } else {
        read_ = NextIndex(read_);
    }
    return 1;
}
