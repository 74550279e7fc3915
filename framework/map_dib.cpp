/*
 * Builds the buffered part of a large background from tiles stored in a file. SetMapInfo must come
 * first, then LoadInitial, which sizes the tile buffers and finds the end of the file before the
 * base class goes on. ReadRect then walks the cells under the buffered rectangle, has LoadTile
 * fetch each one that meets the wanted part, and copies the overlap with BlitTile. CMapInfo does
 * the arithmetic between cells, tile numbers and pixels, while CMapDIB owns the buffers, which are
 * either one shared tile or a cache keyed by tile number.
 */
#include "framework/map_dib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string>

#include "framework/dib_rect.h"
#include "platform/diagnostics.h"

namespace {

// Pixel (x, y) of a DIB as an unsigned value at the DIB's depth.
std::uint32_t ReadPixel(const CMemDIB& dib, int x, int y) {
    const std::uint8_t* row = dib.GetPixelAddress(0, y);
    const int depth = dib.GetDepth();
    if (depth >= 8) {
        std::uint32_t value = 0;
        std::memcpy(&value, row + static_cast<std::size_t>(x) * (depth / 8),
                    static_cast<std::size_t>(depth / 8));
        return value;
    }
    // Below 8 bits, pixels are packed with the leftmost in the high bits. At depth 4, x = 2 is bit
    // 8, the high half of byte 1 (shift 4), and x = 3 is its low half (shift 0).
    const int bit = x * depth;
    const int shift = 8 - depth - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << depth) - 1);
}

void WritePixel(CMemDIB& dib, int x, int y, std::uint32_t value) {
    std::uint8_t* row = dib.GetPixelAddress(0, y);
    const int depth = dib.GetDepth();
    if (depth >= 8) {
        std::memcpy(row + static_cast<std::size_t>(x) * (depth / 8), &value,
                    static_cast<std::size_t>(depth / 8));
        return;
    }
    const int bit = x * depth;
    const int shift = 8 - depth - bit % 8;
    // Only the bits of this pixel are replaced; its neighbours in the same byte keep their values.
    const std::uint32_t mask = ((1u << depth) - 1) << shift;
    std::uint8_t& byte = row[bit / 8];
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

}  // namespace

// Tells whether a pixel of a tile lies in the diamond inscribed in it. The upper and lower halves
// use different tests, so the shape is not symmetric from top to bottom: the rows of a 4 x 4 tile
// hold 0, 2, 4 and 2 pixels.
bool InDiamond(int width, int height, int x, int y) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const std::int64_t cx = width / 2;
    const std::int64_t cy = height / 2;
    std::int64_t gx = x - cx;
    std::int64_t gy = y - cy;
    // An even side has no middle pixel, so the distances skip 0 to make both sides mirror each
    // other: width 4 gives -2, -1, 1, 2.
    if (width % 2 == 0 && gx >= 0) {
        ++gx;
    }
    if (height % 2 == 0 && gy >= 0) {
        ++gy;
    }
    const std::int64_t ax = std::abs(gx);
    const std::int64_t ay = std::abs(gy);
    if (gy < 0) {
        return ay <= cy - height * ax / width;
    }
    // In the 4 x 4 tile, the bottom row has ay = 2, so the left side is 1. Column 0 (ax = 2)
    // compares it with 2 - 4 * 1 / 4 = 1 and is outside; column 1 (ax = 1) compares it with 0 and
    // is inside.
    return cy - ay + 1 > cy - height * (cx - ax + 1) / width;
}

// ---- CMapInfo ----------------------------------------------------------------

bool CMapInfo::SetTiles(int columns, int rows, int tileWidth, int tileHeight, const MapTile* table,
                        bool masked) {
    // All four sides are checked before anything is stored, so a refused map leaves the previous
    // one as it was.
    for (const int side : {columns, rows, tileWidth, tileHeight}) {
        if (side < 1 || side > kMaxSide) {
            platform::ReportError("map", "map of " + std::to_string(columns) + " x " +
                                             std::to_string(rows) + " tiles of " +
                                             std::to_string(tileWidth) + " x " +
                                             std::to_string(tileHeight) + " refused");
            return false;
        }
    }
    columns_ = columns;
    rows_ = rows;
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    masked_ = masked;
    table_.clear();
    if (table != nullptr) {
        // The table must hold columns * rows entries, row by row. Without one, cells are numbered
        // in that same order.
        table_.assign(table, table + static_cast<std::size_t>(columns) * rows);
    }
    return true;
}

