// The delegation given from the command phase: the dialog runs on the way,
// and the corps it describes is formed or dissolved by the command's
// process, or nothing changes when the player cancels; with the shares it
// proposes the ruler still feeds his garrisons in the turns that follow.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "commands/personnel/order_inin_dlg.h"
#include "commands/phase/command_phase.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/flow/turns/day_end.h"
#include "game/world/records/city_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/delegation_fixture.h"
#include "tests/fixtures/record_numbers.h"

namespace {

using ordertest::OrderScript;

constexpr int kCorpsFunds = 1000;
constexpr int kCorpsFood = 3000;
constexpr int kDomesticPolicy = 1;

class DelegationRunTest : public ordertest::DelegationTest {
public:
    // A corps the world starts with, for the table of cases.
    CForceData* existing = nullptr;

protected:
    // Runs the tree on until the phase waits again.
    void RunUntilWaiting() {
        for (int i = 0; i < 200 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
    }

    // The command run with the player's script: the one corps it formed,
    // or null.
    CForceData* RunToANewCorps(const OrderScript& script) {
        RunEntry(kDelegationCommand);
        RunUntilWaiting();
        EXPECT_TRUE(script.Done());
        const std::vector<CForceData*> corps = Corps();
        EXPECT_EQ(corps.size(), 1u);
        return corps.size() == 1 ? corps.front() : nullptr;
    }

    // The corps of the realm now.
    std::vector<CForceData*> Corps() const {
        std::vector<CForceData*> corps;
        for (int i = 0; i < kForceCount; ++i) {
            CForceData* record = GetForceData(i);
            if (IsValidData(record) && record != force && record->GetTopForce() == force) {
                corps.push_back(record);
            }
        }
        return corps;
    }
};

// The funds and the food each take their own entry, and neither moves the
// other.
TEST_F(DelegationRunTest, ANewCorpsTakesTheChosenCitiesPolicyFundsAndFood) {
    CPersonData* viceroy = nullptr;
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
    PickCityRows(script, {second, third});
    script.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
        .Click<CIninHoushinDlg>(CIninHoushinDlg::kDomesticButtonId)
        .Click<COrderIninDlg>(COrderIninDlg::kFundsButtonId)
        .EnterNumber(kCorpsFunds)
        .Click<COrderIninDlg>(COrderIninDlg::kFoodButtonId)
        .EnterNumber(kCorpsFood)
        .Check<COrderIninDlg>("the viceroy and the shares shown",
                              [&viceroy](COrderIninDlg& d) {
                                  viceroy = d.GetViceroy();
                                  EXPECT_EQ(d.GetCorpsFunds(), kCorpsFunds);
                                  EXPECT_EQ(d.GetRulerFunds(), kFunds - kCorpsFunds);
                                  EXPECT_EQ(d.GetCorpsFood(), kCorpsFood);
                                  EXPECT_EQ(d.GetRulerFood(), kFood - kCorpsFood);
                              })
        .Click<COrderIninDlg>(COrderDlg::kExecuteId);
    CForceData* formed = RunToANewCorps(script);
    ASSERT_NE(formed, nullptr);
    EXPECT_EQ(formed->GetCorpsPolicy(), kDomesticPolicy);
    EXPECT_EQ(formed->GetFunds(), kCorpsFunds);
    EXPECT_EQ(force->GetFunds(), kFunds - kCorpsFunds);
    EXPECT_EQ(formed->GetFood(), kCorpsFood);
    EXPECT_EQ(force->GetFood(), kFood - kCorpsFood);
    EXPECT_TRUE(viceroy == secondOfficer || viceroy == thirdOfficer);
    EXPECT_EQ(formed->GetLeader(), viceroy);
    EXPECT_EQ(second->GetForce(), formed);
    EXPECT_EQ(third->GetForce(), formed);
    EXPECT_EQ(home->GetForce(), force) << "the ruler keeps his own city";
}

// With the shares the dialog proposes, the ruler keeps food for the
// garrisons of his own city: turns later they have lost nobody to hunger,
// and the realm's soldier figures still count every garrison and army.
TEST_F(DelegationRunTest, TheDefaultSharesLeaveTheRulerFoodForTheTurnsThatFollow) {
    constexpr int kTurns = 3;
    constexpr int kDaysInTurn = 10;
    // A field army of the realm away from the cities, smaller than a
    // city's garrison.
    CUnitData* army =
        plain_->AddUnit(100, force, plain_->AddPerson(50, kStatusOfficer), 200, 10, 10);
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kCitiesButtonId);
    PickCityRows(script, {second});
    script.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
        .Click<CIninHoushinDlg>(CIninHoushinDlg::kDomesticButtonId)
        .Click<COrderIninDlg>(COrderDlg::kExecuteId);
    CForceData* formed = RunToANewCorps(script);
    ASSERT_NE(formed, nullptr);
    ASSERT_EQ(second->GetForce(), formed);
    EXPECT_GT(force->GetFood(), 0) << "the ruler keeps his share";

