/*
 * Keeps one device per window and finds a sound by asking the devices in turn. Handles are only
 * compared with the addresses in the tables, so a stale one is not dereferenced.
 */
#include "Library/veskds/ds_manager.h"

#include <memory>

#include "Library/veskds/report_texts.h"
#include "Library/veskds/veskds_report.h"

namespace veskds {

CDSDevice* CDSManager::Initialize(uint32_t window, const void* guid) {
    CDSDevice* existing = nullptr;
    devices_.ForEach([&](CDSDevice& device) {
        // Window 0 matches no device, so it goes on to the device's own Initialize, which refuses
        // it.
        if (existing == nullptr && window != 0 && device.Window() == window) {
            existing = &device;
        }
    });
    // A repeated call gets the same device back; guid is not looked at and status_ keeps its
    // earlier value.
    if (existing != nullptr) {
        return existing;
    }
    CReport& report = Report();
    report.Printf("%s", TextOf(Text::kInitializeStart));
    CDSDevice* device = devices_.Add(std::make_unique<CDSDevice>());
    if (device == nullptr) {
        report.Printf("%s", TextOf(Text::kInitializeNoHandle));
        status_ = kNoSlot;
        return nullptr;
    }
    if (!device->Initialize(window, guid)) {
        report.Printf("%s", TextOf(Text::kInitializeSystemFailed));
        devices_.Remove(device);
        status_ = kFailed;
        return nullptr;
    }
    report.Printf("%s", TextOf(Text::kInitializeDone));
    status_ = kOk;
    return device;
}

void CDSManager::Terminate(CDSDevice* device) {
    Report().Printf("%s", TextOf(Text::kTerminateStart));
    devices_.Remove(device);
    Report().Printf("%s", TextOf(Text::kTerminateDone));
}

CDSSound* CDSManager::FindSound(const void* handle) const {
    CDSSound* found = nullptr;
    devices_.ForEach([&](CDSDevice& device) {
        if (found == nullptr) {
            found = device.FindSound(handle);
        }
    });
    return found;
}

void CDSManager::Close(CDSSound* sound) {
    devices_.ForEach([&](CDSDevice& device) {
        // The handle is still only an address to the devices visited after the one that destroyed
        // the sound.
        if (device.FindSound(sound) != nullptr) {
            device.Close(sound);
        }
    });
}

}  // namespace veskds
