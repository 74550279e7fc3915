// The pick functions over the list kinds, run modally on SDL's dummy
// video driver: the pick's dialog is driven by a timer whose steps act on
// the list dialog the pick opened.

#include <gtest/gtest.h>

#include <vector>

#include "game/world/forces/data_dialogs.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "tests/fixtures/full_world.h"
#include "tests/ui/modal_steps.h"
#include "ui/dialogs/progress_log.h"
#include "ui/lists/list_data_dialogs.h"
#include "ui/lists/list_picks.h"
#include "ui/toolkit_services.h"

using namespace platform;

namespace {

using modalsteps::Push;
using modalsteps::Ran;

class ListPicksTest : public modalsteps::ModalStepsTest {
protected:
    // Copies the record pointers, so comparing two results checks which records they are and their
    // order, not their contents.
    static std::vector<CGameData*> Records(const CKeldDataList& list) {
        return {list.begin(), list.end()};
    }
};

TEST_F(ListPicksTest, TheFactoryKnowsKindsZeroToFifteen) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    // The person list is handed to every kind, though it fits few of them. The factory looks at
    // the kind alone; the class of the list is checked by the pick functions, as the next test
    // shows.
    for (int kind = 0; kind < kListKindCount; ++kind) {
        EXPECT_NE(CreateListDlg(kind, persons, 1, 0, nullptr), nullptr) << kind;
    }
    EXPECT_EQ(CreateListDlg(16, persons, 1, 0, nullptr), nullptr);
    EXPECT_EQ(CreateListDlg(-1, persons, 1, 0, nullptr), nullptr);
}

TEST_F(ListPicksTest, AListOfTheWrongClassOrNoRecordsIsRefusedWithoutADialog) {
    fixtures::FullWorld world(3);
    CCityList cities;
    cities.SelectAll();
    ASSERT_GT(cities.GetCount(), 0);
    CChiikiBuildingData* region = nullptr;
    // A city list where regional buildings are asked.
    CChiikiBuildingList& asRegions = cities;
    // The static type fits the function, so the compiler lets it pass. The refusal comes at run
    // time from the list's exact class.
    EXPECT_EQ(PickRegion(region, asRegions, 0, nullptr, 0, nullptr), 0);
    CPersonList none;
    CPersonData* person = nullptr;
    EXPECT_EQ(PickPerson(person, none, 0, nullptr, 0, nullptr), 0);
    // Candidates the chosen list does not accept.
    CPersonList chosen;
    CKeldDataList& candidates = cities;
    // The kind and the candidates agree here; it is the list for the answer that is of the wrong
    // class, since a person list cannot take cities.
    EXPECT_EQ(PickManyFromList(kCityListKind, chosen, candidates, 3, 0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(Ran(), 0);
}

TEST_F(ListPicksTest, PickPersonMarksTheInPersonOnlyWithOptionOne) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    ASSERT_GT(persons.GetCount(), 5);
    auto* in = DowncastIfValid<CPersonData>(persons.GetAtIndex(4));
    for (const int options : {0, 1}) {
        SCOPED_TRACE(options);
        int cursor = -1;
        int selected = -1;
        bool inSelected = false;
        // The step runs inside PickPerson, while the loop's locals are still alive, so it can
        // store into them by reference. Ending with 2 counts as a cancel: the pick answers 0 and
        // leaves person as it was.
        Push<CKeldListDlg>([&](CKeldListDlg& d) {
            cursor = d.GetRows().GetCursor();
            selected = d.GetRows().GetCounter(1);
            inSelected = (d.GetRows().GetFlags(4) & kListRowSelected) != 0;
            d.EndModalLoop(2);
        });
        CPersonData* person = in;
        EXPECT_EQ(PickPerson(person, persons, 0, nullptr, options, nullptr), 0);
        EXPECT_EQ(person, in);
        if (options == 0) {
            EXPECT_EQ(cursor, 0);
            EXPECT_EQ(selected, 0);
        } else {
            // The in person is at index 4 of the list, and the unsorted rows follow the list, so
            // his row is row 4.
            EXPECT_EQ(selected, 1);
            EXPECT_TRUE(inSelected);
        }
    }
}

TEST_F(ListPicksTest, ADecidedPickAnswersTheRowAndLeavesTheListInThePlayersOrder) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    ASSERT_GT(persons.GetCount(), 5);
    const std::vector<CGameData*> before = Records(persons);
    std::vector<CGameData*> shown;
    CGameData* third = nullptr;
    Push<CKeldListDlg>([](CKeldListDlg& d) {
        // Sorted by the first page's first column, twice for the reverse.
        d.NotifyCommand(CGameListDlg::kFirstHeaderId + 1);
    });
    // A second step, so that the rows are read after the sort has been carried out. They are
    // copied before the click, since the click ends the dialog.
    Push<CKeldListDlg>([&](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        shown = Records(rows);
        third = rows.GetAtIndex(2);
        d.NotifyCommand(CGameListDlg::kFirstLineId + 2);
    });
    CPersonData* person = nullptr;
    EXPECT_EQ(PickPerson(person, persons, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(person, third);
    // The pick writes the sorted order back into the caller's list. The check after it makes sure
    // the sort moved something; otherwise this one would pass even if nothing were written back.
    EXPECT_EQ(Records(persons), shown);
    EXPECT_NE(Records(persons), before);
}

TEST_F(ListPicksTest, ACancelChangesNothing) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    const std::vector<CGameData*> before = Records(persons);
    // The sort is done in the dialog before the cancel. The caller's list must keep its old order
    // all the same, so the order is handed back on a decision only.
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CGameListDlg::kFirstHeaderId + 1); });
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kCancelId); });
    auto* in = DowncastIfValid<CPersonData>(persons.GetHead());
    CPersonData* person = in;
    EXPECT_EQ(PickPerson(person, persons, 0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(person, in);
    EXPECT_EQ(Records(persons), before);
}

TEST_F(ListPicksTest, ADecisionWithNothingSelectedGivesNoRecordButOne) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    // The loop is ended as decided without any row being clicked. The pick then answers 1 but sets
    // person to null, so a caller has to test the pointer even after a success.
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.EndModalLoop(1); });
    auto* in = DowncastIfValid<CPersonData>(persons.GetHead());
    CPersonData* person = in;
    EXPECT_EQ(PickPerson(person, persons, 0, nullptr, CKeldListDlg::kOptionKeepButtons, nullptr),
              1);
    EXPECT_EQ(person, nullptr);
}

