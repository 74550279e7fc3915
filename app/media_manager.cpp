/*
 * Turns requests made in percent, track ids and map points into calls on the sound device, which
 * works in hundredths of a decibel. The device owns the open sounds; kept here are the chosen
 * track, the percents asked for, and each effect channel's sound id, owner and order of use.
 * ApplySettings opens or closes the music and sound sides from the game options. A positional
 * sound enters through PlaySoundAt, which picks a channel and records its owner; the update
 * methods then follow that owner across the map until the sound ends or can no longer be heard,
 * and free the channel.
 */
#include "app/media_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/app_shared.h"
#include "framework/virtual_window.h"
#include "game/world/fixed_texts.h"
#include "game/world/game_options.h"
#include "game/world/media_names.h"
#include "ui/main_map_view.h"

namespace {

// The listening rectangle reaches this far beyond the visible map.
constexpr int kHearingMarginX = 102;
constexpr int kHearingMarginY = 76;
// A voice of the same id this close in pan (hundredths) is not doubled.
constexpr int kVoicePanSpread = 99;
// The same effect plays on at most this many effect channels at once.
constexpr int kMaxCopies = 2;
// Voice ids come in runs of three variants, 30..32 up to 45..47. SameSoundGroup divides the offset
// from kFirstVoice by three, so the first voice must also be the first of a group.
constexpr int kFirstVoice = 30;
constexpr int kLastVoice = 47;
constexpr int kMarchFirst = 21;
constexpr int kMarchLast = 22;
constexpr uint32_t kMbIconHand = 0x10;
// Music positions come in units of 100 ns.
constexpr int64_t kMediaTimePerMs = 10000;

bool IsVoice(int id) {
    return id >= kFirstVoice && id <= kLastVoice;
}

bool IsMarch(int id) {
    return id >= kMarchFirst && id <= kMarchLast;
}

// Equal ids, or two voices of one group of three variants.
bool SameSoundGroup(int a, int b) {
    // 31 and 32 share a group (offsets 1 and 2, both 0 after the division); 32 and 33 do not (0
    // and 1). Ids outside the voice range match only when equal.
    return a == b || (IsVoice(a) && IsVoice(b) && (a - kFirstVoice) / 3 == (b - kFirstVoice) / 3);
}

}  // namespace

// Percent to hundredths of a decibel on a natural logarithm curve: 100 gives 0, 50 gives -693, 10
// gives -2302 and 1 gives -4605. Input outside 0..100 is clamped first.
int VolumeToDb(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // Zero is taken out before the logarithm, which has no finite value there.
    if (p == 0) {
        return kSilence;
    }
    if (p == 100) {
        return 0;
    }
    const double level = std::trunc(std::log(p * 0.01) * 10.0 * 100.0);
    return std::clamp(static_cast<int>(level), kSilence, 0);
}

// The sign names the side and the size is how far the other side is lowered. -50 gives
// VolumeToDb(50) = -693 and 50 gives 693; 0 stays 0, and the two ends go straight to the full
// -10000 and 10000.
int PanToDb(int percent) {
    const int p = std::clamp(percent, -100, 100);
    int pan = 0;
    if (p == -100) {
        pan = -10000;
    } else if (p == 100) {
        pan = 10000;
    } else if (p < 0) {
        pan = VolumeToDb(p + 100);
    } else if (p > 0) {
        pan = -VolumeToDb(100 - p);
    }
    return std::clamp(pan, -10000, 10000);
}

CMediaManager::CMediaManager(std::filesystem::path dataFolder, MessageBoxFunction messageBox)
    : dataFolder_(std::move(dataFolder)),
      messageBox_(std::move(messageBox)),
      device_(dataFolder_) {}

CMediaManager::~CMediaManager() {
    Shutdown();
}

