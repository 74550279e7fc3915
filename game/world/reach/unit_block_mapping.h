#pragma once
// One unit's move for one day along the first squares of its route, at the
// resolution of the sub-grid (fifths of a square), around other units and
// structures, finding the object the unit runs into.

#include "game/world/records/geometry.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_mapping.h"

class CKeldDataList;
class CMapObjectData;
class CUnitData;

class CUnitBlockMapping : public CUnitMapping {
public:
    // The window covers the first squares of the route (a unit route of the
    // square map) that the unit can reach today, widened by half the unit.
    CUnitBlockMapping(CUnitData* unit, const CKeldDataList& route);

    // Moves the unit's rectangle one day along the route into out; returns
    // the target object met (out stays on the cell before it), or null.
    CMapObjectData* MoveStep(CIntRect& out);

    // The move budget for formation value v: 5v, plus 5 on a draw for odd v
    // (the draw is always made), halved when engaged, rounded up to a
    // multiple of 10. A budget of b advances b / 10 cells.
    static int MoveBudget(const CUnitData* unit, int v);
    // Whether the unit attacks the object when it meets it: always an
    // obstacle, never its own realm, always a city or building, a unit only
    // when the unit engages enemies in sight.
    static bool IsAttackTarget(const CUnitData* unit, const CMapObjectData* object);

    const CIntRect& GetWindow() const { return window_; }
    const CMapObjectList& GetTargets() const { return targets_; }

protected:
    // Cells of squares with a closed side are impassable, every other cell
    // costs 5; around every unit and blocking structure the cells are
    // raised in rings.
    void InitNodes(MappingNode* nodes, int count) override;
    // A map object: its cells in the window, first its centre cell. A
    // square: the cells of the building standing on it, else its own 5 x 5
    // cells; first its centre cell.
    void FindNodes(MappingNodeList& list, int& first, const CGameData* object) override;
    // Right, down, left, up within the window.
    void GetNeighbours(MappingNodeList& list, int i) override;
    // The least cost; an equal one replaces the best on a 50 percent draw.
    int PickBest(const MappingNodeList& list) override;
    // The square that holds the node's cell.
    int KeyOfNode(int i) const override;
    // The node of the square's centre cell; -1 outside the window.
    int NodeOfKey(int key) const override;

private:
    // The node of a cell; -1 outside the window.
    int NodeOfCell(int x, int y) const;
    void AddCells(MappingNodeList& list, const CIntRect& rect) const;
    // Raises the cells of the rectangle's rings to v, v + k, ... (at most
    // 250), each ring one cell further in, in the window's node array.
    void RaiseInRings(MappingNode* nodes, CIntRect rect, int v, int k) const;
    void RaiseCell(MappingNode* nodes, int x, int y, int v) const;

    CIntRect window_;
    CUnitData* unit_ = nullptr;
    CMapObjectList targets_;
    int unitWidth_ = 0;
};
