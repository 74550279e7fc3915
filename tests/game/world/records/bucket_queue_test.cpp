// The open list of the route search: the order in which it hands out its
// entries decides which way a route takes through ties, so it must match a
// list kept sorted by cost that inserts behind its equals.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/world/records/bucket_queue.h"

namespace {

using Taken = std::vector<std::pair<int32_t, int>>;

TEST(BucketQueueTest, TakesLeastCostFirstAndTheFirstPushedAmongEquals) {
    BucketQueue queue;
    queue.Push(3, 30);
    queue.Push(1, 10);
    queue.Push(3, 31);
    queue.Push(1, 11);
    queue.Push(2, 20);
    queue.Push(3, 30);  // a node may wait twice
    queue.Push(1, 12);
    Taken taken;
    queue.Drain(0, [&](int32_t node, int cost) {
        taken.emplace_back(node, cost);
        return true;
    });
    EXPECT_EQ(taken, (Taken{{10, 1}, {11, 1}, {12, 1}, {20, 2}, {30, 3}, {31, 3}, {30, 3}}));
}

TEST(BucketQueueTest, EntriesPushedWhileDrainingQueueBehindTheirEquals) {
    BucketQueue queue;
    queue.Push(5, 1);
    queue.Push(5, 2);
    queue.Push(6, 3);
    Taken taken;
    queue.Drain(5, [&](int32_t node, int cost) {
        taken.emplace_back(node, cost);
        if (node == 1) {
            queue.Push(5, 4);    // a step of 0: after node 2, before cost 6
            queue.Push(260, 5);  // the largest step: the ring comes round
        }
        if (node == 4) {
            queue.Push(5, 6);
        }
        return true;
    });
    EXPECT_EQ(taken, (Taken{{1, 5}, {2, 5}, {4, 5}, {6, 5}, {3, 6}, {5, 260}}));
}

TEST(BucketQueueTest, StopsWhenTheVisitSaysSo) {
    BucketQueue queue;
    for (int32_t node = 0; node < 4; ++node) {
        queue.Push(node, node);
    }
    Taken taken;
    queue.Drain(0, [&](int32_t node, int cost) {
        taken.emplace_back(node, cost);
        return node != 1;
    });
    EXPECT_EQ(taken, (Taken{{0, 0}, {1, 1}}));
}

}  // namespace
