// One ten-day turn of the play cycle on a full-size world (50 forces, 800
// persons, 800 field units and 250 garrisons, 50 cities, 200 buildings,
// 40,000 squares; units on stored orders; computer players that give no new
// orders): the calendar with the turn's world updates, the force turns with
// the auto-save, and the ten days of the turn master. Beside it, its peer:
// writing that world's save image into memory. A turn should take at most
// as long as 100 save images.
//
// The same turn with every field unit on an attack or a march across the
// map, beside its own peer: the square-route searches alone, one per moving
// unit per day for the ten days. That turn should take at most 1.5 times
// its route searches.

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/unit_order_process.h"
#include "game/flow/process/map_screen.h"
#include "game/world/files/save_file.h"
#include "game/world/records/order_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/orders_across_map.h"
#include "tests/game/flow/turn_runner.h"

namespace {

constexpr uint32_t kSeed = 7;

void BM_TenDayTurn(benchmark::State& state) {
    fixtures::ScratchSaves saves;
    flowtest::FlowStandIns standIns;
    for (auto _ : state) {
        state.PauseTiming();
        fixtures::FullWorld world(kSeed, -1);
        game_srand(static_cast<int>(kSeed));
        standIns.log.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(flowtest::PlayTurnCycles(1));
    }
}
BENCHMARK(BM_TenDayTurn)->Unit(benchmark::kMillisecond);

void BM_SaveImageIntoMemory(benchmark::State& state) {
    fixtures::FullWorld world(kSeed, -1);
    std::vector<uint8_t> image;
    for (auto _ : state) {
        SaveTablesToBuffer(image, "bench");
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_SaveImageIntoMemory)->Unit(benchmark::kMillisecond);

void BM_TenDayTurnEveryUnitMoving(benchmark::State& state) {
    fixtures::ScratchSaves saves;
    flowtest::FlowStandIns standIns;
    for (auto _ : state) {
        state.PauseTiming();
        fixtures::FullWorld world(kSeed, -1);
        flowtest::SendFieldUnitsAcrossTheMap();
        flowtest::SendArmiesIntoBattle();
        FreeUnitSquareNodeCache();
        game_srand(static_cast<int>(kSeed));
        standIns.log.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(flowtest::PlayTurnCycles(1));
    }
}
BENCHMARK(BM_TenDayTurnEveryUnitMoving)->Unit(benchmark::kMillisecond);

// Where each field unit stood and what it was ordered at the opening of a
// day's unit pass.
struct UnitAtDayStart {
    CUnitData* unit = nullptr;
    CIntRect rect;
    COrderBase order;
    int targetSquare = -1;
    int state = 0;
    int orderDays = 0;
    uint32_t flags = 0;
};

// Notes every field unit at the opening of each day's unit pass.
class DayOpenings : public flowtest::MapScreenRecorder {
public:
    void QueueAnimeNotify(int code, int value) override {
        if (code != kNoticeUnitDayOpen) {
            return;
        }
        std::vector<UnitAtDayStart>& day = days.emplace_back();
        for (int u = 0; u < kUnitCount; ++u) {
            CUnitData* unit = GetUnitData(u);
            if (IsValidData(unit)) {
                day.push_back({unit, unit->GetRect(), unit->GetOrder(),
                               unit->GetTargetSquareIndex(), unit->GetState(), unit->GetOrderDays(),
                               unit->GetFlags()});
            }
        }
        (void)value;
    }

    std::vector<std::vector<UnitAtDayStart>> days;
};

void PutBack(const UnitAtDayStart& at) {
    CUnitData& unit = *at.unit;
    unit.SetRect(at.rect);
    unit.UpdateSquare();
    unit.Order() = at.order;
    unit.SetTargetSquareIndex(at.targetSquare);
    unit.SetState(at.state);
    unit.SetOrderDays(at.orderDays);
    unit.SetRawFlags(at.flags);
}

// The peer of the turn above: its square-route searches alone. The turn is
// played once untimed, noting every field unit at the opening of each day;
// then, day by day, the units are put back as they stood that morning and
// every unit that walks that day searches its route, as the day's approach
// does, without moving.
void BM_RouteSearchesOfTheTenDays(benchmark::State& state) {
    fixtures::ScratchSaves saves;
    flowtest::FlowStandIns standIns;
    fixtures::FullWorld world(kSeed, -1);
    flowtest::SendFieldUnitsAcrossTheMap();
    flowtest::SendArmiesIntoBattle();
    game_srand(static_cast<int>(kSeed));
    DayOpenings openings;
    flowtest::PlayTurnCycles(1);
    for (auto _ : state) {
        int squares = 0;
        // The turn starts on a fresh world: without the terrain cache.
        FreeUnitSquareNodeCache();
        for (const std::vector<UnitAtDayStart>& day : openings.days) {
            state.PauseTiming();
            for (const UnitAtDayStart& at : day) {
                PutBack(at);
            }
            state.ResumeTiming();
            for (const UnitAtDayStart& at : day) {
                CUnitData* unit = at.unit;
                if (!unit->HasMilitaryOrder() || unit->GetOrderDays() > 0 ||
                    unit->GetState() == kUnitConfused || unit->CanShootFreely()) {
                    continue;
                }
                COrderBase order;
                unit->GetCurrentOrder(order, true);
                CKeldDataList route;
                squares += RouteTowards(*unit, order, route);
            }
        }
        benchmark::DoNotOptimize(squares);
    }
    state.counters["days"] = static_cast<double>(openings.days.size());
}
BENCHMARK(BM_RouteSearchesOfTheTenDays)->Unit(benchmark::kMillisecond);

}  // namespace
