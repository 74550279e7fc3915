#pragma once
// The movie player as the world's option operations reach it: the
// application's media manager implements it; with none installed every movie
// counts as skipped.

#include <cstdint>

#include "platform/service.h"

class IMediaManager {
public:
    virtual ~IMediaManager() = default;
    // Plays movie 0..37 modally and returns when it ends, at once when movies
    // are switched off; another number plays nothing. `skippable`: the
    // player may cut it short.
    virtual void PlayMovie(int32_t movie, bool skippable) = 0;
};

// With none installed: no movie plays.
template <>
IMediaManager& platform::Service<IMediaManager>::Null();

// Plays the movie (skippable unless `unskippable`), marks it seen in
// "ArtData" (movies 2..17) and saves the options.
void PlayMovieAndMarkSeen(int32_t movie, bool unskippable);
// A movie the player has not seen yet plays unskippable whatever is asked:
// a movie without a seen mark (outside 2..17) always does.
void PlayMovieSkippableWhenSeen(int32_t movie, bool unskippable);
