// A unit changes side: a garrison takes its building (and a city its
// people's mood) to the new force, a field unit joins the new force's
// units, and both look again at home, orders and the map.

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/order_release.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kCityWelcomesText = 9806;
constexpr uint32_t kCityResentsText = 9807;
// The standing of a former owner that is gone.
constexpr int kNoOwnerStanding = 300;
constexpr int kOrderRise = 300;
constexpr int kOrderDrawRange = 50;
constexpr int kOrderDrawBase = 150;
constexpr int kMaxPublicOrder = 1000;
// A gap in standing the city's people notice.
constexpr int kNotableStandingGap = 100;
// Game flag word A: the key person's city has changed hands.
constexpr uint16_t kKeyCityTaken = 0x8;

bool IsPlayers(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerControlled() != 0;
}

// A city passing from the old realm to the new one: its order rises by at
// most 300, and toward the new realm's standing against the old one's.
void ChangeCityOrder(CCityData* city, CForceData* force, CForceData* oldForce, CForceData* newTop,
                     CForceData* oldTop, CGameData* square) {
    const int h = city->GetPublicOrder();
    const int g = newTop->GetStanding();
    const int f = IsValidData(oldTop) ? oldTop->GetStanding() : kNoOwnerStanding;
    const int order =
        std::clamp(std::min({h + kOrderRise, rnd(kOrderDrawRange) + g + kOrderDrawBase, h + g - f}),
                   0, kMaxPublicOrder);
    city->SetPublicOrder(order);
    if (!IsPlayers(force) && !IsPlayers(oldForce)) {
        return;
    }
    CForceData* side = IsValidData(force) && force->IsPlayerForce() != 0 ? newTop : oldTop;
    uint32_t text = 0;
    if (order >= h && g - f >= kNotableStandingGap) {
        text = kCityWelcomesText;
    } else if (order <= h && f - g >= kNotableStandingGap) {
        text = kCityResentsText;
    }
    if (text != 0) {
        WorldMessages().QueueMapMessageInListMode(WorldMessage(text, {newTop, city}), kNewsEntry,
                                                  square, side);
    }
}

}  // namespace

void CUnitData::ChangeForce(CForceData* force, bool leaveOldForce, const CForceData* excluded) {
    if (!IsValidData(force)) {
        force = nullptr;
    }
    CForceData* oldForce = force_;
    CForceData* oldTop = GetTopForce();
    CForceData* newTop = force != nullptr ? force->GetTopForce() : nullptr;
    if (leaveOldForce) {
        LeaveForce();
    }
    if (IsGarrison()) {
        if (!IsValidData(home_) || home_->IsVacant() || home_->IsObstacle()) {
            return;
        }
        if (auto* city = dynamic_cast<CCityData*>(home_); city != nullptr) {
            city->RemoveFromOwner();
            if (force != nullptr) {
                force->AddCity(city);
                if (newTop != oldTop) {
                    ChangeCityOrder(city, force, oldForce, newTop, oldTop, GetSquare());
                }
            }
        }
        force_ = force;
        InvalidateForceAdjacency(oldForce);
        InvalidateForceAdjacency(force);
    } else if (force != nullptr) {
        force->AddUnit(this);
    } else {
        force_ = nullptr;
    }
    RehomeUnit();

    if (newTop == oldTop) {
        if (HasMilitaryOrder()) {
            if (CChiikiBuildingData* site = GetOccupiedSite()) {
                site->SetGarrisonForce(force);
            }
        }
        return;
    }
    if ((flags_ & kFlagMission) != 0) {
        ResolveMissionUnit(false, nullptr, nullptr);
        return;
    }
    CancelUnitOrder(this);
    ReactToChange(excluded);
    if (!IsGarrison()) {
        RefreshOnMap();
        Reposition();
        return;
    }
    RepositionAllUnits();
    if (newTop != force) {
        InvalidateForceAdjacency(newTop);
    }
    CGameState& state = GetGameState();
    if ((state.flagWordA & kKeyCityTaken) == 0 && home_->IsKeyPersonCity() != 0) {
        state.flagWordA = static_cast<uint16_t>(state.flagWordA | kKeyCityTaken);
        if (IsValidData(oldTop)) {
            oldTop->SetFlag12(true);
        }
    }
    MapUpdateObject(home_);
    if (home_->IsCityKind()) {
        RefreshMainPanel();
    }
}
