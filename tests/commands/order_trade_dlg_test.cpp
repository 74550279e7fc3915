// The food trade and conscription dialogs, run modally on SDL's dummy
// video driver and driven as a player would: the officers' picker, the
// number entry, the dialog's own buttons; what the dialog hands over, and
// that a cancel leaves the world as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/order_baibai_dlg.h"
#include "commands/order_chouhei_dlg.h"
#include "framework/virtual_window.h"
#include "game/flow/city_commands.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/save_file.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/shown_text.h"
#include "ui/calc_dlg.h"
#include "ui/keld_list_dlg.h"

namespace {

using modalsteps::Push;

// Runs each case as a script: the test queues steps, then DoModal blocks while they play, so the
// whole script must be queued before that call. A step names the dialog type it acts on, which
// lets one queue lead from the order dialog into the picker or number entry and back. Steps often
// capture the test's locals by reference, which works because those locals outlive DoModal. Live
// values are read inside steps and handed-over results after DoModal, which returns 1 for an
// execution and 2 for a cancel or close. The expected maxima come from the game's own functions,
// not from fixed numbers.
constexpr int kLine = CGameListDlg::kFirstLineId;
constexpr int kOfficers = OfficerAmountLayout::kOfficersButton;
constexpr int kAmount = OfficerAmountLayout::kAmountButton;

// Which dialog a case runs.
enum class Kind { kPurchase, kSale, kConscription };

// Used only to label failures; the default branch stands for conscription, so a further kind would
// be reported under that name until it gets its own case.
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
    std::unique_ptr<COrderPersonDlg> dialog;

    // The pointer cast yields null for a conscription dialog, and control falls through to the
    // reference cast, which throws std::bad_cast if the dialog is of neither type. This is the
    // live amount, so steps read it while the dialog is still running.
    int Amount() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetAmount();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetAmount();
    }
    // The reference points into the dialog, so it must be read before the dialog is destroyed.
    const CPersonList& ResultList() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetResultList();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetResultList();
    }
    // What the dialog hands over at its end, unlike Amount: after a cancel it is 0 even if an
    // amount had been entered.
    int ResultValue() const {
        if (auto* trade = dynamic_cast<COrderBaibaiDlg*>(dialog.get())) {
            return trade->GetResultValue();
        }
        return dynamic_cast<COrderChouheiDlg&>(*dialog).GetResultValue();
    }
};

class OrderTradeDlgTest : public modalsteps::ModalStepsTest {
protected:
    // The plates test spells these starting values out in its expected strings, such as 5000 for
    // the food and 3000 for the population, so a change here needs a change there.
    static constexpr int kFunds = 1000;
    static constexpr int kFood = 5000;
    static constexpr int kRate = 10;
    static constexpr int kPopulation = 3000;
    static constexpr int kGarrisonSoldiers = 1000;

    void SetUp() override {
        ModalStepsTest::SetUp();
        world.emplace(20, 20);
        ruler = world->AddPerson(0, kStatusRuler, 40);
        force = world->AddForce(0, ruler);
        // The cast is unchecked and relies on this call making a city record.
        city = static_cast<CCityData*>(world->AddBuilding(0, force, 0, 5, 5, kGarrisonSoldiers));
        city->SetConscriptable(kPopulation);
        city->Garrison().AddOfficer(ruler);
        // 30 lies below the 51 to 56 the officers get for the same ability, so when the ruler
        // heads a chosen list it cannot be his ability that put him there.
        ruler->SetAbility(3, 30);
        // Officers 1..6: leadership and politics rise with the number.
        for (int n = 1; n <= 6; ++n) {
            CPersonData* officer = world->AddPerson(n, kStatusOfficer, 50 + n);
            officer->SetAbility(3, 50 + n);
            city->Garrison().AddOfficer(officer);
            // The vector counts from 0 and the people from 1: officers[0] is person 1 with 51,
            // officers[5] is person 6 with 56.
            officers.push_back(officer);
        }
        force->SetFunds(kFunds);
        force->SetFood(kFood);
        GetGameState().marketRate = kRate;
    }

