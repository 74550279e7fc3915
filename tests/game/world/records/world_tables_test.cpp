/*
 * Exercises the global record tables of the game world: access by index, number, typed id and map
 * coordinates, resetting, and the operations that run over whole tables. The tests share one set
 * of static tables, so the fixture resets them before and after each test, and each test builds
 * the few valid records it needs. AllTables gives the looping tests one view of the tables through
 * the common base class. DirtyTable and CountNotFresh work as a pair around ResetWorld: one fills
 * records with noise, the other counts those that still differ from a new record.
 */
#include "game/world/records/world_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/diagnostics.h"
#include "tests/game/world/records_round_trip.h"

namespace {

// One world table seen through its index accessor.
struct TableView {
    const char* name;
    int count;
    // The lambdas return pointers to the derived records, which convert to CGameData* here, so one
    // loop can handle tables of different classes.
    std::function<CGameData*(int)> at;
    // False for the tables that ResetWorld leaves alone; the reset test then expects its mark to
    // survive instead of being wiped.
    bool clearedByReset;
};

// The order matters: TypedIds pairs entry k of this list with entry k of its own array of kinds. A
// new table has to go in at the same position in both.
std::vector<TableView> AllTables() {
    return {
        {"buildings", kBuildingCount, [](int i) { return GetBuildingData(i); }, true},
        {"cities", kCityCount, [](int i) { return GetCityData(i); }, true},
        {"forces", kForceCount, [](int i) { return GetForceData(i); }, true},
        {"items", kItemCount, [](int i) { return GetItemData(i); }, true},
        {"persons", kPersonCount, [](int i) { return GetPersonData(i); }, true},
        {"squares", kSquareCount, [](int i) { return GetSquareData(i); }, true},
        {"units", kUnitCount, [](int i) { return GetUnitData(i); }, true},
        {"registered officers", kTourokuPersonCount, [](int i) { return GetTourokuPersonData(i); },
         false},
        {"areas", kAreaCount, [](int i) { return GetAreaData(i); }, true},
        {"terrains", kChikeiCount, [](int i) { return GetChikeiData(i); }, true},
        {"fixed buildings", kFixedBuildingCount, [](int i) { return GetFixedBuildingData(i); },
         true},
        {"stratagems", kSakuryakuCount, [](int i) { return GetSakuryakuData(i); }, false},
        {"tactics", kHeihouCount, [](int i) { return GetHeihouData(i); }, true},
        {"official ranks", kKanshakuCount, [](int i) { return GetKanshakuData(i); }, true},
        {"noble ranks", kShakuiCount, [](int i) { return GetShakuiData(i); }, true},
        {"state titles", kKokugouCount, [](int i) { return GetKokugouData(i); }, true},
        {"formations", kJinkeiCount, [](int i) { return GetJinkeiData(i); }, false},
    };
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override {
        ResetWorld();
        // ResetWorld does not touch the registered officers, so they need their own reset here, or
        // the slots filled by one test would still count as used in the next.
        ResetTourokuPersons();
        SetMapSize(0, 0);
    }
};

// Valid indexes run from 0 to count - 1, and both neighbours of that range give null. The non-null
// checks are ASSERTs, so a table without its first or last record ends the test at once.
TEST_F(WorldTest, IndexAccessorsStayInsideTheirTables) {
    for (const TableView& t : AllTables()) {
        EXPECT_EQ(t.at(-1), nullptr) << t.name;
        EXPECT_EQ(t.at(t.count), nullptr) << t.name;
        ASSERT_NE(t.at(0), nullptr) << t.name;
        ASSERT_NE(t.at(t.count - 1), nullptr) << t.name;
    }
    // The OrFirst accessors never give null for a bad index but fall back to record 0. With 17
    // fixed buildings, 16 is the last real index and 17 already falls back; with 28 formations the
    // same happens between 27 and 28.
    EXPECT_EQ(GetFixedBuildingOrFirst(17), GetFixedBuildingData(0));
    EXPECT_EQ(GetFixedBuildingOrFirst(-1), GetFixedBuildingData(0));
    EXPECT_EQ(GetFixedBuildingOrFirst(16), GetFixedBuildingData(16));
    EXPECT_EQ(GetJinkeiOrFirst(28), GetJinkeiData(0));
    EXPECT_EQ(GetJinkeiOrFirst(27), GetJinkeiData(27));
}

// Cities, buildings and units share one run of numbers: 0 to 49 are cities, 50 to 249 buildings
// and 250 to 1049 units. The table index is the number less the start of its range, so 249 is
// building 249 - 50 = 199 and 1049 is unit 1049 - 250 = 799. The accessors for one kind give null
// for numbers of another kind.
TEST_F(WorldTest, NumbersSpanningTables) {
    EXPECT_EQ(GetBuildingByNumber(49), nullptr);
    EXPECT_EQ(GetBuildingByNumber(250), nullptr);
    EXPECT_EQ(GetBuildingByNumber(50), GetBuildingData(0));
    EXPECT_EQ(GetBuildingByNumber(249), GetBuildingData(199));
    EXPECT_EQ(GetCityByNumber(49), GetCityData(49));
    EXPECT_EQ(GetCityByNumber(50), nullptr);
    EXPECT_EQ(GetCityByNumber(-1), nullptr);

    struct Case {
        int number;
        CMapObjectData* object;
    } cases[] = {
        {-1, nullptr},
        {0, GetCityData(0)},
        {49, GetCityData(49)},
        {50, GetBuildingData(0)},
        {249, GetBuildingData(199)},
        {250, GetUnitData(0)},
        {1049, GetUnitData(799)},
        {1050, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMapObjectByNumber(c.number), c.object) << c.number;
        // The expected unit comes from the object itself, so this holds for all three kinds; a
        // number without an object must give no unit either.
        EXPECT_EQ(GetUnitByMapIndex(c.number), c.object != nullptr ? c.object->GetUnit() : nullptr)
            << c.number;
    }
    // A garrison unit, not the city itself.
    EXPECT_EQ(GetUnitByMapIndex(10), GetCityData(10)->GetUnit());
    // The two pointers have different classes, so both are cast to the common base before their
    // addresses are compared.
    EXPECT_NE(static_cast<CGameData*>(GetUnitByMapIndex(10)),
              static_cast<CGameData*>(GetCityData(10)));
}

// A typed id holds the kind in its upper 16 bits and the index in the lower 16: 0x00040003 is kind
// 4, index 3. In 0x000400C8 the index is 0xC8 = 200, one past the last building, and in 0x00050032
// it is 0x32 = 50, one past the last city.
TEST_F(WorldTest, TypedIds) {
    struct Case {
        TypedId id;
        CMapObjectData* object;
        CUnitData* unit;
    } cases[] = {
        {0x00040003, GetBuildingData(3), GetBuildingData(3)->GetUnit()},
        {0x00050003, GetCityData(3), GetCityData(3)->GetUnit()},
        {0x00030003, GetUnitData(3), GetUnitData(3)},
        {0x00070003, nullptr, nullptr},
        {0x0004FFFF, nullptr, nullptr},  // no index
        {0x000400C8, nullptr, nullptr},  // building 200: outside the table
        {0x00050032, nullptr, nullptr},  // city 50
        {-1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMapObjectById(c.id), c.object) << std::hex << c.id;
        EXPECT_EQ(GetUnitById(c.id), c.unit) << std::hex << c.id;
    }
    // Any kind by typed id: the table of the kind, by index.
    const std::vector<TableView> tables = AllTables();
    // One kind for each entry of AllTables, in the same order. The loop below runs to the size of
    // that list, so a table added there without a kind here would make it read past the end of
    // this array.
    const int kinds[] = {kKindBuilding, kKindCity,     kKindForce,         kKindItem,
                         kKindPerson,   kKindSquare,   kKindUnit,          kKindTourokuPerson,
                         kKindArea,     kKindChikei,   kKindFixedBuilding, kKindSakuryaku,
                         kKindHeihou,   kKindKanshaku, kKindShakui,        kKindKokugou,
                         kKindJinkei};
    for (size_t k = 0; k < tables.size(); ++k) {
        const TableView& t = tables[k];
        // The last index must resolve, the one after it must not, and 0xFFFF, the index part of a
        // record that has none, must not be taken for a real position.
        EXPECT_EQ(GetDataById(MakeTypedId(kinds[k], t.count - 1)), t.at(t.count - 1)) << t.name;
        EXPECT_EQ(GetDataById(MakeTypedId(kinds[k], t.count)), nullptr) << t.name;
        EXPECT_EQ(GetDataById(MakeTypedId(kinds[k], 0xFFFF)), nullptr) << t.name;
    }
    // Kinds 6 and 11 belong to none of the tables, so even index 0 finds nothing.
    EXPECT_EQ(GetDataById(MakeTypedId(6, 0)), nullptr);
    EXPECT_EQ(GetDataById(MakeTypedId(11, 0)), nullptr);
    EXPECT_EQ(GetDataById(-1), nullptr);
    // Buildings by id and number only when valid.
    EXPECT_EQ(GetChiikiBuildingById(0x00050003), nullptr);
    EXPECT_EQ(GetChiikiBuildingByIndex(3), nullptr);
    EXPECT_EQ(GetChiikiBuildingById(0x00030003), nullptr);
}

TEST_F(WorldTest, SquaresByCoordinates) {
    // With a width of 100 the square index is y * 100 + x, so (5, 2) is 2 * 100 + 5 = 205. Row 400
    // would start at 40000, just past the last square, 39999.
    SetMapSize(100, 50);
    EXPECT_EQ(GetSquareAtXY(99, 0), GetSquareData(99));
    EXPECT_EQ(GetSquareAt(CIntPoint(5, 2)), GetSquareData(205));
    EXPECT_EQ(GetSquareAtXY(0, 400), nullptr);  // beyond the table
    EXPECT_EQ(GetSquareAtXY(-1, 0), nullptr);
    // This row times the width does not fit in 32 bits, so the range must be settled without
    // relying on that product in an int.
    EXPECT_EQ(GetSquareAtXY(0, 0x7FFFFFFF), nullptr);  // no wrap-around
}

TEST_F(WorldTest, ResetWorldEmptiesEveryTable) {
    // Mark every record, and make the records that know emptiness used.
    for (const TableView& t : AllTables()) {
        for (int i = 0; i < t.count; ++i) {
            // The link word lives in the base class, so one loop can mark the records of every
            // table; 7 merely has to differ from the cleared value 0.
            t.at(i)->SetLinkWord(7);
        }
    }
    for (int i = 0; i < kPersonCount; ++i) {
        GetPersonData(i)->SetKind(kKindPerson);
        GetPersonData(i)->SetIndex(i);
        GetPersonData(i)->SetStatus(kStatusOfficer);
    }
    for (int i = 0; i < kItemCount; ++i) {
        // Clear comes before the setters so that it cannot undo the index and state that make the
        // item valid.
        GetItemData(i)->Clear();
        GetItemData(i)->SetIndex(i);
        GetItemData(i)->SetState(CItemData::kStateHeld);
        ASSERT_TRUE(GetItemData(i)->IsValid());
    }
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->SetKind(kKindUnit);
        GetUnitData(i)->SetIndex(i);
        GetUnitData(i)->SetState(1);
    }
    // The records must be valid before the reset; otherwise the checks for invalid records
    // afterwards would pass without proving anything.
    ASSERT_TRUE(GetPersonData(5)->IsValid());
    ASSERT_TRUE(GetUnitData(5)->IsValid());
    GetForceData(2)->SetKind(kKindForce);
    GetForceData(2)->SetIndex(2);
    // A force needs a valid leader to be valid itself, so this must follow the setup of person 5.
    GetForceData(2)->SetLeader(GetPersonData(5));
    ASSERT_TRUE(GetForceData(2)->IsValid());
    GetGameState().currentDay = 500;
    GetGameState().SetGameFlagBit(3);
    GetScenarioInfo().startDay = 400;
    SetMapSize(100, 100);
    SetRegisteredBiography(4, "bio");

