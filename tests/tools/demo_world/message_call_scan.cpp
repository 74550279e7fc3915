#include "tests/tools/demo_world/message_call_scan.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/tools/demo_world/cpp_code_text.h"
#include "tests/tools/demo_world/cpp_source_index.h"

namespace demotest {
namespace {

class CallReader {
public:
    CallReader(SourceIndex& index, int first, int end, const IdsReached& idsReached)
        : index_(index), first_(first), end_(end), idsReached_(idsReached) {}

    // The calls that make the message at the site, one for each caller.
    void AddCalls(const MessageSite& site, std::vector<MessageCall>& calls) {
        const auto& a = site.arguments;
        const auto at = [&](std::size_t k) {
            return CodeExpression{a[k], site.file, site.function};
        };
        const auto optionalAt = [&](std::size_t k) {
            return k < a.size() ? std::optional<CodeExpression>(at(k)) : std::nullopt;
        };
        Made made;
        made.file = site.file;
        made.at = site.at;
        const bool ex = site.former.starts_with("FormatMessageTextEx");
        const std::size_t idAt = ex ? 2 : 0;
        if (a.size() <= idAt) {
            return;
        }
        made.id = at(idAt);
        // The id of a message made elsewhere, handed on with its records.
        const std::string_view id = Unwrapped(a[idAt]);
        if (id.ends_with(".id") || id.ends_with("->id")) {
            return;
        }
        if (site.former == "WorldMessage") {
            made.list = optionalAt(1);
            made.numbers = optionalAt(2);
            made.texts = optionalAt(3);
        } else {
            if (ex) {
                made.texts = at(0);
                made.numbers = at(1);
            }
            if (idAt + 1 < a.size()) {
                made.count = index_.ConstantValue(a[idAt + 1], site.file, 0);
            }
            if (site.former.ends_with('V')) {
                made.list = optionalAt(idAt + 2);
            } else {
                for (std::size_t k = idAt + 2; k < a.size(); ++k) {
                    made.records.push_back(at(k));
                }
            }
        }
        Expand(made, 0, calls);
    }

private:
    // A list of records as a message may be given it: the records, and
    // those pushed into it under a condition that it goes without.
    struct RecordList {
        std::vector<CodeExpression> records;
        std::vector<CodeExpression> leftOut;
    };

    // A message made, its arguments not yet followed to their callers: a
    // record list written out (records, and the records a condition left
    // out of it) or named (list), number and text slots, and the count a
    // formatting call limits the records to.
    struct Made {
        int file = 0;
        std::size_t at = 0;
        CodeExpression id;
        std::vector<CodeExpression> records;
        std::vector<CodeExpression> leftOut;
        std::optional<CodeExpression> list;
        std::optional<CodeExpression> numbers;
        std::optional<CodeExpression> texts;
        std::optional<long> count;
        std::vector<std::pair<int, std::size_t>> callers;
    };

    // What takes a message's id or arguments as its parameters: a function,
    // or a lambda held in a local variable and called by that name in the
    // function that holds it.
    struct Taker {
        int file = 0;
        int function = -1;
        std::string_view name;
        std::vector<std::string_view> parameters;
        // As declared: the type, or a lambda's whole parameter.
        std::vector<std::string_view> declared;
        std::vector<bool> defaults;
        std::size_t bodyBegin = 0;
        std::size_t bodyEnd = 0;
        bool lambda = false;
    };

    // A call of a taker: its arguments as written, and where.
    struct TakerCall {
        std::vector<std::string_view> arguments;
        int file = 0;
        int function = -1;
        std::size_t at = 0;
    };

    // The name a lambda's parameter declares: "records", "(&ids)[2]".
    static std::string_view DeclaredName(std::string_view parameter) {
        parameter = Trimmed(parameter.substr(0, FindTopLevel(parameter, "=")));
        std::string_view name;
        for (std::size_t at = 0; at < parameter.size();) {
            std::size_t end = at;
            while (end < parameter.size() && IsWordChar(parameter[end])) {
                ++end;
            }
            if (end > at && IsWord(parameter.substr(at, end - at))) {
                name = parameter.substr(at, end - at);
            }
            at = end + 1;
        }
        return name;
    }

