// The demo message archive against the game's own sources: every message id
// the code names has a text of its own in the archive, not the stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text_measure.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/tools/demo_world/game_sources.h"
#include "tests/tools/demo_world/message_id_scan.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_names.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/bushou_message_dlg.h"
#include "ui/dialogs/help_tables.h"
#include "ui/help/help_base_dlg.h"
#include "ui/help/help_text.h"
#include "ui/info/person_info_dlg.h"
#include "ui/text/keld_text.h"

namespace {

using demotest::ComputedVariants;
using demotest::kBetweenFolders;
using demotest::kCodeFolders;
using demotest::kComputedVariants;
using demotest::kFirstMessageId;
using demotest::kMessageIdEnd;
using demotest::SourcesIn;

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

// Each message the code names, or computes from a base, has a text of its
// own, not the stand-in. The stand-in begins with the id; a real text does
// not (one that names records formats, without them, as the engine's error
// text: still a text).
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
    // class that formats it; a pair of lines written through a helper's
    // out-parameters, a line a table's function field returns (a function
    // template given the id, a lambda), a field beside a function pointer
    // in a local table.
    for (const int known : {6153, 5929, 7936, 7877, 8369, 9617, 7892, 8186, 8260, 9160, 5817, 5792,
                            10900, 11001, 7356}) {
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
    ids.merge(variants);
    for (const auto& [id, where] : ids) {
        EXPECT_EQ(kinds[static_cast<std::size_t>(id)], demo::DemoTextKind::kOwn)
            << "message " << id << " named in " << where << " has no demo text of its own";
        const std::string text = FormatMessageText(static_cast<uint32_t>(id));
        EXPECT_FALSE(text.starts_with(std::string("#").append(std::to_string(id))))
            << "message " << id << " reads as the stand-in";
    }
}

// No text reads as a numbered stand-in of its kind: the tutorial's
// categories and lessons, the glossary's categories and terms, the dialogs'
// help topics and their pages, the biographies; and every text the help
// tables name and the sovereigns' deaths each have a text.
TEST_F(DemoMessages, NoTextIsANumberedStandIn) {
    const std::regex numbered(
        "(教學分類|教學|用語分類|用語|說明)[0-9]|第[0-9]+(號武將|頁)|示範資料的說明");
    const auto utf8 = [](uint32_t id) {
        return platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
    };
    for (int id = 0; id < kMessageIdEnd; ++id) {
        const std::string text = utf8(static_cast<uint32_t>(id));
        EXPECT_FALSE(std::regex_search(text, numbered)) << id << ": " << text;
    }
    constexpr uint32_t kBiography = 0x80000000u;
    for (int key = 0; key < demo::DemoShape().persons; ++key) {
        const std::string text = utf8(kBiography | static_cast<uint32_t>(key));
        EXPECT_FALSE(text.empty()) << "biography " << key;
        EXPECT_FALSE(std::regex_search(text, numbered)) << "biography " << key << ": " << text;
    }
    std::vector<int> named = {9075, 9076};
    for (const std::span<const HelpTopic> topics :
         {HelpTopics(), GlossaryCategories(), TutorialCategories()}) {
        for (const HelpTopic& topic : topics) {
            named.push_back(topic.titleId);
            for (const HelpPage& page : topic.pages) {
                if (page.textId != kNoHelpText) {
                    named.push_back(page.textId);
                }
            }
        }
    }
    for (const std::int32_t term : HelpTermTitles()) {
        named.insert(named.end(), {term, term + 1});
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        named.push_back(lesson.titleId);
        named.insert(named.end(), lesson.pageTexts.begin(), lesson.pageTexts.end());
    }
    for (const int id : named) {
        const std::string text = utf8(static_cast<uint32_t>(id));
        EXPECT_FALSE(text.empty() || text.starts_with("#")) << id << ": " << text;
    }
}

std::string Utf8Message(int id) {
    return platform::Cp950ToUtf8(FormatMessageText(static_cast<uint32_t>(id))).value_or("?");
}

// A lesson titled by a dialog's help topic, or by a glossary term, shares
// its title: the title names what that dialog carries out (as the command
// menu names the command) or what the term means.
TEST_F(DemoMessages, ALessonSharingATopicsOrTermsTitleNamesItsSubject) {
    struct Case {
        int lesson;
        const char* subject;
    };
    const Case cases[] = {
        {6, "巡察"},      {9, "訓練"},  {10, "修築"}, {13, "出征"}, {15, "命令階段"},
        {16, "部隊命令"}, {19, "建設"}, {20, "武將"}, {21, "兵法"}, {28, "贈與"},
        {29, "請求"},     {30, "交還"}, {31, "勸降"}, {32, "委任"}, {33, "軍師"},
    };
    std::set<int> shared;
    for (const HelpTopic& topic : HelpTopics()) {
        shared.insert(topic.titleId);
    }
    shared.insert(HelpTermTitles().begin(), HelpTermTitles().end());
    const std::span<const HelpLesson> lessons = HelpLessons();
    std::set<int> checked;
    for (const Case& c : cases) {
        const int title = lessons[static_cast<std::size_t>(c.lesson)].titleId;
        EXPECT_TRUE(shared.contains(title)) << "lesson " << c.lesson;
        EXPECT_NE(Utf8Message(title).find(c.subject), std::string::npos)
            << "lesson " << c.lesson << " teaches " << c.subject << " under " << Utf8Message(title);
        checked.insert(c.lesson);
    }
    for (std::size_t l = 0; l < lessons.size(); ++l) {
        EXPECT_TRUE(!shared.contains(lessons[l].titleId) || checked.contains(static_cast<int>(l)))
            << "lesson " << l << " shares its title " << Utf8Message(lessons[l].titleId);
    }
}

// The terms the dialogs' help pages link to most name what those dialogs
// show: the funds, food, soldiers and officers of an order, not a word of
// another page of the glossary.
TEST_F(DemoMessages, TheTermsTheDialogsLinkMostNameWhatTheDialogsShow) {
    struct Case {
        int term;
        const char* title;
    };
    const Case cases[] = {
        {1, "君主"},   {26, "資金"},  {31, "委任"},  {42, "執行"},  {50, "據點"},  {56, "士氣"},
        {59, "使者"},  {61, "武將"},  {79, "行動"},  {101, "日數"}, {119, "忠誠"}, {139, "政治"},
        {144, "都督"}, {156, "兵糧"}, {163, "部隊"}, {171, "兵數"}, {178, "俘虜"}, {191, "目標"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Message(HelpTermTitles()[static_cast<std::size_t>(c.term)]), c.title)
            << "term " << c.term;
    }
}

// Each glossary term tells a meaning of its own, and the commands' page
// holds every command under the name the command menu gives it (a command
// named as a figure is, the figure's term listed beside it under the same
// category, adds "命令": 爵位 the rank, 爵位命令 the command).
TEST_F(DemoMessages, GlossaryTermsTellTheirOwnMeaningsAndTheMenusNames) {
    std::map<std::string, int> meanings;
    for (const std::int32_t title : HelpTermTitles()) {
        const auto [at, added] = meanings.emplace(Utf8Message(title + 1), title);
        EXPECT_TRUE(added) << Utf8Message(title) << " and " << Utf8Message(at->second)
                           << " both read " << at->first;
    }
    constexpr std::size_t kCommandsCategory = 3;
    constexpr int kMenuCommandCount = 37;
    std::set<std::string> listed;
    for (const HelpPage& page : GlossaryCategories()[kCommandsCategory].pages) {
        for (const std::int16_t term : page.entries) {
            listed.insert(Utf8Message(HelpTermTitles()[static_cast<std::size_t>(term)]));
        }
    }
    for (int command = 0; command < kMenuCommandCount; ++command) {
        const std::string name = platform::Cp950ToUtf8(GetCommandName(command)).value_or("?");
        EXPECT_TRUE(listed.contains(name) || listed.contains(name + "命令"))
            << "command " << command << " " << name;
    }
}

// No category of the glossary lists two terms under one title, and the
// force's standing is titled as the panel captions it, "信望".
TEST_F(DemoMessages, OneTitleNamesOneTermOfACategoryAndFiguresKeepTheScreensNames) {
    for (const HelpTopic& category : GlossaryCategories()) {
        std::set<std::string> titles;
        for (const HelpPage& page : category.pages) {
            for (const std::int16_t term : page.entries) {
                const std::string title =
                    Utf8Message(HelpTermTitles()[static_cast<std::size_t>(term)]);
                EXPECT_TRUE(titles.insert(title).second)
                    << Utf8Message(category.titleId) << " lists " << title << " twice";
            }
        }
    }
    std::set<std::string> terms;
    for (const std::int32_t title : HelpTermTitles()) {
        terms.insert(Utf8Message(title));
    }
    EXPECT_TRUE(terms.contains("信望"));
    EXPECT_FALSE(terms.contains("威望"));
}

// The help and the messages tell the game's rules as the game plays them:
// taxes come each quarter, the harvest once a year, an officer acts again
// the next turn of ten days, a rumour sets one realm against another, a
// seizure takes no food, a stratagem is a means, not an order.
TEST_F(DemoMessages, TextsTellTheRulesTheGamePlays) {
    const std::string wrong[] = {
        "每月由商業", "每月從",     "每月的資金",   "季節變換時會收穫", "下個月",      "本月",
        "每月只能",   "治安會下降", "資金與兵糧。", "削弱敵人的命令",   "正統就此斷絕"};
    std::vector<int> ids = {5835, 5931, 6035, 9076};
    for (const std::int32_t title : HelpTermTitles()) {
        ids.push_back(title + 1);
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        ids.insert(ids.end(), lesson.pageTexts.begin(), lesson.pageTexts.end());
    }
    for (const int id : ids) {
        const std::string text = Utf8Message(id);
        for (const std::string& phrase : wrong) {
            EXPECT_EQ(text.find(phrase), std::string::npos) << id << ": " << text;
        }
    }
}

// A box a text is shown in: its size and the font the text is drawn in.
struct TextBox {
    const char* name;
    int width;
    int height;
    int font;
};

// Each line of |text| within the box as the text control lays it out (from
// the font's margin, half a glyph a byte), and all its lines within the
// box's height; else what reaches past it.
std::string PastTheBox(std::string_view text, const TextBox& box) {
    const int glyph = CKeldText::FontSize(box.font);
    const int right = CKeldText::FontMargin(box.font) + glyph / 2 * GetTextWidthChars(text, true);
    const int bottom = glyph * CountTextLines(text);
    std::string past;
    if (right > box.width) {
        past += std::string(box.name) + ": " + std::to_string(right) + " pixels wide, the box " +
                std::to_string(box.width) + "; ";
    }
    if (bottom > box.height) {
        past += std::string(box.name) + ": " + std::to_string(bottom) + " pixels high, the box " +
                std::to_string(box.height);
    }
    return past;
}

// Every text of the help's pages (the glossary's terms, the lessons, the
// dialogs' topics), prepared as the help window prepares a page, and every
// person's biography fits the box that shows it.
TEST_F(DemoMessages, HelpPagesAndBiographiesFitTheirBoxes) {
    const TextBox page{"help page", CHelpBaseDlg::kPageTextWidth, CHelpBaseDlg::kPageTextHeight,
                       CHelpBaseDlg::kPageTextFont};
    const TextBox biography{"biography", CPersonInfoDlg::kBiographyWidth,
                            CPersonInfoDlg::kBiographyHeight, CPersonInfoDlg::kBiographyFont};
    std::vector<std::int32_t> pages;
    for (const std::int32_t title : HelpTermTitles()) {
        pages.push_back(title + 1);
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        pages.insert(pages.end(), lesson.pageTexts.begin(), lesson.pageTexts.end());
    }
    for (const HelpTopic& topic : HelpTopics()) {
        for (const HelpPage& shown : topic.pages) {
            if (shown.textId != kNoHelpText) {
                pages.push_back(shown.textId);
            }
        }
    }
    for (const std::int32_t id : pages) {
        std::string converted;
        ConvertHelpEscapes(FormatMessageText(static_cast<uint32_t>(id)), &converted);
        std::string prepared;
        PadToLines(&prepared, converted, CHelpBaseDlg::kPageLines);
        EXPECT_EQ(PastTheBox(prepared, page), "") << id << ": " << Utf8Message(id);
    }
    for (int key = 0; key < demo::DemoShape().persons; ++key) {
        const auto id = static_cast<uint32_t>(BiographyMessageId(key));
        EXPECT_EQ(PastTheBox(FormatMessageText(id), biography), "")
            << "biography " << key << ": "
            << platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
    }
}

// A lesson titled by two subjects ("燒夷與奪取") names both on its first
// page, the page a reader opens.
TEST_F(DemoMessages, ALessonsFirstPageNamesBothSubjectsOfItsTitle) {
    const std::string joint = "與";
    for (const HelpLesson& lesson : HelpLessons()) {
        const std::string title = Utf8Message(lesson.titleId);
        const std::size_t at = title.find(joint);
        if (at == std::string::npos || lesson.pageTexts.empty()) {
            continue;
        }
        const std::string first = Utf8Message(lesson.pageTexts.front());
        for (const std::string& subject : {title.substr(0, at), title.substr(at + joint.size())}) {
            EXPECT_NE(first.find(subject), std::string::npos)
                << title << " does not name " << subject << " on its first page: " << first;
        }
    }
}

// Every glossary category opens a list of terms, and the terms of the
// items', titles' and events' categories tell of what the category names.
TEST_F(DemoMessages, EveryGlossaryCategoryListsTermsOfItsSubject) {
    struct Case {
        std::size_t category;
        const char* name;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {6, "寶物", {"寶物"}},
        {7, "官爵", {"爵位", "官職"}},
        {8, "事件", {"事件", "劇本", "登場", "結局"}},
    };
    const std::span<const HelpTopic> categories = GlossaryCategories();
    for (std::size_t c = 0; c < categories.size(); ++c) {
        std::vector<std::int16_t> terms;
        for (const HelpPage& shown : categories[c].pages) {
            terms.insert(terms.end(), shown.entries.begin(), shown.entries.end());
        }
        const std::string name = Utf8Message(categories[c].titleId);
        EXPECT_FALSE(terms.empty()) << name << " lists no term";
        const auto subject = std::find_if(std::begin(cases), std::end(cases),
                                          [c](const Case& k) { return k.category == c; });
        if (subject == std::end(cases)) {
            continue;
        }
        EXPECT_EQ(name, subject->name);
        for (const std::int16_t term : terms) {
            const std::int32_t title = HelpTermTitles()[static_cast<std::size_t>(term)];
            const std::string words = Utf8Message(title) + Utf8Message(title + 1);
            EXPECT_TRUE(std::any_of(
                subject->words.begin(), subject->words.end(),
                [&](const std::string& w) { return words.find(w) != std::string::npos; }))
                << name << " lists " << words;
        }
    }
}

// The tutorial's war lessons teach what a war holds: meeting the enemy,
// the duel, the captives and the siege.
TEST_F(DemoMessages, TheWarLessonsTeachBattleDuelCaptivesAndSiege) {
    constexpr std::size_t kWarCategory = 4;
    const HelpTopic& war = TutorialCategories()[kWarCategory];
    EXPECT_EQ(Utf8Message(war.titleId), "戰爭");
    std::string taught;
    for (const std::int16_t lesson : war.pages.front().entries) {
        for (const std::int32_t id : HelpLessons()[static_cast<std::size_t>(lesson)].pageTexts) {
            taught += Utf8Message(id);
        }
    }
    for (const char* subject : {"交戰", "一騎討", "俘虜", "耐久", "攻下"}) {
        EXPECT_NE(taught.find(subject), std::string::npos) << subject << ": " << taught;
    }
}

// A text names its arguments by kind and slot; a brace that names none
// would show as it is.
TEST(DemoMessageTexts, NameArgumentsTheEngineKnows) {
    std::vector<demo::DemoMessageText> texts(demo::DemoMessageTexts().begin(),
                                             demo::DemoMessageTexts().end());
    for (const demo::DemoPersonBranchText& branch : demo::DemoPersonBranchTexts()) {
        texts.push_back({branch.id, branch.apart});
        texts.push_back({branch.id, branch.same});
    }
    for (const demo::DemoMessageText& text : texts) {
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

// A formation's long form is its name and "陣"; a name that ends in 陣
// already is one, and doubling it reads as a slip ("舟陣陣").
TEST(DemoMessageTexts, NoNameDoublesTheWordItEndsIn) {
    for (const auto& [id, text] : demo::DemoNameTexts()) {
        EXPECT_EQ(text.find("陣陣"), std::string::npos) << id << " " << text;
    }
}

// Each outcome of the epilogue's sections tells the reason the game judged
// it by (too few officers, too few soldiers, the officers' leadership, the
// cities' order, ...) and names the records the game passes with it: the
// winner as {f0}, the persons in their order, the year as {n0}. A slot past
// the records passed would show nothing.
TEST(DemoMessageTexts, EpilogueOutcomesTellTheirReasonAndNameTheirRecords) {
    struct Case {
        int id;
        std::vector<std::string> reasons;
        int forces;
        int persons;
        int numbers;
    };
    const Case cases[] = {
        // The conquest: officers and soldiers, then the marshal's and the
        // protector's leadership.
        {7495, {"武將", "五"}, 1, 0, 0},
        {7496, {"兵", "三十萬"}, 1, 1, 0},
        {7494, {"元帥", "都護", "統率"}, 1, 2, 1},
        {7497, {"元帥", "都護", "統率", "不足"}, 1, 3, 0},
        // The border cities' order, then the protector's war.
        {7500, {"治安"}, 1, 1, 0},
        {7499, {"都護", "武力"}, 1, 1, 0},
        {7501, {"都護", "武力", "不足"}, 1, 3, 1},
        // The sea: the coast's commerce and the officers' navy experience.
        {7503, {"水軍"}, 1, 0, 0},
        {7505, {"商業", "水軍", "經驗"}, 1, 0, 0},
        {7504, {"商業", "不振"}, 1, 0, 0},
        // Forces hiding their state, then the officers' tactics.
        {7508, {"隱藏"}, 1, 1, 0},
        {7507, {"兵法"}, 1, 1, 0},
        {7509, {"兵法", "不足"}, 1, 1, 0},
        // The prosperity: officers, the walls and the strategy experience.
        {7512, {"武將", "五"}, 1, 0, 0},
        {7511, {"城牆", "相國", "智略"}, 1, 1, 0},
        {7514, {"城牆", "智略", "經驗"}, 1, 0, 0},
        {7513, {"城牆"}, 1, 1, 0},
        // The standing, then the ruler's and the chancellor's affinity.
        {7517, {"名聲", "不足"}, 0, 0, 0},
        {7516, {"君主", "相國", "意氣相投"}, 0, 0, 0},
        {7518, {"相國", "不合"}, 1, 2, 0},
        // The great cities or the officers' leadership, then the funds and
        // food of the ruler's forces.
        {7520, {"相國", "元帥", "都護", "統率"}, 1, 3, 0},
        {7521, {"資金", "兵糧", "不足"}, 1, 1, 0},
        {7522, {"元帥", "都護", "統率", "不足"}, 1, 3, 0},
        // The cities' order, then the treasures.
        {7525, {"治安"}, 1, 0, 0},
        {7524, {"名寶"}, 1, 0, 0},
        {7526, {"名寶", "不足"}, 1, 1, 0},
        // The other heir's closing of a weak realm with a chancellor of
        // little politics.
        {7529, {"相國", "政治", "不足", "衰弱"}, 1, 2, 0},
    };
    const std::span<const demo::DemoMessageText> texts = demo::DemoMessageTexts();
    for (const Case& c : cases) {
        const auto found =
            std::find_if(texts.begin(), texts.end(),
                         [&](const demo::DemoMessageText& t) { return t.id == c.id; });
        ASSERT_NE(found, texts.end()) << c.id;
        const std::string text = found->text;
        for (const std::string& reason : c.reasons) {
            EXPECT_NE(text.find(reason), std::string::npos)
                << c.id << " " << text << ": " << reason;
        }
        for (const auto& [letter, passed] :
             {std::pair{'f', c.forces}, std::pair{'p', c.persons}, std::pair{'n', c.numbers}}) {
            const std::string first = std::string("{") + letter + "0}";
            EXPECT_EQ(text.find(first) != std::string::npos, passed > 0)
                << c.id << " " << text << ": " << first;
            for (int slot = passed; slot < demo::kDemoArgumentSlots; ++slot) {
                const std::string past = std::string("{") + letter + std::to_string(slot) + "}";
                EXPECT_EQ(text.find(past), std::string::npos)
                    << c.id << " " << text << ": " << past;
            }
        }
    }
}

// The bytes a record's text shows: its colour escapes ("\x1b[4b") take no
// room.
int ShownBytes(std::string_view text) {
    int bytes = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\x1b') {
            while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) == 0) {
                ++at;
            }
            continue;
        }
        ++bytes;
    }
    return bytes;
}

