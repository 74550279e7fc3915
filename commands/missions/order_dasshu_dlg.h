#pragma once
// COrderDasshuDlg: the order dialog of the seizure, in which one officer
// goes to take an enemy facility by a stratagem. The player picks the
// facility and the officer; the dialog shows the travel days, the
// facility's force, its commander's leadership and its soldiers, and the
// officer's war, and the force's strategist judges every new pair.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CPersonData;

class COrderDasshuDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 31;
    static constexpr int kExplanationMessage = 5971;
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kTravelDaysId = 1101;
    static constexpr int kTargetNameId = 1106;
    static constexpr int kForceId = 1107;
    static constexpr int kLeadershipId = 1108;
    static constexpr int kSoldiersId = 1109;
    static constexpr int kWarId = 1110;
    static constexpr int kCardId = 2200;
    static constexpr int kSeparatorId = 2600;

    // The officers who may go and the facilities that may be seized (both
    // copied); nothing is chosen yet.
    COrderDasshuDlg(const CPersonList& officers, const CChiikiBuildingList& targets);
    ~COrderDasshuDlg() override;

    // After DoModal returned 1: the officer and the facility (both valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CChiikiBuildingData* GetResultTarget() const { return resultTarget_; }
    // The choices while the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CChiikiBuildingData* GetTarget() const { return target_; }

    void OnOK() override;
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    void OnStart() override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ChooseTarget();
    void ChooseOfficer();
    void SpeakAdvice();
    void SetValue(int id, const std::string& text);

    CPersonData* resultOfficer_ = nullptr;
    CChiikiBuildingData* resultTarget_ = nullptr;
    CPersonList officers_;
    CChiikiBuildingList targets_;
    CPersonData* officer_ = nullptr;
    CChiikiBuildingData* target_ = nullptr;
    CKeldCaptionPlateText caption_;
    COrderDlgSeparator separator_;
    CKeldParamPlateText params_[4];
    CKeldBasePlateText values_[6];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl card_;
};
