#pragma once
// The open list of the route search: entries of small integer cost taken in
// cost order, first in first out among equal costs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Buckets of equal cost. Every entry is pushed at most 255 above the cost
// being taken (a step is one byte), so a ring of 256 buckets holds all that
// wait. Each bucket is first in, first out: among equal costs the entry
// pushed first is taken first, as in a sorted list that inserts behind its
// equals. An entry may be pushed more than once; the caller passes over
// those that are out of date.
class BucketQueue {
public:
    void Push(int cost, int32_t node) {
        Bucket& b = buckets_[static_cast<size_t>(cost) & kMask];
        b.nodes.push_back(node);
        ++waiting_;
    }

    // Calls visit (node, cost) for every entry in cost order until the
    // queue is empty or visit returns false.
    template <class Visit>
    void Drain(int firstCost, Visit visit) {
        for (int cost = firstCost; waiting_ > 0; ++cost) {
            Bucket& b = buckets_[static_cast<size_t>(cost) & kMask];
            // Entries pushed at this very cost (a step of 0) join the tail
            // and are taken in this pass.
            for (size_t i = 0; i < b.nodes.size(); ++i) {
                --waiting_;
                if (!visit(b.nodes[i], cost)) {
                    return;
                }
            }
            b.nodes.clear();
        }
    }

private:
    static constexpr size_t kRing = 256;
    static constexpr size_t kMask = kRing - 1;
    struct Bucket {
        std::vector<int32_t> nodes;
    };
    std::array<Bucket, kRing> buckets_;
    int waiting_ = 0;
};
