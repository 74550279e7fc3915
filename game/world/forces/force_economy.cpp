// The force's funds figures (officers' upkeep, balance, forecast) and the
// funds and food figures summed over every force of a ruler.
#include <algorithm>
#include <cstdint>

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Calls value once for each force that CollectRulerForces gathers and adds the results, so limits
// inside value apply to each force and not to the sum.
template <class Value>
int SumOverRuler(const CForceData& force, Value value) {
    CKeldDataList forces;
    force.CollectRulerForces(forces);
    int sum = 0;
    for (CGameData* f : forces) {
        sum += value(*static_cast<const CForceData*>(f));
    }
    return sum;
}

// Income 500, stores 2000 and need 1000 give 1500. With stores of 200 the remainder is -300 and
// the result is the income, 500: a shortage can use up the stores but does not cut into the
// income. The result is capped at kMaxForceStores.
int Forecast(int income, int stores, int need) {
    // Widened to 64 bits so that income plus stores cannot overflow before the cap is applied.
    const int64_t left = static_cast<int64_t>(income) + stores - need;
    return static_cast<int>(std::min<int64_t>(kMaxForceStores, std::max<int64_t>(income, left)));
}

}  // namespace

int CForceData::GetUpkeep(int days) const {
    return SumOverMapUnits(UnitsOf::kOwn,
                           [days](const CUnitData* unit) { return unit->OfficerUpkeep(days); });
}

int CForceData::GetUpkeepToSeasonEnd() const {
    return GetUpkeep(GetGameState().DaysToQuarterEnd());
}

int CForceData::GetFundsForecast() const {
    // The income covers a fixed 90 days, while the upkeep covers only the days left to the
    // quarter's end.
    return Forecast(GetFundsIncome(90), funds_, GetUpkeepToSeasonEnd());
}

int CForceData::SumFundsOfRuler() const {
    return SumOverRuler(*this, [](const CForceData& f) { return f.GetFunds(); });
}

int CForceData::GetRulerUpkeepToSeasonEnd() const {
    return SumOverRuler(*this, [](const CForceData& f) { return f.GetUpkeepToSeasonEnd(); });
}

int CForceData::GetRulerFundsIncome(int days) const {
    return SumOverRuler(*this, [days](const CForceData& f) { return f.GetFundsIncome(days); });
}

int CForceData::GetRulerFundsBalance(int days) const {
    return SumOverRuler(*this, [days](const CForceData& f) { return f.GetFundsBalance(days); });
}

int CForceData::GetRulerFundsForecast() const {
    // Adds finished forecasts, so one force's surplus does not cover another's shortage: the two
    // cases worked at Forecast sum to 2000, where pooled figures would give 1200.
    return SumOverRuler(*this, [](const CForceData& f) { return f.GetFundsForecast(); });
}

int CForceData::GetRulerFoodNeedToSeasonEnd() const {
    return SumOverRuler(*this, [](const CForceData& f) { return f.GetFoodNeedToSeasonEnd(); });
}

int CForceData::GetRulerFoodIncome(int days) const {
    return SumOverRuler(*this, [days](const CForceData& f) { return f.GetFoodIncome(days); });
}

int CForceData::GetRulerFoodBalance(int days) const {
    return SumOverRuler(*this, [days](const CForceData& f) { return f.GetFoodBalance(days); });
}

int CForceData::GetRulerFoodForecast() const {
    return SumOverRuler(*this, [](const CForceData& f) { return f.GetFoodForecast(); });
}
