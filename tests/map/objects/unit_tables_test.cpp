/*
 * Checks the lookups that draw and voice a unit: how many figures a part has, where each stands
 * and how large it is, where the flag goes and which sound plays. The figure count bounds the
 * indices the offset lookup accepts, and both bring an odd size class into the same range. Offsets
 * and flag anchors come back through output arguments with a true or false answer, while a missing
 * sound is -1. Sounds draw from the global random stream, so the checks that compare draws seed it
 * first.
 */
#include "map/objects/unit_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "Library/KelCalc/KelCalc.h"

namespace {

// The arguments are the part's own kind and the kind of the unit's first part. Kind 0 has class 0
// on its own and class 2 behind a first part of kind 12; kind 5 keeps class 1 there.
TEST(UnitTablesTest, FigureClassFollowsABigFirstKind) {
    EXPECT_EQ(GetFigureClass(0, 12), 2);
    EXPECT_EQ(GetFigureClass(0, 0), 0);
    EXPECT_EQ(GetFigureClass(5, 12), 1);  // only class 0 follows
    EXPECT_EQ(GetFigureClass(0, 5), 0);
    // A part of kind 0 under a kind-12 first part stands in the class-2
    // layout: at size 6 its list 1 has eleven places, not three.
    EXPECT_EQ(GetFigureCount(6, 1, 0, 12), 11);
    EXPECT_EQ(GetFigureCount(6, 1, 5, 5), 3);
}

// The two lookups order their arguments differently: the count takes size, list, kind and the
// offset takes size, kind, list. All are plain ints, so a swap still compiles. For size 1 and list
// 0 of kind 0 the count is 5: index 4 gives (0, -6), and 5 and -1 are refused.
TEST(UnitTablesTest, FigureOffsetsStopAtTheCount) {
    struct Case {
        int size;
        int list;
        int kind;
        int count;
        CIntPoint last;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {0, 0}},    {0, 1, 10, 1, {-26, 0}}, {1, 0, 0, 5, {0, -6}},
        {3, 0, 0, 9, {-8, 4}},   {4, 1, 10, 7, {-24, 0}}, {5, 0, 5, 5, {0, 9}},
        {5, 1, 10, 9, {-30, 3}}, {6, 1, 5, 3, {-34, 7}},  {6, 0, 0, 9, {-10, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFigureCount(c.size, c.list, c.kind, c.kind), c.count) << c.size;
        CIntPoint offset(99, 99);
        ASSERT_TRUE(GetFigureOffset(offset, c.size, c.kind, c.list, c.count - 1, c.kind));
        EXPECT_EQ(offset, c.last) << c.size << " " << c.list << " " << c.kind;
        EXPECT_FALSE(GetFigureOffset(offset, c.size, c.kind, c.list, c.count, c.kind));
        EXPECT_FALSE(GetFigureOffset(offset, c.size, c.kind, c.list, -1, c.kind));
    }
    CIntPoint offset;
    EXPECT_FALSE(GetFigureOffset(offset, 0, 20, 0, 0, 0));
    EXPECT_FALSE(GetFigureOffset(offset, 0, -1, 0, 0, 0));
    // The lists are 0 and 1; for list 2 the count is simply 0, so a loop over it does nothing.
    EXPECT_EQ(GetFigureCount(3, 2, 0, 0), 0);
}

// A unit without soldiers has size class -4, a huge one may pass 6: both
// take the nearest class the tables have, so the unit still shows.
TEST(UnitTablesTest, SizeClassesOutsideTheTablesTakeTheNearest) {
    EXPECT_EQ(GetFigureCount(-4, 0, 0, 0), GetFigureCount(0, 0, 0, 0));
    EXPECT_EQ(GetFigureCount(-4, 1, 0, 0), 1);
    EXPECT_EQ(GetFigureCount(9, 1, 0, 0), 11);
    CIntPoint offset;
    ASSERT_TRUE(GetFigureOffset(offset, -4, 0, 1, 0, 0));
    EXPECT_EQ(offset, CIntPoint(-18, 0));
    // Size 100 is read as 6, where list 1 has eleven places, so index 10 is the last one.
    ASSERT_TRUE(GetFigureOffset(offset, 100, 0, 1, 10, 0));
    EXPECT_EQ(offset, CIntPoint(-24, 12));
}

TEST(UnitTablesTest, FigureSizes) {
    EXPECT_EQ(GetFigureSize(0), CIntPoint(17, 28));
    EXPECT_EQ(GetFigureSize(7), CIntPoint(23, 35));
    EXPECT_EQ(GetFigureSize(10), CIntPoint(31, 46));
    EXPECT_EQ(GetFigureSize(19), CIntPoint(63, 92));
    // Kind 20 is one past the last. This lookup has no way to report failure and answers with a
    // default point.
    EXPECT_EQ(GetFigureSize(20), CIntPoint());
}

TEST(UnitTablesTest, FlagAnchors) {
    struct Case {
        int kind;
        int direction;
        int variant;
        CIntPoint point;
        int layer;
    };
    // For kind 19 in direction 0 the variant moves both the anchor and the layer, while kinds 0
    // and 12 give the same anchor for different directions and variants.
    const Case cases[] = {
        {19, 0, 1, {-16, -93}, -1}, {19, 0, 0, {2, -84}, 2},   {19, 4, 7, {-45, -66}, 2},
        {18, 2, 0, {-55, -63}, -1}, {16, 7, 0, {-30, -39}, 1}, {17, 5, 0, {-10, -47}, 1},
        {0, 3, 0, {-34, -68}, 0},   {12, 0, 1, {-34, -68}, 0},
    };
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        int layer = 0;
        ASSERT_TRUE(GetFlagAnchor(x, y, layer, c.kind, c.direction, c.variant));
        EXPECT_EQ(CIntPoint(x, y), c.point) << c.kind << " " << c.direction;
        EXPECT_EQ(layer, c.layer) << c.kind << " " << c.direction;
    }
    // Directions run from 0 to 7 and kinds to 19. A refused call leaves its outputs alone, so the
    // caller's 5, 6 and 7 must survive all three.
    int x = 5;
    int y = 6;
    int layer = 7;
    EXPECT_FALSE(GetFlagAnchor(x, y, layer, 19, 8, 0));
    EXPECT_FALSE(GetFlagAnchor(x, y, layer, 20, 0, 0));
    EXPECT_FALSE(GetFlagAnchor(x, y, layer, 16, -1, 0));
    EXPECT_EQ(CIntPoint(x, y), CIntPoint(5, 6));
    EXPECT_EQ(layer, 7);
}

