// The move dialog, run modally as the player meets it: the pages of the
// chosen officers, and the question before the ruler moves into the last
// place of another corps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/personnel/order_idou_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/typed_list.h"
#include "platform/codepage950.h"
#include "tests/commands/personnel_dlgs_fixture.h"

namespace commandstest {
namespace {

// Scripted clicks and row picks are queued first and played while DoModal runs; the tests then
// read the dialog's result and use Done to see that no step was left over. Choices are checked
// inside the script, on the open dialog, and results after it has closed. The question about the
// ruler goes to flowMessages, which records each call and gives a preset answer, so a test running
// several cases has to reset it for each one.
constexpr int kNext = COrderIdouDlg::kNextPageId;
constexpr int kPrevious = COrderIdouDlg::kPreviousPageId;

class IdouDlgTest : public PersonnelDlgTest {
protected:
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The page buttons are clickable only with their pictures.
        ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureNarrow, 8, 160, 24), nullptr);
        ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureWide, 8, 160, 24), nullptr);
    }

    // Keeps the order of the vector, as Places does for destinations.
    static CPersonList Persons(const std::vector<CPersonData*>& persons) {
        CPersonList list;
        for (CPersonData* person : persons) {
            list.AddTail(person);
        }
        return list;
    }
    static CChiikiBuildingList Places(const std::vector<CChiikiBuildingData*>& places) {
        CChiikiBuildingList list;
        for (CChiikiBuildingData* place : places) {
            list.AddTail(place);
        }
        return list;
    }
    // Counts only yes/no questions whose text starts with M7306. Searching backwards from position
    // 0 can match nowhere but the start, so the same code further along a text is not counted.
    int Questions() const {
        int asked = 0;
        for (const flowtest::MessageCall& call : flowMessages.calls) {
            asked += call.op == "AskYesNo" && call.text.rfind("M7306", 0) == 0 ? 1 : 0;
        }
        return asked;
    }
};

TEST_F(IdouDlgTest, TwelveChosenOfficersMakeThreePagesOfFive) {
    std::vector<CPersonData*> persons;
    std::vector<CGameData*> records;
    for (int i = 0; i < 12; ++i) {
        persons.push_back(AddOfficer(20 + i));
        // Rows are counted below by the text in their first cell, so the officers are given a name
        // that is not blank.
        persons.back()->SetFamilyNameText("P");
        records.push_back(persons.back());
    }
    // With a single destination offered, the script never clicks the destination button, yet
    // otherHome is expected as the result.
    COrderIdouDlg dialog(Places({otherHome}), Persons(persons));
    struct Page {
        std::string text;
        bool previous;
        bool next;
        int rows;
    };
    // Twelve officers at five a page fill two pages and leave 12 - 10 = 2 rows for the third.
    // Previous is unusable on the first page and next on the last.
    const Page pages[] = {{"1/3", false, true, 5}, {"2/3", true, true, 5}, {"3/3", true, false, 2}};
    ordertest::OrderScript script;
    script.Click<COrderIdouDlg>(COrderIdouDlg::kOfficersButtonId).PickRows(records);
    for (std::size_t p = 0; p < std::size(pages); ++p) {
        const Page& page = pages[p];
        // Capturing the page by reference is sound because the array lives until the test ends,
        // after DoModal has returned.
        script.Check<COrderIdouDlg>(page.text, [&page](COrderIdouDlg& d) {
            EXPECT_EQ(Text(d, COrderIdouDlg::kPagePlateId), page.text);
            EXPECT_EQ(Usable(d, kPrevious), page.previous) << page.text;
            EXPECT_EQ(Usable(d, kNext), page.next) << page.text;
            int rows = 0;
            for (int row = 0; row < COrderIdouDlg::kRowsPerPage; ++row) {
                // The null test comes first, so that ShownText is called only with a cell that
                // exists. A cell without text counts as an empty row.
                rows += d.GetTable().GetCell(0, row) != nullptr &&
                                !keldtest::ShownText(d.GetTable().GetCell(0, row)).empty()
                            ? 1
                            : 0;
            }
            EXPECT_EQ(rows, page.rows) << page.text;
            // The plate counts all chosen officers, not those on the page, so it reads the same on
            // each of the three.
            EXPECT_EQ(Text(d, COrderIdouDlg::kCountPlateId), Big5("12名"));
        });
        // No click after the last page, where next is expected to be unusable.
        if (p + 1 < std::size(pages)) {
            script.Click<COrderIdouDlg>(kNext);
        }
    }
    // Executed from the third page, which shows two officers; the result must still hold all
    // twelve.
    script.Click<COrderIdouDlg>(COrderDlg::kExecuteId);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetResultDestination(), otherHome);
    EXPECT_EQ(dialog.GetResultList().GetCount(), 12);
}

