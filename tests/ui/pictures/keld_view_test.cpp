// The game's base view: its frame clock, the fades it steps, what it takes
// from the media manager, and the pictures it adds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/phased_sprite.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "platform/window/installed_clock_waits.h"
#include "platform/window/present.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/bounded_fake_clock.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/one_view_app.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/motion_vo.h"

namespace {

// A clock that a test sets; sleeping is counted and moves nothing.
class StillClock : public platform::Clock {
public:
    // Time stands still until a test assigns now, so code that waits by sleeping cannot reach a
    // later time under this clock.
    std::uint32_t NowMs() const override { return now; }
    void SleepMs(std::uint32_t ms) override { slept += ms; }

    std::uint32_t now = 0;
    std::uint32_t slept = 0;
};

// A probe that notes time, missed periods and fade state, then hands the frame to the base view.
// The tests read these vectors to learn when frames ran and what state they found.
class TestView : public CKeldView {
public:
    void OnFrame(std::uint32_t missed) override {
        frames.push_back(missed);
        frameTimes.push_back(platform::timeGetTime());
        // Read before the base call, which steps the fade. The first entry of a fade out is
        // therefore kFadeOut; read afterwards, the last entry would already be the finished state.
        fadeStates.push_back(GetFadeState());
        CKeldView::OnFrame(missed);
    }
    // The base handler is not called, so an activation leaves nothing behind but this entry.
    void OnActivate(int flag) override { activations.push_back(flag); }

    std::vector<std::uint32_t> frames;
    std::vector<std::uint32_t> frameTimes;
    std::vector<int> fadeStates;
    std::vector<int> activations;
};

using ViewApp = OneViewApp<CGameDoc, TestView>;

// Takes every message while |taking| is set, and records what it saw.
class MovieFilter : public CNullMediaManager {
public:
    // Answering true keeps the message from the view, false lets it through. It is recorded in
    // both cases, so seen alone does not tell whether the view handled it.
    bool OnWindowMessage(uint32_t message, uintptr_t, intptr_t) override {
        seen.push_back(message);
        return taking;
    }
    bool taking = true;
    std::vector<std::uint32_t> seen;
};

class KeldViewTest : public BankTest {
protected:
    // Brings up the whole application with its one view, but leaves the view's clock stopped: a
    // test that wants frames calls OnInitialUpdate or SetFramePeriod itself, after installing its
    // own clock.
    void SetUp() override {
        // Must come before InitInstance, which needs a video driver. The last argument 0 keeps a
        // driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        // The cast gives null for a missing pane as well as for a view of another class, and the
        // assertion below stops the test in either case.
        view_ = dynamic_cast<TestView*>(app_->GetDocument()->GetViewById(CGameDoc::kFirstPaneId));
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        // The fade is the screen's: a test leaves it normal.
        while (GetFadeState() != kFadeNone) {
            // A dark screen has no fade under way, so one must be started before stepping can lead
            // anywhere. A fade out left half done is stepped to dark first and then turned round
            // here.
            if (GetFadeState() == kFadeDark) {
                StartFade(kFadeIn);
            }
            StepFade();
        }
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
    }

