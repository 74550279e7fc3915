/*
 * Checks which records the typed lists select from the world tables, and in what order. A test
 * places persons, forces, buildings and units in a world of 20 by 20 squares, runs a selection,
 * and compares the resulting pointers or numbers with the expected ones. Derived fixtures prepare
 * what several steps share: a cost for each fixed-building type, or two rival forces with a city.
 * The tests near the end also cover lists of forces, one of which depends on an options service
 * held in memory.
 */
#include "game/world/records/typed_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/reference_messages.h"

namespace {

using fixtures::SmallWorld;
using records_test::LoadRecord;
using records_test::Words;

// Fixed-building types and their classes.
using fixtures::kCampType;
using fixtures::kPalisadeType;
// The type SelectBuildable adds when one of the listed persons knows tactic 20.
constexpr int kStoneSentinelsType = 16;

// Copies the pointers in list order, so one vector comparison checks membership, order and
// duplicates together. The records themselves stay in the world tables.
std::vector<CGameData*> Items(const CKeldDataList& list) {
    return std::vector<CGameData*>(list.begin(), list.end());
}

class TypedListTest : public ::testing::Test {
protected:
    // Each test gets a new fixture object and with it a new world, so record numbers can be used
    // again from test to test.
    SmallWorld world_{20, 20};
};

TEST_F(TypedListTest, SelectAllTakesCitiesThenBuildingsThenUnits) {
    CPersonData* ruler = world_.AddPerson(0, kStatusRuler);
    CForceData* force = world_.AddForce(0, ruler);
    // The unit, the building and the city are added in the reverse of the expected order, which
    // shows that the list does not follow the order of creation.
    CUnitData* unit = world_.AddUnit(2, force, nullptr, 100, 9, 9);
    CChiikiBuildingData* building = world_.AddBuilding(60, force, kCampType, 5, 5, 10);
    CChiikiBuildingData* city = world_.AddBuilding(3, force, 0, 2, 2, 10);

    CMapObjectList objects;
    EXPECT_EQ(objects.SelectAll(), 3);
    EXPECT_EQ(Items(objects), (std::vector<CGameData*>{city, building, unit}));

    // Cities and other buildings share one numbering, here 3 and 60. This list takes both, while
    // the two lists below split them.
    CChiikiBuildingList sites;
    EXPECT_EQ(sites.SelectAll(), 2);
    EXPECT_EQ(Items(sites), (std::vector<CGameData*>{city, building}));

    CCityList cities;
    cities.SelectAll();
    EXPECT_EQ(Items(cities), (std::vector<CGameData*>{city}));
    CBuildingList buildings;
    buildings.SelectAll();
    EXPECT_EQ(Items(buildings), (std::vector<CGameData*>{building}));
}

TEST_F(TypedListTest, FreeSitesLeaveOutTheTwoReservedNumbers) {
    struct Case {
        int number;
        bool vacant;
        bool offered;
    };
    // Sites 45 and 184 are vacant and still not offered. Site 61 has no owner either but is not
    // vacant, so a missing owner alone does not make a site free.
    const Case cases[] = {
        {45, true, false},  {184, true, false}, {60, true, true},
        {61, false, false}, {44, true, true},
    };
    for (const Case& c : cases) {
        CChiikiBuildingData* site = world_.AddBuilding(c.number, nullptr, kCampType, 1, 1, 0);
        if (c.vacant) {
            // A durability word of 0 is what marks a site as vacant.
            site->SetDurabilityWord(0);
        }
    }
    CChiikiBuildingList free;
    free.SelectFromTable(&CChiikiBuildingList::IsFreeSite, false);
    std::vector<int> numbers;
    for (CGameData* d : free) {
        numbers.push_back(d->GetNumber());
    }
    // The result runs by number: 44 comes before 60 although it was added last.
    EXPECT_EQ(numbers, (std::vector<int>{44, 60}));
}

TEST_F(TypedListTest, SubordinateBuildingsLeaveOutTheRulersBase) {
    CPersonData* ruler = world_.AddPerson(0, kStatusRuler);
    CForceData* force = world_.AddForce(0, ruler);
    CPersonData* other = world_.AddPerson(1, kStatusRuler);
    CForceData* rival = world_.AddForce(1, other);
    // The cast relies on number 0 belonging to a city record; AddBuilding returns the more general
    // building type.
    auto* city = static_cast<CCityData*>(world_.AddBuilding(0, force, 0, 2, 2, 10));
    CChiikiBuildingData* base = world_.AddBuilding(60, force, kCampType, 4, 4, 10);
    CChiikiBuildingData* camp = world_.AddBuilding(61, force, kCampType, 6, 6, 10);
    CChiikiBuildingData* rivals = world_.AddBuilding(62, rival, kCampType, 8, 8, 10);
    CChiikiBuildingData* palisade = world_.AddBuilding(63, force, kPalisadeType, 10, 10, 0);
    // All four get the same city, so only the owner, the type and the ruler's whereabouts can tell
    // them apart.
    for (CChiikiBuildingData* b : {base, camp, rivals, palisade}) {
        b->SetCity(city);
    }
    // The ruler's base is not stored on the building. It follows from the garrison he is in, which
    // leads back to its building, and the assertion secures that premise before the selection is
    // judged.
    ruler->SetLocation(&base->Garrison());
    ASSERT_EQ(ruler->GetLocationHome(), base);

    CCityList cities;
    cities.AddTail(city);
    CChiikiBuildingList subordinate;
    // The city counts among its own buildings. The rival's camp and the palisade are left out, the
    // palisade even though its force and city match.
    EXPECT_EQ(subordinate.SelectSubordinateBuildingsOfCities(cities), 2);
    EXPECT_EQ(Items(subordinate), (std::vector<CGameData*>{city, camp}));

    // With the ruler based in the city, the city itself drops out.
    ruler->SetLocation(&city->Garrison());
    // The former base returns in the same step, because the exclusion follows the ruler and is not
    // a property of the building.
    subordinate.SelectSubordinateBuildingsOfCities(cities);
    EXPECT_EQ(Items(subordinate), (std::vector<CGameData*>{base, camp}));
}

class BuildableTest : public TypedListTest {
protected:
    // The world in the base fixture is complete before this body runs, so setting it up cannot
    // overwrite the loaded records. Costs rise by 10 with each type: type 6 costs 60 and type 16
    // costs 160.
    BuildableTest() {
        for (int i = 0; i < kFixedBuildingCount; ++i) {
            const auto cost = static_cast<uint16_t>(i * 10);
            LoadRecord(*GetFixedBuildingData(i), &CFixedBuildingData::LoadScenario,
                       Words({static_cast<uint16_t>(i), 0, 1, cost, 3, 4, 1, 1, 5, 6, 41},
                             {0, 0, 0, 0, 0, 0}),
                       i);
        }
    }

