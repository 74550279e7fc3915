/*
 * Builds an index of a set of C++ sources from their text and answers questions about it. The
 * constructor cleans the code of each file, works out which files it reaches through includes,
 * then lets IndexFile collect calls, functions, scopes, constants, braced values and field
 * assignments; defaults found in declarations are applied last, once the functions of all files
 * are known. The entries point into the stored code by view and by position, so that code must
 * stay unchanged and in place afterwards. Queries such as Enclosing, CanCall and ConstantValue
 * read these tables.
 */
#include "tests/tools/demo_world/cpp_source_index.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "tests/tools/demo_world/cpp_code_text.h"

namespace demotest {
namespace {

// Words that can stand before a bracket or a name without being a function or a type. They keep
// "if (" from counting as a call, "return Make(x)" as a definition and "return Row{1}" as a
// variable of type return.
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

}  // namespace

// The second letter must be upper case, so "kMax" passes while "key" and a lone "k" don't.
bool IsConstantName(std::string_view s) {
    return s.size() > 1 && s[0] == 'k' && std::isupper(static_cast<unsigned char>(s[1])) != 0 &&
           IsWord(s);
}

SourceIndex::SourceIndex(const std::vector<SourceFile>& sources) {
    for (const SourceFile& source : sources) {
        File file;
        file.path = source.path;
        file.code = WithMacrosExpanded(CodeOf(source.text));
        // Includes are read from the raw text, because CodeOf has emptied the quoted path in the
        // cleaned code. 10 is the length of the searched prefix, its quote included.
        for (std::size_t at = source.text.find("#include \""); at != kNoPosition;
             at = source.text.find("#include \"", at + 1)) {
            const std::size_t start = at + 10;
            file.includes.push_back(
                source.text.substr(start, source.text.find('"', start) - start));
        }
        paths_.emplace(file.path, static_cast<int>(files.size()));
        files.push_back(std::move(file));
    }
    visible.assign(files.size(), std::vector<bool>(files.size(), false));
    // Indexing waits until the list of files is complete: growing the vector could move a short
    // string's characters and leave the views into it dangling.
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        MarkVisible(f, f);
        IndexFile(f);
    }
    ApplyDeclaredDefaults();
}

void SourceIndex::MarkVisible(int from, int file) {
    if (visible[from][file]) {
        return;
    }
    // Marked before the walk goes on, so files that include each other end the recursion at the
    // test above.
    visible[from][file] = true;
    for (const std::string& include : files[file].includes) {
        // Paths are matched as written in the include, so a header outside the given sources is
        // passed over.
        const auto found = paths_.find(include);
        if (found != paths_.end()) {
            MarkVisible(from, found->second);
        }
    }
}

void SourceIndex::IndexFile(int f) {
    File& file = files[f];
    const std::string_view s = file.code;
    // Each ( and { is tried as the end of a name, read backwards across spaces: "Sum (a)" gives
    // "Sum". A bracket with no word before it yields an empty name and is passed over.
    for (std::size_t open = s.find_first_of("({"); open != kNoPosition;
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
            // The brace form of WorldMessage is listed with the calls; other names followed by a
            // brace are not.
            file.calls.push_back({name, open});
        }
    }
    // Scopes have to exist before the constants, since IndexConstants asks OwnerAt which class
    // each one stands in.
    IndexStructs(f);
    IndexConstants(f);
    IndexAggregates(f);
    IndexFieldAssignments(f);
    // Enclosing stops at the first body that starts after its position, so it relies on this
    // order.
    std::sort(file.functions.begin(), file.functions.end(),
              [this](int a, int b) { return functions[a].bodyBegin < functions[b].bodyBegin; });
}

