// The strategic map's mouse and keys, activation, its frame step with edge
// scrolling, scrolling to a point, the hover and the pick of map objects.

#include <algorithm>

#include "framework/game_app.h"
#include "framework/virtual_window.h"
#include "game/flow/game_document.h"
#include "game/flow/process.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/media_manager_service.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"
#include "map/keld_main_dlg.h"
#include "map/keld_map_data.h"
#include "map/mainmap_overlays.h"
#include "map/mainmap_scroll.h"
#include "map/mainmap_view.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "platform/clock.h"
#include "platform/window/cursors.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/system_window.h"

namespace {

// "FlagData" bit 0x1000: the map scrolls while the pointer rests at an edge.
constexpr std::int32_t kEdgeRestFlag = 0x1000;
constexpr int kNotifyLeftClick = 2001;
constexpr int kNotifyRightClick = 2003;
constexpr int kBookmarkVoice = 2;
constexpr int kEdgeRestVoice = 8;
constexpr int kEdgeButtonVoice = 5;
constexpr std::uint32_t kEdgeRestMessage = 8326;
constexpr std::uint32_t kEdgeButtonMessage = 8327;
// The view starts over this city when no city holds the key persons.
constexpr int kFallbackCity = 15;
// Objects this close to the pointer are under it.
constexpr int kPickReach = 2;

// Each half goes through a signed 16-bit type so that a point left of or above the client area
// stays negative: a low word of 0xFFFB gives -5, not 65531.
CIntPoint ClientOf(platform::LPARAM lParam) {
    return CIntPoint(static_cast<std::int16_t>(lParam & 0xFFFF),
                     static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
}

// Id 0 stands for the plain arrow, which has no resource of its own here. The tokens are compared
// with the current cursor by value, so the same id has to give the same token each time.
std::uintptr_t CursorToken(int id) {
    return id == 0 ? platform::sys::ArrowCursor() : platform::sys::LoadResourceCursor(id);
}

// The cursor on show doubles as the scroll state: CursorForPoint sets it and OnFrame reads the
// direction back from it. Only the scrolling variant of a direction counts; the plain edge cursor
// moves nothing. The zero test keeps "no cursor" from matching a load that gave 0.
bool IsScrollingCursor(std::uintptr_t cursor, int direction) {
    return cursor != 0 &&
           cursor == platform::sys::LoadResourceCursor(EdgeCursorId(direction, true));
}

// The document receives the point in client coordinates, packed as two 16-bit halves of one int,
// so a receiver must convert it to map pixels itself. Without an active document the click is
// dropped.
void Notify(int code, const CIntPoint& client, std::uint32_t flags) {
    IGameDocument* document = GetActiveGameDocument();
    if (document == nullptr) {
        return;
    }
    const int value = static_cast<int>(platform::MakeLParam(client.x, client.y));
    static_cast<void>(document->DispatchNotify(code, value, static_cast<int>(flags)));
}

// The map-object record a picked object stands for: a building or unit
// display record's game record; null for anything else.
CMapObjectData* PickedRecord(const CVisualObject& object) {
    // The tag is what justifies the cast of userData_ below, so it has to be tested first. Markers
    // pass as well, which lets a click on a marker pick the object it stands for.
    if (object.tag_ != IMapObjectDisplay::kBuildingDisplay &&
        object.tag_ != IMapObjectDisplay::kUnitDisplay && object.tag_ != kTagMarker) {
        return nullptr;
    }
    const auto* display = static_cast<const CKeldMapData*>(object.userData_);
    if (display == nullptr) {
        return nullptr;
    }
    CGameData* record = display->GetGameRecord();
    // The record is checked for validity before its type is looked at; a valid record that is no
    // map object also ends as null.
    return IsValidData(record) ? dynamic_cast<CMapObjectData*>(record) : nullptr;
}

}  // namespace

// Sets the input state to its starting values. The point (-1, -1) means "not set", which OnKeyUp
// relies on to ignore a bookmark that was never stored.
void CMainmapView::InitInputState() {
    focusPoint_ = CIntPoint(-1, -1);
    savedPoint_ = CIntPoint(-1, -1);
    bookmarks_.fill(CIntPoint(-1, -1));
    previewKind_ = -1;
    previewSquare_ = CIntPoint(-1, -1);
    hoverAreaOn_ = 0;
    hoverAreaIndex_ = kNoHoverArea;
    edgeScrollOn_ = 1;
    const std::int32_t flags = platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData);
    // The option bit and the mode run opposite ways: bit set gives mode 0, scrolling while the
    // pointer rests at an edge; bit clear gives mode 1, scrolling while the left button is held
    // there.
    edgeMode_ = (flags & kEdgeRestFlag) != 0 ? 0 : 1;
    // One entry for each map square. The lower bound of 0 matters because a negative product would
    // turn into a huge size in the cast.
    rangeKinds_.assign(static_cast<size_t>(std::max(GetMapWidth() * GetMapHeight(), 0)),
                       kNoRangeKind);
    // One list per regional building, so that areas of buildings past the
    // first 187 are outlined as well.
    areaLists_.assign(kMainmapAreaCount, CSquareList());
    const auto areas = BuildAreaSquares();
    // The shorter of the two lists ends the loop, so an area index past kMainmapAreaCount is left
    // out rather than written beyond the end.
    for (size_t i = 0; i < areas.size() && i < areaLists_.size(); ++i) {
        for (const CSquareData* square : areas[i]) {
            areaLists_[i].AddTail(const_cast<CSquareData*>(square));
        }
    }
}

