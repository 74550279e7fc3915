#pragma once
// Dialogs that code under test opens and runs modally itself, driven by a
// timer: each tick runs the next step on the game dialog that is running,
// once a dialog of the step's class runs. A run its script leaves going is
// ended (with 2) a while after the last step taken, so that it fails its
// test and not the whole run.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "framework/virtual_window.h"
#include "framework/wnd.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/dialogs/keld_dlg.h"

namespace modalsteps {

// False while the running dialog is not the step's.
using Step = std::function<bool(CKeldDlg&)>;

inline std::deque<Step>& Steps() {
    static std::deque<Step> steps;
    return steps;
}

// Steps run so far.
inline int& Ran() {
    static int ran = 0;
    return ran;
}

// Ticks after the last step taken before a run left going is ended; a run
// that ends by itself is long gone by then.
inline constexpr int kIdleTicks = 300;

inline int& IdleTicks() {
    static int ticks = 0;
    return ticks;
}

inline void OnStepTimer(platform::Hwnd, std::uint32_t, uintptr_t, std::uint32_t) {
    auto* dialog = dynamic_cast<CKeldDlg*>(CWnd::FromHandle(VwGetActiveWindow()));
    if (dialog == nullptr) {
        // A dialog without the pop-up style (an information window) is a
        // plain top-level window, which the active window passes over.
        dialog = dynamic_cast<CKeldDlg*>(
            CWnd::FromHandle(VwFindTopWindowOfKind(VwGetMainWindow(), 0, 0, 1)));
        if (dialog != nullptr && !dialog->IsInModalLoop()) {
            dialog = nullptr;
        }
    }
    if (dialog == nullptr) {
        return;
    }
    if (Steps().empty() || !Steps().front()(*dialog)) {
        if (++IdleTicks() == kIdleTicks) {
            IdleTicks() = 0;
            dialog->EndModalLoop(2);
        }
        return;
    }
    IdleTicks() = 0;
    ++Ran();
    Steps().pop_front();
}

// A step on a dialog of class D, taken once one runs.
template <class D>
void Push(std::function<void(D&)> step) {
    Steps().push_back([step = std::move(step)](CKeldDlg& dialog) {
        auto* d = dynamic_cast<D*>(&dialog);
        if (d == nullptr) {
            return false;
        }
        step(*d);
        return true;
    });
}

class ModalStepsTest : public keldtest::KeldDlgTest {
protected:
    static constexpr uintptr_t kStepTimer = 57;

    void SetUp() override {
        KeldDlgTest::SetUp();
        Steps().clear();
        Ran() = 0;
        IdleTicks() = 0;
        ASSERT_NE(VwSetTimer(VwGetMainWindow(), kStepTimer, 1, &OnStepTimer), 0u);
    }
    void TearDown() override {
        VwKillTimer(VwGetMainWindow(), kStepTimer);
        EXPECT_TRUE(Steps().empty()) << Steps().size() << " steps did not run";
        Steps().clear();
        KeldDlgTest::TearDown();
    }
};

}  // namespace modalsteps
