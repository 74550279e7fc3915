#pragma once
// A small world for the events' tests: persons found by their keys, forces
// with official ranks, the calendar, the events' makers installed, and every
// text, scene, movie and dialog recorded in one list. Events run headless
// under a test root until control is back.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/events/event_makers.h"
#include "game/flow/process/process.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/events/event_screen_recorder.h"
#include "tests/game/flow/flow_host.h"

class CChiikiBuildingData;

namespace eventtest {

class EventScene {
public:
    EventScene();

    // A valid person of the key and status, with every ability at 50 and the
    // loyalty byte of each force at 50; numbered in the order made.
    CPersonData* Person(int key, int status = CPersonData::kStatusOfficer);
    // Top force i ruled by the person, at the official rank, with the
    // standing; it holds city i (square (i, 0), area i % 15) with the ruler
    // in its garrison.
    CForceData* Force(int i, CPersonData* ruler, int rank = 8, int standing = 0);
    // City or regional building `number` of the force (null: unowned) on
    // square (x, y); a city gets the area.
    CChiikiBuildingData* Place(int number, CForceData* force, int x, int y, int area = -1);
    // The person serves in the garrison of the force's city.
    void Serve(CPersonData* person, CForceData* force);
    // Official rank i with its loyalty value and the standing it asks.
    static void SetRank(int index, int loyalty, int standing);
    // The scenario started on the first date and today is the second.
    static void SetDates(int startYear, int startMonth, int startDay, int year, int month, int day);

    // Seeds the global stream so that its next draw of rnd(100) is below the
    // percent (or not).
    static void SeedNextRoll(int percent, bool below);
    // Seeds the global stream with the first seed under which `draws` (which
    // makes the draws an operation will make) answers true.
    static void SeedSoThat(const std::function<bool()>& draws);
    // A game flag of the game state.
    static bool Flag(int n) { return GetGameState().TestGameFlag(n); }
    // The calls of one operation, and the ids of the narrations, in order.
    std::vector<fixtures::WorldCall> CallsOf(const std::string& op) const {
        return recorder.CallsOf(op);
    }

    // Runs the process made by `make` under a test root until control is
    // back; true when it ran to its end.
    bool Run(const flowtest::Host::Make& make);
    // The historical event of the id: its trigger, and its whole run when it
    // passes; true when it played.
    bool PlayHistorical(int32_t id);
    // The ids of every recorded call, in order (0 for calls without text).
    std::vector<uint32_t> Ids() const { return recorder.Ids(); }
    // The ops of every recorded call, in order.
    std::vector<std::string> Ops() const;
    // Every recorded call as a line of what it showed, in order: a text as
    // "<id>/<sound>" (with "/music <n>" when it changes the music), marked
    // by its form ("said", "still <n>", "face", "face A", "item") and a
    // window/list pair as "<id>|<list id>/<sound>"; "movie <n>", "movie or
    // queue <n>", "music <n>", "scene <form> <id>/<id>", "refresh", "ask
    // <id>", "choose <id>", "recruit dialog"; any other call as its op and id.
    std::vector<std::string> Script() const;

    fixtures::SmallWorld world;
    StrictWorldRecorder recorder;
    EventScreenRecorder screen{recorder};
    CGameEventsInstallation events;

private:
    int nextPerson_ = 0;
};

}  // namespace eventtest
