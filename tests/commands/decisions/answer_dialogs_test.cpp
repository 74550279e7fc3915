// The decisions put before the player's force outside its command phase:
// the treatment dialogs and the answers to other forces' envoys, opened
// through the services the world's rules call, driven by scripted input.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "commands/decisions/answer_dialogs.h"
#include "commands/decisions/order_shoguu_dlg.h"
#include "commands/decisions/order_turn_dlg.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/diplomacy.h"
#include "game/flow/process/goods_bundle.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "tests/game/flow/flow_host.h"

namespace commandstest {
namespace {

constexpr int kClose = COrderDlg::kCloseId;
// The literal is split because a hex escape takes in as many hex digits as follow it: joined, the
// digits 300 would become part of the last escape instead of text.
constexpr const char* kFunds300 =
    "\xb8\xea\xaa\xf7"
    "300";                                  // 資金300
constexpr const char* kArrow = "\xa1\xf7";  // →

// A right button let go over the middle of the running dialog.
template <class D>
void RightClick(ordertest::OrderScript& script) {
    // Works out the centre from the dialog's own rectangle, moves the pointer there, then queues a
    // press and a release at the same point. The events name the main window, since that is where
    // the dialog's input arrives.
    script.On<D>("right click", [](D& dialog) {
        const DibRect& rect = dialog.GetDialogRect();
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        ordertest::PushPointer(x, y);
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = ordertest::MainWindowId();
            e.button.button = SDL_BUTTON_RIGHT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            EXPECT_EQ(SDL_PushEvent(&e), 1);
        }
        return true;
    });
}

// The answer buttons show their two answers.
template <class D>
void ExpectAnswers(ordertest::OrderScript& script, const char* execute, const char* cancel) {
    // The two captions are captured as bare pointers and read when the step runs, so they must
    // outlive the script's run; the string literals passed by the callers do.
    script.Check<D>("answers", [execute, cancel](D& dialog) {
        const auto caption = [&dialog](int id) {
            // An item that is missing or is no text button yields an empty caption, so the
            // comparison below fails with a readable message instead of dereferencing null.
            auto* button = dynamic_cast<CTextBtn*>(dialog.GetItemObject(id));
            return button != nullptr ? keldtest::ShownText(button->GetCaption()) : "";
        };
        EXPECT_EQ(caption(COrderDlg::kExecuteId), Big5(execute));
        EXPECT_EQ(caption(COrderDlg::kCancelId), Big5(cancel));
    });
}

// Escape, a right click and the disabled close button leave the dialog
// running; only the answer button that follows ends it.
template <class D>
void TryToLeaveThenAnswer(ordertest::OrderScript& script, int answer) {
    // The order matters: each attempt to leave is queued before the empty "still open" step, which
    // needs a running D to be carried out. Had Escape or the right click ended the dialog, that
    // step and the answer would remain and the caller's Done() check would fail.
    script.Check<D>("close disabled",
                    [](D& dialog) { EXPECT_EQ(dialog.IsItemEnabled(kClose), 0); });
    script.Escape<D>();
    RightClick<D>(script);
    script.Check<D>("still open", [](D&) {});
    script.Click<D>(answer);
}

class AnswerDialogsTest : public PersonnelDlgTest {
protected:
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The game state is shared, so the flag is cleared here before a test reads it.
        GetGameState().SetFlagsB(kExecutedFlag, false);
        // Funds above zero keep the funds button of the terms dialogs enabled, and 2000 leaves
        // room for the 300 that the scripts enter.
        other->SetFunds(2000);
        // The other realm's ruler is the envoy: his top force proposes.
        envoy = otherRuler;
    }

    static constexpr uint16_t kExecutedFlag = 0x800;
    CPersonData* envoy = nullptr;
    // Must be declared before useDialogs, which refers to it: members are built in this order and
    // destroyed in reverse, so the service registration ends while the dialogs object still
    // exists.
    CPlayerOrderDialogs dialogs;
    platform::ScopedService<IOrderDialogs> useDialogs{dialogs};
};

// ---- Treatment -------------------------------------------------------------------------

struct TreatmentCase {
    const char* name;
    int button;
    int result;
};

