#pragma once
// COrderYobiyoseDlg: the order dialog of the summons. The player marks any
// number of officers to call to a facility; the table lists, ten rows a
// page, where each of them is and how many days the journey takes.

#include "commands/bases/marked_person_pages.h"
#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;

class COrderYobiyoseDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 21;
    static constexpr int kExplanationMessage = 5994;
    static constexpr int kRowsPerPage = MarkedPersonPages::kRowsPerPage;

    // The officers who may be called (copied) and the facility they are
    // called to.
    COrderYobiyoseDlg(const CPersonList& candidates, CChiikiBuildingData* destination);
    ~COrderYobiyoseDlg() override;

    // After DoModal returned 1: the officers called, in marking order.
    const CPersonList& GetResultList() const { return result_; }

    const CPersonList& GetMarked() const { return marked_; }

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
    CChiikiBuildingData* destination_ = nullptr;
    CKeldCaptionPlateText title_;
    CKeldTextPartsBtn markButton_;
    MarkedPersonPages pages_;
    CKeldParamPlateText label_;
    COrderDlgSeparator separator_;
    CKeldParamTable table_;
};
