/*
 * Covers the calendar, the flags and stamps of the game state, the scenario information, and the
 * reading of an 82-byte scenario head. A day number is the common currency: dates are derived from
 * it, and the scenario's start day is copied into the game state when a head loads. Loading also
 * sets the flags and the map size, so tests on the global objects use a fixture that resets them
 * before and after. Several tests give a short or oversized head and check that nothing global has
 * moved.
 */
#include "game/world/records/game_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/scenario_info.h"

namespace {

// A year has 360 days, a month 30 and a season 90, and day 0 is the first day of year 130. For
// 22410: 62 full years take 22320 days, giving 192, and the remaining 90 days lead to month 4, day
// 1, season 1. DayOf must turn each date back into the same day number.
TEST(Calendar, DaysToDates) {
    struct Case {
        int day;
        int year;
        int month;
        int dayOfMonth;
        int season;
    } cases[] = {
        {0, 130, 1, 1, 0},
        {359, 130, 12, 30, 3},
        {360, 131, 1, 1, 0},
        {89, 130, 3, 30, 0},
        {90, 130, 4, 1, 1},
        {22410, 192, 4, 1, 1},
        {250 * 360 - 1, 379, 12, 30, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGameState::YearOfDays(c.day), c.year) << c.day;
        EXPECT_EQ(CGameState::MonthOfDays(c.day), c.month) << c.day;
        EXPECT_EQ(CGameState::DayOfMonthOfDays(c.day), c.dayOfMonth) << c.day;
        EXPECT_EQ(CGameState::SeasonOfDays(c.day), c.season) << c.day;
        EXPECT_EQ(CGameState::DayOf(c.year, c.month, c.dayOfMonth), c.day);
    }
    EXPECT_EQ(CGameState::DayOf(130, 1, 1), 0);
    EXPECT_EQ(CGameState::DayOf(192, 4, 1), 22410);
}

// Zero and negative steps leave the day alone, though AddMonths still returns the current month.
// AdvanceDate takes its arguments as days, months, years.
TEST(Calendar, AdvanceOnlyForward) {
    CGameState s;
    s.currentDay = 100;
    EXPECT_EQ(s.AddMonths(0), s.GetMonth());
    s.AddMonths(-1);
    s.AddYears(-3);
    s.AddDays(0);
    EXPECT_EQ(s.currentDay, 100);
    // 1 year, then 2 months, then 5 days.
    EXPECT_EQ(s.AdvanceDate(5, 2, 1), CGameState::DayOfMonthOfDays(100 + 360 + 60 + 5));
    EXPECT_EQ(s.currentDay, 525);
}

// The expected values are the days left until the season's last day, rounded to tens. On 5-15
// there are 45 days left, which gives 50; on 1-1 there are 89, which gives 90. From autumn on, the
// summer count runs into the next year: 7-1 has 359 days left, giving 360.
TEST(Calendar, QuarterAndSummerEnds) {
    struct Case {
        int month;
        int day;
        int quarterEnd;
        int summerEnd;
    } cases[] = {
        {1, 1, 90, 180},   // spring: the rest of spring and all of summer
        {3, 30, 0, 90},    // last day of spring
        {5, 15, 50, 50},   // in summer
        {6, 30, 0, 0},     // last day of summer
        {7, 1, 90, 360},   // autumn: until next year's summer ends
        {12, 30, 0, 180},  // winter's last day
    };
    CGameState s;
    for (const Case& c : cases) {
        s.currentDay = CGameState::DayOf(190, c.month, c.day);
        EXPECT_EQ(s.DaysToQuarterEnd(), c.quarterEnd) << c.month << "-" << c.day;
        EXPECT_EQ(s.DaysToSummerEnd(), c.summerEnd) << c.month << "-" << c.day;
    }
}

// The 128 flags lie in four 32-bit words. Flag 127 is 3 * 32 + 31, the top bit of word 3, and flag
// 33 is bit 1 of word 1, value 2. Numbers outside 0 to 127 change nothing and return 0.
TEST(GameState, Flags) {
    CGameState s;
    EXPECT_EQ(s.SetGameFlagBit(127), 1);
    EXPECT_EQ(s.GetFlagWord(3), 0x80000000u);
    EXPECT_TRUE(s.TestGameFlag(127));
    EXPECT_FALSE(s.TestGameFlag(128));
    EXPECT_FALSE(s.TestGameFlag(-1));
    EXPECT_EQ(s.SetGameFlagBit(-1), 0);
    EXPECT_EQ(s.SetGameFlagBit(128), 0);
    EXPECT_EQ(s.ClearGameFlagBit(128), 0);
    s.SetGameFlagBit(33);
    EXPECT_EQ(s.GetFlagWord(1), 2u);
    EXPECT_EQ(s.ClearGameFlagBit(33), 1);
    EXPECT_EQ(s.GetFlagWord(1), 0u);
    // Word 4 is past the last one, so the write is dropped and reading it gives 0.
    s.SetFlagWord(4, 7);
    EXPECT_EQ(s.GetFlagWord(4), 0u);
    EXPECT_EQ(s.GetFlagWord(-1), 0u);
    // The mask picks the bits and the second argument sets or clears them: 9 on, then 1 off,
    // leaves 8.
    s.SetFlagsA(0x0009, true);
    s.SetFlagsA(0x0001, false);
    EXPECT_EQ(s.flagWordA, 0x0008);
    s.SetFlagsB(0x8000, true);
    EXPECT_EQ(s.flagWordB, 0x8000);
}

// The year after a stamp is half open: 1359 - 1000 = 359 days is still inside, 360 is not. Without
// a stamp the answer is no.
TEST(GameState, EventStamp) {
    CGameState s;
    EXPECT_FALSE(s.IsWithinYearOfStamp());
    s.currentDay = 1000;
    s.StampEventDay();
    s.currentDay = 1359;
    EXPECT_TRUE(s.IsWithinYearOfStamp());
    s.currentDay = 1360;
    EXPECT_FALSE(s.IsWithinYearOfStamp());
    s.CountEvent();
    EXPECT_EQ(s.eventCounter, 1);
}

// Each field is moved off its reset value first. Note that the stamp goes back to -1 and the
// market rate to 1, not to 0.
TEST(GameState, Reset) {
    CGameState s;
    s.SetGameFlagBit(5);
    s.currentDay = 77;
    s.marketRate = 9;
    s.dataVersion = 1;
    s.eventDayStamp = 3;
    s.Reset();
    EXPECT_EQ(s.GetFlagWord(0), 0u);
    EXPECT_EQ(s.currentDay, 0);
    EXPECT_EQ(s.eventDayStamp, -1);
    EXPECT_EQ(s.marketRate, 1);
    EXPECT_EQ(s.dataVersion, 0x39030131u);
}

// Names are compared as raw two-byte characters. Index 4 means the season of the current day:
// month 8 lies in season 2. Other indexes outside 0 to 3 give an empty name.
TEST(GameState, SeasonNames) {
    CGameState s;
    EXPECT_EQ(s.SeasonName(0), "\xAC\x4B");
    EXPECT_EQ(s.SeasonName(3), "\xA5\x56");
    EXPECT_EQ(s.SeasonName(5), "");
    EXPECT_EQ(s.SeasonName(-1), "");
    s.currentDay = CGameState::DayOf(190, 8, 1);
    EXPECT_EQ(s.SeasonName(4), s.SeasonName(2));
}

// The game state, scenario information and map size are shared by the whole process, so whatever
// one test loads would leak into the next without both resets.
class GlobalStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GetGameState().Reset();
        GetScenarioInfo().Clear();
    }
    void TearDown() override {
        GetGameState().Reset();
        GetScenarioInfo().Clear();
        SetMapSize(0, 0);
    }
};

