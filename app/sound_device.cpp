/*
 * Plays effects on numbered channels, one looping base sound and one music track through two audio
 * libraries. SetWindow comes first, since InitMusic and OpenDevice both hand the window it keeps
 * to their library; after that, sound and music start and stop independently. A channel takes its
 * sound from a preloaded memory image when there is one, otherwise from a file in the data folder.
 * Playback calls made before their library is ready fail or do nothing, except that PlayMusic
 * still answers true. FadeMusicDown and FadeMusicUp hold the caller until the fade is over.
 */
#include "app/sound_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Library/veskds/veskds.h"
#include "Library/veskwma/veskwma.h"
#include "app/app_shared.h"
#include "game/world/media_names.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

namespace {

constexpr int kSoundLibraryVersion = 130;
constexpr uint32_t kFadeStepMs = 33;
// A track that replaces another fades it out first.
constexpr int kMusicChangeFadeSteps = 30;

// The level of step k of a fade from v towards c over `steps` steps: a
// logarithmic curve over t = (v + 10000) - k (v - c) / steps. At t = 0 (the
// music already silent) the level is silence, not the logarithm of 0.
int FadeLevel(int v, int c, int k, int steps) {
    // With v = 0, c = -10000 and 30 steps, step 15 gives t = 10000 - 5000 = 5000. The natural
    // logarithm of 0.5 is about -0.693, so the drop is 693 and the level -693: the curve falls
    // slowly at first and steeply near the end.
    const int t = (v + 10000) - (k * (v - c)) / steps;
    if (t <= 0) {
        return kSilence;
    }
    const double drop = std::log(t * 0.0001) * 10.0 * -100.0;
    return std::clamp(v - static_cast<int>(std::trunc(drop)), kSilence, 0);
}

}  // namespace

CSoundDevice::CSoundDevice(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    // Effect 0 starts out flagged, so PreloadEffects tries to cache it unless ClearPreloadFlag
    // takes the flag away first.
    preload_[0] = true;
}

CSoundDevice::~CSoundDevice() {
    Shutdown();
}

// A null or empty name finds nothing, so callers can pass on a looked-up effect name and test only
// the result.
std::optional<std::filesystem::path> CSoundDevice::FindDataFile(const char* name) const {
    if (name == nullptr || *name == '\0') {
        return std::nullopt;
    }
    return platform::FindDataFileIn(dataFolder_, name);
}

bool CSoundDevice::SetWindow(uint32_t window) {
    if (DSoundGetVersion() != kSoundLibraryVersion) {
        return false;
    }
    // Stored only after the version check, so a mismatch leaves the earlier window in place.
    window_ = window;
    return true;
}

bool CSoundDevice::InitMusic() {
    if (WmaAudioInitialize(window_) == 0) {
        musicState_ = -1;
        return false;
    }
    if (WmaAudioOpen() == 0) {
        return false;
    }
    musicState_ = 1;
    return true;
}

// The library is terminated only while music is ready, but the track's name, repeat count and
// playing mark are cleared either way, so no old track stays on record.
void CSoundDevice::TermMusic() {
    if (IsMusicReady()) {
        WmaAudioTerminate();
        musicState_ = -1;
    }
    musicName_.clear();
    musicRepeat_ = 0;
    musicPlaying_ = 0;
}

// --- Sound ---------------------------------------------------------------------------

bool CSoundDevice::OpenDevice() {
    FreePreloaded();
    // Reopening closes the channels and the old device first, because the sounds were opened on
    // that device.
    if (device_ != nullptr) {
        CloseAll();
    }
    device_ = DSoundInitialize(window_, nullptr);
    return device_ != nullptr;
}

void CSoundDevice::CloseAll() {
    FreePreloaded();
    for (Channel& channel : channels_) {
        if (channel.sound != nullptr) {
            DSoundClose(channel.sound);
        }
        channel = {};
    }
    if (device_ != nullptr) {
        DSoundTerminate(device_);
        device_ = nullptr;
    }
    // The base loop went with its device.
    baseLoop_ = nullptr;
}

void CSoundDevice::StartBaseLoop() {
    // Nothing starts without a device, when the loop is already open, or when the id is -1, which
    // means no base loop is chosen.
    if (!IsSoundReady() || baseLoop_ != nullptr || baseLoopId_ == -1) {
        return;
    }
    const std::optional<std::filesystem::path> file = FindDataFile(EffectFileName(baseLoopId_));
    if (!file) {
        platform::ReportWarning("media", "the base loop's file is missing");
        return;
    }
    baseLoop_ = DSoundOpen(device_, file->c_str());
    if (baseLoop_ != nullptr && DSoundPlay(baseLoop_, 1) == 0) {
        platform::ReportWarning("media", "the base loop does not play");
    }
}

void CSoundDevice::StopBaseLoop() {
    if (baseLoop_ != nullptr) {
        DSoundStop(baseLoop_, 0);
        baseLoop_ = nullptr;
    }
}

