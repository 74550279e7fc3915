#include "map/view/mainmap_view.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include <xmmintrin.h>

#include "framework/dib.h"
#include "framework/game_doc.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/user_data_paths.h"
#include "map/land/map_picture_tables.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_land.h"
#include "platform/diagnostics.h"
#include "platform/service.h"
#include "scenes/effects/season_change_anime_dlg.h"
#include "ui/pictures/main_map_view.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr int kDaysBeforeSeasonChange = 10;
constexpr int kSeasonCount = 4;
// The frame is this much taller than the view: raised land at the bottom
// edge of the view is painted from below it.
constexpr int kLandFrameExtraRows = kLandFrameHeight - 768;

// The land frame of the process and the one drawable that shows it. The
// frame is the bottom of the map's picture and the view draws no background
// under it: it is drawn opaque, every pixel of it, so that ground no record
// paints shows black and never what the screen held before.
struct LandFrame {
    CMemDIB* dib = nullptr;
    CDIB* sprite = nullptr;

    LandFrame() = default;
    LandFrame(const LandFrame&) = delete;
    LandFrame& operator=(const LandFrame&) = delete;
    ~LandFrame() { Drop(); }

    void Drop() {
        if (sprite != nullptr) {
            sprite->Release();
            sprite = nullptr;
        }
        if (dib != nullptr) {
            dib->Release();
            dib = nullptr;
        }
    }
};
LandFrame g_landFrame;

CIntPoint TopLeft(const DibRect& rect) {
    return {rect.left, rect.top};
}

// Moves the rectangle (sx, sy, width, height) of the 16-bit bitmap to (dx,
// dy) of the same bitmap, rows in the order that never reads a row already
// overwritten.
void MoveBitmapArea(CMemDIB& bitmap, int dx, int dy, int sx, int sy, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * 2;
    const bool downward = dy > sy;
    for (int i = 0; i < height; ++i) {
        const int row = downward ? height - 1 - i : i;
        std::uint8_t* to = bitmap.GetPixelAddress(dx, dy + row);
        const std::uint8_t* from = bitmap.GetPixelAddress(sx, sy + row);
        if (to != nullptr && from != nullptr) {
            std::memmove(to, from, bytes);
        }
    }
}

// A 16-bit bitmap of the given size, black, with one reference for the
// caller; null when it cannot be made.
CMemDIB* NewLandBitmap(int width, int height) {
    auto dib = std::make_unique<CMemDIB>();
    if (!dib->Create(16, width, height, nullptr, true)) {
        return nullptr;
    }
    dib->Fill(0);
    dib->AddRef();
    return dib.release();
}

// A plain object showing the land bitmap, opaque as the frame (taking over
// one of its references).
CVisualObject* AddBitmapObject(CMotionVOList& list, CMemDIB* bitmap, int x, int y) {
    auto* sprite = new CDIB;
    sprite->AddRef();
    sprite->SetMemDIB(bitmap);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = kLayerLandFrame;
    object->tag_ = kTagLandFrame;
    list.Add(object);
    return object;
}

}  // namespace

CMainmapView::CMainmapView() {
    LoadLandData();
    InitInputState();
}

CMainmapView::~CMainmapView() {
    DestroyMainDlg();
    FreeLandData();
}

CMemDIB* CMainmapView::GetLandFrame() {
    return g_landFrame.dib;
}

void CMainmapView::LoadLandData() {
    const std::string folder = UserDataFolder();
    if (folder.empty()) {
        // Nowhere to keep the cache: the records are built for this showing.
        landList_ = CollectLandOverlays();
        SortLandOverlays(landList_);
    } else {
        static_cast<void>(BuildLandCache(folder, GetScenarioInfo().scenarioByte, landList_));
    }
    landIndex_.Build(landList_);
}

void CMainmapView::FreeLandData() {
    landList_.clear();
    landList_.shrink_to_fit();
    landIndex_.Clear();
    landColours_.Clear();
    for (std::vector<const LandOverlay*>& table : stripTables_) {
        table.clear();
        table.shrink_to_fit();
    }
}

void CMainmapView::CreateMainDlg() {
    if (mainDlg_ != nullptr) {
        return;
    }
    auto panel = std::make_unique<CKeldMainDlg>();
    if (panel->Create(this, dynamic_cast<CGameDoc*>(GetDocument())) == 0) {
        platform::ReportError("map", "the main screen panel could not be made");
        return;
    }
    mainDlg_ = std::move(panel);
    // The new panel shows no region yet.
    panelRegionBuilding_ = nullptr;
    panelRegionState_ = kNoPanelRegion;
}

