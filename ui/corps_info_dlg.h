#pragma once
// CCorpsInfoDlg: the information window of a corps (a force under a top
// force; a top force shows the same way): its leader's card, its values and
// its sums, and four buttons that end the window asking for the corps'
// cities, regional buildings, units on a field order or officers; a press
// on the card asks for its leader. After the run the caller reads the
// pressed id and the force shown last.

#include <array>
#include <memory>

#include "ui/info_dlg.h"
#include "ui/keld_card_item_ctrl.h"

class CForceData;

class CCorpsInfoDlg : public CInfoDlg {
public:
    enum ItemId {
        kCitiesId = 1000,
        kBuildingsId = 1001,
        kUnitsId = 1002,
        kPersonsId = 1003,
        kCardId = 2200,
    };
    static constexpr int kLineCount = 17;

    CCorpsInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CCorpsInfoDlg() override;

    void BuildPanel() override;
    int ShowRecord() override;
    int GetExplanationId(int item, bool enabled) override;
    CDIB* GetItemImage(int id) override;

    int GetPressedId() const { return pressed_; }
    // Null while the record shown is no force.
    const CForceData* GetRecord() const { return record_; }
    const CKeldCardItemCtrl& GetCard() const { return card_; }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    const CForceData* record_ = nullptr;
    int pressed_ = 0;
    CKeldCardItemCtrl card_;
    std::array<CListDlgButton, 4> buttons_;
    // The title beside the leader's name line.
    std::unique_ptr<CKeldText> chiefTitle_;
};
