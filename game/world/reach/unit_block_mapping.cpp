/*
 * Searches a small window of sub-grid cells around the first squares of a unit's route and moves
 * the unit's rectangle along the path found. The constructor fixes the cost limit, the target
 * square and the window. MoveStep then runs the base class's search, for which InitNodes prices
 * the cells and collects the objects to attack in targets_, and tests the rectangle against those
 * objects at each cell of the path. Nodes are numbered row by row through the window, and the code
 * that converts between nodes and cells must keep to that order.
 */
#include "game/world/reach/unit_block_mapping.h"

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kCellsPerSquare = 5;
constexpr int kMinRouteSquares = 3;
constexpr uint8_t kCellStep = 5;
constexpr int kMaxRingValue = 250;
constexpr int kTargetRingBase = 75;
constexpr int kTargetRingStep = 5;
constexpr int kObstacleRingBase = 25;
constexpr int kObstacleRingStep = 10;
constexpr int kCellCost = 10;
constexpr int kCentreBoth = 15;

}  // namespace

CUnitBlockMapping::CUnitBlockMapping(CUnitData* unit, const CKeldDataList& route)
    : CUnitMapping(0, unit, nullptr, kMappingMaxCost), window_(kNoMappingWindow), unit_(unit) {
    // On each early return the window stays kNoMappingWindow.
    if (!IsValidData(unit) || route.IsEmpty()) {
        return;
    }
    const int limit = unit->GetFormationValueE(nullptr);
    SetCostLimit(limit);
    unitWidth_ = unit->GetRect().Width();
    // The division rounds up to whole squares of five cells. Width 5 and limit 20 give 29 / 5 = 5
    // squares; width 3 and limit 4 give 2, raised to 3.
    const int n = std::max((unitWidth_ + limit + 4) / 5, kMinRouteSquares);
    std::vector<CSquareData*> squares;
    for (CGameData* record : route) {
        if (static_cast<int>(squares.size()) == n) {
            break;
        }
        if (auto* square = DowncastIfValid<CSquareData>(record)) {
            squares.push_back(square);
        }
    }
    if (squares.empty()) {
        return;
    }
    // The aim is the last square of the shortened route, not the unit's final destination.
    SetTarget(squares.back());
    CIntRect window;
    squares.back()->GetSubGridRect(window);
    for (const CSquareData* square : squares) {
        CIntRect cells;
        square->GetSubGridRect(cells);
        window = window.United(cells);
    }
    // Half the width, rounded up: a unit 5 cells wide widens the window by 3 on each side, clipped
    // to the map.
    const int margin = (unitWidth_ + 1) / 2;
    if (margin > 0) {
        window = window.Inflated(margin).ClippedTo(MapCellRect());
    }
    if (window.IsEmpty()) {
        return;
    }
    window_ = window;
    SetNodeCount(window_.Area());
}

int CUnitBlockMapping::NodeOfCell(int x, int y) const {
    if (!window_.ContainsPoint(CIntPoint(x, y))) {
        return -1;
    }
    // In a window with left 10, top 20 and width 15, cell (12, 21) is node 2 + 1 * 15 = 17.
    return (x - window_.left) + (y - window_.top) * window_.Width();
}

int CUnitBlockMapping::KeyOfNode(int i) const {
    if (i < 0 || i >= GetNodeCount()) {
        return -1;
    }
    const int w = window_.Width();
    const int x = window_.left + i % w;
    const int y = window_.top + i / w;
    // Node 17 of that window is cell (12, 21), thus square column 2, row 4; on a map 200 squares
    // wide its key is 802.
    return (y / kCellsPerSquare) * GetMapWidth() + x / kCellsPerSquare;
}

int CUnitBlockMapping::NodeOfKey(int key) const {
    const int width = GetMapWidth();
    if (key < 0 || width <= 0) {
        return -1;
    }
    // Adding 2 picks the middle of the cells 0..4 of a square: on the same map, key 802 gives cell
    // (12, 22).
    return NodeOfCell(kCellsPerSquare * (key % width) + 2, kCellsPerSquare * (key / width) + 2);
}

void CUnitBlockMapping::AddCells(MappingNodeList& list, const CIntRect& rect) const {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const int n = NodeOfCell(x, y);
            if (n >= 0) {
                list.push_back(n);
            }
        }
    }
}

