// The toolkit's windows behind the message API: the list choice runs the
// game's select dialog, the yes/no question asks the application's message
// box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/virtual_window.h"
#include "platform/window/messages.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/message_api.h"
#include "ui/progress_log.h"
#include "ui/select_dlg.h"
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

}  // namespace
