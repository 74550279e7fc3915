// Saving and loading played end to end: the player's turn played with the
// pointer, ended, saved, changed and loaded again; a listed save whose body
// the load refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/front/save_load_btn.h"
#include "app/front/save_load_dlg.h"
#include "app/front/save_load_menu.h"
#include "app/front/startup_main_dlg.h"
#include "commands/domestic/order_chouhei_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/command_phase.h"
#include "framework/mem_dib.h"
#include "framework/text_button.h"
#include "framework/visual_object.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/map_screen.h"
#include "game/world/files/save_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_messages.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_info_dib.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/rbutton_menu_dlg.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/dialogs/yes_no_edit_dlg.h"

namespace apptest {
namespace {

// ---- The player's turn played with the pointer ----

constexpr int kConscriptionCommand = kCommandMenuIdBase + 4;
constexpr int kTurnSaveSlot = 0;
constexpr const char* kTurnNote = "turn2";
constexpr std::uint32_t kEndTurnQuestion = 6012;
// The right-click menu of a click where nothing stands.
constexpr int kGroundMenu = 13;
constexpr std::uint32_t kLoadOverChangedGameQuestion = 7926;

// The world as a save holds it: two worlds that save alike are alike.
std::vector<std::uint8_t> WorldBytes() {
    std::vector<std::uint8_t> bytes;
    SaveTablesToBuffer(bytes, "world");
    return bytes;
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

// The sign of a number: -1, 0 or 1.
int SignOf(int n) {
    return (n > 0) - (n < 0);
}

// Steps that rest the pointer at the map's top, left and bottom-left
// edges in turn, each until the map has scrolled a strip that way (the
// view's centre moves by the signs of the edge's direction): the land is
// painted whole after each; the pointer then goes back to the middle.
void AddEdgeScrolls(Player& player) {
    struct Edge {
        const char* name;
        int x, y;
        int dx, dy;
    };
    static constexpr Edge kEdges[] = {{"top", 512, 2, 0, -1},
                                      {"left", 2, 384, -1, 0},
                                      {"bottom left", 2, CKeldDlg::kScreenHeight - 2, -1, 1}};
    auto centre = std::make_shared<CIntPoint>();
    for (const Edge& edge : kEdges) {
        player.Add(std::string("the pointer at the ") + edge.name + " edge", TurnWaitsOnTheMap,
                   [centre, edge] {
                       ShownMap()->GetViewCenter(centre.get());
                       frontendtest::PushPointer(edge.x, edge.y);
                   });
        player.Add(
            std::string("the map scrolled toward the ") + edge.name,
            [centre] {
                CIntPoint now;
                ShownMap()->GetViewCenter(&now);
                return TurnWaitsOnTheMap() && now != *centre;
            },
            [centre, edge] {
                CIntPoint now;
                ShownMap()->GetViewCenter(&now);
                EXPECT_EQ(SignOf(now.x - centre->x), edge.dx) << "toward the " << edge.name;
                EXPECT_EQ(SignOf(now.y - centre->y), edge.dy) << "toward the " << edge.name;
                EXPECT_EQ(UnpaintedLandPixels(), 0) << "scrolled toward the " << edge.name;
                frontendtest::PushPointer(CKeldDlg::kScreenWidth / 2, CKeldDlg::kScreenHeight / 2);
            },
            1);
    }
}

// The map shows |soldiers| as the city's garrison |when|: its map record,
// and the count on its plate in view.
void ExpectGarrisonShown(const char* when, const CCityData& city, int soldiers) {
    SCOPED_TRACE(when);
    const CKeldMapBuildingData* shown = MapDisplayTable::GetBuildingData(city.GetIndex());
    EXPECT_EQ(shown->GetSoldiers(), soldiers) << "the city's map record";
    const auto* plate = dynamic_cast<const CMapBuildingInfoDIB*>(PlateOf(shown));
    ASSERT_NE(plate, nullptr) << "the city's plate in view";
    EXPECT_EQ(ShownText(plate->GetCountText()), std::to_string(soldiers));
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
    std::int32_t firstDay = -1;
    std::string endTurnQuestion;
    std::int32_t savedDay = -1;
    int savedFunds = -1;
    int savedSoldiers = -1;
    std::vector<std::uint8_t> savedWorld;
    std::string loadQuestion;
    const auto turnForce = [] { return WaitingPhase()->GetForce(); };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    // The land is painted whole, at the first view and after the scrolls
    // of an edge (a strip each) and to a city (a jump). A left click on a
    // city of the player's realm opens its command menu.
    AddFirstTurnCity(player, chosen, city, [&] {
        EXPECT_EQ(UnpaintedLandPixels(), 0) << "the first view";
        firstDay = GetGameState().currentDay;
    });
    AddEdgeScrolls(player);
    // Where the city shares the point with other objects, the player says
    // which one he meant.
    AddObjectMenu(player, "the city", [&city] { return city; });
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
            EXPECT_EQ(UnpaintedLandPixels(), 0) << "at the city";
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
    AddNextTurn(player, firstDay, [&] {
        EXPECT_FALSE(WaitingPhase()->IsResumed());
        EXPECT_EQ(turnForce()->GetTopForce(), chosen->GetTopForce());
        EXPECT_TRUE(Document()->IsModified()) << "the ended turn changed the game";
        Click(Panel(), CKeldMainDlg::kFunctionButton);
    });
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
    // Saved: the player changes the world after the save, raising soldiers
    // in the city from its menu, which costs funds and shows on the city's
    // plate; the load from the ground's menu must bring back the saved world
    // and show it on the map.
    player.Add("the game saved", TurnWaitsOnTheMap, [&] {
        SaveHeader header;
        ASSERT_TRUE(ReadSaveHeader(header, kTurnSaveSlot)) << "the slot's file written";
        EXPECT_STREQ(header.name, kTurnNote);
        EXPECT_FALSE(Document()->IsModified()) << "a written save leaves the game unmodified";
        savedDay = GetGameState().currentDay;
        savedFunds = turnForce()->GetFunds();
        savedSoldiers = city->GetSoldiers();
        savedWorld = WorldBytes();
    });
    AddCityCommand(player, city, kConscriptionCommand);
    // With several officers the player sends the first of the list, which
    // sets the most soldiers the city may raise.
    AddOrderExecuted<COrderChouheiDlg>(
        player, "conscription", COrderChouheiDlg::kOfficersButton,
        [](const COrderChouheiDlg& dialog) { return dialog.GetAmount() == 0; });
    player.Add(
        "the soldiers raised",
        [&] { return TurnWaitsOnTheMap() && city->GetSoldiers() > savedSoldiers; },
        [&] {
            EXPECT_LT(turnForce()->GetFunds(), savedFunds) << "the conscription's cost";
            EXPECT_TRUE(Document()->IsModified()) << "the command changed the game";
        });
    player.Meets(kNarrations);
    AddBringIntoView(player, "the city raising soldiers", TurnWaitsOnTheMap,
                     [&city] { return city; });
    player.Add("the raised garrison on the city's plate", TurnWaitsOnTheMap, [&] {
        ExpectGarrisonShown("raised", *city, city->GetSoldiers());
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
    // The changed game asks first whether to load over it.
    player.Add(
        "the changed game's question", [] { return Active<CMessageDlg>() != nullptr; },
        [&] {
            loadQuestion = ShownText(Active<CMessageDlg>()->GetMessage());
            EXPECT_EQ(loadQuestion, FormatWorldMessage(WorldMessage{
                                        kLoadOverChangedGameQuestion, {}, {kTurnSaveSlot + 1}}));
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
    // The loaded game goes on in the saved turn of the player.
    player.Add(
        "the loaded game's turn", [] { return TurnWaitsOnTheMap() && WaitingPhase()->IsResumed(); },
        [&] {
            EXPECT_EQ(GetGameState().currentDay, savedDay);
            EXPECT_EQ(turnForce()->GetTopForce(), chosen->GetTopForce());
            EXPECT_EQ(turnForce()->GetFunds(), savedFunds) << "the saved funds are back";
            EXPECT_EQ(city->GetSoldiers(), savedSoldiers) << "the saved garrison is back";
            EXPECT_TRUE(WorldBytes() == savedWorld) << "the saved world to its last byte";
            EXPECT_FALSE(Document()->IsModified());
        });
    // The map shows the loaded world: the city's map record and plate hold
    // its saved garrison, not the raised one.
    AddBringIntoView(player, "the loaded city", TurnWaitsOnTheMap, [&city] { return city; });
    player.Add("the saved garrison on the city's plate", TurnWaitsOnTheMap, [&] {
        ExpectGarrisonShown("loaded", *city, savedSoldiers);
        PushCloseBox();
    });
    AddCloseBox(player, "after the load");

    PlayThrough(player);
    ASSERT_EQ(asked_.size(), 3u);
    EXPECT_EQ(asked_[0], endTurnQuestion);
    EXPECT_EQ(asked_[1], loadQuestion);
    ASSERT_EQ(questions_.size(), 2u);
    EXPECT_EQ(asked_[2], questions_[1]) << "the loaded game is unchanged: the plain quit question";
    EXPECT_TRUE(logoShown_);
}

// ---- A listed save whose body the load refuses ----

constexpr int kRefusedSlot = 2;

// The demo's first scenario saved into the slot by the game's own writer,
// its last chunk then renamed: the slot is listed by its header, and the
// load refuses the body.
void WriteRefusedSave(int slot) {
    demo::SetUpDemoScenario(0, demo::DemoShape());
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
    WriteRefusedSave(kRefusedSlot);
    Player player;
    AddTitle(player);
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [&] {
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

}  // namespace
}  // namespace apptest
