#pragma once
// COverviewMap: the whole map drawn small in one window of visual objects,
// with the cities' regions in their owners' colours, a mark per city (and,
// on the main panel, per facility and per unit on the march) and a name tag
// under the pointer. The main panel's ranking pane shows it over the map
// (mode 2, with a frame round the record it is focused on); the city and
// force lists pick their rows on it (modes 0 and 1), where a mark stands for
// a row of the list's row model.
//
// The subclasses name the pictures and where the city marks stand. The
// widget's objects live in its window's object list on the layers base + 0
// (background) to base + 9 (name tag); a hidden object keeps its layer
// negated.

#include <climits>
#include <cstdint>
#include <vector>

class CGameData;
class CListRowArray;
class CMemDIB;
class CSmallMapBuildingVO;
class CSmallMapUnitVO;
class CVisualObject;
class CVOWindow;
struct PaletteRecord;

class COverviewMap {
public:
    enum Mode { kModeCities = 0, kModeForces = 1, kModePanel = 2 };
    static constexpr int kCityCount = 50;
    static constexpr int kBuildingCount = 250;
    static constexpr int kUnitCount = 800;
    // Refresh's value that keeps the most-choices value.
    static constexpr int kKeepMostChoices = INT_MAX;
    // GetMarkPosition's answer for a number without a mark.
    static constexpr int kNoPosition = INT_MAX;
    // The capital city that is shown only in some games.
    static constexpr int kOptionalCity = 45;

    COverviewMap() = default;
    virtual ~COverviewMap();
    COverviewMap(const COverviewMap&) = delete;
    COverviewMap& operator=(const COverviewMap&) = delete;

    // The pictures, in the picture bank.
    virtual int GetBackgroundPicture() const = 0;
    virtual int GetRegionPicture() const = 0;
    virtual int GetRegionLinesPicture() const = 0;
    // Where mark |number| stands in widget pixels; kNoPosition in both for
    // a number without a mark.
    virtual void GetMarkPosition(int number, int* x, int* y) const = 0;
    virtual int GetMarkStyle() const = 0;
    // -1: none.
    virtual int GetExtraPicture() const { return -1; }

    // False (and nothing made) without a window or for a mode outside 0..2.
    // |list| is the row model of modes 0 and 1.
    bool Init(int mode, CVOWindow* window, CListRowArray* list, int mostChoices, int x, int y,
              int baseLayer, bool shown, bool unitsOn, bool regionColoursOn, bool facilitiesOn);
    // Mode 2 without a list, one choice, framing |focus|; |largeFrame| picks
    // the 170 x 128 frame over the 64 x 48 one.
    bool InitForPanel(CVOWindow* window, int x, int y, int baseLayer, CGameData* focus,
                      bool largeFrame, bool shown, bool unitsOn, bool regionColoursOn,
                      bool facilitiesOn);

    void SetShown(bool shown);
    void SetRegionColours(bool on);
    void SetFacilities(bool on);
    void SetUnits(bool on);
    // Mode 2: frames a valid record (a square or an object on the map).
    void SetFocus(CGameData* record);
    void SetLargeFrame(bool large) { largeFrame_ = large; }
    // Everything drawn again from the world; in modes 0 and 1 a value other
    // than kKeepMostChoices replaces the most-choices value.
    void Refresh(int mostChoices);
    // Window points. 1 when the hovered row changed (and with it the list's
    // cursor).
    int OnMouseMove(int x, int y, bool pressed);
    // |pressed| while the button is down, clear on its release. The
    // most-choices value when a release completes a single-choice pick,
    // else 0.
    int OnClick(int x, int y, bool pressed);
    // On the background picture.
    bool HitRegion(int x, int y) const;

