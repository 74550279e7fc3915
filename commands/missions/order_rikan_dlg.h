#pragma once
// COrderRikanDlg: the order dialog of sowing discord, a stratagem in which
// the player sends one officer to turn one officer of another force against
// his lord. It shows the travel days, the target's ruler, loyalty and
// intelligence beside the executing officer's intelligence; the strategist
// comments once shown and whenever the pair changes.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CPersonData;

class COrderRikanDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 29;
    static constexpr int kExplanationMessage = 5975;
    // Control ids.
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kCaptionId = 1100;
    static constexpr int kTravelDaysId = 1101;
    static constexpr int kRulerId = 1106;
    static constexpr int kLoyaltyId = 1107;
    static constexpr int kTargetIntelligenceId = 1108;
    static constexpr int kIntelligenceId = 1109;
    static constexpr int kTargetCardId = 2200;
    static constexpr int kOfficerCardId = 2201;
    static constexpr int kSeparatorId = 2600;

    // The officers who may go and the officers who may be turned (both
    // copied).
    COrderRikanDlg(const CPersonList& officers, const CPersonList& targets);
    ~COrderRikanDlg() override;

    // After DoModal returned 1: the officer and the target (both valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CPersonData* GetResultTarget() const { return resultTarget_; }
    // The target while the dialog runs.
    CPersonData* GetTarget() const { return target_; }

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void OnOK() override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    // Once shown, the strategist comments on the preselected pair.
    void OnStart() override;

private:
    void ChooseTarget();
    void ChooseOfficer();
    void SpeakAdvice();

    CPersonData* resultOfficer_ = nullptr;
    CPersonData* resultTarget_ = nullptr;
    CPersonList officers_;
    CPersonList targets_;
    CKeldCaptionPlateText caption_;
    COrderDlgSeparator separator_;
    CKeldParamPlateText params_[4];
    CKeldBasePlateText values_[5];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl cards_[2];
    CPersonData* officer_ = nullptr;
    CPersonData* target_ = nullptr;
};
