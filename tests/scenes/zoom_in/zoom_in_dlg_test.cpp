// The zoom-in battle scene run modally on SDL's dummy video driver under a
// fake clock (each pass of the modal loop sleeps one millisecond), with
// small fixture archives, a fake of the records that follow the zoom-in
// record and a recorder of the sounds.

#include "scenes/zoom_in/zoom_in_dlg.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "platform/clock.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_numbers.h"
#include "scenes/zoom_in/zoom_in_scene_rules.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/scenes/zoom_in_dlg_fixture.h"

namespace {

using zoomintest::SceneRecord;

// Each row scripts the records that follow the zoom-in record and gives the phases the dialog must
// then pass through. Phases 0, 1 and 6 appear in all four rows; a message adds phase 2, code 16
// adds phase 4 only together with kWounded, and code 17 adds phase 5 if the walk gets that far.
TEST_F(ZoomInDlgTest, TheRecordsStartThePhasesInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<SceneRecord> records;
        int flags;
        std::vector<int> phases;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"notify 13 and 15 and an unwounded 16 are passed over",
         {SceneRecord::Notify(13), SceneRecord::Notify(15), SceneRecord::Notify(16),
          SceneRecord::Notify(15), SceneRecord::Notify(18)},
         ZoomInSceneParams::kSuccess,
         {0, 1, 6},
         {}},
        {"a message, a wounded officer and the hits",
         {SceneRecord::Notify(13), SceneRecord::Message(), SceneRecord::Notify(16),
          SceneRecord::Notify(17), SceneRecord::Notify(18)},
         ZoomInSceneParams::kWounded,
         {0, 1, 2, 4, 5, 6},
         {1}},
        {"another record ends the walk",
         {SceneRecord::Notify(13), SceneRecord{3, 0}, SceneRecord::Notify(17)},
         0,
         {0, 1, 6},
         {}},
        {"a list that ends without code 18", {SceneRecord::Notify(13)}, 0, {0, 1, 6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoomintest::FakeRecords records(c.records);
        ZoomInSceneParams params = Params(0, 2, 17, c.flags);
        // The params take the address of the records, so the fake is declared before the dialog
        // and outlives it.
        params.records = &records;
        zoomintest::Probe dialog(params);
        dialog.DoModal();
        EXPECT_EQ(dialog.PhaseOrder(), c.phases);
        EXPECT_EQ(records.shown, c.messages);
    }
}

// With flags 0 and no record between codes 13 and 18 nothing but the closing wait runs in phase 6,
// so its length can be measured.
TEST_F(ZoomInDlgTest, AFieldWithoutActionShowsItsFiguresAndClosesFourSecondsAfterPhaseSix) {
    zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(18)});
    ZoomInSceneParams params = Params(0, 2, 17, 0);
    params.records = &records;
    zoomintest::Probe dialog(params);
    // No press is made in the last phase here, because a left press would cut short the very wait
    // that is being timed.
    dialog.pressAtClose = false;
    dialog.DoModal();
    ASSERT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(dialog.attackers, 30);
    EXPECT_EQ(dialog.defenders, 45);
    // The span runs from the start of phase 6 to the end of the dialog. It may not fall short of
    // 4000 ms at all, while the 40 ms on top leave room for the passes in which the dialog notices
    // that the time is up.
    const std::uint32_t lasted = dialog.ended - dialog.PhaseTime(6);
    EXPECT_GE(lasted, 4000u);
    EXPECT_LE(lasted, 4000u + 40);
}

TEST_F(ZoomInDlgTest, ALeftPressClosesTheLastPhaseAtOnceAndAHeldButtonPacesItFaster) {
    struct Case {
        Uint8 button;
        std::uint32_t least;
        std::uint32_t most;
    };
    // The left button ends the phase, so anything from 0 to 40 ms will do. The held right button
    // makes the four seconds pass three times as fast: 4000 / 3 gives 1333 whole milliseconds.
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0, 40}, Case{SDL_BUTTON_RIGHT, 1333, 1333 + 40}}) {
        zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(18)});
        ZoomInSceneParams params = Params(0, 2, 17, 0);
        params.records = &records;
        zoomintest::Probe dialog(params);
        dialog.pressAtClose = false;
        bool pressed = false;
        dialog.onFrame = [&](zoomintest::Probe& d) {
            // The hook runs again on later frames of the same phase, so the flag limits it to one
            // press, and the button then stays down until the dialog has ended.
            if (d.GetPhase() == CZoomInDlg::kClose && !pressed) {
                pressed = true;
                zoomintest::PushButton(c.button, true);
            }
        };
        dialog.DoModal();
        // The release comes after the modal run and the queue is emptied, so that a button held in
        // one case does not pace the next one.
        zoomintest::PushButton(c.button, false);
        Drain();
        const std::uint32_t lasted = dialog.ended - dialog.PhaseTime(6);
        EXPECT_GE(lasted, c.least) << int{c.button};
        EXPECT_LE(lasted, c.most) << int{c.button};
    }
}

