/*
 * Builds the info plates of buildings, barriers and units and checks their size, texts, icons and
 * gauges, then draws them and probes the screen pixel by pixel. Data runs one way: a small world
 * is set up, LoadFromBuilding or LoadFromUnit copies an object into a display record, Build turns
 * the record into a plate, and Draw puts the plate on the screen. A change meant to reach the
 * record must therefore come before the load, while a city's marks follow the city's state at the
 * time of Build. One fixture gives each icon and gauge background its own flat colour, so that one
 * pixel tells which picture lies there; the other draws with fonts alone to find where the texts
 * stand.
 */
#include "map/objects/map_info_dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/text_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_snapshots.h"
#include "tests/fixtures/small_world.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/font_fixture.h"
#include "tests/ui/shown_text.h"

namespace {

// The plate stands well inside the screen, because the checks also read pixels to the left of it
// and above it.
constexpr int kX = 300;
constexpr int kY = 200;
// The fill colour 0x808080 in 5-5-5 form: each byte 0x80 keeps its upper five bits, 16, and 16 <<
// 10 | 16 << 5 | 16 is 0x4210. No picture below may use this colour, or it could not be told from
// an untouched screen.
constexpr std::uint16_t kClearedGrey = 0x4210;

// City 0 offers training (a special city); city 5 does not.
constexpr int kTrainingCity = 0;
constexpr int kPlainCity = 5;
// The number is also the low part of the key from which the barrier's gauge pulse is expected to
// start.
constexpr int kBarrierNumber = 60;
constexpr int kBarrierType = 12;

// The 5-5-5 colour of each picture the plates draw, all different.
struct Picture {
    std::int32_t id;
    int width;
    int height;
    std::uint16_t colour;
};
// The sizes matter as well as the colours: a gauge background of 74 pixels ends at column 73, so
// it stays clear of the status icon at column 75, and that icon's 20 pixels end at column 94,
// before the emperor icon at 96.
constexpr Picture kPictures[] = {
    {CMapInfoBarDIB::kBackgroundPictures[0], 74, 10, 0x0842},
    {CMapInfoBarDIB::kBackgroundPictures[1], 74, 10, 0x1084},
    {CMapBuildingInfoDIB::kFlaggedCityPicture, 20, 20, 0x7C00},
    {CMapBuildingInfoDIB::kSpecialCityPicture, 20, 20, 0x03E0},
    {CMapBuildingInfoDIB::kEmperorPicture, 20, 20, 0x001F},
    {CMapUnitInfoDIB::kFlag20Picture, 12, 12, 0x7FE0},
    {CMapUnitInfoDIB::kFlag21Picture, 12, 12, 0x03FF},
    {CMapUnitInfoDIB::kOrderPicture, 8, 8, 0x7C1F},
};

// An id that is not in the table gives 0, which is neither a listed colour nor the cleared grey,
// so a check for such a picture fails on a bare screen instead of passing by chance.
std::uint16_t ColourOf(std::int32_t id) {
    for (const Picture& p : kPictures) {
        if (p.id == id) {
            return p.colour;
        }
    }
    return 0;
}

using keldtest::ShownText;

// Person 1 is the ruler and force 0 the owner of everything the helpers add; person 2 leads the
// unit, and the tests use person 9 for the emperor mark. The world lives for one whole test, so
// the cases of a table share it and each must set the state it relies on.
class MapInfoPlateTest : public BankTest {
protected:
    void SetUp() override {
        for (const Picture& p : kPictures) {
            Solid(p.id, p.width, p.height, p.colour);
        }
        for (const auto& kind : CMapInfoBarDIB::kFillPictures) {
            for (std::int32_t id : kind) {
                // The fill in the right half, as the gauge's window expects.
                CFrmBufElement* e = AddPicture(id, 16, 2 * CMapInfoBarDIB::kFillLength, 4);
                // A fatal assertion leaves only the function it stands in, but GoogleTest does not
                // run the test body after a fatal failure during SetUp, so no test goes on with
                // pictures missing.
                ASSERT_NE(e, nullptr);
                for (int y = 0; y < 4; ++y) {
                    for (int x = 0; x < 2 * CMapInfoBarDIB::kFillLength; ++x) {
                        StoreU16(e->Buffer().WritablePixelAddress(x, y),
                                 x < CMapInfoBarDIB::kFillLength ? 0 : 0x6318);
                    }
                }
            }
        }
        ruler_ = world_.AddPerson(1, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
    }

    void Solid(std::int32_t id, int width, int height, std::uint16_t colour) {
        CFrmBufElement* e = AddPicture(id, 16, width, height);
        ASSERT_NE(e, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                StoreU16(e->Buffer().WritablePixelAddress(x, y), colour);
            }
        }
    }