void* CSoundDevice::SoundOf(int channel) const {
    return IsSoundReady() && IsChannel(channel) ? channels_[channel].sound : nullptr;
}

// The channel's old sound is closed before the new one is looked up, so a call that fails later
// still silences what was playing. The id is -1 from the start and is set only once playback has
// begun, so GetChannelSoundId does not report a sound that failed.
bool CSoundDevice::PlayChannel(int channel, int id, int loop, int volume, int pan) {
    if (!IsSoundReady() || !IsChannel(channel)) {
        return false;
    }
    Channel& slot = channels_[channel];
    slot.id = -1;
    if (slot.sound != nullptr) {
        DSoundClose(slot.sound);
        slot.sound = nullptr;
    }
    // The range test must come before the arrays are indexed. An effect whose flag was cleared
    // after loading, or whose image is empty, is opened from its file instead.
    if (id >= 0 && id < kEffectCount && cacheLoaded_ && preload_[id] && !cache_[id].empty()) {
        slot.sound = DSoundOpenMem(device_, cache_[id].data(), static_cast<int>(cache_[id].size()));
    } else {
        const std::optional<std::filesystem::path> file = FindDataFile(EffectFileName(id));
        if (!file) {
            return false;
        }
        slot.sound = DSoundOpen(device_, file->c_str());
    }
    if (slot.sound == nullptr) {
        return false;
    }
    DSoundSetVolume(slot.sound, volume);
    DSoundSetPan(slot.sound, pan);
    // Only the lowest bit of loop counts: 1 and 3 repeat the sound, 0 and 2 play it once.
    if (DSoundPlay(slot.sound, loop & 1) == 0) {
        return false;
    }
    slot.id = id;
    return true;
}

bool CSoundDevice::StopChannel(int channel, int steps) {
    if (!IsSoundReady() || !IsChannel(channel)) {
        return false;
    }
    // The id is forgotten even when there is no open sound, in which case the call still returns
    // false.
    channels_[channel].id = -1;
    // The sound stays open until the channel plays again or sound closes.
    return channels_[channel].sound != nullptr && DSoundStop(channels_[channel].sound, steps) != 0;
}

void CSoundDevice::StopAllChannels() {
    for (int channel = 0; channel < kSoundChannelCount; ++channel) {
        StopChannel(channel, 0);
    }
}

bool CSoundDevice::PauseChannel(int channel) {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundPause(sound) != 0;
}

bool CSoundDevice::GetChannelVolume(int channel, int* volume) const {
    void* sound = SoundOf(channel);
    if (sound == nullptr || volume == nullptr) {
        return false;
    }
    *volume = DSoundGetVolume(sound);
    return true;
}

bool CSoundDevice::SetChannelVolume(int channel, int volume) {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundSetVolume(sound, volume) != 0;
}

bool CSoundDevice::GetChannelPan(int channel, int* pan) const {
    void* sound = SoundOf(channel);
    if (sound == nullptr || pan == nullptr) {
        return false;
    }
    *pan = DSoundGetPan(sound);
    return true;
}

bool CSoundDevice::SetChannelPan(int channel, int pan) {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundSetPan(sound, pan) != 0;
}

bool CSoundDevice::IsChannelPlaying(int channel) const {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundIsPlaying(sound) != 0;
}

bool CSoundDevice::IsChannelPaused(int channel) const {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundIsPausing(sound) != 0;
}

bool CSoundDevice::IsChannelLoop(int channel) const {
    void* sound = SoundOf(channel);
    return sound != nullptr && DSoundIsLoop(sound) != 0;
}

// Needs no device, unlike the queries built on SoundOf. It gives -1 for a channel out of range as
// well as for a stopped one.
int CSoundDevice::GetChannelSoundId(int channel) const {
    return IsChannel(channel) ? channels_[channel].id : -1;
}

bool CSoundDevice::IsPreloadFlagged(int id) const {
    return id >= 0 && id < kEffectCount && preload_[id];
}

void CSoundDevice::SetPreloadFlag(int id) {
    if (id >= 0 && id < kEffectCount) {
        preload_[id] = true;
    }
}

void CSoundDevice::ClearPreloadFlag(int id) {
    if (id >= 0 && id < kEffectCount) {
        preload_[id] = false;
    }
}

// Runs once until FreePreloaded resets cacheLoaded_. An effect flagged after that is not cached by
// another call and plays from its file.
void CSoundDevice::PreloadEffects() {
    if (cacheLoaded_) {
        return;
    }
    for (int id = 0; id < kEffectCount; ++id) {
        if (!preload_[id]) {
            continue;
        }
        const std::optional<std::filesystem::path> file = FindDataFile(EffectFileName(id));
        int size = 0;
        if (!file || DSoundOpenMMIOFile(file->c_str(), 0, &size) == 0) {
            // Clearing the flag outlasts FreePreloaded, so a later preload skips this effect
            // unless SetPreloadFlag marks it again.
            preload_[id] = false;
            continue;
        }
        std::vector<uint8_t> image(static_cast<size_t>(std::max(size, 0)));
        const int read = DSoundReadMMIOFile(image.data(), size);
        // The read and close calls take no handle, so the file is closed here, before the outcome
        // is tested and before the next effect opens its own.
        DSoundCloseMMIOFile();
        if (read != size) {
            // A partly read image would play cut short: it is opened from
            // its file instead.
            preload_[id] = false;
            continue;
        }
        cache_[id] = std::move(image);
    }
    cacheLoaded_ = true;
}

