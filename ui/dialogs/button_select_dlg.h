#pragma once
// CButtonSelectDlg: the base of the dialogs in which the player picks one
// of several large sub-command buttons (layout type 30) over a dimmed
// screen, under a title and over a background of their own, while the
// explanation line at the bottom of the screen explains the button under
// the cursor, or shows the dialog's default explanation.
//
// A derived dialog gives the layout record, maps its item ids to its
// controls in GetItemImage (calling this one for the rest) and supplies
// OnSelectIdle, called at each idle step of the modal run.

#include <cstdint>
#include <string_view>

#include "ui/dialogs/button_select_parts.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_explanation_item.h"

class CButtonSelectDlg : public CKeldDlg {
public:
    static constexpr int kExplanationId = 3005;
    static constexpr int kExplanationType = 23;

    // The explanation ids are message ids; 0 shows the empty text.
    CButtonSelectDlg(std::string_view title, LayoutRecord* record, int defaultExplanationId);
    ~CButtonSelectDlg() override;

    const CButtonSelectText& GetTitle() const { return title_; }
    const CButtonSelectDIB& GetBackgroundPicture() const { return background_; }
    const CKeldExplanationItem& GetExplanation() const { return explanation_; }
    int GetCurrentExplanationId() const { return currentExplanationId_; }

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    // The derived dialog's idle work, then the base's.
    void OnIdle() override;

protected:
    virtual void OnSelectIdle() = 0;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    void ExplainItemAt(int x, int y);

    CButtonSelectText title_;
    CButtonSelectDIB background_;
    int currentExplanationId_ = 0;
    int defaultExplanationId_ = 0;
    DialogItemLink explanationItem_;
    CKeldExplanationItem explanation_;
};
