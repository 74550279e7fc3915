#pragma once
// COrderRyuugenDlg: the order dialog of the rumour, a stratagem in which
// the player sends one officer to spread a rumour that sets a target force
// against a goal force. It shows the travel days, the intelligence of the
// target force's ruler and strategist and of the executing officer. The
// forces a rumour cannot reach (the acting force's own and allied ones,
// its coalition partners, forces with a single officer) never appear.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;
class CPersonData;

class COrderRyuugenDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 32;
    static constexpr int kExplanationMessage = 5912;
    // Control ids.
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kGoalButtonId = 1001;
    static constexpr int kOfficerButtonId = 1002;
    static constexpr int kCaptionId = 1100;
    static constexpr int kTravelDaysId = 1101;
    static constexpr int kTargetRulerId = 1105;
    static constexpr int kRulerIntelligenceId = 1106;
    static constexpr int kStrategistIntelligenceId = 1107;
    static constexpr int kGoalRulerId = 1108;
    static constexpr int kIntelligenceId = 1109;
    static constexpr int kOfficerCardId = 2200;
    static constexpr int kSeparatorId = 2600;

    // The officers who may go and the forces that may be aimed at (both
    // copied); the forces out of the first officer's reach are left out.
    COrderRyuugenDlg(const CPersonList& officers, const CForceList& forces);
    ~COrderRyuugenDlg() override;

    // After DoModal returned 1: the officer, the target force and the goal
    // force (all valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CForceData* GetResultTarget() const { return resultTarget_; }
    CForceData* GetResultGoal() const { return resultGoal_; }
    // While the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CForceData* GetTargetForce() const { return target_; }
    CForceData* GetGoalForce() const { return goal_; }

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
    void ChooseTarget();
    void ChooseGoal();
    void ChooseOfficer();
    void SpeakAdvice();

    CPersonData* resultOfficer_ = nullptr;
    CForceData* resultTarget_ = nullptr;
    CForceData* resultGoal_ = nullptr;
    CPersonList officers_;
    CForceList forces_;
    CKeldCaptionPlateText caption_;
    COrderDlgSeparator separator_;
    CKeldParamPlateText params_[3];
    CKeldBasePlateText values_[6];
    CKeldTextPartsBtn buttons_[3];
    CKeldCardItemCtrl card_;
    CPersonData* officer_ = nullptr;
    CForceData* target_ = nullptr;
    CForceData* goal_ = nullptr;
};
