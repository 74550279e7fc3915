// The whole program played as a player plays it: the real application on
// SDL's dummy drivers over the demo data (or a scratch copy of it with a
// scenario written arranged for the test, and saves written before the
// run by the game's own writer), with a fake clock and a scratch user
// folder. A script runs at every pump pass, in the main loop and in
// every modal loop: it reads the object tree (the first pane's view, the
// modal dialog's layout and its items), clicks items at their centres with
// SDL events and compares the back buffer with the demo pictures it
// expects. The first run sets up and starts a new game, saves it and quits
// through the close box; the second run in the same folders loads that
// save from the start-up screen.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "app/front/force_menu_dlg.h"
#include "app/front/save_load_btn.h"
#include "app/front/save_load_dlg.h"
#include "app/front/save_load_menu.h"
#include "app/front/select_scenario_dlg.h"
#include "app/front/startup_all_ok_dlg.h"
#include "app/front/startup_env_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/shell/startup_scene.h"
#include "app/shell/startup_view.h"
#include "app/shell/title_view.h"
#include "app/shell/vesk_logo_view.h"
#include "commands/bases/select_map_object_dlg.h"
#include "commands/decisions/order_shoguu_dlg.h"
#include "commands/decisions/order_turn_dlg.h"
#include "commands/diplomacy/order_kankoku_dlg.h"
#include "commands/domestic/order_domestic_dlg.h"
#include "commands/missions/order_mission_dlgs.h"
#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "commands/personnel/order_houbi_dlg.h"
#include "commands/personnel/order_inin_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "commands/phase/unit_order_entries.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "framework/back_buffer.h"
#include "framework/document.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/pump_pass_hook.h"
#include "framework/text_button.h"
#include "framework/text_engine.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/wnd.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/map_screen.h"
#include "game/flow/turns/play_process.h"
#include "game/flow/turns/root_process.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/game_options.h"
#include "game/world/files/new_game_setup.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_info_dib.h"
#include "map/objects/map_info_vo.h"
#include "map/panel/panel_pane_texts.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"
#include "platform/codepage950.h"
#include "scenes/diplomacy/gaikou_dlg.h"
#include "scenes/duel/ikki_dlg.h"
#include "scenes/duel/ikki_message_dlg.h"
#include "scenes/effects/season_change_anime_dlg.h"
#include "scenes/zoom_in/zoom_in_dlg.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/app/shell/end_to_end_player.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/framework/item_points.h"
#include "tools/demo_world/demo_saves.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/rbutton_menu_dlg.h"
#include "ui/dialogs/save_load_service.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/dialogs/yes_no_edit_dlg.h"
#include "ui/info/info_dlg.h"
#include "ui/info/person_info_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/lists/list_row_array.h"
#include "ui/pictures/motion_vo.h"
#include "ui/text/keld_text.h"

namespace apptest {
namespace {

using frontendtest::PicturePixel;
using frontendtest::ScreenPixel;

// The note typed for the save.
constexpr const char* kNote = "e2enote";
constexpr int kSlot = 1;
constexpr std::uint32_t kLeaveChangedGameMessage = 7930;
constexpr std::uint32_t kQuitMessage = 7931;
// The application, which also notes the questions it asks before the
// game's own box asks them.
class E2EApp : public TestApp {
public:
    using TestApp::TestApp;
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) override {
        asked.push_back(text);
        return TestApp::DoMessageBox(text, type, helpId);
    }
    std::vector<std::string> asked;
};

// The mode the root goes to once the start-up scene has finished: the one
// the scene requested, else the one that follows the scene; -1 while the
// scene runs or none is the root's child.
int ModeAfterTheScene() {
    CGameRootProcess* root = Root();
    const auto* scene =
        dynamic_cast<CStartupScene*>(root != nullptr ? root->GetActiveChild() : nullptr);
    if (scene == nullptr || scene->GetState() != kStateFinish) {
        return kGameModeNone;
    }
    if (!HasPendingGameMode()) {
        return root->GetCurrentMode();
    }
    // Only a look: the request stays for the root.
    const std::int32_t mode = TakeRequestedGameMode();
    SetGameMode(mode);
    return mode;
}

// The player's command phase while it waits for the player's commands.
CCommandPhase* WaitingPhase() {
    CGameRootProcess* root = Root();
    auto* phase = dynamic_cast<CCommandPhase*>(root != nullptr ? root->GetDeepest() : nullptr);
    return phase != nullptr && phase->GetState() == CCommandPhase::kStateWaiting ? phase : nullptr;
}

template <class View>
bool PaneIs() {
    return dynamic_cast<View*>(FirstPane()) != nullptr;
}

// The strategic map's objects that carry |tag| (20 a building's, 21 a
// unit's).
int CountTagged(CMainmapView& map, std::int32_t tag) {
    int count = 0;
    for (CVisualObject* object : map.GetMotionList()->GetObjects()) {
        count += object->tag_ == tag ? 1 : 0;
    }
    return count;
}

// A picture that must show at a point nothing covers.
struct UncoveredPicture {
    std::int32_t picture;
    std::uint32_t flags;
    int left, top;
    int x, y;
};

void ExpectPicturesShown(const char* where, std::initializer_list<UncoveredPicture> pictures) {
    for (const UncoveredPicture& s : pictures) {
        SCOPED_TRACE(std::string(where) + ", picture " + std::to_string(s.picture));
        ASSERT_NE(GetImageBuffer(s.picture), nullptr);
        const std::uint16_t alone = PicturePixel(s.picture, s.flags, s.left, s.top, s.x, s.y);
        EXPECT_NE(alone, 0) << "a point the picture colours";
        EXPECT_EQ(ScreenPixel(s.x, s.y), alone);
    }
}

// The text a text shows, its double-byte codes as the bytes of the text.
std::string ShownText(const CTextBase& text) {
    std::string shown;
    for (const TextRun& run : text.GetRuns()) {
        if ((run.attributes & kRunPicture) != 0) {
            continue;
        }
        const int code = GetGlyphCacheEntry(run.glyph).code;
        shown += static_cast<char>(code & 0xFF);
        if (code > 0xFF) {
            shown += static_cast<char>(code >> 8);
        }
    }
    return shown;
}

// The start-up screens' title plate, in the top left corner.
constexpr UncoveredPicture kTitlePlate = {CStartupDlg::kTitlePlatePicture, 0, 0, 0, 2, 2};

// ---- The player's turn played with the pointer ----

constexpr int kTurnSaveSlot = 0;
constexpr const char* kTurnNote = "turn2";
constexpr std::uint32_t kEndTurnQuestion = 6012;
constexpr int kSaveFunction = 11003;
constexpr int kLoadFunction = 11004;
// The right-click menu of a click where nothing stands.
constexpr int kGroundMenu = 13;
constexpr int kEveryMapObject = 0x3F;

CMainmapView* ShownMap() {
    return dynamic_cast<CMainmapView*>(FirstPane());
}

CKeldMainDlg& Panel() {
    return *ShownMap()->GetMainDlg();
}

CDocument* Document() {
    return dynamic_cast<CDocument*>(GetTheApp()->GetDocument());
}

// Pixels of the land frame over the view that nothing painted: the ground
// of every square, the water's edges and the outside leave none black.
int UnpaintedLandPixels() {
    const CMemDIB* frame = CMainmapView::GetLandFrame();
    if (frame == nullptr) {
        return -1;
    }
    int black = 0;
    for (int y = 0; y < CKeldDlg::kScreenHeight; ++y) {
        const std::uint8_t* row = frame->GetPixelAddress(0, y);
        for (int x = 0; row != nullptr && x < CKeldDlg::kScreenWidth; ++x) {
            black += row[2 * x] == 0 && row[2 * x + 1] == 0 ? 1 : 0;
        }
    }
    return black;
}

// The plate over the map object of |record|; null when it shows none.
const CMapInfoDIB* PlateOf(const CKeldMapData* record) {
    for (CVisualObject* object : ShownMap()->GetMotionList()->GetObjects()) {
        const auto* plate = dynamic_cast<const CMapInfoVO*>(object);
        if (plate != nullptr && plate->GetData() == record) {
            return plate->GetPlate();
        }
    }
    return nullptr;
}

// A city of the force's realm that takes the city's command menu; null
// when the realm has none.
CCityData* OwnMenuCity(const CForceData& force) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city) && city->GetTopForce() == force.GetTopForce() &&
            CCommandPhase::IsMenuObject(city) && CCommandPhase::GetMenuKind(city) == 0) {
            return city;
        }
    }
    return nullptr;
}

// The objects under a click on the map that may get the command menu, in
// the order the chooser lists them when there are several.
std::vector<CGameData*> MenuObjectsAt(const CIntPoint& point) {
    CMapObjectList objects;
    std::vector<CGameData*> kept;
    if (ShownMap()->CollectMapObjectsAt(&objects, point, kEveryMapObject) <= 0) {
        return kept;
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        auto* object = static_cast<CMapObjectData*>(objects.GetAtIndex(i));
        if (CCommandPhase::IsMenuObject(object)) {
            kept.push_back(object);
        }
    }
    return kept;
}

// The chooser of several objects under one click: a plain menu whose
// entries' commands count from 101 in the objects' order.
constexpr int kFirstChooserCommand = 101;

CMenuDlg* Chooser() {
    CKeldDlg* dialog = ActiveDialog();
    return dialog != nullptr && typeid(*dialog) == typeid(CMenuDlg) ? static_cast<CMenuDlg*>(dialog)
                                                                    : nullptr;
}

// A point of the map in view, away from its edges, where no building or
// unit stands and no part of the panel lies; (-1, -1) when there is none.
CIntPoint EmptyGround() {
    CMainmapView& map = *ShownMap();
    CKeldMainDlg& panel = Panel();
    for (int y = 200; y < 520; y += 16) {
        for (int x = 200; x < 760; x += 16) {
            CMapObjectList objects;
            if (map.CollectMapObjectsAt(&objects, CIntPoint(x, y), kEveryMapObject) == 0 &&
                panel.GetVisualObjectList()->HitTest(x + panel.GetViewRect().left,
                                                     y + panel.GetViewRect().top) == nullptr) {
                return CIntPoint(x, y);
            }
        }
    }
    return CIntPoint(-1, -1);
}

void RightClickScreen(const CIntPoint& point) {
    PushScreenClick(point.x, point.y, SDL_BUTTON_RIGHT);
}

// The commands of a menu's entries as built, and as its table lists them.
std::vector<int> BuiltCommands(const CMenuDlg& menu) {
    std::vector<int> commands;
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        commands.push_back(menu.GetBuiltEntry(i)->command);
    }
    return commands;
}

std::vector<int> TableCommands(std::span<const MenuItem> items) {
    std::vector<int> commands;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::kEntry) {
            commands.push_back(item.entry->command);
        }
    }
    return commands;
}

// The menu button of the entry with the command.
int EntryButton(const CMenuDlg& menu, int command) {
    const std::vector<int> commands = BuiltCommands(menu);
    const auto at = std::find(commands.begin(), commands.end(), command);
    return at == commands.end()
               ? -1
               : CMenuDlg::kFirstMainId + static_cast<int>(std::distance(commands.begin(), at));
}

// The player clicks the entry of |command| on the menu of type |Menu| that
// is open.
template <class Menu>
void ChooseEntry(int command) {
    auto& menu = *Active<Menu>();
    const int button = EntryButton(menu, command);
    ASSERT_GE(button, CMenuDlg::kFirstMainId);
    Click(menu, button);
}

// The player's turn waits with no window over the map.
bool TurnWaitsOnTheMap() {
    return Playing() && PaneIs<CMainmapView>() && ActiveDialog() == nullptr &&
           WaitingPhase() != nullptr;
}

