#pragma once
// CCalcDlg: the number entry. The player enters a whole number between a
// minimum and a maximum on a keypad, with "00", step buttons that repeat
// faster the longer they are held, buttons that set the minimum or the
// maximum, "後退" and "消去", a slider and up to three preview rows that
// show what the value would mean. It runs over a frozen, darkened copy of
// the screen: the other windows are hidden while it lives and shown again,
// as they were, when it goes.
//
// DoModal ends with 1 (OK) or 2 (cancel); after a cancel the value is the
// largest int. Typed digits are not clamped: a value outside the range only
// keeps OK disabled.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/sprite.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/background_dib.h"
#include "ui/pictures/hidden_window_list.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_slider_ctrl.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

// A preview row: "label：number    function(value)"; a row without label
// or function is dropped.
struct CalcPreviewRow {
    const char* label = nullptr;
    int number = 0;
    std::function<int(int)> function;
};

// The step of a held step button or an arrow key after |repeats| repeats
// from |value|: 1, and ten times more every 30 repeats while the value is a
// multiple of that step, up to 1,000,000 from 180 repeats.
int CalcStepSize(int repeats, int value);

// The dialog's own copy of its layout: the items keep their states, so
// each dialog has its own. A base so that it exists before the dialog base
// reads it.
class CalcDlgLayout {
protected:
    static constexpr int kItemCount = 31;
    CalcDlgLayout();

    std::array<LayoutItem, kItemCount> layoutItems_;
    LayoutRecord layoutRecord_;
};

class CCalcDlg : private CalcDlgLayout, public CKeldDlg {
public:
    enum ItemId {
        kDigit0 = 1000,
        kDoubleZero = 1010,
        kStepDown = 1011,
        kStepUp = 1012,
        kSetMinimum = 1013,
        kSetMaximum = 1014,
        kBackspace = 1015,
        kClear = 1016,
        kOk = 1017,
        kCancel = 1018,
        kHelp = 1019,
        kClose = 1020,
        kValueText = 1100,
        kMinimumText = 1101,
        kMaximumText = 1102,
        kArrowText = 1103,
        kPreviewText = 1106,
        kSlider = 1300,
    };
    static constexpr int kPreviewRows = 3;
    static constexpr int kRepeatLimit = 200;
    static constexpr std::uint32_t kFramePeriodMs = 16;
    static constexpr int kFirstRepeatMs = 336;
    static constexpr int kRepeatMs = 48;
    // Look 1 places everything but the snapshot this far away; look 2 draws
    // the same pictures and darkens the same way, but stays in place.
    static constexpr int kLookShiftX = 292;
    static constexpr int kLookShiftY = -8;

    // The value starts at |initial| when it lies in the range, else at the
    // maximum. Copies the screen and hides the other windows. |look| is 0,
    // 1 or 2; a null caption is "輸入數字"; null rows are dropped.
    CCalcDlg(int minimum, int maximum, int initial, int look, bool noCancel, const char* caption,
             const CalcPreviewRow* row1 = nullptr, const CalcPreviewRow* row2 = nullptr,
             const CalcPreviewRow* row3 = nullptr);
    // Shows the hidden windows again.
    ~CCalcDlg() override;
    CCalcDlg(const CCalcDlg&) = delete;
    CCalcDlg& operator=(const CCalcDlg&) = delete;

    int GetValue() const { return value_; }
    int GetButtonRepeats() const { return buttonRepeats_; }
    // The preview rows kept, in order.
    int GetPreviewRowCount() const { return rowCount_; }
    const CMemDIB* GetSnapshot() const { return snapshot_.GetMemDIB(); }
    CVisualObject* GetSnapshotObject() const { return snapshotObject_; }
    // The text shown for a preview row (empty past the rows kept).
    std::string PreviewText(int row) const;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void OnOK() override;
    void OnClose() override;
    void OnFrame() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // The command of an item; whether the dialog handled it.
    bool Command(int id);
    void OkAction();
    void CancelAction();
    // OK enabled only inside the range, then the refresh.
    void AfterCommand();
    void RefreshDisplay();
    void SetValueShown(int value);
    void StepBy(bool up, int repeats);
    void OnKey(std::uint32_t key, platform::LPARAM lParam);
    void OnMouseMoved(int x, int y);
    bool InRange() const { return minimum_ <= value_ && value_ <= maximum_; }
    bool IsShifted() const { return look_ == 1; }
    std::string RowText(int row) const;
    void BuildSnapshot();
    void SetupButtons(int pictureLook);

    std::array<CKeldSysBtn, 2> sysButtons_;
    std::array<CKeldTextBtn, 19> buttons_;
    std::array<CKeldText, 9> texts_;
    CKeldCGSliderCtrl slider_;
    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
    int keyRepeats_ = 0;
    int buttonRepeats_ = 0;
    std::uint32_t lastRepeat_ = 0;
    int repeatInterval_ = 0;
    int look_ = 0;
    bool noCancel_ = false;
    std::string caption_;
    std::array<CalcPreviewRow, kPreviewRows> rows_;
    int rowCount_ = 0;
    CBackgroundDIB snapshot_;
    CHiddenWindowList hiddenWindows_;
    CVisualObject* snapshotObject_ = nullptr;
    // The pictures the dialog lays over its items.
    CSprite panel_;
    CSprite overlay_;
    CKeldPartsPlateText captionPlate_;
    CKeldPartsPlateText displayPlate_;
    std::uint32_t mouseButtons_ = 0;
};
