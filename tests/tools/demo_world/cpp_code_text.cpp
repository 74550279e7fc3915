/*
 * Works on C++ source as plain text, with no tokenizer behind it. CodeOf comes first: it drops
 * comments and empties literals, so that a bracket, comma or semicolon met later is code;
 * WithMacrosExpanded then writes the macros into that result. The rest cut the cleaned text with a
 * depth counter that treats round, square and curly brackets alike. Functions that return
 * string_view hand out pieces of their argument, so the text must outlive them.
 */
#include "tests/tools/demo_world/cpp_code_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace demotest {
namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsWord(std::string_view s) {
    return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])) == 0 &&
           std::all_of(s.begin(), s.end(), IsWordChar);
}

// Depth starts at 0 and the bracket at the start position raises it to 1, so the closer that
// brings it back to 0 is the match: in "f(a[1])" from 1 the answer is 6. The kinds aren't told
// apart, so the input must be balanced.
std::size_t CloseOf(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < s.size(); ++k) {
        if (s[k] == '(' || s[k] == '[' || s[k] == '{') {
            ++depth;
        } else if (s[k] == ')' || s[k] == ']' || s[k] == '}') {
            if (--depth == 0) {
                return k;
            }
        }
    }
    return kNoPosition;
}

std::size_t FindTopLevel(std::string_view s, std::string_view token, std::size_t from) {
    int depth = 0;
    // Scans from 0 even when the search starts later, since the depth there depends on the
    // brackets before it. In "f(a = 1) = b" the "=" at 4 is at depth 1, so 9 is returned. A token
    // that begins with a bracket is not found, because the bracket branches come first.
    for (std::size_t k = 0; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (depth == 0 && k >= from && s.substr(k, token.size()) == token) {
            return k;
        }
    }
    return kNoPosition;
}

std::vector<std::string_view> TopLevelParts(std::string_view s, bool angles) {
    std::vector<std::string_view> parts;
    // Blank text has no parts, so an empty argument list gives an empty vector and not one empty
    // part.
    if (Trimmed(s).empty()) {
        return parts;
    }
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{' || (angles && c == '<')) {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || (angles && c == '>')) {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(Trimmed(s.substr(start, k - start)));
            start = k + 1;
        }
    }
    parts.push_back(Trimmed(s.substr(start)));
    return parts;
}

std::size_t ExpressionEnd(std::string_view s, std::size_t from) {
    int depth = 0;
    for (std::size_t k = from; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            // At depth 0 this bracket was opened before the start, so the expression ends here: in
            // "f(a + b)" from 2 the result is 7.
            if (depth-- == 0) {
                return k;
            }
        } else if ((c == ';' || c == ',') && depth == 0) {
            return k;
        }
    }
    return s.size();
}

std::size_t OpenOf(std::string_view e, std::size_t close) {
    int nested = 0;
    // The index is tested before it is lowered, so the unsigned count stops at 0 and doesn't wrap.
    for (std::size_t at = close + 1; at-- > 0;) {
        if (e[at] == ')' || e[at] == ']' || e[at] == '}') {
            ++nested;
        } else if ((e[at] == '(' || e[at] == '[' || e[at] == '{') && --nested == 0) {
            return at;
        }
    }
    return 0;
}

std::size_t LastTopLevel(std::string_view e, std::string_view op) {
    std::size_t last = kNoPosition;
    for (std::size_t at = FindTopLevel(e, op); at != kNoPosition;
         at = FindTopLevel(e, op, at + 1)) {
        last = at;
    }
    return last;
}

std::size_t ChoiceColon(std::string_view e, std::size_t from) {
    int nested = 0;
    // Spaces are the candidates, so a choice is seen when its ? and : have a space on both sides,
    // and the result is the space before the colon. An inner choice uses up its own colon: in "a ?
    // b : c : d" from 0, the one at 5 is the inner one's and 9 is returned.
    for (std::size_t at = FindTopLevel(e, " ", from); at != kNoPosition;
         at = FindTopLevel(e, " ", at + 1)) {
        if (e.substr(at, 3) == " ? ") {
            ++nested;
        } else if (e.substr(at, 3) == " : " && nested-- == 0) {
            return at;
        }
    }
    return kNoPosition;
}

std::vector<std::string_view> TableElements(std::string_view list) {
    std::vector<std::string_view> elements = TopLevelParts(list.substr(1, CloseOf(list, 0) - 1));
    if (elements.size() == 1 && elements[0].starts_with('{')) {
        const auto inner = TopLevelParts(elements[0].substr(1, CloseOf(elements[0], 0) - 1));
        // The outer braces are peeled when what they hold is braced again. "{{{a}, {b}}}" gives
        // {a} and {b}, while "{{a, b}}" stays one element, a single row.
        if (!inner.empty() && inner[0].starts_with('{')) {
            elements = inner;
        }
    }
    return elements;
}

std::vector<std::string_view> ReturnedValues(std::string_view body) {
    std::vector<std::string_view> values;
    for (std::size_t at = body.find("return "); at != kNoPosition;
         at = body.find("return ", at + 1)) {
        if (at > 0 && IsWordChar(body[at - 1])) {
            continue;
        }
        const std::size_t end = body.find(';', at);
        if (end != kNoPosition) {
            values.push_back(body.substr(at + 7, end - at - 7));
        }
    }
    return values;
}

