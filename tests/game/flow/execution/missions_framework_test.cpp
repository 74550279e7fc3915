/*
 * Checks what missions have in common: who may set out, the sound and speech at the start, the
 * party that is formed, its daily walk and its arrival. A world holds officer 10 of city A, a list
 * of officers to send and recorders for messages, screen and sounds. Issuing a mission puts the
 * officers into a free unit record, and the order stored there is later resumed in the daily or
 * the staged mode. To skip the journey, a test sets the days to arrival to zero before a staged
 * resume. The table tests build a fresh world for every row, because a mission changes the records
 * it runs on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/missions.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/sound_recorder.h"

namespace {

using Records = std::vector<const CGameData*>;

// Marks the whole unit table as occupied, so that a search for a free record finds none. A test
// that needs a few free records clears them again afterwards.
void UseEveryUnitRecord() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        unit->SetIndex(i);
        unit->SetState(kUnitNormal);
    }
}

using flowtest::RunProcess;

// Officer 10 of city A (realm A) goes on missions.
class MissionWorld : public flowtest::CityScene {
public:
    // The list holds officer 10 alone. A test that needs another leader or more officers changes
    // the list before it issues the mission.
    MissionWorld() {
        officer = AddOfficer(10);
        officers.AddTail(officer);
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
    }

    // A move of the officers to the destination, issued.
    int IssueMove(CChiikiBuildingData* destination) {
        // The process is given the world's own list, so whatever a test did to that list
        // beforehand counts in the issue.
        return RunProcess([this, destination](CProcess* parent) {
            return new CIdouProcess(parent, officers, destination);
        });
    }
    // The unit's stored mission in the mode.
    template <class P>
    int Resume(CUnitData* unit, int32_t mode) {
        // Built from a unit instead of officers and a destination, the process takes up the order
        // the unit carries. The caller picks P, and it need not agree with the code of the stored
        // order; the failing mission further down relies on that.
        return RunProcess([unit, mode](CProcess* parent) { return new P(parent, unit, mode); });
    }

    // The recorders live as long as their world, so a row can check exact counts without the calls
    // of the rows before it.
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    flowtest::SoundRecorder sounds;
    CPersonData* officer = nullptr;
    CPersonList officers;
};

// The fixture is itself a world, so its tests use the members directly, while the table tests set
// up worlds of their own beside it.
class MissionScene : public ::testing::Test, public MissionWorld {};

// The first row is the plain case that starts. Every other row spoils one condition of it and must
// be refused.
TEST_F(MissionScene, AMissionStartsOnlyFromAQuietOwnBaseWithAFreeUnitRecord) {
    struct Case {
        const char* name;
        void (*change)(MissionWorld&);
        bool starts;
    };
    const Case cases[] = {
        {"as given", [](MissionWorld&) {}, true},
        {"the leader is free", [](MissionWorld& s) { s.officer->SetStatus(kStatusFree, nullptr); },
         false},
        {"the leader has acted",
         [](MissionWorld& s) { s.officer->SetFlagMask(CPersonData::kFlagActed, true); }, false},
        {"the home garrison is confused", [](MissionWorld& s) { s.city->SetGarrisonState(6); },
         false},
        {"every unit record is in use", [](MissionWorld&) { UseEveryUnitRecord(); }, false},
        {"the home is held by a corps of the realm",
         [](MissionWorld& s) {
             // The leader of a field unit of realm A based in the corps city.
             s.officers.RemoveAll();
             // The unit belongs to realm A itself and only its home is the corps city, so it is
             // the holder of the home that decides here, not the leader's own side.
             s.officers.AddTail(
                 s.scene.AddArmy(5, s.a, 30, s.scene.corpsCity, 800, 6, 3)->GetLeader());
         },
         false},
        {"the home is a field work",
         [](MissionWorld& s) {
             CChiikiBuildingData* work = s.scene.world.AddBuilding(60, s.a, 10, 2, 6, 500);
             // Held for realm A through its city.
             work->SetCity(s.city);
             // He leaves the city's garrison before he enters the work's, so that he is not listed
             // in two places and the work is where he sets out from.
             std::erase(s.city->Garrison().Officers(), s.officer);
             work->Garrison().AddOfficer(s.officer);
         },
         false},
        {"no officers", [](MissionWorld& s) { s.officers.RemoveAll(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld scene;
        c.change(scene);
        scene.a->SetPlayerControlled(true);
        // Looked up after the change and before the issue: this is the record a new party would
        // take, and null when the table is full. Whether it is valid after the issue tells if a
        // party was formed.
        CUnitData* slot = FindFreeUnitData();
        const CUnitData* before = scene.officer->GetLocation();
        scene.IssueMove(scene.scene.corpsCity);
        const bool started = slot != nullptr && slot->IsValid();
        EXPECT_EQ(started, c.starts);
        if (!c.starts) {
            // Refused before anything happened: no sound, nobody marked.
            EXPECT_TRUE(scene.sounds.calls.empty());
            // The flag must be as the row left it: set where the row itself set it, clear in the
            // other refused rows.
            EXPECT_EQ(scene.officer->GetFlags() & CPersonData::kFlagActed,
                      c.name == std::string("the leader has acted") ? CPersonData::kFlagActed : 0u);
            EXPECT_EQ(scene.officer->GetLocation(), before);
        }
    }
}

// A mission of any code that only gives itself.
class GivenMission : public CMissionProcess {
public:
    using CMissionProcess::CMissionProcess;
    // Runs the common start of a mission without the target and the conditions of a concrete one,
    // so that a bare code can be tried.
    void Execute() override { IssueCommon(); }
};

// The sound depends on the code and on who plays the realm. Marking the officers as having acted
// depends on neither.
TEST_F(MissionScene, EveryMissionCodeSoundsItsOwnEffectForThePlayerOnly) {
    struct Case {
        int code;
        int effect;
    };
    // The codes run from 21 to 37 without a gap. Codes 25, 26 and 29 to 32 sound 16, code 28 alone
    // sounds 19, and the rest sound 17.
    const Case cases[] = {{21, 17}, {22, 17}, {23, 17}, {24, 17}, {25, 16}, {26, 16},
                          {27, 17}, {28, 19}, {29, 16}, {30, 16}, {31, 16}, {32, 16},
                          {33, 17}, {34, 17}, {35, 17}, {36, 17}, {37, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (bool player : {true, false}) {
            MissionWorld w;
            w.a->SetPlayerControlled(player);
            RunProcess([&w, &c](CProcess* parent) {
                return new GivenMission(parent, c.code, w.officers);
            });
            // The whole list is compared, so a second effect fails the row just as a wrong one
            // does, and a computer realm must leave the list empty.
            EXPECT_EQ(w.sounds.Effects(), player ? std::vector<int>{c.effect} : std::vector<int>{});
            // Either way the officers have acted.
            EXPECT_NE(w.officer->GetFlags() & CPersonData::kFlagActed, 0u);
        }
    }
}

// The issue alone already gives the party its new home and its new side, although the days of
// travel still lie ahead. Later steps such as a recall therefore start from the destination as
// home, not from city A.
TEST_F(MissionScene, AnOfficerMovingToACorpsCityJoinsTheCorpsOnTheWay) {
    a->SetPlayerControlled(true);
    CUnitData* slot = FindFreeUnitData();
    // Taken between the two centres before the issue, since the party starts from the centre of
    // the city it leaves.
    const int days = TravelDays(city->CenterPoint(), scene.corpsCity->CenterPoint());

    IssueMove(scene.corpsCity);

    ASSERT_TRUE(slot->IsValid());
    EXPECT_NE(slot->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(slot->GetOrderType(), kMoveCode);
    EXPECT_EQ(slot->GetOrderTargetId(), scene.corpsCity->GetTypedId());
    EXPECT_EQ(slot->GetDaysToArrival(), days);
    EXPECT_EQ(slot->GetHome(), scene.corpsCity);
    EXPECT_EQ(slot->GetForce(), scene.corps);
    EXPECT_EQ(officer->GetLocation(), slot);
    EXPECT_NE(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    // With the officer gone, the ruler who stayed behind leads the garrison of city A.
    EXPECT_EQ(city->Garrison().GetLeader(), scene.rulerA);
    // The player hears the mission sound and the officer says where he goes.
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls[0].effect, 17);
    EXPECT_EQ(sounds.calls[0].channel, 0);
    EXPECT_FALSE(sounds.calls[0].loop);
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5588u);
    // The order of the records matters: the speaker, his ruler, then the destination.
    EXPECT_EQ(spoken[0].records, (Records{officer, scene.rulerA, scene.corpsCity}));
}

// The reverse of an officer's move: the ruler does not join the corps, the corps city joins him.
// City and based unit change sides at the issue, while his party still exists as a unit on the
// way.
TEST_F(MissionScene, TheRulerMovingIntoHisCorpsCityTakesItsGarrisonAndUnits) {
    officers.RemoveAll();
    officers.AddTail(scene.rulerA);
    CUnitData* based = scene.AddArmy(5, scene.corps, 30, scene.corpsCity, 800, 6, 3);
    // Makes sure the unit is based in the corps city, since its change of side below is meant to
    // follow from that.
    ASSERT_EQ(based->GetHome(), scene.corpsCity);
    CUnitData* slot = FindFreeUnitData();

    IssueMove(scene.corpsCity);

    ASSERT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetForce(), a);
    EXPECT_EQ(scene.corpsCity->GetForce(), a);
    EXPECT_EQ(based->GetForce(), a);
    // A computer's move makes no sound.
    EXPECT_TRUE(sounds.calls.empty());
}

// Officers are grouped by the place they leave from. The four here come from three places: 10 and
// 13 from city A, 11 from the fort and 12 from the camp, which makes three parties. The list is
// mixed on purpose, with 10 and 13 at its two ends, so grouping neighbours in the list would give
// four.
TEST_F(MissionScene, ASummonFromThreeHomesFormsThreePartiesToTheDestination) {
    CChiikiBuildingData* fort = scene.world.AddBuilding(60, a, 0, 2, 6, 500);
    CChiikiBuildingData* camp = scene.world.AddBuilding(61, a, 0, 3, 9, 500);
    CPersonData* fromFort = scene.world.AddPerson(11, kStatusOfficer);
    CPersonData* fromCamp = scene.world.AddPerson(12, kStatusOfficer);
    CPersonData* alsoFromCity = AddOfficer(13);
    fort->Garrison().AddOfficer(fromFort);
    camp->Garrison().AddOfficer(fromCamp);
    officers.AddTail(fromCamp);
    officers.AddTail(fromFort);
    officers.AddTail(alsoFromCity);
    CChiikiBuildingData* destination = scene.world.AddBuilding(62, a, 0, 8, 8, 500);

    RunProcess([this, destination](CProcess* parent) {
        return new CYobiyoseProcess(parent, officers, destination);
    });

    // The summon does not report its parties, so they are picked out of the unit table by their
    // mission flag.
    std::vector<CUnitData*> parties;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (unit->IsValid() && (unit->GetFlags() & CUnitData::kFlagMission) != 0) {
            parties.push_back(unit);
        }
    }
    ASSERT_EQ(parties.size(), 3u);
    for (CUnitData* party : parties) {
        EXPECT_EQ(party->GetOrderType(), kMoveCode);
        EXPECT_EQ(party->GetOrderTargetId(), destination->GetTypedId());
        EXPECT_EQ(party->GetHome(), destination);
    }
    EXPECT_EQ(officer->GetLocation(), alsoFromCity->GetLocation());
    EXPECT_NE(fromFort->GetLocation(), fromCamp->GetLocation());
    EXPECT_NE(fromFort->GetLocation(), officer->GetLocation());
}

// Officer 10 is fit to be called in every row, so the answer hangs on the second person and, for
// the commander, on the destination.
TEST_F(MissionScene, ASummonCallsOnlyOfficersAndTheDestinationsOwnLeaders) {
    struct Case {
        const char* name;
        int status;
        bool ofCorps;
        bool toCorpsCity;
        bool available;
    };
    const Case cases[] = {
        {"a strategist", kStatusStrategist, false, false, true},
        {"an officer", kStatusOfficer, false, false, true},
        {"the corps commander to his own city", kStatusCommander, true, true, true},
        {"the corps commander to the realm's city", kStatusCommander, true, false, false},
        {"a captive", kStatusCaptive, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld w;
        CPersonData* second = w.scene.commander;
        if (!c.ofCorps) {
            second = w.AddOfficer(11);
            second->SetStatus(c.status, nullptr);
        }
        w.officers.AddTail(second);
        CChiikiBuildingData* destination =
            c.toCorpsCity ? static_cast<CChiikiBuildingData*>(w.scene.corpsCity)
                          : w.scene.world.AddBuilding(62, w.a, 0, 8, 8, 500);
        // This host is only a parent for the process below. It is not run, so its maker may give
        // null, and the availability is asked without issuing anything.
        flowtest::Host probe([](CProcess*) { return nullptr; });
        CYobiyoseProcess summon(&probe, w.officers, destination);
        EXPECT_EQ(summon.CheckAvailable(), c.available ? 1 : 0);
    }
}

// The ruler stands second in the list and still speaks, so rank decides and not the order of the
// list. He is also the ruler addressed, which is why he appears twice in the records.
TEST_F(MissionScene, TheFirstInPrecedenceAnswersASummonToAPlayersBuilding) {
    a->SetPlayerControlled(true);
    officers.AddTail(scene.rulerA);
    CChiikiBuildingData* destination = scene.world.AddBuilding(62, a, 0, 8, 8, 500);

    RunProcess([this, destination](CProcess* parent) {
        return new CYobiyoseProcess(parent, officers, destination);
    });

    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5588u);
    EXPECT_EQ(spoken[0].records, (Records{scene.rulerA, scene.rulerA, destination}));
    EXPECT_EQ(sounds.Effects(), std::vector<int>{17});
}

// The records are counted against the parties before anybody is sent. With one record free and two
// homes, the city and the fort, not even the first party may leave.
TEST_F(MissionScene, ASummonWithoutARecordForEveryPartyTakesNobody) {
    CChiikiBuildingData* fort = scene.world.AddBuilding(60, a, 0, 2, 6, 500);
    CPersonData* fromFort = scene.world.AddPerson(11, kStatusOfficer);
    fort->Garrison().AddOfficer(fromFort);
    officers.AddTail(fromFort);
    UseEveryUnitRecord();
    // One record free: two homes need two.
    GetUnitData(kUnitCount - 1)->Clear();

    RunProcess([this](CProcess* parent) {
        return new CYobiyoseProcess(parent, officers, scene.corpsCity);
    });

    EXPECT_EQ(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(fromFort->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

// The step is worked out in whole numbers and cut toward zero. For the offset (-7, -24) the
// distance is 25, so x moves -70 / 25 = -2 and y moves -240 / 25 = -9. A target nearer than a
// day's movement is reached exactly and not overshot.
TEST_F(MissionScene, APartyWalksItsDailyMovementTowardTheTarget) {
    struct Case {
        const char* name;
        CIntPoint offset;
        CIntPoint expectedMove;
    };
    // The default formation moves 10 fifths a day.
    const Case cases[] = {
        // 25 away: (target - centre) * 10 / 25 in each coordinate.
        {"25 fifths away", {15, 20}, {6, 8}},
        {"25 fifths away the other way", {-7, -24}, {-2, -9}},
        {"8 fifths away lands on the target", {8, 0}, {8, 0}},
        {"on the target", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld s;
        s.IssueMove(s.scene.corpsCity);
        CUnitData* unit = s.officer->GetLocation();
        ASSERT_NE(unit, nullptr);
        const CIntPoint target = s.scene.corpsCity->CenterPoint();
        // The offset points from the party to the target, so the start is found by going back from
        // the target. The row then holds wherever the corps city lies.
        const CIntPoint start(target.x - c.offset.x, target.y - c.offset.y);
        unit->SetCenter(start);
        s.Resume<CIdouProcess>(unit, kCommandModeDaily);
        EXPECT_EQ(unit->CenterPoint().x, start.x + c.expectedMove.x);
        EXPECT_EQ(unit->CenterPoint().y, start.y + c.expectedMove.y);
    }
}

// The staged mode acts by the days to arrival alone here: the party is not moved to the city, yet
// it enters once the count is zero. Its unit record is free again afterwards.
TEST_F(MissionScene, AnArrivedPartyEntersItsDestination) {
    IssueMove(scene.corpsCity);
    CUnitData* unit = officer->GetLocation();
    ASSERT_NE(unit, nullptr);
    // Not there yet: nothing happens.
    Resume<CIdouProcess>(unit, kCommandModeStaged);
    EXPECT_EQ(officer->GetLocation(), unit);

    unit->SetDaysToArrival(0);
    Resume<CIdouProcess>(unit, kCommandModeStaged);
    EXPECT_EQ(officer->GetLocation(), &scene.corpsCity->Garrison());
    EXPECT_FALSE(unit->IsValid());
}

// The issue made the fort the party's home, so when the fort falls the party loses its target and
// its home at once. It must find a new home in its realm before it can be recalled.
TEST_F(MissionScene, APartyWhoseDestinationFellGoesToAnotherPlaceOfItsRealm) {
    CChiikiBuildingData* fort = scene.world.AddBuilding(60, a, 0, 2, 6, 500);
    IssueMove(fort);
    CUnitData* unit = officer->GetLocation();
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetHome(), fort);
    unit->SetDaysToArrival(0);
    // The fort, the party's new home, fell to realm B on the way.
    fort->ChangeGarrisonForce(scene.b, true);

    Resume<CIdouProcess>(unit, kCommandModeStaged);

    // Not taken in by the enemy: it turns to city A, realm A's own place.
    EXPECT_EQ(officer->GetLocation(), unit);
    EXPECT_EQ(unit->GetOrderType(), kRecallCode);
    EXPECT_EQ(unit->GetHome(), city);
    EXPECT_EQ(unit->GetOrderTargetId(), city->GetTypedId());
    unit->SetDaysToArrival(0);
    // The stored order is a recall by now, so the recall process takes it up. The turn toward city
    // A counted new travel days, which is why they are set to zero a second time.
    Resume<CRecallProcess>(unit, kCommandModeStaged);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

// A move process is run on an order whose code says search, so the mission cannot be carried out.
// The mismatch has no effect while days remain and leads to the recall once they are used up.
TEST_F(MissionScene, AnArrivedPartyWhoseMissionFailsTurnsHome) {
    IssueMove(scene.corpsCity);
    CUnitData* unit = officer->GetLocation();
    ASSERT_NE(unit, nullptr);
    // The party no longer carries this mission: on the way it only waits.
    unit->Order().SetType(kSearchCode);
    unit->SetDaysToArrival(3);
    Resume<CIdouProcess>(unit, kCommandModeStaged);
    EXPECT_EQ(unit->GetOrderType(), kSearchCode);
    unit->SetDaysToArrival(0);

    Resume<CIdouProcess>(unit, kCommandModeStaged);

    // Home is where the move was going.
    EXPECT_EQ(unit->GetOrderType(), kRecallCode);
    EXPECT_EQ(unit->GetOrderTargetId(), scene.corpsCity->GetTypedId());
    EXPECT_EQ(officer->GetLocation(), unit);
}

}  // namespace
