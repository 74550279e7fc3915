#pragma once
// The sound device of one host window: up to 32 sounds, all on the process's
// mixer.

#include <cstdint>

#include "Library/veskds/ds_sound.h"
#include "Library/veskds/slot_table.h"
#include "Library/veskds/status.h"

namespace veskds {

class CDSDevice {
public:
    // Opens the audio output for the window; a null window or any device but
    // the default one (a null GUID) fails.
    bool Initialize(uint32_t window, const void* guid);
    uint32_t Window() const { return window_; }

    // A new sound loaded from a file or a WAVE image; null on failure.
    CDSSound* Open(const char* name);
    CDSSound* OpenMemory(const void* image, size_t size);
    void Close(CDSSound* sound) { sounds_.Remove(sound); }
    CDSSound* FindSound(const void* handle) const { return sounds_.Find(handle); }

    int Status() const { return status_; }

private:
    template <class Load>
    CDSSound* OpenWith(Load load);

    CSlotTable<CDSSound, kSlotCount> sounds_;
    int status_ = kOk;
    uint32_t window_ = 0;
};

}  // namespace veskds
