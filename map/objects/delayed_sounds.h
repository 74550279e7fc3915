#pragma once
// The delayed-sound table: sounds that an animation wants to start a few
// hundred milliseconds later, each heard from a point of the map and owned
// by up to two map objects (display keys) that may cancel it. The map view
// advances it once a frame by the frame period; a sound falls due through
// the media manager's positional play.

#include <array>
#include <cstddef>

#include "game/world/records/geometry.h"

class CDelayedSoundTable {
public:
    static constexpr int kSlotCount = 64;

    struct Slot {
        int sound = -1;  // -1: free
        CIntPoint point;
        int key1 = 0;
        int key2 = 0;
        int remainingMs = 0;
    };

    // A delay above 0 puts the sound into the lowest free slot; 0 when all
    // slots are in use (the sound is dropped), else 1. A delay of 0 or less
    // plays it at once and answers 1.
    int Add(int sound, const CIntPoint& point, int key1, int key2, int delayMs);
    // Frees every used slot whose first or second key is the key.
    void Cancel(int key);
    // For each used slot: a remaining delay below the elapsed time plays the
    // sound and frees the slot; otherwise the delay shrinks by the elapsed
    // time (so a delay equal to it plays on the next call).
    void Tick(int elapsedMs);
    // The slots that hold a sound.
    int CountUsed() const;

private:
    std::array<Slot, kSlotCount> slots_{};
};

// The table of the whole run.
CDelayedSoundTable& GetDelayedSoundTable();
