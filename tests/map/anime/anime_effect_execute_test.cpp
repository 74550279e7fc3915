// The attack and effect records as the player loop runs them: made in the
// anime arena, their actors looked up by map number in the display table,
// played on the stand-in view, and always answering "done". A missing
// display record or view shows nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/picture_bank.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_attack_records.h"
#include "map/anime/anime_effect_records.h"
#include "map/objects/map_display_table.h"
#include "scenes/effects/arrow_motion_vo.h"
#include "scenes/effects/heihou_motion_vo.h"
#include "scenes/effects/map_up_down_number_vo.h"
#include "scenes/effects/rakuseki_motion_vo.h"
#include "tests/map/anime_attack_fixture.h"

namespace {

class AnimeExecuteTest : public maptest::AnimeAttackTest {
public:
    AnimeExecuteTest() {
        AnimeArenaReset();
        EXPECT_NE(AddPicture(kNumberStripPicture, 8, 12 * 12, 6 * 20, 7), nullptr);
        // The tactic effects draw from these pictures, whose width depends on the look's number of
        // patterns. They are added here so that a test can play either kind at once.
        for (const int kind : {3, 16}) {
            const TacticEffectLook* look = GetTacticEffectLook(kind);
            EXPECT_NE(AddPicture(look->picture, 16, 8 * look->patterns, 8), nullptr);
        }
    }
    ~AnimeExecuteTest() override {
        // The destructors must run while the records' memory is still theirs, so this loop has to
        // stay ahead of the reset.
        for (CAnimeData* record : records_) {
            record->Delete();
        }
        AnimeArenaReset();
    }

    // The record, made as a builder makes it, with the actor and target
    // numbers; kept to be deleted with the test.
    template <class T>
    T* Make(int actor, int target) {
        T* record = new T;
        EXPECT_NE(record, nullptr);
        record->SetActorNumbers(actor, target);
        // From here the fixture owns the record. A test that called Delete itself would have the
        // destructor run a second time at the end.
        records_.push_back(record);
        return record;
    }
    int Play(CAnimeData* record) { return record->Execute(&table_, &view_); }

    // Units follow the 250 buildings in the map numbering, so a unit's number is 250 plus its
    // index.
    static constexpr int kActor = 250 + kActorIndex;
    static constexpr int kTarget = 250 + kTargetIndex;

