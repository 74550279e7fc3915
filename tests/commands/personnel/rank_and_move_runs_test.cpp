// The noble-rank and move commands given from the command phase: the
// dialog runs on the way, and its result reaches the world through the
// command's process, or nothing does when the player cancels.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/personnel/order_idou_dlg.h"
#include "commands/personnel/order_shakui_dlg.h"
#include "commands/phase/command_phase.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/game/world/reference_messages.h"

namespace {

constexpr int kNobleRankCommand = 14;
constexpr int kMoveCommand = 22;
// What GetShakuiIndex gives for a person without a noble rank.
constexpr int kNoRank = -1;

// Beside the fixture's realms: the player's second city (number 2) with
// officer 20, the realm of the lowest official rank, and noble ranks 1-3
// granted from that rank up.
class RankAndMoveRunTest : public ordertest::OrderDlgTest {
public:
    // For the table of cases, which drives the dialogs from outside.
    using OrderDlgTest::officers;

protected:
    // Used both in the rank records and for the realm itself, so the realm just meets the
    // condition of ranks 1-3.
    static constexpr int kLowestOfficialRank = 8;

    // The rank table is global, so it is emptied before ranks 1-3 are loaded; otherwise leftover
    // records could be offered as well.
    void SetUp() override {
        OrderDlgTest::SetUp();
        ClearRanks();
        second = plain_->AddBuilding(2, force, 0, 15, 5, 500);
        far = plain_->AddPerson(20, kStatusOfficer);
        // Politics of 10, in both the base and the current value, keeps officer 20 behind those
        // who take the three ranks.
        far->SetBaseAbility(kPoliticsAbility, 10);
        far->SetAbility(kPoliticsAbility, 10);
        second->Garrison().AddOfficer(far);
        for (int i = 1; i <= 3; ++i) {
            records_test::LoadRecord(
                *GetShakuiData(i), &CShakuiData::Load,
                records_test::RankBytes(100u - static_cast<uint32_t>(i),
                                        {static_cast<uint16_t>(i), 0, 0,
                                         static_cast<uint16_t>(kLowestOfficialRank), 0, 0, 0}),
                i);
        }
        force->SetKanshakuIndex(kLowestOfficialRank);
    }
    // The records outlive the fixture, so they are cleared here to keep them from the next test.
    void TearDown() override {
        ClearRanks();
        OrderDlgTest::TearDown();
    }
    static void ClearRanks() {
        for (int i = 0; i < kShakuiCount; ++i) {
            GetShakuiData(i)->Clear();
        }
    }
    // Runs the tree on until the phase waits again.
    void RunUntilWaiting() {
        // At most 200 steps, so a stuck process cannot hang the test. Nothing is asserted here; a
        // command that did not finish has to show in the caller's own checks.
        for (int i = 0; i < 200 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
    }
    // The fixture's officers come first in their order and officer 20 last, which is how an
    // expected list must be read.
    std::vector<int> RankWords() const {
        std::vector<int> words;
        for (const CPersonData* person : officers) {
            words.push_back(person->GetShakuiIndex());
        }
        words.push_back(far->GetShakuiIndex());
        return words;
    }

    CChiikiBuildingData* second = nullptr;
    CPersonData* far = nullptr;
};

TEST_F(RankAndMoveRunTest, AnExecutedFillGivesEveryAppointedOfficerHisRank) {
    ordertest::OrderScript script;
    script.Click<COrderShakuiDlg>(COrderShakuiDlg::kFillButtonId)
        .Click<COrderShakuiDlg>(COrderDlg::kExecuteId);
    RunEntry(kNobleRankCommand);
    RunUntilWaiting();
    EXPECT_TRUE(script.Done());
    // The best politicians take the ranks in order.
    EXPECT_EQ(RankWords(), (std::vector<int>{1, 2, 3, kNoRank, kNoRank}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(officers[static_cast<std::size_t>(i)]->GetLinkWord(), 0)
            << "the process is done with the link word";
    }
}

TEST_F(RankAndMoveRunTest, AMoveSendsTheChosenOfficersTowardThePlace) {
    ordertest::OrderScript script;
    script.Click<COrderIdouDlg>(COrderIdouDlg::kOfficersButtonId)
        .PickRows({officers[0], officers[1]})
        .Click<COrderIdouDlg>(COrderDlg::kExecuteId);
    RunEntry(kMoveCommand);
    RunUntilWaiting();
    EXPECT_TRUE(script.Done());
    for (CPersonData* person : {officers[0], officers[1]}) {
        EXPECT_NE(person->GetFlags() & CPersonData::kFlagActed, 0u);
        // Asserted first, because a null location would also differ from the garrison and let the
        // next check pass wrongly.
        ASSERT_NE(person->GetLocation(), nullptr);
        EXPECT_NE(person->GetLocation(), &home->Garrison()) << "on the way";
    }
    // The same city and the same command, but not picked: his place and his acted flag must both
    // be untouched.
    EXPECT_EQ(officers[2]->GetLocation(), &home->Garrison()) << "not chosen, stays";
    EXPECT_EQ(officers[2]->GetFlags() & CPersonData::kFlagActed, 0u);
}

TEST_F(RankAndMoveRunTest, ACancelledCommandLeavesTheWorldAsItWas) {
    struct Case {
        const char* name;
        int code;
        // A plain function pointer, so the lambdas cannot capture; the fixture is handed in
        // instead, and that is why officers is made public above.
        void (*steps)(ordertest::OrderScript&, RankAndMoveRunTest&);
    };
    const Case cases[] = {
        {"noble ranks filled, then cancelled", kNobleRankCommand,
         [](ordertest::OrderScript& s, RankAndMoveRunTest&) {
             s.Click<COrderShakuiDlg>(COrderShakuiDlg::kFillButtonId)
                 .Click<COrderShakuiDlg>(COrderDlg::kCancelId);
         }},
        {"noble ranks dismissed, then escaped", kNobleRankCommand,
         [](ordertest::OrderScript& s, RankAndMoveRunTest&) {
             s.Click<COrderShakuiDlg>(COrderShakuiDlg::kDismissButtonId).Escape();
         }},
        {"move chosen, then cancelled", kMoveCommand,
         [](ordertest::OrderScript& s, RankAndMoveRunTest& t) {
             s.Click<COrderIdouDlg>(COrderIdouDlg::kOfficersButtonId)
                 .PickRows({t.officers[0]})
                 .Click<COrderIdouDlg>(COrderDlg::kCancelId);
         }},
    };
    // Gives the dismissal something to take away; with no rank held, that case would leave the
    // words unchanged even if the cancel failed.
    officers[3]->SetShakui(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved stream, the link words and the rank words are each kept, so a failure shows
        // which kind of state the cancelled dialog left altered.
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> links = LinkWords();
        const std::vector<int> words = RankWords();
        ordertest::OrderScript script;
        c.steps(script, *this);
        // The tree is not run on afterwards: the world must already be as it was when the entry
        // returns.
        RunEntry(c.code);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(SaveStream(), before);
        EXPECT_EQ(LinkWords(), links);
        EXPECT_EQ(RankWords(), words);
    }
}

}  // namespace
