// The whole program played as a player plays it: the real application on
// SDL's dummy drivers over the demo data, with a fake clock and a scratch
// user folder. A script runs at every pump pass, in the main loop and in
// every modal loop: it reads the object tree (the first pane's view, the
// modal dialog's layout and its items), clicks items at their centres with
// SDL events and compares the back buffer with the demo pictures it
// expects. The first run sets up and starts a new game, saves it and quits
// through the close box; the second run in the same folders loads that
// save from the start-up screen.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/force_menu_dlg.h"
#include "app/save_load_btn.h"
#include "app/save_load_dlg.h"
#include "app/select_scenario_dlg.h"
#include "app/startup_all_ok_dlg.h"
#include "app/startup_env_dlg.h"
#include "app/startup_main_dlg.h"
#include "app/startup_scene.h"
#include "app/startup_view.h"
#include "app/title_view.h"
#include "app/vesk_logo_view.h"
#include "commands/command_phase.h"
#include "framework/picture_bank.h"
#include "framework/pump_pass_hook.h"
#include "framework/text_engine.h"
#include "framework/visual_object.h"
#include "framework/wnd.h"
#include "game/flow/game_mode.h"
#include "game/flow/map_screen.h"
#include "game/flow/play_process.h"
#include "game/flow/root_process.h"
#include "game/messages/message_engine.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/order_data.h"
#include "game/world/record_lookup.h"
#include "game/world/save_file.h"
#include "game/world/unit_data.h"
#include "game/world/user_data_paths.h"
#include "game/world/world_tables.h"
#include "map/anime_arena.h"
#include "map/anime_queue.h"
#include "map/keld_map_data.h"
#include "map/mainmap_view.h"
#include "map/map_display_table.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "ui/game_list_dlg.h"
#include "ui/keld_list_dlg.h"
#include "ui/message_dlg.h"
#include "ui/motion_vo.h"
#include "ui/save_load_service.h"
#include "ui/text_entry_frame.h"
#include "ui/yes_no_edit_dlg.h"

namespace apptest {
namespace {

using frontendtest::PicturePixel;
using frontendtest::ScreenPixel;

// The note typed for the save.
constexpr const char* kNote = "e2enote";
constexpr int kSlot = 1;
constexpr std::uint32_t kLeaveChangedGameMessage = 7930;
constexpr std::uint32_t kQuitMessage = 7931;
// Passes a step may wait for its screen before the script gives up; far
// more than any screen takes to come.
constexpr int kPassLimit = 20000;
// Passes a screen must stay in place before the script acts on it: its
// first frames are drawn by then.
constexpr int kSettlePasses = 4;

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

// Time moves a millisecond at each reading; a probe may look at the
// program while a process waits for time without pumping (the logo at the
// close).
class ProbeClock : public platform::Clock {
public:
    std::uint32_t NowMs() const override {
        if (probe) {
            probe();
        }
        return ++now_;
    }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }

    std::function<void()> probe;

private:
    mutable std::uint32_t now_ = 100000;
};

// A step of the player: what must be on the screen, then what to do there.
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
    int settle;
};

// The steps in order, one taken at the pass its screen has stood still
// long enough. A step may open a modal loop; the passes of that loop take
// the steps that follow.
class Player {
public:
    // |settle| passes with |ready| true (and no fade running when more
    // than one) before |act|: a screen waits for its first frames, a game
    // mode is acted on at the first pass it is seen, before its process
    // takes a step.
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act,
             int settle = kSettlePasses) {
        steps_.push_back({std::move(name), std::move(ready), std::move(act), settle});
    }
    // The pass hook.
    void OnPass() {
        if (gaveUp_ || next_ >= steps_.size()) {
            return;
        }
        const Step& step = steps_[next_];
        if (!step.ready() || (step.settle > 1 && GetFadeState() != kFadeNone)) {
            settled_ = 0;
            if (++waited_ > kPassLimit) {
                gaveUp_ = true;
                ADD_FAILURE() << "the script waited in vain for: " << step.name << " (" << Screen()
                              << ")";
                VwPostQuitMessage(1);
            }
            return;
        }
        if (++settled_ < step.settle) {
            return;
        }
        waited_ = 0;
        settled_ = 0;
        ++next_;
        taken_.push_back(step.name);
        step.act();
    }
    bool Done() const { return next_ == steps_.size(); }
    const std::vector<std::string>& Taken() const { return taken_; }
    // What the screen shows, for a failure's message.
    static std::string Screen();

