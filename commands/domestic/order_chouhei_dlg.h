#pragma once
// The conscription dialog (command 4): the player picks up to five
// officers of the acting city and the number of soldiers to raise; the
// dialog shows the city's soldiers, its conscriptable population and the
// force's funds before and after.
//
// The entry runs it with DoModal: after 1 (execute) the result list holds
// the executing officers and the result value the soldiers to raise (at
// least 1); 2 is a cancel.

#include <array>

#include "commands/bases/officer_amount_layout.h"
#include "commands/bases/order_person_dlg.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CCityData;

class COrderChouheiDlg : public OfficerAmountLayout, public COrderPersonDlg {
public:
    explicit COrderChouheiDlg(const CPersonList& candidates);
    ~COrderChouheiDlg() override;

    const CPersonList& GetResultList() const { return resultList_; }
    int GetResultValue() const { return resultValue_; }
    // The soldiers now set (0: none yet).
    int GetAmount() const { return amount_; }

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void OnOK() override;
    void OnCancel() override;
    void SetupContents() override;
    using CVOWindow::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ChooseOfficers();
    void EnterAmount();
    // The first chosen officer's stationed city, or null.
    CCityData* StationedCityOfChosen() const;

    CPersonList resultList_;
    int resultValue_ = 0;
    CPersonList candidates_;
    int amount_ = 0;
    std::array<CKeldCaptionPlateText, 4> captions_;
    COrderDlgSeparator separator_;
    std::array<CKeldBasePlateText, 4> values_;
    std::array<CKeldTextPartsBtn, 2> buttons_;
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
};
