// The tutorials played from the start menu: the chooser lists them by
// name, each starts on its map with its lesson's first line, and one
// whose file is missing or damaged is told in the game's box before the
// start menu comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/front/startup_main_dlg.h"
#include "app/front/tutorial_dlg.h"
#include "app/shell/startup_scene.h"
#include "app/shell/startup_view.h"
#include "framework/dib.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/events/tutorial_event.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_searches.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_tutorials.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/text/keld_text_btn.h"

namespace apptest {
namespace {

// The box of the tutorial's title is closed under the title by a rim right
// across it, and the description's lines begin below that rim.
void ExpectTitleBoxClosedAboveTheDescription(CTutorialDlg& chooser) {
    const CVisualObject* box = nullptr;
    for (CVisualObject* object : chooser.GetVisualObjectList()->GetObjects()) {
        const auto* sprite = dynamic_cast<const CDIB*>(object->GetSprite());
        if (sprite != nullptr && sprite->GetPictureId() == CTutorialDlg::kPanelPicture) {
            box = object;
        }
    }
    ASSERT_NE(box, nullptr);
    const auto [boxTop, boxBottom] = DrawnRows(box);
    const auto [titleTop, titleBottom] = DrawnRows(chooser.GetTitleObject());
    const auto [linesTop, linesBottom] = DrawnRows(chooser.GetDescriptionObject());
    ASSERT_GE(titleTop, 0);
    ASSERT_GE(linesTop, 0);
    EXPECT_LT(boxTop, titleTop);
    EXPECT_LT(titleBottom, boxBottom) << "the title stands in its box";
    EXPECT_GT(linesTop, boxBottom) << "the description's lines begin below the box";
    DibRect area{};
    box->GetScreenRect(&area);
    int open = 0;
    for (int x = area.left; x < area.right; ++x) {
        open += frontendtest::ScreenPixel(x, boxBottom) ==
                        frontendtest::ScreenPixel(area.left, boxBottom)
                    ? 0
                    : 1;
    }
    EXPECT_EQ(open, 0) << "pixels of the box's last row that are not its rim";
}

// The start menu's tutorial entry, then the chooser, which shows each
// tutorial's name on its button; |look| sees the program while the chooser
// stands, before |tutorial| is clicked.
void AddTutorialChooser(Player& player, int tutorial, std::function<void()> look) {
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] { Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + 2); });
    player.Add(
        "the tutorial chooser", [] { return Showing(CTutorialDlg::kLayoutId); },
        [tutorial, look] {
            auto& chooser = *Active<CTutorialDlg>();
            EXPECT_TRUE(PaneIs<CStartupView>()) << "the chooser stands over the start-up view";
            for (int i = 0; i < CTutorialDlg::kTutorialCount; ++i) {
                SCOPED_TRACE(i);
                const std::string name = FormatMessageText(
                    static_cast<std::uint32_t>(CTutorialDlg::kFirstTutorialMessage + 2 * i));
                ASSERT_FALSE(name.empty());
                EXPECT_NE(name.front(), '#') << "a name of its own, not the stand-in";
                const CTextBase* caption =
                    chooser.GetButton(CTutorialDlg::kFirstTutorialId + i).GetCaption();
                ASSERT_NE(caption, nullptr);
                EXPECT_EQ(ShownText(*caption), name);
            }
            ExpectDrawnUncovered("the first tutorial's description",
                                 chooser.GetDescriptionObject());
            ExpectTitleBoxClosedAboveTheDescription(chooser);
            look();
            Click(chooser, CTutorialDlg::kFirstTutorialId + tutorial);
        });
}

// A tutorial, the first line of its lesson, and the key of the leader
// whose realm the player leads in it.
struct TutorialStart {
    int tutorial;
    std::uint32_t firstLine;
    int leaderKey;
};

void PrintTo(const TutorialStart& start, std::ostream* out) {
    *out << "tutorial " << start.tutorial;
}

class EndToEndTutorial : public EndToEnd, public ::testing::WithParamInterface<TutorialStart> {};

