/*
 * Runs the demolition and exile commands to their end in a small world of two realms and checks
 * what they leave behind in the records and which messages they send. The usual path is the same:
 * a test sets up records through `scene`, hands a maker of the process to RunCommand, then reads
 * the changed records and the calls noted by the message recorder. The availability tests leave
 * the host out and put their question to a process that is never run. Both fixtures begin with an
 * empty list of player forces, so a test that wants a player's realm has to mark it before the
 * command runs.
 */
#include "game/flow/execution/demolish_exile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;

using fixtures::kPalisadeType;
// The corps policy of taking a building.
constexpr int kTakeBuildingPolicy = 3;

// The process is made inside the host because it needs the host's process as its parent. The
// result is the host's `returns` once RunUntilBack has ended, which the tests expect to be 1.
template <class Make>
int RunCommand(Make make) {
    // The stated return type turns a pointer to a concrete process into the CProcess pointer the
    // host takes. Holding `make` by reference works because the host is gone before this function
    // returns.
    flowtest::Host host([&make](CProcess* parent) -> CProcess* { return make(parent); });
    host.RunUntilBack();
    return host.returns;
}

// --- Demolish --------------------------------------------------------------------------------

// Officer 10 of city A pulls down A's palisade at (3, 1), held by officer
// 11 with 800 soldiers and 200 in reserve.
class Demolish : public ::testing::Test {
public:
    // The members declared below are already built when this body runs, so the scene can take new
    // people and buildings here.
    Demolish() {
        GetGameState().SetPlayerForces(CForceList());
        officer = scene.world.AddPerson(10, kStatusOfficer);
        scene.cityA->Garrison().AddOfficer(officer);
        palisade = AddPalisade(0, 3);
        keeper = palisade->Garrison().Officers().front();
    }

    // Palisade i of A's city at (x, 1), held by officer 11 + i.
    CChiikiBuildingData* AddPalisade(int i, int x) {
        // The index goes into both record numbers, 60 + i for the building and 11 + i for its
        // officer. The constructor has used 0, so a test that adds palisades has to start at 1 and
        // not repeat an index.
        CChiikiBuildingData* structure =
            scene.world.AddBuilding(60 + i, scene.a, kPalisadeType, x, 1, 800);
        structure->SetCity(scene.cityA);
        structure->SetGarrisonReserveSoldiers(200, 1000);
        CPersonData* person = scene.world.AddPerson(11 + i, kStatusOfficer);
        structure->Garrison().AddOfficer(person);
        return structure;
    }

    // Members are built in this order and destroyed in reverse, so the world stands before the
    // recorders start and outlasts them.
    fixtures::TwoRealms scene;
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    CPersonData* officer = nullptr;
    CPersonData* keeper = nullptr;
    // Availability points this at other things through a Demolish reference, so it has to stay
    // assignable.
    CChiikiBuildingData* palisade = nullptr;
};

// The 800 soldiers and the 200 in reserve both return, 1000 in all: 5000 becomes 6000. From 499500
// the sum would be 500500 and is cut to 500000, and a city already at 500000 stays there.
TEST_F(Demolish, TheGarrisonGoesBackToTheCitysPeopleUpToTheCap) {
    struct Case {
        int before;
        int after;
    } cases[] = {{5000, 6000}, {499500, 500000}, {500000, 500000}};
    // Index 0 belongs to the fixture's own palisade. Each case needs a new structure, as the one
    // before it has been pulled down.
    int i = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        CChiikiBuildingData* structure = AddPalisade(i, 2 + i);
        ++i;
        // Read before the command runs, because afterwards the garrison no longer leads to him.
        CPersonData* held = structure->Garrison().Officers().front();
        ASSERT_NE(held, nullptr);
        // Checked beforehand so that the opposite answer after the run shows a change made by the
        // demolition.
        ASSERT_TRUE(structure->IsFieldWork());
        scene.cityA->SetConscriptable(c.before);
        // One recorder serves the whole loop. Without this the second case would find the first
        // case's 5521 in the list as well.
        messages.calls.clear();
        EXPECT_EQ(RunCommand([&](CProcess* parent) {
                      return new CDemolishProcess(parent, officer, structure);
                  }),
                  1);
        EXPECT_EQ(scene.cityA->GetConscriptable(), c.after);
        EXPECT_FALSE(structure->IsFieldWork());
        EXPECT_EQ(structure->GetSoldiers(), 0);
        // Its officer is released from the structure.
        EXPECT_NE(held->GetLocation(), &structure->Garrison());
        // A computer's demolition: only the news.
        EXPECT_EQ(messages.Ids(), Ids{5521});
    }
}

