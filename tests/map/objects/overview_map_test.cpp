// The overview map: where its marks stand in the panel's mode and in the
// list modes, the region palette it recolours, its choices over a list's
// rows, the pointer's hover and name tag, the layers it shows and hides,
// and the small map the map screen gives a list dialog.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "map/objects/overview_map.h"
#include "map/objects/small_map_marks.h"
#include "map/objects/small_map_panel.h"
#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/lists/city_list_dlg.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/list_row_array.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::TestKeldDlg;

namespace {

// The two palette records play opposite parts. The fixture fills 249 as the source of the force
// colours, while 40 is the record the map rewrites and the tests read back. A pixel of a region
// picture holds its entry in palette 40.
constexpr int kForcePalette = 249;
constexpr int kRegionPalette = 40;
constexpr int kMarkSize = 8;

// Gives each test a window and the pictures the map draws, as plain 8-bit bitmaps of known size,
// so that mark positions and region hits come down to arithmetic. The maps put on window_ are made
// inside the tests, so they are gone before it is.
class OverviewMapTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Force colour c is entry c + 1: red c, green 100, blue 200.
        PaletteRecord* forces = GetPaletteRecord(kForcePalette);
        // Entry 0 belongs to no colour: k - 1 wraps to 255 there. Colour 3 reads entry 4 and gets
        // red 3, so red alone tells a test which force colour a region took.
        for (int k = 0; k < 256; ++k) {
            forces->colors[k] = {static_cast<std::uint8_t>(k - 1), 100, 200, 128};
        }
        // The backgrounds cover their whole picture.
        AddSolid(1163, 800, 400, 1);
        AddSolid(1167, 600, 500, 1);
        // The region pictures: city c's region is a 40 x 40 square of
        // value c + 1 at (100 + 50 c, 300); the rest is 0.
        for (const int id : {1161, 1165}) {
            CFrmBufElement* regions = AddSolid(id, id == 1161 ? 800 : 600, 500, 0);
            // City 1 gets value 2 over x 150 to 189 and y 300 to 339, and ten columns of 0 follow
            // before city 2 starts at x 200. The hover cases of the force list point five pixels
            // inside these squares, so moving a square here means moving those cases too.
            for (int city = 0; city < 6; ++city) {
                PaintRegion(regions, 100 + 50 * city, 300, city + 1);
            }
            // The optional city's value is 46. It is painted although the city is often closed, so
            // that a test can point at a real region value that must still answer nothing, which
            // differs from pointing at 0.
            PaintRegion(regions, 450, 400, COverviewMap::kOptionalCity + 1);
        }
        AddSolid(1162, 800, 400, 0);
        AddSolid(1166, 600, 500, 0);
        AddSolid(1164, 40, 40, 1);
        AddSolid(1155, kMarkSize, kMarkSize, 1);
        // The marks of every colour index: list marks in four rows, panel
        // marks in one, unit marks.
        for (int colour = 0; colour <= 51; ++colour) {
            // Colours 0 to 49 are the forces', 50 stands for no force and 51 for a list mark
            // without a force colour. The facility ids meet the city ids at the end, 999 + 51
            // being 1050 + 0; both are solid squares of one size and value, so either registration
            // serves.
            AddSolid(1103 + colour, kMarkSize, 4 * kMarkSize, 1);
            AddSolid(1050 + colour, kMarkSize, kMarkSize, 1);
            AddSolid(999 + colour, kMarkSize, kMarkSize, 1);
            AddSolid(1170 + colour, kMarkSize, kMarkSize, 1);
        }
    }

    // Fills a picture with one palette index and ties it to the palette by passing the palette
    // record itself as the header. Returns null, with nothing drawn, when the bank hands out no
    // element; PaintRegion writes through the pointer it is given, so a caller that paints needs a
    // real one.
    CFrmBufElement* AddSolid(int id, int width, int height, int value,
                             int palette = kRegionPalette) {
        CFrmBufElement* e = RegisterImage({id, palette}, false);
        if (e == nullptr) {
            return nullptr;
        }
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(palette));
        e->Buffer().Create(header, width, height, nullptr, true);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *e->Buffer().WritablePixelAddress(x, y) = static_cast<std::uint8_t>(value);
            }
        }
        return e;
    }
    // Nothing is clipped, so the 40 x 40 square must lie inside the picture. The farthest one ends
    // at x 489 and y 439, which fits even the narrower picture of 600 x 500.
    static void PaintRegion(CFrmBufElement* e, int left, int top, int value) {
        for (int y = top; y < top + 40; ++y) {
            for (int x = left; x < left + 40; ++x) {
                *e->Buffer().WritablePixelAddress(x, y) = static_cast<std::uint8_t>(value);
            }
        }
    }

    // The middle of a mark's shown cell.
    static void MarkCentre(const CVisualObject* mark, int* x, int* y) {
        // The rectangle is in the coordinates that OnMouseMove and OnClick take. A hidden mark
        // still has one, which lets the tests point at a mark that is switched off.
        DibRect rect{};
        mark->GetRect(&rect);
        *x = (rect.left + rect.right) / 2;
        *y = (rect.top + rect.bottom) / 2;
    }

    // The order of these members matters. record_ is built from items_ and window_ takes the
    // address of record_, so each must exist before the next. optionsUse_ follows options_ so that
    // it is destroyed first and never refers to a dead object.
    std::vector<LayoutItem> items_;
    LayoutRecord record_ = Record(items_);
    TestKeldDlg window_{&record_};
    fixtures::MemoryOptions options_;
    ScopedService<IGameOptions> optionsUse_{options_};
};

