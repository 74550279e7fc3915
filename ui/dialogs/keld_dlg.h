#pragma once
// CKeldDlg: the base of every dialog of the game. It builds the framework
// dialog from a layout record, over the whole 1024 x 768 screen with the
// controls placed at the record's rectangle, and sets each control up from
// its item's type code (the control factory). It adds a frame clock that
// animates the dialog's motion objects while it runs modally, the mouse for
// sliders, scroll bars and system buttons, the wheel for scroll bars, arrow
// keys that move the focus, the right click that cancels a pop-up, OK,
// Cancel and the right click of a child dialog passed on to its parent, a
// dimmed screen behind the dialog, and hooks for derived dialogs.
//
// Derived dialogs own their controls as members, map item ids to them in
// GetItemImage, handle their own type codes (46 slider, 47 and up) in
// CreateItemControl before calling the base, and extend CreateItems (the
// dialog's initialisation) after calling the base.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dialog.h"
#include "ui/pictures/motion_vo.h"
#include "ui/text/layout_record.h"

class CKeldScrollBarCtrl;

// Wheel lines per notch: the system's setting, read by the main frame.
void SetWheelScrollLines(int lines);
int GetWheelScrollLines();

class CKeldDlg : public CDialog {
public:
    static constexpr std::uint32_t kStylePopup = 0x80000000u;
    static constexpr std::uint32_t kStyleChild = 0x40000000u;
    // Alpha blend at 128 of 255: the screen behind at half brightness.
    static constexpr std::uint32_t kDimDrawFlags = 0x8002;
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    static constexpr int kWheelDelta = 120;
    static constexpr int kParamTableLayer = 2;
    static constexpr int kTrackedSysBtnCount = 2;
    // Type codes the dialog itself looks at.
    static constexpr int kTypeScrollBar = 22;
    static constexpr int kTypeSubCommand = 30;
    static constexpr int kTypeSysBtn = 35;
    static constexpr int kTypeParamTable = 39;
    static constexpr int kTypeSlider = 46;
    // Help topics that exist.
    static constexpr int kLastHelpTopic = 73;

    CKeldDlg(LayoutRecord* record, int dim);
    CKeldDlg(LayoutRecord* record, int unused, int dim);
    ~CKeldDlg() override;

    // Takes the record's rectangle as the dialog's and builds the window's
    // template over the whole screen, hidden background; the frame clock
    // stops.
    void ReadLayout(LayoutRecord* record);

    // A period above 0 starts the clock now; 0 changes nothing.
    void SetFramePeriod(std::uint32_t ms);
    void StopFrameClock();
    std::uint32_t GetFramePeriod() const { return framePeriod_; }

    std::uint32_t GetDialogId() const { return header_.viewId; }
    // The dialog's rectangle moved to 0, 0.
    void GetDialogClientRect(DibRect* rect) const;
    const DibRect& GetDialogRect() const { return dialogRect_; }
    const LayoutRecord* GetLayoutRecord() const { return record_; }

    // A motion object from the pool showing |sprite| (the caller's
    // reference) in a grid, with the object's flag word (the sprite keeps
    // its draw mode), added to the object list; null when the pool is full.
    CMotionVO* AddMotionObject(CDIB* sprite, int columns, int rows, int x, int y, int layer,
                               std::uint32_t userFlags, int interval);
    // A width x height 8-bit bitmap (one reference) holding the top centre
    // of a loaded 8-bit picture, the rest index 0; null for a size below 1
    // or a picture that is not loaded.
    static CMemDIB* CreateDialogPicture(int width, int height, std::int32_t pictureId);
    static platform::LRESULT SendToMainWindow(std::uint32_t message, platform::WPARAM wParam,
                                              platform::LPARAM lParam);
    // value + delta, raised to min, else lowered to max.
    static int ClampAdd(int value, int delta, int min, int max);
    // WM_COMMAND with the id to the dialog; when it does not handle it, to
    // the main window with the dialog's handle.
    void NotifyCommand(int id);

    // The arrow cursor, the map's hover information cleared (the dialog
    // takes the pointer from the map), the framework's modal run, and the
    // hover information cleared again as the run ends.
    int DoModal() override;

    // The framework's slots.
    CVisualObjectList* GetVisualObjectList() override { return &objects_; }
    void OnOK() override;
    // The dialog's cancel.
    void OnClose() override;
    // The dialog's initialisation: the items' objects placed at the
    // dialog's rectangle, the update bracket opened until OnStart.
    int CreateItems() override;
    // Closes that bracket: a deriver's OnStart calls it.
    void OnStart() override;
    // The frame clock.
    void OnIdle() override;
    // Until the next frame is due (or a long while without a frame clock):
    // input, timers and the frames of a view ticked behind the dialog end
    // the modal loop's wait sooner.
    std::uint32_t IdleWaitMs() override;
    // The control factory: 0 when the control is not of its row's class.
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    void OnBackgroundDown(std::uint32_t flags, int x, int y) override;
    void OnBackgroundUp(std::uint32_t flags, int x, int y) override;

    // The dialog's own hooks.
    virtual void OnScrollChanged() {}
    virtual int QueryText(std::string* text, int) {
        text->clear();
        return 0;
    }
    // The help window on the topic of the dialog's layout id, when it has
    // one.
    virtual void ShowHelp();
    virtual void OnFrame();
    virtual void OnTrackMouse(std::uint32_t flags, int x, int y);
    virtual void OnInitBegin();
    virtual void OnInitEnd();
    // 1 when a scroll bar moved.
    virtual int OnMouseWheel(std::uint32_t keys, int delta, int x, int y);
    virtual void ShowToolTip(std::string_view, int) {}

    // Null past the tracked buttons.
    CVisualObject* GetTrackedSysBtn(int index) const {
        return index >= 0 && index < kTrackedSysBtnCount ? sysButtons_[index] : nullptr;
    }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The item's text in the layout record.
    std::string_view ItemText(const DialogItem* item) const;
    // The item an object of the list shows, or null for other objects.
    DialogItem* ItemOfObject(const CVisualObject* object);

private:
    // The left button drags sliders and scroll bars; no button: hover
    // focuses buttons.
    void OnMouseMoveControls(std::uint32_t flags, int x, int y);
    void OnLeftRelease();
    // 1 when the arrow key moved the focus.
    int OnArrowKey(std::uint32_t key);
    void OnRepeatTimer();
    void OnRightRelease(platform::WPARAM wParam, int x, int y);
    // The chain's scroll bars, newest first.
    template <class Visit>
    void ForEachChainedScrollBar(Visit visit);
    CDialog* ParentDialog() const;

    std::uint32_t lastFrame_ = 0;
    std::uint32_t framePeriod_ = 0;
    DialogTemplate header_;
    DibRect dialogRect_{0, 0, 0, 0};
    std::int32_t dim_ = 0;
    CVisualObject* sysButtons_[kTrackedSysBtnCount] = {nullptr, nullptr};
    CMotionVOList objects_;
    LayoutRecord* record_ = nullptr;
};

// A pop-up layout record of no items that covers the whole screen, the
// start of every full-screen scene's and front-end screen's layout.
LayoutRecord FullScreenLayoutRecord(std::uint32_t id, const char* name);
