// Random surfaces, rectangles (widths 1 to 9 and a few longer rows, so every
// row tail length occurs), orientations, keys and arguments, with fixed seeds.
// Where the row loops are meant to give the same pixels, each SIMD width the
// processor has is compared with the plain loop; where they are meant to
// differ, each is checked pixel by pixel against a scalar statement of its
// own arithmetic. Pixels outside the rectangle must never change.

#include "tests/Library/VeskGrpX/blit_test_util.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using namespace blittest;

// Row lengths in pixels. 1 to 9 leave every possible remainder of an 8-pixel step, and 15, 16, 17
// and 33 fall on or next to multiples of 16 and 32.
const int kWidths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 33};

// One set of arguments serves all exports, so that every Call can share a signature; a lambda
// passes on the members its export takes and ignores the rest. Scene::Make fills them in, apart
// from indexColour, which the checks that need it set later.
struct Args {
    int alpha, alpha256, weight, scale, offset, phase, band, mode;
    int bandOffset;  // fading: the band starts this many rows below the source rectangle's top
    uint32_t colour, indexColour;
};

// One random trial: a destination, a 16-bit and a palette source, the
// rectangle and the keys.
struct Scene {
    // Size of the rectangle that is drawn; the surfaces may be up to 3 columns and 2 rows larger,
    // which leaves pixels around it that must stay as they are.
    int columns, rows;
    Surface dst;
    Surface src;
    Vbmp vbmp;
    int dx, dy, sx, sy, vx, vy;
    // Value passed as the key: a 15-bit colour for the 16-bit source, a palette index for the
    // palette source. -1 stands for no key, although a palette entry of four 255 bytes still
    // matches it.
    int key16, keyIndex;
    Args args;

    // Builds a scene from the generator alone, so a seed repeats the whole run of scenes. Adding,
    // removing or moving a pick changes the scenes after it, and with them what a fixed seed
    // covers.
    static Scene Make(std::mt19937& rng, int columns, bool blackDestination) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int rows = pick(1, 4);
        Scene sc{columns,
                 rows,
                 Surface(columns + pick(0, 3), rows + pick(0, 2), 2, pick(0, 1) == 1),
                 Surface(columns + pick(0, 3), rows + pick(0, 2), 2, pick(0, 1) == 1),
                 Vbmp(columns + pick(0, 3), rows + pick(0, 2)),
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 {}};
        // The corners can be drawn only once the surfaces exist, because their sizes bound the
        // offsets. A surface 2 columns wider than the rectangle allows offsets 0 to 2.
        sc.dx = pick(0, sc.dst.Width() - columns);
        sc.dy = pick(0, sc.dst.Height() - rows);
        sc.sx = pick(0, sc.src.Width() - columns);
        sc.sy = pick(0, sc.src.Height() - rows);
        sc.vx = pick(0, sc.vbmp.Width() - columns);
        sc.vy = pick(0, sc.vbmp.Height() - rows);
        // Black makes the destination term of a blend zero, which PhasingLoopsAgreeOverBlack
        // needs. Otherwise the random bytes also set bit 15 on some destination pixels.
        for (uint8_t& b : sc.dst.Memory()) {
            b = blackDestination ? 0 : static_cast<uint8_t>(pick(0, 255));
        }
        const int keys16[] = {-1, 0, pick(1, 0x7FFF)};
        sc.key16 = keys16[pick(0, 2)];
        for (int y = 0; y < sc.src.Height(); ++y) {
            for (int x = 0; x < sc.src.Width(); ++x) {
                // Bit 15 lies outside the colour, so it is random: whether it takes part in the
                // key comparison differs between loops and exports, see SourcePx.
                const int bit15 = pick(0, 1) << 15;
                const bool keyed = pick(0, 2) == 0 && sc.key16 >= 0;
                sc.src.Set(x, y,
                           static_cast<uint16_t>(bit15 | (keyed ? sc.key16 : pick(0, 0x7FFF))));
            }
        }
        for (int i = 0; i < 256; ++i) {
            sc.vbmp.SetEntry(i, pick(0, 255), pick(0, 255), pick(0, 255), pick(0, 255));
        }
        sc.vbmp.SetEntry(pick(0, 15), 255, 255, 255, 255);  // what key -1 matches
        const int keysIndex[] = {-1, 0, pick(1, 255)};
        sc.keyIndex = keysIndex[pick(0, 2)];
        if (sc.keyIndex >= 0) {
            const uint8_t* e = sc.vbmp.Entry(sc.keyIndex);
            sc.vbmp.SetEntry(pick(0, 15), e[0], e[1], e[2], e[3]);  // a second clear index
        }
        for (uint8_t& i : sc.vbmp.Indices()) {
            // Three in four of these draws come from the first 16 entries, where the special
            // entries above were placed, so clear pixels reached through another index than the
            // key are likely.
            i = static_cast<uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : pick(0, 15));
            if (sc.keyIndex >= 0 && pick(0, 3) == 0) {
                i = static_cast<uint8_t>(sc.keyIndex);
            }
        }
        Args& a = sc.args;
        a.alpha = pick(0, 255);
        a.alpha256 = pick(0, 256);
        a.weight = pick(0, 255);
        a.scale = pick(0, 256);
        a.offset = pick(0, 255);
        // band and phase keep phase + y below band for each row. With 3 rows and a band of 5,
        // phase is at most 2 and the last row is at most band row 4, where ForwardAlpha reaches 0.
        a.band = pick(rows, rows + 5);
        a.phase = pick(0, a.band - rows);
        a.mode = pick(0, 1);
        // Negative values start the band above the rectangle and values from 1 up leave rows
        // before it, so the fading exports meet rows ahead of the band, inside it and past its
        // end.
        a.bandOffset = pick(-3, rows + 1);
        // The oracles read only the low 24 bits, so the set top bit exposes a loop that lets the
        // top byte into a channel.
        a.colour = static_cast<uint32_t>(pick(0, 0xFFFFFF)) | 0x80000000u;
        a.indexColour = 0;
        return sc;
    }
};

