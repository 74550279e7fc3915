// The list dialog over a handful of records: sorting by the headers,
// selection by clicks, keys, buttons and drags, and the columns a page
// can show.

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/list_dlg_fixture.h"
#include "tests/ui/recording_help.h"

using namespace platform;
using keldtest::KeldDlgTest;
using listtest::ListRecord;
using listtest::TestListDlg;

namespace {

constexpr int kHeader = CGameListDlg::kFirstHeaderId;

// Holds the records and the list that the dialogs are built over. Records or Letters fills them
// first, then Make builds a dialog without creating it, or Open does both. Refilling while a
// dialog is still in use would pull the records from under it.
class ListDlgTest : public KeldDlgTest {
protected:
    // Records A, B, ... with values of codes 1, 2 and 3.
    void Records(const std::vector<std::array<int, 3>>& values) {
        // The vector gets its final size before the loop takes addresses of its elements; growing
        // it afterwards could leave list_ pointing at freed records.
        records_.resize(values.size());
        list_.RemoveAll();
        for (std::size_t i = 0; i < values.size(); ++i) {
            ListRecord& record = records_[i];
            record.name = std::string(1, static_cast<char>('A' + i));
            for (int code = 1; code <= 3; ++code) {
                // Codes count from 1 and the array from 0, so {3, 4, 2} gives code 1 the value 3
                // and code 3 the value 2.
                record.values[code] = values[i][static_cast<std::size_t>(code - 1)];
            }
            list_.AddTail(&record);
        }
    }
    // The three values of a record equal its index, so the list starts in ascending order
    // whichever code is looked at.
    void Letters(int count) {
        std::vector<std::array<int, 3>> values(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            values[static_cast<std::size_t>(i)] = {i, i, i};
        }
        Records(values);
    }
    // Leaves the dialog uncreated, so a test can still add marks, a filter or script steps.
    // DoModal or Create comes afterwards.
    std::unique_ptr<TestListDlg> Make(int maximum, int options = 0, int capacity = 40) {
        auto dialog =
            std::make_unique<TestListDlg>(list_, maximum, listtest::TestSetup(), capacity);
        dialog->ApplyOptions(options, nullptr);
        return dialog;
    }
    std::unique_ptr<TestListDlg> Open(int maximum, int options = 0) {
        auto dialog = Make(maximum, options);
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_NE(dialog->Create(), 0);
        return dialog;
    }
    // The names of the rows of a GetSelection mode, in order.
    static std::string Names(const CListBaseDlg& dialog, int mode) {
        // The tests pass mode 1 for selected rows, 2 for disabled rows and 3 for rows marked by a
        // running drag. The letters come in row order, whatever the order of the clicks.
        CKeldDataList out;
        dialog.GetSelection(out, mode);
        std::string names;
        for (const CGameData* record : out) {
            // The cast relies on the list holding nothing but the fixture's ListRecord objects.
            names += static_cast<const ListRecord*>(record)->name;
        }
        return names;
    }
    // Sends the command straight to the dialog, so neither a pointer position nor the event queue
    // plays a part.
    static void Command(CKeldDlg& dialog, int id) { Send(dialog, WM_COMMAND, id); }
    // A point on an item's object.
    static void MouseOn(TestListDlg& dialog, std::uint32_t message, std::uint32_t flags, int id) {
        // Four pixels inside the top left corner, so the point falls on the item itself and not on
        // its edge.
        const DibRect rect = dialog.RectOf(id);
        Mouse(dialog, message, flags, rect.left + 4, rect.top + 4);
    }
    static void Key(CKeldDlg& dialog, std::uint32_t key, SDL_Keymod mods = KMOD_NONE) {
        // SDL keeps the modifiers as global state. They are set before the press and cleared after
        // the release, so they do not leak into the next key or test.
        SDL_SetModState(mods);
        Send(dialog, WM_KEYDOWN, key, 1);
        Send(dialog, WM_KEYUP, key, 1);
        SDL_SetModState(KMOD_NONE);
    }

