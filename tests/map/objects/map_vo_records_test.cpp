// The map's object controller building the objects of display records in a
// small world: what a unit and a building become (flag words, layers,
// anchors, data pointers), what each change of a record rebuilds, the
// highlight, and the steps of a move.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/building_shapes.h"
#include "map/objects/building_sprite.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_info_dib.h"
#include "map/objects/map_info_vo.h"
#include "map/objects/map_snapshots.h"
#include "map/objects/map_vo_controller.h"
#include "map/objects/unit_tables.h"
#include "scenes/effects/status_marker.h"
#include "scenes/figures/map_unit_flag_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/map_vo_fixture.h"
#include "ui/pictures/unit_sprite.h"

namespace {

constexpr int kUnitIndex = 7;
constexpr int kBuildingNumber = 60;
// Used for units and buildings alike: in this state each of them carries a state marker, in state
// 1 none.
constexpr int kStateConfused = 6;

// Taking the interface by reference yields the address of the IMapObjectDisplay part of a record,
// which is what the objects keep as their data pointer.
const void* DataOf(const IMapObjectDisplay& record) {
    return static_cast<const void*>(&record);
}

// Runs the controller on real records in a 20 x 20 world. Tests load a snapshot into unit_ or
// building_, let the controller show it, and look up the resulting objects by flag word. The
// records are members, so their addresses stay the same while their contents change, and objects
// already on the view keep belonging to them.
class RecordVOTest : public maptest::MapVOTest {
public:
    // The step counter is shared by the whole program, so its value is saved before it is set to 0
    // and is put back at the end.
    RecordVOTest() : world_(20, 20), step_(MapDisplayTable::GetStepCounter()) {
        MapDisplayTable::SetStepCounter(0);
        // Figures of kind 19 (standing and fallen), the flag's pole and
        // cloths, the state markers and the territory marks.
        for (const std::int32_t first : {5576, 5592}) {
            // One picture for each of the eight directions: 5576 to 5583 standing and 5592 to 5599
            // fallen.
            for (int direction = 0; direction < 8; ++direction) {
                EXPECT_NE(AddPicture(first + direction, 16, 128, 16), nullptr);
            }
        }
        EXPECT_NE(AddPicture(491, 16, 4, 40), nullptr);
        // One cloth sheet per force colour, found at 492 plus the colour. Each sheet has four
        // frames in a row and eight rows, which is why tests get the row from frame / 4.
        for (int colour = 0; colour < 8; ++colour) {
            EXPECT_NE(AddPicture(492 + colour, 16, 4 * 20, 8 * 12), nullptr);
        }
        for (std::int32_t id = 1246; id <= 1250; ++id) {
            EXPECT_NE(AddPicture(id, 16, 8 * 10, 10), nullptr);
        }
        for (std::int32_t id = 5646; id <= 5649; ++id) {
            EXPECT_NE(AddPicture(id, 16, 8 * 20, 12), nullptr);
        }
        LoadUnit(UnitSnapshot());
        LoadBuilding(BuildingSnapshot());
    }
    ~RecordVOTest() override {
        // The objects point at unit_ and building_, which are destroyed before the base class and
        // its view. Emptying the list here keeps the objects from outliving the records.
        view_.list.RemoveAll(true);
        MapDisplayTable::SetStepCounter(step_);
    }

    // A shown unit of kind 0 in all five parts, count class 1, facing 2, in
    // its own territory, confused.
    static MapUnitSnapshot UnitSnapshot() {
        // The starting point of nearly every unit test. It is built to show one of each kind of
        // object a standing unit can have, so a test changes one field and sees one thing appear
        // or go.
        MapUnitSnapshot snapshot;
        snapshot.index = kUnitIndex;
        snapshot.position = CIntPoint(640, 400);
        snapshot.countClass = 1;
        snapshot.soldiers = 3000;
        snapshot.morale = 60;
        snapshot.forceColour = 3;
        snapshot.leaderFace = -1;
        snapshot.facing = 2;
        snapshot.markerBits = kMarkerOwnTerritory;
        snapshot.displayFlags = kDisplayShown;
        snapshot.figureKinds = {0, 0, 0, 0, 0};
        snapshot.state = kStateConfused;
        return snapshot;
    }
    // Overwrites the record in place and leaves the view alone: the objects keep their old look
    // until a Show or Apply call.
    void LoadUnit(const MapUnitSnapshot& snapshot) { CopyUnitSnapshot(unit_, snapshot); }

    // A shown building of kind 1 with its pieces' pictures loaded.
    static MapBuildingSnapshot BuildingSnapshot() { return ShownBuildingSnapshot(kBuildingNumber); }
    void LoadBuilding(const MapBuildingSnapshot& snapshot) {
        CopyBuildingSnapshot(building_, snapshot);
        // The pieces are looked up from the record, so it has to be loaded first. A test that
        // changes the building's kind must come through here again to have that kind's pictures.
        AddBuildingPieces(building_);
    }

    // The objects of the record whose flag word is |flags| (the start delay
    // bit and the bits a figure keeps itself left out).
    std::vector<CVisualObject*> Of(const IMapObjectDisplay& record, std::uint32_t flags) {
        constexpr std::uint32_t kOwnBits = kMapDelayFlag | CMapUnitMotionVO::kTrailInUse |
                                           CMapUnitMotionVO::kIdleRunning |
                                           CMapUnitMotionVO::kPose7Shown;
        std::vector<CVisualObject*> found;
        for (CVisualObject* object : view_.FindObjectVOs(&record)) {
            // The comparison is exact apart from the masked bits. A walking figure, for instance,
            // is found only under kTagSoldierFigure | kVOWalking and not under kTagSoldierFigure
            // alone.
            if ((object->userFlags_ & ~kOwnBits) == flags) {
                found.push_back(object);
            }
        }
        return found;
    }
    int Count(const IMapObjectDisplay& record, std::uint32_t flags) {
        return static_cast<int>(Of(record, flags).size());
    }

    // The figures a unit of the snapshot's kinds and class shows.
    static int ExpectedFigures(const CKeldMapUnitData& unit) {
        // Adds up the figures part by part, up to the first part with a negative kind: for {0, 0,
        // 0, -1, -1} that is three terms. Part 0 is counted as the leader's, and its kind also
        // enters the count of the other parts.
        int total = 0;
        for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
            const int kind = unit.GetFigureKind(part);
            if (kind < 0) {
                break;
            }
            total += GetFigureCount(unit.GetFormationLayout(), part == 0 ? 0 : 1, kind,
                                    unit.GetFigureKind(0));
        }
        return total;
    }

