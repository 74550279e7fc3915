// The food trade and conscription dialogs, run modally on SDL's dummy
// video driver and driven as a player would: the officers' picker, the
// number entry, the dialog's own buttons; what the dialog hands over, and
// that a cancel leaves the world as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/domestic/order_baibai_dlg.h"
#include "commands/domestic/order_chouhei_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/help_tables.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using ordertest::OrderScript;

// Both ids come from the layout the three dialogs share, so one script can press them whichever
// kind is open.
constexpr int kOfficers = OfficerAmountLayout::kOfficersButton;
constexpr int kAmount = OfficerAmountLayout::kAmountButton;

// Which dialog a case runs.
enum class Kind { kPurchase, kSale, kConscription };

// The label goes into SCOPED_TRACE, so a failure inside a loop says which kind it belongs to.
// Conscription is the default branch; a further kind would carry its label until it gets a case
// here.
const char* Name(Kind kind) {
    switch (kind) {
        case Kind::kPurchase:
            return "purchase";
        case Kind::kSale:
            return "sale";
        default:
            return "conscription";
    }
}

// One dialog of any of the three kinds, with what the tests read of it.
struct AnyDialog {
    // Owned here and null until Make fills it. The three readers below dereference it, so they
    // must not be called once it has been reset.
    std::unique_ptr<COrderPersonDlg> dialog;

    // The amount while the dialog runs. Purchase and sale both pass the pointer cast to
    // COrderBaibaiDlg. Anything else goes to the reference cast, which throws std::bad_cast for a
    // dialog that is not a conscription instead of returning a wrong number.
    int Amount() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetAmount();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetAmount();
    }
    // The officers handed over, read after DoModal has returned. It comes back by reference, so
    // read it before the dialog is destroyed, as the cancel test does.
    const CPersonList& ResultList() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetResultList();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetResultList();
    }
    // The number handed over, as opposed to the one on display: after a cancel the tests expect 0
    // here even though 5 had been entered.
    int ResultValue() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetResultValue();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetResultValue();
    }
};

// The tests share one pattern: make a dialog, write the player's steps into an OrderScript, run
// DoModal, then ask Done whether the script was used up. The steps run inside DoModal, so whatever
// their lambdas capture by reference must live until it returns. DoModal gives 1 for execute and 2
// for cancel or close.
class OrderTradeDlgTest : public ordertest::OrderDlgTest {
protected:
    // The city's conscriptable population; the conscription rows count down from it, as in 3000 to
    // 2905 for 95 soldiers.
    static constexpr int kPopulation = 3000;
    // Index of the ability by which the conscription picker sorts, where the trades use politics.
    static constexpr int kLeadership = 0;

    void SetUp() override {
        // The base set-up comes first because home, plain_, ruler and officers are used right
        // below.
        OrderDlgTest::SetUp();
        // The close button's picture: four looks of 40 x 32 side by side.
        ASSERT_NE(AddPicture(COrderDlg::kClosePicture, 8, 160, 32), nullptr);
        // The fixture holds home by a more general type, and the conscriptable population belongs
        // to the city record.
        static_cast<CCityData*>(home)->SetConscriptable(kPopulation);
        // Two more officers, below the ruler in every ability, so that a
        // list of seven candidates exists.
        for (int i = 0; i < 2; ++i) {
            // The two get politics 30 and 20, under the ruler's 40, so a full list has officers on
            // both sides of him. Joining the garrison stations them in the city, and appending
            // them to officers lets Candidates reach them.
            CPersonData* officer = plain_->AddPerson(20 + i, kStatusOfficer);
            officer->SetAbility(kPoliticsAbility, 30 - 10 * i);
            home->Garrison().AddOfficer(officer);
            officers.push_back(officer);
        }
        // Leadership in the order of politics, so that both sorts agree.
        for (CPersonData* person : officers) {
            // The new officers are already in the vector, so they are covered too. With equal
            // numbers in both abilities, one expected order serves trades and conscription alike.
            person->SetAbility(kLeadership, person->GetAbility(kPoliticsAbility));
        }
        ruler->SetAbility(kLeadership, kRulerPolitics);
    }

    // The ruler and the first n - 1 officers, ruler first.
    CPersonList Candidates(int n) const {
        // Meant for n from 1 to 7. With 1 the loop does not run and the ruler stands alone; a
        // larger n than there are people would index past the end of officers, since nothing
        // checks it.
        CPersonList list;
        list.AddTail(ruler);
        for (int i = 0; i + 1 < n; ++i) {
            list.AddTail(officers[static_cast<std::size_t>(i)]);
        }
        return list;
    }