// --- The panel's mode ------------------------------------------------------------------

TEST_F(OverviewMapTest, PanelModePlacesBuildingsAndUnitsByTheirSquares) {
    // A square's mark stands at ((x - y) * 2 + 401, x + y) before the map's origin is added.
    // Building 50 on square (0, 199) gives -398 + 401 = 3 and 199; building 51 on (199, 0) gives
    // 398 + 401 = 799.
    fixtures::SmallWorld world(200, 200);
    CForceData* force = world.AddForce(0, world.AddPerson(0, 0));
    force->SetColour(4);
    world.AddBuilding(0, force, 0, 100, 100, 10);
    CChiikiBuildingData* west = world.AddBuilding(50, force, 6, 0, 199, 10);
    world.AddBuilding(51, nullptr, 6, 199, 0, 10);
    world.AddBuilding(52, force, 6, 50, 50, 10)->SetDurabilityWord(0);
    world.AddBuilding(53, force, 6, 60, 60, 10)->SetUnderConstruction(true);
    ASSERT_NE(west->GetBuildingClass(), 0);
    // Whether a unit gets a mark depends on its order: 38 counts as military and earns one, while
    // 0 does not. The second unit must therefore stay out of the chain of unit marks.
    CUnitData* marching = world.AddUnit(0, force, nullptr, 100, 10, 20);
    marching->SetOrderType(38, true);
    ASSERT_TRUE(marching->HasMilitaryOrder());
    world.AddUnit(1, force, nullptr, 100, 30, 30)->SetOrderType(0, true);  // no mark

    CPanelOverviewMap map;
    // The origin (40, 71) and the base layer 2 are added to the positions and layers expected
    // below, and the focus square places the view frame. The first flag asks for the large frame,
    // the second shows the map and the third switches the unit marks on.
    ASSERT_TRUE(map.InitForPanel(&window_, 40, 71, 2, world.Square(100, 100), false, true, true,
                                 true, true));
    ASSERT_NE(map.GetBuildingMark(50), nullptr);
    ASSERT_NE(map.GetBuildingMark(51), nullptr);
    EXPECT_EQ(map.GetBuildingMark(50)->x_, 40 + 3);
    EXPECT_EQ(map.GetBuildingMark(50)->y_, 71 + 199);
    EXPECT_EQ(map.GetBuildingMark(51)->x_, 40 + 799);
    // A picture id is the first id of a series plus the owner's colour: 999 for facilities here,
    // 1050 for cities and 1170 for units. A building without an owner uses index 50.
    EXPECT_EQ(map.GetBuildingMark(50)->GetSprite()->GetPictureId(), 999 + 4);
    EXPECT_EQ(map.GetBuildingMark(51)->GetSprite()->GetPictureId(), 999 + 50) << "no force";
    EXPECT_EQ(map.GetBuildingMark(52), nullptr) << "vacant";
    EXPECT_EQ(map.GetBuildingMark(53), nullptr) << "under construction";
    // The city is a panel mark of its owner's colour, at its square.
    ASSERT_NE(map.GetBuildingMark(0), nullptr);
    EXPECT_EQ(map.GetBuildingMark(0)->GetStyle(), 2);
    EXPECT_EQ(map.GetBuildingMark(0)->GetSprite()->GetPictureId(), 1050 + 4);
    EXPECT_EQ(map.GetBuildingMark(0)->x_, 40 + 401);
    EXPECT_EQ(map.GetBuildingMark(0)->y_, 71 + 200);
    EXPECT_EQ(map.GetBuildingMark(COverviewMap::kOptionalCity), nullptr);

    // One unit mark, chained alone, at its square.
    CSmallMapUnitVO* unit = map.GetFirstUnitMark();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetNext(), nullptr);
    EXPECT_EQ(unit->x_, 40 + (10 - 20) * 2 + 401);
    EXPECT_EQ(unit->y_, 71 + 30);
    EXPECT_EQ(unit->GetSprite()->GetPictureId(), 1170 + 4);
    EXPECT_EQ(unit->layer_, 2 + 7);

    // The view frame is the small one, centred on the focus.
    CVisualObject* frame = map.GetViewFrame();
    ASSERT_NE(frame, nullptr);
    int width = 0;
    int height = 0;
    frame->GetSize(&width, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(frame->x_, 40 + 401 - 32);
    EXPECT_EQ(frame->y_, 71 + 200 - 24);
    EXPECT_EQ(frame->layer_, 2 + 8);

    // A rebuild follows the world and drops the old marks.
    marching->SetOrderType(0, true);
    map.SetFocus(west);
    map.Refresh(COverviewMap::kKeepMostChoices);
    EXPECT_EQ(map.GetFirstUnitMark(), nullptr);
    ASSERT_NE(map.GetViewFrame(), nullptr);
    // The frame is not held inside the picture. Centred on 3 it starts at 3 - 32 = -29, left of
    // the map's origin. It is asked for again here because Refresh rebuilds the map's objects.
    EXPECT_EQ(map.GetViewFrame()->x_, 40 + 3 - 32);
}

