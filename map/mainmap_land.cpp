#include "map/mainmap_land.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>

#include "framework/mem_dib.h"
#include "framework/phased_sprite.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "game/world/square_data.h"
#include "game/world/world_tables.h"
#include "map/ground_pictures.h"
#include "map/mainmap_view.h"
#include "map/map_geometry.h"
#include "ui/keld_view.h"
#include "ui/motion_vo.h"

namespace {

// How far from a strip a record's square centre may lie and still paint
// into it: tall textures reach far up from a square raised high.
constexpr int kReachLeft = 128;
constexpr int kReachRight = 127;
constexpr int kReachAbove = 64;
constexpr int kReachBelow = 207;

constexpr int kLiftPerLevel = 10;
constexpr int kBridgeFlag = 0x200;
constexpr int kBridgeTerrain = 11;
constexpr int kShoreTerrain = 12;

PixelBuffer* EightBitPicture(int pictureId) {
    if (pictureId <= 0) {
        return nullptr;
    }
    PixelBuffer* buffer = GetImageBuffer(pictureId);
    if (buffer == nullptr || buffer->bits == nullptr || buffer->Depth() != 8 ||
        buffer->Palette() == nullptr || buffer->width <= 0 || buffer->height <= 0) {
        return nullptr;
    }
    return buffer;
}

std::uint16_t* PixelRow(CMemDIB& bitmap, int y) {
    return reinterpret_cast<std::uint16_t*>(bitmap.GetPixelAddress(0, y));
}

// Map-pixel area inside both `area` and the bitmap placed at `origin`.
DibRect PaintableArea(const CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin) {
    const DibRect bitmapArea{origin.x, origin.y, origin.x + bitmap.GetWidth(),
                             origin.y + bitmap.GetHeight()};
    return IntersectRect(area, bitmapArea);
}

// The own ground of one record: each mask row's span from its first to its
// last marked pixel, copied from the texture with index 0 left out.
void PaintOwnGround(CMemDIB& bitmap, const PixelBuffer& texture, const std::uint16_t* colours,
                    const std::pair<std::int16_t, std::int16_t>* spans, const CIntPoint& anchor,
                    int maskHeight, const DibRect& paintable, const CIntPoint& origin) {
    const int period = texture.width - kTextureOverhang;
    const int rowFirst = std::max(0, paintable.top - anchor.y);
    const int rowEnd = std::min(maskHeight, paintable.bottom - anchor.y);
    for (int row = rowFirst; row < rowEnd; ++row) {
        const int first = spans[row].first;
        const int last = spans[row].second - 1;
        if (last < first) {
            continue;
        }
        const int mapLeft = std::max(anchor.x + first, paintable.left);
        const int mapRight = std::min(anchor.x + last + 1, paintable.right);
        if (mapLeft >= mapRight) {
            continue;
        }
        const int mapY = anchor.y + row;
        const std::uint8_t* source = texture.PixelAddress(0, WrapPositive(mapY, texture.height));
        std::uint16_t* target = PixelRow(bitmap, mapY - origin.y) + (mapLeft - origin.x);
        // The texture repeats every period columns; its last 64 repeat its
        // first, so a span within them reads on without a wrap.
        int column = WrapPositive(mapLeft, period);
        for (int i = 0; i < mapRight - mapLeft; ++i, ++column) {
            if (column >= texture.width) {
                column -= period;
            }
            if (const std::uint8_t index = source[column]; index != 0) {
                target[i] = colours[index];
            }
        }
    }
}

void BlendSpilledGround(CMemDIB& bitmap, const PixelBuffer& texture, const PixelBuffer& mask,
                        const std::pair<std::int16_t, std::int16_t>* spans, const CIntPoint& anchor,
                        const DibRect& paintable, const CIntPoint& origin) {
    const int period = texture.width - kTextureOverhang;
    const PaletteEntry* colours = texture.Palette();
    const PaletteEntry* weights = mask.Palette();
    const int textureLeft = WrapPositive(anchor.x, period);
    const int columnFirst = std::max(0, paintable.left - anchor.x);
    const int columnEnd = std::min(mask.width, paintable.right - anchor.x);
    const int rowFirst = std::max(0, paintable.top - anchor.y);
    const int rowEnd = std::min(mask.height, paintable.bottom - anchor.y);
    for (int row = rowFirst; row < rowEnd; ++row) {
        const int mapY = anchor.y + row;
        const std::uint8_t* bits = mask.PixelAddress(0, row);
        const std::uint8_t* source = texture.PixelAddress(0, WrapPositive(mapY, texture.height));
        std::uint16_t* target = PixelRow(bitmap, mapY - origin.y) + (anchor.x - origin.x);
        const int from = std::max<int>(columnFirst, spans[row].first);
        const int to = std::min<int>(columnEnd, spans[row].second);
        for (int column = from; column < to; ++column) {
            const std::uint8_t m = bits[column];
            if (m == 0) {
                continue;
            }
            const unsigned weight = weights[m].red;
            const unsigned rest = 256 - weight;
            int textureColumn = textureLeft + column;
            while (textureColumn >= texture.width) {
                textureColumn -= period;
            }
            const PaletteEntry& t = colours[source[textureColumn]];
            const unsigned s = target[column];
            const unsigned red = (t.red * rest + ((s >> 10) & 0x1F) * 8 * weight) / 2048;
            const unsigned green = (t.green * rest + ((s >> 5) & 0x1F) * 8 * weight) / 2048;
            const unsigned blue = (t.blue * rest + (s & 0x1F) * 8 * weight) / 2048;
            target[column] = static_cast<std::uint16_t>(red << 10 | green << 5 | blue);
        }
    }
}

int TerrainAt(int x, int y) {
    const CSquareData* square = CIntPoint(x, y).IsOnMap() ? GetSquareAtXY(x, y) : nullptr;
    return square == nullptr ? -1 : square->GetTerrain();
}

bool IsBridgeSquare(int x, int y) {
    const CSquareData* square = CIntPoint(x, y).IsOnMap() ? GetSquareAtXY(x, y) : nullptr;
    return square != nullptr && square->GetTerrain() == kBridgeTerrain &&
           (square->GetFlags() & kBridgeFlag) != 0;
}

CSprite* PictureSprite(int pictureId) {
    auto* sprite = new CSprite;
    sprite->AddRef();
    if (!sprite->SetImage(pictureId)) {
        sprite->Release();
        return nullptr;
    }
    return sprite;
}

CVisualObject* AddPictureObject(CMotionVOList& list, int pictureId, int x, int y, int layer,
                                int tag) {
    CSprite* sprite = PictureSprite(pictureId);
    if (sprite == nullptr) {
        return nullptr;
    }
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    object->tag_ = tag;
    object->userFlags_ = 0;
    list.Add(object);
    return object;
}

// --- The map's outline ------------------------------------------------------

struct Outline {
    // Points from the top corner down to the bottom corner, along one side.
    std::vector<CIntPoint> points;
    // The height level of the boundary square of each diagonal row.
    std::vector<int> levels;
};

int LevelOf(const CSquareData* square) {
    return square == nullptr ? 1 : square->GetHeight();
}

CIntPoint CornerPoint(int x, int y, int corner) {
    const CSquareData* square = GetSquareAtXY(x, y);
    const CIntPoint box = SquareToScreen(CIntPoint(x, y));
    CIntPoint point = box;
    switch (corner) {
        case kLandCornerTop:
            point = {box.x + 32, box.y};
            break;
        case kLandCornerBottom:
            point = {box.x + 32, box.y + 32};
            break;
        case kLandCornerLeft:
            point = {box.x, box.y + 16};
            break;
        default:
            point = {box.x + 64, box.y + 16};
            break;
    }
    point.y -= kLiftPerLevel * LevelOf(square) - kLiftPerLevel;
    if (square != nullptr && (square->GetPictureA() & corner) != 0) {
        point.y -= kLiftPerLevel;
    }
    return point;
}

// The left and right outlines of the whole map.
std::array<Outline, 2> MapOutlines() {
    const int w = GetMapWidth();
    const int h = GetMapHeight();
    std::array<Outline, 2> outlines;
    Outline& left = outlines[0];
    Outline& right = outlines[1];
    const int last = w + h - 2;
    for (int j = 0; j <= last; ++j) {
        if (j < h - 1) {
            left.points.push_back(CornerPoint(0, j, kLandCornerTop));
            left.levels.push_back(LevelOf(GetSquareAtXY(0, j)));
        } else {
            if (j == h - 1) {
                left.points.push_back(CornerPoint(0, j, kLandCornerTop));
            }
            left.points.push_back(CornerPoint(j - h + 1, h - 1, kLandCornerLeft));
            left.levels.push_back(LevelOf(GetSquareAtXY(j - h + 1, h - 1)));
        }
        if (j < w - 1) {
            right.points.push_back(CornerPoint(j, 0, kLandCornerTop));
            right.levels.push_back(LevelOf(GetSquareAtXY(j, 0)));
        } else {
            right.points.push_back(CornerPoint(w - 1, j - w + 1, kLandCornerRight));
            right.levels.push_back(LevelOf(GetSquareAtXY(w - 1, j - w + 1)));
        }
    }
    left.points.push_back(CornerPoint(w - 1, h - 1, kLandCornerBottom));
    right.points.push_back(CornerPoint(w - 1, h - 1, kLandCornerBottom));
    return outlines;
}

// For each row of [top, bottom): where the outline crosses it; `pickMax`
// keeps the rightmost crossing, else the leftmost. INT_MIN marks a row the
// outline does not cross.
std::vector<int> Crossings(const std::vector<CIntPoint>& points, int top, int bottom,
                           bool pickMax) {
    std::vector<int> crossing(static_cast<std::size_t>(std::max(0, bottom - top)), INT_MIN);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        CIntPoint a = points[i];
        CIntPoint b = points[i + 1];
        if (a.y > b.y) {
            std::swap(a, b);
        }
        const int from = std::max(a.y, top);
        const int to = std::min(std::max(b.y, a.y + 1), bottom);
        for (int y = from; y < to; ++y) {
            const int x =
                b.y == a.y ? std::max(a.x, b.x) : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            int& slot = crossing[static_cast<std::size_t>(y - top)];
            if (slot == INT_MIN || (pickMax ? x > slot : x < slot)) {
                slot = x;
            }
        }
    }
    return crossing;
}

