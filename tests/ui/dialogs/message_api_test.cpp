// The message API: per function, a record on the main map, a window or
// nothing, by whether the map is shown and in message-list mode; the log
// lines and the progress log; the list mode itself.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/process/front_end.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/message_recorders.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/progress_log.h"
#include "ui/toolkit_services.h"

namespace {

using msgtest::CallList;

// A world of two forces, a unit each, a building and a city, and a person
// who serves the first force in its city.
struct Records {
    // Setup order matters, since later records are built from earlier ones: a force needs its
    // ruler, the city its force, and a unit both a force and a leader.
    Records() {
        CPersonData* ruler = world.AddPerson(1, kStatusRuler);
        ruler->SetFamilyNameText("Ka");
        ruler->SetGivenNameText("Ro");
        force = world.AddForce(0, ruler);
        // The log tests expect this colour back as the flag number of a line that names the force.
        force->SetColour(7);
        CPersonData* rival = world.AddPerson(2, kStatusRuler);
        rival->SetFamilyNameText("Ri");
        other = world.AddForce(1, rival);
        city = world.AddBuilding(0, force, -1, 3, 3, 100);
        building = world.AddBuilding(60, other, -1, 8, 8, 100);
        person = world.AddPerson(3, kStatusOfficer);
        person->SetFamilyNameText("Sa");
        person->SetGivenNameText("To");
        person->SetFace(42);
        // The city belongs to the first force, so this posting is what ties the officer to it. The
        // message tests rely on that when they expect the force's name beside his.
        person->SetStatusAt(city, kStatusOfficer);
        unit = world.AddUnit(0, force, person, 1000, 5, 5);
        rivalUnit = world.AddUnit(1, other, rival, 1000, 6, 5);
        square = world.Square(4, 6);
    }

    // The pointers below are filled from this world and serve for as long as the fixture keeps it.
    fixtures::SmallWorld world;
    CForceData* force = nullptr;
    CForceData* other = nullptr;
    CChiikiBuildingData* city = nullptr;
    CChiikiBuildingData* building = nullptr;
    CPersonData* person = nullptr;
    CUnitData* unit = nullptr;
    CUnitData* rivalUnit = nullptr;
    CSquareData* square = nullptr;
};

enum class MapState { kListMode, kShown, kNone };

class MessageApiTest : public ::testing::Test {
protected:
    // The mode is state shared by the whole process. Each test starts from 0, and the value found
    // here goes back in TearDown, so no test passes its mode on to the next.
    void SetUp() override { previousMode_ = SetMessageListMode(0); }
    void TearDown() override { SetMessageListMode(previousMode_); }

    // Runs the call with the map as stated; what it did, one line each call.
    std::string Run(MapState state, const std::function<void(Records&)>& call) {
        // The map's scroll and panel refresh come through the map requests;
        // the recorders install themselves over the toolkit's windows.
        CProgressLog log;
        // The services take the log by name here, so the log has to be declared first and outlive
        // them. Both are new for each run, which keeps lines from an earlier call out of this one.
        CToolkitServices services(log);
        CallList calls;
        msgtest::DialogRecorder dialogs(calls);
        msgtest::MediaRecorder media(calls);
        // Both other states run with mode 0. What separates them is whether a map recorder exists
        // during the call.
        SetMessageListMode(state == MapState::kListMode ? 1 : 0);
        if (state == MapState::kNone) {
            call(records_);
        } else {
            // The recorder lives just for this block, so the map counts as shown during the call
            // and is gone again before the lines are joined.
            msgtest::MapScreenRecorder map(calls);
            call(records_);
        }
        SetMessageListMode(0);
        // Calls are joined in the order they were made, with "; " between them, so two effects
        // read "QueueAnimeTacticEffect 4; QueueAnimeTacticEffect 4". A call that did nothing gives
        // an empty string, which is how the table states "nothing happens".
        std::string joined;
        for (const std::string& line : calls) {
            joined += (joined.empty() ? "" : "; ") + line;
        }
        return joined;
    }

