// The list dialog's small-map view, with and without a map screen that
// makes small maps, and the place a kind remembers between openings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/world/records/fixed_texts.h"
#include "tests/ui/list_dlg_fixture.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using keldtest::KeldDlgTest;
using listtest::ListRecord;
using listtest::TestListDlg;

namespace {

// A kind with a small map of cities, made when the dialog starts, and a
// remembered place.
class MapListDlg : public TestListDlg {
public:
    using TestListDlg::TestListDlg;
    // The base makes its own items first, then the small map is attached. AttachSmallMap answers
    // false when no map screen service is installed, and the map button is then left off, so
    // hasMap tells a test which case it got.
    int CreateItems() override {
        TestListDlg::CreateItems();
        hasMap = AttachSmallMap(ISmallMapPanel::kCities, 88, 92);
        if (hasMap) {
            SetMapButton(1);
        }
        return 1;
    }
    int IsMapViewShown() const override { return mapView; }
    void SetMapViewShown(int flag) override { mapView = flag; }
    // Each save is appended, so a test can look at the first place saved even when a later save
    // follows it.
    void SavePositionTo(const ListPosition& position) override { saved.push_back(position); }
    void LoadPositionFrom(ListPosition* position) override { *position = load; }

    bool hasMap = false;
    int mapView = 0;
    std::vector<ListPosition> saved;
    ListPosition load;
};

class ListViewsTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The records get their final number before the loop takes their addresses. Growing the
        // vector afterwards could move them and leave list_ with dangling pointers. The names run
        // from "A" for row 0 to "T" for row 19.
        records_.resize(20);
        for (std::size_t i = 0; i < records_.size(); ++i) {
            records_[i].name = std::string(1, static_cast<char>('A' + i));
            list_.AddTail(&records_[i]);
        }
    }
    // Options are applied before the dialog is created or run. The dialog gets the fixture's own
    // list, so it must not outlive the fixture.
    std::unique_ptr<MapListDlg> Make(int maximum, int options = 0) {
        auto dialog = std::make_unique<MapListDlg>(list_, maximum, listtest::TestSetup(), 40);
        dialog->ApplyOptions(options, nullptr);
        return dialog;
    }
    static void Command(CKeldDlg& dialog, int id) { Send(dialog, WM_COMMAND, id); }

    std::vector<ListRecord> records_;
    CKeldDataList list_;
    listtest::SmallMapLog log_;
};

TEST_F(ListViewsTest, WithoutAMapScreenThereIsNoMapViewAndNoMapButton) {
    auto dialog = Make(3);
    ASSERT_NE(dialog->Create(), 0);
    EXPECT_FALSE(dialog->hasMap);
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kMapId), 0);
    // The button is hidden, but its command can still arrive. Without a map it has to leave the
    // rows shown and the flag at 0.
    Command(*dialog, CKeldListDlg::kMapId);
    EXPECT_EQ(dialog->mapView, 0);
    EXPECT_EQ(dialog->IsItemShown(CGameListDlg::kFirstLineId), 1);
}

