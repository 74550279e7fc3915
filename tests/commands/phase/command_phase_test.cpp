#include <gtest/gtest.h>

#include "commands/phase/command_phase.h"
#include "game/world/records/game_state.h"
#include "map/view/map_anime_requests.h"
#include "tests/commands/phase_fixture.h"

namespace {

using commandstest::PhaseTest;

TEST_F(PhaseTest, TurnStartPlaysTheMusicScrollsHomeShowsTheRulerAndWaits) {
    ScrollViewToObject(view_, otherHome, false);
    ASSERT_NE(StartPhase(force, false), nullptr);
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_EQ(media_.tracks, std::vector<int>{GetSeasonBgmId(force)});
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(home));
    EXPECT_EQ(Narrations(), std::vector<std::string>{"M5922 0 1 27"});
    EXPECT_EQ(root->TreeIdleMs(), CProcess::kIdleUntilInput)
        << "the program sleeps until the player gives a command";
    const int steps = root->steps;
    root->Run();
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting) << "waiting changes nothing";
    EXPECT_EQ(root->steps, steps);
}

TEST_F(PhaseTest, ANegativeStateStartsTheTurnAgain) {
    ASSERT_NE(StartPhase(force, false), nullptr);
    phase->SetState(-1);
    root->Run();
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_EQ(Narrations(), (std::vector<std::string>{"M5922 0 1 27", "M5922 0 1 27"}));
}

TEST_F(PhaseTest, TheFirstTurnOfTheOnlyPlayerSetsTheMarkerAndLaterTurnsGoBackToIt) {
    // The player's corps do not make this a game of several players.
    CForceData* corps = plain_->AddForce(2, nullptr);
    corps->SetLeader(plain_->AddPerson(2, kStatusCommander));
    corps->SetTopForce(force);
    StartPhase(force, false);
    EXPECT_EQ(CCommandPhase::GetFirstTurnMarker(), home->CenterSquare());
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(home));

    // The ruler moved far away and the player looked there; the next turn
    // goes back to the point the map remembered, not to the ruler's home.
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    ASSERT_EQ(focus, ScreenCentreOf(home));
    home->Garrison().RemoveOfficer(ruler);
    otherHome->Garrison().AddOfficer(ruler);
    ASSERT_EQ(ruler->GetLocationHome(), otherHome);
    ScrollViewToObject(view_, otherHome, false);
    StartPhase(force, false);
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(home));
    EXPECT_EQ(CCommandPhase::GetFirstTurnMarker(), home->CenterSquare());
}

// The marker belongs to the game: the next one, begun in the same process
// after a game over or loaded from a save, starts at its own ruler's home,
// not where the last game's player looked.
TEST_F(PhaseTest, AGameBegunAfterAnotherStartsItsFirstTurnAtItsOwnRulersHome) {
    StartPhase(force, false);
    ASSERT_EQ(CCommandPhase::GetFirstTurnMarker(), home->CenterSquare());

    // The next game's state, as every load starts it, and the other realm
    // the player's.
    GetGameState().Reset();
    force->SetPlayerControlled(false);
    other->SetPlayerControlled(true);
    StartPhase(other, false);
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(otherHome));
    EXPECT_EQ(CCommandPhase::GetFirstTurnMarker(), otherHome->CenterSquare());
}

TEST_F(PhaseTest, WithTwoPlayersEveryTurnScrollsToTheLeadersHomeAndNoMarkerIsSet) {
    other->SetPlayerControlled(true);
    StartPhase(force, false);
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(home));
    StartPhase(other, false);
    EXPECT_EQ(ViewCentre(), ScreenCentreOf(otherHome));
    EXPECT_EQ(CCommandPhase::GetFirstTurnMarker(), CIntPoint(-1, -1));
}

// The states a command phase may be found in after its turn start, and
// what its next step does.
TEST_F(PhaseTest, EachStateStepsAsTheTableSays) {
    struct Case {
        int32_t state;
        int mode;      // the game mode requested, -1 none
        bool unwound;  // the root has control back
        bool markerReset;
    };
    const Case cases[] = {
        {CCommandPhase::kStateLoaded, kGameModeLoadedGame, true, true},
        {CCommandPhase::kStateToTitle, kGameModeStartupReentered, true, true},
        {CCommandPhase::kStateNoPlayerForce, kGameModeLogo, true, false},
        {kStateFinish, -1, true, false},
        {kStateFinish1, -1, true, false},
        {kStateFinish2, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CCommandPhase::ResetFirstTurnMarker();
        ASSERT_NE(StartPhase(force, false), nullptr);
        ASSERT_NE(CCommandPhase::GetFirstTurnMarker(), CIntPoint(-1, -1));
        phase->SetState(c.state);
        EXPECT_EQ(root->TreeIdleMs(), 0u) << "stepped at once, not at the next input";
        RunUntilBack();
        EXPECT_EQ(root->steps == 2, c.unwound);
        EXPECT_EQ(TakeRequestedGameMode(), c.mode);
        EXPECT_EQ(CCommandPhase::GetFirstTurnMarker() == CIntPoint(-1, -1), c.markerReset);
    }
}

TEST_F(PhaseTest, BackFromAnEntryTheStillPlayersPhaseWaitsAgain) {
    StartPhase(force, false);
    phase->SetState(CCommandPhase::kStateEntryReturned);
    phase->SetResultValue(1);
    EXPECT_EQ(root->TreeIdleMs(), 0u) << "the entry's return is taken at once";
    root->Run();
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_TRUE(document.modified) << "an issued command changed the game";

    document.modified = false;
    phase->SetState(CCommandPhase::kStateEntryReturned);
    phase->SetResultValue(0);
    root->Run();
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_FALSE(document.modified) << "nothing was issued";
}

TEST_F(PhaseTest, BackFromAnEntryWithTheForceLostThePhaseEndsOrTheGameDoes) {
    // Another player is left: the force turn goes on.
    other->SetPlayerControlled(true);
    StartPhase(force, false);
    force->SetPlayerControlled(false);
    phase->SetState(CCommandPhase::kStateEntryReturned);
    RunUntilBack();
    EXPECT_EQ(root->steps, 2);
    EXPECT_EQ(TakeRequestedGameMode(), -1);

    // No player left anywhere: the logo.
    other->SetPlayerControlled(false);
    force->SetPlayerControlled(true);
    StartPhase(force, false);
    force->SetPlayerControlled(false);
    phase->SetState(CCommandPhase::kStateEntryReturned);
    root->Run();
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateNoPlayerForce);
    RunUntilBack();
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeLogo);
    EXPECT_EQ(root->steps, 2);
}

}  // namespace
