// The options dialog with recorders for the options, the music and the map
// screen, run modally on SDL's dummy video driver and driven from its idle
// step.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/message_recorders.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/kankyou_dlg.h"

using keldtest::KeldDlgTest;
using keldtest::Scripted;
using msgtest::CallList;
using platform::ScopedService;

namespace {

// Options whose writes to the profile are noted.
class SavedOptions : public fixtures::MemoryOptions {
public:
    explicit SavedOptions(CallList& calls) : calls_(calls) {}
    // Notes the call and reports success without calling the base class.
    bool Save() override {
        calls_.push_back("Save");
        return true;
    }

private:
    // All recorders write to the one list of the fixture, so a test can check the order of calls
    // across them.
    CallList& calls_;
};

class MusicRecorder : public CNullMediaManager {
public:
    explicit MusicRecorder(CallList& calls) : calls_(calls) {}
    // std::to_string turns the flag into 0 or 1, so "ApplySettings 0" means that showErrors was
    // false.
    bool ApplySettings(bool showErrors) override {
        calls_.push_back("ApplySettings " + std::to_string(showErrors));
        return true;
    }
    bool StopBgm(int steps, int floorPercent) override {
        calls_.push_back("StopBgm " + std::to_string(steps) + " " + std::to_string(floorPercent));
        return true;
    }

private:
    CallList& calls_;
};

using Dlg = CKankyouDlg;

// Member order matters. The list comes first because the recorders keep references to it, and the
// scoped services come last so that they are destroyed before the options and music objects they
// were given.
class KankyouDlgTest : public KeldDlgTest {
protected:
    CallList calls_;
    SavedOptions options_{calls_};
    MusicRecorder media_{calls_};
    msgtest::MapScreenRecorder map_{calls_};
    ScopedService<IGameOptions> installOptions_{options_};
    ScopedService<IMediaManager> installMedia_{media_};
};

TEST_F(KankyouDlgTest, TheRadiosFollowTheOptions) {
    struct Case {
        int speed;
        int report;
        int music;
        int sound;
        // One checked radio for each of the four rows; every other radio must be unchecked.
        int checked[4];
    };
    // Speed 0 is fast and 1 is normal, so the stored value does not follow the order of the names.
    // The last case stores 2 for music and 3 for sound to show that values other than 1 also count
    // as on.
    const Case cases[] = {
        {0, 0, 1, 0, {Dlg::kSpeedFast, Dlg::kLogOff, Dlg::kMusicOn, Dlg::kSoundOff}},
        {1, 1, 0, 1, {Dlg::kSpeedNormal, Dlg::kLogSummary, Dlg::kMusicOff, Dlg::kSoundOn}},
        {2, 2, 2, 3, {Dlg::kSpeedPause, Dlg::kLogDetail, Dlg::kMusicOn, Dlg::kSoundOn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        options_.Put(GameOption::kMessageSpeed, c.speed);
        options_.Put(GameOption::kGameReport, c.report);
        options_.Put(GameOption::kPlayBGM, c.music);
        options_.Put(GameOption::kPlaySound, c.sound);
        Scripted<Dlg> dialog;
        dialog.script.push_back([&](auto& d) {
            // Relies on the radio ids running without gaps from kSpeedNormal to kSoundOff.
            for (int id = Dlg::kSpeedNormal; id <= Dlg::kSoundOff; ++id) {
                const bool expected = std::find(std::begin(c.checked), std::end(c.checked), id) !=
                                      std::end(c.checked);
                EXPECT_EQ(d.IsItemChecked(id) != 0, expected) << id;
            }
            // Ends the modal run with 0, a result distinct from the 1 of execute and the 2 of
            // cancel in the other tests.
            d.EndModalLoop(0);
        });
        EXPECT_EQ(dialog.DoModal(), 0);
    }
}

TEST_F(KankyouDlgTest, MusicOffThenCancelTurnsTheSeasonalMusicOnAgain) {
    options_.Put(GameOption::kPlayBGM, 1);
    options_.Put(GameOption::kMessageSpeed, 1);
    Scripted<Dlg> dialog;
    dialog.script.push_back([&](auto& d) {
        // The music choice takes effect at once, before the dialog closes, which is why cancel has
        // something to undo.
        d.NotifyCommand(Dlg::kMusicOff);
        EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 0);
        // A choice of another row is dropped by the cancel.
        d.CheckItem(Dlg::kSpeedPause);
        d.NotifyCommand(Dlg::kAbortId);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    // The first two calls come from switching off, the last two from the cancel. Music is stopped
    // before the settings are applied, but started only after them. No "Save" appears, so a cancel
    // leaves the profile alone.
    EXPECT_EQ(calls_,
              (CallList{"StopBgm 30 0", "ApplySettings 0", "ApplySettings 0", "PlaySeasonBgm"}));
    EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 1);
    EXPECT_EQ(options_.Get(GameOption::kMessageSpeed), 1);
}

TEST_F(KankyouDlgTest, PauseWithExecuteStoresTheSpeedAndWritesEveryOption) {
    options_.Put(GameOption::kMessageSpeed, 0);
    options_.Put(GameOption::kGameReport, 2);
    options_.Put(GameOption::kPlaySound, 1);
    // An option the dialog does not show goes to the profile unchanged.
    options_.Put(GameOption::kJumpList, 1);
    Scripted<Dlg> dialog;
    dialog.script.push_back([&](auto& d) {
        // The choices are only checked, with no command sent for them, so execute has to read the
        // radios itself.
        d.CheckItem(Dlg::kSpeedPause);
        d.CheckItem(Dlg::kLogSummary);
        d.CheckItem(Dlg::kSoundOff);
        d.NotifyCommand(Dlg::kExecuteId);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(options_.Get(GameOption::kMessageSpeed), 2);
    EXPECT_EQ(options_.Get(GameOption::kGameReport), 1);
    EXPECT_EQ(options_.Get(GameOption::kPlaySound), 0);
    EXPECT_EQ(options_.Get(GameOption::kJumpList), 1);
    // One save covers all the options and follows the applying of the settings. The music row was
    // not touched, so no call stops or starts the music.
    EXPECT_EQ(calls_, (CallList{"ApplySettings 0", "Save"}));
}

TEST_F(KankyouDlgTest, ExecuteStoresTheValueOfEachRowsCheckedChoice) {
    struct Case {
        int speedChoice;
        int speed;
        int logChoice;
        int report;
        int soundChoice;
        int sound;
    };
    const Case cases[] = {
        {Dlg::kSpeedNormal, 1, Dlg::kLogOff, 0, Dlg::kSoundOn, 1},
        {Dlg::kSpeedFast, 0, Dlg::kLogDetail, 2, Dlg::kSoundOff, 0},
        {Dlg::kSpeedPause, 2, Dlg::kLogSummary, 1, Dlg::kSoundOn, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedChoice);
        // Every stored value differs from the one the case chooses.
        options_.Put(GameOption::kMessageSpeed, (c.speed + 1) % 3);
        // Adding 1 modulo 3 stays within 0 to 2 and never gives the same value back: a report of 2
        // starts as 0, and 0 starts as 1. A row that execute failed to store would therefore show
        // up below.
        options_.Put(GameOption::kGameReport, (c.report + 1) % 3);
        options_.Put(GameOption::kPlaySound, 1 - c.sound);
        Scripted<Dlg> dialog;
        dialog.script.push_back([&](auto& d) {
            for (const int id : {c.speedChoice, c.logChoice, c.soundChoice}) {
                d.CheckItem(id);
            }
            d.NotifyCommand(Dlg::kExecuteId);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(options_.Get(GameOption::kMessageSpeed), c.speed);
        EXPECT_EQ(options_.Get(GameOption::kGameReport), c.report);
        EXPECT_EQ(options_.Get(GameOption::kPlaySound), c.sound);
    }
}

// The mirror of the cancel test above: music starts off, is switched on in the dialog, and the
// close button must give the same result 2 as the abort button.
TEST_F(KankyouDlgTest, TheCloseButtonCancelsAndPutsQuietMusicBack) {
    options_.Put(GameOption::kPlayBGM, 0);
    Scripted<Dlg> dialog;
    dialog.script.push_back([&](auto& d) {
        d.NotifyCommand(Dlg::kMusicOn);
        EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 1);
        d.NotifyCommand(Dlg::kCloseId);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    // Switching on applies the settings and then starts the seasonal music; closing fades through
    // the same "StopBgm 30 0" call as a direct switch to off, then applies the restored setting.
    EXPECT_EQ(calls_,
              (CallList{"ApplySettings 0", "PlaySeasonBgm", "StopBgm 30 0", "ApplySettings 0"}));
    EXPECT_EQ(options_.Get(GameOption::kPlayBGM), 0);
}

}  // namespace
