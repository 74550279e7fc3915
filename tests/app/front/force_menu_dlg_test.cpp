// The force menu under SDL's dummy driver, driven as a player drives it:
// its buttons by the world, its count lines and hover help, the player
// forces chosen in the force list (numbered by their rows), the registered
// officers deployed to a city, withdrawn and chosen to appear through the
// person and city lists, and a visit whose every list is cancelled, which
// leaves the world's saved bytes as they were.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/front/force_menu_dlg.h"
#include "framework/back_buffer.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/registration_fixture.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/message_recorders.h"
#include "ui/lists/city_list_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/picture_archives.h"

namespace {

using ForceMenuDlg = CForceMenuDlg;
using registrationtest::ShownMessage;

// A line id counts from the first row on show, not from the first row of the list; Click does that
// conversion, while steps that use kLine + n directly rely on an unscrolled list.
constexpr int kLine = CGameListDlg::kFirstLineId;
// The helpers derive birth years from this year, so the game's current day has to lie in it for
// the ages in the tests to hold.
constexpr int kYear = 240;

// 勢力數 and 登場武將數.
constexpr char kForcesLabel[] = "\xb6\xd5\xa4O\xbc\xc6";
// The labels are Big5 bytes, in which the second byte of a character may be a plain letter, such
// as the Z and N here. A hex escape ends at the first character that is not a hex digit, so these
// letters can follow an escape directly; a letter from a to f or a digit could not.
constexpr char kOfficersLabel[] = "\xb5n\xb3\xf5\xaaZ\xb1N\xbc\xc6";

// A test builds its forces, cities and officers, queues the steps of the visit, and then calls
// RunForceMenu, whose nested modal loops take the steps in order. A menu step presses a button,
// list steps act on the list it opens, and the next menu step runs once the list has closed. Tests
// that need no input create the dialog without a modal run and read it directly.
class ForceMenu : public registrationtest::RegistrationTest {
protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        world_ = std::make_unique<fixtures::SmallWorld>();
        // The day is set after the world is made. A test that rebuilds world_ has to repeat both
        // lines, as the ages depend on the day.
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, the reverse of the order in SetUp.
        world_.reset();
        RegistrationTest::TearDown();
    }

    // Force i ruled by person i + 1 (a registered officer rules with
    // |ruler| 700 and above).
    CForceData* Force(int i, int ruler = -1) {
        // By default the rulers are persons 1 to 50 for the fifty force records, well below the
        // registered range, so such a force does not count as ruled by a registered officer.
        CPersonData* person = world_->AddPerson(ruler < 0 ? i + 1 : ruler, kStatusRuler);
        person->SetBirthYear(kYear - 30);
        // Two letters keep the names apart beyond 26 forces: 0 gives "Aa", 26 gives "Ab" and 47
        // gives "Vb".
        const char name[] = {static_cast<char>('A' + i % 26), static_cast<char>('a' + i / 26), 0};
        static_cast<void>(person->SetFamilyNameText(name));
        return world_->AddForce(i, person);
    }
    // Registered officer 700 + i of the status and age.
    CPersonData* Registered(int i, int status, int age = 30) {
        CPersonData* person = world_->AddPerson(kFirstRegisteredPerson + i, status);
        // The birth year counts as the first year of age, so age 30 in 240 gives 211.
        person->SetBirthYear(kYear - age + 1);
        return person;
    }
    // The cast holds only while |number| names a city record. The tests use 0 to 2, for which the
    // fourth argument is 2, 5 and 8, so no two cities share it. A null owner makes an unowned
    // city.
    CCityData* City(int number, CForceData* owner) {
        return static_cast<CCityData*>(
            world_->AddBuilding(number, owner, -1, 2 + 3 * number, 2, 0));
    }

    // The rows come back in the order the list shows them, as pointers to the world's own records.
    // They stay usable after the list has closed, as long as the world is not rebuilt.
    static std::vector<CGameData*> Rows(CKeldListDlg& d) {
        std::vector<CGameData*> rows;
        for (int i = 0; i < d.GetRowCount(); ++i) {
            rows.push_back(d.GetRows().GetRecord(i));
        }
        return rows;
    }
    // Gives the row in the whole list, scrolled or not, and -1 when the record is not offered.
    static int RowOf(CKeldListDlg& d, const CGameData* record) {
        const std::vector<CGameData*> rows = Rows(d);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == record) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The player clicks the row of |record| (it must be shown).
    static void Click(CKeldListDlg& d, const CGameData* record) {
        const int row = RowOf(d, record);
        ASSERT_GE(row, 0);
        // With row 4 first on show, a record in row 6 is reached as kLine + 2.
        d.NotifyCommand(kLine + row - d.GetRowRange().GetFirst());
    }
    static void PushMenu(std::function<void(ForceMenuDlg&)> step) {
        modalsteps::Push<ForceMenuDlg>(std::move(step));
    }
    static void PushList(std::function<void(CKeldListDlg&)> step) {
        modalsteps::Push<CKeldListDlg>(std::move(step));
    }
    // A step on a list that is not the city list.
    static void PushPersonList(std::function<void(CKeldListDlg&)> step) {
        modalsteps::Steps().push_back([step = std::move(step)](CKeldDlg& dialog) {
            auto* d = dynamic_cast<CKeldListDlg*>(&dialog);
            if (d == nullptr || dynamic_cast<CCityListDlg*>(&dialog) != nullptr) {
                // Returning false leaves the step waiting for a later dialog; returning true marks
                // it as done.
                return false;
            }
            step(*d);
            return true;
        });
    }
    // A button of the menu as the player's press sends it, after the step.
    static void Press(ForceMenuDlg& d, int id) {
        VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, static_cast<platform::WPARAM>(id), 0);
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
    fixtures::MemoryOptions options_;
    // Members are built in the order they are declared and destroyed in reverse, so options_
    // exists before it is put in service and outlives that service. The same holds for calls_,
    // which windows_ is built with.
    platform::ScopedService<IGameOptions> useOptions_{options_};
    msgtest::CallList calls_;
    msgtest::DialogRecorder windows_{calls_};
};