    // Made with the fixture, before SetUp, and destroyed by hand in TearDown so that the platform
    // is shut down after the application is gone.
    std::unique_ptr<ViewApp> app_ = std::make_unique<ViewApp>();
    // Borrowed from the application's document; it is not deleted here.
    TestView* view_ = nullptr;
};

TEST_F(KeldViewTest, TheClockRunsFromTheInitialUpdateAtOneHundredMilliseconds) {
    StillClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    clock.now = 5000;
    EXPECT_EQ(view_->GetFramePeriod(), 0u);
    // False means that the view has no running clock. A tick of a running clock answers true even
    // when no frame is due, as the next test shows.
    EXPECT_FALSE(view_->FrameTick());
    EXPECT_EQ(clock.slept, 0u) << "a stopped clock answers at once";

    view_->OnInitialUpdate();
    EXPECT_EQ(view_->GetFramePeriod(), 100u);
    // The first frame is due one full period after the update: 5000 + 100.
    EXPECT_EQ(view_->GetNextFrameTime(), 5100u);
}

// A frame that is late by L ms reports L / 100 missed periods and moves the due time on by one
// period more. At 250 ms late that is 2 missed and a next time 300 ms on, so the frames stay on
// their grid.
TEST_F(KeldViewTest, ATickRunsOneFrameWithTheMissedPeriodsAndMovesOnByWholePeriods) {
    struct Case {
        std::uint32_t start;
        // Milliseconds past the next frame time; negative: before it.
        int late;
        bool frame;
        std::uint32_t missed;
        // Counted from the due time before the tick, not from the clock's reading.
        std::uint32_t nextAfter;
    };
    const Case cases[] = {
        {1000, -1, false, 0, 0},
        {1000, 0, true, 0, 100},
        {1000, 99, true, 0, 100},
        {1000, 100, true, 1, 200},
        {1000, 250, true, 2, 300},
        // Across the wrap of the millisecond counter.
        {0xFFFFFF00u, 0, true, 0, 100},
        {0xFFFFFF00u, 0x200, true, 5, 600},
        // Before a next time that lies past the wrap.
        {0xFFFFFFD0u, -0x20, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " late " << c.late);
        StillClock clock;
        platform::ScopedService<platform::Clock> useClock(clock);
        clock.now = c.start;
        const std::uint32_t next = view_->SetFramePeriod(100);
        view_->frames.clear();
        // The cast lets a negative lateness subtract modulo 2^32. In the last case next is
        // 0xFFFFFFD0 + 100, which wraps to 52, and the clock reads 20; a plain comparison with the
        // start time would go wrong here.
        clock.now = next + static_cast<std::uint32_t>(c.late);

        EXPECT_TRUE(view_->FrameTick());
        EXPECT_EQ(clock.slept, 0u) << "the loop that ticks the view waits, not the tick";
        if (c.frame) {
            ASSERT_EQ(view_->frames.size(), 1u);
            EXPECT_EQ(view_->frames[0], c.missed);
            // This sum wraps like the clock does: 0xFFFFFF64 + 600 is a small number again.
            EXPECT_EQ(view_->GetNextFrameTime(), next + c.nextAfter);
        } else {
            EXPECT_TRUE(view_->frames.empty());
            EXPECT_EQ(view_->GetNextFrameTime(), next);
        }
    }
}

TEST_F(KeldViewTest, AfterItsWindowIsDestroyedTheViewNoLongerTicks) {
    StillClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    view_->OnInitialUpdate();
    // Picture id -1 still yields an object, which gives the destroyed window something to clear
    // from its list.
    auto* object = view_->AddPicture(-1, 0, 0, 0, 0);
    ASSERT_NE(object, nullptr);

    VwSendMessage(view_->GetSafeHwnd(), platform::WM_DESTROY, 0, 0);
    // The first frame was due at 100, so at 1000 a clock that was still running would certainly
    // have run one.
    clock.now += 1000;
    EXPECT_FALSE(view_->FrameTick());
    EXPECT_TRUE(view_->frames.empty());
    EXPECT_TRUE(view_->GetMotionList()->GetObjects().empty());
}

TEST_F(KeldViewTest, WhileAMovieTakesTheMessagesTheViewDoesNotSeeThem) {
    StillClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    MovieFilter movie;
    platform::ScopedService<IMediaManager> useMovie(movie);
    view_->OnInitialUpdate();

    VwSendMessage(view_->GetSafeHwnd(), platform::WM_DESTROY, 0, 0);
    ASSERT_FALSE(movie.seen.empty());
    // Other messages may have passed through the filter earlier, so the last one is compared and
    // not the count.
    EXPECT_EQ(movie.seen.back(), platform::WM_DESTROY);
    EXPECT_EQ(view_->GetFramePeriod(), 100u) << "the view's own handling did not run";

    movie.taking = false;
    // The same message again, now let through: the period falling to 0 shows that the filter alone
    // had held back the view's handling.
    VwSendMessage(view_->GetSafeHwnd(), platform::WM_DESTROY, 0, 0);
    EXPECT_EQ(view_->GetFramePeriod(), 0u);
}

// The return value tells whether a fade was carried out. It is false when the screen already is in
// the wanted state or when there is no view, and then the fade state stays as it was.
TEST_F(KeldViewTest, FadesAreSteppedByTheViewsFramesWhileItsClockRuns) {
    fixtures::BoundedFakeClock clock(100);
    platform::ScopedService<platform::Clock> useClock(clock);
    view_->OnInitialUpdate();

    ASSERT_TRUE(WaitFadeOut(view_));
    EXPECT_EQ(GetFadeState(), kFadeDark);
    ASSERT_FALSE(view_->fadeStates.empty());
    EXPECT_EQ(view_->fadeStates.front(), kFadeOut);

    view_->fadeStates.clear();
    EXPECT_FALSE(WaitFadeOut(view_)) << "the screen is dark already";
    ASSERT_TRUE(WaitFadeIn(view_));
    EXPECT_EQ(GetFadeState(), kFadeNone);
    ASSERT_FALSE(view_->fadeStates.empty());
    EXPECT_EQ(view_->fadeStates.front(), kFadeIn);

    EXPECT_FALSE(WaitFadeIn(view_)) << "the screen is normal already";
    EXPECT_FALSE(WaitFadeOut(nullptr));
    EXPECT_EQ(GetFadeState(), kFadeNone);
}

// A clock whose sleeps are counted.
class SleepCountingClock : public fixtures::BoundedFakeClock {
public:
    using BoundedFakeClock::BoundedFakeClock;
    // Notes the length asked for, then lets the base clock do the sleep, so the time still moves
    // on.
    void SleepMs(std::uint32_t ms) override {
        sleeps.push_back(ms);
        BoundedFakeClock::SleepMs(ms);
    }
    std::vector<std::uint32_t> sleeps;
};

TEST_F(KeldViewTest, AFadeStepsAtEachPeriodAndSleepsFromFrameToFrame) {
    SleepCountingClock clock(100);
    platform::ScopedService<platform::Clock> useClock(clock);
    view_->OnInitialUpdate();
    view_->frames.clear();
    view_->frameTimes.clear();

    ASSERT_TRUE(WaitFadeOut(view_));
    // Five darker pictures and the frame that finds the screen dark, one
    // a period, none missed.
    EXPECT_EQ(view_->frameTimes, (std::vector<std::uint32_t>{200, 300, 400, 500, 600, 700}));
    // Six entries of 0, one for each frame: no period was missed.
    EXPECT_EQ(view_->frames, std::vector<std::uint32_t>(6, 0));
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>(6, 100)) << "asleep from frame to frame";

