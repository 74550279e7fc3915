// Mission parties over the days of a whole turn: each day's unit pass walks
// them toward their target, and they still arrive by their day count.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/process/goods_bundle.h"
#include "game/flow/turns/turn_master.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/probe.h"

namespace {

using Lines = std::vector<std::string>;

// Notes, at the end of every day (when the map's message list is flushed),
// where the watched party stands: its steps east of the home it left in
// fifths of a square, its days to arrival and its order; "home" once it has
// merged into a building. Then runs the day's change, when a case has one.
class DayWatch : public flowtest::MapScreenRecorder {
public:
    void FlushMapMessageList() override {
        MapScreenRecorder::FlushMapMessageList();
        if (!IsValidData(party)) {
            days.emplace_back("home");
            return;
        }
        const CIntPoint centre = party->CenterPoint();
        days.push_back("x+" + std::to_string(centre.x - start.x) + " y+" +
                       std::to_string(centre.y - start.y) + " days " +
                       std::to_string(party->GetDaysToArrival()) + " order " +
                       std::to_string(party->GetOrderType()));
        if (atDayEnd) {
            atDayEnd(static_cast<int>(days.size()));
        }
    }

    CUnitData* party = nullptr;
    CIntPoint start;
    Lines days;
    // Called with the day's number (1 for the turn's first day).
    std::function<void(int)> atDayEnd;
};

// Officer 10 of city A (square (1, 1)) sets out east along row 1 on day 1
// of a turn. Parties move 10 fifths a day (the default formation); the
// travel days count 30 fifths a day.
class WalkScene : public flowtest::CityScene {
public:
    WalkScene() {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        officer = AddOfficer(10);
        officers.AddTail(officer);
    }

    // Issues the mission that `make` gives; the party it formed, else null.
    CUnitData* Issue(const flowtest::Host::Make& make) {
        CUnitData* slot = FindFreeUnitData();
        flowtest::Host host(make);
        host.RunUntilBack();
        return slot != nullptr && slot->IsValid() ? slot : nullptr;
    }

    static void RunTurn() {
        EXPECT_TRUE(flowtest::RunAsChild(
            [](CProcess* parent) { return new CTurnMasterProcess(parent); }, 10000))
            << "the turn master did not hand back to its parent";
    }

    fixtures::WorldRecorder messages;
    DayWatch watch;
    CPersonData* officer = nullptr;
    CPersonList officers;
    // A building of realm A at the row's east end, when a case adds it.
    CChiikiBuildingData* fort = nullptr;
};

class MissionWalkTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(flowtest::g_live, 0) << "a process outlived its tree"; }
};

