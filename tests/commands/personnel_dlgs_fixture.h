#pragma once
// The personnel dialogs over the player's realm of the order-dialog
// fixture: more officers in the ruler's city, treasures given to them, and
// the reading of the dialogs' controls while they run.

#include <string>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "game/storage/byte_cursor.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/game_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/shown_text.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"

namespace commandstest {

using ordertest::Big5;

// A person list of the persons, in their order.
inline CPersonList PersonsOf(const std::vector<CPersonData*>& persons) {
    CPersonList list;
    for (CPersonData* person : persons) {
        list.AddTail(person);
    }
    return list;
}

// Message texts of the records (the treasures' descriptions) as "M<id>".
class NumberedTexts : public IMessageTextSource {
public:
    std::string MessageText(int32_t id) override {
        return std::string("M").append(std::to_string(id));
    }
};

class PersonnelDlgTest : public ordertest::OrderDlgTest {
public:
    NumberedTexts texts;
    platform::ScopedService<IMessageTextSource> useTexts{texts};

    // Officer n of the realm, serving in the ruler's city, with the loyalty.
    CPersonData* AddOfficer(int n, int loyalty = 80) {
        CPersonData* person = plain_->AddPerson(n, kStatusOfficer);
        home->Garrison().AddOfficer(person);
        person->SetLoyalty(loyalty);
        return person;
    }

    // Treasure |index| of the kind, loyalty weight and ability bonus, with
    // the picture, held by the person.
    static CItemData* GiveTreasure(int index, CPersonData* holder, int kind, int weight, int bonus,
                                   int picture = 0) {
        CItemData* item = GetItemData(index);
        item->Clear();
        item->SetIndex(index);
        item->SetValues(kind, weight, bonus, -1);
        // The picture number comes only with the record, as the scenario
        // writes it.
        std::vector<uint8_t> record = fixtures::ItemScenarioRecord(*item);
        record[6] = static_cast<uint8_t>(picture & 0xFF);
        record[7] = static_cast<uint8_t>(picture >> 8);
        CByteCursor cursor(record.data(), record.size());
        item->Load(cursor, index);
        item->SetState(CItemData::kStateAtPlace);
        item->SetHolder(nullptr);
        const std::string name = std::string("T").append(std::to_string(index));
        item->SetNameTexts(name.c_str(), "");
        holder->TakeItem(item, true);
        return item;
    }

    static std::string Text(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<CTextBase*>(dialog.GetItemObject(id)));
    }
    static const CPersonData* CardPerson(COrderDlg& dialog, int id) {
        auto* card = dynamic_cast<CKeldCardItemCtrl*>(dialog.GetItemObject(id));
        return card != nullptr ? card->GetPerson() : nullptr;
    }
    static std::string Cell(COrderDlg& dialog, int column, int row) {
        auto* table = dynamic_cast<CKeldParamTable*>(dialog.GetItemObject(2560));
        return table != nullptr ? keldtest::ShownText(table->GetCell(column, row)) : "";
    }
    // In the list a picker of one record opens: the click on the record's
    // line, which decides the pick.
    static void PickOne(ordertest::OrderScript& script, CGameData* record) {
        script.On<CKeldListDlg>("pick one", [&script, record](CKeldListDlg& list) {
            for (int i = 0; i < list.GetRowCount(); ++i) {
                if (list.GetRows().GetRecord(i) == record) {
                    script.ClickItem(
                        list, CGameListDlg::kFirstLineId + i - list.GetRowRange().GetFirst());
                    return true;
                }
            }
            ADD_FAILURE() << "the pick list shows no row of the record";
            return true;
        });
    }

    static bool Usable(COrderDlg& dialog, int id) { return dialog.IsItemEnabled(id) != 0; }
    static bool Shown(COrderDlg& dialog, int id) { return dialog.IsItemShown(id) != 0; }
};

}  // namespace commandstest
