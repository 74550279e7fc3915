// The main view's functions driven as the player would: the end of the
// turn, saving and loading with their questions, the availability of the
// functions, quitting with its hand-over and the right-click menu's kinds.
// A cancel at each step leaves the world as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/phase/command_phase.h"
#include "framework/document.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/save_load_service.h"
#include "ui/info/city_info_dlg.h"
#include "ui/info/person_info_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/lists/list_kinds.h"

using platform::ScopedService;

namespace {

// Message n reads "m<n>".
class NumberedMessageEngines : public IMessageEngines {
public:
    // Only the id reaches the text, so a test can tell which message was chosen, for example m9154
    // for 9154. The records and numbers put into a message are checked through the recorder
    // instead.
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        return std::string("m").append(std::to_string(id));
    }
};

// Joins the framework's document and the game's document interface on one modified flag. What the
// phase sets through SetGameModified can then be read with IsModified, and a test can prepare it
// with SetModifiedFlag. The lookups answer null or 0, since no view is attached.
class TestDocument : public CDocument, public IGameDocument {
public:
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t) const override { return nullptr; }
    int DispatchNotify(int, int, int) override { return 0; }
    int DispatchMenuCommand(int) override { return 0; }
    bool IsGameModified() const override { return IsModified(); }
    void SetGameModified(bool modified) override { SetModifiedFlag(modified); }
};

// Replaces the choices of the save and load screens with fixed answers, while the load itself
// still goes through LoadSavedGame. A refused save in these tests is therefore refused by the real
// loading code.
class ScriptedSaves : public ISaveLoadService {
public:
    bool SaveGameToChosenSlot() override {
        ++saves;
        return saveWritten;
    }
    int ChooseSaveToLoad() override { return loadSlot; }
    // The screen's load, without its box.
    bool LoadChosenSave(int slot) override {
        // Noted before the load runs, so that an attempt that is refused is recorded too.
        loaded.push_back(slot);
        return LoadSavedGame(slot);
    }
    bool saveWritten = true;
    // A slot of -1 stands for a player who left the screen without choosing.
    int loadSlot = -1;
    int saves = 0;
    std::vector<int> loaded;
};

// Writes the world's tables to a buffer, so that equal bytes before and after a command show that
// it left them alone. The phase's state and the document's modified flag are not part of these
// bytes; the tests check those separately.
std::vector<std::uint8_t> WorldBytes() {
    std::vector<std::uint8_t> bytes;
    SaveTablesToBuffer(bytes, "world");
    return bytes;
}

class MainViewFunctionsTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Registered before the phase is made, and withdrawn in TearDown after the phase is gone,
        // so the phase never exists without an active document.
        SetActiveGameDocument(&document_);
        // The scenario record is shared by the process. Kind 0 is the ordinary game in these tests
        // and kind 2 the tutorial; TearDown writes 0 again so that a tutorial case leaves nothing
        // behind.
        GetScenarioInfo().scenarioKind = 0;
        force_->SetPlayerControlled(true);
        force_->SetPlayerNumber(0);
        fixtures::SmallWorld::MakePlayerForce(force_);
        // The phase works for the active document.
        phase_ = std::make_unique<CCommandPhase>(nullptr, force_, false);
        // Puts the phase straight into the state in which the player gives commands, without
        // running the start of the turn.
        phase_->SetState(CCommandPhase::kStateWaiting);
    }
    void TearDown() override {
        // Released by hand, because as a member it would otherwise live until the fixture is
        // destroyed, after the document has been withdrawn.
        phase_.reset();
        SetActiveGameDocument(nullptr);
        GetScenarioInfo().scenarioKind = 0;
        KeldDlgTest::TearDown();
    }

    NumberedMessageEngines engines_;
    ScopedService<IMessageEngines> installEngines_{engines_};
    fixtures::WorldRecorder recorder_;
    ScriptedSaves saves_;
    ScopedService<ISaveLoadService> installSaves_{saves_};
    fixtures::ScratchSaves scratch_;
    TestDocument document_;
    fixtures::SmallWorld world_{20, 20};
    // Members are initialised in the order of their declaration. The force needs the ruler, the
    // city needs the force and all three need the world above, so these lines cannot change
    // places.
    CPersonData* ruler_ = world_.AddPerson(0, CPersonData::kStatusOfficer);
    CForceData* force_ = world_.AddForce(0, ruler_);
    CChiikiBuildingData* city_ = world_.AddBuilding(0, force_, -1, 5, 5, 1000);
    std::unique_ptr<CCommandPhase> phase_;
};

