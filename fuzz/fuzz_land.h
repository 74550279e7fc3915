#pragma once
// The map the land-cache fuzz target checks files against, and its seeds
// are written from: 8 x 6 squares of mixed terrain, heights, corners and
// styles whose ground spills onto their neighbours.

#include <cstdint>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace fuzz {

inline void MakeLandFuzzWorld() {
    constexpr int kWidth = 8;
    constexpr int kHeight = 6;
    // Offsets of the corner, bleed and style bytes in a square's record.
    constexpr size_t kCornerByte = 6;
    constexpr size_t kBleedByte = 7;
    constexpr size_t kStyleByte = 10;
    fixtures::SmallWorld world(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            CSquareData* square = world.SetSquare(x, y, (x * 7 + y * 3) % 17, 1 + (x + y) % 3);
            std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
            bytes[kCornerByte] = static_cast<uint8_t>((x * 5 + y) % 16);
            bytes[kBleedByte] = static_cast<uint8_t>((x * 37 + y * 11) % 256);
            bytes[kStyleByte] = static_cast<uint8_t>((x + 2 * y) % 6);
            CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
            square->LoadScenario(reader, square->GetIndex());
        }
    }
}

}  // namespace fuzz
