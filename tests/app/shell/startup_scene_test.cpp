// The start-up scene: the states its screens' answers lead to, the title
// and the world behind the menus, the tutorials, loading, the registered
// officers' hub (leaving it with changes, deleting with the family passes,
// the birth-year shift) and the quit through the close question. The
// screens are answered through their dialogs as they run modally; the
// narrations and questions through the toolkit's message windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/front/bgm_dlg.h"
#include "app/front/force_menu_dlg.h"
#include "app/front/front_end_layouts.h"
#include "app/front/gallery_dlg.h"
#include "app/front/make_new_bushou_dlg.h"
#include "app/front/make_new_force_dlg.h"
#include "app/front/make_new_main_dlg.h"
#include "app/front/new_officer_rules.h"
#include "app/front/save_load_dlg.h"
#include "app/front/save_load_menu.h"
#include "app/front/select_kao_dlg.h"
#include "app/front/startup_all_ok_dlg.h"
#include "app/front/startup_env_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/front/startup_text.h"
#include "app/front/tutorial_dlg.h"
#include "app/shell/keld_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/startup_scene.h"
#include "app/shell/title_view.h"
#include "framework/virtual_window.h"
#include "game/events/tutorial_event.h"
#include "game/flow/process/game_mode.h"
#include "game/world/files/registered_files.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/keld_list_dlg.h"

using modalsteps::Push;

namespace {

// The narrations shown and the questions asked, one line each; questions
// take their answers in order (no when none is left).
class MessageLog : public IMessageWindows {
public:
    // Writes the text, then the sound and the music number, so that a narration of m7424 with 165
    // and 27 reads "narration m7424 165 27" in the log.
    void RunNarration(const std::string& text, int sound, int music) override {
        log.push_back("narration " + text + " " + std::to_string(sound) + " " +
                      std::to_string(music));
    }
    // Person, named and still messages leave no trace in the log, so an empty log speaks for
    // narrations and questions alone.
    void RunPersonMessage(const std::string&, CPersonData*, int, int, int) override {}
    void RunNamedMessage(const std::string&, int, const std::string&, int, int,
                         const std::string&) override {}
    void RunStillNarration(int, int, const std::string&, int, int) override {}
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        return -1;
    }
    // The question is logged before its answer is looked for, so it shows up even when the queue
    // is empty and the answer falls back to no. A test that sets no answers therefore refuses
    // whatever it is asked.
    bool AskYesNo(const std::string& text) override {
        log.push_back("asked " + text);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> log;
    std::deque<bool> answers;
};

// A parent that does nothing of its own, so whatever a Run changes in these tests comes from the
// scene below it.
class Root : public CProcess {
public:
    void Step() override {}
};

class StartupSceneTest : public frontendtest::FrontEndDlgTest {
protected:
    // The game mode, the world, the registered officers and the data folder are shared by the
    // whole program, so they are reset here and again in TearDown. The former data folder is kept
    // before it is replaced, to be put back afterwards.
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        previousData_ = GetInstalledDataFolder();
        SetInstalledDataFolder(scratch_ / "data");
        std::filesystem::create_directories(scratch_ / "data");
        SetGameMode(kGameModeNone);
        ResetWorld();
        ResetTourokuPersons();
        for (int id : {7415, 7420, 7424, 7466, 8322}) {
            engines_.texts[static_cast<std::uint32_t>(id)] =
                std::string("m").append(std::to_string(id));
        }
    }
    void TearDown() override {
        // A quit the scene posted and no modal loop took.
        platform::Msg message{};
        // The last argument takes the message off the queue, which is what ends this loop. A
        // command left here would be found by QuitPosted in a later test.
        while (VwPeekMessage(&message, 0, platform::WM_COMMAND, platform::WM_COMMAND, 1) != 0) {
        }
        SetGameMode(kGameModeNone);
        ResetTourokuPersons();
        ResetWorld();
        SetInstalledDataFolder(previousData_);
        FrontEndDlgTest::TearDown();
    }

    // The scene as the root's child; its first step is taken by the
    // root's first Run.
    static CStartupScene* MakeScene(Root& root, bool reentered) {
        // The tests do not delete the scene. They read it through this pointer, and do not touch
        // it again once the root has dropped it.
        auto* scene = new CStartupScene(&root, reentered);
        root.SetNextProcess(scene, 1);
        return scene;
    }

    // Whether the scene asked the application to quit since the last call.
    static bool QuitPosted() {
        // Empties the queue of commands while it looks, so a second call answers false until the
        // scene asks again. That lets a test check two quits one after the other.
        platform::Msg message{};
        bool posted = false;
        while (VwPeekMessage(&message, 0, platform::WM_COMMAND, platform::WM_COMMAND, 1) != 0) {
            // The command's number is the low word of wParam. The result is kept once true, so
            // other commands behind the quit do not hide it.
            posted = posted || (message.wParam & 0xFFFF) == CMainFrame::kAppExitCommand;
        }
        return posted;
    }

    // The dialog of class D answers |result| when it runs.
    template <class D>
    static void Answer(int result) {
        // Queues the answer and does not wait for the dialog. It has to be called before the Run
        // that opens the screen, since that Run stays inside the dialog's modal loop until the
        // queued step ends it.
        Push<D>([result](D& d) {
            d.SetResult(result);
            d.EndModalLoop(1);
        });
    }

