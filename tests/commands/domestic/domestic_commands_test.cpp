// The city and building commands 0-8 given as the player gives them: from
// the command phase's menu, through the order dialog (or the question) to
// the execution process and what it does to the world; and the domestic
// officer dialogs' own rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/domestic/order_baibai_dlg.h"
#include "commands/domestic/order_chouhei_dlg.h"
#include "commands/domestic/order_domestic_dlg.h"
#include "commands/phase/command_phase.h"
#include "framework/dialog.h"
#include "framework/mem_dib.h"
#include "framework/text_engine.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/service.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/ui/shown_text.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/layout_record.h"

namespace {

using ordertest::Big5;
using ordertest::OrderScript;

using fixtures::kPalisadeType;
// Gives the city commands 0-8 from the command phase's menu and checks what they do to the city,
// the funds and the officers, then opens the domestic dialogs directly to check what they show and
// allow. DomesticCommandTest prepares the city and pumps the game tree until the phase waits
// again; DomesticDlgTest builds on that world but calls DoModal itself. In both, an OrderScript
// filled beforehand plays the player, because a modal dialog does not return until one of its
// steps closes it. Done() then confirms that the script was used up.
constexpr int kOfficersButton = COrderDomesticDlg::kOfficersButtonId;

// The labels of the city's levels and incomes, as a scenario's messages
// name them: the message of a city parameter is 755 + its code.
class CityLabels : public IMessageTextSource {
public:
    // Subtracting the base leaves the parameter code: message 805 is code 50, the public order
    // label, and 859 is code 104, the income label.
    std::string MessageText(int32_t id) override {
        switch (id - 755) {
            case 50:
                return Big5("治安");
            case 51:
                return Big5("商業");
            case 53:
                return Big5("農業");
            case 104:
                return Big5("收入");
            case 105:
                return Big5("收穫");
            default:
                return "";
        }
    }
};

// An item that is not a text button gives -1, so a wrong id shows up as a failed comparison and
// not as a null dereference.
int ExplanationOf(COrderDlg& dialog, int id) {
    auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
    return button != nullptr ? button->GetExplanationId() : -1;
}

// Only drawn characters are returned. Blanks leave no trace, so alignment has to be checked
// through SlashX instead.
std::string PlateText(const COrderDomesticDlg& dialog, int id) {
    return keldtest::ShownText(dialog.GetValuePlate(id));
}

// The colour of the plate's first character (the plate draws the others
// in its own colour); -1 without a character.
int PlateColour(const COrderDomesticDlg& dialog, int id) {
    for (const TextRun& run : dialog.GetValuePlate(id)->GetRuns()) {
        // Runs without a glyph are passed over, since their attributes say nothing about a visible
        // character.
        if (run.glyph >= 0) {
            return run.attributes & kRunColorMask;
        }
    }
    return -1;
}

// Where the plate draws its "/", -1 without one: a cost and the blanks
// standing in for it take the same room.
int SlashX(const COrderDomesticDlg& dialog, int id) {
    for (const TextRun& run : dialog.GetValuePlate(id)->GetRuns()) {
        // Picture runs are ruled out before the glyph cache is asked, because the lookup is meant
        // for character glyphs.
        if (run.glyph >= 0 && (run.attributes & kRunPicture) == 0 &&
            GetGlyphCacheEntry(run.glyph).code == '/') {
            return run.x;
        }
    }
    return -1;
}

// In the officer picker: the rows clicked in turn, however the list takes
// them (a row its filter refuses stays unchecked); how many are checked
// then; OK.
OrderScript& TryRows(OrderScript& script, std::vector<int> rows, int expectChecked) {
    // The step runs later, inside the picker's modal loop, so the rows and the expected count are
    // captured by value.
    script.Check<CKeldListDlg>("try rows", [rows, expectChecked](CKeldListDlg& list) {
        for (int row : rows) {
            // Line ids count from the first visible line, so a row number fits only while the list
            // is not scrolled.
            list.NotifyCommand(CGameListDlg::kFirstLineId + row);
        }
        EXPECT_EQ(list.GetRows().GetCounter(1), expectChecked);
    });
    return script.Click<CKeldListDlg>(CKeldListDlg::kOkId);
}

// The player's city 0 of the order-dialog world, ready for every command:
// public order, commerce, harvest and durability below their maxima, people
// to conscript, a market, morale 50; and a palisade of the realm beside it.
class DomesticCommandTest : public ordertest::OrderDlgTest {
protected:
    // The base fixture must run first, since it creates the city, the realm and the persons that
    // are changed here.
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The close button's picture: four looks of 40 x 32 side by side.
        ASSERT_NE(AddPicture(COrderDlg::kClosePicture, 8, 160, 32), nullptr);
        // The fixture knows its city as a building; the cast gives access to the city's own
        // levels. A failed cast ends SetUp, and the test body is then skipped.
        city = dynamic_cast<CCityData*>(home);
        ASSERT_NE(city, nullptr);
        // The city is its own city, just as the palisade below is assigned to it.
        city->SetCity(city);
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        // Each level starts below its maximum, here 500 of 1000, so that a command has room to
        // raise it and the result can be seen.
        city->SetPublicOrder(500);
        city->SetCommerce(100);
        city->SetMaxCommerce(400);
        city->SetFarming(100);
        city->SetMaxFarming(400);
        city->SetMaxDurability(1000);
        city->SetDurability(500);
        city->SetConscriptable(5000);
        city->Garrison().SetMorale(50);
        // The palisade holds 500 soldiers, the number the demolition test expects to find back in
        // the city.
        structure = plain_->AddBuilding(60, force, kPalisadeType, 8, 8, 500);
        structure->SetCity(city);
    }

