// The personnel commands 13 and 15-19 given from the command phase as the
// player gives them: the menu item, the order dialog with its picks, and
// the command's process run by the game tree; cancelled, nothing changes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/personnel/order_bosshuu_dlg.h"
#include "commands/personnel/order_gunshi_dlg.h"
#include "commands/personnel/order_houbi_dlg.h"
#include "commands/personnel/order_juyo_dlg.h"
#include "commands/personnel/order_shodan_dlg.h"
#include "commands/personnel/order_tsuihou_dlg.h"
#include "commands/phase/command_entry.h"
#include "commands/phase/command_factory.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/lists/game_list_dlg.h"

namespace {

using ordertest::OrderScript;

using fixtures::kIntelligence;
// SetUp clears this bit of flagWordB, so a test that finds it set knows that its own command run
// set it.
constexpr std::uint16_t kExecutedFlag = 0x1000;

class PersonnelOrderTest : public ordertest::OrderDlgTest {
protected:
    // Every officer starts level, with loyalty 80 and intelligence 50. A test that lifts one
    // officer to 90 thereby makes him the single highest, and the dialog's proposal has one right
    // answer.
    void SetUp() override {
        OrderDlgTest::SetUp();
        for (CPersonData* officer : officers) {
            officer->SetLoyalty(80);
            officer->SetAbility(kIntelligence, 50);
        }
        GetGameState().SetFlagsB(kExecutedFlag, false);
    }

    // A captive of the other realm held in the ruler's city.
    CPersonData* AddCaptive(int n) {
        // The captive needs both ties: a home force other than the player's, and a place among the
        // captives of the ruler's city, where commands 18 and 19 find him.
        CPersonData* person = plain_->AddPerson(n, kStatusCaptive);
        person->SetHomeForce(other);
        home->AddCaptive(person);
        return person;
    }
    // Handing the treasure over works the holder's abilities out again, so a test that needs a
    // certain ability value must set it after this call, not before.
    static CItemData* GiveTreasure(int index, CPersonData* holder) {
        CItemData* item = GetItemData(index);
        item->SetIndex(index);
        item->SetValues(1, 10, 0, -1);
        item->GiveTo(holder);
        return item;
    }

    // Picks one record in the pick list that is open: its line's click
    // ends the pick.
    static void PickOne(OrderScript& script, CGameData* record) {
        // The handler runs later, when the list opens, so it keeps its own copy of the record
        // pointer. Call this between the click that opens the list and the click that follows the
        // pick, since the script takes its steps in that order.
        script.On<CKeldListDlg>("pick one", [record](CKeldListDlg& list) {
            CKeldDataList rows;
            // All rows are read, not just the marked ones, so the index found is also the line's
            // offset: a record at index 2 is clicked as kFirstLineId + 2. This holds while the
            // list shows from its first row.
            list.GetSelection(rows, CListBaseDlg::kSelectAllRows);
            for (int i = 0; i < rows.GetCount(); ++i) {
                if (rows.GetAtIndex(i) == record) {
                    list.NotifyCommand(CGameListDlg::kFirstLineId + i);
                    return true;
                }
            }
            ADD_FAILURE() << "the pick list has no row of the record";
            // The failure is already recorded; the cancel keeps the open list from being left
            // without an answer.
            list.NotifyCommand(CKeldListDlg::kCancelId);
            return true;
        });
    }