    // The innermost lambda whose body holds the expression.
    std::optional<Taker> LambdaAround(const CodeExpression& e) const {
        const std::size_t position = index_.PositionOf(e.file, e.text);
        if (e.function < 0 || position == kNoPosition) {
            return std::nullopt;
        }
        const Function& own = index_.functions[e.function];
        const std::string_view s = index_.files[e.file].code;
        for (std::size_t at = s.rfind("](", position); at != kNoPosition && at > own.bodyBegin;
             at = s.rfind("](", at - 1)) {
            const std::size_t close = CloseOf(s, at + 1);
            const std::size_t open = close == kNoPosition ? kNoPosition : s.find('{', close);
            if (open == kNoPosition || open > position || CloseOf(s, open) < position ||
                s.substr(close + 1, open - close - 1).find_first_of(";()") != kNoPosition) {
                continue;
            }
            Taker taker;
            taker.file = e.file;
            taker.function = e.function;
            taker.lambda = true;
            taker.bodyBegin = open;
            taker.bodyEnd = CloseOf(s, open);
            for (const std::string_view parameter :
                 TopLevelParts(s.substr(at + 2, close - at - 2), true)) {
                taker.parameters.push_back(DeclaredName(parameter));
                taker.declared.push_back(parameter);
                taker.defaults.push_back(FindTopLevel(parameter, "=") != kNoPosition);
            }
            // "auto name = [...](...) {...}"
            const std::size_t capture = s.rfind('[', at);
            std::string_view before =
                capture == kNoPosition ? std::string_view() : Trimmed(s.substr(0, capture));
            if (before.ends_with('=')) {
                before = Trimmed(before.substr(0, before.size() - 1));
                std::size_t begin = before.size();
                while (begin > 0 && IsWordChar(before[begin - 1])) {
                    --begin;
                }
                taker.name = before.substr(begin);
            }
            return taker;
        }
        return std::nullopt;
    }

    std::optional<Taker> FunctionTaker(int function) const {
        if (function < 0) {
            return std::nullopt;
        }
        const Function& own = index_.functions[function];
        Taker taker;
        taker.file = own.file;
        taker.function = function;
        taker.name = own.name;
        taker.bodyBegin = own.bodyBegin;
        taker.bodyEnd = own.bodyEnd;
        for (const Parameter& parameter : own.parameters) {
            taker.parameters.push_back(parameter.name);
            taker.declared.push_back(parameter.type);
            taker.defaults.push_back(parameter.hasDefault);
        }
        return taker;
    }

    // The parameter of the taker the expression is, whole or indexed by a
    // figure ("ids[0]"), and what follows its name.
    static std::optional<std::pair<std::size_t, std::string_view>> ParameterOf(
        const Taker& taker, std::string_view text) {
        text = Unwrapped(text);
        std::size_t end = 0;
        while (end < text.size() && IsWordChar(text[end])) {
            ++end;
        }
        const std::string_view rest = text.substr(end);
        if (!rest.empty() && !(rest.front() == '[' && rest.back() == ']' &&
                               Figure(rest.substr(1, rest.size() - 2)))) {
            return std::nullopt;
        }
        for (std::size_t k = 0; k < taker.parameters.size(); ++k) {
            if (!taker.parameters[k].empty() && taker.parameters[k] == text.substr(0, end)) {
                return std::make_pair(k, rest);
            }
        }
        return std::nullopt;
    }

    // What takes the expression as its parameter: the lambda around it, or
    // its function.
    std::optional<Taker> TakerOf(const CodeExpression& e) const {
        if (auto lambda = LambdaAround(e); lambda && ParameterOf(*lambda, e.text)) {
            return lambda;
        }
        if (auto function = FunctionTaker(e.function); function && ParameterOf(*function, e.text)) {
            return function;
        }
        return std::nullopt;
    }