// Tries No and then Yes. Both must ask question 6012 about the player's force; only Yes moves the
// phase to its finish state and marks the document as modified. The world's tables stay the same
// either way, so ending the turn is no more than a change of state here.
TEST_F(MainViewFunctionsTest, EndingTheTurnAsksAndOnlyYesFinishesThePhase) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        phase_->SetState(CCommandPhase::kStateWaiting);
        document_.SetModifiedFlag(false);
        recorder_.calls.clear();
        // The answer is queued before the command because the question is asked and answered
        // inside OnMenuCommand. Clearing the calls first makes the count of one below belong to
        // this pass.
        recorder_.yesNo = {yes};
        const std::vector<std::uint8_t> before = WorldBytes();
        phase_->OnMenuCommand(11008);
        const auto asked = recorder_.CallsOf("AskYesNo");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].id, 6012u);
        EXPECT_EQ(asked[0].records, (std::vector<const CGameData*>{force_}));
        EXPECT_EQ(phase_->GetState(), yes ? kStateFinish : CCommandPhase::kStateWaiting);
        EXPECT_EQ(document_.IsModified(), yes);
        EXPECT_EQ(WorldBytes(), before);
    }
}

// Both passes start from a modified game. A written save must clear the mark, while one that was
// not written must leave it, or the player would lose the question about unsaved changes on the
// next load.
TEST_F(MainViewFunctionsTest, OnlyAWrittenSaveLeavesTheGameUnmodified) {
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written);
        document_.SetModifiedFlag(true);
        saves_.saveWritten = written;
        phase_->OnMenuCommand(11003);
        EXPECT_EQ(document_.IsModified(), !written);
        EXPECT_EQ(phase_->GetState(), CCommandPhase::kStateWaiting);
    }
    // One call for each pass, so the save that failed did reach the service as well.
    EXPECT_EQ(saves_.saves, 2);
}

// A load can stop at three places: the choice of a slot, the question about a changed game and the
// load itself. The rows stop at each of them, and each time the state, the modified mark and the
// world must be as before.
TEST_F(MainViewFunctionsTest, ALoadThatIsCancelledDeclinedOrRefusedChangesNothing) {
    struct Case {
        const char* name;
        int slot;
        bool modified;
        std::vector<bool> answers;
        // Whether the player is asked about the changed game.
        bool asked;
    };
    // No save exists in the scratch documents folder: slot 3 is refused,
    // by the load of the save screen, which tells the player.
    for (const Case& c : {Case{"no slot chosen", -1, true, {}, false},
                          Case{"a slot past the last", 40, false, {}, false},
                          Case{"the changed game kept", 3, true, {false}, true},
                          Case{"a refused save", 3, true, {true}, true},
                          Case{"a refused save, unchanged game", 3, false, {}, false}}) {
        SCOPED_TRACE(c.name);
        saves_.loaded.clear();
        recorder_.calls.clear();
        recorder_.yesNo = {c.answers.begin(), c.answers.end()};
        saves_.loadSlot = c.slot;
        document_.SetModifiedFlag(c.modified);
        const std::vector<std::uint8_t> before = WorldBytes();
        phase_->OnMenuCommand(11004);
        // A load is expected only for slot 3, and only if the player was not asked or said yes.
        // The changed game that is kept has the answer false, so nothing is loaded; the refused
        // save has true, so slot 3 is tried. The answers are read only in rows that ask, since the
        // others have none.
        const bool loading = c.slot == 3 && (!c.asked || c.answers[0]);
        EXPECT_EQ(saves_.loaded, loading ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(phase_->GetState(), CCommandPhase::kStateWaiting);
        EXPECT_EQ(document_.IsModified(), c.modified);
        EXPECT_EQ(WorldBytes(), before);
        const auto asked = recorder_.CallsOf("AskYesNo");
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].id, 7926u);
            // Slots count from 0 in the code and from 1 in the question, so slot 3 is shown as 4.
            EXPECT_EQ(asked[0].numbers, (std::vector<int>{4}));
        }
    }
}