void PaintOutsideSpan(CMemDIB& bitmap, PixelBuffer* texture, int mapLeft, int mapRight, int mapY,
                      const CIntPoint& origin) {
    if (mapLeft >= mapRight) {
        return;
    }
    if (texture == nullptr) {
        bitmap.FillRow16(mapLeft - origin.x, mapRight - origin.x - 1, mapY - origin.y, 0);
        return;
    }
    const std::uint32_t flags = texture->drawFlags;
    texture->drawFlags = 0;
    const int sy = WrapPositive(mapY, texture->height);
    for (int x = mapLeft; x < mapRight;) {
        const int sx = WrapPositive(x, texture->width);
        const int length = std::min(mapRight - x, texture->width - sx);
        static_cast<void>(
            texture->BlitOpaque(bitmap, x - origin.x, mapY - origin.y, length, 1, sx, sy));
        x += length;
    }
    texture->drawFlags = flags;
}

// --- Clouds -----------------------------------------------------------------

struct CloudPlacement {
    int picture;
    int dx;
    int dy;
};

// Along the upper-left side, from the map's top corner; the other sides
// use it mirrored (right sides) or from their own corner (lower sides), and
// the lower-right side carries one cloud more.
constexpr std::array<CloudPlacement, 12> kSideClouds = {{
    {10788, -322, -104},
    {10790, -536, 0},
    {10788, -736, 0},
    {10789, -592, 120},
    {10790, -1312, 160},
    {10789, -1104, 160},
    {10788, -888, 216},
    {10789, -1536, 232},
    {10789, -1064, 312},
    {10790, -1360, 424},
    {10790, -1536, 504},
    {10789, -1536, 568},
}};
constexpr CloudPlacement kExtraCloud = {10791, -760, 640};
constexpr int kCloudMirrorWidth = 128;
constexpr int kCloudPeriodDown = 768;
constexpr int kCloudPeriodAcross = 1536;
constexpr int kCloudReachAbove = 200;
constexpr int kCloudRowsOffset = 400;
constexpr int kCloudRowsSpan = 15;
constexpr int kEdgeRowsAbove = 432;
constexpr int kEdgeRowsBelow = 4;
constexpr int kCloudLayer = 70000;
constexpr int kThinCloudBelowLayer = 30000;
constexpr int kTagBuildingPiece = 20;
constexpr int kTagUnitFigure = 21;

