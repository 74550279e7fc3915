#pragma once
// CMapDIB: a buffered background whose file holds the picture as equal
// tiles rather than rows, with a table (CMapInfo) of which stored tile shows
// at each column and row. Repeated tiles are stored once; masked maps copy
// their tiles through a diamond, which suits isometric ground. The buffer
// window moves as for CBufferedDIB; the uncovered strips are filled tile by
// tile, from a small cache or from the file.
//
// File: BMP headers (width and height are the whole map's) and colour table,
// then from the pixel-row offset the stored tiles one after the other, each
// a bottom-up block of tile-height rows of the tile's row length.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "framework/buffered_dib.h"

// One cell of a tile table: the number of the stored tile that shows there.
struct MapTile {
    std::int32_t number;
    std::int32_t reserved;
};

// What the document hands over for a map file. Without a table, cell
// (column, row) shows stored tile column + row * columns.
struct MapInfoRecord {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t masked = 0;
    const MapTile* table = nullptr;
};

// True when pixel (x, y) of a width x height tile lies in its diamond.
// Sizes of 0 or less have no inside.
bool InDiamond(int width, int height, int x, int y);

class CMapInfo {
public:
    // Sides of the tiles and of the map in tiles, each 1..kMaxSide.
    static constexpr int kMaxSide = CMemDIB::kMaxSide;

    // Takes the map's shape and copies the table (columns x rows cells).
    // False, with nothing changed, for a side outside 1..kMaxSide.
    bool SetTiles(int columns, int rows, int tileWidth, int tileHeight, const MapTile* table,
                  bool masked);
    // Bytes of one stored tile at |depth| bits; 0 without tiles.
    std::int64_t ComputeTileBytes(int depth);
    bool GetTileNumber(int column, int row, std::int32_t* number) const;
    std::int64_t GetTileOffset(std::int32_t number) const { return number * tileBytes_; }
    // The tiles (columns and rows, right and bottom exclusive) that cover
    // the pixel rectangle, or all of them; empty without tiles.
    void GetTileRange(DibRect* range, bool byPixels) const;
    bool GetTileRect(int column, int row, DibRect* rect) const;
    void SetPixelRect(const DibRect& rect) { pixelRect_ = rect; }

    int GetColumns() const { return columns_; }
    int GetRows() const { return rows_; }
    int GetTileWidth() const { return tileWidth_; }
    int GetTileHeight() const { return tileHeight_; }
    std::int64_t GetTileBytes() const { return tileBytes_; }
    bool IsMasked() const { return masked_; }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::int64_t tileBytes_ = 0;
    bool masked_ = false;
    std::vector<MapTile> table_;
    DibRect pixelRect_{0, 0, 0, 0};
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

class CMapDIB : public CBufferedDIB {
public:
    CMapDIB();
    ~CMapDIB() override;

    // The map's shape; false when CMapInfo::SetTiles refuses it.
    bool SetMapInfo(const MapInfoRecord& record);
    // Entries of the tile cache built at the next open; 0: one tile buffer.
    void SetCacheSize(int entries) { cacheSize_ = entries; }
    const CMapInfo& GetMapInfo() const { return mapInfo_; }

    // Fills the part of |rect| inside the buffered rectangle tile by tile.
    // A tile that cannot be read is left as it was.
    bool ReadRect(std::istream& file, const DibRect& rect) override;
    // The buffer that is to hold stored tile |number|: true when it holds
    // it already (a cache hit), false when it must be read.
    bool GetTileBuffer(std::int32_t number, std::uint8_t** buffer);
    // Tiles read from the file so far.
    int GetTileReads() const { return tileReads_; }

protected:
    bool LoadInitial(std::istream& file) override;
    bool NeedsWholeRows() const override { return false; }
    // Fetches the tile of (column, row) when it meets |rect| and makes
    // |*tile| a DIB over its pixels.
    bool LoadTile(int column, int row, CMemDIB* tile, std::istream& file, const DibRect& rect,
                  DibRect* tileRect);
    // Copies (tx, ty, width, height) of the tile to buffer (x, y); masked
    // maps copy only the pixels inside the diamond.
    void BlitTile(const CMemDIB& tile, int x, int y, int width, int height, int tx, int ty);

private:
    struct CacheEntry {
        std::unique_ptr<std::uint8_t[]> bits;
        std::int32_t number = -1;
        int useCount = 0;
    };

    // The entry GetTileBuffer gave for |number| no longer holds it.
    void ForgetTile(std::int32_t number);

    int cacheSize_ = 0;
    std::unique_ptr<std::uint8_t[]> tileBuffer_;
    std::vector<CacheEntry> cache_;
    CMapInfo mapInfo_;
    std::int64_t fileEnd_ = 0;
    int tileReads_ = 0;
};
