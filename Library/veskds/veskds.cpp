/*
 * Exports the sound library as C functions over one process-wide manager, report writer and file
 * reader. A device or sound handle is a pointer that the manager's tables must still hold, so a
 * null, closed or unknown one yields 0 or null. A host first calls DSoundInitialize, then opens
 * sounds on that device and plays them; DSoundTerminate destroys the device's sounds with it. The
 * MMIO calls use the shared reader and need no device.
 */
#include "Library/veskds/veskds.h"

#include "Library/veskds/ds_manager.h"
#include "Library/veskds/veskds_report.h"
#include "Library/veskds/wave_reader.h"

#define VESKDS_EXPORT __attribute__((visibility("default")))

namespace veskds {
namespace {

// Built at load: the report writer first, so that it outlives the devices
// whose destruction may still write.
CReport g_report("VESKDS:");
CDSManager g_manager;
// The three MMIO calls share this reader, so one file at a time is open through them.
CWaveReader g_sharedReader;

}  // namespace

CReport& Report() {
    return g_report;
}

}  // namespace veskds

using veskds::CDSDevice;
using veskds::CDSSound;
using veskds::g_manager;
using veskds::g_sharedReader;

extern "C" {

VESKDS_EXPORT int DSoundGetVersion() {
    return 130;
}

VESKDS_EXPORT void* DSoundInitialize(uint32_t window, const void* guid) {
    return g_manager.Initialize(window, guid);
}

VESKDS_EXPORT int DSoundTerminate(void* device) {
    if (CDSDevice* d = g_manager.FindDevice(device)) {
        g_manager.Terminate(d);
        return 1;
    }
    return 0;
}

VESKDS_EXPORT void* DSoundOpen(void* device, const char* name) {
    CDSDevice* d = g_manager.FindDevice(device);
    return d != nullptr ? d->Open(name) : nullptr;
}

VESKDS_EXPORT void* DSoundOpenMem(void* device, const void* image, int size) {
    CDSDevice* d = g_manager.FindDevice(device);
    // A negative size is refused before the cast, which would turn -1 into a huge size_t.
    return d != nullptr && size >= 0 ? d->OpenMemory(image, static_cast<size_t>(size)) : nullptr;
}

// The result is 0 whether or not the handle was found.
VESKDS_EXPORT int DSoundClose(void* sound) {
    if (CDSSound* s = g_manager.FindSound(sound)) {
        g_manager.Close(s);
    }
    return 0;
}

VESKDS_EXPORT int DSoundPlay(void* sound, int loop) {
    CDSSound* s = g_manager.FindSound(sound);
    // The && binds tighter than the ?:, so an unknown handle gives 0 without a call to Play.
    return s != nullptr && s->Play(loop != 0) ? 1 : 0;
}

// A fade blocks the caller: 4 steps sleep four times 33 ms, about 132 ms. With 1 or less the sound
// stops at once.
VESKDS_EXPORT int DSoundStop(void* sound, int steps) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->Stop(steps) ? 1 : 0;
}

VESKDS_EXPORT int DSoundIsPlaying(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->IsPlaying() ? 1 : 0;
}

VESKDS_EXPORT int DSoundIsPausing(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr ? s->IsPausing() : 0;
}

VESKDS_EXPORT int DSoundIsLoop(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr ? s->IsLoop() : 0;
}

VESKDS_EXPORT int DSoundSetVolume(void* sound, int volume) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->SetVolume(volume) ? 1 : 0;
}

VESKDS_EXPORT int DSoundSetPan(void* sound, int pan) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->SetPan(pan) ? 1 : 0;
}

VESKDS_EXPORT int DSoundGetVolume(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    // The 0 for an unknown handle is also the top of the accepted volume range, so it does not
    // mark an error.
    return s != nullptr ? s->GetVolume() : 0;
}

VESKDS_EXPORT int DSoundGetPan(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr ? s->GetPan() : 0;
}

VESKDS_EXPORT int DSoundGetFrequency(void*, int) {
    return 0;
}

// Both exported names lead to the same code, so this call changes nothing and returns 0. The alias
// needs the target's unmangled name, which extern "C" provides.
VESKDS_EXPORT int DSoundSetFrequency(void* sound, int frequency)
    __attribute__((alias("DSoundGetFrequency")));

VESKDS_EXPORT int DSoundPause(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->Pause() ? 1 : 0;
}

VESKDS_EXPORT int DSoundResume(void* sound) {
    CDSSound* s = g_manager.FindSound(sound);
    return s != nullptr && s->Resume() ? 1 : 0;
}

VESKDS_EXPORT int DSoundInitReport(int file) {
    // Hands back the descriptor itself, not the 1 or 0 that other calls use.
    return veskds::Report().Attach(file);
}

VESKDS_EXPORT int DSoundTermReport() {
    veskds::Report().Detach();
    return 0;
}

VESKDS_EXPORT int DSoundOpenMMIOFile(const char* name, int, int* size) {
    // A second open replaces the first file, which is closed even if the new one then fails to
    // open.
    if (g_sharedReader.IsOpen()) {
        g_sharedReader.Close();
    }
    if (!g_sharedReader.Open(name)) {
        return 0;
    }
    if (size != nullptr) {
        *size = g_sharedReader.FileSize();
    }
    g_sharedReader.RewindFile();
    return 1;
}

VESKDS_EXPORT int DSoundReadMMIOFile(void* buffer, int count) {
    return g_sharedReader.IsOpen() ? g_sharedReader.ReadFile(buffer, count) : 0;
}

VESKDS_EXPORT int DSoundCloseMMIOFile() {
    // Gives 0 both when no file is open and when closing fails.
    return g_sharedReader.IsOpen() && g_sharedReader.Close() ? 1 : 0;
}

}  // extern "C"