    fixtures::SmallWorld world_;
    int step_;
    CKeldMapUnitData unit_;
    CKeldMapBuildingData building_;
    // The unit plate's picture before a change.
    CDIB* plateSprite_ = nullptr;
};

// Checks every object of one standing unit. Its layers are the unit's screen y plus a fixed
// offset, so a unit lower on the screen covers one above it, and within a unit the territory mark
// (30032) lies under the state marker (40000) and that under the plate (80000).
TEST_F(RecordVOTest, AUnitBecomesFiguresAFlagAPlateAndItsMarkers) {
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    const platform::Point screen = unit_.GetScreenPoint();

    EXPECT_EQ(Count(unit_, kTagSoldierFigure), ExpectedFigures(unit_));
    // More than five means that some part has several figures, so a controller that made only one
    // per part would fail here.
    EXPECT_GT(ExpectedFigures(unit_), 5);
    for (CVisualObject* object : Of(unit_, kTagSoldierFigure)) {
        EXPECT_NE(dynamic_cast<CMapUnitMotionVO*>(object), nullptr);
        EXPECT_EQ(object->tag_, IMapObjectDisplay::kUnitDisplay);
    }
    ASSERT_EQ(Count(unit_, kTagUnitFlag), 1);

    const std::vector<CVisualObject*> plates = Of(unit_, kTagUnitPlate);
    ASSERT_EQ(plates.size(), 1u);
    auto* plate = dynamic_cast<CMapInfoVO*>(plates[0]);
    ASSERT_NE(plate, nullptr);
    // The plate's corner is 44 above the record's plate point. Its anchor is the same place
    // measured from the screen point, which lets a refresh move the plate along with the unit.
    const CIntPoint platePoint = unit_.GetPlatePoint();
    EXPECT_EQ(plate->x_, platePoint.x);
    EXPECT_EQ(plate->y_, platePoint.y - 44);
    EXPECT_EQ(plate->layer_, screen.y + 80000);
    EXPECT_EQ(plate->GetAnchor().x, platePoint.x - screen.x);
    EXPECT_EQ(plate->GetAnchor().y, platePoint.y - 44 - screen.y);
    EXPECT_EQ(plate->GetAnchorLayer(), 80000);
    EXPECT_EQ(plate->GetRecord(), &unit_);

    const std::vector<CVisualObject*> markers = Of(unit_, kTagUnitStateMarker);
    ASSERT_EQ(markers.size(), 1u);
    const platform::Point offset = GetStatusMarkerOffset(unit_);
    EXPECT_EQ(markers[0]->x_, screen.x + offset.x);
    EXPECT_EQ(markers[0]->y_, screen.y + offset.y);
    EXPECT_EQ(markers[0]->layer_, screen.y + 40000);

    const std::vector<CVisualObject*> territory = Of(unit_, kTagUnitTerritory);
    ASSERT_EQ(territory.size(), 1u);
    EXPECT_EQ(territory[0]->x_, screen.x - 44);
    EXPECT_EQ(territory[0]->y_, screen.y - 57);
    EXPECT_EQ(territory[0]->layer_, screen.y + 30032);
    // The territory mark is one of the pictures the fixture added, 5646 to 5649; being in its own
    // territory gives the unit 5647.
    EXPECT_EQ(territory[0]->GetSprite()->GetPictureId(), 5647);
    EXPECT_EQ(territory[0]->GetSprite()->GetDrawFlags(), 18436u);

    // Not engaged, not moving, not a ship: no dust, range or wake.
    for (const std::uint32_t flags : {kTagUnitDust, kTagUnitVision, kTagUnitWake}) {
        EXPECT_EQ(Count(unit_, flags), 0) << std::hex << flags;
    }
    // Every object of the unit is found by its record.
    EXPECT_EQ(view_.FindObjectVOs(&unit_).size(), view_.list.GetObjects().size());
}

TEST_F(RecordVOTest, AUnitOfKind19CarriesTwoFlags) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    // A negative kind ends the parts, so this unit consists of part 0 alone.
    snapshot.figureKinds = {19, -1, -1, -1, -1};
    LoadUnit(snapshot);
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    const std::vector<CVisualObject*> flags = Of(unit_, kTagUnitFlag);
    ASSERT_EQ(flags.size(), 2u);
    // The second flag stands at the other anchor.
    EXPECT_FALSE(flags[0]->x_ == flags[1]->x_ && flags[0]->y_ == flags[1]->y_);
}

// Not being shown is no failure: ShowUnit answers 1 although it makes nothing. Compare the unit
// without figures below, which answers 0.
TEST_F(RecordVOTest, AUnitNotShownOrOutOfViewMakesNothing) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    snapshot.displayFlags = 0;
    LoadUnit(snapshot);
    // The view test is off here, so only the cleared shown flag can keep the unit away.
    EXPECT_EQ(view_.ShowUnit(&unit_, false), 1);
    EXPECT_TRUE(view_.list.GetObjects().empty());

    LoadUnit(UnitSnapshot());
    // A view far from the unit at (640, 400), well beyond any margin.
    view_.view = {3000, 3000, 4024, 3768};
    EXPECT_EQ(view_.ShowUnit(&unit_, true), 1);
    EXPECT_TRUE(view_.list.GetObjects().empty());
    // Without the view test it shows.
    EXPECT_EQ(view_.ShowUnit(&unit_, false), 1);
    EXPECT_FALSE(view_.list.GetObjects().empty());
}

// A count class below 0 is treated as class 0, so a unit never shrinks to no figures at all while
// it has a kind.
TEST_F(RecordVOTest, AUnitWithoutSoldiersStillShowsTheSmallestFigures) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    snapshot.countClass = -4;
    LoadUnit(snapshot);
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    MapUnitSnapshot smallest = UnitSnapshot();
    smallest.countClass = 0;
    // This record is never shown; it only supplies the layout from which the expected count is
    // worked out.
    CKeldMapUnitData reference;
    CopyUnitSnapshot(reference, smallest);
    EXPECT_EQ(Count(unit_, kTagSoldierFigure), ExpectedFigures(reference));
    EXPECT_GT(Count(unit_, kTagSoldierFigure), 0);
}

