// The construction dialog and its policy dialog, driven as the player
// would: who leads, how many soldiers, which works the officers and the
// funds allow, and what the dispatch order holds after execute.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/sorties/order_kensetsu_dlg.h"
#include "commands/sorties/order_kensetsu_houshin_kettei_dlg.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/record_writers.h"

namespace {

// Exercises the construction dialog and its policy dialog, mostly by running them against a
// prepared script, and once by asking for the cost and the buildable works without running
// anything. A dispatch order is both input and result: it carries officers, soldiers, work type
// and settings into a dialog, and GetOrder hands back the outcome. The fixture gives all work
// types one price, so a test can place the funds exactly at or just below it. The script must be
// filled before DoModal, which returns 1 for execute and 2 for cancel.
constexpr int kCheaperWorks = 19;
// Number of the tactic that an officer must know before kStoneSentinelWork is offered.
constexpr int kStoneSentinels = 20;
// Divides evenly by 3 and by 2, so the lowered costs are exactly 200 and 150 and rounding plays no
// part.
constexpr int kWorkCost = 300;

// Also the base of the policy tests, which use its equal prices and its helpers.
class KensetsuDlgTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        // Runs after the base SetUp, as the work records must exist before they can be rewritten.
        // Both ends of the range are included.
        for (int type = kFirstWorkType; type <= kLastWorkType; ++type) {
            SetWorkCost(type, kWorkCost);
        }
    }

    // The work type's record read again with another cost.
    static void SetWorkCost(int type, int cost) {
        CFixedBuildingData* record = GetFixedBuildingData(type);
        // The record is written out as scenario bytes, two of them are changed and it is loaded
        // again, so its other fields come back from its own values.
        std::vector<uint8_t> bytes = fixtures::FixedBuildingScenarioRecord(*record);
        // The cost takes two bytes, low byte first: 300 is 0x012C, so byte 6 becomes 0x2C and byte
        // 7 becomes 0x01. Costs from 0 to 65535 fit.
        bytes[6] = static_cast<uint8_t>(cost & 0xFF);
        bytes[7] = static_cast<uint8_t>(cost >> 8);
        CByteCursor cursor(bytes.data(), bytes.size());
        record->LoadScenario(cursor, type);
    }

    // Keeps the order of the arguments, so a test can put the officers in a chosen sequence.
    CPersonList List(std::vector<CPersonData*> persons) {
        CPersonList list;
        for (CPersonData* p : persons) {
            list.AddTail(p);
        }
        return list;
    }

    // The id must name a text button, as the cast is not checked. It reads the number the dialog
    // has already set and does not refresh it first.
    static int Explanation(COrderDlg& dialog, int id) {
        return dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id))->GetExplanationId();
    }
};

