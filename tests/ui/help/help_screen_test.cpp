// A dialog's help button on the screen of the running program (SDL's dummy
// video driver) with the demo data's fonts, pictures and messages, and the
// toolkit's services as the application installs them: a click on it opens
// the help on the dialog's topic with the page's characters drawn, and a
// click on "下頁" shows the next page.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/screen.h"
#include "game/messages/message_engine.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/progress_log.h"
#include "ui/help/help_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/text/font_files.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/toolkit_services.h"

using keldtest::TestKeldDlg;

namespace {

constexpr int kHelpButtonId = 3003;

// A view with no pictures of its own.
class BareView : public IViewPictures {
public:
    bool RegisterPictures() override { return true; }
    bool LoadPictures() override { return true; }
};

// A dialog whose help button asks for its help, as the game's dialogs do.
class HelpButtonDlg : public TestKeldDlg {
public:
    using TestKeldDlg::TestKeldDlg;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        if (static_cast<int>(wParam) == kHelpButtonId) {
            ShowHelp();
            return 1;
        }
        return TestKeldDlg::OnCommand(wParam, lParam);
    }
};

std::uint16_t PixelAt(int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), 2);
    return pixel;
}

// The rows of |rect| where the characters stand: those with pixels that
// differ from the same column of its last row, which no text reaches (the
// page's panel changes along a row, not down a column). The first and the
// last such row, and how many pixels differ.
struct Ink {
    int first = -1;
    int last = -1;
    int pixels = 0;
};

Ink InkOf(const DibRect& rect) {
    Ink ink;
    const int paperRow = rect.bottom - 1;
    for (int y = rect.top; y < paperRow; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (PixelAt(x, y) != PixelAt(x, paperRow)) {
                ink.first = ink.first < 0 ? y : ink.first;
                ink.last = y;
                ++ink.pixels;
            }
        }
    }
    return ink;
}

class HelpScreenTest : public modalsteps::ModalStepsTest {
protected:
    void SetUp() override {
        ModalStepsTest::SetUp();
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_TRUE(LoadFonts());
        ResetCommonPicturesReady();
        BareView view;
        ASSERT_TRUE(ReloadPicturesForView(view));
        std::string error;
        ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        useEngines_.emplace(engines_.gameText.get(), engines_.biography.get());
    }
    void TearDown() override {
        useEngines_.reset();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previousFolder_);
        ModalStepsTest::TearDown();
    }

    CProgressLog log_;
    CToolkitServices services_{log_};
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> useEngines_;

private:
    std::filesystem::path previousFolder_;
};

TEST_F(HelpScreenTest, TheHelpButtonOpensTheTopicAndNextShowsItsSecondPage) {
    std::vector<LayoutItem> items = {
        // The width field of a system button holds its picture.
        MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, kHelpButtonId, 20, 20, 251, 0)};
    LayoutRecord record = Record(items);
    // The layout whose topic is 0, three pages.
    record.id = 210;
    HelpButtonDlg dialog(&record);
    dialog.Add<CKeldSysBtn>(kHelpButtonId);
    // Where the page's text stands, and the centres of "下頁" and "關閉".
    const DibRect page{276 + 36, 125 + 116, 276 + 36 + 264, 125 + 116 + 240};
    const int nextX = 276 + 151 + 32;
    const int nextY = 125 + 372 + 20;
    const int closeX = 276 + 316 + 56;
    const int closeY = 125 + 458 + 24;
    Ink first;
    Ink second;
    int topic = -1;
    dialog.script.push_back(
        [](TestKeldDlg&) { keldtest::PushClick(308 + 20 + 16, 108 + 20 + 16); });
    modalsteps::Push<CHelpDlg>([&](CHelpDlg& help) {
        topic = help.GetTopic();
        EXPECT_EQ(help.GetPage(), 0);
        first = InkOf(page);
        keldtest::PushClick(nextX, nextY);
    });
    // Once the click has turned the page.
    modalsteps::Steps().push_back([&](CKeldDlg& d) {
        auto* help = dynamic_cast<CHelpDlg*>(&d);
        if (help == nullptr || help->GetPage() != 1) {
            return false;
        }
        second = InkOf(page);
        keldtest::PushClick(closeX, closeY);
        return true;
    });
    // The help closed: the dialog runs again.
    dialog.script.push_back([](TestKeldDlg& d) { d.EndModalLoop(7); });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(topic, 0);
    // The first page's four lines of 16 pixels, then the second page's
    // two, from the same first line.
    EXPECT_GT(first.pixels, second.pixels);
    EXPECT_GT(second.pixels, 0);
    EXPECT_EQ(first.first, second.first);
    EXPECT_GT(first.last - first.first, 3 * 16);
    EXPECT_LT(first.last - first.first, 4 * 16);
    EXPECT_GT(second.last - second.first, 16);
    EXPECT_LT(second.last - second.first, 2 * 16);
}

}  // namespace
