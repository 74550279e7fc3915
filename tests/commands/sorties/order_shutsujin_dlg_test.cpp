// The sortie's order dialog, run modally on SDL's dummy video driver: its
// choices of officers, formation, ship and soldiers, what it shows of them,
// the order it hands the entry, the link words it leaves, and the formation
// board's drags, hover tip and tactic choice, driven as a player would.

#include "commands/sorties/order_shutsujin_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/text_engine.h"
#include "framework/virtual_window.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/window/messages.h"
#include "platform/window/present.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_types.h"
#include "ui/text/keld_text_btn.h"

using namespace platform;

namespace {

// Plays the order dialog against a small world built anew for each test. A test normally queues
// its steps on a script and then calls DoModal, which runs them while the dialog is up. The step
// lambdas therefore run later than the lines around them, in the order queued, and what they
// capture by reference must live until DoModal returns. Steps read the dialog from inside; the
// finished order is read after DoModal. The officers' link words carry the working tactics while a
// dialog exists, so several tests compare those words before and after its lifetime.
constexpr int kLandFormation = 6;
// A lower index than formation 6, with other slots and upkeep, yet the tests expect a dialog
// opened on an empty order to start on 6.
constexpr int kOtherFormation = 3;
// Ships share the formation table: GetJinkeiData(20) is a ship, and an order carries it as its
// waterFormation.
constexpr int kShip = 20;
// Kept below an officer's own troop limit of 10000, so that the garrison is what bounds the
// soldiers: the smaller of 10000 and 3000.
constexpr int kFacilitySoldiers = 3000;
// Far above the cost of 50, so lack of funds stops nothing unless a test lowers them.
constexpr int kFunds = 1000;
// Formation 6 and ship 20 cost 30 + 20.
constexpr int kCost = 50;
// Tactics the officers know: 1-3 are battle tactics, 19 is not.
constexpr int kTacticA = 1;
constexpr int kTacticB = 2;
constexpr int kTacticC = 3;
// Officer 1 knows it as well, so a tactic list or count that failed to filter would show three
// entries for him instead of two.
constexpr int kNotBattleTactic = 19;
// The link word the officers hold before any dialog.
constexpr std::int32_t kOutsideLink = 0x00420007;

// Dialog (136, 100): cell n's top-left is (427 + 144 (n % 3), 189 + 88
// (n / 3)); a piece stands 12, 4 inside it.
CIntPoint CellCentre(int cell) {
    // Half a cell, 72 by 44, is added to the cell's corner. Cell 5 is column 2, row 1: x = 427 +
    // 288 + 72 = 787, y = 189 + 88 + 44 = 321.
    return {427 + 144 * (cell % 3) + 72, 189 + 88 * (cell / 3) + 44};
}
CIntPoint PieceOrigin(int cell) {
    // For cell 3 this gives (427 + 12, 189 + 88 + 4) = (439, 281). The cell's centre lies 60, 40
    // from there, which is also the middle of the piece.
    return {427 + 144 * (cell % 3) + 12, 189 + 88 * (cell / 3) + 4};
}

// Packs a position as mouse messages carry it, y in the high word and x in the low one: (160, 640)
// becomes 0x028000A0. Both must lie in 0 to 65535, since the bits of a negative or larger x would
// spill into y.
LPARAM Point(int x, int y) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x));
}

