#pragma once
// libVeskMPEG.so: plays one MPEG movie modally in the host's real window.
// MPEGMoviePlay returns when the movie has ended, was aborted or was torn
// down; meanwhile the library pumps the host's messages or, when the host
// installed one, calls the host's loop function. The video is a 640 x 480
// picture centred in the host's client area, drawn over the host's picture;
// the sound plays on the process's mixer. The end of the movie is told to
// the host as message 1037, on which the host calls MPEGMovieCheckFinish.

#include <cstdint>

extern "C" {

int MPEGMovieGetVersion();
void MPEGMoviePlay(uint32_t window, const char* name, int abortable, int sound);
void MPEGMovieCheckFinish();
void MPEGMovieAbort();
void MPEGMovieExit();
void MPEGMoviePause();
void MPEGMovieReStart();
int MPEGMovieIsPlaying();
// The answer has no meaning.
int MPEGMovieSetKeldMsgLoop(void (*loop)());
void MPEGMovieNotifyOwnerMessage(uint32_t window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam);
// Volume in hundredths of a decibel, -10000..0; it takes effect at the next play.
void MPEGMovieSetSoundVolume(int volume);
int MPEGMovieGetSoundVolume();
}