// Checks that the two conversions undo each other. Square (37, 12) has its mark at (451, 49): the
// halved distance from 401 is 25, so x is (49 + 25) / 2 = 37 and y is (49 - 25) / 2 = 12. The
// mirrored square (12, 37) stands at 351, where that distance is negative.
TEST(OverviewMarkPosition, APointOfASquaresMarkLeadsBackToThatSquare) {
    struct Case {
        int x;
        int y;
    };
    // Corners of a 100-square map, and squares left and right of its
    // middle column.
    for (const Case c :
         {Case{0, 0}, Case{99, 0}, Case{0, 99}, Case{99, 99}, Case{37, 12}, Case{12, 37}}) {
        int markX = 0;
        int markY = 0;
        COverviewMap::SquareMarkPosition(c.x, c.y, &markX, &markY);
        // No square has the coordinate -1, so a conversion that leaves an output unwritten fails
        // the comparison.
        int x = -1;
        int y = -1;
        COverviewMap::SquareAtMarkPosition(markX, markY, &x, &y);
        EXPECT_EQ(x, c.x) << c.x << "," << c.y;
        EXPECT_EQ(y, c.y) << c.x << "," << c.y;
    }
}

// Visibility lives in the sign of layer_. An object has its positive layer while the map is shown
// and its own switch is on, and the same number negated otherwise. The base layer 2 keeps these
// sums above zero, where a number and its negation can be told apart.
TEST_F(OverviewMapTest, LayersHideByNegatingTheirLayerAndFollowTheShownFlag) {
    fixtures::TwoRealms realms;
    CUnitData* army = realms.AddArmy(0, realms.a, 10, realms.cityA, 100, 4, 1);
    army->SetOrderType(38, true);
    CPanelOverviewMap map;
    ASSERT_TRUE(map.InitForPanel(&window_, 40, 71, 2, realms.world.Square(1, 1), true, false, false,
                                 true, true));
    ASSERT_NE(map.GetFirstUnitMark(), nullptr);
    // These two pointers are used to the end of the test, across every SetShown and every switch,
    // so those calls have to change the layers in place. The view frame and the unit marks are
    // asked for afresh each time.
    CVisualObject* region = map.GetRegionColoursObject();
    CVisualObject* city = map.GetBuildingMark(0);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(city, nullptr);
    // Made hidden: every object keeps its layer negated.
    EXPECT_EQ(region->layer_, -(2 + 2));
    EXPECT_EQ(city->layer_, -(2 + 5));
    EXPECT_EQ(map.GetFirstUnitMark()->layer_, -(2 + 7));
    EXPECT_EQ(map.GetViewFrame()->layer_, -(2 + 8));

    map.SetShown(true);
    EXPECT_EQ(region->layer_, 2 + 2);
    EXPECT_EQ(city->layer_, 2 + 5);
    EXPECT_EQ(map.GetFirstUnitMark()->layer_, -(2 + 7)) << "units are off";
    ASSERT_NE(map.GetViewFrame(), nullptr);
    EXPECT_EQ(map.GetViewFrame()->layer_, 2 + 8);
    int width = 0;
    int height = 0;
    map.GetViewFrame()->GetSize(&width, &height);
    // The large frame comes from the first flag of InitForPanel, true in this test. The panel test
    // passes false and gets 64 x 48.
    EXPECT_EQ(width, 170);
    EXPECT_EQ(height, 128);

    map.SetUnits(true);
    map.SetRegionColours(false);
    map.SetFacilities(false);
    EXPECT_EQ(map.GetFirstUnitMark()->layer_, 2 + 7);
    EXPECT_EQ(region->layer_, -(2 + 2));
    EXPECT_EQ(city->layer_, -(2 + 5));

    // A layer switched on while hidden stays hidden until shown.
    map.SetShown(false);
    map.SetFacilities(true);
    EXPECT_EQ(city->layer_, -(2 + 5));
    map.SetShown(true);
    EXPECT_EQ(city->layer_, 2 + 5);
}

