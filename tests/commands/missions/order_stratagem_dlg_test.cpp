// The seizure, disturbance and relief dialogs as the player sees them: what
// they choose at the start, when the strategist speaks, the travel days,
// the target's map preview and what execute hands to the entry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/bases/one_target_dlg.h"
#include "commands/bases/select_for_order.h"
#include "commands/bases/select_map_object_dlg.h"
#include "commands/missions/order_dasshu_dlg.h"
#include "commands/missions/order_kakuran_dlg.h"
#include "framework/virtual_window.h"
#include "framework/visual_object_list.h"
#include "game/world/files/game_options.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "platform/window/messages.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/ui/shown_text.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_text_btn.h"

namespace {

// Drives the order dialogs through scripted modal sessions: a test builds a small world, queues
// checks and clicks, and then calls DoModal, inside which the queued steps run against the open
// dialog. What the checks note in local variables is compared once the modal loop has returned,
// along with the officer and target the dialog hands out. Advice is counted from the recorder's
// ShowPersonMessage calls, so loops that count it clear the recorder at the start of a case.
// Disturbance and relief share their scripts through a common base type, and a table row supplies
// what differs.
constexpr int kTargetButton = 1000;
constexpr int kOfficerButton = 1001;
// Ability indexes.
using fixtures::kIntelligence;
using fixtures::kLeadership;
using fixtures::kPassType;
using fixtures::kWar;

// 到達預定　　日
const std::string kNoDays = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";
// The caller passes the number already padded to three columns, as in "  1". The number is
// followed by the day sign and one wide blank, while kNoDays has a second wide blank in place of
// the digits and ends at the day sign.
std::string DaysText(const char* days) {
    return std::string("\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40") + days + "\xa4\xe9\xa1\x40";
}

class StratagemDlgTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The pickers open on the map.
        options.SetFlag(kBuildingListFirstBit, 0);
        options.SetFlag(kUnitListFirstBit, 0);
        strategist = plain_->AddPerson(30, kStatusOfficer);
        strategist->SetAbility(kIntelligence, 90);
        home->Garrison().AddOfficer(strategist);
        force->SetStrategist(strategist);
        auto* city = dynamic_cast<CCityData*>(home);
        // The cast gives null if the home is not a city. A fatal failure inside SetUp makes
        // GoogleTest skip the test body, so the helpers may use the city without testing it again.
        ASSERT_NE(city, nullptr);
        home->SetCity(city);
        // Relief needs 3,000 soldiers at home.
        home->Garrison().SetSoldiers(5000, 5000);
        other->SetFunds(1000);
    }

    // An enemy fort in the home's city, with a commander of the leadership
    // and the soldiers.
    CChiikiBuildingData* EnemyFort(int number, int x, int leadership, int soldiers) {
        CChiikiBuildingData* fort = plain_->AddBuilding(number, other, kPassType, x, 8, soldiers);
        fort->SetCity(dynamic_cast<CCityData*>(home));
        // Fort 60 gets person 100 and fort 61 person 101. Unit() numbers its leaders 100 + i, so a
        // test that wants both forts and units has to choose numbers that do not meet.
        CPersonData* commander = plain_->AddPerson(40 + number, kStatusOfficer, leadership);
        fort->Garrison().AddOfficer(commander);
        // The commander has to be in the garrison before a leader is chosen. The seizure test
        // expects this leader's leadership, 70, on the plate.
        fort->Garrison().ChooseLeader(true);
        return fort;
    }
    CUnitData* Unit(int i, CForceData* owner, int x) {
        // The soldiers carry the unit's number, 801 for unit 1 and 802 for unit 2, so a plate
        // shows which unit it was filled from.
        return plain_->AddUnit(i, owner, plain_->AddPerson(100 + i, kStatusOfficer), 800 + i, x, 8);
    }
    // The officers with the abilities, in the order given.
    CPersonList Officers(int ability, const std::vector<int>& values) {
        CPersonList list;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The index runs over the fixture's officers, so values must not be longer than that
            // array. The abilities are written to those shared persons and stay on them for the
            // later cases of a loop.
            officers[i]->SetAbility(ability, values[i]);
            list.AddTail(officers[i]);
        }
        return list;
    }
    // The player points at the object on the map the picker shows.
    void PickOnMap(ordertest::OrderScript& script, CMapObjectData* object, int x) {
        script.On<CSelectMapObjectDlg>("point at it", [this, object, x](CSelectMapObjectDlg& d) {
            const CIntPoint click{x, 200};
            // The mouse message carries coordinates and no object, so the object must be placed
            // under the click point before the message is sent.
            ShowPickable(object, click);
            VwSendMessage(d.GetSafeHwnd(), platform::WM_LBUTTONUP, 0,
                          platform::MakeLParam(click.x, click.y));
            return true;
        });
    }
    int Advice() const {
        int spoken = 0;
        for (const fixtures::WorldCall& call : recorder.CallsOf("ShowPersonMessage")) {
            // The emptiness test stands first so that subjects[0] is not read from an empty list.
            // The whole && expression is the condition of the ?:, and messages spoken by others
            // add 0.
            spoken += !call.subjects.empty() && call.subjects[0] == strategist ? 1 : 0;
        }
        return spoken;
    }

    // Ordinary blanks are missing from the text that comes back while wide ones remain: kNoDays
    // compares equal as it stands, but a padded number must have its blanks removed first.
    static std::string Text(COrderDlg& dialog, int id) {
        return keldtest::ShownText(dynamic_cast<CTextBase*>(dialog.GetItemObject(id)));
    }
    // A control of another class turns into null here, so the comparison with an officer fails
    // without a crash.
    static const CPersonData* Card(COrderDlg& dialog) {
        auto* card = dynamic_cast<CKeldCardItemCtrl*>(dialog.GetItemObject(2200));
        return card != nullptr ? card->GetPerson() : nullptr;
    }
    static bool Usable(COrderDlg& dialog, int id) { return dialog.IsItemEnabled(id) != 0; }
    static int Explains(COrderDlg& dialog, int id) {
        auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
        // -1 differs from the explanation ids the tests expect, so an id that is not a text button
        // shows up as a failed comparison.
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    fixtures::WorldRecorder recorder;
    fixtures::MemoryOptions options;
    // The scope takes options when it is built, so options must be declared above it; destruction
    // runs in reverse and ends the scope while options still exists.
    platform::ScopedService<IGameOptions> useOptions{options};
    CPersonData* strategist = nullptr;
};