// The screen point at the centre of the map object shown by |shown|'s
// visual object; (-1, -1) when it is not in view.
CIntPoint ShownOnScreen(CMainmapView& map, const IMapObjectDisplay* shown) {
    DibRect view{};
    map.GetViewRect(&view);
    for (CVisualObject* object : map.GetMotionList()->GetObjects()) {
        if (object->tag_ == shown->GetDisplayKind() &&
            object->userData_ == static_cast<const void*>(shown)) {
            DibRect rect{};
            object->GetRect(&rect);
            return CIntPoint((rect.left + rect.right) / 2 - view.left,
                             (rect.top + rect.bottom) / 2 - view.top);
        }
    }
    return CIntPoint(-1, -1);
}

CIntPoint CityOnScreen(CMainmapView& map, const CCityData& city) {
    return ShownOnScreen(map, MapDisplayTable::GetBuildingData(city.GetIndex()));
}

CIntPoint UnitOnScreen(CMainmapView& map, const CUnitData& unit) {
    return ShownOnScreen(map, MapDisplayTable::GetUnitData(unit.GetIndex()));
}

// A unit's or a city's point on the screen.
CIntPoint ObjectOnScreen(CMainmapView& map, const CMapObjectData& object) {
    const auto* unit = dynamic_cast<const CUnitData*>(&object);
    return unit != nullptr ? UnitOnScreen(map, *unit)
                           : CityOnScreen(map, static_cast<const CCityData&>(object));
}

// The panel's "進行" and yes to its question: the player ends the turn.
void AddEndTurn(Player& player, const std::string& when) {
    player.Add("進行 " + when, TurnWaitsOnTheMap,
               [] { Click(Panel(), CKeldMainDlg::kProceedButton); });
    player.Add(
        "the end-turn question " + when, [] { return Active<CMessageDlg>() != nullptr; },
        [] {
            ASSERT_NE(WaitingPhase(), nullptr) << "the question is the phase's";
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
}

// The dialog of class D in its modal loop: the active window, else the top
// window over the main one (the march target's dialog lies over the whole
// map without being made the active window).
template <class D>
D* Running() {
    D* dialog = Active<D>();
    if (dialog == nullptr) {
        dialog =
            dynamic_cast<D*>(CWnd::FromHandle(VwFindTopWindowOfKind(VwGetMainWindow(), 0, 0, 1)));
    }
    return dialog != nullptr && dialog->IsInModalLoop() ? dialog : nullptr;
}

// The objects under a click on the map that are among |candidates|, in the
// order the chooser lists them when there are several.
std::vector<CGameData*> CandidatesAt(const CMapObjectList& candidates, const CIntPoint& point) {
    CMapObjectList objects;
    std::vector<CGameData*> kept;
    if (ShownMap()->CollectMapObjectsAt(&objects, point, kEveryMapObject) <= 0) {
        return kept;
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        CGameData* object = objects.GetAtIndex(i);
        if (candidates.Contains(object) != 0) {
            kept.push_back(object);
        }
    }
    return kept;
}

// The chooser's entry of |object| among the objects under a click, -1 when
// it alone is there (no chooser opens).
int ChooserEntryOf(const std::vector<CGameData*>& objects, const CGameData* object) {
    const auto at = std::find(objects.begin(), objects.end(), object);
    EXPECT_NE(at, objects.end()) << "the object takes the click";
    return objects.size() > 1
               ? kFirstChooserCommand + static_cast<int>(std::distance(objects.begin(), at))
               : -1;
}

// A step that picks the chooser's entry |entry| when one was expected.
void AddChooserPick(Player& player, const std::string& name, std::shared_ptr<int> entry) {
    player.Add(
        name, [entry] { return *entry < 0 || Chooser() != nullptr; },
        [entry] {
            if (*entry < 0) {
                return;
            }
            CMenuDlg& chooser = *Chooser();
            const int button = EntryButton(chooser, *entry);
            ASSERT_GE(button, CMenuDlg::kFirstMainId) << "the object among the first five";
            Click(chooser, button);
        });
}

// Steps that click |object| on the map (a city or a unit) for its command
// menu, picking it among the objects under the click when several share
// the point; they end with the menu open.
void AddObjectMenu(Player& player, const std::string& name,
                   std::function<CMapObjectData*()> object) {
    auto entry = std::make_shared<int>(-1);
    player.Add(name + " clicked", TurnWaitsOnTheMap, [object, entry] {
        CMapObjectData* clicked = object();
        ASSERT_NE(clicked, nullptr);
        MapScreen().ScrollMapToObject(clicked, false);
        const CIntPoint point = ObjectOnScreen(*ShownMap(), *clicked);
        ASSERT_NE(point, CIntPoint(-1, -1)) << "the object in view";
        *entry = ChooserEntryOf(MenuObjectsAt(point), clicked);
        ClickScreen(point.x, point.y);
    });
    AddChooserPick(player, name + " chosen among the objects under the click", entry);
}

int HoverPaneObjects(CKeldMainDlg& panel);

// Steps that pick |target| (a city or a unit) for the march target's dialog
// on the map: a first click shows the way, a second on the same place
// confirms it, as the explanation line says; each click with several
// candidates under it asks which one was meant. The hover pane follows the
// pointer over the map meanwhile. |candidates| fills the dialog's targets.
template <class Target>
void AddMapTargetPick(Player& player, Target* const& target,
                      std::function<void(CMapObjectList&)> candidates) {
    auto point = std::make_shared<CIntPoint>(-1, -1);
    auto entry = std::make_shared<int>(-1);
    for (int i = 0; i < 2; ++i) {
        player.Add(
            i == 0 ? "the march target" : "the way shown",
            [&target, i] {
                // The dialog opens on the unit's current target, if any.
                auto* dialog = Running<COrderShingunDlg>();
                return dialog != nullptr && Active<CKeldListDlg>() == nullptr &&
                       (i == 0) == (dialog->GetTarget() != target);
            },
            [&target, candidates, point, entry, i] {
                ASSERT_NE(target, nullptr);
                if (i == 0) {
                    MapScreen().ScrollMapToObject(target, false);
                    *point = ObjectOnScreen(*ShownMap(), *target);
                    ASSERT_NE(*point, CIntPoint(-1, -1)) << "the target in view";
                    CMapObjectList list;
                    candidates(list);
                    *entry = ChooserEntryOf(CandidatesAt(list, *point), target);
                } else {
                    EXPECT_EQ(Running<COrderShingunDlg>()->GetTarget(), target);
                    EXPECT_EQ(Running<COrderShingunDlg>()->GetShownExplanationId(),
                              COrderUnitDlg::kDefaultExplanation)
                        << "a second click confirms";
                    // The pointer rests on the target before it confirms.
                    frontendtest::PushPointer(point->x + 1, point->y);
                    return;
                }
                ClickScreen(point->x, point->y);
            });
        if (i == 1) {
            player.Add(
                "the target's pane", [] { return HoverPaneObjects(Panel()) > 0; },
                [point] { ClickScreen(point->x, point->y); });
        }
        AddChooserPick(player,
                       i == 0 ? "the target chosen among the objects under the click"
                              : "the target confirmed among the objects under the click",
                       entry);
    }
}

// The generator's seed when the process starts: every run plays the world
// this seed deals, whatever ran before it in the same process.
constexpr int kStartSeed = 1;

class EndToEnd : public KeldAppTest {
protected:
    void SetUp() override {
        KeldAppTest::SetUp();
        savedSeed_ = game_grand();
        game_srand(kStartSeed);
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        WriteSettings("PlayMovie=0\nFullScreen=0\n");
    }
    void TearDown() override {
        VwSetPumpPassHook({});
        probeClock_.probe = nullptr;
        KeldAppTest::TearDown();
        game_srand(savedSeed_);
    }

    // One run of the program to its end: its exit status.
    int RunProgram(Player& player,
                   const std::filesystem::path& data = std::filesystem::path(KELD_DEMO_DATA_DIR)) {
        SetInstalledDataFolder(data);
        app_ = std::make_unique<E2EApp>(data, Settings(), log_);
        started_ = app_->InitInstance();
        EXPECT_TRUE(started_) << "status " << app_->GetStartStatus();
        if (!started_) {
            return -1;
        }
        VwSetPumpPassHook([&player] { player.OnPass(); });
        const int status = app_->Run();
        VwSetPumpPassHook({});
        started_ = false;
        return status;
    }
    // What the program leaves behind goes as the end of a process takes it.
    void EndProgram() {
        asked_ = static_cast<E2EApp&>(*app_).asked;
        app_.reset();
        platform::sys::Shutdown();
        ResetCommonPicturesReady();
    }

    // The program played to its end by |player| over the |data| folder: a
    // clean exit with every step taken, then what it leaves behind goes.
    void PlayThrough(Player& player, const std::filesystem::path& data =
                                         std::filesystem::path(KELD_DEMO_DATA_DIR)) {
        EXPECT_EQ(RunProgram(player, data), 0);
        EXPECT_TRUE(player.Done()) << "taken: " << player.Taken().size();
        EndProgram();
    }

    // The title shows its picture and goes on at a click.
    static void AddTitle(Player& player) {
        player.Add("title", PaneIs<CTitleView>, [] {
            ExpectPicturesShown("title", {{CTitleView::kBackground, 0, 0, 0, 0, 0}});
            ClickScreen(512, 384);
        });
    }
    // The start menu's new game on the chooser's |scenario| with |wanted|
    // (the first force of the list when null) chosen as the player's, up to
    // the confirmation's start.
    static void AddNewGame(Player& player, CForceData*& chosen, int scenario = 0,
                           const CForceData* wanted = nullptr) {
        player.Add(
            "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
            [] {
                EXPECT_TRUE(PaneIs<CStartupView>()) << "the menu stands over the start-up view";
                Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId);
            });
        player.Add(
            "scenario chooser", [] { return Showing(CSelectScenarioDlg::kLayoutId); },
            [scenario] {
                ExpectPicturesShown("chooser", {kTitlePlate});
                Click(*ActiveDialog(), CSelectScenarioDlg::kFirstButtonId + scenario);
            });
        player.Add(
            "force menu", [] { return Showing(CForceMenuDlg::kLayoutId); },
            [] {
                ExpectPicturesShown(
                    "force menu",
                    {kTitlePlate, {3726, 64, 496, 128, 1004, 600}, {3727, 64, 0, 96, 470, 130}});
                Click(*ActiveDialog(), CForceMenuDlg::kChooseForces);
            });
        // The front end's list opens on its map; the player turns to the rows.
        player.Add(
            "the list of forces on its map",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return list != nullptr && list->IsMapViewShown() != 0;
            },
            [] { Click(*Active<CKeldListDlg>(), CKeldListDlg::kListId); });
        player.Add(
            "the list of forces",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return list != nullptr && list->IsMapViewShown() == 0;
            },
            [&chosen, wanted] {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                ASSERT_GT(list.GetRowCount(), 0);
                ASSERT_EQ(list.GetRows().GetCounter(1), 0) << "no player force before the choice";
                const int first = list.GetRowRange().GetFirst();
                const int lines = std::min(CGameListDlg::kLineCount, list.GetRowCount() - first);
                int line = 0;
                while (wanted != nullptr && line < lines &&
                       list.GetRows().GetRecord(first + line) != wanted) {
                    ++line;
                }
                ASSERT_LT(line, lines) << "the force on the list's page";
                chosen = dynamic_cast<CForceData*>(list.GetRows().GetRecord(first + line));
                ASSERT_NE(chosen, nullptr);
                Click(list, CGameListDlg::kFirstLineId + line);
            });
        player.Add(
            "the force marked in the list",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return list != nullptr && list->GetRows().GetCounter(1) == 1;
            },
            [] { Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId); });
        player.Add(
            "the force menu ready to start",
            [] {
                auto* menu = Active<CForceMenuDlg>();
                return menu != nullptr && menu->IsItemEnabled(CForceMenuDlg::kDecide) != 0;
            },
            [] { Click(*ActiveDialog(), CForceMenuDlg::kDecide); });
        player.Add(
            "environment", [] { return Showing(CStartupEnvDlg::kLayoutId); },
            [] {
                ExpectPicturesShown("environment", {kTitlePlate});
                Click(*ActiveDialog(), CStartupEnvDlg::kStartId);
            });
        player.Add(
            "confirmation", [] { return Showing(CStartupAllOKDlg::kLayoutId); },
            [] {
                ExpectPicturesShown("confirmation", {kTitlePlate});
                Click(*ActiveDialog(), CStartupAllOKDlg::kStartId);
            });
    }
    // The start menu's load, and on the load screen the save of |kSlot|
    // under its note |kNote|.
    static void AddStartupLoad(Player& player) {
        player.Add(
            "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
            [] { Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + 1); });
        player.Add(
            "the load screen", [] { return Showing(CSaveLoadDlg::kLayoutId); },
            [] {
                auto& screen = *Active<CSaveLoadDlg>();
                EXPECT_EQ(screen.GetMode(), CSaveLoadDlg::kModeStartupLoad);
                ASSERT_EQ(screen.GetPage(), 0);
                ASSERT_TRUE(screen.IsSlotPresent(kSlot));
                EXPECT_EQ(ShownText(screen.GetSlotButton(kSlot).GetText(CSaveLoadBtn::kNote)),
                          kNote);
                Click(screen, CSaveLoadDlg::kFirstSlotId + kSlot);
            });
    }
    // The close box's question answered yes; the logo is looked for while
    // the close waits for it.
    void AddCloseBox(Player& player, const char* when) {
        player.Add(
            std::string("the close question ") + when,
            [] { return Active<CMessageDlg>() != nullptr; },
            [this] {
                // The two questions as this run's message archive words them.
                questions_ = {FormatMessageText(kLeaveChangedGameMessage),
                              FormatMessageText(kQuitMessage)};
                probeClock_.probe = [this] {
                    if (logoShown_ || GetTheApp() == nullptr || !PaneIs<CVeskLogoView>() ||
                        GetFadeState() != kFadeNone) {
                        return;
                    }
                    logoShown_ = true;
                    logoPixel_ = ScreenPixel(0, 0) ==
                                 PicturePixel(CVeskLogoView::kLogoPicture, 0, 0, 0, 0, 0);
                };
                Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
            });
    }
    // The close question was the last the program asked; |endedTurns| end-turn
    // questions came before it.
    void ExpectClosedWithTheQuestion(std::size_t endedTurns = 0) {
        ASSERT_EQ(asked_.size(), endedTurns + 1);
        ASSERT_EQ(questions_.size(), 2u);
        EXPECT_TRUE(asked_.back() == questions_[0] || asked_.back() == questions_[1])
            << asked_.back();
        EXPECT_TRUE(logoShown_) << "the logo shows while the close waits";
        EXPECT_TRUE(logoPixel_) << "the logo's picture on the screen";
    }

    ProbeClock probeClock_;
    platform::ScopedService<platform::Clock> useProbeClock_{probeClock_};
    fixtures::FixedSaveClock saveClock_;
    platform::ScopedService<ISaveClock> useSaveClock_{saveClock_};
    std::vector<std::string> asked_;
    std::vector<std::string> questions_;
    bool logoShown_ = false;
    bool logoPixel_ = false;
    int savedSeed_ = 0;
};