    // The command from the menu, then the game tree runs its process until
    // the phase waits for the player again.
    void RunCommand(int code) {
        RunEntry(code);
        // The limit of 200 steps keeps a process that never finishes from hanging the test. If the
        // phase is already waiting when RunEntry returns, no step is run.
        for (int i = 0; i < kTreeSteps && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        // Tells a finished command from a loop that merely ran out of steps.
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }
    static constexpr int kTreeSteps = 200;

    bool Belongs(const CPersonData* person) const { return person->BelongsToForce(force); }
};

TEST_F(PersonnelOrderTest, AStrategistIsAppointed) {
    // 90 against the 50 of the others makes officer 1 the expected proposal.
    officers[1]->SetAbility(kIntelligence, 90);
    OrderScript script;
    script
        .Check<COrderGunshiDlg>("the cleverest is proposed",
                                [this](COrderGunshiDlg& d) {
                                    EXPECT_EQ(d.GetNewStrategist(), officers[1]);
                                    EXPECT_EQ(d.GetStrategistInOffice(), nullptr);
                                })
        .Click<COrderGunshiDlg>(COrderDlg::kExecuteId);
    RunCommand(13);
    EXPECT_TRUE(script.Done());
    // The appointment is kept on both sides, as the officer's status and as the force's
    // strategist, and the two must agree.
    EXPECT_EQ(officers[1]->GetStatus(), kStatusStrategist);
    EXPECT_EQ(force->GetStrategist(), officers[1]);
}

TEST_F(PersonnelOrderTest, ThreeRewardsCostThreeHundredAndRaiseLoyalty) {
    // Worked out before the command runs, because the gain is computed from the officer as he
    // stands and the reward then changes him.
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back(officers[static_cast<std::size_t>(i)]->GetLoyalty() +
                           RewardLoyaltyGain(*officers[static_cast<std::size_t>(i)]));
    }
    OrderScript script;
    script.Click<COrderHoubiDlg>(COrderHoubiDlg::kChooseButtonId)
        .PickRows({officers[0], officers[1], officers[2]})
        .Check<COrderHoubiDlg>(
            "three chosen",
            [](COrderHoubiDlg& d) { EXPECT_EQ(d.GetChosenOfficers().GetCount(), 3); })
        .Click<COrderHoubiDlg>(COrderDlg::kExecuteId);
    RunCommand(15);
    EXPECT_TRUE(script.Done());
    // Three officers at 100 each take 300 from the starting funds.
    EXPECT_EQ(force->GetFunds(), kFunds - 300);
    for (int i = 0; i < 3; ++i) {
        const CPersonData* officer = officers[static_cast<std::size_t>(i)];
        EXPECT_NE(officer->GetFlags() & CPersonData::kFlagRewarded, 0u) << i;
        EXPECT_EQ(officer->GetLoyalty(), expected[static_cast<std::size_t>(i)]) << i;
    }
    // The officer who was not picked shows that the reward reaches the chosen ones alone.
    EXPECT_EQ(officers[3]->GetFlags() & CPersonData::kFlagRewarded, 0u);
}

TEST_F(PersonnelOrderTest, TheRulersTreasureIsGranted) {
    CItemData* item = GiveTreasure(5, ruler);
    OrderScript script;
    // The script is laid out in full before RunCommand, since the dialogs open and take their
    // answers inside that call.
    script.Click<COrderJuyoDlg>(1001);
    PickOne(script, officers[2]);
    script.Click<COrderJuyoDlg>(COrderDlg::kExecuteId);
    RunCommand(16);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(item->GetHolder(), officers[2]);
}

TEST_F(PersonnelOrderTest, AnOfficersTreasureIsConfiscated) {
    CItemData* item = GiveTreasure(5, officers[1]);
    OrderScript script;
    // There is no pick step: with one treasure among the officers, the dialog must open ready to
    // execute.
    script.Click<COrderBosshuuDlg>(COrderDlg::kExecuteId);
    RunCommand(17);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(item->GetHolder(), ruler);
}

TEST_F(PersonnelOrderTest, TheCondemnedCaptiveDies) {
    CPersonData* captive = AddCaptive(30);
    OrderScript script;
    script
        .Check<COrderShodanDlg>("the lone captive is chosen at once",
                                [captive](COrderShodanDlg& d) {
                                    EXPECT_EQ(d.GetTarget(), captive);
                                    // With a single captive there is nothing to choose between, so
                                    // the button is disabled.
                                    EXPECT_EQ(d.IsItemEnabled(COrderShodanDlg::kChooseButtonId), 0);
                                })
        .Click<COrderShodanDlg>(COrderDlg::kExecuteId);
    RunCommand(18);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(captive->GetStatus(), kStatusDead);
    EXPECT_NE(GetGameState().flagWordB & kExecutedFlag, 0);
}

TEST_F(PersonnelOrderTest, TheExiledLeaveTheRealm) {
    CPersonData* captive = AddCaptive(30);
    OrderScript script;
    script.Click<COrderTsuihouDlg>(1000)
        .PickRows({officers[3], captive})
        .Click<COrderTsuihouDlg>(COrderDlg::kExecuteId);
    RunCommand(19);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(Belongs(officers[3]));
    // Checks only that he is no longer held, not what becomes of him.
    EXPECT_NE(captive->GetStatus(), kStatusCaptive);
    // An officer left out of the picks must stay in the realm.
    EXPECT_TRUE(Belongs(officers[2]));
}

TEST_F(PersonnelOrderTest, TheForceLeaderExecutesEveryCommandUnderItsEntry) {
    // One world serves all six cases: treasure 5 for the grant, treasure 6 for the confiscation,
    // the captive for 18 and 19. The processes are made but never run, so no case uses up what a
    // later one needs.
    GiveTreasure(5, ruler);
    GiveTreasure(6, officers[1]);
    // After the treasure: receiving one works the abilities out again.
    officers[1]->SetAbility(kIntelligence, 90);
    CPersonData* captive = AddCaptive(30);
    struct Case {
        int code;
        // A std::function, because some of the steps capture the fixture or the captive.
        std::function<void(OrderScript&)> choose;
    };
    const Case cases[] = {
        {13, [](OrderScript&) {}},
        {15, [this](OrderScript& s) { s.Click<COrderHoubiDlg>(1000).PickRows({officers[0]}); }},
        {16,
         [this](OrderScript& s) {
             s.Click<COrderJuyoDlg>(1001);
             PickOne(s, officers[2]);
         }},
        {17, [](OrderScript&) {}},
        {18, [](OrderScript&) {}},
        {19,
         [this, captive](OrderScript& s) {
             s.Click<COrderTsuihouDlg>(1000).PickRows({officers[3], captive});
         }},
    };
    ASSERT_NE(StartPhase(force, false), nullptr);
    // Without a leader the last check of the loop could pass by comparing null with null.
    ASSERT_NE(force->GetLeader(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<CCommandEntry> entry(MakeCommandEntry(phase, force, c.code, nullptr));
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->CheckAvailable(), 1);
        OrderScript script;
        // The picks must be scripted before MakeProcess, which runs the dialog; the execute click
        // comes last.
        c.choose(script);
        script.Click<COrderDlg>(COrderDlg::kExecuteId);
        // Declared after the entry, so it is destroyed first, while the entry it names as its
        // parent still exists.
        std::unique_ptr<CProcess> process(entry->MakeProcess());
        EXPECT_TRUE(script.Done());
        // Gives null for a process of another kind, and the assertion then stops the test before
        // the pointer is used.
        auto* command = dynamic_cast<CCommandProcess*>(process.get());
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetParent(), entry.get());
        EXPECT_EQ(command->GetCommandKind(), c.code);
        EXPECT_EQ(command->GetFirstOfficer(), force->GetLeader());
    }
}

