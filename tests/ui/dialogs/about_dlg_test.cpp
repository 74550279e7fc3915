// The version box runs modally on SDL's dummy video driver, driven by
// clicks pushed into SDL's queue from its idle step.

#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/window/sdl_window.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/about_dlg.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Queues one left click, a press followed by its release, at a point of the screen. SDL_PushEvent
// puts the events in the queue and returns, so the click has not acted when this function comes
// back: the modal loop meets it when it next reads the queue, after the script step that called
// here has ended.
void PushClick(int x, int y) {
    SDL_Window* window = sys::GetSdlWindow(VwGetRealMainWnd());
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        // SDL gives 1 for a queued event, 0 for a filtered one and a negative number for a
        // failure. ASSERT_EQ returns from this helper alone, so the calling test goes on after a
        // failed push.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

// Centres of the link, "關閉" and the close button on the screen.
constexpr int kLinkX = CAboutDlg::kLeft + 261 + 140;
// The link measures 280 x 16, as the first test checks, so its centre lies 140 and 8 from its
// corner.
constexpr int kLinkY = CAboutDlg::kTop + 96 + 8;
// Half of the button's 112 x 48 is 56 and 24. A change to the button's place or size in the dialog
// has to be carried over here, or the click lands beside it.
constexpr int kCloseX = CAboutDlg::kLeft + 412 + 56;
constexpr int kCloseY = CAboutDlg::kTop + 284 + 24;
constexpr int kBoxX = CAboutDlg::kLeft + 521 + 10;
constexpr int kBoxY = CAboutDlg::kTop + 8 + 9;

class AboutDlgTest : public KeldDlgTest {
protected:
    // The base fixture comes first; the pictures are then registered under the numbers the box
    // asks for. Their sizes matter, because the first test checks sizes that follow from them.
    void SetUp() override {
        KeldDlgTest::SetUp();
        AddNumbered(251, 80, 18, 1);
        // Four button states side by side: 448 / 4 gives the width of 112 that the close button
        // reports below.
        AddNumbered(CAboutDlg::kClosePicture, 448, 48, 4);
        for (const std::int32_t part : CAboutDlg::kTitleParts) {
            AddNumbered(part, 24, 48, 5);
        }
        AddNumbered(CAboutDlg::kBackgroundPicture, CAboutDlg::kWidth, CAboutDlg::kHeight, 6);
        for (const std::int32_t part : CAboutDlg::kPlateParts) {
            // A negative entry in the plate's table names no picture, so there is nothing to add
            // for it.
            if (part >= 0) {
                AddNumbered(part, 16, 16, 2);
            }
        }
    }
};

// All the checks sit in one script step, which runs from the idle step of DoModal and so sees the
// box fully built. The step ends the run itself with 0, and DoModal hands that number back.
TEST_F(AboutDlgTest, TheBoxShowsItsPlatesAndTextsWithTheFocusOnClose) {
    Scripted<CAboutDlg> dialog;
    dialog.script.push_back([&](auto& d) {
        EXPECT_EQ(d.GetFocusItemId(), CAboutDlg::kCloseId);
        auto* link = dynamic_cast<CKeldTextPartsBtn*>(d.GetItemImage(CAboutDlg::kLinkId));
        ASSERT_NE(link, nullptr);
        for (int state = 0; state < 8; ++state) {
            EXPECT_EQ(link->GetShadowColour(state), CAboutDlg::kLinkShadowColour) << state;
        }
        EXPECT_NE(link->GetCaption(), nullptr);
        EXPECT_EQ(link->GetWidth(), 280);
        EXPECT_EQ(link->GetHeight(), 16);
        auto* close = dynamic_cast<CKeldTextBtn*>(d.GetItemImage(CAboutDlg::kCloseId));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->GetPictureId(), CAboutDlg::kClosePicture);
        EXPECT_EQ(close->GetWidth(), 112);
        EXPECT_EQ(close->GetHeight(), 48);
        EXPECT_EQ(close->GetTextColour(0), 13);
        EXPECT_EQ(close->GetOutlineColour(1), 21);
        EXPECT_EQ(close->GetOutlineColour(5), 7);
        // The picture over the dialog's rectangle, the plate 8 pixels
        // around it, the title above them and the texts above all.
        bool picture = false;
        bool plate = false;
        bool title = false;
        int texts = 0;
        for (CVisualObject* object : d.GetVisualObjectList()->GetObjects()) {
            // An object may have no sprite; it is passed over because the size is read from the
            // sprite.
            const CDIB* sprite = object->GetSprite();
            if (sprite == nullptr) {
                continue;
            }
            const int w = sprite->GetWidth();
            const int h = sprite->GetHeight();
            // The box is centred on the 1024 x 768 screen: (1024 - 568) / 2 = 228 and (768 - 344)
            // / 2 = 212. The plate below starts 8 earlier on both axes and is 16 larger, 584 x
            // 360.
            picture |= object->x_ == 228 && object->y_ == 212 && object->layer_ == 0 && w == 568 &&
                       h == 344;
            plate |= object->x_ == 220 && object->y_ == 204 && object->layer_ == 0 && w == 584 &&
                     h == 360;
            // The title is recognised by the address of its sprite, so another picture at the same
            // place would not pass for it.
            title |= sprite == &d.GetTitle() && object->x_ == 241 && object->y_ == 224 &&
                     object->layer_ == 3;
            if (object->layer_ == 4 && dynamic_cast<const CKeldText*>(sprite) != nullptr) {
                ++texts;
            }
        }
        EXPECT_TRUE(picture);
        EXPECT_TRUE(plate);
        EXPECT_TRUE(title);
        // The version and the three notice lines.
        EXPECT_EQ(texts, 4);
        EXPECT_EQ(d.GetTitle().GetWidth(), 256);
        EXPECT_FALSE(d.GetVersion().GetRuns().empty());
        for (int i = 0; i < CAboutDlg::kNoticeCount; ++i) {
            EXPECT_FALSE(d.GetNotice(i).GetRuns().empty()) << i;
        }
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
}

// Both ways out are tried in a run of their own, each after a click on the link. The close button
// must give 1 and the box 2, so the result tells which of them was hit.
TEST_F(AboutDlgTest, TheLinkLeavesTheBoxOpenAndTheButtonsEndIt) {
    struct Case {
        const char* name;
        int x;
        int y;
        int result;
    };
    for (const Case& c : {Case{"close", kCloseX, kCloseY, 1}, Case{"box", kBoxX, kBoxY, 2}}) {
        SCOPED_TRACE(c.name);
        Scripted<CAboutDlg> dialog;
        int idlesAfterLink = 0;
        // The steps hold locals by reference. They run inside DoModal further down in the same
        // pass, while those locals still exist.
        dialog.script.push_back([&](auto&) { PushClick(kLinkX, kLinkY); });
        // Some idle steps go by with the box still open.
        for (int i = 0; i < 5; ++i) {
            dialog.script.push_back([&](auto&) { ++idlesAfterLink; });
        }
        dialog.script.push_back([&](auto&) { PushClick(c.x, c.y); });
        EXPECT_EQ(dialog.DoModal(), c.result);
        // Had the click on the link ended the run, fewer than five of these steps would have been
        // counted.
        EXPECT_EQ(idlesAfterLink, 5);
    }
}

// The commands are handed to the dialog directly, without a mouse. The run is ended by a later
// step with 7, a number neither button gives, which shows that the link commands had not ended it
// before.
TEST_F(AboutDlgTest, TheLinkCommandsDoNothing) {
    Scripted<CAboutDlg> dialog;
    dialog.script.push_back([&](auto& d) {
        for (const int id : {CAboutDlg::kLinkId, CAboutDlg::kOtherLinkId}) {
            d.NotifyCommand(id);
        }
    });
    dialog.script.push_back([&](auto& d) { d.EndModalLoop(7); });
    EXPECT_EQ(dialog.DoModal(), 7);
    // The box takes them itself: none goes on to the main window.
    for (const keldtest::Seen& seen : keldtest::MainWindowSeen()) {
        EXPECT_NE(seen.message, WM_COMMAND) << seen.wParam;
    }
}

}  // namespace