// The tutorial's first cycle opens its lesson over its map, its script
// finding every person and place it needs (a lesson that missed one would
// close at once); the lesson read, the player's turn waits there, his realm
// the tutorial leader's.
TEST_P(EndToEndTutorial, StartsFromTheChooserOnItsMapWithItsLessonsFirstLine) {
    const TutorialStart& start = GetParam();
    std::vector<std::string> narrated;
    std::string firstLine;
    std::vector<std::string> closings;
    bool openedOnTheMap = false;
    bool playersRealm = false;
    Player player;
    AddTitle(player);
    AddTutorialChooser(player, start.tutorial, [] {});
    player.Add(
        "the tutorial's first turn",
        [&] {
            if (const auto* narration = Active<CNarrationDlg>(); narration != nullptr) {
                const std::string page = ShownText(narration->GetPageText());
                if (narrated.empty() || narrated.back() != page) {
                    narrated.push_back(page);
                    firstLine = FormatMessageText(start.firstLine);
                    closings = {FormatMessageText(kTutorialSucceededText),
                                FormatMessageText(kTutorialFailedText)};
                    openedOnTheMap |=
                        page == firstLine && ShownMap() != nullptr &&
                        GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial &&
                        GetScenarioInfo().scenarioNumber == start.tutorial;
                }
            }
            return TurnWaitsOnTheMap();
        },
        [&] {
            const CPersonData* leader = GetPersonByKey(start.leaderKey);
            ASSERT_TRUE(IsValidData(leader));
            playersRealm = leader->GetTopForce() == GetGameState().tutorialForce &&
                           leader->GetTopForce()->IsPlayerForce() != 0;
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "in the tutorial");

    PlayThrough(player);
    ASSERT_FALSE(narrated.empty());
    EXPECT_FALSE(firstLine.empty());
    EXPECT_EQ(narrated.front(), firstLine) << "the lesson opens the play";
    EXPECT_TRUE(openedOnTheMap) << "the lesson opens over the tutorial's map";
    for (const std::string& closing : closings) {
        EXPECT_EQ(std::find(narrated.begin(), narrated.end(), closing), narrated.end())
            << "the tutorial is not closed at its start";
    }
    EXPECT_TRUE(playersRealm) << "the player leads the tutorial leader's realm";
    ExpectClosedWithTheQuestion();
}

INSTANTIATE_TEST_SUITE_P(Tutorials, EndToEndTutorial,
                         ::testing::Values(TutorialStart{0, 9617, 36}, TutorialStart{1, 9618, 36},
                                           TutorialStart{2, 9619, 36}, TutorialStart{3, 9620, 36},
                                           TutorialStart{4, 9621, 36}, TutorialStart{5, 9433, 60}));

// The first lesson played to its end as the player plays it: its lines
// read, then 進行 at each of the two turns whose starts it explains (the
// map, then the commands), until it closes with its closing line and the
// start menu comes back, from which the player quits. (The other lessons
// ask for commands over many turns; the demo tutorials' test plays them to
// their ends with the world's events.)
TEST_F(EndToEnd, TheFirstLessonPlaysThroughItsTurnsToItsClosingLine) {
    constexpr int kExplainedTurns = 2;
    constexpr std::uint32_t kFirstLine = 9617;
    constexpr std::uint32_t kLessonsEnd = 9300;
    constexpr std::uint32_t kCommandsEnd = 9336;
    constexpr std::uint32_t kClosingLine = 9337;
    std::vector<std::string> narrated;
    std::vector<std::string> expected;
    Player player;
    AddTitle(player);
    AddTutorialChooser(player, 0, [&expected] {
        for (const std::uint32_t id : {kFirstLine, kLessonsEnd, kCommandsEnd, kClosingLine}) {
            expected.push_back(FormatMessageText(id));
        }
    });
    const auto noteNarration = [&narrated] {
        if (const auto* narration = Active<CNarrationDlg>(); narration != nullptr) {
            const std::string page = ShownText(narration->GetPageText());
            if (narrated.empty() || narrated.back() != page) {
                narrated.push_back(page);
            }
        }
    };
    for (int turn = 1; turn <= kExplainedTurns; ++turn) {
        const std::string when = "turn " + std::to_string(turn);
        player.Add(
            "the lesson's turn waits, " + when,
            [noteNarration] {
                noteNarration();
                return TurnWaitsOnTheMap();
            },
            [] {});
        player.Meets(kNarrations);
        AddEndTurn(player, when);
    }
    player.Add(
        "the start menu after the lesson",
        [noteNarration] {
            noteNarration();
            return Showing(CStartupMainDlg::kLayoutId);
        },
        [] { Click(*ActiveDialog(), CStartupMainDlg::kQuitId); });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the lesson");

    PlayThrough(player);
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_FALSE(narrated.empty());
    EXPECT_EQ(narrated.front(), expected[0]) << "the lesson opens the play";
    EXPECT_EQ(std::count(narrated.begin(), narrated.end(), expected[1]), 1)
        << "the lesson's end, read in its first turn";
    const auto commandsEnd = std::find(narrated.begin(), narrated.end(), expected[2]);
    ASSERT_NE(commandsEnd, narrated.end()) << "the second turn's explanation";
    EXPECT_EQ(narrated.end() - commandsEnd, 2) << "its closing line follows, the last";
    EXPECT_EQ(narrated.back(), expected[3]);
    ExpectClosedWithTheQuestion(kExplainedTurns);
}

// A tutorial file that cannot be read: missing, or cut short.
enum class TutorialDamage { kMissing, kCut };

void PrintTo(TutorialDamage damage, std::ostream* out) {
    *out << (damage == TutorialDamage::kMissing ? "missing" : "cut");
}

class EndToEndDamagedTutorial : public EndToEnd,
                                public ::testing::WithParamInterface<TutorialDamage> {};

// The game's box tells the player, on its one button, and the start menu
// comes back over the world behind the menus as it was.
TEST_P(EndToEndDamagedTutorial, IsToldInTheGamesBoxAndTheStartMenuComesBack) {
    constexpr int kTutorial = 2;
    const std::string file = demo::DemoTutorialFileName(kTutorial);
    fixtures::ScratchFolder data;
    LinkDemoDataBut(data.path(), file);
    if (GetParam() == TutorialDamage::kCut) {
        const std::string whole =
            fixtures::ReadText(std::filesystem::path(KELD_DEMO_DATA_DIR) / file);
        fixtures::WriteText(data / file, whole.substr(0, whole.size() / 2));
    }
    std::vector<std::uint8_t> world;
    Player player;
    AddTitle(player);
    AddTutorialChooser(player, kTutorial, [&] { SaveTablesToBuffer(world, "w"); });
    player.Add(
        "the refusal's box", [] { return Active<CMessageDlg>() != nullptr; },
        [&] {
            CMessageDlg& box = *Active<CMessageDlg>();
            EXPECT_EQ(ShownText(box.GetMessage()), CStartupScene::kTutorialFailedText);
            ExpectDrawnUncovered("the box's text", ObjectOf(box, &box.GetMessage()));
            EXPECT_EQ(box.IsItemShown(CMessageDlg::kFirstButtonId + 1), 0) << "one button";
            std::vector<std::uint8_t> now;
            SaveTablesToBuffer(now, "w");
            EXPECT_TRUE(now == world) << "the world behind the menus as it was";
            Click(box, CMessageDlg::kFirstButtonId);
        });
    player.Add(
        "the start menu again", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] {
            EXPECT_NE(GetScenarioInfo().scenarioKind, CScenarioInfo::kKindTutorial);
            Click(*ActiveDialog(), CStartupMainDlg::kQuitId);
        });
    AddCloseBox(player, "after the refused tutorial");

    PlayThrough(player, data.path());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_.front(), CStartupScene::kTutorialFailedText) << "the application's box";
    ExpectClosedWithTheQuestion(1);
}

INSTANTIATE_TEST_SUITE_P(TutorialFiles, EndToEndDamagedTutorial,
                         ::testing::Values(TutorialDamage::kMissing, TutorialDamage::kCut));

}  // namespace
}  // namespace apptest