// Loads a tactic from a record of zeros. All the loaded tactics get the same bytes, so the index
// alone tells tactic 19 from the battle tactics.
void LoadTactic(int index) {
    std::vector<std::uint8_t> bytes(CHeihouData::kScenarioRecordSize, 0);
    CByteCursor cursor(static_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    GetHeihouData(index)->Load(cursor, index);
}

// Takes two numbers whatever the format needs. A format with one conversion ignores the second, so
// callers pass 0 for it. Text beyond 63 characters is cut.
std::string Printed(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The runs a plate shows, as (x, y, glyph) triples.
std::vector<std::vector<int>> Runs(const CTextBase& text) {
    // Colour and other attributes are left out, so two plates compare equal when the same glyphs
    // stand at the same places. Colour has to be checked separately, as the funds test does.
    std::vector<std::vector<int>> runs;
    for (const TextRun& run : text.GetRuns()) {
        runs.push_back({run.x, run.y, run.glyph});
    }
    return runs;
}

// Whether a value plate shows exactly |expected| (blanks included), laid out
// as the plate lays its texts.
bool PlateShows(const CDIB* control, std::string_view expected, int width) {
    // A missing item and an item of another class both give a null pointer here and count as not
    // showing the text.
    const auto* plate = dynamic_cast<const CKeldBasePlateText*>(control);
    if (plate == nullptr) {
        return false;
    }
    // The expected text is laid out by the same class and its runs compared, because runs hold
    // glyphs and places, not a string. The width must be the real plate's, 120 for the soldiers
    // and cost and 40 for an effect value, or the centred text lands elsewhere.
    CKeldBasePlateText reference;
    reference.Create(expected, width, 32, 7, CKeldText::kCentre, 1);
    return Runs(*plate) == Runs(reference);
}

// The fixture holds one force with 1000 funds, one facility with 3000 soldiers and four officers
// in its garrison, with the helpers that build orders and queue input. Tests change this world
// before they make the dialog, so that its set-up already sees the change.
class SortieDlgTest : public keldtest::KeldDlgTest {
protected:
    // The base fixture goes first and the world next, since the formations, persons and facility
    // below are all added through world_. The force must exist before the facility and the
    // officers that are given to it.
    void SetUp() override {
        KeldDlgTest::SetUp();
        world_.emplace();
        fixtures::FormationValues land;
        land.upkeep = 30;
        // Slot n stands on cell slots[n]. Slot 0 takes the middle cell 4 and slots 1 to 4 its four
        // neighbours 1, 3, 5 and 7; the corners 0, 2, 6 and 8 stay outside the formation.
        land.slots = {4, 1, 3, 5, 7};
        world_->SetFormation(kLandFormation, land);
        fixtures::FormationValues other;
        other.upkeep = 5;
        other.attack = 30;
        other.slots = {1, 0, 2, 4, 7};
        world_->SetFormation(kOtherFormation, other);
        fixtures::FormationValues ship;
        ship.upkeep = 20;
        world_->SetFormation(kShip, ship);
        // Tactics 12-14 open ships 21-23, which nobody knows yet: ship 20
        // is the only one.
        for (const int tactic : {kTacticA, kTacticB, kTacticC, kNotBattleTactic, 12, 13, 14}) {
            LoadTactic(tactic);
        }
        // The ruler is not put into officers_, so Candidates never offers him to a dialog.
        ruler_ = world_->AddPerson(0, kStatusOfficer, 99);
        force_ = world_->AddForce(0, ruler_);
        force_->SetFunds(kFunds);
        facility_ = world_->AddBuilding(0, force_, -1, 5, 5, kFacilitySoldiers);
        // Leadership decides the rank order: 1, 2, 3, 4.
        const int leadership[] = {90, 80, 70, 60};
        for (int i = 0; i < 4; ++i) {
            // Person indices start at 1 here because the ruler has 0. The comments' officer 1 is
            // therefore officers_[0], and officer 4 is officers_[3].
            CPersonData* officer = world_->AddPerson(i + 1, kStatusOfficer, leadership[i]);
            officer->JoinUnit(&facility_->Garrison(), false, force_);
            // Each officer gets a different word, 0x00420007 up to 0x0042000A, so a dialog that
            // gave the words back to the wrong officers would be noticed too.
            officer->SetLinkWord(kOutsideLink + i);
            officers_.push_back(officer);
        }
        // Officer 1 knows tactics 1, 2 and 19 and keeps 2; officer 2 keeps
        // tactic 1, which he cannot use; officer 3 knows tactic 3.
        officers_[0]->SetTacticKnown(kTacticA, true);
        officers_[0]->SetTacticKnown(kTacticB, true);
        officers_[0]->SetTacticKnown(kNotBattleTactic, true);
        officers_[0]->SetOwnTacticIndex(kTacticB);
        officers_[1]->SetOwnTacticIndex(kTacticA);
        officers_[2]->SetTacticKnown(kTacticC, true);
    }

    // Takes the officers from the front, in rank order. The index is not checked, so count may be
    // at most 4.
    CPersonList Candidates(int count) const {
        CPersonList list;
        for (int i = 0; i < count; ++i) {
            list.AddTail(officers_[static_cast<std::size_t>(i)]);
        }
        return list;
    }
    // An order of the first three officers on cells 4, 1 and 3 of
    // formation 6, the first with tactic 1.
    CUnitDispatchOrder ThreeOnTheBoard() const {
        CUnitDispatchOrder order;
        order.officers = Candidates(3);
        order.landFormation = GetJinkeiData(kLandFormation);
        order.waterFormation = GetJinkeiData(kShip);
        // Less than the limit of 3000, so a test can tell soldiers kept from the order (2000) from
        // soldiers set back to the limit.
        order.soldiers = 2000;
        // Entry n belongs to the nth officer in the list, not to slot n or cell n. Cells run from
        // 0 to 8; 9 means no cell and fills the places beyond the three officers.
        order.positions = {4, 1, 3, 9, 9};
        // Runs parallel to the officers as well; a null entry means the order gives that officer
        // no tactic.
        order.tactics = {GetHeihouData(kTacticA), nullptr, nullptr, nullptr, nullptr};
        return order;
    }
    // Covers all four officers, including those a test does not offer or choose, so a stray write
    // to a bystander shows up. Take the first copy before the dialog is made and the second after
    // it has been destroyed.
    std::vector<std::int32_t> LinkWords() const {
        std::vector<std::int32_t> words;
        for (const CPersonData* officer : officers_) {
            words.push_back(officer->GetLinkWord());
        }
        return words;
    }

    // Hands the message straight to the dialog's window, so its effect can be checked on the next
    // line of the same step. The point is in the dialog's own coordinates, not the screen's.
    static void Send(COrderShutsujinDlg& d, std::uint32_t message, WPARAM keys, CIntPoint at) {
        VwSendMessage(d.GetSafeHwnd(), message, keys, Point(at.x, at.y));
    }
    // Presses on |from|, drags to |to| and lets go there.
    static void Drag(COrderShutsujinDlg& d, CIntPoint from, CIntPoint to) {
        // The press alone lifts a piece, and the one move puts it at its final place; no points in
        // between are sent.
        Send(d, WM_LBUTTONDOWN, MK_LBUTTON, from);
        Send(d, WM_MOUSEMOVE, MK_LBUTTON, to);
        // The key flags are 0 because the left button is already up when this message is sent.
        Send(d, WM_LBUTTONUP, 0, to);
    }
    // In a list of several choices: clicks each row's box (its line where
    // the list has no check column), one a pass.
    void ClickRows(std::vector<int> rows) {
        // The step runs after ClickRows has returned, so it owns a copy of the rows and shares the
        // counter through a pointer. The counter keeps its value from pass to pass, and copies of
        // the handler count together.
        auto next = std::make_shared<std::size_t>(0);
        script_.On<CKeldListDlg>("click rows", [this, rows, next](CKeldListDlg& list) {
            const int line = rows[(*next)++] - list.GetRowRange().GetFirst();
            script_.ClickItem(list, (list.HasCheckColumn() ? CGameListDlg::kFirstCheckBoxId
                                                           : CGameListDlg::kFirstLineId) +
                                        line);
            // False asks for another pass, so the list can deal with one click before the next is
            // made.
            return *next == rows.size();
        });
    }
    // A list refuses its OK to a player who has chosen nothing; the step
    // gives it the command, as a list that hands back an empty choice would.
    void ConfirmEmptyChoice() {
        script_.On<CKeldListDlg>("an empty choice", [](CKeldListDlg& list) {
            // Guards the caller's set-up: a list that still has a chosen row fails here and does
            // not pass for an empty choice.
            EXPECT_EQ(list.GetRows().GetCounter(1), 0);
            // Sends the command directly, because a click on the disabled OK button would do
            // nothing.
            list.NotifyCommand(CKeldListDlg::kOkId);
            return true;
        });
    }
    // A double click at a point of the sortie dialog, as SDL input.
    void DoubleClick(CIntPoint at) {
        script_.On<COrderShutsujinDlg>("double click", [at](COrderShutsujinDlg& dlg) {
            // Point alone would name the packing function above, which hides the platform's type
            // in this namespace.
            platform::Point screen{at.x, at.y};
            // SDL input is given in screen coordinates, so the dialog's point is converted first,
            // unlike in Send.
            VwClientToScreen(dlg.GetSafeHwnd(), &screen);
            ordertest::PushPointer(screen.x, screen.y);
            // SDL reports a double click as two full clicks, the second with a click count of 2.
            // The loops queue down 1, up 1, down 2, up 2.
            for (const Uint8 clicks : {1, 2}) {
                for (const bool down : {true, false}) {
                    SDL_Event e{};
                    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    e.button.windowID = ordertest::MainWindowId();
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                    e.button.clicks = clicks;
                    e.button.x = screen.x;
                    e.button.y = screen.y;
                    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped
                    // it and a negative number on error.
                    EXPECT_EQ(SDL_PushEvent(&e), 1);
                }
            }
            // The events are merely queued at this point. What they open appears after the step
            // has returned, so it has to be checked by a later step.
            return true;
        });
    }
    static int ExplanationOf(COrderShutsujinDlg& d, int id) {
        // Gives -1 for a missing item or one that is not a text button, which then fails against
        // the expected id. It reads the id the button holds, so call UpdateExplanations first.
        const auto* button = dynamic_cast<const CKeldTextBtn*>(d.GetItemObject(id));
        return button != nullptr ? button->GetExplanationId() : -1;
    }
    static const CDIB* Item(COrderShutsujinDlg& d, int id) { return d.GetItemObject(id); }

    // The player's hand in the dialogs the tests run.
    ordertest::OrderScript script_;
    // An optional, so that SetUp can build the world after the base fixture. It outlives the
    // dialogs, which are locals of the test bodies and may still touch the officers as they are
    // destroyed.
    std::optional<fixtures::SmallWorld> world_;
    // This pointer and those below refer to records obtained through world_ and are set afresh by
    // SetUp.
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CChiikiBuildingData* facility_ = nullptr;
    std::vector<CPersonData*> officers_;
};

// ---- Set-up and the values shown ----------------------------------------------------

TEST_F(SortieDlgTest, OneCandidateIsChosenAtSetUpWithTheFirstFormationsAndAllSoldiers) {
    // With a single candidate there is nothing to pick, so the dialog chooses him itself and
    // disables the officers button. The next test offers three candidates and finds none chosen.
    COrderShutsujinDlg d(facility_, Candidates(1), CUnitDispatchOrder());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        EXPECT_EQ(dlg.GetChosenOfficers().GetCount(), 1);
        EXPECT_EQ(dlg.GetChosenOfficers().GetHead(), officers_[0]);
        EXPECT_EQ(dlg.GetFormation(), GetJinkeiData(kLandFormation));
        EXPECT_EQ(dlg.GetShip(), GetJinkeiData(kShip));
        // Limit: the officer's troop limit (10000 without a rank) against
        // the garrison.
        EXPECT_EQ(dlg.GetLimit(), kFacilitySoldiers);
        // An empty order names no number, so the soldiers start at the limit, the smaller of 10000
        // and 3000.
        EXPECT_EQ(dlg.GetSoldiers(), kFacilitySoldiers);
        EXPECT_EQ(dlg.IsItemEnabled(COrderShutsujinDlg::kOfficersButton), 0);
        EXPECT_NE(dlg.IsItemEnabled(COrderShutsujinDlg::kSoldiersButton), 0);
        EXPECT_NE(dlg.IsItemEnabled(COrderDlg::kExecuteId), 0);
        // The one officer stands on the formation's first cell.
        EXPECT_EQ(dlg.GetSlotOfficer(0), officers_[0]);
        // Slot 0 stands on the first entry of formation 6's slots, which is cell 4 and not cell 0.
        EXPECT_EQ(dlg.GetSlotCell(0), 4);
        EXPECT_EQ(dlg.GetCell(4).GetState(), CShutsujinJinkeiBase::kFormationCell);
        EXPECT_EQ(dlg.GetCell(0).GetState(), CShutsujinJinkeiBase::kNormal);
        EXPECT_EQ(dlg.GetPiece(0).GetOfficer(), officers_[0]);
        EXPECT_TRUE(dlg.GetPiece(0).IsCommander());
        // His working tactic is the one he keeps and can use.
        EXPECT_EQ(GetWorkingTactic(officers_[0]), GetHeihouData(kTacticB));
        // The explanations depend on the dialog's state, so they are renewed before their ids are
        // read.
        dlg.UpdateExplanations();
        EXPECT_EQ(ExplanationOf(dlg, COrderShutsujinDlg::kOfficersButton), 5954);
        EXPECT_EQ(ExplanationOf(dlg, COrderShutsujinDlg::kSoldiersButton), 8068);
        EXPECT_EQ(ExplanationOf(dlg, COrderDlg::kCancelId), 8071);
        // The caption names the facility.
        const auto* caption =
            dynamic_cast<const CTextBase*>(Item(dlg, COrderShutsujinDlg::kFacilityCaption));
        EXPECT_EQ(keldtest::ShownText(caption),
                  "\xb0\xf5\xa6\xe6\xb3]\xacI\xa1@" + facility_->FullNameText());
    });
    // Queued after the check so that the values are read first. Without it no step of the script
    // would close the dialog.
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

// Three candidates and an empty order leave the choice to the player. Until he makes it, the other
// choices and the execute button stay disabled.
TEST_F(SortieDlgTest, WithoutOfficersTheSoldiersAndFundsShowFourBlanksAndExecuteWaits) {
    COrderShutsujinDlg d(facility_, Candidates(3), CUnitDispatchOrder());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        EXPECT_TRUE(dlg.GetChosenOfficers().IsEmpty());
        EXPECT_NE(dlg.IsItemEnabled(COrderShutsujinDlg::kOfficersButton), 0);
        for (const int id : std::initializer_list<int>{
                 COrderShutsujinDlg::kFormationButton, COrderShutsujinDlg::kShipButton,
                 COrderShutsujinDlg::kSoldiersButton, COrderDlg::kExecuteId}) {
            EXPECT_EQ(dlg.IsItemEnabled(id), 0) << id;
        }
        // The format gives "    /3000": four blanks stand where the chosen number would be,
        // followed by the most that could go.
        EXPECT_TRUE(PlateShows(Item(dlg, COrderShutsujinDlg::kSoldiersValue),
                               Printed("    /%d", kFacilitySoldiers, 0), 120));
        // The same text with three blanks must not match. This shows that the comparison above
        // really notices a single blank, which moves the centred text.
        EXPECT_FALSE(PlateShows(Item(dlg, COrderShutsujinDlg::kSoldiersValue),
                                Printed("   /%d", kFacilitySoldiers, 0), 120));
        EXPECT_TRUE(PlateShows(Item(dlg, COrderShutsujinDlg::kCostValue),
                               Printed("    /%d", kFunds, 0), 120));
        dlg.UpdateExplanations();
        // While no officer is chosen, execute and the formation button carry the same explanation
        // id, 7936.
        EXPECT_EQ(ExplanationOf(dlg, COrderDlg::kExecuteId), 7936);
        EXPECT_EQ(ExplanationOf(dlg, COrderShutsujinDlg::kFormationButton), 7936);
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

// Tests both sides of the limit: funds of 50 equal the cost and still let the order go, while 49
// do not. In the second case the execute and ship buttons share the id 8242.
TEST_F(SortieDlgTest, FundsBelowTheCostTurnRedAndExplainWhyNothingGoes) {
    struct Case {
        int funds;
        int colour;
        bool executable;
        int executeExplanation;
        // The ship button, unusable with one ship to choose.
        int shipExplanation;
    };
    const Case cases[] = {
        {kCost, 7, true, 8091, 8314},
        {kCost - 1, 2, false, 8242, 8242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        // Set before the dialog is made, so the values shown come from its set-up and need no
        // later refresh.
        force_->SetFunds(c.funds);
        COrderShutsujinDlg d(facility_, Candidates(1), CUnitDispatchOrder());
        script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
            const auto* cost =
                dynamic_cast<const CKeldText*>(Item(dlg, COrderShutsujinDlg::kCostValue));
            // A failed ASSERT leaves just this lambda. The queued cancel still follows, so the
            // dialog closes and the test ends normally.
            ASSERT_NE(cost, nullptr);
            // With no runs at all, the colour loop below would check nothing and pass.
            ASSERT_FALSE(cost->GetRuns().empty());
            for (const TextRun& run : cost->GetRuns()) {
                EXPECT_EQ(run.attributes & kRunColorMask, c.colour);
            }
            // Shows the cost before the funds, as in "50/49". The red text matches too, because
            // PlateShows leaves colour aside.
            EXPECT_TRUE(PlateShows(cost, Printed("%d/%d", kCost, c.funds), 120));
            EXPECT_EQ(dlg.IsItemEnabled(COrderDlg::kExecuteId) != 0, c.executable);
            dlg.UpdateExplanations();
            EXPECT_EQ(ExplanationOf(dlg, COrderDlg::kExecuteId), c.executeExplanation);
            EXPECT_EQ(ExplanationOf(dlg, COrderShutsujinDlg::kShipButton), c.shipExplanation);
        });
        script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
    }
}

// The expected numbers come from the game's own formulas. The test therefore proves that the right
// inputs reach the right cell of the table, not that the formulas themselves are right.
TEST_F(SortieDlgTest, TheEffectTableFollowsTheFormationFormulas) {
    COrderShutsujinDlg d(facility_, Candidates(1), CUnitDispatchOrder());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        const int leadership = officers_[0]->GetParam(27);
        const int soldiers = dlg.GetSoldiers();
        // Worked out once from the officer, the soldiers and the facility's morale, with no
        // formation in it. The two columns share it and differ through the formation alone.
        const int power = Damage(leadership, soldiers, 10, facility_->GetMorale(), 1);
        for (int column = 0; column < 2; ++column) {
            const CJinkeiData* f = GetJinkeiData(column == 0 ? kLandFormation : kShip);
            // The order of this array is the order of the table's rows. The third value takes
            // soldiers and leadership in place of the power, and the fifth needs the formation
            // alone.
            const int values[] = {FormationValueA(power, f), FormationValueB(power, f),
                                  FormationValueC(f, soldiers, leadership),
                                  FormationValueD(power, f), FormationValueE(f)};
            for (int row = 0; row < 5; ++row) {
                // The ids run row by row with two columns each: row 3 in the ship's column is
                // kFirstEffectValue + 2 * 3 + 1 = + 7. Values are padded to three places, so 30 is
                // compared as " 30".
                EXPECT_TRUE(
                    PlateShows(Item(dlg, COrderShutsujinDlg::kFirstEffectValue + 2 * row + column),
                               Printed("%3d", values[row], 0), 40))
                    << "row " << row << " column " << column << " value " << values[row];
            }
        }
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

// ---- The order and the link words ------------------------------------------------------

TEST_F(SortieDlgTest, ReopenedFromAnOrderItRestoresOfficersCellsAndTactics) {
    CUnitDispatchOrder order = ThreeOnTheBoard();
    // The third officer's cell is not one of formation 6's.
    order.positions = {4, 1, 8, 9, 9};
    // Tactic 3 goes to officer 2, who does not know it. The check below expects it as his working
    // tactic all the same, so it can have come from nowhere but the order.
    order.tactics = {GetHeihouData(kTacticA), GetHeihouData(kTacticC), nullptr, nullptr, nullptr};
    COrderShutsujinDlg d(facility_, Candidates(4), order);
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        // All three officers stay chosen although one of them finds no place on the board; being
        // chosen and being seated are separate.
        EXPECT_EQ(dlg.GetChosenOfficers().GetCount(), 3);
        EXPECT_EQ(dlg.GetFormation(), GetJinkeiData(kLandFormation));
        EXPECT_EQ(dlg.GetShip(), GetJinkeiData(kShip));
        EXPECT_EQ(dlg.GetSoldiers(), 2000);
        EXPECT_EQ(dlg.GetLimit(), kFacilitySoldiers);
        const std::vector<CPersonData*> seated = {officers_[0], officers_[1], nullptr, nullptr,
                                                  nullptr};
        // The slots' cells come from the formation. The order's cell 8 does not replace slot 2's
        // cell 3, it just leaves that slot empty.
        const std::vector<int> cells = {4, 1, 3, 5, 7};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(dlg.GetSlotOfficer(i), seated[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(dlg.GetSlotCell(i), cells[static_cast<std::size_t>(i)]) << i;
        }
        EXPECT_EQ(GetWorkingTactic(officers_[0]), GetHeihouData(kTacticA));
        EXPECT_EQ(GetWorkingTactic(officers_[1]), GetHeihouData(kTacticC));
        // The third officer, on a cell the formation leaves out, has no
        // piece; the second's piece stands on slot 1.
        EXPECT_EQ(dlg.GetPiece(1).GetOfficer(), officers_[1]);
        EXPECT_EQ(dlg.GetPiece(2).GetOfficer(), nullptr);
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, ExecuteWritesCellsAndTacticsIntoTheOrder) {
    // Copied before the dialog exists, since making and opening it may already change the words.
    std::vector<std::int32_t> before = LinkWords();
    {
        COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
        script_.Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
        ASSERT_EQ(d.DoModal(), COrderDlg::kResultExecute);
        // Refers to the order inside d, so it may be used within this block only.
        const CUnitDispatchOrder& result = d.GetOrder();
        EXPECT_EQ(result.unit, nullptr);
        EXPECT_EQ(result.landFormation, GetJinkeiData(kLandFormation));
        EXPECT_EQ(result.waterFormation, GetJinkeiData(kShip));
        EXPECT_EQ(result.soldiers, 2000);
        EXPECT_EQ(result.workType, -1);
        // The officers are copied into a vector so that their order and number are compared along
        // with who they are.
        const std::vector<CGameData*> officers(result.officers.begin(), result.officers.end());
        EXPECT_EQ(officers, (std::vector<CGameData*>{officers_[0], officers_[1], officers_[2]}));
        // The cells come back in the officers' order, and the two places without an officer hold
        // 9.
        EXPECT_EQ(result.positions, (std::array<std::int32_t, 5>{4, 1, 3, 9, 9}));
        // Officer 1 keeps tactic 1 from the order; officer 3 gets no tactic
        // from his working word, which he had none in; officer 2's own
        // tactic is one he cannot use.
        EXPECT_EQ(result.tactics[0], GetHeihouData(kTacticA));
        EXPECT_EQ(result.tactics[1], nullptr);
        EXPECT_EQ(result.tactics[2], nullptr);
        EXPECT_EQ(result.target, nullptr);
    }
    // Executed or not, the dialog leaves every link word as it found it.
    EXPECT_EQ(LinkWords(), before);
}

// Starts from three seated officers, so the click on row 1 takes officer 2 out and the click on
// row 3 brings officer 4 in. Rows left alone keep their marks.
TEST_F(SortieDlgTest, ChoosingOfficersReseatsThemAndCancelRestoresEveryLinkWord) {
    const std::vector<std::int32_t> before = LinkWords();
    {
        COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
        script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kOfficersButton);
        // One step fills it and a later step compares it, so it is declared outside both and must
        // live until DoModal returns.
        std::vector<CGameData*> offered;
        script_.Check<CKeldListDlg>("the officers offered", [&](CKeldListDlg& list) {
            CKeldDataList rows;
            // Asks for all rows, not just the marked ones, so the list holds what was offered and
            // not what was chosen.
            list.GetSelection(rows, CListBaseDlg::kSelectAllRows);
            offered.assign(rows.begin(), rows.end());
        });
        // Officer 2 leaves, officer 4 comes: rows follow the rank order.
        ClickRows({1, 3});
        script_.Click<CKeldListDlg>(CKeldListDlg::kOkId);
        script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
            EXPECT_EQ(offered, (std::vector<CGameData*>{officers_[0], officers_[1], officers_[2],
                                                        officers_[3]}));
            const std::vector<CGameData*> chosen(dlg.GetChosenOfficers().begin(),
                                                 dlg.GetChosenOfficers().end());
            EXPECT_EQ(chosen, (std::vector<CGameData*>{officers_[0], officers_[2], officers_[3]}));
            // Same formation: the ones who stay keep their cells, the
            // newcomer takes the first empty slot.
            EXPECT_EQ(dlg.GetSlotOfficer(0), officers_[0]);
            // Officer 2's leaving empties slot 1, the first free one. Officer 4 lands there and
            // officer 3 is not moved up from slot 2.
            EXPECT_EQ(dlg.GetSlotOfficer(1), officers_[3]);
            EXPECT_EQ(dlg.GetSlotOfficer(2), officers_[2]);
            // Confirming a choice of officers drops the order's 2000 soldiers and goes back to the
            // limit.
            EXPECT_EQ(dlg.GetSoldiers(), dlg.GetLimit());
        });
        script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
    }
    EXPECT_EQ(LinkWords(), before);
}