// Redraws both sources of a scene as runs of clear and drawn pixels, the
// way sprites are made (a clear surround, a solid inside, ragged edges):
// runs of 1 to 65 pixels, so that whole SIMD steps of every width are all
// clear, all drawn or mixed, at every row position and before every tail.
// Both keys are set to values that occur.
void PaintKeyRuns(Scene& sc, std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int runs[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 64, 65};
    sc.key16 = pick(0, 1) == 0 ? 0 : pick(1, 0x7FFF);
    sc.keyIndex = pick(0, 255);
    // Clear is decided by the four bytes of the entry, not by the index, so another index with
    // equal bytes counts as clear too.
    uint32_t keyEntry;
    std::memcpy(&keyEntry, sc.vbmp.Entry(sc.keyIndex), 4);
    auto clearEntry = [&](int i) {
        uint32_t e;
        std::memcpy(&e, sc.vbmp.Entry(i), 4);
        return e == keyEntry;
    };
    // The run state is not reset at a row end or between the two sources, so runs cross row ends
    // and start at any column.
    int left = 0;
    bool clear = false;
    for (int y = 0; y < sc.src.Height(); ++y) {
        for (int x = 0; x < sc.src.Width(); ++x, --left) {
            if (left <= 0) {
                left = runs[pick(0, static_cast<int>(std::size(runs)) - 1)];
                clear = pick(0, 1) == 1;
            }
            const int bit15 = pick(0, 1) << 15;
            int drawn = pick(0, 0x7FFF);
            // A drawn pixel that happened to carry the key colour would break up its run. The
            // comparison leaves bit 15 out because the keyed loops may ignore it.
            while (drawn == sc.key16) {
                drawn = pick(0, 0x7FFF);
            }
            sc.src.Set(x, y, static_cast<uint16_t>(bit15 | (clear ? sc.key16 : drawn)));
        }
    }
    for (uint8_t& i : sc.vbmp.Indices()) {
        if (left <= 0) {
            left = runs[pick(0, static_cast<int>(std::size(runs)) - 1)];
            clear = pick(0, 1) == 1;
        }
        --left;
        int index = clear ? sc.keyIndex : pick(0, 255);
        // Needs at least one palette entry that differs from the key entry, otherwise the search
        // would not end. The random entries from Scene::Make provide that.
        while (!clear && clearEntry(index)) {
            index = pick(0, 255);
        }
        i = static_cast<uint8_t>(index);
    }
}

using Call = std::function<void(BlitSurface*, BlitSurface*, int, int, int, const Args&)>;

// One blit in both source forms, wrapped to a common signature. A form that does not exist is left
// empty, and calling an empty std::function throws, so the checks test the call or paletteOnly
// first.
struct Export {
    const char* name;
    Call call16;
    Call callVbmp;
};

// The exports whose two loops give the same pixels (palette sources: on a
// palette without low bits).
std::vector<Export> AgreeingExports() {
    // The order matters: LongRows keeps only the first two entries.
    return {
        {"HighColor",
         [](auto d, auto s, int c, int r, int k, const Args&) { BitBltHighColor(d, s, c, r, k); },
         [](auto d, auto s, int c, int r, int k, const Args&) {
             BitBltVBMPHighColor(d, s, c, r, k);
         }},
        {"Alphablend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltAlphablend(d, s, c, r, a.alpha, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPAlphablend(d, s, c, r, a.alpha, k);
         }},
        {"Alpha",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltAlpha(d, s, c, r, a.alpha, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPAlpha(d, s, c, r, a.alpha, k);
         }},
        {"IndexAlphablend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltIndexAlphablend(d, s, c, r, a.indexColour, a.alpha, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPIndexAlphablend(d, s, c, r, a.indexColour, a.alpha, k);
         }},
        {"ColorAlphablend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltColorAlphablend(d, s, c, r, a.colour, a.alpha, a.weight, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPColorAlphablend(d, s, c, r, a.colour, a.alpha, a.weight, k);
         }},
        {"Fogblend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             Fogblend(d, s, c, r, a.colour, a.alpha, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             VBMPFogblend(d, s, c, r, a.colour, a.alpha, k);
         }},
        {"Addblend",
         [](auto d, auto s, int c, int r, int k, const Args&) { BitBltAddblend(d, s, c, r, k); },
         [](auto d, auto s, int c, int r, int k, const Args&) {
             BitBltVBMPAddblend(d, s, c, r, k);
         }},
        {"AddblendAlpha",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             // Here the key comes before the alpha, unlike in BitBltAlphablend. Both are ints, so
             // swapped arguments would still compile.
             BitBltAddblendAlpha(d, s, c, r, k, a.alpha);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPAddblendAlpha(d, s, c, r, k, a.alpha);
         }},
        {"ColorAddblend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltColorAddblend(d, s, c, r, a.colour, a.weight, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPColorAddblend(d, s, c, r, a.colour, a.weight, k);
         }},
        {"Mulblend",
         [](auto d, auto s, int c, int r, int k, const Args&) { BitBltMulblend(d, s, c, r, k); },
         [](auto d, auto s, int c, int r, int k, const Args&) {
             BitBltVBMPMulblend(d, s, c, r, k);
         }},
        {"ColorMulblend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltColorMulblend(d, s, c, r, a.colour, a.weight, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPColorMulblend(d, s, c, r, a.colour, a.weight, k);
         }},
        {"Screenblend",
         [](auto d, auto s, int c, int r, int k, const Args&) { BitBltScreenblend(d, s, c, r, k); },
         [](auto d, auto s, int c, int r, int k, const Args&) {
             BitBltVBMPScreenblend(d, s, c, r, k);
         }},
        {"ColorScreenblend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltColorScreenblend(d, s, c, r, a.colour, a.weight, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPColorScreenblend(d, s, c, r, a.colour, a.weight, k);
         }},
        {"GrayScale",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltGrayScale(d, s, c, r, a.scale, a.offset, k);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPGrayScale(d, s, c, r, a.scale, a.offset, k);
         }},
    };
}

