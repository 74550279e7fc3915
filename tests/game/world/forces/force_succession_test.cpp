// A realm's ruler is replaced and a force that cannot stand alone merges.
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/reference_messages.h"

namespace {

// The game date and the birth years are both reckoned from this year, so ages come out right only
// while they share it.
constexpr int kYear = 200;

// One realm with a single building whose garrison supplies the candidates. The ruler is person 0
// with parent 40 and bond group 7. A candidate with parent 40 is therefore a sibling, one with
// parent 0 a child, and one in group 7 a bond companion.
class Succession : public ::testing::Test {
protected:
    void SetUp() override {
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        building_ = world_.AddBuilding(60, force_, -1, 5, 5, 1000);
        building_->Garrison().AddOfficer(ruler_);
        Age(ruler_, 50);
        ruler_->SetParentNumber(40);
        ruler_->SetBondGroup(7);
    }

    // The year of birth counts as age one: age 50 in the year 200 gives 200 - 50 + 1 = 151.
    static void Age(CPersonData* person, int age) { person->SetBirthYear(kYear - age + 1); }

    // The officer's own number serves as bond group, so it shares the ruler's group 7 only when it
    // is number 7 itself or a test sets it.
    CPersonData* Officer(int n, int age, int abilities = 50) {
        CPersonData* person = world_.AddPerson(n, kStatusOfficer, abilities);
        building_->Garrison().AddOfficer(person);
        Age(person, age);
        person->SetBondGroup(n);
        return person;
    }

    // Runs the automatic choice over just these persons, then makes the chosen one an officer
    // again and puts the old ruler back. A test can so choose several times from the same start.
    // The list must yield somebody, because the result is used without a null check.
    CPersonData* Successor(std::initializer_list<CPersonData*> persons) {
        CKeldDataList list;
        for (CPersonData* person : persons) {
            list.AddTail(person);
        }
        CPersonData* chosen = force_->AutoChooseSuccessor(list);
        // The old ruler comes back for the next choice.
        chosen->SetStatus(kStatusOfficer);
        ruler_->SetStatus(kStatusRuler);
        force_->SetLeader(ruler_);
        return chosen;
    }

    fixtures::SmallWorld world_;
    // Members are built in this order and destroyed in reverse, so the recorder lives entirely
    // within the lifetime of the world.
    fixtures::WorldRecorder recorder_;
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CChiikiBuildingData* building_ = nullptr;
};

TEST_F(Succession, ChildOutranksAnOlderSiblingAndAnAblerOfficer) {
    CPersonData* able = Officer(1, 60, 100);
    CPersonData* sibling = Officer(2, 48);
    sibling->SetParentNumber(40);
    // The child is both the youngest and the least able, so only its parent number 0 can win it
    // the succession. The sibling has the ruler's own parent, 40.
    CPersonData* child = Officer(3, 20, 10);
    child->SetParentNumber(0);
    EXPECT_EQ(Successor({able, sibling, child}), child);
}

TEST_F(Succession, SiblingOutranksTheBondGroupAndTheBondGroupsOldestComesFirst) {
    CPersonData* young = Officer(1, 30);
    CPersonData* old = Officer(2, 45);
    young->SetBondGroup(7);
    old->SetBondGroup(7);
    CPersonData* famous = Officer(3, 70, 100);
    // The key and the abilities of 100 would win among equals, and at 70 this officer is older
    // than both bond companions. Standing outside group 7 still puts it behind them.
    famous->SetKey(68);
    EXPECT_EQ(Successor({young, famous, old}), old);
    CPersonData* sibling = Officer(4, 20);
    sibling->SetParentNumber(40);
    EXPECT_EQ(Successor({young, old, sibling}), sibling);
}

TEST_F(Succession, FameThenAbilities) {
    CPersonData* able = Officer(1, 30, 90);
    CPersonData* famous = Officer(2, 30, 10);
    // A key of 3 beats abilities of 90 against 10. Without a key on either side, a lead of one
    // point, 91 over 90, is enough.
    famous->SetKey(3);
    EXPECT_EQ(Successor({able, famous}), famous);
    CPersonData* abler = Officer(3, 30, 91);
    EXPECT_EQ(Successor({able, abler}), abler);
}

TEST_F(Succession, EqualKeysGoToTheLowestPersonNumber) {
    // Number 6 joins the garrison before number 5, so the expected result cannot come from the
    // order in the garrison.
    Officer(6, 30, 60);
    CPersonData* first = Officer(5, 30, 60);
    // No list is handed over this time: ChooseSuccessor finds the candidates among the force's own
    // persons.
    ruler_->SetStatus(kStatusDead);
    EXPECT_EQ(force_->ChooseSuccessor(), first);
}

TEST_F(Succession, SuccessorTakesOverAndLoyaltyFollowsAffinity) {
    CPersonData* heir = Officer(1, 30);
    CPersonData* other = Officer(2, 30);
    heir->SetAffinity(10);
    other->SetAffinity(30);
    other->SetLoyalty(80);
    ruler_->SetStatus(kStatusDead);
    // The dead ruler is what makes a replacement due. The two officers are alike in age, abilities
    // and family, so the heir wins by the lower number.
    ASSERT_TRUE(force_->NeedsNewRuler());
    EXPECT_EQ(force_->ReplaceLeaderIfNeeded(), heir);
    EXPECT_EQ(force_->GetRuler(), heir);
    EXPECT_EQ(heir->GetStatus(), kStatusRuler);
    EXPECT_EQ(building_->Garrison().GetLeader(), heir);
    // The affinities 10 and 30 lie 20 apart, and loyalty drops from 80 to 70 under the new ruler.
    EXPECT_EQ(other->GetLoyalty(), 70);
    EXPECT_FALSE(force_->NeedsNewRuler());
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{7091, 7096}));
}