void CUnitBlockMapping::FindNodes(MappingNodeList& list, int& first, const CGameData* object) {
    first = -1;
    if (const auto* map = DowncastIfValid<CMapObjectData>(object)) {
        // An object that is not placed covers no cell, not even its centre.
        if (!map->GetRect().IsEmpty()) {
            AddCells(list, map->GetRect());
            const CIntPoint centre = map->CenterPoint();
            // The centre can lie outside the window even when other cells are inside; first is
            // then -1 while the list has entries.
            first = NodeOfCell(centre.x, centre.y);
        }
    } else if (const auto* square = DowncastIfValid<CSquareData>(object)) {
        const CChiikiBuildingData* building = square->GetBuildingCovering();
        CIntRect cells;
        if (building != nullptr) {
            // Every cell of the covering building counts, though first is still the centre of the
            // square asked for.
            cells = building->GetRect();
        } else {
            square->GetSubGridRect(cells);
        }
        AddCells(list, cells);
        const CIntPoint centre = square->GetSubGridCentre();
        first = NodeOfCell(centre.x, centre.y);
    }
}

void CUnitBlockMapping::GetNeighbours(MappingNodeList& list, int i) {
    GetGridNeighbours(list, i, window_.Width());
}

int CUnitBlockMapping::PickBest(const MappingNodeList& list) {
    int best = -1;
    int bestCost = 0;
    for (int32_t n : list) {
        const MappingNode* node = NodeAt(n);
        if (node == nullptr) {
            continue;
        }
        if (best < 0 || node->cost < bestCost) {
            best = n;
            bestCost = node->cost;
        } else if (node->cost == bestCost && kakuritsu(50, RANDOM_GLOBAL, 1) != 0) {
            best = n;
        }
    }
    return best;
}

void CUnitBlockMapping::RaiseCell(MappingNode* nodes, int x, int y, int v) const {
    // The node array covers the window row by row.
    if (!window_.ContainsPoint(CIntPoint(x, y))) {
        return;
    }
    MappingNode& node = nodes[(x - window_.left) + (y - window_.top) * window_.Width()];
    // Steps are only raised, so where rings overlap the higher value stays, and closed cells
    // remain closed.
    if (node.step != kImpassableStep && node.step < v) {
        node.step = static_cast<uint8_t>(v);
    }
}

void CUnitBlockMapping::RaiseInRings(MappingNode* nodes, CIntRect rect, int v, int k) const {
    // A ring value never reaches the impassable step, whatever formation
    // value it starts from.
    v = std::min(v, kMaxRingValue);
    // Only the cells inside the window have nodes: each side of a ring is
    // walked over its part inside the window.
    while (!rect.IsEmpty()) {
        const int right = std::min(rect.right, window_.right);
        for (int x = std::max(rect.left, window_.left); x < right; ++x) {
            RaiseCell(nodes, x, rect.top, v);
            RaiseCell(nodes, x, rect.bottom, v);
        }
        ++rect.top;
        --rect.bottom;
        const int bottom = std::min(rect.bottom, window_.bottom);
        for (int y = std::max(rect.top, window_.top); y < bottom; ++y) {
            RaiseCell(nodes, rect.left, y, v);
            RaiseCell(nodes, rect.right, y, v);
        }
        ++rect.left;
        --rect.right;
        // The value climbs with each ring, also for rings outside the window, so clipping does not
        // change what the inner cells get. Obstacle rings run 25, 35, 45 and so on.
        v = std::min(v + k, kMaxRingValue);
    }
}

bool CUnitBlockMapping::IsAttackTarget(const CUnitData* unit, const CMapObjectData* object) {
    if (!IsValidData(unit) || !IsValidData(object)) {
        return false;
    }
    // This test comes before the one for the realm, so an obstacle of the unit's own side is
    // attacked too.
    if (object->IsObstacleBuilding()) {
        return true;
    }
    if (unit->IsSameTopForce(object)) {
        return false;
    }
    if (object->IsChiikiBuildingKind()) {
        return true;
    }
    return (unit->GetFlags() & CUnitData::kFlagEngageEnemies) != 0;
}

