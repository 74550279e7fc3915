#pragma once
// The small world the save and scenario fuzz targets start from, and their
// seeds are written from: a 20 x 20 map with two forces.

#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "tests/fixtures/small_world.h"

namespace fuzz {

inline void MakeFuzzWorld() {
    fixtures::SmallWorld world(20, 20);
    GetScenarioInfo().startDay = CGameState::DayOf(200, 1, 1);
    GetGameState().currentDay = GetScenarioInfo().startDay;
    CForceData* first = world.AddForce(0, world.AddPerson(3, kStatusRuler));
    world.AddForce(7, world.AddPerson(4, kStatusRuler));
    world.AddPerson(5, kStatusOfficer);
    fixtures::SmallWorld::MakePlayerForce(first);
}

}  // namespace fuzz
