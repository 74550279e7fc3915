#pragma once
// Reading C++ source text without a compiler, as the message id scan needs
// it: the code without comments and string contents, brackets matched,
// top-level parts split, the file's own macros written out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demotest {

inline constexpr std::size_t kNoPosition = std::string_view::npos;

bool IsWordChar(char c);
// A name: word characters, not starting with a digit.
bool IsWord(std::string_view s);
std::string_view Trimmed(std::string_view s);

// The bracket that closes the one at |open| (any of ( [ { against any of
// ) ] }), or kNoPosition.
std::size_t CloseOf(std::string_view s, std::size_t open);
// Where |token| first stands outside every bracket of s, at |from| or
// after, or kNoPosition.
std::size_t FindTopLevel(std::string_view s, std::string_view token, std::size_t from = 0);
// The parts of s between its top-level commas, trimmed; angle brackets
// count as brackets when |angles| (declarations, not expressions).
std::vector<std::string_view> TopLevelParts(std::string_view s, bool angles = false);
// The end of the expression that starts at |from|: the first top-level
// ; or , or a bracket that closes one opened before it.
std::size_t ExpressionEnd(std::string_view s, std::size_t from);
// The bracket that opens the one that closes at |close|.
std::size_t OpenOf(std::string_view e, std::size_t close);
// Where |op| last stands outside every bracket of e, or kNoPosition.
std::size_t LastTopLevel(std::string_view e, std::string_view op);
// The colon that ends the first branch of a choice whose branch starts
// at `from`.
std::size_t ChoiceColon(std::string_view e, std::size_t from);
// The elements of a braced list, "{a, b}", seen through the braces
// std::array puts around its elements ("{{{a}, {b}}}").
std::vector<std::string_view> TableElements(std::string_view list);
// The values of the code's "return value;" statements, as written.
std::vector<std::string_view> ReturnedValues(std::string_view body);
// Casts, parentheses and moves taken off.
std::string_view Unwrapped(std::string_view e);
// A figure written in decimal, with its suffixes; none for anything else.
std::optional<long> Figure(std::string_view e);
// "uint32_t id", "const char* const* texts": a parameter declared, not
// an argument passed.
bool IsDeclaration(std::string_view part);

// The code of a source: comments gone, string and character literals
// emptied, continued lines joined.
std::string CodeOf(std::string_view text);
// The code with the file's own macros written out where they are used (a
// function-like macro's parameters are left as they are: a table the macro
// holds keeps its figures), their definitions gone.
std::string WithMacrosExpanded(std::string code);

}  // namespace demotest
