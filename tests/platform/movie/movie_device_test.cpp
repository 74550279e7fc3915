// The movie device: frames of a tiny AVI shown in turn on the program's
// clock over the window's picture, the end told to the window, repeat,
// backwards, full screen and the files it cannot open.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/movie/movie_device.h"
#include "platform/service.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/avi/avi_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using namespace platform;
using platform::movie::MovieDevice;

// Each channel is 0xF8, or 31 in its upper five bits, so nothing is lost when a colour is reduced
// to five bits a channel and the screen can be compared exactly.
constexpr std::uint32_t kRed = 0xF80000, kGreen = 0x00F800, kBlue = 0x0000F8;

// Gives each test a 640 by 480 window, a clock moved by hand and a path for the clip. The devices
// are locals of the test bodies, so they close before TearDown shuts the window system down.
class MovieDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WndClass wc{};
        wc.proc = sys::DefWindowProc;
        wc.className = "MovieTestWindow";
        ASSERT_TRUE(sys::RegisterClass(wc));
        window_ = sys::CreateWindowEx(0, "MovieTestWindow", "Movie", WS_VISIBLE, 0, 0, 640, 480, 0,
                                      0, 0, 0);
        ASSERT_NE(window_, 0u);
        // A grey picture under the movie.
        std::vector<std::uint16_t> grey(640 * 480, 0x4210);
        // The row length is in bytes, two for each of 640 pixels. The value 0x4210 is 16 in all
        // three channels, a grey unlike the clips' colours, so a pixel that still reads so was not
        // touched by the movie.
        ASSERT_TRUE(sys::UploadPicture(
            window_, {reinterpret_cast<const std::uint8_t*>(grey.data()), 640 * 2, 640, 480},
            {0, 0, 640, 480}));
        file_ = scratch_ / "clip.avi";
    }
    void TearDown() override { sys::Shutdown(); }

    // Reads the whole picture back from the renderer and picks one pixel, (300, 200) being entry
    // 200 * 640 + 300 = 128300. The coordinates must lie inside 640 by 480. The top bit carries no
    // colour and is masked off so that it cannot upset a comparison.
    std::uint16_t Shown(int x, int y) {
        std::vector<std::uint16_t> pixels(640 * 480);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and works only in
        // functions returning void.
        EXPECT_EQ(SDL_RenderReadPixels(sys::GetRenderer(window_), nullptr, SDL_PIXELFORMAT_RGB555,
                                       pixels.data(), 640 * 2),
                  0)
            << SDL_GetError();
        return pixels[static_cast<std::size_t>(y) * 640 + x] & 0x7FFF;
    }

    // The notification waiting for the window, or 0.
    std::uint32_t NotifiedDevice() {
        // Both ends of the filter are the same message, so others stay in the queue. The
        // notification found is taken out, which is why a later call gives 0 until another play
        // ends.
        Msg msg{};
        if (!sys::PeekMessage(&msg, window_, movie::MM_MCINOTIFY, movie::MM_MCINOTIFY, 1)) {
            return 0;
        }
        EXPECT_EQ(msg.wParam, movie::MCI_NOTIFY_SUCCESSFUL);
        return static_cast<std::uint32_t>(msg.lParam);
    }

    fixtures::ScratchFolder scratch_;
    FakeClock clock_{5000};
    // Declared after the clock it installs, so it is destroyed first and the service does not
    // outlast the clock.
    ScopedService<Clock> useClock_{clock_};
    Hwnd window_ = 0;
    std::filesystem::path file_;
};

