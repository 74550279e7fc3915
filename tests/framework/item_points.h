#pragma once
// Where a dialog's item takes the pointer, in the item's own picture and on
// the screen: the tests that click an item as a player would aim at it.

#include <algorithm>
#include <utility>

#include "framework/mem_dib.h"
#include "framework/visual_object.h"

// The bounds of the part of the item that takes the pointer, looked at
// every other pixel; left > right when no part does.
inline DibRect PointerArea(const CVisualObject& item) {
    DibRect area{};
    item.GetRect(&area);
    DibRect hit{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; y += 2) {
        for (int x = area.left; x < area.right; x += 2) {
            if (item.HitTest(x, y)) {
                hit = {std::min(hit.left, x), std::min(hit.top, y), std::max(hit.right, x),
                       std::max(hit.bottom, y)};
            }
        }
    }
    return hit;
}

// What turns a point of the item's window into a point of the screen.
inline std::pair<int, int> ScreenOffset(const CVisualObject& item) {
    int windowX = 0;
    int windowY = 0;
    int screenX = 0;
    int screenY = 0;
    item.GetWindowPos(&windowX, &windowY);
    item.GetScreenPos(&screenX, &screenY);
    return {screenX - windowX, screenY - windowY};
}
