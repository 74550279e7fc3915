// The main screen panel's hover panes: what a hovered city, regional
// building or unit shows, where the pane stands, its colour, and when it is
// rebuilt or hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sprite.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "map/view/keld_main_dlg.h"
#include "platform/service.h"
#include "tests/map/main_dlg_fixture.h"
#include "tests/ui/shown_text.h"
#include "ui/pictures/flag_phased_sprite.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_text.h"

namespace {

// Shows display records through ShowHoverInfo and reads the pane back from the panel's visual
// objects, picked out by their group flag. The fixture copies three live cities into display
// records, so a live change to a captured value needs LoadFromBuilding or LoadFromUnit again
// before it can appear. The helpers find the pane's base plate, take its corner as the origin, and
// read labels, values and markers at fixed offsets from it. Showing the same record twice builds
// nothing new, so the tests hide the pane, show another record or change the current force before
// they expect a rebuilt one.
constexpr int kBuildingType = IMapObjectDisplay::kBuildingDisplay;
constexpr int kUnitType = IMapObjectDisplay::kUnitDisplay;
constexpr std::uint32_t kPane = CKeldMainDlg::kGroupHoverPane;

// Every label reads its message id: four digits fill a label's 32
// pixels.
class LabelMessages : public IMessageTextSource {
public:
    std::string MessageText(std::int32_t id) override { return std::to_string(id); }
};

// Lets a test compare a value's content without its padding: a value formatted as " 150/ 200" is
// compared as "150/200". The padding itself is checked by ValueLaidOutAs, so a test that cares
// about columns must not go through this.
std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// One row of a pane as shown: its label and value.
struct Row {
    std::string label;
    std::string value;
    friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failed comparison of two row lists then prints label and value pairs instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.label << ", " << row.value << "}";
}

class HoverPaneTest : public maptest::MainDlgTest {
protected:
    void SetUp() override {
        MainDlgTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, not from this one.
        // Without the check the lines below would go on to use a world and a panel that may not
        // have been made.
        if (HasFatalFailure()) {
            return;
        }
        // The separator line, a panel picture, and the city marks.
        AddPicture(kSeparatorPicture, 8, 200, 2);
        AddPicture(kPanelPicture, 16, 40, 40);
        for (std::int32_t id : {1243, 1244, 1245}) {
            AddPicture(id, 16, 20, 20);
        }
        // The records' indices are used throughout the tests: 0 is realm A's own city, 1 is realm
        // B's, 2 belongs to A's corps. Each record holds what the city was at this moment, so
        // tests that alter durability or soldiers load it again.
        LoadFromBuilding(*MapDisplayTable::GetBuildingData(0), realms_.cityA);
        LoadFromBuilding(*MapDisplayTable::GetBuildingData(1), realms_.cityB);
        LoadFromBuilding(*MapDisplayTable::GetBuildingData(2), realms_.corpsCity);
    }
    static CKeldMapBuildingData* City(int n) { return MapDisplayTable::GetBuildingData(n); }

    // The display record of a new army of realm A.
    CKeldMapUnitData* Army(int soldiers, int formation) {
        // The army takes unit slot 0 on each call, so a second call refills the same display
        // record and returns the same pointer. The formation is set before LoadFromUnit because
        // the record captures it; set afterwards, it would be missing from the record.
        CUnitData* unit = realms_.AddArmy(0, realms_.a, 5, realms_.cityA, soldiers, 3, 1);
        unit->SetFormationIndex(formation);
        CKeldMapUnitData* record = MapDisplayTable::GetUnitData(0);
        LoadFromUnit(*record, unit);
        return record;
    }

    std::vector<CVisualObject*> PaneObjects() const {
        std::vector<CVisualObject*> pane;
        panel_->GetVisualObjectList()->FindByFlags(&pane, kPane, 1);
        return pane;
    }

    // The plate is recognised by its sprite's class, not by its place or picture. Null means that
    // no pane is shown; Origin then gives (-1, -1) and PlatePicture gives -1. Those two rely on
    // the cast here having succeeded, which is why PlatePicture can use a static_cast.
    const CVisualObject* PlateObject() const {
        for (const CVisualObject* object : PaneObjects()) {
            if (dynamic_cast<const CKeldBasePlate*>(object->GetSprite()) != nullptr) {
                return object;
            }
        }
        return nullptr;
    }