    std::vector<ListRecord> records_;
    // Declared after records_, so the list is destroyed before the records it points to.
    CKeldDataList list_;
};

// ---- Sorting --------------------------------------------------------------------------

struct SortCase {
    const char* name;
    int column;
    int clicks;
    const char* order;
    int arrow;
};

// Code 1 holds A 3, B 9, C 1, D 9, E 5. Descending gives B D E A C, and the second click gives C A
// E B D: B stays ahead of D because they are equal. In code 2 the value -3 of B and E counts as
// hidden, so both stay last in either direction.
TEST_F(ListDlgTest, HeaderClicksSortDescendingFirstThenReverse) {
    const SortCase cases[] = {
        {"first click descending", 1, 1, "BDEAC", CListColumnCtrl::kDescending},
        // Equal values keep the order the first sort gave them.
        {"second click ascending", 1, 2, "CAEBD", CListColumnCtrl::kAscending},
        {"hidden values last when descending", 2, 1, "DACBE", CListColumnCtrl::kDescending},
        {"hidden values last when ascending", 2, 2, "CADBE", CListColumnCtrl::kAscending},
        {"a column that starts ascending", 3, 1, "DBACE", CListColumnCtrl::kAscending},
        {"then descends", 3, 2, "ECABD", CListColumnCtrl::kDescending},
        {"left-aligned nones by their texts", 0, 1, "EDCBA", CListColumnCtrl::kDescending},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Refills the list in its original order for each case, so no sort of an earlier round
        // affects the ties.
        Records({{3, 4, 2}, {9, -3, 1}, {1, 2, 3}, {9, 8, 0}, {5, -3, 4}});
        auto dialog = Open(0);
        for (int i = 0; i < c.clicks; ++i) {
            Command(*dialog, kHeader + c.column);
        }
        EXPECT_EQ(Names(*dialog, CListBaseDlg::kSelectAllRows), c.order);
        EXPECT_EQ(dialog->GetHeader(c.column).GetArrow(), c.arrow);
        // Sorting by one column must take the arrow off the other headers, here the names and the
        // remaining codes.
        for (int other = 0; other < 4; ++other) {
            if (other != c.column) {
                EXPECT_EQ(dialog->GetHeader(other).GetArrow(), CListColumnCtrl::kNoArrow);
            }
        }
        // The first line shows the first row of the new order.
        EXPECT_EQ(dialog->BuildRowText(dialog->GetRowRange().GetFirst()).substr(0, 1),
                  std::string(1, c.order[0]));
    }
}

TEST_F(ListDlgTest, TheCheckHeaderMovesTheSelectedRowsToTheTopInTheirOrder) {
    Letters(5);
    auto dialog = Open(3);
    // E is picked before C, yet CE is expected below: the moved rows keep their order in the list,
    // not that of the clicks.
    Command(*dialog, CGameListDlg::kFirstLineId + 4);
    Command(*dialog, CGameListDlg::kFirstLineId + 2);
    // The four value columns have the indexes 0 to 3, and the check column comes after them.
    ASSERT_EQ(dialog->GetCheckColumn(), 4);
    Command(*dialog, kHeader + dialog->GetCheckColumn());
    // The others may change their order.
    EXPECT_EQ(Names(*dialog, CListBaseDlg::kSelectAllRows).substr(0, 2), "CE");
    EXPECT_EQ(Names(*dialog, 1), "CE");
    // The boxes belong to lines, not to records, so after the move they have to show the state of
    // the rows now beside them.
    EXPECT_TRUE(dialog->GetCheckBox(0).IsChecked());
    EXPECT_TRUE(dialog->GetCheckBox(1).IsChecked());
    EXPECT_FALSE(dialog->GetCheckBox(2).IsChecked());
}

// With no rows the cursor has nothing to point at and is -1. Sorting must leave that as it is and
// not touch a first row.
TEST_F(ListDlgTest, AnEmptyListHasNoCursorAndItsHeadersSortNothing) {
    Records({});
    auto dialog = Open(3);
    EXPECT_EQ(dialog->GetRows().GetCursor(), -1);
    Command(*dialog, kHeader + 1);
    EXPECT_EQ(Names(*dialog, CListBaseDlg::kSelectCursor), "");
    EXPECT_EQ(dialog->IsItemShown(CGameListDlg::kFirstLineId), 0);
}

// ---- Columns --------------------------------------------------------------------------

TEST_F(ListDlgTest, ColumnsBeyondTheHeadersAreNotShown) {
    // A caller's page of 25 columns.
    static const std::uint8_t kWide[25] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1,
                                           2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
    // Static, as is the array it refers to, so both outlive the dialogs made in the loop.
    static const ListColumnPage kExtra{kWide, "Wide"};
    struct Case {
        int maximum;
        int columns;
        int checkColumn;
    };
    // Twenty headers are available. Without a check column they go to the names and 19 of the 25
    // codes; with one, the check column takes index 19 and leaves 19 columns for values.
    const Case cases[] = {{0, 20, CGameListDlg::kNoCheckColumn}, {3, 19, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        Letters(3);
        TestListDlg dialog(list_, c.maximum, listtest::TestSetup(), 10, &kExtra);
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.GetColumnCount(), c.columns);
        EXPECT_EQ(dialog.GetCheckColumn(), c.checkColumn);
        EXPECT_EQ(dialog.GetColumnWidth(c.columns - 1), 3 * 8 + 8);
        // One past the last value column has no width and answers -1, even where the check column
        // has that index.
        EXPECT_EQ(dialog.GetColumnWidth(c.columns), -1);
        EXPECT_EQ(dialog.IsItemShown(kHeader + CGameListDlg::kHeaderCount - 1), 1);
        // The line holds exactly the shown columns' cells.
        EXPECT_EQ(dialog.BuildRowText(0).size(), 7u + 4u * static_cast<unsigned>(c.columns - 1));
    }
}

// ---- Selection ------------------------------------------------------------------------

struct EndCase {
    const char* name;
    int maximum;
    int options;
    int marked;  // a row selected before the run, -1 none
    int result;
    const char* selected;
};

// With a maximum of one, a click on a line selects its row and closes the dialog. The result is 1,
// except that a direct pick returns the id of the clicked line.
TEST_F(ListDlgTest, ClicksThatEndTheDialog) {
    const EndCase cases[] = {
        {"single pick", 1, 0, -1, 1, "C"},
        {"a selected row stays selected with a maximum of one", 1, 0, 2, 1, "C"},
        {"single choice", 1, CKeldListDlg::kOptionSingleChoice, -1, 1, "C"},
        {"direct pick answers the line", 1, CKeldListDlg::kOptionDirectPick, -1,
         CGameListDlg::kFirstLineId + 2, "C"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Letters(5);
        // Make and not Open, since DoModal does the creating and the marks and the script must be
        // in place before it.
        auto dialog = Make(c.maximum, c.options);
        // A second ApplyOptions call selects the marked row in advance. Clicking it again must not
        // let it go, unlike with a larger maximum, where a click on a selected row clears it.
        if (c.marked >= 0) {
            CKeldDataList marked;
            marked.AddTail(&records_[static_cast<std::size_t>(c.marked)]);
            dialog->ApplyOptions(CKeldListDlg::kOptionMark, &marked);
        }
        dialog->script.push_back(
            [](TestListDlg& d) { d.NotifyCommand(CGameListDlg::kFirstLineId + 2); });
        EXPECT_EQ(dialog->DoModal(), c.result);
        EXPECT_EQ(Names(*dialog, 1), c.selected);
        EXPECT_EQ(Names(*dialog, CListBaseDlg::kSelectCursor), "C");
    }
}

TEST_F(ListDlgTest, TheHelpButtonOpensTheTopicOfTheDialogsId) {
    struct Case {
        std::uint32_t dialogId;
        std::vector<int> shown;
    };
    // The persons' list, then an id without a topic.
    const Case cases[] = {{400, {45}}, {455, {45}}, {900, {}}};
    Letters(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogId);
        keldtest::RecordingHelp help;
        // Puts the recorder in place as the help service for this round. Both are new in each
        // round, so shown holds the topics of one dialog id.
        ScopedService<IDialogHelp> useHelp(help);
        ListDlgSetup setup = listtest::TestSetup();
        setup.dialogId = c.dialogId;
        TestListDlg dialog(list_, 1, setup, 40);
        ASSERT_NE(dialog.Create(), 0);
        Command(dialog, CKeldListDlg::kHelpId);
        EXPECT_EQ(help.shown, c.shown);
    }
}

// Escape and a right click must both leave the loop running. The next step ends it with 77, a
// result that could not come back if either had cancelled the dialog, as Escape would then give 2.
TEST_F(ListDlgTest, MustChooseKeepsTheDialogAgainstEscapeAndRightClick) {
    Letters(5);
    auto dialog = Make(3, CKeldListDlg::kOptionMustChoose);
    int cancelEnabled = -1;
    int closeEnabled = -1;
    dialog->script.push_back([&](TestListDlg& d) {
        Key(d, VK_ESCAPE);
        Mouse(d, WM_RBUTTONDOWN, MK_RBUTTON, 500, 20);
        Mouse(d, WM_RBUTTONUP, 0, 500, 20);
        // Read inside the loop, while the dialog is up; the starting value -1 would fail the
        // checks if this step did not run.
        cancelEnabled = d.IsItemEnabled(CKeldListDlg::kCancelId);
        closeEnabled = d.IsItemEnabled(CKeldListDlg::kCloseId);
    });
    dialog->script.push_back([](TestListDlg& d) { d.EndModalLoop(77); });
    EXPECT_EQ(dialog->DoModal(), 77);
    EXPECT_EQ(cancelEnabled, 0);
    EXPECT_EQ(closeEnabled, 0);

    // Without it Escape cancels.
    auto free = Make(3);
    // The counterpart without the option, which shows that the key does reach the dialog and that
    // cancelling returns 2.
    free->script.push_back([](TestListDlg& d) { Key(d, VK_ESCAPE); });
    EXPECT_EQ(free->DoModal(), 2);
}

// The second selection reaches the maximum of two and disables B, C and E. Letting D go brings the
// count back to one, and the disabled rows become available again.
TEST_F(ListDlgTest, AtTheMaximumTheOtherRowsAreDisabledAndAClickLetsASelectedRowGo) {
    Letters(5);
    auto dialog = Open(2);
    Command(*dialog, CGameListDlg::kFirstLineId + 0);
    Command(*dialog, CGameListDlg::kFirstLineId + 3);
    EXPECT_EQ(Names(*dialog, 1), "AD");
    EXPECT_EQ(Names(*dialog, 2), "BCE");
    EXPECT_EQ(dialog->IsItemEnabled(CGameListDlg::kFirstLineId + 1), 0);
    // A disabled row ignores the click; a selected one is let go.
    Command(*dialog, CGameListDlg::kFirstLineId + 1);
    Command(*dialog, CGameListDlg::kFirstLineId + 3);
    EXPECT_EQ(Names(*dialog, 1), "A");
    EXPECT_EQ(Names(*dialog, 2), "");
}

// Refuses any selection that holds record C.
int RefuseC(CKeldDataList* candidate) {
    // A filter receives the whole selection as it would become, not just the added record, and
    // answers 0 to refuse it or 1 to accept it.
    for (const CGameData* record : *candidate) {
        if (static_cast<const ListRecord*>(record)->name == "C") {
            return 0;
        }
    }
    return 1;
}

// Refuses a selection of exactly three records: a later, larger one passes.
int RefuseThree(CKeldDataList* candidate) {
    return candidate->GetCount() == 3 ? 0 : 1;
}

// A row is disabled when adding it to the present selection would be refused. With nothing
// selected, RefuseC refuses C alone, while RefuseThree sees one record at a time and refuses none.
// Select all builds up A, then AB, and stops at ABC in both cases.
TEST_F(ListDlgTest, AFilterDisablesTheRowsItRefusesAndStopsSelectAll) {
    struct Case {
        const char* name;
        ListSelectionFilter filter;
        const char* disabled;
    };
    const Case cases[] = {
        {"a refused record", &RefuseC, "C"},
        // The rows after the refused one would pass: Select all still stops.
        {"a refused count", &RefuseThree, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters(5);
        auto dialog = Make(4);
        // The filter is set before Create because the disabled rows are checked straight after it.
        dialog->SetFilter(c.filter);
        ASSERT_NE(dialog->Create(), 0);
        EXPECT_EQ(Names(*dialog, 2), c.disabled);
        Command(*dialog, CKeldListDlg::kSelectAllId);
        // Select all stops at the first record the filter refuses.
        EXPECT_EQ(Names(*dialog, 1), "AB");
        Command(*dialog, CKeldListDlg::kClearAllId);
        EXPECT_EQ(Names(*dialog, 1), "");
    }
}

TEST_F(ListDlgTest, SelectAllTakesDisabledRowsToo) {
    Letters(5);
    auto dialog = Open(5);
    // Disables row B by hand, with no filter or maximum behind it. Select all takes the row anyway
    // and clears the flag, as the empty list of disabled rows shows.
    dialog->GetRows().SetFlags(1, kListRowDisabled, CListRowArray::kFlagsAdd);
    Command(*dialog, CKeldListDlg::kSelectAllId);
    EXPECT_EQ(Names(*dialog, 1), "ABCDE");
    EXPECT_EQ(Names(*dialog, 2), "");
}

struct KeyCase {
    const char* name;
    const char* before;  // rows selected by clicks
    SDL_Keymod mods;
    const char* after;
};

// Six rows stand against a maximum of four, so Select all ends at ABCD. What the shifted key does
// depends on which button is there: with AB selected it is still Select all and nothing changes,
// at ABCD it is Clear all.
TEST_F(ListDlgTest, CtrlAChoosesBetweenSelectAllAndClearAll) {
    const KeyCase cases[] = {
        {"Ctrl+A selects all", "", KMOD_LCTRL, "ABCD"},
        {"A alone does nothing", "", KMOD_NONE, ""},
        {"Ctrl+Shift+A keeps the rows while Select all is there", "AB",
         static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT), "AB"},
        {"Ctrl+Shift+A clears when Select all is not", "ABCD",
         static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT), ""},
        {"Ctrl+A at the maximum does nothing", "ABCD", KMOD_LCTRL, "ABCD"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Letters(6);
        auto dialog = Open(4);
        for (const char* p = c.before; *p != 0; ++p) {
            // Turns a letter into its line: 'C' - 'A' is 2. This holds because the list is
            // unsorted and starts at its first row.
            Command(*dialog, CGameListDlg::kFirstLineId + (*p - 'A'));
        }
        // The key follows the state of the buttons, so they are brought up to date with the clicks
        // before it is sent.
        dialog->UpdateButtons();
        Key(*dialog, 'A', c.mods);
        EXPECT_EQ(Names(*dialog, 1), c.after);
    }
}

// ---- Drag selection -------------------------------------------------------------------

TEST_F(ListDlgTest, ADragFromASelectedRowClearsTheRange) {
    Letters(6);
    auto dialog = Open(6);
    // Selects A, B, C and E, leaving a gap at D inside the range of the drag.
    for (int line : {0, 1, 2, 4}) {
        Command(*dialog, CGameListDlg::kFirstLineId + line);
    }
    // The row under the press decides what the drag does. B is selected, so rows 1 to 3 are
    // cleared: B and C go, D was clear already, and A and E outside the range stay.
    MouseOn(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, CGameListDlg::kFirstLineId + 1);
    MouseOn(*dialog, WM_MOUSEMOVE, MK_LBUTTON, CGameListDlg::kFirstLineId + 3);
    MouseOn(*dialog, WM_LBUTTONUP, 0, CGameListDlg::kFirstLineId + 3);
    EXPECT_EQ(Names(*dialog, 1), "AE");
}

// The range is marked in full while the button is down, but the maximum of two counts from the
// anchor. From B down to E that keeps B and C; from E up to B it keeps D and E. The remaining rows
// show as disabled until the drag is over.
TEST_F(ListDlgTest, ADragPastTheMaximumSelectsFromTheAnchorSideOnly) {
    struct Case {
        const char* name;
        int from;
        int to;
        const char* marked;
        const char* disabled;
        const char* selected;
    };
    const Case cases[] = {
        {"downwards", 1, 4, "BCDE", "ADEF", "BC"},
        {"upwards", 4, 1, "BCDE", "ABCF", "DE"},
        {"within the maximum", 1, 2, "BC", "", "BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters(6);
        auto dialog = Open(2);
        MouseOn(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, CGameListDlg::kFirstLineId + c.from);
        MouseOn(*dialog, WM_MOUSEMOVE, MK_LBUTTON, CGameListDlg::kFirstLineId + c.to);
        EXPECT_EQ(Names(*dialog, 3), c.marked);
        EXPECT_EQ(Names(*dialog, 2), c.disabled);
        // Nothing is selected yet: the marks become a selection when the button is released.
        EXPECT_EQ(Names(*dialog, 1), "");
        MouseOn(*dialog, WM_LBUTTONUP, 0, CGameListDlg::kFirstLineId + c.to);
        EXPECT_EQ(Names(*dialog, 1), c.selected);
        // The release must also remove the marks and end the drag, or the next mouse move would go
        // on with it.
        EXPECT_EQ(Names(*dialog, 3), "");
        EXPECT_EQ(dialog->GetDrag().active, 0);
    }
}

// Twenty rows over fifteen lines leave room to scroll by five. The maximum of twenty keeps the
// limit out of the result.
TEST_F(ListDlgTest, ADragBelowTheListScrollsAndRunsOneRowAhead) {
    Letters(20);
    auto dialog = Open(20);
    ASSERT_EQ(dialog->IsItemShown(CKeldListDlg::kScrollBarId), 1);
    // Starts at N on the last line but one and moves to O, so the drag is running before the
    // pointer leaves the list.
    MouseOn(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, CGameListDlg::kFirstLineId + 13);
    MouseOn(*dialog, WM_MOUSEMOVE, MK_LBUTTON, CGameListDlg::kFirstLineId + 14);
    const DibRect bar = dialog->RectOf(CKeldListDlg::kScrollBarId);
    // Below the scroll bar, over no object at all.
    Mouse(*dialog, WM_MOUSEMOVE, MK_LBUTTON, 1020, bar.bottom + 4);
    ASSERT_EQ(dialog->GetDrag().outside, 1);
    // Scrolling happens on idle, one row a call. The range then starts at 1 and its last line
    // shows P, row 15; the marks run one row further, to Q. The second call takes them to R.
    dialog->OnIdle();
    EXPECT_EQ(dialog->GetScrollBar().GetPos(), 1);
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 1);
    EXPECT_EQ(Names(*dialog, 3), "NOPQ");
    dialog->OnIdle();
    EXPECT_EQ(Names(*dialog, 3), "NOPQR");
    Mouse(*dialog, WM_LBUTTONUP, 0, 1020, bar.bottom + 4);
    EXPECT_EQ(Names(*dialog, 1), "NOPQR");
}

// A press alone changes only how the box looks. The row is toggled when the release comes on the
// same box; a release elsewhere puts the box back to clear.
TEST_F(ListDlgTest, ACheckBoxReleasedOutsideKeepsItsState) {
    Letters(5);
    auto dialog = Open(3);
    MouseOn(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, CGameListDlg::kFirstCheckBoxId + 1);
    EXPECT_EQ(dialog->GetCheckBox(1).GetCheckState(), CListDlgCheckBox::kPressed);
    Mouse(*dialog, WM_LBUTTONUP, 0, 1000, 10);
    EXPECT_EQ(dialog->GetCheckBox(1).GetCheckState(), CListDlgCheckBox::kClear);
    EXPECT_EQ(Names(*dialog, 1), "");
    MouseOn(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, CGameListDlg::kFirstCheckBoxId + 1);
    MouseOn(*dialog, WM_LBUTTONUP, 0, CGameListDlg::kFirstCheckBoxId + 1);
    EXPECT_EQ(Names(*dialog, 1), "B");
    EXPECT_TRUE(dialog->GetCheckBox(1).IsChecked());
}

// ---- Pages and keys -------------------------------------------------------------------

TEST_F(ListDlgTest, ATabChangesThePageAndKeepsOnlyTheFirstDirection) {
    Letters(5);
    auto dialog = Open(0);
    EXPECT_EQ(dialog->GetColumnCount(), 4);
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kFirstTabId + 1), 1);
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kFirstTabId + 2), 0);
    // Both headers sort descending on their first click, which sets bit 0 and bit 1 and gives 3.
    // After the page changes, bit 0 alone is left, because the first column is the one both pages
    // share.
    Command(*dialog, kHeader + 0);
    Command(*dialog, kHeader + 1);
    EXPECT_EQ(dialog->GetSortDirections(), 3u);
    Command(*dialog, CKeldListDlg::kFirstTabId + 1);
    EXPECT_EQ(dialog->GetPageRange().GetCurrent(), 1);
    EXPECT_EQ(dialog->GetColumnCount(), 2);
    // The second page has the names as column 0, so its own code 2 stands at index 1.
    EXPECT_EQ(dialog->GetColumnCode(1), 2);
    EXPECT_EQ(dialog->GetSortDirections(), 1u);
    // Ctrl+Tab wraps round to the first page.
    Key(*dialog, VK_TAB, KMOD_LCTRL);
    EXPECT_EQ(dialog->GetPageRange().GetCurrent(), 0);
    // Going back from page 0 wraps to the last page, which is page 1 of two.
    Key(*dialog, VK_TAB, static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
    EXPECT_EQ(dialog->GetPageRange().GetCurrent(), 1);
}

