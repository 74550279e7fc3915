#pragma once
// The game's fonts loaded from files that the font writers made: a few
// characters rendered at 24, 16 and 12 pixels, palettes whose colours step
// with the palette number, a picture bank and a back buffer. The standard
// files are written once per test program; a test that needs others writes
// them into a folder of its own and loads them with LoadFrom.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/world/files/scenario_file.h"
#include "platform/codepage950.h"
#include "tests/fixtures/glyphs/font_writer.h"
#include "tests/fixtures/glyphs/glyph_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/bank_fixture.h"
#include "ui/text/font_files.h"

// Big5 codes (lead byte high) of a code page 950 text.
inline std::vector<std::uint16_t> Big5Codes(const std::string& utf8) {
    const std::string text = *platform::Utf8ToCp950(utf8);
    std::vector<std::uint16_t> codes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        codes.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                                   static_cast<unsigned char>(text[i + 1])));
    }
    return codes;
}

struct FixtureFonts {
    std::vector<std::uint16_t> codes = Big5Codes("中文字體");
    fixtures::GlyphSet sets[3];
    fixtures::FontPalettes palettes{};

    FixtureFonts() {
        for (int f = 0; f < 3; ++f) {
            std::string error;
            auto set = fixtures::RenderGlyphs(fixtures::kFontFileSizes[f], codes, &error);
            EXPECT_TRUE(set.has_value()) << error;
            if (set) {
                sets[f] = std::move(*set);
            }
        }
        // Palette p, entry i: (p * 8, i * 16, 255 - i * 8), clear to opaque.
        for (int p = 0; p < 32; ++p) {
            for (int i = 0; i < 16; ++i) {
                std::uint8_t* e = palettes.data() + (p * 16 + i) * 4;
                e[0] = static_cast<std::uint8_t>(p * 8);
                e[1] = static_cast<std::uint8_t>(i * 16);
                e[2] = static_cast<std::uint8_t>(255 - i * 8);
                e[3] = static_cast<std::uint8_t>(i * 128 / 15);
            }
        }
    }

    fixtures::FontFileContent Content() const {
        return {codes, std::nullopt, {&sets[0], &sets[1], &sets[2]}};
    }

    static const FixtureFonts& Get() {
        static const FixtureFonts fonts;
        return fonts;
    }
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The glyph of `index` in the font's glyph data as the sheet keeps it:
// rows of S / 2 bytes, the left pixel in the high nibble.
inline std::vector<std::uint8_t> SheetGlyph(const std::uint8_t* glyph, int size) {
    std::vector<std::uint8_t> out(glyph, glyph + size * size / 2);
    for (std::uint8_t& b : out) {
        b = static_cast<std::uint8_t>(b << 4 | b >> 4);
    }
    return out;
}

// The glyph the text engine drew into cache entry `entry` of the font.
inline std::vector<std::uint8_t> SheetCell(int font, int entry) {
    const int size = fixtures::kFontFileSizes[font];
    const std::uint8_t* cell = FontSheet(font) +
                               static_cast<std::size_t>(size) * (entry / 32) * kFontSheetWidth / 2 +
                               size * (entry % 32) / 2;
    std::vector<std::uint8_t> out;
    for (int row = 0; row < size; ++row) {
        const std::uint8_t* r = cell + static_cast<std::size_t>(row) * kFontSheetWidth / 2;
        out.insert(out.end(), r, r + size / 2);
    }
    return out;
}

class FontTest : public BankTest {
protected:
    FontTest() : previousFolder_(GetInstalledDataFolder()) {
        static const fixtures::ScratchFolder standard;
        static const bool written = [] {
            const FixtureFonts& fonts = FixtureFonts::Get();
            WriteBytes(standard / "F_Font.qv", fixtures::MakeFontFile(fonts.Content()));
            WriteBytes(standard / "P_Font.qv", fixtures::MakeFontPaletteFile(fonts.palettes));
            return true;
        }();
        EXPECT_TRUE(written);
        EXPECT_TRUE(LoadFrom(standard.path()));
    }
    ~FontTest() override { SetInstalledDataFolder(previousFolder_); }

    static bool LoadFrom(const std::filesystem::path& folder) {
        SetInstalledDataFolder(folder);
        return LoadFonts();
    }

private:
    std::filesystem::path previousFolder_;
};
