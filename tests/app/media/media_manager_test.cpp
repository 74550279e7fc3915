// The media manager's sound channels and music over the real libraries:
// the mixer pulled by hand (so sounds play until a test plays them out),
// a fake clock for the fades, and effect and music files written by the
// fixtures' writers.

#include "app/media/media_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Library/veskds/veskds.h"
#include "Library/veskwma/veskwma.h"
#include "game/world/records/fixed_texts.h"
#include "tests/app/media_fixture.h"

namespace {

using mediatest::FakeMapView;
using mediatest::MediaTest;
using mediatest::WriteEffect;
using mediatest::WriteTrack;

TEST(MediaLevels, VolumeAndPanInHundredthsOfADecibel) {
    struct Case {
        int percent;
        int volume;
    };
    for (const Case& c : {Case{0, -10000}, Case{100, 0}, Case{50, -693}, Case{10, -2302},
                          Case{1, -4605}, Case{-5, -10000}, Case{150, 0}}) {
        EXPECT_EQ(VolumeToDb(c.percent), c.volume) << c.percent;
    }
    for (const Case& c : {Case{-100, -10000}, Case{-50, -693}, Case{0, 0}, Case{50, 693},
                          Case{100, 10000}, Case{-300, -10000}, Case{300, 10000}}) {
        EXPECT_EQ(PanToDb(c.percent), c.volume) << c.percent;
    }
}

class SoundTest : public MediaTest {
protected:
    void SetUp() override {
        for (int id = 0; id <= 60; ++id) {
            WriteEffect(data_.path(), id);
        }
        Open();
    }
    // The channel that holds `id`, or -1.
    int ChannelOf(int id) {
        for (int channel = 0; channel < kSoundChannelCount; ++channel) {
            if (manager_.GetDevice().GetChannelSoundId(channel) == id) {
                return channel;
            }
        }
        return -1;
    }
    static constexpr int kX = 512;
    static constexpr int kY = 384;
};

TEST_F(SoundTest, ATwoCopyLimitPerEffectAndNoVoiceTwiceAtOnePlace) {
    const int first = manager_.PlaySoundAt(5, kX, kY, -1, 0);
    const int second = manager_.PlaySoundAt(5, kX, kY, -1, 0);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager_.PlaySoundAt(5, kX, kY, -1, 0), -1) << "a third copy";
    EXPECT_GE(manager_.PlaySoundAt(6, kX, kY, -1, 0), 0) << "another effect";

    // A voice: refused within 99 hundredths of pan of the same voice, heard
    // from another place.
    ASSERT_GE(manager_.PlaySoundAt(31, kX, kY, -1, 0), 0);
    EXPECT_EQ(manager_.PlaySoundAt(31, kX + 1, kY, -1, 0), -1);
    EXPECT_GE(manager_.PlaySoundAt(31, 100, kY, -1, 0), 0);
}

TEST_F(SoundTest, AllChannelsLoopingGivesTheLeastRecentlyUsed) {
    for (int id = 1; id <= kEffectChannelCount; ++id) {
        ASSERT_EQ(manager_.PlaySoundAt(id, kX, kY, -1, 1), id - 1);
    }
    EXPECT_EQ(manager_.GetUseOrder().front(), 0);
    EXPECT_EQ(manager_.PlaySoundAt(20, kX, kY, -1, 0), 0);
    EXPECT_EQ(manager_.GetDevice().GetChannelSoundId(0), 20);
    EXPECT_EQ(manager_.GetUseOrder().back(), 0);
    // Channel 0 plays once now: the next new sound takes it again, the
    // loops stay.
    EXPECT_EQ(manager_.PlaySoundAt(23, kX, kY, -1, 0), 0);
}

TEST_F(SoundTest, TheListeningRectangleReaches102PixelsBeyondTheScreen) {
    // No map view: the whole screen is heard.
    EXPECT_EQ(manager_.PlaySoundAt(7, -103, kY, -1, 0), -1);
    const int left = manager_.PlaySoundAt(7, -102, kY, -1, 0);
    ASSERT_GE(left, 0);
    EXPECT_EQ(Pan(left), -10000);
    EXPECT_EQ(Volume(left), VolumeToDb(50));
    EXPECT_EQ(manager_.PlaySoundAt(8, kX, 768 + 76, -1, 0), -1);
    const int centre = manager_.PlaySoundAt(8, kX, 768 + 75, -1, 0);
    ASSERT_GE(centre, 0);
    EXPECT_EQ(Pan(centre), 0);
    EXPECT_EQ(Volume(centre), 0);

    // A shown map view's rectangle moves it.
    FakeMapView map;
    map.rect = {1000, 0, 2024, 768};
    platform::ScopedService<IMainMapView> useMap(map);
    EXPECT_EQ(manager_.PlaySoundAt(9, 897, kY, -1, 0), -1);
    EXPECT_GE(manager_.PlaySoundAt(9, 898, kY, -1, 0), 0);
}