    // Several tests pass a temporary list that is gone before DoModal starts, so a dialog must
    // take what it needs from it in its constructor. The switch has no default: a kind without a
    // case would leave the pointer null.
    static AnyDialog Make(Kind kind, const CPersonList& candidates) {
        AnyDialog any;
        switch (kind) {
            case Kind::kPurchase:
                any.dialog = std::make_unique<COrderKounyuuDlg>(candidates);
                break;
            case Kind::kSale:
                any.dialog = std::make_unique<COrderBaikyakuDlg>(candidates);
                break;
            case Kind::kConscription:
                any.dialog = std::make_unique<COrderChouheiDlg>(candidates);
                break;
        }
        return any;
    }

    // The most the officers may trade or raise, as the flow counts it.
    int MaxFor(Kind kind, const CPersonList& chosen) const {
        // Computed from the world at the moment of the call, so funds, market rate and city must
        // already be as the dialog will find them. Conscription also needs the city, because its
        // limit depends on more than the officers.
        switch (kind) {
            case Kind::kPurchase:
                return GetMaxPurchase(chosen);
            case Kind::kSale:
                return GetMaxSale(chosen);
            default:
                return GetMaxConscription(static_cast<CCityData*>(home), chosen);
        }
    }

    // A vector of pointers lets gtest compare two lists by identity and order in one expectation,
    // whatever list class they came from.
    static std::vector<CGameData*> Records(const CKeldDataList& list) {
        return {list.begin(), list.end()};
    }

    // Takes the common base class, so the one helper reads plates and captions of any of the three
    // dialogs by id.
    static std::string Shown(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<CTextBase*>(dialog.GetItemObject(id)));
    }

    // The two numbers a preview row of the number entry ends with: the
    // value now and what the entered value makes of it.
    static std::pair<int, int> LastTwoNumbers(const std::string& text) {
        // Splitting at white space makes the row's label and spacing irrelevant: a row ending in
        // "5000 4997" gives {5000, 4997}. The last two words must begin with a number, or
        // std::stoi throws.
        std::istringstream words(text);
        std::vector<std::string> all;
        for (std::string word; words >> word;) {
            all.push_back(word);
        }
        // A row too short to hold two numbers gives a pair the tests do not expect, so it fails
        // the comparison instead of indexing before the start.
        if (all.size() < 2) {
            return {-1, -1};
        }
        return {std::stoi(all[all.size() - 2]), std::stoi(all.back())};
    }

    // The id of the help text a button currently carries. It changes with the dialog's state, so
    // call it inside a script step. An item of another type makes the reference cast throw.
    static int Explanation(COrderDlg& dialog, int id) {
        return dynamic_cast<CKeldTextBtn&>(*dialog.GetItemObject(id)).GetExplanationId();
    }
};

// For tests that treat the kinds alike; those with differing expectations keep their own case
// tables, which a new kind would have to join as well.
constexpr Kind kAllKinds[] = {Kind::kPurchase, Kind::kSale, Kind::kConscription};

// With a single candidate there is nothing to choose: he is chosen from the start, the officers'
// button is disabled, and execute works without any other click.
TEST_F(OrderTradeDlgTest, OneCandidateOpensChosenWithTheMaximumAndExecutesIt) {
    for (const Kind kind : kAllKinds) {
        SCOPED_TRACE(Name(kind));
        const CPersonList candidates = Candidates(1);
        const int most = MaxFor(kind, candidates);
        // A maximum of 0 would disable execute, and the script could not go on to press it.
        ASSERT_GT(most, 0);
        AnyDialog any = Make(kind, candidates);
        OrderScript script;
        script
            .Check<COrderPersonDlg>(
                "opened",
                [&](COrderPersonDlg& d) {
                    EXPECT_EQ(Records(d.GetChosen()), Records(candidates));
                    EXPECT_EQ(any.Amount(), most);
                    EXPECT_EQ(d.IsItemEnabled(kOfficers), 0);
                    EXPECT_NE(d.IsItemEnabled(kAmount), 0);
                    // The acting city's caption, as wide
                    // as its text: "命令設施　" + name + "　".
                    const int length = 12 + static_cast<int>(home->FullNameText().size());
                    // The 12 in length is the fixed part in bytes: six double-byte characters
                    // around the name. At 8 pixels a byte plus 32, a name of 4 bytes makes a
                    // caption 16 * 8 + 32 = 160 wide.
                    CVisualObject* caption = d.GetItemVisual(OfficerAmountLayout::kPlaceCaption);
                    ASSERT_NE(caption, nullptr);
                    EXPECT_EQ(caption->GetSprite()->GetWidth(), length * 8 + 32);
                    // 208 is the top of the dialog, so this is a position on the screen. The
                    // layout test checks the same offsets, 8 for trades and 0 for conscription,
                    // relative to the dialog.
                    EXPECT_EQ(caption->y_, 208 + (kind == Kind::kConscription ? 0 : 8));
                    EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                })
            .Click<COrderPersonDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Records(any.ResultList()), Records(candidates));
        EXPECT_EQ(any.ResultValue(), most);
    }
}

