#pragma once
// CMainmapView: the strategic map of a running game. Its land is not made of
// visual objects square by square: it is painted into one frame bitmap that
// is shown as a single visual object at the view origin, and a scroll paints
// again only the strips it exposes, moving the rest of the last frame. On
// top of the land the view keeps objects for animated water, bridges, the
// clouds around the map's edge and the force borders; units, buildings and
// effects come from the map's object controller, and the overlays the
// command phase sets up (range and target marks, markers, previews, the
// hover area) from the input side of the view.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dib_rect.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/geometry.h"
#include "game/world/records/typed_list.h"
#include "map/land/land_overlay.h"
#include "map/view/keld_map_view.h"
#include "map/view/main_map_service.h"
#include "map/view/mainmap_land.h"

class CKeldMainDlg;
class CMemDIB;
class CMotionVOList;
class CSprite;
class CVisualObject;

// Frame bitmap of the land: the width of the screen, and high enough for
// the screen's height plus the lift of the tallest land.
inline constexpr int kLandFrameWidth = 1024;
inline constexpr int kLandFrameHeight = 888;

// Layers and tags of the objects the land drawing makes.
inline constexpr int kTagLandFrame = 22;
inline constexpr int kTagBridge = 29;
inline constexpr int kTagWater = 37;
inline constexpr int kTagBorderMark = 38;
inline constexpr int kTagCloud = 27;
inline constexpr int kLayerLandFrame = 0;
inline constexpr int kLayerWater = 500;
inline constexpr int kLayerBridge = 1000;
inline constexpr int kLayerBorderMark = 2000;
inline constexpr int kLayerCloud = 70000;
// Objects that a redraw keeps: force-border marks and loose effects.
inline constexpr std::uint32_t kVOBorderMark = 0x10000000;

// Seasons of the land palettes; kSeasonCurrent asks the game state.
inline constexpr int kSeasonCurrent = 4;

// Regional buildings: cities and the other buildings, each with an area.
inline constexpr int kMainmapAreaCount = 250;
inline constexpr int kNoHoverArea = 250;
inline constexpr int kBookmarkCount = 10;
inline constexpr int kMarkerListCount = 4;
inline constexpr int kNoRangeKind = 6;

class CMainmapView : public CKeldMapView {
public:
    CMainmapView();
    ~CMainmapView() override;

    // --- Land drawing and scroll redraw ---------------------------------
    // Repaints the map for the current view rectangle, reusing the last
    // frame where the view still overlaps it; always 1.
    int Redraw() override;
    // The map base's slots and then the strategic map's own; 1 only when
    // both succeed.
    int RegisterPictureSlots() override;
    // The map base's archives and then LoadMapGraphics, whatever the first
    // step missed; 1 only when both succeed.
    int LoadGraphics() override;
    // The land archives and palettes in order, each whether the one before
    // could be read or not, then the season palette; 1 only when all load.
    int LoadMapGraphics();
    // Season 0-3, or kSeasonCurrent; the season's land palette into slot 85.
    int LoadSeasonPalette(int season);

    // Paints the land of the map-pixel rectangle `rect` into `frame` (a
    // pixel lands at map pixel - clip's top-left; an empty clip means rect)
    // and adds its water and bridge objects to `list`.
    void PaintLandStrip(CMotionVOList* list, CMemDIB* frame, const DibRect& rect,
                        const DibRect& clip);
    // The same for a vertical and a horizontal strip at once.
    void PaintLandStrips(CMotionVOList* list, CMemDIB* frame, const DibRect& rect1,
                         const DibRect& rect2, const DibRect& clip);
    // Bridge objects of the squares under rect (the view rectangle when
    // rect is empty).
    void AddBridges(CMotionVOList* list, const DibRect& rect);
    // The animated-water object of square (x, y) when it is water and its
    // centre lies in rect.
    void AddWater(CMotionVOList* list, int x, int y, const DibRect& rect);
    // Paints the part of rect outside the map with the outside texture
    // (bitmap pixel = map pixel - rect's top-left) and adds the clouds along
    // the map's sides.
    void DrawMapEdges(CMotionVOList* list, const DibRect& rect, CMemDIB* bitmap);

