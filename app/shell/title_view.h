#pragma once
// The title screen: a view with the title picture, a band and two animated
// strips over the dark background, and the process that shows it and waits
// for the player's click before the start menu.

#include <cstdint>
#include <functional>

#include "game/flow/process/process.h"
#include "ui/pictures/keld_view.h"

class CMainFrame;

class CTitleView : public CKeldView {
public:
    static constexpr std::int32_t kBackground = 3000;
    static constexpr std::int32_t kUpperStrip = 3001;
    static constexpr std::int32_t kLowerStrip = 3002;
    static constexpr std::int32_t kBand = 3003;
    static constexpr int kStripFrames = 8;
    static constexpr int kStripIntervalMs = 200;

    // The four slots, unlocked.
    bool RegisterPictures() override;
    // "G_Title.qv": palettes from slot 0, pictures from slot 3000.
    bool LoadPictures() override;
    // Empties the motion objects, then the background, the band and the
    // two endless strips.
    int Redraw() override;
    // Empties the motion objects; shown, the dark background is rebuilt.
    void OnActivate(int flag) override;

    // Whether the title's background picture is in the bank: an archive
    // that is missing, damaged or empty leaves nothing to show.
    static bool HasPicture();
    // Switches |frame|'s screen to the title; true when the title has its
    // picture to show (and so waits for the click). Without a frame (a
    // document alone) true: the document's clicks end the wait.
    static bool ShowOn(CMainFrame* frame);

protected:
    // A left release tells the document where: notification 2001 with
    // y << 16 | x.
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
};

class CTitleProcess : public CProcess {
public:
    static constexpr std::int32_t kStateWaiting = 1002;
    static constexpr int kClickSound = 157;

    // Switches the main frame to the title view. False when the title
    // could not be shown: with nothing on the screen to click, the process
    // does not wait for the click and hands control back at once.
    using SwitchToTitle = std::function<bool()>;

    CTitleProcess(CProcess* parent, SwitchToTitle switchToTitle);

    void Step() override;
    // The title view's click plays the click sound on effect channel 0 and
    // ends the wait; other notifications are ignored.
    void OnNotify(int code, int value, int flags) override;
    // The wait for the click needs no step.
    std::uint32_t IdleMs() const override;

    std::int32_t GetState() const { return state_; }

private:
    SwitchToTitle switchToTitle_;
    std::int32_t state_ = kStateStart;
};
