/*
 * Turns records of the map into square numbers and lays search grids over windows of squares. The
 * constructor fixes the window around the source, and its area becomes the node count. Nodes are
 * indexes within that window while keys are square numbers of the whole map, so KeyOfNode and
 * NodeOfKey have to stay exact inverses. InitNodes asks the subclass for the step of each node's
 * square, which is how the range and the falling-rock maps differ. RockRouteSquares then takes the
 * found route and rejects it when something stands in the way.
 */
#include "game/world/records/square_mapping.h"

#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kRangeLimit = 8;
constexpr int kRockLimit = 10;
constexpr int kRockFall = 10;

// The squares a map object covers, not clipped to the map; empty for an
// object that is not placed.
CIntRect CoveredSquares(const CMapObjectData* object) {
    if (object->GetRect().IsEmpty()) {
        return CIntRect();
    }
    CIntRect rect;
    object->GetSquareRect(rect);
    return rect;
}

// The squares of the source (a map object's covered squares, or one
// square), widened by limit and clipped to the map.
CIntRect WindowOf(const CGameData* source, int limit) {
    // Rectangles are half-open. A square at (3, 5) becomes (3, 5, 4, 6); a limit of 8 widens it to
    // (-5, -3, 12, 14), and clipping leaves (0, 0, 12, 14) on a map at least that large, so 168
    // nodes.
    CIntRect rect;
    if (const auto* object = DowncastIfValid<CMapObjectData>(source)) {
        rect = CoveredSquares(object);
    } else if (const auto* square = DowncastIfValid<CSquareData>(source)) {
        const CIntPoint p = square->GetPoint();
        rect = CIntRect(p.x, p.y, p.x + 1, p.y + 1);
    }
    // Tested before widening, because an empty rectangle grown by limit would turn into a real
    // window around a place the source does not occupy.
    if (rect.IsEmpty()) {
        return kNoMappingWindow;
    }
    rect = rect.Inflated(limit).ClippedTo(MapSquareRect());
    return rect.IsEmpty() ? kNoMappingWindow : rect;
}

}  // namespace

CSquareData* SquareOfRecord(const CGameData* record) {
    if (const auto* object = DowncastIfValid<CMapObjectData>(record)) {
        return object->GetSquare();
    }
    return const_cast<CSquareData*>(DowncastIfValid<CSquareData>(record));
}

void CollectObjectSquares(const CGameData* object, std::vector<int32_t>& squares,
                          int& firstSquare) {
    firstSquare = -1;
    const CMapObjectData* occupier = nullptr;
    const CSquareData* square = nullptr;
    if (const auto* map = DowncastIfValid<CMapObjectData>(object)) {
        occupier = map;
        const CIntPoint centre = map->CenterSquare();
        // A centre off the map leaves square null, so firstSquare stays -1 even if some of the
        // object's squares do lie on the map.
        square = centre.IsOnMap() ? GetSquareAt(centre) : nullptr;
    } else if ((square = DowncastIfValid<CSquareData>(object)) != nullptr) {
        // With a building here, all of its squares are listed, but the first square remains the
        // one passed in.
        occupier = square->GetBuildingCovering();
    } else {
        return;
    }
    // The squares are appended to what the caller's vector already holds, so only growth beyond
    // this size shows that the object covers anything.
    const size_t before = squares.size();
    if (occupier != nullptr) {
        const CIntRect rect = CoveredSquares(occupier).ClippedTo(MapSquareRect());
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                squares.push_back(y * GetMapWidth() + x);
            }
        }
    } else {
        squares.push_back(square->GetIndex());
    }
    // An object that covers no square of the map (one not placed, or one
    // wholly off the map) has no first square either: it has no place to
    // start or end a route.
    if (squares.size() > before && IsValidData(square)) {
        firstSquare = square->GetIndex();
    }
}

bool HasStandingBuilding(const CSquareData* square) {
    const CChiikiBuildingData* building = square->GetBuildingCovering();
    // A building site still under construction counts as open ground, so both maps can pass
    // through it.
    return building != nullptr && !building->IsUnderConstruction();
}

// --- CSquareMapping ------------------------------------------------------------

CSquareMapping::CSquareMapping(CGameData* source, CGameData* target, int limit)
    : CSquareMapping(WindowOf(source, limit), source, target, limit) {}

// The window comes in as a parameter because the base is built before window_, yet needs the area
// for its node count.
CSquareMapping::CSquareMapping(const CIntRect& window, CGameData* source, CGameData* target,
                               int limit)
    : CGameDataMapping(window.Area(), source, target, limit), window_(window) {}

void CSquareMapping::InitNodes(MappingNode* nodes, int count) {
    // The base goes first: the loop reads the node keys, and a subclass may then replace the cost
    // of a square that cannot be entered.
    CGameDataMapping::InitNodes(nodes, count);
    for (int i = 0; i < count; ++i) {
        StepCostOfSquare(nodes[i], GetSquareData(nodes[i].key));
    }
}

