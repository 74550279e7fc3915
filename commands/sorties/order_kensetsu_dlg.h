#pragma once
// COrderKensetsuDlg: the make-up of a work unit that leaves a city or
// building to build a field work. The player chooses up to five officers
// (the first leads), the soldiers and the work; the dialog shows the
// leader's rank and command, the work's cost against the funds and the
// garrison's morale, and fills the dispatch order the later steps use.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;

class COrderKensetsuDlg : public COrderPersonDlg {
public:
    static constexpr int kOfficersId = 1000;
    static constexpr int kSoldiersId = 1001;
    static constexpr int kWorkTypeId = 1002;
    static constexpr int kMaxOfficers = 5;

    // |order| is the entry's order so far: opened again after a later step
    // was cancelled, its officers, soldiers and work come back.
    COrderKensetsuDlg(CChiikiBuildingData* base, const CPersonList& candidates,
                      const CUnitDispatchOrder& order);
    ~COrderKensetsuDlg() override;

    // The filled order; read after a run that ended with 1.
    const CUnitDispatchOrder& GetOrder() const { return order_; }
    const CPersonList& GetChosenOfficers() const { return officers_; }
    int GetSoldiers() const { return soldiers_; }
    int GetMaximum() const { return maximum_; }
    int GetWorkType() const { return workType_; }
    // The works the chosen officers may build with the funds there are, in
    // table order; empty without officers.
    void SelectBuildable(CFixedBuildingList& list) const;
    // The funds of the base building's top force; 0 without one.
    int GetFacilityFunds() const;

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using CVOWindow::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;
    void OnOK() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // After a change of officers: the leader first, the soldiers at the new
    // maximum, a work they can no longer build dropped.
    void OnOfficersChanged();
    void ChooseOfficers();
    void EnterSoldiers();
    void ChooseWorkType();
    bool CanExecute() const;

    CUnitDispatchOrder order_;
    CChiikiBuildingData* base_;
    CPersonList candidates_;
    CPersonList officers_;
    int soldiers_ = 0;
    int maximum_ = 0;
    int workType_ = -1;
    CKeldCaptionPlateText captions_[3];
    COrderDlgSeparator separator_;
    CKeldParamPlateText params_[3];
    CKeldBasePlateText values_[6];
    CKeldTextPartsBtn buttons_[3];
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
};
