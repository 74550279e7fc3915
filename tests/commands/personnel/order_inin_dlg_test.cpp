// The delegation dialog driven as a player would, from the command phase
// or on its own: what it opens with, what the choices show and allow, the
// default split of the realm's funds and food, and the two button dialogs
// it runs until they give an answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/bases/select_map_object_dlg.h"
#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "commands/personnel/order_inin_dlg.h"
#include "framework/dialog.h"
#include "framework/virtual_window.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/delegation_fixture.h"
#include "tests/fixtures/small_world.h"
#include "ui/dialogs/button_select_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using ordertest::DelegationTest;
using ordertest::OrderScript;

constexpr int kUnchangedDelegationExplanation = 7944;
// 新增, 重視內政
constexpr const char* kNewText = "\xb7\x73\xbc\x57";
constexpr const char* kDomesticText = "\xad\xab\xb5\xf8\xa4\xba\xac\x46";
// "%2d都市" with 2: the blank in front draws nothing.
constexpr const char* kTwoCitiesText = "2\xb3\xa3\xa5\xab";

class IninDlgTest : public DelegationTest {
protected:
    // The officers, soldiers, funds and food of the cities.
    static void Totals(std::vector<CChiikiBuildingData*> cities, int& officers, int& soldiers) {
        CCityList list;
        for (CChiikiBuildingData* city : cities) {
            list.AddTail(city);
        }
        int funds = 0;
        int food = 0;
        list.SumCityTotals(officers, soldiers, funds, food);
    }
};

