/*
 * Prices the squares of the map for a route search. The constructor fixes the node count, the
 * start and the goal; InitNodes then lays down the terrain steps and adjusts them for buildings,
 * units and the straight line, in that order. PickBest uses the same line to break ties between
 * nodes of equal cost. Squares are numbered row by row, y times the map width plus x. Only the
 * terrain layer is shared between searches; the other layers are worked out anew each time.
 */
#include "game/world/records/unit_square_mapping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/square_mapping.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint8_t kLandStep = 10;
constexpr uint8_t kWaterStep = 12;
constexpr int kMaxStep = 250;
constexpr int kStructureStep = 50;
constexpr int kFriendlyUnitStep = 5;
constexpr int kForeignUnitStep = 40;
// The band around the straight line: 5 off at the line, 1 at four squares.
constexpr int kBandWidth = 5;

// The terrain steps of the whole map, kept from one search to the next.
std::vector<MappingNode> g_terrainCache;

// The product is taken in 64 bits so that it cannot overflow before it is held to kSquareCount.
int MapNodeCount() {
    const int64_t area = static_cast<int64_t>(GetMapWidth()) * GetMapHeight();
    return static_cast<int>(std::clamp<int64_t>(area, 0, kSquareCount));
}

}  // namespace

// An empty cache matches no positive node count, so the next InitNodes reads the terrain from the
// squares again.
void FreeUnitSquareNodeCache() {
    g_terrainCache.clear();
    g_terrainCache.shrink_to_fit();
}

CUnitSquareMapping::CUnitSquareMapping(CMapObjectData* object, CSquareData* target)
    : CUnitSquareMapping(object, target, SourceForce(object)) {}

// With no force, obstacles are the only buildings that raise a step, and units are charged at the
// foreign rate.
CUnitSquareMapping::CUnitSquareMapping(CSquareData* start, CSquareData* goal)
    : CUnitSquareMapping(start, goal, nullptr) {}

// Start and goal must be set before InitNodes runs, because the band reads them. A source that is
// neither a valid map object nor a valid square leaves the start at -1, which AddStraightLineBand
// takes as having no line.
CUnitSquareMapping::CUnitSquareMapping(CGameData* source, CSquareData* target, CForceData* force)
    : CUnitMapping(IsValidData(target) ? MapNodeCount() : 0, source, target, kMappingMaxCost,
                   force) {
    CIntPoint start;
    bool hasStart = false;
    if (const auto* object = DowncastIfValid<CMapObjectData>(source)) {
        start = object->CenterSquare();
        hasStart = true;
    } else if (const auto* square = DowncastIfValid<CSquareData>(source)) {
        start = square->GetPoint();
        hasStart = true;
    }
    if (hasStart) {
        startX_ = start.x;
        startY_ = start.y;
    }
    if (IsValidData(target)) {
        const CIntPoint goal = target->GetPoint();
        goalX_ = goal.x;
        goalY_ = goal.y;
    }
    lineLength_ = std::hypot(goalX_ - startX_, goalY_ - startY_);
}

void CUnitSquareMapping::InitNodes(MappingNode* nodes, int count) {
    // The node count is the only test of the cache: a different map of equal size would pass it,
    // so changed squares need FreeUnitSquareNodeCache first.
    if (g_terrainCache.size() == static_cast<size_t>(count) && count > 0) {
        std::copy(g_terrainCache.begin(), g_terrainCache.end(), nodes);
    } else {
        SetTerrainSteps(nodes, count);
        // Saved before the later layers are added, since those depend on this search's force and
        // endpoints and on where units stand now.
        g_terrainCache.assign(nodes, nodes + count);
    }
    AddStructureSteps();
    AddUnitSteps();
    AddStraightLineBand();
}

void CUnitSquareMapping::SetTerrainSteps(MappingNode* nodes, int count) {
    CGameDataMapping::InitNodes(nodes, count);
    for (int i = 0; i < count; ++i) {
        const CSquareData* square = GetSquareData(i);
        if (square == nullptr || square->HasClosedSide()) {
            nodes[i].cost = kMappingImpassable;
            nodes[i].step = kImpassableStep;
        } else {
            nodes[i].step = square->IsWater() ? kWaterStep : kLandStep;
        }
    }
}

// Additions pile up: a land square with a building in the way and a foreign unit costs 10 + 50 +
// 40 = 100. Without the cap, 230 + 50 would wrap to 24 in the byte. The impassable step is a
// marker, and adding to it would turn it into an ordinary price.
void CUnitSquareMapping::RaiseStep(int n, int add) {
    MappingNode* node = NodeAt(n);
    if (node != nullptr && node->step != kImpassableStep) {
        node->step = static_cast<uint8_t>(std::min(node->step + add, kMaxStep));
    }
}