TEST_F(GlobalStateFixture, DateComparisonsAndElapsed) {
    GetScenarioInfo().startDay = CGameState::DayOf(190, 1, 1);
    // One day before the start, so the plain difference is -1; elapsed days are held at 0.
    // Advancing by 11 then gives -1 + 11 = 10.
    GetGameState().currentDay = CGameState::DayOf(189, 12, 30);
    EXPECT_EQ(GetDaysElapsed(), 0);
    EXPECT_TRUE(IsCurrentDateOnOrBefore(189, 12, 30));
    EXPECT_FALSE(IsCurrentDateOnOrAfter(190, 1, 1));
    EXPECT_TRUE(IsStartDateOnOrAfter(190, 1, 1));
    EXPECT_TRUE(IsStartDateOnOrBefore(190, 1, 1));
    EXPECT_FALSE(IsStartDateOnOrBefore(189, 12, 30));
    AdvanceGameDate(11, 0, 0);
    EXPECT_EQ(GetDaysElapsed(), 10);
    SetGameFlag(70, true);
    EXPECT_TRUE(GetGameState().TestGameFlag(70));
    SetGameFlag(70, false);
    EXPECT_FALSE(GetGameState().TestGameFlag(70));
}

TEST(ScenarioInfo, ClearAndFields) {
    CScenarioInfo info;
    // Colours are stored as bytes, where 255 means none and reads as -1. A city outside the table
    // gives -1 too.
    EXPECT_EQ(info.GetCityColour(0), -1);
    info.cityColours[3] = 7;
    EXPECT_EQ(info.GetCityColour(3), 7);
    EXPECT_EQ(info.GetCityColour(50), -1);
    EXPECT_EQ(info.GetCityColour(-1), -1);
    info.coalitionCounter = 3;
    EXPECT_EQ(info.LowerCoalitionCounter(2), 1);
    // The counter stands at 1 here, and taking 5 away stops at 0 instead of going negative.
    EXPECT_EQ(info.LowerCoalitionCounter(5), 0);
    info.startDay = CGameState::DayOf(194, 6, 11);
    EXPECT_EQ(info.GetStartYear(), 194);
    EXPECT_EQ(info.GetStartMonth(), 6);
    info.SetTitle("abc");
    EXPECT_EQ(info.GetTitle(), "abc");
    info.Clear();
    EXPECT_EQ(info.GetTitle(), "");
    EXPECT_EQ(info.startDay, 0);
    EXPECT_EQ(info.cityColours[3], 255);
}

