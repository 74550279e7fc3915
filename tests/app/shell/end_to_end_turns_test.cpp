// The turns played end to end: the new game's map and its turns' moves,
// the map's place while the days play, the main panel following the days,
// and forty days of a new game with the change of season.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "map/anime/anime_arena.h"
#include "map/objects/map_geometry.h"
#include "map/panel/panel_pane_texts.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"
#include "platform/codepage950.h"
#include "scenes/effects/season_change_anime_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/text/keld_text.h"

namespace apptest {
namespace {

// The new game's map shows the cities; the player ends the first turn with
// "進行" and the computer's forces act while the turn's days play on the map.
TEST_F(EndToEnd, TheNewGamesMapShowsItsCitiesAndUnitsAndPlaysTheTurnsMoves) {
    constexpr std::int32_t kBuildingTag = 20;
    CForceData* chosen = nullptr;
    CMainmapView* map = nullptr;
    std::int32_t firstDay = -1;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        map = ShownMap();
        EXPECT_GT(CountTagged(*map, kBuildingTag), 0) << "cities in view";
        firstDay = GetGameState().currentDay;
    });
    player.Meets(kNarrations);
    AddEndTurn(player, "at once");
    player.Add(
        "the turn's days playing", [&map] { return map != nullptr && map->IsAnimeIdle() == 0; },
        [] {}, 1);
    player.Add(
        "the turn's days played", [&map] { return map->IsAnimeIdle() != 0; },
        [&] {
            EXPECT_TRUE(map->GetAnimeQueue().IsEmpty());
            EXPECT_EQ(AnimeArenaRemaining(), kAnimeArenaSize) << "the arena is free again";
        },
        1);
    player.Add(
        "the next turn",
        [&] { return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay; },
        [] { PushCloseBox(); });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the turn");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// The player ends the first turn and, while its days play, the pointer
// passes the map's bottom-left corner and leaves the window there, as it
// goes to another window: the map does not go on scrolling by itself
// toward the corner, and the next turn begins where the first began.
TEST_F(EndToEnd, ThePointerLeavingTheWindowLeavesTheMapWhereTheTurnsBegin) {
    CForceData* chosen = nullptr;
    CIntPoint home(-1, -1);
    std::int32_t firstDay = -1;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    std::uint32_t firstDate = 0;
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ShownMap()->GetViewCenter(&home);
        // The game's first turn opens at its ruler's home, whatever a game
        // played before in the same process left.
        EXPECT_EQ(home,
                  SquareToScreenCenter(chosen->GetLeader()->GetLocationHome()->CenterSquare()));
        firstDay = GetGameState().currentDay;
        firstDate = Panel().GetDateWord();
    });
    player.Meets(kNarrations);
    AddEndTurn(player, "at once");
    // The turn's banner has gone and the panel counts the days.
    player.Add(
        "the turn's days playing on the map",
        [&firstDate] {
            return ShownMap() != nullptr && ShownMap()->IsAnimeIdle() == 0 &&
                   ActiveDialog() == nullptr && Panel().GetDateWord() != firstDate;
        },
        [] {
            frontendtest::PushPointer(3, CKeldDlg::kScreenHeight - 3);
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = keldtest::MainSdlWindowId();
            e.window.event = SDL_WINDOWEVENT_LEAVE;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        });
    player.Add(
        "the next turn",
        [&] { return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay; },
        [&] {
            CIntPoint centre;
            ShownMap()->GetViewCenter(&centre);
            int answer = 0;
            EXPECT_TRUE(MapScrollStays(centre, home, &answer))
                << "the turn begins at (" << centre.x << ", " << centre.y << "), not near ("
                << home.x << ", " << home.y << ")";
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the turn");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// What the panel showed while the turn's days played.
struct PanelWatch {
    std::set<std::uint32_t> dates;
    std::set<int> gauge;
    bool reportLine = false;
};

// The panel's turn gauge: the width of the bar over the gauge's back, 0
// when none shows.
int GaugeBarWidth(CKeldMainDlg& panel) {
    int bar = 0;
    for (CVisualObject* object : panel.GetVisualObjectList()->GetObjects()) {
        int width = 0;
        int height = 0;
        object->GetSize(&width, &height);
        if ((object->userFlags_ & CKeldMainDlg::kGroupGauge) != 0 &&
            object->x_ == CKeldMainDlg::kGaugeX && object->y_ == CKeldMainDlg::kGaugeY &&
            object->layer_ > 0 && width < GetImageBuffer(6064)->width) {
            bar = width;
        }
    }
    return bar;
}

void WatchPanel(CKeldMainDlg& panel, PanelWatch& watch) {
    watch.dates.insert(panel.GetDateWord());
    watch.gauge.insert(GaugeBarWidth(panel));
    for (int n = 0; n < CKeldMainDlg::kReportLineCount; ++n) {
        watch.reportLine |= panel.IsItemShown(CKeldMainDlg::kFirstReportLine + n) != 0;
    }
}

TEST_F(EndToEnd, TheMainPanelFollowsTheTurnsDaysAndShowsTheHoveredCity) {
    CForceData* chosen = nullptr;
    CMainmapView* map = nullptr;
    CKeldMainDlg* panel = nullptr;
    PanelWatch watch;
    CCityData* city = nullptr;
    CIntPoint point;
    // The demo's first scenario is written with the first realm, the
    // player's, left a last day's food: the turn's days have its news to
    // report.
    fixtures::ScratchFolder data;
    WriteArrangedScenario(data.path(), 0, [] { GetForceData(0)->SetFood(1); });
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, 0, GetForceData(0));
    player.Add(
        "the new game set up", SceneFinished,
        [&] {
            ASSERT_EQ(chosen, GetForceData(0));
            EXPECT_EQ(chosen->GetFood(), 1) << "a last day's food";
        },
        1);
    player.Add(
        "the strategic map shown with its panel",
        [] { return Playing() && PaneIs<CMainmapView>() && ActiveDialog() == nullptr; },
        [&] {
            map = dynamic_cast<CMainmapView*>(FirstPane());
            ASSERT_NE(map, nullptr);
            panel = map->GetMainDlg();
            ASSERT_NE(panel, nullptr);
            ExpectPicturesShown("the panel", {{6063, 0, 0, 0, 8, 8}, {6057, 0, 624, 0, 1020, 300}});
        });
    player.Add(
        "the command phase's hint line", [&] { return !panel->GetBaseHint().empty(); },
        [&] {
            // It tells how to give a command, not a dialog's text.
            EXPECT_EQ(platform::Cp950ToUtf8(panel->GetBaseHint()).value_or("?"),
                      "點選都市或部隊，開啟命令選單。");
        });
    player.Meets(kNarrations);
    // The player ends its turn at once.
    AddEndTurn(player, "at once");
    player.Add(
        "the turn's days playing", [&map] { return map != nullptr && map->IsAnimeIdle() == 0; },
        [] {}, 1);
    // Every pass while the days play: what the panel shows.
    player.Add(
        "the turn's days played",
        [&] {
            WatchPanel(*panel, watch);
            return map->IsAnimeIdle() != 0;
        },
        [&] {
            EXPECT_GE(watch.dates.size(), 2u) << "the date follows the days";
            EXPECT_GE(watch.gauge.size(), 3u) << "the gauge fills as the steps play";
            EXPECT_TRUE(watch.reportLine) << "the turn's report lines";
            // The pointer leaves the place where it answered the end-turn
            // question for ground where nothing stands.
            const CIntPoint ground = EmptyGround();
            ASSERT_NE(ground, CIntPoint(-1, -1)) << "empty ground in view";
            frontendtest::PushPointer(ground.x, ground.y);
        },
        1);
    player.Meets(kNarrations);
    player.Add(
        "the pane empty over the ground", [&] { return HoverPaneObjects(*panel) == 0; },
        [&] {
            for (int i = 0; i < kCityCount && city == nullptr; ++i) {
                city = IsValidData(GetCityData(i)) ? GetCityData(i) : nullptr;
            }
            ASSERT_NE(city, nullptr);
        });
    // The next turn's map brings the city into view; the pointer rests on it.
    player.Add("the next turn", TurnWaitsOnTheMap, [] {});
    player.Meets(kNarrations | kFoundPerson);
    AddBringIntoView(player, "a city", TurnWaitsOnTheMap, [&city] { return city; });
    player.Add("the city under the pointer", TurnWaitsOnTheMap, [&] {
        point = CityOnScreen(*map, *city);
        ASSERT_NE(point, CIntPoint(-1, -1)) << "the city in view";
        frontendtest::PushPointer(point.x, point.y);
    });
    player.Add(
        "the city's pane", [&] { return HoverPaneObjects(*panel) > 0; }, [] { PushCloseBox(); });
    AddCloseBox(player, "after the hover");

    PlayThrough(player, data.path());
    ExpectClosedWithTheQuestion(1);
}

// The text of one of the panel's date items as it reads, and the text
// |expected| would read as on that item.
std::string PanelItemText(int id) {
    auto* text = dynamic_cast<CTextBase*>(Panel().GetItemImage(id));
    return text != nullptr ? ShownText(*text) : std::string();
}

std::string AsPanelItemText(int id, const std::string& expected) {
    auto* text = dynamic_cast<CTextBase*>(Panel().GetItemImage(id));
    if (text == nullptr) {
        return std::string();
    }
    CKeldText probe;
    probe.LayoutText(expected, 400, 32, 7, text->GetFont(), CKeldText::kLeft);
    return ShownText(probe);
}

// The land the map's frame bitmap shows at points around a map pixel; the
// points lie well inside the view whose centre is |centre|.
std::vector<std::uint16_t> LandAround(const CIntPoint& centre) {
    std::vector<std::uint16_t> land;
    CMemDIB* frame = CMainmapView::GetLandFrame();
    DibRect view{};
    ShownMap()->GetViewRect(&view);
    if (frame == nullptr) {
        return land;
    }
    for (int dy = -96; dy <= 96; dy += 48) {
        for (int dx = -160; dx <= 160; dx += 80) {
            const std::uint8_t* pixel =
                frame->GetPixelAddress(centre.x + dx - view.left, centre.y + dy - view.top);
            std::uint16_t value = 0;
            if (pixel != nullptr) {
                std::memcpy(&value, pixel, sizeof(value));
            }
            land.push_back(value);
        }
    }
    return land;
}

// A new game of the demo's first scenario, written to begin on the
// eleventh of the third month, twenty days before summer, plays four turns,
// ended with the panel's "進行": at every command phase the
// panel reads the day the game has reached and the map stands where the
// player's turns began; on the first day of the fourth month the change of
// season plays over the map, the panel turns to summer with it and the
// land takes summer's colours.
TEST_F(EndToEnd, FortyDaysShowTheDateAtEveryTurnAndTheSeasonChangeOnItsFirstDay) {
    constexpr int kPhases = 5;
    constexpr int kSummer = 1;
    CForceData* chosen = nullptr;
    std::vector<int> days;
    // The turn's first view centre, and the land around it at each phase.
    CIntPoint home(-1, -1);
    std::vector<std::vector<std::uint16_t>> land;
    // What the change of season showed while it played.
    struct SceneSeen {
        int season = -1;
        int day = -1;
        std::uint32_t panelDate = 0;
    };
    std::vector<SceneSeen> scenes;
    const auto watchScene = [&scenes] {
        auto* scene = Active<CSeasonChangeAnimeDlg>();
        if (scene == nullptr) {
            return;
        }
        if (scenes.empty() || scenes.back().day != GetGameState().currentDay) {
            scenes.push_back({scene->GetSeason(), GetGameState().currentDay, 0});
        }
        scenes.back().panelDate = Panel().GetDateWord();
    };
    const int year = demo::kDemoScenarioYears[0];
    const int firstDay = CGameState::DayOf(year, 3, 11);
    for (int i = 0; i < kPhases; ++i) {
        days.push_back(firstDay + 10 * i);
    }
    fixtures::ScratchFolder data;
    WriteArrangedScenario(data.path(), 0, [firstDay] {
        GetScenarioInfo().startDay = firstDay;
        GetGameState().currentDay = firstDay;
    });
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    for (int phase = 0; phase < kPhases; ++phase) {
        player.Add(
            "command phase " + std::to_string(phase),
            [&, phase] {
                watchScene();
                return TurnWaitsOnTheMap() && GetGameState().currentDay == days[phase];
            },
            [&, phase] {
                const CGameState& state = GetGameState();
                SCOPED_TRACE(testing::Message()
                             << "the phase of " << state.GetMonth() << "/" << state.GetDay());
                EXPECT_EQ(Panel().GetDateWord(), CKeldMainDlg::CurrentDateWord());
                EXPECT_EQ(
                    PanelItemText(CKeldMainDlg::kMonthText),
                    AsPanelItemText(CKeldMainDlg::kMonthText, PanelMonthText(state.GetMonth())));
                EXPECT_EQ(
                    PanelItemText(CKeldMainDlg::kThirdText),
                    AsPanelItemText(CKeldMainDlg::kThirdText, PanelThirdText(state.GetDay())));
                EXPECT_EQ(PanelItemText(CKeldMainDlg::kSeasonText),
                          AsPanelItemText(CKeldMainDlg::kSeasonText,
                                          state.SeasonName(state.GetSeason())));
                CIntPoint centre;
                ShownMap()->GetViewCenter(&centre);
                if (phase == 0) {
                    home = centre;
                } else {
                    int answer = 0;
                    EXPECT_TRUE(MapScrollStays(centre, home, &answer))
                        << "the map stands where the turns began, not at (" << centre.x << ", "
                        << centre.y << ")";
                }
                land.push_back(LandAround(home));
                if (phase + 1 < kPhases) {
                    Click(Panel(), CKeldMainDlg::kProceedButton);
                } else {
                    PushCloseBox();
                }
            });
        player.Meets(kNarrations);
        if (phase + 1 < kPhases) {
            player.Add(
                "the end-turn question " + std::to_string(phase),
                [] { return Active<CMessageDlg>() != nullptr; },
                [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
        }
    }
    AddCloseBox(player, "after forty days");

    PlayThrough(player, data.path());
    ASSERT_EQ(land.size(), static_cast<std::size_t>(kPhases));
    ASSERT_EQ(scenes.size(), 1u) << "one change of season";
    EXPECT_EQ(scenes[0].day, CGameState::DayOf(year, 4, 1));
    EXPECT_EQ(scenes[0].season, kSummer);
    EXPECT_EQ(scenes[0].panelDate, (static_cast<std::uint32_t>(year) << 16) | 4u << 8 | 1u)
        << "the panel turns to the new season's first day as it plays";
    EXPECT_EQ(land[1], land[0]) << "spring's land stays";
    EXPECT_NE(land[2], land[1]) << "summer's land";
    EXPECT_EQ(land[3], land[2]);
    EXPECT_EQ(land[4], land[2]);
}

}  // namespace
}  // namespace apptest