TEST_F(AnswerDialogsTest, TreatmentDialogsEndOnlyByTheirAnswers) {
    CPersonData* person = AddOfficer(40);
    person->SetAbility(0, 71);
    // The result numbers differ between dialogs. Here the execute button means release and gives
    // 0, and cancel means behead and gives 1; the two dialogs in the second loop give 1 for
    // execute and 2 for cancel.
    const TreatmentCase captive[] = {{"release", COrderDlg::kExecuteId, 0},
                                     {"behead", COrderDlg::kCancelId, 1}};
    for (const TreatmentCase& c : captive) {
        SCOPED_TRACE(c.name);
        ordertest::OrderScript script;
        script.Check<COrderHoryoShoguuDlg>("person", [person](COrderHoryoShoguuDlg& d) {
            EXPECT_EQ(Text(d, 1105), "71");
            EXPECT_EQ(CardPerson(d, 2200), person);
        });
        ExpectAnswers<COrderHoryoShoguuDlg>(script, "解放", "處斬");
        TryToLeaveThenAnswer<COrderHoryoShoguuDlg>(script, c.button);
        EXPECT_EQ(OrderDialogs().RunHoryoShoguuDlg(person), c.result);
        EXPECT_TRUE(script.Done());
    }
    const TreatmentCase answers[] = {{"accept", COrderDlg::kExecuteId, 1},
                                     {"refuse", COrderDlg::kCancelId, 2}};
    for (const TreatmentCase& c : answers) {
        SCOPED_TRACE(c.name);
        ordertest::OrderScript script;
        ExpectAnswers<COrderShikanShoguuDlg>(script, "允諾", "拒絕");
        TryToLeaveThenAnswer<COrderShikanShoguuDlg>(script, c.button);
        EXPECT_EQ(OrderDialogs().RunShikanShoguuDlg(person, force), c.result);
        EXPECT_TRUE(script.Done());

        ordertest::OrderScript recruit;
        ExpectAnswers<COrderZaiyaTouyouDlg>(recruit, "登庸", "靜觀");
        TryToLeaveThenAnswer<COrderZaiyaTouyouDlg>(recruit, c.button);
        EXPECT_EQ(RunPlayerZaiyaTouyouDlg(person), c.result);
        EXPECT_TRUE(recruit.Done());
    }
}

TEST_F(AnswerDialogsTest, AnInvalidPersonLeavesTheValuesEmptyAndTheCardCleared) {
    // A default-built record stands for the invalid person. The dialog must still open and take an
    // answer, so the refusal below gives the usual 2.
    CPersonData nobody;
    ordertest::OrderScript script;
    script.Check<COrderShikanShoguuDlg>("empty", [](COrderShikanShoguuDlg& d) {
        for (int id = 1105; id <= 1108; ++id) {
            EXPECT_EQ(Text(d, id), "") << id;
        }
        EXPECT_EQ(CardPerson(d, 2200), nullptr);
    });
    script.Click<COrderShikanShoguuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(OrderDialogs().RunShikanShoguuDlg(&nobody, force), 2);
    EXPECT_TRUE(script.Done());
}

// The player's force judges a captive of the other realm: the captive
// dialog's answer decides his fate.
TEST_F(AnswerDialogsTest, TheCaptiveDialogDecidesTheCaptivesFate) {
    struct Case {
        const char* name;
        int button;
        bool executed;
    };
    const Case cases[] = {{"behead", COrderDlg::kCancelId, true},
                          {"release", COrderDlg::kExecuteId, false}};
    // Each case takes a new person number, 60 and then 61, because the first captive is dead by
    // the time the second is judged.
    int n = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The behead case runs first and leaves the flag set. Without this reset the release case
        // would find it set and fail, although nobody was executed in it.
        GetGameState().SetFlagsB(kExecutedFlag, false);
        CPersonData* captive = plain_->AddPerson(n++, kStatusCaptive);
        captive->SetHomeForce(other);
        ordertest::OrderScript script;
        script.Click<COrderHoryoShoguuDlg>(c.button);
        // Opens the captive dialog and applies its answer before returning, so the script has to
        // be queued first and the captive's fate can be checked straight after.
        force->JudgeCaptive(captive, other);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(captive->GetStatus() == kStatusDead, c.executed);
        // Holds for both cases: a released man must leave the captive status too, which the check
        // for death alone would not show.
        EXPECT_NE(captive->GetStatus(), kStatusCaptive);
        EXPECT_EQ((GetGameState().flagWordB & kExecutedFlag) != 0, c.executed);
    }
}

