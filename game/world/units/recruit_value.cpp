/*
 * Adds up what speaks for and against an offer, after a few tests that can settle it at once.
 * Loyalty, affinity, standing, honour and the recruiter's politics all enter one sum, which is
 * returned without limits, so it can be negative or above 100. The function changes neither
 * person.
 */
#include "game/world/units/recruit_value.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

namespace {

constexpr int kPolitics = 3;
// The ruler whose own persuasion counts for more the less politic he is.
constexpr int kHumbleRulerKey = 36;
// The officer whose recruitment is a scripted event.
constexpr int kScriptedRecruitKey = 177;
constexpr int kCertain = 100;

}  // namespace

int RecruitSuccessValue(const CPersonData* recruiter, const CPersonData* target,
                        bool scriptedEventReady) {
    // Tested before the loyalty limits, which would otherwise still turn the offer down.
    if (scriptedEventReady && target->GetKey() == kScriptedRecruitKey) {
        return kCertain;
    }
    const CForceData* recruiterForce = recruiter->GetTopForce();
    const int toRecruiter = target->GetLoyaltyTo(recruiterForce);
    if (toRecruiter < 50) {
        return 0;
    }
    const CForceData* force = target->GetTopForce();
    // Used when the target has no valid force: loyalty 70, standing 0 and the full affinity
    // distance of 50 below.
    int loyalty = 70;
    const CPersonData* ruler = nullptr;
    int standing = 0;
    if (IsValidData(force)) {
        loyalty = target->GetLoyalty();
        ruler = force->GetRuler();
        standing = force->GetStanding();
    }
    const bool captive = target->GetStatus() == CPersonData::kStatusCaptive;
    // A captive can be won over even at full loyalty.
    if (!captive && loyalty >= 100) {
        return 0;
    }
    const CUnitData* unit = target->GetLocation();
    if ((target->GetFlags() & CPersonData::kFlagUnitLeader) != 0 && unit != nullptr &&
        unit->IsGarrison()) {
        loyalty += 20;
    }
    const int d = ruler != nullptr ? target->AffinityDistance(ruler) : 50;
    const CPersonData* recruiterRuler =
        IsValidData(recruiterForce) ? recruiterForce->GetRuler() : nullptr;
    const int e = target->AffinityDistance(recruiterRuler);
    const int f = IsValidData(recruiterForce) ? recruiterForce->GetStanding() : 0;
    const int k = captive ? 30 : 0;
    const int h = recruiter->GetKey() == kHumbleRulerKey
                      ? limsub(100, recruiter->GetBaseAbility(kPolitics))
                      : 0;
    // Distances 30 and 10, standings 800 and 300, politics 80, loyalty 60 to the recruiter, honour
    // 8 and own loyalty 70, with no captive or ruler extra: 4 + 10 + 80 + 60 - 8 - 70 - 37 = 39.
    return (d - e) / 5 + (f - standing) / 50 + h + k + recruiter->GetAbility(kPolitics) +
           toRecruiter - target->GetHonour() - loyalty - 37;
}
