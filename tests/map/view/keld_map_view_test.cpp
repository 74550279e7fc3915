// The map view base over two realms: the idle pacing by the measured paint,
// the battle ambience and the sound levels, the silhouette pass, the region
// pictures, the owners of positional sounds, and the view's object
// operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/unit_data.h"
#include "map/anime/anime_arena.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "map/objects/map_vo_controller.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_map_view.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/screen_rect.h"
#include "tests/map/keld_map_view_fixture.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/main_map_view.h"
#include "ui/pictures/unit_sprite.h"

namespace maptest {
namespace {

// Counts the frames in which the view animated its objects.
class TickCounter : public CMotionVO {
public:
    // Set running at kMinInterval, so that each time the view animates its list this object is due
    // and the count goes up. A longer interval would hide frames that the view did animate.
    TickCounter() {
        SetInterval(kMinInterval);
        SetRunning(1);
    }
    int Advance(int*, int*, int*, int*, int) override {
        ++ticks;
        return 1;
    }
    int ticks = 0;
};

// A visual object whose drawing takes |ms| on the fake clock.
class SlowPaint : public CVisualObject {
public:
    SlowPaint(platform::FakeClock& clock, std::uint32_t ms) : clock_(clock), ms_(ms) {}
    // Moving the fake clock from inside the draw makes the view measure a paint of exactly ms_
    // milliseconds without any real waiting.
    void Draw(int, int, const DibRect&, const DibRect&) override { clock_.Advance(ms_); }

private:
    platform::FakeClock& clock_;
    std::uint32_t ms_;
};

// A motion object that only carries a flag word.
CMotionVO* AddFlagged(CKeldMapView& view, std::uint32_t flags) {
    // The list gets a bare pointer, and the tests take the object out again through the list: by
    // Remove, RemoveAll or ClearVOs. The flags are set before Add, so the object is never in the
    // view without them.
    auto* object = new CMotionVO;
    EXPECT_NE(object, nullptr);
    object->userFlags_ = flags;
    view.GetMapObjectList().Add(object);
    return object;
}

// Reads a 16-bit pixel low byte first: bytes 0x34, 0x12 give 0x1234. A point outside the bitmap
// returns 0, the same as black, but also records a failure, so a test that looks for black cannot
// pass by reading outside.
std::uint16_t PixelOf(CMemDIB& dib, int x, int y) {
    const std::uint8_t* p = dib.GetPixelAddress(x, y);
    if (p == nullptr) {
        ADD_FAILURE() << "no pixel at " << x << "," << y;
        return 0;
    }
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// --- Idle pacing ---------------------------------------------------------------

TEST_F(KeldMapViewTest, TheIdleTickFollowsTheMeasuredPaint) {
    struct Case {
        std::uint32_t paintMs;
        // Whether frames 1..12 animate the objects.
        std::vector<bool> ticks;
    };
    // One-character names, so that each row below reads as a timeline: o for a frame that
    // animates, _ for one that is skipped.
    const bool o = true;
    const bool _ = false;
    const Case cases[] = {
        // 49 ms or less: every frame.
        {49, {o, o, o, o, o, o, o, o, o, o, o, o}},
        // 120 ms: every third frame.
        {120, {o, _, _, o, _, _, o, _, _, o, _, _}},
        // 600 ms would skip 12 frames: a second after the last tick comes
        // the next all the same.
        {600, {o, _, _, _, o, _, _, _, o, _, _, _}},
    };
    for (const Case& c : cases) {
        // The last case's painter has to go first, or the costs would add up: 49 ms left in the
        // list would turn the 120 ms case into 169 ms.
        view_->GetMapObjectList().RemoveAll(true);
        auto* counter = new TickCounter;
        ASSERT_NE(counter, nullptr);
        view_->GetMapObjectList().Add(counter);
        view_->GetMapObjectList().Add(new SlowPaint(clock_, c.paintMs));
        view_->GetMapObjectList().Animate();
        // One paint measured at this cost, then the pacing starts afresh.
        clock_.Advance(100);
        view_->OnFrame(0);
        view_->Draw(0, 0, kScreen);
        // No force has the turn, so the idle pacing applies. The call also ends any skipping under
        // way but keeps the measured paint time, which is why the first frame of every row
        // animates.
        view_->SetCurrentForce(nullptr);
        std::vector<bool> seen;
        for (std::size_t frame = 0; frame < c.ticks.size(); ++frame) {
            clock_.Advance(100);
            const int before = counter->ticks;
            view_->OnFrame(0);
            // Only whether the count moved matters here, not by how much.
            seen.push_back(counter->ticks != before);
            // The screen is painted again when something moved.
            if (seen.back()) {
                // The paint itself moves the clock on, and the 600 ms row depends on it. A tick at
                // time T is followed by a paint to T+600; the next frames come at T+700, T+800 and
                // T+900 and are skipped, and the one at T+1000 animates. That gives one tick in
                // four frames.
                view_->Draw(0, 0, kScreen);
            }
        }
        EXPECT_EQ(seen, c.ticks) << c.paintMs << " ms";
    }
}

TEST_F(KeldMapViewTest, APlayerTurnOrPlaybackAnimatesEveryFrame) {
    auto* counter = new TickCounter;
    ASSERT_NE(counter, nullptr);
    view_->GetMapObjectList().Add(counter);
    view_->GetMapObjectList().Add(new SlowPaint(clock_, 400));
    view_->GetMapObjectList().Animate();
    // These idle frames leave a measured paint of 400 ms behind, a cost at which idle frames are
    // skipped. Without them the check below would hold for a view that had measured nothing.
    for (int frame = 0; frame < 3; ++frame) {
        clock_.Advance(100);
        view_->OnFrame(0);
        view_->Draw(0, 0, kScreen);
    }
    // The turn of a force: no skipping however slow the paint.
    view_->SetCurrentForce(realms_.a);
    // Counted from here, so the ticks of the idle frames above do not matter.
    const int before = counter->ticks;
    for (int frame = 0; frame < 5; ++frame) {
        clock_.Advance(100);
        view_->OnFrame(0);
        view_->Draw(0, 0, kScreen);
    }
    EXPECT_EQ(counter->ticks - before, 5);
}

// --- Ambience -------------------------------------------------------------------

class AmbienceTest : public KeldMapViewTest {
protected:
    // The order matters. The holder must be in the list before the first frame, because a frame
    // that finds the queue empty and nothing unfinished ends playback, and the ambience under test
    // belongs to a running playback.
    void SetUp() override {
        KeldMapViewTest::SetUp();
        // An unfinished move keeps playback going with an empty queue.
        AddFlagged(*view_, CKeldMapView::kVOMoving);
        unit_ = PlaceUnit(3, 500, 400, true);
        view_->StartAnime();
        // StartAnime makes media calls of its own, among them one that sets the loop sounds to 0.
        // They are dropped so that the tests see only what the frames do.
        media_.calls.clear();
    }
    // |count| frames 160 ms apart; the ambient volumes set meanwhile.
    std::vector<int> Frames(int count) {
        std::vector<int> volumes;
        for (int i = 0; i < count; ++i) {
            // Remembers where this frame's calls begin instead of clearing the list, so that a
            // test can still search all calls with Of afterwards.
            const std::size_t from = media_.calls.size();
            view_->OnFrame(0);
            clock_.Advance(160);
            for (std::size_t k = from; k < media_.calls.size(); ++k) {
                if (media_.calls[k].op == "SetAmbientVolume") {
                    volumes.push_back(media_.calls[k].a);
                }
            }
        }
        return volumes;
    }

    CKeldMapUnitData* unit_ = nullptr;
};

TEST_F(AmbienceTest, TheBattleLoopRisesWithAnEngagedUnitAndFadesOutWithoutOne) {
    // Twelve steps of 8 reach 96, and the thirteenth stops at 100 instead of 104. Fourteen frames
    // yield thirteen levels, so a level that has arrived is not sent again.
    const std::vector<int> rise = Frames(14);
    EXPECT_EQ(rise, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 100}));
    const auto started = media_.Of("PlayAmbientLoop");
    // The fatal check comes first because the lines below index the result.
    ASSERT_EQ(started.size(), 1u);
    // Any of the three loops 159 to 161 will do; the test does not depend on which one is chosen.
    EXPECT_GE(started[0].a, 159);
    EXPECT_LE(started[0].a, 161);
    EXPECT_EQ(started[0].b, 1) << "the battle loop loops";

