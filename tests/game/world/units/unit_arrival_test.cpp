// A unit enters a building: an army brings its troops and captives, a party
// delivers its goods, a ruler takes the place for his realm, a transport
// bound elsewhere goes on, and the buildings that take nobody in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Compares addresses, not contents, and serves for units and persons alike.
template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The bit of flagWordB that must be set once a retreating army of the player's realm has been
// taken in.
constexpr uint16_t kPlayerRetreatedIn = 0x800;

class UnitArrival : public ::testing::Test {
protected:
    UnitArrival() { army_ = scene_.AddArmy(0, scene_.a, 10, scene_.cityA, 2000, 2, 1); }

    fixtures::TwoRealms scene_;
    fixtures::WorldRecorder recorder_;
    CUnitData* army_ = nullptr;
};

// The city's 1000 soldiers and the army's 2000 make 3000, and the army's 500 in reserve are added
// to the city's. The captive changes both the list that holds him and his own location. The leader
// of the army becomes an officer of the garrison, but the ruler already there keeps the lead.
TEST_F(UnitArrival, AnArmyBringsItsTroopsMoraleAndCaptivesHome) {
    scene_.a->SetPlayerControlled(true);
    army_->SetReserveSoldiers(500, kMaxUnitSoldiers);
    army_->SetMorale(40);
    // The retreat order decides which narration is shown and goes with the flag checked below; the
    // realm has to be the player's for this.
    army_->SetOrderType(CUnitData::kCommandRetreat, true);
    CPersonData* captive = scene_.world.AddPerson(30, kStatusCaptive);
    army_->AddCaptive(captive);
    CUnitData& garrison = scene_.cityA->Garrison();
    const int reserve = garrison.GetReserveSoldiers();

    EXPECT_EQ(scene_.cityA->TakeInUnit(army_, true), 1);

    EXPECT_EQ(garrison.GetSoldiers(), 3000);
    EXPECT_EQ(garrison.GetReserveSoldiers(), reserve + 500);
    EXPECT_EQ(garrison.GetMorale(), 60);
    EXPECT_TRUE(Holds(garrison.Captives(), captive));
    EXPECT_EQ(captive->GetLocation(), &garrison);
    EXPECT_TRUE(garrison.IsOfficer(GetPersonData(10)));
    EXPECT_EQ(garrison.GetLeader(), scene_.rulerA);
    // The army's record must be emptied and also struck from the realm's list, or the realm would
    // go on counting a unit that is gone.
    EXPECT_TRUE(army_->IsEmpty());
    EXPECT_FALSE(Holds(scene_.a->Units(), army_));
    EXPECT_NE(GetGameState().flagWordB & kPlayerRetreatedIn, 0);
    const auto calls = recorder_.CallsOf("ShowNarrationOrQueue");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().id, 7141u);
    EXPECT_EQ(calls.front().listId, 9734u);
}

// Kind and amount travel packed in the second order id. Each row changes one store and leaves the
// other two alone: funds 100 + 500 = 600, food 100 + 700 = 800, and relief adds its 3000 to the
// garrison's 1000 soldiers.
TEST_F(UnitArrival, APartyDeliversTheGoodsItCarries) {
    struct Case {
        int kind;
        int amount;
        int funds;
        int food;
        int soldiers;
    };
    const Case cases[] = {
        {kGoodsFunds, 500, 600, 100, 1000},
        {kGoodsFood, 700, 100, 800, 1000},
        {kGoodsRelief, 3000, 100, 100, 4000},
    };
    for (const Case& c : cases) {
        fixtures::TwoRealms scene;
        scene.a->SetFunds(100);
        scene.a->SetFood(100);
        CUnitData* party = scene.AddArmy(0, scene.a, 10, scene.cityA, 0, 2, 1);
        // The mission flag, the recall order and the lack of soldiers make this a party and not an
        // army. The goods code is set last, over whatever the order held before.
        party->SetFlags(CUnitData::kFlagMission, true);
        party->SetOrderType(CUnitData::kCommandRecall, true);
        party->SetOrderSecondId(MakeGoodsCode(c.kind, static_cast<uint32_t>(c.amount)));

        EXPECT_EQ(scene.cityA->TakeInUnit(party, true), 1) << c.kind;

        EXPECT_EQ(scene.a->GetFunds(), c.funds) << c.kind;
        EXPECT_EQ(scene.a->GetFood(), c.food) << c.kind;
        EXPECT_EQ(scene.cityA->GetSoldiers(), c.soldiers) << c.kind;
        EXPECT_TRUE(scene.cityA->Garrison().IsOfficer(GetPersonData(10))) << c.kind;
        EXPECT_TRUE(party->IsEmpty()) << c.kind;
    }
}

