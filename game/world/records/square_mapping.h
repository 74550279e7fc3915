#pragma once
// Reach and route maps over a window of squares around their source: a
// city's territory (every square within 8 steps) and the path that falling
// rocks roll from a building.

#include <cstdint>
#include <vector>

#include "game/world/records/game_data_mapping.h"
#include "game/world/records/geometry.h"

class CKeldDataList;
class CSquareData;

class CSquareMapping : public CGameDataMapping {
public:
    // The window is the source's squares (a map object's occupied squares,
    // or a square) widened by limit on every side and clipped to the map;
    // an invalid source, or a map object that is not placed, gives no
    // window and no nodes.
    CSquareMapping(CGameData* source, CGameData* target, int limit);

    // Empty (all -1) without a source.
    const CIntRect& GetWindow() const { return window_; }

protected:
    // The base, then the step of every node from its square.
    void InitNodes(MappingNode* nodes, int count) override;
    // A map object: its occupied squares, first its centre square. A
    // square: the squares of the building standing on it, else the square
    // alone; first the square itself.
    void FindNodes(MappingNodeList& list, int& first, const CGameData* object) override;
    // Right, down, left, up within the window.
    void GetNeighbours(MappingNodeList& list, int i) override;
    CGameData* ObjectOfKey(int key) const override;
    int KeyOfObject(const CGameData* object) const override;
    // The square number of node i; -1 outside the array.
    int KeyOfNode(int i) const override;
    // The node of a square; -1 outside the window.
    int NodeOfKey(int key) const override;
    // Sets the node's step (and cost kMappingImpassable when it can never
    // be entered); the square is null for a number outside the table.
    virtual void StepCostOfSquare(MappingNode& node, const CSquareData* square) = 0;

private:
    CSquareMapping(const CIntRect& window, CGameData* source, CGameData* target, int limit);

    CIntRect window_;
};

// Every square within 8 steps of the source over open squares.
class CNekketsuRangeMapping : public CSquareMapping {
public:
    explicit CNekketsuRangeMapping(CGameData* source);

protected:
    // 1; never a square closed on all sides or one a building stands on
    // (neither vacant nor under construction).
    void StepCostOfSquare(MappingNode& node, const CSquareData* square) override;
};

// The way falling rocks roll from a building to a square: downhill or
// level, within 10 squares.
class CRakusekiRouteMapping : public CSquareMapping {
public:
    CRakusekiRouteMapping(CGameData* source, CGameData* target);

    // The route without the source's own squares, into the list; empty when
    // a deployed unit or a standing building is on it. The count.
    int RockRouteSquares(CKeldDataList& list);

protected:
    // max(0, 10 - height) on an open square not higher than the source's.
    void StepCostOfSquare(MappingNode& node, const CSquareData* square) override;

private:
    int sourceHeight_;
};

// The squares a map object occupies on the map, or those of the building
// standing on a square (neither vacant), else the square alone, as square
// numbers; the first square is the object's centre square or the square
// itself (-1 for any other record and for an object that occupies no square
// of the map).
void CollectObjectSquares(const CGameData* object, std::vector<int32_t>& squares, int& firstSquare);
// The square of a map object or the square itself; null for anything else.
CSquareData* SquareOfRecord(const CGameData* record);
// A building that stands on the square: neither vacant nor under
// construction.
bool HasStandingBuilding(const CSquareData* square);
