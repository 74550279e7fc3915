// The tutorials played from the start menu: the chooser lists them by
// name, each starts on its map with its lesson's first line, and one
// whose file is missing or damaged is told in the game's box before the
// start menu comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/front/make_new_main_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/front/tutorial_dlg.h"
#include "app/shell/startup_scene.h"
#include "app/shell/startup_view.h"
#include "commands/bases/officer_cycle.h"
#include "commands/diplomacy/order_zoutei_dlg.h"
#include "commands/domestic/order_chouhei_dlg.h"
#include "commands/domestic/order_domestic_dlg.h"
#include "commands/missions/order_mission_dlgs.h"
#include "commands/personnel/order_shodan_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/unit_order_entries.h"
#include "commands/sorties/order_kensetsu_dlg.h"
#include "commands/sorties/order_kensetsu_houshin_kettei_dlg.h"
#include "commands/sorties/order_kousaku_dlg.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "framework/dib.h"
#include "framework/mem_dib.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/events/tutorial_event.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_info_vo.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/codepage950.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_tutorials.h"
#include "ui/dialogs/bushou_message_dlg.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_row_array.h"
#include "ui/lists/list_types.h"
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

// A tutorial, the first line of its lesson, the key of the leader whose
// realm the player leads in it, and whether its first view keeps the hint
// box off every plate beside an open command menu as well.
struct TutorialStart {
    int tutorial;
    std::uint32_t firstLine;
    int leaderKey;
    bool menuBoxClear;
};

void PrintTo(const TutorialStart& start, std::ostream* out) {
    *out << "tutorial " << start.tutorial;
}

class EndToEndTutorial : public EndToEnd, public ::testing::WithParamInterface<TutorialStart> {};

// Where the panel's command explanation box, which shows the lesson's
// hints, stands over the map on the screen: at the view's left edge, and
// beside the command menu while the menu is open.
constexpr DibRect kHintBoxes[] = {{0, 80, 172, 196}, {280, 80, 452, 196}};

// The names of the cities and buildings whose plates the map shows under
// the hint box, where the box hides them: at the first |places| of its
// places.
std::vector<std::string> PlatesUnderTheHintBox(std::size_t places) {
    std::vector<std::string> hidden;
    CMainmapView* map = ShownMap();
    DibRect view{};
    map->GetViewRect(&view);
    for (CVisualObject* object : map->GetMotionList()->GetObjects()) {
        const auto* plate = dynamic_cast<const CMapInfoVO*>(object);
        const auto* building = plate != nullptr
                                   ? dynamic_cast<const CKeldMapBuildingData*>(plate->GetData())
                                   : nullptr;
        if (building == nullptr || plate->GetPlate() == nullptr) {
            continue;
        }
        DibRect rect{};
        object->GetRect(&rect);
        const int left = rect.left - view.left;
        const int top = rect.top - view.top;
        const int right = rect.right - view.left;
        const int bottom = rect.bottom - view.top;
        for (const DibRect& box : std::span(kHintBoxes).first(places)) {
            if (left < box.right && box.left < right && top < box.bottom && box.top < bottom) {
                hidden.push_back(platform::Cp950ToUtf8(building->GetNameText()).value_or("?"));
            }
        }
    }
    return hidden;
}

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
            EXPECT_EQ(PlatesUnderTheHintBox(start.menuBoxClear ? 2 : 1), std::vector<std::string>())
                << "the lesson's first view shows every name the hint box could hide";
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

INSTANTIATE_TEST_SUITE_P(
    Tutorials, EndToEndTutorial,
    ::testing::Values(TutorialStart{0, 9617, 36, true}, TutorialStart{1, 9618, 36, true},
                      TutorialStart{2, 9619, 36, true}, TutorialStart{3, 9620, 36, false},
                      TutorialStart{4, 9621, 36, false}, TutorialStart{5, 9433, 60, false}));

// Where the small map's frame stands against where the shown map's view
// does: the frame (the panel's object of tag 26) at the view's top-left in
// map pixels scaled to the small map's 320 x 160 pixels from (643, 31);
// {view left, view top, frame x - that x, frame y - that y}, or nothing
// without a shown map or a frame.
std::optional<std::array<int, 4>> SmallMapFrameAgainstTheView() {
    CMainmapView* map = ShownMap();
    if (map == nullptr || map->GetMainDlg() == nullptr) {
        return std::nullopt;
    }
    const int mapWidth = 32 * (GetMapWidth() + GetMapHeight());
    const int mapHeight = 16 * (GetMapWidth() + GetMapHeight());
    DibRect view{};
    map->GetViewRect(&view);
    for (const CVisualObject* object : map->GetMainDlg()->GetVisualObjectList()->GetObjects()) {
        if (object->tag_ == 26) {
            return std::array<int, 4>{view.left, view.top,
                                      object->x_ - (view.left * 320 / mapWidth + 643),
                                      object->y_ - (view.top * 160 / mapHeight + 31)};
        }
    }
    return std::nullopt;
}