// Saving and loading are refused by the kind of scenario, the lists of units and items by having
// nothing to show. The officers' list has neither condition and stays open even in the tutorial.
// Command 10020 has no entry and is refused without a text.
TEST_F(MainViewFunctionsTest, FunctionsAreRefusedInTheTutorialAndWithoutUnitsOrItems) {
    struct Case {
        const char* name;
        int scenarioKind;
        bool unitOnOrder;
        bool heldItem;
        int id;
        bool enabled;
        std::string text;
    };
    for (const Case& c : {Case{"save, tutorial", 2, true, true, 11003, false, "m9154"},
                          Case{"load, tutorial", 2, true, true, 11004, false, "m9155"},
                          Case{"save", 0, true, true, 11003, true, ""},
                          Case{"load", 0, true, true, 11004, true, ""},
                          Case{"units, none on orders", 0, false, true, 11024, false, "m8270"},
                          Case{"units", 0, true, true, 11024, true, ""},
                          Case{"items, none held", 0, true, false, 11027, false, "m8271"},
                          Case{"items", 0, true, true, 11027, true, ""},
                          Case{"officers", 2, false, false, 11021, true, ""},
                          Case{"a command without an entry", 0, true, true, 10020, false, ""}}) {
        SCOPED_TRACE(c.name);
        GetScenarioInfo().scenarioKind = c.scenarioKind;
        CUnitData* unit = world_.AddUnit(0, force_, ruler_, 500, 10, 10);
        // A unit is on the map in every row, so it is the order and not the unit that decides.
        // Order type 0 counts as no orders and gives m8270, while 38 makes the list available.
        unit->SetOrderType(c.unitOnOrder ? 38 : 0, false);
        CItemData* item = GetItemData(0);
        // Item 0 is emptied in each pass, so a holder from the row before cannot remain; rows
        // without a held item go on with neither state nor holder.
        item->Clear();
        item->SetIndex(0);
        if (c.heldItem) {
            item->SetState(CItemData::kStateHeld);
            item->SetHolder(ruler_);
        }
        std::string text = "stale";
        // Starts as the opposite of the expected answer, and the text starts as a leftover word. A
        // call that fails to write either output is caught, even where the right text is empty.
        bool enabled = !c.enabled;
        phase_->GetMenuItemAvailability(c.id, text, enabled);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(text, c.text);
        item->Clear();
    }
}

// In the tutorial the choice of forces is skipped and the exit command goes to the main window.
// The phase itself stays waiting, because leaving is up to the application from there on.
TEST_F(MainViewFunctionsTest, QuittingTheTutorialAsksTheApplicationAtOnce) {
    GetScenarioInfo().scenarioKind = 2;
    phase_->OnMenuCommand(11007);
    // Lets the waiting window messages run before the test searches what the main window has seen.
    Pump();
    EXPECT_TRUE(recorder_.CallsOf("RunSelectDlg").empty());
    bool exitAsked = false;
    for (const keldtest::Seen& seen : keldtest::MainWindowSeen()) {
        // Or-ed together, so that messages seen after the exit command do not clear the result.
        exitAsked |= seen.message == platform::WM_COMMAND && seen.wParam == 0xE141;
    }
    EXPECT_TRUE(exitAsked);
    EXPECT_EQ(phase_->GetState(), CCommandPhase::kStateWaiting);
}

