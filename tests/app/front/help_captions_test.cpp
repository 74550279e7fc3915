// The demo data's help against the screens it explains: every word a help
// page sets in brackets ("按「進行」") is a caption the player sees on a
// button or in a menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/front/front_end_layouts.h"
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

// The captions a help page may name: the main panel's buttons, the entries
// of its function menus, the commands of the command menu, the front end's
// buttons and the answers of the order dialogs.
std::set<std::string> CaptionsThePlayerSees() {
    std::set<std::string> captions;
    const auto add = [&captions](const char* bytes) {
        if (bytes != nullptr && *bytes != '\0') {
            captions.insert(platform::Cp950ToUtf8(bytes).value_or("?"));
        }
    };
    const CKeldMainDlg panel;
    const LayoutRecord* record = panel.GetLayoutRecord();
    for (std::uint32_t i = 0; record->texts != nullptr && i < record->itemCount; ++i) {
        add(record->texts[i]);
    }
    for (int menu = 0; menu < kFunctionMenuCount; ++menu) {
        for (const MenuItem& item : FunctionMenuItems(menu)) {
            if (item.entry == nullptr) {
                continue;
            }
            add(item.entry->text);
            for (int k = 0; k < item.entry->submenuCount; ++k) {
                add(item.entry->submenu[k]->text);
            }
        }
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
          FixedTextId::kRelease, FixedTextId::kWatch}) {
        add(FixedTextOf(answer));
    }
    return captions;
}

// The words of |text| between 「 and 」.
std::vector<std::string> Bracketed(const std::string& text) {
    const std::string open = "「";
    const std::string close = "」";
    std::vector<std::string> words;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) {
            break;
        }
        words.push_back(text.substr(at + open.size(), end - at - open.size()));
    }
    return words;
}

// Every page of the help: the glossary's terms, the lessons and the
// dialogs' topics.
std::vector<std::int32_t> HelpPageTexts() {
    std::vector<std::int32_t> pages;
    for (const std::int32_t title : HelpTermTitles()) {
        pages.push_back(title + 1);
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        pages.insert(pages.end(), lesson.pageTexts.begin(), lesson.pageTexts.end());
    }
    for (const HelpTopic& topic : HelpTopics()) {
        for (const HelpPage& page : topic.pages) {
            if (page.textId != kNoHelpText) {
                pages.push_back(page.textId);
            }
        }
    }
    return pages;
}

TEST(HelpCaptions, EveryBracketedWordOfTheHelpIsACaptionThePlayerSees) {
    MessageEngines engines;
    std::string error;
    ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines, error)) << error;
    const ScopedMessageEngines installed(engines.gameText.get(), engines.biography.get());
    const std::set<std::string> captions = CaptionsThePlayerSees();
    // The panel's end of the turn, its function menu with the saves, and
    // its help menu are among them.
    for (const char* known : {"進行", "功能", "儲存", "載入", "？", "用語辭典", "決定"}) {
        EXPECT_TRUE(captions.contains(known)) << known;
    }
    std::size_t named = 0;
    for (const std::int32_t id : HelpPageTexts()) {
        const std::string text =
            platform::Cp950ToUtf8(FormatMessageText(static_cast<std::uint32_t>(id))).value_or("?");
        for (const std::string& word : Bracketed(text)) {
            ++named;
            EXPECT_TRUE(captions.contains(word)) << "message " << id << " names 「" << word
                                                 << "」, which no button or menu shows: " << text;
        }
    }
    EXPECT_GT(named, 0u);
}

}  // namespace
