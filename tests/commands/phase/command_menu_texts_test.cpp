// The command menu's words as the demo data gives them: each group's hint
// belongs to its group, and each order dialog's explanation line names the
// command it carries out.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/diplomacy/order_henkan_dlg.h"
#include "commands/diplomacy/order_kankoku_dlg.h"
#include "commands/diplomacy/order_yousei_dlg.h"
#include "commands/diplomacy/order_zoutei_dlg.h"
#include "commands/missions/order_dasshu_dlg.h"
#include "commands/missions/order_gekirei_dlg.h"
#include "commands/missions/order_gihou_dlg.h"
#include "commands/missions/order_kakuran_dlg.h"
#include "commands/missions/order_mission_dlgs.h"
#include "commands/missions/order_rikan_dlg.h"
#include "commands/missions/order_ryuugen_dlg.h"
#include "commands/personnel/order_bosshuu_dlg.h"
#include "commands/personnel/order_gunshi_dlg.h"
#include "commands/personnel/order_houbi_dlg.h"
#include "commands/personnel/order_idou_dlg.h"
#include "commands/personnel/order_juyo_dlg.h"
#include "commands/personnel/order_shakui_dlg.h"
#include "commands/personnel/order_tsuihou_dlg.h"
#include "commands/personnel/order_yobiyose_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/demolish_exile.h"
#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/flow/execution/stratagems.h"
#include "game/messages/message_engine.h"
#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"

namespace {

// Runs against the messages of the demo data instead of numbered ones, because the tests here are
// about the wording itself.
class CommandMenuTexts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failure here also keeps the test body from running, so no test asks for a message
        // without engines.
        ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        // The engines exist only once the data is open, so the installation can't be made together
        // with the fixture and sits in an optional until then.
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
    }

    // The tables and messages are in code page 950, while the literals in these tests are UTF-8.
    // Searching in UTF-8 also can't match from the middle of a character, which is possible with
    // two-byte codes. A text that can't be converted becomes "?".
    static std::string Utf8(const std::string& text) {
        return platform::Cp950ToUtf8(text).value_or("?");
    }

    // Declared before the installation, so it is destroyed after it and the installed pointers
    // stay valid to the end.
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

// The menu names of the commands a group opens.
std::set<std::string> CommandsOf(const MenuEntryRecord& group) {
    // A set, because the same command turns up in the menus of several building kinds and should
    // count once.
    std::set<std::string> names;
    for (int k = 0; k < group.submenuCount; ++k) {
        // Empty slots and entries without a command of their own, which have a negative id, name
        // no command and are left out.
        if (group.submenu[k] != nullptr && group.submenu[k]->command >= 0) {
            names.insert(platform::Cp950ToUtf8(group.submenu[k]->text).value_or("?"));
        }
    }
    return names;
}

// The items of a list ("甲、乙與丙"): its parts between "、" and around the
// last "與".
std::vector<std::string> ListedItems(std::string list) {
    // For "甲、乙與丙" the loop takes off 甲 and leaves "乙與丙", which is then split into 乙 and 丙. The
    // list is passed by value because it is used up on the way.
    std::vector<std::string> items;
    for (std::size_t comma = list.find("、"); comma != std::string::npos; comma = list.find("、")) {
        items.push_back(list.substr(0, comma));
        // The separator takes several bytes in UTF-8, so its real length is removed and not one
        // byte.
        list.erase(0, comma + std::string("、").size());
    }
    // Only the rest after the last "、" is searched, so a "與" within an earlier item doesn't split
    // it.
    const std::size_t also = list.rfind("與");
    if (also != std::string::npos) {
        items.push_back(list.substr(0, also));
        list.erase(0, also + std::string("與").size());
    }
    // What remains is always added, so a list without separators comes back as one item.
    items.push_back(list);
    return items;
}

