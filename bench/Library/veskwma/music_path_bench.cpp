// The music path against FFmpeg's own loop over the same file: a 30-second
// tone in the music format registered and started by the music library's
// stream control, which reads, decodes, converts it to the mixer's format and
// hands it to its stream voice on its decoding thread, to its complete event;
// against av_read_frame, avcodec_send_packet, avcodec_receive_frame and
// swr_convert into the same format. The path is to reach 80% of the loop's
// speed.
//
// The tone plays faster than in time: this thread stands in for the audio
// device and takes half the voice (one second) at a time, and the decoding
// thread, woken each time the mix has played its voice down to half, fills
// it again, as it does in play. The argument is the gap in milliseconds
// between two takes: 250 is close to play, where the thread sleeps about a
// second between looks and starts each on cold caches; 1 keeps it warm.
// After each play FFmpeg's loop decodes the same file paced alike (the same
// gap after each second of sound it converts), and BM_MusicPath reports it
// as ffmpeg_ms and the path's speed as a share of it (share_of_ffmpeg), so
// that both pay the same wake-ups and a machine whose speed drifts does not
// move the share. BM_FFmpegDecodeAndConvert is the loop unpaced.
//
// Both are measured in the process's CPU time. The pulling thread's work is
// the device's, not the music path's: the path's time (the Time column,
// manual time) is the process's CPU time less this thread's own from the
// start of play to the complete event, and the CPU column keeps the whole
// process's. One untimed play goes first, as the unpaced loop's many
// iterations spread the decoder's first opening in the process over all of
// them.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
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

// Half the stream control's two-second voice.
constexpr std::size_t kPullFrames = platform::audio::kMixRate;

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Plays the tone to its end, pulling the mixer meanwhile; this thread's CPU
// seconds from the start of play to the end in |pulling|.
bool PlayTone(veskwma::CWmaControl& control, platform::PulledAudioOutput& output,
              const std::string& tone, std::chrono::milliseconds gap, double* pulling) {
    static std::vector<std::int16_t> mixed(2 * kPullFrames);
    if (!control.RegisterFile(tone, 0, 0) || !control.StartPlay()) {
        return false;
    }
    const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    int event = 0;
    while (!control.GetEvent(&event)) {
        output.Pull(mixed.data(), kPullFrames);
        std::this_thread::sleep_for(gap);
    }
    *pulling = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    // The decoding thread is joined before anything else is timed; the join
    // counts to the path.
    control.Stop();
    return event == veskwma::kEventComplete;
}

// FFmpeg's own loop over |file|, sleeping |gap| after each second of sound
// it converts: the bytes it converted.
std::size_t DecodeAndConvert(const char* file, std::chrono::milliseconds gap) {
    std::size_t bytes = 0;
    AVFormatContext* format = nullptr;
    avformat_open_input(&format, file, nullptr, nullptr);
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
        const std::size_t before = bytes;
        bytes += static_cast<std::size_t>(n > 0 ? n : 0) * 4;
        if (gap.count() > 0 && bytes / (kPullFrames * 4) != before / (kPullFrames * 4)) {
            std::this_thread::sleep_for(gap);
        }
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
    return bytes;
}

void BM_MusicPath(benchmark::State& state) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use(output);
    veskwma::CWmaControl control;
    if (!control.CreateFilterGraph(1)) {
        state.SkipWithError("no audio output");
        return;
    }
    // The tone is written before the clock runs.
    const std::string tone = ToneFile().string();
    const std::chrono::milliseconds gap(state.range(0));
    double pulling = 0;
    if (!PlayTone(control, output, tone, gap, &pulling)) {
        state.SkipWithError("the tone does not play to its end");
        return;
    }
    std::int64_t handed = 0;
    double pathSeconds = 0;
    double ffmpegSeconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (!PlayTone(control, output, tone, gap, &pulling)) {
            state.SkipWithError("the tone does not play to its end");
            return;
        }
        const double path = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start - pulling;
        state.SetIterationTime(path);
        pathSeconds += path;
        handed += control.GetStopPosition();
        state.PauseTiming();
        const double loopStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        benchmark::DoNotOptimize(DecodeAndConvert(tone.c_str(), gap));
        ffmpegSeconds += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - loopStart;
        state.ResumeTiming();
    }
    const auto plays = static_cast<double>(state.iterations());
    state.counters["ffmpeg_ms"] = benchmark::Counter(1e3 * ffmpegSeconds / plays);
    state.counters["share_of_ffmpeg"] = benchmark::Counter(ffmpegSeconds / pathSeconds);
    state.SetBytesProcessed(handed * static_cast<std::int64_t>(platform::audio::kMixRate) * 4 /
                            platform::movie::kMediaTimePerSecond);
}
// A play and its paced loop take some 15 s at a 250 ms gap: few iterations.
BENCHMARK(BM_MusicPath)
    ->Arg(250)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseManualTime();
BENCHMARK(BM_MusicPath)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseManualTime();

void BM_FFmpegDecodeAndConvert(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += DecodeAndConvert(ToneFile().c_str(), std::chrono::milliseconds(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FFmpegDecodeAndConvert)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
