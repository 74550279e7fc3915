// The music path against FFmpeg's own loop over the same file: a 30-second
// tone in the music format read, decoded, converted to the mixer's format and
// handed to a stream voice, against av_read_frame, avcodec_send_packet,
// avcodec_receive_frame and swr_convert into the same format. The path is to
// reach 80% of the loop's speed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"
#include "tests/fixtures/tone/tone_writer.h"

namespace {

const std::filesystem::path& ToneFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "keld_music_path_bench.wma";
        fixtures::WriteTone(path, {30000, 441.0, 0.5, 44100, 2, 128000});
        return path;
    }();
    return file;
}

void BM_MusicPath(benchmark::State& state) {
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> use(output);
    platform::audio::Voice voice(platform::audio::PcmFormat{}, platform::audio::kMixRate * 2, true);
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each play opens its file, as a registration does.
        std::string reason;
        auto decoder = platform::movie::MediaDecoder::Open(
            ToneFile(), platform::movie::MediaStreams::kSound, &reason);
        if (decoder == nullptr) {
            state.SkipWithError(reason.c_str());
            return;
        }
        while (decoder->NextSound(&pcm, &time)) {
            bytes += voice.Push(pcm.data(), pcm.size());
            // The mixer would play it; here it is let go at once.
            voice.Clear();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MusicPath)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_FFmpegDecodeAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