// The building changes sides without a fight: its 500 soldiers stay and the ruler's 1000 join
// them. He becomes its leader, and a unit of the old realm based there changes realm too, moving
// from one realm's unit list to the other's.
TEST_F(UnitArrival, ARulerArrivingFromAnotherRealmTakesTheBuildingAndTheUnitsBasedThere) {
    CChiikiBuildingData* fort = scene_.world.AddBuilding(60, scene_.a, 7, 3, 1, 500);
    // The army was based in city A; it has to be based at the fort to change sides with it.
    army_->SetHome(fort);
    // The ruler starts in another unit and must be taken out first, so that the royal army is the
    // one place that lists him.
    scene_.rulerB->RemoveFromLocation();
    CUnitData* royal = scene_.world.AddUnit(1, scene_.b, scene_.rulerB, 1000, 4, 1);

    EXPECT_EQ(fort->TakeInUnit(royal, false), 1);

    EXPECT_EQ(fort->GetForce(), scene_.b);
    EXPECT_EQ(fort->GetLeader(), scene_.rulerB);
    EXPECT_EQ(fort->GetSoldiers(), 1500);
    EXPECT_EQ(army_->GetForce(), scene_.b);
    EXPECT_TRUE(Holds(scene_.b->Units(), army_));
    EXPECT_FALSE(Holds(scene_.a->Units(), army_));
}

// The army's home is city A but its load is for the corps city. The 2000 soldiers stay at the
// corps city, while the officer does not join that garrison: he leaves again in a party under a
// recall order whose target is city A.
TEST_F(UnitArrival, ATransportBoundForAnotherHomeLeavesItsLoadAndGoesOnAsAParty) {
    army_->SetOrderType(CUnitData::kCommandTransport, true);
    army_->SetOrderTargetId(scene_.corpsCity->GetTypedId());
    const int soldiers = scene_.corpsCity->GetSoldiers();

    EXPECT_EQ(scene_.corpsCity->TakeInUnit(army_, false), 1);

    EXPECT_EQ(scene_.corpsCity->GetSoldiers(), soldiers + 2000);
    CPersonData* officer = GetPersonData(10);
    EXPECT_FALSE(scene_.corpsCity->Garrison().IsOfficer(officer));
    // The party is reached through the officer, as nothing here fixes which unit record it uses.
    // The null check must stop the test, since the lines after it read the record.
    CUnitData* party = officer->GetLocation();
    ASSERT_NE(party, nullptr);
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(party->GetOrderType(), CUnitData::kCommandRecall);
    EXPECT_EQ(party->GetOrderTargetId(), scene_.cityA->GetTypedId());
}

