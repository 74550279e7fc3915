// The gift, request, prisoner-return and surrender dialogs, run modally on
// SDL's dummy video driver and driven as a player would: what each offers
// at once, how its choices change what it shows, the questions before an
// envoy goes to a force the player fights, and what it hands over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/bases/select_for_order.h"
#include "commands/diplomacy/diplomacy_dlg_common.h"
#include "commands/diplomacy/order_henkan_dlg.h"
#include "commands/diplomacy/order_kankoku_dlg.h"
#include "commands/diplomacy/order_yousei_dlg.h"
#include "commands/diplomacy/order_zoutei_dlg.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "tests/commands/diplomacy_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "ui/dialogs/calc_dlg.h"

namespace {

using ordertest::OrderScript;

// "到達預定　　日"
constexpr const char* kNoDays = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

// Base of the dialog tests. A test lists its realms and officers, builds the dialog, queues the
// player's steps in an OrderScript and only then calls DoModal, which does not return until the
// dialog closes, so a step queued afterwards would come too late. The tests expect 1 when the
// order is given and 2 after a cancel, and read the GetResult values after that.
class DiplomacyDlgTest : public diplotest::DiplomacyTest {
protected:
    // Declared ahead of useOptions, which is built from it: members are constructed in order of
    // declaration and destroyed in reverse, so the options outlast their registration as the
    // service. Swapping the two lines would break that.
    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};

    // Keeps the order of the fixture's officers, which matters: tests that pass this list expect
    // the dialog to open with officers[0] and to hand that officer over as envoy when nobody else
    // is picked.
    CPersonList Officers() const {
        CPersonList list;
        for (CPersonData* officer : officers) {
            list.AddTail(officer);
        }
        return list;
    }
    // Keeps the order given. The length of the list matters as well: with one force the dialogs
    // here open with it already chosen, while with two or more the tests pick one first.
    static CForceList Forces(std::initializer_list<CForceData*> forces) {
        CForceList list;
        for (CForceData* f : forces) {
            list.AddTail(f);
        }
        return list;
    }
};

// Calls the text function directly, without a dialog. Having no force and having a force with no
// place to travel to are separate outcomes: the first gives the label with its number left blank,
// the second an empty string.
TEST_F(DiplomacyDlgTest, TravelDaysAreRoundedTensOrTheEmptyForms) {
    AddThirdRealm();
    // A realm whose ruler stays in no building.
    CForceData* homeless = plain_->AddForce(3, plain_->AddPerson(3, kStatusRuler));
    struct Case {
        const char* name;
        CForceData* force;
        bool days;
    };
    // Built after AddThirdRealm and the homeless realm, because the table copies the pointers as
    // they stand at this point.
    const Case cases[] = {
        {"far", other, true},
        {"nearer", third, true},
        {"no force", nullptr, false},
        {"no place", homeless, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = RoundedTravelDaysText(home, c.force);
        if (!c.days) {
            EXPECT_EQ(text, c.force == nullptr ? std::string(kNoDays) : std::string());
            continue;
        }
        // Skips ten bytes, the room of five two-byte characters, four of which make up the words
        // that open kNoDays. stoi then reads the digits and stops at the character after them. A
        // text without a number would make stoi throw, which is why the cases without days leave
        // the loop earlier.
        const int days = std::stoi(text.substr(10));
        EXPECT_GE(days, 10);
        EXPECT_EQ(days % 10, 0);
    }
}

// The treasure is offered at once only when the realm is short of both funds and food. Two
// treasures are given to the ruler so that the choice between them is tested too: the one made
// with 8 must win over the one made with 3, although it was given later.
TEST_F(DiplomacyDlgTest, APoorGiverOffersTheRulersBestTreasureElseNoGoods) {
    GiveTreasure(5, 3, ruler);
    CItemData* best = GiveTreasure(6, 8, ruler);
    struct Case {
        int funds;
        int food;
        bool treasure;
    };
    // The limits are 1000 funds and 10000 food. The first case is one below both and gets the
    // treasure; each of the others reaches just one limit exactly, which is enough for the dialog
    // to open with no goods.
    const Case cases[] = {{999, 9999, true}, {1000, 9999, false}, {999, 10000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.funds << " " << c.food);
        force->SetFunds(c.funds);
        force->SetFood(c.food);
        COrderZouteiDlg dialog(Officers(), Forces({other}));
        OrderScript script;
        script
            .Check<COrderZouteiDlg>(
                "opened",
                [&](COrderZouteiDlg& d) {
                    EXPECT_EQ(d.GetForce(), other);
                    EXPECT_EQ(d.GetOfficer(), officers[0]);
                    EXPECT_EQ(d.GetGoods().GetItem(), c.treasure ? best : nullptr);
                    // With no goods the bundle must be empty and the execute button disabled, and
                    // the button must explain why through its own text id.
                    EXPECT_EQ(d.GetGoods().IsEmpty(), !c.treasure);
                    EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId) != 0, c.treasure);
                    if (!c.treasure) {
                        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8126);
                    }
                })
            .Click<COrderZouteiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
}

