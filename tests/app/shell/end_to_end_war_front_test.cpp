// The war front played end to end: an attack ordered from a unit's own menu
// plays a zoom-in battle, and the vanguards meet in a duel.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commands/decisions/order_shoguu_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/unit_order_entries.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "framework/wnd.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "scenes/duel/ikki_dlg.h"
#include "scenes/duel/ikki_message_dlg.h"
#include "scenes/zoom_in/zoom_in_dlg.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/ui/shown_text.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/text/keld_text.h"

namespace apptest {
namespace {

// ---- A battle on the war front ----

// On the demo's war front: |force|'s unit in the field, and the unit of
// another realm near it that has orders to attack it; nulls when there
// are none.
std::pair<CUnitData*, CUnitData*> WarFrontOf(const CForceData& force) {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* enemy = GetUnitData(i);
        if (!IsValidData(enemy) || enemy->IsGarrison() ||
            enemy->GetTopForce() == force.GetTopForce() ||
            enemy->GetOrderType() != CUnitData::kCommandAttack) {
            continue;
        }
        auto* front = dynamic_cast<CUnitData*>(GetDataById(enemy->GetOrderTargetId()));
        if (IsValidData(front) && front->GetTopForce() == force.GetTopForce()) {
            return {front, enemy};
        }
    }
    return {nullptr, nullptr};
}

// What the zoom-in battles showed while they played.
struct ZoomInWatch {
    int scenes = 0;
    bool running = false;
    // Of the last scene: the units and the tactic it named, the phases it
    // went through, its figures, and whether the map and its panel were
    // hidden under it while the map played the days.
    std::string attacker;
    std::string defender;
    std::string tactic;
    std::set<int> phases;
    int attackers = 0;
    int defenders = 0;
    bool overThePlayingMap = false;
};

// A unit's name as the zoom-in scene shows it.
std::string ZoomInNameOfUnit(const CUnitData& unit) {
    return std::string(ZoomInNameOf(MakeZoomInNameText(unit.NameText(), {})));
}

// The text the zoom-in scene shows at (x, y): the tactic's banner stands
// between the attacker's name plates.
std::string ZoomInTextAt(CZoomInDlg& scene, int x, int y) {
    for (const CVisualObject* object : scene.GetVisualObjectList()->GetObjects()) {
        const auto* text = dynamic_cast<const CKeldText*>(object->GetSprite());
        if (text != nullptr && object->x_ == x && object->y_ == y) {
            return keldtest::ShownText(text);
        }
    }
    return {};
}

// The scene of class S in its modal loop, also while a message or a line
// of it stands in front; null when none runs.
template <class S>
S* RunningScene() {
    const std::uint32_t count = BuildPaintOrder();
    for (std::uint32_t n = 0; n < count; ++n) {
        auto* scene = dynamic_cast<S*>(CWnd::FromHandle(VwGetPaintListEntry(n)));
        if (scene != nullptr && scene->IsInModalLoop()) {
            return scene;
        }
    }
    return nullptr;
}

void WatchZoomIn(ZoomInWatch& watch) {
    CZoomInDlg* scene = RunningScene<CZoomInDlg>();
    if (scene == nullptr) {
        watch.running = false;
        return;
    }
    if (!watch.running) {
        const int scenes = watch.scenes + 1;
        watch = ZoomInWatch{};
        watch.scenes = scenes;
        watch.running = true;
        watch.attacker = ZoomInNameOf(scene->GetText(2));
        watch.defender = ZoomInNameOf(scene->GetText(3));
    }
    // The banner comes with the scene's set-up, after its first frames.
    if (watch.tactic.empty()) {
        watch.tactic = ZoomInTextAt(*scene, 232, 692);
    }
    watch.phases.insert(scene->GetPhase());
    watch.attackers = std::max(watch.attackers, scene->GetAttackerCount());
    watch.defenders = std::max(watch.defenders, scene->GetDefenderCount());
    CMainmapView* map = ShownMap();
    const CKeldMainDlg* panel = map != nullptr ? map->GetMainDlg() : nullptr;
    watch.overThePlayingMap =
        watch.overThePlayingMap || (panel != nullptr && map->IsAnimeIdle() == 0 &&
                                    VwIsWindowVisible(map->GetSafeHwnd()) == 0 &&
                                    VwIsWindowVisible(panel->GetSafeHwnd()) == 0);
}

// What the duel scenes showed while they played.
struct DuelWatch {
    int scenes = 0;
    bool running = false;
    // Of the last scene: the duelists each side's panel named, in the order
    // they entered, and those whose stamina it showed run out.
    std::vector<std::string> duelists[2];
    std::set<std::string> fallen;
    // The duelists' lines the player clicked on, over all scenes.
    int linesClicked = 0;
    OnceClick line;
    bool held = false;
};

// What stands between a speaker's name and his words.
constexpr const char* kNameMark = "\xa1\x47";  // ：

// The duel scene's last phase, the second after its script.
constexpr int kDuelClosingPhase = 4;

// Where the player's pointer rests over the duel scene: on the field,
// between the duelists' lines.
constexpr CIntPoint kDuelPoint(512, 330);

// The left button goes down or up at |point|.
void PushLeftButton(const CIntPoint& point, bool down) {
    ASSERT_TRUE(OnScreen(point.x, point.y));
    frontendtest::PushPointer(point.x, point.y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = keldtest::MainSdlWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = point.x;
    e.button.y = point.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Notes what the duel scene shows. The player holds the left button down
// over the scene, which hurries its waits and walks, and lets it go on a
// duelist's line that has stood its first frames, which moves the line on;
// the button goes up for good as the scene closes. The scene reads the
// clock a few times a frame, the map some 140: the clock goes back to a
// millisecond a reading while the duel plays, and to four readings after.
void WatchDuel(DuelWatch& watch, ProbeClock& clock) {
    CIkkiDlg* scene = RunningScene<CIkkiDlg>();
    clock.readingsPerMs = scene != nullptr ? 1 : 4;
    if (scene == nullptr) {
        watch.running = false;
        return;
    }
    if (!watch.running) {
        ++watch.scenes;
        watch.running = true;
        watch.duelists[0].clear();
        watch.duelists[1].clear();
        watch.fallen.clear();
    }
    for (int side = 0; side < 2; ++side) {
        const IkkiPanel& panel = scene->GetPanel(side);
        const std::string name = ShownText(panel.GetNameText());
        std::vector<std::string>& named = watch.duelists[side];
        if (name.empty()) {
            continue;
        }
        if (named.empty() || named.back() != name) {
            named.push_back(name);
        }
        if (panel.Stamina() == 0) {
            watch.fallen.insert(name);
        }
    }
    const auto* line = Running<CIkkiMessageDlg>();
    const bool closing = scene->GetPhase() == kDuelClosingPhase;
    if (watch.line.Due(line) || (closing && watch.held)) {
        if (line != nullptr) {
            // A duelist's line stands in the box of his own panel: it
            // begins with the name that panel shows.
            const std::string said = ShownText(line->GetLineText(0));
            const std::string speaker = ShownText(scene->GetPanel(line->GetSide()).GetNameText());
            EXPECT_EQ(said.rfind(speaker + kNameMark, 0), 0u)
                << said << " in the box of " << speaker << "'s panel";
        }
        watch.linesClicked += line != nullptr ? 1 : 0;
        PushLeftButton(kDuelPoint, false);
        watch.held = false;
    } else if (line == nullptr && !closing && !watch.held) {
        PushLeftButton(kDuelPoint, true);
        watch.held = true;
    }
}

// The person of the full name among |persons|; null when none has it.
CPersonData* NamedAmong(const std::vector<CPersonData*>& persons, const std::string& name) {
    const auto at = std::find_if(persons.begin(), persons.end(), [&name](const CPersonData* p) {
        return p->FullNameText() == name;
    });
    return at != persons.end() ? *at : nullptr;
}

// Steps that order the realm's unit |front| on the war front to attack the
// |enemy| near it from the unit's own menu, the target picked on the map
// among those the unit may attack; they end with the order given.
void AddAttackOrder(Player& player, CUnitData* const& front, CUnitData* const& enemy) {
    constexpr int kAttackCommand = kCommandMenuIdBase + 38;
    AddObjectMenu(player, "the front's unit", [&front] { return front; });
    player.Add(
        "the unit's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [] {
            EXPECT_EQ(BuiltCommands(*Active<CCommandMenuDlg>()), TableCommands(CommandMenuItems(3)))
                << "a unit's menu";
            ChooseEntry<CCommandMenuDlg>(kAttackCommand);
        });
    // The enemy unit is picked on the map among the targets the unit may
    // attack.
    AddMapTargetPick(player, enemy,
                     [&front](CMapObjectList& list) { SelectAttackCandidates(list, front); });
    // The enemy attacks the realm already: no war question comes first.
    AddExecute<COrderShutsujinHoushinKetteiDlg>(player, "the attack's policy");
    player.Add(
        "the attack ordered",
        [&front] {
            return TurnWaitsOnTheMap() && front->GetOrderType() == CUnitData::kCommandAttack;
        },
        [&front, &enemy] { EXPECT_EQ(front->GetOrderTargetId(), enemy->GetTypedId()); });
    player.Meets(kNarrations);
}

// Fills |folder| with the demo data, its war front written with no tactic
// known to the officers of the units that attack the first realm's: a unit
// whose officers know none never comes to tactics or challenges, so the
// realm's unit is not worn down in duels and its own tactic comes first.
void WriteAWarFrontWithoutTheEnemysTactics(const std::filesystem::path& folder) {
    WriteArrangedScenario(folder, demo::kWarFrontScenario, [] {
        const auto [front, enemy] = WarFrontOf(*GetForceData(0));
        ASSERT_NE(front, nullptr);
        for (int n = 0; n < kPersonCount; ++n) {
            CPersonData* person = GetPersonData(n);
            const CUnitData* unit = IsValidData(person) ? person->GetLocation() : nullptr;
            if (unit != nullptr && unit->GetOrderType() == CUnitData::kCommandAttack &&
                unit->GetOrderTargetId() == front->GetTypedId()) {
                person->SetOwnTacticIndex(-1);
            }
        }
    });
}

// The demo's war front, its enemy's officers without their tactic, played
// as the player of the first realm: its unit is ordered to attack the enemy
// near it from the unit's own menu, the target picked on the map; the
// turn ends with "進行", and as the map plays the days, the unit's officers
// use their combat tactic, which plays the zoom-in battle over the map. The days were reckoned
// before the map plays them: when the scene is over, the enemy has lost soldiers, and the player
// quits.
TEST_F(EndToEnd, AnAttackFromTheUnitsMenuPlaysAZoomInBattleAndCostsTheEnemySoldiers) {
    CForceData* chosen = nullptr;
    CUnitData* front = nullptr;
    CUnitData* enemy = nullptr;
    int enemySoldiers = -1;
    std::string frontName;
    std::string enemyName;
    // The names of the tactics the realm's officers use, as the log and
    // their lines name them.
    std::set<std::string> frontTactics;
    std::int32_t firstDay = -1;
    ZoomInWatch zoomIn;
    DuelWatch duel;
    fixtures::ScratchFolder data;
    WriteAWarFrontWithoutTheEnemysTactics(data.path());
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, demo::kWarFrontScenario, GetForceData(0));
    player.Add("the war front", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        std::tie(front, enemy) = WarFrontOf(*chosen);
        ASSERT_NE(front, nullptr) << "the realm's unit on the war front";
        ASSERT_NE(enemy, nullptr);
        EXPECT_NE(enemy->IsWithinSquaresOf(front, 2), 0) << "the enemy near it";
        for (const CPersonData* officer : enemy->Officers()) {
            EXPECT_LT(officer->GetOwnTacticIndex(), 0) << "knows no tactic";
        }
        for (const CPersonData* officer : front->Officers()) {
            if (const CHeihouData* tactic = GetHeihouData(officer->GetOwnTacticIndex())) {
                frontTactics.insert(tactic->Name());
            }
        }
        enemySoldiers = enemy->GetSoldiers();
        frontName = ZoomInNameOfUnit(*front);
        enemyName = ZoomInNameOfUnit(*enemy);
        firstDay = GetGameState().currentDay;
    });
    player.Meets(kNarrations);
    AddAttackOrder(player, front, enemy);
    AddEndTurn(player, "after the attack order");
    player.Add(
        "the zoom-in battle over",
        [&] {
            WatchDuel(duel, probeClock_);
            WatchZoomIn(zoomIn);
            return zoomIn.scenes > 0 && !zoomIn.running;
        },
        [&] {
            EXPECT_EQ(GetGameState().currentDay, firstDay + 10) << "the turn's days reckoned";
            EXPECT_EQ(zoomIn.attacker, frontName) << "the realm's unit used its tactic";
            EXPECT_EQ(zoomIn.defender, enemyName) << "on the enemy";
            EXPECT_EQ(frontTactics.count(zoomIn.tactic), 1u)
                << "the banner names the tactic the officers used: " << zoomIn.tactic;
            EXPECT_EQ(zoomIn.phases.count(CZoomInDlg::kAction), 1u) << "the sides clashed";
            EXPECT_EQ(zoomIn.phases.count(CZoomInDlg::kClose), 1u) << "played to its end";
            EXPECT_GT(zoomIn.attackers, 0);
            EXPECT_GT(zoomIn.defenders, 0);
            EXPECT_TRUE(zoomIn.overThePlayingMap)
                << "over the map playing the days, which it hid with its panel";
            const int left = IsValidData(enemy) ? enemy->GetSoldiers() : 0;
            EXPECT_LT(left, enemySoldiers) << "the enemy lost soldiers";
            PushCloseBox();
        });
    player.Meets(kNarrations | kFoundPerson);
    AddCloseBox(player, "after the battle");