// The message box handed to the constructor is used when there is one; otherwise a virtual window
// box owned by window_ appears.
void CMediaManager::ShowError(const char* text) {
    if (messageBox_) {
        messageBox_(text, kMbIconHand);
    } else {
        VwMessageBox(window_, text, nullptr, kMbIconHand);
    }
}

// --- Devices ---------------------------------------------------------------------------

bool CMediaManager::Attach(uint32_t mainWindow) {
    window_ = mainWindow;
    // SetWindow refuses when the sound library is not the expected version. Everything is then
    // shut down and window_ returns to 0, which also makes PlayMovie refuse.
    if (!device_.SetWindow(mainWindow)) {
        Shutdown();
        window_ = 0;
        return false;
    }
    return true;
}

// Each side is touched only when its option differs from the device's present state, so applying
// unchanged settings does not interrupt what plays. A failed start does not make the result false:
// the caller sees it in the option, which is written back as 0.
bool CMediaManager::ApplySettings(bool showErrors) {
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    bool music = options.Get(GameOption::kPlayBGM) > 0;
    bool sound = options.Get(GameOption::kPlaySound) > 0;
    const bool movie = options.Get(GameOption::kPlayMovie) > 0;
    bool result = true;
    if (music != device_.IsMusicReady()) {
        if (!music) {
            device_.TermMusic();
        } else if (!InitMusic()) {
            if (showErrors) {
                ShowError(FixedTextOf(FixedTextId::kMusicStartFailed));
            }
            device_.TermMusic();
            music = false;
        }
    }
    if (sound != device_.IsSoundReady()) {
        if (!sound) {
            result = StopSound();
        } else if (!InitSound()) {
            if (showErrors) {
                ShowError(FixedTextOf(FixedTextId::kSoundStartFailed));
            }
            StopSound();
            sound = false;
        }
    }
    // A device that could not start is saved as off.
    options.SetPlayBGM(music ? 1 : 0);
    options.SetPlaySound(sound ? 1 : 0);
    options.SetPlayMovie(movie ? 1 : 0);
    return result;
}

bool CMediaManager::Shutdown() {
    window_ = 0;
    device_.Shutdown();
    return true;
}

bool CMediaManager::InitMusic() {
    if (!device_.InitMusic()) {
        return false;
    }
    // Each start of the music library resets the remembered volume to 100 percent; while the
    // application is inactive SetBgmVolume still keeps the device silent.
    SetBgmVolume(100);
    return true;
}

bool CMediaManager::InitSound() {
    // StartBaseLoop plays the id set here, so the id has to be in place before it, and the device
    // has to be open.
    device_.SetBaseLoopId(0);
    if (!device_.OpenDevice()) {
        return false;
    }
    device_.StartBaseLoop();
    return true;
}

bool CMediaManager::StopSound() {
    if (!device_.IsSoundReady()) {
        return false;
    }
    // The base loop is not one of the channels, so it is stopped by its own call while the device
    // is still open.
    device_.StopBaseLoop();
    device_.CloseAll();
    return true;
}

// --- Music ---------------------------------------------------------------------------

bool CMediaManager::PlayBgm(int id, int repeat) {
    if (!device_.IsMusicReady()) {
        return false;
    }
    bool result = true;
    if (id < 0 || id >= kBgmCount) {
        StopBgm(kMusicFadeSteps, 0);
        musicId_ = -1;
    } else if (id != musicId_ || repeat != device_.GetMusicRepeat()) {
        musicId_ = id;
        result = device_.PlayMusic(BgmFileName(id), repeat);
    }
    // A lead-in is for the one play it was set for: later tracks and
    // repeats start at their beginning.
    if (delayPending_) {
        device_.SetMusicDelay(0, 0);
        delayPending_ = false;
    }
    return result;
}

int CMediaManager::ChangeBgm(int id, int repeat) {
    // Read before PlayBgm overwrites it, so that the caller can hand the old track back later. A
    // failed play ends in StopBgm, which leaves no current track.
    const int previous = musicId_;
    if (!PlayBgm(id, repeat)) {
        StopBgm(kMusicFadeSteps, 0);
    }
    return previous;
}

