/*
 * Sums the playing voices into one stereo stream. Mixer::Mix takes the request in chunks, lets
 * each playing voice add itself to a 32-bit accumulator through MixInto, and clips the sum to 16
 * bits. Voices at the mixer's rate are read frame for frame; others are interpolated, in fast runs
 * where a buffer allows it and singly at its end and for streams. A voice enters the mixer's list
 * when constructed and leaves it when destroyed. Its changing state is guarded by the mixer's
 * single mutex, which UpdateGains, WakeFeeder and MixInto don't take themselves.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "platform/audio/audio_output.h"

namespace platform::audio {
namespace {

// One whole frame in 32.32 fixed point: the upper 32 bits count frames, the lower 32 hold the
// fraction, so frame 1.5 is 0x180000000.
constexpr uint64_t kOne = uint64_t{1} << 32;
// Gains are Q14 so that unity fits a signed 16-bit lane.
constexpr int kGainBits = 14;
constexpr int32_t kUnityGain = 1 << kGainBits;

// A gain of 0.5 becomes 8192. GainOfLevel never exceeds 1.0, so the gains made from it stay within
// 0..16384.
int32_t FixedGain(double gain) {
    return static_cast<int32_t>(std::lround(gain * kUnityGain));
}

// One channel of one frame as a signed 16-bit value.
template <int Bits>
inline __attribute__((always_inline)) int32_t SampleAt(const uint8_t* frame, int channel) {
    if constexpr (Bits == 8) {
        // Unsigned 8-bit sound rests at 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512, on the same scale as 16-bit samples.
        return (int32_t{frame[channel]} - 128) * 256;
    } else {
        int16_t value;
        // Copied rather than read through a cast pointer, because the bytes carry no promise of
        // int16_t alignment.
        std::memcpy(&value, frame + 2 * channel, sizeof value);
        return value;
    }
}

// Adds n frames at the mixer's rate, read straight from `src`.
template <int Bits, int Channels>
inline __attribute__((always_inline)) void MixRun(const uint8_t* src, size_t n, int32_t* acc,
                                                  int32_t gainLeft, int32_t gainRight) {
    constexpr size_t kFrameBytes = Channels * Bits / 8;
    for (size_t f = 0; f < n; ++f) {
        const uint8_t* frame = src + f * kFrameBytes;
        const int32_t left = SampleAt<Bits>(frame, 0);
        const int32_t right = Channels == 2 ? SampleAt<Bits>(frame, 1) : left;
        // A full-scale sample times unity gain is 2^29 in size, so the product fits 32 bits before
        // the shift takes the Q14 scale off again.
        acc[2 * f] += (left * gainLeft) >> kGainBits;
        acc[2 * f + 1] += (right * gainRight) >> kGainBits;
    }
}

// Adds n frames at another rate from position `pos` (32.32 frames), every
// frame and its successor inside `src`; answers the position after them.
template <int Bits, int Channels>
inline __attribute__((always_inline)) uint64_t ResampleRun(const uint8_t* src, uint64_t pos,
                                                           uint64_t step, size_t n, int32_t* acc,
                                                           int32_t gainLeft, int32_t gainRight) {
    constexpr size_t kFrameBytes = Channels * Bits / 8;
    for (size_t f = 0; f < n; ++f) {
        const uint8_t* a = src + static_cast<size_t>(pos >> 32) * kFrameBytes;
        const uint8_t* b = a + kFrameBytes;
        // The top 15 bits of the fraction; half a frame gives 16384. More bits would not do: two
        // samples can differ by 65535, and 65535 × 32767 only just fits a signed 32-bit value.
        const int32_t frac = static_cast<int32_t>((pos >> 17) & 0x7FFF);
        const int32_t l0 = SampleAt<Bits>(a, 0);
        const int32_t left = l0 + (((SampleAt<Bits>(b, 0) - l0) * frac) >> 15);
        int32_t right = left;
        if constexpr (Channels == 2) {
            const int32_t r0 = SampleAt<Bits>(a, 1);
            right = r0 + (((SampleAt<Bits>(b, 1) - r0) * frac) >> 15);
        }
        acc[2 * f] += (left * gainLeft) >> kGainBits;
        acc[2 * f + 1] += (right * gainRight) >> kGainBits;
        pos += step;
    }
    return pos;
}

using RunFunction = void (*)(const uint8_t*, size_t, int32_t*, int32_t, int32_t);
using ResampleFunction = uint64_t (*)(const uint8_t*, uint64_t, uint64_t, size_t, int32_t*, int32_t,
                                      int32_t);

// The weights of four output frames for _mm_madd_epi16 against pairs
// (frame, next frame): lanes (g - w, w) with w = frac × g, frac in Q14 from
// the low 32 bits of each position, for the gains of `gains` (16-bit lanes
// g0 g0 g1 g1 ...). Answers the weights of frames 0-1 and 2-3 for stereo
// (gains left, left, right, right, ...).
inline void StereoWeights(uint64_t pos, uint64_t step, __m128i gains, __m128i& w01, __m128i& w23) {
    // The cast to 32 bits drops the whole frames and the shift by 18 leaves 14 bits of fraction,
    // at most 16383, so the signed pack below cannot saturate. _mm_set_epi32 takes the highest
    // lane first, hence the order from pos + 3 * step down to pos.
    const __m128i frac =
        _mm_set_epi32(static_cast<int>(static_cast<uint32_t>(pos + 3 * step) >> 18),
                      static_cast<int>(static_cast<uint32_t>(pos + 2 * step) >> 18),
                      static_cast<int>(static_cast<uint32_t>(pos + step) >> 18),
                      static_cast<int>(static_cast<uint32_t>(pos) >> 18));
    // Each frame's fraction in four 16-bit lanes, times 4 for the high product.
    const __m128i f16 = _mm_slli_epi16(_mm_packs_epi32(frac, frac), 2);
    // Doubled here and again by the 32-bit unpacks below, a frame's fraction fills four lanes: one
    // pair for left, one for right.
    const __m128i pairs = _mm_unpacklo_epi16(f16, f16);
    const __m128i odd = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    auto weights = [&](__m128i f) {
        // The high half of (4 × frac) × g is frac × g >> 14. Halfway between frames at unity gain:
        // 32768 × 16384 >> 16 = 8192, leaving 8192 for the first frame as well.
        const __m128i w = _mm_mulhi_epu16(f, gains);
        const __m128i w0 = _mm_sub_epi16(gains, w);
        // The mask puts w in the upper half of each 32-bit lane and g - w in the lower, matching
        // the (frame, next) order of the sample pairs. The two weights add up to g, so
        // interpolation and gain take one multiplication.
        return _mm_or_si128(_mm_and_si128(odd, w), _mm_andnot_si128(odd, w0));
    };
    w01 = weights(_mm_unpacklo_epi32(pairs, pairs));
    w23 = weights(_mm_unpackhi_epi32(pairs, pairs));
}

// 16-bit stereo at another rate, four frames at a time with SSE2.
uint64_t Resample16StereoSse2(const uint8_t* src, uint64_t pos, uint64_t step, size_t n,
                              int32_t* acc, int32_t gainLeft, int32_t gainRight) {
    // Highest lane first again: in memory order the lanes read left, left, right, right, twice
    // over, once for each of the two frames in a register.
    const __m128i gains =
        _mm_set_epi16(static_cast<int16_t>(gainRight), static_cast<int16_t>(gainRight),
                      static_cast<int16_t>(gainLeft), static_cast<int16_t>(gainLeft),
                      static_cast<int16_t>(gainRight), static_cast<int16_t>(gainRight),
                      static_cast<int16_t>(gainLeft), static_cast<int16_t>(gainLeft));
    // A frame and the next as (left, left', right, right').
    auto pairOf = [&](uint64_t p) {
        // Loads eight bytes, a frame and its successor, so the caller must keep the successor of
        // the last frame inside the buffer as well.
        const __m128i v = _mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(src + static_cast<size_t>(p >> 32) * 4));
        return _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 1, 2, 0));
    };
    size_t f = 0;
    for (; f + 4 <= n; f += 4) {
        __m128i w01;
        __m128i w23;
        StereoWeights(pos, step, gains, w01, w23);
        const __m128i p01 = _mm_unpacklo_epi64(pairOf(pos), pairOf(pos + step));
        const __m128i p23 = _mm_unpacklo_epi64(pairOf(pos + 2 * step), pairOf(pos + 3 * step));
        __m128i* out = reinterpret_cast<__m128i*>(acc + 2 * f);
        // The multiply-add yields one 32-bit value per channel, so a register holds two stereo
        // frames, and four output frames fill out and out + 1.
        _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out),
                                            _mm_srai_epi32(_mm_madd_epi16(p01, w01), kGainBits)));
        _mm_storeu_si128(out + 1,
                         _mm_add_epi32(_mm_loadu_si128(out + 1),
                                       _mm_srai_epi32(_mm_madd_epi16(p23, w23), kGainBits)));
        pos += 4 * step;
    }
    // The scalar loop finishes the zero to three frames left over: of 10 frames, eight go through
    // the loop above and two through here.
    return ResampleRun<16, 2>(src, pos, step, n - f, acc + 2 * f, gainLeft, gainRight);
}

// Each loop is built twice, for AVX2 and for the baseline, and the one the
// processor can run is chosen when the library is loaded.
#define KELD_MIX_LOOP(name, bits, channels)                                                \
    __attribute__((target_clones("avx2", "default"))) void name(                           \
        const uint8_t* src, size_t n, int32_t* acc, int32_t gainLeft, int32_t gainRight) { \
        MixRun<bits, channels>(src, n, acc, gainLeft, gainRight);                          \
    }
#define KELD_RESAMPLE_LOOP(name, bits, channels)                                                   \
    __attribute__((target_clones("avx2", "default"))) uint64_t name(                               \
        const uint8_t* src, uint64_t pos, uint64_t step, size_t n, int32_t* acc, int32_t gainLeft, \
        int32_t gainRight) {                                                                       \
        return ResampleRun<bits, channels>(src, pos, step, n, acc, gainLeft, gainRight);           \
    }
// MixRun and ResampleRun are forced inline so that each clone compiles the loop for its own
// instruction set. Resampling 16-bit stereo is absent from the list because Resample16StereoSse2
// does it.
KELD_MIX_LOOP(Mix8Mono, 8, 1)
KELD_MIX_LOOP(Mix8Stereo, 8, 2)
KELD_MIX_LOOP(Mix16Mono, 16, 1)
KELD_MIX_LOOP(Mix16Stereo, 16, 2)
KELD_RESAMPLE_LOOP(Resample8Mono, 8, 1)
KELD_RESAMPLE_LOOP(Resample8Stereo, 8, 2)
KELD_RESAMPLE_LOOP(Resample16Mono, 16, 1)
#undef KELD_MIX_LOOP
#undef KELD_RESAMPLE_LOOP

RunFunction RunFor(const PcmFormat& format) {
    // Whatever is not 8-bit is taken as 16-bit, and whatever is not mono as stereo, so the format
    // must have passed IsMixable before a voice is made.
    if (format.bits == 8) {
        return format.channels == 1 ? Mix8Mono : Mix8Stereo;
    }
    return format.channels == 1 ? Mix16Mono : Mix16Stereo;
}

ResampleFunction ResampleFor(const PcmFormat& format) {
    if (format.bits == 8) {
        return format.channels == 1 ? Resample8Mono : Resample8Stereo;
    }
    return format.channels == 1 ? Resample16Mono : Resample16StereoSse2;
}

int32_t ReadSample(const PcmFormat& format, const uint8_t* frame, int channel) {
    // Mono frames answer channel 0 for either side, so MixInto can ask for left and right without
    // looking at the format.
    const int c = format.channels == 2 ? channel : 0;
    return format.bits == 8 ? SampleAt<8>(frame, c) : SampleAt<16>(frame, c);
}

}  // namespace

double GainOfLevel(int32_t level) {
    // The formula alone would give 0.00001 at -10000, not zero, so silence is cut off here. Above
    // it, -2000 gives 0.1, and levels over 0 are held at 1.0.
    if (level <= kSilentVolume) {
        return 0.0;
    }
    return std::pow(10.0, std::min(level, 0) / 2000.0);
}

// A trailing part of a frame is dropped: 10 bytes of 16-bit stereo make 2 frames in 8 bytes. The
// step is the number of source frames per output frame, 2.0 for 44100 Hz and 0.5 for 11025 Hz.
// Unsigned 8-bit silence is 0x80, not 0.
Voice::Voice(const PcmFormat& format, size_t bytes, bool stream)
    : mixer_(Mixer::Instance()),
      format_(format),
      stream_(stream),
      data_(bytes / format.FrameBytes() * format.FrameBytes(), format.bits == 8 ? 0x80 : 0),
      frameCount_(bytes / format.FrameBytes()),
      step_((uint64_t{format.rate} << 32) / kMixRate) {
    UpdateGains();
    // Registered last, because from here on the mix on another thread can find this voice.
    mixer_.Add(this);
}

Voice::~Voice() {
    // Remove waits for the lock, so a mix under way finishes with this voice before its buffer is
    // freed.
    mixer_.Remove(this);
}

bool Voice::Write(size_t offset, const void* bytes, size_t size) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    // Subtracting after the first test avoids offset + size, which could wrap around and pass for
    // a small number.
    if (offset > data_.size() || size > data_.size() - offset) {
        return false;
    }
    if (size != 0) {
        std::memcpy(data_.data() + offset, bytes, size);
    }
    return true;
}

bool Voice::Fill(size_t offset, size_t size, uint8_t value) {
    // The value is stored as a raw byte, so silence is 0x80 in an 8-bit buffer and 0 in a 16-bit
    // one.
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
    // The divisor of at least 1 covers a voice without frames; its room is zero, so the loop and
    // its own modulo never run.
    size_t write = (readFrame_ + queuedFrames_) % std::max<size_t>(frameCount_, 1);
    for (size_t done = 0; done < frames;) {
        // A run stops at the ring's end. With 8 frames, the read at 6 and one queued, pushing 4
        // writes one frame at 7 and three from 0.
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

void Voice::Clear() {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    readFrame_ = 0;
    queuedFrames_ = 0;
    // For a stream, position_ holds only the fraction between two frames, which belongs to the
    // dropped sound.
    position_ = 0;
    WakeFeeder();
}

bool Voice::WaitUntilQueuedAtMost(size_t bytes, const std::atomic<bool>& cancel) {
    std::unique_lock<std::mutex> hold(mixer_.lock_);
    const size_t frames = bytes / format_.FrameBytes();
    // Tested again after each wake, since a condition variable may wake without cause. The
    // threshold is set anew each turn because WakeFeeder clears it.
    while (!cancel && queuedFrames_ > frames) {
        wakeAtFrames_ = frames;
        room_.wait(hold);
    }
    wakeAtFrames_ = kNoWaiter;
    return !cancel;
}

void Voice::CancelWait() {
    // Taking the lock means the feeder is either already asleep and gets the notice, or has yet to
    // test the flag. Without it the notice could fall between its test and its sleep and be lost.
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    room_.notify_all();
}

void Voice::WakeFeeder() {
    if (wakeAtFrames_ != kNoWaiter && queuedFrames_ <= wakeAtFrames_) {
        // Cleared before the notice, so later chunks don't notify again for the same wait.
        wakeAtFrames_ = kNoWaiter;
        room_.notify_all();
    }
}

void Voice::Play(bool loop) {
    // Opening the device may start its thread, which takes the mixer's lock.
    Service<IAudioOutput>::Get().Open();
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    loop_ = loop;
    playing_ = true;
    // A buffer voice that has played out starts over. A stream is left alone, since its place lies
    // in readFrame_ and not in position_.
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
    // The mix clears the flag when a buffer voice ends without looping; a stream that has merely
    // run dry still counts as playing.
    return playing_;
}

void Voice::SetPosition(size_t offset) {
    std::lock_guard<std::mutex> hold(mixer_.lock_);
    // Rounded down to a frame and held at the end: with 4-byte frames, offset 10 means frame 2.
    // The end itself is allowed, and the mix then loops or stops there.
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

// Works the gains out when volume or pan changes, so the mix needs no powers. Volume -600 with pan
// 2000 gives 8211 on the right and a tenth of that, 821, on the left.
void Voice::UpdateGains() {
    const double gain = GainOfLevel(volume_);
    // A pan to the right lowers the left side by its level, and the other way.
    gainLeft_ = FixedGain(gain * GainOfLevel(pan_ > 0 ? -pan_ : 0));
    gainRight_ = FixedGain(gain * GainOfLevel(pan_ < 0 ? pan_ : 0));
}

// Adds to acc and never clears it, so returning early leaves silence, or the other voices, in the
// frames that remain.
void Voice::MixInto(int32_t* acc, size_t frames) {
    // Without frames the ring's modulo would divide by zero, and a looping voice would never use
    // up the request.
    if (frameCount_ == 0) {
        playing_ = false;
        return;
    }
    const size_t frameBytes = format_.FrameBytes();
    const uint8_t* data = data_.data();
    // True only at exactly kMixRate. Positions then stay on whole frames, so no interpolation is
    // needed.
    if (step_ == kOne) {
        const RunFunction run = RunFor(format_);
        while (frames > 0) {
            size_t index;
            size_t available;
            if (stream_) {
                // A dry stream returns with playing_ still set and sounds again as soon as Push
                // brings more.
                if (queuedFrames_ == 0) {
                    return;
                }
                index = readFrame_;
                available = std::min(queuedFrames_, frameCount_ - readFrame_);
            } else {
                index = static_cast<size_t>(position_ >> 32);
                // Zero for a voice moved to its very end; the empty run then falls through to the
                // end test below, which loops or stops it.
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
                // The outer loop carries on from the start, so a sound of 100 frames can repeat
                // several times within one chunk.
                position_ = 0;
            }
        }
        return;
    }
    // Another rate: linear interpolation between neighbouring frames; runs
    // of frames whose successor is inside the buffer go through the fast
    // loop, the frames at the end (and a stream's) one by one below.
    const ResampleFunction resample = ResampleFor(format_);
    const uint64_t end = uint64_t{frameCount_} << 32;
    // After a step past the end: back to the start when looping, else done.
    auto wrap = [&] {
        if (position_ < end) {
            return true;
        }
        if (!loop_) {
            playing_ = false;
            return false;
        }
        // The remainder keeps the overshoot, so a loop stays in time: with 100 frames, a step from
        // 99.5 to 101.5 goes on at 1.5.
        position_ %= end;
        return true;
    };
    // A voice moved to its very end has no frame left to read there.
    if (!stream_ && !wrap()) {
        return;
    }
    for (size_t f = 0; f < frames;) {
        if (!stream_ && frameCount_ > 1) {
            // Below this position a frame's successor still lies inside the buffer, as the fast
            // loops require.
            const uint64_t limit = end - kOne;
            if (position_ < limit) {
                // Rounded up, this counts the reads that start below the limit. With 10 frames, a
                // step of 2.0 and position 0 the limit is 9.0, giving 5 reads at 0, 2, 4, 6 and 8.
                const size_t n = static_cast<size_t>(
                    std::min<uint64_t>(frames - f, (limit - position_ + step_ - 1) / step_));
                position_ = resample(data, position_, step_, n, acc + 2 * f, gainLeft_, gainRight_);
                f += n;
                if (!wrap()) {
                    return;
                }
                continue;
            }
        }
        size_t index;
        size_t next;
        if (stream_) {
            if (queuedFrames_ == 0) {
                return;
            }
            index = readFrame_;
            // When only one frame is queued its successor has not arrived yet, so the frame is
            // blended with itself and the level holds.
            next = queuedFrames_ > 1 ? (readFrame_ + 1) % frameCount_ : readFrame_;
        } else {
            index = static_cast<size_t>(position_ >> 32);
            // The last frame of a looping sound blends into the first, which keeps the seam
            // smooth; otherwise it holds its own level.
            next = index + 1 < frameCount_ ? index + 1 : (loop_ ? 0 : index);
        }
        const int32_t frac = static_cast<int32_t>((position_ >> 17) & 0x7FFF);
        const uint8_t* a = data + index * frameBytes;
        const uint8_t* b = data + next * frameBytes;
        const int32_t l0 = ReadSample(format_, a, 0);
        const int32_t r0 = ReadSample(format_, a, 1);
        const int32_t left = l0 + (((ReadSample(format_, b, 0) - l0) * frac) >> 15);
        const int32_t right = r0 + (((ReadSample(format_, b, 1) - r0) * frac) >> 15);
        acc[2 * f] += (left * gainLeft_) >> kGainBits;
        acc[2 * f + 1] += (right * gainRight_) >> kGainBits;
        position_ += step_;
        ++f;
        if (stream_) {
            // Whole frames passed leave the ring and the fraction stays: from 0.5 a step of 2.0
            // reaches 2.5, so two frames go and 0.5 remains. The cap matters when a step reaches
            // beyond what is queued.
            const size_t used = std::min(static_cast<size_t>(position_ >> 32), queuedFrames_);
            readFrame_ = (readFrame_ + used) % frameCount_;
            queuedFrames_ -= used;
            position_ &= kOne - 1;
        } else if (!wrap()) {
            return;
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
    // Held for the whole request, so a voice's setters and Push wait until the last chunk is done.
    std::lock_guard<std::mutex> hold(lock_);
    while (frames > 0) {
        const size_t chunk = std::min(frames, kChunkFrames);
        const size_t samples = chunk * kMixChannels;
        // Cleared for each chunk because the voices only add. A request of 2500 frames runs as
        // 1024, 1024 and 452.
        std::fill_n(acc_.begin(), samples, 0);
        for (Voice* voice : voices_) {
            if (voice->playing_) {
                voice->MixInto(acc_.data(), chunk);
                voice->WakeFeeder();
            }
        }
        for (size_t i = 0; i < samples; ++i) {
            // Clipping waits until the voices are summed, so a loud one can still be offset by
            // another; 30000 + 10000 ends as 32767. With gains of at most unity, the 32-bit sum
            // has room for tens of thousands of voices.
            out[i] = static_cast<int16_t>(std::clamp(acc_[i], -32768, 32767));
        }
        out += samples;
        frames -= chunk;
    }
}

size_t Mixer::VoiceCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    // Stopped voices count too, since they stay in the list until destroyed.
    return voices_.size();
}

void Mixer::Add(Voice* voice) {
    std::lock_guard<std::mutex> hold(lock_);
    // The list does not own its voices; the destructor's Remove is what keeps a dead pointer out
    // of the mix.
    voices_.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
    std::lock_guard<std::mutex> hold(lock_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

}  // namespace platform::audio