TEST_F(SortieDlgTest, FormationShipAndSoldiersComeFromTheirPickers) {
    // Tactic 12 opens ship 21 to officer 1.
    constexpr int kOtherShip = 21;
    // Must happen before the dialog is made, so that ship 21 is open to the chosen officers from
    // the start.
    officers_[0]->SetTacticKnown(12, true);
    fixtures::FormationValues ship;
    ship.upkeep = 20;
    world_->SetFormation(kOtherShip, ship);
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    script_.Check<COrderShutsujinDlg>("the dialog", [](COrderShutsujinDlg& dlg) {
        // Officers 2 and 3 change cells, then the same formation is chosen
        // again.
        Drag(dlg, CellCentre(1), CellCentre(3));
    });
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kFormationButton);
    std::vector<CGameData*> formations;
    script_.Check<CKeldListDlg>("the formations offered", [&](CKeldListDlg& list) {
        CKeldDataList rows;
        list.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        formations.assign(rows.begin(), rows.end());
    });
    // The helper also closes the list: no separate OK step follows before the sortie dialog is
    // checked again.
    ordertest::PickOneRow(script_, GetJinkeiData(kLandFormation));
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        // Twelve are offered, though SetUp gave values to formations 3 and 6 alone.
        EXPECT_EQ(formations.size(), 12u);
        EXPECT_EQ(dlg.GetFormation(), GetJinkeiData(kLandFormation));
        // Reseated in rank order.
        EXPECT_EQ(dlg.GetSlotOfficer(1), officers_[1]);
        // The drag had put officer 3 on slot 1 and officer 2 on slot 2. Choosing formation 6 again
        // undoes that, even though the formation is the same.
        EXPECT_EQ(dlg.GetSlotOfficer(2), officers_[2]);
    });
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kShipButton);
    ordertest::PickOneRow(script_, GetJinkeiData(kOtherShip));
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        EXPECT_EQ(dlg.GetShip(), GetJinkeiData(kOtherShip));
    });
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kSoldiersButton);
    // The number entry opens on the current soldiers, 2000 from the order, not on 0 or the limit.
    script_.Check<CCalcDlg>("the soldiers entered",
                            [](CCalcDlg& calc) { EXPECT_EQ(calc.GetValue(), 2000); });
    script_.EnterNumber(1500);
    script_.Check<COrderShutsujinDlg>("the dialog", [](COrderShutsujinDlg& dlg) {
        EXPECT_EQ(dlg.GetSoldiers(), 1500);
        // The plate now holds the chosen number before the slash: "1500/3000".
        EXPECT_TRUE(PlateShows(Item(dlg, COrderShutsujinDlg::kSoldiersValue),
                               Printed("%d/%d", 1500, kFacilitySoldiers), 120));
    });
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kSoldiersButton);
    // A cancelled entry keeps the soldiers.
    script_.CancelNumber();
    script_.Check<COrderShutsujinDlg>(
        "the dialog", [](COrderShutsujinDlg& dlg) { EXPECT_EQ(dlg.GetSoldiers(), 1500); });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
    ASSERT_EQ(d.DoModal(), COrderDlg::kResultExecute);
    EXPECT_EQ(d.GetOrder().waterFormation, GetJinkeiData(kOtherShip));
    EXPECT_EQ(d.GetOrder().soldiers, 1500);

    // Confirming the officers again, unchanged, takes the first ship and
    // all the soldiers again.
    COrderShutsujinDlg again(facility_, Candidates(4), d.GetOrder());
    // This dialog opens on ship 21 and 1500 soldiers from the first one's order, both different
    // from the defaults, so a reset to ship 20 and 3000 can be seen.
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kOfficersButton);
    // OK can be clicked at once because the three officers of the order are already marked.
    script_.Click<CKeldListDlg>(CKeldListDlg::kOkId);
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        EXPECT_EQ(dlg.GetShip(), GetJinkeiData(kShip));
        EXPECT_EQ(dlg.GetSoldiers(), kFacilitySoldiers);
        EXPECT_EQ(dlg.GetFormation(), GetJinkeiData(kLandFormation));
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(again.DoModal(), COrderDlg::kResultCancel);
}

