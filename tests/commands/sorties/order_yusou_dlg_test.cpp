// The transport dialog: one commanding officer and the soldiers he takes,
// bounded by his troop limit and the facility's garrison.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/sorties/order_yusou_dlg.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"

namespace {

// Drives the transport order dialog through a modal run and checks what it shows and the order it
// hands back. A test first sets the soldiers of the home garrison, then queues checks and clicks
// in an OrderScript, and last builds the dialog and calls DoModal, which plays the queued steps.
// The lambdas therefore run inside DoModal, and the script has to be filled before that call.
// DoModal gives 1 when the execute button closed the dialog and 2 when cancel did; after a 1,
// GetOrder holds the result.
class YusouDlgTest : public ordertest::OrderDlgTest {
protected:
    CPersonList List(std::initializer_list<CPersonData*> persons) {
        CPersonList list;
        for (CPersonData* p : persons) {
            list.AddTail(p);
        }
        return list;
    }
    // The id has to belong to a CKeldTextBtn, since the explanation id is read straight from the
    // cast.
    static int Explanation(COrderDlg& dialog, int id) {
        return dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id))->GetExplanationId();
    }
};

TEST_F(YusouDlgTest, OneCandidateLeadsWithEverySoldierHeMayTakeAndExecuteFillsTheOrder) {
    home->Garrison().SetSoldiers(15000, 30000);
    ordertest::OrderScript script;
    script
        .Check<COrderYusouDlg>("opened",
                               [&](COrderYusouDlg& dialog) {
                                   // A pop-up like every order dialog.
                                   EXPECT_EQ(CWnd::FromHandle(VwGetActiveWindow()), &dialog);
                                   EXPECT_EQ(dialog.GetCommander(), officers[0]);
                                   // The smaller of the two bounds wins: a rank value of 8000
                                   // would give 8000, while 20000 would be cut to the 15000 in the
                                   // garrison.
                                   const int limit =
                                       std::min(officers[0]->GetRankOrderValue(), 15000);
                                   EXPECT_EQ(dialog.GetLimit(), limit);
                                   EXPECT_EQ(dialog.GetSoldiers(), limit);
                                   // With a single candidate there is nobody to change to, so the
                                   // commander button is disabled.
                                   EXPECT_EQ(dialog.IsItemEnabled(COrderYusouDlg::kCommanderId), 0);
                                   EXPECT_NE(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
                               })
        .Click<COrderYusouDlg>(COrderYusouDlg::kSoldiersId)
        .EnterNumber(2500)
        .Click<COrderYusouDlg>(COrderDlg::kExecuteId);
    // Names no officer, so the opening values come from the dialog's own choice and not from an
    // earlier order.
    CUnitDispatchOrder previous;
    previous.workType = -1;
    COrderYusouDlg dialog(home, List({officers[0]}), previous);
    ASSERT_EQ(dialog.DoModal(), 1);
    const CUnitDispatchOrder& order = dialog.GetOrder();
    ASSERT_EQ(order.officers.GetCount(), 1);
    EXPECT_EQ(order.officers.GetAtIndex(0), officers[0]);
    // The script enters only the soldiers; the position here and the two formations below are
    // filled in by the dialog.
    EXPECT_EQ(order.positions[0], 4);
    EXPECT_EQ(order.soldiers, 2500);
    EXPECT_EQ(order.landFormation, GetJinkeiData(12));
    EXPECT_EQ(order.waterFormation, GetJinkeiData(24));
}

TEST_F(YusouDlgTest, AGarrisonWithoutSoldiersLeavesExecuteUnusableAndExplainsWhy) {
    home->Garrison().SetSoldiers(0, 30000);
    struct Case {
        std::initializer_list<CPersonData*> candidates;
        int executeId;
    };
    // The explanation depends on the candidates: 8056 for a lone one, 7936 when there are two.
    const Case cases[] = {
        {{officers[0]}, 8056},
        {{officers[0], officers[1]}, 7936},
    };
    for (const Case& c : cases) {
        ordertest::OrderScript script;
        script
            .Check<COrderYusouDlg>("opened",
                                   [&](COrderYusouDlg& dialog) {
                                       EXPECT_EQ(dialog.GetLimit(), 0);
                                       EXPECT_EQ(dialog.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                       EXPECT_EQ(Explanation(dialog, COrderDlg::kExecuteId),
                                                 c.executeId);
                                   })
            .Click<COrderYusouDlg>(COrderDlg::kCancelId);
        COrderYusouDlg dialog(home, List(c.candidates), CUnitDispatchOrder());
        EXPECT_EQ(dialog.DoModal(), 2);
    }
}

TEST_F(YusouDlgTest, ReopenedTheCommanderAndSoldiersComeBackBoundedByHisHome) {
    home->Garrison().SetSoldiers(15000, 30000);
    CUnitDispatchOrder previous;
    // The second candidate, so that a dialog falling back to the first one would be noticed.
    previous.officers.AddTail(officers[1]);
    previous.soldiers = 4000;
    ordertest::OrderScript script;
    script
        .Check<COrderYusouDlg>("reopened",
                               [&](COrderYusouDlg& dialog) {
                                   EXPECT_EQ(dialog.GetCommander(), officers[1]);
                                   EXPECT_EQ(dialog.GetSoldiers(), 4000);
                                   EXPECT_EQ(dialog.GetLimit(),
                                             std::min(officers[1]->GetRankOrderValue(), 15000));
                               })
        .Click<COrderYusouDlg>(COrderDlg::kCancelId);
    COrderYusouDlg dialog(home, List({officers[0], officers[1]}), previous);
    EXPECT_EQ(dialog.DoModal(), 2);
}

}  // namespace