std::string_view Unwrapped(std::string_view e) {
    // Each round takes off one layer and starts over, until a round finds none:
    // "static_cast<int>((x))" becomes "(x)", then "x".
    for (;;) {
        e = Trimmed(e);
        if (e.empty()) {
            return e;
        }
        // The first bracket must close at the very end; in "(a) + (b)" it closes at 2, and
        // stripping would leave "a) + (b".
        if (e.front() == '(' && CloseOf(e, 0) == e.size() - 1) {
            e = e.substr(1, e.size() - 2);
            continue;
        }
        bool unwrapped = false;
        for (const std::string_view cast : {"static_cast<", "std::move(", "std::uint32_t(",
                                            "std::int32_t(", "uint32_t(", "int32_t(", "int("}) {
            if (!e.starts_with(cast)) {
                continue;
            }
            const std::size_t open = cast.back() == '(' ? cast.size() - 1 : e.find('(');
            if (open != kNoPosition && CloseOf(e, open) == e.size() - 1) {
                e = e.substr(open + 1, e.size() - open - 2);
                unwrapped = true;
                break;
            }
        }
        if (!unwrapped) {
            return e;
        }
    }
}

std::optional<long> Figure(std::string_view e) {
    std::size_t end = 0;
    while (end < e.size() && IsDigit(e[end])) {
        ++end;
    }
    // Needs at least one digit, then nothing but suffix letters: "12u" passes, "0x1F" and "1.5"
    // don't. Nine digits at most keep the value inside a 32-bit long, so stol can't throw.
    if (end == 0 || (end == 1 && e.size() > 1 && (e[1] == 'x' || e[1] == 'X')) ||
        e.substr(end).find_first_not_of("uUlL") != kNoPosition || end > 9) {
        return std::nullopt;
    }
    return std::stol(std::string(e.substr(0, end)));
}

bool IsDeclaration(std::string_view part) {
    part = Trimmed(part.substr(0, FindTopLevel(part, "=")));
    const std::size_t space = part.rfind(' ');
    if (space == kNoPosition || !IsWord(part.substr(space + 1))) {
        return false;
    }
    const std::string_view type = Trimmed(part.substr(0, space));
    // An argument such as "a + b" also ends in a word after a space; its left side "a +" fails
    // here.
    return !type.empty() &&
           (IsWordChar(type.back()) || type.back() == '*' || type.back() == '&' ||
            type.back() == '>') &&
           type.find_first_of("?+-/(|!=") == kNoPosition;
}

std::string CodeOf(std::string_view text) {
    std::string code;
    code.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        if (text.substr(k, 2) == "//") {
            // Stops at the line end and not past it, so the newline is copied next;
            // WithMacrosExpanded needs it to see where a definition ends.
            k = text.find('\n', k);
            if (k == kNoPosition) {
                break;
            }
            continue;
        }
        if (text.substr(k, 2) == "/*") {
            const std::size_t end = text.find("*/", k + 2);
            code += ' ';
            k = end == kNoPosition ? text.size() : end + 2;
            continue;
        }
        const char c = text[k];
        // A quote after a digit separates the digits of a figure.
        if (c == '"' || (c == '\'' && (k == 0 || !IsWordChar(text[k - 1])))) {
            std::size_t end = k + 1;
            while (end < text.size() && text[end] != c) {
                end += text[end] == '\\' ? 2 : 1;
            }
            code.append(2, c);
            k = end + 1;
            continue;
        }
        // Joining here puts a definition spread over several lines on one line, which is how
        // WithMacrosExpanded reads it.
        if (c == '\\' && k + 1 < text.size() && text[k + 1] == '\n') {
            k += 2;
            continue;
        }
        code += c;
        ++k;
    }
    return code;
}

std::string WithMacrosExpanded(std::string code) {
    std::vector<std::tuple<std::string, bool, std::string>> macros;
    for (std::size_t at = code.find("#define"); at != kNoPosition; at = code.find("#define", at)) {
        const std::size_t end = std::min(code.find('\n', at), code.size());
        const std::string_view line(code.data() + at + 7, end - at - 7);
        std::size_t nameEnd = 0;
        const std::string_view rest = Trimmed(line);
        while (nameEnd < rest.size() && IsWordChar(rest[nameEnd])) {
            ++nameEnd;
        }
        const bool takesArguments = nameEnd < rest.size() && rest[nameEnd] == '(';
        std::size_t bodyStart = nameEnd;
        if (takesArguments) {
            bodyStart = rest.find(')', nameEnd) + 1;
        }
        // The spaces keep the body from fusing with its neighbours: after "#define N 4", "a[N]"
        // becomes "a[ 4 ]". The body is a copy, as the views into code don't survive the replace
        // below.
        std::string body = " ";
        body.append(Trimmed(rest.substr(bodyStart))).append(" ");
        macros.emplace_back(std::string(rest.substr(0, nameEnd)), takesArguments, std::move(body));
        code.replace(at, end - at, "");
    }
    // Definitions are gone by now, so a name found is a use. Macros are applied in definition
    // order, and a body just written in is searched again for those that follow.
    for (const auto& [name, takesArguments, body] : macros) {
        std::string expanded;
        std::size_t copied = 0;
        for (std::size_t at = code.find(name); at != kNoPosition; at = code.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            // The last test skips a name inside the arguments of a use that has already been
            // replaced.
            if ((at > 0 && IsWordChar(code[at - 1])) ||
                (end < code.size() && IsWordChar(code[end])) || at < copied) {
                continue;
            }
            std::size_t useEnd = end;
            if (takesArguments) {
                if (end >= code.size() || code[end] != '(') {
                    continue;
                }
                useEnd = CloseOf(code, end) + 1;
            }
            expanded.append(code, copied, at - copied).append(body);
            copied = useEnd;
        }
        code = expanded.append(code, copied, kNoPosition);
    }
    return code;
}

}  // namespace demotest