// Food is chosen first and funds second, so the result shows that a gift holds one kind of goods:
// the 12000 food must be gone once funds are entered.
TEST_F(DiplomacyDlgTest, TheFundsEntryIsBoundedAndReplacesTheFoodChosenBefore) {
    struct Case {
        int funds;
        int most;
    };
    // The entry's maximum is the smaller of the realm's funds and 10000: with 5000 it stops at
    // 5000, with 30000 at 10000. In both cases it starts at 1000.
    for (const Case c : {Case{5000, 5000}, Case{30000, 10000}}) {
        SCOPED_TRACE(c.funds);
        force->SetFunds(c.funds);
        COrderZouteiDlg dialog(Officers(), Forces({other}));
        OrderScript script;
        script.Click<COrderZouteiDlg>(COrderZouteiDlg::kFoodButtonId)
            .EnterNumber(12000)
            .Check<COrderZouteiDlg>("food",
                                    [](COrderZouteiDlg& d) {
                                        EXPECT_EQ(d.GetGoods().GetFood(), 12000);
                                        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    })
            .Click<COrderZouteiDlg>(COrderZouteiDlg::kFundsButtonId)
            .Check<CCalcDlg>("starts at the least",
                             [](CCalcDlg& entry) { EXPECT_EQ(entry.GetValue(), 1000); })
            .Click<CCalcDlg>(CCalcDlg::kSetMaximum)
            .Check<CCalcDlg>("the most",
                             [&c](CCalcDlg& entry) { EXPECT_EQ(entry.GetValue(), c.most); })
            .Click<CCalcDlg>(CCalcDlg::kOk)
            .Click<COrderZouteiDlg>(COrderDlg::kExecuteId);
        // An ASSERT, since the result values below mean something only if the order was given; a
        // failure here ends the test instead of adding misleading ones.
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(script.Done());
        const CGoodsBundle& goods = dialog.GetResultGoods();
        EXPECT_EQ(goods.GetGold(), c.most);
        EXPECT_EQ(goods.GetFood(), 0);
        EXPECT_EQ(goods.GetItem(), nullptr);
        EXPECT_EQ(dialog.GetResultForce(), other);
        EXPECT_EQ(dialog.GetResultOfficer(), officers[0]);
    }
}

