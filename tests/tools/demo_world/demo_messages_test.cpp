// The demo message archive against the game's own sources: every message id
// the code names has a text of its own in the archive, not the stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/messages/message_engine.h"
#include "game/world/registered_item_texts.h"
#include "game/world/world_tables.h"
#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/tools/demo_world/message_id_scan.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_world.h"

namespace {

// The folders whose code formats messages (the computer player and the
// storage format none), and those whose headers lie between them (an id
// followed through a class of the computer player reaches the flow's).
constexpr const char* kCodeFolders[] = {"game/flow",     "game/world", "game/events",
                                        "game/messages", "ui",         "app",
                                        "map",           "commands",   "scenes"};
constexpr const char* kBetweenFolders[] = {"game/ai", "game/storage", "framework"};
// Message ids below this are the record name tables and parameter labels,
// which the demo fills from the record tables themselves.
constexpr int kFirstMessageId = 2410;
constexpr int kMessageIdEnd = 11264;
// A statement longer than this is no constant or table.
constexpr std::size_t kLongestStatement = 20000;

// Constants and tables in the message range that hold other numbers:
// pictures and their parts, sounds, dialog control ids, command codes,
// geometry, amounts and keys. Matched against the end of the name.
constexpr std::string_view kOtherNumbers[] = {
    "Picture",  "Pictures",   "Sound",        "Palette",  "X",          "Y",        "Width",
    "Height",   "Ms",         "Key",          "Layer",    "Size",       "Count",    "Interval",
    "Still",    "Face",       "Frame",        "Base",     "Colour",     "Alpha",    "Left",
    "Top",      "Right",      "Bottom",       "Offset",   "Limit",      "Max",      "Min",
    "Soldiers", "Funds",      "Food",         "Days",     "Year",       "Cost",     "Fee",
    "Price",    "Value",      "Weight",       "Bonus",    "Step",       "Distance", "Range",
    "Number",   "Slot",       "Index",        "Code",     "Version",    "Bytes",    "Id",
    "Ids",      "Looks",      "Look",         "Sets",     "Skins",      "Strips",   "Bands",
    "Band",     "Background", "Parts",        "Curtain",  "Emblem",     "Marker",   "Thumbnail",
    "Puff",     "Dust",       "Classes",      "Archives", "First",      "Last",     "Bounds",
    "Budget",   "Table",      "Separator",    "Runs",     "Clouds",     "Cloud",    "Rising",
    "Falling",  "BannerB",    "SeasonChange", "Terrains", "Reserve",    "Trade",    "Army",
    "Unit",     "Room",       "Pick",         "Side",     "Mark",       "Map",      "Overview",
    "Rows",     "Row",        "Styles",       "Middle",   "Entry",      "Commands", "Information",
    "Help",     "Quit",       "Proceed",      "Ranking",  "Controlled", "Gift",     "Load",
    "Balance",  "City",       "Order",        "Strip",    "Slots",      "View",     "Frames",
    "Tag",      "Ratio",      "Rules",        "Rank",     "Stages",
};

// Constants named for what they stand for whose figure falls in the range.
constexpr std::string_view kOtherFigures[] = {"kWeakTarget", "kStrongBuilding"};

bool NamesOtherNumbers(std::string_view name) {
    if (std::find(std::begin(kOtherFigures), std::end(kOtherFigures), name) !=
        std::end(kOtherFigures)) {
        return true;
    }
    std::string_view stem = name;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())) != 0) {
        stem.remove_suffix(1);
    }
    return std::any_of(
        std::begin(kOtherNumbers), std::end(kOtherNumbers), [stem](std::string_view word) {
            return stem.size() > word.size() && stem.ends_with(word) &&
                   std::isupper(static_cast<unsigned char>(stem[stem.size() - word.size()])) != 0;
        });
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The decimal literals of a text that stand alone (no part of a name, a
// hexadecimal, a fraction or a negative figure), within the message range.
void AddLiterals(std::string_view text, std::set<int>& ids) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (std::isdigit(static_cast<unsigned char>(text[k])) == 0 ||
            (k > 0 && (IsNameChar(text[k - 1]) || text[k - 1] == '.' || text[k - 1] == '-'))) {
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && IsNameChar(text[end])) {
            ++end;
        }
        const std::string_view literal = text.substr(k, end - k);
        if (literal.size() <= 5 &&
            std::all_of(literal.begin(), literal.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
            (end == text.size() || text[end] != '.')) {
            const int value = std::stoi(std::string(literal));
            if (value >= kFirstMessageId && value < kMessageIdEnd) {
                ids.insert(value);
            }
        }
        k = end;
    }
}