    const int homeSoldiers = home->GetSoldiers();
    const int thirdSoldiers = third->GetSoldiers();
    for (int day = 0; day < kTurns * kDaysInTurn; ++day) {
        FeedForceUnits(force);
        FeedForceUnits(formed);
    }
    EXPECT_GT(force->GetFood(), 0) << "the ruler has food left";
    EXPECT_EQ(home->GetSoldiers(), homeSoldiers) << "nobody starved in the ruler's city";
    EXPECT_EQ(third->GetSoldiers(), thirdSoldiers) << "nobody starved in the ruler's other city";
    int held = army->GetSoldiers() + army->GetReserveSoldiers();
    for (CChiikiBuildingData* city : {home, second, third}) {
        held += city->GetSoldiers() + city->GetGarrisonReserveSoldiers();
    }
    EXPECT_EQ(force->GetParam(fixtures::kSoldiersParam) + force->GetParam(fixtures::kReserveParam),
              held);
    EXPECT_EQ(formed->GetParam(fixtures::kOwnSoldiersParam), second->GetSoldiers());
}

TEST_F(DelegationRunTest, DissolvingACorpsGivesItsCitiesBack) {
    CForceData* corps = MakeCorps(third, thirdOfficer, kDomesticPolicy, 100, 100);
    ASSERT_NE(corps, nullptr);
    ASSERT_EQ(third->GetForce(), corps);
    OrderScript script;
    script.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
        .Click<CIninNaiyouDlg>(CIninNaiyouDlg::kDissolveButtonId);
    ordertest::PickOneRow(script, corps);
    script.Click<COrderIninDlg>(COrderDlg::kExecuteId);
    RunEntry(kDelegationCommand);
    RunUntilWaiting();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(third->GetForce(), force);
    EXPECT_TRUE(Corps().empty());
}

TEST_F(DelegationRunTest, ACancelledDelegationLeavesTheWorldAsItWas) {
    struct Case {
        const char* name;
        void (*steps)(OrderScript&, DelegationRunTest&);
    };
    const Case cases[] = {
        {"the city left, a policy and funds chosen, then cancelled",
         [](OrderScript& s, DelegationRunTest&) {
             s.Click<COrderIninDlg>(COrderIninDlg::kPolicyButtonId)
                 .Click<CIninHoushinDlg>(CIninHoushinDlg::kDomesticButtonId)
                 .Click<COrderIninDlg>(COrderIninDlg::kFundsButtonId)
                 .EnterNumber(kCorpsFunds)
                 .Click<COrderIninDlg>(COrderDlg::kCancelId);
         }},
        {"a corps chosen for dissolving, then escaped",
         [](OrderScript& s, DelegationRunTest& t) {
             s.Click<COrderIninDlg>(COrderIninDlg::kContentButtonId)
                 .Click<CIninNaiyouDlg>(CIninNaiyouDlg::kDissolveButtonId);
             ordertest::PickOneRow(s, t.existing);
             s.Escape<COrderIninDlg>();
         }},
    };
    existing = MakeCorps(third, thirdOfficer, kDomesticPolicy, 100, 100);
    ASSERT_NE(existing, nullptr);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> links = LinkWords();
        OrderScript script;
        c.steps(script, *this);
        RunEntry(kDelegationCommand);
        RunUntilWaiting();
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(SaveStream(), before) << c.name;
        EXPECT_EQ(LinkWords(), links) << c.name;
    }
}

}  // namespace
