#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_output.h"

namespace platform::audio {
namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;
constexpr int32_t kUnityGain = 1 << 15;

int32_t Q15(double gain) {
    return static_cast<int32_t>(std::lround(gain * kUnityGain));
}

// One channel of one frame as a signed 16-bit value.
template <int Bits>
int32_t SampleAt(const uint8_t* frame, int channel) {
    if constexpr (Bits == 8) {
        return (int32_t{frame[channel]} - 128) * 256;
    } else {
        int16_t value;
        std::memcpy(&value, frame + 2 * channel, sizeof value);
        return value;
    }
}

// Adds n frames at the mixer's rate, read straight from `src`.
template <int Bits, int Channels>
void MixRun(const uint8_t* src, size_t n, int32_t* acc, int32_t gainLeft, int32_t gainRight) {
    constexpr size_t kFrameBytes = Channels * Bits / 8;
    for (size_t f = 0; f < n; ++f) {
        const uint8_t* frame = src + f * kFrameBytes;
        const int32_t left = SampleAt<Bits>(frame, 0);
        const int32_t right = Channels == 2 ? SampleAt<Bits>(frame, 1) : left;
        acc[2 * f] += (left * gainLeft) >> 15;
        acc[2 * f + 1] += (right * gainRight) >> 15;
    }
}

using RunFunction = void (*)(const uint8_t*, size_t, int32_t*, int32_t, int32_t);

RunFunction RunFor(const PcmFormat& format) {
    if (format.bits == 8) {
        return format.channels == 1 ? MixRun<8, 1> : MixRun<8, 2>;
    }
    return format.channels == 1 ? MixRun<16, 1> : MixRun<16, 2>;
}

int32_t ReadSample(const PcmFormat& format, const uint8_t* frame, int channel) {
    const int c = format.channels == 2 ? channel : 0;
    return format.bits == 8 ? SampleAt<8>(frame, c) : SampleAt<16>(frame, c);
}

}  // namespace

double GainOfLevel(int32_t level) {
    if (level <= kSilentVolume) {
        return 0.0;
    }
    return std::pow(10.0, std::min(level, 0) / 2000.0);
}

Voice::Voice(const PcmFormat& format, size_t bytes, bool stream)
    : mixer_(Mixer::Instance()),
      format_(format),
      stream_(stream),
      data_(bytes / format.FrameBytes() * format.FrameBytes(), format.bits == 8 ? 0x80 : 0),
      frameCount_(bytes / format.FrameBytes()),
      step_((uint64_t{format.rate} << 32) / kMixRate) {
    UpdateGains();
    mixer_.Add(this);
}

Voice::~Voice() {
    mixer_.Remove(this);
}

bool Voice::Write(size_t offset, const void* bytes, size_t size) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    if (offset > data_.size() || size > data_.size() - offset) {
        return false;
    }
    if (size != 0) {
        std::memcpy(data_.data() + offset, bytes, size);
    }
    return true;
}

bool Voice::Fill(size_t offset, size_t size, uint8_t value) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    if (offset > data_.size() || size > data_.size() - offset) {
        return false;
    }
    std::memset(data_.data() + offset, value, size);
    return true;
}

std::vector<uint8_t> Voice::Bytes() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return data_;
}

size_t Voice::Push(const void* bytes, size_t size) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    const size_t frameBytes = format_.FrameBytes();
    const size_t frames = std::min(size / frameBytes, frameCount_ - queuedFrames_);
    const uint8_t* src = static_cast<const uint8_t*>(bytes);
    size_t write = (readFrame_ + queuedFrames_) % std::max<size_t>(frameCount_, 1);
    for (size_t done = 0; done < frames;) {
        const size_t run = std::min(frames - done, frameCount_ - write);
        std::memcpy(data_.data() + write * frameBytes, src + done * frameBytes, run * frameBytes);
        done += run;
        write = (write + run) % frameCount_;
    }
    queuedFrames_ += frames;
    return frames * frameBytes;
}

size_t Voice::Queued() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return queuedFrames_ * format_.FrameBytes();
}

void Voice::ClearQueue() {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    queuedFrames_ = 0;
    readFrame_ = 0;
    position_ = 0;
}

void Voice::Play(bool loop) {
    // Opening the device may start its thread, which takes the mixer's lock.
    Service<IAudioOutput>::Get().Open();
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    loop_ = loop;
    playing_ = true;
    if (!stream_ && (position_ >> 32) >= frameCount_) {
        position_ = 0;
    }
}

void Voice::Stop() {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    playing_ = false;
}

bool Voice::IsPlaying() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return playing_;
}

bool Voice::IsLooping() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return loop_;
}

void Voice::SetPosition(size_t offset) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    position_ = uint64_t{std::min(offset / format_.FrameBytes(), frameCount_)} << 32;
}

