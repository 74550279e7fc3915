// A person's status changes through capture and release.
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/map_object_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

constexpr int kNoShakui = kShakuiCount - 1;
constexpr int kNoUnitPosition = 9;

}  // namespace

// A strategist who changes status also gives up the post, but only if the force found still names
// this person. The old status decides this, so it is overwritten last.
void CPersonData::SetStatus(int status, CForceData* force) {
    if (status_ == kStatusStrategist && status != kStatusStrategist) {
        CForceData* post = IsValidData(force) ? force : GetTopForce();
        if (post != nullptr && post->GetStrategist() == this) {
            post->GetTopForce()->SetStrategist(nullptr);
        }
    }
    status_ = status;
}

// The status picks which of the location's lists to remove from, so this has to run before the
// status changes.
int CPersonData::RemoveFromLocation() {
    if (location_ == nullptr) {
        return 0;
    }
    switch (status_) {
        case kStatusRuler:
        case kStatusCommander:
        case kStatusStrategist:
        case kStatusOfficer:
            location_->RemoveOfficer(this);
            return 1;
        case kStatusCaptive:
            location_->RemoveCaptive(this);
            return 1;
        case kStatusFree:
            location_->RemoveFreePerson(this);
            return 1;
        case kStatusUndiscovered:
            location_->RemoveUnknownPerson(this);
            return 1;
        default:
            return 0;
    }
}

void CPersonData::StampStatusYear() {
    SetStatusYear(GetGameState().GetYear());
}

int CPersonData::Capture(CMapObjectData* holder, bool removeFirst) {
    if (!IsValidData(holder) || holder->GetUnit() == nullptr) {
        return 0;
    }
    // Once the status is captive, the removal would look in the captives' list and leave an
    // officer listed at the old place.
    if (removeFirst) {
        RemoveFromLocation();
    }
    CForceData* home = GetForce();
    // Remembers the rank before SetStatus overwrites it; RestoreAfterCaptivity relies on this flag
    // to make the person ruler again.
    if (status_ == kStatusRuler) {
        SetFlagMask(kFlagCapturedRuler, true);
    }
    SetStatus(kStatusCaptive, home);
    countdown_ = 0;
    SetShakui(kNoShakui, true);
    SetFlagMask(kFlagUnitLeader | kFlagActed, false);
    homeForce_ = home;
    SetUnitPosition(kNoUnitPosition);
    holder->AddCaptive(this);
    return 1;
}

// Only a ruler regains the former status: a commander or strategist comes back as a plain officer.
// The null force is harmless here, since SetStatus consults it only for someone whose status is
// still strategist.
void CPersonData::RestoreAfterCaptivity() {
    if (IsCapturedRuler()) {
        SetFlagMask(kFlagCapturedRuler, false);
        status_ = kStatusRuler;
        return;
    }
    SetStatus(kStatusOfficer, nullptr);
}
