#include "tests/tools/demo_world/message_id_scan.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace demotest {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
// Deeper than any chain of names in the code; stops a cycle of assignments.
constexpr int kDeepestChain = 16;

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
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
    return !s.empty() && !IsDigit(s[0]) && std::all_of(s.begin(), s.end(), IsWordChar);
}

// A named constant: "kName".
bool IsConstantName(std::string_view s) {
    return s.size() > 1 && s[0] == 'k' && std::isupper(static_cast<unsigned char>(s[1])) != 0 &&
           IsWord(s);
}

// The bracket that closes the one at `open` (any of ( [ { against any of
// ) ] }), or kNone.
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
    return kNone;
}

// Where `token` first stands outside every bracket of s, or kNone.
std::size_t FindTopLevel(std::string_view s, std::string_view token, std::size_t from = 0) {
    int depth = 0;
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
    return kNone;
}

// The parts of s between its top-level commas; angle brackets count as
// brackets when `angles` (declarations, not expressions).
std::vector<std::string_view> TopLevelParts(std::string_view s, bool angles = false) {
    std::vector<std::string_view> parts;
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

// The end of the expression that starts at `from`: the first top-level
// ; or , or a bracket that closes one opened before it.
std::size_t ExpressionEnd(std::string_view s, std::size_t from) {
    int depth = 0;
    for (std::size_t k = from; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth-- == 0) {
                return k;
            }
        } else if ((c == ';' || c == ',') && depth == 0) {
            return k;
        }
    }
    return s.size();
}

// The code of a source: comments gone, string and character literals
// emptied, continued lines joined.
std::string CodeOf(std::string_view text) {
    std::string code;
    code.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        if (text.substr(k, 2) == "//") {
            k = text.find('\n', k);
            if (k == kNone) {
                break;
            }
            continue;
        }
        if (text.substr(k, 2) == "/*") {
            const std::size_t end = text.find("*/", k + 2);
            code += ' ';
            k = end == kNone ? text.size() : end + 2;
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
        if (c == '\\' && k + 1 < text.size() && text[k + 1] == '\n') {
            k += 2;
            continue;
        }
        code += c;
        ++k;
    }
    return code;
}

