// Demo texts that several dialogs or callers show, read as each shows them:
// an explanation several orders' dialogs give names none of those orders;
// an envoy's lines read true when a ruler goes as his own envoy; a party's
// arrival names who came and where, however many came.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/person_data.h"
#include "platform/codepage950.h"
#include "tests/tools/demo_world/cpp_code_text.h"
#include "tests/tools/demo_world/cpp_source_index.h"
#include "tests/tools/demo_world/demo_data_test.h"
#include "tests/tools/demo_world/game_sources.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_world.h"

namespace {

std::string FromBig5(const std::string& big5) {
    return platform::Cp950ToUtf8(big5).value_or("?");
}

// The demo text of each message, a text said two ways both ways.
std::map<int, std::string> TextsBothWays() {
    std::map<int, std::string> texts;
    for (const demo::DemoMessageText& text : demo::DemoMessageTexts()) {
        texts.emplace(text.id, text.text);
    }
    for (const demo::DemoPersonBranchText& text : demo::DemoPersonBranchTexts()) {
        texts.emplace(text.id, std::string(text.apart) + "\n" + text.same);
    }
    return texts;
}

// The order codes a dialog class gives its command: its own, else its
// nearest base class's.
std::set<long> ClassCommandCodes(const demotest::SourceIndex& index, std::string_view owner,
                                 int file) {
    std::set<long> codes;
    for (const std::string_view named : index.ClassAndBases(owner)) {
        const std::string qualified = std::string(named) + "::kCommandCode";
        for (const demotest::Constant* code : index.ConstantDefinitions(qualified, file)) {
            if (code->owner != named) {
                continue;
            }
            if (const auto value = index.ConstantValue(code->expression, code->file, 0)) {
                codes.insert(*value);
            }
        }
        if (!codes.empty()) {
            break;
        }
    }
    return codes;
}

// The order a function of a dialog's file works for: its class's command
// code, else the one code its file gives at namespace scope.
std::set<long> FunctionCommandCodes(const demotest::SourceIndex& index, int function) {
    const int file = index.functions[static_cast<std::size_t>(function)].file;
    if (const std::string_view owner = index.OwnerOf(function); !owner.empty()) {
        std::set<long> codes = ClassCommandCodes(index, owner, file);
        if (!codes.empty()) {
            return codes;
        }
    }
    std::set<long> codes;
    for (const demotest::Constant* code : index.ConstantDefinitions("kCommandCode", file)) {
        if (code->owner.empty() && code->file == file) {
            if (const auto value = index.ConstantValue(code->expression, file, 0)) {
                codes.insert(*value);
            }
        }
    }
    return codes;
}

// The message ids each order's dialogs show, read from the dialogs' own
// code: every named constant and figure a dialog's function (its body or
// its constructor's initializers) writes whose value is a message the demo
// gives a text, under the name of the order the function's dialog is for.
std::map<int, std::set<std::string>> OrdersShowingEachId(const std::map<int, std::string>& texts) {
    const char* const folders[] = {"commands"};
    const demotest::SourceIndex index(demotest::SourcesIn(folders));
    std::map<int, std::set<std::string>> orders;
    for (int f = 0; f < static_cast<int>(index.files.size()); ++f) {
        const std::string_view code = index.files[static_cast<std::size_t>(f)].code;
        for (const int function : index.files[static_cast<std::size_t>(f)].functions) {
            const std::set<long> codes = FunctionCommandCodes(index, function);
            if (codes.empty()) {
                continue;
            }
            const demotest::Function& own = index.functions[static_cast<std::size_t>(function)];
            const auto begin = static_cast<std::size_t>(own.name.data() - code.data());
            for (std::size_t at = begin; at < own.bodyEnd;) {
                if (!demotest::IsWordChar(code[at])) {
                    ++at;
                    continue;
                }
                std::size_t end = at;
                while (end < own.bodyEnd &&
                       (demotest::IsWordChar(code[end]) || code.substr(end, 2) == "::")) {
                    end += code.substr(end, 2) == "::" ? 2 : 1;
                }
                const std::string_view word = code.substr(at, end - at);
                at = end;
                const std::string_view last = word.substr(
                    word.rfind(':') == std::string_view::npos ? 0 : word.rfind(':') + 1);
                if (!demotest::IsConstantName(last) && !demotest::Figure(word)) {
                    continue;
                }
                const std::optional<long> id = index.ConstantValue(word, f, 0);
                if (!id || !texts.contains(static_cast<int>(*id))) {
                    continue;
                }
                for (const long command : codes) {
                    orders[static_cast<int>(*id)].insert(
                        FromBig5(GetCommandName(static_cast<int>(command))));
                }
            }
        }
    }
    return orders;
}

// A text the dialogs of several orders show is read in each of them: it
// may name what they all are about (the decision on a request is about the
// request), never an order one of them is not for.
TEST(DemoSharedTexts, AnExplanationSeveralOrdersShowNamesNoneOfThem) {
    const std::map<int, std::string> texts = TextsBothWays();
    const std::map<int, std::set<std::string>> orders = OrdersShowingEachId(texts);
    int shared = 0;
    for (const auto& [id, names] : orders) {
        if (names.size() < 2) {
            continue;
        }
        ++shared;
        const std::string& text = texts.at(id);
        for (const std::string& name : names) {
            if (name.empty() || text.find(name) == std::string::npos) {
                continue;
            }
            for (const std::string& other : names) {
                EXPECT_NE(other.find(name), std::string::npos)
                    << id << " " << text << " is shown by the dialogs of " << other
                    << " too, and names " << name;
            }
        }
    }
    EXPECT_GT(shared, 0) << "no explanation read from two orders' dialogs";
}

class DemoPersonBranches : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        ASSERT_TRUE(StartScenario(demo::kDemoScenarioNumbers[0]));
    }

    static std::string NameOf(const CPersonData* person) {
        std::string name;
        person->GetParamText(name, 3);
        return FromBig5(name);
    }

    static int Occurrences(const std::string& text, const std::string& word) {
        int count = 0;
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + word.size())) {
            ++count;
        }
        return count;
    }
};