size_t Voice::Position() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return static_cast<size_t>(position_ >> 32) * format_.FrameBytes();
}

void Voice::SetVolume(int32_t volume) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    volume_ = std::clamp(volume, kSilentVolume, 0);
    UpdateGains();
}

int32_t Voice::Volume() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return volume_;
}

void Voice::SetPan(int32_t pan) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    pan_ = std::clamp(pan, -kMaxPan, kMaxPan);
    UpdateGains();
}

int32_t Voice::Pan() const {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    return pan_;
}

void Voice::UpdateGains() {
    const double gain = GainOfLevel(volume_);
    // A pan to the right lowers the left side by its level, and the other way.
    gainLeft_ = Q15(gain * GainOfLevel(pan_ > 0 ? -pan_ : 0));
    gainRight_ = Q15(gain * GainOfLevel(pan_ < 0 ? pan_ : 0));
}

void Voice::MixInto(int32_t* acc, size_t frames) {
    if (frameCount_ == 0) {
        playing_ = false;
        return;
    }
    const size_t frameBytes = format_.FrameBytes();
    const uint8_t* data = data_.data();
    if (step_ == kOne) {
        const RunFunction run = RunFor(format_);
        while (frames > 0) {
            size_t index;
            size_t available;
            if (stream_) {
                if (queuedFrames_ == 0) {
                    return;
                }
                index = readFrame_;
                available = std::min(queuedFrames_, frameCount_ - readFrame_);
            } else {
                index = static_cast<size_t>(position_ >> 32);
                available = frameCount_ - index;
            }
            const size_t n = std::min(frames, available);
            run(data + index * frameBytes, n, acc, gainLeft_, gainRight_);
            acc += 2 * n;
            frames -= n;
            if (stream_) {
                readFrame_ = (readFrame_ + n) % frameCount_;
                queuedFrames_ -= n;
                continue;
            }
            position_ += uint64_t{n} << 32;
            if ((position_ >> 32) >= frameCount_) {
                if (!loop_) {
                    playing_ = false;
                    return;
                }
                position_ = 0;
            }
        }
        return;
    }
    // Another rate: linear interpolation between neighbouring frames.
    for (size_t f = 0; f < frames; ++f) {
        size_t index;
        size_t next;
        if (stream_) {
            if (queuedFrames_ == 0) {
                return;
            }
            index = readFrame_;
            next = queuedFrames_ > 1 ? (readFrame_ + 1) % frameCount_ : readFrame_;
        } else {
            index = static_cast<size_t>(position_ >> 32);
            next = index + 1 < frameCount_ ? index + 1 : (loop_ ? 0 : index);
        }
        const int32_t frac = static_cast<int32_t>((position_ >> 17) & 0x7FFF);
        const uint8_t* a = data + index * frameBytes;
        const uint8_t* b = data + next * frameBytes;
        const int32_t l0 = ReadSample(format_, a, 0);
        const int32_t r0 = ReadSample(format_, a, 1);
        const int32_t left = l0 + (((ReadSample(format_, b, 0) - l0) * frac) >> 15);
        const int32_t right = r0 + (((ReadSample(format_, b, 1) - r0) * frac) >> 15);
        acc[2 * f] += (left * gainLeft_) >> 15;
        acc[2 * f + 1] += (right * gainRight_) >> 15;
        position_ += step_;
        const size_t whole = static_cast<size_t>(position_ >> 32);
        if (stream_) {
            const size_t used = std::min(whole, queuedFrames_);
            readFrame_ = (readFrame_ + used) % frameCount_;
            queuedFrames_ -= used;
            position_ &= kOne - 1;
        } else if (whole >= frameCount_) {
            if (!loop_) {
                playing_ = false;
                return;
            }
            position_ -= uint64_t{frameCount_} << 32;
        }
    }
}

Mixer& Mixer::Instance() {
    // Never destroyed: voices held by other libraries' static objects leave
    // it at the end of the process, after this library's statics are gone.
    static Mixer* const mixer = new Mixer;
    return *mixer;
}

void Mixer::Mix(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    acc_.assign(frames * kMixChannels, 0);
    for (Voice* voice : voices_) {
        if (voice->playing_) {
            voice->MixInto(acc_.data(), frames);
        }
    }
    for (size_t i = 0; i < acc_.size(); ++i) {
        out[i] = static_cast<int16_t>(std::clamp(acc_[i], -32768, 32767));
    }
}

size_t Mixer::VoiceCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return voices_.size();
}

void Mixer::Add(Voice* voice) {
    std::lock_guard<std::mutex> hold(lock_);
    voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
    std::lock_guard<std::mutex> hold(lock_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

}  // namespace platform::audio
