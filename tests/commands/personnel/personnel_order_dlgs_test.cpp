// The strategist, reward and execution dialogs as the player sees them:
// what each proposes, the reward's pages and funds limit, and the lone
// candidate chosen at once.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/personnel/order_bosshuu_dlg.h"
#include "commands/personnel/order_gunshi_dlg.h"
#include "commands/personnel/order_houbi_dlg.h"
#include "commands/personnel/order_idou_dlg.h"
#include "commands/personnel/order_juyo_dlg.h"
#include "commands/personnel/order_shodan_dlg.h"
#include "commands/personnel/order_tsuihou_dlg.h"
#include "commands/personnel/order_yobiyose_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "platform/codepage950.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using commandstest::PersonnelDlgTest;

using commandstest::PersonsOf;
using fixtures::kIntelligence;

// Runs the dialog; |look| sees it once it runs, then |end| is clicked.
template <class D>
int RunDialog(D& dialog, std::function<void(D&)> look, int end = COrderDlg::kCancelId) {
    // The script has to be complete before DoModal, which returns only once the closing click has
    // been played.
    ordertest::OrderScript script;
    script.Check<D>("look", look).template Click<D>(end);
    const int result = dialog.DoModal();
    // Reports steps that were not played, for instance when the dialog closed early. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(script.Done());
    return result;
}

// Adds two helpers to the shared fixture: one works the check boxes of the open list directly, the
// other makes an officer with a given intelligence.
class PersonnelOrderDlgTest : public PersonnelDlgTest {
protected:
    // In the open list, the check boxes of the records' rows (all on its
    // first screen) are clicked, then OK, whatever the list made of them.
    static void ToggleRowsThenOk(ordertest::OrderScript& script, std::vector<CGameData*> records) {
        // The handler runs later, inside DoModal. |records| is copied because the parameter is
        // gone by then; |script| is held by reference and has to outlive the dialog's run.
        script.On<CKeldListDlg>("toggle rows", [&script, records](CKeldListDlg& list) {
            for (CGameData* record : records) {
                for (int i = 0; i < list.GetRowCount(); ++i) {
                    // Looks the record up by its pointer, since the list may sort its rows. A
                    // record that is not in the list is passed over without a click.
                    if (list.GetRows().GetRecord(i) == record) {
                        // The check boxes are numbered from the first visible row. With the range
                        // starting at 0, row 3 has the first id plus 3; a row scrolled out of
                        // sight would have no box of its own.
                        script.ClickItem(list, CGameListDlg::kFirstCheckBoxId + i -
                                                   list.GetRowRange().GetFirst());
                    }
                }
            }
            script.ClickItem(list, CKeldListDlg::kOkId);
            return true;
        });
    }
    // Makes an officer under record number |n| who differs in intelligence, the value by which the
    // strategist is proposed.
    CPersonData* Clever(int n, int intelligence) {
        CPersonData* person = AddOfficer(n);
        person->SetAbility(kIntelligence, intelligence);
        return person;
    }
};

// --- Fixed words ---------------------------------------------------------------------------