TEST_F(ListPicksTest, PickPersonsPreselectsOnlyWithOptionOneAndAnswersInRowOrder) {
    fixtures::FullWorld world(3);
    CPersonList persons;
    persons.SelectAll();
    ASSERT_GT(persons.GetCount(), 10);
    for (const int options : {0, 1}) {
        SCOPED_TRACE(options);
        CPersonList chosen;
        // Chosen out of order on purpose, as 7, 2, 5. With row 9 added, the answer comes back as
        // 2, 5, 7, 9, which shows that the rows set the order and not the list passed in.
        chosen.AddTail(persons.GetAtIndex(7));
        chosen.AddTail(persons.GetAtIndex(2));
        chosen.AddTail(persons.GetAtIndex(5));
        int selected = -1;
        Push<CKeldListDlg>([&](CKeldListDlg& d) {
            selected = d.GetRows().GetCounter(1);
            // One more, by its row.
            d.NotifyCommand(CGameListDlg::kFirstLineId + 9);
        });
        // Up to 5 may be chosen, so a click only marks its row and OK has to decide. Without
        // option 1 the earlier choice is dropped, and row 9 alone replaces it.
        Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
        EXPECT_EQ(PickPersons(chosen, persons, 5, 0, nullptr, options, nullptr), 1);
        if (options == 0) {
            EXPECT_EQ(selected, 0);
            EXPECT_EQ(Records(chosen), std::vector<CGameData*>{persons.GetAtIndex(9)});
        } else {
            EXPECT_EQ(selected, 3);
            const std::vector<CGameData*> rowOrder = {persons.GetAtIndex(2), persons.GetAtIndex(5),
                                                      persons.GetAtIndex(7), persons.GetAtIndex(9)};
            EXPECT_EQ(Records(chosen), rowOrder);
        }
    }
}

