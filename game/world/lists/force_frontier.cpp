/*
 * Keeps, for each top force, a row of bit masks telling which buildings it owns, which lie on its
 * border and which of its own are threatened. The rows share one cache that exists only while
 * references are held; each CForceFrontier object holds one for its lifetime. A row is computed
 * when first asked for and then reused until it is marked dirty or a caller demands a recompute.
 * Whoever changes the ownership of buildings must therefore mark the rows, or queries keep
 * returning the old masks.
 */
#include "game/world/lists/force_frontier.h"

#include <array>
#include <cstddef>
#include <memory>

#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"

namespace {

// One top force's result, indexed by building number. It starts dirty, so the zeroed masks of a
// new cache are not mistaken for a computed result.
struct FrontierRow {
    int dirty = 1;
    std::array<uint32_t, kChiikiBuildingNumberCount> masks{};
};

using FrontierCache = std::array<FrontierRow, kForceCount>;

// The cache lives as long as this count is above 0.
int g_frontierReferences = 0;
std::unique_ptr<FrontierCache> g_frontierCache;

// -1 for an invalid force or one without a valid top force.
int TopForceIndex(const CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record);
    if (force == nullptr || !IsValidData(force->GetTopForce())) {
        return -1;
    }
    return force->GetTopForceIndex();
}

// Gives the index of the top force, so buildings held by a subordinate corps count for its ruler.
// An invalid or unowned building gives -1, which the threat test below relies on.
int OwnerOf(int number) {
    const CChiikiBuildingData* b = GetChiikiBuildingByIndex(number);
    if (!IsValidData(b)) {
        return -1;
    }
    const CForceData* top = b->GetTopForce();
    return IsValidData(top) ? top->GetTopForceIndex() : -1;
}

// Works in three passes: owned bits, then border bits, then threat bits. The order is fixed, as
// the border pass must already know every owned building and the threat pass reads the border
// bits.
void ComputeFrontierRow(FrontierRow& row, int force) {
    std::array<int, kChiikiBuildingNumberCount> owner{};
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        owner[static_cast<size_t>(i)] = OwnerOf(i);
    }
    auto& masks = row.masks;
    masks.fill(0);
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        if (owner[static_cast<size_t>(i)] == force) {
            masks[static_cast<size_t>(i)] = kFrontierOwned;
        }
    }
    CChiikiBuildingAround around;
    // Filled only for buildings the force owns and kept for the threat pass, which reads the lists
    // of owned buildings only.
    std::array<CChiikiBuildingList, kChiikiBuildingNumberCount> neighbours;
    for (int o = 0; o < kChiikiBuildingNumberCount; ++o) {
        if ((masks[static_cast<size_t>(o)] & kFrontierOwned) == 0) {
            continue;
        }
        around.GetNeighbours(neighbours[static_cast<size_t>(o)], o, false);
        for (CGameData* n : neighbours[static_cast<size_t>(o)]) {
            const auto k = static_cast<size_t>(n->GetNumber());
            if ((masks[k] & kFrontierOwned) == 0) {
                // Both sides of the border get the bit, the foreign neighbour as well as the owned
                // building. The edge bit alone therefore does not mean that the force owns the
                // building.
                masks[k] |= kFrontierEdge;
                masks[static_cast<size_t>(o)] |= kFrontierEdge;
            }
        }
    }
    // Counts from the owner snapshot taken at the start, so all threat tests of one computation
    // compare the same numbers.
    auto countOwnedBy = [&owner](int f) {
        int n = 0;
        for (int v : owner) {
            n += v == f ? 1 : 0;
        }
        return n;
    };
    for (int j = 0; j < kChiikiBuildingNumberCount; ++j) {
        const auto jj = static_cast<size_t>(j);
        if ((masks[jj] & kFrontierEdge) == 0 || (masks[jj] & kFrontierOwned) == 0) {
            // A building this force does not own keeps its owner: nothing
            // changes, so it is never threatened.
            continue;
        }
        // The first foreign neighbour in list order is taken as the possible new owner. There is
        // at least one, because an owned building gets the edge bit only through such a neighbour.
        int taker = -1;
        for (CGameData* n : neighbours[jj]) {
            if ((masks[static_cast<size_t>(n->GetNumber())] & kFrontierOwned) == 0) {
                taker = owner[static_cast<size_t>(n->GetNumber())];
                break;
            }
        }
        if (taker < 0) {
            // An unowned neighbour has no realm that could take the building.
            continue;
        }
        const int heldNow = countOwnedBy(owner[jj]);
        const int heldByTaker = countOwnedBy(taker) + 1;
        // Compares the taker's count after the capture with the owner's present count. An owner
        // with 5 buildings facing a taker with 6 gives 7 - 5 = 2, a threat; a taker with 5 gives 6
        // - 5 = 1, none.
        if (heldByTaker - heldNow >= 2) {
            masks[jj] |= kFrontierThreatened;
        }
    }
}

}  // namespace