TEST(ScenarioInfo, LongTitleIsCutAtACharacter) {
    CScenarioInfo info;
    // 30 ASCII bytes and then a two-byte character that would not fit.
    info.SetTitle(std::string(30, 'a') + "\xAC\x4B" + "zz");
    EXPECT_EQ(info.GetTitle(), std::string(30, 'a'));
    info.SetTitle(std::string(40, 'b'));
    EXPECT_EQ(info.GetTitle(), std::string(31, 'b'));
    EXPECT_EQ(info.title[31], '\0');
}

class Messages : public IMessageTextSource {
public:
    std::string MessageText(int32_t id) override {
        return std::string("m").append(std::to_string(id));
    }
};

// Builds a head in the order the loader reads it: 4 bytes for the first word, 16 for the flag
// words, 12 for six 16-bit fields and 50 for the city colours, 82 in all. The closing checks catch
// a field added or left out. The last flag word has its top bit set, which is flag 127.
std::vector<uint8_t> MakeHead(int number, int kind, int start, int width = 120, int height = 90) {
    std::vector<uint8_t> head(82);
    CByteCursor c(head.data(), head.size());
    WriteU32(c, 0xCAFE0001);
    for (uint32_t f : {1u, 2u, 3u, 0x80000000u}) {
        WriteU32(c, f);
    }
    WriteU16(c, number);
    // Kind and scenario byte share one 16-bit field: the kind is the high byte, 0x5A the low one.
    WriteU16(c, (kind << 8) | 0x5A);
    WriteU16(c, start);
    WriteU16(c, 4);
    WriteU16(c, width);
    WriteU16(c, height);
    for (int i = 0; i < 50; ++i) {
        WriteU8(c, i == 0 ? 255 : i);
    }
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.Remaining(), 0u);
    return head;
}

TEST_F(GlobalStateFixture, LoadScenarioHead) {
    Messages messages;
    // The head carries no text. Title and description are looked up by message number, so a source
    // must be installed before loading.
    platform::ScopedService<IMessageTextSource> use(messages);
    struct Case {
        int kind;
        const char* title;
        const char* description;
    } cases[] = {{1, "m6", "m7"}, {2, "m66", "m67"}};
    for (const Case& k : cases) {
        const std::vector<uint8_t> head = MakeHead(3, k.kind, 22410);
        CByteCursor c(head.data(), head.size());
        CScenarioInfo& info = GetScenarioInfo();
        ASSERT_TRUE(info.LoadScenarioHead(c));
        EXPECT_EQ(c.Position(), 82u);
        EXPECT_EQ(info.scenarioWord, 0xCAFE0001u);
        EXPECT_EQ(info.scenarioNumber, 3);
        EXPECT_EQ(info.scenarioKind, k.kind);
        EXPECT_EQ(info.scenarioByte, 0x5A);
        EXPECT_EQ(info.startDay, 22410);
        EXPECT_EQ(info.coalitionCounter, 4);
        EXPECT_EQ(info.GetCityColour(0), -1);
        EXPECT_EQ(info.GetCityColour(49), 49);
        EXPECT_EQ(info.GetTitle(), k.title);
        EXPECT_EQ(info.GetDescription(), k.description);
        EXPECT_EQ(GetGameState().currentDay, 22410);
        EXPECT_TRUE(GetGameState().TestGameFlag(127));
        EXPECT_EQ(GetGameState().GetFlagWord(1), 2u);
        EXPECT_EQ(GetMapWidth(), 120);
        EXPECT_EQ(GetMapHeight(), 90);
    }
}

