// The person list's selections and keys over a small world in memory.

#include "game/world/lists/person_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

using fixtures::kFortType;

// Copies the record pointers in list order, so a comparison with an expected vector checks both
// which records were picked and their order. Two records with equal contents would still compare
// as different.
std::vector<CGameData*> Elements(const CKeldDataList& list) {
    return {list.begin(), list.end()};
}

// Gives the chance 100 whatever the record, which takes the randomness out of SelectByChance: how
// many are chosen then depends on the two bounds alone.
int Certain(ListContext*) {
    return 100;
}

class PersonListTest : public ::testing::Test {
protected:
    // The three rulers take person numbers 0 to 2 and the forces take the same numbers, so a test
    // that adds its own persons or a corps starts from 3.
    void SetUp() override {
        blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        green = world.AddForce(2, world.AddPerson(2, kStatusRuler));
    }

    // A captive of the home force held in the place.
    CPersonData* Captive(int n, CForceData* home, CChiikiBuildingData* place) {
        // The person stores the home force, while the holder is never named: it follows from
        // whichever force owns the place. Passing a place of the home realm therefore gives a
        // captive held in his own realm, which the captive tests rely on.
        CPersonData* person = world.AddPerson(n, kStatusCaptive);
        person->SetHomeForce(home);
        place->AddCaptive(person);
        return person;
    }

    // GoogleTest builds a new fixture object for each test, so the small map and these pointers
    // start afresh and no records added by one test are expected by another.
    SmallWorld world{20, 20};
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
    CForceData* green = nullptr;
};

TEST_F(PersonListTest, CaptivesElsewhereLeaveOutThoseHeldInTheForcesOwnRealm) {
    // A corps of red holds places of red's realm too.
    CForceData* corps = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    // From here red and its corps count as one realm, though they are two force records and own
    // different places.
    corps->SetTopForce(red);
    CChiikiBuildingData* blueFort = world.AddBuilding(60, blue, kFortType, 2, 2, 100);
    CChiikiBuildingData* redFort = world.AddBuilding(61, red, kFortType, 5, 2, 100);
    CChiikiBuildingData* corpsFort = world.AddBuilding(62, corps, kFortType, 8, 2, 100);
    CChiikiBuildingData* greenFort = world.AddBuilding(63, green, kFortType, 11, 2, 100);
    // Of the five captives, 11 and 12 sit in forts of their own realm and 14 is blue's, so an
    // answer for red's realm must be exactly 10 and 13. Captive 13 belongs to the corps, not to
    // red itself, and must still be found.
    CPersonData* inBlue = Captive(10, red, blueFort);
    Captive(11, red, redFort);
    Captive(12, corps, corpsFort);
    CPersonData* inGreen = Captive(13, corps, greenFort);
    Captive(14, blue, greenFort);

    CPersonList list;
    // Asking for the corps must give the same two captives as asking for red, since the realm is
    // judged by the top force.
    for (CForceData* asked : {red, corps}) {
        // A leftover entry is put in before the selection. The count of 2 and the exact elements
        // show that the selection empties the list first.
        list.AddTail(blueFort);
        EXPECT_EQ(list.SelectCaptivesOfForceElsewhere(asked), 2);
        EXPECT_EQ(Elements(list), (std::vector<CGameData*>{inBlue, inGreen}));
    }
    // Green's fort holds two captives, but neither has green as home, so holding captives does not
    // make a force's own count rise.
    EXPECT_EQ(list.SelectCaptivesOfForceElsewhere(green), 0);
}

