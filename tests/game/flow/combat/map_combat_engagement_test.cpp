// An attacker meets the defender: which line each leader speaks, the log
// lines by who is a player, the marks and the relation the fight wears down;
// and when a side may try its officers' tactics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/combat/map_combat.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::kCampType;
// The tactics cases below treat this building type differently from a camp: with an unhurt leader
// it may try tactics, while a led camp may not.
constexpr int kArrowTowerType = 8;
using fixtures::kPalisadeType;

// The two sides of a meeting in a fresh TwoRealms: armies are led by a new
// officer of leadership 50 (personality 2, no rash vanguard), in formation 0,
// on an attack order.
struct Meeting {
    // The scene owns the setting the two pointers look into, so they are good only as long as this
    // Meeting. An announcement changes marks and relations, which is why the tests build a new
    // Meeting for every case.
    fixtures::TwoRealms scene;
    CMapObjectData* attacker = nullptr;
    CMapObjectData* defender = nullptr;

    // The index i also picks the officer, number 20 + i, so two armies in one Meeting need
    // different indexes. Any force other than scene.a is given B's city as its home, so a corps's
    // army can't be made here.
    CUnitData* Army(int i, CForceData* force, int soldiers, int x, int formation = 0) {
        CCityData* home = force == scene.a ? scene.cityA : scene.cityB;
        CUnitData* unit = scene.AddArmy(i, force, 20 + i, home, soldiers, x, 0);
        // Personality 2 keeps the rash-vanguard row from matching, so a case that wants that row
        // has to set personality 1 itself.
        unit->GetLeader()->SetPersonality(2);
        unit->SetFormationIndex(formation);
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        return unit;
    }
    // The building number 60 and the officer number 40 are fixed, so this serves for one site per
    // Meeting. With led false the garrison is left empty, which the row for a place without
    // officers depends on.
    CChiikiBuildingData* Site(int type, CForceData* force, int x, bool led) {
        CChiikiBuildingData* site = scene.world.AddBuilding(60, force, type, x, 0, 1000);
        site->SetCity(force == scene.a ? scene.cityA : scene.cityB);
        if (led) {
            site->Garrison().AddOfficer(scene.world.AddPerson(40, kStatusOfficer), true);
        }
        return site;
    }
};

using MeetingSetup = std::function<void(Meeting&)>;

// The ids of the pair messages (the leaders' lines) of one meeting.
std::vector<uint32_t> LinesOf(const MeetingSetup& setup, bool othersWaiting) {
    Meeting m;
    setup(m);
    // The recorder comes to life after the setup has run, so the calls read back are those of the
    // announcement and not those made while placing the units.
    fixtures::WorldRecorder recorder;
    CMapCombatProcess::AnnounceEngagement(m.attacker, m.defender, othersWaiting);
    std::vector<uint32_t> ids;
    // The order of the calls is kept: the tests take the first id as the attacker's line and the
    // last as the defender's.
    for (const fixtures::WorldCall& call : recorder.CallsOf("QueueMapPairMessage")) {
        ids.push_back(call.id);
    }
    return ids;
}

// Two armies, A's at (7, 0) and B's at (8, 0), with their soldiers and
// formations.
MeetingSetup Armies(int sA, int sD, int gA = 0, int gD = 0) {
    // The capture is by value because the lambda runs later, inside LinesOf, when the parameters
    // of Armies are long gone.
    return [=](Meeting& m) {
        m.attacker = m.Army(0, m.scene.a, sA, 7, gA);
        m.defender = m.Army(1, m.scene.b, sD, 8, gD);
    };
}

