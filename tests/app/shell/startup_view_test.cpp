// The view behind the front end's dialogs: its screen from "G_Start.qv" and
// "G_LocalS.qv", the figures the dialogs place by mode, the extra figure,
// and the click it tells the document about.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "app/shell/startup_view.h"
#include "framework/phased_sprite.h"
#include "framework/virtual_window.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/mode_processes.h"
#include "game/flow/turns/root_process.h"
#include "platform/window/messages.h"
#include "tests/app/shell_view_fixture.h"
#include "ui/pictures/motion_vo_pool.h"

namespace {

// Fixture for the tests that show a startup view: it writes the two picture archives, shows the
// view over them, and looks objects up in the view's motion list by picture number.
class StartupViews : public shelltest::ShellViewTest {
protected:
    // The archives are written before Show, so they are there when the view loads its pictures. A
    // width of 48 gives cells 8, 12 and 6 wide for 6, 4 and 8 columns.
    CStartupView* ShowWithPictures() {
        // Cells that the figures' 6, 4 and 8 columns divide evenly.
        WriteArchive("G_Start.qv", shelltest::FlatArchive(1, 52, 48, 32));
        WriteArchive("G_LocalS.qv", shelltest::FlatArchive(1, 1, 1024, 56));
        return Show<CStartupView>();
    }

    // The object showing |picture|, the first one.
    static const CVisualObject* Find(CStartupView& view, std::int32_t picture) {
        // Objects without a sprite are passed over, and list order decides between two that show
        // the same picture. The result is borrowed from the list, so it must not be used after the
        // list is emptied.
        for (const CVisualObject* object : view.GetMotionList()->GetObjects()) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
                return object;
            }
        }
        return nullptr;
    }
};

TEST_F(StartupViews, TheScreenHoldsItsPartsStripsBandsAndHiddenFigures) {
    CStartupView* view = ShowWithPictures();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(GetImageBuffer(3652), nullptr) << "the band of the second archive is loaded";

    struct Still {
        std::int32_t picture;
        int x, y, layer;
    };
    for (const Still& s :
         {Still{3618, 504, 472, 0}, Still{3619, 0, 376, 0}, Still{3652, 0, 0, 3},
          Still{3620, 0, 640, 3}, Still{CStartupView::kExtraFigurePicture, 448, 48, -1}}) {
        SCOPED_TRACE(s.picture);
        const CVisualObject* object = Find(*view, s.picture);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(std::make_tuple(object->x_, object->y_, object->layer_),
                  std::make_tuple(s.x, s.y, s.layer));
    }

    // The strips step through lists of pictures, the figures through the
    // cells of one picture.
    std::vector<std::tuple<int, int, int, int>> strips;
    int figures = 0;
    for (const CVisualObject* object : view->GetMotionList()->GetObjects()) {
        const auto* motion = dynamic_cast<const CMotionVO*>(object);
        if (motion == nullptr) {
            continue;
        }
        EXPECT_EQ(motion->GetInterval(), 200);
        EXPECT_LT(motion->GetCyclesLeft(), 0) << "endless";
        if (dynamic_cast<const CPhasedSprite2*>(motion->GetSprite()) != nullptr) {
            EXPECT_EQ(motion->userFlags_, 0x10000u);
            strips.emplace_back(motion->GetSprite()->GetPictureId(),
                                motion->GetSprite()->GetFrameCount(), motion->x_, motion->y_);
        } else {
            EXPECT_EQ(motion->userFlags_, 0x20000u);
            EXPECT_EQ(motion->layer_, -1) << "figures start hidden";
            ++figures;
        }
    }
    // Comparing the whole vector checks count and order too: the ten-picture strip must come
    // before the eight-picture one.
    EXPECT_EQ(strips, (std::vector<std::tuple<int, int, int, int>>{{3600, 10, 0, 56},
                                                                   {3610, 8, 352, 556}}));
    EXPECT_EQ(figures, CStartupView::kFigureCount);
    // Figure 4 is a four-cell picture: each cell a quarter of it.
    ASSERT_NE(view->GetFigure(4), nullptr);
    EXPECT_EQ(view->GetFigure(4)->GetSprite()->GetWidth(), 48 / 4);
    EXPECT_EQ(view->GetFigure(6)->GetSprite()->GetWidth(), 48 / 8);

    // Deactivating empties the motion list. The two calls at the end have no expectation of their
    // own; they pass by coping with the objects being gone.
    view->OnActivate(0);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty());
    EXPECT_EQ(view->GetFigure(0), nullptr) << "the view forgets the objects it emptied";
    view->SetFigureMode(0);
    view->SetExtraFigure(1);
}

// The motion objects come from a fixed pool; a view drawn while it is spent
// leaves out what it cannot make, and its figure calls do nothing.
TEST_F(StartupViews, ASpentPoolLeavesTheStripsAndFiguresOut) {
    CStartupView* view = ShowWithPictures();
    ASSERT_NE(view, nullptr);
    // The list is emptied before the pool is drained. In the other order, blocks the view gives
    // back would be free again and Redraw could make some of its objects after all.
    view->OnActivate(0);
    std::vector<void*> taken;
    while (void* block = MotionVOAlloc(sizeof(CMotionVO))) {
        taken.push_back(block);
    }
    view->Redraw();
    for (int i = 0; i < CStartupView::kFigureCount; ++i) {
        EXPECT_EQ(view->GetFigure(i), nullptr) << i;
    }
    view->SetFigureMode(0);
    view->SetExtraFigure(1);
    // The pool is shared beyond this test, so leaving it drained would starve whatever uses it
    // next.
    for (void* block : taken) {
        MotionVOFree(block);
    }
}