// A free person staying in the player's city asks to serve: the answer
// dialog decides whether he joins the garrison or stays free and cooler.
TEST_F(AnswerDialogsTest, TheServiceDialogDecidesWhetherTheFreePersonJoins) {
    struct Case {
        const char* name;
        int button;
        bool joins;
        int loyalty;
    };
    // Affinity distance 0: he joins with loyalty 100, a refusal leaves 45.
    const Case cases[] = {{"accept", COrderDlg::kExecuteId, true, 100},
                          {"refuse", COrderDlg::kCancelId, false, 45}};
    GetScenarioInfo().startDay = GetGameState().currentDay - 100;
    // Standing and loyalty make the offer certain.
    force->SetStanding(1000);
    // New numbers, 65 and then 66, keep the cases apart: after the first one its wanderer is an
    // officer and no longer a free person who could ask.
    int n = 65;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonData* wanderer = plain_->AddPerson(n++, kStatusFree);
        wanderer->SetAffinity(ruler->GetAffinity());
        // The person's location and the garrison's list of free persons are two separate records
        // of the same stay, and both are set by hand so that they agree.
        wanderer->SetLocation(&home->Garrison());
        home->Garrison().FreePersons().push_back(wanderer);
        wanderer->SetLoyaltyTo(100, force);
        ordertest::OrderScript script;
        // OfferService takes no argument and finds the asker from the world's state, so the card
        // is compared to make sure the dialog is about this wanderer.
        script.Check<COrderShikanShoguuDlg>("asker", [wanderer](COrderShikanShoguuDlg& d) {
            EXPECT_EQ(CardPerson(d, COrderShoguuPersonDlg::kCardId), wanderer);
        });
        script.Click<COrderShikanShoguuDlg>(c.button);
        OfferService();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(home->Garrison().IsOfficer(wanderer), c.joins);
        EXPECT_EQ(wanderer->GetStatus() == kStatusFree, !c.joins);
        EXPECT_EQ(wanderer->GetLoyaltyTo(force), c.loyalty);
    }
}

// ---- Terms of the return and of the request --------------------------------------------

template <class D>
void NameFundsThenClear(ordertest::OrderScript& script, int conditionId) {
    // Checks the empty state, then names 300 of funds and stops with the condition still shown.
    // Clearing it, accepting or refusing is left to the caller. Both terms dialogs share the
    // button ids but show the condition in different items, 1107 for the return and 1111 for the
    // request, hence the parameter.
    script.Check<D>("nothing named", [](D& d) {
        EXPECT_NE(d.IsItemEnabled(COrderJoukenDlg::kFundsButtonId), 0);
        EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kNoneButtonId), 0);
    });
    script.template Click<D>(COrderJoukenDlg::kFundsButtonId);
    // The funds button opens a number entry, and this step fills it in; the next check runs once
    // the terms dialog is back in front.
    script.EnterNumber(300);
    script.Check<D>("funds named", [conditionId](D& d) {
        EXPECT_EQ(PersonnelDlgTest::Text(d, conditionId), kFunds300);
        EXPECT_NE(d.IsItemEnabled(COrderJoukenDlg::kNoneButtonId), 0);
    });
}

struct TermsCase {
    const char* name;
    // 0 "無" then "允諾"; 1 "拒絕" with the condition named.
    int ending;
    // The expected kind of the answer. The amount, captive and item must be empty in both cases,
    // so they need no field here.
    int kind;
};

