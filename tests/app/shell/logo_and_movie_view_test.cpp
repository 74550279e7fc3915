// The movie view and the maker's logo: their dark full-screen background,
// the logo's picture and archive, and the logo process's silent two seconds.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/shell/movie_view.h"
#include "app/shell/vesk_logo_view.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "tests/app/shell_view_fixture.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "ui/pictures/common_pictures.h"

namespace {

using shelltest::ShellViewTest;

using shelltest::kDarkPixel;

// Adds nothing to the fixture; it only groups the view tests under a suite name of their own.
class ShellViews : public ShellViewTest {};

TEST_F(ShellViews, TheMovieViewShowsOnlyTheDarkBackgroundRebuiltEachTimeItIsShown) {
    CMovieView* view = Show<CMovieView>();
    ASSERT_NE(view, nullptr);
    CDIB* first = Background();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 1024);
    EXPECT_EQ(first->GetHeight(), 768);
    // Each colour byte is 8, which in a five-bit channel is 8 >> 3 = 1: dark, but not quite black.
    EXPECT_EQ(first->GetFillColor(), 0x80080808u);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty());
    DrawAll(view);
    EXPECT_EQ(PixelAt(0, 0), kDarkPixel);
    EXPECT_EQ(PixelAt(1023, 767), kDarkPixel);

    // The list was empty until now, so without this picture the check after hiding would pass even
    // if OnActivate(0) cleared nothing.
    view->AddPicture(5, 0, 0, 0, 0);
    view->OnActivate(0);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty()) << "hidden, it keeps no objects";
    // Takes the first background out of the way, so that the checks below can only pass on one
    // built by OnActivate(1).
    ReplaceBackground();
    view->OnActivate(1);
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetWidth(), 1024) << "shown again, it builds its background again";
    EXPECT_EQ(Background()->GetFillColor(), 0x80080808u);
}

// The movie view is the first a run shows: its switch brings in the common
// pictures every later screen draws from.
TEST_F(ShellViews, TheFirstSwitchToTheMovieViewBringsInTheCommonPictures) {
    // Each archive gets the palette and picture counts its table entry names, all pictures 2 x 2;
    // that is the width checked at the end.
    for (const CommonArchive& archive : kCommonArchives) {
        WriteArchive(archive.name,
                     shelltest::FlatArchive(archive.paletteCount, archive.pictureCount, 2, 2));
    }
    // Must stand before the switch, as it is the loading during Show that could report errors.
    fixtures::DiagnosticRecorder reports;
    ASSERT_NE(Show<CMovieView>(), nullptr);
    EXPECT_EQ(reports.Errors(), std::vector<std::string>{});
    EXPECT_EQ(GetCommonPicturesReady(), 1);
    ASSERT_NE(GetImageBuffer(0), nullptr);
    EXPECT_EQ(GetImageBuffer(0)->width, 2);
}

TEST_F(ShellViews, TheLogoViewShowsItsPictureFromItsArchiveOverTheBackground) {
    // Written before Show, since the switch is what loads the picture. The unequal sides would
    // reveal a swapped width and height.
    WriteArchive("G_VLogo.qv", shelltest::FlatArchive(1, 1, 64, 32));
    CVeskLogoView* view = Show<CVeskLogoView>();
    ASSERT_NE(view, nullptr);
    const PixelBuffer* logo = GetImageBuffer(3000);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width, 64);
    EXPECT_EQ(logo->height, 32);

    const auto& objects = view->GetMotionList()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front()->GetSprite()->GetPictureId(), 3000);
    EXPECT_EQ(objects.front()->x_, 0);
    EXPECT_EQ(objects.front()->y_, 0);
    EXPECT_EQ(objects.front()->layer_, 0);
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetWidth(), 1024);
    EXPECT_EQ(Background()->GetFillColor(), 0x80080808u);

    DrawAll(view);
    // The 64 x 32 picture lies at 0, 0, so it covers (10, 10), while (100, 100) is outside it both
    // ways and shows the background.
    EXPECT_NE(PixelAt(10, 10), kDarkPixel) << "the logo is drawn";
    EXPECT_EQ(PixelAt(100, 100), kDarkPixel);

    // Shown again, it has the logo once.
    view->OnActivate(1);
    // No hiding came between the two showings, so a view that added its logo without clearing the
    // list would hold two objects here.
    EXPECT_EQ(view->GetMotionList()->GetObjects().size(), 1u);
    view->OnActivate(0);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty());
}

TEST_F(ShellViews, TheLogosPictureIsNotKeptAcrossViewSwitches) {
    WriteArchive("G_VLogo.qv", shelltest::FlatArchive(1, 1, 64, 32));
    ASSERT_NE(Show<CVeskLogoView>(), nullptr);
    // Without this check the null at the end could just mean that the picture was never loaded.
    ASSERT_NE(GetImageBuffer(3000), nullptr);
    ASSERT_NE(Show<CMovieView>(), nullptr);
    EXPECT_EQ(GetImageBuffer(3000), nullptr);
}

