#pragma once
// The game's sound, music and movies as everything below the application
// reaches them: the application's media manager implements it for the whole
// run. With none installed nothing is heard or shown: every operation does
// nothing and answers 0 (ChangeBgm answers 27, no music), and every movie
// counts as skipped.
//
// Units: volumes are percent 0..100, pans percent -100 (left) ..100 (right)
// unless said otherwise; "hundredths" are hundredths of a decibel, as the
// sound libraries take them (-10000 silence .. 0 full, pan -10000..10000).

#include <array>
#include <cstdint>

#include "platform/service.h"

// Effect channels 0..12 play positional and plain effects.
inline constexpr int kEffectChannelCount = 13;
// Music ids 0..26; 27 and beyond (and -1) mean no music.
inline constexpr int kBgmCount = 27;
// Sound ids 0..164.
inline constexpr int kEffectCount = 165;
// Movie ids 0..37.
inline constexpr int kMovieCount = 38;

// The saved sound state: what each effect channel and the ambient loop
// played, at which level, and whether it looped or was paused.
struct CSoundSnapshot {
    struct Channel {
        int soundId = -1;  // -1: nothing playing
        int loop = 0;
        int paused = 0;
        int volumePercent = 100;
        int panPercent = 0;
        int volume = 0;  // hundredths
        int pan = 0;     // hundredths
    };
    int valid = 0;
    std::array<Channel, kEffectChannelCount> channels{};
    Channel ambient;
};

// The saved music state.
struct CBgmSnapshot {
    int valid = 0;
    int musicId = -1;  // -1: none
    int positionMs = 0;
    int repeat = 0;
    int volumePercent = 100;
};

class IMediaManager {
public:
    virtual ~IMediaManager() = default;

    // --- Devices -------------------------------------------------------------
    // Takes the main window; false (and shut down) when the sound library is
    // not the one the game was made for.
    virtual bool Attach(uint32_t mainWindow) = 0;
    // Opens or closes music and sound to match the options "PlayBGM" and
    // "PlaySound"; a device that fails to open is shown (with `showErrors`)
    // and its option turned off. False only when a close failed.
    virtual bool ApplySettings(bool showErrors) = 0;
    virtual bool Shutdown() = 0;
    virtual bool InitMusic() = 0;
    virtual bool InitSound() = 0;
    virtual bool StopSound() = 0;

    // --- Music -----------------------------------------------------------------
    // Plays track `id` (repeating unless `repeat` is 0); an id outside 0..26
    // stops the music. The track and repeat flag already playing: nothing.
    virtual bool PlayBgm(int id, int repeat) = 0;
    // PlayBgm, stopping the music when it fails; the previous id.
    virtual int ChangeBgm(int id, int repeat) = 0;
    // Fades the music out in `steps` steps of 33 ms to `floorPercent` and
    // stops it.
    virtual bool StopBgm(int steps, int floorPercent) = 0;
    virtual bool IsBgmPlaying() = 0;
    virtual void SetBgmVolume(int percent) = 0;
    virtual bool GetBgmVolume(int* percent) = 0;
    // Fades the playing music down to `floor` (hundredths) and leaves it
    // playing; up to `targetPercent`.
    virtual void FadeBgmDown(int steps, int floor) = 0;
    virtual void FadeBgmUp(int steps, int targetPercent) = 0;
    virtual bool GetBgmPosition(int* milliseconds) = 0;
    // The repeat flag of the track played last; 0 after a stop.
    virtual int GetBgmRepeat() = 0;
    // The lead-in skipped at the start and the tail cut at the end of the
    // next track played (milliseconds).
    virtual void SetBgmDelay(int leadInMs, int tailMs) = 0;

    // --- Saved states --------------------------------------------------------------
    // Saves music and sound into the manager's own snapshots (and stops
    // both with `stop`); restores them. Both answer 1.
    virtual int SaveMediaState(bool stop) = 0;
    virtual int RestoreMediaState() = 0;
    virtual bool SaveSoundState(CSoundSnapshot* snapshot) = 0;
    // One-shot sounds are not played again; loops are, at their saved
    // levels, and paused ones stay paused.
    virtual bool RestoreSoundState(const CSoundSnapshot& snapshot) = 0;
    virtual bool SaveBgmState(CBgmSnapshot* snapshot) = 0;
    // Plays the saved track again from its saved position.
    virtual bool RestoreBgmState(const CBgmSnapshot& snapshot) = 0;

    // --- Effect channels, voices and the ambient loop ------------------------------
    // Effect channel 0..12 (another index does nothing), at the channel's
    // stored volume and pan.
    virtual void PlaySoundOnChannel(int channel, int id, int loop) = 0;
    virtual void StopSoundOnChannel(int channel, int steps) = 0;
    virtual bool GetChannelVolume(int channel, int* percent) = 0;
    virtual bool SetChannelVolume(int channel, int percent) = 0;
    virtual bool SetChannelPan(int channel, int panPercent) = 0;
    virtual bool IsChannelPlaying(int channel) = 0;
    virtual bool IsChannelLoop(int channel) = 0;
    // Every effect channel and the ambient loop.
    virtual bool SetSoundVolume(int percent) = 0;
    // Once, at full volume and centre, on the first idle voice channel.
    virtual bool PlayVoice(int id) = 0;
    virtual void PlayAmbientLoop(int id, int loop) = 0;
    virtual void StopAmbientLoop(int steps) = 0;
    virtual bool SetAmbientVolume(int percent) = 0;
    virtual void StopAllSounds() = 0;
    // The effects played from memory: frees them; loads the listed ids.
    virtual bool FreeEffects() = 0;
    virtual bool LoadEffects(const int* ids, int count) = 0;