    Records records_;
    int previousMode_ = 0;
};

struct ApiCase {
    const char* name;
    // The records come in as a parameter because the table is built once, while Run passes the
    // fixture's own records on each call.
    std::function<void(Records&)> call;
    // In list mode, with the map shown outside it, without a map.
    const char* listMode;
    const char* shown;
    const char* none;
};

TEST_F(MessageApiTest, EachFunctionQueuesOpensOrDoesNothingByTheMapsState) {
    const std::string text = "text";
    const std::vector<std::string> choices = {"a", "b"};
    // Three patterns run through the table. Functions with a window of their own open it even
    // without a map. Map functions queue in list mode and act at once, queue as well, or do
    // nothing when the map is shown, and do nothing without it. Questions and selections need an
    // answer immediately, so they open their dialog in all three states.
    const ApiCase cases[] = {
        {"ShowNarration", [&](Records&) { ShowNarration(text, 165, 27); }, "QueueAnimeMessage",
         "RunNarration", "RunNarration"},
        {"ShowPersonMessage", [&](Records& r) { ShowPersonMessage(text, r.person, 165, 0, 1); },
         "QueueAnimeMessage", "RunPersonMessage", "RunPersonMessage"},
        {"ShowNamedMessage", [&](Records&) { ShowNamedMessage("n", 3, text, 165, 0, ""); },
         "QueueAnimeMessage", "RunNamedMessage", "RunNamedMessage"},
        {"ShowStillNarration", [&](Records&) { ShowStillNarration(9, 2, text, 165, 27); },
         "QueueAnimeMessage", "RunStillNarration", "RunStillNarration"},
        {"PlayMovieOrQueue", [&](Records&) { PlayMovieOrQueue(8, false); }, "QueueAnimeNotify 9",
         "PlayMovie 8", "PlayMovie 8"},
        {"QueueMapMessage", [&](Records& r) { QueueMapMessage(text, 1, r.square, r.force); },
         "QueueAnimeLog", "QueueAnimeLog", ""},
        {"QueueMapMission",
         [&](Records& r) {
             CKeldDataList list;
             list.AddTail(r.unit);
             QueueMapMission(list);
         },
         "QueueAnimeMission", "QueueAnimeMission", ""},
        {"QueueMapPairMessage",
         [&](Records& r) { QueueMapPairMessage(text, r.person, r.unit, 7, 0, -1); },
         "QueueAnimeMapMessage", "", ""},
        {"ShowPersonMessageOrPair",
         [&](Records& r) {
             ShowPersonMessageOrPair(text, r.person, text, r.unit, 7, 0, 165, 0, 1);
         },
         "QueueAnimeMapMessage", "RunPersonMessage", ""},
        {"ShowPersonMessageOrLog",
         [&](Records& r) {
             ShowPersonMessageOrLog(text, r.person, text, 1, r.square, r.force, 165, 0, 1);
         },
         "QueueAnimeLog", "RunPersonMessage", ""},
        {"ShowNarrationOrQueue",
         [&](Records& r) { ShowNarrationOrQueue(text, text, 1, r.square, r.force, 165, 27); },
         "QueueAnimeLog", "RunNarration", ""},
        {"QueueMapMessageInListMode",
         [&](Records& r) { QueueMapMessageInListMode(text, 1, r.square, r.force); },
         "QueueAnimeLog", "", ""},
        {"ScrollMapTo", [&](Records& r) { ScrollMapTo(r.square, 0); }, "QueueAnimeNotify 8",
         "ScrollToSquare 1 0", ""},
        {"ScrollMapTo unit", [&](Records& r) { ScrollMapTo(r.unit, 0); }, "", "", ""},
        {"HideMapObject unit", [&](Records& r) { HideMapObject(r.unit); }, "QueueHideUnit",
         "HideUnitNow", ""},
        {"HideMapObject building", [&](Records& r) { HideMapObject(r.building); },
         "QueueAnimeHideBuilding", "HideBuildingNow", ""},
        {"HideMapObject city", [&](Records& r) { HideMapObject(r.city); }, "QueueAnimeHideBuilding",
         "HideBuildingNow", ""},
        // Only units and regional buildings are on the map to be hidden.
        {"HideMapObject person", [&](Records& r) { HideMapObject(r.person); }, "", "", ""},
        {"HideMapObject force", [&](Records& r) { HideMapObject(r.force); }, "", "", ""},
        {"UpdateMapObject unit", [&](Records& r) { UpdateMapObject(r.unit); }, "QueueAnimeUnit",
         "RefreshUnitFigure", ""},
        {"UpdateMapObject city", [&](Records& r) { UpdateMapObject(r.city); },
         "QueueAnimeBuildingUpdate", "UpdateBuildingNow", ""},
        {"UpdateMapObject person", [&](Records& r) { UpdateMapObject(r.person); }, "", "", ""},
        {"RefreshMainPanel", [&](Records&) { RefreshMainPanel(); }, "QueueAnimeNotify 12",
         "RefreshMainDlg", ""},
        {"QueueTacticEffects",
         [&](Records& r) {
             // Two targets are given so that the expected text can show one queued effect per
             // target; the next case gives none and expects no call.
             QueueTacticEffects(r.person, {r.unit, r.rivalUnit}, 4);
         },
         "QueueAnimeTacticEffect 4; QueueAnimeTacticEffect 4", "", ""},
        {"QueueTacticEffects empty", [&](Records& r) { QueueTacticEffects(r.person, {}, 4); }, "",
         "", ""},
        {"QueueUnitEncounter", [&](Records& r) { QueueUnitEncounter(r.unit, r.rivalUnit); },
         "QueueAnimeUnitEncounter", "", ""},
        {"QueueUnitEncounter invalid", [&](Records& r) { QueueUnitEncounter(r.unit, nullptr); }, "",
         "", ""},
        {"BlinkMapPoint", [&](Records& r) { BlinkMapPoint(r.square); }, "QueueAnimePoint 1 2",
         "MarkSquareOnPanel 1", ""},
        {"PauseGameSounds", [&](Records&) { PauseGameSounds(); }, "QueueAnimeNotify 11",
         "SaveMediaState 1", ""},
        {"ResumeGameSounds", [&](Records&) { ResumeGameSounds(); }, "QueueAnimeNotify 11",
         "RestoreMediaState", ""},
        {"AskYesNo", [&](Records&) { AskYesNo(text); }, "AskYesNo", "AskYesNo", "AskYesNo"},
        {"RunSelectDlg", [&](Records&) { RunSelectDlg(choices.data(), 2, text); }, "RunSelectDlg",
         "RunSelectDlg", "RunSelectDlg"},
        {"RunSelectDlgFromList", [&](Records&) { RunSelectDlgFromList(choices, text); },
         "RunSelectDlg", "RunSelectDlg", "RunSelectDlg"},
    };
    // Each case runs three times on the same records, so a call that altered them would affect the
    // runs after it. The recorders and the log, by contrast, are new each time.
    for (const ApiCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(MapState::kListMode, c.call), c.listMode);
        EXPECT_EQ(Run(MapState::kShown, c.call), c.shown);
        EXPECT_EQ(Run(MapState::kNone, c.call), c.none);
    }
}

