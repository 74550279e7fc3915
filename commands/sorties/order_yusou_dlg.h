#pragma once
// COrderYusouDlg: the make-up of a transport unit that carries soldiers
// from a facility to another: one commanding officer and the soldiers. The
// unit always marches in the transport formations, its officer in the
// centre cell of the board.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CPersonData;

class COrderYusouDlg : public COrderPersonDlg {
public:
    static constexpr int kCommanderId = 1000;
    static constexpr int kSoldiersId = 1001;

    // |order| is the entry's order so far: opened again after a later step
    // was cancelled, its commander and soldiers come back.
    COrderYusouDlg(CChiikiBuildingData* facility, const CPersonList& candidates,
                   const CUnitDispatchOrder& order);
    ~COrderYusouDlg() override;

    // The filled order; read after a run that ended with 1.
    const CUnitDispatchOrder& GetOrder() const { return order_; }
    CPersonData* GetCommander() const { return commander_; }
    int GetSoldiers() const { return soldiers_; }
    int GetLimit() const { return limit_; }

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
    // The limit is the smaller of the commander's troop limit and the
    // facility's soldiers; the soldiers start there.
    void SetLimitFromCommander();
    void ChooseCommander();
    void EnterSoldiers();

    CUnitDispatchOrder order_;
    CChiikiBuildingData* facility_;
    CPersonList candidates_;
    CPersonData* commander_ = nullptr;
    int soldiers_ = 0;
    int limit_ = 0;
    CKeldCaptionPlateText captions_[2];
    CKeldParamPlateText params_[2];
    CKeldBasePlateText values_[4];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl card_;
    COrderDlgSeparator separator_;
};
