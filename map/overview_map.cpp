#include "map/overview_map.h"

#include "map/small_map_marks.h"

// Unfinished: the widget makes no objects yet.

COverviewMap::~COverviewMap() = default;

bool COverviewMap::Init(int, CVOWindow*, CListRowArray*, int, int, int, int, bool, bool, bool,
                        bool) {
    return false;
}

bool COverviewMap::InitForPanel(CVOWindow*, int, int, int, CGameData*, bool, bool, bool, bool,
                                bool) {
    return false;
}

void COverviewMap::SetShown(bool shown) {
    shown_ = shown;
}
void COverviewMap::SetRegionColours(bool on) {
    regionColoursOn_ = on;
}
void COverviewMap::SetFacilities(bool on) {
    facilitiesOn_ = on;
}
void COverviewMap::SetUnits(bool on) {
    unitsOn_ = on;
}
void COverviewMap::SetFocus(CGameData*) {}
void COverviewMap::Refresh(int) {}
int COverviewMap::OnMouseMove(int, int, bool) {
    return 0;
}
int COverviewMap::OnClick(int, int, bool) {
    return 0;
}
bool COverviewMap::HitRegion(int, int) const {
    return false;
}
CSmallMapBuildingVO* COverviewMap::GetBuildingMark(int) const {
    return nullptr;
}
CVisualObject* COverviewMap::GetCityMark(int) const {
    return nullptr;
}
void COverviewMap::SquareMarkPosition(int squareX, int squareY, int* x, int* y) {
    *x = (squareX - squareY) * 2 + 401;
    *y = squareX + squareY;
}

void CPanelOverviewMap::GetMarkPosition(int, int* x, int* y) const {
    *x = kNoPosition;
    *y = kNoPosition;
}
bool CPanelOverviewMap::IsOptionalCityShown() const {
    return false;
}

void CListOverviewMap::GetMarkPosition(int, int* x, int* y) const {
    *x = kNoPosition;
    *y = kNoPosition;
}
bool CListOverviewMap::IsOptionalCityShown() const {
    return false;
}
void CListOverviewMap::GateRegionEntries(PaletteRecord*) const {}
