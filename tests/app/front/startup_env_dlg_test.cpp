// The environment dialog run modally: the rows open on the current
// settings, a click on another choice applies it at once (to the game
// state, the options and the music and sound), the explanation follows the
// pointer over the choices, and its results; going back keeps what was
// changed, and leaving untouched changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/front/startup_env_dlg.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/records/game_state.h"
#include "platform/codepage950.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/ui/shown_text.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

// Size of the registered choice frame. The width is used again to find a point in the gap between
// two choices.
constexpr int kFrameWidth = 104;
constexpr int kFrameHeight = 48;

// Where a player clicks on choice |choice| of |row|: the middle of its
// hit area.
void CentreOf(CStartupEnvDlg& dialog, int row, int choice, int* x, int* y) {
    // The function returns nothing because ASSERT_NE can only be used in a void function. If the
    // hit area is missing, x and y keep the values the caller gave them.
    const CVisualObject* hit = dialog.GetRow(row).GetHitArea(choice);
    ASSERT_NE(hit, nullptr);
    DibRect rect{};
    hit->GetRect(&rect);
    *x = (rect.left + rect.right) / 2;
    *y = (rect.top + rect.bottom) / 2;
}

// The click is put in the queue, not handled here, so a test has to wait with PushUntil before it
// looks at the effect.
void ClickChoice(CStartupEnvDlg& dialog, int row, int choice) {
    int x = 0;
    int y = 0;
    CentreOf(dialog, row, choice, &x, &y);
    keldtest::PushClick(x, y);
}

void PointAtChoice(CStartupEnvDlg& dialog, int row, int choice) {
    int x = 0;
    int y = 0;
    CentreOf(dialog, row, choice, &x, &y);
    PushPointer(x, y);
}

// Fixture for the modal runs. A test queues steps with Push and PushUntil and then calls
// RunStartupEnvDlg, which works through them while the dialog is open. The last step must leave
// the dialog, or the run would not end by itself.
class StartupEnvTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        AddNumbered(3625, 416, 56, 4);
        AddNumbered(CStartupEnvDlg::kEmblem, 8 * 40, 48, 5);
        AddNumbered(CStartupEnvDlg::kChoiceFrame, kFrameWidth, kFrameHeight, 6);
        // One picture for each row, numbered on from kFirstRowPicture.
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            AddNumbered(CStartupEnvDlg::kFirstRowPicture + r, 480, 60, r + 1);
        }
        // The game state is shared by the whole program, so the two values the dialog writes are
        // saved here, set to 0 for a known start and put back in TearDown.
        savedDifficulty_ = GetGameState().difficulty;
        savedMode_ = GetGameState().scenarioMode;
        GetGameState().difficulty = 0;
        GetGameState().scenarioMode = 0;
    }
    void TearDown() override {
        GetGameState().difficulty = savedDifficulty_;
        GetGameState().scenarioMode = savedMode_;
        FrontEndDlgTest::TearDown();
    }

    // What the dialog may change, to compare before and after.
    std::vector<std::int32_t> Settings() const {
        // The options come first, so a GameOption value is also the index of its setting in this
        // vector. Difficulty and mode have to stay behind them, or tests that index by option
        // would change the wrong entry.
        std::vector<std::int32_t> all(options_.values.begin(), options_.values.end());
        all.push_back(GetGameState().difficulty);
        all.push_back(GetGameState().scenarioMode);
        return all;
    }

    std::int32_t savedDifficulty_ = 0;
    std::int32_t savedMode_ = 0;
    // The three members depend on each other in this order: the document holds the view's address
    // and the active document holds the document's. Destruction runs the other way round.
    FiguresView view_;
    ViewDocument document_{&view_};
    ActiveDocument active_{&document_};
};

