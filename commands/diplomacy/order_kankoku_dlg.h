#pragma once
// COrderKankokuDlg: the order dialog of the urge to surrender, in which one
// officer goes to another force to urge it to submit. The player picks the
// force and the officer; the dialog shows the standing of both forces, the
// officer's politics and the travel days, and the strategist judges every
// new pair.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;
class CPersonData;

class COrderKankokuDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 36;
    static constexpr int kExplanationMessage = 5987;
    static constexpr int kForceButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kActingCaptionId = 1101;
    static constexpr int kTravelDaysId = 1105;
    static constexpr int kTargetRulerId = 1106;
    static constexpr int kActingRulerId = 1107;
    static constexpr int kTargetStandingId = 1108;
    static constexpr int kActingStandingId = 1109;
    static constexpr int kPoliticsId = 1110;
    static constexpr int kCardId = 2200;
    static constexpr int kSeparatorId = 2600;

    // The officers who may go and the forces that may be urged (both
    // copied); nothing is chosen yet.
    COrderKankokuDlg(const CPersonList& officers, const CForceList& forces);
    ~COrderKankokuDlg() override;

    // After DoModal returned 1: the officer and the force (both valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CForceData* GetResultForce() const { return resultForce_; }
    // The choices while the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CForceData* GetForce() const { return force_; }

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
    void ChooseForce();
    void ChooseOfficer();
    void SpeakAdvice();
    void SetValue(int id, const std::string& text);

    CPersonData* resultOfficer_ = nullptr;
    CForceData* resultForce_ = nullptr;
    CKeldCaptionPlateText captions_[2];
    COrderDlgSeparator separator_;
    CKeldParamPlateText params_[3];
    CKeldBasePlateText values_[6];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl card_;
    CPersonList officers_;
    CForceList forces_;
    CPersonData* officer_ = nullptr;
    CForceData* force_ = nullptr;
};
