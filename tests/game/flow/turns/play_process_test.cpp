/*
 * Runs the calendar that opens a turn, and the play cycle around it, against a small recorded
 * world, checking who counts as victor, when the year limit strikes, which event lists are offered
 * and how the end of the game cuts a turn short. The fixture builds two realms and installs
 * recorders for messages, map screen and the other flow parts; a test sets date, owners or flags,
 * lets a process run under a host and reads what was recorded. The requested game mode is shared
 * by everything here, so the fixture clears it before and after each test.
 */
#include "game/flow/turns/play_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/recording_messages.h"
#include "tests/game/flow/turn_runner.h"

namespace {

using fixtures::SmallWorld;
using flowtest::Host;

// Cities 0..44 decide the victory. The world has fifty, so 45..49 are left over to show that they
// do not count.
constexpr int kVictoryCities = 45;
constexpr uint32_t kYearLimitMessage = 7142;

// Two realms, 0 and 1, their rulers persons 0 and 1 (born 170), on a map of 20 x 20;
// the fifty cities unowned; the date 11 March 200, a year after the start.
class PlayCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameMode(kGameModeNone);
        first = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        second = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        // Rulers in their prime: the calendar's yearly ageing must not end
        // either realm under the lists it offers.
        first->GetRuler()->SetBirthYear(170);
        second->GetRuler()->SetBirthYear(170);
        // City 23 lands at coordinates 3 and 1, so no two cities share a square. kForceCount
        // serves as the number of cities here as well.
        for (int c = 0; c < kForceCount; ++c) {
            world.AddBuilding(c, nullptr, 0, c % 20, c / 20, 100);
        }
        // A year since the start keeps the default date clear of the first 30 days, in which part
        // of a quarter's events is held back.
        GetScenarioInfo().startDay = CGameState::DayOf(199, 3, 11);
        SetDate(200, 3, 11);
    }
    void TearDown() override { SetGameMode(kGameModeNone); }

    static void SetDate(int year, int month, int day) {
        GetGameState().currentDay = CGameState::DayOf(year, month, day);
    }
    // The range is half open: city `to` is left alone, and equal bounds change nothing. A null
    // force takes the cities from whoever holds them.
    static void GiveCities(CForceData* force, int from, int to) {
        for (int c = from; c < to; ++c) {
            GetCityData(c)->SetGarrisonForce(force);
        }
    }
    // Runs one calendar under a host until control is back there.
    static void RunCalendar() {
        // One return to the host is expected whether the calendar finished its turn or asked for
        // another mode; the pending mode tells the two apart.
        Host host([](CProcess* parent) { return new CCalendarProcess(parent); });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1);
    }

    SmallWorld world{20, 20};
    CForceData* first = nullptr;
    CForceData* second = nullptr;
    fixtures::WorldRecorder recorder;
    flowtest::RecordingMessages messages;
    // Declared after `messages`, so it is destroyed before the object it refers to.
    platform::ScopedService<IFlowMessages> useMessages{messages};
    flowtest::MapScreenRecorder screen;
    flowtest::FlowStandIns standIns;
};

TEST_F(PlayCycleTest, VictorIsTheOnlyShownRealmOrTheRulerOfCitiesBelow45) {
    struct Case {
        const char* name;
        bool hideSecond;
        int firstCitiesTo;  // cities 0..n-1 go to the first realm
        bool corpsHoldsTheLast;
        bool secondHoldsTheRest;
        int victor;  // -1 none
    };
    const Case cases[] = {
        {"two shown realms, nothing conquered", false, 0, false, false, -1},
        {"the other realm hidden", true, 0, false, false, 0},
        {"cities 0..44 held", false, kVictoryCities, false, true, 0},
        {"cities 0..43 held", false, kVictoryCities - 1, false, true, -1},
        {"city 44 held by a corps of the same ruler", false, kVictoryCities - 1, true, true, 0},
        {"cities 45..49 do not count", false, kVictoryCities - 1, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        second->SetInfoHidden(c.hideSecond);
        // The cases share one world, so what an earlier case handed out has to be taken back
        // first.
        GiveCities(nullptr, 0, kForceCount);
        GiveCities(first, 0, c.firstCitiesTo);
        if (c.secondHoldsTheRest) {
            // With 45 cities held by the first realm this range is empty, and the second realm
            // gets nothing.
            GiveCities(second, c.firstCitiesTo, kVictoryCities);
        }
        // In the last case the first realm holds 0..43 and 45..49, 49 cities in all, and still
        // does not win because 44 has no owner.
        if (c.firstCitiesTo < kVictoryCities && !c.secondHoldsTheRest) {
            GiveCities(first, kVictoryCities, kForceCount);
        }
        // The corps exists in each case, also where it holds nothing. It must not count as a
        // second shown realm, or hiding the other realm would leave no victor.
        CForceData* corps = world.AddForce(2, world.AddPerson(2, kStatusCommander));
        corps->SetTopForce(first);
        // This has to follow the handing out above, which has just given city 44 to the second
        // realm.
        if (c.corpsHoldsTheLast) {
            GiveCities(corps, kVictoryCities - 1, kVictoryCities);
        }
        CForceData* victor = FindVictorForce();
        EXPECT_EQ(victor, c.victor < 0 ? nullptr : GetForceData(c.victor));
    }
}

TEST_F(PlayCycleTest, YearLimitEndsTheGameFrom350WithMessage7142) {
    // 349 is the last year that passes; 351 shows that the limit is a threshold and not a single
    // year.
    for (int year : {349, 350, 351}) {
        SCOPED_TRACE(year);
        recorder.calls.clear();
        SetDate(year, 5, 11);
        const int reached = CheckYearLimit();
        if (year < 350) {
            EXPECT_EQ(reached, 0);
            EXPECT_TRUE(recorder.calls.empty());
            continue;
        }
        EXPECT_EQ(reached, 1);
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].op, "ShowNarration");
        EXPECT_EQ(recorder.calls[0].id, kYearLimitMessage);
        EXPECT_EQ(recorder.calls[0].numbers, std::vector<int>{year});
        EXPECT_EQ(recorder.calls[0].values, (std::vector<int>{165, 27}));
    }
}