TEST_F(OrderTradeDlgTest,
       ThePickerOffersTheCandidatesByAbilityTakesAtMostFiveAndPutsTheRulerFirst) {
    struct Case {
        Kind kind;
        int candidates;
        // The lesser of the number of candidates and five, the number of rows in the officer
        // table.
        int maximum;
    };
    const Case cases[] = {
        {Kind::kPurchase, 3, 3},
        {Kind::kSale, 7, 5},
        {Kind::kConscription, 3, 3},
        {Kind::kConscription, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " of " + std::to_string(c.candidates));
        AnyDialog any = Make(c.kind, Candidates(c.candidates));
        // A value no case expects, so a check step that did not run shows up as a failure.
        int maximum = -1;
        std::vector<int> codes;
        std::vector<CGameData*> rows;
        OrderScript script;
        script
            .Check<COrderPersonDlg>(
                "nobody chosen", [](COrderPersonDlg& d) { EXPECT_TRUE(d.GetChosen().IsEmpty()); })
            .Click<COrderPersonDlg>(kOfficers)
            .Check<CKeldListDlg>("limit",
                                 [&](CKeldListDlg& l) {
                                     // The picker exists just while this step runs, so its limit,
                                     // columns and rows are copied out and compared after DoModal.
                                     maximum = l.GetMaximum();
                                     for (int i = 0; i < l.GetColumnCount(); ++i) {
                                         codes.push_back(l.GetColumnCode(i));
                                     }
                                     for (int i = 0; i < l.GetRowCount(); ++i) {
                                         rows.push_back(l.GetRows().GetRecord(i));
                                     }
                                 })
            // The ruler has less of every ability than these two.
            .PickRows({officers[1], ruler, officers[0]})
            .Check<COrderPersonDlg>(
                "ruler first",
                [&](COrderPersonDlg& d) {
                    // The rows were clicked as officers[1], ruler, officers[0]. By ability the
                    // ruler would come last of the three, so this order shows both the sorting and
                    // the ruler being moved to the front.
                    const std::vector<CGameData*> expected = {ruler, officers[0], officers[1]};
                    EXPECT_EQ(Records(d.GetChosen()), expected);
                    // The table shows the ability of the
                    // command ("%3d"; blanks show nothing).
                    auto& table = dynamic_cast<CKeldParamTable&>(
                        *d.GetItemObject(OfficerAmountLayout::kTable));
                    // The column comes first, then the row. Column 1 holds the ability: 40 for the
                    // ruler, 80 for the best officer. Row 3 lies beyond the three chosen and must
                    // be blank.
                    EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 0)), "40");
                    EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 1)), "80");
                    EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 3)), "");
                    auto& card = dynamic_cast<CKeldCardItemCtrl&>(
                        *d.GetItemObject(OfficerAmountLayout::kCard));
                    // The card follows the first of the chosen, not the row clicked first.
                    EXPECT_EQ(card.GetPerson(), ruler);
                    // Choosing officers for the first time sets the amount to the most they can
                    // handle together.
                    EXPECT_EQ(any.Amount(), MaxFor(c.kind, d.GetChosen()));
                })
            .Click<COrderPersonDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(any.dialog->DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(maximum, c.maximum);
        // After the name: the command's columns, its ability first.
        const std::vector<int> trade = {30, 22, 27, 28, 29, 162};
        const std::vector<int> conscription = {27, 22, 28, 29, 30, 162};
        // Must stop the test here, as begin() + 1 on an empty vector is undefined.
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(std::vector<int>(codes.begin() + 1, codes.end()),
                  c.kind == Kind::kConscription ? conscription : trade);
        // The candidates by that ability, highest first: the ruler's 40
        // stands between the four officers' and the last two's.
        std::vector<CGameData*> sorted;
        // For 7 candidates i runs from 0 to 5, and the ruler goes in at i == 4, between
        // officers[3] and officers[4]. For 3 candidates the loop ends after i == 1 without placing
        // him.
        for (int i = 0; i + 1 < c.candidates; ++i) {
            if (i == kOfficerCount) {
                sorted.push_back(ruler);
            }
            sorted.push_back(officers[static_cast<std::size_t>(i)]);
        }
        // Without the two weaker officers the ruler is last. The equality matters: with one
        // candidate more than kOfficerCount the loop stops just short of the index that would
        // insert him.
        if (c.candidates <= kOfficerCount + 1) {
            sorted.push_back(ruler);
        }
        EXPECT_EQ(rows, sorted);
    }
}