// The phasing exports agree over a black destination (and the grey one while
// the grey stays below 256).
std::vector<Export> PhasingOverBlack() {
    // With a black destination the term d * (255 - alpha) or d * (256 - alpha) is 0, and s * alpha
    // >> 8 is left in both loops.
    return {
        {"PhasingAlphablend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltPhasingAlphablend(d, s, c, r, a.alpha, k, a.phase, a.band);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPPhasingAlphablend(d, s, c, r, a.alpha, k, a.phase, a.band);
         }},
        {"ReversePhasingAlphablend",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltReversePhasingAlphablend(d, s, c, r, a.alpha, k, a.phase, a.band);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPReversePhasingAlphablend(d, s, c, r, a.alpha, k, a.phase, a.band);
         }},
        {"PhasingGrayScale",
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             // offset % 9 is at most 8. Channels of at most 248 give a luma of at most 247, so
             // grey stays at or below 255 and the clamp in the SIMD arithmetic has no effect.
             BitBltPhasingGrayScale(d, s, c, r, a.alpha, k, a.scale, a.offset % 9, a.phase, a.band);
         },
         [](auto d, auto s, int c, int r, int k, const Args& a) {
             BitBltVBMPPhasingGrayScale(d, s, c, r, a.alpha, k, a.scale, a.offset % 9, a.phase,
                                        a.band);
         }},
    };
}

// Runs one export on one loop over a copy of the scene's destination.
Surface RunOn(Scene& sc, const Call& call, bool palette, Loop loop) {
    LoopScope scope(loop);
    // The blit works on a copy, so one scene can be run on several loops and sc.dst remains the
    // reference for untouched pixels.
    Surface out = sc.dst;
    BlitSurface d = out.At(sc.dx, sc.dy);
    BlitSurface s = palette ? sc.vbmp.At(sc.vx, sc.vy) : sc.src.At(sc.sx, sc.sy);
    call(&d, &s, sc.columns, sc.rows, palette ? sc.keyIndex : sc.key16, sc.args);
    return out;
}

// Catches writes past the rectangle, which comparing two loops with each other would not show if
// both made them. A failed ASSERT leaves only this function, so the caller carries on with its
// next comparison.
void ExpectOutsideUntouched(const Scene& sc, const Surface& out, const std::string& what) {
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const bool inside =
                x >= sc.dx && x < sc.dx + sc.columns && y >= sc.dy && y < sc.dy + sc.rows;
            if (!inside) {
                ASSERT_EQ(out.Get(x, y), sc.dst.Get(x, y))
                    << what << " outside at " << x << "," << y;
            }
        }
    }
}

// Whether the key leaves the same palette indices clear in both scenes.
bool SameClearIndices(const Scene& a, const Scene& b) {
    // Masking can merge entries: bytes 0x41 and 0x47 both become 0x40, so an index that was drawn
    // may turn clear. Pixels of the masked and unmasked scenes are comparable only when that has
    // not happened.
    auto clearSet = [](const Scene& sc) {
        uint32_t key = 0xFFFFFFFF;
        if (sc.keyIndex >= 0) {
            std::memcpy(&key, sc.vbmp.Entry(sc.keyIndex), 4);
        }
        std::vector<bool> clear(256);
        for (int i = 0; i < 256; ++i) {
            uint32_t e;
            std::memcpy(&e, sc.vbmp.Entry(i), 4);
            clear[i] = e == key;
        }
        return clear;
    };
    return clearSet(a) == clearSet(b);
}

// For each scene the plain loop's memory is the reference for the SIMD loops the processor has.
// The 16-bit form runs on the scene as it is, the palette form on a copy with masked entries,
// because the plain loop uses all eight bits of a palette byte and the SIMD loops five. A loop
// that is not available is passed over without a message.
void CheckAgreement(const std::vector<Export>& exports, bool blackDestination, uint32_t seed,
                    const std::vector<int>& widths = {std::begin(kWidths), std::end(kWidths)},
                    int trials = 6, bool keyRuns = false) {
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial) {
        for (int columns : widths) {
            Scene sc = Scene::Make(rng, columns, blackDestination);
            if (keyRuns) {
                PaintKeyRuns(sc, rng);
            }
            // Index colour: the colour of a source pixel, so that some match.
            sc.args.indexColour = [&] {
                // Each 5-bit channel is widened to a byte by a shift of 3, with red in the lowest
                // byte: red 1, green 2, blue 3 becomes 0x181008.
                const uint16_t p = sc.src.Get(sc.sx, sc.sy);
                return static_cast<uint32_t>(Red5(p) << 3 | Green5(p) << 11 | Blue5(p) << 19);
            }();
            Scene masked = sc;
            masked.vbmp.MaskPalette();
            for (const Export& e : exports) {
                const std::string what = std::string(e.name) + " width " + std::to_string(columns) +
                                         " trial " + std::to_string(trial);
                const std::vector<uint8_t> plain =
                    RunOn(sc, e.call16, false, Loop::kPlain).Memory();
                const std::vector<uint8_t> vPlain =
                    RunOn(masked, e.callVbmp, true, Loop::kPlain).Memory();
                for (Loop loop : {Loop::kSse2, Loop::kAvx2, Loop::kAvx512}) {
                    if (!veskgrpx::LoopAvailable(loop)) {
                        continue;
                    }
                    const std::string on = what + " loop " + LoopText(loop);
                    const Surface simd = RunOn(sc, e.call16, false, loop);
                    // The whole memory is compared, including bit 15 and the pixels around the
                    // rectangle.
                    ASSERT_EQ(simd.Memory(), plain) << on;
                    ExpectOutsideUntouched(sc, simd, on);
                    const Surface vSimd = RunOn(masked, e.callVbmp, true, loop);
                    ASSERT_EQ(vSimd.Memory(), vPlain) << "VBMP " << on;
                    ExpectOutsideUntouched(sc, vSimd, "VBMP " + on);
                    // The SIMD loop sees only the top five bits of palette
                    // bytes (compared where masking leaves the same indices
                    // clear).
                    if (SameClearIndices(sc, masked)) {
                        ASSERT_EQ(RunOn(sc, e.callVbmp, true, loop).Memory(), vSimd.Memory())
                            << "VBMP unmasked " << on;
                    }
                }
            }
        }
    }
}

TEST(Agreement, BothLoopsGiveTheSamePixels) {
    CheckAgreement(AgreeingExports(), false, 7001);
}

TEST(Agreement, PhasingLoopsAgreeOverBlack) {
    CheckAgreement(PhasingOverBlack(), true, 7002);
}

