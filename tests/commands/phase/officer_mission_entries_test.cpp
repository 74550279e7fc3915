// The delegation, noble-rank, summon and move entries: when each may be
// given, why not, and whom or what each offers its dialog; the summon run
// from the phase.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/personnel/order_yobiyose_dlg.h"
#include "commands/phase/command_phase.h"
#include "commands/phase/officer_mission_entries.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/game/world/reference_messages.h"

namespace {

// Beside the fixture's realms: the player's second city (number 2, at
// (15, 5)) with officer 20 in its garrison, and noble ranks 1-3 granted
// from official rank 8 up, the force being of that rank.
class OfficerMissionEntryTest : public ordertest::OrderDlgTest {
public:
    // For the tables of cases, which arrange the world from outside.
    using OrderDlgTest::force;
    using OrderDlgTest::home;
    using OrderDlgTest::officers;
    using OrderDlgTest::other;
    using OrderDlgTest::ruler;

    // The base fixture goes first, since it provides the force and the world used below. The rank
    // table is reached through a global function and outlives a test, so it is emptied before
    // ranks 1 to 3 are loaded.
    void SetUp() override {
        OrderDlgTest::SetUp();
        ClearRanks();
        second = plain_->AddBuilding(2, force, 0, 15, 5, 500);
        far = plain_->AddPerson(20, kStatusOfficer);
        second->Garrison().AddOfficer(far);
        for (int i = 1; i <= 3; ++i) {
            Rank(i);
        }
        // The force stands exactly at the official rank the noble ranks ask for, so the limit
        // itself must be enough to grant them.
        force->SetKanshakuIndex(kLowestOfficialRank);
    }
    void TearDown() override {
        ClearRanks();
        OrderDlgTest::TearDown();
    }

    static void ClearRanks() {
        // The whole table is cleared, not just the three ranks loaded here, so that no other rank
        // can turn up among those offered.
        for (int i = 0; i < kShakuiCount; ++i) {
            GetShakuiData(i)->Clear();
        }
    }
    // Noble rank i, granted from official rank 8 up.
    static CShakuiData* Rank(int i) {
        // The rank is filled through its own Load from a prepared record. The fourth word is the
        // official rank needed to grant it, which ties it to the constant that SetUp gives the
        // force.
        records_test::LoadRecord(
            *GetShakuiData(i), &CShakuiData::Load,
            records_test::RankBytes(100u - static_cast<uint32_t>(i),
                                    {static_cast<uint16_t>(i), 0, 0,
                                     static_cast<uint16_t>(kLowestOfficialRank), 0, 0, 0}),
            i);
        return GetShakuiData(i);
    }
    static void MarkActed(CPersonData* person) {
        // The flag is added to those already set, so the person's other flags stay as they were.
        person->SetFlags(person->GetFlags() | CPersonData::kFlagActed);
    }
    // The person leads a field unit of the realm that is on a mission.
    void SendAway(CPersonData* person, int unitIndex) {
        // He still serves the realm but is no longer at hand: the noble-rank entry leaves him out
        // of its officers and withholds the rank he holds.
        CUnitData* unit = plain_->AddUnit(unitIndex, force, person, 100, 25, 20);
        unit->SetFlags(CUnitData::kFlagMission, true);
    }

    static constexpr int kLowestOfficialRank = 8;

