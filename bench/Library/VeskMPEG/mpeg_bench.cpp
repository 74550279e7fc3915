// The movie library's speed on a flat and a patterned (textured, moving)
// 150-frame 640 x 480 movie: one decoded frame converted and uploaded beside
// a memcpy of the texture's bytes and beside libswscale's conversion alone,
// and the whole movie played frame by frame (demux, decode, conversion,
// upload and, when asked, the present the library asks for) beside FFmpeg's
// own decode loop on the same file, with the parts below the library (the
// platform's decoder, the host's present) measured alone. Windows and sound
// on the dummy drivers.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "Library/VeskMPEG/movie_graph.h"
#include "Library/VeskMPEG/mpeg_player.h"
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

// The 150-frame 640 x 480 movies with their sound, written once: flat
// colours (argument 0) or patterned ones (1).
const std::filesystem::path& Movie(std::int64_t patterned) {
    static fixtures::ScratchFolder folder;
    static const std::filesystem::path files[2] = {
        [] {
            fixtures::MpegSpec spec;
            spec.width = 640;
            spec.height = 480;
            for (int i = 0; i < kFrames; ++i) {
                spec.colors.push_back(0x102030u + static_cast<std::uint32_t>(i) * 0x010101u);
            }
            fixtures::WriteMpeg(folder / "flat.mpg", spec);
            spec.patterned = true;
            fixtures::WriteMpeg(folder / "patterned.mpg", spec);
            return folder / "flat.mpg";
        }(),
        folder / "patterned.mpg"};
    return files[patterned != 0 ? 1 : 0];
}

const char* MovieName(std::int64_t patterned) {
    return patterned != 0 ? "patterned" : "flat";
}

// The first frame of a movie as the decoder makes it (YUV 4:2:0).
movie::FramePtr FirstFrame(std::int64_t patterned) {
    std::string reason;
    auto decoder =
        movie::MediaDecoder::Open(Movie(patterned), movie::MediaStreams::kVideo, &reason);
    movie::FramePtr picture;
    std::int64_t timeMs = 0;
    if (decoder != nullptr) {
        decoder->NextVideoPicture(&picture, &timeMs, nullptr);
    }
    return picture;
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
    state.SetLabel(MovieName(state.range(0)));
    const movie::FramePtr frame = FirstFrame(state.range(0));
    const Hwnd host = MakeHost();
    auto surface = std::make_unique<veskmpeg::CVideoSurface>();
    surface->SetOwner(host, {192, 144, 832, 624});
    for (auto _ : state) {
        if (frame == nullptr || !surface->Upload(*frame)) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextureBytes));
    surface.reset();
    sys::Shutdown();
}
BENCHMARK(BM_FrameConvertedAndUploaded)->Arg(0)->Arg(1);

// The same frame through libswscale into memory of the texture's layout, as
// the upload converts frames the AVX2 loop does not take: the loop's gain.
void BM_FrameConvertedByLibswscale(benchmark::State& state) {
    state.SetLabel(MovieName(state.range(0)));
    const movie::FramePtr frame = FirstFrame(state.range(0));
    SwsContext* scaler =
        frame == nullptr
            ? nullptr
            : sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                             640, 480, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr,
                             nullptr);
    std::vector<std::uint8_t> texels(kTextureBytes);
    std::uint8_t* to[] = {texels.data()};
    const int toStride[] = {640 * 4};
    for (auto _ : state) {
        if (scaler == nullptr) {
            state.SkipWithError("no converter");
            break;
        }
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, to, toStride);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextureBytes));
    sws_freeContext(scaler);
}
BENCHMARK(BM_FrameConvertedByLibswscale)->Arg(0)->Arg(1);

// Where a shown frame's time goes besides decoding: the platform's present
// of the host's 1024 x 768 picture with the video over it (the software
// renderer of the dummy driver does it on the processor).
void BM_PresentHostWithVideo(benchmark::State& state) {
    const movie::FramePtr frame = FirstFrame(0);
    const Hwnd host = MakeHost();
    auto surface = std::make_unique<veskmpeg::CVideoSurface>();
    surface->SetOwner(host, {192, 144, 832, 624});
    if (frame == nullptr || !surface->Upload(*frame)) {
        state.SkipWithError("upload failed");
    }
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
    state.SetLabel(MovieName(state.range(0)));
    const std::filesystem::path& file = Movie(state.range(0));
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
BENCHMARK(BM_FfmpegDecodeLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The platform's media decoder on the same file as the play uses it: frames
// as decoded and the sound in the mixer's format, the part of the play
// below the library.
void BM_MediaDecoderAlone(benchmark::State& state) {
    state.SetLabel(MovieName(state.range(0)));
    const std::filesystem::path& file = Movie(state.range(0));
    for (auto _ : state) {
        std::string reason;
        std::unique_ptr<movie::MediaDecoder> decoder =
            movie::MediaDecoder::Open(file, movie::MediaStreams::kVideo, &reason);
        if (decoder == nullptr) {
            state.SkipWithError(reason.c_str());
            break;
        }
        movie::FramePtr picture;
        std::int64_t time = 0;
        std::size_t sound = 0;
        int frames = 0;
        while (decoder->NextVideoPicture(
            &picture, &time, [&](const std::uint8_t*, std::size_t size) { sound += size; })) {
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
        benchmark::DoNotOptimize(sound);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MediaDecoderAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The library's play, everything the host's thread does for it: the movie
// opened, then each round a frame's time goes by and the graph demuxes,
// decodes, converts, uploads and (second argument 1) presents the host's
// picture with the video over it. The sound device's pull of the mixer,
// done by the audio thread in the game, is left out of the time.
void BM_PlayEveryFrame(benchmark::State& state) {
    state.SetLabel(std::string(MovieName(state.range(0))) +
                   (state.range(1) != 0 ? ", presented" : ", not presented"));
    const std::filesystem::path& file = Movie(state.range(0));
    PulledAudioOutput output;
    FakeClock clock;
    ScopedService<IAudioOutput> useOutput(output);
    ScopedService<Clock> useClock(clock);
    const Hwnd host = MakeHost();
    std::vector<std::int16_t> sound(882 * 2);
    for (auto _ : state) {
        std::unique_ptr<veskmpeg::CMovieGraph> graph = veskmpeg::CMovieGraph::RenderFile(file);
        if (graph == nullptr) {
            state.SkipWithError("the movie did not open");
            break;
        }
        graph->SetOwner(host, veskmpeg::CentredVideo(1024, 768));
        if (state.range(1) == 0) {
            // Converted and uploaded all the same, never presented.
            graph->Hide();
        }
        graph->SetVolume(0);
        graph->Run();
        int code = 0;
        while (!graph->GetEvent(&code)) {
            clock.Advance(40);
            state.PauseTiming();
            output.Pull(sound.data(), 882);
            state.ResumeTiming();
            graph->Advance();
        }
        if (graph->GetFramesShown() != kFrames) {
            state.SkipWithError(("shown " + std::to_string(graph->GetFramesShown()) + " of " +
                                 std::to_string(kFrames) + " frames")
                                    .c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    sys::Shutdown();
}
BENCHMARK(BM_PlayEveryFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"patterned", "present"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