    void RunUntilWaiting() {
        // At most 40 steps, so a command that never finishes fails the expectation below and does
        // not hang the run.
        for (int i = 0; i < 40 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }
    // The command given from the menu of |selected|; the tree runs until
    // the phase waits again, the command's process done.
    void Give(int code, CMapObjectData* selected = nullptr) {
        RunEntry(code, selected);
        // The menu command only starts things off; the command's process does its work while the
        // tree runs, so results are read after this.
        RunUntilWaiting();
    }

    // The persons are visited in a fixed order, the ruler first and then officers 0 to 3, so
    // callers can compare the result with a plain list.
    std::vector<CPersonData*> Acted() const {
        std::vector<CPersonData*> acted;
        for (CPersonData* person : {ruler, officers[0], officers[1], officers[2], officers[3]}) {
            if ((person->GetFlags() & CPersonData::kFlagActed) != 0) {
                acted.push_back(person);
            }
        }
        return acted;
    }
    // Clears the acted flag alone and keeps the other flags. Without this, officers[0], who serves
    // in each row of the command table, would still be marked from the row before.
    void ForgetActed() {
        for (CPersonData* person : {ruler, officers[0], officers[1], officers[2], officers[3]}) {
            person->SetFlags(person->GetFlags() & ~CPersonData::kFlagActed);
        }
    }

    // The same object as |home|, seen as a city.
    CCityData* city = nullptr;
    CChiikiBuildingData* structure = nullptr;
};

// Each officer costs 50, so two cost 100 and the plate shows the cost before the funds, 100/5000.
TEST_F(DomesticCommandTest, APatrolByTwoOfficersCostsAHundredAndMarksThemAndTheCity) {
    OrderScript script;
    script.Click<COrderJunsatsuDlg>(kOfficersButton)
        .PickRows({officers[0], officers[1]})
        .Check<COrderJunsatsuDlg>("two chosen",
                                  [](COrderJunsatsuDlg& d) {
                                      EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
                                      EXPECT_EQ(PlateText(d, 1104), "100/5000");
                                  })
        .Click<COrderJunsatsuDlg>(COrderDlg::kExecuteId);
    Give(0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(force->GetFunds(), kFunds - 100);
    EXPECT_EQ(Acted(), (std::vector<CPersonData*>{officers[0], officers[1]}));
    EXPECT_NE(city->GetCityFlags() & CCityData::kFlagPatrolled, 0u);
    // Only the direction is checked, as the size of the rise is not this test's concern.
    EXPECT_GT(city->GetPublicOrder(), 500);
    EXPECT_TRUE(document.modified);
}

TEST_F(DomesticCommandTest, EachCommandRunsItsDialogAndItsProcess) {
    // |script| adds the dialog steps before the command is given, and |check| looks at the world
    // once it is done.
    struct Case {
        std::string name;
        int code;
        std::function<void(OrderScript&)> script;
        std::function<void()> check;
    };
    // Read before the first command, as the base for the conscription row.
    const int soldiers = city->GetSoldiers();
    // Officers chosen in the picker, then execute.
    const auto chooseAndExecute = [](auto* tag, std::vector<CGameData*> rows) {
        using D = std::remove_pointer_t<decltype(tag)>;
        // The null |tag| only carries the dialog's type and is never read. The rows are copied,
        // because the returned function runs after this call has ended.
        return [rows](OrderScript& script) {
            script.Click<D>(kOfficersButton)
                .PickRows(rows)
                .template Click<D>(COrderDlg::kExecuteId);
        };
    };
    // Officers and an amount, then execute.
    const auto withAmount = [this](auto* tag, int amount) {
        using D = std::remove_pointer_t<decltype(tag)>;
        CGameData* officer = officers[0];
        return [officer, amount](OrderScript& script) {
            // The amount dialogs are addressed through their own button ids, not through the
            // constant used for the officer dialogs.
            script.Click<D>(D::kOfficersButton)
                .PickRows({officer})
                .template Click<D>(D::kAmountButton)
                .EnterNumber(amount)
                .template Click<D>(COrderDlg::kExecuteId);
        };
    };
    // Work costs 50 per officer: one officer for commerce makes 50 and three for cultivation make
    // 150. The same 25 food costs 3 to buy but brings only 2 when sold, so the two directions need
    // separate expectations.
    const Case cases[] = {
        {"commerce", 1, chooseAndExecute(static_cast<COrderShougyouDlg*>(nullptr), {officers[0]}),
         [&] {
             EXPECT_NE(city->GetCityFlags() & CCityData::kFlagCommerceDone, 0u);
             EXPECT_EQ(force->GetFunds(), kFunds - 50);
         }},
        {"cultivation", 2,
         chooseAndExecute(static_cast<COrderKaikonDlg*>(nullptr),
                          {officers[0], officers[1], officers[2]}),
         [&] {
             EXPECT_NE(city->GetCityFlags() & CCityData::kFlagCultivated, 0u);
             EXPECT_EQ(force->GetFunds(), kFunds - 150);
         }},
        {"repair", 3, chooseAndExecute(static_cast<COrderKaishuuDlg*>(nullptr), {officers[0]}),
         [&] {
             EXPECT_NE(city->GetPeriodFlags() & kPeriodRepaired, 0);
             EXPECT_GT(city->GetDurability(), 500);
             EXPECT_EQ(force->GetFunds(), kFunds - 50);
         }},
        {"training", 5, chooseAndExecute(static_cast<COrderKunrenDlg*>(nullptr), {officers[0]}),
         [&] {
             EXPECT_NE(city->GetPeriodFlags() & kPeriodTrained, 0);
             EXPECT_GT(city->GetMorale(), 50);
             EXPECT_EQ(force->GetFunds(), kFunds) << "training costs nothing";
         }},
        {"conscription of 95", 4, withAmount(static_cast<COrderChouheiDlg*>(nullptr), 95),
         [&] {
             EXPECT_EQ(city->GetSoldiers(), soldiers + 95);
             // The 95 new soldiers come out of the people who can be conscripted, 5000 down to
             // 4905.
             EXPECT_EQ(city->GetConscriptable(), 5000 - 95);
             EXPECT_EQ(force->GetFunds(), kFunds - 10);
         }},
        {"buying 25 food", 6, withAmount(static_cast<COrderKounyuuDlg*>(nullptr), 25),
         [&] {
             EXPECT_EQ(force->GetFood(), kFood + 25);
             EXPECT_EQ(force->GetFunds(), kFunds - 3);
         }},
        {"selling 25 food", 7, withAmount(static_cast<COrderBaikyakuDlg*>(nullptr), 25),
         [&] {
             EXPECT_EQ(force->GetFood(), kFood - 25);
             EXPECT_EQ(force->GetFunds(), kFunds + 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Funds, food, flags and acted marks are set back before each row. Soldiers, conscriptable
        // people, durability and morale are not, so a new row that depends on them must reckon
        // with the rows above it.
        force->SetFunds(kFunds);
        force->SetFood(kFood);
        // Replaces the whole flag word: the marks left by earlier commands go, while the trade
        // flag that buying and selling rely on stays.
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        city->SetPeriodFlags(0);
        ForgetActed();
        document.modified = false;
        {
            // The script lives in its own block, so it is gone before the results are checked and
            // the next row makes a fresh one.
            OrderScript script;
            c.script(script);
            Give(c.code);
            EXPECT_TRUE(script.Done());
        }
        c.check();
        EXPECT_FALSE(Acted().empty()) << "the chosen officers acted";
        EXPECT_TRUE(document.modified) << "a command was given";
    }
}

TEST_F(DomesticCommandTest, AYesToTheQuestionPullsTheStructureDown) {
    flowMessages.answer = true;
    Give(8, structure);
    std::vector<std::string> asked;
    for (const flowtest::MessageCall& call : flowMessages.calls) {
        if (call.op == "AskYesNo") {
            asked.push_back(call.text);
        }
    }
    // Comparing the whole list also proves that the question was asked exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{"M5953 " + std::to_string(structure->GetIndex())})
        << "the question names the structure";
    EXPECT_FALSE(structure->IsFieldWork()) << "the structure is gone";
    // The palisade's 500 soldiers join the people who can be conscripted, not the city's garrison:
    // 5000 becomes 5500.
    EXPECT_EQ(city->GetConscriptable(), 5000 + 500) << "its soldiers went back to the city";
    EXPECT_TRUE(document.modified);
}

TEST_F(DomesticCommandTest, ACancelledCommandChangesNothing) {
    struct Case {
        std::string name;
        int code;
        std::function<void(OrderScript&)> script;
    };
    // Two officers chosen, then the dialog closed by |closeId| (cancel or
    // the close box).
    const auto cancelAfterChoosing = [this](auto* tag, int closeId) {
        using D = std::remove_pointer_t<decltype(tag)>;
        // The rows are gathered while the fixture is at hand; the returned function keeps its own
        // copy of them.
        std::vector<CGameData*> rows = {officers[0], officers[1]};
        return [rows, closeId](OrderScript& script) {
            script.Click<D>(kOfficersButton).PickRows(rows).template Click<D>(closeId);
        };
    };
    const Case cases[] = {
        {"patrol", 0,
         cancelAfterChoosing(static_cast<COrderJunsatsuDlg*>(nullptr), COrderDlg::kCancelId)},
        {"commerce closed", 1,
         cancelAfterChoosing(static_cast<COrderShougyouDlg*>(nullptr), COrderDlg::kCloseId)},
        {"cultivation", 2,
         cancelAfterChoosing(static_cast<COrderKaikonDlg*>(nullptr), COrderDlg::kCancelId)},
        {"repair", 3,
         cancelAfterChoosing(static_cast<COrderKaishuuDlg*>(nullptr), COrderDlg::kCancelId)},
        {"conscription", 4,
         cancelAfterChoosing(static_cast<COrderChouheiDlg*>(nullptr), COrderDlg::kCancelId)},
        {"training closed", 5,
         cancelAfterChoosing(static_cast<COrderKunrenDlg*>(nullptr), COrderDlg::kCloseId)},
        {"purchase", 6,
         cancelAfterChoosing(static_cast<COrderKounyuuDlg*>(nullptr), COrderDlg::kCancelId)},
        {"sale", 7,
         cancelAfterChoosing(static_cast<COrderBaikyakuDlg*>(nullptr), COrderDlg::kCancelId)},
        {"demolish answered no", 8, [this](OrderScript&) { flowMessages.answer = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The phase is started before the snapshots, so whatever starting it changes is not blamed
        // on the cancelled command.
        ASSERT_NE(StartPhase(force, false), nullptr);
        document.modified = false;
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> words = LinkWords();
        {
            OrderScript script;
            c.script(script);
            // Demolition is given on the palisade, the others on the city. The cast brings both
            // branches to one pointer type.
            phase->SetSelectedObject(c.code == 8 ? static_cast<CMapObjectData*>(structure) : city);
            // The menu command is sent straight to the phase and not through Give, since the phase
            // was already started above.
            phase->OnMenuCommand(kCommandMenuBase + c.code);
            RunUntilWaiting();
            EXPECT_TRUE(script.Done());
        }
        EXPECT_TRUE(SaveStream() == before) << "the world's save stream is the same bytes";
        EXPECT_EQ(LinkWords(), words);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(flowtest::g_live, 1) << "only the root is left";
    }
}

// --- The domestic officer dialogs' own rules -----------------------------------------------

class DomesticDlgTest : public DomesticCommandTest {
protected:
    // The candidates as a fresh list by value: with nobody's flag set, the ruler and the four
    // officers, five in all.
    CPersonList Garrison() {
        CPersonList all;
        home->CollectGarrisonPersonsIf(all, CPersonList::IsFlag12Clear);
        return all;
    }
    // Runs |run| over the dialog of the domestic command |code| (patrol,
    // commerce, cultivation, repair, training) opened on the garrison.
    template <class Run>
    void WithDialogOf(int code, Run&& run) {
        // Each branch passes the dialog under its own type, because the callers derive the type
        // for their script steps from it. The dialog lives only as long as the call, and training
        // also serves for any code not named here.
        if (code == 0) {
            COrderJunsatsuDlg dialog(Garrison());
            run(dialog);
        } else if (code == 1) {
            COrderShougyouDlg dialog(Garrison());
            run(dialog);
        } else if (code == 2) {
            COrderKaikonDlg dialog(Garrison());
            run(dialog);
        } else if (code == 3) {
            COrderKaishuuDlg dialog(Garrison());
            run(dialog);
        } else {
            COrderKunrenDlg dialog(Garrison());
            run(dialog);
        }
    }
};

// With a single candidate there is nothing to pick, so the dialog chooses him on opening, locks
// the officers button and can be executed at once.
TEST_F(DomesticDlgTest, OneCandidateOpensChosenWithTheOfficersButtonUnusable) {
    CPersonList one;
    one.AddTail(officers[0]);
    COrderKaikonDlg dialog(one);
    OrderScript script;
    script
        .Check<COrderKaikonDlg>("opened",
                                [](COrderKaikonDlg& d) {
                                    EXPECT_EQ(d.GetChosenOfficers().GetCount(), 1);
                                    EXPECT_EQ(d.IsItemEnabled(kOfficersButton), 0);
                                    EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    EXPECT_EQ(PlateText(d, 1104), "50/5000");
                                    EXPECT_EQ(PlateText(d, 1105), "100/400");
                                })
        .Click<COrderKaikonDlg>(COrderDlg::kExecuteId);
    // DoModal returns 1 for an executed dialog and 2 for a cancelled one; the other tests here
    // rely on the same two values.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    // Asserted, not expected, because the head is read from the list on the next line.
    ASSERT_EQ(dialog.GetResultList().GetCount(), 1);
    EXPECT_EQ(dialog.GetResultList().GetHead(), officers[0]);
}

TEST_F(DomesticDlgTest, TheFundsLimitThePickerAndTheCostPlateShowsTheCost) {
    // 120 pays for two officers at 50 each and leaves 20, so the picker must refuse the third.
    force->SetFunds(120);
    CPersonList four;
    for (CPersonData* officer : officers) {
        four.AddTail(officer);
    }
    COrderJunsatsuDlg dialog(four);
    OrderScript script;
    int slashWithoutCost = -1;
    script.Check<COrderJunsatsuDlg>("nobody chosen", [&](COrderJunsatsuDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 0);
        EXPECT_EQ(PlateText(d, 1104), "/120") << "three blanks show no glyph";
        // Kept for the later step: the slash must not move when a three-digit cost takes the place
        // of the blanks.
        slashWithoutCost = SlashX(d, 1104);
        EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        // Nobody is chosen yet, so the disabled button explains that with 7936. Once two are
        // chosen the text becomes 8107, and with too little money 8242.
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7936);
    });
    script.Click<COrderJunsatsuDlg>(kOfficersButton);
    // A third officer would cost 150.
    TryRows(script, {0, 1, 2}, 2);
    script.Check<COrderJunsatsuDlg>("two chosen", [&](COrderJunsatsuDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
        EXPECT_EQ(PlateText(d, 1104), "100/120");
        EXPECT_NE(slashWithoutCost, -1);
        EXPECT_EQ(SlashX(d, 1104), slashWithoutCost) << "three blanks stood for the cost";
        EXPECT_EQ(PlateColour(d, 1104), 7);
        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8107);
        // The funds fall while the dialog is open: the next refresh shows
        // the cost they cannot pay.
        force->SetFunds(60);
        // The id only serves to make the dialog handle a command and refresh; changing the funds
        // alone redraws nothing.
        d.NotifyCommand(1234);
        EXPECT_FALSE(d.CanPay());
        EXPECT_EQ(PlateText(d, 1104), "100/60");
        EXPECT_EQ(PlateColour(d, 1104), COrderDomesticDlg::kUnpayableColour);
        EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
    });
    // Read in a step of its own, after the one that caused the refresh has returned.
    script.Check<COrderJunsatsuDlg>("its explanation", [](COrderJunsatsuDlg& d) {
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8242);
    });
    script.Click<COrderJunsatsuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    // The two officers were still chosen when the dialog was cancelled, yet none may be handed
    // over.
    EXPECT_EQ(dialog.GetResultList().GetCount(), 0);
}

// Two repair officers cost 100. The funds drop to 4000 before the picker is opened again and
// cancelled, so the new total can only come from a refresh that happens although the choice stays
// the same.
TEST_F(DomesticDlgTest, ACancelledPickerKeepsTheChoiceAndStillRefreshes) {
    COrderKaishuuDlg dialog(Garrison());
    OrderScript script;
    script.Click<COrderKaishuuDlg>(kOfficersButton)
        .PickRows({officers[2], officers[3]})
        .Check<COrderKaishuuDlg>("two chosen",
                                 [this](COrderKaishuuDlg& d) {
                                     // The repair dialog has its cost on plate 1103, while patrol,
                                     // commerce and cultivation use 1104.
                                     EXPECT_EQ(PlateText(d, 1103), "100/5000");
                                     force->SetFunds(4000);
                                 })
        .Click<COrderKaishuuDlg>(kOfficersButton)
        .Click<CKeldListDlg>(CKeldListDlg::kCancelId)
        .Check<COrderKaishuuDlg>("the same two, the funds anew",
                                 [this](COrderKaishuuDlg& d) {
                                     EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
                                     EXPECT_NE(d.GetChosenOfficers().Contains(officers[2]), 0);
                                     EXPECT_NE(d.GetChosenOfficers().Contains(officers[3]), 0);
                                     EXPECT_EQ(PlateText(d, 1103), "100/4000");
                                 })
        .Click<COrderKaishuuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetResultList().GetCount(), 0) << "a cancelled dialog hands over nobody";
}

TEST_F(DomesticDlgTest, TrainingExecutesWhateverTheFunds) {
    force->SetFunds(0);
    COrderKunrenDlg dialog(Garrison());
    OrderScript script;
    script
        .Check<COrderKunrenDlg>("opened",
                                [](COrderKunrenDlg& d) {
                                    // Training has no cost plate at all, marked by -1, so its lack
                                    // of funds cannot stop the picker or the execute button.
                                    EXPECT_EQ(d.GetCostPlateId(), -1);
                                    EXPECT_EQ(PlateText(d, 1102), "50/100");
                                    EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7936);
                                })
        .Click<COrderKunrenDlg>(kOfficersButton)
        .PickRows({officers[0], officers[1], officers[2]})
        .Check<COrderKunrenDlg>("chosen",
                                [](COrderKunrenDlg& d) {
                                    EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8112);
                                })
        .Click<COrderKunrenDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetResultList().GetCount(), 3);
}