    // A city's display record, taken from the world.
    CKeldMapBuildingData& CityRecord(int number, int soldiers) {
        CChiikiBuildingData* city = world_.AddBuilding(number, force_, 0, 4, 4, soldiers);
        city->SetNameText("Keep");
        LoadFromBuilding(building_, city);
        return building_;
    }

    // The leader gets a fixed family and given name, since the plate's name text and the place of
    // the order mark both depend on the unit's name.
    CUnitData* AddUnit(int soldiers) {
        CPersonData* leader = world_.AddPerson(2, kStatusOfficer);
        leader->SetFamilyNameText("Ab");
        leader->SetGivenNameText("Cde");
        return world_.AddUnit(0, force_, leader, soldiers, 8, 8);
    }

    // Like the building record, there is one shared unit_, overwritten by each call; flags have to
    // be set on the unit before this is called.
    CKeldMapUnitData& UnitRecord(CUnitData* unit) {
        LoadFromUnit(unit_, unit);
        return unit_;
    }

    void DrawOnCleared(CDIB& plate) {
        // The whole screen is cleared, not just the plate's area, so that nothing from an earlier
        // case can satisfy a check or spoil one beside the plate.
        screen_.FillRect16(0, 0, 1024, 768, 0x808080);
        plate.Draw(kX, kY, kScreen);
    }

    // Picture |id| (-1: none) has its top left corner at (dx, dy) of the
    // plate drawn at (kX, kY): that pixel is the picture's colour and the
    // pixels left of it and above it are not. Without a picture the pixel
    // is left cleared.
    void ExpectPictureAt(std::int32_t id, int dx, int dy) const {
        SCOPED_TRACE(::testing::Message() << "picture " << id << " at " << dx << ", " << dy);
        if (id == -1) {
            EXPECT_EQ(ScreenAt(kX + dx, kY + dy), kClearedGrey);
            return;
        }
        EXPECT_EQ(ScreenAt(kX + dx, kY + dy), ColourOf(id));
        // A match at the point alone would also hold anywhere inside the picture. The two
        // neighbours prove that it is the corner: a picture one pixel too far left or too high
        // would still cover the point, but it would cover a neighbour too.
        EXPECT_NE(ScreenAt(kX + dx - 1, kY + dy), ColourOf(id));
        EXPECT_NE(ScreenAt(kX + dx, kY + dy - 1), ColourOf(id));
    }

    // Looks at the first run only, which is enough for texts of one colour. The check is not a
    // fatal one because GoogleTest allows those only in functions returning void; the -1 then
    // keeps the caller's comparison from reading an empty list.
    static int TextColour(const CKeldText& text) {
        const auto runs = text.GetRuns();
        EXPECT_FALSE(runs.empty());
        return runs.empty() ? -1 : runs.front().attributes & kRunColorMask;
    }

