#include "framework/cell_layout.h"

#include "framework/text_escape.h"
#include "platform/codepage950.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool EndsEscape(char c) {
    return c == 'b' || c == 'm' || c == 's' || c == 'u';
}

// The length of the escape sequence at |i|; it stops at the end of the text
// when its letter never comes.
size_t EscapeLength(std::string_view text, size_t i) {
    size_t end = i + 1;
    while (end < text.size() && !EndsEscape(text[end])) {
        ++end;
    }
    return end < text.size() ? end + 1 - i : end - i;
}

// Bytes of the character at |i|: 2 for a lead byte with its trail byte, 0
// for a lead byte that closes the text (no character), else 1.
size_t CharLength(std::string_view text, size_t i) {
    if (!platform::IsLeadByte(text[i])) {
        return 1;
    }
    return i + 1 < text.size() ? 2 : 0;
}

}  // namespace

int LayoutText(std::string_view text, std::string* out, std::vector<CharPosition>* positions,
               int columns, bool carriageReturn, bool lineMark) {
    std::string laid;
    std::vector<CharPosition> at;
    at.reserve(text.size() + 1);
    CharPosition pos;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            if (lineMark) {
                laid.append(kLineMark, 2);
            }
            laid.push_back(c);
            at.push_back(pos);
            pos = {0, pos.row + 1};
            ++i;
            continue;
        }
        if (c == kTextEscape) {
            const size_t length = EscapeLength(text, i);
            laid.append(text.substr(i, length));
            at.insert(at.end(), length, pos);
            i += length;
            continue;
        }
        if (c == '\r' && carriageReturn) {
            laid.push_back(c);
            at.push_back(pos);
            ++i;
            continue;
        }
        const size_t length = CharLength(text, i);
        if (length == 0) {
            // A lead byte without its trail byte ends the text here.
            at.push_back(pos);
            break;
        }
        const int width = static_cast<int>(length);
        if (pos.column + width > columns) {
            if (IsBlank(c)) {
                at.push_back(pos);
                ++i;
                continue;
            }
            laid.append(carriageReturn ? "\r\n" : "\n");
            pos = {0, pos.row + 1};
        }
        laid.append(text.substr(i, length));
        at.insert(at.end(), length, pos);
        pos.column += width;
        i += length;
    }
    at.push_back(pos);
    if (out != nullptr) {
        *out = std::move(laid);
    }
    if (positions != nullptr) {
        *positions = std::move(at);
    }
    return pos.row + 1;
}

size_t StripSoftBreaks(std::string* text, int columns, bool carriageReturn) {
    const std::string_view in = *text;
    std::string kept;
    kept.reserve(in.size());
    int column = 0;
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '\n') {
            // The width of what follows: a character that would have fitted
            // here means the line was ended by hand.
            int next = 0;
            if (i + 1 < in.size()) {
                const char n = in[i + 1];
                if (n != '\n' && n != kTextEscape && !(n == '\r' && carriageReturn)) {
                    next = static_cast<int>(CharLength(in, i + 1));
                }
            }
            if (column + next <= columns) {
                kept.push_back(c);
            }
            column = 0;
            ++i;
            continue;
        }
        if (c == kTextEscape) {
            const size_t length = EscapeLength(in, i);
            kept.append(in.substr(i, length));
            i += length;
            continue;
        }
        if (c == '\r' && carriageReturn) {
            ++i;
            continue;
        }
        const size_t length = CharLength(in, i);
        if (length == 0) {
            break;
        }
        kept.append(in.substr(i, length));
        column += static_cast<int>(length);
        i += length;
    }
    *text = std::move(kept);
    return text->size();
}