    ResetWorld();

    for (const TableView& t : AllTables()) {
        const int expected = t.clearedByReset ? 0 : 7;
        // Mismatches are counted and reported once for each table, since a failure for every
        // record could print tens of thousands of lines.
        int wrong = 0;
        for (int i = 0; i < t.count; ++i) {
            wrong += t.at(i)->GetLinkWord() != expected ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << t.name;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        ASSERT_FALSE(GetPersonData(i)->IsValid()) << i;
    }
    for (int i = 0; i < kItemCount; ++i) {
        ASSERT_FALSE(GetItemData(i)->IsValid()) << i;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        ASSERT_FALSE(GetUnitData(i)->IsValid()) << i;
    }
    EXPECT_FALSE(GetForceData(2)->IsValid());
    // The search for a free unit starts at the front, so after the reset it has to find unit 0
    // again.
    EXPECT_EQ(FindFreeUnitData(), GetUnitData(0));
    EXPECT_EQ(GetGameState().currentDay, 0);
    EXPECT_FALSE(GetGameState().TestGameFlag(3));
    EXPECT_EQ(GetScenarioInfo().startDay, 0);
    // A reset map reads as 1 by 1, not 0 by 0.
    EXPECT_EQ(GetMapWidth(), 1);
    EXPECT_EQ(GetMapHeight(), 1);
    EXPECT_STREQ(RegisteredBiography(4), "");
    // Cleared records keep their class's kind.
    EXPECT_EQ(GetAreaData(0)->GetKind(), kKindArea);
    EXPECT_EQ(GetSquareData(39999)->GetKind(), kKindSquare);
    EXPECT_EQ(GetKokugouData(19)->GetKind(), kKindKokugou);
}

// Fills every record of a table from a scenario form of made-up bytes, with
// whichever loader its class has, and marks the base fields besides.
template <class T>
void DirtyTable(T* (*at)(int), int count) {
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> bytes(T::kScenarioRecordSize);
        for (size_t b = 0; b < bytes.size(); ++b) {
            // The cast keeps the low byte, so values wrap at 256. Record 0 starts 1, 14, 27 and
            // record 1 starts 8, 21, 34, which gives neighbouring records different contents while
            // every run sees the same bytes.
            bytes[b] = static_cast<uint8_t>(i * 7 + b * 13 + 1);
        }
        CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        T& record = *at(i);
        // The test is made at compile time and depends on T, so the branch that does not apply is
        // never instantiated and a class needs only one of the two loaders.
        if constexpr (requires { record.LoadScenario(cursor, i); }) {
            record.LoadScenario(cursor, i);
        } else {
            record.Load(cursor, i);
        }
        // The base fields are set after loading, so the loader cannot overwrite them.
        record.SetIndex(i);
        record.SetLinkWord(7);
        record.SetParamWord(0x5A5A5A5A);
    }
}

