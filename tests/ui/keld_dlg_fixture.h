#pragma once
// Game dialogs over a running application on SDL's dummy video driver: the
// fonts and numbered pictures of the plate tests, a main frame that records
// the commands and timer messages it gets, and a test dialog that owns a
// control per item, records what it is told and can run a script from its
// idle step while it runs modally.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/game_view.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "platform/window/system_window.h"
#include "tests/framework/dialog_fixture.h"
#include "tests/ui/plate_pictures.h"
#include "ui/dialogs/keld_dlg.h"

namespace keldtest {

// The kind word of a layout item that is a button.
inline constexpr std::uint16_t kButtonItem = 0x8000;
// Where the dialogs these tests lay out stand: their top left corner on the
// screen.
inline constexpr int kDialogLeft = 308;
inline constexpr int kDialogTop = 108;

struct Seen {
    std::uint32_t message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
};

// What the main window was sent.
inline std::vector<Seen>& MainWindowSeen() {
    static std::vector<Seen> seen;
    return seen;
}

// Stands in for the main frame: records commands and timer messages, and
// hands the wheel (which the real window gets, at a screen point) to the
// window under that point.
class RecordingFrame : public CGameFrame {
protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message == platform::WM_COMMAND || message == platform::WM_TIMER) {
            MainWindowSeen().push_back({message, wParam, lParam});
        }
        if (message == platform::WM_MOUSEWHEEL) {
            platform::Point point{platform::LParamX(lParam), platform::LParamY(lParam)};
            platform::sys::ScreenToClient(VwGetRealMainWnd(), &point);
            const platform::Hwnd target = VwWindowFromPoint(point.x, point.y);
            if (target != 0 && target != GetSafeHwnd()) {
                return VwSendMessage(target, message, wParam, lParam);
            }
        }
        return CGameFrame::OnMessage(message, wParam, lParam);
    }
};

using KeldApp = dialogtest::DialogApp<RecordingFrame>;

class TestKeldDlg : public CKeldDlg {
public:
    explicit TestKeldDlg(LayoutRecord* record, int dim = 0) : CKeldDlg(record, dim) {}
    // The window goes while the controls its objects show are still here.
    ~TestKeldDlg() override { DestroyWindow(); }

    // A control of class T for item |id|.
    template <class T>
    T& Add(int id) {
        auto control = std::make_unique<T>();
        T& out = *control;
        controls[id] = std::move(control);
        return out;
    }
    template <class T>
    T& Control(int id) {
        return dynamic_cast<T&>(*controls.at(id));
    }

    CDIB* GetItemImage(int id) override {
        auto it = controls.find(id);
        return it != controls.end() ? it->second.get() : nullptr;
    }
    void OnScrollChanged() override { ++scrollChanges; }
    void OnFrame() override {
        ++frames;
        CKeldDlg::OnFrame();
    }
    void OnIdle() override {
        ++idles;
        if (!script.empty()) {
            auto step = std::move(script.front());
            script.pop_front();
            step(*this);
        } else if (idles > kIdleLimit) {
            // A script that never ends the run fails its test, not the run.
            EndModalLoop(kIdleLimit);
        }
        CKeldDlg::OnIdle();
    }
    DialogTemplate* Header() { return GetTemplate(); }

    static constexpr int kIdleLimit = 3000;

    std::map<int, std::unique_ptr<CDIB>> controls;
    std::deque<std::function<void(TestKeldDlg&)>> script;
    std::vector<int> commands;
    // Commands the dialog says it handled; others go on to the main window.
    std::set<int> handled;
    std::vector<Seen> rightClicks;
    int scrollChanges = 0;
    int frames = 0;
    int idles = 0;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM) override {
        const int id = static_cast<int>(wParam);
        commands.push_back(id);
        return handled.count(id) != 0 ? 1 : 0;
    }
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message == platform::WM_RBUTTONUP) {
            rightClicks.push_back({message, wParam, lParam});
        }
        return CKeldDlg::OnMessage(message, wParam, lParam);
    }
};

class KeldDlgTest : public PlateTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        Drain();
        MainWindowSeen().clear();
    }
    void TearDown() override {
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
        MainWindowSeen().clear();
    }

    static void Drain() {
        platform::Msg m;
        while (platform::sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
            FreeMessageBox(m);
        }
    }
    static void Pump() {
        platform::Msg m;
        VirtualPumpMessages(&m);
    }

    // A record of id 560 at (308, 108)-(716, 660) over |items|.
    static LayoutRecord Record(std::vector<LayoutItem>& items, std::uint32_t style = 0,
                               const char* const* texts = nullptr) {
        LayoutRecord record;
        record.id = 560;
        record.name = "CTestDlg";
        record.style = style;
        record.reserved = 7;
        record.backgroundFlags = 0x40;
        record.itemCount = static_cast<std::uint32_t>(items.size());
        record.items = items.data();
        record.left = 308;
        record.top = 108;
        record.right = 716;
        record.bottom = 660;
        record.texts = texts;
        return record;
    }

    static void Send(CKeldDlg& dialog, std::uint32_t message, platform::WPARAM wParam,
                     platform::LPARAM lParam = 0) {
        VwSendMessage(dialog.GetSafeHwnd(), message, wParam, lParam);
    }
    static void Mouse(CKeldDlg& dialog, std::uint32_t message, std::uint32_t flags, int x, int y) {
        Send(dialog, message, flags, platform::MakeLParam(x, y));
    }

    std::unique_ptr<KeldApp> app_ = std::make_unique<KeldApp>();
};

}  // namespace keldtest
