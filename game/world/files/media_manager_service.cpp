#include "game/world/files/media_manager_service.h"

#include "game/world/files/game_options.h"
#include "platform/diagnostics.h"

template <>
IMediaManager& platform::Service<IMediaManager>::Null() {
    static CNullMediaManager none;
    return none;
}

void PlayMovieAndMarkSeen(int32_t movie, bool unskippable) {
    // Darkened by one step, as every movie the game asks for in play.
    platform::Service<IMediaManager>::Get().PlayMovie(movie, unskippable ? 0 : 1, 1);
    IGameOptions& options = platform::Service<IGameOptions>::Get();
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