TEST_F(SoundTest, TheMarchPercentScalesSounds30To47AndReadsBack) {
    manager_.SetVoiceVolume(40);
    EXPECT_EQ(manager_.GetVoiceVolume(), 40);
    const struct {
        int id;
        int percent;
    } cases[] = {{29, 100}, {30, 40}, {47, 40}, {48, 100}};
    for (const auto& c : cases) {
        const int channel = manager_.PlaySoundAt(c.id, kX, kY, -1, 0);
        ASSERT_GE(channel, 0) << c.id;
        EXPECT_EQ(Volume(channel), VolumeToDb(c.percent)) << c.id;
    }
}

TEST_F(SoundTest, AnOwnersLoopOfTheSameGroupIsOnlyMoved) {
    FakeMapView map;
    platform::ScopedService<IMainMapView> useMap(map);
    const int owner = 21 << 16 | 3;
    map.owners[owner] = {100, kY};
    const int channel = manager_.PlaySoundAt(30, 100, kY, owner, 1);
    ASSERT_GE(channel, 0);
    const int panBefore = Pan(channel);
    map.owners[owner] = {900, kY};
    // Voice 31 is of 30's group: the loop follows its owner, still 30.
    EXPECT_EQ(manager_.PlaySoundAt(31, 900, kY, owner, 1), channel);
    EXPECT_EQ(manager_.GetDevice().GetChannelSoundId(channel), 30);
    EXPECT_GT(Pan(channel), panBefore);

    // The owner gone from the map: its sound stops at the next update.
    map.owners.clear();
    manager_.UpdatePositionalSounds(-1);
    EXPECT_FALSE(manager_.IsChannelPlaying(channel));
    EXPECT_TRUE(manager_.GetUseOrder().empty());
}

TEST_F(SoundTest, WithoutAMapViewOwnersHaveNoPlace) {
    const int channel = manager_.PlaySoundAt(12, kX, kY, 20 << 16 | 1, 1);
    ASSERT_GE(channel, 0);
    manager_.UpdatePositionalSound(channel);
    EXPECT_FALSE(manager_.IsChannelPlaying(channel));
}

TEST_F(SoundTest, VoicesTakeTheFirstIdleVoiceChannelElseThe13th) {
    for (const int id : {50, 51, 52, 53}) {
        ASSERT_TRUE(manager_.PlayVoice(id));
    }
    EXPECT_EQ(ChannelOf(51), 14);
    EXPECT_EQ(ChannelOf(52), 15);
    EXPECT_EQ(ChannelOf(53), 13);
    EXPECT_EQ(ChannelOf(50), -1);
}

TEST_F(SoundTest, TheCommandsEffectsPlayOnEffectChannelZero) {
    platform::ScopedService<ISoundEffects> useEffects(manager_.SoundEffects());
    PlaySoundEffect(9);
    EXPECT_EQ(ChannelOf(9), 0);
    EXPECT_FALSE(manager_.IsChannelLoop(0));
    platform::Service<ISoundEffects>::Get().PlaySoundOnChannel(10, 4, true);
    EXPECT_EQ(ChannelOf(10), 4);
    EXPECT_TRUE(manager_.IsChannelLoop(4));
}

TEST_F(SoundTest, SoundVolumeSetsEveryEffectChannelAndTheAmbientLoop) {
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        manager_.PlaySoundOnChannel(channel, channel + 1, 1);
    }
    manager_.PlayAmbientLoop(40, 1);
    ASSERT_TRUE(manager_.PlayVoice(41));
    ASSERT_TRUE(manager_.SetSoundVolume(50));
    for (const int channel : {0, 6, 12, kAmbientChannel}) {
        EXPECT_EQ(Volume(channel), -693) << channel;
    }
    EXPECT_EQ(Volume(ChannelOf(41)), 0) << "voices keep their volume";
    for (int channel = 0; channel < kEffectChannelCount; ++channel) {
        int percent = 0;
        ASSERT_TRUE(manager_.GetChannelVolume(channel, &percent));
        EXPECT_EQ(percent, 50) << channel;
    }
    // The ambient percent is stored too: the next ambient loop plays at it.
    manager_.PlayAmbientLoop(42, 1);
    EXPECT_EQ(Volume(kAmbientChannel), -693);
    // Plain channel plays take the stored percents.
    ASSERT_TRUE(manager_.SetChannelPan(3, 50));
    manager_.PlaySoundOnChannel(3, 44, 0);
    EXPECT_EQ(Volume(3), -693);
    EXPECT_EQ(Pan(3), 693);
    // Only effect channels are the manager's to play on.
    manager_.PlaySoundOnChannel(13, 45, 0);
    manager_.PlaySoundOnChannel(-1, 45, 0);
    EXPECT_EQ(ChannelOf(45), -1);
}

