// The main screen panel's small map: the whole map drawn 320 x 160 in the
// terrain's colours, a dot per city in its owner's colour, a frame round
// the part of the map on screen, blinking marks and the cursor mark; a
// click on it scrolls the map there.

#include <algorithm>
#include <array>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/media_manager_service.h"
#include "game/world/record_lookup.h"
#include "game/world/square_data.h"
#include "game/world/world_tables.h"
#include "map/keld_main_dlg.h"
#include "map/keld_map_data.h"
#include "map/mainmap_view.h"
#include "map/map_display_table.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "map/overview_map.h"
#include "platform/service.h"
#include "ui/keld_view.h"
#include "ui/motion_vo.h"

namespace {

// These offsets place the map in screen coordinates, so it covers x 643 to 962 and y 31 to 190.
// Drawing into the image itself leaves them out; placing objects over it and reading clicks must
// add or subtract them.
constexpr int kSmallMapX = 643;
constexpr int kSmallMapY = 31;
constexpr int kSmallMapWidth = 320;
constexpr int kSmallMapHeight = 160;
constexpr int kSmallMapLayer = 3;
constexpr int kSmallMapTag = 25;
constexpr int kViewFrameTag = 26;
constexpr int kViewFrameLayer = 130001;
constexpr std::uint32_t kViewFrameColour = 0x80ffffff;
constexpr int kTerrainPalette = 106;
constexpr int kTerrainClassCount = 8;
// Palette 249's entry for a city without a display record.
constexpr int kNoRecordEntry = 51;
constexpr std::uint32_t kDotRim = 0x80080808;
constexpr int kDotRimSize = 8;
constexpr int kDotSize = 6;
// Marks over the small map.
constexpr int kBlinkPicture = 6071;
constexpr int kCursorPicture = 6070;
constexpr int kMarkPatterns = 5;
constexpr int kMarkLayer = 10000;
constexpr int kMarkIntervalMs = 100;
constexpr std::uint32_t kBlinkDrawFlags = 64;
constexpr int kBlinkVoice = 2;
// The cursor mark rests on its first pattern, then pulses once.
constexpr std::array<int, 17> kCursorSequence = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 3, 2, 1};

// The whole map in map pixels: 32 x (W + H) across, 16 x (W + H) down.
int MapPixelWidth() {
    // Width and height keep the 2:1 ratio of the small map, so both axes shrink by the same
    // factor. A 100 x 100 map is 6400 x 3200 map pixels, 20 to each small-map pixel.
    return 32 * (GetMapWidth() + GetMapHeight());
}

int MapPixelHeight() {
    return 16 * (GetMapWidth() + GetMapHeight());
}

// A palette entry as the drawing colour words take it (red in the low byte).
std::uint32_t EntryColour(const PaletteEntry& entry) {
    // The top byte stays 0. Red 255, green 128, blue 0 becomes 0x000080ff.
    return static_cast<std::uint32_t>(entry.red) | static_cast<std::uint32_t>(entry.green) << 8 |
           static_cast<std::uint32_t>(entry.blue) << 16;
}

// A palette entry as a 5-5-5 pixel.
std::uint16_t EntryPixel(const PaletteEntry& entry) {
    // The low three bits of each channel are dropped: 255, 128, 0 becomes 0x7e00. A colour with
    // all channels below 8 packs to 0, the value HitSmallMap takes for empty.
    return static_cast<std::uint16_t>((entry.red >> 3) << 10 | (entry.green >> 3) << 5 |
                                      entry.blue >> 3);
}

// The small-map point of a square's diamond centre; false without a map.
bool SmallMapPoint(const CIntPoint& square, CIntPoint* point) {
    // The result is in screen coordinates, ready for a mark's position. Multiplying before
    // dividing keeps the integer precision: on a map 6400 wide, a centre at x 3200 gives 160 + 643
    // = 803.
    const int width = MapPixelWidth();
    const int height = MapPixelHeight();
    if (width <= 0 || height <= 0) {
        return false;
    }
    const CIntPoint centre = SquareToScreenCenter(square);
    point->x = centre.x * kSmallMapWidth / width + kSmallMapX;
    point->y = centre.y * kSmallMapHeight / height + kSmallMapY;
    return true;
}