// Sources of clear and drawn runs: each SIMD width skips its all-clear
// steps, writes its all-drawn ones without the choice and chooses in the
// mixed ones, and every way must give the plain loop's pixels, up to the
// last pixel of the row and not one beyond.
TEST(Agreement, RunsOfClearAndDrawnPixels) {
    std::vector<int> widths;
    // A step of 3 has no factor in common with 8 or 16, so these widths leave every remainder of
    // both; the longer ones below hold several whole 32-pixel steps.
    for (int w = 1; w <= 70; w += 3) {
        widths.push_back(w);
    }
    for (int w : {96, 128, 129, 160, 200}) {
        widths.push_back(w);
    }
    CheckAgreement(AgreeingExports(), false, 7004, widths, 3, true);
}

// Rows longer than a signed 16-bit count.
TEST(Agreement, LongRows) {
    std::vector<Export> some = AgreeingExports();
    some.resize(2);  // the copy and the alpha blend
    // 40001 is above 32767 and is 1250 * 32 + 1, so a single pixel remains after whole steps of 8,
    // 16 or 32.
    CheckAgreement(some, false, 7003, {40001}, 1);
}

// ------------------------------------------------------------------ oracles

// A source pixel as one loop sees it.
struct Px {
    // Channel values from 0 to 255, with the fourth palette byte in a; 16-bit pixels have 0 there.
    int r, g, b, a;
    bool clear;
};
// The pixel one loop writes (nullopt: the destination stays) for source p over
// destination d in rectangle row y (0 = top) of `rows`, processed as row k.
using Oracle = std::function<std::optional<uint16_t>(const Px& p, uint16_t d, int y, int rows,
                                                     bool simd, const Args& a)>;

// Channel c of a 5-5-5 pixel (0 red, 1 green, 2 blue) in the top five bits of a byte. Bit 15 is
// masked off: 0x7C00 and 0xFC00 both give red 0xF8.
int Ch(uint16_t p, int c) {
    return c == 0 ? (p >> 7) & 0xF8 : c == 1 ? (p >> 2) & 0xF8 : (p << 3) & 0xF8;
}
// Clamps before dropping the low three bits, so oracles may hand over sums above 255: 502 packs as
// 31. Bit 15 of the result is 0, which means a written pixel loses a set bit 15.
uint16_t PackV(int r, int g, int b) {
    auto top5 = [](int v) { return std::clamp(v, 0, 255) >> 3; };
    return static_cast<uint16_t>(top5(r) << 10 | top5(g) << 5 | top5(b));
}
int ColourCh(uint32_t c, int ch) {
    return static_cast<int>((c >> (8 * ch)) & 0xFF);
}
template <class F>
uint16_t Each(const Px& s, uint16_t d, F f) {
    return PackV(f(s.r, Ch(d, 0), 0), f(s.g, Ch(d, 1), 1), f(s.b, Ch(d, 2), 2));
}
// The weights add up to 255, not 256, so white with channels of 255 gives 65025 >> 8 = 254.
int Luma(const Px& p) {
    return (76 * p.r + 151 * p.g + 28 * p.b) >> 8;
}

// Which pixels each loop keys out, as the blits see them.
Px SourcePx(const Scene& sc, bool palette, bool simd, bool wholeWordKeyPlain, int x, int y) {
    if (palette) {
        const uint8_t* en = sc.vbmp.Entry(sc.vbmp.Index(sc.vx + x, sc.vy + y));
        // The SIMD loops see only the top five bits of a palette byte, while the key test below
        // uses the unmasked entries in both cases.
        const int m = simd ? 0xF8 : 0xFF;
        uint32_t entry, key = 0xFFFFFFFF;
        std::memcpy(&entry, en, 4);
        if (sc.keyIndex >= 0) {
            std::memcpy(&key, sc.vbmp.Entry(sc.keyIndex), 4);
        }
        return {en[0] & m, en[1] & m, en[2] & m, en[3], entry == key};
    }
    const uint16_t w = sc.src.Get(sc.sx + x, sc.sy + y);
    // Normally bit 15 is ignored: with key 0x1234 a pixel 0x9234 is clear. With wholeWordKeyPlain
    // the plain loop compares all 16 bits and draws that pixel. Key -1 equals neither form, so
    // nothing is clear.
    const bool clear = wholeWordKeyPlain && !simd ? int{w} == sc.key16 : (w & 0x7FFF) == sc.key16;
    return {Ch(w, 0), Ch(w, 1), Ch(w, 2), 0, clear};
}

// An export with the rule for the pixels it writes. wholeWordKeyPlain selects the stricter key
// test for the 16-bit source on the plain loop; paletteOnly marks an export whose call16 is empty.
struct OracleCase {
    Export e;
    Oracle oracle;
    bool wholeWordKeyPlain = false;
    bool paletteOnly = false;
};