// The view rectangle is kept in map pixels, so its corner is the whole offset: with the view at
// (1000, 500), client point (10, 20) is map pixel (1010, 520). The result changes with every
// scroll and should not be kept across one.
CIntPoint CMainmapView::MapPixelOf(const CIntPoint& client) const {
    const DibRect& view = CVOWindow::GetViewRect();
    return CIntPoint(client.x + view.left, client.y + view.top);
}

// Asks the system for the pointer, for callers such as scrolling and keys that have no mouse
// message to take a point from.
CIntPoint CMainmapView::CursorClientPoint() const {
    platform::Point point = platform::sys::GetCursorPos();
    VwScreenToClient(GetSafeHwnd(), &point);
    return CIntPoint(point.x, point.y);
}

// --- Activation and the frame step ------------------------------------------

void CMainmapView::OnActivate(int flag) {
    BeginUpdate();
    CKeldMapView::OnActivate(flag);
    if (flag != 0) {
        active_ = 1;
        if (landList_.empty()) {
            // A view shown again after it was hidden needs its land again.
            LoadLandData();
        }
        // Hiding the view empties this list, so an empty list here means the view is coming back
        // and every square starts again without a range.
        if (rangeKinds_.empty()) {
            rangeKinds_.assign(static_cast<size_t>(std::max(GetMapWidth() * GetMapHeight(), 0)),
                               kNoRangeKind);
        }
        // The limits are kept in members because ScrollByEdge and CursorForPoint rebuild their
        // MapScrollLimits from them on each call.
        const MapScrollLimits limits = ComputeScrollLimits();
        scrollLimitLeft_ = limits.left;
        scrollLimitRight_ = limits.right;
        scrollLimitTop_ = limits.top;
        scrollLimitBottom_ = limits.bottom;
        const CCityData* city = GetKeyPersonsStationedCity();
        if (!IsValidData(city)) {
            city = GetCityByNumber(kFallbackCity);
        }
        const CSquareData* square = IsValidData(city) ? city->GetSquare() : nullptr;
        if (IsValidData(square)) {
            // Tracking is off because the panel is only created below; remembering is on, so this
            // city becomes the focus point. If no valid city or square is found, the view stays
            // where it was.
            static_cast<void>(ScrollToSquare(square->GetPoint(), 1, 0));
        }
        CreateMainDlg();
    } else {
        active_ = 0;
        DestroyMainDlg();
        FreeLandData();
        ClearPreviewAtPointer();
        // Emptying the list, rather than refilling it, is what the next activation tests for.
        rangeKinds_.clear();
    }
    EndUpdate();
}

