/*
 * Checks the slide list of a dynamic effect and then plays whole shows against scratch archives.
 * Playing blocks until the show ends, so the test cannot look at the picture bank from outside;
 * the fake clock does it from within the first sleep and also queues a click and an escape there.
 * Afterwards the test compares elapsed time, recorded colours and voices with the effect's table
 * entry, and checks that the picture slots are empty again.
 */
#include "scenes/effects/dynamic_effect_show.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "framework/picture_bank.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "platform/clock.h"
#include "scenes/effects/dynamic_effects.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/scenes/zoom_in_fixture.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"

namespace {

TEST(DynamicEffectShow, KindTwentySixShowsEffect17AndAnyOtherKind18) {
    EXPECT_EQ(DynamicEffectOfKind(26), 17);
    EXPECT_EQ(DynamicEffectOfKind(0), 18);
    EXPECT_EQ(DynamicEffectOfKind(25), 18);
    EXPECT_EQ(DynamicEffectOfKind(-1), 18);
}

TEST(DynamicEffectShow, ThreeLongSlidesThenEightFadingOnes) {
    const auto slides = MakeDynamicEffectSlides(137);
    ASSERT_EQ(slides.size(), 11u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slides[i].pictureId, 30000 + i);
        EXPECT_EQ(slides[i].durationMs, 500u);
        EXPECT_EQ(slides[i].drawFlags, 0u);
        EXPECT_EQ(slides[i].voice, i == 0 ? 137 : -1);
    }
    const int levels[] = {223, 191, 159, 127, 95, 63, 31, 0};
    for (int i = 3; i < 11; ++i) {
        EXPECT_EQ(slides[i].pictureId, 30003);
        EXPECT_EQ(slides[i].durationMs, 125u);
        // The last slide has level 0 and so the flags 2, which still differ from the 0 of the
        // three long slides.
        EXPECT_EQ(slides[i].drawFlags, static_cast<std::uint32_t>(levels[i - 3]) << 8 | 2);
        EXPECT_EQ(slides[i].voice, -1);
    }
}

// The show run as the map runs it: a modal slide show on SDL's dummy video
// driver under a fake clock whose sleeps record what the bank holds, over
// scratch effect archives.
class ProbeClock : public platform::FakeClock {
public:
    using FakeClock::FakeClock;
    void SleepMs(std::uint32_t ms) override {
        FakeClock::SleepMs(ms);
        // The count makes the probe run once per show; a test that plays several must set it back
        // to 0 before each.
        if (++sleeps == 1) {
            for (int i = 0; i < 4; ++i) {
                const PixelBuffer* p = GetImageBuffer(kDynamicEffectFirstSlot + i);
                // The first pixel stands for the whole picture, and -1 marks a slot without a
                // picture or without pixels.
                firstColours[static_cast<std::size_t>(i)] =
                    p != nullptr && p->bits != nullptr ? p->bits[0] : -1;
            }
            // Input that would cut a show short.
            keldtest::PushClick(500, 400);
            keldtest::PushEscape();
        }
    }
    int sleeps = 0;
    std::array<int, 4> firstColours{-1, -1, -1, -1};
};

class VoiceLog : public CNullMediaManager {
public:
    bool PlayVoice(int id) override {
        voices.push_back(id);
        // Reports success, as if the voice had started.
        return true;
    }
    std::vector<int> voices;
};

class DynamicEffectPlayTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        SetInstalledDataFolder(folder_.path());
        // Four pictures for each effect, matching the four slots the probe reads.
        WriteDynEffArchives(folder_.path(), 4 * kDynEffCount);
    }
    void TearDown() override {
        // The folder is global state, so the one saved when the fixture was constructed, before
        // SetUp changed it, is put back for later tests.
        SetInstalledDataFolder(previousFolder_);
        KeldDlgTest::TearDown();
    }

    fixtures::ScratchFolder folder_;
    std::filesystem::path previousFolder_ = GetInstalledDataFolder();
    ProbeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    VoiceLog media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
};

TEST_F(DynamicEffectPlayTest, TheShowHoldsItsPicturesForItsWholeTimeAndThenLetsThemGo) {
    // Kind 26 plays effect 17 and kind 3 plays effect 18, so both outcomes of the choice are
    // shown.
    for (const int kind : {26, 3}) {
        clock_.sleeps = 0;
        media_.voices.clear();
        const std::uint32_t start = platform::timeGetTime();
        PlayDynamicEffect(kind);
        const std::uint32_t elapsed = platform::timeGetTime() - start;
        // Three slides of 500 ms and eight of 125 ms: input does not shorten them.
        EXPECT_GE(elapsed, 2500u) << kind;
        // The slides add up to 3 * 500 + 8 * 125 = 2500 ms; the other 200 ms leave room for sleeps
        // that overshoot.
        EXPECT_LT(elapsed, 2700u) << kind;
        const DynEffEntry* entry = GetDynEffEntry(DynamicEffectOfKind(kind));
        ASSERT_NE(entry, nullptr);
        for (int i = 0; i < 4; ++i) {
            // The expected colour is the picture's number in the archives plus one, so picture 0
            // is seen as 1.
            EXPECT_EQ(clock_.firstColours[static_cast<std::size_t>(i)], entry->firstPicture + i + 1)
                << kind << " picture " << i;
            EXPECT_EQ(GetImageBuffer(kDynamicEffectFirstSlot + i), nullptr) << kind << " " << i;
        }
        EXPECT_EQ(media_.voices, std::vector<int>{entry->sound}) << kind;
    }
}

}  // namespace
