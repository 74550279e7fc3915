// The movie gallery run modally: which buttons the seen marks open on each
// page, the selected movie's thumbnail, the pointer selecting open movies,
// the movie a button plays, the page and selection kept between runs, and
// the results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front/gallery_dlg.h"
#include "framework/virtual_window.h"
#include "tests/app/front_end_dlg_fixture.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

using Log = std::vector<std::string>;

// A point of each movie button that no other button covers.
constexpr int kButtonPointY[CGalleryDlg::kMoviesPerPage] = {120, 240, 340, 440, 560};
// A point of the thumbnail that no button covers.
constexpr int kThumbnailPointX = 600;
constexpr int kThumbnailPointY = 150;

// The page and the selection are static in CGalleryDlg and outlast a dialog, and so a test as
// well. Tests that depend on a page therefore choose it themselves first. The seen marks go in
// through options_, the texts through engines_, and a movie played shows up in media_.log.
class GalleryDlgTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        // The two texts differ in length so that a test can tell them apart by counting runs, one
        // to a character: 3 for a locked movie's explanation, 7 for an open one's.
        engines_.texts[8011] = "abc";
        engines_.texts[8012] = "abcdefg";
    }
    // Marks the movies seen, and no other.
    void SeeMovies(std::initializer_list<int> movies) {
        // Clears all marks before setting the wanted ones, so marks left from earlier do not open
        // further buttons.
        options_.Put(GameOption::kArtData, 0);
        for (int movie : movies) {
            options_.SetArt(movie, true);
        }
    }
    // The thumbnails among the dialog's objects.
    static std::vector<std::int32_t> ThumbnailsShown(CGalleryDlg& dialog) {
        std::vector<std::int32_t> shown;
        for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            const std::int32_t id = object->GetSprite()->GetPictureId();
            if (id >= CGalleryDlg::kFirstThumbnail && id < CGalleryDlg::kFirstThumbnail + 15) {
                shown.push_back(id);
            }
        }
        return shown;
    }
    // The ids 1000 to 1004 are the five movie buttons of the page on show; the page buttons follow
    // from 1005.
    static std::vector<int> EnabledMovies(CGalleryDlg& dialog) {
        std::vector<int> enabled;
        for (int id = 1000; id < 1005; ++id) {
            if (dialog.IsItemEnabled(id) != 0) {
                enabled.push_back(id);
            }
        }
        return enabled;
    }
};

// The cases fit 4 + 5 * page + index, as in page 1, index 2 giving 11, except for the very last
// button: page 2, index 4 would come to 18 but stands for movie 3.
TEST(GalleryMovies, FifteenButtonsShowTheEventMoviesAndTheEndingLast) {
    struct Case {
        int page, index, movie;
    };
    for (const Case& c :
         {Case{0, 0, 4}, Case{0, 4, 8}, Case{1, 2, 11}, Case{2, 3, 17}, Case{2, 4, 3}}) {
        EXPECT_EQ(CGalleryDlg::MovieOf(c.page, c.index), c.movie) << c.page << " " << c.index;
    }
}

TEST_F(GalleryDlgTest, WithNoMovieSeenEveryPageHasItsButtonsDisabledAndNoThumbnail) {
    SeeMovies({});
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            // Commands 1005 to 1007 choose pages 0 to 2.
            dialog.NotifyCommand(1005 + page);
            EXPECT_TRUE(EnabledMovies(dialog).empty());
            EXPECT_EQ(dialog.GetShownThumbnail(), nullptr);
            EXPECT_TRUE(ThumbnailsShown(dialog).empty());
            // With no movie open to take it, the focus stays on the page's own button. A page with
            // an open movie focuses that movie instead, as the next test shows.
            EXPECT_EQ(dialog.GetFocusItemId(), 1005 + page);
            // Each page has five button pictures of its own, so the first button shows 3896, 3901
            // or 3906.
            EXPECT_EQ(dialog.GetButton(1000).GetPictureId(), 3896 + 5 * page);
            // A movie not yet seen leaves its button without a caption.
            EXPECT_EQ(dialog.GetButton(1003).GetCaption(), nullptr);
        }
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