// Runs the export on a scene, then works out each rectangle pixel anew from the original source
// and destination. SourcePx applies the key and the precision of the loop first, so an oracle has
// to handle drawn pixels only.
void CheckOracle(const OracleCase& c, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 5; ++trial) {
        for (int columns : kWidths) {
            Scene sc = Scene::Make(rng, columns, false);
            for (Loop loop : kBothLoops) {
                const bool simd = loop == Loop::kSse2;
                for (bool palette : {false, true}) {
                    if (c.paletteOnly && !palette) {
                        continue;
                    }
                    const Surface out =
                        RunOn(sc, palette ? c.e.callVbmp : c.e.call16, palette, loop);
                    const std::string what = std::string(c.e.name) + (palette ? " VBMP" : "") +
                                             (simd ? " simd" : " plain") + " width " +
                                             std::to_string(columns) + " trial " +
                                             std::to_string(trial);
                    ExpectOutsideUntouched(sc, out, what);
                    for (int y = 0; y < sc.rows; ++y) {
                        for (int x = 0; x < sc.columns; ++x) {
                            const Px p = SourcePx(sc, palette, simd, c.wholeWordKeyPlain, x, y);
                            const uint16_t d = sc.dst.Get(sc.dx + x, sc.dy + y);
                            // An empty result stands for an untouched pixel, and the comparison
                            // with d then includes its bit 15.
                            const std::optional<uint16_t> want =
                                p.clear ? std::nullopt : c.oracle(p, d, y, sc.rows, simd, sc.args);
                            ASSERT_EQ(out.Get(sc.dx + x, sc.dy + y), want.value_or(d))
                                << what << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

// Row alpha of the phasing blits: band row t = P + (y within the call).
int ForwardAlpha(int a, int t, int band) {
    // Falls over the band and ends at 0. With a = 200 and band = 4, rows 0 to 3 get 150, 100, 50
    // and 0, so the first row is already below a.
    return a * (band - 1 - t) / band;
}
// Rises over the band and ends at the full a: 200 over a band of 4 gives 50, 100, 150 and 200.
int ReverseAlpha(int a, int t, int band) {
    return a * (t + 1) / band;
}

// The weights add up to 255 in the SIMD loops and to 256 in the plain one. Blending 248 over 248
// therefore gives 247 or 248, which pack as 30 and 31, so the two loops need separate
// expectations.
int Blend(int s, int d, int alpha, bool simd) {
    return (s * alpha + d * ((simd ? 255 : 256) - alpha)) >> 8;
}

// Exports whose loops round, clamp or key differently, with the rule for either loop. CheckOracle
// tests both loops against the rule, and EveryExport reuses the calls for the wider loops.
std::vector<OracleCase> DifferingExports() {
    std::vector<OracleCase> cases;
    cases.push_back({{"MulblendAlpha",
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltMulblendAlpha(d, s, c, r, k, a.alpha256);
                      },
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltVBMPMulblendAlpha(d, s, c, r, k, a.alpha256);
                      }},
                     [](const Px& p, uint16_t d, int, int, bool simd,
                        const Args& a) -> std::optional<uint16_t> {
                         // The SIMD form drops the low byte of the factor before multiplying. At
                         // alpha256 = 0 it turns a destination of 248 into 255 * 248 >> 8 = 247,
                         // while the plain form keeps 248.
                         return Each(p, d, [&](int s, int dc, int) {
                             return simd
                                        ? (((65535 - (255 - s) * a.alpha256) >> 8) * dc) >> 8
                                        : static_cast<int>(
                                              (int64_t{65536 - (256 - s) * a.alpha256} * dc) >> 16);
                         });
                     },
                     true});
    cases.push_back({{"ScreenblendAlpha",
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltScreenblendAlpha(d, s, c, r, k, a.alpha256);
                      },
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltVBMPScreenblendAlpha(d, s, c, r, k, a.alpha256);
                      }},
                     [](const Px& p, uint16_t d, int, int, bool simd,
                        const Args& a) -> std::optional<uint16_t> {
                         return Each(p, d, [&](int s, int dc, int) {
                             // m is shared, but the SIMD form shortens it to its high byte. For s
                             // = 248, alpha256 = 256 and dc = 0, m is 2047: SIMD gives 255 - 6 =
                             // 249, plain gives 255 - 7 = 248.
                             const int m = 65535 - s * a.alpha256;
                             return simd ? 255 - ((((m >> 8)) * (255 - dc)) >> 8)
                                         : 255 - static_cast<int>((int64_t{m} * (255 - dc)) >> 16);
                         });
                     }});
    // reverse is captured by value because the lambdas are stored in cases and run after this loop
    // has ended.
    for (bool reverse : {false, true}) {
        cases.push_back(
            {{reverse ? "ReversePhasingAlphablend" : "PhasingAlphablend",
              [reverse](auto d, auto s, int c, int r, int k, const Args& a) {
                  (reverse ? BitBltReversePhasingAlphablend : BitBltPhasingAlphablend)(
                      d, s, c, r, a.alpha, k, a.phase, a.band);
              },
              [reverse](auto d, auto s, int c, int r, int k, const Args& a) {
                  (reverse ? BitBltVBMPReversePhasingAlphablend : BitBltVBMPPhasingAlphablend)(
                      d, s, c, r, a.alpha, k, a.phase, a.band);
              }},
             [reverse](const Px& p, uint16_t d, int y, int, bool simd,
                       const Args& a) -> std::optional<uint16_t> {
                 // Row within the band; Scene::Make keeps it below band, so the row alpha does not
                 // turn negative.
                 const int t = a.phase + y;
                 const int al =
                     reverse ? ReverseAlpha(a.alpha, t, a.band) : ForwardAlpha(a.alpha, t, a.band);
                 return Each(p, d, [&](int s, int dc, int) { return Blend(s, dc, al, simd); });
             }});
    }
    cases.push_back(
        {{"PhasingColorAlphablend",
          [](auto d, auto s, int c, int r, int k, const Args& a) {
              BitBltPhasingColorAlphablend(d, s, c, r, a.colour, a.alpha, a.weight, k, a.phase,
                                           a.band);
          },
          [](auto d, auto s, int c, int r, int k, const Args& a) {
              BitBltVBMPPhasingColorAlphablend(d, s, c, r, a.colour, a.alpha, a.weight, k, a.phase,
                                               a.band);
          }},
         [](const Px& p, uint16_t d, int y, int, bool simd,
            const Args& a) -> std::optional<uint16_t> {
             const int al = ForwardAlpha(a.alpha, a.phase + y, a.band);
             return Each(p, d, [&](int s, int dc, int ch) {
                 // The source is tinted first and the tint is then blended with the row alpha.
                 // Both steps use the 255 or 256 rule of the loop and both cut off fractions, so
                 // their order counts.
                 const int t =
                     (s * ((simd ? 255 : 256) - a.weight) + ColourCh(a.colour, ch) * a.weight) >> 8;
                 return Blend(t, dc, al, simd);
             });
         }});
    cases.push_back({{"PhasingGrayScale",
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltPhasingGrayScale(d, s, c, r, a.alpha, k, a.scale, a.offset, a.phase,
                                                 a.band);
                      },
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltVBMPPhasingGrayScale(d, s, c, r, a.alpha, k, a.scale, a.offset,
                                                     a.phase, a.band);
                      }},
                     [](const Px& p, uint16_t d, int y, int, bool simd,
                        const Args& a) -> std::optional<uint16_t> {
                         const int al = ForwardAlpha(a.alpha, a.phase + y, a.band);
                         // Can exceed 255, since offset alone may be 255. SIMD clamps before the
                         // blend, plain only when packing: grey 502 at alpha 100 over black gives
                         // 99 against 196.
                         const int grey = ((Luma(p) * a.scale) >> 8) + a.offset;
                         return Each(p, d, [&](int, int dc, int) {
                             return simd ? Blend(std::min(grey, 255), dc, al, true)
                                         : Blend(grey, dc, al, false);
                         });
                     }});
    cases.push_back(
        {{"FadingAlphablend",
          [](auto d, auto s, int c, int r, int k, const Args& a) {
              // The export takes the band start as a row of the source surface, so the rectangle's
              // top row s->y is added to the relative bandOffset.
              BitBltFadingAlphablend(d, s, c, r, a.alpha, k, s->y + a.bandOffset, a.band);
          },
          [](auto d, auto s, int c, int r, int k, const Args& a) {
              BitBltVBMPFadingAlphablend(d, s, c, r, a.alpha, k, s->y + a.bandOffset, a.band);
          }},
         [](const Px& p, uint16_t d, int y, int, bool simd,
            const Args& a) -> std::optional<uint16_t> {
             // Rows before the band get the full alpha, rows inside it a falling one, and rows
             // past it are left alone. With alpha 200, band 3 and bandOffset 1, rows 0, 1 and 2
             // get 200, 133 and 66.
             const int t = y - a.bandOffset;
             if (t < 0) {
                 // simd is passed as true here, as both loops use the 255 weights ahead of the
                 // band.
                 return Each(p, d, [&](int s, int dc, int) { return Blend(s, dc, a.alpha, true); });
             }
             if (t >= a.band) {
                 return std::nullopt;
             }
             const int al = ForwardAlpha(a.alpha, t, a.band);
             return Each(p, d, [&](int s, int dc, int) { return Blend(s, dc, al, simd); });
         }});
    cases.push_back({{"FadingColorAlphablend",
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltFadingColorAlphablend(d, s, c, r, k, a.colour, a.weight,
                                                      s->y + a.bandOffset, a.band);
                      },
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltVBMPFadingColorAlphablend(d, s, c, r, k, a.colour, a.weight,
                                                          s->y + a.bandOffset, a.band);
                      }},
                     [](const Px& p, uint16_t d, int y, int, bool simd,
                        const Args& a) -> std::optional<uint16_t> {
                         const int t = y - a.bandOffset;
                         if (t >= a.band) {
                             return std::nullopt;
                         }
                         // Rows before the band are blended at 255 with the SIMD weights in both
                         // loops. The destination then has weight 0, but a tint of 248 still drops
                         // to 248 * 255 >> 8 = 247.
                         const bool full = t < 0;
                         const int al = full ? 255 : ForwardAlpha(255, t, a.band);
                         const bool simdArith = full || simd;
                         return Each(p, d, [&](int s, int dc, int ch) {
                             const int tint = (s * ((simdArith ? 255 : 256) - a.weight) +
                                               ColourCh(a.colour, ch) * a.weight) >>
                                              8;
                             return Blend(tint, dc, al, simdArith);
                         });
                     }});
    cases.push_back({{"FadingGrayScale",
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltFadingGrayScale(d, s, c, r, k, a.scale, a.offset,
                                                s->y + a.bandOffset, a.band);
                      },
                      [](auto d, auto s, int c, int r, int k, const Args& a) {
                          BitBltVBMPFadingGrayScale(d, s, c, r, k, a.scale, a.offset,
                                                    s->y + a.bandOffset, a.band);
                      }},
                     [](const Px& p, uint16_t d, int y, int, bool simd,
                        const Args& a) -> std::optional<uint16_t> {
                         const int t = y - a.bandOffset;
                         const int grey = ((Luma(p) * a.scale) >> 8) + a.offset;
                         if (t < 0) {
                             // Ahead of the band the grey is written without a blend, so it is not
                             // scaled by 255 / 256 as the tint is in FadingColorAlphablend.
                             const int g = std::min(grey, 255);
                             return PackV(g, g, g);
                         }
                         if (t >= a.band) {
                             return std::nullopt;
                         }
                         const int al = ForwardAlpha(255, t, a.band);
                         return Each(p, d, [&](int, int dc, int) {
                             return simd ? Blend(std::min(grey, 255), dc, al, true)
                                         : Blend(grey, dc, al, false);
                         });
                     }});
    cases.push_back(
        {{"VBMPPaletteAlpha", nullptr,
          [](auto d, auto s, int c, int r, int k, const Args&) {
              BitBltVBMPPaletteAlpha(d, s, c, r, k);
          }},
         [](const Px& p, uint16_t d, int, int, bool simd, const Args&) -> std::optional<uint16_t> {
             if (simd) {
                 // p.a is the palette entry's own alpha, 0 to 255. The SIMD loop skips at 0,
                 // copies from 128 up and blends between with weights that add up to 127, so 248
                 // over 248 at 64 gives 246.
                 if (p.a == 0) {
                     return std::nullopt;
                 }
                 if (p.a >= 128) {
                     return PackV(p.r, p.g, p.b);
                 }
                 return Each(p, d,
                             [&](int s, int dc, int) { return (s * p.a + dc * (127 - p.a)) >> 7; });
             }
             // Alpha 0 is no special case here: the destination channels come back unchanged, but
             // the pixel is written, and packing clears its bit 15.
             const int a = std::min(p.a, 128);
             return Each(p, d, [&](int s, int dc, int) { return (s * a + dc * (128 - a)) >> 7; });
         },
         false,
         true});
    return cases;
}