TEST_F(PersonListTest, RecruitTargetsByStatusAndPlace) {
    CChiikiBuildingData* blueCity = world.AddBuilding(0, blue, 0, 2, 2, 100);
    CChiikiBuildingData* redCity = world.AddBuilding(1, red, 0, 12, 2, 100);
    CChiikiBuildingData* blueSite = world.AddBuilding(60, blue, kFortType, 3, 5, 100);
    CChiikiBuildingData* redSite = world.AddBuilding(61, red, kFortType, 12, 5, 100);
    CChiikiBuildingData* redFort = world.AddBuilding(62, red, kFortType, 14, 5, 100);
    CChiikiBuildingData* blueFort = world.AddBuilding(63, blue, kFortType, 5, 5, 100);
    // Each place is tied to a city of its own colour. The link decides the cases of vacant sites,
    // where a free person counts by whose city the site lies in.
    for (CChiikiBuildingData* b : {blueCity, blueSite, blueFort}) {
        b->SetCity(static_cast<CCityData*>(blueCity));
    }
    for (CChiikiBuildingData* b : {redCity, redSite, redFort}) {
        b->SetCity(static_cast<CCityData*>(redCity));
    }
    // A durability of 0 turns these two forts into vacant sites; the other two keep 100 and stand
    // for ordinary forts.
    blueSite->SetDurabilityWord(0);
    redSite->SetDurabilityWord(0);
    // Both sides of the link are written by hand: the garrison's list of free persons and the
    // person's own location. A change to one without the other would leave a person whose list and
    // location disagree.
    const auto freeAt = [this](int n, CChiikiBuildingData* place) {
        CPersonData* person = world.AddPerson(n, kStatusFree);
        place->Garrison().FreePersons().push_back(person);
        person->SetLocation(&place->Garrison());
        return person;
    };
    CPersonData* redOfficer = world.AddPerson(10, kStatusOfficer);
    // AddPerson was given just a number and a status, so it is the unit that ties each officer to
    // a realm here.
    world.AddUnit(0, red, redOfficer, 100, 15, 15);
    CPersonData* blueOfficer = world.AddPerson(11, kStatusOfficer);
    world.AddUnit(1, blue, blueOfficer, 100, 16, 15);
    CPersonData* redRuler = red->GetRuler();
    world.AddUnit(2, red, nullptr, 100, 17, 15)->AddOfficer(redRuler);

    struct Case {
        const char* what;
        CPersonData* person;
        int target;
    };
    // The calls inside the braces add persons as the table is built, left to right, so the whole
    // cast is in the world before the first case is judged.
    const std::vector<Case> cases = {
        {"another realm's officer", redOfficer, 1},
        {"another realm's ruler", redRuler, 0},
        {"an own officer", blueOfficer, 0},
        {"free at an own fort", freeAt(20, blueFort), 1},
        {"free at another realm's fort", freeAt(21, redFort), 0},
        {"free at a vacant site of an own city", freeAt(22, blueSite), 1},
        {"free at a vacant site of another's city", freeAt(23, redSite), 0},
        {"captive at an own fort", Captive(24, red, blueFort), 1},
        {"captive at another realm's fort", Captive(25, green, redFort), 0},
        {"standby", world.AddPerson(26, kStatusWaiting), 0},
    };
    ListQueryRef query;
    // Every case is judged from blue's side: "own" in the labels means blue's and "another" means
    // red's.
    query.InitUnbounded(blue);
    CPersonList list;
    for (const Case& c : cases) {
        EXPECT_EQ(list.TestRecordWithQuery(&CPersonList::IsRecruitTarget, query, c.person),
                  c.target)
            << c.what;
    }
    // A hidden realm's officers, and a coalition partner's, are no targets.
    red->SetInfoHidden(true);
    // The same officer gave 1 in the first case, so this 0 comes from the hidden flag. The flag is
    // cleared again before the coalition is set, which keeps the two reasons apart.
    EXPECT_EQ(list.TestRecordWithQuery(&CPersonList::IsRecruitTarget, query, redOfficer), 0);
    red->SetInfoHidden(false);
    red->SetCoalitionMember(true);
    blue->SetCoalitionLeader(true);
    EXPECT_EQ(list.TestRecordWithQuery(&CPersonList::IsRecruitTarget, query, redOfficer), 0);
}

