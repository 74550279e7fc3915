#pragma once
// CKeldListDlg: the list dialog as the player sees it. Over the rows and
// columns of CGameListDlg it adds the pages of columns with their tabs,
// the buttons (OK, Cancel, Map, List, Select all, Clear all), the title
// plate, help and close buttons, the scroll bar, the explanation strip,
// the keyboard, selection by dragging over the rows, a still of the record
// under the focus, and the map view of the kinds that have a small map.
// The kinds of list derive from it and fill in its hooks.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/lists/list_dlg_layout.h"
#include "ui/lists/list_dlg_still.h"
#include "ui/pictures/small_map_panel_service.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_sys_btn.h"

// The list's place kept between two openings of a kind: the first shown
// row and the first row with the cursor or a selection.
struct ListPosition {
    int first = 0;
    int row = 0;
};

class CKeldListDlg : public CGameListDlg {
public:
    static constexpr int kTitleId = 7500;
    static constexpr int kOkId = 7501;
    static constexpr int kCancelId = 7502;
    static constexpr int kMapId = 7503;
    static constexpr int kListId = 7504;
    static constexpr int kSelectAllId = 7505;
    static constexpr int kClearAllId = 7506;
    static constexpr int kHelpId = 7507;
    static constexpr int kCloseId = 7508;
    static constexpr int kScrollBarId = 7509;
    static constexpr int kExplanationId = 7510;
    static constexpr int kFirstTabId = 7441;
    static constexpr int kTabCount = 18;
    static constexpr int kTabsPerRow = 7;
    // Options of ApplyOptions.
    static constexpr int kOptionMark = 0x01;
    static constexpr int kOptionMustChoose = 0x02;
    static constexpr int kOptionSingleChoice = 0x04;
    static constexpr int kOptionKeepButtons = 0x08;
    static constexpr int kOptionDirectPick = 0x10;
    static constexpr int kOptionRememberPosition = 0x20;
    static constexpr int kOptionBrowse = 0x40;
    // Layout part types of the dialog's own items.
    static constexpr int kTypeExplanation = 23;
    static constexpr int kTypeTab = 50;
    static constexpr int kTypeCancel = 59;
    static constexpr int kTypeOk = 60;
    static constexpr int kTypeSelect = 61;
    static constexpr int kTypeMapList = 62;
    static constexpr int kTypeTitle = 63;
    static constexpr int kScrollBarHeight = 361;

    // |extra|, when given, becomes page 0 before the kind's pages.
    CKeldListDlg(std::span<ListRow> rows, const ListDlgSetup& setup, const CKeldDataList& records,
                 int maximum, int promptId, int mode, const ListColumnPage* extra);
    ~CKeldListDlg() override;

    // Marks the list's records (0x01), then must choose, single choice,
    // keep buttons, direct pick, remember position and browse mode.
    void ApplyOptions(int options, const CKeldDataList* list);
    // Shows the Map button.
    void SetMapButton(int flag) { mapButton_ = flag; }
    int GetMapButton() const { return mapButton_; }

    int GetKeepButtons() const { return (options_ & kOptionKeepButtons) != 0 ? 1 : 0; }
    void SetKeepButtons(int flag) { SetOption(kOptionKeepButtons, flag); }
    int GetDirectPick() const { return (options_ & kOptionDirectPick) != 0 ? 1 : 0; }
    void SetDirectPick(int flag) { SetOption(kOptionDirectPick, flag); }
    int GetRememberPosition() const { return (options_ & kOptionRememberPosition) != 0 ? 1 : 0; }
    void SetRememberPosition(int flag) { SetOption(kOptionRememberPosition, flag); }
    int GetBrowseMode() const { return (options_ & kOptionBrowse) != 0 ? 1 : 0; }
    // Browse mode: Cancel reads "close" and the plate shows the list title.
    void SetBrowseMode(int flag);

