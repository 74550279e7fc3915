// A unit's order changes: a new order is taken over, an occupied
// construction site is given up, and a unit on a military order turns home.
#include "game/world/chiiki_building_data.h"
#include "game/world/order_data.h"
#include "game/world/unit_data.h"

namespace {

constexpr int kFirstMissionOrder = 21;
constexpr int kLastMissionOrder = 37;
constexpr int kNoOrder = -1;

}  // namespace

void CUnitData::SetCurrentOrder(const COrderBase& order) {
    order_ = order;
    targetSquare_ = -1;
    SetFlags(kFlagOrderChanged, true);
    const int type = order.GetType();
    if (type >= kFirstMissionOrder && type <= kLastMissionOrder) {
        SetFlags(kFlagMission, true);
    }
}

void CUnitData::LeaveOccupiedSite() {
    if (CChiikiBuildingData* site = GetOccupiedSite()) {
        site->Demolish();
        SetFlags(kFlagOccupiesSite, false);
    }
    SetOrderType(kNoOrder, true);
}

int CUnitData::ReturnHome() {
    if (!HasMilitaryOrder() || !IsValidData(home_)) {
        return 0;
    }
    LeaveOccupiedSite();
    CRetreatOrder retreat(home_);
    retreat.SetType(kCommandRetreat);
    SetCurrentOrder(retreat);
    SetFlags(kFlagReturning | kFlagOrderChanged, true);
    orderDays_ = 0;
    return 1;
}
