// The demo texts against what the game's code passes with them: for every
// message the code makes, read from the code as each caller makes it, the
// text's slots are filled by the records, numbers and texts that caller
// passes, and the engine formats it without its error text.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/records/game_data.h"
#include "tests/tools/demo_world/cpp_source_index.h"
#include "tests/tools/demo_world/demo_data_test.h"
#include "tests/tools/demo_world/game_sources.h"
#include "tests/tools/demo_world/message_id_scan.h"
#include "tests/tools/demo_world/record_kinds.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_world.h"

namespace {

constexpr int kSlots = demo::kDemoArgumentSlots;

// A slot a text names: its kind's letter and index.
struct Slot {
    char letter;
    int index;
};

std::vector<Slot> SlotsOf(std::string_view text) {
    std::vector<Slot> slots;
    for (std::size_t at = text.find('{'); at != std::string_view::npos;
         at = text.find('{', at + 1)) {
        if (at + 3 < text.size() && text[at + 3] == '}' && text[at + 2] >= '0' &&
            text[at + 2] <= '9') {
            slots.push_back({text[at + 1], text[at + 2] - '0'});
        }
    }
    return slots;
}

// The demo text of each message the game formats with arguments; a text
// said two ways, both ways.
std::map<int, std::string> DemoTexts() {
    std::map<int, std::string> texts;
    for (const auto& list : {demo::DemoMessageTexts(), demo::DemoPairLineTexts()}) {
        for (const demo::DemoMessageText& text : list) {
            texts.emplace(text.id, text.text);
        }
    }
    for (const demo::DemoPersonBranchText& text : demo::DemoPersonBranchTexts()) {
        texts.emplace(text.id, std::string(text.apart) + "\n" + text.same);
    }
    return texts;
}

std::string FileAndLine(const demotest::SourceIndex& index, int file, std::size_t at) {
    const std::string_view code = index.files[static_cast<std::size_t>(file)].code;
    const auto line =
        std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    return index.files[static_cast<std::size_t>(file)].path + ":" + std::to_string(line);
}

// Where a message is made, and the calls that give it its arguments.
std::string Where(const demotest::SourceIndex& index, const demotest::MessageCall& call) {
    std::string where = FileAndLine(index, call.file, call.at);
    for (const auto& [file, at] : call.callers) {
        where += " called from " + FileAndLine(index, file, at);
    }
    return where;
}

// The ids a call makes: those its id is, and where it is a base plus a
// figure worked out at run time, every id that base reaches.
std::set<int> IdsOf(const demotest::SourceIndex& index, const demotest::MessageCall& call) {
    std::set<int> ids = call.ids;
    std::string written;
    for (const char c : call.idText) {
        if (c != '\n' && !(c == ' ' && written.ends_with(' '))) {
            written += c;
        }
    }
    for (const demotest::ComputedVariants& computed : demotest::kComputedVariants) {
        if (computed.where != index.files[static_cast<std::size_t>(call.idFile)].path ||
            written.find(computed.expression) == std::string::npos) {
            continue;
        }
        for (const int base : call.ids) {
            for (int k = 1; k < computed.count; ++k) {
                ids.insert(base + k * computed.step);
            }
        }
    }
    return ids;
}

// The kinds of each record a call passes, as "p,fu" (a record that may be
// a force or a unit after a person); a record no slot takes is "-".
std::string KindList(const std::vector<std::string>& kinds) {
    std::string list;
    for (const std::string& kind : kinds) {
        list += (list.empty() ? "" : ",") + (kind.empty() ? std::string("-") : kind);
    }
    return list;
}

class DemoMessageArguments : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        ASSERT_TRUE(StartScenario(demo::kDemoScenarioNumbers[0]));
        for (const demotest::KindRecords& kind : demotest::AllKindRecords()) {
            std::vector<const CGameData*>& records = records_[kind.letter];
            for (int i = 0; i < kind.count && records.size() < kSlots; ++i) {
                if (const CGameData* record = kind.at(i); IsValidData(record)) {
                    records.push_back(record);
                }
            }
        }
    }

    // The records a call passes, each of one of its kinds: a record that
    // may be of several kinds stands for the one the text needs most.
    std::vector<const CGameData*> RecordsFor(const std::vector<std::string>& kinds,
                                             const std::vector<Slot>& slots) {
        std::map<char, int> needed;
        for (const Slot& slot : slots) {
            needed[slot.letter] = std::max(needed[slot.letter], slot.index + 1);
        }
        std::map<char, int> given;
        for (const std::string& kind : kinds) {
            if (kind.size() == 1) {
                ++given[kind[0]];
            }
        }
        std::vector<const CGameData*> records;
        for (const std::string& kind : kinds) {
            char letter = kind.empty() ? '-' : kind[0];
            if (kind.size() > 1) {
                for (const char candidate : kind) {
                    if (given[candidate] < needed[candidate]) {
                        letter = candidate;
                        break;
                    }
                }
                ++given[letter];
            }
            const auto of = records_.find(letter);
            const int used = static_cast<int>(
                std::count_if(records.begin(), records.end(), [&](const CGameData* r) {
                    return of != records_.end() &&
                           std::find(of->second.begin(), of->second.end(), r) != of->second.end();
                }));
            records.push_back(of != records_.end() && used < static_cast<int>(of->second.size())
                                  ? of->second[static_cast<std::size_t>(used)]
                                  : nullptr);
        }
        return records;
    }

    std::map<char, std::vector<const CGameData*>> records_;
};

