#pragma once
// The scene of the stratagem tests: officer 10 of city A (realm A, all
// abilities 70) works against realm B's army in the field (unit 0, led by
// person 20, 5,000 soldiers at (8, 1)) and B's city, or for realm A's own
// army (unit 1, led by person 21, 5,000 soldiers at (3, 1), morale 80). The squares
// from x = 2 to 4 belong to city B, so that the two realms' cities border.
// Messages, the map screen and sounds are recorded.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/flow/execution/stratagems.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/sound_recorder.h"

namespace flowtest {

class StratagemWorld : public CityScene {
public:
    using Records = std::vector<const CGameData*>;

    StratagemWorld() {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        officer = AddOfficer(10);
        for (int k = 0; k < 4; ++k) {
            officer->SetAbility(k, 70);
        }
        officers.AddTail(officer);
        // The person who speaks for a unit in the two-face lines.
        standIn = scene.world.AddPerson(670, kStatusUndiscovered);
        standIn->SetKey(670);
        enemy = scene.AddArmy(0, scene.b, 20, scene.cityB, 5000, 8, 1);
        own = scene.AddArmy(1, a, 21, city, 5000, 3, 1);
        own->SetMorale(80);
        for (int x = 2; x <= 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                scene.world.SetSquare(x, y, fixtures::kGrassTerrain, 0, 1);
            }
        }
        InvalidateAllAdjacency();
    }

    // Runs the process under a test root until control is back.
    static void RunProcess(const Host::Make& make) {
        Host host(make);
        host.RunUntilBack();
    }

    // Issues the stratagem of class P with the officers and the targets;
    // the party it formed, else null.
    template <class P, class... Targets>
    CUnitData* Issue(Targets*... targets) {
        CUnitData* slot = FindFreeUnitData();
        RunProcess([&](CProcess* parent) { return new P(parent, officers, targets...); });
        return slot != nullptr && slot->IsValid() ? slot : nullptr;
    }

    // The party has arrived with the roll: the stored mission runs its
    // arrival.
    template <class P>
    static void Arrive(CUnitData* party, int roll) {
        party->SetDaysToArrival(0);
        party->SetOrderValue(roll);
        RunProcess([party](CProcess* parent) { return new P(parent, party, kCommandModeStaged); });
    }

    // The ids of the recorded calls of one operation, in order.
    std::vector<uint32_t> IdsOf(const char* op) const {
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : messages.CallsOf(op)) {
            ids.push_back(call.id);
        }
        return ids;
    }
    std::vector<uint32_t> Pairs() const { return IdsOf("QueueMapPairMessage"); }
    std::vector<uint32_t> Reports() const { return IdsOf("ShowNarrationOrQueue"); }

    // The party went home: a recall to its home.
    static bool IsGoingHome(const CUnitData* party) {
        return party->GetOrderType() == kRecallCode &&
               party->GetOrderTargetId() == party->GetHome()->GetTypedId();
    }

    fixtures::WorldRecorder messages;
    MapScreenRecorder screen;
    SoundRecorder sounds;
    CPersonData* officer = nullptr;
    CPersonData* standIn = nullptr;
    CPersonList officers;
    CUnitData* enemy = nullptr;
    CUnitData* own = nullptr;
};

// Whether the record ids hold |id|.
inline bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace flowtest
