#pragma once
// CChiikiBuildingInfoDlg: the information window of a regional building
// (cities are regional buildings too): the map around it, its values, its
// garrison's soldiers and durability, and two buttons that end the window
// asking for the building's units away on a field order or its officers.
// After the run the caller reads the pressed button and the building shown
// last.
//
// The line labels come from the record shown first and stay while the
// player steps through the list.

#include <cstdint>

#include "ui/info/info_command_dlg.h"

class CChiikiBuildingData;

// Where the building and city windows show the map around the record.
inline constexpr DibRect kBuildingSnapshotRect{94, 118, 606, 374};
inline constexpr int kBuildingSnapshotLayer = 6;
// The frame around that box.
inline constexpr std::int32_t kBuildingMapFrame = 87;

// The map around the building in that box, in place of the old picture
// (when there is one); the new picture, null when the map gives none.
CVisualObject* ShowBuildingSnapshot(CInfoDlg& dialog, CVisualObject* old,
                                    const CChiikiBuildingData& building);

class CChiikiBuildingInfoDlg : public CInfoCommandDlg {
public:
    enum ItemId {
        kUnitsId = 1000,
        kPersonsId = 1001,
    };
    static constexpr int kLineCount = 16;
    // Soldiers of a garrison shown against this, whatever the building.
    static constexpr int kSoldierScale = 250000;

    CChiikiBuildingInfoDlg(const CGameData* record, const CKeldDataList* list);

    void BuildPanel() override;
    int ShowRecord() override;

    // Null while the record shown is no regional building.
    const CChiikiBuildingData* GetRecord() const { return record_; }
    // The map picture, null without one.
    const CVisualObject* GetSnapshot() const { return snapshot_; }

private:
    const CChiikiBuildingData* record_ = nullptr;
    CVisualObject* snapshot_ = nullptr;
};