TEST_F(OrderTradeDlgTest, ChoosingTheSameOfficersKeepsATradeAmountButNotAConscription) {
    struct Case {
        Kind kind;
        // Whether a number typed by hand survives when the picker is confirmed with the same
        // officers.
        bool keepsHandAmount;
    };
    const Case cases[] = {
        {Kind::kPurchase, true},
        {Kind::kSale, true},
        {Kind::kConscription, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        AnyDialog any = Make(c.kind, Candidates(4));
        CPersonList pair;
        // The expected selections in order of ability; the ruler is a candidate but is not picked,
        // so no one is moved to the front.
        pair.AddTail(officers[0]);
        pair.AddTail(officers[1]);
        CPersonList three;
        three.AddTail(officers[0]);
        three.AddTail(officers[1]);
        three.AddTail(officers[2]);
        OrderScript script;
        // The picker is opened three times: to choose two officers, to confirm the same two, and
        // to add a third. The 7 typed in between differs from the maximum, which makes a kept
        // amount distinguishable from a recomputed one.
        script.Click<COrderPersonDlg>(kOfficers)
            .PickRows({officers[0], officers[1]})
            .Click<COrderPersonDlg>(kAmount)
            .EnterNumber(7)
            .Check<COrderPersonDlg>("entered",
                                    [&](COrderPersonDlg&) { EXPECT_EQ(any.Amount(), 7); })
            .Click<COrderPersonDlg>(kOfficers)
            // The same two stand checked: OK alone.
            .PickRows({})
            .Check<COrderPersonDlg>("same officers",
                                    [&](COrderPersonDlg& d) {
                                        EXPECT_EQ(Records(d.GetChosen()), Records(pair));
                                        // A trade leaves the 7 alone when the selection has not
                                        // changed, while a conscription goes back to the maximum
                                        // on any confirmed pick.
                                        EXPECT_EQ(any.Amount(),
                                                  c.keepsHandAmount ? 7 : MaxFor(c.kind, pair));
                                    })
            .Click<COrderPersonDlg>(kOfficers)
            .PickRows({officers[2]})
            .Check<COrderPersonDlg>("other officers",
                                    [&](COrderPersonDlg& d) {
                                        // The first two were still checked, so one click on
                                        // officers[2] makes three. A changed selection resets the
                                        // amount for trades as well.
                                        EXPECT_EQ(Records(d.GetChosen()), Records(three));
                                        EXPECT_EQ(any.Amount(), MaxFor(c.kind, three));
                                    })
            .Click<COrderPersonDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Records(any.ResultList()), Records(three));
        // What is handed over is the recomputed maximum, not the 7 typed earlier.
        EXPECT_EQ(any.ResultValue(), MaxFor(c.kind, three));
    }
}