TEST_F(ListViewsTest, TheMapViewHidesTheListAndTheListButtonBringsItBack) {
    listtest::FakeMapView view(log_);
    // The service is installed before Create, because CreateItems attaches the map there. Being
    // declared before the dialog, the view and its installation also outlive it.
    ScopedService<IMainMapView> use(view);
    auto dialog = Make(3);
    ASSERT_NE(dialog->Create(), 0);
    ASSERT_TRUE(dialog->hasMap);
    EXPECT_EQ(log_.kind, ISmallMapPanel::kCities);
    EXPECT_EQ(log_.maximum, 3);
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kMapId), 1);

    Command(*dialog, CKeldListDlg::kMapId);
    EXPECT_EQ(dialog->mapView, 1);
    // The map button is in this list too: the two view buttons take turns, so the list button is
    // the one shown while the map is up.
    for (int id : {CGameListDlg::kFirstLineId, CGameListDlg::kFirstCheckBoxId,
                   CGameListDlg::kFirstHeaderId, CKeldListDlg::kFirstTabId,
                   CKeldListDlg::kSelectAllId, CKeldListDlg::kScrollBarId, CKeldListDlg::kMapId}) {
        EXPECT_EQ(dialog->IsItemShown(id), 0) << id;
    }
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kListId), 1);
    EXPECT_EQ(dialog->IsItemShown(CKeldListDlg::kClearAllId), 1);
    ASSERT_FALSE(log_.shows.empty());
    EXPECT_TRUE(log_.shows.back());
    EXPECT_GT(log_.redraws, 0);

    // A press goes to the map as a press only, the release as a click.
    Mouse(*dialog, WM_LBUTTONDOWN, MK_LBUTTON, 400, 400);
    // The log holds one flag for each mouse message passed on, true for the press and false for
    // the release.
    Mouse(*dialog, WM_LBUTTONUP, 0, 400, 400);
    EXPECT_EQ(log_.clicks, (std::vector<bool>{true, false}));

    Command(*dialog, CKeldListDlg::kListId);
    EXPECT_EQ(dialog->mapView, 0);
    EXPECT_EQ(dialog->IsItemShown(CGameListDlg::kFirstLineId), 1);
    EXPECT_FALSE(log_.shows.back());
}

TEST_F(ListViewsTest, AMarkChosenOnTheMapEndsASinglePick) {
    listtest::FakeMapView view(log_);
    ScopedService<IMainMapView> use(view);
    // The fake map is set to choose row 17 and to answer that a choice was made. With a maximum of
    // 1 that ends the modal loop, so the script needs no OK step.
    log_.chooses = 17;
    log_.answer = true;
    auto dialog = Make(1);
    dialog->script.push_back([](TestListDlg& d) { d.NotifyCommand(CKeldListDlg::kMapId); });
    dialog->script.push_back([](TestListDlg& d) {
        Mouse(d, WM_LBUTTONDOWN, MK_LBUTTON, 400, 400);
        Mouse(d, WM_LBUTTONUP, 0, 400, 400);
    });
    EXPECT_EQ(dialog->DoModal(), 1);
    CKeldDataList picked;
    ASSERT_EQ(dialog->GetSelection(picked, 1), 1);
    // Row 17 on the last line with row 3 on the first means 15 visible lines: 3 + 15 - 1 = 17.
    EXPECT_EQ(picked.GetHead(), &records_[17]);
    // The chosen row was brought into view on the last line.
    EXPECT_EQ(dialog->GetRowRange().GetFirst(), 3);
}

TEST_F(ListViewsTest, ARememberedPlaceIsRestoredAndSavedAgain) {
    auto dialog = Make(3, CKeldListDlg::kOptionRememberPosition);
    dialog->load = {4, 9};
    dialog->script.push_back([](TestListDlg& d) {
        d.NotifyCommand(CGameListDlg::kFirstLineId + 2);
        d.NotifyCommand(CKeldListDlg::kOkId);
    });
    EXPECT_EQ(dialog->DoModal(), 1);
    ASSERT_FALSE(dialog->saved.empty());
    // Shown from row 4 with the cursor on row 9; the click put it on row 6.
    EXPECT_EQ(dialog->saved.front().first, 4);
    EXPECT_EQ(dialog->saved.front().row, 6);
    CKeldDataList picked;
    dialog->GetSelection(picked, 1);
    EXPECT_EQ(picked.GetHead(), &records_[6]);
}

TEST_F(ListViewsTest, WithoutAPromptTheStripSaysTheListHasNoExplanation) {
    // The expected text is the title followed by the fixed text without its first two bytes. The
    // parentheses there matter: the 2 moves the pointer into the fixed text before the strings are
    // joined.
    auto dialog = Make(3);
    ASSERT_NE(dialog->Create(), 0);
    // The title put into the code page 932 text.
    EXPECT_EQ(dialog->GetExplanation().GetStoredText(),
              std::string("Tests") + (FixedTextOf(FixedTextId::kListNoPrompt) + 2));
}

}  // namespace
