#pragma once
// CIninHoushinDlg: asks for a corps' policy: "委任", "重視內政",
// "打倒敵勢" or "攻略設施". Each of its four large buttons ends the dialog
// with its index as the choice; the two with a target are unusable when
// there is nothing to aim at.

#include "commands/personnel/inin_choice_dlg.h"

class CIninHoushinDlg : public CIninChoiceDlg {
public:
    static constexpr int kLayoutKey = 475;
    static constexpr int kExplanationMessage = 8097;
    // Control ids; a button's choice is its id - kDelegateButtonId.
    static constexpr int kDelegateButtonId = kFirstButtonId;
    static constexpr int kDomesticButtonId = 1001;
    static constexpr int kDefeatButtonId = 1002;
    static constexpr int kCaptureButtonId = 1003;
    static constexpr int kButtonCount = 4;
    // The choices, as the corps policies.
    static constexpr int kDelegate = 0;
    static constexpr int kDomestic = 1;
    static constexpr int kDefeatForce = 2;
    static constexpr int kCaptureFacility = 3;

    CIninHoushinDlg(bool enemyForcesExist, bool targetFacilitiesExist);

    int CreateItems() override;

private:
    bool enemyForcesExist_ = false;
    bool targetFacilitiesExist_ = false;
};