// Runs every case through both the gift and the request dialog, which must ask the same questions.
// A yes moves on to the next question and, after the last, lets the order go. A no stops the
// asking, so with two corps only the first, 45, is asked about. In the last case nothing is asked,
// so its prepared no has no effect and the result is 1.
TEST_F(DiplomacyDlgTest, FightingTheForceAsksBeforeTheEnvoyGoesAndANoKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        bool attack;
        int corps;
        bool answer;
        std::vector<std::string> questions;
        int result;
    };
    // The messages read "M<id>" and the indexes of their records.
    const Case cases[] = {
        {"units, no", true, 0, false, {"M6052 1"}, 2},
        {"units, yes", true, 0, true, {"M6052 1"}, 1},
        {"two corps, yes", false, 2, true, {"M6053 1 45", "M6053 1 46"}, 1},
        {"two corps, no", false, 2, false, {"M6053 1 45"}, 2},
        {"none", false, 0, false, {}, 1},
    };
    // Enough for the 2000 given in the gift runs below.
    force->SetFunds(5000);
    AddThirdRealm();
    CUnitData* attacker = AttackWithOwnUnit(other);
    CForceData* corps[] = {AddCorpsAimedAt(5, other), AddCorpsAimedAt(6, other)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit and the corps are shared by all cases, so their orders and policies are set
        // anew each time; otherwise the attack of the first two cases would carry over into the
        // corps cases.
        attacker->SetOrderType(c.attack ? CUnitData::kCommandAttack : 0, false);
        for (int i = 0; i < 2; ++i) {
            // c.corps counts the corps that get policy 2, from the front: with 2 both get it, with
            // 0 both go back to policy 0 and raise no question.
            corps[i]->SetCorpsPolicy(i < c.corps ? 2 : 0);
        }
        flowMessages.answer = c.answer;
        for (const bool gift : {true, false}) {
            SCOPED_TRACE(gift ? "gift" : "request");
            // Emptied for each dialog, so that the questions compared at the end do not include
            // those the gift run asked before the request run.
            flowMessages.calls.clear();
            // Held by the base class so that the execute, still-open and cancel steps can be
            // written once for both dialogs.
            std::unique_ptr<COrderPersonDlg> dialog;
            if (gift) {
                dialog = std::make_unique<COrderZouteiDlg>(Officers(), Forces({other}));
            } else {
                CChiikiBuildingList targets;
                // A single force and a single target are chosen as the dialog opens, so the
                // request can be sent without picking anything. The gift has no such start and
                // needs an amount entered first.
                targets.AddTail(thirdHome);
                dialog = std::make_unique<COrderYouseiDlg>(Officers(), Forces({other}), targets);
            }
            OrderScript script;
            if (gift) {
                script.Click<COrderZouteiDlg>(COrderZouteiDlg::kFundsButtonId).EnterNumber(2000);
            }
            script.Click<COrderPersonDlg>(COrderDlg::kExecuteId);
            // After a no the dialog stays open, so the script has to cancel it for DoModal to
            // return; that cancel is where the expected 2 comes from.
            if (c.result != 1) {
                script
                    .Check<COrderPersonDlg>("still open",
                                            [](COrderPersonDlg& d) { EXPECT_EQ(d.IsClosing(), 0); })
                    .Click<COrderPersonDlg>(COrderDlg::kCancelId);
            }
            EXPECT_EQ(dialog->DoModal(), c.result);
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(Questions(), c.questions);
        }
    }
}

// A force cannot be asked to attack its own facility or a coalition partner's. A facility chosen
// earlier must therefore be dropped when the new force is on its side, and kept when it is not.
TEST_F(DiplomacyDlgTest, ChangingTheRequestedForceDropsAFacilityOfItsOwnSide) {
    struct Case {
        const char* name;
        bool coalition;
        bool dropped;
    };
    const Case cases[] = {
        {"its own", false, true},
        {"a coalition partner's", true, true},
        {"another's", false, false},
    };
    // The facilities are chosen from the list, not on the map.
    options.SetFlag(kBuildingListFirstBit, 1);
    AddThirdRealm();
    CForceData* fourth = plain_->AddForce(3, plain_->AddPerson(3, kStatusRuler));
    CChiikiBuildingData* fourthHome = plain_->AddBuilding(3, fourth, 0, 5, 30, 1000);
    CChiikiBuildingData* otherCamp = plain_->AddBuilding(4, other, 0, 20, 30, 1000);
    // Two of the fourth's, so that no change leaves a lone facility, which
    // would be chosen at once.
    CChiikiBuildingData* fourthCamp = plain_->AddBuilding(5, fourth, 0, 10, 30, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written in every case, false included, so the coalition of the second
        // case does not last into the third.
        other->SetCoalitionMember(c.coalition);
        third->SetCoalitionMember(c.coalition);
        CChiikiBuildingList facilities;
        // Facilities left to attack: the fourth realm can be sent against three, the other realm
        // against three, the third against two as a partner and four as a stranger. None of these
        // is one, so no facility gets chosen by itself.
        for (CChiikiBuildingData* b : {otherHome, otherCamp, thirdHome, fourthHome, fourthCamp}) {
            facilities.AddTail(b);
        }
        // First the fourth realm is asked to attack the other's city, then
        // the other realm itself (its own city) or the third (a partner's
        // city when both are coalition members, else a stranger's).
        CForceData* second = c.name == std::string("its own") ? other : third;
        COrderYouseiDlg dialog(Officers(), Forces({other, third, fourth}), facilities);
        OrderScript script;
        script.Click<COrderYouseiDlg>(COrderYouseiDlg::kForceButtonId);
        PickRecord(script, fourth);
        script.Click<COrderYouseiDlg>(COrderYouseiDlg::kFacilityButtonId);
        PickRecord(script, otherHome);
        script
            .Check<COrderYouseiDlg>("the other's city",
                                    [&](COrderYouseiDlg& d) {
                                        EXPECT_EQ(d.GetFacility(), otherHome);
                                        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    })
            .Click<COrderYouseiDlg>(COrderYouseiDlg::kForceButtonId);
        PickRecord(script, second);
        script
            .Check<COrderYouseiDlg>(
                "after the change",
                [&](COrderYouseiDlg& d) {
                    EXPECT_EQ(d.GetForce(), second);
                    EXPECT_EQ(d.GetFacility(), c.dropped ? nullptr : otherHome);
                    // Checks the offered list as well as the choice: a dropped facility must also
                    // be gone from the targets, and a kept one must still be among them.
                    EXPECT_EQ(d.GetTargetFacilities().Contains(otherHome) != 0, !c.dropped);
                    EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId) != 0, !c.dropped);
                    if (c.dropped) {
                        EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8079);
                    }
                })
            .Click<COrderYouseiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
}

