#pragma once
// A stage for the main screen panel: the strategic map over two realms as
// the first pane of a game document that notes the menu codes it is asked
// to dispatch, and the panel over that view. The panel is the view's own
// when the view makes one at activation, else the fixture's. The fake clock
// (which advances while the panel sleeps in its slides), options in memory
// and a media manager that notes its voices stand in for the program's.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/game_frame.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/game_data.h"
#include "map/anime/anime_arena.h"
#include "map/objects/map_display_table.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/messages.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/two_realms.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/one_view_app.h"
#include "tests/map/display_table_reset.h"
#include "ui/text/keld_explanation_item.h"

namespace maptest {

// The game's document as the panel sees it: both the framework's document
// and the game's, noting every menu code.
class PanelDocument : public CGameDoc, public IGameDocument {
public:
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t viewId) const override {
        return CGameDoc::GetViewById(viewId);
    }
    int DispatchNotify(int, int, int) override { return 0; }
    int DispatchMenuCommand(int code) override {
        menuCodes.push_back(code);
        return 1;
    }

    std::vector<int> menuCodes;
};

// Message n is a text of as many letters as its place in |lengths| plus
// one (so tests can tell them apart by their glyph count); any other
// message is "?".
class LengthMessages : public IMessageTextSource {
public:
    std::string MessageText(std::int32_t id) override {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) {
                return std::string(i + 1, 'a');
            }
        }
        return "?";
    }
    std::vector<std::int32_t> ids;
};

class VoiceLog : public CNullMediaManager {
public:
    bool PlayVoice(int id) override {
        voices.push_back(id);
        return true;
    }
    std::vector<int> voices;
};

// A message the panel posted to the map view's window.
struct Forwarded {
    std::uint32_t message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
    friend bool operator==(const Forwarded&, const Forwarded&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Forwarded& f) {
    return out << "{0x" << std::hex << f.message << std::dec << ", " << f.wParam << ", ("
               << platform::LParamX(f.lParam) << ", " << platform::LParamY(f.lParam) << ")}";
}

using PanelApp = OneViewApp<PanelDocument, CMainmapView>;

class MainDlgTest : public BankTest {
protected:
    MainDlgTest()
        : clockUse_(clock_), mediaUse_(media_), optionsUse_(options_), messagesUse_(messages_) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
        document_ = dynamic_cast<PanelDocument*>(app_->GetDocument());
        ASSERT_NE(document_, nullptr);
        view_ = dynamic_cast<CMainmapView*>(document_->GetViewById(CGameDoc::kFirstPaneId));
        ASSERT_NE(view_, nullptr);
        previousDocument_ = GetActiveGameDocument();
        SetActiveGameDocument(document_);
        view_->OnInitialUpdate();
        view_->OnActivate(1);
        panel_ = view_->GetMainDlg();
        if (panel_ == nullptr) {
            ownPanel_ = std::make_unique<CKeldMainDlg>();
            ASSERT_NE(ownPanel_->Create(view_, document_), 0);
            panel_ = ownPanel_.get();
        }
        TakeForwarded();
    }
    void TearDown() override {
        ownPanel_.reset();
        if (view_ != nullptr) {
            view_->GetAnimeQueue().DeleteAll();
        }
        AnimeArenaReset();
        SetActiveGameDocument(previousDocument_);
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
        ResetDisplayTable();
        CKeldMapView::SetAnimePaused(0);
    }

    platform::LRESULT Send(std::uint32_t message, platform::WPARAM wParam, int x, int y) {
        return VwSendMessage(panel_->GetSafeHwnd(), message, wParam, platform::MakeLParam(x, y));
    }
    // WM_COMMAND of the id, as a released button sends it.
    platform::LRESULT Command(int id) {
        return VwSendMessage(panel_->GetSafeHwnd(), platform::WM_COMMAND,
                             static_cast<platform::WPARAM>(id), 0);
    }
    // A left click (press and release) at a panel point.
    void Click(int x, int y, platform::WPARAM keys = 0) {
        Send(platform::WM_MOUSEMOVE, keys, x, y);
        Send(platform::WM_LBUTTONDOWN, keys | platform::MK_LBUTTON, x, y);
        Send(platform::WM_LBUTTONUP, keys, x, y);
    }
    void RightClick(int x, int y, platform::WPARAM keys = 0) {
        Send(platform::WM_RBUTTONDOWN, keys | platform::MK_RBUTTON, x, y);
        Send(platform::WM_RBUTTONUP, keys, x, y);
    }
    // Clicks the button's centre.
    void ClickItem(int id) {
        CVisualObject* object = panel_->GetItemVisual(id);
        ASSERT_NE(object, nullptr) << id;
        DibRect rect;
        object->GetRect(&rect);
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // Synthetic SDL input at a screen point, and the pump that carries it
    // through the program's windows (the panel first, then what it hands
    // on to the map view).
    static void PushMouse(Uint32 type, int x, int y, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        const Uint32 window = SDL_GetWindowID(platform::sys::GetSdlWindow(VwGetRealMainWnd()));
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        PushMouse(SDL_MOUSEMOTION, x, y, 0);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y, button);
        PushMouse(SDL_MOUSEBUTTONUP, x, y, button);
    }
    static void Pump() {
        platform::Msg msg{};
        for (int pass = 0; pass < 8; ++pass) {
            VirtualPumpMessages(&msg);
        }
    }

    // The object that shows |image| in the panel, or null.
    CVisualObject* ObjectOf(const CDIB* image) const {
        for (CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() == image) {
                return object;
            }
        }
        return nullptr;
    }
    // The panel's objects of any of the groups.
    std::vector<CVisualObject*> GroupObjects(std::uint32_t mask) const {
        std::vector<CVisualObject*> objects;
        panel_->GetVisualObjectList()->FindByFlags(&objects, mask, 1);
        return objects;
    }
    // The hint line's object and text, or null before the first hint.
    CVisualObject* HintObject() const {
        for (CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
            if (dynamic_cast<const CKeldExplanationItem*>(object->GetSprite()) != nullptr) {
                return object;
            }
        }
        return nullptr;
    }

    // The mouse, key and command messages posted to the map view's window
    // since the last call, oldest first.
    std::vector<Forwarded> TakeForwarded() {
        std::vector<Forwarded> taken;
        std::vector<platform::Msg> others;
        platform::Msg msg{};
        while (VwPeekMessage(&msg, view_->GetSafeHwnd(), 0, 0, platform::PM_REMOVE) != 0) {
            if (msg.message == platform::WM_PAINT || msg.message == platform::WM_TIMER) {
                continue;
            }
            taken.push_back({msg.message, msg.wParam, msg.lParam});
        }
        return taken;
    }

    platform::FakeClock clock_{100000};
    platform::ScopedService<platform::Clock> clockUse_;
    VoiceLog media_;
    platform::ScopedService<IMediaManager> mediaUse_;
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> optionsUse_;
    LengthMessages messages_;
    platform::ScopedService<IMessageTextSource> messagesUse_;
    fixtures::TwoRealms realms_;
    std::unique_ptr<PanelApp> app_ = std::make_unique<PanelApp>();
    PanelDocument* document_ = nullptr;
    CMainmapView* view_ = nullptr;
    CKeldMainDlg* panel_ = nullptr;
    std::unique_ptr<CKeldMainDlg> ownPanel_;
    IGameDocument* previousDocument_ = nullptr;
};

}  // namespace maptest