// With a single candidate there is nothing to choose: the officer is taken at once, the officers
// button is disabled and the soldiers start at the maximum.
TEST_F(KensetsuDlgTest, OneCandidateOpensChosenWithTheMostSoldiersAndNoOfficerChoice) {
    home->Garrison().SetSoldiers(15000, 30000);
    for (const int garrison : {900, 15000}) {
        home->Garrison().SetSoldiers(garrison, 30000);
        // The smaller of the officer's rank value and the garrison wins. If the rank value is
        // above 900, the first pass must open with 900.
        const int expected = std::min(officers[0]->GetRankOrderValue(), garrison);
        ordertest::OrderScript script;
        script
            .Check<COrderKensetsuDlg>(
                "opened",
                [&](COrderKensetsuDlg& dialog) {
                    // A pop-up like every order dialog: the running one is active.
                    EXPECT_EQ(CWnd::FromHandle(VwGetActiveWindow()), &dialog);
                    // A failed ASSERT leaves only this lambda. The cancel step still follows, so
                    // the modal loop ends and the test does not hang.
                    ASSERT_EQ(dialog.GetChosenOfficers().GetCount(), 1);
                    EXPECT_EQ(dialog.GetChosenOfficers().GetAtIndex(0), officers[0]);
                    EXPECT_EQ(dialog.GetSoldiers(), expected);
                    EXPECT_EQ(dialog.IsItemEnabled(1000), 0);
                    EXPECT_NE(dialog.IsItemEnabled(1001), 0);
                    // Officer and soldiers are already filled in, but the empty order brings no
                    // work type, so execute stays disabled and has its own explanation.
                    EXPECT_EQ(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
                    EXPECT_EQ(Explanation(dialog, COrderDlg::kExecuteId), 8070);
                })
            .Click<COrderKensetsuDlg>(COrderDlg::kCancelId);
        COrderKensetsuDlg dialog(home, List({officers[0]}), CUnitDispatchOrder());
        EXPECT_EQ(dialog.DoModal(), 2) << garrison;
    }
}

TEST_F(KensetsuDlgTest, ExecuteExplainsMissingSoldiersAndFundsTooLowExplainTheWorkButton) {
    struct Case {
        int funds;
        int soldiers;
        int executeId;
        bool workUsable;
        int workId;
    };
    // The funds are 300 or more in one case and 299 in the other. Lacking soldiers explain execute
    // with 8056 both times; the missing funds show on the work button alone, which is disabled and
    // changes from 8069 to 8325.
    const Case cases[] = {
        {kFunds, 0, 8056, true, 8069},
        {kWorkCost - 1, 0, 8056, false, 8325},
    };
    for (const Case& c : cases) {
        force->SetFunds(c.funds);
        CUnitDispatchOrder order;
        order.officers.AddTail(officers[0]);
        order.soldiers = c.soldiers;
        order.workType = kFirstWorkType;
        ordertest::OrderScript script;
        script
            .Check<COrderKensetsuDlg>(
                "explained",
                [&](COrderKensetsuDlg& dialog) {
                    EXPECT_EQ(Explanation(dialog, COrderDlg::kExecuteId), c.executeId);
                    EXPECT_EQ(dialog.IsItemEnabled(COrderKensetsuDlg::kWorkTypeId) != 0,
                              c.workUsable);
                    EXPECT_EQ(Explanation(dialog, COrderKensetsuDlg::kWorkTypeId), c.workId);
                })
            .Click<COrderKensetsuDlg>(COrderDlg::kCancelId);
        // Two candidates, because a lone one opens with soldiers filled in, as the test above
        // shows, and this test needs the 0 to stay.
        COrderKensetsuDlg dialog(home, List({officers[0], officers[1]}), order);
        EXPECT_EQ(dialog.DoModal(), 2);
    }
}

// With no, one or two officers who know tactic 19 the cost is 300, 200 or 150. Funds equal to the
// cost are enough, and one less leaves nothing to build.
TEST_F(KensetsuDlgTest, TheWorkTacticsLowerTheCostAndAllowTheStoneSentinels) {
    struct Case {
        int cheaper;    // officers who know tactic 19
        bool sentinel;  // the first knows tactic 20
        int funds;
        int expectedCost;
        bool anyBuildable;
    };
    const Case cases[] = {
        {0, false, kWorkCost, kWorkCost, true},
        {0, false, kWorkCost - 1, kWorkCost, false},
        {1, false, kWorkCost * 2 / 3, kWorkCost * 2 / 3, true},
        {1, false, kWorkCost * 2 / 3 - 1, kWorkCost * 2 / 3, false},
        {2, false, kWorkCost / 2, kWorkCost / 2, true},
        {2, true, kWorkCost / 2, kWorkCost / 2, true},
    };
    for (const Case& c : cases) {
        // Both officers are set on every pass, to true or false, so no tactic is left over from
        // the case before.
        officers[0]->SetTacticKnown(kCheaperWorks, c.cheaper >= 1);
        officers[1]->SetTacticKnown(kCheaperWorks, c.cheaper >= 2);
        officers[0]->SetTacticKnown(kStoneSentinels, c.sentinel);
        force->SetFunds(c.funds);
        CUnitDispatchOrder order;
        order.officers.AddTail(officers[0]);
        order.officers.AddTail(officers[1]);
        EXPECT_EQ(GetConstructionCost(order.officers, kFirstWorkType), c.expectedCost);
        COrderKensetsuDlg dialog(home, List({officers[0], officers[1]}), order);
        CFixedBuildingList buildable;
        // Fills the list straight from the order's officers and the force's funds; the dialog is
        // never run.
        dialog.SelectBuildable(buildable);
        if (!c.anyBuildable) {
            // All works cost the same here, so when one is too dear the whole list must be empty.
            EXPECT_EQ(buildable.GetCount(), 0) << c.cheaper << " " << c.funds;
            continue;
        }
        for (int type = kFirstWorkType; type < kStoneSentinelWork; ++type) {
            EXPECT_NE(buildable.Contains(GetFixedBuildingData(type)), 0) << type;
        }
        // Funds alone do not allow this work: the last two cases have the same 150, and tactic 20
        // makes the difference.
        EXPECT_EQ(buildable.Contains(GetFixedBuildingData(kStoneSentinelWork)) != 0, c.sentinel);
    }
}

// The order goes in with the ruler third and 300 soldiers. It must come out with the ruler first,
// the 700 entered, the work type untouched, and cells and formations that the test never set.
TEST_F(KensetsuDlgTest, ExecuteFillsTheOrderWithCellsFormationAndShip) {
    CPersonList candidates = List({ruler, officers[0], officers[1], officers[2], officers[3]});
    // Opened again with the officers in another order: the ruler leads.
    CUnitDispatchOrder previous;
    for (CPersonData* p : {officers[3], officers[2], ruler, officers[1], officers[0]}) {
        previous.officers.AddTail(p);
    }
    previous.soldiers = 300;
    previous.workType = kFirstWorkType + 1;
    ordertest::OrderScript script;
    script.Click<COrderKensetsuDlg>(COrderKensetsuDlg::kSoldiersId)
        .EnterNumber(700)
        .Click<COrderKensetsuDlg>(COrderDlg::kExecuteId);
    COrderKensetsuDlg dialog(home, candidates, previous);
    ASSERT_EQ(dialog.DoModal(), 1);
    const CUnitDispatchOrder& order = dialog.GetOrder();
    ASSERT_EQ(order.officers.GetCount(), 5);
    EXPECT_EQ(order.officers.GetAtIndex(0), ruler) << "the ruler leads";
    // Cell for each officer by place in the list: the leader stands in 4, the second in 3 and the
    // fifth in 8.
    const int32_t cells[] = {4, 3, 5, 6, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order.positions[static_cast<size_t>(i)], cells[i]) << i;
    }
    EXPECT_EQ(order.soldiers, 700);
    EXPECT_EQ(order.workType, kFirstWorkType + 1);
    EXPECT_EQ(order.landFormation, GetJinkeiData(12));
    EXPECT_EQ(order.waterFormation, GetJinkeiData(24));
}