// Each of the two realms holds one of the two facilities, so asking either leaves only the
// other's. In the second case the other realm is picked first, which names thirdHome, and then the
// third, which must replace it with otherHome.
TEST_F(DiplomacyDlgTest, AForceLeavingOneFacilityToAttackNamesItAndTheRequestCanGo) {
    struct Case {
        const char* name;
        std::vector<CForceData*> picks;
        CChiikiBuildingData* facility;
    };
    options.SetFlag(kBuildingListFirstBit, 1);
    AddThirdRealm();
    const Case cases[] = {
        {"the other realm", {other}, thirdHome},
        {"then the third", {other, third}, otherHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChiikiBuildingList facilities;
        facilities.AddTail(otherHome);
        facilities.AddTail(thirdHome);
        COrderYouseiDlg dialog(Officers(), Forces({other, third}), facilities);
        OrderScript script;
        // Two forces are on offer, so none is chosen at the start, and without a force there is no
        // facility and nothing to execute.
        script.Check<COrderYouseiDlg>("no force yet", [](COrderYouseiDlg& d) {
            EXPECT_EQ(d.GetFacility(), nullptr);
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
        });
        for (CForceData* pick : c.picks) {
            script.Click<COrderYouseiDlg>(COrderYouseiDlg::kForceButtonId);
            PickRecord(script, pick);
        }
        script
            .Check<COrderYouseiDlg>("the lone facility",
                                    [&](COrderYouseiDlg& d) {
                                        EXPECT_EQ(d.GetFacility(), c.facility);
                                        // With a single facility left there is nothing to choose,
                                        // so its button is disabled while execute is enabled.
                                        EXPECT_EQ(
                                            d.IsItemEnabled(COrderYouseiDlg::kFacilityButtonId), 0);
                                        EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    })
            .Click<COrderYouseiDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dialog.GetResultForce(), c.picks.back());
        EXPECT_EQ(dialog.GetResultFacility(), c.facility);
        EXPECT_EQ(dialog.GetResultOfficer(), officers[0]);
    }
}