// Three refusals, each returning 0: a building of kind 10, a garrison offered as the arriving
// unit, and a null unit. A refusal must change nothing, so the army is still on the map and the
// city still has its 1000 soldiers.
TEST_F(UnitArrival, OnlyGarrisonedBuildingsTakeInAndNoGarrisonIsTakenIn) {
    CChiikiBuildingData* palisade = scene_.world.AddBuilding(60, scene_.a, 10, 3, 1, 500);
    EXPECT_EQ(palisade->TakeInUnit(army_, true), 0);
    EXPECT_EQ(scene_.cityA->TakeInUnit(&scene_.corpsCity->Garrison(), true), 0);
    EXPECT_EQ(scene_.cityA->TakeInUnit(nullptr, true), 0);
    EXPECT_FALSE(army_->IsEmpty());
    EXPECT_EQ(scene_.cityA->GetSoldiers(), 1000);
}

// Once the fort has gone over to realm B, realm D has no place left, and taking in the unit must
// itself end D; no later call does it here.
TEST_F(UnitArrival, ARealmWhoseLastPlaceARulerTakesIsCheckedAndEnds) {
    // Realm D holds only a fort, kept by one officer.
    CForceData* d = scene_.world.AddForce(3, scene_.world.AddPerson(3, kStatusRuler));
    CChiikiBuildingData* fort = scene_.world.AddBuilding(60, d, 7, 3, 1, 500);
    fort->Garrison().AddOfficer(GetPersonData(3));
    scene_.rulerB->RemoveFromLocation();
    CUnitData* royal = scene_.world.AddUnit(1, scene_.b, scene_.rulerB, 1000, 4, 1);

    EXPECT_EQ(fort->TakeInUnit(royal, false), 1);
    EXPECT_EQ(fort->GetForce(), scene_.b);
    EXPECT_FALSE(d->IsValid());
}

// Calling the host directly keeps the troops in the field: 1000 + 2000 = 3000 soldiers and the 300
// in reserve stay with it. The city that is home to both units must not gain a soldier.
TEST_F(UnitArrival, AFieldUnitTakingAnotherInKeepsItsTroops) {
    CUnitData* host = scene_.AddArmy(1, scene_.a, 11, scene_.cityA, 1000, 3, 1);
    army_->SetReserveSoldiers(300, kMaxUnitSoldiers);
    const int garrison = scene_.cityA->GetSoldiers();
    EXPECT_EQ(host->TakeInArrivingUnit(army_, false), 1);
    EXPECT_EQ(host->GetSoldiers(), 3000);
    EXPECT_EQ(host->GetReserveSoldiers(), 300);
    EXPECT_EQ(scene_.cityA->GetSoldiers(), garrison);
    EXPECT_TRUE(host->IsOfficer(GetPersonData(10)));
    EXPECT_TRUE(army_->IsEmpty());
}

// With the ruler the list runs 10, 20, ruler, and the names must run ruler, 10, 20. With one
// officer, person 10 fills all three places.
TEST_F(UnitArrival, APartysArrivalNamesTheRulerFirstThenTheHeadOfTheList) {
    // Officers in list order, and the named ones: the receiving side's
    // ruler first when he is among them, the first named standing in for
    // the missing.
    struct Case {
        bool withRuler;
        int officers;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 1}}) {
        fixtures::TwoRealms scene;
        fixtures::WorldRecorder recorder;
        scene.a->SetPlayerControlled(true);
        CUnitData* party = scene.AddArmy(0, scene.a, 10, scene.cityA, 0, 2, 1);
        party->SetFlags(CUnitData::kFlagMission, true);
        party->SetOrderType(CUnitData::kCommandRecall, true);
        std::vector<const CGameData*> named;
        if (c.withRuler) {
            scene.rulerA->RemoveFromLocation();
            party->AddOfficer(scene.world.AddPerson(20, kStatusOfficer));
            // Pushed straight onto the list so that he stands last. Being named first can then
            // come only from his being the ruler, not from his place in the list.
            party->Officers().push_back(scene.rulerA);
            named = {scene.rulerA, GetPersonData(10), GetPersonData(20)};
        } else {
            named = {GetPersonData(10), GetPersonData(10), GetPersonData(10)};
        }
        // Guards the setup: the numbers expected below are worked out from this count.
        ASSERT_EQ(static_cast<int>(party->Officers().size()), c.officers);

        EXPECT_EQ(scene.cityA->TakeInUnit(party, true), 1);

        const auto calls = recorder.CallsOf("ShowNarrationOrQueue");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().id, 7310u);
        EXPECT_EQ(calls.front().listId, 9802u);
        // The message's records run in a fixed order: the receiving ruler, the three names, the
        // city, the party. Ruler A therefore appears twice when he travels with the party.
        std::vector<const CGameData*> records{scene.rulerA};
        records.insert(records.end(), named.begin(), named.end());
        records.push_back(scene.cityA);
        records.push_back(party);
        EXPECT_EQ(calls.front().records, records) << c.officers;
        // The second number is the count less two and is not held at zero: 3 officers give 3 and
        // 1, a single one gives 1 and -1.
        EXPECT_EQ(calls.front().numbers, (std::vector<int>{c.officers, c.officers - 2}));
        EXPECT_EQ(calls.front().listRecords,
                  (std::vector<const CGameData*>{named.front(), scene.cityA, party}));
    }
}