void CMainmapView::DestroyMainDlg() {
    // The panel's destructor takes its window down with it.
    mainDlg_.reset();
}

// --- Pictures -------------------------------------------------------------------

int CMainmapView::RegisterPictureSlots() {
    if (CKeldMapView::RegisterPictureSlots() == 0) {
        return 0;
    }
    return ::RegisterPictureSlots(MainmapPictureTable(), false) ? 1 : 0;
}

int CMainmapView::LoadGraphics() {
    // The land loads whatever the base missed: an archive of figures or
    // effects cut short must not leave the map without its ground.
    const int base = CKeldMapView::LoadGraphics();
    const int land = LoadMapGraphics();
    return base != 0 && land != 0 ? 1 : 0;
}

int CMainmapView::LoadMapGraphics() {
    // Pictures loaded anew may reuse the old ones' buffers: the colours kept
    // from those are stale, even for a region rendered before the next redraw.
    landColours_.Clear();
    // Every archive is tried: one that cannot be read leaves only its own
    // pictures empty.
    int result = 1;
    for (const MapPictureArchive& archive : kMainmapArchives) {
        if (!LoadViewArchive(archive)) {
            result = 0;
        }
    }
    return LoadSeasonPalette(kSeasonCurrent) != 0 ? result : 0;
}

int CMainmapView::LoadSeasonPalette(int season) {
    if (season == kSeasonCurrent) {
        season = GetGameState().GetSeason();
    }
    if (season < 0 || season >= kSeasonCount) {
        return 0;
    }
    // The ground shows the new colours only when it is painted again, and
    // with none of the colours kept from the old palette.
    fullRedraw_ = 1;
    landColours_.Clear();
    return LoadPackArchive(kSeasonPaletteArchives[season], kSeasonPaletteSlot, -1) ? 1 : 0;
}

// --- Season and date --------------------------------------------------------------

void CMainmapView::PlaySeasonChange(int season, int animate) {
    if (animate != 0) {
        if (GetDaysElapsed() < kDaysBeforeSeasonChange) {
            return;
        }
        fullRedraw_ = 1;
        CSeasonChangeAnimeDlg scene(platform::Service<IMainMapView>::Get(),
                                    GetGameState().GetSeason());
        static_cast<void>(scene.DoModal());
        return;
    }
    BeginUpdate();
    static_cast<void>(LoadSeasonPalette(season));
    fullRedraw_ = 1;
    Redraw();
    EndUpdate();
}

void CMainmapView::OnDayChanged() {
    const CGameState& state = GetGameState();
    const int month = state.GetMonth();
    if (state.currentDay > 0 && state.GetDay() == 1 &&
        (month == 1 || month == 4 || month == 7 || month == 10)) {
        if (GetDaysElapsed() >= kDaysBeforeSeasonChange) {
            // The scene shows the date and the new land as it plays.
            PlaySeasonChange(kSeasonCurrent, 1);
            return;
        }
        // Too soon after the start for the scene: the land and the panel
        // still take the new season.
        PlaySeasonChange(kSeasonCurrent, 0);
    }
    ShowPanelDate();
}

void CMainmapView::ShowPanelDate() {
    if (mainDlg_ != nullptr) {
        mainDlg_->SetDate(CKeldMainDlg::CurrentDateWord(), 1);
    }
}

void CMainmapView::ReloadMapView() {
    fullRedraw_ = 1;
    static_cast<void>(LoadSeasonPalette(kSeasonCurrent));
    ReloadView();
    ShowPanelDate();
    RefreshMainDlg(1);
}

// --- Land ---------------------------------------------------------------------------

CMemDIB* CMainmapView::EnsureLandFrame() {
    DibRect view;
    GetViewRect(&view);
    const int width = std::max(kLandFrameWidth, view.right - view.left);
    const int height = std::max(kLandFrameHeight, view.bottom - view.top + kLandFrameExtraRows);
    if (g_landFrame.dib != nullptr && g_landFrame.dib->GetWidth() >= width &&
        g_landFrame.dib->GetHeight() >= height) {
        return g_landFrame.dib;
    }
    CMemDIB* dib = NewLandBitmap(width, height);
    if (dib == nullptr) {
        return g_landFrame.dib;
    }
    g_landFrame.Drop();
    g_landFrame.dib = dib;
    dib->AddRef();
    g_landFrame.sprite = new CDIB;
    g_landFrame.sprite->AddRef();
    g_landFrame.sprite->SetMemDIB(dib);
    // A new bitmap holds nothing of the last frame.
    fullRedraw_ = 1;
    return dib;
}

