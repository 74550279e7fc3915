#pragma once
// CLogDlg: the progress log as a scrolled list of 22 lines, each with a
// small square in the flag colour of the force it names, over a frozen copy
// of the screen with the other windows hidden. "要約" shows the entries of
// level 1, "詳細" those of levels 1 and 2; the choice is the option
// "GameReportDlg". The run ends with 2.

#include <array>
#include <vector>

#include "ui/dialogs/keld_dlg.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/dialogs/progress_log.h"
#include "ui/pictures/background_dib.h"
#include "ui/pictures/hidden_window_list.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CLogDlg : public CKeldDlg {
public:
    static constexpr int kLines = 22;
    static constexpr int kSquareCount = 50;
    static constexpr int kSquareSize = 12;
    static constexpr int kSummaryId = 1000;
    static constexpr int kDetailId = 1001;
    static constexpr int kCloseId = 1002;
    static constexpr int kHelpId = 1003;
    static constexpr int kCrossId = 1004;
    static constexpr int kFirstLineId = 1100;
    static constexpr int kScrollBarId = 7509;
    static constexpr int kLineX = 133;
    static constexpr int kLineY = 133;
    static constexpr int kSquareX = 117;
    static constexpr int kSquareY = 135;
    static constexpr int kLineStep = 24;
    static constexpr int kItemLayer = 4;
    // The bank palette that holds the flag colours, from entry 1 on.
    static constexpr int kFlagPalette = 249;
    static constexpr std::int32_t kListFramePictures[9] = {323, 324, 325, 326, 327,
                                                           328, 329, 330, 331};

    CLogDlg();
    ~CLogDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    void OnScrollChanged() override;

    int GetTopLine() const { return topLine_; }
    int GetLineCount() const { return static_cast<int>(lines_.size()); }
    const CKeldText& GetLineText(int k) const { return lineTexts_[k]; }
    // The object showing line k's square: hidden at layer -1.
    const CVisualObject* GetSquareObject(int k) const { return squareObjects_[k]; }
    const CSprite& GetSquare(int flag) const { return squares_[flag]; }
    CKeldScrollBarCtrl& GetScrollBar() { return scrollBar_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void LoadLines();
    void ShowLines();
    void SyncScrollBar();
    void AddOwned(CDIB* sprite, int x, int y, int layer);

    std::vector<const CProgressLogEntry*> lines_;
    std::vector<int> flagNumbers_;
    CKeldSysBtn helpButton_;
    CKeldSysBtn crossButton_;
    std::array<CKeldTextBtn, 3> buttons_;
    std::array<CKeldText, kLines> lineTexts_;
    CKeldScrollBarCtrl scrollBar_;
    CHiddenWindowList hiddenWindows_;
    CBackgroundDIB snapshot_;
    std::array<CSprite, kSquareCount> squares_;
    std::array<CSprite, kLines> lineSquares_;
    std::array<CVisualObject*, kLines> squareObjects_{};
    CKeldText title_;
    CKeldExplanationItem explanation_;
    int topLine_ = 0;
};