void CMainmapView::OnFrame(std::uint32_t missed) {
    BeginUpdate();
    // The panel's changes of the frame (its day gauge, its own frame, the
    // lines the records write) wait for the frame's end, so that one
    // present shows them with the map's: each of the panel's own brackets
    // would present everything changed so far. Modal scenes and the panel's
    // slides still show their own steps as they go.
    CKeldMainDlg* const panel = mainDlg_.get();
    if (panel != nullptr) {
        panel->HoldForMapFrame();
    }
    // The base step can take the panel down, so mainDlg_ is tested again here instead of using the
    // pointer fetched above.
    if (active_ != 0) {
        CKeldMapView::OnFrame(missed);
        if (mainDlg_ != nullptr) {
            mainDlg_->OnFrame();
        }
    }
    if (edgeScrollOn_ != 0) {
        // Read once before the loop, so a cursor changed by a step below does not set off a second
        // direction in the same frame.
        const std::uintptr_t current = platform::sys::GetCursor();
        for (int direction = 0; direction < kEdgeDirectionCount; ++direction) {
            if (!IsScrollingCursor(current, direction)) {
                continue;
            }
            const std::uint32_t now = platform::GetTickCount();
            // Steps are paced by the number made so far and the time of the first one, not by the
            // frame rate. OnLButtonDown sets the count back to 0, which starts the timing anew.
            if (!IsEdgeStepDue(scrollRepeatCount_, firstScrollTime_, now)) {
                continue;
            }
            if (ScrollByEdge(direction) != 0) {
                // Only the first step of a run stores its time; later steps are measured against
                // it, so it must not be overwritten while the count is above 0.
                if (scrollRepeatCount_ == 0) {
                    firstScrollTime_ = now;
                }
                ++scrollRepeatCount_;
            } else {
                // Nowhere further: the view centre's cursor, the arrow.
                static_cast<void>(
                    CursorForPoint(CIntPoint(kMapViewWidth / 2, kMapViewHeight / 2), 1));
            }
        }
    }
    // A panel taken down during the frame (the view hidden) holds nothing.
    if (panel != nullptr && mainDlg_.get() == panel) {
        // The pointer fetched at the start is used only if the view still owns that same panel; a
        // panel destroyed during the frame would leave it dangling.
        panel->ReleaseMapFrameHold();
    }
    EndUpdate();
}

// --- Scrolling ----------------------------------------------------------------

int CMainmapView::ScrollToPixel(const CIntPoint& point, int remember, int track) {
    // The wanted point is first brought to one the view may be centred on; the rectangle is then
    // built around that.
    const CIntRect rect = ViewRectCenteredOn(ScrollPointOnMap(point));
    SetViewRect(DibRect{rect.left, rect.top, rect.right, rect.bottom});
    if (track != 0) {
        BeginUpdate();
        // The panel's refresh renews the small map's view frame, and builds
        // the small map again after a reload dropped it.
        if (mainDlg_ != nullptr) {
            mainDlg_->Refresh(0);
        }
        // The pointer has not moved but the map under it has, so region line and hover are worked
        // out again. This must follow SetViewRect, since both convert the point through the view
        // rectangle.
        const CIntPoint client = CursorClientPoint();
        ShowPanelRegion(client);
        UpdateHover(client);
        EndUpdate();
    }
    if (remember != 0) {
        // The point asked for is stored, not the adjusted centre, so near the map's border the
        // focus can differ from what GetViewCenter gives.
        focusPoint_ = point;
    }
    // The result only echoes the remember argument; it does not tell whether the view moved.
    return remember;
}

int CMainmapView::ScrollToSquare(const CIntPoint& square, int remember, int track) {
    return ScrollToPixel(SquareToScreenCenter(square), remember, track);
}

void CMainmapView::SaveViewCenter() {
    GetViewCenter(&savedPoint_);
}