// The message ids of one source file: its named constants and constant
// tables (other than the kinds above), and the messages it passes with
// their records inline, "{id, {records...}".
void ScanSource(const std::string& source, std::map<int, std::string>& ids,
                const std::string& where) {
    std::set<int> found;
    for (std::size_t at = source.find("constexpr"); at != std::string::npos;
         at = source.find("constexpr", at + 1)) {
        const std::size_t end = source.find(';', at);
        if (end == std::string::npos || end - at > kLongestStatement) {
            continue;
        }
        const std::string_view statement(source.data() + at, end - at);
        // The declared name: the last name before the initializer.
        const std::size_t init = statement.find_first_of("={[");
        if (init == std::string_view::npos) {
            continue;
        }
        std::size_t nameEnd = init;
        while (nameEnd > 0 && statement[nameEnd - 1] == ' ') {
            --nameEnd;
        }
        std::size_t nameStart = nameEnd;
        while (nameStart > 0 && IsNameChar(statement[nameStart - 1])) {
            --nameStart;
        }
        const std::string_view name = statement.substr(nameStart, nameEnd - nameStart);
        if (name.size() < 2 || name[0] != 'k' ||
            std::isupper(static_cast<unsigned char>(name[1])) == 0 || NamesOtherNumbers(name)) {
            continue;
        }
        AddLiterals(statement.substr(init), found);
    }
    for (std::size_t at = source.find(", {"); at != std::string::npos;
         at = source.find(", {", at + 1)) {
        std::size_t start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(source[start - 1])) != 0) {
            --start;
        }
        // Records are named, never figures: "{5646, {-39, -51}}" is a
        // picture with its offset.
        const char first = at + 3 < source.size() ? source[at + 3] : '}';
        if (start > 0 && source[start - 1] == '{' && at - start >= 4 && first != '-' &&
            std::isdigit(static_cast<unsigned char>(first)) == 0) {
            AddLiterals(std::string_view(source).substr(start, at - start), found);
        }
    }
    for (const int id : found) {
        ids.emplace(id, where);
    }
}

