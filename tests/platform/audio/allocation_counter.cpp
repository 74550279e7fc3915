// The replacement operators live in their own file so that no caller sees
// them inlined next to its own allocations.
#include "tests/platform/audio/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local int t_allocations = 0;

}  // namespace

namespace audio_test {

void StartCountingAllocations() {
    t_allocations = 0;
    t_counting = true;
}

int StopCountingAllocations() {
    t_counting = false;
    return t_allocations;
}

}  // namespace audio_test

void* operator new(size_t size) {
    if (t_counting) {
        ++t_allocations;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
