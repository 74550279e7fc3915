#include "Library/veskwma/wma_control.h"

#include <errno.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "Library/veskwma/report_texts.h"
#include "Library/veskwma/veskwma_report.h"
#include "platform/audio/audio_output.h"
#include "platform/file_lookup.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

namespace veskwma {

namespace {

using platform::audio::kMixRate;
using platform::movie::kMediaTimePerSecond;

constexpr std::size_t kFrameBytes = 4;
// The voice holds two seconds. The decoding thread sleeps until the mix has
// played it down to half and then decodes a second's run of packets to fill
// it again: about one look a second, whose wake-up and cold caches are paid
// once for the whole run rather than for every packet. A stop, a pause or a
// volume change still act on the voice at once, whatever it holds.
constexpr std::size_t kVoiceBytes = kMixRate * kFrameBytes * 2;
constexpr std::size_t kRefillAtBytes = kVoiceBytes / 2;

std::int64_t MediaTimeOfBytes(std::size_t bytes) {
    return static_cast<std::int64_t>(bytes / kFrameBytes) * kMediaTimePerSecond / kMixRate;
}

}  // namespace

CWmaControl::~CWmaControl() {
    ReleaseAll();
}

bool CWmaControl::CreateFilterGraph(std::uint32_t window) {
    ReleaseAll();
    if (!platform::Service<platform::IAudioOutput>::Get().Open()) {
        Report().ReportErrorIn(TextOf(Text::kSoundOutputFailed), EIO);
        return false;
    }
    voice_ =
        std::make_unique<platform::audio::Voice>(platform::audio::PcmFormat{}, kVoiceBytes, true);
    window_ = window;
    return true;
}

void CWmaControl::ReleaseAll() {
    StopDecoding();
    decoder_.reset();
    voice_.reset();
    window_ = 0;
    state_ = kStateNone;
    failStarts_ = false;
    std::lock_guard<std::mutex> hold(eventLock_);
    events_.clear();
}

bool CWmaControl::RegisterFile(const std::string& name, std::int64_t leadIn, std::int64_t tail) {
    // What the graph held before goes.
    StopDecoding();
    decoder_.reset();
    const std::optional<std::filesystem::path> file = platform::FindDataFile(name);
    if (!file) {
        Report().Printf(TextOf(Text::kFileNotFound), name.c_str());
        Report().ReportError(AVERROR(ENOENT));
        state_ = kStateNone;
        return false;
    }
    std::string reason;
    int code = 0;
    decoder_ = platform::movie::MediaDecoder::Open(*file, platform::movie::MediaStreams::kSound,
                                                   &reason, &code);
    if (decoder_ == nullptr) {
        Report().ReportErrorIn(TextOf(Text::kRenderFailed), code);
        state_ = kStateNone;
        return false;
    }
    state_ = kStateStopped;
    const std::int64_t duration = decoder_->GetDuration();
    if (duration < 0) {
        // Without a duration the positions cannot be placed: the whole file
        // plays.
        Report().ReportErrorIn(TextOf(Text::kDurationFailed), AVERROR(ENODATA));
        start_ = 0;
        stop_ = std::numeric_limits<std::int64_t>::max();
        return true;
    }
    leadIn = std::max<std::int64_t>(leadIn, 0);
    tail = std::max<std::int64_t>(tail, 0);
    start_ = duration > leadIn ? leadIn : 0;
    stop_ = duration > tail ? duration - tail : duration;
    return true;
}

bool CWmaControl::StartPlay() {
    if (!HasGraph() || decoder_ == nullptr ||
        (state_ != kStateStopped && state_ != kStatePlaying)) {
        return false;
    }
    StopDecoding();
    // Whatever fails from here leaves the stream stopped, so that the
    // worker's next look lets it go rather than stream silence.
    state_ = kStateStopped;
    if (failStarts_ || !decoder_->Seek(start_)) {
        Report().ReportErrorIn(TextOf(Text::kSetPositionFailed), AVERROR(EIO));
        return false;
    }
    handedOver_ = start_;
    pending_.clear();
    pendingAt_ = 0;
    ended_ = false;
    playStop_ = stop_;
    // A repeat, or a later start of this registration, begins at the start.
    start_ = 0;
    // The voice is filled before it plays, so that the sound starts whole.
    if (FeedVoice() == Feed::kFailed) {
        Report().ReportErrorIn(TextOf(Text::kRunFailed), decoder_->GetError());
        return false;
    }
    stopDecoding_ = false;
    try {
        decoding_ = std::thread(&CWmaControl::DecodeMain, this);
    } catch (const std::system_error& error) {
        Report().ReportErrorIn(TextOf(Text::kRunFailed), error.code().value());
        return false;
    }
    voice_->Play(false);
    state_ = kStatePlaying;
    return true;
}

bool CWmaControl::Pause() {
    if (!HasGraph() || (state_ != kStatePlaying && state_ != kStateStopped)) {
        return false;
    }
    voice_->Stop();
    state_ = kStatePaused;
    return true;
}

bool CWmaControl::Resume() {
    if (!HasGraph() || state_ != kStatePaused) {
        return false;
    }
    voice_->Play(false);
    state_ = kStatePlaying;
    return true;
}

bool CWmaControl::Stop() {
    if (!HasGraph()) {
        return false;
    }
    StopDecoding();
    if (state_ == kStatePlaying || state_ == kStatePaused) {
        state_ = kStateStopped;
    }
    return true;
}

std::size_t CWmaControl::QueuedBytes() const {
    return voice_ != nullptr ? voice_->Queued() : 0;
}

bool CWmaControl::GetPosition(std::int64_t* current, std::int64_t* stop) const {
    if (!HasGraph() || decoder_ == nullptr) {
        return false;
    }
    // What was handed over less what the voice has not played yet.
    *current = std::max<std::int64_t>(handedOver_ - MediaTimeOfBytes(voice_->Queued()), 0);
    *stop = stop_;
    return true;
}

bool CWmaControl::SetGraphVolume(int volume) {
    if (!HasGraph()) {
        return false;
    }
    voice_->SetVolume(std::clamp(volume, platform::audio::kSilentVolume, 0));
    return true;
}

bool CWmaControl::GetGraphVolume(int* volume) const {
    if (!HasGraph()) {
        return false;
    }
    *volume = voice_->Volume();
    return true;
}

bool CWmaControl::GetEvent(int* code) {
    std::lock_guard<std::mutex> hold(eventLock_);
    if (events_.empty()) {
        return false;
    }
    *code = events_.front();
    events_.pop_front();
    return true;
}

void CWmaControl::PostEvent(int code) {
    std::lock_guard<std::mutex> hold(eventLock_);
    events_.push_back(code);
}

void CWmaControl::StopDecoding() {
    if (decoding_.joinable()) {
        stopDecoding_ = true;
        voice_->CancelWait();
        decoding_.join();
    }
    if (voice_ != nullptr) {
        voice_->Stop();
        voice_->Clear();
    }
}

CWmaControl::Feed CWmaControl::FeedVoice() {
    for (;;) {
        if (pendingAt_ == pending_.size()) {
            if (ended_) {
                return Feed::kEnded;
            }
            pendingAt_ = 0;
            if (!decoder_->NextSound(&pending_, &pendingTime_)) {
                pending_.clear();
                if (decoder_->GetError() != 0) {
                    return Feed::kFailed;
                }
                ended_ = true;
                return Feed::kEnded;
            }
            if (pendingTime_ >= playStop_) {
                pending_.clear();
                ended_ = true;
                return Feed::kEnded;
            }
            // The piece that crosses the stop position is cut there. The
            // stop may lie anywhere up to the end of the range (a file
            // that plays whole, a damaged length): it is compared in media
            // time before it is turned into frames.
            const std::int64_t left = playStop_ - pendingTime_;
            if (left < MediaTimeOfBytes(pending_.size())) {
                const std::int64_t room =
                    av_rescale_rnd(left, kMixRate, kMediaTimePerSecond, AV_ROUND_DOWN);
                pending_.resize(static_cast<std::size_t>(room) * kFrameBytes);
                ended_ = true;
            }
        }
        pendingAt_ += voice_->Push(pending_.data() + pendingAt_, pending_.size() - pendingAt_);
        handedOver_ = pendingTime_ + MediaTimeOfBytes(pendingAt_);
        if (pendingAt_ < pending_.size()) {
            return Feed::kFull;
        }
    }
}

void CWmaControl::DecodeMain() {
    for (;;) {
        const Feed feed = FeedVoice();
        if (feed == Feed::kFailed) {
            PostEvent(kEventErrorAbort);
            return;
        }
        const std::size_t wakeAt = feed == Feed::kEnded ? 0 : kRefillAtBytes;
        if (!voice_->WaitUntilQueuedAtMost(wakeAt, stopDecoding_)) {
            return;
        }
        // Complete once the voice has played the last of it.
        if (feed == Feed::kEnded) {
            PostEvent(kEventComplete);
            return;
        }
    }
}

}  // namespace veskwma
