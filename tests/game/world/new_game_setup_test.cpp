/*
 * Tests the steps that turn a loaded scenario into a running game: registered officers enter, a
 * registered ruler gets soldiers, hidden forces are set up, the special force stays or goes, and
 * the chosen mode and options take effect. Each test begins with one computer force and its city,
 * alters some records, runs a step and reads the same records back. The steps change global state,
 * so tests that loop over cases call SetUp again to put the date, force and city back before each
 * case.
 */
#include "game/world/new_game_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/after_load_steps.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/scenario_info.h"
#include "game/world/touroku_person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/saving_options.h"

namespace {

// A world in year 250 with a computer force (ruler person 1) holding city 3.
class NewGame : public ::testing::Test {
protected:
    void SetUp() override {
        // A biography read into a registered record by one test must not be met by the next.
        ResetTourokuPersons();
        GetGameState().currentDay = CGameState::DayOf(250, 1, 1);
        GetScenarioInfo().scenarioKind = 0;
        force = world.AddForce(0, world.AddPerson(1, kStatusRuler));
        city = static_cast<CCityData*>(world.AddBuilding(3, force, 0, 5, 5, 1000));
        force->AddCity(city);
        // Gives the ruler a place. The hidden forces test sets this force beside one whose ruler
        // has none.
        GetPersonData(1)->SetStatusAt(city, kStatusRuler);
    }

    // Registered officer n (700..799) of the status, born in the year.
    CPersonData* Registered(int n, int status, int birthYear) {
        // Nothing here marks the person as registered; the number range sets him apart from the
        // scenario's own persons.
        CPersonData* person = world.AddPerson(n, status);
        person->SetBirthYear(birthYear);
        return person;
    }

