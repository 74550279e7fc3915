#pragma once
// COrderGihouDlg: the order dialog of the false report, a stratagem in
// which the player sends one officer to confuse one enemy unit on the map.
// Beside the unit's map preview it shows the unit's ruler, soldiers and
// morale, the highest intelligence among its officers, and the officer's
// intelligence.

#include "commands/bases/one_target_dlg.h"

class COrderGihouDlg : public COrderUnitTargetDlg {
public:
    static constexpr int kCommandCode = 25;
    static constexpr int kExplanationMessage = 5965;
    // Value plates: travel days, name, ruler, soldiers, morale, the
    // highest intelligence among the unit's officers, the officer's
    // intelligence.
    static constexpr int kTravelDaysId = 1106;
    static constexpr int kTargetNameId = 1107;
    static constexpr int kRulerId = 1108;
    static constexpr int kSoldiersId = 1109;
    static constexpr int kMoraleId = 1110;
    static constexpr int kHighestIntelligenceId = 1111;
    static constexpr int kIntelligenceId = 1112;

    // The officers who may go and the units that may be deceived (both
    // copied).
    COrderGihouDlg(const CPersonList& officers, const CUnitList& units);
    ~COrderGihouDlg() override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;

protected:
    void SpeakAdvice() override;
    void RefreshValues() override;

private:
    CKeldParamPlateText params_[5];
    CKeldBasePlateText values_[7];
};