// Covers the dialog's handling of an empty list, reached by sending the command directly. The test
// after this one shows that a click on the list's own OK button does not get there.
TEST_F(SortieDlgTest, AnEmptyChoiceLeavesNoCommanderNoSoldiersAndNothingToExecute) {
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kOfficersButton);
    // The three chosen rows, unmarked.
    ClickRows({0, 1, 2});
    ConfirmEmptyChoice();
    script_.Check<COrderShutsujinDlg>("the dialog", [](COrderShutsujinDlg& dlg) {
        EXPECT_TRUE(dlg.GetChosenOfficers().IsEmpty());
        // The limit comes from the commander, and with nobody chosen there is none: it falls to 0
        // and takes the soldiers with it.
        EXPECT_EQ(dlg.GetLimit(), 0);
        EXPECT_EQ(dlg.GetSoldiers(), 0);
        // The formations and ships on offer follow from the chosen officers, so an empty choice
        // empties both lists.
        EXPECT_TRUE(dlg.GetFormationList().IsEmpty());
        EXPECT_TRUE(dlg.GetShipList().IsEmpty());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(dlg.GetSlotOfficer(i), nullptr) << i;
        }
        EXPECT_EQ(dlg.IsItemEnabled(COrderDlg::kExecuteId), 0);
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, ClickingEveryChosenOfficerOffLeavesOKRefusedAndTheChoiceAsItWas) {
    // How the player leaves the list once its OK did nothing.
    struct Case {
        const char* name;
        bool byKey;
    };
    const Case cases[] = {{"cancel button", false}, {"escape", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
        // Each case has a script of its own, so Done at the end speaks for this run's steps alone.
        ordertest::OrderScript script;
        script.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kOfficersButton);
        // One checked row's box clicked per pass until none is checked.
        script.On<CKeldListDlg>("click the chosen rows off", [&script](CKeldListDlg& list) {
            // Every pass searches the shown lines afresh, because the click of the previous pass
            // has changed the marks since. With four candidates and three marked, three passes
            // click and a fourth finds nothing left.
            for (int line = 0; line < list.GetShownLineCount(); ++line) {
                const int row = list.GetRowRange().GetFirst() + line;
                if ((list.GetRows().GetFlags(row) & kListRowSelected) != 0) {
                    script.ClickItem(list, (list.HasCheckColumn() ? CGameListDlg::kFirstCheckBoxId
                                                                  : CGameListDlg::kFirstLineId) +
                                               line);
                    // One click a pass; the step comes round again until no shown row is marked.
                    return false;
                }
            }
            return true;
        });
        script.Check<CKeldListDlg>("nothing to confirm", [](CKeldListDlg& list) {
            EXPECT_EQ(list.GetRows().GetCounter(1), 0);
            EXPECT_EQ(list.IsItemEnabled(CKeldListDlg::kOkId), 0);
        });
        // Clicks the disabled button on purpose. The following check would not find the list if
        // the click had closed it.
        script.Click<CKeldListDlg>(CKeldListDlg::kOkId);
        script.Check<CKeldListDlg>("the list still open", [](CKeldListDlg& list) {
            EXPECT_EQ(list.GetRows().GetCounter(1), 0);
        });
        if (c.byKey) {
            script.Escape<CKeldListDlg>();
        } else {
            script.Click<CKeldListDlg>(CKeldListDlg::kCancelId);
        }
        script.Check<COrderShutsujinDlg>("the choice as it was", [&](COrderShutsujinDlg& dlg) {
            EXPECT_EQ(std::vector<CGameData*>(dlg.GetChosenOfficers().begin(),
                                              dlg.GetChosenOfficers().end()),
                      std::vector<CGameData*>(officers_.begin(), officers_.begin() + 3));
            EXPECT_EQ(dlg.GetLimit(), kFacilitySoldiers);
            // Leaving the list without confirming runs none of the resets a new choice brings: the
            // soldiers stay at 2000 and do not rise to 3000.
            EXPECT_EQ(dlg.GetSoldiers(), 2000);
            EXPECT_EQ(dlg.GetFormation(), GetJinkeiData(kLandFormation));
            EXPECT_EQ(dlg.GetShip(), GetJinkeiData(kShip));
            EXPECT_FALSE(dlg.GetFormationList().IsEmpty());
            EXPECT_FALSE(dlg.GetShipList().IsEmpty());
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(dlg.GetSlotOfficer(i), officers_[static_cast<std::size_t>(i)]) << i;
            }
            EXPECT_NE(dlg.IsItemEnabled(COrderDlg::kExecuteId), 0);
        });
        script.Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
        ASSERT_EQ(d.DoModal(), COrderDlg::kResultExecute);
        // Proves that no step was left over, which would mean the dialog had closed before its
        // checks ran.
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(d.GetOrder().officers.GetCount(), 3);
        EXPECT_EQ(d.GetOrder().soldiers, 2000);
    }
}