// Alone the player gets three rows, beside another player four, with the cancel as the last one.
// The same row number thus changes its meaning: row 2 cancels when alone but hands over all forces
// beside another player. Each hand-over is confirmed by a question first, and No must leave the
// world as it was.
TEST_F(MainViewFunctionsTest, QuitOffersAllForcesOnlyBesideAnotherPlayerAndHandsThemOver) {
    CForceData* other = world_.AddForce(1, world_.AddPerson(1, CPersonData::kStatusOfficer));
    struct Case {
        const char* name;
        bool otherPlayer;
        int row;
        std::vector<bool> answers;
        // The rows offered, the question asked (0 none), and who is left
        // to the computer.
        int rows;
        uint32_t question;
        bool thisHandedOver;
        bool otherHandedOver;
    };
    for (const Case& c : {
             Case{"cancel, alone", false, 2, {}, 3, 0, false, false},
             Case{"this force declined", true, 1, {false}, 4, 7933, false, false},
             Case{"this force", true, 1, {true}, 4, 7933, true, false},
             Case{"all forces declined", true, 2, {false}, 4, 7935, false, false},
             Case{"all forces", true, 2, {true}, 4, 7935, true, true},
             Case{"cancel beside another", true, 3, {}, 4, 0, false, false},
         }) {
        SCOPED_TRACE(c.name);
        // All rows share one world, so a force that an earlier row left to the computer is given
        // back to the player first.
        force_->SetPlayerControlled(true);
        force_->SetPlayerNumber(0);
        other->SetPlayerControlled(c.otherPlayer);
        // 15 is the player number of a force without a player, the same value that a force must
        // have after its hand-over below.
        other->SetPlayerNumber(c.otherPlayer ? 1 : 15);
        phase_->SetState(CCommandPhase::kStateWaiting);
        recorder_.calls.clear();
        recorder_.selectRows = {c.row};
        recorder_.yesNo = {c.answers.begin(), c.answers.end()};
        const std::vector<std::uint8_t> before = WorldBytes();
        phase_->OnMenuCommand(11007);
        const auto chosen = recorder_.CallsOf("RunSelectDlg");
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].id, kNoMessageText) << "the choice has no caption";
        EXPECT_EQ(chosen[0].values.at(0), c.rows);
        const auto asked = recorder_.CallsOf("AskYesNo");
        ASSERT_EQ(asked.size(), c.question != 0 ? 1u : 0u);
        if (c.question != 0) {
            EXPECT_EQ(asked[0].id, c.question);
        }
        EXPECT_EQ(force_->IsPlayerControlled() == 0, c.thisHandedOver);
        EXPECT_EQ(force_->GetPlayerNumber(), c.thisHandedOver ? 15 : 0);
        // Without another player this force is the computer's from the start, so the first half of
        // the condition keeps it from counting as handed over.
        EXPECT_EQ(c.otherPlayer && other->IsPlayerControlled() == 0, c.otherHandedOver);
        // The phase ends only when its own force has been given up; after a cancel or a No the
        // player goes on with the turn.
        EXPECT_EQ(phase_->GetState(),
                  c.thisHandedOver ? kStateFinish : CCommandPhase::kStateWaiting);
        // A hand-over changes the control and number of a force, so the bytes can only be compared
        // in rows without one.
        if (!c.thisHandedOver) {
            EXPECT_EQ(WorldBytes(), before);
        }
    }
}