    PlayThrough(player, data.path());
    ExpectClosedWithTheQuestion(1);
}

// The demo's war front, played as the player of the first realm: its unit
// is ordered to attack the army near it, whose officers all stand in the
// vanguard; the turn ends with "進行", and as the map plays the days, the
// vanguards meet in a duel, whose scene plays over the map, hurried with the
// button held and its lines clicked on as they come. The days were reckoned
// before the map plays them: as the scene ends, every duelist it showed
// beaten is taken by the other side or wounded to the loser's level, none
// it showed standing is wounded so, and the player quits.
TEST_F(EndToEnd, TheWarFrontsVanguardsMeetInADuelWhoseBeatenAreWoundedOrTaken) {
    // The injury a beaten duelist who is not taken comes out with.
    constexpr int kLoserInjury = 7;
    CForceData* chosen = nullptr;
    // The officers of the realm's unit and of the enemy's units that attack
    // it, unhurt at the start.
    std::vector<CPersonData*> officers[2];
    CUnitData* front = nullptr;
    CUnitData* enemy = nullptr;
    DuelWatch duel;
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, demo::kWarFrontScenario, GetForceData(0));
    player.Add("the war front", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        std::tie(front, enemy) = WarFrontOf(*chosen);
        ASSERT_NE(front, nullptr) << "the realm's unit on the war front";
        officers[0] = front->Officers();
        for (int i = 0; i < kUnitCount; ++i) {
            const CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() &&
                unit->GetOrderType() == CUnitData::kCommandAttack &&
                unit->GetOrderTargetId() == front->GetTypedId()) {
                const std::vector<CPersonData*> theirs = unit->Officers();
                officers[1].insert(officers[1].end(), theirs.begin(), theirs.end());
            }
        }
        ASSERT_FALSE(officers[1].empty()) << "the enemy attacks the unit";
        for (const auto& side : officers) {
            for (const CPersonData* officer : side) {
                EXPECT_EQ(officer->GetInjury(), 0) << officer->FullNameText();
            }
        }
    });
    player.Meets(kNarrations);
    AddAttackOrder(player, front, enemy);
    AddEndTurn(player, "after the attack order");
    player.Add(
        "the duel over",
        [&] {
            WatchDuel(duel, probeClock_);
            return duel.scenes > 0 && !duel.running;
        },
        [&] {
            EXPECT_EQ(duel.scenes, 1);
            EXPECT_GT(duel.linesClicked, 0) << "the duelists spoke";
            std::vector<CPersonData*> all = officers[0];
            all.insert(all.end(), officers[1].begin(), officers[1].end());
            // Each panel shows one side's officers: the challenger's team
            // and the vanguard it challenged.
            ASSERT_FALSE(duel.duelists[0].empty());
            ASSERT_FALSE(duel.duelists[1].empty());
            const bool challenged = NamedAmong(officers[0], duel.duelists[0].front()) != nullptr;
            for (int side = 0; side < 2; ++side) {
                const std::vector<CPersonData*>& team = officers[(side == 0) == challenged ? 0 : 1];
                for (const std::string& name : duel.duelists[side]) {
                    EXPECT_NE(NamedAmong(team, name), nullptr) << "side " << side;
                }
            }
            ASSERT_FALSE(duel.fallen.empty()) << "a duel ends with a duelist beaten";
            const auto stands = [&duel](int side) {
                return duel.fallen.count(duel.duelists[side].back()) == 0;
            };
            EXPECT_TRUE(stands(0) || stands(1)) << "the last duelist of one side still stands";
            for (const std::string& name : duel.fallen) {
                const CPersonData* beaten = NamedAmong(all, name);
                ASSERT_NE(beaten, nullptr);
                // A captive's force is still his own realm; his holder is
                // the other side's unit.
                const CUnitData* holder = beaten->GetLocation();
                const bool taken = beaten->GetStatus() == kStatusCaptive && holder != nullptr &&
                                   holder->GetTopForce() != beaten->GetTopForce();
                if (!taken) {
                    EXPECT_EQ(beaten->GetInjury(), kLoserInjury) << name << " wounded";
                }
            }
            // The blows of the bouts may wound a winner too, never as deep
            // as a loser of the duel. (Whether the duel took him cannot be
            // told here: the turn's days were all reckoned before the scene
            // plays, and the war front's later fighting may take him.)
            for (const auto& side : duel.duelists) {
                for (const std::string& name : side) {
                    if (duel.fallen.count(name) == 0) {
                        const CPersonData* winner = NamedAmong(all, name);
                        ASSERT_NE(winner, nullptr);
                        EXPECT_LT(winner->GetInjury(), kLoserInjury) << name;
                    }
                }
            }
            PushCloseBox();
        },
        // At once, before a day heals the losers.
        1);
    player.Meets(kNarrations | kFoundPerson);
    AddCloseBox(player, "after the duel");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// ---- The hover pane under the turn's narrations ----

