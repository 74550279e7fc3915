// The panel's menus played end to end: the quit choice of the function
// menu, and the information lists browsed.

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "framework/mem_dib.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "map/view/keld_main_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/info/info_dlg.h"
#include "ui/info/person_info_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_dlg_buttons.h"

namespace apptest {
namespace {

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