TEST(MapCombatEngagement, TheAttackersLineIsTheFirstMatchingRow) {
    struct Case {
        const char* what;
        MeetingSetup setup;
        bool othersWaiting;
        uint32_t line;
    };
    // Several cases fit more than one row and so fix the order of the rows. 6000 against 1000 with
    // others waiting gives 10135, although the attacker also has more than twice the soldiers.
    // Exactly twice counts, as 6000 against 3000 shows; 3000 against 6001 is less than half
    // because 2 x 3000 = 6000. With 2999 the strength rows no longer apply and the line is 10166,
    // the same one formation 11 gets against an army on land.
    const std::vector<Case> cases = {
        {"a place attacks",
         [](Meeting& m) {
             m.attacker = m.Site(kCampType, m.scene.a, 7, true);
             m.defender = m.Army(1, m.scene.b, 1000, 8);
         },
         false, 10177},
        {"an obstacle",
         [](Meeting& m) {
             // Formation 9 has a line of its own at a place, 10065, and this palisade has no
             // officers, which alone would give 10101. The obstacle row has to win over both.
             m.attacker = m.Army(0, m.scene.a, 1000, 7, 9);
             m.defender = m.Site(kPalisadeType, m.scene.b, 8, false);
         },
         false, 11055},
        {"formation 9 at a place",
         [](Meeting& m) {
             m.attacker = m.Army(0, m.scene.a, 1000, 7, 9);
             m.defender = m.Site(kCampType, m.scene.b, 8, true);
         },
         false, 10065},
        {"formation 10 at a place",
         [](Meeting& m) {
             m.attacker = m.Army(0, m.scene.a, 1000, 7, 10);
             m.defender = m.Site(kCampType, m.scene.b, 8, true);
         },
         false, 10083},
        {"formation 8 at a fleet", Armies(1000, 1000, 8, 21), false, 10074},
        {"formation 11 at an army on land", Armies(1000, 1000, 11, 0), false, 10166},
        {"a place without officers",
         [](Meeting& m) {
             // In formation 0 no formation row matches, so the empty garrison decides the line.
             // The cases for formations 9 and 10 use a led camp instead.
             m.attacker = m.Army(0, m.scene.a, 1000, 7);
             m.defender = m.Site(kCampType, m.scene.b, 8, false);
         },
         false, 10101},
        {"fleet formation 22", Armies(1000, 1000, 22), false, 10110},
        {"fleet formation 26", Armies(1000, 1000, 26), false, 10119},
        {"a rash leader in the vanguard",
         [](Meeting& m) {
             // The inner setup is run at once on this Meeting, because the leader exists only
             // after it. The next two lines then give him the personality and the position that
             // the rash row needs together.
             Armies(1000, 1000)(m);
             m.attacker->GetLeader()->SetPersonality(1);
             m.attacker->GetLeader()->SetUnitPosition(2);
         },
         false, 10128},
        {"others still waiting", Armies(6000, 1000), true, 10135},
        {"twice the defender, 3000 or more", Armies(6000, 3000), false, 10144},
        {"less than half, 3000 or more", Armies(3000, 6001), false, 10155},
        {"twice the defender, below 3000", Armies(2999, 1000), false, 10166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> lines = LinesOf(c.setup, c.othersWaiting);
        // Calling front() on an empty vector is undefined, so the test stops here if nobody spoke.
        // The number of lines is left open, since two of the cases have a defender without
        // officers.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.line);
    }
}

TEST(MapCombatEngagement, TheDefendersLineIsTheFirstMatchingRow) {
    struct Case {
        const char* what;
        MeetingSetup setup;
        bool othersWaiting;
        uint32_t line;
    };
    // The strength rows are now seen from the defender's side: 6000 against an attacker of 3000 is
    // twice, and 3000 against 6001 is less than half. The first case has others waiting and still
    // expects 10177, so the place row comes before the waiting row. The waiting case, with 6000
    // against 1000, shows in turn that waiting comes before strength.
    const std::vector<Case> cases = {
        {"a place defends",
         [](Meeting& m) {
             m.attacker = m.Army(0, m.scene.a, 1000, 7);
             m.defender = m.Site(kCampType, m.scene.b, 8, true);
         },
         true, 10177},
        {"formation 8 against a fleet", Armies(1000, 1000, 20, 8), false, 10074},
        {"formation 9 against a place",
         [](Meeting& m) {
             m.attacker = m.Site(kCampType, m.scene.a, 7, true);
             m.defender = m.Army(1, m.scene.b, 1000, 8, 9);
         },
         false, 10065},
        {"a fleet against a fleet", Armies(1000, 1000, 22, 20), false, 10186},
        {"others still waiting", Armies(1000, 6000), true, 10204},
        {"twice the attacker, 3000 or more", Armies(3000, 6000), false, 10222},
        {"less than half, 3000 or more", Armies(6001, 3000), false, 10213},
        {"even", Armies(1000, 1000), false, 10233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> lines = LinesOf(c.setup, c.othersWaiting);
        // Both sides have a leader in all of these cases, so two lines are due. With a single
        // line, back() would return the attacker's and the comparison would test the wrong side.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.back(), c.line);
    }
}

// Log lines: the player's side hears of its own engagement (colour 1, for its
// force); between two computer forces the meeting is told to nobody
// (colour 2). An attacker already engaged says nothing more.
TEST(MapCombatEngagement, LogLinesGoToThePlayersSideOrToNobody) {
    struct Case {
        const char* what;
        bool attackerPlayer;
        bool defenderPlayer;
        bool atPlace;
        bool alreadyEngaged;
        // The log ids expected, in order. When the list is empty, kind is never compared and its
        // value doesn't matter.
        std::vector<uint32_t> ids;
        int kind;
    };
    // The kind is kNewsEntry as soon as either side is a player's and kNoticeEntry when neither
    // is. The id also depends on whether the defender is a place: 9635 and 9637 for a player's
    // fight, 9636 and 9639 between computer forces.
    const Case cases[] = {
        {"the player attacks", true, false, false, false, {9635}, kNewsEntry},
        {"two computer armies", false, false, false, false, {9636}, kNoticeEntry},
        {"a computer army at a computer place", false, false, true, false, {9639}, kNoticeEntry},
        {"the player's army is attacked", false, true, false, false, {9635}, kNewsEntry},
        {"the player's place is attacked", false, true, true, false, {9637}, kNewsEntry},
        {"both engaged already", true, true, false, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Meeting m;
        m.scene.a->SetPlayerControlled(c.attackerPlayer);
        m.scene.b->SetPlayerControlled(c.defenderPlayer);
        CUnitData* army = m.Army(0, m.scene.a, 1000, 7);
        // The cast gives the conditional a common type; a building pointer and a unit pointer
        // don't convert to each other, but both convert to the base pointer.
        m.defender = c.atPlace ? static_cast<CMapObjectData*>(m.Site(kCampType, m.scene.b, 8, true))
                               : m.Army(1, m.scene.b, 1000, 8);
        // Both sides are marked before the announcement, which must then queue neither log lines
        // nor leaders' lines.
        if (c.alreadyEngaged) {
            army->SetEngagedBoth(1);
            m.defender->SetEngagedBoth(1);
        }
        fixtures::WorldRecorder recorder;
        CMapCombatProcess::AnnounceEngagement(army, m.defender, false);
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : recorder.CallsOf("QueueMapMessageInListMode")) {
            ids.push_back(call.id);
            EXPECT_EQ(call.values, (std::vector<int>{c.kind}));
        }
        EXPECT_EQ(ids, c.ids);
        // Both sides of this comparison are bools: the leaders' lines must be missing exactly when
        // the fight was already under way.
        EXPECT_EQ(recorder.CallsOf("QueueMapPairMessage").empty(), c.alreadyEngaged);
        // The marks are expected in every case, the silent one included, because the two stand on
        // neighbouring squares, 7 and 8.
        EXPECT_TRUE(army->IsEngagedActive());
        EXPECT_TRUE(m.defender->IsUnderAttack());
    }
}

// A leader's line is shown in the colour of his side's realm: a corps's
// army speaks in its realm's colour.
TEST(MapCombatEngagement, TheLinesTakeTheColourOfEachSidesRealm) {
    Meeting m;
    // Three different colours make a mix-up visible: if the corps's own colour were used, the
    // first line would carry 9 instead of 5.
    m.scene.a->SetColour(5);
    m.scene.corps->SetColour(9);
    m.scene.b->SetColour(3);
    CCityData* home = m.scene.corpsCity;
    // The army is built by hand because Meeting::Army would give a corps B's city. The personality
    // and the attack order repeat what that helper sets.
    CUnitData* army = m.scene.AddArmy(0, m.scene.corps, 20, home, 1000, 7, 0);
    army->GetLeader()->SetPersonality(2);
    army->SetOrderType(CUnitData::kCommandAttack, true);
    CUnitData* foe = m.Army(1, m.scene.b, 1000, 8);
    fixtures::WorldRecorder recorder;
    CMapCombatProcess::AnnounceEngagement(army, foe, false);
    const auto lines = recorder.CallsOf("QueueMapPairMessage");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].values, (std::vector<int>{5, 0}));
    EXPECT_EQ(lines[1].values, (std::vector<int>{3, 0}));
}