// Unlike Run, which reduces calls to text, this fixture keeps the recorders as members for the
// whole test, with list mode on and a map present. Tests can then look into the queued records
// themselves.
class MessageRecordTest : public MessageApiTest {
protected:
    void SetUp() override {
        // The base has to go first: it saves the mode to restore and sets 0, which would undo the
        // 1 set on the next line if the order were swapped.
        MessageApiTest::SetUp();
        SetMessageListMode(1);
    }

    // Members are built in the order declared and destroyed in reverse. The log therefore precedes
    // the services that use it, and the call list precedes the two recorders that write to it.
    CProgressLog log_;
    CToolkitServices services_{log_};
    CallList calls_;
    msgtest::DialogRecorder dialogs_{calls_};
    msgtest::MapScreenRecorder map_{calls_};
};

TEST_F(MessageRecordTest, MessageRecordsCarryTheValuesTheirWindowWouldHaveOpenedWith) {
    ShowNarration("n", 165, 12);
    ShowPersonMessage("p", records_.person, 160, 3, 1);
    ShowPersonMessage("q", records_.person, 160, 19, 0);
    ShowStillNarrationStill(100, "s", 161, 5);
    ShowNamedMessage("Nm", 8, "m", 162, 4, "Sec");
    // Stopping here on a wrong count protects the fixed indexes below, which follow the order of
    // the five calls.
    ASSERT_EQ(map_.messages.size(), 5u);

    const AnimeMessage& narration = map_.messages[0];
    EXPECT_EQ(narration.text, "n");
    EXPECT_EQ(narration.face, -1);
    // A plain narration has no picture, and both picture fields say so with -1. The two numbers
    // passed after the text fill the first two values, and the third stays 0.
    EXPECT_EQ(narration.pictureKind, -1);
    EXPECT_EQ(std::vector<int>(narration.values, narration.values + 3),
              (std::vector<int>{165, 12, 0}));

    const AnimeMessage& spoken = map_.messages[1];
    EXPECT_EQ(spoken.name, records_.person->FullNameText());
    EXPECT_FALSE(spoken.name.empty());
    EXPECT_EQ(spoken.face, 42);
    // For a speaker the middle value is -1 and the number after 160 goes into the third place. A
    // narration puts its second number in the middle instead, so the two layouts are not
    // interchangeable.
    EXPECT_EQ(std::vector<int>(spoken.values, spoken.values + 3), (std::vector<int>{160, -1, 3}));
    // The last argument of the call, 1, asks for the force's name. The check below that it isn't
    // empty keeps two empty strings from passing as a match.
    EXPECT_EQ(spoken.secondName, records_.force->NameText());
    EXPECT_FALSE(spoken.secondName.empty());
    // Without the force flag there is no second name.
    EXPECT_EQ(map_.messages[2].secondName, "");

    const AnimeMessage& still = map_.messages[3];
    EXPECT_EQ(still.face, 100);
    // The still's number travels in the face field, so this kind is what tells 100 apart from a
    // person's face.
    EXPECT_EQ(still.pictureKind, 3);
    EXPECT_EQ(std::vector<int>(still.values, still.values + 3), (std::vector<int>{161, 5, 0}));

    const AnimeMessage& named = map_.messages[4];
    EXPECT_EQ(named.name, "Nm");
    EXPECT_EQ(named.secondName, "Sec");
    EXPECT_EQ(named.face, 8);
    EXPECT_EQ(std::vector<int>(named.values, named.values + 3), (std::vector<int>{162, -1, 4}));
}