// ---- Buttons and lines ---------------------------------------------------------

TEST_F(ForceMenu, TheButtonsAndCountLinesFollowTheWorld) {
    struct Officer {
        int status;
        int age;
    };
    struct Case {
        const char* name;
        bool playerForce;
        std::vector<Officer> officers;
        bool decide, newForce, deploy, withdraw, appear;
        // The first figure counts forces ruled by registered officers, 1 in "mixed". The second
        // stops at 8 although two or three filled records leave far more room.
        const char* forcesLine;
        // The second figure leaves out those past the age limit, and the first leaves out the dead
        // as well. In "mixed", six officers less the dead one of 95 make 5, and less the dead one
        // of 30 make 4. In "unfit", just the officer of 10 counts, so both are 1.
        const char* officersLine;
    };
    const Case cases[] = {
        {"empty", false, {}, false, false, false, false, false, " 0/8", "   0/0"},
        // Standby and dead of service age; a placed free one; one too young
        // to serve; one past the age limit; a registered ruler.
        {"mixed",
         true,
         {{kStatusWaiting, 30},
          {kStatusDead, 30},
          {kStatusFree, 40},
          {kStatusOfficer, 10},
          {kStatusDead, 95},
          {kStatusRuler, 30}},
         true,
         true,
         true,
         true,
         true,
         " 1/8",
         "   4/5"},
        // Nobody who could be deployed, withdrawn or chosen.
        {"unfit",
         true,
         {{kStatusOfficer, 10}, {kStatusDead, 95}, {kStatusWaiting, 91}},
         true,
         true,
         false,
         false,
         false,
         " 0/8",
         "   1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assignment builds the new world before it destroys the old one, so the day is set
        // after both have happened.
        world_ = std::make_unique<fixtures::SmallWorld>();
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
        CForceData* first = Force(0);
        Force(1);
        if (c.playerForce) {
            first->SetPlayerControlled(true);
            first->SetPlayerNumber(0);
        }
        for (std::size_t i = 0; i < c.officers.size(); ++i) {
            CPersonData* officer =
                Registered(static_cast<int>(i), c.officers[i].status, c.officers[i].age);
            if (c.officers[i].status == kStatusRuler) {
                // A registered ruler needs a force of his own. Records 0 and 1 are taken above, so
                // he gets 2, and this is the force counted in " 1/8".
                world_->AddForce(2, officer);
            }
        }
        ForceMenuDlg dialog;
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kDecide) != 0, c.decide);
        EXPECT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kNewForce) != 0, c.newForce);
        EXPECT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kDeploy) != 0, c.deploy);
        EXPECT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kWithdraw) != 0, c.withdraw);
        EXPECT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kAppearing) != 0, c.appear);
        EXPECT_NE(dialog.IsItemEnabled(ForceMenuDlg::kChooseForces), 0);
        EXPECT_NE(dialog.IsItemEnabled(ForceMenuDlg::kBack), 0);
        EXPECT_EQ(dialog.GetNewForceText(), std::string(kForcesLabel) + c.forcesLine);
        EXPECT_EQ(dialog.GetRegisteredText(), std::string(kOfficersLabel) + c.officersLine);
    }
}

// A fresh dialog is made after each change, so its count comes from the world as it stands then.
// The first two are never created as windows, which shows that the count needs none.
TEST_F(ForceMenu, TheNewForceRoomCountsForcesWithoutARulerOrWithARegisteredOne) {
    // 47 records without a ruler, one ruled by a registered officer.
    Force(0);
    Force(1);
    Force(2, kFirstRegisteredPerson);
    ForceMenuDlg wide;
    // Three forces leave 47 of the fifty records without a ruler, and record 2 is added because
    // its ruler is registered: 47 + 1 = 48.
    EXPECT_EQ(wide.GetNewForceRoom(), 48);
    for (int i = 3; i < kForceCount; ++i) {
        Force(i);
    }
    ForceMenuDlg none;
    // Every record now has a ruler, and record 2 is the one that may still be taken over.
    EXPECT_EQ(none.GetNewForceRoom(), 1);
    // The registered ruler steps down for another, and waits.
    Force(2);
    Registered(0, kStatusWaiting);
    ForceMenuDlg full;
    ASSERT_NE(full.Create(), 0);
    EXPECT_EQ(full.GetNewForceRoom(), 0);
    EXPECT_EQ(full.IsItemEnabled(ForceMenuDlg::kNewForce), 0)
        << "an officer waits, but no record is free";
    EXPECT_EQ(full.GetNewForceText(), std::string(kForcesLabel) + " 0/0");
}

