// The progress-log dialog over an installed log, run modally on SDL's dummy
// video driver and driven from its idle step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/recording_help.h"
#include "tests/ui/scripted_dlg.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/log_dlg.h"

using keldtest::KeldDlgTest;
using keldtest::Scripted;
using platform::ScopedService;

namespace {

// Runs the dialog against a progress log and options that belong to the fixture. GoogleTest builds
// a new fixture object for each test, so entries and stored choices left by one test do not reach
// the next; within a test they do stay from one dialog to the next.
class LogDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        AddNumbered(305, 80, 18, 1);
        AddNumbered(306, 80, 18, 1);
        AddNumbered(303, 448, 32, 3);
        AddNumbered(308, 432, 44, 4);
    }

    // Entries "entry i" with the levels and flag numbers given.
    void Fill(int count, int (*level)(int), int (*flag)(int)) {
        // Level and flag come from plain function pointers, so a caller can pass only lambdas that
        // capture nothing. Both are called with the entry's index, which lets a test give out
        // levels by turns.
        for (int i = 0; i < count; ++i) {
            log_.AddProgressLogEntry("entry " + std::to_string(i), level(i), flag(i));
        }
    }

    // The log and the options are declared before the services that refer to them. Members are
    // destroyed in reverse order, so each service goes while its object still exists.
    CProgressLog log_;
    fixtures::MemoryOptions options_;
    ScopedService<IProgressLog> installLog_{log_};
    ScopedService<IGameOptions> installOptions_{options_};
};