TEST_F(EndToEnd, ANewGameIsSetUpStartedSavedAndLoadedAgainInTheNextRun) {
    // ---- The first run: a new game, saved, then the close box. ----
    CForceData* chosen = nullptr;
    bool saved = false;
    bool playing = false;
    Player first;
    AddTitle(first);
    AddNewGame(first, chosen);
    first.Add(
        "the new game's play asked for", [] { return ModeAfterTheScene() == kGameModeNewGame; },
        [] {}, 1);
    // The save from the panel's function menu.
    first.Add("the new game playing", TurnWaitsOnTheMap, [&] {
        playing = true;
        ASSERT_NE(chosen, nullptr);
        EXPECT_NE(chosen->IsPlayerForce(), 0);
        EXPECT_EQ(chosen->GetPlayerNumber(), 0);
        Click(Panel(), CKeldMainDlg::kFunctionButton);
    });
    first.Meets(kNarrations);
    first.Add(
        "the function menu", [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kSaveFunction); });
    first.Add(
        "the save screen",
        [] {
            auto* screen = Active<CSaveLoadDlg>();
            return screen != nullptr && screen->GetMode() == CSaveLoadDlg::kModeSave;
        },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            EXPECT_EQ(LayoutOf(&screen), CSaveLoadDlg::kLayoutId);
            ASSERT_EQ(screen.GetPage(), 0);
            Click(screen, CSaveLoadDlg::kFirstSlotId + kSlot);
        });
    first.Add(
        "the note's entry", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { PushText(kNote); });
    first.Add(
        "the note typed", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { Click(*ActiveDialog(), TextEntryFrame::kAcceptId); });
    first.Add("the game saved", TurnWaitsOnTheMap, [&] {
        saved = !Document()->IsModified();
        PushCloseBox();
    });
    AddCloseBox(first, "after the save");

    EXPECT_EQ(RunProgram(first), 0);
    EXPECT_TRUE(first.Done()) << "taken: " << first.Taken().size();
    EXPECT_TRUE(playing);
    EXPECT_TRUE(saved);
    std::vector<std::uint8_t> stream;
    ASSERT_TRUE(ReadSaveFile(GetSaveSlotPath(kSlot), stream));
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, kSlot));
    EXPECT_STREQ(header.name, kNote);
    EndProgram();
    ExpectClosedWithTheQuestion();

    // ---- The second run in the same folders: the save loaded. ----
    logoShown_ = false;
    logoPixel_ = false;
    probeClock_.probe = nullptr;
    std::vector<std::uint8_t> loaded;
    Player second;
    AddTitle(second);
    AddStartupLoad(second);
    // The world as the load left it, before the play takes a step.
    second.Add(
        "the loaded game's play asked for",
        [] { return ModeAfterTheScene() == kGameModeLoadedGame; },
        [&] { SaveTablesToBuffer(loaded, kNote); }, 1);
    second.Add("the loaded game playing", Playing, PushCloseBox, 1);
    AddCloseBox(second, "after the load");

    PlayThrough(second);
    ExpectClosedWithTheQuestion();
    ASSERT_EQ(loaded.size(), stream.size());
    EXPECT_TRUE(loaded == stream) << "the loaded world's save stream is the saved one";
}

// Fills |folder| with links to the demo data's files but |file|.
void LinkDemoDataBut(const std::filesystem::path& folder, std::string_view file) {
    for (const auto& entry : std::filesystem::directory_iterator(KELD_DEMO_DATA_DIR)) {
        if (entry.path().filename() != file) {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
}

// Fills |folder| with the demo data, its scenario |n| built as the demo's
// writer builds it, then changed by |arrange| before the project's scenario
// writer writes it.
void WriteArrangedScenario(const std::filesystem::path& folder, int n,
                           const std::function<void()>& arrange) {
    const std::string name = demo::DemoScenarioFileName(n);
    LinkDemoDataBut(folder, name);
    demo::SetUpDemoScenario(n, demo::DemoShape());
    arrange();
    EXPECT_TRUE(fixtures::WriteScenarioFile((folder / name).string()));
}

// A picture archive of the start-up screens that is empty, missing or cut
// short leaves its pictures out: the title is not waited on, the start menu
// comes and works, the archives beside the damaged one are loaded, and the
// program ends as always. The player's script bounds every wait, so a
// screen that waits for nothing fails the test instead of hanging it.
enum class ArchiveDamage { kEmpty, kMissing, kCut };

struct DamagedStartupArchive {
    const char* file;
    ArchiveDamage damage;
};

void PrintTo(const DamagedStartupArchive& archive, std::ostream* out) {
    static constexpr const char* kDamages[] = {"empty", "missing", "cut"};
    *out << archive.file << " " << kDamages[static_cast<int>(archive.damage)];
}

class EndToEndDamagedArchive : public EndToEnd,
                               public ::testing::WithParamInterface<DamagedStartupArchive> {};

TEST_P(EndToEndDamagedArchive, TheStartMenuComesWithoutItsPicturesAndQuits) {
    const DamagedStartupArchive& archive = GetParam();
    const std::filesystem::path demo(KELD_DEMO_DATA_DIR);
    fixtures::ScratchFolder data;
    LinkDemoDataBut(data.path(), archive.file);
    const std::string whole = fixtures::ReadText(demo / archive.file);
    ASSERT_GT(whole.size(), 64u);
    if (archive.damage == ArchiveDamage::kEmpty) {
        fixtures::WriteText(data / archive.file, "");
    } else if (archive.damage == ArchiveDamage::kCut) {
        fixtures::WriteText(data / archive.file, whole.substr(0, whole.size() / 2));
    }
    // Without the common pictures the game's own box cannot be drawn: the
    // quit question is the system's, answered yes here.
    const bool commonDamaged = std::string_view(archive.file) == "G_Common.qv";
    const bool startDamaged = std::string_view(archive.file) == "G_Start.qv";
    auto inBank = [](std::int32_t picture) {
        const PixelBuffer* buffer = GetImageBuffer(picture);
        return buffer != nullptr && buffer->bits != nullptr;
    };
    Player player;
    // A title with a picture left to show waits for its click, as always.
    player.Add(
        "the title or the start menu",
        [] { return PaneIs<CTitleView>() || Showing(CStartupMainDlg::kLayoutId); },
        [inBank] {
            // One with nothing to show is passed by itself; were it waited
            // on, the start menu would never come.
            if (PaneIs<CTitleView>() && inBank(CTitleView::kBackground)) {
                ClickScreen(512, 384);
            }
        });
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [this, commonDamaged, startDamaged, inBank] {
            EXPECT_TRUE(PaneIs<CStartupView>()) << "the menu stands over the start-up view";
            if (commonDamaged) {
                app_->answer = platform::IDYES;
                questions_ = {FormatMessageText(kQuitMessage)};
            } else {
                EXPECT_TRUE(inBank(0)) << "the common pictures are loaded";
            }
            if (!startDamaged) {
                EXPECT_TRUE(inBank(CStartupMainDlg::kFirstButtonPicture))
                    << "the start-up view's own pictures are loaded";
            }
            Click(*ActiveDialog(), CStartupMainDlg::kQuitId);
        });
    if (!commonDamaged) {
        AddCloseBox(player, "after the menu's quit");
    }
    PlayThrough(player, data.path());
    if (commonDamaged) {
        EXPECT_EQ(asked_, questions_);
    } else {
        ExpectClosedWithTheQuestion();
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartupArchives, EndToEndDamagedArchive,
    ::testing::Values(DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kEmpty},
                      DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kMissing},
                      DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kCut},
                      DamagedStartupArchive{"G_Start.qv", ArchiveDamage::kEmpty},
                      DamagedStartupArchive{"G_LocalS.qv", ArchiveDamage::kMissing},
                      DamagedStartupArchive{"G_Common.qv", ArchiveDamage::kCut}));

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

// The objects of the hover pane on the panel.
int HoverPaneObjects(CKeldMainDlg& panel) {
    int count = 0;
    for (CVisualObject* object : panel.GetVisualObjectList()->GetObjects()) {
        count += (object->userFlags_ & CKeldMainDlg::kGroupHoverPane) != 0 ? 1 : 0;
    }
    return count;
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
    // The run plays the world the start's seed deals, whatever the writing drew.
    game_srand(kStartSeed);
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, 0, GetForceData(0));
    player.Add(
        "the new game's play asked for", [] { return ModeAfterTheScene() == kGameModeNewGame; },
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
            MapScreen().ScrollMapToObject(city, false);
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

// The command menu's information panel stands on its picture: beside each
// of its rows, left of the label, the screen shows the picture, not the map.
void ExpectPanelOnItsPicture(CCommandMenuDlg& menu) {
    constexpr int kPanelTop = 120;
    constexpr int kMargin = 16;
    const std::int32_t picture = menu.GetPanelPicture();
    ASSERT_NE(picture, -1);
    CVisualObject* background = nullptr;
    for (CVisualObject* object : menu.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
            background = object;
        }
    }
    ASSERT_NE(background, nullptr) << "picture " << picture;
    int left = 0;
    int top = 0;
    background->GetScreenPos(&left, &top);
    ASSERT_FALSE(menu.GetPanelRows().empty());
    for (const CCommandMenuDlg::PanelRow& row : menu.GetPanelRows()) {
        const int x = left + kMargin;
        const int y = top + row.y - kPanelTop + 12;
        ExpectPicturesShown("the information panel's row", {{picture, 0, left, top, x, y}});
    }
}