TEST(Oracle, LoopsThatDifferFollowTheirOwnArithmetic) {
    uint32_t seed = 8000;
    for (const OracleCase& c : DifferingExports()) {
        SCOPED_TRACE(c.e.name);
        CheckOracle(c, ++seed);
    }
}

// The outline rules stated over image coordinates, as a scalar oracle.
Surface OutlineOracle(const Scene& sc, bool palette, bool simd, int mode, int alpha,
                      uint32_t colour) {
    // Works on its own output, because a pixel can belong to several edges and is then tinted
    // again from its current value. The visiting order below is therefore part of the expected
    // result.
    Surface out = sc.dst;
    // Values above 254 all act as 255, including the 300 that CheckOutlines passes in its first
    // trial.
    const int a = alpha > 254 ? 255 : alpha;
    auto clearAt = [&](int x, int y, bool asNeighbour) {
        if (palette) {
            return SourcePx(sc, true, simd, false, x, y).clear;
        }
        const uint16_t w = sc.src.Get(sc.sx + x, sc.sy + y);
        // On the SIMD loop a 16-bit neighbour is compared as a whole word, but the pixel itself
        // without bit 15. With key 0x1234, a pixel 0x9234 is clear as itself and drawn as a
        // neighbour.
        return simd && asNeighbour ? int{w} == sc.key16 : (w & 0x7FFF) == sc.key16;
    };
    auto tinted = [&](uint16_t d) {
        return Each(Px{}, d, [&](int, int dc, int ch) {
            return (dc * ((simd ? 255 : 256) - a) + ColourCh(colour, ch) * a) >> 8;
        });
    };
    auto paint = [&](int x, int y) {
        out.Set(sc.dx + x, sc.dy + y, tinted(out.Get(sc.dx + x, sc.dy + y)));
    };
    // Bottom row first, left to right. The neighbours looked at, left and below, have then already
    // been visited.
    for (int y = sc.rows - 1; y >= 0; --y) {
        for (int x = 0; x < sc.columns; ++x) {
            const bool clear = clearAt(x, y, false);
            int nx, ny;
            // An edge lies where a pixel and a neighbour differ in being clear. The left neighbour
            // goes first, and the one below counts only if the left shows no edge, so a pixel
            // starts at most one edge. Neighbours outside the rectangle are not looked at.
            if (x > 0 && clearAt(x - 1, y, true) != clear) {
                nx = x - 1;
                ny = y;
            } else if (y < sc.rows - 1 && clearAt(x, y + 1, true) != clear) {
                nx = x;
                ny = y + 1;
            } else {
                continue;
            }
            if (simd && mode == 0) {
                // The two differ, so this tints whichever of them is clear and puts the outline
                // outside the drawn shape.
                clear ? paint(x, y) : paint(nx, ny);
            } else if (simd) {
                paint(nx, ny);
                paint(x, y);
            } else if (mode == 0) {
                // The neighbour is tinted whether it is clear or drawn.
                paint(nx, ny);
            } else {
                paint(nx, ny);
                // The pixel receives a copy of the tinted neighbour, not a tint of its own
                // destination.
                out.Set(sc.dx + x, sc.dy + y, out.Get(sc.dx + nx, sc.dy + ny));
            }
        }
    }
    return out;
}