struct ActionCase {
    int sceneKind;
    int attackerKind;
    int volleys;  // 0 for a charge
    // Left at 0 for the shooting kinds; any other number selects the checks for a charge in the
    // test body.
    int riders;
};

class ZoomInActionTest : public ZoomInDlgTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ZoomInActionTest, VolleysAndChargesRunTheirCourse) {
    const ActionCase& c = GetParam();
    zoomintest::FakeRecords records(
        {SceneRecord::Notify(13), SceneRecord::Notify(14), SceneRecord::Notify(18)});
    ZoomInSceneParams params = Params(c.sceneKind, c.attackerKind, 17, 0);
    params.records = &records;
    zoomintest::Probe dialog(params);
    dialog.DoModal();
    // Code 14 is what puts phase 3 between the set-up and the close.
    ASSERT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 3, 6}));
    // This stands before the branch, so the two charges must count arrows as well as the three
    // shooting kinds.
    EXPECT_GT(dialog.arrows, 0);
    if (c.riders == 0) {
        // After each volley its sound, on channel 2 while the volleys left
        // are odd and on channel 1 while they are even.
        const std::string sound = std::to_string(ZoomInActionSound(c.sceneKind, c.attackerKind));
        std::vector<std::string> played;
        std::vector<std::string> expected;
        for (const std::string& line : sounds_.log) {
            if (line == "play 1 " + sound + " 0" || line == "play 2 " + sound + " 0") {
                played.push_back(line);
            }
        }
        // The expected list counts the volleys down. With 4 volleys, left goes 3, 2, 1, 0 and the
        // channels are 2, 1, 2, 1; the order matters because the two vectors are compared entry by
        // entry.
        for (int left = c.volleys - 1; left >= 0; --left) {
            expected.push_back("play " + std::string(left % 2 == 0 ? "1 " : "2 ") + sound + " 0");
        }
        EXPECT_EQ(played, expected);
    } else {
        EXPECT_EQ(static_cast<int>(dialog.attackerFigures.size()), c.riders);
        // Both loops stopped once the last rider was gone.
        EXPECT_NE(std::find(sounds_.log.begin(), sounds_.log.end(), "stop 0"), sounds_.log.end());
        EXPECT_NE(std::find(sounds_.log.begin(), sounds_.log.end(), "stop 1"), sounds_.log.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZoomInActionTest,
                         ::testing::Values(ActionCase{6, 11, 4, 0}, ActionCase{11, 12, 8, 0},
                                           ActionCase{13, 13, 4, 0}, ActionCase{7, 7, 0, 6},
                                           ActionCase{8, 9, 0, 12}),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                             // The name is built from the scene kind alone, and GoogleTest wants
                             // names in a suite to be unique, so a new row needs a scene kind that
                             // no other row uses.
                             return "SceneKind" + std::to_string(info.param.sceneKind);
                         });