TEST_F(MovieDeviceTest, FramesAppearInTurnOnTheClockAndTheEndIsTold) {
    ASSERT_TRUE(fixtures::WriteAvi(file_, {320, 240, 10, {kRed, kGreen, kBlue}, true}));
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetVideoWidth(), 320);
    EXPECT_EQ(device->GetVideoHeight(), 240);
    // The right and bottom edges are exclusive: (479, 359) is the last pixel of the video and
    // (480, 360) already shows the grey.
    device->SetWindow(window_, {160, 120, 480, 360}, true);
    ASSERT_TRUE(device->Play(window_, 0));
    EXPECT_EQ(Shown(160, 120), fixtures::Rgb555(kRed));
    EXPECT_EQ(Shown(479, 359), fixtures::Rgb555(kRed));
    EXPECT_EQ(Shown(159, 120), 0x4210) << "outside the video";
    EXPECT_EQ(Shown(480, 360), 0x4210);
    // At ten frames a second each frame lasts 100 ms. The step at 99 ms must keep the red frame
    // and the one at 100 ms must change it.
    clock_.Advance(99);
    device->Step();
    EXPECT_EQ(Shown(300, 200), fixtures::Rgb555(kRed));
    clock_.Advance(1);
    device->Step();
    EXPECT_EQ(Shown(300, 200), fixtures::Rgb555(kGreen));
    clock_.Advance(100);
    device->Step();
    EXPECT_EQ(Shown(300, 200), fixtures::Rgb555(kBlue));
    // Showing the last frame is not the end. Blue keeps its own 100 ms, and the notification comes
    // at 300 ms.
    EXPECT_EQ(NotifiedDevice(), 0u);
    clock_.Advance(100);
    device->Step();
    EXPECT_FALSE(device->IsPlaying());
    EXPECT_EQ(NotifiedDevice(), device->GetDeviceId());
    EXPECT_EQ(device->GetFramesShown(), 3);
}

TEST_F(MovieDeviceTest, RepeatBackwardsSpeedAndFullScreen) {
    ASSERT_TRUE(fixtures::WriteAvi(file_, {64, 48, 10, {kRed, kGreen, kBlue}, false}));
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    device->SetWindow(window_, {0, 0, 64, 48}, true);

    ASSERT_TRUE(device->Play(window_, movie::kPlayBackwards | movie::kPlayFullScreen));
    EXPECT_EQ(Shown(600, 400), fixtures::Rgb555(kBlue)) << "the whole picture, last frame first";
    // A single step covers two frame lengths, so the play goes from blue straight to red, the
    // frame due by the clock, without a stop at green.
    clock_.Advance(200);
    device->Step();
    EXPECT_EQ(Shown(600, 400), fixtures::Rgb555(kRed));
    clock_.Advance(100);
    device->Step();
    EXPECT_EQ(NotifiedDevice(), device->GetDeviceId());

    // A speed of 1000 is normal, so 2000 halves each frame to 50 ms. After 60 ms the second frame
    // is due. After 160 ms the clip stands at 320 ms of its 300, which is 20 ms into the second
    // round and red again.
    ASSERT_TRUE(device->SetSpeed(2000));
    ASSERT_TRUE(device->Play(window_, movie::kPlayRepeat));
    clock_.Advance(60);
    device->Step();
    EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kGreen)) << "twice as fast";
    clock_.Advance(100);
    device->Step();
    EXPECT_TRUE(device->IsPlaying());
    EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kRed)) << "past the end and round again";
    // This play has no full-screen flag, so the video is back in its 64 by 48 corner and the grey
    // shows where the full-screen picture was.
    EXPECT_EQ(Shown(100, 100), 0x4210);
    EXPECT_EQ(NotifiedDevice(), 0u);
    device.reset();
    EXPECT_EQ(NotifiedDevice(), 0u) << "closing tells no end";
}

