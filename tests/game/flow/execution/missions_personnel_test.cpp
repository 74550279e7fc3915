/*
 * Plays the recruit, search and recall missions from the issue to the return of the party. A world
 * sets up the officer, his strategist and the target; the mission is issued, the party is found
 * through the officer's location, its days to arrival are set to zero and its order is resumed in
 * the staged mode. The outcome hangs on a roll that is keyed by the records and repeats for the
 * same day, so a test can look for a day with the outcome it wants and build the same world again.
 * Recorders catch the messages, and scripted events take the place of the game's own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/record_changes.h"
#include "game/flow/process/event_sources.h"
#include "game/flow/turns/turn_master.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "game/world/units/recruit_value.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/sound_recorder.h"

namespace {

using Records = std::vector<const CGameData*>;

using flowtest::RunProcess;

// P has to be the process for the order the unit carries at that moment: after an arrival the
// order has become a recall.
template <class P>
void Resume(CUnitData* unit, int32_t mode) {
    RunProcess([unit, mode](CProcess* parent) { return new P(parent, unit, mode); });
}

// Officer 10 of city A goes out; realm A's strategist (person 9) advises.
struct PersonnelWorld : flowtest::CityScene {
    // The day is counted from a fixed date and sets the keyed rolls, so two worlds built for the
    // same day give the same outcome. The abilities are recalculated after their base values
    // change, so that the values in use follow them. The strategist is set on the person and on
    // the realm, since the two are stored apart.
    explicit PersonnelWorld(int day = 0) {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1) + day;
        officer = AddOfficer(10);
        officer->SetBaseAbility(kPolitics, 90);
        officer->RecalcAbilities();
        officers.AddTail(officer);
        strategist = AddOfficer(9);
        strategist->SetStatus(kStatusStrategist, nullptr);
        strategist->SetBaseAbility(kIntelligence, 95);
        strategist->RecalcAbilities();
        a->SetStrategist(strategist);
    }

    // A garrison is a location as well, so an officer at home also has one. The mission flag tells
    // a party from a garrison, and null means that he is not out on a mission.
    CUnitData* PartyOf(CPersonData* person) const {
        CUnitData* unit = person->GetLocation();
        return unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0 ? unit
                                                                                    : nullptr;
    }

    // Indices for SetBaseAbility.
    static constexpr int kIntelligence = 2;
    static constexpr int kPolitics = 3;

    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    flowtest::SoundRecorder sounds;
    CPersonData* officer = nullptr;
    CPersonData* strategist = nullptr;
    CPersonList officers;
};

// The events' stand-in: every search or recruit event it makes is available
// as scripted, and each run is counted.
class ScriptedEvent : public CStepProcess {
public:
    // The counter and the callback belong to the maker of the events, which must outlive the
    // process. Since the callback is held by pointer, it is read when the event runs and not when
    // it is made.
    ScriptedEvent(CProcess* parent, bool available, int* runs, std::function<void()>* onRun)
        : CStepProcess(parent, 0), available_(available), runs_(runs), onRun_(onRun) {}
    int IsAvailable() override { return available_ ? 1 : 0; }
    // The run is counted before the callback, and an empty callback is skipped because calling one
    // would throw.
    int OnStep() override {
        ++*runs_;
        if (*onRun_) {
            (*onRun_)();
        }
        return 0;
    }

private:
    bool available_;
    int* runs_;
    std::function<void()>* onRun_;
};

// While an object of this class exists it answers for the game's events. The historical and
// tutorial sources give null, as no mission here needs them.
class ScriptedEvents : public IGameEvents {
public:
    CProcess* NewHistoricalEventSource(CProcess*, const int32_t*, int32_t) override {
        return nullptr;
    }
    CProcess* NewTutorialEventSource(CProcess*) override { return nullptr; }
    CStepProcess* NewSearchEvent(CProcess* parent, int32_t id, CPersonData*,
                                 CChiikiBuildingData*) override {
        // Noted whether the event is available or not, so a test can check which events were asked
        // for and in what order.
        asked.push_back(id);
        return new ScriptedEvent(parent, id == availableSearch, &runs, &onRun);
    }
    CStepProcess* NewRecruitEvent(CProcess* parent, CPersonData*, CPersonData*) override {
        return new ScriptedEvent(parent, recruitReady, &runs, &onRun);
    }

    // No event asked for here has the number -1, so by default no search event is available.
    int availableSearch = -1;
    bool recruitReady = false;
    std::vector<int32_t> asked;
    int runs = 0;
    // What a run does beside counting itself.
    std::function<void()> onRun;

private:
    // Declared last, so the object is registered after its other members are ready and withdrawn
    // before they are destroyed.
    platform::ScopedService<IGameEvents> scope_{*this};
};

// --- Recruit --------------------------------------------------------------------------------

// Officer 20 of realm B in city B, well disposed toward realm A.
struct RecruitWorld : PersonnelWorld {
    // The target likes realm A (70) better than his own (40). These values leave room for both
    // outcomes, and tests that need a closer or a harder case set the loyalty to realm B again.
    explicit RecruitWorld(int day = 0) : PersonnelWorld(day) {
        target = scene.world.AddPerson(20, kStatusOfficer);
        scene.cityB->Garrison().AddOfficer(target);
        target->SetLoyaltyTo(70, a);
        target->SetLoyaltyTo(40, scene.b);
    }

    // Only makes the process. It can serve as the maker of a host or, through Issue, be run to its
    // end.
    CTouyouProcess* NewIssue(CProcess* parent) {
        return new CTouyouProcess(parent, officers, target);
    }
    void Issue() {
        RunProcess([this](CProcess* parent) { return NewIssue(parent); });
    }

    CPersonData* target = nullptr;
};

// The advice, the value stored in the order and the outcome on arrival must all come from one
// roll. Forty days are tried to meet both outcomes.
TEST(RecruitMission, TheIssueDayAdviceReadsTheRollTheArrivalTests) {
    int successes = 0;
    int failures = 0;
    for (int day = 0; day < 40; ++day) {
        SCOPED_TRACE(day);
        RecruitWorld w(day);
        // Just within reach: the roll decides.
        w.target->SetLoyaltyTo(60, w.scene.b);
        const int v = RecruitSuccessValue(w.officer, w.target);
        // Kept away from 0 and 100, since a value near either end could give the same outcome on
        // all forty days.
        ASSERT_GT(v, 5);
        ASSERT_LT(v, 95);
        const int threshold = CalcDiplomacyThreshold(*w.strategist);

        flowtest::Host probe([&w](CProcess* parent) { return w.NewIssue(parent); });
        CTouyouProcess advisor(&probe, w.officers, w.target);
        // Asked before the issue, while the officer is still at home. The roll is keyed, so asking
        // does not change what the issue will store.
        const int advice = advisor.GetAdvice();
        w.Issue();

        CUnitData* party = w.PartyOf(w.officer);
        ASSERT_NE(party, nullptr);
        EXPECT_EQ(party->GetOrderType(), kRecruitCode);
        const int r = party->GetOrderValue();
        // The strategist judges rightly when r is below his threshold and wrongly otherwise. Take
        // v = 50 and a threshold of 90: r = 30 wins and he says success; r = 70 fails and he says
        // failure; r = 95 fails too, but it is past his threshold, so he says success.
        EXPECT_EQ(advice, (r < v) == (r < threshold) ? kAdviceSuccess : kAdviceFailure);

        party->SetDaysToArrival(0);
        Resume<CTouyouProcess>(party, kCommandModeStaged);
        // A won officer is moved into the recruiter's party, so his location shows the outcome.
        const bool won = w.target->GetLocation() == party;
        EXPECT_EQ(won, r < v);
        (won ? successes : failures)++;
    }
    // Both outcomes were met.
    EXPECT_GT(successes, 0);
    EXPECT_GT(failures, 0);
}

// The first day from `from` on whose roll gives the wanted outcome.
template <class World>
int DayWhere(bool success, int from = 0) {
    // A new world is needed for every day, as the date is set while the world is built.
    for (int day = from; day < from + 200; ++day) {
        World w(day);
        const int key = RandomKeyOfRecords(1, w.officer, w.target, nullptr);
        // The same roll as the mission makes, with the officer before the target in the key. Both
        // sides are compared as booleans, so one loop serves to look for a win or a failure.
        if ((rnd(100, RANDOM_KEYED, key) < RecruitSuccessValue(w.officer, w.target)) == success) {
            return day;
        }
    }
    // Callers check for this before they build a world from the result.
    return -1;
}

// Winning an officer has four effects: he travels with the party, his loyalties are set anew, the
// relation between the realms falls and the party turns home.
TEST(RecruitMission, AWonOfficerJoinsThePartyAndGoesHomeWithIt) {
    const int day = DayWhere<RecruitWorld>(true);
    ASSERT_GE(day, 0);
    RecruitWorld w(day);
    w.a->SetPlayerControlled(true);
    // Read before the issue, so the fall measured below covers the whole mission.
    const int relation = w.a->GetRelationWith(w.scene.b);
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    party->SetDaysToArrival(0);
    // Seeds the general generator so that the run repeats. The fall in relation is still checked
    // as a range.
    game_srand(7);

    Resume<CTouyouProcess>(party, kCommandModeStaged);

    EXPECT_EQ(w.target->GetLocation(), party);
    // The nearer he is to the ruler in affinity, the more loyal he becomes: a distance of 0 gives
    // 50 / 2 + 75 = 100, one of 25 gives 12 + 75 = 87 and one of 50 gives 75.
    EXPECT_EQ(w.target->GetLoyaltyTo(w.a),
              (50 - w.target->AffinityDistance(w.scene.rulerA)) / 2 + 75);
    EXPECT_EQ(w.target->GetLoyaltyTo(w.scene.b), 45);
    const int fall = relation - w.a->GetRelationWith(w.scene.b);
    EXPECT_GE(fall, 3);
    EXPECT_LE(fall, 5);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    EXPECT_EQ(party->GetOrderTargetId(), w.city->GetTypedId());
    // The player's recruiter hears the yes and the news of the outcome.
    const std::vector<uint32_t> ids = w.messages.Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 6211u), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 9647u), ids.end());
}

// A refusal also costs goodwill, but less: 1 to 3 points where a win costs 3 to 5. The party goes
// home all the same.
TEST(RecruitMission, ARefusingOfficerStaysAndHisRealmResentsTheOffer) {
    const int day = DayWhere<RecruitWorld>(false);
    ASSERT_GE(day, 0);
    RecruitWorld w(day);
    w.a->SetPlayerControlled(true);
    const int relation = w.a->GetRelationWith(w.scene.b);
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    party->SetDaysToArrival(0);

    Resume<CTouyouProcess>(party, kCommandModeStaged);

    EXPECT_EQ(w.target->GetLocation(), &w.scene.cityB->Garrison());
    const int fall = relation - w.a->GetRelationWith(w.scene.b);
    EXPECT_GE(fall, 1);
    EXPECT_LE(fall, 3);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    const std::vector<uint32_t> ids = w.messages.Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 6227u), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 9649u), ids.end());
}

// A captive of realm A held in city A, whose home realm is B.
struct CaptiveWorld : RecruitWorld {
    // The base world has put him into city B as an officer. He is taken out of that garrison
    // before he becomes a captive of city A, so that he is not held in two places.
    explicit CaptiveWorld(int day = 0) : RecruitWorld(day) {
        std::erase(scene.cityB->Garrison().Officers(), target);
        target->SetStatus(kStatusCaptive, nullptr);
        target->SetHomeForce(scene.b);
        city->Garrison().AddCaptive(target);
        // Loyal beyond the cap to his realm: only a captive can still be won.
        target->SetLoyaltyTo(120, scene.b);
    }
};

TEST(RecruitMission, ACaptiveIsWonPastTheLoyaltyCapAndMarksTheGameState) {
    const int day = DayWhere<CaptiveWorld>(true);
    ASSERT_GE(day, 0);
    CaptiveWorld w(day);
    ASSERT_GT(RecruitSuccessValue(w.officer, w.target), 0);
    w.a->SetPlayerControlled(true);
    // Cleared first, so that the bit checked below can only have been set by this mission.
    GetGameState().flagWordB = 0;
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    party->SetDaysToArrival(0);

    Resume<CTouyouProcess>(party, kCommandModeStaged);

    EXPECT_EQ(w.target->GetLocation(), party);
    // Once won he is no longer a captive but an officer, and he leaves the city with the party.
    EXPECT_EQ(w.target->GetStatus(), kStatusOfficer);
    EXPECT_NE(GetGameState().flagWordB & 0x2000, 0);
    const std::vector<uint32_t> ids = w.messages.Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 5482u), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 9775u), ids.end());
}

// A captive whose realm is gone.
struct HomelessCaptiveWorld : CaptiveWorld {
    explicit HomelessCaptiveWorld(int day = 0) : CaptiveWorld(day) {
        target->SetHomeForce(nullptr);
    }
};

// Plays a recruit to its outcome on the first day that gives `success`;
// the target's answer to the player's recruiter.
template <class World>
uint32_t AnswerOf(bool success) {
    // This function returns a value, so the fatal assertions of the test library cannot be used in
    // it. It notes the failure and goes on, which is why the day is raised to at least 0 and a
    // null party is handled by hand.
    const int day = DayWhere<World>(success);
    EXPECT_GE(day, 0);
    World w(std::max(day, 0));
    w.a->SetPlayerControlled(true);
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    EXPECT_NE(party, nullptr);
    if (party == nullptr) {
        return 0;
    }
    party->SetDaysToArrival(0);
    // Drops what was said at the issue, so that only the arrival is searched.
    w.messages.calls.clear();
    Resume<CTouyouProcess>(party, kCommandModeStaged);
    for (const fixtures::WorldCall& call : w.messages.CallsOf("ShowPersonMessage")) {
        // The recruiter may speak as well; the answer is the first message whose subject is the
        // target. A result of 0 means that he said nothing.
        if (!call.subjects.empty() && call.subjects[0] == w.target) {
            EXPECT_EQ(call.records, (Records{w.target, w.officer}));
            return call.id;
        }
    }
    return 0;
}

// The player's recruiter, when he sets out, names whom he goes to.
template <class World>
fixtures::WorldCall IssueSpeechOf() {
    World w;
    w.a->SetPlayerControlled(true);
    w.Issue();
    const std::vector<fixtures::WorldCall> spoken = w.messages.CallsOf("ShowPersonMessage");
    EXPECT_EQ(spoken.size(), 1u);
    // An empty call stands in when nothing was said, so the checks fail in an orderly way instead
    // of reading past the end of the list.
    fixtures::WorldCall call = spoken.empty() ? fixtures::WorldCall{} : spoken[0];
    EXPECT_EQ(call.records,
              (Records{w.officer, w.scene.rulerA, w.target, w.target->GetLocationHome()}));
    return call;
}

// The same mission speaks differently by the target's state alone: 5605 for an officer in his
// realm's service, 5708 for a captive.
TEST(RecruitMission, TheRecruiterSaysWhetherHeGoesToACaptive) {
    EXPECT_EQ(IssueSpeechOf<RecruitWorld>().id, 5605u);
    EXPECT_EQ(IssueSpeechOf<CaptiveWorld>().id, 5708u);
}

// The answer depends on the outcome and on what the target is. Among captives, one whose realm
// still exists refuses with 5408 and one without a realm with 5714.
TEST(RecruitMission, TheTargetAnswersByWhatHeIs) {
    EXPECT_EQ(AnswerOf<RecruitWorld>(true), 6211u);
    EXPECT_EQ(AnswerOf<RecruitWorld>(false), 6227u);
    EXPECT_EQ(AnswerOf<CaptiveWorld>(true), 5482u);
    EXPECT_EQ(AnswerOf<CaptiveWorld>(false), 5408u);
    EXPECT_EQ(AnswerOf<HomelessCaptiveWorld>(false), 5714u);
}

// Officer 21 of realm B leads a field unit out on the map.
struct UnitLeaderWorld : RecruitWorld {
    // The target changes from officer 20, whom the base world set up, to the leader of the unit.
    // The loyalties are set again because the base world gave them to officer 20.
    explicit UnitLeaderWorld(int day = 0) : RecruitWorld(day) {
        army = scene.AddArmy(5, scene.b, 21, scene.cityB, 900, 9, 5);
        target = army->GetLeader();
        target->SetFlagMask(CPersonData::kFlagUnitLeader, true);
        target->SetLoyaltyTo(70, a);
        target->SetLoyaltyTo(40, scene.b);
    }

    CUnitData* army = nullptr;
};

// Unlike an officer from a garrison, a won leader does not join the recruiter's party. He stays
// with his unit, and the unit changes sides with him.
TEST(RecruitMission, AWonUnitLeaderTakesHisUnitOver) {
    const int day = DayWhere<UnitLeaderWorld>(true);
    ASSERT_GE(day, 0);
    UnitLeaderWorld w(day);
    ASSERT_EQ(w.target->GetLocation(), w.army);
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    party->SetDaysToArrival(0);

    Resume<CTouyouProcess>(party, kCommandModeStaged);

    EXPECT_EQ(w.army->GetForce(), w.a);
    EXPECT_EQ(w.target->GetLocation(), w.army);
    EXPECT_EQ(w.target->GetLoyaltyTo(w.scene.b), 45);
    EXPECT_EQ(w.target->GetLoyaltyTo(w.a),
              (50 - w.target->AffinityDistance(w.scene.rulerA)) / 2 + 75);
}

// A day is chosen on which the roll alone would fail, so the win can only come from the event.
TEST(RecruitMission, TheScriptedRecruitEventWinsTheOfficerWhateverTheRoll) {
    const int day = DayWhere<RecruitWorld>(false);
    ASSERT_GE(day, 0);
    RecruitWorld w(day);
    w.target->SetKey(177);
    ScriptedEvents events;
    events.recruitReady = true;
    w.Issue();
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    flowtest::Host probe([&w](CProcess* parent) { return w.NewIssue(parent); });
    // Built just to ask for the success value, which is 100 while the event is ready. It does not
    // run.
    CTouyouProcess resumed(&probe, party, kCommandModeStaged);
    EXPECT_EQ(resumed.GetSuccessValue(), 100);
    // Reset so that the count below covers the arrival alone.
    events.runs = 0;
    party->SetDaysToArrival(0);
    // The event gives a command of realm B's ruler: the executing officers
    // are his from then on.
    events.onRun = [&w, &probe] {
        CSimpleCommandProcess other(&probe, 0, w.scene.rulerB, kCommandModeIssue);
    };

    // The event's callback switches the executing officers in the middle of the mission. The
    // target must still end up in the first party, and that party must still turn home.
    Resume<CTouyouProcess>(party, kCommandModeStaged);

    EXPECT_EQ(events.runs, 1);
    EXPECT_EQ(w.target->GetLocation(), party);
    EXPECT_EQ(w.target->GetLoyaltyTo(w.a),
              (50 - w.target->AffinityDistance(w.scene.rulerA)) / 2 + 75);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
}

// --- Search ---------------------------------------------------------------------------------

// A region of realm A at (3, 6) with nothing to find.
struct SearchWorld : PersonnelWorld {
    // The region belongs to the officer's own realm, which a search requires.
    explicit SearchWorld(int day = 0) : PersonnelWorld(day) {
        region = scene.world.AddBuilding(70, a, 0, 3, 6, 0);
    }
    CTansakuProcess* NewIssue(CProcess* parent) {
        return new CTansakuProcess(parent, officers, region);
    }

    CChiikiBuildingData* region = nullptr;
};

// Both find values are 0, so no roll can succeed. The advice must then be failure on all thirty
// days and not swing with the roll as it does for a recruit.
TEST(SearchMission, WithNothingToFindTheAdviceIsAlwaysFailure) {
    for (int day = 0; day < 30; ++day) {
        SCOPED_TRACE(day);
        SearchWorld w(day);
        ASSERT_EQ(PersonFindValue(w.officer, w.region), 0);
        ASSERT_EQ(ItemFindValue(w.officer, w.region), 0);
        flowtest::Host probe([&w](CProcess* parent) { return w.NewIssue(parent); });
        CTansakuProcess advisor(&probe, w.officers, w.region);
        EXPECT_EQ(advisor.GetAdvice(), kAdviceFailure);
    }
}

// Scripted events answer only when region and strategist both fit. If one of them differs, no
// event is even asked for, which the empty lists in the last two rows stand for.
TEST(SearchMission, TheScriptedSearchOfItsRegionAnswersTheAdvice) {
    struct Case {
        const char* name;
        int regionNumber;
        int strategistKey;
        int32_t available;
        std::vector<int32_t> asked;
        int result;
        uint32_t spoken;
    };
    const Case cases[] = {
        // The first available of events 2 and 3 runs; its result (ran to
        // its end) is the advice.
        {"event 3 plays", 138, 39, 3, {2, 3}, 3, 7312},
        {"event 2 plays", 138, 39, 2, {2}, 3, 7311},
        // Otherwise the ordinary advice: nothing here to find.
        {"neither plays", 138, 39, -1, {2, 3}, kAdviceFailure, 7207},
        {"another region", 137, 39, 2, {}, kAdviceFailure, 7207},
        {"another strategist", 138, 38, 2, {}, kAdviceFailure, 7207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonnelWorld w;
        // The searching officer has the same key in every row, so the region, the strategist and
        // the available event make the difference.
        w.officer->SetKey(36);
        w.strategist->SetKey(c.strategistKey);
        CChiikiBuildingData* region = w.scene.world.AddBuilding(c.regionNumber, w.a, 0, 3, 6, 0);
        ScriptedEvents events;
        events.availableSearch = c.available;
        flowtest::Host probe([](CProcess*) { return nullptr; });
        CTansakuProcess search(&probe, w.officers, region);
        // Leaves only the words of the advice itself to be counted.
        w.messages.calls.clear();

        EXPECT_EQ(search.Advise(1), c.result);

        EXPECT_EQ(events.asked, c.asked);
        // One run is expected when an event was available and was asked for. With -1 both events
        // are asked and neither runs; with another region event 2 is available, but nobody asks
        // for it.
        EXPECT_EQ(events.runs, c.available >= 0 && !c.asked.empty() ? 1 : 0);
        const std::vector<fixtures::WorldCall> spoken = w.messages.CallsOf("ShowPersonMessage");
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].id, c.spoken);
        EXPECT_EQ(spoken[0].records, (Records{w.strategist, w.scene.rulerA}));
    }
}

// The travel time is rounded up to whole tens of days, so the search falls on the end of a turn.
// On arrival the order becomes a recall to city A, even though nothing was found.
TEST(SearchMission, APartySearchesInWholeTurnsAndComesHomeAfterTheSearch) {
    SearchWorld w;
    w.a->SetPlayerControlled(true);
    RunProcess([&w](CProcess* parent) { return w.NewIssue(parent); });
    CUnitData* party = w.PartyOf(w.officer);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrderType(), kSearchCode);
    EXPECT_EQ(party->GetDaysToArrival(),
              RoundUpToTenDays(TravelDays(w.city->CenterPoint(), w.region->CenterPoint())));
    // The order keeps the roll made at the issue. Here the region comes before the officer in the
    // key, and the roll would differ if they were swapped.
    EXPECT_EQ(party->GetOrderValue(),
              rnd(100, RANDOM_KEYED, RandomKeyOfRecords(1, w.region, w.officer, nullptr)));
    const std::vector<fixtures::WorldCall> spoken = w.messages.CallsOf("ShowPersonMessage");
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken[0].id, 5599u);
    EXPECT_EQ(spoken[0].records, (Records{w.officer, w.scene.rulerA, w.region}));

    party->SetDaysToArrival(0);
    Resume<CTansakuProcess>(party, kCommandModeStaged);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    EXPECT_EQ(party->GetOrderTargetId(), w.city->GetTypedId());
}

// The same officers are tried on two places, so the owner of the place explains the difference.
TEST(SearchMission, ARegionOutsideTheRealmCannotBeSearched) {
    SearchWorld w;
    flowtest::Host probe([&w](CProcess* parent) { return w.NewIssue(parent); });
    CTansakuProcess own(&probe, w.officers, w.region);
    EXPECT_EQ(own.CheckAvailable(), 1);
    CTansakuProcess foreign(&probe, w.officers, w.scene.cityB);
    EXPECT_EQ(foreign.CheckAvailable(), 0);
}

// --- Recall ---------------------------------------------------------------------------------

TEST(RecallMission, TheTurnEndBringsArrivedPartiesHomeAndAnnouncesThemOnce) {
    SearchWorld s;
    s.a->SetPlayerControlled(true);
    RunProcess([&s](CProcess* parent) { return s.NewIssue(parent); });
    CUnitData* party = s.PartyOf(s.officer);
    ASSERT_NE(party, nullptr);
    // Turns the search into a recall at once, so the test does not depend on how a search ends.
    party->StartReturnTrip(s.city, false);
    ASSERT_EQ(party->GetOrderType(), kRecallCode);
    party->SetDaysToArrival(0);
    s.messages.calls.clear();

    RunProcess([](CProcess* parent) { return new CTurnEndUnitProcess(parent); });

    EXPECT_EQ(s.officer->GetLocation(), &s.city->Garrison());
    EXPECT_FALSE(party->IsValid());
    const std::vector<uint32_t> ids = s.messages.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 7310u), 1);
}

// Outside the turn's end a recall announces itself. First the process made from the stored order
// is examined, then a recall is run for the party.
TEST(RecallMission, TheDailyPassAnnouncesAnArrivalOnItsOwn) {
    SearchWorld s;
    s.a->SetPlayerControlled(true);
    RunProcess([&s](CProcess* parent) { return s.NewIssue(parent); });
    CUnitData* party = s.PartyOf(s.officer);
    ASSERT_NE(party, nullptr);
    party->StartReturnTrip(s.city, false);
    party->SetDaysToArrival(0);
    s.messages.calls.clear();

    // The daily pass makes the recall of the stored order.
    struct Executor : CUnitOrderExecutor {
        // The executor needs neither a parent nor steps, as only its making of processes is used.
        Executor() : CUnitOrderExecutor(nullptr, kCommandModeStaged) {}
        void Step() override {}
    } executor;
    CCommandProcess* made = executor.CreateCommandProcess(party);
    auto* recall = dynamic_cast<CRecallProcess*>(made);
    ASSERT_NE(recall, nullptr);
    // Not quiet means that the recall gives the news of the arrival itself.
    EXPECT_EQ(recall->IsQuiet(), 0);
    EXPECT_EQ(recall->GetHome(), s.city);
    // The process made above was only examined and belongs to the test. It is deleted before the
    // recall that really runs is built from the same party.
    delete made;

    Resume<CRecallProcess>(party, kCommandModeStaged);

    EXPECT_EQ(s.officer->GetLocation(), &s.city->Garrison());
    const std::vector<uint32_t> ids = s.messages.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 7310u), 1);
}

}  // namespace