// Checks that input given to the running dialog ends it with the matching result: the escape key
// cancels and a click on the execute button executes.
TEST_F(SortieDlgTest, TheRunningDialogTakesThePlayersKeysAndClicks) {
    struct Case {
        const char* name;
        bool byKey;
        int result;
    };
    const Case cases[] = {
        {"escape", true, COrderDlg::kResultCancel},
        {"execute", false, COrderDlg::kResultExecute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderShutsujinDlg d(facility_, Candidates(1), CUnitDispatchOrder());
        ordertest::OrderScript script;
        script.Check<COrderShutsujinDlg>("active", [](COrderShutsujinDlg& dlg) {
            // Key input goes to the active window, so the escape case depends on this dialog being
            // active.
            EXPECT_EQ(VwGetActiveWindow(), dlg.GetSafeHwnd());
        });
        if (c.byKey) {
            script.Escape<COrderShutsujinDlg>();
        } else {
            script.Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
        }
        EXPECT_EQ(d.DoModal(), c.result);
        EXPECT_TRUE(script.Done());
    }
}

TEST_F(SortieDlgTest, ADialogMadeButNeverRunGoesCleanlyAndPutsTheLinkWordsBack) {
    const std::vector<std::int32_t> before = LinkWords();
    {
        COrderShutsujinDlg d(facility_, Candidates(1), CUnitDispatchOrder());
        // Creates the window without entering the modal loop, so no button and no end of DoModal
        // can take part in the clean-up.
        ASSERT_NE(d.Create(), 0);
        // The kept tactic is already at work here, so the officer's word is in use and the
        // comparison below has something to prove.
        EXPECT_EQ(GetWorkingTactic(officers_[0]), GetHeihouData(kTacticB));
    }
    // The block has ended and the dialog is gone. Its destruction alone must have put the words
    // back.
    EXPECT_EQ(LinkWords(), before);
}

// ---- The board --------------------------------------------------------------------------

TEST_F(SortieDlgTest, ADroppedPieceSwapsWithAnotherOfficerOrSnapsBack) {
    // Slots 0-4 sit on cells 4, 1, 3, 5, 7 with officers 1, 2, 3 on the
    // first three.
    const std::vector<std::pair<const char*, std::pair<CIntPoint, CIntPoint>>> moves = {
        {"onto another officer", {CellCentre(1), CellCentre(3)}},
        {"within its own cell", {CellCentre(4), {CellCentre(4).x + 10, CellCentre(4).y + 5}}},
        {"onto no cell", {CellCentre(1), {160, 640}}},
        {"onto a cell outside the formation", {CellCentre(3), CellCentre(0)}},
        {"the empty piece onto an officer", {CellCentre(5), CellCentre(3)}},
        {"in a cut-off corner", {{PieceOrigin(1).x + 5, PieceOrigin(1).y + 5}, CellCentre(3)}},
        // Half over cell 3, half over cell 4: the earlier cell takes it.
        {"equally over two cells", {CellCentre(1), {CellCentre(3).x + 72, CellCentre(3).y}}},
    };
    // Row m belongs to move m, so the two tables must keep the same order and length. Column i
    // names the officer on slot i as an index into officers_, with -1 for nobody. In the first row
    // officer 3 (index 2) has come to slot 1 on cell 1, and officer 2 (index 1) has gone to slot 2
    // on cell 3.
    const std::vector<std::vector<int>> expected = {
        {0, 2, 1, -1, -1},
        {0, 1, 2, -1, -1},
        {0, 1, 2, -1, -1},
        {0, 1, 2, -1, -1},
        // The free piece counts as the last empty slot's: officer 3 moves
        // to cell 7.
        {0, 1, -1, -1, 2},
        {0, 1, 2, -1, -1},
        {0, 2, 1, -1, -1},
    };
    for (std::size_t m = 0; m < moves.size(); ++m) {
        SCOPED_TRACE(moves[m].first);
        // A new dialog for each move, so one swap does not change the starting places of the next.
        COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
        script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
            Drag(dlg, moves[m].second.first, moves[m].second.second);
            for (int i = 0; i < 5; ++i) {
                const int who = expected[m][static_cast<std::size_t>(i)];
                EXPECT_EQ(dlg.GetSlotOfficer(i),
                          who < 0 ? nullptr : officers_[static_cast<std::size_t>(who)])
                    << "slot " << i;
            }
            // Every piece stands on its slot's cell again, none lifted, and
            // the cells show the formation.
            for (int i = 0; i < 5; ++i) {
                // Looks at the drawn object as well as the slot: a piece could carry the right
                // officer and still stand where it was dropped.
                const CVisualObject* object =
                    dlg.GetItemVisual(COrderShutsujinDlg::kFirstPiece + i);
                ASSERT_NE(object, nullptr);
                const CIntPoint at = PieceOrigin(dlg.GetSlotCell(i));
                EXPECT_EQ(object->x_, at.x) << "piece " << i;
                EXPECT_EQ(object->y_, at.y) << "piece " << i;
                EXPECT_FALSE(dlg.GetPiece(i).IsLifted());
                EXPECT_EQ(dlg.GetPiece(i).GetOfficer(), dlg.GetSlotOfficer(i));
            }
            for (int cell = 0; cell < 9; ++cell) {
                // The cells of formation 6, which a drop must leave as they were: state 1 for a
                // cell of the formation and 0 for the corners, with no drop target left behind.
                const bool used = cell == 4 || cell == 1 || cell == 3 || cell == 5 || cell == 7;
                EXPECT_EQ(dlg.GetCell(cell).GetState(), used ? 1 : 0) << "cell " << cell;
            }
        });
        script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
    }
}