// Has to run again after SetTiles or a change of depth, since the size is stored and not worked
// out on demand. The product is formed in 64 bits.
std::int64_t CMapInfo::ComputeTileBytes(int depth) {
    tileBytes_ = static_cast<std::int64_t>(DibRowLength(tileWidth_, depth)) * tileHeight_;
    return tileBytes_;
}

bool CMapInfo::GetTileNumber(int column, int row, std::int32_t* number) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
        return false;
    }
    // Row by row: in a map of 5 columns, column 2 of row 1 is cell 7.
    const std::size_t cell =
        static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns_;
    *number = table_.empty() ? static_cast<std::int32_t>(cell) : table_[cell].number;
    return true;
}

void CMapInfo::GetTileRange(DibRect* range, bool byPixels) const {
    if (columns_ <= 0 || rows_ <= 0) {
        *range = {0, 0, 0, 0};
        return;
    }
    if (!byPixels) {
        *range = {0, 0, columns_, rows_};
        return;
    }
    // Left and top round down, right and bottom round up, so tiles cut by an edge are included.
    // With tiles 32 wide, pixels 70 to 130 give columns 2 up to but not including 5. A rectangle
    // beyond the map can give a left above the right, which the loops in ReadRect take as empty.
    auto up = [](int value, int size) { return value <= 0 ? 0 : (value + size - 1) / size; };
    *range = {std::max(pixelRect_.left, 0) / tileWidth_, std::max(pixelRect_.top, 0) / tileHeight_,
              std::min(up(pixelRect_.right, tileWidth_), columns_),
              std::min(up(pixelRect_.bottom, tileHeight_), rows_)};
}

bool CMapInfo::GetTileRect(int column, int row, DibRect* rect) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
        return false;
    }
    *rect = {column * tileWidth_, row * tileHeight_, (column + 1) * tileWidth_,
             (row + 1) * tileHeight_};
    return true;
}

// ---- CMapDIB -----------------------------------------------------------------

CMapDIB::CMapDIB() = default;
CMapDIB::~CMapDIB() = default;

bool CMapDIB::SetMapInfo(const MapInfoRecord& record) {
    if (!mapInfo_.SetTiles(record.columns, record.rows, record.tileWidth, record.tileHeight,
                           record.table, record.masked != 0)) {
        return false;
    }
    // This buffer was sized for the previous tiles, so it is dropped and LoadInitial has to
    // provide the buffers again.
    tileBuffer_.reset();
    return true;
}

bool CMapDIB::LoadInitial(std::istream& file) {
    if (memDib_ == nullptr || mapInfo_.GetColumns() == 0) {
        platform::ReportError("map", "tiled background opened without map information");
        return false;
    }
    const std::int64_t bytes = mapInfo_.ComputeTileBytes(memDib_->GetDepth());
    const std::streampos here = file.tellg();
    file.seekg(0, std::ios::end);
    fileEnd_ = static_cast<std::int64_t>(file.tellg());
    // The position goes back to where the caller left it, because both the size check and the base
    // class work from there.
    file.seekg(here);
    // A tile larger than the stored data cannot be read: refusing it here
    // also keeps a damaged header from sizing the buffers.
    if (bytes <= 0 || static_cast<std::int64_t>(here) + bytes > fileEnd_) {
        platform::ReportError("map",
                              "tile of " + std::to_string(bytes) + " bytes, the file holds " +
                                  std::to_string(fileEnd_ - static_cast<std::int64_t>(here)));
        return false;
    }
    if (cacheSize_ > 0) {
        cache_.clear();
        cache_.resize(static_cast<std::size_t>(cacheSize_));
        for (CacheEntry& entry : cache_) {
            entry.bits = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bytes));
        }
        tileBuffer_.reset();
    } else if (tileBuffer_ == nullptr) {
        tileBuffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bytes));
    }
    return CBufferedDIB::LoadInitial(file);
}

// Gives the buffer for a tile and tells whether it already holds that tile's pixels. On false the
// caller must fill it, as the entry is already marked with the number. Without a cache the answer
// is false each time, so the tile is read again.
bool CMapDIB::GetTileBuffer(std::int32_t number, std::uint8_t** buffer) {
    if (cache_.empty()) {
        *buffer = tileBuffer_.get();
        return false;
    }
    CacheEntry* taken = nullptr;
    for (CacheEntry& entry : cache_) {
        if (entry.number == number) {
            ++entry.useCount;
            *buffer = entry.bits.get();
            return entry.useCount > 1;
        }
    }
    for (CacheEntry& entry : cache_) {
        // The number -1 marks a free entry. LoadTile refuses negative tile numbers before coming
        // here, so none can be mistaken for it.
        if (entry.number == -1) {
            taken = &entry;
            break;
        }
    }
    if (taken == nullptr) {
        taken = &cache_.front();
        for (CacheEntry& entry : cache_) {
            if (entry.useCount > taken->useCount) {
                taken = &entry;
            }
        }
    }
    taken->number = number;
    taken->useCount = 1;
    *buffer = taken->bits.get();
    return false;
}

