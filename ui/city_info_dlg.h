#pragma once
// CCityInfoDlg: the information window of a city: the map around it, its
// values, its civil values against their maxima, its garrison, and three
// buttons that end the window asking for the city's regional buildings,
// its units away on a field order or its officers. A city that trains
// officers shows its training as a second tag. After the run the caller
// reads the pressed button and the city shown last.

#include <array>

#include "ui/info_dlg.h"

class CCityData;

class CCityInfoDlg : public CInfoDlg {
public:
    enum ItemId {
        kBuildingsId = 1000,
        kUnitsId = 1001,
        kPersonsId = 1002,
    };
    static constexpr int kLineCount = 22;
    static constexpr int kSoldierScale = 500000;

    CCityInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CCityInfoDlg() override;

    void BuildPanel() override;
    int ShowRecord() override;
    int GetExplanationId(int item, bool enabled) override;
    CDIB* GetItemImage(int id) override;

    int GetPressedId() const { return pressed_; }
    // Null while the record shown is no city.
    const CCityData* GetRecord() const { return record_; }
    const CVisualObject* GetSnapshot() const { return snapshot_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    const CCityData* record_ = nullptr;
    int pressed_ = 0;
    std::array<CListDlgButton, 3> buttons_;
    CVisualObject* snapshot_ = nullptr;
};
