#pragma once
// What the order dialogs that send one officer at one target share: the
// officer with the best ability chosen at the start, the one-officer picker,
// the travel days to the target, the execute button's explanation while it
// is unusable, and the strategist's word on the chosen pair, given by a
// throw-away process of the command that changes nothing.
//
// COrderUnitTargetDlg is the common frame of the dialogs aimed at one unit
// on the map (disturbance, relief, and those of the same shape): target and
// officer buttons, the officers' place, the target's map preview between
// its two frame pictures, the travel days and the card of the officer. A
// derived dialog gives its layout, its traits, its own plates and the
// advice of its command.

#include <string>

#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/game_data.h"
#include "game/world/records/person_data.h"
#include "ui/lists/list_types.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CMapObjectData;
class CPersonData;
class CUnitData;
class CVisualObject;

// The prompt of the executing-officer picker, and the execute button's
// explanation while only the officer is missing.
inline constexpr int kChooseOfficerPrompt = 7936;

// "到達預定　%3d日　" with the travel days from |from|'s centre point to
// |to|'s; "到達預定　　日" while either is missing.
std::string TravelDaysText(const CMapObjectData* from, const CMapObjectData* to);

// Sorts |officers| by the person parameter, highest first (equal ones keep
// their order); the first of them, null for an empty list.
CPersonData* SortOfficersByAbility(CPersonList& officers, int abilityParam);

// The one-officer picker over the sorted |officers|: |officer| passed
// in, prompt 7936, |columns|, flags 0, no filter. True when the
// player decided for another officer than |officer|, which then holds him;
// otherwise |officer| is as it was.
bool PickOneOfficer(CPersonData*& officer, CPersonList& officers, const ListColumnPage* columns);

// The execute button's explanation while it is unusable: |noTargetId|
// without a target, else 7936 without an officer, else |ownId|.
int UnusableExecuteExplanation(bool hasTarget, bool hasOfficer, int noTargetId, int ownId);

// The strategist's word on a pair: a root process of the command, made
// with the officer as a list of one and the target, speaks its advice and
// goes. Nothing while either is missing.
template <class Process, class Target>
void SpeakPairAdvice(CPersonData* officer, Target* target) {
    if (!IsValidData(officer) || !IsValidData(target)) {
        return;
    }
    CPersonList officers;
    officers.AddTail(officer);
    Process process(nullptr, officers, target);
    process.SpeakAdvice();
}

// What sets the unit-target dialogs apart.
struct UnitTargetTraits {
    int commandCode = 0;
    int explanationId = 0;
    // The person parameter the officers are shown and sorted by.
    int abilityParam = 0;
    // The unit parameter the targets are sorted by, and the order.
    int unitSortParam = 0;
    int unitSortOrder = 0;
    int targetCaptionId = 0;
    const ListColumnPage* unitColumns = nullptr;
    const ListColumnPage* officerColumns = nullptr;
    // The execute button's usable explanation, and its unusable one
    // without a target.
    int executeExplanation = 0;
    int noTargetExplanation = 7954;
    // The value plates of the travel days and the target's name.
    int travelDaysId = 0;
    int targetNameId = 0;
};

class COrderUnitTargetDlg : public COrderPersonDlg {
public:
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kPlaceCaptionId = 1100;
    static constexpr int kFramePlateId = 2050;
    static constexpr int kFrameCoverId = 2051;
    static constexpr int kCardId = 2200;
    static constexpr int kSeparatorId = 2600;
    static constexpr int kTargetExplanation = 8078;
    static constexpr int kOfficerExplanation = 8067;
    static constexpr int kCancelExplanation = 8071;
    static constexpr std::int32_t kFramePicture = 199;
    static constexpr std::int32_t kCoverPicture = 200;

    // Both lists are copied; nothing is chosen yet.
    COrderUnitTargetDlg(LayoutRecord* record, const UnitTargetTraits& traits,
                        const CPersonList& officers, const CUnitList& units);
    ~COrderUnitTargetDlg() override;

    // After DoModal returned 1: the officer and the target (both valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    CUnitData* GetResultTarget() const { return resultTarget_; }
    // The choices while the dialog runs.
    CPersonData* GetOfficer() const { return officer_; }
    CUnitData* GetTarget() const { return target_; }
    // The target's map preview now shown, or null.
    CVisualObject* GetPreview() const { return preview_; }

    void OnOK() override;
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    void OnStart() override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

    // The strategist's word on the current pair (SpeakPairAdvice with the
    // command's process).
    virtual void SpeakAdvice() = 0;
    // The derived dialog's own plates from the current pair.
    virtual void RefreshValues() = 0;
    // The map preview of the target inside the frame plate, in place of
    // the one shown before; none without a target.
    void ShowTargetMapPreview();
    // A value plate shows |text| centred ("" empties it).
    void SetValue(int id, const std::string& text);
    // The orders of the pickers and of the preselection: by default the
    // units by the traits' parameter and order, the officers by the
    // ability, highest first.
    virtual void SortUnits(CUnitList& units);
    virtual void SortOfficers(CPersonList& officers);

private:
    void ChooseTarget();
    void ChooseOfficer();

    UnitTargetTraits traits_;
    CPersonData* resultOfficer_ = nullptr;
    CUnitData* resultTarget_ = nullptr;
    CPersonList officers_;
    CUnitList units_;
    CPersonData* officer_ = nullptr;
    CUnitData* target_ = nullptr;
    CKeldCaptionPlateText caption_;
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl card_;
    CKeldPlateCtrl frames_[2];
    COrderDlgSeparator separator_;
    CVisualObject* preview_ = nullptr;
};
