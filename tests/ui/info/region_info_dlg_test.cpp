// The information windows of regional buildings and cities: the garrison
// lines and their formats, the morale line without soldiers, the city's
// second tag, the map picture, the buttons and their explanations, and the
// pressed button that ends the window.

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/ui/info_window_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/info/chiiki_building_info_dlg.h"
#include "ui/info/city_info_dlg.h"

using namespace infotest;

namespace {

// Builds an expected line text for values that are read from a record and so cannot be written out
// as a literal. With "%4d/%4d" the numbers 300 and 1000 give " 300/1000". The buffer cuts the
// result at 31 characters, so a longer format would compare against a shortened text.
std::string Pair(const char* format, int value, int limit) {
    char text[32];
    std::snprintf(text, sizeof text, format, value, limit);
    return text;
}

// Gives the tests one building tied to cityA whose soldiers, reserve and morale all differ (1234,
// 56, 77), so a line that read the wrong one of them would show a different number.
class RegionInfoTest : public InfoWindowTest {
protected:
    // The base set-up has to come first, since the building is added to the world in realms_ and
    // takes cityA as its city.
    void SetUp() override {
        InfoWindowTest::SetUp();
        building_ = realms_.world.AddBuilding(50, realms_.a, 1, 3, 1, 1234);
        building_->SetCity(realms_.cityA);
        building_->SetGarrisonReserveSoldiers(56, 0);
        building_->Garrison().SetMorale(77);
    }

    // A list of the records, in order.
    static CKeldDataList ListOf(std::initializer_list<CGameData*> records) {
        // The order given here fixes the row numbers: the command kFirstRowId + n shows the record
        // at position n, counted from zero. The windows are handed the list's address, so each
        // test keeps the list in a named local declared before the window.
        CKeldDataList list;
        for (CGameData* record : records) {
            list.AddTail(record);
        }
        return list;
    }