// Remembering is on, so the saved point also becomes the focus point.
int CMainmapView::ScrollToSaved() {
    return ScrollToPixel(savedPoint_, 1, 1);
}

// Remembering is off because the focus point already holds this value.
int CMainmapView::ScrollToFocus() {
    return ScrollToPixel(focusPoint_, 0, 1);
}

void CMainmapView::GetFocusPoint(CIntPoint* point) const {
    *point = focusPoint_;
}

void CMainmapView::GetSavedPoint(CIntPoint* point) const {
    *point = savedPoint_;
}

// The centre is in map pixels, the same measure ScrollToPixel takes, so a stored centre can be
// passed straight back to it.
void CMainmapView::GetViewCenter(CIntPoint* point) const {
    const DibRect& view = CVOWindow::GetViewRect();
    *point = CIntPoint(view.left + kMapViewWidth / 2, view.top + kMapViewHeight / 2);
}

CSquareData* CMainmapView::GetSquareAtPoint(const CIntPoint& client) const {
    const CIntPoint square = PickSquare(MapPixelOf(client));
    // The on-map test comes before the lookup, so a point beyond the map gives null and callers
    // must check the result.
    return square.IsOnMap() ? GetSquareAtXY(square.x, square.y) : nullptr;
}

int CMainmapView::ScrollByEdge(int direction) {
    MapScrollLimits limits;
    limits.left = scrollLimitLeft_;
    limits.right = scrollLimitRight_;
    limits.top = scrollLimitTop_;
    limits.bottom = scrollLimitBottom_;
    const DibRect& view = CVOWindow::GetViewRect();
    CIntPoint target;
    // No target means the view cannot go further that way; the 0 returned makes OnFrame put the
    // cursor back instead of counting a step.
    if (!EdgeScrollTarget(direction, CIntRect(view.left, view.top, view.right, view.bottom), limits,
                          &target)) {
        return 0;
    }
    // Remembering is on, so the focus point follows each edge step.
    static_cast<void>(ScrollToPixel(target, 1, 1));
    return 1;
}

// Works out which edge the point lies at and sets the matching cursor. A nonzero scrolling
// argument picks the variant that OnFrame acts on, so this call starts or stops the scroll. The
// token is returned even when edgeScrollOn_ is 0 and the cursor is left alone.
std::uintptr_t CMainmapView::CursorForPoint(const CIntPoint& client, int scrolling) {
    MapScrollLimits limits;
    limits.left = scrollLimitLeft_;
    limits.right = scrollLimitRight_;
    limits.top = scrollLimitTop_;
    limits.bottom = scrollLimitBottom_;
    const bool fullScreen =
        platform::Service<IGameOptions>::Get().Get(GameOption::kFullScreen) != 0;
    const DibRect& view = CVOWindow::GetViewRect();
    const int direction =
        EdgeDirectionAt(client, CIntRect(view.left, view.top, view.right, view.bottom), limits,
                        EdgeScrollMargin(fullScreen, edgeMode_));
    const std::uintptr_t cursor = CursorToken(EdgeCursorId(direction, scrolling != 0));
    if (edgeScrollOn_ != 0 && cursor != platform::sys::GetCursor()) {
        platform::sys::SetCursor(cursor);
    }
    return cursor;
}

void CMainmapView::ResetCursor() {
    platform::sys::SetCursor(platform::sys::ArrowCursor());
    // Has to run before edgeScrollOn_ is cleared, since CursorForPoint changes nothing once it is
    // 0.
    static_cast<void>(CursorForPoint(CIntPoint(kMapViewWidth / 2, kMapViewHeight / 2), 1));
    edgeScrollOn_ = 0;
    // The switch-off lasts until the next mouse move: OnMouseMove sees this mark and turns edge
    // scrolling on again.
    reenablePending_ = 1;
}

// --- Hover and picking ----------------------------------------------------------

