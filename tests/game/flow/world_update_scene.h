#pragma once
// A small world for the tests of the world updates: cities in a row (each
// city's square touches the next, so neighbours follow the row), forces with
// rulers and officers placed in garrisons, a date well past the scenario's
// first month, the global stream seeded, and the player's side recorded
// (texts, questions and dialogs by fixtures::WorldRecorder, the map screen
// by flowtest::MapScreenRecorder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace flowtest {

class WorldUpdateScene : public ::testing::Test {
protected:
    static constexpr int kStartYear = 250;
    static constexpr int kGarrisonSoldiers = 1000;

    WorldUpdateScene() : world_(20, 3) {
        NumberUnitRecords();
        StartCalendar();
        savedSeed_ = game_grand();
        game_srand(7);
    }

    // Day 1 of month 4 of the start year, 100 days after the scenario's
    // start (a world built anew resets both).
    static void StartCalendar() {
        GetGameState().flagWordA = 0;
        GetScenarioInfo().scenarioKind = 0;
        GetScenarioInfo().coalitionCounter = 0;
        SetDate(kStartYear, 4, 1);
        GetScenarioInfo().startDay = GetGameState().currentDay - 100;
    }
    ~WorldUpdateScene() override { game_srand(savedSeed_); }

    // Every unit and force record carries its number, as a loaded scenario
    // leaves them, so that a free one can be taken.
    static void NumberUnitRecords() {
        for (int i = 0; i < kUnitCount; ++i) {
            GetUnitData(i)->SetIndex(i);
        }
        for (int i = 0; i < kForceCount; ++i) {
            GetForceData(i)->SetIndex(i);
        }
    }

    static void SetDate(int year, int month, int day) {
        GetGameState().currentDay = CGameState::DayOf(year, month, day);
    }

    // Person n of the status, born `age` years before the current year
    // (his age reads age + 1), with affinity 0.
    CPersonData* Person(int n, int status, int age = 30) {
        CPersonData* person = world_.AddPerson(n, status);
        person->SetBirthYear(GetGameState().GetYear() - age);
        person->SetAffinity(0);
        person->SetAbility(1, 50);
        return person;
    }

    // Force i ruled by person n, its funds and food at 1000 each.
    CForceData* Realm(int i, int n) {
        CForceData* force = world_.AddForce(i, Person(n, kStatusRuler));
        force->SetFunds(1000);
        force->SetFood(1000);
        return force;
    }

    // City number n at (n, 1), owned by the force (null: none), with its
    // people; the rest of column n belongs to it.
    CCityData* City(int n, CForceData* force, int people = 100000, int conscripts = 0,
                    int order = 100) {
        auto* city =
            static_cast<CCityData*>(world_.AddBuilding(n, force, 0, n, 1, kGarrisonSoldiers));
        city->SetCity(city);
        if (force != nullptr) {
            force->AddCity(city);
        }
        for (int y = 0; y < 3; ++y) {
            world_.SetSquare(n, y, fixtures::kGrassTerrain, 0, n);
        }
        city->SetCivilPopulation(people);
        city->SetConscriptable(conscripts);
        city->SetPublicOrder(order);
        InvalidateAllAdjacency();
        return city;
    }

    // The person joins the city's garrison as an officer (his status kept).
    static void Station(CPersonData* person, CChiikiBuildingData* building) {
        const int status = person->GetStatus();
        building->Garrison().AddOfficer(person);
        person->SetStatus(status);
    }

    // The person stays free in the building's garrison.
    static void StayFree(CPersonData* person, CChiikiBuildingData* building) {
        person->SetStatus(kStatusFree);
        person->SetLocation(&building->Garrison());
        building->Garrison().FreePersons().push_back(person);
    }

    // The next draw of rnd(range) from the global stream, leaving the
    // stream as it was.
    static int PeekDraw(int range) {
        const int seed = game_grand();
        const int draw = rnd(range, RANDOM_GLOBAL, 1);
        game_srand(seed);
        return draw;
    }
    static int PeekPercentDraw() { return PeekDraw(100); }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder messages_;
    MapScreenRecorder map_;

private:
    int savedSeed_ = 1;
};

}  // namespace flowtest
