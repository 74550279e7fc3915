// Input given in play as one window gives way to the next: a Return pressed
// on a narration of the first turn and held while the player moves it on
// with a click and ends the turn, repeating and released over the end-turn
// question, answers nothing there; the player's click then answers it.

#include <gtest/gtest.h>

#include "game/world/records/force_data.h"
#include "map/view/keld_main_dlg.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_held_input.h"
#include "tests/app/shell/end_to_end_map.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/narration_dlg.h"

namespace apptest {
namespace {

TEST_F(EndToEnd, AReturnHeldFromANarrationAnswersNotTheEndTurnQuestion) {
    CForceData* chosen = nullptr;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    player.Add(
        "a narration of the first turn: Return pressed and held, the narration moved on",
        [] {
            const auto* narration = Active<CNarrationDlg>();
            return narration != nullptr && narration->IsReady();
        },
        [] {
            PushReturn(KeyHeld::kPress);
            ClickScreen(CKeldDlg::kScreenWidth / 2, CKeldDlg::kScreenHeight / 2);
        });
    player.Add("進行, the key held", TurnWaitsOnTheMap,
               [] { Click(Panel(), CKeldMainDlg::kProceedButton); });
    player.Meets(kNarrations);
    // The question answered no.
    AddReturnReleasedOn(
        player, "the end-turn question", [] { return Active<CMessageDlg>(); },
        [](CKeldDlg& question) { Click(question, CMessageDlg::kFirstButtonId + 1); });
    player.Add("the turn waits on", TurnWaitsOnTheMap, [] { PushCloseBox(); });
    AddCloseBox(player, "after the question");
    PlayThrough(player);
    // The end-turn question, answered once, and the close's.
    ExpectClosedWithTheQuestion(1);
}

}  // namespace
}  // namespace apptest
