// The movie picture's colours: the AVX2 conversion of the common frame
// against libswscale's, which converts every other frame, directly and as
// the surface shows them in a window on the dummy driver.

#include "Library/VeskMPEG/video_surface.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "Library/VeskMPEG/yuv_to_rgb_avx2.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace {

using namespace platform;

// Per channel, of 255: libswscale's vector loop keeps 3 fraction bits of
// its terms and is up to 3 off the exact colour, the AVX2 loop rounds
// each term and is about 1 off.
constexpr int kConversionTolerance = 3;

// A 4:2:0 frame with rows wider than its pictures, so that a stride taken
// for the width shows.
struct Frame {
    int width = 0, height = 0;
    int strides[3] = {};
    std::vector<std::uint8_t> planes[3];
    const std::uint8_t* data[3] = {};

    Frame(int w, int h) : width(w), height(h) {
        strides[0] = w + 64;
        strides[1] = strides[2] = w / 2 + 32;
        planes[0].assign(static_cast<std::size_t>(strides[0]) * h, 0);
        planes[1].assign(static_cast<std::size_t>(strides[1]) * h / 2, 0);
        planes[2].assign(static_cast<std::size_t>(strides[2]) * h / 2, 0);
        for (int p = 0; p < 3; ++p) {
            data[p] = planes[p].data();
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    std::uint8_t& At(int plane, int x, int y) {
        return planes[plane][static_cast<std::size_t>(y) * strides[plane] + x];
    }
    // Y everywhere, then U and V per 2 x 2 block, from |pick|.
    template <class Pick>
    void Fill(Pick pick) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                At(0, x, y) = pick(0, x, y);
            }
        }
        for (int y = 0; y < height / 2; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                At(1, x, y) = pick(1, x, y);
                At(2, x, y) = pick(2, x, y);
            }
        }
    }
    // The frame as the decoder hands it out, over these planes.
    AVFrame* Av() {
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        for (int p = 0; p < 3; ++p) {
            frame->data[p] = planes[p].data();
            frame->linesize[p] = strides[p];
        }
        return frame;
    }
};

// libswscale's pixels for |frame| at 640 x 480, bytes as the surface's
// texture holds them.
std::vector<std::uint8_t> Swscale(const Frame& frame) {
    SwsContext* scaler = sws_getContext(
        frame.width, frame.height, AV_PIX_FMT_YUV420P, veskmpeg::kVideoWidth,
        veskmpeg::kVideoHeight, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    EXPECT_NE(scaler, nullptr);
    std::vector<std::uint8_t> pixels(std::size_t{veskmpeg::kVideoWidth} * veskmpeg::kVideoHeight *
                                     4);
    std::uint8_t* to[] = {pixels.data()};
    const int toStride[] = {veskmpeg::kVideoWidth * 4};
    sws_scale(scaler, frame.data, frame.strides, 0, frame.height, to, toStride);
    sws_freeContext(scaler);
    return pixels;
}

// The first pixel whose colour channels differ by more than the tolerance,
// as text; empty when none does.
std::string FirstDifference(const std::vector<std::uint8_t>& shown,
                            const std::vector<std::uint8_t>& expected, int width) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i % 4 != 3 && std::abs(shown[i] - expected[i]) > kConversionTolerance) {
            const std::size_t pixel = i / 4;
            return "pixel " + std::to_string(pixel % width) + "," + std::to_string(pixel / width) +
                   " channel " + std::to_string(i % 4) + ": " + std::to_string(shown[i]) +
                   " against " + std::to_string(expected[i]);
        }
    }
    return {};
}

struct ColourCase {
    const char* name;
    // Y, U or V (plane 0, 1, 2) at x, y of that plane.
    std::uint8_t (*pick)(int plane, int x, int y);
};

