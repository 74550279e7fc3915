#pragma once
// COrderHenkanDlg: the order dialog of the prisoner's return, in which an
// envoy goes to the force that holds one of the force's people captive and
// asks for him back. The player picks the captive and the envoy; the force
// to talk to is the one whose unit holds the captive. The dialog shows the
// travel days to that force's ruler, the ruler, the force's friendship and
// the envoy's politics, and the strategist judges every new choice.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;
class CPersonData;

class COrderHenkanDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 35;
    static constexpr int kExplanationMessage = 5921;
    static constexpr int kCaptiveButtonId = 1000;
    static constexpr int kEnvoyButtonId = 1001;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kTravelDaysId = 1104;
    static constexpr int kRulerId = 1105;
    static constexpr int kFriendshipId = 1106;
    static constexpr int kPoliticsId = 1107;
    static constexpr int kCaptiveCardId = 2200;
    static constexpr int kEnvoyCardId = 2201;
    static constexpr int kSeparatorId = 2600;

    // The envoys, the holding forces (kept, not consulted) and the captives
    // (all copied); nothing is chosen yet.
    COrderHenkanDlg(const CPersonList& envoys, const CForceList& forces,
                    const CPersonList& captives);
    ~COrderHenkanDlg() override;

    // After DoModal returned 1: the envoy, the holding force and the
    // captive (all valid).
    CPersonData* GetResultEnvoy() const { return resultEnvoy_; }
    CForceData* GetResultForce() const { return resultForce_; }
    CPersonData* GetResultCaptive() const { return resultCaptive_; }
    // The choices while the dialog runs.
    CPersonData* GetEnvoy() const { return envoy_; }
    CForceData* GetTargetForce() const { return force_; }
    CPersonData* GetCaptive() const { return captive_; }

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
    void ChooseCaptive();
    void ChooseEnvoy();
    void SpeakAdvice();
    void DeriveForce();
    void SetValue(int id, const std::string& text);

    CPersonData* resultEnvoy_ = nullptr;
    CForceData* resultForce_ = nullptr;
    CPersonData* resultCaptive_ = nullptr;
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText params_[3];
    CKeldBasePlateText values_[4];
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl cards_[2];
    COrderDlgSeparator separator_;
    CPersonList envoys_;
    CForceList forces_;
    CPersonList captives_;
    CPersonData* envoy_ = nullptr;
    CForceData* force_ = nullptr;
    CPersonData* captive_ = nullptr;
};
