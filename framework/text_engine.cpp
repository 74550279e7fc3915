/*
 * Holds the storage that all text sprites share: a pool of run lists, a use-counted glyph cache
 * and the engine settings. Free slots are marked in the data itself, a run list by kRunEnd in its
 * first run and a cache entry by kFreeGlyph. AcquireGlyph finds or claims an entry and draws it
 * through RenderGlyphToSheet; the entry's number fixes its cell on the sheet. InitTextEngine has
 * to come first, since without a sheet width no glyph size is usable.
 */
#include "framework/text_engine.h"

#include <array>
#include <cstring>

#include "framework/text_base.h"

namespace {

// Run lists by size: 512 of 16 runs, 96 of 128, 8 of 512 and 8 of 1,024,
// one block after another. The last run of a list is its terminator.
struct RunListClass {
    int first;
    int count;
    int runs;
};
// Sizes must ascend for FindFreeRunList to try the smallest fit first, and the indices must run
// without gaps up to kRunListCount.
constexpr RunListClass kRunListClasses[] = {
    {0, 512, 16}, {512, 96, 128}, {608, 8, 512}, {616, 8, 1024}};
constexpr int kRunPoolSize = 512 * 16 + 96 * 128 + 8 * 512 + 8 * 1024;

TextEngine g_textEngine;

std::array<TextRun, kRunPoolSize> MakeFreePool() {
    std::array<TextRun, kRunPoolSize> pool{};
    for (TextRun& run : pool) {
        // Zeroed runs would not do: glyph 0 is a valid cache entry, so every list would look
        // taken.
        run = {0, 0, kRunEnd, 0};
    }
    return pool;
}
std::array<TextRun, kRunPoolSize> g_runPool = MakeFreePool();

std::array<GlyphCacheEntry, kGlyphCacheSize> MakeFreeCache() {
    std::array<GlyphCacheEntry, kGlyphCacheSize> cache{};
    for (GlyphCacheEntry& entry : cache) {
        entry = {kFreeGlyph, 0, 0};
    }
    return cache;
}
std::array<GlyphCacheEntry, kGlyphCacheSize> g_glyphCache = MakeFreeCache();

bool IsDoubleByteCode(int code) {
    // The lead byte sits in the low half of a code: 0x40A4 has lead 0xA4 and is double-byte.
    const int lead = code & 0xFF;
    return lead >= 0xA1 && lead <= 0xFA;
}

}  // namespace

int InitTextEngine(std::uint8_t* sheetBits, int sheetWidth, const std::uint8_t* palettes,
                   int codeCount, const std::uint16_t* codeTable, CMemDIB* const* target) {
    if (sheetBits == nullptr || palettes == nullptr || codeTable == nullptr || target == nullptr) {
        return 0;
    }
    g_textEngine = {sheetBits, sheetWidth, palettes, codeCount < 0 ? 0 : codeCount,
                    codeTable, target};
    return 1;
}

const TextEngine& GetTextEngine() {
    return g_textEngine;
}

void RestoreTextEngine(const TextEngine& saved) {
    g_textEngine = saved;
}

bool IsUsableGlyphSize(int size) {
    // Half-width rows take size / 4 bytes, hence the multiple of 4. Size 16 needs a sheet at least
    // 512 pixels wide.
    return size > 0 && size % 4 == 0 && kSheetColumns * size <= g_textEngine.sheetWidth;
}

int RunListCapacity(int index) {
    for (const RunListClass& c : kRunListClasses) {
        if (index >= c.first && index < c.first + c.count) {
            return c.runs;
        }
    }
    return 0;
}

TextRun* RunList(int index) {
    int offset = 0;
    for (const RunListClass& c : kRunListClasses) {
        if (index >= c.first && index < c.first + c.count) {
            // List 609 is the second of 512 runs: 8,192 + 12,288 runs precede its class, so it
            // starts at 20,480 + 512 = 20,992.
            return g_runPool.data() + offset + (index - c.first) * c.runs;
        }
        offset += c.count * c.runs;
    }
    return nullptr;
}

