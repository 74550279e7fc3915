#pragma once
// COrderGihouDlg: the order dialog of the false report, a stratagem in
// which the player sends one officer to confuse one enemy unit on the map.
// It shows the travel days, the unit's ruler, soldiers and morale, the
// highest intelligence among its officers, a small map around the unit, and
// the officer's intelligence; the strategist comments whenever the pair
// changes.

#include "commands/order_dlg_controls.h"
#include "commands/order_person_dlg.h"
#include "game/world/person_list.h"
#include "game/world/unit_list.h"
#include "ui/keld_card_item_ctrl.h"
#include "ui/keld_plate_ctrl.h"
#include "ui/keld_plate_text.h"
#include "ui/keld_text_parts_btn.h"

class CPersonData;
class CUnitData;

class COrderGihouDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 25;
    static constexpr int kExplanationMessage = 5965;
    // Control ids.
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kCaptionId = 1100;
    static constexpr int kTravelDaysId = 1106;
    static constexpr int kUnitNameId = 1107;
    static constexpr int kRulerId = 1108;
    static constexpr int kSoldiersId = 1109;
    static constexpr int kMoraleId = 1110;
    static constexpr int kHighestIntelligenceId = 1111;
    static constexpr int kIntelligenceId = 1112;
    static constexpr int kPreviewFrameId = 2050;
    static constexpr int kPreviewCoverId = 2051;
    static constexpr int kOfficerCardId = 2200;
    static constexpr int kSeparatorId = 2600;

    // The officers who may go and the units that may be deceived (both
    // copied).
    COrderGihouDlg(const CPersonList& officers, const CUnitList& units);
    ~COrderGihouDlg() override;

    // After DoModal returned 1: the officer and the unit (both valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CUnitData* GetResultUnit() const { return resultUnit_; }
    // While the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CUnitData* GetUnit() const { return unit_; }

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
    void ChooseUnit();
    void ChooseOfficer();
    // The map around the chosen unit inside the preview frame.
    void PlacePreview();
    void SpeakAdvice();

    CPersonData* resultOfficer_ = nullptr;
    CUnitData* resultUnit_ = nullptr;
    CPersonList officers_;
    CUnitList units_;
    CPersonData* officer_ = nullptr;
    CUnitData* unit_ = nullptr;
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText params_[5];
    CKeldBasePlateText values_[7];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl card_;
    CKeldPlateCtrl frames_[2];
    COrderDlgSeparator separator_;
};
