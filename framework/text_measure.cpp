/*
 * Measures text in bytes and lines and turns the result into centring offsets. The offset
 * functions build on the two counting functions and keep no state.
 */
#include "framework/text_measure.h"

#include <algorithm>

#include "framework/text_escape.h"

namespace {

bool IsEscapeTerminator(char c) {
    return c == 'm' || c == 'b' || c == 's' || c == 'u';
}

}  // namespace

int GetTextWidthChars(std::string_view text, bool skipEscapes) {
    int widest = 0;
    int line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (skipEscapes && c == kTextEscape) {
            // Stops on the terminator, which the for loop's own increment then passes.
            while (i < text.size() && !IsEscapeTerminator(text[i])) {
                ++i;
            }
        } else {
            ++line;
        }
    }
    return std::max(widest, line);
}

int CountTextLines(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int CenterTextX(int width, std::string_view text, int glyphSize) {
    if (text.empty()) {
        return 0;
    }
    // A cell is half a glyph wide: five characters at size 16 in a width of 100 give (100 - 40) /
    // 2 = 30. A text wider than the box starts at 0.
    return std::max(0, (width - GetTextWidthChars(text, true) * (glyphSize / 2)) / 2);
}

int CenterTextY(int height, std::string_view text, int glyphSize) {
    if (text.empty()) {
        return 0;
    }
    return std::max(0, (height - glyphSize * CountTextLines(text)) / 2);
}
