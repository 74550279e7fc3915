#pragma once
// COrderShingunDlg: the march target of a unit, picked on the running map
// or from the candidates' list. The squares no candidate stands on are
// shaded, a city home shows its near range, and a click on a candidate
// shows the way there; a second click on the same candidate confirms it.
// Which of map and list the player used last is kept in "FlagData" and
// opens first the next time.

#include <cstdint>

#include "commands/bases/order_unit_dlg.h"
#include "game/world/records/typed_list.h"

class CMainmapView;
class CMapObjectData;

// The "FlagData" bit that makes the march target start with the list.
inline constexpr int kMarchTargetListFirstBit = 18;

class COrderShingunDlg : public COrderUnitDlg {
public:
    // Mode 0: any map object ("選擇對象"); 1 and 2: facilities ("選擇設施"),
    // 2 also sorting the list and showing the transport columns.
    static constexpr int kModeAny = 0;
    static constexpr int kModeFacility = 1;
    static constexpr int kModeTransport = 2;

    // |home| is the building a new unit leaves, or the ordered unit itself;
    // |target| the order's current target (null for none).
    COrderShingunDlg(CMainmapView* view, CMapObjectData* home, const CKeldDataList& candidates,
                     CMapObjectData* target, int32_t mode);
    // The way to |preset| is shown from the start; nothing is chosen yet.
    COrderShingunDlg(CMainmapView* view, CMapObjectData* home, const CKeldDataList& candidates,
                     CMapObjectData* preset);
    // Keeps whether the player ended on the list.
    ~COrderShingunDlg() override;

    // 1 with the chosen target, 2 cancelled; the marks are cleared after a
    // choice.
    int DoModal() override;
    // The chosen target (null after a cancel).
    CMapObjectData* GetTarget() const { return target_; }
    bool IsMapFirst() const { return mapFirst_; }

    int OnInitDialog() override;
    void OnCancel() override;
    void OnListButton() override;

protected:
    // Once shown: the list opens at once unless the map comes first.
    void OnStart() override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // A release on the map at the client point (not when consumed).
    void OnMapClick(int x, int y);
    // The way from the home to the object's square as the target marks.
    void ShowWayTo(CMapObjectData* object);
    void ClearMarks();

    CMapObjectData* target_ = nullptr;
    bool mapFirst_ = true;
    CMapObjectData* home_ = nullptr;
    CMapObjectList candidates_;
    CMapObjectData* preset_ = nullptr;
    int32_t mode_ = kModeAny;
};
