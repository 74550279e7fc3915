#include "tests/tools/demo_world/record_kinds.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/tools/demo_world/cpp_code_text.h"

namespace demotest {
namespace {

// Deeper than any chain of declarations in the code.
constexpr int kDeepest = 12;

struct ClassKinds {
    std::string_view name;
    std::string_view letters;
};
constexpr ClassKinds kClassKinds[] = {
    // Any kind: read through what it is given, unreadable where nothing
    // names one.
    {"CGameData", ""},
    {"CMapObjectData", "ub"},
    {"CPersonData", "p"},
    {"CTourokuPersonData", "p"},
    {"CForceData", "f"},
    {"CUnitData", "u"},
    {"CChiikiBuildingData", "b"},
    {"CBuildingData", "b"},
    {"CCityData", "b"},
    {"CItemData", "i"},
    {"CHeihouData", "t"},
    {"CFixedBuildingData", "x"},
    {"CSakuryakuData", "s"},
    {"CAreaData", "a"},
    // Records the engine files in no slot.
    {"CSquareData", ""},
    {"CChikeiData", ""},
    {"CJinkeiData", ""},
    {"CKanshakuData", ""},
    {"CKokugouData", ""},
    {"CShakuiData", ""},
};

// Words that stand before a declared name's type.
constexpr std::string_view kSpecifiers[] = {"const",   "static",   "constexpr", "inline",
                                            "mutable", "typename", "struct",    "class"};
constexpr std::string_view kFunctionSpecifiers[] = {"virtual", "friend", "explicit"};
// Words that stand where a type would, before a name that is no declaration.
constexpr std::string_view kNotTypes[] = {"return", "case",    "else",      "new",    "delete",
                                          "throw",  "goto",    "co_return", "sizeof", "using",
                                          "public", "private", "protected"};

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Where the specifiers before the type that starts at |begin| start: the
// words of kSpecifiers (and kFunctionSpecifiers with |functions|) stepped
// back over.
std::size_t SpecifiersStart(std::string_view s, std::size_t begin, bool functions) {
    std::size_t lead = begin;
    for (;;) {
        while (lead > 0 && (s[lead - 1] == ' ' || s[lead - 1] == '\n')) {
            --lead;
        }
        std::size_t word = lead;
        while (word > 0 && IsWordChar(s[word - 1])) {
            --word;
        }
        const std::string_view specifier = s.substr(word, lead - word);
        if (word < lead && (IsOneOf(specifier, kSpecifiers) ||
                            (functions && IsOneOf(specifier, kFunctionSpecifiers)))) {
            lead = word;
            continue;
        }
        return lead;
    }
}

// The record class a type names, at any depth of its template arguments.
const ClassKinds* RecordClassIn(std::string_view type) {
    for (std::size_t at = 0; at < type.size();) {
        if (!IsWordChar(type[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < type.size() && IsWordChar(type[end])) {
            ++end;
        }
        const std::string_view word = type.substr(at, end - at);
        for (const ClassKinds& kinds : kClassKinds) {
            if (kinds.name == word) {
                return &kinds;
            }
        }
        at = end;
    }
    return nullptr;
}

// The class a type is of: its record class, else the innermost name
// (a smart pointer's or container's element), its scope left off.
std::string_view ClassOf(std::string_view type) {
    if (const ClassKinds* kinds = RecordClassIn(type)) {
        return kinds->name;
    }
    const std::size_t open = type.find('<');
    if (open != kNoPosition && CloseOf(type, open) == kNoPosition) {
        const std::size_t close = type.rfind('>');
        if (close != kNoPosition && close > open) {
            const auto parts = TopLevelParts(type.substr(open + 1, close - open - 1), true);
            if (!parts.empty()) {
                return ClassOf(parts.front());
            }
        }
    }
    std::size_t end = type.size();
    while (end > 0 && !IsWordChar(type[end - 1])) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && IsWordChar(type[begin - 1])) {
        --begin;
    }
    return type.substr(begin, end - begin);
}

// The class of a record of any kind: where the code declares one, the kind
// is read from what it is given.
constexpr std::string_view kAnyRecord = "CGameData";

bool IsAnyRecord(std::string_view type) {
    const ClassKinds* kinds = RecordClassIn(type);
    return kinds != nullptr && kinds->name == kAnyRecord;
}

class Reader {
public:
    explicit Reader(const SourceIndex& index) : index_(index) {}

    RecordKinds Read(const CodeExpression& record) {
        RecordKinds kinds;
        const std::vector<std::string_view> types =
            Types(record.text, record.file, record.function, Position(record), 0);
        if (types.empty()) {
            kinds.unreadable = problem_.empty() ? "its type is not declared" : problem_;
            return kinds;
        }
        for (const std::string_view type : types) {
            const ClassKinds* found = RecordClassIn(type);
            if (found == nullptr) {
                kinds.unreadable =
                    std::string("its type \"").append(type).append("\" is no record");
                kinds.letters.clear();
                return kinds;
            }
            // A record of any kind nothing narrows may be one the text
            // cannot name: its kind is unknown, not every kind.
            if (found->name == kAnyRecord) {
                kinds.unreadable =
                    std::string("it may be a record of any kind (\"").append(type).append("\")");
                kinds.letters.clear();
                return kinds;
            }
            for (const char letter : found->letters) {
                if (kinds.letters.find(letter) == std::string::npos) {
                    kinds.letters += letter;
                }
            }
        }
        return kinds;
    }

private:
    std::size_t Position(const CodeExpression& e) const {
        const std::string_view code = index_.files[e.file].code;
        return e.text.data() >= code.data() && e.text.data() < code.data() + code.size()
                   ? static_cast<std::size_t>(e.text.data() - code.data())
                   : code.size();
    }

    std::vector<std::string_view> Fail(std::string_view what, std::string_view e) {
        if (problem_.empty()) {
            problem_ = std::string(what).append(" \"").append(e).append("\"");
        }
        return {};
    }

    // The declared types an expression may have; none when unreadable.
    std::vector<std::string_view> Types(std::string_view e, int f, int function, std::size_t before,
                                        int depth) {
        e = Trimmed(e);
        if (depth > kDeepest || e.empty()) {
            return Fail("cannot follow", e);
        }
        if (e.front() == '(' && CloseOf(e, 0) == e.size() - 1) {
            return Types(e.substr(1, e.size() - 2), f, function, before, depth + 1);
        }
        if (e == "nullptr") {
            return {"CSquareData"};  // no record: the engine skips it
        }
        if (e == "this") {
            const std::string_view owner = index_.OwnerOf(function);
            return owner.empty() ? Fail("no class holds", e) : std::vector{owner};
        }
        if (e.front() == '&' || e.front() == '*') {
            return Types(e.substr(1), f, function, before, depth + 1);
        }
        if (const std::size_t question = FindTopLevel(e, " ? "); question != kNoPosition) {
            const std::size_t colon = FindTopLevel(e, " : ", question);
            if (colon == kNoPosition) {
                return Fail("cannot read the choice", e);
            }
            std::vector<std::string_view> types =
                Types(e.substr(question + 3, colon - question - 3), f, function, before, depth + 1);
            const std::vector<std::string_view> other =
                Types(e.substr(colon + 3), f, function, before, depth + 1);
            if (types.empty() || other.empty()) {
                return {};
            }
            types.insert(types.end(), other.begin(), other.end());
            return types;
        }
        // A cast to a record class names the record's kind; one to a base
        // or a constant type passes the record as it is.
        for (const std::string_view cast : {"static_cast<", "const_cast<"}) {
            const std::size_t open = e.find('(');
            if (e.starts_with(cast) && open != kNoPosition && CloseOf(e, open) == e.size() - 1) {
                const std::string_view type = e.substr(cast.size(), open - cast.size());
                const ClassKinds* kinds = RecordClassIn(type);
                if (kinds != nullptr && kinds->name != "CGameData" &&
                    kinds->name != "CMapObjectData") {
                    return {type.substr(0, type.size() - 1)};
                }
                return Types(e.substr(open + 1, e.size() - open - 2), f, function, before,
                             depth + 1);
            }
        }
        if (e.back() == ']') {
            return Types(e.substr(0, e.rfind('[')), f, function, before, depth + 1);
        }
        if (e.back() == ')') {
            return Returned(e, f, function, before, depth);
        }
        const std::size_t dot = e.rfind('.');
        const std::size_t arrow = e.rfind("->");
        const std::size_t member =
            std::max(dot == kNoPosition ? 0 : dot + 1, arrow == kNoPosition ? 0 : arrow + 2);
        if (member > 0 && IsWord(e.substr(member))) {
            const std::size_t cut = member - (member == dot + 1 ? 1 : 2);
            std::vector<std::string_view> owners;
            for (const std::string_view type :
                 Types(e.substr(0, cut), f, function, before, depth + 1)) {
                owners.push_back(ClassOf(type));
            }
            if (owners.empty()) {
                return {};
            }
            return Field(owners, e.substr(member), e);
        }
        if (IsWord(e)) {
            return Variable(e, f, function, before, depth);
        }
        return Fail("cannot read", e);
    }

    std::vector<std::string_view> WithBases(const std::vector<std::string_view>& classes) const {
        std::vector<std::string_view> all;
        for (const std::string_view name : classes) {
            for (const std::string_view base : index_.ClassAndBases(name)) {
                if (std::find(all.begin(), all.end(), base) == all.end()) {
                    all.push_back(base);
                }
            }
        }
        return all;
    }

    // A name a structured binding declares, "auto& [a, b] : list" or
    // "auto [a, b] = value": a record of the list's or value's record class.
    std::optional<std::vector<std::string_view>> BoundAt(int f, std::size_t at, int depth) {
        const std::string_view s = index_.files[f].code;
        std::size_t open = at;
        while (open > 0 && std::string_view("[];{}()").find(s[open - 1]) == kNoPosition) {
            --open;
        }
        if (open == 0 || s[open - 1] != '[') {
            return std::nullopt;
        }
        --open;
        std::string_view head = s.substr(0, open);
        while (!head.empty() && (head.back() == ' ' || head.back() == '&')) {
            head.remove_suffix(1);
        }
        const std::size_t close = CloseOf(s, open);
        if (!head.ends_with("auto") || close == kNoPosition) {
            return std::nullopt;
        }
        const int function = index_.Enclosing(f, at);
        const auto names = TopLevelParts(s.substr(open + 1, close - open - 1));
        // The value or list, wherever the lines break around its sign.
        std::size_t sign = close + 1;
        while (sign < s.size() && std::isspace(static_cast<unsigned char>(s[sign])) != 0) {
            ++sign;
        }
        std::size_t end = kNoPosition;
        if (sign < s.size() && s[sign] == ':') {
            const std::size_t loop = s.rfind("for (", at);
            end = loop == kNoPosition ? kNoPosition : CloseOf(s, loop + 4);
        } else if (sign < s.size() && s[sign] == '=') {
            end = ExpressionEnd(s, sign + 1);
        }
        if (end == kNoPosition || end <= sign) {
            return std::nullopt;
        }
        std::vector<std::string_view> types =
            Types(Trimmed(s.substr(sign + 1, end - sign - 1)), f, function, at, depth + 1);
        for (std::string_view& type : types) {
            type = Member(type, BindingPlace(names, s.substr(at)));
        }
        return types;
    }

    // The place of the name that starts |from| among a binding's names.
    static std::size_t BindingPlace(const std::vector<std::string_view>& names,
                                    std::string_view from) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (from.starts_with(names[k]) &&
                (from.size() == names[k].size() || !IsWordChar(from[names[k].size()]))) {
                return k;
            }
        }
        return 0;
    }

