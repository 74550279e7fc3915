// The mission commands 23-32 given from the command phase as the player
// gives them: the menu item, the order dialog and the mission process run
// by the game tree, which sends the chosen officer out of the city at the
// head of a mission party; cancelled, nothing changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/service.h"

#include "commands/command_phase.h"
#include "commands/order_dlg.h"
#include "commands/order_mission_dlgs.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/scenario_info.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/memory_options.h"
#include "ui/keld_list_dlg.h"

namespace {

using ordertest::OrderScript;

class MissionOrderTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The home city's area: the squares around (5, 5).
        for (int y = 2; y < 9; ++y) {
            for (int x = 2; x < 9; ++x) {
                plain_->SetSquare(x, y, 0, 0, 0);
            }
        }
        city_ = static_cast<CCityData*>(home);
        home->SetCity(city_);
        home->SetGarrisonSoldiers(5000, 0);
        other->SetFunds(500);
        GetGameState().SetFlagsB(COrderYakiuchiDlg::kTutorialFireOrdered, false);
    }

    // A field unit of the force in the home city's area.
    CUnitData* UnitNearHome(int i, CForceData* of, int n) {
        CUnitData* unit = plain_->AddUnit(i, of, plain_->AddPerson(n, kStatusOfficer), 500, 7, 7);
        unit->SetHome(of == force ? home : otherHome);
        return unit;
    }
    // A regional building of the force in the home city.
    CChiikiBuildingData* BuildingNearHome(int number, CForceData* of) {
        CChiikiBuildingData* building = plain_->AddBuilding(number, of, 1, 3, 7, 300);
        building->SetCity(city_);
        return building;
    }
    CPersonData* OfficerOf(int n, CChiikiBuildingData* at) {
        CPersonData* person = plain_->AddPerson(n, kStatusOfficer);
        at->Garrison().AddOfficer(person);
        person->SetLoyalty(60);
        return person;
    }

    // The command from the menu, then the game tree runs its process until
    // the phase waits for the player again.
    void RunCommand(int code) {
        RunEntry(code);
        for (int i = 0; i < kTreeSteps && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }

    // The force's units on the map on the command's order.
    std::vector<CUnitData*> MissionParties(int code) {
        std::vector<CUnitData*> found;
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() && unit->GetForce() == force &&
                unit->GetOrderType() == code) {
                found.push_back(unit);
            }
        }
        return found;
    }

    bool IsHomeOfficer(const CPersonData* person) const {
        if (person == ruler) {
            return true;
        }
        for (const CPersonData* officer : officers) {
            if (officer == person) {
                return true;
            }
        }
        return false;
    }

    static constexpr int kTreeSteps = 300;

    CCityData* city_ = nullptr;

    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

class MissionRunTest;

struct RunCase {
    std::string name;
    int code;
    // Makes the one target and answers it.
    std::function<CGameData*(MissionRunTest&)> arrange;
    // The picks before execute (null: the dialog chose the target itself).
    // A pick may settle on another record than the one made; it writes it.
    std::function<void(OrderScript&, CGameData*&)> pick;
};

class MissionRunTest : public MissionOrderTest,
                       public ::testing::WithParamInterface<RunCase> {
public:
    using MissionOrderTest::BuildingNearHome;
    using MissionOrderTest::OfficerOf;
    using MissionOrderTest::UnitNearHome;
    CPersonData* Ruler() const { return ruler; }
    CChiikiBuildingData* Home() const { return home; }
    CChiikiBuildingData* OtherHome() const { return otherHome; }
    CForceData* Force() const { return force; }
    CForceData* Other() const { return other; }
    fixtures::SmallWorld& Plain() { return *plain_; }
};

TEST_P(MissionRunTest, TheOfficerLeadsAMissionPartyAtTheTarget) {
    const RunCase& c = GetParam();
    CGameData* target = c.arrange(*this);
    ASSERT_NE(target, nullptr);
    OrderScript script;
    if (c.pick) {
        c.pick(script, target);
    }
    script.Click<COrderDlg>(COrderDlg::kExecuteId);
    RunCommand(c.code);
    EXPECT_TRUE(script.Done());
    const std::vector<CUnitData*> parties = MissionParties(c.code);
    ASSERT_EQ(parties.size(), 1u);
    CUnitData* party = parties[0];
    EXPECT_EQ(party->GetOrderTargetId(), target->GetTypedId());
    CPersonData* leader = party->GetLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(IsHomeOfficer(leader));
    EXPECT_NE(leader->GetFlags() & CPersonData::kFlagActed, 0u);
}

CGameData* EnemyUnit(MissionRunTest& t) {
    return t.UnitNearHome(3, t.Other(), 40);
}
CGameData* OwnUnit(MissionRunTest& t) {
    CUnitData* unit = t.UnitNearHome(3, t.Force(), 40);
    unit->SetMorale(80);
    return unit;
}
CGameData* EnemyFacility(MissionRunTest& t) {
    return t.BuildingNearHome(60, t.Other());
}

const RunCase kRunCases[] = {
    {"Search", 23, [](MissionRunTest& t) -> CGameData* { return t.Home(); }, nullptr},
    {"Recruitment", 24,
     [](MissionRunTest& t) -> CGameData* {
         CPersonData* captive = t.Plain().AddPerson(30, kStatusCaptive);
         captive->SetHomeForce(t.Other());
         t.Home()->AddCaptive(captive);
         return captive;
     },
     nullptr},
    {"FalseReport", 25, &EnemyUnit, nullptr},
    {"Disturbance", 26, &EnemyUnit, nullptr},
    {"Encouragement", 27, &OwnUnit, nullptr},
    {"Relief", 28, &OwnUnit, nullptr},
    {"SowingDiscord", 29,
     [](MissionRunTest& t) -> CGameData* { return t.OfficerOf(30, t.OtherHome()); }, nullptr},
    {"FireAttack", 30, &EnemyFacility, nullptr},
    {"Seizure", 31, &EnemyFacility, nullptr},
    {"Rumour", 32,
     [](MissionRunTest& t) -> CGameData* {
         t.OfficerOf(30, t.OtherHome());
         CPersonData* thirdRuler = t.Plain().AddPerson(3, kStatusRuler);
         CForceData* third = t.Plain().AddForce(3, thirdRuler);
         CChiikiBuildingData* thirdHome = t.Plain().AddBuilding(2, third, 0, 20, 20, 1000);
         thirdHome->Garrison().AddOfficer(thirdRuler);
         t.OfficerOf(31, thirdHome);
         return t.Other();
     },
     // Either force may be the target; the goal is then the other one.
     [](OrderScript& script, CGameData*& target) {
         script.Click<COrderDlg>(1000);
         script.On<CKeldListDlg>("the first force", [&target](CKeldListDlg& list) {
             target = list.GetRows().GetRecord(list.GetRowRange().GetFirst());
             list.NotifyCommand(CGameListDlg::kFirstLineId);
             return true;
         });
         script.Click<COrderDlg>(1001);
         script.On<CKeldListDlg>("the other force", [](CKeldListDlg& list) {
             list.NotifyCommand(CGameListDlg::kFirstLineId);
             return true;
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(Codes, MissionRunTest, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return info.param.name;
                         });

}  // namespace