    // The ruler and the first n - 1 officers, ruler first.
    CPersonList Candidates(int n) const {
        // For n = 3 the list is the ruler, officers[0] and officers[1]; for n = 1 it is the ruler
        // alone. With six officers n may be at most 7, since a larger value would index past the
        // vector.
        CPersonList list;
        list.AddTail(ruler);
        for (int i = 0; i + 1 < n; ++i) {
            list.AddTail(officers[static_cast<std::size_t>(i)]);
        }
        return list;
    }

    // There is no default branch, so a new kind must be added here too, or the returned dialog
    // pointer stays null.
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
    int MaxFor(Kind kind, const CPersonList& officersChosen) const {
        // Reads the world as it stands at the call, so the funds and food a case needs must be set
        // before. The city matters only for conscription.
        switch (kind) {
            case Kind::kPurchase:
                return GetMaxPurchase(officersChosen);
            case Kind::kSale:
                return GetMaxSale(officersChosen);
            default:
                return GetMaxConscription(city, officersChosen);
        }
    }

    // Copies the pointers in list order, so comparing two results checks which records are listed
    // and in what order, not their contents.
    static std::vector<CGameData*> Records(const CKeldDataList& list) {
        return {list.begin(), list.end()};
    }

    static std::string Shown(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<CTextBase*>(dialog.GetItemObject(id)));
    }

    // The reference cast throws std::bad_cast when the item is some other kind of control.
    static int Explanation(COrderDlg& dialog, int id) {
        return dynamic_cast<CKeldTextBtn&>(*dialog.GetItemObject(id)).GetExplanationId();
    }

    // A click on a button the player can use. It is posted: a button that
    // opens a dialog of its own runs it after the step, so that the steps
    // that follow act on that dialog.
    static void Click(COrderDlg& dialog, int id) {
        // A failed ASSERT returns from Click alone: nothing is posted, but the step that called it
        // carries on.
        ASSERT_NE(dialog.IsItemEnabled(id), 0) << "button " << id << " is unusable";
        VwPostMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND, static_cast<platform::WPARAM>(id),
                      0);
    }

    // Steps of the person list: check the rows of |records| on its page,
    // then OK.
    static void PushPick(std::vector<CPersonData*> records, int* maximum = nullptr) {
        // The records are captured by value because the step runs long after this call has
        // returned. |maximum| is only a pointer, so its target must live until DoModal is over.
        Push<CKeldListDlg>([records, maximum](CKeldListDlg& d) {
            if (maximum != nullptr) {
                *maximum = d.GetMaximum();
            }
            for (CPersonData* record : records) {
                bool found = false;
                // Only the eight rows of the current page are searched. A record further down is
                // not scrolled to and fails the check below.
                for (int line = 0; line < 8 && !found; ++line) {
                    if (d.GetRows().GetRecord(d.GetRowRange().GetFirst() + line) == record) {
                        // The command id follows the row's place on the page, not the record's
                        // place in the list. A click toggles the row, so naming a preselected
                        // person unchecks him.
                        d.NotifyCommand(kLine + line);
                        found = true;
                    }
                }
                EXPECT_TRUE(found) << "no row for person " << record->GetIndex();
            }
        });
        Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
    }

    // Steps of the number entry: |digits| typed over a cleared value, then
    // OK; the value it opened with in |opened|.
    static void PushNumber(const std::string& digits, int* opened = nullptr) {
        Push<CCalcDlg>([digits, opened](CCalcDlg& d) {
            if (opened != nullptr) {
                *opened = d.GetValue();
            }
            // The entry opens with a value already in it, so it is cleared to make |digits| the
            // whole number.
            d.NotifyCommand(CCalcDlg::kClear);
            for (char c : digits) {
                // Relies on the ten digit ids being consecutive: '7' - '0' is 7, giving kDigit0 +
                // 7. The string must hold digits only.
                d.NotifyCommand(CCalcDlg::kDigit0 + (c - '0'));
            }
            d.NotifyCommand(CCalcDlg::kOk);
        });
    }

    // A step on the order dialog.
    static void PushOn(std::function<void(COrderPersonDlg&)> step) {
        // Typed on the common base class, so one step serves all three kinds.
        Push<COrderPersonDlg>(std::move(step));
    }

    std::optional<fixtures::SmallWorld> world;
    // These pointers refer to records made through |world| and are filled in SetUp; the fixture
    // never deletes them itself.
    CPersonData* ruler = nullptr;
    CForceData* force = nullptr;
    CCityData* city = nullptr;
    std::vector<CPersonData*> officers;
};