TEST_F(OrderTradeDlgTest,
       TheNumberEntryOpensWhereTheCommandSaysWithItsPreviewsAndACancelKeepsTheAmount) {
    struct Case {
        Kind kind;
        // The entry opens at the maximum (trade) or at the amount.
        bool opensAtMaximum;
    };
    const Case cases[] = {
        {Kind::kPurchase, true},
        {Kind::kSale, true},
        {Kind::kConscription, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        const CPersonList candidates = Candidates(1);
        const int most = MaxFor(c.kind, candidates);
        AnyDialog any = Make(c.kind, candidates);
        // What the rows preview at the maximum: {now, after}.
        std::vector<std::pair<int, int>> previews;
        switch (c.kind) {
            case Kind::kPurchase:
                // Adding 9 before dividing by 10 rounds the cost up: 25 food cost 34 / 10 = 3
                // funds.
                previews = {{kFood, kFood + most}, {kFunds, kFunds - (most + 9) / 10}};
                break;
            case Kind::kSale:
                // A sale rounds down, so 25 food bring 2 funds and a remainder under 10 brings
                // nothing.
                previews = {{kFood, kFood - most}, {kFunds, kFunds + most / 10}};
                break;
            case Kind::kConscription:
                // Three rows here, against two for a trade: soldiers gained, population used up,
                // funds spent. The last two are held at 0 at the lowest.
                previews = {{1000, 1000 + most},
                            {kPopulation, std::max(0, kPopulation - most)},
                            {kFunds, std::max(0, kFunds - (most + 9) / 10)}};
                break;
        }
        int first = -1;
        int second = -1;
        OrderScript script;
        script.Click<COrderPersonDlg>(kAmount)
            .Check<CCalcDlg>("first",
                             [&](CCalcDlg& e) {
                                 first = e.GetValue();
                                 // Guards the index into previews. It leaves just this step, and
                                 // the script carries on with the next one.
                                 ASSERT_EQ(e.GetPreviewRowCount(),
                                           static_cast<int>(previews.size()));
                                 for (int row = 0; row < e.GetPreviewRowCount(); ++row) {
                                     // Both kinds open at the maximum this first time, so the rows
                                     // preview most before anything has been typed.
                                     EXPECT_EQ(LastTwoNumbers(e.PreviewText(row)),
                                               previews[static_cast<std::size_t>(row)])
                                         << row;
                                 }
                             })
            .EnterNumber(12)
            .Click<COrderPersonDlg>(kAmount)
            .Check<CCalcDlg>("second", [&](CCalcDlg& e) { second = e.GetValue(); })
            .CancelNumber()
            .Check<COrderPersonDlg>("kept", [&](COrderPersonDlg&) { EXPECT_EQ(any.Amount(), 12); })
            .Click<COrderPersonDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(any.dialog->DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(first, most);
        // The cancelled second entry must not touch the amount, which the step named "kept" finds
        // still at 12.
        EXPECT_EQ(second, c.opensAtMaximum ? most : 12);
    }
}

TEST_F(OrderTradeDlgTest, ExecuteExplainsWhyItIsUnusable) {
    struct Case {
        Kind kind;
        int candidates;
        // Funds 0 leave a purchase and a conscription nothing to do.
        int funds;
        // The reason depends on what is lacking: 7936 while nobody is chosen, 8057 or 8056 when
        // someone is chosen but the amount can only be 0. A sale spends no funds, so it has no
        // such case.
        int unusableId;
        // Compared after an officer has been picked, so it matters for the cases with two
        // candidates.
        int usableId;
    };
    const Case cases[] = {
        {Kind::kPurchase, 2, kFunds, 7936, 8289},     {Kind::kSale, 2, kFunds, 7936, 8290},
        {Kind::kConscription, 2, kFunds, 7936, 8111}, {Kind::kPurchase, 1, 0, 8057, 8289},
        {Kind::kConscription, 1, 0, 8056, 8111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " of " + std::to_string(c.candidates));
        // Has to come before the dialog is made, because a lone candidate's maximum already stands
        // when it opens.
        force->SetFunds(c.funds);
        AnyDialog any = Make(c.kind, Candidates(c.candidates));
        OrderScript script;
        script.Check<COrderPersonDlg>("opened", [&](COrderPersonDlg& d) {
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
            EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId), c.unusableId);
            EXPECT_EQ(Explanation(d, COrderDlg::kCancelId), 8071);
            EXPECT_EQ(Explanation(d, kOfficers), 8067);
            // A lone candidate is chosen at once and shows an amount of 0. With two, nobody is
            // chosen yet, so the amount button is disabled too and gives the same reason as
            // execute.
            if (c.candidates == 1) {
                EXPECT_EQ(any.Amount(), 0);
            } else {
                EXPECT_EQ(d.IsItemEnabled(kAmount), 0);
                EXPECT_EQ(Explanation(d, kAmount), 7936);
            }
        });
        // Picking one officer must change the explanations along with the enabled state; the funds
        // are sufficient in these cases.
        if (c.candidates > 1) {
            script.Click<COrderPersonDlg>(kOfficers)
                .PickRows({officers[0]})
                .Check<COrderPersonDlg>("chosen", [&](COrderPersonDlg& d) {
                    EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                    EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId), c.usableId);
                    EXPECT_EQ(Explanation(d, kAmount), c.kind == Kind::kConscription ? 8068 : 8083);
                });
        }
        script.Click<COrderPersonDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(any.dialog->DoModal(), 2);
        EXPECT_TRUE(script.Done());
        // The force outlives the pass, so its funds are put back to what the fixture set.
        force->SetFunds(kFunds);
    }
}

