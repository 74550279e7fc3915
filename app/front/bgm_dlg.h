#pragma once
// CBGMDlg: the music hall. Each of 23 buttons plays its music track,
// repeating, with a marker beside it; the music plays here even when the
// player switched music off. Leaving puts the switch back as it was and,
// when music was on, starts music 1 again. Back and the cancel end the run
// with 23, the close button with -1.

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "ui/pictures/motion_vo.h"
#include "ui/text/keld_text_btn.h"

class CBGMDlg : public CStartupDlg {
public:
    static constexpr int kTrackCount = 23;
    static constexpr int kFirstTrackId = 1000;
    // Tracks of this id on stand in the right-hand column.
    static constexpr int kRightColumnId = 1012;
    static constexpr int kBackId = 1023;
    static constexpr int kBackResult = 23;
    static constexpr std::uint32_t kLayoutId = 719;
    static constexpr std::int32_t kTitleMessage = 8443;
    static constexpr std::int32_t kExplanation = 8013;
    static constexpr std::int32_t kTrackExplanation = 8014;
    static constexpr std::int32_t kFirstTrackMessage = 7441;
    static constexpr std::int32_t kFirstTrackPicture = 3867;
    static constexpr std::int32_t kMarkerPicture = 3927;
    static constexpr std::int32_t kEmblemPicture = 3890;
    static constexpr std::int32_t kBackPicture = 3626;
    static constexpr int kMusicFadeSteps = 30;
    // The music the front end plays when music is on.
    static constexpr int kFrontEndMusic = 1;
    static constexpr int kMarkerLayer = 4;
    static constexpr int kMarkerIntervalMs = 250;

    CBGMDlg();
    ~CBGMDlg() override;

    CDIB* GetItemImage(int id) override;
    // Stops the music and switches it on for the hall, then builds the
    // dialog.
    int CreateItems() override;
    void FocusItemEnter() override;
    // Back: the music switch restored, result 23.
    void OnClose() override;

    // The music switch as it was when the hall opened, and the music after
    // it; once, whichever way the hall is left, and only after it opened.
    void RestoreMusic();
    bool IsMusicRestored() const { return restored_; }

    int GetSelected() const { return selected_; }
    CMotionVO* GetMarker() const { return marker_; }
    CKeldTextBtn& GetButton(int id);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    void OnCloseButton() override;

private:
    void ChooseTrack(int id);
    // Explanation 8014 over a track button, else 8013.
    void ExplainItem(int id);

    std::array<CKeldTextBtn, kTrackCount> tracks_;
    CKeldTextBtn back_;
    CMotionVO* marker_ = nullptr;
    int musicWasOn_ = 0;
    int selected_ = 0;
    bool musicTaken_ = false;
    bool restored_ = false;
    std::array<CSprite, 4> pictures_;
    CPhasedSprite emblem_;
};

// Runs the music hall modally: 23 back, -1 closed. The music switch is
// restored even when the run was cut short.
int RunBgmDlg();