constexpr Kind kAllKinds[] = {Kind::kPurchase, Kind::kSale, Kind::kConscription};

TEST_F(OrderTradeDlgTest, OneCandidateOpensChosenWithTheMaximumAndExecutesIt) {
    for (const Kind kind : kAllKinds) {
        SCOPED_TRACE(Name(kind));
        const CPersonList candidates = Candidates(1);
        const int most = MaxFor(kind, candidates);
        // A maximum of 0 would leave Execute disabled and the equality checks below with little to
        // prove.
        ASSERT_GT(most, 0);
        AnyDialog any = Make(kind, candidates);
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(Records(d.GetChosen()), Records(candidates));
            EXPECT_EQ(any.Amount(), most);
            // With a single candidate there is nobody else to pick, so the officers' button is off
            // while the other two work.
            EXPECT_EQ(d.IsItemEnabled(kOfficers), 0);
            EXPECT_NE(d.IsItemEnabled(kAmount), 0);
            EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
            Click(d, COrderDlg::kExecuteId);
        });
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_EQ(Records(any.ResultList()), Records(candidates));
        EXPECT_EQ(any.ResultValue(), most);
    }
}

TEST_F(OrderTradeDlgTest, ThePickerTakesAtMostFiveAndPutsTheRulerFirst) {
    struct Case {
        Kind kind;
        int candidates;
        // The smaller of the candidate count and five: 3 of 3, but 5 of 7.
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
        const CPersonList candidates = Candidates(c.candidates);
        AnyDialog any = Make(c.kind, candidates);
        // Starts at a value the picker cannot report, so a picker step that never ran shows up as
        // a mismatch.
        int maximum = -1;
        PushOn([](COrderPersonDlg& d) {
            EXPECT_TRUE(d.GetChosen().IsEmpty());
            Click(d, kOfficers);
        });
        // The ruler has the least ability of all, the officers more the
        // higher their number.
        PushPick({officers[0], ruler, officers[1]}, &maximum);
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(maximum, c.maximum);
            // The rows were clicked as officer 1, ruler, officer 2. The result puts the ruler
            // first despite his 30, then the officers by falling ability, 52 before 51, so click
            // order plays no part.
            const std::vector<CGameData*> expected = {ruler, officers[1], officers[0]};
            EXPECT_EQ(Records(d.GetChosen()), expected);
            EXPECT_EQ(any.Amount(), MaxFor(c.kind, d.GetChosen()));
            d.NotifyCommand(COrderDlg::kCancelId);
        });
        EXPECT_EQ(any.dialog->DoModal(), 2);
    }
}

TEST_F(OrderTradeDlgTest, ChoosingTheSameOfficersKeepsATradeAmountButNotAConscription) {
    struct Case {
        Kind kind;
        bool keepsHandAmount;
    };
    const Case cases[] = {
        {Kind::kPurchase, true},
        {Kind::kSale, true},
        {Kind::kConscription, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        AnyDialog any = Make(c.kind, Candidates(3));
        // The expected sets: |pair| is the choice confirmed twice, and |one| is what remains once
        // officers[0] is unchecked.
        CPersonList pair;
        pair.AddTail(officers[1]);
        pair.AddTail(officers[0]);
        CPersonList one;
        one.AddTail(officers[1]);
        PushOn([](COrderPersonDlg& d) { Click(d, kOfficers); });
        PushPick({officers[0], officers[1]});
        PushOn([](COrderPersonDlg& d) { Click(d, kAmount); });
        PushNumber("7");
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(any.Amount(), 7);
            Click(d, kOfficers);
        });
        // The same two, preselected: OK alone.
        PushPick({});
        PushOn([&](COrderPersonDlg& d) {
            // Confirming an unchanged set leaves a trade at the typed 7, while a conscription goes
            // back to the maximum for the pair.
            EXPECT_EQ(any.Amount(), c.keepsHandAmount ? 7 : MaxFor(c.kind, pair));
            Click(d, kOfficers);
        });
        // Another set: one of the two unchecked.
        PushPick({officers[0]});
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(Records(d.GetChosen()), Records(one));
            // A changed set resets the amount for every kind, so here the typed 7 is gone from
            // trades as well.
            EXPECT_EQ(any.Amount(), MaxFor(c.kind, one));
            Click(d, COrderDlg::kExecuteId);
        });
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_EQ(Records(any.ResultList()), Records(one));
        EXPECT_EQ(any.ResultValue(), MaxFor(c.kind, one));
    }
}