struct Side {
    CIntPoint start;
    int across;  // -1 moving left per period down, 1 moving right
    bool mirrored;
    int endY;
    const Outline* outline;
    bool extra;
};

bool TouchesMapObject(const CMotionVOList& list, const DibRect& rect) {
    for (CVisualObject* object : list.GetObjects()) {
        if ((object->tag_ != kTagBuildingPiece && object->tag_ != kTagUnitFigure) ||
            object->layer_ >= kThinCloudBelowLayer) {
            continue;
        }
        DibRect other;
        object->GetRect(&other);
        if (RectsMeet(rect, other)) {
            return true;
        }
    }
    return false;
}

// The lift of a cloud over the land heights of the boundary rows near it.
int CloudRaise(const Outline& outline, int firstRow, int lastRow, int anchorY,
               const DibRect& area) {
    const int count = lastRow - firstRow + 1;
    const int i0 = (anchorY - area.top + kCloudRowsOffset) / 16;
    const int i1 = std::min(i0 + kCloudRowsSpan, count - 1);
    int sum = 0;
    for (int i = i0; i < i1; ++i) {
        sum += outline.levels[static_cast<std::size_t>(firstRow + i)];
    }
    const int rows = std::max(1, i1 - i0 + 1);
    return (sum + rows) * kLiftPerLevel / rows;
}

