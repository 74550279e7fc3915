// Input the player gives as one window gives way to the next, and the
// steps that give it: a Return pressed on a window and held while the
// player clicks that window away, repeating and released once the next one
// stands; a click whose button goes down while the next window is being
// built and comes up once it stands. Neither may choose anything in the
// window that follows: it stands on, and what the player then gives it
// chooses there.

#pragma once

#include <functional>
#include <string>

#include "tests/app/shell/end_to_end_player.h"

class CKeldDlg;

namespace apptest {

// Return as SDL reports it while the player holds it.
enum class KeyHeld { kPress, kRepeat, kRelease };
void PushReturn(KeyHeld held);
// The pointer over the item where Click aims, and its left button going
// down or coming up there.
void PushButtonOver(CKeldDlg& dialog, int id, bool down);

// The window a step waits for; null while it does not stand.
using WindowOnScreen = std::function<CKeldDlg*()>;
// What the player does to the window once it has stood the input given
// before it.
using ThenOnWindow = std::function<void(CKeldDlg&)>;

// Steps: Return pressed on the window |on| tells of and held while a click
// moves that window on; once the window |next| names stands, the key
// repeats and is released; |next| still stands after, and |then| is done on
// it. The step on |on| meets |onTheWay| (of OnTheWay) first.
void AddReturnHeldInto(Player& player, const std::string& name, std::function<bool()> on,
                       unsigned onTheWay, WindowOnScreen next, ThenOnWindow then);

// Steps: as the window |on| tells of closes (|closing| closes it), the
// left button goes down on it; once the window |next| names stands, the
// button comes up over its item |item|; it still stands after, and |then|
// is done on it.
void AddButtonReleasedInto(Player& player, const std::string& name, std::function<bool()> on,
                           std::function<void()> closing, WindowOnScreen next, int item,
                           ThenOnWindow then);

// Steps: from the step added now, the first window |next| names that is
// being built (before its modal loop) gets the left button going down over
// its item |item|, as the clock is read; once it stands, the button comes
// up there; it still stands after, and |then| is done on it. |before| is
// what the step added now does: it leads to |next|.
void AddClickPressedAsItOpens(Player& player, ProbeClock& clock, const std::string& name,
                              std::function<bool()> ready, std::function<void()> before,
                              unsigned onTheWay, WindowOnScreen next, int item, ThenOnWindow then);

}  // namespace apptest