    // The pane's origin: its plate's corner.
    CIntPoint Origin() const {
        const CVisualObject* plate = PlateObject();
        return plate != nullptr ? CIntPoint{plate->x_, plate->y_} : CIntPoint{-1, -1};
    }

    std::int32_t PlatePicture() const {
        const CVisualObject* plate = PlateObject();
        return plate != nullptr ? static_cast<const CKeldBasePlate*>(plate->GetSprite())->GetPart(0)
                                : -1;
    }

    // The text shown at (x, y) of the pane, or "?" when none stands there.
    std::string TextAt(int x, int y, const CKeldText** found = nullptr) const {
        // The place must match exactly, so a text that is one pixel off counts as absent. An empty
        // text standing there gives "", which differs from the "?" for no text at all. |found| is
        // written only on a match, so callers set it to null first and test it afterwards.
        for (const CVisualObject* object : PaneObjects()) {
            const auto* text = dynamic_cast<const CKeldText*>(object->GetSprite());
            if (text != nullptr && object->x_ == x && object->y_ == y) {
                if (found != nullptr) {
                    *found = text;
                }
                return WithoutSpaces(keldtest::ShownText(text));
            }
        }
        return "?";
    }

    // Whether the value of pane row |row| (0 the first) shows |text| laid
    // out as a value box with |alignment| lays it out: the format's spaces
    // and the alignment both move the glyphs.
    ::testing::AssertionResult ValueLaidOutAs(int row, std::string_view text, int alignment) const {
        const CIntPoint origin = Origin();
        const CKeldText* shown = nullptr;
        // Row r has its value 64 pixels right of the origin and 64 + 24 * r below it: with the
        // pane at (200, 100), row 3 is read at (264, 236). The returned string is ignored because
        // it has lost its spaces; only the text object is wanted.
        TextAt(origin.x + 64, origin.y + 64 + 24 * row, &shown);
        if (shown == nullptr) {
            return ::testing::AssertionFailure() << "no value in row " << row;
        }
        CKeldText expected;
        expected.LayoutText(text, 80, 24, 7, 1, alignment);
        const auto want = expected.GetRuns();
        const auto got = shown->GetRuns();
        // The counts are compared first so that one index can run over both lists. After that each
        // glyph must agree in x, y and glyph number, which catches a wrong alignment or a lost
        // leading space even where the visible characters are the same.
        if (want.size() != got.size()) {
            return ::testing::AssertionFailure()
                   << "row " << row << ": " << got.size() << " runs, not " << want.size();
        }
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (want[i].x != got[i].x || want[i].y != got[i].y || want[i].glyph != got[i].glyph) {
                return ::testing::AssertionFailure() << "row " << row << ", glyph " << i << " at x "
                                                     << got[i].x << ", not " << want[i].x;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The rows from the pane's origin down, until no label stands.
    std::vector<Row> Rows() const {
        const CIntPoint origin = Origin();
        std::vector<Row> rows;
        // The first missing label ends the list, so a gap would also cut off the rows below it;
        // the tests therefore check the number of rows before they index one. Without a pane the
        // first lookup already finds nothing and the result is empty.
        for (int y = origin.y + 64;; y += 24) {
            const std::string label = TextAt(origin.x + 16, y);
            if (label == "?") {
                return rows;
            }
            rows.push_back({label, TextAt(origin.x + 64, y)});
        }
    }

    // The pictures of the pane's plain sprites (markers) by their place.
    std::vector<std::pair<CIntPoint, std::int32_t>> Markers() const {
        // Only the three mark pictures that SetUp puts in the bank pass the filter. The markers
        // come out in the order of the panel's object list, and the tests compare that order too,
        // with the left marker first.
        std::vector<std::pair<CIntPoint, std::int32_t>> markers;
        for (const CVisualObject* object : PaneObjects()) {
            const CDIB* sprite = object->GetSprite();
            if (sprite != nullptr && sprite->GetPictureId() >= 1243 &&
                sprite->GetPictureId() <= 1245) {
                markers.push_back({{object->x_, object->y_}, sprite->GetPictureId()});
            }
        }
        return markers;
    }

    static constexpr std::int32_t kSeparatorPicture = 425;
    static constexpr std::int32_t kPanelPicture = 6063;

    LabelMessages labels_;
    // Declared after labels_ because members are built in order and destroyed in reverse: the
    // service is registered once the source exists and withdrawn before the source goes away.
    platform::ScopedService<IMessageTextSource> labelsUse_{labels_};
    CSprite panelPicture_;
};

TEST(HoverPanePlace, PanesOpenLeftPastTheMiddleAndStayAboveTheHintLine) {
    struct Case {
        CIntPoint cursor;
        CIntPoint size;
        CIntPoint placed;
    };
    // From x 644 on, the pane's width is taken off the cursor's x: 644 - 160 = 484, while 643
    // stays as it is. A pane that would end below y 736 is moved up to end there: 736 - 316 = 420
    // and 736 - 248 = 488. Negative coordinates become 0. A pane of 1024 by 736 fits at the corner
    // alone, so (600, 300) ends at (0, 0).
    const Case cases[] = {
        {{700, 100}, {160, 316}, {540, 100}},  // opens to the left
        {{643, 100}, {160, 316}, {643, 100}},  // the last x that opens right
        {{644, 100}, {160, 316}, {484, 100}},
        {{300, 600}, {160, 316}, {300, 420}},  // ends at y 736
        {{100, 600}, {160, 248}, {100, 488}},
        {{-20, -5}, {160, 240}, {0, 0}},
        {{600, 300}, {1024, 736}, {0, 0}},  // as large as the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cursor.x << ", " << c.cursor.y);
        CIntPoint position = c.cursor;
        ASSERT_EQ(CKeldMainDlg::FitPaneRect(&position, c.size), 1);
        EXPECT_EQ(position.x, c.placed.x);
        EXPECT_EQ(position.y, c.placed.y);
    }
    // One pixel more than 1024 wide or 736 high is refused: the call returns 0 and the caller's
    // position keeps its old value.
    for (const CIntPoint size : {CIntPoint{1025, 100}, CIntPoint{160, 737}}) {
        CIntPoint position{10, 10};
        EXPECT_EQ(CKeldMainDlg::FitPaneRect(&position, size), 0);
        EXPECT_EQ(position.x, 10) << "an unplaced pane leaves the position";
    }
}

TEST_F(HoverPaneTest, ACityPaneShowsTenRowsForTheCurrentForceAndSevenWithoutOne) {
    CCityData* city = realms_.cityA;
    city->SetMaxDurability(200);
    // The pane's durability row comes from the display record, so the live city is changed first
    // and then captured again; otherwise "150/200" could not appear.
    city->SetDurability(150);
    LoadFromBuilding(*City(0), city);
    const std::string state = WithoutSpaces(GetUnitStateName(City(0)->DisplayState()));
    const std::string leader =
        std::string(City(0)->GetLeaderFamilyName()) + City(0)->GetLeaderGivenName();

    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    ASSERT_NE(PlateObject(), nullptr);
    EXPECT_EQ(Origin(), (CIntPoint{200, 100}));
    EXPECT_EQ(PlateObject()->GetSprite()->GetHeight(), 248);
    EXPECT_EQ(PlateObject()->GetSprite()->GetWidth(), 160);
    const std::vector<Row> withoutForce = {
        {"759", state},     {"779", WithoutSpaces(City(0)->GetText())},
        {"795", leader},    {"810", "150/200"},
        {"800", "100/100"}, {"784", "1000"},
        {"789", "1/1"},
    };
    EXPECT_EQ(Rows(), withoutForce);

    // The same city is shown at the same cursor again, and it is the change of current force that
    // makes the pane rebuild. Three rows come in, 805, 806 and 808, whose values are read from the
    // live city, and label 777 takes the place of 779.
    panel_->SetCurrentForce(realms_.a);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    EXPECT_EQ(PlateObject()->GetSprite()->GetHeight(), 316);
    std::string forceLeader;
    city->GetParamText(forceLeader, 22);
    std::string order;
    city->GetParamText(order, 50);
    char commerce[32];
    std::snprintf(commerce, sizeof commerce, "%d/%d", city->GetParam(51), city->GetParam(52));
    char farming[32];
    std::snprintf(farming, sizeof farming, "%d/%d", city->GetParam(53), city->GetParam(54));
    const std::vector<Row> withForce = {
        {"759", state},     {"777", WithoutSpaces(forceLeader)},
        {"795", leader},    {"805", WithoutSpaces(order)},
        {"806", commerce},  {"808", farming},
        {"810", "150/200"}, {"800", "100/100"},
        {"784", "1000"},    {"789", "1/1"},
    };
    EXPECT_EQ(Rows(), withForce);
}

TEST_F(HoverPaneTest, ACityPaneCountsOnlyTheOfficersWhoHaveNotActed) {
    panel_->SetCurrentForce(realms_.a);
    // The flag is set on the live officer and the record is not loaded again, so the test expects
    // the first number to be counted afresh when the pane is shown. The second number still counts
    // the officer, which gives 0/1 where an idle ruler gives 1/1.
    realms_.rulerA->SetFlagMask(CPersonData::kFlagActed, true);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[9], (Row{"789", "0/1"}));
}

TEST_F(HoverPaneTest, APaneRowHasItsLabelValueAndSeparatorInPlace) {
    // With the origin at (200, 100), the first label is expected at (200 + 16, 100 + 64), its
    // value at (200 + 64, 100 + 64) and the title at (200 + 64, 100 + 24). The numbers below
    // follow from these offsets.
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    const CKeldText* label = nullptr;
    const CKeldText* value = nullptr;
    const CKeldText* title = nullptr;
    ASSERT_NE(TextAt(216, 164, &label), "?");
    ASSERT_NE(TextAt(264, 164, &value), "?");
    ASSERT_NE(TextAt(264, 124, &title), "?");
    EXPECT_EQ(label->GetWidth(), 32);
    EXPECT_EQ(label->GetHeight(), 24);
    EXPECT_EQ(label->GetFont(), 1);
    EXPECT_EQ(label->GetDefaultColor(), 14);
    EXPECT_EQ(value->GetWidth(), 80);
    EXPECT_EQ(value->GetDefaultColor(), 7);
    EXPECT_EQ(title->GetWidth(), 32) << "a city's title";
    EXPECT_EQ(title->GetDefaultColor(), 7);
    // The plate lies under the flag, the flag under the texts.
    EXPECT_EQ(PlateObject()->layer_, 6);
    for (const CVisualObject* object : PaneObjects()) {
        if (dynamic_cast<const CKeldText*>(object->GetSprite()) != nullptr) {
            EXPECT_EQ(object->layer_, 8);
        }
    }
    EXPECT_EQ(TextAt(264, 124), WithoutSpaces(City(0)->GetNameText()));

    std::vector<CIntPoint> separators;
    for (const CVisualObject* object : PaneObjects()) {
        const CDIB* sprite = object->GetSprite();
        // What is left after texts and plate, and has a bitmap of its own, is taken for a
        // separator. A 20-pixel city mark would land here too and fail the width check, so this
        // test needs a city without marks. The 200-pixel picture is shown 128 wide, which is the
        // pane's 160 less 16 on each side.
        if (sprite->GetMemDIB() != nullptr && dynamic_cast<const CKeldText*>(sprite) == nullptr &&
            dynamic_cast<const CKeldBasePlate*>(sprite) == nullptr) {
            EXPECT_EQ(sprite->GetWidth(), 128);
            EXPECT_EQ(sprite->GetDrawFlags(), 64u);
            EXPECT_EQ(object->layer_, 8);
            separators.push_back({object->x_, object->y_});
        }
    }
    ASSERT_EQ(separators.size(), 7u);
    // One line per row, 22 pixels below the row's top: 164 + 22 = 186 for the first, and six steps
    // of 24 further down for the seventh.
    EXPECT_EQ(separators.front(), (CIntPoint{216, 186}));
    EXPECT_EQ(separators.back(), (CIntPoint{216, 186 + 6 * 24}));
}

TEST_F(HoverPaneTest, PanesAtTheRightOrBottomOfTheScreenMoveToStayOnIt) {
    panel_->SetCurrentForce(realms_.a);
    panel_->ShowHoverInfo(700, 100, City(0), kBuildingType);
    EXPECT_EQ(Origin(), (CIntPoint{540, 100}));
    // A second city is used so that the pane is built anew at the new cursor. Here x 600 still
    // opens to the right, and only the height of 316 moves the pane, to 736 - 316 = 420.
    panel_->ShowHoverInfo(600, 600, City(1), kBuildingType);
    EXPECT_EQ(Origin(), (CIntPoint{600, 420}));
}

TEST_F(HoverPaneTest, TheSameRecordTwiceKeepsThePaneUntilTheCurrentForceChanges) {
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    const std::vector<CVisualObject*> first = PaneObjects();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(view_->GetHighlightedObject(), City(0));

    panel_->ShowHoverInfo(260, 140, City(0), kBuildingType);
    // The lists hold pointers, so equality means that the very same objects are still standing,
    // not merely equal ones. The unchanged origin below shows that the pane does not follow the
    // cursor while it stays on one record.
    EXPECT_EQ(PaneObjects(), first) << "nothing is built again";
    EXPECT_EQ(Origin(), (CIntPoint{200, 100}));

    panel_->SetCurrentForce(realms_.a);
    panel_->ShowHoverInfo(260, 140, City(0), kBuildingType);
    EXPECT_EQ(Origin(), (CIntPoint{260, 140}));
    EXPECT_EQ(PlateObject()->GetSprite()->GetHeight(), 316);

    panel_->ShowHoverInfo(260, 140, nullptr, 22);
    EXPECT_TRUE(PaneObjects().empty());
    EXPECT_EQ(view_->GetHighlightedObject(), nullptr);
}

TEST_F(HoverPaneTest, APanelPictureUnderTheCursorHidesThePane) {
    ASSERT_TRUE(panelPicture_.SetImage(kPanelPicture));
    ASSERT_NE(panel_->AddVisualObject(&panelPicture_, 0, 0, 1, 1), nullptr);

    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    ASSERT_FALSE(PaneObjects().empty());
    // The panel picture covers 40 by 40 pixels from the corner, so (20, 20) lies on it and (200,
    // 100) does not. City 1 is passed here and again below: had the panel remembered it as already
    // shown, the second call would build nothing.
    panel_->ShowHoverInfo(20, 20, City(1), kBuildingType);
    EXPECT_TRUE(PaneObjects().empty());
    EXPECT_EQ(view_->GetHighlightedObject(), nullptr);

    // Back over the map, the same record shows again.
    panel_->ShowHoverInfo(200, 100, City(1), kBuildingType);
    EXPECT_FALSE(PaneObjects().empty());
    EXPECT_EQ(view_->GetHighlightedObject(), City(1));
}

TEST_F(HoverPaneTest, ThePlateColourFollowsTheOwnerAgainstTheCurrentForce) {
    struct Case {
        const char* what;
        bool withForce;
        int city;
        int relation;
        int displayFlags;
        std::int32_t plate;
    };
    // With a current force the owner decides: its own and its corps' cities take 398, and the
    // relation to another realm chooses between 407 at 10 and 416 at 60. The display flag 0x10
    // matters only without a current force, where it gives 398 and its absence 407, even for realm
    // A's city; the hostile case carries the flag and still takes 407.
    const Case cases[] = {
        {"own city", true, 0, 10, 0, 398},
        {"own corps' city", true, 2, 10, 0, 398},
        {"hostile realm", true, 1, 10, 0x10, 407},
        {"friendly realm", true, 1, 60, 0, 416},
        {"player's, no current force", false, 1, 10, 0x10, 398},
        {"another, no current force", false, 0, 10, 0, 407},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::SmallWorld::SetRelation(realms_.a, realms_.b, c.relation);
        panel_->SetCurrentForce(c.withForce ? realms_.a : nullptr);
        City(c.city)->SetDisplayFlags(c.displayFlags);
        // Hides the pane first. The cases use city 1 several times, and a pane left from the case
        // before could be kept with its old plate.
        panel_->ShowHoverInfo(0, 0, nullptr, 22);
        panel_->ShowHoverInfo(200, 100, City(c.city), kBuildingType);
        EXPECT_EQ(PlatePicture(), c.plate);
    }
}

TEST_F(HoverPaneTest, AnOwnPaneShowsTheLiveForceLeaderAndAnotherTheCapturedText) {
    panel_->SetCurrentForce(realms_.a);
    std::string commander;
    realms_.corpsCity->GetParamText(commander, 22);
    panel_->ShowHoverInfo(200, 100, City(2), kBuildingType);
    ASSERT_GE(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1], (Row{"777", WithoutSpaces(commander)}));
    panel_->ShowHoverInfo(200, 100, City(1), kBuildingType);
    ASSERT_GE(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1], (Row{"779", WithoutSpaces(City(1)->GetText())}));
}

