// The city and building commands 0-8 given as the player gives them: from
// the command phase's menu, through the order dialog (or the question) to
// the execution process and what it does to the world; and the domestic
// officer dialogs' own rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/command_phase.h"
#include "commands/order_baibai_dlg.h"
#include "commands/order_chouhei_dlg.h"
#include "commands/order_domestic_dlg.h"
#include "framework/virtual_window.h"
#include "game/flow/city_commands.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/save_file.h"
#include "game/world/unit_data.h"
#include "platform/window/messages.h"
#include "tests/commands/phase_fixture.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/shown_text.h"
#include "ui/calc_dlg.h"
#include "ui/game_list_dlg.h"
#include "ui/keld_list_dlg.h"
#include "ui/keld_text_btn.h"

namespace {

// A menu command's id is this base plus the command's code, so Give(4, city) sends 10004.
constexpr int kMenuBase = 10000;
// The picker's row n answers to the command kLine + n, counted from 0.
constexpr int kLine = CGameListDlg::kFirstLineId;
constexpr int kPalisadeType = 10;

// The click of a control, as its command reaches the dialog's loop: a
// dialog it opens runs its own loop, whose steps follow.
void PostCommand(CKeldDlg& dialog, int id) {
    // The message is posted, so the step that calls this returns before the dialog's loop takes
    // the command. PushPick and PushNumber call NotifyCommand instead, because checking a row or
    // keying a digit takes effect inside the step.
    VwPostMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND, static_cast<platform::WPARAM>(id), 0);
}

// Queues a step for a dialog of type D. Nothing happens until such a dialog runs, so tests push
// their steps, in the order the dialogs will meet them, before Give or DoModal. The check is not
// fatal: an unusable control fails the test, yet the command is still posted.
template <class D>
void PushClick(int id) {
    modalsteps::Push<D>([id](D& d) {
        EXPECT_NE(d.IsItemEnabled(id), 0) << "control " << id << " usable";
        PostCommand(d, id);
    });
}

// In the officer picker: the rows checked in turn, then OK.
void PushPick(std::vector<int> rows, int expectChecked = -1) {
    // The rows are captured by value, as the step runs long after PushPick has returned.
    modalsteps::Push<CKeldListDlg>([rows, expectChecked](CKeldListDlg& d) {
        for (int row : rows) {
            // The picker may refuse a row when the funds do not stretch to it. With 120 in funds,
            // rows 0, 1 and 2 leave two checked, which is why the expected count is given apart
            // from the rows.
            d.NotifyCommand(kLine + row);
        }
        // The default of -1 skips the count, for tests that do not care how many rows were
        // accepted.
        if (expectChecked >= 0) {
            EXPECT_EQ(d.GetRows().GetCounter(1), expectChecked);
        }
    });
    PushClick<CKeldListDlg>(CKeldListDlg::kOkId);
}

// In the number entry: the value keyed in, then OK.
void PushNumber(int value) {
    // The value must not be negative: the minus sign from std::to_string would be taken for a
    // digit and give an id three below kDigit0.
    modalsteps::Push<CCalcDlg>([value](CCalcDlg& d) {
        // Clearing first keeps the keyed digits from being appended to whatever the entry shows on
        // opening.
        d.NotifyCommand(CCalcDlg::kClear);
        for (char digit : std::to_string(value)) {
            // Keys the digits from the left: 95 sends kDigit0 + 9, then kDigit0 + 5.
            d.NotifyCommand(CCalcDlg::kDigit0 + (digit - '0'));
        }
        // Catches a value the entry did not accept as keyed, before OK passes it back to the order
        // dialog.
        EXPECT_EQ(d.GetValue(), value);
    });
    PushClick<CCalcDlg>(CCalcDlg::kOk);
}

// Officers chosen by the picker's first rows, then execute.
template <class D>
void PushChooseAndExecute(std::vector<int> rows) {
    // The order follows the nesting of the dialogs: D opens the picker, the picker closes on its
    // own OK, and only then does D take the execute click.
    PushClick<D>(COrderDomesticDlg::kOfficersButtonId);
    PushPick(std::move(rows));
    PushClick<D>(COrderDlg::kExecuteId);
}