// Follows one command through its chain of windows and writes down what each shows. In the
// expected trace the lone 0 is the city in the city list, while 0 and 7 are the ruler and the
// added officer in the list opened by the jump. Leaving that list must lead back to the city's
// window, and closing the window back to the city list.
TEST_F(MainViewFunctionsTest, ACityWindowsOfficersJumpBrowsesThemThenShowsTheCityAgain) {
    ruler_->SetStatusAt(city_, CPersonData::kStatusOfficer);
    world_.AddPerson(7, CPersonData::kStatusOfficer)
        ->SetStatusAt(city_, CPersonData::kStatusOfficer);
    phase_->SetSelectedObject(city_);
    std::vector<std::string> seen;
    ordertest::OrderScript script;
    // Queues one visit to the city's window. The inner function runs later, after this call has
    // returned, so the jump is captured by value; the trace and the script live until the end of
    // the test and are captured by reference.
    const auto window = [&seen, &script](int jump) {
        script.On<CCityInfoDlg>("the city's window", [&seen, &script, jump](CCityInfoDlg& d) {
            seen.push_back(
                std::string("city ").append(std::to_string(d.GetCurrentRecord()->GetIndex())));
            script.ClickItem(d, jump);
            return true;
        });
    };
    const auto chooser = [&seen, &script](int command) {
        script.On<CKeldListDlg>("the list", [&seen, &script, command](CKeldListDlg& d) {
            CKeldDataList rows;
            // Asks for all rows instead of the chosen ones, so the trace holds the whole content
            // of the list.
            d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
            std::string shown = "list";
            for (CGameData* record : rows) {
                shown.append(" ").append(std::to_string(record->GetIndex()));
            }
            seen.push_back(shown);
            script.ClickItem(d, command);
            return true;
        });
    };
    // The city chosen, its officers' jump, their list left, the city's
    // window again, left; the list of the one city left.
    chooser(CGameListDlg::kFirstLineId);
    window(CCityInfoDlg::kPersonsId);
    chooser(CKeldListDlg::kCancelId);
    window(CInfoDlg::kCloseId);
    chooser(CKeldListDlg::kCancelId);
    const std::vector<std::uint8_t> before = WorldBytes();
    // The script is complete before this call, because the command runs the whole chain of windows
    // before it returns.
    phase_->OnMenuCommand(11040);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(seen, (std::vector<std::string>{"list 0", "city 0", "list 0 7", "city 0", "list 0"}));
    EXPECT_EQ(phase_->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_EQ(WorldBytes(), before);
}

// Back from a record's window the list opens on that record with nothing
// chosen yet, so a click on any row's line opens that row's window.
TEST_F(MainViewFunctionsTest, BackFromAWindowTheListOpensOnItsRecordAndAnyRowCanBeOpened) {
    CPersonData* officer = world_.AddPerson(7, CPersonData::kStatusOfficer);
    officer->SetStatusAt(city_, CPersonData::kStatusOfficer);
    ruler_->SetStatusAt(city_, CPersonData::kStatusOfficer);
    std::vector<int> shown;
    ordertest::OrderScript script;
    // Queues one officer's window that notes whom it shows and closes. It is used after each pick,
    // so the order of the numbers in shown is the order in which the windows opened.
    const auto closeWindow = [&script, &shown] {
        script.On<CPersonInfoDlg>("close the window", [&script, &shown](CPersonInfoDlg& d) {
            shown.push_back(d.GetCurrentRecord()->GetIndex());
            script.ClickItem(d, CInfoDlg::kCloseId);
            return true;
        });
    };
    ordertest::PickOneRow(script, officer);
    closeWindow();
    script.Check<CKeldListDlg>("the list again", [officer](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, 0);
        // Selection mode 0 gives the row under the cursor, mode 1 the rows chosen. After the
        // return the cursor is on the officer just viewed while the count of chosen rows is 0.
        EXPECT_EQ(rows.GetHead(), officer) << "the cursor row";
        EXPECT_EQ(d.GetSelection(rows, 1), 0) << "nothing chosen yet";
    });
    // Picks a row other than the one under the cursor, which is the case that a leftover choice
    // would spoil. The windows must show 7 and then 0.
    ordertest::PickOneRow(script, ruler_);
    closeWindow();
    script.Click<CKeldListDlg>(CKeldListDlg::kCancelId);
    const std::vector<std::uint8_t> before = WorldBytes();
    phase_->OnMenuCommand(11021);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shown, (std::vector<int>{7, 0}));
    EXPECT_EQ(WorldBytes(), before);
}

