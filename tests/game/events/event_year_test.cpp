#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/process/game_mode.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/city_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/events/event_scene.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/recording_messages.h"
#include "tests/game/flow/turn_runner.h"

namespace {

using eventtest::EventScene;

// A year of turns from 192-01-01: the holder of the sovereign (68) keeps
// the sovereign's city with his wavering officers 3 and 171, so the first
// chain begins in April and he falls the turn after; the promotions of the
// quarter's end raise the lowest-ranked realms while cities lie outside their
// rule.
TEST(EventYear, TheCalendarPlaysTheDueEventsThroughTheScreenInTurnOrder) {
    fixtures::ScratchFolder scratch;
    fixtures::ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    SetGameMode(kGameModeNone);
    flowtest::RecordingMessages messages;
    platform::ScopedService<IFlowMessages> useMessages{messages};
    flowtest::MapScreenRecorder map;
    // The stand-ins of the computer player and the command phase; the
    // events are the real ones, installed over the stand-ins' own.
    flowtest::FlowStandIns standIns;
    EventScene scene;
    CGameEvents events;
    platform::ScopedService<IGameEvents> useEvents{events};
    CPersonData* holder = scene.Person(68, CPersonData::kStatusRuler);
    CForceData* realm = scene.Force(0, holder, 8, 500);
    CPersonData* successor = scene.Person(3);
    scene.Serve(successor, realm);
    CPersonData* second = scene.Person(171);
    scene.Serve(second, realm);
    // Loyal enough to stay, not devoted enough to stop the chain.
    successor->SetLoyalty(90);
    second->SetLoyalty(90);
    CPersonData* sovereign = scene.Person(563, CPersonData::kStatusOutside);
    sovereign->SetLocation(&GetCityData(0)->Garrison());
    CForceData* rival = scene.Force(1, scene.Person(100, CPersonData::kStatusRuler), 8, 0);
    for (int c = 2; c < kCityCount; ++c) {
        scene.Place(c, nullptr, c % 20, 5 + c / 20, c % kAreaCount);
    }
    fixtures::SmallWorld::MakePlayerForce(rival);
    rival->SetPlayerControlled(true);
    InvalidateAllAdjacency();
    EventScene::SetDates(190, 1, 1, 192, 1, 1);
    game_srand(5);

    const int cycles = flowtest::PlayTurnCycles(36);
    EXPECT_EQ(cycles, 36);
    // The events' calls, in order (the flow's own news left out): the first
    // quarter's end promotes the rival (a player's: the court scene in its
    // music) after the holder's realm; in April the chain begins, and the
    // next turn the holder falls.
    std::vector<std::string> calls;
    for (const std::string& line : scene.Script()) {
        if (line.rfind("QueueMapMessageInListMode", 0) != 0) {
            calls.push_back(line);
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"9071/2", "9053/5", "9054/5", "9069/165", "music 20",
                                               "scene 5 9070/9142", "music 3", "9071/2", "9053/5",
                                               "9054/5", "7426/165", "movie 4", "7427/165",
                                               "movie 5", "face 7098/4", "9077/2"}));
    EXPECT_TRUE(EventScene::Flag(1));
    EXPECT_TRUE(EventScene::Flag(2));
    EXPECT_EQ(holder->GetStatus(), CPersonData::kStatusDead);
    EXPECT_EQ(successor->GetStatus(), CPersonData::kStatusRuler);
    EXPECT_EQ(realm->GetRuler(), successor);
    EXPECT_EQ(realm->GetKanshakuIndex(), 7);
    EXPECT_EQ(rival->GetKanshakuIndex(), 7);
    SetGameMode(kGameModeNone);
}

}  // namespace