    CChiikiBuildingData* second = nullptr;
    CPersonData* far = nullptr;
};

// The id is expected for ready entries as well as refused ones, as GetRefusalMessageId answers in
// both cases. The code picks the entry class in the test's switch.
struct OfficerMissionCase {
    const char* name;
    int code;
    std::function<void(OfficerMissionEntryTest&)> arrange;
    int available;
    int32_t id;
};

// Ready cases name this function so that the test can call arrange without testing for an empty
// one.
void Nothing(OfficerMissionEntryTest&) {}

const OfficerMissionCase kAvailabilityCases[] = {
    {"delegation ready", 12, Nothing, 1, 5834},
    {"delegation, no city besides the ruler's", 12,
     [](OfficerMissionEntryTest& t) { t.second->SetGarrisonForce(t.other); }, 0, 5833},
    {"delegation, every officer beside the ruler", 12,
     [](OfficerMissionEntryTest& t) { t.far->SetStatus(kStatusCaptive); }, 0, 5898},
    {"noble ranks ready", 14, Nothing, 1, 5832},
    {"noble ranks, nobody serves", 14,
     [](OfficerMissionEntryTest& t) {
         // The ruler is left as he is and the entry still finds nobody, so he does not count as
         // someone to receive a rank.
         for (CPersonData* p : t.officers) {
             p->SetStatus(kStatusCaptive);
         }
         t.far->SetStatus(kStatusCaptive);
     },
     0, 5899},
    {"noble ranks, everyone away", 14,
     [](OfficerMissionEntryTest& t) {
         for (CPersonData* p : t.officers) {
             p->SetStatus(kStatusCaptive);
         }
         // The second city's officer still serves, so the answer is not 5899. The mission flag on
         // both garrisons puts everybody away instead, which gives 5924.
         t.home->Garrison().SetFlags(CUnitData::kFlagMission, true);
         t.second->Garrison().SetFlags(CUnitData::kFlagMission, true);
     },
     0, 5924},
    {"noble ranks, one held by an officer away", 14,
     [](OfficerMissionEntryTest& t) {
         // Rank 1 is out of reach with its holder, but ranks 2 and 3 are free, and two are enough.
         t.SendAway(t.far, 5);
         t.far->SetShakuiIndex(1);
     },
     1, 5832},
    {"noble ranks, exactly one rank left", 14,
     [](OfficerMissionEntryTest& t) {
         t.SendAway(t.far, 5);
         t.far->SetShakuiIndex(1);
         // Of three ranks one is held by an officer away and one is now cleared, leaving rank 2
         // alone. A single rank is refused, so the entry needs at least two.
         GetShakuiData(3)->Clear();
     },
     0, 6034},
    {"summon ready", 21, Nothing, 1, 5994},
    {"summon, no other standing place", 21,
     [](OfficerMissionEntryTest& t) { t.second->SetDurabilityWord(0); }, 0, 5989},
    {"summon, no place at rest", 21,
     [](OfficerMissionEntryTest& t) { t.second->Garrison().SetState(kUnitConfused); }, 0, 5990},
    {"summon, the place at rest is engaged", 21,
     [](OfficerMissionEntryTest& t) { t.second->Garrison().SetUnderAttack(1); }, 0, 5990},
    {"summon, everyone there acted", 21, [](OfficerMissionEntryTest& t) { t.MarkActed(t.far); }, 0,
     5992},
    {"move ready", 22, Nothing, 1, 5995},
    {"move, confused garrison", 22,
     [](OfficerMissionEntryTest& t) { t.home->Garrison().SetState(kUnitConfused); }, 0, 5929},
    {"move, engaged garrison", 22,
     [](OfficerMissionEntryTest& t) { t.home->Garrison().SetUnderAttack(1); }, 0, 5930},
    {"move, the force's only standing place", 22,
     [](OfficerMissionEntryTest& t) { t.second->SetDurabilityWord(0); }, 0, 5993},
    {"move, everyone acted", 22,
     [](OfficerMissionEntryTest& t) {
         // The ruler can move like the officers, so he must be marked too, or he would be left to
         // send.
         t.MarkActed(t.ruler);
         for (CPersonData* p : t.officers) {
             t.MarkActed(p);
         }
     },
     0, 5900},
};

// The fixture is already a gtest Test, so just the parameter interface is added. The tests written
// on the fixture itself stay without parameters.
class OfficerMissionAvailabilityTest : public OfficerMissionEntryTest,
                                       public ::testing::WithParamInterface<OfficerMissionCase> {};

TEST_P(OfficerMissionAvailabilityTest, RefusesInItsOrderAndExplainsWhy) {
    const OfficerMissionCase& c = GetParam();
    // The world is changed before the entry is made, so both its constructor and its check see the
    // arranged state.
    c.arrange(*this);
    std::unique_ptr<CCommandEntry> entry;
    // Delegation and noble ranks concern the whole force and take no city, while summon and move
    // start from one. The default branch serves code 22, the one other code in the table.
    switch (c.code) {
        case 12:
            entry = std::make_unique<CIninEntry>(nullptr, force);
            break;
        case 14:
            entry = std::make_unique<CShakuiEntry>(nullptr, force);
            break;
        case 21:
            entry = std::make_unique<CYobiyoseEntry>(nullptr, force, home);
            break;
        default:
            entry = std::make_unique<CIdouEntry>(nullptr, force, home);
            break;
    }
    EXPECT_EQ(entry->CheckAvailable(), c.available) << c.name;
    EXPECT_EQ(entry->GetRefusalMessageId(), c.id) << c.name;
}

// By default gtest names these runs by their position in the table, starting at 0, which is why
// the expectations print the case's name.
INSTANTIATE_TEST_SUITE_P(Entries, OfficerMissionAvailabilityTest,
                         ::testing::ValuesIn(kAvailabilityCases));

// The ruler's city and the officers in it are left out, so one city and one officer remain. No
// corps has been formed, hence the empty list.
TEST_F(OfficerMissionEntryTest, DelegationOffersTheCitiesAndOfficersAwayFromTheRuler) {
    CIninEntry entry(nullptr, force);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(entry.GetCities().GetCount(), 1);
    EXPECT_EQ(entry.GetCities().GetHead(), second);
    EXPECT_EQ(entry.GetOfficers().GetCount(), 1);
    EXPECT_EQ(entry.GetOfficers().GetHead(), far);
    EXPECT_TRUE(entry.GetCorps().IsEmpty());
}

TEST_F(OfficerMissionEntryTest, DelegationTargetsAreUnfriendlyForcesAndTheirStandingPlaces) {
    struct TargetCase {
        const char* name;
        int relation;
        bool allied;
        bool bothInCoalition;
        bool offered;
    };
    const TargetCase cases[] = {
        {"hostile", 10, false, false, true},
        {"friendly", 90, false, false, false},
        {"hostile but allied", 10, true, false, false},
        {"hostile, both in a coalition", 10, false, true, false},
    };
    for (const TargetCase& c : cases) {
        // The cases share one world, so each sets relation, alliance and coalition afresh.
        // Otherwise the alliance of the third case would still hold in the fourth, and it would no
        // longer show the coalition at work.
        fixtures::SmallWorld::SetRelation(force, other, c.relation);
        force->SetAlly(c.allied ? other : nullptr);
        other->SetAlly(c.allied ? force : nullptr);
        force->SetCoalitionMember(c.bothInCoalition);
        other->SetCoalitionMember(c.bothInCoalition);
        // A new entry is made for each case, so its lists come from the relations just set.
        CIninEntry entry(nullptr, force);
        ASSERT_EQ(entry.CheckAvailable(), 1) << c.name;
        EXPECT_EQ(entry.GetTargetForces().Contains(other) != 0, c.offered) << c.name;
        EXPECT_EQ(entry.GetTargetForces().Contains(force), 0) << c.name;
        // The other realm's city is offered exactly when its force is, while the player's own
        // force and home stay out whatever the relations are.
        EXPECT_EQ(entry.GetTargetBuildings().Contains(otherHome) != 0, c.offered) << c.name;
        EXPECT_EQ(entry.GetTargetBuildings().Contains(home), 0) << c.name;
    }
}

// Rank 1 is held by an officer away, rank 2 by one at hand, and rank 3 by nobody. That leaves
// ranks 2 and 3, just enough for the entry to be ready.
TEST_F(OfficerMissionEntryTest, NobleRanksOfferFreeRanksAndThoseOfOfficersAtHand) {
    far->SetShakuiIndex(1);
    officers[0]->SetShakuiIndex(2);
    SendAway(far, 5);
    CShakuiEntry entry(nullptr, force);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(entry.GetRanks().Contains(GetShakuiData(1)), 0);
    EXPECT_NE(entry.GetRanks().Contains(GetShakuiData(2)), 0);
    EXPECT_NE(entry.GetRanks().Contains(GetShakuiData(3)), 0);
    EXPECT_EQ(entry.GetOfficers().Contains(far), 0);
}

TEST_F(OfficerMissionEntryTest, SummonPutsTheLeaderFirstUnlessHeIsInTheHome) {
    // Into the second city the ruler may come from his own; into his own
    // he is already there.
    CYobiyoseEntry intoSecond(nullptr, force, second);
    ASSERT_EQ(intoSecond.CheckAvailable(), 1);
    // The ruler heads the list, ahead of the officers who share his garrison.
    EXPECT_EQ(intoSecond.GetOfficers().GetHead(), ruler);
    for (CPersonData* p : officers) {
        EXPECT_NE(intoSecond.GetOfficers().Contains(p), 0);
    }

    CYobiyoseEntry intoHome(nullptr, force, home);
    ASSERT_EQ(intoHome.CheckAvailable(), 1);
    EXPECT_EQ(intoHome.GetOfficers().Contains(ruler), 0);
    // With the ruler already in the home, the second city's officer takes the head of the list.
    EXPECT_EQ(intoHome.GetOfficers().GetHead(), far);
}

// The leader stays where he is when he acted or his garrison is not at rest.
class SummonLeaderStaysTest
    : public OfficerMissionEntryTest,
      public ::testing::WithParamInterface<void (*)(OfficerMissionEntryTest&)> {};

TEST_P(SummonLeaderStaysTest, TheLeaderIsNotOffered) {
    // The parameter is a plain function, called on the fixture to put one obstacle in the ruler's
    // way.
    GetParam()(*this);
    CYobiyoseEntry entry(nullptr, force, second);
    // The answer is not compared, because the cases may differ in whether somebody else can still
    // come. The call is needed for the search that fills the list of officers.
    entry.CheckAvailable();
    EXPECT_EQ(entry.GetOfficers().Contains(ruler), 0);
}

// The plus turns each lambda into a function pointer, the parameter type of the suite. This works
// only for lambdas without captures, so a new case must take what it needs from the fixture
// argument.
INSTANTIATE_TEST_SUITE_P(
    Summon, SummonLeaderStaysTest,
    ::testing::Values(
        +[](OfficerMissionEntryTest& t) { t.MarkActed(t.ruler); },
        +[](OfficerMissionEntryTest& t) { t.home->Garrison().SetState(kUnitConfused); },
        +[](OfficerMissionEntryTest& t) { t.home->Garrison().SetUnderAttack(1); }));

TEST_F(OfficerMissionEntryTest, MoveOffersTheOtherStandingPlacesAndTheIdleOfficers) {
    // One officer of the home has acted, so the lists must tell him apart from his idle comrade
    // and the ruler, who stand in the same garrison.
    MarkActed(officers[0]);
    CIdouEntry entry(nullptr, force, home);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(entry.GetDestinations().GetCount(), 1);
    EXPECT_EQ(entry.GetDestinations().GetHead(), second);
    EXPECT_EQ(entry.GetOfficers().Contains(officers[0]), 0);
    EXPECT_NE(entry.GetOfficers().Contains(officers[1]), 0);
    EXPECT_NE(entry.GetOfficers().Contains(ruler), 0);
}

// The summon from the phase: the officer of the second city is called to
// the ruler's; he leaves marked as acted, toward the city.
TEST_F(OfficerMissionEntryTest, ASummonFromThePhaseSendsTheOfficerTowardTheHome) {
    // The script is prepared before the entry runs, so its answer is waiting when the dialog
    // opens.
    ordertest::OrderScript script;
    // The only officer who may come is marked from the start.
    script.Click<COrderYobiyoseDlg>(COrderDlg::kExecuteId);
    RunEntry(21);
    // The order is carried out over several runs of the task tree, until the phase waits for input
    // again. The limit of 200 makes a phase that does not return fail the test instead of hanging
    // it.
    for (int i = 0; i < 200 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
        root->Run();
    }
    EXPECT_TRUE(script.Done());
    EXPECT_NE(far->GetFlags() & CPersonData::kFlagActed, 0u);
    // The location is dereferenced below, so a null one must end the test here.
    ASSERT_NE(far->GetLocation(), nullptr);
    EXPECT_NE(far->GetLocation(), &second->Garrison());
    // He has left the garrison for another unit, and the target id in that unit's order must lead
    // back to the home building.
    CYobiyoseOrder order;
    far->GetLocation()->GetCurrentOrder(order, true);
    EXPECT_EQ(GetChiikiBuildingById(order.GetTargetId()), home) << "bound for the home";
}

TEST_F(OfficerMissionEntryTest, ACancelledSummonLeavesTheWorldAsItWas) {
    // Both snapshots are taken before the dialog opens. The saved bytes and the link words are
    // compared separately, so a change that shows in just one of them is still noticed.
    const std::vector<std::uint8_t> before = SaveStream();
    const std::vector<std::int32_t> links = LinkWords();
    ordertest::OrderScript script;
    script.Escape<COrderYobiyoseDlg>();
    RunEntry(21);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(SaveStream(), before);
    EXPECT_EQ(LinkWords(), links);
}

}  // namespace
