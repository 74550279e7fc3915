#pragma once
// CCityInfoDlg: the information window of a city: the map around it, its
// values, its civil values against their maxima, its garrison, and three
// buttons that end the window asking for the city's regional buildings,
// its units away on a field order or its officers. A city that trains
// officers shows its training as a second tag. After the run the caller
// reads the pressed button and the city shown last.

#include "ui/info/info_command_dlg.h"

class CCityData;

class CCityInfoDlg : public CInfoCommandDlg {
public:
    enum ItemId {
        kBuildingsId = 1000,
        kUnitsId = 1001,
        kPersonsId = 1002,
    };
    static constexpr int kLineCount = 22;
    static constexpr int kSoldierScale = 500000;

    CCityInfoDlg(const CGameData* record, const CKeldDataList* list);

    void BuildPanel() override;
    int ShowRecord() override;

    // Null while the record shown is no city.
    const CCityData* GetRecord() const { return record_; }
    const CVisualObject* GetSnapshot() const { return snapshot_; }

private:
    const CCityData* record_ = nullptr;
    CVisualObject* snapshot_ = nullptr;
};
