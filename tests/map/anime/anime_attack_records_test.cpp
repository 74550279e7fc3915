// The attack, destruction, works and rock-attack records playing on a
// stand-in view: which figures act on the target and how, the missiles
// with their start delays, the clash sounds queued with their keys, a
// building's archers, the works loops, and the rocks.
#include "map/anime/anime_attack_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "map/objects/map_vo_controller.h"
#include "scenes/effects/arrow_motion_vo.h"
#include "scenes/effects/rakuseki_motion_vo.h"
#include "tests/map/anime_attack_fixture.h"

namespace {

using maptest::AnimeAttackTest;

struct ActionCase {
    int kind;
    std::set<int> strike;
    std::set<int> hit;
};

TEST_F(AnimeAttackTest, ActionsAreDrawnFromTheKindsRowOfEachTable) {
    // Each row gives a kind, the strike actions it may draw and the hit actions it may draw. An
    // empty hit set means that the kind has no hit action and the pick answers -1.
    const ActionCase cases[] = {
        {0, {3}, {5}},       {4, {3}, {5}},  {5, {3, 4}, {}}, {6, {3, 4}, {5}},
        {7, {3, 4, 5}, {5}}, {8, {5}, {5}},  {10, {6}, {}},   {11, {5}, {5}},
        {12, {4}, {}},       {13, {7}, {7}}, {14, {5}, {5}},  {15, {4}, {}},
        {16, {5}, {5}},      {17, {4}, {}},  {18, {5}, {5}},  {19, {5, 4}, {5}},
    };
    for (const ActionCase& c : cases) {
        std::set<int> strike;
        std::set<int> hit;
        // The sets must match in both directions, so a missing action fails as much as a foreign
        // one. Sixty draws give each action of a row many chances to turn up.
        for (int draw = 0; draw < 60; ++draw) {
            const int s = PickStrikeAction(c.kind);
            const int h = PickHitAction(c.kind);
            strike.insert(s);
            if (h != -1) {
                hit.insert(h);
            } else {
                // A -1 is accepted only from a kind whose hit set is empty. It is not put into the
                // set, so it cannot pass for an action.
                EXPECT_TRUE(c.hit.empty()) << c.kind;
            }
        }
        EXPECT_EQ(strike, c.strike) << c.kind;
        EXPECT_EQ(hit, c.hit) << c.kind;
    }
    // Kinds run from 0 to 19, and these are the first numbers beyond either end.
    for (const int outside : {-1, 20}) {
        EXPECT_EQ(PickStrikeAction(outside), -1);
        EXPECT_EQ(PickHitAction(outside), -1);
    }
}

TEST_F(AnimeAttackTest, AStrikeSetsEveryPartOnTheTargetAndFiresOneMissilePerPart200MsApart) {
    CKeldMapUnitData* a = actor();
    // The action is spoiled first, so the 3 found later must have been written by the attack.
    a->SetPartAction(0, -1);
    // The loops over figures would pass without checking anything if the unit had none.
    ASSERT_FALSE(FiguresOf(a).empty());
    PlayAttack(view_, *a, *target(), kAttackStrike);

    // The unit faces the target, east of it, and so do its figures.
    EXPECT_EQ(a->GetFacing(), DirectionCode(CIntPoint(400, 300), CIntPoint(640, 300)));
    // Two strikes each: the first at once, one more to come.
    for (CMapUnitMotionVO* figure : FiguresOf(a)) {
        EXPECT_EQ(figure->GetTarget(), target()) << figure->GetPart();
        EXPECT_EQ(figure->GetDirection(), a->GetFacing());
        EXPECT_EQ(figure->GetPose(), 3) << figure->GetPart();
        EXPECT_EQ(figure->GetIdleRepeats(), 1) << figure->GetPart();
    }
    for (int part = 0; part < 5; ++part) {
        EXPECT_EQ(a->GetPartAction(part), 3) << part;
    }
    // One arrow from the leader of each part; all but the first wait.
    const std::vector<CMapArrowMotionVO*> arrows = Objects<CMapArrowMotionVO>();
    ASSERT_EQ(arrows.size(), 5u);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        // The delay flag differs from arrow to arrow, so it is masked out here and tested by
        // itself on the next line.
        EXPECT_EQ(arrows[i]->userFlags_ & ~kMapDelayFlag, 0x21000100u) << i;
        EXPECT_EQ((arrows[i]->userFlags_ & kMapDelayFlag) != 0, i > 0) << i;
    }
    // After 250 ms the first two fly and the others still wait.
    clock_.Advance(250);
    // The missiles start at 0, 200, 400, 600 and 800 ms. At 250 ms indexes 0 and 1 are past their
    // start and 2 to 4 are not.
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ(arrows[i]->IsWaiting(), i >= 2) << i;
    }
    // The clash: one with the first missile, never with the second, keyed
    // by both; at least two in all.
    ASSERT_GE(view_.sounds.size(), 2u);
    EXPECT_EQ(view_.sounds[0].delayMs, 0);
    for (const maptest::QueuedSound& sound : view_.sounds) {
        EXPECT_GE(sound.sound, 64);
        EXPECT_LE(sound.sound, 66);
        EXPECT_NE(sound.delayMs, 200);
        // A clash is tied to a missile's start, so its delay is a multiple of 200, such as 0 or
        // 400. The value 200 itself belongs to the second missile and was ruled out above.
        EXPECT_EQ(sound.delayMs % 200, 0);
        EXPECT_EQ(sound.key1, a->GetKey());
        EXPECT_EQ(sound.key2, target()->GetKey());
        // The clash is placed at the striking unit, not at its target, though it carries the keys
        // of both.
        EXPECT_EQ(sound.point.x, a->GetScreenPoint().x);
        EXPECT_EQ(sound.point.y, a->GetScreenPoint().y);
    }
}

