#pragma once
// libveskds.so: sound effects. A device per host window, whole WAVE sounds
// loaded from files or memory images and played once or looping on the
// process's mixer, with volume and pan in hundredths of a decibel, pause and
// a fading stop; and a reader that hands a host a whole WAVE file. Results
// are 1/0 or null; an unknown handle does nothing and answers 0.

#include <cstdint>

extern "C" {

int DSoundGetVersion();
void* DSoundInitialize(uint32_t window, const void* guid);
int DSoundTerminate(void* device);
void* DSoundOpen(void* device, const char* name);
void* DSoundOpenMem(void* device, const void* image, int size);
int DSoundClose(void* sound);
int DSoundPlay(void* sound, int loop);
int DSoundStop(void* sound, int steps);
int DSoundIsPlaying(void* sound);
int DSoundIsPausing(void* sound);
int DSoundIsLoop(void* sound);
int DSoundSetVolume(void* sound, int volume);
int DSoundSetPan(void* sound, int pan);
int DSoundGetVolume(void* sound);
int DSoundGetPan(void* sound);
// One function under two names; it answers 0 whatever it is given.
int DSoundGetFrequency(void* sound, int frequency);
int DSoundSetFrequency(void* sound, int frequency);
int DSoundPause(void* sound);
int DSoundResume(void* sound);
int DSoundInitReport(int file);
int DSoundTermReport();
// The whole file image through the shared reader: open (the file's size
// into *size), read it from its first byte, close.
int DSoundOpenMMIOFile(const char* name, int reserved, int* size);
int DSoundReadMMIOFile(void* buffer, int count);
int DSoundCloseMMIOFile();
}