    static std::vector<int> Types(const CKeldDataList& list) {
        std::vector<int> types;
        for (CGameData* d : list) {
            types.push_back(d->GetIndex());
        }
        return types;
    }
};

TEST_F(BuildableTest, StoneSentinelsNeedAPersonWhoKnowsTactic20) {
    CPersonData* plain = world_.AddPerson(3, kStatusOfficer);
    CPersonData* master = world_.AddPerson(4, kStatusOfficer);
    master->Tactics().Set(20, true);
    CKeldDataList none;
    CKeldDataList withoutMaster;
    withoutMaster.AddTail(plain);
    CKeldDataList withMaster;
    withMaster.AddTail(plain);
    withMaster.AddTail(master);

    // These ten types are offered even to an empty list of persons; only type 16 depends on who is
    // in it.
    const std::vector<int> works = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::vector<int> allWorks = works;
    allWorks.push_back(kStoneSentinelsType);
    CFixedBuildingList buildable;
    // 0x7FFFFFFF is the largest signed 32-bit value, so funds rule nothing out and only the
    // persons matter.
    buildable.SelectBuildable(none, 0x7FFFFFFF);
    EXPECT_EQ(Types(buildable), works);
    buildable.SelectBuildable(withoutMaster, 0x7FFFFFFF);
    EXPECT_EQ(Types(buildable), works);
    buildable.SelectBuildable(withMaster, 0x7FFFFFFF);
    EXPECT_EQ(Types(buildable), allWorks);
    // Funds bound the cost (type i costs 10 i).
    buildable.SelectBuildable(withMaster, 80);
    EXPECT_EQ(Types(buildable), (std::vector<int>{6, 7, 8}));
}

TEST_F(TypedListTest, NoPersonsGiveNoFormations) {
    CKeldDataList none;
    CJinkeiList formations;
    // The entry is put in beforehand to show that a selection with no result still empties the
    // list and does not leave old entries behind.
    formations.AddTail(GetJinkeiData(0));
    EXPECT_EQ(formations.SelectUsableFormations0To11(none), 0);
    EXPECT_TRUE(formations.IsEmpty());

    // A person who knows no tactic gets the formations that need none.
    CKeldDataList one;
    one.AddTail(world_.AddPerson(3, kStatusOfficer));
    formations.SelectUsableFormations0To11(one);
    // Twelve is the whole range 0 to 11, as none of these formations needs a tactic in this world.
    EXPECT_EQ(formations.GetCount(), 12);
}

class AttackersTest : public TypedListTest {
protected:
    // City 0 belongs to the first force and serves both as the home of the target building and as
    // a target itself.
    AttackersTest() {
        own_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        rival_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        city_ = static_cast<CCityData*>(world_.AddBuilding(0, own_, 0, 2, 2, 10));
    }