// The records of a table that differ from a newly built record after its
// Clear: in id, validity, base fields, parameters and, where the class has
// one, its save form.
template <class T>
int CountNotFresh(T* (*at)(int), int count) {
    T fresh;
    // The expected values come from a record of the same class rather than from constants, so this
    // keeps working when a class changes what Clear sets.
    fresh.Clear();
    std::vector<uint8_t> freshForm;
    // Classes without a save size leave this form empty and skip the comparison of bytes below.
    if constexpr (requires { T::kSaveRecordSize; }) {
        freshForm = records_test::SaveForm(fresh, T::kSaveRecordSize);
    }
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const T& record = *at(i);
        bool same = record.GetTypedId() == fresh.GetTypedId() && !record.IsValid() &&
                    record.GetLinkWord() == fresh.GetLinkWord() &&
                    record.GetParamWord() == fresh.GetParamWord();
        // Codes 0 to 63 are compared, and the loop stops at the first difference because one is
        // enough to count the record.
        for (int code = 0; code < 64 && same; ++code) {
            same = record.GetParam(code) == fresh.GetParam(code);
        }
        if constexpr (requires { T::kSaveRecordSize; }) {
            // The && skips writing the save form once a difference is known. The form covers
            // stored fields that no parameter code shows.
            same = same && records_test::SaveForm(record, T::kSaveRecordSize) == freshForm;
        }
        wrong += same ? 0 : 1;
    }
    return wrong;
}