// Each dialog's fixed captions and buttons, read from its layout table
// against the words written out: none missing, none more, no wrong byte.
TEST_F(PersonnelOrderDlgTest, EachDialogsCaptionsAndButtonsReadAsWritten) {
    // |make| builds the dialog only when its case comes up, because the dialogs differ in type and
    // constructor. |written| is keyed by control id, so the order in which the words are listed
    // does not matter.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CKeldDlg>()> make;
        std::map<int, const char*> written;
    };
    const CPersonList nobody;
    const Case cases[] = {
        {"strategist",
         [&] { return std::make_unique<COrderGunshiDlg>(nobody); },
         {{1000, "對象武將"}, {1100, "智力"}, {1101, "智力"}, {1104, "在任軍師"}}},
        {"reward",
         [&] { return std::make_unique<COrderHoubiDlg>(nobody); },
         {{1000, "對象武將"}, {1101, "武將"}, {1103, "資金"}}},
        {"execution",
         [&] { return std::make_unique<COrderShodanDlg>(nobody, force); },
         {{1000, "對象武將"},
          {1100, "統率"},
          {1101, "武力"},
          {1102, "智力"},
          {1103, "政治"},
          {1104, "忠誠"}}},
        {"exile",
         [&] { return std::make_unique<COrderTsuihouDlg>(nobody, force); },
         {{1000, "對象武將"}, {1101, "武將"}}},
        {"summons",
         [&] { return std::make_unique<COrderYobiyoseDlg>(nobody, nullptr); },
         {{1000, "執行武將"}, {1102, "武將"}}},
        {"move",
         [&] { return std::make_unique<COrderIdouDlg>(CChiikiBuildingList(), nobody); },
         {{1000, "目標設施"}, {1001, "執行武將"}, {1104, "武將"}}},
        {"grant",
         [&] { return std::make_unique<COrderJuyoDlg>(nobody); },
         {{1000, "寶物"},
          {1101, "種類"},
          {1102, "能力"},
          {1001, "對象武將"},
          {1104, "忠誠"},
          {1100, "君主"}}},
        {"confiscation",
         [&] { return std::make_unique<COrderBosshuuDlg>(CItemList()); },
         {{1000, "寶物"},
          {1102, "種類"},
          {1103, "能力"},
          {1100, "對象武將"},
          {1105, "忠誠"},
          {1101, "君主"}}},
    };
    for (const Case& c : cases) {
        // The dialogs are built but not run, so empty lists, and no building for the summons, are
        // enough to read their layout.
        const std::unique_ptr<CKeldDlg> dialog = c.make();
        EXPECT_EQ(ordertest::LayoutTexts(*dialog), ordertest::Big5Texts(c.written)) << c.name;
    }
}

// --- Strategist ---------------------------------------------------------------------------

TEST_F(PersonnelOrderDlgTest, TheStrategistProposedIsTheCleverestNotBelowTheOneInOffice) {
    // |proposed| is a place in |candidates| and not an intelligence, so the test can check the
    // very person on the card.
    struct Case {
        std::string name;
        int inOffice;  // his intelligence; -1: the force has none
        std::vector<int> candidates;
        int proposed;  // index into the candidates; -1: none
    };
    // With 80 in office, a candidate of 80 is enough and 95 wins over 85, but 79 and 70 are both
    // too low and nobody is proposed. Without anyone in office there is no lower limit.
    const Case cases[] = {
        {"without a strategist the cleverest", -1, {60, 90, 75}, 1},
        {"as clever as the one in office is enough", 80, {75, 80}, 1},
        {"cleverer than the one in office", 80, {85, 95, 70}, 1},
        {"all below the one in office: nobody", 80, {79, 70}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one force, so the strategist of the case before is removed first.
        // Otherwise his intelligence would set the limit for the next.
        force->SetStrategist(nullptr);
        CPersonData* inOffice = nullptr;
        if (c.inOffice >= 0) {
            inOffice = Clever(40, c.inOffice);
            force->SetStrategist(inOffice);
        }
        std::vector<CPersonData*> candidates;
        for (std::size_t i = 0; i < c.candidates.size(); ++i) {
            // Candidates take record numbers from 60 on, clear of the 40 used for the one in
            // office.
            candidates.push_back(Clever(60 + static_cast<int>(i), c.candidates[i]));
        }
        COrderGunshiDlg dialog(PersonsOf(candidates));
        // Where nobody is proposed, these start values equal the expected ones. The check in
        // RunDialog that every step was played keeps such a case from passing without a look.
        const CPersonData* proposed = nullptr;
        const CPersonData* office = nullptr;
        bool execute = false;
        std::string shown;
        RunDialog<COrderGunshiDlg>(dialog, [&](COrderGunshiDlg& d) {
            proposed = CardPerson(d, COrderGunshiDlg::kNewCardId);
            office = CardPerson(d, COrderGunshiDlg::kInOfficeCardId);
            execute = Usable(d, COrderDlg::kExecuteId);
            shown = Text(d, COrderGunshiDlg::kNewIntelligenceId);
        });
        const CPersonData* expected =
            c.proposed >= 0 ? candidates[static_cast<std::size_t>(c.proposed)] : nullptr;
        EXPECT_EQ(proposed, expected);
        EXPECT_EQ(office, inOffice);
        // Execute can be used exactly when someone is proposed, and the intelligence plate is
        // empty otherwise.
        EXPECT_EQ(execute, expected != nullptr);
        EXPECT_EQ(shown, expected != nullptr
                             ? std::to_string(c.candidates[static_cast<std::size_t>(c.proposed)])
                             : "");
        EXPECT_EQ(dialog.GetResultPerson(), nullptr) << "a cancel hands nobody over";
    }
}

TEST_F(PersonnelOrderDlgTest, TheStrategistChosenInTheListIsHandedOver) {
    CPersonData* first = Clever(60, 90);
    // He is less clever than the first, who would be proposed. Choosing him shows that the list
    // overrides the proposal, even for a lower intelligence.
    CPersonData* second = Clever(61, 70);
    COrderGunshiDlg dialog(PersonsOf({first, second}));
    ordertest::OrderScript script;
    script.Click<COrderGunshiDlg>(COrderGunshiDlg::kChooseButtonId);
    PickOne(script, second);
    script.Click<COrderGunshiDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetResultPerson(), second);
}