// With room to spare the message shows 1000 + 2000 = 3000. With 500 places left the same load
// would pass the cap, so the cap itself is shown.
TEST_F(UnitArrival, ATransportsArrivalCountsTheGarrisonAsItWillBe) {
    // The number: the garrison's soldiers and what of the load still fits.
    struct Case {
        int garrison;
        int shown;
    };
    // Read from the fixture's own city, because the table needs the cap before the loop builds its
    // worlds.
    const int cap = scene_.cityA->GetSoldierCap();
    for (const Case& c : {Case{1000, 3000}, Case{cap - 500, cap}}) {
        fixtures::TwoRealms scene;
        fixtures::WorldRecorder recorder;
        scene.a->SetPlayerControlled(true);
        scene.cityA->SetGarrisonSoldiers(c.garrison, 0);
        CUnitData* transport = scene.AddArmy(0, scene.a, 10, scene.cityA, 2000, 2, 1);
        transport->SetOrderType(CUnitData::kCommandTransport, true);
        EXPECT_EQ(scene.cityA->TakeInUnit(transport, true), 1);
        const auto calls = recorder.CallsOf("ShowNarrationOrQueue");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().id, 7349u);
        EXPECT_EQ(calls.front().numbers, std::vector<int>{c.shown}) << c.garrison;
        EXPECT_EQ(calls.front().listNumbers, std::vector<int>{c.shown}) << c.garrison;
    }
}

TEST_F(UnitArrival, AnItemAPartyCarriesGoesToTheReceivingRuler) {
    scene_.a->SetPlayerControlled(true);
    CItemData* item = GetItemData(40);
    // The record is wiped before its fields are filled in, so nothing left from earlier use can
    // affect the result; the index has to come after the wipe.
    item->Clear();
    item->SetIndex(40);
    item->SetState(CItemData::kStateAtPlace);
    item->SetValues(1, 1, 5, -1);
    army_->SetFlags(CUnitData::kFlagMission, true);
    army_->SetOrderType(CUnitData::kCommandRecall, true);
    // For an item the code's amount is not a quantity but the item's index, here 40, which is how
    // the receiver finds the record.
    army_->SetOrderSecondId(MakeGoodsCode(kGoodsItem, 40));

    EXPECT_EQ(scene_.cityA->TakeInUnit(army_, true), 1);

    EXPECT_EQ(item->GetHolder(), scene_.rulerA);
    const auto calls = recorder_.CallsOf("ShowNarrationOrQueue");
    // The arrival may bring other narrations as well, so the item's message is looked for by id
    // and not by its place among the calls.
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [](const fixtures::WorldCall& call) { return call.id == 7309u; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(it->listId, 9749u);
    EXPECT_EQ(it->records, (std::vector<const CGameData*>{GetPersonData(10), item}));
}

}  // namespace