// Notes where two objects stand each time the screen is shown.
class PlaceRecorder : public sys::IPresentOverlay {
public:
    // Recording starts here and lasts as long as the object does, so create it right before the
    // action to be watched.
    PlaceRecorder(const CVisualObject* a, const CVisualObject* b) : a_(a), b_(b) {
        sys::AddPresentOverlay(VwGetRealMainWnd(), this);
    }
    // The window was given a bare pointer to this object, which must be withdrawn before the
    // object goes.
    ~PlaceRecorder() override { sys::RemovePresentOverlay(VwGetRealMainWnd(), this); }
    // Draws nothing. The call is used as a signal that a picture is being shown, and adds one row
    // of four numbers: x and y of the first object, then of the second.
    void DrawOverlay(SDL_Renderer*) override { shown.push_back({a_->x_, a_->y_, b_->x_, b_->y_}); }
    std::vector<std::vector<int>> shown;

private:
    // Both objects are merely watched and must outlive the recorder.
    const CVisualObject* a_;
    const CVisualObject* b_;
};

TEST_F(SortieDlgTest, SwappedPiecesSlideToTheirCellsInThreeShownSteps) {
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        const CVisualObject* dropped = dlg.GetItemVisual(COrderShutsujinDlg::kFirstPiece + 1);
        const CVisualObject* other = dlg.GetItemVisual(COrderShutsujinDlg::kFirstPiece + 2);
        ASSERT_NE(dropped, nullptr);
        ASSERT_NE(other, nullptr);
        // Officer 2, held at his piece's middle, is let go 30, 10 past the
        // middle of officer 3's cell.
        const CIntPoint to{CellCentre(3).x + 30, CellCentre(3).y + 10};
        Send(dlg, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(1));
        Send(dlg, WM_MOUSEMOVE, MK_LBUTTON, to);
        // Made after the press and the move, so that their pictures are not recorded, and before
        // the release, which runs the slide.
        PlaceRecorder recorder(dropped, other);
        Send(dlg, WM_LBUTTONUP, 0, to);
        // The piece is held by its middle, so it is let go as far from cell 3's resting place as
        // the pointer is from its centre: (439 + 30, 281 + 10) = (469, 291). It has -30, -10 to
        // go, so a step is -10, -3. The other piece goes from (439, 281) to (583, 193), which is
        // +144, -88 and steps of +48, -29.
        const CIntPoint a = {PieceOrigin(3).x + 30, PieceOrigin(3).y + 10};
        const CIntPoint b = PieceOrigin(3);
        // Each step a third of the way (cut per axis), the last third left
        // to the final placing.
        const std::vector<std::vector<int>> steps = {
            {a.x, a.y, b.x, b.y},
            {a.x - 10, a.y - 3, b.x + 48, b.y - 29},
            {a.x - 20, a.y - 6, b.x + 96, b.y - 58},
        };
        const auto& shown = recorder.shown;
        // The three steps must come directly after one another, but other pictures may be shown
        // before and after them.
        const auto found = std::search(shown.begin(), shown.end(), steps.begin(), steps.end());
        EXPECT_NE(found, shown.end()) << shown.size() << " pictures shown";
        // Calling back() on an empty vector is undefined, so the step ends here if nothing was
        // shown.
        ASSERT_FALSE(shown.empty());
        // Then each piece stands on its slot's cell again, the officers
        // exchanged.
        EXPECT_EQ(shown.back(), (std::vector<int>{PieceOrigin(1).x, PieceOrigin(1).y,
                                                  PieceOrigin(3).x, PieceOrigin(3).y}));
        // A piece belongs to its slot, not to an officer. After the slide both objects return to
        // their own cells and exchange the officers they show.
        EXPECT_EQ(dlg.GetPiece(1).GetOfficer(), officers_[2]);
        EXPECT_EQ(dlg.GetPiece(2).GetOfficer(), officers_[1]);
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, WithoutAFormationADropChangesNoSlot) {
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    // The formation picker is left with no row chosen.
    script_.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kFormationButton);
    ConfirmEmptyChoice();
    std::vector<CPersonData*> before;
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        ASSERT_EQ(dlg.GetFormation(), nullptr);
        for (int i = 0; i < 5; ++i) {
            // The slots are noted after the formation is gone, because the test asks what the drop
            // changes and not what losing the formation did.
            before.push_back(dlg.GetSlotOfficer(i));
            // 9 is the mark for no cell, as in an order's positions: without a formation the slots
            // have nowhere to stand.
            EXPECT_EQ(dlg.GetSlotCell(i), 9) << i;
            EXPECT_EQ(dlg.GetCell(i).GetState(), CShutsujinJinkeiBase::kHidden) << i;
        }
        // Every piece waits at (12, 4); the topmost is the free one.
        Drag(dlg, {12 + 60, 4 + 40}, CellCentre(3));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(dlg.GetSlotOfficer(i), before[static_cast<std::size_t>(i)]) << i;
        }
        EXPECT_EQ(dlg.IsItemEnabled(COrderDlg::kExecuteId), 0);
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, ALiftedPieceMarksTheCellItWouldLandOn) {
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        // The press alone lifts the piece, and its own cell becomes the first target: let go now,
        // it would stay there.
        Send(dlg, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(1));
        EXPECT_TRUE(dlg.GetPiece(1).IsLifted());
        EXPECT_EQ(dlg.GetCell(1).GetState(), CShutsujinJinkeiBase::kDropTarget);
        // A lifted piece is drawn on layer 64 and returns to layer 2 after the drop. Other code
        // that sets layers on this board must leave room for that.
        EXPECT_EQ(dlg.GetItemVisual(COrderShutsujinDlg::kFirstPiece + 1)->layer_, 64);
        // Mostly over cell 3, a little over cell 4.
        Send(dlg, WM_MOUSEMOVE, MK_LBUTTON, {CellCentre(3).x + 40, CellCentre(3).y});
        // The piece's middle is at x = 539 and the piece reaches 60 to either side, from 479 to
        // 599. The border between cells 3 and 4 is at 571, so 92 lie over cell 3 and 28 over cell
        // 4, and cell 3 wins.
        EXPECT_EQ(dlg.GetPiece(1).GetTargetCell(), 3);
        EXPECT_EQ(dlg.GetCell(3).GetState(), CShutsujinJinkeiBase::kDropTarget);
        EXPECT_EQ(dlg.GetCell(4).GetState(), CShutsujinJinkeiBase::kFormationCell);
        // The mark has moved on with the piece: the cell it came from looks like any other cell of
        // the formation again.
        EXPECT_EQ(dlg.GetCell(1).GetState(), CShutsujinJinkeiBase::kFormationCell);
        Send(dlg, WM_LBUTTONUP, 0, {CellCentre(3).x + 40, CellCentre(3).y});
        EXPECT_EQ(dlg.GetItemVisual(COrderShutsujinDlg::kFirstPiece + 1)->layer_, 2);
        EXPECT_TRUE(dlg.GetPiece(1).IsHovered());
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, TheHoverTipShowsOncePerEntryAndAPressHidesIt) {
    COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
    script_.Check<COrderShutsujinDlg>("the dialog", [&](COrderShutsujinDlg& dlg) {
        // A function and not a stored value, so each check reads the text as it is at that moment.
        const auto tip = [&] { return dlg.GetToolTip().GetText(); };
        // Officer 1: war and intelligence 0 in this world, two battle
        // tactics (19 is none).
        char expected[64];
        // The literal is cut after \xa1 because the B that follows is a hexadecimal digit and
        // would otherwise be read as part of the escape. The three numbers are parameters 28 and
        // 29 and the count of battle tactics, 2.
        std::snprintf(expected, sizeof expected,
                      "\xaaZ\xa4O%d\xa1"
                      "B\xb4\xbc\xa4O%d\xa1"
                      "B\xa7L\xaak\xbc\xc6%d",
                      officers_[0]->GetParam(28), officers_[0]->GetParam(29), 2);
        // No button flag is set, so this is a hover and not part of a drag.
        Send(dlg, WM_MOUSEMOVE, 0, CellCentre(4));
        EXPECT_EQ(tip(), expected);
        const CVisualObject* tipObject = dlg.GetToolTipObject();
        ASSERT_NE(tipObject, nullptr);
        // The tip stands 8 right of and 8 below the pointer. Cell 4's centre is (643, 321), which
        // puts it at (651, 329).
        EXPECT_EQ(tipObject->x_, CellCentre(4).x + 8);
        EXPECT_EQ(tipObject->y_, CellCentre(4).y + 8);
        // Resting on the piece keeps the tip where it first showed.
        Send(dlg, WM_MOUSEMOVE, 0, {CellCentre(4).x + 3, CellCentre(4).y + 2});
        EXPECT_EQ(tip(), expected);
        // The pointer is now at x = 646, but the tip is still at 651 and has not followed to 654.
        EXPECT_EQ(tipObject->x_, CellCentre(4).x + 8);
        // Off the pieces it goes; a press hides it too.
        Send(dlg, WM_MOUSEMOVE, 0, {160, 640});
        EXPECT_EQ(tip(), "");
        Send(dlg, WM_MOUSEMOVE, 0, CellCentre(4));
        EXPECT_EQ(tip(), expected);
        Send(dlg, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(4));
        EXPECT_EQ(tip(), "");
        // Ends the press where it began, so the piece is set down in its own cell and the next
        // move counts as a hover.
        Send(dlg, WM_LBUTTONUP, 0, CellCentre(4));
        // An empty piece shows no tip.
        Send(dlg, WM_MOUSEMOVE, 0, CellCentre(5));
        // Cell 5 belongs to slot 3, which has no officer in this order.
        EXPECT_EQ(tip(), "");
    });
    script_.Click<COrderShutsujinDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(d.DoModal(), COrderDlg::kResultCancel);
}

