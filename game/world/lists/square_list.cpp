/*
 * Picks map squares by predicate, by map object, by exclusion and by shape around a centre. The
 * static predicates and keys get one element through the ListContext, and those that need a flag,
 * range, reference or point take it from a helper argument or by casting the context to a richer
 * query type, so the caller must pass the matching query. The filling methods work on the list
 * itself and return its whole count, which with append includes the squares it already held.
 */
#include "game/world/lists/square_list.h"

#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Square parameter 3: the height the map shows.
constexpr int kHeightCode = 3;
// Land and water speed of the route-days question.
constexpr int kRouteSpeed = 10;

CSquareData* Square(ListContext* context) {
    return DowncastIfValid<CSquareData>(context->item);
}

// Fails a flagged square only when its building is valid and vacant. A flagged square without a
// valid building still passes, while an element that is no valid square gives 0.
int IsNotVacantSiteOf(ListContext* context, uint16_t flag) {
    const CSquareData* square = Square(context);
    if (square == nullptr) {
        return 0;
    }
    if ((square->GetFlags() & flag) == 0) {
        return 1;
    }
    const CChiikiBuildingData* building = square->GetBuilding();
    return IsValidData(building) && building->IsVacant() ? 0 : 1;
}

struct Offset {
    int dx;
    int dy;
};

}  // namespace

CSquareList::CSquareList() : CKeldDataList(&IsRecordOf<CSquareData>) {}

CGameData* CSquareList::GetTableRecord(int i) const {
    return GetSquareData(i);
}

int CSquareList::GetTableSize() const {
    return kSquareCount;
}

int CSquareList::IsNotVacantSiteOfFlag0(ListContext* context) {
    return IsNotVacantSiteOf(context, CSquareData::kFlagWorkSite);
}

int CSquareList::IsNotVacantSiteOfFlag12(ListContext* context) {
    return IsNotVacantSiteOf(context, CSquareData::kFlagEastWestSite);
}

int CSquareList::IsNotVacantSiteOfFlag13(ListContext* context) {
    return IsNotVacantSiteOf(context, CSquareData::kFlagNorthSouthSite);
}

int CSquareList::IsHigherRockInRange(ListContext* context) {
    const CSquareData* square = Square(context);
    const auto* query = static_cast<ListQueryRef*>(context);
    const CSquareData* ref = DowncastIfValid<CSquareData>(query->ref);
    if (square == nullptr || ref == nullptr) {
        return 0;
    }
    const int distance = square->DistanceTo(ref);
    // Both range ends count, but the height test is strict: against a reference of height 3, a
    // rock square of height 3 fails and one of height 4 passes.
    return query->lo <= distance && distance <= query->hi &&
           square->GetTerrainClass() == CSquareData::kRock &&
           ref->GetParam(kHeightCode) < square->GetParam(kHeightCode);
}

int CSquareList::RouteDaysInRange(ListContext* context) {
    const CSquareData* square = Square(context);
    if (square == nullptr) {
        return 0;
    }
    const auto* query = static_cast<ListQueryPoint*>(context);
    const int days =
        RouteDaysBetweenPoints(query->point, square->GetSubGridCentre(), kRouteSpeed, kRouteSpeed);
    return query->lo <= days && days <= query->hi ? 1 : 0;
}

// An invalid element gets 0, the same key as square 0, so the key alone does not tell them apart.
int CSquareList::KeyIndex(ListContext* context) {
    const CSquareData* square = Square(context);
    return square != nullptr ? square->GetIndex() : 0;
}

int CSquareList::AddSquaresOf(const CMapObjectData* object, bool append) {
    if (!append) {
        RemoveAll();
    }
    if (!IsValidData(object)) {
        return GetCount();
    }
    CIntRect rect;
    object->GetSquareRect(rect);
    // Right and bottom are exclusive: left 4 and right 7 cover columns 4, 5 and 6.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (CSquareData* square = GetSquareAtXY(x, y); square != nullptr) {
                AddTail(square);
            }
        }
    }
    return GetCount();
}

int CSquareList::AddSquaresOfAll(const CKeldDataList& objects, bool append) {
    if (!append) {
        RemoveAll();
    }
    for (CGameData* record : objects) {
        // Append is true here because the list was emptied once above; passing the caller's false
        // would leave only the last object's squares.
        AddSquaresOf(DowncastIfValid<CMapObjectData>(record), true);
    }
    return GetCount();
}

int CSquareList::SelectComplementOf(CKeldDataList& list) {
    RemoveAll();
    // Nothing is excluded, so the complement is the whole table.
    if (list.IsEmpty()) {
        return SelectAll();
    }
    // This reorders the caller's list; the marks made below do not depend on the order.
    list.SortByKey(&KeyIndex, kSortAscending);
    // One mark per table index lets the second loop test membership without searching the list,
    // and duplicates merely set the same mark again.
    std::vector<bool> held(kSquareCount, false);
    for (const CGameData* record : list) {
        const CSquareData* square = DowncastIfValid<CSquareData>(record);
        if (square != nullptr && square->GetIndex() >= 0 && square->GetIndex() < kSquareCount) {
            held[static_cast<size_t>(square->GetIndex())] = true;
        }
    }
    for (int i = 0; i < kSquareCount; ++i) {
        CGameData* square = GetTableRecord(i);
        if (!held[static_cast<size_t>(i)] && IsAcceptedRecord(square)) {
            AddTail(square);
        }
    }
    return GetCount();
}

// Builds the shape in layers: centre, horizontal pair, vertical pair, diagonals, then an outer
// strip on two sides. Shapes 10, 12 and 14 end as a vertical line of three and 11, 13 and 15 as a
// horizontal one, while 0 to 9 and 16 fill at least the 3 by 3 block.
int CSquareList::AddShapeAround(int shape, const CSquareData* square, bool append) {
    if (!append) {
        RemoveAll();
    }
    if (!IsValidData(square)) {
        return GetCount();
    }
    int x = 0;
    int y = 0;
    square->GetGridXY(x, y);
    const auto add = [this, x, y](Offset d) {
        const int px = x + d.dx;
        const int py = y + d.dy;
        // Off the map a point would name a square of another row.
        if (px >= 0 && px < GetMapWidth() && py >= 0 && py < GetMapHeight()) {
            AddTail(GetSquareAtXY(px, py));
        }
    };
    add({0, 0});
    if (shape != 10 && shape != 12 && shape != 14) {
        add({1, 0});
        add({-1, 0});
    }
    if (shape != 11 && shape != 13 && shape != 15) {
        add({0, -1});
        add({0, 1});
    }
    if ((shape >= 0 && shape <= 9) || shape == 16) {
        for (const Offset d : {Offset{1, -1}, Offset{1, 1}, Offset{-1, 1}, Offset{-1, -1}}) {
            add(d);
        }
    }
    // Shape 4 grows the block of nine to 3 wide by 5 high, and shape 5 to 5 wide by 3 high,
    // fifteen squares each when all lie on the map.
    if (shape == 4) {
        for (const Offset d : {Offset{-1, -2}, Offset{0, -2}, Offset{1, -2}, Offset{1, 2},
                               Offset{0, 2}, Offset{-1, 2}}) {
            add(d);
        }
    } else if (shape == 5) {
        for (const Offset d : {Offset{2, -1}, Offset{2, 0}, Offset{2, 1}, Offset{-2, 1},
                               Offset{-2, 0}, Offset{-2, -1}}) {
            add(d);
        }
    }
    return GetCount();
}