TEST_F(PersonnelOrderTest, ACancelledCommandChangesNothing) {
    struct Case {
        int code;
        // Cancel and close alternate over the commands, so both ways out of a dialog are covered.
        int button;
    };
    const Case cases[] = {
        {13, COrderDlg::kCancelId}, {15, COrderDlg::kCloseId},  {16, COrderDlg::kCancelId},
        {17, COrderDlg::kCloseId},  {18, COrderDlg::kCancelId}, {19, COrderDlg::kCloseId},
    };
    officers[0]->SetAbility(kIntelligence, 90);
    GiveTreasure(5, ruler);
    GiveTreasure(6, officers[1]);
    AddCaptive(30);
    for (const Case& c : cases) {
        // Taken afresh for each case, so a change is reported under the command that made it.
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> links = LinkWords();
        OrderScript script;
        // Asking for the base class lets one handler serve all six dialogs. The reference to the
        // case is good because the dialog runs within this pass of the loop.
        script.On<COrderDlg>("cancel", [&c](COrderDlg& d) {
            d.NotifyCommand(c.button);
            return true;
        });
        RunCommand(c.code);
        EXPECT_TRUE(script.Done()) << c.code;
        // Compared as a plain truth value, so a failure names the command code without printing
        // the stream's bytes.
        EXPECT_TRUE(SaveStream() == before) << c.code;
        EXPECT_EQ(LinkWords(), links) << c.code;
        EXPECT_EQ(GetGameState().flagWordB & kExecutedFlag, 0) << c.code;
    }
}

}  // namespace