// Without a valid kind in part 0 no figure can be made, and then the flag, plate and markers are
// left out as well.
TEST_F(RecordVOTest, AUnitWithoutFiguresShowsNothingAndAnswers0) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    snapshot.figureKinds = {-1, -1, -1, -1, -1};
    LoadUnit(snapshot);
    EXPECT_EQ(view_.ShowUnit(&unit_, true), 0);
    EXPECT_TRUE(view_.list.GetObjects().empty());
}

// Each dust object belongs to a figure, and the delay bit in its flag word marks those that start
// later.
TEST_F(RecordVOTest, AnEngagedUnitRaisesDustAtItsFiguresOneAfterAnother) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    snapshot.displayFlags = kDisplayShown | kDisplayEngaged;
    LoadUnit(snapshot);
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    const std::vector<CVisualObject*> dust = Of(unit_, kTagUnitDust);
    // At least the first figure of each of the five parts.
    ASSERT_GE(dust.size(), 5u);
    // The first rises at once, the others wait their turn.
    EXPECT_EQ(dust[0]->userFlags_ & kMapDelayFlag, 0u);
    // Of() leaves the delay bit out of its comparison, so it has to be read from the object's own
    // flag word.
    EXPECT_NE(dust[1]->userFlags_ & kMapDelayFlag, 0u);
    // Engaged units show no formation range even while they move.
    EXPECT_EQ(Count(unit_, kTagUnitVision), 0);
}

// One piece of the building's shape becomes one part object, under either the body's or the part's
// flag word; the two counts together must give the whole shape.
TEST_F(RecordVOTest, ABuildingBecomesItsPartsFlagsAndPlate) {
    const int picture = building_.BuildingPicture();
    const CBuildingShape* shape = GetBuildingShape(picture);
    ASSERT_NE(shape, nullptr);
    ASSERT_GT(shape->count, 0);
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    const platform::Point screen = building_.GetScreenPoint();

    const int parts = Count(building_, kTagBuildingBody) + Count(building_, kTagBuildingPart);
    EXPECT_EQ(parts, shape->count);
    // For a building, FindFigures gives its part objects, not its flags or plate.
    for (CVisualObject* object : view_.FindFigures(&building_)) {
        EXPECT_NE(dynamic_cast<CMapBuildingVO*>(object), nullptr);
        EXPECT_EQ(object->userData_, DataOf(building_));
        EXPECT_EQ(object->tag_, IMapObjectDisplay::kBuildingDisplay);
        // A layer below 0 would mean a hidden object.
        EXPECT_GT(object->layer_, 0);
    }

    const std::vector<CVisualObject*> flags = Of(building_, kTagBuildingFlag);
    EXPECT_EQ(flags.size(), GetFlagPoints(picture).size());
    for (CVisualObject* flag : flags) {
        EXPECT_EQ(flag->layer_, screen.y + 30100);
    }

    const std::vector<CVisualObject*> plates = Of(building_, kTagBuildingPlate);
    ASSERT_EQ(plates.size(), 1u);
    // The plate's offset depends on the style of the building's picture, so it is looked up and
    // not fixed as a unit's is.
    const CIntPoint* offset = GetInfoOffset(GetBuildingStyle(picture));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(plates[0]->x_, screen.x + offset->x);
    EXPECT_EQ(plates[0]->y_, screen.y + offset->y);
    EXPECT_EQ(plates[0]->layer_, screen.y + 80000);
    // In state 1 there is no marker.
    EXPECT_EQ(Count(building_, kTagBuildingStateMarker), 0);
}

TEST_F(RecordVOTest, EachBuildingPartTakesTheLayerAndTagOfItsRole) {
    // Per role of a piece: its layer above the part's own y (ground tiles
    // a fixed layer), whether its height counts, its flag word and whether
    // it is drawn translucent.
    struct Role {
        const char* what;
        // Decides from a piece's own fields whether it has this role. The three tests exclude one
        // another, so a piece matches one role or none.
        bool (*is)(const BuildingPiece&);
        bool fixedLayer;
        int layer;
        bool byHeight;
        std::uint32_t flags;
        bool translucent;
    };
    const Role roles[] = {
        {"ground tile", [](const BuildingPiece& p) { return p.ground != 0 && p.overlay == 0; },
         true, 1, false, kTagBuildingPart, false},
        {"overlay", [](const BuildingPiece& p) { return p.overlay != 0 && p.variant == 0; }, false,
         10000, false, kTagBuildingPart, true},
        {"body", [](const BuildingPiece& p) { return p.overlay + p.variant + p.ground == 0; },
         false, 30000, true, kTagBuildingBody, false},
    };
    std::set<std::string> seen;
    // Kinds are tried in turn because a single shape need not hold all three roles; kinds without
    // a shape are skipped.
    for (int kind = 1; kind <= 16; ++kind) {
        view_.list.RemoveAll(true);
        MapBuildingSnapshot snapshot = BuildingSnapshot();
        snapshot.buildingKind = kind;
        LoadBuilding(snapshot);
        const CBuildingShape* shape = GetBuildingShape(building_.BuildingPicture());
        if (shape == nullptr || shape->pieces == nullptr) {
            continue;
        }
        ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
        const platform::Point screen = building_.GetScreenPoint();
        const std::vector<CVisualObject*> parts = view_.FindFigures(&building_);
        ASSERT_EQ(static_cast<int>(parts.size()), shape->count) << kind;
        for (int i = 0; i < shape->count; ++i) {
            const BuildingPiece& piece = shape->pieces[i];
            const Role* role = nullptr;
            for (const Role& r : roles) {
                if (r.is(piece)) {
                    role = &r;
                }
            }
            // A piece that fits no role stops the test, so a new sort of piece in the shapes has
            // to be given its role here.
            ASSERT_NE(role, nullptr) << "kind " << kind << " piece " << i;
            SCOPED_TRACE(role->what);
            seen.insert(role->what);
            const platform::Point at{screen.x + piece.dx, screen.y + piece.dy};
            const CVisualObject* part = nullptr;
            // The part is found by place and picture, so the order in which the controller makes
            // the objects does not matter.
            for (const CVisualObject* object : parts) {
                if (object->x_ == at.x && object->y_ == at.y &&
                    object->GetSprite()->GetPictureId() == piece.picture) {
                    part = object;
                }
            }
            ASSERT_NE(part, nullptr) << "kind " << kind << " piece " << i;
            // A body piece at y 400 with height 20 gets layer 30420 and an overlay there 10400,
            // while a ground tile stays at 1 wherever it lies. Height counts for bodies only.
            const int layer = role->fixedLayer
                                  ? role->layer
                                  : at.y + role->layer + (role->byHeight ? piece.height : 0);
            EXPECT_EQ(part->layer_, layer);
            EXPECT_EQ(part->userFlags_, role->flags);
            // Bit 64 of the draw flags is what makes a sprite translucent; the other bits are left
            // out of the check.
            EXPECT_EQ((part->GetSprite()->GetDrawFlags() & 64) != 0, role->translucent);
        }
    }
    // The shapes hold every role.
    EXPECT_EQ(seen.size(), std::size(roles));
}

