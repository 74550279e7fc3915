#pragma once
// COrderHoubiDlg: the order dialog of the reward. The player picks the
// officers to reward; the dialog pages through them ten at a time with
// their loyalty and shows the cost against the force's funds.

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class COrderHoubiDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 15;
    static constexpr int kExplanationId = 5962;
    // What one reward costs.
    static constexpr int kRewardFunds = 100;
    static constexpr int kRowsPerPage = 10;
    // Control ids.
    static constexpr int kChooseButtonId = 1000;
    static constexpr int kPreviousPageId = 1001;
    static constexpr int kNextPageId = 1002;
    static constexpr int kPagePlateId = 1100;
    static constexpr int kCountPlateId = 1102;
    static constexpr int kFundsPlateId = 1104;
    static constexpr int kCardId = 2200;
    static constexpr int kTableId = 2560;

    // The officers who may be rewarded (copied).
    explicit COrderHoubiDlg(const CPersonList& candidates);
    ~COrderHoubiDlg() override;

    // After DoModal returned 1: the officers to reward (at least one).
    const CPersonList& GetResultList() const { return resultList_; }
    // While the dialog runs.
    const CPersonList& GetChosenOfficers() const { return chosenOfficers_; }
    int GetPage() const { return page_; }
    const CKeldParamTable& GetTable() const { return table_; }

    // The picker's filter: a choice of n officers is refused when the
    // force of the first one holds less than 100 x n funds.
    static int AffordsRewards(CKeldDataList* selection);

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void OnOK() override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ChooseOfficers();

    CPersonList resultList_;
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText param_;
    CKeldBasePlateText values_[3];
    CKeldTextPartsBtn button_;
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
    COrderDlgCGButton pageButtons_[2];
    int page_ = 0;
    CPersonList candidates_;
    // The officers to reward, kept in the order shown; the base's saved
    // list is not used, since its saved words follow the assigned order.
    CPersonList chosenOfficers_;
};