    // Every row up to the maximum, stopping at the first the filter refuses.
    virtual void SelectAll();
    virtual void ClearAll();
    void UpdateButtons() override;
    void FocusControl(int id) override;
    using CGameListDlg::Refresh;
    void Refresh(std::uint32_t parts) override;
    // Adds the parts and, with now, refreshes them in an update bracket.
    void RequestRefresh(std::uint32_t parts, bool now);
    // The page's columns after the fixed one.
    void SelectPage(int page);
    int GetPageCount() const { return pages_.Count(); }
    const CViewRange& GetPageRange() const { return pageRange_; }
    const ListDragState& GetDrag() const { return drag_; }
    CKeldScrollBarCtrl& GetScrollBar() { return scrollBar_; }
    CListDlgButton2& GetButton(int id) { return buttons_[static_cast<std::size_t>(id - kOkId)]; }
    CKeldExplanationItem& GetExplanation() { return explanation_; }
    ISmallMapPanel* GetSmallMap() const { return smallMap_.get(); }
    const ListFrameRect& GetFrame() const { return frame_; }
    CListDlgStill* GetStill() const { return still_.get(); }
    // The focused row line's index, -1 when no shown line has the focus.
    int GetFocusedLine();

    // The kinds' hooks.
    virtual void SavePositionTo(const ListPosition&) {}
    virtual void LoadPositionFrom(ListPosition*) {}
    virtual void SetStillRecord(const CGameData*) {}
    virtual const CGameData* GetStillRecord() const { return nullptr; }
    virtual int HasStill() const { return 0; }
    virtual std::unique_ptr<CListDlgStill> CreateStill() { return nullptr; }
    virtual const char* GetListTitle() const { return nullptr; }
    virtual int GetMapBackdrop() const { return -1; }
    virtual int IsMapViewShown() const { return 0; }
    virtual void SetMapViewShown(int) {}
    virtual void RebuildSummaryPanel() {}

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    void OnStart() override;
    void OnIdle() override;
    // A drag held at the list's edge scrolls at every pass.
    std::uint32_t IdleWaitMs() override;
    void OnOK() override;
    void OnClose() override;
    void OnScrollChanged() override;
    int CanFocusItem(int id) override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // Asks the map screen for a small map of the kind and attaches it to
    // the rows; false (and no map view) when there is none.
    bool AttachSmallMap(int kind, int x, int y);
    void ShowListView();
    void ShowMapView();
    // The scroll bar's position becomes the first shown row.
    void ApplyScroll();
    // The still of the focused row's record, left of the list.
    void ShowStill();
    void UpdateStill();
    void RemoveStill();
    // Saves the place the kind keeps for the next opening (remember
    // position): the kind's own destructor calls it too, since the hook is
    // the kind's.
    void SavePosition();

private:
    void BuildLayout();
    void SetOption(int option, int flag);
    void SetupButtons();
    void BuildPageTabs();
    void UpdateScrollBar();
    void RestorePosition();
    // The frame for the view, computed and built round the list.
    void LayoutFrame();
    // The backgrounds, the map view's pictures and every control placed
    // relative to the frame.
    void LayoutControls();
    int GetWidestLine();
    void OnKeyDown(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags);
    void OnLButtonDown(std::uint32_t flags, int x, int y);
    void OnLButtonUp(std::uint32_t flags, int x, int y);
    void OnMouseMove(std::uint32_t flags, int x, int y);
    void MoveFocusLine(int step);
    bool IsAvailable(int id);
    // Drag selection.
    void BeginDrag(int row);
    void TrackDrag(int x, int y);
    int ExtendDrag(int row);
    void EndDrag();
    void AutoScrollDrag();
    void RedrawDialog();

    std::array<DialogItemLink, 11> layoutLinks_{};
    std::array<DialogItemLink, kTabCount> tabLinks_{};
    CListDlgTitlePlate titlePlate_;
    std::array<CListDlgButton2, 6> buttons_;
    CKeldSysBtn helpButton_;
    CKeldSysBtn closeButton_;
    CKeldScrollBarCtrl scrollBar_;
    CKeldExplanationItem explanation_;
    ListPageSet pages_;
    CViewRange pageRange_;
    std::array<CListPageCtrl, kTabCount> tabs_;
    int options_ = 0;
    int promptId_ = 0;
    ListDragState drag_;
    std::unique_ptr<ISmallMapPanel> smallMap_;
    int mapButton_ = 0;
    int stillFlag_ = 1;
    std::unique_ptr<CListDlgStill> still_;
    CVisualObject* stillObject_ = nullptr;
    ListFrameRect frame_;
    std::uint32_t pendingRefresh_ = 0;
};
