#pragma once
// The in-memory layout of a device-independent bitmap's information header
// and colour table, as stored in BMP files (little-endian) and as handed to
// the blitter library, which finds a palette 40 bytes after the header.

#include <cstddef>
#include <cstdint>
#include <cstring>

struct BitmapInfoHeader {
    std::uint32_t size;  // 40
    std::int32_t width;
    std::int32_t height;  // negative in a creation request: top-down rows
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;  // 0: uncompressed rows
    std::uint32_t sizeImage;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t clrUsed;
    std::uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "the information header is 40 bytes");

// One colour-table entry of a memory DIB: blue, green, red, unused.
struct RgbQuad {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t reserved;
};
static_assert(sizeof(RgbQuad) == 4);

// A memory DIB's header block: the information header followed by room for
// the largest colour table, so that a palette of any depth fits and the
// table always sits 40 bytes after the start.
struct DibHeader {
    BitmapInfoHeader info;
    RgbQuad colors[256];
};
static_assert(offsetof(DibHeader, colors) == 40);

// Unaligned little-endian access to pixel memory without type punning.
inline std::uint16_t LoadU16(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void StoreU16(std::uint8_t* p, std::uint16_t v) {
    std::memcpy(p, &v, 2);
}