TEST_F(IninDlgTest, WithoutCorpsItOpensForANewCorpsAndTheContentButtonIsUnusable) {
    OrderScript script;
    script
        .Check<COrderIninDlg>("opened",
                              [](COrderIninDlg& d) {
                                  EXPECT_EQ(d.GetMode(), CIninOrder::kCreate);
                                  EXPECT_FALSE(d.IsItemEnabled(COrderIninDlg::kContentButtonId));
                                  EXPECT_EQ(Shown(d, COrderIninDlg::kModePlateId), kNewText);
                                  EXPECT_TRUE(d.IsItemEnabled(COrderIninDlg::kCitiesButtonId));
                                  EXPECT_FALSE(d.IsItemEnabled(COrderDlg::kExecuteId));
                              })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

// The dialog's fixed captions and buttons, read from its layout table
// against the words written out: none missing, none more, no wrong byte.
TEST_F(IninDlgTest, ItsCaptionsAndButtonsReadAsWritten) {
    const std::map<int, std::string> written = ordertest::Big5Texts({
        {COrderIninDlg::kContentButtonId, "委任內容"},
        {COrderIninDlg::kCitiesButtonId, "都市"},
        {COrderIninDlg::kPolicyButtonId, "委任方針"},
        {COrderIninDlg::kFundsButtonId, "資金"},
        {COrderIninDlg::kFoodButtonId, "兵糧"},
        {1100, "都督"},
        {1101, "目標"},
        {1102, "委任"},
        {1103, "君主"},
        {1104, "武將"},
        {1105, "總士兵"},
        {1106, "資金收支"},
        {1107, "兵糧收支"},
    });
    OrderScript script;
    script
        .Check<COrderIninDlg>(
            "opened", [&](COrderIninDlg& d) { EXPECT_EQ(ordertest::LayoutTexts(d), written); })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

TEST_F(IninDlgTest, TheCityPlateNamesOneCityAndCountsSeveral) {
    struct Case {
        const char* name;
        std::vector<CGameData*> picked;
        std::string shown;
    };
    const Case cases[] = {
        {"one city", {second}, second->Name()},
        {"two cities", {second, third}, kTwoCitiesText},
    };
    for (const Case& c : cases) {
        OrderScript script;
        script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
        PickCityRows(script, c.picked);
        script
            .Check<COrderIninDlg>("shown",
                                  [&c](COrderIninDlg& d) {
                                      EXPECT_EQ(Shown(d, COrderIninDlg::kCitiesPlateId), c.shown)
                                          << c.name;
                                  })
            .Click<COrderIninDlg>(COrderDlg::kCancelId);
        RunEntry(kDelegationCommand);
        EXPECT_TRUE(script.Done()) << c.name;
    }
}

// The corps takes the share of the realm's funds its cities have of the
// officers, and of its food their share of the soldiers, every garrison
// and army counted; never more than there is. The columns show the
// soldiers the corps' cities hold and all the rest of the realm's for the
// ruler, never less than none: a ruler whose garrisons outnumber his small
// field army keeps most of the food. The cities count every unit homed at
// them, another force's too, so both columns of the ruler may find the
// cities holding more than the realm.
TEST_F(IninDlgTest, TheDefaultSplitFollowsTheCitiesShareOfOfficersAndSoldiers) {
    constexpr int kRulerOfficersPlateId = COrderIninDlg::kCorpsFundsPlateId + 5;
    constexpr int kSoldiersPlateId = COrderIninDlg::kCorpsFundsPlateId + 6;
    constexpr int kRulerSoldiersPlateId = COrderIninDlg::kCorpsFundsPlateId + 7;
    constexpr int kFieldSoldiers = 200;
    struct Case {
        const char* name;
        std::vector<CChiikiBuildingData*> cities;
        int strangers;  // persons in the first city's garrison who serve no force
        // soldiers of another force's unit homed at the first city
        int strangerSoldiers;
    };
    const Case cases[] = {
        {"one city", {second}, 0, 0},
        {"two cities", {second, third}, 0, 0},
        {"cities counting more officers than the realm", {second}, 8, 0},
        {"cities counting more soldiers than the realm", {third}, 0, 5000},
    };
    // A field army of the realm away from the cities, smaller than a
    // city's garrison.
    plain_->AddUnit(100, force, plain_->AddPerson(50, kStatusOfficer), kFieldSoldiers, 10, 10);
    for (const Case& c : cases) {
        for (int i = 0; i < c.strangers; ++i) {
            c.cities[0]->Garrison().AddOfficer(plain_->AddPerson(60 + i, kStatusFree));
        }
        if (c.strangerSoldiers > 0) {
            CUnitData* stranger = plain_->AddUnit(101, other, plain_->AddPerson(70, kStatusOfficer),
                                                  c.strangerSoldiers, 22, 12);
            stranger->SetHome(c.cities[0]);
        }
        int officers = 0;
        int soldiers = 0;
        Totals(c.cities, officers, soldiers);
        const int funds = std::min(kFunds, static_cast<int>(static_cast<double>(kFunds) * officers /
                                                            force->GetParam(138)));
        int realm = kFieldSoldiers;
        for (CChiikiBuildingData* city : {home, second, third}) {
            realm += city->GetSoldiers() + city->GetGarrisonReserveSoldiers();
        }
        const int food =
            std::min(kFood, static_cast<int>(static_cast<double>(kFood) * soldiers / realm));

        OrderScript script;
        script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
        PickCityRows(script, {c.cities.begin(), c.cities.end()});
        script
            .Check<COrderIninDlg>(
                "split",
                [&](COrderIninDlg& d) {
                    EXPECT_EQ(d.GetCorpsFunds(), funds) << c.name;
                    EXPECT_EQ(d.GetRulerFunds(), kFunds - funds) << c.name;
                    EXPECT_EQ(d.GetCorpsFood(), food) << c.name;
                    EXPECT_EQ(d.GetRulerFood(), kFood - food) << c.name;
                    if (soldiers < realm / 2) {
                        EXPECT_GT(d.GetRulerFood(), kFood / 2) << c.name;
                    }
                    EXPECT_EQ(Shown(d, kSoldiersPlateId), std::to_string(soldiers)) << c.name;
                    EXPECT_EQ(Shown(d, kRulerSoldiersPlateId),
                              std::to_string(std::max(0, realm - soldiers)))
                        << c.name;
                    const std::string officersKept = Shown(d, kRulerOfficersPlateId);
                    EXPECT_EQ(officersKept.find('-'), std::string::npos)
                        << c.name << ": " << officersKept;
                })
            .Click<COrderIninDlg>(COrderDlg::kCancelId);
        RunEntry(kDelegationCommand);
        EXPECT_TRUE(script.Done()) << c.name;
    }
}

// A corps' cities are not the realm's to share out: their officers and
// soldiers leave the pools the new corps' share is taken of. The one city
// left is chosen as the dialog opens.
TEST_F(IninDlgTest, TheDefaultSplitLeavesTheCorpsCitiesOutOfThePools) {
    ASSERT_NE(MakeCorps(third, thirdOfficer, 0, 0, 0), nullptr);
    // A field army of the realm away from the cities.
    plain_->AddUnit(100, force, plain_->AddPerson(50, kStatusOfficer), 2000, 10, 10);
    int officers = 0;
    int soldiers = 0;
    Totals({second}, officers, soldiers);
    int corpsOfficers = 0;
    int corpsSoldiers = 0;
    Totals({third}, corpsOfficers, corpsSoldiers);
    ASSERT_GT(corpsOfficers, 0);
    ASSERT_GT(corpsSoldiers, 0);
    const int officerPool = force->GetParam(138) - corpsOfficers;
    const int soldierPool = force->GetParam(25) + force->GetParam(26) - corpsSoldiers;
    ASSERT_GT(officerPool, 0);
    ASSERT_GT(soldierPool, 0);
    const int funds = static_cast<int>(static_cast<double>(kFunds) * officers / officerPool);
    const int food = static_cast<int>(static_cast<double>(kFood) * soldiers / soldierPool);

    OrderScript script;
    script
        .Check<COrderIninDlg>("opened",
                              [&](COrderIninDlg& d) {
                                  ASSERT_EQ(d.GetChosenCities().GetCount(), 1);
                                  EXPECT_EQ(d.GetChosenCities().GetHead(), second);
                                  EXPECT_EQ(d.GetCorpsFunds(), funds);
                                  EXPECT_EQ(d.GetCorpsFood(), food);
                                  EXPECT_EQ(d.GetRulerFood(), kFood - food);
                              })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

TEST_F(IninDlgTest, WithoutFundsTheFundsButtonIsUnusable) {
    force->SetFunds(0);
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
    PickCityRows(script, {second});
    script
        .Check<COrderIninDlg>("chosen",
                              [](COrderIninDlg& d) {
                                  EXPECT_FALSE(d.IsItemEnabled(COrderIninDlg::kFundsButtonId));
                                  EXPECT_TRUE(d.IsItemEnabled(COrderIninDlg::kFoodButtonId));
                              })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

TEST_F(IninDlgTest, ACancelledContentOrPolicyDialogShowsAgain) {
    CForceData* corps = MakeCorps(third, thirdOfficer, 0, 100, 100);
    ASSERT_NE(corps, nullptr);
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
        .Escape<CIninNaiyouDlg>()
        .Click<CIninNaiyouDlg>(CIninNaiyouDlg::kNewButtonId)
        .Check<COrderIninDlg>("new corps of the one city left",
                              [this](COrderIninDlg& d) {
                                  EXPECT_EQ(d.GetMode(), CIninOrder::kCreate);
                                  ASSERT_EQ(d.GetChosenCities().GetCount(), 1);
                                  EXPECT_EQ(d.GetChosenCities().GetHead(), second);
                                  EXPECT_EQ(d.GetViceroy(), secondOfficer);
                              })
        .Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
        .Escape<CIninHoushinDlg>()
        .Click<CIninHoushinDlg>(CIninHoushinDlg::kDomesticButtonId)
        .Check<COrderIninDlg>("policy",
                              [](COrderIninDlg& d) {
                                  EXPECT_EQ(d.GetPolicy(), 1);
                                  EXPECT_EQ(Shown(d, COrderIninDlg::kPolicyPlateId), kDomesticText);
                                  EXPECT_TRUE(d.IsItemEnabled(COrderDlg::kExecuteId));
                              })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

TEST_F(IninDlgTest, AChangeThatLeavesTheCorpsAsItIsCannotBeExecuted) {
    CForceData* corps = MakeCorps(third, thirdOfficer, 1, 100, 200);
    ASSERT_NE(corps, nullptr);
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
        .Click<CIninNaiyouDlg>(CIninNaiyouDlg::kChangeButtonId);
    ordertest::PickOneRow(script, corps);
    script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
    PickCityRows(script, {third});
    script.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
        .Click<CIninHoushinDlg>(CIninHoushinDlg::kDomesticButtonId)
        .Check<COrderIninDlg>("the same corps",
                              [corps](COrderIninDlg& d) {
                                  EXPECT_EQ(d.GetMode(), CIninOrder::kChange);
                                  EXPECT_EQ(d.GetCorps(), corps);
                                  EXPECT_EQ(d.GetCorpsFunds(), 100);
                                  EXPECT_EQ(d.GetCorpsFood(), 200);
                                  EXPECT_FALSE(d.IsItemEnabled(COrderDlg::kExecuteId));
                                  EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId),
                                            kUnchangedDelegationExplanation);
                              })
        .Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
        .Click<CIninHoushinDlg>(CIninHoushinDlg::kDelegateButtonId)
        .Check<COrderIninDlg>(
            "another policy",
            [](COrderIninDlg& d) { EXPECT_TRUE(d.IsItemEnabled(COrderDlg::kExecuteId)); })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    RunEntry(kDelegationCommand);
    EXPECT_TRUE(script.Done());
}

// The targets are listed least friendly first, though the realm lists the
// forces and places by number; the one picked is the policy's target.
TEST_F(IninDlgTest, APolicyAgainstAForceOrAPlaceNamesItsTarget) {
    CPersonData* farRuler = plain_->AddPerson(2, kStatusRuler);
    CForceData* far = plain_->AddForce(2, farRuler);
    CChiikiBuildingData* farHome = plain_->AddBuilding(4, far, 0, 40, 40, 1000);
    farHome->Garrison().AddOfficer(farRuler);
    fixtures::SmallWorld::SetRelation(force, other, 50);
    fixtures::SmallWorld::SetRelation(force, far, 10);
    // The forces' relation column is read against the realm at the head
    // of the turn.
    fixtures::SmallWorld::MakePlayerForce(force);
    struct Case {
        const char* name;
        int button;
        int policy;
        std::vector<CGameData*> rows;
        CGameData* target;
        std::string shown;
    };
    const Case cases[] = {
        {"an enemy force",
         CIninHoushinDlg::kDefeatButtonId,
         CIninHoushinDlg::kDefeatForce,
         {far, other},
         other,
         other->RulerNameText()},
        {"an enemy place",
         CIninHoushinDlg::kCaptureButtonId,
         CIninHoushinDlg::kCaptureFacility,
         {farHome, otherHome},
         otherHome,
         otherHome->FullNameText()},
    };
    for (const Case& c : cases) {
        OrderScript script;
        script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
        PickCityRows(script, {second});
        script.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
            .Click<CIninHoushinDlg>(c.button);
        if (c.policy == CIninHoushinDlg::kDefeatForce) {
            ShowListView(script);
        } else {
            // The place is picked on the map, or from its list.
            script.On<CSelectMapObjectDlg>("to the list", [](CSelectMapObjectDlg& map) {
                map.OnListButton();
                return true;
            });
        }
        script.Check<CKeldListDlg>("order", [&c](CKeldListDlg& list) {
            std::vector<CGameData*> rows;
            for (int i = 0; i < list.GetRowCount(); ++i) {
                rows.push_back(list.GetRows().GetRecord(i));
            }
            EXPECT_EQ(rows, c.rows) << c.name;
        });
        ordertest::PickOneRow(script, c.target);
        script
            .Check<COrderIninDlg>(
                "target",
                [&c](COrderIninDlg& d) {
                    EXPECT_EQ(d.GetPolicy(), c.policy) << c.name;
                    EXPECT_EQ(d.GetPolicyTarget(), c.target->GetTypedId()) << c.name;
                    EXPECT_EQ(Shown(d, COrderIninDlg::kTargetPlateId), c.shown) << c.name;
                })
            .Click<COrderIninDlg>(COrderDlg::kCancelId);
        RunEntry(kDelegationCommand);
        EXPECT_TRUE(script.Done()) << c.name;
    }
}

// A content dialog none of whose buttons could be used would be shown
// again and again: the content button then leaves the dialog as it was.
TEST_F(IninDlgTest, AContentDialogWithNothingToChooseIsNotShown) {
    CForceList corps;
    corps.AddTail(other);
    CPersonList officers;
    officers.AddTail(secondOfficer);
    COrderIninDlg dialog(corps, CCityList(), officers, CForceList(), CChiikiBuildingList());
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
        .Check<COrderIninDlg>("back at once",
                              [](COrderIninDlg& d) { EXPECT_EQ(d.GetMode(), CIninOrder::kCreate); })
        .Click<COrderIninDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
    EXPECT_TRUE(script.Done());
}

// A quit while the content or policy dialog asks, or while the corps to
// change is picked, ends the question like a cancel, and the delegation
// dialog with it, instead of asking again.
TEST_F(IninDlgTest, AQuitEndsTheContentOrPolicyQuestionAndTheDialog) {
    CForceData* corps = MakeCorps(third, thirdOfficer, 0, 100, 100);
    ASSERT_NE(corps, nullptr);
    struct Case {
        const char* name;
        std::function<void(OrderScript&)> steps;
    };
    const Case cases[] = {
        {"content",
         [](OrderScript& script) {
             script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId).Quit<CButtonSelectDlg>();
         }},
        {"the corps to change",
         [](OrderScript& script) {
             script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
                 .Click<CIninNaiyouDlg>(CIninNaiyouDlg::kChangeButtonId)
                 .Quit<CKeldListDlg>();
         }},
        {"policy",
         [](OrderScript& script) {
             script.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId).Quit<CButtonSelectDlg>();
         }},
    };
    for (const Case& c : cases) {
        CForceList corpsList;
        corpsList.AddTail(corps);
        CCityList cities;
        cities.AddTail(second);
        cities.AddTail(third);
        CPersonList officers;
        officers.AddTail(secondOfficer);
        COrderIninDlg dialog(corpsList, cities, officers, CForceList(), CChiikiBuildingList());
        OrderScript script;
        c.steps(script);
        EXPECT_EQ(dialog.DoModal(), CDialog::kQuitResult) << c.name;
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(dialog.GetMode(), CIninOrder::kCreate) << c.name;
        EXPECT_EQ(dialog.GetPolicy(), -1) << c.name;
        // The quit is the program's; this test has no loop to end.
        platform::Msg quit{};
        EXPECT_NE(
            VwPeekMessage(&quit, 0, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE), 0)
            << c.name;
    }
}

}  // namespace