    fixtures::SmallWorld world_;
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CKeldMapBuildingData building_;
    CKeldMapUnitData unit_;
};

TEST_F(MapInfoPlateTest, ABuildingPlateShowsItsCountNameAndGaugesAndTakesTheCitysMarks) {
    struct Case {
        int city;
        bool tradePermanent;
        bool emperor;
        int width;
        std::int32_t status;
        std::int32_t emperorIcon;
    };
    // The flagged picture wins over the special city's when both apply, as the fourth row shows.
    // The width follows the rightmost icon: 75 + 20 = 95 with a status icon, 96 + 20 = 116 with
    // the emperor. The fifth row has no status icon and still expects 116, so the emperor icon
    // does not move into the free place.
    const Case cases[] = {
        {kPlainCity, false, false, 76, -1, -1},
        {kPlainCity, true, false, 95, CMapBuildingInfoDIB::kFlaggedCityPicture, -1},
        {kTrainingCity, false, false, 95, CMapBuildingInfoDIB::kSpecialCityPicture, -1},
        {kTrainingCity, true, false, 95, CMapBuildingInfoDIB::kFlaggedCityPicture, -1},
        {kPlainCity, false, true, 116, -1, CMapBuildingInfoDIB::kEmperorPicture},
        {kTrainingCity, true, true, 116, CMapBuildingInfoDIB::kFlaggedCityPicture,
         CMapBuildingInfoDIB::kEmperorPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.city << " " << c.tradePermanent << c.emperor);
        CKeldMapBuildingData& record = CityRecord(c.city, 1200);
        CCityData* city = GetCityData(c.city);
        // Set after the record was loaded, yet expected on the plate: Build has to take the marks
        // from the city as it is now.
        city->SetRawCityFlags(c.tradePermanent ? CCityData::kFlagTradePermanent : 0);
        if (c.emperor) {
            CPersonData* keyPerson = world_.AddPerson(9, kStatusOfficer);
            // A garrison officer with this key is what makes the plate show the emperor icon; his
            // rank here is that of an ordinary officer.
            keyPerson->SetKey(563);
            city->Garrison().AddOfficer(keyPerson);
        } else {
            // Persons outlive a case, so one left over from an earlier row is cleared. In the
            // present order the rows with the emperor come last.
            GetPersonData(9)->Clear();
        }
        CMapBuildingInfoDIB plate;
        ASSERT_EQ(plate.Build(&record), 1);
        EXPECT_EQ(plate.GetWidth(), c.width);
        EXPECT_EQ(plate.GetHeight(), 55);
        EXPECT_EQ(plate.GetStatusIcon(), c.status);
        EXPECT_EQ(plate.GetEmperorIcon(), c.emperorIcon);
        EXPECT_EQ(ShownText(plate.GetCountText()), "1200");
        EXPECT_EQ(ShownText(plate.GetNameText()), "Keep");

        DrawOnCleared(plate);
        ExpectPictureAt(c.status, 75, 17);
        ExpectPictureAt(c.emperorIcon, 96, 17);
        ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kDurability], 0, 16);
        ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kMorale], 0, 29);
    }
}

TEST_F(MapInfoPlateTest, ABuildingPlateFillsItsGaugesFromTheRecordAndPulsesByItsKey) {
    struct Case {
        int soldiers;
        int morale;
        int durability;
        int moraleFill;
        int durabilityFill;
    };
    // Durability against a maximum of 100.
    const Case cases[] = {
        {500, 100, 100, 68, 68},
        {500, 50, 19, 34, 13},
        {0, 80, 40, 0, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.soldiers << " " << c.morale << " " << c.durability);
        CChiikiBuildingData* city = world_.AddBuilding(kPlainCity, force_, 0, 4, 4, c.soldiers);
        GetCityData(kPlainCity)->SetMaxDurability(100);
        city->Garrison().SetMorale(c.morale);
        city->SetDurability(c.durability);
        // Loaded only now, because the gauges are filled from the record and it has to hold the
        // morale and durability set above. The next check makes sure that the maximum arrived too.
        LoadFromBuilding(building_, city);
        ASSERT_EQ(building_.GetMaxDurability(), 100);
        CMapBuildingInfoDIB plate;
        ASSERT_EQ(plate.Build(&building_), 1);
        EXPECT_EQ(plate.GetMoraleGauge().GetFillLength(), c.moraleFill)
            << "no soldiers show no morale";
        EXPECT_EQ(plate.GetDurabilityGauge().GetFillLength(), c.durabilityFill);
        EXPECT_EQ(plate.GetDurabilityGauge().GetPictureId(),
                  CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kDurability]);
        // The display key holds 20 in its upper half for a building and the building's number in
        // the lower. For city 5 that is 1310725, and times 11 it is 14417975. The gauges blend by
        // the pulse modulo 8, here 7, while city 6 would start at 2, so neighbours do not pulse in
        // step.
        EXPECT_EQ(plate.GetMoraleGauge().GetPulse(), (20 << 16 | kPlainCity) * 11);
        plate.UpdateGauges(5);
        EXPECT_EQ(plate.GetMoraleGauge().GetPulse(), (20 << 16 | kPlainCity) * 11 + 5);
        EXPECT_EQ(plate.GetDurabilityGauge().GetPulse(), (20 << 16 | kPlainCity) * 11 + 5);
    }
}

