#pragma once
// COrderDlg: the base of every order dialog, the modal dialogs in which the
// player fills in a command before it runs. Over the game's dialog base it
// adds a fixed frame: a title tab with the command's name, "執行" and
// "中止" below the content, "×" and "？" at the top right, and the
// explanation line at the bottom of the screen, which explains the control
// under the pointer. A run ends with 1 (execute) or 2 (cancel or close).
//
// Order dialogs place, besides the toolkit's controls, separators (layout
// type 70), picture buttons (71, 72) and toggle buttons (73). A derived
// dialog fills in SetupContents (fixed texts and the preselection), Refresh
// (the shown values from the selections; flag 1 inside an update bracket)
// and UpdateExplanations (the controls' explanation ids, run on every idle
// step until the dialog closes).
//
// The framework's hooks are bound to the order dialog's slots: CreateItems
// runs OnInitDialog, GetItemImage GetItemObject, CreateItemControl
// CreateControl, and the framework's cancel (Escape, close) OnCancel.
//
// A derived dialog that owns controls destroys the window in its own
// destructor, while the controls its objects show are still there.

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/bases/order_dlg_controls.h"
#include "game/world/records/geometry.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/dialog_dib.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_parts_btn.h"
#include "ui/text/keld_tool_tips.h"

class CVisualObject;
class CVOWindow;

// What the number entry is asked: the range, the first value, the entry's
// look and whether it refuses cancel, the caption (null: the entry's own)
// and up to three preview rows.
struct NumberEntryRequest {
    int minimum = 0;
    int maximum = 0;
    int initial = 0;
    int look = 0;
    bool noCancel = false;
    const char* caption = nullptr;
    const CalcPreviewRow* row1 = nullptr;
    const CalcPreviewRow* row2 = nullptr;
    const CalcPreviewRow* row3 = nullptr;
};

class COrderDlg : public CKeldDlg {
public:
    // Control ids of the frame.
    static constexpr int kTitleId = 3000;
    static constexpr int kExecuteId = 3001;
    static constexpr int kCancelId = 3002;
    static constexpr int kHelpId = 3003;
    static constexpr int kCloseId = 3004;
    static constexpr int kExplanationId = 3005;
    // Results of the modal run.
    static constexpr int kResultExecute = 1;
    static constexpr int kResultCancel = 2;
    // Layout type codes CreateControl handles itself.
    static constexpr int kTypeTextButton = 0;
    static constexpr int kTypeTitle = 10;
    static constexpr int kTypePlate = 20;
    static constexpr int kTypeExplanation = 23;
    static constexpr int kTypePartsButton = 26;
    static constexpr int kTypeExecuteButton = 27;
    static constexpr int kTypeCancelButton = 28;
    static constexpr int kTypeCentredText = 64;
    static constexpr int kTypeCentredTextAlt = 65;
    static constexpr int kTypePlateText = 68;
    static constexpr int kTypePlateTextAlt = 69;
    static constexpr int kTypeSeparator = 70;
    static constexpr int kTypeCGButton = 71;
    static constexpr int kTypeCGButtonWide = 72;
    static constexpr int kTypeToggleButton = 73;
    // Layout type codes the order dialogs place and the dialog base builds:
    // a text, a person's card and a parameter's name plate (the parameter
    // table is the base's kTypeParamTable).
    static constexpr int kTypeText = 11;
    static constexpr int kTypeCard = 21;
    static constexpr int kTypeParamPlate = 33;
    // Item flags of the order dialogs' layout items: buttons take the focus
    // and the clicks; the rest only show.
    static constexpr std::uint16_t kStaticItem = 0x0400;
    static constexpr std::uint16_t kButtonItem = 0x8400;
    // Frames and buttons.
    static constexpr int kLargeFrameWidth = 416;
    static constexpr int kLargeFrameHeight = 312;
    static constexpr int kExplanationTop = 736;
    static constexpr std::int32_t kClosePicture = 251;
    static constexpr std::int32_t kHelpPicture = 252;
    // The message shown when a dialog has no explanation of its own.
    static constexpr const char* kNoExplanationFormat = "%sの説明文が用意されていません！";

    // |value| is not read (0 or -1 by convention); |commandCode| (0-70)
    // gives the title and the fallback explanation; |explanationId| is the
    // dialog's own explanation message; |flag| dims the screen behind.
    // Derived bases call Layout at the end of their constructors.
    COrderDlg(LayoutRecord* record, int value, int commandCode, int explanationId, int flag);
    ~COrderDlg() override;
    COrderDlg(const COrderDlg&) = delete;
    COrderDlg& operator=(const COrderDlg&) = delete;

    // --- The framework's hooks, bound to the order dialog's slots ----------------------
    int CreateItems() final;
    CDIB* GetItemImage(int id) final;
    int CreateItemControl(CDIB* control, DialogItem* item) final;
    // The framework's cancel runs OnCancel.
    void OnClose() final;
    // OnIdleStep: UpdateExplanations while not closing, then the frame
    // clock.
    void OnIdle() override;
    // Empties the text and answers 1.
    int QueryText(std::string* text, int) override;
    // ShowTip: with |show| and a remembered tip control the tip takes the
    // text and moves to the tip point; otherwise it is emptied.
    void ShowToolTip(std::string_view text, int show) override;

