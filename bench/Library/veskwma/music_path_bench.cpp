// The music path against FFmpeg's own loop over the same file: a 30-second
// tone in the music format registered and started by the music library's
// stream control, which reads, decodes, converts it to the mixer's format and
// hands it to its stream voice on its decoding thread while the mixer is
// pulled, to its complete event; against av_read_frame, avcodec_send_packet,
// avcodec_receive_frame and swr_convert into the same format. The path is to
// reach 80% of the loop's speed. Both are measured in the process's CPU time:
// the stream control's decoding thread waits between looks at its voice, as
// it does when it plays, and a wait costs nothing. The mixer's pull is the
// audio thread's work in the game, not the music path's: the path's time
// (the Time column, manual time) is the process's CPU time less the CPU
// time the pulling thread spent inside the pulls (measured with its own
// thread clock around each pull, nothing else left out); the CPU column
// keeps the whole process's. A play takes some 4 s of wall time, so the
// iterations are fixed at 3 rather than grown to a minimum time.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "Library/veskwma/wma_control.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/tone/tone_writer.h"

namespace {

const std::filesystem::path& ToneFile() {
    static const fixtures::ScratchFolder folder;
    static const std::filesystem::path file = [] {
        const auto path = folder / "music_path.wma";
        fixtures::WriteTone(path, {30000, 441.0, 0.5, 44100, 2, 128000});
        return path;
    }();
    return file;
}

// Two seconds: what the stream control's voice holds, which its decoding
// thread fills again each time it looks (every 250 ms while it is full).
constexpr std::size_t kVoiceFrames = platform::audio::kMixRate * 2;
constexpr auto kLookMs = std::chrono::milliseconds(250);

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_MusicPath(benchmark::State& state) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use(output);
    veskwma::CWmaControl control;
    if (!control.CreateFilterGraph(1)) {
        state.SkipWithError("no audio output");
        return;
    }
    std::vector<std::int16_t> mixed(2 * kVoiceFrames);
    std::int64_t handed = 0;
    // The tone is written before the clock runs.
    const std::string tone = ToneFile().string();
    double pullSeconds = 0;
    for (auto _ : state) {
        const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double pulls = 0;
        // Each play registers its file, as the player does.
        if (!control.RegisterFile(tone, 0, 0) || !control.StartPlay()) {
            state.SkipWithError("the tone does not play");
            return;
        }
        int event = 0;
        while (!control.GetEvent(&event)) {
            // The mixer plays what was handed over, a voice's worth at each
            // of the decoding thread's looks: far faster than in time.
            const double pullStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            output.Pull(mixed.data(), kVoiceFrames);
            pulls += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - pullStart;
            std::this_thread::sleep_for(kLookMs);
        }
        if (event != veskwma::kEventComplete) {
            state.SkipWithError("the tone did not play to its end");
            return;
        }
        state.SetIterationTime(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - pulls);
        pullSeconds += pulls;
        handed += control.GetStopPosition();
    }
    state.counters["pull_ms"] =
        benchmark::Counter(1e3 * pullSeconds / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(handed * static_cast<std::int64_t>(platform::audio::kMixRate) * 4 /
                            platform::movie::kMediaTimePerSecond);
}
BENCHMARK(BM_MusicPath)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(3);

void BM_FFmpegDecodeAndConvert(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, ToneFile().c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        AVStream* stream = format->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, stream->codecpar);
        avcodec_open2(context, codec, nullptr);
        SwrContext* resampler = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16,
                            static_cast<int>(platform::audio::kMixRate), &context->ch_layout,
                            context->sample_fmt, context->sample_rate, 0, nullptr);
        swr_init(resampler);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::vector<std::uint8_t> out;
        auto convert = [&](const AVFrame* input) {
            const int capacity =
                swr_get_out_samples(resampler, input != nullptr ? input->nb_samples : 0);
            out.resize(static_cast<std::size_t>(capacity) * 4);
            std::uint8_t* planes[] = {out.data()};
            const int n = swr_convert(
                resampler, planes, capacity,
                input != nullptr ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr,
                input != nullptr ? input->nb_samples : 0);
            bytes += static_cast<std::size_t>(n > 0 ? n : 0) * 4;
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet) == 0) {
                while (avcodec_receive_frame(context, frame) == 0) {
                    convert(frame);
                }
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(context, nullptr);
        while (avcodec_receive_frame(context, frame) == 0) {
            convert(frame);
        }
        convert(nullptr);
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FFmpegDecodeAndConvert)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