// The first lesson played to its end as the player plays it: its lines
// read, which send him on to the turns ahead, then 進行 at each of the two
// turns whose starts it explains (the map, then the commands), until it
// says it is over, closes with its closing line and the lessons' chooser
// comes back, as after every lesson, from which the player goes back to
// the start menu and quits; no line says it is over before that.
TEST_F(EndToEnd, TheFirstLessonPlaysThroughItsTurnsToItsClosingLine) {
    constexpr int kExplainedTurns = 2;
    constexpr std::uint32_t kFirstLine = 9617;
    constexpr std::uint32_t kTurnsAhead = 9300;
    constexpr std::uint32_t kLessonsEnd = 9336;
    constexpr std::uint32_t kClosingLine = 9337;
    constexpr std::uint32_t kTitle = CTutorialDlg::kFirstTutorialMessage;
    constexpr int kCapital = 28;
    const std::string overWords = platform::Utf8ToCp950("的教學到此結束。").value_or("?");
    // A page as it stood: its words, and what the view showed with it.
    struct Page {
        std::string text;
        bool capitalInView;
        bool bordersHidden;
    };
    std::vector<std::string> narrated;
    std::vector<Page> pages;
    std::vector<std::string> expected;
    std::string title;
    // How many pages stood before each turn waited.
    std::vector<std::size_t> pagesBeforeTurn;
    // The places the map showed while a line was read, with the small
    // map's frame against each.
    std::set<std::pair<int, int>> shownPlaces;
    std::vector<std::array<int, 4>> strayFrames;
    Player player;
    AddTitle(player);
    AddTutorialChooser(player, 0, [&expected, &title] {
        for (const std::uint32_t id : {kFirstLine, kTurnsAhead, kLessonsEnd, kClosingLine}) {
            expected.push_back(FormatMessageText(id));
        }
        title = FormatMessageText(kTitle);
    });
    const auto noteNarration = [&narrated, &pages, &shownPlaces, &strayFrames] {
        if (const auto* narration = Active<CNarrationDlg>(); narration != nullptr) {
            const std::string page = ShownText(narration->GetPageText());
            if (narrated.empty() || narrated.back() != page) {
                narrated.push_back(page);
                CMainmapView* map = ShownMap();
                if (map != nullptr) {
                    pages.push_back(
                        {page, CityOnScreen(*map, *GetCityData(kCapital)) != CIntPoint(-1, -1),
                         map->IsBordersHidden() != 0});
                }
                if (const auto frame = SmallMapFrameAgainstTheView()) {
                    shownPlaces.insert({(*frame)[0], (*frame)[1]});
                    if ((*frame)[2] != 0 || (*frame)[3] != 0) {
                        strayFrames.push_back(*frame);
                    }
                }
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
            [&narrated, &pagesBeforeTurn] { pagesBeforeTurn.push_back(narrated.size()); });
        player.Meets(kNarrations);
        AddEndTurn(player, when);
    }
    player.Add(
        "the chooser after the lesson",
        [noteNarration] {
            noteNarration();
            return Showing(CTutorialDlg::kLayoutId);
        },
        [] { Click(*ActiveDialog(), CTutorialDlg::kBackId); });
    player.Meets(kNarrations);
    player.Add(
        "the start menu after the chooser", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] { Click(*ActiveDialog(), CStartupMainDlg::kQuitId); });
    AddCloseBox(player, "after the lesson");

    PlayThrough(player);
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_FALSE(narrated.empty());
    EXPECT_EQ(narrated.front(), expected[0]) << "the lesson opens the play";
    EXPECT_EQ(std::count(narrated.begin(), narrated.end(), expected[1]), 1)
        << "the turns ahead, told in its first turn";
    const auto lessonsEnd = std::find(narrated.begin(), narrated.end(), expected[2]);
    ASSERT_NE(lessonsEnd, narrated.end()) << "the second turn's explanation";
    EXPECT_EQ(expected[2], title + overWords) << "it says it is over by the chooser's name";
    EXPECT_EQ(narrated.end() - lessonsEnd, 2) << "its closing line follows, the last";
    EXPECT_EQ(std::count_if(narrated.begin(), narrated.end(),
                            [&overWords](const std::string& line) {
                                return line.find(overWords) != std::string::npos;
                            }),
              1)
        << "it says it is over once, at its end";
    EXPECT_EQ(narrated.back(), expected[3]);
    // The tour shows the realm's places one after another, and the small
    // map's frame goes with the map to each.
    EXPECT_GE(shownPlaces.size(), 4u);
    EXPECT_TRUE(strayFrames.empty())
        << strayFrames.size() << " lines read with the frame elsewhere, the first at view ("
        << strayFrames.front()[0] << ", " << strayFrames.front()[1] << ") off by ("
        << strayFrames.front()[2] << ", " << strayFrames.front()[3] << ")";
    ExpectClosedWithTheQuestion(kExplainedTurns);

    // The map's tour, at the second turn's start: each page says what the
    // view shows as it stands. The capital is named with the capital in
    // view, the borders with the borders drawn, and the turn begins at the
    // tour's last page.
    const auto big5 = [](const char* utf8) { return platform::Utf8ToCp950(utf8).value_or("?"); };
    const std::string capitalWords = big5("這是我國的首都");
    const std::string bordersWords = big5("各勢力的國境");
    const std::string hiddenWords = big5("隱藏");
    const std::string beginWords = big5("開始這個回合");
    int capitalPages = 0;
    int borderPages = 0;
    int beginPages = 0;
    for (const Page& page : pages) {
        const std::string shown = platform::Cp950ToUtf8(page.text).value_or("?");
        if (page.text.find(capitalWords) != std::string::npos) {
            ++capitalPages;
            EXPECT_TRUE(page.capitalInView) << "the capital named out of view: " << shown;
        }
        if (page.text.find(bordersWords) != std::string::npos) {
            ++borderPages;
            EXPECT_EQ(page.bordersHidden, page.text.find(hiddenWords) != std::string::npos)
                << "the borders told as the view does not show them: " << shown;
        }
        beginPages += page.text.find(beginWords) != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(capitalPages, 0) << "the tour shows the capital";
    EXPECT_GT(borderPages, 0) << "the tour shows the borders";
    EXPECT_EQ(beginPages, 1);
    ASSERT_EQ(pagesBeforeTurn.size(), static_cast<std::size_t>(kExplainedTurns));
    const auto begins = std::find_if(narrated.begin(), narrated.end(), [&](const std::string& p) {
        return p.find(beginWords) != std::string::npos;
    });
    ASSERT_NE(begins, narrated.end());
    EXPECT_EQ(pagesBeforeTurn[1] - static_cast<std::size_t>(begins - narrated.begin()), 2u)
        << "only the turn's call for orders follows the page that begins it";
}

// The lesson's city, where its people stand and its commands are given.
constexpr int kLessonCity = 28;

// The message as a narration's page shows it: its lines run on.
std::string AsShown(std::uint32_t id) {
    std::string text = FormatMessageText(id);
    std::erase(text, '\n');
    return text;
}

// A lesson played as its words say, through the screens: at each of its
// turns the player reads the last goal it set (its "目標：" line) and gives
// from the lesson's city the commands the goal names, adding their steps
// to the play, then ends the turn; the lesson's questions (whether to hear
// its words again) he answers no. When the lesson is over and the chooser
// comes back, he goes back to the start menu and quits.
class LessonPlay {
public:
    // Adds the steps of a turn under the goal (the message id of the last
    // goal read; 0 before any).
    using Orders = std::function<void(Player&, std::uint32_t goal)>;

    // |closeBox| adds the steps of the close box's question.
    // |endLine| says the lesson is over, |closingLine| closes it.
    LessonPlay(Player& player, int tutorial, std::vector<std::uint32_t> goals,
               std::uint32_t endLine, std::uint32_t closingLine, int mostTurns, Orders orders,
               std::function<void(const char*)> closeBox)
        : player_(player),
          goals_(std::move(goals)),
          mostTurns_(mostTurns),
          orders_(std::move(orders)),
          closeBox_(std::move(closeBox)) {
        AddTutorialChooser(player, tutorial, [this, endLine, closingLine] {
            for (const std::uint32_t id : goals_) {
                goalTexts_.push_back(AsShown(id));
            }
            questionTexts_ = {FormatMessageText(kHearAgain), FormatMessageText(kSeeAgain)};
            endLine_ = AsShown(endLine);
            closingLine_ = AsShown(closingLine);
        });
        AddTurn();
    }

    const std::vector<std::string>& Narrated() const { return narrated_; }
    // |steps| adds what the player does at the start menu the lesson comes
    // back to, before he quits.
    void AtTheStartMenu(std::function<void(Player&)> steps) { atStartMenu_ = std::move(steps); }
    // The lesson said it is over once, and its closing line came last.
    void ExpectSaidOverOnceAndClosed() const {
        EXPECT_EQ(std::count(narrated_.begin(), narrated_.end(), endLine_), 1)
            << "the lesson says it is over";
        ASSERT_FALSE(narrated_.empty());
        EXPECT_EQ(narrated_.back(), closingLine_) << "its closing line";
        EXPECT_TRUE(outsideTheWindow_.empty())
            << "a person's line runs past the speaker's window: " << outsideTheWindow_.front();
    }
    // The ids of the goals read, in order, each once.
    const std::vector<std::uint32_t>& GoalsRead() const { return read_; }

private:
    void Note() {
        if (auto* box = Active<CMessageDlg>();
            box != nullptr && std::count(questionTexts_.begin(), questionTexts_.end(),
                                         ShownText(box->GetMessage())) > 0) {
            // The lesson asks whether to hear its words again.
            if (answer_.Due(box)) {
                Click(*box, CMessageDlg::kFirstButtonId + 1);
            }
            return;
        }
        answer_.Due(nullptr);
        const auto* narration = Active<CNarrationDlg>();
        if (narration == nullptr) {
            return;
        }
        const std::string page = ShownText(narration->GetPageText());
        if (!narrated_.empty() && narrated_.back() == page) {
            return;
        }
        narrated_.push_back(page);
        // A person's line stands inside the speaker's window: the text
        // engine breaks lines only where the text does.
        if (auto* speech = Active<CBushouMessageDlg>()) {
            const CVisualObject* text = ObjectOf(*speech, &speech->GetPageText());
            if (text == nullptr ||
                text->x_ + speech->GetPageText().GetWidth() > CBushouMessageDlg::kRight) {
                outsideTheWindow_.push_back(page);
            }
        }
        for (std::size_t i = 0; i < goalTexts_.size(); ++i) {
            if (page == goalTexts_[i]) {
                goal_ = goals_[i];
                if (read_.empty() || read_.back() != goal_) {
                    read_.push_back(goal_);
                }
            }
        }
    }

    void AddTurn() {
        player_.Add(
            "the lesson's turn " + std::to_string(turns_ + 1),
            [this] {
                Note();
                return TurnWaitsOnTheMap() || Showing(CTutorialDlg::kLayoutId);
            },
            [this] {
                if (Showing(CTutorialDlg::kLayoutId)) {
                    // The lesson over, the chooser is back over the start-up
                    // view; the player goes back to the start menu and quits.
                    Click(*ActiveDialog(), CTutorialDlg::kBackId);
                    if (atStartMenu_) {
                        atStartMenu_(player_);
                    }
                    player_.Add(
                        "the start menu after the lesson",
                        [] { return Showing(CStartupMainDlg::kLayoutId); },
                        [] { Click(*ActiveDialog(), CStartupMainDlg::kQuitId); });
                    closeBox_("after the lesson");
                    return;
                }
                if (++turns_ > mostTurns_) {
                    ADD_FAILURE() << "the lesson is not over after " << mostTurns_ << " turns";
                    PushCloseBox();
                    closeBox_("in the lesson");
                    return;
                }
                orders_(player_, goal_);
                // The officers' words on the orders read, the turn waits
                // again.
                player_.Add(
                    "the orders given in turn " + std::to_string(turns_),
                    [this] {
                        Note();
                        return TurnWaitsOnTheMap();
                    },
                    [] {});
                player_.Meets(kNarrations | kLastChoice);
                AddEndTurn(player_, "in turn " + std::to_string(turns_));
                AddTurn();
            });
        player_.Meets(kNarrations | kLastChoice);
    }

    static constexpr std::uint32_t kHearAgain = 9152;
    static constexpr std::uint32_t kSeeAgain = 9153;

    Player& player_;
    std::vector<std::uint32_t> goals_;
    std::vector<std::string> goalTexts_;
    int mostTurns_;
    Orders orders_;
    std::function<void(const char*)> closeBox_;
    std::function<void(Player&)> atStartMenu_;
    std::vector<std::string> questionTexts_;
    std::string endLine_;
    std::string closingLine_;
    std::vector<std::string> narrated_;
    std::vector<std::string> outsideTheWindow_;
    std::vector<std::uint32_t> read_;
    std::uint32_t goal_ = 0;
    int turns_ = 0;
    OnceClick answer_;
};

// The menu ids of the city commands the lessons ask for.
constexpr int kPatrol = kCommandMenuIdBase + 0;
constexpr int kCommerce = kCommandMenuIdBase + 1;
constexpr int kFarming = kCommandMenuIdBase + 2;
constexpr int kRepair = kCommandMenuIdBase + 3;
constexpr int kConscript = kCommandMenuIdBase + 4;
constexpr int kTraining = kCommandMenuIdBase + 5;
constexpr int kRecruit = kCommandMenuIdBase + 24;

// Steps that give a command of the lesson's city whose dialog D takes
// officers from the list its button |officers| opens: the player checks
// every officer the list offers, up to the most an order takes, one click
// as the list has taken the last, and executes the order as the dialog
// then stands (an amount at the most the officers can do).
template <class D>
void AddOrderByEveryOfficer(Player& player, CCityData* const& city, int command,
                            const std::string& name, int officers) {
    AddCityCommand(player, city, command);
    player.Add(
        "the " + name + " dialog", [] { return Active<D>() != nullptr; },
        [officers] { Click(*Active<D>(), officers); });
    auto clickedAt = std::make_shared<int>(-1);
    player.Add(
        "every officer checked for the " + name,
        [clickedAt] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            if (list == nullptr) {
                return false;
            }
            const CListRowArray& rows = list->GetRows();
            const int checked = rows.GetCounter(1);
            if (checked >= std::min(kMaxOrderOfficers, rows.Count())) {
                return true;
            }
            if (checked == *clickedAt) {
                return false;
            }
            const int first = list->GetRowRange().GetFirst();
            for (int line = 0; line < list->GetShownLineCount(); ++line) {
                if ((rows.GetFlags(first + line) & kListRowSelected) == 0) {
                    *clickedAt = checked;
                    Click(*list, CGameListDlg::kFirstLineId + line);
                    return false;
                }
            }
            return false;
        },
        [] { Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId); });
    AddExecute<D>(player, "the " + name + " ready");
    player.Meets(kNarrations);
}