TEST_F(HoverPaneTest, TheCityMarksComeFromTheLiveCity) {
    realms_.cityA->SetRawCityFlags(CCityData::kFlagTradePermanent);
    CPersonData* keyPerson = realms_.world.AddPerson(9, kStatusOfficer);
    keyPerson->SetKey(563);
    realms_.cityA->Garrison().AddOfficer(keyPerson);
    LoadFromBuilding(*City(0), realms_.cityA);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    using Marker = std::pair<CIntPoint, std::int32_t>;
    // The marks stand 102 and 124 pixels right of the origin and 26 below it, so the 20-pixel
    // pictures leave a gap of two pixels.
    EXPECT_EQ(Markers(), (std::vector<Marker>{{{302, 126}, 1245}, {{324, 126}, 1243}}));

    for (const CVisualObject* object : PaneObjects()) {
        if (object->GetSprite()->GetPictureId() == 1245) {
            EXPECT_EQ(object->layer_, 6);
        }
    }

    // Without the flag bit, the city's special number shows its own mark.
    ASSERT_GE(realms_.cityA->GetTrainingCategory(), 0);
    // The record is not loaded again, which shows that the mark is chosen from the live city. City
    // 1 is shown in between both to check a city without marks and to make city 0's pane build
    // again. The first mark changes from 1245 to 1244 while 1243 stays, as the added officer is
    // still in the garrison.
    realms_.cityA->SetRawCityFlags(0);
    panel_->ShowHoverInfo(200, 100, City(1), kBuildingType);
    EXPECT_TRUE(Markers().empty());
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    EXPECT_EQ(Markers(), (std::vector<Marker>{{{302, 126}, 1244}, {{324, 126}, 1243}}));
}

