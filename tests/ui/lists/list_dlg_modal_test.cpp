// A person list over the persons of the full-size world, run modally on
// SDL's dummy video driver and driven by input events pushed into SDL's
// queue.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/lists/person_list.h"
#include "game/world/records/person_data.h"
#include "platform/window/sdl_window.h"
#include "tests/fixtures/full_world.h"
#include "tests/ui/list_dlg_fixture.h"

using namespace platform;
using keldtest::KeldDlgTest;
using listtest::TestListDlg;

namespace {

// This code goes into the setup as firstColumn, ahead of the abilities, so header 0 is the name
// and header 1 is the first ability, code 6.
constexpr int kNameCode = 5;
constexpr std::uint8_t kAbilities[] = {6, 7, 8, 9};
const ListColumnPage kAbilityPage[] = {{kAbilities, "Ab"}};

// The column arrays have static storage, so they outlive the setup that is returned here by value.
ListDlgSetup PersonSetup() {
    ListDlgSetup setup;
    setup.title = "Persons";
    setup.dialogId = 901;
    setup.columns = kAbilities;
    setup.firstColumn = kNameCode;
    setup.pages = kAbilityPage;
    return setup;
}

SDL_Window* Window() {
    return sys::GetSdlWindow(VwGetRealMainWnd());
}

// The event is queued and not yet handled when this returns. A failed ASSERT leaves this helper
// but not the test that called it.
void PushButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(Window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// With held set the motion carries the left button's mask, which is how a move during a drag is
// told from plain hovering.
void PushMotion(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(Window());
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Queues the press and the release as a pair. Apart from the window, state and keysym.sym, the key
// fields stay zero, modifiers included.
void PushKey(SDL_Keycode key) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(Window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

// The middle of an item's object on the screen.
SDL_Point Middle(TestListDlg& dialog, int id) {
    // Reads the rectangle at the time of the call, so the script steps call it when they run and
    // not when they are built.
    const DibRect rect = dialog.RectOf(id);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class PersonListTest : public KeldDlgTest {};

// The steps are stored first and act while DoModal runs. Effects of pushed events are read in a
// later step, once the loop has had its turn at the queue.
TEST_F(PersonListTest, HeaderClickKeysAndACheckBoxDragRunModally) {
    fixtures::FullWorld world(11);
    CPersonList persons;
    persons.SelectAll();
    // Fifteen lines are shown at once, so the range needs a sixteenth row before it can move down
    // by one.
    ASSERT_GT(persons.GetCount(), 15);
    // The order a stable sort by the first ability, largest first, gives.
    std::vector<CGameData*> expected(persons.begin(), persons.end());
    std::stable_sort(expected.begin(), expected.end(), [](CGameData* a, CGameData* b) {
        // The comparison must be strict: with >= equal values would break the ordering that
        // stable_sort requires.
        return a->GetSortValue(6) > b->GetSortValue(6);
    });

    // A maximum of ten leaves room for the four rows that the drag selects.
    TestListDlg dialog(persons, 10, PersonSetup(), kPersonCount);
    // Neither expectation accepts -1, so a step that did not run shows up as a failure.
    int firstAfterDown = -1;
    int focusAfterDown = -1;
    dialog.script.push_back([](TestListDlg& d) {
        const SDL_Point header = Middle(d, CGameListDlg::kFirstHeaderId + 1);
        PushMotion(header.x, header.y, false);
        PushButton(header.x, header.y, true);
        PushButton(header.x, header.y, false);
    });
    // Hovering is what brings the focus to the last line here; the Down key of the next step then
    // has to scroll.
    dialog.script.push_back([](TestListDlg& d) {
        const SDL_Point last = Middle(d, CGameListDlg::kFirstLineId + CGameListDlg::kLineCount - 1);
        PushMotion(last.x, last.y, false);
    });
    dialog.script.push_back([](TestListDlg&) { PushKey(SDLK_DOWN); });
    dialog.script.push_back([&](TestListDlg& d) {
        // Both values are taken before the press below starts the drag.
        firstAfterDown = d.GetRowRange().GetFirst();
        focusAfterDown = d.GetFocusedLine();
        const SDL_Point from = Middle(d, CGameListDlg::kFirstCheckBoxId + 0);
        PushMotion(from.x, from.y, false);
        PushButton(from.x, from.y, true);
    });
    dialog.script.push_back([](TestListDlg& d) {
        const SDL_Point over = Middle(d, CGameListDlg::kFirstCheckBoxId + 1);
        PushMotion(over.x, over.y, true);
    });
    // No event lands on the third box, yet its row is expected in the selection: the drag covers
    // the range between its ends.
    dialog.script.push_back([](TestListDlg& d) {
        const SDL_Point to = Middle(d, CGameListDlg::kFirstCheckBoxId + 3);
        PushMotion(to.x, to.y, true);
        PushButton(to.x, to.y, false);
    });
    dialog.script.push_back([](TestListDlg& d) {
        const SDL_Point ok = Middle(d, CKeldListDlg::kOkId);
        PushMotion(ok.x, ok.y, false);
        PushButton(ok.x, ok.y, true);
        PushButton(ok.x, ok.y, false);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(firstAfterDown, 1);
    EXPECT_EQ(focusAfterDown, CGameListDlg::kLineCount - 1);
    EXPECT_EQ(dialog.GetHeader(1).GetArrow(), CListColumnCtrl::kDescending);

    CKeldDataList shown;
    // The size is asserted because std::equal below reads that many elements from shown without
    // checking its end.
    ASSERT_EQ(dialog.GetSelection(shown, CListBaseDlg::kSelectAllRows),
              static_cast<int>(expected.size()));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), shown.begin()));
    // The drag over the first four shown lines selected their rows.
    CKeldDataList selected;
    ASSERT_EQ(dialog.GetSelection(selected, 1), 4);
    // The Down key scrolled the list by one, so boxes 0 to 3 stood beside rows 1 to 4.
    EXPECT_TRUE(std::equal(expected.begin() + 1, expected.begin() + 5, selected.begin()));
}

}  // namespace