TEST_F(MessageRecordTest, AQueuedNarrationKeepsItsWholeText) {
    const std::string text(700, 'x');
    ShowNarration(text, 165, 27);
    // In list mode this one becomes a log line, not a message, so the count below stays at 1. The
    // text of 700 bytes is far beyond the 119 a log line keeps, which shows that the limit does
    // not apply to queued messages.
    ShowNarrationOrQueue(text, text, 1, records_.square, nullptr, 165, 27);
    ASSERT_EQ(map_.messages.size(), 1u);
    EXPECT_EQ(map_.messages[0].text, text);
}

TEST_F(MessageRecordTest, LogLinesAreCutAt119BytesOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::string kept;
    };
    const std::string ascii118(118, 'a');
    // The limit counts bytes. With 118 letters in front, the pair takes bytes 119 and 120, so a
    // cut at 119 would split it and both bytes go. With 117 in front, the pair ends exactly at 119
    // and stays, and just the "b" is lost.
    const Case cases[] = {
        {std::string(119, 'a'), std::string(119, 'a')},
        {std::string(130, 'a'), std::string(119, 'a')},
        // A two-byte character across the limit goes whole.
        {ascii118 + "\xA4\xA4" + "b", ascii118},
        {std::string(117, 'a') + "\xA4\xA4" + "b", std::string(117, 'a') + "\xA4\xA4"},
    };
    for (const Case& c : cases) {
        // Both stores are emptied because each case expects a single line at index 0 in each of
        // them. The map's line and the progress log's entry have to be cut alike.
        map_.logs.clear();
        log_.ClearProgressLog();
        ASSERT_TRUE(QueueMapMessage(c.text, 1, records_.square, records_.force));
        ASSERT_EQ(map_.logs.size(), 1u);
        EXPECT_EQ(map_.logs[0].text, c.kept);
        std::vector<const CProgressLogEntry*> entries;
        ASSERT_EQ(log_.CollectProgressLog(entries, 2), 1);
        EXPECT_EQ(entries[0]->text, c.kept);
    }
}