// An order that is reopened keeps its 12000 soldiers, and the maximum is the whole garrison of
// 15000. Once the officers are chosen again, the leader's rank value limits it too.
TEST_F(KensetsuDlgTest, ReopenedItShowsTheFirstRunAndTheGarrisonAsMaximumUntilOfficersChange) {
    home->Garrison().SetSoldiers(15000, 30000);
    CUnitDispatchOrder order;
    order.officers.AddTail(officers[1]);
    // Added second on purpose: the first check expects the ruler at index 0.
    order.officers.AddTail(ruler);
    order.soldiers = 12000;
    order.workType = kFirstWorkType + 2;
    ordertest::OrderScript script;
    script
        .Check<COrderKensetsuDlg>("reopened",
                                  [&](COrderKensetsuDlg& dialog) {
                                      ASSERT_EQ(dialog.GetChosenOfficers().GetCount(), 2);
                                      EXPECT_EQ(dialog.GetChosenOfficers().GetAtIndex(0), ruler);
                                      EXPECT_EQ(dialog.GetSoldiers(), 12000);
                                      EXPECT_EQ(dialog.GetWorkType(), kFirstWorkType + 2);
                                      EXPECT_EQ(dialog.GetMaximum(), 15000);
                                  })
        .Click<COrderKensetsuDlg>(COrderKensetsuDlg::kOfficersId)
        .PickRows({officers[1]})
        .Check<COrderKensetsuDlg>("officers chosen again",
                                  [&](COrderKensetsuDlg& dialog) {
                                      EXPECT_EQ(dialog.GetMaximum(),
                                                std::min(15000, ruler->GetRankOrderValue()));
                                      // The number of soldiers follows the new maximum; the 12000
                                      // of the first run is not carried over.
                                      EXPECT_EQ(dialog.GetSoldiers(), dialog.GetMaximum());
                                  })
        .Click<COrderKensetsuDlg>(COrderDlg::kCancelId);
    COrderKensetsuDlg dialog(home, List({ruler, officers[0], officers[1]}), order);
    EXPECT_EQ(dialog.DoModal(), 2);
}

// --- The policy dialog ---------------------------------------------------------------

class KensetsuPolicyTest : public KensetsuDlgTest {
protected:
    // The id must belong to a toggle button, since the result of the cast is used unchecked.
    static bool Pressed(COrderDlg& dialog, int id) {
        return dynamic_cast<COrderDlgToggleButton*>(dialog.GetItemObject(id))->IsPressed();
    }
};

// Only 1 shows as allowed; 0 and 7 both press the forbid button. The display does not correct the
// value: with no toggle clicked, a 7 comes back from execute as 7.
TEST_F(KensetsuPolicyTest, ANewUnitMayAlwaysExecuteAndOddSettingsShowForbid) {
    for (const int retreat : {0, 1, 7}) {
        CUnitDispatchOrder order;
        order.officers.AddTail(officers[0]);
        order.workType = kFirstWorkType;
        order.allowRetreat = retreat;
        ordertest::OrderScript script;
        script
            .Check<COrderKensetsuHoushinKetteiDlg>(
                "opened",
                [&](COrderKensetsuHoushinKetteiDlg& dialog) {
                    EXPECT_EQ(CWnd::FromHandle(VwGetActiveWindow()), &dialog);
                    EXPECT_NE(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
                    EXPECT_EQ(Pressed(dialog, 1000), retreat == 1);
                    EXPECT_EQ(Pressed(dialog, 1001), retreat != 1);
                })
            .Click<COrderKensetsuHoushinKetteiDlg>(COrderDlg::kExecuteId);
        COrderKensetsuHoushinKetteiDlg dialog(order);
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.GetOrder().allowRetreat, retreat);
    }
}

