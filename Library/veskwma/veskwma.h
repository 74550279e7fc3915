#pragma once
// libveskwma.so: music. One compressed music file at a time streamed on a
// worker thread into the process's mixer, repeated at its end when asked,
// with one queued follow-up track, a fading stop, and a lead-in and a tail
// cut from every file. Results are 1/0 unless said otherwise.

#include <cstdint>

extern "C" {

// 1000.
int WmaAudioGetVersion();
// Keeps the host window once a trial stream could open the audio output.
int WmaAudioInitialize(uint32_t window);
// Starts the worker (stopping one still running first).
int WmaAudioOpen();
// Plays a code page 950 file name (copied) from its lead-in; repeats it at
// its end unless |repeat| is 0.
int WmaAudioPlay(const char* name, int repeat);
// Queues the track that follows the present one; null empties the queue and
// lets the present track end. Always 1.
int WmaAudioNextPlay(const char* name, int repeat);
// Fades to |floor| (-10000..0) in |steps| steps of 33 ms, then stops.
void WmaAudioStop(int steps, int floor);
int WmaAudioPause();
int WmaAudioResume();
// Non-zero while a track is streamed, paused included.
int WmaAudioIsPlaying();
int WmaAudioIsPausing();
// Stores the volume (clamped to -10000..0) for every play; the playing
// track takes it at once. Always 1.
int WmaAudioSetVolume(int volume);
int WmaAudioGetVolume(int* volume);
int WmaAudioGetMinMaxVolume(int* minimum, int* maximum);
// Lead-in and tail in units of 100 ns, as low and high halves.
void WmaAudioSetDelayTime(int leadInLow, int leadInHigh, int tailLow, int tailHigh);
// The position of what is heard, in units of 100 ns.
int WmaAudioGetCurrentPositionTime(int64_t* position);
// Attaches a file descriptor to the report and answers it.
int WmaAudioInitReport(int file);
void WmaAudioTermReport();
// Stops the worker; every command then fails until WmaAudioOpen.
void WmaAudioTerminate();
// Does nothing.
void WmaAudioClose();
}
