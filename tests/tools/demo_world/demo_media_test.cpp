// The demo data's sounds, music and movies: every name of the media
// manager's three tables is there and opens with its own library.

#include "tools/demo_world/demo_media.h"

#include <gtest/gtest.h>

#include <string>

#include "Library/VeskMPEG/VeskMPEG.h"
#include "Library/veskds/veskds.h"
#include "Library/veskwma/veskwma.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/media_names.h"
#include "platform/audio/audio_output.h"
#include "platform/file_lookup.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace sys = platform::sys;

bool g_moviePlayed = false;

// Ends the play as soon as the library runs it.
void EndAtOnce() {
    g_moviePlayed = g_moviePlayed || MPEGMovieIsPlaying() != 0;
    MPEGMovieExit();
}

TEST(DemoMedia, EveryTableNameIsThereAndOpensWithItsLibrary) {
    fixtures::ScratchFolder data;
    platform::PulledAudioOutput output;
    platform::ScopedService<platform::IAudioOutput> useOutput(output);
    std::string error;
    // Short, so that the test stays quick; the build writes the full lengths.
    ASSERT_TRUE(demo::WriteDemoMedia(data.path(), {100, 500, 200}, error)) << error;
    const auto find = [&data](const char* name) {
        const auto file = platform::FindDataFileIn(data.path(), name);
        EXPECT_TRUE(file.has_value()) << name;
        return file.value_or(data.path()).string();
    };

    for (int id = 0; id < kEffectCount; ++id) {
        int size = 0;
        EXPECT_EQ(DSoundOpenMMIOFile(find(EffectFileName(id)).c_str(), 0, &size), 1) << id;
        EXPECT_GT(size, 4000) << id;
        DSoundCloseMMIOFile();
    }

    ASSERT_EQ(WmaAudioInitialize(0x10001), 1);
    ASSERT_EQ(WmaAudioOpen(), 1);
    for (int id = 0; id < kBgmCount; ++id) {
        EXPECT_EQ(WmaAudioPlay(find(BgmFileName(id)).c_str(), 0), 1) << id;
        EXPECT_NE(WmaAudioIsPlaying(), 0) << id;
    }
    WmaAudioTerminate();

    platform::WndClass wc;
    wc.proc = sys::DefWindowProc;
    wc.className = "DemoMediaHost";
    ASSERT_TRUE(sys::RegisterClass(wc));
    const platform::Hwnd host = sys::CreateWindowEx(0, wc.className, "Host", platform::WS_VISIBLE,
                                                    0, 0, 1024, 768, 0, 0, 0, 0);
    ASSERT_NE(host, 0u);
    MPEGMovieSetKeldMsgLoop(EndAtOnce);
    for (int id = 0; id < kMovieCount; ++id) {
        g_moviePlayed = false;
        MPEGMoviePlay(host, find(MovieFileName(id)).c_str(), 0, 0);
        EXPECT_TRUE(g_moviePlayed) << id;
    }
    MPEGMovieSetKeldMsgLoop(nullptr);
    sys::Shutdown();
}

}  // namespace
