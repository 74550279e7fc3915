#include "tests/tools/demo_world/message_id_scan.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "tests/tools/demo_world/cpp_code_text.h"
#include "tests/tools/demo_world/cpp_source_index.h"

namespace demotest {
namespace {

// Deeper than any chain of names in the code; stops a cycle of assignments.
constexpr int kDeepestChain = 16;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The types of parameter a message id can travel in.
bool IsMessageType(std::string_view type) {
    if (type.find("WorldMessage") != kNoPosition) {
        return type.find("vector") == kNoPosition;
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

// Where an id is written: its file.
using FoundIds = std::map<int, int>;

class Scanner {
public:
    Scanner(const std::vector<SourceFile>& sources, int first, int end)
        : index_(sources), first_(first), end_(end) {
        for (int index = 0; index < static_cast<int>(index_.functions.size()); ++index) {
            const std::vector<Parameter>& parameters = index_.functions[index].parameters;
            for (std::size_t k = 0; k < parameters.size(); ++k) {
                if (parameters[k].type.find("WorldMessage") != kNoPosition) {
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
            scan.ids.emplace(id, index_.files[file].path);
        }
        for (const auto& [key, bases] : computed_) {
            scan.computed.push_back({key.first, key.second, bases});
        }
        return scan;
    }

private:
    // The argument positions of a call that take a message id.
    std::set<std::size_t> MessagePositions(int f, std::string_view name, std::size_t arguments) {
        std::set<std::size_t> positions;
        if (const auto formatter = kFormatters.find(name); formatter != kFormatters.end()) {
            positions.insert(formatter->second);
        }
        const auto definitions = index_.byName.find(name);
        if (definitions == index_.byName.end()) {
            return positions;
        }
        for (const int index : definitions->second) {
            const auto own = messageParameters_.find(index);
            if (own == messageParameters_.end()) {
                continue;
            }
            const Function& function = index_.functions[index];
            const auto required = static_cast<std::size_t>(
                std::count_if(function.parameters.begin(), function.parameters.end(),
                              [](const Parameter& p) { return !p.hasDefault; }));
            if (arguments < required ||
                (!function.variadic && arguments > function.parameters.size()) ||
                !index_.CanCall(f, function)) {
                continue;
            }
            positions.insert(own->second.begin(), own->second.end());
        }
        return positions;
    }

    void ScanCalls() {
        for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
            const std::string_view s = index_.files[f].code;
            for (const CallSite& call : index_.files[f].calls) {
                if (!messageNames_.contains(call.name) && !kFormatters.contains(call.name)) {
                    continue;
                }
                const std::size_t close = CloseOf(s, call.open);
                if (close == kNoPosition) {
                    continue;
                }
                const std::vector<std::string_view> arguments =
                    TopLevelParts(s.substr(call.open + 1, close - call.open - 1));
                for (const std::size_t position :
                     MessagePositions(f, call.name, arguments.size())) {
                    if (position < arguments.size() &&
                        done_.insert({f, call.open, position}).second) {
                        Take(Resolve(arguments[position], f, index_.Enclosing(f, call.open), 0));
                    }
                }
            }
        }
    }

    // WorldMessages that are returned, declared and held in fields.
    void ScanWorldMessages() {
        for (int index = 0; index < static_cast<int>(index_.functions.size()); ++index) {
            const Function& function = index_.functions[index];
            if (!function.returnsWorldMessage ||
                !done_.insert({-1, function.bodyBegin, 0}).second) {
                continue;
            }
            const std::string_view s = index_.files[function.file].code;
            const std::string_view body =
                s.substr(function.bodyBegin, function.bodyEnd - function.bodyBegin);
            for (std::size_t at = body.find("return "); at != kNoPosition;
                 at = body.find("return ", at + 1)) {
                if (at > 0 && IsWordChar(body[at - 1])) {
                    continue;
                }
                const std::size_t end = body.find(';', at);
                Take(Resolve(body.substr(at + 7, end - at - 7), function.file, index, 0));
            }
        }
        for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
            const std::string_view s = index_.files[f].code;
            for (std::size_t at = s.find("WorldMessage "); at != kNoPosition;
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
                const int enclosing = index_.Enclosing(f, at);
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
        if (IsMessageType(index_.functions[function].parameters[k].type) &&
            messageParameters_[function].insert(k).second) {
            messageNames_.insert(index_.functions[function].name);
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
        if (!IsConstantName(name) || (e.size() > name.size() && e.find("::") == kNoPosition)) {
            return std::nullopt;
        }
        std::optional<long> value;
        for (const Constant* definition : index_.ConstantDefinitions(e, f)) {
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
            e.substr(end).find_first_not_of("uUlL") != kNoPosition || end > 9) {
            return std::nullopt;
        }
        return std::stol(std::string(e.substr(0, end)));
    }

    static std::size_t LastTopLevel(std::string_view e, std::string_view op) {
        std::size_t last = kNoPosition;
        for (std::size_t at = FindTopLevel(e, op); at != kNoPosition;
             at = FindTopLevel(e, op, at + 1)) {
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
        if (const std::size_t question = FindTopLevel(e, " ? "); question != kNoPosition) {
            const std::size_t colon = ChoiceColon(e, question + 3);
            if (colon != kNoPosition) {
                add(Resolve(e.substr(question + 3, colon - question - 3), f, function, depth + 1));
                add(Resolve(e.substr(colon + 3), f, function, depth + 1));
            }
            return ids;
        }
        if (FindTopLevel(e, " | ") != kNoPosition || FindTopLevel(e, " == ") != kNoPosition ||
            FindTopLevel(e, " && ") != kNoPosition || FindTopLevel(e, " || ") != kNoPosition) {
            return ids;
        }
        const std::size_t plus = LastTopLevel(e, " + ");
        const std::size_t minus = LastTopLevel(e, " - ");
        if (plus != kNoPosition || minus != kNoPosition) {
            return Offset(
                e, (plus != kNoPosition && (minus == kNoPosition || plus > minus)) ? plus : minus,
                f, function, depth);
        }
        if (FindTopLevel(e, " * ") != kNoPosition || FindTopLevel(e, " / ") != kNoPosition) {
            return ids;
        }
        if (const auto figure = Figure(e)) {
            ids.emplace(static_cast<int>(*figure), f);
            return ids;
        }
        // name, Scope::kName, name[...], a.b->field, F(), a.F()
        std::size_t end = e.size();
        if (e.back() == ']') {
            while (end != kNoPosition && end > 0 && e[end - 1] == ']') {
                end = e.rfind('[', end - 1);
            }
            if (end == kNoPosition) {
                return ids;
            }
            const std::string_view table = Trimmed(e.substr(0, end));
            const std::string_view last =
                table.substr(table.rfind(':') == kNoPosition ? 0 : table.rfind(':') + 1);
            if (IsConstantName(last)) {
                for (const Constant* definition : index_.ConstantDefinitions(table, f)) {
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
            callee = callee.substr(cut == kNoPosition ? 0 : cut + 1);
            return Returned(callee, depth);
        }
        const std::size_t member = std::max(e.rfind('.') == kNoPosition ? 0 : e.rfind('.') + 1,
                                            e.rfind("->") == kNoPosition ? 0 : e.rfind("->") + 2);
        if (member > 0 && IsWord(e.substr(member))) {
            return FieldValues(e.substr(member), f, depth + 1);
        }
        const std::size_t scope = e.rfind("::");
        const std::string_view name = scope == kNoPosition ? e : e.substr(scope + 2);
        if (IsConstantName(name)) {
            for (const Constant* definition : index_.ConstantDefinitions(e, f)) {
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
            IsConstantName(table.substr(table.rfind(':') == kNoPosition ? 0 : table.rfind(':') + 1))
                ? index_.ConstantDefinitions(table, f)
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
            computed_[{index_.files[f].path, expression}].insert(inRange.begin(), inRange.end());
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
            } else if (Figure(part) ||
                       IsConstantName(
                           part.substr(part.rfind(':') == kNoPosition ? 0 : part.rfind(':') + 1))) {
                const FoundIds inner = Resolve(part, f, -1, depth + 1);
                ids.insert(inner.begin(), inner.end());
            }
        }
        return ids;
    }

    // What functions without arguments of that name return.
    FoundIds Returned(std::string_view callee, int depth) {
        FoundIds ids;
        const auto definitions = index_.byName.find(callee);
        if (definitions == index_.byName.end()) {
            return ids;
        }
        for (const int index : definitions->second) {
            const Function& function = index_.functions[index];
            if (!function.parameters.empty()) {
                continue;
            }
            const std::string_view s = index_.files[function.file].code;
            const std::string_view body =
                s.substr(function.bodyBegin, function.bodyEnd - function.bodyBegin);
            for (std::size_t at = body.find("return "); at != kNoPosition;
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
        for (const auto& [name, list] : index_.structs) {
            if (name == "WorldMessage") {
                continue;  // its id: every WorldMessage is followed where it is made
            }
            for (const Struct& shape : list) {
                if (index_.visible[f][shape.file] &&
                    std::find(shape.fields.begin(), shape.fields.end(), field) !=
                        shape.fields.end()) {
                    shapes.emplace_back(name, &shape);
                }
            }
        }
        if (const auto assigned = index_.fieldAssignments.find(field);
            assigned != index_.fieldAssignments.end()) {
            for (const auto& [assignedFile, value] : assigned->second) {
                const int file = assignedFile;
                const bool seesStruct = std::any_of(
                    shapes.begin(), shapes.end(),
                    [&](const auto& s) { return index_.visible[file][s.second->file]; });
                if (seesStruct) {
                    const std::string_view code = index_.files[file].code;
                    const std::size_t end = ExpressionEnd(code, value);
                    add(Resolve(code.substr(value, end - value), file,
                                index_.Enclosing(file, value), depth + 1));
                }
            }
        }
        for (const auto& [name, shape] : shapes) {
            const auto place = static_cast<std::size_t>(
                std::find(shape->fields.begin(), shape->fields.end(), field) -
                shape->fields.begin());
            for (int g = 0; g < static_cast<int>(index_.files.size()); ++g) {
                if (!index_.visible[g][shape->file]) {
                    continue;
                }
                const std::string_view code = index_.files[g].code;
                for (const Aggregate& aggregate : index_.files[g].aggregates) {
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
            const Function& own = index_.functions[function];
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
        for (int g = 0; g < static_cast<int>(index_.files.size()); ++g) {
            if (g != f && !(isMember && (index_.SameStem(f, g) || index_.visible[f][g]))) {
                continue;
            }
            const std::string_view s = index_.files[g].code;
            std::size_t from = 0;
            std::size_t to = s.size();
            if (!isMember) {
                from = index_.functions[function].bodyBegin;
                to = index_.functions[function].bodyEnd;
            }
            for (std::size_t at = s.find(name, from); at != kNoPosition && at < to;
                 at = s.find(name, at + 1)) {
                const std::size_t end = at + name.size();
                if ((at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.' || s[at - 1] == '>')) ||
                    (end < s.size() && IsWordChar(s[end]))) {
                    continue;
                }
                const auto value = AssignedValue(s, at, end);
                if (value) {
                    const FoundIds more = Resolve(*value, g, index_.Enclosing(g, at), depth + 1);
                    ids.insert(more.begin(), more.end());
                }
            }
        }
        return ids;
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
            if (open != kNoPosition && CloseOf(s, open + 4) > next) {
                return s.substr(next + 2, CloseOf(s, open + 4) - next - 2);
            }
        }
        return std::nullopt;
    }

    SourceIndex index_;
    int first_;
    int end_;
    std::map<int, std::set<std::size_t>> messageParameters_;
    std::unordered_set<std::string_view> messageNames_;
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