TEST_F(AnswerDialogsTest, TermsDialogsClearTheConditionOnNoneAndOnRefusal) {
    CPersonData* captive = plain_->AddPerson(70, kStatusCaptive);
    const TermsCase cases[] = {{"none then accept", 0, kAnswerAccept},
                               {"refuse", 1, kAnswerRefuse}};
    for (const TermsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two dialogs are separate types with the same buttons, so each ending is scripted
        // once for either type.
        for (const bool request : {false, true}) {
            SCOPED_TRACE(request ? "request" : "return");
            ordertest::OrderScript script;
            DiplomacyTerms answer;
            if (request) {
                using D = COrderJoukenYouseiDlg;
                NameFundsThenClear<D>(script, 1111);
                // Ending 0 takes the 300 back with the none button and then accepts, which must
                // count as plain acceptance. Ending 1 refuses while the 300 is still named.
                if (c.ending == 0) {
                    script.Click<D>(COrderJoukenDlg::kNoneButtonId);
                    script.Check<D>("cleared", [](D& d) {
                        EXPECT_EQ(Text(d, 1111), "");
                        EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kNoneButtonId), 0);
                    });
                    script.Click<D>(COrderDlg::kExecuteId);
                } else {
                    script.Click<D>(COrderDlg::kCancelId);
                }
                answer = RunPlayerJoukenYouseiDlg(envoy, other, force, home, 0);
            } else {
                using D = COrderJoukenHenkanDlg;
                NameFundsThenClear<D>(script, 1107);
                if (c.ending == 0) {
                    script.Click<D>(COrderJoukenDlg::kNoneButtonId);
                    script.Check<D>("cleared", [](D& d) {
                        EXPECT_EQ(Text(d, 1107), "");
                        EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kNoneButtonId), 0);
                    });
                    script.Click<D>(COrderDlg::kExecuteId);
                } else {
                    script.Click<D>(COrderDlg::kCancelId);
                }
                answer = RunPlayerJoukenHenkanDlg(envoy, other, force, captive);
            }
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(answer.kind, c.kind);
            // In the refusing case 300 was on display when the dialog closed, so a zero here shows
            // that refusing drops the named terms as well as setting the kind.
            EXPECT_EQ(answer.gold, 0);
            EXPECT_EQ(answer.captive, nullptr);
            EXPECT_EQ(answer.item, nullptr);
        }
    }
}

TEST_F(AnswerDialogsTest, NamedFundsAreTheAnswerOfAccepting) {
    ordertest::OrderScript script;
    NameFundsThenClear<COrderJoukenHenkanDlg>(script, 1107);
    // The attempts to leave come after the funds are named, so the 300 expected below also shows
    // that Escape and the right click do not disturb the condition.
    TryToLeaveThenAnswer<COrderJoukenHenkanDlg>(script, COrderDlg::kExecuteId);
    const DiplomacyTerms answer = RunPlayerJoukenHenkanDlg(envoy, other, force, nullptr);
    EXPECT_TRUE(script.Done());
    // An acceptance with funds has its own kind, distinct from the kAnswerAccept that the same
    // button gives when nothing is named.
    EXPECT_EQ(answer.kind, kAnswerGold);
    EXPECT_EQ(answer.gold, 300);
}