    clock.sleeps.clear();
    view_->frameTimes.clear();
    // The fade out ended at 700 with the next frame due at 800. Starting again at 730, the first
    // sleep must be 70 ms; a fixed sleep of a whole period would bring every frame 30 ms late.
    clock.Advance(30);
    ASSERT_TRUE(WaitFadeIn(view_));
    EXPECT_EQ(view_->frameTimes, (std::vector<std::uint32_t>{800, 900, 1000, 1100, 1200, 1300}));
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{70, 100, 100, 100, 100, 100}));
}

// Five passes give four frames. The first tick, at 1000, comes before the first due time of 1100
// and just waits; the fifth runs the frame of 1400 and then waits until 1500.
TEST_F(KeldViewTest, ALoopThatTicksTheViewSleepsFromFrameToFrame) {
    SleepCountingClock clock(1000);
    platform::ScopedService<platform::Clock> useClock(clock);
    platform::sys::ScopedWholeWaits whole;
    view_->OnInitialUpdate();
    view_->frameTimes.clear();
    VirtualPumpMessages(nullptr);
    clock.sleeps.clear();

    // The run loop's pass: the tick, the messages, the wait.
    for (int pass = 0; pass < 5; ++pass) {
        view_->FrameTick();
        VirtualPumpMessages(nullptr);
        platform::sys::WaitMessageTimeout(platform::sys::kLongestIdleWaitMs);
    }
    EXPECT_EQ(view_->frameTimes, (std::vector<std::uint32_t>{1100, 1200, 1300, 1400}));
    // Each pass's wait ended at the next frame, not a millisecond later.
    EXPECT_EQ(clock.NowMs(), 1500u);
}