// A control that is absent or of another class fails the cast and gives -1, so a wrong id shows up
// as a failed comparison and not as a crash.
int ExplanationOf(COrderDlg& dialog, int id) {
    auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
    return button != nullptr ? button->GetExplanationId() : -1;
}

std::string PlateText(const COrderDomesticDlg& dialog, int id) {
    return keldtest::ShownText(dialog.GetValuePlate(id));
}

// The colour of the plate's first character (the plate draws the others
// in its own colour); -1 without a character.
int PlateColour(const COrderDomesticDlg& dialog, int id) {
    // Runs with a negative glyph draw no character and are passed over; the mask drops the
    // attribute bits that are not colour.
    for (const TextRun& run : dialog.GetValuePlate(id)->GetRuns()) {
        if (run.glyph >= 0) {
            return run.attributes & kRunColorMask;
        }
    }
    return -1;
}

// The player's city (the phase's home, a city) with an idle garrison of
// the ruler and two officers, funds and food, a market at rate 10, and a
// field structure of the realm beside it.
class DomesticCommandTest : public commandstest::PhaseTest {
protected:
    // The base fixture's SetUp has to come first, since home, plain_ and force are used straight
    // after it.
    void SetUp() override {
        PhaseTest::SetUp();
        city = dynamic_cast<CCityData*>(home);
        // A fatal failure here ends SetUp, and the test body is then not run, so tests can use
        // city without checking it.
        ASSERT_NE(city, nullptr);
        city->SetCity(city);
        force->SetFunds(1000);
        force->SetFood(1000);
        // At rate 10, 25 food is worth 2.5 funds. The buying case expects to pay 3 and the selling
        // case to receive 2, so the fraction goes against the player both ways.
        GetGameState().marketRate = 10;
        // Sets the whole flag word, so marks such as patrolled or cultivated start clear.
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        // The values from here on leave room below their maximum, so that a command has something
        // to raise. Several come back in the plates the tests read: farming as 100/400, morale as
        // 50/100.
        city->SetPublicOrder(500);
        city->SetCommerce(100);
        city->SetMaxCommerce(400);
        city->SetFarming(100);
        city->SetMaxFarming(400);
        city->SetMaxDurability(1000);
        city->SetDurability(500);
        city->SetConscriptable(5000);
        city->Garrison().SetMorale(50);
        first = plain_->AddPerson(10, kStatusOfficer);
        second = plain_->AddPerson(11, kStatusOfficer);
        home->Garrison().AddOfficer(first);
        home->Garrison().AddOfficer(second);
        // The last argument is the structure's 500 soldiers, which the demolition test expects
        // back in the city.
        structure = plain_->AddBuilding(60, force, kPalisadeType, 8, 8, 500);
        // Ties the structure to the city, the place its soldiers return to when it is pulled down.
        structure->SetCity(city);
    }
    void TearDown() override {
        // The market rate sits in the global game state and would otherwise carry over into the
        // next test.
        GetGameState().marketRate = 1;
        PhaseTest::TearDown();
    }