// The messages depend on the button and on whether it is enabled; 71 is the general line, shown
// for the last two buttons and for -1, which is no button. The same line is then reached by
// pointer and by focus, to show that all three ways agree.
TEST_F(ForceMenu, HoverHelpExplainsEachButtonByItsState) {
    Force(0);
    Registered(0, kStatusWaiting);
    struct Case {
        int id;
        int message;  // mod 100
    };
    // No player force, no placed officer: 1003 and 1005 disabled.
    const Case cases[] = {{1000, 72}, {1001, 75}, {1002, 77}, {1003, 78},
                          {1004, 81}, {1005, 71}, {1006, 71}, {-1, 71}};
    ForceMenuDlg dialog;
    ASSERT_NE(dialog.Create(), 0);
    const CKeldExplanationItem& line = dialog.GetExplanation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dialog.ShowHoverExplanation(c.id);
        EXPECT_EQ(ShownMessage(line), c.message);
    }
    // The pointer over "部署登錄武將", then over the empty screen.
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, platform::MakeLParam(200, 360));
    EXPECT_EQ(ShownMessage(line), 77);
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, platform::MakeLParam(300, 600));
    EXPECT_EQ(ShownMessage(line), 71);
    // The keyboard's focus explains as the pointer does.
    dialog.SetFocusItem(ForceMenuDlg::kAppearing);
    EXPECT_EQ(ShownMessage(line), 81);
}

TEST_F(ForceMenu, ADisabledNewForceButtonSaysWhetherAForceRecordIsFree) {
    // No registered officer: disabled with room (74); every record ruled
    // by someone else: disabled without room (73).
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        for (int i = 0; i < (full ? kForceCount : 1); ++i) {
            Force(i);
        }
        ForceMenuDlg dialog;
        ASSERT_NE(dialog.Create(), 0);
        // The message under test belongs to the disabled state, so the case stops here if the
        // button is enabled.
        ASSERT_EQ(dialog.IsItemEnabled(ForceMenuDlg::kNewForce), 0);
        dialog.ShowHoverExplanation(ForceMenuDlg::kNewForce);
        EXPECT_EQ(ShownMessage(dialog.GetExplanation()), full ? 73 : 74);
    }
}