// Counts the real window's presents: an overlay is drawn at each one.
class PresentCounter : public platform::sys::IPresentOverlay {
public:
    void DrawOverlay(SDL_Renderer*) override { ++presents; }
    int presents = 0;
};

TEST_F(KeldViewTest, AFramePresentsOnlyWhenItChangesThePictureAndFramesKeepTheirPeriod) {
    AddPicture(3001, 16, 80, 20);
    SleepCountingClock clock(1000);
    platform::ScopedService<platform::Clock> useClock(clock);
    platform::sys::ScopedWholeWaits whole;
    PresentCounter counter;
    const platform::Hwnd real = VwGetRealMainWnd();
    ASSERT_NE(real, 0u);
    platform::sys::AddPresentOverlay(real, &counter);
    view_->OnInitialUpdate();
    // A strip of two patterns that turns every 200 ms, as the title's do:
    // every other frame changes the picture, the frames between change
    // nothing.
    auto* sprite = new CPhasedSprite;
    // The test does not release this reference itself: the sprite is handed to the strip below.
    sprite->AddRef();
    ASSERT_TRUE(InitPhasedSprite(sprite, 3001, 1, 2, 0, 0));
    // Start offset 0 and cycle count -1: the strip turns without end, so it is still in the list
    // when the last pass reads its pattern.
    auto* strip = new CMotionVO(0, -1);
    strip->InitSprite(sprite, 2, 1, 10, 10);
    strip->SetInterval(200);
    view_->GetMotionList()->Add(strip);
    VirtualPumpMessages(nullptr);
    // Shows the newly added strip before the count is reset, so that its first appearance is not
    // charged to one of the counted frames.
    PresentScreen();
    counter.presents = 0;
    view_->frameTimes.clear();

    // The run loop's pass: the tick, the messages, the wait, and other work
    // that brings the next tick 30 ms after its frame was due: the frames
    // keep to the periods counted from the clock's start all the same.
    constexpr std::uint32_t kLate = 30;
    int changed = 0;
    int unchanged = 0;
    for (int pass = 0; pass < 9; ++pass) {
        // The pattern, frame count and present count are taken before the tick, so that the
        // differences afterwards belong to this pass alone.
        const int patternBefore = strip->GetFrame();
        const std::size_t framesBefore = view_->frameTimes.size();
        const int presentsBefore = counter.presents;
        view_->FrameTick();
        VirtualPumpMessages(nullptr);
        // The first pass ticks at 1000, before the frame due at 1100, and so has nothing to
        // compare.
        if (view_->frameTimes.size() != framesBefore) {
            const bool changes = strip->GetFrame() != patternBefore;
            (changes ? changed : unchanged) += 1;
            EXPECT_EQ(counter.presents - presentsBefore, changes ? 1 : 0)
                << "frame at " << view_->frameTimes.back();
        }
        platform::sys::WaitMessageTimeout(platform::sys::kLongestIdleWaitMs);
        // Makes the tick for the frame due at 1100 come at 1130. The next due time is still 1200,
        // not 1230, which keeps the lateness at 30 ms instead of letting it add up.
        clock.Advance(kLate);
    }
    // The window was given the address of a local object, so the overlay must be taken off before
    // this test returns.
    platform::sys::RemovePresentOverlay(real, &counter);
    EXPECT_EQ(view_->frameTimes,
              (std::vector<std::uint32_t>{1130, 1230, 1330, 1430, 1530, 1630, 1730, 1830}))
        << "a frame every period, whether it changed the picture or not";
    // The strip's interval starts with the frame at 1130, so it turns at 1330, 1530 and 1730:
    // three of the eight frames change the picture and five do not.
    EXPECT_GE(changed, 3);
    EXPECT_GE(unchanged, 3);
}

