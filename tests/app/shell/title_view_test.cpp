// The title screen: the view's four pictures from "G_Title.qv" with its two
// endless strips, and the process that switches to it, waits for the
// click, plays the click sound and hands control back.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/keld_doc.h"
#include "app/shell/title_view.h"
#include "framework/back_buffer.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/app/shell_view_fixture.h"
#include "tests/fixtures/diagnostic_recorder.h"

namespace {

using TitleViews = shelltest::ShellViewTest;
using apptest::KeldAppTest;

using shelltest::kDarkPixel;

// Writes small picture archives into the fixture's scratch folder, shows the view over them, and
// compares its motion list and the back buffer with fixed numbers. The fixture's Show reloads the
// pictures before it calls OnInitialUpdate and OnActivate(1), so an archive has to be on disk
// before that call. One test goes through ShowOn and the application's own frame instead. The last
// two drive CTitleProcess by itself: a lambda takes the place of the switch, and a counting parent
// runs the child step by step, so no archive or view takes part.
TEST_F(TitleViews, TheTitleShowsItsBackgroundBandAndTwoEndlessStrips) {
    WriteArchive("G_Title.qv", shelltest::FlatArchive(1, 4, 128, 32));
    CTitleView* view = Show<CTitleView>();
    ASSERT_NE(view, nullptr);
    // Of the pictures 3000 to 3003 this is the last, so finding it in the bank shows that the
    // archive was read to its end before the objects are looked at.
    ASSERT_NE(GetImageBuffer(3003), nullptr);
    const auto& objects = view->GetMotionList()->GetObjects();
    ASSERT_EQ(objects.size(), 4u);
    struct Seen {
        std::int32_t picture;
        int x, y, layer;
        std::uint32_t flags;
    };
    std::vector<Seen> seen;
    for (const CVisualObject* object : objects) {
        // The fields are copied out so that find can look an object up by its picture; the order
        // of the list is left open.
        seen.push_back({object->GetSprite()->GetPictureId(), object->x_, object->y_, object->layer_,
                        object->userFlags_});
        // The cast gives null for an object that is not a CMotionVO, so still pictures skip the
        // interval, cycle and width checks.
        if (const auto* strip = dynamic_cast<const CMotionVO*>(object)) {
            SCOPED_TRACE(strip->GetSprite()->GetPictureId());
            EXPECT_EQ(strip->GetInterval(), 200);
            EXPECT_LT(strip->GetCyclesLeft(), 0) << "endless";
            // The sprite reports the width of one frame and not of the whole picture: 128 pixels
            // hold eight frames side by side, so 16.
            EXPECT_EQ(strip->GetSprite()->GetWidth(), 128 / 8);
        }
    }
    auto find = [&](std::int32_t picture) {
        for (const Seen& s : seen) {
            if (s.picture == picture) {
                return s;
            }
        }
        // An ASSERT cannot be used in a lambda that returns a value. ADD_FAILURE records the
        // failure and goes on, so a zeroed Seen is returned below.
        ADD_FAILURE() << "no picture " << picture;
        return Seen{};
    };
    const Seen background = find(3000);
    EXPECT_EQ(std::make_tuple(background.x, background.y, background.layer),
              std::make_tuple(0, 0, 0));
    const Seen band = find(3003);
    EXPECT_EQ(std::make_tuple(band.x, band.y, band.layer), std::make_tuple(224, 680, 1));
    const Seen upper = find(3001);
    EXPECT_EQ(std::make_tuple(upper.x, upper.y, upper.layer, upper.flags),
              std::make_tuple(428, 12, 1, 2u));
    const Seen lower = find(3002);
    EXPECT_EQ(std::make_tuple(lower.x, lower.y, lower.layer, lower.flags),
              std::make_tuple(296, 530, 1, 1u));

    DrawAll(view);
    EXPECT_NE(PixelAt(0, 0), kDarkPixel) << "the background picture is drawn";
    // The objects must go as soon as the view is told it is hidden. Show makes this same call on
    // the view it replaces.
    view->OnActivate(0);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty());
}

TEST_F(TitleViews, OverTheDemoDataTheScreensCornerIsTheBackgroundsFirstPixel) {
    // The colours of this data are not written down here, so the expected pixel is made below by
    // drawing the same picture alone. TearDown puts back the folder that was set before the test.
    SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    CTitleView* view = Show<CTitleView>();
    ASSERT_NE(view, nullptr);
    const PixelBuffer* background = GetImageBuffer(CTitleView::kBackground);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->width, 1024);
    EXPECT_EQ(background->height, 768);
    DrawAll(view);
    // Kept in a local, because the corner is cleared and drawn again below.
    const std::uint16_t shown = PixelAt(0, 0);
    EXPECT_NE(shown, kDarkPixel);
    // The same picture drawn alone over a cleared screen.
    GetBackBuffer()->FillRect16(0, 0, 8, 8, 0x80000000u);
    CSprite alone;
    alone.SetImage(CTitleView::kBackground);
    // The clip is the same 8 x 8 corner that was cleared. Equal pixels mean that nothing else in
    // the view changes the background at (0, 0).
    alone.Draw(0, 0, {0, 0, 8, 8});
    EXPECT_EQ(shown, PixelAt(0, 0));
}

