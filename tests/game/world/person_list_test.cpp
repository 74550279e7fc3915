// The person list's selections and keys over a small world in memory.

#include "game/world/person_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

constexpr int kFortType = 7;

std::vector<CGameData*> Elements(const CKeldDataList& list) {
    return {list.begin(), list.end()};
}

// A chance function that gives everybody 100, so no random draw decides and the examine and limit
// counts alone shape the result.
int Certain(ListContext*) {
    return 100;
}

class PersonListTest : public ::testing::Test {
protected:
    void SetUp() override {
        blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        green = world.AddForce(2, world.AddPerson(2, kStatusRuler));
    }

    // A captive of the home force held in the place.
    CPersonData* Captive(int n, CForceData* home, CChiikiBuildingData* place) {
        CPersonData* person = world.AddPerson(n, kStatusCaptive);
        // The home force says whose man he is, the place's captive list where he is held. The
        // selection under test depends on both.
        person->SetHomeForce(home);
        place->AddCaptive(person);
        return person;
    }

    SmallWorld world{20, 20};
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
    CForceData* green = nullptr;
};

TEST_F(PersonListTest, CaptivesElsewhereLeaveOutThoseHeldInTheForcesOwnRealm) {
    // A corps of red holds places of red's realm too.
    CForceData* corps = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    // Puts the corps under red, so the two count as one realm and must get the same answer when
    // asked.
    corps->SetTopForce(red);
    CChiikiBuildingData* blueFort = world.AddBuilding(60, blue, kFortType, 2, 2, 100);
    CChiikiBuildingData* redFort = world.AddBuilding(61, red, kFortType, 5, 2, 100);
    CChiikiBuildingData* corpsFort = world.AddBuilding(62, corps, kFortType, 8, 2, 100);
    CChiikiBuildingData* greenFort = world.AddBuilding(63, green, kFortType, 11, 2, 100);
    // For red's realm, 10 in blue's fort and 13 in green's count. 11 and 12 are held inside the
    // realm itself, by red and by its corps, and 14 belongs to blue.
    CPersonData* inBlue = Captive(10, red, blueFort);
    Captive(11, red, redFort);
    Captive(12, corps, corpsFort);
    CPersonData* inGreen = Captive(13, corps, greenFort);
    Captive(14, blue, greenFort);

    CPersonList list;
    for (CForceData* asked : {red, corps}) {
        // A leftover element that the selection must drop. In the second round the list also still
        // holds the two captives from the first.
        list.AddTail(blueFort);
        EXPECT_EQ(list.SelectCaptivesOfForceElsewhere(asked), 2);
        EXPECT_EQ(Elements(list), (std::vector<CGameData*>{inBlue, inGreen}));
    }
    // Green's fort holds two captives, but none has green as his home force, so holding them
    // counts for nothing.
    EXPECT_EQ(list.SelectCaptivesOfForceElsewhere(green), 0);
}

TEST_F(PersonListTest, SelectByChanceStopsAtTheLimit) {
    CPersonList source;
    for (int n = 10; n < 14; ++n) {
        source.AddTail(world.AddPerson(n, kStatusOfficer));
    }
    struct Case {
        int examine;
        int limit;
        int count;
    };
    // With certain chances the count is the smaller of examine and limit. 4 and 1 stop at the
    // limit, 2 and 3 run out of persons to examine, and a limit of 0 takes nobody.
    for (const Case c : {Case{4, 1, 1}, Case{4, 3, 3}, Case{2, 3, 2}, Case{4, 0, 0}}) {
        CPersonList chosen;
        EXPECT_EQ(chosen.SelectByChance(source, &Certain, false, c.examine, c.limit), c.count);
        // The chosen must be the first ones of the source, in its order.
        EXPECT_EQ(Elements(chosen),
                  std::vector<CGameData*>(source.begin(), source.begin() + c.count));
    }
}

TEST_F(PersonListTest, RankOrderPutsTheRulerFirstAndPersonsWithoutRankLast) {
    CPersonData* ruler = blue->GetRuler();
    CPersonData* low = world.AddPerson(30, kStatusOfficer);
    CPersonData* high = world.AddPerson(20, kStatusOfficer);
    CPersonData* none = world.AddPerson(5, kStatusOfficer);
    CPersonData* sameAsLow = world.AddPerson(10, kStatusOfficer);
    // A lower index is a higher rank, so index 3 goes before 40. Between the two at 40 the lower
    // person number wins, 10 before 30. The person without rank has number 5, the lowest, and
    // still comes last.
    low->SetShakuiIndex(40);
    sameAsLow->SetShakuiIndex(40);
    high->SetShakuiIndex(3);
    CPersonList list;
    for (CPersonData* p : {none, low, ruler, sameAsLow, high}) {
        list.AddTail(p);
    }
    // The rank records must be valid themselves before a person counts as having a rank; the
    // ASSERT below stops the test if this did not make them so.
    for (int rank : {3, 40}) {
        GetShakuiData(rank)->SetIndex(rank);
    }
    ASSERT_TRUE(IsValidData(low->GetShakui()));
    list.SortByKey(&CPersonList::KeyRankOrder, kSortDescending);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{ruler, high, sameAsLow, low, none}));
}

TEST_F(PersonListTest, RulerFirstKeyThenAbilityThenHigherNumber) {
    // The ruler has the lowest ability, 10, so only his status can bring him to the front. At 80
    // each, number 12 goes before 11, the reverse of the tie rule in KeyRankOrder.
    CPersonData* ruler = world.AddPerson(40, kStatusRuler, 10);
    CPersonData* a = world.AddPerson(11, kStatusOfficer, 80);
    CPersonData* b = world.AddPerson(12, kStatusOfficer, 80);
    CPersonData* c = world.AddPerson(13, kStatusOfficer, 90);
    CPersonList list;
    for (CPersonData* p : {a, b, ruler, c}) {
        list.AddTail(p);
    }
    list.SortByKey(&CPersonList::KeyLeadershipRulerFirst, kSortDescending);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{ruler, c, b, a}));
}

TEST_F(PersonListTest, BestOfficerOfAUnitByAbilityAndCategory) {
    CUnitData* unit = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer, 40), 100, 3, 3);
    CPersonData* second = world.AddPerson(11, kStatusOfficer, 60);
    unit->AddOfficer(second);
    // The first officer leads here although he trails in ability 0 with 40 against 60, so code 39
    // must look at ability 2 to give 75.
    unit->Officers()[0]->SetAbility(2, 75);
    second->SetAbility(2, 30);
    second->SetCategoryExp(6, 500);

    int value = 0;
    EXPECT_EQ(unit->GetBestOfficerA(&value, 0, 1), second);
    EXPECT_EQ(value, 60);
    // The last argument turns the search round: 1 finds the highest value, 60, and 0 the lowest,
    // 40.
    EXPECT_EQ(unit->GetBestOfficerA(&value, 0, 0), unit->Officers()[0]);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(unit->GetBestOfficerB(&value, 6, 1), second);
    EXPECT_EQ(value, 500);
    // Ability 4 and category 9 give no officer even though the unit has two, so callers must check
    // for null.
    EXPECT_EQ(unit->GetBestOfficerA(&value, 4, 1), nullptr);
    EXPECT_EQ(unit->GetBestOfficerB(&value, 9, 1), nullptr);
    // Unit code 39: the best intelligence, -2 with nobody to ask.
    EXPECT_EQ(unit->GetParam(39), 75);
    unit->Officers().clear();
    EXPECT_EQ(unit->GetParam(39), kParamNotApplicable);
}

}  // namespace
