#pragma once
// COrderBosshuuDlg: the order dialog of the confiscation. The player picks
// one of the treasures the force's officers hold; the dialog shows the
// treasure, its holder's loss of loyalty and the change of ability on the
// holder's and the ruler's side.

#include "commands/bases/order_person_dlg.h"
#include "commands/bases/treasure_plates.h"
#include "game/world/records/typed_list.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CItemData;
class CPersonData;

class COrderBosshuuDlg : public COrderPersonDlg {
public:
    static constexpr int kCommandCode = 17;
    static constexpr int kExplanationMessage = 5831;

    // The treasures that may be confiscated (copied).
    explicit COrderBosshuuDlg(const CItemList& treasures);
    ~COrderBosshuuDlg() override;

    // After DoModal returned 1: the treasure (valid).
    CItemData* GetResultItem() const { return resultItem_; }

    CPersonData* GetRuler() const { return ruler_; }
    CPersonData* GetHolder() const { return holder_; }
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

    CItemData* resultItem_ = nullptr;
    CKeldCaptionPlateText captions_[2];
    CKeldTextPartsBtn button_;
    TreasurePlates plates_;
    CPersonData* ruler_ = nullptr;
    CPersonData* holder_ = nullptr;
    CItemData* item_ = nullptr;
    CItemList treasures_;
};