// The information lists are browsed: Cancel reads "關閉", the title plate
// names the list, a command's list starts at the top whatever place an
// earlier one left, and within the command it opens again on the row the
// player picked last.
TEST_F(MainViewFunctionsTest, TheInformationListsBrowseFromTheTopAndOpenAgainWhereThePlayerPicked) {
    world_.AddPerson(7, CPersonData::kStatusOfficer)
        ->SetStatusAt(city_, CPersonData::kStatusOfficer);
    ruler_->SetStatusAt(city_, CPersonData::kStatusOfficer);
    // Leaves a place behind as an earlier list would. The first opening must still have its cursor
    // on row 0.
    SetListPosition(kPersonListKind, ListPosition{0, 1});
    std::vector<int> cursorRows;
    ordertest::OrderScript script;
    // Queues a step that only looks. The list stays open, and the click queued next acts on that
    // same list.
    const auto look = [&script, &cursorRows](const char* name) {
        script.Check<CKeldListDlg>(name, [&cursorRows](CKeldListDlg& d) {
            EXPECT_EQ(d.GetBrowseMode(), 1);
            EXPECT_EQ(keldtest::ShownText(d.GetButton(CKeldListDlg::kCancelId).GetCaption()),
                      FixedTextOf(FixedTextId::kClose));
            auto* plate = dynamic_cast<CListDlgTitlePlate*>(d.GetItemImage(CKeldListDlg::kTitleId));
            // An assertion that fails here leaves only this function; the script and the rest of
            // the test go on.
            ASSERT_NE(plate, nullptr);
            ASSERT_NE(d.GetListTitle(), nullptr);
            EXPECT_EQ(keldtest::ShownText(&plate->GetTitle()), d.GetListTitle());
            EXPECT_EQ(d.GetRowCount(), 2);
            for (int row = 0; row < d.GetRowCount(); ++row) {
                if ((d.GetRows().GetFlags(row) & kListRowCursor) != 0) {
                    // Collected over all openings, so the final comparison also fails if a list
                    // marks no row or two rows as the cursor.
                    cursorRows.push_back(row);
                }
            }
        });
    };
    look("the first opening");
    // The second line, row 1, so that the list has to come back on a row other than the top.
    script.Click<CKeldListDlg>(CGameListDlg::kFirstLineId + 1);
    script.Click<CPersonInfoDlg>(CInfoDlg::kCloseId);
    look("the list again");
    script.Click<CKeldListDlg>(CKeldListDlg::kCancelId);
    look("the next command's list");
    script.Click<CKeldListDlg>(CKeldListDlg::kCancelId);
    phase_->OnMenuCommand(11021);
    // The second run of the command opens at row 0 although row 1 was picked last in the first
    // run. The place is kept within one command only, which gives the rows 0, 1, 0.
    phase_->OnMenuCommand(11021);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(cursorRows, (std::vector<int>{0, 1, 0}));
}

// The city's kinds run from 0 to 3 with the owner's case, a unit gives 10 or 12 and no object 13.
// Hiding a force's information changes the menu for its cities and its units alike.
TEST_F(MainViewFunctionsTest, TheRightClickMenuKindFollowsTheObjectAndItsOwner) {
    CForceData* corps = world_.AddForce(1, world_.AddPerson(1, CPersonData::kStatusOfficer));
    CChiikiBuildingData* gate = world_.AddBuilding(60, force_, -1, 8, 8, 100);
    CUnitData* unit = world_.AddUnit(0, force_, ruler_, 500, 12, 12);
    struct Case {
        const char* name;
        CMapObjectData* object;
        // 0 no owner, 1 one force, 2 with corps, 3 hidden.
        int owner;
        int kind;
    };
    for (const Case& c : {Case{"nothing", nullptr, 1, 13}, Case{"city", city_, 1, 1},
                          Case{"city, no owner", city_, 0, 0}, Case{"city, corps", city_, 2, 2},
                          Case{"city, hidden", city_, 3, 3}, Case{"unit", unit, 1, 10},
                          Case{"unit, hidden", unit, 3, 12}}) {
        SCOPED_TRACE(c.name);
        // The three settings below are written anew in every row, so nothing carries over: the
        // unit's first row needs the hiding of the city row before it undone.
        force_->SetInfoHidden(c.owner == 3);
        // A force becomes a corps by having a top force, so this link alone turns the city's kind
        // from 1 to 2.
        corps->SetTopForce(c.owner == 2 ? force_ : nullptr);
        city_->SetGarrisonForce(c.owner == 0 ? nullptr : force_);
        EXPECT_EQ(CCommandPhase::GetRightClickMenuKind(c.object), c.kind);
    }
    (void)gate;
}

}  // namespace
