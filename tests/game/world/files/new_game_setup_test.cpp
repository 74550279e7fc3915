/*
 * Checks the steps that turn a loaded scenario into a running game: registered officers enter the
 * map, a registered ruler gets his soldiers, hidden forces are armed or shown, the special force
 * is dissolved, registered items are handed out, and relations and funds are settled. Each test
 * builds its own small world, changes the global records the step reads, calls one step and looks
 * at the records again. The steps take their input from shared tables and the global game state,
 * so a new world is made for each case of a loop.
 */
#include "game/world/files/new_game_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/files/after_load_steps.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/saving_options.h"

namespace {

// A fresh world in year 250 with a computer force (ruler person 1) holding
// city 3, and options kept in memory.
struct NewGameWorld {
    // The order matters: the force needs its ruler, the city needs its force, and the ruler can be
    // given his place and status once the city exists. The year 250 is the base for the ages and
    // debut years the tests expect.
    NewGameWorld() {
        ResetTourokuPersons();
        GetGameState().currentDay = CGameState::DayOf(250, 1, 1);
        GetScenarioInfo().scenarioKind = 0;
        force = world.AddForce(0, world.AddPerson(1, kStatusRuler));
        city = static_cast<CCityData*>(world.AddBuilding(3, force, 0, 5, 5, 1000));
        force->AddCity(city);
        GetPersonData(1)->SetStatusAt(city, kStatusRuler);
    }

    // Registered officer n (700..799) of the status, born in the year.
    CPersonData* Registered(int n, int status, int birthYear) {
        CPersonData* person = world.AddPerson(n, status);
        person->SetBirthYear(birthYear);
        return person;
    }