// A captive or treasure whose record went invalid while its list was open
// names no term: the funds named before stand, and so does their kind.
TEST_F(AnswerDialogsTest, AnInvalidPickLeavesTheNamedTermsStanding) {
    CPersonData* captive = plain_->AddPerson(70, kStatusCaptive);
    // A man of the player's realm held in the other realm's garrison gives the asking side a
    // captive to offer, which the "usable" check on the captive button needs.
    captive->SetLocation(&otherHome->Garrison());
    captive->SetHomeForce(force);
    CItemData* treasure = GiveTreasure(3, otherRuler, 0, 0, 1);
    struct Case {
        const char* name;
        int button;
        CGameData* record;
        // Called from inside the script while the pick list is open, to make the record invalid
        // between the click and its handling.
        std::function<void()> invalidate;
    };
    const Case cases[] = {
        {"captive", COrderJoukenDlg::kCaptiveButtonId, captive,
         [captive] { captive->SetStatus(kStatusEmpty); }},
        {"treasure", COrderJoukenDlg::kItemButtonId, treasure,
         [treasure] { treasure->SetState(CItemData::kStateNone); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool request : {false, true}) {
            SCOPED_TRACE(request ? "request" : "return");
            // Every run spoils one of the two records, so both are restored before each of the
            // four runs. The cases keep the pointer from the first GiveTreasure call, so the
            // treasure must come back in the same record.
            captive->SetStatus(kStatusCaptive);
            GiveTreasure(3, otherRuler, 0, 0, 1);
            ordertest::OrderScript script;
            // A generic lambda so that one script serves both dialog types. Its pointer argument
            // carries just the type: the callers pass null and it is not dereferenced.
            const auto pickGone = [&script, &c](auto* dialog, int conditionId) {
                using D = std::remove_pointer_t<decltype(dialog)>;
                NameFundsThenClear<D>(script, conditionId);
                script.Check<D>("usable", [&c](D& d) { EXPECT_NE(d.IsItemEnabled(c.button), 0); });
                script.template Click<D>(c.button);
                // The click on the record's line is taken after the step:
                // the record is gone by then.
                script.On<CKeldListDlg>("pick, then gone", [&script, &c](CKeldListDlg& list) {
                    for (int i = 0; i < list.GetRowCount(); ++i) {
                        if (list.GetRows().GetRecord(i) == c.record) {
                            // The line ids count from the first row in view, not from the first
                            // row of the list: with row 2 at the top, the record in row 4 is
                            // clicked as kFirstLineId + 4 - 2, the third line.
                            script.ClickItem(list, CGameListDlg::kFirstLineId + i -
                                                       list.GetRowRange().GetFirst());
                            c.invalidate();
                            return true;
                        }
                    }
                    ADD_FAILURE() << "the pick list shows no row of the record";
                    return true;
                });
                // Runs when the list has closed and the terms dialog is back. The lost record must
                // neither replace the 300 nor blank the condition.
                script.Check<D>("funds kept", [conditionId](D& d) {
                    EXPECT_EQ(Text(d, conditionId), kFunds300);
                });
                script.template Click<D>(COrderDlg::kExecuteId);
            };
            DiplomacyTerms answer;
            if (request) {
                pickGone(static_cast<COrderJoukenYouseiDlg*>(nullptr), 1111);
                answer = RunPlayerJoukenYouseiDlg(envoy, other, force, home, 0);
            } else {
                pickGone(static_cast<COrderJoukenHenkanDlg*>(nullptr), 1107);
                answer = RunPlayerJoukenHenkanDlg(envoy, other, force, captive);
            }
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(answer.kind, kAnswerGold);
            EXPECT_EQ(answer.gold, 300);
            EXPECT_EQ(answer.captive, nullptr);
            EXPECT_EQ(answer.item, nullptr);
        }
    }
}

TEST_F(AnswerDialogsTest, TheRequestersFundsAndTreasuresDecideWhichTermsCanBeNamed) {
    struct Case {
        const char* name;
        int funds;
        bool treasure;
    };
    const Case cases[] = {{"no funds, a treasure", 0, true}, {"funds, no treasure", 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other->SetFunds(c.funds);
        if (c.treasure) {
            GiveTreasure(3, otherRuler, 0, 0, 1);
        } else {
            // Takes away whatever the ruler may hold, so that the missing treasure does not depend
            // on how the fixture set him up.
            otherRuler->DropAllItems(false);
        }
        ordertest::OrderScript script;
        script.Check<COrderJoukenYouseiDlg>("buttons", [c](COrderJoukenYouseiDlg& d) {
            // IsItemEnabled gives an int, so it is turned into a bool before the comparison. The
            // captive button is off in both cases, as this test places no captive.
            EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kFundsButtonId) != 0, c.funds > 0);
            EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kItemButtonId) != 0, c.treasure);
            EXPECT_EQ(d.IsItemEnabled(COrderJoukenDlg::kCaptiveButtonId), 0);
        });
        TryToLeaveThenAnswer<COrderJoukenYouseiDlg>(script, COrderDlg::kExecuteId);
        // Nothing was named, so accepting gives the plain kind whatever the asking force could
        // have offered.
        EXPECT_EQ(RunPlayerJoukenYouseiDlg(envoy, other, force, home, 0).kind, kAnswerAccept);
        EXPECT_TRUE(script.Done());
    }
}

// ---- Deciding on terms -----------------------------------------------------------------

