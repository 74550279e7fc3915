/*
 * Checks the demo fonts from the written files to the drawn text. The built glyph and palette
 * files are compared with a second run of the writer, the code list and palettes are checked in
 * memory, and a short text is drawn through the game's own font loading into an off-screen buffer.
 */
#include "tools/demo_world/fonts/demo_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "game/world/files/scenario_file.h"
#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/text/font_files.h"
#include "ui/text/keld_text.h"

namespace {

const std::filesystem::path kBuiltData = KELD_DEMO_DATA_DIR;

TEST(DemoFonts, TheBuildWritesBothFilesAndTheSameBytesEveryRun) {
    const std::string glyphs = fixtures::ReadText(kBuiltData / "F_Font.qv");
    const std::string palettes = fixtures::ReadText(kBuiltData / "P_Font.qv");
    EXPECT_EQ(glyphs.size(), 11352080u);
    ASSERT_EQ(palettes.size(), 2048u);

    fixtures::ScratchFolder again;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoFonts(again / "data", error)) << error;
    // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of glyph bytes.
    EXPECT_TRUE(fixtures::ReadText(again / "data" / "F_Font.qv") == glyphs);
    EXPECT_TRUE(fixtures::ReadText(again / "data" / "P_Font.qv") == palettes);
}

TEST(DemoFonts, CodesAreTheDrawableBig5CharactersInCodeOrder) {
    const std::vector<std::uint16_t> codes = demo::DemoFontCodes();
    EXPECT_GT(codes.size(), 13000u);
    EXPECT_LE(codes.size(), 23040u);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_GE(codes.front(), 0xA140);
    EXPECT_LE(codes.back(), 0xF9FE);
    const std::string text = *platform::Utf8ToCp950("選擇武將");
    // Two bytes make one code, lead byte high: 0xA1 and 0x40 give 0xA140. The casts to unsigned
    // char keep bytes above 0x7F from sign-extending. The binary search relies on the order
    // checked above.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                                     static_cast<unsigned char>(text[i + 1]));
        EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), code)) << code;
    }
}

TEST(DemoFonts, PalettesRunFromClearToTheirColour) {
    const fixtures::FontPalettes palettes = demo::DemoFontPalettes();
    // Sixteen levels a palette, four bytes a level: entry(7, 15) starts at byte (7 * 16 + 15) * 4
    // = 508.
    auto entry = [&](int palette, int level) {
        const std::uint8_t* e = palettes.data() + (palette * 16 + level) * 4;
        return std::vector<int>{e[0], e[1], e[2], e[3]};
    };
    EXPECT_EQ(entry(7, 15), (std::vector<int>{255, 255, 255, 128}));
    EXPECT_EQ(entry(0, 15), (std::vector<int>{0, 0, 0, 128}));
    EXPECT_EQ(entry(15, 15), (std::vector<int>{168, 168, 168, 128}));
    EXPECT_EQ(entry(7, 0)[3], 0);
    // The fourth byte must rise strictly at each step, so two equal neighbouring levels fail too.
    for (int level = 1; level < 16; ++level) {
        EXPECT_GT(entry(12, level)[3], entry(12, level - 1)[3]);
    }
}

TEST(DemoFonts, ATextInFontOneLeavesGlyphPixelsInTheBackBuffer) {
    const std::filesystem::path previous = GetInstalledDataFolder();
    SetInstalledDataFolder(kBuiltData);
    CMemDIB screen;
    ASSERT_TRUE(screen.Create(16, 1024, 768, nullptr, true));
    screen.Fill(0);
    CMemDIB* previousBuffer = GetBackBuffer();
    SetBackBuffer(&screen);
    ASSERT_TRUE(LoadFonts());
    EXPECT_GT(FontCodeCount(), 13000);
    {
        CKeldText text;
        text.LayoutText(*platform::Utf8ToCp950("選擇武將"), 200, 40, 7, 1, 0);
        ASSERT_EQ(text.GetRuns().size(), 4u);
        text.Draw(100, 100, {0, 0, 1024, 768});
        // Each character leaves white-ish pixels in its own 16 x 16 cell.
        for (int c = 0; c < 4; ++c) {
            int lit = 0;
            for (int y = 100; y < 140; ++y) {
                // Character c's cell starts at 104 + 16 * c, so c = 2 covers columns 136 to 151.
                // More than 20 of its 16 x 40 pixels must differ from the zero fill.
                for (int x = 104 + 16 * c; x < 120 + 16 * c; ++x) {
                    std::uint16_t pixel = 0;
                    std::memcpy(&pixel, screen.GetPixelAddress(x, y), 2);
                    lit += pixel != 0 ? 1 : 0;
                }
            }
            EXPECT_GT(lit, 20) << c;
        }
    }
    // The back buffer points at the local screen, so the former one goes back before screen is
    // destroyed.
    SetBackBuffer(previousBuffer);
    SetInstalledDataFolder(previous);
}

}  // namespace
