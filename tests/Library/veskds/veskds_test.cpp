/*
 * Exercises the DSound entry points without an audio device or real waiting. The fixture installs
 * an output that mixes only when a test pulls frames and a clock that moves only when told to,
 * then opens one device for all the test's sounds. A typical test opens a WAVE image, plays it,
 * pulls an exact number of frames and asks for the sound's state. Where an entry point's result
 * tells too little, handles are cast to CDSSound, or the classes behind them are used directly, to
 * read buffers and status.
 */
#include "Library/veskds/veskds.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Library/veskds/ds_manager.h"
#include "Library/veskds/ds_sound.h"
#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/wave_writer.h"

namespace {

using fixtures::WaveSpec;

// A clock whose sleeps note the level of the sound being faded.
class FadeClock : public platform::FakeClock {
public:
    // Level and time are noted before the clock moves on, so each entry shows the volume that
    // holds during that sleep.
    void SleepMs(uint32_t ms) override {
        levels.push_back(DSoundGetVolume(sound));
        times.push_back(NowMs());
        FakeClock::SleepMs(ms);
    }
    // Must be set to the sound being stopped before a fade begins, because every sleep asks for
    // its volume.
    void* sound = nullptr;
    std::vector<int> levels;
    std::vector<uint32_t> times;
};

class VeskdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = DSoundInitialize(kWindow, nullptr);
        ASSERT_NE(device_, nullptr);
    }
    // Runs after failed tests too, so a report attached by a test that stopped early does not stay
    // attached for the next one. The output and clock are members and outlive this call.
    void TearDown() override {
        DSoundTerminate(device_);
        DSoundTermReport();
    }

    // The image is kept in a member, so its bytes remain after the call returns, until the next
    // Open replaces them.
    void* Open(const WaveSpec& spec) {
        image_ = fixtures::WaveImage(spec);
        return DSoundOpenMem(device_, image_.data(), static_cast<int>(image_.size()));
    }
    void* OpenTone(uint16_t bits = 16, uint32_t frames = 100) {
        WaveSpec spec;
        // At 22050 frames a second a 441 Hz sine repeats every 50 frames and is zero at every
        // 25th. The 8-bit data is a constant 0xC0, 64 above the unsigned midpoint 0x80, so every
        // frame of it is audible.
        spec.bits = bits;
        spec.data = bits == 16 ? fixtures::ToneSamples16(22050, 1, frames, 441, 10000)
                               : std::vector<uint8_t>(frames, 0xC0);
        return Open(spec);
    }
    // The output is interleaved stereo, whatever the sound's own format, so frame f has its left
    // sample at out[2 * f].
    std::vector<int16_t> Pull(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        output_.Pull(out.data(), frames);
        return out;
    }
    // An unchecked cast that is valid only for handles returned by an open call, never for a
    // device handle.
    static const veskds::CDSSound* Sound(void* handle) {
        return static_cast<const veskds::CDSSound*>(handle);
    }

    static constexpr uint32_t kWindow = 0x10001;
    platform::PulledAudioOutput output_;
    // Declared after the object it refers to, so it is destroyed first. The same holds for the
    // clock below.
    platform::ScopedService<platform::IAudioOutput> useOutput_{output_};
    FadeClock clock_;
    platform::ScopedService<platform::Clock> useClock_{clock_};
    void* device_ = nullptr;
    std::vector<uint8_t> image_;
};

TEST_F(VeskdsTest, DevicesAreKeyedByWindowAndLimitedTo32) {
    // Asking again for a window that has a device returns that device and takes no further slot.
    EXPECT_EQ(DSoundInitialize(kWindow, nullptr), device_);
    EXPECT_EQ(DSoundInitialize(0, nullptr), nullptr);
    const char guid[16] = {1};
    EXPECT_EQ(DSoundInitialize(0x20000, guid), nullptr);
    std::vector<void*> more;
    // Together with the fixture's own device these 31 fill the 32 slots, so the next window is
    // refused until some are terminated.
    for (uint32_t w = 1; w <= 31; ++w) {
        more.push_back(DSoundInitialize(0x20000 + w, nullptr));
        ASSERT_NE(more.back(), nullptr) << w;
    }
    EXPECT_EQ(DSoundInitialize(0x30000, nullptr), nullptr);
    for (void* d : more) {
        EXPECT_EQ(DSoundTerminate(d), 1);
    }
    // A terminated handle is no longer known, so ending it a second time reports 0.
    EXPECT_EQ(DSoundTerminate(more[0]), 0);
    EXPECT_NE(DSoundInitialize(0x30000, nullptr), nullptr);
}