// Swallows the loaders' complaints about the made-up bytes.
class QuietDiagnostics : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic&) override {}
};

TEST_F(WorldTest, ResetWorldGivesAFreshWorld) {
    QuietDiagnostics quiet;
    // Declared after the sink, so it is destroyed first and the service never refers to a sink
    // that is gone.
    platform::ScopedService<platform::IDiagnosticSink> use(quiet);
    // Every record of the cleared tables loaded and numbered, every global
    // the reset covers changed.
    DirtyTable(GetAreaData, kAreaCount);
    DirtyTable(GetBuildingData, kBuildingCount);
    DirtyTable(GetChikeiData, kChikeiCount);
    DirtyTable(GetCityData, kCityCount);
    DirtyTable(GetFixedBuildingData, kFixedBuildingCount);
    DirtyTable(GetForceData, kForceCount);
    DirtyTable(GetHeihouData, kHeihouCount);
    DirtyTable(GetItemData, kItemCount);
    DirtyTable(GetKanshakuData, kKanshakuCount);
    DirtyTable(GetPersonData, kPersonCount);
    DirtyTable(GetShakuiData, kShakuiCount);
    DirtyTable(GetSquareData, kSquareCount);
    DirtyTable(GetUnitData, kUnitCount);
    DirtyTable(GetKokugouData, kKokugouCount);
    CCityData* city = GetCityData(3);
    // The made-up bytes leave the city in an arbitrary state. Clearing and numbering it again
    // gives a valid city for the menu building, which the ASSERT below confirms before the reset
    // is tested.
    city->Clear();
    city->SetIndex(3);
    SetMenuBuilding(city);
    ASSERT_EQ(GetMenuBuilding(), city);
    GetGameState().currentDay = 500;
    GetScenarioInfo().startDay = 400;
    SetMapSize(100, 100);
    SetRegisteredBiography(4, "bio");
    SetRegisteredItemText(kFirstRegisteredItem, "note");

    ResetWorld();

    // The same fourteen tables as above, each marked as cleared in AllTables. Stratagems,
    // formations and registered officers are left out because the reset keeps them.
    EXPECT_EQ(CountNotFresh(GetAreaData, kAreaCount), 0);
    EXPECT_EQ(CountNotFresh(GetBuildingData, kBuildingCount), 0);
    EXPECT_EQ(CountNotFresh(GetChikeiData, kChikeiCount), 0);
    EXPECT_EQ(CountNotFresh(GetCityData, kCityCount), 0);
    EXPECT_EQ(CountNotFresh(GetFixedBuildingData, kFixedBuildingCount), 0);
    EXPECT_EQ(CountNotFresh(GetForceData, kForceCount), 0);
    EXPECT_EQ(CountNotFresh(GetHeihouData, kHeihouCount), 0);
    EXPECT_EQ(CountNotFresh(GetItemData, kItemCount), 0);
    EXPECT_EQ(CountNotFresh(GetKanshakuData, kKanshakuCount), 0);
    EXPECT_EQ(CountNotFresh(GetPersonData, kPersonCount), 0);
    EXPECT_EQ(CountNotFresh(GetShakuiData, kShakuiCount), 0);
    EXPECT_EQ(CountNotFresh(GetSquareData, kSquareCount), 0);
    EXPECT_EQ(CountNotFresh(GetUnitData, kUnitCount), 0);
    EXPECT_EQ(CountNotFresh(GetKokugouData, kKokugouCount), 0);
    // What a typed id or a number reaches is invalid again.
    EXPECT_EQ(GetChiikiBuildingById(MakeTypedId(kKindCity, 3)), nullptr);
    EXPECT_EQ(GetChiikiBuildingByIndex(kFirstBuildingNumber), nullptr);
    EXPECT_EQ(GetMenuBuilding(), nullptr);
    EXPECT_EQ(GetGameState().currentDay, 0);
    EXPECT_EQ(GetScenarioInfo().startDay, 0);
    EXPECT_EQ(GetMapWidth(), 1);
    EXPECT_EQ(GetMapHeight(), 1);
    EXPECT_STREQ(RegisteredBiography(4), "");
    EXPECT_STREQ(GetRegisteredItemText(kFirstRegisteredItem), "");
}

