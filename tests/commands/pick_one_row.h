#pragma once
// A step of the order-dialog script for a list that takes one record: a
// click on the record's line decides it at once.

#include <gtest/gtest.h>

#include "tests/commands/order_dlg_script.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace ordertest {

inline void PickOneRow(OrderScript& script, CGameData* record) {
    script.On<CKeldListDlg>("pick one row", [&script, record](CKeldListDlg& list) {
        for (int i = 0; i < list.GetRowCount(); ++i) {
            if (list.GetRows().GetRecord(i) == record) {
                const int line = i - list.GetRowRange().GetFirst();
                EXPECT_TRUE(line >= 0 && line < list.GetShownLineCount());
                script.ClickItem(list, CGameListDlg::kFirstLineId + line);
                return true;
            }
        }
        ADD_FAILURE() << "the pick list shows no row of the record";
        list.EndModalLoop(2);
        return true;
    });
}

}  // namespace ordertest