// A motion object of a five-pattern column picture centred on the point;
// null when the picture is missing or the pool is spent.
CMotionVO* MakeMark(int picture, int cycles, const CIntPoint& centre) {
    // The caller has to add the returned mark to the visual object list. Both failure paths give
    // back the reference taken here, so nothing is left over when null is returned.
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    if (!InitPhasedSprite(sprite, picture, kMarkPatterns, 1, 0, 0)) {
        sprite->Release();
        return nullptr;
    }
    auto* mark = new CMotionVO(0, cycles);
    if (mark == nullptr) {
        sprite->Release();
        return nullptr;
    }
    mark->InitSprite(sprite, 1, kMarkPatterns, centre.x - sprite->GetWidth() / 2,
                     centre.y - sprite->GetHeight() / 2);
    mark->SetInterval(kMarkIntervalMs);
    mark->layer_ = kMarkLayer;
    return mark;
}

}  // namespace

// A nonzero drop discards the map; otherwise a missing image is built and an existing one gets
// fresh dots and a fresh frame. Terrain is painted just once per image, so changed terrain shows
// after a drop followed by Refresh(0).
void CKeldMainDlg::Refresh(int drop) {
    if (drop != 0) {
        RemoveSmallMapObjects(kSmallMapTag);
        if (smallMapImage_ != nullptr) {
            smallMapImage_->Release();
            // The null pointer is what makes the next Refresh(0) build a new image.
            smallMapImage_ = nullptr;
        }
        return;
    }
    if (smallMapImage_ == nullptr) {
        BuildSmallMap();
        return;
    }
    for (int city = 0; city < kCityCount; ++city) {
        DrawCityDot(city);
    }
    UpdateViewFrame();
}

// Paints the terrain when there is no image yet, then puts a new visual object on screen for it.
// With an image already present, the painting is skipped and just the object and the view frame
// are replaced.
void CKeldMainDlg::BuildSmallMap() {
    std::array<std::uint16_t, kTerrainClassCount> colours{};
    if (const PaletteRecord* palette = GetPaletteRecord(kTerrainPalette)) {
        for (int k = 0; k < kTerrainClassCount; ++k) {
            // Terrain class 0 takes palette entry 1 and class 7 takes entry 8. Without the palette
            // all the colours stay 0, the empty colour.
            colours[k] = EntryPixel(palette->colors[k + 1]);
        }
    }
    if (smallMapImage_ == nullptr) {
        auto* image = new CMemDIB;
        if (!image->Create(16, kSmallMapWidth, kSmallMapHeight, nullptr, true)) {
            // No reference has been taken yet, so the image is deleted directly rather than
            // released.
            delete image;
            return;
        }
        image->AddRef();
        image->Fill(0);
        // The member must be set before the Refresh(0) below; with it still null, Refresh would
        // call BuildSmallMap again.
        smallMapImage_ = image;
        const int width = MapPixelWidth();
        const int height = MapPixelHeight();
        for (int t = 0; t < kSmallMapHeight && width > 0 && height > 0; ++t) {
            // Each row paints the part inside the map's diamond, widening by four pixels a row
            // towards the middle. Row 10 gives m = 10, w = 36 and columns 142 to 177; row 80 gives
            // w = 316 and columns 2 to 317. Rows 0 and 1 have no width and paint nothing.
            const int m = std::min(t, kSmallMapHeight - t);
            const int w = 4 * (m - 1);
            const int first = std::max(0, (kSmallMapWidth - w) / 2);
            for (int i = first; i < first + w && i < kSmallMapWidth; ++i) {
                const CIntPoint pixel(width * i / kSmallMapWidth, height * t / kSmallMapHeight);
                const CIntPoint square = ScreenToSquare(pixel);
                // A map pixel without a square of the map keeps the empty
                // colour rather than reading past the squares.
                if (!square.IsOnMap()) {
                    continue;
                }
                const CSquareData* record = GetSquareAt(square);
                if (!IsValidData(record)) {
                    continue;
                }
                const int terrain = record->GetTerrainClass();
                if (terrain >= 0 && terrain < kTerrainClassCount) {
                    image->SetPixel(i, t, colours[terrain]);
                }
            }
        }
        // The image exists now, so this takes the redraw path and lays the city dots over the
        // finished terrain.
        Refresh(0);
    }
    RemoveSmallMapObjects(kSmallMapTag);
    auto* sprite = new CSprite;
    sprite->AddRef();
    // The member keeps its own reference, which Refresh releases on a drop, so the sprite is
    // handed the image with a further one.
    smallMapImage_->AddRef();
    sprite->SetMemDIB(smallMapImage_);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = kSmallMapX;
    object->y_ = kSmallMapY;
    object->layer_ = kSmallMapLayer;
    object->tag_ = kSmallMapTag;
    GetVisualObjectList()->Add(object);
    UpdateViewFrame();
}

