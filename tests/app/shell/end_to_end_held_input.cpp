/*
 * Scripts input held across a change of windows: Return or the right mouse button goes down while
 * one window is up and comes up once the next one has appeared. The functions only add steps to
 * the Player; the pushes and checks run when it takes them. The step that first sees the next
 * window keeps its pointer, and the closing step hands that window to the caller's check only
 * while the same one is still found.
 */
#include "tests/app/shell/end_to_end_held_input.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "framework/visual_object.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/framework/item_points.h"
#include "ui/dialogs/keld_dlg.h"

namespace apptest {

namespace {

// Where the player moved the window on while he held the key: the
// middle of the screen, which every window of these plays covers.
constexpr int kMoveOnX = CKeldDlg::kScreenWidth / 2;
constexpr int kMoveOnY = CKeldDlg::kScreenHeight / 2;

// The window standing, the one the earlier step found.
bool StillStands(const WindowOnScreen& next, const CKeldDlg* found) {
    // Compares identity, so a second window of the same kind opened in place of the first does not
    // count.
    return found != nullptr && next() == found;
}

// The pointer over the item where Click aims, and its right button going
// down or coming up there.
void PushRightButtonOver(CKeldDlg& dialog, int id, bool down) {
    CVisualObject* item = dialog.GetItemVisual(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    const DibRect hit = PointerArea(*item);
    ASSERT_LE(hit.left, hit.right) << "item " << id << " takes no pointer";
    // The item's area is moved to screen coordinates by its offset: an area from 10 to 29 across
    // with dx 100 gives x = 19 + 100 = 119.
    const auto [dx, dy] = ScreenOffset(*item);
    const int x = (hit.left + hit.right) / 2 + dx;
    const int y = (hit.top + hit.bottom) / 2 + dy;
    ASSERT_TRUE(OnScreen(x, y));
    frontendtest::PushPointer(x, y);
    keldtest::PushButton(x, y, SDL_BUTTON_RIGHT, down);
}

}  // namespace

void PushReturn(KeyHeld held) {
    keldtest::PushHeldKey(SDLK_RETURN, SDL_SCANCODE_RETURN, held);
}

// Pushes no press of its own, so an earlier step must have left Return down, as AddReturnHeldInto
// does.
void AddReturnReleasedOn(Player& player, const std::string& window, WindowOnScreen next,
                         ThenOnWindow then) {
    // Shared between both steps' callbacks, which outlive this call.
    auto found = std::make_shared<CKeldDlg*>(nullptr);
    player.Add(
        window + ", the key repeating and released", [next] { return next() != nullptr; },
        [found, next] {
            *found = next();
            for (int i = 0; i < 3; ++i) {
                PushReturn(KeyHeld::kRepeat);
            }
            PushReturn(KeyHeld::kRelease);
        });
    player.Add(
        window + " stands on after the release",
        [found, next] { return StillStands(next, *found); }, [found, then] { then(**found); });
}

void AddReturnHeldInto(Player& player, const std::string& name, std::function<bool()> on,
                       unsigned onTheWay, WindowOnScreen next, ThenOnWindow then) {
    player.Add(name + ": Return pressed and held, the window moved on by a click", std::move(on),
               [] {
                   PushReturn(KeyHeld::kPress);
                   keldtest::PushClick(kMoveOnX, kMoveOnY);
               });
    // The screens named in onTheWay may differ from one play to another, so they are met here
    // rather than added as steps.
    player.Meets(onTheWay);
    AddReturnReleasedOn(player, name + ": the next window", std::move(next), std::move(then));
}

void AddRightButtonReleasedInto(Player& player, const std::string& name, std::function<bool()> on,
                                std::function<void()> closing, WindowOnScreen next, int item,
                                ThenOnWindow then) {
    auto found = std::make_shared<CKeldDlg*>(nullptr);
    player.Add(name + ": the window closing, the right button pressed on it", std::move(on),
               [closing] {
                   closing();
                   // Pushed after closing() in the same step, with no release, so the button is
                   // still down when the next window comes.
                   keldtest::PushButton(kMoveOnX, kMoveOnY, SDL_BUTTON_RIGHT, true);
               });
    player.Add(
        name + ": the next window, the right button released over it",
        [next] { return next() != nullptr; },
        [found, next, item] {
            *found = next();
            PushRightButtonOver(**found, item, false);
        });
    player.Add(
        name + ": the next window stands on after the release",
        [found, next] { return StillStands(next, *found); }, [found, then] { then(**found); });
}

}  // namespace apptest