TEST_F(AnimeAttackTest, AHitStartsOnlyKindsWithAHitActionAndOtherStylesStartNothing) {
    struct Case {
        const char* what;
        int kind;
        int style;
        bool starts;
    };
    const Case cases[] = {
        {"kind 5 has no hit", 5, kAttackHit, false},
        {"kind 0 is hit", 0, kAttackHit, true},
        {"style 3 starts nothing", 0, 3, false},
    };
    for (const Case& c : cases) {
        // The list is emptied before the units are loaded, because loading puts their figures into
        // it; the other way round there would be no figures left to check.
        view_.list.RemoveAll(true);
        view_.sounds.clear();
        owned_.played.clear();
        CKeldMapUnitData* a = LoadActor({c.kind, c.kind, c.kind, c.kind, c.kind});
        LoadTarget({0, 0, 0, 0, 0});
        PlayAttack(view_, *a, *target(), c.style);
        // Taking a hit still sends off five arrows and queues clashes. Only the figures' own
        // strike sounds are absent.
        EXPECT_EQ(Objects<CMapArrowMotionVO>().size(), c.starts ? 5u : 0u) << c.what;
        EXPECT_EQ(view_.sounds.empty(), !c.starts) << c.what;
        // A hit is taken once, silently.
        for (CMapUnitMotionVO* figure : FiguresOf(a)) {
            EXPECT_EQ(figure->GetTarget(), c.starts ? target() : nullptr) << c.what;
            EXPECT_EQ(figure->GetPose(), c.starts ? 5 : 0) << c.what;
            EXPECT_EQ(figure->GetIdleRepeats(), 0) << c.what;
        }
        EXPECT_TRUE(owned_.played.empty()) << c.what;
        EXPECT_EQ(a->GetPartAction(0), c.starts ? 5 : 0) << c.what;
    }
}

TEST_F(AnimeAttackTest, OnlyThePartsOfTheFirstKindActButEveryPartsLeaderShoots) {
    // Part 0 sets the kind that acts, 0. Part 1 is of kind 5 and stays idle, part 2 matches and
    // acts, and the parts marked -1 have no figures.
    CKeldMapUnitData* a = LoadActor({0, 5, 0, -1, -1});
    PlayAttack(view_, *a, *target(), kAttackStrike);
    for (CMapUnitMotionVO* figure : FiguresOf(a)) {
        EXPECT_EQ(figure->GetTarget(), figure->GetPart() == 1 ? nullptr : target())
            << figure->GetPart();
    }
    // The idle part keeps the standing action 0, although its leader has sent off an arrow.
    EXPECT_EQ(a->GetPartAction(1), 0);
    // Parts 0, 1 and 2 have figures: three arrows.
    EXPECT_EQ(Objects<CMapArrowMotionVO>().size(), 3u);
}

