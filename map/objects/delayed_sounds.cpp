/*
 * Holds sounds back in a fixed table until their delay has run out, then plays them at their map
 * point. Add fills a slot, Tick counts it down, and Cancel frees it early; a sound of -1 marks a
 * free slot throughout.
 */
#include "map/objects/delayed_sounds.h"

#include "game/world/files/media_manager_service.h"

namespace {

// A due sound has no owner on the mixer and does not loop.
constexpr int kNoOwner = -1;

void PlayNow(int sound, const CIntPoint& point) {
    platform::Service<IMediaManager>::Get().PlaySoundAt(sound, point.x, point.y, kNoOwner, 0);
}

}  // namespace

int CDelayedSoundTable::Add(int sound, const CIntPoint& point, int key1, int key2, int delayMs) {
    if (delayMs <= 0) {
        PlayNow(sound, point);
        return 1;
    }
    for (Slot& slot : slots_) {
        if (slot.sound == -1) {
            slot = Slot{sound, point, key1, key2, delayMs};
            return 1;
        }
    }
    return 0;
}

void CDelayedSoundTable::Cancel(int key) {
    for (Slot& slot : slots_) {
        if (slot.sound != -1 && (slot.key1 == key || slot.key2 == key)) {
            slot.sound = -1;
        }
    }
}

void CDelayedSoundTable::Tick(int elapsedMs) {
    for (Slot& slot : slots_) {
        if (slot.sound == -1) {
            continue;
        }
        // With 20 ms a call, a delay of 50 goes to 30, then 10, and plays on the third call.
        if (slot.remainingMs < elapsedMs) {
            const int sound = slot.sound;
            // The slot is freed before the sound starts, hence the copy of its number.
            slot.sound = -1;
            PlayNow(sound, slot.point);
        } else {
            slot.remainingMs -= elapsedMs;
        }
    }
}

int CDelayedSoundTable::CountUsed() const {
    int used = 0;
    for (const Slot& slot : slots_) {
        used += slot.sound != -1 ? 1 : 0;
    }
    return used;
}

CDelayedSoundTable& GetDelayedSoundTable() {
    // Built on the first call and shared by all callers.
    static CDelayedSoundTable table;
    return table;
}
