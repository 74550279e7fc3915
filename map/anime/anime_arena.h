#pragma once
// The anime arena: one static block from which every animation record (and
// the rock attack's square list) is taken by bumping a pointer. Nothing is
// freed one by one: the whole block comes back when the queue has drained
// and at game start-up. Allocations are aligned for any type, since records
// hold pointers and strings.

#include <cstddef>

inline constexpr std::size_t kAnimeArenaSize = 3164416;
inline constexpr std::size_t kAnimeArenaAlignment = alignof(std::max_align_t);

// |size| bytes at the next aligned free byte; null when they would end past
// the block (the free pointer stays where it was). The first refusal after a
// reset is reported on the diagnostics channel ("anime") with the size
// asked and the bytes left; further refusals are not, until the next reset.
void* AnimeAlloc(std::size_t size);
// The whole block is free again. Only while no record is alive: the queue
// is empty at start-up and when the map view has played it out.
void AnimeArenaReset();
// The bytes an allocation can still take (after aligning the free pointer).
std::size_t AnimeArenaRemaining();
