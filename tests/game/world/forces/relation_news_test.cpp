// The news that follows changes between realms: relation changes, corps
// policies, alliances fulfilled or ended, and the coalition's end.
#include <gtest/gtest.h>

#include <vector>

#include "game/world/forces/coalition.h"
#include "game/world/forces/relation_news.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::SmallWorld;
using Ids = std::vector<uint32_t>;

// Three realms led by persons with the same numbers as their forces. The recorder is no member:
// tests create it after their own preparations, often once per case, so it holds only the news of
// the call being checked.
class RelationNews : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        b_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        c_ = world_.AddForce(2, world_.AddPerson(2, kStatusRuler));
    }
    // A corps of the top force led by person n.
    CForceData* Corps(int i, CForceData* top) {
        // Force and leader share the number i, which must be free in both tables; 0 to 2 are taken
        // by the fixture.
        CForceData* corps = world_.AddForce(i, world_.AddPerson(i, kStatusCommander));
        corps->SetTopForce(top);
        return corps;
    }

    SmallWorld world_;
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
    CForceData* c_ = nullptr;
};

TEST_F(RelationNews, NewsOfAChangeByBand) {
    // Inside one band the news tells only the direction of the change. Crossing an edge brings
    // other news that names the new band: 55 + 10 = 65 enters band 3 and 45 - 10 = 35 enters band
    // 1. The sums 105 and -7 are cut to 100 and 0, which are still changes within a band.
    struct Case {
        int before;
        int change;
        bool report;
        bool player;
        int after;
        Ids ids;
        uint32_t listId;
        int bandNamed;  // -1: none
    } cases[] = {
        {50, 5, true, true, 55, {7346}, 9766, -1},   {50, -5, true, true, 45, {7347}, 9767, -1},
        {55, 10, true, true, 65, {7143}, 9773, 3},   {45, -10, true, true, 35, {7144}, 9657, 1},
        {95, 10, true, true, 100, {7346}, 9766, -1}, {3, -10, true, true, 0, {7347}, 9767, -1},
        {100, 5, true, true, 100, {}, 0, -1},  // no real change
        {50, 5, false, true, 55, {}, 0, -1},         {50, 5, true, false, 55, {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before * 1000 + c.change);
        SmallWorld::SetRelation(a_, b_, c.before);
        // Only b is ever a player here, so being the second force of the call is enough to bring
        // news.
        b_->SetPlayerControlled(c.player);
        fixtures::WorldRecorder recorder;
        EXPECT_EQ(RelationChangeNews(a_, b_, c.change, c.report), c.after);
        EXPECT_EQ(a_->GetRelationWith(b_), c.before);  // the caller stores it
        // This must stop the case on a mismatch, because the checks below read the first call.
        ASSERT_EQ(recorder.Ids(), c.ids);
        if (!c.ids.empty()) {
            EXPECT_EQ(recorder.calls[0].listId, c.listId);
            EXPECT_EQ(recorder.calls[0].records, (std::vector<const CGameData*>{a_, b_}));
            const std::vector<std::string> named =
                c.bandNamed == -1 ? std::vector<std::string>{}
                                  : std::vector<std::string>{GetRelationName(c.bandNamed)};
            EXPECT_EQ(recorder.calls[0].texts, named);
        }
    }
}

TEST_F(RelationNews, CorpsPoliciesAimedAtTheOtherSideAreDropped) {
    CForceData* aCorps = Corps(10, a_);
    CForceData* bCorps = Corps(11, b_);
    CForceData* aThird = Corps(12, a_);
    CChiikiBuildingData* bTown = world_.AddBuilding(60, b_, -1, 4, 4, 100);
    aCorps->SetCorpsPolicy(2);
    aCorps->SetPolicyTarget(bCorps->GetTypedId());
    bCorps->SetCorpsPolicy(3);
    // The target is a site of another corps of a, not of a itself. What counts is the ruler behind
    // the target.
    bCorps->SetPolicyTarget(world_.AddBuilding(61, aThird, -1, 8, 8, 100)->GetTypedId());
    aThird->SetCorpsPolicy(2);
    aThird->SetPolicyTarget(c_->GetTypedId());

    // This has to run while the policies are still set, to show that two forces of one ruler leave
    // them alone.
    EXPECT_FALSE(ResetCorpsPoliciesBetween(a_, aCorps));  // one ruler
    // The call names one corps, but bCorps, which aims at a site of aThird, is reset too: both
    // sides are taken as whole realms.
    EXPECT_TRUE(ResetCorpsPoliciesBetween(b_, aCorps));
    EXPECT_EQ(aCorps->GetCorpsPolicy(), 0);
    EXPECT_EQ(aCorps->GetPolicyTarget(), kNoTypedId);
    EXPECT_EQ(bCorps->GetCorpsPolicy(), 0);
    EXPECT_EQ(aThird->GetCorpsPolicy(), 2);  // aims at a third realm

    aCorps->SetCorpsPolicy(3);
    // A building works as a target just as a force does. The repeated call finds nothing, since
    // aThird's remaining policy aims at c.
    aCorps->SetPolicyTarget(bTown->GetTypedId());
    EXPECT_TRUE(ResetCorpsPoliciesBetween(a_, b_));
    EXPECT_FALSE(ResetCorpsPoliciesBetween(a_, b_));
}

TEST_F(RelationNews, FulfilledAllianceRaisesTheHoldersStanding) {
    // The holder gains 10, from 100 to 110. At 1000 the standing is at its bound, so the second
    // notice, which goes with a rise for a player, stays out.
    struct Case {
        bool holderIsPlayer;
        bool partnerIsPlayer;
        int standingBase;
        Ids ids;
        int after;
    } cases[] = {
        {true, false, 100, {9741, 9742}, 110},
        {false, true, 100, {9741}, 110},
        {true, false, 1000, {9741}, 1000},  // no rise, no notice
        {false, false, 100, {}, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standingBase + (c.holderIsPlayer ? 1 : 0));
        a_->SetPlayerControlled(c.holderIsPlayer);
        b_->SetPlayerControlled(c.partnerIsPlayer);
        a_->SetBaseStanding(c.standingBase);
        a_->SetAlly(b_);
        a_->SetAllianceTerm(19);
        fixtures::WorldRecorder recorder;
        // The alliance is stored on a, yet the call is made on b. The holder is found from either
        // side and is the one that gains.
        b_->FulfilAlliance(a_);  // from the partner's side
        EXPECT_EQ(recorder.Ids(), c.ids);
        if (!c.ids.empty()) {
            // The rulers of holder and partner, told over the player's side.
            const fixtures::WorldCall& news = recorder.calls[0];
            EXPECT_EQ(news.records,
                      (std::vector<const CGameData*>{a_->GetRuler(), b_->GetRuler()}));
            EXPECT_EQ(news.values, std::vector<int>{kNewsEntry});
            // The second subject is the player's force, whichever of the two that is.
            EXPECT_EQ(news.subjects[1], c.holderIsPlayer ? a_ : b_);
        }
        EXPECT_EQ(a_->GetBaseStanding(), c.after);
        EXPECT_EQ(a_->GetAlly(), nullptr);
        EXPECT_EQ(a_->GetAllianceTerm(), 0);
    }
    // Neither holds the other: nothing happens.
    a_->SetAlly(c_);
    a_->FulfilAlliance(b_);
    EXPECT_EQ(a_->GetAlly(), c_);
    // The 110 is left from the last case above, so this shows that the call added nothing.
    EXPECT_EQ(a_->GetBaseStanding(), 110);

    // A unit of the holder standing in the partner's building, which turns
    // hostile once the alliance is over, steps out of it.
    SmallWorld::SetRelation(a_, b_, 10);
    // City and unit share the square (5, 5). The alliance is what lets the unit stand there, since
    // a relation of 10 is hostile without it.
    CChiikiBuildingData* partnersCity = world_.AddBuilding(1, b_, 0, 5, 5, 1000);
    CUnitData* unit = world_.AddUnit(0, a_, world_.AddPerson(10, kStatusOfficer), 1000, 5, 5);
    // The unit's home belongs to its own realm and lies ten squares away, clear of the partner's
    // city.
    unit->SetHome(world_.AddBuilding(2, a_, 0, 15, 5, 1000));
    a_->SetAlly(b_);
    b_->FulfilAlliance(a_);
    EXPECT_FALSE(unit->GetRect().Intersects(partnersCity->GetRect()));
}

TEST_F(RelationNews, EndedAllianceIsAnnouncedWithItsRecord) {
    a_->SetAlly(b_);
    fixtures::WorldRecorder recorder;
    EndAllianceWithNews(a_, a_, a_);  // one force: nothing
    EXPECT_EQ(a_->GetAlly(), b_);
    EndAllianceWithNews(a_, b_->GetRuler(), b_);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    EXPECT_EQ(recorder.Ids(), Ids{7352});
    a_->SetAlly(b_);
    // Without a record to name, the alliance still ends but no news is added: the recorder keeps
    // just the one from before.
    EndAllianceWithNews(a_, nullptr, b_);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    EXPECT_EQ(recorder.Ids(), Ids{7352});
}

TEST_F(RelationNews, CoalitionEndsForItsLeaderTargetOrTooFewMembers) {
    CForceData* d = world_.AddForce(3, world_.AddPerson(3, kStatusRuler));
    // A coalition ends with its leader or its target, and also when a member's change leaves two
    // marks or fewer. For leader and target the news also depends on whether the ruler is alive.
    struct Case {
        const char* name;
        CForceData* force;
        bool rulerDead;
        int members;  // members besides the leader
        Ids ids;
    } cases[] = {
        {"leader alive", a_, false, 2, {9126, 9833}},
        {"leader dead", a_, true, 2, {9127, 9833}},
        {"target alive", b_, false, 2, {9131, 9833}},
        {"target dead", b_, true, 2, {9130, 9833}},
        {"member, two left", c_, false, 2, {9128, 9833}},
        {"member, three left", c_, false, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a_->SetCoalitionLeader(true);
        b_->SetCoalitionTarget(true);
        c_->SetCoalitionMember(true);
        // The number of members is built from marks: c has one in every row, d joins at two, and
        // at three a carries the member's mark beside the leader's.
        d->SetCoalitionMember(c.members >= 2);
        a_->SetCoalitionMember(c.members >= 3);
        // A counter above 0 means that the coalition is running. It must drop to 0 at the end and
        // stay untouched otherwise.
        GetScenarioInfo().coalitionCounter = 12;
        c.force->GetRuler()->SetStatus(c.rulerDead ? kStatusDead : kStatusRuler);
        fixtures::WorldRecorder recorder;
        AnnounceCoalitionChange(c.force);
        EXPECT_EQ(recorder.Ids(), c.ids);
        const bool ended = !c.ids.empty();
        EXPECT_EQ(a_->IsCoalitionLeader(), !ended);
        EXPECT_EQ(b_->IsCoalitionTarget(), !ended);
        // In the row where the coalition goes on, c keeps its mark: announcing the change does not
        // by itself take a member out.
        EXPECT_EQ(c_->IsCoalitionMember(), !ended);
        EXPECT_EQ(GetScenarioInfo().coalitionCounter, ended ? 0 : 12);
        // The forces are used again in later rows, so a ruler marked dead has to be restored.
        c.force->GetRuler()->SetStatus(kStatusRuler);
    }
}

TEST_F(RelationNews, CoalitionWinsWhenItsTargetFalls) {
    // Sets up a running coalition. It is needed twice, because winning clears the marks and the
    // counter.
    auto start = [&] {
        a_->SetCoalitionLeader(true);
        b_->SetCoalitionTarget(true);
        c_->SetCoalitionMember(true);
        GetScenarioInfo().coalitionCounter = 5;
    };
    start();
    c_->SetBaseStanding(100);
    fixtures::WorldRecorder recorder;
    // Both refusals come first, while the coalition is intact: a is its leader and not its target,
    // and the outsider is no member. Neither may bring news or end it.
    EXPECT_EQ(CoalitionTargetFalls(c_, a_), 0);  // not the target
    CForceData* outsider = world_.AddForce(3, world_.AddPerson(3, kStatusRuler));
    EXPECT_EQ(CoalitionTargetFalls(outsider, b_), 0);
    EXPECT_TRUE(recorder.calls.empty());

    EXPECT_EQ(CoalitionTargetFalls(c_, b_), 1);
    EXPECT_EQ(recorder.Ids(), (Ids{9132, 9133, 9134, 9135, 9834, 9835, 9836}));
    EXPECT_EQ(recorder.calls[0].values[0], 22);
    EXPECT_EQ(recorder.calls[1].subjects[0], c_->GetRuler());
    // The member that brings the target down gains 15 in standing.
    EXPECT_EQ(c_->GetBaseStanding(), 115);
    EXPECT_FALSE(b_->IsCoalitionTarget());
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 0);

    // Without a running coalition nothing is won.
    start();
    // All marks are set again, so the counter alone decides that nothing is won.
    GetScenarioInfo().coalitionCounter = 0;
    EXPECT_EQ(CoalitionTargetFalls(c_, b_), 0);
}

// A member beaten by another member: the news by who fell and how many
// members are left, the loss of standing, relations and loyalty, and the
// coalition going on without it or ending.
TEST_F(RelationNews, CoalitionMemberDefeatedLosesStandingAndItsPlace) {
    CForceData* d = world_.AddForce(3, world_.AddPerson(3, kStatusRuler));
    // Whether e belongs decides if the coalition survives the loss of c: with it d and e remain,
    // without it d stands alone and the coalition ends.
    CForceData* e = world_.AddForce(4, world_.AddPerson(4, kStatusRuler));
    CChiikiBuildingData* home = world_.AddBuilding(60, c_, -1, 2, 2, 0);
    CPersonData* officer = world_.AddPerson(5, kStatusOfficer);
    home->Garrison().AddOfficer(officer);
    // The news runs in a fixed order: who fell, what becomes of the coalition, the loss of
    // standing, and last the fallen loyalty. The last item is missing when the officer has no
    // honour and when a falls, who has no officer here.
    struct Case {
        const char* name;
        CForceData* fallen;
        bool eIsMember;
        int honour;
        Ids ids;
        bool ended;
    } cases[] = {
        {"member, three members", c_, true, 7, {9136, 9138, 9140, 9141}, false},
        {"member, two members", c_, false, 7, {9136, 9139, 9140, 9141}, true},
        {"member without honour", c_, true, 0, {9136, 9138, 9140}, false},
        {"leader", a_, true, 7, {9136, 9137, 9140}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a_->SetCoalitionLeader(true);
        b_->SetCoalitionTarget(true);
        c_->SetCoalitionMember(true);
        d->SetCoalitionMember(true);
        e->SetCoalitionMember(c.eIsMember);
        GetScenarioInfo().coalitionCounter = 9;
        // The fall costs 50 in standing, 80 to 30. The relation with the victor drops by 55, from
        // 90 to 35, and with another member by 30, from 40 to 10.
        c.fallen->SetBaseStanding(80);
        SmallWorld::SetRelation(d, c.fallen, 90);
        SmallWorld::SetRelation(e, c.fallen, 40);
        officer->SetHonour(c.honour);
        officer->SetLoyalty(90);
        // The ruler's honour alone brings no news of fallen loyalty.
        c_->GetRuler()->SetHonour(15);
        fixtures::WorldRecorder recorder;
        CoalitionMemberDefeated(c.fallen, d);
        EXPECT_EQ(recorder.Ids(), c.ids);
        EXPECT_EQ(recorder.calls[0].records, (std::vector<const CGameData*>{b_, c.fallen}));
        EXPECT_EQ(recorder.calls[2].listId, 9803u);
        EXPECT_EQ(c.fallen->GetBaseStanding(), 30);
        EXPECT_EQ(d->GetRelationWith(c.fallen), 35);
        // Outside the coalition e takes no side, so its relation stays at 40.
        EXPECT_EQ(e->GetRelationWith(c.fallen), c.eIsMember ? 10 : 40);
        // The officer serves c, so his loyalty moves only when c falls. It drops by his honour: 90
        // - 7 = 83, and not at all at honour 0.
        if (c.fallen == c_) {
            EXPECT_EQ(officer->GetLoyalty(), 90 - c.honour);
        }
        EXPECT_EQ(GetScenarioInfo().coalitionCounter, c.ended ? 0 : 9);
        EXPECT_EQ(b_->IsCoalitionTarget(), !c.ended);
        // The fallen force is out in every row, while the victor d keeps its place only if the
        // coalition goes on.
        EXPECT_FALSE(c.fallen->IsCoalitionMember());
        EXPECT_EQ(d->IsCoalitionMember(), !c.ended);
    }
}

TEST_F(RelationNews, CoalitionMemberDefeatedNeedsARunningCoalitionOfBoth) {
    CForceData* outsider = world_.AddForce(3, world_.AddPerson(3, kStatusRuler));
    a_->SetCoalitionLeader(true);
    b_->SetCoalitionTarget(true);
    c_->SetCoalitionMember(true);
    c_->SetBaseStanding(80);
    fixtures::WorldRecorder recorder;
    // Each of the four calls lacks one condition: first a running coalition, then a victor inside
    // it, then a fallen member inside it, and last any victor at all.
    GetScenarioInfo().coalitionCounter = 0;
    CoalitionMemberDefeated(c_, a_);
    GetScenarioInfo().coalitionCounter = 4;
    CoalitionMemberDefeated(c_, outsider);
    CoalitionMemberDefeated(outsider, c_);
    CoalitionMemberDefeated(c_, nullptr);
    EXPECT_TRUE(recorder.calls.empty());
    // A refused call must leave no trace: the standing and the member's mark are as before.
    EXPECT_EQ(c_->GetBaseStanding(), 80);
    EXPECT_TRUE(c_->IsCoalitionMember());
}

}  // namespace