bool CMediaManager::StopBgm(int steps, int floorPercent) {
    // Forgotten even if the device has nothing to stop: with the old id kept, PlayBgm could take
    // the next request for this track as already playing.
    musicId_ = -1;
    return device_.StopMusic(steps, VolumeToDb(floorPercent));
}

bool CMediaManager::IsBgmPlaying() {
    return device_.IsMusicPlaying();
}

void CMediaManager::SetBgmVolume(int percent) {
    // The percent is remembered even while the application is inactive and the device is held at
    // silence; OnActivateApp applies it when the application comes back.
    musicPercent_ = percent;
    device_.SetMusicVolume(active_ != 0 ? VolumeToDb(percent) : kSilence);
}

bool CMediaManager::GetBgmVolume(int* percent) {
    if (percent == nullptr) {
        return false;
    }
    *percent = musicPercent_;
    return true;
}

void CMediaManager::FadeBgmDown(int steps, int floor) {
    if (active_ != 0) {
        // The floor goes to the device unconverted, in hundredths of a decibel, whereas StopBgm
        // and FadeBgmUp take percents.
        device_.FadeMusicDown(steps, floor);
    }
}

void CMediaManager::FadeBgmUp(int steps, int targetPercent) {
    if (active_ != 0) {
        device_.FadeMusicUp(steps, VolumeToDb(targetPercent));
    }
}

bool CMediaManager::GetBgmPosition(int* milliseconds) {
    int64_t position = 0;
    if (milliseconds == nullptr || !device_.GetMusicPosition(&position)) {
        return false;
    }
    *milliseconds = static_cast<int>(position / kMediaTimePerMs);
    return true;
}

int CMediaManager::GetBgmRepeat() {
    return device_.GetMusicRepeat();
}

void CMediaManager::SetBgmDelay(int leadInMs, int tailMs) {
    // 64-bit products: a lead-in past 214,748 ms does not wrap.
    device_.SetMusicDelay(int64_t{leadInMs} * kMediaTimePerMs, int64_t{tailMs} * kMediaTimePerMs);
    // Set only while music is open: the device ignores the call otherwise, and PlayBgm would
    // return before reaching the code that clears the flag.
    delayPending_ = device_.IsMusicReady();
}

// --- Saved states ------------------------------------------------------------------------

int CMediaManager::SaveMediaState(bool stop) {
    // Both snapshots are taken before anything stops, because StopBgm clears musicId_ and a
    // stopped channel would be saved as idle. There is one snapshot of each kind, so a second save
    // replaces the first.
    SaveBgmState(&bgmSnapshot_);
    SaveSoundState(&soundSnapshot_);
    if (stop) {
        StopBgm(kMusicFadeSteps, 0);
        StopAllSounds();
    }
    return 1;
}

int CMediaManager::RestoreMediaState() {
    RestoreSoundState(soundSnapshot_);
    RestoreBgmState(bgmSnapshot_);
    return 1;
}

bool CMediaManager::SaveSoundState(CSoundSnapshot* snapshot) {
    if (snapshot == nullptr) {
        return false;
    }
    // Marked invalid until the device is known to be open, so that RestoreSoundState refuses a
    // snapshot whose save failed.
    snapshot->valid = 0;
    if (!device_.IsSoundReady()) {
        return false;
    }
    snapshot->valid = 1;
    // A paused sound is held as well as a playing one: it is what the
    // paused flag is kept for.
    const auto save = [this](int channel, CSoundSnapshot::Channel& record) {
        const bool paused = device_.IsChannelPaused(channel);
        if (!device_.IsChannelPlaying(channel) && !paused) {
            // Only the id is written for an idle channel. The other fields of the record may hold
            // values from an earlier save, so check soundId before reading them.
            record.soundId = -1;
            return;
        }
        record.soundId = device_.GetChannelSoundId(channel);
        record.loop = device_.IsChannelLoop(channel) ? 1 : 0;
        record.paused = paused ? 1 : 0;
        // The device's own levels are saved beside the percents because PlaySoundAt and
        // UpdatePositionalSound set the device directly and leave the channel's percents alone.
        device_.GetChannelVolume(channel, &record.volume);
        device_.GetChannelPan(channel, &record.pan);
    };
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        CSoundSnapshot::Channel& record = snapshot->channels[channel];
        record.volumePercent = channels_[channel].volumePercent;
        record.panPercent = channels_[channel].panPercent;
        save(channel, record);
    }
    snapshot->ambient.volumePercent = ambientPercent_;
    snapshot->ambient.panPercent = 0;
    save(kAmbientChannel, snapshot->ambient);
    if (snapshot->ambient.soundId != -1) {
        snapshot->ambient.soundId = ambientId_;
    }
    return true;
}

