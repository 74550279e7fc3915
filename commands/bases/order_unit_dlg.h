#pragma once
// COrderUnitDlg: the base of the order dialogs that act on something on the
// map (construction sites, a march target, a map object). Such a dialog
// floats over the running map: every mouse move and left-button release
// also reaches the map view's window, the map keeps animating behind it,
// and it has only a list button "一覽" and a cancel button "中止" at the
// bottom right. While it is open the main panel's command column is closed
// and the panel is in its order-pick mode; both are put back when the
// dialog's window goes, whatever ended it.
//
// A derived dialog supplies OnListButton and reads IsClickConsumed after a
// release to ignore one that only scrolled the map or used the small map or
// a button.

#include <cstdint>
#include <string_view>

#include "commands/bases/order_dlg.h"
#include "ui/text/keld_text_btn.h"

class CMainmapView;

class COrderUnitDlg : public COrderDlg {
public:
    static constexpr int kListButtonId = 1000;
    // The release posted to the map view carries this wParam.
    static constexpr platform::WPARAM kPassedReleaseMark = 12345;
    static constexpr int kDefaultExplanation = 6042;
    static constexpr std::int32_t kButtonBedPicture = 6053;
    static constexpr int kButtonBedTag = 2;
    static constexpr int kCaptionTag = 1;
    static constexpr std::uint32_t kFramePeriodMs = 16;

    COrderUnitDlg(LayoutRecord* record, int value, int commandCode, int explanationId,
                  CMainmapView* view);
    ~COrderUnitDlg() override;

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    // The list button and cancel, then the explanation line.
    void Layout() override;
    // OnIdleFrame: the map view's frame tick while the dialog's parent is
    // the main frame.
    void OnFrame() override;
    // The list button's action.
    virtual void OnListButton() = 0;

    // Message 6042 in the explanation line, colour 7.
    void ShowDefaultExplanation();
    // A caption plate at the top left with |text| over it (tag 1; replaces
    // the previous caption).
    void ShowCaption(std::string_view text);
    // The list button goes: its bed moves 88 pixels right and cancel to
    // (922, 680).
    void HideListButton();

    int IsClickConsumed() const { return clickConsumed_; }
    CMainmapView* GetMapView() const { return mapView_; }
    const CKeldTextBtn& GetListButton() const { return listButton_; }
    const CKeldTextBtn& GetUnitCancelButton() const { return unitCancel_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;
    CKeldTextBtn& ListButton() { return listButton_; }
    CKeldTextBtn& UnitCancelButton() { return unitCancel_; }

private:
    platform::Hwnd MapWindow() const;

    CMainmapView* mapView_ = nullptr;
    DialogItemLink unitItems_[2];
    int columnState_ = 1;
    int clickConsumed_ = 0;
    CKeldTextBtn listButton_;
    CKeldTextBtn unitCancel_;
};