// --- Reward -------------------------------------------------------------------------------

TEST_F(PersonnelOrderDlgTest, TwentyFiveRewardedOfficersTakeThreePages) {
    // Well above the 2500 that 25 rewards cost, so the limit on funds plays no part in this test.
    force->SetFunds(10000);
    std::vector<CPersonData*> officers;
    // Twenty-five officers at ten to a page make two full pages and one with five.
    for (int n = 50; n < 75; ++n) {
        officers.push_back(AddOfficer(n, n - 10));
    }
    ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureNarrow, 8, 160, 24), nullptr);
    ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureWide, 8, 160, 24), nullptr);
    COrderHoubiDlg dialog(PersonsOf(officers));
    ordertest::OrderScript script;
    script.Click<COrderHoubiDlg>(COrderHoubiDlg::kChooseButtonId);
    // All of them, more than the list shows at once.
    script.On<CKeldListDlg>("all", [&script](CKeldListDlg& d) {
        script.ClickItem(d, CKeldListDlg::kSelectAllId);
        return true;
    });
    script.Click<CKeldListDlg>(CKeldListDlg::kOkId);
    struct Page {
        std::string shown;
        bool previous;
        bool next;
    };
    std::vector<Page> pages;
    std::string cost;
    // Three looks with two page turns between them; the last round cancels. Each page is read
    // before the click that leaves it.
    for (int i = 0; i < 3; ++i) {
        script.Check<COrderHoubiDlg>("page", [&pages, &cost](COrderHoubiDlg& d) {
            pages.push_back({Text(d, COrderHoubiDlg::kPagePlateId),
                             Usable(d, COrderHoubiDlg::kPreviousPageId),
                             Usable(d, COrderHoubiDlg::kNextPageId)});
            cost = Text(d, COrderHoubiDlg::kFundsPlateId);
        });
        script.Click<COrderHoubiDlg>(i < 2 ? COrderHoubiDlg::kNextPageId : COrderDlg::kCancelId);
    }
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    // Stops here if a look is missing, since the three entries are read by index below.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].shown, "1/3");
    EXPECT_EQ(pages[1].shown, "2/3");
    EXPECT_EQ(pages[2].shown, "3/3");
    // The back button is off only on the first page and the forward button only on the last; on
    // page 2 both can be used.
    EXPECT_FALSE(pages[0].previous);
    EXPECT_TRUE(pages[1].previous && pages[2].previous);
    EXPECT_TRUE(pages[0].next && pages[1].next);
    EXPECT_FALSE(pages[2].next);
    // Cost over funds: 25 officers at 100 each make 2500 of the 10000. The cost covers everyone
    // chosen, not just the five on the last page.
    EXPECT_EQ(cost, "2500/10000");
    EXPECT_TRUE(dialog.GetResultList().IsEmpty()) << "a cancel hands nobody over";
}