    // The unit leaves the fight; the next count (once a second) sees none.
    unit_->SetDisplayFlags(kDisplayShown);
    media_.calls.clear();
    // The units are counted once a second, so up to seven frames of 160 ms can pass at full volume
    // before the fall begins. Thirteen steps follow: twelve of 8 from 100 down to 4, then 0 rather
    // than -4. Twenty frames are enough and 24 leave some over.
    std::vector<int> fall = Frames(24);
    EXPECT_EQ(fall, (std::vector<int>{92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 4, 0}));
    const auto stops = media_.Of("StopAmbientLoop");
    ASSERT_EQ(stops.size(), 1u) << "stopped once, at 0";

    // The first engaged unit in view starts a loop again.
    unit_->SetDisplayFlags(kDisplayShown | kDisplayEngaged);
    media_.calls.clear();
    // From the first to the last of these eight frames 7 * 160 = 1120 ms pass, so at least one of
    // the counts made each second falls among them and finds the unit.
    Frames(8);
    const auto restarted = media_.Of("PlayAmbientLoop");
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_GE(restarted[0].a, 159);
    EXPECT_LE(restarted[0].a, 161);
}

TEST_F(AmbienceTest, AnEngagedUnitOutOfViewIsNotCounted) {
    // Both the position and the settled position are moved, so that neither of them leaves the
    // unit in view. It stays engaged, so only the distance can keep it from being counted.
    unit_->SetPosition(CIntPoint(5000, 5000));
    unit_->SetSettledPosition(CIntPoint(5000, 5000));
    // Ten frames span 9 * 160 = 1440 ms, long enough for a count to fall due.
    Frames(10);
    EXPECT_TRUE(media_.Of("PlayAmbientLoop").empty());
    EXPECT_TRUE(media_.Of("SetAmbientVolume").empty());
}

TEST_F(AmbienceTest, TheLoopSoundsSwellWithoutAFightAndTheMarchFadesBetweenSteps) {
    unit_->SetDisplayFlags(kDisplayShown);
    // The level at which the fake media manager says the march sounds stand; the fade below starts
    // from it: 40 - 8 = 32.
    media_.voicePercent = 40;
    Frames(3);
    std::vector<int> loops;
    // The names of the calls do not match the sounds they steer here: SetMarchVolume carries the
    // level of the loop sounds, SetVoiceVolume that of the marches. The loops begin at the 0 set
    // by StartAnime and gain 8 a frame.
    for (const MediaCall& call : media_.Of("SetMarchVolume")) {
        loops.push_back(call.a);
    }
    EXPECT_EQ(loops, (std::vector<int>{8, 16, 24}));
    std::vector<int> marches;
    for (const MediaCall& call : media_.Of("SetVoiceVolume")) {
        marches.push_back(call.a);
    }
    // No step runs: the march sounds fade toward silence.
    EXPECT_EQ(marches, (std::vector<int>{32, 24, 16}));
}

TEST_F(AmbienceTest, OnlyEngagedFiguresOfKindTenInViewCryOut) {
    // Kind 10 in view, engaged or not, and out of view; the fixture's
    // engaged unit of kind 0 at (500, 400).
    for (int i = 20; i < 40; ++i) {
        // Twenty engaged units of kind 10 in one row, x from 40 to 610 at y 200, all inside the
        // 1024 by 768 screen and each at a point of its own, so a cry can be traced to its unit.
        PlaceUnit(i, 40 + 30 * (i - 20), 200, true, 10);
    }
    PlaceUnit(40, 300, 600, false, 10);
    PlaceUnit(41, 5000, 5000, true, 10);
    // Many frames and twenty criers give both cries ample chance to be heard, which the last check
    // needs.
    Frames(40);
    std::vector<platform::Point> criers;
    for (int i = 20; i < 40; ++i) {
        // The screen points are asked of the records instead of being written out, because a cry
        // is compared with the point where the unit is shown.
        criers.push_back(MapDisplayTable::GetUnitData(i)->GetScreenPoint());
    }
    const auto cries = media_.Of("PlaySoundAt");
    bool heard[2] = {false, false};
    for (const MediaCall& call : cries) {
        // This must stop the test when it fails: the sound number is the index on the next line,
        // 62 giving slot 0 and 63 slot 1, and any other number would write outside the array.
        ASSERT_TRUE(call.a == 62 || call.a == 63) << call.a;
        heard[call.a - 62] = true;
        EXPECT_EQ(call.d, -1) << "a cry belongs to no one";
        EXPECT_EQ(call.e, 0) << "a cry plays once";
        // Both coordinates must belong to the same crier. A cry from the idle unit 40, the distant
        // unit 41 or the fixture's unit of kind 0 matches none of them and fails.
        const bool fromACrier = std::any_of(criers.begin(), criers.end(), [&](platform::Point p) {
            return p.x == call.b && p.y == call.c;
        });
        EXPECT_TRUE(fromACrier) << call.b << "," << call.c;
    }
    // This also fails when nothing cried at all, a case in which the loop above checks nothing.
    EXPECT_TRUE(heard[0] && heard[1]) << "either of the two cries";
}

TEST_F(AmbienceTest, TheMarchSoundsSwellDuringTheStepsNineMovingFrames) {
    unit_->SetDisplayFlags(kDisplayShown);
    media_.voicePercent = 40;
    // The step is queued after StartAnime, while the fixture's moving object keeps playback going,
    // so the first frame below is the one that opens it.
    view_->GetAnimeQueue().QueueAnimeNotify(kNotifyStep, 0);
    Frames(12);
    // The levels traced: frame 1 still fades, 40 - 8 = 32. Frames 2 to 10 rise by 8 from 40 to 96
    // and then stop at 100, nine frames in all. Frames 11 and 12 fall again, to 92 and 84.
    std::vector<int> marches;
    for (const MediaCall& call : media_.Of("SetVoiceVolume")) {
        marches.push_back(call.a);
    }
    // The first frame's levels are stepped before its record opens the
    // step; the frame that closes the step (counter 10) already fades.
    EXPECT_EQ(marches, (std::vector<int>{32, 40, 48, 56, 64, 72, 80, 88, 96, 100, 92, 84}));
}

// --- Playback state ----------------------------------------------------------------

TEST_F(KeldMapViewTest, StartAnimeStartsTheWorkLoopsOfTheUnitsAndSilencesTheLoopSounds) {
    struct Case {
        int index;
        int markers;
        bool engaged;
        // The loop the unit starts; -1 none.
        int sound;
    };
    // The obstacle work bit changes the loop from 21 to 22 when it is added to the constructing
    // bit. The construction unit marker alone starts none, and an engaged unit stays silent even
    // with the constructing marker.
    const Case cases[] = {
        {10, kMarkerConstructing, false, 21},
        {11, kMarkerConstructing | kMarkerObstacleWork, false, 22},
        {12, kMarkerConstructionUnit, false, -1},
        {13, kMarkerConstructing, true, -1},
    };
    for (const Case& c : cases) {
        MapUnitSnapshot snapshot;
        snapshot.index = c.index;
        // Indices 10 to 13 land at x 600, 640, 680 and 720, so every unit has a different point
        // and a sound placed at the wrong unit shows up.
        snapshot.position = CIntPoint(200 + 40 * c.index, 300);
        snapshot.markerBits = c.markers;
        snapshot.state = kDisplayStateNormal;
        snapshot.displayFlags = kDisplayShown | (c.engaged ? kDisplayEngaged : 0);
        CopyUnitSnapshot(*MapDisplayTable::GetUnitData(c.index), snapshot);
    }
    // Set on purpose before the start, to show that StartAnime lifts a pause. The flag is static,
    // shared by all views, so it outlasts any one of them.
    CKeldMapView::SetAnimePaused(1);
    view_->StartAnime();
    EXPECT_EQ(CKeldMapView::IsAnimePaused(), 0);
    EXPECT_EQ(view_->IsAnimeIdle(), 0);
    const auto loops = media_.Of("SetMarchVolume");
    ASSERT_FALSE(loops.empty());
    EXPECT_EQ(loops.front().a, 0);
    const auto played = media_.Of("PlaySoundAt");
    for (const Case& c : cases) {
        const CKeldMapUnitData* record = MapDisplayTable::GetUnitData(c.index);
        const platform::Point at = record->GetScreenPoint();
        // Stays -1 when no sound carries this unit's key as owner, which is just what the silent
        // cases expect.
        int started = -1;
        for (const MediaCall& call : played) {
            if (call.d == record->GetKey()) {
                EXPECT_EQ(call.b, at.x) << c.index;
                EXPECT_EQ(call.c, at.y) << c.index;
                EXPECT_EQ(call.e, 1) << "a work loop loops";
                started = call.a;
            }
        }
        EXPECT_EQ(started, c.sound) << c.index;
    }
}

TEST_F(KeldMapViewTest, WhilePausedNothingPlaysButDelayedSoundsFallDue) {
    view_->StartAnime();
    // The pause must come after StartAnime, which would clear it again.
    CKeldMapView::SetAnimePaused(1);
    // A delay of 250 ms runs out within the four frames below, which cover 400 ms. The sound must
    // then play once and not again on the frames that remain.
    ASSERT_EQ(view_->QueueSound(40, {120, 80}, 0x150001, -1, 250), 1);
    media_.calls.clear();
    for (int frame = 0; frame < 4; ++frame) {
        clock_.Advance(100);
        view_->OnFrame(0);
    }
    EXPECT_EQ(view_->IsAnimeIdle(), 0) << "a paused player does not end playback";
    const auto played = media_.Of("PlaySoundAt");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].a, 40);
    EXPECT_EQ(played[0].b, 120);
    EXPECT_EQ(played[0].c, 80);

    CKeldMapView::SetAnimePaused(0);
    // The queue has been empty all along. The first frame after the pause ends playback, which
    // shows that only the pause kept it open.
    view_->OnFrame(0);
    EXPECT_EQ(view_->IsAnimeIdle(), 1) << "an empty queue ends playback once unpaused";
}