void AddSideClouds(CMotionVOList& list, const Side& side, const DibRect& area, int firstRow,
                   int lastRow) {
    const int low = std::max(area.top, side.start.y) - kCloudReachAbove;
    const int high = std::min(area.bottom, side.endY);
    if (low >= high) {
        return;
    }
    const int lastPeriod = (high - side.start.y) / kCloudPeriodDown + 1;
    for (int n = 0; n <= lastPeriod; ++n) {
        const CIntPoint base(side.start.x + side.across * kCloudPeriodAcross * n,
                             side.start.y + kCloudPeriodDown * n);
        const int count = static_cast<int>(kSideClouds.size()) + (side.extra ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            const CloudPlacement& cloud = k < static_cast<int>(kSideClouds.size())
                                              ? kSideClouds[static_cast<std::size_t>(k)]
                                              : kExtraCloud;
            const int dx = side.mirrored ? -cloud.dx - kCloudMirrorWidth : cloud.dx;
            const CIntPoint anchor(base.x + dx, base.y + cloud.dy);
            if (anchor.y < low || anchor.y >= high) {
                continue;
            }
            const int y = anchor.y - CloudRaise(*side.outline, firstRow, lastRow, anchor.y, area);
            int picture = cloud.picture;
            if (PixelBuffer* buffer = GetImageBuffer(picture)) {
                const DibRect rect{anchor.x, y, anchor.x + buffer->width, y + buffer->height};
                if (TouchesMapObject(list, rect)) {
                    picture -= kCloudThinning;
                }
            }
            static_cast<void>(AddPictureObject(list, picture, anchor.x, y, kCloudLayer, kTagCloud));
        }
    }
}

}  // namespace

void CollectLandRecords(const std::vector<LandOverlay>& records, const DibRect& area,
                        std::vector<const LandOverlay*>& table) {
    const int left = area.left - kReachLeft;
    const int top = area.top - kReachAbove;
    const int right = area.right + kReachRight;
    const int bottom = area.bottom + kReachBelow;
    for (const LandOverlay& record : records) {
        if (record.centre.x >= left && record.centre.x < right && record.centre.y >= top &&
            record.centre.y < bottom) {
            table.push_back(&record);
        }
    }
}

