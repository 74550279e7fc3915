#pragma once
// COrderGekireiDlg: the order dialog of encouragement, in which the player
// sends one officer to raise the spirits of one own unit on the map. Beside
// the unit's map preview it shows the unit's soldiers, morale and state,
// and the officer's intelligence and whether he can rally the unit with his
// tactic.

#include "commands/bases/one_target_dlg.h"

class COrderGekireiDlg : public COrderUnitTargetDlg {
public:
    static constexpr int kCommandCode = 27;
    static constexpr int kExplanationMessage = 5982;
    // Value plates: travel days, name, soldiers, morale, state, the
    // officer's intelligence, whether he can rally.
    static constexpr int kTravelDaysId = 1106;
    static constexpr int kTargetNameId = 1107;
    static constexpr int kSoldiersId = 1108;
    static constexpr int kMoraleId = 1109;
    static constexpr int kStateId = 1110;
    static constexpr int kIntelligenceId = 1111;
    static constexpr int kRallyId = 1112;

    // The officers who may go and the units that may be encouraged (both
    // copied).
    COrderGekireiDlg(const CPersonList& officers, const CUnitList& units);
    ~COrderGekireiDlg() override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;

protected:
    void SpeakAdvice() override;
    void RefreshValues() override;
    // The calmest units first, then by morale; the officers by
    // intelligence, and among equals one who can rally first.
    void SortUnits(CUnitList& units) override;
    void SortOfficers(CPersonList& officers) override;

private:
    CKeldParamPlateText params_[5];
    CKeldBasePlateText values_[7];
};