TEST_F(KeldMapViewTest, UnfinishedMovesAndHeldEffectsKeepPlaybackFromEnding) {
    // Each flag is tried alone, so each has to hold playback open without help from the others.
    const std::uint32_t holders[] = {CKeldMapView::kVOMoving, CKeldMapView::kVOUnfinishedEffect,
                                     CKeldMapView::kVOHoldsQueue};
    for (const std::uint32_t flags : holders) {
        CMotionVO* holder = AddFlagged(*view_, flags);
        view_->StartAnime();
        view_->OnFrame(0);
        // A second frame, because a single one would not show that playback stays open. With an
        // empty queue and no holder the first would already have ended it.
        view_->OnFrame(0);
        EXPECT_EQ(view_->IsAnimeIdle(), 0) << std::hex << flags;
        // The holder goes and the very next frame ends playback. This also leaves the view idle
        // and without holders for the next flag.
        view_->GetMapObjectList().Remove(holder, true);
        view_->OnFrame(0);
        EXPECT_EQ(view_->IsAnimeIdle(), 1) << std::hex << flags;
    }
}

TEST_F(KeldMapViewTest, TheEndOfPlaybackStopsTheOwnedSoundsAndTheBattleLoop) {
    view_->StartAnime();
    // Drops the calls StartAnime made, so that what is found below comes from the one frame that
    // ends playback.
    media_.calls.clear();
    view_->OnFrame(0);
    ASSERT_EQ(view_->IsAnimeIdle(), 1);
    const auto owned = media_.Of("StopSoundsOfOwner");
    ASSERT_EQ(owned.size(), 1u);
    // -1 stands where an owner's key would: the stop is not limited to the sounds of a single
    // owner.
    EXPECT_EQ(owned[0].a, -1);
    EXPECT_EQ(owned[0].b, 6);
    const auto ambient = media_.Of("StopAmbientLoop");
    ASSERT_EQ(ambient.size(), 1u);
    EXPECT_EQ(ambient[0].a, 6);
}

// --- Objects ------------------------------------------------------------------------

TEST_F(KeldMapViewTest, ClearVOsKeepsTheKeptAndLooseObjectsUnlessAllGo) {
    struct Case {
        int all;
        std::vector<std::uint32_t> left;
    };
    // One object of each sort: without flags, a unit's figure, kept on redraw, and a loose effect.
    // The result is compared in list order, so the expected rows must name the survivors in the
    // order given here.
    const std::vector<std::uint32_t> flags = {0, kVOOfUnit | kVOFigure,
                                              CKeldMapView::kVOKeptOnRedraw, kVOLooseEffect};
    const Case cases[] = {
        {0, {CKeldMapView::kVOKeptOnRedraw, kVOLooseEffect}},
        {1, {}},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t f : flags) {
            AddFlagged(*view_, f);
        }
        view_->ClearVOs(c.all);
        std::vector<std::uint32_t> left;
        for (const CVisualObject* object : view_->GetMapObjectList().GetObjects()) {
            left.push_back(object->userFlags_);
        }
        EXPECT_EQ(left, c.left) << c.all;
        // Clears what the case left behind, so that the next one starts with its own four objects
        // alone.
        view_->ClearVOs(1);
    }
}

TEST_F(KeldMapViewTest, HasVOWithFlagsAnswersAnyBitOfTheMask) {
    AddFlagged(*view_, kVOOfUnit | kVOFigure);
    EXPECT_EQ(view_->HasVOWithFlags(kVOFigure), 1);
    // The object has only one of the two bits in the mask, and one is enough.
    EXPECT_EQ(view_->HasVOWithFlags(kVOOfBuilding | kVOOfUnit), 1);
    EXPECT_EQ(view_->HasVOWithFlags(kVOOfBuilding), 0);
    // An empty mask shares no bit with any object, so the answer is 0 although the list is not
    // empty.
    EXPECT_EQ(view_->HasVOWithFlags(0), 0);
}

// --- Sounds and their owners ------------------------------------------------------------

TEST_F(KeldMapViewTest, ASoundOwnerIsWhereItsShownRecordIs) {
    CKeldMapUnitData* unit = PlaceUnit(4, 640, 300, false);
    CKeldMapUnitData* hidden = PlaceUnit(5, 100, 100, false);
    hidden->SetDisplayFlags(0);
    CKeldMapBuildingData* building = MapDisplayTable::GetBuildingData(7);
    building->SetPosition(CIntPoint(320, 240));
    building->SetDisplayFlags(kDisplayShown);
    // The middle of the 1024 by 768 view, the answer for a key without a shown record.
    const platform::Point centre{512, 384};
    struct Case {
        int key;
        int found;
        platform::Point point;
    };
    // The upper half of a key tells the kind and the lower half the index: 0x150004 is unit 4,
    // 0x140007 building 7. Unit 5 exists but is hidden, 0x16 is neither kind, and -1 names no one;
    // these three give 0.
    const Case cases[] = {
        {0x150004, 1, unit->GetScreenPoint()},
        {0x140007, 1, building->GetScreenPoint()},
        {0x150005, 0, centre},
        {0x160004, 0, centre},
        {-1, 0, centre},
    };
    for (const Case& c : cases) {
        // Starts away from the centre, so a call that returns 0 without writing the point is
        // caught too.
        platform::Point at{-1, -1};
        EXPECT_EQ(view_->GetSoundOwnerPoint(&at, c.key), c.found) << std::hex << c.key;
        EXPECT_EQ(at.x, c.point.x) << std::hex << c.key;
        EXPECT_EQ(at.y, c.point.y) << std::hex << c.key;
    }
}

