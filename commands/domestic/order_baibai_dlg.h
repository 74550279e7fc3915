#pragma once
// The food trade dialogs: buying food (command 6) and selling it (command
// 7). The player picks up to five officers of the acting city and an
// amount of food; the dialog shows the force's food and funds before and
// after the trade at the market rate. COrderBaibaiDlg holds everything but
// the amount entry, which each of the two supplies.
//
// The entry runs the dialog with DoModal: after 1 (execute) it reads the
// result list (the executing officers) and the result value (the food,
// always above 0, for the sale too); 2 is a cancel.

#include <array>

#include "commands/bases/officer_amount_layout.h"
#include "commands/bases/order_person_dlg.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;

class COrderBaibaiDlg : public OfficerAmountLayout, public COrderPersonDlg {
public:
    ~COrderBaibaiDlg() override;

    const CPersonList& GetResultList() const { return resultList_; }
    int GetResultValue() const { return resultValue_; }
    // The amount now set (0: none yet).
    int GetAmount() const { return amount_; }

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void OnOK() override;
    void OnCancel() override;
    void SetupContents() override;
    using CVOWindow::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;
    // The number entry of button 1001; the amount changes only on its OK.
    virtual void EnterAmount() = 0;

protected:
    // |layoutKey| 207 (purchase) or 208 (sale) with command 6 or 7.
    COrderBaibaiDlg(std::uint32_t layoutKey, int commandCode, int explanationId,
                    const CPersonList& candidates);

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

    bool IsPurchase() const;
    // The most food the chosen officers may trade.
    int MaxAmount() const;
    // The top force of the list's first officer, or null.
    static const CForceData* ForceOfFirst(const CPersonList& list);

    int amount_ = 0;

private:
    void ChooseOfficers();

    CPersonList resultList_;
    int resultValue_ = 0;
    CPersonList candidates_;
    std::array<CKeldCaptionPlateText, 4> captions_;
    COrderDlgSeparator separator_;
    std::array<CKeldBasePlateText, 4> values_;
    std::array<CKeldTextPartsBtn, 2> buttons_;
    CKeldCardItemCtrl card_;
    CKeldParamTable table_;
};

// Buying food (command 6): funds go at the market rate, rounded up.
class COrderKounyuuDlg : public COrderBaibaiDlg {
public:
    explicit COrderKounyuuDlg(const CPersonList& candidates);
    void EnterAmount() override;
};

// Selling food (command 7): funds come at the market rate, rounded down.
class COrderBaikyakuDlg : public COrderBaibaiDlg {
public:
    explicit COrderBaikyakuDlg(const CPersonList& candidates);
    void EnterAmount() override;
};
