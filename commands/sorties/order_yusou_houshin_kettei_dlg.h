#pragma once
// COrderYusouHoushinKetteiDlg: the transport's policy dialog; only whether
// the unit may retreat on its own.

#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"

class COrderYusouHoushinKetteiDlg : public CHoushinKetteiDlgBase {
public:
    explicit COrderYusouHoushinKetteiDlg(const CUnitDispatchOrder& order);
    ~COrderYusouHoushinKetteiDlg() override;

    bool IsChanged() const override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using CHoushinKetteiDlgBase::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // The target when it is a regional building or city.
    CChiikiBuildingData* GetTargetBuilding() const;
};