// --- Seizure ---------------------------------------------------------------------------

TEST_F(StratagemDlgTest, SeizureOpensWithTheStrongestOfficerAndJudgesTheLoneTarget) {
    CChiikiBuildingData* fort = EnemyFort(60, 9, 70, 600);
    CChiikiBuildingList targets;
    targets.AddTail(fort);
    COrderDasshuDlg dialog(Officers(kWar, {40, 90, 60}), targets);
    ordertest::OrderScript script;
    // -1 marks a check that has not run; 0 would look like a strategist who kept silent.
    int adviceOnOpen = -1;
    script.Check<COrderDasshuDlg>("opened", [&](COrderDasshuDlg& d) {
        adviceOnOpen = Advice();
        EXPECT_EQ(d.GetOfficer(), officers[1]);
        EXPECT_EQ(Card(d), officers[1]);
        EXPECT_TRUE(Usable(d, kOfficerButton)) << "three officers to choose from";
        EXPECT_FALSE(Usable(d, kTargetButton)) << "one target only";
        EXPECT_EQ(d.GetTarget(), fort);
        EXPECT_EQ(Text(d, COrderDasshuDlg::kWarId), "90");
        EXPECT_EQ(Text(d, COrderDasshuDlg::kLeadershipId), "70");
        EXPECT_EQ(Text(d, COrderDasshuDlg::kSoldiersId), "600");
        EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
    });
    script.Click<COrderDasshuDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultExecute);
    // The expectations inside a check count for nothing if its step is not reached, so the script
    // must report that it ran to its end.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(adviceOnOpen, 1) << "the strategist speaks once the dialog shows";
    EXPECT_EQ(Advice(), 1);
    EXPECT_EQ(dialog.GetResultOfficer(), officers[1]);
    EXPECT_EQ(dialog.GetResultTarget(), fort);
}