TEST_F(MapInfoPlateTest, ABuildingThatIsGoneShowsNoMarksOnAPlainPlate) {
    CKeldMapBuildingData& record = CityRecord(kTrainingCity, 300);
    CCityData* city = GetCityData(kTrainingCity);
    city->SetRawCityFlags(CCityData::kFlagTradePermanent);
    CPersonData* keyPerson = world_.AddPerson(9, kStatusOfficer);
    keyPerson->SetKey(563);
    city->Garrison().AddOfficer(keyPerson);
    CMapBuildingInfoDIB plate;
    ASSERT_EQ(plate.Build(&record), 1);
    // The first build must really give the widest plate with both marks, otherwise the narrow
    // plate after the second build would not prove that they were dropped.
    ASSERT_EQ(plate.GetWidth(), CMapBuildingInfoDIB::kEmperorWidth);

    // The display record still holds the building as it was shown.
    city->SetIndex(-1);
    ASSERT_EQ(plate.Build(&record), 1);
    EXPECT_EQ(plate.GetWidth(), CMapBuildingInfoDIB::kPlainWidth);
    EXPECT_EQ(plate.GetStatusIcon(), -1);
    EXPECT_EQ(plate.GetEmperorIcon(), -1);
    EXPECT_EQ(ShownText(plate.GetCountText()), "300");
    DrawOnCleared(plate);
    ExpectPictureAt(-1, 75, 17);
    ExpectPictureAt(-1, 96, 17);
}

TEST_F(MapInfoPlateTest, ABarrierPlateShowsItsDurabilityOverItsName) {
    CChiikiBuildingData* barrier =
        world_.AddBuilding(kBarrierNumber, force_, kBarrierType, 6, 6, 200);
    barrier->SetNameText("Wall");
    LoadFromBuilding(building_, barrier);
    CMapBarrierInfoDIB plate;
    ASSERT_EQ(plate.Build(&building_), 1);
    EXPECT_EQ(plate.GetWidth(), 76);
    EXPECT_EQ(plate.GetHeight(), 33);
    EXPECT_EQ(ShownText(plate.GetNameText()), "Wall");
    EXPECT_EQ(plate.GetNameText().GetFont(), 0);
    EXPECT_EQ(TextColour(plate.GetNameText()), CMapInfoDIB::kTextColour);
    // The expected fill is worked out from the record's own values, so this holds whatever
    // durability the world gives a new barrier.
    EXPECT_EQ(plate.GetDurabilityGauge().GetFillLength(),
              CMapInfoBarDIB::FillLength(building_.GetDurability(), building_.GetMaxDurability()));
    EXPECT_EQ(plate.GetDurabilityGauge().GetPulse(), (20 << 16 | kBarrierNumber) * 11);
    plate.UpdateGauges(2);
    EXPECT_EQ(plate.GetDurabilityGauge().GetPulse(), (20 << 16 | kBarrierNumber) * 11 + 2);

    DrawOnCleared(plate);
    ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kDurability], 0, 0);
    // The gauge covers rows 0 to 9 and the name starts at row 17, so row 16 lies in the gap
    // between them.
    EXPECT_EQ(ScreenAt(kX, kY + 16), kClearedGrey) << "the gauge ends above the name";
}

TEST_F(MapInfoPlateTest, ABuildingWithoutANameStillGetsItsPlates) {
    CChiikiBuildingData* barrier =
        world_.AddBuilding(kBarrierNumber, force_, kBarrierType, 6, 6, 200);
    barrier->SetNameText("");
    LoadFromBuilding(building_, barrier);
    ASSERT_EQ(building_.GetNameText(), "");
    CMapBarrierInfoDIB barrierPlate;
    CMapBuildingInfoDIB buildingPlate;
    ASSERT_EQ(barrierPlate.Build(&building_), 1);
    // A building plate also accepts a barrier's record: the two plate classes differ in layout,
    // not in the kind of record they take.
    ASSERT_EQ(buildingPlate.Build(&building_), 1);
    EXPECT_EQ(ShownText(barrierPlate.GetNameText()), "");
    EXPECT_EQ(ShownText(buildingPlate.GetCountText()), "200");
    DrawOnCleared(barrierPlate);
    ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kDurability], 0, 0);
    DrawOnCleared(buildingPlate);
    ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kMorale], 0, 29);
}