TEST_F(PersonListTest, PersonsOfPlacesAndForces) {
    CForceData* corps = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    // Blue's totals below must take in what lies in the corps' fort, both the strategist b and the
    // captive held there.
    corps->SetTopForce(blue);
    CChiikiBuildingData* blueFort = world.AddBuilding(60, blue, kFortType, 2, 2, 100);
    CChiikiBuildingData* corpsFort = world.AddBuilding(61, corps, kFortType, 5, 2, 100);
    CChiikiBuildingData* redFort = world.AddBuilding(62, red, kFortType, 8, 2, 100);
    CPersonData* a = world.AddPerson(10, kStatusOfficer);
    CPersonData* b = world.AddPerson(11, kStatusStrategist);
    CPersonData* c = world.AddPerson(12, kStatusOfficer);
    blueFort->Garrison().AddOfficer(a);
    corpsFort->Garrison().AddOfficer(b);
    redFort->Garrison().AddOfficer(c);
    // One captive in each direction: 13 is red's and held in the corps' fort, 14 is blue's and
    // held by red. A selection that mixed up home and holder would return the wrong one.
    CPersonData* held = Captive(13, red, corpsFort);
    CPersonData* heldByRed = Captive(14, blue, redFort);

    CPersonList list;
    EXPECT_EQ(list.SelectPersonsOfForce(blue, nullptr, false), 2);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{a, b}));
    // The last argument keeps what the list already holds, and the result is the whole length: a
    // and b from the call before, plus c, make 3. Captive 14 in red's fort is not counted among
    // red's persons.
    EXPECT_EQ(list.SelectPersonsOfForce(red, nullptr, true), 3);
    EXPECT_EQ(list.SelectCaptivesHeldByForce(blue, nullptr, false), 1);
    EXPECT_EQ(list.GetHead(), held);
    // By place, unlike by force, captives count too, and they come after the officers. The filter
    // in the next call narrows the pair to the captive.
    EXPECT_EQ(list.SelectPersonsBasedAt(redFort, nullptr, false), 2);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{c, heldByRed}));
    EXPECT_EQ(list.SelectPersonsBasedAt(redFort, &CPersonList::IsCaptive, false), 1);
    EXPECT_EQ(list.GetHead(), heldByRed);
    ListQueryRef ofBlue;
    ofBlue.InitUnbounded(blue);
    // Commanders, strategists and officers only: not the ruler.
    EXPECT_EQ(list.SelectServingPersonsOf(blue, nullptr, ofBlue, false), 2);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{a, b}));
}

// The key packs three fields: 2 for a ruler, 1 for a commander or 0 from bit 24, a middle field
// from bit 16, and leadership at the bottom. The ruler's 33554432 + 655360 + 30 = 34209822 beats
// the officer's 655360 + 90 = 655450, although his leadership is the lowest. The middle field is
// 10 for all three, so it decides nothing here.
TEST_F(PersonListTest, PrecedencePutsRulerThenCommanderBeforeLeadership) {
    CPersonData* ruler = world.AddPerson(40, kStatusRuler, 30);
    CPersonData* commander = world.AddPerson(41, kStatusCommander, 50);
    CPersonData* officer = world.AddPerson(42, kStatusOfficer, 90);
    struct Case {
        CPersonData* person;
        int key;
    };
    for (const Case c :
         {Case{ruler, (2 << 24) | (10 << 16) | 30}, Case{commander, (1 << 24) | (10 << 16) | 50},
          Case{officer, (10 << 16) | 90}}) {
        ListContext query{c.person};
        EXPECT_EQ(CPersonList::KeyPrecedence(&query), c.key);
    }
}

