// The game flow's map screen over the strategic map: what each operation
// puts on the view's animation queue, or does to the view at once.

#include "map/view/main_map_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/ikki_params.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_data.h"
#include "map/anime/anime_effect_records.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_queue.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/map/banner_voices.h"
#include "tests/map/main_map_fixture.h"
#include "tests/ui/keld_dlg_fixture.h"

namespace maptest {
namespace {

// Calls the operations of a CMainMapScreen one at a time and then reads what came of them: the
// records drained from view_'s queue, the view's centre and focus point, the display flags of
// units or the tracks played. The map tests share two armies of opposing realms and the garrison
// of city B, set up anew before each test. A queue has to be emptied before the next operation is
// judged, or its leftovers would count for that one. The banner test at the end stands on a dialog
// fixture instead, with a fake clock and a log of voices.
class MainMapScreenTest : public MainMapTest {
protected:
    void SetUp() override {
        MainMapTest::SetUp();
        // A failed ASSERT inside the base SetUp leaves only that function, so without this check
        // the lines below would go on to use realms_ after a setup that stopped halfway.
        if (HasFatalFailure()) {
            return;
        }
        armyA_ = realms_->AddArmy(10, realms_->a, 20, realms_->cityA, 3000, 4, 1);
        armyB_ = realms_->AddArmy(11, realms_->b, 21, realms_->cityB, 2000, 6, 1);
        // The garrison is not added like the two armies: it is the unit city B already has. That
        // is why later tests expect the city's number wherever this unit is passed.
        garrisonB_ = realms_->cityB->GetUnit();
    }

