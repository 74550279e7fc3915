// Megapixels per second of every blend family, on each row loop the
// processor has (AVX-512, AVX2, SSE2, plain), for a full 1024 x 768 screen (opaque, key -1) and for
// sprites of 32, 64 and 128 pixels (a disc covering about half of the square, key 0), drawn into a
// 1024 x 768 screen. Beside them, in the same run: a memcpy of the same bytes, row by row into the
// same screen rows (the ceiling), and pixman's SRC, OVER with a solid mask, ADD, MULTIPLY and
// SCREEN on x1r5g5b5 and r5g6b5 images of the same size.

#include "Library/VeskGrpX/VeskGrpX.h"
#include "Library/VeskGrpX/VeskGrpXTestHook.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

struct Size {
    int w, h;
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
    // Width alone decides: of the sizes below, 1024 is the full screen and 128, 64 and 32 are
    // sprites.
    bool Sprite() const { return w < kScreenW; }
};
const Size kSizes[] = {{1024, 768}, {128, 128}, {64, 64}, {32, 32}};

// Pictures shared by all runs: a 16-bit source, a palette source with the
// same shape, and a screen.
struct Pictures {
    int w, h;
    std::vector<uint16_t> src;
    std::vector<uint8_t> indices;
    std::vector<uint8_t> header;
    std::vector<uint16_t> screen;

    // The seed is fixed, so each run of a size draws the same pixels and timings stay comparable.
    Pictures(const Size& size) : w(size.w), h(size.h) {
        std::mt19937 rng(42);
        // Both ranges start at 1 because 0 is the sprites' key: a random 0 inside the disc would
        // be skipped as clear and change the work measured.
        std::uniform_int_distribution<int> any(1, 0x7FFF), index(1, 255);
        src.resize(static_cast<size_t>(w) * h);
        indices.resize(src.size());
        // Pi times 0.399 squared is about 0.5. For w = 64, r is about 25.5 and the disc covers
        // about 2048 of 4096 pixels.
        const double r = w * 0.399;  // a disc of half the square's area
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The added 0.5 measures from pixel centres, which keeps the disc symmetric: with
                // w = 32, columns 15 and 16 give -0.5 and 0.5.
                const double dx = x - w / 2.0 + 0.5, dy = y - h / 2.0 + 0.5;
                const bool clear = size.Sprite() && dx * dx + dy * dy > r * r;
                src[static_cast<size_t>(y) * w + x] = clear ? 0 : static_cast<uint16_t>(any(rng));
                indices[static_cast<size_t>(y) * w + x] =
                    clear ? 0 : static_cast<uint8_t>(index(rng));
            }
        }
        // 40 leading bytes stay zero, then come 256 palette entries of 4 bytes, entry i at 40 + 4
        // * i. Entry 0 also stays zero, as the loop starts at 1.
        header.assign(40 + 1024, 0);
        for (int i = 1; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) {
                header[40 + 4 * i + c] = static_cast<uint8_t>(rng());
            }
            // The fourth byte rises with the index and stops at 128: entry 5 holds 5, entry 200
            // holds 128. The palette source thus mixes many different values in this byte.
            header[40 + 4 * i + 3] = static_cast<uint8_t>(i < 128 ? i : 128);
        }
        // The screen has the full size even for sprites, so a sprite's rows lie 1024 pixels apart
        // in memory as they would in a real draw.
        screen.resize(static_cast<size_t>(kScreenW) * kScreenH);
        for (uint16_t& p : screen) {
            p = static_cast<uint16_t>(any(rng));
        }
    }
    BlitSurface Dst() {
        // Sprites start at (100, 100); the largest ends at 228 in both directions, well inside the
        // screen, so nothing needs clipping.
        const int x = Sprite() ? 100 : 0, y = Sprite() ? 100 : 0;
        // The surface points into this object's vector, so it is valid only while the object lives
        // and the vector is not resized.
        return {nullptr, kScreenW, kScreenH, screen.data(), 1, x, y};
    }
    BlitSurface Src() { return {nullptr, w, h, src.data(), 1, 0, 0}; }
    BlitSurface Vbmp() { return {header.data(), w, h, indices.data(), 1, 0, 0}; }
    bool Sprite() const { return w < kScreenW; }
    int Key() const { return Sprite() ? 0 : -1; }
};

// Finds the pictures of a size or builds them on first use. The vector holds pointers, so
// references handed out earlier survive its growth. The objects are never freed, and all
// benchmarks of one size keep drawing on the same screen.
Pictures& PicturesFor(const Size& size) {
    static std::vector<Pictures*> all;
    for (Pictures* p : all) {
        if (p->w == size.w && p->h == size.h) {
            return *p;
        }
    }
    all.push_back(new Pictures(size));
    return *all.back();
}