TEST_F(Demolish, APlayersOfficerSaysSoAndTheNewsNamesTheStructure) {
    scene.a->SetPlayerControlled(true);
    EXPECT_EQ(RunCommand([&](CProcess* parent) {
                  return new CDemolishProcess(parent, officer, palisade);
              }),
              1);
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5518u);
    // The speaker comes first and the structure he speaks of second.
    EXPECT_EQ(spoken[0].records, (Records{officer, palisade}));
    EXPECT_EQ(spoken[0].values[0], 165);
    const std::vector<fixtures::WorldCall> news = messages.CallsOf("ShowNarration");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].id, 5521u);
    EXPECT_EQ(news[0].records, (Records{palisade, scene.a}));
    EXPECT_EQ(news[0].values[0], 26);
    // CallsOf picks out one kind of message, so it cannot show how the two kinds follow each
    // other. This list does: the officer speaks before the news.
    EXPECT_EQ(messages.Ids(), (Ids{5518, 5521}));
}

TEST_F(Demolish, WhatTheStructureHeldIsSettled) {
    // A unit based at the palisade, and a captive of a realm that has ended
    // held in it.
    CUnitData* unit = scene.AddArmy(5, scene.a, 20, scene.cityA, 1000, 6, 1);
    unit->SetHome(palisade);
    CPersonData* captive = scene.world.AddPerson(30, kStatusOfficer);
    scene.cityB->Garrison().AddOfficer(captive);
    // He is placed in B's garrison first and captured from there, so that he has a realm to lose
    // below.
    captive->Capture(palisade, true);
    ASSERT_EQ(captive->GetStatus(), kStatusCaptive);
    // Done after the capture, which leaves him a captive with no home realm to be sent to. That is
    // why he is expected to end up free.
    captive->SetHomeForce(nullptr);

    EXPECT_EQ(RunCommand([&](CProcess* parent) {
                  return new CDemolishProcess(parent, officer, palisade);
              }),
              1);

    // The two checks together ask for a new base without fixing which one: the unit may neither
    // keep the palisade nor be left without a home.
    EXPECT_NE(unit->GetHome(), palisade);
    EXPECT_NE(unit->GetHome(), nullptr);
    EXPECT_EQ(captive->GetStatus(), kStatusFree);
}

