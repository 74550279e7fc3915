#pragma once
// Two hostile field units side by side on a small map, both on attack
// orders, with the recorders of every service a tactic talks to, and the
// tactic table filled with plain values (category 0, power 10, wait 6 for
// every tactic unless a test sets its own).

#include <cstdint>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/combat/heihou_trigger.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace flowtest {

class HeihouScene {
public:
    HeihouScene() {
        for (int i = 0; i < kHeihouCount; ++i) {
            SetTactic(i, 0, 10, 6);
        }
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        fixtures::SmallWorld::SetRelation(a, b, 10);
        side = AddArmy(0, a, 5, 5);
        opponent = AddArmy(1, b, 6, 5);
        game_srand(1);
    }

    // A field unit of the force on an attack order without officers.
    CUnitData* AddArmy(int i, CForceData* force, int x, int y, int soldiers = 5000) {
        CUnitData* unit = world.AddUnit(i, force, nullptr, soldiers, x, y);
        unit->SetOrderType(CUnitData::kCommandAttack, false);
        return unit;
    }

    // Tactic record i with its category, power and wait.
    static void SetTactic(int i, int category, int power, int wait) {
        flowtest::LoadTactic(i, {category, 0, power, wait});
    }

    // Officer n of the unit with his own tactic, unit position (0..2
    // vanguard, 3..5 centre, 6..8 rear), war and intelligence.
    CPersonData* Officer(CUnitData* unit, int n, int tactic, int position = 0, int war = 70,
                         int intelligence = 70) {
        CPersonData* person = world.AddPerson(n, kStatusOfficer);
        SetAbility(person, 1, war);
        SetAbility(person, 2, intelligence);
        person->SetOwnTacticIndex(tactic);
        person->SetPersonality(2);
        unit->AddOfficer(person);
        person->SetUnitPosition(position);
        return person;
    }

    static void SetAbility(CPersonData* person, int k, int value) {
        person->SetBaseAbility(k, value);
        person->SetAbility(k, value);
    }

    HeihouExchange Exchange(int damageToSide = 0, int damageToOpponent = 0) const {
        return {side, opponent, damageToSide, damageToOpponent};
    }

    // The ids of the log lines (list-mode messages) in order.
    std::vector<uint32_t> LogIds() const {
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : messages.CallsOf("QueueMapMessageInListMode")) {
            ids.push_back(call.id);
        }
        return ids;
    }
    // The calls of the message API with that message id.
    std::vector<fixtures::WorldCall> CallsWithId(uint32_t id) const {
        std::vector<fixtures::WorldCall> found;
        for (const fixtures::WorldCall& call : messages.calls) {
            if (call.id == id) {
                found.push_back(call);
            }
        }
        return found;
    }

    fixtures::SmallWorld world;
    fixtures::WorldRecorder messages;
    fixtures::MapRecorder map;
    MapScreenRecorder screen;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CUnitData* side = nullptr;
    CUnitData* opponent = nullptr;
};

}  // namespace flowtest