void CheckOutlines(uint32_t seed, const std::vector<int>& widths, int trials) {
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial) {
        for (int columns : widths) {
            Scene sc = Scene::Make(rng, columns, false);
            const int alpha = trial == 0 ? 300 : sc.args.alpha;
            for (Loop loop : kBothLoops) {
                const bool simd = loop == Loop::kSse2;
                for (bool palette : {false, true}) {
                    const Call call =
                        palette ? Call([&](auto d, auto s, int c, int r, int k, const Args& a) {
                            VBMPFrameBlt2(d, s, c, r, alpha, k, a.colour, a.mode);
                        })
                                : Call([&](auto d, auto s, int c, int r, int k, const Args& a) {
                                      FrameBlt2(d, s, c, r, alpha, k, a.colour, a.mode);
                                  });
                    const Surface out = RunOn(sc, call, palette, loop);
                    // The oracle starts from the scene's destination, so comparing whole memories
                    // also covers the pixels outside the rectangle.
                    ASSERT_EQ(out.Memory(),
                              OutlineOracle(sc, palette, simd, sc.args.mode, alpha, sc.args.colour)
                                  .Memory())
                        << (palette ? "VBMP " : "") << (simd ? "simd" : "plain") << " width "
                        << columns << " trial " << trial << " mode " << sc.args.mode;
                }
            }
        }
    }
}

TEST(Oracle, OutlinesFollowTheirOwnRules) {
    CheckOutlines(9001, {std::begin(kWidths), std::end(kWidths)}, 8);
}

TEST(Oracle, OutlinesOfLongRows) {
    CheckOutlines(9002, {40001}, 2);
}

// The blends whose SIMD arithmetic works on the packed channels (alpha,
// additive, multiplicative, screen) against the plain loop, over every pair of
// source and destination channel values in each channel at once, every alpha,
// with bit 15 set on some pixels of both sides: one row of 1024 pixels, so
// every SIMD width also has its full steps and its tail.
TEST(Agreement, PackedBlendsOverEveryChannelPair) {
    constexpr int kPairs = 32 * 32;
    // The three extra columns let the destination start at column 3 while the source starts at 0,
    // so the two rows are not aligned alike.
    Surface src(kPairs + 3, 1), dst(kPairs + 3, 1);
    for (int i = 0; i < kPairs; ++i) {
        const int hi = i >> 5, lo = i & 31;
        const uint16_t bit15 = i % 3 == 0 ? 0x8000 : 0;
        // Red pairs hi with lo, green lo with hi, and blue hi ^ 21 with lo. The exclusive or only
        // reorders 0 to 31, so blue meets every pair as well. Pixel 37 has hi 1 and lo 5, giving
        // source 1, 5, 20 and destination 5, 1, 5.
        src.Set(i, 0, static_cast<uint16_t>(Rgb5(hi, lo, hi ^ 21) | bit15));
        dst.Set(i + 3, 0, static_cast<uint16_t>(Rgb5(lo, hi, lo) | (i % 5 == 0 ? 0x8000 : 0)));
    }
    struct Blend {
        const char* name;
        std::function<void(BlitSurface*, BlitSurface*, int)> call;  // (dst, src, alpha)
        bool everyAlpha;
    };
    const Blend blends[] = {
        {"BitBltAlphablend",
         [](BlitSurface* d, BlitSurface* s, int a) { BitBltAlphablend(d, s, kPairs, 1, a, -1); },
         true},
        {"BitBltAddblend",
         [](BlitSurface* d, BlitSurface* s, int) { BitBltAddblend(d, s, kPairs, 1, -1); }, false},
        {"BitBltMulblend",
         [](BlitSurface* d, BlitSurface* s, int) { BitBltMulblend(d, s, kPairs, 1, -1); }, false},
        {"BitBltScreenblend",
         [](BlitSurface* d, BlitSurface* s, int) { BitBltScreenblend(d, s, kPairs, 1, -1); },
         false},
    };
    for (const Blend& b : blends) {
        // The blends without an alpha need one pass only, as their lambdas ignore the value.
        for (int alpha = 0; alpha < (b.everyAlpha ? 256 : 1); ++alpha) {
            auto run = [&](Loop loop) {
                LoopScope scope(loop);
                Surface out = dst;
                BlitSurface d = out.At(3, 0), s = src.At(0, 0);
                b.call(&d, &s, alpha);
                return out.Memory();
            };
            const std::vector<uint8_t> plain = run(Loop::kPlain);
            for (Loop loop : {Loop::kSse2, Loop::kAvx2, Loop::kAvx512}) {
                if (veskgrpx::LoopAvailable(loop)) {
                    ASSERT_EQ(run(loop), plain)
                        << b.name << " alpha " << alpha << " loop " << LoopText(loop);
                }
            }
        }
    }
}

