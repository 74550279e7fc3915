#pragma once
// Colour helpers of the raster layer: 5-5-5 packing and nearest-colour
// search in a DIB's colour table.
//
// Colour values (COLORREF style) carry red in byte 0, green in byte 1 and
// blue in byte 2; byte 3 is a marker and ignored.

#include <cstdint>

class CMemDIB;

inline std::uint8_t ColorRed(std::uint32_t c) {
    return static_cast<std::uint8_t>(c);
}
inline std::uint8_t ColorGreen(std::uint32_t c) {
    return static_cast<std::uint8_t>(c >> 8);
}
inline std::uint8_t ColorBlue(std::uint32_t c) {
    return static_cast<std::uint8_t>(c >> 16);
}

// Packs 8-bit channels into a 5-5-5 pixel. A channel of 255 or more gives 31,
// anything else its top five bits (negative channels count as 0).
std::uint16_t PackRGB555(int red, int green, int blue);

// Unpacks a 5-5-5 pixel into 8-bit channels (each c * 8).
void UnpackRGB555(std::uint16_t color, int* red, int* green, int* blue);

// Finds the nearest entry of a DIB's colour table to a colour.
class CPaletteMatcher {
public:
    struct Entry {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
        std::uint8_t flags;
    };

    CPaletteMatcher();

    // Takes the DIB's colour table. A DIB without one (16 or 24 bits) leaves
    // the matcher with no table: the bit count becomes 16 and FindNearest
    // answers 0.
    void SetFromDIB(const CMemDIB& dib);

    // The entry among 1 .. 2^bits - 1 with the smallest sum of squared
    // channel differences (the first of equals); 0 when no entry is searched.
    int FindNearest(std::uint32_t color) const;

    int GetBitCount() const { return bitCount_; }
    const Entry& GetEntry(int i) const { return entries_[i]; }

private:
    std::int16_t bitCount_;
    Entry entries_[256];
};
