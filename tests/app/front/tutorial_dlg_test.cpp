// The tutorial chooser run modally: its text pictures' sizes, the current
// tutorial's three pictures and where they stand, the pictures following
// the pointer and the focus but not the back button, and the results.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/front/tutorial_dlg.h"
#include "platform/codepage950.h"
#include "tests/app/front_end_dlg_fixture.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

// Queues steps for a modal CTutorialDlg, then calls RunTutorialDlg, which carries them out in
// order and returns the result the test compares. SetUp fills engines_ with texts of known byte
// length before a run starts, because the expected picture sizes are worked out from those bytes.
// Pointer moves and clicks are SDL events that arrive after the step that pushed them, so a
// PushUntil stands between a move and its checks. The last step of a test has to make the dialog
// end.
std::string Big5(const std::string& utf8) {
    return *platform::Utf8ToCp950(utf8);
}

// Whether any pixel of the sprite's own picture is not clear.
bool HasInk(const CSprite& sprite) {
    const CMemDIB* dib = sprite.GetMemDIB();
    // A sprite with no picture counts as having no ink, so the caller's check fails instead of
    // reading through null.
    if (dib == nullptr) {
        return false;
    }
    for (int y = 0; y < dib->GetHeight(); ++y) {
        for (int x = 0; x < dib->GetWidth(); ++x) {
            const std::uint8_t* p = dib->GetPixelAddress(x, y);
            // A pixel is two bytes, and either one makes it non-zero; p[0] alone would miss a
            // value such as 0x0100.
            if ((p[0] | p[1]) != 0) {
                return true;
            }
        }
    }
    return false;
}

class TutorialDlgTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        const std::string chars[] = {Big5("中"), Big5("文"), Big5("字"), Big5("體")};
        for (int i = 0; i < CTutorialDlg::kTutorialCount; ++i) {
            std::string title;
            // Titles run from one to four characters and start again: i = 3 gives four, i = 4
            // gives one. Each character is two bytes in code page 950.
            for (int k = 0; k <= i % 4; ++k) {
                title += chars[k];
            }
            titles_.push_back(title);
            // Titles take the even ids from 60 and descriptions the odd ids between: tutorial 2
            // has 64 and 65. Descriptions not set below come back as "#67" and the like.
            engines_.texts[static_cast<std::uint32_t>(60 + 2 * i)] = title;
        }
        // One line, two lines with the longer second, three lines.
        engines_.texts[61] = chars[0] + chars[1];
        engines_.texts[63] = chars[0] + "\n" + chars[1] + chars[2] + chars[3] + "ab";
        engines_.texts[65] = "a\n" + chars[2] + "\nabc";
    }

    std::vector<std::string> titles_;
    FiguresView view_;
    // Keep this order: document_ points to view_ and active_ to document_. Members go in reverse,
    // so active_ puts the previous document back while both still exist.
    ViewDocument document_{&view_};
    ActiveDocument active_{&document_};
};

TEST_F(TutorialDlgTest, TextPicturesTakeTheirSizeFromTheTextsBytesAndLines) {
    Push<CTutorialDlg>([&](CTutorialDlg& dialog) {
        for (int i = 0; i < CTutorialDlg::kTutorialCount; ++i) {
            SCOPED_TRACE(i);
            const CSprite& title = dialog.GetTitlePicture(i);
            // Twelve pixels a byte: tutorial 3's four characters are 8 bytes, so 96 pixels.
            EXPECT_EQ(title.GetWidth(), 12 * static_cast<int>(titles_[i].size()));
            EXPECT_EQ(title.GetHeight(), 24);
            EXPECT_TRUE(HasInk(title));
        }
        struct Case {
            int tutorial;
            int width;
            int height;
        };
        // Eight pixels for each byte of the longest line, 20 for each line. Tutorial 1's lines
        // have 2 and 8 bytes, giving 64 by 40.
        for (const Case& c : {Case{0, 8 * 4, 20}, Case{1, 8 * 8, 40}, Case{2, 8 * 3, 60}}) {
            SCOPED_TRACE(c.tutorial);
            const CSprite& description = dialog.GetDescriptionPicture(c.tutorial);
            EXPECT_EQ(description.GetWidth(), c.width);
            EXPECT_EQ(description.GetHeight(), c.height);
            EXPECT_TRUE(HasInk(description));
        }
        dialog.NotifyCommand(CTutorialDlg::kBackId);
    });
    EXPECT_EQ(RunTutorialDlg(), 6);
}