// A building in the way makes its squares dearer but does not close them, so a route can still
// cross them.
void CUnitSquareMapping::AddStructureSteps() {
    MappingNodeList squares;
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (building == nullptr || IsPassableBuilding(building)) {
            continue;
        }
        // FindNodes appends to the list, so without this the squares of earlier buildings would be
        // charged again.
        squares.clear();
        int first = -1;
        FindNodes(squares, first, building);
        for (int32_t n : squares) {
            RaiseStep(n, kStructureStep);
        }
    }
}

void CUnitSquareMapping::AddUnitSteps() {
    const CForceData* force = GetForce();
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || !unit->IsDeployed()) {
            continue;
        }
        const CSquareData* square = unit->GetSquare();
        if (square == nullptr) {
            continue;
        }
        const bool friendly = force != nullptr && unit->IsSameTopForce(force);
        RaiseStep(square->GetIndex(), friendly ? kFriendlyUnitStep : kForeignUnitStep);
    }
}

double CUnitSquareMapping::DistanceToLine(int x, int y) const {
    // Start and goal on one square leave no line: the distance is to that
    // square.
    if (lineLength_ == 0.0) {
        return std::hypot(x - startX_, y - startY_);
    }
    // The cross product divided by the line's length is the perpendicular distance. From (0, 0) to
    // (4, 3) the length is 5, and square (4, 0) lies 12 / 5 = 2.4 away.
    const double dx = goalX_ - startX_;
    const double dy = goalY_ - startY_;
    return std::fabs(dy * (x - startX_) - dx * (y - startY_)) / lineLength_;
}

void CUnitSquareMapping::AddStraightLineBand() {
    if (startX_ < 0.0 || goalX_ < 0.0) {
        return;
    }
    const int sx = static_cast<int>(startX_);
    const int sy = static_cast<int>(startY_);
    const int gx = static_cast<int>(goalX_);
    const int gy = static_cast<int>(goalY_);
    // DistanceToLine measures to a line without ends, so this rectangle is what stops the discount
    // from running on past start and goal.
    const CIntRect band =
        CIntRect(std::min(sx, gx), std::min(sy, gy), std::max(sx, gx), std::max(sy, gy))
            .Inflated(kBandWidth)
            .ClippedTo(MapSquareRect());
    const int width = GetMapWidth();
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            // The fraction is cut off: at distance 2.4 the discount is 2, so plain land drops from
            // 10 to 8.
            const int c = static_cast<int>(kBandWidth - DistanceToLine(x, y));
            MappingNode* node = NodeAt(y * width + x);
            // A zero step is left out because the floor of 1 below would raise it.
            if (c > 0 && node != nullptr && node->step != kImpassableStep && node->step != 0) {
                node->step = static_cast<uint8_t>(std::max(1, node->step - c));
            }
        }
    }
}

void CUnitSquareMapping::FindNodes(MappingNodeList& list, int& first, const CGameData* object) {
    std::vector<int32_t> squares;
    int firstSquare = -1;
    CollectObjectSquares(object, squares, firstSquare);
    for (int32_t n : squares) {
        if (NodeAt(n) != nullptr) {
            list.push_back(n);
        }
    }
    first = NodeAt(firstSquare) != nullptr ? firstSquare : -1;
}

void CUnitSquareMapping::GetNeighbours(MappingNodeList& list, int i) {
    GetGridNeighbours(list, i, GetMapWidth());
}

int CUnitSquareMapping::PickBest(const MappingNodeList& list) {
    const int width = GetMapWidth();
    int best = -1;
    int bestCost = 0;
    double bestDistance = 0.0;
    for (int32_t n : list) {
        const MappingNode* node = NodeAt(n);
        if (node == nullptr) {
            continue;
        }
        if (best < 0) {
            best = n;
            bestCost = node->cost;
            // The node count stands in for the first candidate's distance, so a later candidate of
            // equal cost replaces it whenever its own distance is below that number.
            bestDistance = GetNodeCount();
            continue;
        }
        if (node->cost > bestCost) {
            continue;
        }
        const double d = DistanceToLine(n % width, n / width);
        if (node->cost < bestCost || d < bestDistance) {
            best = n;
            bestCost = node->cost;
            bestDistance = d;
        }
    }
    return best;
}