TEST_F(MessageRecordTest, ALogLineNamesTheFlagOfAValidForceOnly) {
    QueueMapMessage("a", 1, records_.square, records_.force);
    // A person stands where a force is expected. The line is still accepted, but its flag number
    // is -1, the same as for a null pointer.
    QueueMapMessage("b", 2, records_.unit, records_.person);
    QueueMapMessage("c", 1, records_.square, nullptr);
    ASSERT_EQ(map_.logs.size(), 3u);
    EXPECT_EQ(map_.logs[0].flagNumber, 7);
    EXPECT_EQ(map_.logs[0].subject, records_.square);
    EXPECT_EQ(map_.logs[0].level, 1);
    EXPECT_EQ(map_.logs[1].flagNumber, -1);
    EXPECT_EQ(map_.logs[2].flagNumber, -1);
    std::vector<const CProgressLogEntry*> entries;
    // Asking for levels up to 2 takes in the level 2 line as well as the two of level 1, in the
    // order they were logged.
    ASSERT_EQ(log_.CollectProgressLog(entries, 2), 3);
    EXPECT_EQ(entries[0]->flagNumber, 7);
    EXPECT_EQ(entries[1]->level, 2);
    EXPECT_EQ(entries[1]->flagNumber, -1);
}

TEST_F(MessageRecordTest, ALineWithAnInvalidSubjectIsNeitherQueuedNorLogged) {
    EXPECT_FALSE(QueueMapMessage("a", 1, nullptr, records_.force));
    CPersonData* empty = records_.world.AddPerson(9, kStatusOfficer);
    // Cleared and given index -1, this person is a non-null pointer to an invalid record, so a
    // null check alone would let it through as a subject.
    empty->Clear();
    empty->SetIndex(-1);
    EXPECT_FALSE(ShowNarrationOrQueue("w", "l", 1, empty, records_.force, 165, 27));
    EXPECT_TRUE(map_.logs.empty());
    // The empty call list also rules out a window: in list mode a refused line doesn't fall back
    // to showing its narration text.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(log_.GetCount(), 0);
}

TEST_F(MessageRecordTest, TheNarrationOrQueueLogsItsListTextWhatever) {
    // The panel filters by level when it plays the line; the log keeps
    // every line it was given.
    EXPECT_TRUE(
        ShowNarrationOrQueue("window", "list", 2, records_.square, records_.force, 165, 27));
    std::vector<const CProgressLogEntry*> entries;
    ASSERT_EQ(log_.CollectProgressLog(entries, 2), 1);
    EXPECT_EQ(entries[0]->text, "list");
    EXPECT_TRUE(dialogs_.windows.empty());
}

TEST_F(MessageRecordTest, AScrollIsQueuedAtTheSquaresScreenCentre) {
    ScrollMapTo(records_.square, 1);
    ASSERT_EQ(map_.notifyValues.size(), 1u);
    CIntPoint centre(4, 6);
    // The point is converted in place: it goes in as the square's column and row and comes out in
    // screen coordinates.
    SquareCenterToScreen(centre);
    // One integer carries both coordinates, y in the upper 16 bits and x in the lower. An x of 10
    // and a y of 2 would give 2 * 65536 + 10 = 131082. The halves stay apart as long as x lies
    // between 0 and 65535.
    EXPECT_EQ(map_.notifyValues[0], (centre.y << 16) | centre.x);
    // Only a square can be scrolled to.
    ScrollMapTo(records_.unit, 1);
    EXPECT_EQ(map_.notifyValues.size(), 1u);
}