TEST_F(AnswerDialogsTest, TheDecisionDialogsShowTheConditionTheyAreGiven) {
    CPersonData* demanded = plain_->AddPerson(80, kStatusOfficer);
    demanded->SetFamilyNameText("Fa");
    demanded->SetGivenNameText("Gi");
    // With an empty name the person case would expect the same blank condition as the cases
    // without one and prove nothing, so the test stops here.
    ASSERT_NE(demanded->FullNameText(), "");
    CItemData* treasure = GiveTreasure(4, ruler, 0, 0, 1);
    CPersonData gone;
    struct Case {
        const char* name;
        int value;
        std::string condition;
        bool fundsLine;
    };
    // One integer carries every kind of condition: an amount of funds such as 300, or the typed id
    // of a person or an item. Zero, kNoTypedId and an id of an invalid person all leave the
    // condition blank.
    const Case cases[] = {
        {"none", 0, "", false},
        {"record gone", kNoTypedId, "", false},
        {"funds", 300, kFunds300, true},
        {"person", demanded->GetTypedId(), demanded->FullNameText(), false},
        {"item", treasure->GetTypedId(), "T4", false},
        {"invalid person", MakeTypedId(kKindPerson, 0xFFFE), "", false},
    };
    // The player's realm asked: it decides on the other realm's terms.
    force->SetFunds(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paying 300 out of the 1000 set above gives 1000, the arrow and 700. The other conditions
        // cost no funds, so their line stays empty.
        const std::string line = c.fundsLine ? std::string("1000") + kArrow + "700" : "";
        ordertest::OrderScript script;
        script.Check<COrderHoryoHenkanDlg>("return", [&c, &line](COrderHoryoHenkanDlg& d) {
            EXPECT_EQ(Text(d, 1108), c.condition);
            EXPECT_EQ(Text(d, 1109), line);
        });
        TryToLeaveThenAnswer<COrderHoryoHenkanDlg>(script, COrderDlg::kExecuteId);
        EXPECT_EQ(RunPlayerHoryoHenkanDlg(ruler, other, nullptr, c.value), 1);
        EXPECT_TRUE(script.Done());

        ordertest::OrderScript request;
        // The same values go through the request dialog, which shows them in items of its own.
        // This one is refused, so the pair covers both results, 1 for accepting and 2 for
        // refusing.
        request.Check<COrderHanteiYouseiDlg>("request", [&c, &line](COrderHanteiYouseiDlg& d) {
            EXPECT_EQ(Text(d, 1114), c.condition);
            EXPECT_EQ(Text(d, 1115), line);
            EXPECT_EQ(Text(d, 1116), "180\xa4\xe9");
        });
        TryToLeaveThenAnswer<COrderHanteiYouseiDlg>(request, COrderDlg::kCancelId);
        EXPECT_EQ(RunPlayerHanteiYouseiDlg(ruler, other, otherHome, c.value), 2);
        EXPECT_TRUE(request.Done());
    }
}

// ---- The gift and the surrender --------------------------------------------------------

TEST_F(AnswerDialogsTest, TheGiftShowsTheReceiversFundsHeldToWhatAForceMayHold) {
    // The sum would be 999500 + 1000 = 1000500, above the limit, so the line must end at 1000000
    // while the gift itself is still shown as 1000.
    force->SetFunds(999500);
    CGoodsBundle gift;
    gift.Set(1000, 0, 0, nullptr);
    ordertest::OrderScript script;
    script.Check<COrderHanteiZouteiDlg>("funds", [](COrderHanteiZouteiDlg& d) {
        EXPECT_EQ(Text(d, 1110),
                  "\xb8\xea\xaa\xf7"
                  "1000");
        EXPECT_EQ(Text(d, 1111), std::string("999500") + kArrow + "1000000");
        EXPECT_EQ(Text(d, 1112), "");
    });
    TryToLeaveThenAnswer<COrderHanteiZouteiDlg>(script, COrderDlg::kExecuteId);
    EXPECT_EQ(RunPlayerHanteiZouteiDlg(envoy, other, force, gift), 1);
    EXPECT_TRUE(script.Done());
}

