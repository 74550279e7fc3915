/*
 * Finds which message ids in [first, end) the indexed C++ sources make, by reading the code as
 * text and following each id expression back to figures and constants. Passes over the calls and
 * the WorldMessage declarations repeat, because resolving a name to a function's parameter marks
 * that parameter as carrying an id, and its callers' arguments must then be read too. Resolving is
 * recursive over the shape of an expression and shares one cache, one set of finished places and
 * one map of sites. Once no new parameter turns up, the ids and computed expressions are copied
 * out. Only then are the collected sites handed on for their calls, with a wider way of resolving
 * that also follows functions given arguments.
 */
#include "tests/tools/demo_world/message_id_scan.h"

#include <algorithm>
#include <cstddef>
#include <limits>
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
#include "tests/tools/demo_world/message_call_scan.h"

namespace demotest {
namespace {

// The types of parameter a message id can travel in.
bool IsMessageType(std::string_view type) {
    // Tested before any prefix is cut, so a reference or pointer to a WorldMessage counts too. A
    // vector of them does not: a list is not one id.
    if (type.find("WorldMessage") != kNoPosition) {
        return type.find("vector") == kNoPosition;
    }
    if (type.starts_with("const ")) {
        type.remove_prefix(6);
    }
    if (type.starts_with("std::")) {
        type.remove_prefix(5);
    }
    // The match is exact after one "const " and one "std::" are cut: "const std::int32_t" passes,
    // while "int&" and "const int&" do not. IsOutParameter depends on this and cuts the & itself.
    return type == "int" || type == "int32_t" || type == "uint32_t" || type == "unsigned";
}

// A parameter through which a function hands an id back to its caller: a
// reference to a message type the function may write.
bool IsOutParameter(std::string_view type) {
    type = Trimmed(type);
    // A const reference can't be written through, so it stays an ordinary parameter whose ids come
    // from the callers. "int&" and "WorldMessage&" pass; "const WorldMessage&" does not.
    if (!type.ends_with('&') || type.starts_with("const ")) {
        return false;
    }
    type.remove_suffix(1);
    return IsMessageType(Trimmed(type));
}

// The engine's formatting functions and WorldMessage's constructor, with the
// argument that is the message id.
const std::map<std::string_view, std::size_t> kFormatters = {
    {"FormatMessageText", 0},    {"FormatMessageTextV", 0}, {"FormatMessageTextEx", 2},
    {"FormatMessageTextExV", 2}, {"WorldMessage", 0},
};

// Where an id is written: its file.
using FoundIds = std::map<int, int>;

// Holds the state of one scan. Resolve and the methods it calls only work out ids, but on the way
// they may mark parameters, add sites and note computed expressions; Take alone puts ids into the
// result. The string views kept here point into the text the index holds, so the index must
// outlive the scanner.
class Scanner {
public:
    Scanner(SourceIndex& index, int first, int end) : index_(index), first_(first), end_(end) {
        // Parameters that are WorldMessages by type are known from the start. Integer ones can't
        // be told from ordinary numbers, so Variable marks them later, when an id expression turns
        // out to lead to them.
        for (int index = 0; index < static_cast<int>(index_.functions.size()); ++index) {
            const std::vector<Parameter>& parameters = index_.functions[index].parameters;
            for (std::size_t k = 0; k < parameters.size(); ++k) {
                if (parameters[k].type.find("WorldMessage") != kNoPosition) {
                    MarkMessageParameter(index, k);
                }
            }
        }
        for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
            const std::string_view s = index_.files[f].code;
            // The match begins at the space before the =, so the name ends right there and the [
            // stands three characters on. Positions are added in rising order, which the search
            // for the nearest lambda relies on.
            for (std::size_t at = s.find(" = ["); at != kNoPosition; at = s.find(" = [", at + 1)) {
                std::size_t begin = at;
                while (begin > 0 && IsWordChar(s[begin - 1])) {
                    --begin;
                }
                lambdas_[{f, s.substr(begin, at - begin)}].push_back(at + 3);
            }
        }
    }

    // Each pass may mark parameters whose callers an earlier pass skipped. With "void Say(int id)
    // { FormatMessageText(id); }", the first marks Say's parameter 0, and after that "Say(5001)"
    // is read and gives 5001. The loop ends because a parameter is marked at most once and there
    // are finitely many.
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
        // The calls are followed further than the ids: through what
        // functions given arguments return. The sites are read as they
        // stand: following the calls' ids may add more.
        resolved_.clear();
        // The cache had to be emptied before this is set: it holds answers found without following
        // calls with arguments, and Resolve would go on giving them back.
        followCalls_ = true;
        std::vector<MessageSite> sites;
        for (const auto& [key, site] : sites_) {
            sites.push_back(site);
        }
        // The files are dropped and the range is left to the callee. Resolving here adds nothing
        // to the ids or computed entries of the result, since those are already copied and only
        // Take writes found_.
        scan.calls = MessageCallsAt(index_, sites, first_, end_, [this](const CodeExpression& e) {
            std::set<int> ids;
            for (const auto& [id, file] : Resolve(e.text, e.file, e.function, 0)) {
                ids.insert(id);
            }
            return ids;
        });
        return scan;
    }

private:
    // The argument positions of a call that take a message id.
    std::set<std::size_t> MessagePositions(int f, std::string_view name, std::size_t arguments) {
        std::set<std::size_t> positions;
        // For a formatter the place is fixed by the table, whether or not the sources define the
        // function. Definitions of the same name may add further places below.
        if (const auto formatter = kFormatters.find(name); formatter != kFormatters.end()) {
            positions.insert(formatter->second);
        }
        const auto definitions = index_.byName.find(name);
        if (definitions == index_.byName.end()) {
            return positions;
        }
        // The call is matched to definitions by name, so overloads are told apart only by the
        // number of arguments and by whether this file can call them. The positions of those that
        // remain are joined.
        for (const int index : definitions->second) {
            const auto own = messageParameters_.find(index);
            if (own == messageParameters_.end()) {
                continue;
            }
            const Function& function = index_.functions[index];
            const auto required = static_cast<std::size_t>(
                std::count_if(function.parameters.begin(), function.parameters.end(),
                              [](const Parameter& p) { return !p.hasDefault; }));
            // A function with three parameters, the last with a default, takes two or three
            // arguments: one is fewer than required and four are too many. A variadic function has
            // no upper limit.
            if (arguments < required ||
                (!function.variadic && arguments > function.parameters.size()) ||
                !index_.CanCall(f, function)) {
                continue;
            }
            positions.insert(own->second.begin(), own->second.end());
        }
        return positions;
    }