bool CMediaManager::RestoreSoundState(const CSoundSnapshot& snapshot) {
    if (!device_.IsSoundReady() || snapshot.valid == 0) {
        return false;
    }
    // Loops play again at their saved levels (paused when they were);
    // one-shot sounds are over.
    const auto restore = [this](int channel, const CSoundSnapshot::Channel& record) {
        device_.SetChannelVolume(channel, record.volume);
        device_.SetChannelPan(channel, record.pan);
        if (record.loop == 0) {
            return false;
        }
        // The loop has to be started before it can be paused, so a paused loop is played first and
        // halted right after.
        device_.PlayChannel(channel, record.soundId, 1, record.volume, record.pan);
        if (record.paused != 0) {
            device_.PauseChannel(channel);
        }
        return true;
    };
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        const CSoundSnapshot::Channel& record = snapshot.channels[channel];
        EffectChannel& state = channels_[channel];
        state.soundId = record.soundId;
        // The percents come back for idle channels too, since PlaySoundOnChannel uses them for the
        // next sound there.
        state.volumePercent = record.volumePercent;
        state.panPercent = record.panPercent;
        if (record.soundId != -1 && !restore(channel, record)) {
            state.soundId = -1;
        }
    }
    ambientId_ = snapshot.ambient.soundId;
    ambientPercent_ = snapshot.ambient.volumePercent;
    if (ambientId_ != -1 && !restore(kAmbientChannel, snapshot.ambient)) {
        ambientId_ = -1;
    }
    return true;
}

bool CMediaManager::SaveBgmState(CBgmSnapshot* snapshot) {
    if (snapshot == nullptr) {
        return false;
    }
    // A snapshot taken in silence is valid as well: its id of -1 makes RestoreBgmState stop
    // whatever plays by then.
    snapshot->valid = 1;
    if (!IsBgmPlaying()) {
        snapshot->musicId = -1;
        return true;
    }
    snapshot->musicId = musicId_;
    snapshot->repeat = device_.GetMusicRepeat();
    // Stays 0 when the device cannot tell the position, and the track then resumes from its
    // beginning.
    int position = 0;
    GetBgmPosition(&position);
    snapshot->positionMs = position;
    snapshot->volumePercent = musicPercent_;
    return true;
}

bool CMediaManager::RestoreBgmState(const CBgmSnapshot& snapshot) {
    if (snapshot.valid == 0) {
        return false;
    }
    if (snapshot.musicId < 0 || snapshot.musicId >= kBgmCount) {
        return StopBgm(kMusicFadeSteps, 0);
    }
    SetBgmVolume(snapshot.volumePercent);
    // The saved position becomes the lead-in, which the device applies to files registered
    // afterwards, so it must be set before PlayBgm. 12,500 ms is passed on as 125,000,000 units,
    // and PlayBgm clears it again after this one play.
    SetBgmDelay(snapshot.positionMs, -1);
    return PlayBgm(snapshot.musicId, snapshot.repeat);
}

// --- Effect channels, voices and the ambient loop -----------------------------------------