TEST_F(TutorialDlgTest, PointingAtTutorialThreeShowsItsPicturesAndTheBackButtonKeepsThem) {
    struct Placed {
        const CVisualObject* object;
        int x, y, layer;
    };
    Push<CTutorialDlg>([](CTutorialDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrent(), 0);
        for (const Placed& p : {Placed{dialog.GetTitleObject(), 548, 108, 4},
                                Placed{dialog.GetDescriptionObject(), 458, 131, 9},
                                Placed{dialog.GetStillObject(), 602, 478, 11}}) {
            ASSERT_NE(p.object, nullptr);
            EXPECT_EQ(std::make_tuple(p.object->x_, p.object->y_, p.object->layer_),
                      std::make_tuple(p.x, p.y, p.layer));
        }
        EXPECT_EQ(dialog.GetStillObject()->GetSprite()->GetPictureId(), 3661);
        // The point lies 8 right of and 12 below the still's corner, so the screen is compared
        // with that spot of the picture drawn alone.
        EXPECT_EQ(ScreenPixel(610, 490), PicturePixel(3661, 0, 602, 478, 610, 490));
        for (int id = 1000; id <= 1006; ++id) {
            // Back is the exception: the formula would give 3633 for 1006.
            EXPECT_EQ(dialog.GetButton(id).GetPictureId(), id == 1006 ? 3626 : 2627 + id);
        }
        EXPECT_EQ(dialog.GetButton(1002).GetDownShiftX(), 0);
        // Button 1003 spans y 306-341.
        PushPointer(200, 320);
    });
    PushUntil<CTutorialDlg>([](CTutorialDlg& dialog) { return dialog.GetCurrent() == 3; });
    Push<CTutorialDlg>([](CTutorialDlg& dialog) {
        EXPECT_EQ(dialog.GetStillObject()->GetSprite()->GetPictureId(), 3664);
        EXPECT_EQ(dialog.GetTitleObject()->GetSprite(), &dialog.GetTitlePicture(3));
        EXPECT_EQ(dialog.GetDescriptionObject()->GetSprite(), &dialog.GetDescriptionPicture(3));
        EXPECT_EQ(ScreenPixel(610, 490), PicturePixel(3664, 0, 602, 478, 610, 490));
        // The fixture numbers these two stills 3 and 6, so a screen still showing the old one is
        // caught.
        EXPECT_NE(ScreenPixel(610, 490), PicturePixel(3661, 0, 602, 478, 610, 490));
        PushPointer(900, 700);
    });
    // The wait is on the focus, since the current tutorial is expected to stay 3 and could not
    // tell that the move had arrived.
    PushUntil<CTutorialDlg>(
        [](CTutorialDlg& dialog) { return dialog.GetFocusItemId() == CTutorialDlg::kBackId; });
    Push<CTutorialDlg>([](CTutorialDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrent(), 3);
        EXPECT_EQ(dialog.GetStillObject()->GetSprite()->GetPictureId(), 3664);
        EXPECT_EQ(ScreenPixel(610, 490), PicturePixel(3664, 0, 602, 478, 610, 490));
        // The keyboard's focus moves the pictures too.
        dialog.SetFocusItem(1001);
        // Setting the focus takes effect within the call, so no wait is needed here, unlike after
        // a pointer move.
        EXPECT_EQ(dialog.GetCurrent(), 1);
        keldtest::PushClick(900, 700);
    });
    EXPECT_EQ(RunTutorialDlg(), 6);
    EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
}

TEST_F(TutorialDlgTest, EachButtonEndsTheRunWithItsResult) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        int result;
    };
    // A cancel goes back to the start menu, as the back button does; only
    // the close button ends with -1, on which the caller asks to quit.
    const Case cases[] = {
        {"tutorial 0", [] { keldtest::PushClick(100, 190); }, 0},
        {"tutorial 5", [] { keldtest::PushClick(100, 400); }, 5},
        {"back", [] { keldtest::PushClick(900, 700); }, 6},
        {"close", [] { keldtest::PushClick(985, 25); }, -1},
        {"escape", [] { keldtest::PushEscape(); }, 6},
        {"right click", [] { keldtest::PushClick(600, 20, SDL_BUTTON_RIGHT); }, 6},
    };
    // Buttons stand 42 apart from y 180 and are 36 high, so y 190 falls in button 0 and y 400 in
    // button 5 (390-425).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runs share view_, so the flags of the previous case must go before this one is
        // compared.
        view_.extras.clear();
        Push<CTutorialDlg>([&c](CTutorialDlg&) { c.leave(); });
        EXPECT_EQ(RunTutorialDlg(), c.result);
        EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
        Drain();
    }
}

}  // namespace