TEST_F(AnimeAttackTest, TheStrikeSoundFollowsKindAndTargetAndShipsShootFromTheirLeader) {
    // Kind 12 standing (pose 0) and striking (pose 4).
    for (const std::int32_t first : {5408, 5424}) {
        // Each pose needs one picture for each of eight directions, here 5408 to 5415 and 5424 to
        // 5431. They have to be in place before a unit of kind 12 is loaded and played.
        for (int direction = 0; direction < 8; ++direction) {
            AddPicture(first + direction, 16, 128, 16);
        }
    }
    struct Case {
        const char* what;
        int kind;
        bool atBuilding;
        std::set<int> sounds;
        bool oneOrigin;
    };
    // Where a row names two sounds, either may be drawn. An empty set means that the kind strikes
    // without a sound of its own.
    const Case cases[] = {
        {"siege engine at a building", 12, true, {72}, false},
        {"siege engine at a unit", 12, false, {67, 68}, false},
        {"infantry at a unit", 0, false, {56, 57}, false},
        {"ship at a unit", 16, false, {}, true},
    };
    for (const Case& c : cases) {
        view_.list.RemoveAll(true);
        owned_.played.clear();
        CKeldMapUnitData* a = LoadActor({c.kind, c.kind, c.kind, c.kind, c.kind});
        CKeldMapData& t = c.atBuilding ? static_cast<CKeldMapData&>(*building()) : *target();
        // The heading is noted before the attack, since a ship must still have it afterwards.
        const int facing = a->GetFacing();
        PlayAttack(view_, *a, t, kAttackStrike);
        // Ships keep their heading; the others turn to the target.
        EXPECT_EQ(a->GetFacing(),
                  c.kind >= 16 ? facing : DirectionCode(CIntPoint(400, 300), t.GetStoredPosition()))
            << c.what;
        // The leader sounds its strike at once.
        std::set<int> sounds;
        for (const maptest::PlayedAt& played : owned_.played) {
            sounds.insert(played.sound);
        }
        // One play need not produce both sounds of a row, so those heard only have to be among
        // those allowed. An empty set would pass this as well, which is why the next check
        // compares emptiness by itself.
        EXPECT_TRUE(std::includes(c.sounds.begin(), c.sounds.end(), sounds.begin(), sounds.end()))
            << c.what;
        EXPECT_EQ(sounds.empty(), c.sounds.empty()) << c.what;
        // The set merges equal starting points. A ship's five arrows leave from one point and give
        // size 1, while the parts of a land unit give several.
        std::set<std::pair<int, int>> origins;
        for (CMapArrowMotionVO* arrow : Objects<CMapArrowMotionVO>()) {
            origins.insert({arrow->x_, arrow->y_});
        }
        EXPECT_EQ(Objects<CMapArrowMotionVO>().size(), 5u) << c.what;
        EXPECT_EQ(origins.size() == 1, c.oneOrigin) << c.what;
    }
}

TEST_F(AnimeAttackTest, TheStoneThrowerThrowsOneStoneAfterItsWait) {
    // Only part 0 has a kind, so there is a single leader and a single stone.
    CKeldMapUnitData* a = LoadActor({13, -1, -1, -1, -1});
    PlayAttack(view_, *a, *target(), kAttackStrike);
    const std::vector<CMapArrowMotionVO*> stones = Objects<CMapArrowMotionVO>();
    ASSERT_EQ(stones.size(), 1u);
    // It waits 500 ms at least and 900 at most.
    EXPECT_NE(stones[0]->userFlags_ & kMapDelayFlag, 0u);
    // At 499 ms the shortest wait is not yet over; 401 ms more make 900, when even the longest has
    // ended. The exact wait is random, so only these two ends can be tested.
    clock_.Advance(499);
    EXPECT_TRUE(stones[0]->IsWaiting());
    clock_.Advance(401);
    EXPECT_FALSE(stones[0]->IsWaiting());
    // The leader throws once, with the throw's sound, and no clash follows.
    for (CMapUnitMotionVO* figure : FiguresOf(a)) {
        EXPECT_EQ(figure->GetTarget(), target());
        EXPECT_EQ(figure->GetPose(), 7);
        EXPECT_EQ(figure->GetIdleRepeats(), 0);
    }
    ASSERT_EQ(owned_.played.size(), 1u);
    EXPECT_EQ(owned_.played[0].sound, 70);
    EXPECT_TRUE(view_.sounds.empty());
}

TEST_F(AnimeAttackTest, ABuildingShootsFromItsSidesWithTheFirstClashAtOnce) {
    PlayAttack(view_, *building(), *target(), kAttackStrike);
    const std::vector<CMapArrowMotionVO*> arrows = Objects<CMapArrowMotionVO>();
    // A building sends off eight arrows where a unit sends one for each part with figures. Only
    // the first leaves without a delay.
    ASSERT_EQ(arrows.size(), 8u);
    EXPECT_EQ(arrows[0]->userFlags_ & kMapDelayFlag, 0u);
    for (std::size_t i = 1; i < arrows.size(); ++i) {
        EXPECT_NE(arrows[i]->userFlags_ & kMapDelayFlag, 0u) << i;
    }
    ASSERT_FALSE(view_.sounds.empty());
    EXPECT_EQ(view_.sounds[0].delayMs, 0);
    EXPECT_EQ(view_.sounds[0].key1, building()->GetKey());
    EXPECT_EQ(view_.sounds[0].point.x, building()->GetScreenPoint().x);
}

