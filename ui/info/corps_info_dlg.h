#pragma once
// CCorpsInfoDlg: the information window of a corps (a force under a top
// force; a top force shows the same way): its leader's card, its values and
// its sums, and four buttons that end the window asking for the corps'
// cities, regional buildings, units on a field order or officers; a press
// on the card asks for its leader. After the run the caller reads the
// pressed id and the force shown last.

#include <memory>

#include "ui/info/info_command_dlg.h"

class CForceData;

class CCorpsInfoDlg : public CInfoCommandDlg {
public:
    enum ItemId {
        kCitiesId = 1000,
        kBuildingsId = 1001,
        kUnitsId = 1002,
        kPersonsId = 1003,
        kCardId = 2200,
    };
    static constexpr int kLineCount = 17;

    CCorpsInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CCorpsInfoDlg() override;

    void BuildPanel() override;
    int ShowRecord() override;

    // Null while the record shown is no force.
    const CForceData* GetRecord() const { return record_; }
    const CKeldCardItemCtrl& GetCard() const { return Card(); }

private:
    const CForceData* record_ = nullptr;
    // The title beside the leader's name line.
    std::unique_ptr<CKeldText> chiefTitle_;
};
