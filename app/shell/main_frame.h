#pragma once
// CMainFrame: the game's one top-level window. It lets the media manager
// take the messages while a movie plays, swallows the close command while
// the application bars closing, hands a wheel turn to the window under the
// cursor, asks the document before it closes, and is the only way the
// screen's view changes (SwitchView: fade out, the new view in place of the
// old, its pictures, fade in; from a view that never showed a picture the
// screen goes dark at once instead of fading out, and a view with nothing
// to show but black is lit at once instead of fading in).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "framework/game_frame.h"

class CKeldView;
class CMainMapScreen;

// A view class that a switch can make: its type, to tell whether it is
// shown already, and how to make one.
struct ViewClass {
    const std::type_info* type;
    std::unique_ptr<CKeldView> (*make)();
};

template <class View>
ViewClass ViewClassOf() {
    return {&typeid(View), []() -> std::unique_ptr<CKeldView> { return std::make_unique<View>(); }};
}

class CMainFrame : public CGameFrame {
public:
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The title of the real window, whatever the template asks.
    static constexpr const char* kTitle = "Keld";
    // The command that asks the application to quit: the document's close
    // question, as the close box asks it.
    static constexpr std::uint32_t kAppExitCommand = 0xE141;

    bool LoadFrame(const std::string& title) override;

    // Replaces the first pane's view by a new view of |viewClass|; true and
    // nothing changed when the shown view is of that class already. False
    // when the new view cannot be made: the old one stays, with the screen
    // dark. False too when the new view cannot be used without an archive
    // it could not read: the run ends, the new view in place but never
    // shown, the screen dark.
    bool SwitchView(const ViewClass& viewClass);
    template <class View>
    bool SwitchView() {
        return SwitchView(ViewClassOf<View>());
    }

    void OnActivateApp(bool active) override;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // A wheel turn that no window under the cursor takes.
    virtual platform::LRESULT OnOwnWheel(platform::WPARAM wParam, platform::LPARAM lParam);

private:
    platform::LRESULT OnMouseWheel(platform::WPARAM wParam, platform::LPARAM lParam);
    // The document is asked; on yes the run ends.
    void OnClose();

    // Tells the player, in the game's box, of each archive the view goes
    // without that lies damaged in the data folder, once a run.
    void TellDamagedArchives(const CKeldView& view);

    // The game flow's map screen, installed while the first pane is the
    // strategic map.
    std::unique_ptr<CMainMapScreen> mapScreen_;
    // The archives told of so far.
    std::set<std::string, std::less<>> toldArchives_;
};