TEST_F(GalleryDlgTest, TheThirdPagesFifthButtonPlaysTheEndingWhenItWasSeen) {
    SeeMovies({3});
    // The caption of the ending's button; its six letters are counted as six runs below.
    engines_.texts[7440] = "ending";
    // Page 1, then page 3, as the player clicks them.
    Push<CGalleryDlg>([](CGalleryDlg&) { keldtest::PushClick(436, 651); });
    PushUntil<CGalleryDlg>([](CGalleryDlg&) { return CGalleryDlg::GetStoredPage() == 0; });
    Push<CGalleryDlg>([](CGalleryDlg&) { keldtest::PushClick(596, 651); });
    PushUntil<CGalleryDlg>([](CGalleryDlg&) { return CGalleryDlg::GetStoredPage() == 2; });
    Push<CGalleryDlg>([&](CGalleryDlg& dialog) {
        EXPECT_EQ(EnabledMovies(dialog), (std::vector<int>{1004}));
        // The selection is an index within the page, from 0 to 4, not an item id or a movie
        // number.
        EXPECT_EQ(CGalleryDlg::GetStoredSelection(), 4);
        EXPECT_EQ(dialog.GetFocusItemId(), 1004);
        EXPECT_EQ(dialog.IsItemChecked(1007), 1);
        ASSERT_NE(dialog.GetShownThumbnail(), nullptr);
        const CVisualObject* shown = dialog.GetShownThumbnail();
        // Thumbnails are numbered through the pages in button order: 3912 + 5 * 2 + 4 = 3926.
        EXPECT_EQ(shown->GetSprite()->GetPictureId(), 3926);
        EXPECT_EQ(std::make_tuple(shown->x_, shown->y_, shown->layer_),
                  std::make_tuple(375, 88, 1));
        // The sample point lies 225 pixels right of and 62 below the thumbnail's corner.
        EXPECT_EQ(ScreenPixel(kThumbnailPointX, kThumbnailPointY),
                  PicturePixel(3926, 64, 375, 88, kThumbnailPointX, kThumbnailPointY));
        const auto* caption = dynamic_cast<const CKeldText*>(dialog.GetButton(1004).GetCaption());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetRuns().size(), 6u);
        // Nothing may have played by now, so an entry that appears later comes from the click that
        // follows.
        EXPECT_TRUE(media_.log.empty());
        keldtest::PushClick(300, kButtonPointY[4]);
    });
    // The click is only queued by the step above. This waits until the dialog has handled it and
    // the log has its entry.
    PushUntil<CGalleryDlg>([&](CGalleryDlg&) { return !media_.log.empty(); });
    Push<CGalleryDlg>([&](CGalleryDlg& dialog) {
        EXPECT_EQ(media_.log, (Log{"movie:3:1:5"}));
        // Playing a movie must not close or hide the gallery; it is visible again and still takes
        // the Back command.
        EXPECT_NE(VwIsWindowVisible(dialog.GetSafeHwnd()), 0);
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

// A page chosen by its command, not by a click on its button, is the
// checked one all the same, from whichever page the dialog opened on.
TEST_F(GalleryDlgTest, ThePageChosenIsTheCheckedOneHoweverItCame) {
    SeeMovies({4});
    // Runs the dialog nine times, once for each pair of pages. Pairs such as 0 to 0 check that
    // choosing the current page again leaves it checked rather than switching it off. Each run
    // after the first also opens on the page the run before it ended on.
    for (const int from : {2, 0, 1}) {
        for (const int to : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            Push<CGalleryDlg>([from, to](CGalleryDlg& dialog) {
                dialog.NotifyCommand(CGalleryDlg::kFirstPageId + from);
                dialog.NotifyCommand(CGalleryDlg::kFirstPageId + to);
                // Looks at all three page buttons, since the fault to catch is an earlier page
                // that stays checked beside the new one.
                for (int page = 0; page < CGalleryDlg::kPageCount; ++page) {
                    EXPECT_EQ(dialog.IsItemChecked(CGalleryDlg::kFirstPageId + page),
                              page == to ? 1 : 0)
                        << page;
                }
                dialog.NotifyCommand(CGalleryDlg::kBackId);
            });
            EXPECT_EQ(RunGalleryDlg(), 8);
        }
    }
}

TEST_F(GalleryDlgTest, PointingAtAnOpenMovieSelectsItAndALockedOneChangesNothing) {
    // Page 0 opens buttons 0, 2 and 3.
    SeeMovies({4, 6, 7});
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        dialog.NotifyCommand(1005);
        EXPECT_EQ(EnabledMovies(dialog), (std::vector<int>{1000, 1002, 1003}));
        // On a change of page the first open movie is selected, here button 0.
        EXPECT_EQ(CGalleryDlg::GetStoredSelection(), 0);
        EXPECT_EQ(ThumbnailsShown(dialog), (std::vector<std::int32_t>{3912}));
        // The pointer's move is handled after this step returns, so its effect has to be checked
        // in later steps.
        PushPointer(300, kButtonPointY[2]);
    });
    PushUntil<CGalleryDlg>([](CGalleryDlg&) { return CGalleryDlg::GetStoredSelection() == 2; });
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        EXPECT_EQ(ThumbnailsShown(dialog), (std::vector<std::int32_t>{3914}));
        EXPECT_EQ(ScreenPixel(kThumbnailPointX, kThumbnailPointY),
                  PicturePixel(3914, 64, 375, 88, kThumbnailPointX, kThumbnailPointY));
        // Seven runs is the explanation of an open movie, text 8012.
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), 7u);
        PushPointer(300, kButtonPointY[1]);
    });
    // Pointing at a locked movie is expected to leave the selection alone, so the selection cannot
    // tell whether the move has been handled. The explanation does change, to the three runs of
    // text 8011, and is what the wait goes by.
    PushUntil<CGalleryDlg>(
        [](CGalleryDlg& dialog) { return dialog.GetExplanation().GetRuns().size() == 3u; });
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        EXPECT_EQ(CGalleryDlg::GetStoredSelection(), 2);
        EXPECT_EQ(ThumbnailsShown(dialog), (std::vector<std::int32_t>{3914}));
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