TEST_F(EndToEnd, ThePlayersTurnIsPlayedWithThePointerEndedSavedAndLoadedAgain) {
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    int chooserEntry = -1;
    std::int32_t firstDay = -1;
    bool daysPlayed = false;
    std::string endTurnQuestion;
    std::int32_t savedDay = -1;
    int savedFunds = -1;
    int savedSoldiers = -1;
    const auto turnForce = [] { return WaitingPhase()->GetForce(); };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    // The land is painted whole, at the first view and after the scrolls
    // of an edge (a strip each) and to a city (a jump). A left click on a
    // city of the player's realm opens its command menu.
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(UnpaintedLandPixels(), 0) << "the first view";
        for (int direction = 0; direction < 8; direction += 3) {
            static_cast<void>(ShownMap()->ScrollByEdge(direction));
            EXPECT_EQ(UnpaintedLandPixels(), 0) << "scrolled toward " << direction;
        }
        firstDay = GetGameState().currentDay;
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        MapScreen().ScrollMapToObject(city, false);
        EXPECT_EQ(UnpaintedLandPixels(), 0) << "at the city";
        const CIntPoint point = CityOnScreen(*ShownMap(), *city);
        ASSERT_NE(point, CIntPoint(-1, -1)) << "the city in view";
        const std::vector<CGameData*> objects = MenuObjectsAt(point);
        const auto at = std::find(objects.begin(), objects.end(), city);
        ASSERT_NE(at, objects.end()) << "the city takes the click";
        chooserEntry = objects.size() > 1 ? kFirstChooserCommand +
                                                static_cast<int>(std::distance(objects.begin(), at))
                                          : -1;
        ClickScreen(point.x, point.y);
    });
    player.Meets(kNarrations);
    // Where the city shares the point with other objects, the player says
    // which one he meant.
    player.Add(
        "the city chosen among the objects under the click",
        [&] { return chooserEntry < 0 || Chooser() != nullptr; },
        [&] {
            if (chooserEntry < 0) {
                return;
            }
            CMenuDlg& chooser = *Chooser();
            const int button = EntryButton(chooser, chooserEntry);
            ASSERT_GE(button, CMenuDlg::kFirstMainId) << "the city among the first five";
            Click(chooser, button);
        });
    player.Add(
        "the city's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [&] {
            CCommandPhase* phase = WaitingPhase();
            ASSERT_NE(phase, nullptr) << "the phase waits under its menu";
            EXPECT_EQ(phase->GetSelectedObject(), city);
            EXPECT_EQ(GetMenuBuilding(), city) << "the menu's building";
            EXPECT_EQ(BuiltCommands(*Active<CCommandMenuDlg>()), TableCommands(CommandMenuItems(0)))
                << "a city's menu";
            ExpectPanelOnItsPicture(*Active<CCommandMenuDlg>());
            keldtest::PushEscape();
        });
    // A right click where nothing stands opens the ground's menu; a right
    // click away from it closes it.
    player.Add("the command menu closed", TurnWaitsOnTheMap, [] {
        const CIntPoint ground = EmptyGround();
        ASSERT_NE(ground, CIntPoint(-1, -1)) << "empty ground in view";
        RightClickScreen(ground);
    });
    player.Add(
        "the ground's menu", [] { return Active<CRButtonMenuDlg>() != nullptr; },
        [] {
            auto& menu = *Active<CRButtonMenuDlg>();
            EXPECT_EQ(BuiltCommands(menu), TableCommands(RButtonMenuItems(kGroundMenu)));
            keldtest::PushEscape();
        });
    // The panel's "進行" button, and yes to its question.
    player.Add("the ground's menu closed", TurnWaitsOnTheMap, [] {
        EXPECT_EQ(Panel().GetItemVisual(CKeldMainDlg::kProceedButton)->x_, 943);
        EXPECT_EQ(Panel().GetItemVisual(CKeldMainDlg::kProceedButton)->y_, 664);
        Click(Panel(), CKeldMainDlg::kProceedButton);
    });
    player.Add(
        "the end-turn question", [] { return Active<CMessageDlg>() != nullptr; },
        [&] {
            ASSERT_NE(WaitingPhase(), nullptr);
            endTurnQuestion = FormatWorldMessage(WorldMessage{kEndTurnQuestion, {turnForce()}});
            const std::vector<std::string>& asked = static_cast<E2EApp&>(*app_).asked;
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back(), endTurnQuestion);
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
    // The computer's forces act and the days play; then the player's turn
    // comes again.
    player.Add(
        "the next turn",
        [&] {
            if (CMainmapView* map = ShownMap()) {
                daysPlayed |= map->IsAnimeIdle() == 0;
            }
            return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay;
        },
        [&] {
            EXPECT_TRUE(daysPlayed) << "the turn's days played on the map";
            EXPECT_FALSE(WaitingPhase()->IsResumed());
            EXPECT_EQ(turnForce()->GetTopForce(), chosen->GetTopForce());
            EXPECT_TRUE(Document()->IsModified()) << "the ended turn changed the game";
            Click(Panel(), CKeldMainDlg::kFunctionButton);
        });
    player.Meets(kNarrations);
    // The save from the panel's function menu into slot 0.
    player.Add(
        "the function menu", [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kSaveFunction); });
    player.Add(
        "the save screen",
        [] {
            auto* screen = Active<CSaveLoadDlg>();
            return screen != nullptr && screen->GetMode() == CSaveLoadDlg::kModeSave;
        },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            ASSERT_EQ(screen.GetPage(), 0);
            EXPECT_FALSE(screen.IsSlotPresent(kTurnSaveSlot));
            Click(screen, CSaveLoadDlg::kFirstSlotId + kTurnSaveSlot);
        });
    player.Add(
        "the note's entry", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { PushText(kTurnNote); });
    player.Add(
        "the note typed", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { Click(*ActiveDialog(), TextEntryFrame::kAcceptId); });
    // Saved: the world is changed after the save; the load from the
    // ground's menu must bring back the saved one.
    player.Add("the game saved", TurnWaitsOnTheMap, [&] {
        SaveHeader header;
        ASSERT_TRUE(ReadSaveHeader(header, kTurnSaveSlot)) << "the slot's file written";
        EXPECT_STREQ(header.name, kTurnNote);
        EXPECT_FALSE(Document()->IsModified()) << "a written save leaves the game unmodified";
        savedDay = GetGameState().currentDay;
        savedFunds = turnForce()->GetFunds();
        turnForce()->SetFunds(savedFunds == 100 ? 101 : 100);
        // The city's garrison changes after the save, and the map shows it,
        // as the days of a turn would.
        savedSoldiers = city->GetSoldiers();
        ASSERT_EQ(city->GetUnit()->SetSoldiers(savedSoldiers + 123, kMaxUnitSoldiers),
                  savedSoldiers + 123);
        MapScreen().RefreshAll();
        EXPECT_EQ(MapDisplayTable::GetBuildingData(city->GetIndex())->GetSoldiers(),
                  savedSoldiers + 123);
        const CIntPoint ground = EmptyGround();
        ASSERT_NE(ground, CIntPoint(-1, -1)) << "empty ground in view";
        RightClickScreen(ground);
    });
    player.Add(
        "the ground's menu for the load", [] { return Active<CRButtonMenuDlg>() != nullptr; },
        [] { ChooseEntry<CRButtonMenuDlg>(kLoadFunction); });
    player.Add(
        "the load screen",
        [] {
            auto* screen = Active<CSaveLoadDlg>();
            return screen != nullptr && screen->GetMode() == CSaveLoadDlg::kModeLoad;
        },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            ASSERT_EQ(screen.GetPage(), 0);
            ASSERT_TRUE(screen.IsSlotPresent(kTurnSaveSlot));
            EXPECT_EQ(ShownText(screen.GetSlotButton(kTurnSaveSlot).GetText(CSaveLoadBtn::kNote)),
                      kTurnNote);
            Click(screen, CSaveLoadDlg::kFirstSlotId + kTurnSaveSlot);
        });
    // The loaded game goes on in the saved turn of the player.
    player.Add(
        "the loaded game's turn", [] { return TurnWaitsOnTheMap() && WaitingPhase()->IsResumed(); },
        [&] {
            EXPECT_EQ(GetGameState().currentDay, savedDay);
            EXPECT_EQ(turnForce()->GetTopForce(), chosen->GetTopForce());
            EXPECT_EQ(turnForce()->GetFunds(), savedFunds) << "the saved funds are back";
            EXPECT_FALSE(Document()->IsModified());
            // The map shows the loaded world: the city's record and plate
            // hold its saved garrison.
            const CKeldMapBuildingData* shown = MapDisplayTable::GetBuildingData(city->GetIndex());
            EXPECT_EQ(shown->GetSoldiers(), savedSoldiers) << "the city as the save holds it";
            MapScreen().ScrollMapToObject(city, false);
            const auto* plate = dynamic_cast<const CMapBuildingInfoDIB*>(PlateOf(shown));
            ASSERT_NE(plate, nullptr) << "the city's plate in view";
            EXPECT_EQ(ShownText(plate->GetCountText()), std::to_string(savedSoldiers));
            PushCloseBox();
        });
    AddCloseBox(player, "after the load");

    PlayThrough(player);
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0], endTurnQuestion);
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_EQ(asked_[1], questions_[1]) << "the loaded game is unchanged: the plain quit question";
    EXPECT_TRUE(logoShown_);
}

// The main button of the command menu whose submenu holds |command|, and
// the submenu's button of it; (-1, -1) when the menu has none.
std::pair<int, int> SubmenuButtons(const CMenuDlg& menu, int command) {
    for (int i = 0; i < menu.GetBuiltCount(); ++i) {
        const std::vector<CMenuDlg::BuiltSubEntry>& sub = menu.GetBuiltEntry(i)->sub;
        for (std::size_t j = 0; j < sub.size(); ++j) {
            if (sub[j].command == command) {
                return {CMenuDlg::kFirstMainId + i, CMenuDlg::kFirstSubId + static_cast<int>(j)};
            }
        }
    }
    return {-1, -1};
}

// Steps that check the first officer of the officers' list and confirm it,
// while |pick| says the dialog opened with none chosen.
void AddFirstOfficerPick(Player& player, const bool& pick) {
    player.Add(
        "the officers' list", [&pick] { return !pick || Active<CKeldListDlg>() != nullptr; },
        [&pick] {
            if (pick) {
                Click(*Active<CKeldListDlg>(), CGameListDlg::kFirstLineId);
            }
        });
    player.Add(
        "an officer checked",
        [&pick] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !pick || (list != nullptr && list->GetRows().GetCounter(1) == 1);
        },
        [&pick] {
            if (pick) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId);
            }
        });
}