TEST_F(StartupEnvTest, RowsOpenOnTheCurrentSettings) {
    struct Case {
        const char* name;
        std::int32_t difficulty, mode, speed, report, bgm, sound;
        // The expected choice of each row, from top to bottom: difficulty, mode, message speed,
        // report, music, sound.
        int selected[CStartupEnvDlg::kRowCount];
    };
    // The position of a choice is not its stored value. Message speeds 1, 0 and 2 open on choices
    // 0, 1 and 2; reports 2, 1 and 0 open on choices 0, 1 and 2. For music, 0 is the second choice
    // and another value, such as 7, counts as on.
    const Case cases[] = {
        {"defaults as stored", 0, 0, 1, 2, 1, 1, {0, 0, 0, 0, 0, 0}},
        {"the others", 1, 1, 0, 1, 0, 0, {1, 1, 1, 1, 1, 1}},
        {"pause and no log", 0, 1, 2, 0, 7, 1, {0, 1, 2, 2, 0, 0}},
        // A value no choice stores opens on the first choice.
        {"out of range", 0, 0, 9, -3, 1, 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetGameState().difficulty = c.difficulty;
        GetGameState().scenarioMode = c.mode;
        options_.Put(GameOption::kMessageSpeed, c.speed);
        options_.Put(GameOption::kGameReport, c.report);
        options_.Put(GameOption::kPlayBGM, c.bgm);
        options_.Put(GameOption::kPlaySound, c.sound);
        // Capturing the case by reference is sound because the dialog runs and ends within the
        // same pass of the loop.
        Push<CStartupEnvDlg>([&c](CStartupEnvDlg& dialog) {
            for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
                SCOPED_TRACE(r);
                CStartupChoiceList& row = dialog.GetRow(r);
                // Message speed and report offer three choices, the other rows two.
                EXPECT_EQ(row.GetCount(), r == 2 || r == 3 ? 3 : 2);
                EXPECT_EQ(row.GetSelected(), c.selected[r]);
                ASSERT_NE(row.GetFrame(), nullptr);
                const int xs[] = {80, 200, 320};
                // Rows are 84 pixels apart, so row 3 has its frame at y 175 + 252 = 427; a
                // selected choice 2 puts it at x 320.
                EXPECT_EQ(std::make_pair(row.GetFrame()->x_, row.GetFrame()->y_),
                          std::make_pair(xs[c.selected[r]], 175 + 84 * r));
            }
            dialog.NotifyCommand(CStartupEnvDlg::kBackId);
        });
        EXPECT_EQ(RunStartupEnvDlg(), 1);
        Drain();
    }
}

TEST_F(StartupEnvTest, RowsShowTheirTitlesAndChoices) {
    struct Case {
        const char* title;
        std::vector<std::string> choices;
    };
    const Case cases[CStartupEnvDlg::kRowCount] = {
        {"難度", {"初級", "高級"}},
        {"模式", {"史實", "虛擬"}},
        {"訊息速度", {"普通", "快", "暫停"}},
        {"進行記錄", {"詳細", "要約", "OFF"}},
        {"ＢＧＭ", {"ON", "OFF"}},
        {"音效", {"ON", "OFF"}},
    };
    // What the object shows, against what a text of |utf8| laid out alike
    // shows.
    const auto shows = [](const CVisualObject* object, const std::string& utf8) {
        const auto* text = dynamic_cast<const CKeldText*>(object->GetSprite());
        // The expected words go through the same conversion and layout as the dialog's, so the
        // comparison does not depend on how glyphs are stored. Words that cannot be converted
        // become "?" and fail to match.
        CKeldText expected;
        expected.InitText(platform::Utf8ToCp950(utf8).value_or("?"), 0, 0, 0, 0);
        const std::string got = keldtest::ShownText(text);
        // An empty result counts as a mismatch, otherwise two blank texts would pass as equal.
        return !got.empty() && got == keldtest::ShownText(&expected);
    };
    Push<CStartupEnvDlg>([&](CStartupEnvDlg& dialog) {
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            SCOPED_TRACE(r);
            const Case& c = cases[r];
            // The row's title above its first choice.
            const CVisualObject* title = nullptr;
            for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
                // The titles have no accessor here, so each is found by its place and layer: x 100
                // and 19 pixels above the row's choices, for example y 156 + 84 = 240 for row 1.
                if (object->x_ == 100 && object->y_ == 156 + 84 * r && object->layer_ == 4) {
                    title = object;
                }
            }
            ASSERT_NE(title, nullptr);
            EXPECT_TRUE(shows(title, c.title)) << c.title;
            const auto* look = dynamic_cast<const CKeldText*>(title->GetSprite());
            EXPECT_EQ(look->GetDefaultColor(), 16);
            const CStartupChoiceList& row = dialog.GetRow(r);
            for (std::size_t k = 0; k < c.choices.size(); ++k) {
                EXPECT_TRUE(shows(row.GetMainText(static_cast<int>(k)), c.choices[k]))
                    << c.choices[k];
            }
        }
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
}