// A null window and the modes -1 and 3 make Init answer false before any object reaches the
// window, so a caller has nothing to take back after a refusal.
TEST_F(OverviewMapTest, InitRefusesAMissingWindowOrAnUnknownMode) {
    CListOverviewMap map;
    CListRowArray* none = nullptr;
    EXPECT_FALSE(map.Init(0, nullptr, none, 1, 0, 0, 2, true, true, true, true));
    EXPECT_FALSE(map.Init(3, &window_, none, 1, 0, 0, 2, true, true, true, true));
    EXPECT_FALSE(map.Init(-1, &window_, none, 1, 0, 0, 2, true, true, true, true));
    EXPECT_TRUE(window_.GetVisualObjectList()->GetObjects().empty());
}

// Without a list the result of a hover is not in the return value: OnMouseMove answers 0 and the
// hovered row stays -1. The hovered number and the sign of the name tag's layer carry it instead.
TEST_F(OverviewMapTest, InThePanelsModeTheNameTagNamesTheBuildingUnderThePointer) {
    fixtures::SmallWorld world(60, 60);
    CForceData* force = world.AddForce(0, world.AddPerson(0, 0));
    CChiikiBuildingData* city = world.AddBuilding(0, force, 0, 10, 10, 10);
    CChiikiBuildingData* fort = world.AddBuilding(50, force, 6, 40, 20, 10);
    city->SetNameText("\xa6\xa8\xb3\xa3");  // 成都
    fort->SetNameText("\xa4\x54");          // 三
    CPanelOverviewMap map;
    ASSERT_TRUE(map.InitForPanel(&window_, 40, 71, 2, city, false, true, true, true, true));
    struct Case {
        int number;
        // The tag is eight pixels wide for each byte of the name, plus 4. The four-byte name gives
        // 36 and the two-byte name 20.
        int tagWidth;
    };
    // A city's mark takes no pick in this mode but names its city; a
    // facility is found among the marks after the cities'.
    const Case cases[] = {{0, 8 * 4 + 4}, {50, 8 * 2 + 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        int x = 0;
        int y = 0;
        MarkCentre(map.GetBuildingMark(c.number), &x, &y);
        EXPECT_EQ(map.OnMouseMove(x, y, false), 0) << "no list to move a cursor in";
        EXPECT_EQ(map.GetHoveredNumber(), c.number);
        EXPECT_EQ(map.GetHoveredRow(), -1);
        ASSERT_GE(map.GetNameTag()->layer_, 0);
        int width = 0;
        int height = 0;
        map.GetNameTag()->GetSize(&width, &height);
        EXPECT_EQ(width, c.tagWidth);
    }
    // With the facilities switched off their hidden marks name nothing.
    map.SetFacilities(false);
    // One switch covers both kinds of mark, so the city and the facility are both tried. Each
    // hover must also clear what the loop above left behind, since the facility was the last one
    // named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        int x = 0;
        int y = 0;
        MarkCentre(map.GetBuildingMark(c.number), &x, &y);
        map.OnMouseMove(x, y, false);
        EXPECT_EQ(map.GetHoveredNumber(), -1);
        EXPECT_LT(map.GetNameTag()->layer_, 0);
    }
    map.SetFacilities(true);
    int x = 0;
    int y = 0;
    MarkCentre(map.GetBuildingMark(0), &x, &y);
    map.OnMouseMove(x, y, false);
    // The same point is used before hiding and after showing again. If the map kept 0 as its
    // hovered number through the hiding, the repeat could pass for no change and leave the tag
    // hidden.
    map.SetShown(false);
    EXPECT_LT(map.GetNameTag()->layer_, 0);
    // Shown again, the mark last named is named again under the pointer.
    map.SetShown(true);
    map.OnMouseMove(x, y, false);
    EXPECT_EQ(map.GetHoveredNumber(), 0);
    EXPECT_GE(map.GetNameTag()->layer_, 0);
}

// --- The region palette ------------------------------------------------------------------

TEST_F(OverviewMapTest, RegionsTakeTheirOwnersColoursAndTheFixedTranslucency) {
    fixtures::TwoRealms realms;
    realms.a->SetColour(3);
    // Colour 77 falls back to index 50. The region of B's city then reads entry 51 of the force
    // palette, whose red is 50, and its mark takes picture 1050 + 50.
    realms.b->SetColour(77);  // wider than the palette: no force
    CPanelOverviewMap map;
    ASSERT_TRUE(map.InitForPanel(&window_, 40, 71, 2, nullptr, false, true, true, true, true));
    const PaletteEntry* entries = GetPaletteRecord(kRegionPalette)->colors;
    // Cities 0 and 2 are A's (the corps' top force), city 1 is B's.
    EXPECT_EQ(entries[1].red, 3);
    EXPECT_EQ(entries[3].red, 3);
    EXPECT_EQ(entries[2].red, 50) << "a colour outside 0..49 counts as no force";
    EXPECT_EQ(entries[2].green, 100);
    EXPECT_EQ(entries[2].blue, 200);
    struct Case {
        int entry;
        int alpha;
    };
    // Entry 0 is the ground outside the regions, and entry 46 belongs to city 45, which stays
    // clear in the panel's mode. The translucent value 0x48 is 72 of 255, a little over a quarter,
    // while 64 to 66 are fully opaque.
    const Case cases[] = {{0, 0},     {1, 0x48},  {2, 0x48},  {46, 0},    {47, 0x48},
                          {63, 0x48}, {64, 0xff}, {65, 0xff}, {66, 0xff}, {255, 0x48}};
    for (const Case& c : cases) {
        EXPECT_EQ(entries[c.entry].alpha, c.alpha) << "entry " << c.entry;
    }
    // The marks use the same clamped colour.
    ASSERT_NE(map.GetBuildingMark(1), nullptr);
    EXPECT_EQ(map.GetBuildingMark(1)->GetSprite()->GetPictureId(), 1050 + 50);
}

