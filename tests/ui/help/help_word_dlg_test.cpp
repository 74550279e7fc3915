// The glossary and the tutorial, run modally on SDL's dummy video driver
// and driven from their idle step: the category lists, a category's pages
// of terms and a term's text, a category's lessons and a lesson's pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/help_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/help_tables.h"
#include "ui/help/help_tutorial_dlg.h"
#include "ui/help/help_word_dlg.h"

using helptest::HelpDlgTest;
using helptest::Message;
using helptest::View;
using keldtest::Scripted;

namespace {

// Both dialogs take these ids from their common base, so one kind of step list can drive either of
// them.
constexpr int kBack = CHelpBaseDlg::kBackId;
constexpr int kPrev = CHelpBaseDlg::kPrevId;
constexpr int kNext = CHelpBaseDlg::kNextId;

// List buttons have consecutive command ids, so an index in the shown list gives its button's id
// directly.
int List(int index) {
    return CHelpBaseDlg::kFirstListId + index;
}

// A command given (0 for none) and the view it leads to.
struct Step {
    int command;
    View view;
};

// Runs one dialog through all the steps, so each view depends on the commands before it and the
// order of the steps matters. Each step becomes one script entry, which sends its command and
// reads the view at once; a last entry ends the loop with 7.
template <class Dialog>
void RunSteps(int initialCategory, const std::vector<Step>& steps) {
    Scripted<Dialog> dialog(initialCategory);
    std::vector<View> seen;
    for (const Step& step : steps) {
        // The command is copied into the closure because the closures run inside DoModal, after
        // this loop has ended; the list of views is captured by reference and outlives that call.
        dialog.script.push_back([&, command = step.command](Dialog& d) {
            if (command != 0) {
                d.NotifyCommand(command);
            }
            seen.push_back(helptest::Read(d, d.GetPageText()));
        });
    }
    dialog.script.push_back([](Dialog& d) { d.EndModalLoop(7); });
    EXPECT_EQ(dialog.DoModal(), 7);
    // Stops here if a step did not run or ran twice, since the loop below uses one index for both
    // lists.
    ASSERT_EQ(seen.size(), steps.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], steps[i].view) << "step " << i;
    }
}

std::vector<std::string> Names(std::span<const HelpTopic> categories) {
    std::vector<std::string> out;
    for (const HelpTopic& category : categories) {
        out.push_back(Message(category.titleId));
    }
    return out;
}

// A page's entries are term numbers, not message ids: the term's title id is looked up first, and
// the message after that title is the term's text.
std::vector<std::string> TermTitles(int category, int page) {
    std::vector<std::string> out;
    for (const std::int16_t term : GlossaryCategories()[category].pages[page].entries) {
        out.push_back(Message(HelpTermTitles()[term]));
    }
    return out;
}

// Entries here index the lesson table, not the term titles. Only page 0 is read, as the steps
// below expect a category's lessons to fit on one page.
std::vector<std::string> LessonTitles(int category) {
    std::vector<std::string> out;
    for (const std::int16_t lesson : TutorialCategories()[category].pages[0].entries) {
        out.push_back(Message(HelpLessons()[lesson].titleId));
    }
    return out;
}

TEST_F(HelpDlgTest, GlossaryCategoriesPagesAndTerms) {
    const std::vector<std::string> categories = Names(GlossaryCategories());
    ASSERT_EQ(categories.size(), 10u);
    // The view's values are the text, the page counter, the states of the back, previous and next
    // buttons, and the list's names. A fifth value, where given, is the index of the chosen name;
    // without it no name may be chosen.
    const View list{"", "1/1", {0, 0, 0}, categories};
    // Category 0, page 0: term 1 first, titled 8448; its text is 8449.
    const std::vector<std::string> page0 = TermTitles(0, 0);
    ASSERT_EQ(page0.front(), Message(8448));
    // The counter follows the category's pages of terms, so choosing a term leaves it at 1/3 and
    // only fills in the text and the chosen index.
    const std::vector<Step> steps = {
        {0, list},
        // The hidden buttons past the ten categories do nothing.
        {List(10), list},
        {List(0), {"", "1/3", {1, 0, 1}, page0}},
        {List(0), {Message(8449), "1/3", {1, 0, 1}, page0, 0}},
        {List(5), {Message(HelpTermTitles()[157] + 1), "1/3", {1, 0, 1}, page0, 5}},
        // Another page chooses no term.
        {kNext, {"", "2/3", {1, 1, 1}, TermTitles(0, 1)}},
        {kNext, {"", "3/3", {1, 1, 0}, TermTitles(0, 2)}},
        {List(3), {Message(HelpTermTitles()[178] + 1), "3/3", {1, 1, 0}, TermTitles(0, 2), 3}},
        {kPrev, {"", "2/3", {1, 1, 1}, TermTitles(0, 1)}},
        // From a term "返回" goes straight to the categories.
        {List(2), {Message(HelpTermTitles()[175] + 1), "2/3", {1, 1, 1}, TermTitles(0, 1), 2}},
        {kBack, list},
        // The titles' category: one page of terms.
        {List(7), {"", "1/1", {1, 0, 0}, TermTitles(7, 0)}},
        {kBack, list},
        {List(9), {"", "1/2", {1, 0, 1}, TermTitles(9, 0)}},
    };
    RunSteps<CHelpWordDlg>(-1, steps);
}