TEST_F(MessageRecordTest, APairMessagePassesItsValuesUnchanged) {
    QueueMapPairMessage("t", records_.person, records_.unit, 7, 1, -1);
    // In list mode the second text and the numbers 3, 4 and 5 go into the pair. The window text
    // "w" and the trailing 0 and 1 are not used for it.
    ShowPersonMessageOrPair("w", records_.person, "l", records_.city, 3, 4, 5, 0, 1);
    ASSERT_EQ(map_.pairs.size(), 2u);
    EXPECT_EQ(map_.pairs[0].text, "t");
    EXPECT_EQ(map_.pairs[0].speaker, records_.person);
    EXPECT_EQ(map_.pairs[0].anchor, records_.unit);
    EXPECT_EQ(std::vector<int>({map_.pairs[0].a, map_.pairs[0].b, map_.pairs[0].c}),
              (std::vector<int>{7, 1, -1}));
    EXPECT_EQ(map_.pairs[1].text, "l");
    EXPECT_EQ(map_.pairs[1].anchor, records_.city);
    EXPECT_EQ(std::vector<int>({map_.pairs[1].a, map_.pairs[1].b, map_.pairs[1].c}),
              (std::vector<int>{3, 4, 5}));
}

TEST_F(MessageApiTest, OutsideListModeThePairsCIsTheWindowsSound) {
    CallList calls;
    msgtest::DialogRecorder dialogs(calls);
    msgtest::MapScreenRecorder map(calls);
    // The same function outside list mode takes the other half of its arguments: text "w" and the
    // values 150, 19 and 1. The numbers 3 and 4 do not reach the window. The argument holding 150
    // is thus shared by both forms, and changing it for one changes the other.
    ShowPersonMessageOrPair("w", records_.person, "l", records_.city, 3, 4, 150, 19, 1);
    ASSERT_EQ(dialogs.windows.size(), 1u);
    EXPECT_EQ(dialogs.windows[0].text, "w");
    EXPECT_EQ(dialogs.windows[0].person, records_.person);
    EXPECT_EQ(dialogs.windows[0].values, (std::vector<int>{150, 19, 1}));
}

TEST_F(MessageApiTest, ASelectionWithoutChoicesRunsNoDialogAndAnswersMinusOne) {
    CallList calls;
    msgtest::DialogRecorder dialogs(calls);
    // The recorder has answers of 1 ready, so a -1 below cannot have come from a dialog that ran
    // after all.
    dialogs.selectAnswers = {1, 1, 1};
    const std::string items[] = {"a", "b", "c"};
    EXPECT_EQ(RunSelectDlg(items, 0, "c"), -1);
    EXPECT_EQ(RunSelectDlg(items, -3, "c"), -1);
    EXPECT_EQ(RunSelectDlg(nullptr, 2, "c"), -1);
    EXPECT_EQ(RunSelectDlgFromList({}, "c"), -1);
    EXPECT_TRUE(calls.empty());
    // The count, not the array, sets how many choices are offered: with 2 of the three strings,
    // the dialog gets "a" and "b" and never sees "c".
    EXPECT_EQ(RunSelectDlg(items, 2, "cap", [](int, int*) { return 1; }), 1);
    ASSERT_EQ(dialogs.windows.size(), 1u);
    EXPECT_EQ(dialogs.windows[0].items, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dialogs.windows[0].text, "cap");
    EXPECT_EQ(dialogs.windows[0].values, (std::vector<int>{1}));
}

TEST_F(MessageApiTest, AYesNoQuestionIsTrueOnlyForYes) {
    CallList calls;
    msgtest::DialogRecorder dialogs(calls);
    // The prepared answers are used up in order, one for each question.
    dialogs.yesNoAnswers = {true, false};
    EXPECT_TRUE(AskYesNo("q"));
    EXPECT_FALSE(AskYesNo("q"));
}

// --- The mode ----------------------------------------------------------------