// A relation above 19 falls by max(1, r - 39), both ways; an army two squares
// away changes the relation but not the marks.
TEST(MapCombatEngagement, TheFightWearsDownTheRelation) {
    struct Case {
        int relation;
        int after;
    };
    // From 50 the fall is max(1, 11) = 11, giving 39. From 39 it is max(1, 0) = 1, giving 38, and
    // from 20 it is again the minimum of 1, giving 19. A relation of 19 is not above the limit and
    // stays.
    for (const Case& c : {Case{50, 39}, Case{39, 38}, Case{20, 19}, Case{19, 19}}) {
        SCOPED_TRACE(c.relation);
        Meeting m;
        fixtures::SmallWorld::SetRelation(m.scene.a, m.scene.b, c.relation);
        CUnitData* army = m.Army(0, m.scene.a, 1000, 7);
        // Square 9 is two away from the attacker on 7, so the marks checked at the end must stay
        // unset even though the relation falls.
        CUnitData* foe = m.Army(1, m.scene.b, 1000, 9);
        fixtures::WorldRecorder recorder;
        CMapCombatProcess::AnnounceEngagement(army, foe, false);
        EXPECT_EQ(m.scene.a->GetRelationWith(m.scene.b), c.after);
        EXPECT_EQ(m.scene.b->GetRelationWith(m.scene.a), c.after);
        EXPECT_FALSE(army->IsEngagedActive());
        EXPECT_FALSE(foe->IsUnderAttack());
    }
}