TEST_F(ShellViews, WithoutItsArchiveTheLogoViewStillShowsTheBackground) {
    // No archive is written in this test. The pixel checked below is one the logo covers when its
    // archive is there.
    CVeskLogoView* view = Show<CVeskLogoView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Background(), nullptr);
    DrawAll(view);
    EXPECT_EQ(PixelAt(10, 10), kDarkPixel);
}

// Records what the logo does to sound and music.
class LogoSoundLog : public CNullMediaManager {
public:
    // Both overrides write to one list, so a test can check the order of the calls as well as
    // their arguments.
    void StopAllSounds() override { log.push_back("stop sounds"); }
    bool StopBgm(int steps, int floor) override {
        log.push_back("stop music " + std::to_string(steps) + " " + std::to_string(floor));
        return true;
    }
    std::vector<std::string> log;
};

// A clock that moves one millisecond each time it is read.
class RunningClock : public platform::Clock {
public:
    // Gives the time before the step, so reads return 0, 1, 2 and so on; a loop that only polls
    // the clock still gets to its end.
    std::uint32_t NowMs() const override { return now++; }
    void SleepMs(std::uint32_t ms) override { now += ms; }
    // Mutable because NowMs is const yet moves the time.
    mutable std::atomic<std::uint32_t> now{0};
};

TEST(LogoProcess, SilencesAtOnceThenShowsTheLogoForTwoSeconds) {
    LogoSoundLog sounds;
    platform::ScopedService<IMediaManager> useSounds(sounds);
    platform::FakeClock clock(5000);
    platform::ScopedService<platform::Clock> useClock(clock);
    int switches = 0;
    // Declared after both services: the constructor already uses the sound service, and the
    // process is destroyed before either of them is taken away. The null parent makes it a root.
    CLogoProcess logo(nullptr, [&] {
        ++switches;
        return true;
    });
    // Run has not been called yet, so both calls come from the constructor.
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"stop sounds", "stop music 30 0"}));
    EXPECT_EQ(logo.GetState(), kStateStart);

    // The first step makes the switch and starts the hold at 5000, so it ends at 7000. At 6999 one
    // millisecond is left and a step changes nothing; at 7000 the next step leaves the showing
    // state.
    ASSERT_EQ(logo.Run(), 1);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(logo.GetState(), CLogoProcess::kStateShowing);
    // A loop may sleep until the step that ends the hold, and no longer.
    EXPECT_EQ(logo.IdleMs(), 2000u);
    clock.Advance(1999);
    EXPECT_EQ(logo.IdleMs(), 1u);
    ASSERT_EQ(logo.Run(), 1);
    EXPECT_EQ(logo.GetState(), CLogoProcess::kStateShowing) << "1999 ms is not yet past";
    clock.Advance(1);
    EXPECT_EQ(logo.IdleMs(), 0u);
    ASSERT_EQ(logo.Run(), 1);
    EXPECT_EQ(logo.GetState(), CLogoProcess::kStateDone);
    ASSERT_EQ(logo.Run(), 1);
    EXPECT_EQ(logo.GetState(), kStateFinish2);
    EXPECT_EQ(logo.Run(), 0) << "a root logo ends its tree";
    EXPECT_EQ(switches, 1);
}

TEST(LogoProcess, RunToCompletionKeepsTheLogoAtLeastTwoSecondsAfterTheSwitch) {
    LogoSoundLog sounds;
    platform::ScopedService<IMediaManager> useSounds(sounds);
    // RunToCompletion does not return between steps, so the test cannot advance a clock by hand;
    // this one moves by itself.
    RunningClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    std::uint32_t switchedAt = 0;
    CLogoProcess logo(nullptr, [&] {
        // Reads the field rather than NowMs, so that noting the time does not move it.
        switchedAt = clock.now;
        return true;
    });
    logo.RunToCompletion();
    // A lower bound, not an exact time, because every read of the clock also moves it.
    EXPECT_GE(clock.now - switchedAt, 2000u);
}

TEST(LogoProcess, UnderAParentItHandsControlBack) {
    LogoSoundLog sounds;
    platform::ScopedService<IMediaManager> useSounds(sounds);
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    shelltest::StepCountingParent parent;
    // The switch reports false here, and the logo still holds the parent's active place after the
    // first pass.
    auto* logo = new CLogoProcess(&parent, [] { return false; });
    parent.SetNextProcess(logo, 1);
    parent.Run();
    EXPECT_EQ(parent.GetActiveChild(), logo);
    clock.Advance(2000);
    // The bound keeps a logo that never hands back from hanging the test; three passes suffice for
    // the steps that end the hold and finish the process.
    for (int i = 0; i < 3 && parent.GetActiveChild() != nullptr; ++i) {
        parent.Run();
    }
    EXPECT_EQ(parent.GetActiveChild(), nullptr);
    // The passes spent on the logo do not add to the parent's own count.
    EXPECT_EQ(parent.steps, 1);
}

}  // namespace
