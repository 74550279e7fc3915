/*
 * Opens the audio output for one window and fills the device's table with loaded sounds. Both open
 * calls hand their loader to OpenWith, which takes a slot before loading and gives it back if the
 * load fails. The caller receives a bare pointer that the table still owns, valid until the sound
 * is closed or the device destroyed.
 */
#include "Library/veskds/ds_device.h"

#include <memory>

#include "Library/veskds/report_texts.h"
#include "Library/veskds/veskds_report.h"
#include "platform/audio/audio_output.h"

namespace veskds {

bool CDSDevice::Initialize(uint32_t window, const void* guid) {
    if (window == 0) {
        Report().Printf("%s", TextOf(Text::kNoWindow));
        status_ = kInvalidParameter;
        return false;
    }
    // The mixer plays on the default device only.
    if (guid != nullptr || !platform::Service<platform::IAudioOutput>::Get().Open()) {
        Report().Printf("%s", TextOf(Text::kDeviceCreateFailed));
        status_ = kFailed;
        return false;
    }
    window_ = window;
    status_ = kOk;
    return true;
}

template <class Load>
CDSSound* CDSDevice::OpenWith(Load load) {
    CDSSound* sound = sounds_.Add(std::make_unique<CDSSound>());
    // With all 32 slots taken, Add has already destroyed the new sound, and load is not run.
    if (sound == nullptr) {
        Report().Printf("%s", TextOf(Text::kSoundCreateFailed));
        status_ = kNoSlot;
        return nullptr;
    }
    if (!load(*sound)) {
        sounds_.Remove(sound);
        status_ = kFailed;
        return nullptr;
    }
    status_ = kOk;
    return sound;
}

CDSSound* CDSDevice::Open(const char* name) {
    return OpenWith([name](CDSSound& sound) { return sound.Load(name); });
}

CDSSound* CDSDevice::OpenMemory(const void* image, size_t size) {
    return OpenWith([image, size](CDSSound& sound) { return sound.LoadMemory(image, size); });
}

}  // namespace veskds
