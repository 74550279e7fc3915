// The slide show and the season change run modally on SDL's dummy video
// driver under a fake clock (each pass of the modal loop sleeps one
// millisecond), with fixture pictures, a recorder for the voices and a fake
// of the main map view.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "scenes/effects/season_change_anime_dlg.h"
#include "scenes/effects/slide_show_dlg.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/pictures/main_map_view.h"

namespace {

// Records the number of each voice asked for and reports success, so the tests can see which
// slides spoke and in what order.
class VoiceLog : public CNullMediaManager {
public:
    bool PlayVoice(int id) override {
        voices.push_back(id);
        return true;
    }
    std::vector<int> voices;
};

// What the season change asked of the map, in order, with the slide shown
// when it asked.
class MapViewLog : public CNullMainMapView {
public:
    // Ticks are only counted and stay out of calls, where one entry a frame would bury the order
    // of the season's own requests.
    void FrameTick() override { ++ticks; }
    void LoadSeasonPalette(int season) override {
        calls.push_back("palette " + std::to_string(season) + " at " + std::to_string(Slide()));
    }
    void RedrawMap() override { calls.push_back("redraw at " + std::to_string(Slide())); }
    void RefreshDateDisplay() override { calls.push_back("date at " + std::to_string(Slide())); }

    // Set by the tests that check on which slide a request came; without it the slide reads as -1.
    const CSlideShowDlg* dialog = nullptr;
    std::vector<std::string> calls;
    int ticks = 0;

private:
    int Slide() const { return dialog != nullptr ? dialog->GetSlideIndex() : -1; }
};

// What the slide sprite showed: picture, columns, cell, width, draw flags.
struct Shown {
    std::int32_t picture;
    int columns;
    int cell;
    int width;
    std::uint32_t drawFlags;
    bool operator==(const Shown&) const = default;
};

// One frame as the dialog handled it: the time, the slide before and after,
// the frame period it left, and what of the emblem was shown after it.
struct Frame {
    std::uint32_t at;
    int before;
    int after;
    std::uint32_t period;
    bool emblem;
    bool name;
    int copy;  // the tinted copy shown, -1 none
    Shown shown;
};

bool IsShown(const CVisualObject* object) {
    // An object without a sprite counts as not shown, as does one whose sprite carries the hidden
    // flag.
    return object != nullptr && object->GetSprite() != nullptr &&
           (object->GetSprite()->GetDrawFlags() & kDrawHidden) == 0;
}

// Runs the real dialog and keeps a record of each frame it handled. A frame comes when the current
// slide's period is over, so frames[0] tells of the end of the first slide and shows the second.
template <class Dialog>
class Probe : public keldtest::Scripted<Dialog> {
public:
    using keldtest::Scripted<Dialog>::Scripted;

