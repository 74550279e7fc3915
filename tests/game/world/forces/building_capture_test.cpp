// A regional building falls: when it holds, who takes it and what is left,
// a destroyed field work, a hidden captor, and what the player hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/reference_messages.h"

namespace {

using fixtures::kFortType;
using fixtures::kPalisadeType;
// A captured fort's floor is a quarter of this, so 100 in the tests below.
constexpr int kFortMaxDurability = 400;
constexpr int kSiteNumber = 60;

// A fixed-building type of one square with its maximum durability.
void LoadType(int type, int maxDurability) {
    // Only the first and fifth words vary: the type's own number and its maximum durability. Both
    // are narrowed to 16 bits, so a maximum above 65535 would not survive.
    records_test::LoadRecord(
        *GetFixedBuildingData(type), &CFixedBuildingData::LoadScenario,
        records_test::Words({static_cast<uint16_t>(type), 0, 0, 100,
                             static_cast<uint16_t>(maxDurability), 0, 1, 1, 0, 0, 0xFFFF},
                            {0, 0, 0, 0, 0, 0}),
        type);
}

bool Holds(const std::vector<CCityData*>& cities, const CCityData* city) {
    return std::find(cities.begin(), cities.end(), city) != cities.end();
}

// A's site (building 60) at (3, 1); B's army (unit 1, person 11) attacks it
// from (4, 1).
class BuildingCapture : public ::testing::Test {
protected:
    // Both types are loaded before a test can add a site. Their maximums, 400 and 50, are far
    // apart. The army stands on the square next to the site and gets its attack order only later,
    // from AddSite or AttackWith.
    BuildingCapture() {
        LoadType(kFortType, kFortMaxDurability);
        LoadType(kPalisadeType, 50);
        army_ = scene_.AddArmy(1, scene_.b, 11, scene_.cityB, 3000, 4, 1);
    }

    // Adding a site also aims B's army at it. A test that wants B out of the matter has to
    // withdraw that order afterwards.
    CChiikiBuildingData* AddSite(int type, int soldiers) {
        CChiikiBuildingData* site =
            scene_.world.AddBuilding(kSiteNumber, scene_.a, type, 3, 1, soldiers);
        AttackWith(army_, site);
        return site;
    }

    // The order matters to the outcome, not just to the scene: Fall can give a building to a realm
    // whose army is ordered against it, even when another unit is passed as the attacker. Both
    // target fields name the same building.
    static void AttackWith(CUnitData* unit, const CChiikiBuildingData* target) {
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target->GetTypedId());
        unit->SetOrderSecondId(target->GetTypedId());
    }

    fixtures::TwoRealms scene_;
    fixtures::WorldRecorder recorder_;
    CUnitData* army_ = nullptr;
};

TEST_F(BuildingCapture, ABuildingWithDurabilitySoldiersAndMoraleLeftHolds) {
    CChiikiBuildingData* fort = AddSite(kFortType, 500);
    fort->SetDurability(10);
    // A result of 0 means that the building stands. Durability 10 is enough while 500 soldiers
    // remain, and nothing is changed or reported.
    EXPECT_EQ(fort->Fall(army_, false), 0);
    EXPECT_EQ(fort->GetDurability(), 10);
    EXPECT_EQ(fort->GetForce(), scene_.a);
    EXPECT_EQ(fort->GetSoldiers(), 500);
    EXPECT_FALSE(army_->IsEmpty());
    EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(BuildingCapture, ACapturedFortKeepsAQuarterOfItsMaximumAndTakesTheAttackersIn) {
    struct Case {
        int durability;
        int kept;
    };
    // Durability 10 lies below the floor of 400 / 4 = 100 and is raised to it; 300 lies above and
    // is kept. The floor never lowers a value.
    for (const Case& c : {Case{10, kFortMaxDurability / 4}, Case{300, 300}}) {
        // A fall changes owner, garrison and army, so each case needs a world of its own. The fort
        // type is loaded after that world is built.
        fixtures::TwoRealms scene;
        LoadType(kFortType, kFortMaxDurability);
        CUnitData* army = scene.AddArmy(1, scene.b, 11, scene.cityB, 3000, 4, 1);
        CChiikiBuildingData* fort =
            scene.world.AddBuilding(kSiteNumber, scene.a, kFortType, 3, 1, 0);
        AttackWith(army, fort);
        fort->SetDurability(c.durability);

        EXPECT_EQ(fort->Fall(army, false), 1) << c.durability;
        EXPECT_EQ(fort->GetDurability(), c.kept);
        EXPECT_EQ(fort->GetForce(), scene.b);
        // The attackers marched in: their soldiers and leader hold it now.
        EXPECT_TRUE(army->IsEmpty());
        EXPECT_EQ(fort->GetSoldiers(), 3000);
        EXPECT_EQ(fort->GetLeader(), GetPersonData(11));
    }
}

TEST_F(BuildingCapture, TheCaptorHearsOfItAndADurableBuildingFallsByDamageWithTheCheck) {
    scene_.b->SetPlayerControlled(true);
    CChiikiBuildingData* fort = AddSite(kFortType, 100);
    fort->SetDurability(10);
    // The order of the three calls is the point. Two hits of 50 against durability 10 both return
    // 0 and leave A the owner. The third call deals no damage, passes true, and returns 1 with the
    // fort in B's hands.
    EXPECT_EQ(fort->TakeDamage(50, army_, true), 0);
    EXPECT_EQ(fort->TakeDamage(50, army_, false), 0);
    EXPECT_EQ(fort->GetForce(), scene_.a);
    EXPECT_EQ(fort->TakeDamage(0, army_, true), 1);
    EXPECT_EQ(fort->GetForce(), scene_.b);

    const auto logs = recorder_.CallsOf("QueueMapMessageInListMode");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.front().id, 9824u);
    const auto narrations = recorder_.CallsOf("ShowNarration");
    ASSERT_FALSE(narrations.empty());
    EXPECT_EQ(narrations.front().id, 7293u);
    // The captor's news comes without a pause in the sounds, unlike the loss of a city further
    // below.
    EXPECT_TRUE(recorder_.CallsOf("PauseMapSounds").empty());
}