    std::vector<TakerCall> CallsOf(const Taker& taker) {
        std::vector<TakerCall> calls;
        const auto add = [&](int g, std::size_t open) {
            const std::string_view s = index_.files[g].code;
            const std::size_t close = CloseOf(s, open);
            if (close == kNoPosition) {
                return;
            }
            const auto arguments = TopLevelParts(s.substr(open + 1, close - open - 1));
            const auto required = static_cast<std::size_t>(
                std::count(taker.defaults.begin(), taker.defaults.end(), false));
            if (arguments.size() <= taker.parameters.size() && arguments.size() >= required &&
                std::none_of(arguments.begin(), arguments.end(), IsDeclaration)) {
                calls.push_back({arguments, g, index_.Enclosing(g, open), open});
            }
        };
        if (taker.lambda) {
            const std::string_view s = index_.files[taker.file].code;
            const Function& own = index_.functions[taker.function];
            for (std::size_t at = s.find(taker.name, taker.bodyEnd);
                 !taker.name.empty() && at != kNoPosition && at < own.bodyEnd;
                 at = s.find(taker.name, at + 1)) {
                const std::size_t end = at + taker.name.size();
                if (!IsWordChar(s[at - 1]) && s[end] == '(') {
                    add(taker.file, end);
                }
            }
            return calls;
        }
        const Function& callee = index_.functions[taker.function];
        const std::string_view owner = index_.OwnerOf(taker.function);
        for (int g = 0; g < static_cast<int>(index_.files.size()); ++g) {
            const std::string_view s = index_.files[g].code;
            for (const CallSite& call : index_.files[g].calls) {
                if (call.name == taker.name && index_.CanCall(g, callee) &&
                    (Qualified(s, call) ||
                     Names(index_.OwnerOf(index_.Enclosing(g, call.open)), owner, taker.name))) {
                    add(g, call.open);
                }
            }
        }
        return calls;
    }

    // The branch of a choice on the condition, or the expression itself.
    static std::string_view BranchOf(std::string_view e, std::string_view condition, bool first) {
        const std::string_view choice = Unwrapped(e);
        const std::size_t question = FindTopLevel(choice, " ? ");
        if (question == kNoPosition || Trimmed(choice.substr(0, question)) != condition) {
            return e;
        }
        const std::size_t colon = ChoiceColon(choice, question + 3);
        if (colon == kNoPosition) {
            return e;
        }
        return first ? choice.substr(question + 3, colon - question - 3) : choice.substr(colon + 3);
    }

    // The id and the named lists of a message made.
    static std::vector<CodeExpression*> Passed(Made& made) {
        std::vector<CodeExpression*> passed = {&made.id};
        for (std::optional<CodeExpression>* e : {&made.list, &made.numbers, &made.texts}) {
            if (e->has_value()) {
                passed.push_back(&**e);
            }
        }
        return passed;
    }

    // A record the parameter of the taker is declared as one of any kind.
    static bool OfAnyKind(const Taker& taker, const CodeExpression& record) {
        const auto parameter = ParameterOf(taker, record.text);
        if (!parameter) {
            return false;
        }
        const std::string_view declared = taker.declared[parameter->first];
        return declared.find("CGameData") != kNoPosition && declared.find('<') == kNoPosition;
    }

    // What is followed to the callers of the function that makes a message:
    // its id and named lists, and the records of any kind among its
    // parameters, whose kinds the callers know.
    std::vector<CodeExpression*> Followed(Made& made) const {
        std::vector<CodeExpression*> followed = Passed(made);
        for (std::vector<CodeExpression>* records : {&made.records, &made.leftOut}) {
            for (CodeExpression& record : *records) {
                if (const auto taker = TakerOf(record); taker && OfAnyKind(*taker, record)) {
                    followed.push_back(&record);
                }
            }
        }
        return followed;
    }