    void OnFrame() override {
        // Read before the dialog's own OnFrame, which may step to the next slide; before and after
        // together tell a step from a frame that stayed.
        const int before = this->GetSlideIndex();
        Dialog::OnFrame();
        Frame f{platform::timeGetTime(),
                before,
                this->GetSlideIndex(),
                this->GetFramePeriod(),
                false,
                false,
                -1,
                {}};
        // If the slide has no phased sprite, shown keeps its zeros.
        if (auto* sprite = dynamic_cast<CPhasedSprite*>(this->GetSlideObject()->GetSprite())) {
            f.shown = {sprite->GetPictureId(), sprite->GetColumnCount(), sprite->GetColumnPhase(),
                       sprite->GetWidth(), sprite->GetDrawFlags()};
        }
        // The plain slide show has no emblem, so this part must not even be compiled for it; an
        // ordinary if would not build.
        if constexpr (std::is_same_v<Dialog, CSeasonChangeAnimeDlg>) {
            f.emblem = IsShown(this->GetEmblemObject());
            f.name = IsShown(this->GetNameObject());
            for (int i = 0; i < CSeasonChangeAnimeDlg::kTintedCopies; ++i) {
                if (IsShown(this->GetTintedObject(i))) {
                    f.copy = i;
                }
            }
        }
        frames.push_back(f);
    }
    int CreateItems() override {
        const int result = Dialog::CreateItems();
        // The slide object's first position can be read only once the dialog has created its
        // items.
        firstX = this->GetSlideObject()->x_;
        firstY = this->GetSlideObject()->y_;
        return result;
    }
    std::vector<Frame> frames;
    int firstX = -1;
    int firstY = -1;
};

// One mouse button event, pressed or released, in the middle of the screen.
void PushButton(Uint8 button, bool down) {
    keldtest::PushButton(500, 400, button, down);
}

// A fake clock that runs a hook at its first sleep: the first pass of a
// modal loop, once the dialog's window is up.
class HookClock : public platform::FakeClock {
public:
    using FakeClock::FakeClock;
    void SleepMs(std::uint32_t ms) override {
        FakeClock::SleepMs(ms);
        if (hook) {
            // The hook is taken out and cleared before it runs, so that it runs once even if it
            // sleeps itself. It is cleared by hand because a moved-from std::function may still
            // hold something.
            auto run = std::move(hook);
            hook = nullptr;
            run();
        }
    }
    std::function<void()> hook;
};

// Gives the dialogs their fixture pictures and puts the hook clock and the voice log in place of
// the real services. Each fake is declared before the ScopedService that refers to it, and so
// outlives it.
class SlideShowTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The banners' strips of three cells and their closing pictures.
        AddNumbered(6073, 3 * 40, 20, 1);
        // Three cells of 40 make a strip of 120 pixels, cut by the phased sprite; the closing
        // pictures are single ones of 60 x 30.
        AddNumbered(6074, 3 * 40, 20, 2);
        AddNumbered(6075, 60, 30, 3);
        AddNumbered(6076, 60, 30, 4);
        // Four full-screen pictures, and four emblems of which season s takes 6039 + s.
        for (int i = 0; i < 4; ++i) {
            AddNumbered(10968 + i, 1024, 768, 5);
            AddNumbered(6039 + i, 48, 48, 6 + i);
        }
    }

    HookClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    VoiceLog media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
};

TEST(SlideListTest, AnIndexOutsideTheListGivesTheDefaultSlide) {
    const Slide table[] = {{7, 1, 3, 0x8004, 125, 10}, {8, 0, 0, 64, 1000, -1}};
    const SlideList list(table, 2);
    // A null table is not read even though the count says 2.
    const SlideList none(nullptr, 2);
    struct Case {
        const SlideList* list;
        int index;
        std::int32_t picture;
    };
    // Index 2 equals the count and is the first one outside; -1 lies just before the list.
    for (const Case& c : {Case{&list, -1, -1}, Case{&list, 2, -1}, Case{&list, 0, 7},
                          Case{&list, 1, 8}, Case{&none, 0, -1}}) {
        const Slide s = c.list->GetSlide(c.index);
        EXPECT_EQ(s.pictureId, c.picture) << c.index;
        if (c.picture == -1) {
            EXPECT_EQ(s.cell, 0);
            EXPECT_EQ(s.cellCount, 1);
            EXPECT_EQ(s.drawFlags, 0u);
            EXPECT_EQ(s.durationMs, 0u);
            EXPECT_EQ(s.voice, 0);
        }
    }
    // The lists in real use keep the same rule at both ends.
    for (const SlideList* banner : {GetBannerA(), GetBannerB()}) {
        EXPECT_EQ(banner->GetSlide(-1).pictureId, -1);
        EXPECT_EQ(banner->GetSlide(banner->GetCount()).pictureId, -1);
    }
}

struct BannerCase {
    const char* name;
    const SlideList* (*list)();
    std::int32_t strip;
    std::int32_t closing;
    int voice;
};

class BannerTest : public SlideShowTest, public ::testing::WithParamInterface<BannerCase> {};

