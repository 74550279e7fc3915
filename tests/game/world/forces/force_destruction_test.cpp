// A person's death and a realm's end: succession, the items left behind,
// extinction of a realm without serving persons, and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Checks what a person's death and a realm's end do to the world records, over a strip of four
// cities. Each test starts from the fixture's three realms, arranges persons, units or the one
// item, and then calls Die, CheckExtinction or DestroyForce. A ruler's death hands his realm to a
// remaining officer or, with nobody left to serve, runs on into the realm's destruction, so both
// paths can end in the same state. The records and the game state are global, so the fixture sets
// the day and the flag word before anything else.
constexpr int kYear = 205;
// Two bits, 1 and 2. The tests for the end of the game mask with this and compare with the whole
// mask, so one bit alone fails; where the game goes on, neither may be set.
constexpr uint16_t kGameWonAndEnds = 0x6;

bool Holds(const std::vector<CPersonData*>& list, const CPersonData* person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

// Realms A (cities 0 and 1) and B (city 2) and a third visible realm C (city
// 3), four cities in a row; A's ruler and officer sit in city 0.
class ForceDestruction : public ::testing::Test {
protected:
    // Persons 0 to 3 and forces 0 to 2 are taken here, so the tests add their own persons from 4
    // and their corps at 4. A ruler is added before his force, because AddForce takes him as an
    // argument.
    ForceDestruction() : world_(5, 1) {
        GetGameState().currentDay = CGameState::DayOf(kYear, 1, 1);
        GetGameState().flagWordA = 0;
        rulerA_ = world_.AddPerson(0, kStatusRuler);
        a_ = world_.AddForce(0, rulerA_);
        rulerB_ = world_.AddPerson(1, kStatusRuler);
        b_ = world_.AddForce(1, rulerB_);
        c_ = world_.AddForce(2, world_.AddPerson(2, kStatusRuler));
        CForceData* owners[] = {a_, a_, b_, c_};
        for (int x = 0; x < 4; ++x) {
            auto* city = static_cast<CCityData*>(world_.AddBuilding(x, owners[x], 0, x, 0, 100));
            city->SetCity(city);
            cities_.push_back(city);
        }
        InvalidateAllAdjacency();
        cities_[0]->Garrison().AddOfficer(rulerA_);
        officer_ = world_.AddPerson(3, kStatusOfficer);
        cities_[0]->Garrison().AddOfficer(officer_);
        cities_[2]->Garrison().AddOfficer(rulerB_);
        cities_[3]->Garrison().AddOfficer(c_->GetRuler());
        item_ = GetItemData(40);
        item_->Clear();
        item_->SetIndex(40);
        item_->SetState(CItemData::kStateAtPlace);
        item_->SetValues(1, 1, 5, -1);
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CPersonData* rulerA_ = nullptr;
    CPersonData* rulerB_ = nullptr;
    CPersonData* officer_ = nullptr;
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
    CForceData* c_ = nullptr;
    std::vector<CCityData*> cities_;
    CItemData* item_ = nullptr;
};

TEST_F(ForceDestruction, ADeadRulersRealmAndItemsPassToHisSuccessor) {
    rulerA_->TakeItem(item_, true);
    rulerA_->Die(true, true, false);
    EXPECT_EQ(rulerA_->GetStatus(), kStatusDead);
    EXPECT_FALSE(Holds(cities_[0]->Garrison().Officers(), rulerA_));
    EXPECT_EQ(officer_->GetStatus(), kStatusRuler);
    EXPECT_EQ(a_->GetRuler(), officer_);
    EXPECT_EQ(item_->GetHolder(), officer_);
    ASSERT_FALSE(recorder_.calls.empty());
    // Read only after the ASSERT above, since front() of an empty vector is undefined. The first
    // call is 7098 when the second argument of Die is true; ARulerDyingAloneEndsHisRealm passes
    // false, and its first call is 7100.
    const fixtures::WorldCall& notice = recorder_.calls.front();
    EXPECT_EQ(notice.id, 7098u);
    EXPECT_EQ(notice.values.back(), 165);
}

TEST_F(ForceDestruction, ARulerWithoutAUnitStillHasASuccessor) {
    // Out of the garrison's list and without a location, the ruler offers no unit to search, so
    // the successor has to be found among the realm's persons in city 0.
    cities_[0]->Garrison().RemoveOfficer(rulerA_);
    rulerA_->SetLocation(nullptr);
    rulerA_->TakeItem(item_, true);
    rulerA_->Die(true, false, false);
    EXPECT_EQ(rulerA_->GetStatus(), kStatusDead);
    EXPECT_TRUE(a_->IsValid());
    EXPECT_EQ(a_->GetRuler(), officer_);
    EXPECT_EQ(officer_->GetStatus(), kStatusRuler);
    EXPECT_EQ(item_->GetHolder(), officer_);
}

TEST_F(ForceDestruction, ADeadCaptivesItemsGoToTheRulerOfHisHolder) {
    officer_->TakeItem(item_, true);
    // His own realm A still has a living ruler, so the item could go to either side; being held in
    // city 2 sends it to B's ruler.
    ASSERT_EQ(officer_->Capture(cities_[2], true), 1);
    officer_->Die(true, true, true);
    EXPECT_FALSE(Holds(cities_[2]->Garrison().Captives(), officer_));
    EXPECT_EQ(item_->GetHolder(), rulerB_);
    ASSERT_EQ(recorder_.calls.size(), 1u);
    EXPECT_EQ(recorder_.calls[0].id, 7321u);
    EXPECT_EQ(recorder_.calls[0].records[1], b_);
    EXPECT_EQ(recorder_.calls[0].values.back(), 4);
}

TEST_F(ForceDestruction, TheDeadLeaveTheirUnitsListsAndStandNowhere) {
    CPersonData* serving = world_.AddPerson(4, kStatusOfficer);
    cities_[1]->Garrison().AddOfficer(serving);
    CPersonData* captive = world_.AddPerson(5, kStatusOfficer);
    cities_[0]->Garrison().AddOfficer(captive);
    ASSERT_EQ(captive->Capture(cities_[2], true), 1);
    CPersonData* free = world_.AddPerson(6, kStatusOfficer);
    cities_[0]->Garrison().AddOfficer(free);
    ASSERT_EQ(free->BecomeFree(cities_[3], true), 1);
    free->TakeItem(item_, true);
    const struct {
        CPersonData* person;
        // A reference, so that the check after Die reads the garrison's own list; a copy would
        // still hold the dead person.
        const std::vector<CPersonData*>& list;
    } cases[] = {
        {serving, cities_[1]->Garrison().Officers()},
        {captive, cities_[2]->Garrison().Captives()},
        {free, cities_[3]->Garrison().FreePersons()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person->GetIndex());
        ASSERT_TRUE(Holds(c.list, c.person));
        c.person->Die(true, false, false);
        EXPECT_EQ(c.person->GetStatus(), kStatusDead);
        EXPECT_FALSE(Holds(c.list, c.person));
        EXPECT_EQ(c.person->GetLocation(), nullptr);
        EXPECT_EQ(c.person->GetLocationHome(), nullptr);
    }
    // Nobody inherits from a free person: his items lie where he stayed.
    EXPECT_EQ(item_->GetHolder(), nullptr);
    EXPECT_EQ(item_->GetLocationNumber(), cities_[3]->GetNumber());
}

// A keeps cities 0 and 1, so the lack of serving persons alone makes NoCitiesOrNoPersons true: the
// captive and the free person both count for nothing. The cities fall ownerless although B is
// passed in, and with B and C still visible the game goes on.
TEST_F(ForceDestruction, ARealmLeftWithOnlyCaptivesAndFreePersonsIsDestroyed) {
    ASSERT_EQ(rulerA_->Capture(cities_[2], true), 1);
    ASSERT_EQ(officer_->BecomeFree(cities_[3], true), 1);
    ASSERT_TRUE(a_->NoCitiesOrNoPersons());
    a_->CheckExtinction(false, b_, nullptr);
    EXPECT_FALSE(a_->IsValid());
    // The captured ruler stays a captive, no longer anybody's ruler.
    EXPECT_EQ(rulerA_->GetStatus(), kStatusCaptive);
    EXPECT_FALSE(rulerA_->IsCapturedRuler());
    EXPECT_EQ(rulerA_->GetHomeForce(), nullptr);
    EXPECT_EQ(rulerA_->GetStatusYear(), 130);
    EXPECT_EQ(cities_[0]->GetForce(), nullptr);
    EXPECT_EQ(cities_[1]->GetForce(), nullptr);
    EXPECT_EQ(GetGameState().flagWordA, 0);
    const std::vector<uint32_t> ids = recorder_.Ids();
    EXPECT_EQ(ids.front(), 7100u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 7101u), 0);
}

TEST_F(ForceDestruction, AHiddenRealmsPersonsDieWhenItIsDestroyed) {
    a_->SetInfoHidden(true);
    // A visible realm has to remain, or the destruction would take the end-of-game path, which
    // leaves the persons as they are.
    c_->SetInfoHidden(false);
    a_->DestroyForce(nullptr, nullptr);
    EXPECT_EQ(rulerA_->GetStatus(), kStatusDead);
    EXPECT_EQ(officer_->GetStatus(), kStatusDead);
    EXPECT_TRUE(cities_[0]->Garrison().Officers().empty());
    EXPECT_TRUE(cities_[1]->Garrison().FreePersons().empty());
    EXPECT_EQ(rulerA_->GetLocation(), nullptr);
    EXPECT_EQ(officer_->GetLocation(), nullptr);
}

// With B and C hidden, A is the last visible realm. It loses its leader, but its persons are not
// settled: the officer keeps his status and the ruler his place in the garrison. In the test
// above, where a visible realm remains, the persons of the destroyed realm die.
TEST_F(ForceDestruction, DestroyingTheLastVisibleRealmEndsTheGameAndTouchesNobody) {
    b_->SetInfoHidden(true);
    c_->SetInfoHidden(true);
    a_->DestroyForce(nullptr, nullptr);
    EXPECT_EQ(recorder_.Ids(), (std::vector<uint32_t>{7100, 9841, 7101, 7142}));
    EXPECT_EQ(GetGameState().flagWordA & kGameWonAndEnds, kGameWonAndEnds);
    EXPECT_EQ(a_->GetLeader(), nullptr);
    EXPECT_EQ(officer_->GetStatus(), kStatusOfficer);
    EXPECT_TRUE(Holds(cities_[0]->Garrison().Officers(), rulerA_));
}

TEST_F(ForceDestruction, ADeadCommandersCorpsWithNobodyLeftJoinsItsRealmAndHisUnitIsDissolved) {
    CPersonData* commander = world_.AddPerson(4, kStatusCommander);
    CForceData* corps = world_.AddForce(4, commander);
    // Set again after AddForce, which was given him as the force's leader, so that he is a
    // commander and the force is A's corps by the time he dies.
    commander->SetStatus(kStatusCommander);
    corps->SetTopForce(a_);
    CUnitData* unit = world_.AddUnit(0, corps, commander, 1000, 1, 0);
    commander->Die(true, false, false);
    EXPECT_TRUE(corps->IsEmpty());
    EXPECT_TRUE(a_->IsValid());
    EXPECT_EQ(unit->GetState(), 0);
    EXPECT_EQ(unit->GetForce(), nullptr);
}

TEST_F(ForceDestruction, TheCaptivesOfADissolvedUnitAreSettledFirst) {
    CPersonData* commander = world_.AddPerson(4, kStatusCommander);
    CForceData* corps = world_.AddForce(4, commander);
    commander->SetStatus(kStatusCommander);
    corps->SetTopForce(a_);
    CUnitData* unit = world_.AddUnit(0, corps, commander, 1000, 1, 0);
    CPersonData* captive = world_.AddPerson(6, kStatusOfficer);
    cities_[2]->Garrison().AddOfficer(captive);
    // The captor is the unit itself, so dissolving it would leave the captive pointing at a unit
    // out of use unless he is moved first.
    ASSERT_EQ(captive->Capture(unit, true), 1);
    commander->Die(true, false, false);
    ASSERT_EQ(unit->GetState(), 0);
    EXPECT_NE(captive->GetStatus(), kStatusCaptive);
    const CUnitData* location = captive->GetLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location, unit);
    EXPECT_TRUE(Holds(location->Officers(), captive) || Holds(location->FreePersons(), captive));
}