// Orders aimed at the demolished palisade must be cleared, while an order of the same kind with
// another target must survive.
TEST_F(Demolish, AlliancesAndCorpsPoliciesAimedAtTheStructureEnd) {
    // B and a third realm are allied against the palisade, and a corps of A
    // means to take it; another corps aims at a second palisade.
    CForceData* third = scene.world.AddForce(3, scene.world.AddPerson(3, kStatusRuler));
    scene.b->SetAlly(third);
    scene.b->SetAllianceTarget(palisade->GetTypedId());
    scene.b->SetAllianceTerm(5);
    // Makes B a player's realm so that there is someone to tell about the broken alliance. The
    // single 7298 below depends on it.
    scene.b->SetPlayerControlled(true);
    CChiikiBuildingData* other = AddPalisade(1, 4);
    CForceData* elsewhere = scene.world.AddForce(4, nullptr);
    elsewhere->SetLeader(scene.world.AddPerson(4, kStatusCommander));
    elsewhere->SetTopForce(scene.a);
    struct Aim {
        CForceData* corps;
        CChiikiBuildingData* target;
    };
    // Both corps get the same policy and differ only in the target. If the demolition cleared
    // policies by kind and not by target, the second corps would lose its order and the last two
    // checks would fail.
    for (const Aim aim : {Aim{scene.corps, palisade}, Aim{elsewhere, other}}) {
        aim.corps->SetCorpsPolicy(kTakeBuildingPolicy);
        aim.corps->SetPolicyTarget(aim.target->GetTypedId());
    }

    EXPECT_EQ(RunCommand([&](CProcess* parent) {
                  return new CDemolishProcess(parent, officer, palisade);
              }),
              1);

    EXPECT_EQ(scene.b->GetAlly(), nullptr);
    EXPECT_EQ(scene.b->GetAllianceTarget(), kNoTypedId);
    // B's player hears why the alliance ended.
    const std::vector<fixtures::WorldCall> told = messages.CallsOf("ShowNarrationOrQueue");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].id, 7298u);
    EXPECT_EQ(told[0].records, (Records{third->GetRuler(), scene.rulerB, palisade}));
    // The policy and its target are cleared together, so the corps is not left with an order that
    // points at nothing.
    EXPECT_EQ(scene.corps->GetCorpsPolicy(), 0);
    EXPECT_EQ(scene.corps->GetPolicyTarget(), kNoTypedId);
    EXPECT_EQ(elsewhere->GetCorpsPolicy(), kTakeBuildingPolicy);
    EXPECT_EQ(elsewhere->GetPolicyTarget(), other->GetTypedId());
}

TEST_F(Demolish, Availability) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the cases capture nothing; they reach the
        // fixture through the argument.
        void (*change)(Demolish&);
        bool available;
    };
    const Case cases[] = {
        {"a palisade", [](Demolish&) {}, true},
        {"no structure", [](Demolish& t) { t.palisade = nullptr; }, false},
        {"a city is no field work", [](Demolish& t) { t.palisade = t.scene.cityB; }, false},
        {"its garrison is confused", [](Demolish& t) { t.palisade->SetGarrisonState(6); }, false},
        {"its garrison is engaged", [](Demolish& t) { t.palisade->SetEngagedBoth(1); }, false},
    };
    // Keeps the real palisade, since some cases overwrite the fixture's pointer with null or with
    // a city.
    CChiikiBuildingData* const standing = palisade;
    for (const Case& c : cases) {
        // The pointer has to come back first, as the two resets below go through it and an earlier
        // case may have left it null. The resets keep one case's confusion or engagement from
        // deciding the next case.
        palisade = standing;
        palisade->SetGarrisonState(kUnitNormal);
        palisade->SetEngagedBoth(0);
        c.change(*this);
        // The process is only asked and never run, so it can live on the stack without a parent.
        CDemolishProcess process(nullptr, officer, palisade);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
}

// --- Exile -------------------------------------------------------------------------------------

// Realm A's ruler exiles officers of his city or captives held there.
class Exile : public ::testing::Test {
public:
    Exile() { GetGameState().SetPlayerForces(CForceList()); }

    CPersonData* Officer(int n, int loyalty) {
        CPersonData* person = scene.world.AddPerson(n, kStatusOfficer);
        scene.cityA->Garrison().AddOfficer(person);
        person->SetLoyalty(loyalty);
        return person;
    }
    // An officer of realm B captured into city A.
    CPersonData* Captive(int n, int honour) {
        CPersonData* person = scene.world.AddPerson(n, kStatusOfficer);
        scene.cityB->Garrison().AddOfficer(person);
        person->Capture(scene.cityA, true);
        // Honour matters to the captives' test, where a fifth of it is added to the loyalty toward
        // the realm that lets the man go.
        person->SetHonour(honour);
        return person;
    }
    // The list keeps the order of the arguments. Tests pass the less loyal person first to show
    // that the order of naming comes from the command and not from the caller.
    int Run(std::initializer_list<CPersonData*> persons) {
        CPersonList list;
        for (CPersonData* person : persons) {
            list.AddTail(person);
        }
        return RunCommand(
            [&](CProcess* parent) { return new CTsuihouProcess(parent, scene.rulerA, list); });
    }