// Four slides take 3 x 125 + 1000 = 1,375 ms, and a show that runs to its end is not cancelled and
// answers 0.
TEST_P(BannerTest, ABannerPlaysItsFourSlidesAndAnswersZero) {
    const BannerCase& c = GetParam();
    Probe<CSlideShowDlg> dialog(c.list());
    const std::uint32_t start = platform::timeGetTime();
    dialog.DoModal();
    EXPECT_EQ(dialog.GetCancelled(), 0);
    EXPECT_EQ(dialog.frames.size(), 4u);
    // Fatal, because the comparison with the three expected pictures below indexes the frames.
    ASSERT_GE(dialog.frames.size(), 3u);
    const std::uint32_t durations[] = {125, 125, 125, 1000};
    std::uint32_t previous = start;
    for (std::size_t i = 0; i < dialog.frames.size(); ++i) {
        const std::uint32_t lasted = dialog.frames[i].at - previous;
        EXPECT_GE(lasted, durations[i]) << "slide " << i;
        // The modal loop looks at the clock once for each millisecond slept, so a frame may come
        // slightly late but not early.
        EXPECT_LE(lasted, durations[i] + 3) << "slide " << i;
        previous = dialog.frames[i].at;
    }
    // Only three entries: the fourth frame ends the show and brings no new slide.
    const std::vector<Shown> expected = {{c.strip, 3, 1, 40, kDrawAdditive | 128u << 8},
                                         {c.strip, 3, 2, 40, kDrawAdditive | 128u << 8},
                                         {c.closing, 1, 0, 60, kDrawPaletteAlpha}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dialog.frames[i].shown, expected[i]) << "slide " << i + 1;
    }
    // Centred on the screen by the first slide's cell of 40 x 20.
    EXPECT_EQ(dialog.firstX, (1024 - 40) / 2);
    EXPECT_EQ(dialog.firstY, (768 - 20) / 2);
    // One past the last slide's index 3, which is how a finished show reads.
    EXPECT_EQ(dialog.frames.back().after, 4);
    // Only the first slide speaks.
    EXPECT_EQ(media_.voices, std::vector<int>{c.voice});
}