    // Points at the record that the world hands out in SetUp; the fixture does not delete it.
    CChiikiBuildingData* building_ = nullptr;
};

// ---- Lines -----------------------------------------------------------------------------------

TEST_F(RegionInfoTest, GarrisonLinesReadTheirFormatsAgainstTheBuildingsAndTheCitysScales) {
    const CKeldDataList buildings = ListOf({building_});
    CChiikiBuildingInfoDlg building(building_, &buildings);
    ASSERT_NE(building.Create(), 0);
    // The line count is asserted before single lines are read, because the expectations below pick
    // lines by number and a shifted layout would make them compare the wrong ones.
    ASSERT_EQ(building.GetLineCount(), 16);
    // Soldier counts are padded to six places, so 1234 gets two leading blanks. A building's scale
    // ends at 250000, a city's at 500000 further down.
    EXPECT_EQ(ValueGlyphs(building, 9), GlyphsOf("  1234/250000"));
    EXPECT_EQ(ValueGlyphs(building, 10), GlyphsOf("    56/250000"));
    EXPECT_EQ(ValueGlyphs(building, 11), GlyphsOf(" 77/100"));
    // The fixture sets no durability, so both halves of the expected text are read back from the
    // building.
    EXPECT_EQ(ValueGlyphs(building, 12),
              GlyphsOf(Pair("%4d/%4d", building_->GetDurability(), building_->GetMaxDurability())));

    CCityData& city = *realms_.cityA;
    city.SetGarrisonReserveSoldiers(20, 0);
    city.Garrison().SetMorale(88);
    // No maximum is set for public order, and its line still reads against 1000. Commerce and
    // farming read against the maximum stored in the city, here 900 and 800.
    city.SetPublicOrder(300);
    city.SetCommerce(400);
    city.SetMaxCommerce(900);
    city.SetFarming(500);
    city.SetMaxFarming(800);
    city.SetMaxDurability(700);
    const CKeldDataList cities = ListOf({&city});
    CCityInfoDlg window(&city, &cities);
    ASSERT_NE(window.Create(), 0);
    ASSERT_EQ(window.GetLineCount(), 22);
    EXPECT_EQ(ValueGlyphs(window, 9), GlyphsOf(" 300/1000"));
    // The limit is padded like the value, which puts a blank before the three digits of 900.
    EXPECT_EQ(ValueGlyphs(window, 10), GlyphsOf(" 400/ 900"));
    EXPECT_EQ(ValueGlyphs(window, 11), GlyphsOf(" 500/ 800"));
    EXPECT_EQ(ValueGlyphs(window, 12), GlyphsOf(Pair("%4d/%4d", city.GetDurability(), 700)));
    EXPECT_EQ(ValueGlyphs(window, 13), GlyphsOf(" 88/100"));
    // The 1000 soldiers are not set in this test, they come with cityA. The 20 one line further
    // down are the reserve set above.
    EXPECT_EQ(ValueGlyphs(window, 17), GlyphsOf("  1000/500000"));
    EXPECT_EQ(ValueGlyphs(window, 18), GlyphsOf("    20/500000"));
    // A line of the code's own text.
    std::string area;
    city.GetParamText(area, 19);
    EXPECT_EQ(ValueGlyphs(window, 0), GlyphsOf(area));
}

// Stepping from a garrison with soldiers to one without: the morale line
// falls back to the code's own text instead of keeping the old count.
TEST_F(RegionInfoTest, AGarrisonWithoutSoldiersShowsTheCodesOwnTextOnTheMoraleLine) {
    // The last argument is the soldier count. The fixture's building passes 1234 there, this one
    // passes 0, and the assertion below confirms it before the test relies on it.
    CChiikiBuildingData* empty = realms_.world.AddBuilding(51, realms_.a, 1, 4, 1, 0);
    ASSERT_EQ(empty->GetSoldiers(), 0);
    std::string none;
    empty->GetParamText(none, 5);
    // If the fallback text had no glyphs, a morale line that was merely wiped would pass the
    // comparison below.
    ASSERT_FALSE(GlyphsOf(none).empty());

    // The building with soldiers comes first, so its " 77/100" is already on the line when the
    // window steps on, and a line left unrefreshed would be caught.
    const CKeldDataList buildings = ListOf({building_, empty});
    CChiikiBuildingInfoDlg building(building_, &buildings);
    ASSERT_NE(building.Create(), 0);
    ASSERT_EQ(ValueGlyphs(building, 11), GlyphsOf(" 77/100"));
    Command(building, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(building.GetRecord(), empty);
    EXPECT_EQ(ValueGlyphs(building, 11), GlyphsOf(none));
    // A count of zero leaves the soldier line in its number format; of the two lines read here,
    // only morale changes to a text.
    EXPECT_EQ(ValueGlyphs(building, 9), GlyphsOf("     0/250000"));

    // The city window gets the same check, with cityB emptied by hand and cityA given the morale
    // to step away from.
    realms_.cityB->SetGarrisonSoldiers(0, 0);
    realms_.cityA->Garrison().SetMorale(77);
    std::string cityNone;
    // Read after the soldiers are removed, so that it is the text for the empty garrison.
    realms_.cityB->GetParamText(cityNone, 5);
    const CKeldDataList cities = ListOf({realms_.cityA, realms_.cityB});
    CCityInfoDlg city(realms_.cityA, &cities);
    ASSERT_NE(city.Create(), 0);
    ASSERT_EQ(ValueGlyphs(city, 13), GlyphsOf(" 77/100"));
    Command(city, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(city.GetRecord(), realms_.cityB);
    EXPECT_EQ(ValueGlyphs(city, 13), GlyphsOf(cityNone));
}

// The labels come from the record shown first: a city's stay while the
// player steps on to a building. A record of another class is not shown.
TEST_F(RegionInfoTest, TheBuildingWindowShowsCitiesAndKeepsTheFirstRecordsLabels) {
    // Rows 0 and 1 hold a city and a building, which this window shows. The record appended at row
    // 2 is neither.
    CKeldDataList list = ListOf({realms_.cityA, building_});
    list.AddTail(realms_.a);
    CChiikiBuildingInfoDlg window(realms_.cityA, &list);
    ASSERT_NE(window.Create(), 0);
    EXPECT_EQ(window.GetRecord(), realms_.cityA) << "a city is a regional building";
    std::string cityLabel;
    std::string buildingLabel;
    realms_.cityA->ParamLabelText(19, cityLabel);
    building_->ParamLabelText(19, buildingLabel);
    // With equal labels the check after the step could not tell a kept label from a refreshed one.
    ASSERT_NE(cityLabel, buildingLabel);
    EXPECT_EQ(Glyphs(window.GetLabel(0)), GlyphsOf(cityLabel));
    Command(window, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(window.GetRecord(), building_);
    EXPECT_EQ(Glyphs(window.GetLabel(0)), GlyphsOf(cityLabel));
    Command(window, CInfoDlg::kFirstRowId + 2);
    // Choosing the row of the foreign record leaves the window with no record at all rather than
    // with the previous one, and ShowRecord then reports 0.
    EXPECT_EQ(window.GetRecord(), nullptr);
    EXPECT_EQ(window.ShowRecord(), 0);
}

// ---- Header ----------------------------------------------------------------------------------

TEST_F(RegionInfoTest, ACityWithoutTagNumberHasNoSecondTagAndABarTenCharactersShorter) {
    // The test depends on this difference between the two cities: cityA has a training category
    // and cityB has -1, which stands for none.
    ASSERT_NE(realms_.cityA->GetTrainingCategory(), -1);
    ASSERT_EQ(realms_.cityB->GetTrainingCategory(), -1);
    const CKeldDataList cities = ListOf({realms_.cityA, realms_.cityB});
    CCityInfoDlg window(realms_.cityA, &cities);
    ASSERT_NE(window.Create(), 0);
    // The width for the tagged city serves as the measure, so the later checks compare against it
    // and need no absolute number.
    const int tagged = HeaderBarWidth(window);
    ASSERT_GT(tagged, 0);
    EXPECT_NE(ObjectShowing(window, 114), nullptr);
    // Picture 115 belongs to the second tag and is missing for cityB, while 114 is there for both
    // cities.
    const CVisualObject* second = ObjectShowing(window, 115);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x_, window.GetTagPosition(1).x + 72);
    EXPECT_FALSE(Glyphs(&window.GetTag(2)).empty()) << "the training";

    Command(window, CInfoDlg::kFirstRowId + 1);
    // Ten characters at a width of 12 each make the bar 120 narrower.
    EXPECT_EQ(HeaderBarWidth(window), tagged - 10 * 12);
    EXPECT_NE(ObjectShowing(window, 114), nullptr);
    EXPECT_EQ(ObjectShowing(window, 115), nullptr);
    EXPECT_TRUE(Glyphs(&window.GetTag(2)).empty());

    // Stepping back must restore the bar and the second tag, so neither may be lost for good after
    // a city without them.
    Command(window, CInfoDlg::kFirstRowId);
    EXPECT_EQ(HeaderBarWidth(window), tagged);
    EXPECT_NE(ObjectShowing(window, 115), nullptr);
}

// ---- The map ---------------------------------------------------------------------------------

TEST_F(RegionInfoTest, TheMapPictureFollowsTheRecordAndReplacesTheOldOne) {
    const CKeldDataList list = ListOf({building_, realms_.cityA});
    {
        // This window lives in its own block and is gone before the map service is set up below.
        // Without a map it still opens, but it has no snapshot.
        CChiikiBuildingInfoDlg window(building_, &list);
        ASSERT_NE(window.Create(), 0);
        EXPECT_EQ(window.GetSnapshot(), nullptr) << "no main map";
    }
    FakeMapView map;
    // Declared after the map and before the windows. Locals are destroyed in reverse order, so the
    // windows go first, then the registration, then the map it refers to.
    platform::ScopedService<IMainMapView> useMap(map);
    // Finds map pictures by their place and layer, since the window hands out just its current
    // snapshot. A count of 2 would mean that the previous record's picture was left behind.
    auto pictures = [](CInfoDlg& window) {
        int count = 0;
        for (CVisualObject* object : window.GetVisualObjectList()->GetObjects()) {
            count += object->x_ == 94 && object->y_ == 118 && object->layer_ == 6 ? 1 : 0;
        }
        return count;
    };
    CChiikiBuildingInfoDlg window(building_, &list);
    ASSERT_NE(window.Create(), 0);
    const CVisualObject* snapshot = window.GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetSprite()->GetWidth(), 512);
    EXPECT_EQ(snapshot->GetSprite()->GetHeight(), 256);
    const CIntPoint centre = building_->CenterPoint();
    // The fake map logs each request as centre x, centre y, width and height, and the last entry
    // belongs to the record shown now.
    EXPECT_EQ(map.asked.back(), (std::vector<int>{centre.x, centre.y, 512, 256}));
    Command(window, CInfoDlg::kFirstRowId + 1);
    const CIntPoint cityCentre = realms_.cityA->CenterPoint();
    EXPECT_EQ(map.asked.back(), (std::vector<int>{cityCentre.x, cityCentre.y, 512, 256}));
    EXPECT_EQ(pictures(window), 1);

    // The city window is put through the same step, from cityA to cityB.
    const CKeldDataList cities = ListOf({realms_.cityA, realms_.cityB});
    CCityInfoDlg city(realms_.cityA, &cities);
    ASSERT_NE(city.Create(), 0);
    Command(city, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(pictures(city), 1);
    ASSERT_NE(city.GetSnapshot(), nullptr);
    EXPECT_EQ(city.GetSnapshot()->GetSprite()->GetWidth(), 512);
}

// ---- Buttons ---------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    // The set-up for a case: unit adds a unit whose home is the place, officer adds a serving
    // officer to its garrison.
    bool unit;
    int order;  // the unit's order type
    bool officer;
    // The expected result: whether the button for units and the one for persons can be pressed.
    bool units;
    bool persons;
};

TEST_F(RegionInfoTest, BuildingAndCityButtonsFollowAwayUnitsAndPersons) {
    // Having a unit is not enough for the units button: order -1 leaves it off, while 38 and 52
    // turn it on.
    const ButtonCase cases[] = {
        {"nobody", false, -1, false, false, false},
        {"a unit at home", true, -1, false, false, false},
        {"a unit away on a field order", true, 38, false, true, false},
        {"a unit on the last field order", true, 52, false, true, false},
        {"an officer", false, -1, true, false, true},
    };
    int number = 60;
    int person = 100;
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool asCity : {false, true}) {
            SCOPED_TRACE(asCity ? "city" : "building");
            // Each pass gets a fresh record, so no unit or officer from an earlier case is
            // counted. Buildings take 60, 62 and so on up to 68; the first city has number 61 and
            // gets 3 + 61 % 40 = 24, the last 3 + 69 % 40 = 32.
            const int index = asCity ? 3 + number % 40 : number;
            ++number;
            CChiikiBuildingData* place =
                realms_.world.AddBuilding(index, realms_.b, asCity ? 0 : 1, 6, 2, 500);
            if (asCity) {
                // A city is entered as its own city. The cast relies on AddBuilding having
                // returned a city record for this index.
                place->SetCity(static_cast<CCityData*>(place));
            }
            if (c.unit) {
                CUnitData* unit = realms_.world.AddUnit(number, realms_.b, nullptr, 100, 7, 2);
                // The home ties the unit to the place under test; the order type set next decides
                // whether it counts as away.
                unit->SetHome(place);
                unit->SetOrderType(c.order, true);
            }
            if (c.officer) {
                place->Garrison().AddOfficer(realms_.world.AddPerson(person++, kStatusOfficer));
                // Makes sure the officer counts as serving, as the persons button is expected to
                // follow from that.
                ASSERT_GT(place->CountServingPersons(), 0);
            }
            const CKeldDataList list = ListOf({place});
            if (asCity) {
                CCityInfoDlg window(place, &list);
                ASSERT_NE(window.Create(), 0);
                // The city's button for buildings is on in every case, whatever units and persons
                // there are.
                EXPECT_NE(window.IsItemEnabled(CCityInfoDlg::kBuildingsId), 0);
                EXPECT_EQ(window.IsItemEnabled(CCityInfoDlg::kUnitsId) != 0, c.units);
                EXPECT_EQ(window.IsItemEnabled(CCityInfoDlg::kPersonsId) != 0, c.persons);
            } else {
                CChiikiBuildingInfoDlg window(place, &list);
                ASSERT_NE(window.Create(), 0);
                EXPECT_EQ(window.IsItemEnabled(CChiikiBuildingInfoDlg::kUnitsId) != 0, c.units);
                EXPECT_EQ(window.IsItemEnabled(CChiikiBuildingInfoDlg::kPersonsId) != 0, c.persons);
            }
        }
    }
}

