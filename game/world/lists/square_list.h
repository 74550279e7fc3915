#pragma once
// The typed list of map squares, for map placement and field works: the
// squares under map objects, the squares not in a list, and the shapes that
// field works occupy around a square.

#include "game/world/records/data_list.h"

class CMapObjectData;
class CSquareData;

class CSquareList : public CKeldDataList {
public:
    CSquareList();

    // GetSquareData; the whole square table.
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // --- Predicates and keys (element as CSquareData) ----------------------
    // 1 unless the square carries the flag and its regional building is a
    // valid, vacant site.
    static int IsNotVacantSiteOfFlag0(ListContext* context);
    static int IsNotVacantSiteOfFlag12(ListContext* context);
    static int IsNotVacantSiteOfFlag13(ListContext* context);
    // Ref square with range: a rock square at that distance, higher than
    // the reference.
    static int IsHigherRockInRange(ListContext* context);
    // Point with range: the route days (speed 10 on land and water) from
    // the point to the square's centre.
    static int RouteDaysInRange(ListContext* context);
    static int KeyIndex(ListContext* context);

    // --- Selections (the count) ------------------------------------------------
    // The squares of the object's occupied rectangle, row by row from the
    // top, each row from the left; empties first unless append.
    int AddSquaresOf(const CMapObjectData* object, bool append);
    int AddSquaresOfAll(const CKeldDataList& objects, bool append);
    // Every square of the table that the list does not hold, in index order;
    // the list itself ends up sorted by square index.
    int SelectComplementOf(CKeldDataList& list);
    // The square and its neighbours in the shape (0..16): the field-work
    // orders use shape = command code - 34. Points off the map are left out.
    int AddShapeAround(int shape, const CSquareData* square, bool append);
};