// A damaged frame rate of a frame a day holds no frame longer than ten
// seconds, forwards or backwards, and the play ends with its notification.
TEST_F(MovieDeviceTest, AFrameADayStillEndsWithItsNotification) {
    fixtures::AviSpec spec{64, 48, 10, {kRed, kGreen, kBlue}, false};
    // Set to 86400 seconds a frame. The clock below moves by 10 seconds a step, so the frames can
    // only change if the device limits how long it holds one.
    spec.secondsPerFrame = 24 * 60 * 60;
    ASSERT_TRUE(fixtures::WriteAvi(file_, spec));
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    device->SetWindow(window_, {0, 0, 64, 48}, true);
    for (std::uint32_t flags : {0u, movie::kPlayBackwards}) {
        ASSERT_TRUE(device->Play(window_, flags));
        EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(flags == 0 ? kRed : kBlue)) << flags;
        clock_.Advance(10'000);
        device->Step();
        EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kGreen)) << flags;
        EXPECT_TRUE(device->IsPlaying()) << flags;
        // The first of these steps brings the third frame and the second ends its ten seconds, so
        // the play is over after 30 seconds in all.
        for (int step = 0; step < 2; ++step) {
            clock_.Advance(10'000);
            device->Step();
        }
        EXPECT_FALSE(device->IsPlaying()) << flags;
        EXPECT_EQ(NotifiedDevice(), device->GetDeviceId()) << flags;
        EXPECT_EQ(device->GetFramesShown(), 3) << flags;
    }
}

TEST_F(MovieDeviceTest, FramesOfAnotherSizeAreSkipped) {
    fixtures::AviSpec spec{64, 48, 10, {kRed, kGreen, kBlue}, false};
    // Frames from index 1 on are written at half size, so only the first of the four matches the
    // size the video was opened with.
    spec.shrinkFrom = 1;
    spec.colors = {kRed, kGreen, kBlue, kRed};
    ASSERT_TRUE(fixtures::WriteAvi(file_, spec));
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    device->SetWindow(window_, {0, 0, 64, 48}, true);
    ASSERT_TRUE(device->Play(window_, 0));
    EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kRed));
    clock_.Advance(400);
    device->Step();
    EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kRed)) << "the half-size frames never show";
    // The fourth frame is red like the first, so the count is what proves that it was skipped too.
    EXPECT_EQ(device->GetFramesShown(), 1);
}

// Counts the reports that mention the sample rate and ignores the rest, so unrelated diagnostics
// do not disturb the expected numbers.
class SoundWarnings : public IDiagnosticSink {
public:
    void Report(const Diagnostic& diagnostic) override {
        if (diagnostic.text.find("sample rate") != std::string::npos) {
            ++count;
        }
    }
    int count = 0;
};

TEST_F(MovieDeviceTest, SoundAtADamagedRatePlaysSilently) {
    struct Case {
        int rate;
        int warnings;
    };
    for (const Case c : {Case{22050, 0}, Case{3000, 1}, Case{200000, 1}}) {
        // A new sink for each rate starts the count at 0. It is declared before the scope that
        // installs it and so outlives it.
        SoundWarnings warnings;
        ScopedService<IDiagnosticSink> useWarnings{warnings};
        fixtures::AviSpec spec{64, 48, 10, {kRed, kGreen}, true};
        spec.soundRate = c.rate;
        ASSERT_TRUE(fixtures::WriteAvi(file_, spec));
        std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
        ASSERT_NE(device, nullptr) << c.rate << " Hz: the video still plays";
        // Checked before Play, so the warning has to come from Open, and once only.
        EXPECT_EQ(warnings.count, c.warnings) << c.rate << " Hz";
        device->SetWindow(window_, {0, 0, 64, 48}, true);
        ASSERT_TRUE(device->Play(window_, 0));
        EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kRed)) << c.rate << " Hz";
    }
}

// A stream labelled MPEG-4 over frames that are not: the decoder opens but
// never learns a pixel format, which the scaler would abort on.
TEST_F(MovieDeviceTest, AVideoOfNoKnownPixelFormatIsNotOpened) {
    ASSERT_TRUE(fixtures::WriteAvi(file_, {.width = 8, .height = 8, .colors = {kRed, kGreen}}));
    std::string bytes = fixtures::ReadText(file_);
    // Skips the chunk's 8 bytes of name and size, then 16 bytes of header: three 4-byte fields for
    // size, width and height and two 2-byte fields for planes and bit count. Four bytes replace
    // four, so the sizes stored in the file stay right.
    const std::size_t format = bytes.find("strf");
    ASSERT_NE(format, std::string::npos);
    // The compression field of the stream's bitmap header.
    bytes.replace(format + 8 + 16, 4, "FMP4");
    fixtures::WriteText(file_, bytes);
    EXPECT_EQ(MovieDevice::Open(file_), nullptr);
}