// In a list map entry 46 + m follows ending mark m. The bits 0b00001 open entry 46, the region of
// city 45; the bits 0b00110 open 47 and 48, and 65 and 66 along with them. Entries 45, 51 and 64
// are open even with no mark set.
TEST_F(OverviewMapTest, TheListVariantOpensTheOptionalCapitalsByTheEndingMarks) {
    fixtures::TwoRealms realms;
    struct Case {
        int marks;  // ending marks 0..4 as bits
        std::vector<int> clear;
        std::vector<int> open;
        bool extra;
    };
    const Case cases[] = {
        {0, {46, 47, 48, 49, 50, 65, 66}, {45, 51, 64}, false},
        {0b00001, {47, 48, 49, 50, 65, 66}, {46}, true},
        {0b00110, {46, 49, 50}, {47, 48, 65, 66}, false},
        {0b11111, {}, {46, 47, 48, 49, 50, 65, 66}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        for (int mark = 0; mark < 5; ++mark) {
            options_.SetEndingMark(mark, (c.marks & (1 << mark)) != 0);
        }
        // The map is declared after the list it points to, so it goes first, and it ends with each
        // pass, taking its objects out of the shared window. Objects left over from the 0b00001
        // pass would be counted as an extra picture in the 0b00110 pass.
        ListRow rows[4];
        ListRowState state;
        CListRowArray list(state, rows);
        CListOverviewMap map;
        ASSERT_TRUE(map.Init(0, &window_, &list, 1, 86, 86, 2, true, false, true, true));
        const PaletteEntry* entries = GetPaletteRecord(kRegionPalette)->colors;
        for (int entry : c.clear) {
            EXPECT_EQ(entries[entry].alpha, 0) << "entry " << entry;
        }
        for (int entry : c.open) {
            EXPECT_NE(entries[entry].alpha, 0) << "entry " << entry;
        }
        // City 45 has a city mark while ending mark 0 is set and a null one otherwise, so whoever
        // asks for it has to check.
        EXPECT_EQ(map.GetCityMark(COverviewMap::kOptionalCity) != nullptr, c.extra);
        // The extra picture sits at origin + (496, 320) while city 45 shows.
        int extras = 0;
        for (const CVisualObject* object : window_.GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == 1164) {
                ++extras;
                EXPECT_EQ(object->x_, 86 + 496);
                EXPECT_EQ(object->y_, 86 + 320);
            }
        }
        EXPECT_EQ(extras, c.extra ? 1 : 0);
    }
}

// --- Picking from a list ----------------------------------------------------------------

class OverviewListTest : public OverviewMapTest {
protected:
    // The world is built here and not with the members, because the palettes and pictures of the
    // base fixture come first; that is why realms_ is an optional. The added cities give B the
    // cities 1, 3 and 4, against A's city 0 and, through the corps, city 2.
    void SetUp() override {
        OverviewMapTest::SetUp();
        realms_.emplace();
        realms_->a->SetColour(3);
        realms_->b->SetColour(7);
        // Two more cities of B's.
        realms_->world.AddBuilding(3, realms_->b, 0, 8, 2, 100);
        realms_->world.AddBuilding(4, realms_->b, 0, 9, 2, 100);
    }
    CGameData* City(int n) const { return GetCityData(n); }

    std::optional<fixtures::TwoRealms> realms_;
};