TEST_F(WorldTest, FreshRecordsAreInvalid) {
    // Built records that no loader touched: no index, so never valid.
    for (const TableView& t : AllTables()) {
        CGameData* last = t.at(t.count - 1);
        // Only records without an index are covered; the registered officers, for one, keep their
        // index when they are reset.
        if (last->GetIndex() == -1) {
            EXPECT_FALSE(last->IsValid()) << t.name;
        }
    }
    CAreaData area;
    EXPECT_FALSE(area.IsValid());
    area.Clear();
    EXPECT_FALSE(area.IsValid());
    // For an area the index alone decides validity: no other field has been set when the next
    // check passes.
    area.SetIndex(0);
    EXPECT_TRUE(area.IsValid());
}

// Unlike cleared world records, empty slots keep their index and kind, so it is the status that
// tells a used slot from a free one.
TEST_F(WorldTest, RegisteredOfficerSlots) {
    ResetTourokuPersons();
    EXPECT_EQ(CountUsedTourokuPersons(), 0);
    EXPECT_EQ(FindFreeTourokuPersonData(), GetTourokuPersonData(0));
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        EXPECT_EQ(GetTourokuPersonData(i)->GetIndex(), i);
        EXPECT_EQ(GetTourokuPersonData(i)->GetKind(), kKindTourokuPerson);
    }
    // Despite its name, kStatusFree is the status of a person who exists, so it makes the slot
    // used. With slots 0 and 1 taken, the search moves on to slot 2.
    GetTourokuPersonData(0)->SetStatus(kStatusFree);
    GetTourokuPersonData(1)->SetStatus(kStatusFree);
    EXPECT_EQ(CountUsedTourokuPersons(), 2);
    EXPECT_EQ(FindFreeTourokuPersonData(), GetTourokuPersonData(2));
    EXPECT_TRUE(GetTourokuPersonData(1)->IsValid());
    // ResetWorld keeps the registered officers.
    ResetWorld();
    EXPECT_EQ(CountUsedTourokuPersons(), 2);
    ResetTourokuPersons();
    EXPECT_EQ(CountUsedTourokuPersons(), 0);
}

