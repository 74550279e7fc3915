// The delegation's two button dialogs, run modally as the player meets
// them: which buttons are usable, what the explanation line says over each,
// the choice a click gives, and Escape leaving the choice alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/typed_list.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "ui/text/sub_command_btn.h"

namespace commandstest {
namespace {

// Each test builds a dialog, queues steps on an OrderScript and only then calls DoModal, so the
// steps act on the open dialog while its modal loop runs. The content dialog gets its usable
// buttons from a list of corps and a list of selectable cities, which the fixture's helpers make
// and Forces and Cities wrap. The policy dialog gets them from two flags. A click on a usable
// button ends DoModal with 1 and sets the choice; after Escape the result is something else and
// the choice is the starting one.
constexpr int kNew = CIninNaiyouDlg::kNewButtonId;
constexpr int kChange = CIninNaiyouDlg::kChangeButtonId;
constexpr int kDissolve = CIninNaiyouDlg::kDissolveButtonId;
constexpr int kDefeat = CIninHoushinDlg::kDefeatButtonId;
constexpr int kCapture = CIninHoushinDlg::kCaptureButtonId;

// What a button shows: usable or not, and the explanation the line gives
// while the pointer is over it.
struct ButtonLook {
    int id;
    bool usable;
    int explanation;
};

class IninButtonDlgsTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The large buttons' face: two ends and a middle.
        for (const std::int32_t part : CSubCommandBtn::kFaceParts) {
            // A fatal failure here makes GoogleTest skip the test body, so no test goes on to
            // click buttons that lack a face.
            ASSERT_NE(AddPicture(part, 8, 64, 64), nullptr);
        }
    }

    // Corps n of the player's realm, led by person 40 + n, holding city
    // 10 + n.
    CForceData* AddCorps(int n) {
        // The number n has to differ between calls, since force, person and city numbers are all
        // derived from it: n = 2 gives force 12, led by person 42, with city 12.
        CForceData* corps = plain_->AddForce(10 + n, plain_->AddPerson(40 + n, kStatusOfficer));
        corps->SetTopForce(force);
        corpsCities.push_back(plain_->AddBuilding(10 + n, corps, 0, 2 * n + 2, 15, 100));
        return corps;
    }

    // A city the realm holds itself.
    CChiikiBuildingData* AddOwnCity() {
        // The count so far numbers the next city, so calls need no argument: the first makes
        // building 30, the second 31. The 20 below, against 15 for the cities of corps, keeps the
        // two rows of cities apart.
        const int n = static_cast<int>(ownCities.size());
        ownCities.push_back(plain_->AddBuilding(30 + n, force, 0, 2 * n + 2, 20, 100));
        return ownCities.back();
    }

    // Points at each button in turn and checks its state and the line.
    template <class D>
    static void CheckButtons(ordertest::OrderScript& script, const std::string& name,
                             const std::vector<ButtonLook>& looks) {
        for (const ButtonLook& look : looks) {
            const std::string what = name + ": button " + std::to_string(look.id);
            // The look is captured by value because this step runs inside DoModal, when the vector
            // handed to CheckButtons may be gone: callers pass a temporary.
            script.On<D>("point at " + what, [look](D& dialog) {
                int x = 0;
                int y = 0;
                EXPECT_TRUE(ordertest::ItemPoint(dialog, look.id, &x, &y));
                ordertest::PushPointer(x, y);
                return true;
            });
            // The check is a step of its own after the pointing one, as the explanation can follow
            // the pointer only once the dialog has handled the pushed pointer.
            script.Check<D>("look of " + what, [look, what](D& dialog) {
                EXPECT_EQ(dialog.IsItemEnabled(look.id) != 0, look.usable) << what;
                EXPECT_EQ(dialog.GetCurrentExplanationId(), look.explanation) << what;
            });
        }
    }

    // Filled in call order, so corpsCities[0] is the city of corps 0 only when AddCorps is called
    // with 0 first.
    std::vector<CChiikiBuildingData*> corpsCities;
    std::vector<CChiikiBuildingData*> ownCities;
};