// The modes run one after another on the same view, so a case also checks that the previous mode's
// figures are cleared: figure 3 is placed by mode 4 and must be hidden again by mode 8, while
// figure 8 goes from hidden to (792, 192), to hidden, to (720, 312).
TEST_F(StartupViews, FiguresFollowTheModeAndAnyOtherModeHidesThemAll) {
    CStartupView* view = ShowWithPictures();
    ASSERT_NE(view, nullptr);
    using Place = std::optional<std::pair<int, int>>;
    // An empty Place means that the figure is hidden in that mode. Figures a row leaves out are
    // not checked.
    struct Case {
        int mode;
        std::vector<std::pair<int, Place>> figures;
    };
    const Case cases[] = {
        {4,
         {{1, std::pair{756, 484}},
          {3, std::pair{824, 212}},
          {5, std::nullopt},
          {8, std::nullopt}}},
        {8,
         {{0, std::pair{680, 340}},
          {3, std::nullopt},
          {5, std::nullopt},
          {8, std::pair{792, 192}}}},
        {3, {{5, std::nullopt}, {6, std::pair{648, 99}}, {8, std::nullopt}}},
        {0, {{0, std::pair{864, 372}}, {1, std::nullopt}, {8, std::pair{720, 312}}}},
        {9, {{0, std::nullopt}, {4, std::nullopt}, {8, std::nullopt}}},
        {-1, {{2, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view->SetFigureMode(c.mode);
        for (const auto& [figure, place] : c.figures) {
            SCOPED_TRACE(figure);
            const CMotionVO* object = view->GetFigure(figure);
            // A hidden figure still exists and is merely on layer -1, so a null here is a failure
            // in either case.
            ASSERT_NE(object, nullptr);
            if (!place) {
                EXPECT_EQ(object->layer_, -1);
                continue;
            }
            EXPECT_EQ(object->layer_, CStartupView::kFigureLayer);
            EXPECT_EQ(std::make_pair(object->x_, object->y_), *place);
        }
    }

    const CVisualObject* extra = view->GetExtraFigure();
    ASSERT_NE(extra, nullptr);
    // The extra figure has a switch of its own. The pointer is fetched once and read after both
    // calls, so the switch has to change the layer of that same object.
    view->SetExtraFigure(1);
    EXPECT_EQ(extra->layer_, CStartupView::kExtraFigureLayer);
    view->SetExtraFigure(0);
    EXPECT_EQ(extra->layer_, -1);
}

// The view's pictures: the registration faces with the face palette, each
// archive's pictures with its archive's first palette, up to the last slot.
TEST(StartupViewPictures, EachSlotTakesThePaletteOfItsArchive) {
    // The slots lie on both sides of each change of palette: 3599 and 3600, 3651 and 3652, 3864
    // and 3865. Slot 3652 has palette 50 to itself, as 3653 already takes 51.
    const std::pair<int, int> cases[] = {{3500, 298}, {3599, 298}, {3600, 0},
                                         {3651, 0},   {3652, 50},  {3653, 51},
                                         {3864, 51},  {3865, 136}, {3927, 136}};
    for (const auto& [slot, palette] : cases) {
        EXPECT_EQ(StartupViewPalette(slot), palette) << slot;
    }
}

// A mode process that notes the notifications the document hands it.
class SceneListener : public CSubProcess {
public:
    explicit SceneListener(CProcess* parent) : CSubProcess(parent) {}
    void Step() override {}
    // A later notification replaces the earlier one, so the test sees the last. The third argument
    // is dropped.
    void OnNotify(int code, int value, int) override { notified = {code, value}; }
    std::vector<int> notified;
};

class SceneListeningModes : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess* parent, bool) override {
        return last = new SceneListener(parent);
    }
    CProcess* NewEndingProcess(CProcess*) override { return nullptr; }
    CProcess* NewLogoProcess(CProcess*) override { return nullptr; }
    SceneListener* last = nullptr;
};

TEST_F(StartupViews, ALeftReleaseTellsTheSceneWhereWithTheClickNotification) {
    SceneListeningModes listening;
    // The replacement has to be in place before the document steps, because the scene is made
    // through it during those steps.
    platform::ScopedService<IModeProcesses> useListening(listening);
    SetGameMode(kGameModeStartup);
    Doc()->StepProcess();
    Doc()->StepProcess();
    ASSERT_NE(listening.last, nullptr);
    CStartupView* view = ShowWithPictures();
    ASSERT_NE(view, nullptr);
    // MakeLParam packs x into the low 16 bits and y into the high 16, and the scene receives the
    // same packing: 200 << 16 | 300 is 13107500.
    VwSendMessage(view->GetSafeHwnd(), platform::WM_LBUTTONUP, 0, platform::MakeLParam(300, 200));
    EXPECT_EQ(listening.last->notified, (std::vector<int>{2001, 200 << 16 | 300}));
    // The game mode outlives the test body, so it is put back for the tests that follow.
    SetGameMode(kGameModeNone);
}

}  // namespace
