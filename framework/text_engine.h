#pragma once
// The process-wide state of the text sprites: the glyph sheets, the colour
// palettes, the font's code table, the run lists that laid-out texts live in
// and the glyph cache that keeps every glyph some text currently shows.
// Set once by the game's font loader; UI thread only.

#include <cstdint>

class CMemDIB;
class CTextBase;

// One visible character of a laid-out text, relative to the text sprite.
struct TextRun {
    std::int16_t x;
    std::int16_t y;
    // Glyph cache entry, or picture number with kRunPicture; -1 ends a list.
    std::int16_t glyph;
    std::uint16_t attributes;
};

// Attribute word of texts and runs.
enum TextAttribute : std::uint16_t {
    kRunColorMask = 0x001F,    // one of the 32 colour palettes
    kRunEscapeSet = 0x0020,    // attributes set by an escape sequence
    kRunEscapeColor = 0x0040,  // colour set by an escape to a non-default one
    kRunUnderline = 0x0080,
    kRunEffectColorMask = 0x1F00,  // palette of the shadow or outline
    kRunShadow = 0x2000,
    kRunOutline = 0x4000,
    kRunPicture = 0x8000,  // the glyph is a picture number
};

constexpr int kRunListCount = 624;
constexpr int kGlyphCacheSize = 1024;
constexpr int kFontPaletteCount = 32;
constexpr int kFontPaletteEntries = 16;
// Sheets hold 32 glyphs a row.
constexpr int kSheetColumns = 32;
constexpr int kDefaultTextColor = 7;
constexpr std::int16_t kRunEnd = -1;

struct GlyphCacheEntry {
    // Code (0..0xFFFF) or kFreeGlyph.
    std::int32_t code;
    std::int16_t font;
    // One per run showing the glyph; texts with run lists of their own can
    // show one glyph far more often than the shared lists hold runs.
    std::int32_t useCount;
};
constexpr std::int32_t kFreeGlyph = -1;

struct TextEngine {
    std::uint8_t* sheetBits = nullptr;
    int sheetWidth = 0;
    // 32 palettes of 16 entries: red, green, blue, alpha.
    const std::uint8_t* palettes = nullptr;
    int codeCount = 0;
    const std::uint16_t* codeTable = nullptr;
    // The variable that holds the DIB texts draw into.
    CMemDIB* const* target = nullptr;
};

// 1, or 0 (and no change) when a pointer is null.
int InitTextEngine(std::uint8_t* sheetBits, int sheetWidth, const std::uint8_t* palettes,
                   int codeCount, const std::uint16_t* codeTable, CMemDIB* const* target);
const TextEngine& GetTextEngine();
// Puts back a state read with GetTextEngine, the empty one included: what a
// scope that set an engine of its own found before it.
void RestoreTextEngine(const TextEngine& saved);

// The first free run list whose size fits a text of |length| bytes, or -1
// when none is free or the text is 1,024 bytes or longer.
int FindFreeRunList(int length);
// The runs of list |index| and how many it holds; null and 0 outside.
TextRun* RunList(int index);
int RunListCapacity(int index);

// The cache entry that shows |code| of |font|, drawing the glyph onto the
// font's sheet when it is new; -1 when all entries are in use by other
// glyphs. Each call takes one use.
int AcquireGlyph(int code, int font, const CTextBase& fonts);
// Gives one use back; the entry becomes free when none is left.
void GlyphRelease(int entry);
const GlyphCacheEntry& GetGlyphCacheEntry(int entry);
// Draws the glyph of |code| into the entry's cell of its font's sheet:
// single-byte codes (low byte up to 0xA0 or above 0xFA) from the half-width
// glyphs, others from the full-width glyph with that Big5 code, the first
// one when the font has none.
void RenderGlyphToSheet(int entry, int code, int font, const CTextBase& fonts);
// Whether glyphs of size S fit the sheets: a positive multiple of 4, 32 of
// them no wider than a sheet.
bool IsUsableGlyphSize(int size);