private:
    std::vector<Step> steps_;
    std::vector<std::string> taken_;
    std::size_t next_ = 0;
    int waited_ = 0;
    int settled_ = 0;
    bool gaveUp_ = false;
};

CKeldDlg* ActiveDialog() {
    return dynamic_cast<CKeldDlg*>(CWnd::FromHandle(VwGetActiveWindow()));
}

template <class D>
D* Active() {
    return dynamic_cast<D*>(ActiveDialog());
}

std::uint32_t LayoutOf(const CKeldDlg* dialog) {
    return dialog != nullptr && dialog->GetLayoutRecord() != nullptr ? dialog->GetLayoutRecord()->id
                                                                     : 0;
}

bool Showing(std::uint32_t layout) {
    return LayoutOf(ActiveDialog()) == layout;
}

CGameRootProcess* Root() {
    auto* doc =
        dynamic_cast<CKeldDoc*>(GetTheApp() != nullptr ? GetTheApp()->GetDocument() : nullptr);
    return doc != nullptr ? &doc->GetRootProcess() : nullptr;
}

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

// The root plays a game.
bool Playing() {
    CGameRootProcess* root = Root();
    return root != nullptr && dynamic_cast<CPlayProcess*>(root->GetActiveChild()) != nullptr;
}

CVOWindow* FirstPane() {
    CGameDoc* doc = GetTheApp() != nullptr ? GetTheApp()->GetDocument() : nullptr;
    return doc != nullptr ? doc->GetViewById(CGameDoc::kFirstPaneId) : nullptr;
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

std::string Player::Screen() {
    std::string s = Playing() ? "playing" : "not playing";
    if (CVOWindow* pane = FirstPane()) {
        s += ", first pane " + std::string(typeid(*pane).name());
    }
    if (CKeldDlg* dialog = ActiveDialog()) {
        s += ", dialog " + std::string(typeid(*dialog).name()) + " layout " +
             std::to_string(LayoutOf(dialog));
    }
    return s;
}

// The pointer moves over the item and clicks it at its centre: the centre
// of the part of its sprite that takes the pointer (a button's strip of
// looks takes it on the look shown).
void Click(CKeldDlg& dialog, int id) {
    CVisualObject* item = dialog.GetItemVisual(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    EXPECT_NE(dialog.IsItemEnabled(id), 0) << "item " << id;
    DibRect area{};
    item->GetRect(&area);
    DibRect hit{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; y += 2) {
        for (int x = area.left; x < area.right; x += 2) {
            if (item->HitTest(x, y)) {
                hit = {std::min(hit.left, x), std::min(hit.top, y), std::max(hit.right, x),
                       std::max(hit.bottom, y)};
            }
        }
    }
    ASSERT_LE(hit.left, hit.right) << "item " << id << " takes no pointer";
    int windowX = 0;
    int windowY = 0;
    int screenX = 0;
    int screenY = 0;
    item->GetWindowPos(&windowX, &windowY);
    item->GetScreenPos(&screenX, &screenY);
    const int x = (hit.left + hit.right) / 2 + screenX - windowX;
    const int y = (hit.top + hit.bottom) / 2 + screenY - windowY;
    frontendtest::PushPointer(x, y);
    keldtest::PushClick(x, y);
}

void ClickScreen(int x, int y) {
    frontendtest::PushPointer(x, y);
    keldtest::PushClick(x, y);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = keldtest::MainSdlWindowId();
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The window's close box, as the system reports it.
void PushCloseBox() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = keldtest::MainSdlWindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A picture that must show at a point nothing covers.
struct Shown {
    std::int32_t picture;
    std::uint32_t flags;
    int left, top;
    int x, y;
};

void ExpectShown(const char* where, std::initializer_list<Shown> pictures) {
    for (const Shown& s : pictures) {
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
constexpr Shown kTitlePlate = {CStartupDlg::kTitlePlatePicture, 0, 0, 0, 2, 2};

class EndToEnd : public KeldAppTest {
protected:
    void SetUp() override {
        KeldAppTest::SetUp();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        WriteSettings("PlayMovie=0\nFullScreen=0\n");
    }
    void TearDown() override {
        VwSetPumpPassHook({});
        probeClock_.probe = nullptr;
        KeldAppTest::TearDown();
    }

    // One run of the program to its end: its exit status.
    int RunProgram(Player& player) {
        app_ = std::make_unique<E2EApp>(KELD_DEMO_DATA_DIR, Settings(), log_);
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

    // The title shows its picture and goes on at a click.
    static void AddTitle(Player& player) {
        player.Add("title", PaneIs<CTitleView>, [] {
            ExpectShown("title", {{CTitleView::kBackground, 0, 0, 0, 0, 0}});
            ClickScreen(512, 384);
        });
    }
    // The start menu's new game with the first force of the list chosen as
    // the player's, up to the confirmation's start.
    static void AddNewGame(Player& player, CForceData*& chosen) {
        player.Add(
            "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
            [] {
                EXPECT_TRUE(PaneIs<CStartupView>()) << "the menu stands over the start-up view";
                Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId);
            });
        player.Add(
            "scenario chooser", [] { return Showing(CSelectScenarioDlg::kLayoutId); },
            [] {
                ExpectShown("chooser", {kTitlePlate});
                Click(*ActiveDialog(), CSelectScenarioDlg::kFirstButtonId);
            });
        player.Add(
            "force menu", [] { return Showing(CForceMenuDlg::kLayoutId); },
            [] {
                ExpectShown(
                    "force menu",
                    {kTitlePlate, {3726, 64, 496, 128, 1004, 600}, {3727, 64, 0, 96, 470, 130}});
                Click(*ActiveDialog(), CForceMenuDlg::kChooseForces);
            });
        player.Add(
            "the list of forces", [] { return Active<CKeldListDlg>() != nullptr; },
            [&chosen] {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                ASSERT_GT(list.GetRowCount(), 0);
                ASSERT_EQ(list.GetRows().GetCounter(1), 0) << "no player force before the choice";
                chosen = dynamic_cast<CForceData*>(
                    list.GetRows().GetRecord(list.GetRowRange().GetFirst()));
                ASSERT_NE(chosen, nullptr);
                Click(list, CGameListDlg::kFirstLineId);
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
                ExpectShown("environment", {kTitlePlate});
                Click(*ActiveDialog(), CStartupEnvDlg::kStartId);
            });
        player.Add(
            "confirmation", [] { return Showing(CStartupAllOKDlg::kLayoutId); },
            [] {
                ExpectShown("confirmation", {kTitlePlate});
                Click(*ActiveDialog(), CStartupAllOKDlg::kStartId);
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
    void ExpectClosedWithTheQuestion() {
        ASSERT_EQ(asked_.size(), 1u);
        ASSERT_EQ(questions_.size(), 2u);
        EXPECT_TRUE(asked_[0] == questions_[0] || asked_[0] == questions_[1]) << asked_[0];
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
    first.Add(
        "the new game playing", [] { return Playing() && ActiveDialog() == nullptr; },
        [&] {
            playing = true;
            ASSERT_NE(chosen, nullptr);
            EXPECT_NE(chosen->IsPlayerForce(), 0);
            EXPECT_EQ(chosen->GetPlayerNumber(), 0);
            // The call the system menu's save command makes; its screens
            // are played by the steps that follow.
            saved = platform::Service<ISaveLoadService>::Get().SaveGameToChosenSlot();
            PushCloseBox();
        },
        1);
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
    second.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] { Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + 1); });
    second.Add(
        "the load screen", [] { return Showing(CSaveLoadDlg::kLayoutId); },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            EXPECT_EQ(screen.GetMode(), CSaveLoadDlg::kModeStartupLoad);
            ASSERT_EQ(screen.GetPage(), 0);
            ASSERT_TRUE(screen.IsSlotPresent(kSlot));
            EXPECT_EQ(ShownText(screen.GetSlotButton(kSlot).GetText(CSaveLoadBtn::kNote)), kNote);
            Click(screen, CSaveLoadDlg::kFirstSlotId + kSlot);
        });
    // The world as the load left it, before the play takes a step.
    second.Add(
        "the loaded game's play asked for",
        [] { return ModeAfterTheScene() == kGameModeLoadedGame; },
        [&] { SaveTablesToBuffer(loaded, kNote); }, 1);
    second.Add("the loaded game playing", Playing, PushCloseBox, 1);
    AddCloseBox(second, "after the load");

    EXPECT_EQ(RunProgram(second), 0);
    EXPECT_TRUE(second.Done()) << "taken: " << second.Taken().size();
    EndProgram();
    ExpectClosedWithTheQuestion();
    ASSERT_EQ(loaded.size(), stream.size());
    EXPECT_TRUE(loaded == stream) << "the loaded world's save stream is the saved one";
}

// A field unit of the force that is not on the map, and a city of the map
// other than its home; null when the force has none.
CUnitData* FieldUnitOf(const CForceData* force) {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && !unit->HasMilitaryOrder() &&
            unit->GetTopForce() == force->GetTopForce()) {
            return unit;
        }
    }
    return nullptr;
}

CCityData* OtherCity(const CUnitData* unit) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city) && city != unit->GetHome()) {
            return city;
        }
    }
    return nullptr;
}