TEST_F(OrderTradeDlgTest, ThePlatesShowWhatTheAmountCostsAndBrings) {
    struct Case {
        Kind kind;
        int amount;
        // The plates of the three rows (1105-1107); empty: not looked at.
        std::string rows[3];
    };
    // Given as bytes, so the comparison does not depend on the encoding of this source file.
    const std::string arrow = "\xa1\xf7";
    const Case cases[] = {
        // 25 food at 10 a unit of funds: 3 funds (rounded up), 2 funds
        // (rounded down).
        {Kind::kPurchase, 25, {"20000" + arrow + "20025", "5000" + arrow + "4997", ""}},
        {Kind::kSale, 25, {"20000" + arrow + "19975", "5000" + arrow + "5002", ""}},
        // 95 soldiers cost 10 funds, 90 cost 9.
        {Kind::kConscription,
         95,
         {"1000" + arrow + "1095", "3000" + arrow + "2905", "5000" + arrow + "4990"}},
        {Kind::kConscription,
         90,
         {"1000" + arrow + "1090", "3000" + arrow + "2910", "5000" + arrow + "4991"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " " + std::to_string(c.amount));
        AnyDialog any = Make(c.kind, Candidates(1));
        OrderScript script;
        script.Click<COrderPersonDlg>(kAmount)
            .EnterNumber(c.amount)
            .Check<COrderPersonDlg>(
                "plates",
                [&](COrderPersonDlg& d) {
                    // This plate carries the bare number, while the row plates show the value
                    // before and after with the arrow between.
                    EXPECT_EQ(Shown(d, OfficerAmountLayout::kAmountPlate),
                              std::to_string(c.amount));
                    for (int row = 0; row < 3; ++row) {
                        // A trade's third row shows the market rate instead of a before and after;
                        // the market rate test reads that one.
                        if (!c.rows[row].empty()) {
                            EXPECT_EQ(Shown(d, OfficerAmountLayout::kFirstRowPlate + row),
                                      c.rows[row])
                                << row;
                        }
                    }
                })
            .Click<COrderPersonDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_TRUE(script.Done());
        // The number typed is handed over as it is, although the dialog had opened with the
        // maximum.
        EXPECT_EQ(any.ResultValue(), c.amount);
    }
}

TEST_F(OrderTradeDlgTest, TheDialogsLayTheirControlsOutWithTheirTexts) {
    struct Placed {
        int id;
        int type;
        int x;
        int y;
        // -1: not looked at.
        int width;
        int height;
    };
    struct Case {
        Kind kind;
        // The id the dialog reports for itself, which is also what leads to its help topic.
        std::uint32_t key;
        int helpTopic;
        int captionY;
        // Rows 1101-1103 and button 1001.
        std::string rows[3];
        std::string command;
        std::string ability;
    };
    const std::string food = "\xa7\x4c\xc2\xb3";
    const std::string funds = "\xb8\xea\xaa\xf7";
    const std::string politics = "\xac\x46\xaa\x76";
    const Case cases[] = {
        {Kind::kPurchase,
         207,
         46,
         8,
         {food, funds, "\xa5\xab\xbb\xf9"},
         "\xb6\x52\xb6\x69",
         politics},
        {Kind::kSale, 208, 47, 8, {food, funds, "\xa5\xab\xbb\xf9"}, "\xbd\xe6\xa5\x58", politics},
        {Kind::kConscription,
         205,
         10,
         0,
         {"\xa4\x68\xa7\x4c", "\xa7\x4c\xa7\xd0\xa4\x48\xa4\x66", funds},
         "\xbc\x78\xa7\x4c",
         "\xb2\xce\xb2\x76"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        // Built anew for each kind because the caption's y differs; the other positions are common
        // to the three dialogs.
        const Placed placed[] = {
            {1100, 65, 0, c.captionY, -1, 32}, {1101, 64, 0, 240, 96, 32},
            {1102, 64, 0, 280, 96, 32},        {1103, 64, 0, 320, 96, 32},
            {1104, 68, 104, 200, 64, 32},      {1105, 68, 104, 240, 136, 32},
            {1106, 68, 104, 280, 136, 32},     {1107, 68, 104, 320, 136, 32},
            {1000, 26, 0, 48, 104, 40},        {1001, 26, 0, 200, 104, 40},
            {2600, 70, 0, 40, 464, -1},        {2560, 39, 104, 48, 360, 144},
            {2200, 21, 256, 56, -1, -1},
        };
        AnyDialog any = Make(c.kind, Candidates(2));
        COrderPersonDlg& dialog = *any.dialog;
        // Made without a modal run, the dialog goes while its window still
        // shows its controls.
        ASSERT_NE(dialog.Create(), 0);
        // Two candidates leave nobody chosen, so what follows is the dialog in its opening state.
        EXPECT_EQ(dialog.GetDialogId(), c.key);
        EXPECT_EQ(HelpTopicOfDialog(dialog.GetDialogId()), c.helpTopic);
        // The dialog's place on the screen; the x and y in the table above count from its top left
        // corner.
        const DibRect& rect = dialog.GetDialogRect();
        EXPECT_EQ(rect.left, 280);
        EXPECT_EQ(rect.top, 208);
        EXPECT_EQ(rect.right - rect.left, 464);
        EXPECT_EQ(rect.bottom - rect.top, 352);
        for (const Placed& p : placed) {
            SCOPED_TRACE(p.id);
            const DialogItem* item = dialog.FindItem(p.id);
            // Stops before the null pointer would be dereferenced; the trace names the id that is
            // absent.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(LayoutItemType(*item), p.type);
            EXPECT_EQ(item->x, p.x);
            EXPECT_EQ(item->y, p.y);
            if (p.width != -1) {
                EXPECT_EQ(LayoutItemWidth(*item), p.width);
            }
            if (p.height != -1) {
                EXPECT_EQ(LayoutItemHeight(*item), p.height);
            }
        }
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Shown(dialog, OfficerAmountLayout::kFirstRowCaption + row), c.rows[row])
                << row;
        }
        // A button keeps its text in a caption object of its own, so it is read through GetCaption
        // and not with Shown.
        const auto caption = [&](int id) {
            return keldtest::ShownText(
                dynamic_cast<CTextBtn&>(*dialog.GetItemObject(id)).GetCaption());
        };
        EXPECT_EQ(caption(kOfficers), "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e");
        EXPECT_EQ(caption(kAmount), c.command);
        // The officer table: five rows, the name and the command's ability
        // under their headers, the third column left to the card.
        auto& table =
            dynamic_cast<CKeldParamTable&>(*dialog.GetItemObject(OfficerAmountLayout::kTable));
        EXPECT_EQ(table.GetRows(), 5);
        EXPECT_EQ(table.GetColumns(), 3);
        // The name column is 80 wide and the ability column 144 - 80 = 64.
        EXPECT_EQ(table.ColumnLeft(1), 80);
        EXPECT_EQ(table.ColumnLeft(2), 144);
        EXPECT_EQ(keldtest::ShownText(table.GetHeader(0)), "\xaa\x5a\xb1\x4e");
        EXPECT_EQ(keldtest::ShownText(table.GetHeader(1)), c.ability);
    }
}

