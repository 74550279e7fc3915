#pragma once
// COrderTsuihouDlg: the order dialog of the exile. The player marks any
// number of the force's officers and captives; the marked ones are listed,
// serving and most loyal first, in a table of ten rows a page.

#include "commands/bases/marked_person_pages.h"
#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;

class COrderTsuihouDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 19;
    static constexpr int kExplanationMessage = 5824;
    static constexpr int kRowsPerPage = MarkedPersonPages::kRowsPerPage;

    // The persons who may be exiled (copied) and the acting force (kept for
    // the entry, not read by the dialog).
    COrderTsuihouDlg(const CPersonList& candidates, CForceData* force);
    ~COrderTsuihouDlg() override;

    // After DoModal returned 1: the persons to exile.
    const CPersonList& GetResultList() const { return result_; }

    const CPersonList& GetMarked() const { return marked_; }
    CForceData* GetForce() const { return force_; }

    void OnOK() override;
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void MarkOfficers();

    CPersonList candidates_;
    CPersonList marked_;
    CPersonList result_;
    CForceData* force_ = nullptr;
    CKeldTextPartsBtn markButton_;
    MarkedPersonPages pages_;
    CKeldParamPlateText label_;
    CKeldParamTable table_;
};