// Steps that give |command| from the menu of an own city: the city is
// clicked on the map, picked among the objects under the click when several
// share the point, and the command is chosen from its group's submenu.
// |look|, when given, sees the open submenu before the command is chosen.
void AddCityCommand(Player& player, CCityData* const& city, int command,
                    std::function<void(const CMenuDlg&)> look = {}) {
    struct Clicks {
        int chooserEntry = -1;
        std::pair<int, int> buttons{-1, -1};
    };
    auto clicks = std::make_shared<Clicks>();
    player.Add("the city clicked", TurnWaitsOnTheMap, [&city, clicks] {
        ASSERT_NE(city, nullptr);
        MapScreen().ScrollMapToObject(city, false);
        const CIntPoint point = CityOnScreen(*ShownMap(), *city);
        ASSERT_NE(point, CIntPoint(-1, -1)) << "the city in view";
        const std::vector<CGameData*> objects = MenuObjectsAt(point);
        const auto at = std::find(objects.begin(), objects.end(), city);
        ASSERT_NE(at, objects.end()) << "the city takes the click";
        clicks->chooserEntry =
            objects.size() > 1
                ? kFirstChooserCommand + static_cast<int>(std::distance(objects.begin(), at))
                : -1;
        ClickScreen(point.x, point.y);
    });
    player.Add(
        "the city chosen among the objects under the click",
        [clicks] { return clicks->chooserEntry < 0 || Chooser() != nullptr; },
        [clicks] {
            if (clicks->chooserEntry < 0) {
                return;
            }
            CMenuDlg& chooser = *Chooser();
            const int button = EntryButton(chooser, clicks->chooserEntry);
            ASSERT_GE(button, CMenuDlg::kFirstMainId) << "the city among the first five";
            Click(chooser, button);
        });
    player.Add(
        "the city's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [clicks, command] {
            auto& menu = *Active<CCommandMenuDlg>();
            clicks->buttons = SubmenuButtons(menu, command);
            ASSERT_NE(clicks->buttons.first, -1) << "the menu offers command " << command;
            Click(menu, clicks->buttons.first);
        });
    player.Add(
        "the command's submenu",
        [clicks] {
            auto* menu = Active<CCommandMenuDlg>();
            return menu != nullptr &&
                   menu->GetOpenSubmenu() == clicks->buttons.first - CMenuDlg::kFirstMainId;
        },
        [clicks, look] {
            if (look) {
                look(*Active<CCommandMenuDlg>());
            }
            Click(*Active<CCommandMenuDlg>(), clicks->buttons.second);
        });
}

TEST_F(EndToEnd, APatrolGivenFromAnOwnCitysMenuRaisesItsPublicOrder) {
    constexpr int kPatrolCommand = kCommandMenuIdBase + 0;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    int order = -1;
    int funds = -1;
    bool pick = false;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        order = city->GetPublicOrder();
        funds = chosen->GetTopForce()->GetFunds();
        ASSERT_LT(order, city->GetMaxPublicOrder()) << "the city can be patrolled";
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kPatrolCommand);
    // With several officers the player picks the first of the list; one
    // officer is chosen already.
    player.Add(
        "the patrol dialog", [] { return Active<COrderJunsatsuDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderJunsatsuDlg>();
            pick = dialog.GetChosenOfficers().GetCount() == 0;
            if (pick) {
                Click(dialog, COrderDomesticDlg::kOfficersButtonId);
            }
        });
    AddFirstOfficerPick(player, pick);
    player.Add(
        "the patrol ready",
        [] {
            auto* dialog = Active<COrderJunsatsuDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderJunsatsuDlg>(), COrderDlg::kExecuteId); });
    player.Add(
        "the patrol done",
        [&] {
            return TurnWaitsOnTheMap() && (city->GetCityFlags() & CCityData::kFlagPatrolled) != 0;
        },
        [&] {
            EXPECT_GT(city->GetPublicOrder(), order);
            EXPECT_EQ(chosen->GetTopForce()->GetFunds(), funds - 50);
            EXPECT_TRUE(Document()->IsModified()) << "the command changed the game";
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the patrol");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// A search sent from an own city's menu: the officer leaves at the head of
// a party on the search's order, and the party walks while the days play.
TEST_F(EndToEnd, ASearchFromAnOwnCitySendsAPartyThatWalksOnTheMap) {
    constexpr int kSearchCommand = kCommandMenuIdBase + 23;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CUnitData* party = nullptr;
    CIntPoint start;
    bool walked = false;
    int firstDay = -1;
    const auto findParty = [&chosen]() -> CUnitData* {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() &&
                unit->GetTopForce() == chosen->GetTopForce() && unit->GetOrderType() == 23) {
                return unit;
            }
        }
        return nullptr;
    };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        firstDay = GetGameState().currentDay;
        // The region picker starts with its list.
        platform::Service<IGameOptions>::Get().SetFlagBits(COrderTansakuDlg::kListFirstMask, true);
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kSearchCommand);
    player.Add(
        "the search dialog", [] { return Active<COrderTansakuDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderTansakuDlg>();
            EXPECT_NE(dialog.GetOfficer(), nullptr) << "the officer is chosen already";
            if (dialog.GetTarget() == nullptr) {
                Click(dialog, COrderMissionDlg::kTargetButtonId);
            }
        });
    player.Add(
        "a region chosen",
        [] {
            auto* dialog = Active<COrderTansakuDlg>();
            return Active<CKeldListDlg>() != nullptr ||
                   (dialog != nullptr && dialog->GetTarget() != nullptr);
        },
        [&city] {
            // A region away from the city, so the party has a way to go.
            if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                const int first = list->GetRowRange().GetFirst();
                for (int line = 0; line < list->GetShownLineCount(); ++line) {
                    if (list->GetRows().GetRecord(first + line) != city) {
                        Click(*list, CGameListDlg::kFirstLineId + line);
                        return;
                    }
                }
                ADD_FAILURE() << "no region away from the city";
            }
        });
    player.Add(
        "the search ready",
        [] {
            auto* dialog = Active<COrderTansakuDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderTansakuDlg>(), COrderDlg::kExecuteId); });
    player.Add(
        "the party out",
        [&] {
            party = TurnWaitsOnTheMap() ? findParty() : nullptr;
            return party != nullptr;
        },
        [&] {
            ASSERT_NE(party->GetLeader(), nullptr);
            EXPECT_NE(party->GetLeader()->GetFlags() & CPersonData::kFlagActed, 0u);
            start = party->CenterPoint();
            Click(Panel(), CKeldMainDlg::kProceedButton);
        });
    player.Add(
        "the end-turn question", [] { return Active<CMessageDlg>() != nullptr; },
        [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
    // The party walks while the days play (it may reach its region and be
    // gone by the next turn).
    player.Add(
        "the next turn",
        [&] {
            if (IsValidData(party) && party->GetOrderType() == 23 &&
                party->CenterPoint() != start) {
                walked = true;
            }
            return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay;
        },
        [&] {
            EXPECT_TRUE(walked) << "the party moved on the map";
            PushCloseBox();
        });
    player.Meets(kNarrations | kLastChoice);
    AddCloseBox(player, "after the search");

    PlayThrough(player);
    ASSERT_EQ(asked_.size(), 2u) << "the end of the turn, then the close";
}

// The funds the panel shows.
std::string PanelFunds() {
    auto* text = dynamic_cast<CTextBase*>(Panel().GetItemImage(CKeldMainDlg::kFundsText));
    return text != nullptr ? ShownText(*text) : std::string();
}

TEST_F(EndToEnd, ARewardGivenFromTheMenuLowersTheFundsOnThePanel) {
    constexpr int kRewardCommand = kCommandMenuIdBase + 15;
    // The force parameter of the funds, as the panel shows them.
    constexpr int kForceFundsParam = 160;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    int funds = -1;
    std::string shownFunds;
    bool pick = false;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        funds = chosen->GetTopForce()->GetFunds();
        shownFunds = PanelFunds();
        ASSERT_FALSE(shownFunds.empty()) << "the panel shows the realm's funds";
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kRewardCommand);
    // With several officers the player rewards the first of the list; one
    // officer is chosen already.
    player.Add(
        "the reward dialog", [] { return Active<COrderHoubiDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderHoubiDlg>();
            pick = dialog.GetChosenOfficers().GetCount() == 0;
            if (pick) {
                Click(dialog, COrderHoubiDlg::kChooseButtonId);
            }
        });
    AddFirstOfficerPick(player, pick);
    player.Add(
        "the reward ready",
        [] {
            auto* dialog = Active<COrderHoubiDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderHoubiDlg>(), COrderDlg::kExecuteId); });
    player.Add(
        "the reward paid",
        [&] {
            return TurnWaitsOnTheMap() && chosen->GetTopForce()->GetFunds() != funds &&
                   PanelFunds() != shownFunds;
        },
        [&] {
            CForceData* top = chosen->GetTopForce();
            EXPECT_EQ(top->GetFunds(), funds - COrderHoubiDlg::kRewardFunds);
            std::string expected;
            top->GetParamText(expected, kForceFundsParam);
            EXPECT_EQ(PanelFunds(), expected) << "the panel shows the funds left";
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the reward");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// The diplomacy group of an own city's menu: the gift, the request and the
// urge to surrender are open to the player from the first turn (the return
// of a captive waits for one of the realm's people taken in play: a
// scenario's captive belongs to no force), and an urge to surrender given
// through the menu sends the envoy on his way to the chosen force.
TEST_F(EndToEnd, TheDiplomacyCommandsAreOpenAndAnUrgeToSurrenderSendsTheEnvoy) {
    constexpr int kFirstDiplomacyCommand = kCommandMenuIdBase + 33;
    constexpr int kLastDiplomacyCommand = kCommandMenuIdBase + 36;
    constexpr int kSurrenderCommand = kLastDiplomacyCommand;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    std::vector<int> open;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kSurrenderCommand, [&open](const CMenuDlg& menu) {
        const CMenuDlg::BuiltEntry& group = *menu.GetBuiltEntry(menu.GetOpenSubmenu());
        for (const CMenuDlg::BuiltSubEntry& item : group.sub) {
            if (item.enabled != 0) {
                open.push_back(item.command);
            }
        }
    });
    // The force and the officer are picked from their lists.
    for (const int button :
         {COrderKankokuDlg::kForceButtonId, COrderKankokuDlg::kOfficerButtonId}) {
        const bool force = button == COrderKankokuDlg::kForceButtonId;
        player.Add(
            force ? "the surrender dialog" : "the force chosen",
            [force] {
                auto* dialog = Active<COrderKankokuDlg>();
                return dialog != nullptr && (force || dialog->GetForce() != nullptr);
            },
            [button] { Click(*Active<COrderKankokuDlg>(), button); });
        // A list of forces opens on its map; the player turns to the rows.
        player.Add(
            force ? "the forces' list" : "the officers' list",
            [] { return Active<CKeldListDlg>() != nullptr; },
            [] {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                if (list.IsMapViewShown() != 0) {
                    Click(list, CKeldListDlg::kListId);
                }
            });
        player.Add(
            force ? "the forces' rows" : "the officers' rows",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return list != nullptr && list->IsMapViewShown() == 0;
            },
            [] { Click(*Active<CKeldListDlg>(), CGameListDlg::kFirstLineId); });
        // A pick of one ends with the click on its row; a list that marks
        // the row waits for its OK.
        player.Add(
            force ? "a force picked" : "an officer picked",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return (list != nullptr && list->GetRows().GetCounter(1) == 1) ||
                       Active<COrderKankokuDlg>() != nullptr;
            },
            [] {
                if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                    Click(*list, CKeldListDlg::kOkId);
                }
            });
    }
    CForceData* target = nullptr;
    CPersonData* envoy = nullptr;
    player.Add(
        "the urge ready",
        [] {
            auto* dialog = Active<COrderKankokuDlg>();
            return dialog != nullptr && dialog->GetOfficer() != nullptr &&
                   dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [&] {
            auto& dialog = *Active<COrderKankokuDlg>();
            target = dialog.GetForce();
            envoy = dialog.GetOfficer();
            Click(dialog, COrderDlg::kExecuteId);
        });
    player.Add(
        "the envoy gone",
        [&] {
            return TurnWaitsOnTheMap() && envoy != nullptr &&
                   envoy->GetLocation() != city->GetUnit();
        },
        [&] {
            EXPECT_EQ(open, (std::vector<int>{kFirstDiplomacyCommand, kFirstDiplomacyCommand + 1,
                                              kLastDiplomacyCommand}))
                << "the gift, the request and the urge are open";
            const CUnitData* party = envoy->GetLocation();
            ASSERT_NE(party, nullptr);
            EXPECT_EQ(party->GetOrderType(), 36);
            EXPECT_EQ(party->GetOrderTargetId(), target->GetTypedId());
            EXPECT_NE(envoy->GetFlags() & CPersonData::kFlagActed, 0u);
            PushCloseBox();
        });
    AddCloseBox(player, "after the urge");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// The force's units out on the map.
std::set<CUnitData*> FieldUnitsOf(const CForceData& force) {
    std::set<CUnitData*> units;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() &&
            unit->GetTopForce() == force.GetTopForce()) {
            units.insert(unit);
        }
    }
    return units;
}