// The player force and the waiting officer are there to enable decide and new force. The commands
// do not alter the world, so the cases can share it.
TEST_F(ForceMenu, EachButtonEndsTheMenuWithItsResult) {
    CForceData* player = Force(0);
    player->SetPlayerControlled(true);
    player->SetPlayerNumber(0);
    Registered(0, kStatusWaiting);
    struct Case {
        int id;
        int result;
    };
    const Case cases[] = {{ForceMenuDlg::kNewForce, 1},
                          {ForceMenuDlg::kDecide, 5},
                          {ForceMenuDlg::kBack, 6},
                          {CStartupDlg::kCloseId, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PushMenu([c](ForceMenuDlg& d) { Command(d, c.id); });
        EXPECT_EQ(RunForceMenu(), c.result);
    }
    // Cancelling is not the same as the close button: OnClose gives 6 like the back button, while
    // kCloseId gives -1.
    PushMenu([](ForceMenuDlg& d) { d.OnClose(); });
    EXPECT_EQ(RunForceMenu(), 6) << "cancel goes back to the scenario choice";
}

// The disabled command is sent anyway. That the second step still finds an open menu, and the run
// ends with 6 instead of 5, shows that the command was refused.
TEST_F(ForceMenu, WithoutAPlayerForceDecideIsDisabledAndDoesNotStart) {
    Force(0);
    PushMenu([](ForceMenuDlg& d) {
        EXPECT_EQ(d.IsItemEnabled(ForceMenuDlg::kDecide), 0);
        Command(d, ForceMenuDlg::kDecide);
    });
    PushMenu([](ForceMenuDlg& d) { Command(d, ForceMenuDlg::kBack); });
    EXPECT_EQ(RunForceMenu(), 6);
}

TEST_F(ForceMenu, TheStartDateShowsAndTheExtraFigureStandsWhileTheMenuIsOpen) {
    // The view is handed to the document and the document to the active holder, so they are
    // declared in that order and destroyed in reverse.
    frontendtest::FiguresView view;
    frontendtest::ViewDocument document(&view);
    frontendtest::ActiveDocument active(&document);
    // The start day is put in year 200 while the game's current day is in 240, so the text shows
    // which of the two the menu reads.
    GetScenarioInfo().startDay = CGameState::DayOf(200, 3, 1);
    GetScenarioInfo().SetTitle("AB");
    std::vector<int> whileOpen;
    std::string date;
    PushMenu([&](ForceMenuDlg& d) {
        // Copied while the menu is open, because leaving appends a 0 to the same vector.
        whileOpen = view.extras;
        date = d.GetDateText();
        Command(d, ForceMenuDlg::kBack);
    });
    EXPECT_EQ(RunForceMenu(), 6);
    EXPECT_EQ(whileOpen, std::vector<int>{1});
    EXPECT_EQ(view.extras, (std::vector<int>{1, 0}));
    EXPECT_EQ(date, "200\xa6~3\xa4\xeb AB");  // 200年3月 AB
}

// ---- Player forces --------------------------------------------------------------

TEST_F(ForceMenu, ThePlayerNumbersFollowTheRowsNotTheClicks) {
    for (int i = 0; i < 5; ++i) {
        Force(i);
    }
    // A player force from before, not chosen again.
    CForceData* before = GetForceData(4);
    before->SetPlayerControlled(true);
    before->SetPlayerNumber(0);
    std::vector<CGameData*> rows;
    int maximum = 0;
    int preselected = 0;
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kChooseForces); });
    PushList([&](CKeldListDlg& d) {
        rows = Rows(d);
        maximum = d.GetMaximum();
        // Counter 1 gives the number of chosen rows, here the one player force from before.
        preselected = d.GetRows().GetCounter(1);
        // The old player force out, then rows 3 and 1, in that order.
        Click(d, before);
        d.NotifyCommand(kLine + 3);
        d.NotifyCommand(kLine + 1);
    });
    // A second step on the same list, so that OK comes after the step with the clicks has
    // returned.
    PushList([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
    std::vector<std::string> shown;
    PushMenu([&shown](ForceMenuDlg& d) {
        EXPECT_NE(d.IsItemEnabled(ForceMenuDlg::kDecide), 0);
        // Eight places are read, the two chosen names followed by six empty strings.
        for (int k = 0; k < ForceMenuDlg::kShownForces; ++k) {
            shown.push_back(d.GetForceName(k));
        }
        Command(d, ForceMenuDlg::kDecide);
    });
    EXPECT_EQ(RunForceMenu(), 5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(maximum, 8) << "a ninth force cannot be chosen";
    EXPECT_EQ(preselected, 1);
    auto* rowOne = static_cast<CForceData*>(rows[1]);
    auto* rowThree = static_cast<CForceData*>(rows[3]);
    // The row order is not fixed by this test, so it checks that the two rows clicked by number
    // are not the old player force; clicking that one twice would have chosen it again.
    ASSERT_NE(rowOne, before);
    ASSERT_NE(rowThree, before);
    EXPECT_NE(rowOne->IsPlayerForce(), 0);
    EXPECT_EQ(rowOne->GetPlayerNumber(), 0);
    EXPECT_NE(rowThree->IsPlayerForce(), 0);
    EXPECT_EQ(rowThree->GetPlayerNumber(), 1);
    EXPECT_EQ(before->IsPlayerForce(), 0);
    EXPECT_EQ(before->GetPlayerNumber(), 15);
    // The names in the world's force order.
    const CForceData* lower = rowOne->GetIndex() < rowThree->GetIndex() ? rowOne : rowThree;
    const CForceData* higher = lower == rowOne ? rowThree : rowOne;
    // With equal names the order check below would prove nothing.
    EXPECT_NE(lower->NameText(), higher->NameText());
    EXPECT_EQ(shown, (std::vector<std::string>{lower->NameText(), higher->NameText(), "", "", "",
                                               "", "", ""}));
}

// The force is hidden and has Kokugou index 5, and of the marks tried just mark 1 brings it into
// the list. Marks 0 and 2 guard against a rule that accepts whatever mark is set.
TEST_F(ForceMenu, AHiddenForceIsOfferedOnlyOnceItsEndingMarkIsSet) {
    Force(0);
    CForceData* hidden = Force(1);
    hidden->SetInfoHidden(true);
    hidden->SetKokugouIndex(5);
    struct Case {
        int mark;  // -1 none
        bool offered;
    };
    const Case cases[] = {{-1, false}, {0, false}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // Clears the mark left by the case before, as the options outlive a single case.
        options_.Put(GameOption::kFlagData, 0);
        if (c.mark >= 0) {
            options_.SetEndingMark(c.mark, true);
        }
        std::vector<CGameData*> rows;
        PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kChooseForces); });
        PushList([&rows](CKeldListDlg& d) {
            rows = Rows(d);
            d.NotifyCommand(CKeldListDlg::kCancelId);
        });
        PushMenu([](ForceMenuDlg& d) { Command(d, ForceMenuDlg::kBack); });
        EXPECT_EQ(RunForceMenu(), 6);
        EXPECT_EQ(std::ranges::count(rows, hidden) == 1, c.offered);
        // The plain force is listed in every case, so a missing hidden force cannot be explained
        // by an empty list.
        EXPECT_EQ(std::ranges::count(rows, GetForceData(0)), 1);
    }
}

