// The words the order dialogs share, read from their table against the
// words written out: a wrong byte in the table shows another character than
// the one meant in every dialog that takes the word.

#include <gtest/gtest.h>

#include <string>

#include "commands/bases/commands_shared.h"
#include "platform/codepage950.h"

namespace {

// Turns each written word from UTF-8 into code page 950 and compares the bytes with the shared
// constant, which is held in that code page. Each row also has a plain English name, which a
// failure prints so that the row can be found without reading the bytes. A word added to the
// shared table is compared here once it has a row of its own.
TEST(OrderDialogWords, EachSharedWordReadsAsWritten) {
    struct Case {
        const char* name;
        const char* shown;
        const char* written;
    };
    // The formats are compared unexpanded, with %d and %s in place, and the wide spaces in the
    // titles and travel texts count as characters.
    const Case cases[] = {
        {"treasure", kTreasure, "寶物"},
        {"kind", kKind, "種類"},
        {"ability", kAbility, "能力"},
        {"ruler", kRuler, "君主"},
        {"target", kTarget, "對象武將"},
        {"officer", kOfficer, "武將"},
        {"executing officers", kOfficerText, "執行武將"},
        {"loyalty", kLoyalty, "忠誠"},
        {"leadership", kLeadershipText, "統率"},
        {"intelligence", kIntelligenceText, "智力"},
        {"politics", kPoliticsText, "政治"},
        {"war", kWarText, "武力"},
        {"soldiers", kSoldiersText, "士兵"},
        {"morale", kMoraleText, "士氣"},
        {"state", kStateText, "狀態"},
        {"friendship", kFriendshipText, "友好"},
        {"commander", kCommanderText, "大將統率"},
        {"funds", kFundsText, "資金"},
        {"food", kFoodText, "兵糧"},
        {"rank", kRank, "爵位"},
        {"no rank", kNoRank, "無"},
        {"command", kCommand, "指揮"},
        {"accept", kAcceptText, "允諾"},
        {"refuse", kRefuseText, "拒絕"},
        {"allow", kAllowText, "許可"},
        {"forbid", kForbidText, "不許可"},
        {"order", kOrderLabel, "命令"},
        {"target label", kTargetLabel, "目標"},
        {"retreat", kRetreatLabel, "自主撤退"},
        {"attack", kAttackText, "攻擊"},
        {"any", kAnyCaption, "選擇對象"},
        {"arrow", kArrow, "→"},
        {"count", kCountFormat, "%d名"},
        {"title", kTitleFormat, "命令設施　%s　"},
        {"title head", kTitleHead, "執行設施　"},
        {"travel head", kTravelHead, "到達預定　"},
        {"travel tail", kTravelTail, "日　"},
        {"no travel days", kNoTravelDays, "到達預定　　日"},
    };
    for (const Case& c : cases) {
        const auto written = platform::Utf8ToCp950(c.written);
        // No value means that the written word has a character the code page lacks. It is asserted
        // because the next line reads the value.
        ASSERT_TRUE(written.has_value()) << c.name;
        EXPECT_EQ(std::string(c.shown), *written) << c.name;
    }
}

}  // namespace
