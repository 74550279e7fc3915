// The movie picture's colours: the AVX2 conversion of the common frame
// against libswscale's, which converts every other frame, directly and as
// the surface shows them in a window on the dummy driver.

#include "Library/VeskMPEG/video_surface.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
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
// its terms and is up to 3 off the exact colour.
constexpr int kLibswscaleTolerance = 3;

// A 4:2:0 frame with rows wider than its pictures, so that a stride taken
// for the width shows, and odd, so that rows start unaligned. Each plane
// ends with its last row's last sample: the sanitizer catches a read past
// it.
struct Frame {
    int width = 0, height = 0;
    int strides[3] = {};
    std::vector<std::uint8_t> planes[3];
    const std::uint8_t* data[3] = {};

    Frame(int w, int h) : width(w), height(h) {
        strides[0] = w + 33;
        strides[1] = strides[2] = w / 2 + 17;
        planes[0].assign(static_cast<std::size_t>(strides[0]) * (h - 1) + w, 0);
        planes[1].assign(static_cast<std::size_t>(strides[1]) * (h / 2 - 1) + w / 2, 0);
        planes[2].assign(static_cast<std::size_t>(strides[2]) * (h / 2 - 1) + w / 2, 0);
        for (int p = 0; p < 3; ++p) {
            data[p] = planes[p].data();
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    std::uint8_t& At(int plane, int x, int y) {
        return planes[plane][static_cast<std::size_t>(y) * strides[plane] + x];
    }
    std::uint8_t At(int plane, int x, int y) const {
        return planes[plane][static_cast<std::size_t>(y) * strides[plane] + x];
    }
    // Y everywhere, then U and V per 2 x 2 block, from |pick|; with
    // |upsideDown| the rows of each plane in the other order.
    template <class Pick>
    void Fill(Pick pick, bool upsideDown = false) {
        for (int p = 0; p < 3; ++p) {
            const int rows = p == 0 ? height : height / 2;
            const int columns = p == 0 ? width : width / 2;
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < columns; ++x) {
                    At(p, x, upsideDown ? rows - 1 - y : y) = pick(p, x, y);
                }
            }
        }
    }
    // The frame as the decoder hands it out, over these planes; with
    // |bottomUp| as a flipped frame is, from its last rows up.
    AVFrame* Av(bool bottomUp = false, AVPixelFormat format = AV_PIX_FMT_YUV420P) {
        AVFrame* frame = av_frame_alloc();
        frame->format = format;
        frame->width = width;
        frame->height = height;
        for (int p = 0; p < 3; ++p) {
            const int rows = p == 0 ? height : height / 2;
            frame->data[p] = planes[p].data() +
                             (bottomUp ? static_cast<std::size_t>(strides[p]) * (rows - 1) : 0);
            frame->linesize[p] = bottomUp ? -strides[p] : strides[p];
        }
        return frame;
    }
};

// The exact limited-range BT.601 colour of samples |y|, |u| and |v|: bytes
// blue, green, red, as the texture holds them.
std::array<std::uint8_t, 3> ExactColour(int y, int u, int v) {
    const auto level = [](double value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    const double luma = 255.0 / 219.0 * (y - 16);
    const double cb = u - 128;
    const double cr = v - 128;
    const double scale = 255.0 / 112.0;
    const double kr = 0.299, kb = 0.114, kg = 1.0 - kr - kb;
    return {level(luma + scale * (1.0 - kb) * cb),
            level(luma - scale * ((1.0 - kb) * kb / kg * cb + (1.0 - kr) * kr / kg * cr)),
            level(luma + scale * (1.0 - kr) * cr)};
}

// The exact colours of |frame| (of the texture's size), bytes as the
// texture holds them.
std::vector<std::uint8_t> Exact(const Frame& frame) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto colour = ExactColour(frame.At(0, x, y), frame.At(1, x / 2, y / 2),
                                            frame.At(2, x / 2, y / 2));
            pixels.insert(pixels.end(), colour.begin(), colour.end());
            pixels.push_back(255);
        }
    }
    return pixels;
}

// libswscale's pixels for |frame| at 640 x 480, bytes as the surface's
// texture holds them.
std::vector<std::uint8_t> Swscale(const Frame& frame, AVPixelFormat format = AV_PIX_FMT_YUV420P) {
    SwsContext* scaler = sws_getContext(frame.width, frame.height, format, veskmpeg::kVideoWidth,
                                        veskmpeg::kVideoHeight, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR,
                                        nullptr, nullptr, nullptr);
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
        if (i % 4 != 3 && std::abs(shown[i] - expected[i]) > kLibswscaleTolerance) {
            const std::size_t pixel = i / 4;
            return "pixel " + std::to_string(pixel % width) + "," + std::to_string(pixel / width) +
                   " channel " + std::to_string(i % 4) + ": " + std::to_string(shown[i]) +
                   " against " + std::to_string(expected[i]);
        }
    }
    return {};
}