TEST_F(StratagemDlgTest, SeizureSpeaksOnlyWhenThePickChangesTheTarget) {
    CChiikiBuildingData* near = EnemyFort(60, 9, 70, 600);
    CChiikiBuildingData* far = EnemyFort(61, 12, 30, 400);
    CChiikiBuildingList targets;
    targets.AddTail(near);
    targets.AddTail(far);
    const std::vector<std::uint8_t> before = SaveStream();
    COrderDasshuDlg dialog(Officers(kWar, {50}), targets);
    ordertest::OrderScript script;
    std::vector<int> advice;
    auto note = [&](COrderDasshuDlg&) { advice.push_back(Advice()); };
    script.Check<COrderDasshuDlg>("opened", [&](COrderDasshuDlg& d) {
        note(d);
        EXPECT_EQ(d.GetTarget(), nullptr);
        EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
        // The explanation follows the button's state: 8079 while no target is chosen, 8124 once
        // one is.
        EXPECT_EQ(Explains(d, COrderDlg::kExecuteId), 8079) << "no target yet";
        EXPECT_EQ(Text(d, COrderDasshuDlg::kTravelDaysId), kNoDays);
        EXPECT_EQ(Text(d, COrderDasshuDlg::kLeadershipId), "");
        EXPECT_FALSE(Usable(d, kOfficerButton)) << "one officer only";
    });
    script.Click<COrderDasshuDlg>(kTargetButton);
    PickOnMap(script, near, 300);
    script.Check<COrderDasshuDlg>("first pick", [&](COrderDasshuDlg& d) {
        note(d);
        // The player turns to the list, which opens on the facility chosen.
        options.SetFlag(kBuildingListFirstBit, 1);
    });
    script.Click<COrderDasshuDlg>(kTargetButton);
    ordertest::PickOneRow(script, near);
    script.Check<COrderDasshuDlg>("same again", note);
    script.Click<COrderDasshuDlg>(kTargetButton);
    ordertest::PickOneRow(script, far);
    script.Check<COrderDasshuDlg>("another", [&](COrderDasshuDlg& d) {
        note(d);
        EXPECT_EQ(d.GetTarget(), far);
        EXPECT_EQ(Explains(d, COrderDlg::kExecuteId), 8124);
    });
    script.Click<COrderDasshuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
    EXPECT_TRUE(script.Done());
    // Opening adds nothing because two targets leave the choice open. The first pick brings the
    // count to 1, the same fort again leaves it there, and the far fort makes it 2.
    EXPECT_EQ(advice, (std::vector<int>{0, 1, 1, 2}));
    // The dialog had an officer and a target when it was cancelled, yet the result getters hand
    // out null, unlike GetTarget in the checks above.
    EXPECT_EQ(dialog.GetResultOfficer(), nullptr);
    EXPECT_EQ(dialog.GetResultTarget(), nullptr);
    EXPECT_EQ(SaveStream(), before) << "a cancelled seizure changes nothing";
}

// --- Disturbance and relief ------------------------------------------------------------

struct UnitDialogCase {
    const char* name;
    bool relief;
    int ability;
};
// The plates test refers to the rows by index, 0 for the disturbance and 1 for the relief, so
// their order matters.
const UnitDialogCase kUnitDialogs[] = {
    {"disturbance", false, kIntelligence},
    {"relief", true, kLeadership},
};

