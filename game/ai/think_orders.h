#pragma once
// The plan types a computer force's thinker walks, list by list: a first
// list by the kind of force, a list by the force's policy, and the idle
// list last.

#include <cstdint>
#include <span>

// The first list of a realm that hides its information.
std::span<const int32_t> HiddenForceFirstOrder();
// The first list of a top force.
std::span<const int32_t> TopForceFirstOrder();
// The first list of a corps.
std::span<const int32_t> CorpsFirstOrder();
// The idle officers' list.
std::span<const int32_t> IdleOrder();
// The list of the policy code; empty outside 0..6.
std::span<const int32_t> PolicyOrder(int policy);