TEST_F(KeldMapViewTest, TheShownViewAnswersTheMediaManagersOwnerPositions) {
    platform::Point at;
    EXPECT_FALSE(platform::Service<IMainMapView>::Get().IsShownView());
    // Showing the view reloads the display records from the world.
    view_->OnActivate(1);
    // The unit is placed only after the activation. Placed before, its record would be overwritten
    // when the display records are reloaded.
    PlaceUnit(4, 640, 300, false);
    // The service is looked up again after the activation instead of being kept from before, so
    // the test talks to whichever view answers now.
    IMainMapView& shown = platform::Service<IMainMapView>::Get();
    EXPECT_TRUE(shown.IsShownView());
    EXPECT_TRUE(shown.GetOwnerPosition(0x150004, &at));
    EXPECT_EQ(at.x, 640);
    const platform::Rect visible = shown.GetVisibleRect();
    EXPECT_EQ(visible.right - visible.left, 1024);
    view_->OnActivate(0);
    EXPECT_FALSE(platform::Service<IMainMapView>::Get().IsShownView());
}

TEST_F(KeldMapViewTest, OwnedSoundsLoopAndBelongToTheirOwner) {
    EXPECT_EQ(view_->PlayOwnedSound(33, {10, 20}, 0x150009), 1);
    view_->UpdateOwnedSounds(0x150009);
    // Exactly two calls in this order: PlayOwnedSound passes the owner's key and asks for a loop,
    // UpdateOwnedSounds passes the key on.
    ASSERT_EQ(media_.calls.size(), 2u);
    EXPECT_EQ(media_.calls[0].op, "PlaySoundAt");
    EXPECT_EQ(media_.calls[0].d, 0x150009);
    EXPECT_EQ(media_.calls[0].e, 1);
    EXPECT_EQ(media_.calls[1].op, "UpdatePositionalSounds");
    EXPECT_EQ(media_.calls[1].a, 0x150009);
}

TEST_F(KeldMapViewTest, ASoundWithoutDelayPlaysAtOnceUnownedAndACancelledOneNever) {
    EXPECT_EQ(view_->QueueSound(12, {5, 6}, 0x150001, 0x140002, 0), 1);
    ASSERT_EQ(media_.Of("PlaySoundAt").size(), 1u);
    // The sound was queued with two keys, yet it plays with owner -1. The keys serve to cancel it
    // while it waits and do not make it an owned sound.
    EXPECT_EQ(media_.Of("PlaySoundAt")[0].d, -1);
    media_.calls.clear();
    EXPECT_EQ(view_->QueueSound(13, {5, 6}, 0x150001, 0x140002, 150), 1);
    // This key was the second one given to QueueSound. Hiding a unit cancels through the first, so
    // a match with either drops a waiting sound.
    view_->CancelSounds(0x140002);
    for (int frame = 0; frame < 3; ++frame) {
        view_->OnFrame(0);
    }
    EXPECT_TRUE(media_.Of("PlaySoundAt").empty());
}

// --- Geometry ----------------------------------------------------------------------------

TEST_F(KeldMapViewTest, ThePreviewRectangleOfAShownUnitReachesAtMost64PixelsBelowIt) {
    CUnitData* unit = realms_.AddArmy(6, realms_.a, 30, realms_.cityA, 500, 4, 2);
    // The record has the same index as the army, 6, and this ties the two together. Its place on
    // the screen differs from the army's own square, so the test can tell which of them the
    // rectangle follows.
    CKeldMapUnitData* record = PlaceUnit(6, 700, 420, false);
    const platform::Point at = record->GetScreenPoint();
    struct Case {
        platform::Point size;
        DibRect rect;
    };
    // The rectangle is centred on the unit while half its height is at most 64. At 80 it reaches
    // 40 below, at 128 exactly 64. At 200 the half would be 100, so the bottom stays at 64 and the
    // rest goes upward, to 136 above the unit.
    const Case cases[] = {
        {{100, 80}, {at.x - 50, at.y - 40, at.x + 50, at.y + 40}},
        {{60, 128}, {at.x - 30, at.y - 64, at.x + 30, at.y + 64}},
        {{60, 200}, {at.x - 30, at.y + 64 - 200, at.x + 30, at.y + 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view_->GetObjectRect(unit, c.size), c.rect) << c.size.y;
    }
    // Not on the map: around the unit's own centre.
    record->SetDisplayFlags(0);
    const platform::Point centre = view_->SubGridPointToScreen(unit->CenterPoint());
    // The picture is 40 by 40, so adding 20 to the left and the top gives its middle.
    // SubGridPointToScreen lifts its point by the land and by 20 px more; the preview leaves out
    // those 20 and so lies that much lower.
    const DibRect hidden = view_->GetObjectRect(unit, {40, 40});
    EXPECT_EQ(hidden.left + 20, centre.x);
    EXPECT_EQ(hidden.top + 20, centre.y + 20) << "the preview is not lifted the extra 20 px";
}

TEST_F(KeldMapViewTest, APointIsLiftedByItsSquaresLandAndTwentyPixelsUnlessTheSquareIsNegative) {
    // The last argument is the height of the square. The cases below fit 10 px of land per step
    // above 1: height 3 gives 20, height 2 gives 10 and height 0 gives -10. The fixed 20 px are
    // added to that.
    realms_.world.SetSquare(2, 1, 0, 3);
    realms_.world.SetSquare(0, 1, 0, 2);
    // The square that follows the first row's last one in memory.
    realms_.world.SetSquare(0, 2, 0, 5);
    struct Case {
        CIntPoint point;
        int lift;
    };
    // A square is five units wide and the division cuts toward zero: 12 / 5 = 2 and -3 / 5 = 0,
    // but -5 / 5 = -1, and a negative square is not lifted at all. For x = 102 the square is 20.
    // Read straight on in memory it would be the first of the next row, whose height 5 would lift
    // the point by 60 instead of 20.
    const Case cases[] = {
        // Square (2, 1) at height 3: 20 px of land and 20 more.
        {CIntPoint(12, 7), 40},
        // Square (0, 0) at height 0 lies 10 px below level ground.
        {CIntPoint(2, 2), 10},
        // Fifths -4..-1 still lie in square 0 of their axis.
        {CIntPoint(-3, 7), 30},
        {CIntPoint(12, -1), 10},
        {CIntPoint(-5, 7), 0},
        {CIntPoint(12, -5), 0},
        // Past the map's right edge there is no land, only the 20 px.
        {CIntPoint(102, 7), 20},
    };
    for (const Case& c : cases) {
        CIntPoint plain = c.point;
        // Converts in place, so a copy is passed. The result is the point without any lift,
        // against which the view's answer is measured.
        SubGridToScreen(plain);
        const platform::Point at = view_->SubGridPointToScreen(c.point);
        EXPECT_EQ(at.x, plain.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(at.y, plain.y - c.lift) << c.point.x << "," << c.point.y;
    }
}

// --- Pixels ------------------------------------------------------------------------------

TEST_F(KeldMapViewTest, ARegionWithoutObjectsIsABlackBitmapOfItsSize) {
    // The second region lies far outside the screen and the third starts at negative coordinates.
    // The bitmap's size must follow from the differences alone: 160 by 90 and 50 by 40.
    const DibRect rects[] = {{0, 0, 64, 32}, {1000, 2000, 1160, 2090}, {-40, -10, 10, 30}};
    for (const DibRect& rect : rects) {
        CMemDIB* dib = view_->RenderRegionToDIB(rect, -1);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->GetWidth(), rect.right - rect.left);
        EXPECT_EQ(dib->GetHeight(), rect.bottom - rect.top);
        EXPECT_EQ(dib->GetDepth(), 16);
        // Collected in one flag, so a picture that is not black gives one failure instead of
        // thousands.
        bool black = true;
        for (int y = 0; y < dib->GetHeight(); ++y) {
            for (int x = 0; x < dib->GetWidth(); ++x) {
                black = black && PixelOf(*dib, x, y) == 0;
            }
        }
        EXPECT_TRUE(black);
        // The caller owns the bitmap it gets from RenderRegionToDIB and has to release it. The
        // empty and reversed rectangles below give null, so nothing is left to release there.
        dib->Release();
    }
    EXPECT_EQ(view_->RenderRegionToDIB({10, 10, 10, 50}, -1), nullptr) << "no width";
    EXPECT_EQ(view_->RenderRegionToDIB({10, 50, 20, 10}, -1), nullptr) << "upside down";
}

class SilhouetteTest : public KeldMapViewTest {
protected:
    void SetUp() override {
        KeldMapViewTest::SetUp();
        // Soldier figures are 8-bit pictures with clear pixels.
        ASSERT_NE(AddPicture(7000, 8, 16, 16), nullptr);
        // The building piece: 64 by 64, large enough to cover the whole 16 by 16 figure. The next
        // picture is the marker, 8 wide and 64 high.
        ASSERT_NE(AddPicture(7001, 16, 64, 64), nullptr);
        ASSERT_NE(AddPicture(7002, 16, 8, 64), nullptr);
    }
    // A figure at (100, 100) on layer 100 with the given flags, under a
    // building piece on layer 30000 and a marker at layer 40000 that covers
    // its left 8 columns; the screen afterwards.
    std::vector<std::uint16_t> Paint(std::uint32_t figureFlags) {
        // Both paintings of a test start from an empty list, so their pictures can differ only
        // through the figure's flags.
        view_->GetMapObjectList().RemoveAll(true);
        auto* sprite = new CUnitSprite;
        sprite->AddRef();
        EXPECT_TRUE(InitPhasedSprite(sprite, 7000, 1, 1, 0, 0));
        sprite->SetOverlayBits(1, true);
        auto* figure = new CVisualObject;
        figure->SetSprite(sprite);
        figure->x_ = 100;
        figure->y_ = 100;
        figure->layer_ = 100;
        figure->tag_ = IMapObjectDisplay::kUnitDisplay;
        figure->userFlags_ = figureFlags;
        view_->GetMapObjectList().Add(figure);
        // The piece covers 76 to 139 both ways, so the figure at 100 to 115 lies wholly under it.
        // The marker covers the columns 100 to 107 and, being on a higher layer, must stay on top
        // of the silhouette.
        view_->AddPicture(7001, 76, 76, 30000, 0);
        view_->AddPicture(7002, 100, 76, CKeldMapView::kSilhouetteLayer, 0);
        view_->Draw(0, 0, kScreen);
        CMemDIB* screen = GetBackBuffer();
        EXPECT_NE(screen, nullptr);
        std::vector<std::uint16_t> pixels;
        if (screen == nullptr) {
            // Without a screen the result is empty. The test then finds no changed pixel and fails
            // on its count, without indexing anything.
            return pixels;
        }
        // Stored row by row, 64 pixels to a row; the test turns an index back into a point by the
        // same rule.
        for (int y = 76; y < 140; ++y) {
            for (int x = 76; x < 140; ++x) {
                pixels.push_back(PixelOf(*screen, x, y));
            }
        }
        return pixels;
    }
};

TEST_F(SilhouetteTest, AFlaggedFigureBehindABuildingShowsAsASilhouetteUnderTheMarkers) {
    // Without kVOFigure the building hides the figure completely. Every pixel that differs in the
    // second painting therefore comes from the silhouette pass.
    const std::vector<std::uint16_t> plain = Paint(kVOOfUnit);
    const std::vector<std::uint16_t> flagged = Paint(kVOOfUnit | kVOFigure);
    ASSERT_EQ(plain.size(), flagged.size());
    int changed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Undoes the row order of Paint: index 1568 is 24 * 64 + 32, so x = 76 + 32 = 108 and y =
        // 76 + 24 = 100, the first pixel of the figure to the right of the marker.
        const int x = 76 + static_cast<int>(i % 64);
        const int y = 76 + static_cast<int>(i / 64);
        if (plain[i] == flagged[i]) {
            continue;
        }
        ++changed;
        EXPECT_TRUE(x >= 100 && x < 116 && y >= 100 && y < 116) << x << "," << y;
        EXPECT_GE(x, 108) << "the marker at 40000 is drawn over the silhouette";
    }
    EXPECT_GT(changed, 0) << "the flagged figure shows through the building";
    // The switch is shared by all unit sprites, so if it stayed on after the paint it would reach
    // into later drawing.
    EXPECT_FALSE(IsUnitSpriteOverlayPass()) << "the switch is off after the paint";
}

