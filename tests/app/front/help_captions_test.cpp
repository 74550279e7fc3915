// The demo data's help against the screens it explains: every word a help
// page sets in brackets ("按「進行」"), and every word any message tells the
// player to press, pick or use ("按「功能」選「儲存」", "用「徵兵」命令"), is a
// caption the player sees on a button or in a menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/front/front_end_layouts.h"
#include "commands/phase/command_menu_tables.h"
#include "game/messages/message_engine.h"
#include "game/world/records/fixed_texts.h"
#include "map/view/keld_main_dlg.h"
#include "platform/codepage950.h"
#include "ui/dialogs/help_tables.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/text/layout_record.h"

namespace {

// The front end's layouts, from the start menu to the face chooser.
constexpr std::uint32_t kFirstFrontEndLayout = 700;
constexpr std::uint32_t kLastFrontEndLayout = 730;
// More than the command menu's commands.
constexpr int kCommandCodes = 256;
// Every message the game formats lies below this.
constexpr int kMessageIdEnd = 11264;

// The captions a text may name: the main panel's buttons, the entries of
// its function menus, the command menu's groups and commands, the front
// end's buttons, the answers of the order dialogs and the list button of
// a target picked on the map.
std::set<std::string> CaptionsThePlayerSees() {
    std::set<std::string> captions;
    const auto add = [&captions](const char* bytes) {
        if (bytes != nullptr && *bytes != '\0') {
            captions.insert(platform::Cp950ToUtf8(bytes).value_or("?"));
        }
    };
    const auto addMenu = [&add](std::span<const MenuItem> items) {
        for (const MenuItem& item : items) {
            if (item.entry == nullptr) {
                continue;
            }
            add(item.entry->text);
            for (int k = 0; k < item.entry->submenuCount; ++k) {
                add(item.entry->submenu[k]->text);
            }
        }
    };
    const CKeldMainDlg panel;
    const LayoutRecord* record = panel.GetLayoutRecord();
    for (std::uint32_t i = 0; record->texts != nullptr && i < record->itemCount; ++i) {
        add(record->texts[i]);
    }
    for (int menu = 0; menu < kFunctionMenuCount; ++menu) {
        addMenu(FunctionMenuItems(menu));
    }
    for (int kind = 0; kind < kCommandMenuKindCount; ++kind) {
        addMenu(CommandMenuItems(kind));
    }
    for (int command = 0; command < kCommandCodes; ++command) {
        add(GetCommandName(command));
    }
    for (std::uint32_t layout = kFirstFrontEndLayout; layout <= kLastFrontEndLayout; ++layout) {
        for (const char* caption : FrontEndCaptions(layout)) {
            add(caption);
        }
    }
    for (const FixedTextId answer :
         {FixedTextId::kExecute, FixedTextId::kAbort, FixedTextId::kPromise, FixedTextId::kRefuse,
          FixedTextId::kRelease, FixedTextId::kWatch, FixedTextId::kListList}) {
        add(FixedTextOf(answer));
    }
    return captions;
}

// The words of |text| between 「 and 」; with |toDo|, only those the text
// tells the player to press, pick or use: after 按, 選 or 用, or before 命令
// or another word of the kind ("用「登庸」或「處斬」命令").
std::vector<std::string> Bracketed(const std::string& text, bool toDo) {
    const std::string open = "「";
    const std::string close = "」";
    std::vector<std::string> words;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) {
            break;
        }
        const std::string before = text.substr(0, at);
        const std::string after = text.substr(end + close.size());
        const bool told = before.ends_with("按") || before.ends_with("選") ||
                          before.ends_with("用") || after.starts_with("命令") ||
                          after.starts_with("或「");
        if (!toDo || told) {
            words.push_back(text.substr(at + open.size(), end - at - open.size()));
        }
    }
    return words;
}

// Every page of the help: the glossary's terms, the lessons and the
// dialogs' topics.
std::set<std::int32_t> HelpPageTexts() {
    std::set<std::int32_t> pages;
    for (const std::int32_t title : HelpTermTitles()) {
        pages.insert(title + 1);
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        pages.insert(lesson.pageTexts.begin(), lesson.pageTexts.end());
    }
    for (const HelpTopic& topic : HelpTopics()) {
        for (const HelpPage& page : topic.pages) {
            if (page.textId != kNoHelpText) {
                pages.insert(page.textId);
            }
        }
    }
    return pages;
}

TEST(HelpCaptions, EveryCaptionATextNamesIsOneThePlayerSees) {
    MessageEngines engines;
    std::string error;
    ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines, error)) << error;
    const ScopedMessageEngines installed(engines.gameText.get(), engines.biography.get());
    const std::set<std::string> captions = CaptionsThePlayerSees();
    // The panel's end of the turn, its function menu with the saves, its
    // help menu and a command group are among them.
    for (const char* known : {"進行", "功能", "儲存", "載入", "？", "用語辭典", "計略", "決定"}) {
        EXPECT_TRUE(captions.contains(known)) << known;
    }
    const std::set<std::int32_t> pages = HelpPageTexts();
    std::size_t named = 0;
    for (int id = 0; id < kMessageIdEnd; ++id) {
        const std::string text =
            platform::Cp950ToUtf8(FormatMessageText(static_cast<std::uint32_t>(id))).value_or("?");
        for (const std::string& word : Bracketed(text, !pages.contains(id))) {
            ++named;
            EXPECT_TRUE(captions.contains(word)) << "message " << id << " names 「" << word
                                                 << "」, which no button or menu shows: " << text;
        }
    }
    EXPECT_GT(named, 0u);
}

// A help page that has the player press a button names it by its caption,
// in brackets, where the caption test above reads it ("勾選後按確定" on a
// list whose button reads 決定 would slip past it). Only what carries no
// caption goes without: the mouse's right button, a list's tabs and
// column heads, "按下" a button and the word 按鈕 itself.
TEST(HelpCaptions, AHelpPagePressesButtonsByTheirBracketedCaptions) {
    MessageEngines engines;
    std::string error;
    ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines, error)) << error;
    const ScopedMessageEngines installed(engines.gameText.get(), engines.biography.get());
    const std::string press = "按";
    const char* const uncaptioned[] = {"「", "鈕", "右鍵", "分頁", "欄位", "下"};
    for (const std::int32_t id : HelpPageTexts()) {
        const std::string text =
            platform::Cp950ToUtf8(FormatMessageText(static_cast<std::uint32_t>(id))).value_or("?");
        for (std::size_t at = text.find(press); at != std::string::npos;
             at = text.find(press, at + press.size())) {
            const std::string after = text.substr(at + press.size());
            EXPECT_TRUE(std::any_of(std::begin(uncaptioned), std::end(uncaptioned),
                                    [&after](const char* word) { return after.starts_with(word); }))
                << "message " << id << " presses a button without its bracketed caption: " << text;
        }
    }
}

}  // namespace
