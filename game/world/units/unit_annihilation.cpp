// A beaten unit leaves the map: its soldiers go to the victor or back home,
// its persons are captured or escape, its realm may die out with it, and
// every table that depends on it looks again.

#include "game/world/forces/force_handover.h"
#include "game/world/forces/order_release.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kBeatenPair = 10830;
constexpr uint32_t kBeatenByPlayerText = 9826;
constexpr uint32_t kPlayersUnitBeatenText = 9722;
constexpr uint32_t kUnitBeatenText = 9723;
constexpr uint32_t kUnitScatteredText = 9712;
constexpr uint32_t kPlayerGainsReserveText = 9724;
constexpr uint32_t kVictorGainsReserveText = 9816;
constexpr uint32_t kVictorElatedText = 9760;
constexpr uint32_t kSiteDemolishedText = 9761;
constexpr int kVictoryMorale = 10;
constexpr int kLeadership = 0;

bool IsPlayers(const CGameData* record) {
    return IsValidData(record) && record->IsPlayerControlled() != 0;
}

void LogAt(const WorldMessage& text, CGameData* square, CGameData* object) {
    WorldMessages().QueueMapMessageInListMode(text, kNewsEntry, square, object);
}

}  // namespace

// Returns 0 when the unit stays and 1 once it has been removed; a garrison passes the question on
// to its building and returns that answer. Everything that needs the unit's soldiers, officers or
// order has to happen before ResetUnit, and the checks across the realms come after it.
int CUnitData::Annihilate(bool forced, CUnitData* victor, CPersonData* leader) {
    if (!IsValidData(victor)) {
        victor = nullptr;
    }
    if (IsGarrison()) {
        return IsValidData(home_) ? home_->Fall(victor, forced) : 0;
    }
    const bool military = HasMilitaryOrder();
    // Lost morale or soldiers end a unit only under a military order. A party on another errand
    // goes only when forced or when it has no officers left.
    const bool removed =
        forced || (military && (morale_ < 1 || soldiers_ < 1)) || officers_.empty();
    if (!removed) {
        return 0;
    }
    // Looked up now, while the officers are still in the unit; the messages below name him.
    if (leader == nullptr) {
        leader = GetLeader();
    }

    if ((flags_ & kFlagMission) == 0) {
        HideOnMap();
    }
    LeaveForce();
    CForceData* top = GetTopForce();
    // Force and id are kept in locals because the record is cleared before the extinction check
    // and the final notice need them.
    CForceData* force = force_;
    const bool playerUnit = IsPlayers(this);
    const bool playerVictor = IsPlayers(victor);
    const bool playerInvolved = playerUnit || playerVictor;
    const TypedId id = GetTypedId();

    // Without a valid leader nothing is reported, but the unit is removed all the same.
    if (IsValidData(leader)) {
        if (victor != nullptr) {
            WorldMessages().QueueMapPairMessage(WorldMessage(kBeatenPair, {leader}), leader, this,
                                                GetForceByte(), 0);
            if (playerVictor) {
                LogAt(WorldMessage(kBeatenByPlayerText, {top, victor, leader}), victor->GetSquare(),
                      victor->GetTopForce());
            } else if (playerUnit) {
                LogAt(WorldMessage(kPlayersUnitBeatenText, {this}), GetSquare(), top);
            } else {
                LogAt(WorldMessage(kUnitBeatenText, {top, this}), GetSquare(), top);
            }
        } else if (morale_ <= 0) {
            LogAt(WorldMessage(kUnitScatteredText, {this}), GetSquare(), top);
        } else if (playerUnit) {
            LogAt(WorldMessage(kPlayersUnitBeatenText, {top, this}), GetSquare(), top);
        } else {
            LogAt(WorldMessage(kUnitBeatenText, {top, this}), GetSquare(), top);
        }
    }

    const int troops = soldiers_ + reserveSoldiers_;
    // With 2501 soldiers and 500 in reserve, troops is 3001 and half is 1500; the odd man is lost.
    // Half goes to the home base and half to the victor or, without a victor, to the city's
    // conscriptable men. With neither victor nor home, the city gets all 3001.
    const int half = troops / 2;
    CCityData* city = GetCurrentCity();
    if (victor != nullptr) {
        if (IsValidData(force)) {
            CPersonData* victorLeader = victor->GetLeader();
            if (IsValidData(victorLeader)) {
                victorLeader->TryRaiseAbility(kLeadership, false);
            }
            // Has to come before CancelUnitOrder further down, while the unit still has its order.
            HandOverOrderAmount(this);
            SeizeForceStores(this, victor->GetForce(), true, GetSquare());
            if (IsValidData(home_)) {
                home_->AddGarrisonReserveSoldiers(half);
            }
            const int before = victor->GetReserveSoldiers();
            // The victor's reserve is capped, so a full one gains nothing. The message appears
            // only if the number really rose and a player is on either side.
            if (victor->AddReserveSoldiers(half, kMaxUnitSoldiers) > before && playerInvolved) {
                const uint32_t text =
                    playerVictor ? kPlayerGainsReserveText : kVictorGainsReserveText;
                LogAt(WorldMessage(text, {victor->GetTopForce(), this}), GetSquare(),
                      victor->GetTopForce());
            }
        }
    } else if (IsValidData(home_)) {
        home_->AddGarrisonReserveSoldiers(half);
        if (IsValidData(city)) {
            city->AddConscriptable(half);
        }
    } else if (IsValidData(city)) {
        city->AddConscriptable(troops);
    }

    // Officers and captives find their new places while the record still lists them. Any officers
    // left over are dealt with below.
    ResolveOfficersOnDefeat(victor);
    ResolveCaptivesOnDefeat(victor);

    if (victor != nullptr) {
        victor->AddMorale(kVictoryMorale);
        if (playerVictor) {
            LogAt(WorldMessage(kVictorElatedText, {victor}), victor->GetSquare(),
                  victor->GetTopForce());
        }
    }
    // The site is fetched and demolished before the unit's mark of occupying it is cleared.
    if (CChiikiBuildingData* site = GetOccupiedSite()) {
        site->Demolish();
        if (playerInvolved) {
            LogAt(WorldMessage(kSiteDemolishedText, {site}), site->GetSquare(), top);
        }
    }
    SetFlags(kFlagOccupiesSite, false);
    if (!officers_.empty()) {
        // A party on a mission turned itself back home above, but this
        // record is cleared below: its officers travel on in a record of
        // their own.
        SetFlags(kFlagMission, false);
        ResolveMissionUnit(false, nullptr, IsValidData(home_) ? home_ : nullptr);
    }

    CancelUnitOrder(this);
    ResetUnit();
    if (IsValidData(force)) {
        // Runs after the reset, so the force is judged without this unit. The victor's top force
        // is passed along, or null if nobody won.
        force->CheckExtinction(false, victor != nullptr ? victor->GetTopForce() : nullptr, nullptr);
    }
    // Leaders, commanders and bases of all units may have hung on this one, so they are settled
    // before the other map units are told.
    ReplaceLeadersOfAllForces();
    ReselectCommandersOfAllUnits(true);
    RehomeUnitsWithLostBase();
    // The id taken at the start is passed because the record itself has been reset by now.
    NotifyOtherMapUnits(id, this, false);
    return 1;
}