    // The scenario chooser (layout 712) answers |result| when it runs; a
    // screen still closing before it is left alone.
    static void AnswerChooser(int result) {
        // The class alone does not settle which screen is running, so the layout's number is
        // checked as well, after making sure that there is a layout. Returning false says the step
        // was not used on this dialog; true says it was.
        modalsteps::Steps().push_back([result](CKeldDlg& dialog) {
            auto* d = dynamic_cast<CStartupDlg*>(&dialog);
            if (d == nullptr || d->GetLayoutRecord() == nullptr ||
                d->GetLayoutRecord()->id != kChooserLayout) {
                return false;
            }
            d->SetResult(result);
            d->EndModalLoop(1);
            return true;
        });
    }
    static constexpr std::uint32_t kChooserLayout = 712;

    // A registered officer in place |i|, in use, with its person entry.
    static CTourokuPersonData& Officer(int i, int birthYear, int parent = -1) {
        // Place i holds person number 700 + i, so place 4 is person 704. The returned record and
        // the person entry are two copies, and tests that change one have to look at both.
        CTourokuPersonData& officer = *GetTourokuPersonData(i);
        officer.InitAsRegistered(i);
        officer.SetStatus(CPersonData::kStatusWaiting);
        officer.SetBirthYear(birthYear);
        officer.SetFamilyNameText("ab");
        officer.SetGivenNameText("cd");
        officer.SetParentNumber(parent);
        // An officer without a parent starts a bond group under their own number; a child takes
        // the parent's number. Officer(1, 170, 700) is therefore person 701 in group 700.
        officer.SetBondGroup(parent < 0 ? officer.GetPersonNumber() : parent);
        // Comes last, because it carries the finished record over to the person entry. A later
        // change to the record needs another call, as the test with the preset officers makes
        // after setting the keys.
        officer.ApplyToPersonSlot();
        return officer;
    }

    // The scenario file of number 0 made from a world whose only person is
    // |person|; the world in memory then holds |other| alone.
    void WriteScenarioZero(int person, int other) {
        // The first small world exists to be written to the file, and the second then takes its
        // place in memory. Which of the two persons is valid later tells whether the scenario was
        // loaded.
        fixtures::SmallWorld scenario(20, 20);
        scenario.AddPerson(person, CPersonData::kStatusFree);
        ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(0)));
        fixtures::SmallWorld world(20, 20);
        world.AddPerson(other, CPersonData::kStatusFree);
    }

    // The order of these members matters: documents_ takes its path from scratch_, and
    // useMessages_ installs messages_. Members are built from the top down and destroyed in
    // reverse, so each user goes before what it uses.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    MessageLog messages_;
    platform::ScopedService<IMessageWindows> useMessages_{messages_};
    Root root_;

private:
    std::filesystem::path previousData_;
};

TEST_F(StartupSceneTest, AFreshSceneShowsTheTitleOverScenarioZeroAndAReentryGoesToTheMenu) {
    for (const bool reentered : {false, true}) {
        SCOPED_TRACE(reentered);
        // Made again for both passes, because the first pass loads scenario 0 over the world and
        // the second has to start with person 6 in memory.
        WriteScenarioZero(5, 6);
        Root root;
        auto* scene = MakeScene(root, reentered);
        bool titleMade = false;
        // The answer is queued before the loop, as the menu may open in whichever Run reaches it.
        Answer<CStartupMainDlg>(-1);
        // Ends as soon as the menu's step has run. The limit of 20 turns a scene that never
        // reaches the menu into a failed check instead of an endless loop.
        for (int guard = 0; guard < 20 && modalsteps::Ran() == 0; ++guard) {
            root.Run();
            if (dynamic_cast<CTitleProcess*>(root.GetDeepest()) != nullptr) {
                titleMade = true;
                // The click goes through the root, as a document's notification would, and is sent
                // on every turn that finds the title as the deepest process.
                root.DispatchNotify(CKeldDoc::kClickNotification, 0, 0);
            }
        }
        ASSERT_EQ(modalsteps::Ran(), 1) << "the start menu ran";
        EXPECT_EQ(titleMade, !reentered);
        // Person 5 is in the scenario file alone and person 6 in the earlier world alone, so these
        // two checks show whether the file was read: it is for a fresh scene and is not on a
        // reentry.
        EXPECT_EQ(IsValidData(GetPersonData(5)), !reentered) << "scenario 0 behind the menu";
        EXPECT_EQ(IsValidData(GetPersonData(6)), reentered);
        EXPECT_EQ(scene->GetState(), CStartupScene::kStateMenu);
        EXPECT_TRUE(QuitPosted()) << "the menu's quit asks the application";
        // The count is shared and goes on from pass to pass. Left at 1, it would keep the second
        // pass's loop from running at all.
        modalsteps::Ran() = 0;
    }
}

