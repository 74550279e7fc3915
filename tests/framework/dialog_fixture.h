#pragma once
// A framework dialog over a running application (SDL's dummy video driver):
// a test dialog whose items show colour buttons and edit controls, which
// records the commands and drag reports it gets, and can run a script from
// its idle hook while it runs modally.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/dialog.h"
#include "framework/edit_ctrl.h"
#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/game_view.h"
#include "framework/ime_mgr.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "platform/window/system_window.h"

namespace dialogtest {

inline constexpr int kItemWidth = 40;
inline constexpr int kItemHeight = 20;

// The game's window class and a 1024 x 768 screen; the main frame is a
// Frame (a test may record what the main window gets).
template <class Frame = CGameFrame>
class DialogApp : public CGameApp {
public:
    const char* GetWindowClassName() override { return "VESK_KELDWINDOW"; }
    void AddDocTemplate() override {
        SetDocTemplate(std::make_unique<CSingleDocTemplate>(
            [] { return std::make_unique<CGameDoc>(); }, [] { return std::make_unique<Frame>(); },
            [] { return std::make_unique<CGameView>(); }));
    }
    bool InitScreen() override {
        SetScreenRect({0, 0, 1024, 768});
        SetScreenDepth(16);
        return CreateBackBuffer();
    }
};

struct Drag {
    platform::WPARAM wParam;
    platform::LPARAM lParam;
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(DialogTemplate* dialogTemplate) : CDialog(dialogTemplate) {
        for (int i = 0; i < dialogTemplate->itemCount; ++i) {
            AddImageFor(dialogTemplate->items[i]);
        }
    }

    // The window goes while the images its objects show are still here.
    ~TestDialog() override { DestroyWindow(); }

    // A colour button for every item; an edit control for edit fields.
    void AddImageFor(const DialogItem& item) {
        if ((item.flags & kItemEdit) != 0) {
            auto edit = std::make_unique<CEditCtrl>();
            edit->SetColorRect(kItemWidth * 2, kItemHeight, 0x80202020u);
            // The deriver's word of the item gives the lines.
            edit->SetInputLimits(8, -1, item.data > 0 ? item.data : 1);
            edit->SetEditWindow(VwGetRealMainWnd(), item.x, item.y);
            images[item.id] = std::move(edit);
        } else {
            auto button = std::make_unique<CButtonSprite>();
            button->SetColorRect(kItemWidth, kItemHeight, 0x80404040u);
            images[item.id] = std::move(button);
        }
    }

    CEditCtrl* Edit(int id) { return dynamic_cast<CEditCtrl*>(images.at(id).get()); }

    CDIB* GetItemImage(int id) override {
        if (id == missingImageId) {
            return nullptr;
        }
        auto it = images.find(id);
        return it != images.end() ? it->second.get() : nullptr;
    }
    int CreateItemControl(CDIB*, DialogItem* item) override {
        return item->id == refusedControlId ? 0 : 1;
    }
    CVisualObjectList* GetVisualObjectList() override {
        return GetGameDocument() != nullptr ? GetGameDocument()->GetObjectList(viewId_) : nullptr;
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
    }
    void OnStart() override {
        ++starts;
        if (onStart) {
            onStart(*this);
        }
    }
    void OnItemPressed(DialogItem* item) override { pressed.push_back(item->id); }
    void OnBackgroundDown(std::uint32_t, int x, int y) override {
        backgroundDowns.push_back({x, y});
    }

    static constexpr int kIdleLimit = 2000;

    std::map<int, std::unique_ptr<CDIB>> images;
    int missingImageId = -100;
    int refusedControlId = -100;
    std::deque<std::function<void(TestDialog&)>> script;
    // Runs as the dialog stands, before its first pass.
    std::function<void(TestDialog&)> onStart;
    std::vector<int> commands;
    std::vector<int> pressed;
    std::vector<Drag> drags;
    std::vector<platform::Point> backgroundDowns;
    int idles = 0;
    int starts = 0;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM) override {
        commands.push_back(static_cast<int>(wParam));
        return 1;
    }
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message == kDragMessage) {
            drags.push_back({wParam, lParam});
            return 0;
        }
        return CDialog::OnMessage(message, wParam, lParam);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        real_ = VwGetRealMainWnd();
        Drain();
    }
    void TearDown() override {
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
    }

    static void Drain() {
        platform::Msg m;
        while (platform::sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
            FreeMessageBox(m);
        }
    }

    // A dialog template at (100, 100)-(500, 400) over |items|.
    static DialogTemplate Template(std::vector<DialogItem>& items) {
        DialogTemplate t;
        t.viewId = 0x7001;
        t.style = platform::WS_CHILD;
        t.itemCount = static_cast<std::int32_t>(items.size());
        t.items = items.data();
        t.left = 100;
        t.top = 100;
        t.right = 500;
        t.bottom = 400;
        return t;
    }

    static DialogItem Item(std::uint32_t flags, int id, int x, int y = 10) {
        DialogItem item;
        item.flags = flags;
        item.id = id;
        item.x = x;
        item.y = y;
        return item;
    }

    // Sends a message to the dialog as if the window system delivered it.
    static void Send(CDialog& dialog, std::uint32_t message, platform::WPARAM wParam,
                     platform::LPARAM lParam = 0) {
        VwSendMessage(dialog.GetSafeHwnd(), message, wParam, lParam);
    }
    static void Mouse(CDialog& dialog, std::uint32_t message, int x, int y) {
        Send(dialog, message, message == platform::WM_LBUTTONUP ? 0 : platform::MK_LBUTTON,
             platform::MakeLParam(x, y));
    }
    static void Click(CDialog& dialog, int x, int y) {
        Mouse(dialog, platform::WM_LBUTTONDOWN, x, y);
        Mouse(dialog, platform::WM_LBUTTONUP, x, y);
    }
    static void Key(CDialog& dialog, std::uint32_t key) {
        Send(dialog, platform::WM_KEYDOWN, key, 1);
        Send(dialog, platform::WM_KEYUP, key, static_cast<platform::LPARAM>(0xC0000001u));
    }
    static int Frame(CDialog& dialog, int id) {
        CVisualObject* object = dialog.GetItemVisual(id);
        return object != nullptr ? object->GetFrame() : -1;
    }

    std::unique_ptr<DialogApp<>> app_ = std::make_unique<DialogApp<>>();
    platform::Hwnd real_ = 0;
};

}  // namespace dialogtest
