#pragma once
// The policy dialogs of a unit's march ("決定方針"): how it behaves on the
// way. COrderShutsujinHoushinKetteiDlg (sorties and marches of fighting
// units) sets what it does on enemy approach, whether it may retreat on its
// own, whether it pursues, what it does after the order and, for a new
// unit, the days before it leaves; COrderYusouHoushinKetteiDlg (transports)
// only whether it may retreat on its own. Both edit a copy of the entry's
// order; for a unit already on the map, execute is usable only when the
// order differs from the one it carries.

#include <string>

#include "commands/order_person_dlg.h"
#include "game/flow/city_commands.h"

class COrderDlgToggleButton;

// What both policy dialogs share: the kept and the edited order and the
// pairs of toggle buttons that set one setting each.
class CHoushinKetteiDlgBase : public COrderPersonDlg {
public:
    // The order after execute (the order as passed in after a cancel).
    const CUnitDispatchOrder& GetOrder() const { return kept_; }
    // The order as the buttons left it.
    const CUnitDispatchOrder& GetEditedOrder() const { return edited_; }
    // Whether execute is allowed: always for a new unit; for a unit on the
    // map only when the order differs from the one it carries.
    virtual bool IsChanged() const = 0;

protected:
    CHoushinKetteiDlgBase(LayoutRecord* record, const CUnitDispatchOrder& order);

    // Kept := edited, then the base's execute.
    void OnOK() override;
    // The unit of the order (null for a new unit).
    CUnitData* GetOrderUnit() const;
    // Where the unit starts: the unit, else the home of the first officer.
    CMapObjectData* GetStart() const;
    // "到達預定　%3d日　" of the estimate, or empty when a record is missing.
    static std::string ArrivalText(CMapObjectData* start, CMapObjectData* target,
                                   const CJinkeiData* land, const CJinkeiData* water);
    // The pair's first button sets the setting to 1, the second to 0;
    // pressing the pressed button does nothing. Whether the id was a pair's.
    bool OnPairButton(int id, int firstId, int32_t& setting);
    void ShowPair(int firstId, int32_t setting);

    CUnitDispatchOrder kept_;
    CUnitDispatchOrder edited_;
};

class COrderShutsujinHoushinKetteiDlg : public CHoushinKetteiDlgBase {
public:
    explicit COrderShutsujinHoushinKetteiDlg(const CUnitDispatchOrder& order);
    ~COrderShutsujinHoushinKetteiDlg() override;

    bool IsChanged() const override;

protected:
    int OnCommand(int id) override;
    void SetupContents() override;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

private:
    // The delay in days before a new unit leaves (0-9).
    void EnterDelay();
};