// Repaints one city's dot straight into the image. The dot covers the same pixels each time, so a
// change of owner needs no clearing first. Buildings of a class other than 0 get no dot.
void CKeldMainDlg::DrawCityDot(int n) {
    if (smallMapImage_ == nullptr || n < 0 || n >= kCityCount) {
        return;
    }
    const auto* city = DowncastIfValid<CChiikiBuildingData>(GetChiikiBuildingByIndex(n));
    const int width = MapPixelWidth();
    const int height = MapPixelHeight();
    if (city == nullptr || city->GetBuildingClass() != 0 || width <= 0 || height <= 0) {
        return;
    }
    int entry = kNoRecordEntry;
    if (const CKeldMapBuildingData* record = MapDisplayTable::GetBuildingData(n)) {
        // The colours start at entry 1, hence the added 1. A city without a display record keeps
        // entry 51.
        entry = 1 + PaletteForceColour(record->GetForceColour());
    }
    const PaletteRecord* palette = GetPaletteRecord(kForcePalette);
    const std::uint32_t dot = palette != nullptr ? EntryColour(palette->colors[entry]) : 0;
    const CIntPoint centre = SquareToScreenCenter(city->CenterSquare());
    const int x = centre.x * kSmallMapWidth / width;
    const int y = centre.y * kSmallMapHeight / height;
    // The fills clip to the image: a city at the map's top corner lies on
    // the image's first row.
    smallMapImage_->FillRect16(x - kDotRimSize / 2, y - kDotRimSize / 2, kDotRimSize, kDotRimSize,
                               kDotRim);
    // The dot lies inside the rim with one pixel showing all round: for x = 100 the rim spans 96
    // to 103 and the dot 97 to 102.
    smallMapImage_->FillRect16(x - kDotSize / 2, y - kDotSize / 2, kDotSize, kDotSize, dot);
    std::vector<CVisualObject*> shown;
    GetVisualObjectList()->FindByTag(&shown, kSmallMapTag);
    for (CVisualObject* object : shown) {
        // The pixels changed underneath the object, so it has to be marked for redrawing. During
        // the first build no object is listed yet and the loop does nothing.
        object->Invalidate();
    }
}

// The frame is rebuilt from scratch on each call. The old one goes first, so when the image, the
// view or the map is missing no frame stays behind.
void CKeldMainDlg::UpdateViewFrame() {
    RemoveSmallMapObjects(kViewFrameTag);
    CMainmapView* view = GetMapView();
    const int mapWidth = MapPixelWidth();
    const int mapHeight = MapPixelHeight();
    if (smallMapImage_ == nullptr || view == nullptr || mapWidth <= 0 || mapHeight <= 0) {
        return;
    }
    DibRect visible{};
    view->GetViewRect(&visible);
    // The limit of 1 keeps the frame from vanishing when a very large map scales the screen's size
    // down to 0.
    const int width = std::max(1, kScreenWidth * kSmallMapWidth / mapWidth);
    const int height = std::max(1, kScreenHeight * kSmallMapHeight / mapHeight);
    auto* image = new CMemDIB;
    // The image width is rounded up to a multiple of four, so 50 becomes 52 while 52 stays. The
    // frame is drawn at the unrounded width, leaving the extra columns at 0.
    if (!image->Create(16, (width + 3) & ~3, height, nullptr, true)) {
        delete image;
        return;
    }
    image->AddRef();
    image->Fill(0);
    image->FrameRect16(0, 0, width, height, kViewFrameColour);
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetMemDIB(image);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = visible.left * kSmallMapWidth / mapWidth + kSmallMapX;
    object->y_ = visible.top * kSmallMapHeight / mapHeight + kSmallMapY;
    object->layer_ = kViewFrameLayer;
    object->tag_ = kViewFrameTag;
    GetVisualObjectList()->Add(object);
}