    // A field unit next to square (10, 10) that attacks the building.
    CUnitData* Attacker(int i, CForceData* force, const CChiikiBuildingData* target, int x) {
        CUnitData* unit = world_.AddUnit(i, force, nullptr, 100, x, 10);
        // An attack is recognised by order type 38 together with the target's typed id as the
        // second id.
        unit->SetOrderType(38, false);
        unit->SetOrderSecondId(target->GetTypedId());
        return unit;
    }

    CForceData* own_ = nullptr;
    CForceData* rival_ = nullptr;
    CCityData* city_ = nullptr;
};

TEST_F(AttackersTest, AnObstacleCountsItsOwnForcesAttackers) {
    struct Case {
        int type;
        bool ownCounts;
    };
    // Both rounds use the same numbers for the building and the units. The palisade counts
    // attackers of its own force as well as the rival's, the camp only the rival's.
    for (const Case c : {Case{kPalisadeType, true}, Case{kCampType, false}}) {
        SCOPED_TRACE(c.type);
        CChiikiBuildingData* target = world_.AddBuilding(60, own_, c.type, 10, 10, 10);
        target->SetCity(city_);
        CUnitData* ours = Attacker(1, own_, target, 9);
        CUnitData* theirs = Attacker(2, rival_, target, 11);
        // This rival stands diagonally next to the target but has no attack order, so being near
        // is not enough to count.
        CUnitData* idle = world_.AddUnit(3, rival_, nullptr, 100, 11, 11);

        CMapObjectList attackers;
        attackers.SelectAttackersOf(target);
        // The expected order is that of the unit numbers, 1 before 2.
        std::vector<CGameData*> expected;
        if (c.ownCounts) {
            expected.push_back(ours);
        }
        expected.push_back(theirs);
        EXPECT_EQ(Items(attackers), expected);
        EXPECT_FALSE(attackers.Contains(idle));
    }
}

TEST_F(AttackersTest, AnAttackerCountsWhenItsAimNamesTheUnitOrThePlaceItGarrisons) {
    // The attacker will stand at (3, 3), next to both this unit at (4, 3) and the city at (2, 2),
    // so position favours neither and the aim alone decides.
    CUnitData* target = world_.AddUnit(5, own_, nullptr, 100, 4, 3);
    CUnitData* garrison = city_->GetUnit();
    // A typed id combines a kind and a number, and both must match. City 0 is therefore not hit by
    // an id of the building kind with number 0.
    struct Case {
        const char* name;
        TypedId aim;
        bool atUnit;
        bool atCity;
    } cases[] = {
        {"the unit's id", target->GetTypedId(), true, false},
        {"the city's id", city_->GetTypedId(), false, true},
        // A garrison is named through its place, never by its own id.
        {"the garrison's own id", garrison->GetTypedId(), false, false},
        {"another unit's id", MakeTypedId(kKindUnit, 6), false, false},
        {"a building id of the city's number", MakeTypedId(kKindBuilding, 0), false, false},
        {"no id", kNoTypedId, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* attacker = world_.AddUnit(1, rival_, nullptr, 100, 3, 3);
        attacker->SetOrderType(38, false);
        attacker->SetOrderSecondId(c.aim);
        CMapObjectList attackers;
        attackers.SelectAttackersOf(target);
        EXPECT_EQ(attackers.Contains(attacker) != 0, c.atUnit);
        // The same list is used again, so the second selection must replace the first. In the row
        // with the unit's id the attacker was just found and has to be gone here.
        attackers.SelectAttackersOf(city_);
        EXPECT_EQ(attackers.Contains(attacker) != 0, c.atCity);
    }
}

}  // namespace

namespace {

// The options in memory.
class MemoryOptions : public IGameOptions {
public:
    // The option's value is used directly as an index without a range check, so it must be below
    // kGameOptionCount.
    int32_t Get(GameOption option) const override { return values[static_cast<size_t>(option)]; }
    void Put(GameOption option, int32_t value) override {
        values[static_cast<size_t>(option)] = value;
    }
    // Saving reports success but writes nothing; the values last only as long as this object.
    bool Save() override { return true; }
    bool SavePair(GameOption, GameOption) override { return true; }
    void Load() override {}