// Runs the dialog twice. The second run sends no page command, so whatever it shows comes from the
// state the first one left.
TEST_F(GalleryDlgTest, ThePageAndTheSelectionOutlastTheDialog) {
    // Page 1 opens buttons 0 and 2.
    SeeMovies({9, 11});
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        dialog.NotifyCommand(1006);
        // Movie 9 is page 1, index 0. The pointer then moves the selection to index 2, so the kept
        // value differs from the default choice on this page.
        EXPECT_EQ(CGalleryDlg::GetStoredSelection(), 0);
        PushPointer(300, kButtonPointY[2]);
    });
    PushUntil<CGalleryDlg>([](CGalleryDlg&) { return CGalleryDlg::GetStoredSelection() == 2; });
    Push<CGalleryDlg>([](CGalleryDlg& dialog) { dialog.NotifyCommand(CGalleryDlg::kBackId); });
    EXPECT_EQ(RunGalleryDlg(), 8);

    // Opened again: the kept selection has the focus and its thumbnail.
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        EXPECT_EQ(CGalleryDlg::GetStoredPage(), 1);
        EXPECT_EQ(CGalleryDlg::GetStoredSelection(), 2);
        EXPECT_EQ(dialog.IsItemChecked(1006), 1);
        // The focus follows the kept selection: 1000 + 2. Its thumbnail is 3912 + 5 + 2 = 3919.
        EXPECT_EQ(dialog.GetFocusItemId(), 1002);
        EXPECT_EQ(ThumbnailsShown(dialog), (std::vector<std::int32_t>{3919}));
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

TEST_F(GalleryDlgTest, BackAndTheCancelGiveEightAndTheCloseButtonMinusOne) {
    SeeMovies({4});
    struct Case {
        const char* name;
        // Queues the input that leaves the dialog. It is called from within the modal run, so the
        // input reaches the dialog that is open.
        std::function<void()> leave;
        int result;
    };
    // Escape and the right button count as Back and give 8; the close button in the corner is told
    // apart by -1.
    const Case cases[] = {
        {"back", [] { keldtest::PushClick(900, 700); }, 8},
        {"escape", [] { keldtest::PushEscape(); }, 8},
        {"right click", [] { keldtest::PushClick(800, 300, SDL_BUTTON_RIGHT); }, 8},
        {"close", [] { keldtest::PushClick(985, 25); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Push<CGalleryDlg>([&](CGalleryDlg&) { c.leave(); });
        EXPECT_EQ(RunGalleryDlg(), c.result);
    }
    // Movie 4 is open throughout, so this also shows that none of the four ways out starts a movie
    // on its way.
    EXPECT_TRUE(media_.log.empty());
}

}  // namespace