const std::uint16_t* LandColours::Of(const PaletteEntry* palette) {
    for (const Table& table : tables_) {
        if (table.palette == palette) {
            return table.colours;
        }
    }
    Table& table = tables_.emplace_back();
    table.palette = palette;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = palette[i];
        table.colours[i] =
            static_cast<std::uint16_t>((c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3));
    }
    return table.colours;
}

const std::pair<std::int16_t, std::int16_t>* LandColours::SpansOf(const PixelBuffer* mask) {
    for (const Spans& spans : spans_) {
        if (spans.mask == mask) {
            return spans.rows.data();
        }
    }
    Spans& spans = spans_.emplace_back();
    spans.mask = mask;
    spans.rows.reserve(static_cast<std::size_t>(mask->height));
    for (int row = 0; row < mask->height; ++row) {
        const std::uint8_t* bits = mask->PixelAddress(0, row);
        int first = 0;
        while (first < mask->width && bits[first] == 0) {
            ++first;
        }
        int end = mask->width;
        while (end > first && bits[end - 1] == 0) {
            --end;
        }
        spans.rows.emplace_back(static_cast<std::int16_t>(first), static_cast<std::int16_t>(end));
    }
    return spans.rows.data();
}

void PaintLandOverlay(CMemDIB& bitmap, const LandOverlay& record, const DibRect& area,
                      const CIntPoint& origin, LandColours& colours) {
    if (bitmap.GetDepth() != 16 || !CIntPoint(record.x, record.y).IsOnMap()) {
        return;
    }
    const CSquareData* square = GetSquareAtXY(record.x, record.y);
    if (square == nullptr) {
        return;
    }
    PixelBuffer* texture = EightBitPicture(
        GroundPicture(record.terrain, record.height, record.cornerFlags, record.landStyle));
    PixelBuffer* mask = EightBitPicture(LandMaskPicture(record));
    if (texture == nullptr || mask == nullptr || texture->width <= kTextureOverhang) {
        return;
    }
    const DibRect paintable = PaintableArea(bitmap, area, origin);
    if (IsEmptyRect(paintable)) {
        return;
    }
    const CIntPoint anchor = LandAnchor(record, square->GetHeight());
    if (record.direction == kLandOwnGround) {
        PaintOwnGround(bitmap, *texture, colours.Of(texture->Palette()), colours.SpansOf(mask),
                       anchor, mask->height, paintable, origin);
    } else {
        BlendSpilledGround(bitmap, *texture, *mask, colours.SpansOf(mask), anchor, paintable,
                           origin);
    }
}

CIntPoint FirstSquareUnder(const DibRect& area) {
    const CIntPoint square = ScreenToSquare(CIntPoint(area.left, area.top));
    return {square.x - 1, square.y};
}

bool IsAnimatedWater(int x, int y) {
    const int terrain = TerrainAt(x, y);
    if (terrain == 9 || terrain == 10 || terrain == 15 || terrain == 16) {
        return true;
    }
    if (terrain != kShoreTerrain) {
        return false;
    }
    // The shallows that show water are those beside a bridge's ends.
    constexpr std::array<CIntPoint, 4> kBridgeEnds = {{{1, -1}, {-3, -1}, {-1, 1}, {-1, -3}}};
    return std::any_of(kBridgeEnds.begin(), kBridgeEnds.end(),
                       [&](const CIntPoint& d) { return IsBridgeSquare(x + d.x, y + d.y); });
}

CVisualObject* AddWaterObject(CMotionVOList& list, int x, int y, const DibRect& area) {
    const CIntPoint centre = SquareXYToScreenCenter(x, y);
    if (centre.x < area.left || centre.x >= area.right || centre.y < area.top ||
        centre.y >= area.bottom || !IsAnimatedWater(x, y)) {
        return nullptr;
    }
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    const int picture = kWaterPictureFirst + (x % 2) + 2 * (y % 2);
    if (!InitPhasedSprite(sprite, picture, kWaterFrames, 1, 0, 0)) {
        sprite->Release();
        return nullptr;
    }
    sprite->SetDrawFlags(kWaterDrawMode);
    auto* object = new CMotionVO(0, -1);
    if (object == nullptr) {
        sprite->Release();
        return nullptr;
    }
    const CIntPoint box = SquareToScreen(CIntPoint(x, y));
    object->InitSprite(sprite, 1, kWaterFrames, box.x + (64 - sprite->GetWidth()) / 2,
                       box.y + (32 - sprite->GetHeight()) / 2);
    object->SetInterval(kWaterFrameMs);
    object->layer_ = kLayerWater;
    object->tag_ = kTagWater;
    object->userFlags_ = 0;
    list.Add(object);
    return object;
}

