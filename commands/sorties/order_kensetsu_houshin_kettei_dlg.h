#pragma once
// COrderKensetsuHoushinKetteiDlg: the standing order of a construction
// unit before it leaves, or of a construction unit sent on a march. It shows
// the order, its target and the expected days on the way, and lets the
// player allow or forbid the one setting such a unit has: whether it may
// retreat on its own.

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "ui/text/keld_plate_text.h"

class COrderKensetsuHoushinKetteiDlg : public COrderPersonDlg {
public:
    static constexpr int kAllowId = 1000;
    static constexpr int kForbidId = 1001;

    // The layout by whether the order's unit exists.
    explicit COrderKensetsuHoushinKetteiDlg(const CUnitDispatchOrder& order);
    ~COrderKensetsuHoushinKetteiDlg() override;

    // The given order with the retreat setting the player left; read after
    // a run that ended with 1.
    const CUnitDispatchOrder& GetOrder() const { return result_; }
    // Execute is usable: always for a unit still to be formed, else when
    // the target or the retreat setting differs from the unit's own.
    bool IsChanged() const;

    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using CVOWindow::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;
    void OnOK() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    CUnitDispatchOrder result_;
    CUnitDispatchOrder working_;
    CKeldCaptionPlateText captions_[4];
    CKeldBasePlateText values_[3];
    COrderDlgToggleButton allow_;
    COrderDlgToggleButton forbid_;
    COrderDlgSeparator separator_;
};
