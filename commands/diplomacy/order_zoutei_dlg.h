#pragma once
// COrderZouteiDlg: the order dialog of the gift, in which one officer takes
// funds, food or one treasure to another force. The player picks the force,
// the officer and the one kind of goods; the dialog shows the travel days
// to the force's ruler, its friendship, the officer's politics and the goods
// against what the force holds, and the strategist judges every change.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/flow/process/goods_bundle.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CForceData;
class CPersonData;

class COrderZouteiDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 33;
    static constexpr int kExplanationMessage = 5985;
    static constexpr int kForceButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kFundsButtonId = 1002;
    static constexpr int kFoodButtonId = 1003;
    static constexpr int kTreasureButtonId = 1004;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kTravelDaysId = 1103;
    static constexpr int kRulerId = 1104;
    static constexpr int kFriendshipId = 1105;
    static constexpr int kPoliticsId = 1106;
    static constexpr int kFundsId = 1107;
    static constexpr int kFoodId = 1108;
    static constexpr int kTreasureId = 1109;
    static constexpr int kCardId = 2200;
    static constexpr int kSeparatorId = 2600;
    // The bounds of the amounts one gift may carry.
    static constexpr int kLeastFunds = 1000;
    static constexpr int kMostFunds = 10000;
    static constexpr int kLeastFood = 10000;
    static constexpr int kMostFood = 100000;

    // The officers who may go and the forces that may receive (both
    // copied); nothing is chosen and the goods are empty.
    COrderZouteiDlg(const CPersonList& officers, const CForceList& forces);
    ~COrderZouteiDlg() override;

    // After DoModal returned 1: the officer, the force (both valid) and the
    // goods (one kind, not empty).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CForceData* GetResultForce() const { return resultForce_; }
    const CGoodsBundle& GetResultGoods() const { return resultGoods_; }
    // The choices while the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CForceData* GetForce() const { return force_; }
    const CGoodsBundle& GetGoods() const { return goods_; }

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
    void EnterFunds();
    void EnterFood();
    void ChooseTreasure();
    void SpeakAdvice();
    // The force the goods come from: the first officer's top force.
    CForceData* GiverForce() const;
    // The treasures of the giver's ruler, the most precious first.
    void CollectTreasures(CItemList& treasures) const;
    void SetValue(int id, const std::string& text);

    CPersonData* resultOfficer_ = nullptr;
    CForceData* resultForce_ = nullptr;
    CGoodsBundle resultGoods_;
    CKeldCaptionPlateText caption_;
    CKeldParamPlateText params_[2];
    CKeldBasePlateText values_[7];
    CKeldTextPartsBtn buttons_[5];
    CKeldCardItemCtrl card_;
    COrderDlgSeparator separator_;
    CPersonList officers_;
    CForceList forces_;
    CPersonData* officer_ = nullptr;
    CForceData* force_ = nullptr;
    CGoodsBundle goods_;
};