// The envoy's arrival, his greeting and the urge to surrender name the
// envoy and the ruler who sends him: sent by his ruler, the envoy speaks
// for him; a ruler who goes himself is named once, as who came, and
// neither his own envoy nor sent by himself.
TEST_F(DemoPersonBranches, AnEnvoysLinesFitARulerWhoGoesHimself) {
    struct Line {
        int id;
        int envoy;
        int ruler;
        int visited;
    };
    // Where each line's caller puts the persons.
    constexpr Line kLines[] = {{7021, 1, 0, 2}, {6261, 0, 2, 1}, {6505, 0, 2, 1}};
    const CPersonData* ruler = GetPersonData(1);
    const CPersonData* officer = GetPersonData(2);
    const CPersonData* visited = GetPersonData(3);
    for (const Line& line : kLines) {
        for (const CPersonData* envoy : {officer, ruler}) {
            std::vector<const CGameData*> records(3);
            records[static_cast<std::size_t>(line.envoy)] = envoy;
            records[static_cast<std::size_t>(line.ruler)] = ruler;
            records[static_cast<std::size_t>(line.visited)] = visited;
            const std::string said = FromBig5(FormatMessageText(
                static_cast<uint32_t>(line.id), 3, records[0], records[1], records[2]));
            SCOPED_TRACE(std::to_string(line.id) + " " + said);
            EXPECT_EQ(said.find("ErrorCode"), std::string::npos);
            EXPECT_EQ(Occurrences(said, NameOf(ruler)), 1);
            EXPECT_EQ(Occurrences(said, NameOf(visited)), 1);
            EXPECT_EQ(Occurrences(said, NameOf(officer)), envoy == officer ? 1 : 0);
            if (envoy == ruler) {
                EXPECT_EQ(said.find("使者"), std::string::npos);
                EXPECT_EQ(said.find("之命"), std::string::npos);
            }
        }
    }
}

// A party's arrival names who came first and the building they reached,
// not the ruler who receives them, and says "and the others" only when
// others came: the turn's end passes the count less two, the unit's
// arrival the count and the count less two, so no count is said.
TEST_F(DemoPersonBranches, APartysArrivalNamesWhoCameAndWhere) {
    constexpr uint32_t kArrival = 7310;
    const CPersonData* ruler = GetPersonData(1);
    const CPersonData* first = GetPersonData(2);
    const CPersonData* second = GetPersonData(3);
    const CChiikiBuildingData* building = GetChiikiBuildingByIndex(0);
    std::string place;
    building->GetParamText(place, 15);
    const int turnEnd[5] = {0, 0, 0, 0, 0};
    const int arrival[5] = {2, 0, 0, 0, 0};
    for (const int* numbers : {turnEnd, arrival}) {
        for (const CPersonData* other : {first, second}) {
            const std::string said = FromBig5(FormatMessageTextEx(
                nullptr, numbers, kArrival, 5, ruler, first, other, first, building));
            SCOPED_TRACE(said);
            EXPECT_EQ(said.find("ErrorCode"), std::string::npos);
            EXPECT_EQ(Occurrences(said, NameOf(first)), 1);
            EXPECT_EQ(said.find("等人") != std::string::npos, other == second);
            EXPECT_EQ(Occurrences(said, NameOf(ruler)), 0);
            EXPECT_NE(said.find(FromBig5(place)), std::string::npos);
        }
    }
}

}  // namespace