TEST_F(DemoMessageArguments, EveryTextIsFilledByWhatEachCallerPasses) {
    std::vector<demotest::SourceFile> sources = demotest::SourcesIn(demotest::kCodeFolders);
    for (demotest::SourceFile& between : demotest::SourcesIn(demotest::kBetweenFolders)) {
        sources.push_back(std::move(between));
    }
    demotest::SourceIndex index(sources);
    const demotest::MessageIdScan scan =
        demotest::ScanMessageIds(index, demotest::kFirstMessageId, demotest::kMessageIdEnd);
    const std::map<int, std::string> texts = DemoTexts();

    // Calls the scan reads through the ways the code passes arguments:
    // records handed to a helper with the id, to a lambda, a list chosen
    // together with its id, a field of the table element a local holds,
    // records of any kind a helper's callers name, a record a table's
    // functions give.
    struct Known {
        int id;
        std::string_view kinds;
    };
    constexpr Known kKnown[] = {{5453, "p,p,p"}, {9137, "f,f"},     {7145, "p,p,p,b"},
                                {9785, "p,b"},   {9815, "f,p,u,p"}, {9797, "f,p,u,p"},
                                {10983, "p,bu"}};
    const auto kindsOf = [&](const demotest::MessageCall& call) {
        std::vector<std::string> kinds;
        for (const demotest::CodeExpression& record : call.records) {
            kinds.push_back(demotest::KindsOf(index, record).letters);
        }
        return kinds;
    };
    for (const Known& known : kKnown) {
        EXPECT_TRUE(std::any_of(scan.calls.begin(), scan.calls.end(),
                                [&](const demotest::MessageCall& call) {
                                    return call.ids.contains(known.id) &&
                                           KindList(kindsOf(call)) == known.kinds;
                                }))
            << "message " << known.id << " with records (" << known.kinds << ") is not read";
    }

    // Messages whose record pushed under a condition is always there when
    // they are made, by a test the scan does not read: the officers' lines
    // whose category's own test needs the record the line names (a unit
    // speaks in the first category it matches), and the lesson hints of
    // the one group that names the guide. An entry goes stale where its
    // text reads well without the record, or no call makes it without one.
    const std::set<int> kRecordAlwaysGiven = {9860,  9861,  9862,  10858, 10900, 10909, 10924,
                                              10933, 10942, 10951, 10958, 11001, 11064};
    std::set<int> leftOutChecked;

    std::set<int> made;
    constexpr std::array<int, kSlots> kNumbers = {11, 12, 13, 14, 15};
    const std::array<const char*, kSlots> passedTexts = {"A", "B", "C", "D", "E"};
    for (const demotest::MessageCall& call : scan.calls) {
        const std::string where = Where(index, call);
        if (!call.unreadable.empty()) {
            ADD_FAILURE() << where << ": " << call.unreadable;
            continue;
        }
        std::vector<std::string> kinds;
        // A record whose kind cannot be read (one of any kind nothing
        // narrows among them) may be one its text cannot name.
        std::string unknown;
        for (const demotest::CodeExpression& record : call.records) {
            const demotest::RecordKinds read = demotest::KindsOf(index, record);
            if (!read.unreadable.empty() && unknown.empty()) {
                unknown = "the record \"" + std::string(record.text) + "\": " + read.unreadable;
            }
            kinds.push_back(read.letters);
        }
        for (const int id : IdsOf(index, call)) {
            made.insert(id);
            if (!unknown.empty()) {
                ADD_FAILURE() << "message " << id << " made at " << where << ": " << unknown;
                continue;
            }
            const auto text = texts.find(id);
            const bool alwaysGiven = !call.leftOut.empty() && kRecordAlwaysGiven.contains(id);
            if (alwaysGiven) {
                leftOutChecked.insert(id);
            }
            if (text == texts.end()) {
                continue;
            }
            const std::vector<Slot> slots = SlotsOf(text->second);
            const std::vector<const CGameData*> records = RecordsFor(kinds, slots);
            const std::string formatted = FormatMessageTextExV(
                call.texts > 0 ? passedTexts.data() : nullptr,
                call.numbers > 0 ? kNumbers.data() : nullptr, static_cast<std::uint32_t>(id),
                static_cast<int>(records.size()), records.data());
            // One that reads well without the record needs no place among
            // those always given.
            if (alwaysGiven) {
                EXPECT_NE(formatted.find("ErrorCode["), std::string::npos)
                    << "message " << id << " reads without the record \""
                    << call.leftOut.front().text << "\" at " << where << ": " << formatted;
                continue;
            }
            const std::string context =
                "message " + std::to_string(id) + " made at " + where + " with records (" +
                KindList(kinds) + ")" +
                (call.leftOut.empty()
                     ? std::string()
                     : ", without the record \"" + std::string(call.leftOut.front().text) + "\"") +
                ", " + std::to_string(call.numbers) + " numbers and " + std::to_string(call.texts) +
                " texts: " + std::string(text->second);
            for (const Slot& slot : slots) {
                const int given =
                    slot.letter == 'n' ? call.numbers : (slot.letter == 'w' ? call.texts : kSlots);
                EXPECT_LT(slot.index, given)
                    << context << ": {" << slot.letter << slot.index << "} is not filled";
            }
            EXPECT_EQ(formatted.find("ErrorCode["), std::string::npos) << context;
        }
    }
    for (const int id : kRecordAlwaysGiven) {
        EXPECT_TRUE(leftOutChecked.contains(id))
            << "message " << id << " is made with no record pushed under a condition";
    }
    // A text with slots is checked only against the calls read: one that no
    // call read makes is made where the scan cannot see what it passes.
    for (const auto& [id, text] : texts) {
        if (id >= demotest::kFirstMessageId && id < demotest::kMessageIdEnd &&
            !SlotsOf(text).empty() && !made.contains(id)) {
            ADD_FAILURE() << "message " << id << " (" << text
                          << ") is made by no call read from the code";
        }
    }
}

}  // namespace