int CSquareMapping::KeyOfNode(int i) const {
    // This also guards the division below, since a window without nodes has no usable width.
    if (i < 0 || i >= GetNodeCount()) {
        return -1;
    }
    const int w = window_.Width();
    // With a window at left 2, top 3, width 5 on a map 100 wide, node 7 is row 1, column 2, so the
    // key is 4 * 100 + 4 = 404. NodeOfKey(404) finds point (4, 4) and returns 1 * 5 + 2 = 7.
    return (i / w + window_.top) * GetMapWidth() + window_.left + i % w;
}

int CSquareMapping::NodeOfKey(int key) const {
    const int width = GetMapWidth();
    if (key < 0 || width <= 0 || GetNodeCount() == 0) {
        return -1;
    }
    const CIntPoint p(key % width, key / width);
    if (!window_.ContainsPoint(p)) {
        return -1;
    }
    return (p.y - window_.top) * window_.Width() + p.x - window_.left;
}

CGameData* CSquareMapping::ObjectOfKey(int key) const {
    return GetSquareData(key);
}

int CSquareMapping::KeyOfObject(const CGameData* object) const {
    const CSquareData* square = SquareOfRecord(object);
    return square != nullptr ? square->GetIndex() : -1;
}

void CSquareMapping::FindNodes(MappingNodeList& list, int& first, const CGameData* object) {
    std::vector<int32_t> squares;
    int firstSquare = -1;
    CollectObjectSquares(object, squares, firstSquare);
    // Squares outside the window are dropped, so a large object may contribute just a part of
    // itself.
    for (int32_t number : squares) {
        const int n = NodeOfKey(number);
        if (n >= 0) {
            list.push_back(n);
        }
    }
    // A firstSquare of -1 passes through as -1, and so does one outside the window, even when the
    // list has nodes.
    first = NodeOfKey(firstSquare);
}

void CSquareMapping::GetNeighbours(MappingNodeList& list, int i) {
    GetGridNeighbours(list, i, window_.Width());
}

// --- CNekketsuRangeMapping -------------------------------------------------------

CNekketsuRangeMapping::CNekketsuRangeMapping(CGameData* source)
    : CSquareMapping(source, nullptr, kRangeLimit) {}

void CNekketsuRangeMapping::StepCostOfSquare(MappingNode& node, const CSquareData* square) {
    // The null test has to stay first, as the later tests dereference the square.
    if (square == nullptr || square->IsFullyClosed() || HasStandingBuilding(square)) {
        node.cost = kMappingImpassable;
        node.step = kImpassableStep;
        return;
    }
    node.step = 1;
}

// --- CRakusekiRouteMapping -------------------------------------------------------

CRakusekiRouteMapping::CRakusekiRouteMapping(CGameData* source, CGameData* target)
    : CSquareMapping(source, target, kRockLimit) {
    const CSquareData* square = SquareOfRecord(source);
    // StepCostOfSquare compares heights with this value, so it must be set before the nodes are
    // initialised. The -1 for a missing source closes every square of height 0 or more.
    sourceHeight_ = square != nullptr ? square->GetHeight() : -1;
}

void CRakusekiRouteMapping::StepCostOfSquare(MappingNode& node, const CSquareData* square) {
    if (square == nullptr || square->GetHeight() > sourceHeight_ || square->IsFullyClosed() ||
        HasStandingBuilding(square)) {
        node.cost = kMappingImpassable;
        node.step = kImpassableStep;
        return;
    }
    // Height 3 costs 7 and height 10 costs 0, so higher ground is cheaper to cross. The lower
    // bound matters because the step is a byte: height 12 would give -2, stored as 254.
    node.step = static_cast<uint8_t>(std::max(0, kRockFall - square->GetHeight()));
}

int CRakusekiRouteMapping::RockRouteSquares(CKeldDataList& list) {
    CKeldDataList route;
    GetResultList(route);
    list.RemoveAll();
    CKeldDataList own;
    if (const auto* object = DowncastIfValid<CMapObjectData>(GetSource())) {
        object->CollectSquares(own);
    } else if (CSquareData* square = SquareOfRecord(GetSource())) {
        own.AddTail(square);
    }
    for (CGameData* record : route) {
        if (own.Contains(record) == 0) {
            list.AddTail(record);
        }
    }
    // A unit on the way stops the rocks; the one they are rolled onto, on
    // the route's last square, does not.
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        // The exemption compares record pointers, so it takes effect when the target is itself a
        // square record.
        if (IsValidData(unit) && unit->IsDeployed() && unit->GetSquare() != GetTarget() &&
            list.Contains(unit->GetSquare()) != 0) {
            list.RemoveAll();
            return 0;
        }
    }
    // No exemption for the target here: a standing building on any listed square, the last one
    // included, empties the list. The cast relies on ObjectOfKey giving only squares.
    for (CGameData* record : list) {
        if (HasStandingBuilding(static_cast<CSquareData*>(record))) {
            list.RemoveAll();
            return 0;
        }
    }
    return list.GetCount();
}
