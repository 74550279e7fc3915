#pragma once
// CSelectMapObjectDlg: one candidate map object picked on the running map
// for an officer order dialog, in one click; or, in area mode, the site
// building of a square the player points at. Its list button hands over to
// the candidates' list (result 1000).

#include <cstdint>

#include "commands/bases/order_unit_dlg.h"
#include "game/world/records/typed_list.h"

class CMainmapView;
class CMapObjectData;
class CSquareList;

class CSelectMapObjectDlg : public COrderUnitDlg {
public:
    // The result that asks for the list.
    static constexpr int kAskedForList = 1000;

    CSelectMapObjectDlg(CMainmapView* view, const CKeldDataList& candidates, int32_t commandCode,
                        int captionId, int32_t areaMode);
    ~CSelectMapObjectDlg() override;

    // 1 with the chosen object, 2 cancelled, 1000 the list was asked for.
    int DoModal() override;
    CMapObjectData* GetChosen() const { return chosen_; }

    int OnInitDialog() override;
    void OnCancel() override;
    void OnListButton() override;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    void OnMapClick(int x, int y);
    void ClearMarks();
    bool IsCandidate(const CMapObjectData* object) const;

    CMapObjectData* chosen_ = nullptr;
    CMapObjectList candidates_;
    int32_t areaMode_ = 0;
    int32_t commandCode_ = 0;
};
