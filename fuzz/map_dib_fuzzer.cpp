// Tiled map backgrounds opened from memory: eight leading bytes choose the
// map's shape, mask, cache, buffer and moves; with bit 3 of the fifth byte
// a table of tile numbers (four bytes a cell) follows; the rest is the map
// file. Every tile number of the table and every header must be survived.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "framework/map_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) {
        return 0;
    }
    MapInfoRecord record;
    record.columns = 1 + data[0] % 8;
    record.rows = 1 + data[1] % 8;
    record.tileWidth = 1 + data[2] % 32;
    record.tileHeight = 1 + data[3] % 32;
    record.masked = data[4] & 1;
    const int cacheSize = (data[4] >> 1) & 3;
    const bool withTable = (data[4] & 8) != 0;
    const int width = 1 + data[5] % 64;
    const int height = 1 + data[6] % 64;
    size_t at = 8;
    std::vector<MapTile> table;
    if (withTable) {
        const size_t cells = static_cast<size_t>(record.columns) * record.rows;
        if (size < at + cells * 4) {
            return 0;
        }
        table.resize(cells);
        for (size_t i = 0; i < cells; ++i) {
            std::memcpy(&table[i].number, data + at + i * 4, 4);
        }
        at += cells * 4;
        record.table = table.data();
    }
    std::istringstream file(std::string(reinterpret_cast<const char*>(data) + at, size - at));
    CMapDIB map;
    map.SetCacheSize(cacheSize);
    if (!map.SetMapInfo(record) || !map.Init(width, height, 16) || !map.Open(file)) {
        return 0;
    }
    unsigned seed = data[7];
    for (int i = 0; i < 8; ++i) {
        seed = seed * 1103515245u + 12345u;
        map.ScrollBy(static_cast<int>((seed >> 8) % 41) - 20,
                     static_cast<int>((seed >> 16) % 41) - 20);
    }
    return 0;
}
