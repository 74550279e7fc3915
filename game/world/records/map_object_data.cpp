/*
 * Gives map objects their shared position handling and neutral answers for the operations a
 * subclass does not override. The rectangle is kept in sub-grid units, five to the side of a
 * square, and square positions are worked out from it at each call. The centring methods all end
 * in SetCenter, which moves the rectangle and then calls the virtual UpdateSquare so that a
 * subclass can follow the move. SetCenter itself asks nothing of the map view; showing or hiding
 * goes through the separate map requests.
 */
#include "game/world/records/map_object_data.h"

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"

CMapObjectData::CMapObjectData() : CGameData() {
    rect_ = CIntRect(0, 0, 0, 0);
}

bool CMapObjectData::IsValid() const {
    const int kind = GetKind();
    if (kind != kKindUnit && kind != kKindBuilding && kind != kKindCity) {
        return false;
    }
    return GetIndex() != -1 && !IsEmpty();
}

void CMapObjectData::Clear() {
    CGameData::Clear();
    rect_ = CIntRect(0, 0, 0, 0);
}

CGameData* CMapObjectData::GetTopForce() const {
    CGameData* force = GetForce();
    return IsValidData(force) ? force->GetTopForce() : nullptr;
}

// From here on come the neutral answers: 0, null or no action. They let callers put the same
// question to a unit, a building or a city without testing its kind first.
void CMapObjectData::GetTypeNameText(std::string& text) const {
    text.clear();
}
int CMapObjectData::GetDurability() const {
    return 0;
}
int CMapObjectData::GetFormationValueA() const {
    return 0;
}
int CMapObjectData::GetFormationValueC() const {
    return 0;
}
int CMapObjectData::GetFormationValueD() const {
    return 0;
}
void CMapObjectData::AddCaptive(CPersonData*) {}
CUnitData* CMapObjectData::GetUnit() const {
    return nullptr;
}
void CMapObjectData::LoadState(CByteCursor&, int) {}
void CMapObjectData::SaveState(CByteCursor&) const {}
void CMapObjectData::UpdateSquare() {}
void CMapObjectData::RefreshOnMap() {
    // Unlike its neighbours this default does real work; the request is dropped when the object is
    // not valid.
    MapUpdateObject(this);
}
int CMapObjectData::CopyOfficerList(CKeldDataList&) const {
    return 0;
}
int CMapObjectData::GetSoldiers() const {
    return 0;
}
int CMapObjectData::GetMorale() const {
    return 0;
}
int CMapObjectData::GetStrength(int) const {
    return 0;
}
int CMapObjectData::GetTotalStrength(int) const {
    return 0;
}
int CMapObjectData::IsEngaged() const {
    return 0;
}
void CMapObjectData::SetEngagedBoth(int) {}
int CMapObjectData::IsEngagedActive() const {
    return 0;
}
void CMapObjectData::SetEngaged(int) {}
int CMapObjectData::IsUnderAttack() const {
    return 0;
}
void CMapObjectData::SetUnderAttack(int) {}
int CMapObjectData::IsWithinSquaresOf(const CMapObjectData*, int) const {
    return 0;
}
CJinkeiData* CMapObjectData::GetCurrentFormation() const {
    return nullptr;
}
CPersonData* CMapObjectData::FindOfficerBy(int) const {
    return nullptr;
}
int CMapObjectData::IsFieldOnWater() const {
    return 0;
}
CSquareData* CMapObjectData::GetSquare() const {
    return nullptr;
}
CPersonData* CMapObjectData::GetLeader() const {
    return nullptr;
}
void CMapObjectData::UpdateRect() {}

void CMapObjectData::GetCenterSquare(CIntPoint& out) const {
    out = CenterPoint();
    SubGridToSquare(out);
}

CIntPoint CMapObjectData::CenterSquare() const {
    CIntPoint p;
    GetCenterSquare(p);
    return p;
}

void CMapObjectData::GetSquareRect(CIntRect& out) const {
    out = rect_;
    SubGridRectToSquares(out);
}

void CMapObjectData::SetCenter(const CIntPoint& point) {
    // An all-zero rectangle marks an object not yet placed. Placing by square cannot bring that
    // state back, since the centre of square (0, 0) is the point (2, 2).
    if (!rect_.IsAllZero()) {
        rect_.AlignToPoint(point, 15);
    } else {
        rect_ = CIntRect(point.x, point.y, point.x, point.y);
    }
    // Has to follow the change of the rectangle, because an override works from the new centre.
    UpdateSquare();
}

void CMapObjectData::SetCenterSquare(int x, int y) {
    // A square covers five sub-grid units each way and 2 is the offset of its middle cell: square
    // (3, 4) spans 15 to 19 by 20 to 24 and gives the point (17, 22).
    SetCenter(CIntPoint(5 * x + 2, 5 * y + 2));
}

void CMapObjectData::SetCenterSquarePoint(const CIntPoint& square) {
    SetCenterSquare(square.x, square.y);
}

void CMapObjectData::HideOnMap() {
    MapHideObject(this);
}

void CMapObjectData::ShowTacticEffectOn(CGameData* source, int effect) {
    // The list holds this one object, so the request passes the test for an empty list.
    MapTacticEffect(source, std::vector<CMapObjectData*>{this}, effect);
}

int CMapObjectData::CollectSquares(CKeldDataList& squares) const {
    squares.RemoveAll();
    CIntRect r;
    GetSquareRect(r);
    // Right and bottom are exclusive: left 3 and right 5 take columns 3 and 4.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // A rectangle that reaches past the map's left or right edge
            // would otherwise pick up a square of the row above or below.
            if (!CIntPoint(x, y).IsOnMap()) {
                continue;
            }
            CSquareData* square = GetSquareAtXY(x, y);
            if (square != nullptr) {
                squares.AddTail(square);
            }
        }
    }
    return squares.GetCount();
}

void CMapObjectData::MoveToSquare(const CSquareData* square) {
    // An invalid square leaves the object where it is, and UpdateSquare is not called.
    if (IsValidData(square)) {
        SetCenterSquarePoint(square->GetPoint());
    }
}

namespace {

// Null for a unit and for a building that is not valid, so both class tests below answer false for
// them.
const CChiikiBuildingData* AsBuilding(const CMapObjectData* object) {
    if (!object->IsChiikiBuildingKind()) {
        return nullptr;
    }
    return DowncastIfValid<CChiikiBuildingData>(static_cast<const CGameData*>(object));
}

}  // namespace

bool CMapObjectData::IsGarrisonedBuilding() const {
    const CChiikiBuildingData* building = AsBuilding(this);
    if (building == nullptr) {
        return false;
    }
    const int buildingClass = building->GetBuildingClass();
    // Classes 0 to 6 hold a garrison and 7 to 10 are obstacles, so no building is both, and a
    // class outside 0 to 10 is neither.
    return buildingClass >= 0 && buildingClass <= 6;
}

bool CMapObjectData::IsObstacleBuilding() const {
    const CChiikiBuildingData* building = AsBuilding(this);
    if (building == nullptr) {
        return false;
    }
    const int buildingClass = building->GetBuildingClass();
    return buildingClass >= 7 && buildingClass <= 10;
}