// The recruit of the free person of |key| by the realm's ruler, as the
// lesson's hint asks: the ruler chosen as the one who goes, the person as
// the target, from their lists.
void AddRulersRecruit(Player& player, CCityData* const& city, int key) {
    const auto ruler = [] { return GetPersonByKey(36); };
    const auto person = [key] { return GetPersonByKey(key); };
    const RowChoice rulersRow = [ruler](const CKeldListDlg&) -> const CGameData* {
        return ruler();
    };
    const RowChoice personsRow = [person](const CKeldListDlg&) -> const CGameData* {
        return person();
    };
    AddCityCommand(player, city, kRecruit);
    AddListPick<COrderTouyouDlg>(
        player, "the recruiter", COrderMissionDlg::kOfficerButtonId, rulersRow,
        [ruler](const COrderTouyouDlg& dialog) { return dialog.GetOfficer() != ruler(); });
    AddListPick<COrderTouyouDlg>(
        player, "the recruit", COrderMissionDlg::kTargetButtonId, personsRow,
        [person](const COrderTouyouDlg& dialog) { return dialog.GetTarget() != person(); });
    AddExecute<COrderTouyouDlg>(
        player, "the recruit ready", [ruler, person](COrderTouyouDlg& dialog) {
            EXPECT_EQ(dialog.GetOfficer(), ruler()) << "the ruler goes";
            EXPECT_EQ(dialog.GetTarget(), person()) << "to the person the lesson names";
        });
    player.Meets(kNarrations);
}

