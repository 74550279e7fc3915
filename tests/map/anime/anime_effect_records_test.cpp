// The effect records playing on a stand-in view: the damage numbers (which
// show, in which row, rising or sinking, one second apart), the tactic
// effect over the actor or the target, and the order demonstrations.
#include "map/anime/anime_effect_records.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/picture_bank.h"
#include "map/objects/map_vo_controller.h"
#include "scenes/effects/heihou_motion_vo.h"
#include "scenes/effects/map_up_down_number_vo.h"
#include "tests/map/anime_attack_fixture.h"

namespace {

class AnimeEffectTest : public maptest::AnimeAttackTest {
public:
    AnimeEffectTest() {
        // The number strip: three colour sets of two rows.
        EXPECT_NE(AddPicture(kNumberStripPicture, 8, 12 * 12, 6 * 20, 7), nullptr);
        // Kinds without a look are passed over, and a picture already in the bank is not added
        // again, so kinds that share one picture load it once.
        for (int kind = 0; kind < kTacticEffectCount; ++kind) {
            const TacticEffectLook* look = GetTacticEffectLook(kind);
            if (look != nullptr && GetImageBuffer(look->picture) == nullptr) {
                EXPECT_NE(AddPicture(look->picture, 16, 8 * look->patterns, 8), nullptr);
            }
        }
        for (const std::int32_t smoke : {5614, 5615}) {
            EXPECT_NE(AddPicture(smoke, 16, 128, 16), nullptr);
        }
    }

    // The numbers on the list, in the order they were added.
    std::vector<CMapUpDownNumberVO*> Numbers() const { return Objects<CMapUpDownNumberVO>(); }
};

TEST_F(AnimeEffectTest, OneLossShowsOneSinkingNumberAtOnceOverTheBox) {
    // The zeros on either side must produce nothing. They also must not use up a turn: the loss
    // stands second in the list yet starts at once.
    ShowDamageNumbers(view_, *actor(), {0, -5, 0});
    const std::vector<CMapUpDownNumberVO*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    CMapUpDownNumberVO& number = *numbers[0];
    EXPECT_EQ(number.userFlags_, kTagEffect);
    EXPECT_EQ(number.layer_, kDamageNumberLayer);
    EXPECT_FALSE(number.IsWaiting());
    // "-5": two cells of 12, centred on the box.
    int width = 0;
    int height = 0;
    number.GetSize(&width, &height);
    EXPECT_EQ(width, 24);
    const CIntPoint centre = actor()->GetBoxCentre();
    EXPECT_EQ(number.x_ + width / 2, centre.x);
    // It sinks.
    int pattern = 0;
    int x = number.x_;
    int y = number.y_;
    int z = number.layer_;
    // Advance writes the moved position into the copies, so the number's own y_ still serves as
    // the starting point. Screen y grows downwards, hence greater means sinking.
    EXPECT_EQ(number.Advance(&pattern, &x, &y, &z, 1), 1);
    EXPECT_GT(y, number.y_);
}

TEST_F(AnimeEffectTest, EachFurtherNumberOfAnObjectWaitsOneSecondMore) {
    ShowDamageNumbers(view_, *target(), {3, -2, 17});
    const std::vector<CMapUpDownNumberVO*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 3u);
    // The sign takes a cell for gains as well as losses: 3 and -2 need two cells of 12, 17 needs
    // three.
    const int widths[] = {24, 24, 36};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        int width = 0;
        int height = 0;
        numbers[i]->GetSize(&width, &height);
        EXPECT_EQ(width, widths[i]) << i;
        // The waiting ones keep the view playing.
        EXPECT_EQ(numbers[i]->userFlags_, i == 0 ? kTagEffect : kTagEffect | kMapDelayFlag) << i;
    }
    // The delay is pinned to the millisecond: at 999 the second number still waits, at 1000 it
    // starts, and the third starts at 2000.
    clock_.Advance(999);
    EXPECT_TRUE(numbers[1]->IsWaiting());
    clock_.Advance(1);
    EXPECT_FALSE(numbers[1]->IsWaiting());
    EXPECT_TRUE(numbers[2]->IsWaiting());
    clock_.Advance(1000);
    EXPECT_FALSE(numbers[2]->IsWaiting());
    // Gains rise.
    int pattern = 0;
    int x = numbers[0]->x_;
    int y = numbers[0]->y_;
    int z = 0;
    static_cast<void>(numbers[0]->Advance(&pattern, &x, &y, &z, 1));
    EXPECT_LT(y, numbers[0]->y_);
}