    void Expand(Made made, int depth, std::vector<MessageCall>& calls) {
        // A choice of ids: each is a message of its own.
        const std::string_view id = Unwrapped(made.id.text);
        if (const std::size_t question = FindTopLevel(id, " ? "); question != kNoPosition) {
            const std::size_t colon = ChoiceColon(id, question + 3);
            if (colon != kNoPosition) {
                const std::string_view condition = Trimmed(id.substr(0, question));
                for (const bool first : {true, false}) {
                    Made one = made;
                    one.id.text = first ? id.substr(question + 3, colon - question - 3)
                                        : id.substr(colon + 3);
                    // A list chosen by the same condition goes with its id.
                    for (CodeExpression* e : Passed(one)) {
                        e->text = BranchOf(e->text, condition, first);
                    }
                    Expand(one, depth + 1, calls);
                }
                return;
            }
        }
        // A list the function writes out or builds is read where it is
        // used, so that the records in it that are the function's
        // parameters are followed to its callers.
        if (made.list && !TakerOf(*made.list)) {
            std::vector<RecordList> lists;
            if (Elements(*made.list, 0, lists)) {
                for (RecordList& list : lists) {
                    Made one = made;
                    one.list.reset();
                    one.records = std::move(list.records);
                    one.leftOut = std::move(list.leftOut);
                    Expand(std::move(one), depth, calls);
                }
                return;
            }
        }
        // What makes the message where it takes the id, a list of
        // arguments or a record of any kind as its parameter.
        std::optional<Taker> taker;
        for (const CodeExpression* e : Followed(made)) {
            if ((taker = TakerOf(*e))) {
                break;
            }
        }
        if (!taker) {
            Finish(made, calls);
            return;
        }
        // A message made with nothing but its id: what cannot be followed
        // passes nothing a text could miss.
        const bool passesNothing = made.records.empty() && made.leftOut.empty() && !made.list &&
                                   !made.numbers && !made.texts;
        if (depth > kDeepestChain) {
            if (!passesNothing) {
                Unreadable(made, "its arguments pass through too many functions", calls);
            }
            return;
        }
        bool called = false;
        for (const TakerCall& call : CallsOf(*taker)) {
            Made next = made;
            next.callers.emplace_back(call.file, call.at);
            bool fits = true;
            for (CodeExpression* e : Followed(next)) {
                const auto parameter =
                    e->function == taker->function ? ParameterOf(*taker, e->text) : std::nullopt;
                if (!parameter) {
                    continue;
                }
                const auto [k, rest] = *parameter;
                if (k >= call.arguments.size()) {
                    // Left to its default: no id, no records, no slots.
                    fits = fits && taker->defaults[k];
                    *e = {std::string_view(), call.file, -1};
                } else if (rest.empty()) {
                    *e = {call.arguments[k], call.file, call.function};
                } else {
                    written_.push_back(std::string(call.arguments[k]).append(rest));
                    *e = {written_.back(), call.file, call.function};
                }
            }
            if (fits) {
                called = true;
                Expand(next, depth + 1, calls);
            }
        }
        if (!called && !passesNothing) {
            Unreadable(made,
                       std::string("no call of ")
                           .append(taker->name.empty() ? "its lambda" : taker->name)
                           .append(" is found"),
                       calls);
        }
    }

    // The call names its function through an object or a scope.
    static bool Qualified(std::string_view s, const CallSite& call) {
        const auto at = static_cast<std::size_t>(call.name.data() - s.data());
        return (at >= 1 && s[at - 1] == '.') ||
               (at >= 2 && (s.substr(at - 2, 2) == "->" || s.substr(at - 2, 2) == "::"));
    }

    // An unqualified call in a function of class |caller| (empty for a free
    // function) can name the function of that name that |owner| holds: a
    // member of the class or its bases, or a free function no member of
    // theirs hides.
    bool Names(std::string_view caller, std::string_view owner, std::string_view name) const {
        const std::vector<std::string_view> classes =
            caller.empty() ? std::vector<std::string_view>{} : index_.ClassAndBases(caller);
        if (!owner.empty()) {
            return std::find(classes.begin(), classes.end(), owner) != classes.end();
        }
        const auto definitions = index_.byName.find(name);
        return definitions == index_.byName.end() ||
               std::none_of(definitions->second.begin(), definitions->second.end(), [&](int index) {
                   return std::find(classes.begin(), classes.end(), index_.OwnerOf(index)) !=
                          classes.end();
               });
    }

    void Unreadable(const Made& made, std::string why, std::vector<MessageCall>& calls) {
        MessageCall call;
        call.file = made.file;
        call.at = made.at;
        call.callers = made.callers;
        call.unreadable = std::move(why);
        calls.push_back(call);
    }

