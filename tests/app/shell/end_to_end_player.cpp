/*
 * Finds what the game has in front through the active window and the application's document, and
 * turns a test player's clicks, keys and text into queued input. The lookups give null, zero or
 * false when a link of the chain is missing, so a step's ready test can poll them while the
 * program starts or closes. Clicks go from an item's own coordinates to screen coordinates and end
 * in PushScreenClick. While a step waits, Player::OnPass calls AnswerOnTheWay, which uses the same
 * lookups and clicks to dismiss the windows that step allows.
 */
#include "tests/app/shell/end_to_end_player.h"

#include <string>
#include <typeinfo>

#include "app/shell/keld_doc.h"
#include "commands/decisions/order_shoguu_dlg.h"
#include "framework/document.h"
#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/visual_object.h"
#include "game/flow/turns/play_process.h"
#include "game/flow/turns/root_process.h"
#include "scenes/duel/ikki_message_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/framework/item_points.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/select_dlg.h"

namespace apptest {

CKeldDlg* ActiveDialog() {
    return dynamic_cast<CKeldDlg*>(CWnd::FromHandle(VwGetActiveWindow()));
}

std::uint32_t LayoutOf(const CKeldDlg* dialog) {
    // A dialog without a record also gives 0, so Showing(0) holds with no dialog in front.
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

bool Playing() {
    CGameRootProcess* root = Root();
    // With no active child the cast yields null, which counts as not playing.
    return root != nullptr && dynamic_cast<CPlayProcess*>(root->GetActiveChild()) != nullptr;
}

CVOWindow* FirstPane() {
    CGameDoc* doc = GetTheApp() != nullptr ? GetTheApp()->GetDocument() : nullptr;
    return doc != nullptr ? doc->GetViewById(CGameDoc::kFirstPaneId) : nullptr;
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

bool OnScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < CKeldDlg::kScreenWidth && y < CKeldDlg::kScreenHeight;
}

void PushScreenClick(int x, int y, Uint8 button) {
    ASSERT_TRUE(OnScreen(x, y)) << "a click at (" << x << ", " << y << ") is off the screen";
    frontendtest::PushPointer(x, y);
    keldtest::PushClick(x, y, button);
}

void Click(CKeldDlg& dialog, int id) {
    CVisualObject* item = dialog.GetItemVisual(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    EXPECT_NE(dialog.IsItemEnabled(id), 0) << "item " << id;
    // The area is in the item's own coordinates, its right and bottom edges included; left past
    // right means it is empty.
    const DibRect hit = PointerArea(*item);
    ASSERT_LE(hit.left, hit.right) << "item " << id << " takes no pointer";
    const auto [dx, dy] = ScreenOffset(*item);
    ASSERT_TRUE(OnScreen(hit.left + dx, hit.top + dy) && OnScreen(hit.right + dx, hit.bottom + dy))
        << "item " << id << " takes the pointer at (" << hit.left + dx << ", " << hit.top + dy
        << ")-(" << hit.right + dx << ", " << hit.bottom + dy << "), not all on the screen";
    // With left 10, right 20 and dx 100 the click lands at x = 15 + 100 = 115.
    PushScreenClick((hit.left + hit.right) / 2 + dx, (hit.top + hit.bottom) / 2 + dy);
}

void Player::AnswerOnTheWay(unsigned onTheWay) {
    CKeldDlg* dialog = ActiveDialog();
    auto* found =
        (onTheWay & kFoundPerson) != 0 ? dynamic_cast<COrderZaiyaTouyouDlg*>(dialog) : nullptr;
    auto* choice = (onTheWay & kLastChoice) != 0 ? dynamic_cast<CSelectDlg*>(dialog) : nullptr;
    auto* narration =
        (onTheWay & kNarrations) != 0 && dynamic_cast<CIkkiMessageDlg*>(dialog) == nullptr
            ? dynamic_cast<CNarrationDlg*>(dialog)
            : nullptr;
    // Without choices the last button's id would come out as kFirstButtonId - 1.
    if (choice != nullptr && choice->GetChoiceCount() == 0) {
        choice = nullptr;
    }
    // An unready narration counts as nothing standing, so its settling passes start only once it
    // is ready.
    if (narration != nullptr && !narration->IsReady()) {
        narration = nullptr;
    }
    CKeldDlg* standing = found != nullptr    ? static_cast<CKeldDlg*>(found)
                         : choice != nullptr ? static_cast<CKeldDlg*>(choice)
                                             : narration;
    // Called even with null: that resets the count and forgets the last window answered. A window
    // that stays is answered once, at its fourth pass.
    if (!answer_.Due(standing)) {
        return;
    }
    if (found != nullptr) {
        Click(*found, COrderDlg::kCancelId);
    } else if (choice != nullptr) {
        Click(*choice, CSelectDlg::kFirstButtonId + choice->GetChoiceCount() - 1);
    } else {
        keldtest::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    }
}

void ClickCaption(CKeldDlg& dialog, int id) {
    CVisualObject* item = dialog.GetItemVisual(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    DibRect area{};
    item->GetRect(&area);
    const int x = (area.left + area.right) / 2;
    const int y = (area.top + area.bottom) / 2;
    // HitTest is asked in the item's own coordinates, before the screen offset is added.
    ASSERT_TRUE(item->HitTest(x, y)) << "item " << id << " takes no pointer at its caption";
    const auto [dx, dy] = ScreenOffset(*item);
    PushScreenClick(x + dx, y + dy);
}

void ClickScreen(int x, int y) {
    PushScreenClick(x, y);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = keldtest::MainSdlWindowId();
    // Text longer than the event's fixed buffer is cut to fit, terminator included.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushCloseBox() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = keldtest::MainSdlWindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace apptest