// Every sample value in every plane, the limits of the range (black, white,
// the colours out at the corners of the chroma plane and beyond what the
// range allows) and sample noise, whose chroma differs in each 2 x 2 block.
const ColourCase kColourCases[] = {
    {"ramps",
     [](int plane, int x, int y) {
         return static_cast<std::uint8_t>(plane == 0 ? x + y : plane == 1 ? x * 3 : y * 5 + x);
     }},
    {"limits",
     [](int plane, int x, int y) {
         static constexpr std::uint8_t kLuma[] = {0, 16, 235, 255};
         static constexpr std::uint8_t kChroma[] = {0, 16, 128, 240, 255};
         if (plane == 0) {
             return kLuma[(x / 2 + y / 2) % 4];
         }
         return kChroma[(plane == 1 ? x : x / 5 + y) % 5];
     }},
    {"noise",
     [](int plane, int x, int y) {
         std::minstd_rand random(static_cast<unsigned>((plane * 1000 + y) * 1000 + x + 1));
         return static_cast<std::uint8_t>(random() & 0xFF);
     }},
};

class YuvConversionTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(YuvConversionTest, Avx2LoopMatchesLibswscale) {
    if (__builtin_cpu_supports("avx2") == 0) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    Frame frame(veskmpeg::kVideoWidth, veskmpeg::kVideoHeight);
    frame.Fill(GetParam().pick);
    // Rows wider than the picture: the loop must keep to its pitch.
    constexpr int kPitch = veskmpeg::kVideoWidth * 4 + 96;
    std::vector<std::uint8_t> out(std::size_t{kPitch} * veskmpeg::kVideoHeight, 0x5A);
    veskmpeg::ConvertYuv420Avx2(frame.data, frame.strides, frame.width, frame.height, out.data(),
                                kPitch);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < veskmpeg::kVideoHeight; ++y) {
        const auto* row = out.data() + static_cast<std::ptrdiff_t>(y) * kPitch;
        rows.insert(rows.end(), row, row + veskmpeg::kVideoWidth * 4);
        EXPECT_EQ(row[veskmpeg::kVideoWidth * 4], 0x5A) << "row " << y;
    }
    EXPECT_EQ(FirstDifference(rows, Swscale(frame), veskmpeg::kVideoWidth), "");
}

INSTANTIATE_TEST_SUITE_P(Colours, YuvConversionTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the window shows of the surface's picture, for a frame of the
// texture's size (the AVX2 loop where the processor has it) and for one
// that libswscale scales up, against libswscale's own conversion.
TEST(VideoSurface, ShowsTheColoursLibswscaleMakes) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WndClass wc{};
    wc.proc = sys::DefWindowProc;
    wc.className = "SurfaceHost";
    ASSERT_TRUE(sys::RegisterClass(wc));
    const Hwnd host =
        sys::CreateWindowEx(0, "SurfaceHost", "Host", WS_VISIBLE, 0, 0, 1024, 768, 0, 0, 0, 0);
    ASSERT_NE(host, 0u);
    std::vector<std::uint16_t> grey(1024 * 768, 0x4210);
    ASSERT_TRUE(sys::PresentPicture(
        host, {reinterpret_cast<const std::uint8_t*>(grey.data()), 2048, 1024, 768},
        {0, 0, 1024, 768}));
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{320, 240}}) {
        for (const ColourCase& c : kColourCases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width));
            Frame frame(width, height);
            frame.Fill(c.pick);
            veskmpeg::CVideoSurface surface;
            surface.SetOwner(host, {192, 144, 832, 624});
            AVFrame* av = frame.Av();
            ASSERT_TRUE(surface.Upload(*av));
            av_frame_free(&av);
            surface.Repaint();
            std::vector<std::uint8_t> shown(std::size_t{veskmpeg::kVideoWidth} *
                                            veskmpeg::kVideoHeight * 4);
            const SDL_Rect video{192, 144, veskmpeg::kVideoWidth, veskmpeg::kVideoHeight};
            ASSERT_EQ(SDL_RenderReadPixels(sys::GetRenderer(host), &video, SDL_PIXELFORMAT_ARGB8888,
                                           shown.data(), veskmpeg::kVideoWidth * 4),
                      0)
                << SDL_GetError();
            EXPECT_EQ(FirstDifference(shown, Swscale(frame), veskmpeg::kVideoWidth), "");
        }
    }
    sys::Shutdown();
}

}  // namespace