    // The type of a pair's or tuple's member at |place| within a type.
    static std::string_view Member(std::string_view type, std::size_t place) {
        for (const std::string_view holder : {"pair<", "tuple<"}) {
            const std::size_t at = type.find(holder);
            if (at == kNoPosition) {
                continue;
            }
            const std::size_t open = at + holder.size() - 1;
            int nested = 0;
            std::size_t close = open;
            for (; close < type.size(); ++close) {
                nested += type[close] == '<' ? 1 : (type[close] == '>' ? -1 : 0);
                if (nested == 0) {
                    break;
                }
            }
            const auto members = TopLevelParts(type.substr(open + 1, close - open - 1), true);
            if (place < members.size()) {
                return members[place];
            }
        }
        return type;
    }

    // The type a name is declared with at [at, at + size) of file f, if
    // the name is declared there. An auto one: the type of what it is
    // given.
    std::optional<std::vector<std::string_view>> DeclaredAt(int f, std::size_t at, std::size_t size,
                                                            int depth) {
        const std::string_view s = index_.files[f].code;
        if (at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.' || s[at - 1] == ':' ||
                       (s[at - 1] == '>' && at > 1 && s[at - 2] == '-'))) {
            return std::nullopt;
        }
        std::size_t next = at + size;
        if (next < s.size() && IsWordChar(s[next])) {
            return std::nullopt;
        }
        if (auto bound = BoundAt(f, at, depth)) {
            return bound;
        }
        while (next < s.size() && s[next] == ' ') {
            ++next;
        }
        if (next >= s.size() || std::string_view(";={[),:").find(s[next]) == kNoPosition ||
            s.substr(next, 2) == "==" || s.substr(next, 2) == "::") {
            return std::nullopt;
        }
        // Back over the pointer and reference marks and their const.
        std::size_t end = at;
        for (;;) {
            while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '*' || s[end - 1] == '&')) {
                --end;
            }
            if (end >= 5 && s.substr(end - 5, 5) == "const" &&
                (end == 5 || !IsWordChar(s[end - 6]))) {
                end -= 5;
                continue;
            }
            break;
        }
        std::size_t begin = end;
        while (begin > 0) {
            const char c = s[begin - 1];
            if (c == '>') {
                int nested = 0;
                while (begin > 0) {
                    nested += s[begin - 1] == '>' ? 1 : (s[begin - 1] == '<' ? -1 : 0);
                    --begin;
                    if (nested == 0) {
                        break;
                    }
                }
            } else if (IsWordChar(c) || c == ':') {
                --begin;
            } else {
                break;
            }
        }
        const std::string_view type = s.substr(begin, end - begin);
        if (type.empty() || IsOneOf(type, kNotTypes) || !IsWordChar(type.front())) {
            return std::nullopt;
        }
        const std::size_t lead = SpecifiersStart(s, begin, false);
        if (lead > 0 && std::string_view("(,{;}:<").find(s[lead - 1]) == kNoPosition) {
            return std::nullopt;
        }
        const int function = index_.Enclosing(f, at);
        // A record of any kind declared with its value is of the value's
        // kinds, where they can be read.
        if (type != "auto" && IsAnyRecord(type) && s[next] == '=') {
            const std::string problem = problem_;
            const std::size_t valueEnd = ExpressionEnd(s, next + 1);
            std::vector<std::string_view> types =
                Types(s.substr(next + 1, valueEnd - next - 1), f, function, at, depth + 1);
            problem_ = problem;
            return types.empty() ? std::vector{s.substr(begin, at - begin)} : types;
        }
        // One of any kind taken from a typed list in a range for: of the
        // kinds of the list's records.
        if (type != "auto" && IsAnyRecord(type) && s[next] == ':') {
            const std::size_t open = s.rfind("for (", at);
            const std::size_t close = open == kNoPosition ? kNoPosition : CloseOf(s, open + 4);
            if (close != kNoPosition && close > next) {
                const std::string problem = problem_;
                std::vector<std::string_view> lists;
                for (const std::string_view list :
                     Types(s.substr(next + 1, close - next - 1), f, function, at, depth + 1)) {
                    lists.push_back(ClassOf(list));
                }
                problem_ = problem;
                if (auto held = ListRecordTypes(WithBases(lists), depth)) {
                    return *held;
                }
            }
        }
        if (type != "auto") {
            return std::vector{s.substr(begin, at - begin)};
        }
        if (s[next] == '=') {
            const std::size_t valueEnd = ExpressionEnd(s, next + 1);
            return Types(s.substr(next + 1, valueEnd - next - 1), f, function, at, depth + 1);
        }
        if (s[next] == '{') {
            return Types(s.substr(next + 1, CloseOf(s, next) - next - 1), f, function, at,
                         depth + 1);
        }
        if (s[next] == ':') {
            const std::size_t open = s.rfind("for (", at);
            const std::size_t close = open == kNoPosition ? kNoPosition : CloseOf(s, open + 4);
            if (close != kNoPosition && close > next) {
                return Types(s.substr(next + 1, close - next - 1), f, function, at, depth + 1);
            }
        }
        return std::vector<std::string_view>{};
    }

    // The last declaration of the name in [from, to) of file f; where
    // |seen| is given, the last one whose scope holds the code at |seen|
    // (one in a block closed before it, or in the head of a loop it is
    // not in, is another variable).
    std::optional<std::vector<std::string_view>> LastDeclared(std::string_view name, int f,
                                                              std::size_t from, std::size_t to,
                                                              int depth,
                                                              std::size_t seen = kNoPosition) {
        const std::string_view s = index_.files[f].code;
        std::optional<std::vector<std::string_view>> last;
        for (std::size_t at = s.find(name, from); at != kNoPosition && at < to;
             at = s.find(name, at + 1)) {
            if (seen != kNoPosition && !ScopeHolds(s, at, seen)) {
                continue;
            }
            if (auto declared = DeclaredAt(f, at, name.size(), depth)) {
                last = std::move(declared);
            }
        }
        return last;
    }

    // Whether a name declared at |at| is seen at |seen|: |seen| stands in
    // the innermost block that holds |at|, or for a name declared in the
    // head of a for, an if, a while, a switch or a lambda, in what that
    // head governs.
    static bool ScopeHolds(std::string_view s, std::size_t at, std::size_t seen) {
        for (std::size_t k = at, nested = 0; k > 0;) {
            --k;
            if (s[k] == '}' || s[k] == ')') {
                ++nested;
            } else if ((s[k] == '{' || s[k] == '(') && nested > 0) {
                --nested;
            } else if (s[k] == '{') {
                const std::size_t close = CloseOf(s, k);
                return seen > k && (close == kNoPosition || seen < close);
            } else if (s[k] == '(' && HeadsStatement(s, k)) {
                const std::size_t close = CloseOf(s, k);
                const std::size_t body = close == kNoPosition ? kNoPosition : s.find('{', close);
                const std::size_t end = body == kNoPosition ? kNoPosition : CloseOf(s, body);
                return seen > k && (end == kNoPosition || seen < end);
            }
        }
        return true;
    }

    // Whether the bracket at |open| opens the head of a for, an if, a while,
    // a switch, or a lambda's parameters.
    static bool HeadsStatement(std::string_view s, std::size_t open) {
        std::size_t end = open;
        while (end > 0 && s[end - 1] == ' ') {
            --end;
        }
        if (end > 0 && s[end - 1] == ']') {
            return true;
        }
        std::size_t begin = end;
        while (begin > 0 && IsWordChar(s[begin - 1])) {
            --begin;
        }
        const std::string_view word = s.substr(begin, end - begin);
        return word == "for" || word == "if" || word == "while" || word == "switch";
    }

    // A parameter, a local variable, a member of the function's class or a
    // variable of its file.
    std::vector<std::string_view> Variable(std::string_view name, int f, int function,
                                           std::size_t before, int depth) {
        if (function < 0 && lambda_ && lambda_->file == f && lambda_->open < before &&
            before < lambda_->close) {
            for (const std::string_view parameter : TopLevelParts(lambda_->parameters, true)) {
                if (parameter.ends_with(name) &&
                    !IsWordChar(parameter[parameter.size() - name.size() - 1])) {
                    return {Trimmed(parameter.substr(0, parameter.size() - name.size()))};
                }
            }
            if (auto local = LastDeclared(name, f, lambda_->open, before, depth, before)) {
                return *local;
            }
        }
        if (function >= 0) {
            const Function& own = index_.functions[function];
            for (const Parameter& parameter : own.parameters) {
                if (parameter.name == name) {
                    return {parameter.type};
                }
            }
            if (auto local = LastDeclared(name, f, own.bodyBegin, std::min(before, own.bodyEnd),
                                          depth, before)) {
                return *local;
            }
            const std::string_view owner = index_.OwnerOf(function);
            if (!owner.empty()) {
                std::vector<std::string_view> fields = Field({owner}, name, name);
                if (!fields.empty()) {
                    return fields;
                }
                problem_.clear();
            }
        }
        if (auto global = LastDeclared(name, f, 0, index_.files[f].code.size(), depth)) {
            return *global;
        }
        return Fail("no declaration of", name);
    }

    // A data member of one of the classes; where none of them declares it
    // (a base class's member), of any class.
    std::vector<std::string_view> Field(const std::vector<std::string_view>& classes,
                                        std::string_view field, std::string_view e) {
        const std::vector<std::string_view> owners = WithBases(classes);
        std::vector<std::string_view> types;
        for (const bool anyClass : {false, true}) {
            for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
                for (const Scope& scope : index_.files[f].scopes) {
                    if (!anyClass &&
                        std::find(owners.begin(), owners.end(), scope.name) == owners.end()) {
                        continue;
                    }
                    if (auto declared = LastDeclared(field, f, scope.open, scope.close, 0)) {
                        types.insert(types.end(), declared->begin(), declared->end());
                    }
                }
            }
            if (!types.empty()) {
                return types;
            }
        }
        return Fail("no class declares", e);
    }

    // What a call returns: the declared return type of the functions of
    // its name, those of the receiver's class when it has them.
    std::vector<std::string_view> Returned(std::string_view e, int f, int function,
                                           std::size_t before, int depth) {
        std::size_t open = e.size() - 1;
        for (int nested = 0;; --open) {
            nested += e[open] == ')' ? 1 : (e[open] == '(' ? -1 : 0);
            if (nested == 0 || open == 0) {
                break;
            }
        }
        std::string_view callee = Trimmed(e.substr(0, open));
        // A function template given a record type returns that type.
        if (callee.ends_with('>')) {
            const std::size_t angle = callee.find('<');
            const std::string_view argument =
                angle == kNoPosition ? callee : callee.substr(angle + 1);
            if (RecordClassIn(argument) != nullptr) {
                return {argument.substr(0, argument.size() - 1)};
            }
            return Fail("cannot read the call", e);
        }
        std::size_t nameBegin = callee.size();
        while (nameBegin > 0 && IsWordChar(callee[nameBegin - 1])) {
            --nameBegin;
        }
        const std::string_view name = callee.substr(nameBegin);
        if (!IsWord(name)) {
            return Fail("cannot read the call", e);
        }
        std::vector<std::string_view> owners;
        const std::string_view receiver = callee.substr(0, nameBegin);
        if (receiver.ends_with("->") || receiver.ends_with('.')) {
            for (const std::string_view type :
                 Types(receiver.substr(0, receiver.size() - (receiver.ends_with('.') ? 1 : 2)), f,
                       function, before, depth + 1)) {
                owners.push_back(ClassOf(type));
            }
            if (owners.empty()) {
                return {};
            }
        } else if (receiver.ends_with("::")) {
            owners.push_back(ClassOf(receiver.substr(0, receiver.size() - 2)));
        } else if (const std::string_view owner = index_.OwnerOf(function); !owner.empty()) {
            owners.push_back(owner);
        }
        owners = WithBases(owners);
        std::vector<std::string_view> own;
        std::vector<std::string_view> any;
        for (int g = 0; g < static_cast<int>(index_.files.size()); ++g) {
            const std::string_view s = index_.files[g].code;
            for (std::size_t at = s.find(name); at != kNoPosition; at = s.find(name, at + 1)) {
                const std::size_t end = at + name.size();
                if ((at > 0 && IsWordChar(s[at - 1])) || end >= s.size() || s[end] != '(') {
                    continue;
                }
                std::size_t typeEnd = at;
                std::string_view owner;
                if (typeEnd >= 2 && s.substr(typeEnd - 2, 2) == "::") {
                    std::size_t begin = typeEnd - 2;
                    while (begin > 0 && IsWordChar(s[begin - 1])) {
                        --begin;
                    }
                    owner = s.substr(begin, typeEnd - 2 - begin);
                    typeEnd = begin;
                } else {
                    std::size_t innermost = 0;
                    for (const Scope& scope : index_.files[g].scopes) {
                        if (scope.open < at && at < scope.close && scope.open >= innermost) {
                            owner = scope.name;
                            innermost = scope.open;
                        }
                    }
                }
                const auto declared = ReturnTypeBefore(s, typeEnd);
                if (!declared) {
                    continue;
                }
                any.push_back(*declared);
                if (std::find(owners.begin(), owners.end(), owner) != owners.end()) {
                    own.push_back(*declared);
                }
            }
        }
        // A function the index cannot tie to the receiver's class (declared
        // in a base class): all of its name that return a record.
        std::vector<std::string_view> types = own;
        if (types.empty()) {
            std::copy_if(any.begin(), any.end(), std::back_inserter(types),
                         [](std::string_view type) { return RecordClassIn(type) != nullptr; });
        }
        if (types.empty()) {
            if (auto held = HeldFunctionsReturn(owners, name, depth)) {
                return *held;
            }
            return Fail("no declaration returns", e);
        }
        // A class's override that names the kind stands for its base's
        // declaration of any record.
        if (!std::all_of(types.begin(), types.end(), IsAnyRecord)) {
            std::erase_if(types, IsAnyRecord);
        } else if (auto held = ListRecordTypes(owners, depth)) {
            return *held;
        } else if (auto returned = ReturnedValueTypes(name, depth)) {
            return *returned;
        }
        return types;
    }

    // The records a typed list of one of the classes (nearest first) holds:
    // those of its class's table, what its GetTableRecord returns. None for
    // a class that is no typed list.
    std::optional<std::vector<std::string_view>> ListRecordTypes(
        const std::vector<std::string_view>& classes, int depth) {
        const auto tables = index_.byName.find("GetTableRecord");
        if (tables == index_.byName.end()) {
            return std::nullopt;
        }
        for (const std::string_view owner : classes) {
            std::vector<std::string_view> types;
            for (const int table : tables->second) {
                if (index_.OwnerOf(table) != owner) {
                    continue;
                }
                const Function& own = index_.functions[table];
                const std::string_view code = index_.files[own.file].code;
                for (const std::string_view value : ReturnedValues(index_.BodyOf(own))) {
                    // A list without a table (the base's) says nothing.
                    if (value == "nullptr") {
                        continue;
                    }
                    const auto more =
                        Types(value, own.file, table,
                              static_cast<std::size_t>(value.data() - code.data()), depth + 1);
                    if (more.empty()) {
                        return std::nullopt;
                    }
                    types.insert(types.end(), more.begin(), more.end());
                }
            }
            if (!types.empty()) {
                return types;
            }
        }
        return std::nullopt;
    }

    // What the functions of the name return, any of them a call may reach
    // (a virtual one's overrides): the type each declares, and where that
    // is any record, the types of the values it returns. A function the
    // values call again adds nothing more there. None where a value cannot
    // be read, or nothing names a kind.
    std::optional<std::vector<std::string_view>> ReturnedValueTypes(std::string_view name,
                                                                    int depth) {
        const auto definitions = index_.byName.find(name);
        if (definitions == index_.byName.end() ||
            std::find(narrowing_.begin(), narrowing_.end(), name) != narrowing_.end()) {
            return std::nullopt;
        }
        narrowing_.push_back(name);
        std::vector<std::string_view> types;
        // A value that calls the function again names what the others do.
        bool read = true;
        for (const int function : definitions->second) {
            const Function& own = index_.functions[function];
            const std::string_view code = index_.files[own.file].code;
            std::size_t nameBegin = static_cast<std::size_t>(own.name.data() - code.data());
            if (code.substr(0, nameBegin).ends_with("::")) {
                nameBegin -= 2;
                while (nameBegin > 0 && IsWordChar(code[nameBegin - 1])) {
                    --nameBegin;
                }
            }
            if (const auto declared = ReturnTypeBefore(code, nameBegin);
                declared && RecordClassIn(*declared) != nullptr && !IsAnyRecord(*declared)) {
                types.push_back(*declared);
                continue;
            }
            for (const std::string_view value : ReturnedValues(index_.BodyOf(own))) {
                const auto more =
                    Types(value, own.file, function,
                          static_cast<std::size_t>(value.data() - code.data()), depth + 1);
                read = read && !more.empty();
                types.insert(types.end(), more.begin(), more.end());
            }
        }
        narrowing_.pop_back();
        std::erase_if(types, IsAnyRecord);
        if (!read || types.empty()) {
            return std::nullopt;
        }
        return types;
    }

    // A call through a field of one of the classes that holds a function:
    // what the functions and lambdas the tables of those classes give that
    // field return.
    std::optional<std::vector<std::string_view>> HeldFunctionsReturn(
        const std::vector<std::string_view>& classes, std::string_view field, int depth) {
        std::vector<std::string_view> types;
        for (const std::string_view owner : classes) {
            const auto shapes = index_.structs.find(owner);
            if (shapes == index_.structs.end()) {
                continue;
            }
            for (const Struct& shape : shapes->second) {
                const auto found = std::find(shape.fields.begin(), shape.fields.end(), field);
                if (found == shape.fields.end()) {
                    continue;
                }
                const auto place = static_cast<std::size_t>(found - shape.fields.begin());
                for (int g = 0; g < static_cast<int>(index_.files.size()); ++g) {
                    const std::string_view code = index_.files[g].code;
                    for (const Aggregate& aggregate : index_.files[g].aggregates) {
                        if (aggregate.type != owner) {
                            continue;
                        }
                        const std::string_view list = code.substr(
                            aggregate.open, CloseOf(code, aggregate.open) + 1 - aggregate.open);
                        for (const std::string_view element :
                             aggregate.table ? TableElements(list)
                                             : std::vector<std::string_view>{list}) {
                            if (element.empty()) {
                                continue;
                            }
                            const auto parts =
                                element.starts_with('{')
                                    ? TopLevelParts(element.substr(1, CloseOf(element, 0) - 1))
                                    : std::vector<std::string_view>{};
                            if (place >= parts.size()) {
                                return std::nullopt;
                            }
                            const auto more = HeldFunctionReturns(parts[place], g, depth);
                            if (!more) {
                                return std::nullopt;
                            }
                            types.insert(types.end(), more->begin(), more->end());
                        }
                    }
                }
            }
        }
        if (types.empty()) {
            return std::nullopt;
        }
        return types;
    }

    // What a function a table gives a field returns: a lambda's values
    // read in its body, a named function's.
    std::optional<std::vector<std::string_view>> HeldFunctionReturns(std::string_view held, int f,
                                                                     int depth) {
        held = Trimmed(held);
        if (IsWord(held)) {
            return ReturnedValueTypes(held, depth);
        }
        const std::size_t capture = held.starts_with('[') ? CloseOf(held, 0) : kNoPosition;
        const std::size_t open = capture == kNoPosition ? kNoPosition : held.find('(', capture);
        const std::size_t close = open == kNoPosition ? kNoPosition : CloseOf(held, open);
        const std::size_t body = close == kNoPosition ? kNoPosition : held.find('{', close);
        if (body == kNoPosition || CloseOf(held, body) == kNoPosition) {
            return std::nullopt;
        }
        const std::string_view code = index_.files[f].code;
        const auto at = [&](std::size_t k) {
            return static_cast<std::size_t>(held.data() - code.data()) + k;
        };
        const std::optional<Lambda> outer = lambda_;
        lambda_ =
            Lambda{f, at(body), at(CloseOf(held, body)), held.substr(open + 1, close - open - 1)};
        std::vector<std::string_view> types;
        for (const std::string_view value :
             ReturnedValues(held.substr(body, CloseOf(held, body) - body + 1))) {
            const auto more = Types(
                value, f, -1, at(static_cast<std::size_t>(value.data() - held.data())), depth + 1);
            if (more.empty()) {
                types.clear();
                break;
            }
            types.insert(types.end(), more.begin(), more.end());
        }
        lambda_ = outer;
        if (types.empty()) {
            return std::nullopt;
        }
        return types;
    }

    // The return type written before a function's name ending at |end|.
    static std::optional<std::string_view> ReturnTypeBefore(std::string_view s, std::size_t end) {
        std::size_t typeEnd = end;
        while (typeEnd > 0 &&
               (s[typeEnd - 1] == ' ' || s[typeEnd - 1] == '*' || s[typeEnd - 1] == '&')) {
            --typeEnd;
        }
        std::size_t begin = typeEnd;
        while (begin > 0 && (IsWordChar(s[begin - 1]) || s[begin - 1] == ':')) {
            --begin;
        }
        const std::string_view type = s.substr(begin, typeEnd - begin);
        if (type.empty() || !IsWordChar(type.front()) || IsOneOf(type, kNotTypes) ||
            type == "const") {
            return std::nullopt;
        }
        // Only specifiers stand between the type and the statement's start.
        const std::size_t lead = SpecifiersStart(s, begin, true);
        if (lead > 0 && std::string_view(";{}]>:").find(s[lead - 1]) == kNoPosition) {
            return std::nullopt;
        }
        return Trimmed(s.substr(begin, end - begin));
    }

    // A lambda whose body is being read: its file, its body's braces and
    // its parameters as written.
    struct Lambda {
        int file = 0;
        std::size_t open = 0;
        std::size_t close = 0;
        std::string_view parameters;
    };

    const SourceIndex& index_;
    std::string problem_;
    std::optional<Lambda> lambda_;
    // The functions whose returned values are being read.
    std::vector<std::string_view> narrowing_;
};

}  // namespace

RecordKinds KindsOf(const SourceIndex& index, const CodeExpression& record) {
    return Reader(index).Read(record);
}

}  // namespace demotest
