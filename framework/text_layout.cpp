// Layout of a text sprite's text into glyph runs, and its escape sequences.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/text_base.h"
#include "framework/text_escape.h"

namespace {

// Ten digits reach at most 9,999,999,999, which fits the long long they are summed in. An eleventh
// digit is read as the terminator and so ends the sequence as malformed.
constexpr int kMaxEscapeDigits = 10;
// Runs keep 16-bit positions; characters beyond are not shown.
constexpr int kMaxRunPosition = std::numeric_limits<std::int16_t>::max();

// Bytes outside this range are laid out as single characters half a glyph wide.
bool IsGlyphLeadByte(unsigned char c) {
    return c >= 0xA1 && c <= 0xFA;
}

std::int16_t ClampSide(long long value) {
    return static_cast<std::int16_t>(std::clamp<long long>(value, 0, kMaxRunPosition));
}

}  // namespace

// On entry *pos is at the escape byte; on return it is past what was consumed, at least one byte,
// so Layout's loop moves on. A malformed sequence leaves colour and attributes alone and does not
// consume the offending character: after ESC "[12x" the "x" is laid out as text.
void CTextBase::ReadEscape(std::string_view text, std::size_t* pos, int* color,
                           std::uint16_t* attributes) const {
    std::size_t i = *pos + 1;
    if (i >= text.size() || text[i] != '[') {
        *pos = i;
        return;
    }
    ++i;
    long long number = 0;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < kMaxEscapeDigits) {
        number = number * 10 + (text[i] - '0');
        ++digits;
        ++i;
    }
    if (i >= text.size()) {
        *pos = i;
        return;
    }
    const char terminator = text[i];
    if (terminator != 'm' && terminator != 'b' && terminator != 's' && terminator != 'u') {
        *pos = i;
        return;
    }
    *pos = i + 1;
    // Without digits the number is 0 but not valid, which keeps a bare "b" or "s" (effect off)
    // apart from "0b" (effect on with colour 0).
    const bool valid = digits > 0 && number < kFontPaletteCount;
    const int n = static_cast<int>(valid ? number : 0);
    bool clearsEscapeBit = false;
    if (terminator == 'u' || (digits > 0 && !valid) || (terminator == 'm' && digits == 0)) {
        *color = defaultColor_;
        *attributes = 0;
    } else if (terminator == 'm') {
        *color = n;
        *attributes = 0;
    } else {
        // Switching an effect on replaces the whole word, so the other effect goes; n lands from
        // bit 8 up, as 3 gives 0x0300. Switching off clears just the one bit.
        const std::uint16_t effect = terminator == 's' ? kRunShadow : kRunOutline;
        if (valid) {
            *attributes = static_cast<std::uint16_t>(effect | n << 8);
        } else {
            *attributes = static_cast<std::uint16_t>(*attributes & ~effect);
            clearsEscapeBit = true;
        }
    }
    // The two escape flags are derived last, because they depend on the colour and attributes
    // settled above.
    std::uint16_t word = *attributes;
    word = static_cast<std::uint16_t>(*color != defaultColor_ ? word | kRunEscapeColor
                                                              : word & ~kRunEscapeColor);
    word =
        static_cast<std::uint16_t>(clearsEscapeBit ? word & ~kRunEscapeSet : word | kRunEscapeSet);
    *attributes = word;
}

// Measures the whole text even when runs is empty or full, so width_ and height_ do not depend on
// the room given. Returns the y of the last line, not the height.
int CTextBase::Layout(std::string_view text, std::span<TextRun> runs, int glyphSize) {
    long long x = leftMargin_;
    long long y = topMargin_;
    long long widest = 0;
    int color = defaultColor_;
    std::uint16_t attributes = attributes_;
    std::size_t count = 0;
    // One slot is held back for the end marker, so a span of one run shows no characters.
    const std::size_t room = runs.empty() ? 0 : runs.size() - 1;

    auto addRun = [&](int glyph, std::uint16_t word) {
        if (count < room && x >= 0 && x <= kMaxRunPosition && y >= 0 && y <= kMaxRunPosition) {
            runs[count++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                             static_cast<std::int16_t>(glyph), word};
            return true;
        }
        return false;
    };
    auto glyphRun = [&](int code) {
        const auto word = static_cast<std::uint16_t>((attributes & ~kRunColorMask) | color);
        // Tested before the glyph is acquired, so a full run list takes no cache entries.
        if (count >= room) {
            return;
        }
        const int entry = AcquireGlyph(code, font_, *this);
        // A character the full cache has no entry for stays blank.
        if (entry >= 0 && !addRun(entry, word)) {
            // The position did not fit a run, so nothing will refer to this entry and it is given
            // back.
            GlyphRelease(entry);
        }
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            x += 1;
        } else if (c == '\n') {
            y += glyphSize + lineSpacing_;
            widest = std::max(widest, x);
            x = leftMargin_;
        } else if (c == '\r') {
            // Line breaks are LF alone; CR takes no room.
        } else if (c == kTextEscape) {
            // ReadEscape has already moved i, so the increment at the loop's end must be skipped.
            ReadEscape(text, &i, &color, &attributes);
            continue;
        } else if (c == ' ') {
            x += glyphSize / 2;
        } else if (IsGlyphLeadByte(c)) {
            // A lead byte that closes the text ends it.
            if (i + 1 >= text.size()) {
                break;
            }
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // These pairs are pictures numbered from 0xB0 and bypass the glyph cache: FA B3 is
            // picture 3.
            if (c == 0xFA && second >= 0xB0 && second <= 0xFC) {
                addRun(second - 0xB0, kRunPicture);
            } else {
                // The lead byte is the low half of the code: A4 40 becomes 0x40A4.
                glyphRun(c | second << 8);
            }
            x += glyphSize;
            ++i;
        } else {
            glyphRun(c);
            x += glyphSize / 2;
        }
        ++i;
    }
    if (!runs.empty()) {
        runs[count] = {0, 0, kRunEnd, 0};
    }
    // The last line has no "\n" to fold it into widest, so x is compared here. x already holds the
    // left margin: margin 4 and three half-width characters at size 16 give 28, and a width of 32.
    width_ = ClampSide(std::max(widest, x) + leftMargin_);
    height_ = ClampSide(y + glyphSize + topMargin_);
    return static_cast<int>(std::min<long long>(y, kMaxRunPosition));
}