int CMainmapView::Redraw() {
    CMemDIB* frame = EnsureLandFrame();
    DibRect view;
    GetViewRect(&view);
    CMotionVOList& list = *GetMotionList();
    const DibRect previous = previousViewRect_;
    const DibRect overlap = IntersectRect(previous, view);
    const bool reuse = fullRedraw_ == 0 && !IsEmptyRect(overlap) && frame != nullptr;

    // Water that stays in view keeps running: set it aside from the base
    // redraw, which deletes it with the other objects.
    std::vector<CVisualObject*> keptWater;
    if (reuse) {
        std::vector<CVisualObject*> water;
        static_cast<void>(list.FindByTag(&water, kTagWater));
        for (CVisualObject* object : water) {
            int width = 0;
            int height = 0;
            object->GetSize(&width, &height);
            const int cx = object->x_ + width / 2;
            const int cy = object->y_ + height / 2;
            const bool stays = cx >= overlap.left && cx < overlap.right && cy >= overlap.top &&
                               cy < overlap.bottom;
            list.Remove(object, !stays);
            if (stays) {
                keptWater.push_back(object);
            }
        }
    }

    CKeldMapView::Redraw();

    if (!reuse) {
        PaintLandStrip(&list, frame, view, view);
    } else {
        MoveBitmapArea(
            *frame, std::max(0, overlap.left - view.left), std::max(0, overlap.top - view.top),
            std::max(0, overlap.left - previous.left), std::max(0, overlap.top - previous.top),
            overlap.right - overlap.left, overlap.bottom - overlap.top);
        DibRect vertical{0, 0, 0, 0};
        DibRect horizontal{0, 0, 0, 0};
        const bool narrower = overlap.right - overlap.left < view.right - view.left;
        const bool lower = overlap.bottom - overlap.top < view.bottom - view.top;
        if (narrower) {
            vertical = overlap.left == view.left
                           ? DibRect{overlap.right, overlap.top, view.right, overlap.bottom}
                           : DibRect{view.left, overlap.top, overlap.left, overlap.bottom};
        }
        if (lower) {
            const int left = narrower ? view.left : overlap.left;
            const int right = narrower ? view.right : overlap.right;
            horizontal = overlap.top == view.top ? DibRect{left, overlap.bottom, right, view.bottom}
                                                 : DibRect{left, view.top, right, overlap.top};
        }
        if (narrower && lower) {
            PaintLandStrips(&list, frame, vertical, horizontal, view);
        } else if (narrower) {
            PaintLandStrip(&list, frame, vertical, view);
        } else if (lower) {
            PaintLandStrip(&list, frame, horizontal, view);
        } else {
            AddBridges(&list, view);
        }
    }

    for (CVisualObject* object : keptWater) {
        list.Add(object);
    }
    if (frame != nullptr) {
        DrawMapEdges(&list, view, frame);
        DibRect frameRect{view.left, view.top, view.left + frame->GetWidth(),
                          view.top + frame->GetHeight()};
        if (RectsMeet(frameRect, view)) {
            g_landFrame.sprite->AddRef();
            auto* object = new CVisualObject;
            object->SetSprite(g_landFrame.sprite);
            object->x_ = view.left;
            object->y_ = view.top;
            object->layer_ = kLayerLandFrame;
            object->tag_ = kTagLandFrame;
            list.Add(object);
        }
    }

    UpdateBorderMarks(previous, view, fullRedraw_);
    AddOverlays();

    previousViewRect_ = view;
    fullRedraw_ = 0;
    return 1;
}

void CMainmapView::PaintLandStrip(CMotionVOList* list, CMemDIB* frame, const DibRect& rect,
                                  const DibRect& clip) {
    if (IsEmptyRect(rect) || frame == nullptr) {
        return;
    }
    const DibRect origin = IsEmptyRect(clip) ? rect : clip;
    stripTables_[0].clear();
    stripTables_[1].clear();
    landIndex_.Collect(landList_, rect, stripTables_[0]);
    landColours_.BeginPass();
    PaintStripRecords(frame, rect, origin, stripTables_[0], landColours_);
    AddStripWater(list, rect);
    AddBridges(list, origin);
}

