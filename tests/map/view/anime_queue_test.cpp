/*
 * Checks that AnimeQueue turns game objects into animation records of the right type, order and
 * content, and how it answers null input and a spent arena. A test calls builders on its fixture's
 * queue, takes the records off with Drained and reads them through their concrete type. The
 * records live in a shared arena, so both fixtures empty it before and after a test, and delete
 * what is still queued before the second reset. Expected values are mostly read back from the
 * small fixture worlds. The second fixture adds a sloping row of squares for the route of a rock
 * attack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/ikki_params.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_attack_records.h"
#include "map/anime/anime_effect_records.h"
#include "map/anime/anime_message_data.h"
#include "map/anime/anime_unit_records.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_snapshots.h"
#include "map/view/anime_building_records.h"
#include "map/view/anime_log_data.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_panel_records.h"
#include "map/view/anime_queue.h"
#include "map/view/anime_scene_records.h"
#include "platform/codepage950.h"
#include "platform/service.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "ui/dialogs/progress_log.h"

namespace {

// The records taken off a queue, deleted with it.
class Drained {
public:
    // Takes records until RemoveHead gives null, so the queue is empty afterwards and this object
    // is the one that has to delete them.
    explicit Drained(AnimeQueue& queue) {
        while (CAnimeData* record = queue.RemoveHead()) {
            records.push_back(record);
        }
    }
    ~Drained() {
        for (CAnimeData* record : records) {
            record->Delete();
        }
    }
    // A copy would hold the same pointers and call Delete on each record a second time.
    Drained(const Drained&) = delete;
    Drained& operator=(const Drained&) = delete;

    int size() const { return static_cast<int>(records.size()); }
    template <class T>
    const T& As(int i) const {
        // A wrong type fails with the record's index and type id. The at() call throws on an index
        // past the end instead of reading beyond the vector.
        const auto* record = dynamic_cast<const T*>(records.at(static_cast<size_t>(i)));
        EXPECT_NE(record, nullptr)
            << "record " << i << " has type " << records.at(static_cast<size_t>(i))->GetTypeId();
        return *record;
    }
    std::vector<int> Types() const {
        std::vector<int> types;
        for (const CAnimeData* record : records) {
            types.push_back(record->GetTypeId());
        }
        return types;
    }

    std::vector<CAnimeData*> records;
};

// Makes a mixed list comparable in one step. A notify gives its code, another record gives -100
// minus its type id, so the two kinds cannot be confused: a message between cues 13 and 16 reads
// as {13, -100 - kAnimeMessage, 16}.
std::vector<int> NotifyCodes(const std::vector<CAnimeData*>& records) {
    std::vector<int> codes;
    for (const CAnimeData* record : records) {
        const auto* notify = dynamic_cast<const CAnimeNotifyData*>(record);
        codes.push_back(notify != nullptr ? notify->GetCode() : -100 - record->GetTypeId());
    }
    return codes;
}

// Two hostile realms with one army each and an empty queue. The armies stand on different squares
// and have different strengths, so a record that took the wrong one would show.
class AnimeQueueTest : public ::testing::Test {
protected:
    AnimeQueueTest() {
        AnimeArenaReset();
        army = realms.AddArmy(0, realms.a, 10, realms.cityA, 3000, 7, 1);
        enemy = realms.AddArmy(1, realms.b, 11, realms.cityB, 2000, 8, 1);
        // The rulers and leaders need real names, because several tests first assert that the
        // expected name is not empty before they compare it.
        Name(realms.rulerA, "諸葛", "孔明");
        Name(army->GetLeader(), "司馬", "懿");
        Name(enemy->GetLeader(), "周", "瑜");
    }

    // The name fields take text in code page 950, while the literals here are UTF-8, so both parts
    // are converted before they are stored.
    static void Name(CPersonData* person, const char* family, const char* given) {
        person->SetFamilyNameText(platform::Utf8ToCp950(family).value().c_str());
        person->SetGivenNameText(platform::Utf8ToCp950(given).value().c_str());
    }
    ~AnimeQueueTest() override {
        // The records' memory belongs to the arena, so they must be ended before the arena is
        // reset. A Drained in a test body is already gone by now.
        queue.DeleteAll();
        AnimeArenaReset();
    }

    // Leaves no byte of the arena free.
    static void SpendArena() { ASSERT_NE(AnimeAlloc(AnimeArenaRemaining()), nullptr); }

    fixtures::TwoRealms realms;
    CUnitData* army = nullptr;
    CUnitData* enemy = nullptr;
    AnimeQueue queue;
};

// --- List operations --------------------------------------------------------

TEST_F(AnimeQueueTest, MoveUntilWithoutAZoomInEndMovesEveryRecordAndAnswers0) {
    queue.QueueAnimeNotify(kNotifyZoomInCue13, 0);
    queue.QueueAnimeNarration("text", 0, 0);
    queue.QueueAnimeZoomInCue16();
    std::vector<CAnimeData*> group;

    // The answer is 0 because no record met the end condition, yet the queue is emptied all the
    // same. A caller cannot read 0 as "nothing was moved".
    EXPECT_EQ(queue.MoveUntil(group, &IsZoomInGroupEnd), 0);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(NotifyCodes(group), (std::vector<int>{13, -100 - kAnimeMessage, 16}));
    // The moved records belong to the receiving vector's owner now, and a plain vector of pointers
    // does not delete them.
    for (CAnimeData* record : group) {
        record->Delete();
    }
}

TEST_F(AnimeQueueTest, MoveUntilStopsAfterTheFirstZoomInEndAndKeepsTheRest) {
    queue.QueueAnimeNotify(kNotifyZoomInCue14, 0);
    queue.QueueAnimeZoomInEnd();
    queue.QueueAnimeNotify(kNotifyZoomInCue17, 0);
    queue.QueueAnimeZoomInEnd();
    std::vector<CAnimeData*> group;

    // The end record itself moves with its group: of 14, 18, 17, 18 the first two leave and the
    // second group stays whole for the next call.
    EXPECT_EQ(queue.MoveUntil(group, &IsZoomInGroupEnd), 1);
    EXPECT_EQ(NotifyCodes(group), (std::vector<int>{14, 18}));
    Drained rest(queue);
    EXPECT_EQ(NotifyCodes(rest.records), (std::vector<int>{17, 18}));
    for (CAnimeData* record : group) {
        record->Delete();
    }
}

TEST_F(AnimeQueueTest, OnlyANotifyWithCode18EndsAZoomInGroup) {
    queue.QueueAnimeZoomInEnd();
    queue.QueueAnimeNotify(kNotifyZoomInCue17, 0);
    // A message carries no code, whatever its fields hold.
    queue.QueueAnimeMessage("18", "", 18, 18, 18, 18, "");
    // The movie's value is 18 but its code is 9, which shows that the test for the end looks at
    // the code and not at the value.
    queue.QueueAnimeMovie(18);
    Drained records(queue);

    EXPECT_TRUE(IsZoomInGroupEnd(records.records[0]));
    EXPECT_FALSE(IsZoomInGroupEnd(records.records[1]));
    EXPECT_FALSE(IsZoomInGroupEnd(records.records[2]));
    EXPECT_FALSE(IsZoomInGroupEnd(records.records[3]));
    // A null record is simply no end, so the condition may be asked without a check before it.
    EXPECT_FALSE(IsZoomInGroupEnd(nullptr));
}

TEST_F(AnimeQueueTest, RecordsComeOffInTheOrderTheyWereQueued) {
    // The music numbers serve as tags: the record at index i must hold i + 1, which fails if the
    // queue works as a stack.
    queue.QueueAnimeMusic(1);
    queue.QueueAnimeMusic(2);
    queue.QueueAnimeMusic(3);
    Drained records(queue);

    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records.As<CAnimeNotifyData>(i).GetValue(), i + 1);
    }
    // Asking an empty queue again still gives null. The loop in Drained ends on this answer.
    EXPECT_EQ(queue.RemoveHead(), nullptr);
}

TEST_F(AnimeQueueTest, DeleteAllEndsEveryRecordWithWhatItOwns) {
    // The duel's script belongs to its record: the leak check sees it if
    // the record is dropped without its destructor.
    queue.QueueAnimeIkki(army, enemy, std::make_unique<IkkiParams>(1));
    // This one request adds four records, its own and three cues, so DeleteAll has records of
    // several kinds to go through.
    queue.QueueAnimeZoomIn({army, enemy, 1});
    // The fixture's destructor calls DeleteAll once more, so a call on an already empty queue has
    // to work too.
    queue.DeleteAll();

    EXPECT_TRUE(queue.IsEmpty());
}

// --- Notify builders ------------------------------------------------------------

struct NotifyCase {
    const char* name;
    // Must queue exactly one record; the test asserts the count before it reads the code and the
    // value.
    std::function<void(AnimeQueue&)> build;
    int code;
    int value;
};

TEST_F(AnimeQueueTest, NotifyBuildersStoreTheirCodeAndValue) {
    // The codes are written as plain numbers, not as the constants' names, so that a renumbered
    // constant fails here.
    const NotifyCase cases[] = {
        {"panel refresh", [](AnimeQueue& q) { q.QueueAnimePanelRefresh(); }, 0, 0},
        {"cue 16", [](AnimeQueue& q) { q.QueueAnimeZoomInCue16(); }, 16, 0},
        {"zoom-in end", [](AnimeQueue& q) { q.QueueAnimeZoomInEnd(); }, 18, 0},
        {"movie", [](AnimeQueue& q) { q.QueueAnimeMovie(7); }, 9, 7},
        {"music", [](AnimeQueue& q) { q.QueueAnimeMusic(3); }, 10, 3},
        {"pause", [](AnimeQueue& q) { q.QueueAnimeSoundPause(1); }, 11, 1},
        {"resume", [](AnimeQueue& q) { q.QueueAnimeSoundPause(0); }, 11, 0},
        {"panel redraw", [](AnimeQueue& q) { q.QueueAnimePanelRedraw(); }, 12, 0},
        {"scroll",
         [](AnimeQueue& q) {
             // The point is packed with y in the high word: 300 * 65536 + 640 = 19661440.
             q.QueueAnimeScrollTo({640, 300});
         },
         8, 300 << 16 | 640},
        // Only x's low word is kept: 70000 stores 4464.
        {"far scroll",
         [](AnimeQueue& q) {
             q.QueueAnimeScrollTo({70000, 5});
         },
         8, 5 << 16 | 4464},
    };
    for (const NotifyCase& c : cases) {
        c.build(queue);
        // Built inside the loop, so the shared queue is empty again before the next case adds its
        // record.
        Drained records(queue);
        ASSERT_EQ(records.size(), 1) << c.name;
        EXPECT_EQ(records.As<CAnimeNotifyData>(0).GetCode(), c.code) << c.name;
        EXPECT_EQ(records.As<CAnimeNotifyData>(0).GetValue(), c.value) << c.name;
    }
}

// --- A spent arena ------------------------------------------------------------------

TEST_F(AnimeQueueTest, WithTheArenaSpentNoBuilderQueuesAnything) {
    fixtures::DiagnosticRecorder diagnostics;
    CKeldDataList units;
    // The list needs a unit in it. With an empty list the list builders could leave the queue
    // empty for a reason other than the arena.
    units.AddTail(enemy);
    const std::function<void(AnimeQueue&)> builders[] = {
        [](AnimeQueue& q) { q.QueueAnimeNotify(3, 0); },
        [](AnimeQueue& q) { q.QueueAnimeNarration("text", 0, 0); },
        [](AnimeQueue& q) { q.QueueAnimeStillNarration("text", 1, 2, 0, 0); },
        [this](AnimeQueue& q) { q.QueueAnimeSpeech(realms.rulerA, "text", 0, 0, true); },
        [this](AnimeQueue& q) {
            // The speaker has to be given: without one a map message is not queued at all, and the
            // case would pass whatever the arena holds.
            q.QueueAnimeMapMessage("text", realms.rulerA, realms.cityA, -1, 0, 0);
        },
        [&units](AnimeQueue& q) { q.QueueAnimeMission(units); },
        [this](AnimeQueue& q) {
            q.QueueAnimeIdou({10, 10}, army);
        },
        [this](AnimeQueue& q) { q.QueueAnimeBuilding(realms.cityA); },
        [this](AnimeQueue& q) { q.QueueAnimeHideBuilding(realms.cityA, nullptr); },
        [this](AnimeQueue& q) { q.QueueAnimeUnit(army); },
        [this](AnimeQueue& q) { q.QueueAnimeUnit(&realms.cityA->Garrison()); },
        [this](AnimeQueue& q) { q.QueueAnimeHideUnit(army, nullptr); },
        [](AnimeQueue& q) { q.QueueAnimeSnapshot(); },
        [this](AnimeQueue& q) { q.QueueAnimeKougeki(army, enemy, 0); },
        [this](AnimeQueue& q) { q.QueueAnimeKougeki(realms.cityA, enemy, 2); },
        [this](AnimeQueue& q) { q.QueueAnimeKousaku(army, realms.cityB, 1); },
        [this](AnimeQueue& q) { q.QueueAnimeHakai(army, realms.cityB, 0); },
        [this](AnimeQueue& q) { q.QueueAnimeIkki(army, enemy, std::make_unique<IkkiParams>(1)); },
        [this](AnimeQueue& q) {
            // One request stands for four records, and neither the zoom-in nor one of its cues may
            // get into the queue.
            q.QueueAnimeZoomIn({army, enemy, 1});
        },
        [this](AnimeQueue& q) { q.QueueAnimeHeihouEffect(army, enemy); },
        [this, &units](AnimeQueue& q) { q.QueueAnimeHeihouEffects(army, units, 23); },
        [this, &units](AnimeQueue& q) { q.QueueAnimeTacticEffects(army, units, 4); },
        [this](AnimeQueue& q) { q.QueueAnimeDynamicEffect(army, enemy, 2); },
        [this](AnimeQueue& q) { q.QueueAnimeMapDamage(army, enemy, 0, -5, 0, 1, 2, 3); },
        [this](AnimeQueue& q) { q.QueueAnimeMeireiDemo(army, 30); },
        [this](AnimeQueue& q) { q.QueueAnimeUnitEncounter(army, enemy); },
        [this](AnimeQueue& q) { q.QueueAnimePoint(army->GetSquare()); },
        [this](AnimeQueue& q) { q.QueueAnimeLogLine("text", 0, army->GetSquare(), 3); },
    };
    // With no byte left even the smallest record finds no room, so the result does not depend on a
    // record's size.
    SpendArena();
    for (size_t i = 0; i < std::size(builders); ++i) {
        builders[i](queue);
        // The check does not stop the loop, so one run lists each builder that failed, by its
        // index in the array counted from 0.
        EXPECT_TRUE(queue.IsEmpty()) << "builder " << i;
    }
}

TEST_F(AnimeQueueTest, ALogLineLostToASpentArenaStillReachesTheProgressLog) {
    fixtures::DiagnosticRecorder diagnostics;
    CProgressLog log;
    // Makes the local log the service for the length of the test. It is declared after the log, so
    // it is withdrawn before the log is destroyed.
    platform::ScopedService<IProgressLog> useLog(log);
    SpendArena();

    queue.QueueAnimeLog("line", 1, army->GetSquare(), nullptr);

    EXPECT_TRUE(queue.IsEmpty());
    // The entry in the progress log does not depend on the record: the animation loses the line,
    // but the log keeps it. Compare the null square further down, where neither gets it.
    EXPECT_EQ(log.GetCount(), 1);
}

// --- Texts -------------------------------------------------------------------------------

TEST_F(AnimeQueueTest, TextBuildersFillTheMessageRecordsFields) {
    // The numbers differ from field to field, so two arguments that change places show up as a
    // mismatch.
    queue.QueueAnimeMessage("all", "speaker", 4, 1, 2, 3, "force");
    queue.QueueAnimePersonMessage("speaker", 5, "person", 6, 7, "force");
    queue.QueueAnimeNarration("narration", 8, 9);
    queue.QueueAnimeStillNarration("still", 2, 40, 10, 11);
    Drained records(queue);
    ASSERT_EQ(records.size(), 4);

    struct Expected {
        const char* text;
        const char* speaker;
        int face, a, b, c;
        const char* force;
        int picture;
    };
    // The rows show what a builder fills in by itself. A person message puts 6 and 7 into options
    // A and C and leaves B at -1; a narration has no speaker and face -1; the still narration's 2
    // and 40 become its face and its picture, which is -1 for the other three.
    const Expected expected[] = {
        {"all", "speaker", 4, 1, 2, 3, "force", -1},
        {"person", "speaker", 5, 6, -1, 7, "force", -1},
        {"narration", "", -1, 8, 9, 0, "", -1},
        {"still", "", 2, 10, 11, 0, "", 40},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& record = records.As<CAnimeMessageData>(i);
        const Expected& e = expected[i];
        EXPECT_EQ(record.GetText(), e.text) << i;
        EXPECT_EQ(record.GetSpeakerName(), e.speaker) << i;
        EXPECT_EQ(record.GetFace(), e.face) << i;
        EXPECT_EQ(record.GetOptionA(), e.a) << i;
        EXPECT_EQ(record.GetOptionB(), e.b) << i;
        EXPECT_EQ(record.GetOptionC(), e.c) << i;
        EXPECT_EQ(record.GetForceName(), e.force) << i;
        EXPECT_EQ(record.GetPicture(), e.picture) << i;
    }
}

TEST_F(AnimeQueueTest, SpeechNamesThePersonAndOnRequestHisRealm) {
    // A face number other than -1, which is what a record without a person holds.
    realms.rulerA->SetFace(33);
    queue.QueueAnimeSpeech(realms.rulerA, "with", 1, 2, true);
    queue.QueueAnimeSpeech(realms.rulerA, "without", 1, 2, false);
    queue.QueueAnimeSpeech(nullptr, "nobody", 1, 2, true);
    Drained records(queue);
    ASSERT_EQ(records.size(), 3);

    const auto& with = records.As<CAnimeMessageData>(0);
    // The expected name goes through the same copy into a buffer of the field's size. A name too
    // long for the field is then cut alike on both sides and still compares equal.
    std::array<char, kAnimeSpeakerNameSize> name{};
    CopyAnimeText(name, realms.rulerA->FullNameText());
    std::array<char, kAnimeForceNameSize> force{};
    CopyAnimeText(force, realms.a->NameText());
    // If the expected texts were empty, a builder that stored no name at all would pass the
    // comparisons below.
    ASSERT_NE(AnimeTextOf(name), "");
    ASSERT_NE(AnimeTextOf(force), "");
    EXPECT_EQ(with.GetSpeakerName(), AnimeTextOf(name));
    EXPECT_EQ(with.GetFace(), 33);
    EXPECT_EQ(with.GetForceName(), AnimeTextOf(force));
    EXPECT_EQ(with.GetOptionB(), -1);
    // The last argument decides about the realm's name alone; the ruler has a realm in both calls.
    EXPECT_EQ(records.As<CAnimeMessageData>(1).GetForceName(), "");
    // Without a person the text is told as a narration.
    EXPECT_EQ(records.As<CAnimeMessageData>(2).GetFace(), -1);
    EXPECT_EQ(records.As<CAnimeMessageData>(2).GetText(), "nobody");
}

TEST_F(AnimeQueueTest, LogRecordsNeedAValidSquareAndColourOnlyAPlayersForce) {
    CProgressLog log;
    platform::ScopedService<IProgressLog> useLog(log);
    realms.a->SetColour(6);
    realms.b->SetColour(9);
    // Realm b is left as it is and stands for the computer's side. Both realms have a colour, so
    // the -1 expected for b comes from who controls it and not from a colour that was not set.
    realms.a->SetPlayerControlled(true);
    CSquareData* square = realms.world.Square(4, 2);

    // Without a square the whole call is dropped: there is no record and no line in the progress
    // log either.
    queue.QueueAnimeLog("none", 1, nullptr, realms.a);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(log.GetCount(), 0);

    queue.QueueAnimeLog("player", 2, square, realms.a);
    queue.QueueAnimeLog("computer", 0, square, realms.b);
    // This builder takes the colour itself and no force, so 12 is stored as given, with no
    // question of who controls what.
    queue.QueueAnimeLogLine("line", 1, square, 12);
    Drained records(queue);
    ASSERT_EQ(records.size(), 3);
    const auto& player = records.As<CAnimeLogData>(0);
    EXPECT_EQ(player.GetLevel(), 2);
    EXPECT_EQ(player.GetForceColour(), 6);
    EXPECT_EQ(player.GetSquare().x, 4);
    EXPECT_EQ(player.GetSquare().y, 2);
    // The record holds the text after ConvertLogText, so comparing it with the plain literal would
    // test the wrong form.
    EXPECT_EQ(player.GetText(), ConvertLogText("player"));
    EXPECT_EQ(records.As<CAnimeLogData>(1).GetForceColour(), -1);
    EXPECT_EQ(records.As<CAnimeLogData>(2).GetForceColour(), 12);

    // The line alone does not go to the progress log.
    std::vector<const CProgressLogEntry*> entries;
    // Three records were queued but two entries are found: the two QueueAnimeLog calls write to
    // the log, and QueueAnimeLogLine does not.
    ASSERT_EQ(log.CollectProgressLog(entries, 2), 2);
    EXPECT_EQ(entries[0]->level, 2);
    EXPECT_EQ(entries[0]->flagNumber, 6);
    EXPECT_EQ(entries[1]->flagNumber, -1);
}

TEST_F(AnimeQueueTest, MapMessageTakesItsPlateFromTheSpeakersRealmAndItsPointFromTheAnchor) {
    realms.a->SetColour(5);
    realms.rulerA->SetFace(44);
    // A map message needs its speaker. Plate 2 and a valid anchor are given here, and still
    // nothing is queued.
    queue.QueueAnimeMapMessage("nobody", nullptr, realms.cityA, 2, 0, 0);
    EXPECT_TRUE(queue.IsEmpty());

    // Plate -1 asks for the colour of the speaker's realm, here 5. The second message passes 3,
    // which is kept although its speaker has the same realm.
    queue.QueueAnimeMapMessage("over the city", realms.rulerA, realms.cityA, -1, 300, 9);
    queue.QueueAnimeMapMessage("own plate", realms.rulerA, army, 3, 0, 0);
    Drained records(queue);
    ASSERT_EQ(records.size(), 2);

    const auto& city = records.As<CAnimeMapMessageData>(0);
    EXPECT_EQ(city.GetPlateOption(), 5);
    EXPECT_EQ(city.GetFace(), 44);
    EXPECT_EQ(city.GetSpeakerName(), realms.rulerA->FullNameText());
    EXPECT_EQ(city.GetSpeakerValue(), static_cast<int>(realms.rulerA->GetTypedId()));
    EXPECT_EQ(city.GetText(), "over the city");
    EXPECT_EQ(city.GetDelay(), 300);
    EXPECT_EQ(city.GetExtraValue(), 9);
    EXPECT_EQ(city.GetAnchor(), realms.cityA->GetNumber());
    // The message points to the middle of the city's centre square, in map pixels, and not to the
    // square's grid position.
    const CIntPoint cityPoint = SquareToScreenCenter(realms.cityA->CenterSquare());
    EXPECT_EQ(city.GetMapPoint().x, cityPoint.x);
    EXPECT_EQ(city.GetMapPoint().y, cityPoint.y);

    const auto& unit = records.As<CAnimeMapMessageData>(1);
    EXPECT_EQ(unit.GetPlateOption(), 3);
    EXPECT_EQ(unit.GetAnchor(), army->GetNumber());
}

// --- Operation lines ----------------------------------------------------------------

TEST_F(AnimeQueueTest, MissionShowsAtMostFiveUnitsAndLeavesAnInvalidOneEmpty) {
    realms.a->SetColour(4);
    CKeldDataList units;
    units.AddTail(army);
    units.AddTail(enemy);
    // Five more units make seven in the list, two more than a mission record shows.
    for (int i = 2; i < 7; ++i) {
        units.AddTail(realms.AddArmy(i, realms.a, 20 + i, realms.cityA, 100, 3, 1));
    }
    army->SetOrderDays(12);
    CUnitData* third = DowncastIfValid<CUnitData>(units.GetAtIndex(2));
    ASSERT_NE(third, nullptr);
    // The unit is cleared after it was added, so the list still holds an element that is no longer
    // a valid unit.
    third->Clear();

    queue.QueueAnimeMission(units);
    Drained records(queue);
    ASSERT_EQ(records.size(), 1);
    const auto& mission = records.As<CAnimeMissionData>(0);
    // The cleared third unit counts as one of the five. It keeps its place as an empty entry, so
    // entry i of the record stays unit i of the list.
    EXPECT_EQ(mission.GetCount(), 5);

    const AnimeMissionEntry& first = *mission.GetEntry(0);
    std::array<char, kMissionOfficerNameSize> name{};
    CopyAnimeText(name, army->GetLeader()->FullNameText());
    ASSERT_NE(AnimeTextOf(name), "");
    EXPECT_EQ(first.forceColour, 4);
    EXPECT_EQ(AnimeTextOf(first.officerName), AnimeTextOf(name));
    EXPECT_EQ(first.remainingDays, 12);
    // No mission order: no target.
    EXPECT_EQ(AnimeTextOf(first.targetText), "");

    const AnimeMissionEntry& invalid = *mission.GetEntry(2);
    // An empty entry is marked by colour -1 and an empty name, which a reader has to check for
    // before it draws the line.
    EXPECT_EQ(invalid.forceColour, -1);
    EXPECT_EQ(AnimeTextOf(invalid.officerName), "");
}

TEST_F(AnimeQueueTest, MissionEntriesNameTheOrderAndItsTargetByTheOrdersType) {
    // A stratagem on a unit names the target unit; a party without a leader
    // shows its order's command name.
    army->SetOrderType(25, true);
    // The order stores its target as a typed id, and the enemy's name and square have to be found
    // again from it.
    army->SetOrderTargetId(enemy->GetTypedId());
    // The null person makes this a party without a leader, so there is no officer to ask for a
    // name or an order text.
    CUnitData* leaderless = realms.world.AddUnit(5, realms.b, nullptr, 100, 4, 1);
    leaderless->SetOrderType(33, true);
    CUnitData* marching = realms.AddArmy(6, realms.a, 30, realms.cityA, 100, 5, 1);
    marching->SetOrderType(39, true);
    CKeldDataList units;
    units.AddTail(army);
    units.AddTail(leaderless);
    units.AddTail(marching);

    queue.QueueAnimeMission(units);
    Drained records(queue);
    ASSERT_EQ(records.size(), 1);
    const auto& mission = records.As<CAnimeMissionData>(0);
    ASSERT_EQ(mission.GetCount(), 3);

    // Cuts an expected text to the size of the record's field, as the builder's copy does, so that
    // long texts compare equal. It is used for the target texts and the order texts alike.
    const auto cut = [](const std::string& text) {
        std::array<char, kMissionTargetTextSize> field{};
        CopyAnimeText(field, text);
        return std::string(AnimeTextOf(field));
    };
    ASSERT_NE(cut(enemy->NameText()), "");
    EXPECT_EQ(AnimeTextOf(mission.GetEntry(0)->targetText), cut(enemy->NameText()));
    EXPECT_EQ(AnimeTextOf(mission.GetEntry(0)->orderText), cut(army->GetLeader()->OrderText()));
    // The square the order leads to: the target unit's.
    const CIntPoint targetSquare = enemy->CenterSquare();
    EXPECT_EQ(mission.GetEntry(0)->square.x, targetSquare.x);
    EXPECT_EQ(mission.GetEntry(0)->square.y, targetSquare.y);
    EXPECT_EQ(AnimeTextOf(mission.GetEntry(1)->officerName), "");
    // With no leader to supply the text, the name of command 33 stands in the order field while
    // the officer's name stays empty.
    EXPECT_EQ(AnimeTextOf(mission.GetEntry(1)->orderText), cut(GetCommandName(33)));
    // A march is no mission: no target text.
    EXPECT_EQ(AnimeTextOf(mission.GetEntry(2)->targetText), "");
}

struct TargetTextCase {
    int orderType;
    bool ordersOwnTarget;  // else the order's second text
};

TEST_F(AnimeQueueTest, MissionTargetTextIsTheOrdersTargetOrItsSecondTextByType) {
    // Types 23, 24, 29, 33 and 36 show the order's second text and the other six its target. A
    // type moved to the wrong group fails under its own number.
    const TargetTextCase cases[] = {{21, true},  {22, true},  {23, false}, {24, false},
                                    {29, false}, {30, true},  {31, true},  {32, true},
                                    {33, false}, {36, false}, {37, true}};
    const auto cut = [](const std::string& text) {
        std::array<char, kMissionTargetTextSize> field{};
        CopyAnimeText(field, text);
        return std::string(AnimeTextOf(field));
    };
    for (const TargetTextCase& c : cases) {
        army->SetOrderType(c.orderType, true);
        // Both calls append to the string they get, so each case starts with fresh ones; a string
        // kept from the last case would carry the old text along.
        std::string target;
        army->AppendOrderTargetText(target);
        std::string second;
        army->AppendOrderPlaceText(second);
        CKeldDataList units;
        units.AddTail(army);
        queue.QueueAnimeMission(units);
        Drained records(queue);
        ASSERT_EQ(records.size(), 1) << c.orderType;

        const std::string shown(
            AnimeTextOf(records.As<CAnimeMissionData>(0).GetEntry(0)->targetText));
        EXPECT_EQ(shown, cut(c.ordersOwnTarget ? target : second)) << c.orderType;
        // The opposite check says something just where the two texts differ. For an order whose
        // texts are equal, the check above is the whole proof.
        if (target != second) {
            EXPECT_NE(shown, cut(c.ordersOwnTarget ? second : target)) << c.orderType;
        }
    }
}

// --- Units and buildings ------------------------------------------------------------

TEST_F(AnimeQueueTest, AGarrisonsUnitRecordBecomesItsBuildingsUpdate) {
    // A garrison has no figure of its own on the map, so its change is shown by a new picture of
    // the city it belongs to.
    queue.QueueAnimeUnit(&realms.cityB->Garrison());
    queue.QueueAnimeUnit(army);
    // Nothing to show: no record that could stand for city 0.
    queue.QueueAnimeBuilding(nullptr);
    queue.QueueAnimeUnit(nullptr);
    Drained records(queue);

    // Four calls leave two records, since the null building and the null unit add nothing.
    ASSERT_EQ(records.Types(), (std::vector<int>{kAnimeBuilding, kAnimeUnit}));
    EXPECT_EQ(records.As<CAnimeBuildingData>(0).GetSnapshot().number, realms.cityB->GetNumber());
    EXPECT_EQ(records.As<CAnimeUnitData>(1).GetSnapshot().index, army->GetIndex());
    EXPECT_EQ(records.As<CAnimeUnitData>(1).GetSnapshot().soldiers, 3000);
}

TEST_F(AnimeQueueTest, AUnitOrBuildingThatIsGoneIsHiddenUnderTheNumberItWasDrawnWith) {
    // A building without a realm and with durability 0: its update has to take the old picture
    // away instead of drawing a new one.
    CChiikiBuildingData* site = realms.world.AddBuilding(60, nullptr, -1, 3, 2, 0);
    queue.QueueAnimeBuildingUpdate(site);
    // Read before Clear(), so the test compares with the number the army had while it was drawn.
    const int armyNumber = army->GetNumber();
    army->Clear();
    // The caller asks for an update, but the unit is no longer valid, so the builder queues a hide
    // record in its place.
    queue.QueueAnimeUnit(army);
    // The cause was cleared too: it is no record any more.
    queue.QueueAnimeHideUnit(enemy, army);
    // The counterpart to the cleared cause: a cause that is still valid is stored under its own
    // number.
    queue.QueueAnimeHideUnit(enemy, realms.cityA);
    Drained records(queue);

    ASSERT_EQ(records.Types(), (std::vector<int>{kAnimeHideBuilding, kAnimeHideUnit, kAnimeHideUnit,
                                                 kAnimeHideUnit}));
    EXPECT_EQ(records.As<CAnimeHideBuildingData>(0).GetActorNumber(), 60);
    EXPECT_EQ(records.As<CAnimeHideUnitData>(1).GetActorNumber(), armyNumber);
    EXPECT_EQ(records.As<CAnimeHideUnitData>(1).GetTargetNumber(), kAnimeNoObject);
    EXPECT_EQ(records.As<CAnimeHideUnitData>(2).GetActorNumber(), enemy->GetNumber());
    EXPECT_EQ(records.As<CAnimeHideUnitData>(2).GetTargetNumber(), kAnimeNoObject);
    EXPECT_EQ(records.As<CAnimeHideUnitData>(3).GetTargetNumber(), realms.cityA->GetNumber());
}

TEST_F(AnimeQueueTest, MoveRecordHoldsTheDestinationInMapPixelsAndTheUnitsFigures) {
    queue.QueueAnimeIdou({12, 7}, army);
    Drained records(queue);
    ASSERT_EQ(records.size(), 1);

    const auto& move = records.As<CAnimeIdouData>(0);
    // The record holds pixels and not the grid position (12, 7) that was passed, so the expected
    // point goes through the same conversion.
    CIntPoint pixels(12, 7);
    SubGridToScreen(pixels);
    std::array<int, kSnapshotPartCount> kinds{};
    // The expected kinds are computed from the same unit by the shared function. The test thus
    // proves that the record carries this result, not which kinds are right.
    const int countClass = ComputeFigureKinds(*army, kinds);
    EXPECT_EQ(move.GetUnitIndex(), army->GetIndex());
    EXPECT_EQ(move.GetDestination().x, pixels.x);
    EXPECT_EQ(move.GetDestination().y, pixels.y);
    EXPECT_EQ(move.GetFigureKinds(), kinds);
    EXPECT_EQ(move.GetCountClass(), countClass);
}

TEST_F(AnimeQueueTest, SnapshotQueuesTheDateThenMarchingUnitsThenStandingBuildings) {
    GetGameState().currentDay = 400;
    const CGameState& state = GetGameState();
    // Order type 39 is a march and gives the army its record. The enemy has no such order, so the
    // list below holds a single unit record.
    army->SetOrderType(39, true);
    realms.world.AddBuilding(70, nullptr, -1, 3, 0, 0)->SetDurabilityWord(0);  // a vacant site
    CChiikiBuildingData* building = realms.world.AddBuilding(71, realms.a, 0, 3, 2, 100);
    // This building has durability 0 like the vacant site, and being under construction is what
    // still gets it a record.
    building->SetDurabilityWord(0);
    building->SetUnderConstruction(true);

    queue.QueueAnimeSnapshot();
    Drained records(queue);

    // The order is part of the check: first the date, then units, then buildings. A record for the
    // vacant site 70 would make the list longer and fail here.
    ASSERT_EQ(records.Types(), (std::vector<int>{kAnimeNotify, kAnimeUnit, kAnimeBuilding,
                                                 kAnimeBuilding, kAnimeBuilding, kAnimeBuilding}));
    EXPECT_EQ(records.As<CAnimeNotifyData>(0).GetCode(), kNotifyDate);
    // The day fills the low byte, the month the next one and the year starts at bit 16. Day 5 of
    // month 3, for example, gives 3 * 256 + 5 = 773 below the year.
    EXPECT_EQ(records.As<CAnimeNotifyData>(0).GetValue(),
              state.GetMonth() << 8 | state.GetDay() | state.GetYear() << 16);
    EXPECT_EQ(records.As<CAnimeUnitData>(1).GetSnapshot().index, army->GetIndex());
    EXPECT_EQ(records.As<CAnimeBuildingData>(5).GetSnapshot().number, 71);
}

// --- Combat and effects -------------------------------------------------------------------

TEST_F(AnimeQueueTest, TacticEffectsTakeTheTacticsKindAndNoneForATacticWithout) {
    CKeldDataList targets;
    targets.AddTail(enemy);
    // A garrison as target appears in the record under its city's number, as the last check of
    // this test shows.
    targets.AddTail(&realms.cityB->Garrison());
    queue.QueueAnimeHeihouEffects(army, targets, 24);
    queue.QueueAnimeHeihouEffects(army, targets, 23);
    queue.QueueAnimeHeihouEffects(army, targets, 38);
    queue.QueueAnimeTacticEffects(army, targets, 7);
    queue.QueueAnimeHeihouEffect(army, enemy);
    Drained records(queue);
    // Each of the four list calls makes one record per target, 4 * 2 = 8, and the single effect
    // makes the ninth.
    ASSERT_EQ(records.size(), 9);

    // Tactic 24 has no kind and gives -1, 23 gives 9 and 38 gives 3. QueueAnimeTacticEffects takes
    // the kind itself, so its 7 is stored unchanged.
    const int kinds[] = {-1, -1, 9, 9, 3, 3, 7, 7, kActorTacticEffect};
    for (int i = 0; i < 9; ++i) {
        const auto& effect = records.As<CAnimeMapHeihouEffect>(i);
        EXPECT_EQ(effect.GetEffectKind(), kinds[i]) << i;
        EXPECT_EQ(effect.GetActorNumber(), army->GetNumber()) << i;
    }
    EXPECT_EQ(records.As<CAnimeMapHeihouEffect>(0).GetTargetNumber(), enemy->GetNumber());
    EXPECT_EQ(records.As<CAnimeMapHeihouEffect>(1).GetTargetNumber(), realms.cityB->GetNumber());
}

TEST_F(AnimeQueueTest, ZoomInRecordIsFollowedByItsThreeCuesAndHoldsItsBlock) {
    ZoomInRequest request;
    request.attacker = army;
    request.defender = enemy;
    // The scene is derived from the battle kind: 33 leads to scene kind 14. The value A passes
    // through as the strength, 2.
    request.battleKind = 33;
    request.valueA = 2;
    queue.QueueAnimeZoomIn(request);
    Drained records(queue);

    // The zoom-in record comes first, and its cues 13, 14 and 15 follow in rising order. Cue 16
    // and the end code 18 are not part of it; they have builders of their own.
    ASSERT_EQ(NotifyCodes(records.records), (std::vector<int>{-100 - kAnimeZoomIn, 13, 14, 15}));
    const auto& zoomIn = records.As<CAnimeZoomInData>(0);
    EXPECT_EQ(zoomIn.GetActorNumber(), army->GetNumber());
    EXPECT_EQ(zoomIn.GetTargetNumber(), enemy->GetNumber());
    // The fields below are read through this pointer, so the test has to stop here if the record
    // has no block.
    ASSERT_NE(zoomIn.GetParams(), nullptr);
    EXPECT_EQ(zoomIn.GetParams()->sceneKind, 14);
    EXPECT_EQ(zoomIn.GetParams()->strength, 2);
}

TEST_F(AnimeQueueTest, AttackStylesAndTheRockAttackWithoutARoute) {
    queue.QueueAnimeKougeki(army, enemy, 1);
    // A field unit has no rock route: the rock attack falls without one.
    queue.QueueAnimeKougeki(army, enemy, 2);
    // A city may throw rocks with no target at all. There is then no square to lead a route to,
    // and the record is queued with zero squares.
    queue.QueueAnimeKougeki(realms.cityA, nullptr, 2);
    queue.QueueAnimeHakai(army, realms.cityB, 0);
    queue.QueueAnimeKousaku(army, realms.cityB, 0);
    Drained records(queue);

    // Style 1 stays a plain attack record that keeps its style, while style 2 changes the record's
    // type to the rock attack.
    ASSERT_EQ(records.Types(),
              (std::vector<int>{kAnimeKougeki, kAnimeRakusekiKougeki, kAnimeRakusekiKougeki,
                                kAnimeHakai, kAnimeKousaku}));
    EXPECT_EQ(records.As<CAnimeKougekiData>(0).GetStyle(), 1);
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(1).GetSquareCount(), 0);
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(1).GetSquares(), nullptr);
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(2).GetActorNumber(), realms.cityA->GetNumber());
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(2).GetSquareCount(), 0);
    EXPECT_EQ(records.As<CAnimeHakaiData>(3).GetTargetNumber(), realms.cityB->GetNumber());
    EXPECT_EQ(records.As<CAnimeKousakuData>(4).GetSuccess(), 0);
}

TEST_F(AnimeQueueTest, EffectRecordsKeepTheirValues) {
    queue.QueueAnimeMapDamage(army, enemy, 0, -5, 0, 1, 2, 3);
    queue.QueueAnimeMeireiDemo(army, 31);
    queue.QueueAnimeDynamicEffect(army, enemy, 6);
    queue.QueueAnimeUnitEncounter(army, enemy);
    queue.QueueAnimePoint(realms.world.Square(2, 1));
    // A null square is ignored, so six calls leave five records.
    queue.QueueAnimePoint(nullptr);
    Drained records(queue);

    ASSERT_EQ(records.Types(),
              (std::vector<int>{kAnimeMapDamage, kAnimeMeireiDemo, kAnimeDynamicEffect,
                                kAnimeUnitEncounter, kAnimePoint}));
    // All six numbers are compared in order. The -5 shows that a negative value is kept with its
    // sign.
    EXPECT_EQ(records.As<CAnimeMapDamageData>(0).GetValues(),
              (std::array<int, 6>{0, -5, 0, 1, 2, 3}));
    EXPECT_EQ(records.As<CAnimeMeireiDemo>(1).GetOrderKind(), 31);
    // The order demo concerns the army alone, so its target is the mark for no object and not a
    // number that might be a unit's.
    EXPECT_EQ(records.As<CAnimeMeireiDemo>(1).GetTargetNumber(), kAnimeNoObject);
    EXPECT_EQ(records.As<CAnimeDynamicEffect>(2).GetEffectNumber(), 6);
    EXPECT_EQ(records.As<CAnimeUnitEncounter>(3).GetTargetNumber(), enemy->GetNumber());
    const auto& point = records.As<CAnimePointData>(4);
    // The caller passed just a square; the blink kind and sound 2 are filled in by the builder.
    EXPECT_EQ(point.GetKind(), kPointBlink);
    EXPECT_EQ(point.GetSquare().x, 2);
    EXPECT_EQ(point.GetSquare().y, 1);
    EXPECT_EQ(point.GetSound(), 2);
}

}  // namespace

namespace {

// A fortress on a hill whose rocks roll down a slope westward onto a unit
// on the march.
class AnimeQueueRockAttackTest : public ::testing::Test {
protected:
    static constexpr int kFortressType = 9;

    AnimeQueueRockAttackTest() {
        AnimeArenaReset();
        CForceData* red = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        CForceData* blue = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        // The ground rises toward the fortress: height 0 at x = 6, 1 at x = 7, up to 5 at x = 11.
        // Seen from the fortress each step west leads down.
        for (int x = 6; x <= 11; ++x) {
            world.SetSquare(x, 5, fixtures::kGrassTerrain, x - 6);
        }
        fortress = world.AddBuilding(60, red, kFortressType, 12, 5, 1000);
        // The fortress square has height 9, above its neighbour's 5, and the last argument links
        // the square to building 60.
        world.SetSquare(12, 5, fixtures::kGrassTerrain, 9, 60);
        // Comes after the slope and the fortress square are set, because the rock squares are
        // worked out from the ground as it stands at this moment.
        fortress->BuildRockSquares();
        // The target stands on the slope at (8, 5). The second unit at (2, 2) is off the row and
        // serves as the one the rocks cannot reach.
        target = world.AddUnit(0, blue, world.AddPerson(2, kStatusOfficer), 100, 8, 5);
        beyond = world.AddUnit(1, blue, world.AddPerson(3, kStatusOfficer), 100, 2, 2);
    }
    ~AnimeQueueRockAttackTest() override {
        // As in the other fixture, the records go before the arena that holds them is reset.
        queue.DeleteAll();
        AnimeArenaReset();
    }

    fixtures::SmallWorld world;
    CChiikiBuildingData* fortress = nullptr;
    CUnitData* target = nullptr;
    CUnitData* beyond = nullptr;
    AnimeQueue queue;
};

TEST_F(AnimeQueueRockAttackTest, TheRouteToTheTargetsSquareIsCopiedIntoTheArena) {
    queue.QueueAnimeKougeki(fortress, target, 2);
    queue.QueueAnimeKougeki(fortress, beyond, 2);
    Drained records(queue);
    ASSERT_EQ(records.size(), 2);

    const auto& rocks = records.As<CAnimeRakusekiKougekiData>(0);
    EXPECT_EQ(rocks.GetActorNumber(), 60);
    EXPECT_EQ(rocks.GetTargetNumber(), target->GetNumber());
    // The route begins on the square next to the fortress and ends on the target's own: x = 11,
    // 10, 9, 8. The slope goes on to x = 6, but the copy stops at the target.
    ASSERT_EQ(rocks.GetSquareCount(), 4);
    ASSERT_NE(rocks.GetSquares(), nullptr);
    // The record gives a bare pointer and a count, so the squares are copied into a vector to
    // compare them in one step.
    const std::vector<int> squares(rocks.GetSquares(), rocks.GetSquares() + 4);
    EXPECT_EQ(squares,
              (std::vector<int>{world.Square(11, 5)->GetIndex(), world.Square(10, 5)->GetIndex(),
                                world.Square(9, 5)->GetIndex(), world.Square(8, 5)->GetIndex()}));
    // Out of the rocks' reach: the record stays, without a route.
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(1).GetSquareCount(), 0);
}

TEST_F(AnimeQueueRockAttackTest, WithRoomForTheRecordButNotItsRouteTheRocksFallWithoutOne) {
    fixtures::DiagnosticRecorder diagnostics;
    // The size of one record rounded up to the arena's alignment. With a record of 44 bytes and an
    // alignment of 8, for example, (44 + 7) / 8 * 8 = 48.
    constexpr std::size_t kRecordBytes =
        (sizeof(CAnimeRakusekiKougekiData) + kAnimeArenaAlignment - 1) / kAnimeArenaAlignment *
        kAnimeArenaAlignment;
    // Leaves room for exactly one record. This relies on the record being placed before its route:
    // a route placed first would use up part of the room and the record would not fit.
    ASSERT_NE(AnimeAlloc(AnimeArenaRemaining() - kRecordBytes), nullptr);

    queue.QueueAnimeKougeki(fortress, target, 2);
    Drained records(queue);

    ASSERT_EQ(records.size(), 1);
    // The count and the pointer have to agree: a count of 4 with a null pointer would make a
    // reader follow a route that is not there.
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(0).GetSquareCount(), 0);
    EXPECT_EQ(records.As<CAnimeRakusekiKougekiData>(0).GetSquares(), nullptr);
}

}  // namespace