// The second lesson played as its words say: the ruler recruits the free
// officer it names, patrols raise the city's order, commerce and farming
// its trade and fields, and the ruler recruits the second officer it
// names, each turn's commands given from the city's menu, until its
// closing lines and the start menu. The two it names join at the first
// offer.
TEST_F(EndToEnd, TheSecondLessonPlaysThroughItsGoalsToItsClosingLine) {
    constexpr std::uint32_t kRecruitGoal = 9160;
    constexpr std::uint32_t kOrderGoal = 9169;
    constexpr std::uint32_t kTradeGoal = 9181;
    constexpr std::uint32_t kSecondRecruitGoal = 9208;
    constexpr std::uint32_t kLessonsEnd = 9216;
    constexpr std::uint32_t kClosingLine = 9622;
    constexpr int kMostTurns = 14;
    constexpr int kTradeValue = 200;
    constexpr int kOfficers = COrderDomesticDlg::kOfficersButtonId;
    CCityData* city = nullptr;
    // The computer forces' turns are many: the clock of a run that plays them.
    probeClock_.readingsPerMs = 4;
    Player player;
    std::set<std::uint32_t> sent;
    AddTitle(player);
    const auto orders = [&city, &sent](Player& turn, std::uint32_t goal) {
        city = GetCityData(kLessonCity);
        switch (goal) {
            case kRecruitGoal:
            case kSecondRecruitGoal:
                // Sent once; the ruler comes back with the officer.
                if (sent.insert(goal).second) {
                    AddRulersRecruit(turn, city, goal == kRecruitGoal ? 39 : 9);
                }
                return;
            case kOrderGoal:
                AddOrderByEveryOfficer<COrderJunsatsuDlg>(turn, city, kPatrol, "patrol", kOfficers);
                return;
            case kTradeGoal:
                // One a turn, the one short of the goal, as the city's pane
                // shows.
                if (city->GetCommerce() < kTradeValue) {
                    AddOrderByEveryOfficer<COrderShougyouDlg>(turn, city, kCommerce, "commerce",
                                                              kOfficers);
                } else {
                    AddOrderByEveryOfficer<COrderKaikonDlg>(turn, city, kFarming, "farming",
                                                            kOfficers);
                }
                return;
            default:
                ADD_FAILURE() << "a turn with no goal read";
        }
    };
    LessonPlay lesson(player, 1, {kRecruitGoal, kOrderGoal, kTradeGoal, kSecondRecruitGoal},
                      kLessonsEnd, kClosingLine, kMostTurns, orders,
                      [this, &player](const char* when) { AddCloseBox(player, when); });

    PlayThrough(player);
    EXPECT_EQ(lesson.GoalsRead(), (std::vector<std::uint32_t>{kRecruitGoal, kOrderGoal, kTradeGoal,
                                                              kSecondRecruitGoal}));
    lesson.ExpectSaidOverOnceAndClosed();
}

