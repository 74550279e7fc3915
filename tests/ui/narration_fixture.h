/*
 * The clock and the media manager write to one vector owned by the fixture, so the place of a
 * "Sleep" line among the media lines shows when a window waited. The media manager answers from
 * public fields that a test may set before or during a run. Scripted windows take one step per
 * idle call, which lets a test act while the modal loop holds control.
 */
#pragma once
// Narration windows over the running test application: a fake clock whose
// sleeps are noted, the options in memory, and a media manager that notes
// what the windows ask of it in one log with the sleeps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "tests/fixtures/bounded_fake_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/dialogs/narration_dlg.h"

namespace narrationtest {

using Log = std::vector<std::string>;

inline std::string Entry(const char* name, int a) {
    return std::string(name) + " " + std::to_string(a);
}
// Extends the one-number form: ("PlayBgm", 5, 1) becomes "PlayBgm 5 1".
inline std::string Entry(const char* name, int a, int b) {
    return Entry(name, a) + " " + std::to_string(b);
}

class LoggingClock : public fixtures::BoundedFakeClock {
public:
    explicit LoggingClock(Log& log) : log_(log) {}
    void SleepMs(std::uint32_t ms) override {
        // The modal loop's own 1 ms naps are not what is asked about.
        if (ms > 1) {
            log_.push_back(Entry("Sleep", static_cast<int>(ms)));
        }
        // Every sleep reaches the base clock, including those left out of the log, and a logged
        // one is noted before the base sees it.
        BoundedFakeClock::SleepMs(ms);
    }

private:
    Log& log_;
};

class MediaLog : public CNullMediaManager {
public:
    explicit MediaLog(Log& log) : log_(log) {}

    bool PlayBgm(int id, int repeat) override {
        log_.push_back(Entry("PlayBgm", id, repeat));
        return true;
    }
    // Returns the scripted previous track and does not remember id: by default ChangeBgm(12, 1)
    // logs "ChangeBgm 12 1", sets playing and returns 9, and so does the next change.
    int ChangeBgm(int id, int repeat) override {
        log_.push_back(Entry("ChangeBgm", id, repeat));
        playing = changedMusicPlays;
        return previousTrack;
    }
    // Leaves no line, so the number of times a window polls it does not affect the expected log.
    bool IsBgmPlaying() override { return playing; }
    void SetBgmVolume(int percent) override { log_.push_back(Entry("SetBgmVolume", percent)); }
    // Reports the test's field, which SetBgmVolume and the fades do not change; it stays 70 until
    // a test sets it.
    bool GetBgmVolume(int* percent) override {
        log_.push_back("GetBgmVolume");
        *percent = volume;
        return true;
    }
    void FadeBgmDown(int steps, int floor) override {
        log_.push_back(Entry("FadeBgmDown", steps, floor));
    }
    void FadeBgmUp(int steps, int target) override {
        log_.push_back(Entry("FadeBgmUp", steps, target));
    }
    bool GetBgmPosition(int* ms) override {
        log_.push_back("GetBgmPosition");
        *ms = position;
        return true;
    }
    int GetBgmRepeat() override {
        log_.push_back("GetBgmRepeat");
        return repeat;
    }
    void SetBgmDelay(int leadIn, int tail) override {
        log_.push_back(Entry("SetBgmDelay", leadIn, tail));
    }
    bool SaveSoundState(CSoundSnapshot* snapshot) override {
        log_.push_back("SaveSoundState");
        snapshot->valid = 1;
        // Marks the snapshot with savedLoop on channel 4. RestoreSoundState logs what it finds
        // there, so "RestoreSoundState 42" shows that the saved state was handed back.
        snapshot->channels[4].soundId = savedLoop;
        return true;
    }
    bool RestoreSoundState(const CSoundSnapshot& snapshot) override {
        log_.push_back(Entry("RestoreSoundState", snapshot.channels[4].soundId));
        return true;
    }
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        log_.push_back(Entry("PlaySoundOnChannel", channel, id) + " " + std::to_string(loop));
    }
    bool SetSoundVolume(int percent) override {
        log_.push_back(Entry("SetSoundVolume", percent));
        return true;
    }
    bool PlayVoice(int id) override {
        log_.push_back(Entry("PlayVoice", id));
        // Runs inside the call and after its line is logged, so whatever the hook logs follows
        // "PlayVoice".
        if (onVoice) {
            onVoice();
        }
        return true;
    }
    void StopAllSounds() override { log_.push_back("StopAllSounds"); }

    bool playing = false;
    // A track ChangeBgm starts plays until the test says otherwise.
    bool changedMusicPlays = true;
    int previousTrack = 9;
    int position = 1234;
    int volume = 70;
    int repeat = 1;
    int savedLoop = 42;
    std::function<void()> onVoice;

private:
    Log& log_;
};

// A narration run modally, with a script run from its idle steps.
class ScriptedNarration : public CNarrationDlg {
public:
    using CNarrationDlg::CNarrationDlg;
    void OnIdle() override {
        ++idles;
        // The idle limit counts only once the script is empty, but idles runs from the start of
        // the window, so a long script uses up part of it.
        if (!script.empty()) {
            auto step = std::move(script.front());
            // The step is moved out and erased before it runs, so it may itself add steps to the
            // vector without invalidating the one being executed.
            script.erase(script.begin());
            step(*this);
        } else if (idles > kIdleLimit) {
            // A script that never ends the run fails its test, not the run.
            EndModalLoop(-2);
        }
        CNarrationDlg::OnIdle();
    }
    static constexpr int kIdleLimit = 20000;
    std::vector<std::function<void(ScriptedNarration&)>> script;
    int idles = 0;
};

// Members are built in the order declared: the log before the clock and the media manager that
// refer to it, and the service registrations last. Teardown reverses this, so the services are
// withdrawn while their objects still exist.
class NarrationTest : public keldtest::KeldDlgTest {
protected:
    void SetSpeed(int speed) { options_.Put(GameOption::kMessageSpeed, speed); }

    Log log_;
    LoggingClock clock_{log_};
    MediaLog media_{log_};
    fixtures::MemoryOptions options_;

private:
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    platform::ScopedService<IMediaManager> mediaUse_{media_};
    platform::ScopedService<IGameOptions> optionsUse_{options_};
};

}  // namespace narrationtest
