/*
 * Checks what a search turns up through events 63 to 66: a hidden person, an item, money or
 * nothing. The Search fixture puts an officer at a building and stores a roll in his unit; that
 * roll is held against the chance of finding a person, while money and recruiting draw from the
 * random generator. A test hides what is to be found, queues dialog answers, seeds the generator
 * if a draw matters and then runs one event or the computer's whole list. The chances come from
 * politics, so the fixture sets it before anything runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event_makers.h"
#include "game/events/search_event.h"
#include "game/world/records/city_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/item_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "game/world/units/recruit_value.h"
#include "tests/game/events/event_scene.h"

namespace {

using eventtest::EventScene;

// An officer of force 0 (a player's when asked) searches regional building
// 60 with the stored roll in his unit's order.
struct Search {
    Search(EventScene& scene, bool player, int politics, int roll) {
        ruler = scene.Person(10, CPersonData::kStatusRuler);
        force = scene.Force(0, ruler);
        force->SetPlayerControlled(player);
        actor = scene.Person(11);
        scene.Serve(actor, force);
        actor->SetBaseAbility(CSearchEvent::kPolitics, politics);
        // The working abilities are derived from the base ones, so they are worked out again after
        // the change.
        actor->RecalcAbilities();
        // The roll is kept on the unit the officer is in, so he must have a location before this
        // line.
        actor->GetLocation()->SetOrderValue(roll);
        target = scene.Place(60, nullptr, 9, 9);
    }
    // Links both ways: the person records the place where he lies hidden, and the place's garrison
    // lists him among its unknown persons. Both have to agree for a consistent scene.
    CPersonData* Hide(EventScene& scene, int key) {
        CPersonData* person = scene.Person(key, CPersonData::kStatusUndiscovered);
        person->SetUndiscoveredAt(target);
        target->Garrison().AddUnknownPerson(person);
        return person;
    }
    // An item is tied to its place by the place's number, together with the state that says it
    // lies at a place.
    CItemData* HideItem(int index) {
        CItemData* item = GetItemData(index);
        item->SetIndex(index);
        item->SetState(CItemData::kStateAtPlace);
        item->SetLocation(target->GetNumber());
        return item;
    }
    bool Run(EventScene& scene, int id) {
        return scene.Run(
            [this, id](CProcess* parent) { return CreateSearchEvent(parent, id, actor, target); });
    }
    CPersonData* ruler;
    CForceData* force;
    CPersonData* actor;
    CChiikiBuildingData* target;
};

TEST(SearchOutcomes, ChancesGrowWithTheRootOfWhatLiesThereAndThePoliticsCurve) {
    EventScene scene;
    CPersonData* actor = scene.Person(11);
    struct Case {
        int politics;
        int n;
        int person;
        int item;
    };
    // The expected values fit root(n) * curve * 2 / 3 for persons and root(n) * curve / 9 for
    // items, cut down. Politics 50 has curve 25, so one person gives 16 and one item 2. Politics
    // 100 with four gives 133, which is not capped at 100, and n = 0 gives 0.
    for (const Case& c :
         {Case{50, 1, 16, 2}, Case{100, 4, 133, 22}, Case{100, 0, 0, 0}, Case{30, 9, 30, 5}}) {
        actor->SetBaseAbility(CSearchEvent::kPolitics, c.politics);
        actor->RecalcAbilities();
        EXPECT_EQ(PersonFoundChance(c.n, actor), c.person) << c.politics << " " << c.n;
        EXPECT_EQ(ItemFoundChance(c.n, actor), c.item) << c.politics << " " << c.n;
    }
    EXPECT_EQ(AbilityCurve90(100), 100);
    EXPECT_EQ(AbilityCurve90(50), 25);
    EXPECT_EQ(AbilityCurve90(30), 15);
}

TEST(SearchOutcomes, APersonIsFoundWhenTheStoredRollLiesBelowTheChance) {
    // One hidden person at politics 50 gives a chance of 16, so 15 is the last roll that finds him
    // and 16 the first that does not.
    for (int roll : {15, 16}) {
        SCOPED_TRACE(roll);
        EventScene scene;
        Search search(scene, false, 50, roll);
        search.Hide(scene, 300);
        EXPECT_EQ(search.Run(scene, 63), roll < 16);
    }
}

TEST(SearchOutcomes, APlayerWhoCancelsTheDialogLeavesTheFoundPersonFreeThere) {
    EventScene scene;
    Search search(scene, true, 50, 0);
    CPersonData* person = search.Hide(scene, 300);
    // The finding has already happened when the dialog opens, so cancelling it does not hide the
    // person again: he ends up free, in the garrison of the place.
    scene.screen.zaiyaAnswers = {kDialogNotRun};
    ASSERT_TRUE(search.Run(scene, 63));
    EXPECT_EQ(person->GetStatus(), CPersonData::kStatusFree);
    EXPECT_EQ(person->GetLocation(), &search.target->Garrison());
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"face A 6249/8", "recruit dialog"}));
    // The loyalty toward the searcher's realm rose by (50 - d) / 5 + 10.
    EXPECT_EQ(person->GetLoyaltyTo(search.force),
              50 + (50 - person->AffinityDistance(search.ruler)) / 5 + 10);
}

TEST(SearchOutcomes, APlayerWhoRecruitsHearsTheOutcomeOfTheRoll) {
    struct Case {
        bool succeeds;
        int status;
        std::vector<std::string> script;
    };
    const std::vector<Case> cases = {
        {true,
         CPersonData::kStatusOfficer,
         {"face A 6249/8", "recruit dialog", "said 6170/165", "said 6211/165", "6250/5"}},
        {false,
         CPersonData::kStatusFree,
         {"face A 6249/8", "recruit dialog", "said 6170/165", "said 6227/165", "6251/6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.succeeds);
        EventScene scene;
        Search search(scene, true, 100, 0);
        CPersonData* person = search.Hide(scene, 300);
        const int raise = (50 - person->AffinityDistance(search.ruler)) / 5 + 10;
        // The recruiting chance is taken after the finding has raised the loyalty. The same raise
        // is put on for the calculation and taken off again, so that the event starts from the
        // untouched value.
        person->AddLoyaltyTo(raise, search.force);
        const int chance = RecruitSuccessValue(search.actor, person);
        person->SubLoyaltyTo(raise, search.force);
        ASSERT_GT(chance, 0);
        // With a chance of 0 or 100 one of the two outcomes could not be seeded.
        ASSERT_LT(chance, 100);
        scene.screen.zaiyaAnswers = {kDialogConfirmed};
        EventScene::SeedNextRoll(chance, c.succeeds);
        ASSERT_TRUE(search.Run(scene, 63));
        EXPECT_EQ(person->GetStatus(), c.status);
        EXPECT_EQ(scene.Script(), c.script);
    }
}

TEST(SearchOutcomes, AskingTheTriggerTwiceDoesNotCountThePersonsTwice) {
    // One person at politics 50: chance 16; counted twice it would be 23.
    EventScene scene;
    // The stored roll of 20 lies between 16 and 23, so a second count of the same person would
    // turn the answer from 0 to found.
    Search search(scene, false, 50, 20);
    search.Hide(scene, 300);
    // The event is created without a parent, so the test deletes it itself.
    CStepProcess* event = CreateSearchEvent(nullptr, 63, search.actor, search.target);
    EXPECT_EQ(event->CheckAvailable(), 0);
    EXPECT_EQ(event->CheckAvailable(), 0);
    delete event;
}

TEST(SearchOutcomes, AComputersSearcherRecruitsTheFoundPersonByTheRollAlone) {
    struct Case {
        bool succeeds;
        int status;
    };
    for (const Case& c :
         {Case{true, CPersonData::kStatusOfficer}, Case{false, CPersonData::kStatusFree}}) {
        SCOPED_TRACE(c.succeeds);
        EventScene scene;
        Search search(scene, false, 100, 0);
        CPersonData* person = search.Hide(scene, 300);
        // The chance is taken after the finding has raised his loyalty
        // toward the searcher's realm by (50 - d) / 5 + 10.
        const int raise = (50 - person->AffinityDistance(search.ruler)) / 5 + 10;
        person->AddLoyaltyTo(raise, search.force);
        const int chance = RecruitSuccessValue(search.actor, person);
        person->SubLoyaltyTo(raise, search.force);
        ASSERT_GT(chance, 0);
        ASSERT_LT(chance, 100);
        // The draws: the random pick of one person (a list of one draws
        // nothing), then the recruiting roll.
        EventScene::SeedNextRoll(chance, c.succeeds);
        ASSERT_TRUE(search.Run(scene, 63));
        EXPECT_EQ(person->GetStatus(), c.status);
        EXPECT_TRUE(scene.recorder.calls.empty());
        const int d = person->AffinityDistance(search.ruler);
        // A recruited person's loyalty is set anew from the distance d: d = 20 gives 15 + 75 = 90.
        // After a refusal it is 49 whatever the distance, so the raise from the finding does not
        // last.
        EXPECT_EQ(person->GetLoyaltyTo(search.force), c.succeeds ? (50 - d) / 2 + 75 : 49);
        if (c.succeeds) {
            EXPECT_EQ(person->GetLocation(), search.actor->GetLocation());
        }
    }
}

TEST(SearchOutcomes, MoneyAtPolitics30Is15To54) {
    int found = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        EventScene scene;
        // The stored roll of 99 has no part in finding money, which draws its own roll; the
        // outcome therefore varies with the seed.
        Search search(scene, true, 30, 99);
        search.force->SetFunds(1000);
        game_srand(seed);
        if (!search.Run(scene, 65)) {
            continue;
        }
        ++found;
        const int gained = search.force->GetFunds() - 1000;
        EXPECT_GE(gained, 15);
        EXPECT_LE(gained, 54);
        // This must hold before the first recorded call is read below, so it ends the test on a
        // mismatch.
        ASSERT_EQ(scene.Script(), (std::vector<std::string>{"6253/5"}));
        EXPECT_EQ(scene.recorder.calls[0].numbers, (std::vector<int>{gained}));
    }
    // Its chance is max(1, 15 / 2) = 7 %: some of the forty seeds find money.
    EXPECT_GT(found, 0);
}

TEST(SearchOutcomes, AnItemFoundGoesToTheRuler) {
    EventScene scene;
    // One item at politics 100 gives a chance of 100 / 9 = 11, and the stored roll of 0 lies below
    // it.
    Search search(scene, true, 100, 0);
    CItemData* item = search.HideItem(3);
    ASSERT_TRUE(search.Run(scene, 64));
    // The ruler holds the item afterwards, not the officer who found it.
    EXPECT_EQ(item->GetHolder(), search.ruler);
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"item 6252/8"}));
}

TEST(SearchOutcomes, ASearchRunStopsAtItsFirstOutcomeAndNothingClosesIt) {
    // The computer's list (63, 65, 66), searched here by a player's officer
    // so that the outcome shows: nobody lies hidden, then money by its roll.
    for (bool money : {true, false}) {
        SCOPED_TRACE(money);
        EventScene scene;
        Search search(scene, true, 50, 99);
        // Politics 50 has curve 25, so the chance of money is 25 / 2 = 12. With nobody hidden the
        // chance for a person is 0, and the seeded roll decides between money and nothing.
        EventScene::SeedNextRoll(12, money);
        scene.Run([&](CProcess* parent) {
            return new CComputerSearchEventSource(parent, search.actor, search.target);
        });
        // After money the list stops, so the lines of event 66, 6254 and 6259, appear only when
        // the money roll fails.
        const std::vector<std::string> expected =
            money ? std::vector<std::string>{"6253/5"}
                  : std::vector<std::string>{"said 6254/165", "6259/6"};
        EXPECT_EQ(scene.Script(), expected);
    }
}

TEST(SearchOutcomes, AComputersSearchThatFindsNothingShowsNothing) {
    EventScene scene;
    // The same failed search as above, but for a force the player does not control, so the closing
    // lines are left out.
    Search search(scene, false, 50, 99);
    EventScene::SeedNextRoll(12, false);
    scene.Run([&](CProcess* parent) {
        return new CComputerSearchEventSource(parent, search.actor, search.target);
    });
    EXPECT_TRUE(scene.recorder.calls.empty());
}

TEST(SearchOutcomes, TheirEndLeavesAnOfficerOutsideAMissionWhereHeIs) {
    // Only a party on its mission turns home; a garrison is not scattered.
    EventScene scene;
    Search search(scene, false, 50, 99);
    CUnitData* garrison = search.actor->GetLocation();
    ASSERT_TRUE(search.Run(scene, 66));
    // Location, status and the garrison's own list are all checked, because taking the officer out
    // of his unit would have to change them together.
    EXPECT_EQ(search.actor->GetLocation(), garrison);
    EXPECT_EQ(search.actor->GetStatus(), CPersonData::kStatusOfficer);
    EXPECT_TRUE(garrison->IsOfficer(search.actor));
}

}  // namespace