TEST_F(MissionWalkTest, PartiesWalkTowardTheirTargetEachDayAndArriveOnTheirDayCount) {
    struct Case {
        const char* name;
        // Issues the mission in the scene; the party.
        std::function<CUnitData*(WalkScene&)> issue;
        // The party's place at the end of each day of the turn.
        Lines days;
        // After the turn's end.
        std::function<void(WalkScene&, CUnitData*)> check;
    };
    const Case cases[] = {
        {"a move to a building 50 fifths east: 2 days, then it enters",
         [](WalkScene& s) {
             s.fort = s.scene.world.AddBuilding(60, s.a, 0, 11, 1, 500);
             return s.Issue(
                 [&s](CProcess* parent) { return new CIdouProcess(parent, s.officers, s.fort); });
         },
         {"x+10 y+0 days 1 order 22", "home", "home", "home", "home", "home", "home", "home",
          "home", "home"},
         [](WalkScene& s, CUnitData*) {
             EXPECT_EQ(s.officer->GetLocation(), &s.fort->Garrison());
         }},
        {"a stratagem on an army 50 fifths east: 2 days out, 2 days back home",
         [](WalkScene& s) {
             CUnitData* own = s.scene.AddArmy(1, s.a, 21, s.city, 5000, 11, 1);
             own->SetMorale(80);
             return s.Issue([&s, own](CProcess* parent) {
                 return new CGekireiProcess(parent, s.officers, own);
             });
         },
         // On its second day it arrives with 20 fifths walked, and the
         // recall walks the way back.
         {"x+10 y+0 days 1 order 27", "x+20 y+0 days 2 order 37", "x+10 y+0 days 1 order 37",
          "home", "home", "home", "home", "home", "home", "home"},
         [](WalkScene& s, CUnitData*) {
             EXPECT_EQ(s.officer->GetLocation(), &s.city->Garrison());
         }},
        {"a gift to the realm 45 fifths east: it stands at the target, then talks at the end",
         [](WalkScene& s) {
             CGoodsBundle goods;
             goods.Set(1000, 0, 0, nullptr);
             return s.Issue([&s, goods](CProcess* parent) {
                 return new CZouteiProcess(parent, s.officers, s.scene.b, goods);
             });
         },
         {"x+10 y+0 days 9 order 33", "x+20 y+0 days 8 order 33", "x+30 y+0 days 7 order 33",
          "x+40 y+0 days 6 order 33", "x+45 y+0 days 5 order 33", "x+45 y+0 days 4 order 33",
          "x+45 y+0 days 3 order 33", "x+45 y+0 days 2 order 33", "x+45 y+0 days 1 order 33",
          "x+45 y+0 days 0 order 33"},
         [](WalkScene&, CUnitData* party) {
             // The talks took place at the turn's end; the envoy goes home.
             EXPECT_EQ(party->GetOrderType(), kRecallCode);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkScene s;
        CUnitData* party = c.issue(s);
        ASSERT_NE(party, nullptr);
        ASSERT_EQ(party->CenterPoint(), s.city->CenterPoint());
        s.watch.party = party;
        s.watch.start = party->CenterPoint();

        WalkScene::RunTurn();

        EXPECT_EQ(s.watch.days, c.days);
        c.check(s, party);
    }
}

TEST_F(MissionWalkTest, APartyWhoseMissionCanNoLongerGoOnTurnsHomeOnTheNextDaysWalk) {
    // Each party arrives on day 2 and waits at its target for the turn's end;
    // after day 4 its mission loses its ground. Day 5's walk refuses it and
    // sends it home (a realm that ends already turns back the parties aimed
    // at it), days before the turn-end pass would see it.
    const auto issueGift = [](WalkScene& s) {
        CGoodsBundle goods;
        goods.Set(1000, 0, 0, nullptr);
        return s.Issue([&s, goods](CProcess* parent) {
            return new CZouteiProcess(parent, s.officers, s.scene.b, goods);
        });
    };
    struct Case {
        const char* name;
        std::function<CUnitData*(WalkScene&)> issue;
        // The change after day 4.
        std::function<void(WalkScene&)> change;
        Lines days;
    };
    const Case cases[] = {
        {"a search whose region realm B takes",
         [](WalkScene& s) {
             s.fort = s.scene.world.AddBuilding(60, s.a, 0, 11, 1, 500);
             return s.Issue([&s](CProcess* parent) {
                 return new CTansakuProcess(parent, s.officers, s.fort);
             });
         },
         [](WalkScene& s) { s.fort->SetGarrisonForce(s.scene.b); },
         {"x+10 y+0 days 1 order 23", "x+20 y+0 days 0 order 23", "x+30 y+0 days 0 order 23",
          "x+40 y+0 days 0 order 23", "x+40 y+0 days 1 order 37", "home", "home", "home", "home",
          "home"}},
        {"an envoy whose target realm merges into his own",
         issueGift,
         [](WalkScene& s) { CForceData::Merge(s.a, s.scene.b); },
         {"x+10 y+0 days 1 order 33", "x+20 y+0 days 0 order 33", "x+30 y+0 days 0 order 33",
          "x+40 y+0 days 0 order 33", "x+40 y+0 days 1 order 37", "home", "home", "home", "home",
          "home"}},
        {"an envoy whose target realm ends",
         issueGift,
         [](WalkScene& s) { s.scene.b->DestroyForce(nullptr, nullptr); },
         {"x+10 y+0 days 1 order 33", "x+20 y+0 days 0 order 33", "x+30 y+0 days 0 order 33",
          "x+40 y+0 days 0 order 33", "x+30 y+0 days 1 order 37", "home", "home", "home", "home",
          "home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkScene s;
        CUnitData* party = c.issue(s);
        ASSERT_NE(party, nullptr);
        party->SetDaysToArrival(2);
        s.watch.party = party;
        s.watch.start = party->CenterPoint();
        s.watch.atDayEnd = [&s, &c](int day) {
            if (day == 4) {
                c.change(s);
            }
        };

        WalkScene::RunTurn();

        EXPECT_EQ(s.watch.days, c.days);
        EXPECT_EQ(s.officer->GetLocation(), &s.city->Garrison());
    }
}

}  // namespace
