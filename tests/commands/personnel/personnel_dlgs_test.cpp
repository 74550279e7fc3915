// The grant, confiscation, exile and summon dialogs, run modally as the
// player meets them: what they show, what they let the player choose and
// what they hand back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/bases/treasure_texts.h"
#include "commands/personnel/order_bosshuu_dlg.h"
#include "commands/personnel/order_juyo_dlg.h"
#include "commands/personnel/order_tsuihou_dlg.h"
#include "commands/personnel/order_yobiyose_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/geometry.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/typed_list.h"
#include "platform/codepage950.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/pictures/still_pictures.h"
#include "ui/text/keld_text_btn.h"

namespace commandstest {
namespace {

// Treasure kinds: "名馬" raises no ability, "武器" war (ability 1),
// "兵書" leadership (ability 0).
constexpr int kHorse = 0;
constexpr int kWeapon = 1;
using fixtures::kWar;

// Runs the dialog; |look| sees it once it runs, then |end| is pressed.
template <class D>
int RunDialog(D& dialog, std::function<void(D&)> look, int end = COrderDlg::kCancelId) {
    // DoModal does not return until the dialog closes, so the steps are laid down in the script
    // first and played while the dialog runs. The caller's |look| fills variables by reference
    // that are read afterwards.
    ordertest::OrderScript script;
    // The look comes before the closing click, since the controls can be read only while the
    // dialog is open. The result of Check<D> depends on D, so the language requires the word
    // "template" before Click<D>.
    script.Check<D>("look", look).template Click<D>(end);
    return dialog.DoModal();
}

// Gathers the treasures in the order given. The list carries pointers to the records themselves,
// which is why a dialog's result can be compared with the caller's pointer.
CItemList ItemsOf(std::initializer_list<CItemData*> items) {
    CItemList list;
    for (CItemData* item : items) {
        list.AddTail(item);
    }
    return list;
}

// --- Confiscation -----------------------------------------------------------------------

TEST_F(PersonnelDlgTest, ConfiscationShowsTheHoldersLoyaltyAndItsLoss) {
    // One holder and one weapon per case. |shown| is the whole text of the loyalty plate, current
    // loyalty first and the loss after the minus sign; a captive's plate stays empty.
    struct Case {
        int loyalty;
        int weight;
        bool captive;
        std::string shown;
    };
    // The numbers fit a loss of one and a half times the weight, with loyalty shown up to 100.
    // Weight 20 costs 30; weight 80 would cost 120 and is cut to the 95 there is. From 120, a loss
    // of 15 leaves 105, still shown as 100, so no loss appears; a loss of 45 leaves 75, shown as
    // 100-25.
    const Case cases[] = {
        {90, 20, false, "90-30"},   {95, 80, false, "95-95"}, {120, 10, false, "100"},
        {120, 30, false, "100-25"}, {90, 20, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loyalty) + "/" + std::to_string(c.weight));
        CPersonData* holder = plain_->AddPerson(20, c.captive ? kStatusCaptive : kStatusOfficer);
        // A captive belongs in the building's list of captives, not in its garrison, so status and
        // place are set to agree before the dialog looks at the holder.
        if (c.captive) {
            home->AddCaptive(holder);
        } else {
            home->Garrison().AddOfficer(holder);
        }
        holder->SetLoyalty(c.loyalty);
        CItemData* item = GiveTreasure(40, holder, kWeapon, c.weight, 5);
        COrderBosshuuDlg dialog(ItemsOf({item}));
        std::string shown;
        // Both flags start as the opposite of what is expected, so a look that did not take place
        // fails the test instead of passing by chance.
        bool treasureButton = true;
        bool execute = false;
        // Ends with the execute button, which makes DoModal return 1; a cancel returns 2. Only
        // after execute does the dialog hand back a treasure.
        const int result = RunDialog<COrderBosshuuDlg>(
            dialog,
            [&](COrderBosshuuDlg& d) {
                shown = Text(d, 1114);
                treasureButton = Usable(d, 1000);
                execute = Usable(d, COrderDlg::kExecuteId);
            },
            COrderDlg::kExecuteId);
        // The only treasure is chosen at once.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(treasureButton);
        EXPECT_TRUE(execute);
        // The dialog was given nothing but the treasure, so the ruler it reports is one it found
        // by itself, for the captive as well as for the serving officer.
        EXPECT_EQ(dialog.GetResultItem(), item);
        EXPECT_EQ(dialog.GetRuler(), ruler);
    }
}

TEST_F(PersonnelDlgTest, ConfiscationShowsNoChangeWhereAnEqualTreasureStays) {
    // The confiscated weapon has a bonus of 8. |holderLoses| and |rulerGains| say whether a change
    // is expected on each side, which depends on the best other war treasure that person has.
    struct Case {
        std::string name;
        int holdersOther;  // bonus of another war treasure, 0 none
        int rulersOwn;
        bool holderLoses;
        bool rulerGains;
    };
    // A second treasure of 8 or more cancels the change on its owner's side. A weaker one does
    // not: with 7 kept, the holder's text still shows the full 8 lost, not the difference of 1.
    const Case cases[] = {
        {"nobody has another", 0, 0, true, true},
        {"the holder keeps an equal one", 8, 0, false, true},
        {"the holder keeps a weaker one", 7, 0, true, true},
        {"the ruler has a better one", 0, 9, true, false},
        {"the ruler has an equal one", 0, 8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonData* holder = AddOfficer(20, 80);
        CItemData* item = GiveTreasure(40, holder, kWeapon, 10, 8);
        // Records 41 and 42 are filled only in some cases. Emptying both first makes sure that a
        // case with 0 really starts without a second treasure.
        GetItemData(41)->Clear();
        GetItemData(42)->Clear();
        if (c.holdersOther > 0) {
            GiveTreasure(41, holder, kWeapon, 10, c.holdersOther);
        }
        if (c.rulersOwn > 0) {
            GiveTreasure(42, ruler, kWeapon, 10, c.rulersOwn);
        }
        // Read after every treasure has been handed out, so the expected texts start from the
        // abilities as they stand when the dialog opens.
        const int holderWar = holder->GetAbility(kWar);
        const int rulerWar = ruler->GetAbility(kWar);
        std::string holderText;
        std::string rulerText;
        COrderBosshuuDlg dialog(ItemsOf({item}));
        // No end button is passed, so the dialog is cancelled. The plates are filled when it opens
        // because a lone treasure is chosen at once.
        RunDialog<COrderBosshuuDlg>(dialog, [&](COrderBosshuuDlg& d) {
            holderText = Text(d, 1113);
            rulerText = Text(d, 1115);
        });
        // In the confiscation dialog 1113 is the holder's ability and 1115 the ruler's. Without a
        // change the plain number stands there, with no "-0" or "+0".
        EXPECT_EQ(holderText, c.holderLoses ? std::to_string(holderWar) + "-" + std::to_string(8)
                                            : std::to_string(holderWar));
        EXPECT_EQ(rulerText, c.rulerGains ? std::to_string(rulerWar) + "+" + std::to_string(8)
                                          : std::to_string(rulerWar));
        // Cancelled: nothing handed back.
        EXPECT_EQ(dialog.GetResultItem(), nullptr);
        // In most cases at least one of the two records has no owner, so the holder is tested
        // before he is made to drop it. What was given out is taken back before the next case.
        for (CItemData* own : {GetItemData(41), GetItemData(42)}) {
            if (IsValidData(own->GetHolder())) {
                own->GetHolder()->DropItem(own, true);
            }
        }
    }
}

// Needs no world and no fixture: the text is made from two numbers alone, the ability and the
// loss.
TEST(TreasureTextsTest, TheHoldersLossIsNeverShownAboveHisAbility) {
    struct Case {
        int ability;
        int loss;
        std::string shown;
    };
    // The loss is cut to the ability, so 5 with a loss of 8 reads 5-5. When the cut loss is zero
    // the minus part is left out, whether the ability is 0 or the loss itself is 0.
    const Case cases[] = {
        {60, 8, "60-8"}, {5, 8, "5-5"}, {8, 8, "8-8"}, {0, 8, "0"}, {60, 0, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ability) + "/" + std::to_string(c.loss));
        EXPECT_EQ(ConfiscatedAbilityText(c.ability, c.loss), c.shown);
    }
}

// With two treasures nothing is chosen beforehand. The test follows the player from the treasure
// button through the list to execute, and checks that holder, card and ruler all follow the chosen
// treasure.
TEST_F(PersonnelDlgTest, ConfiscationChoosesAmongTreasuresAndKeepsTheRulerItFound) {
    CPersonData* first = AddOfficer(20);
    CPersonData* second = AddOfficer(21);
    CItemData* horse = GiveTreasure(40, first, kHorse, 10, 0);
    CItemData* weapon = GiveTreasure(41, second, kWeapon, 10, 6);
    COrderBosshuuDlg dialog(ItemsOf({horse, weapon}));
    // The start values are the reverse of the expected ones: the treasure button must be usable
    // and execute must not be until a treasure is picked.
    bool buttonUsable = false;
    bool executeBefore = true;
    ordertest::OrderScript script;
    script
        .Check<COrderBosshuuDlg>("look",
                                 [&](COrderBosshuuDlg& d) {
                                     buttonUsable = Usable(d, 1000);
                                     executeBefore = Usable(d, COrderDlg::kExecuteId);
                                 })
        .Click<COrderBosshuuDlg>(1000);
    // The pick is added after the click on 1000 because that click opens the list. The second
    // treasure is taken, so a dialog that simply fell back on the first one would fail.
    PickOne(script, weapon);
    const CPersonData* card = nullptr;
    std::string name;
    script
        .Check<COrderBosshuuDlg>("look",
                                 [&](COrderBosshuuDlg& d) {
                                     // The card is read only after the list has closed. It must
                                     // show the second officer, since the person on it is the
                                     // holder of the chosen treasure.
                                     card = CardPerson(d, 2200);
                                     name = Text(d, 1107);
                                 })
        .Click<COrderBosshuuDlg>(COrderDlg::kExecuteId);
    // All steps, those in the list included, are played inside this one call; the captured values
    // are valid only after it returns.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(buttonUsable);
    EXPECT_FALSE(executeBefore);
    EXPECT_EQ(card, second);
    EXPECT_EQ(name, "T41");
    EXPECT_EQ(dialog.GetResultItem(), weapon);
    EXPECT_EQ(dialog.GetHolder(), second);
    EXPECT_EQ(dialog.GetRuler(), ruler);
}

TEST_F(PersonnelDlgTest, ConfiscationDescribesTheTreasureByItsKindAndIndex) {
    // |effect| is empty for a weapon, whose gain is shown as an ability instead. |description|
    // depends on the index of the treasure and not on its kind.
    struct Case {
        int index;
        int kind;
        std::string kindName;
        std::string effect;
        std::string description;
    };
    // Treasure 105 takes its description from the registered text, so that text must be in place
    // before the dialog for it runs.
    SetRegisteredItemText(105, "OWN");
    // The first three descriptions carry 7540 plus the index: treasure 40 gives 7580, 41 gives
    // 7581 and 42 gives 7582. Treasure 105 shows its own registered text and no such number.
    const Case cases[] = {
        {40, kHorse, "名馬", "安然撤退", "M7580"},
        {41, 10, "玉璽", "信望+100", "M7581"},
        {42, kWeapon, "武器", "", "M7582"},
        {105, kWeapon, "武器", "", "OWN"},
    };
    CPersonData* holder = AddOfficer(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CItemData* item = GiveTreasure(c.index, holder, c.kind, 10, 5);
        COrderBosshuuDlg dialog(ItemsOf({item}));
        std::vector<std::string> texts;
        RunDialog<COrderBosshuuDlg>(dialog, [&](COrderBosshuuDlg& d) {
            // Name, kind, effect and description, read in the same order as the expected vector
            // below lists them.
            for (const int id : {1107, 1108, 1109, 1112}) {
                texts.push_back(Text(d, id));
            }
        });
        // The dialog holds its Chinese text in code page 950, so the words written here go through
        // Big5 before they are compared byte for byte.
        EXPECT_EQ(texts,
                  (std::vector<std::string>{std::string("T").append(std::to_string(c.index)),
                                            Big5(c.kindName), Big5(c.effect), c.description}));
        // The holder gives the treasure up after each case, so he does not gather all four in the
        // course of the test.
        holder->DropItem(item, true);
    }
    // The registered text is set through a free function and not through the dialog, so it is
    // emptied again here for the sake of later tests.
    SetRegisteredItemText(105, "");
}

// The execute button's explanation names the first thing still lacking, and turns into the order's
// own text once nothing is. Each dialog is opened, read and cancelled in a different state of
// readiness.
TEST_F(PersonnelDlgTest, ExecuteExplainsWhatIsStillMissing) {
    CPersonData* first = AddOfficer(20);
    CPersonData* second = AddOfficer(21);
    // Takes the common base class, so one lambda serves all four kinds of dialog. A missing button
    // or one of another class gives -1, which matches none of the expected numbers.
    const auto executeExplanation = [](COrderDlg& d) {
        auto* button = dynamic_cast<CKeldTextBtn*>(d.GetItemObject(COrderDlg::kExecuteId));
        return button != nullptr ? button->GetExplanationId() : -1;
    };
    // Shared by all the runs below. Any two runs in a row expect different numbers, so a value
    // left over from the run before cannot pass for a new one.
    int shown = 0;
    // The grant: no treasure, then no receiver, then the execute text.
    COrderJuyoDlg noTreasure(PersonsOf({first, second}));
    RunDialog<COrderJuyoDlg>(noTreasure, [&](COrderJuyoDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 7942);
    // The ruler's only treasure is chosen at once. That settles the first condition, and the
    // explanation moves on to the receiver, still open between two candidates.
    CItemData* item = GiveTreasure(40, ruler, kWeapon, 10, 5);
    COrderJuyoDlg noReceiver(PersonsOf({first, second}));
    RunDialog<COrderJuyoDlg>(noReceiver, [&](COrderJuyoDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 7937);
    // One candidate and one treasure leave nothing to choose, so the explanation is now that of
    // the grant itself.
    COrderJuyoDlg ready(PersonsOf({first}));
    RunDialog<COrderJuyoDlg>(ready, [&](COrderJuyoDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 8102);
    // Record 40 is given out again below as the first officer's horse, so the ruler has to let go
    // of it here.
    ruler->DropItem(item, true);
    // The confiscation: no treasure chosen among two, then the only one.
    CItemData* horse = GiveTreasure(40, first, kHorse, 10, 0);
    CItemData* weapon = GiveTreasure(41, second, kWeapon, 10, 6);
    COrderBosshuuDlg twoTreasures(ItemsOf({horse, weapon}));
    RunDialog<COrderBosshuuDlg>(twoTreasures,
                                [&](COrderBosshuuDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 7942);
    // The same weapon offered alone is chosen at once, which changes the explanation from the
    // missing treasure to the confiscation itself.
    COrderBosshuuDlg oneTreasure(ItemsOf({weapon}));
    RunDialog<COrderBosshuuDlg>(oneTreasure,
                                [&](COrderBosshuuDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 8103);
    first->DropItem(horse, true);
    second->DropItem(weapon, true);
    // Exile and summon with nobody marked.
    COrderTsuihouDlg exile(PersonsOf({first, second}), force);
    RunDialog<COrderTsuihouDlg>(exile, [&](COrderTsuihouDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 7937);
    COrderYobiyoseDlg summon(PersonsOf({first, second}), otherHome);
    RunDialog<COrderYobiyoseDlg>(summon,
                                 [&](COrderYobiyoseDlg& d) { shown = executeExplanation(d); });
    EXPECT_EQ(shown, 7936);
}

TEST_F(PersonnelDlgTest, TreasurePicturesOutsideTheHundredShowTheFirstStill) {
    struct Case {
        int picture;
        int still;
    };
    // Pictures 0 to 99 map to still 72 plus the number: 5 gives 77 and 99 gives 171. From 100 on,
    // the first still, 72, is shown. The cases sit on both sides of that limit.
    const Case cases[] = {{5, 77}, {99, 171}, {100, 72}, {150, 72}};
    CPersonData* holder = AddOfficer(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The last two cases expect the same still. Without emptying the cache, the 72 loaded for
        // picture 100 would satisfy the check for picture 150.
        ClearStillCache();
        CItemData* item = GiveTreasure(40, holder, kWeapon, 10, 5, c.picture);
        COrderBosshuuDlg dialog(ItemsOf({item}));
        bool shown = false;
        RunDialog<COrderBosshuuDlg>(dialog, [&](COrderBosshuuDlg& d) { shown = Shown(d, 2050); });
        EXPECT_TRUE(shown);
        bool cached = false;
        // The test does not rely on which slot the still lands in; it is enough that one of the
        // eight keys matches.
        for (int i = 0; i < 8; ++i) {
            cached = cached || StillCacheKey(i) == c.still;
        }
        EXPECT_TRUE(cached);
        holder->DropItem(item, true);
    }
}

// --- Grant ---------------------------------------------------------------------------------

TEST_F(PersonnelDlgTest, GrantShowsTheReceiversLoyaltyGainUpToAHundred) {
    // Here the gain is the weight itself, unlike the loss in a confiscation. |loyalty| of -1 makes
    // the ruler the receiver of his own treasure.
    struct Case {
        std::string name;
        int loyalty;  // -1: the ruler himself
        int weight;
        std::string shown;
    };
    // The gain is cut to what is missing up to 100: at 95 a weight of 10 gives only 5. With
    // nothing missing, the plain 100 is shown, and the ruler's stored 256 also reads as 100.
    const Case cases[] = {
        {"room for the whole gain", 50, 10, "50+10"},
        {"the gain stops at a hundred", 95, 10, "95+5"},
        {"a hundred already", 100, 10, "100"},
        {"the ruler's 256", -1, 10, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonData* target = c.loyalty < 0 ? ruler : AddOfficer(20, c.loyalty);
        CItemData* item = GiveTreasure(40, ruler, kWeapon, c.weight, 5);
        COrderJuyoDlg dialog(PersonsOf({target}));
        std::string shown;
        bool itemButton = true;
        bool targetButton = true;
        const int result = RunDialog<COrderJuyoDlg>(
            dialog,
            [&](COrderJuyoDlg& d) {
                // Plate numbers differ between the dialogs: 1113 is the receiver's loyalty here,
                // but the holder's ability in the confiscation dialog.
                shown = Text(d, 1113);
                itemButton = Usable(d, 1000);
                targetButton = Usable(d, 1001);
            },
            COrderDlg::kExecuteId);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(shown, c.shown);
        // One treasure and one candidate: both chosen at once.
        EXPECT_FALSE(itemButton);
        EXPECT_FALSE(targetButton);
        EXPECT_EQ(dialog.GetResultPerson(), target);
        EXPECT_EQ(dialog.GetResultItem(), item);
        // The ruler is found through the receiver's home.
        EXPECT_EQ(dialog.GetRuler(), ruler);
        // Execute only hands the choice back; the treasure is still the ruler's after the dialog
        // closes. He drops it so that the next case starts even.
        ruler->DropItem(item, true);
    }
}

TEST_F(PersonnelDlgTest, GrantOfATreasureWithoutAbilityHidesTheAbilityPlates) {
    struct Case {
        int kind;
        bool shown;
        std::string ability;
    };
    // A horse raises no ability, so its bonus of 7 stands without a name in front and the plates
    // for the abilities are hidden. A weapon names the war ability and shows them.
    const Case cases[] = {{kHorse, false, "+7"}, {kWeapon, true, "武力+7"}};
    CPersonData* target = AddOfficer(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CItemData* item = GiveTreasure(40, ruler, c.kind, 10, 7);
        COrderJuyoDlg dialog(PersonsOf({target}));
        std::vector<bool> shown;
        std::string ability;
        RunDialog<COrderJuyoDlg>(dialog, [&](COrderJuyoDlg& d) {
            // 1112 and 1114 carry the receiver's and the ruler's ability. They must appear or
            // disappear together with 1103 and 1105, so the four answers are compared as one
            // vector.
            for (const int id : {1103, 1105, 1112, 1114}) {
                shown.push_back(Shown(d, id));
            }
            ability = Text(d, 1109);
        });
        EXPECT_EQ(shown, std::vector<bool>(4, c.shown));
        EXPECT_EQ(ability, Big5(c.ability));
        ruler->DropItem(item, true);
    }
}

TEST_F(PersonnelDlgTest, GrantShowsNoGainOrLossWhereAnEqualTreasureStays) {
    // The granted weapon has a bonus of 6. The two flags say whether the receiver's ability is
    // expected to rise and the ruler's to fall.
    struct Case {
        std::string name;
        int targetsOwn;  // bonus of a war treasure already held, 0 none
        int rulersOther;
        bool targetGains;
        bool rulerLoses;
    };
    // The receiver gains nothing if he already has 6 or more, and the ruler loses nothing if he
    // keeps 7. Against a weaker treasure of 5 the text still shows the full +6 and not +1.
    const Case cases[] = {
        {"nobody has another", 0, 0, true, true},
        {"the receiver has an equal one", 6, 0, false, true},
        {"the receiver has a weaker one", 5, 0, true, true},
        {"the ruler keeps a better one", 0, 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonData* target = AddOfficer(20);
        GetItemData(41)->Clear();
        GetItemData(42)->Clear();
        CItemData* item = GiveTreasure(40, ruler, kWeapon, 10, 6);
        if (c.targetsOwn > 0) {
            GiveTreasure(41, target, kWeapon, 10, c.targetsOwn);
        }
        if (c.rulersOther > 0) {
            GiveTreasure(42, ruler, kWeapon, 10, c.rulersOther);
        }
        // Taken after the treasures are given out and before the dialog opens, so the expected
        // texts begin with the number the player sees.
        const int targetWar = target->GetAbility(kWar);
        const int rulerWar = ruler->GetAbility(kWar);
        COrderJuyoDlg dialog(PersonsOf({target}));
        std::string targetText;
        std::string rulerText;
        ordertest::OrderScript script;
        // With a second treasure the ruler has two to choose from and none is chosen beforehand,
        // so the script has to pick one. With a single treasure the button cannot be used, and the
        // step is left out.
        if (c.rulersOther > 0) {
            script.Click<COrderJuyoDlg>(1000);
            PickOne(script, item);
        }
        script
            .Check<COrderJuyoDlg>("look",
                                  [&](COrderJuyoDlg& d) {
                                      targetText = Text(d, 1112);
                                      rulerText = Text(d, 1114);
                                  })
            .Click<COrderJuyoDlg>(COrderDlg::kCancelId);
        // A cancelled dialog returns 2. The plates have shown the forecast, yet neither a person
        // nor a treasure is handed back.
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_EQ(targetText,
                  c.targetGains ? std::to_string(targetWar) + "+6" : std::to_string(targetWar));
        EXPECT_EQ(rulerText,
                  c.rulerLoses ? std::to_string(rulerWar) + "-6" : std::to_string(rulerWar));
        EXPECT_EQ(dialog.GetResultPerson(), nullptr);
        EXPECT_EQ(dialog.GetResultItem(), nullptr);
        // Record 40 is included because the cancel left it with the ruler. If he kept it, the next
        // case would begin with a treasure too many.
        for (CItemData* own : {GetItemData(40), GetItemData(41), GetItemData(42)}) {
            if (IsValidData(own->GetHolder())) {
                own->GetHolder()->DropItem(own, true);
            }
        }
    }
}

TEST_F(PersonnelDlgTest, GrantPicksTheReceiverAndWithoutTreasureCannotExecute) {
    CPersonData* first = AddOfficer(20, 70);
    CPersonData* second = AddOfficer(21, 60);
    // The ruler has no treasure at this point. Execute stays off and the picture hidden, even
    // though there are officers who could receive something.
    COrderJuyoDlg empty(PersonsOf({first, second}));
    bool executeWithout = true;
    bool pictureWithout = true;
    RunDialog<COrderJuyoDlg>(empty, [&](COrderJuyoDlg& d) {
        executeWithout = Usable(d, COrderDlg::kExecuteId);
        pictureWithout = Shown(d, 2050);
    });
    EXPECT_FALSE(executeWithout);
    EXPECT_FALSE(pictureWithout);

    // The dialog is given persons only and finds the ruler's treasures itself, so the weapon has
    // to be his before the dialog is built and run.
    CItemData* item = GiveTreasure(40, ruler, kWeapon, 10, 5);
    COrderJuyoDlg dialog(PersonsOf({first, second}));
    bool targetButton = false;
    ordertest::OrderScript script;
    script.Check<COrderJuyoDlg>("look", [&](COrderJuyoDlg& d) { targetButton = Usable(d, 1001); })
        .Click<COrderJuyoDlg>(1001);
    // The second officer is picked so that the result cannot come from simply taking the first
    // candidate. The only treasure needs no step of its own.
    PickOne(script, second);
    const CPersonData* card = nullptr;
    script.Check<COrderJuyoDlg>("look", [&](COrderJuyoDlg& d) { card = CardPerson(d, 2200); })
        .Click<COrderJuyoDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(targetButton);
    EXPECT_EQ(card, second);
    EXPECT_EQ(dialog.GetResultPerson(), second);
    EXPECT_EQ(dialog.GetResultItem(), item);
}

// --- Exile and summon ---------------------------------------------------------------------

TEST_F(PersonnelDlgTest, ExilePagesTenMarkedOfficersToAPage) {
    std::vector<CPersonData*> officers;
    // Eleven officers, one more than fits on a page, with loyalties from 60 to 70 and no two
    // alike.
    for (int n = 20; n < 31; ++n) {
        officers.push_back(AddOfficer(n, 40 + n));
    }
    struct Case {
        int marked;
        std::string pages;
        bool next;
    };
    // Ten marked officers fill one page exactly and must not open an empty second one; the
    // eleventh does open it.
    const Case cases[] = {{10, "1/1", false}, {11, "1/2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        COrderTsuihouDlg dialog(PersonsOf(officers), force);
        ordertest::OrderScript script;
        script.Click<COrderTsuihouDlg>(1000);
        // Marks the first |marked| officers. The vector is built from a part of the range because
        // the list works with the base record type.
        script.PickRows(std::vector<CGameData*>(officers.begin(), officers.begin() + c.marked));
        std::string pages;
        std::string count;
        // Starts as the opposite of the case's expected value, so both cases depend on the look
        // having run.
        bool next = !c.next;
        bool previous = true;
        script
            .Check<COrderTsuihouDlg>("look",
                                     [&](COrderTsuihouDlg& d) {
                                         pages = Text(d, 1100);
                                         count = Text(d, 1102);
                                         next = Usable(d, 1002);
                                         previous = Usable(d, 1001);
                                     })
            .Click<COrderTsuihouDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(count, std::to_string(c.marked) + Big5("名"));
        EXPECT_EQ(next, c.next);
        EXPECT_FALSE(previous);
        // The result holds everyone marked, not only the ten on the page that was showing when
        // execute was pressed.
        EXPECT_EQ(dialog.GetResultList().GetCount(), c.marked);
    }
}

TEST_F(PersonnelDlgTest, ExileTurnsPagesAndMarkingAgainReturnsToTheFirst) {
    // The page buttons' pictures, four looks side by side.
    ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureNarrow, 8, 160, 24), nullptr);
    ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureWide, 8, 160, 24), nullptr);
    // Loyalty rises with the record number, from 60 to 70, so the order on the pages is the
    // reverse of the order in this vector.
    std::vector<CPersonData*> officers;
    for (int n = 20; n < 31; ++n) {
        officers.push_back(AddOfficer(n, 40 + n));
    }
    COrderTsuihouDlg dialog(PersonsOf(officers), force);
    ordertest::OrderScript script;
    script.Click<COrderTsuihouDlg>(1000);
    script.PickRows(std::vector<CGameData*>(officers.begin(), officers.end()));
    std::vector<std::string> seen;
    // Packs one look into a line: the page, "<" if one can go back, ">" if one can go on, and the
    // name in the first row. One comparison then covers all three looks.
    auto look = [&](COrderTsuihouDlg& d) {
        seen.push_back(Text(d, 1100) + (Usable(d, 1001) ? " <" : "") +
                       (Usable(d, 1002) ? " >" : "") + " " + Cell(d, 0, 0));
    };
    script.Check<COrderTsuihouDlg>("look", [&](COrderTsuihouDlg& d) { look(d); })
        .Click<COrderTsuihouDlg>(1002);
    script.Check<COrderTsuihouDlg>("look", [&](COrderTsuihouDlg& d) { look(d); })
        .Click<COrderTsuihouDlg>(1000);
    // The list is opened again and closed without touching a row. The marks stay, as the third
    // look still counts two pages, but the dialog goes back from page 2 to page 1.
    script.PickRows({});
    script.Check<COrderTsuihouDlg>("look", [&](COrderTsuihouDlg& d) { look(d); })
        .Click<COrderTsuihouDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    // Most loyal first: person 20 heads page 1, person 10 is alone on page 2.
    const std::string first = officers[10]->FullNameText();
    const std::string last = officers[0]->FullNameText();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1/2 > " + first, "2/2 < " + last, "1/2 > " + first}));
    EXPECT_TRUE(dialog.GetResultList().IsEmpty());
}

TEST_F(PersonnelDlgTest, ExileOffersTheCaptivesFirstThenTheStrongest) {
    CPersonData* weak = AddOfficer(20);
    CPersonData* captive = plain_->AddPerson(21, kStatusCaptive);
    home->AddCaptive(captive);
    CPersonData* strong = AddOfficer(22);
    // All four abilities are set alike, so it does not matter how strength is reckoned from them.
    // The captive gets the lowest values and would come last if strength alone decided.
    for (int k = 0; k < 4; ++k) {
        weak->SetAbility(k, 30);
        captive->SetAbility(k, 20);
        strong->SetAbility(k, 70);
    }
    COrderTsuihouDlg dialog(PersonsOf({weak, captive, strong}), force);
    std::vector<CGameData*> offered;
    ordertest::OrderScript script;
    script.Click<COrderTsuihouDlg>(1000)
        .On<CKeldListDlg>("offered",
                          [&](CKeldListDlg& list) {
                              // Copies the rows in the order the open list has them. This step
                              // only reads; the picking that follows works on the same list.
                              for (int i = 0; i < list.GetRowCount(); ++i) {
                                  offered.push_back(list.GetRows().GetRecord(i));
                              }
                              return true;
                          })
        .PickRows({strong})
        .Click<COrderTsuihouDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(offered, (std::vector<CGameData*>{captive, strong, weak}));
}

TEST_F(PersonnelDlgTest, ExileCardShowsTheServingMostLoyalMarkedOfficer) {
    CPersonData* captive = plain_->AddPerson(20, kStatusCaptive);
    home->AddCaptive(captive);
    // The captive gets the highest loyalty of all, so a card chosen by loyalty alone would show
    // him and not the serving officer with 90.
    captive->SetLoyalty(100);
    CPersonData* low = AddOfficer(21, 60);
    CPersonData* high = AddOfficer(22, 90);
    CPersonData* middle = AddOfficer(23, 70);
    COrderTsuihouDlg dialog(PersonsOf({captive, low, high, middle}), force);
    ordertest::OrderScript script;
    script.Click<COrderTsuihouDlg>(1000);
    // The marks are made in an order that is neither the expected one nor its reverse, so the
    // table has to do the sorting itself.
    script.PickRows({captive, low, middle, high});
    const CPersonData* card = nullptr;
    std::vector<std::string> names;
    std::vector<std::string> firstRow;
    script
        .Check<COrderTsuihouDlg>("look",
                                 [&](COrderTsuihouDlg& d) {
                                     card = CardPerson(d, 2200);
                                     // Reads one row more than there are marked officers; the
                                     // fifth must be empty.
                                     for (int row = 0; row < 5; ++row) {
                                         names.push_back(Cell(d, 0, row));
                                     }
                                     for (int column = 1; column < 4; ++column) {
                                         firstRow.push_back(Cell(d, column, 0));
                                     }
                                 })
        .Click<COrderTsuihouDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    // Serving officers come first by falling loyalty, 90, 70, 60, and the captive follows despite
    // his 100. The card shows the head of that same order.
    EXPECT_EQ(card, high);
    EXPECT_EQ(names, (std::vector<std::string>{high->FullNameText(), middle->FullNameText(),
                                               low->FullNameText(), captive->FullNameText(), ""}));
    // Status, force and loyalty as the person's parameter texts show them.
    std::vector<std::string> expected;
    // The numbers follow the table's columns 1 to 3. The expected texts are asked of the person,
    // so the test does not repeat how a status or a force is worded.
    for (const int param : {21, 15, 81}) {
        std::string text;
        high->GetParamText(text, param);
        expected.push_back(text);
    }
    EXPECT_EQ(firstRow, expected);
    // The captive is left out of the card but not out of the order: all four marked persons are
    // handed back.
    EXPECT_EQ(dialog.GetResultList().GetCount(), 4);
}

TEST_F(PersonnelDlgTest, ExileAndSummonMarkALoneCandidateAtOnce) {
    CPersonData* officer = AddOfficer(20);
    bool markButton = true;
    bool execute = false;
    COrderTsuihouDlg exile(PersonsOf({officer}), force);
    EXPECT_EQ(RunDialog<COrderTsuihouDlg>(
                  exile,
                  [&](COrderTsuihouDlg& d) {
                      markButton = Usable(d, 1000);
                      execute = Usable(d, COrderDlg::kExecuteId);
                  },
                  COrderDlg::kExecuteId),
              1);
    EXPECT_FALSE(markButton);
    EXPECT_TRUE(execute);
    EXPECT_EQ(exile.GetResultList().GetHead(), officer);

    // The flags are turned round again before the summon, otherwise the exile's answers would
    // still be in them and would pass.
    markButton = true;
    execute = false;
    COrderYobiyoseDlg summon(PersonsOf({officer}), otherHome);
    EXPECT_EQ(RunDialog<COrderYobiyoseDlg>(
                  summon,
                  [&](COrderYobiyoseDlg& d) {
                      markButton = Usable(d, 1000);
                      execute = Usable(d, COrderDlg::kExecuteId);
                  },
                  COrderDlg::kExecuteId),
              1);
    EXPECT_FALSE(markButton);
    EXPECT_TRUE(execute);
    EXPECT_EQ(summon.GetResultList().GetHead(), officer);
}

TEST_F(PersonnelDlgTest, SummonListsWhereEachOfficerIsAndTheDaysToCome) {
    // A second building of the same force, away from home, gives the two officers different places
    // to be summoned from.
    CChiikiBuildingData* outpost = plain_->AddBuilding(60, force, -1, 20, 12, 100);
    outpost->SetNameText("Far");
    home->SetNameText("Home");
    CPersonData* near = AddOfficer(20);
    CPersonData* far = plain_->AddPerson(21, kStatusOfficer);
    outpost->Garrison().AddOfficer(far);
    COrderYobiyoseDlg dialog(PersonsOf({near, far}), otherHome);
    ordertest::OrderScript script;
    script.Click<COrderYobiyoseDlg>(1000);
    // The far officer is named first here, yet the checks below take their order from the dialog's
    // own result, so they do not depend on the order of this call.
    script.PickRows({far, near});
    std::vector<std::string> rows;
    const CPersonData* card = nullptr;
    std::string title;
    script
        .Check<COrderYobiyoseDlg>(
            "look",
            [&](COrderYobiyoseDlg& d) {
                for (int row = 0; row < 2; ++row) {
                    rows.push_back(Cell(d, 0, row) + "|" + Cell(d, 1, row) + "|" + Cell(d, 2, row));
                }
                card = CardPerson(d, 2200);
                title = Text(d, 1100);
            })
        .Click<COrderYobiyoseDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    // Works out the days from centre to centre with the game's own function, so the test holds no
    // number of days of its own.
    const auto days = [this](const CChiikiBuildingData* from) {
        return std::to_string(TravelDays(from->CenterPoint(), otherHome->CenterPoint())) +
               Big5("日");
    };
    // Stops the test if the look did not run, because the loop below reads rows 0 and 1 directly.
    ASSERT_EQ(rows.size(), 2u);
    // In the order the list showed them marked.
    const std::vector<CGameData*> marked(dialog.GetResultList().begin(),
                                         dialog.GetResultList().end());
    for (int row = 0; row < 2; ++row) {
        const auto* person = static_cast<const CPersonData*>(marked[row]);
        // Each row must name the place where that very officer is, so a mix-up between the two
        // persons shows in the name of the building and in the days.
        const CChiikiBuildingData* at = person == near ? home : outpost;
        EXPECT_EQ(rows[row], person->FullNameText() + "|" + at->Name() + "|" + days(at));
    }
    EXPECT_EQ(card, marked[0]);
    // Guards the test itself: if both places were equally far away, swapped days would go
    // unnoticed.
    EXPECT_NE(days(home), days(outpost));
    EXPECT_EQ(title, Big5("命令設施　") + otherHome->FullNameText() + Big5("　"));
}

// --- Cancel ---------------------------------------------------------------------------------

TEST_F(PersonnelDlgTest, CancelAfterChoosingHandsNothingBackAndLeavesTheWorldAsItWas) {
    // The close button's picture.
    ASSERT_NE(AddPicture(COrderDlg::kClosePicture, 8, 160, 32), nullptr);
    // Two candidates and two treasures on each side keep the dialogs from choosing anything
    // themselves, so every choice cancelled below is one the script has made.
    CPersonData* first = AddOfficer(20, 70);
    CPersonData* second = AddOfficer(21, 60);
    CItemData* horse = GiveTreasure(40, first, kHorse, 10, 0);
    CItemData* weapon = GiveTreasure(41, second, kWeapon, 10, 6);
    CItemData* granted = GiveTreasure(42, ruler, kWeapon, 10, 4);
    // The ruler's second treasure. Without it the other would be chosen at once and the grant's
    // treasure button could not be pressed.
    CItemData* kept = GiveTreasure(43, ruler, kHorse, 10, 0);
    // Taken after the world is set up and before the first dialog opens. Comparing the whole saved
    // stream also catches changes that no single check below looks at.
    const std::vector<std::uint8_t> before = SaveStream();
    // Both ways out, the cancel button and the close button, go through all four dialogs and must
    // give the same result.
    for (const int close : {COrderDlg::kCancelId, COrderDlg::kCloseId}) {
        SCOPED_TRACE(close);
        {
            ordertest::OrderScript script;
            script.Click<COrderJuyoDlg>(1000);
            PickOne(script, granted);
            script.Click<COrderJuyoDlg>(1001);
            PickOne(script, second);
            script.Click<COrderJuyoDlg>(close);
            COrderJuyoDlg grant(PersonsOf({first, second}));
            EXPECT_EQ(grant.DoModal(), 2);
            // The choice is still there inside the dialog, while the result getters return
            // nothing. This shows that the cancel withheld a choice which had really been made.
            EXPECT_EQ(grant.GetTarget(), second);
            EXPECT_EQ(grant.GetItem(), granted);
            EXPECT_EQ(grant.GetResultPerson(), nullptr);
            EXPECT_EQ(grant.GetResultItem(), nullptr);
        }
        {
            ordertest::OrderScript script;
            script.Click<COrderBosshuuDlg>(1000);
            PickOne(script, weapon);
            script.Click<COrderBosshuuDlg>(close);
            COrderBosshuuDlg confiscation(ItemsOf({horse, weapon}));
            EXPECT_EQ(confiscation.DoModal(), 2);
            EXPECT_EQ(confiscation.GetItem(), weapon);
            EXPECT_EQ(confiscation.GetResultItem(), nullptr);
        }
        {
            ordertest::OrderScript script;
            script.Click<COrderTsuihouDlg>(1000)
                .PickRows({first, second})
                .Click<COrderTsuihouDlg>(close);
            COrderTsuihouDlg exile(PersonsOf({first, second}), force);
            EXPECT_EQ(exile.DoModal(), 2);
            // Both officers are still marked in the exile dialog, but the list it hands back is
            // empty.
            EXPECT_EQ(exile.GetMarked().GetCount(), 2);
            EXPECT_TRUE(exile.GetResultList().IsEmpty());
        }
        {
            ordertest::OrderScript script;
            script.Click<COrderYobiyoseDlg>(1000)
                .PickRows({first, second})
                .Click<COrderYobiyoseDlg>(close);
            COrderYobiyoseDlg summon(PersonsOf({first, second}), otherHome);
            EXPECT_EQ(summon.DoModal(), 2);
            EXPECT_EQ(summon.GetMarked().GetCount(), 2);
            EXPECT_TRUE(summon.GetResultList().IsEmpty());
        }
        // Checked at the end of each round, so the trace tells which of the two buttons let a
        // change through.
        EXPECT_EQ(SaveStream(), before);
    }
    EXPECT_EQ(kept->GetHolder(), ruler);
}

}  // namespace
}  // namespace commandstest
