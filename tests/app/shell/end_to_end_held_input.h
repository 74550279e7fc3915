// Input the player gives as one window gives way to the next, and the
// steps that give it: a Return pressed on a window and held while the
// player clicks that window away, repeating and released once the next one
// stands; a right button pressed on a window as it closes and released once
// the next one stands. Neither may choose anything in the window that
// follows (a right release alone cancels a window it was pressed on): it
// stands on, and what the player then gives it chooses there.

#pragma once

#include <functional>
#include <string>

#include "tests/app/shell/end_to_end_player.h"
#include "tests/framework/sdl_events.h"

class CKeldDlg;

namespace apptest {

// Return as SDL reports it while the player holds it.
using keldtest::KeyHeld;
void PushReturn(KeyHeld held);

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

// Steps: once the window |next| names stands, the Return held on the
// windows before it repeats and is released; |next| still stands after,
// and |then| is done on it. |window| names it in the steps.
void AddReturnReleasedOn(Player& player, const std::string& window, WindowOnScreen next,
                         ThenOnWindow then);

// Steps: as the window |on| tells of closes (|closing| closes it), the
// right button goes down on it; once the window |next| names stands, the
// button comes up over its item |item|; it still stands after, and |then|
// is done on it.
void AddRightButtonReleasedInto(Player& player, const std::string& name, std::function<bool()> on,
                                std::function<void()> closing, WindowOnScreen next, int item,
                                ThenOnWindow then);

}  // namespace apptest
