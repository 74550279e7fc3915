/*
 * Runs the event sources, the ability raise, the person event's queries and the promotion rule
 * against small worlds built by EventScene. For the sources, a test maker hands out events that
 * record their ids when asked for their trigger, so the list of asked ids shows how far a source
 * went and where it stopped. The other tests call a function or an event object directly and
 * compare return values, records and recorded calls. Tests with a table of cases build a fresh
 * scene for each one, so that neither records nor recorded calls carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/events/event.h"
#include "game/events/event_support.h"
#include "game/flow/process/event_sources.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/event_scene.h"

namespace {

using eventtest::EventScene;

// The historical source takes -1 as the end of its list, so no event is made for the last entry
// here. A list without that mark, like kQuarterEnd, ends by the count passed beside it.
constexpr int32_t kEveryTurn[] = {0, 1, 14, 15, 16, 18, 5, -1};
constexpr int32_t kMonth[] = {-1};
constexpr int32_t kQuarterEnd[] = {20, 21, 22, 23};

// An event that notes its id when asked for its trigger, and plays (an empty
// scene) only when its id is the one chosen.
class NotingEvent : public CStepProcess {
public:
    // The vector is held by reference, so the NotingEvents that owns it has to outlive the events
    // it made.
    NotingEvent(CProcess* parent, int32_t id, std::vector<int32_t>& asked, int32_t playing)
        : CStepProcess(parent, id), asked_(asked), playing_(playing) {}
    // The id is noted before the answer is given, so events that refuse are recorded too. With 14
    // playing, events 0 and 1 leave their ids and answer 0, then 14 leaves its id and answers 1.
    int IsAvailable() override {
        asked_.push_back(GetStepId());
        return GetStepId() == playing_ ? 1 : 0;
    }
    int OnStep() override { return 0; }

private:
    std::vector<int32_t>& asked_;
    int32_t playing_;
};

// Makes a noting event for every id but `missing`, for which it makes none.
class NotingEvents : public IGameEvents {
public:
    CProcess* NewHistoricalEventSource(CProcess*, const int32_t*, int32_t) override {
        return nullptr;
    }
    CProcess* NewTutorialEventSource(CProcess*) override { return nullptr; }
    // Historical and search events note into the same list, so one expectation fits either kind of
    // source. The missing id gets null and leaves no trace in `asked`, since there is no event to
    // note it.
    CProcess* NewHistoricalEvent(CProcess* parent, int32_t id) override {
        return id == missing ? nullptr : new NotingEvent(parent, id, asked, playing);
    }
    CStepProcess* NewSearchEvent(CProcess* parent, int32_t id, CPersonData*,
                                 CChiikiBuildingData*) override {
        return id == missing ? nullptr : new NotingEvent(parent, id, asked, playing);
    }

    std::vector<int32_t> asked;
    // -100 matches no id in the cases, so by default no event plays and no id is missing.
    int32_t playing = -100;
    int32_t missing = -100;
};

// One run of a source and the ids it should have asked, in order. `ids` counts only for kind 0, as
// the search sources bring their own lists.
struct SourceCase {
    const char* name;
    // 0 historical over `ids`, 1 the player's search, 2 the computer's.
    int kind;
    std::vector<int32_t> ids;
    int32_t playing;
    int32_t missing;
    std::vector<int32_t> asked;
};

// For {0, 17, 1} with 17 missing, event 0 is asked and refuses, 17 yields no event and 1 is not
// reached, so `asked` holds just 0. A refusal moves on to the next id, while a null event ends the
// run.
TEST(EventSources, TryTheirListInOrderAndStopAtTheFirstEventThatPlays) {
    const std::vector<int32_t> playerList = {2,  3,  9,  6,  7,  42, 32, 36, 31, 33, 34, 37, 38,
                                             39, 40, 41, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
                                             53, 55, 56, 57, 58, 59, 60, 61, 63, 64, 65, 66};
    // The closing -1 is left out of the expectation because it never reaches the maker.
    const std::vector<int32_t> everyTurn(std::begin(kEveryTurn), std::end(kEveryTurn) - 1);
    const std::vector<SourceCase> cases = {
        {"none passes: the closing -1 ends the run", 0,
         std::vector<int32_t>(std::begin(kEveryTurn), std::end(kEveryTurn)), -100, -100, everyTurn},
        {"the first that passes plays, the rest are not tried",
         0,
         std::vector<int32_t>(std::begin(kEveryTurn), std::end(kEveryTurn)),
         14,
         -100,
         {0, 1, 14}},
        {"the month list makes no event",
         0,
         std::vector<int32_t>(std::begin(kMonth), std::end(kMonth)),
         -100,
         -100,
         {}},
        {"the quarter's end list runs out without -1",
         0,
         std::vector<int32_t>(std::begin(kQuarterEnd), std::end(kQuarterEnd)),
         -100,
         -100,
         {20, 21, 22, 23}},
        {"an id outside 0..29 ends the run", 0, {0, 30, 1}, -100, -100, {0}},
        {"an accepted id without an event ends the run", 0, {0, 17, 1}, -100, 17, {0}},
        {"the player's search tries the whole list", 1, {}, -100, -100, playerList},
        {"a search stops at its first event", 1, {}, 42, -100, {2, 3, 9, 6, 7, 42}},
        {"a computer's search meets only a person, money or nothing",
         2,
         {},
         -100,
         -100,
         {63, 65, 66}},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        NotingEvents events;
        events.playing = c.playing;
        events.missing = c.missing;
        // Installed after the scene, which has a maker installation of its own, so that the
        // sources get the noting events.
        platform::ScopedService<IGameEvents> use(events);
        CPersonData* actor = scene.Person(1);
        CChiikiBuildingData* target = scene.Place(60, nullptr, 3, 3);
        // Run comes back only when control has returned to the root, so `asked` is complete when
        // it is compared. The source gets the ids as a bare pointer; the case that owns them
        // outlives the run.
        scene.Run([&](CProcess* parent) -> CProcess* {
            switch (c.kind) {
                case 0:
                    return new CHistoricalEventSource(parent, c.ids.data(),
                                                      static_cast<int32_t>(c.ids.size()));
                case 1:
                    return new CPlayerSearchEventSource(parent, actor, target);
                default:
                    return new CComputerSearchEventSource(parent, actor, target);
            }
        });
        EXPECT_EQ(events.asked, c.asked);
    }
}

// These ids lie within the 0 to 29 that the historical source accepts, yet the factory answers
// null for them. A source that meets one ends its run there, as the case with 17 above shows.
TEST(EventSources, TheHistoricalFactoryMakesNoSearchOrRecruitEvent) {
    EventScene scene;
    for (int32_t id : {2, 3, 4, 6, 7, 9, 17, 19, 28, 29}) {
        SCOPED_TRACE(id);
        CProcess* event = CreateHistoricalEvent(nullptr, id);
        EXPECT_EQ(event, nullptr);
        // The pointer is null when the test passes, and delete then does nothing; it frees the
        // event when the expectation has failed.
        delete event;
    }
}

// The cap is 100 and the return value is the real gain: 98 plus 5 returns 2, and 100 plus 5
// returns 0. The base and the current value both have to show that gain.
TEST(RaisePersonAbility, RaisesUpToTheCapAndReportsTheRaise) {
    struct Case {
        int base;
        int amount;
        int raise;
    };
    for (const Case& c : {Case{98, 5, 2}, Case{100, 5, 0}, Case{50, 5, 5}, Case{99, 1, 1}}) {
        SCOPED_TRACE(c.base);
        EventScene scene;
        CPersonData* person = scene.Person(7);
        person->SetBaseAbility(1, c.base);
        person->RecalcAbilities();
        EXPECT_EQ(RaisePersonAbility(person, 1, c.amount), c.raise);
        EXPECT_EQ(person->GetBaseAbility(1), c.base + c.raise);
        EXPECT_EQ(person->GetAbility(1), c.base + c.raise);
        // A raise of nothing must stay silent, so the recorder may hold no call.
        if (c.raise == 0) {
            EXPECT_TRUE(scene.recorder.calls.empty());
            continue;
        }
        // ASSERT leaves the test on a wrong count, because the next line indexes the first call.
        ASSERT_EQ(scene.recorder.calls.size(), 1u);
        const fixtures::WorldCall& call = scene.recorder.calls[0];
        EXPECT_EQ(call.op, "ShowNarrationOrQueue");
        EXPECT_EQ(call.id, 7139u);
        EXPECT_EQ(call.listId, 9730u);
        // The numbers are the ability, the gain and the new value: {1, 2, 100} for a base of 98.
        EXPECT_EQ(call.numbers, (std::vector<int>{1, c.raise, c.base + c.raise}));
        EXPECT_EQ(call.records, (std::vector<const CGameData*>{person}));
    }
}

// A person event whose scene shows nothing.
class QuietPersonEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    int OnStep() override { return 0; }
};

// Candidates are tried in argument order, and 41 is the answer once all five are known. In the
// last case 41 is itself the fifth candidate, so both ways lead to the same result.
TEST(PersonEvent, PicksTheFirstTacticTheActorLacks) {
    struct Case {
        std::vector<int> known;
        int t5;
        int expected;
    };
    const std::vector<Case> cases = {
        {{}, 5, 1},
        {{1, 2}, 5, 3},
        {{1, 2, 3, 4}, 5, 5},
        {{1, 2, 3, 4, 5}, 5, 41},
        {{1, 2, 3, 4}, 41, 41},
    };
    for (const Case& c : cases) {
        EventScene scene;
        CPersonData* actor = scene.Person(7);
        for (int tactic : c.known) {
            actor->SetTacticKnown(tactic, true);
        }
        // The event is only queried and never run, so it needs no parent.
        QuietPersonEvent event(nullptr, 40, actor, nullptr);
        EXPECT_EQ(event.PickUnknownTactic(1, 2, 3, 4, c.t5), c.expected);
    }
}

TEST(PersonEvent, NamesTheBanditsOfTheTargetsArea) {
    // Area 14's class has no name and a place without an area no class: both
    // meet the plain robbers.
    const std::vector<std::pair<int, FixedTextId>> cases = {
        {0, FixedTextId::kBanditsHorse},     {1, FixedTextId::kBanditsMountain},
        {2, FixedTextId::kBanditsHorse},     {3, FixedTextId::kBanditsSea},
        {4, FixedTextId::kBanditsMountain},  {5, FixedTextId::kBanditsSea},
        {6, FixedTextId::kBanditsMountain},  {7, FixedTextId::kBanditsRobber},
        {8, FixedTextId::kBanditsRobber},    {9, FixedTextId::kBanditsHorse},
        {10, FixedTextId::kBanditsRiver},    {11, FixedTextId::kBanditsRiver},
        {12, FixedTextId::kBanditsMountain}, {13, FixedTextId::kBanditsSea},
        {14, FixedTextId::kBanditsRobber},   {-1, FixedTextId::kBanditsRobber},
    };
    for (const auto& [area, name] : cases) {
        SCOPED_TRACE(area);
        EventScene scene;
        // Number 5 is a city, so Place stores the area on it; an area of -1 leaves it without one.
        CChiikiBuildingData* city = scene.Place(5, nullptr, 2, 2, area);
        QuietPersonEvent event(nullptr, 40, scene.Person(7), city);
        EXPECT_STREQ(event.GetBanditName(), FixedTextOf(name));
    }
    // The loop compares names through the text table alone, so this line pins one entry to its
    // exact bytes.
    EXPECT_STREQ(FixedTextOf(FixedTextId::kBanditsRobber), "\xb5\x73\xb8\xe9");
}

TEST(PersonEvent, KnowsItsTargetAndActorOnlyWhenValid) {
    EventScene scene;
    CPersonData* actor = scene.Person(36);
    CChiikiBuildingData* building = scene.Place(138, nullptr, 4, 4);
    QuietPersonEvent event(nullptr, 2, actor, building);
    EXPECT_TRUE(event.IsTargetNumber(138));
    EXPECT_FALSE(event.IsTargetNumber(88));
    EXPECT_TRUE(event.IsActorKey(36));
    // Zero is asked on purpose: an event without a target or an actor must answer false even for
    // the number and key that a missing record could be confused with.
    QuietPersonEvent nobody(nullptr, 2, nullptr, nullptr);
    EXPECT_FALSE(nobody.IsTargetNumber(0));
    EXPECT_FALSE(nobody.IsActorKey(0));
}

// A lower index is a higher rank, and the standing that counts is the one asked by the next index
// down. From rank 5 the goal is rank 4, which asks 100 * (9 - 4) = 500, so 500 is due and 499 is
// not. At rank 8 the cities decide instead: a standing of 0 is enough while one lies outside, and
// 1000 does not help when none does.
TEST(Promotion, IsDueAtTheStandingOfTheNextRankAndAtTheLowestWhileCitiesLieOutside) {
    struct Case {
        const char* name;
        int rank;
        int standing;
        bool ownsEveryCity;
        bool due;
    };
    // The scene's rank i asks 100 * (9 - i) standing.
    const std::vector<Case> cases = {
        {"the highest rank never rises", 0, 1000, false, false},
        {"at the standing of the next rank", 5, 500, false, true},
        {"below it", 5, 499, false, false},
        {"the lowest with a city outside its rule", 8, 0, false, true},
        {"the lowest ruling every city", 8, 1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CForceData* force =
            scene.Force(0, scene.Person(10, CPersonData::kStatusRuler), c.rank, c.standing);
        // Force 0 holds city 0, the one city placed so far, and thus rules them all. A second
        // force brings city 1, which lies outside that rule.
        if (!c.ownsEveryCity) {
            scene.Force(1, scene.Person(11, CPersonData::kStatusRuler));
        }
        EXPECT_EQ(IsKanshakuPromotionDue(force), c.due);
    }
}

}  // namespace
