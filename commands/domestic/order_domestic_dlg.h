#pragma once
// The order dialogs of the domestic commands: patrol (COrderJunsatsuDlg),
// commerce (COrderShougyouDlg), cultivation (COrderKaikonDlg), repair
// (COrderKaishuuDlg) and training (COrderKunrenDlg). In each the player
// picks up to five officers of the acting city; the dialog shows them with
// the ability the command uses, what the command costs against the force's
// funds, and the state of what the command improves. The five share one
// pattern and differ in the values of their look (order_domestic_dlg.cpp).

#include <array>
#include <cstdint>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"
#include "ui/text/layout_record.h"

class CChiikiBuildingData;
class CForceData;
struct DomesticDlgLook;

// Each dialog's own copy of its layout, so that the item states stay its
// own; a base so that the copy exists before the dialog base reads it.
class DomesticDlgLayout {
protected:
    static constexpr int kMaxItems = 11;
    explicit DomesticDlgLayout(const DomesticDlgLook& look);

    std::array<LayoutItem, kMaxItems> layoutItems_{};
    LayoutRecord layoutRecord_;
};

class COrderDomesticDlg : private DomesticDlgLayout, public COrderPersonDlg {
public:
    // Control ids.
    static constexpr int kOfficersButtonId = 1000;
    static constexpr int kFirstCaptionId = 1100;
    static constexpr int kCardId = 2200;
    static constexpr int kTableId = 2560;
    static constexpr int kSeparatorId = 2600;
    // The colour of a cost the funds cannot pay.
    static constexpr int kUnpayableColour = 2;
    static constexpr int kMaxCaptions = 4;
    static constexpr int kMaxValues = 3;

    ~COrderDomesticDlg() override;

    // After the execute result: the executing officers, one to five.
    const CPersonList& GetResultList() const { return result_; }
    const CPersonList& GetChosenOfficers() const { return chosenOfficers_; }
    // Officers are chosen, the place the cost is paid for exists and the
    // funds pay for them; training has no cost and asks only for officers.
    bool CanPay() const;
    // The id of the value plate that shows the cost (training: -1).
    int GetCostPlateId() const;
    const CKeldBasePlateText* GetValuePlate(int id) const;
    const CKeldCaptionPlateText* GetCaptionPlate(int id) const;
    const CKeldParamTable& GetOfficerTable() const { return table_; }
    const CKeldCardItemCtrl& GetOfficerCard() const { return card_; }

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void OnOK() override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    COrderDomesticDlg(const DomesticDlgLook& look, const CPersonList& candidates);
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // The executing officers' picker, then the ruler-first order.
    void ChooseOfficers();
    // The first candidate's top force, null when it or he is not valid.
    CForceData* Force() const;
    // The place the command works on as the dialog shows it.
    CChiikiBuildingData* ShownPlace() const;
    void SetValueText(int id, const std::string& text);
    // Button 1000 is usable with two or more candidates.
    void EnableOfficersButton();

    const DomesticDlgLook& look_;
    CPersonList result_;
    CPersonList candidates_;
    CPersonList chosenOfficers_;
    CKeldCaptionPlateText captions_[kMaxCaptions];
    COrderDlgSeparator separator_;
    CKeldBasePlateText values_[kMaxValues];
    CKeldTextPartsBtn officersButton_;
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
};

// Code 0: intelligence; cost 50 per officer, paid for the stationed city.
class COrderJunsatsuDlg final : public COrderDomesticDlg {
public:
    explicit COrderJunsatsuDlg(const CPersonList& candidates);
};

// Code 1: politics; cost 50 per officer, paid for the stationed city.
class COrderShougyouDlg final : public COrderDomesticDlg {
public:
    explicit COrderShougyouDlg(const CPersonList& candidates);
};

// Code 2: politics; cost 50 per officer, paid for the stationed city.
class COrderKaikonDlg final : public COrderDomesticDlg {
public:
    explicit COrderKaikonDlg(const CPersonList& candidates);
};

// Code 3: leadership; cost 50 per officer, paid for the home building.
class COrderKaishuuDlg final : public COrderDomesticDlg {
public:
    explicit COrderKaishuuDlg(const CPersonList& candidates);
};

// Code 5: war; no cost.
class COrderKunrenDlg final : public COrderDomesticDlg {
public:
    explicit COrderKunrenDlg(const CPersonList& candidates);
};