class UnitTargetDlgTest : public StratagemDlgTest {
protected:
    // A unit the dialog may aim at: an enemy one for the disturbance, an
    // own one for the relief.
    CUnitData* Target(const UnitDialogCase& c, int i, int x) {
        return Unit(i, c.relief ? force : other, x);
    }
    // Both dialogs come back as their common base, so one script serves the two. They are also
    // deleted through that base, which therefore needs a virtual destructor.
    static std::unique_ptr<COrderUnitTargetDlg> Make(const UnitDialogCase& c,
                                                     const CPersonList& officers,
                                                     const CUnitList& units) {
        if (c.relief) {
            return std::make_unique<COrderKyuuenDlg>(officers, units);
        }
        return std::make_unique<COrderKakuranDlg>(officers, units);
    }
    // The id names differ in meaning: kLeadershipId is the chosen officer's plate in the relief
    // dialog, while in the disturbance dialog it shows the target's leadership and the officer's
    // value is on kIntelligenceId.
    static int AbilityPlate(const UnitDialogCase& c) {
        return c.relief ? COrderKyuuenDlg::kLeadershipId : COrderKakuranDlg::kIntelligenceId;
    }
    static int DaysPlate(const UnitDialogCase& c) {
        return c.relief ? COrderKyuuenDlg::kTravelDaysId : COrderKakuranDlg::kTravelDaysId;
    }
};

TEST_F(UnitTargetDlgTest, ALoneUnitIsAimedAtAtOnceWithTheAblestOfficer) {
    for (const UnitDialogCase& c : kUnitDialogs) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // The world persists from case to case, so the second case takes a new unit number and
        // does not reuse the first.
        CUnitData* unit = Target(c, c.relief ? 2 : 1, 8);
        CUnitList units;
        units.AddTail(unit);
        auto dialog = Make(c, Officers(c.ability, {55, 85, 70}), units);
        ordertest::OrderScript script;
        int adviceOnOpen = -1;
        script.Check<COrderUnitTargetDlg>("opened", [&](COrderUnitTargetDlg& d) {
            adviceOnOpen = Advice();
            EXPECT_EQ(d.GetTarget(), unit);
            EXPECT_EQ(d.GetOfficer(), officers[1]);
            EXPECT_EQ(Card(d), officers[1]);
            EXPECT_EQ(Text(d, AbilityPlate(c)), "85");
            EXPECT_FALSE(Usable(d, kTargetButton));
            EXPECT_TRUE(Usable(d, kOfficerButton));
            EXPECT_NE(d.GetPreview(), nullptr) << "the map around the unit shows";
            // From the officers' place; the blanks of the padding draw no glyph.
            std::string days = TravelDaysText(home, unit);
            // TravelDaysText pads the number to three columns. Erasing the byte 0x20 cannot damage
            // the wide characters, whose second bytes start at 0x40 in Big5.
            std::erase(days, ' ');
            EXPECT_EQ(Text(d, DaysPlate(c)), days);
            EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
        });
        script.Click<COrderUnitTargetDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog->DoModal(), COrderDlg::kResultExecute);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(adviceOnOpen, 1);
        EXPECT_EQ(dialog->GetResultOfficer(), officers[1]);
        EXPECT_EQ(dialog->GetResultTarget(), unit);
    }
}

