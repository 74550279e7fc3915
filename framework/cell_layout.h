#pragma once
// The fixed-cell layout of typed text: every byte is one column (a
// double-byte character two), lines break at a column limit. The edit
// fields place their caret with it, and the help texts are wrapped by it.
//
// Escape sequences (27 up to one of the letters b, m, s, u) are carried
// through without width. A line feed ends a line; a carriage return takes
// no width when the carriage-return flag is set.

#include <string>
#include <string_view>
#include <vector>

// Where one byte of the input sits: column and row.
struct CharPosition {
    int column = 0;
    int row = 0;

    bool operator==(const CharPosition&) const = default;
};

// The two bytes of the private glyph that shows a hard line end.
inline constexpr char kLineMark[2] = {'\xFA', '\xD4'};

// Lays |text| out |columns| wide. |out| (when given) receives the text with
// the breaks inserted ("\r\n" with |carriageReturn|, else "\n") and blanks
// that reach past the limit dropped; |positions| (when given) one position
// per input byte and one more for the end. With |lineMark| every line feed
// is shown with the line-end glyph before it. Returns the number of lines.
int LayoutText(std::string_view text, std::string* out, std::vector<CharPosition>* positions,
               int columns, bool carriageReturn, bool lineMark);

// Takes out of |text| the line feeds that LayoutText inserted: a line feed
// stays only when the character after it would still have fitted on its
// line. With |carriageReturn| every carriage return goes as well. Returns
// the new length.
size_t StripSoftBreaks(std::string* text, int columns, bool carriageReturn);
