/*
 * Describes the regional buildings to the base class's route search as a graph whose nodes are the
 * building numbers. InitNodes prices each node, GetNeighbours then offers only adjacent nodes that
 * are not closed, and ObjectOfKey and KeyOfObject translate between numbers and records.
 */
#include "game/world/reach/chiiki_building_mapping.h"

#include <algorithm>
#include <array>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint8_t kOrdinaryStep = 10;
// One costly building weighs as much as ten ordinary ones, so a detour through nine ordinary
// buildings (90) still beats it (100).
constexpr uint8_t kCostlyStep = 100;
// Buildings that a route avoids when it can, and those it never passes.
constexpr std::array<int, 11> kCostlyBuildings = {132, 133, 150, 181, 182, 85, 125, 54, 61, 76, 79};
constexpr std::array<int, 3> kClosedBuildings = {176, 177, 178};

template <size_t N>
bool IsIn(const std::array<int, N>& table, int number) {
    return std::find(table.begin(), table.end(), number) != table.end();
}

}  // namespace

CChiikiBuildingMapping::CChiikiBuildingMapping(CGameData* source, CGameData* target)
    : CGameDataMapping(kChiikiBuildingNumberCount, source, target, kMappingMaxCost) {}

void CChiikiBuildingMapping::InitNodes(MappingNode* nodes, int count) {
    // The base class sets up the nodes first; the prices below must be written after it to last.
    CGameDataMapping::InitNodes(nodes, count);
    for (int i = 0; i < count; ++i) {
        MappingNode& node = nodes[i];
        if (GetChiikiBuildingByIndex(i) == nullptr || IsIn(kClosedBuildings, i)) {
            node.cost = kMappingImpassable;
            node.step = kImpassableStep;
        } else {
            node.step = IsIn(kCostlyBuildings, i) ? kCostlyStep : kOrdinaryStep;
        }
    }
}

void CChiikiBuildingMapping::GetNeighbours(MappingNodeList& list, int i) {
    around_.GetNeighbours(adjacent_, i, false);
    for (const CGameData* record : adjacent_) {
        const int n = KeyOfObject(record);
        const MappingNode* node = NodeAt(n);
        // The impassable step set by InitNodes is what closes a building here, so nodes must be
        // initialised before neighbours are asked for.
        if (node != nullptr && node->step != kImpassableStep) {
            list.push_back(n);
        }
    }
}

CGameData* CChiikiBuildingMapping::ObjectOfKey(int key) const {
    return GetChiikiBuildingByIndex(key);
}

int CChiikiBuildingMapping::KeyOfObject(const CGameData* object) const {
    const auto* building = dynamic_cast<const CChiikiBuildingData*>(object);
    return building != nullptr ? building->GetNumber() : -1;
}