TEST_F(MapInfoPlateTest, AHiddenPlateDrawsNothing) {
    CKeldMapBuildingData& building = CityRecord(kPlainCity, 100);
    CKeldMapUnitData& unit = UnitRecord(AddUnit(100));
    CMapBuildingInfoDIB buildingPlate;
    CMapBarrierInfoDIB barrierPlate;
    CMapUnitInfoDIB unitPlate;
    ASSERT_EQ(buildingPlate.Build(&building), 1);
    ASSERT_EQ(barrierPlate.Build(&building), 1);
    ASSERT_EQ(unitPlate.Build(&unit), 1);
    for (CMapInfoDIB* plate :
         std::initializer_list<CMapInfoDIB*>{&buildingPlate, &barrierPlate, &unitPlate}) {
        // Set after Build, so the plates have their size and contents and only the flag can keep
        // them from drawing.
        plate->SetDrawFlags(kDrawHidden);
        DrawOnCleared(*plate);
        for (int y = 0; y < plate->GetHeight(); ++y) {
            for (int x = 0; x < plate->GetWidth(); ++x) {
                // A fatal check, so that a plate drawn by mistake is reported once and not for
                // each of its thousands of pixels.
                ASSERT_EQ(ScreenAt(kX + x, kY + y), kClearedGrey) << x << ", " << y;
            }
        }
    }
}

TEST_F(MapInfoPlateTest, AUnitPlateShowsCountNameMoraleAndItsMarks) {
    struct Case {
        std::uint32_t flags;
        bool playerForce;
        std::int32_t status;
        std::int32_t order;
    };
    // With both the construction and the transport flag the construction picture wins. The order
    // mark needs its flag and an owner that is the player's force: the first row has only the
    // owner and the fifth only the flag, and neither shows it.
    const Case cases[] = {
        {0, true, -1, -1},
        {CUnitData::kFlagConstruction, false, CMapUnitInfoDIB::kFlag20Picture, -1},
        {CUnitData::kFlagTransport, false, CMapUnitInfoDIB::kFlag21Picture, -1},
        {CUnitData::kFlagConstruction | CUnitData::kFlagTransport, false,
         CMapUnitInfoDIB::kFlag20Picture, -1},
        {CMapUnitInfoDIB::kOrderMarkFlag, false, -1, -1},
        {CMapUnitInfoDIB::kOrderMarkFlag, true, -1, CMapUnitInfoDIB::kOrderPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.flags << " " << c.playerForce);
        CUnitData* unit = AddUnit(2500);
        unit->SetFlags(c.flags, true);
        if (c.playerForce) {
            fixtures::SmallWorld::MakePlayerForce(force_);
        }
        // Guards both directions: a player force left over from an earlier row would make the
        // order mark appear where a row expects none.
        ASSERT_EQ(GetGameState().GetPlayerForce() != nullptr, c.playerForce);
        CKeldMapUnitData& record = UnitRecord(unit);
        CMapUnitInfoDIB plate;
        ASSERT_EQ(plate.Build(&record), 1);
        EXPECT_EQ(plate.GetWidth(), 76);
        EXPECT_EQ(plate.GetHeight(), 47);
        EXPECT_EQ(ShownText(plate.GetCountText()), "2500");
        const std::string name = record.GetNameText();
        EXPECT_EQ(ShownText(plate.GetNameText()), name);
        // The length is in bytes, and the order mark is placed by it at 8 pixels a byte: a name of
        // five bytes puts the mark at column 40.
        EXPECT_EQ(plate.GetNameLength(), static_cast<int>(name.size()));
        EXPECT_EQ(plate.GetStatusIcon(), c.status);
        EXPECT_EQ(plate.GetOrderIcon(), c.order);
        EXPECT_EQ(plate.GetMoraleGauge().GetFillLength(), CMapInfoBarDIB::kFillLength);
        // Units have 21 in the upper half of the key where buildings have 20, so a unit and a
        // building with the same number get different pulses.
        EXPECT_EQ(plate.GetMoraleGauge().GetPulse(), (21 << 16 | 0) * 11);

        DrawOnCleared(plate);
        ExpectPictureAt(c.status, 2, 0);
        // The order mark stands right after the name's last byte.
        ExpectPictureAt(c.order, plate.GetNameLength() * 8, 31);
        ExpectPictureAt(CMapInfoBarDIB::kBackgroundPictures[CMapInfoBarDIB::kMorale], 0, 20);
        if (c.playerForce) {
            // Undoes MakePlayerForce for this row, so that the next one starts without a player
            // force.
            GetGameState().PopPlayerForce();
        }
    }
}