// Init's fourth argument is the most rows that may be chosen, 3 here. Of five rows the third click
// leaves 0 to 2 selected and disables 3 and 4. Taking back row 1 brings counter 1, the selected
// rows, to 2 and counter 2, the disabled rows, to 0.
TEST_F(OverviewListTest, ChoicesFillUpToTheMostAndUnchoosingFreesTheOthers) {
    ListRow rows[8];
    ListRowState state;
    CListRowArray list(state, rows);
    // Row n holds city n, so the checks below can use one number for both the row and the mark.
    for (int city = 0; city < 5; ++city) {
        list.SetRecord(city, City(city));
    }
    CListOverviewMap map;
    ASSERT_TRUE(map.Init(0, &window_, &list, 3, 86, 86, 2, true, false, true, true));
    // List marks of mode 0 carry no force colour.
    EXPECT_EQ(map.GetBuildingMark(0)->GetSprite()->GetPictureId(), 1103 + 51);
    EXPECT_EQ(map.GetBuildingMark(0)->GetState(), CSmallMapBuildingVO::kNormal);
    // A city of no row has a mark that takes no pick.
    ASSERT_NE(map.GetBuildingMark(5), nullptr);
    EXPECT_EQ(map.GetBuildingMark(5)->GetState(), CSmallMapBuildingVO::kUnavailable);

    // Presses and then releases at the centre of a mark. The choice is made on the release, and
    // with more than one choice allowed both steps answer 0, so the outcome has to be read from
    // the list. A second click on a chosen city takes it back.
    const auto click = [&](int city) {
        int x = 0;
        int y = 0;
        MarkCentre(map.GetBuildingMark(city), &x, &y);
        EXPECT_EQ(map.OnClick(x, y, true), 0);
        return map.OnClick(x, y, false);
    };
    EXPECT_EQ(click(0), 0);
    EXPECT_EQ(click(1), 0);
    EXPECT_EQ(list.GetCounter(1), 2);
    EXPECT_EQ(list.GetCounter(2), 0) << "nothing unavailable below the most";
    EXPECT_EQ(click(2), 0);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const bool chosen = row < 3;
        EXPECT_EQ((list.GetFlags(row) & kListRowSelected) != 0, chosen);
        EXPECT_EQ((list.GetFlags(row) & kListRowDisabled) != 0, !chosen);
        EXPECT_EQ(map.GetBuildingMark(row)->GetState() == CSmallMapBuildingVO::kUnavailable,
                  !chosen);
        // The chosen cities show their city marks.
        EXPECT_EQ(map.GetCityMark(row)->layer_ >= 0, chosen);
    }
    // An unavailable mark takes no click.
    int x = 0;
    int y = 0;
    MarkCentre(map.GetBuildingMark(4), &x, &y);
    EXPECT_EQ(map.OnClick(x, y, false), 0);
    EXPECT_EQ(list.GetFlags(4) & kListRowSelected, 0u);

    EXPECT_EQ(click(1), 0);
    EXPECT_EQ(list.GetCounter(1), 2);
    EXPECT_EQ(list.GetCounter(2), 0);
    EXPECT_EQ(map.GetCityMark(1)->layer_ < 0, true);
    // The cursor follows the last click that was taken, even when that click removed a choice.
    EXPECT_EQ(list.GetCursor(), 1);
}

// With a most of 1 the release answers 1, which tells the caller that the choice is complete. The
// same release under a most of 3 answers 0.
TEST_F(OverviewListTest, ASingleChoiceReleaseAnswersOneAndAPressShowsThePressedLook) {
    ListRow rows[4];
    ListRowState state;
    CListRowArray list(state, rows);
    list.SetRecord(0, City(0));
    list.SetRecord(1, City(1));
    CListOverviewMap map;
    ASSERT_TRUE(map.Init(0, &window_, &list, 1, 86, 86, 2, true, false, true, true));
    int x = 0;
    int y = 0;
    MarkCentre(map.GetBuildingMark(1), &x, &y);
    EXPECT_EQ(map.OnClick(x, y, true), 0);
    EXPECT_EQ(map.GetBuildingMark(1)->GetState(), CSmallMapBuildingVO::kPressed);
    EXPECT_EQ(map.OnClick(x, y, false), 1);
    EXPECT_NE(list.GetFlags(1) & kListRowSelected, 0u);
    EXPECT_EQ(list.GetCursor(), 1);
    // Off every mark, or hidden, nothing is taken.
    EXPECT_EQ(map.OnClick(86 + 5, 86 + 490, false), 0);
    // Hiding does not move the mark, so (x, y) still lies on it. The click is refused because of
    // the map's shown state, not because of the place.
    map.SetShown(false);
    EXPECT_EQ(map.OnClick(x, y, false), 0);
}

