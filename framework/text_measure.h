#pragma once
// Measures of a text in half-width cells and lines, used to centre captions.

#include <string_view>

// The longest line in bytes (a double-byte character counts two half-width
// cells); lines end at "\n". With skipEscapes, an escape sequence from ESC to
// its terminator ("m", "b", "s" or "u") counts nothing, and one cut off by
// the end of the text ends the count there.
int GetTextWidthChars(std::string_view text, bool skipEscapes);
// 1 + the number of "\n".
int CountTextLines(std::string_view text);
// Left and top offsets that centre the text in a box of |width| or |height|
// with glyphs of |glyphSize|; never negative, 0 for an empty text.
int CenterTextX(int width, std::string_view text, int glyphSize);
int CenterTextY(int height, std::string_view text, int glyphSize);