// Where the pointer goes off the building: the middle of the panel's small
// map, where no pane shows whatever the map shows under it.
constexpr CIntPoint kOffTheBuilding(803, 111);

// The screen point of a city in view whose object takes the pointer clear
// of the panel; (-1, -1) when none is.
CIntPoint CityClearOfThePanel() {
    CKeldMainDlg& panel = Panel();
    const DibRect& place = panel.GetViewRect();
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        const CIntPoint point =
            IsValidData(city) ? CityOnScreen(*ShownMap(), *city) : CIntPoint(-1, -1);
        if (point != CIntPoint(-1, -1) && OnScreen(point.x, point.y) &&
            point.y < CKeldMainDlg::kScreenHeight - 64 &&
            panel.GetVisualObjectList()->HitTest(point.x + place.left, point.y + place.top) ==
                nullptr) {
            return point;
        }
    }
    return CIntPoint(-1, -1);
}

// The pane while the turn's days play, up to the first narration over the
// map.
struct PaneUntilANarration {
    bool daysPlaying = false;
    bool paneStood = false;
    const CKeldDlg* narration = nullptr;
};

// Notes the pane at a pass with no window over the map; while the days
// play, the pointer rests on a city in view whenever no pane shows (the map
// scrolls under it as it follows the turn). True once a narration stands
// over the map the days played.
bool WatchPaneUntilANarration(PaneUntilANarration& watch) {
    CKeldDlg* dialog = ActiveDialog();
    CMainmapView* map = ShownMap();
    if (dialog != nullptr) {
        watch.narration = dynamic_cast<CNarrationDlg*>(dialog);
        return watch.daysPlaying && watch.narration != nullptr;
    }
    if (!Playing() || map == nullptr || map->GetMainDlg() == nullptr) {
        return false;
    }
    const bool playing = map->IsAnimeIdle() == 0;
    watch.daysPlaying = watch.daysPlaying || playing;
    watch.paneStood = HoverPaneObjects(Panel()) > 0;
    if (playing && !watch.paneStood) {
        const CIntPoint city = CityClearOfThePanel();
        if (city != CIntPoint(-1, -1)) {
            frontendtest::PushPointer(city.x, city.y);
        }
    }
    return false;
}

