#pragma once
// COrderGunshiDlg: the order dialog of the strategist appointment. It shows
// the new strategist beside the one in office, each with his card and
// intelligence, and proposes the most intelligent candidate who is at
// least as intelligent as the one in office.

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CPersonData;

class COrderGunshiDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 13;
    static constexpr int kExplanationId = 5825;
    // Control ids.
    static constexpr int kChooseButtonId = 1000;
    static constexpr int kNewIntelligenceId = 1102;
    static constexpr int kInOfficeIntelligenceId = 1103;
    static constexpr int kNewCardId = 2200;
    static constexpr int kInOfficeCardId = 2201;

    // The officers who may become strategist (copied).
    explicit COrderGunshiDlg(const CPersonList& candidates);
    ~COrderGunshiDlg() override;

    // After DoModal returned 1: the new strategist (valid).
    CPersonData* GetResultPerson() const { return resultPerson_; }
    // While the dialog runs.
    CPersonData* GetNewStrategist() const { return newStrategist_; }
    CPersonData* GetStrategistInOffice() const { return inOffice_; }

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
    void ChooseStrategist();

    CPersonData* resultPerson_ = nullptr;
    CPersonList candidates_;
    CPersonData* newStrategist_ = nullptr;
    CPersonData* inOffice_ = nullptr;
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText params_[2];
    CKeldBasePlateText values_[2];
    CKeldTextPartsBtn button_;
    CKeldCardItemCtrl cards_[2];
};