    // --- The order dialog's slots ----------------------------------------------------------
    // The base set-up, the frame picture, the tooltip and the frame's
    // colours; 1.
    virtual int OnInitDialog();
    // The frame's controls for 3000-3005; null for other ids.
    virtual CDIB* GetItemObject(int id);
    // The order dialogs' control factory by layout type; the base for the
    // rest.
    virtual int CreateControl(CDIB* control, DialogItem* item);
    // Ends the run with 1, then closing.
    void OnOK() override;
    // Ends the run with 2, then closing.
    virtual void OnCancel();
    virtual void SetupContents() {}
    using CVOWindow::Refresh;
    virtual void Refresh(int /*flag*/) {}
    virtual void UpdateExplanations() {}
    // Places the title, the four buttons and the explanation line.
    virtual void Layout();

    // The number entry: 1 and the entered value in |*out| after OK; 0 and
    // |*out| unchanged otherwise.
    [[nodiscard]] static int RunNumberEntry(const NumberEntryRequest& request, int* out);

    // The explanation line shows message |id| (-1: the base id) in colour
    // 7 when |enabled| or when it is the base id, else 2; redrawn inside an
    // update bracket. Nothing when it is already shown.
    void ShowExplanation(int id, bool enabled);
    // The line comes back to message |id| away from the controls, and
    // shows it now.
    void SetBaseExplanation(int id);
    // Remembers where the tip of control |id| shows (-1: none).
    void SetToolTipAnchor(int id, const CIntPoint& point);

    int GetCommandCode() const { return commandCode_; }
    int GetShownExplanationId() const { return shownExplanationId_; }
    int GetBaseExplanationId() const { return baseExplanationId_; }
    int IsClosing() const { return closing_; }
    int GetToolTipControl() const { return toolTipControl_; }
    const CIntPoint& GetToolTipPoint() const { return toolTipPoint_; }
    const CKeldToolTips& GetToolTip() const { return toolTip_; }
    CVisualObject* GetToolTipObject() const { return toolTipObject_; }
    const CKeldExplanationItem& GetExplanation() const { return explanation_; }
    const CDialogDIB& GetFramePicture() const { return frame_; }
    // The command's name (empty for an unknown code).
    std::string_view GetCommandName() const;
    // The explanation line's colour now: 7 or 2.
    int GetExplanationColour() const { return explanationColour_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The explanation line's item at the bottom of the screen; added by
    // Layout after the other items.
    void AddExplanationItem();
    // The text of an item: the command's name and the two captions for the
    // frame's title and buttons (the system buttons draw their marks from
    // their pictures), else the record's.
    std::string_view OrderItemText(const DialogItem* item) const;
    CKeldText& Title() { return title_; }
    // The tip a dialog fills and places itself (text, then its object).
    CKeldToolTips& ToolTip() { return toolTip_; }
    CKeldTextPartsBtn& ExecuteButton() { return execute_; }
    CKeldTextPartsBtn& CancelButton() { return cancel_; }

private:
    // The explanation of the control under a point of the client area.
    void ExplainAt(int x, int y);
    void HideToolTip();
    // The message text of an explanation id; the fallback for id 0.
    std::string ExplanationText(int id) const;

    CDialogDIB frame_;
    CKeldText title_;
    CKeldTextPartsBtn execute_;
    CKeldTextPartsBtn cancel_;
    CKeldSysBtn close_;
    CKeldSysBtn help_;
    CKeldExplanationItem explanation_;
    CKeldToolTips toolTip_;
    // 3000, 3001, 3002, 3004, 3003 in that order.
    DialogItemLink frameItems_[5];
    DialogItemLink explanationItem_;
    int commandCode_ = 0;
    int shownExplanationId_ = 0;
    int baseExplanationId_ = 0;
    int explanationColour_ = 7;
    CIntPoint toolTipPoint_{-1, -1};
    int toolTipControl_ = -1;
    CVisualObject* toolTipObject_ = nullptr;
    int closing_ = 0;
};

// Begins an update on a window and marks it wholly dirty; ends it when the
// scope ends. A null window changes nothing.
class UpdateGuard {
public:
    explicit UpdateGuard(CVOWindow* window);
    ~UpdateGuard();
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    CVOWindow* window_ = nullptr;
};

// Refreshes an order dialog (Refresh (1)) when the scope ends; a null
// dialog, nothing.
class DlgRefreshGuard {
public:
    explicit DlgRefreshGuard(COrderDlg* dialog) : dialog_(dialog) {}
    ~DlgRefreshGuard();
    DlgRefreshGuard(const DlgRefreshGuard&) = delete;
    DlgRefreshGuard& operator=(const DlgRefreshGuard&) = delete;

private:
    COrderDlg* dialog_ = nullptr;
};