TEST_F(DomesticDlgTest, FiveCommerceOfficersCostTwoHundredFifty) {
    struct Case {
        int funds;
        int checked;
    };
    // The limit is the funds divided by 50, rounded down: 249 pays for four officers with 49 left,
    // and 250 pays for five exactly.
    for (const Case c : {Case{249, 4}, Case{250, 5}}) {
        SCOPED_TRACE(c.funds);
        force->SetFunds(c.funds);
        COrderShougyouDlg dialog(Garrison());
        OrderScript script;
        script.Click<COrderShougyouDlg>(kOfficersButton);
        // The garrison offers five rows, the ruler among them, and each is clicked. With 249 the
        // fifth stays unchecked.
        TryRows(script, {0, 1, 2, 3, 4}, c.checked);
        script
            .Check<COrderShougyouDlg>(
                "chosen",
                [c](COrderShougyouDlg& d) {
                    EXPECT_EQ(PlateText(d, 1104),
                              std::to_string(c.checked * 50) + "/" + std::to_string(c.funds));
                    // At 250 the cost equals the funds, so this also fixes that an exact match can
                    // be paid.
                    EXPECT_TRUE(d.CanPay());
                })
            .Click<COrderShougyouDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
}

// The officers are picked in the order 80, ruler with 10, 90. The result must be the ruler, then
// 90, then 80, which is neither the order of picking nor a plain sort by intelligence.
TEST_F(DomesticDlgTest, AChosenRulerComesFirstWhateverHisAbility) {
    constexpr int kIntelligence = 2;
    ruler->SetAbility(kIntelligence, 10);
    officers[0]->SetAbility(kIntelligence, 90);
    officers[1]->SetAbility(kIntelligence, 80);
    COrderJunsatsuDlg dialog(Garrison());
    OrderScript script;
    script.Click<COrderJunsatsuDlg>(kOfficersButton)
        .PickRows({officers[1], ruler, officers[0]})
        .Click<COrderJunsatsuDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(dialog.GetResultList().GetCount(), 3);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(0), ruler);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(1), officers[0]);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(2), officers[1]);
    // The card beside the list follows the first of the result, not the ablest.
    EXPECT_EQ(dialog.GetOfficerCard().GetPerson(), ruler);
}

