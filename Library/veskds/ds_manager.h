#pragma once
// The process's sound devices, one per host window, at most 32.

#include <cstdint>

#include "Library/veskds/ds_device.h"
#include "Library/veskds/slot_table.h"
#include "Library/veskds/status.h"

namespace veskds {

class CDSManager {
public:
    // The window's device, made and initialised when it has none; null on
    // failure.
    CDSDevice* Initialize(uint32_t window, const void* guid);
    // Destroys the device and all its sounds.
    void Terminate(CDSDevice* device);
    CDSDevice* FindDevice(const void* handle) const { return devices_.Find(handle); }
    // The device holding this sound handle, null when none does.
    CDSSound* FindSound(const void* handle) const;
    void Close(CDSSound* sound);

    int Status() const { return status_; }

private:
    CSlotTable<CDSDevice, kSlotCount> devices_;
    int status_ = kOk;
};

}  // namespace veskds
