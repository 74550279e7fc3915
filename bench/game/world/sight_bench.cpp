// The day's sighting pass and the garrisons' choice of target over a full
// table: 250 garrisons and 800 field units of eight realms on attack orders,
// spread over a 200 x 200 map. Every unit and building looks over every unit
// each day, so these are the largest part of a turn's day end.

#include <benchmark/benchmark.h>

#include <random>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

constexpr int kSide = 200;
constexpr int kRealms = 8;

void MakeScene() {
    static SmallWorld world(kSide, kSide);
    static bool made = false;
    if (made) {
        return;
    }
    made = true;
    std::mt19937 random(23);
    auto at = [&]() { return 1 + static_cast<int>(random() % (kSide - 2)); };
    CForceData* realms[kRealms] = {};
    for (int i = 0; i < kRealms; ++i) {
        realms[i] = world.AddForce(i, world.AddPerson(i, kStatusRuler));
    }
    for (int i = 0; i < kRealms; ++i) {
        for (int j = i + 1; j < kRealms; ++j) {
            SmallWorld::SetRelation(realms[i], realms[j], 10);
        }
    }
    for (int n = 0; n < kChiikiBuildingNumberCount; ++n) {
        world.AddBuilding(n, realms[n % kRealms], n < 50 ? 0 : 7, at(), at(), 5000);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit =
            world.AddUnit(i, realms[i % kRealms],
                          world.AddPerson(kRealms + i % (kPersonCount - kRealms), kStatusOfficer),
                          3000, at(), at());
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetFacing(static_cast<int>(random() % 8));
    }
}

void BM_CheckEnemiesInSightAllUnits(benchmark::State& state) {
    MakeScene();
    for (auto _ : state) {
        CheckEnemiesInSightAllUnits();
    }
}
BENCHMARK(BM_CheckEnemiesInSightAllUnits)->Unit(benchmark::kMillisecond);

// Each building's garrison aims at the weakest hostile unit in its range, as
// the day end has every building do.
void BM_ChooseTargetUnitAllBuildings(benchmark::State& state) {
    MakeScene();
    for (auto _ : state) {
        for (int n = 0; n < kChiikiBuildingNumberCount; ++n) {
            GetChiikiBuildingByIndex(n)->ChooseTargetUnit(nullptr);
        }
    }
}
BENCHMARK(BM_ChooseTargetUnitAllBuildings)->Unit(benchmark::kMillisecond);

}  // namespace