INSTANTIATE_TEST_SUITE_P(Banners, BannerTest,
                         ::testing::Values(BannerCase{"A", GetBannerA, 6073, 6075, 10},
                                           BannerCase{"B", GetBannerB, 6074, 6076, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// push queues the input from within the running loop, through the clock's hook. Queued before the
// window is up, it would not be input during the show.
struct CutCase {
    const char* name;
    void (*push)();
};

class SlideShowCutTest : public SlideShowTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SlideShowCutTest, InputDuringBannerACutsItShortAndAnswersOne) {
    clock_.hook = GetParam().push;
    const std::uint32_t start = platform::timeGetTime();
    EXPECT_EQ(RunSlideShow(GetBannerA()), 1);
    // Less than the first slide's 125 ms, so the show ended at the input and did not wait for the
    // next slide.
    EXPECT_LT(platform::timeGetTime() - start, 125u);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SlideShowCutTest,
    ::testing::Values(CutCase{"Key", [] { keldtest::PushKey(SDLK_a, SDL_SCANCODE_A); }},
                      CutCase{"LeftPress", [] { PushButton(SDL_BUTTON_LEFT, true); }},
                      CutCase{"RightClick",
                              [] {
                                  // The right button cuts at its release, so the press alone is
                                  // not enough here.
                                  PushButton(SDL_BUTTON_RIGHT, true);
                                  PushButton(SDL_BUTTON_RIGHT, false);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideShowTest, ARightPressAloneDoesNotCutTheShow) {
    clock_.hook = [] { PushButton(SDL_BUTTON_RIGHT, true); };
    // With no release following, all slides play and the answer is 0.
    EXPECT_EQ(RunSlideShow(GetBannerA()), 0);
}

TEST_F(SlideShowTest, WithoutAListNothingIsShown) {
    const std::uint32_t start = platform::timeGetTime();
    EXPECT_EQ(RunSlideShow(nullptr), 0);
    // Each pass of the modal loop sleeps and so advances the clock; a clock that stood still shows
    // that the loop was never entered.
    EXPECT_EQ(platform::timeGetTime(), start);
    EXPECT_TRUE(media_.voices.empty());
}

TEST_F(SlideShowTest, AShowWhoseSkippingIsOffIgnoresInput) {
    Probe<CSlideShowDlg> dialog(GetBannerA());
    // The three inputs below are those that cut banner A in the tests above, each in the form that
    // takes effect.
    dialog.SetSkipAllowed(false);
    clock_.hook = [] {
        keldtest::PushKey(SDLK_a, SDL_SCANCODE_A);
        PushButton(SDL_BUTTON_LEFT, true);
        PushButton(SDL_BUTTON_RIGHT, false);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.GetCancelled(), 0);
    EXPECT_EQ(dialog.frames.size(), 4u);
}

// The season change also needs the map view, which it drives while its slides run; the log notes
// what it asks for.
class SeasonChangeTest : public SlideShowTest {
protected:
    MapViewLog map_;
};

TEST_F(SeasonChangeTest, TheEmblemAppearsOnSlideFourAndThePaletteChangesOneFrameLater) {
    Probe<CSeasonChangeAnimeDlg> dialog(map_, 2);
    // The log asks the dialog for its slide index, so the pointer has to be set before the loop
    // starts.
    map_.dialog = &dialog;
    // Input of every kind is ignored.
    clock_.hook = [] {
        keldtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        keldtest::PushClick(500, 400, SDL_BUTTON_LEFT);
        keldtest::PushClick(500, 400, SDL_BUTTON_RIGHT);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.GetCancelled(), 0);

    const auto& f = dialog.frames;
    // Slides 0-3 step on; the first frame on slide 4 shows emblem and name
    // and holds the slide for 1 ms.
    auto first4 = std::find_if(f.begin(), f.end(), [](const Frame& x) { return x.before == 4; });
    ASSERT_NE(first4, f.end());
    EXPECT_EQ(first4->after, 4);
    EXPECT_TRUE(first4->emblem);
    EXPECT_TRUE(first4->name);
    EXPECT_EQ(first4->period, 1u);
    for (auto it = f.begin(); it != first4; ++it) {
        EXPECT_FALSE(it->emblem);
        EXPECT_FALSE(it->name);
    }
    // The next frame moves to slide 5 with the new palette.
    ASSERT_NE(first4 + 1, f.end());
    EXPECT_EQ((first4 + 1)->before, 4);
    EXPECT_EQ((first4 + 1)->after, 5);
    // The three requests come while the index is still 4. The palette goes before the redraw,
    // which is to show the new season's colours.
    EXPECT_EQ(map_.calls, (std::vector<std::string>{"date at 4", "palette 2 at 4", "redraw at 4"}));
    // Every frame ticks the map.
    EXPECT_EQ(map_.ticks, static_cast<int>(f.size()));
    // Ten slides, 0 to 9, so the finished show stands at 10.
    EXPECT_EQ(f.back().after, 10);
    // Each of the ten slides asks for voice 0, unlike the silent slides of the banners, which ask
    // for none.
    EXPECT_EQ(media_.voices, std::vector<int>(10, 0));
}

TEST_F(SeasonChangeTest, TheEmblemShimmersThirteenStepsOnTheLastSlide) {
    Probe<CSeasonChangeAnimeDlg> dialog(map_, 0);
    dialog.DoModal();
    std::vector<Frame> shimmer;
    for (const Frame& x : dialog.frames) {
        // Frames that neither came to the last slide nor left it; these are the steps of the
        // shimmer.
        if (x.before == 9 && x.after == 9) {
            shimmer.push_back(x);
        }
    }
    ASSERT_EQ(shimmer.size(), 13u);
    // One round of four steps shows the emblem, copy 0, copy 1 and copy 0 again, in 180 + 120 +
    // 100 + 120 = 520 ms. Thirteen steps are three rounds and one step more, so the shimmer ends
    // on the plain emblem.
    const std::uint32_t periods[] = {180, 120, 100, 120};
    const int copies[] = {-1, 0, 1, 0};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(shimmer[i].period, periods[i % 4]) << i;
        EXPECT_EQ(shimmer[i].copy, copies[i % 4]) << i;
        // A copy takes the emblem's place, so the two are not shown together; the name stays on
        // throughout.
        EXPECT_EQ(shimmer[i].emblem, copies[i % 4] == -1) << i;
        EXPECT_TRUE(shimmer[i].name) << i;
    }
    // Each step lasts its own period; the last passes before the end.
    for (int i = 1; i < 13; ++i) {
        // The time between two frames is the period set by the earlier one, hence the index i - 1.
        const std::uint32_t lasted = shimmer[i].at - shimmer[i - 1].at;
        EXPECT_GE(lasted, periods[(i - 1) % 4]) << i;
        EXPECT_LE(lasted, periods[(i - 1) % 4] + 3) << i;
    }
    const std::uint32_t last = dialog.frames.back().at - shimmer.back().at;
    // Step 12 is the first of a round, 12 % 4 = 0, so its 180 ms pass before the show ends.
    EXPECT_GE(last, 180u);
    EXPECT_EQ(dialog.frames.back().after, 10);
}

TEST_F(SeasonChangeTest, TintedCopiesOfSpringAreLitBySixteenPercentSteps) {
    // Emblem palette: a bright grey that the tint caps, a dim one it does
    // not, and entry 255 that keeps its colour.
    PaletteRecord* palette = GetImagePalette(6039);
    ASSERT_NE(palette, nullptr);
    // Set before the dialog runs, since the copies take their colours from this palette.
    palette->colors[1] = {0xC7, 0x64, 0x0F, 255};
    palette->colors[255] = {0xFF, 0x13, 0x0A, 255};
    Probe<CSeasonChangeAnimeDlg> dialog(map_, 0);
    dialog.script.push_back([&](auto& d) {
        for (int i = 0; i < 3; ++i) {
            CVisualObject* object = d.GetTintedObject(i);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->x_, 26);
            EXPECT_EQ(object->y_, 31);
            const CMemDIB* dib = object->GetSprite()->GetMemDIB();
            ASSERT_NE(dib, nullptr);
            // The copies have 116, 132 and 148 percent.
            const int percent = 116 + 16 * i;
            const RgbQuad& c = dib->GetHeader()->colors[1];
            // Each channel is first cut to a multiple of 8, so 0xC7 becomes 0xC0 = 192, and then
            // lit: 222, 253 and, capped from 284, 255. The green of 96 stays under the cap with
            // 111, 126 and 142.
            EXPECT_EQ(c.red, std::min(255, 0xC0 * percent / 100)) << i;
            EXPECT_EQ(c.green, std::min(255, 0x60 * percent / 100)) << i;
            EXPECT_EQ(c.blue, std::min(255, 0x08 * percent / 100)) << i;
            // Entry 255 is not lit, but it is cut to multiples of 8 like the others: 0xFF becomes
            // 0xF8 and 0x13 becomes 0x10.
            const RgbQuad& last = dib->GetHeader()->colors[255];
            EXPECT_EQ(last.red, 0xF8);
            EXPECT_EQ(last.green, 0x10);
            EXPECT_EQ(last.blue, 0x08);
        }
        // Closes the dialog from within its loop, since the rest of the show does not matter here.
        d.EndModalLoop(2);
    });
    dialog.DoModal();
}

TEST_F(SeasonChangeTest, EachSeasonShowsItsOwnEmblemOverTheWipe) {
    struct Case {
        int season;
        std::int32_t emblem;
    };
    // Season 1 takes 6039 + 1 and season 3 takes 6039 + 3; -1 lies outside the four seasons and
    // gets spring's 6039.
    for (const Case& c : {Case{1, 6040}, Case{3, 6042}, Case{-1, 6039}}) {
        Probe<CSeasonChangeAnimeDlg> dialog(map_, c.season);
        dialog.script.push_back([&](auto& d) {
            const CVisualObject* emblem = d.GetEmblemObject();
            ASSERT_NE(emblem, nullptr);
            EXPECT_EQ(emblem->GetSprite()->GetPictureId(), c.emblem) << c.season;
            EXPECT_EQ(emblem->x_, 26);
            EXPECT_EQ(emblem->y_, 31);
            EXPECT_EQ(emblem->layer_, 0);
            const CVisualObject* name = d.GetNameObject();
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->x_, 32);
            EXPECT_EQ(name->y_, 38);
            EXPECT_EQ(name->layer_, 4);
            d.EndModalLoop(2);
        });
        dialog.DoModal();
    }
}

TEST_F(SeasonChangeTest, ASeasonOutsideTheYearPlaysAsSpringThroughout) {
    Probe<CSeasonChangeAnimeDlg> dialog(map_, 7);
    map_.dialog = &dialog;
    // The season is already corrected before the dialog runs, so the emblem and the map's palette
    // both use 0 and cannot disagree.
    EXPECT_EQ(dialog.GetSeason(), 0);
    dialog.DoModal();
    EXPECT_EQ(map_.calls, (std::vector<std::string>{"date at 4", "palette 0 at 4", "redraw at 4"}));
}

TEST(SeasonStyleTest, TintedPictureOfAMissingPictureIsNull) {
    // No picture is registered under this number, and the answer is null, so a caller has to check
    // it.
    EXPECT_EQ(MakeTintedPicture(65000, 120), nullptr);
}

}  // namespace
