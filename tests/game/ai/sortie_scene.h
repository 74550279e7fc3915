#pragma once
// The map of the offensive army plans' tests: one row of squares, one
// building on each, realms A and B hostile to each other.
//   x 0 city 0 (A)   x 1 building 50 (A, city 0)   x 2 building 51 (B, city 1)
//   x 3 city 1 (B)   x 4 nobody's square           x 5 building 52 (nobody's)
//   x 6 building 53 (A)  x 7 building 54 (A)
// Rows 1 and 2 hold no building. Every garrison holds 5,000 soldiers with morale 100; every tactic
// and formation record is valid; ruler A has ambition 7, so he never takes on a stronger enemy by
// chance.

#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/storage/byte_cursor.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/ai/army_test_support.h"
#include "tests/game/flow/command_scene.h"

namespace armytest {

// Noble rank i whose holders may lead `soldiers`.
inline void LoadNobleRank(int index, int soldiers) {
    std::vector<uint8_t> bytes(CShakuiData::kScenarioRecordSize + 4, 0);
    auto put = [&bytes](size_t at, uint32_t v) {
        for (size_t k = 0; k < 4; ++k) {
            bytes[at + k] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
        }
    };
    put(0, static_cast<uint32_t>(soldiers));
    put(4, static_cast<uint32_t>(index));
    CByteCursor cursor(bytes.data(), bytes.size());
    GetShakuiData(index)->Load(cursor, index);
}

// Fixed-building type i with its construction cost.
using flowtest::LoadWorkType;

class SortieScene {
public:
    SortieScene() {
        SetAllTactics();
        rulerA = world.AddPerson(0, kStatusRuler);
        rulerA->SetAmbition(7);
        a = world.AddForce(0, rulerA);
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        fixtures::SmallWorld::SetRelation(a, b, 10);
        city0 = static_cast<CCityData*>(world.AddBuilding(0, a, -1, 0, 0, 5000));
        b50 = world.AddBuilding(50, a, -1, 1, 0, 5000);
        b50->SetCity(city0);
        city1 = static_cast<CCityData*>(world.AddBuilding(1, b, -1, 3, 0, 5000));
        b51 = world.AddBuilding(51, b, -1, 2, 0, 5000);
        b51->SetCity(city1);
        b52 = world.AddBuilding(52, nullptr, -1, 5, 0, 5000);
        b53 = world.AddBuilding(53, a, -1, 6, 0, 5000);
        b54 = world.AddBuilding(54, a, -1, 7, 0, 5000);
        InvalidateAllAdjacency();
        aitest::SetDays(0, 400);
        game_srand(7);
    }

    // Person n serving in the building's garrison.
    CPersonData* Station(CChiikiBuildingData* building, int n, int leadership = 50,
                         int status = kStatusOfficer) {
        CPersonData* person = world.AddPerson(n, status, leadership);
        person->SetHomeForce(DowncastIfValid<CForceData>(building->GetForce()));
        building->Garrison().AddOfficer(person);
        return person;
    }
    static void SetSoldiers(CChiikiBuildingData* building, int soldiers) {
        building->SetGarrisonSoldiers(soldiers, 0);
    }
    void SetPolicyWarOn(CForceData* actor, CForceData* target) {
        CParamWord word = AIWordOf(actor);
        word.SetForceRef(target);
        AIStoreWord(actor, word);
    }

    fixtures::SmallWorld world{8, 3};
    CPersonData* rulerA = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CCityData* city0 = nullptr;
    CCityData* city1 = nullptr;
    CChiikiBuildingData* b50 = nullptr;
    CChiikiBuildingData* b51 = nullptr;
    CChiikiBuildingData* b52 = nullptr;
    CChiikiBuildingData* b53 = nullptr;
    CChiikiBuildingData* b54 = nullptr;
};

}  // namespace armytest