// The demo's war front, played as the player of the first realm: the
// player ends the turn, and as its days play the pointer rests on a city,
// whose pane the panel shows. A narration comes over the map, and the
// pointer goes off the city onto it: the pane went as the narration took
// the pointer from the map; it shows under none of the turn's windows, and
// the next turn begins without it, the pointer not moved since.
TEST_F(EndToEnd, ACitysPaneGoesWhenANarrationOfTheTurnTakesThePointerFromTheMap) {
    CForceData* chosen = nullptr;
    std::int32_t firstDay = -1;
    PaneUntilANarration watch;
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, demo::kWarFrontScenario, GetForceData(0));
    player.Add("the war front", TurnWaitsOnTheMap, [&] { firstDay = GetGameState().currentDay; });
    player.Meets(kNarrations);
    AddEndTurn(player, "at once");
    player.Add(
        "a narration over the city's pane", [&] { return WatchPaneUntilANarration(watch); },
        [&] {
            ASSERT_TRUE(watch.paneStood) << "the city's pane as the narration came";
            frontendtest::PushPointer(kOffTheBuilding.x, kOffTheBuilding.y);
        },
        1);
    player.Meets(kFoundPerson | kLastChoice);
    player.Add(
        "the narration, the pointer off the city",
        [&] { return ActiveDialog() != nullptr && ActiveDialog() == watch.narration; },
        [] {
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "the city's pane under the narration";
            EXPECT_EQ(ShownMap()->GetHighlightedObject(), nullptr) << "the city highlighted";
        },
        2);
    // The battle takes a captive, whose treatment the player decides over
    // the map: let go.
    player.Add(
        "the captive's treatment", [] { return Active<COrderHoryoShoguuDlg>() != nullptr; },
        [] {
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane under the captive's treatment";
            Click(*Active<COrderHoryoShoguuDlg>(), COrderDlg::kExecuteId);
        });
    player.Meets(kNarrations | kFoundPerson | kLastChoice);
    player.Add(
        "the next turn",
        [&] { return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay; },
        [] {
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane at the next turn";
            PushCloseBox();
        });
    player.Meets(kNarrations | kFoundPerson | kLastChoice);
    AddCloseBox(player, "after the turn");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

}  // namespace
}  // namespace apptest
