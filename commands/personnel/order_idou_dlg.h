#pragma once
// COrderIdouDlg: the order dialog of the move. The player picks the
// facility to go to and any number of officers; the table pages through the
// chosen officers five at a time, and the dialog shows the journey's days.
// Moving the ruler into the last place of another corps asks first.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;

class COrderIdouDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 22;
    static constexpr int kExplanationMessage = 5995;
    static constexpr int kRowsPerPage = 5;
    // The question before the ruler joins another corps' last place.
    static constexpr int kJoinCorpsQuestion = 7306;
    // Control ids.
    static constexpr int kDestinationButtonId = 1000;
    static constexpr int kOfficersButtonId = 1001;
    static constexpr int kPreviousPageId = 1002;
    static constexpr int kNextPageId = 1003;
    static constexpr int kFacilityCaptionId = 1100;
    static constexpr int kDaysPlateId = 1101;
    static constexpr int kDestinationPlateId = 1102;
    static constexpr int kPagePlateId = 1103;
    static constexpr int kLabelId = 1104;
    static constexpr int kCountPlateId = 1105;
    static constexpr int kCardId = 2200;
    static constexpr int kTableId = 2560;
    static constexpr int kSeparatorId = 2600;

    // The facilities the officers may go to and the officers who may go
    // (both copied).
    COrderIdouDlg(const CChiikiBuildingList& destinations, const CPersonList& officers);
    ~COrderIdouDlg() override;

    // After DoModal returned 1: where the officers go, and who goes.
    CChiikiBuildingData* GetResultDestination() const { return resultDestination_; }
    const CPersonList& GetResultList() const { return result_; }

    CChiikiBuildingData* GetDestination() const { return destination_; }
    const CPersonList& GetChosenOfficers() const { return officers_; }
    int GetPage() const { return page_; }
    const CKeldParamTable& GetTable() const { return table_; }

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
    void ChooseDestination();
    void ChooseOfficers();
    // False when the player refused the question of the ruler's move.
    bool ConfirmRulerMove();

    CChiikiBuildingData* resultDestination_ = nullptr;
    CPersonList result_;
    CChiikiBuildingList destinations_;
    CPersonList candidates_;
    CChiikiBuildingData* destination_ = nullptr;
    CPersonList officers_;
    CKeldCaptionPlateText title_;
    COrderDlgSeparator separator_;
    CKeldParamPlateText label_;
    CKeldBasePlateText daysText_;
    CKeldBasePlateText destinationText_;
    CKeldBasePlateText pageText_;
    CKeldBasePlateText countText_;
    CKeldTextPartsBtn buttons_[2];
    COrderDlgCGButton pageButtons_[2];
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
    int page_ = 0;
};