TEST_F(ForceDestruction, AFallenRealmTakesItsCorpsWithIt) {
    CPersonData* commander = world_.AddPerson(4, kStatusCommander);
    CForceData* corps = world_.AddForce(4, commander);
    commander->SetStatus(kStatusCommander);
    corps->SetTopForce(a_);
    world_.AddUnit(0, corps, commander, 1000, 1, 0);
    // Hiding C leaves B as the only visible realm beside A, so the first destruction must not end
    // the game and the second must.
    c_->SetInfoHidden(true);
    a_->DestroyForce(b_, nullptr);
    EXPECT_FALSE(corps->IsValid());
    EXPECT_NE(commander->GetStatus(), kStatusCommander);
    EXPECT_EQ(GetGameState().flagWordA & kGameWonAndEnds, 0);
    // With the corps gone, B is the last visible realm.
    b_->DestroyForce(nullptr, nullptr);
    EXPECT_EQ(GetGameState().flagWordA & kGameWonAndEnds, kGameWonAndEnds);
}

// The corps is a force record of its own with A as its top force. Were it counted as another
// visible realm, destroying A would leave one standing and the flags would stay unset.
TEST_F(ForceDestruction, TheLastVisibleRealmsOwnCorpsDoNotKeepTheGameGoing) {
    CPersonData* commander = world_.AddPerson(4, kStatusCommander);
    CForceData* corps = world_.AddForce(4, commander);
    commander->SetStatus(kStatusCommander);
    corps->SetTopForce(a_);
    b_->SetInfoHidden(true);
    c_->SetInfoHidden(true);
    a_->DestroyForce(nullptr, nullptr);
    EXPECT_EQ(GetGameState().flagWordA & kGameWonAndEnds, kGameWonAndEnds);
}

