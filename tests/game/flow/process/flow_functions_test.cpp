#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/flow/process/flow_calendar.h"
#include "game/flow/process/flow_messages.h"
#include "game/world/records/data_list.h"
#include "game/world/records/game_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "tests/game/flow/recording_messages.h"

namespace {

using flowtest::RecordingMessages;

// Puts the day counter and the scenario's start day back after each test.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDay_ = GetGameState().currentDay;
        savedStart_ = GetScenarioInfo().startDay;
    }
    void TearDown() override {
        GetGameState().currentDay = savedDay_;
        GetScenarioInfo().startDay = savedStart_;
    }

private:
    int32_t savedDay_ = 0;
    int32_t savedStart_ = 0;
};

TEST_F(CalendarTest, CurrentDateFollowsTheDayCounter) {
    struct Case {
        int32_t day;
        int year, month, dayOfMonth;
    };
    const Case cases[] = {
        {0, 130, 1, 1},     {29, 130, 1, 30}, {30, 130, 2, 1},
        {359, 130, 12, 30}, {360, 131, 1, 1}, {CGameState::DayOf(190, 7, 15), 190, 7, 15},
    };
    for (const Case& c : cases) {
        GetGameState().currentDay = c.day;
        EXPECT_EQ(GetCurrentYear(), c.year) << "day " << c.day;
        EXPECT_EQ(GetCurrentMonth(), c.month) << "day " << c.day;
        EXPECT_EQ(GetCurrentDay(), c.dayOfMonth) << "day " << c.day;
    }
}

TEST_F(CalendarTest, PeriodIsDueFromTheDelayOnInTheFirstTenDaysOfThePeriod) {
    struct Case {
        int32_t today;
        int delay, period, offset;
        bool due;
    };
    // The scenario starts on day 1000; 1035 and 1080 are multiples of 45.
    const Case cases[] = {
        // The delay: due from start + delay on.
        {1004, 5, 0, 0, false},
        {1005, 5, 0, 0, true},
        {999, 0, 0, 0, false},
        {1000, INT_MAX, 0, 0, false},
        // A period of 10 or less is due every day, whatever the remainder.
        {1045, 0, 10, 0, true},
        {1045, 0, 0, 0, true},
        {1045, 0, -45, 0, true},
        // Period 45: the first ten days of each period.
        {1035, 0, 45, 0, true},
        {1044, 0, 45, 0, true},
        {1045, 0, 45, 0, false},
        {1079, 0, 45, 0, false},
        {1080, 0, 45, 0, true},
        {1055, 0, 11, 0, false},  // 1055 mod 11 = 10
        // The offset shifts the phase.
        {1045, 0, 45, 35, true},
        {1045, 0, 45, -10, true},
        {1045, 0, 45, 25, false},
        // A sum below 0 counts from its true remainder: -5 lies 40 days in.
        {1045, 0, 45, -1050, false},
        {1045, 0, 45, -1085, true},
        // A large offset does not wrap: (1045 + INT_MAX) mod 45 = 2.
        {1045, 0, 45, INT_MAX, true},
        // Delay and period together: the period alone is not enough.
        {1035, 40, 45, 0, false},
    };
    GetScenarioInfo().startDay = 1000;
    for (const Case& c : cases) {
        GetGameState().currentDay = c.today;
        EXPECT_EQ(IsPeriodDue(c.delay, c.period, c.offset), c.due)
            << "day " << c.today << " delay " << c.delay << " period " << c.period << " offset "
            << c.offset;
    }
}

class FlowMessagesTest : public ::testing::Test {
protected:
    RecordingMessages api_;
    platform::ScopedService<IFlowMessages> useApi_{api_};
    CGameData square_;
    CGameData force_;
    CPersonData personRecord_;
    CPersonData* const person_ = &personRecord_;
};

TEST_F(FlowMessagesTest, EachFunctionPassesItsArgumentsToTheMessageApi) {
    api_.answer = true;
    EXPECT_TRUE(AskYesNoMessage("yes?"));
    api_.answer = false;
    EXPECT_FALSE(AskYesNoMessage("no?"));
    ShowMessage("narration", 165, 27);
    ShowSpokenMessage(person_, "spoken", 19, 0, 1);
    QueueMessageWithRecords("log line", 2, &square_, nullptr);
    QueueMessageWithRecords("with force", 1, &square_, &force_);
    CKeldDataList list;
    list.AddTail(&square_);
    list.AddTail(&force_);
    QueueRecordList(list);

    const auto& calls = api_.calls;
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].op, "AskYesNo");
    EXPECT_EQ(calls[0].text, "yes?");
    EXPECT_EQ(calls[1].text, "no?");
    EXPECT_EQ(calls[2].op, "ShowNarration");
    EXPECT_EQ(calls[2].text, "narration");
    EXPECT_EQ(calls[2].numbers, (std::vector<int>{165, 27}));
    EXPECT_EQ(calls[3].op, "ShowPersonMessage");
    EXPECT_EQ(calls[3].text, "spoken");
    EXPECT_EQ(calls[3].numbers, (std::vector<int>{19, 0, 1}));
    EXPECT_EQ(calls[3].records, (std::vector<const void*>{person_}));
    EXPECT_EQ(calls[4].op, "QueueMapMessage");
    EXPECT_EQ(calls[4].text, "log line");
    EXPECT_EQ(calls[4].numbers, (std::vector<int>{2}));
    EXPECT_EQ(calls[4].records, (std::vector<const void*>{&square_, nullptr}));
    EXPECT_EQ(calls[5].records, (std::vector<const void*>{&square_, &force_}));
    EXPECT_EQ(calls[6].op, "QueueMapRecordList");
    EXPECT_EQ(calls[6].records, (std::vector<const void*>{&square_, &force_}));
}

TEST_F(FlowMessagesTest, WithoutAMainMapOnlyTheQueuesStaySilent) {
    api_.mainMap = false;
    CKeldDataList list;
    list.AddTail(&square_);
    QueueMessageWithRecords("log line", 1, &square_, &force_);
    QueueRecordList(list);
    EXPECT_TRUE(api_.calls.empty());

    // Texts shown at once and questions do not need the map.
    EXPECT_TRUE(AskYesNoMessage("yes?"));
    ShowMessage("narration", 6, 27);
    ShowSpokenMessage(person_, "spoken", 165, 0, 1);
    ASSERT_EQ(api_.calls.size(), 3u);
    EXPECT_EQ(api_.calls[0].op, "AskYesNo");
    EXPECT_EQ(api_.calls[1].op, "ShowNarration");
    EXPECT_EQ(api_.calls[2].op, "ShowPersonMessage");
}

TEST(FlowMessagesUninstalled, RunSilentAndAnswerNo) {
    ASSERT_FALSE(platform::Service<IFlowMessages>::IsInstalled());
    CGameData record;
    CKeldDataList list;
    list.AddTail(&record);
    EXPECT_FALSE(AskYesNoMessage("yes?"));
    ShowMessage("narration", 165, 27);
    ShowSpokenMessage(nullptr, "spoken", 165, 0, 1);
    QueueMessageWithRecords("log line", 1, &record, nullptr);
    QueueRecordList(list);
}

}  // namespace