// The frame holds both the row and the place in it, four to a row: row 1 is frames 4 to 7 and row
// 5 is frames 20 to 23. Seasons 0 and 1 share the first, 2 and 3 the second.
TEST_F(RecordVOTest, BuildingFlagsWaveInTheRowOfTheSeason) {
    const struct {
        int season;
        int row;
    } cases[] = {{0, 1}, {1, 1}, {2, 5}, {3, 5}};
    for (const auto& c : cases) {
        view_.list.RemoveAll(true);
        // The season is asked of the view when the flags are made, so the building is shown again
        // for each case.
        view_.season = c.season;
        ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
        const std::vector<CVisualObject*> flags = Of(building_, kTagBuildingFlag);
        ASSERT_FALSE(flags.empty());
        for (CVisualObject* flag : flags) {
            EXPECT_EQ(flag->GetFrame() / 4, c.row) << c.season;
        }
    }
}

// The tint is a set of bits: 1 for mark A, 2 for mark B and 4 for the highlight. Mark B on a
// highlighted building gives 6.
TEST_F(RecordVOTest, MarksTintTheBuildingsPartsByTheirRole) {
    MapBuildingSnapshot snapshot = BuildingSnapshot();
    snapshot.displayFlags = kDisplayShown | kDisplayMarkB;
    LoadBuilding(snapshot);
    view_.highlighted = &building_;
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    for (CVisualObject* object : Of(building_, kTagBuildingBody)) {
        auto* sprite = dynamic_cast<CBuildingSprite*>(object->GetSprite());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetHighlight(), 2 | 4);
    }
    view_.list.RemoveAll(true);
    snapshot.displayFlags = kDisplayShown | kDisplayMarkA | kDisplayMarkB;
    LoadBuilding(snapshot);
    view_.highlighted = nullptr;
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    for (CVisualObject* object : Of(building_, kTagBuildingBody)) {
        // Mark A wins when both marks are set: the result is 1, not 3.
        EXPECT_EQ(dynamic_cast<CBuildingSprite*>(object->GetSprite())->GetHighlight(), 1);
    }
}

// The fight adds fire to a building that already stands, and its end takes the fire away again,
// without making the other objects anew.
TEST_F(RecordVOTest, FireComesWithTheFightAndGoesWithIt) {
    // The fixture does not add these five pictures, so the test does so before anything burns.
    for (std::int32_t id = 5611; id <= 5615; ++id) {
        EXPECT_NE(AddPicture(id, 16, 8 * 16, 16), nullptr);
    }
    constexpr std::uint32_t kFire = 0x40000203;
    MapBuildingSnapshot calm = BuildingSnapshot();
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    EXPECT_EQ(Count(building_, kFire), 0);

    MapBuildingSnapshot fighting = calm;
    fighting.displayFlags |= kDisplayEngaged;
    // The flags come from comparing the record as it is with the new snapshot, so they must be
    // worked out before the snapshot is loaded; afterwards there would be no difference left.
    int flags = BuildingChangeFlags(building_, fighting);
    EXPECT_EQ(flags, 0x40);
    LoadBuilding(fighting);
    const std::size_t before = view_.FindObjectVOs(&building_).size();
    // An answer of 0 means that the change was made on the standing objects; 1 would mean that the
    // building was rebuilt whole.
    EXPECT_EQ(view_.ApplyBuildingChanges(&building_, flags), 0);
    const int fire = Count(building_, kFire);
    EXPECT_GT(fire, 0);
    // Only the fire was added.
    EXPECT_EQ(view_.FindObjectVOs(&building_).size(), before + static_cast<std::size_t>(fire));
    // The same building burns alike when shown again in the same month.
    view_.list.RemoveAll(true);
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    EXPECT_EQ(Count(building_, kFire), fire);

    // The end of the fight raises the same bit as its start: 0x40 says only that the engagement
    // changed, and the loaded record says which way.
    flags = BuildingChangeFlags(building_, calm);
    EXPECT_EQ(flags, 0x40);
    LoadBuilding(calm);
    EXPECT_EQ(view_.ApplyBuildingChanges(&building_, flags), 0);
    EXPECT_EQ(Count(building_, kFire), 0);
    EXPECT_EQ(view_.FindObjectVOs(&building_).size(), before);
}