void CMediaManager::PlaySoundOnChannel(int channel, int id, int loop) {
    if (!IsEffectChannel(channel) || !device_.IsSoundReady()) {
        return;
    }
    const EffectChannel& state = channels_[channel];
    // Plays at the percents last set for the channel. useOrder_ is not touched, so
    // ChooseEffectChannel does not count this play as a recent use.
    device_.PlayChannel(channel, id, loop, VolumeToDb(state.volumePercent),
                        PanToDb(state.panPercent));
    channels_[channel].soundId = id;
}

void CMediaManager::StopSoundOnChannel(int channel, int steps) {
    if (!IsEffectChannel(channel) || !device_.IsSoundReady()) {
        return;
    }
    device_.StopChannel(channel, steps);
    channels_[channel].soundId = -1;
}

bool CMediaManager::GetChannelVolume(int channel, int* percent) {
    if (!IsEffectChannel(channel) || percent == nullptr) {
        return false;
    }
    *percent = channels_[channel].volumePercent;
    return true;
}

bool CMediaManager::SetChannelVolume(int channel, int percent) {
    // The device is asked first and the percent recorded only if it accepts, so a refused call
    // leaves the old value in place.
    if (!IsEffectChannel(channel) || !device_.SetChannelVolume(channel, VolumeToDb(percent))) {
        return false;
    }
    channels_[channel].volumePercent = percent;
    return true;
}

bool CMediaManager::SetChannelPan(int channel, int panPercent) {
    if (!IsEffectChannel(channel) || !device_.SetChannelPan(channel, PanToDb(panPercent))) {
        return false;
    }
    channels_[channel].panPercent = panPercent;
    return true;
}

bool CMediaManager::IsChannelPlaying(int channel) {
    return IsEffectChannel(channel) && device_.IsChannelPlaying(channel);
}

bool CMediaManager::IsChannelLoop(int channel) {
    return IsEffectChannel(channel) && device_.IsChannelLoop(channel);
}

// Sets the effect channels and the ambient loop to one level, but not the voice channels 13..15. A
// positional sound also takes this level until its next update works out its own.
bool CMediaManager::SetSoundVolume(int percent) {
    if (!device_.IsSoundReady()) {
        return false;
    }
    const int volume = VolumeToDb(percent);
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        device_.SetChannelVolume(channel, volume);
        channels_[channel].volumePercent = percent;
    }
    device_.SetChannelVolume(kAmbientChannel, volume);
    ambientPercent_ = percent;
    return true;
}

bool CMediaManager::PlayVoice(int id) {
    // Takes the first idle voice channel; when all three are busy the voice on channel 13 is cut
    // off. Voices here play once, centred and at full volume (0), whatever voicePercent_ says.
    int channel = kFirstVoiceChannel;
    for (int voice = kFirstVoiceChannel; voice <= kLastVoiceChannel; ++voice) {
        if (!device_.IsChannelPlaying(voice)) {
            channel = voice;
            break;
        }
    }
    return device_.PlayChannel(channel, id, 0, 0, 0);
}

void CMediaManager::PlayAmbientLoop(int id, int loop) {
    if (!device_.IsSoundReady()) {
        return;
    }
    ambientId_ = id;
    device_.PlayChannel(kAmbientChannel, id, loop, VolumeToDb(ambientPercent_), 0);
}

void CMediaManager::StopAmbientLoop(int steps) {
    if (!device_.IsSoundReady()) {
        return;
    }
    ambientId_ = -1;
    device_.StopChannel(kAmbientChannel, steps);
}

bool CMediaManager::SetAmbientVolume(int percent) {
    if (!device_.SetChannelVolume(kAmbientChannel, VolumeToDb(percent))) {
        return false;
    }
    ambientPercent_ = percent;
    return true;
}

void CMediaManager::StopAllSounds() {
    // Only the device is stopped. An owned channel keeps its id and owner here until
    // UpdatePositionalSound finds it no longer playing and clears it.
    device_.StopAllChannels();
}