TEST_F(VeskdsTest, The33rdSoundFails) {
    // The limit is counted in sounds open at once, and none of these is closed. The sounds need
    // not be playing to hold their slots.
    for (int i = 0; i < 32; ++i) {
        ASSERT_NE(OpenTone(), nullptr) << i;
    }
    EXPECT_EQ(OpenTone(), nullptr);
}

// Each failure leaves its negative status on the object that failed. (No
// memory, -122, needs an allocation to fail: a data chunk cannot be larger
// than its image, so no test image reaches it.)
TEST_F(VeskdsTest, FailuresLeaveTheirStatus) {
    WaveSpec tone;
    tone.data = fixtures::ToneSamples16(22050, 1, 100, 441, 10000);
    const std::vector<uint8_t> good = fixtures::WaveImage(tone);
    WaveSpec odd = tone;
    // Mono 16-bit samples take 2 bytes a frame, so an alignment of 3 contradicts the other fields
    // while the image stays a readable WAVE.
    odd.blockAlign = 3;
    const std::vector<uint8_t> unmixable = fixtures::WaveImage(odd);
    const std::vector<uint8_t> junk(64, 0x5A);
    const int guid = 1;
    struct Case {
        const char* what;
        int status;
        // Each run builds its own object, makes it fail and returns its status. The objects are
        // used directly because the entry points only return null or 0.
        std::function<int()> run;
    };
    const Case cases[] = {
        {"null window", veskds::kInvalidParameter,
         [] {
             veskds::CDSDevice device;
             EXPECT_FALSE(device.Initialize(0, nullptr));
             return device.Status();
         }},
        {"device other than the default", veskds::kFailed,
         [&] {
             veskds::CDSDevice device;
             // The window is valid here, so the failure comes from the non-null device id alone.
             EXPECT_FALSE(device.Initialize(kWindow, &guid));
             return device.Status();
         }},
        {"manager: device fails", veskds::kFailed,
         [] {
             veskds::CDSManager manager;
             EXPECT_EQ(manager.Initialize(0, nullptr), nullptr);
             return manager.Status();
         }},
        {"33rd device", veskds::kNoSlot,
         [] {
             veskds::CDSManager manager;
             // This manager has slots of its own: all of them can be filled although the fixture's
             // device exists.
             for (uint32_t w = 1; w <= veskds::kSlotCount; ++w) {
                 EXPECT_NE(manager.Initialize(w, nullptr), nullptr) << w;
             }
             EXPECT_EQ(manager.Initialize(veskds::kSlotCount + 1, nullptr), nullptr);
             return manager.Status();
         }},
        {"33rd sound", veskds::kNoSlot,
         [&] {
             veskds::CDSDevice device;
             EXPECT_TRUE(device.Initialize(kWindow, nullptr));
             for (int i = 0; i < veskds::kSlotCount; ++i) {
                 EXPECT_NE(device.OpenMemory(good.data(), good.size()), nullptr) << i;
             }
             EXPECT_EQ(device.OpenMemory(good.data(), good.size()), nullptr);
             return device.Status();
         }},
        {"device: sound fails to load", veskds::kFailed,
         [&] {
             veskds::CDSDevice device;
             EXPECT_TRUE(device.Initialize(kWindow, nullptr));
             // The status read here belongs to the device, which records the failure separately
             // from the sound that could not load.
             EXPECT_EQ(device.OpenMemory(junk.data(), junk.size()), nullptr);
             return device.Status();
         }},
        {"not a WAVE image", veskds::kFailed,
         [&] {
             veskds::CDSSound sound;
             EXPECT_FALSE(sound.LoadMemory(junk.data(), junk.size()));
             return sound.Status();
         }},
        {"format the mixer cannot take", veskds::kFailed,
         [&] {
             veskds::CDSSound sound;
             // The chunks can be read, so this fails later than the junk image does, when the
             // format is put to use.
             EXPECT_FALSE(sound.LoadMemory(unmixable.data(), unmixable.size()));
             return sound.Status();
         }},
        {"play without a buffer", veskds::kInvalidCall,
         [] {
             // A sound that has loaded nothing has no buffer, which makes the call itself invalid
             // rather than failed.
             veskds::CDSSound sound;
             EXPECT_FALSE(sound.Play(false));
             return sound.Status();
         }},
        {"pause without a buffer", veskds::kInvalidCall,
         [] {
             veskds::CDSSound sound;
             EXPECT_FALSE(sound.Pause());
             return sound.Status();
         }},
        {"resume without a buffer", veskds::kInvalidCall,
         [] {
             veskds::CDSSound sound;
             EXPECT_FALSE(sound.Resume());
             return sound.Status();
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.status) << c.what;
    }
}

TEST_F(VeskdsTest, UnknownHandlesDoNothing) {
    // An address the library never handed out. It has to be turned down by comparing handles,
    // since reading a sound through it would run past the int.
    int stranger = 0;
    EXPECT_EQ(DSoundPlay(&stranger, 0), 0);
    EXPECT_EQ(DSoundStop(&stranger, 6), 0);
    EXPECT_EQ(DSoundSetVolume(&stranger, 0), 0);
    EXPECT_EQ(DSoundIsPlaying(nullptr), 0);
    EXPECT_EQ(DSoundOpen(&stranger, "x.wav"), nullptr);
    EXPECT_EQ(DSoundClose(&stranger), 0);
    EXPECT_EQ(DSoundGetVersion(), 130);
    EXPECT_EQ(DSoundGetFrequency(&stranger, 5), 0);
    EXPECT_EQ(DSoundSetFrequency(&stranger, 44100), 0);
}

TEST_F(VeskdsTest, OneShotPlaysTheDataThenHalfASecondOfSilence) {
    const struct {
        uint16_t bits;
        // Unsigned 8-bit samples rest at 0x80 and signed 16-bit samples at 0, so the padding byte
        // depends on the width.
        uint8_t silence;
    } cases[] = {{8, 0x80}, {16, 0x00}};
    for (const auto& c : cases) {
        void* s = OpenTone(c.bits, 50);
        ASSERT_NE(s, nullptr);
        const std::vector<uint8_t> bytes = Sound(s)->Buffer()->Bytes();
        const size_t dataBytes = 50u * c.bits / 8;
        // Half a second is 11025 frames in both cases: 50 + 11025 bytes at 8 bits and 100 + 22050
        // bytes at 16 bits.
        ASSERT_EQ(bytes.size(), dataBytes + 22050u * c.bits / 8 / 2) << c.bits;
        for (size_t i = dataBytes; i < bytes.size(); ++i) {
            ASSERT_EQ(bytes[i], c.silence) << c.bits;
        }
        ASSERT_EQ(DSoundSetVolume(s, 0), 1);
        ASSERT_EQ(DSoundPlay(s, 0), 1);
        std::vector<int16_t> out = Pull(50);
        // Frame 10 is a fifth of the way through the sine's cycle, well away from its zeros at
        // frames 0 and 25.
        EXPECT_NE(out[2 * 10], 0);
        // The silence mixes to zero.
        out = Pull(11025);
        for (int16_t v : out) {
            ASSERT_EQ(v, 0) << c.bits;
        }
        // The two pulls took 50 + 11025 frames, exactly the whole buffer, and the sound ends
        // without a further pull.
        EXPECT_EQ(DSoundIsPlaying(s), 0);
        DSoundClose(s);
    }
}

TEST_F(VeskdsTest, LoopSwitchesMakeNewBuffersAndCarryVolumeAndPan) {
    void* s = OpenTone();
    const platform::audio::Voice* first = Sound(s)->Buffer();
    ASSERT_EQ(DSoundPlay(s, 0), 1);
    // Opening has already made a one-shot buffer, so playing once reuses it.
    EXPECT_EQ(Sound(s)->Buffer(), first);
    ASSERT_EQ(DSoundSetVolume(s, -500), 1);
    ASSERT_EQ(DSoundSetPan(s, 300), 1);
    ASSERT_EQ(DSoundPlay(s, 1), 1);
    EXPECT_EQ(DSoundIsLoop(s), 1);
    // The looping buffer holds only the 100 frames of 2 bytes. The half second of silence is left
    // out, as it would be heard as a gap on each round.
    EXPECT_EQ(Sound(s)->Buffer()->Size(), 200u);
    EXPECT_EQ(DSoundGetVolume(s), -500);
    // Back to one-shot: a new buffer with the stored volume and pan.
    ASSERT_EQ(DSoundPlay(s, 0), 1);
    EXPECT_EQ(DSoundIsLoop(s), 0);
    EXPECT_EQ(DSoundGetVolume(s), -500);
    EXPECT_EQ(DSoundGetPan(s), 300);
}

// Data that ends in part of a frame plays up to its last whole frame, looping
// or once; data without one whole frame does not play, and the play says so.
TEST_F(VeskdsTest, DataEndingInPartOfAFramePlaysItsWholeFrames) {
    for (bool loop : {true, false}) {
        WaveSpec spec;
        spec.data = fixtures::ToneSamples16(22050, 1, 100, 441, 10000);
        // Adds one byte to 200, which is half of a 16-bit mono frame.
        spec.data.push_back(0x7F);
        void* s = Open(spec);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(DSoundSetVolume(s, 0), 1);
        ASSERT_EQ(DSoundPlay(s, loop ? 1 : 0), 1) << loop;
        const std::vector<int16_t> out = Pull(100);
        // Frames 1, 26, 51 and 76 lie one past the sine's zeros at 0, 25, 50 and 75, so each of
        // them must be audible.
        for (size_t f = 1; f < 100; f += 25) {
            EXPECT_NE(out[2 * f], 0) << loop << " " << f;
        }
        if (loop) {
            // The odd byte is not in the loop. If it were, the second round would start in the
            // middle of a sample.
            EXPECT_EQ(Sound(s)->Buffer()->Size(), 200u);
        }
        DSoundClose(s);

        WaveSpec crumb;
        crumb.data = {0x7F};
        // Opening accepts the single byte. Only the play finds that no whole frame is left, and
        // afterwards the sound has no buffer.
        void* c = Open(crumb);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(DSoundPlay(c, loop ? 1 : 0), 0) << loop;
        EXPECT_EQ(Sound(c)->Status(), veskds::kFailed) << loop;
        EXPECT_EQ(Sound(c)->Buffer(), nullptr) << loop;
        EXPECT_EQ(DSoundIsPlaying(c), 0) << loop;
        DSoundClose(c);
    }
}

TEST_F(VeskdsTest, VolumeAndPanOutOfRangeFailUnclamped) {
    void* s = OpenTone();
    ASSERT_EQ(DSoundSetVolume(s, -300), 1);
    const struct {
        // Both setters have the same signature, so one table covers volume and pan.
        int (*set)(void*, int);
        int value;
        int result;
    } cases[] = {{DSoundSetVolume, 1, 0},      {DSoundSetVolume, -10001, 0},
                 {DSoundSetVolume, -10000, 1}, {DSoundSetPan, 10001, 0},
                 {DSoundSetPan, -10001, 0},    {DSoundSetPan, -10000, 1}};
    for (const auto& c : cases) {
        // A refused value returns 0 and is not pulled to the nearest limit. The limit -10000
        // itself is accepted by both setters.
        EXPECT_EQ(c.set(s, c.value), c.result) << c.value;
    }
    EXPECT_EQ(DSoundGetVolume(s), -10000);
    EXPECT_EQ(DSoundGetPan(s), -10000);
}

TEST_F(VeskdsTest, StopFadesInItsStepsAndKeepsTheVolume) {
    const struct {
        int steps;
        // With n steps, step k has the level -10000 * k / (n - 1), so six steps are 2000 apart and
        // two steps jump from 0 to -10000. One step or fewer stops at once without sleeping.
        std::vector<int> levels;
    } cases[] = {
        {6, {0, -2000, -4000, -6000, -8000, -10000}}, {2, {0, -10000}}, {1, {}}, {0, {}}, {-3, {}},
    };
    for (const auto& c : cases) {
        void* s = OpenTone(16, 20000);
        ASSERT_EQ(DSoundSetVolume(s, 0), 1);
        ASSERT_EQ(DSoundPlay(s, 1), 1);
        clock_.sound = s;
        clock_.levels.clear();
        clock_.times.clear();
        clock_.Set(1000);
        EXPECT_EQ(DSoundStop(s, c.steps), 1) << c.steps;
        EXPECT_EQ(clock_.levels, c.levels) << c.steps;
        for (size_t k = 0; k < clock_.times.size(); ++k) {
            // A step lasts 33 ms. Six steps begin at 1000, 1033 and so on up to 1165.
            EXPECT_EQ(clock_.times[k], 1000 + 33 * k);
        }
        EXPECT_EQ(DSoundIsPlaying(s), 0);
        // The fade lowers the buffer's volume, and the stop puts back the value from before, so
        // the next play is not silent.
        EXPECT_EQ(DSoundGetVolume(s), 0);
        DSoundClose(s);
    }
}

TEST_F(VeskdsTest, PauseAndResume) {
    void* s = OpenTone(16, 100);
    ASSERT_EQ(DSoundSetVolume(s, 0), 1);
    // Resuming needs a pause before it; a sound that was merely opened is refused.
    EXPECT_EQ(DSoundResume(s), 0);
    ASSERT_EQ(DSoundPlay(s, 0), 1);
    Pull(30);
    EXPECT_EQ(DSoundPause(s), 1);
    EXPECT_EQ(DSoundIsPausing(s), 1);
    // A second pause fails and leaves the first in force, as the resume below still succeeds.
    EXPECT_EQ(DSoundPause(s), 0);
    const size_t position = Sound(s)->Buffer()->Position();
    // The position is in bytes: 30 frames of 2 bytes each.
    EXPECT_EQ(position, 60u);
    EXPECT_EQ(DSoundResume(s), 1);
    EXPECT_EQ(DSoundIsPausing(s), 0);
    EXPECT_EQ(DSoundIsPlaying(s), 1);
    // Playing again after a pause clears it, so the sound pauses again.
    EXPECT_EQ(DSoundPause(s), 1);
    ASSERT_EQ(DSoundPlay(s, 0), 1);
    EXPECT_EQ(DSoundIsPausing(s), 0);
    EXPECT_EQ(DSoundPause(s), 1);
    // So does a stop.
    EXPECT_EQ(DSoundStop(s, 0), 1);
    EXPECT_EQ(DSoundIsPausing(s), 0);
    // A sound that has played to its end does not pause.
    ASSERT_EQ(DSoundPlay(s, 0), 1);
    // The end comes after the silence, not after the data, so 100 + 11025 frames have to be
    // pulled.
    Pull(100 + 11025);
    EXPECT_EQ(DSoundPause(s), 0);
}

TEST_F(VeskdsTest, FormatsTheMixerCannotTakeFailBufferCreation) {
    const struct {
        const char* what;
        // Changes one field of an otherwise usable format, so each failure can be put down to that
        // field alone.
        void (*change)(WaveSpec&);
    } cases[] = {
        {"wrong block align", [](WaveSpec& s) { s.blockAlign = 4; }},
        {"wrong byte rate", [](WaveSpec& s) { s.avgBytesPerSec = 0xFFFFFFFF; }},
        {"not PCM", [](WaveSpec& s) { s.formatTag = 3; }},
        {"24 bits", [](WaveSpec& s) { s.bits = 24; }},
        {"six channels", [](WaveSpec& s) { s.channels = 6; }},
        {"no rate", [](WaveSpec& s) { s.rate = 0; }},
    };
    fixtures::ScratchFolder scratch;
    const int file = open((scratch / "report.txt").c_str(), O_CREAT | O_RDWR, 0600);
    // The report only borrows this descriptor. It is let go by DSoundTermReport before the test
    // closes the file.
    DSoundInitReport(file);
    for (const auto& c : cases) {
        WaveSpec spec;
        spec.data = std::vector<uint8_t>(64, 1);
        c.change(spec);
        EXPECT_EQ(Open(spec), nullptr) << c.what;
    }
    DSoundTermReport();
    close(file);
    const std::string report = fixtures::ReadText(scratch / "report.txt");
    // Two lines a failure, each "VESKDS:" and a code page 932 text ending CR LF.
    size_t lines = 0;
    for (size_t at = report.find("VESKDS:"); at != std::string::npos;
         at = report.find("VESKDS:", at + 1)) {
        ++lines;
    }
    // Six cases give 12 prefixes. The prefix is counted rather than the line ends because it opens
    // every report line.
    EXPECT_EQ(lines, 2 * std::size(cases));
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

TEST_F(VeskdsTest, SharedReaderHandsOverTheWholeFile) {
    fixtures::ScratchFolder scratch;
    WaveSpec spec;
    spec.data = fixtures::ToneSamples16(22050, 1, 300, 500, 3000);
    // The chunk sizes 33 and 21 are odd, and RIFF pads such chunks to an even length, so a reader
    // that skips a chunk by its size alone would lose its place.
    spec.between = {{"LIST", std::vector<uint8_t>(33, 7)}};
    // A chunk after the samples: the host's block is written to its end.
    spec.after = {{"LIST", std::vector<uint8_t>(21, 9)}};
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    const std::string path = (scratch / "tone.wav").string();
    ASSERT_TRUE(fixtures::WriteBytes(path, image));
    // The reader takes no handle: one file is shared by all callers, and closing or reading
    // without an open file returns 0.
    EXPECT_EQ(DSoundCloseMMIOFile(), 0);
    EXPECT_EQ(DSoundReadMMIOFile(nullptr, 4), 0);
    int size = 0;
    ASSERT_EQ(DSoundOpenMMIOFile(path.c_str(), 0, &size), 1);
    // The size is that of the whole file with headers and extra chunks, not just of the samples,
    // so the host can allocate one block for the image.
    ASSERT_EQ(size, static_cast<int>(image.size()));
    // The 10 spare bytes give the read past the end somewhere to go, so its result of 0 comes from
    // the file being used up.
    std::vector<uint8_t> copy(static_cast<size_t>(size) + 10, 0xEE);
    EXPECT_EQ(DSoundReadMMIOFile(copy.data(), size), size);
    EXPECT_EQ(DSoundReadMMIOFile(copy.data() + size, 10), 0);
    copy.resize(static_cast<size_t>(size));
    EXPECT_EQ(copy, image);
    EXPECT_EQ(DSoundCloseMMIOFile(), 1);
    EXPECT_EQ(DSoundCloseMMIOFile(), 0);
    // The copied block is a complete image and opens as a sound in its own right.
    EXPECT_NE(DSoundOpenMem(device_, copy.data(), size), nullptr);

    WaveSpec empty;
    ASSERT_TRUE(fixtures::WriteBytes(path, fixtures::WaveImage(empty)));
    // An empty data chunk is refused when the file is opened, and so is a missing one below, where
    // no size is asked for either.
    EXPECT_EQ(DSoundOpenMMIOFile(path.c_str(), 0, &size), 0);
    empty.withData = false;
    ASSERT_TRUE(fixtures::WriteBytes(path, fixtures::WaveImage(empty)));
    EXPECT_EQ(DSoundOpenMMIOFile(path.c_str(), 0, nullptr), 0);
}

// The name is code page 950 with backslashes; the file is found under its
// UTF-8 spelling in any case: 許 (0xB3 0x5C, whose second byte is a
// backslash) is "\xE8\xA8\xB1" on disk.
TEST_F(VeskdsTest, ASoundNamedInCodePage950IsFound) {
    fixtures::ScratchFolder scratch;
    WaveSpec spec;
    spec.data = fixtures::ToneSamples16(22050, 1, 300, 500, 3000);
    // The file is written in mixed case, while the name passed below is all capitals.
    const std::filesystem::path file = scratch / "\xE8\xA8\xB1" / "Se_1.wav";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(fixtures::WriteBytes(file, fixtures::WaveImage(spec)));
    // The byte 0x5C occurs three times after the scratch path, but only the first and last
    // separate folders. Splitting at the middle one would cut the character in two and look for a
    // folder that does not exist.
    const std::string name = scratch.path().string() + "\\\xB3\x5C\\SE_1.WAV";
    void* sound = DSoundOpen(device_, name.c_str());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(DSoundPlay(sound, 0), 1);
    int size = 0;
    // The shared reader has to resolve names by the same rules as DSoundOpen.
    ASSERT_EQ(DSoundOpenMMIOFile(name.c_str(), 0, &size), 1);
    EXPECT_EQ(DSoundCloseMMIOFile(), 1);
}

TEST_F(VeskdsTest, FileSoundsFailWithTheirNameInTheReport) {
    fixtures::ScratchFolder scratch;
    const int file = open((scratch / "report.txt").c_str(), O_CREAT | O_RDWR, 0600);
    DSoundInitReport(file);
    const std::string missing = (scratch / "SE_X.WAV").string();
    EXPECT_EQ(DSoundOpen(device_, missing.c_str()), nullptr);
    DSoundTermReport();
    close(file);
    const std::string report = fixtures::ReadText(scratch / "report.txt");
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // report begins. The literal is split before "C" because that letter is a hex digit and would
    // otherwise be read as part of the escape \x83.
    EXPECT_EQ(report.rfind("VESKDS:\x83t\x83@\x83"
                           "C\x83\x8b(" +
                               missing + ")",
                           0),
              0u)
        << report;
}

}  // namespace
