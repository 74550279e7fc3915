/*
 * Prepares message text in two independent passes, one over the colour escapes and one over the
 * newline count, each replacing whatever its out string held.
 */
#include "ui/help/help_text.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kEscape = '\x1b';

bool IsNumberEnd(char c) {
    return c == 'b' || c == 's' || c == 'u';
}

}  // namespace

void ConvertHelpEscapes(std::string_view source, std::string* out) {
    out->clear();
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i++];
        out->push_back(c);
        if (c != kEscape) {
            continue;
        }
        if (i >= source.size()) {
            return;
        }
        // The byte after the escape is copied unexamined. A text that stops within the number
        // keeps these two bytes but loses the digits.
        out->push_back(source[i++]);
        if (i >= source.size()) {
            return;
        }
        char end = source[i];
        const bool hasNumber = end != 'm' && !IsNumberEnd(end);
        if (hasNumber) {
            // Digits up to 'b', 's' or 'u', or up to a digit followed by 'm';
            // the number wraps at eight bits.
            std::uint8_t number = 0;
            while (true) {
                if (i >= source.size()) {
                    return;
                }
                end = source[i];
                if (IsNumberEnd(end)) {
                    break;
                }
                number = static_cast<std::uint8_t>(number * 10 + (end - '0'));
                ++i;
                if (i < source.size() && source[i] == 'm') {
                    end = 'm';
                    break;
                }
            }
            // The swap tests the wrapped number before it is cut to two digits: 257 wraps to 1 and
            // becomes 28, while 101 is not swapped and comes out as 1.
            if (number == 1) {
                number = 28;
            } else if (number == 4) {
                number = 27;
            }
            const int shown = number % 100;
            if (shown / 10 != 0) {
                out->push_back(static_cast<char>('0' + shown / 10));
            }
            out->push_back(static_cast<char>('0' + shown % 10));
        }
        // With or without a number, i stands on the terminator here.
        ++i;
        // ESC[1b becomes ESC[28m and then ESC[0b; without a number, ESC[b becomes ESC[m and then
        // ESC[b.
        if (end == 'b' || end == 's') {
            out->push_back('m');
            out->push_back(kEscape);
            out->push_back('[');
            if (hasNumber) {
                out->push_back('0');
            }
            out->push_back('b');
        } else {
            out->push_back(end);
        }
    }
}

void PadToLines(std::string* out, std::string_view text, int lines) {
    out->assign(text);
    const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Newlines are counted, not lines: for 12, "a\nb" has one and gains 11. The test also keeps a
    // negative difference out of the unsigned cast.
    if (breaks < lines) {
        out->append(static_cast<std::size_t>(lines - breaks), '\n');
    }
}
