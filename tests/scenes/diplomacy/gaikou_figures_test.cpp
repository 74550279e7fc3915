// The diplomacy scene's pictures, figures and figure groups over the demo
// data's "G_Gaikou.qv", stepped by a fake clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/diplomacy/gaikou_motion_vo.h"
#include "scenes/diplomacy/gaikou_sprites.h"
#include "ui/pictures/motion_vo.h"
#include "ui/pictures/picture_archives.h"

namespace {

// Checks three layers in turn: which archive entry a slot takes for a given cast, which slot a
// role's action uses, and how figures built on those slots animate. The layers meet in
// LoadGaikouPictures, after which CreateGroup puts a figure, and usually a reflection, into the
// shared motion list. The timed tests follow one order: load the pictures, make the group, tick
// the list once, set the action, then let Play move the fake clock and tick again. Nothing depends
// on real time, so the pattern after every tick can be listed exactly.
struct EntryCase {
    const char* name;
    GaikouCast cast;
    // Entries of slots 30000-30016, -1 for none.
    std::vector<int> entries;
};

class GaikouEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Slots are walked in order with both ends included, so position n in the expected list belongs to
// slot 30000 + n. The slots just before and just after the range must give -1 instead of an entry
// from a neighbouring picture.
TEST_P(GaikouEntryTest, EachSlotTakesTheEntryOfItsHallAndCast) {
    const EntryCase& c = GetParam();
    std::vector<int> entries;
    for (int slot = kGaikouFirstSlot; slot <= kGaikouLastSlot; ++slot) {
        entries.push_back(GaikouSlotEntry(slot, c.cast));
    }
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(GaikouSlotEntry(kGaikouFirstSlot - 1, c.cast), -1);
    EXPECT_EQ(GaikouSlotEntry(kGaikouLastSlot + 1, c.cast), -1);
}

// In the ruler's own hall the -1 values stand at positions 1, 3 to 6 and 16, that is slots 30001,
// 30003 to 30006 and 30016. TheRulersOwnHallLeavesTheUnusedSlotsEmpty names the same slots, so the
// two must change together. In all three lists a variant 1 entry is its variant 0 entry plus 24:
// with the officer envoy, slot 30001 takes 9 and slot 30003 takes 33.
INSTANTIATE_TEST_SUITE_P(
    Casts, GaikouEntryTest,
    ::testing::Values(EntryCase{"MenWithAnOfficerEnvoy",
                                {false, true, false, true, true},
                                {24, 9, 10, 33, 34, 7, 31, 13, 14, 37, 38, 17, 41, 18, 42, 46, 47}},
                      EntryCase{"WomenWithARulerEnvoy",
                                {false, false, true, false, false},
                                {24, 11, 12, 35, 36, 8, 32, 3, 4, 27, 28, 17, 41, 18, 42, 46, 47}},
                      EntryCase{"TheRulersOwnHall",
                                {true, true, true, false, true},
                                {20, -1, 0, -1, -1, -1, -1, 3, 4, 27, 28, 5, 29, 6, 30, 45, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GaikouFigureSlotTest, RolesWithoutAnActionHaveNoPicture) {
    struct Case {
        int role, action, variant, slot;
    };
    // The last two rows use the counts themselves as role and action, the first values past the
    // valid range, so a lookup without a bounds check would show here. The other -1 rows are valid
    // roles that lack the action: the strategist does not speak and the first guard does not bow.
    const Case cases[] = {
        {kGaikouRuler, kGaikouSpeak, 0, 30001},   {kGaikouRuler, kGaikouBow, 1, 30004},
        {kGaikouStrategist, kGaikouSpeak, 0, -1}, {kGaikouStrategist, kGaikouBow, 1, 30006},
        {kGaikouEnvoy, kGaikouBow, 0, 30008},     {kGaikouEnvoy, kGaikouSpeak, 1, 30009},
        {kGaikouGuard1, kGaikouBow, 0, -1},       {kGaikouGuard2, kGaikouSpeak, 1, 30014},
        {kGaikouRoleCount, kGaikouStand, 0, -1},  {kGaikouEnvoy, kGaikouActionCount, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GaikouFigureSlot(c.role, c.action, c.variant), c.slot)
            << c.role << " " << c.action << " " << c.variant;
    }
}

// Points the process-wide data folder at the demo data for one test and puts the old one back
// afterwards. The slots are registered after the switch, while the demo folder is the current one.
class GaikouFigureTest : public ::testing::Test {
protected:
    GaikouFigureTest() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        // EXPECT, because a fatal ASSERT returns from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(RegisterPictureSlots(GaikouSlotRegistrations(), false));
    }
    ~GaikouFigureTest() override {
        // The list is emptied before the sprites are freed, so no figure still in it is left with
        // a sprite that is gone.
        objects_.RemoveAll(true);
        FreeSceneSprites();
        SetInstalledDataFolder(previous_);
    }

    // Ticks the list |steps| times, |ms| apart; the pattern of |figure|
    // after each tick, -1 once it stands.
    std::vector<int> Play(const CGaikouMotionVO& figure, int steps, int ms) {
        std::vector<int> patterns;
        for (int i = 0; i < steps; ++i) {
            // Time moves before the tick, so the first value noted is the pattern after one full
            // interval, not the one the action began on.
            clock_.Advance(static_cast<std::uint32_t>(ms));
            objects_.Animate();
            // The -1 is needed because a standing figure also reports frame 0, which could not be
            // told from an action's first pattern.
            patterns.push_back(figure.GetAction() == kGaikouStand ? -1 : figure.GetFrame());
        }
        return patterns;
    }

    CFrameBuffer bank_;
    platform::FakeClock clock_{5000};
    // Declared after clock_, so it is destroyed first and the service stops using the clock while
    // the clock still exists.
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    CMotionVOList objects_;

private:
    std::filesystem::path previous_;
};

// With a default cast all 17 slots have a sprite: ten patterns up to slot 30014, eight in 30015
// and 30016.
TEST_F(GaikouFigureTest, TheSceneSpritesAreCutIntoOneRowOfPatterns) {
    ASSERT_TRUE(LoadGaikouPictures(GaikouCast{}));
    for (int slot = kGaikouFirstSlot; slot <= kGaikouLastSlot; ++slot) {
        const CPhasedSprite* sprite = GetSceneSprite(slot);
        ASSERT_NE(sprite, nullptr) << slot;
        EXPECT_EQ(sprite->GetRowCount(), 1) << slot;
        EXPECT_EQ(sprite->GetColumnCount(), slot >= 30015 ? 8 : 10) << slot;
    }
    EXPECT_EQ(GetSceneSprite(kGaikouFirstSlot - 1), nullptr);
    EXPECT_EQ(GetSceneSprite(kGaikouLastSlot + 1), nullptr);
    // Everything is freed before the single slot is tried again, so the null at the end speaks for
    // CreateSceneSprite and not for an old sprite.
    FreeSceneSprites();
    EXPECT_EQ(GetSceneSprite(kGaikouFirstSlot), nullptr);
    // A slot whose picture is gone keeps no sprite.
    UnregisterImage(kGaikouGuard1Slot);
    CreateSceneSprite(kGaikouGuard1Slot, 10);
    EXPECT_EQ(GetSceneSprite(kGaikouGuard1Slot), nullptr);
}

// Loading still succeeds when the cast leaves slots without an entry; the caller sees the gap as a
// null sprite, not as a failure.
TEST_F(GaikouFigureTest, TheRulersOwnHallLeavesTheUnusedSlotsEmpty) {
    GaikouCast cast;
    cast.rulersHall = true;
    ASSERT_TRUE(LoadGaikouPictures(cast));
    for (int slot : {30001, 30003, 30004, 30005, 30006, 30016}) {
        EXPECT_EQ(GetSceneSprite(slot), nullptr) << slot;
    }
    EXPECT_NE(GetSceneSprite(kGaikouRulerStandSlot), nullptr);
}

TEST_F(GaikouFigureTest, ABowPlaysItsPatternsOnceAndStandsAgain) {
    ASSERT_TRUE(LoadGaikouPictures(GaikouCast{}));
    auto group = CGaikouFigureGroup::CreateGroup(objects_, kGaikouEnvoy, 415, 278, 7, false);
    ASSERT_NE(group, nullptr);
    objects_.Animate();
    group->SetGroupAction(kGaikouBow);
    // The reference stays good for the whole bow: the same figure object changes its sprite from
    // standing to bowing and back.
    const CGaikouMotionVO& figure = *group->GetFigure();
    EXPECT_EQ(figure.GetInterval(), 143);
    EXPECT_EQ(figure.GetSprite()->GetPictureId(), kGaikouEnvoyBowSlot);
    EXPECT_EQ(group->GetReflection()->GetSprite()->GetPictureId(), kGaikouEnvoyBowShadowSlot);
    EXPECT_FALSE(group->IsGroupIdle());
    // The bow starts on pattern 0, so ten ticks show patterns 1 to 9 and the tenth step runs off
    // the end and stands the figure: 10 x 143 = 1,430 ms in all.
    EXPECT_EQ(Play(figure, 10, 143), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
    EXPECT_TRUE(group->IsGroupIdle());
    EXPECT_EQ(figure.GetSprite()->GetPictureId(), kGaikouEnvoyStandSlot);
    EXPECT_EQ(figure.GetFrame(), 0);
    EXPECT_EQ(group->GetReflection()->GetAction(), kGaikouStand);
}

// The patterns climb to 9 and return, with 9 shown once: nine ticks up, eight down to 1 and one to
// stand make 18. At 100 ms each that is the 1,800 ms the scene tests wait for.
TEST_F(GaikouFigureTest, SpeechRunsUpAndBackDown) {
    ASSERT_TRUE(LoadGaikouPictures(GaikouCast{}));
    auto group = CGaikouFigureGroup::CreateGroup(objects_, kGaikouRuler, 511, 245, 9, false);
    ASSERT_NE(group, nullptr);
    objects_.Animate();
    group->SetGroupAction(kGaikouSpeak);
    const CGaikouMotionVO& figure = *group->GetFigure();
    EXPECT_EQ(figure.GetSprite()->GetPictureId(), kGaikouRulerSpeakSlot);
    EXPECT_EQ(Play(figure, 18, 100),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, -1}));
    EXPECT_EQ(figure.GetSprite()->GetPictureId(), kGaikouRulerStandSlot);
}

TEST_F(GaikouFigureTest, SeveralStepsAtOnceStillEndStanding) {
    ASSERT_TRUE(LoadGaikouPictures(GaikouCast{}));
    auto group = CGaikouFigureGroup::CreateGroup(objects_, kGaikouGuard1, 255, 261, 4, false);
    ASSERT_NE(group, nullptr);
    objects_.Animate();
    group->SetGroupAction(kGaikouSpeak);
    // A frame late by five steps moves five patterns; a long stall ends the
    // speech.
    EXPECT_EQ(Play(*group->GetFigure(), 1, 500), std::vector<int>{5});
    // After pattern 5 there are 13 of the 18 steps left, and 5,000 ms is worth 50. The surplus
    // must be dropped, not carried into a second round of speech.
    EXPECT_EQ(Play(*group->GetFigure(), 1, 5000), std::vector<int>{-1});
}

TEST_F(GaikouFigureTest, ActionsARoleDoesNotHaveAreIgnored) {
    ASSERT_TRUE(LoadGaikouPictures(GaikouCast{}));
    auto guard = CGaikouFigureGroup::CreateGroup(objects_, kGaikouGuard2, 583, 300, 13, false);
    auto strategist =
        CGaikouFigureGroup::CreateGroup(objects_, kGaikouStrategist, 555, 273, 11, false);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(strategist, nullptr);
    // Both roles are valid and both actions exist for others, so these calls reach the lookup that
    // finds no picture. The -1 and the count further down test the range of the action itself.
    guard->SetGroupAction(kGaikouBow);
    strategist->SetGroupAction(kGaikouSpeak);
    strategist->SetGroupAction(-1);
    strategist->SetGroupAction(kGaikouActionCount);
    EXPECT_TRUE(guard->IsGroupIdle());
    EXPECT_TRUE(strategist->IsGroupIdle());
}

// The last argument of CreateGroup is what sets this ruler apart: with true there is no
// reflection. His bow also steps at 100 ms, where the envoy's in the shared hall takes 143.
TEST_F(GaikouFigureTest, TheLoneRulerBowsAtTheFigureStepAndHasNoReflection) {
    GaikouCast cast;
    cast.rulersHall = true;
    ASSERT_TRUE(LoadGaikouPictures(cast));
    auto ruler = CGaikouFigureGroup::CreateGroup(objects_, kGaikouRuler, 575, 226, 9, true);
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->GetReflection(), nullptr);
    ruler->SetGroupAction(kGaikouBow);
    EXPECT_EQ(ruler->GetFigure()->GetInterval(), 100);
    // Speaking has no picture in that hall.
    ruler->SetGroupAction(kGaikouStand);
    ruler->SetGroupAction(kGaikouSpeak);
    EXPECT_TRUE(ruler->IsGroupIdle());
}

// Besides returning null, a failed CreateGroup must leave nothing behind in the list, or the scene
// would go on animating a figure that no group holds.
TEST_F(GaikouFigureTest, AFigureWithoutItsPictureIsNotMade) {
    GaikouCast cast;
    cast.rulersHall = true;
    ASSERT_TRUE(LoadGaikouPictures(cast));
    // The strategist has no picture in the ruler's own hall.
    EXPECT_EQ(CGaikouFigureGroup::CreateGroup(objects_, kGaikouStrategist, 0, 0, 11, false),
              nullptr);
    EXPECT_TRUE(objects_.GetMotionObjects().empty());
}

}  // namespace