TEST_F(HoverPaneTest, NoSoldiersShowDashesAsWideAsTheMoraleColumn) {
    // With no soldiers the row keeps its label and place, so the pane still has seven rows; only
    // the value turns into dashes. Their number is the column width the live record reports, so a
    // width of 7 would give seven dashes.
    realms_.cityA->Garrison().SetSoldiers(0, 1000);
    LoadFromBuilding(*City(0), realms_.cityA);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4], (Row{"800", std::string(realms_.cityA->GetParamWidth(45), '-')}));
    EXPECT_EQ(rows[5], (Row{"784", "0"}));

    CKeldMapUnitData* army = Army(0, 0);
    panel_->ShowHoverInfo(200, 100, army, kUnitType);
    rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4], (Row{"5182", std::string(GetUnitData(0)->GetParamWidth(18), '-')}));
}

TEST_F(HoverPaneTest, AUnitPaneShowsItsSevenRowsUnderALeftAlignedTitle) {
    CKeldMapUnitData* army = Army(300, 0);
    panel_->ShowHoverInfo(200, 100, army, kUnitType);
    ASSERT_NE(PlateObject(), nullptr);
    EXPECT_EQ(PlateObject()->GetSprite()->GetHeight(), 240);
    const CKeldText* title = nullptr;
    EXPECT_EQ(TextAt(264, 124, &title), WithoutSpaces(army->GetNameText()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetWidth(), 80);
    ASSERT_FALSE(title->GetRuns().empty());
    // A centred or right-aligned title shorter than its 80-pixel box would begin further in;
    // starting exactly at the font's margin is what shows left alignment.
    EXPECT_EQ(title->GetRuns().front().x, CKeldText::FontMargin(1)) << "left-aligned";

    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].label, "5179");
    EXPECT_EQ(rows[1], (Row{"5197", WithoutSpaces(army->GetText())}))
        << "no current force: the captured text";
    EXPECT_EQ(rows[2], (Row{"5190", WithoutSpaces(army->GetUnitText())}));
    EXPECT_EQ(rows[3], (Row{"5176", "300"}));
    EXPECT_EQ(rows[4], (Row{"5182", "100/100"}));
    EXPECT_EQ(rows[6], (Row{"5193", std::to_string(army->GetValue())}));

    // The own force's unit: its plate and the live text of its force.
    panel_->SetCurrentForce(realms_.a);
    // The army is still the record on show, and the new current force makes the pane build again.
    // Row 1 then changes its label from 5197 to 5195 and its source from the captured text to the
    // live unit.
    panel_->ShowHoverInfo(200, 100, army, kUnitType);
    EXPECT_EQ(PlatePicture(), 398);
    std::string forceText;
    GetUnitData(0)->GetParamText(forceText, 31);
    ASSERT_EQ(Rows().size(), 7u);
    EXPECT_EQ(Rows()[1], (Row{"5195", WithoutSpaces(forceText)}));
}

