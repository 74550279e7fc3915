#pragma once
// The player's hand for order-dialog tests: a script of steps run from the
// pump pass of whichever modal loop runs (the order dialog's, the number
// entry's, a pick list's, a question's), each taken once the dialog it
// needs runs. Clicks, keys and digits reach the program as SDL input, as a
// player gives them: the pointer moves over an item's centre and the
// button goes down and up there.
//
// A dialog is acted on from its second pass, once it has taken an idle
// step. A step whose item does not exist fails the test and cancels the dialog.
// A step that waits longer than kPassLimit passes for its dialog, a step
// that acts that many times without finishing, or a dialog still running
// that long after the last step, fails the test and the dialog is
// cancelled, so that the run ends and the test reports it. Dialogs that run
// kRunawayPasses passes with no step taken (a loop that shows a dialog again
// and again, or one the cancel does not end), or kQuitPassLimit passes after
// the script's quit (a loop that shows a dialog again at each quit, which
// ends it at its first pass), fail the test and leave every loop through
// fixtures::LoopBound's exception.
//
//   ordertest::OrderScript script;
//   script.Click<COrderKounyuuDlg>(1001)
//         .EnterNumber(25)
//         .Click<COrderKounyuuDlg>(COrderDlg::kExecuteId);
//   phase->OnMenuCommand(10000 + 6);
//   RunUntilBack();
//   EXPECT_TRUE(script.Done());

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/pump_pass_hook.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/wnd.h"
#include "game/world/records/data_list.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/loop_bound.h"
#include "tests/framework/item_points.h"
#include "tests/framework/sdl_events.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace ordertest {

// The game dialog whose modal loop runs now: the active one, or the
// topmost plain window of a dialog without the pop-up style.
inline CKeldDlg* RunningDialog() {
    auto* dialog = dynamic_cast<CKeldDlg*>(CWnd::FromHandle(VwGetActiveWindow()));
    if (dialog == nullptr) {
        dialog = dynamic_cast<CKeldDlg*>(
            CWnd::FromHandle(VwFindTopWindowOfKind(VwGetMainWindow(), 0, 0, 1)));
    }
    return dialog != nullptr && dialog->IsInModalLoop() ? dialog : nullptr;
}

inline Uint32 MainWindowId() {
    return keldtest::MainSdlWindowId();
}

