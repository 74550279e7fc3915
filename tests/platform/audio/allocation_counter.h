#pragma once
// Counts the global operator new calls the calling thread makes while
// counting is on. The audio tests' binary replaces operator new for it.

namespace audio_test {

void StartCountingAllocations();
// The calls since StartCountingAllocations; counting stops.
int StopCountingAllocations();

}  // namespace audio_test