// One dialog run for each case. The settings are compared twice, while the dialog is still open
// and after it was left with Back, to show that the change is immediate and is not taken back.
TEST_F(StartupEnvTest, AClickOnAnotherChoiceAppliesItAtOnce) {
    struct Case {
        const char* name;
        int row, choice;
        GameOption option;
        std::int32_t stored;
        std::vector<std::string> media;
    };
    // Only the music and sound rows reach the media manager. Switching the music off stops it
    // first and applies the settings afterwards, with the option already 0; switching the sound
    // off leaves the music option at 1.
    const Case cases[] = {
        {"pause", 2, 2, GameOption::kMessageSpeed, 2, {}},
        {"fast", 2, 1, GameOption::kMessageSpeed, 0, {}},
        {"detailed log", 3, 0, GameOption::kGameReport, 2, {}},
        {"summary log", 3, 1, GameOption::kGameReport, 1, {}},
        {"no log", 3, 2, GameOption::kGameReport, 0, {}},
        {"music off", 4, 1, GameOption::kPlayBGM, 0, {"stop:30:0", "apply:0 bgm:0"}},
        {"sound off", 5, 1, GameOption::kPlaySound, 0, {"apply:0 bgm:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options and an empty log for each case, so that one case's change cannot pass for
        // another's.
        options_ = fixtures::MemoryOptions();
        media_.log.clear();
        std::vector<std::int32_t> expected = Settings();
        // The expectation is the state before the click with one entry replaced. Comparing the
        // whole vector therefore also shows that no other setting moved.
        expected[static_cast<std::size_t>(c.option)] = c.stored;
        Push<CStartupEnvDlg>(
            [&c](CStartupEnvDlg& dialog) { ClickChoice(dialog, c.row, c.choice); });
        // Waits for the selection to arrive, since the click of the step before is still in the
        // queue when that step returns.
        PushUntil<CStartupEnvDlg>([&c](CStartupEnvDlg& dialog) {
            return dialog.GetRow(c.row).GetSelected() == c.choice;
        });
        Push<CStartupEnvDlg>([&](CStartupEnvDlg& dialog) {
            // At once, before the dialog ends.
            EXPECT_EQ(Settings(), expected);
            EXPECT_EQ(media_.log, c.media);
            const CVisualObject* frame = dialog.GetRow(c.row).GetFrame();
            // Choices are 120 pixels apart: choice 1 has its frame at 200, choice 2 at 320.
            EXPECT_EQ(frame->x_, 80 + 120 * c.choice);
            // Back keeps it.
            dialog.NotifyCommand(CStartupEnvDlg::kBackId);
        });
        EXPECT_EQ(RunStartupEnvDlg(), 1);
        EXPECT_EQ(Settings(), expected);
        Drain();
    }
}

TEST_F(StartupEnvTest, DifficultyAndModeGoToTheGameState) {
    // Both clicks are queued in one step and taken in order, so waiting for the second row to
    // change is enough to know that the first was handled too.
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        ClickChoice(dialog, CStartupEnvDlg::kDifficulty, 1);
        ClickChoice(dialog, CStartupEnvDlg::kMode, 1);
    });
    PushUntil<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        return dialog.GetRow(CStartupEnvDlg::kMode).GetSelected() == 1;
    });
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        EXPECT_EQ(GetGameState().difficulty, 1);
        EXPECT_EQ(GetGameState().scenarioMode, 1);
        // Back to the first choice, to show that 0 is written as well and the click does not
        // merely set a value once. The pointer then moves off the choices.
        ClickChoice(dialog, CStartupEnvDlg::kDifficulty, 0);
        PushPointer(500, 20);
    });
    PushUntil<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        return dialog.GetRow(CStartupEnvDlg::kDifficulty).GetSelected() == 0;
    });
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        EXPECT_EQ(GetGameState().difficulty, 0);
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
}

// Pause is stored as 2 and chosen again the next time the dialog opens.
TEST_F(StartupEnvTest, PauseIsChosenAgainOnReopening) {
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) { ClickChoice(dialog, 2, 2); });
    PushUntil<CStartupEnvDlg>(
        [](CStartupEnvDlg& dialog) { return dialog.GetRow(2).GetSelected() == 2; });
    Push<CStartupEnvDlg>(
        [](CStartupEnvDlg& dialog) { dialog.NotifyCommand(CStartupEnvDlg::kStartId); });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
    // The stored value outlives the dialog; the second run below has to find its selection from
    // the option alone.
    EXPECT_EQ(options_.Get(GameOption::kMessageSpeed), 2);
    Drain();
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        EXPECT_EQ(dialog.GetRow(2).GetSelected(), 2);
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
}