TEST_F(StartupSceneTest, TheStartMenusAnswersLeadToTheirScreens) {
    // Each screen with its back answer, which returns to the menu.
    struct Case {
        // The menu's answer, the state expected after it, and the step that answers the screen
        // reached so that it returns to the menu. The closure is called when its turn comes, since
        // it queues an answer.
        int answer;
        std::int32_t state;
        std::function<void()> back;
    };
    // Answer 3 has no back step: the branch in the loop has already run the hub and returned from
    // it, so the state compared is the menu again.
    const Case cases[] = {{0, CStartupScene::kStateScenario, [] { AnswerChooser(30); }},
                          {1, CStartupScene::kStateLoad, [] { Answer<CSaveLoadDlg>(40); }},
                          {2, CStartupScene::kStateTutorial, [] { Answer<CTutorialDlg>(6); }},
                          {3, CStartupScene::kStateMenu, nullptr},
                          {4, CStartupScene::kStateGallery, [] { Answer<CGalleryDlg>(8); }},
                          {5, CStartupScene::kStateMusicHall, [] { Answer<CBGMDlg>(23); }}};
    // One scene serves all the cases, so each has to end in the menu for the next answer to find
    // it.
    auto* scene = MakeScene(root_, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer<CStartupMainDlg>(c.answer);
        root_.Run();
        if (c.answer == 3) {
            // The registered officers: their file is read and the hub runs in
            // the same step; its return goes back to the menu.
            EXPECT_EQ(scene->GetState(), CStartupScene::kStateRegistration);
            // This 7 is the hub's own return. No question comes up, as nothing has been changed.
            Answer<CMakeNewMainDlg>(7);
            root_.Run();
        }
        EXPECT_EQ(scene->GetState(), c.state);
        EXPECT_FALSE(QuitPosted());
        if (c.back) {
            c.back();
            root_.Run();
        }
        EXPECT_EQ(scene->GetState(), CStartupScene::kStateMenu);
    }
}

TEST_F(StartupSceneTest, TheBackToTutorialsFlagSkipsTheMenuAndAMissingTutorialIsToldBeforeTheMenu) {
    // The flag has to be set before the first Run, in which the scene decides between the menu and
    // the tutorials. No answer is queued for the menu, and the count below confirms that no dialog
    // ran.
    GetGameState().SetFlagsB(kTutorialOver, true);
    auto* scene = MakeScene(root_, true);
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateTutorial) << "no menu shown";
    EXPECT_EQ(modalsteps::Ran(), 0);

    // No tutorial file in the data folder: the application's box tells the
    // player (the system's here, which reports it), the menu comes back,
    // the world as it was, and no play is asked for.
    fixtures::SmallWorld world(20, 20);
    // Person 9 marks this world, so that the check after the failure can tell it was left alone.
    world.AddPerson(9, CPersonData::kStatusFree);
    // Set once more after the new world is made, so that the check below finds a flag that the
    // scene itself has cleared.
    GetGameState().SetFlagsB(kTutorialOver, true);
    fixtures::DiagnosticRecorder diagnostics;
    Answer<CTutorialDlg>(2);
    root_.Run();
    const std::vector<std::string> boxes = diagnostics.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the end is compared, because the box's text has a part in front of the colon. The
    // message is held in code page 950 and is turned into UTF-8 for the comparison; if that
    // conversion gave nothing, the question mark would make the check fail.
    EXPECT_TRUE(boxes[0].ends_with(
        ": " + platform::Cp950ToUtf8(CStartupScene::kTutorialFailedText).value_or("?")))
        << boxes[0];
    EXPECT_EQ(GetGameState().flagWordB & kTutorialOver, 0) << "the flag is cleared";
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateMenu);
    EXPECT_TRUE(IsValidData(GetPersonData(9)));
    EXPECT_FALSE(root_.GetActiveChild() == nullptr);
    EXPECT_FALSE(HasPendingGameMode());
}

TEST_F(StartupSceneTest, ALoadThatFailsReturnsToTheMenuAndOtherAnswersQuit) {
    auto* scene = MakeScene(root_, true);
    fixtures::SmallWorld world(20, 20);
    world.AddPerson(9, CPersonData::kStatusFree);
    // Slot 3 holds no save, slot 4 a listed one whose turn list names a
    // force past the last: the player is told in the application's box, and
    // the world stays.
    ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(GetScenarioInfo().scenarioNumber)));
    // The save is written whole and damaged afterwards, so the slot is still listed and the load
    // goes wrong further in.
    ASSERT_TRUE(SaveGame(4, "damaged"));
    {
        // Opened for both reading and writing, which changes the byte in place without cutting the
        // file short. The block closes the file, and so writes the change out, before the scene
        // reads the slot.
        std::fstream file(GetSaveSlotPath(4), std::ios::binary | std::ios::in | std::ios::out);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        // Finds the second chunk by its id in place of a fixed offset, so the damage still lands
        // in the right chunk if the one before it changes size.
        const std::size_t values = bytes.find(kSaveChunks[1].id);
        ASSERT_NE(values, std::string::npos);
        constexpr std::size_t kTurnList = 28;
        // The byte changed lies 8 + 28 = 36 bytes past the start of the id. The seek is also
        // needed because a file stream must be repositioned between reading and writing.
        file.seekp(static_cast<std::streamoff>(values + 8 + kTurnList));
        file.put(static_cast<char>(60));
    }
    // A missing slot and a damaged one have to look the same from outside: one box, the menu
    // again, no game mode asked for, no quit and the old world.
    for (const int slot : {3, 4}) {
        SCOPED_TRACE(slot);
        // The application's box is the system's here, which reports it.
        fixtures::DiagnosticRecorder diagnostics;
        // Two runs are needed: the first takes the menu to the load screen, the second opens that
        // screen and tries the slot.
        Answer<CStartupMainDlg>(1);
        root_.Run();
        Answer<CSaveLoadDlg>(slot);
        root_.Run();
        const std::vector<std::string> boxes = diagnostics.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].ends_with(
            ": " + platform::Cp950ToUtf8(CSaveLoadMenu::kLoadFailedText).value_or("?")))
            << boxes[0];
        EXPECT_EQ(scene->GetState(), CStartupScene::kStateMenu);
        EXPECT_FALSE(HasPendingGameMode());
        EXPECT_FALSE(QuitPosted());
        EXPECT_TRUE(IsValidData(GetPersonData(9))) << "the world as it was";
    }
    SaveHeader header;
    // The header can still be read after the failed load, so the failure came from the contents
    // and not from an unreadable slot.
    EXPECT_TRUE(ReadSaveHeader(header, 4)) << "slot 4 is listed";

    Answer<CStartupMainDlg>(1);
    root_.Run();
    // -1 is neither a slot nor the screen's back answer, 40. The scene posts the quit and keeps
    // its state, so the load screen would come again if the player stayed.
    Answer<CSaveLoadDlg>(-1);
    root_.Run();
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateLoad) << "the screen waits for the answer";
}