TEST_F(HoverPaneTest, ValuesKeepTheirFormatsAndAlignments) {
    constexpr int kCentre = CKeldText::kCentre;
    constexpr int kRight = CKeldText::kRight;
    struct Value {
        std::string text;
        int alignment;
    };
    CCityData* city = realms_.cityA;
    city->SetMaxDurability(200);
    city->SetDurability(150);
    LoadFromBuilding(*City(0), city);
    panel_->SetCurrentForce(realms_.a);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    auto live = [&](int code) {
        std::string text;
        city->GetParamText(text, code);
        return text;
    };
    // Keeps the padding that the other tests strip: each number fills at least four columns, so
    // 150 and 200 become " 150/ 200". The officer counts use three columns instead, hence "  1/
    // 1", and "100/100" would fill three columns exactly.
    auto pair = [&](int a, int b) {
        char text[32];
        std::snprintf(text, sizeof text, "%4d/%4d", city->GetParam(a), city->GetParam(b));
        return std::string(text);
    };
    const Value cityValues[] = {
        {GetUnitStateName(City(0)->DisplayState()), kCentre},
        {live(22), kCentre},
        {std::string(City(0)->GetLeaderFamilyName()) + City(0)->GetLeaderGivenName(), kCentre},
        {live(50), kRight},
        {pair(51, 52), kRight},
        {pair(53, 54), kRight},
        {" 150/ 200", kRight},
        {"100/100", kRight},
        {"1000", kRight},
        {"  1/  1", kRight},
    };
    for (int row = 0; row < 10; ++row) {
        EXPECT_TRUE(ValueLaidOutAs(row, cityValues[row].text, cityValues[row].alignment));
    }

    CKeldMapUnitData* army = Army(300, 0);
    panel_->ShowHoverInfo(200, 100, army, kUnitType);
    std::string forceText;
    GetUnitData(0)->GetParamText(forceText, 31);
    const Value unitValues[] = {
        {GetUnitStateName(army->DisplayState()), kCentre},
        {forceText, kCentre},
        {army->GetUnitText(), kCentre},
        {"300", kRight},
        {"100/100", kRight},
        {CUnitData::FormationNameText(GetJinkeiData(0)), kCentre},
        {std::to_string(army->GetValue()), kRight},
    };
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE("unit");
        EXPECT_TRUE(ValueLaidOutAs(row, unitValues[row].text, unitValues[row].alignment));
    }
}

