// A unit's journey ends: its officers travel as a party to a place of their
// force, or go free when their force holds none.

#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

constexpr char kReportCategory[] = "units";
// The party's officer tells the player where he goes.
constexpr uint32_t kPartyReturnsSpoken = 7301;
constexpr uint32_t kPartyReturnsNarration = 7317;
// This text is given the officer alone, while the narration also gets the place.
constexpr uint32_t kPartyReturnsList = 9798;

}  // namespace

// Returns 1 when a journey has begun, and 0 when there are no officers, they went free, or they
// joined the garrison directly. A mission unit travels itself; other units hand their officers to
// a new party.
int CUnitData::ResolveMissionUnit(bool announce, CForceData* force, CChiikiBuildingData* place) {
    if (officers_.empty()) {
        return 0;
    }
    const bool mission = (flags_ & kFlagMission) != 0;
    CForceData* side = force != nullptr ? force : GetForce();
    // A place given by the caller comes first, then the home of a mission unit or one under
    // military order, then the nearest place of its side.
    if (place == nullptr && (mission || HasMilitaryOrder())) {
        place = home_;
    }
    if (!IsValidData(place)) {
        place = IsValidData(side) ? side->NearestOwnPlace(this, nullptr) : nullptr;
    }
    if (place == nullptr) {
        CChiikiBuildingData* near = GetCurrentBuilding();
        // In the open there is no building to go free near: the unit's home,
        // else a random city, serves as the place instead.
        CChiikiBuildingData* fallback = IsValidData(home_) ? home_ : PickRandomCity();
        // The walk goes over a copy because officers who go free leave officers_ on the way.
        const std::vector<CPersonData*> leaving = officers_;
        for (CPersonData* officer : leaving) {
            officer->GoFreeNear(near);
            // An officer no longer in the unit has already gone free; one still here gets a second
            // try with the fallback as his release place.
            if (!IsOfficer(officer)) {
                continue;
            }
            officer->SetReleasePlace(fallback);
            if (officer->BecomeFree(nullptr, true) == 0) {
                platform::ReportWarning(kReportCategory,
                                        "an officer of a beaten unit found no place to go free");
                continue;
            }
            NotifyOtherMapUnits(officer->GetTypedId(), nullptr, false);
        }
        return 0;
    }
    CUnitData* party = this;
    if (mission) {
        CPersonData* first = officers_.front();
        // Only the player's own missions are announced, and a recalled one is not.
        if (announce && GetOrderType() != kCommandRecall && IsPlayerControlled() != 0 &&
            IsValidData(first)) {
            IWorldMessages& messages = WorldMessages();
            messages.ShowPersonMessage(
                WorldMessage(kPartyReturnsSpoken, {first, place}, {}, {OrderNameText()}), first,
                kMessagePosition, 0, 1);
            CForceData* top = GetTopForce();
            messages.ShowNarrationOrQueue(WorldMessage(kPartyReturnsNarration, {first, place}),
                                          WorldMessage(kPartyReturnsList, {first}), kNewsEntry,
                                          IsValidData(top) ? top->GetRulerHomeSquare() : nullptr,
                                          top, kMessagePosition, kDefaultStyle);
        }
    } else {
        // Copied because officers_ may be emptied before the group is handed on.
        const std::vector<CPersonData*> group = officers_;
        party = FindFreeUnitData();
        if (party == nullptr) {
            // Without a free unit record the journey is skipped. The list is emptied first, so no
            // officer is held by both this unit and the garrison.
            officers_.clear();
            place->Garrison().AddOfficers(group);
            return 0;
        }
        party->SetUpPartyUnit(side, place, group, GetSquare(), 0);
    }
    party->StartReturnTrip(place, mission);
    return 1;
}

// Finds a new home for a field unit that has lost its own, trying a transport's destination first,
// then the nearest place of its force.
void CUnitData::RehomeUnit() {
    if (IsGarrison() || !IsValidData(force_)) {
        return;
    }
    // The home must be held by the unit's very own force; one held by another force under the same
    // top force counts as lost.
    if (IsValidData(home_) && !home_->IsVacant() && home_->GetForce() == force_) {
        return;
    }
    if (GetOrderType() == kCommandTransport) {
        CChiikiBuildingData* target = GetOrderTargetBuilding();
        if (target != nullptr && target->GetForce() == force_) {
            home_ = target;
            return;
        }
    }
    // Reached only when the old home is lost and no transport destination replaces it; training
    // ends even if no new home is found.
    for (CPersonData* officer : officers_) {
        officer->SetFlagMask(CPersonData::kFlagInTraining, false);
    }
    if (CChiikiBuildingData* nearest = force_->NearestOwnPlace(this, nullptr)) {
        home_ = nearest;
        return;
    }
    if ((flags_ & kFlagMission) != 0) {
        CChiikiBuildingData* near = GetCurrentBuilding();
        while (!officers_.empty()) {
            CPersonData* officer = officers_.front();
            officer->GoFreeNear(near);
            // The same man still in front means nobody left, and without the break the loop would
            // never end. Those behind him are then not tried.
            if (!officers_.empty() && officers_.front() == officer) {
                // He found no place to go free at and stays with the party.
                break;
            }
        }
        return;
    }
    // A unit that is not on a mission keeps its old home_ pointer here and gives up only its site.
    siteObject_ = nullptr;
}