TEST(UnitTablesTest, UnitSounds) {
    int extra = 42;
    EXPECT_EQ(GetUnitSound(13, kUnitSoundStrike, &extra), -1);
    EXPECT_EQ(GetUnitSound(20, kUnitSoundMarch), -1);
    EXPECT_EQ(GetUnitSound(0, 4), -1);
    // The stream is not seeded yet and this sound may be either of a pair. Both 58 / 2 and 59 / 2
    // are 29, so either one passes.
    EXPECT_EQ(GetUnitSound(10, kUnitSoundStrike, &extra) / 2, 59 / 2);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(GetUnitSound(17, kUnitSoundStrike, &extra), 73);
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(GetUnitSound(19, kUnitSoundStrike, &extra), 74);
    EXPECT_EQ(GetUnitSound(14, kUnitSoundFall, &extra), 91);
    EXPECT_EQ(extra, 4);
    EXPECT_EQ(GetUnitSound(13, kUnitSoundHit), 70);

    // A sound of two recordings gives both over draws, one of a single
    // recording only itself.
    struct Draws {
        int kind;
        int situation;
        std::set<int> ids;
    };
    const Draws draws[] = {
        {0, kUnitSoundMarch, {30, 31}}, {5, kUnitSoundFall, {88}},
        {0, kUnitSoundFall, {85, 86}},  {12, kUnitSoundStrike, {67, 68}},
        {17, kUnitSoundStrike, {73}},   {12, kUnitSoundFall, {91}},
        {10, kUnitSoundFall, {93}},     {11, kUnitSoundHit, {64, 65}},
    };
    game_srand(1);
    for (const Draws& d : draws) {
        // The seed is fixed, so the 64 draws repeat from run to run. Comparing whole sets catches
        // a recording that never comes up as well as a stray one.
        std::set<int> seen;
        for (int i = 0; i < 64; ++i) {
            seen.insert(GetUnitSound(d.kind, d.situation));
        }
        EXPECT_EQ(seen, d.ids) << d.kind << " " << d.situation;
    }
    // Each draw is one step of the global stream.
    game_srand(1);
    // After one sound the stream must stand where a single rnd(2) leaves it. An extra or missing
    // draw would shift every later number taken from that stream.
    GetUnitSound(0, kUnitSoundMarch);
    const int afterOne = game_grand();
    game_srand(1);
    rnd(2);
    EXPECT_EQ(afterOne, game_grand());
}

}  // namespace