    int GetMode() const { return mode_; }
    bool IsShown() const { return shown_; }
    int GetHoveredRow() const { return hoveredRow_; }
    int GetHoveredNumber() const { return hoveredNumber_; }
    CGameData* GetFocus() const { return focus_; }
    // The building mark of a number 0..249, null when there is none.
    CSmallMapBuildingVO* GetBuildingMark(int number) const;
    CSmallMapUnitVO* GetFirstUnitMark() const { return unitMarks_; }
    CVisualObject* GetCityMark(int number) const;
    CVisualObject* GetViewFrame() const { return viewFrame_; }
    CVisualObject* GetNameTag() const { return nameTag_; }
    CVisualObject* GetRegionColoursObject() const { return regionColours_; }
    // Mark |number| as widget pixels from a square's map point: the panel's
    // placing of buildings and units on its 800 x 400 picture.
    static void SquareMarkPosition(int squareX, int squareY, int* x, int* y);
    // The square whose mark stands at widget pixel (x, y): the reverse of
    // SquareMarkPosition, for the squares of the map and beyond it.
    static void SquareAtMarkPosition(int x, int y, int* squareX, int* squareY);

protected:
    // Whether city 45 is shown by this variant.
    virtual bool IsOptionalCityShown() const = 0;
    // The list variant's option gates on the region palette.
    virtual void GateRegionEntries(PaletteRecord* palette) const { static_cast<void>(palette); }

private:
    void CreateObjects();
    void DestroyObjects();
    void RecolourRegions();
    void ApplyVisibility();
    void UpdateCityMarks();
    void UpdateMarkStates(bool pressed);
    void RebuildBuildingMarks();
    void RebuildUnitMarks();
    void RemoveUnitMarks();
    void RebuildViewFrame();
    void RedrawRegionPictures();
    // A list row or -1; |number| becomes the mark under the point or -1.
    int HitTest(int x, int y, int* number) const;
    void ShowNameTag(int number, int x, int y);
    void HideNameTag();
    // The row of the list holding |record|, -1 for none.
    int FindRow(const CGameData* record) const;
    // The row of the list whose record is city |city|, -1 for none.
    int FindCityRow(int city) const;
    void SetObjectShown(CVisualObject* object, bool shown) const;
    CVisualObject* AddPicture(int picture, int x, int y, int layer, std::uint32_t drawFlags,
                              bool shown);
    void RemoveObject(CVisualObject** object);

    int originX_ = 0;
    int originY_ = 0;
    int baseLayer_ = 0;
    int mode_ = kModePanel;
    int markStyle_ = 0;
    bool shown_ = false;
    bool regionColoursOn_ = false;
    bool facilitiesOn_ = false;
    bool unitsOn_ = false;
    int mostChoices_ = 1;
    CListRowArray* list_ = nullptr;
    CVOWindow* window_ = nullptr;
    CGameData* focus_ = nullptr;
    bool largeFrame_ = false;
    int hoveredRow_ = -1;
    int hoveredNumber_ = -1;
    CVisualObject* background_ = nullptr;
    CVisualObject* extraPicture_ = nullptr;
    CVisualObject* regionColours_ = nullptr;
    CVisualObject* regionLines_ = nullptr;
    CVisualObject* cityMarks_[kCityCount] = {};
    CSmallMapBuildingVO* buildingMarks_[kBuildingCount] = {};
    PaletteRecord* regionPalette_ = nullptr;
    PaletteRecord* forcePalette_ = nullptr;
    CSmallMapUnitVO* unitMarks_ = nullptr;
    // The same marks by address alone, for letting go of them once their
    // window may have deleted them.
    std::vector<CSmallMapUnitVO*> unitMarkList_;
    CVisualObject* viewFrame_ = nullptr;
    CVisualObject* nameTag_ = nullptr;
};

// The main panel's variant: the 800 x 400 map of the ranking pane; in modes
// 0 and 1 its marks stand at the panel's city table.
class CPanelOverviewMap : public COverviewMap {
public:
    int GetBackgroundPicture() const override { return 1163; }
    int GetRegionPicture() const override { return 1161; }
    int GetRegionLinesPicture() const override { return 1162; }
    void GetMarkPosition(int number, int* x, int* y) const override;
    int GetMarkStyle() const override { return 0; }

protected:
    // While city record 45 is valid.
    bool IsOptionalCityShown() const override;
};

// The list dialogs' front-end variant, with its extra picture for city 45
// and the option flags that gate the regions of the optional capitals.
class CListOverviewMap : public COverviewMap {
public:
    int GetBackgroundPicture() const override { return 1167; }
    int GetRegionPicture() const override { return 1165; }
    int GetRegionLinesPicture() const override { return 1166; }
    void GetMarkPosition(int number, int* x, int* y) const override;
    int GetMarkStyle() const override { return 1; }
    int GetExtraPicture() const override { return 1164; }

protected:
    // While option flag 0 is set.
    bool IsOptionalCityShown() const override;
    void GateRegionEntries(PaletteRecord* palette) const override;
};
