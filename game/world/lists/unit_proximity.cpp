/*
 * Answers which units stand near a place from two sorted copies of one snapshot, taken in the
 * constructor. A query binary-searches the copy sorted by the coordinate it needs, walks right
 * until the window ends and tests what is left on each entry. The hits then go through Hand, which
 * puts them back in table order. Nothing refreshes the snapshot, so a unit that moves later is
 * still found at its old place.
 */
#include "game/world/lists/unit_proximity.h"

#include <algorithm>

#include "game/world/lists/unit_list.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

CUnitProximity::CUnitProximity() {
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (!IsValidData(unit)) {
            continue;
        }
        const CIntRect rect = unit->GetReachRect();
        byCentreX_.push_back({rect.CenterPoint(), rect, number, unit});
        // An empty rectangle does not count towards widest_, which sets how far left of a window
        // SelectRectsMeeting begins.
        if (!rect.IsEmpty()) {
            widest_ = std::max(widest_, rect.Width());
        }
    }
    byLeft_ = byCentreX_;
    std::stable_sort(byCentreX_.begin(), byCentreX_.end(),
                     [](const Place& a, const Place& b) { return a.centre.x < b.centre.x; });
    std::stable_sort(byLeft_.begin(), byLeft_.end(),
                     [](const Place& a, const Place& b) { return a.rect.left < b.rect.left; });
}

void CUnitProximity::SelectCentresIn(const CIntRect& window, CUnitList& out) const {
    std::vector<const Place*> found;
    auto it = std::lower_bound(byCentreX_.begin(), byCentreX_.end(), window.left,
                               [](const Place& p, int x) { return p.centre.x < x; });
    // The window is half-open: a centre on its left or top edge counts, one on its right or bottom
    // edge does not.
    for (; it != byCentreX_.end() && it->centre.x < window.right; ++it) {
        if (it->centre.y >= window.top && it->centre.y < window.bottom) {
            found.push_back(&*it);
        }
    }
    Hand(found, out);
}

void CUnitProximity::SelectRectsMeeting(const CIntRect& window, CUnitList& out) const {
    std::vector<const Place*> found;
    // A rectangle that meets the window starts at most the widest width
    // before it.
    auto it = std::lower_bound(byLeft_.begin(), byLeft_.end(), window.left - widest_,
                               [](const Place& p, int x) { return p.rect.left < x; });
    // With widest_ 5 and a window from 20 to 30 the walk covers left edges 15 to 29; a rectangle
    // starting at 14 ends by 19, short of the window.
    for (; it != byLeft_.end() && it->rect.left < window.right; ++it) {
        if (it->rect.Intersects(window)) {
            found.push_back(&*it);
        }
    }
    Hand(found, out);
}

// Empties the list even when nothing was found, so earlier contents never survive a query.
void CUnitProximity::Hand(std::vector<const Place*>& found, CUnitList& out) const {
    std::sort(found.begin(), found.end(),
              [](const Place* a, const Place* b) { return a->number < b->number; });
    out.RemoveAll();
    for (const Place* place : found) {
        out.AddTail(place->unit);
    }
}