// The most bytes any valid record of |count| shows for parameter |code|.
int LongestText(int count, const CGameData* (*at)(int), int code) {
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        const CGameData* record = at(i);
        if (IsValidData(record)) {
            std::string text;
            record->GetParamText(text, code);
            longest = std::max(longest, ShownBytes(text));
        }
    }
    return longest;
}

// The demo data set written, its message archives installed and the game
// pointed at it, so that its scenarios start as the game starts them.
class DemoScenarios : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoData(data_.path(), demo::DemoShape(), error)) << error;
        ASSERT_TRUE(OpenMessageEngines(data_.path(), engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
        SetInstalledDataFolder(data_.path());
    }
    void TearDown() override { SetInstalledDataFolder("."); }

    fixtures::ScratchFolder data_;
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

// A line a person says is shown in the speaker's window, which breaks the
// text only where the text does: each line of a spoken text (one that
// begins with its speaker, "{p0}：") fits the window's page, from where the
// page text starts to the window's right edge, a glyph's width a byte, with
// each slot as long as the names of its kind get in any demo scenario.
TEST_F(DemoScenarios, SpokenLinesFitTheSpeakersWindow) {
    // Where the speaker's window places its page text, from its left edge.
    constexpr int kPageLeft = 264;
    constexpr int kPageBytes = (CBushouMessageDlg::kRight - CBushouMessageDlg::kLeft - kPageLeft) /
                               CBushouMessageDlg::kGlyphWidth;
    // The number and text slots show what the game passes: amounts of up
    // to six digits, names of up to three characters.
    constexpr int kLongestNumber = 6;
    constexpr int kLongestPassedText = 6;

    std::map<char, int> longest;
    int longestTitle = 0;
    for (const int scenario : demo::kDemoScenarioNumbers) {
        ASSERT_TRUE(StartScenario(scenario)) << scenario;
        for (const demo::DemoArgumentKind& kind : demo::DemoArgumentKinds()) {
            if (kind.code == demo::kNoParamCode) {
                longest[kind.letter] = kind.letter == 'n' ? kLongestNumber : kLongestPassedText;
                continue;
            }
            const auto kindRecords = demotest::AllKindRecords();
            const auto records = std::find_if(
                kindRecords.begin(), kindRecords.end(),
                [&](const demotest::KindRecords& r) { return r.letter == kind.letter; });
            if (records == kindRecords.end()) {
                ADD_FAILURE() << "{" << kind.letter << "0}: no records of that kind to measure";
                continue;
            }
            longest[kind.letter] =
                std::max(longest[kind.letter], LongestText(records->count, records->at, kind.code));
        }
        longestTitle = std::max(
            longestTitle,
            LongestText(
                kKokugouCount, [](int i) -> const CGameData* { return GetKokugouData(i); }, 0));
    }
    for (const auto& [letter, bytes] : longest) {
        EXPECT_GT(bytes, 0) << "{" << letter << "0}: no demo record names it";
    }
    // A unit is named by its leader, an untitled force by its ruler, and a
    // force may take any state title: whoever holds them now, those slots
    // reach the longest person's name (with the unit's suffix) or title.
    longest['u'] =
        std::max(longest['u'], longest['p'] + ShownBytes(FixedTextOf(FixedTextId::kUnitSuffix)));
    longest['f'] = std::max({longest['f'], longest['p'], longestTitle});

    std::vector<demo::DemoMessageText> texts(demo::DemoMessageTexts().begin(),
                                             demo::DemoMessageTexts().end());
    texts.insert(texts.end(), demo::DemoPairLineTexts().begin(), demo::DemoPairLineTexts().end());
    for (const demo::DemoPersonBranchText& branch : demo::DemoPersonBranchTexts()) {
        texts.push_back({branch.id, branch.apart});
        texts.push_back({branch.id, branch.same});
    }
    for (const demo::DemoMessageText& text : texts) {
        const std::string_view utf8 = text.text;
        if (!utf8.starts_with("{p") || utf8.substr(4, 3) != "：") {
            continue;
        }
        int bytes = 0;
        for (std::size_t at = 0; at <= utf8.size(); ++at) {
            if (at == utf8.size() || utf8[at] == '\n') {
                EXPECT_LE(bytes, kPageBytes) << text.id << " " << text.text;
                bytes = 0;
            } else if (utf8[at] == '{' && at + 3 < utf8.size() && utf8[at + 3] == '}') {
                const auto slot = longest.find(utf8[at + 1]);
                if (slot == longest.end()) {
                    ADD_FAILURE() << text.id << ": {" << utf8[at + 1] << "} names no kind";
                } else {
                    bytes += slot->second;
                }
                at += 3;
            } else if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) {
                // A character: one byte in Big5 for ASCII, two for the rest.
                bytes += static_cast<unsigned char>(utf8[at]) < 0x80 ? 1 : 2;
            }
        }
    }
}

}  // namespace
