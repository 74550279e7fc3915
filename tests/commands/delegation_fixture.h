#pragma once
// A realm that may hand cities to a corps: beside the order-dialog world
// (tests/commands/order_dlg_fixture.h) the player's realm holds city 2 at
// (15, 5) with officer 20 and city 3 at (20, 10) with officer 21, each
// city with its own soldiers, all three in the realm's list of cities. MakeCorps forms a corps the
// way the game does, from one city under its serving officer.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "framework/text_base.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/ui/shown_text.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/text/keld_text_btn.h"

namespace ordertest {

class DelegationTest : public OrderDlgTest {
public:
    // For tables of cases, which arrange the world from outside.
    using OrderDlgTest::force;

protected:
    static constexpr int kDelegationCommand = 12;

    void SetUp() override {
        OrderDlgTest::SetUp();
        second = plain_->AddBuilding(2, force, 0, 15, 5, 500);
        third = plain_->AddBuilding(3, force, 0, 20, 10, 300);
        secondOfficer = plain_->AddPerson(20, kStatusOfficer);
        second->Garrison().AddOfficer(secondOfficer);
        thirdOfficer = plain_->AddPerson(21, kStatusOfficer);
        third->Garrison().AddOfficer(thirdOfficer);
        // The realm's list of its own cities, as a loaded world has it.
        for (CChiikiBuildingData* city : {home, second, third}) {
            force->AddCity(dynamic_cast<CCityData*>(city));
        }
    }

    // A corps of the realm holding |city| under its officer, with the
    // policy, funds and food; the realm keeps its own funds and food.
    CForceData* MakeCorps(CChiikiBuildingData* city, CPersonData* commander, int policy, int funds,
                          int food) {
        CForceData* corps = FindFreeForceSlot();
        EXPECT_NE(corps, nullptr);
        if (corps == nullptr) {
            return nullptr;
        }
        for (int i = 0; i < kForceCount; ++i) {
            if (GetForceData(i) == corps) {
                corps->Clear();
                corps->SetIndex(i);
            }
        }
        CChiikiBuildingList buildings;
        buildings.AddTail(city);
        EXPECT_EQ(corps->SetupCorps(force, commander, buildings, policy, kNoTypedId, funds, food),
                  1);
        return corps;
    }

    // The city and force lists open on their map: the list view first.
    static void ShowListView(OrderScript& script) {
        script.On<CKeldListDlg>("list view", [&script](CKeldListDlg& list) {
            if (list.IsMapViewShown() != 0) {
                script.ClickItem(list, CKeldListDlg::kListId);
            }
            return true;
        });
    }

    // In the city list: the cities' rows checked, then OK.
    static void PickCityRows(OrderScript& script, std::vector<CGameData*> cities) {
        ShowListView(script);
        script.PickRows(std::move(cities));
    }

    // The characters a plate or button of the dialog shows.
    static std::string Shown(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<const CTextBase*>(dialog.GetItemObject(id)));
    }

    // The explanation a button of the dialog gives now.
    static int Explanation(COrderDlg& dialog, int id) {
        const auto* button = dynamic_cast<const CKeldTextBtn*>(dialog.GetItemObject(id));
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    CChiikiBuildingData* second = nullptr;
    CChiikiBuildingData* third = nullptr;
    CPersonData* secondOfficer = nullptr;
    CPersonData* thirdOfficer = nullptr;
};

}  // namespace ordertest