void CUnitBlockMapping::InitNodes(MappingNode* nodes, int count) {
    // The base class must run first: the loop below reads the square keys from the nodes.
    CGameDataMapping::InitNodes(nodes, count);
    std::vector<const CMapObjectData*> blocking;
    // The cells of a square lie side by side in a row of the window: what
    // the square holds is looked up once for each run of its cells.
    int key = -1;
    bool closed = true;
    const CChiikiBuildingData* blocks = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i == 0 || nodes[i].key != key) {
            key = nodes[i].key;
            const CSquareData* square = GetSquareData(key);
            closed = square == nullptr || square->HasClosedSide();
            const CChiikiBuildingData* building = closed ? nullptr : square->GetBuildingCovering();
            blocks = building != nullptr && !IsPassableBuilding(building) ? building : nullptr;
        }
        if (closed) {
            nodes[i].cost = kMappingImpassable;
            nodes[i].step = kImpassableStep;
            continue;
        }
        // A building covers cells in several rows and so turns up in many runs; it is listed once,
        // or its rings would be raised again each time.
        if (blocks != nullptr &&
            std::find(blocking.begin(), blocking.end(), blocks) == blocking.end()) {
            blocking.push_back(blocks);
        }
        nodes[i].step = kCellStep;
    }
    // Emptied here so that a second search does not keep the targets of the first.
    targets_.RemoveAll();
    // Of the units, only those reaching into the window raise cells.
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* other = GetUnitData(i);
        if (other != unit_ && other->GetRect().Intersects(window_) && IsValidData(other) &&
            other->IsDeployed()) {
            blocking.push_back(other);
        }
    }
    const int limit = GetCostLimit();
    for (const CMapObjectData* object : blocking) {
        const CIntRect& rect = object->GetRect();
        if (object == unit_ || rect.IsEmpty() || !rect.Intersects(window_)) {
            continue;
        }
        if (IsAttackTarget(unit_, object)) {
            targets_.AddTail(const_cast<CMapObjectData*>(object));
            // With a limit of 40 the outermost ring starts at 115, far above the 5 of an open
            // cell.
            RaiseInRings(nodes, rect, limit + kTargetRingBase, kTargetRingStep);
        } else {
            // The path is followed by the unit's centre, so the obstacle is widened by half the
            // unit: 5 / 2 + 1 = 3 cells for a width of 5. The cells become dear, not closed.
            RaiseInRings(nodes, rect.Inflated(unitWidth_ / 2 + 1), kObstacleRingBase,
                         kObstacleRingStep);
        }
    }
}

int CUnitBlockMapping::MoveBudget(const CUnitData* unit, int v) {
    int a = 5 * v;
    if (v % 2 != 0) {
        const int draw = rnd(2, RANDOM_GLOBAL, 1);
        a += v > 0 ? 5 * draw : -5 * draw;
    }
    if (IsValidData(unit) && unit->IsEngaged() != 0) {
        a = (a + 1) / 2;
    }
    // For v = 3 the sum is 15 or 20, and both round up to 20; when engaged it is 8 or 10, and both
    // give 10.
    return (a + 9) / 10 * 10;
}

CMapObjectData* CUnitBlockMapping::MoveStep(CIntRect& out) {
    if (!IsValidData(unit_)) {
        return nullptr;
    }
    CIntRect r = unit_->GetRect();
    // Set before anything can fail, so on an early return out is the unit's present place.
    out = r;
    if (!Prepare()) {
        return nullptr;
    }
    Run();
    MappingNodeList route;
    FindPath(route);
    int budget = MoveBudget(unit_, GetCostLimit());
    const int w = window_.Width();
    for (int32_t n : route) {
        r.AlignToPoint(CIntPoint(window_.left + n % w, window_.top + n / w), kCentreBoth);
        CMapObjectData* met = nullptr;
        int metArea = 0;
        for (CGameData* record : targets_) {
            auto* object = static_cast<CMapObjectData*>(record);
            const CIntRect& rect = object->GetRect();
            const int area = rect.Area();
            // If the rectangle touches several targets, the one with the largest area is met;
            // equal areas keep the earlier.
            if (rect.Intersects(r) && (met == nullptr || area > metArea)) {
                met = object;
                metArea = area;
            }
        }
        if (met != nullptr) {
            // Returning before out is updated leaves the unit on the last cell free of targets.
            return met;
        }
        budget -= kCellCost;
        // The rectangle is stored before the budget is tested, so a budget of 20 takes in three
        // nodes of the path: 10, 0, then -10 ends the loop.
        out = r;
        if (budget < 0) {
            break;
        }
    }
    return nullptr;
}