// An archive that is missing, empty or damaged leaves the title with no
// picture to show.
TEST_F(TitleViews, OnlyAReadableArchiveGivesTheTitleItsPicture) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool shown;
    };
    std::vector<std::uint8_t> cut = shelltest::FlatArchive(1, 4, 128, 32);
    // Without its last 100 bytes the file still begins like a good archive, so this case differs
    // from the empty one: a partly readable file must count as no picture.
    cut.resize(cut.size() - 100);
    const Case cases[] = {
        {"readable", shelltest::FlatArchive(1, 4, 128, 32), true},
        {"empty file", {}, false},
        {"no pictures", shelltest::FlatArchive(1, 0, 128, 32), false},
        {"cut short", cut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteArchive("G_Title.qv", c.bytes);
        // A bad archive does not stop the view from being made, so the outcome rests on
        // HasPicture.
        ASSERT_NE(Show<CTitleView>(), nullptr);
        EXPECT_EQ(CTitleView::HasPicture(), c.shown);
        // Moves off the title, so that the next case shows it anew over its own archive.
        Show<CKeldView>();
    }
}

// On the game's own frame the title is switched to each time, and waited
// on only where its archive gives it its picture; without a frame the
// document's clicks end the wait.
TEST_F(KeldAppTest, TheFramesTitleIsWaitedOnOnlyWithItsPicture) {
    ASSERT_TRUE(Start());
    std::vector<std::uint8_t> cut = shelltest::FlatArchive(1, 4, 128, 32);
    cut.resize(cut.size() - 100);
    struct Case {
        const char* what;
        std::optional<std::vector<std::uint8_t>> bytes;
        bool shown;
    };
    // The readable archive comes back last to show that a failed load leaves nothing behind that
    // spoils a later one.
    const Case cases[] = {
        {"readable", shelltest::FlatArchive(1, 4, 128, 32), true},
        {"missing", std::nullopt, false},
        {"cut short", cut, false},
        {"readable again", shelltest::FlatArchive(1, 4, 128, 32), true},
    };
    const std::filesystem::path archive = data_.path() / "G_Title.qv";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the "missing" case would still find the archive of the case before.
        std::filesystem::remove(archive);
        if (c.bytes) {
            ASSERT_TRUE(fixtures::WriteArchiveFile(archive, *c.bytes));
        }
        // The answer tells whether there is a picture to wait on, not whether the switch took
        // place: the title is expected in the first pane even where this is false.
        EXPECT_EQ(CTitleView::ShowOn(app_->Frame()), c.shown);
        EXPECT_NE(dynamic_cast<CTitleView*>(app_->FirstPane()), nullptr);
        ASSERT_TRUE(app_->Frame()->SwitchView<CKeldView>());
    }
    EXPECT_TRUE(CTitleView::ShowOn(nullptr));
}

// Records the effect sounds.
class SoundLog : public CNullMediaManager {
public:
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        // One string holds all three arguments, so channel 0, sound 157 and loop 0 become
        // "0:157:0" and a single comparison checks them.
        log.push_back(std::to_string(channel) + ":" + std::to_string(id) + ":" +
                      std::to_string(loop));
    }
    std::vector<std::string> log;
};

TEST(TitleProcess, SwitchesOnceWaitsForTheClickThenPlaysItsSoundAndHandsBack) {
    SoundLog sounds;
    // The log is declared before its registration and so outlives it.
    platform::ScopedService<IMediaManager> useSounds(sounds);
    shelltest::StepCountingParent parent;
    int switches = 0;
    auto* title = new CTitleProcess(&parent, [&] {
        ++switches;
        return true;
    });
    EXPECT_EQ(title->GetState(), kStateStart);
    parent.SetNextProcess(title, 1);
    // Several runs, so that a count of one switch also shows that the waiting steps do not switch
    // again.
    for (int i = 0; i < 4; ++i) {
        parent.Run();
    }
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(title->GetState(), CTitleProcess::kStateWaiting);
    EXPECT_EQ(parent.GetActiveChild(), title);

    title->OnNotify(2000, 5, 0);
    EXPECT_EQ(title->GetState(), CTitleProcess::kStateWaiting) << "only the click counts";
    EXPECT_TRUE(sounds.log.empty());
    // The shift binds tighter than the or: 100 goes in the high word and 200 in the low one. The
    // sound and the new state are both expected from this call itself, before the parent runs
    // again.
    title->OnNotify(CKeldDoc::kClickNotification, 100 << 16 | 200, 0);
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"0:157:0"}));
    EXPECT_EQ(title->GetState(), kStateFinish2);
    // The bound of three turns a process that does not end into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 3 && parent.GetActiveChild() != nullptr; ++i) {
        parent.Run();
    }
    EXPECT_EQ(parent.GetActiveChild(), nullptr);
    EXPECT_GT(parent.steps, 0);
}

// A title that could not be shown is not waited on: nothing on the screen
// invites the click.
TEST(TitleProcess, ATitleWithNothingToShowHandsBackWithoutWaiting) {
    SoundLog sounds;
    platform::ScopedService<IMediaManager> useSounds(sounds);
    fixtures::DiagnosticRecorder recorder;
    shelltest::StepCountingParent parent;
    auto* title = new CTitleProcess(&parent, [] { return false; });
    parent.SetNextProcess(title, 1);
    for (int i = 0; i < 4; ++i) {
        parent.Run();
    }
    EXPECT_EQ(parent.GetActiveChild(), nullptr) << "control is back without a click";
    EXPECT_TRUE(sounds.log.empty());
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(recorder.Errors().size(), 1u);
    EXPECT_NE(recorder.Errors()[0].find("no title picture"), std::string::npos);
}

}  // namespace