// Steps that send a gift of funds to the realm of the ruler of |key| from
// the lesson's city, as the lesson asks: the realm picked from the
// forces' list (turned from its map to its rows), the first officer of his
// list as the envoy, and the most funds the keypad offers.
void AddGift(Player& player, CCityData* const& city, int key) {
    constexpr int kGift = kCommandMenuIdBase + 33;
    const auto realm = [key] { return GetPersonByKey(key)->GetTopForce(); };
    AddCityCommand(player, city, kGift);
    AddListPick<COrderZouteiDlg>(
        player, "the realm", COrderZouteiDlg::kForceButtonId,
        [realm](const CKeldListDlg&) -> const CGameData* { return realm(); });
    AddListPick<COrderZouteiDlg>(
        player, "the envoy", COrderZouteiDlg::kOfficerButtonId, ShownLine(0),
        [](const COrderZouteiDlg& dialog) { return dialog.GetOfficer() == nullptr; });
    player.Add(
        "the gift's funds",
        [] {
            auto* dialog = Active<COrderZouteiDlg>();
            return dialog != nullptr && dialog->GetOfficer() != nullptr;
        },
        [] { Click(*Active<COrderZouteiDlg>(), COrderZouteiDlg::kFundsButtonId); });
    player.Add(
        "the keypad", [] { return Active<CCalcDlg>() != nullptr; },
        [] { Click(*Active<CCalcDlg>(), CCalcDlg::kSetMaximum); });
    player.Add(
        "the keypad at its most", [] { return Active<CCalcDlg>() != nullptr; },
        [] { Click(*Active<CCalcDlg>(), CCalcDlg::kOk); });
    AddExecute<COrderZouteiDlg>(player, "the gift ready", [realm](COrderZouteiDlg& dialog) {
        EXPECT_EQ(dialog.GetForce(), realm()) << "to the realm the lesson names";
        EXPECT_GT(dialog.GetGoods().GetGold(), 0);
    });
    player.Meets(kNarrations);
}

// The third lesson played as its words say: conscription with every
// officer until the city holds its soldiers, training until they are
// keen, repairs until the walls stand, and a gift to the neighbour's
// realm, each turn's commands given from the city's menu, until its
// closing lines and the start menu.
TEST_F(EndToEnd, TheThirdLessonPlaysThroughItsGoalsToItsClosingLine) {
    constexpr std::uint32_t kSoldiersGoal = 9196;
    constexpr std::uint32_t kTrainingGoal = 9219;
    constexpr std::uint32_t kWallsGoal = 9530;
    constexpr std::uint32_t kRelationsGoal = 9389;
    constexpr std::uint32_t kLessonsEnd = 9386;
    constexpr std::uint32_t kClosingLine = 9623;
    constexpr int kMostTurns = 14;
    constexpr int kNeighbourKey = 74;
    constexpr int kOfficers = COrderDomesticDlg::kOfficersButtonId;
    CCityData* city = nullptr;
    // The computer forces' turns are many: the clock of a run that plays them.
    probeClock_.readingsPerMs = 4;
    Player player;
    std::set<std::uint32_t> sent;
    AddTitle(player);
    const auto orders = [&city, &sent](Player& turn, std::uint32_t goal) {
        city = GetCityData(kLessonCity);
        switch (goal) {
            case kSoldiersGoal:
                AddOrderByEveryOfficer<COrderChouheiDlg>(turn, city, kConscript, "conscription",
                                                         COrderChouheiDlg::kOfficersButton);
                return;
            case kTrainingGoal:
                AddOrderByEveryOfficer<COrderKunrenDlg>(turn, city, kTraining, "training",
                                                        kOfficers);
                return;
            case kWallsGoal:
                AddOrderByEveryOfficer<COrderKaishuuDlg>(turn, city, kRepair, "repair", kOfficers);
                return;
            case kRelationsGoal:
                // One envoy; he comes back with the realm's answer.
                if (sent.insert(goal).second) {
                    AddGift(turn, city, kNeighbourKey);
                }
                return;
            default:
                ADD_FAILURE() << "a turn with no goal read";
        }
    };
    LessonPlay lesson(player, 2, {kSoldiersGoal, kTrainingGoal, kWallsGoal, kRelationsGoal},
                      kLessonsEnd, kClosingLine, kMostTurns, orders,
                      [this, &player](const char* when) { AddCloseBox(player, when); });

    PlayThrough(player);
    EXPECT_EQ(lesson.GoalsRead(), (std::vector<std::uint32_t>{kSoldiersGoal, kTrainingGoal,
                                                              kWallsGoal, kRelationsGoal}));
    lesson.ExpectSaidOverOnceAndClosed();
    // Every box that stood had words in it, the gift's audience's included.
    EXPECT_EQ(std::count(lesson.Narrated().begin(), lesson.Narrated().end(), std::string()), 0)
        << "an empty box";
}

// The unit the person of |key| leads in the field; null when he leads
// none.
CUnitData* FieldUnitOf(int key) {
    const CPersonData* person = GetPersonByKey(key);
    CUnitData* unit = IsValidData(person) ? person->GetLocation() : nullptr;
    return unit != nullptr && !unit->IsGarrison() ? unit : nullptr;
}

// Steps that type |value| on the keypad that stands, from a cleared
// value, and confirm it.
void AddKeypadValue(Player& player, int value) {
    std::vector<int> keys{CCalcDlg::kClear};
    const std::string digits = std::to_string(value);
    for (const char digit : digits) {
        keys.push_back(CCalcDlg::kDigit0 + (digit - '0'));
    }
    keys.push_back(CCalcDlg::kOk);
    for (const int key : keys) {
        player.Add(
            "the keypad", [] { return Active<CCalcDlg>() != nullptr; },
            [key] { Click(*Active<CCalcDlg>(), key); });
    }
}

