#include "Library/VeskMPEG/movie_graph.h"

#include <algorithm>
#include <string>
#include <utility>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/window/system_window.h"

namespace veskmpeg {

namespace {

using platform::audio::kMixRate;

// Stereo 16-bit frames of the mixer's format.
constexpr std::uint64_t kSoundFrameBytes = 4;
// The voice holds up to two seconds; decoding keeps a little over a
// quarter of a second queued, so that a slow round of the host's loop does
// not leave it without sound.
constexpr std::size_t kVoiceBytes = std::size_t{kMixRate} * kSoundFrameBytes * 2;
constexpr std::int64_t kSoundAheadMs = 300;
// Frames decoded ahead of the one shown, however little sound has come with
// them: a file may carry its sound well behind the frames of the same time,
// and a voice that runs dry meanwhile would leave the sound behind the
// pictures. At most 64 frames, or as many decoded frames (12 bits a pixel)
// as fill 32 MiB.
constexpr std::size_t kMaxFramesAhead = 64;
constexpr std::size_t kMaxBytesAhead = std::size_t{32} << 20;
// Sound decoded while the voice is full waits, up to ten seconds of it: a
// damaged file with a long stretch of sound and no frames loses the rest
// rather than taking the game's memory.
constexpr std::size_t kMaxHeldSoundBytes = std::size_t{kMixRate} * kSoundFrameBytes * 10;

using platform::movie::kMaxFileTimeMs;
using platform::movie::kMaxFrameMs;

std::int64_t SoundMs(std::uint64_t bytes) {
    return static_cast<std::int64_t>(bytes / kSoundFrameBytes * 1000 / kMixRate);
}

}  // namespace

std::unique_ptr<CMovieGraph> CMovieGraph::RenderFile(const std::filesystem::path& file) {
    std::string reason;
    std::unique_ptr<platform::movie::MediaDecoder> decoder =
        platform::movie::MediaDecoder::Open(file, platform::movie::MediaStreams::kVideo, &reason);
    if (decoder == nullptr) {
        platform::ReportError("movie", file.string() + ": " + reason);
        return nullptr;
    }
    std::unique_ptr<CMovieGraph> graph(new CMovieGraph);
    // A frame rate of a damaged header could hold the last frame for ages.
    graph->frameMs_ = std::clamp<std::int64_t>(decoder->GetFrameMs(), 0, kMaxFrameMs);
    const std::size_t frameBytes =
        static_cast<std::size_t>(decoder->GetWidth()) * decoder->GetHeight() * 3 / 2;
    graph->framesAheadLimit_ = std::clamp<std::size_t>(
        kMaxBytesAhead / std::max<std::size_t>(frameBytes, 1), 2, kMaxFramesAhead);
    graph->surface_ = std::make_unique<CVideoSurface>();
    if (decoder->HasSound()) {
        if (platform::Service<platform::IAudioOutput>::Get().Open()) {
            graph->voice_ = std::make_unique<platform::audio::Voice>(
                platform::audio::PcmFormat{kMixRate, 2, 16}, kVoiceBytes, true);
            graph->voice_->SetVolume(platform::audio::kSilentVolume);
        } else {
            platform::ReportWarning("movie", file.string() + ": no sound output, plays silently");
        }
    } else if (!decoder->GetSoundProblem().empty()) {
        platform::ReportWarning("movie", file.string() + ": " + decoder->GetSoundProblem());
    }
    graph->decoder_ = std::move(decoder);
    return graph;
}

CMovieGraph::~CMovieGraph() = default;

void CMovieGraph::SetOwner(Hwnd owner, const Rect& place) {
    surface_->SetOwner(owner, place);
}

void CMovieGraph::Hide() {
    surface_->Hide();
}

void CMovieGraph::SetNotifyWindow(Hwnd window, std::uint32_t message) {
    notifyWindow_ = window;
    notifyMessage_ = message;
}

bool CMovieGraph::SetVolume(std::int32_t volume) {
    if (voice_ == nullptr) {
        return false;
    }
    voice_->SetVolume(volume);
    return true;
}

void CMovieGraph::Run() {
    if (running_) {
        return;
    }
    running_ = true;
    lastTick_ = platform::timeGetTime();
    DecodeAhead();
    if (voice_ != nullptr) {
        voice_->Play(false);
    }
    // The first frame is there as soon as the play runs.
    Advance();
}

void CMovieGraph::Pause() {
    if (!running_) {
        return;
    }
    NowMs();
    running_ = false;
    if (voice_ != nullptr) {
        voice_->Stop();
    }
}

void CMovieGraph::Stop() {
    Pause();
}

std::int64_t CMovieGraph::NowMs() {
    const std::uint32_t now = platform::timeGetTime();
    if (running_ && (voice_ == nullptr || voice_->Queued() == 0)) {
        dryMs_ += platform::ElapsedMs(lastTick_, now);
    }
    lastTick_ = now;
    const std::uint64_t played = voice_ == nullptr ? 0 : pushedBytes_ - voice_->Queued();
    return SoundMs(played) + dryMs_;
}

void CMovieGraph::PushSound(const std::uint8_t* bytes, std::size_t size) {
    if (voice_ == nullptr) {
        return;
    }
    if (!heldSound_.empty()) {
        const std::size_t taken = voice_->Push(heldSound_.data(), heldSound_.size());
        pushedBytes_ += taken;
        heldSound_.erase(heldSound_.begin(),
                         heldSound_.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    if (size == 0) {
        return;
    }
    std::size_t taken = 0;
    if (heldSound_.empty()) {
        taken = voice_->Push(bytes, size);
        pushedBytes_ += taken;
    }
    const std::size_t kept = std::min(
        size - taken, kMaxHeldSoundBytes - std::min(kMaxHeldSoundBytes, heldSound_.size()));
    heldSound_.insert(heldSound_.end(), bytes + taken, bytes + taken + kept);
}

void CMovieGraph::DecodeAhead() {
    const platform::movie::MediaDecoder::SoundSink sink =
        voice_ == nullptr
            ? platform::movie::MediaDecoder::SoundSink{}
            : [this](const std::uint8_t* bytes, std::size_t size) { PushSound(bytes, size); };
    PushSound(nullptr, 0);
    while (!decodedAll_ && ahead_.size() < framesAheadLimit_ &&
           (ahead_.empty() ||
            (voice_ != nullptr && SoundMs(voice_->Queued() + heldSound_.size()) < kSoundAheadMs))) {
        Frame frame;
        if (!spare_.empty()) {
            frame.picture = std::move(spare_.back());
            spare_.pop_back();
        }
        if (!decoder_->NextVideoPicture(&frame.picture, &frame.timeMs, sink)) {
            decodedAll_ = true;
            break;
        }
        frame.timeMs = std::clamp(frame.timeMs, -kMaxFileTimeMs, kMaxFileTimeMs);
        // Program streams start their clock some way in; the play starts at
        // the first frame.
        if (framesDecoded_++ == 0) {
            firstFrameMs_ = frame.timeMs;
        }
        frame.timeMs -= firstFrameMs_;
        // A frame without a time of its own (the one the decoder holds back
        // to the end comes without) follows the one before it.
        if (framesDecoded_ > 1 && frame.timeMs <= lastDecodedMs_) {
            frame.timeMs = lastDecodedMs_ + std::clamp<std::int64_t>(frameMs_, 1, 1000);
        }
        // A damaged time stamp far ahead would hold the picture until then;
        // the frames from there on move up to follow the step allowed.
        if (framesDecoded_ > 1 && frame.timeMs - lastDecodedMs_ > kMaxFrameMs) {
            firstFrameMs_ += frame.timeMs - lastDecodedMs_ - kMaxFrameMs;
            frame.timeMs = lastDecodedMs_ + kMaxFrameMs;
        }
        lastDecodedMs_ = frame.timeMs;
        ahead_.push_back(std::move(frame));
    }
}

void CMovieGraph::PopFrame() {
    platform::movie::FramePtr picture = std::move(ahead_.front().picture);
    ahead_.pop_front();
    // The decoder's buffers go back to it now; only the frame's shell waits.
    av_frame_unref(picture.get());
    spare_.push_back(std::move(picture));
}

void CMovieGraph::Advance() {
    if (ended_) {
        return;
    }
    DecodeAhead();
    if (!running_) {
        return;
    }
    const std::int64_t now = NowMs();
    if (!ahead_.empty() && ahead_.front().timeMs <= now) {
        // Frames that came due together: the newest is shown.
        while (ahead_.size() > 1 && ahead_[1].timeMs <= now) {
            PopFrame();
        }
        lastFrameMs_ = ahead_.front().timeMs;
        if (surface_->Upload(*ahead_.front().picture)) {
            ++framesShown_;
            surface_->Repaint();
        }
        PopFrame();
        DecodeAhead();
    }
    const bool soundDone = voice_ == nullptr || (voice_->Queued() == 0 && heldSound_.empty());
    if (decodedAll_ && ahead_.empty() && soundDone && now >= lastFrameMs_ + frameMs_) {
        ended_ = true;
        Notify(decoder_->GetError() == 0 ? kEventComplete : kEventErrorAbort);
    }
}

std::uint32_t CMovieGraph::MsToNextFrame() {
    const std::int64_t now = NowMs();
    const std::int64_t next = ahead_.empty() ? lastFrameMs_ + frameMs_ : ahead_.front().timeMs;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(next - now, 0, INT32_MAX));
}

void CMovieGraph::Repaint() {
    surface_->Repaint();
}

bool CMovieGraph::GetEvent(int* code) {
    if (events_.empty()) {
        return false;
    }
    *code = events_.front();
    events_.pop_front();
    return true;
}

void CMovieGraph::Notify(int code) {
    events_.push_back(code);
    if (notifyWindow_ != 0) {
        platform::sys::PostMessage(notifyWindow_, notifyMessage_, 0, 0);
    }
}

}  // namespace veskmpeg
