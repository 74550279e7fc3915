/*
 * Holds the fixed sequences of plan type numbers that a thinker walks and hands them out as spans.
 * The spans view constant arrays with static lifetime, so callers may keep them and need not copy.
 */
#include "game/ai/think_orders.h"

#include "game/ai/ai_word.h"

namespace {

constexpr int32_t kHiddenFirst[] = {57, 58, 9, 59, 5, 4, 3, 33};
constexpr int32_t kTopFirst[] = {12, 57, 58, 33, 36, 61, 24, 35, 22, 13, 14, 17, 55, 16, 15, 34};
constexpr int32_t kCorpsFirst[] = {57, 58, 61, 24, 22};
constexpr int32_t kIdle[] = {63};
constexpr int32_t kPolicy0[] = {9, 59, 4, 5,  28, 27, 51, 56, 60, 1,
                                2, 0,  3, 23, 25, 26, 29, 30, 31, 32};
constexpr int32_t kPolicy1[] = {1, 2, 23, 0, 3, 31, 28, 27, 51, 5};
// Policies 2 (war on a force) and 4 (gain an area) share one list; policy
// 3 (take a building) has no occupation.
constexpr int32_t kPolicy2[] = {9,  59, 4,  5, 28, 27, 56, 25, 26, 30,
                                31, 29, 32, 3, 60, 1,  2,  0,  23, 51};
constexpr int32_t kPolicy3[] = {9,  59, 4,  5, 28, 27, 56, 25, 26, 30,
                                31, 29, 32, 3, 1,  2,  0,  23, 51};
constexpr int32_t kPolicy5[] = {59, 4, 28, 5, 51, 27, 56, 1, 2, 0, 3, 23, 31};
constexpr int32_t kPolicy6[] = {3, 4, 5, 1, 2, 0, 23, 31, 28, 27, 51};

// Indexed by policy code, so the position of each entry matters: kPolicy2 stands at both 2 and 4.
// A new policy needs its entry here as well as a higher kPolicyCodeCount.
constexpr std::span<const int32_t> kPolicyOrders[kPolicyCodeCount] = {
    kPolicy0, kPolicy1, kPolicy2, kPolicy3, kPolicy2, kPolicy5, kPolicy6};

}  // namespace

std::span<const int32_t> HiddenForceFirstOrder() {
    return kHiddenFirst;
}

std::span<const int32_t> TopForceFirstOrder() {
    return kTopFirst;
}

std::span<const int32_t> CorpsFirstOrder() {
    return kCorpsFirst;
}

std::span<const int32_t> IdleOrder() {
    return kIdle;
}

std::span<const int32_t> PolicyOrder(int policy) {
    // A code outside the table, such as -1, gets an empty span, which a caller's loop simply
    // passes over.
    if (policy < 0 || policy >= kPolicyCodeCount) {
        return {};
    }
    return kPolicyOrders[policy];
}