    fixtures::TwoRealms scene;
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
};

TEST_F(Exile, ServingOfficersBecomeFreeAndThePlayerHearsOfIt) {
    scene.a->SetPlayerControlled(true);
    CPersonData* narrator = scene.world.AddPerson(50, kStatusOfficer);
    // The person with this key is the one expected to speak the first line, so he has to exist
    // before the command runs.
    narrator->SetKey(669);
    CPersonData* loyal = Officer(20, 90);
    CPersonData* fickle = Officer(21, 30);

    // Loyalties 30 and 90 lie on either side of 45, so the shared result shows a value that is
    // set, not one that is only raised or only lowered.
    EXPECT_EQ(Run({fickle, loyal}), 1);

    for (CPersonData* person : {loyal, fickle}) {
        EXPECT_EQ(person->GetStatus(), kStatusFree);
        EXPECT_FALSE(person->IsServing());
        // Whatever his loyalty was, he leaves with 45 toward the realm.
        EXPECT_EQ(person->GetLoyaltyTo(scene.a), 45);
    }
    // The most loyal is named first.
    EXPECT_EQ(messages.Ids(), (Ids{5685, 5426, 5787}));
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].records, (Records{narrator, loyal}));
    EXPECT_EQ(spoken[1].records, (Records{loyal, scene.rulerA}));
    const std::vector<fixtures::WorldCall> news = messages.CallsOf("ShowNarration");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].numbers, (std::vector<int>{2, 0}));
    // A missing third person repeats the first.
    EXPECT_EQ(news[0].records, (Records{scene.a, loyal, fickle, loyal}));
    EXPECT_EQ(news[0].values[0], 2);
}

TEST_F(Exile, CaptivesGoHomeOrFreeWhenTheirRealmHasEnded) {
    struct Case {
        const char* name;
        bool realmEnded;
    } cases[] = {{"home realm stands", false}, {"home realm ended", true}};
    int n = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new number for each case, 30 and then 31, because the captive of the first case has
        // already been sent away.
        CPersonData* captive = Captive(n++, 52);
        ASSERT_EQ(captive->GetStatus(), kStatusCaptive);
        captive->SetLoyaltyTo(20, scene.a);
        if (c.realmEnded) {
            captive->SetHomeForce(nullptr);
        }
        EXPECT_EQ(Run({captive}), 1);
        // One line covers both cases: free if the realm has ended, and not free if it stands. The
        // next check adds that he is no captive either way.
        EXPECT_EQ(captive->GetStatus() == kStatusFree, c.realmEnded);
        EXPECT_NE(captive->GetStatus(), kStatusCaptive);
        // Whole-number division makes 52 / 5 equal 10, so loyalty toward A rises from 20 to 30. It
        // does so whether or not the man has a realm to return to.
        EXPECT_EQ(captive->GetLoyaltyTo(scene.a), 20 + 52 / 5);
    }
}

TEST_F(Exile, AnotherPlayersRealmHearsOfItsPeopleSentHome) {
    scene.a->SetPlayerControlled(true);
    scene.b->SetPlayerControlled(true);
    CPersonData* narrator = scene.world.AddPerson(50, kStatusOfficer);
    narrator->SetKey(669);
    CPersonData* first = Captive(30, 10);
    CPersonData* second = Captive(31, 10);
    // Loyalty toward their own realm B decides who is named. With 70 against 60 the first captive
    // speaks, although he is passed second.
    first->SetLoyaltyTo(70, scene.b);
    second->SetLoyaltyTo(60, scene.b);

    EXPECT_EQ(Run({second, first}), 1);

    // No serving person: the captives' lines, the most loyal named, then
    // both realms' news.
    EXPECT_EQ(messages.Ids(), (Ids{5686, 5433, 5787, 5788}));
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].records, (Records{narrator, first}));
    EXPECT_EQ(spoken[1].records, (Records{first, scene.rulerA}));
    const std::vector<fixtures::WorldCall> news = messages.CallsOf("ShowNarration");
    ASSERT_EQ(news.size(), 2u);
    // The second news item is the one for B's player: it counts the same two people, and its
    // records open with the exiling realm and B's ruler.
    EXPECT_EQ(news[1].numbers, (std::vector<int>{2, 0}));
    EXPECT_EQ(news[1].records.size(), 5u);
    EXPECT_EQ(news[1].records[0], scene.a);
    EXPECT_EQ(news[1].records[1], scene.rulerB);
}

