#pragma once
// The layer over the two sound libraries: veskds's device with 17 sound
// channels (0..12 effects, 13..15 voices, 16 the ambient loop), a preload
// cache of whole WAVE file images and the base loop (effect 0, played while
// sound is open and never a channel); and veskwma's one music stream. Every
// operation does nothing and answers 0 while its library is not open.
//
// Volumes and pans here are hundredths of a decibel. Effect and music files
// are found by their table names in the data folder.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/world/files/media_manager_service.h"

inline constexpr int kSoundChannelCount = 17;
inline constexpr int kAmbientChannel = 16;
inline constexpr int kFirstVoiceChannel = 13;
inline constexpr int kLastVoiceChannel = 15;

class CSoundDevice {
public:
    explicit CSoundDevice(std::filesystem::path dataFolder);
    virtual ~CSoundDevice();
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    // Music: veskwma opened for the host window; closed.
    virtual bool InitMusic();
    virtual void TermMusic();
    virtual bool IsMusicReady() const { return musicState_ != -1; }
    virtual bool IsSoundReady() const { return device_ != nullptr; }

    // Keeps the window when the sound library is the one the game was made
    // for (version 130); false otherwise.
    bool SetWindow(uint32_t window);
    uint32_t GetWindow() const { return window_; }

    // --- Sound ---------------------------------------------------------------------
    // Frees the cache, closes every channel and the old device, opens a new
    // one for the window.
    bool OpenDevice();
    // Frees the cache, closes every channel's sound and the device.
    void CloseAll();
    // Effect 0 looping while sound is open.
    void StartBaseLoop();
    void StopBaseLoop();
    // The base loop starts with the id set here (-1: none).
    void SetBaseLoopId(int id) { baseLoopId_ = id; }

    bool PlayChannel(int channel, int id, int loop, int volume, int pan);
    bool StopChannel(int channel, int steps);
    void StopAllChannels();
    bool PauseChannel(int channel);
    bool GetChannelVolume(int channel, int* volume) const;
    bool SetChannelVolume(int channel, int volume);
    bool GetChannelPan(int channel, int* pan) const;
    bool SetChannelPan(int channel, int pan);
    bool IsChannelPlaying(int channel) const;
    bool IsChannelPaused(int channel) const;
    bool IsChannelLoop(int channel) const;
    // The sound id the channel holds (-1 none).
    int GetChannelSoundId(int channel) const;

    // The preload flags (id 0 set at start): which effects the cache holds.
    bool IsPreloadFlagged(int id) const;
    void SetPreloadFlag(int id);
    void ClearPreloadFlag(int id);
    // Reads every flagged effect's file image into memory, once until freed;
    // an effect whose file cannot be read loses its flag.
    void PreloadEffects();
    void FreePreloaded();
    bool IsCacheLoaded() const { return cacheLoaded_; }

    // --- Music ---------------------------------------------------------------------
    // Fades out what plays (30 steps) and plays the track's file.
    bool PlayMusic(const char* name, int repeat);
    bool StopMusic(int steps, int floor);
    bool IsMusicPlaying() const;
    // The repeat flag of the track played last (0 after a stop).
    int GetMusicRepeat() const { return musicRepeat_; }
    // In units of 100 ns.
    bool GetMusicPosition(int64_t* position) const;
    bool SetMusicVolume(int volume);
    bool GetMusicVolume(int* volume) const;
    void FadeMusicDown(int steps, int floor);
    void FadeMusicUp(int steps, int target);
    // Lead-in and tail of the files registered from now on, in units of
    // 100 ns.
    void SetMusicDelay(int64_t leadIn, int64_t tail);

    void Shutdown();

    // The file a table name names in the data folder.
    std::optional<std::filesystem::path> FindDataFile(const char* name) const;

private:
    struct Channel {
        void* sound = nullptr;
        int id = -1;
    };
    bool IsChannel(int channel) const { return channel >= 0 && channel < kSoundChannelCount; }
    // The channel's open sound while sound is ready, else null.
    void* SoundOf(int channel) const;

    std::filesystem::path dataFolder_;
    uint32_t window_ = 0;
    int musicState_ = -1;
    std::string musicName_;
    int musicRepeat_ = 0;
    int musicPlaying_ = 0;
    int musicVolume_ = 0;
    std::array<Channel, kSoundChannelCount> channels_{};
    std::array<std::vector<uint8_t>, kEffectCount> cache_{};
    bool cacheLoaded_ = false;
    std::array<bool, kEffectCount> preload_{};
    void* device_ = nullptr;
    void* baseLoop_ = nullptr;
    int baseLoopId_ = -1;
};