// ------------------------------------------------------------- wide loops

// Every export on each wider loop gives exactly the pixels of the SSE2 loop:
// every row tail length up to a whole 32-pixel step and beyond, random
// offsets and pitches (so rows start at every alignment), both orientations,
// every key rule. A loop this processor lacks is skipped, not passed.
class WideLoop : public testing::TestWithParam<Loop> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can use GetParam()
        // without testing for it again.
        if (!veskgrpx::LoopAvailable(GetParam())) {
            GTEST_SKIP() << "the " << LoopText(GetParam())
                         << " loop cannot run on this processor; not checked";
        }
    }
};
INSTANTIATE_TEST_SUITE_P(Wide, WideLoop, testing::ValuesIn(kWideLoops), LoopName);

// Joins the three lists and adds the outline exports. Three phasing blits come in twice under the
// same names; the two PhasingGrayScale entries differ in the offset, which is cut to 0 to 8 in one
// and runs up to 255 in the other.
std::vector<Export> EveryExport() {
    std::vector<Export> all = AgreeingExports();
    for (Export& e : PhasingOverBlack()) {
        all.push_back(std::move(e));
    }
    for (OracleCase& c : DifferingExports()) {
        all.push_back(std::move(c.e));
    }
    all.push_back({"FrameBlt2",
                   [](auto d, auto s, int c, int r, int k, const Args& a) {
                       FrameBlt2(d, s, c, r, a.alpha, k, a.colour, a.mode);
                   },
                   [](auto d, auto s, int c, int r, int k, const Args& a) {
                       VBMPFrameBlt2(d, s, c, r, a.alpha, k, a.colour, a.mode);
                   }});
    all.push_back({"FrameBlt",
                   [](auto d, auto s, int c, int r, int k, const Args& a) {
                       FrameBlt(d, s, c, r, a.alpha, k, a.colour);
                   },
                   [](auto d, auto s, int c, int r, int k, const Args& a) {
                       VBMPFrameBlt(d, s, c, r, a.alpha, k, a.colour);
                   }});
    return all;
}

// Odd trials draw sprite-like sources (runs of clear and drawn pixels), so
// that the keyed loops' all-clear and all-drawn steps are compared too.
void CheckWideAgainstSse2(Loop wide, uint32_t seed, const std::vector<int>& widths, int trials) {
    // The SSE2 loop is the reference here, not the plain one, because the exports from
    // DifferingExports follow other arithmetic on the plain loop.
    std::mt19937 rng(seed);
    const std::vector<Export> exports = EveryExport();
    for (int trial = 0; trial < trials; ++trial) {
        for (int columns : widths) {
            Scene sc = Scene::Make(rng, columns, false);
            if (trial % 2 == 1) {
                PaintKeyRuns(sc, rng);
            }
            const uint16_t p = sc.src.Get(sc.sx, sc.sy);
            sc.args.indexColour =
                static_cast<uint32_t>(Red5(p) << 3 | Green5(p) << 11 | Blue5(p) << 19);
            for (const Export& e : exports) {
                for (bool palette : {false, true}) {
                    const Call& call = palette ? e.callVbmp : e.call16;
                    // VBMPPaletteAlpha has no 16-bit form, and its call16 is empty.
                    if (!call) {
                        continue;
                    }
                    ASSERT_EQ(RunOn(sc, call, palette, wide).Memory(),
                              RunOn(sc, call, palette, Loop::kSse2).Memory())
                        << (palette ? "VBMP " : "") << e.name << " width " << columns << " trial "
                        << trial;
                }
            }
        }
    }
}

TEST_P(WideLoop, EveryExportGivesTheSse2Pixels) {
    std::vector<int> widths;
    // Up to 70 every remainder of a 32-pixel step occurs at least twice, with none, one or two
    // whole steps before it.
    for (int w = 1; w <= 70; ++w) {
        widths.push_back(w);
    }
    for (int w : {128, 129, 150, 191, 200}) {
        widths.push_back(w);
    }
    CheckWideAgainstSse2(GetParam(), 7100, widths, 3);
}

TEST_P(WideLoop, LongRowsGiveTheSse2Pixels) {
    CheckWideAgainstSse2(GetParam(), 7101, {40001}, 2);
}

TEST_P(WideLoop, EightBitCopyGivesTheSse2Bytes) {
    std::mt19937 rng(7102);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 40; ++trial) {
        // The first 20 trials step through widths 1, 8, 15 up to 134; as 7 shares no factor with
        // 16, they leave all remainders of 16. Later widths are random.
        const int columns = trial < 20 ? trial * 7 + 1 : pick(1, 300);
        const int rows = pick(1, 3);
        Surface src(columns + pick(0, 5), rows + 1, 1, pick(0, 1) == 1);
        Surface dst(columns + pick(0, 5), rows + 1, 1, pick(0, 1) == 1);
        for (uint8_t& b : src.Memory()) {
            // Only eight values occur, so a key of 0 to 7 matches about one pixel in eight.
            b = static_cast<uint8_t>(pick(0, 7));
        }
        for (uint8_t& b : dst.Memory()) {
            b = static_cast<uint8_t>(pick(0, 255));
        }
        const int keys[] = {-1, 0, pick(1, 7)};
        const int key = keys[trial % 3];
        const int sx = pick(0, src.Width() - columns), dx = pick(0, dst.Width() - columns);
        auto run = [&](Loop loop) {
            LoopScope scope(loop);
            Surface out = dst;
            // The rectangle starts at row 1 of the destination and row 0 of the source, so both
            // surfaces have one row outside it.
            BlitSurface d = out.At(dx, 1), s = src.At(sx, 0);
            BitBlt256Color(&d, &s, columns, rows, key);
            return out.Memory();
        };
        ASSERT_EQ(run(GetParam()), run(Loop::kSse2)) << "width " << columns << " key " << key;
    }
}

}  // namespace