TEST_F(EndToEnd, TheNewGamesMapShowsItsCitiesAndUnitsAndPlaysTheTurnsMoves) {
    constexpr std::int32_t kBuildingTag = 20;
    constexpr std::int32_t kUnitTag = 21;
    CForceData* chosen = nullptr;
    CUnitData* marching = nullptr;
    CIntPoint setOut;
    CMainmapView* map = nullptr;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    // The order a player gives a unit in his first turn is given to the
    // world before the play begins.
    player.Add(
        "the new game's play asked for", [] { return ModeAfterTheScene() == kGameModeNewGame; },
        [&] {
            ASSERT_NE(chosen, nullptr);
            marching = FieldUnitOf(chosen);
            ASSERT_NE(marching, nullptr) << "the demo realms have field units";
            CCityData* target = OtherCity(marching);
            ASSERT_NE(target, nullptr);
            CShingunOrder march(target);
            march.SetType(CUnitData::kCommandMarch);
            marching->SetCurrentOrder(march);
            marching->UpdateRect();
            setOut = marching->CenterPoint();
        },
        1);
    player.Add(
        "the strategic map shown",
        [] { return Playing() && PaneIs<CMainmapView>() && ActiveDialog() == nullptr; },
        [&map] {
            map = dynamic_cast<CMainmapView*>(FirstPane());
            ASSERT_NE(map, nullptr);
            EXPECT_GT(CountTagged(*map, kBuildingTag), 0) << "cities in view";
        });
    // The player's force waits for its commands; the player ends its turn
    // at once, as the end-turn function does.
    player.Add(
        "the player's turn", [] { return WaitingPhase() != nullptr; },
        [] { WaitingPhase()->SetState(kStateFinish); }, 1);
    // The computer's forces act, and the turn's days are played on the map.
    player.Add(
        "the turn's days playing", [&map] { return map != nullptr && map->IsAnimeIdle() == 0; },
        [] {}, 1);
    player.Add(
        "the turn's days played", [&map] { return map->IsAnimeIdle() != 0; },
        [&] {
            EXPECT_TRUE(map->GetAnimeQueue().IsEmpty());
            EXPECT_EQ(AnimeArenaRemaining(), kAnimeArenaSize) << "the arena is free again";
            EXPECT_NE(marching->CenterPoint(), setOut) << "the unit marched";
            const CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(marching->GetIndex());
            EXPECT_NE(shown->GetDisplayFlags() & kDisplayShown, 0) << "and is on the map";
            // The flow's map screen takes the view to the unit, as a
            // command's scroll would.
            MapScreen().ScrollMapToObject(marching, false);
            EXPECT_GT(CountTagged(*map, kUnitTag), 0) << "the unit in view";
            PushCloseBox();
        },
        1);
    AddCloseBox(player, "after the turn");

    EXPECT_EQ(RunProgram(player), 0);
    EXPECT_TRUE(player.Done()) << "taken: " << player.Taken().size();
    EndProgram();
    ExpectClosedWithTheQuestion();
}

}  // namespace
}  // namespace apptest