TEST_F(ZoomInDlgTest, AFailedTacticBurstsThreeTimesAtFixedPlacesAndStillRollsTheCounter) {
    zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(15),
                                     SceneRecord::Notify(17), SceneRecord::Notify(18)});
    // Flags 0 leave kSuccess out, which turns code 17 into the failed form of phase 5. Code 15 in
    // the records adds no phase.
    ZoomInSceneParams params = Params(0, 2, 17, 0);
    params.casualties = 345;
    params.records = &records;
    zoomintest::Probe dialog(params);
    dialog.DoModal();
    ASSERT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 5, 6}));
    // The places do not depend on the figures: each lies 107 to the right of the one before and 53
    // below it, as in 413 + 107 = 520 and 60 + 53 = 113.
    const std::vector<std::pair<int, int>> places = {{413, 60}, {520, 113}, {627, 166}};
    EXPECT_EQ(dialog.bursts, places);
    EXPECT_EQ(dialog.hitNumbers, 0);
    EXPECT_EQ(dialog.fallen, 0);
    // The counter must still reach the casualties from the params, although no hit number was
    // shown and nobody fell.
    EXPECT_EQ(dialog.counterValue, 345);
    // The bursts' sound of a failure on channels 7, 6, 5; the leftmost
    // digit's stop sound last.
    std::vector<std::string> bursts;
    for (const std::string& line : sounds_.log) {
        // The blanks on both sides make 114 match as a whole field and not as part of a longer
        // number.
        if (line.find(" 114 ") != std::string::npos) {
            bursts.push_back(line);
        }
    }
    EXPECT_EQ(bursts, (std::vector<std::string>{"play 7 114 0", "play 6 114 0", "play 5 114 0"}));
    const auto stop = std::find(sounds_.log.rbegin(), sounds_.log.rend(), "play 3 118 0");
    EXPECT_NE(stop, sounds_.log.rend());
    // Sound 119 belongs to the successful tactic, where the next test expects it, so a failure
    // must not play it.
    EXPECT_EQ(std::count(sounds_.log.begin(), sounds_.log.end(), "play 3 119 0"), 0);
}

TEST_F(ZoomInDlgTest, ASuccessfulTacticHitsByItsStrengthAndEveryDefenderFalls) {
    struct Case {
        int strength;
        int hits;
    };
    // The strengths 2500 and 2501 lie on the two sides of a step, from 2 hits to 3, and 20000
    // gives 8.
    for (const Case& c : {Case{2500, 2}, Case{2501, 3}, Case{20000, 8}}) {
        zoomintest::FakeRecords records(
            {SceneRecord::Notify(13), SceneRecord::Notify(17), SceneRecord::Notify(18)});
        ZoomInSceneParams params = Params(0, 2, 17, ZoomInSceneParams::kSuccess);
        params.strength = c.strength;
        params.casualties = 4321;
        params.records = &records;
        zoomintest::Probe dialog(params);
        dialog.DoModal();
        EXPECT_EQ(dialog.hits, c.hits) << c.strength;
        // 4321 leaves a remainder of 1 when divided by 2, 3 or 8, so a split that dropped the
        // remainder would add up to 4320 and fail here.
        EXPECT_EQ(std::accumulate(dialog.parts.begin(), dialog.parts.end(), 0), 4321);
        EXPECT_EQ(static_cast<int>(dialog.bursts.size()), c.hits);
        EXPECT_EQ(dialog.hitNumbers, c.hits);
        EXPECT_EQ(dialog.fallen, 45);
        EXPECT_NE(std::find(sounds_.log.begin(), sounds_.log.end(), "play 3 119 0"),
                  sounds_.log.end());
        // The log belongs to the fixture and outlives the dialog. Without clearing it, a sound
        // from one strength could satisfy the check for the next.
        sounds_.log.clear();
    }
}

TEST_F(ZoomInDlgTest, TheTacticSequenceStartsThreeAndAHalfSecondsAfterTheSetUpWhateverRuns) {
    zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(14),
                                     SceneRecord::Notify(15), SceneRecord::Notify(18)});
    // kEffect asks for the tactic's sequence, and code 14 keeps phase 3 busy at the moment the
    // sequence is due.
    ZoomInSceneParams params = Params(0, 2, 17, ZoomInSceneParams::kEffect);
    params.records = &records;
    zoomintest::Probe dialog(params);
    dialog.DoModal();
    ASSERT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 3, 6}));
    const std::uint32_t shown = sounds_.TimeOf("play 3 122 0");
    // A zero time must stop the test, since the unsigned subtraction below would wrap around to a
    // huge value.
    ASSERT_NE(shown, 0u);
    const std::uint32_t after = shown - dialog.PhaseTime(1);
    EXPECT_GE(after, 3500u);
    EXPECT_LE(after, 3500u + 40);
    // The advance was still running then.
    EXPECT_GT(shown, dialog.PhaseTime(3));
    EXPECT_LT(shown, dialog.PhaseTime(6));
    // Its sound (that of sequence 0) once on channel 3.
    EXPECT_EQ(std::count(sounds_.log.begin(), sounds_.log.end(), "play 3 122 0"), 1);
}