// Resting on a group shows its hint: the group's own caption, then what its
// commands do. A hint that lists commands names them as the menu does, each
// one of the group's; no hint names a command of another group.
TEST_F(CommandMenuTexts, EachGroupsHintStartsWithItsCaption) {
    // The commands of all groups are collected before any hint is checked, since each hint is
    // compared with the names that belong to other groups.
    std::set<std::string> allCommands;
    for (int kind = 0; kind < kCommandMenuKindCount; ++kind) {
        for (const MenuItem& item : CommandMenuItems(kind)) {
            if (item.entry != nullptr) {
                allCommands.merge(CommandsOf(*item.entry));
            }
        }
    }
    int groups = 0;
    for (int kind = 0; kind < kCommandMenuKindCount; ++kind) {
        for (const MenuItem& item : CommandMenuItems(kind)) {
            const MenuEntryRecord* entry = item.entry;
            // Entries without a submenu are commands themselves and have no group hint to check.
            if (entry == nullptr || entry->submenuCount == 0) {
                continue;
            }
            ++groups;
            const std::string caption = Utf8(entry->text);
            const std::string hint = Utf8(FormatMessageText(entry->explanation));
            const std::string head = caption + "：";
            // The test stops here on a mismatch, because the code below cuts the heading off by
            // its length and would otherwise cut into other text.
            ASSERT_TRUE(hint.starts_with(head)) << "the group " << caption << " shows message "
                                                << entry->explanation << ": " << hint;
            const std::set<std::string> own = CommandsOf(*entry);
            for (const std::string& command : allCommands) {
                // A command's name may appear in the hint only if the group has that command;
                // names that don't appear at all pass.
                EXPECT_TRUE(own.contains(command) || hint.find(command) == std::string::npos)
                    << "the hint of " << caption << " names " << command << ": " << hint;
            }
            std::string what = hint.substr(head.size());
            // The closing full stop would otherwise stay attached to the last item, which would
            // then match no command name.
            if (what.ends_with("。")) {
                what.resize(what.size() - std::string("。").size());
            }
            // A hint without "、" is taken as a sentence and not as a list, so only the check
            // against other groups' commands applies to it.
            if (what.find("、") == std::string::npos) {
                continue;
            }
            for (const std::string& listed : ListedItems(what)) {
                EXPECT_TRUE(own.contains(listed))
                    << "the hint of " << caption << " lists " << listed << ": " << hint;
            }
        }
    }
    // Six groups in each of the three building menus.
    EXPECT_EQ(groups, 18);
}

// An order dialog's explanation line names the command the player chose
// from the menu, as the menu names it.
TEST_F(CommandMenuTexts, EachOrderDialogsExplanationNamesItsCommand) {
    struct Case {
        int command;
        int explanation;
    };
    // Pairs each command code, without the 10000 that menu ids add, with the message its dialog
    // shows. A dialog is checked only if it has a row here.
    const Case cases[] = {
        {kSortieCode, COrderShutsujinDlg::kExplanation},
        {kStrategistCode, COrderGunshiDlg::kExplanationId},
        {kNobleRankCode, COrderShakuiDlg::kExplanationMessage},
        {kRewardCode, COrderHoubiDlg::kExplanationId},
        {kGrantCode, COrderJuyoDlg::kExplanationMessage},
        {kConfiscationCode, COrderBosshuuDlg::kExplanationMessage},
        {kExileCode, COrderTsuihouDlg::kExplanationMessage},
        {kSummonCode, COrderYobiyoseDlg::kExplanationMessage},
        {kMoveCode, COrderIdouDlg::kExplanationMessage},
        {kSearchCode, COrderTansakuDlg::kExplanationMessage},
        {kRecruitCode, COrderTouyouDlg::kExplanationMessage},
        {kFalseReportCode, COrderGihouDlg::kExplanationMessage},
        {kDisturbCode, COrderKakuranDlg::kExplanationMessage},
        {kEncourageCode, COrderGekireiDlg::kExplanationMessage},
        {kReliefCode, COrderKyuuenDlg::kExplanationMessage},
        {kDiscordCode, COrderRikanDlg::kExplanationMessage},
        {kFireCode, COrderYakiuchiDlg::kExplanationMessage},
        {kSeizeCode, COrderDasshuDlg::kExplanationMessage},
        {kRumourCode, COrderRyuugenDlg::kExplanationMessage},
        {kGiftCode, COrderZouteiDlg::kExplanationMessage},
        {kRequestCode, COrderYouseiDlg::kExplanationMessage},
        {kReturnCode, COrderHenkanDlg::kExplanationMessage},
        {kSurrenderCode, COrderKankokuDlg::kExplanationMessage},
    };
    for (const Case& c : cases) {
        const std::string command = Utf8(GetCommandName(c.command));
        const std::string line = Utf8(FormatMessageText(static_cast<uint32_t>(c.explanation)));
        // The name may stand anywhere in the line, so the wording around it is free to change.
        // Both sides come from the data, the name from the command table and the line from the
        // messages.
        EXPECT_NE(line.find(command), std::string::npos)
            << "the dialog of " << command << " explains itself with message " << c.explanation
            << ": " << line;
    }
}

}  // namespace