// Builds a valid force, which takes an index and a valid leader. The leader comes from the shared
// person table and is not cleared first, so each force in a test needs its own leaderIndex, and
// other fields of that person stay as they were.
CForceData* MakeForce(int index, int leaderIndex) {
    CForceData* force = GetForceData(index);
    force->Clear();
    force->SetIndex(index);
    CPersonData* leader = GetPersonData(leaderIndex);
    leader->SetKind(kKindPerson);
    leader->SetIndex(leaderIndex);
    leader->SetStatus(kStatusRuler);
    force->SetLeader(leader);
    return force;
}

TEST_F(WorldTest, ForceAndPersonTableOperations) {
    CForceData* a = MakeForce(0, 10);
    CForceData* b = MakeForce(1, 11);
    CForceData* corps = MakeForce(2, 12);
    // From here on force 2 is a corps under force 0, while a and b stand for themselves.
    corps->SetTopForce(a);
    b->SetRelationByte(7, 3);
    // Every relation goes back to 50, both the byte changed above and one that was never set.
    ResetTopForceRelations();
    EXPECT_EQ(b->GetRelationByte(7), 50);
    EXPECT_EQ(a->GetRelationByte(49), 50);

    CPersonData* officer = GetPersonData(20);
    officer->SetKind(kKindPerson);
    officer->SetIndex(20);
    officer->SetStatus(kStatusOfficer);
    // Loyalty bytes are indexed by force, so byte 1 is the loyalty toward b, which is force 1.
    officer->SetLoyaltyByte(1, 90);
    CPersonData* waiting = GetPersonData(21);
    waiting->SetKind(kKindPerson);
    waiting->SetIndex(21);
    waiting->SetStatus(kStatusWaiting);
    waiting->SetLoyaltyByte(1, 90);
    // The status decides who is affected: the officer drops to 0 while the waiting person keeps
    // 90.
    ZeroLoyaltyToForce(b);
    EXPECT_EQ(officer->GetLoyaltyByte(1), 0);
    EXPECT_EQ(waiting->GetLoyaltyByte(1), 90);
    // Loyalty toward a corps is loyalty toward its top force.
    officer->SetLoyaltyByte(0, 80);
    officer->SetLoyaltyByte(2, 70);
    // The corps is force 2 and its top force is force 0, so byte 0 is zeroed and byte 2 keeps its
    // 70.
    ZeroLoyaltyToForce(corps);
    EXPECT_EQ(officer->GetLoyaltyByte(0), 0);
    EXPECT_EQ(officer->GetLoyaltyByte(2), 70);
    // A null force must be accepted and do nothing; the test only needs to get past this call.
    ZeroLoyaltyToForce(nullptr);
}

TEST_F(WorldTest, TurnList) {
    CGameState& state = GetGameState();
    CForceData* a = MakeForce(0, 10);
    CForceData* b = MakeForce(1, 11);
    // The predicate ties the list to force records. Its order is the order of play, with the head
    // as the current player.
    CKeldDataList list(&IsRecordOf<CForceData>);
    list.AddTail(a);
    list.AddTail(b);
    state.SetPlayerForces(list);
    EXPECT_EQ(state.GetPlayerForce(), a);
    // Ending a turn flags the head force, takes it off the list and returns the new head, or null
    // when the list has run out.
    EXPECT_EQ(state.EndPlayerTurn(), b);
    EXPECT_NE(a->GetFlags() & 2u, 0u);          // a's turn has ended
    EXPECT_EQ(state.EndPlayerTurn(), nullptr);  // one force left: none after it
    EXPECT_EQ(state.GetPlayerForce(), nullptr);
    EXPECT_EQ(state.PopPlayerForce(), nullptr);

    // Push adds at the front, so b goes in first and a ends up as the current player.
    state.PushPlayerForce(b);
    state.PushPlayerForce(a);
    CForceData empty;
    state.PushPlayerForce(&empty);  // not valid: not added
    state.PushPlayerForce(nullptr);
    ASSERT_EQ(state.GetPlayerForces().size(), 2u);
    EXPECT_EQ(state.GetPlayerForce(), a);
    // A head that is no longer valid reads as no force, but pops unchecked.
    a->SetLeader(nullptr);
    EXPECT_EQ(state.GetPlayerForce(), nullptr);
    EXPECT_EQ(state.PopPlayerForce(), a);
    EXPECT_EQ(state.GetPlayerForce(), b);
}