TEST_F(HoverPaneTest, FormationsTwentyToTwentySixTakeTheOtherLabel) {
    struct Case {
        int formation;
        const char* label;
    };
    // Both edges are tested from each side: 19 and 27 keep label 5206, while 20 and 26, the ends
    // of the range, take 5205.
    const Case cases[] = {{0, "5206"}, {19, "5206"}, {20, "5205"}, {26, "5205"}, {27, "5206"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        CKeldMapUnitData* army = Army(300, c.formation);
        ASSERT_EQ(army->GetFormation(), c.formation);
        // Army returns the same record for each case, so without this hide the pane of the
        // formation before could stay up and be read again.
        panel_->ShowHoverInfo(0, 0, nullptr, 22);
        panel_->ShowHoverInfo(200, 100, army, kUnitType);
        const std::vector<Row> rows = Rows();
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[5].label, c.label);
        EXPECT_EQ(rows[5].value,
                  WithoutSpaces(CUnitData::FormationNameText(GetJinkeiData(c.formation))));
    }
}

TEST_F(HoverPaneTest, ARegionalBuildingHasSevenRowsAndABarrierNoPane) {
    CChiikiBuildingData* camp = realms_.world.AddBuilding(60, realms_.a, 3, 3, 1, 400);
    CKeldMapBuildingData* record = MapDisplayTable::GetBuildingData(60);
    LoadFromBuilding(*record, camp);
    ASSERT_EQ(record->GetBuildingKind(), 3);
    panel_->ShowHoverInfo(200, 100, record, kBuildingType);
    ASSERT_NE(PlateObject(), nullptr);
    EXPECT_EQ(PlateObject()->GetSprite()->GetHeight(), 248);
    const CKeldText* title = nullptr;
    TextAt(264, 124, &title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetWidth(), 48);
    std::vector<std::string> labels;
    for (const Row& row : Rows()) {
        labels.push_back(row.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"506", "526", "542", "557", "547", "531", "536"}));
    EXPECT_TRUE(Markers().empty());
    char durability[32];
    std::snprintf(durability, sizeof durability, "%4d/%4d", record->GetDurability(),
                  record->GetMaxDurability());
    char officers[32];
    // These values are read from the record itself, with the same column widths as a city's: four
    // for each durability number, three for each officer count.
    std::snprintf(officers, sizeof officers, "%3d/%3d", record->GetOfficerCount(),
                  record->GetValue());
    EXPECT_TRUE(ValueLaidOutAs(3, durability, CKeldText::kRight));
    EXPECT_TRUE(ValueLaidOutAs(4, "100/100", CKeldText::kRight));
    EXPECT_TRUE(ValueLaidOutAs(5, "400", CKeldText::kRight));
    EXPECT_TRUE(ValueLaidOutAs(6, officers, CKeldText::kRight));

    CChiikiBuildingData* barrier = realms_.world.AddBuilding(61, realms_.a, 12, 4, 1, 0);
    CKeldMapBuildingData* barrierRecord = MapDisplayTable::GetBuildingData(61);
    LoadFromBuilding(*barrierRecord, barrier);
    panel_->ShowHoverInfo(200, 100, barrierRecord, kBuildingType);
    // The camp's pane was showing just before, so an empty list means that it was taken down, not
    // only that no new one was made.
    EXPECT_TRUE(PaneObjects().empty());
    EXPECT_EQ(view_->GetHighlightedObject(), barrierRecord) << "the object is still highlighted";
}