TEST_F(BuildingCapture, ADestroyedPalisadeIsLeftVacantAndOwnerlessAndEndsItsAlliancesAsDestroyed) {
    scene_.b->SetPlayerControlled(true);
    // The ally is a third realm with no part in the attack. It is there only so that B has an
    // alliance aimed at the palisade, which must end when the palisade is gone.
    CForceData* ally = scene_.world.AddForce(3, scene_.world.AddPerson(3, kStatusRuler));
    CChiikiBuildingData* palisade = AddSite(kPalisadeType, 200);
    // Durability 0 makes this a destruction and not a capture, although 200 soldiers are still
    // inside.
    palisade->SetDurabilityWord(0);
    scene_.b->SetAlly(ally);
    scene_.b->SetAllianceTarget(palisade->GetTypedId());

    EXPECT_EQ(palisade->Fall(army_, false), 1);

    // Nothing remains to be owned: the site loses its type and its force, and B does not move in
    // as it does with a captured fort.
    EXPECT_TRUE(palisade->IsVacant());
    EXPECT_EQ(palisade->GetTypeIndex(), -1);
    EXPECT_EQ(palisade->Garrison().GetForce(), nullptr);
    EXPECT_EQ(palisade->GetForce(), nullptr);
    EXPECT_EQ(scene_.b->GetAlly(), nullptr);
    // The only attacker takes the garrison's troops into its reserve.
    EXPECT_EQ(army_->GetReserveSoldiers(), 200);
    EXPECT_FALSE(army_->IsEmpty());
    const std::vector<uint32_t> ids = recorder_.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 9643u);
    // The alliance must end with text 7298, the one for a destroyed target; 7299 would be the
    // wrong ending here.
    EXPECT_NE(std::find(ids.begin(), ids.end(), 7298u), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 7299u), ids.end());
}

TEST_F(BuildingCapture, AHiddenCaptorLeavesTheBuildingOwnerlessAndTurnsHome) {
    scene_.b->SetInfoHidden(true);
    CChiikiBuildingData* fort = AddSite(kFortType, 0);
    // The fort has no active soldiers, only 400 in reserve, so the test can follow where the
    // reserve goes.
    fort->SetGarrisonReserveSoldiers(400, 0);
    fort->SetDurability(10);

    EXPECT_EQ(fort->Fall(army_, false), 1);

    // A hidden realm takes no ownership. Its army stays in the field, adds the 400 to its own
    // reserve and is ordered to retreat, while the fort is emptied and its durability goes from 10
    // up to 100.
    EXPECT_EQ(fort->Garrison().GetForce(), nullptr);
    EXPECT_EQ(fort->GetTotalSoldiers(), 0);
    EXPECT_EQ(fort->GetDurability(), kFortMaxDurability / 4);
    EXPECT_FALSE(army_->IsEmpty());
    EXPECT_EQ(army_->GetReserveSoldiers(), 400);
    EXPECT_EQ(army_->GetOrderType(), CUnitData::kCommandRetreat);
}

