/*
 * Compares the text engine's drawing with a slow reference built straight from the glyph writer's
 * data. ReferenceDraw walks the runs the text object has laid out, expands each glyph to one byte
 * per pixel, loads the palette for each pass and blends it with the library's own palette blit.
 * The layout, glyph codes and blit are thus taken from the code under test, while glyph decoding,
 * palettes, effects and clipping are worked out separately. Each case draws both ways on equal
 * backgrounds and compares whole screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/pixel_buffer.h"
#include "framework/text_base.h"
#include "tests/framework/text_fixture.h"

namespace {

using TextDrawTest = TextTest;

// The glyph of a run as the writer made it: one level per byte, the left
// pixel of each source byte in its low nibble.
void LoadWriterGlyph(CMemDIB& glyph, const fixtures::GlyphSet& set, int code) {
    const int size = set.size;
    glyph.Create(8, size, size, nullptr, true);
    glyph.Fill(0);
    // The code keeps the lead byte in its low half and the trail byte in its high half, the
    // reverse of the font's code table.
    const int lead = code & 0xFF;
    const bool single = lead <= 0xA0 || lead > 0xFA;
    const std::uint8_t* source;
    int rowBytes;
    if (single) {
        source = set.halfWidth.data() + lead * set.HalfWidthBytes();
        // A half-width glyph is size / 2 pixels wide at two pixels a byte: 6 bytes a row for size
        // 24. The right half of the square stays 0 from the fill above.
        rowBytes = size / 4;
    } else {
        // Swaps the bytes into table order: 0xE5A4 becomes 0xA4E5.
        const std::uint16_t big5 = static_cast<std::uint16_t>(lead << 8 | code >> 8);
        const auto found = std::find(set.codes.begin(), set.codes.end(), big5);
        // A character the font lacks is shown as the first one in the table.
        const auto index = found == set.codes.end() ? 0 : found - set.codes.begin();
        source = set.fullWidth.data() + index * set.FullWidthBytes();
        rowBytes = size / 2;
    }
    for (int y = 0; y < size; ++y) {
        for (int i = 0; i < rowBytes; ++i) {
            const std::uint8_t b = source[y * rowBytes + i];
            glyph.GetPixelAddress(2 * i, y)[0] = b & 0x0F;
            glyph.GetPixelAddress(2 * i + 1, y)[0] = b >> 4;
        }
    }
}

// Font palette |palette| as a VBMP colour table (red, green, blue, alpha).
void LoadPalette(CMemDIB& glyph, int palette, int alphaDivisor) {
    const std::uint8_t* source = TestFonts::Get().palettes.data() + palette * 64;
    auto* table = reinterpret_cast<std::uint8_t*>(glyph.GetHeader()->colors);
    std::fill(table, table + 1024, 0);
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* e = source + 4 * i;
        table[4 * i] = e[0];
        table[4 * i + 1] = e[1];
        // A black entry other than 0 gets a blue of 1, so that it differs from the clear entry 0.
        // Entry 5 of palette 3 is such a case, used by the shadow test.
        table[4 * i + 2] = (i != 0 && e[0] == 0 && e[1] == 0 && e[2] == 0) ? 1 : e[2];
        // Outline passes divide alpha by 4, so the fixture's highest value, 128, becomes 32.
        table[4 * i + 3] = static_cast<std::uint8_t>(e[3] / alphaDivisor);
    }
}

// The palette-alpha blit of the whole glyph at (x, y), cut to the clip and
// the screen.
void ReferenceBlit(CMemDIB& screen, CMemDIB& glyph, int x, int y, const DibRect& clip) {
    const int left = std::max({x, clip.left, 0});
    const int top = std::max({y, clip.top, 0});
    const int right = std::min({x + glyph.GetWidth(), clip.right, screen.GetWidth()});
    const int bottom = std::min({y + glyph.GetHeight(), clip.bottom, screen.GetHeight()});
    // Nothing is left after clipping, so no surface is set up for a position outside the screen.
    if (right <= left || bottom <= top) {
        return;
    }
    const BlitSurface dst = MakeDestSurface(screen, left, top);
    // The last two values are where to start in the glyph. A glyph at (500, 400) with a clip from
    // (513, 405) is read from column 13, row 5.
    const BlitSurface src{
        glyph.GetHeader(), glyph.GetWidth(), glyph.GetHeight(), glyph.GetBits(), 1,
        left - x,          top - y};
    BitBltVBMPPaletteAlpha(&dst, &src, right - left, bottom - top, 0);
}

// What the runs of |text| drawn at (x, y) should give.
void ReferenceDraw(CMemDIB& screen, const CTextBase& text, int x, int y, const DibRect& clip) {
    const fixtures::GlyphSet& set = TestFonts::Get().sets[text.GetFont()];
    CMemDIB glyph;
    for (const TextRun& run : text.GetRuns()) {
        LoadWriterGlyph(glyph, set, GetGlyphCacheEntry(run.glyph).code);
        if (run.attributes & kRunUnderline) {
            // The underline is written into the glyph's bottom row before any pass, so shadow and
            // outline carry it too. It spans the full square, even under a half-width character.
            std::fill_n(glyph.GetPixelAddress(0, set.size - 1), set.size, 14);
        }
        const int px = x + run.x;
        const int py = y + run.y;
        // Bits 8 to 12 hold the effect's palette, bits 0 to 4 the text's own.
        const int effect = (run.attributes >> 8) & 0x1F;
        // Shadow wins when both bits are set. Either effect is drawn before the glyph itself,
        // which must end up on top.
        if (run.attributes & kRunShadow) {
            LoadPalette(glyph, effect, 1);
            ReferenceBlit(screen, glyph, px + 1, py + 1, clip);
        } else if (run.attributes & kRunOutline) {
            LoadPalette(glyph, effect, 4);
            // Eight faint copies around the glyph overlap and blend, so their number and alpha
            // both shape the result; the centre is left to the final pass.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx != 0 || dy != 0) {
                        ReferenceBlit(screen, glyph, px + dx, py + dy, clip);
                    }
                }
            }
        }
        // The effect passes overwrote the colour table, so the text's palette has to be loaded
        // again.
        LoadPalette(glyph, run.attributes & 0x1F, 1);
        ReferenceBlit(screen, glyph, px, py, clip);
    }
}

struct DrawCase {
    const char* name;
    std::string text;
    int font;
    std::function<void(CTextBase&)> setup;
    int x;
    int y;
    DibRect clip;
};

std::string Big5(const char* utf8) {
    // The conversion result is used unchecked, so the text must be valid UTF-8 with a code page
    // 950 form.
    return *platform::Utf8ToCp950(utf8);
}

TEST_F(TextDrawTest, GlyphsDrawAsTheirNibblesPalettesAndBlitGive) {
    const DibRect all{0, 0, 1024, 768};
    const DrawCase cases[] = {
        {"latin and big5", "Keld " + Big5("中文字") + "\nAbc", 0, [](CTextBase&) {}, 40, 30, all},
        {"shadow, black entry", "Shadow " + Big5("體"), 1,
         [](CTextBase& t) { t.SetShadowColor(3); }, 200, 100, all},
        {"escape outline", "\x1b[9m\x1b[4bOut " + Big5("鍵") + "\x1b[mX", 2, [](CTextBase&) {}, 300,
         200, all},
        {"underline", "Under " + Big5("字"), 1, [](CTextBase& t) { t.SetUnderline(true); }, 400,
         300, all},
        {"clipped mid-glyph",
         "\x1b[2bClip " + Big5("中文"),
         0,
         [](CTextBase&) {},
         500,
         400,
         {513, 405, 560, 420}},
        {"off the screen edges",
         "\x1b[3sEdge" + Big5("文"),
         0,
         [](CTextBase&) {},
         990,
         750,
         {-50, -50, 2000, 2000}},
        {"off the top left", "\x1b[5bTL", 1, [](CTextBase&) {}, -5, -7, {-50, -50, 2000, 2000}},
    };
    for (const DrawCase& c : cases) {
        MakeBackground(screen_, 16, 1024, 768);
        CMemDIB expected;
        expected.CopyFrom(screen_);
        FixtureText text;
        text.InitText(c.text, -1, 0, 0, c.font);
        // Runs after InitText, since it changes the attributes of text that is already laid out.
        c.setup(text);
        ReferenceDraw(expected, text, c.x, c.y, c.clip);
        text.Draw(c.x, c.y, c.clip);
        const auto drawn = Pixels(screen_);
        EXPECT_EQ(drawn, Pixels(expected)) << c.name;
        CMemDIB background;
        MakeBackground(background, 16, 1024, 768);
        const auto untouched = Pixels(background);
        int changed = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            changed += drawn[i] != untouched[i];
        }
        // Two blank screens would also be equal, so each case must have changed more than 20
        // pixels of the background.
        EXPECT_GT(changed, 20) << c.name;
    }
}

TEST_F(TextDrawTest, HiddenTextsAndTextsWithoutATargetDrawNothing) {
    FixtureText text;
    text.InitText("Hidden", -1, 0, 0, 0);
    const auto before = Pixels(screen_);
    text.SetDrawFlags(kDrawHidden);
    text.Draw(10, 10, {0, 0, 1024, 768});
    text.SetDrawFlags(0);
    {
        // Takes the back buffer away for this block; Draw must then return without touching the
        // old one.
        ScopedBackBuffer none(nullptr);
        text.Draw(10, 10, {0, 0, 1024, 768});
    }
    EXPECT_EQ(Pixels(screen_), before);
    // The same text draws once it is visible and has a target, so the two silent calls weren't
    // silent for lack of glyphs.
    text.Draw(10, 10, {0, 0, 1024, 768});
    EXPECT_NE(Pixels(screen_), before);
}

}  // namespace