// Own units attacking the giver: accepting asks 6052 first, and a no keeps
// the dialog open.
TEST_F(AnswerDialogsTest, AcceptingAGiftFromAForceOneAttacksAsksFirst) {
    CUnitData* attacker = plain_->AddUnit(0, force, AddOfficer(41), 500, 10, 10);
    CUnitData* attacked =
        plain_->AddUnit(1, other, plain_->AddPerson(42, kStatusOfficer), 500, 12, 10);
    // The attack order needs its type and its target ids; the target belongs to the giver, which
    // is what makes the gift awkward to accept.
    attacker->SetOrderType(CUnitData::kCommandAttack, true);
    attacker->SetOrderTargetId(attacked->GetTypedId());
    attacker->SetOrderSecondId(attacked->GetTypedId());
    CGoodsBundle gift;
    gift.Set(0, 500, 0, nullptr);
    // The stubbed yes/no prompt answers no at first. The "still open" step switches it to yes, so
    // the same button declines once and then goes through.
    flowMessages.answer = false;
    ordertest::OrderScript script;
    script.Click<COrderHanteiZouteiDlg>(COrderDlg::kExecuteId);
    script.Check<COrderHanteiZouteiDlg>(
        "still open", [this](COrderHanteiZouteiDlg&) { flowMessages.answer = true; });
    script.Click<COrderHanteiZouteiDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(RunPlayerHanteiZouteiDlg(envoy, other, force, gift), 1);
    EXPECT_TRUE(script.Done());
    int asked = 0;
    for (const flowtest::MessageCall& call : flowMessages.calls) {
        // rfind with position 0 tests whether the text starts with the message code, so other
        // prompts and codes further inside a text are not counted.
        asked += call.op == "AskYesNo" && call.text.rfind("M6052", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asked, 2) << "declined once, then accepted";
}

// An ally outside the requester's realm: accepting the request asks 6329
// first, and a no keeps the dialog open.
TEST_F(AnswerDialogsTest, AcceptingARequestWithAnotherAllyAsksFirst) {
    // The third force is neither the player's nor the requester's, so the alliance with it is what
    // brings up the question.
    CForceData* third = plain_->AddForce(2, plain_->AddPerson(43, kStatusRuler));
    force->SetAlly(third);
    flowMessages.answer = false;
    ordertest::OrderScript script;
    script.Click<COrderJoukenYouseiDlg>(COrderDlg::kExecuteId);
    script.Check<COrderJoukenYouseiDlg>(
        "still open", [this](COrderJoukenYouseiDlg&) { flowMessages.answer = true; });
    script.Click<COrderJoukenYouseiDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(RunPlayerJoukenYouseiDlg(envoy, other, force, home, 0).kind, kAnswerAccept);
    EXPECT_TRUE(script.Done());
    int asked = 0;
    for (const flowtest::MessageCall& call : flowMessages.calls) {
        // Counts the prompts that start with this code, as in the gift test; two are expected
        // because the first no leaves the dialog open for a second click.
        asked += call.op == "AskYesNo" && call.text.rfind("M6329", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asked, 2) << "declined once, then accepted";
}

// Each realm's soldiers count its garrisons with its units in the field, as
// the force list shows them.
TEST_F(AnswerDialogsTest, TheSurrenderShowsBothRealmsSoldiersAndItsAnswerIsOneOrTwo) {
    // Adds 300 men in the field to the other realm's 1000 in garrison, so its total is 1300. The
    // player's realm has no unit here and stays at 1000.
    plain_->AddUnit(0, other, plain_->AddPerson(91, kStatusOfficer), 300, 12, 10);
    for (const int button : {COrderDlg::kExecuteId, COrderDlg::kCancelId}) {
        ordertest::OrderScript script;
        script.Check<COrderHanteiKankokuDlg>("soldiers", [](COrderHanteiKankokuDlg& d) {
            EXPECT_EQ(Text(d, 1109), "1300");
            EXPECT_EQ(Text(d, 1112), "1000");
        });
        TryToLeaveThenAnswer<COrderHanteiKankokuDlg>(script, button);
        EXPECT_EQ(RunPlayerHanteiKankokuDlg(envoy, other, force),
                  button == COrderDlg::kExecuteId ? 1 : 2);
        EXPECT_TRUE(script.Done());
    }
}

// ---- Missions of a computer's realm reaching the player ---------------------------------

// The diplomacy service as the application has it: the talk held without a
// scene, the answers the player's dialogs.
class AnsweringScene : public IDiplomacyScene {
public:
    // Shows nothing, so a mission that announces something passes straight on without needing a
    // scripted step.
    void RunGaikouDlg(int, CForceData*, const WorldMessage&, CPersonData*, const WorldMessage&,
                      CPersonData*) override {}
    // Runs the talk directly through HoldTalk, which leaves the answer dialogs as the windows the
    // script has to deal with.
    void RunGaikouTalk(const DiplomacyTalkScene&, IDiplomacyTalk& talk) override { HoldTalk(talk); }
    int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, CForceData* receiver,
                           const CGoodsBundle& goods) override {
        return RunPlayerHanteiZouteiDlg(envoy, giver, receiver, goods);
    }
    int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging, CForceData* urged) override {
        return RunPlayerHanteiKankokuDlg(envoy, urging, urged);
    }
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting, CForceData* asked,
                                      CChiikiBuildingData* place, int roll) override {
        return RunPlayerJoukenYouseiDlg(envoy, requesting, asked, place, roll);
    }
    int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                           int demanded) override {
        return RunPlayerHanteiYouseiDlg(envoy, asked, place, demanded);
    }
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking, CForceData* holder,
                                      CPersonData* prisoner) override {
        return RunPlayerJoukenHenkanDlg(envoy, asking, holder, prisoner);
    }
    int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                          int demanded) override {
        return RunPlayerHoryoHenkanDlg(envoy, asked, prisoner, demanded);
    }
};