    // The calls a message made with its arguments followed is: one for each
    // record list it may be given.
    void Finish(const Made& made, std::vector<MessageCall>& calls) {
        MessageCall call;
        call.file = made.file;
        call.at = made.at;
        call.callers = made.callers;
        call.idText = made.id.text;
        call.idFile = made.id.file;
        const std::set<int> ids = idsReached_(made.id);
        for (const int id : ids) {
            if (id >= first_ && id < end_) {
                call.ids.insert(id);
            }
        }
        // An id outside the range (none, a biography) is read; no id at all
        // is not, where the call passes what a text could miss.
        if (ids.empty() && !(made.records.empty() && !made.list && !made.numbers && !made.texts)) {
            Unreadable(
                made, std::string("its id \"").append(made.id.text).append("\" cannot be followed"),
                calls);
            return;
        }
        call.numbers = SlotCount(made.numbers);
        call.texts = SlotCount(made.texts);
        std::vector<RecordList> lists = {{made.records, made.leftOut}};
        if (made.list) {
            lists.clear();
            if (!Elements(*made.list, 0, lists)) {
                Unreadable(made,
                           std::string("the records in \"")
                               .append(made.list->text)
                               .append("\" are not written out"),
                           calls);
                return;
            }
        }
        for (RecordList& list : lists) {
            if (made.count && *made.count >= 0 &&
                static_cast<std::size_t>(*made.count) < list.records.size()) {
                list.records.resize(static_cast<std::size_t>(*made.count));
            }
            call.records = std::move(list.records);
            call.leftOut = std::move(list.leftOut);
            calls.push_back(call);
        }
    }

    // The lists of records an expression may be: written out in place, as
    // a local array or vector's value, either of a choice, or what a
    // function returns.
    bool Elements(const CodeExpression& list, int depth, std::vector<RecordList>& lists) {
        std::string_view e = Unwrapped(list.text);
        if (e.ends_with(".data()")) {
            e = e.substr(0, e.size() - 7);
        }
        if (depth > kDeepestChain) {
            return false;
        }
        if (e.empty() || e == "nullptr") {
            lists.emplace_back();
            return true;
        }
        if (const std::size_t question = FindTopLevel(e, " ? "); question != kNoPosition) {
            const std::size_t colon = ChoiceColon(e, question + 3);
            return colon != kNoPosition &&
                   Elements(
                       {e.substr(question + 3, colon - question - 3), list.file, list.function},
                       depth + 1, lists) &&
                   Elements({e.substr(colon + 3), list.file, list.function}, depth + 1, lists);
        }
        // std::vector<const CGameData*>{...}
        if (const std::size_t brace = e.find('{');
            brace != kNoPosition && brace > 0 && e.back() == '}' &&
            CloseOf(e, brace) == e.size() - 1 && e.substr(0, brace).find('(') == kNoPosition) {
            e = e.substr(brace);
        }
        if (IsWord(e) && list.function >= 0) {
            return LocalList({e, list.file, list.function}, lists);
        }
        if (e.back() == ')') {
            return ReturnedLists(e, depth, lists);
        }
        if (e.front() != '{' || CloseOf(e, 0) != e.size() - 1) {
            return false;
        }
        std::vector<CodeExpression> elements;
        for (const std::string_view part : TopLevelParts(e.substr(1, e.size() - 2))) {
            elements.push_back({part, list.file, list.function});
        }
        lists.push_back({std::move(elements), {}});
        return true;
    }

    // The lists the functions of a call's name return.
    bool ReturnedLists(std::string_view e, int depth, std::vector<RecordList>& lists) {
        const std::string_view callee = Trimmed(e.substr(0, OpenOf(e, e.size() - 1)));
        const auto definitions = index_.byName.find(callee);
        if (!IsWord(callee) || definitions == index_.byName.end()) {
            return false;
        }
        bool read = false;
        for (const int index : definitions->second) {
            const Function& function = index_.functions[index];
            for (const std::string_view value : ReturnedValues(index_.BodyOf(function))) {
                if (!Elements({value, function.file, index}, depth + 1, lists)) {
                    return false;
                }
                read = true;
            }
        }
        return read;
    }