TEST_F(PersonnelOrderDlgTest, TheFundsLimitHowManyMayBeRewarded) {
    // At 100 each, 450 pays for four rewards with 50 left over, while five would need 500.
    force->SetFunds(450);
    std::vector<CPersonData*> officers;
    for (int n = 50; n < 55; ++n) {
        officers.push_back(AddOfficer(n));
    }
    CPersonList four = PersonsOf({officers[0], officers[1], officers[2], officers[3]});
    CPersonList five = PersonsOf(officers);
    CPersonList none;
    // Asked directly, without a dialog: 1 means the funds suffice and 0 that they do not. An empty
    // list costs nothing and is accepted.
    EXPECT_EQ(COrderHoubiDlg::AffordsRewards(&four), 1);
    EXPECT_EQ(COrderHoubiDlg::AffordsRewards(&five), 0);
    EXPECT_EQ(COrderHoubiDlg::AffordsRewards(&none), 1);
}

TEST_F(PersonnelOrderDlgTest, WithFunds450TheListTakesFourRewardsNotFive) {
    force->SetFunds(450);
    std::vector<CPersonData*> officers;
    for (int n = 50; n < 55; ++n) {
        // Loyalties run from 50 to 54, so the officers can be told apart in any order the list
        // gives them.
        officers.push_back(AddOfficer(n, n));
    }
    COrderHoubiDlg dialog(PersonsOf(officers));
    ordertest::OrderScript script;
    script.Click<COrderHoubiDlg>(COrderHoubiDlg::kChooseButtonId);
    // The list refuses the fifth check.
    ToggleRowsThenOk(script, {officers[0], officers[1], officers[2], officers[3], officers[4]});
    script
        .Check<COrderHoubiDlg>("four chosen",
                               [](COrderHoubiDlg& d) {
                                   // Checked inside the running dialog: the refused fifth click
                                   // has not changed the four marks made before it, and the plate
                                   // shows 400 of the 450.
                                   EXPECT_EQ(d.GetChosenOfficers().GetCount(), 4);
                                   EXPECT_EQ(Text(d, COrderHoubiDlg::kFundsPlateId), "400/450");
                               })
        .Click<COrderHoubiDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetResultList().GetCount(), 4);
    // The one left out must be the officer clicked last, because the funds ran out in the order of
    // the clicks and not in the order of the rows.
    EXPECT_FALSE(dialog.GetResultList().Contains(officers[4]));
}

TEST_F(PersonnelOrderDlgTest, ALoneRewardCandidateIsChosenAtOnce) {
    // Enough for the one reward, with 200 to spare, so the lone candidate can be chosen without
    // meeting the limit.
    force->SetFunds(300);
    CPersonData* officer = AddOfficer(50, 70);
    COrderHoubiDlg dialog(PersonsOf({officer}));
    bool choose = true;
    std::string count;
    std::string cost;
    const CPersonData* card = nullptr;
    std::string row;
    EXPECT_EQ(RunDialog<COrderHoubiDlg>(
                  dialog,
                  [&](COrderHoubiDlg& d) {
                      choose = Usable(d, COrderHoubiDlg::kChooseButtonId);
                      count = Text(d, COrderHoubiDlg::kCountPlateId);
                      cost = Text(d, COrderHoubiDlg::kFundsPlateId);
                      card = CardPerson(d, COrderHoubiDlg::kCardId);
                      // Column 1 of the first row is the officer's loyalty, set to 70 above.
                      row = Cell(d, 1, 0);
                  },
                  COrderDlg::kExecuteId),
              1);
    EXPECT_FALSE(choose);
    // If the conversion failed, only "1" would be expected and the comparison would fail, so a
    // broken conversion does not pass unnoticed.
    EXPECT_EQ(count, "1" + platform::Utf8ToCp950("名").value_or(""));
    EXPECT_EQ(cost, "100/300");
    EXPECT_EQ(card, officer);
    EXPECT_EQ(row, "70");
    // Makes sure there is an entry before the head of the list is read.
    ASSERT_EQ(dialog.GetResultList().GetCount(), 1);
    EXPECT_EQ(dialog.GetResultList().GetHead(), officer);
}

// --- Execution ----------------------------------------------------------------------------

