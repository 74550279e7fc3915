#pragma once
// CForceInfoDlg: the information window of a force: its ruler's card, its
// values and sums, the coalition (its leader's and target's rulers and
// the time it has lasted, for a force that takes part), and five buttons
// that end the window asking for the ruler's forces, cities, regional
// buildings, units on a field order or officers; a press on the card asks
// for the ruler. After the run the caller reads the pressed id and the
// force shown last.
//
// The coalition's leader and target are looked up once, when the window is
// built.

#include <memory>

#include "ui/info/info_command_dlg.h"

class CForceData;

class CForceInfoDlg : public CInfoCommandDlg {
public:
    enum ItemId {
        kForcesId = 1000,
        kCitiesId = 1001,
        kBuildingsId = 1002,
        kUnitsId = 1003,
        kPersonsId = 1004,
        kCardId = 2200,
    };
    static constexpr int kLineCount = 27;
    // The coalition's lines.
    static constexpr int kLeaderLine = 21;
    static constexpr int kTargetLine = 22;
    static constexpr int kPeriodLine = 23;

    CForceInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CForceInfoDlg() override;

    void BuildPanel() override;
    int ShowRecord() override;

    // Null while the record shown is no force.
    const CForceData* GetRecord() const { return record_; }
    const CKeldCardItemCtrl& GetCard() const { return Card(); }
    // The coalition's leader and target, null when there is none.
    const CForceData* GetCoalitionLeader() const { return coalitionLeader_; }
    const CForceData* GetCoalitionTarget() const { return coalitionTarget_; }

private:
    void ShowCoalition();

    const CForceData* record_ = nullptr;
    const CForceData* coalitionLeader_ = nullptr;
    const CForceData* coalitionTarget_ = nullptr;
    // The title beside the ruler's name line.
    std::unique_ptr<CKeldText> rulerTitle_;
};