bool CMediaManager::FreeEffects() {
    if (!device_.IsSoundReady()) {
        return false;
    }
    device_.StopAllChannels();
    device_.FreePreloaded();
    return true;
}

bool CMediaManager::LoadEffects(const int* ids, int count) {
    if (ids == nullptr || count < 0 || !device_.IsSoundReady()) {
        return false;
    }
    device_.StopAllChannels();
    // The device reads the flagged files once until freed, so the old cache must go before
    // PreloadEffects or the new ids would not be read.
    device_.FreePreloaded();
    for (int i = 0; i < count; ++i) {
        device_.SetPreloadFlag(ids[i]);
    }
    device_.PreloadEffects();
    return true;
}

// --- Positional sounds --------------------------------------------------------------------

bool CMediaManager::PanVolumeFromPoint(int x, int y, int* pan, int* volume) {
    IMainMapView& map = platform::Service<IMainMapView>::Get();
    platform::Rect area =
        map.IsShownView() ? map.GetVisibleRect() : platform::Rect{0, 0, 1024, 768};
    area.left -= kHearingMarginX;
    area.right += kHearingMarginX;
    area.top -= kHearingMarginY;
    area.bottom += kHearingMarginY;
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) {
        return false;
    }
    // The lower bounds of 1 here and on the half width keep the divisions from dividing by zero.
    const int width = std::max(area.right - area.left, 1);
    const int centre = (area.left + area.right) / 2;
    *pan = (x - area.left) * 200 / width - 100;
    *volume = 100 - std::abs(x - centre) * 50 / std::max(width / 2, 1);
    return true;
}

// Whole-number percent of a percent: a voice at 80 with voicePercent_ 50 gives 40, while 1 at 50
// gives 0, which UpdatePositionalSound treats as inaudible.
int CMediaManager::ScaledVolume(int id, int volume) const {
    if (IsVoice(id)) {
        return volume * voicePercent_ / 100;
    }
    if (IsMarch(id)) {
        return volume * marchPercent_ / 100;
    }
    return volume;
}

// useOrder_ runs from the least to the most recently used channel. Removing the channel before
// appending it keeps it in the list at most once.
void CMediaManager::MoveToMostRecent(int channel) {
    RemoveFromUseOrder(channel);
    useOrder_.push_back(channel);
}

void CMediaManager::RemoveFromUseOrder(int channel) {
    useOrder_.erase(std::remove(useOrder_.begin(), useOrder_.end(), channel), useOrder_.end());
}

void CMediaManager::ClearEffectChannel(int channel) {
    channels_[channel].soundId = -1;
    channels_[channel].owner = -1;
    RemoveFromUseOrder(channel);
}

// Prefers the lowest idle channel, then the least recently used one that is not a loop, and only
// then the oldest loop. If all are busy and none is in useOrder_, the last effect channel is
// taken.
int CMediaManager::ChooseEffectChannel() {
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        if (!device_.IsChannelPlaying(channel)) {
            return channel;
        }
    }
    for (const int channel : useOrder_) {
        if (!device_.IsChannelLoop(channel)) {
            return channel;
        }
    }
    return useOrder_.empty() ? kEffectChannelCount - 1 : useOrder_.front();
}