TEST_F(StartupSceneTest, ALoadedSaveHandsControlBackForTheLoadedGame) {
    {
        // The block ends the small world before the reset below; what the load needs is by then in
        // the two files.
        fixtures::SmallWorld world(20, 20);
        world.AddPerson(9, CPersonData::kStatusFree);
        // A save names its scenario, whose file the load reads first.
        ASSERT_TRUE(
            fixtures::WriteScenarioFile(ScenarioFileName(GetScenarioInfo().scenarioNumber)));
        ASSERT_TRUE(SaveGame(2, "note"));
    }
    // Empties the world, so that person 9 can be valid at the end only because the save brought
    // him back.
    ResetWorld();
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(1);
    root_.Run();
    // Drops what the media log gathered on the way to the load screen, leaving the load's own
    // calls to compare.
    media_.log.clear();
    Answer<CSaveLoadDlg>(2);
    root_.Run();
    EXPECT_EQ(scene->GetState(), kStateFinish);
    EXPECT_TRUE(scene->HasPendingTransition()) << "control goes back to the root";
    // Stops here when no mode was asked for, as the next line takes the request.
    ASSERT_TRUE(HasPendingGameMode());
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeLoadedGame);
    EXPECT_EQ(media_.log, std::vector<std::string>{"stop:30:0"});
    EXPECT_TRUE(IsValidData(GetPersonData(9))) << "the saved world is loaded";
    EXPECT_FALSE(QuitPosted());
}

TEST_F(StartupSceneTest, AScenarioThatCannotStartReturnsToTheChooser) {
    WriteScenarioZero(5, 6);
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(0);
    root_.Run();
    ASSERT_EQ(scene->GetState(), CStartupScene::kStateScenario);
    // Scenario 2 has no file: the world stays, the chooser comes again.
    AnswerChooser(2);
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateScenario);
    EXPECT_TRUE(IsValidData(GetPersonData(6)));
    EXPECT_FALSE(IsValidData(GetPersonData(5)));

    // The same scene is used again, which proves that the failed start left a chooser that still
    // works.
    AnswerChooser(0);
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateForceMenu);
    EXPECT_TRUE(IsValidData(GetPersonData(5))) << "scenario 0 is the world of the set-up";

    Root root;
    auto* again = MakeScene(root, true);
    // Both answers are queued ahead. The first Run uses the menu's and the second the chooser's,
    // where 30 is the back answer.
    Answer<CStartupMainDlg>(0);
    AnswerChooser(30);
    root.Run();
    root.Run();
    EXPECT_EQ(again->GetState(), CStartupScene::kStateMenu) << "back leaves the chooser";
    EXPECT_FALSE(QuitPosted());
}