TEST_F(AnimeEffectTest, NumbersBeyondTheWidenedViewAreDropped) {
    // The actor stands at (400, 300), far outside even a widened view. A gain and a loss are both
    // given, so neither sign may slip through.
    view_.view = {2000, 2000, 3024, 2768};
    ShowDamageNumbers(view_, *actor(), {4, 0, -4});
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(AnimeEffectTest, TheTacticEffectLandsOnTheTargetOrForKind16OnTheActor) {
    struct Case {
        const char* what;
        int kind;
        bool onActor;
        bool shows;
    };
    const Case cases[] = {
        {"kind 3 over the target", 3, false, true},
        {"kind 16 over the actor", 16, true, true},
        {"kind -1 shows nothing", -1, false, false},
        {"kind 17 shows nothing", 17, false, false},
    };
    for (const Case& c : cases) {
        view_.list.RemoveAll(true);
        owned_.played.clear();
        // The caller picks the object here, while onActor states the expected one separately. If
        // kActorTacticEffect were not 16, the second row would fail.
        const CKeldMapData& object =
            c.kind == kActorTacticEffect ? static_cast<CKeldMapData&>(*actor()) : *target();
        PlayTacticEffect(view_, object, c.kind);
        const std::vector<CHeihouMotionVO*> effects = Objects<CHeihouMotionVO>();
        // Asserted, not expected, because effects[0] is read below and an empty list must end the
        // test first.
        ASSERT_EQ(effects.size(), c.shows ? 1u : 0u) << c.what;
        if (c.shows) {
            const CKeldMapData* expected = c.onActor ? static_cast<CKeldMapData*>(actor())
                                                     : static_cast<CKeldMapData*>(target());
            EXPECT_EQ(effects[0]->GetTarget(), expected) << c.what;
        }
    }
}

TEST_F(AnimeEffectTest, ATacticEffectOutOfViewShowsNothing) {
    view_.view = {2000, 2000, 3024, 2768};
    PlayTacticEffect(view_, *target(), 3);
    EXPECT_TRUE(Objects<CHeihouMotionVO>().empty());
    // Being out of view has to silence the sound too, not just keep the picture off the list.
    EXPECT_TRUE(owned_.played.empty());
}

TEST_F(AnimeEffectTest, FireAttackAndSeizureEachShowTheirOwnPuffs) {
    struct Case {
        int order;
        int sound;
    };
    // A sound of -1 marks an order without a demonstration: 29, just below the two that have one,
    // must leave both the list and the log empty.
    for (const Case c : {Case{30, 28}, Case{31, 29}, Case{29, -1}}) {
        view_.list.RemoveAll(true);
        owned_.played.clear();
        PlayOrderDemo(view_, *building(), c.order);
        if (c.sound == -1) {
            EXPECT_TRUE(view_.list.GetObjects().empty()) << c.order;
            EXPECT_TRUE(owned_.played.empty()) << c.order;
            continue;
        }
        EXPECT_FALSE(view_.list.GetObjects().empty()) << c.order;
        ASSERT_EQ(owned_.played.size(), 1u) << c.order;
        EXPECT_EQ(owned_.played[0].sound, c.sound);
        EXPECT_EQ(owned_.played[0].point.x, building()->GetScreenPoint().x);
    }
    // Out of view: nothing.
    view_.list.RemoveAll(true);
    owned_.played.clear();
    // Order 30 did show puffs and play a sound above, so an empty result here can come only from
    // the moved view.
    view_.view = {2000, 2000, 3024, 2768};
    PlayOrderDemo(view_, *building(), 30);
    EXPECT_TRUE(view_.list.GetObjects().empty());
    EXPECT_TRUE(owned_.played.empty());
}

}  // namespace