    // The argument positions of a call of a lambda held in a local
    // variable ("auto speak = [](..., const WorldMessage& text) {...}") that
    // take a WorldMessage.
    std::set<std::size_t> LambdaMessagePositions(int f, const CallSite& call) const {
        std::set<std::size_t> positions;
        const std::string_view s = index_.files[f].code;
        const auto held = lambdas_.find({f, call.name});
        const int function = index_.Enclosing(f, call.open);
        // A lambda variable is looked up only inside a function; a call outside any function has
        // no body in which a local could be declared.
        if (held == lambdas_.end() || function < 0) {
            return positions;
        }
        // The nearest one before the call, in the function that calls it.
        std::size_t capture = kNoPosition;
        // The list is in rising order, so the last hit that still lies before the call is the
        // nearest. A variable of the same name in an earlier function fails the test against
        // bodyBegin.
        for (const std::size_t at : held->second) {
            if (at > index_.functions[function].bodyBegin && at < call.open) {
                capture = at;
            }
        }
        const std::size_t captureEnd = capture == kNoPosition ? kNoPosition : CloseOf(s, capture);
        // The parameter list must follow the closing ] at once. A lambda written without one takes
        // no message, and an array or other bracketed value has no parameters to read.
        if (captureEnd == kNoPosition || captureEnd + 1 >= s.size() || s[captureEnd + 1] != '(') {
            return positions;
        }
        const std::size_t close = CloseOf(s, captureEnd + 1);
        const std::vector<std::string_view> parameters =
            TopLevelParts(s.substr(captureEnd + 2, close - captureEnd - 2), true);
        for (std::size_t k = 0; k < parameters.size(); ++k) {
            // Only WorldMessage parameters are taken for lambdas; an integer parameter of a lambda
            // is not followed from its calls.
            if (parameters[k].find("WorldMessage") != kNoPosition &&
                parameters[k].find("vector") == kNoPosition) {
                positions.insert(k);
            }
        }
        return positions;
    }