TEST_F(StartupSceneTest, TheSetUpGoesBackAndForthAndItsConfirmationStartsTheGame) {
    WriteScenarioZero(5, 6);
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(0);
    root_.Run();
    AnswerChooser(0);
    root_.Run();
    ASSERT_EQ(scene->GetState(), CStartupScene::kStateForceMenu);

    // Each screen in turn and where its answer leads.
    enum Screen { kForces, kNewForce, kEnvironment, kConfirmation };
    // The screen that is up, the answer it gets and the state that answer must lead to.
    struct Case {
        Screen screen;
        int answer;
        std::int32_t state;
    };
    // The order of the rows is part of the test, as each starts in the state the one before it
    // reached. Some rows repeat because a screen just left has to be entered again, and the last
    // one stops at the confirmation, which is answered after the loop.
    const Case cases[] = {
        {kForces, 1, CStartupScene::kStateNewForce},
        {kNewForce, 24, CStartupScene::kStateForceMenu},
        {kForces, 1, CStartupScene::kStateNewForce},
        {kNewForce, 25, CStartupScene::kStateForceMenu},
        {kForces, 5, CStartupScene::kStateEnvironment},
        {kEnvironment, 1, CStartupScene::kStateForceMenu},
        {kForces, 5, CStartupScene::kStateEnvironment},
        {kEnvironment, 0, CStartupScene::kStateConfirm},
        {kConfirmation, 1, CStartupScene::kStateEnvironment},
        {kEnvironment, 0, CStartupScene::kStateConfirm},
    };
    for (const Case& c : cases) {
        // Names a failing row by screen and answer: the force menu answered with 5 reads "0:5".
        SCOPED_TRACE(std::to_string(c.screen) + ":" + std::to_string(c.answer));
        switch (c.screen) {
            case kForces:
                Answer<CForceMenuDlg>(c.answer);
                break;
            case kNewForce:
                Answer<CMakeNewForceDlg>(c.answer);
                break;
            case kEnvironment:
                Answer<CStartupEnvDlg>(c.answer);
                break;
            case kConfirmation:
                Answer<CStartupAllOKDlg>(c.answer);
                break;
        }
        root_.Run();
        EXPECT_EQ(scene->GetState(), c.state);
        EXPECT_FALSE(QuitPosted());
    }

    // Cleared here so that the log compared below begins with the confirmation.
    media_.log.clear();
    Answer<CStartupAllOKDlg>(0);
    root_.Run();
    EXPECT_EQ(scene->GetState(), kStateFinish);
    EXPECT_TRUE(scene->HasPendingTransition()) << "control goes back to the root";
    EXPECT_FALSE(HasPendingGameMode()) << "the root goes on with play by itself";
    // The music stops, and scenario 0's opening movie plays, skippable.
    EXPECT_EQ(media_.log, (std::vector<std::string>{"stop:30:0", "movie:18:1:1"}));
    // The finished scene is still the root's child after the step that ended it. One more Run
    // carries out the pending transition, after which the scene pointer is not used again.
    root_.Run();
    EXPECT_EQ(root_.GetActiveChild(), nullptr);
}

TEST_F(StartupSceneTest, AnAnswerOutsideASetUpScreensOwnAsksToQuit) {
    WriteScenarioZero(5, 6);
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(0);
    root_.Run();
    AnswerChooser(0);
    root_.Run();
    // -1 is none of the force menu's own answers.
    Answer<CForceMenuDlg>(-1);
    root_.Run();
    // This check also takes the quit off the queue, so the one further down can only be met by a
    // new request from the next screen.
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateForceMenu);
    // Works because the state did not change: the force menu opens once more and can be answered
    // as usual.
    Answer<CForceMenuDlg>(1);
    root_.Run();
    Answer<CMakeNewForceDlg>(-1);
    root_.Run();
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateNewForce);
}

TEST_F(StartupSceneTest, LeavingTheHubWithUnsavedChangesAsksAndNoStays) {
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    // No officers are registered yet, so the new one gets the first place. Opening the editor does
    // not count as a change; the checks below expect the scene to turn dirty when the officer is
    // registered.
    Answer<CMakeNewMainDlg>(0);  // create
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateEditor);
    EXPECT_EQ(scene->GetEditedPerson(), kFirstRegisteredPerson) << "the first free place";
    EXPECT_EQ(scene->GetEditMode(), CStartupScene::kEditNew);
    EXPECT_FALSE(scene->IsDirty());

    Answer<CMakeNewBushouDlg>(0);  // registered
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
    EXPECT_TRUE(scene->IsDirty());

    // Return, then the close button: each asks, and no stays.
    messages_.answers = {false, false};
    Answer<CMakeNewMainDlg>(7);
    root_.Run();
    Answer<CMakeNewMainDlg>(-1);
    root_.Run();
    EXPECT_EQ(messages_.log, (std::vector<std::string>{"asked m7415", "asked m7415"}));
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
    EXPECT_FALSE(QuitPosted());

    // The changes are still unsaved, so return asks a third time, and this yes lets the scene go
    // back to the menu.
    messages_.answers = {true};
    Answer<CMakeNewMainDlg>(7);
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateMenu);
}

TEST_F(StartupSceneTest, WithoutChangesTheHubIsLeftWithoutAQuestion) {
    struct Case {
        int answer;
        std::int32_t state;
        bool quit;
    };
    // 7 returns, -1 is the close button and 6 saves and returns. Closing posts the quit and leaves
    // the scene in the hub, while the other two go to the menu.
    for (const Case& c :
         {Case{7, CStartupScene::kStateMenu, false}, Case{-1, CStartupScene::kStateHub, true},
          Case{6, CStartupScene::kStateMenu, false}}) {
        SCOPED_TRACE(c.answer);
        // A fresh root and scene for each case, so that the ending of one does not reach into the
        // next.
        Root root;
        auto* scene = MakeScene(root, true);
        Answer<CStartupMainDlg>(3);
        root_.Run();
        root.Run();
        Answer<CMakeNewMainDlg>(c.answer);
        root.Run();
        EXPECT_EQ(scene->GetState(), c.state);
        EXPECT_EQ(QuitPosted(), c.quit);
        EXPECT_TRUE(messages_.log.empty());
    }
    EXPECT_TRUE(std::filesystem::exists(GetTPrsnFilePath("D_TPrsn.QV")))
        << "save and return wrote the file";
}