// The farthest city nobody holds: no war question stands before marching
// there, and the unit is still on its way when the next turn begins. Null
// when there is none.
CCityData* NobodysCityFarFrom(const CCityData& home) {
    CCityData* farthest = nullptr;
    int best = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city) || city == &home || IsValidData(city->GetTopForce())) {
            continue;
        }
        const CIntPoint a = city->CenterPoint();
        const CIntPoint b = home.CenterPoint();
        const int distance = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (farthest == nullptr || distance > best) {
            farthest = city;
            best = distance;
        }
    }
    return farthest;
}

// The march target's explanation before a target is marked.
constexpr int kMarchTargetExplanation = 5956;

TEST_F(EndToEnd, ASortieFromAnOwnCityShowsItsUnitMarchingOnTheMap) {
    constexpr int kSortieCommand = kCommandMenuIdBase + 9;
    constexpr int kMarchCommand = kCommandMenuIdBase + 39;
    constexpr std::int32_t kUnitTag = 21;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CCityData* target = nullptr;
    CCityData* back = nullptr;
    CUnitData* unit = nullptr;
    std::set<CUnitData*> before;
    std::int32_t firstDay = -1;
    bool daysPlayed = false;
    int garrison = -1;
    int soldiers = -1;
    CIntPoint setOut;
    bool pick = false;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        target = NobodysCityFarFrom(*city);
        ASSERT_NE(target, nullptr) << "a city nobody holds to march to";
        garrison = city->GetSoldiers();
        ASSERT_GT(garrison, 0) << "the city has soldiers to send";
        before = FieldUnitsOf(*chosen);
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kSortieCommand);
    // With several officers the player takes the first of the list; one
    // officer is chosen already.
    player.Add(
        "the sortie dialog", [] { return Active<COrderShutsujinDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderShutsujinDlg>();
            pick = dialog.GetChosenOfficers().GetCount() == 0;
            if (pick) {
                Click(dialog, COrderShutsujinDlg::kOfficersButton);
            }
        });
    AddFirstOfficerPick(player, pick);
    player.Add(
        "the sortie ready",
        [] {
            auto* dialog = Active<COrderShutsujinDlg>();
            return dialog != nullptr && !dialog->GetChosenOfficers().IsEmpty();
        },
        [&] {
            auto& dialog = *Active<COrderShutsujinDlg>();
            soldiers = dialog.GetSoldiers();
            EXPECT_GT(soldiers, 0) << "the commander leads soldiers out of the garrison";
            EXPECT_EQ(soldiers, std::min(garrison, dialog.GetLimit()));
            Click(dialog, COrderDlg::kExecuteId);
        });
    // The march target's list button "一覽" opens the list of targets, whose
    // map button gives the map back.
    player.Add(
        "the march target's list button", [] { return Running<COrderShingunDlg>() != nullptr; },
        [] {
            auto& dialog = *Running<COrderShingunDlg>();
            EXPECT_EQ(dialog.GetShownExplanationId(), kMarchTargetExplanation);
            ClickCaption(dialog, COrderUnitDlg::kListButtonId);
        });
    player.Add(
        "the list of targets", [] { return Active<CKeldListDlg>() != nullptr; },
        [] {
            auto& list = *Active<CKeldListDlg>();
            EXPECT_GT(list.GetRowCount(), 0) << "the targets in the list";
            Click(list, CKeldListDlg::kMapId);
        });
    // The target is picked on the map among the sites and enemy units the
    // sortie may march to.
    AddMapTargetPick(player, target, [&city](CMapObjectList& list) {
        list.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit, city->GetUnit(), false);
    });
    // The hover pane went with the map's dialog: none under the policy.
    player.Add(
        "the sortie's policy",
        [] {
            auto* dialog = Active<COrderShutsujinHoushinKetteiDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] {
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane under the policy dialog";
            Click(*Active<COrderShutsujinHoushinKetteiDlg>(), COrderDlg::kExecuteId);
        });
    player.Add(
        "the unit out of the city",
        [&] { return TurnWaitsOnTheMap() && FieldUnitsOf(*chosen).size() > before.size(); },
        [&] {
            for (CUnitData* field : FieldUnitsOf(*chosen)) {
                if (before.count(field) == 0) {
                    unit = field;
                }
            }
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->GetSoldiers(), soldiers);
            EXPECT_EQ(city->GetSoldiers(), garrison - soldiers);
            EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandAttack);
            EXPECT_EQ(unit->GetOrderTargetId(), target->GetTypedId());
            // The unit is on the map as it leaves, not from the turn's end.
            const CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(unit->GetIndex());
            EXPECT_NE(shown->GetDisplayFlags() & kDisplayShown, 0) << "the unit on the map";
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane after the command";
            MapScreen().ScrollMapToObject(unit, false);
            EXPECT_GT(CountTagged(*ShownMap(), kUnitTag), 0) << "the unit in view";
            // The unit sent out this turn carries the order mark on its
            // plate.
            const auto* plate = dynamic_cast<const CMapUnitInfoDIB*>(PlateOf(shown));
            ASSERT_NE(plate, nullptr) << "the unit's plate";
            EXPECT_EQ(plate->GetOrderIcon(), CMapUnitInfoDIB::kOrderPicture);
            setOut = unit->CenterPoint();
            firstDay = GetGameState().currentDay;
        });
    player.Meets(kNarrations);
    AddEndTurn(player, "after the sortie");
    // The days play on the map, the unit marching, before the player's next
    // turn.
    player.Add(
        "the next turn",
        [&] {
            if (CMainmapView* map = ShownMap()) {
                daysPlayed |= map->IsAnimeIdle() == 0;
            }
            return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay;
        },
        [&] {
            EXPECT_TRUE(daysPlayed) << "the turn's days played on the map";
            ASSERT_TRUE(IsValidData(unit));
            EXPECT_NE(unit->CenterPoint(), setOut) << "the unit marched";
            const CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(unit->GetIndex());
            EXPECT_NE(shown->GetDisplayFlags() & kDisplayShown, 0) << "and is on the map";
            MapScreen().ScrollMapToObject(unit, false);
            EXPECT_GT(CountTagged(*ShownMap(), kUnitTag), 0) << "the unit in view";
            // The unit gets a new target: a city it may march to other
            const auto* plate = dynamic_cast<const CMapUnitInfoDIB*>(PlateOf(shown));
            ASSERT_NE(plate, nullptr) << "the unit's plate";
            EXPECT_EQ(plate->GetOrderIcon(), -1) << "the mark is the last turn's";
            // than the one it marches to.
            CMapObjectList destinations;
            SelectMarchDestinations(destinations, unit);
            for (int i = 0; i < destinations.GetCount() && back == nullptr; ++i) {
                auto* other = dynamic_cast<CCityData*>(destinations.GetAtIndex(i));
                back = other != target && IsValidData(other) ? other : nullptr;
            }
            ASSERT_NE(back, nullptr) << "another city to march to";
        });
    player.Meets(kNarrations);
    // The unit's own menu on the map: "進軍", the target picked on the map
    // among the unit's destinations, the policy confirmed.
    AddObjectMenu(player, "the marching unit", [&unit] { return unit; });
    player.Add(
        "the unit's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [] {
            EXPECT_EQ(BuiltCommands(*Active<CCommandMenuDlg>()), TableCommands(CommandMenuItems(3)))
                << "a unit's menu";
            ChooseEntry<CCommandMenuDlg>(kMarchCommand);
        });
    AddMapTargetPick(player, back,
                     [&unit](CMapObjectList& list) { SelectMarchDestinations(list, unit); });
    player.Add(
        "the march's policy",
        [] {
            auto* dialog = Active<COrderShutsujinHoushinKetteiDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderShutsujinHoushinKetteiDlg>(), COrderDlg::kExecuteId); });
    player.Add(
        "the march ordered",
        [&] { return TurnWaitsOnTheMap() && unit->GetOrderType() == CUnitData::kCommandMarch; },
        [&] {
            EXPECT_EQ(unit->GetOrderTargetId(), back->GetTypedId());
            PushCloseBox();
        });
    AddCloseBox(player, "after the march order");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// ---- A battle on the war front ----

// On the demo's war front: |force|'s unit in the field, and the unit of
// another realm beside it that has orders to attack it; nulls when there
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
    // Of the last scene: the units it named, the phases it went through,
    // its figures, and whether the map and its panel were hidden under it
    // while the map played the days.
    std::string attacker;
    std::string defender;
    std::set<int> phases;
    int attackers = 0;
    int defenders = 0;
    bool overThePlayingMap = false;
};

// A unit's name as the zoom-in scene shows it.
std::string ZoomInNameOfUnit(const CUnitData& unit) {
    return std::string(ZoomInNameOf(MakeZoomInNameText(unit.NameText(), {})));
}

// The zoom-in scene in its modal loop, also while a message of it stands
// in front; null when none runs.
CZoomInDlg* RunningZoomIn() {
    const std::uint32_t count = BuildPaintOrder();
    for (std::uint32_t n = 0; n < count; ++n) {
        auto* scene = dynamic_cast<CZoomInDlg*>(CWnd::FromHandle(VwGetPaintListEntry(n)));
        if (scene != nullptr && scene->IsInModalLoop()) {
            return scene;
        }
    }
    return nullptr;
}