// Keeps the order given; an empty vector gives an empty list, which the case without corps relies
// on.
CForceList Forces(const std::vector<CForceData*>& forces) {
    CForceList list;
    for (CForceData* f : forces) {
        list.AddTail(f);
    }
    return list;
}

CCityList Cities(const std::vector<CChiikiBuildingData*>& cities) {
    CCityList list;
    for (CChiikiBuildingData* c : cities) {
        list.AddTail(c);
    }
    return list;
}

TEST_F(IninButtonDlgsTest, ContentButtonsFollowTheCorpsAndTheCities) {
    std::vector<CForceData*> corps;
    // Makes as many corps as the dialog allows. The case with all of them expects no new corps to
    // be possible, while the one with six still has room.
    for (int n = 0; n < CIninNaiyouDlg::kMaxCorps; ++n) {
        corps.push_back(AddCorps(n));
    }
    CChiikiBuildingData* own = AddOwnCity();
    const std::vector<CForceData*> six(corps.begin(), corps.begin() + 6);
    // formUsable is for the new corps button and pickUsable for both change and dissolve. Forming
    // needs room for another corps and at least one selectable city outside the listed corps.
    // Picking needs a real corps in the list: a top force such as other does not count.
    struct Case {
        std::string name;
        std::vector<CForceData*> corps;
        std::vector<CChiikiBuildingData*> selectable;
        bool formUsable;
        bool pickUsable;
    };
    // Each case with an unusable button runs before one where it is
    // usable: the layout's items outlive a dialog.
    const Case cases[] = {
        {"seven corps", corps, {own}, false, true},
        {"six corps and a free city", six, {own}, true, true},
        {"only cities of corps", {corps[0], corps[1]}, {corpsCities[0]}, false, true},
        {"one corps and a free city among its own", {corps[0]}, {corpsCities[0], own}, true, true},
        {"a lone top force", {other}, {own}, true, false},
        {"a lone corps", {corps[2]}, {own}, true, true},
        {"no corps", {}, {own}, true, false},
        {"no selectable city", {corps[0]}, {}, false, true},
    };
    for (const Case& c : cases) {
        const CForceList corpsList = Forces(c.corps);
        const CCityList selectable = Cities(c.selectable);
        // The rule is asked directly first, then through the buttons below, so a failure tells
        // whether the rule or the dialog's use of it is wrong.
        EXPECT_EQ(CIninNaiyouDlg::IsChoiceUsable(CIninNaiyouDlg::kNewCorps, corpsList, selectable),
                  c.formUsable)
            << c.name;
        for (const int choice : {CIninNaiyouDlg::kChangeCorps, CIninNaiyouDlg::kDissolveCorps}) {
            EXPECT_EQ(CIninNaiyouDlg::IsChoiceUsable(choice, corpsList, selectable), c.pickUsable)
                << c.name;
        }
        CIninNaiyouDlg dialog(CIninNaiyouDlg::kChangeCorps, corpsList, selectable);
        ordertest::OrderScript script;
        // Each button has one explanation for either state. With seven corps, the new button is
        // unusable and shows 7946, while change and dissolve are usable and show 8085 and 8086.
        CheckButtons<CIninNaiyouDlg>(script, c.name,
                                     {{kNew, c.formUsable, c.formUsable ? 8084 : 7946},
                                      {kChange, c.pickUsable, c.pickUsable ? 8085 : 7943},
                                      {kDissolve, c.pickUsable, c.pickUsable ? 8086 : 7943}});
        script.Escape<CIninNaiyouDlg>();
        EXPECT_NE(dialog.DoModal(), 1) << c.name;
        EXPECT_EQ(dialog.GetChoice(), CIninNaiyouDlg::kChangeCorps) << c.name;
    }
}