TEST_F(PersonnelOrderDlgTest, ALoneCandidateIsShownAtOnceWithHisValues) {
    CPersonData* captive = plain_->AddPerson(30, kStatusCaptive);
    // He belongs to the other force but is held in this force's building, so he is a prisoner here
    // and not an officer of the house.
    captive->SetHomeForce(other);
    home->AddCaptive(captive);
    captive->SetLoyalty(45);
    // A ruler's loyalty is stored as 256; his own text for it is shown as
    // it stands, never the number.
    std::string rulersLoyalty;
    ruler->GetParamText(rulersLoyalty, 81);
    // These two checks guard the expected value itself. If the ruler's text were empty or
    // contained 256, matching it on the plate would prove nothing.
    ASSERT_FALSE(rulersLoyalty.empty());
    ASSERT_EQ(rulersLoyalty.find("256"), std::string::npos);
    struct Case {
        std::string name;
        CPersonData* person;
        std::string loyalty;
    };
    const Case cases[] = {
        {"a captive", captive, "45"},
        {"a ruler", ruler, rulersLoyalty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; ++k) {
            // The abilities become 71, 72, 73 and 74. As no two are alike, plates that were mixed
            // up would show.
            c.person->SetAbility(k, 71 + k);
        }
        COrderShodanDlg dialog(PersonsOf({c.person}), force);
        bool choose = true;
        bool execute = false;
        std::vector<std::string> values;
        const CPersonData* card = nullptr;
        EXPECT_EQ(RunDialog<COrderShodanDlg>(dialog,
                                             [&](COrderShodanDlg& d) {
                                                 choose =
                                                     Usable(d, COrderShodanDlg::kChooseButtonId);
                                                 execute = Usable(d, COrderDlg::kExecuteId);
                                                 // Five plates in a row: the four abilities in their
                                                 // numbered order, then the loyalty.
                                                 for (int id = 1105; id <= 1109; ++id) {
                                                     values.push_back(Text(d, id));
                                                 }
                                                 card = CardPerson(d, COrderShodanDlg::kCardId);
                                             }),
                  2);
        // A lone candidate is chosen as the dialog opens, so there is nothing to choose and
        // execute can be used straight away. Cancelling still hands nobody back.
        EXPECT_FALSE(choose);
        EXPECT_TRUE(execute);
        EXPECT_EQ(card, c.person);
        EXPECT_EQ(values, (std::vector<std::string>{"71", "72", "73", "74", c.loyalty}));
        EXPECT_EQ(dialog.GetResultPerson(), nullptr);
        EXPECT_EQ(GetGameState().flagWordB & COrderShodanDlg::kExecutedFlag, 0)
            << "a cancel leaves the flag";
    }
}

TEST_F(PersonnelOrderDlgTest, TheCondemnedIsChosenAmongTheCaptives) {
    std::vector<CPersonData*> captives;
    // Three captives, so nobody is chosen beforehand and execute stays off until the list has been
    // used.
    for (int n = 30; n < 33; ++n) {
        CPersonData* captive = plain_->AddPerson(n, kStatusCaptive);
        captive->SetHomeForce(other);
        home->AddCaptive(captive);
        captives.push_back(captive);
    }
    COrderShodanDlg dialog(PersonsOf(captives), force);
    bool executeBefore = true;
    ordertest::OrderScript script;
    script
        .Check<COrderShodanDlg>(
            "nobody chosen yet",
            [&](COrderShodanDlg& d) { executeBefore = Usable(d, COrderDlg::kExecuteId); })
        .Click<COrderShodanDlg>(COrderShodanDlg::kChooseButtonId);
    // The last of the three is taken, so a dialog that fell back on the first captive would fail.
    PickOne(script, captives[2]);
    script.Click<COrderShodanDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(executeBefore);
    EXPECT_EQ(dialog.GetResultPerson(), captives[2]);
    // Execute sets the flag in the game state besides handing the person back; a cancel does
    // neither.
    EXPECT_NE(GetGameState().flagWordB & COrderShodanDlg::kExecutedFlag, 0);
    // The game state is shared beyond this dialog, so the flag is put out again. Another test here
    // expects to find it unset after a cancel.
    GetGameState().SetFlagsB(COrderShodanDlg::kExecutedFlag, false);
}

}  // namespace