// Noble rank |index| with the order value, as the scenario writes it.
void LoadRank(int index, int order) {
    std::vector<uint8_t> bytes;
    // Writes the low byte first. For 70000 the first word is 70000 - 65536 = 4464, or 0x1170, and
    // goes out as 70 11; the second word is 1 and goes out as 01 00.
    const auto put16 = [&bytes](int v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    // The order value takes two words, low half first, because a value such as 70000 does not fit
    // in 16 bits.
    put16(order & 0xFFFF);
    put16(order >> 16);
    for (int v : {index, 0, 0, 0, 0, 0, 0}) {
        put16(v);
    }
    // The cursor gets the vector's own buffer, so the bytes must be complete by now: a later
    // push_back could move them.
    CByteCursor cursor(bytes.data(), bytes.size());
    GetShakuiData(index)->Load(cursor, index);
}

TEST_F(PersonListTest, CommandRankPutsRulerThenCorpsLeaderThenRankThenLeadership) {
    // A higher order value means a higher rank. Ranks 40 and 41 share 12000 on purpose, and 9000
    // lies below the 10,000 of a person without rank.
    LoadRank(5, 70000);
    LoadRank(40, 12000);
    LoadRank(41, 12000);
    LoadRank(60, 9000);
    // Each person outranks the next though his leadership is lower, until
    // the last two, whom leadership alone parts.
    CPersonData* ruler = world.AddPerson(40, kStatusRuler, 10);
    CPersonData* commander = world.AddPerson(41, kStatusCommander, 20);
    CPersonData* high = world.AddPerson(42, kStatusOfficer, 30);
    CPersonData* first = world.AddPerson(43, kStatusOfficer, 40);
    CPersonData* second = world.AddPerson(44, kStatusOfficer, 90);
    CPersonData* unranked = world.AddPerson(45, kStatusOfficer, 96);
    CPersonData* below = world.AddPerson(46, kStatusOfficer, 97);
    CPersonData* weaker = world.AddPerson(47, kStatusOfficer, 95);
    // A commander with the best rank still yields to the ruler.
    commander->SetShakuiIndex(5);
    high->SetShakuiIndex(5);
    // With equal order values the lower rank index goes first, even before leadership: 40 with
    // rank 40 beats 90 with rank 41.
    first->SetShakuiIndex(40);
    second->SetShakuiIndex(41);
    // Without a rank counts as an order value of 10,000, above a lower rank.
    below->SetShakuiIndex(60);
    weaker->SetShakuiIndex(60);
    const std::vector<CGameData*> expected = {ruler,  commander, high,  first,
                                              second, unranked,  below, weaker};
    CPersonList list;
    // Fills the list in reverse, so that with eight entries each one has to change its place and a
    // sort that did nothing would fail.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        list.AddTail(*it);
    }
    list.SortByKey(&CPersonList::KeyPrecedence, kSortDescending);
    EXPECT_EQ(Elements(list), expected);
    // The person's own key must agree with the list's sort. The strict comparison of neighbours
    // also shows that no two adjacent persons tie.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_GT(static_cast<const CPersonData*>(expected[i - 1])->GetCommandRankKey(),
                  static_cast<const CPersonData*>(expected[i])->GetCommandRankKey())
            << i;
    }
}

TEST_F(PersonListTest, ConfiscationTargetsHoldItemsTheForceMayTake) {
    CChiikiBuildingData* blueFort = world.AddBuilding(60, blue, kFortType, 2, 2, 100);
    CPersonData* officer = world.AddPerson(10, kStatusOfficer);
    world.AddUnit(0, blue, officer, 100, 5, 5);
    CPersonData* captive = Captive(11, red, blueFort);
    CPersonData* ruler = blue->GetRuler();
    world.AddUnit(1, blue, nullptr, 100, 6, 6)->AddOfficer(ruler);
    CItemData* item = GetItemData(0);
    // One item record is enough for all three, so the cases below differ in the person and the
    // asking force, not in what is held.
    for (CPersonData* p : {officer, captive, ruler}) {
        p->AddItemToList(item);
    }
    struct Case {
        CPersonData* person;
        CForceData* force;
        int target;
    };
    CPersonList list;
    // The captive is the telling pair: blue, who holds him, may take the item, while red, his home
    // force, may not. The ruler's item is out of reach even for his own force.
    for (const Case c : {Case{officer, blue, 1}, Case{officer, red, 0}, Case{captive, blue, 1},
                         Case{captive, red, 0}, Case{ruler, blue, 0}}) {
        ListQueryRef query;
        query.InitUnbounded(c.force);
        EXPECT_EQ(list.TestRecordWithQuery(&CPersonList::IsConfiscationTarget, query, c.person),
                  c.target)
            << c.person->GetIndex();
    }
    // The officer gave 1 for blue above; with the item gone he gives 0, so the item was what made
    // him a target.
    officer->RemoveItemFromList(item);
    ListQueryRef query;
    query.InitUnbounded(blue);
    EXPECT_EQ(list.TestRecordWithQuery(&CPersonList::IsConfiscationTarget, query, officer), 0);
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
    // With a certain chance the count is the smaller of the two bounds: 4 examined with a limit of
    // 3 gives 3, 2 examined with a limit of 3 gives 2, and a limit of 0 gives none.
    for (const Case c : {Case{4, 1, 1}, Case{4, 3, 3}, Case{2, 3, 2}, Case{4, 0, 0}}) {
        CPersonList chosen;
        EXPECT_EQ(chosen.SelectByChance(source, &Certain, false, c.examine, c.limit), c.count);
        // The chosen are the first ones of the source in their order, so the expected list is
        // simply its front part.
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
    low->SetShakuiIndex(40);
    sameAsLow->SetShakuiIndex(40);
    high->SetShakuiIndex(3);
    CPersonList list;
    // The input order matches none of the rules. Expected is the ruler, then rank 3 before rank
    // 40, then persons 10 and 30, who share rank 40 and go by the lower number. Person 5 has the
    // lowest number of the added ones but no rank, so he is last.
    for (CPersonData* p : {none, low, ruler, sameAsLow, high}) {
        list.AddTail(p);
    }
    // The rank records need their index before a person's rank can be looked up; the assertion
    // below stops the test if the look-up still fails, as the order would then mean nothing.
    for (int rank : {3, 40}) {
        GetShakuiData(rank)->SetIndex(rank);
    }
    ASSERT_TRUE(IsValidData(low->GetShakui()));
    list.SortByKey(&CPersonList::KeyRankOrder, kSortDescending);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{ruler, high, sameAsLow, low, none}));
}

