#pragma once
// CGameFrame: the main frame. Its virtual window is the main window (handle
// 2) and stands for the one real window, which it creates. Full screen is
// the desktop-size full screen while the game is active; when the game
// loses activation the window goes back to the desktop and is minimised.
// The end of a movie's play arrives here (MM_MCINOTIFY) and goes to the
// movie of the first pane.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/view.h"

class CGameView;

struct DisplaySettings {
    bool fullScreen = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int depth = 16;
};

class CGameFrame : public CFrameWnd {
public:
    CGameFrame() = default;
    ~CGameFrame() override;

    // Set by the game before the frame is made.
    static void SetDisplayMode(bool fullScreen, int x, int y, int width, int height, int depth);
    static const DisplaySettings& GetDisplaySettings();
    static int IsWindowedMode();

    // Creates the main window and the real window of the application's
    // window class with |title|; false when either fails (and neither is
    // left).
    virtual bool LoadFrame(const std::string& title);
    // The real window, or 0.
    platform::Hwnd GetRealWindow() const { return real_; }

    // Puts |view| in the first pane of this frame in place of the view
    // there, through the application's document template
    // (CSingleDocTemplate::ReplaceView); the old view comes back in |old|.
    // False when this is not the application's frame or the view cannot be
    // made.
    bool ReplaceFirstPane(std::unique_ptr<CGameView> view, std::unique_ptr<CGameView>& old);

    virtual void OnActivateApp(bool active);
    // The end of play of |device|; 1 when the first pane's movie had it.
    virtual platform::LRESULT OnMciNotify(std::uint32_t code, std::uint32_t device);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    platform::Hwnd real_ = 0;
};