TEST_F(StartupEnvTest, MusicOnRestartsTheStartUpMusicEvenWhenItPlays) {
    // Music is switched off in the options but reported as playing, so the play entry in the log
    // can only come from a restart that does not ask whether music already runs.
    options_.Put(GameOption::kPlayBGM, 0);
    media_.playing = 1;
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        EXPECT_EQ(dialog.GetRow(CStartupEnvDlg::kMusic).GetSelected(), 1);
        ClickChoice(dialog, CStartupEnvDlg::kMusic, 0);
    });
    PushUntil<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        return dialog.GetRow(CStartupEnvDlg::kMusic).GetSelected() == 0;
    });
    Push<CStartupEnvDlg>(
        [](CStartupEnvDlg& dialog) { dialog.NotifyCommand(CStartupEnvDlg::kStartId); });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
    EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 1);
    // The settings first, so that the music they allow starts.
    EXPECT_EQ(media_.log, (std::vector<std::string>{"apply:0 bgm:1", "play:1:1"}));
}

// A device that cannot open: applying the settings turns its option off,
// as the media manager does, without a box.
class FailingDevices : public MediaLog {
public:
    // The base class is called first so that the attempt is in the log, which is what the test
    // waits for. Both options are then set to 0 whichever row was clicked, and the dialog has to
    // read them again to show the truth.
    bool ApplySettings(bool showErrors) override {
        MediaLog::ApplySettings(showErrors);
        platform::Service<IGameOptions>::Get().Put(GameOption::kPlayBGM, 0);
        platform::Service<IGameOptions>::Get().Put(GameOption::kPlaySound, 0);
        return true;
    }
};

// Both rows begin at "OFF". The click asks for "ON", the failing device clears the option during
// the apply, and the row must end where it began.
TEST_F(StartupEnvTest, ARowSwitchedOnShowsOffAgainWhenItsDeviceFails) {
    FailingDevices devices;
    // Takes the place of the fixture's media manager until the end of this test.
    platform::ScopedService<IMediaManager> useDevices(devices);
    options_.Put(GameOption::kPlayBGM, 0);
    options_.Put(GameOption::kPlaySound, 0);
    for (const int row : {CStartupEnvDlg::kMusic, CStartupEnvDlg::kSound}) {
        SCOPED_TRACE(row);
        // Without this the second round would find the first round's entry and stop waiting before
        // its own click was handled.
        devices.log.clear();
        Push<CStartupEnvDlg>([row](CStartupEnvDlg& dialog) {
            EXPECT_EQ(dialog.GetRow(row).GetSelected(), 1);
            ClickChoice(dialog, row, 0);
        });
        // The selection is no use as a signal here, because it is 1 before the click and 1 again
        // after the failure. A log entry proves that the settings were applied.
        PushUntil<CStartupEnvDlg>([&devices](CStartupEnvDlg&) { return !devices.log.empty(); });
        Push<CStartupEnvDlg>([row](CStartupEnvDlg& dialog) {
            // "OFF" again, its frame with it.
            EXPECT_EQ(dialog.GetRow(row).GetSelected(), 1);
            // Choice 1 stands at 80 + 120 = 200, so the frame must have returned together with the
            // selection.
            EXPECT_EQ(dialog.GetRow(row).GetFrame()->x_, 200);
            dialog.NotifyCommand(CStartupEnvDlg::kStartId);
        });
        EXPECT_EQ(RunStartupEnvDlg(), 0);
        EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 0);
        EXPECT_EQ(options_.Get(GameOption::kPlaySound), 0);
        Drain();
    }
}

TEST_F(StartupEnvTest, TheSelectedChoiceAndPlacesOffTheChoicesChangeNothing) {
    const std::vector<std::int32_t> before = Settings();
    // Filled by the first step and read by the last, so it lives outside the lambdas and they
    // capture it by reference.
    std::vector<int> opened;
    Push<CStartupEnvDlg>([&opened](CStartupEnvDlg& dialog) {
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            opened.push_back(dialog.GetRow(r).GetSelected());
        }
        // Clicking the selected choice again must not apply anything; for the music row that would
        // otherwise show as an entry in the media log.
        ClickChoice(dialog, CStartupEnvDlg::kMusic, opened[CStartupEnvDlg::kMusic]);
        ClickChoice(dialog, CStartupEnvDlg::kMessageSpeed, opened[CStartupEnvDlg::kMessageSpeed]);
        // Between two choices and on a row's title.
        keldtest::PushClick(80 + kFrameWidth + 8, 175 + 84 * 2 + 20);
        // Row 0's title starts at (100, 156), so this point is on the title and above the choices,
        // which start at y 175. The click before it is at x 192, past the first frame's right edge
        // at 184 and short of the second at 200.
        keldtest::PushClick(110, 160);
        PushPointer(600, 20);
    });
    PushUntil<CStartupEnvDlg>(
        [](CStartupEnvDlg& dialog) { return dialog.IsExplanationShown(7995, 1); });
    Push<CStartupEnvDlg>([&opened](CStartupEnvDlg& dialog) {
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            EXPECT_EQ(dialog.GetRow(r).GetSelected(), opened[static_cast<std::size_t>(r)]) << r;
        }
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
    EXPECT_EQ(Settings(), before);
    // No entry at all, so the music was neither restarted nor were the settings applied again.
    EXPECT_TRUE(media_.log.empty());
}

