// What the world forgets when a force or a building leaves the game.
#include <gtest/gtest.h>

#include "game/world/forces/alliance_endings.h"
#include "game/world/forces/force_cleanup.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// The corps serves A, so its policies against B or B's fort are judged by the relation between A
// and B. That relation starts at 10, low enough for such a policy to stand.
class ForceCleanup : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        b_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        corps_ = world_.AddForce(2, world_.AddPerson(2, kStatusCommander));
        corps_->SetTopForce(a_);
        fortOfB_ = world_.AddBuilding(60, b_, -1, 5, 5, 0);
        fortOfA_ = world_.AddBuilding(61, a_, -1, 9, 9, 0);
        fixtures::SmallWorld::SetRelation(a_, b_, 10);
    }

    // Sets policy and target together, as the code under test drops them together.
    void Aim(int policy, TypedId target) {
        corps_->SetCorpsPolicy(policy);
        corps_->SetPolicyTarget(target);
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
    CForceData* corps_ = nullptr;
    CChiikiBuildingData* fortOfB_ = nullptr;
    CChiikiBuildingData* fortOfA_ = nullptr;
};

TEST_F(ForceCleanup, PolicyOnATargetStaysWhileItQualifies) {
    Aim(2, b_->GetTypedId());
    ResetCorpsPoliciesOnTarget(b_->GetTypedId(), false);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 2);
    // At 60 B no longer qualifies as a target, so the policy falls back to 0 and the target is
    // cleared too.
    fixtures::SmallWorld::SetRelation(a_, b_, 60);
    ResetCorpsPoliciesOnTarget(b_->GetTypedId(), false);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 0);
    EXPECT_EQ(corps_->GetPolicyTarget(), kNoTypedId);
    Aim(3, fortOfB_->GetTypedId());
    fixtures::SmallWorld::SetRelation(a_, b_, 10);
    ResetCorpsPoliciesOnTarget(fortOfB_->GetTypedId(), false);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 3);
    // True ends the policy even though the target still qualifies; the call before, with false,
    // kept it.
    ResetCorpsPoliciesOnTarget(fortOfB_->GetTypedId(), true);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 0);
}

TEST_F(ForceCleanup, PolicyOnListedBuildingsAndParameterReferences) {
    CKeldDataList buildings;
    buildings.AddTail(fortOfB_);
    CParamWord word;
    word.SetBuildingRef(fortOfB_);
    b_->SetParamWord(word.Raw());
    Aim(3, fortOfB_->GetTypedId());
    ResetCorpsPoliciesOnBuildings(buildings, false);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 3);  // still hostile
    // The reference in the parameter word goes at once, while the policy in the same call is kept:
    // the two follow different rules.
    EXPECT_EQ(CParamWord(b_->GetParamWord()).GetObjectTypedId(), kNoTypedId);
    // Now the fort is held by the corps's own realm and can no longer be its target.
    fortOfB_->SetGarrisonForce(a_);
    ResetCorpsPoliciesOnBuildings(buildings, false);
    EXPECT_EQ(corps_->GetCorpsPolicy(), 0);
}

TEST_F(ForceCleanup, ForceReferencesAreDropped) {
    // The corps is referred to in two ways, by a link from B and by a number packed in A's
    // parameter word. Both must go, or a later force in that slot would be taken for it.
    b_->SetLinkedForce(corps_);
    CParamWord word;
    word.SetForceRef(corps_);
    // A force reference names the top force; refer to the corps itself.
    word.SetObjectRef(CParamWord::kObjectForce, corps_->GetIndex());
    a_->SetParamWord(word.Raw());
    ClearForceReferences(corps_);
    EXPECT_EQ(b_->GetLinkedForce(), nullptr);
    EXPECT_EQ(CParamWord(a_->GetParamWord()).GetForce(), nullptr);
}

TEST_F(ForceCleanup, AlliancesEndWithTheirSideOrTarget) {
    a_->SetAlly(b_);
    a_->SetAllianceTarget(fortOfA_->GetTypedId());
    b_->SetPlayerControlled(true);
    // B's fort is neither a side nor the target of this alliance, so nothing ends.
    EndAlliancesInvolving(fortOfB_->GetTypedId(), 7299);
    EXPECT_EQ(a_->GetAlly(), b_);
    // The text number takes part in the decision: 7352 leaves the alliance standing though B is
    // one of its sides, and 7300 then ends it.
    EndAlliancesInvolving(b_->GetTypedId(), 7352);
    EXPECT_EQ(a_->GetAlly(), b_);
    EndAlliancesInvolving(b_->GetTypedId(), 7300);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    // The size of 1 also proves that the two calls without effect stayed silent.
    ASSERT_EQ(recorder_.calls.size(), 1u);
    EXPECT_EQ(recorder_.calls[0].id, 7300u);
    EXPECT_EQ(recorder_.calls[0].listId, 9745u);

    // The record is emptied and the alliance made anew, so the next count covers only the ending
    // by target. That one is listed under 9744 instead of 9745.
    recorder_.calls.clear();
    a_->SetAlly(b_);
    a_->SetAllianceTarget(fortOfA_->GetTypedId());
    EndAlliancesInvolving(fortOfA_->GetTypedId(), 7299);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    ASSERT_EQ(recorder_.calls.size(), 1u);
    EXPECT_EQ(recorder_.calls[0].listId, 9744u);
    EXPECT_EQ(recorder_.calls[0].records.size(), 3u);
}

TEST_F(ForceCleanup, AlliancesOverListedBuildingsEnd) {
    a_->SetAlly(b_);
    a_->SetAllianceTarget(fortOfA_->GetTypedId());
    CKeldDataList buildings;
    buildings.AddTail(fortOfB_);
    EndAlliancesOverBuildings(buildings, 7298);
    EXPECT_EQ(a_->GetAlly(), b_);
    // The list is searched as a whole: B's fort alone ends nothing, and adding the alliance's
    // target does.
    buildings.AddTail(fortOfA_);
    // Here the player is A, the side that holds the alliance, and above it was B. He is told in
    // both cases.
    a_->SetPlayerControlled(true);
    EndAlliancesOverBuildings(buildings, 7298);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    ASSERT_EQ(recorder_.calls.size(), 1u);
    // The list text follows the reason passed in: 7298 gives 9743, where 7299 gave 9744.
    EXPECT_EQ(recorder_.calls[0].listId, 9743u);
}

}  // namespace