// Forces come by standing, largest first; registered officers by age,
// oldest first; the cities by number, smallest first.
TEST_F(ForceMenu, EachListComesInItsOrder) {
    const int standings[] = {10, 40, 20, 30};
    for (int i = 0; i < 4; ++i) {
        Force(i)->SetStanding(standings[i]);
    }
    for (int i = 0; i < 3; ++i) {
        City(i, nullptr);
    }
    const int ages[] = {30, 50, 40};
    for (int i = 0; i < 3; ++i) {
        Registered(i, kStatusWaiting, ages[i]);
    }
    const std::vector<CGameData*> forces = {GetForceData(1), GetForceData(3), GetForceData(2),
                                            GetForceData(0)};
    const std::vector<CGameData*> officers = {GetPersonData(701), GetPersonData(702),
                                              GetPersonData(700)};
    const std::vector<CGameData*> cities = {GetCityData(0), GetCityData(1), GetCityData(2)};

    std::vector<CGameData*> forceRows;
    std::vector<CGameData*> deployRows;
    std::vector<CGameData*> cityRows;
    std::vector<CGameData*> appearRows;
    const auto cancel = [](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kCancelId); };
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kChooseForces); });
    PushList([&](CKeldListDlg& d) {
        forceRows = Rows(d);
        cancel(d);
    });
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kDeploy); });
    // The city list opens only after officers are chosen, so the first row is taken and confirmed.
    // Cancelling the cities leads back to the officers' list, which needs a cancel of its own
    // before the menu returns.
    PushList([&](CKeldListDlg& d) {
        deployRows = Rows(d);
        d.NotifyCommand(kLine);
        d.NotifyCommand(CKeldListDlg::kOkId);
    });
    modalsteps::Push<CCityListDlg>([&](CCityListDlg& d) {
        cityRows = Rows(d);
        cancel(d);
    });
    PushPersonList(cancel);
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kAppearing); });
    PushList([&](CKeldListDlg& d) {
        appearRows = Rows(d);
        cancel(d);
    });
    PushMenu([](ForceMenuDlg& d) { Command(d, ForceMenuDlg::kBack); });
    EXPECT_EQ(RunForceMenu(), 6);
    EXPECT_EQ(forceRows, forces);
    EXPECT_EQ(deployRows, officers);
    EXPECT_EQ(cityRows, cities);
    EXPECT_EQ(appearRows, officers);
}

// ---- Registered officers ---------------------------------------------------------

TEST_F(ForceMenu, DeployingAsksAnOwnedCitysForceAndPlacesTheOfficers) {
    struct Case {
        const char* name;
        bool owned;
        bool yes;
        int status;
        bool asked;
    };
    const Case cases[] = {{"owned, yes", true, true, kStatusOfficer, true},
                          {"owned, no", true, false, kStatusFree, true},
                          {"unowned", false, false, kStatusFree, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_ = std::make_unique<fixtures::SmallWorld>();
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
        CForceData* force = Force(0);
        CCityData* owned = City(0, force);
        CCityData* unowned = City(1, nullptr);
        CCityData* target = c.owned ? owned : unowned;
        CPersonData* first = Registered(0, kStatusWaiting);
        CPersonData* second = Registered(1, kStatusDead);
        CPersonData* staying = Registered(2, kStatusWaiting);
        // A year that the game's date cannot produce: it turns into 240 when the officer enters
        // service and stays 150 when he is placed as a free person.
        first->SetStatusYear(150);
        calls_.clear();
        // The recorder answers the question with this; in the unowned case it must go unused,
        // which the count of "AskYesNo" checks.
        windows_.yesNoAnswers = {c.yes};
        std::vector<CGameData*> again;
        PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kDeploy); });
        PushList([&](CKeldListDlg& d) {
            EXPECT_EQ(d.GetMaximum(), 3);
            Click(d, first);
            Click(d, second);
        });
        PushList([](CKeldListDlg& d) {
            EXPECT_EQ(d.GetRows().GetCounter(1), 2);
            d.NotifyCommand(CKeldListDlg::kOkId);
        });
        // Each step waits for its own list, not for the one that is closing.
        modalsteps::Push<CCityListDlg>([&](CCityListDlg& d) {
            EXPECT_EQ(Rows(d).size(), 2u) << "every city";
            // One city to choose: the click decides.
            Click(d, target);
        });
        // The officers' list again, with the one left.
        PushPersonList([&again](CKeldListDlg& d) {
            again = Rows(d);
            d.NotifyCommand(CKeldListDlg::kCancelId);
        });
        PushMenu([](ForceMenuDlg& d) { Command(d, ForceMenuDlg::kBack); });
        EXPECT_EQ(RunForceMenu(), 6);
        EXPECT_EQ(again, std::vector<CGameData*>{staying});
        for (CPersonData* officer : {first, second}) {
            EXPECT_EQ(officer->GetStatus(), c.status);
            // The officer's own record keeps the garrison as his place, although the garrison's
            // lists, checked below, are empty again after the visit.
            EXPECT_EQ(officer->GetLocation(), &target->Garrison());
        }
        EXPECT_EQ(first->GetStatusYear(), c.status == kStatusOfficer ? kYear : 150);
        EXPECT_EQ(staying->GetStatus(), kStatusWaiting);
        // The officer who was not clicked must be left as he was, still waiting and without a
        // place.
        EXPECT_EQ(staying->GetLocation(), nullptr);
        EXPECT_EQ(std::ranges::count(calls_, "AskYesNo"), c.asked ? 1 : 0);
        // Placed only while the lists were open.
        EXPECT_TRUE(target->Garrison().Officers().empty());
        EXPECT_TRUE(target->Garrison().FreePersons().empty());
    }
}

