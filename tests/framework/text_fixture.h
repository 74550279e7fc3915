#pragma once
// A text engine set up the way the game's font loader sets it: three fonts
// of 24, 16 and 12 pixels rendered by the glyph writer, 768 x 768 sheets,
// 32 colour palettes, drawing into the back buffer. FixtureText is the
// game's text class in small.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/text_base.h"
#include "platform/codepage950.h"
#include "tests/fixtures/glyphs/glyph_writer.h"
#include "tests/framework/bank_fixture.h"

constexpr int kSheetWidth = 768;
constexpr int kSheetBytes = kSheetWidth * kSheetWidth / 2;

// The test font's characters, in code-table order.
inline const std::string& FontCharacters() {
    static const std::string text = *platform::Utf8ToCp950("中文字體鍵");
    return text;
}

inline std::vector<std::uint16_t> FontCodes() {
    const std::string& text = FontCharacters();
    std::vector<std::uint16_t> codes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        codes.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                                   static_cast<unsigned char>(text[i + 1])));
    }
    return codes;
}

struct TestFonts {
    fixtures::GlyphSet sets[3];
    std::vector<std::uint16_t> codes;
    // Fonts 0-2, then room for the odd sizes of fonts 5 and 6.
    std::vector<std::uint8_t> sheets = std::vector<std::uint8_t>(5 * kSheetBytes, 0);
    std::vector<std::uint8_t> palettes = std::vector<std::uint8_t>(2048, 0);
    // Blank glyph data for fonts of unusable sizes.
    std::vector<std::uint8_t> blank = std::vector<std::uint8_t>(256 * 28 * 28, 0x77);

    TestFonts() : codes(FontCodes()) {
        const int sizes[3] = {24, 16, 12};
        for (int f = 0; f < 3; ++f) {
            std::string error;
            auto set = fixtures::RenderGlyphs(sizes[f], codes, &error);
            EXPECT_TRUE(set.has_value()) << error;
            if (set) {
                sets[f] = std::move(*set);
            }
        }
        // Palette p, entry i: a colour ramp with alpha rising to 128; entry 0
        // clear, and palette 3 has an opaque black entry 5.
        for (int p = 0; p < 32; ++p) {
            for (int i = 1; i < 16; ++i) {
                std::uint8_t* e = palettes.data() + (p * 16 + i) * 4;
                e[0] = static_cast<std::uint8_t>(p * 8);
                e[1] = static_cast<std::uint8_t>(i * 16);
                e[2] = static_cast<std::uint8_t>(255 - i * 8);
                e[3] = static_cast<std::uint8_t>(i * 128 / 15);
            }
        }
        std::uint8_t* black = palettes.data() + (3 * 16 + 5) * 4;
        black[0] = black[1] = black[2] = 0;
        black[3] = 128;
    }

    static TestFonts& Get() {
        static TestFonts fonts;
        return fonts;
    }
};

class FixtureText : public CTextBase {
public:
    // Fonts 0-2 as the game's; font 5 has 10-pixel glyphs (not a multiple
    // of 4) and font 6 28-pixel ones (32 of them overflow a sheet).
    FontInfo GetFontInfo(int font) const override {
        TestFonts& fonts = TestFonts::Get();
        if (font == 5 || font == 6) {
            return {GetGlyphSize(font), fonts.blank.data(), fonts.blank.data(),
                    fonts.sheets.data() + (font - 2) * kSheetBytes};
        }
        const int f = font >= 0 && font <= 2 ? font : 0;
        return {fonts.sets[f].size, fonts.sets[f].fullWidth.data(), fonts.sets[f].halfWidth.data(),
                fonts.sheets.data() + f * kSheetBytes};
    }
    int GetGlyphSize(int font) const override {
        switch (font) {
            case 1:
                return 16;
            case 2:
                return 12;
            case 5:
                return 10;
            case 6:
                return 28;
            default:
                return 24;
        }
    }
    // Picture n: an S x S picture of index n + 1 in palette colour
    // (n * 8, 0, 0), with a clear left column.
    void RenderPicture(CMemDIB& dib, int picture, int font) const override {
        pictures.push_back(picture);
        const int size = GetGlyphSize(font);
        dib.Create(8, size, size, nullptr, true);
        dib.Fill(static_cast<std::uint32_t>(picture + 1));
        for (int y = 0; y < size; ++y) {
            *dib.GetPixelAddress(0, y) = 0;
        }
        auto* table = reinterpret_cast<std::uint8_t*>(dib.GetHeader()->colors);
        std::memset(table, 0, 1024);
        table[4 * (picture + 1)] = static_cast<std::uint8_t>(picture * 8);
        table[4 * (picture + 1) + 3] = 128;
    }

    mutable std::vector<int> pictures;
};

class TextTest : public BankTest {
protected:
    TextTest() {
        TestFonts& fonts = TestFonts::Get();
        EXPECT_EQ(InitTextEngine(fonts.sheets.data(), kSheetWidth, fonts.palettes.data(),
                                 static_cast<int>(fonts.codes.size()), fonts.codes.data(),
                                 BackBufferVariable()),
                  1);
    }
};