TEST_F(ListPicksTest, TheWorldsRulesGetTheRecordsThePlayerClicks) {
    fixtures::FullWorld world(3);
    CListDataDialogs dialogs;
    ScopedService<IDataDialogs> use(dialogs);
    CPersonList persons;
    persons.SelectAll();
    // A plain list, as the rules hand it over.
    CKeldDataList candidates;
    // The copy is a plain list and no longer of the person list's class, which the exact class
    // check would refuse. The dialogs behind the rules' interface have to accept it even so.
    candidates.Copy(persons);
    CGameData* clicked = nullptr;
    Push<CKeldListDlg>([&](CKeldListDlg& d) {
        clicked = d.GetRows().GetRecord(d.GetRowRange().GetFirst() + 2);
        d.NotifyCommand(CGameListDlg::kFirstLineId + 2);
    });
    CPersonData* picked = nullptr;
    EXPECT_TRUE(DataDialogs().PickPerson(picked, candidates, 7090, kSelectOneRow));
    EXPECT_EQ(picked, clicked);

    CForceList forces;
    forces.SelectAll();
    ASSERT_GT(forces.GetCount(), 3);
    Push<CKeldListDlg>([](CKeldListDlg& d) {
        // The map view gives way to the rows.
        d.NotifyCommand(CKeldListDlg::kListId);
        // Row 3 is clicked before row 1, but the answer lists 1 before 3. Both clicks are needed
        // to show that the order is that of the rows.
        d.NotifyCommand(CGameListDlg::kFirstLineId + 3);
        d.NotifyCommand(CGameListDlg::kFirstLineId + 1);
    });
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
    CKeldDataList chosen;
    EXPECT_EQ(DataDialogs().RunForceListDlg(forces, 2, 0, kListMultipleChoice, chosen),
              kDialogConfirmed);
    const std::vector<CGameData*> rowOrder = {forces.GetAtIndex(1), forces.GetAtIndex(3)};
    EXPECT_EQ(Records(chosen), rowOrder);
    // Without the multiple-choice flag the first row clicked decides.
    Push<CKeldListDlg>([](CKeldListDlg& d) {
        d.NotifyCommand(CKeldListDlg::kListId);
        d.NotifyCommand(CGameListDlg::kFirstLineId + 2);
    });
    // The maximum is still 2, but without the flag it does not count. The answer also replaces the
    // two forces left in chosen by the run before.
    EXPECT_EQ(DataDialogs().RunForceListDlg(forces, 2, 0, 0, chosen), kDialogConfirmed);
    EXPECT_EQ(Records(chosen), std::vector<CGameData*>{forces.GetAtIndex(2)});

    // Cancelled, the run answers its end and no selection.
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kCancelId); });
    // A leftover record is put in, so that the empty list afterwards proves the cancelled run
    // clears it.
    chosen.AddTail(forces.GetHead());
    EXPECT_EQ(DataDialogs().RunPersonListDlg(candidates, kSelectOneRow, 0, chosen, {}), 2);
    EXPECT_TRUE(chosen.IsEmpty());
}

// The person list run by the rules opens on the columns they ask for when
// the kinds keep them as a page; other columns leave the list's own first
// page.
TEST_F(ListPicksTest, TheRulesPersonListOpensOnTheColumnsTheyAskFor) {
    fixtures::FullWorld world(3);
    CListDataDialogs dialogs;
    ScopedService<IDataDialogs> use(dialogs);
    CPersonList persons;
    persons.SelectAll();
    CKeldDataList candidates;
    candidates.Copy(persons);
    const std::vector<int> ownPage = {27, 28, 29, 30, 162, 88, 163, 22};
    // The last case asks for two columns that are also in the first page. That is not enough: the
    // columns asked for have to match a kept page in full, or the list's own first page is shown.
    const struct {
        std::vector<int> asked;
        std::vector<int> shown;
    } cases[] = {
        {{27, 30, 106, 110, 162, 28, 29, 83, 11}, {27, 30, 106, 110, 162, 28, 29, 83, 11}},
        {{30, 27, 28, 29, 162, 83, 81, 11}, {30, 27, 28, 29, 162, 83, 81, 11}},
        {{}, ownPage},
        {{27, 30}, ownPage},
    };
    for (const auto& c : cases) {
        std::vector<int> shown;
        Push<CKeldListDlg>([&shown](CKeldListDlg& d) {
            // Column 0 is skipped because it is not among the codes asked for; the page's columns
            // start at 1.
            for (int column = 1; column < d.GetColumnCount(); ++column) {
                shown.push_back(d.GetColumnCode(column));
            }
            d.NotifyCommand(CKeldListDlg::kCancelId);
        });
        CKeldDataList chosen;
        DataDialogs().RunPersonListDlg(candidates, kSelectOneRow, 0, chosen, c.asked);
        EXPECT_EQ(shown, c.shown) << c.asked.size();
    }
}

TEST(ListDataDialogsInstaller, TheToolkitsInstallerInstallsTheListDialogsForItsLife) {
    CProgressLog log;
    EXPECT_FALSE(platform::Service<IDataDialogs>::IsInstalled());
    {
        CToolkitServices services(log);
        // The cast checks the class of the installed object itself. The service is there as long
        // as the toolkit services live, so nothing may keep the reference past the end of this
        // block.
        EXPECT_NE(dynamic_cast<CListDataDialogs*>(&DataDialogs()), nullptr);
    }
    EXPECT_FALSE(platform::Service<IDataDialogs>::IsInstalled());
}

}  // namespace