// The code with the file's own macros written out where they are used (a
// function-like macro's parameters are left as they are: a table the macro
// holds keeps its figures), their definitions gone.
std::string WithMacrosExpanded(std::string code) {
    std::vector<std::tuple<std::string, bool, std::string>> macros;
    for (std::size_t at = code.find("#define"); at != kNone; at = code.find("#define", at)) {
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
        macros.emplace_back(std::string(rest.substr(0, nameEnd)), takesArguments,
                            " " + std::string(Trimmed(rest.substr(bodyStart))) + " ");
        code.replace(at, end - at, "");
    }
    for (const auto& [name, takesArguments, body] : macros) {
        std::string expanded;
        std::size_t copied = 0;
        for (std::size_t at = code.find(name); at != kNone; at = code.find(name, at + 1)) {
            const std::size_t end = at + name.size();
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
        code = expanded.append(code, copied, kNone);
    }
    return code;
}

constexpr std::string_view kKeywords[] = {
    "if",          "for",
    "while",       "switch",
    "catch",       "return",
    "sizeof",      "alignof",
    "alignas",     "decltype",
    "defined",     "static_assert",
    "noexcept",    "operator",
    "throw",       "new",
    "delete",      "else",
    "case",        "do",
    "static_cast", "reinterpret_cast",
    "const_cast",  "dynamic_cast",
    "co_return",
};

bool IsKeyword(std::string_view word) {
    return std::find(std::begin(kKeywords), std::end(kKeywords), word) != std::end(kKeywords);
}

// The types of parameter a message id can travel in.
bool IsMessageType(std::string_view type) {
    if (type.find("WorldMessage") != kNone) {
        return type.find("vector") == kNone;
    }
    if (type.starts_with("const ")) {
        type.remove_prefix(6);
    }
    if (type.starts_with("std::")) {
        type.remove_prefix(5);
    }
    return type == "int" || type == "int32_t" || type == "uint32_t" || type == "unsigned";
}

// The engine's formatting functions and WorldMessage's constructor, with the
// argument that is the message id.
const std::map<std::string_view, std::size_t> kFormatters = {
    {"FormatMessageText", 0},    {"FormatMessageTextV", 0}, {"FormatMessageTextEx", 2},
    {"FormatMessageTextExV", 2}, {"WorldMessage", 0},
};

struct Parameter {
    std::string_view type;
    std::string_view name;
    bool hasDefault = false;
};

struct Function {
    int file = 0;
    std::string_view name;
    std::vector<Parameter> parameters;
    std::size_t bodyBegin = 0;  // its {
    std::size_t bodyEnd = 0;    // its }
    bool returnsWorldMessage = false;
    bool variadic = false;
};

// A named constant's definition: its file, the class or struct it belongs
// to (empty at namespace scope) and its value as written.
struct Constant {
    int file = 0;
    std::string_view owner;
    std::string_view expression;
};

// A class or struct body.
struct Scope {
    std::string_view name;
    std::size_t open = 0;
    std::size_t close = 0;
};

struct Struct {
    int file = 0;
    std::vector<std::string_view> fields;
};

// An aggregate written out: its type's name and its braced list.
struct Aggregate {
    std::string_view type;
    std::size_t open = 0;
    bool table = false;  // a list of elements rather than one
};

struct CallSite {
    std::string_view name;
    std::size_t open = 0;  // its ( or {
};

struct File {
    std::string path;
    std::string code;
    std::vector<std::string> includes;
    std::vector<int> functions;  // by body start
    std::vector<CallSite> calls;
    std::vector<Aggregate> aggregates;
    std::vector<Scope> scopes;
    std::unordered_set<std::string_view> calledOrDeclared;
};

// Where an id is written: its file.
using FoundIds = std::map<int, int>;

class Scanner {
public:
    Scanner(const std::vector<SourceFile>& sources, int first, int end) : first_(first), end_(end) {
        for (const SourceFile& source : sources) {
            File file;
            file.path = source.path;
            file.code = WithMacrosExpanded(CodeOf(source.text));
            for (std::size_t at = source.text.find("#include \""); at != kNone;
                 at = source.text.find("#include \"", at + 1)) {
                const std::size_t start = at + 10;
                file.includes.push_back(
                    source.text.substr(start, source.text.find('"', start) - start));
            }
            paths_.emplace(file.path, static_cast<int>(files_.size()));
            files_.push_back(std::move(file));
        }
        visible_.assign(files_.size(), std::vector<bool>(files_.size(), false));
        for (int f = 0; f < static_cast<int>(files_.size()); ++f) {
            MarkVisible(f, f);
            IndexFile(f);
        }
        for (int index = 0; index < static_cast<int>(functions_.size()); ++index) {
            const std::vector<Parameter>& parameters = functions_[index].parameters;
            for (std::size_t k = 0; k < parameters.size(); ++k) {
                if (parameters[k].type.find("WorldMessage") != kNone) {
                    MarkMessageParameter(index, k);
                }
            }
        }
    }

    MessageIdScan Run() {
        do {
            changed_ = false;
            ScanCalls();
            ScanWorldMessages();
        } while (changed_);
        MessageIdScan scan;
        for (const auto& [id, file] : found_) {
            scan.ids.emplace(id, files_[file].path);
        }
        for (const auto& [key, bases] : computed_) {
            scan.computed.push_back({key.first, key.second, bases});
        }
        return scan;
    }

private:
    void MarkVisible(int from, int file) {
        if (visible_[from][file]) {
            return;
        }
        visible_[from][file] = true;
        for (const std::string& include : files_[file].includes) {
            const auto found = paths_.find(include);
            if (found != paths_.end()) {
                MarkVisible(from, found->second);
            }
        }
    }

    void IndexFile(int f) {
        File& file = files_[f];
        const std::string_view s = file.code;
        for (std::size_t open = s.find_first_of("({"); open != kNone;
             open = s.find_first_of("({", open + 1)) {
            std::size_t nameEnd = open;
            while (nameEnd > 0 && s[nameEnd - 1] == ' ') {
                --nameEnd;
            }
            std::size_t nameBegin = nameEnd;
            while (nameBegin > 0 && IsWordChar(s[nameBegin - 1])) {
                --nameBegin;
            }
            const std::string_view name = s.substr(nameBegin, nameEnd - nameBegin);
            if (!IsWord(name) || IsKeyword(name)) {
                continue;
            }
            if (s[open] == '(') {
                file.calls.push_back({name, open});
                file.calledOrDeclared.insert(name);
                IndexFunction(f, nameBegin, open);
            } else if (name == "WorldMessage") {
                file.calls.push_back({name, open});
            }
        }
        IndexStructs(f);
        IndexConstants(f);
        IndexAggregates(f);
        IndexFieldAssignments(f);
        std::sort(file.functions.begin(), file.functions.end(), [this](int a, int b) {
            return functions_[a].bodyBegin < functions_[b].bodyBegin;
        });
    }

    // A definition: a name after a type (or a qualified name) and before its
    // body or a constructor's initializers.
    void IndexFunction(int f, std::size_t nameBegin, std::size_t open) {
        const std::string_view s = files_[f].code;
        std::size_t before = nameBegin;
        while (before > 0 && s[before - 1] == ' ') {
            --before;
        }
        if (before > 0) {
            const char c = s[before - 1];
            if (!(IsWordChar(c) || c == '>' || c == '&' || c == '*' || c == '~' || c == ':' ||
                  c == '{' || c == '}' || c == ';' || c == '\n')) {
                return;
            }
            std::size_t wordBegin = before;
            while (wordBegin > 0 && IsWordChar(s[wordBegin - 1])) {
                --wordBegin;
            }
            if (IsKeyword(s.substr(wordBegin, before - wordBegin))) {
                return;
            }
        }
        const std::size_t close = CloseOf(s, open);
        if (close == kNone) {
            return;
        }
        std::size_t at = close + 1;
        for (;;) {
            while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])) != 0) {
                ++at;
            }
            bool skipped = false;
            for (const std::string_view qualifier :
                 {"const", "override", "final", "noexcept", "mutable"}) {
                if (s.substr(at, qualifier.size()) == qualifier &&
                    at + qualifier.size() < s.size() && !IsWordChar(s[at + qualifier.size()])) {
                    at += qualifier.size();
                    skipped = true;
                }
            }
            if (!skipped) {
                break;
            }
        }
        if (s.substr(at, 2) == "->") {
            at = s.find_first_of("{;", at);
        }
        if (at >= s.size()) {
            return;
        }
        if (s[at] == ':' && s.substr(at, 2) != "::") {
            // A constructor's initializers: the body is the { after a ) or }.
            for (++at; at < s.size(); ++at) {
                const char c = s[at];
                if (c == ';') {
                    return;
                }
                if (c == '(' || c == '[') {
                    at = CloseOf(s, at);
                } else if (c == '{') {
                    std::size_t last = at;
                    while (last > 0 && s[last - 1] == ' ') {
                        --last;
                    }
                    if (last > 0 && (s[last - 1] == ')' || s[last - 1] == '}')) {
                        break;
                    }
                    at = CloseOf(s, at);
                }
                if (at == kNone) {
                    return;
                }
            }
        }
        if (at >= s.size() || s[at] != '{') {
            return;
        }
        Function function;
        function.file = f;
        function.name = s.substr(nameBegin, open - nameBegin);
        function.name = Trimmed(function.name);
        function.bodyBegin = at;
        function.bodyEnd = CloseOf(s, at);
        if (function.bodyEnd == kNone) {
            return;
        }
        for (std::string_view part : TopLevelParts(s.substr(open + 1, close - open - 1), true)) {
            Parameter parameter;
            const std::size_t equals = FindTopLevel(part, "=");
            if (equals != kNone) {
                parameter.hasDefault = true;
                part = Trimmed(part.substr(0, equals));
            }
            if (part.empty() || part == "void") {
                continue;
            }
            if (part.find("...") != kNone) {
                function.variadic = true;
                continue;
            }
            std::string_view declarator = part;
            if (declarator.back() == ']') {
                declarator = Trimmed(declarator.substr(0, declarator.rfind('[')));
            }
            std::size_t nameStart = declarator.size();
            while (nameStart > 0 && IsWordChar(declarator[nameStart - 1])) {
                --nameStart;
            }
            parameter.name = declarator.substr(nameStart);
            parameter.type = Trimmed(declarator.substr(0, nameStart));
            if (parameter.type.empty()) {
                std::swap(parameter.type, parameter.name);
            }
            function.parameters.push_back(parameter);
        }
        const std::size_t statementEnd = s.find_last_of(";{}", nameBegin);
        const std::size_t headStart = statementEnd == kNone ? 0 : statementEnd;
        const std::string_view head = s.substr(headStart, nameBegin - headStart);
        function.returnsWorldMessage = head.find("WorldMessage") != kNone;
        files_[f].functions.push_back(static_cast<int>(functions_.size()));
        byName_[function.name].push_back(static_cast<int>(functions_.size()));
        functions_.push_back(function);
    }

    // kName = value, kName[] = {...}, kName{...}, and enumerators.
    void IndexConstants(int f) {
        const std::string_view s = files_[f].code;
        for (std::size_t at = s.find('k'); at != kNone; at = s.find('k', at + 1)) {
            if (at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.' || s[at - 1] == '>')) {
                continue;
            }
            std::size_t end = at;
            while (end < s.size() && IsWordChar(s[end])) {
                ++end;
            }
            const std::string_view name = s.substr(at, end - at);
            if (!IsConstantName(name)) {
                continue;
            }
            std::size_t next = end;
            for (;;) {
                while (next < s.size() && s[next] == ' ') {
                    ++next;
                }
                if (next < s.size() && s[next] == '[') {
                    next = CloseOf(s, next) + 1;
                    continue;
                }
                break;
            }
            if (next >= s.size()) {
                continue;
            }
            if (s[next] == '=' && next + 1 < s.size() && s[next + 1] != '=') {
                std::size_t value = next + 1;
                while (value < s.size() && s[value] == ' ') {
                    ++value;
                }
                const std::size_t valueEnd =
                    s[value] == '{' ? CloseOf(s, value) + 1 : ExpressionEnd(s, value);
                constants_[name].push_back(
                    {f, OwnerAt(f, at), Trimmed(s.substr(value, valueEnd - value))});
            } else if (s[next] == '{' && at > 0 && (s[at - 1] == ' ' || s[at - 1] == '\n')) {
                constants_[name].push_back(
                    {f, OwnerAt(f, at), s.substr(next, CloseOf(s, next) + 1 - next)});
            }
        }
    }

    // Class and struct bodies, and the data members of structs.
    void IndexStructs(int f) {
        const std::string_view s = files_[f].code;
        for (std::size_t at = s.find_first_of("cs"); at != kNone;
             at = s.find_first_of("cs", at + 1)) {
            const bool isStruct = s.substr(at, 7) == "struct ";
            if ((!isStruct && s.substr(at, 6) != "class ") || (at > 0 && IsWordChar(s[at - 1]))) {
                continue;
            }
            std::size_t nameStart = at + (isStruct ? 7 : 6);
            std::size_t nameEnd = nameStart;
            while (nameEnd < s.size() && IsWordChar(s[nameEnd])) {
                ++nameEnd;
            }
            const std::string_view name = s.substr(nameStart, nameEnd - nameStart);
            const std::size_t open = s.find_first_of("{;()", nameEnd);
            if (name.empty() || open == kNone || s[open] != '{' || CloseOf(s, open) == kNone) {
                continue;
            }
            files_[f].scopes.push_back({name, open, CloseOf(s, open)});
            if (!isStruct) {
                continue;
            }
            Struct shape;
            shape.file = f;
            const std::string_view body = s.substr(open + 1, CloseOf(s, open) - open - 1);
            int depth = 0;
            std::size_t start = 0;
            // Declarations end at a semicolon or at the brace that closes an
            // inline function's body.
            for (std::size_t k = 0; k < body.size(); ++k) {
                if (body[k] == '(' || body[k] == '[' || body[k] == '{') {
                    ++depth;
                } else if (body[k] == ')' || body[k] == ']' || body[k] == '}') {
                    --depth;
                }
                if (depth == 0 && (body[k] == ';' || body[k] == '}')) {
                    AddFields(Trimmed(body.substr(start, k + 1 - start)), shape);
                    start = k + 1;
                }
            }
            structs_[name].push_back(std::move(shape));
        }
    }

    // The class or struct whose body holds the position; empty for none.
    std::string_view OwnerAt(int f, std::size_t position) const {
        std::string_view owner;
        std::size_t innermost = 0;
        for (const Scope& scope : files_[f].scopes) {
            if (scope.open < position && position < scope.close && scope.open >= innermost) {
                owner = scope.name;
                innermost = scope.open;
            }
        }
        return owner;
    }

    // The data members one declaration of a struct's body adds.
    static void AddFields(std::string_view declaration, Struct& shape) {
        for (const std::string_view label : {"public:", "private:", "protected:"}) {
            if (declaration.starts_with(label)) {
                declaration = Trimmed(declaration.substr(label.size()));
            }
        }
        if (declaration.ends_with(';')) {
            declaration.remove_suffix(1);
        }
        const std::size_t initializer = declaration.find_first_of("={");
        const std::string_view declarators = declaration.substr(0, initializer);
        if (declaration.empty() || declarators.find('(') != kNone) {
            return;
        }
        for (const std::string_view word :
             {"static", "using", "friend", "enum", "struct", "template", "typedef", "class"}) {
            if (declaration.starts_with(word) &&
                (declaration.size() == word.size() || !IsWordChar(declaration[word.size()]))) {
                return;
            }
        }
        for (std::string_view part : TopLevelParts(declarators, true)) {
            if (!part.empty() && part.back() == ']') {
                part = Trimmed(part.substr(0, part.rfind('[')));
            }
            std::size_t nameStart = part.size();
            while (nameStart > 0 && IsWordChar(part[nameStart - 1])) {
                --nameStart;
            }
            shape.fields.push_back(part.substr(nameStart));
        }
    }

    // Objects and tables written as braced lists after a declared name:
    // "Type name = {...}", "Type name[] = {...}", "Type name{...}" and the
    // standard containers' "std::array<Type, n> name = {...}".
    void IndexAggregates(int f) {
        const std::string_view s = files_[f].code;
        for (std::size_t open = s.find('{'); open != kNone; open = s.find('{', open + 1)) {
            std::size_t k = open;
            while (k > 0 && s[k - 1] == ' ') {
                --k;
            }
            if (k > 0 && s[k - 1] == '=') {
                --k;
                while (k > 0 && s[k - 1] == ' ') {
                    --k;
                }
            }
            bool table = false;
            while (k > 0 && s[k - 1] == ']') {
                table = true;
                int depth = 0;
                do {
                    --k;
                    depth += s[k] == ']' ? 1 : (s[k] == '[' ? -1 : 0);
                } while (k > 0 && depth > 0);
            }
            std::size_t nameBegin = k;
            while (nameBegin > 0 && IsWordChar(s[nameBegin - 1])) {
                --nameBegin;
            }
            if (nameBegin == k || nameBegin < 2 || s[nameBegin - 1] != ' ') {
                continue;
            }
            const std::size_t typeEnd = nameBegin - 1;
            if (s[typeEnd - 1] == '>') {
                // std::array<Type, n> or std::vector<Type>
                const std::size_t angle = s.rfind('<', typeEnd);
                if (angle == kNone || angle + 2 > typeEnd) {
                    continue;
                }
                const auto inside = TopLevelParts(s.substr(angle + 1, typeEnd - 2 - angle), true);
                if (inside.empty()) {
                    continue;
                }
                std::string_view element = inside.front();
                element = element.substr(element.rfind(':') == kNone ? 0 : element.rfind(':') + 1);
                files_[f].aggregates.push_back({element, open, true});
                continue;
            }
            std::size_t typeBegin = typeEnd;
            while (typeBegin > 0 && IsWordChar(s[typeBegin - 1])) {
                --typeBegin;
            }
            const std::string_view type = s.substr(typeBegin, typeEnd - typeBegin);
            if (IsWord(type) && !IsKeyword(type)) {
                files_[f].aggregates.push_back({type, open, table});
            }
        }
    }

    // ".field = value" and "->field = value": assignments and designated
    // initializers.
    void IndexFieldAssignments(int f) {
        const std::string_view s = files_[f].code;
        for (std::size_t at = s.find('='); at != kNone; at = s.find('=', at + 1)) {
            if (at < 2 || at + 1 >= s.size() || s[at + 1] == '=' ||
                std::string_view("=!<>+-*/|&").find(s[at - 1]) != kNone) {
                continue;
            }
            std::size_t nameEnd = at;
            while (nameEnd > 0 && s[nameEnd - 1] == ' ') {
                --nameEnd;
            }
            std::size_t nameBegin = nameEnd;
            while (nameBegin > 0 && IsWordChar(s[nameBegin - 1])) {
                --nameBegin;
            }
            if (nameBegin == nameEnd || nameBegin < 2 ||
                !(s[nameBegin - 1] == '.' ||
                  (s[nameBegin - 1] == '>' && s[nameBegin - 2] == '-'))) {
                continue;
            }
            fieldAssignments_[s.substr(nameBegin, nameEnd - nameBegin)].push_back({f, at + 1});
        }
    }

    int Enclosing(int f, std::size_t position) const {
        int best = -1;
        for (const int index : files_[f].functions) {
            const Function& function = functions_[index];
            if (function.bodyBegin > position) {
                break;
            }
            if (position <= function.bodyEnd) {
                best = index;
            }
        }
        return best;
    }

    // A definition can be what a call names when both files see a header
    // that declares the name (or it is in the caller's own file).
    bool CanCall(int caller, const Function& function) {
        if (caller == function.file) {
            return true;
        }
        const auto key = std::make_pair(caller, &function);
        if (const auto known = reachable_.find(key); known != reachable_.end()) {
            return known->second;
        }
        bool reachable = false;
        for (std::size_t h = 0; h < files_.size() && !reachable; ++h) {
            reachable = visible_[caller][h] && visible_[function.file][h] &&
                        files_[h].path.ends_with(".h") &&
                        files_[h].calledOrDeclared.contains(function.name);
        }
        reachable_.emplace(key, reachable);
        return reachable;
    }

    // The argument positions of a call that take a message id.
    std::set<std::size_t> MessagePositions(int f, std::string_view name, std::size_t arguments) {
        std::set<std::size_t> positions;
        if (const auto formatter = kFormatters.find(name); formatter != kFormatters.end()) {
            positions.insert(formatter->second);
        }
        const auto definitions = byName_.find(name);
        if (definitions == byName_.end()) {
            return positions;
        }
        for (const int index : definitions->second) {
            const auto own = messageParameters_.find(index);
            if (own == messageParameters_.end()) {
                continue;
            }
            const Function& function = functions_[index];
            const auto required = static_cast<std::size_t>(
                std::count_if(function.parameters.begin(), function.parameters.end(),
                              [](const Parameter& p) { return !p.hasDefault; }));
            if (arguments < required ||
                (!function.variadic && arguments > function.parameters.size()) ||
                !CanCall(f, function)) {
                continue;
            }
            positions.insert(own->second.begin(), own->second.end());
        }
        return positions;
    }

    void ScanCalls() {
        for (int f = 0; f < static_cast<int>(files_.size()); ++f) {
            const std::string_view s = files_[f].code;
            for (const CallSite& call : files_[f].calls) {
                if (!messageNames_.contains(call.name) && !kFormatters.contains(call.name)) {
                    continue;
                }
                const std::size_t close = CloseOf(s, call.open);
                if (close == kNone) {
                    continue;
                }
                const std::vector<std::string_view> arguments =
                    TopLevelParts(s.substr(call.open + 1, close - call.open - 1));
                for (const std::size_t position :
                     MessagePositions(f, call.name, arguments.size())) {
                    if (position < arguments.size() &&
                        done_.insert({f, call.open, position}).second) {
                        Take(Resolve(arguments[position], f, Enclosing(f, call.open), 0));
                    }
                }
            }
        }
    }

    // WorldMessages that are returned, declared and held in fields.
    void ScanWorldMessages() {
        for (int index = 0; index < static_cast<int>(functions_.size()); ++index) {
            const Function& function = functions_[index];
            if (!function.returnsWorldMessage ||
                !done_.insert({-1, function.bodyBegin, 0}).second) {
                continue;
            }
            const std::string_view s = files_[function.file].code;
            const std::string_view body =
                s.substr(function.bodyBegin, function.bodyEnd - function.bodyBegin);
            for (std::size_t at = body.find("return "); at != kNone;
                 at = body.find("return ", at + 1)) {
                if (at > 0 && IsWordChar(body[at - 1])) {
                    continue;
                }
                const std::size_t end = body.find(';', at);
                Take(Resolve(body.substr(at + 7, end - at - 7), function.file, index, 0));
            }
        }
        for (int f = 0; f < static_cast<int>(files_.size()); ++f) {
            const std::string_view s = files_[f].code;
            for (std::size_t at = s.find("WorldMessage "); at != kNone;
                 at = s.find("WorldMessage ", at + 1)) {
                if (at > 0 && IsWordChar(s[at - 1])) {
                    continue;
                }
                std::size_t nameEnd = at + 13;
                while (nameEnd < s.size() && IsWordChar(s[nameEnd])) {
                    ++nameEnd;
                }
                std::size_t next = nameEnd;
                while (next < s.size() && s[next] == ' ') {
                    ++next;
                }
                if (nameEnd == at + 13 || next >= s.size() || !done_.insert({f, at, 0}).second) {
                    continue;
                }
                const int enclosing = Enclosing(f, at);
                if (s[next] == '(' || s[next] == '{') {
                    const std::size_t close = CloseOf(s, next);
                    const auto arguments = TopLevelParts(s.substr(next + 1, close - next - 1));
                    if (!arguments.empty()) {
                        Take(Resolve(arguments.front(), f, enclosing, 0));
                    }
                } else if (s[next] == '=') {
                    const std::size_t end = ExpressionEnd(s, next + 1);
                    Take(Resolve(s.substr(next + 1, end - next - 1), f, enclosing, 0));
                } else if (s[next] == ';') {
                    // A field, or a local variable given its value later.
                    const std::string_view name = s.substr(at + 13, nameEnd - at - 13);
                    Take(enclosing < 0 ? FieldValues(name, f, 0) : Variable(name, f, enclosing, 0));
                }
            }
        }
    }

    void MarkMessageParameter(int function, std::size_t k) {
        if (IsMessageType(functions_[function].parameters[k].type) &&
            messageParameters_[function].insert(k).second) {
            messageNames_.insert(functions_[function].name);
            changed_ = true;
        }
    }

    void Take(const FoundIds& ids) {
        for (const auto& [id, file] : ids) {
            if (id >= first_ && id < end_) {
                found_.emplace(id, file);
            }
        }
    }

    // The value of a constant expression: figures and named constants with
    // + - *; none for anything else.
    std::optional<long> ConstantValue(std::string_view e, int f, int depth) {
        e = Unwrapped(e);
        if (depth > kDeepestChain || e.empty()) {
            return std::nullopt;
        }
        for (const std::string_view op : {" + ", " - ", " * "}) {
            const std::size_t at = LastTopLevel(e, op);
            if (at != kNone) {
                const auto a = ConstantValue(e.substr(0, at), f, depth + 1);
                const auto b = ConstantValue(e.substr(at + 3), f, depth + 1);
                if (!a || !b) {
                    return std::nullopt;
                }
                return op == " + " ? *a + *b : (op == " - " ? *a - *b : *a * *b);
            }
        }
        if (e[0] == '-') {
            const auto value = ConstantValue(e.substr(1), f, depth + 1);
            return value ? std::optional<long>(-*value) : std::nullopt;
        }
        if (const auto figure = Figure(e)) {
            return figure;
        }
        const std::string_view name = e.substr(e.rfind(':') == kNone ? 0 : e.rfind(':') + 1);
        if (!IsConstantName(name) || (e.size() > name.size() && e.find("::") == kNone)) {
            return std::nullopt;
        }
        std::optional<long> value;
        for (const Constant* definition : ConstantDefinitions(e, f)) {
            if (definition->expression.starts_with('{')) {
                return std::nullopt;
            }
            const auto own = ConstantValue(definition->expression, definition->file, depth + 1);
            if (!own || (value && *value != *own)) {
                return std::nullopt;
            }
            value = own;
        }
        return value;
    }

    static std::optional<long> Figure(std::string_view e) {
        std::size_t end = 0;
        while (end < e.size() && IsDigit(e[end])) {
            ++end;
        }
        if (end == 0 || (end == 1 && e.size() > 1 && (e[1] == 'x' || e[1] == 'X')) ||
            e.substr(end).find_first_not_of("uUlL") != kNone || end > 9) {
            return std::nullopt;
        }
        return std::stol(std::string(e.substr(0, end)));
    }

    static std::size_t LastTopLevel(std::string_view e, std::string_view op) {
        std::size_t last = kNone;
        for (std::size_t at = FindTopLevel(e, op); at != kNone; at = FindTopLevel(e, op, at + 1)) {
            last = at;
        }
        return last;
    }

    // Casts, parentheses and moves taken off.
    static std::string_view Unwrapped(std::string_view e) {
        for (;;) {
            e = Trimmed(e);
            if (e.empty()) {
                return e;
            }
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
                if (open != kNone && CloseOf(e, open) == e.size() - 1) {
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

    // The definitions a constant's name means in a file: those of the class
    // it is qualified with; else those of the file and its own header; else
    // those the file sees; else all (a member reached through a base
    // class's header).
    std::vector<const Constant*> ConstantDefinitions(std::string_view qualified, int f) const {
        const std::size_t scope = qualified.rfind("::");
        const std::string_view name = scope == kNone ? qualified : qualified.substr(scope + 2);
        std::string_view owner;
        if (scope != kNone) {
            owner = qualified.substr(0, scope);
            owner = owner.substr(owner.rfind(':') == kNone ? 0 : owner.rfind(':') + 1);
        }
        std::vector<const Constant*> chosen;
        const auto found = constants_.find(name);
        if (found == constants_.end()) {
            return chosen;
        }
        const auto pick = [&](auto&& keep) {
            for (const Constant& definition : found->second) {
                if (keep(definition)) {
                    chosen.push_back(&definition);
                }
            }
            return !chosen.empty();
        };
        if ((!owner.empty() && pick([&](const Constant& d) { return d.owner == owner; })) ||
            pick([&](const Constant& d) { return d.file == f || SameStem(d.file, f); }) ||
            pick([&](const Constant& d) { return visible_[f][d.file]; })) {
            return chosen;
        }
        pick([](const Constant&) { return true; });
        return chosen;
    }

    FoundIds Resolve(std::string_view e, int f, int function, int depth) {
        e = Unwrapped(e);
        if (e.empty() || depth > kDeepestChain) {
            return {};
        }
        const auto key = std::make_tuple(e.data(), e.size(), function);
        if (const auto known = resolved_.find(key); known != resolved_.end()) {
            return known->second;
        }
        resolved_[key];  // a cycle meets an empty answer
        FoundIds ids = ResolveUncached(e, f, function, depth);
        resolved_[key] = ids;
        return ids;
    }

    FoundIds ResolveUncached(std::string_view e, int f, int function, int depth) {
        FoundIds ids;
        const auto add = [&ids](const FoundIds& more) { ids.insert(more.begin(), more.end()); };
        if (e.front() == '{') {
            const auto parts = TopLevelParts(e.substr(1, CloseOf(e, 0) - 1));
            return parts.empty() ? ids : Resolve(parts.front(), f, function, depth + 1);
        }
        if (e.starts_with("WorldMessage") && e.size() > 12 && (e[12] == '(' || e[12] == '{') &&
            CloseOf(e, 12) == e.size() - 1) {
            const auto parts = TopLevelParts(e.substr(13, e.size() - 14));
            return parts.empty() ? ids : Resolve(parts.front(), f, function, depth + 1);
        }
        if (const std::size_t question = FindTopLevel(e, " ? "); question != kNone) {
            const std::size_t colon = ChoiceColon(e, question + 3);
            if (colon != kNone) {
                add(Resolve(e.substr(question + 3, colon - question - 3), f, function, depth + 1));
                add(Resolve(e.substr(colon + 3), f, function, depth + 1));
            }
            return ids;
        }
        if (FindTopLevel(e, " | ") != kNone || FindTopLevel(e, " == ") != kNone ||
            FindTopLevel(e, " && ") != kNone || FindTopLevel(e, " || ") != kNone) {
            return ids;
        }
        const std::size_t plus = LastTopLevel(e, " + ");
        const std::size_t minus = LastTopLevel(e, " - ");
        if (plus != kNone || minus != kNone) {
            return Offset(e, (plus != kNone && (minus == kNone || plus > minus)) ? plus : minus, f,
                          function, depth);
        }
        if (FindTopLevel(e, " * ") != kNone || FindTopLevel(e, " / ") != kNone) {
            return ids;
        }
        if (const auto figure = Figure(e)) {
            ids.emplace(static_cast<int>(*figure), f);
            return ids;
        }
        // name, Scope::kName, name[...], a.b->field, F(), a.F()
        std::size_t end = e.size();
        if (e.back() == ']') {
            while (end != kNone && end > 0 && e[end - 1] == ']') {
                end = e.rfind('[', end - 1);
            }
            if (end == kNone) {
                return ids;
            }
            const std::string_view table = Trimmed(e.substr(0, end));
            const std::string_view last =
                table.substr(table.rfind(':') == kNone ? 0 : table.rfind(':') + 1);
            if (IsConstantName(last)) {
                for (const Constant* definition : ConstantDefinitions(table, f)) {
                    add(AllValues(definition->expression, definition->file, depth + 1));
                }
            } else if (IsWord(table)) {
                add(Resolve(table, f, function, depth + 1));
            }
            return ids;
        }
        if (e.ends_with("()")) {
            std::string_view callee = e.substr(0, e.size() - 2);
            const std::size_t cut = callee.find_last_of(".>:");
            callee = callee.substr(cut == kNone ? 0 : cut + 1);
            return Returned(callee, depth);
        }
        const std::size_t member = std::max(e.rfind('.') == kNone ? 0 : e.rfind('.') + 1,
                                            e.rfind("->") == kNone ? 0 : e.rfind("->") + 2);
        if (member > 0 && IsWord(e.substr(member))) {
            return FieldValues(e.substr(member), f, depth + 1);
        }
        const std::size_t scope = e.rfind("::");
        const std::string_view name = scope == kNone ? e : e.substr(scope + 2);
        if (IsConstantName(name)) {
            for (const Constant* definition : ConstantDefinitions(e, f)) {
                add(definition->expression.starts_with('{')
                        ? AllValues(definition->expression, definition->file, depth + 1)
                        : Resolve(definition->expression, definition->file, -1, depth + 1));
            }
            return ids;
        }
        if (IsWord(e)) {
            return Variable(e, f, function, depth);
        }
        return ids;
    }

    // The colon that ends the first branch of a choice whose branch starts
    // at `from`.
    static std::size_t ChoiceColon(std::string_view e, std::size_t from) {
        int nested = 0;
        for (std::size_t at = FindTopLevel(e, " ", from); at != kNone;
             at = FindTopLevel(e, " ", at + 1)) {
            if (e.substr(at, 3) == " ? ") {
                ++nested;
            } else if (e.substr(at, 3) == " : " && nested-- == 0) {
                return at;
            }
        }
        return kNone;
    }

    // base + figure, base - figure; base + something worked out at run time
    // is a computed message.
    FoundIds Offset(std::string_view e, std::size_t at, int f, int function, int depth) {
        const bool plus = e[at + 1] == '+';
        const std::string_view left = e.substr(0, at);
        const std::string_view right = e.substr(at + 3);
        const FoundIds bases = Resolve(left, f, function, depth + 1);
        // A table plus a figure points into the table: its elements as they
        // are.
        const std::string_view table = Unwrapped(left);
        const std::vector<const Constant*> definitions =
            IsConstantName(table.substr(table.rfind(':') == kNone ? 0 : table.rfind(':') + 1))
                ? ConstantDefinitions(table, f)
                : std::vector<const Constant*>{};
        if (!definitions.empty() && definitions.front()->expression.starts_with('{')) {
            return bases;
        }
        if (const auto shift = ConstantValue(right, f, depth + 1)) {
            FoundIds shifted;
            for (const auto& [id, file] : bases) {
                shifted.emplace(static_cast<int>(id + (plus ? *shift : -*shift)), file);
            }
            return shifted;
        }
        if (!plus) {
            return {};
        }
        FoundIds found = bases;
        if (found.empty() && ConstantValue(left, f, depth + 1)) {
            return {};
        }
        if (found.empty()) {
            found = Resolve(right, f, function, depth + 1);
        }
        std::set<int> inRange;
        for (const auto& [id, file] : found) {
            if (id >= first_ && id < end_) {
                inRange.insert(id);
            }
        }
        if (!inRange.empty()) {
            std::string expression;
            for (const char c : e) {
                if (c != '\n' && !(c == ' ' && expression.ends_with(' '))) {
                    expression += c;
                }
            }
            computed_[{files_[f].path, expression}].insert(inRange.begin(), inRange.end());
        }
        return found;
    }

    // Every figure and named constant of a braced table.
    FoundIds AllValues(std::string_view expression, int f, int depth) {
        FoundIds ids;
        if (!expression.starts_with('{')) {
            return Resolve(expression, f, -1, depth + 1);
        }
        for (const std::string_view part :
             TopLevelParts(expression.substr(1, CloseOf(expression, 0) - 1))) {
            if (part.starts_with('{')) {
                const FoundIds inner = AllValues(part, f, depth + 1);
                ids.insert(inner.begin(), inner.end());
            } else if (Figure(part) || IsConstantName(part.substr(
                                           part.rfind(':') == kNone ? 0 : part.rfind(':') + 1))) {
                const FoundIds inner = Resolve(part, f, -1, depth + 1);
                ids.insert(inner.begin(), inner.end());
            }
        }
        return ids;
    }

    // What functions without arguments of that name return.
    FoundIds Returned(std::string_view callee, int depth) {
        FoundIds ids;
        const auto definitions = byName_.find(callee);
        if (definitions == byName_.end()) {
            return ids;
        }
        for (const int index : definitions->second) {
            const Function& function = functions_[index];
            if (!function.parameters.empty()) {
                continue;
            }
            const std::string_view s = files_[function.file].code;
            const std::string_view body =
                s.substr(function.bodyBegin, function.bodyEnd - function.bodyBegin);
            for (std::size_t at = body.find("return "); at != kNone;
                 at = body.find("return ", at + 1)) {
                const std::size_t end = body.find(';', at);
                const FoundIds more =
                    Resolve(body.substr(at + 7, end - at - 7), function.file, index, depth + 1);
                ids.insert(more.begin(), more.end());
            }
        }
        return ids;
    }

    // The values a field holds: what is assigned to it, and its place in
    // the struct tables of every struct with that field the file sees.
    FoundIds FieldValues(std::string_view field, int f, int depth) {
        FoundIds ids;
        const auto add = [&ids](const FoundIds& more) { ids.insert(more.begin(), more.end()); };
        std::vector<std::pair<std::string_view, const Struct*>> shapes;
        for (const auto& [name, list] : structs_) {
            if (name == "WorldMessage") {
                continue;  // its id: every WorldMessage is followed where it is made
            }
            for (const Struct& shape : list) {
                if (visible_[f][shape.file] && std::find(shape.fields.begin(), shape.fields.end(),
                                                         field) != shape.fields.end()) {
                    shapes.emplace_back(name, &shape);
                }
            }
        }
        if (const auto assigned = fieldAssignments_.find(field);
            assigned != fieldAssignments_.end()) {
            for (const auto& [assignedFile, value] : assigned->second) {
                const int file = assignedFile;
                const bool seesStruct =
                    std::any_of(shapes.begin(), shapes.end(),
                                [&](const auto& s) { return visible_[file][s.second->file]; });
                if (seesStruct) {
                    const std::string_view code = files_[file].code;
                    const std::size_t end = ExpressionEnd(code, value);
                    add(Resolve(code.substr(value, end - value), file, Enclosing(file, value),
                                depth + 1));
                }
            }
        }
        for (const auto& [name, shape] : shapes) {
            const auto place = static_cast<std::size_t>(
                std::find(shape->fields.begin(), shape->fields.end(), field) -
                shape->fields.begin());
            for (int g = 0; g < static_cast<int>(files_.size()); ++g) {
                if (!visible_[g][shape->file]) {
                    continue;
                }
                const std::string_view code = files_[g].code;
                for (const Aggregate& aggregate : files_[g].aggregates) {
                    if (aggregate.type != name) {
                        continue;
                    }
                    const std::string_view list = code.substr(
                        aggregate.open, CloseOf(code, aggregate.open) + 1 - aggregate.open);
                    std::vector<std::string_view> elements = {list};
                    if (aggregate.table) {
                        elements = TopLevelParts(list.substr(1, list.size() - 2));
                        // std::array's own braces around its elements
                        if (elements.size() == 1 && elements[0].starts_with('{')) {
                            const auto inner =
                                TopLevelParts(elements[0].substr(1, CloseOf(elements[0], 0) - 1));
                            if (!inner.empty() && inner[0].starts_with('{')) {
                                elements = inner;
                            }
                        }
                    }
                    for (const std::string_view element : elements) {
                        if (!element.starts_with('{')) {
                            continue;
                        }
                        const auto parts =
                            TopLevelParts(element.substr(1, CloseOf(element, 0) - 1));
                        if (place < parts.size() && !parts[place].starts_with('.')) {
                            add(Resolve(parts[place], g, -1, depth + 1));
                        }
                    }
                }
            }
        }
        return ids;
    }

    // A name: a parameter (its function then takes a message id there), or
    // a variable or member and what is assigned to it.
    FoundIds Variable(std::string_view name, int f, int function, int depth) {
        FoundIds ids;
        if (function >= 0) {
            const Function& own = functions_[function];
            for (std::size_t k = 0; k < own.parameters.size(); ++k) {
                if (own.parameters[k].name != name) {
                    continue;
                }
                if (IsMessageType(own.parameters[k].type)) {
                    MarkMessageParameter(function, k);
                }
                return ids;
            }
        }
        const bool isMember = name.ends_with('_') || function < 0;
        for (int g = 0; g < static_cast<int>(files_.size()); ++g) {
            if (g != f && !(isMember && (SameStem(f, g) || visible_[f][g]))) {
                continue;
            }
            const std::string_view s = files_[g].code;
            std::size_t from = 0;
            std::size_t to = s.size();
            if (!isMember) {
                from = functions_[function].bodyBegin;
                to = functions_[function].bodyEnd;
            }
            for (std::size_t at = s.find(name, from); at != kNone && at < to;
                 at = s.find(name, at + 1)) {
                const std::size_t end = at + name.size();
                if ((at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.' || s[at - 1] == '>')) ||
                    (end < s.size() && IsWordChar(s[end]))) {
                    continue;
                }
                const auto value = AssignedValue(s, at, end);
                if (value) {
                    const FoundIds more = Resolve(*value, g, Enclosing(g, at), depth + 1);
                    ids.insert(more.begin(), more.end());
                }
            }
        }
        return ids;
    }

    bool SameStem(int a, int b) const {
        const std::filesystem::path pa(files_[a].path);
        const std::filesystem::path pb(files_[b].path);
        return pa.parent_path() == pb.parent_path() && pa.stem() == pb.stem();
    }

    // What the name at [at, end) is given there: "= value", "{value}",
    // "(value)" in a declaration or a constructor's initializers, or the
    // table a range loop takes it from.
    static std::optional<std::string_view> AssignedValue(std::string_view s, std::size_t at,
                                                         std::size_t end) {
        std::size_t next = end;
        while (next < s.size() && s[next] == ' ') {
            ++next;
        }
        if (next >= s.size()) {
            return std::nullopt;
        }
        if (s[next] == '=' && next + 1 < s.size() && s[next + 1] != '=') {
            const std::size_t valueEnd = ExpressionEnd(s, next + 1);
            return s.substr(next + 1, valueEnd - next - 1);
        }
        std::size_t before = at;
        while (before > 0 && s[before - 1] == ' ') {
            --before;
        }
        const char previous = before > 0 ? s[before - 1] : ';';
        const bool declared = IsWordChar(previous) || previous == '>' || previous == '&' ||
                              previous == '*' || previous == ',' || previous == ':';
        if ((s[next] == '{' || s[next] == '(') && declared) {
            const std::size_t close = CloseOf(s, next);
            return s.substr(next + 1, close - next - 1);
        }
        if (s.substr(next, 2) == ": " && declared) {
            const std::size_t open = s.rfind("for (", at);
            if (open != kNone && CloseOf(s, open + 4) > next) {
                return s.substr(next + 2, CloseOf(s, open + 4) - next - 2);
            }
        }
        return std::nullopt;
    }

    int first_;
    int end_;
    std::vector<File> files_;
    std::unordered_map<std::string, int> paths_;
    std::vector<std::vector<bool>> visible_;
    std::vector<Function> functions_;
    std::unordered_map<std::string_view, std::vector<int>> byName_;
    std::unordered_map<std::string_view, std::vector<Constant>> constants_;
    std::map<std::string_view, std::vector<Struct>> structs_;
    std::unordered_map<std::string_view, std::vector<std::pair<int, std::size_t>>>
        fieldAssignments_;
    std::map<int, std::set<std::size_t>> messageParameters_;
    std::unordered_set<std::string_view> messageNames_;
    std::map<std::pair<int, const Function*>, bool> reachable_;
    std::set<std::tuple<int, std::size_t, std::size_t>> done_;
    std::map<std::tuple<const char*, std::size_t, int>, FoundIds> resolved_;
    std::map<std::pair<std::string, std::string>, std::set<int>> computed_;
    FoundIds found_;
    bool changed_ = false;
};

}  // namespace

MessageIdScan ScanMessageIds(const std::vector<SourceFile>& sources, int first, int end) {
    return Scanner(sources, first, end).Run();
}

}  // namespace demotest