TEST_F(SortieDlgTest, ADoubleClickChangesTheWorkingTacticUntilTheDialogGoes) {
    const std::vector<std::int32_t> before = LinkWords();
    {
        COrderShutsujinDlg d(facility_, Candidates(4), ThreeOnTheBoard());
        std::vector<CGameData*> offered;
        // Goes through SDL and not through Send, since the click count that makes a double click
        // is part of the SDL event.
        DoubleClick(CellCentre(4));
        script_.Check<CKeldListDlg>("the tactics offered", [&](CKeldListDlg& list) {
            CKeldDataList rows;
            list.GetSelection(rows, CListBaseDlg::kSelectAllRows);
            offered.assign(rows.begin(), rows.end());
        });
        ordertest::PickOneRow(script_, GetHeihouData(kTacticB));
        script_.Check<COrderShutsujinDlg>("the tactic chosen", [&](COrderShutsujinDlg&) {
            // Officer 1 knows three tactics, but 19 is not a battle tactic and is left out of the
            // list.
            EXPECT_EQ(offered,
                      (std::vector<CGameData*>{GetHeihouData(kTacticA), GetHeihouData(kTacticB)}));
            // The order had given him tactic 1, so tactic 2 here must come from the pick.
            EXPECT_EQ(GetWorkingTactic(officers_[0]), GetHeihouData(kTacticB));
        });
        // An officer without a battle tactic opens no list: execute is
        // clicked on the sortie dialog itself.
        DoubleClick(CellCentre(1));
        script_.Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
        ASSERT_EQ(d.DoModal(), COrderDlg::kResultExecute);
        // The order is where the pick lasts: the working tactic itself goes when the dialog puts
        // the link words back.
        EXPECT_EQ(d.GetOrder().tactics[0], GetHeihouData(kTacticB));
    }
    EXPECT_EQ(LinkWords(), before);
}

}  // namespace