    // The raw pointers below are filled from this world by the constructor, so they are valid only
    // as long as it lives.
    fixtures::SmallWorld world{30, 30};
    CForceData* force = nullptr;
    CCityData* city = nullptr;
    world_test::SavingOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

// In the year 250 the birth year 159 gives an age of 91 and 161 gives 89, one on each side of the
// limit. Kind 1 spares the older officer. The debut year is the birth year plus 14, so 161 gives
// 175.
TEST(NewGame, OfficersOverNinetyDieOutsideKindOne) {
    for (int kind : {0, 1}) {
        NewGameWorld w;
        GetScenarioInfo().scenarioKind = kind;
        CPersonData* old = w.Registered(704, kStatusOfficer, 159);
        CPersonData* young = w.Registered(705, kStatusOfficer, 161);
        old->SetStatusAt(w.city, kStatusOfficer);
        young->SetStatusAt(w.city, kStatusOfficer);
        RegisteredOfficersEnter(false);
        EXPECT_EQ(old->GetStatus(), kind == 1 ? kStatusOfficer : kStatusDead) << kind;
        EXPECT_EQ(young->GetStatus(), kStatusOfficer) << kind;
        EXPECT_EQ(young->GetDebutYear(), 175) << kind;
    }
}

TEST(NewGame, OfficersWaitForTheirParentsAndInheritAffinity) {
    NewGameWorld w;
    // 701's parent 702 has no place until 702 joins his own parent 703.
    CPersonData* child = w.Registered(701, kStatusOfficer, 220);
    CPersonData* parent = w.Registered(702, kStatusOfficer, 200);
    // The numbers rise from child to grandparent, so a single pass in rising order would meet each
    // child before his parent has a place. The officers can all enter only if those still waiting
    // are tried again.
    CPersonData* grandparent = w.Registered(703, kStatusOfficer, 180);
    child->SetParentNumber(702);
    parent->SetParentNumber(703);
    grandparent->SetStatusAt(w.city, kStatusOfficer);
    grandparent->SetAffinity(40);
    GetTourokuPersonData(1)->ReadBiography("bio");

    RegisteredOfficersEnter(false);
    for (CPersonData* person : {child, parent, grandparent}) {
        EXPECT_EQ(person->GetLocation(), &w.city->Garrison()) << person->GetPersonNumber();
        EXPECT_EQ(person->GetAffinity(), 40) << person->GetPersonNumber();
    }
    const std::vector<CPersonData*>& officers = w.city->Garrison().Officers();
    // Repeated tries must not add an officer to the garrison twice.
    EXPECT_EQ(std::count(officers.begin(), officers.end(), child), 1);
    // Place 1 belongs to person 701, whose biography has to outlast his entry into the world.
    EXPECT_STREQ(RegisteredBiography(1), "bio");
}

// Two persons who are each other's parent have no ancestor to take an affinity from. The search
// must still end, with one value from 0 to kAffinityCircle - 1 drawn for both, so the single call
// on a also settles b.
TEST(NewGame, AffinityOfAParentRingIsDrawnOnce) {
    NewGameWorld w;
    CPersonData* a = w.Registered(710, kStatusOfficer, 170);
    CPersonData* b = w.Registered(711, kStatusOfficer, 170);
    a->SetParentNumber(711);
    b->SetParentNumber(710);
    a->InheritAffinity();
    EXPECT_GE(a->GetAffinity(), 0);
    EXPECT_LT(a->GetAffinity(), kAffinityCircle);
    EXPECT_EQ(b->GetAffinity(), a->GetAffinity());
}

TEST(NewGame, RegisteredRulerRaisesSoldiersFromHisCity) {
    struct Case {
        int conscriptable;
        int soldiersGained;
        int conscriptableLeft;
    } cases[] = {{30000, 8000, 27000}, {70000, 12000, 63000}, {100000, 12000, 90000}};
    // A tenth of the conscriptable people is taken in each row: 30000 leaves 27000. The soldiers
    // fit 5000 plus that tenth with a ceiling of 12000: 5000 + 3000 = 8000, 5000 + 7000 = 12000,
    // and 5000 + 10000 is cut to 12000. The people lose the whole tenth even where the ceiling
    // cuts the gain.
    for (const Case& c : cases) {
        NewGameWorld w;
        CPersonData* ruler = w.Registered(720, kStatusRuler, 170);
        CForceData* registeredForce = w.world.AddForce(1, ruler);
        CCityData* home =
            static_cast<CCityData*>(w.world.AddBuilding(4, registeredForce, 0, 9, 9, 0));
        registeredForce->AddCity(home);
        ruler->SetStatusAt(home, kStatusRuler);
        home->SetConscriptable(c.conscriptable);
        // The scenario's own city gets the same number of people, so the difference in outcome
        // comes from who rules it.
        w.city->SetConscriptable(c.conscriptable);
        // A low morale is set first to make the change to the standing score visible.
        home->Garrison().SetMorale(1);

        RegisteredRulerBonus();
        EXPECT_EQ(home->GetSoldiers(), c.soldiersGained) << c.conscriptable;
        EXPECT_EQ(home->GetConscriptable(), c.conscriptableLeft) << c.conscriptable;
        EXPECT_EQ(home->Garrison().GetMorale(), home->GetStandingScore()) << c.conscriptable;
        // A ruler of the scenario's own persons raises nothing.
        EXPECT_EQ(w.city->GetSoldiers(), 1000) << c.conscriptable;
        EXPECT_EQ(w.city->GetConscriptable(), c.conscriptable) << c.conscriptable;
    }
}

TEST(NewGame, HiddenForcesAreArmedOrShown) {
    NewGameWorld w;
    fixtures::SmallWorld& world = w.world;
    w.force->SetInfoHidden(true);
    CForceData* player = world.AddForce(2, world.AddPerson(2, kStatusRuler));
    player->SetInfoHidden(true);
    player->SetPlayerControlled(true);
    // A hidden force whose ruler has no place arms its first city.
    CForceData* wandering = world.AddForce(3, world.AddPerson(3, kStatusRuler));
    wandering->SetInfoHidden(true);
    CCityData* first = static_cast<CCityData*>(world.AddBuilding(6, wandering, 0, 15, 15, 0));
    wandering->AddCity(first);
    CPersonData* elder = world.AddPerson(30, kStatusOfficer);
    // Keys and person numbers differ here: persons 30 and 31 carry the keys 680 and 685, and the
    // birth years 216 and 231 are expected for them.
    elder->SetKey(680);
    CPersonData* younger = world.AddPerson(31, kStatusOfficer);
    younger->SetKey(685);

    HiddenForcesSetup();
    // The 200000 soldiers are added to those already there, so the city that began with 1000 holds
    // 201000 and the empty one exactly 200000. A computer force stays hidden, while the player's
    // force is shown.
    EXPECT_EQ(w.city->GetSoldiers(), 201000);
    EXPECT_EQ(first->GetSoldiers(), 200000);
    EXPECT_TRUE(w.force->IsInfoHidden());
    EXPECT_FALSE(player->IsInfoHidden());
    EXPECT_EQ(elder->GetBirthYear(), 216);
    EXPECT_EQ(younger->GetBirthYear(), 231);
}

// Under the computer the force goes: game flag 6 is cleared and its ruler dies. Under a player
// both the flag and the ruler's status must stay as they were.
TEST(NewGame, SpecialForceStaysOnlyWithAPlayer) {
    for (bool playerHolds : {false, true}) {
        NewGameWorld w;
        CForceData* special = w.world.AddForce(4, w.world.AddPerson(20, kStatusRuler));
        special->SetKokugouIndex(4);
        special->SetPlayerControlled(playerHolds);
        GetPersonData(20)->SetKey(675);
        GetGameState().SetGameFlagBit(6);
        DissolveSpecialForceIfComputer();
        EXPECT_EQ(GetGameState().TestGameFlag(6), playerHolds);
        EXPECT_EQ(GetPersonData(20)->GetStatus(), playerHolds ? kStatusRuler : kStatusDead);
    }
}

// Mode 1 puts the relation of 10 back to 50 and mode 0 leaves it. The funds rise from 1000 to 1200
// at difficulty 0 in both modes, so that step does not depend on the mode.
TEST(NewGame, FictionalModeResetsRelationsAndTheOptionsAreSaved) {
    for (int mode : {0, 1}) {
        NewGameWorld w;
        CForceData* other = w.world.AddForce(1, w.world.AddPerson(2, kStatusRuler));
        fixtures::SmallWorld::SetRelation(w.force, other, 10);
        GetGameState().scenarioMode = mode;
        GetGameState().difficulty = 0;
        w.force->SetFunds(1000);
        // The value differs between the two rounds, so each has to save its own setting.
        w.options.Put(GameOption::kMessageSpeed, 2 + mode);

        StartGameAfterSetup();
        EXPECT_EQ(w.force->GetRelationByte(1), mode == 1 ? 50 : 10) << mode;
        EXPECT_EQ(w.force->GetFunds(), 1200) << mode;
        EXPECT_EQ(w.options.saved[static_cast<size_t>(GameOption::kMessageSpeed)], 2 + mode)
            << mode;
    }
}

TEST(NewGame, RegisteredItemsGoToTheirOwnersOrACity) {
    enum Owner { kNoOwner, kLivingOwner, kDeadOwner };
    struct Case {
        int item;
        Owner owner;
        int state;
        int location;
        int stateAfter;
        int locationAfter;
    } cases[] = {
        {100, kLivingOwner, 0, 0, 0, 0},
        // A dead owner's item lies where it lies.
        {105, kDeadOwner, 1, 3, 1, 3},
        // State 2 becomes 1 at no place, then a random city (3, the only one).
        {110, kNoOwner, 2, 3, 1, 3},
        {119, kNoOwner, 1, 77, 1, 3},
        // Not a registered item: left alone.
        {99, kNoOwner, 2, 77, 2, 77},
    };
    for (const Case& c : cases) {
        NewGameWorld w;
        CPersonData* owner = nullptr;
        if (c.owner != kNoOwner) {
            owner = w.world.AddPerson(40, c.owner == kLivingOwner ? kStatusOfficer : kStatusDead);
        }
        CItemData* item = GetItemData(c.item);
        // The item is told its holder here; the step under test must see to it that a living
        // holder has the item in turn.
        item->SetHolder(owner);
        item->SetState(c.state);
        item->SetLocation(c.location);

        PlaceRegisteredItems();
        EXPECT_EQ(item->GetState(), c.stateAfter) << c.item;
        EXPECT_EQ(item->GetLocationNumber(), c.locationAfter) << c.item;
        if (owner != nullptr) {
            EXPECT_EQ(owner->HasItem(item), c.owner == kLivingOwner) << c.item;
        }
    }
}

}  // namespace
