/*
 * Sorts lists of records with each of the name comparisons and checks the exact resulting order,
 * ascending and descending. SmallWorld makes the persons, forces and units; ListOf puts their
 * pointers into a list in a chosen order; Sorted builds a CDataListSorter over that list, lets it
 * write the result back and returns the pointers. The expected vectors hold pointers, not names,
 * so records with equal names also show whether their input order was kept.
 */
#include "ui/lists/data_list_sorter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

// Names whose code page 950 order is neither their order of creation nor
// the order of signed bytes: ASCII first, then by lead byte, then by trail
// byte.
constexpr const char* kAscii = "Zz";
constexpr const char* kLowLow = "\xA4\x40";
// Differs from kLowLow only in the trail byte. Unsigned, 0x40 comes before 0xA1; as a signed char
// 0xA1 is -95 and would wrongly come first.
constexpr const char* kLowHigh = "\xA4\xA1";
constexpr const char* kHigh = "\xA5\x40";
constexpr const char* kLowest = "\xA3\x40";

class DataListSorterTest : public testing::Test {
protected:
    // The number n is also the one GetPersonData takes: the last test adds person 2 and finds it
    // again that way.
    CPersonData* Person(int n, const char* family, const char* given) {
        CPersonData* person = world_.AddPerson(n, kStatusOfficer);
        person->SetFamilyNameText(family);
        person->SetGivenNameText(given);
        return person;
    }

    // Keeps the vector's order and its duplicates, so the order written in a test is the one that
    // ties are judged by.
    static CKeldDataList ListOf(const std::vector<CGameData*>& records) {
        CKeldDataList list;
        for (CGameData* record : records) {
            list.AddTail(record);
        }
        return list;
    }

    static std::vector<CGameData*> Sorted(const std::vector<CGameData*>& records,
                                          ListRowCompare compare, bool descending) {
        // The same list is source and target. That works because the sorter holds the records from
        // its construction and does not read them from the list it refills.
        CKeldDataList list = ListOf(records);
        CDataListSorter sorter(list, compare);
        sorter.SortInto(list, descending);
        return {list.begin(), list.end()};
    }

    SmallWorld world_;
};

TEST_F(DataListSorterTest, PersonsByNameInCodePageOrder) {
    CPersonData* high = Person(1, kHigh, kLowLow);
    CPersonData* lowHigh = Person(2, kLowLow, kLowHigh);
    CPersonData* ascii = Person(3, kAscii, "");
    CPersonData* lowLow = Person(4, kLowLow, kLowLow);
    CPersonData* twin = Person(5, kLowLow, kLowHigh);  // the same name as person 2
    CGameData* missing = GetPersonData(50);            // never set up
    ASSERT_FALSE(IsValidData(missing));

    // The invalid record stands in the middle, so it has to move both ways: to the front ascending
    // and to the end descending.
    const std::vector<CGameData*> records = {high, lowHigh, missing, ascii, twin, lowLow};
    EXPECT_EQ(Sorted(records, CompareRecordsByName, false),
              (std::vector<CGameData*>{missing, ascii, lowLow, lowHigh, twin, high}));
    // Descending is not the ascending result reversed: persons 2 and 5 compare equal, and person 2
    // stays ahead of person 5 in both directions.
    EXPECT_EQ(Sorted(records, CompareRecordsByName, true),
              (std::vector<CGameData*>{high, lowHigh, twin, lowLow, ascii, missing}));
}

TEST_F(DataListSorterTest, ForcesByRulerOrOwnLeader) {
    CForceData* first = world_.AddForce(0, Person(1, kHigh, ""));
    CForceData* second = world_.AddForce(1, Person(2, kLowLow, ""));
    // A corps of the first realm under a leader of its own.
    CForceData* corps = world_.AddForce(2, Person(3, kLowest, ""));
    // From here the corps has two names to sort by: its ruler's, the kHigh of the first force, and
    // its own leader's, kLowest. The two comparisons must therefore place it differently.
    corps->SetTopForce(first);
    CGameData* notForce = Person(4, kAscii, "");

    const std::vector<CGameData*> records = {first, corps, notForce, second};
    // By ruler the corps ties with the first force and follows it, as in the input. By leader it
    // moves ahead of the second force, since lead byte 0xA3 comes before 0xA4.
    EXPECT_EQ(Sorted(records, CompareForcesByRulerName, false),
              (std::vector<CGameData*>{notForce, second, first, corps}));
    EXPECT_EQ(Sorted(records, CompareForcesByRulerName, true),
              (std::vector<CGameData*>{first, corps, second, notForce}));
    EXPECT_EQ(Sorted(records, CompareForcesByLeaderName, false),
              (std::vector<CGameData*>{notForce, corps, second, first}));
    // Without a ruler a force reads as the empty name.
    second->SetLeader(nullptr);
    // The person and the leaderless force now tie and keep their input order in both directions.
    // So a record that is no force also counts as an empty name; if its own "Zz" counted, the
    // force would come first here.
    EXPECT_EQ(Sorted(records, CompareForcesByRulerName, false),
              (std::vector<CGameData*>{notForce, second, first, corps}));
    EXPECT_EQ(Sorted(records, CompareForcesByRulerName, true),
              (std::vector<CGameData*>{first, corps, notForce, second}));
}

TEST_F(DataListSorterTest, UnitsByCommander) {
    CForceData* force = world_.AddForce(0, Person(1, kAscii, ""));
    CUnitData* high = world_.AddUnit(0, force, Person(2, kHigh, ""), 100, 2, 2);
    CUnitData* low = world_.AddUnit(1, force, Person(3, kLowLow, ""), 100, 3, 3);
    CUnitData* none = world_.AddUnit(2, force, nullptr, 100, 4, 4);
    CGameData* notUnit = Person(4, kLowest, "");

    const std::vector<CGameData*> records = {high, notUnit, low, none};
    // The person's own name is not used: it ties with the unit without a commander, both as the
    // empty name, and stays ahead of it in both directions because it comes first in the input.
    EXPECT_EQ(Sorted(records, CompareUnitsByCommanderName, false),
              (std::vector<CGameData*>{notUnit, none, low, high}));
    EXPECT_EQ(Sorted(records, CompareUnitsByCommanderName, true),
              (std::vector<CGameData*>{high, low, notUnit, none}));
}

TEST_F(DataListSorterTest, ShortListsComeBackWhole) {
    CPersonData* person = Person(1, kHigh, "");
    // With no records or only one there is nothing to compare, and the list must come back neither
    // emptied nor doubled.
    EXPECT_EQ(Sorted({}, CompareRecordsByName, false), std::vector<CGameData*>{});
    EXPECT_EQ(Sorted({person}, CompareRecordsByName, true), std::vector<CGameData*>{person});

    // The sorter keeps the records it was made with: it refills any list.
    CKeldDataList source = ListOf({Person(2, kLowLow, ""), person});
    CDataListSorter sorter(source, CompareRecordsByName);
    CKeldDataList target = ListOf({person, person, person});
    // The three entries in the target are dropped, not merged or sorted: two records come out,
    // those of the source, with lead byte 0xA5 before 0xA4 because the order is descending.
    sorter.SortInto(target, true);
    EXPECT_EQ((std::vector<CGameData*>{target.begin(), target.end()}),
              (std::vector<CGameData*>{person, GetPersonData(2)}));
}

}  // namespace