// Sorts a name with a round bracket into definition, declaration or neither, by what stands before
// the name and after the closing bracket. A body makes it a Function, a semicolon passes it to
// IndexDeclaredDefaults, and the rest is dropped.
void SourceIndex::IndexFunction(int f, std::size_t nameBegin, std::size_t open) {
    const std::string_view s = files[f].code;
    std::size_t before = nameBegin;
    while (before > 0 && s[before - 1] == ' ') {
        --before;
    }
    if (before > 0) {
        const char c = s[before - 1];
        // A return type, a scope or the end of the previous statement may come before a
        // definition's name. After an equals sign, a comma, a dot or an opening round bracket the
        // name is being used in an expression.
        if (!(IsWordChar(c) || c == '>' || c == '&' || c == '*' || c == '~' || c == ':' ||
              c == '{' || c == '}' || c == ';' || c == '\n')) {
            return;
        }
        std::size_t wordBegin = before;
        while (wordBegin > 0 && IsWordChar(s[wordBegin - 1])) {
            --wordBegin;
        }
        // In "return Make(x)" the word before the name looks like a type, so keywords are ruled
        // out.
        if (IsKeyword(s.substr(wordBegin, before - wordBegin))) {
            return;
        }
    }
    const std::size_t close = CloseOf(s, open);
    if (close == kNoPosition) {
        return;
    }
    std::size_t at = close + 1;
    for (;;) {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])) != 0) {
            ++at;
        }
        bool skipped = false;
        // The outer loop repeats until a pass skips nothing, so the order of the qualifiers
        // doesn't matter. The test of the next character keeps a longer word such as "constant"
        // from matching.
        for (const std::string_view qualifier :
             {"const", "override", "final", "noexcept", "mutable"}) {
            if (s.substr(at, qualifier.size()) == qualifier && at + qualifier.size() < s.size() &&
                !IsWordChar(s[at + qualifier.size()])) {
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
                // In ": a_(1), b_{2} {" the brace after b_ holds a member's value and is skipped
                // to its end; the next one follows a } and is the body.
                std::size_t last = at;
                while (last > 0 && s[last - 1] == ' ') {
                    --last;
                }
                if (last > 0 && (s[last - 1] == ')' || s[last - 1] == '}')) {
                    break;
                }
                at = CloseOf(s, at);
            }
            // An unclosed bracket must end the walk here, because the loop's increment would wrap
            // the position round to 0.
            if (at == kNoPosition) {
                return;
            }
        }
    }
    if (at < s.size() && s[at] == ';') {
        // A call statement ends in a semicolon too; IndexDeclaredDefaults tells it from a
        // declaration by its list.
        IndexDeclaredDefaults(Trimmed(s.substr(nameBegin, open - nameBegin)),
                              s.substr(open + 1, close - open - 1));
        return;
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
    if (function.bodyEnd == kNoPosition) {
        return;
    }
    // Angle brackets count here, so "std::map<int, int> m" stays one parameter.
    for (std::string_view part : TopLevelParts(s.substr(open + 1, close - open - 1), true)) {
        Parameter parameter;
        const std::size_t equals = FindTopLevel(part, "=");
        if (equals != kNoPosition) {
            parameter.hasDefault = true;
            part = Trimmed(part.substr(0, equals));
        }
        if (part.empty() || part == "void") {
            continue;
        }
        if (part.find("...") != kNoPosition) {
            function.variadic = true;
            continue;
        }
        std::string_view declarator = part;
        // An array's size is cut off so that the name is the last word: "int v[3]" is read as "int
        // v".
        if (declarator.back() == ']') {
            declarator = Trimmed(declarator.substr(0, declarator.rfind('[')));
        }
        std::size_t nameStart = declarator.size();
        while (nameStart > 0 && IsWordChar(declarator[nameStart - 1])) {
            --nameStart;
        }
        parameter.name = declarator.substr(nameStart);
        parameter.type = Trimmed(declarator.substr(0, nameStart));
        // A lone word is a type without a name, as in "f(int)", so the two are swapped. "const
        // Row&" needs no swap: its name is already empty.
        if (parameter.type.empty()) {
            std::swap(parameter.type, parameter.name);
        }
        function.parameters.push_back(parameter);
    }
    // The text from the end of the previous statement up to the name holds the return type.
    const std::size_t statementEnd = s.find_last_of(";{}", nameBegin);
    const std::size_t headStart = statementEnd == kNoPosition ? 0 : statementEnd;
    const std::string_view head = s.substr(headStart, nameBegin - headStart);
    function.returnsWorldMessage = head.find("WorldMessage") != kNoPosition;
    // The size before the push is the index the function is about to get. Overloads and like-named
    // functions of other classes share one list in byName.
    files[f].functions.push_back(static_cast<int>(functions.size()));
    byName[function.name].push_back(static_cast<int>(functions.size()));
    functions.push_back(function);
}

