#pragma once
// The order dialogs that send one officer of a building on a mission
// against one target: search (COrderTansakuDlg, a region of the realm),
// recruitment (COrderTouyouDlg, a person to win over) and fire attack
// (COrderYakiuchiDlg, an enemy facility). Each shows the travel time, what
// matters about the target and the officer's ability for the mission, and
// lets the force's strategist speak whenever the pair of officer and target
// changes.

#include <string>

#include "commands/bases/order_dlg_controls.h"
#include "commands/bases/order_person_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/lists/list_types.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CGameData;
class CMapObjectData;
class CPersonData;

// What the three share: the candidates, the chosen officer, the target
// buttons (1000 target, 1001 officer), the caption, travel time and value
// plates, and the strategist's word on each new pair.
class COrderMissionDlg : public COrderPersonDlg {
public:
    static constexpr int kTargetButtonId = 1000;
    static constexpr int kOfficerButtonId = 1001;
    static constexpr int kCaptionId = 1100;
    static constexpr int kTravelId = 1101;
    static constexpr int kFirstCardId = 2200;
    static constexpr int kSeparatorId = 2600;

    ~COrderMissionDlg() override;

    // After DoModal returned 1: the officer who goes (valid).
    CPersonData* GetResultOfficer() const { return resultOfficer_; }
    // The officer chosen while the dialog runs (null: none).
    CPersonData* GetOfficer() const { return officer_; }

    int OnInitDialog() override;
    void OnStart() override;
    void OnOK() override;
    CDIB* GetItemObject(int id) override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

    // What differs between the three dialogs.
    struct MissionTraits {
        int officerParam;                   // the ability the officer is sorted and shown by
        const ListColumnPage* officerPage;  // the officer picker's columns
        int officerValueId;                 // where the officer's ability shows
        int officerCardId;                  // the officer's card
        int targetExplanation;              // 1000 usable
        int executeExplanation;             // execute usable
        int noTargetPrompt;                 // execute unusable without a target
    };

protected:
    COrderMissionDlg(LayoutRecord* record, int commandCode, int explanationId,
                     const CPersonList& candidates, const MissionTraits& traits);

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

    // The target as a record (null: none).
    virtual CGameData* TargetRecord() const = 0;
    // The place the travel time is measured to (null: none).
    virtual const CMapObjectData* TargetPlace() const = 0;
    // The days from the acting facility to the target place.
    virtual int TravelDaysTo(const CMapObjectData* place) const;
    // Runs the target's picker; true when a choice was confirmed.
    virtual bool ChooseTarget() = 0;
    // Shows the target's values.
    virtual void ShowTarget() = 0;
    // Builds the command's process on the stack for the pair and lets it
    // speak.
    virtual void SpeakAdviceFor(CPersonData* officer) = 0;

    // Both officer and target are chosen, the strategist speaks.
    void AdviseOnPair();
    // The officer becomes the first candidate by the dialog's ability.
    void PreselectOfficer();
    // The value plate at |id| shows |text| (empty while the record is
    // missing).
    void ShowValue(int id, const std::string& text);
    CKeldBasePlateText& Value(int id) { return values_[id - kTravelId]; }
    CKeldParamPlateText& Param(int id) { return params_[id - kTravelId]; }
    CKeldCardItemCtrl& Card(int id) { return cards_[id - kFirstCardId]; }

    CPersonList candidates_;
    CPersonData* officer_ = nullptr;

private:
    bool ChooseOfficer();

    MissionTraits traits_;
    CPersonData* resultOfficer_ = nullptr;
    COrderDlgSeparator separator_;
    CKeldCaptionPlateText caption_;
    CKeldTextPartsBtn buttons_[2];
    CKeldCardItemCtrl cards_[2];
    // Indexed by id - 1101, for ids 1101..1108; a layout uses each id as
    // one kind only.
    CKeldBasePlateText values_[8];
    CKeldParamPlateText params_[8];
};

// Search (23): a region of the realm. The officer is chosen at once, the
// candidate of best politics; the travel time is rounded up to tens of
// days.
class COrderTansakuDlg : public COrderMissionDlg {
public:
    static constexpr int kCommandCode = 23;
    static constexpr int kExplanationMessage = 5847;
    // The "FlagData" bit that makes the region picker start with the list.
    static constexpr int kListFirstMask = 0x4000;

    COrderTansakuDlg(const CPersonList& candidates, const CChiikiBuildingList& targets);
    ~COrderTansakuDlg() override;

    // After DoModal returned 1: the region (valid).
    CChiikiBuildingData* GetResultTarget() const { return resultTarget_; }
    CChiikiBuildingData* GetTarget() const { return target_; }

    void SetupContents() override;
    void OnOK() override;

    // The region picked on the map or in the list, switching between them
    // until one is chosen or the choice is cancelled; 1 with |region| set,
    // else 0 and |region| as it was. The mode it ends in is remembered.
    int PickTargetArea(CChiikiBuildingData*& region);

protected:
    CGameData* TargetRecord() const override;
    const CMapObjectData* TargetPlace() const override;
    int TravelDaysTo(const CMapObjectData* place) const override;
    bool ChooseTarget() override;
    void ShowTarget() override;
    void SpeakAdviceFor(CPersonData* officer) override;

private:
    CChiikiBuildingList targets_;
    CChiikiBuildingData* target_ = nullptr;
    CChiikiBuildingData* resultTarget_ = nullptr;
};

// Recruitment (24): a captive, a free officer or another force's officer.
class COrderTouyouDlg : public COrderMissionDlg {
public:
    static constexpr int kCommandCode = 24;
    static constexpr int kExplanationMessage = 5903;

    COrderTouyouDlg(const CPersonList& candidates, const CPersonList& targets);
    ~COrderTouyouDlg() override;

    CPersonData* GetResultTarget() const { return resultTarget_; }
    CPersonData* GetTarget() const { return target_; }

    void SetupContents() override;
    void OnOK() override;

protected:
    CGameData* TargetRecord() const override;
    const CMapObjectData* TargetPlace() const override;
    bool ChooseTarget() override;
    void ShowTarget() override;
    void SpeakAdviceFor(CPersonData* officer) override;

private:
    CPersonList targets_;
    CPersonData* target_ = nullptr;
    CPersonData* resultTarget_ = nullptr;
};

// Fire attack (30): an enemy facility in reach.
class COrderYakiuchiDlg : public COrderMissionDlg {
public:
    static constexpr int kCommandCode = 30;
    static constexpr int kExplanationMessage = 5973;
    // The tutorial's facility and the mark its fire attack leaves in the
    // game state's second flag word.
    static constexpr int kTutorialFacilityNumber = 27;
    static constexpr std::uint16_t kTutorialFireOrdered = 0x400;

    COrderYakiuchiDlg(const CPersonList& candidates, const CChiikiBuildingList& targets);
    ~COrderYakiuchiDlg() override;

    CChiikiBuildingData* GetResultTarget() const { return resultTarget_; }
    CChiikiBuildingData* GetTarget() const { return target_; }

    void SetupContents() override;
    void OnOK() override;

protected:
    CGameData* TargetRecord() const override;
    const CMapObjectData* TargetPlace() const override;
    bool ChooseTarget() override;
    void ShowTarget() override;
    void SpeakAdviceFor(CPersonData* officer) override;

private:
    CChiikiBuildingList targets_;
    CChiikiBuildingData* target_ = nullptr;
    CChiikiBuildingData* resultTarget_ = nullptr;
};