TEST_F(IdouDlgTest, TheRulerJoiningAnotherCorpsLastPlaceIsAskedFirst) {
    // A corps of the realm with one city; another holding only a fort, where
    // its only officer stands.
    CPersonData* corpsLeader = plain_->AddPerson(60, kStatusCommander);
    CForceData* corps = plain_->AddForce(2, corpsLeader);
    corps->SetTopForce(force);
    CChiikiBuildingData* corpsCity = plain_->AddBuilding(2, corps, 0, 12, 12, 1000);
    // The downcast is unchecked, so the building must really have been made as a city.
    corps->AddCity(static_cast<CCityData*>(corpsCity));
    // Where the leader stands matters: the corps' fort made next stays without officers, while the
    // last fort below holds the only officer of its corps.
    corpsCity->Garrison().AddOfficer(corpsLeader);
    CChiikiBuildingData* corpsFort = plain_->AddBuilding(61, corps, -1, 14, 14, 100);
    CPersonData* fortLeader = plain_->AddPerson(62, kStatusCommander);
    CForceData* fortCorps = plain_->AddForce(3, fortLeader);
    fortCorps->SetTopForce(force);
    CChiikiBuildingData* lastFort = plain_->AddBuilding(63, fortCorps, -1, 16, 16, 100);
    lastFort->Garrison().AddOfficer(fortLeader);
    CChiikiBuildingData* ownFort = plain_->AddBuilding(64, force, -1, 18, 18, 100);
    // The cases rest on these counts: one corps with exactly one city and one with none, as a fort
    // is not counted.
    ASSERT_EQ(corps->CountOwnCities(), 1);
    ASSERT_EQ(fortCorps->CountOwnCities(), 0);

    CPersonData* officer = officers[0];
    // answer is what the question would get and asked how often it must come up; a false answer
    // with asked 0 shows that nothing was put to the player.
    struct Case {
        std::string name;
        CChiikiBuildingData* destination;
        bool withRuler;
        bool answer;
        int asked;
        bool executed;
    };
    // The question needs the ruler among the chosen and a destination that is another corps' only
    // city or the place where all its officers stand. The corps' fort is neither, as its leader
    // stands in the city; the ruler's own fort belongs to no other corps.
    const Case cases[] = {
        {"into the corps' only city, no", corpsCity, true, false, 1, false},
        {"into the corps' only city, yes", corpsCity, true, true, 1, true},
        {"into a corps whose officers all stand there", lastFort, true, false, 1, false},
        {"into a corps' place where its officers are not", corpsFort, true, false, 0, true},
        {"into a place of his own force", ownFort, true, false, 0, true},
        {"officers without the ruler", corpsCity, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would count the first one's question too and find 2 instead
        // of 1.
        flowMessages.calls.clear();
        flowMessages.answer = c.answer;
        std::vector<CGameData*> chosen = {officer};
        if (c.withRuler) {
            chosen.push_back(ruler);
        }
        COrderIdouDlg dialog(Places({c.destination}), Persons({ruler, officer}));
        ordertest::OrderScript script;
        script.Click<COrderIdouDlg>(COrderIdouDlg::kOfficersButtonId)
            .PickRows(chosen)
            .Click<COrderIdouDlg>(COrderDlg::kExecuteId);
        // After a no the dialog stays open with its choices kept, so the script has to cancel it
        // or DoModal would not return.
        if (!c.executed) {
            script
                .Check<COrderIdouDlg>("still open",
                                      [&](COrderIdouDlg& d) {
                                          EXPECT_EQ(d.GetDestination(), c.destination);
                                          // Two, because each case that is not executed sends the
                                          // ruler along with the officer.
                                          EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
                                          EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
                                      })
                .Click<COrderIdouDlg>(COrderDlg::kCancelId);
        }
        EXPECT_EQ(dialog.DoModal(), c.executed ? 1 : 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Questions(), c.asked);
        if (c.asked == 1) {
            // The question names the destination's corps by its leader and its own number: person
            // 60 and force 2 for the city, person 62 and force 3 for the last fort. It must also
            // be the last message recorded.
            EXPECT_EQ(flowMessages.calls.back().text,
                      "M7306 " +
                          std::to_string(c.destination->GetForce()->GetLeader()->GetIndex()) + " " +
                          std::to_string(c.destination->GetForce()->GetIndex()));
        }
        if (c.executed) {
            EXPECT_EQ(dialog.GetResultDestination(), c.destination);
            EXPECT_EQ(dialog.GetResultList().GetCount(), static_cast<int>(chosen.size()));
        } else {
            // The open dialog still held a destination and two officers, but a cancelled one hands
            // out neither: the result is filled apart from the choices.
            EXPECT_EQ(dialog.GetResultDestination(), nullptr);
            EXPECT_TRUE(dialog.GetResultList().IsEmpty());
        }
    }
}

TEST_F(IdouDlgTest, ExecuteExplainsWhatIsStillMissing) {
    CPersonData* first = AddOfficer(20);
    CPersonData* second = AddOfficer(21);
    // A second destination, so that the first case leaves something to choose.
    CChiikiBuildingData* fort = plain_->AddBuilding(61, force, -1, 14, 14, 100);
    struct Case {
        std::string name;
        std::vector<CChiikiBuildingData*> destinations;
        std::vector<CPersonData*> officers;
        int explanation;
        bool destinationButton;
        bool officersButton;
    };
    // A list with one entry is chosen at once and its button is unusable; with two entries nothing
    // is chosen yet. In the first case both choices are missing and the destination is the one
    // explained, so it comes before the officers.
    const Case cases[] = {
        {"no destination yet", {otherHome, fort}, {first, second}, 8079, true, true},
        {"no officer yet", {otherHome}, {first, second}, 7936, false, true},
        {"one of each, chosen at once", {otherHome}, {first}, 8115, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderIdouDlg dialog(Places(c.destinations), Persons(c.officers));
        ordertest::OrderScript script;
        script
            .Check<COrderIdouDlg>(
                "look",
                [&](COrderIdouDlg& d) {
                    auto* button =
                        dynamic_cast<CKeldTextBtn*>(d.GetItemObject(COrderDlg::kExecuteId));
                    // The cast gives null if the item is not a text button. The assertion then
                    // leaves only this step, and the cancel click that follows still closes the
                    // dialog.
                    ASSERT_NE(button, nullptr);
                    EXPECT_EQ(button->GetExplanationId(), c.explanation);
                    EXPECT_EQ(Usable(d, COrderIdouDlg::kDestinationButtonId), c.destinationButton);
                    EXPECT_EQ(Usable(d, COrderIdouDlg::kOfficersButtonId), c.officersButton);
                })
            .Click<COrderIdouDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
}

}  // namespace
}  // namespace commandstest
