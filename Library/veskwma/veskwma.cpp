/*
 * The C entry points through which a host drives one shared music player, with the player's bool
 * results turned into 1 or 0. The player and the report writer are globals built when the library
 * loads, and other code reaches them through Player() and Report(). The report functions act on
 * the writer alone, so a report can be attached before the player is initialized or opened.
 */
#include "Library/veskwma/veskwma.h"

#include "Library/veskwma/veskwma_access.h"
#include "Library/veskwma/veskwma_report.h"
#include "Library/veskwma/wma_player.h"

// Keeps the marked functions visible to the host even when the library is built with hidden
// symbols by default.
#define VESKWMA_EXPORT __attribute__((visibility("default")))

namespace veskwma {
namespace {

// Built at load: the report writer first, so that it outlives the player,
// whose shutdown may still write.
CReport g_report("VESKWMA:");
CWmaPlayer g_player;

}  // namespace

CReport& Report() {
    return g_report;
}

CWmaPlayer& Player() {
    return g_player;
}

}  // namespace veskwma

using veskwma::g_player;

extern "C" {

VESKWMA_EXPORT int WmaAudioGetVersion() {
    return 1000;
}

VESKWMA_EXPORT int WmaAudioInitialize(uint32_t window) {
    return g_player.Initialize(window) ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioOpen() {
    return g_player.Open() ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioPlay(const char* name, int repeat) {
    return g_player.Play(name, repeat) ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioNextPlay(const char* name, int repeat) {
    g_player.NextPlay(name, repeat);
    return 1;
}

VESKWMA_EXPORT void WmaAudioStop(int steps, int floor) {
    g_player.Stop(steps, floor);
}

VESKWMA_EXPORT int WmaAudioPause() {
    return g_player.Pause() ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioResume() {
    return g_player.Resume() ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioIsPlaying() {
    // Passed on without the 1 or 0 mapping used for Pause and Resume, so callers should compare it
    // with 0.
    return g_player.IsPlaying();
}

VESKWMA_EXPORT int WmaAudioIsPausing() {
    return g_player.IsPausing();
}

VESKWMA_EXPORT int WmaAudioSetVolume(int volume) {
    g_player.SetVolume(volume);
    return 1;
}

VESKWMA_EXPORT int WmaAudioGetVolume(int* volume) {
    return g_player.GetVolume(volume) ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioGetMinMaxVolume(int* minimum, int* maximum) {
    // Both pointers are checked before either is written, so a refused call changes nothing.
    if (minimum == nullptr || maximum == nullptr) {
        return 0;
    }
    *minimum = veskwma::kMinVolume;
    *maximum = veskwma::kMaxVolume;
    return 1;
}

VESKWMA_EXPORT void WmaAudioSetDelayTime(int leadInLow, int leadInHigh, int tailLow, int tailHigh) {
    // Each half goes through uint32_t first, because a low half with its top bit set is a negative
    // int and would otherwise spread ones over the high half. Low -1 with high 0 gives 4294967295,
    // about 429 seconds in units of 100 ns.
    auto join = [](int low, int high) {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 |
                                    static_cast<uint32_t>(low));
    };
    g_player.SetDelayTime(join(leadInLow, leadInHigh), join(tailLow, tailHigh));
}

VESKWMA_EXPORT int WmaAudioGetCurrentPositionTime(int64_t* position) {
    return g_player.GetCurrentPositionTime(position) ? 1 : 0;
}

VESKWMA_EXPORT int WmaAudioInitReport(int file) {
    return veskwma::Report().Attach(file);
}

VESKWMA_EXPORT void WmaAudioTermReport() {
    veskwma::Report().Detach();
}

VESKWMA_EXPORT void WmaAudioTerminate() {
    WmaAudioClose();
    g_player.Terminate();
}

VESKWMA_EXPORT void WmaAudioClose() {}
}