TEST_F(SoundTest, RestoringDropsOneShotsAndPlaysLoopsAsTheyWere) {
    manager_.PlaySoundOnChannel(0, 1, 0);
    manager_.PlaySoundOnChannel(1, 2, 1);
    ASSERT_TRUE(manager_.SetChannelVolume(1, 30));
    manager_.PlaySoundOnChannel(2, 3, 1);
    ASSERT_TRUE(manager_.GetDevice().PauseChannel(2));
    manager_.PlayAmbientLoop(4, 1);
    ASSERT_TRUE(manager_.SetAmbientVolume(20));

    manager_.SaveMediaState(true);
    for (const int channel : {0, 1, 2, kAmbientChannel}) {
        EXPECT_FALSE(manager_.GetDevice().IsChannelPlaying(channel)) << channel;
    }
    manager_.SetChannelVolume(1, 100);
    manager_.RestoreMediaState();

    EXPECT_FALSE(manager_.GetDevice().IsChannelPlaying(0)) << "a one-shot";
    EXPECT_TRUE(manager_.GetDevice().IsChannelPlaying(1));
    EXPECT_TRUE(manager_.IsChannelLoop(1));
    EXPECT_EQ(Volume(1), VolumeToDb(30));
    EXPECT_TRUE(manager_.GetDevice().IsChannelPaused(2));
    EXPECT_EQ(manager_.GetDevice().GetChannelSoundId(2), 3);
    EXPECT_TRUE(manager_.GetDevice().IsChannelPlaying(kAmbientChannel));
    EXPECT_EQ(Volume(kAmbientChannel), VolumeToDb(20));
    int percent = 0;
    ASSERT_TRUE(manager_.GetChannelVolume(1, &percent));
    EXPECT_EQ(percent, 30);
}

TEST_F(SoundTest, LoadedEffectsPlayFromMemoryAndAMissingOneLosesItsFlag) {
    std::filesystem::remove(mediatest::TablePath(data_.path(), EffectFileName(60)));
    const int ids[] = {5, 60, 400, -1};
    EXPECT_FALSE(manager_.LoadEffects(nullptr, 1));
    EXPECT_FALSE(manager_.LoadEffects(ids, -1));
    ASSERT_TRUE(manager_.LoadEffects(ids, 4));
    CSoundDevice& device = manager_.GetDevice();
    EXPECT_TRUE(device.IsCacheLoaded());
    EXPECT_TRUE(device.IsPreloadFlagged(0)) << "set from the start";
    EXPECT_TRUE(device.IsPreloadFlagged(5));
    EXPECT_FALSE(device.IsPreloadFlagged(60));

    // The file is gone; its image in memory still plays.
    std::filesystem::remove(mediatest::TablePath(data_.path(), EffectFileName(5)));
    manager_.PlaySoundOnChannel(0, 5, 0);
    EXPECT_TRUE(manager_.IsChannelPlaying(0));
    ASSERT_TRUE(manager_.FreeEffects());
    manager_.PlaySoundOnChannel(0, 5, 0);
    EXPECT_FALSE(manager_.IsChannelPlaying(0)) << "freed, it is looked for on disk";
}

TEST_F(SoundTest, TheBaseLoopLivesWhileSoundIsOpen) {
    // Effect 0 loops (at the library's silent start volume) with no channel
    // of its own: the only voice of the mix until sound closes.
    EXPECT_EQ(platform::audio::Mixer::Instance().VoiceCount(), 1u);
    ASSERT_TRUE(manager_.StopSound());
    EXPECT_EQ(platform::audio::Mixer::Instance().VoiceCount(), 0u);
    EXPECT_FALSE(manager_.StopSound()) << "already closed";
    manager_.PlaySoundOnChannel(0, 5, 0);
    EXPECT_FALSE(manager_.IsChannelPlaying(0));
    ASSERT_TRUE(manager_.InitSound());
    EXPECT_EQ(platform::audio::Mixer::Instance().VoiceCount(), 1u);
}

