/*
 * Plays movies through the installed media manager and records in the game options which ones have
 * been seen. That mark feeds back into the next request: a movie that had to be watched in full
 * the first time can be skipped once its mark is set.
 */
#include "game/world/media_manager.h"

#include "game/world/game_options.h"
#include "platform/diagnostics.h"

namespace {

class NullMediaManager : public IMediaManager {
public:
    void PlayMovie(int32_t, bool) override {}
};

}  // namespace

template <>
IMediaManager& platform::Service<IMediaManager>::Null() {
    static NullMediaManager none;
    return none;
}

void PlayMovieAndMarkSeen(int32_t movie, bool unskippable) {
    platform::Service<IMediaManager>::Get().PlayMovie(movie, !unskippable);
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    // The mark is set whether or not the movie was really shown, since PlayMovie reports nothing
    // back.
    options.SetArt(movie, true);
    // Without an options object there is nothing to keep.
    if (!options.Save() && platform::Service<IGameOptions>::IsInstalled()) {
        platform::ReportWarning("options", "the seen movies were not saved");
    }
}

void PlayMovieSkippableWhenSeen(int32_t movie, bool unskippable) {
    if (!unskippable && !platform::Service<IGameOptions>::Get().TestArt(movie)) {
        unskippable = true;
    }
    PlayMovieAndMarkSeen(movie, unskippable);
}