void CMainmapView::PaintLandStrips(CMotionVOList* list, CMemDIB* frame, const DibRect& rect1,
                                   const DibRect& rect2, const DibRect& clip) {
    if (frame == nullptr) {
        return;
    }
    const DibRect origin = IsEmptyRect(clip) ? rect1 : clip;
    stripTables_[0].clear();
    stripTables_[1].clear();
    landIndex_.Collect(landList_, rect1, stripTables_[0]);
    landIndex_.Collect(landList_, rect2, stripTables_[1]);
    landColours_.BeginPass();
    PaintStripRecords(frame, rect1, origin, stripTables_[0], landColours_);
    PaintStripRecords(frame, rect2, origin, stripTables_[1], landColours_);
    AddStripWater(list, rect1);
    AddStripWater(list, rect2);
    AddBridges(list, origin);
}

void CMainmapView::PaintStripRecords(CMemDIB* frame, const DibRect& rect, const DibRect& clip,
                                     const std::vector<const LandOverlay*>& table,
                                     LandColours& colours) const {
    if (IsEmptyRect(rect)) {
        return;
    }
    // Whatever no record covers shows black, not what the bitmap held
    // before: a strip then paints exactly what a whole frame would.
    frame->FillRect16(rect.left - clip.left, rect.top - clip.top, rect.right - rect.left,
                      rect.bottom - rect.top, 0);
    // The records lie scattered through the list: each is asked for a few
    // records ahead, so that it has arrived by the time it paints.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i + kAhead < table.size()) {
            // A record may straddle two cache lines.
            const char* ahead = reinterpret_cast<const char*>(table[i + kAhead]);
            _mm_prefetch(ahead, _MM_HINT_T0);
            _mm_prefetch(ahead + sizeof(LandOverlay) - 1, _MM_HINT_T0);
        }
        PaintLandOverlay(*frame, *table[i], rect, TopLeft(clip), colours);
    }
}

void CMainmapView::AddStripWater(CMotionVOList* list, const DibRect& rect) {
    ForSquaresUnder(rect, [&](int x, int y) { AddWater(list, x, y, rect); });
}

void CMainmapView::AddWater(CMotionVOList* list, int x, int y, const DibRect& rect) {
    static_cast<void>(AddWaterObject(*list, x, y, rect));
}

void CMainmapView::AddBridges(CMotionVOList* list, const DibRect& rect) {
    DibRect area = rect;
    if (IsEmptyRect(area)) {
        GetViewRect(&area);
    }
    AddBridgeObjects(*list, area);
}

void CMainmapView::DrawMapEdges(CMotionVOList* list, const DibRect& rect, CMemDIB* bitmap) {
    const MapOutlines outlines = MakeMapOutlines();
    if (bitmap != nullptr) {
        PaintOutsideMap(*bitmap, rect, TopLeft(rect), outlines);
    }
    AddMapClouds(*list, rect, outlines);
}

void CMainmapView::RenderRegion(CMotionVOList& list, const DibRect& rect) {
    CKeldMapView::RenderRegion(list, rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The land is painted over a wider area around the region, so that
    // tall ground from below and beside it reaches in; the bitmap keeps the
    // region.
    const int paintWidth = (width + 3) / 4 * 4 + 256;
    const int paintHeight = height + 128;
    const int centreX = (rect.left + rect.right) / 2;
    const int centreY = (rect.top + rect.bottom) / 2;
    const DibRect paintRect{centreX - paintWidth / 2, centreY - paintHeight / 2,
                            centreX - paintWidth / 2 + paintWidth,
                            centreY - paintHeight / 2 + paintHeight};
    CMemDIB* work = NewLandBitmap(paintWidth, paintHeight);
    if (work == nullptr) {
        return;
    }
    PaintLandStrip(&list, work, paintRect, rect);
    CMemDIB* land = NewLandBitmap(width, height);
    if (land == nullptr) {
        work->Release();
        return;
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(land->GetPixelAddress(0, y), work->GetPixelAddress(0, y),
                    static_cast<std::size_t>(width) * 2);
    }
    work->Release();
    AddBitmapObject(list, land, rect.left, rect.top);
    DrawMapEdges(&list, rect, land);
}
