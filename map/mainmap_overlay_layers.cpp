// The overlay layers of the strategic map: range and target marks, the
// markers of units and buildings, the building previews, the hover area
// and the force borders. Redraw deletes them with the other unkept objects
// and adds them again from the view's lists.

#include <algorithm>

#include "framework/dib_rect.h"
#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "map/building_shapes.h"
#include "map/keld_map_data.h"
#include "map/mainmap_land.h"
#include "map/mainmap_overlays.h"
#include "map/mainmap_view.h"
#include "map/map_display_table.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "ui/keld_view.h"
#include "ui/motion_vo.h"

namespace {

// While city record 45 is valid every border edge counts.
constexpr int kEveryBorderCity = 45;
// Offset that turns a unit's index into its number in the map display table. Buildings go by their
// own GetNumber instead, so the two kinds must not be mixed up when a record is looked up or
// marked changed.
constexpr int kUnitMapNumberBase = kFirstFieldUnitNumber;

// Edges are half-open: a rectangle that ends at x 64 does not overlap one that begins at x 64.
bool Overlaps(const DibRect& a, const DibRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Left and top belong to the rectangle, right and bottom do not, so a point on the seam of two
// adjoining strips falls in just one of them. UpdateBorderMarks needs this to give a square's
// marks to one strip.
bool Contains(const DibRect& rect, const CIntPoint& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Grows the rectangle on both sides, so its width gains twice dx: 100..200 widened by 64 becomes
// 36..264.
DibRect Widened(const DibRect& rect, int dx, int dy) {
    return DibRect{rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// A looping picture of |frames| cells in one column, stepping every 200 ms;
// its top-left at (x, y), or centred there. Null when the picture is
// missing or the pool is spent.
CMotionVO* MakePhased(int pictureId, int frames, int firstFrame, int x, int y, bool centred) {
    // The reference taken here is given back on both failure paths; on success it is left
    // standing, as the returned object shows the sprite.
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    if (!InitPhasedSprite(sprite, pictureId, frames, 1, 0, 0)) {
        sprite->Release();
        return nullptr;
    }
    auto* object = new CMotionVO(0, -1);
    if (object == nullptr) {
        sprite->Release();
        return nullptr;
    }
    // The size is known only once the picture has been loaded, so the centring has to follow
    // InitPhasedSprite. Halves round down: a width of 65 moves x left by 32.
    if (centred) {
        x -= sprite->GetWidth() / 2;
        y -= sprite->GetHeight() / 2;
    }
    object->InitSprite(sprite, 1, frames, x, y);
    object->SetInterval(kOverlayFrameMs);
    if (firstFrame != 0) {
        object->SetFrame(firstFrame);
    }
    return object;
}

// Puts the blend level of the mesh into the bits from 8 upwards, beside the alpha flag: a level of
// 5 adds 0x500. The cast comes before the shift, so the shift is done unsigned.
std::uint32_t MeshDrawFlags(int kind) {
    return kDrawAlpha | static_cast<std::uint32_t>(MeshBlendLevel(kind)) << 8;
}

// Top-left of the square's box, raised 10 pixels for each step of its height: a box at y 200 with
// height 3 is drawn at y 170.
CIntPoint LiftedBox(const CSquareData& square) {
    const CIntPoint box = SquareToScreen(square.GetPoint());
    return CIntPoint(box.x, box.y - 10 * square.GetHeight());
}

// Index of a square counted row by row: on a map 200 wide, square (3, 2) gives 403. Nothing is
// checked here, so callers compare the result with the size of rangeKinds_ before using it.
int SquareIndex(const CSquareData& square) {
    const CIntPoint at = square.GetPoint();
    return at.y * GetMapWidth() + at.x;
}

// Compares the top forces and not the owners themselves, so a record of another force under the
// same top force as the player counts as own. Without a valid owner or a valid player the answer
// is false. The record is read at once, so it must be valid already.
bool IsOwnTop(const CGameData* record, const CForceData* player) {
    const auto* owner = dynamic_cast<const CForceData*>(record->GetForce());
    return IsValidData(owner) && IsValidData(player) &&
           owner->GetTopForceIndex() == player->GetTopForceIndex();
}

}  // namespace

// Takes away only the objects on screen. The lists and flags they were made from stay, and the
// next redraw makes them again unless the caller clears those too.
void CMainmapView::RemoveTagged(int tag) {
    std::vector<CVisualObject*> found;
    GetMotionList()->FindByTag(&found, tag);
    GetMotionList()->RemoveObjects(found, true);
}

// Accepts null, so that the result of MakePicture can be handed over directly, as
// AddHoverAreaMarks does.
void CMainmapView::AddOverlayObject(CVisualObject* object) {
    if (object == nullptr) {
        return;
    }
    GetMotionList()->Add(object);
}

// --- Range and target marks ---------------------------------------------------

void CMainmapView::SetRangeMarks(const CSquareList& squares, int kind) {
    // Adds to the squares already marked; earlier ones stay until ClearOverlayLayer23. If a square
    // is listed twice, it is kept once in rangeSquares_ and its mark is made anew.
    for (CGameData* record : squares) {
        auto* square = dynamic_cast<CSquareData*>(record);
        if (!IsValidData(square)) {
            continue;
        }
        const int index = SquareIndex(*square);
        if (index < 0 || index >= static_cast<int>(rangeKinds_.size())) {
            continue;
        }
        // Stored before AddRangeMark, which reads the kind back from here, and stored for squares
        // out of view too, so that a later redraw can still draw them.
        rangeKinds_[static_cast<size_t>(index)] = kind;
        if (rangeSquares_.Contains(square) == 0) {
            rangeSquares_.AddTail(square);
        } else {
            // A square given a new kind shows only the new kind's mesh.
            RemoveRangeMarkOf(*square);
        }
        AddRangeMark(*square);
    }
}

void CMainmapView::AddRangeMark(const CSquareData& square) {
    const int index = SquareIndex(square);
    if (index < 0 || index >= static_cast<int>(rangeKinds_.size())) {
        return;
    }
    const int kind = rangeKinds_[static_cast<size_t>(index)];
    const CIntPoint box = SquareToScreen(square.GetPoint());
    // Squares further than a margin of 64 by 32 pixels outside the view get no object. They stay
    // in rangeSquares_, and AddRangeMarks tries them again. The test uses the box before it is
    // lifted.
    if (!Contains(Widened(CVOWindow::GetViewRect(), 64, 32), box)) {
        return;
    }
    const CIntPoint at = LiftedBox(square);
    CVisualObject* mark = MakePicture(MeshPicture(kind, square.GetPictureA()), MeshDrawFlags(kind),
                                      at.x, at.y, kLayerRangeMark, kTagRangeMark);
    if (mark == nullptr) {
        return;
    }
    // RemoveRangeMarkOf finds the mark of a square by comparing this pointer, so it must be the
    // square record itself.
    mark->userData_ = const_cast<CSquareData*>(&square);
    AddOverlayObject(mark);
}

// All range marks share one tag, so the square's own are picked out by userData_. A square out of
// view may have no mark, and then nothing is removed.
void CMainmapView::RemoveRangeMarkOf(const CSquareData& square) {
    std::vector<CVisualObject*> marks;
    GetMotionList()->FindByTag(&marks, kTagRangeMark);
    std::vector<CVisualObject*> gone;
    for (CVisualObject* mark : marks) {
        if (mark->userData_ == &square) {
            gone.push_back(mark);
        }
    }
    GetMotionList()->RemoveObjects(gone, true);
}

// Makes the marks again from rangeSquares_ and the stored kinds. It removes nothing, so the old
// marks must be gone first or they would show twice.
void CMainmapView::AddRangeMarks() {
    for (CGameData* record : rangeSquares_) {
        const auto* square = dynamic_cast<const CSquareData*>(record);
        if (IsValidData(square)) {
            AddRangeMark(*square);
        }
    }
}

// Objects, squares and kinds go together: were rangeSquares_ left filled, the next redraw would
// bring the marks back.
void CMainmapView::ClearOverlayLayer23() {
    RemoveTagged(kTagRangeMark);
    rangeSquares_.RemoveAll();
    std::fill(rangeKinds_.begin(), rangeKinds_.end(), kNoRangeKind);
}

// Squares already listed are not added again. All marks are then made anew, old and new alike, so
// that each starts from the frame its place in the list gives it.
void CMainmapView::SetTargetMarks(const CSquareList& squares) {
    for (CGameData* record : squares) {
        if (IsValidData(record) && targetSquares_.Contains(record) == 0) {
            targetSquares_.AddTail(record);
        }
    }
    RemoveTagged(kTagTargetMark);
    AddTargetMarks();
}

void CMainmapView::AddTargetMarks() {
    const DibRect area = Widened(CVOWindow::GetViewRect(), 64, 32);
    int position = 0;
    for (CGameData* record : targetSquares_) {
        const auto* square = dynamic_cast<const CSquareData*>(record);
        // The start frames are staggered by place in the list, and skipped squares are counted
        // too, so a square's frame does not depend on which others are in view. With four frames,
        // the sixth square would start at 5 % 4 = 1.
        const int frame = position++ % kTargetMarkFrames;
        if (!IsValidData(square)) {
            continue;
        }
        const CIntPoint centre = SquareToScreenCenter(square->GetPoint());
        if (!Contains(area, centre)) {
            continue;
        }
        // The mark is centred 4 pixels below the lifted centre of the square: height 2 puts it at
        // centre y - 20 + 4, which is 16 pixels up.
        CMotionVO* mark = MakePhased(kTargetMarkPicture, kTargetMarkFrames, frame, centre.x,
                                     centre.y - 10 * square->GetHeight() + 4, true);
        if (mark == nullptr) {
            continue;
        }
        mark->layer_ = kLayerTargetMark;
        mark->tag_ = kTagTargetMark;
        AddOverlayObject(mark);
    }
}

// The list is emptied as well, since AddTargetMarks would otherwise restore the marks from it on
// the next redraw.
void CMainmapView::ClearOverlayLayer31() {
    RemoveTagged(kTagTargetMark);
    targetSquares_.RemoveAll();
}

// --- Markers -------------------------------------------------------------------

void CMainmapView::SetMarkers(const CMapObjectList& objects, int flag, int flag2) {
    const CForceData* player = GetGameState().GetPlayerForce();
    for (CGameData* record : objects) {
        if (!IsValidData(record)) {
            continue;
        }
        const bool own = IsOwnTop(record, player);
        // Units go into the own or other list whatever `flag` says; it chooses between the marked
        // and the plain pair for buildings only.
        if (dynamic_cast<CUnitData*>(record) != nullptr) {
            markerLists_[own ? kMarkerListOwn : kMarkerListOther].AddTail(record);
            continue;
        }
        auto* building = dynamic_cast<CChiikiBuildingData*>(record);
        if (building == nullptr) {
            continue;
        }
        if (flag != 0) {
            markerLists_[own ? kMarkerListOwn : kMarkerListOther].AddTail(record);
        } else {
            markerLists_[own ? kMarkerListOwnPlain : kMarkerListOtherPlain].AddTail(record);
        }
        MarkObjectChanged(building->GetNumber(), 4);
    }
    // Buildings that were not passed in are marked with 8 where those passed in got 4, so the
    // display can tell the two groups apart. Only numbers below kMainmapAreaCount are visited.
    if (flag2 != 0) {
        for (int n = 0; n < kMainmapAreaCount; ++n) {
            auto* building = dynamic_cast<CChiikiBuildingData*>(GetMapObjectByNumber(n));
            if (IsValidData(building) && objects.Contains(building) == 0) {
                MarkObjectChanged(n, 8);
            }
        }
    }
    // The redraw adds the markers of the four lists with the other
    // overlays; adding them again here would show each twice.
    Redraw();
}

void CMainmapView::AppendToMarkerList(int list, const CMapObjectList& objects) {
    for (CGameData* record : objects) {
        if (IsValidData(record)) {
            markerLists_[static_cast<size_t>(list)].AddTail(record);
        }
    }
    AddMarkers();
}

void CMainmapView::AddToMarkerList1(const CMapObjectList& objects) {
    AppendToMarkerList(kMarkerListOwn, objects);
}

void CMainmapView::AddToMarkerList2(const CMapObjectList& objects) {
    AppendToMarkerList(kMarkerListOther, objects);
}

// The numbers do not follow one pattern: 1 and 2 are own then other, while 3 and 4 are the plain
// lists in the reverse order, other then own.
void CMainmapView::AddToMarkerList3(const CMapObjectList& objects) {
    AppendToMarkerList(kMarkerListOtherPlain, objects);
}

void CMainmapView::AddToMarkerList4(const CMapObjectList& objects) {
    AppendToMarkerList(kMarkerListOwnPlain, objects);
}

void CMainmapView::AddMarkers() {
    for (int list = 0; list < kMarkerListCount; ++list) {
        for (CGameData* record : markerLists_[static_cast<size_t>(list)]) {
            if (!IsValidData(record)) {
                continue;
            }
            MarkerLook look;
            CIntPoint at;
            const CKeldMapData* display = nullptr;
            if (auto* unit = dynamic_cast<CUnitData*>(record); unit != nullptr) {
                // A unit's marker hangs on the screen point of its display entry, with no land
                // height added here. The null test stands first, so UnitMarkerLook, which fills
                // `look`, is asked only when there is an entry.
                display = MapDisplayTable::GetData(kUnitMapNumberBase + unit->GetIndex());
                if (display == nullptr || !UnitMarkerLook(list, &look)) {
                    continue;
                }
                const platform::Point point = display->GetScreenPoint();
                at = CIntPoint(point.x + look.offset.x, point.y + look.offset.y);
            } else if (auto* building = dynamic_cast<CChiikiBuildingData*>(record);
                       building != nullptr) {
                display = MapDisplayTable::GetData(building->GetNumber());
                const CFixedBuildingData* type = building->GetFixedBuildingType();
                const CSquareData* square = building->GetSquare();
                if (display == nullptr || !IsValidData(type) || !IsValidData(square) ||
                    !BuildingMarkerLook(list, type->GetIndex(), &look)) {
                    continue;
                }
                const CIntPoint centre = SquareToScreenCenter(square->GetPoint());
                const CIntPoint point(centre.x + look.offset.x, centre.y + look.offset.y);
                // The land height is taken at the shifted point and not at the square's centre.
                // With the centre at y 300, an offset of -20 and land 30 high at that point, the
                // marker lands at y 250.
                at = CIntPoint(point.x, point.y - ::LandHeightAt(point));
            } else {
                continue;
            }
            CMotionVO* marker = MakePhased(look.picture, kMarkerFrames, 0, at.x, at.y, false);
            if (marker == nullptr) {
                continue;
            }
            marker->layer_ = kLayerMarker;
            marker->tag_ = kTagMarker;
            // Ties the pickable marker to the display entry of its unit or building. The entry is
            // only pointed at, so it must outlive the marker.
            marker->userData_ = const_cast<CKeldMapData*>(display);
            marker->userFlags_ = kVOPickable;
            AddOverlayObject(marker);
        }
    }
}

void CMainmapView::ClearOverlayLayer33() {
    RemoveTagged(kTagMarker);
    for (CMapObjectList& list : markerLists_) {
        list.RemoveAll();
    }
}

// The lists are emptied before Redraw, which would otherwise add the same markers again from them.
void CMainmapView::ClearMarkersAndRefresh() {
    ClearOverlayLayer33();
    ClearDisplayMarks();
    Redraw();
}

void CMainmapView::RefreshDisplayAndRedraw() {
    ClearDisplayMarks();
    Redraw();
}

// With `redraw` 0 a caller can mark several batches and redraw once at the end. Units are marked
// by base plus index, buildings by their own number, and other records are passed over.
void CMainmapView::MarkObjectsChanged(const CMapObjectList& objects, int redraw) {
    for (CGameData* record : objects) {
        if (!IsValidData(record)) {
            continue;
        }
        if (auto* unit = dynamic_cast<CUnitData*>(record); unit != nullptr) {
            MarkObjectChanged(kUnitMapNumberBase + unit->GetIndex(), 4);
        } else if (dynamic_cast<CChiikiBuildingData*>(record) != nullptr) {
            MarkObjectChanged(record->GetNumber(), 4);
        }
    }
    if (redraw != 0) {
        Redraw();
    }
}

// --- Building previews -----------------------------------------------------------

void CMainmapView::AddPreviewPieces(const CIntPoint& at, std::uint32_t look, int tag) {
    // The shape always follows the current previewKind_, so the previews at the pointer and on the
    // square show the same building. Pieces flagged as overlay or ground are left out.
    const CBuildingShape* shape = GetBuildingShape(PreviewBuildingKind(previewKind_));
    if (shape == nullptr || shape->pieces == nullptr) {
        return;
    }
    const DibRect& view = CVOWindow::GetViewRect();
    for (int i = 0; i < shape->count; ++i) {
        const BuildingPiece& piece = shape->pieces[i];
        if (piece.overlay != 0 || piece.ground != 0) {
            continue;
        }
        CVisualObject* object =
            MakePicture(piece.picture, look, at.x + piece.dx, at.y + piece.dy, kLayerPreview, tag);
        if (object == nullptr) {
            continue;
        }
        DibRect rect;
        object->GetRect(&rect);
        if (!Overlaps(rect, view)) {
            // The rectangle can be asked only of a finished object, so each piece is made first
            // and tested afterwards. It has not been put in the motion list yet, so it is deleted
            // here directly.
            delete object;
            continue;
        }
        AddOverlayObject(object);
    }
}

void CMainmapView::ShowBuildingPreview(int kind) {
    previewKind_ = kind;
    previewOn_ = 1;
    DrawPreviewAtPointer();
}

// Replaces the pointer preview at the present pointer position. The early return stands before
// BeginUpdate, so that each BeginUpdate has its EndUpdate.
void CMainmapView::DrawPreviewAtPointer() {
    if (previewOn_ == 0 || previewKind_ < 0) {
        return;
    }
    BeginUpdate();
    RemoveTagged(kTagPreviewAtPointer);
    AddPreviewAtPointer();
    EndUpdate();
}

// Tests the state again because AddOverlays calls it directly on a redraw, without passing through
// DrawPreviewAtPointer.
void CMainmapView::AddPreviewAtPointer() {
    if (previewOn_ == 0 || previewKind_ < 0) {
        return;
    }
    const CIntPoint pixel = MapPixelOf(CursorClientPoint());
    AddPreviewPieces(CIntPoint(pixel.x, pixel.y - 16),
                     previewPressed_ != 0 ? kPreviewPressedLook : kPreviewLook,
                     kTagPreviewAtPointer);
}

// A kind of -1 stops both previews from being drawn again, but objects already shown are not
// removed here; the two clearing methods do that.
void CMainmapView::ResetBuildingPreview() {
    previewPressed_ = 0;
    previewKind_ = -1;
}

// Only the preview at the pointer changes its look when pressed; the one on a square keeps
// kPreviewLook.
void CMainmapView::SetPreviewPressed(int flag) {
    previewPressed_ = flag != 0 ? 1 : 0;
    DrawPreviewAtPointer();
}

void CMainmapView::PlaceBuildingPreview(const CSquareData* square) {
    if (!IsValidData(square)) {
        return;
    }
    // Remembered so that a redraw can place the preview again. An invalid square returns earlier
    // and leaves the previous placement as it was.
    previewSquare_ = square->GetPoint();
    RemoveTagged(kTagPreviewOnSquare);
    AddPreviewOnSquare();
}

void CMainmapView::AddPreviewOnSquare() {
    // Square (-1, -1) stands for no placed preview; ClearBuildingPreview sets it.
    if (previewSquare_ == CIntPoint(-1, -1) || previewKind_ < 0) {
        return;
    }
    const CIntPoint centre = SquareToScreenCenter(previewSquare_);
    AddPreviewPieces(CIntPoint(centre.x, centre.y - ::LandHeightAt(centre)), kPreviewLook,
                     kTagPreviewOnSquare);
}

void CMainmapView::ClearBuildingPreview() {
    previewSquare_ = CIntPoint(-1, -1);
    RemoveTagged(kTagPreviewOnSquare);
}

// Keeps previewKind_, which a preview placed on a square still needs for its redraws.
void CMainmapView::ClearPreviewAtPointer() {
    previewOn_ = 0;
    RemoveTagged(kTagPreviewAtPointer);
}

// --- Hover area ------------------------------------------------------------------

void CMainmapView::EnableHoverArea() {
    // Draws nothing yet: the marks appear when UpdateHoverArea next finds the pointer over an
    // area.
    hoverAreaOn_ = 1;
}

void CMainmapView::DisableHoverArea() {
    hoverAreaOn_ = 0;
    // Forgetting the area makes the first one found after enabling count as a change, even if it
    // is the same area as before.
    hoverAreaIndex_ = kNoHoverArea;
    RemoveTagged(kTagHoverArea);
}

void CMainmapView::UpdateHoverArea(const CIntPoint& client) {
    if (hoverAreaOn_ == 0) {
        return;
    }
    const CIntPoint square = PickSquare(MapPixelOf(client));
    const int index =
        square.IsOnMap() ? AreaIndexOfSquare(GetSquareAtXY(square.x, square.y)) : kNoHoverArea;
    // Pointer moves within one area end here, so its marks are rebuilt only when the area changes.
    if (index == hoverAreaIndex_) {
        return;
    }
    RemoveTagged(kTagHoverArea);
    // Must be set before AddHoverAreaMarks, which reads it to choose the list of squares.
    hoverAreaIndex_ = index;
    AddHoverAreaMarks();
}

void CMainmapView::AddHoverAreaMarks() {
    if (hoverAreaOn_ == 0 || hoverAreaIndex_ < 0 ||
        hoverAreaIndex_ >= static_cast<int>(areaLists_.size())) {
        return;
    }
    for (CGameData* record : areaLists_[static_cast<size_t>(hoverAreaIndex_)]) {
        const auto* square = dynamic_cast<const CSquareData*>(record);
        if (!IsValidData(square)) {
            continue;
        }
        const CIntPoint at = LiftedBox(*square);
        AddOverlayObject(MakePicture(MeshPicture(kHoverAreaMeshKind, square->GetPictureA()),
                                     MeshDrawFlags(kHoverAreaMeshKind), at.x, at.y, kLayerRangeMark,
                                     kTagHoverArea));
    }
}

// --- Force borders ---------------------------------------------------------------

void CMainmapView::AddBorderMarks() {
    // The margin keeps marks for squares just outside the view. UpdateBorderMarks widens by the
    // same amounts, and the two must agree, or its strips would not meet the marks made here.
    const DibRect area = Widened(CVOWindow::GetViewRect(), 64, 32);
    AddBorderMarksIn(area, area);
}

// `rect` chooses the squares to look at, and `clip` decides by the lifted centre which of them get
// marks. Hidden borders are drawn only while bordersForced_ is set.
void CMainmapView::AddBorderMarksIn(const DibRect& rect, const DibRect& clip) {
    if (IsBordersHidden() != 0 && bordersForced_ == 0) {
        return;
    }
    const bool everyEdge = IsValidData(GetCityByNumber(kEveryBorderCity));
    std::vector<CIntPoint> squares;
    SquaresUnderRect(CIntRect(rect.left, rect.top, rect.right, rect.bottom), &squares);
    std::vector<BorderMark> marks;
    for (const CIntPoint& at : squares) {
        CSquareData* square = GetSquareAtXY(at.x, at.y);
        if (!IsValidData(square)) {
            continue;
        }
        const CIntPoint centre = SquareToScreenCenter(at);
        // The centre is raised by 10 pixels for each height step above the first: height 3 raises
        // it by 20, height 1 not at all.
        if (!Contains(clip, CIntPoint(centre.x, centre.y - (10 * square->GetHeight() - 10)))) {
            continue;
        }
        // The vector is reused for every square; without this, the marks of earlier squares would
        // be added again.
        marks.clear();
        BorderMarksOfSquare(*square, everyEdge, &marks);
        for (const BorderMark& mark : marks) {
            CVisualObject* object = MakePicture(mark.picture, 0, mark.position.x, mark.position.y,
                                                kLayerBorderMark, kTagBorderMark);
            if (object == nullptr) {
                continue;
            }
            // UpdateBorderMarks finds the marks by this flag and reads the square back from
            // userData_.
            object->userFlags_ = kVOBorderMark;
            object->userData_ = square;
            AddOverlayObject(object);
        }
    }
}

// Brings the marks from the previous view to the new one: those outside the part common to both
// widened views are removed, and only the newly exposed strips are filled.
void CMainmapView::UpdateBorderMarks(const DibRect& previous, const DibRect& view, int full) {
    const DibRect wide = Widened(view, 64, 32);
    const DibRect kept = IntersectRect(wide, Widened(previous, 64, 32));
    // An empty previous view needs its own test, because widening hides it: a rectangle 0..0
    // becomes -64..64 and could overlap the new view.
    if (full != 0 || IsEmptyRect(kept) || IsEmptyRect(previous)) {
        RemoveTagged(kTagBorderMark);
        AddBorderMarks();
        return;
    }
    std::vector<CVisualObject*> marks;
    GetMotionList()->FindByFlags(&marks, kVOBorderMark, 1);
    std::vector<CVisualObject*> gone;
    for (CVisualObject* object : marks) {
        // Fallback for an object without a square: the middle of a 64 by 32 box. The tag is tested
        // before the cast below, since userData_ of other objects may point to something else.
        CIntPoint point(object->x_ + 32, object->y_ + 16);
        if (object->tag_ == kTagBorderMark && object->userData_ != nullptr) {
            point = SquareToScreenCenter(
                static_cast<const CSquareData*>(object->userData_)->GetPoint());
        }
        if (!Contains(kept, point)) {
            gone.push_back(object);
        }
    }
    GetMotionList()->RemoveObjects(gone, true);
    // The exposed strips: one beside the kept part across the whole height,
    // one above or below it across the kept width.
    if (kept.right - kept.left < wide.right - wide.left) {
        // If the kept part begins at the left edge, the gap is on the right. A view 0..800
        // scrolled right by 100 gives wide 36..964 and kept 36..864, so the strip is 864..964.
        const DibRect strip = kept.left == wide.left
                                  ? DibRect{kept.right, wide.top, wide.right, wide.bottom}
                                  : DibRect{wide.left, wide.top, kept.left, wide.bottom};
        // Squares are looked up in a larger area because height moves the tested centre away from
        // the square's flat place; the strip itself still decides which get marks.
        AddBorderMarksIn(Widened(strip, 64, 52), strip);
    }
    if (kept.bottom - kept.top < wide.bottom - wide.top) {
        // Only as wide as the kept part: the strip beside it already covers the full height, and
        // the corner would otherwise get its marks twice.
        const DibRect strip = kept.top == wide.top
                                  ? DibRect{kept.left, kept.bottom, kept.right, wide.bottom}
                                  : DibRect{kept.left, wide.top, kept.right, kept.top};
        AddBorderMarksIn(Widened(strip, 64, 52), strip);
    }
}

// Rebuilds the overlays from the stored lists and flags once the old objects are gone. Border
// marks are not among them; they have their own update.
void CMainmapView::AddOverlays() {
    AddRangeMarks();
    AddTargetMarks();
    AddHoverAreaMarks();
    AddMarkers();
    AddPreviewAtPointer();
    AddPreviewOnSquare();
}

void CMainmapView::SetBordersHidden(int flag) {
    BeginUpdate();
    if ((flag != 0) != (IsBordersHidden() != 0)) {
        // The stored state has to change before AddBorderMarks, which would add nothing while the
        // borders still count as hidden.
        CKeldMapView::SetBordersHidden(flag);
        RemoveTagged(kTagBorderMark);
        if (flag == 0) {
            AddBorderMarks();
        }
    }
    EndUpdate();
}

void CMainmapView::ShowBorders(int flag) {
    // Set even when `flag` is 0; the marks then appear the next time border marks are added.
    bordersForced_ = 1;
    if (flag != 0) {
        BeginUpdate();
        // Marks already shown are made again rather than doubled.
        RemoveTagged(kTagBorderMark);
        AddBorderMarks();
        EndUpdate();
    }
}

void CMainmapView::EndShowBorders() {
    bordersForced_ = 0;
    // Borders that are not hidden stay on screen; only marks shown because of the forcing are
    // taken away.
    if (IsBordersHidden() != 0) {
        BeginUpdate();
        RemoveTagged(kTagBorderMark);
        EndUpdate();
    }
}
