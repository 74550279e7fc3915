#pragma once
// Adjacency tables: which regional buildings, cities, corps and realms border
// one another. Five shared tables, each a matrix of area-to-area links built
// on first use and rebuilt after a change marked it dirty. A handle of the
// CGameDataAround family is cheap: it is made on the stack, asked and
// dropped; while any handle or the application holds a reference, the
// table's matrix is kept.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/typed_list.h"

// Row a lists the areas linked to area a from column 0 on, each once, never
// a itself; unused cells hold -1, so a row ends at its first -1.
struct AroundMatrix {
    int rows = 0;
    int cols = 0;
    std::vector<int32_t> cells;
};

// One shared table: dirty when it must be rebuilt before its next use, the
// number of live holders, and the matrix (none until first built).
struct AroundShare {
    int dirty = 0;
    int references = 0;
    std::unique_ptr<AroundMatrix> matrix;
};

// The five tables, in their order.
enum class AroundKind : int { kArea, kChiikiBuilding, kCity, kCorps, kForce };
inline constexpr int kAroundKindCount = 5;

AroundShare& GetAroundShare(AroundKind kind);
// The new reference count.
int AcquireShare(AroundShare& share, int n);
// At 0 or below the matrix is freed and the count becomes 0.
int ReleaseShare(AroundShare& share, int n);
// Marks the table for rebuilding; discard also frees the matrix now.
void InvalidateShare(AroundShare& share, bool discard);

// Null when either count is 0 or less; else every cell -1.
std::unique_ptr<AroundMatrix> NewMatrix(int rows, int cols);
// -1 for a null matrix or a cell outside it.
int MatrixCell(const AroundMatrix* matrix, int row, int col);
// Copies the overlapping cells; false when src does not fit in dst or
// either is null.
bool CopyMatrix(AroundMatrix* dst, const AroundMatrix* src);

class CGameDataAround {
public:
    virtual ~CGameDataAround();
    CGameDataAround(const CGameDataAround&) = delete;
    CGameDataAround& operator=(const CGameDataAround&) = delete;

    // Fills the list with the areas linked to the area, as records of the
    // list's table; the count. A dirty table is built anew first, and so is
    // a clean one when rebuild is set.
    int GetNeighbours(CKeldDataList& list, int area, bool rebuild);
    // Fills the matrix; the largest number of links in one row.
    int BuildMatrix(AroundMatrix& matrix);
    // Adds b to row a, once; longest grows to the row's length.
    void AddLink(AroundMatrix& matrix, int a, int b, int& longest) const;

    int GetElementCount() const { return elementCount_; }
    int GetAreaCount() const { return areaCount_; }

protected:
    CGameDataAround(AroundShare& share, CKeldDataList& scratch, int elementCount, int areaCount);

    virtual CGameData* GetElement(int i) const = 0;
    // -1 when the element has no area.
    virtual int GetAreaOf(const CGameData* element) const = 0;
    // Empties the list and adds the neighbours of element i; the count.
    virtual int CollectElementNeighbours(CKeldDataList& list, int i) const = 0;

private:
    AroundShare& share_;
    CKeldDataList& scratch_;
    int elementCount_;
    int areaCount_;
};

// Squares grouped into the areas of the regional buildings: buildings whose
// areas touch through open, usable squares are linked.
class CChiikiBuildingAround : public CGameDataAround {
public:
    CChiikiBuildingAround();
    // The square neighbours of square i (toward +x, +y, -x, -y) that can be
    // entered from it: the side toward each is open, and the neighbour is
    // neither fully closed nor water outside a harbour's area. Nothing when
    // square i itself is not usable.
    int CollectElementNeighbours(CKeldDataList& list, int i) const override;

protected:
    CGameData* GetElement(int i) const override;
    int GetAreaOf(const CGameData* element) const override;

private:
    CKeldDataList squares_;
};

// Regional buildings grouped by a record they belong to; neighbours are
// the buildings' own adjacency.
class CChiikiBuildingGroupAround : public CGameDataAround {
protected:
    CChiikiBuildingGroupAround(AroundShare& share, int areaCount);
    CGameData* GetElement(int i) const override;
    int CollectElementNeighbours(CKeldDataList& list, int i) const override;

private:
    CChiikiBuildingList buildings_;
    // Keeps the building table for as long as this handle lives.
    mutable CChiikiBuildingAround squares_;
};

// Buildings grouped by their city.
class CCityAround : public CChiikiBuildingGroupAround {
public:
    CCityAround();

protected:
    int GetAreaOf(const CGameData* element) const override;
};

// Buildings grouped by the force that holds them directly.
class CCorpsAround : public CChiikiBuildingGroupAround {
public:
    CCorpsAround();

protected:
    int GetAreaOf(const CGameData* element) const override;
};

// Buildings grouped by their realm (top force).
class CForceAround : public CChiikiBuildingGroupAround {
public:
    CForceAround();

protected:
    int GetAreaOf(const CGameData* element) const override;
};

// Marks the force and corps tables for rebuilding and the force's frontier
// row dirty (every row for an invalid force). Everything that changes the
// owner of a city or building calls it.
void InvalidateForceAdjacency(const CGameData* force);
// Marks all five tables and every frontier row, then recomputes the
// open-square shares. The loaders call it.
void InvalidateAllAdjacency();
// Of the cities and regional buildings 0..249: each valid one stores
// min(100, open squares x 100 / average) in bits 16..23 of its parameter
// word, the average taken over the valid ones. With an average of 0 every
// share is 0.
void RecomputeOpenSquareShares();
