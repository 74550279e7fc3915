#pragma once
// COrderYouseiDlg: the order dialog of the request, in which one officer
// asks another force to attack a chosen facility within the request period.
// The player picks the force, the facility and the officer; the dialog
// shows the travel days to the force's ruler, its friendship, the facility
// with its force and the officer's politics, and the strategist judges
// every change.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CForceData;
class CPersonData;

class COrderYouseiDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 34;
    static constexpr int kExplanationMessage = 5916;
    static constexpr int kForceButtonId = 1000;
    static constexpr int kFacilityButtonId = 1001;
    static constexpr int kOfficerButtonId = 1002;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kTravelDaysId = 1101;
    static constexpr int kPeriodCaptionId = 1102;
    static constexpr int kRulerId = 1106;
    static constexpr int kFacilityId = 1107;
    static constexpr int kFriendshipId = 1108;
    static constexpr int kFacilityRulerId = 1109;
    static constexpr int kPoliticsId = 1110;
    static constexpr int kPeriodId = 1111;
    static constexpr int kCardId = 2200;
    static constexpr int kSeparatorId = 2600;
    // The days the requested force has for the attack.
    static constexpr int kRequestDays = 180;

    // The officers who may go, the forces that may be asked and every
    // facility that may be named (all copied); nothing is chosen yet.
    COrderYouseiDlg(const CPersonList& officers, const CForceList& forces,
                    const CChiikiBuildingList& facilities);
    ~COrderYouseiDlg() override;

    // After DoModal returned 1: the officer, the force and the facility
    // (all valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CForceData* GetResultForce() const { return resultForce_; }
    CChiikiBuildingData* GetResultFacility() const { return resultFacility_; }
    // The choices while the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CForceData* GetForce() const { return force_; }
    CChiikiBuildingData* GetFacility() const { return facility_; }
    // The facilities the chosen force may be asked to attack.
    const CChiikiBuildingList& GetTargetFacilities() const { return working_; }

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
    void ChooseTargetFacility();
    void ChooseOfficer();
    void CollectTargetFacilities();
    void SpeakAdvice();
    void SetValue(int id, const std::string& text);

    CPersonData* resultOfficer_ = nullptr;
    CForceData* resultForce_ = nullptr;
    CChiikiBuildingData* resultFacility_ = nullptr;
    CKeldCaptionPlateText captions_[2];
    CKeldParamPlateText params_[3];
    CKeldBasePlateText values_[7];
    CKeldTextPartsBtn buttons_[3];
    CKeldCardItemCtrl card_;
    COrderDlgSeparator separator_;
    CPersonList officers_;
    CForceList forces_;
    CChiikiBuildingList facilities_;
    CChiikiBuildingList working_;
    CPersonData* officer_ = nullptr;
    CForceData* force_ = nullptr;
    CChiikiBuildingData* facility_ = nullptr;
};