TEST_F(HelpDlgTest, GlossaryOpensOnItsInitialCategory) {
    const View list{"", "1/1", {0, 0, 0}, Names(GlossaryCategories())};
    struct Case {
        int category;
        View view;
    };
    // Category 9 is the last of the ten. The count itself is one past it and, like -1, opens the
    // list of categories instead.
    const Case cases[] = {
        {9, {"", "1/2", {1, 0, 1}, TermTitles(9, 0)}},
        {0, {"", "1/3", {1, 0, 1}, TermTitles(0, 0)}},
        {-1, list},
        {kGlossaryCategoryCount, list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // Each case gets a dialog of its own, and its single step has command 0, so the view is
        // read just as the dialog opened.
        RunSteps<CHelpWordDlg>(c.category, {{0, c.view}});
    }
}

TEST_F(HelpDlgTest, TutorialCategoriesLessonsAndPages) {
    const std::vector<std::string> categories = Names(TutorialCategories());
    ASSERT_EQ(categories.size(), 8u);
    const View list{"", "1/1", {0, 0, 0}, categories};
    const std::vector<std::string> lessons1 = LessonTitles(1);
    ASSERT_EQ(lessons1.front(), Message(8786));
    // Unlike the glossary, the counter belongs to the chosen lesson: it reads 1/1 while only the
    // names show, then 1/2 once a two-page lesson is chosen. Turning the page keeps the lesson
    // chosen and the same names listed. Choosing index 4 from page 2/2 must therefore set the page
    // back as well as change the text.
    const std::vector<Step> steps = {
        {0, list},
        // The lessons of category 1: only "返回"; the buttons past its
        // five lessons do nothing.
        {List(1), {"", "1/1", {1, 0, 0}, lessons1}},
        {List(5), {"", "1/1", {1, 0, 0}, lessons1}},
        // Lesson 6 has two pages.
        {List(0), {Message(9549), "1/2", {1, 0, 1}, lessons1, 0}},
        {kNext, {Message(9554), "2/2", {1, 1, 0}, lessons1, 0}},
        // Another lesson starts on its first page.
        {List(4), {Message(9553), "1/2", {1, 0, 1}, lessons1, 4}},
        {kBack, list},
        // Lesson 0 has one page.
        {List(0), {"", "1/1", {1, 0, 0}, LessonTitles(0)}},
        {List(0), {Message(9446), "1/1", {1, 0, 0}, LessonTitles(0), 0}},
        {kBack, list},
    };
    RunSteps<CHelpTutorialDlg>(-1, steps);
}

TEST_F(HelpDlgTest, TutorialOpensOnItsInitialCategory) {
    struct Case {
        int category;
        View view;
    };
    // Index 7 is the last of the eight categories, and the count is the first index outside them,
    // which falls back to the category list.
    const Case cases[] = {
        {7, {"", "1/1", {1, 0, 0}, LessonTitles(7)}},
        {kTutorialCategoryCount, {"", "1/1", {0, 0, 0}, Names(TutorialCategories())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        RunSteps<CHelpTutorialDlg>(c.category, {{0, c.view}});
    }
}

TEST_F(HelpDlgTest, ListNamesShowInThePlainOrTheChosenLook) {
    Scripted<CHelpWordDlg> dialog(0);
    std::vector<std::vector<int>> colours;
    dialog.script.push_back([&](CHelpWordDlg& d) {
        // The dialog opened on category 0, so this chooses a term, not a category. Button 1 then
        // has the chosen look and button 0 beside it keeps the plain one.
        d.NotifyCommand(List(1));
        for (const int k : {0, 1}) {
            const CKeldTextPartsBtn& button = d.GetListButton(k);
            // Sixteen values for each button: the text colours of states 0 to 7, then the outline
            // colours of the same states.
            std::vector<int> seen;
            for (int state = 0; state < 8; ++state) {
                seen.push_back(button.GetTextColour(state));
            }
            for (int state = 0; state < 8; ++state) {
                seen.push_back(button.GetOutlineColour(state));
            }
            colours.push_back(seen);
        }
        for (int k = 0; k < CHelpBaseDlg::kListCount; ++k) {
            const CVisualObject* object = d.GetItemVisual(List(k));
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->x_, 316);
            // Rows stand 20 pixels apart, so button 3 is expected at 241 + 60 = 301.
            EXPECT_EQ(object->y_, 241 + 20 * k);
        }
        d.EndModalLoop(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    ASSERT_EQ(colours.size(), 2u);
    // State indices 0, 1, 2 and 3, 4 and 6, 5 and 7 take the five values.
    EXPECT_EQ(colours[0],
              (std::vector<int>{13, 29, 7, 7, 15, 15, 15, 15, -1, 9, 9, 9, 0, 0, 0, 0}));
    // The chosen name has one text colour, 7, over states 0 to 3, where the plain one goes 13, 29,
    // 7, 7; its outline is 9 from state 0 on, where the plain one starts at -1.
    EXPECT_EQ(colours[1], (std::vector<int>{7, 7, 7, 7, 0, 0, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0}));
}

}  // namespace
