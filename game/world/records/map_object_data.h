#pragma once
// The common base of everything that stands on the map: army units, regional
// buildings and cities. It adds the occupied rectangle (in sub-grid units)
// and the operations through which movement, combat, orders, the map view
// and the lists treat units and buildings alike.

#include <string>

#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"

class CByteCursor;
class CJinkeiData;
class CKeldDataList;
class CPersonData;
class CSquareData;
class CUnitData;

class CMapObjectData : public CGameData {
public:
    CMapObjectData();

    // kind 3, 4 or 5, index set and not IsEmpty.
    bool IsValid() const override;
    // The base Clear, then the rectangle becomes (0, 0, 0, 0).
    void Clear() override;
    // The top force of GetForce, when that is valid.
    CGameData* GetTopForce() const override;

    // --- Operations that units and buildings answer ----------------------
    // Empty; a building gives its type's name.
    virtual void GetTypeNameText(std::string& text) const;
    virtual int GetDurability() const;
    virtual int GetFormationValueA() const;
    virtual int GetFormationValueC() const;
    virtual int GetFormationValueD() const;
    virtual void AddCaptive(CPersonData* person);
    // A unit is its own unit; a building or city gives its garrison.
    virtual CUnitData* GetUnit() const;
    // The save-file reader and writer of the class.
    virtual void LoadState(CByteCursor& cursor, int index);
    virtual void SaveState(CByteCursor& cursor) const;
    // A unit recomputes the square under its centre.
    virtual void UpdateSquare();
    // Asks the map view to show the object's new state.
    virtual void RefreshOnMap();
    // Fills the list with the persons of the object's unit; their count.
    virtual int CopyOfficerList(CKeldDataList& list) const;
    virtual int GetSoldiers() const;
    virtual int GetMorale() const;
    virtual int GetStrength(int mode) const;
    virtual int GetTotalStrength(int mode) const;
    virtual int IsEngaged() const;
    virtual void SetEngagedBoth(int on);
    virtual int IsEngagedActive() const;
    virtual void SetEngaged(int on);
    virtual int IsUnderAttack() const;
    virtual void SetUnderAttack(int on);
    virtual int IsWithinSquaresOf(const CMapObjectData* other, int n) const;
    virtual CJinkeiData* GetCurrentFormation() const;
    virtual CPersonData* FindOfficerBy(int code) const;
    virtual int IsFieldOnWater() const;
    // The square under the object.
    virtual CSquareData* GetSquare() const;
    virtual CPersonData* GetLeader() const;
    // Re-sizes and re-centres the occupied rectangle.
    virtual void UpdateRect();

    // --- Position ---------------------------------------------------------
    const CIntRect& GetRect() const { return rect_; }
    void SetRect(const CIntRect& rect) { rect_ = rect; }

    void GetCenterPoint(CIntPoint& out) const { out = rect_.CenterPoint(); }
    CIntPoint CenterPoint() const { return rect_.CenterPoint(); }
    void GetCenterSquare(CIntPoint& out) const;
    CIntPoint CenterSquare() const;
    // The squares that the rectangle touches.
    void GetSquareRect(CIntRect& out) const;
    // Empties the list and adds the square records of GetSquareRect, row by
    // row from the top, left to right; returns the count.
    int CollectSquares(CKeldDataList& squares) const;
    // Centres the rectangle on a sub-grid point (an unplaced object gets the
    // empty rectangle at the point), then UpdateSquare.
    void SetCenter(const CIntPoint& point);
    void SetCenterXY(int x, int y) { SetCenter(CIntPoint(x, y)); }
    // Centres the object on the centre cell of a square.
    void SetCenterSquare(int x, int y);
    void SetCenterSquarePoint(const CIntPoint& square);
    void MoveToSquare(const CSquareData* square);

    // --- Map view requests -------------------------------------------------
    void HideOnMap();
    void ShowTacticEffectOn(CGameData* source, int effect);

    // A valid city or regional building of a class that holds a garrison.
    bool IsGarrisonedBuilding() const;
    // A valid city or regional building that is an obstacle.
    bool IsObstacleBuilding() const;

private:
    CIntRect rect_;
};