// --- Input ------------------------------------------------------------------------------

TEST_F(KeldMapViewTest, APressOrADragDismissesTheLiveMessagesUnderThePointer) {
    ASSERT_NE(AddPicture(7003, 16, 40, 20), nullptr);
    struct Case {
        std::uint32_t message;
        platform::WPARAM keys;
        // The client point; the view is scrolled to (200, 100).
        int x;
        int y;
        bool dismissed;
    };
    // The plate lies at (300, 150) on the map and is 40 by 20. With the view scrolled to (200,
    // 100) it covers the client points (100, 50) to (139, 69). So (139, 69) is its last pixel.
    // (310, 160) would hit only if the scrolling were forgotten; it really points at (510, 260). A
    // move without the button dismisses nothing.
    const Case cases[] = {
        {platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 110, 60, true},
        {platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 310, 160, false},
        {platform::WM_MOUSEMOVE, platform::MK_LBUTTON, 139, 69, true},
        {platform::WM_MOUSEMOVE, 0, 110, 60, false},
    };
    view_->SetViewOrigin(200, 100);
    for (const Case& c : cases) {
        // A plate that was not dismissed in the case before would still be found by the flag check
        // below, so each case starts with an empty view.
        view_->ClearVOs(1);
        CVisualObject* plate = view_->AddPicture(7003, 300, 150, 80000, 0);
        plate->userFlags_ = kTagLiveMessage;
        // The point travels in one word, y in the upper 16 bits and x in the lower.
        VwSendMessage(view_->GetSafeHwnd(), c.message, c.keys,
                      static_cast<platform::LPARAM>(c.y << 16 | c.x));
        EXPECT_EQ(view_->HasVOWithFlags(kVOLiveMessage) == 0, c.dismissed)
            << c.message << " at " << c.x << "," << c.y;
    }
}

// --- Display records and their objects now --------------------------------------------

class ImmediateTest : public KeldMapViewTest {
protected:
    void SetUp() override {
        KeldMapViewTest::SetUp();
        // The soldier figures come from the demo data's pictures.
        previousFolder_ = GetInstalledDataFolder();
        // The folder must be set before LoadGraphics reads from it, and the picture slots must be
        // registered before they are filled.
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_EQ(view_->RegisterPictureSlots(), 1);
        ASSERT_EQ(view_->LoadGraphics(), 1);
        unit_ = realms_.AddArmy(2, realms_.a, 20, realms_.cityA, 800, 3, 2);
        unit_->SetOrderType(CUnitData::kCommandMarch, true);
        // Fills the display records from the world, so the army has to be there, with its order,
        // before this call. The record of unit 2 is the one at index 2.
        view_->RefreshView();
        record_ = MapDisplayTable::GetUnitData(2);
    }
    void TearDown() override {
        KeldMapViewTest::TearDown();
        // The data folder is a setting of the whole process, so it must be put back for the tests
        // that follow. GoogleTest runs TearDown even when an ASSERT in SetUp failed, and the old
        // folder was saved before the first of them.
        SetInstalledDataFolder(previousFolder_);
    }
    std::size_t ObjectsOfUnit() { return view_->FindObjectVOs(record_).size(); }

    std::filesystem::path previousFolder_;

    CUnitData* unit_ = nullptr;
    CKeldMapUnitData* record_ = nullptr;
};