void CMainmapView::UpdateHover(const CIntPoint& client) {
    const CIntPoint pixel = MapPixelOf(client);
    std::vector<CVisualObject*> near;
    // Searches a box around the pointer, not a single pixel: with x at 100 its edges are 98 and
    // 103, a span of 5.
    GetMotionList()->FindInRect(&near, DibRect{pixel.x - kPickReach, pixel.y - kPickReach,
                                               pixel.x + kPickReach + 1, pixel.y + kPickReach + 1});
    hoverRecord_ = nullptr;
    hoverTag_ = kTagLandFrame;
    for (CVisualObject* object : near) {
        if ((object->userFlags_ & kVOPickable) == 0) {
            continue;
        }
        if (object->tag_ == IMapObjectDisplay::kBuildingDisplay ||
            object->tag_ == IMapObjectDisplay::kUnitDisplay) {
            hoverRecord_ = static_cast<const CKeldMapData*>(object->userData_);
            hoverTag_ = object->tag_;
        }
        // The first pickable object decides alone. If it is neither a building nor a unit, the
        // hover stays on the land with a null record, even if a unit lies further on in the list.
        break;
    }
    if (mainDlg_ != nullptr) {
        // Called with a null record too, so the panel learns when the pointer has left an object.
        mainDlg_->ShowHoverInfo(client.x, client.y, hoverRecord_, hoverTag_);
    }
}

void CMainmapView::ShowPanelRegion(const CIntPoint& client) {
    if (mainDlg_ == nullptr) {
        return;
    }
    const CSquareData* square = GetSquareAtPoint(client);
    const bool onMap = IsValidData(square);
    // An excluded square still counts as on the map but has no building, so the region line stays
    // on while its building is null.
    CChiikiBuildingData* building = !onMap || (square->GetFlags() & CSquareData::kFlagExcluded) != 0
                                        ? nullptr
                                        : square->GetBuilding();
    // The ranking pane hides the region line until it closes; a scroll
    // under it must not bring the line back over the pane.
    const bool ranking = mainDlg_->IsRankingShown() != 0;
    // The panel shows or hides the line itself as its panes open and close:
    // the line's own state decides whether it is still as it should be.
    const bool lineShown = mainDlg_->IsItemShown(CKeldMainDlg::kRegionNameText) != 0;
    const int state = onMap ? 1 : 0;
    // Skips the panel work when nothing changed. The line's real state is part of the test, with
    // one exception: on the map under the ranking pane, a hidden line is accepted as right, or
    // each mouse move would repeat the update.
    if (building == panelRegionBuilding_ && state == panelRegionState_ &&
        (lineShown == onMap || (onMap && ranking))) {
        return;
    }
    panelRegionBuilding_ = building;
    panelRegionState_ = state;
    if (!onMap) {
        static_cast<void>(mainDlg_->SetRegionLineVisible(0));
        return;
    }
    // The region is renewed even under the ranking pane; only showing the line is held back.
    mainDlg_->ShowSquareRegion(building);
    if (!ranking) {
        static_cast<void>(mainDlg_->SetRegionLineVisible(1));
    }
}

// Adds to the caller's list without emptying it, so the returned count includes records that were
// there before. Unlike UpdateHover it goes through all the objects found.
int CMainmapView::CollectMapObjectsAt(CMapObjectList* list, const CIntPoint& client, int include) {
    const CIntPoint pixel = MapPixelOf(client);
    std::vector<CVisualObject*> near;
    GetMotionList()->FindInRect(&near, DibRect{pixel.x - kPickReach, pixel.y - kPickReach,
                                               pixel.x + kPickReach + 1, pixel.y + kPickReach + 1});
    const CForceData* player = GetGameState().GetPlayerForce();
    for (const CVisualObject* object : near) {
        if ((object->userFlags_ & kVOPickable) == 0) {
            continue;
        }
        CMapObjectData* record = PickedRecord(*object);
        // A unit and its marker can both lie under the pointer and stand for the same record; the
        // Contains test keeps it in the list once.
        if (record == nullptr || list->Contains(record) != 0) {
            continue;
        }
        const auto* owner = dynamic_cast<const CForceData*>(record->GetForce());
        // Forces with the same top force count as the player's side; ownIsPlayer then needs the
        // very same force. A subordinate's unit gives true and false, so it needs include flag 8,
        // not 2. A record without a valid force gives false twice and counts as another force's.
        const bool topIsPlayer = IsValidData(owner) && IsValidData(player) &&
                                 owner->GetTopForceIndex() == player->GetTopForceIndex();
        const bool ownIsPlayer = topIsPlayer && owner == player;
        const bool isUnit = dynamic_cast<CUnitData*>(record) != nullptr;
        if (PickIncludes(isUnit, topIsPlayer, ownIsPlayer, include)) {
            list->AddTail(record);
        }
    }
    return list->GetCount();
}

