#pragma once
// Tiled map files for the tests and the fuzz seeds: the BMP headers of the
// whole map from the DIB writer, then the stored tiles one after the other,
// each a bottom-up block of 16-bit rows.

#include <cstdint>
#include <sstream>
#include <string>

#include "framework/bitmap_info.h"
#include "framework/mem_dib.h"

namespace maptest {

// Pixel (x, y) of stored tile n: tile, row and column in the three channels,
// so that a wrong tile, row or column shows.
inline std::uint16_t TilePixel(int n, int x, int y) {
    return static_cast<std::uint16_t>(((n & 31) << 10) | ((y & 31) << 5) | (x & 31));
}

// A map picture of |width| x |height| pixels whose file holds |storedTiles|
// tiles of |tileWidth| x |tileHeight|.
inline std::string MapFile(int width, int height, int tileWidth, int tileHeight, int storedTiles) {
    CMemDIB headers;
    std::ostringstream out;
    if (!headers.Create(16, width, -height, nullptr, true) || !headers.Write(out)) {
        return {};
    }
    std::string bytes = out.str();
    const std::uint32_t dataOffset =
        static_cast<std::uint8_t>(bytes[10]) | static_cast<std::uint8_t>(bytes[11]) << 8 |
        static_cast<std::uint8_t>(bytes[12]) << 16 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[13])) << 24;
    bytes.resize(dataOffset);
    for (int n = 0; n < storedTiles; ++n) {
        CMemDIB tile;
        if (!tile.Create(16, tileWidth, -tileHeight, nullptr, true)) {
            return {};
        }
        for (int y = 0; y < tileHeight; ++y) {
            for (int x = 0; x < tileWidth; ++x) {
                StoreU16(tile.GetPixelAddress(x, y), TilePixel(n, x, y));
            }
        }
        bytes.append(reinterpret_cast<const char*>(tile.GetBits()), tile.GetImageSize());
    }
    return bytes;
}

}  // namespace maptest
