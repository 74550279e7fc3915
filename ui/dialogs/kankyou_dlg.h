#pragma once
// CKankyouDlg: the options a running game may change: the message speed,
// the amount of the progress log, music and sound effects. Music follows
// its buttons at once; the other choices take effect, and every option is
// written to the profile, only on "執行" (the run ends with 1). The cancel
// puts the music back as it was and ends with 2.

#include <array>

#include "framework/sprite.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

class CKankyouDlg : public CKeldDlg {
public:
    static constexpr int kLeft = 272;
    static constexpr int kTop = 204;
    static constexpr int kWidth = 479;
    static constexpr int kHeight = 360;
    // The choices, three a row for speed and log, two for music and sound.
    static constexpr int kSpeedNormal = 1000;
    static constexpr int kSpeedFast = 1001;
    static constexpr int kSpeedPause = 1002;
    static constexpr int kLogDetail = 1003;
    static constexpr int kLogSummary = 1004;
    static constexpr int kLogOff = 1005;
    static constexpr int kMusicOn = 1006;
    static constexpr int kMusicOff = 1007;
    static constexpr int kSoundOn = 1008;
    static constexpr int kSoundOff = 1009;
    static constexpr int kExecuteId = 1011;
    static constexpr int kAbortId = 1012;
    static constexpr int kCloseId = 1013;
    static constexpr int kFirstLabelId = 1100;
    static constexpr int kLabelType = 47;
    static constexpr int kChoiceType = 48;
    static constexpr int kChoiceCount = 10;
    static constexpr int kLabelCount = 4;
    static constexpr int kMusicFadeSteps = 30;

    CKankyouDlg();
    ~CKankyouDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    void OnClose() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // Music on: the options applied, the player's seasonal music looping.
    // Off: the music fades out, then the options are applied.
    void SwitchMusic(bool on);
    void Execute();

    std::array<CKeldPartsPlateText, kLabelCount> labels_;
    std::array<CKeldTextPartsBtn, kChoiceCount> choices_;
    CKeldTextBtn execute_;
    CKeldTextBtn abort_;
    CKeldSysBtn close_;
    CSprite picture_;
    CKeldBasePlate plate_;
    CKeldPartsPlateText title_;
    bool musicWasOn_ = false;
};