// --- Mouse and keys -------------------------------------------------------------

platform::LRESULT CMainmapView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    const auto flags = static_cast<std::uint32_t>(wParam);
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            OnLButtonDown(flags, ClientOf(lParam));
            break;
        case platform::WM_LBUTTONUP:
            OnLButtonUp(flags, ClientOf(lParam));
            // Returns here because OnLButtonUp calls the base handling itself when the click is
            // meant for the map; breaking instead would run it twice.
            return 0;
        case platform::WM_RBUTTONUP:
            OnRButtonUp(flags, ClientOf(lParam));
            return 0;
        case platform::WM_MOUSEMOVE:
            // False means a forwarded move, which must not reach the base handling.
            if (!OnMouseMove(flags, ClientOf(lParam))) {
                return 0;
            }
            break;
        default:
            break;
    }
    return CKeldMapView::OnMessage(message, wParam, lParam);
}

void CMainmapView::OnLButtonDown(std::uint32_t, const CIntPoint& client) {
    // In the button mode a press at an edge sets the scrolling cursor, and OnFrame scrolls for as
    // long as that cursor stays.
    if (edgeMode_ == 1) {
        static_cast<void>(CursorForPoint(client, 1));
    }
    scrollRepeatCount_ = 0;
    // The base handling (the live messages under the point) follows in
    // OnMessage.
}

void CMainmapView::OnLButtonUp(std::uint32_t flags, const CIntPoint& client) {
    if (edgeMode_ == 1) {
        // Releasing the button swaps in the plain edge cursor, which ends the scroll. This comes
        // before the forwarded test, so a forwarded release ends it too.
        static_cast<void>(CursorForPoint(client, 0));
        if (flags == kForwardedClick) {
            return;
        }
        edgeScrollOn_ = 1;
    }
    // The small map gets the click first; one it takes reaches neither the base handling nor the
    // document.
    if (mainDlg_ != nullptr && mainDlg_->OnSmallMapClick(client) != 0) {
        return;
    }
    // A click while an edge cursor shows is no click on the map.
    if (platform::sys::GetCursor() != platform::sys::ArrowCursor()) {
        return;
    }
    // The base handling runs before the document is told of the click.
    static_cast<void>(CKeldMapView::OnMessage(platform::WM_LBUTTONUP, flags,
                                              platform::MakeLParam(client.x, client.y)));
    Notify(kNotifyLeftClick, client, flags);
}

void CMainmapView::OnRButtonUp(std::uint32_t flags, const CIntPoint& client) {
    Notify(kNotifyRightClick, client, flags);
}