// At the start all three officers are placed and none waits, so deploy becomes available just
// through the withdrawal. The officer of 10 is placed too but is not offered.
TEST_F(ForceMenu, WithdrawnOfficersWaitWithoutAPlace) {
    CForceData* force = Force(0);
    CCityData* city = City(0, force);
    CPersonData* serving = Registered(0, kStatusOfficer);
    // SetStatusAt ties the officer to the city; the status given to Registered alone leaves him
    // without a place.
    serving->SetStatusAt(city, kStatusOfficer);
    CPersonData* free = Registered(1, kStatusFree);
    free->SetStatusAt(city, kStatusFree);
    CPersonData* young = Registered(2, kStatusFree, 10);
    young->SetStatusAt(city, kStatusFree);
    std::vector<CGameData*> offered;
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kWithdraw); });
    PushList([&](CKeldListDlg& d) {
        offered = Rows(d);
        Click(d, serving);
        d.NotifyCommand(CKeldListDlg::kOkId);
    });
    // This step runs after the list has closed, so it sees the buttons as updated by the
    // withdrawal.
    PushMenu([](ForceMenuDlg& d) {
        EXPECT_NE(d.IsItemEnabled(ForceMenuDlg::kWithdraw), 0) << "one is still placed";
        EXPECT_NE(d.IsItemEnabled(ForceMenuDlg::kDeploy), 0) << "one waits now";
        Command(d, ForceMenuDlg::kBack);
    });
    EXPECT_EQ(RunForceMenu(), 6);
    EXPECT_EQ(offered.size(), 2u) << "the young one cannot serve";
    EXPECT_EQ(std::ranges::count(offered, young), 0);
    EXPECT_EQ(serving->GetStatus(), kStatusWaiting);
    EXPECT_EQ(serving->GetLocation(), nullptr);
    EXPECT_EQ(free->GetStatus(), kStatusFree);
    EXPECT_EQ(free->GetLocation(), &city->Garrison());
}

// With a single candidate, OK without a click switches him between waiting and dead, and a
// narration tells which. The count line follows: "1/1" when he waits, "0/1" when he is dead, the
// officer of 95 being in neither figure.
TEST_F(ForceMenu, OneAppearingCandidateIsToggledWithANarration) {
    struct Case {
        int before;
        int after;
        int message;
    };
    const Case cases[] = {{kStatusDead, kStatusWaiting, 64}, {kStatusWaiting, kStatusDead, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Force(0);
        CCityData* city = City(0, nullptr);
        CPersonData* officer = Registered(0, c.before);
        // He starts with a place in both cases, so the check afterwards can tell whether it was
        // taken away: waiting clears it, dying leaves it.
        officer->SetLocation(&city->Garrison());
        // Past the age limit: no candidate, and left alone.
        CPersonData* old = Registered(1, kStatusWaiting, 95);
        // The recorders keep their entries between cases, and the checks below expect exactly one
        // narration.
        windows_.windows.clear();
        calls_.clear();
        PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kAppearing); });
        PushList([](CKeldListDlg& d) {
            EXPECT_EQ(d.GetRowCount(), 1);
            d.NotifyCommand(CKeldListDlg::kOkId);
        });
        std::string line;
        PushMenu([&line](ForceMenuDlg& d) {
            line = d.GetRegisteredText();
            Command(d, ForceMenuDlg::kBack);
        });
        EXPECT_EQ(RunForceMenu(), 6);
        EXPECT_EQ(officer->GetStatus(), c.after);
        // One who comes back waits without a place.
        EXPECT_EQ(officer->GetLocation(), c.after == kStatusWaiting ? nullptr : &city->Garrison());
        EXPECT_EQ(old->GetStatus(), kStatusWaiting);
        ASSERT_EQ(calls_, msgtest::CallList{"RunNarration"});
        // A hard stop, because the next lines read the first window.
        ASSERT_EQ(windows_.windows.size(), 1u);
        // Test texts are as many letters long as the message's number, so message 64 reads as 64
        // times 'a'.
        EXPECT_EQ(windows_.windows[0].text, std::string(static_cast<std::size_t>(c.message), 'a'));
        EXPECT_EQ(windows_.windows[0].values, (std::vector<int>{165, 27}));
        EXPECT_EQ(line,
                  std::string(kOfficersLabel) + (c.after == kStatusWaiting ? "   1/1" : "   0/1"));
    }
}