// The AVX2 loop against the exact colours. Its three rounded terms keep it
// within 2, and 2 off is rare; it neither darkens nor lightens on the
// whole. A luma factor or offset one step off moves the mean by a third of
// a level or more, which these bounds catch; a chroma factor or the luma's
// low byte one step off may not show here, only in the count over every
// colour (Avx2LoopPutsFewestChannelsOffOverEveryColour).
void ExpectNearTheExactColours(const std::vector<std::uint8_t>& shown,
                               const std::vector<std::uint8_t>& exact) {
    constexpr int kMostOff = 2;
    constexpr double kMostBias = 0.1;
    // Of every 10000 channels.
    constexpr std::size_t kMostTwoOff = 1;
    std::int64_t sums[3] = {};
    std::size_t twoOff = 0;
    std::size_t channels = 0;
    int most = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        if (i % 4 == 3) {
            continue;
        }
        const int error = shown[i] - exact[i];
        sums[i % 4] += error;
        twoOff += std::abs(error) >= 2 ? 1 : 0;
        most = std::max(most, std::abs(error));
        ++channels;
    }
    EXPECT_LE(most, kMostOff);
    EXPECT_LE(twoOff * 10000, kMostTwoOff * channels) << twoOff << " of " << channels;
    for (const std::int64_t sum : sums) {
        EXPECT_LE(std::abs(static_cast<double>(sum) * 3 / static_cast<double>(channels)),
                  kMostBias);
    }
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
    ExpectNearTheExactColours(rows, Exact(frame));
}

INSTANTIATE_TEST_SUITE_P(Colours, YuvConversionTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every Y, U and V the loop can meet, against the exact colours: frames
// whose 2 x 2 blocks hold every pair of U and V, each frame the next four
// levels of Y. The rounded terms put a channel one off now and then; each
// factor, the luma's low byte and the offset are the whole steps that make
// that fewest, and any of them one step off either way puts thousands more
// off.
TEST(YuvConversion, Avx2LoopPutsFewestChannelsOffOverEveryColour) {
    if (__builtin_cpu_supports("avx2") == 0) {
        GTEST_SKIP() << "no AVX2 on this processor";
    }
    constexpr int kSide = 512;
    constexpr int kLevelsPerFrame = 4;
    constexpr std::int64_t kFewestOff = 8863035;
    constexpr int kMostOff = 2;
    const auto luma = [](int first, int x, int y) { return first + (y % 2) * 2 + x % 2; };
    std::int64_t off[3] = {};
    int most = 0;
    Frame frame(kSide, kSide);
    std::vector<std::uint8_t> out(std::size_t{kSide} * kSide * 4);
    for (int first = 0; first < 256; first += kLevelsPerFrame) {
        frame.Fill([&](int plane, int x, int y) {
            return static_cast<std::uint8_t>(plane == 0 ? luma(first, x, y) : plane == 1 ? x : y);
        });
        veskmpeg::ConvertYuv420Avx2(frame.data, frame.strides, kSide, kSide, out.data(), kSide * 4);
        const std::uint8_t* shown = out.data();
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x, shown += 4) {
                const auto exact = ExactColour(luma(first, x, y), x / 2, y / 2);
                for (int c = 0; c < 3; ++c) {
                    const int error = std::abs(shown[c] - exact[static_cast<std::size_t>(c)]);
                    off[c] += error != 0 ? 1 : 0;
                    most = std::max(most, error);
                }
            }
        }
    }
    EXPECT_LE(most, kMostOff);
    EXPECT_LE(off[0] + off[1] + off[2], kFewestOff)
        << "blue " << off[0] << ", green " << off[1] << ", red " << off[2];
}

struct SurfaceCase {
    const char* name;
    int width, height;
    bool bottomUp;
    // Marked full-range BT.709, which libswscale is not told of: it converts
    // the planes as limited-range BT.601 all the same.
    bool tagged;
    AVPixelFormat format = AV_PIX_FMT_YUV420P;
};

// The AVX2 loop's frame where the processor has it; one libswscale scales
// up; one stored bottom up, one with colour tags and one of full-range
// levels, as libswscale converts them.
const SurfaceCase kSurfaceCases[] = {
    {"texture size", 640, 480, false, false},
    {"scaled up", 320, 240, false, false},
    {"bottom up", 640, 480, true, false},
    {"tagged", 640, 480, false, true},
    {"full range", 640, 480, false, false, AV_PIX_FMT_YUVJ420P},
};

// What the window shows of the surface's picture against libswscale's own
// conversion of the picture the frame holds.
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
    for (const SurfaceCase& sc : kSurfaceCases) {
        for (const ColourCase& c : kColourCases) {
            SCOPED_TRACE(std::string(sc.name) + " " + c.name);
            Frame frame(sc.width, sc.height);
            frame.Fill(c.pick, sc.bottomUp);
            Frame upright(sc.width, sc.height);
            upright.Fill(c.pick);
            veskmpeg::CVideoSurface surface;
            surface.SetOwner(host, {192, 144, 832, 624});
            AVFrame* av = frame.Av(sc.bottomUp, sc.format);
            if (sc.tagged) {
                av->color_range = AVCOL_RANGE_JPEG;
                av->colorspace = AVCOL_SPC_BT709;
            }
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
            EXPECT_EQ(FirstDifference(shown, Swscale(upright, sc.format), veskmpeg::kVideoWidth),
                      "");
        }
    }
    sys::Shutdown();
}

}  // namespace