TEST_F(Succession, PlayerPicksTheSuccessorOrLeavesItToTheComputer) {
    CPersonData* picked = Officer(1, 30);
    CPersonData* child = Officer(2, 20);
    child->SetParentNumber(0);
    force_->SetPlayerControlled(true);
    ruler_->SetStatus(kStatusDead);
    // The recorder answers the player's question with this person. The child would win an
    // automatic choice, so getting the picked officer shows that the answer counts.
    recorder_.picks = {picked};
    EXPECT_EQ(force_->ChooseSuccessor(), picked);
    EXPECT_EQ(recorder_.Ids().front(), 7089u);
    // The picked officer is now a dead leader and the child the only living officer, who is found
    // without another answer being supplied.
    picked->SetStatus(kStatusDead);
    force_->SetLeader(picked);
    EXPECT_EQ(force_->ChooseSuccessor(), child);
}

TEST_F(Succession, NobodyServingGivesNoSuccessor) {
    ruler_->SetStatus(kStatusDead);
    CPersonData* free = world_.AddPerson(1, kStatusFree);
    // A free person staying in the building does not serve the force and is no candidate.
    building_->Garrison().FreePersons().push_back(free);
    EXPECT_EQ(force_->ChooseSuccessor(), nullptr);
    EXPECT_TRUE(force_->NoCitiesOrNoPersons());
}

TEST_F(Succession, CorpsMergesIntoItsTopForce) {
    // AddBuilding returns the base type. The cast is unchecked and holds only because 3 is a
    // city's number, whereas 60 and 61 are sites.
    CCityData* city = static_cast<CCityData*>(world_.AddBuilding(3, force_, -1, 8, 8, 0));
    force_->AddCity(city);
    CPersonData* commander = world_.AddPerson(1, kStatusCommander);
    CForceData* corps = world_.AddForce(1, commander);
    commander->SetStatus(kStatusCommander);
    corps->SetTopForce(force_);
    CUnitData* unit = world_.AddUnit(0, corps, commander, 1000, 2, 2);
    CChiikiBuildingData* fort = world_.AddBuilding(61, corps, -1, 12, 12, 0);
    corps->SetFunds(300);
    // 999900 + 300 = 1000200, which the merge has to cut to 1000000.
    force_->SetFunds(999900);
    CPersonData* captive = world_.AddPerson(2, kStatusCaptive);
    // The captive sits in no unit or building of the corps. Its home force must be moved
    // separately, or it would go on naming a force that has been emptied.
    captive->SetHomeForce(corps);
    EXPECT_FALSE(force_->NoCitiesOrNoPersons());
    EXPECT_TRUE(corps->ShouldMerge());  // no city, and the ruler has two forces
    CForceData::Merge(force_, corps);
    EXPECT_EQ(unit->GetForce(), force_);
    EXPECT_EQ(fort->GetForce(), force_);
    EXPECT_EQ(captive->GetHomeForce(), force_);
    EXPECT_EQ(commander->GetStatus(), kStatusOfficer);
    EXPECT_EQ(force_->GetFunds(), 1000000);
    EXPECT_TRUE(corps->IsEmpty());
    EXPECT_TRUE(corps->Units().empty());
    EXPECT_FALSE(force_->ShouldMerge());
}