// The explanation is chosen by the button's id and its state at the moment of asking: the units
// button gives 8249 while off and 8250 once on.
TEST_F(RegionInfoTest, ButtonsExplainByTheirStateAndCloseExplainsItself) {
    const CKeldDataList list = ListOf({realms_.cityB});
    CCityInfoDlg window(realms_.cityB, &list);
    ASSERT_NE(window.Create(), 0);
    ASSERT_EQ(window.IsItemEnabled(CCityInfoDlg::kUnitsId), 0);
    EXPECT_EQ(ExplanationOf(window, CCityInfoDlg::kUnitsId), StripGlyphs(8249));
    EXPECT_EQ(ExplanationOf(window, CCityInfoDlg::kBuildingsId), StripGlyphs(8248));
    // Switched by hand with the record unchanged, so the new explanation can come from the
    // button's state alone.
    window.EnableItem(CCityInfoDlg::kUnitsId, true);
    EXPECT_EQ(ExplanationOf(window, CCityInfoDlg::kUnitsId), StripGlyphs(8250));
    EXPECT_EQ(ExplanationOf(window, CInfoDlg::kCloseId), StripGlyphs(8253));
    window.EnableItem(CCityInfoDlg::kPersonsId, false);
    EXPECT_EQ(ExplanationOf(window, CCityInfoDlg::kPersonsId), StripGlyphs(8251));
}

