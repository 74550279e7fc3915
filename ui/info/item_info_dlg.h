#pragma once
// CItemInfoDlg: the information window of an item: its picture, its name,
// kind and worth, the ability it raises, the tactic it teaches as a chip,
// and its description. It has no command button of its own.

#include <cstdint>

#include "ui/info/info_dlg.h"
#include "ui/text/keld_text.h"

class CItemInfoDlg : public CInfoDlg {
public:
    static constexpr int kLineCount = 3;

    CItemInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CItemInfoDlg() override;
    CItemInfoDlg(const CItemInfoDlg&) = delete;
    CItemInfoDlg& operator=(const CItemInfoDlg&) = delete;

    void BuildPanel() override;
    int ShowRecord() override;

    const CGameData* GetShownRecord() const { return shown_; }
    const CKeldText& GetDescription() const { return description_; }
    const CKeldText* GetWorthBox() const { return worth_.get(); }
    // The item's picture and its tactic's chip; null when none is shown.
    CVisualObject* GetPicture() const { return picture_; }
    CVisualObject* GetChip() const;

private:
    void ShowPicture(int number);
    void ShowChip(int tactic);

    const CGameData* shown_ = nullptr;
    CVisualObject* picture_ = nullptr;
    CVisualObject* chip_ = nullptr;
    CKeldText description_;
    std::unique_ptr<CKeldText> worth_;
};