// With several candidates the final choice decides: those chosen wait, those left out are dead.
// The two waiting ones start chosen, the clicks take waitingA out and put the dead one in, and
// waitingB keeps his state.
TEST_F(ForceMenu, SeveralAppearingCandidatesAppearAsChosen) {
    Force(0);
    CPersonData* waitingA = Registered(0, kStatusWaiting);
    CPersonData* waitingB = Registered(1, kStatusWaiting);
    CPersonData* dead = Registered(2, kStatusDead);
    dead->SetLocation(&City(0, nullptr)->Garrison());
    CPersonData* old = Registered(3, kStatusWaiting, 95);
    int preselected = -1;
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kAppearing); });
    PushList([&](CKeldListDlg& d) {
        // The starting value of -1 would remain if this step did not run, so it cannot pass for a
        // real count.
        preselected = d.GetRows().GetCounter(1);
        Click(d, waitingA);
        Click(d, dead);
    });
    PushList([](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kOkId); });
    PushMenu([](ForceMenuDlg& d) { Command(d, ForceMenuDlg::kBack); });
    EXPECT_EQ(RunForceMenu(), 6);
    EXPECT_EQ(preselected, 2) << "the two waiting ones";
    EXPECT_EQ(waitingA->GetStatus(), kStatusDead);
    EXPECT_EQ(waitingB->GetStatus(), kStatusWaiting);
    EXPECT_EQ(dead->GetStatus(), kStatusWaiting);
    EXPECT_EQ(dead->GetLocation(), nullptr);
    // He is not chosen either, but he is not in the list, so being left out must not turn him into
    // a dead one.
    EXPECT_EQ(old->GetStatus(), kStatusWaiting);
    EXPECT_TRUE(calls_.empty()) << "no narration";
}

// Every operation begun and every list cancelled: the world saves to the
// same bytes as before.
TEST_F(ForceMenu, AVisitWhoseListsAreAllCancelledLeavesTheWorldAsItWas) {
    // The saved bytes are compared later, so the clock is fixed; a running one could make the two
    // saves differ.
    fixtures::FixedSaveClock clock;
    platform::ScopedService<ISaveClock> useClock(clock);
    CForceData* player = Force(0);
    player->SetPlayerControlled(true);
    player->SetPlayerNumber(0);
    Force(1);
    CCityData* city = City(0, player);
    City(1, nullptr);
    Registered(0, kStatusWaiting);
    Registered(1, kStatusDead);
    CPersonData* placed = Registered(2, kStatusOfficer);
    placed->SetStatusAt(city, kStatusOfficer);
    std::vector<std::uint8_t> before;
    // Taken after the world is complete and before the visit starts; the second save uses the same
    // name, so the name cannot cause a difference.
    SaveTablesToBuffer(before, "visit");

    const auto cancel = [](CKeldListDlg& d) { d.NotifyCommand(CKeldListDlg::kCancelId); };
    // The lists that show the world count the placed officer in his city.
    std::vector<int> placedWhileOpen;
    // Adds 1 when the garrison's list holds the placed officer at that moment and 0 when it does
    // not. The three calls come from the force list, the officers' list and the city list, in that
    // order.
    const auto placedInCity = [&placedWhileOpen, city, placed] {
        placedWhileOpen.push_back(
            static_cast<int>(std::ranges::count(city->Garrison().Officers(), placed)));
    };
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kChooseForces); });
    PushList([&placedInCity](CKeldListDlg& d) {
        placedInCity();
        d.NotifyCommand(kLine + 1);
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    // Officers chosen, the city list cancelled, then the officers' list.
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kDeploy); });
    // The choice has to be confirmed to reach the city list. The deployment is then given up
    // there, when officers are already chosen but not yet placed.
    PushList([&placedInCity](CKeldListDlg& d) {
        placedInCity();
        d.NotifyCommand(kLine);
        d.NotifyCommand(CKeldListDlg::kOkId);
    });
    modalsteps::Push<CCityListDlg>([&placedInCity, cancel](CCityListDlg& d) {
        placedInCity();
        cancel(d);
    });
    PushPersonList(cancel);
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kWithdraw); });
    PushList([](CKeldListDlg& d) {
        d.NotifyCommand(kLine);
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    PushMenu([](ForceMenuDlg& d) { Press(d, ForceMenuDlg::kAppearing); });
    PushList([](CKeldListDlg& d) {
        // A row is changed before the cancel, so the test covers a choice thrown away and not
        // merely a list opened and closed.
        d.NotifyCommand(kLine);
        d.NotifyCommand(CKeldListDlg::kCancelId);
    });
    PushMenu([](ForceMenuDlg& d) { d.OnClose(); });
    EXPECT_EQ(RunForceMenu(), 6);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(placedWhileOpen, (std::vector<int>{1, 0, 1}))
        << "placed for the force and city lists, not for the officers' list";

    std::vector<std::uint8_t> after;
    SaveTablesToBuffer(after, "visit");
    ASSERT_EQ(after.size(), before.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors.
    EXPECT_TRUE(after == before) << "the world changed";
}

// ---- Over the demo data -------------------------------------------------------------

// The front end's archives in their slots, as the start-up scene loads
// them, and the common pictures with the faces.
class ForceMenuOverDemo : public ForceMenu {
protected:
    // The order matters: the data folder is set before pictures are loaded from it, and an
    // archive's slots are registered before the archive is loaded into them. The old folder is
    // kept for TearDown.
    void SetUp() override {
        ForceMenu::SetUp();
        previous_ = GetInstalledDataFolder();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_TRUE(RegisterCommonPictures());
        ASSERT_TRUE(PreloadCommonArchives());
        // Faces cached by an earlier test may come from another folder, so the caches are emptied
        // here and again in TearDown.
        ClearFaceCaches();
        struct Archive {
            const char* name;
            int palette;
            int firstSlot;
            int count;
        };
        // The slots run from 3600 to 3651 and from 3653 to 3864; 3652 is registered by neither
        // archive.
        constexpr Archive kArchives[] = {{"G_Start.qv", 0, 3600, 52},
                                         {"G_Start2.qv", 51, 3653, 212}};
        for (const Archive& archive : kArchives) {
            SCOPED_TRACE(archive.name);
            std::vector<PictureRegistration> slots;
            for (int i = 0; i < archive.count; ++i) {
                slots.push_back({archive.firstSlot + i, archive.palette});
            }
            ASSERT_TRUE(RegisterPictureSlots(slots, false));
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.palette, archive.firstSlot));
        }
    }
    void TearDown() override {
        // The faces are dropped and the old folder restored before the base fixture goes, so later
        // tests find neither.
        ClearFaceCaches();
        SetInstalledDataFolder(previous_);
        ForceMenu::TearDown();
    }

    std::filesystem::path previous_;
};