TEST_F(ImmediateTest, TheViewShowsTheWorldsUnitsAndHidesOneAtOnceWithItsPendingSounds) {
    ASSERT_TRUE(record_->IsShown());
    ASSERT_GT(ObjectsOfUnit(), 0u);
    // Still waiting when the unit is hidden. It carries the record's key, and by this key
    // HideUnitNow finds and cancels it.
    ASSERT_EQ(view_->QueueSound(50, {1, 2}, record_->GetKey(), -1, 300), 1);
    view_->HideUnitNow(unit_, nullptr);
    EXPECT_FALSE(record_->IsShown());
    EXPECT_EQ(ObjectsOfUnit(), 0u);
    // Cleared after the hiding, so that only a sound that survived the cancelling could appear in
    // the frames below.
    media_.calls.clear();
    for (int frame = 0; frame < 5; ++frame) {
        view_->OnFrame(0);
    }
    EXPECT_TRUE(media_.Of("PlaySoundAt").empty()) << "the hidden unit's sound was cancelled";

    view_->ShowUnitNow(unit_);
    EXPECT_TRUE(record_->IsShown());
    EXPECT_GT(ObjectsOfUnit(), 0u);
}

TEST_F(ImmediateTest, ARefreshOfAUnitNoLongerValidClearsItsRecord) {
    unit_->SetOrderType(CUnitData::kCommandMarch, true);
    // First with a valid unit, to show that a refresh alone does not hide it. Only the Clear that
    // follows makes the difference.
    view_->RefreshUnitNow(unit_);
    EXPECT_TRUE(record_->IsShown());
    unit_->Clear();
    view_->RefreshUnitNow(unit_);
    EXPECT_FALSE(record_->IsShown());
    EXPECT_EQ(ObjectsOfUnit(), 0u);
}

TEST_F(ImmediateTest, ReloadViewDropsTheHighlightAndRedrawsFromTheWorld) {
    view_->SetHighlightedObject(record_);
    EXPECT_EQ(view_->GetHighlightedObject(), record_);
    // Hides the record but leaves the world's unit alone, so the record can only be shown again by
    // being read from the world.
    record_->SetDisplayFlags(0);
    media_.calls.clear();
    view_->ReloadView();
    EXPECT_EQ(view_->GetHighlightedObject(), nullptr);
    EXPECT_TRUE(record_->IsShown());
    EXPECT_GT(ObjectsOfUnit(), 0u);
    // Every sound stops, then the redraw re-pans what every owner plays.
    ASSERT_EQ(media_.calls.size(), 2u);
    EXPECT_EQ(media_.calls[0].op, "StopAllSounds");
    EXPECT_EQ(media_.calls[1].op, "UpdatePositionalSounds");
    EXPECT_EQ(media_.calls[1].a, -1);
}

TEST_F(KeldMapViewTest, TheBordersFlagWritesItsInverseIntoTheOptions) {
    // Both changes are tried, off to on as well as on to off, so a flag that is set once and then
    // sticks does not pass.
    for (const int hidden : {1, 0, 1}) {
        view_->SetBordersHidden(hidden);
        EXPECT_EQ(view_->IsBordersHidden(), hidden);
        // The option bit 0x100 means that the borders are shown, the opposite of the view's flag:
        // hidden = 1 clears it, hidden = 0 sets it.
        EXPECT_EQ((options_.Get(GameOption::kFlagData) & 0x100) != 0, hidden == 0);
    }
}

// --- Pictures ---------------------------------------------------------------------------

