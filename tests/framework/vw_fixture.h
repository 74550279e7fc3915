/*
 * Starts the virtual window layer afresh for each test and keeps a record of the messages its
 * windows receive. SetUp registers two classes on one recording procedure, then creates the main
 * window and the real one; TearDown shuts the platform down. Messages pass through RecordingProc
 * into a single shared Recorder, which a test reads back with Of and steers through its answers.
 * Derived fixtures must run this SetUp before creating windows, and this TearDown after destroying
 * theirs.
 */
#pragma once
// A virtual-window set-up for tests: the layer started, a class whose window
// procedure records every message, the main window (handle 2) and the real
// window on SDL's dummy video driver at (30, 40) in windowed mode.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "framework/virtual_window.h"
#include "platform/clock.h"
#include "platform/window/system_window.h"

namespace vwtest {

struct Seen {
    platform::Hwnd hwnd;
    uint32_t message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
};

struct Recorder {
    std::vector<Seen> seen;
    // Answers by message for every window; default processing otherwise.
    std::map<uint32_t, platform::LRESULT> answers;
    bool defaultProcessing = true;

    std::vector<Seen> Of(uint32_t message) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            if (s.message == message) {
                out.push_back(s);
            }
        }
        return out;
    }
    std::vector<Seen> Of(platform::Hwnd hwnd, uint32_t message) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            if (s.hwnd == hwnd && s.message == message) {
                out.push_back(s);
            }
        }
        return out;
    }
};

inline Recorder& Rec() {
    static Recorder r;
    return r;
}

inline platform::LRESULT RecordingProc(platform::Hwnd hwnd, uint32_t message,
                                       platform::WPARAM wParam, platform::LPARAM lParam) {
    // The message is recorded before an answer is looked up, so messages with a fixed answer are
    // seen too. A fixed answer wins over defaultProcessing; with neither, the result is 0.
    Rec().seen.push_back({hwnd, message, wParam, lParam});
    auto it = Rec().answers.find(message);
    if (it != Rec().answers.end()) {
        return it->second;
    }
    return Rec().defaultProcessing ? VwDefWindowProc(hwnd, message, wParam, lParam) : 0;
}

inline int Windowed() {
    return 1;
}

inline constexpr const char* kTestClass = "TestWindow";
inline constexpr const char* kRealClass = "VESK_KELDWINDOW";

class VwTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The recorder is a static that outlives each test, so the last test's messages and
        // answers are dropped here.
        Rec() = Recorder{};
        ASSERT_EQ(VwInitialize(), 1);
        platform::WndClass wc;
        wc.style = platform::CS_DBLCLKS;
        wc.proc = RecordingProc;
        wc.className = kTestClass;
        ASSERT_NE(VwRegisterClass(&wc), 0u);
        wc.className = kRealClass;
        wc.background = platform::kStockBlackBrush;
        ASSERT_NE(VwRegisterClass(&wc), 0u);
        main_ = VwCreateWindowEx(0, kRealClass, "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
        // Tests rely on this number, so the main window must be the first one created after
        // VwInitialize.
        ASSERT_EQ(main_, 2u);
        VwSetMainWindow(main_);
        real_ = VwCreateRealWindow(0, kRealClass, "Keld", 0, 30, 40, 1024, 768, 0, 0, 0, 0);
        ASSERT_NE(real_, 0u);
        VwSetRealMainWnd(real_);
        VwSetWindowedQuery(Windowed);
        VwShowWindow(main_, platform::SW_SHOW);
        // Creating and showing the windows leaves messages behind. The queue is emptied first and
        // the record second, so a test starts with neither.
        DrainQueue();
        Rec().seen.clear();
    }

    void TearDown() override { platform::sys::Shutdown(); }

    // Empties the queue, freeing boxes, without dispatching anything.
    static void DrainQueue() {
        platform::Msg m;
        while (platform::sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
            FreeMessageBox(m);
        }
    }

    static platform::Hwnd Create(uint32_t style, platform::Hwnd parent, int32_t x = 0,
                                 int32_t y = 0, int32_t w = 10, int32_t h = 10,
                                 uint32_t exStyle = 0, uintptr_t id = 0) {
        return VwCreateWindowEx(exStyle, kTestClass, nullptr, style, x, y, w, h, parent, id, 0, 0);
    }

    // The children of a window from the bottom of the z-order to the top.
    static std::vector<platform::Hwnd> Children(platform::Hwnd parent) {
        std::vector<platform::Hwnd> out;
        // The size check ends the walk after 41 windows, so a sibling chain that loops fails a
        // test instead of hanging it.
        for (platform::Hwnd c = VwGetTopWindow(parent); c && out.size() <= 40;
             c = VwGetWindow(c, platform::GW_HWNDNEXT)) {
            out.push_back(c);
        }
        return out;
    }

    platform::Hwnd main_ = 0;
    platform::Hwnd real_ = 0;
};

}  // namespace vwtest