void CSoundDevice::FreePreloaded() {
    for (std::vector<uint8_t>& block : cache_) {
        block = {};
    }
    cacheLoaded_ = false;
}

// --- Music ---------------------------------------------------------------------------

bool CSoundDevice::PlayMusic(const char* name, int repeat) {
    // Only a null name gives false. A missing file or a track that will not start still returns
    // true, and then musicName_ stays empty.
    if (name == nullptr) {
        return false;
    }
    if (!IsMusicReady()) {
        return true;
    }
    musicName_.clear();
    musicRepeat_ = 0;
    musicPlaying_ = 0;
    // This asks the library, so clearing the fields above does not hide a track that is still
    // sounding.
    if (IsMusicPlaying()) {
        StopMusic(kMusicChangeFadeSteps, kSilence);
    }
    const std::optional<std::filesystem::path> file = FindDataFile(name);
    if (!file) {
        platform::ReportWarning("media", std::string("no music file ") + name);
        return true;
    }
    if (WmaAudioPlay(file->c_str(), repeat) != 0) {
        musicName_ = name;
        musicRepeat_ = repeat;
        musicPlaying_ = 1;
    }
    return true;
}

bool CSoundDevice::StopMusic(int steps, int floor) {
    if (!IsMusicReady()) {
        return false;
    }
    musicName_.clear();
    musicRepeat_ = 0;
    musicPlaying_ = 0;
    WmaAudioStop(steps, floor);
    return true;
}

// Takes the library's answer rather than musicPlaying_, which is set when a track starts and is
// not updated here when it ends by itself.
bool CSoundDevice::IsMusicPlaying() const {
    return IsMusicReady() && WmaAudioIsPlaying() != 0;
}

bool CSoundDevice::GetMusicPosition(int64_t* position) const {
    return IsMusicReady() && WmaAudioGetCurrentPositionTime(position) != 0;
}

bool CSoundDevice::SetMusicVolume(int volume) {
    if (!IsMusicReady()) {
        return false;
    }
    // The volume is remembered even if the library then refuses it.
    musicVolume_ = volume;
    return WmaAudioSetVolume(volume) != 0;
}

bool CSoundDevice::GetMusicVolume(int* volume) const {
    return IsMusicReady() && WmaAudioGetVolume(volume) != 0;
}

void CSoundDevice::FadeMusicDown(int steps, int floor) {
    int v = 0;
    if (!GetMusicVolume(&v)) {
        return;
    }
    // The target is kept between silence and the current volume, so a floor above that volume
    // cannot make the music louder.
    const int c = std::min(std::max(kSilence, floor), v);
    // With 30 steps the sleeps add up to 990 ms. With zero or fewer the loop is skipped and the
    // volume goes straight to c.
    for (int k = 0; k < steps; ++k) {
        SetMusicVolume(FadeLevel(v, c, k, steps));
        platform::Sleep(kFadeStepMs);
    }
    SetMusicVolume(c);
}

void CSoundDevice::FadeMusicUp(int steps, int target) {
    int v = 0;
    if (!GetMusicVolume(&v)) {
        return;
    }
    // The target is capped at 0 and is at least the current volume, so this call cannot make the
    // music quieter.
    const int c = std::max(std::min(0, target), v);
    // The loop below would run once for steps = 0 and divide by zero in FadeLevel.
    if (steps <= 0) {
        SetMusicVolume(c);
        return;
    }
    // The fade-down curve from c to v, run backwards: steps + 1 levels
    // rising from v.
    for (int k = 0; k <= steps; ++k) {
        // The curve can dip below its starting volume. For c = -5000 and v = -5100 the first t is
        // 4900, which gives about -5713, so the maximum holds the level at -5100.
        SetMusicVolume(std::max(v, FadeLevel(c, v, steps - k, steps)));
        platform::Sleep(kFadeStepMs);
    }
    SetMusicVolume(c);
}

void CSoundDevice::SetMusicDelay(int64_t leadIn, int64_t tail) {
    if (!IsMusicReady()) {
        return;
    }
    // The library takes each 64-bit time as two 32-bit halves. For example, 5000000000 splits into
    // low 705032704 and high 1. Going through unsigned types keeps the bit pattern of negative
    // values.
    const auto low = [](int64_t value) {
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    };
    const auto high = [](int64_t value) {
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
    };
    WmaAudioSetDelayTime(low(leadIn), high(leadIn), low(tail), high(tail));
}

void CSoundDevice::Shutdown() {
    TermMusic();
    // The base loop must stop while its device still exists; CloseAll only forgets the pointer.
    StopBaseLoop();
    CloseAll();
}
