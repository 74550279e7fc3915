#pragma once
// Code page 950 (Big5) text: the game's strings are code page 950 bytes and
// are converted to and from UTF-8 only at the edges (typed text, file names
// shown by the desktop, messages on the terminal).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The first byte of a two-byte character.
inline bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
inline bool IsLeadByte(char c) {
    return IsLeadByte(static_cast<unsigned char>(c));
}

// Strict conversions: nullopt, with the reason in `error` when given, for a
// byte sequence that is not valid in the source encoding or has no
// counterpart in the target (an incomplete character at the end included).
std::optional<std::string> Cp950ToUtf8(std::string_view text, std::string* error = nullptr);
std::optional<std::string> Utf8ToCp950(std::string_view text, std::string* error = nullptr);

// Byte-wise comparison as unsigned bytes, which is code order for Big5:
// negative, 0 or positive as `a` sorts before, with or after `b`.
int CompareBig5(std::string_view a, std::string_view b);

// The longest start of `text` of at most `limit` bytes that cuts no character
// in two: it never ends in a lone lead byte (a lead byte that closes `text`
// itself is dropped as well).
std::string_view CutAtByteLimit(std::string_view text, size_t limit);

}  // namespace platform