// Turns a parameter list into one flag per parameter: "int a, int b = 2" gives false, true. The
// first part that doesn't read as a type and a name drops the whole list, since it is then taken
// for a call's.
void SourceIndex::IndexDeclaredDefaults(std::string_view name, std::string_view list) {
    std::vector<bool> defaults;
    for (const std::string_view part : TopLevelParts(list, true)) {
        const std::size_t equals = FindTopLevel(part, "=");
        if (equals != kNoPosition && part.substr(equals, 2) == "==") {
            return;
        }
        // "const WorldMessage& text": a type, then the name; anything else
        // is an argument of a call.
        const std::string_view declarator = Trimmed(part.substr(0, equals));
        const std::size_t space = declarator.rfind(' ');
        if (space == kNoPosition || !IsWord(declarator.substr(space + 1))) {
            return;
        }
        const std::string_view type = Trimmed(declarator.substr(0, space));
        if (type.empty() || !(IsWordChar(type.back()) || type.back() == '*' || type.back() == '&' ||
                              type.back() == '>')) {
            return;
        }
        defaults.push_back(equals != kNoPosition);
    }
    if (std::find(defaults.begin(), defaults.end(), true) != defaults.end()) {
        declaredDefaults_[name].push_back(std::move(defaults));
    }
}

void SourceIndex::ApplyDeclaredDefaults() {
    for (Function& function : functions) {
        const auto declared = declaredDefaults_.find(function.name);
        if (declared == declaredDefaults_.end()) {
            continue;
        }
        // Declaration and definition are paired by name and parameter count; the types aren't
        // compared. Flags are joined with or, so a default written in the definition itself stays.
        for (const std::vector<bool>& defaults : declared->second) {
            if (defaults.size() != function.parameters.size()) {
                continue;
            }
            for (std::size_t k = 0; k < defaults.size(); ++k) {
                function.parameters[k].hasDefault =
                    function.parameters[k].hasDefault || defaults[k];
            }
        }
    }
}

void SourceIndex::IndexConstants(int f) {
    const std::string_view s = files[f].code;
    for (std::size_t at = s.find('k'); at != kNoPosition; at = s.find('k', at + 1)) {
        // A k in the middle of a word, or a member reached by a dot or arrow, isn't taken for the
        // start of a constant. A colon is let through, so the name in "Row::kMax" is examined.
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
        // Array sizes between name and value are stepped over, so "kRows[2][3] = {" arrives at the
        // equals sign.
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
            // A braced value is taken whole, closing brace included; another one runs to
            // ExpressionEnd, so "kMax = 4 + 1;" is stored as "4 + 1".
            const std::size_t valueEnd =
                s[value] == '{' ? CloseOf(s, value) + 1 : ExpressionEnd(s, value);
            constants_[name].push_back(
                {f, OwnerAt(f, at), Trimmed(s.substr(value, valueEnd - value))});
        } else if (s[next] == '{' && at > 0 && (s[at - 1] == ' ' || s[at - 1] == '\n')) {
            // The form without an equals sign, as in "int kMax{4}", is stored with its braces. It
            // needs a space or line break before the name, where a type would end.
            constants_[name].push_back(
                {f, OwnerAt(f, at), s.substr(next, CloseOf(s, next) + 1 - next)});
        }
    }
}

