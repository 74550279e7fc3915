/*
 * Tests the display records that stand between the live world and the map scenes. The path under
 * test runs from a live building or unit through a snapshot into a display record, and change
 * flags then compare that record with a later snapshot. Some tests build a live world and follow
 * the whole path, while others fill a snapshot by hand to pin one rule of the record. The display
 * table and its step counter are shared by the whole run, so the fixture resets them after each
 * test. The fixed-building types must be loaded before damage stages or building pictures are
 * asked for.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_snapshots.h"
#include "map/objects/unit_tables.h"
#include "platform/codepage950.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/map/display_table_reset.h"

namespace {

// Game texts are held in code page 950, where each Chinese character takes two bytes, so expected
// names are converted from UTF-8 before they are set or compared. The result is taken with
// value(), so a literal must be convertible.
std::string Big5(const char* utf8) {
    return platform::Utf8ToCp950(utf8).value();
}

// Cuts by bytes, not by characters: at most N - 1 bytes are copied, so a long text can end in half
// a character. The field needs room for at least the terminator.
template <std::size_t N>
void SetText(std::array<char, N>& field, const std::string& text) {
    // Zeroing the whole field first ends the text and wipes the tail of a longer earlier one,
    // since string::copy writes no terminator itself.
    field.fill('\0');
    text.copy(field.data(), N - 1);
}

// Fixed-building type |type| with its maximum durability, loaded through
// its scenario record.
void LoadFixedType(int type, int maxDurability) {
    // The record starts as zeros at its full size, so whatever lies beyond the eleven words
    // written below is read as zero.
    std::vector<uint8_t> bytes(CFixedBuildingData::kScenarioRecordSize, 0);
    CByteCursor writer(bytes.data(), bytes.size());
    // Position matters here, because the loader reads the words in this order: the first is the
    // type and the fifth the maximum durability.
    const uint16_t words[] = {static_cast<uint16_t>(type),
                              0,
                              0,
                              100,
                              static_cast<uint16_t>(maxDurability),
                              0,
                              1,
                              1,
                              0,
                              0,
                              0xFFFF};
    for (uint16_t word : words) {
        WriteU16(writer, word);
    }
    // A second cursor is needed because the writer now stands behind the words; the reader starts
    // again at the first byte.
    CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    GetFixedBuildingData(type)->LoadScenario(reader, type);
}

// Every test leaves the table of the whole run as it found it: all records
// reset and no step running.
class DisplayRecords : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the table is reset while
    // the world in realms_ still exists.
    ~DisplayRecords() override { maptest::ResetDisplayTable(); }

    // A's army: unit 0 of realm A under a new officer (person 10) at
    // square (3, 1), marching.
    CUnitData* AddMarchingArmy(int i = 0, int soldiers = 500) {
        // The officer number moves with the unit number, so armies added in one test get different
        // leaders: unit 0 is led by person 10 and unit 6 by person 16. They all start on the same
        // square.
        CUnitData* unit = realms_.AddArmy(i, realms_.a, 10 + i, realms_.cityA, soldiers, 3, 1);
        // The march order is what makes RefreshAll load the unit; an army straight from AddArmy
        // has no military order and would be reset.
        unit->SetOrderType(CUnitData::kCommandMarch, true);
        return unit;
    }

    // Realm A holds cityA, which is building 0 on the map; the tests rely on that number when they
    // expect key 0x140000.
    fixtures::TwoRealms realms_;
};

// --- The table ---------------------------------------------------------------------

TEST_F(DisplayRecords, DisplayKeysAndLookupsCoverTheMapNumbers) {
    struct Case {
        int n;
        int key;
    };
    // Buildings take map numbers 0 to 249 and units 250 to 1049. A building's key is 0x140000 plus
    // its number, a unit's 0x150000 plus its number less 250: 1049 gives 799, which is 0x31F, so
    // 0x15031F. Numbers on either side of the range give -1.
    for (const Case c : {Case{0, 0x140000}, Case{49, 0x140031}, Case{249, 0x1400F9},
                         Case{250, 0x150000}, Case{1049, 0x15031F}, Case{-1, -1}, Case{1050, -1}}) {
        EXPECT_EQ(MapDisplayTable::DisplayKeyOf(c.n), c.key) << c.n;
    }
    // GetData takes a map number, while GetBuildingData and GetUnitData take an index within their
    // own kind, so map number 250 is unit 0 and 1049 is unit 799.
    EXPECT_EQ(MapDisplayTable::GetData(17), MapDisplayTable::GetBuildingData(17));
    EXPECT_EQ(MapDisplayTable::GetData(250), MapDisplayTable::GetUnitData(0));
    EXPECT_EQ(MapDisplayTable::GetData(1049), MapDisplayTable::GetUnitData(799));
    EXPECT_EQ(MapDisplayTable::GetData(-1), nullptr);
    EXPECT_EQ(MapDisplayTable::GetData(1050), nullptr);
    // Each lookup checks its own range: building 250 is null and does not run on into the units,
    // although 250 is a valid map number.
    EXPECT_EQ(MapDisplayTable::GetBuildingData(250), nullptr);
    EXPECT_EQ(MapDisplayTable::GetUnitData(800), nullptr);
    EXPECT_EQ(MapDisplayTable::GetUnitData(-1), nullptr);
}

// Typed buildings and own units on military orders are loaded; untyped
// buildings, units without a military order and garrisons are reset, even
// when their records held an earlier copy.
TEST_F(DisplayRecords, RefreshAllLoadsWhatTheMapShowsAndResetsTheRest) {
    fixtures::SmallWorld& world = realms_.world;
    // The type of -1 is what keeps this building off the map; it has an owner and a place like the
    // others.
    world.AddBuilding(60, realms_.a, -1, 7, 1, 100);
    CUnitData* marching = AddMarchingArmy(0, 700);
    CUnitData* idle = realms_.AddArmy(1, realms_.a, 11, realms_.cityA, 300, 4, 1);
    // This army has the march order as well, so only the garrison flag set next can be the reason
    // for its reset.
    CUnitData* garrison = AddMarchingArmy(2, 200);
    garrison->SetFlags(CUnitData::kFlagGarrison, true);
    // Earlier copies that the refresh must clear.
    LoadFromUnit(*MapDisplayTable::GetUnitData(1), idle);
    // The stale copy has a valid kind, so a refresh that merely skipped untyped buildings would
    // leave kind 3 standing in record 60.
    MapBuildingSnapshot stale;
    stale.number = 60;
    stale.buildingKind = 3;
    CopyBuildingSnapshot(*MapDisplayTable::GetBuildingData(60), stale);

    MapDisplayTable::RefreshAll();

    for (int n : {0, 1, 2}) {
        const CKeldMapBuildingData* city = MapDisplayTable::GetBuildingData(n);
        EXPECT_EQ(city->GetIndex(), n);
        EXPECT_EQ(city->GetBuildingKind(), 0);
        EXPECT_TRUE(city->IsShown());
    }
    EXPECT_EQ(MapDisplayTable::GetBuildingData(60)->GetBuildingKind(), -1);
    // A reset building record goes back to index 0, not to its own place in the table. Its index
    // therefore can't tell it from city 0; the kind of -1 does.
    EXPECT_EQ(MapDisplayTable::GetBuildingData(60)->GetIndex(), 0);

    const CKeldMapUnitData* loaded = MapDisplayTable::GetUnitData(0);
    EXPECT_EQ(loaded->GetIndex(), marching->GetIndex());
    EXPECT_EQ(loaded->GetSoldiers(), 700);
    EXPECT_TRUE(loaded->IsShown());
    // Unit 1 is reset for want of a military order and unit 2 because it is a garrison, so both
    // reasons must lead to the same reset values.
    for (int i : {1, 2}) {
        const CKeldMapUnitData* reset = MapDisplayTable::GetUnitData(i);
        EXPECT_EQ(reset->GetSoldiers(), 0) << i;
        EXPECT_EQ(reset->GetState(), kDisplayStateReset) << i;
        EXPECT_EQ(reset->GetFigureKind(0), -1) << i;
        EXPECT_EQ(reset->GetPartAction(0), -1) << i;
        EXPECT_FALSE(reset->IsShown()) << i;
    }
}

TEST_F(DisplayRecords, ClearMarksTakesBothMarksOffEveryRecordAndKeepsTheOtherFlags) {
    // These are the first and last records of the building and the unit range, so a loop that
    // stopped one short in either would be caught.
    for (int n : {0, 249, 250, 1049}) {
        MapDisplayTable::GetData(n)->SetDisplayFlags(kDisplayShown | kDisplayMarkA | kDisplayMarkB |
                                                     kDisplayEngaged);
    }
    MapDisplayTable::ClearMarks();
    for (int n : {0, 249, 250, 1049}) {
        EXPECT_EQ(MapDisplayTable::GetData(n)->GetDisplayFlags(), kDisplayShown | kDisplayEngaged)
            << n;
    }
}

// --- Building snapshots ---------------------------------------------------------------

TEST_F(DisplayRecords, BuildingSnapshotCopiesTheCityAndItsGarrison) {
    CCityData* city = realms_.cityA;
    city->SetNameText(Big5("東城").c_str());
    // The three city figures differ from one another so that a swap would show: public order goes
    // to city value 1, commerce to value 2 and farming to value 3.
    city->SetPublicOrder(410);
    city->SetCommerce(620);
    city->SetFarming(2);
    city->SetDurability(80);
    // A city's morale and state are those of its garrison unit, not fields of the city, so this 64
    // must reappear as the snapshot's morale.
    city->Garrison().SetMorale(64);
    // Being under attack becomes kDisplayEngaged in the snapshot, and the player-controlled realm
    // below becomes kDisplayPlayerForce.
    city->SetUnderAttack(1);
    realms_.rulerA->SetFamilyNameText(Big5("陳").c_str());
    realms_.rulerA->SetGivenNameText(Big5("明").c_str());
    realms_.rulerA->SetFace(123);
    realms_.a->SetColour(7);
    realms_.a->SetPlayerControlled(true);

    MapBuildingSnapshot snapshot;
    // A return of 1 means that the snapshot was filled. The assertion stops the test here, as the
    // checks below would otherwise read default values.
    ASSERT_EQ(TakeBuildingSnapshot(snapshot, city), 1);
    EXPECT_EQ(snapshot.number, 0);
    EXPECT_EQ(snapshot.position, SquareXYToScreenCenter(1, 1));
    EXPECT_EQ(snapshot.soldiers, city->GetSoldiers());
    EXPECT_EQ(snapshot.morale, 64);
    EXPECT_EQ(snapshot.durability, 80);
    EXPECT_EQ(snapshot.forceColour, 7);
    EXPECT_EQ(snapshot.leaderFace, 123);
    EXPECT_EQ(snapshot.cityValues[1], 410);
    EXPECT_EQ(snapshot.cityValues[2], 620);
    EXPECT_EQ(snapshot.cityValues[3], 2);
    EXPECT_EQ(snapshot.displayFlags, kDisplayShown | kDisplayEngaged | kDisplayPlayerForce);
    EXPECT_EQ(snapshot.buildingKind, 0);
    EXPECT_EQ(std::string(snapshot.shortName.data()), Big5("東城"));
    EXPECT_EQ(std::string(snapshot.leaderFamilyName.data()), Big5("陳"));
    EXPECT_EQ(std::string(snapshot.leaderGivenName.data()), Big5("明"));
    EXPECT_EQ(snapshot.state, city->Garrison().GetState());
    EXPECT_EQ(snapshot.value, city->GetParam(34));
    EXPECT_EQ(snapshot.rect, city->GetRect());
    EXPECT_EQ(snapshot.officerCount, 1);

    CKeldMapBuildingData record;
    CopyBuildingSnapshot(record, snapshot);
    EXPECT_EQ(record.GetCityValue(1), 410);
    EXPECT_EQ(record.GetCityValue(2), 620);
    EXPECT_EQ(record.GetCityValue(3), 2);
    EXPECT_EQ(record.GetNameText(), Big5("東城"));
    EXPECT_EQ(record.GetKey(), 0x140000);
    // The record holds copies for drawing but still leads back to the live city, here building 0;
    // both getters must return the same object as the snapshot was taken from.
    EXPECT_EQ(record.GetGameRecord(), city);
    EXPECT_EQ(record.GetBuildingRecord(), city);
    // Copying a snapshot and comparing the record with it at once must give no change; otherwise
    // an unchanged city would look changed at each comparison.
    EXPECT_EQ(BuildingChangeFlags(record, snapshot), 0);
}

TEST_F(DisplayRecords, AGarrisonsFlagShowsTheStateTitlesEmblemOverTheRulersFace) {
    realms_.rulerB->SetFace(45);
    MapBuildingSnapshot snapshot;
    ASSERT_EQ(TakeBuildingSnapshot(snapshot, realms_.cityB), 1);
    EXPECT_EQ(snapshot.leaderFace, 45);

    // With this index set, the realm's emblem value takes the place of the ruler's face 45 in
    // leaderFace, so that field can hold either kind of number.
    realms_.b->SetKokugouIndex(3);
    ASSERT_EQ(TakeBuildingSnapshot(snapshot, realms_.cityB), 1);
    EXPECT_EQ(snapshot.leaderFace, realms_.b->GetEmblemValue());
    // Without this check the comparison above would also pass if the emblem lookup failed and both
    // sides were -1.
    EXPECT_NE(snapshot.leaderFace, -1);

    // The snapshot still holds cityB's copy at this point. Taking one of an unowned building must
    // therefore write -1, the no-force colour and zero city values over it, not just skip those
    // fields.
    CChiikiBuildingData* unowned = realms_.world.AddBuilding(61, nullptr, 7, 8, 1, 0);
    ASSERT_EQ(TakeBuildingSnapshot(snapshot, unowned), 1);
    EXPECT_EQ(snapshot.leaderFace, -1);
    EXPECT_EQ(snapshot.forceColour, kNoForceColour);
    // Not a city: no city values.
    EXPECT_EQ(snapshot.cityValues, (std::array<int, 4>{}));
}

TEST_F(DisplayRecords, ABuildingWithoutTypeGivesOnlyItsNumber) {
    CChiikiBuildingData* site = realms_.world.AddBuilding(70, realms_.a, -1, 8, 1, 50);
    MapBuildingSnapshot snapshot;
    // A value that no copy would produce here: finding 99 afterwards shows that a refused snapshot
    // writes the number and leaves the soldiers alone.
    snapshot.soldiers = 99;
    EXPECT_EQ(TakeBuildingSnapshot(snapshot, site), 0);
    EXPECT_EQ(snapshot.number, 70);
    EXPECT_EQ(snapshot.soldiers, 99);

    // Loading from it leaves the record as it was.
    CKeldMapBuildingData record;
    LoadFromBuilding(record, site);
    // The index is 0 and not 70, because LoadFromBuilding copies nothing when no snapshot could be
    // taken, not even the number.
    EXPECT_EQ(record.GetIndex(), 0);
    EXPECT_EQ(record.GetBuildingKind(), -1);
    // A null building is accepted and answered with 0, just like one without a type.
    EXPECT_EQ(TakeBuildingSnapshot(snapshot, nullptr), 0);
}

// A snapshot's given name may be a byte longer than the record's field: the
// record keeps whole characters only, and copying the same snapshot again
// reports no change.
TEST_F(DisplayRecords, OverlongNamesAreCutAtWholeCharacters) {
    MapBuildingSnapshot snapshot;
    snapshot.buildingKind = 0;
    const std::string given = Big5("A東西南");  // 7 bytes
    // One byte for the letter and two for each of the three characters make seven. A cut after six
    // bytes would split the last character, so the record steps back to five bytes and keeps the
    // letter and two characters.
    SetText(snapshot.leaderGivenName, given);
    CKeldMapBuildingData record;
    CopyBuildingSnapshot(record, snapshot);
    EXPECT_EQ(std::string(record.GetLeaderGivenName()), Big5("A東西"));
    // The comparison has to cut the snapshot's name in the same way as the copy did. Compared
    // uncut, seven bytes against five would raise the name flag 0x100 every time.
    EXPECT_EQ(BuildingChangeFlags(record, snapshot), 0);

    MapUnitSnapshot unit;
    // The text ends in the first byte of a two-byte character whose second byte is absent. That
    // lone byte must be dropped, which leaves the seven letters.
    SetText(unit.text, "ABCDEFG" + Big5("東").substr(0, 1));
    CKeldMapUnitData unitRecord;
    CopyUnitSnapshot(unitRecord, unit);
    EXPECT_EQ(std::string(unitRecord.GetText()), "ABCDEFG");
}

// --- Unit snapshots ----------------------------------------------------------------------

TEST_F(DisplayRecords, UnitSnapshotCopiesTheUnit) {
    CUnitData* unit = AddMarchingArmy(0, 650);
    CPersonData* leader = unit->GetLeader();
    leader->SetFamilyNameText(Big5("李").c_str());
    leader->SetGivenNameText(Big5("光").c_str());
    leader->SetFace(301);
    // Unit rectangles are in fifths of a square, so this one is exactly one square wide and high.
    // Its size and place decide the count class and the position expected below.
    unit->SetRect(CIntRect(10, 5, 15, 10));
    unit->SetMorale(70);
    unit->SetFacing(5);
    unit->SetFlags(CUnitData::kFlagConstruction | CUnitData::kFlagTransport, true);
    realms_.a->SetColour(12);

    MapUnitSnapshot snapshot;
    ASSERT_EQ(TakeUnitSnapshot(snapshot, unit), 1);
    EXPECT_EQ(snapshot.index, 0);
    // The names follow the rectangle's sides: left 10, top 5, right 15, bottom 10. SubGridToScreen
    // changes each point in place, so all four must be projected before the averages are taken.
    CIntPoint leftBottom(10, 10);
    CIntPoint rightTop(15, 5);
    CIntPoint leftTop(10, 5);
    CIntPoint rightBottom(15, 10);
    for (CIntPoint* p : {&leftBottom, &rightTop, &leftTop, &rightBottom}) {
        SubGridToScreen(*p);
    }
    // The expected x is the middle of one pair of opposite corners and the y the middle of the
    // other pair. The averaging is done in whole pixels after the projection; averaging the grid
    // points first could round differently.
    EXPECT_EQ(snapshot.position,
              CIntPoint((leftBottom.x + rightTop.x) / 2, (leftTop.y + rightBottom.y) / 2));
    // Five fifths wide.
    EXPECT_EQ(snapshot.countClass, 1);
    EXPECT_EQ(snapshot.soldiers, 650);
    EXPECT_EQ(snapshot.morale, 70);
    EXPECT_EQ(snapshot.forceColour, 12);
    EXPECT_EQ(snapshot.leaderFace, 301);
    EXPECT_EQ(snapshot.facing, 5);
    EXPECT_EQ(snapshot.formation, 0);
    EXPECT_EQ(snapshot.markerBits, kMarkerConstructionUnit | kMarkerTransportUnit);
    EXPECT_EQ(snapshot.displayFlags, kDisplayShown);
    // No part is at work: being a construction unit only sets a marker bit, while the actions need
    // a site that is being built on.
    EXPECT_EQ(snapshot.partActions, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(snapshot.leaderFamilyName.data()), Big5("李"));
    EXPECT_EQ(snapshot.state, unit->GetState());
    EXPECT_EQ(snapshot.value, unit->GetParam(29));

    CKeldMapUnitData record;
    CopyUnitSnapshot(record, snapshot);
    EXPECT_EQ(record.GetSettledPosition(), snapshot.position);
    // A unit's name is put together from the leader's family name, given name and a fixed suffix.
    // The next check spells the result out, so an empty suffix could not pass unnoticed.
    EXPECT_EQ(record.GetNameText(), Big5("李光") + FixedTextOf(FixedTextId::kUnitSuffix));
    EXPECT_EQ(record.GetNameText(), Big5("李光隊"));
    EXPECT_EQ(record.GetKey(), 0x150000);
    // Unit index 0 plus the 250 building numbers gives map number 250, while the key counts from
    // the unit index itself.
    EXPECT_EQ(record.GetMapNumber(), 250);
    EXPECT_EQ(record.GetDisplayKey(), record.GetKey());
    EXPECT_EQ(record.GetGameRecord(), unit);
    EXPECT_EQ(UnitChangeFlags(record, snapshot), 0);

    // A unit that has just left its building, not yet deployed, is shown;
    // a party that has set out on an officer mission is not.
    struct Case {
        const char* name;
        bool deployed;
        bool mission;
        bool shown;
    };
    // Shown means deployed or not on a mission: of the four combinations only undeployed with a
    // mission is hidden. The same unit is reused, so each row sets both flags rather than inherit
    // one from the row before.
    for (const Case& c :
         {Case{"deployed", true, false, true}, Case{"just left its building", false, false, true},
          Case{"set out on a mission", false, true, false},
          Case{"deployed, then on a mission", true, true, true}}) {
        unit->SetFlags(CUnitData::kFlagDeployed, c.deployed);
        unit->SetFlags(CUnitData::kFlagMission, c.mission);
        ASSERT_EQ(TakeUnitSnapshot(snapshot, unit), 1) << c.name;
        EXPECT_EQ((snapshot.displayFlags & kDisplayShown) != 0, c.shown) << c.name;
    }
}

TEST_F(DisplayRecords, AGarrisonGivesOnlyItsIndexAndAUnitWithoutLeaderNoFace) {
    CUnitData* unit = AddMarchingArmy(4);
    unit->SetFlags(CUnitData::kFlagGarrison, true);
    MapUnitSnapshot snapshot;
    // As with buildings, the old value must survive: a garrison writes its index, returns 0 and
    // leaves the other fields as they were.
    snapshot.soldiers = 5;
    EXPECT_EQ(TakeUnitSnapshot(snapshot, unit), 0);
    EXPECT_EQ(snapshot.index, 4);
    EXPECT_EQ(snapshot.soldiers, 5);

    // Loading from it drops an earlier copy: the reset values under its
    // index, no figures and nothing at work.
    CUnitData* marching = AddMarchingArmy(6, 400);
    CKeldMapUnitData record;
    LoadFromUnit(record, marching);
    ASSERT_TRUE(record.IsShown());
    // This differs from LoadFromBuilding, which leaves its record untouched when there is nothing
    // to copy. A unit that joins a garrison must vanish from the map, so its old copy is cleared
    // and the new index stored.
    LoadFromUnit(record, unit);
    EXPECT_EQ(record.GetIndex(), 4);
    EXPECT_FALSE(record.IsShown());
    EXPECT_EQ(record.GetSoldiers(), 0);
    EXPECT_EQ(record.GetState(), kDisplayStateReset);
    for (int part = 0; part < 5; ++part) {
        EXPECT_EQ(record.GetFigureKind(part), -1) << part;
        EXPECT_EQ(record.GetPartAction(part), -1) << part;
    }

    // A missing leader does not make the snapshot fail. It still returns 1, with face -1 and empty
    // names, so readers must expect both.
    CUnitData* leaderless = realms_.world.AddUnit(5, realms_.a, nullptr, 100, 4, 1);
    ASSERT_EQ(TakeUnitSnapshot(snapshot, leaderless), 1);
    EXPECT_EQ(snapshot.leaderFace, -1);
    EXPECT_EQ(snapshot.leaderFamilyName[0], '\0');
}

// A unit building on a site shows its works: marker bits for constructing
// (and for an obstacle), and every part at work while it stands in the
// normal state; a unit inside its own realm's territory carries the
// territory marker.
TEST_F(DisplayRecords, MarkerBitsAndPartActionsShowTheUnitsWork) {
    struct Case {
        const char* name;
        int siteType;  // -1: no site
        bool underConstruction;
        bool constructing;
        bool engaged;
        int markers;
        int action;
    };
    // The constructing marker follows the unit's flag alone, even without a site or on a finished
    // one. The obstacle marker also needs a type 10 site. Action 1 needs more: the flag, a site
    // still under construction and no fighting, which is why the engaged row keeps its marker but
    // has action 0.
    const Case cases[] = {
        {"obstacle works", 10, true, true, false, kMarkerConstructing | kMarkerObstacleWork, 1},
        {"fort works", 7, true, true, false, kMarkerConstructing, 1},
        {"works while engaged", 7, true, true, true, kMarkerConstructing, 0},
        {"site finished", 7, false, true, false, kMarkerConstructing, 0},
        {"not constructing", 10, true, false, false, 0, 0},
        {"constructing without a site", -1, false, true, false, kMarkerConstructing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unit 0 is set up anew for each row, one square above the site at (7, 1).
        CUnitData* unit = realms_.AddArmy(0, realms_.a, 10, realms_.cityA, 300, 7, 0);
        unit->SetOrderType(40, true);
        if (c.siteType >= 0) {
            CChiikiBuildingData* site =
                realms_.world.AddBuilding(90, realms_.a, c.siteType, 7, 1, 0);
            site->SetUnderConstruction(c.underConstruction);
            // The unit finds its site through its order target, given here as the typed id of the
            // square the building stands on. The row without a site never sets it.
            unit->SetOrderTargetId(realms_.world.Square(7, 1)->GetTypedId());
        }
        unit->SetFlags(CUnitData::kFlagOccupiesSite, c.constructing);
        unit->SetUnderAttack(c.engaged ? 1 : 0);
        MapUnitSnapshot snapshot;
        ASSERT_EQ(TakeUnitSnapshot(snapshot, unit), 1);
        EXPECT_EQ(snapshot.markerBits, c.markers);
        // All five parts share one action here; the snapshot does not single out some figures as
        // workers.
        EXPECT_EQ(snapshot.partActions,
                  (std::array<int, 5>{c.action, c.action, c.action, c.action, c.action}));
        EXPECT_EQ((snapshot.displayFlags & kDisplayEngaged) != 0, c.engaged);
    }

    // Squares belong to a city only once its territory has been built, so this must come before
    // the ownership check below.
    realms_.cityA->BuildTerritory();
    CUnitData* home = AddMarchingArmy(1);
    home->SetCenterSquare(2, 1);
    // Checks the premise first: if (2, 1) were outside the realm, the missing marker would be the
    // fault of the setup and not of the snapshot.
    ASSERT_TRUE(home->IsInOwnTerritory());
    MapUnitSnapshot snapshot;
    ASSERT_EQ(TakeUnitSnapshot(snapshot, home), 1);
    EXPECT_EQ(snapshot.markerBits, kMarkerOwnTerritory);
}

TEST_F(DisplayRecords, FigureKindsFollowTheFormationAndTheRealmsRank) {
    struct Case {
        const char* name;
        int land;
        int water;  // -1: on land
        int rank;
        int title;
        std::array<int, 5> kinds;
    };
    // Formation decides the first figure and plain foot, kind 0, fills the rest unless the
    // formation has one kind throughout. Rank 0 or title 9 turns the plain figures into kind 3 but
    // keeps a special leader, as in 12, 3, 3, 3, 3. On water there is one vessel and the other
    // four places are -1.
    const Case cases[] = {
        {"plain foot", 0, -1, 8, -1, {0, 0, 0, 0, 0}},
        {"first of group B", 8, -1, 8, -1, {14, 0, 0, 0, 0}},
        {"group B leads plain foot", 9, -1, 8, -1, {12, 0, 0, 0, 0}},
        {"group B other", 11, -1, 8, -1, {10, 0, 0, 0, 0}},
        {"one kind throughout", 16, -1, 8, -1, {7, 7, 7, 7, 7}},
        {"highest rank guards", 0, -1, 0, -1, {3, 3, 3, 3, 3}},
        {"highest rank keeps the leading kind", 9, -1, 0, -1, {12, 3, 3, 3, 3}},
        {"imperial title guards", 0, -1, 8, 9, {3, 3, 3, 3, 3}},
        {"other title", 0, -1, 8, 3, {0, 0, 0, 0, 0}},
        {"boat of group A", 0, 22, 8, -1, {18, -1, -1, -1, -1}},
        {"ship of group A", 0, 21, 8, -1, {17, -1, -1, -1, -1}},
        {"last of group A", 0, 26, 8, -1, {17, -1, -1, -1, -1}},
        {"vessel outside group A", 0, 27, 8, -1, {16, -1, -1, -1, -1}},
        {"no vessel", 0, 100, 8, -1, {16, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* unit = AddMarchingArmy(0);
        unit->SetFormationIndex(c.land);
        realms_.a->SetKanshakuIndex(c.rank);
        realms_.a->SetKokugouIndex(c.title);
        const bool water = c.water != -1;
        // The terrain of the square decides between land and water figures. It is set in both
        // cases, because the water rows would otherwise leave their terrain to later rows.
        realms_.world.SetSquare(3, 1, water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0);
        // Numbers from 28 up stand for no vessel and are stored as -1, so the row with 100 tests a
        // unit on water without a water formation; it still gets figure 16.
        unit->SetWaterFormationIndex(water && c.water < 28 ? c.water : -1);
        unit->SetRect(CIntRect(12, 2, 18, 8));
        std::array<int, 5> kinds{};
        // The rectangle is six fifths wide in every row, so the returned number stays 2 whatever
        // the figures are, even for a single vessel.
        EXPECT_EQ(ComputeFigureKinds(*unit, kinds), 2);
        EXPECT_EQ(kinds, c.kinds);
    }
}

// --- Change flags -----------------------------------------------------------------------

TEST_F(DisplayRecords, UnitChangeFlagsNameEachChangedGroup) {
    // Nearly every compared field gets a value of its own, so that a row can change one of them
    // and the flag can be traced to that field.
    MapUnitSnapshot base;
    base.index = 3;
    base.position = CIntPoint(400, 200);
    base.countClass = 2;
    base.soldiers = 900;
    base.morale = 80;
    base.forceColour = 4;
    base.leaderFace = 12;
    base.facing = 2;
    base.formation = 5;
    base.markerBits = kMarkerOwnTerritory;
    base.displayFlags = kDisplayShown;
    base.partActions = {0, 0, 0, 0, 0};
    base.figureKinds = {0, 0, 0, 0, 0};
    SetText(base.leaderFamilyName, Big5("張"));
    SetText(base.leaderGivenName, Big5("飛"));
    base.state = 1;
    base.value = 30;
    SetText(base.text, "T");

    struct Case {
        const char* name;
        std::function<void(MapUnitSnapshot&)> change;
        int flags;
    };
    // The count class is the one field whose direction matters: from 2 to 3 it raises 0x1, the
    // same flag as a new index, but from 2 to 1 it raises 0x4. Of the display flags only the
    // engaged one counts, and of the marker bits only territory (0x200) and constructing (0x4000);
    // the others give 0.
    const Case cases[] = {
        {"nothing", [](MapUnitSnapshot&) {}, 0},
        {"index", [](MapUnitSnapshot& s) { s.index = 4; }, 0x1},
        {"count class grew", [](MapUnitSnapshot& s) { s.countClass = 3; }, 0x1},
        {"count class shrank", [](MapUnitSnapshot& s) { s.countClass = 1; }, 0x4},
        {"position", [](MapUnitSnapshot& s) { s.position.x += 1; }, 0x2},
        {"soldiers", [](MapUnitSnapshot& s) { s.soldiers = 899; }, 0x8},
        {"morale", [](MapUnitSnapshot& s) { s.morale = 79; }, 0x10},
        {"force colour", [](MapUnitSnapshot& s) { s.forceColour = 5; }, 0x20},
        {"leader face", [](MapUnitSnapshot& s) { s.leaderFace = 13; }, 0x20},
        {"facing", [](MapUnitSnapshot& s) { s.facing = 3; }, 0x40},
        {"formation", [](MapUnitSnapshot& s) { s.formation = 6; }, 0x80},
        {"engaged", [](MapUnitSnapshot& s) { s.displayFlags |= kDisplayEngaged; }, 0x100},
        {"shown alone", [](MapUnitSnapshot& s) { s.displayFlags = 0; }, 0},
        {"marks alone", [](MapUnitSnapshot& s) { s.displayFlags |= kDisplayMarkA; }, 0},
        {"territory", [](MapUnitSnapshot& s) { s.markerBits = 0; }, 0x200},
        {"part action", [](MapUnitSnapshot& s) { s.partActions[3] = 1; }, 0x400},
        {"figure kind", [](MapUnitSnapshot& s) { s.figureKinds[4] = -1; }, 0x800},
        {"family name", [](MapUnitSnapshot& s) { SetText(s.leaderFamilyName, Big5("關")); },
         0x1000},
        {"given name", [](MapUnitSnapshot& s) { SetText(s.leaderGivenName, Big5("羽")); }, 0x1000},
        {"state", [](MapUnitSnapshot& s) { s.state = 6; }, 0x2000},
        {"constructing", [](MapUnitSnapshot& s) { s.markerBits |= kMarkerConstructing; }, 0x4000},
        {"unit kind bits alone",
         [](MapUnitSnapshot& s) { s.markerBits |= kMarkerConstructionUnit | kMarkerTransportUnit; },
         0},
        {"value and texts alone",
         [](MapUnitSnapshot& s) {
             // These fields are copied into the record but raise no flag. Code that copied a
             // snapshot only when some flag was set would keep the old value and texts.
             s.value = 31;
             SetText(s.text, "U");
             SetText(s.unitText, "V");
         },
         0},
        {"several",
         [](MapUnitSnapshot& s) {
             // Flags of separate groups are combined with or, so three changes at once give
             // 0x2048.
             s.soldiers = 1;
             s.facing = 7;
             s.state = 7;
         },
         0x8 | 0x40 | 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeldMapUnitData record;
        // Each row starts with a fresh record, so a change made in one row can't carry over into
        // the next. The comparison is for equality, which also catches flags that should not be
        // there.
        CopyUnitSnapshot(record, base);
        MapUnitSnapshot changed = base;
        c.change(changed);
        EXPECT_EQ(UnitChangeFlags(record, changed), c.flags);
    }
}

TEST_F(DisplayRecords, BuildingChangeFlagsNameEachChangedGroup) {
    // Kinds 0 and 5 both occur in the rows below, and the damage stage is worked out from the
    // maximum of the loaded type, so both types need one.
    LoadFixedType(0, 1000);
    LoadFixedType(5, 1000);
    MapBuildingSnapshot base;
    base.number = 5;
    base.position = CIntPoint(300, 100);
    base.soldiers = 2000;
    base.morale = 90;
    base.durability = 700;  // stage 3 of a city
    base.maxDurability = 1000;
    base.forceColour = 3;
    base.leaderFace = 40;
    base.cityValues = {9, 100, 200, 0};
    base.displayFlags = kDisplayShown;
    base.buildingKind = 0;
    SetText(base.shortName, Big5("南城"));
    SetText(base.leaderFamilyName, Big5("孫"));
    SetText(base.leaderGivenName, Big5("權"));
    base.state = 1;
    base.rect = CIntRect(10, 10, 25, 25);
    base.officerCount = 3;

    struct Case {
        const char* name;
        std::function<void(MapBuildingSnapshot&)> change;
        int flags;
    };
    // Flag 0x1 stands for whatever changes the picture. Durability always raises 0x10, and 0x1 as
    // well when the stage changes: 700 to 500 falls from stage 3 to 2, while 650 is still stage 3.
    // A snapshot maximum of 1200 gives 0x10 alone, because the stage counts against the type's
    // 1000; against 1200, 700 would have dropped a stage.
    const Case cases[] = {
        {"nothing", [](MapBuildingSnapshot&) {}, 0},
        {"number", [](MapBuildingSnapshot& s) { s.number = 6; }, 0x1},
        {"kind", [](MapBuildingSnapshot& s) { s.buildingKind = 5; }, 0x1},
        {"rectangle", [](MapBuildingSnapshot& s) { s.rect.right += 5; }, 0x1},
        {"city look", [](MapBuildingSnapshot& s) { s.cityValues[3] = 1; }, 0x1},
        {"damage stage", [](MapBuildingSnapshot& s) { s.durability = 500; }, 0x1 | 0x10},
        {"durability within its stage", [](MapBuildingSnapshot& s) { s.durability = 650; }, 0x10},
        {"max durability", [](MapBuildingSnapshot& s) { s.maxDurability = 1200; }, 0x10},
        {"under construction", [](MapBuildingSnapshot& s) { s.underConstruction = 1; }, 0x1 | 0x80},
        {"position", [](MapBuildingSnapshot& s) { s.position.y -= 1; }, 0x2},
        {"soldiers", [](MapBuildingSnapshot& s) { s.soldiers = 0; }, 0x4},
        {"morale", [](MapBuildingSnapshot& s) { s.morale = 1; }, 0x8},
        {"force colour", [](MapBuildingSnapshot& s) { s.forceColour = kNoForceColour; }, 0x20},
        {"leader face", [](MapBuildingSnapshot& s) { s.leaderFace = -1; }, 0x20},
        {"engaged", [](MapBuildingSnapshot& s) { s.displayFlags |= kDisplayEngaged; }, 0x40},
        {"player mark alone", [](MapBuildingSnapshot& s) { s.displayFlags |= kDisplayPlayerForce; },
         0},
        {"short name", [](MapBuildingSnapshot& s) { SetText(s.shortName, Big5("北城")); }, 0x100},
        {"family name", [](MapBuildingSnapshot& s) { SetText(s.leaderFamilyName, ""); }, 0x100},
        {"given name", [](MapBuildingSnapshot& s) { SetText(s.leaderGivenName, Big5("策")); },
         0x100},
        {"state", [](MapBuildingSnapshot& s) { s.state = 3; }, 0x200},
        {"city size alone", [](MapBuildingSnapshot& s) { s.cityValues[1] = 900; }, 0},
        {"value, text and officers alone",
         [](MapBuildingSnapshot& s) {
             // Like the value and text of a unit, these raise no flag, although they may differ
             // from what the record holds.
             s.value = 8;
             SetText(s.text, "X");
             s.officerCount = 4;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeldMapBuildingData record;
        CopyBuildingSnapshot(record, base);
        MapBuildingSnapshot changed = base;
        c.change(changed);
        EXPECT_EQ(BuildingChangeFlags(record, changed), c.flags);
    }
}

// --- Building appearance ----------------------------------------------------------------

CKeldMapBuildingData& BuildingRecord(CKeldMapBuildingData& record, int kind, int durability,
                                     int value3 = 0, int underConstruction = 0) {
    // Fills in just what the stage and picture lookups use and leaves the rest at its defaults.
    // The caller's own record is returned, so a check can be chained onto the call; the reference
    // is good as long as that record lives.
    MapBuildingSnapshot snapshot;
    snapshot.buildingKind = kind;
    // Durability is a 16-bit field in the snapshot, so the test values must stay within 32767.
    snapshot.durability = static_cast<int16_t>(durability);
    snapshot.cityValues[3] = value3;
    snapshot.underConstruction = underConstruction;
    CopyBuildingSnapshot(record, snapshot);
    return record;
}

TEST_F(DisplayRecords, DamageStagesCountAgainstTheTypesMaximum) {
    // Type 0 (a city) has the four-stage row; type 1 (a port) three stages.
    LoadFixedType(0, 1000);
    // The helper above leaves the snapshot's own maximum at its default, so the stages can come
    // out right only if they are counted against the types loaded here.
    LoadFixedType(1, 1000);
    struct Case {
        int kind;
        int durability;
        int stage;
    };
    // With a maximum of 1000 the city changes stage at 200, 400 and 600, and the port at 200 and
    // 600 only. A value on the limit belongs to the higher stage: 199 is stage 0 and 200 is stage
    // 1. Above the last limit the stage stays the same up to full durability.
    for (const Case c : {Case{0, 0, 0}, Case{0, 199, 0}, Case{0, 200, 1}, Case{0, 399, 1},
                         Case{0, 400, 2}, Case{0, 599, 2}, Case{0, 600, 3}, Case{0, 1000, 3},
                         Case{1, 199, 0}, Case{1, 200, 1}, Case{1, 599, 1}, Case{1, 600, 2}}) {
        CKeldMapBuildingData record;
        EXPECT_EQ(BuildingRecord(record, c.kind, c.durability).DamageStage(), c.stage)
            << c.kind << " at " << c.durability;
    }
}

TEST_F(DisplayRecords, BuildingPicturesByKindStageLookAndConstruction) {
    LoadFixedType(0, 1000);
    LoadFixedType(1, 1000);
    LoadFixedType(5, 1000);
    LoadFixedType(16, 1000);
    struct Case {
        const char* name;
        int kind;
        int durability;
        int value3;
        int underConstruction;
        int picture;
        int basePicture;
    };
    // Each look has a run of pictures that starts with the building site, followed by one for each
    // stage. City looks are five apart: value 1 has base 2, so stage 3 gives 2 * 5 + 1 + 3 = 14.
    // Kind 5 starts at 34, so stage 1 gives 34 + 1 + 1 = 36. A city being built shows picture 0
    // whatever its look, while the base picture still follows the look.
    const Case cases[] = {
        {"city, stage 3, third look", 0, 700, 1, 0, 14, 2},
        {"city, stage 3, first look", 0, 700, 2, 0, 4, 0},
        {"city, stage 3, second look", 0, 700, 0, 0, 9, 1},
        {"city in ruins", 0, 100, 2, 0, 1, 0},
        {"city being built", 0, 700, 1, 1, 0, 2},
        {"kind 5, stage 1", 5, 300, 0, 0, 36, 7},
        {"kind 5 being built", 5, 300, 0, 1, 34, 7},
        {"kind 16 (four stages), stage 3", 16, 999, 0, 0, 90, 18},
        {"kind 1 (three stages), stage 2", 1, 999, 0, 0, 18, 3},
        {"kind outside the table", 17, 999, 0, 0, -1, -1},
        {"no kind", -1, 999, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeldMapBuildingData record;
        BuildingRecord(record, c.kind, c.durability, c.value3, c.underConstruction);
        EXPECT_EQ(record.BuildingPicture(), c.picture);
        EXPECT_EQ(record.BuildingBasePicture(), c.basePicture);
    }
}

TEST_F(DisplayRecords, CitySizeAndFireFollowTheLargerOfTheFirstTwoCityValues) {
    struct Case {
        int value1;
        int value2;
        int size;
    };
    // The larger value decides, not the sum: 300 and 12 stay in class 0, although together they
    // pass 300. Class 0 reaches up to 300, class 1 from 301 to 600, and class 2 begins at 601.
    for (const Case c : {Case{0, 0, 0}, Case{300, 12, 0}, Case{301, 0, 1}, Case{0, 600, 1},
                         Case{601, 0, 2}, Case{5, 1000, 2}}) {
        MapBuildingSnapshot snapshot;
        snapshot.cityValues = {0, c.value1, c.value2, 0};
        CKeldMapBuildingData record;
        CopyBuildingSnapshot(record, snapshot);
        EXPECT_EQ(record.CitySizeClass(), c.size) << c.value1 << "/" << c.value2;
        // Damage is counted from 0 but city values from 1 here, so damage 0 reads city value 1 and
        // damage 1 reads city value 2. There is no third damage, and asking for it gives 0.
        EXPECT_EQ(record.GetDamage(0), c.value1);
        EXPECT_EQ(record.GetDamage(1), c.value2);
        EXPECT_EQ(record.GetDamage(2), 0);
    }
}

TEST_F(DisplayRecords, WorksSoundsAndFullNamesByKind) {
    struct Case {
        int kind;
        int worksSound;
        int nameClass;  // 0: the short name alone
    };
    const std::string name = Big5("西營");
    // The kinds listed from 10 to 16 have works sound 22 and all others 21, including the
    // out-of-range kinds 17 and -1. Kinds and name classes are numbered separately: 10 and 11
    // share class 7, while kinds 0, 2 and 5 have none and keep the short name.
    for (const Case c :
         {Case{0, 21, 0}, Case{1, 21, 1}, Case{2, 21, 0}, Case{5, 21, 0}, Case{6, 21, 3},
          Case{9, 21, 6}, Case{10, 22, 7}, Case{11, 22, 7}, Case{13, 22, 8}, Case{14, 22, 9},
          Case{16, 22, 10}, Case{17, 21, 0}, Case{-1, 21, 0}}) {
        MapBuildingSnapshot snapshot;
        snapshot.buildingKind = c.kind;
        SetText(snapshot.shortName, name);
        CKeldMapBuildingData record;
        CopyBuildingSnapshot(record, snapshot);
        EXPECT_EQ(record.BuildingWorksSound(), c.worksSound) << c.kind;
        EXPECT_EQ(record.GetNameText(), name);
        const std::string expected =
            c.nameClass != 0 ? name + GetBuildingTypeName(c.nameClass) : name;
        EXPECT_EQ(record.FullNameWithClass(), expected) << c.kind;
    }
    // The rows above take their expected ending from the same function as the record might, so one
    // name is spelled out to show that the endings are not simply empty.
    EXPECT_EQ(std::string(GetBuildingTypeName(1)), Big5("港"));
}

// --- Unit record operations -----------------------------------------------------------

TEST_F(DisplayRecords, StatesMarkersAndWorksSounds) {
    struct Case {
        int state;
        int displayFlags;
        int markerBits;
        int displayState;
        int marker;
        int worksSound;
    };
    // Being engaged turns state 1 into display state 2 but leaves other states alone, as the row
    // with state 5 shows. The marker is the state less 4 in the rows from 4 up and -1 below. A
    // works sound needs the constructing bit and display state 1, so it stops as soon as the unit
    // fights; the obstacle bit changes 21 to 22.
    const Case cases[] = {
        {1, 0, 0, 1, -1, -1},
        {1, kDisplayEngaged, 0, 2, -1, -1},
        {1, 0, kMarkerConstructing, 1, -1, 21},
        {1, 0, kMarkerConstructing | kMarkerObstacleWork, 1, -1, 22},
        {1, kDisplayEngaged, kMarkerConstructing, 2, -1, -1},
        {3, 0, kMarkerConstructing, 3, -1, -1},
        {4, 0, 0, 4, 0, -1},
        {5, kDisplayEngaged, 0, 5, 1, -1},
        {8, 0, 0, 8, 4, -1},
        {0, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        MapUnitSnapshot snapshot;
        snapshot.state = c.state;
        snapshot.displayFlags = c.displayFlags;
        snapshot.markerBits = c.markerBits;
        CKeldMapUnitData record;
        CopyUnitSnapshot(record, snapshot);
        EXPECT_EQ(record.DisplayState(), c.displayState) << c.state;
        EXPECT_EQ(record.GetActionCode(), c.displayState) << c.state;
        EXPECT_EQ(record.StateMarker(), c.marker) << c.state;
        EXPECT_EQ(record.WorksSound(), c.worksSound) << c.state << "/" << c.markerBits;
    }
}

TEST_F(DisplayRecords, FigureKindsActionsAndFacingAreSetOnTheRecord) {
    CKeldMapUnitData record;
    const int kinds[5] = {19, 0, 0, -1, -1};
    // The return value tells whether anything changed, and the count class is part of that: the
    // same kinds give 0 the second time but 1 again when the class goes from 2 to 3.
    EXPECT_EQ(record.SetFigureKinds(kinds, 2), 1);
    EXPECT_EQ(record.SetFigureKinds(kinds, 2), 0);
    EXPECT_EQ(record.SetFigureKinds(kinds, 3), 1);
    EXPECT_EQ(record.GetFigureKind(0), 19);
    EXPECT_EQ(record.GetFigureKind(3), -1);
    // There are five figure places, 0 to 4. A place beyond them is answered with -1, the same
    // value as an empty one.
    EXPECT_EQ(record.GetFigureKind(5), -1);
    EXPECT_EQ(record.GetCountClass(), 3);

    // The action comes first and the part second; a part of -1 means all five.
    record.SetPartAction(1, -1);
    for (int part = 0; part < 5; ++part) {
        EXPECT_EQ(record.GetPartAction(part), 1);
    }
    record.SetPartAction(0, 2);
    // Only part 2 was set back to 0, so its neighbour must still have the action given to all
    // parts before.
    EXPECT_EQ(record.GetPose(2), 0);
    EXPECT_EQ(record.GetPose(1), 1);
    record.SetPartAction(0, 7);  // no such part: nothing
    EXPECT_EQ(record.GetPartAction(7), -1);

    // No step is running, so the unit stands at this stored position, and the directions below are
    // measured from (100, 100).
    record.SetPosition(CIntPoint(100, 100));
    EXPECT_EQ(record.FaceToward(CIntPoint(200, 100)),
              DirectionCode(CIntPoint(100, 100), CIntPoint(200, 100)));
    // FaceToward stores the direction as well as returning it. The call inside this check gives
    // the same direction as the one before it, so the order in which the two sides are evaluated
    // does not matter.
    EXPECT_EQ(record.GetFacing(), record.FaceToward(CIntPoint(200, 100)));
    EXPECT_EQ(record.FaceToward(CIntPoint(100, 0)),
              DirectionCode(CIntPoint(100, 100), CIntPoint(100, 0)));
}

// A unit without soldiers has class -4 and a huge one a class beyond the
// tables: the figures stand in the nearest layout, while the record keeps
// the value it was given.
TEST_F(DisplayRecords, TheFormationLayoutIsTheCountClassWithinTheTables) {
    // The layouts run from 0 to 6, so -4 is raised to 0 and 9 is lowered to 6, while values inside
    // the range pass unchanged.
    for (const auto& [countClass, layout] :
         {std::pair{-4, 0}, std::pair{0, 0}, std::pair{6, 6}, std::pair{9, 6}}) {
        MapUnitSnapshot snapshot;
        snapshot.countClass = countClass;
        CKeldMapUnitData record;
        CopyUnitSnapshot(record, snapshot);
        EXPECT_EQ(record.GetFormationLayout(), layout);
        // The class has to be kept as given because change flags compare it with the next
        // snapshot. A record that stored 6 for 9 would report a growing unit at every comparison.
        EXPECT_EQ(record.GetCountClass(), countClass);
    }
}

// --- Points -------------------------------------------------------------------------------

TEST_F(DisplayRecords, ScreenPointsAreLiftedByTheLandUnderThem) {
    // This test needs known heights everywhere, so it builds a world of its own with all squares
    // at height 1, the level that gives no lift.
    fixtures::SmallWorld world(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            world.SetSquare(x, y, fixtures::kGrassTerrain, 1);
        }
    }
    // One square is three levels higher than the rest, which moves points above it up by 30
    // pixels, so y falls from raised.y to raised.y - 30.
    world.SetSquare(3, 5, fixtures::kGrassTerrain, 4);
    struct Case {
        CIntPoint position;
        CIntPoint screen;
    };
    const CIntPoint raised = SquareXYToScreenCenter(3, 5);
    const CIntPoint flat = SquareXYToScreenCenter(6, 2);
    // The three cases are a raised square, a level one and a point off the map, where there is no
    // land to look up and the point must come back unchanged.
    for (const Case c : {Case{raised, CIntPoint(raised.x, raised.y - 30)}, Case{flat, flat},
                         Case{CIntPoint(-500, -500), CIntPoint(-500, -500)}}) {
        MapUnitSnapshot unit;
        unit.position = c.position;
        CKeldMapUnitData unitRecord;
        CopyUnitSnapshot(unitRecord, unit);
        EXPECT_EQ(unitRecord.GetScreenPoint().x, c.screen.x);
        EXPECT_EQ(unitRecord.GetScreenPoint().y, c.screen.y);
        // The unit point is the place on the ground before the lift, so over the raised square it
        // differs from the screen point by 30 in y.
        EXPECT_EQ(unitRecord.GetUnitPoint().y, c.position.y);

        MapBuildingSnapshot building;
        building.position = c.position;
        CKeldMapBuildingData buildingRecord;
        CopyBuildingSnapshot(buildingRecord, building);
        EXPECT_EQ(buildingRecord.GetScreenPoint().y, c.screen.y);
        CIntPoint draw;
        // Starts at a value other than the expected 0, so the check below shows that the call
        // really wrote it. Buildings have no layer offset.
        int extra = -1;
        EXPECT_EQ(buildingRecord.GetDrawPoint(&draw, &extra, 0), 1);
        EXPECT_EQ(draw, c.screen);
        EXPECT_EQ(extra, 0);
        // Plate and box are fixed offsets from the lifted point, (31, 8) and (34, 26), so they
        // rise with the land as the building does.
        EXPECT_EQ(buildingRecord.GetPlatePoint(), CIntPoint(c.screen.x + 31, c.screen.y + 8));
        EXPECT_EQ(buildingRecord.GetBoxCentre(), CIntPoint(c.screen.x + 34, c.screen.y + 26));
    }
}

// A unit's plate and flag hang from the flag anchor of its first figure
// kind and facing; the scenes' flag placement asks the same anchor.
TEST_F(DisplayRecords, AUnitsDrawPointIsItsFlagAnchor) {
    MapUnitSnapshot snapshot;
    snapshot.position = CIntPoint(-500, -500);  // off the map: no lift
    snapshot.figureKinds = {19, 0, 0, 0, 0};
    snapshot.facing = 0;
    CKeldMapUnitData record;
    CopyUnitSnapshot(record, snapshot);
    for (int variant : {0, 1}) {
        // GetFlagAnchor moves the coordinates it is given, so they start at the unit's own
        // position and come back as the anchor.
        int x = -500;
        int y = -500;
        int layer = 0;
        ASSERT_TRUE(GetFlagAnchor(x, y, layer, 19, 0, variant));
        CIntPoint draw;
        int extra = 0;
        EXPECT_EQ(record.GetDrawPoint(&draw, &extra, variant), 1);
        EXPECT_EQ(draw, CIntPoint(x, y));
        EXPECT_EQ(extra, layer);
        // PlaceFlag adds to what it is given, unlike GetDrawPoint, which overwrites. Starting at
        // layer 100 shows the difference: the result must be 100 plus the anchor's layer.
        platform::Point flag{-500, -500};
        int flagLayer = 100;
        record.PlaceFlag(&flag, &flagLayer, variant);
        EXPECT_EQ(flag.x, x);
        EXPECT_EQ(flag.y, y);
        EXPECT_EQ(flagLayer, 100 + layer);
    }
    // Kind 19 variant 1 facing 0.
    CIntPoint draw;
    int extra = 0;
    record.GetDrawPoint(&draw, &extra, 1);
    // The loop above compares the record only with the anchor function, so this check pins actual
    // numbers: from (-500, -500) the anchor lies 16 to the left and 93 up, one layer behind.
    EXPECT_EQ(draw, CIntPoint(-516, -593));
    EXPECT_EQ(extra, -1);
    // The plate hangs from the draw point of variant 0, with the same offset of (31, 8) as a
    // building's plate.
    EXPECT_EQ(record.GetPlatePoint(), [&] {
        CIntPoint plate;
        int z = 0;
        record.GetDrawPoint(&plate, &z, 0);
        return CIntPoint(plate.x + 31, plate.y + 8);
    }());

    // Without figures the flag stays where it was put.
    CKeldMapUnitData bare;
    // A default record has no figure kind to look an anchor up by. The three starting values must
    // come back exactly, so nothing may be added before that is noticed.
    platform::Point flag{10, 20};
    int layer = 5;
    bare.PlaceFlag(&flag, &layer, 0);
    EXPECT_EQ(flag.x, 10);
    EXPECT_EQ(flag.y, 20);
    EXPECT_EQ(layer, 5);
}

// A unit moving during a step stands between its position and its settled
// position at step counter / 10 (toward zero), and at the settled position
// from the tenth step on.
TEST_F(DisplayRecords, AMovingUnitIsPlacedByTheStepCounter) {
    MapUnitSnapshot snapshot;
    snapshot.position = CIntPoint(-1100, -1050);  // off the map: no lift
    // A record of the shared table is used rather than a local one, because SettleAllUnits at the
    // end works on the units of the table.
    CKeldMapUnitData& record = *MapDisplayTable::GetUnitData(3);
    CopyUnitSnapshot(record, snapshot);
    // Copying the snapshot set both the stored and the settled position. This moves only the
    // stored one, so the unit now has a way of (-100, -50) to go.
    record.SetPosition(CIntPoint(-1000, -1000));
    struct Case {
        int step;
        CIntPoint point;
    };
    // At step 3 the unit has gone 3/10 of its way, (-30, -15), and stands at (-1030, -1015). Steps
    // past the tenth must not carry it beyond its goal, so step 12 gives the same point as step
    // 10.
    for (const Case c : {Case{0, CIntPoint(-1000, -1000)}, Case{3, CIntPoint(-1030, -1015)},
                         Case{5, CIntPoint(-1050, -1025)}, Case{9, CIntPoint(-1090, -1045)},
                         Case{10, CIntPoint(-1100, -1050)}, Case{12, CIntPoint(-1100, -1050)}}) {
        MapDisplayTable::SetStepCounter(c.step);
        EXPECT_EQ(record.GetPosition(), c.point) << c.step;
        EXPECT_EQ(record.GetScreenPoint().x, c.point.x) << c.step;
        EXPECT_EQ(record.GetScreenPoint().y, c.point.y) << c.step;
        EXPECT_EQ(record.GetUnitPoint().x, c.point.x) << c.step;
    }
    // Toward zero on each axis.
    EXPECT_EQ(InterpolateStepPoint(CIntPoint(0, 0), CIntPoint(-15, 15), 3), CIntPoint(-4, 4));

    // At step 5 the unit would be read halfway, at (-1050, -1025). Settling writes the goal into
    // the stored position, so start and end are the same and the step no longer matters.
    MapDisplayTable::SetStepCounter(5);
    MapDisplayTable::SettleAllUnits();
    EXPECT_EQ(record.GetStoredPosition(), CIntPoint(-1100, -1050));
    EXPECT_EQ(record.GetPosition(), CIntPoint(-1100, -1050));
}

// --- What the scenes read --------------------------------------------------------------------

TEST_F(DisplayRecords, TheScenesViewReadsTheRecordsFields) {
    // The effect seed contains the month, so the day is fixed and the month read once before any
    // seed is compared.
    GetGameState().currentDay = 0;
    const int month = GetGameState().GetMonth();
    MapUnitSnapshot unit;
    unit.index = 7;
    unit.morale = 66;
    unit.forceColour = 9;
    unit.leaderFace = 250;
    unit.formation = 21;
    unit.value = 40;
    unit.figureKinds = {17, -1, -1, -1, -1};
    CKeldMapUnitData unitRecord;
    CopyUnitSnapshot(unitRecord, unit);
    // The scenes know records only through this interface, so the checks go through a reference to
    // it instead of the concrete class.
    const IMapObjectDisplay& view = unitRecord;
    EXPECT_TRUE(view.IsUnit());
    EXPECT_EQ(view.GetMapNumber(), 257);
    EXPECT_EQ(view.GetDisplayKey(), 0x150007);
    EXPECT_EQ(view.GetPercentage(), 66);
    EXPECT_EQ(view.GetFormation(), 21);
    EXPECT_EQ(view.GetFigureKind(0), 17);
    EXPECT_EQ(view.GetBuildingKind(), -1);
    int colour = 0;
    int letter = 0;
    // A unit's flag takes its colour from the force and its letter from the leader's face number,
    // which may also be an emblem value.
    view.GetFlagLook(&colour, &letter);
    EXPECT_EQ(colour, 9);
    EXPECT_EQ(letter, 250);
    // The seed is the map number, the value and the month added up: 250 + 7, then 40, then the
    // month. Two units with the same value still differ by their map number.
    EXPECT_EQ(view.GetEffectSeed(), 257 + 40 + month);

    MapBuildingSnapshot building;
    building.number = 60;
    building.buildingKind = 7;
    building.value = 3;
    building.rect = CIntRect(10, 15, 20, 21);
    CKeldMapBuildingData buildingRecord;
    CopyBuildingSnapshot(buildingRecord, building);
    const IMapObjectDisplay& place = buildingRecord;
    EXPECT_FALSE(place.IsUnit());
    EXPECT_EQ(place.GetDisplayKey(), 0x14003C);
    EXPECT_EQ(place.GetBuildingKind(), 7);
    // Questions that make sense only for the other kind are answered with -1: facing and figures
    // for a building, the building kind for a unit.
    EXPECT_EQ(place.GetFacing(), -1);
    EXPECT_EQ(place.GetFigureKind(0), -1);
    // The rectangle is turned from fifths into whole squares, with the right and bottom rounded
    // up: 10, 15, 20, 21 become 2, 3, 4, 5, as 21 reaches into a fifth square. Rounding down would
    // cut off a partly covered row.
    EXPECT_EQ(place.GetGridRect(), CIntRect(2, 3, 4, 5));
    EXPECT_EQ(place.GetEffectSeed(), 60 + 3 + month);
}

TEST_F(DisplayRecords, ABuildingRecordReachesItsLiveBuilding) {
    CChiikiBuildingData* fort = realms_.world.AddBuilding(80, realms_.a, 7, 8, 1, 10);
    realms_.cityA->SetRawCityFlags(CCityData::kFlagTradePermanent);
    // The refresh must follow the setup above, as it gives record 80 its number; without that the
    // record could not find the fort.
    MapDisplayTable::RefreshAll();
    const CKeldMapBuildingData* cityRecord = MapDisplayTable::GetBuildingData(0);
    const CKeldMapBuildingData* fortRecord = MapDisplayTable::GetBuildingData(80);
    EXPECT_EQ(cityRecord->GetBuildingRecord(), realms_.cityA);
    EXPECT_EQ(fortRecord->GetBuildingRecord(), fort);
    // The record passes these questions on to the live building, where the permanent trade flag
    // set above answers as the first mark. The fort has none.
    EXPECT_EQ(cityRecord->GetRecordFirstMark(), 1);
    EXPECT_EQ(fortRecord->GetRecordFirstMark(), 0);
    EXPECT_EQ(cityRecord->GetRecordIsKeyPersonCity(), realms_.cityA->IsKeyPersonCity());
    EXPECT_EQ(cityRecord->GetRecordSpecialCity(), realms_.cityA->GetTrainingCategory());
    // A building that is not a city has no such category and gives -1, so 0 stays free as a real
    // answer.
    EXPECT_EQ(fortRecord->GetRecordSpecialCity(), -1);

    // The live building gone (its garrison unused): no marks, though its
    // flag word still holds the first.
    realms_.cityA->Garrison().SetState(0);
    // The table is deliberately not refreshed after this, so the record still has the city's
    // number and must find out for itself, at each question, that the city is no longer valid.
    ASSERT_FALSE(IsValidData(realms_.cityA));
    EXPECT_EQ(cityRecord->GetRecordFirstMark(), 0);
    EXPECT_EQ(cityRecord->GetRecordIsKeyPersonCity(), 0);
    EXPECT_EQ(cityRecord->GetRecordSpecialCity(), -1);
}

}  // namespace