// The game's sources in the folders, from the source root.
std::vector<demotest::SourceFile> SourcesIn(std::span<const char* const> folders) {
    std::vector<demotest::SourceFile> sources;
    const std::filesystem::path root(KELD_SOURCE_DIR);
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back(
                {std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    return sources;
}

// Messages the code computes from a base and a figure it works out at run
// time: where, how, and the ids it reaches from each base (count ids, step
// apart). Each of them needs a text; a variant may share its base's.
struct ComputedVariants {
    std::string_view where;
    std::string_view expression;
    int count;
    int step = 1;
};
constexpr ComputedVariants kComputedVariants[] = {
    // The music hall's 23 tracks and the gallery's 3 pages of 5 movies.
    {"app/bgm_dlg.cpp", "CBGMDlg::kFirstTrackMessage + k", 23},
    {"app/gallery_dlg.cpp", "kFirstMovieMessage + MovieIndexAt(i)", 15},
    // The four posts of the pre-ending appointments, the final tutorial's
    // three advisers, the coalition's four ends.
    {"game/events/pre_ending_sequence.cpp", "7479 + static_cast<uint32_t>(post)", 4},
    {"game/events/tutorial_final.cpp", "9438 + static_cast<uint32_t>(i)", 3},
    // The tutorial's three hints of a group.
    {"game/flow/day_end.cpp", "group.firstText + static_cast<uint32_t>(i)", 3},
    {"game/world/coalition.cpp", "kFirstTargetNews + static_cast<uint32_t>(type - kTooFewMembers)",
     4},
    // The records' texts by index: the fixed buildings' three special
    // kinds, the items' descriptions, the formations' names and
    // descriptions, the ranks', titles' and noble ranks' names and
    // descriptions, the tactics' chips.
    {"game/world/fixed_building_data.cpp", "kSpecialMessage + kind", 3},
    {"game/world/item_data.cpp", "kDescriptionMessage + index", kFirstRegisteredItem},
    {"game/world/jinkei_data.cpp", "kNameMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/jinkei_data.cpp", "kSecondNameMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/jinkei_data.cpp", "kDescriptionMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/kanshaku_data.cpp", "kDescriptionMessage + GetIndex()", kKanshakuCount},
    {"game/world/kokugou_data.cpp", "kNameMessage + 2 * index", kKokugouCount, 2},
    {"game/world/kokugou_data.cpp", "kSubNameMessage + 2 * index", kKokugouCount, 2},
    {"game/world/kokugou_data.cpp", "kDescriptionMessage + GetIndex()", kKokugouCount},
    {"game/world/shakui_data.cpp", "kNameMessage + 2 * index", kShakuiCount, 2},
    {"game/world/shakui_data.cpp", "kSubNameMessage + 2 * index", kShakuiCount, 2},
    // The last noble rank stands for none and has no description.
    {"game/world/shakui_data.cpp", "kDescriptionMessage + index", kShakuiCount - 1},
    {"ui/heihou_chip.cpp", "kNameMessage + tactic", kHeihouCount},
};

class DemoMessages : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoMessageArchives(data_.path(), demo::DemoShape().persons, error))
            << error;
        ASSERT_TRUE(OpenMessageEngines(data_.path(), engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
    }

    fixtures::ScratchFolder data_;
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

// Each message the code names has a text of its own, not the stand-in nor
// the text of a message a few ids before it; a message the code computes
// from a base may share its base's text. The stand-in begins with the id; a
// real text does not (one that names records formats, without them, as
// the engine's error text: still a text).
TEST_F(DemoMessages, EveryMessageTheCodeNamesHasATextOfItsOwn) {
    std::vector<demotest::SourceFile> sources = SourcesIn(kCodeFolders);
    std::map<int, std::string> ids;
    for (const demotest::SourceFile& source : sources) {
        ScanSource(source.text, ids, source.path);
    }
    for (demotest::SourceFile& between : SourcesIn(kBetweenFolders)) {
        sources.push_back(std::move(between));
    }
    const demotest::MessageIdScan scan =
        demotest::ScanMessageIds(sources, kFirstMessageId, kMessageIdEnd);
    ids.insert(scan.ids.begin(), scan.ids.end());
    // The ways the code names a message: a narration constant, a refusal
    // table, a prompt shared by dialogs, an event's inline message, a help
    // page; a literal handed to a tutorial's narration, one of two chosen
    // into a variable, a table a macro writes, a field of a struct table, a
    // member given through a setter, a refusal passed down to the base
    // class that formats it.
    for (const int known : {6153, 5929, 7936, 7877, 8369, 9617, 7892, 8186, 8260, 9160, 5817}) {
        EXPECT_TRUE(ids.contains(known)) << known;
    }
    std::map<int, std::string> variants;
    for (const demotest::ComputedMessageIds& computed : scan.computed) {
        const auto listed = std::find_if(std::begin(kComputedVariants), std::end(kComputedVariants),
                                         [&](const ComputedVariants& v) {
                                             return v.where == computed.where &&
                                                    v.expression == computed.expression;
                                         });
        if (listed == std::end(kComputedVariants)) {
            ADD_FAILURE() << "messages computed as \"" << computed.expression << "\" in "
                          << computed.where << " from " << *computed.bases.begin()
                          << ": list how many ids each base reaches";
            continue;
        }
        for (const int base : computed.bases) {
            for (int k = 1; k < listed->count; ++k) {
                variants.emplace(base + k * listed->step, std::string(computed.where));
            }
        }
    }
    for (const ComputedVariants& listed : kComputedVariants) {
        EXPECT_TRUE(std::any_of(scan.computed.begin(), scan.computed.end(),
                                [&](const demotest::ComputedMessageIds& c) {
                                    return listed.where == c.where &&
                                           listed.expression == c.expression;
                                }))
            << listed.expression << " in " << listed.where << " is no longer computed";
    }
    const std::vector<demo::DemoTextKind> kinds =
        demo::DemoMessageTextKinds(demo::DemoShape().persons);
    for (const auto& [id, where] : ids) {
        EXPECT_EQ(kinds[static_cast<std::size_t>(id)], demo::DemoTextKind::kOwn)
            << "message " << id << " named in " << where << " has no demo text of its own";
    }
    for (const auto& [id, where] : variants) {
        EXPECT_NE(kinds[static_cast<std::size_t>(id)], demo::DemoTextKind::kStandIn)
            << "message " << id << ", computed in " << where << ", has no demo text";
    }
    ids.merge(variants);
    for (const auto& [id, where] : ids) {
        const std::string text = FormatMessageText(static_cast<uint32_t>(id));
        EXPECT_FALSE(text.starts_with(std::string("#").append(std::to_string(id))))
            << "message " << id << " reads as the stand-in";
    }
}

// A text names its arguments by kind and slot; a brace that names none
// would show as it is.
TEST(DemoMessageTexts, NameArgumentsTheEngineKnows) {
    for (const demo::DemoMessageText& text : demo::DemoMessageTexts()) {
        const std::string_view utf8 = text.text;
        for (std::size_t at = utf8.find('{'); at != std::string_view::npos;
             at = utf8.find('{', at + 1)) {
            ASSERT_LT(at + 3, utf8.size()) << text.id;
            EXPECT_NE(std::string_view("pfubitxsnw").find(utf8[at + 1]), std::string_view::npos)
                << text.id;
            EXPECT_TRUE(utf8[at + 2] >= '0' && utf8[at + 2] <= '4') << text.id;
            EXPECT_EQ(utf8[at + 3], '}') << text.id;
        }
    }
}

}  // namespace