TEST_F(HoverPaneTest, ARecordWhoseLiveObjectIsGoneShowsNoPane) {
    CKeldMapUnitData* army = Army(300, 0);
    // The display record keeps its captured values after this; only the live unit behind it is
    // emptied. The pane needs both, so it must not be built from the captured half alone.
    GetUnitData(0)->Clear();
    panel_->ShowHoverInfo(200, 100, army, kUnitType);
    EXPECT_TRUE(PaneObjects().empty());
    panel_->ShowHoverInfo(200, 100, City(0), 23);
    EXPECT_TRUE(PaneObjects().empty()) << "only types 20 and 21 show a pane";
}

TEST_F(HoverPaneTest, TheFlagWavesInTheOwnersColourLeftOfTheTitle) {
    const int colour = City(0)->GetForceColour();
    // The picture numbers depend on the owner's colour and the leader's face, so they are worked
    // out from the captured record and put in the bank before the pane is shown.
    AddPicture(492 + colour, 16, 32, 64);
    AddPicture(491, 16, 4, 40);
    const int face = City(0)->GetLeaderFace();
    AddPicture(543 + face, 8, 32, 48);
    AddPicture(729 + face, 8, 32, 48);
    panel_->ShowHoverInfo(200, 100, City(0), kBuildingType);
    const CVisualObject* flag = nullptr;
    for (const CVisualObject* object : PaneObjects()) {
        if (dynamic_cast<const CFlagPhasedSprite*>(object->GetSprite()) != nullptr) {
            flag = object;
        }
    }
    ASSERT_NE(flag, nullptr);
    // The flag stands 13 pixels left of the pane's origin and 12 below it, so it sticks out over
    // the plate's left edge. Layer 7 puts it between the plate on 6 and the texts on 8.
    EXPECT_EQ(flag->x_, 187);
    EXPECT_EQ(flag->y_, 112);
    EXPECT_EQ(flag->layer_, 7);
    const auto* sprite = static_cast<const CFlagPhasedSprite*>(flag->GetSprite());
    EXPECT_EQ(sprite->GetRowPhase(), 5);
    EXPECT_EQ(sprite->GetColumnPhase(), 2);
    EXPECT_EQ(sprite->GetPictureId(), 492 + colour);
}

}  // namespace
