/*
 * Checks the lookup side of the zoom-in figures without a scene or a fixture. A table of
 * situations pins which figure kind is chosen and which condition wins when several apply; further
 * tests pin the limits of the kind table, the centre offsets and the riding sprites. The functions
 * are called directly with plain values, so the tests do not depend on one another.
 */
#include "scenes/zoom_in/zoom_in_figure_kinds.h"

#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
    const char* what;
    int sceneKind;
    int vessel;
    int stateTitle;
    bool topRank;
    int buildingClass;
    bool attacker;
    bool onWater;
    int expected;
};

TEST(ZoomInFigureKinds, ChoiceFollowsTheSituation) {
    // The rows that combine conditions fix their order: a building class from 1 to 6 beats water,
    // water beats the land rules, and top rank beats the title. Class 7 falls through, so that row
    // gets kind 3 from title 7.
    const ChoiceCase cases[] = {
        {"garrison defender", 0, 0, -1, false, 1, false, false, 18},
        {"garrison attacker, scene 11", 11, 0, 7, false, 4, true, false, 12},
        {"garrison attacker, other scene", 3, 0, 7, false, 6, true, false, 10},
        {"garrison beats water", 3, 23, 7, false, 2, true, true, 10},
        {"vessel 22 attacker", 12, 22, 3, false, -1, true, true, 15},
        {"vessel 22 defender", 12, 22, -1, false, -1, false, true, 21},
        {"vessel 21", 12, 21, 3, false, -1, true, true, 14},
        {"vessel 26 defender", 12, 26, -1, false, -1, false, true, 20},
        {"vessel 23", 12, 23, 3, false, -1, true, true, 16},
        {"other vessel defender", 12, 5, -1, false, -1, false, true, 19},
        {"other vessel attacker", 12, 5, 3, false, -1, true, true, 13},
        {"land defender", 1, 0, -1, true, -1, false, false, 17},
        {"top rank beats the title", 1, 0, 7, true, -1, true, false, 6},
        {"title 7", 1, 0, 7, false, -1, true, false, 3},
        {"title 8", 0, 0, 8, false, -1, true, false, 4},
        {"title 4", 2, 0, 4, false, -1, true, false, 5},
        {"plain melee", 2, 0, 1, false, -1, true, false, 2},
        {"charge, title 6", 4, 0, 6, false, -1, true, false, 8},
        {"charge", 5, 0, 7, true, -1, true, false, 7},
        {"mounted archers", 8, 0, 7, false, -1, true, false, 9},
        {"archers", 9, 0, 7, false, -1, true, false, 11},
        {"archers 10", 10, 0, 7, false, -1, true, false, 11},
        {"crossbows", 11, 0, 7, false, -1, true, false, 12},
        {"other scene", 13, 0, 7, true, -1, true, false, 2},
        {"building class 7 is a field unit", 1, 0, 7, false, 7, true, false, 3},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(ChooseZoomInFigureKind(c.sceneKind, c.vessel, c.stateTitle, c.topRank,
                                         c.buildingClass, c.attacker, c.onWater),
                  c.expected)
            << c.what;
    }
}

TEST(ZoomInFigureKinds, KindsOutsideTheTableHaveNoSpritesAndNoCentre) {
    for (int kind : {-1, 23}) {
        EXPECT_EQ(FindZoomInFigureKind(kind), nullptr);
        // Starting at 5 shows that the function writes zeros for an unknown kind and does not just
        // leave its outputs alone.
        int x = 5;
        int y = 5;
        GetZoomInCentreOffset(kind, &x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
    int x = 0;
    int y = 0;
    GetZoomInCentreOffset(22, &x, &y);
    EXPECT_EQ(x, 96);
    EXPECT_EQ(y, 136);
}

TEST(ZoomInFigureKinds, OnlyMountedArchersRide) {
    for (int kind = 0; kind < kZoomInFigureKindCount; ++kind) {
        // The result is used without a null check, so any kind below the count must have a table
        // entry.
        const ZoomInSpriteSource ride = FindZoomInFigureKind(kind)->sprites[6];
        if (kind == 9) {
            EXPECT_EQ(ride.slot, 30019);
            EXPECT_EQ(ride.picture, 87);
        } else {
            // A slot of -1 marks a kind without a riding sprite.
            EXPECT_EQ(ride.slot, -1) << kind;
        }
    }
}

}  // namespace
