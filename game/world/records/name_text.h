#pragma once
// Fixed-size name fields of the records: every copy into one is bounded by
// the field, zero-fills the rest and never ends on the lead byte of a
// double-byte (code page 950) character.

#include <cstddef>
#include <string>

// Copies the NUL-terminated text into the field of `size` bytes (size >= 1):
// at most size - 1 bytes, cut before a double-byte character that would not
// fit whole, the rest of the field zeroed. A null text empties the field.
// Returns the position in the source just after its NUL (null for a null
// text).
const char* CopyNameText(char* field, size_t size, const char* text);

// Placeholder texts: the text becomes `count` copies of the glyph ("-",
// full-width "－", "*", full-width "＊", the latter two in code page 950).
void FillTextWithDashes(std::string& text, int count);
void FillTextWithFullWidthDashes(std::string& text, int count);
void FillTextWithAsterisks(std::string& text, int count);
void FillTextWithFullWidthAsterisks(std::string& text, int count);

// One of ten 41-byte name buffers, taken in turn and returned with a zero
// first byte. It is reused by the tenth call after this one: use it at once
// and keep no pointer to it.
inline constexpr size_t kTempNameBufferSize = 41;
char* GetTempNameBuffer();