TEST_F(LogDlgTest, EveryLineStandsInItsRowWithTheSquareOfItsFlag) {
    // -1 names no force; 50 is a flag colour with no square of its own.
    const int flags[] = {3, -1, 50, 49, 0};
    // Text and level are the same for the five entries, so a wrong square can only come from the
    // flag.
    for (const int f : flags) {
        log_.AddProgressLogEntry("entry", 1, f);
    }
    options_.Put(GameOption::kGameReportDlg, 2);
    Scripted<CLogDlg> dialog;
    dialog.script.push_back([&](auto& d) {
        EXPECT_EQ(d.GetLineCount(), 5);
        EXPECT_EQ(d.IsItemShown(CLogDlg::kScrollBarId), 0);
        EXPECT_NE(d.IsItemChecked(CLogDlg::kDetailId), 0);
        // Rows past the fifth are checked too: their text and square objects exist, but the text
        // has no runs and the square is off the screen's layers. Row 4, the last filled one, has
        // its text at y 133 + 96 = 229 and its square at 231, 16 pixels to the left of the text.
        for (int k = 0; k < CLogDlg::kLines; ++k) {
            SCOPED_TRACE(k);
            const CVisualObject* text = d.GetItemVisual(CLogDlg::kFirstLineId + k);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->x_, 133);
            EXPECT_EQ(text->y_, 133 + 24 * k);
            EXPECT_EQ(d.GetLineText(k).GetRuns().empty(), k >= 5);
            const CVisualObject* square = d.GetSquareObject(k);
            ASSERT_NE(square, nullptr);
            EXPECT_EQ(square->x_, 117);
            EXPECT_EQ(square->y_, 135 + 24 * k);
            // An empty row counts as flag -1, so rows without an entry and entries without a
            // square share one expectation.
            const int flag = k < 5 ? flags[k] : -1;
            if (flag >= 0 && flag < CLogDlg::kSquareCount) {
                EXPECT_EQ(square->layer_, CLogDlg::kItemLayer);
                ASSERT_NE(square->GetSprite(), nullptr);
                // Compares the bitmap behind the sprite, so the row must use the dialog's own
                // square for that flag. The static_cast checks nothing at run time: a square's
                // sprite has to be a CSprite.
                EXPECT_EQ(static_cast<const CSprite*>(square->GetSprite())->GetMemDIB(),
                          d.GetSquare(flag).GetMemDIB());
            } else {
                EXPECT_EQ(square->layer_, -1);
            }
        }
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
}

TEST_F(LogDlgTest, TheTwoViewsFilterByLevelStoreTheChoiceAndStartAtTheTop) {
    // Levels 1 and 2 by turns: 15 entries of the summary among 30.
    Fill(
        30, [](int i) { return 1 + i % 2; }, [](int) { return -1; });
    options_.Put(GameOption::kGameReportDlg, 2);
    Scripted<CLogDlg> dialog;
    dialog.script.push_back([&](auto& d) {
        EXPECT_EQ(d.GetLineCount(), 30);
        EXPECT_NE(d.IsItemShown(CLogDlg::kScrollBarId), 0);
        // The greatest position is the lines less the page: 30 - 22 = 8, at which the last line
        // stands in the bottom row.
        EXPECT_EQ(d.GetScrollBar().GetMax(), 8);
        EXPECT_EQ(d.GetScrollBar().GetPage(), 22);
        d.GetScrollBar().SetPos(5);
        // The position is set from code, so the handler is called by hand to make the dialog take
        // it over as its top line.
        d.OnScrollChanged();
        EXPECT_EQ(d.GetTopLine(), 5);
        d.NotifyCommand(CLogDlg::kSummaryId);
        EXPECT_EQ(options_.Get(GameOption::kGameReportDlg), 1);
        EXPECT_EQ(d.GetLineCount(), 15);
        EXPECT_EQ(d.GetTopLine(), 0);
        EXPECT_EQ(d.IsItemShown(CLogDlg::kScrollBarId), 0);
        d.NotifyCommand(CLogDlg::kDetailId);
        EXPECT_EQ(options_.Get(GameOption::kGameReportDlg), 2);
        EXPECT_EQ(d.GetLineCount(), 30);
        EXPECT_EQ(d.GetTopLine(), 0);
        EXPECT_EQ(d.GetScrollBar().GetPos(), 0);
        EXPECT_NE(d.IsItemShown(CLogDlg::kScrollBarId), 0);
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);

    // Opened on a stored summary, it starts there.
    options_.Put(GameOption::kGameReportDlg, 1);
    // A second dialog, made after the option was changed, has to read the stored view itself. Its
    // 15 lines fill rows 0 to 14, which makes row 15 the first empty one.
    Scripted<CLogDlg> summary;
    summary.script.push_back([&](auto& d) {
        EXPECT_EQ(d.GetLineCount(), 15);
        EXPECT_NE(d.IsItemChecked(CLogDlg::kSummaryId), 0);
        EXPECT_TRUE(d.GetLineText(14).GetRuns().size() > 0);
        EXPECT_TRUE(d.GetLineText(15).GetRuns().empty());
        d.EndModalLoop(0);
    });
    EXPECT_EQ(summary.DoModal(), 0);
}

TEST_F(LogDlgTest, TheScrollBarShowsPastTwentyTwoLinesAndMovesThem) {
    struct Case {
        int entries;
        bool scrollBar;
    };
    for (const Case c : {Case{22, false}, Case{23, true}}) {
        SCOPED_TRACE(c.entries);
        // The log lives as long as the test, so without this the second case would hold 22 + 23
        // entries. The 23 of the last case stay for the scrolling below.
        log_.ClearProgressLog();
        Fill(
            c.entries, [](int) { return 1; }, [](int) { return -1; });
        Scripted<CLogDlg> dialog;
        dialog.script.push_back([&](auto& d) {
            EXPECT_EQ(d.IsItemShown(CLogDlg::kScrollBarId) != 0, c.scrollBar);
            // The bottom row is full in both cases, as 22 entries just fill the page. The text
            // read back has no space, so "entry 21" is compared as "entry21".
            EXPECT_EQ(keldtest::ShownText(&d.GetLineText(21)),
                      "entry" + std::to_string(CLogDlg::kLines - 1));
            d.EndModalLoop(0);
        });
        EXPECT_EQ(dialog.DoModal(), 0);
    }
    // Scrolled by one, every line shows the entry after.
    Scripted<CLogDlg> dialog;
    std::vector<std::string> lines;
    dialog.script.push_back([&](auto& d) {
        // With 23 entries the greatest position is 23 - 22 = 1, so this is also the end of the
        // list: row 0 shows entry 1 and row 21 shows entry 22.
        d.GetScrollBar().SetPos(1);
        d.OnScrollChanged();
        for (const int k : {0, 21}) {
            lines.push_back(keldtest::ShownText(&d.GetLineText(k)));
        }
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"entry1", "entry22"}));
}

TEST_F(LogDlgTest, AnyChoiceButASummaryShowsTheDetails) {
    Fill(
        4, [](int i) { return 1 + i % 2; }, [](int) { return -1; });
    struct Case {
        int stored;
        int lines;
        int checked;
    };
    // Levels run 1, 2, 1, 2, so the summary has two lines of the four. The values 0 and 3 belong
    // to neither button and fall back to the details.
    const Case cases[] = {
        {1, 2, CLogDlg::kSummaryId},
        {2, 4, CLogDlg::kDetailId},
        {0, 4, CLogDlg::kDetailId},
        {3, 4, CLogDlg::kDetailId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        options_.Put(GameOption::kGameReportDlg, c.stored);
        Scripted<CLogDlg> dialog;
        dialog.script.push_back([&](auto& d) {
            EXPECT_EQ(d.GetLineCount(), c.lines);
            EXPECT_NE(d.IsItemChecked(c.checked), 0);
            d.EndModalLoop(0);
        });
        EXPECT_EQ(dialog.DoModal(), 0);
    }
}

TEST_F(LogDlgTest, TheHelpButtonOpensTheLogsTopic) {
    keldtest::RecordingHelp help;
    ScopedService<IDialogHelp> useHelp(help);
    Scripted<CLogDlg> dialog;
    dialog.script.push_back([&](auto& d) {
        // Help leaves the dialog running, so the script still has to end it. The exact comparison
        // below also fails if the topic is opened twice.
        d.NotifyCommand(CLogDlg::kHelpId);
        d.EndModalLoop(0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(help.shown, (std::vector<int>{52}));
}

TEST_F(LogDlgTest, CloseAndTheCrossEndWithTwo) {
    for (const int id : {CLogDlg::kCloseId, CLogDlg::kCrossId}) {
        SCOPED_TRACE(id);
        Scripted<CLogDlg> dialog;
        // The script never ends the loop itself: the 2 must come from the button's own handling.
        dialog.script.push_back([&](auto& d) { d.NotifyCommand(id); });
        EXPECT_EQ(dialog.DoModal(), 2);
    }
}

}  // namespace