TEST_F(MovieDeviceTest, SoundPlaysOnTheMixer) {
    PulledAudioOutput output;
    // Installed before the device is opened, so that the movie's sound goes to an output the test
    // can pull from by hand.
    ScopedService<IAudioOutput> useOutput{output};
    ASSERT_TRUE(fixtures::WriteAvi(file_, {64, 48, 10, {kRed, kGreen, kBlue}, true}));
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    // Counted with the device open, so its voice is included and closing the device must bring the
    // number down by one.
    const std::size_t voices = audio::Mixer::Instance().VoiceCount();
    device->SetWindow(window_, {0, 0, 64, 48}, true);
    ASSERT_TRUE(device->Play(window_, 0));
    // The fixture's sound is a square wave of +-3000 in both channels.
    std::vector<std::int16_t> mixed(2 * 2205);
    output.Pull(mixed.data(), 2205);
    // Peaks of exactly 3000 both ways mean that the sound reached the output neither scaled nor
    // mixed with anything else.
    EXPECT_EQ(*std::max_element(mixed.begin(), mixed.end()), 3000);
    EXPECT_EQ(*std::min_element(mixed.begin(), mixed.end()), -3000);
    device.reset();
    EXPECT_EQ(audio::Mixer::Instance().VoiceCount(), voices - 1) << "the voice leaves the mixer";
}

// An audio output that cannot be opened; what the movie warns of.
class NoOutput : public IAudioOutput, public IDiagnosticSink {
public:
    bool Open() override { return false; }
    // Keeps warnings and drops other severities, so that the test can ask for exactly one.
    void Report(const Diagnostic& diagnostic) override {
        if (diagnostic.severity == Severity::kWarning) {
            warnings.push_back(diagnostic.text);
        }
    }
    std::vector<std::string> warnings;
};

TEST_F(MovieDeviceTest, WithoutASoundOutputTheVideoPlaysSilentlyWithAWarning) {
    NoOutput none;
    ScopedService<IAudioOutput> useOutput{none};
    ScopedService<IDiagnosticSink> useWarnings{none};
    ASSERT_TRUE(fixtures::WriteAvi(file_, {64, 48, 10, {kRed, kGreen}, true}));
    // Counted before Open, unlike in the test above: without an output the device must not add a
    // voice at all.
    const std::size_t voices = audio::Mixer::Instance().VoiceCount();
    std::unique_ptr<MovieDevice> device = MovieDevice::Open(file_);
    ASSERT_NE(device, nullptr);
    // An ASSERT, since the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(none.warnings.size(), 1u);
    EXPECT_NE(none.warnings[0].find("sound output"), std::string::npos) << none.warnings[0];
    EXPECT_EQ(audio::Mixer::Instance().VoiceCount(), voices);
    device->SetWindow(window_, {0, 0, 64, 48}, true);
    ASSERT_TRUE(device->Play(window_, 0));
    EXPECT_EQ(Shown(10, 10), fixtures::Rgb555(kRed));
}

TEST_F(MovieDeviceTest, FilesThatAreNoVideoAreNotOpened) {
    EXPECT_EQ(MovieDevice::Open(scratch_ / "missing.avi"), nullptr);
    // The literal is split because a hex escape takes every hex digit that follows it: joined up,
    // the A of "AVI" would become part of the last \x00.
    fixtures::WriteText(file_,
                        "RIFF\x10\x00\x00\x00"
                        "AVI LIST");
    EXPECT_EQ(MovieDevice::Open(file_), nullptr);
}

}  // namespace