TEST_F(StartupSceneTest, TheEditorAndTheFaceChooserHandTheEditedOfficerBetweenThem) {
    Officer(4, 180);
    // Entering the hub reads the officers from their file, so an officer set up in memory alone
    // would not be there to choose.
    ASSERT_TRUE(SaveTourokuPersonFile());
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    // The hub's answer and the list's pick are both used within the one Run that follows, since
    // choosing to change opens the list at once.
    Push<CMakeNewMainDlg>([](CMakeNewMainDlg& d) {
        d.SetResult(1);  // change
        d.EndModalLoop(1);
    });
    // Clicking a line is enough to close this list, as it takes a single pick; the list for
    // deleting also needs OK. With one officer, the first line is person 704.
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CGameListDlg::kFirstLineId); });
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateEditor);
    EXPECT_EQ(scene->GetEditedPerson(), 704);
    EXPECT_EQ(scene->GetEditMode(), CStartupScene::kEditChange);

    // Each step answers one of the two screens and marks the other with -2. The state, the edit
    // mode and the dirty flag are those expected after it.
    struct Step {
        int editor;  // the editor's answer, then the chooser's (-2: none)
        int chooser;
        std::int32_t state;
        int editMode;
        bool dirty;
    };
    // The chooser is wanted; face index 5 is picked; the chooser again,
    // stopped; the officer is registered.
    const Step steps[] = {
        {2, -2, CStartupScene::kStateFaceChooser, CStartupScene::kEditAfterFace, false},
        {-2, 5, CStartupScene::kStateEditor, CStartupScene::kEditAfterFace, false},
        {2, -2, CStartupScene::kStateFaceChooser, CStartupScene::kEditAfterFace, false},
        {-2, 100, CStartupScene::kStateEditor, CStartupScene::kEditAfterFace, false},
        {0, -2, CStartupScene::kStateHub, CStartupScene::kEditAfterFace, true}};
    for (const Step& step : steps) {
        // Makes one number of both answers for the trace: editor 2 with chooser -2 gives 1998, and
        // editor -2 with chooser 5 gives -1995.
        SCOPED_TRACE(step.editor * 1000 + step.chooser);
        if (step.editor != -2) {
            Answer<CMakeNewBushouDlg>(step.editor);
        } else {
            Push<CSelectKaoDlg>([result = step.chooser](CSelectKaoDlg& d) {
                d.SetResult(result);
                d.EndModalLoop(1);
            });
        }
        root_.Run();
        EXPECT_EQ(scene->GetState(), step.state);
        EXPECT_EQ(scene->GetEditMode(), step.editMode);
        EXPECT_EQ(scene->IsDirty(), step.dirty);
        EXPECT_FALSE(QuitPosted());
    }
    // The chooser's answer is an index that counts from face 686, so picking 5 gives face 691. The
    // second visit answered 100, which must not be taken for an index.
    EXPECT_EQ(EditedOfficer().GetFace(), 686 + 5) << "the stopped chooser kept the face";
}

TEST_F(StartupSceneTest, NoFreePlaceRefusesANewOfficerWithTheNarration) {
    // Fills every place, so that the search for a free one has to fail.
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        Officer(i, 180);
    }
    ASSERT_TRUE(SaveTourokuPersonFile());
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    Answer<CMakeNewMainDlg>(0);
    root_.Run();
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
    // The count is checked first because the next line reads the first entry. A second narration
    // would fail here as well.
    ASSERT_EQ(messages_.log.size(), 1u);
    EXPECT_EQ(messages_.log[0], "narration " + std::string(StartupText(24)) + " 165 27");
}

TEST_F(StartupSceneTest, DeletingAParentFreesItsChildrensFamiliesAndTheRecordsFollow) {
    // 700 is the parent of 701, who is the parent of 702; 703 stands alone.
    Officer(0, 150);
    // The parent's number also becomes the bond group, so 701 starts out in 700's group and has to
    // leave it when 700 is deleted.
    Officer(1, 170, 700);
    Officer(2, 190, 701);
    Officer(3, 200);
    ASSERT_TRUE(SaveTourokuPersonFile());
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    Answer<CMakeNewMainDlg>(2);
    std::vector<CGameData*> offered;
    // Notes every line offered and clicks the one that holds person 700, found by its address and
    // not by its place in the list, so the order of the lines does not matter.
    Push<CKeldListDlg>([&](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        for (int i = 0; i < rows.GetCount(); ++i) {
            offered.push_back(rows.GetAtIndex(i));
            if (rows.GetAtIndex(i) == GetPersonData(700)) {
                d.NotifyCommand(CGameListDlg::kFirstLineId + i);
            }
        }
    });
    // A second step for the same list: deleting allows several picks, so the click on the line
    // only marks it and OK ends the dialog.
    Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
    messages_.answers = {true};
    root_.Run();
    EXPECT_EQ(offered.size(), 4u);
    // A parent brings up question 7420. A lone officer gets a different one, StartupText(25), as
    // the next test's last case shows.
    EXPECT_EQ(messages_.log, (std::vector<std::string>{"asked m7420"})) << "a parent is asked for";
    EXPECT_TRUE(scene->IsDirty());
    EXPECT_TRUE(GetPersonData(700)->IsEmpty());
    // The person entry and the registered record are separate, so the deletion has to be seen in
    // both.
    EXPECT_FALSE(IsValidData(GetTourokuPersonData(0)));
    // 701 starts its own group and passes it to 702.
    for (int n : {701, 702}) {
        // The group is compared in the person and in the record of both officers, as a change made
        // to one copy alone would be lost or would show different families in different places.
        SCOPED_TRACE(n);
        EXPECT_EQ(GetPersonData(n)->GetBondGroup(), 701);
        EXPECT_EQ(GetTourokuPersonData(n - 700)->GetBondGroup(), 701);
    }
    EXPECT_EQ(GetPersonData(701)->GetParentNumber(), -1);
    EXPECT_EQ(GetTourokuPersonData(1)->GetParentNumber(), -1);
    EXPECT_EQ(GetTourokuPersonData(2)->GetParentNumber(), 701);
    EXPECT_EQ(GetPersonData(703)->GetBondGroup(), 703);
}