    // The braces set every option to 0, so no ending is marked at the start.
    std::array<int32_t, kGameOptionCount> values{};
};

TEST_F(TypedListTest, AHiddenForceIsListedOnceTheEndingOfItsTitleIsMarked) {
    MemoryOptions options;
    // The options are declared before the service that refers to them and are therefore destroyed
    // after it.
    platform::ScopedService<IGameOptions> useOptions(options);
    CForceData* shown = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
    CForceData* hidden = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
    // The hidden flag alone keeps the force off the list. Its title index 6 then decides which
    // ending brings it back, and below that is mark 2.
    hidden->SetInfoHidden(true);
    hidden->SetKokugouIndex(6);
    // A corps stands under another force and is no top force, so it is missing from both results.
    CForceData* corps = world_.AddForce(2, world_.AddPerson(2, kStatusCommander));
    corps->SetTopForce(shown);

    CForceList listed;
    listed.SelectFromTable(&CForceList::IsListedTopForce, false);
    EXPECT_EQ(Items(listed), (std::vector<CGameData*>{shown}));
    options.SetEndingMark(2, true);
    // The list still holds the shown force from the first selection, and it must not appear twice
    // now.
    listed.SelectFromTable(&CForceList::IsListedTopForce, false);
    EXPECT_EQ(Items(listed), (std::vector<CGameData*>{shown, hidden}));
}

TEST_F(TypedListTest, TheRealmHoldsTheRulersBuildingsAndTheFreeSitesOfHisCities) {
    CForceData* own = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
    CForceData* rival = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
    auto* city = static_cast<CCityData*>(world_.AddBuilding(0, own, 0, 1, 1, 10));
    // This city has no force, yet it belongs to the realm, and so does its free site 63.
    auto* freeCity = static_cast<CCityData*>(world_.AddBuilding(1, nullptr, 0, 9, 9, 10));
    struct Case {
        int number;
        CForceData* owner;
        CCityData* city;
        bool vacant;
        bool inRealm;
    };
    const Case cases[] = {
        {60, own, city, false, true},         // held by the ruler
        {61, nullptr, city, true, true},      // a free site of his city
        {62, rival, city, false, false},      // another ruler's building in his city
        {63, nullptr, freeCity, true, true},  // a free site of a city nobody holds
        {64, rival, freeCity, false, false},
    };
    for (const Case& c : cases) {
        // Subtracting 58 turns numbers 60 to 64 into columns 2 to 6 of row 3, so each building has
        // a square of its own.
        CChiikiBuildingData* b =
            world_.AddBuilding(c.number, c.owner, kCampType, c.number - 58, 3, 10);
        b->SetCity(c.city);
        if (c.vacant) {
            b->SetDurabilityWord(0);
        }
    }
    CChiikiBuildingList realm;
    realm.SelectBuildingsOfRealm(city);
    std::vector<int> numbers;
    for (CGameData* d : realm) {
        numbers.push_back(d->GetNumber());
    }
    // Both cities are part of the result themselves. Buildings 62 and 64 stay out because a rival
    // holds them, whether or not their city has a ruler.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 60, 61, 63}));
}

TEST_F(TypedListTest, CorpsTargetingAForceOrOneOfItsBuildings) {
    CForceData* own = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
    CForceData* rival = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
    CChiikiBuildingData* rivalCamp = world_.AddBuilding(60, rival, kCampType, 5, 5, 10);
    std::vector<CForceData*> corps;
    // Forces 2 to 5 become corps under the same top force, so corps[0] is force 2 and corps[3] is
    // force 5.
    for (int i = 2; i < 6; ++i) {
        CForceData* c = world_.AddForce(i, world_.AddPerson(i, kStatusCommander));
        c->SetTopForce(own);
        corps.push_back(c);
    }
    // The policy decides how the target is read: policy 2 names a force directly, while policy 3
    // names a building whose owner is then compared. The third corps gives the right force under
    // policy 3 and is not counted.
    corps[0]->SetCorpsPolicy(2);
    corps[0]->SetPolicyTarget(rival->GetTypedId());
    corps[1]->SetCorpsPolicy(3);
    corps[1]->SetPolicyTarget(rivalCamp->GetTypedId());
    corps[2]->SetCorpsPolicy(3);
    corps[2]->SetPolicyTarget(rival->GetTypedId());  // policy 3 names a building
    // This corps is the one the question is asked for. With policy 1 and no target set here, it
    // does not appear in the result.
    corps[3]->SetCorpsPolicy(1);
    CForceList targeting;
    targeting.SelectCorpsTargeting(corps[3], rival);
    EXPECT_EQ(Items(targeting), (std::vector<CGameData*>{corps[0], corps[1]}));
}

}  // namespace
