// The movie library's speed: one decoded 640 x 480 frame converted and
// uploaded beside a memcpy of the texture's bytes, and a whole 150-frame
// movie decoded and shown frame by frame beside FFmpeg's own decode loop on
// the same file, with the two parts of a shown frame's time that lie below
// the library (the platform's decoder, the host's present) measured alone.
// Windows and sound on the dummy drivers.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "Library/VeskMPEG/VeskMPEG.h"
#include "Library/VeskMPEG/video_surface.h"
#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/movie/media_decoder.h"
#include "platform/service.h"
#include "platform/window/present.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/mpeg/mpeg_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using namespace platform;

constexpr int kFrames = 150;
constexpr std::size_t kTextureBytes = std::size_t{640} * 480 * 4;

// A host window 1024 x 768 with a picture, on the dummy video driver.
Hwnd MakeHost() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each run shuts the window system down after it, classes and all.
    WndClass wc{};
    wc.proc = sys::DefWindowProc;
    wc.className = "MpegBenchHost";
    sys::RegisterClass(wc);
    const Hwnd host =
        sys::CreateWindowEx(0, "MpegBenchHost", "Host", WS_VISIBLE, 0, 0, 1024, 768, 0, 0, 0, 0);
    std::vector<std::uint16_t> grey(1024 * 768, 0x4210);
    sys::PresentPicture(host, {reinterpret_cast<const std::uint8_t*>(grey.data()), 2048, 1024, 768},
                        {0, 0, 1024, 768});
    return host;
}

// The 150-frame 640 x 480 movie with its sound, written once.
const std::filesystem::path& Movie() {
    static fixtures::ScratchFolder folder;
    static const std::filesystem::path file = [] {
        fixtures::MpegSpec spec;
        spec.width = 640;
        spec.height = 480;
        for (int i = 0; i < kFrames; ++i) {
            spec.colors.push_back(0x102030u + static_cast<std::uint32_t>(i) * 0x010101u);
        }
        const std::filesystem::path path = folder / "bench.mpg";
        fixtures::WriteMpeg(path, spec);
        return path;
    }();
    return file;
}

void BM_MemcpyOfTheTexturesBytes(benchmark::State& state) {
    std::vector<std::uint8_t> from(kTextureBytes, 0x5A), to(kTextureBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kTextureBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextureBytes));
}
BENCHMARK(BM_MemcpyOfTheTexturesBytes);

void BM_FrameConvertedAndUploaded(benchmark::State& state) {
    const Hwnd host = MakeHost();
    std::unique_ptr<veskmpeg::CVideoSurface> surface = veskmpeg::CVideoSurface::Make(640, 480);
    surface->SetOwner(host, {192, 144, 832, 624});
    std::vector<std::uint16_t> frame(640 * 480);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint16_t>(i * 37) & 0x7FFF;
    }
    for (auto _ : state) {
        if (!surface->Upload(frame.data())) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextureBytes));
    surface.reset();
    sys::Shutdown();
}
BENCHMARK(BM_FrameConvertedAndUploaded);

// Where a shown frame's time goes besides decoding: the platform's present
// of the host's 1024 x 768 picture with the video over it (the software
// renderer of the dummy driver does it on the processor).
void BM_PresentHostWithVideo(benchmark::State& state) {
    const Hwnd host = MakeHost();
    std::unique_ptr<veskmpeg::CVideoSurface> surface = veskmpeg::CVideoSurface::Make(640, 480);
    surface->SetOwner(host, {192, 144, 832, 624});
    std::vector<std::uint16_t> frame(640 * 480, 0x1234);
    surface->Upload(frame.data());
    for (auto _ : state) {
        sys::ShowPicture(host);
    }
    state.SetItemsProcessed(state.iterations());
    surface.reset();
    sys::Shutdown();
}
BENCHMARK(BM_PresentHostWithVideo);

// FFmpeg alone: every packet of the file decoded, nothing converted.
void BM_FfmpegDecodeLoop(benchmark::State& state) {
    const std::filesystem::path& file = Movie();
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(format, nullptr) < 0) {
            state.SkipWithError("cannot open");
            break;
        }
        std::vector<AVCodecContext*> codecs(format->nb_streams, nullptr);
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVCodec* codec = avcodec_find_decoder(format->streams[i]->codecpar->codec_id);
            codecs[i] = avcodec_alloc_context3(codec);
            avcodec_parameters_to_context(codecs[i], format->streams[i]->codecpar);
            avcodec_open2(codecs[i], codec, nullptr);
        }
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int frames = 0;
        while (av_read_frame(format, packet) >= 0) {
            AVCodecContext* codec = codecs[static_cast<std::size_t>(packet->stream_index)];
            if (avcodec_send_packet(codec, packet) >= 0) {
                while (avcodec_receive_frame(codec, frame) == 0) {
                    frames += codec->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : 0;
                    av_frame_unref(frame);
                }
            }
            av_packet_unref(packet);
        }
        for (AVCodecContext* codec : codecs) {
            avcodec_send_packet(codec, nullptr);
            while (avcodec_receive_frame(codec, frame) == 0) {
                frames += codec->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : 0;
                av_frame_unref(frame);
            }
        }
        benchmark::DoNotOptimize(frames);
        av_frame_free(&frame);
        av_packet_free(&packet);
        for (AVCodecContext*& codec : codecs) {
            avcodec_free_context(&codec);
        }
        avformat_close_input(&format);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FfmpegDecodeLoop)->Unit(benchmark::kMillisecond);

// The platform's media decoder on the same file: frames in 5-5-5 and the
// sound in the mixer's format, the part of the play below the library.
void BM_MediaDecoderAlone(benchmark::State& state) {
    const std::filesystem::path& file = Movie();
    for (auto _ : state) {
        std::string reason;
        std::unique_ptr<movie::MediaDecoder> decoder =
            movie::MediaDecoder::Open(file, movie::MediaStreams::kVideo, &reason);
        if (decoder == nullptr) {
            state.SkipWithError(reason.c_str());
            break;
        }
        std::vector<std::uint16_t> pixels;
        std::int64_t time = 0;
        std::size_t sound = 0;
        int frames = 0;
        while (decoder->NextVideoFrame(
            &pixels, &time, [&](const std::uint8_t*, std::size_t size) { sound += size; })) {
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
        benchmark::DoNotOptimize(sound);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MediaDecoderAlone)->Unit(benchmark::kMillisecond);

// The library's play: each round of the loop function a frame's time goes
// by and its sound is pulled, so every frame is decoded, converted,
// uploaded and presented.
PulledAudioOutput g_output;
FakeClock g_clock;
int g_rounds = 0;

void FrameRound() {
    g_clock.Advance(40);
    std::vector<std::int16_t> sound(882 * 2);
    g_output.Pull(sound.data(), 882);
    ++g_rounds;
    MPEGMovieCheckFinish();
}

void BM_PlayEveryFrame(benchmark::State& state) {
    const std::filesystem::path& file = Movie();
    ScopedService<IAudioOutput> useOutput(g_output);
    ScopedService<Clock> useClock(g_clock);
    const Hwnd host = MakeHost();
    MPEGMovieSetKeldMsgLoop(FrameRound);
    for (auto _ : state) {
        g_rounds = 0;
        MPEGMoviePlay(host, file.c_str(), 0, 1);
        if (g_rounds < kFrames) {
            state.SkipWithError("the movie did not play");
            break;
        }
    }
    MPEGMovieSetKeldMsgLoop(nullptr);
    state.SetItemsProcessed(state.iterations() * kFrames);
    sys::Shutdown();
}
BENCHMARK(BM_PlayEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