// The fourth lesson played as its words say: the enemy army that marches
// on the lesson's city is met by a sortie the ruler leads with part of
// the city's soldiers, typed on the keypad, the rest kept at home; its
// target picked on the map; once the army is driven off, the sortie is
// sent home from its own menu on the map. The city, never emptied, holds
// against the armies that come after the first; the captive its battles
// take is put to death from the city's 處斬; the lesson closes with its
// lines and the start menu.
TEST_F(EndToEnd, TheFourthLessonDefendsItsCityToItsClosingLine) {
    constexpr std::uint32_t kArmyGoal = 9229;
    constexpr std::uint32_t kHomeGoal = 9247;
    constexpr std::uint32_t kHoldGoal = 9259;
    constexpr std::uint32_t kCaptivesGoal = 9268;
    constexpr std::uint32_t kCityHeld = 9631;
    constexpr std::uint32_t kLessonsEnd = 9280;
    constexpr std::uint32_t kClosingLine = 9624;
    constexpr int kRuler = 36;
    constexpr int kFirstAttacker = 234;
    constexpr int kSortie = kCommandMenuIdBase + 9;
    constexpr int kMarch = kCommandMenuIdBase + 39;
    constexpr int kBehead = kCommandMenuIdBase + COrderShodanDlg::kCommandCode;
    static constexpr int kSortieSoldiers = 8000;
    constexpr int kMostTurns = 20;
    CCityData* city = nullptr;
    CUnitData* enemy = nullptr;
    CUnitData* army = nullptr;
    // The play's many days on the map and its battles: the clock read five
    // times to the millisecond, a frame shorter than a third of its period.
    probeClock_.readingsPerMs = 5;
    Player player;
    std::set<std::uint32_t> sent;
    AddTitle(player);
    std::string heldLine;
    const auto orders = [&](Player& turn, std::uint32_t goal) {
        city = GetCityData(kLessonCity);
        heldLine = FormatMessageText(kCityHeld);
        // The captives are put to death one a turn, as the lesson offers,
        // while any is left.
        if (goal == kCaptivesGoal) {
            AddCityCommand(turn, city, kBehead);
            AddListPick<COrderShodanDlg>(
                turn, "the captive", COrderShodanDlg::kChooseButtonId, ShownLine(0),
                [](const COrderShodanDlg& dialog) { return dialog.GetTarget() == nullptr; });
            AddExecute<COrderShodanDlg>(turn, "the beheading");
            turn.Meets(kNarrations | kLastChoice);
            return;
        }
        // Each goal's order given once; the lesson waits on its outcome.
        if (!sent.insert(goal).second) {
            return;
        }
        switch (goal) {
            case kHoldGoal:
                // The city holds with the soldiers kept at home.
                return;
            case kArmyGoal:
                enemy = FieldUnitOf(kFirstAttacker);
                ASSERT_NE(enemy, nullptr) << "the army the lesson names";
                AddCityCommand(turn, city, kSortie);
                turn.Add(
                    "the sortie dialog", [] { return Active<COrderShutsujinDlg>() != nullptr; },
                    [] {
                        EXPECT_TRUE(Active<COrderShutsujinDlg>()->GetChosenOfficers().IsEmpty());
                        Click(*Active<COrderShutsujinDlg>(), COrderShutsujinDlg::kOfficersButton);
                    });
                AddFirstOfficerPick(turn, std::make_shared<const bool>(true));
                turn.Add(
                    "the sortie's soldiers",
                    [] {
                        auto* dialog = Active<COrderShutsujinDlg>();
                        return dialog != nullptr &&
                               dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
                    },
                    [] {
                        Click(*Active<COrderShutsujinDlg>(), COrderShutsujinDlg::kSoldiersButton);
                    });
                AddKeypadValue(turn, kSortieSoldiers);
                AddExecute<COrderShutsujinDlg>(
                    turn, "the sortie ready", [&city](COrderShutsujinDlg& dialog) {
                        EXPECT_EQ(dialog.GetSoldiers(), kSortieSoldiers);
                        EXPECT_GT(city->GetSoldiers(), kSortieSoldiers) << "some stay at home";
                    });
                AddMapTargetPick(turn, enemy, [&city](CMapObjectList& list) {
                    list.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit,
                                              city->GetUnit(), false);
                });
                AddExecute<COrderShutsujinHoushinKetteiDlg>(turn, "the sortie's policy");
                turn.Meets(kNarrations);
                return;
            case kHomeGoal:
                army = FieldUnitOf(kRuler);
                ASSERT_NE(army, nullptr) << "the sortie the ruler leads";
                AddObjectMenu(turn, "the sortie's unit", [&army] { return army; });
                turn.Add(
                    "the unit's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
                    [] { ChooseEntry<CCommandMenuDlg>(kMarch); });
                AddMapTargetPick(turn, city, [&army](CMapObjectList& list) {
                    SelectMarchDestinations(list, army);
                });
                AddExecute<COrderShutsujinHoushinKetteiDlg>(turn, "the march's policy");
                turn.Meets(kNarrations);
                return;
            default:
                ADD_FAILURE() << (goal == 0 ? std::string("a turn with no goal read")
                                            : "a turn under goal " + std::to_string(goal) +
                                                  ", which this play does not take");
        }
    };
    LessonPlay lesson(player, 3, {kArmyGoal, kHomeGoal, kHoldGoal, kCaptivesGoal}, kLessonsEnd,
                      kClosingLine, kMostTurns, orders,
                      [this, &player](const char* when) { AddCloseBox(player, when); });

    PlayThrough(player);
    // Only the play moves its clock, so it takes one course at every run:
    // the city holds, its battles take a captive, and the lesson's last
    // step waits until the player has dealt with him.
    EXPECT_EQ(lesson.GoalsRead(),
              (std::vector<std::uint32_t>{kArmyGoal, kHomeGoal, kHoldGoal, kCaptivesGoal}));
    const std::vector<std::string>& narrated = lesson.Narrated();
    EXPECT_EQ(std::count(narrated.begin(), narrated.end(), heldLine), 1) << "the city held";
    lesson.ExpectSaidOverOnceAndClosed();
}

