/*
 * Checks how movies are started through the installed media service and how their seen mark
 * reaches the saved options. A recorder takes the media manager's place and an in-memory object
 * the options' place, both installed as scoped services, so the free functions under test find
 * them without being handed them. The last two tests leave the media service out, and the first of
 * these has no options either, to show what the defaults answer.
 */
#include "game/world/files/media_manager_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/files/game_options.h"
#include "platform/diagnostics.h"
#include "platform/service.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/game/world/saving_options.h"

namespace {

class MovieRecorder : public CNullMediaManager {
public:
    struct Played {
        int32_t movie;
        bool skippable;
        bool operator==(const Played&) const = default;
    };
    bool PlayMovie(int movie, int abortable, int darken) override {
        played.push_back({movie, abortable != 0});
        darkens.push_back(darken);
        return true;
    }
    std::vector<Played> played;
    std::vector<int> darkens;
};

// Each ScopedService refers to the object declared just before it. Members are destroyed in
// reverse order, so this order keeps the target alive for as long as its service is installed.
class Movies : public ::testing::Test {
protected:
    MovieRecorder movies;
    platform::ScopedService<IMediaManager> useMovies{movies};
    world_test::SavingOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

TEST_F(Movies, SkippableOnlyOnceSeenAndThenMarkedAndSaved) {
    struct Case {
        int32_t movie;
        bool unskippable;
        bool seenBefore;
        bool skippable;
        int32_t artData;
    } cases[] = {
        {5, false, false, false, 1 << 3},   {5, false, true, true, 1 << 3},
        {5, true, true, false, 1 << 3},     {2, false, true, true, 1 << 0},
        {17, false, false, false, 1 << 15}, {20, false, false, false, 0},
        {1, false, false, false, 0},        {37, true, false, false, 0},
    };
    // In the rows that save a bit, its place is the movie number minus 2: 5 gives bit 3 and 17
    // gives bit 15, while 1, 20 and 37 save none. A seen movie still cannot be skipped when the
    // caller asks for unskippable.
    for (const Case& c : cases) {
        movies.played.clear();
        options.values = {};
        options.saved = {};
        options.SetArt(c.movie, c.seenBefore);
        PlayMovieSkippableWhenSeen(c.movie, c.unskippable);
        EXPECT_EQ(movies.played, (std::vector<MovieRecorder::Played>{{c.movie, c.skippable}}))
            << c.movie;
        EXPECT_EQ(options.saved[static_cast<size_t>(GameOption::kArtData)], c.artData) << c.movie;
    }
}

TEST_F(Movies, MarkSeenPlaysAsAsked) {
    PlayMovieAndMarkSeen(9, false);
    PlayMovieAndMarkSeen(30, true);
    EXPECT_EQ(movies.played, (std::vector<MovieRecorder::Played>{{9, true}, {30, false}}));
    EXPECT_EQ(movies.darkens, (std::vector<int>{1, 1})) << "a movie in play darkens the screen";
    EXPECT_TRUE(options.TestArt(9));
    EXPECT_EQ(options.saved, options.values);
}

TEST(MoviesWithoutServices, NothingPlaysAndNobodyIsTold) {
    fixtures::DiagnosticRecorder diagnostics;
    IMediaManager& none = platform::Service<IMediaManager>::Get();
    EXPECT_FALSE(none.PlayMovie(3, 1, 1));
    EXPECT_EQ(none.ChangeBgm(4, 1), kBgmCount) << "no music was playing";
    EXPECT_EQ(none.PlaySoundAt(5, 10, 10, -1, 0), 0);
    // The default options drop the mark without a report, so a program with no services stays
    // quiet.
    PlayMovieSkippableWhenSeen(3, false);
    EXPECT_FALSE(platform::Service<IGameOptions>::Get().TestArt(3));
    EXPECT_TRUE(diagnostics.seen.empty());
}

// An options object that cannot write says so.
class FailingOptions : public world_test::SavingOptions {
public:
    bool Save() override { return false; }
};

TEST(MoviesWithoutServices, AnUnsavedMarkIsReported) {
    fixtures::DiagnosticRecorder diagnostics;
    FailingOptions options;
    platform::ScopedService<IGameOptions> useOptions(options);
    // No media service is installed here, yet the movie is marked. The failed Save() leaves the
    // mark in memory and yields one diagnostic.
    PlayMovieAndMarkSeen(3, false);
    EXPECT_TRUE(options.TestArt(3));
    EXPECT_EQ(diagnostics.seen.size(), 1u);
}

}  // namespace