// Amounts are kept in steps of 2500, rounded up: 2500 is one step and 2501 already two, which
// reads back as 5000. At most 60 steps are kept, so 1000000 comes back as 60 * 2500 = 150000, and
// negative amounts become 0.
TEST_F(WorldTest, ParamWordFields) {
    struct AmountCase {
        int in;
        int out;
    } amounts[] = {{1, 2500}, {2500, 2500}, {2501, 5000}, {1000000, 150000}, {0, 0}, {-7, 0}};
    for (const AmountCase& c : amounts) {
        CParamWord w;
        w.SetAmount(c.in);
        EXPECT_EQ(w.GetAmount(), c.out) << c.in;
    }
    CParamWord w;
    w.SetCode(300);
    EXPECT_EQ(w.GetCode(), 255);
    w.SetCode(-4);
    EXPECT_EQ(w.GetCode(), 0);
    // The low value has seven bits, with flag 7 just above it. 200 is 0xC8 and has bit 7 set, so
    // storing it unclamped would raise the flag; clamped to 127 it leaves the flag at 0.
    w.SetLowValue(200);
    EXPECT_EQ(w.GetLowValue(), 127);
    EXPECT_EQ(w.GetFlag7(), 0);
    w.SetFlag7(true);
    EXPECT_EQ(w.GetFlag7(), 1);
    EXPECT_EQ(w.GetLowValue(), 127);
    w.SetFlag11(true);
    w.SetFlag8(true);
    w.SetFlag24(true);
    // 0x1AB does not fit in a byte; it is clamped to 255, not cut to 0xAB, and must not spill into
    // flag 24.
    w.SetByte2(0x1AB);
    EXPECT_EQ(w.GetByte2(), 255);
    // Bit 24 gives 0x01000000, the full byte 0x00FF0000, flags 11 and 8 give 0x800 + 0x100 =
    // 0x900, and flag 7 with the low value 127 gives 0x80 + 0x7F = 0xFF.
    EXPECT_EQ(w.Raw(), 0x01FF09FFu);
    EXPECT_EQ(w.GetFlag11(), 1);
    EXPECT_EQ(w.GetFlag8(), 1);
    EXPECT_EQ(w.GetFlag24(), 1);
    w.SetFlag8(false);
    w.SetFlag24(false);
    EXPECT_EQ(w.GetFlag8(), 0);
    EXPECT_EQ(w.GetFlag24(), 0);
    EXPECT_EQ(w.Raw(), 0x00FF08FFu) << "each clears only its own bit";
}

TEST_F(WorldTest, ParamWordReferences) {
    CParamWord w;
    // An index of -1 keeps the kind but leaves bits 16 to 27 at zero, which reads as no object.
    w.SetObjectRef(CParamWord::kObjectBuilding, -1);
    EXPECT_EQ(w.GetObjectKind(), 3);
    EXPECT_EQ(w.Raw() & 0x0FFF0000u, 0u);
    EXPECT_EQ(w.GetBuilding(), nullptr);
    EXPECT_EQ(w.GetObjectTypedId(), -1);

    // A number that names an invalid force.
    w.SetObjectRef(CParamWord::kObjectForce, 4);
    // GetForce returns the table record without checking it, while GetObjectTypedId gives -1
    // unless the object is valid. Force 4 has only been reset, so the two differ.
    EXPECT_EQ(w.GetForce(), GetForceData(4));
    EXPECT_EQ(w.GetObjectTypedId(), -1);

    CForceData* ruler = MakeForce(0, 10);
    CForceData* corps = MakeForce(3, 13);
    corps->SetTopForce(ruler);
    w.SetForceRef(corps);  // refers to the top force
    EXPECT_EQ(w.GetForce(), ruler);
    EXPECT_EQ(w.GetObjectTypedId(), MakeTypedId(kKindForce, 0));
    w.SetForceRef(nullptr);
    EXPECT_EQ(w.GetObjectKind(), 0);
    EXPECT_EQ(w.GetObjectTypedId(), -1);

    CAreaData* area = GetAreaData(2);
    // The index is enough to make the area valid, and SetAreaRef can then refer to it.
    area->SetIndex(2);
    w.SetAreaRef(area);
    EXPECT_EQ(w.GetObjectKind(), 4);
    EXPECT_EQ(w.GetArea(), area);
    EXPECT_EQ(w.GetObjectTypedId(), MakeTypedId(kKindArea, 2));
    w.SetBuildingRef(GetBuildingData(0));  // not valid: the reference is cleared
    EXPECT_EQ(w.GetObjectKind(), 0);
    EXPECT_EQ(w.GetObjectTypedId(), -1);
}