TEST_F(MapInfoPlateTest, AUnitWithoutSoldiersShowsAnEmptyMoraleGauge) {
    CUnitData* unit = AddUnit(0);
    CMapUnitInfoDIB plate;
    ASSERT_EQ(plate.Build(&UnitRecord(unit)), 1);
    // The unit must have morale of its own, or the empty gauge would not show that the missing
    // soldiers are the cause. It reads unit_, which UnitRecord filled for the Build above.
    ASSERT_GT(unit_.GetMorale(), 0);
    EXPECT_EQ(plate.GetMoraleGauge().GetFillLength(), 0);
    // The low stage tells an empty gauge from one without a maximum: 0 of 100 gives the low stage,
    // but 0 of 0 gives the high one.
    EXPECT_EQ(plate.GetMoraleGauge().GetStage(), CMapInfoBarDIB::kStageLow);
    EXPECT_EQ(ShownText(plate.GetCountText()), "0");
}

// Build takes any kind of record through the common base and answers 0 for one that its plate
// cannot show. The base class has no layout of its own and refuses both kinds.
TEST_F(MapInfoPlateTest, ARecordOfAnotherKindOrNoneGivesNoPlate) {
    CKeldMapBuildingData& building = CityRecord(kPlainCity, 100);
    CKeldMapUnitData& unit = UnitRecord(AddUnit(100));
    CMapInfoDIB base;
    CMapBuildingInfoDIB buildingPlate;
    CMapBarrierInfoDIB barrierPlate;
    CMapUnitInfoDIB unitPlate;
    EXPECT_EQ(base.Build(&building), 0);
    EXPECT_EQ(base.Build(&unit), 0);
    EXPECT_EQ(buildingPlate.Build(&unit), 0);
    EXPECT_EQ(barrierPlate.Build(&unit), 0);
    EXPECT_EQ(unitPlate.Build(&building), 0);
    for (CMapInfoDIB* plate :
         std::initializer_list<CMapInfoDIB*>{&base, &buildingPlate, &barrierPlate, &unitPlate}) {
        EXPECT_EQ(plate->Build(nullptr), 0);
        EXPECT_EQ(plate->GetWidth(), 0) << "nothing was made";
    }
}

TEST_F(MapInfoPlateTest, HighlightRecoloursTheTextsAndOutlivesARebuild) {
    CKeldMapBuildingData& building = CityRecord(kPlainCity, 100);
    CKeldMapUnitData& unit = UnitRecord(AddUnit(100));
    CMapBuildingInfoDIB buildingPlate;
    CMapBarrierInfoDIB barrierPlate;
    CMapUnitInfoDIB unitPlate;
    // The text pointers are taken before the first Build and used after the second, so a plate has
    // to refill its text objects in place and not replace them.
    struct Plate {
        CMapInfoDIB* plate;
        const CKeldMapData* record;
        std::vector<const CKeldText*> texts;
    };
    const Plate plates[] = {
        {&buildingPlate, &building, {&buildingPlate.GetCountText(), &buildingPlate.GetNameText()}},
        {&barrierPlate, &building, {&barrierPlate.GetNameText()}},
        {&unitPlate, &unit, {&unitPlate.GetCountText(), &unitPlate.GetNameText()}},
    };
    for (const Plate& p : plates) {
        ASSERT_EQ(p.plate->Build(p.record), 1);
        for (const CKeldText* text : p.texts) {
            EXPECT_EQ(TextColour(*text), CMapInfoDIB::kTextColour);
        }
        // No Build follows before the check: the highlight must recolour the texts that already
        // exist. The later rebuild then checks that the plate remembers the setting when it makes
        // its texts anew.
        p.plate->SetHighlight(true);
        for (const CKeldText* text : p.texts) {
            EXPECT_EQ(TextColour(*text), CMapInfoDIB::kHighlightColour);
        }
        ASSERT_EQ(p.plate->Build(p.record), 1);
        for (const CKeldText* text : p.texts) {
            EXPECT_EQ(TextColour(*text), CMapInfoDIB::kHighlightColour) << "after a rebuild";
        }
        p.plate->SetHighlight(false);
        for (const CKeldText* text : p.texts) {
            EXPECT_EQ(TextColour(*text), CMapInfoDIB::kTextColour);
        }
    }
}