    // With animate: the season-change scene for the current season (not in
    // the first 10 days of the scenario). Without: the season palette and a
    // redraw. Both repaint the whole land next time.
    void PlaySeasonChange(int season, int animate);
    // A new day: the season changes on day 1 of months 1, 4, 7 and 10 (not
    // on the game's day 0), with its scene from the tenth day of the
    // scenario on; any other day only the panel's date.
    void OnDayChanged();
    void ShowPanelDate();
    // The whole land again in the current season, the display reset and
    // the panel refreshed.
    void ReloadMapView();
    // Buildings and units of rect, then its land as one object, then its
    // clouds.
    void RenderRegion(CMotionVOList& list, const DibRect& rect) override;

    CKeldMainDlg* GetMainDlg() override { return mainDlg_.get(); }
    // Makes the main screen panel over the view when it has none; it stays
    // null when the panel cannot be made.
    void CreateMainDlg();
    void DestroyMainDlg();

    // The land records of the current map, from its cache file in the user
    // data folder or built from the squares (and the file written again);
    // FreeLandData empties them.
    void LoadLandData();
    void FreeLandData();
    const std::vector<LandOverlay>& GetLandList() const { return landList_; }

    // The land frame of the process (null before the first redraw).
    static CMemDIB* GetLandFrame();

    // --- Input, scrolling and overlays (declared by the input side) -----
    // BEGIN input block
    // Client points are the view's; a map pixel is a client point plus the
    // view origin.

    // Called once by the constructor: bookmarks and remembered points empty,
    // the edge mode from the options, the range kinds all kNoRangeKind and
    // the area lists built.
    void InitInputState();

    // Activation: 1 scrolls to the key persons' city (city 15 without one)
    // with the scroll limits of the current map and loads the land again
    // when it was freed; 0 frees the land, the panel and the range kinds.
    void OnActivate(int flag) override;
    // The frame's step: the base step while active, then edge scrolling.
    void OnFrame(std::uint32_t missed) override;

    // Centres the view on the point (pulled onto the map when it is off);
    // track refreshes the panel and the hover for the cursor, remember makes
    // the point the focus point. Returns remember.
    int ScrollToPixel(const CIntPoint& point, int remember, int track);
    // ScrollToPixel of the square's diamond centre.
    int ScrollToSquare(const CIntPoint& square, int remember, int track);
    void SaveViewCenter();
    int ScrollToSaved();
    int ScrollToFocus();
    void GetFocusPoint(CIntPoint* point) const;
    void GetSavedPoint(CIntPoint* point) const;
    void GetViewCenter(CIntPoint* point) const;
    // The square under the client point, null off the map.
    CSquareData* GetSquareAtPoint(const CIntPoint& client) const;
    // Adds the buildings and units whose objects lie within 2 pixels of the
    // client point, each once, as the include flags allow (1 own buildings,
    // 4 buildings of the player's subordinate forces, 0x10 other buildings;
    // 2, 8, 0x20 the same for units). The list's count.
    int CollectMapObjectsAt(CMapObjectList* list, const CIntPoint& client, int include);

    // One edge step (0 up, 1 right, 2 down, 3 left, 4 up-right, 5
    // down-right, 6 down-left, 7 up-left); 0 when none was possible.
    int ScrollByEdge(int direction);
    // The edge cursor for the client point from the scrolling or the
    // waiting set (the arrow away from the edges); it is shown when edge
    // scrolling is on. The token of the cursor it chose.
    std::uintptr_t CursorForPoint(const CIntPoint& client, int scrolling);
    // Arrow cursor, edge scrolling off until the next mouse move.
    void ResetCursor();
    // The hover pane for what lies under the client point.
    void UpdateHover(const CIntPoint& client);
    // The hover area outlined under the client point, when it is on.
    void UpdateHoverArea(const CIntPoint& client);
    void EnableHoverArea();
    void DisableHoverArea();

