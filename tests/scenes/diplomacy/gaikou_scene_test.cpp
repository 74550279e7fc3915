// The diplomacy scene's script, lines, decisions, music and hall, run
// modally over the demo pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "scenes/diplomacy/gaikou_scene.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/scenes/gaikou_fixture.h"

namespace gaikoutest {
namespace {

// Runs the whole scene through Probe, a dialog that notes each step with its time and calls a hook
// in which a test can look at figures, press the button or end the loop early. NotedTalk supplies
// the answers and notes which questions were asked and at which step, while the fixture's lines_
// and music_ collect what was spoken and played. Most tests therefore set up the realms, call
// DoModal once and compare the records afterwards. The script is a run of numbered steps, and the
// expected lists are built from inclusive ranges of them.
std::vector<int> Range(int first, int last) {
    std::vector<int> out(static_cast<std::size_t>(last - first + 1));
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Takes the first list by value and appends to that copy. Join(Range(0, 5), Range(8, 13)) is 0 to
// 5 followed by 8 to 13, the way a skipped pair of steps is written below.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The questions HoldTalk asks of a talk with the same answers.
std::vector<std::string> HeldOrder(int answer, int consent, bool terms) {
    // A fresh talk is used, so the calls noted here do not mix with those of the scene. The scene
    // is thus measured against HoldTalk itself, and a change to the order of questions there has
    // to be matched in the scene.
    NotedTalk talk(answer, consent, terms);
    HoldTalk(talk);
    return talk.calls;
}

// One path through the script. The steps leave out the closing step, which the test adds for every
// case.
struct ScriptCase {
    const char* name;
    int kind;
    bool strategist;
    bool playersCourt;
    int answer;
    int consent;
    std::vector<int> steps;
};

class GaikouScriptTest : public GaikouSceneTest,
                         public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(GaikouScriptTest, TheScenePlaysItsStepsAndAsksTheTalkInHoldTalksOrder) {
    const ScriptCase& c = GetParam();
    // Whether a player rules the receiving court is part of the path: the strategist's steps 6 and
    // 7 of a gift are played for a player and skipped for the computer, even when a strategist is
    // there.
    realms.b->SetPlayerControlled(c.playersCourt);
    NotedTalk talk(c.answer, c.consent, true);
    Probe dialog(Talk(c.kind, c.strategist), talk);
    dialog.DoModal();
    EXPECT_EQ(dialog.steps, Join(c.steps, {CGaikouDlg::kCloseStep}));
    EXPECT_EQ(talk.calls, HeldOrder(c.answer, c.consent, true));
    EXPECT_EQ(dialog.GetStep(), CGaikouDlg::kCloseStep);
}

// The meaning of an answer depends on the kind. For a gift or a surrender 1 accepts and 0
// declines, but for a request 0 accepts freely, 4 refuses, and 2 and 3 lead to the second decision
// at step 25. A refusal drops the last step of its kind: a declined gift stops at 12 instead of
// 13, a refused request at 27 instead of 28 and a refused surrender at 56 instead of 57.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GaikouScriptTest,
    ::testing::Values(
        ScriptCase{"GiftWithoutStrategistAccepted", 0, false, true, 1, 0,
                   Join(Range(0, 5), Range(8, 13))},
        ScriptCase{"GiftWithoutStrategistDeclined", 0, false, true, 0, 0,
                   Join(Range(0, 5), Range(8, 12))},
        ScriptCase{"GiftAtAPlayersCourtHearsTheStrategist", 0, true, true, 1, 0, Range(0, 13)},
        ScriptCase{"GiftAtAComputersCourtSkipsTheStrategist", 0, true, false, 1, 0,
                   Join(Range(0, 5), Range(8, 13))},
        ScriptCase{"RequestRefusedSkipsTheSecondDecisionAndTheGuards", 1, false, true, 4, 1,
                   Join(Join(Range(14, 19), Range(22, 24)), Range(26, 27))},
        ScriptCase{"RequestAcceptedFreelySkipsTheSecondDecision", 1, false, true, 0, 0,
                   Join(Join(Range(14, 19), Range(22, 24)), Range(26, 28))},
        ScriptCase{"RequestTermsTaken", 1, true, true, 2, 1, Range(14, 28)},
        ScriptCase{"RequestTermsDeclinedEndsWithoutTheGuards", 1, true, true, 3, 0, Range(14, 27)},
        ScriptCase{"ReturnTermsTaken", 2, false, true, 1, 1, Join(Range(29, 34), Range(37, 43))},
        ScriptCase{"SurrenderAccepted", 3, true, true, 1, 0, Range(44, 57)},
        ScriptCase{"SurrenderRefused", 3, false, true, 0, 0, Join(Range(44, 49), Range(52, 56))}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the longest request, with a strategist, a player's court and terms, so every speaker has
// a line. The strategist speaks twice, with advice at 21 and with the comment on the consent at
// 25.
TEST_F(GaikouSceneTest, EachLineIsSpokenByItsSpeakerAtItsStep) {
    realms.b->SetPlayerControlled(true);
    NotedTalk talk(2, 1, true);
    Probe dialog(Talk(kRequestTalk, true), talk);
    dialog.DoModal();
    CPersonData* ruler = realms.rulerB;
    const std::vector<Line> expected = {
        {15, envoy, 165, 3, 1},      {17, ruler, 165, 3, 1}, {19, envoy, 165, 3, 1},
        {21, strategist, 165, 3, 1}, {24, ruler, 165, 3, 1}, {25, strategist, 165, 3, 1},
        {27, envoy, 165, 3, 1},
    };
    EXPECT_EQ(lines_.lines, expected);
    // The answer before the ruler's answer is spoken, the consent and its
    // comment at the second decision, the reply as the closing line begins.
    EXPECT_EQ(talk.steps, (std::vector<int>{22, 24, 24, 25, 25, 27}));
}

// The three flags tell whether the talk has a message for that line; false makes the test set its
// id to 0.
struct MissingTextCase {
    const char* name;
    int kind;
    int answer;
    int consent;
    bool answerText;
    bool comment;
    bool reply;
    // The steps whose lines are spoken.
    std::vector<int> spokenAt;
};

class GaikouMissingTextTest : public GaikouSceneTest,
                              public ::testing::WithParamInterface<MissingTextCase> {};

// A missing answer or reply keeps its place among the spoken lines, while a missing comment drops
// out: with it the request speaks at 24, 25 and 27, without it at 24 and 27.
TEST_P(GaikouMissingTextTest, AnswersAndRepliesWithoutAMessageAreSpokenButCommentsAreNot) {
    const MissingTextCase& c = GetParam();
    realms.b->SetPlayerControlled(true);
    // Terms are set for requests alone, because a gift with terms gets an extra comment at step
    // 10, which would disturb the lists here.
    NotedTalk talk(c.answer, c.consent, c.kind == kRequestTalk);
    if (!c.answerText) {
        talk.answerTextId = 0;
    }
    if (!c.comment) {
        talk.commentId = 0;
    }
    if (!c.reply) {
        talk.replyId = 0;
    }
    Probe dialog(Talk(c.kind, false), talk);
    dialog.DoModal();
    std::vector<int> spokenAt;
    for (const Line& line : lines_.lines) {
        spokenAt.push_back(line.step);
    }
    EXPECT_EQ(spokenAt, c.spokenAt);
    // Reaching the closing step shows that a line without a message does not hold up the script.
    EXPECT_EQ(dialog.steps.back(), CGaikouDlg::kCloseStep);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GaikouMissingTextTest,
    ::testing::Values(
        MissingTextCase{"GiftWithoutAnswerText", 0, 1, 0, false, true, true, {1, 3, 5, 10, 12}},
        MissingTextCase{"GiftWithoutEitherText", 0, 1, 0, false, true, false, {1, 3, 5, 10, 12}},
        MissingTextCase{"RequestWithAComment", 1, 2, 1, true, true, true, {15, 17, 19, 24, 25, 27}},
        MissingTextCase{"RequestWithoutAComment", 1, 2, 1, true, false, true, {15, 17, 19, 24, 27}},
        MissingTextCase{
            "RequestWithoutAnyText", 1, 2, 0, false, false, false, {15, 17, 19, 24, 27}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaikouSceneTest, AGiftWhoseTalkSetsTermsIsDecidedAfterTheAnswer) {
    // A gift has no step for terms; a talk that sets them anyway is asked
    // for the consent as the ruler's answer ends, and the comment is said
    // before the envoy bows.
    NotedTalk talk(2, 1, true);
    Probe dialog(Talk(kGiftTalk, true), talk);
    dialog.DoModal();
    EXPECT_EQ(talk.calls, HeldOrder(2, 1, true));
    ASSERT_GE(lines_.lines.size(), 2u);
    // The comment is the last line but one, with the envoy's closing line after it. The size check
    // above must be fatal, since the subtraction would wrap round on a shorter list.
    const Line& comment = lines_.lines[lines_.lines.size() - 2];
    EXPECT_EQ(comment.speaker, strategist);
    EXPECT_EQ(comment.step, 10);
}

// Uses the plain entry function instead of a Probe, so no steps are noted; the questions asked and
// the number of lines show that the talk ran to its end.
TEST_F(GaikouSceneTest, RunGaikouTalkPlaysTheWholeTalk) {
    NotedTalk talk(1, 0, false);
    RunGaikouTalk(Talk(kSurrenderTalk, false), talk);
    EXPECT_EQ(talk.calls, HeldOrder(1, 0, false));
    EXPECT_EQ(lines_.lines.size(), 5u);
}

// The press comes in step 0 while the envoy speaks, and the release 500 ms later in step 1. In
// between, the figures must stand at once, the script must move on to step 1, and the line there
// must wait.
TEST_F(GaikouSceneTest, AHeldButtonStandsTheFiguresAndDelaysTheLine) {
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    std::uint32_t pressedAt = 0;
    std::uint32_t releasedAt = 0;
    bool envoyStood = false;
    dialog.hook = [&](Probe& d) {
        const std::uint32_t now = platform::timeGetTime();
        // The hook runs many times in a step, so a time of 0 serves as "not yet" and keeps the
        // button from being pressed or released twice.
        if (d.GetStep() == 0 && pressedAt == 0) {
            // The envoy has begun to speak: 1,800 ms of patterns ahead.
            ASSERT_FALSE(d.GetGroup(kGaikouEnvoy)->IsGroupIdle());
            pressedAt = now;
            PushLeftButton(true);
        } else if (d.GetStep() == 1 && releasedAt == 0) {
            // Remembers a single sighting, because the envoy need not be idle every time the hook
            // looks.
            envoyStood = envoyStood || d.GetGroup(kGaikouEnvoy)->IsGroupIdle();
            EXPECT_TRUE(lines_.lines.empty());
            if (now - pressedAt >= 500) {
                releasedAt = now;
                PushLeftButton(false);
            }
        } else if (d.GetStep() == 2) {
            d.EndModalLoop(2);
        }
    };
    dialog.DoModal();
    ASSERT_EQ(dialog.steps.size(), 3u);
    // Under 100 ms, where the full speech would have kept step 0 for at least 1,800.
    EXPECT_LT(dialog.enteredAt[1] - dialog.enteredAt[0], 100u);
    EXPECT_TRUE(envoyStood);
    ASSERT_EQ(lines_.lines.size(), 1u);
    EXPECT_EQ(lines_.lines[0].step, 1);
    EXPECT_GE(dialog.enteredAt[2], releasedAt);
}

TEST_F(GaikouSceneTest, WithoutAHeldButtonTheSceneWaitsForTheFigures) {
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    dialog.hook = [](Probe& d) {
        if (d.GetStep() == 3) {
            d.EndModalLoop(2);
        }
    };
    dialog.DoModal();
    ASSERT_EQ(dialog.steps, (std::vector<int>{0, 1, 2, 3}));
    // The envoy speaks 18 steps of 100 ms; the ruler bows 10 of 143 ms.
    // Steps fall on the frames of 16 ms, so each may come a frame late.
    EXPECT_GE(dialog.enteredAt[1] - dialog.enteredAt[0], 1800u);
    // Each pattern may be late by a frame of 16 ms, taken as 17, and the delays add up: 18 x 17 =
    // 306, so up to 2,106 ms. The ruler's bow below has ten patterns and may take 1,430 + 170 =
    // 1,600 ms.
    EXPECT_LE(dialog.enteredAt[1] - dialog.enteredAt[0], 1800u + 18u * 17u);
    EXPECT_GE(dialog.enteredAt[3] - dialog.enteredAt[2], 1430u);
    EXPECT_LE(dialog.enteredAt[3] - dialog.enteredAt[2], 1430u + 10u * 17u);
}

TEST_F(GaikouSceneTest, TheRulerAloneStandsWithoutReflectionUnderOneTitleLine) {
    realms.rulerB->SetFamilyNameText("\xb1\x69");
    Probe dialog(kGaikouRulerAloneScene, realms.b, {{811}, realms.rulerB}, {{812}, envoy});
    dialog.DoModal();
    EXPECT_EQ(dialog.steps, (std::vector<int>{58, 59, 60, 61, 62, CGaikouDlg::kCloseStep}));
    EXPECT_TRUE(dialog.IsRulersHall());
    ASSERT_EQ(dialog.GetTitleLines().size(), 1u);
    // The expected text is built from the realm's own names, so what is fixed here is the order,
    // the force suffix and the gap of two spaces.
    EXPECT_EQ(dialog.GetTitleLines()[0], realms.b->NameText() +
                                             FixedTextOf(FixedTextId::kForceSuffix) + "  " +
                                             realms.rulerB->FullNameText());
    // The two texts given to the dialog are spoken in the order they were passed, each by the
    // person paired with it.
    EXPECT_EQ(lines_.lines,
              (std::vector<Line>{{59, realms.rulerB, 165, 3, 1}, {61, envoy, 165, 3, 1}}));
}

TEST_F(GaikouSceneTest, TheRulerAloneIsPlacedAloneAndTheStrategistIsAbsent) {
    // The force does have a strategist, so his absence below comes from the hall and not from a
    // missing officer.
    realms.b->SetStrategist(strategist);
    Probe dialog(kGaikouRulerAloneScene, realms.b, {{811}, realms.rulerB}, {{812}, envoy});
    dialog.hook = [](Probe& d) {
        const CGaikouFigureGroup* ruler = d.GetGroup(kGaikouRuler);
        ASSERT_NE(ruler, nullptr);
        // Alone, the ruler has a place of his own; in the shared hall he stands at 511, 245.
        EXPECT_EQ(ruler->GetFigure()->x_, 575);
        EXPECT_EQ(ruler->GetFigure()->y_, 226);
        EXPECT_EQ(ruler->GetReflection(), nullptr);
        EXPECT_EQ(d.GetGroup(kGaikouStrategist), nullptr);
        EXPECT_NE(d.GetGroup(kGaikouEnvoy), nullptr);
        d.EndModalLoop(2);
    };
    dialog.DoModal();
}

TEST_F(GaikouSceneTest, TheAudienceSceneHasTheStrategistOfTheForce) {
    realms.b->SetStrategist(strategist);
    Probe dialog(kGaikouAudienceScene, realms.b, {{811}, envoy}, {{812}, realms.rulerB});
    bool sawActs = false;
    dialog.hook = [&](Probe& d) {
        // Only the first call in step 65 is checked, while all three figures are still acting; in
        // later frames some may already stand.
        if (d.GetStep() == 65 && !sawActs) {
            sawActs = true;
            EXPECT_EQ(d.GetGroup(kGaikouRuler)->GetFigure()->GetAction(), kGaikouSpeak);
            EXPECT_EQ(d.GetGroup(kGaikouGuard1)->GetFigure()->GetAction(), kGaikouSpeak);
            EXPECT_EQ(d.GetGroup(kGaikouGuard2)->GetFigure()->GetAction(), kGaikouSpeak);
        }
    };
    dialog.DoModal();
    // Without this the test would pass even if step 65 were never reached and the checks in the
    // hook never ran.
    EXPECT_TRUE(sawActs);
    EXPECT_EQ(dialog.steps, (std::vector<int>{63, 64, 65, 66, CGaikouDlg::kCloseStep}));
    EXPECT_TRUE(dialog.HasStrategist());
    EXPECT_EQ(dialog.GetTitleLines().size(), 1u);
}

TEST_F(GaikouSceneTest, TheFiguresStandInTheirPlaces) {
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, true), talk);
    // The reflection's place is listed in full because its distance below the figure differs by
    // role: 80 for the ruler and the second guard, 84 for the strategist and the envoy, 76 for the
    // first guard. The x is shared.
    struct Place {
        int role;
        int x, y, layer;
        int rx, ry;
    };
    const Place places[] = {
        {kGaikouRuler, 511, 245, 9, 511, 325},   {kGaikouStrategist, 555, 273, 11, 555, 357},
        {kGaikouEnvoy, 415, 278, 7, 415, 362},   {kGaikouGuard1, 255, 261, 4, 255, 337},
        {kGaikouGuard2, 583, 300, 13, 583, 380},
    };
    dialog.hook = [&](Probe& d) {
        for (const Place& p : places) {
            SCOPED_TRACE(p.role);
            const CGaikouFigureGroup* group = d.GetGroup(p.role);
            ASSERT_NE(group, nullptr);
            const CGaikouMotionVO* figure = group->GetFigure();
            // Compared as one list, so a failure prints x, y and layer together.
            EXPECT_EQ((std::vector<int>{figure->x_, figure->y_, figure->layer_}),
                      (std::vector<int>{p.x, p.y, p.layer}));
            const CGaikouMotionVO* reflection = group->GetReflection();
            ASSERT_NE(reflection, nullptr);
            // A reflection takes the layer number just under its own figure's, which is why the
            // figures' layers leave gaps between them.
            EXPECT_EQ((std::vector<int>{reflection->x_, reflection->y_, reflection->layer_}),
                      (std::vector<int>{p.rx, p.ry, p.layer - 1}));
            EXPECT_EQ(reflection->GetSprite()->GetDrawFlags(), std::uint32_t{kDrawPaletteAlpha});
        }
        d.EndModalLoop(2);
    };
    dialog.DoModal();
}

// The six ranges join without a gap, each first step being the last of the kind before plus one,
// so a step number belongs to one kind. Adding a step to a kind moves all the later ranges, and
// with them the step numbers in the other tests.
TEST_F(GaikouSceneTest, EachKindStartsAtItsFirstStep) {
    const int first[] = {0, 14, 29, 44, 58, 63};
    const int last[] = {13, 28, 43, 57, 62, 66};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(CGaikouDlg::FirstStep(kind), first[kind]) << kind;
        EXPECT_EQ(CGaikouDlg::LastStep(kind), last[kind]) << kind;
    }
    EXPECT_EQ(CGaikouDlg::FirstStep(6), CGaikouDlg::kNoStep);
    EXPECT_EQ(CGaikouDlg::FirstStep(-1), CGaikouDlg::kNoStep);
}

// The dialog is never run: the title lines are ready once it has been constructed. A talk has two
// of them, the court with its ruler and then the envoy with his own realm.
TEST_F(GaikouSceneTest, TheTitleBandNamesTheCourtAndTheEnvoy) {
    realms.rulerB->SetFamilyNameText("\xb1\x69");
    envoy->SetFamilyNameText("\xa4\xfd");
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    const std::string army = FixedTextOf(FixedTextId::kForceSuffix);
    const std::vector<std::string> expected = {
        realms.b->NameText() + army + "  " + realms.rulerB->FullNameText(),
        std::string("\xa8\xcf\xaa\xcc\xa1\x47") + envoy->FullNameText() + "\xa1\x71" +
            realms.a->NameText() + army + "\xa1\x72"};
    EXPECT_EQ(dialog.GetTitleLines(), expected);
}

TEST_F(GaikouSceneTest, TheSceneMusicPlaysAndThePreviousTrackComesBack) {
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    int during = -1;
    dialog.hook = [&](Probe& d) {
        during = music_.track;
        d.EndModalLoop(2);
    };
    dialog.DoModal();
    EXPECT_EQ(during, 20);
    EXPECT_EQ(music_.track, 7);
    // Exactly two changes: the scene's track is not started again at each step, and the old one
    // returns once.
    EXPECT_EQ(music_.changes, (std::vector<int>{20, 7}));
}

std::uint16_t PixelAt(int x, int y) {
    std::uint16_t pixel = 0;
    // The two bytes are copied out, so the address need not be aligned for a 16-bit read. Nothing
    // checks x and y here; they must lie inside the back buffer.
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), 2);
    return pixel;
}

// Keeps the top five bits of each channel and leaves bit 15 clear. The hall's (172, 83, 60)
// becomes 21, 10 and 7, which pack to 0x5547.
std::uint16_t ToRgb555(int red, int green, int blue) {
    return static_cast<std::uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
}

// Which windows are up and shown.
std::vector<int> WindowStates() {
    // 0 stands for no window, and an existing one gives 1 plus its visibility, so a window that
    // was merely hidden or shown differs as well as one that was made or destroyed.
    std::vector<int> states;
    for (platform::Hwnd h = 1; h <= kVwMaxWindows; ++h) {
        states.push_back(VwIsWindow(h) != 0 ? 1 + VwIsWindowVisible(h) : 0);
    }
    return states;
}

TEST_F(GaikouSceneTest, TheHallAndItsBandAreDrawnIntoTheBackBufferAndTheWindowsStayAsTheyWere) {
    // Taken before the dialog is constructed, so whatever windows it opens must be gone again once
    // DoModal has returned.
    const std::vector<int> before = WindowStates();
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    std::uint16_t hall = 0;
    std::uint16_t band = 0;
    std::uint16_t shade = 0;
    dialog.hook = [&](Probe& d) {
        // The back buffer is filled by presenting, so this has to come before the pixels are read.
        PresentScreen();
        hall = PixelAt(300, 650);
        band = PixelAt(512, 92);
        shade = PixelAt(60, 740);
        d.EndModalLoop(2);
    };
    dialog.DoModal();
    // The demo hall is index 40 + 3 x 44 throughout, the band's middle tile
    // 40 + 3 x 49; palette 0 gives index i the colour (i, 255 - i, 60).
    EXPECT_EQ(hall, ToRgb555(172, 255 - 172, 60));
    EXPECT_EQ(band, ToRgb555(187, 255 - 187, 60));
    EXPECT_NE(shade, 0);
    EXPECT_NE(shade, hall);
    EXPECT_EQ(WindowStates(), before);
}

TEST_F(GaikouSceneTest, WithoutPicturesTheScenePlaysWithoutFigures) {
    // Declared first so that the empty folder exists for as long as the scene may look for
    // pictures in it.
    const fixtures::ScratchFolder empty;
    SetInstalledDataFolder(empty.path());
    NotedTalk talk(1, 0, false);
    Probe dialog(Talk(kGiftTalk, false), talk);
    dialog.DoModal();
    for (int role = 0; role < kGaikouRoleCount; ++role) {
        EXPECT_EQ(dialog.GetGroup(role), nullptr) << role;
    }
    // The steps are those of an accepted gift with no strategist, so figures that could not be
    // made neither stop the script nor change its path.
    EXPECT_EQ(dialog.steps, Join(Join(Range(0, 5), Range(8, 13)), {CGaikouDlg::kCloseStep}));
    EXPECT_EQ(talk.calls, HeldOrder(1, 0, false));
}

}  // namespace
}  // namespace gaikoutest