TEST_F(OrderTradeDlgTest, TheNumberEntryStartsWhereTheCommandSaysAndACancelKeepsTheAmount) {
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
        int first = -1;
        int second = -1;
        PushOn([](COrderPersonDlg& d) { Click(d, kAmount); });
        PushNumber("12", &first);
        PushOn([](COrderPersonDlg& d) { Click(d, kAmount); });
        Push<CCalcDlg>([&](CCalcDlg& d) {
            second = d.GetValue();
            // Typed and then cancelled, so the 3 must not reach the dialog: the next step still
            // expects 12.
            d.NotifyCommand(CCalcDlg::kDigit0 + 3);
            d.NotifyCommand(CCalcDlg::kCancel);
        });
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(any.Amount(), 12);
            d.NotifyCommand(COrderDlg::kCancelId);
        });
        EXPECT_EQ(any.dialog->DoModal(), 2);
        EXPECT_EQ(first, most);
        // The first opening cannot tell the two rules apart, because a lone candidate starts with
        // the amount at the maximum. Only after 12 is entered do they differ: a trade opens at the
        // maximum again, a conscription at 12.
        EXPECT_EQ(second, c.opensAtMaximum ? most : 12);
    }
}

TEST_F(OrderTradeDlgTest, ExecuteExplainsWhyItIsUnusable) {
    struct Case {
        Kind kind;
        int candidates;
        // Funds 0 leave a purchase and a conscription nothing to do.
        int funds;
        // Execute is unusable for two reasons here: with two candidates nobody is chosen yet
        // (7936), and with one candidate and no funds the amount is 0 (8057 or 8056).
        int unusableId;
        int usableId;
    };
    const Case cases[] = {
        {Kind::kPurchase, 2, kFunds, 7936, 8289},     {Kind::kSale, 2, kFunds, 7936, 8290},
        {Kind::kConscription, 2, kFunds, 7936, 8111}, {Kind::kPurchase, 1, 0, 8057, 8289},
        {Kind::kConscription, 1, 0, 8056, 8111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " of " + std::to_string(c.candidates));
        force->SetFunds(c.funds);
        AnyDialog any = Make(c.kind, Candidates(c.candidates));
        PushOn([&](COrderPersonDlg& d) {
            // The explanations are set on the dialog's idle steps.
            d.OnIdle();
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
            EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId), c.unusableId);
            EXPECT_EQ(Explanation(d, COrderDlg::kCancelId), 8071);
            EXPECT_EQ(Explanation(d, kOfficers), 8067);
            // A lone candidate is already chosen and there is nothing left to pick, so this script
            // ends here with a cancel.
            if (c.candidates == 1) {
                EXPECT_EQ(any.Amount(), 0);
                d.NotifyCommand(COrderDlg::kCancelId);
                return;
            }
            EXPECT_EQ(d.IsItemEnabled(kAmount), 0);
            EXPECT_EQ(Explanation(d, kAmount), 7936);
            Click(d, kOfficers);
        });
        // Queued only for cases whose first step opened the picker; in the others the dialog has
        // closed by then and these steps would be left over.
        if (c.candidates > 1) {
            PushPick({officers[0]});
            PushOn([&](COrderPersonDlg& d) {
                // The choice has changed since the last idle step, so another is needed before the
                // explanations are read.
                d.OnIdle();
                EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                EXPECT_EQ(Explanation(d, COrderDlg::kExecuteId), c.usableId);
                EXPECT_EQ(Explanation(d, kAmount), c.kind == Kind::kConscription ? 8068 : 8083);
                d.NotifyCommand(COrderDlg::kCancelId);
            });
        }
        EXPECT_EQ(any.dialog->DoModal(), 2);
        force->SetFunds(kFunds);
    }
}

