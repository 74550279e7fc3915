#pragma once
// CUnitInfoDlg: the information window of a unit on the map: its values,
// the 3 x 3 formation board with the cells its formation takes and its
// officers on their cells, the land and water formations' names and sight
// pictures, and a grid of its land and water values. The "武將" button ends
// the window with its id so that the caller can list the unit's officers.

#include <array>
#include <bitset>
#include <memory>

#include "framework/phased_sprite.h"
#include "ui/info/info_dlg.h"
#include "ui/info/shutsujin_jinkei_koma.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_text.h"

class CJinkeiData;
class CUnitData;

class CUnitInfoDlg : public CInfoDlg {
public:
    static constexpr int kOfficersId = 0;
    static constexpr int kCellCount = 9;
    static constexpr int kPieceCount = 5;
    static constexpr int kGridRows = 5;
    // The formation shown when the unit has none, on land and on water,
    // and the one whose cells it then takes.
    static constexpr int kLandStandIn = 12;
    static constexpr int kWaterStandIn = 24;
    static constexpr int kDefaultFormation = 27;

    CUnitInfoDlg(const CGameData* record, const CKeldDataList* list);
    ~CUnitInfoDlg() override;
    CUnitInfoDlg(const CUnitInfoDlg&) = delete;
    CUnitInfoDlg& operator=(const CUnitInfoDlg&) = delete;

    void BuildPanel() override;
    int ShowRecord() override;
    int GetExplanationId(int item, bool enabled) override;
    CDIB* GetItemImage(int id) override;

    // The cell picture of formation index 0-27 (964 outside), and its
    // occupied variant.
    static std::int32_t CellPicture(int formation);
    static std::int32_t OccupiedPicture(std::int32_t cellPicture);
    // The cells the formation's five officer slots take; none without a
    // formation.
    static std::bitset<kCellCount> OccupiedCells(const CJinkeiData* formation);

    int GetPressedId() const { return pressed_; }
    const CGameData* GetShownRecord() const { return shown_; }
    const CPhasedSprite& GetCell(int i) const { return cells_.at(static_cast<std::size_t>(i)); }
    const CShutsujinJinkeiKoma& GetPiece(int i) const {
        return pieces_.at(static_cast<std::size_t>(i));
    }
    CVisualObject* GetPieceVisual(int i) const {
        return pieceVisuals_.at(static_cast<std::size_t>(i));
    }
    const CKeldText& GetFormationName() const { return formationName_; }
    const CKeldText& GetShipName() const { return shipName_; }
    // Land values in rows 0-4, water values in rows 5-9.
    const CKeldText* GetGridValue(int i) const {
        return grid_.at(static_cast<std::size_t>(i)).get();
    }

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ShowFormation(const CUnitData& unit);
    void ShowGrid(const CUnitData& unit);
    void Redraw(const CDIB* sprite);

    const CGameData* shown_ = nullptr;
    int pressed_ = 0;
    CListDlgButton officersButton_;
    CKeldText formationName_;
    CKeldText shipName_;
    std::array<CPhasedSprite, kCellCount> cells_;
    std::array<CShutsujinJinkeiKoma, kPieceCount> pieces_;
    std::array<CVisualObject*, kPieceCount> pieceVisuals_{};
    CKeldPlateCtrl landSight_;
    CKeldPlateCtrl waterSight_;
    CKeldText note_;
    std::array<std::unique_ptr<CKeldText>, 2 * kGridRows> grid_;
};