void AddBridgeObjects(CMotionVOList& list, const DibRect& area) {
    ForSquaresUnder(area, [&](int x, int y) {
        if (!IsBridgeSquare(x, y)) {
            return;
        }
        const CIntPoint box = SquareToScreen(CIntPoint(x, y));
        const int picture = kBridgePictureFirst + GetSquareAtXY(x, y)->GetValueE();
        static_cast<void>(
            AddPictureObject(list, picture, box.x - 64, box.y, kLayerBridge, kTagBridge));
    });
}

void PaintOutsideMap(CMemDIB& bitmap, const DibRect& area, const CIntPoint& origin) {
    if (bitmap.GetDepth() != 16 || GetMapWidth() <= 0 || GetMapHeight() <= 0) {
        return;
    }
    const DibRect paintable = PaintableArea(bitmap, area, origin);
    if (IsEmptyRect(paintable)) {
        return;
    }
    const std::array<Outline, 2> outlines = MapOutlines();
    const std::vector<int> lefts =
        Crossings(outlines[0].points, paintable.top, paintable.bottom, true);
    const std::vector<int> rights =
        Crossings(outlines[1].points, paintable.top, paintable.bottom, false);
    PixelBuffer* texture = EightBitPicture(kOutsidePicture);
    for (int y = paintable.top; y < paintable.bottom; ++y) {
        const int left = lefts[static_cast<std::size_t>(y - paintable.top)];
        const int right = rights[static_cast<std::size_t>(y - paintable.top)];
        if (left == INT_MIN || right == INT_MIN || left >= right) {
            PaintOutsideSpan(bitmap, texture, paintable.left, paintable.right, y, origin);
            continue;
        }
        PaintOutsideSpan(bitmap, texture, paintable.left, std::min(left, paintable.right), y,
                         origin);
        PaintOutsideSpan(bitmap, texture, std::max(right, paintable.left), paintable.right, y,
                         origin);
    }
}

void AddMapClouds(CMotionVOList& list, const DibRect& area) {
    const int w = GetMapWidth();
    const int h = GetMapHeight();
    if (w <= 0 || h <= 0 || IsEmptyRect(area)) {
        return;
    }
    const std::array<Outline, 2> outlines = MapOutlines();
    const int firstRow = std::max(0, (area.top - kEdgeRowsAbove) / 16);
    const int lastRow = std::min(area.bottom / 16 + kEdgeRowsBelow, w + h - 2);
    if (firstRow > lastRow) {
        return;
    }
    const CIntPoint top = MakeOffsetPoint(SquareXYToScreenCenter(0, 0), 0, -16);
    const CIntPoint leftCorner = MakeOffsetPoint(SquareToScreen(CIntPoint(0, h - 1)), 0, 16);
    const CIntPoint rightCorner = MakeOffsetPoint(SquareToScreen(CIntPoint(w - 1, 0)), 64, 16);
    const CIntPoint bottom = MakeOffsetPoint(SquareToScreen(CIntPoint(w - 1, h - 1)), 32, 32);
    const std::array<Side, 4> sides = {{
        {top, -1, false, leftCorner.y, &outlines[0], false},
        {leftCorner, 1, false, bottom.y, &outlines[0], false},
        {top, 1, true, rightCorner.y, &outlines[1], false},
        {rightCorner, -1, true, bottom.y, &outlines[1], true},
    }};
    for (const Side& side : sides) {
        AddSideClouds(list, side, area, firstRow, lastRow);
    }
}