TEST_F(BuildingCapture, APlayerLosingACityHearsItWithTheFallStillAndTheMusicPaused) {
    // The city belongs to the corps, not directly to A, yet the player who controls A must be told
    // of its loss.
    scene_.a->SetPlayerControlled(true);
    army_->SetCenterSquare(6, 1);
    AttackWith(army_, scene_.corpsCity);
    // An empty garrison is what lets the city fall.
    scene_.corpsCity->SetGarrisonSoldiers(0, 0);

    EXPECT_EQ(scene_.corpsCity->Fall(army_, false), 1);

    EXPECT_EQ(scene_.corpsCity->GetForce(), scene_.b);
    // The city must move from one realm's list to the other's; checking its force alone would miss
    // a stale entry.
    EXPECT_TRUE(Holds(scene_.b->Cities(), scene_.corpsCity));
    EXPECT_FALSE(Holds(scene_.corps->Cities(), scene_.corpsCity));
    ASSERT_FALSE(recorder_.calls.empty());
    // Pause is the first recorded call and resume the last, so every message and picture of the
    // fall lies between them.
    EXPECT_EQ(recorder_.calls.front().op, "PauseMapSounds");
    EXPECT_EQ(recorder_.calls.back().op, "ResumeMapSounds");
    const auto stills = recorder_.CallsOf("ShowStillNarrationEventStill");
    ASSERT_FALSE(stills.empty());
    EXPECT_EQ(stills.front().id, 7295u);
    EXPECT_EQ(stills.front().values.front(), 24);
    EXPECT_EQ(recorder_.CallsOf("QueueMapMessageInListMode").front().id, 9822u);
}

TEST_F(BuildingCapture, WithoutAnAttackerTheGarrisonOnlyDissolves) {
    CChiikiBuildingData* fort = AddSite(kFortType, 300);
    // Morale 0 brings the fort down while 300 soldiers are still in it.
    fort->Garrison().SetMorale(0);
    // The result is 1 though A keeps the fort: it reports the fall, not a change of owner. With a
    // null attacker there is nobody to take the place, so only the soldiers are lost.
    EXPECT_EQ(fort->Fall(nullptr, false), 1);
    EXPECT_EQ(fort->GetSoldiers(), 0);
    EXPECT_EQ(fort->GetForce(), scene_.a);
    EXPECT_EQ(fort->GetDurability(), 100);
}

TEST_F(BuildingCapture, AHiddenRealmsCityOfficersDieWhereOtherOfficersEscape) {
    scene_.a->SetInfoHidden(true);
    CPersonData* keeper = scene_.world.AddPerson(20, kStatusOfficer);
    scene_.corpsCity->Garrison().AddOfficer(keeper);
    // Both the added officer and the corps commander die. The emptied officer list shows that the
    // dead are also taken out of the garrison.
    scene_.corpsCity->DisposeGarrisonOfficers(nullptr);
    EXPECT_EQ(keeper->GetStatus(), kStatusDead);
    EXPECT_EQ(scene_.commander->GetStatus(), kStatusDead);
    EXPECT_EQ(keeper->GetLocation(), nullptr);
    EXPECT_TRUE(scene_.corpsCity->Garrison().Officers().empty());

    // A is still hidden here, so the different fate comes from the building and the call used, not
    // from the realm.
    CChiikiBuildingData* fort = AddSite(kFortType, 100);
    CPersonData* officer = scene_.world.AddPerson(21, kStatusOfficer);
    fort->Garrison().AddOfficer(officer);
    // The officer leaves the garrison alive. The test fixes only that he is not dead, not what
    // status he ends with.
    fort->ReleaseGarrisonOfficers();
    EXPECT_NE(officer->GetStatus(), kStatusDead);
    EXPECT_FALSE(fort->Garrison().IsOfficer(officer));
}

TEST_F(BuildingCapture, WithoutACapturingRealmAPlayersFortIsLeftOwnerless) {
    scene_.a->SetPlayerControlled(true);
    CChiikiBuildingData* fort = AddSite(kFortType, 0);
    fort->SetDurability(10);
    // The attacker belongs to no force, so it cannot bring the fort to a realm.
    CUnitData* stray =
        scene_.world.AddUnit(2, nullptr, scene_.world.AddPerson(12, kStatusOfficer), 1000, 4, 0);
    AttackWith(stray, fort);
    // AddSite had set B's army on the fort. Without withdrawing that order B would be a candidate,
    // and the fort need not end ownerless.
    army_->SetOrderType(-1, true);

    EXPECT_EQ(fort->Fall(stray, false), 1);

    EXPECT_EQ(fort->Garrison().GetForce(), nullptr);
    // The floor holds without a new owner too: 10 becomes 100.
    EXPECT_EQ(fort->GetDurability(), kFortMaxDurability / 4);
    const auto logs = recorder_.CallsOf("QueueMapMessageInListMode");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.front().id, 9822u);
}

