/*
 * Checks how the parameter block of a zoom-in battle scene is filled from a request, along with
 * three small conversions: battle kind to scene kind, tactic to effect kind, and a point packed
 * into one scroll value. The conversions run as tables of input and expected output. The parameter
 * tests share a fixture holding two realms and a field army; they build a ZoomInRequest, pass it
 * with a fresh ZoomInSceneParams to FillZoomInParams and read the block back.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "map/view/anime_queue.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "scenes/zoom_in/zoom_in_scene_rules.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"

namespace {

struct SceneKindCase {
    int battleKind;
    int sceneKind;
};

// Kinds 0 to 11 map to themselves and 31 to 34 continue at 12, so 32 gives 32 - 19 = 13. The rows
// at 12, 30 and 35 pin the limits of both ranges.
TEST(ZoomInSceneKind, OrdinaryKindsStaySpecialOnesFollowThemOthersHaveNone) {
    const SceneKindCase cases[] = {{-1, -1}, {0, 0},   {5, 5},   {11, 11}, {12, -1}, {30, -1},
                                   {31, 12}, {32, 13}, {33, 14}, {34, 15}, {35, -1}};
    for (const SceneKindCase& c : cases) {
        EXPECT_EQ(ZoomInSceneKindOf(c.battleKind), c.sceneKind) << "battle kind " << c.battleKind;
    }
}

struct EffectKindCase {
    int tactic;
    int effectKind;
};

// The kinds keep no fixed offset from the tactic number, so the pairs are listed one by one. The
// -1 rows cover the hole at 24, both ends of the hole from 31 to 34, and the numbers just outside
// 23 to 38.
TEST(HeihouEffectKind, EachTacticWithAMapEffectHasItsKindOthersNone) {
    const EffectKindCase cases[] = {{23, 9}, {25, 12}, {26, 4},  {27, 11}, {28, 14}, {29, 6},
                                    {30, 5}, {35, 2},  {36, 0},  {37, 1},  {38, 3},  {24, -1},
                                    {0, -1}, {22, -1}, {31, -1}, {34, -1}, {39, -1}, {-1, -1}};
    for (const EffectKindCase& c : cases) {
        EXPECT_EQ(HeihouEffectKindOf(c.tactic), c.effectKind) << "tactic " << c.tactic;
    }
}

struct ScrollCase {
    CIntPoint point;
    int value;
};

// The value is y shifted left by 16 with the low 16 bits of x below it. A negative x has to be
// masked before the two are joined: an unmasked -1 would set the high word as well and wipe out
// the y of 3.
TEST(ScrollValue, KeepsXsLowWordAndShiftsYWhole) {
    const ScrollCase cases[] = {
        {{100, 200}, (200 << 16) | 100},
        // 70000 = 0x11170: the carry into the high word is dropped.
        {{70000, 5}, (5 << 16) | 4464},
        {{70000, 0}, 4464},
        {{-1, 3}, (3 << 16) | 0xFFFF},
        {{0, 0x7FFF}, 0x7FFF0000},
    };
    for (const ScrollCase& c : cases) {
        EXPECT_EQ(PackScrollValue(c.point), c.value) << c.point.x << ", " << c.point.y;
    }
}

class ZoomInParamsTest : public ::testing::Test {
protected:
    // The faces all differ, so an expected 11, 101 or 200 tells which person a parameter was read
    // from. Colour 7 comes back as forceFlag.
    ZoomInParamsTest() {
        rulerA()->SetFace(11);
        rulerB()->SetFace(22);
        realms.a->SetColour(7);
        army = realms.AddArmy(0, realms.a, 10, realms.cityA, 3000, 7, 1);
        army->Officers()[0]->SetFace(101);
    }

    CPersonData* rulerA() const { return realms.rulerA; }
    CPersonData* rulerB() const { return realms.rulerB; }
    CUnitData* GarrisonB() { return &realms.cityB->Garrison(); }
    CUnitData* GarrisonA() { return &realms.cityA->Garrison(); }

    // Officers n, n + 1, ... join the army with faces 200, 201, ...
    void AddOfficers(int from, int count) {
        for (int i = 0; i < count; ++i) {
            CPersonData* person = realms.world.AddPerson(from + i, kStatusOfficer);
            person->SetFace(200 + i);
            army->AddOfficer(person);
        }
    }

    fixtures::TwoRealms realms;
    CUnitData* army = nullptr;
};

TEST_F(ZoomInParamsTest, FieldAttackerOnACityGarrisonNamesBothSides) {
    AddOfficers(20, 1);
    ZoomInSceneParams params;
    ZoomInRequest request;
    request.attacker = army;
    request.defender = GarrisonB();
    request.battleKind = 32;
    request.valueA = 4;
    request.valueB = 350;
    request.flagA = true;
    request.flagC = true;
    FillZoomInParams(params, request);

    EXPECT_EQ(params.sceneKind, 13);
    // Two null squares would compare equal in the checks below, so both are required to exist
    // first.
    ASSERT_NE(army->GetSquare(), nullptr);
    ASSERT_NE(GarrisonB()->GetSquare(), nullptr);
    EXPECT_EQ(params.attackerSquare, army->GetSquare());
    EXPECT_EQ(params.defenderSquare, GarrisonB()->GetSquare());
    EXPECT_EQ(params.attackerBuildingClass, -1);
    EXPECT_EQ(params.defenderBuildingClass, realms.cityB->GetBuildingClass());
    EXPECT_EQ(params.strength, 4);
    EXPECT_EQ(params.casualties, 350);
    // The army's leader and the one added officer make 2, and the first slot after them holds -1.
    EXPECT_EQ(params.officerCount, 2);
    EXPECT_EQ(params.forceFlag, 7);
    EXPECT_EQ(params.nameLetters[0], 101);
    EXPECT_EQ(params.nameLetters[1], 200);
    EXPECT_EQ(params.nameLetters[2], -1);
    EXPECT_EQ(ZoomInNameOf(params.attackerForceName), realms.a->NameText());
    EXPECT_EQ(ZoomInNameOf(params.defenderForceName), realms.b->NameText());
    EXPECT_EQ(ZoomInNameOf(params.attackerUnitName), army->NameText());
    // A garrison is named by its building, with the building's type.
    EXPECT_EQ(ZoomInNameOf(params.defenderUnitName), realms.cityB->NameWithTypeText());
    // Flags A and C of the request together give these two bits. The exact comparison also shows
    // that flag B and the extra flag, left unset, add nothing.
    EXPECT_EQ(params.flags, ZoomInSceneParams::kAdjacent | ZoomInSceneParams::kEffect);
    EXPECT_EQ(params.records, nullptr);
}

// The officer comes from the garrison's building: 11 is the face the fixture gave ruler A. The
// field army is the defender here, so its leader's 101 must not turn up among the letters.
TEST_F(ZoomInParamsTest, GarrisonAttackerShowsItsBuildingsLeaderAsTheOneOfficer) {
    ZoomInSceneParams params;
    ZoomInRequest request;
    request.attacker = GarrisonA();
    request.defender = army;
    request.battleKind = 3;
    request.flagB = true;
    request.extra = true;
    FillZoomInParams(params, request);

    EXPECT_EQ(params.attackerBuildingClass, realms.cityA->GetBuildingClass());
    EXPECT_EQ(params.defenderBuildingClass, -1);
    EXPECT_EQ(params.officerCount, 1);
    EXPECT_EQ(params.nameLetters[0], 11);
    EXPECT_EQ(params.nameLetters[1], -1);
    EXPECT_EQ(ZoomInNameOf(params.defenderUnitName), army->NameText());
    EXPECT_EQ(params.flags, ZoomInSceneParams::kSuccess | ZoomInSceneParams::kWounded);
}

// The leader and five added officers make six. The count then drops to 1 instead of being cut to
// some maximum, and the leader's is the one face filled in.
TEST_F(ZoomInParamsTest, MoreOfficersThanTheSceneShowsCountAsOne) {
    AddOfficers(20, 5);
    ZoomInSceneParams params;
    ZoomInRequest request;
    request.attacker = army;
    request.defender = GarrisonB();
    request.battleKind = 0;
    FillZoomInParams(params, request);

    EXPECT_EQ(params.officerCount, 1);
    EXPECT_EQ(params.nameLetters[0], 101);
    EXPECT_EQ(params.nameLetters[1], -1);
}

// Battle kind 20 lies between the two ranges that have scenes, and the request names no defender,
// so the fill has to cope with both at once.
TEST_F(ZoomInParamsTest, UnknownBattleKindAndMissingDefenderKeepTheInitialValues) {
    ZoomInSceneParams params;
    ZoomInRequest request;
    request.attacker = army;
    request.battleKind = 20;
    FillZoomInParams(params, request);

    EXPECT_EQ(params.sceneKind, -1);
    EXPECT_EQ(params.defenderSquare, nullptr);
    EXPECT_EQ(params.defenderFigureKind, -1);
    EXPECT_EQ(params.defenderBuildingClass, -1);
    EXPECT_EQ(ZoomInNameOf(params.defenderForceName), "");
    EXPECT_EQ(ZoomInNameOf(params.defenderUnitName), "");
    EXPECT_EQ(params.flags, 0);
}

struct LandLookCase {
    int battleKind;
    int stateTitle;
    int rank;
    int attackerKind;
};

// The first and fourth rows share battle kind 0, so their difference comes from the realm alone:
// title 7 with rank 3 gives look 3, while -1 for both gives 2.
TEST_F(ZoomInParamsTest, ALandAttackersLookFollowsItsRealmsTitleAndRank) {
    // The highest rank outweighs any title; a defender in the field always
    // stands as foot soldiers.
    const LandLookCase cases[] = {{0, 7, 3, 3},   {1, 8, 3, 4}, {2, 4, 0, 6},
                                  {0, -1, -1, 2}, {3, 6, 0, 8}, {4, 7, 0, 7}};
    CUnitData* enemy = realms.AddArmy(1, realms.b, 11, realms.cityB, 2000, 8, 1);
    ASSERT_FALSE(army->IsOnWater());
    // The defender's realm's title and rank never count.
    realms.b->SetKokugouIndex(6);
    realms.b->SetKanshakuIndex(0);
    for (const LandLookCase& c : cases) {
        realms.a->SetKokugouIndex(c.stateTitle);
        realms.a->SetKanshakuIndex(c.rank);
        ZoomInSceneParams params;
        ZoomInRequest request;
        request.attacker = army;
        request.defender = enemy;
        request.battleKind = c.battleKind;
        FillZoomInParams(params, request);

        EXPECT_EQ(params.attackerFigureKind, c.attackerKind) << c.stateTitle << ", " << c.rank;
        EXPECT_EQ(params.defenderFigureKind, 17) << c.stateTitle << ", " << c.rank;
    }
}

struct WaterCase {
    int defenderWaterFormation;
    int defenderKind;
};

// Formation 22 gives the attacker kind 15, so a defender falling back on it gets 15 + 6 = 21,
// while its own 23 gives 16 + 6 = 22. Both -1 and 99 count as invalid.
TEST_F(ZoomInParamsTest, ShipsOnWaterFollowTheirWaterFormationOrElseTheAttackersFormation) {
    // Formation 22 sails the attacker's third ship size; 23 the fourth. A
    // defender without a valid water formation takes the attacker's current
    // one, and its ships are the defender's kinds six on.
    const WaterCase cases[] = {{23, 22}, {-1, 21}, {99, 21}};
    CUnitData* enemy = realms.AddArmy(1, realms.b, 11, realms.cityB, 2000, 8, 1);
    // These are the squares the two armies were placed on, (7, 1) and (8, 1). Without water under
    // the attacker the assertion below stops the test before any ship kind is compared.
    realms.world.SetSquare(7, 1, fixtures::kWaterTerrain, 0);
    realms.world.SetSquare(8, 1, fixtures::kWaterTerrain, 0);
    army->SetOrderType(39, true);
    army->SetWaterFormationIndex(22);
    ASSERT_TRUE(army->IsOnWater());
    for (const WaterCase& c : cases) {
        enemy->SetWaterFormationIndex(c.defenderWaterFormation);
        ZoomInSceneParams params;
        ZoomInRequest request;
        request.attacker = army;
        request.defender = enemy;
        request.battleKind = 1;
        FillZoomInParams(params, request);

        EXPECT_EQ(params.attackerFigureKind, 15) << c.defenderWaterFormation;
        EXPECT_EQ(params.defenderFigureKind, c.defenderKind) << c.defenderWaterFormation;
    }
}

}  // namespace