// The building's type is altered for this test so that a durability of 10 falls in the lowest
// damage stage. The cases show the ruin's effect in that stage unless the building is under
// construction, and a fight brings it back even then.
TEST_F(RecordVOTest, ARuinSmokesWhileBuiltOrFought) {
    for (std::int32_t id = 5611; id <= 5615; ++id) {
        EXPECT_NE(AddPicture(id, 16, 8 * 16, 16), nullptr);
    }
    // The building's type holds 100 at most, so that 0 is a ruin.
    CFixedBuildingData* type = GetFixedBuildingData(BuildingSnapshot().buildingKind);
    ASSERT_NE(type, nullptr);
    // The type lives in a table shared with the other tests, so its bytes are kept and loaded back
    // at the end.
    const std::vector<std::uint8_t> original = fixtures::FixedBuildingScenarioRecord(*type);
    std::vector<std::uint8_t> bytes = original;
    // Where the greatest durability lies in the record, two bytes with the low one first: 100 and
    // 0 read back as 100.
    constexpr std::size_t kMaxDurabilityAt = 8;
    bytes[kMaxDurabilityAt] = 100;
    bytes[kMaxDurabilityAt + 1] = 0;
    CByteCursor cursor(bytes.data(), bytes.size());
    type->LoadScenario(cursor, type->GetIndex());
    ASSERT_EQ(type->GetMaxDurability(), 100);

    constexpr std::uint32_t kRuin = 0x40000204;
    const struct {
        const char* what;
        int durability;
        bool constructing;
        bool engaged;
        bool ruin;
    } cases[] = {
        {"whole", 100, false, false, false},
        {"in ruins", 10, false, false, true},
        {"in ruins, being built", 10, true, false, false},
        {"in ruins, being built and fought over", 10, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view_.list.RemoveAll(true);
        MapBuildingSnapshot snapshot = BuildingSnapshot();
        snapshot.durability = c.durability;
        snapshot.underConstruction = c.constructing ? 1 : 0;
        if (c.engaged) {
            snapshot.displayFlags |= kDisplayEngaged;
        }
        LoadBuilding(snapshot);
        // Makes sure the altered maximum took effect: with it 10 is stage 0 and 100 is not.
        // Otherwise the cases below would prove nothing.
        ASSERT_EQ(c.durability < 20, building_.DamageStage() == 0);
        ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
        EXPECT_EQ(Count(building_, kRuin) > 0, c.ruin);
    }
    CByteCursor restore(original.data(), original.size());
    type->LoadScenario(restore, type->GetIndex());
}

// Kind 17 has no picture, and without one there is nothing to hang a flag or plate on. As with a
// unit that is not shown, the answer is still 1.
TEST_F(RecordVOTest, ABuildingWithoutAPictureMakesNoObjects) {
    MapBuildingSnapshot snapshot = BuildingSnapshot();
    snapshot.buildingKind = 17;
    LoadBuilding(snapshot);
    ASSERT_EQ(building_.BuildingPicture(), -1);
    EXPECT_EQ(view_.ShowBuilding(&building_, true), 1);
    EXPECT_TRUE(view_.list.GetObjects().empty());
}

// Highlighting works on objects already made: the plate rises by 10000 above its usual layer, and
// the figures or body pieces get bit 4 in their tint. Taking it off restores both.
TEST_F(RecordVOTest, TheHighlightRaisesThePlateAndTintsTheFigures) {
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    auto* plate = dynamic_cast<CMapInfoVO*>(Of(unit_, kTagUnitPlate).at(0));
    ASSERT_NE(plate, nullptr);
    // Both layers are noted before any highlight, so that the raise can be measured and the
    // untouched building checked.
    const int layer = plate->layer_;
    auto* buildingPlate = Of(building_, kTagBuildingPlate).at(0);
    const int buildingLayer = buildingPlate->layer_;

    view_.SetObjectHighlight(&unit_, true);
    EXPECT_TRUE(plate->IsHighlighted());
    EXPECT_EQ(plate->layer_, layer + 10000);
    for (CVisualObject* figure : Of(unit_, kTagSoldierFigure)) {
        EXPECT_NE(dynamic_cast<CUnitSprite*>(figure->GetSprite())->GetTintBits() & 4, 0);
    }
    // The building is not touched.
    EXPECT_EQ(buildingPlate->layer_, buildingLayer);
    // Twice on stays raised once; a refresh keeps it raised.
    view_.SetObjectHighlight(&unit_, true);
    EXPECT_EQ(plate->layer_, layer + 10000);
    // A refresh works the layer out again from the record and the anchor, so it has to add the
    // raise itself or the plate would sink.
    view_.RefreshObjectVOsOfKind(&unit_, kUnitPlateVO);
    EXPECT_EQ(plate->layer_, layer + 10000);

    view_.SetObjectHighlight(&unit_, false);
    EXPECT_FALSE(plate->IsHighlighted());
    EXPECT_EQ(plate->layer_, layer);
    for (CVisualObject* figure : Of(unit_, kTagSoldierFigure)) {
        EXPECT_EQ(dynamic_cast<CUnitSprite*>(figure->GetSprite())->GetTintBits() & 4, 0);
    }

    // The building goes by the same rule with sprites of its own class, whose highlight bit is
    // also 4.
    view_.SetObjectHighlight(&building_, true);
    EXPECT_EQ(buildingPlate->layer_, buildingLayer + 10000);
    for (CVisualObject* object : Of(building_, kTagBuildingBody)) {
        EXPECT_EQ(dynamic_cast<CBuildingSprite*>(object->GetSprite())->GetHighlight() & 4, 4);
    }
}

// When the record is already highlighted, the plate is made at 80000 + 10000 above the screen y.
// Switching the highlight off must then land on 80000, which it would miss if the raise had become
// part of the anchor.
TEST_F(RecordVOTest, AnObjectMadeWhileHighlightedStartsHighlighted) {
    view_.highlighted = &unit_;
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    auto* plate = dynamic_cast<CMapInfoVO*>(Of(unit_, kTagUnitPlate).at(0));
    EXPECT_TRUE(plate->IsHighlighted());
    EXPECT_EQ(plate->layer_, unit_.GetScreenPoint().y + 90000);
    view_.SetObjectHighlight(&unit_, false);
    EXPECT_EQ(plate->layer_, unit_.GetScreenPoint().y + 80000);
}

// Both records have plates, flags and figures on one list, so a removal that went by kind alone
// would take the building's objects as well.
TEST_F(RecordVOTest, RemovalByRecordLeavesTheOtherRecords) {
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    const std::size_t buildingObjects = view_.FindObjectVOs(&building_).size();
    view_.RemoveObjectVOs(&unit_);
    EXPECT_TRUE(view_.FindObjectVOs(&unit_).empty());
    EXPECT_EQ(view_.list.GetObjects().size(), buildingObjects);
    view_.RemoveObjectVOs(&building_);
    EXPECT_TRUE(view_.list.GetObjects().empty());
}

// The two flags say whether the unit was in view and whether it is now. Equal flags answer 0 and
// touch nothing; going from true to false removes the objects and from false to true makes them,
// each answering 1.
TEST_F(RecordVOTest, VisibilityRebuildsOnlyWhenTheUnitEntersOrLeavesTheView) {
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    const std::vector<CVisualObject*> before = view_.FindObjectVOs(&unit_);
    EXPECT_EQ(view_.UpdateVisibility(nullptr, false, true), 0);
    EXPECT_EQ(view_.UpdateVisibility(&unit_, true, true), 0);
    // Compares the pointers, so objects made again in the same number would not pass.
    EXPECT_EQ(view_.FindObjectVOs(&unit_), before);
    EXPECT_EQ(view_.UpdateVisibility(&unit_, true, false), 1);
    EXPECT_TRUE(view_.FindObjectVOs(&unit_).empty());
    EXPECT_EQ(view_.UpdateVisibility(&unit_, false, true), 1);
    // Only the number can be compared here, since the objects are new ones.
    EXPECT_EQ(view_.FindObjectVOs(&unit_).size(), before.size());
}

// One edit of the standard unit snapshot, with the flags it should raise and what the controller
// should do about them.
struct UnitChangeCase {
    const char* what;
    std::function<void(MapUnitSnapshot&)> change;
    // Exactly the bits UnitChangeFlags should give, so a change that raises a bit too many fails
    // as well.
    int flags;
    // What the controller is told about the unit's place before the change. It matters for a move:
    // within the view nothing is rebuilt, but coming from outside makes everything anew.
    bool wasInView;
    // 1 when the unit was rebuilt whole, 0 when its standing objects were changed in place or left
    // alone.
    int result;
    // Checks the objects afterwards, given those before.
    std::function<void(RecordVOTest&, const std::vector<CVisualObject*>&)> check;
};

// Every case starts from the standard unit freshly shown, so the cases do not build on one
// another.
TEST_F(RecordVOTest, EachChangeOfAUnitRebuildsWhatItShows) {
    using Objects = std::vector<CVisualObject*>;
    // The same pointers in the same order: nothing was removed, added or replaced.
    const auto same = [](RecordVOTest& t, const Objects& before) {
        EXPECT_EQ(t.view_.FindObjectVOs(&t.unit_), before);
    };
    // A rebuilt unit is compared by flag words, not by pointers, because a new object may get the
    // address of a deleted one. The delay bit is left out, as it does not tell kinds apart.
    const auto allNew = [](RecordVOTest& t, const Objects& before) {
        const Objects after = t.view_.FindObjectVOs(&t.unit_);
        EXPECT_FALSE(after.empty());
        // The same kinds of objects are made again.
        std::multiset<std::uint32_t> oldFlags;
        std::multiset<std::uint32_t> newFlags;
        for (CVisualObject* o : before) {
            oldFlags.insert(o->userFlags_ & ~kMapDelayFlag);
        }
        for (CVisualObject* o : after) {
            newFlags.insert(o->userFlags_ & ~kMapDelayFlag);
        }
        EXPECT_EQ(oldFlags, newFlags);
    };
    const UnitChangeCase cases[] = {
        {"nothing", [](MapUnitSnapshot&) {}, 0, true, 0, same},
        {"another unit index", [](MapUnitSnapshot& s) { s.index = kUnitIndex + 1; }, 0x1, true, 1,
         allNew},
        {"another figure kind",
         [](MapUnitSnapshot& s) {
             // Two parts fewer, yet no figure falls: another set of kinds rebuilds the unit, while
             // only a smaller count class lets the surplus fall.
             s.figureKinds = {0, 0, 0, -1, -1};
         },
         0x800, true, 1,
         [](RecordVOTest& t, const Objects&) {
             EXPECT_EQ(t.Count(t.unit_, kTagSoldierFigure), ExpectedFigures(t.unit_));
         }},
        {"moved within view", [](MapUnitSnapshot& s) { s.position.x += 10; }, 0x2, true, 0, same},
        {"moved into view", [](MapUnitSnapshot& s) { s.position.x += 10; }, 0x2, false, 1, allNew},
        {"the class shrank", [](MapUnitSnapshot& s) { s.countClass = 0; }, 0x4, true, 0,
         [](RecordVOTest& t, const Objects& before) {
             // The surplus figures fall and stay as loose effects.
             const int fallen = t.view_.CountFlags(kVOLooseEffect);
             EXPECT_GT(fallen, 0);
             EXPECT_EQ(t.Count(t.unit_, kTagSoldierFigure), ExpectedFigures(t.unit_));
             // A falling figure changes its flag word but stays on the list, so the total is the
             // same as before.
             EXPECT_EQ(t.view_.list.GetObjects().size(), before.size());
         }},
        {"turned", [](MapUnitSnapshot& s) { s.facing = 6; }, 0x40, true, 0,
         [](RecordVOTest& t, const Objects&) {
             for (CVisualObject* o : t.Of(t.unit_, kTagSoldierFigure)) {
                 EXPECT_EQ(dynamic_cast<CMapUnitMotionVO*>(o)->GetDirection(), 6);
             }
         }},
        {"set to work",
         [](MapUnitSnapshot& s) {
             s.partActions = {1, 1, 1, 1, 1};
         },
         0x400, true, 0,
         [](RecordVOTest& t, const Objects&) {
             for (CVisualObject* o : t.Of(t.unit_, kTagSoldierFigure)) {
                 EXPECT_EQ(dynamic_cast<CMapUnitMotionVO*>(o)->GetPose(), 1);
             }
         }},
        {"turned and set to work",
         [](MapUnitSnapshot& s) {
             // Two changes at once join their bits, 0x40 and 0x400. The figures must take both the
             // direction and the pose, each without undoing the other and without being made
             // again.
             s.facing = 5;
             s.partActions = {1, 1, 1, 1, 1};
         },
         0x440, true, 0,
         [](RecordVOTest& t, const Objects& before) {
             for (CVisualObject* o : t.Of(t.unit_, kTagSoldierFigure)) {
                 const auto* figure = dynamic_cast<CMapUnitMotionVO*>(o);
                 EXPECT_EQ(figure->GetDirection(), 5);
                 EXPECT_EQ(figure->GetPose(), 1);
             }
             EXPECT_EQ(t.view_.FindObjectVOs(&t.unit_), before);
         }},
        {"lost heart", [](MapUnitSnapshot& s) { s.morale = 20; }, 0x10, true, 0,
         [](RecordVOTest& t, const Objects& before) {
             // The same plate object shows a plate built anew.
             EXPECT_EQ(t.view_.FindObjectVOs(&t.unit_), before);
             const auto* plate = dynamic_cast<CMapInfoVO*>(t.Of(t.unit_, kTagUnitPlate).at(0));
             ASSERT_NE(plate, nullptr);
             EXPECT_NE(plate->GetSprite(), t.plateSprite_);
         }},
        {"another force colour", [](MapUnitSnapshot& s) { s.forceColour = 5; }, 0x20, true, 0,
         [](RecordVOTest& t, const Objects& before) {
             const Objects flags = t.Of(t.unit_, kTagUnitFlag);
             ASSERT_EQ(flags.size(), 1u);
             // The cloth's picture shows the colour: 492 + 5 is 497.
             EXPECT_EQ(flags[0]->GetSprite()->GetPictureId(), 492 + 5);
             EXPECT_EQ(t.view_.FindObjectVOs(&t.unit_).size(), before.size());
         }},
        {"out of its territory", [](MapUnitSnapshot& s) { s.markerBits = 0; }, 0x200, true, 0,
         [](RecordVOTest& t, const Objects&) {
             // The mark goes with its bit in the record; the same change flag covers its coming
             // and its going.
             EXPECT_EQ(t.Count(t.unit_, kTagUnitTerritory), 0);
         }},
        {"calm again", [](MapUnitSnapshot& s) { s.state = 1; }, 0x2000, true, 0,
         [](RecordVOTest& t, const Objects&) {
             EXPECT_EQ(t.Count(t.unit_, kTagUnitStateMarker), 0);
         }},
        {"engaged", [](MapUnitSnapshot& s) { s.displayFlags |= kDisplayEngaged; }, 0x100, true, 0,
         [](RecordVOTest& t, const Objects&) { EXPECT_GE(t.Count(t.unit_, kTagUnitDust), 5); }},
        {"started constructing", [](MapUnitSnapshot& s) { s.markerBits |= kMarkerConstructing; },
         0x4000, true, 1, allNew},
    };
    for (const UnitChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        view_.list.RemoveAll(true);
        LoadUnit(UnitSnapshot());
        ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
        const std::vector<CVisualObject*> before = view_.FindObjectVOs(&unit_);
        // Held, so that a plate built anew cannot take the old one's place.
        plateSprite_ = Of(unit_, kTagUnitPlate).at(0)->GetSprite();
        ASSERT_NE(plateSprite_, nullptr);
        plateSprite_->AddRef();
        MapUnitSnapshot changed = UnitSnapshot();
        c.change(changed);
        // Must come before the new snapshot is loaded, since it compares that snapshot with the
        // record as it still is.
        const int flags = UnitChangeFlags(unit_, changed);
        EXPECT_EQ(flags, c.flags);
        LoadUnit(changed);
        EXPECT_EQ(view_.ApplyChanges(&unit_, flags, c.wasInView), c.result);
        c.check(*this, before);
        // Given back only after the check, which compares the plate's present picture with this
        // one.
        plateSprite_->Release();
    }
}

// The building's counterpart of the unit test. Its change flags are a set of their own: a state
// change is 0x200 here and 0x2000 for a unit, so the two must not be mixed.
TEST_F(RecordVOTest, EachChangeOfABuildingRebuildsWhatItShows) {
    const struct {
        const char* what;
        std::function<void(MapBuildingSnapshot&)> change;
        int flags;
        int result;
        // Whether the plate object should survive. In these cases that goes with the answer: a
        // whole rebuild makes a new one, a change in place does not.
        bool samePlate;
        // State markers expected afterwards; only disorder brings one.
        int markers;
    } cases[] = {
        {"moved", [](MapBuildingSnapshot& s) { s.position.x += 64; }, 0x2, 1, false, 0},
        {"another force colour", [](MapBuildingSnapshot& s) { s.forceColour = 4; }, 0x20, 0, true,
         0},
        {"fewer soldiers", [](MapBuildingSnapshot& s) { s.soldiers = 10; }, 0x4, 0, true, 0},
        {"in disorder", [](MapBuildingSnapshot& s) { s.state = kStateConfused; }, 0x200, 0, true,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view_.list.RemoveAll(true);
        LoadBuilding(BuildingSnapshot());
        ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
        const std::size_t count = view_.FindObjectVOs(&building_).size();
        MapBuildingSnapshot changed = BuildingSnapshot();
        c.change(changed);
        const int flags = BuildingChangeFlags(building_, changed);
        EXPECT_EQ(flags, c.flags);
        // Keep the plate object alive to tell a rebuilt one from the same.
        const std::vector<CVisualObject*> platesBefore = Of(building_, kTagBuildingPlate);
        ASSERT_EQ(platesBefore.size(), 1u);
        auto* plate = dynamic_cast<CMapInfoVO*>(platesBefore[0]);
        // Takes the plate off the list without deleting it, so from here the test owns it. After
        // the change, a plate on the list can only be a new one, and none means that the old one
        // would have been kept.
        view_.list.Remove(plate, false);
        LoadBuilding(changed);
        EXPECT_EQ(view_.ApplyBuildingChanges(&building_, flags), c.result);
        const std::vector<CVisualObject*> plates = Of(building_, kTagBuildingPlate);
        EXPECT_EQ(plates.size(), c.samePlate ? 0u : 1u);
        if (c.samePlate) {
            // Goes back on the list, which owns it again, and makes the count below whole.
            view_.AddVO(plate, kTagBuildingPlate);
        } else {
            // The rebuilt building has its own plate, and the old one is on no list that would
            // delete it.
            delete plate;
        }
        EXPECT_EQ(Count(building_, kTagBuildingStateMarker), c.markers);
        // With one plate in either branch, the total may differ from the start only by the marker.
        EXPECT_EQ(view_.FindObjectVOs(&building_).size(),
                  count + static_cast<std::size_t>(c.markers));
        const std::vector<CVisualObject*> flagObjects = Of(building_, kTagBuildingFlag);
        ASSERT_FALSE(flagObjects.empty());
        // The cloth follows the colour of the loaded snapshot, 496 for colour 4, and stays as it
        // was in the cases that leave the colour alone.
        EXPECT_EQ(flagObjects[0]->GetSprite()->GetPictureId(), 492 + changed.forceColour);
    }
    // A building that left the view loses its objects.
    view_.view = {3000, 3000, 4024, 3768};
    EXPECT_EQ(view_.ApplyBuildingChanges(&building_, 0x4), 0);
    EXPECT_TRUE(view_.FindObjectVOs(&building_).empty());
    // No flags, no work: the answer is 0 even for a building out of view.
    EXPECT_EQ(view_.ApplyBuildingChanges(&building_, 0), 0);
}

// A walk has three stages: BeginUnitWalk marks the figures as walking, StepMovingVOs moves them as
// the step counter rises, and EndStep takes the walking mark and the range away.
TEST_F(RecordVOTest, AWalkTrailsTheFiguresAndShowsTheRangeUntilTheStepEnds) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    // Without a territory bit and in state 1 the unit has neither mark nor marker, which leaves
    // its figures, flag and plate to follow.
    snapshot.markerBits = 0;
    snapshot.state = 1;
    LoadUnit(snapshot);
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    // The place to walk to is put into the record first; the walk then starts from where the
    // figures were made.
    unit_.SetSettledPosition(CIntPoint(700, 430));
    EXPECT_EQ(view_.BeginUnitWalk(&unit_), 1);
    for (CVisualObject* figure : Of(unit_, kTagSoldierFigure | kVOWalking)) {
        EXPECT_NE(dynamic_cast<CMapUnitMotionVO*>(figure), nullptr);
    }
    // All the figures walk, not just the leader: their flag word now has the walking bit added,
    // which Of() counts separately.
    EXPECT_EQ(Count(unit_, kTagSoldierFigure | kVOWalking), ExpectedFigures(unit_));

    for (int step = 1; step <= 10; ++step) {
        // Setting the counter by hand stands in for the passing of time, one step for each call.
        MapDisplayTable::SetStepCounter(step);
        view_.StepMovingVOs();
    }
    // The flag and the plate stand over the settled point; the leader too.
    const platform::Point screen = unit_.GetScreenPoint();
    EXPECT_EQ(screen.x, 700);
    const CVisualObject* plate = Of(unit_, kTagUnitPlate).at(0);
    EXPECT_EQ(plate->layer_, screen.y + 80000);
    view_.EndStep();
    // The bit is dropped from the same figures, which are then found under their plain flag word
    // again in full number.
    EXPECT_EQ(Count(unit_, kTagSoldierFigure | kVOWalking), 0);
    EXPECT_EQ(Count(unit_, kTagSoldierFigure), ExpectedFigures(unit_));
    EXPECT_EQ(Count(unit_, kTagUnitVision), 0);

    // A record that was never shown has no figures to set walking, and the answer is 0.
    CKeldMapUnitData empty;
    EXPECT_EQ(view_.BeginUnitWalk(&empty), 0);
}

// The step counter is left at 0 throughout, so the wake has to come from the calls themselves and
// not from steps gone by.
TEST_F(RecordVOTest, MarchingShipsLeaveAWakeEveryFrame) {
    MapUnitSnapshot snapshot = UnitSnapshot();
    snapshot.figureKinds = {16, -1, -1, -1, -1};
    snapshot.markerBits = 0;
    LoadUnit(snapshot);
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    // The wake is made of loose effects and not of objects of the unit, so those already there are
    // counted first and taken off at the end.
    const int loose = view_.CountFlags(kTagEffect);
    ASSERT_EQ(view_.BeginUnitWalk(&unit_), 1);
    const int figures = Count(unit_, kTagSoldierFigure | kVOWalking);
    ASSERT_GT(figures, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        view_.StepMovingVOs();
    }
    // One effect per figure and call, none of them gone yet: three calls with two ships would
    // leave six.
    EXPECT_EQ(view_.CountFlags(kTagEffect) - loose, 3 * figures);
}

// CMapInfoVO picks the class of plate from its record: one for units, one for buildings and a
// third for barriers, which are buildings too and are told apart by their kind.
TEST_F(RecordVOTest, APlateObjectShowsThePlateOfItsRecordsKind) {
    CKeldMapBuildingData barrier;
    MapBuildingSnapshot snapshot = BuildingSnapshot();
    snapshot.number = kBuildingNumber + 1;
    // Kind 12 is a barrier. Its pieces' pictures are not needed, since only a plate is made from
    // the record.
    snapshot.buildingKind = 12;
    CopyBuildingSnapshot(barrier, snapshot);
    const struct {
        const char* what;
        const CKeldMapData* record;
        bool (*isPlate)(const CDIB*);
    } cases[] = {
        {"unit", &unit_,
         [](const CDIB* p) { return dynamic_cast<const CMapUnitInfoDIB*>(p) != nullptr; }},
        {"building", &building_,
         [](const CDIB* p) { return dynamic_cast<const CMapBuildingInfoDIB*>(p) != nullptr; }},
        {"barrier", &barrier,
         [](const CDIB* p) { return dynamic_cast<const CMapBarrierInfoDIB*>(p) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made on the stack and put on no list, so it needs neither the controller nor a shown
        // unit.
        CMapInfoVO plate(c.record);
        EXPECT_EQ(plate.GetRecord(), c.record);
        ASSERT_EQ(plate.Build(), 1);
        EXPECT_TRUE(c.isPlate(plate.GetSprite()));
    }
}

// The gauge pulses with the frames and not with the clock: steps of 5 and then 1 are owed, yet two
// calls move it by 2, not 6.
TEST_F(RecordVOTest, APlateObjectPulsesItsGaugesOneStepAFrame) {
    CMapInfoVO plate(&unit_);
    ASSERT_EQ(plate.Build(), 1);
    const auto* unitPlate = dynamic_cast<const CMapUnitInfoDIB*>(plate.GetSprite());
    ASSERT_NE(unitPlate, nullptr);
    // The pulse need not start at 0, so the starting value is noted and only the difference is
    // checked.
    const int pulse = unitPlate->GetMoraleGauge().GetPulse();
    int pattern = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    // However many steps the clock owes, one pulse step a call.
    EXPECT_EQ(plate.Advance(&pattern, &x, &y, &z, 5), 1);
    EXPECT_EQ(plate.Advance(&pattern, &x, &y, &z, 1), 1);
    EXPECT_EQ(unitPlate->GetMoraleGauge().GetPulse(), pulse + 2);
}

// Only the pictures of the units' plates are replaced. The plate objects stay on the list, and the
// building's plate keeps even its picture.
TEST_F(RecordVOTest, TheUnitPlatesAreBuiltAgainForANewTurn) {
    ASSERT_EQ(view_.ShowUnit(&unit_, true), 1);
    ASSERT_EQ(view_.ShowBuilding(&building_, true), 1);
    CVisualObject* unitPlate = Of(unit_, kTagUnitPlate).at(0);
    CVisualObject* buildingPlate = Of(building_, kTagBuildingPlate).at(0);
    // Held, so that a plate built anew cannot take the old one's place.
    CDIB* unitSprite = unitPlate->GetSprite();
    ASSERT_NE(unitSprite, nullptr);
    unitSprite->AddRef();
    // Needs no hold of its own: this picture is expected to stay, and equal pointers are what is
    // checked.
    const CDIB* buildingSprite = buildingPlate->GetSprite();
    view_.RebuildInfoVOs();
    EXPECT_NE(unitPlate->GetSprite(), nullptr);
    EXPECT_NE(unitPlate->GetSprite(), unitSprite);
    EXPECT_EQ(buildingPlate->GetSprite(), buildingSprite);
    // The extra reference is dropped only after the comparisons, when the old picture's address is
    // no longer needed.
    unitSprite->Release();
}

}  // namespace
