// The toolkit's windows behind the message API: a narration shown without
// the map's list opens the toolkit's narration window, the list choice runs
// the game's select dialog, the yes/no question asks the application's
// message box.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/virtual_window.h"
#include "platform/window/messages.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/message_recorders.h"
#include "tests/ui/narration_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/progress_log.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/dialogs/text_pages.h"
#include "ui/toolkit_services.h"

namespace {

// A message posted to this main frame clicks at (wParam, lParam) from
// inside the modal run that follows, after the dialog has dropped the input
// given while it was built.
constexpr std::uint32_t kClickLater = platform::WM_USER + 0x321;

class ClickingFrame : public keldtest::RecordingFrame {
protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message == kClickLater) {
            keldtest::PushClick(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        }
        return RecordingFrame::OnMessage(message, wParam, lParam);
    }
};

class ClickingApp : public keldtest::KeldApp {
public:
    void AddDocTemplate() override {
        SetDocTemplate(
            std::make_unique<CSingleDocTemplate>([] { return std::make_unique<CGameDoc>(); },
                                                 [] { return std::make_unique<ClickingFrame>(); },
                                                 [] { return std::make_unique<CGameView>(); }));
    }
};

class ApiSelectTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        app_.reset();
        app_ = std::make_unique<ClickingApp>();
        KeldDlgTest::SetUp();
        // The buttons' three parts, four phases each.
        AddNumbered(386, 96, 32, 3);
        AddNumbered(387, 32, 32, 4);
        AddNumbered(388, 96, 32, 5);
    }

    // Clicks choice i of a list without caption, whose buttons stand 40
    // pixels apart from the top of its box, once the next run has begun.
    static void ClickChoiceLater(const std::vector<std::string>& items, int i) {
        CSelectDlg probe(items, nullptr);
        const DibRect& box = probe.GetBox();
        VwPostMessage(VwGetMainWindow(), kClickLater, static_cast<platform::WPARAM>(box.left + 10),
                      box.top + 40 * i + 16);
    }

    CProgressLog log_;
    CToolkitServices services_{log_};
};

TEST_F(ApiSelectTest, TheChoiceClickedIsTheAnswer) {
    const std::vector<std::string> items = {"a", "bb", "ccc"};
    ClickChoiceLater(items, 1);
    EXPECT_EQ(RunSelectDlgFromList(items, ""), 1);
    ClickChoiceLater(items, 2);
    EXPECT_EQ(RunSelectDlg(items.data(), 3, ""), 2);
}

TEST_F(ApiSelectTest, TheCheckMayChangeTheAnswer) {
    const std::vector<std::string> items = {"a", "bb"};
    std::vector<int> seen;
    ClickChoiceLater(items, 0);
    EXPECT_EQ(RunSelectDlgFromList(items, "",
                                   [&](int command, int* value) {
                                       seen = {command, *value};
                                       *value = 9;
                                       return 1;
                                   }),
              9);
    EXPECT_EQ(seen, (std::vector<int>{2040, 0}));
}

// An application whose message box answers as scripted.
class AnsweringApp : public CGameApp {
public:
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t) override {
        asked.push_back(text);
        types.push_back(type);
        return answer;
    }
    int answer = 0;
    std::vector<std::string> asked;
    std::vector<std::uint32_t> types;
};

TEST(ApiYesNoTest, OnlyTheYesOfTheApplicationsYesNoBoxIsTrue) {
    AnsweringApp app;
    CProgressLog log;
    CToolkitServices services(log);
    const struct {
        int answer;
        bool yes;
    } cases[] = {{platform::IDYES, true}, {platform::IDNO, false}, {platform::IDCANCEL, false}};
    for (const auto& c : cases) {
        app.answer = c.answer;
        EXPECT_EQ(AskYesNo("sure?"), c.yes) << c.answer;
    }
    EXPECT_EQ(app.asked, (std::vector<std::string>(3, "sure?")));
    EXPECT_EQ(app.types, (std::vector<std::uint32_t>(3, platform::MB_YESNO)));
}

// A player who reads a narration window page by page, pressing Enter on
// each, once the window has been built: a message posted to the main frame
// before the window opens is taken from the window's own modal run.
constexpr std::uint32_t kReadLater = platform::WM_USER + 0x322;

struct NarrationReader {
    std::vector<std::string> pages;
    int pageCount = -1;
    int sound = -1;
};

NarrationReader* g_reader = nullptr;

CNarrationDlg* OpenNarration() {
    for (platform::Hwnd h = 1; h <= kVwMaxWindows; ++h) {
        if (VwIsWindow(h) != 0) {
            if (auto* narration = dynamic_cast<CNarrationDlg*>(CWnd::FromHandle(h))) {
                return narration;
            }
        }
    }
    return nullptr;
}

