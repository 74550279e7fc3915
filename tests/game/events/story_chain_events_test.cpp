/*
 * Runs two chains of linked events from their early steps to their close, with game flags carrying
 * the progress from one event to the next. FirstChain and SecondChain build the casts inside an
 * EventScene; the tests then bend a status, a loyalty, a place or a date and run an event. In the
 * first chain flag 1 marks the beginning and flag 2 the close, while the second goes from flag 3
 * through 4 to 5. A test that enters a chain midway has to set the earlier flag itself.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/events/event_makers.h"
#include "game/flow/process/event_sources.h"
#include "game/world/records/city_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/event_scene.h"

namespace {

using eventtest::EventScene;

// Seven event ids and a closing -1. std::size counts the -1 too, so the event source is given a
// length of 8. Keep the order: the chain is expected to close through the first event whose test
// passes.
constexpr int32_t kEveryTurn[] = {0, 1, 14, 15, 16, 18, 5, -1};

// The first chain's cast: the holder (68) rules force 0 from city 0, where
// the sovereign stays; officers 3 and 171 serve him there.
struct FirstChain {
    // The force takes the holder as its ruler, so he must exist first. Members are initialised in
    // the order of their declaration, whatever this list says, so holder has to stay declared
    // ahead of force.
    explicit FirstChain(EventScene& scene)
        : holder(scene.Person(68, CPersonData::kStatusRuler)),
          force(scene.Force(0, holder, 3, 500)),
          successor(scene.Person(3)),
          second(scene.Person(171)),
          sovereign(scene.Person(563, CPersonData::kStatusOutside)) {
        scene.Serve(successor, force);
        scene.Serve(second, force);
        sovereign->SetLocation(&GetCityData(0)->Garrison());
    }
    CPersonData* holder;
    CForceData* force;
    CPersonData* successor;
    CPersonData* second;
    CPersonData* sovereign;
};

// Hands the whole list to CHistoricalEventSource instead of playing one id, so the choice among
// the events is tested as well. The result of Run is dropped: the caller judges by the script and
// flag 2, since a chain can close without a message.
void RunEveryTurnList(EventScene& scene) {
    scene.Run([](CProcess* parent) {
        return new CHistoricalEventSource(parent, kEveryTurn, std::size(kEveryTurn));
    });
}

// The script and the closed flag are separate columns because the third and fourth rows close the
// chain with an empty script, and the tutorial row has an empty script with the chain left open.
TEST(FirstChain, ClosesThroughTheFirstClosingEventWhoseTestPasses) {
    struct Case {
        const char* name;
        bool holderRules;
        bool officersServe;
        bool dynastyEnded;
        int setting;
        bool tutorial;
        std::vector<std::string> script;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"the holder no longer rules", false, true, false, 0, false, {"9078/2"}, true},
        {"his officers left him", true, false, false, 0, false, {"9079/2"}, true},
        {"after the dynasty no sovereign is named", true, true, true, 0, false, {}, true},
        {"the fallback also under the fictional setting", true, true, true, 1, false, {}, true},
        {"never in a tutorial", false, true, false, 0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        FirstChain cast(scene);
        // He becomes a plain officer without a location and stays alive, so this row is about lost
        // rule, not about a death.
        if (!c.holderRules) {
            cast.holder->SetStatus(CPersonData::kStatusOfficer, nullptr);
        }
        // One missing officer is enough: person 3 goes on serving while 171 is set free.
        if (!c.officersServe) {
            cast.second->SetStatus(CPersonData::kStatusFree, nullptr);
        }
        // Event 0 sets flag 1 when the chain begins. Setting it by hand starts this test in the
        // middle of the chain.
        SetGameFlag(1, true);
        SetGameFlag(0, c.dynastyEnded);
        GetGameState().scenarioMode = c.setting;
        GetScenarioInfo().scenarioKind = c.tutorial ? CScenarioInfo::kKindTutorial : 0;
        // Event 1 wants the sovereign's city ruled by the holder: it is not.
        cast.sovereign->SetLocation(nullptr);
        RunEveryTurnList(scene);
        EXPECT_EQ(scene.Script(), c.script);
        EXPECT_EQ(EventScene::Flag(2), c.closed);
        EXPECT_EQ(cast.holder->GetStatus() == CPersonData::kStatusDead, false);
    }
}

// There are two ways in: both loyalties below 95, or one of them below 95 while the force lacks
// full standing. The pair 95 and 94 is refused at 1000 and accepted at 999.
TEST(FirstChain, BeginsWhileTheHolderKeepsTheSovereignAndHisOfficersWaver) {
    struct Case {
        const char* name;
        int loyalty3;
        int loyalty171;
        int standing;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"both below 95", 94, 94, 1000, true},
        {"one devoted, standing full", 95, 94, 1000, false},
        {"one devoted, standing below 1000", 95, 94, 999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        FirstChain cast(scene);
        EventScene::SetDates(190, 1, 1, 192, 4, 1);
        cast.successor->SetLoyalty(c.loyalty3);
        cast.second->SetLoyalty(c.loyalty171);
        cast.force->SetStanding(c.standing);
        EXPECT_EQ(scene.PlayHistorical(0), c.plays);
        EXPECT_EQ(EventScene::Flag(1), c.plays);
        if (c.plays) {
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{"7426/165", "movie 4"}));
        }
    }
}

// Each follower shows another outcome. Person 500 shares the holder's bond group 4 and dies with
// him; 69 drops from 100 to 80; 171 rises from 70 to 96; 501, with affinity 20 against the new
// ruler's 40, drops from 60 to 50.
TEST(FirstChain, TheHolderFallsAndHisOfficerTakesHisRealm) {
    EventScene scene;
    FirstChain cast(scene);
    SetGameFlag(1, true);
    CPersonData* sworn = scene.Person(500);
    scene.Serve(sworn, cast.force);
    sworn->SetBondGroup(4);
    cast.holder->SetBondGroup(4);
    CPersonData* doubter = scene.Person(69);
    scene.Serve(doubter, cast.force);
    doubter->SetLoyalty(100);
    CPersonData* plain = scene.Person(501);
    scene.Serve(plain, cast.force);
    plain->SetLoyalty(60);
    plain->SetAffinity(20);
    cast.successor->SetAffinity(40);
    cast.second->SetLoyalty(70);
    // Given to the holder so that the test can follow it: after his death it must be in the
    // successor's hands.
    CItemData* item = GetItemData(5);
    item->SetIndex(5);
    cast.holder->TakeItem(item, false);

    ASSERT_TRUE(scene.PlayHistorical(1));
    EXPECT_TRUE(EventScene::Flag(2));
    EXPECT_EQ(cast.holder->GetStatus(), CPersonData::kStatusDead);
    EXPECT_EQ(cast.holder->GetLocation(), nullptr);
    EXPECT_EQ(sworn->GetStatus(), CPersonData::kStatusDead);
    EXPECT_TRUE(cast.successor->HasItem(item));
    EXPECT_EQ(cast.successor->GetStatus(), CPersonData::kStatusRuler);
    EXPECT_EQ(cast.force->GetRuler(), cast.successor);
    EXPECT_EQ(cast.second->GetLoyalty(), 96);
    EXPECT_EQ(doubter->GetLoyalty(), 80);
    EXPECT_EQ(plain->GetLoyalty(), 50);
    // The scene, then the deaths that the effects announce.
    const std::vector<std::string> script = scene.Script();
    // Guards the slice below, as begin() + 4 on a shorter script would step past its end. Entries
    // after the fourth are not compared.
    ASSERT_GE(script.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(script.begin(), script.begin() + 4),
              (std::vector<std::string>{"7427/165", "movie 5", "face 7098/4", "9077/2"}));
}

// The second chain's cast: ruler 36 of a player force with officers 2 and 1,
// person 45 waiting (status 9), building 138.
struct SecondChain {
    // The force has to exist before the officers can serve it. Flag 3 is set as if the chain had
    // already begun, so a visit can be tried at once.
    explicit SecondChain(EventScene& scene)
        : visitor(scene.Person(36, CPersonData::kStatusRuler)),
          force(scene.Force(0, visitor)),
          sought(scene.Person(45, CPersonData::kStatusOutside)),
          place(scene.Place(138, nullptr, 6, 6)) {
        force->SetPlayerControlled(true);
        for (int key : {2, 1}) {
            scene.Serve(scene.Person(key), force);
        }
        SetGameFlag(3, true);
    }
    // Reads the place at the time of the call, so a test can send the visitor elsewhere by
    // replacing that field first.
    bool Visit(EventScene& scene, int id) {
        return scene.Run([&](CProcess* parent) {
            return CreateSearchEvent(parent, id, visitor,
                                     dynamic_cast<CChiikiBuildingData*>(place));
        });
    }
    CPersonData* visitor;
    CForceData* force;
    CPersonData* sought;
    CGameData* place;
};

// The order is fixed: event 3 is refused before event 2 has played, and event 2 does not play a
// second time.
TEST(SecondChain, TwoVisitsWinThePersonWhoThenServesWithLoyalty150) {
    EventScene scene;
    SecondChain cast(scene);
    EXPECT_FALSE(cast.Visit(scene, 3));
    ASSERT_TRUE(cast.Visit(scene, 2));
    EXPECT_TRUE(EventScene::Flag(4));
    EXPECT_FALSE(cast.Visit(scene, 2));
    // Drops the calls of the first visit, so the script checked below holds the second visit
    // alone.
    scene.recorder.calls.clear();
    ASSERT_TRUE(cast.Visit(scene, 3));
    EXPECT_TRUE(EventScene::Flag(5));
    EXPECT_EQ(cast.sought->GetStatus(), CPersonData::kStatusOfficer);
    EXPECT_EQ(cast.sought->GetLocation(), cast.visitor->GetLocation());
    EXPECT_EQ(cast.sought->GetLoyalty(), 150);
    EXPECT_EQ(cast.force->GetBaseStanding(), 10);
    EXPECT_EQ(scene.Script(),
              (std::vector<std::string>{"7429/165", "movie 7", "9082/2", "9053/5"}));
}

// Each half spoils one condition: first a player's force searches 139 instead of 138, then a
// computer's force searches 138.
TEST(SecondChain, NoVisitElsewhereOrByAComputerForce) {
    EventScene scene;
    SecondChain cast(scene);
    cast.place = scene.Place(139, nullptr, 7, 7);
    EXPECT_FALSE(cast.Visit(scene, 2));
    EventScene again;
    SecondChain computer(again);
    computer.force->SetPlayerControlled(false);
    EXPECT_FALSE(computer.Visit(again, 2));
}

// A year counts 360 days here. The stamp is reckoned back from the current day: at 359 days the
// person still waits, at 360 the chain ends through flag 5 without the person being won.
TEST(SecondChain, LapsesAYearAfterItBeganAndThePersonIsLost) {
    for (int daysAgo : {359, 360}) {
        SCOPED_TRACE(daysAgo);
        EventScene scene;
        SecondChain cast(scene);
        GetGameState().eventDayStamp = GetGameState().currentDay - daysAgo;
        const bool lapses = daysAgo >= 360;
        EXPECT_EQ(scene.PlayHistorical(18), lapses);
        EXPECT_EQ(EventScene::Flag(5), lapses);
        EXPECT_EQ(cast.sought->GetStatus(),
                  lapses ? CPersonData::kStatusUndiscovered : CPersonData::kStatusOutside);
        if (lapses) {
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{"said 9083/165", "9084/2"}));
        }
    }
}

}  // namespace
