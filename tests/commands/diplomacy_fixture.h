#pragma once
// The order-dialog world (tests/commands/order_dlg_fixture.h) with what the
// diplomatic commands need: a third realm in city 2 at (30, 5), captives of
// the player's realm held by others, treasures for the ruler, the player's
// own units attacking another realm and corps aimed at it.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "framework/text_base.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/ui/shown_text.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/text/keld_text_btn.h"

namespace diplotest {

class DiplomacyTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        ASSERT_NE(AddPicture(COrderDlg::kClosePicture, 8, 160, 32), nullptr);
    }

    // Realm 2, its ruler in the garrison of city 2.
    void AddThirdRealm() {
        thirdRuler = plain_->AddPerson(2, kStatusRuler);
        third = plain_->AddForce(2, thirdRuler);
        thirdHome = plain_->AddBuilding(2, third, 0, 30, 5, 1000);
        thirdHome->Garrison().AddOfficer(thirdRuler);
    }

    // Person n of the player's realm held captive at the building.
    CPersonData* AddCaptive(int n, CChiikiBuildingData* at) {
        CPersonData* person = plain_->AddPerson(n, kStatusCaptive);
        person->SetHomeForce(force);
        at->AddCaptive(person);
        return person;
    }

    // Item |index| of the bonus held by the person.
    static CItemData* GiveTreasure(int index, int bonus, CPersonData* holder) {
        CItemData* item = GetItemData(index);
        item->SetIndex(index);
        item->SetValues(1, 10, bonus, -1);
        item->GiveTo(holder);
        return item;
    }

    // A field unit of the player's realm attacking a unit of |target|.
    CUnitData* AttackWithOwnUnit(CForceData* target) {
        CUnitData* attacker =
            plain_->AddUnit(100, force, plain_->AddPerson(40, kStatusOfficer), 500, 10, 10);
        CUnitData* attacked =
            plain_->AddUnit(101, target, plain_->AddPerson(41, kStatusOfficer), 500, 12, 10);
        attacker->SetOrderType(CUnitData::kCommandAttack, true);
        attacker->SetOrderTargetId(attacked->GetTypedId());
        attacker->SetOrderSecondId(attacked->GetTypedId());
        return attacker;
    }

    // Corps |i| of the player's realm whose policy aims at |target|.
    CForceData* AddCorpsAimedAt(int i, CForceData* target) {
        CForceData* corps = plain_->AddForce(i, plain_->AddPerson(i + 40, kStatusCommander));
        corps->SetTopForce(force);
        corps->SetCorpsPolicy(2);
        corps->SetPolicyTarget(target->GetTypedId());
        return corps;
    }

    // The questions asked through the message API, in order.
    std::vector<std::string> Questions() const {
        std::vector<std::string> asked;
        for (const flowtest::MessageCall& call : flowMessages.calls) {
            if (call.op == "AskYesNo") {
                asked.push_back(call.text);
            }
        }
        return asked;
    }

    // The characters a plate of the dialog shows.
    static std::string Shown(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<const CTextBase*>(dialog.GetItemObject(id)));
    }

    // The number among the shown characters, -1 without digits.
    static int ShownNumber(COrderDlg& dialog, int id) {
        std::string digits;
        for (const char c : Shown(dialog, id)) {
            if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                digits.push_back(c);
            }
        }
        return digits.empty() ? -1 : std::stoi(digits);
    }

    // The explanation a button of the dialog now carries.
    static int ExplanationOf(COrderDlg& dialog, int id) {
        auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    // In the pick list that is open, the record's line is chosen, which
    // decides a one-record pick at once.
    static void PickRecord(ordertest::OrderScript& script, CGameData* record) {
        script.On<CKeldListDlg>("pick one", [record](CKeldListDlg& list) {
            for (int i = 0; i < list.GetRowCount(); ++i) {
                if (list.GetRows().GetRecord(i) == record) {
                    list.NotifyCommand(CGameListDlg::kFirstLineId + i -
                                       list.GetRowRange().GetFirst());
                    return true;
                }
            }
            ADD_FAILURE() << "the pick list shows no row of the record";
            list.EndModalLoop(2);
            return true;
        });
    }

    CPersonData* thirdRuler = nullptr;
    CForceData* third = nullptr;
    CChiikiBuildingData* thirdHome = nullptr;
};

}  // namespace diplotest
