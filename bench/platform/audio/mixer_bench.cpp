// The mixer against what it must beat: 32 voices at the mixer's rate against
// a copy of the bytes they read and against SDL_MixAudioFormat over the same
// voices; 32 voices at other rates against SDL_MixAudioFormat.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"

namespace {

using platform::audio::PcmFormat;
using platform::audio::Voice;

constexpr int kVoices = 32;
// A frame is two 16-bit samples, 4 bytes, so one pass takes 4,096 output bytes.
constexpr size_t kFrames = 1024;
constexpr size_t kVoiceFrames = 22050;

// Unsigned arithmetic wraps at 32 bits, and the top byte is kept because the low bits of such a
// generator repeat quickly. The same seed gives the same bytes, so voice i and source i in the
// other benchmarks hold equal data.
std::vector<uint8_t> Noise(size_t bytes, uint32_t seed) {
    std::vector<uint8_t> out(bytes);
    for (uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

std::vector<std::unique_ptr<Voice>> Voices(bool resampled) {
    static const uint32_t kRates[] = {11025, 44100, 8000, 32000, 16000, 48000};
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < kVoices; ++i) {
        // None of the six rates is 22050, so no voice in this set matches the rate of the plain
        // one. Over 32 voices the first two rates come up six times and the others five.
        const PcmFormat format{resampled ? kRates[i % 6] : 22050u, 2, 16};
        const std::vector<uint8_t> bytes = Noise(kVoiceFrames * 4, static_cast<uint32_t>(i));
        auto voice = std::make_unique<Voice>(format, bytes.size());
        voice->Write(0, bytes.data(), bytes.size());
        voice->SetVolume(-600);
        voice->Play(true);
        voices.push_back(std::move(voice));
    }
    return voices;
}

void BM_Mixer32Voices(benchmark::State& state) {
    platform::PulledAudioOutput output;
    // Declared before the voices, so the output is installed while they are made and is removed
    // only after they are destroyed.
    platform::ScopedService<platform::IAudioOutput> use(output);
    const auto voices = Voices(false);
    std::vector<int16_t> out(kFrames * 2);
    for (auto _ : state) {
        output.Pull(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts what the voices contribute, 32 x 4,096 = 131,072 bytes a pass, not the 4,096 mixed
    // bytes, so the rate reads directly against the copy's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVoices * kFrames * 4);
}
BENCHMARK(BM_Mixer32Voices);

void BM_Mixer32ResampledVoices(benchmark::State& state) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use(output);
    const auto voices = Voices(true);
    std::vector<int16_t> out(kFrames * 2);
    for (auto _ : state) {
        output.Pull(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Output bytes of every voice, as SDL_MixAudioFormat is counted.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVoices * kFrames * 4);
}
BENCHMARK(BM_Mixer32ResampledVoices);

// The bytes the 32 voices read, copied.
void BM_MemcpyOfTheVoicesBytes(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> sources;
    for (int i = 0; i < kVoices; ++i) {
        sources.push_back(Noise(kVoiceFrames * 4, static_cast<uint32_t>(i)));
    }
    // Each voice has its own 4,096-byte slice, so no copy overwrites another.
    std::vector<uint8_t> out(kFrames * 4 * kVoices);
    size_t offset = 0;
    for (auto _ : state) {
        for (int i = 0; i < kVoices; ++i) {
            std::memcpy(out.data() + i * kFrames * 4, sources[i].data() + offset, kFrames * 4);
        }
        // Keeps a whole block inside the 88,200-byte source: the offset stays below 84,104, so a
        // read ends by 88,196. After 81,920 comes 86,016, which wraps to 1,912, still on a frame
        // boundary.
        offset = (offset + kFrames * 4) % ((kVoiceFrames - kFrames) * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVoices * kFrames * 4);
}
BENCHMARK(BM_MemcpyOfTheVoicesBytes);

void BM_SdlMixAudioFormat32Voices(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> sources;
    for (int i = 0; i < kVoices; ++i) {
        sources.push_back(Noise(kVoiceFrames * 4, static_cast<uint32_t>(i)));
    }
    std::vector<uint8_t> out(kFrames * 4);
    size_t offset = 0;
    for (auto _ : state) {
        // SDL adds into the destination, so without clearing, each pass would pile onto the last
        // and saturate.
        std::memset(out.data(), 0, out.size());
        for (int i = 0; i < kVoices; ++i) {
            // Volume 64 is half of SDL's maximum of 128, so the samples are scaled as well as
            // added.
            SDL_MixAudioFormat(out.data(), sources[i].data() + offset, AUDIO_S16SYS,
                               static_cast<Uint32>(kFrames * 4), 64);
        }
        // Steps exactly as in the copy benchmark, so both read the same stretches of the sources.
        offset = (offset + kFrames * 4) % ((kVoiceFrames - kFrames) * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kVoices * kFrames * 4);
}
BENCHMARK(BM_SdlMixAudioFormat32Voices);

}  // namespace
