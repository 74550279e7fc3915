#pragma once
// COrderIninDlg: the order dialog of the delegation. The player forms a
// new corps from cities of the realm, changes a corps or dissolves it: what
// to do, which corps, which cities, the corps' policy and its target, and
// the share of the realm's funds and food the corps takes. The viceroy who
// would lead the corps follows from the chosen cities.
//
// The entry runs the dialog with DoModal: after 1 (execute) it reads the
// delegation order; 2 is a cancel.

#include <array>

#include "commands/bases/order_person_dlg.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CForceData;
class CPersonData;

class COrderIninDlg : public COrderPersonDlg {
public:
    static constexpr int kContentButtonId = 1000;
    static constexpr int kCitiesButtonId = 1001;
    static constexpr int kPolicyButtonId = 1002;
    static constexpr int kFundsButtonId = 1003;
    static constexpr int kFoodButtonId = 1004;
    static constexpr int kModePlateId = 1108;
    static constexpr int kCitiesPlateId = 1109;
    static constexpr int kPolicyPlateId = 1110;
    static constexpr int kTargetPlateId = 1111;
    static constexpr int kCorpsFundsPlateId = 1112;
    static constexpr int kViceroyCardId = 2200;

    // The realm's corps, the cities it may hand over, its serving officers
    // (the first names the realm), and the forces and buildings a corps may
    // be sent against; all copied.
    COrderIninDlg(const CForceList& corps, const CCityList& cities, const CPersonList& officers,
                  const CForceList& enemies, const CChiikiBuildingList& facilities);
    ~COrderIninDlg() override;

    // After DoModal returned 1: the delegation order.
    const CIninOrder& GetOrder() const { return order_; }

    // The choices while the dialog runs.
    int GetMode() const { return mode_; }
    CForceData* GetCorps() const { return corps_; }
    const CCityList& GetSelectableCities() const { return selectable_; }
    const CCityList& GetChosenCities() const { return chosenCities_; }
    CPersonData* GetViceroy() const { return viceroy_; }
    int GetPolicy() const { return policy_; }
    TypedId GetPolicyTarget() const { return policyTarget_; }
    int GetCorpsFunds() const { return corpsFunds_; }
    int GetCorpsFood() const { return corpsFood_; }
    int GetRulerFunds() const { return rulerFunds_; }
    int GetRulerFood() const { return rulerFood_; }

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
    // The realm's funds and food with the chosen corps' own.
    int TotalFunds() const;
    int TotalFood() const;
    // The realm's officers and soldiers outside its corps, the chosen
    // corps' counted in.
    void ComputePools(int& officers, int& soldiers) const;
    void ComputeSelectableCities();
    void ComputeDefaultSplit();
    // A single selectable city is chosen, with its viceroy and the split.
    void ChooseOnlyCity();
    // The chosen corps' shares, with the rest left to the ruler.
    void SetShares(int funds, int food);
    bool IsBlocked() const;
    // Whether the choices differ from the chosen corps as it stands.
    bool ChangesCorps() const;

    void ChooseContent();
    // 1 when a corps was picked (and taken as the choice), 0 otherwise.
    int ChooseCorps();
    void ChooseCities();
    void ChoosePolicy();
    void EnterFunds();
    void EnterFood();

    CIninOrder order_;
    std::array<CKeldCaptionPlateText, 6> captions_;
    std::array<CKeldParamPlateText, 2> params_;
    std::array<CKeldBasePlateText, 16> values_;
    std::array<CKeldTextPartsBtn, 5> buttons_;
    CKeldCardItemCtrl card_;

    CForceList corpsList_;
    CCityList delegable_;
    CPersonList officers_;
    CForceList enemies_;
    CChiikiBuildingList facilities_;
    CForceData* actingForce_ = nullptr;
    int mode_ = CIninOrder::kCreate;
    CForceData* corps_ = nullptr;
    CCityList selectable_;
    CCityList chosenCities_;
    CPersonData* viceroy_ = nullptr;
    int policy_ = -1;
    TypedId policyTarget_ = kNoTypedId;
    CForceData* targetForce_ = nullptr;
    CChiikiBuildingData* targetFacility_ = nullptr;
    int corpsFunds_ = 0;
    int corpsFood_ = 0;
    int rulerFunds_ = 0;
    int rulerFood_ = 0;
};