// Down on the last line and Up on the first scroll the rows and leave the focus where it is;
// elsewhere the focus moves and the range stays.
TEST_F(ListDlgTest, UpAndDownMoveTheFocusAndScrollAtTheEdges) {
    Letters(20);
    auto dialog = Open(0);
    dialog->FocusControl(CGameListDlg::kFirstLineId + 14);
    Key(*dialog, VK_DOWN);
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 1);
    EXPECT_EQ(dialog->GetScrollBar().GetPos(), 1);
    EXPECT_EQ(dialog->GetFocusedLine(), 14);
    EXPECT_EQ(dialog->BuildRowText(dialog->GetRowRange().GetFirst() + 14).substr(0, 1), "P");
    // More presses than there are rows left, to show that the range stops at 20 - 15 = 5.
    for (int i = 0; i < 10; ++i) {
        Key(*dialog, VK_DOWN);
    }
    // The range ends at rows - 15.
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 5);
    dialog->FocusControl(CGameListDlg::kFirstLineId + 0);
    Key(*dialog, VK_UP);
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 4);
    Key(*dialog, VK_DOWN);
    EXPECT_EQ(dialog->GetFocusedLine(), 1);
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 4);
}

TEST_F(ListDlgTest, MarkRowsSetsABitOnTheFirstRowOfEachRecord) {
    Letters(5);
    // The dialog is not created in this test: marking works on the rows alone.
    auto dialog = Make(3);
    CKeldDataList marked;
    marked.AddTail(&records_[3]);
    marked.AddTail(&records_[1]);
    dialog->ApplyOptions(CKeldListDlg::kOptionMark, &marked);
    // The marks were given as D, B, but the answer follows the order of the rows.
    EXPECT_EQ(Names(*dialog, 1), "BD");
    dialog->MarkRows(marked, 4, 0);
    EXPECT_EQ(Names(*dialog, 4), "ABCDE");
    CKeldDataList other;
    other.AddTail(&records_[0]);
    // A last argument of 1 adds to the rows that already have the bit, so A joins B and D. With 0
    // the bit is first taken from the others, which leaves A alone.
    dialog->MarkRows(other, 1, 1);
    EXPECT_EQ(Names(*dialog, 1), "ABD");
    dialog->MarkRows(other, 1, 0);
    EXPECT_EQ(Names(*dialog, 1), "A");
}

}  // namespace
