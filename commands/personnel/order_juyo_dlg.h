#pragma once
// COrderJuyoDlg: the order dialog of the treasure grant. The player picks
// one of the ruler's treasures and the officer who receives it; the dialog
// shows the treasure and what the grant does to the receiver's ability and
// loyalty and to the ruler's ability.

#include "commands/bases/order_person_dlg.h"
#include "commands/bases/treasure_plates.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CItemData;
class CPersonData;

class COrderJuyoDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 16;
    static constexpr int kExplanationMessage = 5829;

    // The officers who may receive a treasure (copied).
    explicit COrderJuyoDlg(const CPersonList& candidates);
    ~COrderJuyoDlg() override;

    // After DoModal returned 1: the receiver and the treasure (both valid).
    CPersonData* GetResultPerson() const { return resultPerson_; }
    CItemData* GetResultItem() const { return resultItem_; }

    // The chosen records while the dialog runs.
    CPersonData* GetRuler() const { return ruler_; }
    CPersonData* GetTarget() const { return target_; }
    CItemData* GetItem() const { return item_; }

    void OnOK() override;
    int OnInitDialog() override;
    CDIB* GetItemObject(int id) override;
    void SetupContents() override;
    using COrderPersonDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ChooseItem();
    void ChooseTarget();

    CPersonData* resultPerson_ = nullptr;
    CItemData* resultItem_ = nullptr;
    CKeldCaptionPlateText caption_;
    CKeldTextPartsBtn buttons_[2];
    TreasurePlates plates_;
    CPersonData* ruler_ = nullptr;
    CPersonData* target_ = nullptr;
    CItemData* item_ = nullptr;
    CItemList items_;
    CPersonList candidates_;
};
