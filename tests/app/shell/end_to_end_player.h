// The harness of the end-to-end tests: a player's script of steps taken
// at the program's pump passes, the clock the program reads, and the
// clicks a player makes.

#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/wnd.h"
#include "platform/clock.h"
#include "tests/fixtures/loop_bound.h"
#include "ui/dialogs/keld_dlg.h"

class CGameRootProcess;
class CVOWindow;

namespace apptest {

// Passes a step may wait for its screen before the script gives up; far
// more than any screen takes to come.
constexpr int kPassLimit = 20000;
// Passes a screen must stay in place before the script acts on it: its
// first frames are drawn by then.
constexpr int kSettlePasses = 4;
// Passes the program may take to end once the script has taken its last
// step: a program ends at the first pass or the next (the close waits for
// the logo without pumping), and a run loop that ignores the quit fails
// its test within a second.
constexpr long kPassesAfterScript = 1000;

// Time moves a millisecond at each reading (or every |readingsPerMs|
// readings); a probe may look at the program while a process waits for time
// without pumping (the logo at the close). Only the thread that made the
// clock moves it: the music's worker sleeps on it through its fades, and had
// those sleeps moved the time, a play would take a different course from one
// run to the next as the two threads met.
class ProbeClock : public platform::Clock {
public:
    std::uint32_t NowMs() const override {
        if (!OnOwnThread()) {
            return now_;
        }
        if (probe) {
            probe();
        }
        if (++readings_ % readingsPerMs == 0) {
            return ++now_;
        }
        return now_;
    }
    void SleepMs(std::uint32_t ms) override {
        if (OnOwnThread()) {
            now_ += ms;
        } else {
            // Another thread's sleep does not move the play's time: a
            // millisecond of real time stands for it, so the thread gives up
            // the processor and the play is not held up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::function<void()> probe;
    // A frame of the map reads the clock some 140 times, once for each
    // moving object and more: at a millisecond a reading it outlasts the
    // frame period, and the map then draws a frame at every pass while the
    // computer forces think. A run that plays their turns reads four times
    // to the millisecond, so that a frame takes a third of its period.
    std::uint32_t readingsPerMs = 1;

private:
    bool OnOwnThread() const { return std::this_thread::get_id() == owner_; }

    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::uint32_t readings_ = 0;
    mutable std::atomic<std::uint32_t> now_{100000};
};

// A window that comes while the map plays the days, clicked once when it
// has stood its first frames: the player reads, then clicks.
class OnceClick {
public:
    // True at the pass the window standing now is to be clicked.
    bool Due(const CWnd* standing) {
        if (standing == nullptr || standing == clicked_) {
            passes_ = 0;
            if (standing == nullptr) {
                clicked_ = nullptr;
            }
            return false;
        }
        if (++passes_ < kSettlePasses) {
            return false;
        }
        clicked_ = standing;
        passes_ = 0;
        return true;
    }

private:
    const CWnd* clicked_ = nullptr;
    int passes_ = 0;
};

// What may come up while a step waits for its screen, and how the player
// answers it; a step declares what it expects on its way, and anything else
// keeps it waiting until the test fails.
enum OnTheWay : unsigned {
    // A narration or a person's words (never a duel's line, which the duel's
    // watch moves on): read, then moved on with Enter.
    kNarrations = 1,
    // A free person a search party found, offered to the player: let go.
    kFoundPerson = 2,
    // A question put on the road: its last choice.
    kLastChoice = 4,
};

// A step of the player: what must be on the screen, then what to do there.
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
    int settle;
    unsigned onTheWay = 0;
};

// The steps in order, one taken at the pass its screen has stood still
// long enough. A step may open a modal loop; the passes of that loop take
// the steps that follow. A step may add steps, after those added before:
// a play whose turns depend on what the screen shows adds each turn's
// steps when it sees that turn.
class Player {
public:
    // |settle| passes with |ready| true (and no fade running when more
    // than one) before |act|: a screen waits for its first frames, a game
    // mode is acted on at the first pass it is seen, before its process
    // takes a step.
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act,
             int settle = kSettlePasses) {
        steps_.push_back({std::move(name), std::move(ready), std::move(act), settle});
    }
    // |what| (of OnTheWay) may come up while the step added last waits.
    void Meets(unsigned what) { steps_.back().onTheWay |= what; }
    // The pass hook.
    void OnPass() {
        if (gaveUp_ || next_ >= steps_.size()) {
            // The program ends soon after its last step, or after the quit
            // of a script that gave up; one that goes on past the bound fails
            // its test instead of hanging it.
            afterScript_.Round();
            return;
        }
        const Step& step = steps_[next_];
        if (!step.ready() || (step.settle > 1 && GetFadeState() != kFadeNone)) {
            settled_ = 0;
            AnswerOnTheWay(step.onTheWay);
            if (++waited_ > kPassLimit) {
                gaveUp_ = true;
                ADD_FAILURE() << "the script waited in vain for: " << step.name << " (" << Screen()
                              << ")";
                VwPostQuitMessage(1);
            }
            return;
        }
        if (++settled_ < step.settle) {
            return;
        }
        waited_ = 0;
        settled_ = 0;
        taken_.push_back(step.name);
        // The act may add the steps that follow it, which moves the list.
        const std::function<void()> act = step.act;
        ++next_;
        act();
    }
    bool Done() const { return next_ == steps_.size(); }
    const std::vector<std::string>& Taken() const { return taken_; }
    // What the screen shows, for a failure's message.
    static std::string Screen();
    // Answers what stands of |onTheWay| once it has stood its first frames:
    // declined, as a player who wants none of it would, and a narration
    // (the silent audio never ends its music) read on.
    void AnswerOnTheWay(unsigned onTheWay);

private:
    std::vector<Step> steps_;
    std::vector<std::string> taken_;
    std::size_t next_ = 0;
    int waited_ = 0;
    int settled_ = 0;
    OnceClick answer_;
    bool gaveUp_ = false;
    fixtures::LoopBound afterScript_{"the program running after the script's end",
                                     kPassesAfterScript};
};

// The modal dialog in front; null when none.
CKeldDlg* ActiveDialog();

template <class D>
D* Active() {
    return dynamic_cast<D*>(ActiveDialog());
}

// The layout record of the dialog; 0 for none.
std::uint32_t LayoutOf(const CKeldDlg* dialog);
// The dialog in front has the layout.
bool Showing(std::uint32_t layout);

// The game's root process; null before the document has one.
CGameRootProcess* Root();
// The root plays a game.
bool Playing();
// The view in the document's first pane; null when none.
CVOWindow* FirstPane();

template <class View>
bool PaneIs() {
    return dynamic_cast<View*>(FirstPane()) != nullptr;
}

// The point is on the screen.
bool OnScreen(int x, int y);
// The pointer moves to a point and clicks there. Every click of these tests
// is one a player could make: a point off the screen fails the test instead
// of reaching the game.
void PushScreenClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
// The pointer moves over the item and clicks it at its centre: the centre
// of the part of its sprite that takes the pointer (a button's strip of
// looks takes it on the look shown).
void Click(CKeldDlg& dialog, int id);
// The pointer clicks the middle of the item's place, where a button shows
// its caption; the button must take the pointer there.
void ClickCaption(CKeldDlg& dialog, int id);
void ClickScreen(int x, int y);
// Text typed, as the system reports it.
void PushText(const char* utf8);
// The window's close box, as the system reports it.
void PushCloseBox();

}  // namespace apptest