// The view names the first archive it could not read that the map cannot
// be played without (the panel's); one it can be played without, cut
// short, leaves its pictures empty and is not named.
TEST_F(KeldMapViewTest, TheMapsPicturesLoadFromTheDemoDataAndNotFromAnEmptyOrDamagedFolder) {
    const std::filesystem::path previous = GetInstalledDataFolder();
    // The demo data with one archive cut short.
    const auto cutShort = [](const fixtures::ScratchFolder& folder, std::string_view cut) {
        for (const auto& entry : std::filesystem::directory_iterator(KELD_DEMO_DATA_DIR)) {
            const std::filesystem::path name = entry.path().filename();
            if (name == cut) {
                // The archive to be cut must be a real copy. resize_file follows symbolic links,
                // so on a link it would cut the demo data itself in half.
                std::filesystem::copy_file(entry.path(), folder / name);
                std::filesystem::resize_file(folder / name, entry.file_size() / 2);
            } else {
                // Links are enough for archives that are only read, and they save copying all the
                // data for each folder.
                std::filesystem::create_symlink(entry.path(), folder / name);
            }
        }
    };
    fixtures::ScratchFolder empty;
    fixtures::ScratchFolder noPanel;
    cutShort(noPanel, "G_Main.qv");
    fixtures::ScratchFolder noFigures;
    cutShort(noFigures, "G_UnitS.qv");
    struct Case {
        std::filesystem::path folder;
        int loaded;
        const char* unreadable;
    };
    // The order of the cases matters too: the last expects no name right after one that gave
    // "G_Main.qv", so a name must not carry over from an earlier load. Its result is still 0,
    // since the figures are missing. EXPECT_STREQ takes two null pointers as equal.
    const Case cases[] = {
        {KELD_DEMO_DATA_DIR, 1, nullptr},
        {empty.path(), 0, "G_Main.qv"},
        {noPanel.path(), 0, "G_Main.qv"},
        {noFigures.path(), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        SetInstalledDataFolder(c.folder);
        EXPECT_EQ(view_->RegisterPictureSlots(), 1);
        EXPECT_EQ(view_->LoadGraphics(), c.loaded);
        EXPECT_STREQ(view_->GetUnreadableArchive(), c.unreadable);
    }
    // Reached after failures as well, because the checks in the loop are EXPECTs and do not leave
    // the test.
    SetInstalledDataFolder(previous);
}

// --- The player loop ----------------------------------------------------------------------

class PlayerLoopTest : public KeldMapViewTest {
protected:
    void SetUp() override {
        KeldMapViewTest::SetUp();
        AnimeArenaReset();
        // The space free in an empty arena, the measure by which the tests see that it was reset
        // after playback.
        emptyArena_ = AnimeArenaRemaining();
    }
    // One frame: the tracks whose music records ran in it.
    std::vector<int> Frame() {
        const std::size_t from = media_.calls.size();
        // The clock is not moved here: the step and the pause in these tests are counted in
        // frames, not in milliseconds.
        view_->OnFrame(0);
        std::vector<int> tracks;
        for (std::size_t k = from; k < media_.calls.size(); ++k) {
            // Each music record leaves a call with its own track number, so the numbers show which
            // records ran and in what order.
            if (media_.calls[k].op == "ChangeBgm") {
                tracks.push_back(media_.calls[k].a);
            }
        }
        return tracks;
    }

    std::size_t emptyArena_ = 0;
};

TEST_F(PlayerLoopTest, RecordsPlayUntilOneNeedsTimeAndTheArenaResetsWhenPlaybackEnds) {
    // A unit that walks during the step.
    CKeldMapUnitData* walker = PlaceUnit(8, 400, 300, false);
    // Puts the unit away from (400, 300), where it was placed, so it has a way to go during the
    // step. The last check finds it back at (400, 300).
    walker->SetPosition(CIntPoint(380, 290));
    AnimeQueue& queue = view_->GetAnimeQueue();
    queue.QueueAnimeMusic(1);
    queue.QueueAnimeMusic(2);
    queue.QueueAnimeNotify(kNotifyStep, 0);
    queue.QueueAnimeMusic(4);
    queue.QueueAnimeNotify(kNotifyPause, 0);
    queue.QueueAnimeMusic(5);
    // The queued records take their space from the arena, so less of it is free than at the start.
    ASSERT_LT(AnimeArenaRemaining(), emptyArena_);
    view_->StartAnime();
    media_.calls.clear();

    struct Expected {
        std::vector<int> tracks;
        int step;
        int idle;
    };
    // One row per frame. The counter runs from 1 to 10 while the step is open. Frame 11 closes it,
    // plays track 4 and meets the pause; frame 12 plays track 5 and empties the queue; frame 13
    // ends playback.
    const Expected frames[] = {
        // Records answering 0 play on in the same frame; the step opens at
        // once.
        {{1, 2}, 1, 0},
        {{}, 2, 0},
        {{}, 3, 0},
        {{}, 4, 0},
        {{}, 5, 0},
        {{}, 6, 0},
        {{}, 7, 0},
        {{}, 8, 0},
        {{}, 9, 0},
        {{}, 10, 0},
        // The step closes and the next record runs in the same frame; the
        // pause waits one frame without a step.
        {{4}, 0, 0},
        {{5}, 0, 0},
        // The queue ran empty in the frame before: playback ends now.
        {{}, 0, 1},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const std::size_t from = media_.calls.size();
        EXPECT_EQ(Frame(), frames[i].tracks) << "frame " << i + 1;
        EXPECT_EQ(view_->GetStepCounter(), frames[i].step) << "frame " << i + 1;
        EXPECT_EQ(view_->IsAnimeIdle(), frames[i].idle) << "frame " << i + 1;
        // The walking unit's march sound starts on the step's first frame
        // and follows it on the nine others.
        int marches = 0;
        int follows = 0;
        for (std::size_t k = from; k < media_.calls.size(); ++k) {
            const MediaCall& call = media_.calls[k];
            // A comparison counts as 0 or 1 here, so each line adds up the calls that fit. Only a
            // looping sound owned by the walker is its march.
            marches += call.op == "PlaySoundAt" && call.d == walker->GetKey() && call.e == 1;
            follows += call.op == "UpdatePositionalSounds" && call.a == walker->GetKey();
        }
        EXPECT_EQ(marches, i == 0 ? 1 : 0) << "frame " << i + 1;
        // i counts from 0, so 1 to 9 are the frames 2 to 10, in which the step is open but no
        // longer new.
        EXPECT_EQ(follows, i >= 1 && i <= 9 ? 1 : 0) << "frame " << i + 1;
        // The arena is reset in the frame that ends playback, not in the one before, although the
        // queue has already run empty there.
        const bool reset = AnimeArenaRemaining() == emptyArena_;
        EXPECT_EQ(reset, frames[i].idle == 1) << "frame " << i + 1;
    }
    EXPECT_EQ(walker->GetStoredPosition(), CIntPoint(400, 300)) << "settled when the step closed";
}

TEST_F(PlayerLoopTest, TheZoomInGroupPlaysInTheSceneNotOnTheMap) {
    AnimeQueue& queue = view_->GetAnimeQueue();
    queue.QueueAnimeMusic(1);
    // This record and the end record below bracket a group that the map passes over. Of the three
    // tracks only 1 and 3 may be played by the map's loop.
    queue.QueueAnimeZoomIn(ZoomInRequest{});
    queue.QueueAnimeMusic(2);
    queue.QueueAnimeZoomInEnd();
    queue.QueueAnimeMusic(3);
    view_->StartAnime();
    EXPECT_EQ(Frame(), (std::vector<int>{1, 3})) << "the group's music is the scene's to read";
    // The whole group was taken out of the queue together with its end, so nothing of it is left
    // to run on the next frame.
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(Frame(), std::vector<int>{});
    EXPECT_EQ(view_->IsAnimeIdle(), 1);
    EXPECT_EQ(AnimeArenaRemaining(), emptyArena_);
}

TEST_F(PlayerLoopTest, AStepsPointMovesATenthPerFrameAndReachesItsEndOnTheTenth) {
    view_->GetAnimeQueue().QueueAnimeNotify(kNotifyStep, 0);
    view_->StartAnime();
    // The point is from + (to - from) * counter / 10, cut toward zero. For y = -55 the counter 1
    // gives -5.5 and so -5, the counter 3 gives -16.5 and so -16. On frame 11 the step is closed
    // and the counter is 0, which gives the start again.
    const CIntPoint from(0, 0);
    const CIntPoint to(100, -55);
    // The point after each frame; toward zero between the ends.
    const CIntPoint expected[] = {
        {10, -5},  {20, -11}, {30, -16}, {40, -22},  {50, -27}, {60, -33},
        {70, -38}, {80, -44}, {90, -49}, {100, -55}, {0, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        Frame();
        EXPECT_EQ(view_->InterpolateStep(from, to), expected[i]) << "frame " << i + 1;
    }
}

TEST_F(KeldMapViewTest, DisplayMarksGoOnTheNumberedObjectAndAllClearTogether) {
    struct Case {
        int n;
        int bit;
        // The record marked; null for a number that names none.
        const CKeldMapData* record;
    };
    // Buildings and units share one row of numbers, the buildings first, so unit 4 is number
    // kBuildingRecordCount + 4. The last two numbers lie just outside at either end and must mark
    // nothing.
    const Case cases[] = {
        {7, kDisplayMarkA, MapDisplayTable::GetBuildingData(7)},
        {MapDisplayTable::kBuildingRecordCount + 4, kDisplayMarkB, MapDisplayTable::GetUnitData(4)},
        {-1, kDisplayMarkA, nullptr},
        {MapDisplayTable::kRecordCount, kDisplayMarkA, nullptr},
    };
    for (const Case& c : cases) {
        if (c.record != nullptr) {
            // A known starting state, so the mark can be seen as a bit added to the others and not
            // as a replacement.
            MapDisplayTable::GetData(c.n)->SetDisplayFlags(kDisplayShown);
        }
        view_->MarkObjectChanged(c.n, c.bit);
        if (c.record != nullptr) {
            EXPECT_EQ(c.record->GetDisplayFlags(), kDisplayShown | c.bit) << c.n;
        }
    }
    EXPECT_EQ(MapDisplayTable::GetUnitData(7)->GetDisplayFlags(), 0) << "unit 7 is not object 7";
    // Takes both kinds of mark off every record in one call but leaves the other flags, so the two
    // objects are still shown.
    view_->ClearDisplayMarks();
    EXPECT_EQ(MapDisplayTable::GetBuildingData(7)->GetDisplayFlags(), kDisplayShown);
    EXPECT_EQ(MapDisplayTable::GetUnitData(4)->GetDisplayFlags(), kDisplayShown);
}

TEST_F(PlayerLoopTest, NothingPlaysWhileIdlePausedOrHeldByAnEffect) {
    AnimeQueue& queue = view_->GetAnimeQueue();
    // A single record serves all three cases. None of them may use it up, and the frame at the end
    // plays it.
    queue.QueueAnimeMusic(7);
    struct Case {
        bool start;
        bool paused;
        std::uint32_t holder;
    };
    const Case cases[] = {
        {false, false, 0},
        {true, true, 0},
        {true, false, CKeldMapView::kVOHoldsQueue},
    };
    for (const Case& c : cases) {
        if (c.start) {
            view_->StartAnime();
        }
        // Has to follow StartAnime, which lifts a pause. The third case clears the pause of the
        // second through the same line.
        CKeldMapView::SetAnimePaused(c.paused ? 1 : 0);
        CMotionVO* holder = c.holder != 0 ? AddFlagged(*view_, c.holder) : nullptr;
        EXPECT_TRUE(Frame().empty()) << c.start << c.paused << c.holder;
        EXPECT_FALSE(queue.IsEmpty());
        if (holder != nullptr) {
            // The effect would go on holding the queue and keep the last frame from playing the
            // record.
            view_->GetMapObjectList().Remove(holder, true);
        }
    }
    CKeldMapView::SetAnimePaused(0);
    EXPECT_EQ(Frame(), std::vector<int>{7});
}

TEST_F(PlayerLoopTest, ReloadingTheViewDropsTheQueuedRecords) {
    view_->GetAnimeQueue().QueueAnimeMusic(3);
    view_->ReloadView();
    EXPECT_TRUE(view_->GetAnimeQueue().IsEmpty());
    // Started after the reload, to show that the record is really gone and not just waiting: the
    // first frame plays nothing and ends playback.
    view_->StartAnime();
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(view_->IsAnimeIdle(), 1);
}

// The union of the rectangles of a record's objects in |list|.
DibRect RectOfRecord(const CMotionVOList& list, const IMapObjectDisplay* record) {
    DibRect all{0, 0, 0, 0};
    for (const CVisualObject* object : list.GetObjects()) {
        // Both must match: the record it was made for and the tag of a unit's display. Without a
        // match the result stays an empty rectangle, which the test below refuses.
        if (object->userData_ == record && object->tag_ == IMapObjectDisplay::kUnitDisplay) {
            DibRect rect{};
            object->GetRect(&rect);
            all = UnionRect(all, rect);
        }
    }
    return all;
}

bool ChannelsAtMost(std::uint16_t dark, std::uint16_t bright) {
    // Compares the three 5-bit channels one by one, because comparing the whole words would
    // mislead: 0x001F is smaller than 0x0400 as a number, but its lowest channel is 31 against 0.
    for (const int shift : {0, 5, 10}) {
        if (((dark >> shift) & 0x1F) > ((bright >> shift) & 0x1F)) {
            return false;
        }
    }
    return true;
}

TEST_F(ImmediateTest, ARegionPictureShowsTheChosenObjectBrightOverTheDarkenedRest) {
    // Both units in the open, away from the cities.
    unit_->SetCenterSquare(12, 12);
    CUnitData* other = realms_.AddArmy(3, realms_.b, 21, realms_.cityB, 800, 14, 10);
    other->SetOrderType(CUnitData::kCommandMarch, true);
    // The positions and the new army are only in the world so far; this brings them into the
    // display records that RenderRegion draws from.
    view_->RefreshView();
    const CKeldMapUnitData* otherRecord = MapDisplayTable::GetUnitData(3);
    ASSERT_TRUE(otherRecord->IsShown());
    const DibRect region{0, 0, 1024, 768};
    CMotionVOList list;
    // Rendered into a list of its own just to learn where the two units lie in the picture. The
    // objects are removed again before the pictures are made.
    view_->RenderRegion(list, region);
    const DibRect chosen = OffsetRect(RectOfRecord(list, record_), -region.left, -region.top);
    const DibRect rest = OffsetRect(RectOfRecord(list, otherRecord), -region.left, -region.top);
    list.RemoveAll(true);
    // The pixel loops below would pass without looking at anything if a rectangle were empty. If
    // the two overlapped, a pixel would have to be both unchanged and darkened.
    ASSERT_FALSE(IsEmptyRect(chosen));
    ASSERT_FALSE(IsEmptyRect(rest));
    ASSERT_TRUE(IsEmptyRect(IntersectRect(chosen, rest)));

    // The figures draw their looks from the game's stream: both pictures
    // start from the same seed.
    game_srand(77);
    CMemDIB* all = view_->RenderRegionToDIB(region, -1);
    game_srand(77);
    // Object numbers count the buildings first, so this is unit 2, the fixture's own. The -1 above
    // chooses no object, and that picture is the undarkened one to compare with.
    CMemDIB* one = view_->RenderRegionToDIB(region, MapDisplayTable::kBuildingRecordCount + 2);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(one, nullptr);
    bool chosenAsDrawn = true;
    for (int y = chosen.top; y < chosen.bottom; ++y) {
        for (int x = chosen.left; x < chosen.right; ++x) {
            chosenAsDrawn = chosenAsDrawn && PixelOf(*one, x, y) == PixelOf(*all, x, y);
        }
    }
    EXPECT_TRUE(chosenAsDrawn) << "the chosen unit is drawn at full brightness";
    bool restDarker = true;
    bool restChanged = false;
    for (int y = rest.top; y < rest.bottom; ++y) {
        for (int x = rest.left; x < rest.right; ++x) {
            const std::uint16_t dark = PixelOf(*one, x, y);
            const std::uint16_t bright = PixelOf(*all, x, y);
            // The veil may lower a channel or leave it, never raise it. Unchanged pixels pass, so
            // the next line asks for at least one that did change.
            restDarker = restDarker && ChannelsAtMost(dark, bright);
            restChanged = restChanged || dark != bright;
        }
    }
    EXPECT_TRUE(restDarker);
    EXPECT_TRUE(restChanged) << "the other unit lies under the black veil";
    all->Release();
    one->Release();
}

TEST_F(ImmediateTest, HidingAnObjectRebuildsTheSecondOneGiven) {
    CUnitData* other = realms_.AddArmy(3, realms_.b, 21, realms_.cityB, 800, 14, 10);
    other->SetOrderType(CUnitData::kCommandMarch, true);
    view_->RefreshView();
    const CKeldMapUnitData* otherRecord = MapDisplayTable::GetUnitData(3);
    // Only the number of objects is compared later. The pointers themselves must not be used after
    // HideUnitNow, which may have replaced the objects.
    const std::vector<CVisualObject*> before = view_->FindObjectVOs(otherRecord);
    ASSERT_FALSE(before.empty());
    view_->HideUnitNow(unit_, other);
    EXPECT_EQ(ObjectsOfUnit(), 0u);
    const std::vector<CVisualObject*> after = view_->FindObjectVOs(otherRecord);
    EXPECT_EQ(after.size(), before.size()) << "the second unit is shown again";
}

TEST_F(ImmediateTest, ABuildingIsHiddenAndRefreshedAtOnce) {
    CChiikiBuildingData* city = realms_.cityA;
    const CKeldMapBuildingData* record = MapDisplayTable::GetBuildingData(city->GetIndex());
    ASSERT_TRUE(record->IsShown());
    ASSERT_FALSE(view_->FindObjectVOs(record).empty());
    ASSERT_EQ(view_->QueueSound(51, {1, 2}, record->GetKey(), -1, 300), 1);
    view_->HideBuildingNow(city, nullptr);
    EXPECT_FALSE(record->IsShown());
    EXPECT_TRUE(view_->FindObjectVOs(record).empty());
    // Clears what the hiding itself called, so that a sound heard in the five frames below could
    // only be the one that was waiting.
    media_.calls.clear();
    for (int frame = 0; frame < 5; ++frame) {
        view_->OnFrame(0);
    }
    EXPECT_TRUE(media_.Of("PlaySoundAt").empty()) << "the hidden building's sound was cancelled";
    // The building is still there in the world, so a refresh is enough to show its record and
    // build its objects again.
    view_->RefreshBuildingNow(city);
    EXPECT_TRUE(record->IsShown());
    EXPECT_FALSE(view_->FindObjectVOs(record).empty());
}

// Regional buildings other than cities go by their map number, 50 above
// their index.
TEST_F(ImmediateTest, ARegionalBuildingIsShownAndHiddenUnderItsMapNumber) {
    CChiikiBuildingData* building = realms_.world.AddBuilding(71, realms_.a, 0, 3, 2, 100);
    ASSERT_NE(building, nullptr);
    // If the two were equal, the test could not tell which of them the view uses.
    ASSERT_NE(building->GetNumber(), building->GetIndex());
    const CKeldMapBuildingData* record = MapDisplayTable::GetBuildingData(building->GetNumber());
    const CKeldMapBuildingData* byIndex = MapDisplayTable::GetBuildingData(building->GetIndex());
    // Remembered instead of assumed, because the record at the index belongs to another building,
    // which may or may not be shown.
    const bool indexSlotShown = byIndex->IsShown();
    view_->RefreshBuildingNow(building);
    EXPECT_TRUE(record->IsShown());
    EXPECT_FALSE(view_->FindObjectVOs(record).empty());
    EXPECT_EQ(byIndex->IsShown(), indexSlotShown) << "the record at the index is another's";
    view_->HideBuildingNow(building, nullptr);
    EXPECT_FALSE(record->IsShown());
    EXPECT_TRUE(view_->FindObjectVOs(record).empty());
}

}  // namespace
}  // namespace maptest