// An audio output that cannot open: no device.
class NoOutput : public platform::IAudioOutput {
public:
    bool Open() override { return false; }
};

TEST_F(MediaTest, WithoutAnAudioDeviceSoundIsShownAndSwitchedOff) {
    NoOutput none;
    platform::ScopedService<platform::IAudioOutput> useNone(none);
    options_.Put(GameOption::kPlayBGM, 0);
    options_.Put(GameOption::kPlaySound, 1);
    ASSERT_TRUE(manager_.Attach(kWindow));
    EXPECT_TRUE(manager_.ApplySettings(true));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, FixedTextOf(FixedTextId::kSoundStartFailed));
    EXPECT_EQ(boxes_[0].type, 0x10u) << "the stop icon";
    EXPECT_EQ(options_.Get(GameOption::kPlaySound), 0);
    EXPECT_FALSE(manager_.GetDevice().IsSoundReady());
    // Without boxes only the option changes.
    options_.Put(GameOption::kPlaySound, 1);
    manager_.ApplySettings(false);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(options_.Get(GameOption::kPlaySound), 0);
}

class MusicTest : public MediaTest {
protected:
    void SetUp() override {
        WriteEffect(data_.path(), 0);
        Open(true);
    }
    int Position() {
        int ms = -1;
        EXPECT_TRUE(manager_.GetBgmPosition(&ms));
        return ms;
    }
    // Mixes until the music has played `ms` more. A piece mixed before the
    // decoding thread has filled its voice plays nothing, so the wait is on
    // the position, not on the number of pieces; the thread is given a
    // moment between pieces, and the rounds are bounded so that a music that
    // never moves fails the test instead of hanging it.
    void PlayOn(int ms) {
        const int target = Position() + ms;
        for (int round = 0; round < 100000 && Position() < target; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PullPiece();
        }
    }
};

TEST_F(MusicTest, Track26IsBgm00AndAnotherNumberStopsTheMusic) {
    // Only "BGM_00.WMA" is there: playing anything means it was found.
    ASSERT_TRUE(WriteTrack(data_.path(), 26, 2000));
    ASSERT_TRUE(manager_.PlayBgm(26, 1));
    EXPECT_TRUE(manager_.IsBgmPlaying());
    EXPECT_EQ(manager_.GetMusicId(), 26);
    EXPECT_EQ(manager_.GetDevice().GetMusicRepeat(), 1);

    // The same track and flag: nothing happens (no fade, no new start).
    PlayOn(300);
    const uint32_t before = clock_.NowMs();
    ASSERT_TRUE(manager_.PlayBgm(26, 1));
    EXPECT_EQ(clock_.NowMs(), before);
    EXPECT_GE(Position(), 250);

    ASSERT_TRUE(manager_.PlayBgm(27, 0));
    EXPECT_EQ(manager_.GetMusicId(), -1);
    EXPECT_FALSE(manager_.IsBgmPlaying());
    // 30 fading steps and the silent one, 33 ms each.
    EXPECT_EQ(clock_.NowMs() - before, 31u * 33u);
}

TEST_F(MusicTest, ChangeBgmAnswersThePreviousTrack) {
    ASSERT_TRUE(WriteTrack(data_.path(), 3, 2000));
    EXPECT_EQ(manager_.ChangeBgm(3, 1), -1);
    EXPECT_EQ(manager_.ChangeBgm(27, 0), 3);
    ASSERT_TRUE(manager_.PlayBgm(3, 1));
    // With the music library closed the play fails: the music stops.
    manager_.GetDevice().TermMusic();
    EXPECT_EQ(manager_.ChangeBgm(4, 1), 3);
    EXPECT_EQ(manager_.GetMusicId(), -1);
}

TEST_F(MusicTest, TheRepeatFlagIsThatOfTheTrackPlayedLast) {
    ASSERT_TRUE(WriteTrack(data_.path(), 3, 2000));
    EXPECT_EQ(manager_.GetBgmRepeat(), 0);
    ASSERT_TRUE(manager_.PlayBgm(3, 1));
    EXPECT_EQ(manager_.GetBgmRepeat(), 1);
    // The same track once more without repeating is a new play.
    ASSERT_TRUE(manager_.PlayBgm(3, 0));
    EXPECT_EQ(manager_.GetBgmRepeat(), 0);
    ASSERT_TRUE(manager_.PlayBgm(3, 1));
    ASSERT_TRUE(manager_.StopBgm(1, 0));
    EXPECT_EQ(manager_.GetBgmRepeat(), 0);
    // With no manager the flag is 0 as well.
    EXPECT_EQ(platform::Service<IMediaManager>::Null().GetBgmRepeat(), 0);
}