// The player forces' rulers' small faces stand at their places over the
// menu's panels, each drawn as the face cache has it.
TEST_F(ForceMenuOverDemo, ThePanelsAndThePlayersRulersFacesShow) {
    for (int i = 0; i < 3; ++i) {
        CForceData* force = Force(i);
        force->GetRuler()->SetFace(10 + i);
        if (i != 1) {
            force->SetPlayerControlled(true);
            // Halving the index numbers the players without a gap: 0 / 2 = 0 and 2 / 2 = 1.
            force->SetPlayerNumber(i / 2);
        }
    }
    ForceMenuDlg dialog;
    ASSERT_NE(dialog.Create(), 0);
    // No modal loop runs here, so the drawing is forced by hand before pixels are read from the
    // screen.
    dialog.BeginUpdate();
    dialog.InvalidateAll();
    dialog.EndUpdate();
    // Points of the three panels that nothing else covers.
    const struct {
        std::int32_t picture;
        int left, top;
        int x, y;
    } panels[] = {{3726, 496, 128, 1004, 600}, {3705, 504, 240, 510, 244}, {3727, 0, 96, 470, 130}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.picture);
        ASSERT_NE(GetImageBuffer(p.picture), nullptr);
        // The point is given in screen coordinates: (1004, 600) lies 508 right and 472 down from
        // the corner (496, 128) of picture 3726.
        EXPECT_EQ(frontendtest::ScreenPixel(p.x, p.y),
                  frontendtest::PicturePixel(p.picture, 64, p.left, p.top, p.x, p.y));
    }
    for (const std::int32_t picture : {3625, 3626, 3627, 3629, 3631, 3632, 3633}) {
        EXPECT_NE(GetImageBuffer(picture), nullptr) << picture;
    }

    EXPECT_EQ(dialog.GetShownFaceCount(), 2);
    const struct {
        int slot;
        int face;
        int x, y;
    } faces[] = {{0, 10, 536, 152}, {1, 12, 672, 152}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        const CVisualObject* object = dialog.GetFaceObject(f.slot);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->x_, f.x);
        EXPECT_EQ(object->y_, f.y);
        // The two pixels are saved first, because the lines below paint over the same area. The
        // face is then drawn alone on a plain fill and the same points are read again, so the
        // comparison needs no fixed colours.
        const std::vector<std::uint16_t> drawn = {frontendtest::ScreenPixel(f.x + 1, f.y + 1),
                                                  frontendtest::ScreenPixel(f.x + 32, f.y + 40)};
        CMemDIB& screen = *GetBackBuffer();
        screen.FillRect16(f.x, f.y, kSmallFaceWidth, kSmallFaceHeight, 0x80000000u);
        const std::unique_ptr<CFaceDIB> alone = CreateSmallFaceDIB(f.face, 0);
        ASSERT_NE(alone, nullptr);
        alone->Draw(f.x, f.y, {f.x, f.y, f.x + kSmallFaceWidth, f.y + kSmallFaceHeight});
        EXPECT_EQ(drawn,
                  (std::vector<std::uint16_t>{frontendtest::ScreenPixel(f.x + 1, f.y + 1),
                                              frontendtest::ScreenPixel(f.x + 32, f.y + 40)}));
    }
    // The third place stays empty although a third force exists, as it is not a player's.
    EXPECT_EQ(dialog.GetFaceObject(2), nullptr);
}

}  // namespace