    // Reads the calls that can carry an id. Which calls those are grows with messageNames_, so
    // this runs again in each pass and relies on done_ to skip what it has already resolved.
    void ScanCalls() {
        for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
            const std::string_view s = index_.files[f].code;
            for (const CallSite& call : index_.files[f].calls) {
                const std::set<std::size_t> lambda = LambdaMessagePositions(f, call);
                // A cheap test by name first, so that the brackets of unrelated calls need not be
                // matched or split.
                if (!messageNames_.contains(call.name) && !kFormatters.contains(call.name) &&
                    lambda.empty()) {
                    continue;
                }
                const std::size_t close = CloseOf(s, call.open);
                if (close == kNoPosition) {
                    continue;
                }
                const std::vector<std::string_view> arguments =
                    TopLevelParts(s.substr(call.open + 1, close - call.open - 1));
                if (kFormatters.contains(call.name)) {
                    AddSite(f, call.open, index_.Enclosing(f, call.open), call.name, arguments);
                }
                std::set<std::size_t> positions = MessagePositions(f, call.name, arguments.size());
                positions.insert(lambda.begin(), lambda.end());
                for (const std::size_t position : positions) {
                    // The key holds the position as well as the call: a later pass may find that a
                    // second argument of the same call is an id, and that one must still be
                    // resolved. Positions past the arguments given belong to defaulted or omitted
                    // parameters.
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
        // A returned value is resolved within the function that returns it, so its parameters and
        // locals are found. A returned parameter is marked there and then read from the callers in
        // the next pass.
        for (int index = 0; index < static_cast<int>(index_.functions.size()); ++index) {
            const Function& function = index_.functions[index];
            if (!function.returnsWorldMessage ||
                !done_.insert({-1, function.bodyBegin, 0}).second) {
                continue;
            }
            for (const std::string_view value : ReturnedValues(index_.BodyOf(function))) {
                Take(Resolve(value, function.file, index, 0));
            }
        }
        for (int f = 0; f < static_cast<int>(index_.files.size()); ++f) {
            const std::string_view s = index_.files[f].code;
            for (std::size_t at = s.find("WorldMessage "); at != kNoPosition;
                 at = s.find("WorldMessage ", at + 1)) {
                // Skips a longer name that merely ends in WorldMessage.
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
                // The insert stands last so that a place is marked finished only when a name
                // really follows the type. The key holds the place of the type's name, not of a
                // bracket, so it can't meet the key of a call.
                if (nameEnd == at + 13 || next >= s.size() || !done_.insert({f, at, 0}).second) {
                    continue;
                }
                const int enclosing = index_.Enclosing(f, at);
                // A function declared to return a WorldMessage has this shape too: in
                // "WorldMessage Make(int id)" the parentheses hold a parameter. AddSite turns such
                // lists away, so that no site is made of them.
                if (s[next] == '(' || s[next] == '{') {
                    const std::size_t close = CloseOf(s, next);
                    const auto arguments = TopLevelParts(s.substr(next + 1, close - next - 1));
                    AddSite(f, next, enclosing, "WorldMessage", arguments);
                    if (!arguments.empty()) {
                        Take(Resolve(arguments.front(), f, enclosing, 0));
                    }
                } else if (s[next] == '=') {
                    const std::size_t end = ExpressionEnd(s, next + 1);
                    Take(Resolve(s.substr(next + 1, end - next - 1), f, enclosing, 0));
                } else if (s[next] == ';') {
                    // A field, or a local variable given its value later.
                    const std::string_view name = s.substr(at + 13, nameEnd - at - 13);
                    // Outside a function the name is a field, whose values are spread over
                    // assignments and struct tables. Inside one it is a local, and Variable looks
                    // for what the function gives it later.
                    Take(enclosing < 0 ? FieldValues(name, f, 0) : Variable(name, f, enclosing, 0));
                }
            }
        }
    }

    // A place a message is made with its arguments, whose calls the scan
    // reads at its end.
    void AddSite(int f, std::size_t at, int function, std::string_view former,
                 const std::vector<std::string_view>& arguments) {
        // A class body or a list of parameters, not arguments.
        if (at == kNoPosition || arguments.empty() ||
            std::any_of(arguments.begin(), arguments.end(), IsDeclaration) ||
            std::any_of(arguments.begin(), arguments.end(),
                        [](std::string_view a) { return a.find(';') != kNoPosition; })) {
            // An empty list ends here as well, since it gives no id to follow. The test for a
            // semicolon also leaves out a call with a lambda among its arguments when the lambda's
            // body has statements.
            return;
        }
        // A formatter handing its own arguments to another.
        if (function >= 0 && kFormatters.contains(index_.functions[function].name)) {
            // Only the site is dropped. ScanCalls still resolves the id argument of the inner
            // call, which marks the formatter's own parameter.
            return;
        }
        // The same place is reached more than once, by different passes and by both ScanCalls and
        // Resolve, and the first entry stays. The map's order, by file and then position, is the
        // order in which Run hands the sites on.
        sites_.try_emplace({f, at}, MessageSite{f, at, function, former, arguments});
    }

    void MarkMessageParameter(int function, std::size_t k) {
        // The type is checked here for every caller, so a vector of WorldMessages found by the
        // constructor is turned away. A newly marked parameter is the one thing that asks for
        // another pass; its function's name is added so that ScanCalls no longer skips the calls.
        if (IsMessageType(index_.functions[function].parameters[k].type) &&
            messageParameters_[function].insert(k).second) {
            messageNames_.insert(index_.functions[function].name);
            changed_ = true;
        }
    }

    void Take(const FoundIds& ids) {
        for (const auto& [id, file] : ids) {
            // The range is applied here and not while resolving, because a base may lie outside
            // it. With the range [5000, 6000), "4990 + 20" resolves through 4990, which would be
            // dropped, to 5010, which is kept. An id found in several places keeps the file that
            // was taken first.
            if (id >= first_ && id < end_) {
                found_.emplace(id, file);
            }
        }
    }

    FoundIds Resolve(std::string_view e, int f, int function, int depth) {
        e = Unwrapped(e);
        // The limit on depth bounds long chains of names and calls; what lies beyond it counts as
        // giving no ids.
        if (e.empty() || depth > kDeepestChain) {
            return {};
        }
        // The key is the place of the text, not its words: the same name written at two places may
        // mean different variables. The file needs no part in it, because the pointer already
        // tells the files apart. The function does, since names are looked up in it.
        const auto key = std::make_tuple(e.data(), e.size(), function);
        if (const auto known = resolved_.find(key); known != resolved_.end()) {
            return known->second;
        }
        // For "a = b;" and "b = a;" the search goes from b to a and back to the same b, finds this
        // entry and stops instead of running on.
        resolved_[key];  // a cycle meets an empty answer
        FoundIds ids = ResolveUncached(e, f, function, depth);
        resolved_[key] = ids;
        return ids;
    }

    // Tries the shapes of an expression from the loosest binding to the tightest, and the order
    // matters. "x == 1 ? 5001 : 5002" must be split as a choice before the == is seen, because a
    // comparison gives no ids. Sums come before products for the same reason: in "kBase + i * 2"
    // the base still counts.
    FoundIds ResolveUncached(std::string_view e, int f, int function, int depth) {
        FoundIds ids;
        const auto add = [&ids](const FoundIds& more) { ids.insert(more.begin(), more.end()); };
        if (e.front() == '{') {
            const auto parts = TopLevelParts(e.substr(1, CloseOf(e, 0) - 1));
            // A message and its records, not a table of figures.
            const auto figures = [&](std::string_view part) {
                if (part.starts_with('{')) {
                    const auto inner = TopLevelParts(part.substr(1, CloseOf(part, 0) - 1));
                    return !inner.empty() && std::all_of(inner.begin(), inner.end(), [&](auto p) {
                        return index_.ConstantValue(p, f, 0).has_value();
                    });
                }
                return index_.ConstantValue(part, f, 0).has_value();
            };
            // Only the second part is looked at. "{5001, 5002, 5003}" and "{5001, {10, 20}}" are
            // tables and make no site, while "{5001, {name}}" and "{5001, {}}" do. In either case
            // the first part is what is resolved as the id.
            if (parts.size() < 2 || !figures(parts[1])) {
                AddSite(f, index_.PositionOf(f, e), function, "WorldMessage", parts);
            }
            return parts.empty() ? ids : Resolve(parts.front(), f, function, depth + 1);
        }
        if (e.front() == '[') {
            return LambdaReturns(e, f, function, depth);
        }
        // The name has 12 characters, so its bracket is at 12. That bracket must close at the very
        // end, or the expression is something larger that only begins with a WorldMessage.
        if (e.starts_with("WorldMessage") && e.size() > 12 && (e[12] == '(' || e[12] == '{') &&
            CloseOf(e, 12) == e.size() - 1) {
            const auto parts = TopLevelParts(e.substr(13, e.size() - 14));
            // Adding 12 gives the place of the bracket, the same key the other scans use for a
            // site, so one message made here is not listed twice.
            AddSite(f, index_.PositionOf(f, e) + 12, function, "WorldMessage", parts);
            return parts.empty() ? ids : Resolve(parts.front(), f, function, depth + 1);
        }
        if (const std::size_t question = FindTopLevel(e, " ? "); question != kNoPosition) {
            const std::size_t colon = ChoiceColon(e, question + 3);
            if (colon != kNoPosition) {
                // The condition is not weighed: either branch may run, so the ids of both count.
                // "big ? 5001 : 5002" gives 5001 and 5002.
                add(Resolve(e.substr(question + 3, colon - question - 3), f, function, depth + 1));
                add(Resolve(e.substr(colon + 3), f, function, depth + 1));
            }
            return ids;
        }
        // Flags and truth values are numbers but not message ids, so their parts are not followed.
        if (FindTopLevel(e, " | ") != kNoPosition || FindTopLevel(e, " == ") != kNoPosition ||
            FindTopLevel(e, " && ") != kNoPosition || FindTopLevel(e, " || ") != kNoPosition) {
            return ids;
        }
        const std::size_t plus = LastTopLevel(e, " + ");
        const std::size_t minus = LastTopLevel(e, " - ");
        // The last operator splits the sum, as + and - group from the left. "5000 + 10 - 3" is cut
        // at the minus, its left side gives 5010 and the whole 5007; a cut at the plus would take
        // 10 - 3 as the figure to add.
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
            // Steps back over one index at a time, so for "kTable[1][2]" the end moves to the
            // second [ and then to the first, leaving "kTable".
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
                // One index, a figure: that element of a one-level table.
                const std::string_view index = e.substr(end + 1, e.size() - end - 2);
                // The element's place when the index is one figure; past any
                // table's end when it is not.
                std::size_t at = std::numeric_limits<std::size_t>::max();
                if (const std::optional<long> figure = Figure(index);
                    e.find(']') == e.size() - 1 && figure && *figure >= 0) {
                    at = static_cast<std::size_t>(*figure);
                }
                for (const Constant* definition : index_.ConstantDefinitions(table, f)) {
                    const std::string_view list = definition->expression;
                    const auto parts = list.starts_with('{')
                                           ? TopLevelParts(list.substr(1, CloseOf(list, 0) - 1))
                                           : std::vector<std::string_view>{};
                    // For a table {5001, 5002, 5003}, "kTexts[1]" gives 5002 alone and "kTexts[i]"
                    // gives all three. An index past the end, or an element that is itself a list,
                    // also falls back to the whole table. The element is resolved in the table's
                    // own file and with no function, so its names are not taken for the asker's
                    // locals.
                    if (at < parts.size() && !parts[at].starts_with('{')) {
                        add(Resolve(parts[at], definition->file, -1, depth + 1));
                    } else {
                        add(AllValues(definition->expression, definition->file, depth + 1));
                    }
                }
            } else if (IsWord(table)) {
                // The index is ignored for a variable: whatever the variable is given counts.
                add(Resolve(table, f, function, depth + 1));
            }
            return ids;
        }
        if (e.ends_with("()")) {
            std::string_view callee = e.substr(0, e.size() - 2);
            // Keeps the name after the last ., -> or ::, so the object or scope plays no part in
            // choosing the function.
            const std::size_t cut = callee.find_last_of(".>:");
            callee = callee.substr(cut == kNoPosition ? 0 : cut + 1);
            return Returned(callee, depth);
        }
        // A function template given the id: "Fixed<5001>".
        if (const std::size_t angle = e.find('<');
            e.back() == '>' && angle != kNoPosition && IsWord(e.substr(0, angle))) {
            for (const std::string_view argument :
                 TopLevelParts(e.substr(angle + 1, e.size() - angle - 2), true)) {
                add(Resolve(argument, f, function, depth + 1));
            }
            return ids;
        }
        // A call of a function with parameters: what it returns, the
        // arguments the call gives where it returns a parameter.
        if (e.back() == ')' && followCalls_) {
            const std::size_t open = OpenOf(e, e.size() - 1);
            const std::string_view callee = e.substr(0, open);
            const std::size_t cut = callee.find_last_of(".>:");
            const std::string_view name = callee.substr(cut == kNoPosition ? 0 : cut + 1);
            const FoundIds returned = CallReturns(
                name, TopLevelParts(e.substr(open + 1, e.size() - open - 2)), f, function, depth);
            // An empty answer doesn't end the search, as the callee may be a field that holds a
            // function, which the next step looks into.
            if (!returned.empty()) {
                return returned;
            }
        }
        // A call through a field that holds a function: what the field is
        // given.
        if (e.back() == ')') {
            const std::string_view callee = e.substr(0, OpenOf(e, e.size() - 1));
            const std::size_t dot = callee.rfind('.');
            const std::size_t arrow = callee.rfind("->");
            // The later of the two separators starts the field's name: in "a.b->make(x)" the dot
            // gives 2 and the arrow 5, so the field is "make". Zero means that there is no
            // receiver.
            const std::size_t field =
                std::max(dot == kNoPosition ? 0 : dot + 1, arrow == kNoPosition ? 0 : arrow + 2);
            if (field > 0 && IsWord(callee.substr(field))) {
                return FieldValues(callee.substr(field), f, depth + 1);
            }
            return ids;
        }
        const std::size_t member = std::max(e.rfind('.') == kNoPosition ? 0 : e.rfind('.') + 1,
                                            e.rfind("->") == kNoPosition ? 0 : e.rfind("->") + 2);
        if (member > 0 && IsWord(e.substr(member))) {
            const std::string_view receiver = e.substr(0, member - (e[member - 1] == '.' ? 1 : 2));
            // The narrow answer is tried first, because FieldValues takes the field from every
            // object that may have it. A missing answer means the receiver can't be tied to one
            // table; an empty one is still an answer and stands.
            if (auto own = TableElementField(receiver, e.substr(member), f, function, depth)) {
                return *own;
            }
            return FieldValues(e.substr(member), f, depth + 1);
        }
        const std::size_t scope = e.rfind("::");
        const std::string_view name = scope == kNoPosition ? e : e.substr(scope + 2);
        if (IsConstantName(name)) {
            // A name may have several definitions, and the ids of each one found from this file
            // are joined. A braced value counts with all its elements, as no index picks one.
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

    FoundIds CallReturns(std::string_view name, const std::vector<std::string_view>& arguments,
                         int f, int function, int depth) {
        FoundIds ids;
        const auto definitions = index_.byName.find(name);
        if (!IsWord(name) || definitions == index_.byName.end()) {
            return ids;
        }
        for (const int index : definitions->second) {
            const Function& callee = index_.functions[index];
            // Functions without parameters are left to Returned. Fewer arguments than parameters
            // are allowed, as the rest may have defaults.
            if (callee.parameters.empty() || callee.parameters.size() < arguments.size()) {
                continue;
            }
            for (const std::string_view returned : ReturnedValues(index_.BodyOf(callee))) {
                const std::string_view value = Unwrapped(returned);
                std::vector<std::string_view> branches = {value};
                // The branches are split here, not left to Resolve, so that a branch which is just
                // a parameter can be matched to its argument.
                if (const std::size_t question = FindTopLevel(value, " ? ");
                    question != kNoPosition) {
                    const std::size_t colon = ChoiceColon(value, question + 3);
                    if (colon != kNoPosition) {
                        branches = {value.substr(question + 3, colon - question - 3),
                                    value.substr(colon + 3)};
                    }
                }
                for (const std::string_view branch : branches) {
                    const auto parameter = std::find_if(
                        callee.parameters.begin(), callee.parameters.end(),
                        [&](const Parameter& p) { return p.name == Unwrapped(branch); });
                    // With "int Pick(bool b, int id) { return b ? id : 5002; }", the call "Pick(x,
                    // 5001)" gives 5001 and 5002. The branch "id" is parameter 1, so argument 1 is
                    // resolved in the caller, where it was written; the branch "5002" is resolved
                    // in the callee. A parameter the call leaves out gives nothing.
                    const FoundIds more =
                        parameter == callee.parameters.end()
                            ? Resolve(branch, callee.file, index, depth + 1)
                        : static_cast<std::size_t>(parameter - callee.parameters.begin()) <
                                arguments.size()
                            ? Resolve(arguments[static_cast<std::size_t>(
                                          parameter - callee.parameters.begin())],
                                      f, function, depth + 1)
                            : FoundIds{};
                    ids.insert(more.begin(), more.end());
                }
            }
        }
        return ids;
    }

    // A field of a local that one constant table's element is given to,
    // "const Texts& texts = kTable[i]": the field of that table's elements.
    std::optional<FoundIds> TableElementField(std::string_view receiver, std::string_view field,
                                              int f, int function, int depth) {
        if (!IsWord(receiver) || function < 0) {
            return std::nullopt;
        }
        const std::string_view s = index_.files[f].code;
        const Function& own = index_.functions[function];
        std::optional<std::string_view> table;
        // Walks over the uses of the name in the function's body and looks only at those that give
        // it a value. They must all name the same constant table, or the answer would miss ids.
        for (std::size_t at = s.find(receiver, own.bodyBegin);
             at != kNoPosition && at < own.bodyEnd; at = s.find(receiver, at + 1)) {
            const std::size_t end = at + receiver.size();
            if ((at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.')) ||
                (end < s.size() && IsWordChar(s[end]))) {
                continue;
            }
            const auto value = AssignedValue(s, at, end);
            if (!value) {
                continue;
            }
            std::string_view element = Unwrapped(*value);
            // Cuts the index, so "kTable[i]" becomes "kTable". The index itself is not read: any
            // element may be meant.
            element = element.substr(0, element.find('['));
            if (!IsConstantName(element) || (table && *table != element)) {
                return std::nullopt;
            }
            table = element;
        }
        if (!table) {
            return std::nullopt;
        }
        FoundIds ids;
        for (const Constant* definition : index_.ConstantDefinitions(*table, f)) {
            const std::string_view list = definition->expression;
            const std::size_t place = FieldPlace(definition, field);
            if (!list.starts_with('{') || place == kNoPosition) {
                return std::nullopt;
            }
            for (const std::string_view element : TableElements(list)) {
                const auto parts = element.starts_with('{')
                                       ? TopLevelParts(element.substr(1, CloseOf(element, 0) - 1))
                                       : std::vector<std::string_view>{};
                // One element whose field is left out or is a list makes the whole answer unknown,
                // so the wider search by field is used instead of a partial result. For {{5001,
                // 5002}, {5003, 5004}} and the second field, the answer is 5002 and 5004.
                if (place >= parts.size() || parts[place].starts_with('{')) {
                    return std::nullopt;
                }
                const FoundIds more = Resolve(parts[place], definition->file, -1, depth + 1);
                ids.insert(more.begin(), more.end());
            }
        }
        return ids;
    }

    // The place of the field among the members of the struct a constant
    // table is written of.
    std::size_t FieldPlace(const Constant* definition, std::string_view field) const {
        const File& file = index_.files[definition->file];
        // The expression is a view into the file's text, so the distance between the pointers is
        // the place of its opening brace. That is how the table is matched to its aggregate, which
        // knows the struct's name. Copying either text would break this.
        const auto open =
            static_cast<std::size_t>(definition->expression.data() - file.code.data());
        for (const Aggregate& aggregate : file.aggregates) {
            const auto shapes = index_.structs.find(aggregate.type);
            if (aggregate.open != open || shapes == index_.structs.end()) {
                continue;
            }
            for (const Struct& shape : shapes->second) {
                const auto found = std::find(shape.fields.begin(), shape.fields.end(), field);
                if (found != shape.fields.end()) {
                    return static_cast<std::size_t>(found - shape.fields.begin());
                }
            }
        }
        return kNoPosition;
    }

    // What a lambda returns: each "return value;" of its body.
    FoundIds LambdaReturns(std::string_view e, int f, int function, int depth) {
        FoundIds ids;
        // The first { is taken as the start of the body. The values are resolved with the
        // enclosing function, so that names the lambda captures are found there.
        const std::size_t open = e.find('{');
        if (open == kNoPosition || CloseOf(e, open) == kNoPosition) {
            return ids;
        }
        for (const std::string_view value :
             ReturnedValues(e.substr(open, CloseOf(e, open) - open))) {
            const FoundIds more = Resolve(value, f, function, depth + 1);
            ids.insert(more.begin(), more.end());
        }
        return ids;
    }

    // base + figure, base - figure; base + something worked out at run time
    // is a computed message.
    FoundIds Offset(std::string_view e, std::size_t at, int f, int function, int depth) {
        // The operator was found with its spaces, so its sign is one past the start and the right
        // side begins three past it.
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
        // Without this, a table of ids plus 1 would have 1 added to each of its ids, when it only
        // steps to the next element.
        if (!definitions.empty() && definitions.front()->expression.starts_with('{')) {
            return bases;
        }
        if (const auto shift = index_.ConstantValue(right, f, depth + 1)) {
            FoundIds shifted;
            // The figure is applied to each base: "(big ? 5010 : 5020) + 2" gives 5012 and 5022.
            for (const auto& [id, file] : bases) {
                shifted.emplace(static_cast<int>(id + (plus ? *shift : -*shift)), file);
            }
            return shifted;
        }
        // Taking away an amount known only at run time is not treated as a computed message and
        // gives no ids.
        if (!plus) {
            return {};
        }
        FoundIds found = bases;
        if (found.empty() && index_.ConstantValue(left, f, depth + 1)) {
            return {};
        }
        if (found.empty()) {
            // The base may stand on the right, as in "row + base", where only base leads to ids.
            found = Resolve(right, f, function, depth + 1);
        }
        std::set<int> inRange;
        for (const auto& [id, file] : found) {
            if (id >= first_ && id < end_) {
                inRange.insert(id);
            }
        }
        // A sum whose bases all lie outside the range is not noted as a message, though its bases
        // are still returned to the caller.
        if (!inRange.empty()) {
            std::string expression;
            for (const char c : e) {
                // Drops line breaks and joins runs of spaces, so an expression wrapped before its
                // + reads as "kBase + row". The text is part of the key, so the same expression
                // written twice in a file shares one entry and its bases are joined.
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
            // Nested lists are entered to any depth the limit allows. Other parts, such as
            // strings, calls and variables, are passed over, because in a table only figures and
            // constants are read.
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
            // A function with parameters is skipped even when all of them have defaults. Every
            // other function of the name counts, in whichever file it stands, and its values are
            // resolved inside it.
            if (!function.parameters.empty()) {
                continue;
            }
            for (const std::string_view value : ReturnedValues(index_.BodyOf(function))) {
                const FoundIds more = Resolve(value, function.file, index, depth + 1);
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
                // Collects the structs that may be meant. The receiver's type is not known, so
                // each struct the asking file sees with a field of this name is taken.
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
                // Assignments are indexed by the field's name alone. One in a file that sees none
                // of the structs found above must belong to some other type, so it is left out.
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
                    // A table holds one object per element, while a single object's list is itself
                    // the element. Putting it in a list of one lets the loop below treat both
                    // alike.
                    const std::vector<std::string_view> elements =
                        aggregate.table ? TableElements(list) : std::vector<std::string_view>{list};
                    for (const std::string_view element : elements) {
                        if (!element.starts_with('{')) {
                            continue;
                        }
                        const auto parts =
                            TopLevelParts(element.substr(1, CloseOf(element, 0) - 1));
                        // The field is found by its place: with fields count and text, {{3, 5001},
                        // {4, 5002}} gives 5001 and 5002 for text. Parts that begin with a dot
                        // name their field themselves, so their place is not used, and an element
                        // too short to reach the field gives nothing.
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
    // a variable or member and what is assigned to it, in place or by a
    // call that writes it through an out-parameter. An out-parameter is
    // what its function assigns to it.
    FoundIds Variable(std::string_view name, int f, int function, int depth) {
        FoundIds ids;
        if (function >= 0) {
            const Function& own = index_.functions[function];
            const auto parameter =
                std::find_if(own.parameters.begin(), own.parameters.end(),
                             [name](const Parameter& p) { return p.name == name; });
            // An ordinary parameter has no value here. It gives no ids now; marking it makes
            // ScanCalls resolve the callers' arguments in the next pass. An out-parameter goes on
            // below, since its values are those its function assigns.
            if (parameter != own.parameters.end() && !IsOutParameter(parameter->type)) {
                if (IsMessageType(parameter->type)) {
                    MarkMessageParameter(
                        function, static_cast<std::size_t>(parameter - own.parameters.begin()));
                }
                return ids;
            }
        }
        // A trailing underscore marks a member, which may be given its value in other files: those
        // with the same stem or those this file sees. Any other name within a function is searched
        // only in that function's body.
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
                // Skips parts of longer words and names reached through another object, such as
                // "other.id" when looking for "id".
                if ((at > 0 && (IsWordChar(s[at - 1]) || s[at - 1] == '.' || s[at - 1] == '>')) ||
                    (end < s.size() && IsWordChar(s[end]))) {
                    continue;
                }
                const auto value = AssignedValue(s, at, end);
                // Only for locals, where the same name may be declared in several blocks. The view
                // of the name still points at the place it was used, and this gives Sees its
                // position.
                if (value && !isMember && !Sees(g, function, at, index_.PositionOf(f, name))) {
                    continue;
                }
                if (value) {
                    const FoundIds more = Resolve(*value, g, index_.Enclosing(g, at), depth + 1);
                    ids.insert(more.begin(), more.end());
                } else if (!isMember) {
                    // A use without a value may still be an argument that a call writes, as in
                    // "int id; Pick(id);".
                    const FoundIds more = WrittenByCall(g, at, name, depth);
                    ids.insert(more.begin(), more.end());
                }
            }
        }
        return ids;
    }

    // A local declared at |at| is the one named at |use|: it is declared
    // before the use, in a block that holds the use (a name declared again
    // in another block is another variable). An assignment, or an unknown
    // use, always counts.
    bool Sees(int f, int function, std::size_t at, std::size_t use) const {
        const std::string_view s = index_.files[f].code;
        std::size_t before = at;
        while (before > 0 && s[before - 1] == ' ') {
            --before;
        }
        // A type's last character before the name marks a declaration: "int id = 5001" has a t
        // there, while the plain assignment "id = 5002;" follows a semicolon, a brace or a line
        // break.
        const bool declared = before > 0 && (IsWordChar(s[before - 1]) || s[before - 1] == '*' ||
                                             s[before - 1] == '&' || s[before - 1] == '>');
        if (!declared || use == kNoPosition || function < 0) {
            return true;
        }
        if (use < at) {
            return false;
        }
        std::vector<std::size_t> open;
        // Keeps the braces still open at the declaration, so the last one left is the innermost
        // block around it.
        for (std::size_t k = index_.functions[function].bodyBegin; k < at; ++k) {
            if (s[k] == '{') {
                open.push_back(k);
            } else if (s[k] == '}' && !open.empty()) {
                open.pop_back();
            }
        }
        // In "{ int id = 5001; Show(id); } { int id = 5002; Show(id); }" the second use sees only
        // 5002, because the first block closes before it. The first use sees only 5001, because
        // the second declaration comes after it.
        return open.empty() || (open.back() < use && use < CloseOf(s, open.back()));
    }

    // The ids a call writes into the variable |name|, at |at| in file f
    // one of the call's arguments, through the out-parameter there of
    // each function the call may name.
    FoundIds WrittenByCall(int f, std::size_t at, std::string_view name, int depth) {
        FoundIds ids;
        const std::string_view s = index_.files[f].code;
        const CallSite* call = nullptr;
        std::size_t close = kNoPosition;
        for (const CallSite& site : index_.files[f].calls) {
            // Of the calls whose parentheses hold the name, the one that opens last is the
            // innermost, and it alone receives the name directly: in "Show(Pick(id))" that is
            // Pick.
            if (site.open < at && (call == nullptr || site.open > call->open)) {
                const std::size_t siteClose = CloseOf(s, site.open);
                if (siteClose != kNoPosition && siteClose > at) {
                    call = &site;
                    close = siteClose;
                }
            }
        }
        if (call == nullptr) {
            return ids;
        }
        const std::vector<std::string_view> arguments =
            TopLevelParts(s.substr(call->open + 1, close - call->open - 1));
        // The argument must be the bare name. "Pick(id + 1)" passes a value and can't write id.
        const auto argument =
            std::find_if(arguments.begin(), arguments.end(),
                         [name](std::string_view a) { return Trimmed(a) == name; });
        const auto definitions = index_.byName.find(call->name);
        if (argument == arguments.end() || definitions == index_.byName.end()) {
            return ids;
        }
        const auto position = static_cast<std::size_t>(argument - arguments.begin());
        for (const int index : definitions->second) {
            const Function& callee = index_.functions[index];
            if (position < callee.parameters.size() &&
                IsOutParameter(callee.parameters[position].type) && index_.CanCall(f, callee)) {
                // The parameter's own name is followed inside the callee, so an id handed back
                // through several functions in turn is found as well.
                const FoundIds more =
                    Variable(callee.parameters[position].name, callee.file, index, depth + 1);
                ids.insert(more.begin(), more.end());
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
        // A second = would make it a comparison. A compound assignment such as += doesn't match
        // either, as the character after the name is then not =.
        if (s[next] == '=' && next + 1 < s.size() && s[next + 1] != '=') {
            const std::size_t valueEnd = ExpressionEnd(s, next + 1);
            return s.substr(next + 1, valueEnd - next - 1);
        }
        std::size_t before = at;
        while (before > 0 && s[before - 1] == ' ') {
            --before;
        }
        const char previous = before > 0 ? s[before - 1] : ';';
        // The comma and the colon are for a constructor's initializers, as in ": id_(5001),
        // other_(5002)". Without a declaration before it, a name followed by a parenthesis is a
        // call, and its arguments are not the name's value.
        const bool declared = IsWordChar(previous) || previous == '>' || previous == '&' ||
                              previous == '*' || previous == ',' || previous == ':';
        if ((s[next] == '{' || s[next] == '(') && declared) {
            const std::size_t close = CloseOf(s, next);
            return s.substr(next + 1, close - next - 1);
        }
        if (s.substr(next, 2) == ": " && declared) {
            const std::size_t open = s.rfind("for (", at);
            // The loop's parentheses must reach past the colon, or the "for (" found belongs to an
            // earlier loop. For "for (const int id : kTexts)" the value is "kTexts", so id gets
            // every id in the table.
            if (open != kNoPosition && CloseOf(s, open + 4) > next) {
                return s.substr(next + 2, CloseOf(s, open + 4) - next - 2);
            }
        }
        return std::nullopt;
    }

    SourceIndex& index_;
    int first_;
    int end_;
    // By the function's place in the index, the positions of its parameters known to take a
    // message id. It only grows.
    std::map<int, std::set<std::size_t>> messageParameters_;
    // The names of the functions in messageParameters_, kept apart so that ScanCalls can pass over
    // other calls without looking at definitions.
    std::unordered_set<std::string_view> messageNames_;
    // The places already resolved and taken, so that repeated passes do only new work. Entries for
    // returned values use -1 where the others have a file.
    std::set<std::tuple<int, std::size_t, std::size_t>> done_;
    std::map<std::tuple<const char*, std::size_t, int>, FoundIds> resolved_;
    // By file path and expression text, the bases in range of each sum whose other part is known
    // only at run time.
    std::map<std::pair<std::string, std::string>, std::set<int>> computed_;
    FoundIds found_;
    bool changed_ = false;
    // By file and the place of the opening bracket, so a message reached in several ways is kept
    // once.
    std::map<std::pair<int, std::size_t>, MessageSite> sites_;
    // Where each local variable given a lambda ("name = [") is, by file
    // and name: the lambda's [.
    std::map<std::pair<int, std::string_view>, std::vector<std::size_t>> lambdas_;
    bool followCalls_ = false;
};

}  // namespace

MessageIdScan ScanMessageIds(const std::vector<SourceFile>& sources, int first, int end) {
    // The index is a local and the scan's views point into its text, so it has to live until the
    // other overload has returned.
    SourceIndex index(sources);
    return ScanMessageIds(index, first, end);
}

MessageIdScan ScanMessageIds(SourceIndex& index, int first, int end) {
    // A new scanner for each call: marked parameters, cached answers and finished places are not
    // carried over from one range to the next. The end of the range is not itself an id looked
    // for.
    return Scanner(index, first, end).Run();
}

}  // namespace demotest