// The shell's front end: the mode it is asked to set is the toolkit's.
class ForwardingFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView) override {}
    bool IsMoviePlaying() override { return false; }
    // The leading :: picks the toolkit's function. Without it the name would resolve to this
    // method, which would call itself without end.
    int SetMessageListMode(int mode) override { return ::SetMessageListMode(mode); }
    void ClearProgressLog() override {}
};

TEST_F(MessageApiTest, OnlyModesZeroAndOneAreStored) {
    const struct {
        int set;
        int before;
        int after;
    } cases[] = {{1, 0, 1}, {2, 1, 1}, {-1, 1, 1}, {0, 1, 0}, {2, 0, 0}, {1, 0, 1}};
    SetMessageListMode(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(SetMessageListMode(c.set), c.before);
        EXPECT_EQ(GetMessageListMode(), c.after);
    }
}

TEST_F(MessageApiTest, TheFlowsGuardSetsTheToolkitsModeForItsScope) {
    ForwardingFrontEnd frontEnd;
    // The guards below reach the mode through this registered front end, so it has to be in place
    // before the first one is made and last until the final one is gone.
    platform::ScopedService<IFlowFrontEnd> use(frontEnd);
    CallList calls;
    msgtest::DialogRecorder dialogs(calls);
    msgtest::MapScreenRecorder map(calls);
    {
        // The guards nest: the outer one sets 1, the inner one 0 and then puts 1 back at its
        // brace, and the outer one returns to 0. The same narration is therefore queued the first
        // time and opened as a window the second.
        CMessageListModeGuard queued(kMessageListQueued);
        EXPECT_TRUE(IsMainMapInListMode());
        ShowNarration("a", 165, 27);
        {
            // A queued message replays with the mode 0 around its window.
            CMessageListModeGuard replay(kMessageListModal);
            ShowNarration("a", 165, 27);
        }
        EXPECT_EQ(GetMessageListMode(), 1);
    }
    EXPECT_EQ(GetMessageListMode(), 0);
    EXPECT_EQ(calls, (CallList{"QueueAnimeMessage", "RunNarration"}));
}

// --- The progress log --------------------------------------------------------------

TEST(ProgressLogTest, CollectingKeepsTheLevelsAtMostTheMaximumInLogOrder) {
    CProgressLog log;
    const struct {
        const char* text;
        int level;
    } added[] = {{"a", 1}, {"b", 2}, {"c", 1}, {"d", 0}, {"e", 2}};
    for (const auto& a : added) {
        ASSERT_NE(log.AddProgressLogEntry(a.text, a.level, 3), nullptr);
    }
    // The null entry shows that collecting replaces what the vector held. If it were kept, the
    // loop below would follow a null pointer.
    std::vector<const CProgressLogEntry*> target = {nullptr};
    // Levels 1, 1 and 0 pass a maximum of 1, which gives "a", "c" and "d". The level 0 entry stays
    // last because the result isn't sorted by level.
    ASSERT_EQ(log.CollectProgressLog(target, 1), 3);
    std::string texts;
    for (const CProgressLogEntry* entry : target) {
        texts += entry->text;
    }
    EXPECT_EQ(texts, "acd");
    EXPECT_EQ(log.CollectProgressLog(target, 2), 5);
    EXPECT_EQ(log.CollectProgressLog(target, -1), 0);
    EXPECT_TRUE(target.empty());
    log.ClearProgressLog();
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_EQ(log.CollectProgressLog(target, 2), 0);
}

TEST(ProgressLogTest, AnEntryKeepsAtMost119BytesAndNoLoneLeadByte) {
    CProgressLog log;
    // These are 120 bytes. Cutting at 119 would leave the first byte of the pair alone, so that
    // byte is dropped too and 118 remain.
    const std::string text = std::string(118, 'a') + "\xA4\xA4";
    const CProgressLogEntry* entry = log.AddProgressLogEntry(text, 1, -1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, std::string(118, 'a'));
    // The lone lead byte is removed from a text well under the limit too, so trimming doesn't
    // depend on a cut. The entry is still added, with empty text.
    EXPECT_EQ(log.AddProgressLogEntry("\xA4", 1, -1)->text, "");
}

}  // namespace
