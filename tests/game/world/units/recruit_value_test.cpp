/*
 * Checks RecruitSuccessValue against a table of worked sums. Each row builds a fresh world with
 * the recruiter's realm, a rival realm and one target, who is then left free, made a captive or
 * put in the rival's garrison. The row's two loyalty bytes go in last, just before the value is
 * asked for. Some rows give a plain sum; others show a refusal as 0 or the scripted officer's
 * fixed 100.
 */
#include "game/world/units/recruit_value.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

enum class Target { kFree, kCaptive, kServing };

struct Case {
    const char* name;
    Target target;
    int recruiterKey;
    int toRecruiter;
    int loyalty;
    int expected;
    // Rows that name no key get 0, so the scripted officer appears just where 177 is written out.
    int targetKey = 0;
    bool scriptedEventReady = false;
};

// The cutoff lies above 49: the sum for that row would still be 8 + 4 + 80 + 49 - 3 - 70 - 37 =
// 31, yet 0 is expected.
TEST(RecruitSuccessValue, WeighsLoyaltiesAffinitiesStandingAndPolitics) {
    // Recruiter: politics 80 (base 80), his ruler's affinity 0, realm
    // standing 200. Target: affinity 10, honour 3. The target's realm: ruler
    // affinity 30, standing 100.
    const std::vector<Case> cases = {
        // (50 - 10) / 5 + 200 / 50 + 80 + 60 - 3 - 70 - 37
        {"a free person", Target::kFree, 1, 60, 0, 42},
        {"one who does not like the realm enough", Target::kFree, 1, 49, 0, 0},
        // + (100 - base politics 80) for the ruler of key 36
        {"offered by the humble ruler", Target::kFree, 36, 60, 0, 62},
        // (20 - 10) / 5 + (200 - 100) / 50 + 30 + 80 + 60 - 3 - 80 - 37
        {"a captive", Target::kCaptive, 1, 60, 80, 54},
        {"a captive however loyal", Target::kCaptive, 1, 60, 120, 14},
        {"a devoted officer of another realm", Target::kServing, 1, 60, 100, 0},
        // The officer of the scripted recruit event, when the event is ready.
        {"the scripted officer", Target::kServing, 1, 60, 100, 100, 177, true},
        {"the scripted officer without his event", Target::kServing, 1, 60, 100, 0, 177, false},
        {"a ready event counts only for him", Target::kServing, 1, 60, 100, 0, 176, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::SmallWorld world;
        CPersonData* ruler = world.AddPerson(0, kStatusRuler);
        CForceData* force = world.AddForce(0, ruler);
        force->SetStanding(200);
        CChiikiBuildingData* home = world.AddBuilding(0, force, 0, 1, 1, 1000);
        home->Garrison().AddOfficer(ruler);
        CPersonData* recruiter = world.AddPerson(1, kStatusOfficer);
        recruiter->SetKey(c.recruiterKey);
        recruiter->SetBaseAbility(3, 80);
        // The abilities are worked out again from the base just set, so both stand at 80 in the
        // sums.
        recruiter->RecalcAbilities();
        home->Garrison().AddOfficer(recruiter);

        CPersonData* otherRuler = world.AddPerson(2, kStatusRuler);
        otherRuler->SetAffinity(30);
        CForceData* other = world.AddForce(1, otherRuler);
        other->SetStanding(100);
        CChiikiBuildingData* otherHome = world.AddBuilding(1, other, 0, 5, 5, 1000);
        otherHome->Garrison().AddOfficer(otherRuler);

        CPersonData* target = world.AddPerson(3, kStatusFree);
        target->SetAffinity(10);
        target->SetHonour(3);
        target->SetKey(c.targetKey);
        if (c.target == Target::kCaptive) {
            target->SetStatus(kStatusCaptive, nullptr);
            // A captive stands in no garrison of his old realm, so the home force is what ties him
            // to it.
            target->SetHomeForce(other);
        } else if (c.target == Target::kServing) {
            target->SetStatus(kStatusOfficer, nullptr);
            otherHome->Garrison().AddOfficer(target);
        }
        target->SetLoyaltyByte(0, c.toRecruiter);
        // Between the two captive rows this byte rises from 80 to 120, and the value falls by the
        // same 40, from 54 to 14.
        target->SetLoyaltyByte(1, c.loyalty);
        EXPECT_EQ(RecruitSuccessValue(recruiter, target, c.scriptedEventReady), c.expected);
    }
}

}  // namespace