bool CMainmapView::OnMouseMove(std::uint32_t flags, const CIntPoint& client) {
    // Undoes ResetCursor on the first move after it. If the pointer is still over the small map,
    // ResetCursor is called again below and switches scrolling off once more.
    if (reenablePending_ != 0) {
        reenablePending_ = 0;
        edgeScrollOn_ = 1;
    }
    if (edgeMode_ == 0) {
        static_cast<void>(CursorForPoint(client, 1));
        if (flags == kForwardedClick) {
            return false;
        }
        edgeScrollOn_ = 1;
    }
    const bool onSmallMap = mainDlg_ != nullptr && mainDlg_->HitSmallMap(client);
    if (onSmallMap) {
        // Comes after the rest mode has set its cursor, so an edge cursor does not stay over the
        // small map. With edgeScrollOn_ now 0, the CursorForPoint call below changes nothing.
        ResetCursor();
    }
    if (edgeMode_ != 0) {
        // In the button mode a move scrolls only while the left button is down; dragging away from
        // the edge brings back the arrow and stops it.
        static_cast<void>(CursorForPoint(client, (flags & platform::MK_LBUTTON) != 0 ? 1 : 0));
    }
    // An edge cursor or the small map under the pointer leaves the hover as it was; the preview,
    // hover area and region line below are still renewed.
    if (platform::sys::GetCursor() == platform::sys::ArrowCursor() && !onSmallMap) {
        UpdateHover(client);
    }
    DrawPreviewAtPointer();
    UpdateHoverArea(client);
    ShowPanelRegion(client);
    return true;
}

void CMainmapView::OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) {
    if (repeat <= 1) {
        const bool control = platform::IsControlDown();
        // Page Up and Page Down without Control end here and do not reach the base handling.
        if ((key == platform::VK_PRIOR || key == platform::VK_NEXT) && !control) {
            return;
        }
        if (key >= '0' && key <= '9') {
            // Digit keys map straight to bookmark slots: '7' less '0' is slot 7. With Control the
            // view centre is stored, without it the view goes there.
            const size_t slot = key - '0';
            if (control) {
                GetViewCenter(&bookmarks_[slot]);
                static_cast<void>(
                    platform::Service<IMediaManager>::Get().PlayVoice(kBookmarkVoice));
            } else if (bookmarks_[slot] != CIntPoint(-1, -1)) {
                static_cast<void>(ScrollToPixel(bookmarks_[slot], 1, 1));
                UpdateHover(CursorClientPoint());
            }
        } else if (key == platform::VK_F8) {
            IGameOptions& options = platform::Service<IGameOptions>::Get();
            // The key swaps the modes: from 1, toRest is true and the mode becomes 0; from 0 it
            // becomes 1.
            const bool toRest = edgeMode_ != 0;
            edgeMode_ = toRest ? 0 : 1;
            static_cast<void>(platform::Service<IMediaManager>::Get().PlayVoice(
                toRest ? kEdgeRestVoice : kEdgeButtonVoice));
            static_cast<void>(
                AppMessageBox(FormatMessageText(toRest ? kEdgeRestMessage : kEdgeButtonMessage),
                              platform::MB_OK));
            // Stores the bit the way InitInputState reads it, set for mode 0, so the choice holds
            // when the view is set up again.
            static_cast<void>(options.SetFlagBits(kEdgeRestFlag, toRest));
            // The pointer may have moved while the message box was open, so the cursor is worked
            // out from where it is now, in the new mode's manner.
            static_cast<void>(CursorForPoint(CursorClientPoint(), edgeMode_ == 0 ? 1 : 0));
        }
    }
    CKeldMapView::OnKeyUp(key, repeat, flags);
}

// --- The panel ------------------------------------------------------------------

void CMainmapView::RefreshAll() {
    // The bracket holds both refreshes together, so map and panel change in one step.
    BeginUpdate();
    RefreshView();
    RefreshMainDlg(0);
    EndUpdate();
}

// Without a panel, as while the view is hidden, this and the calls below do nothing.
void CMainmapView::RefreshMainDlg(int flag) {
    if (mainDlg_ != nullptr) {
        mainDlg_->Refresh(flag);
    }
}

void CMainmapView::ShowForceRanking(int flag) {
    if (mainDlg_ != nullptr) {
        static_cast<void>(mainDlg_->ShowForceRanking(flag));
    }
}

void CMainmapView::BlinkOnSmallMap(const CIntPoint& square, int cycles) {
    if (mainDlg_ != nullptr) {
        mainDlg_->BlinkSmallMapSquare(square, cycles);
    }
}
