/*
 * Checks how glyph and palette files in a data folder become the text engine's sheets, code table
 * and palettes, and what stays in place when a file is absent, short or claims too much. The tests
 * write files into scratch folders, load them, then read the result back through the engine or
 * through the sheet cell that a laid-out text refers to. The loaded fonts outlive a single load,
 * so a refused one is judged by what is still in use afterwards. The last test needs no files and
 * checks a lookup from font and index to picture number.
 */
#include "ui/text/font_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/text_engine.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/ui/font_fixture.h"
#include "ui/text/keld_text.h"

namespace {

using fixtures::ScratchFolder;

class FontFilesTest : public FontTest {
protected:
    // The cache entry of the first glyph a text shows.
    static int FirstGlyph(const CKeldText& text) {
        // An EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        // With no runs the answer is -1, so the front run is never read from an empty list.
        EXPECT_FALSE(text.GetRuns().empty());
        return text.GetRuns().empty() ? -1 : text.GetRuns()[0].glyph;
    }
};

TEST_F(FontFilesTest, ListedCodesDrawTheirGlyphsAndOthersTheFirst) {
    const FixtureFonts& fonts = FixtureFonts::Get();
    ASSERT_EQ(FontCodeCount(), 4);
    // Each character takes two bytes in code page 950, so bytes 0 and 1 are the listed one and
    // bytes 2 and 3 the other.
    const std::string text = *platform::Utf8ToCp950("體鍵");  // the second is not listed
    for (int font = 0; font < 3; ++font) {
        SCOPED_TRACE(font);
        const fixtures::GlyphSet& set = fonts.sets[font];
        CKeldText listed;
        listed.LayoutText(text.substr(0, 2), 100, 40, 7, font, 0);
        EXPECT_EQ(SheetCell(font, FirstGlyph(listed)),
                  SheetGlyph(set.fullWidth.data() + 3 * set.FullWidthBytes(), set.size));
        CKeldText missing;
        missing.LayoutText(text.substr(2, 2), 100, 40, 7, font, 0);
        EXPECT_EQ(SheetCell(font, FirstGlyph(missing)), SheetGlyph(set.fullWidth.data(), set.size));
        CKeldText half;
        half.LayoutText("A", 100, 40, 7, font, 0);
        // A half-width glyph still occupies a whole full-width cell, although the file stores
        // fewer bytes for it.
        EXPECT_EQ(SheetCell(font, FirstGlyph(half)).size(), set.FullWidthBytes() + 0u);
        const std::vector<std::uint8_t> cell = SheetCell(font, FirstGlyph(half));
        const std::uint8_t* a = set.halfWidth.data() + 'A' * set.HalfWidthBytes();
        // A file row has size / 4 bytes and a cell row size / 2, so the glyph fills the left half
        // of each row. For size 16, row 2 starts at byte 8 of the glyph and at byte 16 of the
        // cell.
        for (int row = 0; row < set.size; ++row) {
            for (int i = 0; i < set.size / 4; ++i) {
                const std::uint8_t in = a[row * set.size / 4 + i];
                // The two four-bit halves of a byte change places on the way into the sheet: 0x1F
                // in the file becomes 0xF1. The cast drops the bits that the shift pushes above
                // the low eight.
                ASSERT_EQ(cell[static_cast<std::size_t>(row * set.size / 2 + i)],
                          static_cast<std::uint8_t>(in << 4 | in >> 4))
                    << row;
            }
        }
    }
}

TEST_F(FontFilesTest, TheEngineGetsTheSheetsPalettesCodesAndBackBuffer) {
    const TextEngine& engine = GetTextEngine();
    EXPECT_EQ(engine.sheetBits, FontSheet(0));
    EXPECT_EQ(engine.sheetWidth, 768);
    // The three sheets lie one after another at equal distances, so sheet n can be reached from
    // the one pointer the engine holds.
    EXPECT_EQ(FontSheet(1), FontSheet(0) + 294912);
    EXPECT_EQ(FontSheet(2), FontSheet(0) + 2 * 294912);
    EXPECT_EQ(engine.palettes, FontPalettes());
    EXPECT_EQ(engine.codeCount, 4);
    EXPECT_EQ(engine.codeTable[0], FixtureFonts::Get().codes[0]);
    EXPECT_EQ(engine.target, BackBufferVariable());
    EXPECT_EQ(std::memcmp(FontPalettes(), FixtureFonts::Get().palettes.data(), 2048), 0);
}

TEST_F(FontFilesTest, CodeCountsAreCutToTheGlyphsTheFileHolds) {
    struct Case {
        std::uint32_t count;
        int codes;
        bool reported;
    };
    const Case cases[] = {{23046, 23040, true}, {60000, 23040, true}, {23040, 23040, false}};
    const FixtureFonts& fonts = FixtureFonts::Get();
    // The last codes of the table are the test characters: past the
    // glyphs of each font.
    fixtures::FontFileContent content = fonts.Content();
    // Copies of one code fill the table, so the two test characters are found at entries 23044 and
    // 23045 alone. Both lie past 23040, so using either would ask for a glyph the file does not
    // hold.
    content.codes.assign(23046, fonts.codes[0]);
    const std::vector<std::uint16_t> tail = Big5Codes("體鍵");
    content.codes[23044] = tail[0];
    content.codes[23045] = tail[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        content.count = c.count;
        std::vector<std::uint8_t> file = fixtures::MakeFontFile(content);
        // The file size does not depend on the count, so the loader has to limit the number
        // itself; it cannot rely on finding the file too short.
        ASSERT_EQ(file.size(), 11352080u);
        ScratchFolder folder;
        WriteBytes(folder / "F_Font.qv", file);
        fixtures::DiagnosticRecorder recorder;
        ASSERT_TRUE(LoadFrom(folder.path()));
        EXPECT_EQ(FontCodeCount(), c.codes);
        EXPECT_EQ(GetTextEngine().codeCount, c.codes);
        EXPECT_EQ(recorder.Errors().size(), c.reported ? 1u : 0u);
        // Characters whose codes were cut draw the first glyph.
        for (int font = 0; font < 3; ++font) {
            CKeldText text;
            text.LayoutText(*platform::Utf8ToCp950("鍵體"), 100, 40, 7, font, 0);
            MakeBackground(screen_, 16, 1024, 768);
            text.Draw(0, 0, {0, 0, 1024, 768});
            ASSERT_EQ(text.GetRuns().size(), 2u);
            const std::vector<std::uint8_t> first = SheetCell(font, text.GetRuns()[0].glyph);
            EXPECT_EQ(SheetCell(font, text.GetRuns()[1].glyph), first);
        }
    }
}

// A glyph file that cannot give the three fonts' glyphs is refused as a
// missing one is, with the same report, and the fonts in use stay.
TEST_F(FontFilesTest, AnEmptyOrCutGlyphFileIsRefusedLikeAMissingOne) {
    const std::vector<std::uint8_t> whole = fixtures::MakeFontFile(FixtureFonts::Get().Content());
    ASSERT_EQ(whole.size(), 11352080u);
    struct Case {
        const char* what;
        std::size_t bytes;  // kept of the whole file; none: no file
        const char* reason;
    };
    // The largest size_t marks the case without a file, since 0 already stands for a file that
    // exists and is empty.
    const std::size_t kNone = ~std::size_t{0};
    const Case cases[] = {
        {"missing", kNone, "cannot be read"},
        {"empty", 0, "0 bytes"},
        {"count only", 4, "4 bytes"},
        {"codes only", 100, "100 bytes"},
        {"last glyph cut", whole.size() - 1, "11352079 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (c.bytes != kNone) {
            WriteBytes(folder / "F_Font.qv",
                       std::vector<std::uint8_t>(whole.begin(),
                                                 whole.begin() + static_cast<long>(c.bytes)));
        }
        // Taken before the load, so that the comparison below shows the engine still pointing at
        // the same table after the refusal.
        const std::uint16_t* codes = GetTextEngine().codeTable;
        fixtures::DiagnosticRecorder recorder;
        EXPECT_FALSE(LoadFrom(folder.path()));
        // The folder has no palette file either, but an absent one is not reported, so the single
        // message belongs to the glyph file. The ASSERT also guards the index 0 that follows.
        ASSERT_EQ(recorder.Errors().size(), 1u);
        EXPECT_NE(recorder.Errors()[0].find(c.reason), std::string::npos) << recorder.Errors()[0];
        EXPECT_EQ(FontCodeCount(), 4) << "the fonts in use stay";
        EXPECT_EQ(GetTextEngine().codeCount, 4);
        EXPECT_EQ(GetTextEngine().codeTable, codes);
        CKeldText listed;
        // A loader that wrote glyphs before checking the size could keep the count and the table
        // pointer and still fail here, where the sheet's pixels are compared.
        listed.LayoutText(*platform::Utf8ToCp950("體"), 100, 40, 7, 0, 0);
        const fixtures::GlyphSet& set = FixtureFonts::Get().sets[0];
        EXPECT_EQ(SheetCell(0, FirstGlyph(listed)),
                  SheetGlyph(set.fullWidth.data() + 3 * set.FullWidthBytes(), set.size));
    }
}

TEST_F(FontFilesTest, NamesAreFoundInTheDataFolderWhateverTheirCase) {
    ScratchFolder folder;
    const FixtureFonts& fonts = FixtureFonts::Get();
    WriteBytes(folder / "f_font.QV", fixtures::MakeFontFile(fonts.Content()));
    EXPECT_TRUE(LoadFrom(folder.path()));
    EXPECT_EQ(FontCodeCount(), 4);

    ScratchFolder empty;
    fixtures::DiagnosticRecorder recorder;
    EXPECT_FALSE(LoadFrom(empty.path()));
    EXPECT_EQ(recorder.Errors().size(), 1u);
}

TEST_F(FontFilesTest, PaletteBlocksHaveTheirMiddleQuartersExchanged) {
    std::vector<std::uint8_t> file(2048);
    // Each word holds its own position, so a loaded word tells where in the file it came from.
    for (std::uint32_t word = 0; word < 512; ++word) {
        std::memcpy(file.data() + 4 * word, &word, 4);
    }
    ScratchFolder folder;
    WriteBytes(folder / "P_Font.qv", file);
    SetInstalledDataFolder(folder.path());
    std::vector<std::uint8_t> table(2048, 0xEE);
    ASSERT_TRUE(LoadFontPalettes("P_Font.qv", table.data(), table.size()));
    auto word = [&](int i) {
        std::uint32_t w = 0;
        std::memcpy(&w, table.data() + 4 * i, 4);
        return w;
    };
    // A block is 32 words in quarters of 8, and the second and third quarters change places. Word
    // 40 is word 8 of block 1, so it holds file word 32 + 16 = 48.
    const int moved[][2] = {{0, 0},   {7, 7},   {8, 16},  {15, 23}, {16, 8},    {23, 15},
                            {24, 24}, {31, 31}, {40, 48}, {48, 40}, {511, 511}, {488, 496}};
    for (const auto& m : moved) {
        EXPECT_EQ(word(m[0]), static_cast<std::uint32_t>(m[1])) << m[0];
    }
    // The writer stores loaded palettes the same way round.
    const FixtureFonts& fonts = FixtureFonts::Get();
    WriteBytes(folder / "P_Font.qv", fixtures::MakeFontPaletteFile(fonts.palettes));
    ASSERT_TRUE(LoadFontPalettes("P_Font.qv", table.data(), table.size()));
    EXPECT_EQ(std::memcmp(table.data(), fonts.palettes.data(), 2048), 0);
}

TEST_F(FontFilesTest, AShortOrMissingPaletteFileChangesNothing) {
    ScratchFolder folder;
    // 1000 bytes are fewer than the 2048 needed. The glyph file beside it is whole, which is why
    // the load succeeds while the palettes in use stay.
    WriteBytes(folder / "P_Font.qv", std::vector<std::uint8_t>(1000, 0x55));
    WriteBytes(folder / "F_Font.qv", fixtures::MakeFontFile(FixtureFonts::Get().Content()));
    fixtures::DiagnosticRecorder recorder;
    ASSERT_TRUE(LoadFrom(folder.path()));
    EXPECT_EQ(std::memcmp(FontPalettes(), FixtureFonts::Get().palettes.data(), 2048), 0);
    EXPECT_EQ(recorder.Errors().size(), 1u);

    std::filesystem::remove(folder / "P_Font.qv");
    // The recorder keeps the message of the first load, so a count still at 1 means that this load
    // added none.
    ASSERT_TRUE(LoadFrom(folder.path()));
    EXPECT_EQ(std::memcmp(FontPalettes(), FixtureFonts::Get().palettes.data(), 2048), 0);
    EXPECT_EQ(recorder.Errors().size(), 1u);  // a missing file is not reported

    std::vector<std::uint8_t> table(2048, 0xEE);
    EXPECT_FALSE(LoadFontPalettes("P_Font.qv", table.data(), 100));
    EXPECT_EQ(table[0], 0xEE);
}

TEST(PrivateCharacters, PicturesOfFontsZeroAndOne) {
    struct Case {
        int font;
        int index;
        std::int32_t picture;
    };
    // An answer of -1 means no picture. Font 0 adds 3 to indexes 29 and 30 but 1 to 33 and 39, so
    // one offset per font would not do. Font 5 answers index 29 as font 0 does.
    const Case cases[] = {{0, 29, 32}, {0, 30, 33}, {0, 31, -1}, {0, 33, 34},
                          {0, 39, 40}, {0, 40, -1}, {1, 29, 41}, {1, 30, 42},
                          {1, 31, -1}, {1, 32, 43}, {1, 39, 50}, {2, 29, -1},
                          {2, 76, -1}, {5, 29, 32}, {0, 48, -1}, {0, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(PrivateCharacterPicture(c.font, c.index), c.picture) << c.font << " " << c.index;
    }
}

}  // namespace