inline void PushPointer(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = MainWindowId();
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The pointer moves to a screen point and a button (the left one unless
// told) goes down and up.
inline void PushClickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    PushPointer(x, y);
    keldtest::PushClick(x, y, button);
}

inline void PushKeyPress(SDL_Keycode key, SDL_Scancode scancode) {
    keldtest::PushKey(key, scancode);
}

// The screen point a click on the item takes: the centre of the part of
// its object that takes the pointer. False when the dialog has no such
// item or none of it takes the pointer.
inline bool ItemPoint(CKeldDlg& dialog, int id, int* x, int* y) {
    CVisualObject* item = dialog.GetItemVisual(id);
    if (item == nullptr) {
        return false;
    }
    const DibRect hit = PointerArea(*item);
    if (hit.left > hit.right) {
        return false;
    }
    const auto [dx, dy] = ScreenOffset(*item);
    *x = (hit.left + hit.right) / 2 + dx;
    *y = (hit.top + hit.bottom) / 2 + dy;
    return true;
}

class OrderScript {
public:
    // Passes a step may wait for its dialog, and a dialog may run after
    // the last step; far more than any dialog needs to come up or to end.
    static constexpr int kPassLimit = 5000;
    // Passes a dialog runs before a step acts on it.
    static constexpr int kSettlePasses = 2;
    // Passes of running dialogs without a step taken, past which the run is
    // broken off: the cancel at kPassLimit has not ended it.
    static constexpr long kRunawayPasses = 2L * kPassLimit;
    // Passes after the script's quit, past which the run is broken off: the
    // quit ends each loop at its first pass, so the passes left are as many
    // as the loops that run, while a loop that shows a dialog again at each
    // quit runs a pass per dialog.
    static constexpr long kQuitPassLimit = 50;

    // What a step does on the running dialog: true when it is done, false
    // to act again at a later pass (one input at a time).
    using Act = std::function<bool(CKeldDlg&)>;

    OrderScript() {
        previous_ = VwSetPumpPassHook([this] { OnPass(); });
    }
    ~OrderScript() {
        VwSetPumpPassHook(std::move(previous_));
        // A failed or broken-off script has said why it stopped.
        if (!failed_ && std::uncaught_exceptions() == 0) {
            EXPECT_TRUE(Done()) << "steps left untaken from: " << NextName();
        }
    }
    OrderScript(const OrderScript&) = delete;
    OrderScript& operator=(const OrderScript&) = delete;

    // A step on a running dialog of class D.
    template <class D>
    OrderScript& On(std::string name, std::function<bool(D&)> act) {
        steps_.push_back(
            {std::move(name),
             [act = std::move(act)](CKeldDlg& dialog) { return act(dynamic_cast<D&>(dialog)); },
             [](CKeldDlg& dialog) { return dynamic_cast<D*>(&dialog) != nullptr; }});
        return *this;
    }
    // Looks at a running dialog of class D without input.
    template <class D>
    OrderScript& Check(std::string name, std::function<void(D&)> look) {
        return On<D>(std::move(name), [look = std::move(look)](D& dialog) {
            look(dialog);
            return true;
        });
    }
    // Clicks item |id| of a running dialog of class D.
    template <class D = CKeldDlg>
    OrderScript& Click(int id) {
        return On<D>("click " + std::to_string(id) + " of " + typeid(D).name(),
                     [this, id](D& dialog) {
                         ClickItem(dialog, id);
                         return true;
                     });
    }
    // A key pressed and let go on a running dialog of class D.
    template <class D = CKeldDlg>
    OrderScript& Key(SDL_Keycode key, SDL_Scancode scancode) {
        return On<D>("key " + std::to_string(key), [key, scancode](D&) {
            PushKeyPress(key, scancode);
            return true;
        });
    }
    template <class D = CKeldDlg>
    OrderScript& Escape() {
        return Key<D>(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
    // In the number entry: clears the value, clicks the digits of |value|
    // (0 or more) and OK.
    OrderScript& EnterNumber(int value) {
        std::vector<int> ids{CCalcDlg::kClear};
        for (const char digit : std::to_string(value)) {
            ids.push_back(CCalcDlg::kDigit0 + (digit - '0'));
        }
        ids.push_back(CCalcDlg::kOk);
        auto next = std::make_shared<std::size_t>(0);
        return On<CCalcDlg>("enter " + std::to_string(value), [this, ids, next](CCalcDlg& entry) {
            ClickItem(entry, ids[(*next)++]);
            return *next == ids.size();
        });
    }
    // The player quits the program while a dialog of class D runs: the quit
    // ends every loop and stays queued for the program's own.
    template <class D = CKeldDlg>
    OrderScript& Quit(std::string name = "quit") {
        return On<D>(std::move(name), [this](D&) {
            PostQuit();
            return true;
        });
    }
    // Posts the quit from a step of the script's own.
    void PostQuit() {
        VwPostQuitMessage(0);
        quitPosted_ = true;
    }
    // In the number entry: its cancel.
    OrderScript& CancelNumber() { return Click<CCalcDlg>(CCalcDlg::kCancel); }
    // In a pick list: checks each record's row that is not checked yet, then
    // OK. A record the list does not show fails.
    OrderScript& PickRows(std::vector<CGameData*> records) {
        return On<CKeldListDlg>("pick rows", [this, records](CKeldListDlg& list) {
            CKeldDataList chosen;
            list.GetSelection(chosen, 1);
            for (CGameData* record : records) {
                if (chosen.Contains(record) != 0) {
                    continue;
                }
                ClickRow(list, record);
                return false;
            }
            ClickItem(list, CKeldListDlg::kOkId);
            return true;
        });
    }

    bool Done() const { return next_ == steps_.size(); }
    // Steps taken so far.
    std::size_t Taken() const { return next_; }

    // Clicks an item of the dialog; a missing one fails and cancels it.
    void ClickItem(CKeldDlg& dialog, int id) {
        int x = 0;
        int y = 0;
        if (!ItemPoint(dialog, id, &x, &y)) {
            Fail(dialog, "no item " + std::to_string(id) + " to click in " + typeid(dialog).name());
            return;
        }
        PushClickAt(x, y);
    }

private:
    struct Step {
        std::string name;
        Act act;
        std::function<bool(CKeldDlg&)> ready;
    };

    std::string NextName() const { return Done() ? std::string() : steps_[next_].name; }

    void Fail(CKeldDlg& dialog, const std::string& why) {
        ADD_FAILURE() << why;
        failed_ = true;
        dialog.EndModalLoop(2);
    }

    // The row's line (its check box where the list has a check column),
    // scrolled into view first when it lies outside.
    void ClickRow(CKeldListDlg& list, CGameData* record) {
        int row = -1;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            if (list.GetRows().GetRecord(i) == record) {
                row = i;
                break;
            }
        }
        if (row < 0) {
            Fail(list, "the pick list shows no row of the record");
            return;
        }
        const int line = row - list.GetRowRange().GetFirst();
        if (line < 0 || line >= list.GetShownLineCount()) {
            Fail(list, "the record's row lies outside the shown lines");
            return;
        }
        ClickItem(list, (list.HasCheckColumn() ? CGameListDlg::kFirstCheckBoxId
                                               : CGameListDlg::kFirstLineId) +
                            line);
    }

    void OnPass() {
        if (quitPosted_) {
            afterQuit_.Round();
        }
        CKeldDlg* dialog = RunningDialog();
        // A window of its own tells a new dialog from an earlier one that
        // stood at the same address.
        const platform::Hwnd window = dialog != nullptr ? dialog->GetSafeHwnd() : 0;
        if (dialog != seen_ || window != seenWindow_) {
            seen_ = dialog;
            seenWindow_ = window;
            passesOn_ = 0;
        }
        if (dialog == nullptr) {
            return;
        }
        runaway_.Round();
        // A dialog is acted on once it has taken an idle step: what it sets
        // up there (explanations, a frame) stands by then.
        if (++passesOn_ < kSettlePasses) {
            return;
        }
        if (failed_ || Done()) {
            // A dialog the script leaves running would hold the test.
            if (++waited_ > kPassLimit) {
                ADD_FAILURE() << typeid(*dialog).name() << " still runs after the script";
                waited_ = 0;
                dialog->EndModalLoop(2);
            }
            return;
        }
        Step& step = steps_[next_];
        if (!step.ready(*dialog)) {
            if (++waited_ > kPassLimit) {
                Fail(*dialog, "the step waited in vain: " + step.name + " (running " +
                                  typeid(*dialog).name() + ")");
                waited_ = 0;
            }
            return;
        }
        // The step counts as taken before it acts: its input may open a
        // modal loop whose passes take the next steps.
        const std::size_t index = next_;
        ++next_;
        quitPosted_ = false;
        afterQuit_.Restart();
        if (step.act(*dialog) || failed_) {
            waited_ = 0;
            runaway_.Restart();
            return;
        }
        // A step that acts again and again without finishing (a row that
        // never takes its check) is bounded like one that waits.
        next_ = index;
        if (++waited_ > kPassLimit) {
            Fail(*dialog, "the step never finished: " + step.name + " (running " +
                              typeid(*dialog).name() + ")");
            waited_ = 0;
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool failed_ = false;
    CKeldDlg* seen_ = nullptr;
    platform::Hwnd seenWindow_ = 0;
    int passesOn_ = 0;
    fixtures::LoopBound runaway_{"order dialogs running with no step taken", kRunawayPasses};
    bool quitPosted_ = false;
    fixtures::LoopBound afterQuit_{"loops running after the quit", kQuitPassLimit};
    VwPumpPassHook previous_;
};

}  // namespace ordertest