void SourceIndex::IndexStructs(int f) {
    const std::string_view s = files[f].code;
    for (std::size_t at = s.find_first_of("cs"); at != kNoPosition;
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
        // The first of these signs decides: a brace opens a definition, a semicolon ends a forward
        // declaration, and a round bracket means the type is used in a signature. A plain base
        // list holds none of them and is passed.
        const std::size_t open = s.find_first_of("{;()", nameEnd);
        if (name.empty() || open == kNoPosition || s[open] != '{' ||
            CloseOf(s, open) == kNoPosition) {
            continue;
        }
        // Classes and structs both get a scope, for OwnerAt and ClassAndBases; field names are
        // gathered for structs alone.
        files[f].scopes.push_back({name, open, CloseOf(s, open)});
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
                // With "int a{0};" the brace ends the declaration and the semicolon is left as a
                // piece of its own, which AddFields drops as empty.
                start = k + 1;
            }
        }
        structs[name].push_back(std::move(shape));
    }
}

std::string_view SourceIndex::OwnerAt(int f, std::size_t position) const {
    std::string_view owner;
    std::size_t innermost = 0;
    for (const Scope& scope : files[f].scopes) {
        // Of the scopes around the position, the one that opens last is the innermost. Outside all
        // of them the name stays empty.
        if (scope.open < position && position < scope.close && scope.open >= innermost) {
            owner = scope.name;
            innermost = scope.open;
        }
    }
    return owner;
}

void SourceIndex::AddFields(std::string_view declaration, Struct& shape) {
    // An access label has no semicolon, so it is still attached to the front of the declaration
    // after it.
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
    // A pointer to a function: "uint32_t (*message)(const Situation&)".
    if (const std::size_t pointer = declarators.find("(*"); pointer != kNoPosition) {
        const std::size_t close = declarators.find(')', pointer);
        const std::string_view name = close == kNoPosition
                                          ? std::string_view()
                                          : declarators.substr(pointer + 2, close - pointer - 2);
        if (IsWord(name)) {
            shape.fields.push_back(name);
        }
        return;
    }
    // A round bracket left of the initializer marks a function, which is not a field.
    if (declaration.empty() || declarators.find('(') != kNoPosition) {
        return;
    }
    for (const std::string_view word :
         {"static", "using", "friend", "enum", "struct", "template", "typedef", "class"}) {
        if (declaration.starts_with(word) &&
            (declaration.size() == word.size() || !IsWordChar(declaration[word.size()]))) {
            return;
        }
    }
    // "int a, b[2]" splits into "int a" and "b[2]"; the size is cut off and the last word of each
    // is the field, so a and b are recorded.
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

// Works backwards from each brace through an optional equals sign, array sizes and the variable's
// name to its type. "Row kRows[2] = {" is recorded as type Row with the table flag set, "Row one{"
// without it.
void SourceIndex::IndexAggregates(int f) {
    const std::string_view s = files[f].code;
    for (std::size_t open = s.find('{'); open != kNoPosition; open = s.find('{', open + 1)) {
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
            // Walks back over one pair of square brackets by depth; the outer loop repeats it for
            // each further dimension.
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
            if (angle == kNoPosition || angle + 2 > typeEnd) {
                continue;
            }
            // The view runs from behind the < to just before the > that ends the type: for
            // "std::array<Row, 2>" it is "Row, 2", whose first part is the element type.
            const auto inside = TopLevelParts(s.substr(angle + 1, typeEnd - 2 - angle), true);
            if (inside.empty()) {
                continue;
            }
            std::string_view element = inside.front();
            // Qualifiers are cut off, so "demo::Row" is recorded as "Row".
            element =
                element.substr(element.rfind(':') == kNoPosition ? 0 : element.rfind(':') + 1);
            files[f].aggregates.push_back({element, open, true});
            continue;
        }
        std::size_t typeBegin = typeEnd;
        while (typeBegin > 0 && IsWordChar(s[typeBegin - 1])) {
            --typeBegin;
        }
        const std::string_view type = s.substr(typeBegin, typeEnd - typeBegin);
        if (IsWord(type) && !IsKeyword(type)) {
            files[f].aggregates.push_back({type, open, table});
        }
    }
}