// The plates' texts drawn with the game's fonts loaded and no picture in
// the bank, so that only the texts reach the screen.
class MapInfoPlateTextTest : public FontTest {
protected:
    // The font fixture brings no world, so the ruler and the force are set up here as in the other
    // fixture.
    void SetUp() override {
        CPersonData* ruler = world_.AddPerson(1, kStatusRuler);
        force_ = world_.AddForce(0, ruler);
    }

    fixtures::SmallWorld world_;
    CForceData* force_ = nullptr;
};

TEST_F(MapInfoPlateTextTest, ThePlatesTextsStandAtTheirPlacesOnThePlate) {
    // A text's box on the plate: its first glyph's cell starts at (x, top),
    // and its rows end at bottom.
    struct Box {
        // Relative to the plate's top left corner; bottom is the first row no longer in the box.
        int x;
        int top;
        int bottom;
    };
    CChiikiBuildingData* city = world_.AddBuilding(kPlainCity, force_, 0, 4, 4, 1200);
    city->SetNameText("Keep");
    CKeldMapBuildingData building;
    LoadFromBuilding(building, city);
    CPersonData* leader = world_.AddPerson(2, kStatusOfficer);
    leader->SetFamilyNameText("Ab");
    leader->SetGivenNameText("Cde");
    CKeldMapUnitData unit;
    LoadFromUnit(unit, world_.AddUnit(0, force_, leader, 2500, 8, 8));
    CMapBuildingInfoDIB buildingPlate;
    CMapBarrierInfoDIB barrierPlate;
    CMapUnitInfoDIB unitPlate;
    ASSERT_EQ(buildingPlate.Build(&building), 1);
    ASSERT_EQ(barrierPlate.Build(&building), 1);
    ASSERT_EQ(unitPlate.Build(&unit), 1);
    struct Case {
        const char* plate;
        CMapInfoDIB* drawn;
        std::vector<Box> texts;
    };
    // "%7d" of a four-digit count starts after three blank cells of 8.
    const Case cases[] = {
        {"building", &buildingPlate, {{16 + 24, 0, 16}, {0, 39, 55}}},
        {"barrier", &barrierPlate, {{0, 17, 17 + 24}}},
        {"unit", &unitPlate, {{16 + 24, 4, 20}, {0, 31, 47}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        screen_.FillRect16(0, 0, 1024, 768, 0x808080);
        c.drawn->Draw(kX, kY, kScreen);
        // INT_MAX stands for a text with no pixel found, so one that was not drawn fails the upper
        // bound below.
        std::vector<int> leftmost(c.texts.size(), INT_MAX);
        // The window reaches 8 pixels beyond the plate to the left and above, and past the largest
        // plate, 116 by 55, on the other sides, so stray pixels around it are seen too.
        for (int y = kY - 8; y < kY + 64; ++y) {
            for (int x = kX - 8; x < kX + 128; ++x) {
                if (ScreenAt(x, y) == kClearedGrey) {
                    continue;
                }
                bool inBox = false;
                for (std::size_t t = 0; t < c.texts.size(); ++t) {
                    const Box& box = c.texts[t];
                    // Only the rows decide which text a pixel belongs to. That works because the
                    // boxes of one plate do not overlap in height, such as 0 to 16 and 39 to 55
                    // for the building; the columns are checked afterwards through the leftmost
                    // pixel.
                    if (y >= kY + box.top && y < kY + box.bottom) {
                        inBox = true;
                        leftmost[t] = std::min(leftmost[t], x - kX);
                    }
                }
                ASSERT_TRUE(inBox) << "drawn at " << x - kX << ", " << y - kY;
            }
        }
        for (std::size_t t = 0; t < c.texts.size(); ++t) {
            SCOPED_TRACE(t);
            // The first glyph's ink lies in its cell.
            EXPECT_GE(leftmost[t], c.texts[t].x);
            // A glyph may leave blank columns at the left of its cell, so any column of the 8 is
            // accepted. For the building's count that is 40 to 47; a count padded by one cell more
            // or less would fall outside.
            EXPECT_LT(leftmost[t], c.texts[t].x + 8);
        }
    }
}

}  // namespace