    // Overlays the command phase and the order dialogs set up and clear.
    void SetRangeMarks(const CSquareList& squares, int kind);
    void SetTargetMarks(const CSquareList& squares);
    void SetMarkers(const CMapObjectList& objects, int flag, int flag2);
    void AddToMarkerList1(const CMapObjectList& objects);
    void AddToMarkerList2(const CMapObjectList& objects);
    void AddToMarkerList3(const CMapObjectList& objects);
    void AddToMarkerList4(const CMapObjectList& objects);
    void ClearOverlayLayer23();
    void ClearOverlayLayer31();
    void ClearOverlayLayer33();
    void ClearMarkersAndRefresh();
    void RefreshDisplayAndRedraw();
    void MarkObjectsChanged(const CMapObjectList& objects, int redraw);
    // Building previews: preview kind 0-10, -1 for none.
    void ShowBuildingPreview(int kind);
    void DrawPreviewAtPointer();
    void ResetBuildingPreview();
    void SetPreviewPressed(int flag);
    void PlaceBuildingPreview(const CSquareData* square);
    void ClearBuildingPreview();
    void ClearPreviewAtPointer();
    // Force borders: hidden or shown now; forced on while ShowBorders holds.
    void SetBordersHidden(int flag);
    void ShowBorders(int flag);
    void EndShowBorders();

    // The overlays of the view rectangle, as Redraw adds them after the
    // land: range marks, target marks, the hover area, the markers, the
    // preview at the pointer and on its square.
    void AddRangeMarks();
    void AddTargetMarks();
    void AddHoverAreaMarks();
    void AddMarkers();
    void AddPreviewAtPointer();
    void AddPreviewOnSquare();
    // The force-border marks of the view widened by 64 x 32, and of rect
    // where their square's lifted centre lies in clip.
    void AddBorderMarks();
    void AddBorderMarksIn(const DibRect& rect, const DibRect& clip);
    // After a scroll from |previous| to |view|: the border marks that left
    // the widened view go, those of the exposed strips come (all of them
    // again when |full| or when the two do not meet).
    void UpdateBorderMarks(const DibRect& previous, const DibRect& view, int full);
    // The overlays a redraw adds over the land, in layer order.
    void AddOverlays();

    // The panel's operations; without a panel only the view's part acts.
    void RefreshAll();
    void RefreshMainDlg(int flag);
    void ShowForceRanking(int flag);
    void BlinkOnSmallMap(const CIntPoint& square, int cycles);

    // Mouse and keys.
    void OnLButtonDown(std::uint32_t flags, const CIntPoint& client);
    void OnLButtonUp(std::uint32_t flags, const CIntPoint& client);
    void OnRButtonUp(std::uint32_t flags, const CIntPoint& client);
    // False when the move ends at its cursor (a forwarded click while the
    // map scrolls under a resting pointer): no further handling.
    bool OnMouseMove(std::uint32_t flags, const CIntPoint& client);
    void OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) override;
    // The flags word of a click an order dialog forwards to the map.
    static constexpr std::uint32_t kForwardedClick = 12345;
    // END input block