// Creates the cache on the first reference, with every row dirty. Each acquired count must be
// given back through ReleaseFrontierCache.
int AcquireFrontierCache(int n) {
    if (g_frontierReferences == 0) {
        g_frontierCache = std::make_unique<FrontierCache>();
    }
    g_frontierReferences += n;
    return g_frontierReferences;
}

int ReleaseFrontierCache(int n) {
    g_frontierReferences -= n;
    // Dropping to 0 or below frees all rows and resets the count to 0, so surplus releases do not
    // upset the next acquire. Row pointers must not be kept beyond this.
    if (g_frontierReferences <= 0) {
        g_frontierCache.reset();
        g_frontierReferences = 0;
    }
    return g_frontierReferences;
}

// A row depends on the owners of all buildings, not just the force's own, so one change of owner
// can outdate several rows. Without a cache there is nothing to mark.
void MarkAllFrontierRowsDirty() {
    if (g_frontierCache != nullptr) {
        for (FrontierRow& row : *g_frontierCache) {
            row.dirty = 1;
        }
    }
}

// A corps marks the row of its top force, since rows exist per ruler. Rows of other forces stay as
// they are.
void MarkFrontierRowDirty(const CGameData* force) {
    const int r = TopForceIndex(force);
    if (g_frontierCache != nullptr && r >= 0 && r < kForceCount) {
        (*g_frontierCache)[static_cast<size_t>(r)].dirty = 1;
    }
}

// The list is emptied before the arguments are checked, so a failed call leaves it empty. The
// masks must hold an entry for every building number.
int SelectBuildingsByMask(CKeldDataList& list, const uint32_t* masks, uint32_t mask, int mode) {
    list.RemoveAll();
    if (masks == nullptr || (mode != 0 && mode != 1)) {
        return 0;
    }
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const uint32_t m = masks[i];
        // Mode 0 wants at least one of the bits, mode 1 all of them. With the owned and edge bits,
        // mode 0 also lists foreign neighbours, while mode 1 lists only the force's own border
        // buildings.
        const bool passes = mode == 0 ? (m & mask) != 0 : (m & mask) == mask;
        CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
        if (passes && IsValidData(b)) {
            list.AddTail(b);
        }
    }
    return list.GetCount();
}

CForceFrontier::CForceFrontier() {
    AcquireFrontierCache(1);
}

CForceFrontier::~CForceFrontier() {
    ReleaseFrontierCache(1);
}

namespace {

// The force's row, computed when dirty or asked to; null for a force
// outside the cache.
FrontierRow* ReadyRow(const CGameData* force, bool recompute) {
    const int r = TopForceIndex(force);
    if (g_frontierCache == nullptr || r < 0 || r >= kForceCount) {
        return nullptr;
    }
    FrontierRow& row = (*g_frontierCache)[static_cast<size_t>(r)];
    // A clean row is returned as it stands, however old; recompute refreshes it regardless.
    if (row.dirty != 0 || recompute) {
        ComputeFrontierRow(row, r);
        row.dirty = 0;
    }
    return &row;
}

}  // namespace

// An invalid building, a number out of range or a force without a row gives 0, which reads the
// same as a building with no bits set.
uint32_t CForceFrontier::GetFrontierMask(const CGameData* force, const CGameData* building,
                                         bool recompute) {
    const auto* b = DowncastIfValid<CChiikiBuildingData>(building);
    const int number = b != nullptr ? b->GetNumber() : -1;
    if (number < 0 || number >= kChiikiBuildingNumberCount) {
        return 0;
    }
    const FrontierRow* row = ReadyRow(force, recompute);
    return row != nullptr ? row->masks[static_cast<size_t>(number)] : 0;
}

// True for a foreign building next to the force's land too, since the edge bit is set on both
// sides.
bool CForceFrontier::IsOnFrontier(const CGameData* force, const CGameData* building) {
    return (GetFrontierMask(force, building, false) & kFrontierEdge) != 0;
}

int CForceFrontier::SelectByMask(CKeldDataList& list, const CGameData* force, uint32_t mask,
                                 int mode, bool recompute) {
    // Emptied here as well, because without a row the function returns before
    // SelectBuildingsByMask could do it.
    list.RemoveAll();
    const FrontierRow* row = ReadyRow(force, recompute);
    if (row == nullptr) {
        return 0;
    }
    return SelectBuildingsByMask(list, row->masks.data(), mask, mode);
}