// Sends a mission of the other realm through both its stages, so the answer dialog is reached from
// the process that carries it out instead of being called directly. The process's effect on the
// world is then checked.
class AnswerMissionTest : public AnswerDialogsTest {
protected:
    void SetUp() override {
        AnswerDialogsTest::SetUp();
        otherEnvoy = plain_->AddPerson(90, kStatusOfficer);
        // The envoy belongs to the garrison and also stands in the list handed to the mission's
        // process; both must name him before the mission is issued.
        otherHome->Garrison().AddOfficer(otherEnvoy);
        envoys.AddTail(otherEnvoy);
    }

    // The other realm's envoy sets out on the mission `make` makes, and
    // arrives with a roll that a computer's answer would refuse.
    template <class P>
    void SendAndArrive(const flowtest::Host::Make& make) {
        // Taken before the mission is issued, to know which record it will occupy: the process is
        // expected to pick the same free unit, and the validity check after the first run confirms
        // that it was filled.
        CUnitData* party = FindFreeUnitData();
        ASSERT_NE(party, nullptr);
        flowtest::Host issue(make);
        issue.RunUntilBack();
        ASSERT_TRUE(party->IsValid());
        // Skips the journey, so the second process, started in its staged mode on the same party,
        // treats the envoy as arrived.
        party->SetDaysToArrival(0);
        party->SetOrderValue(kRefusingRoll);
        flowtest::Host arrive(
            [party](CProcess* parent) { return new P(parent, party, kCommandModeStaged); });
        arrive.RunUntilBack();
    }

    // With this roll a computer's realm would refuse, so an accepted mission shows that the
    // player's dialog decided.
    static constexpr int kRefusingRoll = 99;
    CPersonData* otherEnvoy = nullptr;
    CPersonList envoys;
    // Declared ahead of useScene for the same reason as the dialogs object above: the registration
    // refers to it and must end first.
    AnsweringScene scene;
    platform::ScopedService<IDiplomacyScene> useScene{scene};
};

TEST_F(AnswerMissionTest, AComputersGiftIsTheReceivingPlayersToAcceptOrRefuse) {
    for (const int button : {COrderDlg::kCancelId, COrderDlg::kExecuteId}) {
        SCOPED_TRACE(button);
        // Funds and the envoy's acted flag are reset because both rounds use the same force and
        // the same envoy, who is sent out a second time.
        force->SetFunds(3000);
        otherEnvoy->SetFlagMask(CPersonData::kFlagActed, false);
        CGoodsBundle goods;
        goods.Set(1000, 0, 0, nullptr);
        ordertest::OrderScript script;
        script.Click<COrderHanteiZouteiDlg>(button);
        SendAndArrive<CZouteiProcess>([this, &goods](CProcess* parent) {
            return new CZouteiProcess(parent, envoys, force, goods);
        });
        EXPECT_TRUE(script.Done());
        // Refusing leaves the 3000 untouched; accepting adds the gift, 3000 + 1000 = 4000.
        EXPECT_EQ(force->GetFunds(), button == COrderDlg::kExecuteId ? 4000 : 3000);
    }
}

TEST_F(AnswerMissionTest, ASurrenderUrgedOnThePlayerAndAcceptedHandsTheRealmOver) {
    ordertest::OrderScript script;
    script.Click<COrderHanteiKankokuDlg>(COrderDlg::kExecuteId);
    SendAndArrive<CKankokuProcess>(
        [this](CProcess* parent) { return new CKankokuProcess(parent, envoys, force); });
    EXPECT_TRUE(script.Done());
    // Looks at the player's city and not at the dialog's result: its top force is now the realm
    // that urged the surrender.
    EXPECT_EQ(home->GetTopForce(), other);
}

}  // namespace
}  // namespace commandstest