// Each dialog's own look: its labels and the city or building values
// beside them, the ability its table shows and its picker sorts by, the
// picker's columns and whether the funds limit it.
TEST_F(DomesticDlgTest, EachDialogShowsItsLabelsValuesAbilityAndColumns) {
    // The abilities in a different order for each ability: officer i has
    // 20 + 20 * ((i + k) % 4) of ability k; the ruler has 5 of each.
    for (int k = 0; k < 4; ++k) {
        ruler->SetAbility(k, 5);
        for (int i = 0; i < kOfficerCount; ++i) {
            // For intelligence, k = 2, officers 0 to 3 get 60, 80, 20 and 40, so the sorted order
            // is 1, 0, 3, 2. Each ability gives another order, which exposes a dialog that sorts
            // by the wrong one.
            officers[static_cast<std::size_t>(i)]->SetAbility(k, 20 + 20 * ((i + k) % 4));
        }
    }
    // Each level a dialog raises is named as the city names it, the
    // figure below it by its own label; the words of the other captions
    // are the dialogs' own.
    CityLabels cityLabels;
    // Replaces the text source for the rest of this test. The labels object is declared first and
    // so outlives the replacement.
    platform::ScopedService<IMessageTextSource> useLabels(cityLabels);
    const std::string funds = Big5("資金");
    // Two officers cost 100, three 150; training costs nothing.
    force->SetFunds(120);
    struct Case {
        std::string name;
        int code;
        int ability;  // index: leadership, war, intelligence, politics
        std::vector<std::pair<int, std::string>> labels;
        std::vector<std::pair<int, std::string>> values;
        // The picker's column codes after the first one, which the comparison leaves out.
        std::vector<int> columns;
        int executeExplanation;
        // The dialog's place as left, top, right and bottom. The frame's size and the table's
        // position are both worked out from it.
        DibRect rect;
        int titleY;
        // The last value plate: id, y and width.
        int lastValue;
        int lastValueY;
        int lastValueWidth;
    };
    // The growth and income figures are taken from the city when the table is built. They stay
    // true throughout the loop because each dialog is cancelled and the city does not change.
    const Case cases[] = {
        {"patrol",
         0,
         2,
         {{1101, funds}, {1102, Big5("治安")}, {1103, Big5("增加兵役")}},
         {{1105, "500/1000"}, {1106, std::to_string(city->GetConscriptGrowth(-1))}},
         {29, 22, 27, 28, 30, 162},
         8107,
         {280, 228, 744, 540},
         0,
         1106,
         280,
         64},
        {"commerce",
         1,
         3,
         {{1101, funds}, {1102, Big5("商業")}, {1103, Big5("收入")}},
         {{1105, "100/400"}, {1106, std::to_string(city->GetParam(104))}},
         {30, 22, 27, 28, 29, 162},
         8108,
         {280, 228, 744, 540},
         0,
         1106,
         280,
         56},
        {"cultivation",
         2,
         3,
         {{1101, funds}, {1102, Big5("農業")}, {1103, Big5("收穫")}},
         {{1105, "100/400"}, {1106, std::to_string(city->GetParam(105))}},
         {30, 22, 27, 28, 29, 162},
         8109,
         {280, 228, 744, 540},
         0,
         1106,
         280,
         56},
        {"repair",
         3,
         0,
         {{1101, funds}, {1102, Big5("耐久")}},
         {{1104, "500/1000"}},
         {27, 22, 28, 29, 30, 162},
         8110,
         {280, 248, 744, 520},
         0,
         1104,
         240,
         96},
        {"training",
         5,
         1,
         {{1101, Big5("士氣")}},
         {{1102, "50/100"}},
         {28, 22, 27, 29, 30, 162},
         8112,
         {280, 268, 744, 500},
         8,
         1102,
         200,
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the picker step while the dialog is open, and compared after it has closed.
        std::vector<int> columns;
        std::vector<CGameData*> rows;
        // Takes the common base, so one function checks all five dialogs.
        const auto look = [&](COrderDomesticDlg& d) {
            for (const auto& [id, text] : c.labels) {
                EXPECT_EQ(keldtest::ShownText(d.GetCaptionPlate(id)), text) << id;
            }
            for (const auto& [id, text] : c.values) {
                EXPECT_EQ(PlateText(d, id), text) << id;
            }
            // For the patrol this is 744 - 280 = 464 wide and 540 - 228 = 312 high.
            EXPECT_EQ(d.GetFramePicture().GetWidth(), c.rect.right - c.rect.left);
            EXPECT_EQ(d.GetFramePicture().GetHeight(), c.rect.bottom - c.rect.top);
            const CVisualObject* placed = d.GetItemVisual(COrderDomesticDlg::kTableId);
            // A failed assertion here leaves only this function. The script still goes on to its
            // cancel step, so the modal loop ends.
            ASSERT_NE(placed, nullptr);
            // The table sits at a fixed offset inside the frame: for the patrol at 280 + 104 = 384
            // across and 228 + 48 = 276 down.
            EXPECT_EQ(placed->x_, c.rect.left + 104);
            EXPECT_EQ(placed->y_, c.rect.top + 48);
            const DialogItem* title = d.FindItem(COrderDomesticDlg::kFirstCaptionId);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->y, c.titleY);
            const DialogItem* last = d.FindItem(c.lastValue);
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->x, 104);
            EXPECT_EQ(last->y, c.lastValueY);
            EXPECT_EQ(LayoutItemWidth(*last), c.lastValueWidth);
            EXPECT_EQ(ExplanationOf(d, kOfficersButton), 8067);
            EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), c.executeExplanation);
            EXPECT_EQ(ExplanationOf(d, COrderDlg::kCancelId), 8071);
            // The best of the command's ability first.
            const CKeldParamTable& table = d.GetOfficerTable();
            EXPECT_EQ(keldtest::ShownText(table.GetHeader(1)), AbilityName(c.ability));
            EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 0)), "80");
            EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 1)), "60");
            // The third row is filled for training alone, where three officers could be chosen.
            // The commands that cost money stop at two, so their third cell is empty.
            EXPECT_EQ(keldtest::ShownText(table.GetCell(1, 2)), c.code == 5 ? "40" : "");
        };
        const auto picker = [&](CKeldListDlg& list) {
            for (int i = 0; i < list.GetColumnCount(); ++i) {
                columns.push_back(list.GetColumnCode(i));
            }
            for (int i = 0; i < list.GetRowCount(); ++i) {
                rows.push_back(list.GetRows().GetRecord(i));
            }
            // The three best, in the list's order: the funds pay for two
            // officers of a command that costs.
            list.NotifyCommand(CGameListDlg::kFirstLineId + 0);
            list.NotifyCommand(CGameListDlg::kFirstLineId + 1);
            list.NotifyCommand(CGameListDlg::kFirstLineId + 2);
            // Three rows were clicked, but 120 funds cover only two officers at 50, so the third
            // click counts just for training.
            EXPECT_EQ(list.GetRows().GetCounter(1), c.code == 5 ? 3 : 2);
        };
        // Generic over the dialog's type, which the script steps need. The picker comes first,
        // because the look expects the officers it has chosen.
        const auto run = [&](auto& dialog) {
            using D = std::remove_reference_t<decltype(dialog)>;
            OrderScript script;
            script.Click<D>(kOfficersButton)
                .template Check<CKeldListDlg>("picker", picker)
                .template Click<CKeldListDlg>(CKeldListDlg::kOkId)
                .template Check<D>("look", look)
                .template Click<D>(COrderDlg::kCancelId);
            EXPECT_EQ(dialog.DoModal(), 2);
            EXPECT_TRUE(script.Done());
        };
        WithDialogOf(c.code, run);
        // Guards the step past the first column below, which would be invalid on an empty list.
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(std::vector<int>(columns.begin() + 1, columns.end()), c.columns);
        // The candidates by the command's ability, highest first, the
        // ruler last.
        std::vector<CGameData*> sorted;
        // Walks the values 80, 60, 40 and 20, each held by exactly one officer, and so builds the
        // expected order independently of the dialog's own sorting.
        for (int value = 80; value >= 20; value -= 20) {
            for (CPersonData* officer : officers) {
                if (officer->GetAbility(c.ability) == value) {
                    sorted.push_back(officer);
                }
            }
        }
        // The ruler has 5 of each ability, below the weakest officer's 20.
        sorted.push_back(ruler);
        EXPECT_EQ(rows, sorted);
    }
}

