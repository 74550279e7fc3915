// A unit's order changes: a new order is taken over, an occupied
// construction site is given up, a unit on a military order turns home and
// a party starts back.
#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kFirstMissionOrder = 21;
constexpr int kLastMissionOrder = 37;
constexpr int kNoOrder = -1;
constexpr int kNoUnitPosition = 9;

// Orders whose days to arrival count from the turn the party set out.
bool CountsWholeTurns(int type) {
    return type == 23 || (type >= 33 && type <= 36);
}

bool CarriesGoods(const COrderBase& order) {
    const int kind = order.GetGoodsKind();
    return kind == kGoodsItem || kind == kGoodsFunds || kind == kGoodsFood || kind == kGoodsRelief;
}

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

void CUnitData::StartReturnTrip(CChiikiBuildingData* target, bool fromDestination) {
    if (!IsValidData(target)) {
        return;
    }
    for (CPersonData* officer : officers_) {
        if (officer != nullptr) {
            officer->SetCountdown(0);
            officer->SetUnitPosition(kNoUnitPosition);
        }
    }
    CSquareData* start = square_;
    if (fromDestination) {
        CIntPoint destination;
        GetOrderDestination(destination);
        // An order that names no destination answers the map's corner; the
        // party then starts where it stands.
        if (destination != CIntPoint()) {
            start = GetSquareAt(destination);
        }
    }
    const CIntPoint from = IsValidData(start) ? start->GetSubGridCentre() : CenterPoint();
    const int c = TravelDays(from, target->CenterPoint());
    const int d = RoundUpToTenDays(c);
    const int b = daysToArrival_;
    const int type = order_.GetType();
    if (CountsWholeTurns(type)) {
        daysToArrival_ = d >= b ? max(0, d - max(b, d - c)) : c;
    } else {
        daysToArrival_ = c >= b ? c - b : c;
    }
    const TypedId second = order_.GetSecondId();
    const bool goods = CarriesGoods(order_);
    CRecallOrder recall(target);
    recall.SetType(kCommandRecall);
    SetCurrentOrder(recall);
    if (goods) {
        order_.SetSecondId(second);
    }
}
