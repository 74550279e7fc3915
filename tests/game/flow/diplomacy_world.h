#pragma once
// Three realms in a row for the tests of the envoys' talks: realm A (ruler
// person 0, force 0) holds city 0 at (1, 1); realm B (ruler 1, force 1) city
// 1 at (3, 1); realm X (ruler 2, force 2) city 2 at (5, 1). Each city's area
// is its column and the column to its right, so A borders B and B borders X.
// A's envoy is officer 3 (politics 60) and its strategist officer 4, both in
// city 0. B's city holds 12,000 soldiers and B 5,000 food, enough for an
// alliance against X's city; every relation is 50 (band 2).

#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace flowtest {

class DiplomacyWorld {
public:
    // A person's four abilities; politics is the last.
    static constexpr int kAbilityCount = 4;
    static constexpr int kPolitics = 3;

    DiplomacyWorld() : world(7, 3) {
        GetGameState().flagWordA = 0;
        GetGameState().flagWordB = 0;
        rulerA = world.AddPerson(0, kStatusRuler);
        a = world.AddForce(0, rulerA);
        rulerB = world.AddPerson(1, kStatusRuler);
        b = world.AddForce(1, rulerB);
        rulerX = world.AddPerson(2, kStatusRuler);
        x = world.AddForce(2, rulerX);
        cityA = AddCity(0, a, 1, rulerA, 1000);
        cityB = AddCity(1, b, 3, rulerB, 12000);
        cityX = AddCity(2, x, 5, rulerX, 1000);
        envoy = AddOfficer(3, cityA, 60);
        strategist = AddOfficer(4, cityA, 60);
        a->SetStrategist(strategist);
        for (CForceData* force : {a, b, x}) {
            force->SetFunds(10000);
            force->SetFood(5000);
        }
        for (CPersonData* ruler : {rulerA, rulerB, rulerX}) {
            ruler->SetHonour(10);
        }
        InvalidateAllAdjacency();
    }

    // Officer n of the city's force, in its garrison, with the politics.
    CPersonData* AddOfficer(int n, CCityData* city, int politics) {
        CPersonData* person = world.AddPerson(n, kStatusOfficer);
        city->Garrison().AddOfficer(person);
        SetPolitics(person, politics);
        return person;
    }

    // Each of the person's abilities is the value.
    static void SetEveryAbility(CPersonData* person, int value) {
        for (int k = 0; k < kAbilityCount; ++k) {
            person->SetAbility(k, value);
        }
    }

    static void SetPolitics(CPersonData* person, int politics) {
        person->SetBaseAbility(kPolitics, politics);
        person->SetAbility(kPolitics, politics);
    }

    // Person n, one of `home`'s people, held captive in the city.
    CPersonData* AddCaptive(int n, CForceData* home, CCityData* heldIn) {
        CPersonData* person = world.AddPerson(n, kStatusOfficer);
        heldIn->Garrison().AddOfficer(person);
        person->Capture(heldIn, true);
        person->SetHomeForce(home);
        return person;
    }

    // Item i of the kind and grade, held by the person.
    static CItemData* GiveItem(int i, CPersonData* holder, int kind, int grade, int bonus) {
        CItemData* item = GetItemData(i);
        item->SetIndex(i);
        item->SetValues(kind, grade, bonus, -1);
        item->GiveTo(holder);
        return item;
    }

    fixtures::SmallWorld world;
    CPersonData* rulerA = nullptr;
    CPersonData* rulerB = nullptr;
    CPersonData* rulerX = nullptr;
    CPersonData* envoy = nullptr;
    CPersonData* strategist = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CForceData* x = nullptr;
    CCityData* cityA = nullptr;
    CCityData* cityB = nullptr;
    CCityData* cityX = nullptr;

private:
    CCityData* AddCity(int number, CForceData* force, int column, CPersonData* chief,
                       int soldiers) {
        auto* city =
            static_cast<CCityData*>(world.AddBuilding(number, force, 0, column, 1, soldiers));
        city->SetCity(city);
        force->AddCity(city);
        for (int c = column; c <= column + 1; ++c) {
            for (int y = 0; y < 3; ++y) {
                world.SetSquare(c, y, fixtures::kGrassTerrain, 0, number);
            }
        }
        city->Garrison().AddOfficer(chief);
        return city;
    }
};

}  // namespace flowtest