TEST_F(KeldViewTest, AViewWhoseClockIsStoppedStillCompletesAFade) {
    // The first view before its initial update, or a view whose window is
    // gone: no frame will step the fade, so the wait must.
    StillClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    ASSERT_EQ(view_->GetFramePeriod(), 0u);

    // The clock's reading does not move during this wait, even if it sleeps, so the fade has to
    // finish by its number of steps and not by elapsed time.
    ASSERT_TRUE(WaitFadeOut(view_));
    EXPECT_EQ(GetFadeState(), kFadeDark);
    ASSERT_TRUE(WaitFadeIn(view_));
    EXPECT_EQ(GetFadeState(), kFadeNone);
    // Both fades ended without a single frame of the view.
    EXPECT_TRUE(view_->frames.empty());
}

// The object on layer 5 is added first and still ends up behind the one on layer 0 in the list:
// the layer decides the place, not the order of adding.
TEST_F(KeldViewTest, AddedPicturesAreObjectsOfTheViewsListOnTheirLayer) {
    AddPicture(3000, 16, 40, 30);
    CVisualObject* top = view_->AddPicture(3000, 10, 20, 5, 0x40);
    CVisualObject* bottom = view_->AddPicture(3000, 0, 0, 0, 0);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);

    const auto& objects = view_->GetVisualObjectList()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.front(), bottom);
    EXPECT_EQ(objects.back(), top);
    EXPECT_EQ(top->x_, 10);
    EXPECT_EQ(top->y_, 20);
    ASSERT_NE(top->GetSprite(), nullptr);
    EXPECT_EQ(top->GetSprite()->GetPictureId(), 3000);
    // The last argument of AddPicture reaches the sprite unchanged as its draw flags.
    EXPECT_EQ(top->GetSprite()->GetDrawFlags(), 0x40u);
    EXPECT_EQ(top->GetSprite()->GetWidth(), 40);
    EXPECT_EQ(view_->GetMotionList(), view_->GetVisualObjectList());
}

TEST_F(KeldViewTest, PhasedSpritesAreSetUpOnlyWithASpriteAndAPicture) {
    AddPicture(3001, 16, 80, 20);
    const std::int32_t ids[] = {3001};

    CPhasedSprite sprite;
    // A missing sprite and an unknown picture id are both refused with false.
    EXPECT_FALSE(InitPhasedSprite(nullptr, 3001, 1, 8, 0, 0));
    EXPECT_FALSE(InitPhasedSprite(&sprite, 3999, 1, 8, 0, 0));
    ASSERT_TRUE(InitPhasedSprite(&sprite, 3001, 1, 8, 0, 3));
    EXPECT_EQ(sprite.GetFrameCount(), 8);
    EXPECT_EQ(sprite.GetFrame(), 3);
    // One row of 8 cells cut from a picture 80 wide: 80 / 8 = 10. The last argument, 3, is the
    // cell shown at the start.
    EXPECT_EQ(sprite.GetWidth(), 10);

    CPhasedSprite2 strip;
    EXPECT_FALSE(SetPhasedSpriteImages(nullptr, ids, 1));
    EXPECT_FALSE(SetPhasedSpriteImages(&strip, nullptr, 1));
    ASSERT_TRUE(SetPhasedSpriteImages(&strip, ids, 1));
    // The frames are counted by pictures here: one id, one frame, although the picture is 80 wide.
    EXPECT_EQ(strip.GetFrameCount(), 1);
}

}  // namespace
