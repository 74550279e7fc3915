#pragma once
// The game's modes and the one global request through which any code asks
// for a mode change. The process that asks unwinds its tree to the root
// (SetNextProcess(GetRoot(), 0)), and the root's next step makes the process
// of the requested mode.

#include <cstdint>

enum GameMode : int32_t {
    kGameModeNone = -1,             // nothing requested
    kGameModeNoMovies = 0,          // straight on to the start-up scene
    kGameModeOpening = 1,           // the opening movies
    kGameModeStartup = 2,           // the start-up scene, fresh
    kGameModeStartupReentered = 3,  // the start-up scene, re-entered from play
    kGameModeNewGame = 4,           // play, starting with the calendar
    kGameModeLoadedGame = 5,        // play, resuming at the force turns
    kGameModeEnding = 6,            // the ending
    kGameModeLogo = 7,              // the maker's logo
};

// Stores a request; the last one before the root steps wins. Any negative
// value withdraws the request.
void SetGameMode(int32_t mode);
bool HasPendingGameMode();
// The request, which is withdrawn: only the mode switch takes it.
int32_t TakeRequestedGameMode();