// The last lesson played as its words say: from its realm's city beside
// 安城 the player sends every officer he may out against 安城 at the first
// turn, picking it on the map, and ends the turns as the armies march and
// lay siege, until the city falls before the deadline, the lesson's
// victory and reward are told and the start menu comes back.
TEST_F(EndToEnd, TheLastLessonTakesItsGoalCityBeforeTheDeadline) {
    static constexpr std::uint32_t kGoal = 9435;
    constexpr std::uint32_t kVictory = 9442;
    constexpr std::uint32_t kReward = 9517;
    constexpr int kHomeCity = 12;
    constexpr int kGoalCity = 11;
    constexpr int kSortie = kCommandMenuIdBase + 9;
    constexpr int kMostTurns = 18;
    // The start menu's 登錄新武將, its fourth entry.
    constexpr int kRegisterEntry = 3;
    CCityData* home = nullptr;
    CCityData* target = nullptr;
    // The computer forces' turns are many: the clock of a run that plays them.
    probeClock_.readingsPerMs = 4;
    Player player;
    bool sent = false;
    AddTitle(player);
    const auto orders = [&home, &target, &sent](Player& turn, std::uint32_t goal) {
        home = GetCityData(kHomeCity);
        target = GetCityData(kGoalCity);
        ASSERT_EQ(goal, kGoal) << "the lesson's goal read";
        if (sent) {
            return;
        }
        sent = true;
        AddOrderByEveryOfficer<COrderShutsujinDlg>(turn, home, kSortie, "sortie",
                                                   COrderShutsujinDlg::kOfficersButton);
        AddMapTargetPick(turn, target, [&home](CMapObjectList& list) {
            list.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit, home->GetUnit(),
                                      false);
        });
        AddExecute<COrderShutsujinHoushinKetteiDlg>(turn, "the sortie's policy");
        turn.Meets(kNarrations);
    };
    LessonPlay lesson(player, 5, {kGoal}, kVictory, kReward, kMostTurns, orders,
                      [this, &player](const char* when) { AddCloseBox(player, when); });
    // The reward told, the two officers are there to see: the start menu's
    // 登錄新武將 counts them.
    std::string count;
    lesson.AtTheStartMenu([&count](Player& menu) {
        menu.Add(
            "the start menu after the reward", [] { return Showing(CStartupMainDlg::kLayoutId); },
            [] { Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + kRegisterEntry); });
        menu.Add(
            "the registered officers' menu", [] { return Active<CMakeNewMainDlg>() != nullptr; },
            [&count] {
                auto& hub = *Active<CMakeNewMainDlg>();
                count = hub.GetCountText();
                Click(hub, CMakeNewMainDlg::kReturn);
            });
    });

    PlayThrough(player);
    lesson.ExpectSaidOverOnceAndClosed();
    // 已登錄武將數 %5d/100
    EXPECT_EQ(count, std::string("\xa4w\xb5n\xbf\xfd\xaaZ\xb1N\xbc\xc6     2/100"));
}

// The middles of the diamonds the map draws for the 3 x 3 block of a
// site's squares, each 64 x 32, lifted with its land, in map pixels.
std::vector<CIntPoint> SiteDiamonds(const CMapObjectData& site) {
    const CIntPoint centre = site.CenterSquare();
    std::vector<CIntPoint> middles;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const CIntPoint square(centre.x + dx, centre.y + dy);
            const CIntPoint middle = SquareToScreenCenter(square);
            middles.emplace_back(middle.x, middle.y + 10 - 10 * GetSquareAt(square)->GetHeight());
        }
    }
    return middles;
}

// Where the player sees the middle of |site| on the screen: the middle of
// the block its squares' diamonds make, from the view's corner; (-1, -1)
// when part of the block lies out of view.
CIntPoint SiteOnScreen(const CMapObjectData& site) {
    DibRect view{};
    ShownMap()->GetViewRect(&view);
    std::optional<CIntRect> block;
    for (const CIntPoint& middle : SiteDiamonds(site)) {
        const CIntRect diamond(middle.x - 32, middle.y - 16, middle.x + 32, middle.y + 16);
        block = block ? block->United(diamond) : diamond;
    }
    const CIntRect screen(view.left, view.top, view.left + CKeldDlg::kScreenWidth,
                          view.top + CKeldDlg::kScreenHeight);
    if (!screen.ContainsRect(*block)) {
        return CIntPoint(-1, -1);
    }
    const CIntPoint middle = block->CenterPoint();
    return CIntPoint(middle.x - view.left, middle.y - view.top);
}

// The pictures, figures and plates of the cities, buildings and units the
// map shows over part of |site|'s block: each described by its rectangle
// on the screen.
std::vector<std::string> ShownOverSite(const CMapObjectData& site) {
    constexpr std::int32_t kBuildingTag = 20;
    constexpr std::int32_t kUnitTag = 21;
    DibRect view{};
    ShownMap()->GetViewRect(&view);
    const std::vector<CIntPoint> middles = SiteDiamonds(site);
    std::vector<std::string> over;
    for (CVisualObject* object : ShownMap()->GetMotionList()->GetObjects()) {
        if (object->tag_ != kBuildingTag && object->tag_ != kUnitTag &&
            dynamic_cast<CMapInfoVO*>(object) == nullptr) {
            continue;
        }
        DibRect rect{};
        object->GetRect(&rect);
        const bool covers = std::any_of(middles.begin(), middles.end(), [&](const CIntPoint& m) {
            const int nearX = std::clamp(m.x, rect.left, rect.right - 1);
            const int nearY = std::clamp(m.y, rect.top, rect.bottom - 1);
            return std::abs(nearX - m.x) * 16 + std::abs(nearY - m.y) * 32 < 512;
        });
        if (covers) {
            over.push_back("(" + std::to_string(rect.left - view.left) + ", " +
                           std::to_string(rect.top - view.top) + ")-(" +
                           std::to_string(rect.right - view.left) + ", " +
                           std::to_string(rect.bottom - view.top) + ")");
        }
    }
    return over;
}