TEST_F(IninButtonDlgsTest, AContentButtonEndsTheDialogWithItsChoice) {
    const CForceList corps = Forces({AddCorps(0), AddCorps(1)});
    const CCityList selectable = Cities({AddOwnCity()});
    for (const int id : {kNew, kChange, kDissolve}) {
        // Started on another mode, so that the choice shows the click.
        const int start = (id - kNew + 1) % CIninNaiyouDlg::kButtonCount;
        CIninNaiyouDlg dialog(start, corps, selectable);
        ordertest::OrderScript script;
        script.Click<CIninNaiyouDlg>(id);
        EXPECT_EQ(dialog.DoModal(), 1) << id;
        // The ids are taken to follow each other in the order of the choices, so the distance from
        // kNew is the choice. For the button at distance 1 the dialog starts on (1 + 1) % 3 = 2
        // and has to end on 1.
        EXPECT_EQ(dialog.GetChoice(), id - kNew) << id;
    }
}

TEST_F(IninButtonDlgsTest, AnUnusableContentButtonDoesNotChoose) {
    const CForceList corps = Forces({other});
    // The starting choice differs from the one clicked below, so a click wrongly accepted would
    // show in GetChoice as well as in the result.
    CIninNaiyouDlg dialog(CIninNaiyouDlg::kNewCorps, corps, Cities({AddOwnCity()}));
    ordertest::OrderScript script;
    // The check has an empty body because reaching it is the point: it needs a dialog that is
    // still open after the click.
    script.Click<CIninNaiyouDlg>(kDissolve)
        .Check<CIninNaiyouDlg>("still open", [](CIninNaiyouDlg&) {})
        .Escape<CIninNaiyouDlg>();
    EXPECT_NE(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetChoice(), CIninNaiyouDlg::kNewCorps);
}

TEST_F(IninButtonDlgsTest, PolicyButtonsWithATargetNeedSomethingToAimAt) {
    struct Case {
        std::string name;
        bool enemies;
        bool facilities;
    };
    const Case cases[] = {
        {"nothing to aim at", false, false},
        {"both", true, true},
        {"enemy forces only", true, false},
        {"facilities only", false, true},
    };
    for (const Case& c : cases) {
        CIninHoushinDlg dialog(c.enemies, c.facilities);
        ordertest::OrderScript script;
        // Delegate and domestic need no target and stay usable in all four cases. Each of the
        // other two follows its own flag alone: with enemies only, defeat shows 8231 and capture
        // 8232.
        CheckButtons<CIninHoushinDlg>(script, c.name,
                                      {{CIninHoushinDlg::kDelegateButtonId, true, 8228},
                                       {CIninHoushinDlg::kDomesticButtonId, true, 8229},
                                       {kDefeat, c.enemies, c.enemies ? 8231 : 8230},
                                       {kCapture, c.facilities, c.facilities ? 8233 : 8232}});
        script.Escape<CIninHoushinDlg>();
        EXPECT_NE(dialog.DoModal(), 1) << c.name;
        // The constructor takes no starting choice, so what remains after Escape is the dialog's
        // own default, kDelegate.
        EXPECT_EQ(dialog.GetChoice(), CIninHoushinDlg::kDelegate) << c.name;
    }
}

TEST_F(IninButtonDlgsTest, APolicyButtonEndsTheDialogWithItsChoice) {
    for (int choice = CIninHoushinDlg::kButtonCount - 1; choice >= 0; --choice) {
        CIninHoushinDlg dialog(true, true);
        ordertest::OrderScript script;
        script.Click<CIninHoushinDlg>(CIninHoushinDlg::kDelegateButtonId + choice);
        // For offset 0, the delegate button, the choice equals the default, so only the result 1
        // shows that the click was taken.
        EXPECT_EQ(dialog.DoModal(), 1) << choice;
        EXPECT_EQ(dialog.GetChoice(), choice);
    }
    // An unusable target button leaves the dialog waiting.
    CIninHoushinDlg dialog(false, false);
    ordertest::OrderScript script;
    // Both target buttons are clicked before the check, so either one ending the dialog would keep
    // the later steps from running on it.
    script.Click<CIninHoushinDlg>(kCapture)
        .Click<CIninHoushinDlg>(kDefeat)
        .Check<CIninHoushinDlg>("still open", [](CIninHoushinDlg&) {})
        .Escape<CIninHoushinDlg>();
    EXPECT_NE(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetChoice(), CIninHoushinDlg::kDelegate);
}

}  // namespace
}  // namespace commandstest
