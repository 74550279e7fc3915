// The demo message archive against the game's own sources: every message id
// the code names has a text of its own in the archive, not the stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "game/messages/message_engine.h"
#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_world.h"

namespace {

// The folders whose code formats messages (the computer player and the
// storage format none).
constexpr const char* kCodeFolders[] = {"game/flow",     "game/world", "game/events",
                                        "game/messages", "ui",         "app",
                                        "map",           "commands",   "scenes"};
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
        if (start > 0 && source[start - 1] == '{' && at - start >= 4) {
            AddLiterals(std::string_view(source).substr(start, at - start), found);
        }
    }
    for (const int id : found) {
        ids.emplace(id, where);
    }
}

// Every message id the game's code names, with a file that names it.
std::map<int, std::string> MessageIdsOfTheCode() {
    std::map<int, std::string> ids;
    const std::filesystem::path root(KELD_SOURCE_DIR);
    for (const char* folder : kCodeFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ScanSource(text.str(), ids,
                       std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    return ids;
}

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

// The stand-in begins with the id; a real text does not. A text that names
// records formats, without them, as the engine's error text: still a text.
TEST_F(DemoMessages, EveryMessageTheCodeNamesHasAText) {
    const std::map<int, std::string> ids = MessageIdsOfTheCode();
    // The scan finds the kinds of message the code names: a narration
    // constant, a refusal table, a prompt shared by dialogs, an event's
    // inline message and a help page.
    for (const int known : {6153, 5929, 7936, 7877, 8369}) {
        EXPECT_TRUE(ids.contains(known)) << known;
    }
    for (const auto& [id, where] : ids) {
        const std::string text = FormatMessageText(static_cast<uint32_t>(id));
        EXPECT_FALSE(text.starts_with(std::string("#").append(std::to_string(id))))
            << "message " << id << " named in " << where << " has no demo text";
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
