/*
 * Drives the shared base of objects placed on the map through a small subclass, so no real unit,
 * building or city is needed. Rectangles are kept in sub-grid cells, five to a square, and the
 * centre and the covered squares are worked out from them. The later tests cover validity, the way
 * from an object to its top force, and the requests that reach the map display through a
 * replaceable handler.
 */
#include "game/world/records/map_object_data.h"

#include <gtest/gtest.h>

#include "game/world/records/map_requests.h"
#include "tests/fixtures/map_recorder.h"

namespace {

// The public fields supply the answers of the virtual methods, so a test can switch emptiness or
// the force directly. The counter records how often the base asks for the square to be updated.
class TestMapObject : public CMapObjectData {
public:
    bool empty = false;
    int squareUpdates = 0;
    CGameData* force = nullptr;
    bool IsEmpty() const override { return empty; }
    void UpdateSquare() override { ++squareUpdates; }
    CGameData* GetForce() const override { return force; }
};

// Becomes valid only once both kind and index are set. The top-force test uses that gap between
// construction and setup.
class TestTopForce : public CGameData {
public:
    CGameData* top = nullptr;
    bool IsValid() const override { return GetKind() == kKindForce && GetIndex() != -1; }
    CGameData* GetTopForce() const override { return top; }
};

TestMapObject MakeUnitObject(int index) {
    TestMapObject o;
    o.SetKind(kKindUnit);
    o.SetIndex(index);
    return o;
}

// Centring keeps the size and moves the rectangle. For width 5, 12 - 2 = 10 gives 10 to 15; for
// width 4 it gives 10 to 14. Both halve back to 12, so the centre reads the same for odd and even
// sizes.
TEST(MapObjectData, SetCenter) {
    struct Case {
        CIntRect before;
        CIntRect after;
    } cases[] = {
        {{0, 0, 0, 0}, {12, 7, 12, 7}},
        {{0, 0, 5, 5}, {10, 5, 15, 10}},
        {{0, 0, 4, 4}, {10, 5, 14, 9}},
        {{30, 30, 30, 30}, {12, 7, 12, 7}},  // empty but placed: still aligned
    };
    for (const Case& c : cases) {
        TestMapObject o = MakeUnitObject(0);
        o.SetRect(c.before);
        o.SetCenterXY(12, 7);
        EXPECT_EQ(o.GetRect(), c.after);
        EXPECT_EQ(o.CenterPoint(), CIntPoint(12, 7));
        // Setting the rectangle and centring it must together cause exactly one update.
        EXPECT_EQ(o.squareUpdates, 1);
    }
}

TEST(MapObjectData, SquareOfCentreAndRect) {
    TestMapObject o = MakeUnitObject(0);
    o.SetRect(CIntRect(0, 0, 5, 5));
    // Square (2, 1) has its middle cell at (12, 7), and a 5 by 5 rectangle around that cell covers
    // just this square.
    o.SetCenterSquare(2, 1);
    EXPECT_EQ(o.GetRect(), CIntRect(10, 5, 15, 10));
    EXPECT_EQ(o.CenterSquare(), CIntPoint(2, 1));
    CIntRect squares;
    o.GetSquareRect(squares);
    EXPECT_EQ(squares, CIntRect(2, 1, 3, 2));
    // One more cell to the right touches the next square, so the right edge rounds up from 3 to 4.
    o.SetRect(CIntRect(10, 5, 16, 10));
    o.GetSquareRect(squares);
    EXPECT_EQ(squares, CIntRect(2, 1, 4, 2));
}

// Validity needs one of three kinds, an index other than -1, and an object that isn't empty. Each
// part is broken on its own.
TEST(MapObjectData, Validity) {
    TestMapObject o;
    EXPECT_FALSE(o.IsValid());
    for (int kind : {kKindUnit, kKindBuilding, kKindCity}) {
        o.SetKind(kind);
        o.SetIndex(3);
        o.empty = false;
        EXPECT_TRUE(o.IsValid()) << kind;
        o.empty = true;
        EXPECT_FALSE(o.IsValid()) << kind;
    }
    // Emptiness is switched off again so that the person kind is the sole reason for the refusal.
    o.empty = false;
    o.SetKind(kKindPerson);
    EXPECT_FALSE(o.IsValid());
    o.SetKind(kKindUnit);
    o.SetIndex(-1);
    EXPECT_FALSE(o.IsValid());
}

TEST(MapObjectData, ClearEmptiesRectangle) {
    TestMapObject o = MakeUnitObject(1);
    o.SetRect(CIntRect(1, 2, 3, 4));
    o.SetLinkWord(5);
    o.Clear();
    EXPECT_EQ(o.GetRect(), CIntRect(0, 0, 0, 0));
    EXPECT_EQ(o.GetLinkWord(), 0);
}

// The lookup takes two hops: the object's force, then that force's top force. The first one must
// be valid. The ruler here never gets a kind or an index and is still returned, so the result
// itself isn't checked.
TEST(MapObjectData, TopForceGoesThroughDirectForce) {
    TestMapObject o = MakeUnitObject(1);
    EXPECT_EQ(o.GetTopForce(), nullptr);
    TestTopForce corps;
    TestTopForce ruler;
    corps.top = &ruler;
    o.force = &corps;
    EXPECT_EQ(o.GetTopForce(), nullptr);  // the corps is not a valid record yet
    corps.SetKind(kKindForce);
    corps.SetIndex(4);
    EXPECT_EQ(o.GetTopForce(), &ruler);
}

TEST(MapObjectData, MapRequestsGoThroughTheService) {
    TestMapObject o = MakeUnitObject(7);
    TestMapObject source = MakeUnitObject(8);
    o.RefreshOnMap();  // no handler installed: nothing happens
    // Declared outside the block because the recorder and its log are destroyed at the end of it.
    std::vector<std::string> calls;
    {
        fixtures::MapRecorder recorder;
        o.RefreshOnMap();
        o.HideOnMap();
        o.ShowTacticEffectOn(&source, 4);
        TestMapObject invalid;
        invalid.RefreshOnMap();  // invalid records are not shown
        calls = recorder.calls;
    }
    o.RefreshOnMap();  // the recorder is gone with its scope
    const std::string unit7 = std::to_string(MakeTypedId(kKindUnit, 7));
    const std::string unit8 = std::to_string(MakeTypedId(kKindUnit, 8));
    // An effect entry lists the source first, then the effect number, then the object it lands on.
    // The exact match also shows that the invalid object left no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"update " + unit7, "hide " + unit7,
                                               "effect " + unit8 + " 4 " + unit7}));
}

}  // namespace
