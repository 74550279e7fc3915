// The start menu run modally over a start-up view that records its
// figures: the results of its buttons, the gallery button by the movies
// seen, and the explanation, emblem and figures following the pointer and
// the focus.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/front/startup_main_dlg.h"
#include "framework/visual_object_list.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "ui/pictures/motion_vo.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

// Where a player points at menu button |id|.
constexpr int kButtonX = 200;
int ButtonY(int id) {
    return 180 + 42 * (id - 1000) + 18;
}

class StartMenuTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        AddNumbered(3632, 1952, 36, 2);
        AddNumbered(3633, 1952, 36, 3);
        for (int i = 0; i < CStartupMainDlg::kButtonCount; ++i) {
            AddNumbered(CStartupMainDlg::kFirstEmblem + i, 8 * 40, 48, i % 9 + 1);
        }
    }

    FiguresView view_;
    ViewDocument document_{&view_};
    ActiveDocument active_{&document_};
};

TEST_F(StartMenuTest, EachButtonEndsTheMenuWithItsResultAndTheFiguresGo) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        int result;
    };
    const Case cases[] = {
        {"new game", [] { keldtest::PushClick(kButtonX, ButtonY(1000)); }, 0},
        {"load", [] { keldtest::PushClick(kButtonX, ButtonY(1001)); }, 1},
        {"tutorial", [] { keldtest::PushClick(kButtonX, ButtonY(1002)); }, 2},
        {"registration", [] { keldtest::PushClick(kButtonX, ButtonY(1003)); }, 3},
        {"gallery", [] { keldtest::PushClick(kButtonX, ButtonY(1004)); }, 4},
        {"music hall", [] { keldtest::PushClick(kButtonX, ButtonY(1005)); }, 5},
        {"quit", [] { keldtest::PushClick(kButtonX, ButtonY(1006)); }, -1},
        {"close", [] { keldtest::PushClick(985, 25); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.modes.clear();
        view_.extras.clear();
        Push<CStartupMainDlg>([&c](CStartupMainDlg&) { c.leave(); });
        EXPECT_EQ(RunStartMenu(true), c.result);
        // The figures stand in the first pose while the menu runs, and the
        // view keeps none once it ends.
        ASSERT_FALSE(view_.modes.empty());
        EXPECT_EQ(view_.modes.front(), 0);
        EXPECT_EQ(view_.modes.back(), 9);
        EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
        Drain();
    }
}

TEST_F(StartMenuTest, TheGalleryButtonFollowsWhetherAnyMovieWasSeen) {
    struct Case {
        bool seen;
        std::int32_t explanation;
        int flag;
        int result;
    };
    // Unseen: the click on the gallery does nothing, and the player quits.
    for (const Case& c : {Case{true, 7963, 1, 4}, Case{false, 7962, 0, -1}}) {
        SCOPED_TRACE(c.seen);
        Push<CStartupMainDlg>([c](CStartupMainDlg& dialog) {
            EXPECT_EQ(dialog.IsItemEnabled(CStartupMainDlg::kGalleryId) != 0, c.seen);
            PushPointer(kButtonX, ButtonY(1004));
        });
        PushUntil<CStartupMainDlg>(
            [](CStartupMainDlg& dialog) { return dialog.GetCurrent() == 4; });
        Push<CStartupMainDlg>([c](CStartupMainDlg& dialog) {
            EXPECT_TRUE(dialog.IsExplanationShown(c.explanation, c.flag));
            keldtest::PushClick(kButtonX, ButtonY(1004));
            if (!c.seen) {
                keldtest::PushClick(kButtonX, ButtonY(1006));
            }
        });
        EXPECT_EQ(RunStartMenu(c.seen), c.result);
        Drain();
    }
}

// Every button, pointed at from another one: its own explanation, its
// emblem in the one place, and its pose of the figures.
TEST_F(StartMenuTest, EachButtonUnderThePointerShowsItsExplanationEmblemAndPose) {
    struct Case {
        int id;
        std::int32_t explanation;
    };
    const Case cases[] = {{1006, 7965}, {1005, 7964}, {1004, 7963}, {1003, 7961},
                          {1002, 7960}, {1001, 7959}, {1000, 7957}};
    for (const Case& c : cases) {
        const int index = c.id - 1000;
        Push<CStartupMainDlg>([c](CStartupMainDlg&) { PushPointer(kButtonX, ButtonY(c.id)); });
        PushUntil<CStartupMainDlg>([c, index](CStartupMainDlg& dialog) {
            return dialog.GetCurrent() == index && dialog.IsExplanationShown(c.explanation, 1);
        });
        Push<CStartupMainDlg>([this, c, index](CStartupMainDlg& dialog) {
            SCOPED_TRACE(c.id);
            CVisualObject* emblem = dialog.GetEmblemObject();
            EXPECT_EQ(emblem->GetSprite(), &dialog.GetEmblem(index));
            EXPECT_EQ(emblem->GetSprite()->GetPictureId(), 3645 + index);
            EXPECT_EQ(std::make_pair(emblem->x_, emblem->y_), std::make_pair(452, 96));
            EXPECT_EQ(view_.modes.back(), index);
        });
    }
    Push<CStartupMainDlg>(
        [](CStartupMainDlg& dialog) { dialog.NotifyCommand(CStartupMainDlg::kQuitId); });
    EXPECT_EQ(RunStartMenu(true), -1);
    // One pose a button, in the order pointed at, after the opening one and
    // before the menu hides them.
    EXPECT_EQ(view_.modes, (std::vector<int>{0, 6, 5, 4, 3, 2, 1, 0, 9}));
}

TEST_F(StartMenuTest, ThePointerAndTheFocusMoveTheExplanationEmblemAndFigures) {
    Push<CStartupMainDlg>([this](CStartupMainDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrent(), 0);
        // No title plate over the menu.
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            const CDIB* sprite = object->GetSprite();
            EXPECT_FALSE(sprite != nullptr && sprite->GetPictureId() == 3622);
        }
        // Down the left, one under the other.
        for (int id = 1000; id <= 1006; ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(dialog.GetButton(id).GetPictureId(), 2627 + id);
            EXPECT_EQ(dialog.GetButton(id).GetDownShiftX(), 0);
            DibRect rect{};
            dialog.GetItemVisual(id)->GetRect(&rect);
            EXPECT_EQ(std::make_tuple(rect.left, rect.top, rect.bottom - rect.top),
                      std::make_tuple(0, 180 + 42 * (id - 1000), 36));
        }
        auto* emblem = dynamic_cast<CMotionVO*>(dialog.GetEmblemObject());
        ASSERT_NE(emblem, nullptr);
        EXPECT_EQ(std::make_tuple(emblem->x_, emblem->y_, emblem->layer_, emblem->GetInterval(),
                                  emblem->GetPatternCount()),
                  std::make_tuple(452, 96, 5, 250, 8));
        EXPECT_EQ(emblem->GetSprite(), &dialog.GetEmblem(0));
        EXPECT_EQ(emblem->GetSprite()->GetPictureId(), 3645);
        EXPECT_EQ(view_.modes, (std::vector<int>{0}));
        PushPointer(kButtonX, ButtonY(1003));
    });
    PushUntil<CStartupMainDlg>([](CStartupMainDlg& dialog) { return dialog.GetCurrent() == 3; });
    Push<CStartupMainDlg>([this](CStartupMainDlg& dialog) {
        EXPECT_TRUE(dialog.IsExplanationShown(7961, 1));
        EXPECT_EQ(dialog.GetEmblemObject()->GetSprite()->GetPictureId(), 3648);
        EXPECT_EQ(view_.modes.back(), 3);
        // Off the buttons the line explains the menu, and the emblem and the
        // figures stay with the last button.
        PushPointer(900, 600);
    });
    PushUntil<CStartupMainDlg>(
        [](CStartupMainDlg& dialog) { return dialog.IsExplanationShown(7956, 1); });
    std::size_t modes = 0;
    Push<CStartupMainDlg>([this, &modes](CStartupMainDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrent(), 3);
        EXPECT_EQ(dialog.GetEmblemObject()->GetSprite()->GetPictureId(), 3648);
        modes = view_.modes.size();
        // Pointing at the same button again moves nothing.
        PushPointer(kButtonX + 40, ButtonY(1003));
        PushPointer(kButtonX + 41, ButtonY(1003));
    });
    PushUntil<CStartupMainDlg>(
        [](CStartupMainDlg& dialog) { return dialog.IsExplanationShown(7961, 1); });
    Push<CStartupMainDlg>([this, &modes](CStartupMainDlg& dialog) {
        EXPECT_EQ(view_.modes.size(), modes);
        // The keyboard's focus moves them as the pointer does.
        dialog.SetFocusItem(1005);
        EXPECT_EQ(dialog.GetCurrent(), 5);
        EXPECT_TRUE(dialog.IsExplanationShown(7964, 1));
        EXPECT_EQ(dialog.GetEmblemObject()->GetSprite()->GetPictureId(), 3650);
        EXPECT_EQ(view_.modes.back(), 5);
        keldtest::PushClick(kButtonX, ButtonY(1001));
    });
    EXPECT_EQ(RunStartMenu(true), 1);
}

}  // namespace