TEST_F(UnitTargetDlgTest, WithSeveralUnitsNothingIsAimedAtUntilThePlayerPicks) {
    for (const UnitDialogCase& c : kUnitDialogs) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // The previous case left this flag on in its third check, and the first two picks here go
        // through the map.
        options.SetFlag(kUnitListFirstBit, 0);
        // The cases use units 1 and 2, then 4 and 5, so that neither finds records of the other.
        const int first = c.relief ? 4 : 1;
        CUnitData* a = Target(c, first, 8);
        CUnitData* b = Target(c, first + 1, 10);
        CUnitList units;
        units.AddTail(a);
        units.AddTail(b);
        const std::vector<std::uint8_t> before = SaveStream();
        auto dialog = Make(c, Officers(c.ability, {60}), units);
        ordertest::OrderScript script;
        std::vector<int> advice;
        // Kept as a bare address to compare with. It must not be dereferenced after another unit
        // is picked, since the object behind it may be gone by then.
        const CVisualObject* firstPreview = nullptr;
        script.Check<COrderUnitTargetDlg>("opened", [&](COrderUnitTargetDlg& d) {
            advice.push_back(Advice());
            EXPECT_EQ(d.GetTarget(), nullptr);
            EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
            EXPECT_EQ(Explains(d, COrderDlg::kExecuteId), 7954);
            EXPECT_EQ(Text(d, DaysPlate(c)), kNoDays);
            EXPECT_EQ(d.GetPreview(), nullptr);
            EXPECT_TRUE(Usable(d, kTargetButton));
            EXPECT_FALSE(Usable(d, kOfficerButton));
        });
        script.Click<COrderUnitTargetDlg>(kTargetButton);
        PickOnMap(script, a, 300);
        script.Check<COrderUnitTargetDlg>("picked", [&](COrderUnitTargetDlg& d) {
            advice.push_back(Advice());
            EXPECT_EQ(d.GetTarget(), a);
            firstPreview = d.GetPreview();
            EXPECT_NE(firstPreview, nullptr);
        });
        script.Click<COrderUnitTargetDlg>(kTargetButton);
        PickOnMap(script, a, 300);
        script.Check<COrderUnitTargetDlg>("same again", [&](COrderUnitTargetDlg&) {
            advice.push_back(Advice());
            // The player turns to the list, which opens on the unit chosen.
            options.SetFlag(kUnitListFirstBit, 1);
        });
        script.Click<COrderUnitTargetDlg>(kTargetButton);
        ordertest::PickOneRow(script, b);
        script.Check<COrderUnitTargetDlg>("another", [&](COrderUnitTargetDlg& d) {
            advice.push_back(Advice());
            EXPECT_EQ(d.GetTarget(), b);
            // One preview at a time: the earlier one is gone.
            int previews = 0;
            for (const CVisualObject* object : d.GetVisualObjectList()->GetObjects()) {
                previews += object == firstPreview ? 1 : 0;
            }
            EXPECT_NE(d.GetPreview(), nullptr);
            // A new preview may be allocated at the address of the old one. Either that happened,
            // or no object in the dialog's list may still have the first address.
            EXPECT_TRUE(d.GetPreview() == firstPreview || previews == 0);
        });
        script.Click<COrderUnitTargetDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog->DoModal(), COrderDlg::kResultCancel);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(advice, (std::vector<int>{0, 1, 1, 2}));
        EXPECT_EQ(dialog->GetResultTarget(), nullptr);
        EXPECT_EQ(SaveStream(), before);
    }
}

TEST_F(UnitTargetDlgTest, AnotherOfficerBringsTheStrategistsWordTheSameOneDoesNot) {
    for (const UnitDialogCase& c : kUnitDialogs) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        CUnitList units;
        units.AddTail(Target(c, c.relief ? 7 : 6, 8));
        auto dialog = Make(c, Officers(c.ability, {65, 80}), units);
        ordertest::OrderScript script;
        std::vector<int> advice;
        auto note = [&](COrderUnitTargetDlg&) { advice.push_back(Advice()); };
        script.Check<COrderUnitTargetDlg>("opened", note);
        script.Click<COrderUnitTargetDlg>(kOfficerButton);
        ordertest::PickOneRow(script, officers[0]);
        script.Check<COrderUnitTargetDlg>("another", [&](COrderUnitTargetDlg& d) {
            note(d);
            EXPECT_EQ(d.GetOfficer(), officers[0]);
            EXPECT_EQ(Card(d), officers[0]);
            EXPECT_EQ(Text(d, AbilityPlate(c)), "65");
        });
        script.Click<COrderUnitTargetDlg>(kOfficerButton);
        ordertest::PickOneRow(script, officers[0]);
        script.Check<COrderUnitTargetDlg>("same again", note);
        script.Click<COrderUnitTargetDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog->DoModal(), COrderDlg::kResultExecute);
        EXPECT_TRUE(script.Done());
        // The lone unit is aimed at on opening, so the count begins at 1; another officer makes it
        // 2 and the same one again leaves it at 2.
        EXPECT_EQ(advice, (std::vector<int>{1, 2, 2}));
        EXPECT_EQ(dialog->GetResultOfficer(), officers[0]);
    }
}