    // --- Positional sounds ----------------------------------------------------------
    // Owners are map-object ids: 20 (city or building) or 21 (unit) in the
    // high 16 bits, the index in the low 16; -1 for none.
    // Plays the sound heard from screen point (x, y) of the main map; the
    // channel, or -1 when it is out of hearing or refused.
    virtual int PlaySoundAt(int id, int x, int y, int owner, int loop) = 0;
    virtual void UpdatePositionalSound(int channel) = 0;
    virtual void UpdatePositionalSounds(int owner) = 0;
    virtual void StopSoundsOfOwner(int owner, int steps) = 0;
    // Setting a percent re-pans every owned sound. The voice percent
    // scales sounds 30-47, which the map plays for units on the march; the
    // march percent scales sounds 21-22, the loops of units at work.
    virtual void SetVoiceVolume(int percent) = 0;
    virtual void SetMarchVolume(int percent) = 0;
    virtual int GetVoiceVolume() = 0;

    // --- The application and movies -----------------------------------------------
    virtual void OnActivateApp(bool active) = 0;
    // Plays movie 0..37 modally, cut short by a click when `abortable`,
    // the screen darkened by `darken` meanwhile (0: not). 1 when it played
    // or counts as played (movies off, application inactive); 0 when it
    // could not (no window, no such movie or file, one already playing).
    virtual bool PlayMovie(int movie, int abortable, int darken) = 0;
    virtual bool StopMovie() = 0;
    // The main window's messages while a movie plays: true when handled.
    virtual bool OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

// What plays with no manager: nothing. Test fakes derive from it and
// override what they note.
class CNullMediaManager : public IMediaManager {
public:
    bool Attach(uint32_t) override { return false; }
    bool ApplySettings(bool) override { return false; }
    bool Shutdown() override { return false; }
    bool InitMusic() override { return false; }
    bool InitSound() override { return false; }
    bool StopSound() override { return false; }
    bool PlayBgm(int, int) override { return false; }
    int ChangeBgm(int, int) override { return kBgmCount; }
    bool StopBgm(int, int) override { return false; }
    bool IsBgmPlaying() override { return false; }
    void SetBgmVolume(int) override {}
    bool GetBgmVolume(int*) override { return false; }
    void FadeBgmDown(int, int) override {}
    void FadeBgmUp(int, int) override {}
    bool GetBgmPosition(int*) override { return false; }
    int GetBgmRepeat() override { return 0; }
    void SetBgmDelay(int, int) override {}
    int SaveMediaState(bool) override { return 0; }
    int RestoreMediaState() override { return 0; }
    bool SaveSoundState(CSoundSnapshot*) override { return false; }
    bool RestoreSoundState(const CSoundSnapshot&) override { return false; }
    bool SaveBgmState(CBgmSnapshot*) override { return false; }
    bool RestoreBgmState(const CBgmSnapshot&) override { return false; }
    void PlaySoundOnChannel(int, int, int) override {}
    void StopSoundOnChannel(int, int) override {}
    bool GetChannelVolume(int, int*) override { return false; }
    bool SetChannelVolume(int, int) override { return false; }
    bool SetChannelPan(int, int) override { return false; }
    bool IsChannelPlaying(int) override { return false; }
    bool IsChannelLoop(int) override { return false; }
    bool SetSoundVolume(int) override { return false; }
    bool PlayVoice(int) override { return false; }
    void PlayAmbientLoop(int, int) override {}
    void StopAmbientLoop(int) override {}
    bool SetAmbientVolume(int) override { return false; }
    void StopAllSounds() override {}
    bool FreeEffects() override { return false; }
    bool LoadEffects(const int*, int) override { return false; }
    int PlaySoundAt(int, int, int, int, int) override { return 0; }
    void UpdatePositionalSound(int) override {}
    void UpdatePositionalSounds(int) override {}
    void StopSoundsOfOwner(int, int) override {}
    void SetVoiceVolume(int) override {}
    void SetMarchVolume(int) override {}
    int GetVoiceVolume() override { return 0; }
    void OnActivateApp(bool) override {}
    bool PlayMovie(int, int, int) override { return false; }
    bool StopMovie() override { return false; }
    bool OnWindowMessage(uint32_t, uintptr_t, intptr_t) override { return false; }
};

// With none installed: CNullMediaManager.
template <>
IMediaManager& platform::Service<IMediaManager>::Null();

// The installed media manager (CNullMediaManager when none is).
inline IMediaManager& Media() {
    return platform::Service<IMediaManager>::Get();
}

// Plays the movie (abortable unless `unskippable`, the screen darkened by
// one step), marks it seen in "ArtData" (movies 2..17) and saves the
// options.
void PlayMovieAndMarkSeen(int32_t movie, bool unskippable);
// A movie the player has not seen yet plays unskippable whatever is asked:
// a movie without a seen mark (outside 2..17) always does.
void PlayMovieSkippableWhenSeen(int32_t movie, bool unskippable);
