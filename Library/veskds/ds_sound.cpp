#include "Library/veskds/ds_sound.h"

#include <new>

#include "Library/veskds/report_texts.h"
#include "Library/veskds/veskds_report.h"
#include "platform/clock.h"

namespace veskds {
namespace {

using platform::audio::kMaxPan;
using platform::audio::kSilentVolume;

// The formats the mixer plays: PCM of 8 or 16 bits, one or two channels,
// with the block and byte rate that follow from them.
bool IsMixable(const WaveFormat& f) {
    const platform::audio::PcmFormat pcm{f.samplesPerSec, f.channels, f.bitsPerSample};
    return f.formatTag == 1 && pcm.IsMixable() &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

}  // namespace

CDSSound::~CDSSound() {
    DropBuffer();
}

bool CDSSound::Load(const char* name) {
    return LoadFromReader(true, name, 0);
}

bool CDSSound::LoadMemory(const void* image, size_t size) {
    return LoadFromReader(false, image, size);
}

bool CDSSound::LoadFromReader(bool fromFile, const void* source, size_t size) {
    if (buffer_ != nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    CReport& report = Report();
    const char* name = fromFile ? static_cast<const char*>(source) : nullptr;
    const unsigned address = static_cast<unsigned>(reinterpret_cast<uintptr_t>(source));
    const int imageSize = static_cast<int>(size);
    auto fail = [&](int status) {
        reader_.Close();
        data_.clear();
        format_ = WaveFormat{};
        status_ = status;
        return false;
    };
    if (!(fromFile ? reader_.Open(name) : reader_.OpenMemory(source, size))) {
        fromFile ? report.Printf(TextOf(Text::kFileOpenFailed), name ? name : "")
                 : report.Printf(TextOf(Text::kMemoryOpenFailed), address, imageSize);
        return fail(kFailed);
    }
    format_ = reader_.Format();
    const int dataSize = reader_.DataSize();
    try {
        data_.assign(static_cast<size_t>(dataSize), 0);
    } catch (const std::bad_alloc&) {
        fromFile ? report.Printf(TextOf(Text::kFileNoMemory), name)
                 : report.Printf(TextOf(Text::kMemoryNoDataMemory), dataSize, address, imageSize);
        return fail(kNoMemory);
    }
    if (reader_.Read(data_.data(), dataSize) != dataSize) {
        fromFile ? report.Printf(TextOf(Text::kFileReadFailed), name)
                 : report.Printf(TextOf(Text::kMemoryReadFailed), address, imageSize,
                                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(data_.data())),
                                 dataSize);
        return fail(kFailed);
    }
    if (!reader_.Close()) {
        fromFile ? report.Printf(TextOf(Text::kFileCloseFailed), name)
                 : report.Printf(TextOf(Text::kMemoryCloseFailed), address, imageSize);
        return fail(kFailed);
    }
    if (!CreateBuffer(false)) {
        report.Printf("%s", TextOf(Text::kBufferCreateFailed));
        report.Printf("%s", TextOf(Text::kBufferCreateFailedInit));
        data_.clear();
        status_ = kFailed;
        return false;
    }
    status_ = kOk;
    return true;
}

bool CDSSound::CreateBuffer(bool loop) {
    if (!IsMixable(format_)) {
        return false;
    }
    // Half a second of silence after a one-shot sound, in 64 bits.
    silence_ = int64_t{format_.avgBytesPerSec} * 500 / 1000;
    const size_t size = data_.size() + (loop ? 0 : static_cast<size_t>(silence_));
    // A voice that cannot be allocated is a failed buffer creation; the
    // exception must not leave the library's exported functions.
    try {
        buffer_ = std::make_unique<platform::audio::Voice>(
            platform::audio::PcmFormat{format_.samplesPerSec, format_.channels,
                                       format_.bitsPerSample},
            size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    loop_ = loop;
    return true;
}

bool CDSSound::WriteSound() {
    // The voice holds whole frames: data that ends in part of a frame plays
    // up to its last whole frame, and a one-shot buffer is silent after it.
    const size_t frameBytes = buffer_->Format().FrameBytes();
    const size_t whole = data_.size() / frameBytes * frameBytes;
    if (whole == 0 || !buffer_->Write(0, data_.data(), whole)) {
        return false;
    }
    return loop_ ||
           buffer_->Fill(whole, buffer_->Size() - whole, format_.bitsPerSample == 8 ? 0x80 : 0x00);
}

void CDSSound::DropBuffer() {
    if (buffer_ != nullptr) {
        buffer_->Stop();
        buffer_.reset();
    }
}

bool CDSSound::Play(bool loop) {
    if (buffer_ == nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    // The mixer stops a voice at once; no waiting for the buffer.
    buffer_->Stop();
    const bool newBuffer = loop != loop_;
    if (newBuffer) {
        DropBuffer();
        if (!CreateBuffer(loop)) {
            status_ = kFailed;
            return false;
        }
    }
    // Nothing to play (not one whole frame) is a failed play: the sound
    // keeps no buffer.
    if (!WriteSound()) {
        DropBuffer();
        status_ = kFailed;
        return false;
    }
    // A looping play sets the stored volume and pan, and so does the first
    // play of a new one-shot buffer, so it sounds as the looping one did.
    if (loop || newBuffer) {
        buffer_->SetVolume(volume_);
        buffer_->SetPan(pan_);
    }
    buffer_->SetPosition(0);
    buffer_->Play(loop);
    paused_ = false;
    status_ = kOk;
    return true;
}

bool CDSSound::Stop(int steps) {
    if (buffer_ == nullptr) {
        return false;
    }
    paused_ = false;
    // One step would divide by zero below: it stops at once as 0 does.
    if (steps <= 1) {
        buffer_->Stop();
        return true;
    }
    const int32_t v = buffer_->Volume();
    for (int k = 0; k < steps; ++k) {
        buffer_->SetVolume(v - (k * (v - kSilentVolume)) / (steps - 1));
        platform::Sleep(kFadeStepMs);
    }
    buffer_->SetVolume(kSilentVolume);
    buffer_->Stop();
    buffer_->SetVolume(v);
    return true;
}

bool CDSSound::Pause() {
    if (buffer_ == nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    if (buffer_->IsPlaying() && !paused_) {
        buffer_->Stop();
        paused_ = true;
        return true;
    }
    return false;
}

bool CDSSound::Resume() {
    if (buffer_ == nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    if (!paused_) {
        return false;
    }
    buffer_->Play(loop_);
    paused_ = false;
    return true;
}

bool CDSSound::IsPlaying() const {
    return buffer_ != nullptr && buffer_->IsPlaying();
}

bool CDSSound::SetVolume(int32_t volume) {
    if (buffer_ == nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    // Out of range fails rather than being clamped.
    if (volume < kSilentVolume || volume > 0) {
        Report().Printf("%s", TextOf(Text::kSetVolumeFailed));
        status_ = kFailed;
        return false;
    }
    buffer_->SetVolume(volume);
    volume_ = volume;
    return true;
}

bool CDSSound::SetPan(int32_t pan) {
    if (buffer_ == nullptr) {
        status_ = kInvalidCall;
        return false;
    }
    if (pan < -kMaxPan || pan > kMaxPan) {
        Report().Printf("%s", TextOf(Text::kSetPanFailed));
        status_ = kFailed;
        return false;
    }
    buffer_->SetPan(pan);
    pan_ = pan;
    return true;
}

int32_t CDSSound::GetVolume() const {
    return buffer_ != nullptr ? buffer_->Volume() : 0;
}

int32_t CDSSound::GetPan() const {
    return buffer_ != nullptr ? buffer_->Pan() : 0;
}

}  // namespace veskds