// Takes back the claim GetTileBuffer made before a read that failed; otherwise the next request
// would find the number and use incomplete pixels.
void CMapDIB::ForgetTile(std::int32_t number) {
    for (CacheEntry& entry : cache_) {
        if (entry.number == number) {
            entry.number = -1;
            entry.useCount = 0;
        }
    }
}

bool CMapDIB::LoadTile(int column, int row, CMemDIB* tile, std::istream& file, const DibRect& rect,
                       DibRect* tileRect) {
    std::int32_t number = 0;
    // Cells that do not meet the wanted rectangle are dropped before any file access, and without
    // a report.
    if (!mapInfo_.GetTileNumber(column, row, &number) ||
        !mapInfo_.GetTileRect(column, row, tileRect) || !RectsMeet(*tileRect, rect)) {
        return false;
    }
    const std::int64_t bytes = mapInfo_.GetTileBytes();
    if (number < 0 || GetFileBase() + mapInfo_.GetTileOffset(number) + bytes > fileEnd_) {
        platform::ReportError("map", "tile " + std::to_string(number) + " of cell (" +
                                         std::to_string(column) + ", " + std::to_string(row) +
                                         ") lies outside the file");
        return false;
    }
    std::uint8_t* buffer = nullptr;
    if (!GetTileBuffer(number, &buffer)) {
        // An earlier read that failed or met the end of the file leaves its state on the stream,
        // and the seek would then fail too.
        file.clear();
        file.seekg(static_cast<std::streamoff>(GetFileBase() + mapInfo_.GetTileOffset(number)));
        file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(bytes));
        ++tileReads_;
        if (!file) {
            ForgetTile(number);
            platform::ReportError("map", "tile " + std::to_string(number) + " could not be read");
            return false;
        }
    }
    return tile->Create(memDib_->GetDepth(), mapInfo_.GetTileWidth(), -mapInfo_.GetTileHeight(),
                        buffer, false);
}

// The destination is in buffer pixels and the source in tile pixels. The diamond is tested at the
// tile's own coordinates, so a clipped piece keeps its proper part of the shape, and pixels
// outside it leave the buffer as it was. Nothing is clipped here: ReadRect passes only the
// overlap.
void CMapDIB::BlitTile(const CMemDIB& tile, int x, int y, int width, int height, int tx, int ty) {
    const bool masked = mapInfo_.IsMasked();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            if (!masked ||
                InDiamond(mapInfo_.GetTileWidth(), mapInfo_.GetTileHeight(), tx + j, ty + i)) {
                WritePixel(*memDib_, x + j, y + i, ReadPixel(tile, tx + j, ty + i));
            }
        }
    }
}

bool CMapDIB::ReadRect(std::istream& file, const DibRect& rect) {
    if (memDib_ == nullptr) {
        return false;
    }
    const DibRect& buffered = GetBufferedRect();
    const DibRect wanted = IntersectRect(rect, buffered);
    // The range covers the whole buffered rectangle, not just the wanted part; LoadTile sorts out
    // the cells that are not needed.
    mapInfo_.SetPixelRect(buffered);
    DibRect range{0, 0, 0, 0};
    mapInfo_.GetTileRange(&range, true);
    for (int row = range.top; row < range.bottom; ++row) {
        for (int column = range.left; column < range.right; ++column) {
            CMemDIB tile;
            DibRect tileRect{0, 0, 0, 0};
            if (!LoadTile(column, row, &tile, file, wanted, &tileRect)) {
                // A cell that is not needed or could not be loaded is passed over, and the
                // remaining cells are still drawn.
                continue;
            }
            const DibRect o = IntersectRect(wanted, tileRect);
            // The overlap is in map pixels and is shifted to both origins. With the buffer
            // starting at 100 and a tile from 96 to 128, an overlap from 100 goes to buffer column
            // 0 and is taken from tile column 4, 28 pixels wide.
            BlitTile(tile, o.left - buffered.left, o.top - buffered.top, o.right - o.left,
                     o.bottom - o.top, o.left - tileRect.left, o.top - tileRect.top);
        }
    }
    return true;
}
