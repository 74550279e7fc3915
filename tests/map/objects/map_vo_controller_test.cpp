// The map's object controller over a stand-in view: what counts as in
// view, finding and removing a map object's objects by record and kind,
// the figures' steps through a move, falls, hiding, and the live messages.
#include "map/objects/map_vo_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "map/objects/map_geometry.h"
#include "map/objects/unit_tables.h"
#include "scenes/figures/map_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/map_vo_fixture.h"
#include "tests/scenes/map_fakes.h"

namespace {

using maptest::MapVOTest;
using scenetest::FakeMapObject;

// One point tested against a fixed view. isUnit chooses the margin the view is widened by: 80 on
// each side for a unit, 200 sideways and 140 up and down for a building.
struct ViewPointCase {
    const char* what;
    platform::Point point;
    bool isUnit;
    bool inView;
};

// The widened view includes its left and top edges and leaves out its right and bottom ones, so
// the cases sit just inside and just outside an edge.
TEST_F(MapVOTest, PointsCountAsInViewWithinTheMarginOfTheirKind) {
    // Left, top, right and bottom. For units this widens to x from 920 up to but not including
    // 2104 and y from 1920 up to 2848; for buildings x starts at 800 and y runs from 1860 up to
    // 2908.
    view_.view = {1000, 2000, 2024, 2768};
    const ViewPointCase cases[] = {
        {"unit 79 left", {921, 2100}, true, true},
        {"unit 80 left", {920, 2100}, true, true},
        {"unit 81 left", {919, 2100}, true, false},
        {"unit 79 right of the right edge", {2103, 2100}, true, true},
        {"unit on the widened right edge", {2104, 2100}, true, false},
        {"unit 80 above", {1500, 1920}, true, true},
        {"unit on the widened bottom edge", {1500, 2848}, true, false},
        {"building 200 left", {800, 2100}, false, true},
        {"building 201 left", {799, 2100}, false, false},
        {"building 140 above", {1500, 1860}, false, true},
        {"building 141 above", {1500, 1859}, false, false},
        {"building 139 below the bottom edge", {1500, 2907}, false, true},
        {"building on the widened bottom edge", {1500, 2908}, false, false},
    };
    for (const ViewPointCase& c : cases) {
        EXPECT_EQ(view_.IsPointInView(c.point, c.isUnit), c.inView) << c.what;
    }
}

// The second argument decides whether the view counts: the same unit outside it is shown without
// the test and not shown with it. A null object is simply not shown.
TEST_F(MapVOTest, ObjectsShownTakeTheShownFlagAndWithTheViewTheirPoint) {
    FakeMapObject unit;
    // The fixture's view ends at x 1024, so with the units' margin of 80 the first x outside is
    // 1104, while 1103 still counts as in view.
    unit.point = {1024 + 80, 300};
    EXPECT_FALSE(view_.IsObjectShown(nullptr, false));
    EXPECT_TRUE(view_.IsObjectShown(&unit, false));
    EXPECT_FALSE(view_.IsObjectShown(&unit, true));
    unit.point = {1024 + 79, 300};
    EXPECT_TRUE(view_.IsObjectShown(&unit, true));
    // Without the shown flag the unit is hidden even when the view is left out of the question.
    unit.flags = 0;
    EXPECT_FALSE(view_.IsObjectShown(&unit, false));
}

// An 8 x 8 map object at (x, y), not yet in any list.
CMapMotionVO* Dot(int x, int y) {
    // The raw pointer is handed on to the controller and not freed by the tests, whether or not it
    // ends up on the list.
    auto* dot = new CMapMotionVO(0, -1);
    EXPECT_NE(dot, nullptr);
    if (dot != nullptr) {
        // The margin cases below count on the picture's eight pixels: a dot at x covers the
        // columns x to x + 7. Another picture size would shift their limits.
        EXPECT_EQ(dot->SetPicture(5635, 8), 1);
        dot->SetPosition(x, y);
    }
    return dot;
}

// Here the object's whole rectangle is tested, not its point, against the view widened by 192
// sideways and 96 up and down. A dot at x 801 ends in column 808 = 1000 - 192 and is added; at 800
// it ends in 807 and is refused.
TEST_F(MapVOTest, AnObjectIsAddedWithinTheWidenedViewAndDeletedBeyondIt) {
    view_.view = {1000, 1000, 2024, 1768};
    const struct {
        int x;
        int y;
        bool added;
    } cases[] = {{1000 - 192 - 7, 1100, true},  // its right column reaches the margin
                 {1000 - 192 - 8, 1100, false}, {2024 + 191, 1100, true}, {2024 + 192, 1100, false},
                 {1500, 1000 - 96 - 7, true},   {1500, 1768 + 96, false}};
    for (const auto& c : cases) {
        // The list grows with each accepted dot, so every case compares with the size just before
        // it.
        const int before = static_cast<int>(view_.list.GetObjects().size());
        EXPECT_EQ(view_.AddVOIfInView(Dot(c.x, c.y), kTagEffect), c.added ? 1 : 0)
            << c.x << "," << c.y;
        EXPECT_EQ(static_cast<int>(view_.list.GetObjects().size()), before + (c.added ? 1 : 0));
    }
    // Accepted objects carry exactly the flag word passed in, which the lookups and removals by
    // flags rely on.
    for (CVisualObject* object : view_.list.GetObjects()) {
        EXPECT_EQ(object->userFlags_, kTagEffect);
    }
    // The scenes' effects land through the same test.
    EXPECT_EQ(view_.AddVisibleVO(Dot(0, 0), kTagEffect), 0);
}

// A map object of |record| with |flags|, on the view's list.
CMapMotionVO* AddAttached(MapVOController& view, const IMapObjectDisplay& record,
                          std::uint32_t flags) {
    CMapMotionVO* dot = Dot(record.GetScreenPoint().x, record.GetScreenPoint().y);
    // Attaching ties the dot to its record, so that FindObjectVOs finds it; a dot added without
    // this belongs to no record.
    dot->Attach(&record);
    view.AddVO(dot, flags);
    return dot;
}

// Eight objects at the start: three for each of the two units, one for the building and one loose.
// Taking the first unit's two dust objects leaves six, taking both units' markers leaves four, and
// taking the rest of the second unit leaves the building's object and the loose one.
TEST_F(MapVOTest, ARecordsObjectsAreRemovedByKindLeavingOtherRecordsAndKinds) {
    FakeMapObject first;
    FakeMapObject second;
    second.mapNumber = 251;
    FakeMapObject building = scenetest::MakeFakeBuilding(3, {500, 400});
    // Dust comes twice, so a removal that stopped at its first match would leave one behind.
    for (const std::uint32_t flags : {kTagUnitDust, kTagUnitStateMarker, kTagUnitDust}) {
        AddAttached(view_, first, flags);
        AddAttached(view_, second, flags);
    }
    AddAttached(view_, building, kTagBuildingFlag | 0x2);  // a building's kind 3
    // A loose effect of the same low byte belongs to nobody.
    view_.AddVO(Dot(10, 10), kTagEffect | 0x3);

    // Record and kind must both match: the second unit's dust, the building's object and the loose
    // effect all stay.
    view_.RemoveObjectVOsOfKind(&first, kUnitDustVO);
    EXPECT_EQ(view_.FindObjectVOs(&first).size(), 1u);
    EXPECT_EQ(view_.FindObjectVOs(&second).size(), 3u);
    EXPECT_EQ(view_.FindObjectVOs(&building).size(), 1u);
    EXPECT_EQ(view_.list.GetObjects().size(), 6u);

    // By tag: every object with all the mask's bits and the kind.
    view_.RemoveVOsByTag(kVOOfUnit | kVOHasKind, kUnitStateMarkerVO);
    EXPECT_EQ(view_.FindObjectVOs(&first).size(), 0u);
    EXPECT_EQ(view_.FindObjectVOs(&second).size(), 2u);

    // Without a kind, whatever is still attached to the record goes.
    view_.RemoveObjectVOs(&second);
    EXPECT_EQ(view_.list.GetObjects().size(), 2u);
}

// A refresh places each object again from its record's point and its own anchor. An object that
// matches by data pointer and tag but holds no record cannot be placed, and is removed.
TEST_F(MapVOTest, ARefreshFollowsTheRecordAndDropsWhatHasNoRecordLeft) {
    FakeMapObject unit;
    CMapMotionVO* marker = AddAttached(view_, unit, kTagUnitStateMarker);
    // The anchor is an offset from the record's screen point, and the layer is added to its y.
    // With the point at (600, 500) that gives x 595, y 470 and layer 40500.
    marker->SetAnchor({-5, -30}, 40000);
    CMapMotionVO* orphan = AddAttached(view_, unit, kTagUnitStateMarker);
    // Still found by its data pointer and tag, but no longer following.
    orphan->Attach(nullptr);
    // The cast goes through IMapObjectDisplay first, because the stored address is that of the
    // display interface, which need not equal the address of the whole fake.
    orphan->userData_ =
        const_cast<void*>(static_cast<const void*>(static_cast<const IMapObjectDisplay*>(&unit)));
    orphan->tag_ = unit.GetDisplayKind();
    unit.point = {600, 500};
    view_.RefreshObjectVOsOfKind(&unit, kUnitStateMarkerVO);
    ASSERT_EQ(view_.list.GetObjects().size(), 1u);
    EXPECT_EQ(marker->x_, 595);
    EXPECT_EQ(marker->y_, 470);
    EXPECT_EQ(marker->layer_, 40500);
}

// A hidden object has the bitwise complement of its layer, which is negative for every layer from
// 0 up. The sign therefore tells whether it is hidden, and the old layer can be had back without
// storing it.
TEST_F(MapVOTest, HidingComplementsTheLayerOnceAndShowingPutsItBack) {
    CMapMotionVO* dot = Dot(10, 10);
    view_.AddVO(dot, kTagEffect);
    dot->SetLayer(30123);
    MapVOController::SetVOShown(dot, false);
    EXPECT_EQ(dot->layer_, ~30123);
    // Hiding again must not complement a second time, or the object would reappear.
    MapVOController::SetVOShown(dot, false);
    EXPECT_EQ(dot->layer_, ~30123);
    MapVOController::SetVOShown(dot, true);
    EXPECT_EQ(dot->layer_, 30123);
    MapVOController::SetVOShown(dot, true);
    EXPECT_EQ(dot->layer_, 30123);
    // Layer 0 is why the complement is used and not a change of sign: ~0 is -1, whereas -0 would
    // still look shown.
    dot->SetLayer(0);
    MapVOController::SetVOShown(dot, false);
    EXPECT_EQ(dot->layer_, -1);
    // A null object is accepted; the check is only that the call returns.
    MapVOController::SetVOShown(nullptr, false);
}

// Figures are made one by one here instead of through ShowUnit, so that each test decides which
// parts and places of the unit are filled.
class FigureControlTest : public MapVOTest {
protected:
    FigureControlTest() {
        for (int& kind : unit_.figureKinds) {
            kind = 0;
        }
        unit_.percentage = 40;
    }

