#pragma once
// A text's escape sequences (colour, bold, size, underline) start with this
// byte and end at their terminator letter.

inline constexpr char kTextEscape = 27;
