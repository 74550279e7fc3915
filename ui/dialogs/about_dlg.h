#pragma once
// CAboutDlg: the version box of the help menu. It shows the game's version
// and a link to the game's pages. There is no browser to hand the link to:
// choosing the link does nothing and the box stays open. "關閉" ends the
// run with 1, the close button and the cancel with 2.

#include <array>
#include <cstdint>

#include "framework/sprite.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

class CAboutDlg : public CKeldDlg {
public:
    static constexpr int kLeft = 228;
    static constexpr int kTop = 212;
    static constexpr int kWidth = 568;
    static constexpr int kHeight = 344;
    static constexpr int kCloseId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kLinkId = 1401;
    // A second link the box has no item for.
    static constexpr int kOtherLinkId = 1400;
    static constexpr int kLinkType = 44;
    static constexpr int kLinkShadowColour = 9;
    static constexpr int kNoticeCount = 3;
    static constexpr std::int32_t kBackgroundPicture = 116;
    static constexpr std::int32_t kClosePicture = 444;
    static constexpr std::int32_t kPlateParts[CKeldBasePlate::kPartCount] = {434, 435, 436, 437, -1,
                                                                             438, 439, 440, 441};
    static constexpr std::int32_t kTitleParts[3] = {144, 145, 146};
    static constexpr std::int32_t kFieldPlatePicture = 134;
    static constexpr std::int32_t kEmblemPicture = 446;
    static constexpr std::int32_t kLinkPicture = 442;

    CAboutDlg();
    ~CAboutDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    // The focus starts on "關閉".
    void OnStart() override;

    const CKeldPartsPlateText& GetTitle() const { return title_; }
    const CKeldText& GetVersion() const { return version_; }
    const CKeldText& GetNotice(int index) const { return notices_[index]; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    CKeldTextPartsBtn link_;
    CKeldTextBtn close_;
    CKeldSysBtn closeBox_;
    CSprite picture_;
    CKeldBasePlate plate_;
    CKeldPartsPlateText title_;
    CKeldText version_;
    std::array<CKeldBasePlate, 3> fieldPlates_;
    std::array<CSprite, 2> pictures_;
    std::array<CKeldText, kNoticeCount> notices_;
};