TEST_F(MusicTest, ALeadInPast214748MsReachesTheLibraryWhole) {
    // 300,000 ms is 3,000,000,000 units of 100 ns: more than 32 bits hold.
    ASSERT_TRUE(WriteTrack(data_.path(), 5, 301000));
    manager_.SetBgmDelay(300000, -1);
    ASSERT_TRUE(manager_.PlayBgm(5, 0));
    EXPECT_NEAR(Position(), 300000, 100);
    // The lead-in was for that play only: played again (repeating now), the
    // track starts at its beginning.
    ASSERT_TRUE(manager_.PlayBgm(5, 1));
    EXPECT_LT(Position(), 100);
}

TEST_F(MusicTest, ASavedTrackResumesWhereItWasAndTheNextStartsAtItsBeginning) {
    ASSERT_TRUE(WriteTrack(data_.path(), 7, 9000));
    // Longer than the saved position, so a lead-in left over would show.
    ASSERT_TRUE(WriteTrack(data_.path(), 8, 9000));
    manager_.SetBgmVolume(80);
    ASSERT_TRUE(manager_.PlayBgm(7, 1));
    PlayOn(5000);
    const int saved = Position();
    EXPECT_NEAR(saved, 5000, 150);
    manager_.SaveMediaState(true);
    EXPECT_FALSE(manager_.IsBgmPlaying());
    manager_.SetBgmVolume(100);

    manager_.RestoreMediaState();
    EXPECT_TRUE(manager_.IsBgmPlaying());
    EXPECT_EQ(manager_.GetMusicId(), 7);
    EXPECT_NEAR(Position(), saved, 100);
    int percent = 0;
    ASSERT_TRUE(manager_.GetBgmVolume(&percent));
    EXPECT_EQ(percent, 80);
    int volume = 0;
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, VolumeToDb(80));

    ASSERT_TRUE(manager_.PlayBgm(8, 1));
    EXPECT_LT(Position(), 100);
}

// A clock whose sleeps note the music's level.
class LevelClock : public platform::FakeClock {
public:
    void SleepMs(uint32_t ms) override {
        int level = 1;
        WmaAudioGetVolume(&level);
        levels.push_back(level);
        FakeClock::SleepMs(ms);
    }
    std::vector<int> levels;
};

TEST_F(MusicTest, FadingDownSilentMusicStaysSilent) {
    ASSERT_TRUE(WriteTrack(data_.path(), 9, 2000));
    ASSERT_TRUE(manager_.PlayBgm(9, 1));
    manager_.SetBgmVolume(0);
    LevelClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    manager_.FadeBgmDown(30, -10000);
    EXPECT_EQ(clock.levels, std::vector<int>(30, -10000));
    int volume = 0;
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, -10000);
    EXPECT_TRUE(manager_.IsBgmPlaying()) << "a fade down leaves it playing";

    // From full volume the fade falls to the floor and back up again.
    manager_.SetBgmVolume(100);
    clock.levels.clear();
    manager_.FadeBgmDown(30, -3000);
    ASSERT_EQ(clock.levels.size(), 30u);
    EXPECT_TRUE(std::is_sorted(clock.levels.rbegin(), clock.levels.rend()));
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, -3000);
    clock.levels.clear();
    manager_.FadeBgmUp(30, 100);
    ASSERT_EQ(clock.levels.size(), 31u);
    EXPECT_TRUE(std::is_sorted(clock.levels.begin(), clock.levels.end()));
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, 0);
}

TEST_F(MusicTest, AnInactiveApplicationHearsNoMusic) {
    ASSERT_TRUE(WriteTrack(data_.path(), 10, 2000));
    ASSERT_TRUE(manager_.PlayBgm(10, 1));
    manager_.SetBgmVolume(70);
    manager_.OnActivateApp(false);
    int volume = 0;
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, -10000);
    manager_.SetBgmVolume(60);
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, -10000);
    manager_.OnActivateApp(true);
    ASSERT_EQ(WmaAudioGetVolume(&volume), 1);
    EXPECT_EQ(volume, VolumeToDb(60));
}

}  // namespace