// A hit needs a painted pixel, not just a point in the 320 x 160 box: the unpainted corners
// outside the diamond hold 0 and miss. A pixel is two bytes wide, so both are tested.
bool CKeldMainDlg::HitSmallMap(const CIntPoint& point) const {
    if (smallMapImage_ == nullptr || point.x < kSmallMapX || point.y < kSmallMapY ||
        point.x >= kSmallMapX + kSmallMapWidth || point.y >= kSmallMapY + kSmallMapHeight) {
        return false;
    }
    const std::uint8_t* pixel =
        smallMapImage_->GetPixelAddress(point.x - kSmallMapX, point.y - kSmallMapY);
    return pixel != nullptr && (pixel[0] != 0 || pixel[1] != 0);
}

void CKeldMainDlg::BlinkSmallMapSquare(const CIntPoint& square, int cycles) {
    CIntPoint centre;
    if (!SmallMapPoint(square, &centre)) {
        return;
    }
    // The voice plays before the mark is made, so it is heard even when the mark cannot be
    // created; without a map there is neither.
    platform::Service<IMediaManager>::Get().PlayVoice(kBlinkVoice);
    CMotionVO* mark = MakeMark(kBlinkPicture, cycles, centre);
    if (mark == nullptr) {
        return;
    }
    mark->GetSprite()->SetDrawFlags(kBlinkDrawFlags);
    GetVisualObjectList()->Add(mark);
}

// Hiding removes all marks of the cursor group and ignores the square. Showing adds a mark and
// leaves any earlier one in place, so hide first when moving the cursor.
void CKeldMainDlg::SetSmallMapCursor(int show, const CIntPoint& square) {
    if (show == 0) {
        std::vector<CVisualObject*> marks;
        GetVisualObjectList()->FindByFlags(&marks, kGroupSmallMapCursor, 1);
        GetVisualObjectList()->RemoveObjects(marks, true);
        return;
    }
    CIntPoint centre;
    if (!SmallMapPoint(square, &centre)) {
        return;
    }
    centre.y -= 1;
    CMotionVO* mark = MakeMark(kCursorPicture, -1, centre);
    if (mark == nullptr) {
        return;
    }
    mark->SetPatternSequence(kCursorSequence.data(), static_cast<int>(kCursorSequence.size()));
    // This group value is how the hiding branch finds the mark again.
    mark->userFlags_ = kGroupSmallMapCursor;
    GetVisualObjectList()->Add(mark);
}

// Returns 1 when the click was used to scroll, and 0 when the map is not shown, the point misses
// it or there is no view.
int CKeldMainDlg::OnSmallMapClick(const CIntPoint& point) {
    std::vector<CVisualObject*> shown;
    GetVisualObjectList()->FindByTag(&shown, kSmallMapTag);
    CMainmapView* view = GetMapView();
    if (shown.empty() || !HitSmallMap(point) || view == nullptr) {
        return 0;
    }
    // This reverses the scaling in SmallMapPoint. On a 6400 x 3200 map a click at (803, 111) is
    // (160, 80) within the image and scrolls to map pixel (3200, 1600).
    const CIntPoint pixel((point.x - kSmallMapX) * MapPixelWidth() / kSmallMapWidth,
                          (point.y - kSmallMapY) * MapPixelHeight() / kSmallMapHeight);
    view->ScrollToPixel(pixel, 0, 1);
    if (IsRankingShown() != 0) {
        FocusOverviewOnViewCentre();
    }
    return 1;
}

// The matches are gathered into a separate vector first, so the list is not changed while it is
// being searched.
void CKeldMainDlg::RemoveSmallMapObjects(int tag) {
    std::vector<CVisualObject*> objects;
    GetVisualObjectList()->FindByTag(&objects, tag);
    GetVisualObjectList()->RemoveObjects(objects, true);
}
