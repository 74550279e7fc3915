#pragma once
// CMediaManager: the game's one front end for sound, music and movies. The
// application holds it for the whole run, attaches it to the main window
// once the window is shown and installs it as the game's IMediaManager (and,
// through SoundEffects(), as the commands' ISoundEffects).
//
// Over the sound device layer it keeps per-channel volumes and pans in
// percent, a voice and a march volume, positional sounds that follow their
// owners on the main map (IMainMapView), the saved sound and music states,
// the music choice, and the movie player (VeskMPEG). Everything runs on the
// UI thread; fades and music commands block it for 33 ms a step.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/media/sound_device.h"
#include "game/flow/process/sound_effects.h"
#include "game/world/files/media_manager_service.h"

// Percent volume 0..100 to hundredths of a decibel (-10000..0).
int VolumeToDb(int percent);
// Percent pan -100..100 to hundredths of a decibel (-10000..10000).
int PanToDb(int percent);

// Finds a movie's file (a table name) in the data folder: its path into
// `output`; false when it is not there. Drives and CD-ROMs do not exist
// here: the data folder is the only place a movie is looked for.
bool FindOnCdRom(const std::filesystem::path& dataFolder, std::string* output, const char* path);

// The loop function the movie library runs while a movie plays: one pass of
// the virtual windows' message pump.
void PumpForMovie();

class CMediaManager : public IMediaManager {
public:
    // The application's message box (text, type); the answer is not used.
    using MessageBoxFunction = std::function<int(const char* text, uint32_t type)>;

    // Effect, music and movie files are looked for in `dataFolder`; failures
    // to open music or sound at start-up are shown through `messageBox`
    // (null: the framework's message box on the main window).
    explicit CMediaManager(std::filesystem::path dataFolder, MessageBoxFunction messageBox = {});
    ~CMediaManager() override;
    CMediaManager(const CMediaManager&) = delete;
    CMediaManager& operator=(const CMediaManager&) = delete;

    bool Attach(uint32_t mainWindow) override;
    bool ApplySettings(bool showErrors) override;
    bool Shutdown() override;
    bool InitMusic() override;
    bool InitSound() override;
    bool StopSound() override;

    bool PlayBgm(int id, int repeat) override;
    int ChangeBgm(int id, int repeat) override;
    bool StopBgm(int steps, int floorPercent) override;
    bool IsBgmPlaying() override;
    void SetBgmVolume(int percent) override;
    bool GetBgmVolume(int* percent) override;
    void FadeBgmDown(int steps, int floor) override;
    void FadeBgmUp(int steps, int targetPercent) override;
    bool GetBgmPosition(int* milliseconds) override;
    int GetBgmRepeat() override;
    void SetBgmDelay(int leadInMs, int tailMs) override;

    int SaveMediaState(bool stop) override;
    int RestoreMediaState() override;
    bool SaveSoundState(CSoundSnapshot* snapshot) override;
    bool RestoreSoundState(const CSoundSnapshot& snapshot) override;
    bool SaveBgmState(CBgmSnapshot* snapshot) override;
    bool RestoreBgmState(const CBgmSnapshot& snapshot) override;

    void PlaySoundOnChannel(int channel, int id, int loop) override;
    void StopSoundOnChannel(int channel, int steps) override;
    bool GetChannelVolume(int channel, int* percent) override;
    bool SetChannelVolume(int channel, int percent) override;
    bool SetChannelPan(int channel, int panPercent) override;
    bool IsChannelPlaying(int channel) override;
    bool IsChannelLoop(int channel) override;
    bool SetSoundVolume(int percent) override;
    bool PlayVoice(int id) override;
    void PlayAmbientLoop(int id, int loop) override;
    void StopAmbientLoop(int steps) override;
    bool SetAmbientVolume(int percent) override;
    void StopAllSounds() override;
    bool FreeEffects() override;
    bool LoadEffects(const int* ids, int count) override;

    int PlaySoundAt(int id, int x, int y, int owner, int loop) override;
    void UpdatePositionalSound(int channel) override;
    void UpdatePositionalSounds(int owner) override;
    void StopSoundsOfOwner(int owner, int steps) override;
    void SetVoiceVolume(int percent) override;
    void SetMarchVolume(int percent) override;
    int GetVoiceVolume() override { return voicePercent_; }

    void OnActivateApp(bool active) override;
    bool PlayMovie(int movie, int abortable, int darken) override;
    bool StopMovie() override;
    bool OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The first effect channel that does not play; else, from the least
    // recently used, the first that does not loop; else the least recently
    // used; 12 when none was used yet.
    int ChooseEffectChannel();
    // The effect channels, least recently used first.
    const std::vector<int>& GetUseOrder() const { return useOrder_; }
    // The commands' short effects, played on this manager's effect channels.
    ISoundEffects& SoundEffects() { return effects_; }
    CSoundDevice& GetDevice() { return device_; }
    int GetMusicId() const { return musicId_; }
    bool IsActive() const { return active_ != 0; }

private:
    struct EffectChannel {
        int soundId = -1;
        int panPercent = 0;
        int volumePercent = 100;
        int owner = -1;
    };
    // ISoundEffects over the manager: (effect, channel) in the commands'
    // order.
    class Effects : public ISoundEffects {
    public:
        explicit Effects(CMediaManager& manager) : manager_(manager) {}
        void PlaySoundOnChannel(int effect, int channel, bool loop) override {
            manager_.PlaySoundOnChannel(channel, effect, loop ? 1 : 0);
        }

    private:
        CMediaManager& manager_;
    };

    static bool IsEffectChannel(int channel) {
        return channel >= 0 && channel < kEffectChannelCount;
    }
    // Pan and volume percent of a point heard in the listening rectangle;
    // false when it is out of hearing.
    static bool PanVolumeFromPoint(int x, int y, int* pan, int* volume);
    // The volume percent scaled for voices and marches.
    int ScaledVolume(int id, int volume) const;
    void MoveToMostRecent(int channel);
    void RemoveFromUseOrder(int channel);
    void ClearEffectChannel(int channel);
    // The application's message box.
    void ShowError(const char* text);

    std::filesystem::path dataFolder_;
    MessageBoxFunction messageBox_;
    uint32_t window_ = 0;
    CSoundDevice device_;
    int active_ = 1;
    int musicId_ = -1;
    int musicPercent_ = 100;
    std::array<EffectChannel, kEffectChannelCount> channels_{};
    int ambientPercent_ = 100;
    int ambientId_ = -1;
    int movieAbortable_ = 0;
    CSoundSnapshot soundSnapshot_;
    CBgmSnapshot bgmSnapshot_;
    std::vector<int> useOrder_;
    int voicePercent_ = 100;
    int marchPercent_ = 100;
    // A lead-in was handed to the music library for the next play only.
    bool delayPending_ = false;
    Effects effects_{*this};
};