TEST_F(ZoomInDlgTest, AWoundedOfficerTakesTheEffectSpriteAway) {
    zoomintest::FakeRecords records(
        {SceneRecord::Notify(13), SceneRecord::Notify(16), SceneRecord::Notify(18)});
    // kEffect is set just as in the test above, so the absence of sound 122 is due to the wounded
    // officer and not to a scene without an effect.
    ZoomInSceneParams params =
        Params(0, 2, 17, ZoomInSceneParams::kEffect | ZoomInSceneParams::kWounded);
    params.records = &records;
    zoomintest::Probe dialog(params);
    dialog.DoModal();
    ASSERT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 4, 6}));
    // The wounded sequence runs before the tactic's would have started, and
    // the tactic's never shows.
    EXPECT_EQ(std::count(sounds_.log.begin(), sounds_.log.end(), "play 3 130 0"), 1);
    EXPECT_EQ(std::count(sounds_.log.begin(), sounds_.log.end(), "play 3 122 0"), 0);
}

TEST_F(ZoomInDlgTest, TheSoundSetIsLoadedAndTheSoundStateComesBack) {
    zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(18)});
    ZoomInSceneParams params =
        Params(0, 2, 17, ZoomInSceneParams::kSuccess | ZoomInSceneParams::kWounded);
    params.records = &records;
    {
        // The inner block destroys the dialog before the log is read, so that what is logged on
        // destruction is among the last entries.
        zoomintest::Probe dialog(params);
        dialog.DoModal();
    }
    const std::vector<int> set = {92, 48, 76, 94, 119, 113, 118, 120, 130, 115, 116, 117};
    // The comparison covers the order of loading too, not just which sounds are in the set.
    EXPECT_EQ(sounds_.loaded, set);
    // Taking end() - 3 on a shorter log would be undefined, so the size is asserted first.
    ASSERT_GE(sounds_.log.size(), 3u);
    const std::vector<std::string> last(sounds_.log.end() - 3, sounds_.log.end());
    EXPECT_EQ(last, (std::vector<std::string>{"stop ambient 6", "free", "restore 1"}));
    EXPECT_EQ(sounds_.log.front(), "save");
}

TEST_F(ZoomInDlgTest, FullNamesLeaveTerminatedTextsCutOnACharacterBoundary) {
    const std::string han = "\xb1\x69";  // one two-byte character
    std::string fifteen;
    // Fifteen two-byte characters make 30 bytes, which leaves two of the 32 in the field: one for
    // text and one for the terminator.
    for (int i = 0; i < 15; ++i) {
        fifteen += han;
    }
    ZoomInSceneParams params = Params(0, 2, 17, 0);
    // 31 bytes: the force suffix would start at the last byte of the field.
    std::memcpy(params.attackerForceName.data(), (fifteen + "b").c_str(), 32);
    // 30 bytes: the suffix's lead byte would be the last before the
    // terminator.
    std::memcpy(params.defenderForceName.data(), fifteen.c_str(), 31);
    // A whole field without a terminator.
    params.defenderUnitName.fill('x');
    // DoModal is not called, so the texts must be complete once the constructor has returned.
    const CZoomInDlg dialog(params);
    const std::array<char, kZoomInNameSize>& force = dialog.GetText(0);
    EXPECT_EQ(force.back(), '\0');
    EXPECT_EQ(std::string(force.data()), fifteen + "b");
    // One byte is free here, but half of a two-byte character would be left dangling, so the
    // suffix is dropped whole.
    EXPECT_EQ(std::string(dialog.GetText(1).data()), fifteen);
    const std::array<char, kZoomInNameSize>& unit = dialog.GetText(3);
    EXPECT_EQ(unit.back(), '\0');
    // The 32 letters lose their last one to the terminator, which leaves 31.
    EXPECT_EQ(std::string(unit.data()), std::string(31, 'x'));
}

TEST_F(ZoomInDlgTest, ASceneWithoutPicturesStillWalksItsRecords) {
    SetInstalledDataFolder(empty_.path());
    zoomintest::FakeRecords records({SceneRecord::Notify(13), SceneRecord::Notify(14),
                                     SceneRecord::Notify(17), SceneRecord::Notify(18)});
    ZoomInSceneParams params = Params(0, 2, 17, ZoomInSceneParams::kSuccess);
    params.records = &records;
    zoomintest::Probe dialog(params);
    dialog.DoModal();
    // Phases 3 and 5 normally work with figures. Here they must come to an end with no attackers
    // at all, or DoModal would not return.
    EXPECT_EQ(dialog.PhaseOrder(), (std::vector<int>{0, 1, 3, 5, 6}));
    EXPECT_EQ(dialog.attackers, 0);
}

}  // namespace
