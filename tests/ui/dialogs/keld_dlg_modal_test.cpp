// A game dialog run modally on SDL's dummy video driver, driven by input
// events pushed into SDL's queue.

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/service.h"
#include "platform/window/sdl_window.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/pictures/main_map_view.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_text_btn.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::TestKeldDlg;

using keldtest::kButtonItem;
using keldtest::kDialogLeft;
using keldtest::kDialogTop;

namespace {

constexpr int kModalBarId = 30;

void PushClick(SDL_Window* window, int x, int y) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

// The pointer moves to (x, y), then the wheel turns one notch towards the
// user.
void PushWheelNotch(SDL_Window* window, int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = x;
    motion.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window);
    wheel.wheel.y = -1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
}

struct ModalCase {
    const char* name;
    int buttonX;
    int result;
};

class ModalRunTest : public KeldDlgTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalRunTest, AClickEndsTheRunAndAWheelNotchScrollsTheBar) {
    const ModalCase& c = GetParam();
    for (int i = 0; i < 9; ++i) {
        AddNumbered(242 + i, 16, 16, 2);
    }
    std::vector<LayoutItem> items = {MakeLayoutItem(0, 36, 0, 20, 0, 0, 408, 552),
                                     MakeLayoutItem(kButtonItem, 0, 0, 1, 100, 500, 80, 24),
                                     MakeLayoutItem(kButtonItem, 0, 0, 2, 220, 500, 80, 24)};
    const char* texts[] = {nullptr, "OK", "NO"};
    LayoutRecord record = Record(items, CKeldDlg::kStylePopup, texts);
    DialogItemLink barLink;
    barLink.item = MakeLayoutItem(0, 22, 0, kModalBarId, 380, 40, 16, 400);
    TestKeldDlg dialog(&record, 1);
    dialog.Add<CKeldBasePlate>(20);
    dialog.Add<CKeldTextBtn>(1);
    dialog.Add<CKeldTextBtn>(2);
    auto& bar = dialog.Add<CKeldScrollBarCtrl>(kModalBarId);
    dialog.AddItemTemplate(&barLink);
    SDL_Window* window = sys::GetSdlWindow(VwGetRealMainWnd());
    ASSERT_NE(window, nullptr);

    int positionBeforeClick = -1;
    int changesBeforeClick = -1;
    dialog.script.push_back([&](TestKeldDlg& d) {
        bar.SetOwner(&d);
        bar.SetPage(10);
        bar.SetMax(90);
        bar.SetPos(40);
        PushWheelNotch(window, kDialogLeft + 380 + 8, kDialogTop + 40 + 200);
    });
    // Input arrives in the loop's next pump pass, before the next step.
    dialog.script.push_back([&](TestKeldDlg& d) {
        positionBeforeClick = bar.GetPos();
        changesBeforeClick = d.scrollChanges;
        PushClick(window, kDialogLeft + c.buttonX + 40, kDialogTop + 512);
    });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(positionBeforeClick, 43);
    EXPECT_EQ(changesBeforeClick, 1);
    EXPECT_EQ(dialog.commands, (std::vector<int>{}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalRunTest,
                         ::testing::Values(ModalCase{"Ok", 100, 1}, ModalCase{"Cancel", 220, 2}),
                         [](const ::testing::TestParamInfo<ModalCase>& info) {
                             return info.param.name;
                         });

// The main panel's pane about the object under the pointer: shown while the
// map follows the pointer over an object.
class HoverPane : public CNullMainMapView {
public:
    void ClearHoverInfo() override { shown = false; }
    bool shown = false;
};

class ModalHoverTest : public KeldDlgTest {
protected:
    HoverPane pane_;
    ScopedService<IMainMapView> usePane_{pane_};
};

// The run takes the pointer from the map: the pane goes as the run starts,
// and as it ends, since a dialog that passes its moves on to the map (a
// pick on the map) leaves the picked object's pane up for the dialog that
// comes back.
TEST_F(ModalHoverTest, ThePaneGoesAsTheRunStartsAndAsItEnds) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items, CKeldDlg::kStylePopup);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    pane_.shown = true;
    bool shownAtOpen = true;
    dialog.script.push_back([&](TestKeldDlg& running) {
        shownAtOpen = pane_.shown;
        pane_.shown = true;
        running.EndModalLoop(1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_FALSE(shownAtOpen) << "the pane under the dialog";
    EXPECT_FALSE(pane_.shown) << "the picked object's pane after the run";
}

}  // namespace