void SourceIndex::IndexFieldAssignments(int f) {
    const std::string_view s = files[f].code;
    for (std::size_t at = s.find('='); at != kNoPosition; at = s.find('=', at + 1)) {
        // Passes over "==" and an equals sign that ends a comparison or a compound assignment,
        // such as "<=" or "+=".
        if (at < 2 || at + 1 >= s.size() || s[at + 1] == '=' ||
            std::string_view("=!<>+-*/|&").find(s[at - 1]) != kNoPosition) {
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
        // A dot or an arrow must stand before the name, so "out.id = 5" is recorded under "id" and
        // a plain "id = 5" isn't.
        if (nameBegin == nameEnd || nameBegin < 2 ||
            !(s[nameBegin - 1] == '.' || (s[nameBegin - 1] == '>' && s[nameBegin - 2] == '-'))) {
            continue;
        }
        // The position kept is the one just behind the equals sign, where the assigned value
        // begins.
        fieldAssignments[s.substr(nameBegin, nameEnd - nameBegin)].push_back({f, at + 1});
    }
}

int SourceIndex::Enclosing(int f, std::size_t position) const {
    int best = -1;
    for (const int index : files[f].functions) {
        const Function& function = functions[index];
        // Bodies are sorted by their start, so no later one can hold the position. Among those
        // that do, the last match starts latest and is the innermost; -1 means that none does.
        if (function.bodyBegin > position) {
            break;
        }
        if (position <= function.bodyEnd) {
            best = index;
        }
    }
    return best;
}

// The piece starts at the opening brace and leaves out the closing one.
std::string_view SourceIndex::BodyOf(const Function& function) const {
    return std::string_view(files[function.file].code)
        .substr(function.bodyBegin, function.bodyEnd - function.bodyBegin);
}

std::string_view SourceIndex::OwnerOf(int function) const {
    // Accepts the -1 that Enclosing returns for a position outside every function.
    if (function < 0) {
        return {};
    }
    const Function& own = functions[function];
    const std::string_view code = files[own.file].code;
    // The name is a view into the file's code, so the distance between the two pointers is its
    // position there.
    const auto at = static_cast<std::size_t>(own.name.data() - code.data());
    // "Row::Make(" names its owner itself and gives "Row". A body written inside a class has no
    // such prefix, and the innermost scope around it is used instead.
    if (at >= 2 && code.substr(at - 2, 2) == "::") {
        std::size_t begin = at - 2;
        while (begin > 0 && IsWordChar(code[begin - 1])) {
            --begin;
        }
        return code.substr(begin, at - 2 - begin);
    }
    std::string_view owner;
    std::size_t innermost = 0;
    for (const Scope& scope : files[own.file].scopes) {
        if (scope.open < own.bodyBegin && own.bodyBegin < scope.close && scope.open >= innermost) {
            owner = scope.name;
            innermost = scope.open;
        }
    }
    return owner;
}

std::vector<std::string_view> SourceIndex::ClassAndBases(std::string_view name) const {
    std::vector<std::string_view> classes = {name};
    // The list grows while it is walked, so bases of bases are reached in turn. An index, unlike
    // an iterator, survives the growth; names already listed aren't added again, which ends
    // cycles, and at most 16 entries are expanded.
    for (std::size_t k = 0; k < classes.size() && k < 16; ++k) {
        for (const File& file : files) {
            for (const Scope& scope : file.scopes) {
                if (scope.name != classes[k]) {
                    continue;
                }
                const std::string_view code = file.code;
                // What lies between the class name and its brace holds the bases, if it has a
                // colon: " : public Base " gives "Base".
                std::size_t head = scope.name.data() - code.data() + scope.name.size();
                const std::string_view bases = code.substr(head, scope.open - head);
                const std::size_t colon = bases.find(':');
                if (colon == kNoPosition) {
                    continue;
                }
                for (std::string_view base : TopLevelParts(bases.substr(colon + 1), true)) {
                    for (const std::string_view access : {"public ", "protected ", "private "}) {
                        if (base.starts_with(access)) {
                            base.remove_prefix(access.size());
                        }
                    }
                    base = Trimmed(base);
                    // A base with a scope or template arguments isn't a plain word and is left
                    // out.
                    if (IsWord(base) &&
                        std::find(classes.begin(), classes.end(), base) == classes.end()) {
                        classes.push_back(base);
                    }
                }
            }
        }
    }
    return classes;
}

// The caller is a file index. A function from another file counts as callable when some .h file,
// visible from both sides, has its name followed by a round bracket. This goes by name, not by
// signature.
bool SourceIndex::CanCall(int caller, const Function& function) {
    if (caller == function.file) {
        return true;
    }
    // The answer is cached under the function's address, so it holds as long as the function stays
    // where it is.
    const auto key = std::make_pair(caller, &function);
    if (const auto known = reachable_.find(key); known != reachable_.end()) {
        return known->second;
    }
    bool reachable = false;
    for (std::size_t h = 0; h < files.size() && !reachable; ++h) {
        reachable = visible[caller][h] && visible[function.file][h] &&
                    files[h].path.ends_with(".h") &&
                    files[h].calledOrDeclared.contains(function.name);
    }
    reachable_.emplace(key, reachable);
    return reachable;
}

std::vector<const Constant*> SourceIndex::ConstantDefinitions(std::string_view qualified,
                                                              int f) const {
    const std::size_t scope = qualified.rfind("::");
    const std::string_view name = scope == kNoPosition ? qualified : qualified.substr(scope + 2);
    std::string_view owner;
    if (scope != kNoPosition) {
        owner = qualified.substr(0, scope);
        // Just the last scope counts, so "demo::Row::kMax" asks for the owner "Row".
        owner = owner.substr(owner.rfind(':') == kNoPosition ? 0 : owner.rfind(':') + 1);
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
    // The rules run from the closest to the widest, and the first that finds something ends the
    // chain, so a constant of the same file hides one that is merely included. A matching owner
    // goes before both.
    if ((!owner.empty() && pick([&](const Constant& d) { return d.owner == owner; })) ||
        pick([&](const Constant& d) { return d.file == f || SameStem(d.file, f); }) ||
        pick([&](const Constant& d) { return visible[f][d.file]; })) {
        return chosen;
    }
    pick([](const Constant&) { return true; });
    return chosen;
}

std::optional<long> SourceIndex::ConstantValue(std::string_view e, int f, int depth) const {
    e = Unwrapped(e);
    // The depth limit ends the walk through constants that are defined by each other.
    if (depth > kDeepestChain || e.empty()) {
        return std::nullopt;
    }
    // Addition is split first and multiplication last, so the tighter operator is worked out
    // deeper down: "2 + 3 * 4" becomes 2 and "3 * 4", then 14. Splitting at the last sign keeps
    // the left side together: "10 - 2 - 3" is 8 - 3.
    for (const std::string_view op : {" + ", " - ", " * "}) {
        const std::size_t at = LastTopLevel(e, op);
        if (at != kNoPosition) {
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
    const std::string_view name = e.substr(e.rfind(':') == kNoPosition ? 0 : e.rfind(':') + 1);
    // What is left must be a constant's name, bare or behind a scope; "kMax / 2" isn't a word and
    // has no value here.
    if (!IsConstantName(name) || (e.size() > name.size() && e.find("::") == kNoPosition)) {
        return std::nullopt;
    }
    std::optional<long> value;
    // Several definitions are fine while they agree: 4 and 4 give 4, 4 and 5 give nothing. Each is
    // worked out from the file it stands in, where its own names are looked up. A braced value has
    // no single figure.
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

bool SourceIndex::SameStem(int a, int b) const {
    // "a/row.h" and "a/row.cpp" match; "b/row.h" doesn't, since the directory has to be equal too.
    const std::filesystem::path pa(files[a].path);
    const std::filesystem::path pb(files[b].path);
    return pa.parent_path() == pb.parent_path() && pa.stem() == pb.stem();
}

std::size_t SourceIndex::PositionOf(int f, std::string_view e) const {
    // Tells by address whether the view points into this file's code. Equal text stored elsewhere
    // gives kNoPosition, so the caller must pass a piece cut from the code and not a copy.
    const std::string_view code = files[f].code;
    return e.data() >= code.data() && e.data() < code.data() + code.size()
               ? static_cast<std::size_t>(e.data() - code.data())
               : kNoPosition;
}

}  // namespace demotest