// In the table a null chosen force means the dialog must open without one. The force button is the
// opposite of execute at that moment: enabled only while there is a choice to make.
TEST_F(DiplomacyDlgTest, TheSurrenderDialogOpensWithALoneForceElseAsksForOne) {
    AddThirdRealm();
    struct Case {
        const char* name;
        CForceList forces;
        CForceData* chosen;
    };
    const Case cases[] = {
        {"one", Forces({other}), other},
        {"two", Forces({other, third}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderKankokuDlg dialog(Officers(), c.forces);
        OrderScript script;
        script.Check<COrderKankokuDlg>("opened", [&](COrderKankokuDlg& d) {
            EXPECT_EQ(d.GetForce(), c.chosen);
            EXPECT_EQ(d.GetOfficer(), officers[0]);
            EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId) != 0, c.chosen != nullptr);
            EXPECT_EQ(d.IsItemEnabled(COrderKankokuDlg::kForceButtonId) != 0, c.chosen == nullptr);
            const int days = ShownNumber(d, COrderKankokuDlg::kTravelDaysId);
            if (c.chosen != nullptr) {
                EXPECT_GE(days, 10);
                EXPECT_EQ(days % 10, 0);
            } else {
                // The plate is expected to show no number until a force is chosen, which
                // ShownNumber reports as -1.
                EXPECT_EQ(days, -1);
                EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7938);
            }
        });
        // Only the two-force case needs a pick. It takes the second of the list, so a dialog that
        // simply handed over the first force would fail the result check.
        if (c.chosen == nullptr) {
            script.Click<COrderKankokuDlg>(COrderKankokuDlg::kForceButtonId);
            PickRecord(script, third);
        }
        script.Click<COrderKankokuDlg>(COrderDlg::kExecuteId);
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dialog.GetResultForce(), c.chosen != nullptr ? c.chosen : third);
        EXPECT_EQ(dialog.GetResultOfficer(), officers[0]);
    }
}

// The captive decides the force here: the player picks only captives, and the target realm must
// follow from who holds them. Changing from one captive to the other must renew everything drawn
// from the realm.
TEST_F(DiplomacyDlgTest, AnotherCaptiveChangesTheForceTheDaysAndTheFriendshipAtOnce) {
    AddThirdRealm();
    fixtures::SmallWorld::MakePlayerForce(force);
    // The relations 10 and 95 are set far apart so that the friendship texts of the two realms
    // differ, as a later check requires.
    fixtures::SmallWorld::SetRelation(other, force, 10);
    fixtures::SmallWorld::SetRelation(third, force, 95);
    CPersonData* heldByOther = AddCaptive(30, otherHome);
    CPersonData* heldByThird = AddCaptive(31, thirdHome);
    CPersonList captives;
    captives.AddTail(heldByOther);
    captives.AddTail(heldByThird);
    COrderHenkanDlg dialog(Officers(), Forces({other, third}), captives);
    // Filled by one check and compared in a later one. The steps hold it by reference while
    // DoModal runs, so it has to live outside them.
    std::string friendship;
    OrderScript script;
    script
        .Check<COrderHenkanDlg>("none chosen",
                                [](COrderHenkanDlg& d) {
                                    EXPECT_EQ(d.GetCaptive(), nullptr);
                                    EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                    EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 8129);
                                })
        .Click<COrderHenkanDlg>(COrderHenkanDlg::kCaptiveButtonId);
    PickRecord(script, heldByOther);
    script
        .Check<COrderHenkanDlg>("held by the other realm",
                                [&](COrderHenkanDlg& d) {
                                    EXPECT_EQ(d.GetTargetForce(), other);
                                    friendship = Shown(d, COrderHenkanDlg::kFriendshipId);
                                    const int days = ShownNumber(d, COrderHenkanDlg::kTravelDaysId);
                                    EXPECT_GE(days, 10);
                                    EXPECT_EQ(days % 10, 0);
                                    // Guards the later comparison: were this text empty, any text
                                    // shown for the third realm would pass as different.
                                    EXPECT_FALSE(friendship.empty());
                                    EXPECT_NE(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
                                })
        .Click<COrderHenkanDlg>(COrderHenkanDlg::kCaptiveButtonId);
    PickRecord(script, heldByThird);
    script
        .Check<COrderHenkanDlg>("held by the third realm",
                                [&](COrderHenkanDlg& d) {
                                    EXPECT_EQ(d.GetTargetForce(), third);
                                    EXPECT_NE(Shown(d, COrderHenkanDlg::kFriendshipId), friendship);
                                    const int days = ShownNumber(d, COrderHenkanDlg::kTravelDaysId);
                                    EXPECT_GE(days, 10);
                                    EXPECT_EQ(days % 10, 0);
                                })
        .Click<COrderHenkanDlg>(COrderDlg::kExecuteId);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    // The last captive picked counts, and the force handed over must be the one that holds him.
    EXPECT_EQ(dialog.GetResultCaptive(), heldByThird);
    EXPECT_EQ(dialog.GetResultForce(), third);
    EXPECT_EQ(dialog.GetResultEnvoy(), officers[0]);
}

}  // namespace