TEST_F(StartupSceneTest, TheHubsFileActionsAndARefusedDeleteSayWhatHappened) {
    // These two texts are not among those SetUp provides, and the hub's actions 4 and 5 announce
    // themselves with them.
    engines_.texts[7423] = "m7423";
    engines_.texts[7425] = "m7425";
    // Answers the officer list: the first line, and OK when it picks many.
    const auto pickFirst = [](bool many) {
        Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CGameListDlg::kFirstLineId); });
        if (many) {
            Push<CKeldListDlg>([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
        }
    };
    // The hub's action, how its list is answered, the message log expected, and whether the
    // exported file must be there at the end.
    struct Case {
        int action;
        int lists;  // 0 none, 1 one pick, 2 a pick of many
        std::vector<std::string> log;
        bool exported;
        // A folder stands where the export file would go: the write fails.
        bool blocked = false;
    };
    const Case cases[] = {
        {3, 1, {"narration m7424 165 27"}, true},
        // Only a written file is announced.
        {3, 1, {}, false, true},
        {4, 0, {"narration m7425 165 27"}, false},
        {5, 0, {"narration m7423 165 27"}, false},
        // A lone officer asks the plain question; no keeps him.
        {2, 2, {"asked " + std::string(StartupText(25))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << (c.blocked ? ", blocked" : ""));
        // Every case begins with no officers and nothing at the export path. remove_all is used
        // because the blocked case leaves a folder there, not a file. The file's name is made up
        // of the names Officer gives, "ab" and "cd".
        ResetTourokuPersons();
        std::filesystem::remove_all(GetTPrsnFilePath("abcd.QVP"));
        if (c.blocked) {
            // A file cannot be opened for writing where a folder of that name stands, which makes
            // the export fail without touching any permissions.
            std::filesystem::create_directories(GetTPrsnFilePath("abcd.QVP"));
        }
        Officer(0, 150);
        ASSERT_TRUE(SaveTourokuPersonFile());
        messages_.log.clear();
        Root root;
        auto* scene = MakeScene(root, true);
        Answer<CStartupMainDlg>(3);
        root.Run();
        Answer<CMakeNewMainDlg>(c.action);
        if (c.lists > 0) {
            pickFirst(c.lists == 2);
        }
        root.Run();
        // The log is compared whole, so the blocked export must say nothing at all, and the
        // refused delete must show its question with no narration after it.
        EXPECT_EQ(messages_.log, c.log);
        EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
        EXPECT_FALSE(scene->IsDirty());
        // Holds for the delete too: no answer was queued, so MessageLog said no and the officer
        // was kept.
        EXPECT_FALSE(GetPersonData(700)->IsEmpty()) << "the officer stays";
        // Asks for a regular file and not just for something at the path, as in the blocked case
        // the folder is still there and must not count as an export.
        EXPECT_EQ(std::filesystem::is_regular_file(GetTPrsnFilePath("abcd.QVP")), c.exported);
        EXPECT_FALSE(QuitPosted());
    }
    std::filesystem::remove_all(GetTPrsnFilePath("abcd.QVP"));
}

TEST_F(StartupSceneTest, ThePresetOfficersAreOfferedToDeleteButNotToChangeOrExport) {
    // The key marks an officer as a preset one, and it is set after Officer has already filled the
    // person entry. The record is therefore applied again, or the person would lack the key.
    for (const auto& [i, key] : {std::pair{0, kFirstPresetKey}, std::pair{1, kSecondPresetKey}}) {
        CTourokuPersonData& preset = Officer(i, 150);
        preset.SetKey(key);
        preset.ApplyToPersonSlot();
    }
    Officer(2, 170);
    ASSERT_TRUE(SaveTourokuPersonFile());
    struct Case {
        int action;
        std::vector<CGameData*> offered;
    };
    // Person 702 is the one ordinary officer, so changing and exporting offer him alone, while
    // deleting offers all three.
    const Case cases[] = {{1, {GetPersonData(702)}},
                          {3, {GetPersonData(702)}},
                          {2, {GetPersonData(700), GetPersonData(701), GetPersonData(702)}}};
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<CGameData*> offered;
        Answer<CMakeNewMainDlg>(c.action);
        // Gathers the lines and then cancels, so the hub stays open with its officers unchanged
        // and the same scene can serve the next action.
        Push<CKeldListDlg>([&](CKeldListDlg& d) {
            CKeldDataList rows;
            d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
            for (int i = 0; i < rows.GetCount(); ++i) {
                offered.push_back(rows.GetAtIndex(i));
            }
            d.NotifyCommand(CKeldListDlg::kCancelId);
        });
        root_.Run();
        // Both lists are sorted by address before they are compared, because the test is about
        // which officers are offered and not about their order.
        std::sort(offered.begin(), offered.end());
        std::vector<CGameData*> expected = c.offered;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub) << "a cancelled pick stays";
        EXPECT_TRUE(messages_.log.empty());
    }
}

