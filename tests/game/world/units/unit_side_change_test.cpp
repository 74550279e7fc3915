// A unit changes side: a city's owner and its people's mood, a field unit's
// realm, and the places that never change hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Checks what follows when a place or a field unit passes to another realm: the city's public
// order, the realms' lists of cities and units, a new home, map updates and messages. Places
// change through ChangeGarrisonForce and field units through ChangeForce. Recorders note messages
// and map calls while the change runs, and the tests search them afterwards. Holds compares
// pointers, so it finds the very record and not an equal one.
template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class UnitSideChange : public ::testing::Test {
protected:
    // Members are built in the order written, so the two realms exist before the recorders do and
    // outlive them.
    fixtures::TwoRealms scene_;
    fixtures::WorldRecorder recorder_;
    fixtures::MapRecorder map_;
};

TEST_F(UnitSideChange, ACityTakenByAStrongerRealmGainsAtMost300Order) {
    // h: the order before; g, f: the new and old realms' standing.
    struct Case {
        int h;
        int g;
        int f;
        int low;
        int high;
        uint32_t text;
    };
    // The first row would gain 900 - 100 = 800 but stops at 300, giving 400 + 300 = 700. The
    // fourth falls to 400 + 100 - 500 = 0, and the fifth gains 350 - 300 = 50. A text of 0 means
    // that neither message is expected.
    const Case cases[] = {
        {400, 900, 100, 700, 700, 9806},    // 100 and more stronger: +300 at most
        {950, 900, 100, 1000, 1000, 9806},  // and never above 1000
        {400, 300, 300, 400, 400, 0},       // as strong: unchanged, nothing said
        {400, 100, 500, 0, 0, 9807},        // far weaker: h + g - f, at least 0
        {400, 350, 300, 450, 450, 0},       // stronger by less than 100: quiet
        {400, 300, 0, 450, 499, 9806},      // the draw decides: 450 + rnd(50)
    };
    for (const Case& c : cases) {
        // The call hands the city over, so a case can't reuse the last one's world. These locals
        // stand in for the fixture's own scene and recorder.
        fixtures::TwoRealms scene;
        fixtures::WorldRecorder recorder;
        scene.a->SetPlayerControlled(true);
        scene.a->SetStanding(c.g);
        scene.b->SetStanding(c.f);
        CCityData* city = scene.cityB;
        city->SetPublicOrder(c.h);

        city->ChangeGarrisonForce(scene.a, true);

        // Low and high differ just in the row with a random draw; in the others they are equal and
        // pin the exact value.
        EXPECT_GE(city->GetPublicOrder(), c.low) << c.h << " " << c.g << " " << c.f;
        EXPECT_LE(city->GetPublicOrder(), c.high) << c.h << " " << c.g << " " << c.f;
        EXPECT_EQ(city->GetForce(), scene.a);
        EXPECT_TRUE(Holds(scene.a->Cities(), city));
        EXPECT_FALSE(Holds(scene.b->Cities(), city));
        const auto logs = recorder.CallsOf("QueueMapMessageInListMode");
        // Other messages may be in the log, so the search looks for these two ids alone.
        const bool told = std::any_of(logs.begin(), logs.end(), [&](const auto& call) {
            return call.id == 9806u || call.id == 9807u;
        });
        EXPECT_EQ(told, c.text != 0) << c.h << " " << c.g << " " << c.f;
        // A failed EXPECT does not stop the test, so told is checked again before the iterator is
        // dereferenced.
        if (c.text != 0 && told) {
            const auto it = std::find_if(logs.begin(), logs.end(), [](const auto& call) {
                return call.id == 9806u || call.id == 9807u;
            });
            EXPECT_EQ(it->id, c.text);
            EXPECT_EQ(it->subjects[1], scene.a);
        }
    }
}

TEST_F(UnitSideChange, AGarrisonChangingRealmRefreshesTheMapAndTheMainPanel) {
    scene_.cityB->ChangeGarrisonForce(scene_.a, true);
    EXPECT_NE(std::find(map_.calls.begin(), map_.calls.end(),
                        "update " + fixtures::MapRecorder::Id(scene_.cityB)),
              map_.calls.end());
    // The city's update may stand anywhere among the calls, but the panel's refresh has to be the
    // last.
    EXPECT_EQ(map_.calls.back(), "panel");
}

TEST_F(UnitSideChange, AFieldUnitJoinsItsNewRealmsUnits) {
    CUnitData* army = scene_.AddArmy(1, scene_.b, 11, scene_.cityB, 2000, 8, 1);
    army->ChangeForce(scene_.a, true, nullptr);
    EXPECT_EQ(army->GetForce(), scene_.a);
    EXPECT_TRUE(Holds(scene_.a->Units(), army));
    EXPECT_FALSE(Holds(scene_.b->Units(), army));
    // Its home now belongs to another realm: it takes its new realm's
    // nearest place.
    EXPECT_EQ(army->GetHome()->GetForce(), scene_.a);

    // Without a new force the unit still leaves its old realm's list and ends up belonging to
    // nobody.
    army->ChangeForce(nullptr, true, nullptr);
    EXPECT_EQ(army->GetForce(), nullptr);
    EXPECT_FALSE(Holds(scene_.a->Units(), army));
}

TEST_F(UnitSideChange, AVacantSiteKeepsItsGarrisonAsItIs) {
    CChiikiBuildingData* site = scene_.world.AddBuilding(60, scene_.b, -1, 3, 1, 0);
    // With no type and no durability the site counts as vacant, and the change is ignored: its
    // garrison stays with its realm and the map is not touched.
    site->SetDurabilityWord(0);
    site->ChangeGarrisonForce(scene_.a, true);
    EXPECT_EQ(site->Garrison().GetForce(), scene_.b);
    EXPECT_TRUE(map_.calls.empty());
}

TEST_F(UnitSideChange, TheFirstRealmToLoseTheKeyPersonsCityIsMarked) {
    CPersonData* keyPerson = scene_.world.AddPerson(30, kStatusOfficer);
    // Key 563 is what makes this officer the one looked for when the city falls; he has to be in
    // the garrison before the change.
    keyPerson->SetKey(563);
    scene_.cityB->Garrison().AddOfficer(keyPerson);

    scene_.cityB->ChangeGarrisonForce(scene_.a, true);
    // The first loss shows in two places: bit 0x8 of the game state, and the flag on the realm
    // that lost the city, not on the one that took it.
    EXPECT_NE(GetGameState().flagWordA & 0x8, 0);
    EXPECT_TRUE(scene_.b->IsFlag12());

    // Only the first loss is marked.
    scene_.cityB->ChangeGarrisonForce(scene_.b, true);
    EXPECT_FALSE(scene_.a->IsFlag12());
}

}  // namespace