// Freeing the officer leaves no successor, so the ruler's death ends the realm and dissolves his
// unit. The dissolved unit has no home any more, yet the item lies at city 1, so the place has to
// be settled before that home is cleared.
TEST_F(ForceDestruction, ALastRulersItemsLieAtTheHomeOfTheFieldUnitHisDeathDissolves) {
    officer_->SetStatus(kStatusFree);
    cities_[0]->Garrison().RemoveOfficer(officer_);
    cities_[0]->Garrison().RemoveOfficer(rulerA_);
    CUnitData* field = world_.AddUnit(3, a_, rulerA_, 500, 1, 0);
    field->SetHome(cities_[1]);
    rulerA_->TakeItem(item_, true);
    rulerA_->Die(true, false, false);
    EXPECT_EQ(field->GetHome(), nullptr) << "the unit is dissolved";
    EXPECT_EQ(item_->GetHolder(), nullptr);
    EXPECT_EQ(item_->GetState(), CItemData::kStateAtPlace);
    EXPECT_EQ(item_->GetLocationNumber(), cities_[1]->GetNumber());
}

// No unit offers a place here, the item remembers city 3, and A's first city is 0. City 0 wins, so
// the item's old place is not used while the realm still has a city to offer.
TEST_F(ForceDestruction, ALastRulerWithoutAUnitLeavesHisItemsAtHisRealmsFirstCity) {
    officer_->SetStatus(kStatusFree);
    cities_[0]->Garrison().RemoveOfficer(officer_);
    cities_[0]->Garrison().RemoveOfficer(rulerA_);
    rulerA_->SetLocation(nullptr);
    // The item last lay in another realm's city.
    item_->SetLocation(cities_[3]->GetNumber());
    rulerA_->TakeItem(item_, true);
    rulerA_->Die(true, false, false);
    EXPECT_EQ(item_->GetHolder(), nullptr);
    EXPECT_EQ(item_->GetState(), CItemData::kStateAtPlace);
    EXPECT_EQ(item_->GetLocationNumber(), cities_[0]->GetNumber());
    EXPECT_TRUE(rulerA_->Items().empty());
}