    // A set-up figure of |record| on the view's list.
    CMapUnitMotionVO* Figure(const FakeMapObject& record, int part, int index) {
        auto* figure = new CMapUnitMotionVO(view_, &record, part, index);
        EXPECT_NE(figure, nullptr);
        if (figure == nullptr) {
            return nullptr;
        }
        // The figure is set up before it goes on the list, so the controller meets only finished
        // figures.
        EXPECT_EQ(figure->SetUp(), 1);
        // The flag word marks the object as a figure of its unit, as ShowUnit's own figures are
        // marked.
        view_.AddVO(figure, kTagSoldierFigure);
        return figure;
    }

    FakeMapObject unit_;
};

TEST_F(FigureControlTest, FiguresTakeTurnsActionsAndLooksByPart) {
    CMapUnitMotionVO* leader = Figure(unit_, 0, 0);
    CMapUnitMotionVO* second = Figure(unit_, 1, 0);
    CMapUnitMotionVO* third = Figure(unit_, 1, 1);
    // The plate hangs on the same record but is no figure, so the calls on figures have to pass
    // over it.
    AddAttached(view_, unit_, kTagUnitPlate);

    view_.TurnFiguresTo(&unit_, 3);
    for (const CMapUnitMotionVO* figure : {leader, second, third}) {
        EXPECT_EQ(figure->GetDirection(), 3);
    }
    // The arguments are the action and then the part: part 1 takes pose 1 and the leader in part 0
    // keeps its own. A part of -1, as below, means all parts.
    view_.SetFigureAction(&unit_, 1, 1);
    EXPECT_EQ(leader->GetPose(), 0);
    EXPECT_EQ(second->GetPose(), 1);
    EXPECT_EQ(third->GetPose(), 1);
    view_.SetFigureAction(&unit_, 0, -1);
    EXPECT_EQ(second->GetPose(), 0);

    // One look per part, each holding kind, pose and direction. Both figures of part 1 share the
    // second entry.
    const FigureLook looks[5] = {{16, 0, 5}, {0, 1, 6}, {}, {}, {}};
    view_.StartUnitMove(&unit_, looks);
    EXPECT_EQ(leader->GetKind(), 16);
    EXPECT_EQ(leader->GetDirection(), 5);
    EXPECT_EQ(third->GetPose(), 1);
    EXPECT_EQ(third->GetDirection(), 6);

    platform::Point centre{};
    // Part and place within the part name the figure, here the third. The answer is its middle, 8
    // in from the corner on both axes; a place nobody fills answers 0.
    ASSERT_EQ(view_.GetFigurePosition(&centre, &unit_, 1, 1), 1);
    EXPECT_EQ(centre.x, third->x_ + 8);
    EXPECT_EQ(centre.y, third->y_ + 8);
    EXPECT_EQ(view_.GetFigurePosition(&centre, &unit_, 1, 2), 0);

    FakeMapObject nobody;
    nobody.mapNumber = 300;
    // ForEachFigure answers how many figures it visited, so a record without objects gives 0.
    EXPECT_EQ(view_.ForEachFigure(&nobody, [](CMapUnitMotionVO&) {}), 0);
}

// A figure at work holds a pointer to its target's record. When that record's objects are taken
// off, the figures must let go of it and stop, or they would go on acting on it.
TEST_F(FigureControlTest, FiguresLetGoOfARecordWhoseLookIsRebuilt) {
    FakeMapObject target = scenetest::MakeFakeBuilding(2, {700, 300});
    CMapUnitMotionVO* working = Figure(unit_, 1, 0);
    CMapUnitMotionVO* idle = Figure(unit_, 2, 0);
    // Only the part named is started: the figure of part 1 gets the target and repeats, the one of
    // part 2 nothing.
    view_.StartFigureAction(&unit_, 1, &target, 3, 1, -1, 5, 10);
    EXPECT_EQ(working->GetTarget(), &target);
    EXPECT_GT(working->GetIdleRepeats(), 0);
    EXPECT_EQ(idle->GetTarget(), nullptr);
    // A mode of 0 names the target without starting anything.
    view_.StartFigureAction(&unit_, 2, &target, 0, 1, -1, 5, 10);
    EXPECT_EQ(idle->GetTarget(), &target);
    EXPECT_EQ(idle->GetIdleRepeats(), 0);
    // ... and ends an action that was running.
    view_.StartFigureAction(&unit_, 2, &target, 3, 1, -1, 5, 10);
    ASSERT_GT(idle->GetIdleRepeats(), 0);
    view_.StartFigureAction(&unit_, 2, &target, 0, 1, -1, 5, 10);
    EXPECT_EQ(idle->GetIdleRepeats(), 0);

    AddAttached(view_, target, kTagBuildingFlag);
    // The unit is passed as the cause, which for a unit's removal would set off a fall; a
    // building's removal leaves the figures standing and silent.
    view_.UpdateObjectVOs(&target, &unit_);
    EXPECT_EQ(working->GetTarget(), nullptr);
    EXPECT_EQ(working->GetIdleRepeats(), 0);
    EXPECT_EQ(view_.FindObjectVOs(&target).size(), 0u);
    // A building's removal makes no unit fall.
    EXPECT_EQ(view_.FindFigures(&unit_).size(), 2u);
    EXPECT_TRUE(view_.sounds.empty());
}

// With a cause, the figures outlive their record: they are cut loose, take the fallen pose and
// stay on the list, while the flag and the plate go at once.
TEST_F(FigureControlTest, AUnitTakenOffByACauseLeavesItsFiguresFallingAsLooseEffects) {
    const struct {
        bool causeIsItself;
        // A direction of -1 stands for the figure's own place direction, which differs from place
        // to place and is read from the figure.
        int expectedDirection;
    } cases[] = {{false, 4}, {true, -1}};
    for (const auto& c : cases) {
        Figure(unit_, 0, 0);
        CMapUnitMotionVO* other = Figure(unit_, 1, 2);
        unit_.facing = 4;
        view_.TurnFiguresTo(&unit_, 4);
        AddAttached(view_, unit_, kTagUnitFlag);
        AddAttached(view_, unit_, kTagUnitPlate);
        FakeMapObject attacker;
        attacker.mapNumber = 400;
        view_.UpdateObjectVOs(&unit_, c.causeIsItself ? &unit_ : &attacker);

        // Four objects went in; the two that remain have to be the figures.
        ASSERT_EQ(view_.list.GetObjects().size(), 2u);
        for (CVisualObject* object : view_.list.GetObjects()) {
            auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(object->userFlags_, kVOLooseEffect);
            // With the data pointer cleared, a later removal or refresh for the unit's record can
            // no longer reach the fallen figures.
            EXPECT_EQ(object->userData_, nullptr);
            EXPECT_TRUE(figure->IsFalling());
            EXPECT_EQ(figure->GetPose(), kFallenPose);
        }
        const int placeDirection = other->GetPlaceDirection();
        // Struck by another, a figure falls the way it faced, 4; when the unit is its own cause it
        // falls in its place direction.
        EXPECT_EQ(other->GetDirection(), c.expectedDirection < 0 ? placeDirection : 4);
        EXPECT_TRUE(view_.FindObjectVOs(&unit_).empty());
        // The fall of kind 0 sounds at once at the unit.
        ASSERT_EQ(view_.sounds.size(), 1u);
        // One of the recordings of the fall of kind 0.
        std::set<int> falls;
        // The sound may differ from call to call, so 64 draws gather the possible ones and the
        // sound played is looked up among them. An answer of -1 would mean that no sound was
        // found.
        for (int draw = 0; draw < 64; ++draw) {
            falls.insert(GetUnitSound(0, kUnitSoundFall));
        }
        EXPECT_FALSE(falls.contains(-1));
        EXPECT_TRUE(falls.contains(view_.sounds[0].sound)) << view_.sounds[0].sound;
        EXPECT_EQ(view_.sounds[0].delayMs, 0);
        EXPECT_EQ(view_.sounds[0].point.x, unit_.point.x);
        view_.sounds.clear();
        // The fallen figures belong to no record any more, so the list is emptied by hand before
        // the next case counts its objects.
        view_.list.RemoveAll(true);
    }
}

// A null cause means a plain removal: the figures go with the flag and the plate instead of
// falling, so nothing is left to sound.
TEST_F(FigureControlTest, WithoutACauseEverythingGoesAndNothingSounds) {
    Figure(unit_, 0, 0);
    AddAttached(view_, unit_, kTagUnitFlag);
    view_.UpdateObjectVOs(&unit_, nullptr);
    EXPECT_TRUE(view_.list.GetObjects().empty());
    EXPECT_TRUE(view_.sounds.empty());
}

// Only the range is bound to the step; the wake attached to the same unit has to survive.
TEST_F(FigureControlTest, EndingAStepTakesTheFormationRangeAway) {
    AddAttached(view_, unit_, kTagUnitVision);
    AddAttached(view_, unit_, kTagUnitWake);
    view_.EndStep();
    EXPECT_EQ(view_.CountFlags(kTagUnitVision), 0);
    EXPECT_EQ(view_.CountFlags(kTagUnitWake), 1);
}

// Live messages are removed, but figures only stop: they stay on the list, with neither target nor
// repeats.
TEST_F(FigureControlTest, ClearingTheAnimationEndsActionsAndRemovesLiveMessages) {
    FakeMapObject target = scenetest::MakeFakeBuilding(2, {700, 300});
    CMapUnitMotionVO* figure = Figure(unit_, 1, 0);
    view_.StartFigureAction(&unit_, 1, &target, 4, 1, -1, 5, 10);
    view_.AddVO(Dot(100, 100), kTagLiveMessage);
    view_.AddVO(Dot(300, 100), kTagLiveMessage);
    view_.ClearAnimeVOs();
    EXPECT_EQ(view_.CountFlags(kTagLiveMessage), 0);
    EXPECT_EQ(figure->GetIdleRepeats(), 0);
    EXPECT_EQ(figure->GetTarget(), nullptr);
}

// The click at (106, 103) lies in both dots at 100 and 104, so overlapping messages go together.
// The effect under the same point is no message and stays.
TEST_F(MapVOTest, AClickRemovesTheLiveMessagesUnderIt) {
    view_.AddVO(Dot(100, 100), kTagLiveMessage);
    view_.AddVO(Dot(104, 100), kTagLiveMessage);
    view_.AddVO(Dot(300, 100), kTagLiveMessage);
    view_.AddVO(Dot(100, 100), kTagEffect);
    view_.DismissLiveMessagesAt({106, 103});
    EXPECT_EQ(view_.CountFlags(kTagLiveMessage), 1);
    EXPECT_EQ(view_.CountFlags(kTagEffect), 1);
    // The right and bottom edges lie outside.
    view_.DismissLiveMessagesAt({308, 100});
    EXPECT_EQ(view_.CountFlags(kTagLiveMessage), 1);
}

}  // namespace

