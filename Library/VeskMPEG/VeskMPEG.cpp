/*
 * Forwards a C interface to one shared CMpegPlayer; only the version query bypasses it. The entry
 * points keep no state themselves, so each call acts on whatever earlier calls left in that
 * player. Flags cross the boundary as ints.
 */
#include "Library/VeskMPEG/VeskMPEG.h"

#include "Library/VeskMPEG/mpeg_player.h"

#define VESKMPEG_EXPORT __attribute__((visibility("default")))

namespace veskmpeg {
namespace {

// Lives until the library unloads or the process exits; its constructor must not rely on other
// files' globals being initialised.
CMpegPlayer g_player;

}  // namespace

// Other files reach the player through this, since its name has internal linkage.
CMpegPlayer& Player() {
    return g_player;
}

}  // namespace veskmpeg

using veskmpeg::g_player;

extern "C" {

VESKMPEG_EXPORT int MPEGMovieGetVersion() {
    return veskmpeg::kVersion;
}

VESKMPEG_EXPORT void MPEGMoviePlay(uint32_t window, const char* name, int abortable, int sound) {
    g_player.Play(window, name, abortable != 0, sound != 0);
}

VESKMPEG_EXPORT void MPEGMovieCheckFinish() {
    g_player.CheckFinish();
}

VESKMPEG_EXPORT void MPEGMovieAbort() {
    g_player.Abort();
}

VESKMPEG_EXPORT void MPEGMovieExit() {
    g_player.Exit();
}

VESKMPEG_EXPORT void MPEGMoviePause() {
    g_player.Pause();
}

VESKMPEG_EXPORT void MPEGMovieReStart() {
    g_player.ReStart();
}

VESKMPEG_EXPORT int MPEGMovieIsPlaying() {
    return g_player.IsPlaying() ? 1 : 0;
}

VESKMPEG_EXPORT int MPEGMovieSetKeldMsgLoop(void (*loop)()) {
    g_player.SetLoopFunction(loop);
    return 0;
}

// The two message parameters are dropped; the player sees only window and message.
VESKMPEG_EXPORT void MPEGMovieNotifyOwnerMessage(uint32_t window, uint32_t message, uintptr_t,
                                                 intptr_t) {
    g_player.NotifyOwnerMessage(window, message);
}

VESKMPEG_EXPORT void MPEGMovieSetSoundVolume(int volume) {
    g_player.SetSoundVolume(volume);
}

VESKMPEG_EXPORT int MPEGMovieGetSoundVolume() {
    return g_player.GetSoundVolume();
}
}