int FindFreeRunList(int length) {
    for (const RunListClass& c : kRunListClasses) {
        // Strictly less, to leave a run for the terminator: 15 bytes fit a list of 16, while 16
        // bytes need one of 128.
        if (length < c.runs) {
            // Runs on into the larger lists when the fitting size is full. The list found is not
            // reserved; it counts as free until its first run is written.
            for (int index = c.first; index < kRunListCount; ++index) {
                if (RunList(index)->glyph == kRunEnd) {
                    return index;
                }
            }
            return -1;
        }
    }
    return -1;
}

int AcquireGlyph(int code, int font, const CTextBase& fonts) {
    int free = -1;
    // The scan can't stop at the first free entry, because a match may still follow it and the
    // glyph would then be cached twice.
    for (int entry = 0; entry < kGlyphCacheSize; ++entry) {
        GlyphCacheEntry& e = g_glyphCache[entry];
        if (e.code == code && e.font == font) {
            ++e.useCount;
            return entry;
        }
        if (free < 0 && e.code == kFreeGlyph) {
            free = entry;
        }
    }
    // Every entry shows a glyph some text uses: the new one gets none.
    if (free < 0) {
        return -1;
    }
    g_glyphCache[free] = {code, static_cast<std::int16_t>(font), 0};
    RenderGlyphToSheet(free, code, font, fonts);
    ++g_glyphCache[free].useCount;
    return free;
}

void GlyphRelease(int entry) {
    // Also lets the -1 of a failed AcquireGlyph pass without effect.
    if (entry < 0 || entry >= kGlyphCacheSize) {
        return;
    }
    GlyphCacheEntry& e = g_glyphCache[entry];
    if (--e.useCount < 1) {
        e = {kFreeGlyph, 0, 0};
    }
}

const GlyphCacheEntry& GetGlyphCacheEntry(int entry) {
    // Throws std::out_of_range for a bad entry; a negative one becomes a huge index and throws
    // too.
    return g_glyphCache.at(static_cast<std::size_t>(entry));
}

void RenderGlyphToSheet(int entry, int code, int font, const CTextBase& fonts) {
    const FontInfo info = fonts.GetFontInfo(font);
    const int size = info.glyphSize;
    if (info.sheet == nullptr || !IsUsableGlyphSize(size) || entry < 0 ||
        entry >= kGlyphCacheSize) {
        return;
    }
    const int sheetRow = g_textEngine.sheetWidth / 2;
    // Two pixels share a byte. With size 16 and a sheet 512 wide, entry 70 is in row 2, column 6:
    // 2 * 16 * 256 + 6 * 8 = byte 8,240.
    std::uint8_t* cell = info.sheet +
                         static_cast<std::ptrdiff_t>(size) * (entry / kSheetColumns) * sheetRow +
                         size * (entry % kSheetColumns) / 2;
    const std::uint8_t* source = nullptr;
    int sourceRow = 0;
    if (!IsDoubleByteCode(code)) {
        source = info.halfWidth == nullptr
                     ? nullptr
                     : info.halfWidth + static_cast<std::ptrdiff_t>(code & 0xFF) * size * size / 4;
        sourceRow = size / 4;
    } else {
        // The code table has the lead byte high, so the bytes are swapped: 0x40A4 is looked up as
        // 0xA440.
        const std::uint16_t big5 =
            static_cast<std::uint16_t>((code & 0xFF) << 8 | (code >> 8 & 0xFF));
        int index = 0;
        for (int i = 0; i < g_textEngine.codeCount; ++i) {
            if (g_textEngine.codeTable[i] == big5) {
                index = i;
                break;
            }
        }
        source = info.fullWidth == nullptr || g_textEngine.codeCount == 0
                     ? nullptr
                     : info.fullWidth + static_cast<std::ptrdiff_t>(index) * size * size / 2;
        sourceRow = size / 2;
    }
    for (int row = 0; row < size; ++row) {
        std::uint8_t* out = cell + static_cast<std::ptrdiff_t>(row) * sheetRow;
        // Clears the full cell width first: a half-width glyph fills just the left half, and a
        // reused cell would otherwise show the rest of its former glyph. Without a source the cell
        // stays blank.
        std::memset(out, 0, static_cast<std::size_t>(size) / 2);
        if (source == nullptr) {
            continue;
        }
        // The sheet keeps the left pixel in the high nibble.
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(row) * sourceRow;
        for (int i = 0; i < sourceRow; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] << 4 | in[i] >> 4);
        }
    }
}