void WatchZoomIn(ZoomInWatch& watch) {
    CZoomInDlg* scene = RunningZoomIn();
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

// The duel scene in its modal loop, also while a line of it stands in
// front; null when none runs.
CIkkiDlg* RunningDuel() {
    const std::uint32_t count = BuildPaintOrder();
    for (std::uint32_t n = 0; n < count; ++n) {
        auto* scene = dynamic_cast<CIkkiDlg*>(CWnd::FromHandle(VwGetPaintListEntry(n)));
        if (scene != nullptr && scene->IsInModalLoop()) {
            return scene;
        }
    }
    return nullptr;
}

// Notes what the duel scene shows. The player holds the left button down
// over the scene, which hurries its waits and walks, and lets it go on a
// duelist's line that has stood its first frames, which moves the line on;
// the button goes up for good as the scene closes. The scene reads the
// clock a few times a frame, the map some 140: the clock goes back to a
// millisecond a reading while the duel plays, and to four readings after.
void WatchDuel(DuelWatch& watch, ProbeClock& clock) {
    CIkkiDlg* scene = RunningDuel();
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
// |enemy| beside it from the unit's own menu, the target picked on the map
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
    player.Add(
        "the attack's policy",
        [] {
            auto* dialog = Active<COrderShutsujinHoushinKetteiDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [] { Click(*Active<COrderShutsujinHoushinKetteiDlg>(), COrderDlg::kExecuteId); });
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
// beside it from the unit's own menu, the target picked on the map; the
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
    std::int32_t firstDay = -1;
    ZoomInWatch zoomIn;
    DuelWatch duel;
    fixtures::ScratchFolder data;
    WriteAWarFrontWithoutTheEnemysTactics(data.path());
    // The run plays the world the start's seed deals, whatever the writing drew.
    game_srand(kStartSeed);
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen, demo::kWarFrontScenario, GetForceData(0));
    player.Add("the war front", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        std::tie(front, enemy) = WarFrontOf(*chosen);
        ASSERT_NE(front, nullptr) << "the realm's unit on the war front";
        ASSERT_NE(enemy, nullptr);
        EXPECT_NE(enemy->IsWithinSquaresOf(front, 1), 0) << "the enemy beside it";
        for (const CPersonData* officer : enemy->Officers()) {
            EXPECT_LT(officer->GetOwnTacticIndex(), 0) << "knows no tactic";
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
// is ordered to attack the army beside it, whose officers all stand in the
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

// ---- A computer realm's envoy answered by the player ----

// The demo's saved game: its first scenario played as the sixth realm, its
// neighbour the fifth arranged to urge it, written as the demo data writes
// it. The player loads from the start menu that save of the realm's game
// started half a year before the scenario's date (envoys wait that long
// after a game's start), and ends the turn with "進行", reading on the
// narrations and the words of the talk with Enter. As the map plays the
// days, the fifth realm's envoy arrives and urges the realm to submit; the
// player refuses in the answer dialog: the refusal is narrated, the realm
// stands on its own, its terms with the fifth realm worse by the defiance,
// and the envoy goes home still the fifth realm's.
TEST_F(EndToEnd, ARealmsUrgeToSubmitIsRefusedInItsDialogAndTheRealmsTermsWorsen) {
    constexpr int kDefianceCost = 10;
    constexpr int kDefianceFreeTerms = 39;
    constexpr std::uint32_t kDefiedMessage = 6550;
    CForceData* realm = GetForceData(demo::kUrgedRealm);
    CForceData* urging = GetForceData(demo::kUrgingRealm);
    CPersonData* envoy = demo::SaveAnUrgeToSubmit(GetSaveSlotPath(kSlot), kNote);
    ASSERT_NE(envoy, nullptr);
    // The run plays the world the start's seed deals, whatever the set-up drew.
    game_srand(kStartSeed);
    CForceData* const chosen = realm;
    const CPersonData* ruler = nullptr;
    int relation = -1;
    std::vector<std::string> narrated;
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddStartupLoad(player);
    player.Add("the loaded game half a year on", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen->IsPlayerForce(), 0);
        ASSERT_NE(chosen->IsNeighbourForce(urging), 0);
        EXPECT_EQ(GetGameState().currentDay - GetScenarioInfo().startDay, demo::kUrgeDaysBefore);
        ruler = chosen->GetRuler();
    });
    player.Meets(kNarrations);
    AddEndTurn(player, "before the envoy comes");
    // The envoy's talk plays in the realm's hall over the map playing the
    // days; the answer dialog comes in it.
    player.Add(
        "the envoy's talk",
        [&] {
            const auto* talk = Active<CGaikouDlg>();
            return talk != nullptr && talk->GetKind() == kSurrenderTalk;
        },
        [] {}, 1);
    player.Meets(kNarrations | kFoundPerson);
    player.Add(
        "the urge to submit", [&] { return Active<COrderHanteiKankokuDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderHanteiKankokuDlg>();
            EXPECT_EQ(dialog.GetEnvoy(), envoy);
            relation = urging->GetRelationWith(chosen);
            Click(dialog, COrderDlg::kCancelId);
        });
    player.Meets(kNarrations);
    player.Add(
        "the realm's terms worsened",
        [&] {
            // The pages the narrations show the player on the way.
            if (const auto* narration = Active<CNarrationDlg>()) {
                const std::string page = ShownText(narration->GetPageText());
                if (narrated.empty() || narrated.back() != page) {
                    narrated.push_back(page);
                }
            }
            return urging->GetRelationWith(chosen) < relation;
        },
        [&] {
            // The defiance costs ten, and more the better the terms were.
            EXPECT_EQ(urging->GetRelationWith(chosen),
                      relation - std::max(kDefianceCost, relation - kDefianceFreeTerms));
            const std::string defied = FormatMessageText(kDefiedMessage, 2, urging, chosen);
            EXPECT_NE(std::find(narrated.begin(), narrated.end(), defied), narrated.end())
                << "the refusal narrated";
            EXPECT_NE(chosen->IsTopForce(), 0) << "the realm stands on its own";
            EXPECT_EQ(chosen->GetRuler(), ruler);
            EXPECT_GT(chosen->CountRulerCities(), 0);
            EXPECT_EQ(envoy->GetTopForce(), urging);
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the refusal");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// The corps under the force's top force.
std::set<CForceData*> CorpsOf(const CForceData& force) {
    std::set<CForceData*> corps;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* f = GetForceData(i);
        if (IsValidData(f) && !f->IsTopForce() && f->GetTopForce() == force.GetTopForce()) {
            corps.insert(f);
        }
    }
    return corps;
}

// A new corps formed from the menu: "新增" in the content dialog (asked
// when the realm has corps already), every city checked with its row's
// check box when there are several to choose from, "重視內政" as the
// policy, the default shares; once the command has run the corps holds the cities
// under the viceroy with its funds out of the realm's.
TEST_F(EndToEnd, ACorpsFormedFromTheMenuHoldsItsCitiesUnderItsViceroy) {
    constexpr int kDelegationCommand = kCommandMenuIdBase + 12;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    std::set<CForceData*> before;
    int funds = -1;
    bool askContent = false;
    bool pickCities = false;
    std::vector<CGameData*> cities;
    CPersonData* viceroy = nullptr;
    int corpsFunds = -1;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen, nullptr);
        city = OwnMenuCity(*chosen);
        ASSERT_NE(city, nullptr) << "the player's realm holds a city";
        before = CorpsOf(*chosen);
        funds = chosen->GetTopForce()->GetFunds();
    });
    player.Meets(kNarrations);
    AddCityCommand(player, city, kDelegationCommand);
    // A realm with corps is asked what to do; one without forms a new
    // corps from the start.
    player.Add(
        "the delegation dialog", [] { return Active<COrderIninDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderIninDlg>();
            askContent = dialog.IsItemEnabled(COrderIninDlg::kContentButtonId) != 0;
            EXPECT_EQ(askContent, !before.empty());
            if (askContent) {
                Click(dialog, COrderIninDlg::kContentButtonId);
            }
        });
    player.Add(
        "the content dialog", [&] { return !askContent || Active<CIninNaiyouDlg>() != nullptr; },
        [&] {
            if (askContent) {
                Click(*Active<CIninNaiyouDlg>(), CIninNaiyouDlg::kNewButtonId);
            }
        });
    // With several cities to choose from the player checks them all; a
    // lone city is chosen already.
    player.Add(
        "a new corps", [] { return Active<COrderIninDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderIninDlg>();
            EXPECT_EQ(dialog.GetMode(), CIninNaiyouDlg::kNewCorps);
            pickCities = dialog.GetChosenCities().IsEmpty();
            if (pickCities) {
                Click(dialog, COrderIninDlg::kCitiesButtonId);
            }
        });
    // The list may open on its map; the player turns to the rows.
    player.Add(
        "the cities' list", [&] { return !pickCities || Active<CKeldListDlg>() != nullptr; },
        [&] {
            if (pickCities && Active<CKeldListDlg>()->IsMapViewShown() != 0) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kListId);
            }
        });
    player.Add(
        "the cities' rows",
        [&] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !pickCities || (list != nullptr && list->IsMapViewShown() == 0);
        },
        [&] {
            if (pickCities) {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                ASSERT_LE(list.GetRowCount(), CGameListDlg::kLineCount) << "every city has a line";
                for (int line = 0; line < list.GetShownLineCount(); ++line) {
                    Click(list, CGameListDlg::kFirstCheckBoxId + line);
                }
            }
        });
    player.Add(
        "the cities checked",
        [&] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !pickCities || (list != nullptr && list->GetRows().GetCounter(1) > 0 &&
                                   list->GetRows().GetCounter(1) == list->GetRowCount());
        },
        [&] {
            if (pickCities) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId);
            }
        });
    player.Add(
        "the cities chosen",
        [] {
            auto* dialog = Active<COrderIninDlg>();
            return dialog != nullptr && !dialog->GetChosenCities().IsEmpty();
        },
        [] {
            auto& dialog = *Active<COrderIninDlg>();
            ASSERT_NE(dialog.GetViceroy(), nullptr) << "an officer of the cities leads the corps";
            Click(dialog, COrderIninDlg::kPolicyButtonId);
        });
    player.Add(
        "the policy dialog", [] { return Active<CIninHoushinDlg>() != nullptr; },
        [] { Click(*Active<CIninHoushinDlg>(), CIninHoushinDlg::kDomesticButtonId); });
    player.Add(
        "the delegation ready",
        [] {
            auto* dialog = Active<COrderIninDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [&] {
            auto& dialog = *Active<COrderIninDlg>();
            EXPECT_EQ(dialog.GetPolicy(), CIninHoushinDlg::kDomestic);
            cities.assign(dialog.GetChosenCities().begin(), dialog.GetChosenCities().end());
            viceroy = dialog.GetViceroy();
            corpsFunds = dialog.GetCorpsFunds();
            Click(dialog, COrderDlg::kExecuteId);
        });
    player.Add(
        "the corps formed",
        [&] { return TurnWaitsOnTheMap() && CorpsOf(*chosen).size() > before.size(); },
        [&] {
            CForceData* corps = nullptr;
            for (CForceData* f : CorpsOf(*chosen)) {
                if (before.count(f) == 0) {
                    corps = f;
                }
            }
            ASSERT_NE(corps, nullptr);
            EXPECT_EQ(corps->GetLeader(), viceroy);
            EXPECT_EQ(corps->GetCorpsPolicy(), CIninHoushinDlg::kDomestic);
            for (CGameData* held : cities) {
                EXPECT_EQ(static_cast<CCityData*>(held)->GetForce(), corps) << "a chosen city";
            }
            EXPECT_EQ(corps->GetFunds(), corpsFunds);
            EXPECT_EQ(chosen->GetTopForce()->GetFunds(), funds - corpsFunds);
            PushCloseBox();
        });
    AddCloseBox(player, "after the delegation");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// ---- Forty days of a new game: the date, the seasons, the map's place ----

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
    // The run plays the world the start's seed deals, whatever the writing drew.
    game_srand(kStartSeed);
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

// Quitting from the panel's system menu offers its choices without a
// caption; the player's "中止" goes back to the turn.
TEST_F(EndToEnd, TheQuitChoiceHasNoCaption) {
    constexpr int kQuitFunction = 11007;
    CForceData* chosen = nullptr;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add("the player's first turn", TurnWaitsOnTheMap,
               [] { Click(Panel(), CKeldMainDlg::kFunctionButton); });
    player.Meets(kNarrations);
    player.Add(
        "the function menu", [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kQuitFunction); });
    player.Add(
        "the quit choice", [] { return Active<CSelectDlg>() != nullptr; },
        [] {
            auto& choice = *Active<CSelectDlg>();
            EXPECT_EQ(ShownText(choice.GetCaption()), "") << "no caption";
            ASSERT_GE(choice.GetChoiceCount(), 2);
            Click(choice, CSelectDlg::kFirstButtonId + choice.GetChoiceCount() - 1);
        });
    player.Add("back to the turn", TurnWaitsOnTheMap, [] { PushCloseBox(); });
    AddCloseBox(player, "after the quit choice");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// ---- What the screen shows of a dialog's object ----

// The pixel the object's sprite, drawn alone at its place, puts at (x, y)
// over a ground of |ground|; the screen is left as it was.
std::uint16_t AlonePixel(const CVisualObject& object, int x, int y, std::uint32_t ground) {
    const std::uint16_t saved = ScreenPixel(x, y);
    GetBackBuffer()->FillRect16(x, y, 1, 1, ground);
    int left = 0;
    int top = 0;
    object.GetScreenPos(&left, &top);
    object.GetSprite()->Draw(left, top, {x, y, x + 1, y + 1});
    const std::uint16_t drawn = ScreenPixel(x, y);
    std::uint8_t* p = GetBackBuffer()->GetPixelAddress(x, y);
    p[0] = static_cast<std::uint8_t>(saved & 0xFF);
    p[1] = static_cast<std::uint8_t>(saved >> 8);
    return drawn;
}

// The object is drawn and nothing covers it: wherever its sprite hides what
// lies under it (the same pixel over black and over white), the screen
// shows that pixel. Looked at every other pixel of its place.
void ExpectDrawnUncovered(const char* what, const CVisualObject* object) {
    SCOPED_TRACE(what);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetSprite(), nullptr);
    EXPECT_GE(object->layer_, 0) << "shown";
    DibRect area{};
    object->GetScreenRect(&area);
    int opaque = 0;
    int differing = 0;
    for (int y = std::max(area.top, 0); y < std::min<int>(area.bottom, CKeldDlg::kScreenHeight);
         y += 2) {
        for (int x = std::max(area.left, 0); x < std::min<int>(area.right, CKeldDlg::kScreenWidth);
             x += 2) {
            const std::uint16_t overBlack = AlonePixel(*object, x, y, 0x80000000u);
            if (overBlack != AlonePixel(*object, x, y, 0x80FFFFFFu)) {
                continue;
            }
            ++opaque;
            differing += ScreenPixel(x, y) != overBlack ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 0) << "the sprite draws something";
    EXPECT_EQ(differing, 0) << "of " << opaque << " pixels it draws";
}

// The object of |dialog| that shows |sprite|; null when none does.
CVisualObject* ObjectOf(CKeldDlg& dialog, const CDIB* sprite) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

// ---- A listed save whose body the load refuses ----

constexpr int kRefusedSlot = 2;
constexpr std::uint32_t kLoadOverChangedGameQuestion = 7926;

// The world as a save holds it: two worlds that save alike are alike.
std::vector<std::uint8_t> WorldBytes() {
    std::vector<std::uint8_t> bytes;
    SaveTablesToBuffer(bytes, "world");
    return bytes;
}

// The world saved into the slot by the game's own writer, its last chunk
// then renamed: the slot is listed by its header, and the load refuses the
// body.
void WriteRefusedSave(int slot) {
    ASSERT_TRUE(SaveGame(slot, "refused"));
    std::fstream file(GetSaveSlotPath(slot), std::ios::binary | std::ios::in | std::ios::out);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // The form's chunks follow its 12-byte head: an id, a size and the data,
    // padded to an even length. Each round steps over at least 8 bytes.
    constexpr std::size_t kFormHead = 12;
    std::size_t last = std::string::npos;
    for (std::size_t at = kFormHead; at + 8 <= bytes.size();) {
        last = at;
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i) {
            size =
                size << 8 | static_cast<std::uint8_t>(bytes[at + 4 + static_cast<std::size_t>(i)]);
        }
        at += 8 + size + (size & 1);
    }
    ASSERT_NE(last, std::string::npos);
    ASSERT_EQ(bytes.substr(last, 4), kSaveChunks.back().id);
    file.seekp(static_cast<std::streamoff>(last));
    file.write("none", 4);
    file.close();
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, slot)) << "the slot is listed";
}