TEST_F(PlayCycleTest, CalendarOffersTheEventListsOfTheTurnsItOpens) {
    using Lists = std::vector<std::vector<int32_t>>;
    const std::vector<int32_t> turn = {0, 1, 14, 15, 16, 18, 5};
    // An offer without ids is still recorded, so {turn, month} expects two entries, the second of
    // them empty.
    const std::vector<int32_t> month = {};
    const std::vector<int32_t> quarter = {24, 25};
    const std::vector<int32_t> second = {26, 12, 13, 8, 11, 10};
    const std::vector<int32_t> late = {20, 21, 22, 23};
    struct Case {
        const char* name;
        int year, month, day;
        int sinceStart;  // days since the scenario's start
        Lists lists;
        bool yearFlag;
    };
    const Case cases[] = {
        {"day 11", 200, 3, 11, 400, {turn}, false},
        {"day 21", 200, 3, 21, 400, {turn}, false},
        {"the first day of the count opens nothing", 130, 1, 1, 0, {turn}, false},
        {"month 2", 200, 2, 1, 400, {turn, month}, false},
        {"month 4", 200, 4, 1, 400, {turn, month, quarter, second, late}, false},
        {"month 1", 201, 1, 1, 400, {turn, month, quarter, second, late}, true},
        {"a quarter within 30 days of the start",
         200,
         7,
         1,
         29,
         {turn, month, quarter, second},
         false},
        {"a quarter 30 days after the start",
         200,
         7,
         1,
         30,
         {turn, month, quarter, second, late},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDate(c.year, c.month, c.day);
        // The start is moved and the date kept, so the same 1 July can lie 29 days after the
        // start, without the late list, or 30 days after it, with that list.
        GetScenarioInfo().startDay = GetGameState().currentDay - c.sinceStart;
        standIns.eventLists.clear();
        // The flags as the calendar holds them when it offers its lists.
        std::vector<std::vector<bool>> flags;
        // A failed ASSERT leaves only this lambda, not the test; the check below that some flags
        // were seen catches a hook that never got past it.
        standIns.onEvents = [&flags](const std::vector<int32_t>&, CProcess* linker) {
            auto* calendar = dynamic_cast<CCalendarProcess*>(linker);
            ASSERT_NE(calendar, nullptr);
            flags.push_back(
                {calendar->OpensMonth(), calendar->OpensQuarter(), calendar->OpensYear()});
        };
        RunCalendar();
        EXPECT_EQ(standIns.eventLists, c.lists);
        EXPECT_FALSE(HasPendingGameMode());
        ASSERT_FALSE(flags.empty());
        // The flags follow from the number of lists: one is a plain turn, two add the month, more
        // add the quarter. They must read the same at each offer, so the calendar has to set them
        // before its first list.
        const std::vector<bool> expected = {c.lists.size() > 1, c.lists.size() > 2, c.yearFlag};
        for (const std::vector<bool>& seen : flags) {
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST_F(PlayCycleTest, CalendarEndsTheGameBeforeAnyEvent) {
    struct Case {
        const char* name;
        int year;
        uint16_t flagsA;
        int victor;  // -1 none; else the realm that holds cities 0..44
        bool playerVictor;
        int mode;  // -1: the turn goes on
    };
    const Case cases[] = {
        {"the game ended (bit 0)", 200, 0x1, -1, false, kGameModeLogo},
        {"the game ended (bit 1)", 200, 0x2, -1, false, kGameModeLogo},
        {"a player's victory", 200, 0, 0, true, kGameModeEnding},
        {"a computer's victory", 200, 0, 1, false, kGameModeLogo},
        {"the year 350", 350, 0, -1, false, kGameModeLogo},
        {"the year 349", 349, 0, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDate(c.year, 3, 11);
        // Assigned, not or-ed: the case of the year 350 leaves bit 0x4 set, and the one of 349
        // after it must start without it.
        GetGameState().flagWordA = c.flagsA;
        GiveCities(nullptr, 0, kForceCount);
        first->SetPlayerControlled(c.playerVictor);
        if (c.victor >= 0) {
            GiveCities(GetForceData(c.victor), 0, kVictoryCities);
        }
        standIns.eventLists.clear();
        recorder.calls.clear();
        RunCalendar();
        // The last case expects -1 right after one that asked for the logo, so a request must be
        // gone once it is taken.
        EXPECT_EQ(TakeRequestedGameMode(), c.mode);
        // Lists are missing exactly where a mode is requested, which puts the checks for the
        // game's end ahead of the first offer.
        EXPECT_EQ(standIns.eventLists.empty(), c.mode >= 0);
        const bool limit = c.year >= 350;
        EXPECT_EQ((GetGameState().flagWordA & 0x4) != 0, limit);
        EXPECT_EQ(recorder.Ids(),
                  limit ? std::vector<uint32_t>{kYearLimitMessage} : std::vector<uint32_t>{});
    }
}

TEST_F(PlayCycleTest, GameEndedByTheQuarterEventsSkipsTheRestOfTheTurn) {
    SetDate(200, 4, 1);
    // Without the main map there would be no refresh in any case, and the last check would prove
    // nothing.
    messages.mainMap = true;
    standIns.onEvents = [](const std::vector<int32_t>& ids, CProcess*) {
        // 26 opens the fourth list of 1 April, after turn, month and quarter. The month list is
        // empty, so ids[0] may be read only after the test for emptiness.
        if (!ids.empty() && ids[0] == 26) {
            GetGameState().flagWordA |= 0x1;
        }
    };
    RunCalendar();
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeLogo);
    EXPECT_EQ(standIns.eventLists.size(), 4u) << "no list at the turn's end";
    EXPECT_TRUE(screen.CallsStartingWith("refresh all").empty());
}

TEST_F(PlayCycleTest, CalendarRefreshesTheMainMapWholeAtTheTurnsEnd) {
    for (bool mainMap : {false, true}) {
        SCOPED_TRACE(mainMap);
        messages.mainMap = mainMap;
        screen.calls.clear();
        RunCalendar();
        EXPECT_EQ(screen.CallsStartingWith("refresh all").size(), mainMap ? 1u : 0u);
    }
}

TEST_F(PlayCycleTest, CycleRunsCalendarTutorialForceTurnsAndTheDaysThenTheNextCalendar) {
    fixtures::ScratchFolder scratch;
    fixtures::ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    const int start = GetGameState().currentDay;
    EXPECT_EQ(flowtest::PlayTurnCycles(2), 2);
    const std::string view = "view " + std::to_string(static_cast<int>(FlowView::MainMap));
    ASSERT_GE(screen.calls.size(), 2u);
    EXPECT_EQ(screen.calls[0], view);
    EXPECT_EQ(screen.calls[1], "clear log");
    // The two turns open on 11 and 21 March, neither of which starts a month, so both log the same
    // lines.
    const std::vector<std::string> cycle = {"events 0 1 14 15 16 18 5", "tutorial events",
                                            "preparation", "thinker 0", "thinker 1"};
    std::vector<std::string> expected = cycle;
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(standIns.log, expected);
    EXPECT_EQ(GetGameState().currentDay, start + 20) << "two turns of ten days";
}

TEST_F(PlayCycleTest, LoadedGameResumesAtTheForceTurnsAndAModeRequestUnwinds) {
    CKeldDataList list;
    // The expected log has thinker 1 but no thinker 0: with this realm as the only player force,
    // the resumed round starts at it and not at realm 0.
    list.AddTail(second);
    GetGameState().SetPlayerForces(list);
    standIns.onStep = [](const std::string& line) {
        if (line == "thinker 1") {
            SetGameMode(kGameModeEnding);
        }
    };
    Host host([](CProcess* parent) { return new CPlayProcess(parent, true); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    EXPECT_EQ(standIns.log, std::vector<std::string>{"thinker 1"})
        << "no calendar first; the request ends the cycle at the play process's next step";
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeEnding);
}

}  // namespace