// The computer names as leader the ruler, then the force's present leader,
// then a commander, then by noble rank's order value, by rank, and by the
// first ability.
TEST_F(Succession, AppointedLeaderFollowsStatusRankThenAbility) {
    // Only rank 5 is given a record here, so it alone brings an order value to the cases below.
    records_test::LoadNobleRank(5, 15000, 0);
    enum Edge { kRuler, kLeader, kCommander, kRankOrder, kRankStep, kAbility };
    struct Case {
        const char* name;
        Edge edge;
    } cases[] = {{"ruler", kRuler},          {"present leader", kLeader},
                 {"commander", kCommander},  {"rank's order value", kRankOrder},
                 {"higher rank", kRankStep}, {"first ability", kAbility}};
    // The count runs on through the cases, so each gets officers that no earlier case has touched.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force_->SetLeader(ruler_);
        // The loser is abler; the winner has only the one edge.
        CPersonData* loser = Officer(n++, 30, 90);
        CPersonData* winner = c.edge == kRuler ? ruler_ : Officer(n++, 30, 40);
        switch (c.edge) {
            case kLeader:
                // The loser gets the next lower edge: a commander must still yield to the present
                // leader, and in the next case an order value must yield to a commander.
                loser->SetStatus(kStatusCommander);
                force_->SetLeader(winner);
                break;
            case kCommander:
                loser->SetShakuiIndex(5);
                winner->SetStatus(kStatusCommander);
                break;
            case kRankOrder:
                winner->SetShakuiIndex(5);
                loser->SetShakuiIndex(3);  // a better rank without an order value
                break;
            case kRankStep:
                // Neither rank has an order value, so the number decides, and the lower one is the
                // higher rank: 70 beats 72.
                winner->SetShakuiIndex(70);
                loser->SetShakuiIndex(72);
                break;
            case kAbility:
                // Only the first ability is lowered, to 30 against the winner's 40.
                loser->SetAbility(0, 30);
                break;
            case kRuler:
                break;
        }
        CKeldDataList list;
        // The loser goes in first, so taking simply the head of the list would fail.
        list.AddTail(loser);
        list.AddTail(winner);
        EXPECT_EQ(force_->AutoAppointLeader(list), winner);
        EXPECT_EQ(force_->GetLeader(), winner);
        loser->SetStatus(kStatusOfficer);
        winner->SetStatus(winner == ruler_ ? kStatusRuler : kStatusOfficer);
    }
    // The rank table is global, so the record is cleared to keep it from later tests.
    GetShakuiData(5)->Clear();
}

TEST_F(Succession, APlayersNewLeaderIsAnnounced) {
    CPersonData* officer = Officer(1, 30);
    force_->SetLeader(ruler_);
    force_->AppointLeader(officer);  // a computer realm: no news
    EXPECT_TRUE(recorder_.calls.empty());
    force_->SetPlayerControlled(true);
    force_->AppointLeader(officer);  // already its leader
    EXPECT_TRUE(recorder_.calls.empty());
    force_->AppointLeader(ruler_);
    ASSERT_EQ(recorder_.calls.size(), 1u);
    EXPECT_EQ(recorder_.calls[0].id, 7097u);
    EXPECT_EQ(recorder_.calls[0].listId, 9796u);
    EXPECT_EQ(recorder_.calls[0].records, (std::vector<const CGameData*>{ruler_}));
    EXPECT_EQ(force_->GetLeader(), ruler_);
    // The leader who is replaced falls back to a plain officer.
    EXPECT_EQ(officer->GetStatus(), kStatusOfficer);
}

TEST_F(Succession, SeveralChiefsGiveTheLeadBackToTheRuler) {
    CPersonData* commander = Officer(1, 30);
    commander->SetStatus(kStatusCommander);
    EXPECT_TRUE(force_->HasSeveralChiefs());
    // This call is more than a question: it finds the ruler and a commander in one force, turns
    // the commander back into an officer and then reports that no replacement is needed. The
    // status checks must therefore follow it.
    EXPECT_FALSE(force_->LeaderNeedsReplacing());
    EXPECT_EQ(commander->GetStatus(), kStatusOfficer);
    EXPECT_FALSE(force_->HasSeveralChiefs());
}

}  // namespace