TEST_F(StartupSceneTest, ShiftingBirthYearsMovesEveryOfficerByThePickedOnesChange) {
    Officer(0, 150);
    Officer(1, 200);
    ASSERT_TRUE(SaveTourokuPersonFile());
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    // Answer 8 asks for the shift. It opens the officer list and then the number dialog, both
    // within the one Run below.
    Answer<CMakeNewMainDlg>(8);
    int minimum = 0;
    int maximum = 0;
    int offered = 0;
    // Counts the officers offered and picks 701, the later born of the two, whose limits below
    // depend on the other officer as well.
    Push<CKeldListDlg>([&](CKeldListDlg& d) {
        CKeldDataList rows;
        d.GetSelection(rows, CListBaseDlg::kSelectAllRows);
        offered = rows.GetCount();
        for (int i = 0; i < rows.GetCount(); ++i) {
            if (rows.GetAtIndex(i) == GetPersonData(701)) {
                d.NotifyCommand(CGameListDlg::kFirstLineId + i);
            }
        }
    });
    Push<CCalcDlg>([&](CCalcDlg& d) {
        // 200 may go down to 200 - 150 + 135 and up to 200 + 265 - 200.
        d.NotifyCommand(CCalcDlg::kSetMinimum);
        // The buttons for the smallest and the largest value are used to read the limits. 150 can
        // fall by 15 before it reaches 135, so 200 may go down to 185; 200 can rise by 65 up to
        // 265.
        minimum = d.GetValue();
        // Pressed after the minimum, so that 265 is the value standing when OK is given. The
        // change is then 265 - 200 = 65.
        d.NotifyCommand(CCalcDlg::kSetMaximum);
        maximum = d.GetValue();
        d.NotifyCommand(CCalcDlg::kOk);
    });
    root_.Run();
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(minimum, 185);
    EXPECT_EQ(maximum, 265);
    EXPECT_EQ(messages_.log, std::vector<std::string>{"narration m8322 62 27"});
    EXPECT_TRUE(scene->IsDirty());
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
    // Both move by 65, in the persons and in the registered records.
    for (const auto& [i, year] : {std::pair{0, 215}, std::pair{1, 265}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetPersonData(700 + i)->GetBirthYear(), year);
        EXPECT_EQ(GetTourokuPersonData(i)->GetBirthYear(), year);
    }
}

TEST_F(StartupSceneTest, OfficersBornAtBothEndsOfTheRangeLeaveNoBirthYearToShift) {
    // One officer stands at the lowest year and the other at the highest. Any shift down would
    // take the first below 135 and any shift up would take the second above 265.
    Officer(0, 135);
    Officer(1, 265);
    ASSERT_TRUE(SaveTourokuPersonFile());
    auto* scene = MakeScene(root_, true);
    Answer<CStartupMainDlg>(3);
    root_.Run();
    Answer<CMakeNewMainDlg>(8);
    bool listed = false;
    // Queued to catch a list that should not open. If one did, it would set the flag and be
    // cancelled, so the test would fail and not hang.
    Push<CKeldListDlg>([&listed](CKeldListDlg& d) {
        listed = true;
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    root_.Run();
    EXPECT_FALSE(listed) << "no officer is offered";
    // The unused step is still waiting in the shared queue and refers to a local variable of this
    // test, so it must be gone before the test ends.
    modalsteps::Steps().clear();
    EXPECT_TRUE(messages_.log.empty());
    EXPECT_FALSE(scene->IsDirty());
    EXPECT_EQ(scene->GetState(), CStartupScene::kStateHub);
    EXPECT_EQ(GetPersonData(700)->GetBirthYear(), 135);
}

TEST(StartupSceneMovies, AnyMovieFromThreeToSeventeenCountsAsSeen) {
    fixtures::MemoryOptions options;
    // Declared after the options it installs and so destroyed before them.
    platform::ScopedService<IGameOptions> use(options);
    EXPECT_FALSE(AnyMovieSeen());
    // Both ends of the range, 3 and 17, and one number inside it.
    for (int movie : {3, 4, 17}) {
        SCOPED_TRACE(movie);
        options.SetArt(movie, true);
        EXPECT_TRUE(AnyMovieSeen());
        // Taken back before the next pass, so that each movie has to count by itself and the check
        // after the loop starts with none seen.
        options.SetArt(movie, false);
    }
    // 2 lies just below the range, which checks that the count does not begin too early.
    options.SetArt(2, true);
    EXPECT_FALSE(AnyMovieSeen()) << "the opening movie is not one of the gallery's";
}

}  // namespace