// Returns the channel used, or -1 when nothing is started: sound closed, the point out of hearing,
// too many copies, or a like voice already playing from nearly the same direction.
int CMediaManager::PlaySoundAt(int id, int x, int y, int owner, int loop) {
    if (!device_.IsSoundReady()) {
        return -1;
    }
    int panPercent = 0;
    int volumePercent = 0;
    if (!PanVolumeFromPoint(x, y, &panPercent, &volumePercent)) {
        return -1;
    }
    volumePercent = ScaledVolume(id, volumePercent);
    const int pan = PanToDb(panPercent);
    const int volume = VolumeToDb(volumePercent);
    int copies = 0;
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        if (!device_.IsChannelPlaying(channel) || device_.GetChannelSoundId(channel) != id) {
            continue;
        }
        ++copies;
        // The same voice at pan percents -4 and 4 lies 80 apart (-40 and 40) and is dropped; at -5
        // and 5 it lies 102 apart and may play.
        int playing = 0;
        if (IsVoice(id) && device_.GetChannelPan(channel, &playing) &&
            std::abs(playing - pan) <= kVoicePanSpread) {
            return -1;
        }
    }
    // Copies are counted across all owners, the asking one included, before its own channel is
    // looked up. With two already playing, the request ends here and replaces neither.
    if (copies >= kMaxCopies) {
        return -1;
    }
    int channel = ChooseEffectChannel();
    // An owner has one channel per sound group: its voice 32 takes over the channel of its voice
    // 31 rather than sounding on top of it.
    if (owner != -1) {
        for (int mine = 0; mine < kEffectChannelCount; ++mine) {
            if (channels_[mine].owner != owner || !SameSoundGroup(channels_[mine].soundId, id)) {
                continue;
            }
            channel = mine;
            // A loop asked for again keeps running and only has its level and pan refreshed from
            // the owner's map position, so repeated requests do not restart it.
            if (device_.IsChannelLoop(mine) && loop != 0) {
                UpdatePositionalSound(mine);
                return mine;
            }
            break;
        }
    }
    device_.PlayChannel(channel, id, loop, volume, pan);
    channels_[channel].soundId = id;
    channels_[channel].owner = owner;
    MoveToMostRecent(channel);
    return channel;
}

// Keeps the sound only while the map is shown, the owner has a position, the channel still plays
// and the point is within hearing. If one of these fails, the channel is stopped at once and given
// up.
void CMediaManager::UpdatePositionalSound(int channel) {
    if (!IsEffectChannel(channel) || channels_[channel].owner == -1) {
        return;
    }
    IMainMapView& map = platform::Service<IMainMapView>::Get();
    platform::Point at;
    int panPercent = 0;
    int volumePercent = 0;
    if (map.IsShownView() && map.GetOwnerPosition(channels_[channel].owner, &at) &&
        device_.IsChannelPlaying(channel) &&
        PanVolumeFromPoint(at.x, at.y, &panPercent, &volumePercent)) {
        volumePercent = ScaledVolume(channels_[channel].soundId, volumePercent);
        // A volume that comes to 0 ends the sound instead of leaving it running unheard, so
        // turning the voices to 0 and up again does not bring back a loop.
        if (volumePercent != 0) {
            device_.SetChannelPan(channel, PanToDb(panPercent));
            device_.SetChannelVolume(channel, VolumeToDb(volumePercent));
            MoveToMostRecent(channel);
            return;
        }
    }
    device_.StopChannel(channel, 0);
    ClearEffectChannel(channel);
}

void CMediaManager::UpdatePositionalSounds(int owner) {
    // Goes by channel number and not through useOrder_, because each update moves or removes
    // entries there. An owner of -1 means every owned channel; sounds without an owner are left
    // alone.
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        if (channels_[channel].owner != -1 && (owner == -1 || channels_[channel].owner == owner)) {
            UpdatePositionalSound(channel);
        }
    }
}

void CMediaManager::StopSoundsOfOwner(int owner, int steps) {
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        if (channels_[channel].owner != -1 && (owner == -1 || channels_[channel].owner == owner)) {
            device_.StopChannel(channel, steps);
            ClearEffectChannel(channel);
        }
    }
}

void CMediaManager::SetVoiceVolume(int percent) {
    voicePercent_ = percent;
    // Takes effect at once on positional sounds already playing; the voices started by PlayVoice
    // have no owner and keep their level.
    UpdatePositionalSounds(-1);
}

void CMediaManager::SetMarchVolume(int percent) {
    marchPercent_ = percent;
    UpdatePositionalSounds(-1);
}
