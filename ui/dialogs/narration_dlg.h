#pragma once
// CNarrationDlg: a framed text in the middle of the screen, three lines a
// page, that moves on by itself after the wait the option "MessageSpeed"
// sets (counted in ticks of its 50 ms window timer), on a click, Enter,
// Escape or a right click. It may bring a voice, and a piece of music that
// replaces the running music while it is open: the effects are faded out
// and saved, the music's place, volume and repeat flag noted, and all of
// it comes back when the window closes. While its own music plays the
// pages wait for the music's end (or a click); music 26 also holds clicks,
// Escape and right clicks off until it ends.
//
// The pages live in the narration page store (ui/dialogs/text_pages.h), which the
// window fills when it is built. The window runs modally: 1 when Enter
// passed the last page, 2 when the timer, Escape or a right click did.

#include <climits>
#include <cstdint>
#include <string_view>

#include "framework/dib_rect.h"
#include "framework/phased_sprite.h"
#include "game/world/files/media_manager_service.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/narration_dib.h"
#include "ui/text/keld_text.h"

class CNarrationDlg : public CKeldDlg {
public:
    static constexpr int kTimerId = 300;
    static constexpr int kTimerPeriodMs = 50;
    static constexpr int kFramePeriodMs = 50;
    // Music 26 holds the window while it plays.
    static constexpr int kHoldMusic = 26;
    static constexpr int kNoMusic = kBgmCount;
    static constexpr int kNoWait = INT_MAX;
    static constexpr int kMinWaitMs = 50;
    static constexpr int kGlyphWidth = 12;
    static constexpr int kLineHeight = 24;
    static constexpr int kMarkerIntervalMs = 100;

    // The centred window.
    CNarrationDlg(std::string_view text, int sound);
    // Placement 1 moves the window down by (shift + 32) / 2.
    CNarrationDlg(std::string_view text, int sound, int placement, int shift);
    ~CNarrationDlg() override;

    // Music 0..26 to play while the window is open; 26 also holds it.
    void SetBgm(int music);
    // The next page: 1 when there is none (the current page is then the
    // page count), else it is shown and 0.
    virtual int NextPage();

    int CreateItems() override;
    void OnIdle() override;
    // The end of the music is looked for at every pass while it is waited
    // for.
    std::uint32_t IdleWaitMs() override;
    void OnFrame() override;
    void OnOK() override;
    void OnClose() override;

    int GetPageCount() const { return pageCount_; }
    int GetCurrentPage() const { return currentPage_; }
    int GetWait() const { return wait_; }
    int GetSound() const { return sound_; }
    const DibRect& GetTextRect() const { return textRect_; }
    bool IsReady() const { return ready_ != 0; }
    bool IsWaitingForMusic() const { return musicWait_ != 0; }
    int GetMusic() const { return music_; }
    int GetPreviousMusic() const { return previousMusic_; }
    const CKeldText& GetPageText() const { return pageText_; }
    const CNarrationDIB& GetFrameSprite() const { return frame_; }

protected:
    // For derived windows, which bring their own layout record; centred.
    CNarrationDlg(LayoutRecord* record, std::string_view text, int sound);

    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;

    // Sets the page's text and its wait.
    void ShowPage(int page);
    // The wait before the window moves on by itself, for windows that show
    // their pages themselves.
    void SetWait(int ms) { wait_ = ms; }
    // The page text object at (x, y) of the screen.
    void AddPageText(int x, int y, int layer);
    // The page marker: an endless motion object stepping through |count|
    // pictures every 100 ms.
    void AddPageMarker(const std::int32_t* pictures, int count, int x, int y);
    void SetTextRect(const DibRect& rect) { textRect_ = rect; }

private:
    void SplitAndPlace(std::string_view text, int placement, int shift);
    void StartMusic();
    void RestoreMusic();
    void OnTimer();
    void OnLButtonUp();

    int pageCount_ = 0;
    int currentPage_ = 0;
    int sound_ = -1;
    int textColor_ = 0;
    int wait_ = 0;
    CKeldText pageText_;
    DibRect textRect_{0, 0, 0, 0};
    CNarrationDIB frame_;
    int ready_ = 0;
    int music_ = kNoMusic;
    int previousMusic_ = kNoMusic;
    int savedPositionMs_ = 0;
    int savedRepeat_ = 1;
    int savedVolume_ = 100;
    int musicWait_ = 0;
    int hold_ = 0;
    CSoundSnapshot soundState_;
    CPhasedSprite2 marker_;
};

// The height of a narration window of |text| with its frame: its lines x 24
// + 112.
int NarrationWindowHeight(std::string_view text);