// Execute goes off, on, off and on again as retreat is allowed, forbidden and allowed. Returning
// to the unit's own setting counts as no change, so the last click on 1000 is needed before
// execute can end the dialog.
TEST_F(KensetsuPolicyTest, AnUnchangedUnitOrderExplains5808UntilTheSettingChanges) {
    // The unit already marches to the home city, the square the order names.
    CUnitData* unit = plain_->AddUnit(0, force, officers[0], 500, 20, 20);
    // Gives the unit a march to the home city. The dispatch order below must name the same target
    // and square, or execute would be usable from the start.
    CShingunOrder current(home);
    current.SetType(CUnitData::kCommandMarch);
    unit->SetCurrentOrder(current);
    CUnitDispatchOrder order;
    order.unit = unit;
    order.target = home;
    order.targetSquare = plain_->Square(5, 5);
    order.officers.AddTail(officers[0]);
    order.allowRetreat = 0;
    ordertest::OrderScript script;
    script
        .Check<COrderKensetsuHoushinKetteiDlg>(
            "unchanged",
            [&](COrderKensetsuHoushinKetteiDlg& dialog) {
                EXPECT_EQ(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
                EXPECT_EQ(Explanation(dialog, COrderDlg::kExecuteId), 5808);
            })
        .Click<COrderKensetsuHoushinKetteiDlg>(1000)
        .Check<COrderKensetsuHoushinKetteiDlg>(
            "allowed",
            [&](COrderKensetsuHoushinKetteiDlg& dialog) {
                EXPECT_NE(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
            })
        .Click<COrderKensetsuHoushinKetteiDlg>(1001)
        .Check<COrderKensetsuHoushinKetteiDlg>(
            "back",
            [&](COrderKensetsuHoushinKetteiDlg& dialog) {
                EXPECT_EQ(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
            })
        .Click<COrderKensetsuHoushinKetteiDlg>(1000)
        .Click<COrderKensetsuHoushinKetteiDlg>(COrderDlg::kExecuteId);
    COrderKensetsuHoushinKetteiDlg dialog(order);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetOrder().allowRetreat, 1);
    EXPECT_EQ(dialog.GetOrder().unit, unit);
}

TEST_F(KensetsuPolicyTest, WithoutABuildingOnTheTargetSquareTheDaysPlateStaysEmpty) {
    CUnitDispatchOrder order;
    order.officers.AddTail(officers[0]);
    order.workType = kFirstWorkType;
    // The first square is open ground and the second holds the home city, so the plate is seen
    // both empty and filled.
    for (CSquareData* target : {plain_->Square(20, 20), plain_->Square(5, 5)}) {
        order.targetSquare = target;
        // The expectation is read from the square itself, so it stays right if the squares are
        // changed.
        const bool building = IsValidData(target->GetBuilding());
        ordertest::OrderScript script;
        script
            .Check<COrderKensetsuHoushinKetteiDlg>(
                "days",
                [&](COrderKensetsuHoushinKetteiDlg& dialog) {
                    auto* days = dynamic_cast<CKeldBasePlateText*>(dialog.GetItemObject(1104));
                    EXPECT_EQ(days->GetRuns().empty(), !building);
                })
            .Click<COrderKensetsuHoushinKetteiDlg>(COrderDlg::kCancelId);
        COrderKensetsuHoushinKetteiDlg dialog(order);
        EXPECT_EQ(dialog.DoModal(), 2);
    }
}

}  // namespace

namespace {

// The previous order has no work type, so the value checked at the end can only come from the
// list.
TEST_F(KensetsuDlgTest, TheWorkIsPickedFromTheBuildableTypes) {
    CUnitDispatchOrder previous;
    previous.officers.AddTail(officers[0]);
    ordertest::OrderScript script;
    script.Click<COrderKensetsuDlg>(COrderKensetsuDlg::kWorkTypeId);
    // Queued between the click that opens the list and the check in the dialog, because the list
    // runs its own modal loop in between. If the record had no row, the helper would report it and
    // close the list, and the steps below would still run.
    ordertest::PickOneRow(script, GetFixedBuildingData(kFirstWorkType + 1));
    script
        .Check<COrderKensetsuDlg>(
            "picked",
            [&](COrderKensetsuDlg& dialog) { EXPECT_EQ(dialog.GetWorkType(), kFirstWorkType + 1); })
        .Click<COrderKensetsuDlg>(COrderDlg::kCancelId);
    COrderKensetsuDlg dialog(home, List({officers[0], officers[1]}), previous);
    EXPECT_EQ(dialog.DoModal(), 2);
}

}  // namespace