    MapDisplayTable table_;
    std::vector<CAnimeData*> records_;
};

TEST_F(AnimeExecuteTest, RecordsStartWithTheirInitialValuesAndTypeIds) {
    auto* attack = Make<CAnimeKougekiData>(-1, -1);
    auto* works = Make<CAnimeKousakuData>(-1, -1);
    auto* hakai = Make<CAnimeHakaiData>(-1, -1);
    auto* rocks = Make<CAnimeRakusekiKougekiData>(-1, -1);
    auto* tactic = Make<CAnimeMapHeihouEffect>(-1, -1);
    auto* damage = Make<CAnimeMapDamageData>(-1, -1);
    auto* demo = Make<CAnimeMeireiDemo>(-1, -1);
    auto* encounter = Make<CAnimeUnitEncounter>(-1, -1);
    auto* dynamic = Make<CAnimeDynamicEffect>(-1, -1);
    EXPECT_EQ(attack->GetTypeId(), 3);
    EXPECT_EQ(attack->GetStyle(), -1);
    EXPECT_EQ(works->GetTypeId(), 4);
    // Works count as successful unless told otherwise, and the test of works without a view relies
    // on this.
    EXPECT_EQ(works->GetSuccess(), 1);
    EXPECT_EQ(hakai->GetTypeId(), 5);
    EXPECT_EQ(hakai->GetStyle(), -1);
    EXPECT_EQ(rocks->GetTypeId(), 22);
    EXPECT_EQ(rocks->GetSquareCount(), 0);
    EXPECT_EQ(rocks->GetSquares(), nullptr);
    EXPECT_EQ(tactic->GetTypeId(), 16);
    EXPECT_EQ(tactic->GetEffectKind(), -1);
    EXPECT_EQ(damage->GetTypeId(), 17);
    EXPECT_EQ(damage->GetValues(), (std::array<int, 6>{}));
    // The order demo answers with the same type id as the damage record, 17, so the id alone does
    // not tell these two apart.
    EXPECT_EQ(demo->GetTypeId(), 17);
    EXPECT_EQ(demo->GetOrderKind(), -1);
    EXPECT_EQ(encounter->GetTypeId(), 19);
    EXPECT_EQ(dynamic->GetTypeId(), 20);
    EXPECT_EQ(dynamic->GetEffectNumber(), -1);
}

TEST_F(AnimeExecuteTest, ADamageRecordShowsTheActorsNumbersThenTheTargets) {
    auto* damage = Make<CAnimeMapDamageData>(kActor, kTarget);
    // The first three values are the actor's and the last three the target's, so the actor shows
    // -5 and the target 7. Zeros take no turn: -5 stands second in its three and still appears
    // without a delay.
    damage->SetValues({0, -5, 0, 7, 0, 0});
    EXPECT_EQ(Play(damage), 0);
    const std::vector<CMapUpDownNumberVO*> numbers = Objects<CMapUpDownNumberVO>();
    ASSERT_EQ(numbers.size(), 2u);
    // Each object's first number shows at once.
    for (CMapUpDownNumberVO* number : numbers) {
        EXPECT_EQ(number->userFlags_, kTagEffect);
    }
    // The two objects come in order, actor first, each starting 12 to the left of the centre of
    // its unit's box.
    EXPECT_EQ(numbers[0]->x_ + 12, actor()->GetBoxCentre().x);
    EXPECT_EQ(numbers[1]->x_ + 12, target()->GetBoxCentre().x);
}

TEST_F(AnimeExecuteTest, AMissingActorOrTargetOrViewShowsNothing) {
    struct Case {
        const char* what;
        int actor;
        int target;
        bool withView;
    };
    // Each row takes away one thing and leaves the rest valid. Number 1050 is one past the last
    // unit, 1049, and must behave like no actor at all.
    const Case cases[] = {
        {"no actor", -1, kTarget, true},
        {"no target", kActor, -1, true},
        {"actor past the last map number", 1050, kTarget, true},
        {"no view", kActor, kTarget, false},
    };
    for (const Case& c : cases) {
        auto* attack = Make<CAnimeKougekiData>(c.actor, c.target);
        // A playable style is set so that the missing object or view, not an unset style, is what
        // keeps the record from showing anything.
        attack->SetStyle(kAttackStrike);
        auto* hakai = Make<CAnimeHakaiData>(c.actor, c.target);
        hakai->SetStyle(kAttackStrike);
        auto* rocks = Make<CAnimeRakusekiKougekiData>(c.actor, c.target);
        MapVOController* view = c.withView ? &view_ : nullptr;
        // The three record types run through their common base, and each still answers 0, so a
        // record that cannot play does not hold up the loop.
        for (CAnimeData* record : std::initializer_list<CAnimeData*>{attack, hakai, rocks}) {
            EXPECT_EQ(record->Execute(&table_, view), 0) << c.what;
        }
        EXPECT_TRUE(Objects<CMapArrowMotionVO>().empty()) << c.what;
        EXPECT_TRUE(Objects<CMapRakusekiMotionVO>().empty()) << c.what;
        EXPECT_TRUE(view_.sounds.empty()) << c.what;
    }
}

TEST_F(AnimeExecuteTest, AttackAndDestructionPlayTheChoreographyInTheirStyle) {
    for (const bool destruction : {false, true}) {
        view_.list.RemoveAll(true);
        view_.sounds.clear();
        // Loading again brings back the figures just removed and fresh part actions, so the 5
        // checked below comes from this round.
        LoadActor({0, 0, 0, 0, 0});
        // The style is set through each record's own type; the base pointer then lets both share
        // the same play and checks.
        CAnimeData* record = nullptr;
        if (destruction) {
            auto* hakai = Make<CAnimeHakaiData>(kActor, kTarget);
            hakai->SetStyle(kAttackHit);
            record = hakai;
        } else {
            auto* attack = Make<CAnimeKougekiData>(kActor, kTarget);
            attack->SetStyle(kAttackHit);
            record = attack;
        }
        EXPECT_EQ(Play(record), 0);
        EXPECT_EQ(actor()->GetPartAction(0), 5) << destruction;
        EXPECT_EQ(Objects<CMapArrowMotionVO>().size(), 5u) << destruction;
    }
    // Style 1 for kind 5: nothing.
    view_.list.RemoveAll(true);
    view_.sounds.clear();
    // Kind 5 has no hit action, so the record runs and answers done but starts nothing.
    LoadActor({5, 5, 5, 5, 5});
    auto* attack = Make<CAnimeKougekiData>(kActor, kTarget);
    attack->SetStyle(kAttackHit);
    EXPECT_EQ(Play(attack), 0);
    EXPECT_TRUE(Objects<CMapArrowMotionVO>().empty());
    EXPECT_TRUE(view_.sounds.empty());
}

TEST_F(AnimeExecuteTest, ATacticEffectNeedsOnlyItsOwnObject) {
    // Both objects are present, but the effect kind is still its initial -1, which shows nothing.
    auto* none = Make<CAnimeMapHeihouEffect>(kActor, kTarget);
    EXPECT_EQ(Play(none), 0);
    EXPECT_TRUE(Objects<CHeihouMotionVO>().empty());

    // Effect kind 3 is played on the target, so an actor alone is not enough; the next record
    // turns this round and needs no actor.
    auto* noTarget = Make<CAnimeMapHeihouEffect>(kActor, -1);
    noTarget->SetEffectKind(3);
    EXPECT_EQ(Play(noTarget), 0);
    EXPECT_TRUE(Objects<CHeihouMotionVO>().empty());

    auto* noActor = Make<CAnimeMapHeihouEffect>(-1, kTarget);
    noActor->SetEffectKind(3);
    EXPECT_EQ(Play(noActor), 0);
    ASSERT_EQ(Objects<CHeihouMotionVO>().size(), 1u);
    EXPECT_EQ(Objects<CHeihouMotionVO>()[0]->GetTarget(), target());
    // The list is cleared so that the count of one below can only be the actor's own effect.
    view_.list.RemoveAll(true);

    // This kind is played on the actor, so the missing target does not matter.
    auto* own = Make<CAnimeMapHeihouEffect>(kActor, -1);
    own->SetEffectKind(kActorTacticEffect);
    EXPECT_EQ(Play(own), 0);
    ASSERT_EQ(Objects<CHeihouMotionVO>().size(), 1u);
    EXPECT_EQ(Objects<CHeihouMotionVO>()[0]->GetTarget(), actor());
}

TEST_F(AnimeExecuteTest, WorksWithoutAViewStillChangeTheActorsSounds) {
    // Number 60 is below 250 and therefore a building, the site of the works. Success is left at
    // its initial 1, so the works loop is expected, not the failure sound.
    auto* works = Make<CAnimeKousakuData>(kActor, 60);
    // Attack records do nothing without a view. Works still set the part's action and start the
    // loop, because neither needs one.
    EXPECT_EQ(works->Execute(&table_, nullptr), 0);
    EXPECT_EQ(actor()->GetPartAction(0), 1);
    ASSERT_EQ(owned_.played.size(), 1u);
    EXPECT_EQ(owned_.played[0].sound, 21);
    EXPECT_EQ(owned_.played[0].owner, actor()->GetKey());
}

TEST_F(AnimeExecuteTest, ARockRecordRollsAlongItsArenaRouteOrStraightWithoutOne) {
    const int straight = target()->GetScreenPoint().x - 13;
    auto* rocks = Make<CAnimeRakusekiKougekiData>(60, kTarget);
    // A count of 3 with no squares behind it must be treated as no route, and the rock goes
    // straight to the target.
    rocks->SetSquares(nullptr, 3);
    EXPECT_EQ(Play(rocks), 0);
    ASSERT_EQ(Objects<CMapRakusekiMotionVO>().size(), 1u);
    EXPECT_EQ(Objects<CMapRakusekiMotionVO>()[0]->GetTarget().x, straight);

    view_.list.RemoveAll(true);
    // The route comes from the same arena as the record, so nobody frees it singly; the next reset
    // takes both back. The reset must therefore wait until the record has been played and deleted.
    auto* squares = static_cast<std::int32_t*>(AnimeAlloc(3 * sizeof(std::int32_t)));
    ASSERT_NE(squares, nullptr);
    squares[0] = 20 * 3 + 4;
    squares[1] = 20 * 4 + 5;
    // The last of the three entries names no square, yet the count passed below includes it. The
    // rock must still take its first aim from the route.
    squares[2] = -1;
    auto* routed = Make<CAnimeRakusekiKougekiData>(60, kTarget);
    routed->SetSquares(squares, 3);
    EXPECT_EQ(Play(routed), 0);
    ASSERT_EQ(Objects<CMapRakusekiMotionVO>().size(), 1u);
    EXPECT_NE(Objects<CMapRakusekiMotionVO>()[0]->GetTarget().x, straight);
}

TEST_F(AnimeExecuteTest, AnEncounterShowsNothingAndAnOrderOutsideThirtyAndThirtyOneNeither) {
    auto* encounter = Make<CAnimeUnitEncounter>(kActor, kTarget);
    auto* demo = Make<CAnimeMeireiDemo>(60, -1);
    // Order 12 lies outside the two kinds that the demo shows, 30 and 31.
    demo->SetOrderKind(12);
    EXPECT_EQ(Play(encounter), 0);
    EXPECT_EQ(Play(demo), 0);
    // Comparing the whole list with the units' own figures catches an added object of any type,
    // not just the types tested elsewhere.
    const std::size_t figures = FiguresOf(actor()).size() + FiguresOf(target()).size();
    EXPECT_EQ(view_.list.GetObjects().size(), figures);
    EXPECT_TRUE(owned_.played.empty());
}

TEST_F(AnimeExecuteTest, ADynamicEffectOutOfViewShowsNothing) {
    // The view becomes a 1024 by 768 window starting at 3000, 3000, far from both units.
    view_.view = {3000, 3000, 4024, 3768};
    auto* dynamic = Make<CAnimeDynamicEffect>(kActor, kTarget);
    dynamic->SetEffectNumber(26);
    EXPECT_EQ(Play(dynamic), 0);
    // Execute answers 0 whether or not the show ran, so the empty image buffer is checked as well.
    EXPECT_EQ(GetImageBuffer(30000), nullptr);
}

}  // namespace