TEST_F(WorldTest, MapObjectSquares) {
    SetMapSize(10, 10);
    for (int i = 0; i < 100; ++i) {
        // The reset left the squares without an index, and the results below are compared by
        // index.
        GetSquareData(i)->SetIndex(i);
    }
    CUnitData* unit = GetUnitData(0);
    // A square is 5 units wide, and the right and bottom edges are exclusive. From 10 up to 16
    // covers columns 2 and 3, and from 5 up to 10 covers row 1 alone, so on a map 10 wide the
    // squares are 12 and 13.
    unit->SetRect(CIntRect(10, 5, 16, 10));
    CKeldDataList squares;
    // Put in beforehand to show that CollectSquares empties the list before filling it; the first
    // result must be square 12, not this one.
    squares.AddTail(GetSquareData(99));
    EXPECT_EQ(unit->CollectSquares(squares), 2);
    EXPECT_EQ(squares.GetAtIndex(0), GetSquareData(12));
    EXPECT_EQ(squares.GetAtIndex(1), GetSquareData(13));
    // A rectangle that reaches past the map's edges keeps only the squares
    // on the map, never a square of another row.
    struct EdgeCase {
        CIntRect rect;
        std::vector<int> squares;
    } edges[] = {
        {{43, 5, 51, 10}, {18, 19}},  // right edge: x = 10 is off the map
        {{-8, 5, 4, 10}, {10}},       // left edge: x = -1 is off the map
        {{20, -7, 25, 3}, {4}},       // top edge: y = -1 is off the map
        {{45, 47, 50, 53}, {99}},     // bottom edge: y = 10 is off the map
    };
    for (const EdgeCase& e : edges) {
        unit->SetRect(e.rect);
        unit->CollectSquares(squares);
        std::vector<int> got;
        for (CGameData* s : squares) {
            got.push_back(s->GetIndex());
        }
        EXPECT_EQ(got, e.squares) << e.rect.left << "," << e.rect.top;
    }
    unit->SetRect(CIntRect(0, 0, 0, 0));
    // Square 37 is column 7, row 3. Its centre lies 2 units past its corner: 7 * 5 + 2 = 37 and 3
    // * 5 + 2 = 17. A null square, tried next, leaves the unit where it is.
    unit->MoveToSquare(GetSquareData(37));
    EXPECT_EQ(unit->CenterPoint(), CIntPoint(37, 17));
    unit->MoveToSquare(nullptr);
    EXPECT_EQ(unit->CenterPoint(), CIntPoint(37, 17));
}

TEST_F(WorldTest, RouteDaysOfSquares) {
    for (int i = 0; i < 5; ++i) {
        GetSquareData(i)->SetIndex(i);
        // Each of these squares costs 10, which makes 30 for the grass and 20 for the water. The
        // two sums are divided and rounded up separately.
        GetSquareData(i)->SetTerrain(i < 3 ? 3 : 10);  // three grass, two water
    }
    CKeldDataList route;
    for (int i = 0; i < 5; ++i) {
        route.AddTail(GetSquareData(i));
    }
    // (4 + 30 - 1) / 4 + (2 + 20 - 1) / 2 = 8 + 10.
    EXPECT_EQ(RouteDaysOfSquares(route, 4, 2), 18);
    // A speed of 0 counts as 1, so the days equal the full cost: 30 + 20 = 50.
    EXPECT_EQ(RouteDaysOfSquares(route, 0, 0), 50);
    CKeldDataList none;
    EXPECT_EQ(RouteDaysOfSquares(none, 4, 2), 0);
}

TEST(SquareData, ClearedSquareHasTerrainZero) {
    CSquareData s;
    // A terrain other than 0 goes in first, so that Clear has something to change. Terrain 0 is a
    // real terrain of the forest class, not a mark for an empty square.
    s.SetTerrain(10);
    s.Clear();
    EXPECT_EQ(s.GetTerrain(), 0);
    EXPECT_EQ(s.GetTerrainClass(), CSquareData::kForest);
    EXPECT_EQ(s.GetKind(), kKindSquare);
}

TEST(SquareData, TerrainClasses) {
    // Indexed by terrain number, giving its class. Class 4 is water, so exactly terrains 10, 15
    // and 16 must answer true to IsWater.
    const int classes[17] = {0, 6, 1, 2, 1, 2, 3, 1, 2, 7, 4, 5, 7, 6, 6, 4, 4};
    CSquareData s;
    for (int t = 0; t < 17; ++t) {
        s.SetTerrain(t);
        EXPECT_EQ(s.GetTerrainClass(), classes[t]) << t;
        EXPECT_EQ(s.IsWater(), classes[t] == 4) << t;
    }
    // A terrain outside the table reads as grass, not as the forest class of terrain 0.
    s.SetTerrain(-1);
    EXPECT_EQ(s.GetTerrainClass(), CSquareData::kGrass);
}

}  // namespace
