#pragma once
// The two stratagems of a city aimed at one unit on the map: disturbance
// (COrderKakuranDlg, at an enemy unit) and relief (COrderKyuuenDlg, for an
// own unit). Each shows the target's figures beside its map preview and
// the chosen officer's ability.

#include "commands/bases/one_target_dlg.h"

class COrderKakuranDlg : public COrderUnitTargetDlg {
public:
    static constexpr int kCommandCode = 26;
    static constexpr int kExplanationMessage = 5968;
    // Value plates: travel days, name, ruler, soldiers, morale, the
    // commander's leadership, the officer's intelligence.
    static constexpr int kTravelDaysId = 1106;
    static constexpr int kTargetNameId = 1107;
    static constexpr int kRulerId = 1108;
    static constexpr int kSoldiersId = 1109;
    static constexpr int kMoraleId = 1110;
    static constexpr int kLeadershipId = 1111;
    static constexpr int kIntelligenceId = 1112;

    // The officers who may go and the units that may be targeted (copied).
    COrderKakuranDlg(const CPersonList& officers, const CUnitList& units);
    ~COrderKakuranDlg() override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;

protected:
    void SpeakAdvice() override;
    void RefreshValues() override;

private:
    CKeldParamPlateText params_[5];
    CKeldBasePlateText values_[7];
};

class COrderKyuuenDlg : public COrderUnitTargetDlg {
public:
    static constexpr int kCommandCode = 28;
    static constexpr int kExplanationMessage = 5979;
    // Value plates: travel days, name, soldiers, morale, state, the
    // officer's leadership.
    static constexpr int kTravelDaysId = 1105;
    static constexpr int kTargetNameId = 1106;
    static constexpr int kSoldiersId = 1107;
    static constexpr int kMoraleId = 1108;
    static constexpr int kStateId = 1109;
    static constexpr int kLeadershipId = 1110;

    COrderKyuuenDlg(const CPersonList& officers, const CUnitList& units);
    ~COrderKyuuenDlg() override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;

protected:
    void SpeakAdvice() override;
    void RefreshValues() override;

private:
    CKeldParamPlateText params_[4];
    CKeldBasePlateText values_[6];
};
