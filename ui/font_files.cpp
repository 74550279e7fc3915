/*
 * Reads the palettes and the glyph file of the fonts from the data folder into static buffers and
 * starts the text engine on them. LoadFonts drives the sequence: palettes, size check, glyphs,
 * code table, cleared sheets, then InitTextEngine. The accessors return pointers into the same
 * buffers, which stay at one address for the whole run but hold zeros until a load has filled
 * them.
 */
#include "ui/font_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/text_engine.h"
#include "game/world/scenario_file.h"
#include "platform/diagnostics.h"

namespace {

constexpr std::string_view kFontCategory = "fonts";
constexpr std::size_t kPaletteBlock = 128;

// The glyph file, on the heap so that the sanitizers see its ends.
std::uint8_t* Glyphs() {
    static const std::unique_ptr<std::uint8_t[]> glyphs(new std::uint8_t[kFontFileSize]());
    return glyphs.get();
}
std::uint8_t g_sheets[kFontCount * kFontSheetBytes];
std::uint8_t g_palettes[kFontPaletteFileSize];
std::uint16_t g_codes[kFontCodeCapacity];
int g_codeCount = 0;

// Private characters: pictures of font 0, then font 1; font 2 has none.
constexpr std::array<std::int32_t, kFontCount * kPrivateCharactersPerFont> MakePrivateTable() {
    // The table runs font by font, with -1 for a character that has no picture. Index 33 of font 0
    // gives picture 34 and index 39 gives 40; in font 1, whose entries start at 48, index 32 gives
    // 43 and index 39 gives 50.
    std::array<std::int32_t, kFontCount * kPrivateCharactersPerFont> table{};
    for (std::int32_t& id : table) {
        id = -1;
    }
    table[29] = 32;
    table[30] = 33;
    for (int i = 33; i <= 39; ++i) {
        table[i] = 34 + (i - 33);
    }
    table[48 + 29] = 41;
    table[48 + 30] = 42;
    for (int i = 32; i <= 39; ++i) {
        table[48 + i] = 43 + (i - 32);
    }
    return table;
}
constexpr auto kPrivateTable = MakePrivateTable();

// Reads the file of that name in the data folder: at most |limit| bytes
// into |out|; the bytes read, or nothing when it cannot be opened.
std::optional<std::size_t> ReadDataFile(std::string_view name, std::uint8_t* out,
                                        std::size_t limit) {
    const std::optional<std::filesystem::path> path = GetDataFilePath(name);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(limit));
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace

// A font number out of range falls back to font 0, so the accessors below can index the layouts,
// sheets and private table without a check of their own.
int FontIndex(int font) {
    return font >= 0 && font < kFontCount ? font : 0;
}

// The file is read into a temporary buffer and the table is written only after a full read, so a
// failed load leaves the old palettes intact. A file that cannot be opened returns false without a
// report from here.
bool LoadFontPalettes(std::string_view fileName, std::uint8_t* table, std::size_t size) {
    if (table == nullptr || size % kPaletteBlock != 0) {
        platform::ReportError(kFontCategory, std::string(fileName) + ": a palette table of " +
                                                 std::to_string(size) +
                                                 " bytes is not whole 128-byte blocks");
        return false;
    }
    std::vector<std::uint8_t> buffer(size);
    const std::optional<std::size_t> read = ReadDataFile(fileName, buffer.data(), size);
    if (!read) {
        return false;
    }
    if (*read < size) {
        platform::ReportError(kFontCategory, std::string(fileName) + ": " + std::to_string(*read) +
                                                 " bytes, not " + std::to_string(size) +
                                                 "; the palettes are kept");
        return false;
    }
    // Word i comes from word p[i % 32] of its block: quarters 1, 3, 2, 4.
    for (std::size_t i = 0; i < size / 4; ++i) {
        const std::size_t inBlock = i % 32;
        const std::size_t quarter = inBlock / 8;
        // Quarters 1 and 2 trade places: word 8 comes from word 16 and word 16 from word 8, while
        // words 0 to 7 and 24 to 31 stay where they are.
        const std::size_t from = quarter == 1 ? inBlock + 8 : quarter == 2 ? inBlock - 8 : inBlock;
        std::memcpy(table + 4 * i, buffer.data() + 4 * (32 * (i / 32) + from), 4);
    }
    return true;
}

bool LoadFonts() {
    // The result is not used: the glyphs load even when the palettes fail, with whatever
    // g_palettes already holds.
    LoadFontPalettes("P_Font.qv", g_palettes, sizeof g_palettes);
    // Only a whole glyph file gives every font its glyphs: an empty or cut
    // file is refused like a missing one, and the text engine keeps what it
    // had.
    const std::optional<std::filesystem::path> path = GetDataFilePath("F_Font.qv");
    std::error_code error;
    // Given an error code, file_size does not throw but returns the largest value on failure,
    // which would pass the size test, so the error is checked first.
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, error) : 0;
    if (!path || error) {
        platform::ReportError(kFontCategory, "F_Font.qv cannot be read from the data folder");
        return false;
    }
    // This test comes before the read because the glyphs go straight into the live buffer. A
    // longer file is accepted and its tail ignored.
    if (size < kFontFileSize) {
        platform::ReportError(kFontCategory, "F_Font.qv: " + std::to_string(size) +
                                                 " bytes, the glyphs of the three fonts need " +
                                                 std::to_string(kFontFileSize));
        return false;
    }
    std::uint8_t* const glyphs = Glyphs();
    const std::optional<std::size_t> read = ReadDataFile("F_Font.qv", glyphs, kFontFileSize);
    if (!read || *read < kFontFileSize) {
        platform::ReportError(kFontCategory, "F_Font.qv cannot be read from the data folder");
        return false;
    }
    // The file opens with a little-endian 32-bit code count. The top byte is widened to unsigned
    // before the shift so that a value of 128 or more does not run into the sign bit.
    const std::uint32_t count = static_cast<std::uint32_t>(
        glyphs[0] | glyphs[1] << 8 | glyphs[2] << 16 | static_cast<std::uint32_t>(glyphs[3]) << 24);
    // Each font holds 23,040 glyphs: a code past them would take another
    // font's glyphs, or (in the last font) read past the buffer.
    const std::size_t usable =
        std::min<std::size_t>(count, static_cast<std::size_t>(kFontGlyphCount));
    if (usable < count) {
        platform::ReportError(kFontCategory, "F_Font.qv: " + std::to_string(count) +
                                                 " codes, of which " + std::to_string(usable) +
                                                 " have glyphs in the file; the count is cut");
    }
    // Clears the codes of an earlier load that had more of them than this one.
    std::fill(std::begin(g_codes), std::end(g_codes), 0);
    // The codes follow the count as little-endian 16-bit values: code 0 is in bytes 4 and 5, code
    // 1 in bytes 6 and 7.
    for (std::size_t i = 0; i < usable; ++i) {
        g_codes[i] = static_cast<std::uint16_t>(glyphs[4 + 2 * i] | glyphs[5 + 2 * i] << 8);
    }
    g_codeCount = static_cast<int>(usable);
    std::memset(g_sheets, 0, sizeof g_sheets);
    return InitTextEngine(g_sheets, kFontSheetWidth, g_palettes, g_codeCount, g_codes,
                          BackBufferVariable()) != 0;
}

const std::uint8_t* FontHalfWidthGlyphs(int font) {
    return Glyphs() + kFontLayouts[FontIndex(font)].halfWidthOffset;
}

const std::uint8_t* FontFullWidthGlyphs(int font) {
    return Glyphs() + kFontLayouts[FontIndex(font)].fullWidthOffset;
}

std::uint8_t* FontSheet(int font) {
    return g_sheets + FontIndex(font) * kFontSheetBytes;
}

const std::uint8_t* FontPalettes() {
    return g_palettes;
}

int FontCodeCount() {
    return g_codeCount;
}

// An index out of range gives -1, the same answer as a character without a picture, so callers
// have one case to test.
std::int32_t PrivateCharacterPicture(int font, int index) {
    if (index < 0 || index >= kPrivateCharactersPerFont) {
        return -1;
    }
    return kPrivateTable[static_cast<std::size_t>(FontIndex(font) * kPrivateCharactersPerFont +
                                                  index)];
}