TEST_F(UnitTargetDlgTest, TheTargetsFiguresAndTheOfficersAbilityFillTheirPlates) {
    CUnitData* enemy = Unit(1, other, 8);
    CUnitData* own = Unit(2, force, 9);
    enemy->SetMorale(70);
    own->SetMorale(60);
    std::string ruler;
    other->AppendRulerName(ruler);
    struct Case {
        const UnitDialogCase& dialog;
        CUnitData* unit;
        std::vector<std::pair<int, std::string>> plates;
    };
    // The state text is read from the unit while this table is built, so changes to the unit
    // belong above it. 77 is the value given to the chosen officer; 801 and 802 come from Unit().
    const Case cases[] = {
        {kUnitDialogs[0],
         enemy,
         {{COrderKakuranDlg::kRulerId, ruler},
          {COrderKakuranDlg::kSoldiersId, "801"},
          {COrderKakuranDlg::kMoraleId, "70"},
          {COrderKakuranDlg::kLeadershipId, "50"},
          {COrderKakuranDlg::kIntelligenceId, "77"}}},
        {kUnitDialogs[1],
         own,
         {{COrderKyuuenDlg::kSoldiersId, "802"},
          {COrderKyuuenDlg::kMoraleId, "60"},
          {COrderKyuuenDlg::kStateId, own->StateText()},
          {COrderKyuuenDlg::kLeadershipId, "77"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.name);
        CUnitList units;
        units.AddTail(c.unit);
        auto dialog = Make(c.dialog, Officers(c.dialog.ability, {77}), units);
        std::string name;
        c.unit->AppendNameText(name);
        ordertest::OrderScript script;
        script.Check<COrderUnitTargetDlg>("values", [&](COrderUnitTargetDlg& d) {
            const int namePlate =
                c.dialog.relief ? COrderKyuuenDlg::kTargetNameId : COrderKakuranDlg::kTargetNameId;
            EXPECT_EQ(Text(d, namePlate), name);
            for (const auto& [id, text] : c.plates) {
                EXPECT_EQ(Text(d, id), text) << id;
            }
        });
        script.Click<COrderUnitTargetDlg>(COrderDlg::kCancelId);
        dialog->DoModal();
        EXPECT_TRUE(script.Done());
    }
}

// --- Travel days ---------------------------------------------------------------------

TEST_F(StratagemDlgTest, TravelDaysRoundUpTheDistanceToWholeMonthsOfThirty) {
    CUnitData* from = Unit(1, force, 8);
    CUnitData* to = Unit(2, force, 8);
    struct Case {
        int dx;
        int dy;
        const char* shown;
    };
    // The distance is the straight line, divided by 30 and rounded up. 30 gives 1 and 31 gives 2;
    // 21 by 21 is about 29.7 and gives 1, where adding the two legs would give 42 and so 2; 91
    // gives 4.
    const Case cases[] = {
        {0, 0, "  0"},  {1, 0, "  1"},   {30, 0, "  1"},
        {31, 0, "  2"}, {21, 21, "  1"}, {0, 91, "  4"},
    };
    const CIntPoint origin = from->CenterPoint();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        to->SetCenter(CIntPoint(origin.x + c.dx, origin.y + c.dy));
        EXPECT_EQ(TravelDaysText(from, to), DaysText(c.shown));
    }
    EXPECT_EQ(TravelDaysText(nullptr, to), kNoDays);
    EXPECT_EQ(TravelDaysText(from, nullptr), kNoDays);
}

}  // namespace
