#pragma once
// The game's three bitmap fonts: the glyph file "F_Font.qv", mapped at
// start-up from the data folder (its glyphs are read in as texts first draw
// them), and the colour palettes of "P_Font.qv", read then; both handed to
// the framework's text engine. And the private characters that are drawn
// from pictures of the picture bank.
//
// "F_Font.qv", little-endian: a 32-bit code count, the Big5 codes (16-bit,
// lead byte high) from offset 4, then for each font its 256 half-width
// glyphs and its 23,040 full-width glyphs at fixed offsets; pixels are
// 4-bit levels, the left one in the low nibble. "P_Font.qv": 32 palettes
// of 16 entries (red, green, blue, alpha), stored in pairs with the middle
// quarters of each 128-byte block exchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int kFontCount = 3;
inline constexpr int kFontGlyphCount = 23040;
// The code table has room for a few more codes than the fonts have glyphs.
inline constexpr int kFontCodeCapacity = 23046;
inline constexpr std::size_t kFontFileSize = 11352080;
inline constexpr std::size_t kFontPaletteFileSize = 2048;
inline constexpr int kFontSheetWidth = 768;
inline constexpr std::size_t kFontSheetBytes = kFontSheetWidth * kFontSheetWidth / 2;
inline constexpr int kPrivateCharactersPerFont = 48;

struct FontLayout {
    int size;
    std::size_t halfWidthOffset;
    std::size_t fullWidthOffset;
};
inline constexpr FontLayout kFontLayouts[kFontCount] = {
    {24, 46096, 82960}, {16, 6718480, 6734864}, {12, 9683984, 9693200}};

// A font number outside 0 to 2 means font 0.
int FontIndex(int font);

// Loads the palettes, then the glyph file, and hands the text engine the
// three sheets, the palettes, the code table and the back buffer. False,
// reported, when "F_Font.qv" cannot be read or is shorter than the glyphs
// of the three fonts; the text engine is then left as it was.
[[nodiscard]] bool LoadFonts();

// Reads |size| bytes (whole 128-byte blocks) of the file of that name in
// the data folder into |table|, each block's middle quarters exchanged.
// A missing file leaves the table as it was; so does, reported, a file
// shorter than |size| or a size that is not whole blocks. True when the
// table was loaded.
bool LoadFontPalettes(std::string_view fileName, std::uint8_t* table, std::size_t size);

// The loaded fonts: glyphs of font f (0..2), the palette table, the code
// table and the number of codes the engine searches.
const std::uint8_t* FontHalfWidthGlyphs(int font);
const std::uint8_t* FontFullWidthGlyphs(int font);
std::uint8_t* FontSheet(int font);
const std::uint8_t* FontPalettes();
int FontCodeCount();

// The bank picture of private character |index| (0xFA, 0xB0 + index) in
// the font, or -1 for none.
std::int32_t PrivateCharacterPicture(int font, int index);