namespace {

// Elapsed time is an unsigned difference, which stays right across the wrap: from 0xFFFFFFF0 to
// 0x10 it is 0x20. Comparing end times would fail, since start + ms may wrap when now has not, or
// the other way round.
TEST_F(MapVOTest, WaitsOnTheClockHoldAcrossItsWrap) {
    const struct {
        std::uint32_t start;
        std::uint32_t ms;
        std::uint32_t now;
        bool elapsed;
    } cases[] = {
        {1000, 300, 1299, false},
        {1000, 300, 1300, true},
        {0xFFFFFFF0u, 0x20, 0xFFFFFFFFu, false},
        {0xFFFFFFF0u, 0x20, 0x10, true},
        // A start just before the wrap whose end does not wrap: the wait
        // ends once the time has passed, not 49 days later.
        {0xFFFFFF00u, 0x10, 0x5, true},
        {0xFFFFFF00u, 0x10, 0xFFFFFF0Fu, false},
        {500, 0, 500, true},
    };
    for (const auto& c : cases) {
        clock_.Set(c.now);
        EXPECT_EQ(IsTimeElapsed(c.start, c.ms), c.elapsed) << std::hex << c.start << " " << c.now;
        EXPECT_EQ(ElapsedSince(c.start), c.now - c.start);
    }
}

// Screen y grows downwards, so lifting takes the height off y and leaves x alone: a height of 30
// moves the point 30 pixels up.
TEST_F(MapVOTest, TheLandLiftsAPointByItsHeight) {
    fixtures::SmallWorld world(10, 10);
    const CIntPoint centre = SquareToScreenCenter(CIntPoint(3, 4));
    const platform::Point pixel{centre.x, centre.y};
    // The square's height is set after its flat centre is taken, so the pixel is the same one the
    // controller has to look up.
    world.SetSquare(3, 4, 0, 4);
    const int height = view_.LandHeightAt(pixel);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(view_.LiftByLandHeight(pixel).y, centre.y - height);
    EXPECT_EQ(view_.LiftByLandHeight(pixel).x, centre.x);
    // Off the map nothing lifts.
    EXPECT_EQ(view_.LandHeightAt({-5000, -5000}), 0);
}

}  // namespace
