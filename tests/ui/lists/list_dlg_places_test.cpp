// Where a list dialog puts its frame and controls once it is shown, and
// the still that follows the focused row.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/list_dlg_fixture.h"

using namespace platform;
using keldtest::KeldDlgTest;
using listtest::ListRecord;
using listtest::TestListDlg;

namespace {

constexpr int kTab = CKeldListDlg::kFirstTabId;

// Thirteen pages of one column each.
const ListColumnPage kManyPages[13] = {
    {listtest::kSecondPage, "1"}, {listtest::kSecondPage, "2"}, {listtest::kSecondPage, "3"},
    {listtest::kSecondPage, "4"}, {listtest::kSecondPage, "5"}, {listtest::kSecondPage, "6"},
    {listtest::kSecondPage, "7"}, {listtest::kSecondPage, "8"}, {listtest::kSecondPage, "9"},
    {listtest::kSecondPage, "A"}, {listtest::kSecondPage, "B"}, {listtest::kSecondPage, "C"},
    {listtest::kSecondPage, "D"},
};

class ListPlacesTest : public KeldDlgTest {
protected:
    // Sizes the vector before it stores addresses of its elements, since a later resize could move
    // them and leave list_ with dangling pointers. A dialog over the old rows must be gone before
    // the next call. Sixteen rows are named A to P.
    void Rows(int count) {
        records_.resize(static_cast<std::size_t>(count));
        list_.RemoveAll();
        for (int i = 0; i < count; ++i) {
            records_[static_cast<std::size_t>(i)].name = std::string(1, static_cast<char>('A' + i));
            list_.AddTail(&records_[static_cast<std::size_t>(i)]);
        }
    }

    std::vector<ListRecord> records_;
    // Declared after records_, so it is destroyed before the records it points to.
    CKeldDataList list_;
};

struct PlaceCase {
    const char* name;
    int rows;
    int maximum;
    bool manyPages;
    // Built from 24 pixels a line with room for at least nine lines and at most fifteen, plus a
    // fixed part of 226, or 258 when a second row of tabs adds 32.
    int height;
    bool scrollBar;
};

TEST_F(ListPlacesTest, TheFrameAndTheControlsStandWhereTheLayoutPutsThem) {
    const PlaceCase cases[] = {
        {"three rows take the room of nine", 3, 0, false, 226 + 24 * 9, false},
        {"three rows with a check column", 3, 3, false, 226 + 24 * 9, false},
        {"sixteen rows scroll", 16, 5, false, 226 + 24 * 15, true},
        {"thirteen pages take two rows of tabs", 5, 3, true, 258 + 24 * 9, false},
    };
    // The dialog lives for one round, so it is destroyed before Rows refills the records under it.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rows(c.rows);
        ListDlgSetup setup = listtest::TestSetup();
        if (c.manyPages) {
            setup.pages = kManyPages;
        }
        TestListDlg dialog(list_, c.maximum, setup, 40);
        // The rectangles below are read from the created dialog, so a failed Create ends the test
        // here.
        ASSERT_NE(dialog.Create(), 0);
        const ListFrameRect& frame = dialog.GetFrame();
        EXPECT_EQ(frame.Height(), c.height);
        // The frame is centred in a height of 768: nine lines give 226 + 216 = 442 and a top of
        // 163, fifteen give 586 and a top of 91.
        EXPECT_EQ(frame.top, (768 - c.height) / 2);
        // The second row of tabs pushes the headers and the lines down by its 32 pixels.
        const int t = c.manyPages ? 32 : 0;
        const bool check = dialog.HasCheckColumn();
        // Checks the first and the last shown line. Sixteen rows give min(16, 15) - 1 = 14, three
        // rows give 2.
        for (int i : {0, std::min(c.rows, 15) - 1}) {
            const DibRect line = dialog.RectOf(CGameListDlg::kFirstLineId + i);
            // The check column takes the 40 pixels left of the line, so the line starts at 80
            // instead of 40.
            EXPECT_EQ(line.left, frame.left + (check ? 80 : 40)) << i;
            EXPECT_EQ(line.top, frame.top + 144 + t + 24 * i) << i;
            if (check) {
                const DibRect box = dialog.RectOf(CGameListDlg::kFirstCheckBoxId + i);
                // The box stands 12 pixels inside the check column, which starts at the frame's
                // left + 40.
                EXPECT_EQ(box.left, frame.left + 52) << i;
                EXPECT_EQ(box.top, frame.top + 144 + t + 24 * i) << i;
            }
        }
        // The leftmost header, the check column's when there is one, stands
        // at the frame's left + 40; the others keep their offsets.
        const DibRect header = dialog.RectOf(CGameListDlg::kFirstHeaderId);
        EXPECT_EQ(header.left, frame.left + 40 + (check ? 40 : 0));
        EXPECT_EQ(header.top, frame.top + 116 + t);
        if (check) {
            // The check column's header is addressed by the column's index, although it stands
            // left of header 0.
            const DibRect mark =
                dialog.RectOf(CGameListDlg::kFirstHeaderId + dialog.GetCheckColumn());
            EXPECT_EQ(mark.left, frame.left + 40);
        }
        if (c.manyPages) {
            // A row holds seven tabs, 62 pixels apart. Tab 6 ends the first row at 86 + 372 = 458,
            // tab 7 starts again at 86, and the second row lies 32 pixels lower, at 107 instead of
            // 75.
            EXPECT_EQ(dialog.RectOf(kTab + 6).left, frame.left + 86 + 62 * 6);
            EXPECT_EQ(dialog.RectOf(kTab + 6).top, frame.top + 75);
            EXPECT_EQ(dialog.RectOf(kTab + 7).left, frame.left + 86);
            EXPECT_EQ(dialog.RectOf(kTab + 12).top, frame.top + 107);
            EXPECT_EQ(dialog.IsItemShown(kTab + 12), 1);
            // Thirteen pages use the tabs 0 to 12, so the next one stays hidden.
            EXPECT_EQ(dialog.IsItemShown(kTab + 13), 0);
        }
        EXPECT_EQ(dialog.IsItemShown(CKeldListDlg::kScrollBarId), c.scrollBar ? 1 : 0);
        if (c.scrollBar) {
            EXPECT_EQ(dialog.GetScrollBar().GetMin(), 0);
            // The position is the first shown row, so its largest value leaves fifteen rows in
            // view: sixteen rows give 1.
            EXPECT_EQ(dialog.GetScrollBar().GetMax(), c.rows - 15);
            const DibRect bar = dialog.RectOf(CKeldListDlg::kScrollBarId);
            const DibRect first = dialog.RectOf(CGameListDlg::kFirstLineId);
            EXPECT_EQ(bar.left, first.right);
            EXPECT_EQ(bar.top, header.bottom);
        }
        // The two groups of buttons never come closer than 32 pixels.
        if (dialog.IsItemShown(CKeldListDlg::kClearAllId) != 0) {
            // The right group starts with OK when that button is shown and otherwise with Cancel,
            // so the gap is measured to whichever comes first.
            const int right = dialog.IsItemShown(CKeldListDlg::kOkId) != 0
                                  ? dialog.RectOf(CKeldListDlg::kOkId).left
                                  : dialog.RectOf(CKeldListDlg::kCancelId).left;
            EXPECT_GE(right - dialog.RectOf(CKeldListDlg::kClearAllId).right, 32);
        }
    }
}