// A head read for its fields alone (a screen showing a scenario that is
// not loaded) leaves the loaded scenario, the game state and the map as
// they are.
TEST_F(GlobalStateFixture, ReadingAHeadsFieldsStoresNothing) {
    struct Case {
        int kind;
        std::size_t bytes;
        bool read;
        int titleMessage;
    } cases[] = {{1, 82, true, 6}, {2, 82, true, 66}, {1, 81, false, 0}};
    // A size of 1 by 1 differs from the 0 by 0 in the head, so a stray write to the map would
    // show.
    SetMapSize(1, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind * 1000 + static_cast<int>(k.bytes));
        // A map of 0 by 0 is accepted here because reading the fields does not check the size;
        // LoadScenarioHead does.
        const std::vector<uint8_t> head = MakeHead(3, k.kind, 22410, 0, 0);
        CByteCursor c(head.data(), k.bytes);
        ScenarioHeadFields fields;
        ASSERT_EQ(ReadScenarioHeadFields(c, fields), k.read);
        EXPECT_EQ(c.Failed(), !k.read);
        // The start day lies within the 81 bytes that are present, yet a failed read must leave
        // the fields at 0, not half filled.
        EXPECT_EQ(fields.startDay, k.read ? 22410 : 0);
        EXPECT_EQ(fields.number, k.read ? 3 : 0);
        if (k.read) {
            EXPECT_EQ(fields.TitleMessage(), k.titleMessage);
            EXPECT_EQ(fields.KindByte(), 0x5A);
            EXPECT_EQ(fields.cityColours[49], 49);
        }
        EXPECT_EQ(GetScenarioInfo().startDay, 0);
        EXPECT_EQ(GetGameState().currentDay, 0);
        EXPECT_EQ(GetGameState().GetFlagWord(3), 0u);
        EXPECT_EQ(GetMapWidth(), 1);
    }
}

// Loading is all or nothing. Only the last colour byte is missing, so the day, flags and map size
// could already have been read, but none of them may be applied.
TEST_F(GlobalStateFixture, ShortScenarioHeadChangesNothing) {
    const std::vector<uint8_t> head = MakeHead(3, 1, 500);
    CByteCursor c(head.data(), 81);
    SetMapSize(1, 1);
    EXPECT_FALSE(GetScenarioInfo().LoadScenarioHead(c));
    EXPECT_TRUE(c.Failed());
    EXPECT_EQ(GetScenarioInfo().startDay, 0);
    EXPECT_EQ(GetGameState().currentDay, 0);
    EXPECT_EQ(GetGameState().GetFlagWord(3), 0u);
    EXPECT_EQ(GetMapWidth(), 1);
}

// The square table holds 40,000 squares: a head whose map has more would
// number squares past the table's end, and one without width or height would
// divide by zero.
TEST_F(GlobalStateFixture, ScenarioHeadMapMustFitTheSquareTable) {
    // 200 x 200 is exactly 40,000 and fits; 201 x 200 is 40,200 and does not. 65535 x 65535
    // exceeds a signed 32-bit number, so a product kept in one could turn negative and slip under
    // the limit.
    struct Case {
        int width;
        int height;
        bool ok;
    } cases[] = {{200, 200, true}, {201, 200, false}, {65535, 65535, false},
                 {40000, 1, true}, {0, 100, false},   {100, 0, false}};
    for (const Case& k : cases) {
        // Both resets belong inside the loop: an accepted head leaves its map size and day 500
        // behind, and a refused one must show 1 and 0.
        SetMapSize(1, 1);
        GetGameState().Reset();
        const std::vector<uint8_t> head = MakeHead(3, 1, 500, k.width, k.height);
        CByteCursor c(head.data(), head.size());
        EXPECT_EQ(GetScenarioInfo().LoadScenarioHead(c), k.ok) << k.width << "x" << k.height;
        EXPECT_EQ(GetMapWidth(), k.ok ? k.width : 1);
        EXPECT_EQ(GetGameState().currentDay, k.ok ? 500 : 0);
    }
}

}  // namespace