    fixtures::SmallWorld world{30, 30};
    CForceData* force = nullptr;
    CCityData* city = nullptr;
    // Declared before useOptions, which refers to it: members are destroyed in reverse order, so
    // the service is withdrawn while the options still exist.
    world_test::SavingOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

TEST_F(NewGame, OfficersOverNinetyDieOutsideKindOne) {
    for (int kind : {0, 1}) {
        SetUp();
        GetScenarioInfo().scenarioKind = kind;
        // In year 250 a birth year of 159 makes 91 and one of 161 makes 89, so the two officers
        // stand on either side of ninety.
        CPersonData* old = Registered(704, kStatusOfficer, 159);
        CPersonData* young = Registered(705, kStatusOfficer, 161);
        old->SetStatusAt(city, kStatusOfficer);
        young->SetStatusAt(city, kStatusOfficer);
        RegisteredOfficersEnter(false);
        EXPECT_EQ(old->GetStatus(), kind == 1 ? kStatusOfficer : kStatusDead) << kind;
        EXPECT_EQ(young->GetStatus(), kStatusOfficer) << kind;
        // 175 is the birth year 161 plus 14; the test itself sets no debut year.
        EXPECT_EQ(young->GetDebutYear(), 175) << kind;
    }
}

TEST_F(NewGame, OfficersWaitForTheirParentsAndInheritAffinity) {
    // 701's parent 702 has no place until 702 joins his own parent 703.
    CPersonData* child = Registered(701, kStatusOfficer, 220);
    // The numbers run against the family order. One pass from 701 upwards would meet the child
    // before his parent has a place, so the entry has to come back to him.
    CPersonData* parent = Registered(702, kStatusOfficer, 200);
    CPersonData* grandparent = Registered(703, kStatusOfficer, 180);
    child->SetParentNumber(702);
    parent->SetParentNumber(703);
    // Only the grandparent starts with a place and an affinity, so the 40 must pass from 703 to
    // 702 and on to 701.
    grandparent->SetStatusAt(city, kStatusOfficer);
    grandparent->SetAffinity(40);
    GetTourokuPersonData(1)->ReadBiography("bio");

    RegisteredOfficersEnter(false);
    for (CPersonData* person : {child, parent, grandparent}) {
        EXPECT_EQ(person->GetLocation(), &city->Garrison()) << person->GetPersonNumber();
        EXPECT_EQ(person->GetAffinity(), 40) << person->GetPersonNumber();
    }
    const std::vector<CPersonData*>& officers = city->Garrison().Officers();
    // A child who is looked at more than once must still join the garrison a single time.
    EXPECT_EQ(std::count(officers.begin(), officers.end(), child), 1);
    EXPECT_STREQ(RegisteredBiography(1), "bio");
}

TEST_F(NewGame, AffinityOfAParentRingIsDrawnOnce) {
    CPersonData* a = Registered(710, kStatusOfficer, 170);
    CPersonData* b = Registered(711, kStatusOfficer, 170);
    // Each is the other's parent, so there is no ancestor to take a value from and following
    // parents without a stop would not end. One call on a must settle both with the same value.
    a->SetParentNumber(711);
    b->SetParentNumber(710);
    a->InheritAffinity();
    EXPECT_GE(a->GetAffinity(), 0);
    // The unset mark lies just beyond the valid values, so it serves as the exclusive upper bound
    // of the draw.
    EXPECT_LT(a->GetAffinity(), kAffinityUnset);
    EXPECT_EQ(b->GetAffinity(), a->GetAffinity());
}

TEST_F(NewGame, RegisteredRulerRaisesSoldiersFromHisCity) {
    // The figures fit a tenth of the conscriptable people plus 5000, held to 12000. From 30000
    // come 3000 + 5000 = 8000 soldiers; 70000 just reaches 12000; 100000 would give 15000 and is
    // cut to 12000, yet the full tenth of 10000 is still taken.
    struct Case {
        int conscriptable;
        int soldiersGained;
        int conscriptableLeft;
    } cases[] = {{30000, 8000, 27000}, {70000, 12000, 63000}, {100000, 12000, 90000}};
    for (const Case& c : cases) {
        SetUp();
        CPersonData* ruler = Registered(720, kStatusRuler, 170);
        CForceData* registeredForce = world.AddForce(1, ruler);
        CCityData* home =
            static_cast<CCityData*>(world.AddBuilding(4, registeredForce, 0, 9, 9, 0));
        registeredForce->AddCity(home);
        ruler->SetStatusAt(home, kStatusRuler);
        home->SetConscriptable(c.conscriptable);
        // The scenario ruler's city gets the same number, so a difference in the outcome comes
        // from who rules it.
        city->SetConscriptable(c.conscriptable);
        // A low starting morale, so that the later match with the standing score shows it was set
        // by the bonus.
        home->Garrison().SetMorale(1);

        RegisteredRulerBonus();
        EXPECT_EQ(home->GetSoldiers(), c.soldiersGained) << c.conscriptable;
        EXPECT_EQ(home->GetConscriptable(), c.conscriptableLeft) << c.conscriptable;
        EXPECT_EQ(home->Garrison().GetMorale(), home->GetStandingScore()) << c.conscriptable;
        // A ruler of the scenario's own persons raises nothing.
        EXPECT_EQ(city->GetSoldiers(), 1000) << c.conscriptable;
        EXPECT_EQ(city->GetConscriptable(), c.conscriptable) << c.conscriptable;
    }
}

TEST_F(NewGame, HiddenForcesAreArmedOrShown) {
    force->SetInfoHidden(true);
    CForceData* player = world.AddForce(2, world.AddPerson(2, kStatusRuler));
    player->SetInfoHidden(true);
    player->SetPlayerControlled(true);
    // A hidden force whose ruler has no place arms its first city.
    CForceData* wandering = world.AddForce(3, world.AddPerson(3, kStatusRuler));
    wandering->SetInfoHidden(true);
    CCityData* first = static_cast<CCityData*>(world.AddBuilding(6, wandering, 0, 15, 15, 0));
    wandering->AddCity(first);
    CPersonData* elder = world.AddPerson(30, kStatusOfficer);
    // The new birth years go with the key, not the person number: key 680 ends as 216 and key 685
    // as 231.
    elder->SetKey(680);
    CPersonData* younger = world.AddPerson(31, kStatusOfficer);
    younger->SetKey(685);

    HiddenForcesSetup();
    // The 200000 soldiers are added to the 1000 already there, not put in their place. The
    // wandering force's city starts at 0 and shows the bare amount.
    EXPECT_EQ(city->GetSoldiers(), 201000);
    EXPECT_EQ(first->GetSoldiers(), 200000);
    // Arming does not reveal a force: the computer's stays hidden, and the player's loses the
    // mark.
    EXPECT_TRUE(force->IsInfoHidden());
    EXPECT_FALSE(player->IsInfoHidden());
    EXPECT_EQ(elder->GetBirthYear(), 216);
    EXPECT_EQ(younger->GetBirthYear(), 231);
}

TEST_F(NewGame, SpecialForceStaysOnlyWithAPlayer) {
    for (bool playerHolds : {false, true}) {
        SetUp();
        CForceData* special = world.AddForce(4, world.AddPerson(20, kStatusRuler));
        special->SetKokugouIndex(4);
        special->SetPlayerControlled(playerHolds);
        GetPersonData(20)->SetKey(675);
        // Set anew for both cases, so a flag found clear afterwards was cleared by the call.
        GetGameState().SetGameFlagBit(6);
        DissolveSpecialForceIfComputer();
        EXPECT_EQ(GetGameState().TestGameFlag(6), playerHolds);
        EXPECT_EQ(GetPersonData(20)->GetStatus(), playerHolds ? kStatusRuler : kStatusDead);
    }
}

TEST_F(NewGame, FictionalModeResetsRelationsAndTheOptionsAreSaved) {
    for (int mode : {0, 1}) {
        SetUp();
        CForceData* other = world.AddForce(1, world.AddPerson(2, kStatusRuler));
        // A value other than 50, so that the reset in mode 1 can be told from a relation left
        // alone in mode 0.
        fixtures::SmallWorld::SetRelation(force, other, 10);
        GetGameState().scenarioMode = mode;
        GetGameState().difficulty = 0;
        force->SetFunds(1000);
        options.Put(GameOption::kMessageSpeed, 2);

        StartGameAfterSetup();
        EXPECT_EQ(force->GetRelationByte(1), mode == 1 ? 50 : 10) << mode;
        // At difficulty 0 the computer force gains 200 on its 1000, whatever the mode.
        EXPECT_EQ(force->GetFunds(), 1200) << mode;
        EXPECT_EQ(options.saved[static_cast<size_t>(GameOption::kMessageSpeed)], 2) << mode;
    }
}

}  // namespace