// A kind with a still of 100 x 120 whose picture is the record's.
class StillDlg : public TestListDlg {
public:
    using TestListDlg::TestListDlg;
    class Still : public CListDlgStill {
    public:
        Still() : CListDlgStill(100, 120, -1) {}
    };
    int HasStill() const override { return 1; }
    // Makes a new still on each call, so the dialog can drop one and get another later.
    std::unique_ptr<CListDlgStill> CreateStill() override { return std::make_unique<Still>(); }
    // Logs the record instead of drawing it. The test looks at the last entry, so extra calls
    // before it do no harm.
    void SetStillRecord(const CGameData* record) override { shown.push_back(record); }

    std::vector<const CGameData*> shown;
};

// Follows the still through three states: beside a line near the top, held up beside a low line,
// and gone while a drag runs.
TEST_F(ListPlacesTest, TheStillStandsLeftOfTheListAndFollowsTheFocusedLine) {
    Rows(12);
    StillDlg dialog(list_, 3, listtest::TestSetup(), 40);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_NE(dialog.GetStill(), nullptr);
    const ListFrameRect& frame = dialog.GetFrame();
    dialog.FocusControl(CGameListDlg::kFirstLineId + 2);
    EXPECT_EQ(dialog.GetStill()->GetRecord(), &records_[2]);
    ASSERT_FALSE(dialog.shown.empty());
    EXPECT_EQ(dialog.shown.back(), &records_[2]);
    DibRect still{};
    // The still is found by its sprite among the visual objects, not through an item id. If none
    // matched, the rectangle would stay zero.
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == dialog.GetStill()) {
            object->GetRect(&still);
        }
    }
    // The pane is 100 wide and reaches 40 pixels into the frame, so its left edge lies 60 pixels
    // outside.
    EXPECT_EQ(still.left, frame.left - 100 + 40);
    EXPECT_EQ(still.top, dialog.RectOf(CGameListDlg::kFirstLineId + 2).top);
    // Low lines raise the pane so that its bottom stays at 704 or above.
    dialog.FocusControl(CGameListDlg::kFirstLineId + 11);
    // The rectangle is a copy from before the focus moved, so it has to be read again.
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == dialog.GetStill()) {
            object->GetRect(&still);
        }
    }
    // With a height of 120 the top may be 584 at most: a line at 600 would give 584, a line at 500
    // keeps 500.
    EXPECT_EQ(still.top, std::min(dialog.RectOf(CGameListDlg::kFirstLineId + 11).top, 704 - 120));
    // A drag takes the still away until the button is released.
    Send(dialog, WM_LBUTTONDOWN, MK_LBUTTON,
         MakeLParam(dialog.RectOf(CGameListDlg::kFirstLineId + 0).left + 4,
                    dialog.RectOf(CGameListDlg::kFirstLineId + 0).top + 4));
    // Moving to another line with the button held turns the press into a drag.
    Send(dialog, WM_MOUSEMOVE, MK_LBUTTON,
         MakeLParam(dialog.RectOf(CGameListDlg::kFirstLineId + 1).left + 4,
                    dialog.RectOf(CGameListDlg::kFirstLineId + 1).top + 4));
    EXPECT_EQ(dialog.GetStill(), nullptr);
    Send(dialog, WM_LBUTTONUP, 0,
         MakeLParam(dialog.RectOf(CGameListDlg::kFirstLineId + 1).left + 4,
                    dialog.RectOf(CGameListDlg::kFirstLineId + 1).top + 4));
    // The pointer is compared with null and not with the earlier still, because CreateStill may
    // have made a new object.
    EXPECT_NE(dialog.GetStill(), nullptr);
}

}  // namespace