TEST_F(StartupEnvTest, TheExplanationFollowsThePointerOverTheChoices) {
    struct Case {
        int row, choice;
        // The message expected for the choice. The numbers do not simply follow the choices: in
        // the message speed row, choices 0, 1 and 2 have 8001, 8002 and 8000.
        std::int32_t explanation;
    };
    // Down the rows, then straight back up from the last to the first: the
    // row left behind loses its highlight however far the pointer jumps.
    const Case cases[] = {{0, 1, 7997}, {1, 0, 7998}, {1, 1, 7999}, {2, 2, 8000}, {2, 1, 8002},
                          {2, 0, 8001}, {3, 0, 8300}, {3, 1, 8301}, {3, 2, 8302}, {4, 0, 8003},
                          {4, 1, 8004}, {5, 1, 8006}, {5, 0, 8005}, {0, 0, 7996}};
    // The steps of all fourteen places are queued before the one run at the end, so the pointer
    // moves on from place to place in the same open dialog. The case is captured by value, and the
    // steps do not depend on the loop variable.
    for (const Case& c : cases) {
        Push<CStartupEnvDlg>(
            [c](CStartupEnvDlg& dialog) { PointAtChoice(dialog, c.row, c.choice); });
        // The changed explanation is the sign that the pointer's move was handled; the highlight
        // is looked at only after that.
        PushUntil<CStartupEnvDlg>(
            [c](CStartupEnvDlg& dialog) { return dialog.IsExplanationShown(c.explanation, 1); });
        Push<CStartupEnvDlg>([c](CStartupEnvDlg& dialog) {
            SCOPED_TRACE(c.explanation);
            // Only the choice under the pointer is highlighted.
            for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
                // Looks at the other rows too: -1 there shows that the row the pointer came from
                // was cleared, even when it was not a neighbour, as in the jump from row 5 to row
                // 0.
                EXPECT_EQ(dialog.GetRow(r).GetHighlighted(), r == c.row ? c.choice : -1);
            }
        });
    }
    // Off the choices the explanation goes back to the general one, 7995, and no row keeps a
    // highlight.
    Push<CStartupEnvDlg>([](CStartupEnvDlg&) { PushPointer(600, 20); });
    PushUntil<CStartupEnvDlg>(
        [](CStartupEnvDlg& dialog) { return dialog.IsExplanationShown(7995, 1); });
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            EXPECT_EQ(dialog.GetRow(r).GetHighlighted(), -1);
        }
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
}

// Start gives 0, the close button -1, and Back, the escape key and a right click share 1. The
// caller can tell these three kinds of leaving apart but not the ways within the last group.
TEST_F(StartupEnvTest, EachWayOutGivesItsResultAndLeavesTheSettings) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        int result;
    };
    const Case cases[] = {
        {"start", [] { keldtest::PushClick(790, 700); }, 0},
        {"back", [] { keldtest::PushClick(900, 700); }, 1},
        {"escape", [] { keldtest::PushEscape(); }, 1},
        {"right click", [] { keldtest::PushClick(600, 20, SDL_BUTTON_RIGHT); }, 1},
        {"close", [] { keldtest::PushClick(985, 25); }, -1},
    };
    const std::vector<std::int32_t> before = Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view belongs to the fixture and is shared by the five runs, so its records are
        // emptied to let each run be compared alone.
        view_.modes.clear();
        view_.extras.clear();
        Push<CStartupEnvDlg>([&c](CStartupEnvDlg& dialog) {
            // The dialog opens with the general explanation before the pointer has touched a
            // choice.
            EXPECT_TRUE(dialog.IsExplanationShown(7995, 1));
            EXPECT_EQ(keldtest::ShownText(&dialog.GetTitle()), "#8429");
            c.leave();
        });
        EXPECT_EQ(RunStartupEnvDlg(), c.result);
        // The run sends the view two figure modes, 8 and then 9, with the extra figure switched to
        // 1 and then to 0. The order is the same for each way out, so no exit may skip the second
        // pair.
        EXPECT_EQ(view_.modes, (std::vector<int>{8, 9}));
        EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
        EXPECT_EQ(Settings(), before);
        EXPECT_TRUE(media_.log.empty());
        Drain();
    }
}

}  // namespace