TEST_F(AnimeAttackTest, ABuildingFarOutOfViewShootsNothingAndSoundsNothing) {
    LoadBuilding(1, {5000, 4000});
    PlayAttack(view_, *building(), *target(), kAttackStrike);
    EXPECT_TRUE(Objects<CMapArrowMotionVO>().empty());
    EXPECT_TRUE(view_.sounds.empty());
}

TEST_F(AnimeAttackTest, WorksTurnTheUnitToItsSiteWithTheSitesLoop) {
    struct Case {
        int buildingKind;
        int loop;
    };
    // Kinds 9 and 10, and 16 and 17, stand on either side of the change of loop: those from 10 to
    // 16 listed here use 22, the others 21.
    for (const Case c :
         {Case{1, 21}, Case{9, 21}, Case{10, 22}, Case{12, 22}, Case{16, 22}, Case{17, 21}}) {
        owned_.played.clear();
        owned_.stopped.clear();
        LoadBuilding(c.buildingKind, {700, 420});
        CKeldMapUnitData* a = LoadActor({0, 0, 0, 0, 0});
        PlayWorks(&view_, *a, *building(), 1);
        for (int part = 0; part < 5; ++part) {
            EXPECT_EQ(a->GetPartAction(part), 1) << part;
        }
        for (CMapUnitMotionVO* figure : FiguresOf(a)) {
            EXPECT_EQ(figure->GetDirection(), a->GetFacing());
        }
        // One stop and one start are logged under the unit's own key, so a loop left from earlier
        // works does not go on beneath the new one.
        ASSERT_EQ(owned_.stopped.size(), 1u);
        EXPECT_EQ(owned_.stopped[0].owner, a->GetKey());
        EXPECT_EQ(owned_.stopped[0].steps, 6);
        ASSERT_EQ(owned_.played.size(), 1u) << c.buildingKind;
        EXPECT_EQ(owned_.played[0].sound, c.loop) << c.buildingKind;
        EXPECT_EQ(owned_.played[0].owner, a->GetKey());
        EXPECT_EQ(owned_.played[0].loop, 1);
        // The loop belongs to the unit but is heard from the building site, so owner and place
        // come from different objects.
        EXPECT_EQ(owned_.played[0].point.x, building()->GetScreenPoint().x);
    }
}

TEST_F(AnimeAttackTest, FailedWorksStopTheActorsLoopsAndSoundAtTheTarget) {
    CKeldMapUnitData* a = actor();
    // With -1 set beforehand, the 0 checked at the end proves that failed works put the part back
    // to standing.
    a->SetPartAction(0, -1);
    PlayWorks(&view_, *a, *building(), 0);
    ASSERT_EQ(owned_.stopped.size(), 1u);
    EXPECT_EQ(owned_.stopped[0].owner, a->GetKey());
    ASSERT_EQ(owned_.played.size(), 1u);
    EXPECT_EQ(owned_.played[0].sound, 23);
    // The failure sound plays once and has no owner, so it is not tied to the loops kept under the
    // unit's key.
    EXPECT_EQ(owned_.played[0].owner, -1);
    EXPECT_EQ(owned_.played[0].loop, 0);
    EXPECT_EQ(a->GetPartAction(0), 0);
}

TEST_F(AnimeAttackTest, RocksRollOverTheRouteOnlyFromABuildingInView) {
    // A square's number is 20 times one coordinate plus the other, which gives 64 and 85 here. The
    // -1 between them is an entry that names no square.
    const std::int32_t route[] = {20 * 3 + 4, -1, 20 * 4 + 5};
    PlayRockAttack(view_, *building(), *target(), route);
    const std::vector<CMapRakusekiMotionVO*> rocks = Objects<CMapRakusekiMotionVO>();
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0]->userFlags_, 0x21000100u);
    // The first target is the route's first square, not the final point.
    EXPECT_NE(rocks[0]->GetTarget().x, target()->GetScreenPoint().x - 13);

    // With the first rock gone and an empty route, the new rock must head straight for the
    // target's screen point, 13 to the left of it.
    view_.list.RemoveAll(true);
    PlayRockAttack(view_, *building(), *target(), {});
    ASSERT_EQ(Objects<CMapRakusekiMotionVO>().size(), 1u);
    EXPECT_EQ(Objects<CMapRakusekiMotionVO>()[0]->GetTarget().x, target()->GetScreenPoint().x - 13);

    view_.list.RemoveAll(true);
    // The same route is used again, so the building's place outside the view is all that stops the
    // rock.
    LoadBuilding(1, {5000, 4000});
    PlayRockAttack(view_, *building(), *target(), route);
    EXPECT_TRUE(Objects<CMapRakusekiMotionVO>().empty());
}

}  // namespace