TEST_F(OrderTradeDlgTest, AMarketRateBelowOneTradesAtOne) {
    struct Case {
        Kind kind;
        // Values below 1 count as 1, both in the rate shown and in the sum charged or paid.
        int rate;
        // The market plate (1107) and the funds plate (1106) after 25 food.
        std::string market;
        std::string funds;
    };
    // In marketHead below, the literal is split before the 1 because a hex escape takes in the hex
    // digits that follow it; joined up, the digit would become part of the escape.
    const std::string arrow = "\xa1\xf7";
    // 資金1可換兵糧
    const std::string marketHead =
        "\xb8\xea\xaa\xf7"
        "1\xa5i\xb4\xab\xa7L\xc2\xb3";
    // At 10 the 25 food cost 3 funds, leaving 4997. At 0 they cost 25, leaving 4975, and a sale
    // brings 25, making 5025. The rate of -4 must give the same as 0, neither a division by zero
    // nor a negative price.
    const Case cases[] = {
        {Kind::kPurchase, 10, marketHead + "10", "5000" + arrow + "4997"},
        {Kind::kPurchase, 0, marketHead + "1", "5000" + arrow + "4975"},
        {Kind::kSale, 0, marketHead + "1", "5000" + arrow + "5025"},
        {Kind::kSale, -4, marketHead + "1", "5000" + arrow + "5025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " at " + std::to_string(c.rate));
        // The rate is part of the global game state and is set before the dialog is made, so the
        // opening amount is worked out with it too.
        GetGameState().marketRate = c.rate;
        AnyDialog any = Make(c.kind, Candidates(1));
        OrderScript script;
        script.Click<COrderPersonDlg>(kAmount)
            .EnterNumber(25)
            .Check<COrderPersonDlg>(
                "plates",
                [&](COrderPersonDlg& d) {
                    // Third row plate for the market, second for the funds. The head of the market
                    // text is constant and the effective rate follows it.
                    EXPECT_EQ(Shown(d, OfficerAmountLayout::kFirstRowPlate + 2), c.market);
                    EXPECT_EQ(Shown(d, OfficerAmountLayout::kFirstRowPlate + 1), c.funds);
                })
            .Click<COrderPersonDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(any.dialog->DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
    // The last case leaves -4 in the global state, which would outlast this loop.
    GetGameState().marketRate = kMarketRate;
}

TEST_F(OrderTradeDlgTest, AMarchingCandidateOpensChosenWithoutSoldiersToRaise) {
    // The only candidate leads a unit out on a mission from the city: he
    // is no longer stationed there.
    CPersonData* leader = plain_->AddPerson(30, kStatusOfficer);
    CUnitData* unit = plain_->AddUnit(0, force, leader, 500, 8, 8);
    unit->SetHome(home);
    // The mission flag is what marks the unit as being out.
    unit->SetFlags(CUnitData::kFlagMission, true);
    CPersonList candidates;
    candidates.AddTail(leader);
    // One kind is enough here, so the dialog is used directly and its own class serves in the
    // script steps.
    COrderChouheiDlg dialog(candidates);
    OrderScript script;
    script
        .Check<COrderChouheiDlg>("opened",
                                 [&](COrderChouheiDlg& d) {
                                     // Being the lone candidate still makes him chosen, although
                                     // he can raise nobody.
                                     EXPECT_EQ(Records(d.GetChosen()), Records(candidates));
                                     EXPECT_EQ(d.GetAmount(), 0);
                                     // An amount of 0 leaves the plate blank instead of showing
                                     // "0".
                                     EXPECT_EQ(Shown(d, OfficerAmountLayout::kAmountPlate), "");
                                     EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                     // The same explanation as for a conscription without funds:
                                     // someone is chosen, but there is nothing to do.
                                     EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId), 8056);
                                 })
        .Click<COrderChouheiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
}

TEST_F(OrderTradeDlgTest, CancelOrCloseLeaveTheWorldAndEveryLinkWordAsTheyWere) {
    for (const Kind kind : kAllKinds) {
        // The close button has to behave exactly like cancel, down to the return value of 2.
        for (const int button : {COrderDlg::kCancelId, COrderDlg::kCloseId}) {
            SCOPED_TRACE(std::string(Name(kind)) + " " + std::to_string(button));
            const CPersonList candidates = Candidates(4);
            // Distinct values, 11 to 14 for the four candidates, so that a word cleared,
            // overwritten or swapped by the lists is noticed.
            int word = 11;
            for (CGameData* person : candidates) {
                person->SetLinkWord(word++);
            }
            // Both snapshots are taken after the words are set and before the dialog exists, so
            // changes made by its constructor count as well.
            const std::vector<std::uint8_t> stream = SaveStream();
            const std::vector<std::int32_t> words = LinkWords();
            AnyDialog any = Make(kind, candidates);
            OrderScript script;
            // The steps go through the picker and the number entry first, so their traces in the
            // world are covered too, not just those of a dialog closed untouched.
            script.Click<COrderPersonDlg>(kOfficers)
                .PickRows({officers[0], officers[2]})
                .Click<COrderPersonDlg>(kAmount)
                .EnterNumber(5)
                .Click<COrderPersonDlg>(button);
            EXPECT_EQ(any.dialog->DoModal(), 2);
            EXPECT_TRUE(script.Done());
            // Officers and an amount of 5 had been accepted inside the dialog, yet nothing of them
            // may be handed over.
            EXPECT_TRUE(any.ResultList().IsEmpty());
            EXPECT_EQ(any.ResultValue(), 0);
            // Destroyed before the comparison, so that whatever its destructor does or restores is
            // part of what is checked.
            any.dialog.reset();
            // Compared inside EXPECT_TRUE, which keeps a failure from printing two whole byte
            // streams.
            EXPECT_TRUE(SaveStream() == stream);
            EXPECT_EQ(LinkWords(), words);
        }
    }
}

}  // namespace