// Data without labels for the levels: each dialog names its level with its
// own word.
TEST_F(DomesticDlgTest, WithoutLabelsTheLevelsTakeTheDialogsOwnWords) {
    struct Case {
        const char* name;
        int code;
        const char* level;
    };
    // Only the three dialogs whose level name CityLabels supplies are listed. Repair and training
    // caption their levels with words that are not among those labels.
    const Case cases[] = {
        {"patrol", 0, "民心"},
        {"commerce", 1, "收益"},
        {"cultivation", 2, "收穫"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](auto& dialog) {
            using D = std::remove_reference_t<decltype(dialog)>;
            OrderScript script;
            script
                .template Check<D>("caption",
                                   [&](D& d) {
                                       // The same plate 1102 that showed the city's label in the
                                       // test before, for instance 治安 for the patrol, now shows
                                       // 民心.
                                       EXPECT_EQ(keldtest::ShownText(d.GetCaptionPlate(1102)),
                                                 Big5(c.level));
                                   })
                .template Click<D>(COrderDlg::kCancelId);
            EXPECT_EQ(dialog.DoModal(), 2);
            EXPECT_TRUE(script.Done());
        };
        WithDialogOf(c.code, run);
    }
}

// Officers away from the place a dialog shows: one in the garrison of a
// field structure has no stationed city, one outside every unit has no base
// building. The missing place's values show empty and, where the command
// costs funds, it cannot be executed.
TEST_F(DomesticDlgTest, AMissingPlaceShowsNothingAndCannotBePaidFor) {
    // Stands in the palisade's garrison: he has a base building but is not stationed in a city.
    CPersonData* inStructure = plain_->AddPerson(20, kStatusOfficer);
    structure->Garrison().AddOfficer(inStructure);
    // Added to the world but to no unit, so he has no base building either.
    CPersonData* nowhere = plain_->AddPerson(21, kStatusOfficer);
    struct Case {
        std::string name;
        CPersonData* officer;
        int code;
        // The plates that must show nothing; an empty list means that no plate is checked for that
        // row.
        std::vector<int> emptyPlates;
        bool executable;
    };
    // Training outside a unit loses its morale value but stays executable, since it has no cost to
    // be refused.
    const Case cases[] = {
        {"patrol away from a city", inStructure, 0, {1105, 1106}, false},
        {"commerce away from a city", inStructure, 1, {1105, 1106}, false},
        {"cultivation away from a city", inStructure, 2, {1105, 1106}, false},
        {"repair outside every unit", nowhere, 3, {1104}, false},
        // The repair is paid for where the officer's unit is at home, a
        // field structure too.
        {"repair in a field structure", inStructure, 3, {}, true},
        {"training outside every unit", nowhere, 5, {1102}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This local list hides the fixture's officers. With its single candidate the dialog opens
        // with him chosen, so the script needs no picker.
        CPersonList officers;
        officers.AddTail(c.officer);
        const auto check = [&c](COrderDomesticDlg& d) {
            EXPECT_EQ(d.GetChosenOfficers().GetCount(), 1);
            for (int id : c.emptyPlates) {
                EXPECT_EQ(PlateText(d, id), "") << id;
            }
            // The funds are still the fixture's full amount, so a refusal here comes from the
            // missing place and not from too little money.
            EXPECT_EQ(d.CanPay(), c.executable);
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId) != 0, c.executable);
            if (!c.executable) {
                // The same explanation as for a cost the funds cannot meet.
                EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8242);
            }
        };
        const auto run = [&](auto& dialog) {
            using D = std::remove_reference_t<decltype(dialog)>;
            OrderScript script;
            script.Check<D>("opened", check).template Click<D>(COrderDlg::kCancelId);
            EXPECT_EQ(dialog.DoModal(), 2);
            EXPECT_TRUE(script.Done());
        };
        // The dialogs are built here and not through WithDialogOf, because that helper opens them
        // on the city's garrison and these need the one displaced officer.
        if (c.code == 0) {
            COrderJunsatsuDlg dialog(officers);
            run(dialog);
        } else if (c.code == 1) {
            COrderShougyouDlg dialog(officers);
            run(dialog);
        } else if (c.code == 2) {
            COrderKaikonDlg dialog(officers);
            run(dialog);
        } else if (c.code == 3) {
            COrderKaishuuDlg dialog(officers);
            run(dialog);
        } else {
            COrderKunrenDlg dialog(officers);
            run(dialog);
        }
    }
}

}  // namespace