// The game's box says the save could not be loaded, on its one button
// "關閉", while the world stays |world|; the player closes it.
void AddRefusalBox(Player& player, const std::string& where,
                   const std::vector<std::uint8_t>& world) {
    player.Add(
        "the refusal's box " + where, [] { return Active<CMessageDlg>() != nullptr; },
        [&world] {
            CMessageDlg& box = *Active<CMessageDlg>();
            EXPECT_EQ(ShownText(box.GetMessage()), CSaveLoadMenu::kLoadFailedText);
            ExpectDrawnUncovered("the box's text", ObjectOf(box, &box.GetMessage()));
            auto* button = dynamic_cast<CTextBtn*>(box.GetItemImage(CMessageDlg::kFirstButtonId));
            ASSERT_NE(button, nullptr);
            ASSERT_NE(button->GetCaption(), nullptr);
            EXPECT_EQ(ShownText(*button->GetCaption()), FixedTextOf(FixedTextId::kClose));
            // The button looks as its state says, its caption too.
            ExpectDrawnUncovered("the box's button",
                                 box.GetItemVisual(CMessageDlg::kFirstButtonId));
            EXPECT_EQ(box.IsItemShown(CMessageDlg::kFirstButtonId + 1), 0) << "one button";
            EXPECT_TRUE(WorldBytes() == world) << "the world as it was";
            Click(box, CMessageDlg::kFirstButtonId);
        });
}

// A listed save that the load refuses, chosen on the start-up screen and
// then from the running map's system menu: each time the game's box tells
// the player, and nothing changes, the running game to its last byte.
TEST_F(EndToEnd, ASaveTheLoadRefusesIsToldInTheGamesBoxAndNothingChanges) {
    CForceData* chosen = nullptr;
    std::vector<std::uint8_t> world;
    bool modified = false;
    const auto choose = [](CSaveLoadDlg& screen) {
        ASSERT_EQ(screen.GetPage(), 0);
        ASSERT_TRUE(screen.IsSlotPresent(kRefusedSlot));
        Click(screen, CSaveLoadDlg::kFirstSlotId + kRefusedSlot);
    };
    Player player;
    AddTitle(player);
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [&] {
            WriteRefusedSave(kRefusedSlot);
            world = WorldBytes();
            Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + 1);
        });
    player.Add(
        "the load screen", [] { return Showing(CSaveLoadDlg::kLayoutId); },
        [&] { choose(*Active<CSaveLoadDlg>()); });
    AddRefusalBox(player, "on the start-up screen", world);
    player.Add(
        "the start menu again", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [&] {
            EXPECT_FALSE(HasPendingGameMode());
            EXPECT_TRUE(WorldBytes() == world);
        },
        1);
    AddNewGame(player, chosen);
    player.Add("the new game playing", TurnWaitsOnTheMap, [&] {
        world = WorldBytes();
        modified = Document()->IsModified();
        Click(Panel(), CKeldMainDlg::kFunctionButton);
    });
    player.Meets(kNarrations);
    player.Add(
        "the function menu", [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kLoadFunction); });
    player.Add(
        "the map's load screen",
        [] {
            auto* screen = Active<CSaveLoadDlg>();
            return screen != nullptr && screen->GetMode() == CSaveLoadDlg::kModeLoad;
        },
        [&] { choose(*Active<CSaveLoadDlg>()); });
    // A changed game asks first whether to load over it.
    player.Add(
        "the changed game's question",
        [&] { return !modified || Active<CMessageDlg>() != nullptr; },
        [&] {
            if (modified) {
                EXPECT_EQ(ShownText(Active<CMessageDlg>()->GetMessage()),
                          FormatWorldMessage(
                              WorldMessage{kLoadOverChangedGameQuestion, {}, {kRefusedSlot + 1}}));
                Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
            }
        },
        1);
    AddRefusalBox(player, "over the map", world);
    player.Add("the turn goes on", TurnWaitsOnTheMap, [&] {
        EXPECT_TRUE(WorldBytes() == world) << "the running world as it was";
        EXPECT_EQ(Document()->IsModified(), modified);
        EXPECT_FALSE(WaitingPhase()->IsResumed()) << "no game was loaded";
        PushCloseBox();
    });
    AddCloseBox(player, "after the refused loads");

    PlayThrough(player);
    ASSERT_GE(asked_.size(), 3u);
    EXPECT_EQ(asked_.front(), CSaveLoadMenu::kLoadFailedText) << "the application's box";
    EXPECT_EQ(asked_[asked_.size() - 2], CSaveLoadMenu::kLoadFailedText);
}

// ---- The information lists ----

constexpr int kOfficersFunction = 11021;

// The officers' list of the panel's information menu, as the player opens
// it from the map.
void AddOfficersList(Player& player, const std::string& when) {
    player.Add("the information button " + when, TurnWaitsOnTheMap,
               [] { Click(Panel(), CKeldMainDlg::kInfoButton); });
    player.Meets(kNarrations);
    player.Add(
        "the information menu " + when, [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kOfficersFunction); });
}

// The cursor row of the list; -1 when it has none.
int CursorRow(CKeldListDlg& list) {
    for (int row = 0; row < list.GetRowCount(); ++row) {
        if ((list.GetRows().GetFlags(row) & kListRowCursor) != 0) {
            return row;
        }
    }
    return -1;
}

// A browsed list: its title plate names the list, its Cancel reads "關閉",
// both drawn.
void ExpectBrowsed(CKeldListDlg& list) {
    EXPECT_EQ(list.GetBrowseMode(), 1);
    auto* plate = dynamic_cast<CListDlgTitlePlate*>(list.GetItemImage(CKeldListDlg::kTitleId));
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(list.GetListTitle(), nullptr);
    EXPECT_EQ(ShownText(plate->GetTitle()), list.GetListTitle());
    ExpectDrawnUncovered("the title plate", list.GetItemVisual(CKeldListDlg::kTitleId));
    ASSERT_NE(list.GetButton(CKeldListDlg::kCancelId).GetCaption(), nullptr);
    EXPECT_EQ(ShownText(*list.GetButton(CKeldListDlg::kCancelId).GetCaption()),
              FixedTextOf(FixedTextId::kClose));
    ExpectDrawnUncovered("the close button", list.GetItemVisual(CKeldListDlg::kCancelId));
}

// The officers' list opened from the panel's information menu is browsed:
// it opens at its top, a picked officer's window closes back onto the list
// where the player left it, and the next opening starts at the top again.
TEST_F(EndToEnd, TheInformationListsAreBrowsedFromTheTopAndKeepTheirPlaceWhileBrowsing) {
    CForceData* chosen = nullptr;
    // The line the player picks, and the list's first row and the picked
    // row then.
    constexpr int kPickedLine = 2;
    auto place = std::make_shared<std::pair<int, int>>(-1, -1);
    auto picked = std::make_shared<const CGameData*>(nullptr);
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddOfficersList(player, "at the first turn");
    player.Add(
        "the officers' list", [] { return Active<CKeldListDlg>() != nullptr; },
        [] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            ExpectBrowsed(list);
            EXPECT_EQ(list.GetRowRange().GetFirst(), 0) << "the top";
            EXPECT_EQ(CursorRow(list), 0);
            ASSERT_GT(list.GetRowCount(), list.GetLineRoom()) << "rows to scroll";
            // A notch of the wheel over the rows scrolls them.
            DibRect rows{};
            list.GetItemVisual(CGameListDlg::kFirstLineId)->GetScreenRect(&rows);
            frontendtest::PushPointer(rows.left + 8, rows.top + 4);
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.windowID = keldtest::MainSdlWindowId();
            wheel.wheel.y = -1;
            wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            ASSERT_EQ(SDL_PushEvent(&wheel), 1);
        });
    player.Add(
        "the officers' list scrolled",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return list != nullptr && list->GetRowRange().GetFirst() > 0;
        },
        [place, picked] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            *place = {list.GetRowRange().GetFirst(), list.GetRowRange().GetFirst() + kPickedLine};
            *picked = list.GetRows().GetRecord(place->second);
            Click(list, CGameListDlg::kFirstLineId + kPickedLine);
        });
    // The window lies over the whole screen without being made the active
    // window.
    player.Add(
        "the officer's window", [] { return Running<CPersonInfoDlg>() != nullptr; },
        [picked] {
            CPersonInfoDlg& window = *Running<CPersonInfoDlg>();
            EXPECT_EQ(window.GetCurrentRecord(), *picked) << "the officer picked";
            Click(window, CInfoDlg::kCloseId);
        });
    player.Add(
        "the officers' list again", [] { return Active<CKeldListDlg>() != nullptr; },
        [place] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            ExpectBrowsed(list);
            EXPECT_EQ(list.GetRowRange().GetFirst(), place->first) << "where the player left it";
            EXPECT_EQ(CursorRow(list), place->second) << "on the officer picked";
            Click(list, CKeldListDlg::kCancelId);
        });
    AddOfficersList(player, "once more");
    player.Add(
        "the officers' list of the next command", [] { return Active<CKeldListDlg>() != nullptr; },
        [] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            ExpectBrowsed(list);
            EXPECT_EQ(list.GetRowRange().GetFirst(), 0) << "the top again";
            EXPECT_EQ(CursorRow(list), 0);
            Click(list, CKeldListDlg::kCancelId);
        });
    player.Add("back to the turn", TurnWaitsOnTheMap, [] { PushCloseBox(); });
    AddCloseBox(player, "after the lists");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

}  // namespace
}  // namespace apptest