TEST_F(BuildingCapture, ACaptureForAnotherRulersRealmIsToldAsSuch) {
    // C's army strikes the blow; B's, with the larger amount, takes the fort.
    struct Case {
        bool playerIsOwner;
        uint32_t log;
        uint32_t narration;
    };
    // The player is once the loser, A, and once the one who gains, B. Each hears a different log
    // and narration, and both differ from 9824 and 7293, which B hears when its own army strikes
    // the blow.
    for (const Case& c : {Case{true, 9823, 7296}, Case{false, 9825, 7294}}) {
        fixtures::TwoRealms scene;
        // A new recorder for each case keeps the first case's messages from satisfying the second.
        fixtures::WorldRecorder recorder;
        LoadType(kFortType, kFortMaxDurability);
        (c.playerIsOwner ? scene.a : scene.b)->SetPlayerControlled(true);
        CForceData* third = scene.world.AddForce(3, scene.world.AddPerson(3, kStatusRuler));
        CChiikiBuildingData* fort =
            scene.world.AddBuilding(kSiteNumber, scene.a, kFortType, 3, 1, 0);
        CUnitData* taker = scene.AddArmy(1, scene.b, 11, scene.cityB, 3000, 4, 1);
        AttackWith(taker, fort);
        // Only the taker is given an amount. This 500 decides that the fort goes to B although C's
        // unit is the one passed to Fall.
        taker->SetOrderAmount(500);
        CUnitData* striker = scene.AddArmy(2, third, 12, nullptr, 3000, 2, 1);
        AttackWith(striker, fort);

        EXPECT_EQ(fort->Fall(striker, true), 1);
        EXPECT_EQ(fort->GetForce(), scene.b);
        const std::vector<uint32_t> ids = recorder.Ids();
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.log), ids.end()) << c.log;
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.narration), ids.end()) << c.narration;
    }
}

TEST_F(BuildingCapture, ThePlayerHearsWhoTakesADestroyedWorksTroops) {
    struct Case {
        bool playerIsOwner;
        uint32_t text;
    };
    // Text 9817 is for the player who loses the work, 9752 for the player whose army gains the
    // troops.
    for (const Case& c : {Case{true, 9817}, Case{false, 9752}}) {
        fixtures::TwoRealms scene;
        fixtures::WorldRecorder recorder;
        (c.playerIsOwner ? scene.a : scene.b)->SetPlayerControlled(true);
        CChiikiBuildingData* palisade =
            scene.world.AddBuilding(kSiteNumber, scene.a, kPalisadeType, 3, 1, 300);
        // The works of A's city: a vacant site answers for its city's realm.
        palisade->SetCity(scene.cityA);
        // As with the palisade above, durability 0 means destruction, so the 300 soldiers go into
        // the attacker's reserve.
        palisade->SetDurabilityWord(0);
        CUnitData* army = scene.AddArmy(1, scene.b, 11, scene.cityB, 3000, 4, 1);
        AttackWith(army, palisade);

        EXPECT_EQ(palisade->Fall(army, false), 1);
        EXPECT_EQ(army->GetReserveSoldiers(), 300);
        const std::vector<uint32_t> ids = recorder.Ids();
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.text), ids.end()) << c.text;
    }
}

TEST_F(BuildingCapture, APlayerLosingToAHiddenRealmIsToldWhereItRules) {
    scene_.a->SetPlayerControlled(true);
    scene_.b->SetInfoHidden(true);
    CChiikiBuildingData* fort = AddSite(kFortType, 0);
    EXPECT_EQ(fort->Fall(army_, false), 1);
    const auto logs = recorder_.CallsOf("QueueMapMessageInListMode");
    // Other log messages may come before this one, so it is searched for by number and not
    // expected in front.
    const auto it = std::find_if(logs.begin(), logs.end(),
                                 [](const fixtures::WorldCall& call) { return call.id == 9750u; });
    ASSERT_NE(it, logs.end());
    // The order counts: first the hidden realm, then its city. The message points at that city's
    // square, not at the lost fort.
    EXPECT_EQ(it->records, (std::vector<const CGameData*>{scene_.b, scene_.cityB}));
    EXPECT_EQ(it->subjects.front(), scene_.cityB->GetSquare());
}

}  // namespace