    CMainMapScreen screen_;
    CUnitData* armyA_ = nullptr;
    CUnitData* armyB_ = nullptr;
    CUnitData* garrisonB_ = nullptr;
};

// Table test: each case runs one operation and states the full list of records it may leave, in
// order. An entry is a kind with an optional number, so QueueAnimeNotify(7, 3) is matched as
// {kNotify, 7} and its second argument goes unchecked here. An empty list, as for a log line on
// nothing, demands that the operation queue no record.
TEST_F(MainMapScreenTest, EachOperationQueuesItsRecords) {
    CSquareData* square = GetSquareAt(CIntPoint(4, 1));
    ASSERT_NE(square, nullptr);
    AnimeMessage narration;
    narration.text = "narration";
    AnimeMessage still = narration;
    // A message with a picture kind and a face has to end up as the same kind of record as plain
    // narration; the case "still narration" uses this copy.
    still.pictureKind = 2;
    still.face = 40;
    TacticZoomIn zoom;
    zoom.side = armyA_;
    zoom.opponent = armyB_;
    zoom.taskIndex = 3;
    struct Case {
        std::string name;
        std::function<void()> act;
        std::vector<Queued> queued;
    };
    // The lambdas capture by reference and run further down in this test, while the locals above
    // are still alive. The duel's parameters are made inside its lambda because std::function
    // needs a copyable callable, which a captured unique_ptr would prevent.
    const std::vector<Case> cases = {
        {"notice", [&] { screen_.QueueAnimeNotify(7, 3); }, {{kNotify, 7}}},
        {"message list", [&] { screen_.FlushMapMessageList(); }, {{kNotify, 1}}},
        {"hide unit", [&] { screen_.QueueHideUnit(armyA_, nullptr); }, {{kHideUnit}}},
        {"move", [&] { screen_.QueueAnimeIdou(22, 22, armyA_); }, {{kIdou}}},
        {"works", [&] { screen_.QueueAnimeKousaku(armyA_, realms_->cityB, true); }, {{kKousaku}}},
        {"building", [&] { screen_.QueueAnimeBuilding(realms_->cityB); }, {{kBuilding}}},
        {"building update",
         [&] { screen_.QueueAnimeBuildingUpdate(realms_->cityB); },
         {{kBuilding}}},
        {"unit", [&] { screen_.QueueAnimeUnit(armyA_); }, {{kUnit}}},
        {"a garrison's state is its building's",
         [&] { screen_.QueueAnimeUnit(garrisonB_); },
         {{kBuilding}}},
        {"blow", [&] { screen_.QueueAnimeKougeki(armyA_, armyB_, 0); }, {{kKougeki}}},
        {"a structure's shot is its rock attack",
         [&] { screen_.QueueAnimeKougeki(garrisonB_, armyA_, 2); },
         {{kRockAttack}}},
        {"assault", [&] { screen_.QueueAnimeHakai(armyA_, realms_->cityB, true); }, {{kHakai}}},
        {"damage", [&] { screen_.QueueAnimeMapDamage(armyA_, armyB_, -30); }, {{kDamageOrDemo}}},
        {"tactic on two units",
         [&] {
             // One record is expected for each target, so two targets give two. The garrison as
             // second target still gets its own record.
             screen_.QueueAnimeHeihouEffect(armyA_, {armyB_, garrisonB_}, 23);
         },
         {{kTacticEffect}, {kTacticEffect}}},
        {"area tactic",
         [&] { screen_.QueueAnimeDynamicEffect(armyA_, armyB_, 31); },
         {{kDynamicEffect}}},
        {"zoom-in",
         [&] { screen_.QueueAnimeZoomIn(zoom); },
         {{kZoomIn}, {kNotify, 13}, {kNotify, 14}, {kNotify, 15}}},
        {"duel",
         [&] { screen_.QueueAnimeIkki(armyA_, armyB_, std::make_unique<IkkiParams>(1)); },
         {{kIkki}}},
        {"relief", [&] { screen_.QueueUnitAnimation(armyA_, armyB_, 13); }, {{kTacticEffect}}},
        {"order demonstration",
         [&] { screen_.QueueOrderDemo(realms_->cityB, 30); },
         {{kDamageOrDemo}}},
        {"narration", [&] { screen_.QueueAnimeMessage(narration); }, {{kMessage}}},
        {"still narration", [&] { screen_.QueueAnimeMessage(still); }, {{kMessage}}},
        {"log line on a square", [&] { screen_.QueueAnimeLog("log", 1, square, 7); }, {{kLog}}},
        {"log line on a unit", [&] { screen_.QueueAnimeLog("log", 1, armyA_, -1); }, {{kLog}}},
        {"log line on nothing", [&] { screen_.QueueAnimeLog("log", 1, nullptr, -1); }, {}},
        {"operation lines",
         [&] {
             // This list is gone when the lambda returns, before Drain looks at the queue, so the
             // mission record must not depend on the list living on.
             CKeldDataList units;
             units.AddTail(armyA_);
             screen_.QueueAnimeMission(units);
         },
         {{kMission}}},
        {"map message",
         [&] { screen_.QueueAnimeMapMessage("text", realms_->rulerA, armyA_, 7, 0, -1); },
         {{kMapMessage}}},
        {"hide building",
         [&] { screen_.QueueAnimeHideBuilding(realms_->cityB); },
         {{kHideBuilding}}},
        {"encounter", [&] { screen_.QueueAnimeUnitEncounter(armyA_, armyB_); }, {{kEncounter}}},
        {"point", [&] { screen_.QueueAnimePoint(1, square, 2); }, {{kPoint}}},
        {"tactic effect on one object",
         [&] { screen_.QueueAnimeTacticEffect(armyA_, armyB_, 5); },
         {{kTacticEffect}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Drain also empties the queue, which keeps the cases independent: a record left behind
        // here would turn up in the next case's list.
        EXPECT_EQ(Drain(view_->GetAnimeQueue()), c.queued);
    }
}

// Looks inside a single damage record, which the table test above compares by kind alone. The
// amount has to stay signed and sit in the fourth of the six values, with the other five zero.
TEST_F(MainMapScreenTest, DamageShowsOverTheStruckObjectAndAGarrisonStandsForItsBuilding) {
    screen_.QueueAnimeMapDamage(armyA_, garrisonB_, -30);
    AnimeQueue& queue = view_->GetAnimeQueue();
    ASSERT_FALSE(queue.IsEmpty());
    // RemoveHead takes the record off the queue, so the test has to release it itself with
    // Delete() once the values are read.
    CAnimeData* record = queue.RemoveHead();
    // The cast is needed because kDamageOrDemo is also the kind of an order demonstration; the
    // kind alone would not show that this is a damage record.
    auto* damage = dynamic_cast<CAnimeMapDamageData*>(record);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->GetValues(), (std::array<int, 6>{0, 0, 0, -30, 0, 0}));
    EXPECT_EQ(damage->GetActorNumber(), armyA_->GetNumber());
    EXPECT_EQ(damage->GetTargetNumber(), realms_->cityB->GetNumber());
    record->Delete();
}

// Runs operations with the garrison on either side and compares the numbers stored in the record.
// An operation that forgot to swap the garrison for its building would store the unit's number and
// fail here.
TEST_F(MainMapScreenTest, AGarrisonAsActorOrTargetStandsForItsBuilding) {
    const int army = armyA_->GetNumber();
    const int city = realms_->cityB->GetNumber();
    struct Case {
        std::string name;
        std::function<void()> act;
        int actor;
        int target;
    };
    // In the "works" case the garrison works on its own city, so actor and target both become the
    // city's number. In the others one side is the army, whose number must stay its own.
    const std::vector<Case> cases = {
        {"struck", [&] { screen_.QueueAnimeKougeki(armyA_, garrisonB_, 0); }, army, city},
        {"works", [&] { screen_.QueueAnimeKousaku(garrisonB_, realms_->cityB, true); }, city, city},
        {"assault", [&] { screen_.QueueAnimeHakai(armyA_, garrisonB_, false); }, army, city},
        {"tactic", [&] { screen_.QueueAnimeHeihouEffect(garrisonB_, {armyA_}, 23); }, city, army},
        {"tactic on it", [&] { screen_.QueueAnimeHeihouEffect(armyA_, {garrisonB_}, 23); }, army,
         city},
        {"area tactic", [&] { screen_.QueueAnimeDynamicEffect(armyA_, garrisonB_, 31); }, army,
         city},
        {"relief", [&] { screen_.QueueUnitAnimation(armyA_, garrisonB_, 13); }, army, city},
        {"effect on one object", [&] { screen_.QueueAnimeTacticEffect(garrisonB_, armyA_, 5); },
         city, army},
    };
    AnimeQueue& queue = view_->GetAnimeQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        ASSERT_FALSE(queue.IsEmpty());
        CAnimeData* record = queue.RemoveHead();
        // Actor and target are read through CAnimeExecuteData, so the records of these different
        // operations can share one check. A record not derived from it fails the assertion below.
        auto* acting = dynamic_cast<CAnimeExecuteData*>(record);
        ASSERT_NE(acting, nullptr);
        EXPECT_EQ(acting->GetActorNumber(), c.actor);
        EXPECT_EQ(acting->GetTargetNumber(), c.target);
        record->Delete();
        // Checks that the record just taken was the only one, and leaves the queue empty for the
        // next case.
        EXPECT_TRUE(Drain(queue).empty());
    }
}

TEST_F(MainMapScreenTest, TheMessageListsNoticeCarriesTheDate) {
    GetGameState().currentDay = CGameState::DayOf(190, 4, 11);
    screen_.FlushMapMessageList();
    AnimeQueue& queue = view_->GetAnimeQueue();
    ASSERT_FALSE(queue.IsEmpty());
    CAnimeData* record = queue.RemoveHead();
    const auto* notice = dynamic_cast<const CAnimeNotifyData*>(record);
    ASSERT_NE(notice, nullptr);
    // The date travels in one integer: year from bit 16 up, month from bit 8, day in the low byte.
    // For year 190, month 4, day 11 that is 12451840 + 1024 + 11 = 12452875.
    EXPECT_EQ(notice->GetValue(), 4 << 8 | 11 | 190 << 16);
    record->Delete();
    // The day was written through GetGameState(), not into a field of this fixture, so it is put
    // back by hand.
    GetGameState().currentDay = 0;
}

TEST_F(MainMapScreenTest, TheTurnsEndQueuesASnapshotAndPlaysIt) {
    // Gives the army an order first, because the test expects its unit record among those queued
    // for the turn's end.
    armyA_->SetOrderType(CUnitData::kCommandAttack, false);
    ASSERT_TRUE(screen_.IsMainmapAnimeDone());
    screen_.RefreshMapAtTurnEnd();
    // Has to be asked before the queue is drained below, while the records the view is to play are
    // still there. The same question was answered with true just before the call, so the change
    // comes from RefreshMapAtTurnEnd.
    EXPECT_FALSE(screen_.IsMainmapAnimeDone()) << "the view plays";
    const std::vector<Queued> queued = Drain(view_->GetAnimeQueue());
    ASSERT_FALSE(queued.empty());
    // Only the date's place at the front is fixed; the unit and building records are searched for
    // anywhere behind it, so their order may change without failing this test.
    EXPECT_EQ(queued.front(), (Queued{kNotify, 1})) << "the date first";
    EXPECT_NE(std::find(queued.begin(), queued.end(), Queued{kUnit}), queued.end())
        << "the unit on its order";
    EXPECT_NE(std::find(queued.begin(), queued.end(), Queued{kBuilding}), queued.end());
}

// Covers scrolling and starting the animations. The two scrolls differ in their remember argument:
// with true the focus point moves along with the centre, with false only the centre moves.
TEST_F(MainMapScreenTest, TheImmediateOperationsActOnTheViewNow) {
    CSquareData* square = GetSquareAt(CIntPoint(5, 1));
    ASSERT_NE(square, nullptr);
    screen_.ScrollToSquare(square, true, 0);
    EXPECT_EQ(ViewCentre(), SquareToScreenCenter(CIntPoint(5, 1)));
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    EXPECT_EQ(focus, SquareToScreenCenter(CIntPoint(5, 1))) << "remembered";

    screen_.ScrollMapToObject(realms_->cityB, false);
    EXPECT_EQ(ViewCentre(), SquareToScreenCenter(realms_->cityB->GetSquare()->GetPoint()));
    view_->GetFocusPoint(&focus);
    // Still square (5, 1) from the first scroll although the view is now centred on city B, which
    // shows that centre and focus point are kept apart.
    EXPECT_EQ(focus, SquareToScreenCenter(CIntPoint(5, 1))) << "not remembered";

    screen_.StartMainmapAnime();
    // Starting is enough to make the view count as playing, even though no record was queued; the
    // drain below confirms that the queue is empty.
    EXPECT_FALSE(screen_.IsMainmapAnimeDone());
    EXPECT_TRUE(Drain(view_->GetAnimeQueue()).empty())
        << "nothing queued by the immediate operations";
}

// Looks up the unit's display record by its index and tests the shown flag there. What is drawn is
// decided by that record, not by the unit's own flags, so a refresh has to carry changes over.
bool IsUnitShown(const CUnitData* unit) {
    return (MapDisplayTable::GetUnitData(unit->GetIndex())->GetDisplayFlags() & kDisplayShown) != 0;
}

TEST_F(MainMapScreenTest, TheFiguresOfAUnitChangeOnTheMapAtOnce) {
    CUnitData* away = realms_->AddArmy(12, realms_->a, 22, realms_->cityA, 500, 5, 1);
    away->SetFlags(CUnitData::kFlagMission, true);
    screen_.RefreshObjectOnMap(armyA_);
    EXPECT_TRUE(IsUnitShown(armyA_));
    screen_.RefreshUnitFigure(away);
    EXPECT_FALSE(IsUnitShown(away)) << "a unit on a mission is not on the map";
    screen_.HideUnitNow(armyA_);
    EXPECT_FALSE(IsUnitShown(armyA_));
    // The refresh brings the figure back after HideUnitNow, so hiding lasts only until the unit is
    // next refreshed.
    screen_.RefreshUnitFigure(armyA_);
    EXPECT_TRUE(IsUnitShown(armyA_));
    // A unit that has just left its building is drawn at once, before the
    // day's end marks it deployed.
    CUnitData* leaving = realms_->AddArmy(13, realms_->a, 23, realms_->cityA, 500, 5, 1);
    leaving->SetFlags(CUnitData::kFlagDeployed, false);
    screen_.RefreshUnitFigure(leaving);
    EXPECT_TRUE(IsUnitShown(leaving));
    EXPECT_TRUE(Drain(view_->GetAnimeQueue()).empty()) << "nothing queued";
}

TEST_F(MainMapScreenTest, TheSeasonsMusicPlaysAtOnce) {
    // Day 275 lies in the fourth block of 90 days, since 275 / 90 gives 3, which the test counts
    // as winter. The force is taken from the player on the next line, because the expected track
    // is the one for a computer's force.
    GetGameState().currentDay = 3 * 90 + 5;
    realms_->a->SetPlayerControlled(false);
    screen_.PlaySeasonBgm(realms_->a);
    GetGameState().currentDay = 0;
    EXPECT_EQ(media_.tracks, std::vector<int>{6}) << "winter, a computer's force";
}

TEST_F(MainMapScreenTest, WithoutTheStrategicMapNothingIsQueuedAndTheAnimationsCountAsPlayed) {
    // Taking the view out of the document makes ShownView() return null, the state in which the
    // operations have nothing to act on.
    document_.view = nullptr;
    EXPECT_EQ(CMainMapScreen::ShownView(), nullptr);
    screen_.QueueAnimeNotify(7, 3);
    screen_.StartMainmapAnime();
    EXPECT_TRUE(screen_.IsMainmapAnimeDone());
    // The view is put back before it is examined. Its empty queue and its finished state show that
    // neither the notice nor the start reached it while it was not shown.
    document_.view = view_;
    EXPECT_TRUE(Drain(view_->GetAnimeQueue()).empty());
    EXPECT_TRUE(screen_.IsMainmapAnimeDone());
}

// The force turn's banner: its own strip and closing picture, and only its
// first slide speaks.
class MapScreenBannerTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        AddNumbered(6073, 3 * 40, 20, 2);
        AddNumbered(6075, 60, 30, 4);
    }

    // The clock is declared before the object that installs it, and likewise media_ before
    // mediaUse_: members are built in this order and destroyed in reverse, so a service is
    // withdrawn before the fake behind it dies.
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    maptest::BannerVoices media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
};

TEST_F(MapScreenBannerTest, TheSlideShowIsTheForceTurnsBanner) {
    CMainMapScreen screen;
    screen.RunSlideShow();
    // RunSlideShow has returned by now, so the log holds whatever the whole show spoke. Comparing
    // with a list of one element checks the voice and also that no later slide added another.
    EXPECT_EQ(media_.voices, std::vector<int>{10}) << "voice 10 is the force turn's banner's";
}

}  // namespace
}  // namespace maptest