TEST_F(ForceDestruction, ItemsDroppedAtAHomeNoLongerInUseKeepTheirLastPlace) {
    CPersonData* wanderer = world_.AddPerson(4, kStatusFree);
    wanderer->SetLocation(&cities_[3]->Garrison());
    item_->SetLocation(cities_[2]->GetNumber());
    wanderer->TakeItem(item_, true);
    // Putting the garrison out of use makes the city itself invalid, as the next line confirms.
    // The wanderer's home can then no longer take the item, and its earlier place, city 2, stands.
    cities_[3]->Garrison().SetState(kUnitUnused);
    ASSERT_FALSE(cities_[3]->IsValid());
    wanderer->Die(false, false, false);
    EXPECT_EQ(item_->GetHolder(), nullptr);
    EXPECT_EQ(item_->GetState(), CItemData::kStateAtPlace);
    EXPECT_EQ(item_->GetLocationNumber(), cities_[2]->GetNumber());
}

TEST_F(ForceDestruction, ARulerDyingAloneEndsHisRealm) {
    // Both steps are needed: a changed status alone would leave him in the garrison's list of
    // officers.
    officer_->SetStatus(kStatusFree);
    cities_[0]->Garrison().RemoveOfficer(officer_);
    rulerA_->Die(true, false, false);
    EXPECT_FALSE(a_->IsValid());
    EXPECT_EQ(recorder_.Ids().front(), 7100u);
}

}  // namespace
