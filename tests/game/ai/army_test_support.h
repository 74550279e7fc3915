#pragma once
// Helpers of the army plans' tests: tactic records with a chosen category
// and power, officers with war, experience and known tactics, and a rate
// counter for the seeded draws.

#include <cstdint>
#include <functional>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/heihou_scene.h"

namespace armytest {

// Tactic record i of the category with its power (parameter 8).
inline CHeihouData* SetTactic(int i, int category, int power = 10) {
    flowtest::HeihouScene::SetTactic(i, category, power, 0);
    return GetHeihouData(i);
}

// Every tactic record valid, of category 0 and power 10.
inline void SetAllTactics() {
    for (int i = 0; i < kHeihouCount; ++i) {
        SetTactic(i, 0);
    }
}

inline void SetWar(CPersonData* person, int war) {
    person->SetBaseAbility(1, war);
    person->SetAbility(1, war);
}

// Person n, an officer with the leadership and war.
inline CPersonData* AddOfficer(fixtures::SmallWorld& world, int n, int leadership, int war) {
    CPersonData* person = world.AddPerson(n, kStatusOfficer, leadership);
    SetWar(person, war);
    return person;
}

// The share (percent) of `runs` seeded draws for which `hit` holds.
inline int RatePercent(int seed, int runs, const std::function<bool()>& hit) {
    game_srand(seed);
    int hits = 0;
    for (int i = 0; i < runs; ++i) {
        if (hit()) {
            ++hits;
        }
    }
    return hits * 100 / runs;
}

}  // namespace armytest
