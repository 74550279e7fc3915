#pragma once
// CKeldMainDlg: the panel of the main game screen. A game dialog over the
// whole screen that lies as a modeless child over the strategic map view:
// the frame pictures around the map, the date and turn gauge, the current
// force's block, the small map, the list, report and operation lines, the
// hover panes and the hint line, and the main screen's text buttons. Input
// the panel does not use goes on to the map view's window, so the map under
// it stays usable. It never changes game records: player choices reach the
// document as main-view menu codes.
//
// The panel is one class whose operations live in several files: this one
// (layout, set-up, buttons, hints, column, gauge, watch mode, input),
// keld_main_dlg_hover.cpp (the hover panes), keld_main_dlg_small_map.cpp
// (the small map and the overview map), keld_main_dlg_panes.cpp (date
// and force blocks, report and operation lines, the ranking pane) and
// keld_main_dlg_list.cpp (the list pane).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/geometry.h"
#include "game/world/records/typed_list.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

class CChiikiBuildingData;
class CForceData;
class CGameDoc;
class CKeldExplanationItem;
class CKeldMapBuildingData;
class CKeldMapData;
class CMainmapView;
class CMemDIB;
class COverviewMap;
class CVisualObject;
class IGameDocument;
struct AnimeMissionEntry;

class CKeldMainDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 510;
    static constexpr int kItemCount = 66;

    // Item ids.
    static constexpr int kFirstButton = 1000;
    static constexpr int kButtonCount = 14;
    static constexpr int kInfoButton = 1000;
    static constexpr int kFunctionButton = 1001;
    static constexpr int kHelpButton = 1002;
    static constexpr int kPauseButton = 1003;
    static constexpr int kBorderButton = 1004;
    static constexpr int kLargeMapButton = 1005;
    static constexpr int kOverviewButton = 1006;
    static constexpr int kProceedButton = 1007;
    static constexpr int kFacilityListButton = 1008;
    static constexpr int kOfficerListButton = 1009;
    static constexpr int kUnitListButton = 1010;
    static constexpr int kForceColourButton = 1011;
    static constexpr int kFacilityMarkButton = 1012;
    static constexpr int kUnitMarkButton = 1013;
    static constexpr int kFirstText = 1100;
    static constexpr int kTextCount = 21;

    // The command explanation box's text: its size and font.
    static constexpr int kCommandBoxWidth = 168;
    static constexpr int kCommandBoxHeight = 104;
    static constexpr int kCommandBoxFont = 1;
    static constexpr int kYearText = 1100;
    static constexpr int kMonthText = 1101;
    static constexpr int kThirdText = 1102;
    static constexpr int kSeasonText = 1103;
    static constexpr int kForceNameText = 1104;
    static constexpr int kReputationText = 1106;
    static constexpr int kFundsText = 1108;
    static constexpr int kFoodText = 1110;
    static constexpr int kRegionNameText = 1111;
    static constexpr int kRegionCityText = 1112;
    static constexpr int kLastRegionText = 1116;
    static constexpr int kFirstCompassText = 1117;
    static constexpr int kFirstReportLine = 2000;
    static constexpr int kReportLineCount = 10;
    static constexpr int kFirstOperationLine = 2025;
    static constexpr int kOperationLineCount = 5;
    static constexpr int kScrollUpButton = 2300;
    static constexpr int kScrollDownButton = 2301;
    static constexpr int kListTitle = 7401;
    static constexpr int kFirstListRow = 7402;
    static constexpr int kListRowCount = 13;

    // List kinds: the id of the chosen list button minus 1000.
    static constexpr int kListFacilities = 8;
    static constexpr int kListOfficers = 9;
    static constexpr int kListUnits = 10;

    // Picture groups (the objects' flag words).
    static constexpr std::uint32_t kGroupFrame = 1;
    static constexpr std::uint32_t kGroupColumn = 2;
    static constexpr std::uint32_t kGroupScrollBar = 4;
    static constexpr std::uint32_t kGroupNoScrollBar = 8;
    static constexpr std::uint32_t kGroupSeason = 16;
    static constexpr std::uint32_t kGroupGauge = 32;
    static constexpr std::uint32_t kGroupReport = 64;
    static constexpr std::uint32_t kGroupReportOnly = 128;
    static constexpr std::uint32_t kGroupForceBlock = 256;
    static constexpr std::uint32_t kGroupRanking = 512;
    static constexpr std::uint32_t kGroupHoverPane = 1024;
    static constexpr std::uint32_t kGroupSmallMapCursor = 2048;
    static constexpr std::uint32_t kGroupOrderPick = 4096;

    // Main-view menu codes the panel hands to the document.
    static constexpr int kMenuCommands = 11000;
    static constexpr int kMenuInformation = 11001;
    static constexpr int kMenuHelp = 11002;
    static constexpr int kMenuQuit = 11007;
    static constexpr int kMenuProceed = 11008;
    static constexpr int kMenuLargeMap = 11009;
    static constexpr int kMenuRanking = 11010;
    // The application's exit command.
    static constexpr int kExitCommand = 57665;

    // The command column slides this far: 1034 minus the column's x.
    static constexpr int kColumnX = 836;
    static constexpr int kColumnSlide = 198;
    // The turn gauge's place.
    static constexpr int kGaugeX = 285;
    static constexpr int kGaugeY = 19;

    CKeldMainDlg();
    ~CKeldMainDlg() override;

    // Makes the panel's window as a child of the map view's window, with
    // the view's document; 0 when it cannot be made.
    int Create(CMainmapView* view, CGameDoc* document);

    // --- The dialog's slots -----------------------------------------------
    // The panel's own member for ids 1000-1013, 1100-1120, 2000-2009,
    // 2025-2029, 2300, 2301 and 7401-7414, so the control factory sets up
    // those members; null for any other id.
    CDIB* GetItemImage(int id) override;
    // The set-up: controls, pictures, skins, the column closed, the gauge
    // at 0, the small map, region line, overview map, report and operation
    // lines and the command box.
    int CreateItems() override;
    int OnMouseWheel(std::uint32_t keys, int delta, int x, int y) override;
    // The panel lives as long as the map: neither Enter nor Escape closes
    // it.
    void OnOK() override {}
    void OnClose() override {}

    // --- Operations others call -------------------------------------------
    // Null between player turns.
    void SetCurrentForce(CForceData* force);
    CForceData* GetCurrentForce() const { return currentForce_; }
    // year << 16 | month << 8 | day of month; with redraw, SetCurrentForce
    // (null) inside an update bracket.
    void SetDate(std::uint32_t dateWord, int redraw);
    std::uint32_t GetDateWord() const { return dateWord_; }
    // The date word of the game's current date.
    static std::uint32_t CurrentDateWord();
    // The previous state.
    int SetCommandColumnOpen(int open, int animated);
    int IsCommandColumnOpen() const { return columnOpen_; }
    void SetTurnProgress(int done, int total);
    void SetOrderPickMode(int flag);
    // The previous state.
    int SetRegionLineVisible(int flag);
    // The regional building that owns the square under the cursor, or null.
    void ShowSquareRegion(CChiikiBuildingData* building);
    void SetBaseHint(const char* text);
    void ShowTemporaryHint(const char* text, int enabled);
    // Null or empty hides the hint line.
    void ShowHintText(const char* text, int enabled);
    const std::string& GetBaseHint() const { return baseHint_; }
    void SetCommandExplanation(const char* text);
    void MoveCommandBox(int x, int y);
    void SetWatchMode(int flag);
    int IsWatchMode() const { return watchMode_; }
    int IsWatchEndRequested() const { return watchEndRequested_; }
    int IsWatchTakeOverRequested() const { return watchTakeOver_; }
    // Shows or hides every object whose flags share a bit with mask.
    void SetGroupVisible(std::uint32_t mask, int show);
    // A frame of the map holds the panel's presents while it runs: an
    // update bracket of the panel's from the frame's start to its end, so
    // that one present shows the frame's changes to the map and the panel.
    void HoldForMapFrame();
    void ReleaseMapFrameHold();
    // The document's map view, or null.
    CMainmapView* GetMapView() const;
    IGameDocument* GetDocument() const;
    int IsRankingShown() const { return rankingShown_; }
    int GetListKind() const { return listKind_; }

    // Hover information (keld_main_dlg_hover.cpp). Type 20 a building
    // display record, 21 a unit's; anything else shows nothing.
    void ShowHoverInfo(int x, int y, const CKeldMapData* record, int type);

    // Small map (keld_main_dlg_small_map.cpp). The window's own Refresh
    // (of a background) stays reachable.
    using CVOWindow::Refresh;
    void Refresh(int drop);
    void BuildSmallMap();
    void DrawCityDot(int n);
    void UpdateViewFrame();
    bool HitSmallMap(const CIntPoint& point) const;
    void BlinkSmallMapSquare(const CIntPoint& square, int cycles);
    void SetSmallMapCursor(int show, const CIntPoint& square);
    // 1 when the click was taken.
    int OnSmallMapClick(const CIntPoint& point);

    // Status and list panes (keld_main_dlg_panes.cpp, the list in
    // keld_main_dlg_list.cpp).
    void RedrawDateBlock();
    void RedrawForceBlock();
    void RebuildList();
    void RedrawList();
    void JumpToOwnEntry();
    void JumpToRow(int row);
    void AddReportLine(std::string_view text, const CIntPoint& square, int colourIndex);
    void SetOperationLines(int count, const AnimeMissionEntry* records);
    void ClearReportLines();
    void ClearOperationLines();
    // The previous state.
    int SetReportPanelOpen(int open, int animated);
    int IsReportPanelOpen() const { return reportPanelOpen_; }
    // 0 without an overview map, else 1.
    int ShowForceRanking(int show);
    // A chosen report line (0..9) or operation line (0..4): the map scrolls
    // to its square while the report panel is open.
    void ScrollToReportLine(int n);
    void ScrollToOperationLine(int n);
    // The list pane's scrolling: one row up (-1) or down (+1), clamped.
    void ScrollListBy(int rows);
    // A press in the thumb track pages or starts a drag; 1 when taken.
    int PressListTrack(int x, int y);
    // While the thumb is dragged: follows the cursor; 1 while dragging.
    int DragListThumb(int y);
    // A release: 1 when a drag ended (the list is redrawn).
    int EndListDrag();
    // The wheel over the list: one row per call, by the sign of the notch.
    void WheelList(int delta);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // Input the panel does not use goes to the map view's window.
    void PassToMapView(std::uint32_t message, platform::WPARAM wParam, int x, int y);
    void OnPanelMouseMove(std::uint32_t flags, int x, int y);
    void OnPanelLButtonDown(std::uint32_t flags, int x, int y);
    void OnPanelLButtonUp(std::uint32_t flags, int x, int y);
    void OnPanelRButtonUp(std::uint32_t flags, int x, int y);
    // A release on the ranking pane's overview map: the map scrolls to the
    // square under that point of the overview.
    void ScrollToOverviewPoint(int x, int y);
    // The square of the map view at the screen centre; null without a view.
    CGameData* SquareAtViewCentre() const;
    // The ranking pane's overview map frames the square at the screen centre.
    void FocusOverviewOnViewCentre();
    // 1 while a panel button is pressed or captured.
    int IsButtonHeld() const;
    // The hint of the panel button |object| shows, if any; the line is
    // left alone while the same button stays hinted in the same state.
    void UpdateButtonHint(const CVisualObject* object);
    void UpdateWatchHint();
    void RunReducedFunctionMenu();
    void ApplyOverviewToggle(int id);
    void AddPictureRows();
    void DressButtons();
    void AddForcePlates();
    void AddColumnHeaders();
    void CreateCommandBox();
    // The objects that slide with the command column.
    std::vector<CVisualObject*> ColumnObjects();
    // Moves |objects| |distance| pixels along (dx, dy), each -1, 0 or 1, at
    // |pixelsPerSecond| in steps at least 100 ms apart; the panel blocks
    // meanwhile, and each step is shown unless a bracket of the panel's own
    // holds the slide (a map frame's hold does not). Unanimated, they move
    // all the way at once.
    void SlideObjects(const std::vector<CVisualObject*>& objects, int dx, int dy, int distance,
                      int pixelsPerSecond, int animated);
    // The overview map of the ranking pane, made in the set-up (hidden),
    // and freed when the window goes.
    void CreateOverviewMap();
    void FreeOverviewMap();
    // The thumb plate of the list's scroll bar made again at |height|.
    void RemakeScrollThumb(int height);
    CKeldTextBtn* TextButtonAt(int x, int y);

    // 1100-1120.
    std::array<CKeldText, kTextCount> texts_;
    // 1000-1013.
    std::array<CKeldTextBtn, kButtonCount> buttons_;
    CForceData* currentForce_ = nullptr;
    std::uint32_t dateWord_ = 0;
    CVisualObject* gaugeObject_ = nullptr;
    int columnOpen_ = 0;
    int reportPanelOpen_ = 0;
    // The holds of the map frames under way.
    int mapFrameHolds_ = 0;
    // 7402-7414 and the title 7401.
    std::array<CKeldTextPartsBtn, kListRowCount> listRows_;
    CKeldTextPartsBtn listTitle_;
    // 2300, 2301.
    std::array<CKeldTextBtn, 2> scrollButtons_;
    CVisualObject* scrollThumb_ = nullptr;
    int listKind_ = kListFacilities;
    CKeldDataList* currentList_ = nullptr;
    CPersonList officerList_;
    CChiikiBuildingList facilityList_;
    CUnitList unitList_;
    // Per list kind (8, 9, 10): first shown row and last allowed first row.
    std::array<std::array<int, 2>, 3> scrollPositions_{};
    int dragAnchor_ = -1;
    int dragOffset_ = 0;
    CMemDIB* smallMapImage_ = nullptr;
    int regionLineShown_ = 0;
    CVisualObject* regionLinePicture_ = nullptr;
    CVisualObject* hintItem_ = nullptr;
    std::string baseHint_;
    int temporaryHintShown_ = 0;
    // The button whose hint the line shows (0: none) and its state then.
    int hintedButton_ = 0;
    int hintedButtonEnabled_ = 0;
    CVisualObject* commandBoxText_ = nullptr;
    CVisualObject* commandBoxPicture_ = nullptr;
    std::array<CIntPoint, kReportLineCount> reportSquares_{};
    std::array<CKeldTextPartsBtn, kReportLineCount> reportLines_;
    int nextReportLine_ = 0;
    std::array<CIntPoint, kOperationLineCount> operationSquares_{};
    std::array<CKeldTextPartsBtn, kOperationLineCount> operationLines_;
    COverviewMap* overviewMap_ = nullptr;
    int rankingShown_ = 0;
    const CKeldMapData* hoveredObject_ = nullptr;
    int hoveredWithForce_ = 0;
    int watchMode_ = 0;
    int watchEndRequested_ = 0;
    int watchTakeOver_ = 0;
    // Quadrants of the last Shift + right clicks, oldest first; -1 empty.
    std::array<int, 4> quadrantHistory_{-1, -1, -1, -1};

    // The pictures the panel's objects show, owned here.
    std::unique_ptr<CKeldExplanationItem> hint_;
    std::unique_ptr<CKeldText> commandBoxTextImage_;
    std::vector<std::unique_ptr<CDIB>> ownedPictures_;
    // The bar the turn gauge shows now.
    std::unique_ptr<CDIB> gaugePicture_;
    // The thumb's picture (owned in ownedPictures_).
    CDIB* thumbPicture_ = nullptr;

    // --- hover pane ---