void Count(benchmark::State& state, const Size& size) {
    const double px = static_cast<double>(size.w) * size.h;
    // Call this after the timed loop, when the iteration count is final.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * px));
    // The library multiplies this value by the iterations and divides by the time, so it must be
    // the figure for one pass: 1024 x 768 gives about 0.786.
    state.counters["Mpx"] =
        benchmark::Counter(px / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

using BlitCall = std::function<void(BlitSurface*, BlitSurface*, int, int, int)>;

struct Family {
    const char* name;
    // Chooses the source BlitBench passes, 8-bit indices with a header or 16-bit pixels, so it
    // must match what the function in call reads.
    bool palette;
    BlitCall call;  // (dst, src, columns, rows, key)
};

// Each entry adapts one blit to the common signature and fixes its extra arguments. The first two
// ignore the key passed in: copy always uses -1 and colourkey always 0, so at full screen
// colourkey runs with a key that no source pixel has.
const Family kFamilies[] = {
    {"copy", false, [](auto d, auto s, int c, int r, int) { BitBltHighColor(d, s, c, r, -1); }},
    {"colourkey", false, [](auto d, auto s, int c, int r, int) { BitBltHighColor(d, s, c, r, 0); }},
    {"vbmp_copy", true,
     [](auto d, auto s, int c, int r, int k) { BitBltVBMPHighColor(d, s, c, r, k); }},
    {"alpha", false,
     [](auto d, auto s, int c, int r, int k) { BitBltAlphablend(d, s, c, r, 128, k); }},
    {"vbmp_alpha", true,
     [](auto d, auto s, int c, int r, int k) { BitBltVBMPAlphablend(d, s, c, r, 128, k); }},
    {"palette_alpha", true,
     [](auto d, auto s, int c, int r, int k) { BitBltVBMPPaletteAlpha(d, s, c, r, k); }},
    {"colour_alpha", false,
     [](auto d, auto s, int c, int r, int k) {
         BitBltColorAlphablend(d, s, c, r, 0x80F8F8A0, 240, 48, k);
     }},
    {"fog", false,
     [](auto d, auto s, int c, int r, int k) { Fogblend(d, s, c, r, 0x808080, 200, k); }},
    {"add", false, [](auto d, auto s, int c, int r, int k) { BitBltAddblend(d, s, c, r, k); }},
    {"add_alpha", false,
     [](auto d, auto s, int c, int r, int k) { BitBltAddblendAlpha(d, s, c, r, k, 192); }},
    {"mul", false, [](auto d, auto s, int c, int r, int k) { BitBltMulblend(d, s, c, r, k); }},
    {"mul_alpha", false,
     [](auto d, auto s, int c, int r, int k) { BitBltMulblendAlpha(d, s, c, r, k, 128); }},
    {"screen", false,
     [](auto d, auto s, int c, int r, int k) { BitBltScreenblend(d, s, c, r, k); }},
    {"screen_alpha", false,
     [](auto d, auto s, int c, int r, int k) { BitBltScreenblendAlpha(d, s, c, r, k, 128); }},
    {"grey", false,
     [](auto d, auto s, int c, int r, int k) { BitBltGrayScale(d, s, c, r, 256, 0, k); }},
    {"phasing", false,
     [](auto d, auto s, int c, int r, int k) {
         BitBltPhasingAlphablend(d, s, c, r, 255, k, 0, r);
     }},
    {"phasing_grey", false,
     [](auto d, auto s, int c, int r, int k) {
         BitBltPhasingGrayScale(d, s, c, r, 255, k, 256, 0, 0, r);
     }},
    {"fading", false,
     [](auto d, auto s, int c, int r, int k) {
         // The last two arguments follow the row count: 64 rows give 32 and 32.
         BitBltFadingAlphablend(d, s, c, r, 200, k, r / 2, r / 2);
     }},
    {"outline", false,
     [](auto d, auto s, int c, int r, int) { FrameBlt2(d, s, c, r, 200, 0, 0xF8F8A0, 0); }},
};

void BlitBench(benchmark::State& state, const Family& f, const Size& size, veskgrpx::Loop loop) {
    // Fetched before the timed loop, so building the pictures on first use is not measured.
    Pictures& p = PicturesFor(size);
    // The chosen loop stays in force after this function, so the earlier one is kept and put back
    // at the end.
    const veskgrpx::Loop old = veskgrpx::SetActiveLoop(loop);
    BlitSurface d = p.Dst();
    BlitSurface s = f.palette ? p.Vbmp() : p.Src();
    for (auto _ : state) {
        f.call(&d, &s, size.w, size.h, p.Key());
        benchmark::DoNotOptimize(p.screen.data());
        // Together with the line above, this makes the compiler treat the screen as read on each
        // pass, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    veskgrpx::SetActiveLoop(old);
    Count(state, size);
}

// The same bytes as a blit of the size moves: each source row copied into the
// screen row it would be drawn on.
void MemcpyBench(benchmark::State& state, const Size& size) {
    Pictures& p = PicturesFor(size);
    BlitSurface d = p.Dst();
    const size_t rowBytes = static_cast<size_t>(size.w) * 2;
    for (auto _ : state) {
        // For sprites this is pixel 100 * 1024 + 100 = 102500; at full screen it is 0.
        uint16_t* out = p.screen.data() + static_cast<size_t>(d.y) * kScreenW + d.x;
        const uint16_t* in = p.src.data();
        for (int y = 0; y < size.h; ++y) {
            std::memcpy(out, in, rowBytes);
            // The two pointers advance by different widths: for a 128-pixel sprite the screen
            // pointer passes over 896 untouched pixels per row, while the source rows are
            // contiguous.
            out += kScreenW;
            in += size.w;
        }
        benchmark::DoNotOptimize(p.screen.data());
        benchmark::ClobberMemory();
    }
    Count(state, size);
}

struct PixmanOp {
    const char* name;
    pixman_op_t op;
    bool solidMask;
};
const PixmanOp kPixmanOps[] = {{"src", PIXMAN_OP_SRC, false},
                               {"over_solid_mask", PIXMAN_OP_OVER, true},
                               {"add", PIXMAN_OP_ADD, false},
                               {"multiply", PIXMAN_OP_MULTIPLY, false},
                               {"screen", PIXMAN_OP_SCREEN, false}};

// Both formats read the same 16-bit values without converting them, so the colours differ between
// formats but the byte count does not.
void PixmanBench(benchmark::State& state, const PixmanOp& op, pixman_format_code_t format,
                 const Size& size) {
    Pictures& p = PicturesFor(size);
    // Pixman uses the given memory in place and does not own it, so the unref calls below release
    // just the image objects. The stride is in bytes, and a 32-pixel row takes 64.
    pixman_image_t* src = pixman_image_create_bits(
        format, size.w, size.h, reinterpret_cast<uint32_t*>(p.src.data()), ((size.w * 2 + 3) & ~3));
    pixman_image_t* dst = pixman_image_create_bits(
        format, kScreenW, kScreenH, reinterpret_cast<uint32_t*>(p.screen.data()), kScreenW * 2);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // About half of the 16-bit range in each channel; as a mask it halves the source's coverage,
    // which makes OVER a constant alpha blend.
    const pixman_color_t half = {0x8000, 0x8000, 0x8000, 0x8000};
    pixman_image_t* mask = op.solidMask ? pixman_image_create_solid_fill(&half) : nullptr;
    // Serves as both x and y, matching the position Dst() gives the blits.
    const int x = p.Sprite() ? 100 : 0;
    for (auto _ : state) {
        pixman_image_composite32(op.op, src, mask, dst, 0, 0, 0, 0, x, x, size.w, size.h);
        benchmark::DoNotOptimize(p.screen.data());
        benchmark::ClobberMemory();
    }
    if (mask != nullptr) {
        pixman_image_unref(mask);
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
    Count(state, size);
}

const std::pair<veskgrpx::Loop, const char*> kLoops[] = {{veskgrpx::Loop::kAvx512, "avx512"},
                                                         {veskgrpx::Loop::kAvx2, "avx2"},
                                                         {veskgrpx::Loop::kSse2, "sse2"},
                                                         {veskgrpx::Loop::kPlain, "plain"}};

// The pitch of the 16-bit source must be a multiple of 4 for pixman; every
// size used here has an even width.
int RegisterAll() {
    // With all four loops available, each size registers 1 memcpy, 19 x 4 blit and 5 x 2 pixman
    // benchmarks, 87 in total.
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(("memcpy/" + size.Name()).c_str(), MemcpyBench, size);
        for (const Family& f : kFamilies) {
            for (const auto& [loop, name] : kLoops) {
                // Loops the processor lacks are left out here, so BlitBench is never asked to
                // activate one.
                if (veskgrpx::LoopAvailable(loop)) {
                    benchmark::RegisterBenchmark(
                        (std::string(f.name) + "/" + name + "/" + size.Name()).c_str(), BlitBench,
                        f, size, loop);
                }
            }
        }
        for (const PixmanOp& op : kPixmanOps) {
            benchmark::RegisterBenchmark(
                ("pixman_" + std::string(op.name) + "/x1r5g5b5/" + size.Name()).c_str(),
                PixmanBench, op, PIXMAN_x1r5g5b5, size);
            benchmark::RegisterBenchmark(
                ("pixman_" + std::string(op.name) + "/r5g6b5/" + size.Name()).c_str(), PixmanBench,
                op, PIXMAN_r5g6b5, size);
        }
    }
    return 0;
}
// Initialising this constant registers the benchmarks before main runs. It must stay below the
// tables: kFamilies is filled at run time in order of definition, and an earlier call would read
// it before it is built.
const int kRegistered = RegisterAll();

}  // namespace