// Flag 17 marks a unit whose order's target and immediate target are one.
TEST(MapCombatEngagement, AnAttackerThatReachedItsTargetIsMarked) {
    for (bool same : {true, false}) {
        Meeting m;
        CUnitData* army = m.Army(0, m.scene.a, 1000, 7);
        CUnitData* foe = m.Army(1, m.scene.b, 1000, 8);
        // The second id is the foe in both rounds, so only this target decides the result: the foe
        // makes the two ids equal, B's city makes them differ. The cast is needed because the two
        // branches have different pointer types.
        army->SetOrderTargetId((same ? foe : static_cast<CGameData*>(m.scene.cityB))->GetTypedId());
        army->SetOrderSecondId(foe->GetTypedId());
        fixtures::WorldRecorder recorder;
        CMapCombatProcess::AnnounceEngagement(army, foe, false);
        EXPECT_EQ((army->GetFlags() & CUnitData::kFlagAttackAnnounced) != 0, same);
    }
}

// --- When a side may try its tactics --------------------------------------------------------

TEST(MapCombatTactics, ASideTriesItsTacticsOnlyWhenReady) {
    struct Case {
        const char* what;
        // Runs after the default armies are in place and may either alter them or point attacker
        // at a new site.
        std::function<void(Meeting&)> change;
        bool attackerMay;
    };
    // The first case leaves the defaults alone and must pass, so a refusal in a later case comes
    // from its own change. With a damage of 100, a defender cut to 99 soldiers would not outlast
    // the blow, and the attacker may not try.
    const std::vector<Case> cases = {
        {"an officer with a tactic and no wait", [](Meeting&) {}, true},
        {"the damage exceeds the opponent's soldiers",
         [](Meeting& m) { static_cast<CUnitData*>(m.defender)->SetSoldiers(99, 60000); }, false},
        {"the officer still waits", [](Meeting& m) { m.attacker->GetLeader()->SetCountdown(1); },
         false},
        {"no officer has a tactic",
         [](Meeting& m) { m.attacker->GetLeader()->SetOwnTacticIndex(-1); }, false},
        {"the broken formation",
         [](Meeting& m) { static_cast<CUnitData*>(m.attacker)->SetState(kUnitConfused); }, false},
        {"a unit of flag 20",
         [](Meeting& m) {
             static_cast<CUnitData*>(m.attacker)->SetFlags(CUnitData::kFlagConstruction, true);
         },
         false},
        {"a unit of flag 21",
         [](Meeting& m) {
             static_cast<CUnitData*>(m.attacker)->SetFlags(CUnitData::kFlagTransport, true);
         },
         false},
        {"an arrow tower with an unhurt leader",
         [](Meeting& m) { m.attacker = m.Site(kArrowTowerType, m.scene.a, 7, true); }, true},
        {"an arrow tower with a hurt leader",
         [](Meeting& m) {
             // The site replaces the army as attacker, but the army stays in the scene on square
             // 6. The injury has to be set after the swap, so that it falls on the site's leader
             // and not on the army's.
             m.attacker = m.Site(kArrowTowerType, m.scene.a, 7, true);
             m.attacker->GetLeader()->SetInjury(1);
         },
         false},
        {"a camp", [](Meeting& m) { m.attacker = m.Site(kCampType, m.scene.a, 7, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Meeting m;
        m.attacker = m.Army(0, m.scene.a, 1000, 6);
        // The tactic must be set before the change runs, or the case that takes it away with -1
        // would be undone.
        m.attacker->GetLeader()->SetOwnTacticIndex(3);
        m.defender = m.Army(1, m.scene.b, 1000, 8);
        c.change(m);
        // The last argument is false for a side asking as the attacker. The armies stand two
        // squares apart here, so an attacker's answer doesn't depend on being next to the
        // defender.
        EXPECT_EQ(CMapCombatProcess::CanTriggerTactics(m.attacker, m.defender, 100, false),
                  c.attackerMay);
    }
}

// A defender must be in state 1 or 8 and able to hit back, and then it tries
// one time in two (the draw is made only then).
TEST(MapCombatTactics, ADefenderTriesOnlyWhenItCanHitBackAndTheDrawSucceeds) {
    struct Case {
        const char* what;
        int state;
        int x;
        // Whether the call is expected to use up a random draw; if not, the answer must be no and
        // the generator must not move.
        bool draws;
    };
    for (const Case& c :
         {Case{"normal, next to it", kUnitNormal, 7, true}, Case{"elated", kUnitElated, 7, true},
          Case{"broken", kUnitBroken, 7, false}, Case{"out of reach", kUnitNormal, 11, false}}) {
        SCOPED_TRACE(c.what);
        Meeting m;
        CUnitData* attacker = m.Army(0, m.scene.a, 1000, c.x);
        CUnitData* defender = m.Army(1, m.scene.b, 1000, 8);
        // With a tactic in hand, the defender's state and the distance are what is left to decide
        // the case. Square 11 is three away from the defender on 8, out of its reach.
        defender->GetLeader()->SetOwnTacticIndex(3);
        defender->SetState(c.state);
        // The expected answer is worked out first, by making the same draw from the same seed and
        // noting the generator before and after it. This relies on game_grand() reading the
        // generator without moving it.
        game_srand(1234);
        const int seedBefore = game_grand();
        const int expected = c.draws ? kakuritsu(50, RANDOM_GLOBAL, 1) : 0;
        const int seedAfter = game_grand();
        // Seeding again puts the generator back to where the rehearsal began, so the call under
        // test meets the same draw.
        game_srand(1234);
        EXPECT_EQ(CMapCombatProcess::CanTriggerTactics(defender, attacker, 100, true),
                  expected != 0);
        // This catches a draw made too early: the answer could still be no, but the generator
        // would have moved and later random results would shift.
        EXPECT_EQ(game_grand(), c.draws ? seedAfter : seedBefore);
    }
}

}  // namespace