class ReadingFrame : public keldtest::RecordingFrame {
protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message != kReadLater) {
            return RecordingFrame::OnMessage(message, wParam, lParam);
        }
        CNarrationDlg* dialog = OpenNarration();
        if (dialog == nullptr || g_reader == nullptr || dialog->GetCurrentPage() < 0 ||
            dialog->GetCurrentPage() >= dialog->GetPageCount()) {
            return 0;
        }
        g_reader->pageCount = dialog->GetPageCount();
        g_reader->pages.push_back(
            NarrationPageStore().pages[static_cast<std::size_t>(dialog->GetCurrentPage())]);
        VwSendMessage(dialog->GetSafeHwnd(), platform::WM_KEYDOWN, platform::VK_RETURN, 1);
        VwSendMessage(dialog->GetSafeHwnd(), platform::WM_KEYUP, platform::VK_RETURN,
                      static_cast<platform::LPARAM>(0xC0000001u));
        // Past the last page the window has ended: nothing is left to read.
        if (dialog->GetCurrentPage() < dialog->GetPageCount()) {
            VwPostMessage(GetSafeHwnd(), kReadLater, 0, 0);
        }
        return 0;
    }
};

class ReadingApp : public keldtest::KeldApp {
public:
    void AddDocTemplate() override {
        SetDocTemplate(
            std::make_unique<CSingleDocTemplate>([] { return std::make_unique<CGameDoc>(); },
                                                 [] { return std::make_unique<ReadingFrame>(); },
                                                 [] { return std::make_unique<CGameView>(); }));
    }
};

class ApiNarrationTest : public narrationtest::NarrationTest {
protected:
    void SetUp() override {
        app_.reset();
        app_ = std::make_unique<ReadingApp>();
        NarrationTest::SetUp();
        previousMode_ = SetMessageListMode(0);
        g_reader = &reader_;
        // The window's music plays until the player reads on.
        media_.changedMusicPlays = true;
    }
    void TearDown() override {
        g_reader = nullptr;
        SetMessageListMode(previousMode_);
        NarrationTest::TearDown();
    }

    static void ReadLater() { VwPostMessage(VwGetMainWindow(), kReadLater, 0, 0); }

    NarrationReader reader_;
    CProgressLog progress_;
    CToolkitServices services_{progress_};
    int previousMode_ = 0;
};

// Seven lines of 60 characters: three pages, far more than a queued
// record would have kept.
std::string SevenLongLines() {
    std::string text;
    for (int line = 0; line < 7; ++line) {
        text += (line == 0 ? "" : "\n") + std::string(60, static_cast<char>('a' + line));
    }
    return text;
}

TEST_F(ApiNarrationTest, WithoutTheMapsListANarrationOpensTheWindowWithItsWholeText) {
    const std::string text = SevenLongLines();
    for (const bool mapShown : {false, true}) {
        SCOPED_TRACE(mapShown ? "map shown outside list mode" : "no map");
        reader_ = {};
        log_.clear();
        msgtest::CallList calls;
        std::optional<msgtest::MapScreenRecorder> map;
        if (mapShown) {
            map.emplace(calls);
        }
        ReadLater();
        EXPECT_EQ(ShowNarration(text, 3, 6), 0);
        EXPECT_EQ(OpenNarration(), nullptr);
        EXPECT_EQ(reader_.pageCount, 3);
        std::string read;
        for (const std::string& page : reader_.pages) {
            read += (read.empty() ? "" : "\n") + page;
        }
        EXPECT_EQ(read, text);
        // The window's own sound and music, given back when it closed.
        EXPECT_NE(std::find(log_.begin(), log_.end(), "PlayVoice 3"), log_.end());
        EXPECT_NE(std::find(log_.begin(), log_.end(), "ChangeBgm 6 0"), log_.end());
        EXPECT_NE(std::find(log_.begin(), log_.end(), "PlayBgm 9 1"), log_.end());
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ApiNarrationTest, InListModeTheMapGetsTheWholeTextAndNoWindowOpens) {
    const std::string text = SevenLongLines();
    msgtest::CallList calls;
    msgtest::MapScreenRecorder map(calls);
    SetMessageListMode(1);
    EXPECT_EQ(ShowNarration(text, 3, 6), 0);
    SetMessageListMode(0);
    // No window played its sound or music.
    EXPECT_TRUE(log_.empty());
    ASSERT_EQ(map.messages.size(), 1u);
    EXPECT_EQ(map.messages[0].text, text);
}

}  // namespace