    // A local list: the braced value it is declared with ("name[] = {...}",
    // "name = {...}", "name{...}") and every record "name.push_back(record)"
    // may add to it, in the order of the code. A record pushed under a
    // condition may be missing where the list is used: the list is read
    // with every record, and once without each such record.
    bool LocalList(const CodeExpression& name, std::vector<RecordList>& lists) {
        const std::string_view s = index_.files[name.file].code;
        const Function& own = index_.functions[name.function];
        std::vector<CodeExpression> elements;
        bool declared = false;
        for (std::size_t at = s.find(name.text, own.bodyBegin);
             at != kNoPosition && at < own.bodyEnd && !declared; at = s.find(name.text, at + 1)) {
            std::size_t next = at + name.text.size();
            if ((at > 0 && IsWordChar(s[at - 1])) || (next < s.size() && IsWordChar(s[next]))) {
                continue;
            }
            if (s.substr(next, 1) == "[") {
                next = CloseOf(s, next) + 1;
            }
            if (s.substr(next, 3) == " = ") {
                next += 3;
            }
            if (next < s.size() && s[next] == '{') {
                for (const std::string_view part :
                     TopLevelParts(s.substr(next + 1, CloseOf(s, next) - next - 1))) {
                    elements.push_back({part, name.file, name.function});
                }
                declared = true;
            }
        }
        // By where they stand: whether each may be missing.
        std::map<std::size_t, std::pair<CodeExpression, bool>> pushed;
        const std::size_t use = index_.PositionOf(name.file, name.text);
        for (const std::string_view push : {".push_back(", ".emplace_back("}) {
            const std::string pattern = std::string(name.text).append(push);
            for (std::size_t at = s.find(pattern, own.bodyBegin);
                 at != kNoPosition && at < own.bodyEnd; at = s.find(pattern, at + 1)) {
                if (at > 0 && IsWordChar(s[at - 1])) {
                    continue;
                }
                const std::size_t open = at + pattern.size() - 1;
                pushed.emplace(
                    at,
                    std::make_pair(CodeExpression{s.substr(open + 1, CloseOf(s, open) - open - 1),
                                                  name.file, name.function},
                                   MayBeSkipped(s, own, at, use)));
            }
        }
        if (!declared && pushed.empty()) {
            return false;
        }
        RecordList all{elements, {}};
        for (const auto& [at, record] : pushed) {
            all.records.push_back(record.first);
        }
        lists.push_back(all);
        std::size_t place = elements.size();
        for (const auto& [at, record] : pushed) {
            if (record.second) {
                RecordList without = all;
                without.records.erase(without.records.begin() + static_cast<std::ptrdiff_t>(place));
                without.leftOut.push_back(record.first);
                lists.push_back(std::move(without));
            }
            ++place;
        }
        return true;
    }

    // Whether a statement at |at| of the function may not run before the
    // code at |use| does: it stands in a block that does not hold |use|
    // (an if's, a loop's, a lambda's), or after what decides whether it
    // runs ("if (found) ", "else ", a loop's head).
    static bool MayBeSkipped(std::string_view s, const Function& own, std::size_t at,
                             std::size_t use) {
        std::size_t block = at;
        for (int nested = 0; block > own.bodyBegin;) {
            --block;
            if (s[block] == '}') {
                ++nested;
            } else if (s[block] == '{') {
                if (nested == 0) {
                    break;
                }
                --nested;
            }
        }
        if (use == kNoPosition || use < block || use > CloseOf(s, block)) {
            return true;
        }
        std::size_t start = at;
        while (start > block + 1 && std::string_view(";{}").find(s[start - 1]) == kNoPosition) {
            --start;
        }
        return !Trimmed(s.substr(start, at - start)).empty();
    }

    // How many slots a number or text argument gives: none, those written
    // out, or all of them for a table.
    static int SlotCount(const std::optional<CodeExpression>& slots) {
        constexpr int kSlots = 5;
        if (!slots) {
            return 0;
        }
        const std::string_view e = Unwrapped(slots->text);
        if (e.empty() || e == "nullptr") {
            return 0;
        }
        if (e.front() == '{' && CloseOf(e, 0) == e.size() - 1) {
            return static_cast<int>(TopLevelParts(e.substr(1, e.size() - 2)).size());
        }
        return kSlots;
    }

    SourceIndex& index_;
    int first_;
    int end_;
    const IdsReached& idsReached_;
    // Expressions the reader writes: a caller's argument indexed as the
    // parameter was.
    std::deque<std::string> written_;
};

}  // namespace

std::vector<MessageCall> MessageCallsAt(SourceIndex& index, const std::vector<MessageSite>& sites,
                                        int first, int end, const IdsReached& idsReached) {
    std::vector<MessageCall> calls;
    CallReader reader(index, first, end, idsReached);
    for (const MessageSite& site : sites) {
        reader.AddCalls(site, calls);
    }
    return calls;
}

}  // namespace demotest