// The answer of OnMouseMove says whether the hovered row changed, and leaving a mark for bare
// ground is such a change. A 1 therefore does not mean that something is hovered; GetHoveredRow
// tells that.
TEST_F(OverviewListTest, HoveringAMarkMovesTheCursorAndShowsTheNameTag) {
    ListRow rows[4];
    ListRowState state;
    CListRowArray list(state, rows);
    list.SetRecord(0, City(0));
    list.SetRecord(1, City(1));
    realms_->cityB->SetNameText("\xa6\xa8\xb3\xa3");  // 成都
    CListOverviewMap map;
    ASSERT_TRUE(map.Init(0, &window_, &list, 1, 86, 86, 2, true, false, true, true));
    int x = 0;
    int y = 0;
    MarkCentre(map.GetBuildingMark(1), &x, &y);
    EXPECT_EQ(map.OnMouseMove(x, y, false), 1);
    EXPECT_EQ(map.GetHoveredRow(), 1);
    EXPECT_EQ(map.GetHoveredNumber(), 1);
    EXPECT_EQ(list.GetCursor(), 1);
    EXPECT_EQ(map.GetBuildingMark(1)->GetState(), CSmallMapBuildingVO::kHovered);
    EXPECT_EQ(map.GetBuildingMark(0)->GetState(), CSmallMapBuildingVO::kNormal);
    const CVisualObject* tag = map.GetNameTag();
    ASSERT_NE(tag, nullptr);
    EXPECT_GE(tag->layer_, 0);
    // The tag hangs from the pointer, 4 pixels to the right and 24 down, not from the mark.
    EXPECT_EQ(tag->x_, x + 4);
    EXPECT_EQ(tag->y_, y + 24);
    int width = 0;
    int height = 0;
    tag->GetSize(&width, &height);
    EXPECT_EQ(width, 8 * 4 + 4);
    EXPECT_EQ(height, 20);

    // The same row again changes nothing.
    EXPECT_EQ(map.OnMouseMove(x + 1, y, false), 0);
    // Onto the bare background: no row, no tag.
    EXPECT_EQ(map.OnMouseMove(86 + 5, 86 + 490, false), 1);
    EXPECT_EQ(map.GetHoveredRow(), -1);
    EXPECT_LT(tag->layer_, 0);
    EXPECT_EQ(map.GetBuildingMark(1)->GetState(), CSmallMapBuildingVO::kNormal);
}

// In mode 1 the rows are forces, so several marks lead to one row and the hovered number is the
// force's index, not the city's. Away from the marks the region picture decides: a pixel of value
// v stands for city v - 1, whose top force is then sought in the list.
TEST_F(OverviewListTest, ForcesArePickedByTheirCitiesMarksAndRegions) {
    ListRow rows[4];
    ListRowState state;
    CListRowArray list(state, rows);
    list.SetRecord(0, realms_->a);
    list.SetRecord(1, realms_->b);
    CListOverviewMap map;
    ASSERT_TRUE(map.Init(1, &window_, &list, 1, 86, 86, 2, true, false, true, true));
    // Every city of B's shares B's row and colour.
    for (const int city : {1, 3, 4}) {
        EXPECT_EQ(map.GetBuildingMark(city)->GetSprite()->GetPictureId(), 1103 + 7);
    }
    struct Case {
        int x;
        int y;
        int row;
        int number;
    };
    // Each point is the origin 86, plus the corner the fixture painted, plus 5. City 1's square
    // starts at 100 + 50 * 1 = 150, so x is 86 + 150 + 5.
    const Case cases[] = {
        // City 1's region (value 2): B's row.
        {86 + 150 + 5, 86 + 300 + 5, 1, realms_->b->GetIndex()},
        // City 2's region belongs to the corps, whose top force is A.
        {86 + 200 + 5, 86 + 300 + 5, 0, realms_->a->GetIndex()},
        // City 45's region while it is not shown, and no region.
        {86 + 450 + 5, 86 + 400 + 5, -1, -1},
        {86 + 5, 86 + 5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        map.OnMouseMove(c.x, c.y, false);
        EXPECT_EQ(map.GetHoveredRow(), c.row);
        EXPECT_EQ(map.GetHoveredNumber(), c.number);
    }
    // A click on B's city mark chooses B and lights all of B's cities.
    int x = 0;
    int y = 0;
    MarkCentre(map.GetBuildingMark(3), &x, &y);
    // A release with no press before it is enough to choose.
    EXPECT_EQ(map.OnClick(x, y, false), 1);
    EXPECT_NE(list.GetFlags(1) & kListRowSelected, 0u);
    for (const int city : {1, 3, 4}) {
        EXPECT_GE(map.GetCityMark(city)->layer_, 0);
    }
    EXPECT_LT(map.GetCityMark(0)->layer_, 0);
}

// The window and the widget both hold pointers to the same objects, and either may end first. When
// the window goes first, the widget must not delete the objects again, nor touch one it did not
// make.
TEST_F(OverviewListTest, TheWidgetLeavesAloneTheObjectsItsWindowAlreadyDeleted) {
    ListRow rows[4];
    ListRowState state;
    CListRowArray list(state, rows);
    list.SetRecord(0, City(0));
    CUnitData* army = realms_->AddArmy(0, realms_->a, 10, realms_->cityA, 100, 4, 1);
    army->SetOrderType(38, true);
    // Both makers return the base pointer so that one loop can run them. They check with EXPECT
    // because ASSERT returns without a value, which a function that returns a pointer cannot do.
    const auto listMap = [&] {
        auto map = std::make_unique<CListOverviewMap>();
        EXPECT_TRUE(map->Init(0, &window_, &list, 1, 86, 86, 2, true, false, true, true));
        return std::unique_ptr<COverviewMap>(std::move(map));
    };
    const auto panelMap = [&] {
        auto map = std::make_unique<CPanelOverviewMap>();
        EXPECT_TRUE(
            map->InitForPanel(&window_, 40, 71, 2, realms_->cityA, false, true, true, true, true));
        EXPECT_NE(map->GetFirstUnitMark(), nullptr);
        return std::unique_ptr<COverviewMap>(std::move(map));
    };
    for (const auto& make : {std::function<std::unique_ptr<COverviewMap>()>(listMap),
                             std::function<std::unique_ptr<COverviewMap>()>(panelMap)}) {
        std::unique_ptr<COverviewMap> map = make();
        // Another object of the window stays.
        auto* other = new CVisualObject;
        window_.GetVisualObjectList()->Add(other);
        // A window's end deletes the objects it holds; the widget goes later.
        std::vector<CVisualObject*> ours;
        // The pointers are copied out first, since RemoveObjects changes the very list this loop
        // walks.
        for (CVisualObject* object : window_.GetVisualObjectList()->GetObjects()) {
            if (object != other) {
                ours.push_back(object);
            }
        }
        window_.GetVisualObjectList()->RemoveObjects(ours, true);
        map.reset();
        ASSERT_EQ(window_.GetVisualObjectList()->GetObjects().size(), 1u);
        EXPECT_EQ(window_.GetVisualObjectList()->GetObjects().front(), other);
        // Empties the window for the second maker, whose count of 1 would otherwise come out as 2.
        window_.GetVisualObjectList()->Remove(other, true);
    }
}

// --- The small map of the list dialogs -----------------------------------------------------

class PanelMapView : public CNullMainMapView {
public:
    // Hands the dialog a real CSmallMapPanel, so that the clicks run through the panel's own code,
    // and notes the flag of each request so that a test can check which look was asked for and
    // that it was asked once.
    std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool frontEnd) override {
        made.push_back(frontEnd);
        return std::make_unique<CSmallMapPanel>(frontEnd);
    }
    std::vector<bool> made;
};