protected:
    // --- Land state ------------------------------------------------------
    // The land-overlay records in drawing order; the vector is also the
    // block the records read from the cache file live in.
    std::vector<LandOverlay> landList_;
    // The records' centres by row: how a strip finds its records.
    LandRecordIndex landIndex_;
    // The view rectangle at the end of the last redraw; empty at first.
    DibRect previousViewRect_{0, 0, 0, 0};
    // 1: the next redraw repaints all the land (set at construction and by
    // a palette change; cleared by every redraw).
    int fullRedraw_ = 1;
    // The records that touch the strips being painted, one table a strip.
    std::array<std::vector<const LandOverlay*>, 2> stripTables_;
    // The land pictures' colours, channels and mask weights, kept from
    // strip to strip; made afresh with every full redraw, since a reload or
    // a season change is what sets it.
    LandColours landColours_;

    // --- Input state -----------------------------------------------------
    // 1 while the view is the active game view.
    int active_ = 1;
    // The main screen panel; made at activation, destroyed at deactivation.
    std::unique_ptr<CKeldMainDlg> mainDlg_;
    int edgeScrollOn_ = 1;
    int reenablePending_ = 0;
    int scrollRepeatCount_ = 0;
    std::uint32_t firstScrollTime_ = 0;
    // 0: the map scrolls while the pointer rests at an edge; 1: only while
    // the left button is held there.
    int edgeMode_ = 0;
    CIntPoint focusPoint_{-1, -1};
    CIntPoint savedPoint_{-1, -1};
    std::array<CIntPoint, kBookmarkCount> bookmarks_;
    int scrollLimitLeft_ = 0;
    int scrollLimitRight_ = 0;
    int scrollLimitTop_ = 0;
    int scrollLimitBottom_ = 0;
    // Per square, the kind of its range mark (0-5) or kNoRangeKind.
    std::vector<int> rangeKinds_;
    CSquareList rangeSquares_;
    CSquareList targetSquares_;
    std::array<CMapObjectList, kMarkerListCount> markerLists_;
    // The squares of each regional building's area.
    std::vector<CSquareList> areaLists_;
    int hoverAreaOn_ = 0;
    int hoverAreaIndex_ = kNoHoverArea;
    int previewOn_ = 0;
    int previewPressed_ = 0;
    int previewKind_ = -1;
    CIntPoint previewSquare_{-1, -1};
    // The borders are drawn while hidden until EndShowBorders.
    int bordersForced_ = 0;

    // BEGIN input fields
    // What the hover pane shows: the display record under the pointer (null
    // for none) and its tag (20 building, 21 unit, 22 anything else).
    const CKeldMapData* hoverRecord_ = nullptr;
    int hoverTag_ = kTagLandFrame;
    // What ShowPanelRegion last told the panel, so that a pointer moving
    // within one region leaves the panel alone: the regional building and
    // whether the square was on the map (1) or not (0); kNoPanelRegion
    // before the panel has been told anything.
    static constexpr int kNoPanelRegion = -1;
    const CChiikiBuildingData* panelRegionBuilding_ = nullptr;
    int panelRegionState_ = kNoPanelRegion;

    CIntPoint MapPixelOf(const CIntPoint& client) const;
    // Tells the panel the region of the square under the client point: its
    // regional building (none for a square without a region), or the region
    // line hidden off the map.
    void ShowPanelRegion(const CIntPoint& client);
    // The pointer's client point.
    CIntPoint CursorClientPoint() const;
    void RemoveTagged(int tag);
    // Adds an overlay object (null: nothing).
    void AddOverlayObject(CVisualObject* object);
    // The range mark of a square, its data the square.
    void AddRangeMark(const CSquareData& square);
    void RemoveRangeMarkOf(const CSquareData& square);
    void AppendToMarkerList(int list, const CMapObjectList& objects);
    // The pieces of the preview's building with their top-left from |at|.
    void AddPreviewPieces(const CIntPoint& at, std::uint32_t look, int tag);
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // END input fields

    // BEGIN requests block
    // The strategic map as the toolkit asks it of the main map, installed
    // while the view is shown.
    IMainMapView& GetMainMapService() override;
    CMainmapService mainMapService_{*this};
    // END requests block

private:
    void PaintStripRecords(CMemDIB* frame, const DibRect& rect, const DibRect& clip,
                           const std::vector<const LandOverlay*>& table,
                           LandColours& colours) const;
    void AddStripWater(CMotionVOList* list, const DibRect& rect);
    CMemDIB* EnsureLandFrame();
};
