#pragma once
// CHelpBaseDlg: the frame the three help windows share. It adds to its
// layout the close buttons, "返回", "上頁" and "下頁", and a column of
// twelve list buttons that each window places and fills; it draws the
// window's picture and plate, the title plate and the page counter. The
// buttons reach the windows through four hooks: back, previous page, next
// page and the choice of a list button. Both close buttons end the run with
// the cancel result.

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/dialog_template.h"
#include "framework/sprite.h"
#include "ui/dialogs/help_tables.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

class CHelpBaseDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 129;
    static constexpr int kLeft = 276;
    static constexpr int kTop = 125;
    static constexpr int kWidth = 472;
    static constexpr int kHeight = 518;
    static constexpr int kCancelResult = 2;
    static constexpr int kBackId = 1001;
    static constexpr int kPrevId = 1002;
    static constexpr int kNextId = 1003;
    static constexpr int kPageTextId = 1100;
    static constexpr int kFirstListId = 2000;
    static constexpr int kListCount = kHelpListSize;
    static constexpr int kCloseId = 11030;
    static constexpr int kCloseBoxId = 11031;
    // The page text's box; its layout type (a left-aligned text) draws
    // the 16-pixel font 1.
    static constexpr int kPageTextWidth = 264;
    static constexpr int kPageTextHeight = 240;
    static constexpr int kPageTextFont = 1;
    // Lines of a page: a shorter text is padded to them.
    static constexpr int kPageLines = 12;
    static constexpr int kListStep = 20;
    static constexpr int kTitleX = 300;
    static constexpr int kTitleY = 149;
    static constexpr int kCounterX = 367;
    static constexpr int kCounterY = 501;
    static constexpr std::int32_t kBackgroundPicture = 116;
    static constexpr std::int32_t kClosePicture = 444;
    static constexpr std::int32_t kCloseBoxPicture = 251;
    static constexpr std::int32_t kTitleParts[3] = {144, 145, 146};
    static constexpr std::int32_t kBackParts[3] = {147, 148, 149};
    static constexpr std::int32_t kPrevParts[3] = {150, 151, 152};
    static constexpr std::int32_t kNextParts[3] = {153, 154, 155};
    static constexpr std::int32_t kListPanelParts[3] = {156, 157, 158};
    static constexpr std::int32_t kPagePanelParts[3] = {159, 160, 161};

    // |title| is the text of the title plate.
    CHelpBaseDlg(LayoutRecord* record, std::string_view title);
    ~CHelpBaseDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    // The frame: picture, plate, close button and page counter.
    int CreateItems() override;

    // The window's answers to its buttons.
    virtual void OnBack() = 0;
    virtual void OnPrevPage() = 0;
    virtual void OnNextPage() = 0;
    // List button |index| (0 to 11) was chosen.
    virtual void OnSelect(int index) = 0;

    const CKeldPartsPlateText& GetTitlePlate() const { return title_; }
    const CKeldText& GetCounter() const { return counter_; }
    const CKeldTextPartsBtn& GetListButton(int index) const {
        return listButtons_[static_cast<std::size_t>(index)];
    }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

    // The title plate, made once per window, at its place.
    void AddTitlePlate();
    // "page/count", pages counted from 1.
    void SetCounter(int page, int count);
    void EnableButtons(bool back, bool prev, bool next);
    // The list buttons down a column from (x, y).
    void PlaceListButtons(int x, int y);
    CKeldTextPartsBtn& ListButton(int index) {
        return listButtons_[static_cast<std::size_t>(index)];
    }
    void ShowListButton(int index, bool shown);
    // A view change: one update bracket that redraws the whole window.
    void BeginView();
    void EndView();
    // A page's message made ready for |text|: its escapes rewritten,
    // padded to a page of lines and set left-aligned; a message id of -1
    // empties it.
    static void ShowPageText(CKeldText& text, std::int32_t messageId);

private:
    std::array<DialogItemLink, 5 + kListCount> extraItems_{};
    std::string_view titleText_;
    CKeldPartsPlateText title_;
    CKeldSysBtn closeBox_;
    CKeldTextBtn close_;
    std::array<CKeldTextPartsBtn, 3> pageButtons_;
    std::array<CKeldTextPartsBtn, kListCount> listButtons_;
    CKeldText counter_;
    CSprite picture_;
    CKeldBasePlate plate_;
    CKeldBasePlate counterPlate_;
};
