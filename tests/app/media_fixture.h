#pragma once
// What the media manager's tests share: a data folder of effect, music and
// movie files made by the fixtures' writers, the mixer pulled by hand, a
// fake clock, options in memory, the message boxes recorded and a main map
// view the test moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/media/media_manager.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_names.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/file_lookup.h"
#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/tone/tone_writer.h"
#include "tests/fixtures/wave_writer.h"
#include "ui/pictures/main_map_view.h"

namespace mediatest {

// The options as the manager reads and writes them.
using fixtures::MemoryOptions;

// A main map view the test places: shown or not, its rectangle, its
// owners' positions.
class FakeMapView : public CNullMainMapView {
public:
    bool IsShownView() override { return shown; }
    platform::Rect GetVisibleRect() override { return rect; }
    bool GetOwnerPosition(int owner, platform::Point* position) override {
        auto it = owners.find(owner);
        if (it == owners.end()) {
            return false;
        }
        *position = it->second;
        return true;
    }
    platform::Hwnd GetInputWindow() override { return input; }

    bool shown = true;
    platform::Rect rect{0, 0, 1024, 768};
    std::map<int, platform::Point> owners;
    platform::Hwnd input = 0;
};

struct ShownBox {
    std::string text;
    uint32_t type;
};

// The path a table name is written to (its folder separators, its case).
inline std::filesystem::path TablePath(const std::filesystem::path& folder, const char* name) {
    return folder / platform::ToFolderSeparators(name);
}

// A mono 16-bit tone of `ms` milliseconds as effect `id`.
inline void WriteEffect(const std::filesystem::path& folder, int id, int ms = 300) {
    fixtures::WaveSpec spec;
    const uint32_t frames = spec.rate * static_cast<uint32_t>(ms) / 1000;
    spec.data = fixtures::ToneSamples16(spec.rate, 1, frames, 200.0 + id * 5.0, 8000);
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    const std::filesystem::path path = TablePath(folder, EffectFileName(id));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

inline bool WriteTrack(const std::filesystem::path& folder, int id, int ms) {
    const std::filesystem::path path = TablePath(folder, BgmFileName(id));
    std::filesystem::create_directories(path.parent_path());
    fixtures::ToneSpec spec;
    spec.milliseconds = ms;
    spec.channels = 1;
    spec.bitRate = 32000;
    return fixtures::WriteTone(path, spec);
}

class MediaTest : public ::testing::Test {
protected:
    static constexpr uint32_t kWindow = 2;

    void TearDown() override { manager_.Shutdown(); }

    // Sound (and music, when asked) open on the window.
    void Open(bool music = false) {
        options_.Put(GameOption::kPlayBGM, music ? 1 : 0);
        options_.Put(GameOption::kPlaySound, 1);
        ASSERT_TRUE(manager_.Attach(kWindow));
        ASSERT_TRUE(manager_.ApplySettings(true));
        ASSERT_TRUE(manager_.GetDevice().IsSoundReady());
        ASSERT_EQ(manager_.GetDevice().IsMusicReady(), music);
        ASSERT_TRUE(boxes_.empty());
    }

    // Mixes one piece of the output, as the audio device would take it.
    void PullPiece() {
        std::vector<int16_t> out(kPieceFrames * 2);
        output_.Pull(out.data(), kPieceFrames);
    }
    static constexpr size_t kPieceFrames = 1024;

    int Volume(int channel) {
        int volume = 1;
        EXPECT_TRUE(manager_.GetDevice().GetChannelVolume(channel, &volume)) << channel;
        return volume;
    }
    int Pan(int channel) {
        int pan = 1;
        EXPECT_TRUE(manager_.GetDevice().GetChannelPan(channel, &pan)) << channel;
        return pan;
    }

    fixtures::ScratchFolder data_;
    platform::PulledAudioOutput output_;
    platform::ScopedService<platform::IAudioOutput> useOutput_{output_};
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> useClock_{clock_};
    MemoryOptions options_;
    platform::ScopedService<IGameOptions> useOptions_{options_};
    std::vector<ShownBox> boxes_;
    CMediaManager manager_{data_.path(), [this](const char* text, uint32_t type) {
                               boxes_.push_back({text, type});
                               return 1;
                           }};
};

}  // namespace mediatest