public:
    // Places a pane of |size| for the cursor at |position|: left of the
    // cursor past x 643, then inside the 1024 x 736 above the hint line;
    // the corrected corner is written back. 0 when the pane is larger.
    static int FitPaneRect(CIntPoint* position, const CIntPoint& size);

private:
    // One pane each; 0 when the display record or its live record is
    // missing (or the pane cannot be placed).
    // A city's pane adds its status marks and, with the force, three force
    // rows to a regional building's.
    int ShowBuildingPane(int x, int y, const CKeldMapBuildingData& building, int withForce,
                         bool city);
    int ShowUnitPane(int x, int y, const CKeldMapData* record, int withForce);
    // 398 own, 407 hostile or unknown, 416 friendly.
    std::int32_t PanePlatePicture(const CForceData* owner, const CKeldMapData* record) const;
    // The parts of a pane, each added with the hover-pane group.
    void AddPanePlate(const CIntPoint& position, const CIntPoint& size, std::int32_t picture);
    void AddPaneFlag(const CIntPoint& position, const CKeldMapData& record);
    void AddPaneTitle(const CIntPoint& position, const std::string& name, int width, int alignment);
    void AddPaneMarker(const CIntPoint& position, std::int32_t picture);
    void AddPaneLabel(std::string_view text, const CIntPoint& position, const CIntPoint& size);
    void AddPaneValue(std::string_view text, const CIntPoint& position, const CIntPoint& size,
                      int alignment);
    void AddPaneSeparator(const CIntPoint& position, int width);
    // The rows of a pane from its origin: label, value and separator each.
    struct PaneRow {
        std::string label;
        std::string value;
        int alignment;
    };
    void AddPaneRows(const CIntPoint& origin, const std::vector<PaneRow>& rows);
    // Adds a pane part with the hover-pane group; the object keeps the
    // caller's reference to |image|.
    void AddPaneObject(CDIB* image, int x, int y, int layer);
    // Removes every object of the hover-pane group.
    void RemoveHoverPane();

    // --- small map ---
    // (declarations of the small map and the overview map)
    // Removes and deletes the panel's objects of that tag.
    void RemoveSmallMapObjects(int tag);

    // --- panes ---
    // The current kind's first shown row and last allowed first row.
    std::array<int, 2>& ListScroll();
    // A list entry's row: its text and colour (7, or 26 when busy); false
    // for an entry that shows nothing.
    bool DescribeListEntry(CGameData* entry, std::string* text, int* colour) const;
    // The map object a list entry jumps to, null for none.
    CGameData* ListJumpTarget(CGameData* entry) const;
    void JumpToTarget(CGameData* target);
    void ShowListRow(CKeldTextPartsBtn& row, int id, CGameData* entry);
    // A text item's new text in its box and font; colour -1 keeps its own.
    void SetPaneText(int id, std::string_view text, int colour, int alignment);
    void LayOutReportLine(int n, std::string_view text, int colourIndex);
    void LayOutOperationLine(int n, const AnimeMissionEntry& record, int daysLeft);
    // The objects that slide with the report panel.
    std::vector<CVisualObject*> ReportGroupObjects();
    // An object of the panel showing |image|, which it takes over (one
    // reference held); null (the image freed) when it cannot be added.
    CVisualObject* AddPaneObject(CDIB* image, int x, int y, int layer, std::uint32_t flags);
    void AddRankingText(std::string_view text, int x, int y, int width, int height, int colour,
                        int font, int alignment, int outline);
    void RankingColumn(const CIntPoint& origin, const CKeldDataList& forces, int code);
    void RankingRow(const CIntPoint& origin, int rank, const CForceData* force, int code);
};
