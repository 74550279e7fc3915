#pragma once
// The policy dialogs of a unit's march ("決定方針"): how it behaves on the
// way. COrderShutsujinHoushinKetteiDlg (sorties and marches of fighting
// units) sets what it does on enemy approach, whether it may retreat on its
// own, whether it pursues, what it does after the order and, for a new
// unit, the days before it leaves; COrderYusouHoushinKetteiDlg (transports,
// order_yusou_houshin_kettei_dlg.h) only whether it may retreat on its own.
// Both edit a copy of the entry's order; for a unit already on the map,
// execute is usable only when the order differs from the one it carries.

#include <array>
#include <string>
#include <string_view>

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/flow/execution/city_commands.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CJinkeiData;
class CMapObjectData;
class CUnitData;

// What both policy dialogs share: the kept and the edited order, the
// caption, the labels and the pairs of toggle buttons that set one setting
// each.
class CHoushinKetteiDlgBase : public COrderPersonDlg {
public:
    static constexpr int kFirstToggleId = 1000;
    static constexpr int kFirstLabelId = 1101;

    ~CHoushinKetteiDlgBase() override;

    // The order after execute (the order as passed in after a cancel); the
    // entry copies it with its settings.
    const CUnitDispatchOrder& GetOrder() const { return kept_; }
    // The order as the buttons left it.
    const CUnitDispatchOrder& GetEditedOrder() const { return edited_; }
    // Whether execute is allowed: always for a new unit; for a unit on the
    // map only when the order differs from the one it carries.
    virtual bool IsChanged() const = 0;

    // The order dialog's set-up, then the contents and their values.
    int OnInitDialog() override;
    // Kept := edited, then the base's execute.
    void OnOK() override;
    CDIB* GetItemObject(int id) override;

    const COrderDlgToggleButton& GetToggle(int id) const { return toggles_[id - kFirstToggleId]; }

protected:
    static constexpr int kLabelCount = 6;

    CHoushinKetteiDlgBase(LayoutRecord* record, const CUnitDispatchOrder& order);

    // The unit of the order (null for a new unit).
    CUnitData* GetOrderUnit() const;
    // Where the unit starts: the unit, else the home of the first officer.
    CMapObjectData* GetStart() const;
    // "到達預定　%3d日　" of the estimate, or empty when a record is missing.
    static std::string ArrivalText(CMapObjectData* start, CMapObjectData* target,
                                   const CJinkeiData* land, const CJinkeiData* water);
    // The pair's first button sets the setting to 1, the second to 0, then
    // Refresh (1); pressing the pressed button does nothing. Whether the id
    // was one of the pair's.
    bool OnPairButton(int id, int firstId, int32_t& setting);
    // The pair's first button pressed when the setting is 1, else the second.
    void ShowPair(int firstId, int32_t setting);
    static void SetPlate(CKeldBasePlateText& plate, std::string_view text);
    // The caption and the toggle texts.
    void SetupShared(const char* const* toggleTexts);
    // Execute and cancel; execute explains 5808 while unusable.
    void ExplainShared();
    void EnableExecute();

    CUnitDispatchOrder kept_;
    CUnitDispatchOrder edited_;
    CKeldCaptionPlateText caption_;
    std::array<CKeldCaptionPlateText, kLabelCount> labels_;
    std::array<COrderDlgToggleButton, 8> toggles_;
    int toggleCount_ = 0;
    COrderDlgSeparator separator_;
    CKeldBasePlateText arrival_;
    CKeldBasePlateText targetName_;
};

class COrderShutsujinHoushinKetteiDlg : public CHoushinKetteiDlgBase {
public:
    explicit COrderShutsujinHoushinKetteiDlg(const CUnitDispatchOrder& order);
    ~COrderShutsujinHoushinKetteiDlg() override;

    bool IsChanged() const override;

    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using CHoushinKetteiDlgBase::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // The delay in days before a new unit leaves (0-9).
    void EnterDelay();

    CKeldParamPlateText forceHead_;
    CKeldBasePlateText orderName_;
    CKeldBasePlateText rulerName_;
    CKeldBasePlateText delay_;
    CKeldTextPartsBtn delayButton_;
};