TEST_F(PersonListTest, RulerFirstKeyThenAbilityThenHigherNumber) {
    CPersonData* ruler = world.AddPerson(40, kStatusRuler, 10);
    CPersonData* a = world.AddPerson(11, kStatusOfficer, 80);
    CPersonData* b = world.AddPerson(12, kStatusOfficer, 80);
    CPersonData* c = world.AddPerson(13, kStatusOfficer, 90);
    CPersonList list;
    for (CPersonData* p : {a, b, ruler, c}) {
        list.AddTail(p);
    }
    // Persons 11 and 12 tie at 80, and the higher number goes first, the opposite of the rank
    // order's rule for ties.
    list.SortByKey(&CPersonList::KeyLeadershipRulerFirst, kSortDescending);
    EXPECT_EQ(Elements(list), (std::vector<CGameData*>{ruler, c, b, a}));
}

TEST_F(PersonListTest, BestOfficerOfAUnitByAbilityAndCategory) {
    CUnitData* unit = world.AddUnit(0, blue, world.AddPerson(10, kStatusOfficer, 40), 100, 3, 3);
    CPersonData* second = world.AddPerson(11, kStatusOfficer, 60);
    unit->AddOfficer(second);
    // The abilities are crossed: the first officer leads in ability 2 with 75 against 30, the
    // second in ability 0 with 60 against 40. An answer taken from the wrong ability would name
    // the wrong person.
    unit->Officers()[0]->SetAbility(2, 75);
    second->SetAbility(2, 30);
    second->SetCategoryExp(6, 500);

    int value = 0;
    EXPECT_EQ(unit->GetBestOfficerA(&value, 0, 1), second);
    EXPECT_EQ(value, 60);
    EXPECT_EQ(unit->GetBestOfficerA(&value, 0, 0), unit->Officers()[0]);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(unit->GetBestOfficerB(&value, 6, 1), second);
    EXPECT_EQ(value, 500);
    // Ability 4 and category 9 have no best officer here even though the unit has two officers, so
    // a caller must be ready for a null result.
    EXPECT_EQ(unit->GetBestOfficerA(&value, 4, 1), nullptr);
    EXPECT_EQ(unit->GetBestOfficerB(&value, 9, 1), nullptr);
    CChiikiBuildingData* fort = world.AddBuilding(60, blue, kFortType, 8, 8, 100);
    fort->Garrison().AddOfficer(world.AddPerson(12, kStatusOfficer, 55));
    EXPECT_EQ(fort->GetBestOfficer(&value, 0, 1), fort->Garrison().Officers()[0]);
    EXPECT_EQ(value, 55);
    // Unit code 39: the best intelligence, -2 with nobody to ask.
    EXPECT_EQ(unit->GetParam(39), 75);
    unit->Officers().clear();
    EXPECT_EQ(unit->GetParam(39), kParamNotApplicable);
}

}  // namespace