// Steps that build a camp outside the lesson's city with the build
// command, as the lesson asks: the first officer of the list leads the
// work unit of a few soldiers, the first work of the works' list; the site
// is the lesson's first, which the site pick shows in sight as one block,
// clicked in the middle of that block, which shows the way there, and
// clicked again to take it; the policy's dialog executes the order.
void AddCampBuilt(Player& player, CCityData* const& city, int siteNumber) {
    constexpr int kBuild = kCommandMenuIdBase + 10;
    static constexpr int kCampSoldiers = 5000;
    const auto centre = [siteNumber] {
        return GetSquareAt(GetMapObjectByNumber(siteNumber)->CenterSquare());
    };
    AddCityCommand(player, city, kBuild);
    player.Add(
        "the build dialog", [] { return Active<COrderKensetsuDlg>() != nullptr; },
        [] { Click(*Active<COrderKensetsuDlg>(), COrderKensetsuDlg::kOfficersId); });
    AddFirstOfficerPick(player, std::make_shared<const bool>(true));
    player.Add(
        "the work unit's officer",
        [] {
            auto* dialog = Active<COrderKensetsuDlg>();
            return dialog != nullptr && dialog->GetChosenOfficers().GetCount() > 0;
        },
        [] {});
    AddListPick<COrderKensetsuDlg>(player, "the work", COrderKensetsuDlg::kWorkTypeId,
                                   ShownLine(0));
    // A camp's few soldiers typed on the keypad, the rest left in the city
    // for the siege to come.
    player.Add(
        "the work unit's soldiers",
        [] {
            auto* dialog = Active<COrderKensetsuDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderKensetsuDlg>(), COrderKensetsuDlg::kSoldiersId); });
    AddKeypadValue(player, kCampSoldiers);
    AddExecute<COrderKensetsuDlg>(player, "the build ready", [](COrderKensetsuDlg& dialog) {
        EXPECT_EQ(dialog.GetSoldiers(), kCampSoldiers);
    });
    auto point = std::make_shared<CIntPoint>(-1, -1);
    player.Add(
        "the site's dialog",
        [] {
            auto* dialog = Running<COrderKousakuDlg>();
            return dialog != nullptr && dialog->GetChosenSite() == nullptr;
        },
        [siteNumber, point] {
            const CMapObjectData& site = *GetMapObjectByNumber(siteNumber);
            *point = SiteOnScreen(site);
            ASSERT_NE(*point, CIntPoint(-1, -1)) << "the site in view";
            EXPECT_EQ(ShownOverSite(site), std::vector<std::string>{}) << "the site in sight";
            ClickScreen(point->x, point->y);
        });
    player.Add(
        "the way to the site shown",
        [centre] {
            auto* dialog = Running<COrderKousakuDlg>();
            return dialog != nullptr && dialog->GetChosenSite() == centre();
        },
        [point] { ClickScreen(point->x, point->y); });
    AddExecute<COrderKensetsuHoushinKetteiDlg>(player, "the build's policy");
    player.Meets(kNarrations);
}

// Steps that send the first officer the fire attack offers against
// |target|, picked from the targets' list when there are several.
void AddFireAttack(Player& player, CCityData* const& city, CCityData* const& target) {
    constexpr int kFire = kCommandMenuIdBase + COrderYakiuchiDlg::kCommandCode;
    AddCityCommand(player, city, kFire);
    auto pick = std::make_shared<bool>(false);
    player.Add(
        "the fire attack's dialog", [] { return Active<COrderYakiuchiDlg>() != nullptr; },
        [pick, &target] {
            auto& dialog = *Active<COrderYakiuchiDlg>();
            *pick = dialog.GetTarget() != target;
            if (*pick) {
                Click(dialog, COrderMissionDlg::kTargetButtonId);
            }
        });
    // The pick opens on the map, whose "一覽" turns it to the list.
    AddListRowsShown(player, "the targets' list", pick);
    player.Add(
        "the targets' rows",
        [pick] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !*pick || (list != nullptr && list->IsMapViewShown() == 0);
        },
        [pick, &target] {
            if (*pick) {
                ClickRowOf(*Active<CKeldListDlg>(), target);
            }
        });
    player.Add(
        "the target picked",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return (list != nullptr && list->GetRows().GetCounter(1) == 1) ||
                   Active<COrderYakiuchiDlg>() != nullptr;
        },
        [] {
            if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                Click(*list, CKeldListDlg::kOkId);
            }
        });
    AddExecute<COrderYakiuchiDlg>(
        player, "the fire attack ready", [&target](COrderYakiuchiDlg& dialog) {
            EXPECT_EQ(dialog.GetTarget(), target) << "the city the lesson names";
        });
    player.Meets(kNarrations);
}

// The siege lesson played as its words say: a camp built on a site outside
// the lesson's city with the build command, a fire attack on the
// neighbour's city 新州 from 計略's 燒夷, and a sortie of every officer the
// city may send against it, picked on the map, the turns ended as the
// armies march and lay siege until it falls, its closing lines are told
// and the start menu comes back.
TEST_F(EndToEnd, TheFifthLessonBuildsBurnsAndTakesItsNeighboursCity) {
    constexpr std::uint32_t kBuildGoal = 9398;
    constexpr std::uint32_t kFireGoal = 9408;
    constexpr std::uint32_t kAttackGoal = 9418;
    constexpr std::uint32_t kLessonsEnd = 9432;
    constexpr std::uint32_t kClosingLine = 9625;
    constexpr int kSite = 136;
    constexpr int kNeighbourCity = 27;
    constexpr int kSortie = kCommandMenuIdBase + 9;
    constexpr int kMostTurns = 24;
    CCityData* city = nullptr;
    CCityData* target = nullptr;
    // The play's many days on the map: a frame a third of its period.
    probeClock_.readingsPerMs = 4;
    Player player;
    std::set<std::uint32_t> sent;
    AddTitle(player);
    const auto orders = [&city, &target, &sent](Player& turn, std::uint32_t goal) {
        city = GetCityData(kLessonCity);
        target = GetCityData(kNeighbourCity);
        // Each goal's order given once; the lesson waits on its outcome.
        if (!sent.insert(goal).second) {
            return;
        }
        switch (goal) {
            case kBuildGoal:
                AddCampBuilt(turn, city, kSite);
                return;
            case kFireGoal:
                AddFireAttack(turn, city, target);
                return;
            case kAttackGoal:
                AddOrderByEveryOfficer<COrderShutsujinDlg>(turn, city, kSortie, "sortie",
                                                           COrderShutsujinDlg::kOfficersButton);
                AddMapTargetPick(turn, target, [&city](CMapObjectList& list) {
                    list.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit,
                                              city->GetUnit(), false);
                });
                AddExecute<COrderShutsujinHoushinKetteiDlg>(turn, "the sortie's policy");
                turn.Meets(kNarrations);
                return;
            default:
                ADD_FAILURE() << "a turn with no goal read";
        }
    };
    LessonPlay lesson(player, 4, {kBuildGoal, kFireGoal, kAttackGoal}, kLessonsEnd, kClosingLine,
                      kMostTurns, orders,
                      [this, &player](const char* when) { AddCloseBox(player, when); });

    PlayThrough(player);
    EXPECT_EQ(lesson.GoalsRead(), (std::vector<std::uint32_t>{kBuildGoal, kFireGoal, kAttackGoal}));
    lesson.ExpectSaidOverOnceAndClosed();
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