TEST_F(OrderTradeDlgTest, ThePlatesShowWhatTheAmountCostsAndBrings) {
    struct Case {
        Kind kind;
        const char* digits;
        // The plates of the three rows (1105-1107).
        std::string rows[3];
    };
    // Kept apart from the digits because a hex escape in C++ takes in every hex digit that
    // follows: written in one literal, the digits of "5025" would become part of the escape.
    const std::string arrow = "\xa1\xf7";
    // The conscription rows show the cost rounding up: 95 soldiers take 10 funds (1000 to 990), 90
    // take exactly 9 (1000 to 991).
    const Case cases[] = {
        // 25 food at 10 a unit of funds: 3 funds (up), 2 funds (down).
        {Kind::kPurchase, "25", {"5000" + arrow + "5025", "1000" + arrow + "997", ""}},
        {Kind::kSale, "25", {"5000" + arrow + "4975", "1000" + arrow + "1002", ""}},
        {Kind::kConscription,
         "95",
         {"1000" + arrow + "1095", "3000" + arrow + "2905", "1000" + arrow + "990"}},
        {Kind::kConscription,
         "90",
         {"1000" + arrow + "1090", "3000" + arrow + "2910", "1000" + arrow + "991"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " " + c.digits);
        AnyDialog any = Make(c.kind, Candidates(1));
        PushOn([](COrderPersonDlg& d) { Click(d, kAmount); });
        PushNumber(c.digits);
        PushOn([&](COrderPersonDlg& d) {
            EXPECT_EQ(Shown(d, OfficerAmountLayout::kAmountPlate), c.digits);
            for (int row = 0; row < 3; ++row) {
                // An empty entry means the row is not checked, not that its plate should be blank.
                if (!c.rows[row].empty()) {
                    EXPECT_EQ(Shown(d, OfficerAmountLayout::kFirstRowPlate + row), c.rows[row])
                        << row;
                }
            }
            Click(d, COrderDlg::kExecuteId);
        });
        // Executing only hands over the choice. The next case again expects plates starting from
        // 5000 and 1000, which holds only if this one left the world alone.
        EXPECT_EQ(any.dialog->DoModal(), 1);
        EXPECT_EQ(std::to_string(any.ResultValue()), c.digits);
    }
}

TEST_F(OrderTradeDlgTest, CancelOrCloseLeaveTheWorldAndEveryLinkWordAsTheyWere) {
    for (const Kind kind : kAllKinds) {
        for (const int button : {COrderDlg::kCancelId, COrderDlg::kCloseId}) {
            SCOPED_TRACE(std::string(Name(kind)) + " " + std::to_string(button));
            const CPersonList candidates = Candidates(4);
            // The four candidates get 11 to 14, all different, so a cleared, overwritten or
            // swapped link word would be noticed.
            int word = 11;
            for (CGameData* person : candidates) {
                person->SetLinkWord(word++);
            }
            std::vector<uint8_t> before;
            SaveTablesToBuffer(before, "before");
            AnyDialog any = Make(kind, candidates);
            PushOn([](COrderPersonDlg& d) { Click(d, kOfficers); });
            PushPick({officers[0], officers[2]});
            PushOn([](COrderPersonDlg& d) { Click(d, kAmount); });
            PushNumber("5");
            PushOn([button](COrderPersonDlg& d) { d.NotifyCommand(button); });
            EXPECT_EQ(any.dialog->DoModal(), 2);
            EXPECT_TRUE(any.ResultList().IsEmpty());
            EXPECT_EQ(any.ResultValue(), 0);
            // Destroyed before the second save, so that whatever its destructor does to the world
            // is part of the comparison.
            any.dialog.reset();
            std::vector<uint8_t> after;
            // Takes the same label as the first save, so the label cannot make the buffers differ.
            SaveTablesToBuffer(after, "before");
            EXPECT_TRUE(before == after);
            word = 11;
            for (CGameData* person : candidates) {
                EXPECT_EQ(person->GetLinkWord(), word++);
            }
        }
    }
}

}  // namespace