// A plain test without the Exile fixture, because each case builds a world of its own inside the
// loop.
TEST(ExileAftermath, TheFormerForceIsCheckedAndLeadersChosenAgain) {
    // Realm A's ruler exiles one serving person; each case looks at what is
    // left of the force or unit he served in.
    struct Case {
        const char* name;
        // Prepares the scene; the person to exile.
        std::function<CPersonData*(fixtures::TwoRealms&)> prepare;
        // Gets the scene after the command has run. An ASSERT in a check leaves only that check,
        // not the loop over the cases.
        std::function<void(fixtures::TwoRealms&)> check;
    };
    const Case cases[] = {
        {"the corps' only commander: the corps ends and A takes its city",
         [](fixtures::TwoRealms& s) { return s.commander; },
         [](fixtures::TwoRealms& s) {
             EXPECT_FALSE(IsValidData(s.corps));
             EXPECT_EQ(s.corpsCity->GetForce(), s.a);
         }},
        {"the corps' commander with an officer left: he leads the corps",
         [](fixtures::TwoRealms& s) {
             CPersonData* officer = s.world.AddPerson(20, kStatusOfficer);
             s.corpsCity->Garrison().AddOfficer(officer);
             return s.commander;
         },
         [](fixtures::TwoRealms& s) {
             ASSERT_TRUE(IsValidData(s.corps));
             EXPECT_EQ(s.corps->GetLeader(), GetPersonData(20));
             EXPECT_EQ(s.corpsCity->GetForce(), s.corps);
         }},
        {"an army's leader: his fellow officer leads the army",
         [](fixtures::TwoRealms& s) {
             CUnitData* army = s.AddArmy(5, s.a, 20, s.cityA, 1000, 6, 1);
             // With a second officer aboard, the army still has someone to lead it once its leader
             // is exiled.
             army->AddOfficer(s.world.AddPerson(21, kStatusOfficer));
             return army->GetLeader();
         },
         [](fixtures::TwoRealms&) { EXPECT_EQ(GetUnitData(5)->GetLeader(), GetPersonData(21)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, as a case may end a corps or move a city to another force.
        // The recorders come after it and are destroyed before it.
        fixtures::TwoRealms scene;
        GetGameState().SetPlayerForces(CForceList());
        fixtures::WorldRecorder messages;
        flowtest::MapScreenRecorder screen;
        CPersonData* exiled = c.prepare(scene);
        CPersonList list;
        list.AddTail(exiled);
        EXPECT_EQ(RunCommand([&](CProcess* parent) {
                      return new CTsuihouProcess(parent, scene.rulerA, list);
                  }),
                  1);
        EXPECT_EQ(exiled->GetStatus(), kStatusFree);
        c.check(scene);
    }
}

// The whole list is judged at once. The officer passes alone but not beside a ruler, so one unfit
// person is enough to bar the command, and an empty list bars it too.
TEST_F(Exile, Availability) {
    CPersonData* officer = Officer(20, 50);
    struct Case {
        const char* name;
        std::vector<CPersonData*> persons;
        bool available;
    };
    const Case cases[] = {
        {"an officer", {officer}, true},
        {"nobody", {}, false},
        {"a ruler among them", {officer, scene.rulerB}, false},
        {"the own ruler", {scene.rulerA}, false},
    };
    for (const Case& c : cases) {
        CPersonList list;
        for (CPersonData* person : c.persons) {
            list.AddTail(person);
        }
        CTsuihouProcess process(nullptr, scene.rulerA, list);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
}

}  // namespace