    // The command of the code chosen from the menu of `target`; runs the
    // tree until the phase waits again.
    void Give(int code, CMapObjectData* target) {
        // Starts a new phase on each call, so one test can give several commands. A fatal failure
        // leaves only this method, not the calling test.
        ASSERT_NE(StartPhase(force, false), nullptr);
        // The selection has to be in place before the menu command, which acts on the selected
        // object.
        phase->SetSelectedObject(target);
        phase->OnMenuCommand(kMenuBase + code);
        // The limit of 40 runs turns a phase that never returns to waiting into a failed
        // expectation instead of an endless loop.
        for (int i = 0; i < 40 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }

    // Uses the save format as a snapshot of the world: two equal buffers mean that nothing a save
    // records has changed.
    std::vector<std::uint8_t> Tables() {
        std::vector<std::uint8_t> bytes;
        SaveTablesToBuffer(bytes, "test");
        return bytes;
    }
    // The link words of the three garrison officers, in a fixed order so that two snapshots can be
    // compared element by element.
    std::vector<std::int32_t> LinkWords() {
        std::vector<std::int32_t> words;
        for (CPersonData* person : {ruler, first, second}) {
            words.push_back(person->GetLinkWord());
        }
        return words;
    }
    bool Acted(const CPersonData* person) const {
        return (person->GetFlags() & CPersonData::kFlagActed) != 0;
    }

    // The same object as home, seen as a city; null until SetUp has run.
    CCityData* city = nullptr;
    CPersonData* first = nullptr;
    CPersonData* second = nullptr;
    CChiikiBuildingData* structure = nullptr;
};

// Follows one command all the way through. Each officer costs 50, so two show as 100/1000 on the
// cost plate and leave 900 in funds.
TEST_F(DomesticCommandTest, APatrolByTwoOfficersCostsAHundredAndMarksThemAndTheCity) {
    PushClick<COrderJunsatsuDlg>(COrderDomesticDlg::kOfficersButtonId);
    PushPick({0, 1}, 2);
    // This step is met only after the picker has closed, so it sees the choice already taken over
    // by the dialog.
    modalsteps::Push<COrderJunsatsuDlg>([](COrderJunsatsuDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
        EXPECT_EQ(PlateText(d, 1104), "100/1000");
    });
    PushClick<COrderJunsatsuDlg>(COrderDlg::kExecuteId);
    // Read before the command runs, since the gain in public order is checked only as an increase
    // and not as an exact figure.
    const int order = city->GetPublicOrder();
    Give(0, city);
    EXPECT_EQ(force->GetFunds(), 900);
    // Counts the officers who acted without naming them, because the picker sorts its rows and row
    // 0 need not be the ruler.
    EXPECT_EQ(Acted(ruler) + Acted(first) + Acted(second), 2) << "the two chosen have acted";
    EXPECT_NE(city->GetCityFlags() & CCityData::kFlagPatrolled, 0u);
    EXPECT_GT(city->GetPublicOrder(), order);
    EXPECT_TRUE(document.modified);
}

// The cases run one after another on the same world. The loop resets funds, food, flags and
// officers, but not soldiers or conscriptable people, so a second conscription case would need its
// own starting figures.
TEST_F(DomesticCommandTest, EachCommandRunsItsDialogAndItsProcess) {
    struct Case {
        std::string name;
        int code;
        std::function<void()> script;
        std::function<void()> check;
    };
    // The strength before any case has run; the conscription check adds its 95 to this.
    const int soldiers = city->GetSoldiers();
    const Case cases[] = {
        {"commerce", 1, [] { PushChooseAndExecute<COrderShougyouDlg>({0}); },
         [&] {
             EXPECT_NE(city->GetCityFlags() & CCityData::kFlagCommerceDone, 0u);
             EXPECT_EQ(force->GetFunds(), 950);
         }},
        {"cultivation", 2,
         [] {
             PushChooseAndExecute<COrderKaikonDlg>({0, 1, 2});
         },
         [&] {
             EXPECT_NE(city->GetCityFlags() & CCityData::kFlagCultivated, 0u);
             // Three officers at 50 each: 1000 - 150 = 850.
             EXPECT_EQ(force->GetFunds(), 850);
         }},
        {"repair", 3, [] { PushChooseAndExecute<COrderKaishuuDlg>({0}); },
         [&] {
             // Repair and training leave their mark in the period flags, whereas commerce and
             // cultivation mark the city flags; the loop therefore clears both sets.
             EXPECT_NE(city->GetPeriodFlags() & kPeriodRepaired, 0);
             EXPECT_EQ(force->GetFunds(), 950);
         }},
        {"training", 5, [] { PushChooseAndExecute<COrderKunrenDlg>({0}); },
         [&] {
             EXPECT_NE(city->GetPeriodFlags() & kPeriodTrained, 0);
             EXPECT_EQ(force->GetFunds(), 1000) << "training costs nothing";
         }},
        {"conscription of 95", 4,
         [] {
             PushClick<COrderChouheiDlg>(COrderChouheiDlg::kOfficersButton);
             PushPick({0});
             PushClick<COrderChouheiDlg>(COrderChouheiDlg::kAmountButton);
             PushNumber(95);
             PushClick<COrderChouheiDlg>(COrderDlg::kExecuteId);
         },
         [&] {
             EXPECT_EQ(city->GetSoldiers(), soldiers + 95);
             // The 95 recruits cost 10 funds, which is what a tenth of 95 comes to when rounded
             // up.
             EXPECT_EQ(force->GetFunds(), 990);
             EXPECT_EQ(city->GetConscriptable(), 5000 - 95);
         }},
        {"buying 25 food", 6,
         [] {
             PushClick<COrderKounyuuDlg>(COrderKounyuuDlg::kOfficersButton);
             PushPick({0});
             PushClick<COrderKounyuuDlg>(COrderKounyuuDlg::kAmountButton);
             PushNumber(25);
             PushClick<COrderKounyuuDlg>(COrderDlg::kExecuteId);
         },
         [&] {
             EXPECT_EQ(force->GetFood(), 1025);
             // Buying rounds up: 25 / 10 = 2.5 becomes 3, and 1000 - 3 = 997.
             EXPECT_EQ(force->GetFunds(), 997);
         }},
        {"selling 25 food", 7,
         [] {
             PushClick<COrderBaikyakuDlg>(COrderBaikyakuDlg::kOfficersButton);
             PushPick({0});
             PushClick<COrderBaikyakuDlg>(COrderBaikyakuDlg::kAmountButton);
             PushNumber(25);
             PushClick<COrderBaikyakuDlg>(COrderDlg::kExecuteId);
         },
         [&] {
             EXPECT_EQ(force->GetFood(), 975);
             // Selling rounds down: 25 / 10 = 2.5 becomes 2, and 1000 + 2 = 1002.
             EXPECT_EQ(force->GetFunds(), 1002);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force->SetFunds(1000);
        force->SetFood(1000);
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        city->SetPeriodFlags(0);
        for (CPersonData* person : {ruler, first, second}) {
            // Without this, an officer marked by an earlier case would satisfy the check below
            // that someone acted.
            person->SetFlags(person->GetFlags() & ~CPersonData::kFlagActed);
        }
        document.modified = false;
        // Only queues the steps; they are played while Give runs the phase.
        c.script();
        Give(c.code, city);
        EXPECT_TRUE(modalsteps::Steps().empty()) << "the dialog ran its script";
        // After a failure the steps left over would be played into the next case's dialogs, so
        // they are dropped here.
        modalsteps::Steps().clear();
        c.check();
        EXPECT_TRUE(Acted(ruler) || Acted(first) || Acted(second)) << "an officer acted";
        EXPECT_TRUE(document.modified) << "a command was given";
    }
}

TEST_F(DomesticCommandTest, AYesToTheQuestionPullsTheStructureDown) {
    // Demolition opens no order dialog, only a question, so the answer is set beforehand and no
    // steps are pushed.
    flowMessages.answer = true;
    Give(8, structure);
    std::vector<std::string> asked;
    for (const flowtest::MessageCall& call : flowMessages.calls) {
        // Other messages may be recorded as well; only the questions are compared, and exactly one
        // is expected.
        if (call.op == "AskYesNo") {
            asked.push_back(call.text);
        }
    }
    EXPECT_EQ(asked, std::vector<std::string>{"M5953 " + std::to_string(structure->GetIndex())})
        << "the question names the structure";
    EXPECT_FALSE(structure->IsFieldWork()) << "the structure is gone";
    EXPECT_EQ(city->GetConscriptable(), 5000 + 500) << "its soldiers went back to the city";
    EXPECT_TRUE(document.modified);
}

// Each dialog is left by cancel or close after two officers were picked, so there is a choice to
// throw away. The demolition is refused at its question instead.
TEST_F(DomesticCommandTest, ACancelledCommandChangesNothing) {
    struct Case {
        std::string name;
        int code;
        std::function<void()> script;
    };
    // The tag is a null pointer that only carries the dialog's type into the generic lambda; it is
    // never dereferenced.
    const auto cancelAfterChoosing = [](auto* tag, int closeId) {
        using D = std::remove_pointer_t<decltype(tag)>;
        PushClick<D>(COrderDomesticDlg::kOfficersButtonId);
        PushPick({0, 1});
        PushClick<D>(closeId);
    };
    const Case cases[] = {
        {"patrol", 0,
         [&] {
             cancelAfterChoosing(static_cast<COrderJunsatsuDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"commerce closed", 1,
         [&] {
             cancelAfterChoosing(static_cast<COrderShougyouDlg*>(nullptr), COrderDlg::kCloseId);
         }},
        {"cultivation", 2,
         [&] {
             cancelAfterChoosing(static_cast<COrderKaikonDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"repair", 3,
         [&] {
             cancelAfterChoosing(static_cast<COrderKaishuuDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"conscription", 4,
         [&] {
             cancelAfterChoosing(static_cast<COrderChouheiDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"training closed", 5,
         [&] { cancelAfterChoosing(static_cast<COrderKunrenDlg*>(nullptr), COrderDlg::kCloseId); }},
        {"purchase", 6,
         [&] {
             cancelAfterChoosing(static_cast<COrderKounyuuDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"sale", 7,
         [&] {
             cancelAfterChoosing(static_cast<COrderBaikyakuDlg*>(nullptr), COrderDlg::kCancelId);
         }},
        {"demolish answered no", 8, [this] { flowMessages.answer = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Give starts the phase again. Starting it here first puts whatever a start itself changes
        // into the snapshots, leaving only the command's own effect to compare.
        ASSERT_NE(StartPhase(force, false), nullptr);
        document.modified = false;
        const std::vector<std::uint8_t> before = Tables();
        const std::vector<std::int32_t> words = LinkWords();
        c.script();
        // The cast gives both branches one pointer type; the city then converts to the same base.
        Give(c.code, c.code == 8 ? static_cast<CMapObjectData*>(structure) : city);
        EXPECT_TRUE(modalsteps::Steps().empty()) << "the dialog ran its script";
        modalsteps::Steps().clear();
        // Compared inside EXPECT_TRUE so that a failure does not print two whole save buffers.
        EXPECT_TRUE(Tables() == before) << "the world's tables are the same bytes";
        EXPECT_EQ(LinkWords(), words);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(flowtest::g_live, 1) << "nothing linked";
    }
}

// --- The domestic officer dialogs' own rules -----------------------------------------------

class DomesticDlgTest : public DomesticCommandTest {
protected:
    // Runs the dialog modally with the steps pushed before; its result.
    template <class D>
    int Run(D& dialog) {
        // In these tests DoModal gives 1 after execute and 2 after cancel.
        const int result = dialog.DoModal();
        EXPECT_TRUE(modalsteps::Steps().empty()) << "the dialog ran its script";
        modalsteps::Steps().clear();
        return result;
    }
    // The officers offered to the dialogs: the ruler, first and second, plus any the test has
    // added to the garrison. The order of this list is not that of the picker's rows.
    CPersonList Garrison() {
        CPersonList officers;
        home->CollectGarrisonPersonsIf(officers, CPersonList::IsFlag12Clear);
        return officers;
    }
};

// With a single candidate there is nothing to pick: the officer is already chosen when the dialog
// opens, and execute can be clicked at once without any picker steps.
TEST_F(DomesticDlgTest, OneCandidateOpensChosenWithTheOfficersButtonUnusable) {
    CPersonList one;
    one.AddTail(first);
    COrderKaikonDlg dialog(one);
    modalsteps::Push<COrderKaikonDlg>([](COrderKaikonDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 1);
        EXPECT_EQ(d.IsItemEnabled(COrderDomesticDlg::kOfficersButtonId), 0);
        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        EXPECT_EQ(PlateText(d, 1104), "50/1000");
        EXPECT_EQ(PlateText(d, 1105), "100/400");
    });
    PushClick<COrderKaikonDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(Run(dialog), 1);
    // Fatal, because the next line takes the head of the list.
    ASSERT_EQ(dialog.GetResultList().GetCount(), 1);
    EXPECT_EQ(dialog.GetResultList().GetHead(), first);
}

TEST_F(DomesticDlgTest, TheFundsLimitThePickerAndTheCostPlateShowsTheCost) {
    CPersonData* third = plain_->AddPerson(12, kStatusOfficer);
    home->Garrison().AddOfficer(third);
    // 120 pays for two officers (100) but not for three (150).
    force->SetFunds(120);
    COrderJunsatsuDlg dialog(Garrison());
    ASSERT_EQ(dialog.GetCandidates().GetCount(), 4);
    modalsteps::Push<COrderJunsatsuDlg>([](COrderJunsatsuDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 0);
        EXPECT_EQ(PlateText(d, 1104), "/120") << "three blanks show no glyph";
        EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        // The explanation id follows the state of the button: 7936 with nobody chosen, 8107 once
        // the choice can be paid, 8242 when it cannot.
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7936);
        EXPECT_NE(d.IsItemEnabled(COrderDomesticDlg::kOfficersButtonId), 0);
        // Posted here and not through PushClick, so that the checks and the click share one step.
        PostCommand(d, COrderDomesticDlg::kOfficersButtonId);
    });
    // A third officer would cost 150.
    PushPick({0, 1, 2}, 2);
    modalsteps::Push<COrderJunsatsuDlg>([this](COrderJunsatsuDlg& d) {
        EXPECT_EQ(d.GetChosenOfficers().GetCount(), 2);
        EXPECT_EQ(PlateText(d, 1104), "100/120");
        EXPECT_EQ(PlateColour(d, 1104), 7);
        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8107);
        // The funds fall while the dialog is open: the next refresh shows
        // the cost it cannot pay.
        force->SetFunds(60);
        // The command is there to bring on a refresh, so the lowered funds are looked at in the
        // next step and not in this one.
        PostCommand(d, 1234);
    });
    modalsteps::Push<COrderJunsatsuDlg>([](COrderJunsatsuDlg& d) {
        EXPECT_FALSE(d.CanPay());
        // The two officers stay chosen although 100 is now more than 60; the dialog blocks
        // execution and does not shorten the choice.
        EXPECT_EQ(PlateText(d, 1104), "100/60");
        EXPECT_EQ(PlateColour(d, 1104), COrderDomesticDlg::kUnpayableColour);
        EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8242);
    });
    PushClick<COrderJunsatsuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(Run(dialog), 2);
    // Cancelling hands back no officers, even though two were still chosen.
    EXPECT_EQ(dialog.GetResultList().GetCount(), 0);
}

TEST_F(DomesticDlgTest, TrainingExecutesWhateverTheFunds) {
    force->SetFunds(0);
    COrderKunrenDlg dialog(Garrison());
    modalsteps::Push<COrderKunrenDlg>([](COrderKunrenDlg& d) {
        // Training has no cost plate, and -1 stands for that.
        EXPECT_EQ(d.GetCostPlateId(), -1);
        EXPECT_EQ(PlateText(d, 1102), "50/100");
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7936);
        PostCommand(d, COrderDomesticDlg::kOfficersButtonId);
    });
    // All three rows are accepted with funds at 0, where a command costing 50 each would accept
    // none.
    PushPick({0, 1, 2}, 3);
    modalsteps::Push<COrderKunrenDlg>([](COrderKunrenDlg& d) {
        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8112);
    });
    PushClick<COrderKunrenDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(Run(dialog), 1);
    EXPECT_EQ(dialog.GetResultList().GetCount(), 3);
}

TEST_F(DomesticDlgTest, FiveCommerceOfficersCostTwoHundredFifty) {
    // Together with the ruler, first and second this makes six candidates, so five checked rows
    // are never simply the whole garrison.
    for (int n : {12, 13, 14}) {
        CPersonData* more = plain_->AddPerson(n, kStatusOfficer);
        home->Garrison().AddOfficer(more);
    }
    struct Case {
        int funds;
        int checked;
    };
    // The two sides of the limit: 249 / 50 gives 4 officers, costing 200, while 250 / 50 gives
    // exactly 5, costing 250.
    for (const Case c : {Case{249, 4}, Case{250, 5}}) {
        SCOPED_TRACE(c.funds);
        force->SetFunds(c.funds);
        // Built anew for each case, after the funds are set, so no choice carries over.
        COrderShougyouDlg dialog(Garrison());
        PushClick<COrderShougyouDlg>(COrderDomesticDlg::kOfficersButtonId);
        PushPick({0, 1, 2, 3, 4}, c.checked);
        modalsteps::Push<COrderShougyouDlg>([c](COrderShougyouDlg& d) {
            EXPECT_EQ(PlateText(d, 1104),
                      std::to_string(c.checked * 50) + "/" + std::to_string(c.funds));
            EXPECT_TRUE(d.CanPay());
        });
        PushClick<COrderShougyouDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(Run(dialog), 2);
    }
}

TEST_F(DomesticDlgTest, AChosenRulerComesFirstWhateverHisAbility) {
    // The picker's rows become first (90), second (80), ruler (10). The result keeps that order
    // except that the ruler moves to the front.
    ruler->SetAbility(2, 10);
    first->SetAbility(2, 90);
    second->SetAbility(2, 80);
    COrderJunsatsuDlg dialog(Garrison());
    PushClick<COrderJunsatsuDlg>(COrderDomesticDlg::kOfficersButtonId);
    // The picker lists the officers by intelligence: the ruler last.
    PushPick({0, 1, 2}, 3);
    PushClick<COrderJunsatsuDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(Run(dialog), 1);
    ASSERT_EQ(dialog.GetResultList().GetCount(), 3);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(0), ruler);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(1), first);
    EXPECT_EQ(dialog.GetResultList().GetAtIndex(2), second);
    // The officer card follows the head of the chosen list, and so shows the ruler too.
    EXPECT_EQ(dialog.GetOfficerCard().GetPerson(), ruler);
}

// Officers away from the place a dialog shows: one in the garrison of a
// field structure has no stationed city, one outside every unit has no base
// building. The missing place's values show empty and, where the command
// costs funds, it cannot be executed.
TEST_F(DomesticDlgTest, AMissingPlaceShowsNothingAndCannotBePaidFor) {
    CPersonData* inStructure = plain_->AddPerson(20, kStatusOfficer);
    structure->Garrison().AddOfficer(inStructure);
    // Created but added to no garrison, which is what leaves him without a base building.
    CPersonData* nowhere = plain_->AddPerson(21, kStatusOfficer);
    struct Case {
        std::string name;
        CPersonData* officer;
        int code;
        std::vector<int> emptyPlates;
        bool executable;
    };
    const Case cases[] = {
        {"patrol away from a city", inStructure, 0, {1105, 1106}, false},
        {"commerce away from a city", inStructure, 1, {1105, 1106}, false},
        {"cultivation away from a city", inStructure, 2, {1105, 1106}, false},
        {"repair outside every unit", nowhere, 3, {1104}, false},
        {"training outside every unit", nowhere, 5, {1102}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonList officers;
        officers.AddTail(c.officer);
        // Takes the common base class, so one check serves all five dialogs. Capturing c by
        // reference is enough, because Run plays the step before this iteration ends.
        const auto check = [&c](COrderDomesticDlg& d) {
            EXPECT_EQ(d.GetChosenOfficers().GetCount(), 1);
            for (int id : c.emptyPlates) {
                EXPECT_EQ(PlateText(d, id), "") << id;
            }
            // Training stays executable without a place because it costs nothing; the other four
            // cannot be paid for.
            EXPECT_EQ(d.CanPay(), c.executable);
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId) != 0, c.executable);
            if (!c.executable) {
                // The same explanation as for funds that are too low.
                EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8242);
            }
            // Every case ends by cancel, also the executable one, so Run gives 2 throughout.
            PostCommand(d, COrderDlg::kCancelId);
        };
        const auto run = [&](auto& dialog) {
            using D = std::remove_reference_t<decltype(dialog)>;
            // The step is pushed for the dialog's own type, deduced from the argument, even though
            // the check itself only knows the base class.
            modalsteps::Push<D>(check);
            EXPECT_EQ(Run(dialog), 2);
        };
        // Each command has its own dialog class, so the code picks the type to build; the generic
        // lambda then treats them alike.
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
