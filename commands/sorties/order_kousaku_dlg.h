#pragma once
// COrderKousakuDlg: the site of a field work, picked on the running map.
// Every square where the work cannot stand is shaded, the work's preview
// follows the pointer and shows whether the square under it is a site, and
// a click on a site shows the way there from the unit's home; a second
// click on the same square takes it. Where no square takes the work, the
// explanation line says so. The eleven subclasses are the works of command
// codes 40 to 50.

#include <cstdint>

#include "commands/bases/order_unit_dlg.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CMainmapView;
class CSquareData;

class COrderKousakuDlg : public COrderUnitDlg {
public:
    static constexpr int kFirstWorkCode = 40;
    static constexpr int kLastWorkCode = 50;

    // |current| is the order's site so far (null for none).
    COrderKousakuDlg(LayoutRecord* record, int value, int commandCode, CMainmapView* view,
                     CChiikiBuildingData* home, const CChiikiBuildingList& sites,
                     CSquareData* current);

    // The run; after a choice the marks and previews leave the map.
    int DoModal() override;
    // The work may stand with its centre on the square: off the map's edge,
    // on a free site of the list that the whole footprint lies in, every
    // square of it with the work's site flag.
    bool CanBuildAt(const CSquareData* square) const;
    // The chosen site (null after a cancel).
    CSquareData* GetChosenSite() const { return chosen_; }

protected:
    int OnInitDialog() override;
    // The site is dropped and the map cleared, then the run ends with 2.
    void OnCancel() override;
    // The list button is hidden: the site is only picked on the map.
    void OnListButton() override {}
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // The flag of the square's flag word that the work's footprint needs.
    bool HasSiteFlag(const CSquareData* square) const;
    // The way from the home to the square as the target marks, and the
    // preview placed there.
    void ShowWayTo(CSquareData* square);
    void ClearMap();

    CSquareData* chosen_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingList sites_;
};

// The work classes: (map view, home, free sites, current site).
#define KELD_KOUSAKU_DLG(Name)                                                                \
    class Name : public COrderKousakuDlg {                                                    \
    public:                                                                                   \
        Name(CMainmapView* view, CChiikiBuildingData* home, const CChiikiBuildingList& sites, \
             CSquareData* current);                                                           \
    }
KELD_KOUSAKU_DLG(COrderJinDlg);
KELD_KOUSAKU_DLG(COrderTorideDlg);
KELD_KOUSAKU_DLG(COrderYaguraDlg);
KELD_KOUSAKU_DLG(COrderJousaiDlg);
KELD_KOUSAKU_DLG(COrderSakuADlg);
KELD_KOUSAKU_DLG(COrderSakuBDlg);
KELD_KOUSAKU_DLG(COrderDoshaADlg);
KELD_KOUSAKU_DLG(COrderDoshaBDlg);
KELD_KOUSAKU_DLG(COrderDoruiADlg);
KELD_KOUSAKU_DLG(COrderDoruiBDlg);
KELD_KOUSAKU_DLG(COrderSekiheiDlg);
#undef KELD_KOUSAKU_DLG

// The site dialog of the work type (6..16) run modally: its result, and on
// 1 the chosen site in |chosen|. A type outside 6..16 runs nothing and
// answers 2.
int RunConstructionSiteDialog(int workType, CMainmapView* view, CChiikiBuildingData* home,
                              const CChiikiBuildingList& sites, CSquareData* current,
                              CSquareData*& chosen);
