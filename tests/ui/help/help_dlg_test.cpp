// The help on a topic, run modally on SDL's dummy video driver and driven
// from its idle step: the topic's pages with their links, a link's text,
// and the topics the tables do not hold.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "framework/text_engine.h"

#include "tests/ui/help_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/help_tables.h"
#include "ui/help/help_dlg.h"

using helptest::HelpDlgTest;
using helptest::Message;
using helptest::ShownText;
using keldtest::Scripted;

namespace {

using Dlg = CHelpDlg;

// A topic's view, with the plate of its title: its layer and text.
struct TopicView {
    helptest::View view;
    int titleLayer = 0;
    std::string title;

    bool operator==(const TopicView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TopicView& v) {
    return out << v.view << " title " << v.titleLayer << ' ' << v.title;
}

TopicView Read(Dlg& d) {
    TopicView v;
    v.view = helptest::Read(d, d.GetPageText());
    v.titleLayer = d.GetTopicTitleObject() != nullptr ? d.GetTopicTitleObject()->layer_ : -2;
    if (v.titleLayer >= 0) {
        v.title = ShownText(&d.GetTopicTitle());
    }
    return v;
}

// The captions of a topic page's links: their terms' titles.
std::vector<std::string> LinkTitles(int topic, int page) {
    std::vector<std::string> out;
    for (const std::int16_t term : HelpTopics()[topic].pages[page].entries) {
        out.push_back(Message(HelpTermTitles()[term]));
    }
    return out;
}

TEST_F(HelpDlgTest, TopicPagesShowTheirLinksAndStepWithPreviousAndNext) {
    struct Step {
        int command;  // 0: the view on opening
        TopicView view;
    };
    struct Case {
        int topic;
        std::vector<Step> steps;
    };
    const std::string title0 = Message(8368);
    const Case cases[] = {
        // Three pages: twelve links fill the column, then seven, then
        // eight; "上頁" is off on the first, "下頁" on the last.
        {0,
         {{0, {{Message(8369), "1/3", {0, 0, 1}, LinkTitles(0, 0)}, 3, title0}},
          {Dlg::kNextId, {{Message(8370), "2/3", {0, 1, 1}, LinkTitles(0, 1)}, 3, title0}},
          {Dlg::kNextId, {{Message(8371), "3/3", {0, 1, 0}, LinkTitles(0, 2)}, 3, title0}},
          {Dlg::kPrevId, {{Message(8370), "2/3", {0, 1, 1}, LinkTitles(0, 1)}, 3, title0}}}},
        // One page without links: every list button hidden, both page
        // buttons off; a hidden button's command changes nothing.
        {18,
         {{0, {{Message(8417), "1/1", {0, 0, 0}, {}}, 3, Message(8416)}},
          {Dlg::kFirstListId, {{Message(8417), "1/1", {0, 0, 0}, {}}, 3, Message(8416)}}}},
        // The last topic: one page, one link.
        {73, {{0, {{Message(8951), "1/1", {0, 0, 0}, {Message(8467)}}, 3, Message(8950)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        Scripted<Dlg> dialog(c.topic);
        std::vector<TopicView> seen;
        for (const Step& step : c.steps) {
            dialog.script.push_back([&, command = step.command](Dlg& d) {
                if (command != 0) {
                    d.NotifyCommand(command);
                }
                seen.push_back(Read(d));
            });
        }
        dialog.script.push_back([](Dlg& d) { d.EndModalLoop(7); });
        EXPECT_EQ(dialog.DoModal(), 7);
        ASSERT_EQ(seen.size(), c.steps.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], c.steps[i].view) << "step " << i;
        }
    }
}

TEST_F(HelpDlgTest, ALinkShowsItsTermUntilBackReturnsToThePage) {
    // Topic 0, page 2: link 3 is term 84, titled 8940.
    ASSERT_EQ(HelpTopics()[0].pages[1].entries[3], 84);
    ASSERT_EQ(HelpTermTitles()[84], 8940);
    Scripted<Dlg> dialog(0);
    std::vector<TopicView> seen;
    std::vector<int> links;
    const auto look = [&](Dlg& d) {
        seen.push_back(Read(d));
        links.push_back(d.GetLink());
    };
    dialog.script.push_back([&](Dlg& d) {
        d.NotifyCommand(Dlg::kNextId);
        d.NotifyCommand(Dlg::kFirstListId + 3);
        look(d);
    });
    dialog.script.push_back([&](Dlg& d) {
        d.NotifyCommand(Dlg::kBackId);
        look(d);
    });
    dialog.script.push_back([](Dlg& d) { d.EndModalLoop(7); });
    EXPECT_EQ(dialog.DoModal(), 7);
    ASSERT_EQ(seen.size(), 2u);
    // Only "返回", one page of one; the term's text is the message after
    // its title, and the title stands over it.
    EXPECT_EQ(seen[0], (TopicView{{Message(8941), "1/1", {1, 0, 0}, {}}, 3, Message(8940)}));
    EXPECT_EQ(seen[1],
              (TopicView{{Message(8370), "2/3", {0, 1, 1}, LinkTitles(0, 1)}, 3, Message(8368)}));
    EXPECT_EQ(links, (std::vector<int>{3, -1}));
}

TEST_F(HelpDlgTest, AnEmptyTitleHidesItsPlate) {
    engines_.empty = {8416};
    Scripted<Dlg> dialog(18);
    TopicView view;
    dialog.script.push_back([&](Dlg& d) {
        view = Read(d);
        d.EndModalLoop(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(view.titleLayer, -1);
    EXPECT_EQ(view.view.text, Message(8417));
}

TEST_F(HelpDlgTest, APagesColourEscapesAreRewrittenBeforeItShows) {
    // Number 4 stands for colour 27, and number 1 with 'b' for colour 28.
    engines_.texts[8417] = "\x1b[4mA\x1b[1bB";
    Scripted<Dlg> dialog(18);
    std::vector<std::pair<char, int>> colours;
    dialog.script.push_back([&](Dlg& d) {
        for (const TextRun& run : d.GetPageText().GetRuns()) {
            if (run.glyph >= 0) {
                colours.emplace_back(static_cast<char>(GetGlyphCacheEntry(run.glyph).code),
                                     run.attributes & kRunColorMask);
            }
        }
        d.EndModalLoop(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(colours, (std::vector<std::pair<char, int>>{{'A', 27}, {'B', 28}}));
}

TEST_F(HelpDlgTest, TheLinksAreDrawnInTheLinkLook) {
    Scripted<Dlg> dialog(0);
    dialog.script.push_back([&](Dlg& d) {
        for (int k = 0; k < Dlg::kListCount; ++k) {
            SCOPED_TRACE(k);
            const CKeldTextPartsBtn& button = d.GetListButton(k);
            for (int state = 0; state < 8; ++state) {
                EXPECT_EQ(button.GetTextColour(state), Dlg::kLinkTextColours[state]);
            }
            const CVisualObject* object = d.GetItemVisual(Dlg::kFirstListId + k);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->x_, 612);
            EXPECT_EQ(object->y_, 243 + 20 * k);
        }
        d.EndModalLoop(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
}

TEST_F(HelpDlgTest, TopicsTheTablesDoNotHoldCloseAtOnce) {
    for (const int topic : {kHelpTopicCount, -1, 1000, INT_MIN}) {
        SCOPED_TRACE(topic);
        Scripted<Dlg> dialog(topic);
        EXPECT_EQ(dialog.DoModal(), Dlg::kCancelResult);
        // The window never ran.
        EXPECT_EQ(dialog.idles, 0);
    }
}

TEST_F(HelpDlgTest, BothCloseButtonsCancel) {
    struct Case {
        const char* name;
        int x;
        int y;
    };
    // Centres of "關閉" and of the close box on the screen.
    const Case cases[] = {{"close", 276 + 316 + 56, 125 + 458 + 24},
                          {"box", 276 + 428 + 10, 125 + 9 + 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted<Dlg> dialog(5);
        dialog.script.push_back([&](Dlg&) { keldtest::PushClick(c.x, c.y); });
        EXPECT_EQ(dialog.DoModal(), Dlg::kCancelResult);
    }
}

}  // namespace