// Runs the whole path: the dialog asks the view for its small map, the mouse messages reach a mark
// on it, and the single choice ends the dialog. No step closes the dialog by hand, so the 1 from
// DoModal is the result of the click.
TEST_F(OverviewListTest, UnderACityListDialogAClickPicksACity) {
    // The main panel's look stands at (86, 86) with the panel's table; the
    // front end's at (108, 112) with its own table, and it always opens on
    // its map.
    struct Case {
        const char* look;
        const ListColumnPage* page;
        bool frontEnd;
        int x;
        int y;
    };
    // In a list map the marks stand where a table puts them, not where their squares would. City 3
    // is on square (8, 2), which the panel's mode would place at (413, 10), while the two looks
    // expect (610, 168) and (374, 89).
    const Case cases[] = {
        {"main panel", nullptr, false, 86 + 610, 86 + 168},
        {"front end", GetExtraPage(kCityListKind, kCityPlacementPage), true, 108 + 374, 112 + 89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        PanelMapView view;
        ScopedService<IMainMapView> viewUse(view);
        // options_ outlives both passes, so the stored flags are put back to 0 and each dialog
        // starts from the same state.
        options_.Put(GameOption::kFlagData, 0);
        CCityList cities;
        cities.AddTail(City(0));
        cities.AddTail(City(1));
        // City 3 lands in row 2, so taking the row for the city's number would choose the wrong
        // record.
        cities.AddTail(City(3));
        keldtest::Scripted<CCityListDlg> dialog(cities, 1, 0, 0, c.page);
        dialog.script.push_back([&](CCityListDlg& d) {
            ASSERT_EQ(view.made, std::vector<bool>{c.frontEnd});
            ASSERT_EQ(d.IsMapViewShown(), 1);
            auto* panel = dynamic_cast<CSmallMapPanel*>(d.GetSmallMap());
            ASSERT_NE(panel, nullptr);
            COverviewMap& map = panel->GetMap();
            EXPECT_TRUE(map.IsShown());
            const CSmallMapBuildingVO* mark = map.GetBuildingMark(3);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->x_, c.x);
            EXPECT_EQ(mark->y_, c.y);
            int x = 0;
            int y = 0;
            MarkCentre(mark, &x, &y);
            // The mark's place is in the view's coordinates while the mouse messages take the
            // dialog's, so the corner of the view rectangle is taken off.
            x -= d.GetViewRect().left;
            y -= d.GetViewRect().top;
            Mouse(d, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
            Mouse(d, WM_LBUTTONUP, 0, x, y);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        CKeldDataList chosen;
        dialog.GetSelection(chosen, 1);
        ASSERT_EQ(chosen.GetCount(), 1);
        EXPECT_EQ(chosen.GetHead(), City(3));
    }
}

}  // namespace
