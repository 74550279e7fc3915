#pragma once
// COrderShodanDlg: the order dialog of beheading a captive. The player
// picks one of the captives and sees his abilities and loyalty before
// confirming.

#include <cstdint>

#include "commands/order_person_dlg.h"
#include "game/world/person_list.h"
#include "ui/keld_card_item_ctrl.h"
#include "ui/keld_plate_text.h"
#include "ui/keld_text_parts_btn.h"

class CForceData;
class CPersonData;

class COrderShodanDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 18;
    static constexpr int kExplanationId = 5822;
    // The game state's flag word B bit an execution sets (the tutorial
    // reads it).
    static constexpr std::uint16_t kExecutedFlag = 0x1000;
    // Control ids.
    static constexpr int kChooseButtonId = 1000;
    static constexpr int kFirstValueId = 1105;
    static constexpr int kLoyaltyValueId = 1109;
    static constexpr int kCardId = 2200;

    // The captives who may be put to death (copied) and the acting force.
    COrderShodanDlg(const CPersonList& candidates, CForceData* force);
    ~COrderShodanDlg() override;

    // After DoModal returned 1: the condemned captive (valid).
    CPersonData* GetResultPerson() const { return resultPerson_; }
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

private:
    void ChooseTarget();

    CPersonList candidates_;
    // Kept as the entry gives it; the dialog does not read it.
    [[maybe_unused]] CForceData* force_ = nullptr;
    CPersonData* target_ = nullptr;
    CPersonData* resultPerson_ = nullptr;
    CKeldTextPartsBtn button_;
    CKeldCardItemCtrl card_;
    CKeldParamPlateText params_[5];
    CKeldBasePlateText values_[5];
};