// The scripted steps run inside DoModal, in the order they were pushed.
TEST_F(RegionInfoTest, AButtonEndsTheWindowWithItsIdAndTheRecordShownLast) {
    const CKeldDataList list = ListOf({building_, realms_.cityA});
    Scripted<CChiikiBuildingInfoDlg> window(building_, &list);
    // OnOK must leave the window open. If it ended it, the two later steps would not run and the
    // record would still be building_.
    window.script.push_back([](CInfoDlg& d) { d.OnOK(); });
    window.script.push_back([](CInfoDlg& d) { Command(d, CInfoDlg::kFirstRowId + 1); });
    window.script.push_back([](CInfoDlg& d) { Command(d, CChiikiBuildingInfoDlg::kPersonsId); });
    // A button ends the window with 1 and its id is kept for the caller; closing, further down,
    // gives 2 and a pressed id of 0.
    EXPECT_EQ(window.DoModal(), 1);
    EXPECT_EQ(window.GetPressedId(), CChiikiBuildingInfoDlg::kPersonsId);
    EXPECT_EQ(window.GetRecord(), realms_.cityA);

    Scripted<CCityInfoDlg> city(realms_.cityA, &list);
    city.script.push_back([](CInfoDlg& d) { Command(d, CInfoDlg::kCloseId); });
    EXPECT_EQ(city.DoModal(), 2);
    EXPECT_EQ(city.GetPressedId(), 0);
}

}  // namespace
