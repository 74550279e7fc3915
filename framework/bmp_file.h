#pragma once
// Reading the headers of BMP files with every field checked against the
// file, so that no reader allocates or reads from what a damaged file says.

#include <cstdint>
#include <iosfwd>

#include "framework/bitmap_info.h"

enum class BmpError {
    kNone,
    kShortFileHeader,        // fewer than 14 bytes
    kNotBmp,                 // type is not "BM"
    kShortInfoHeader,        // fewer than 40 more bytes
    kUnsupportedHeaderSize,  // information header size other than 40
    kBadWidth,               // width outside 1 .. 32767
    kBadHeight,              // height outside 1 .. 32767 (top-down files are refused)
    kUnsupportedDepth,       // not 1, 4, 8, 16 or 24 bits
    kCompressed,             // compression other than none
    kShortPalette,           // the file ends inside the colour table
    kBadDataOffset,          // the pixel rows would overlap the headers or the colour table
    kShortPixelData,         // the file ends inside the pixel rows
    kNotSeekable,            // the stream's length cannot be found
};

// A short English description of the error, for logs and tests.
const char* BmpErrorText(BmpError error);

// What the headers of a BMP file say, once checked.
struct BmpHeaders {
    std::uint64_t start;       // stream position of the file header
    std::uint32_t dataOffset;  // from the file header: pixel rows at start + dataOffset
    DibHeader header;          // information header and colour table (unused entries 0)
    int paletteCount;          // entries read into header.colors
    int rowLength;             // bytes per row of pixels
    std::uint64_t imageSize;   // rowLength * height
};

// Reads the file header, the information header and the colour table from
// the stream's current position and checks them against each other and
// against the stream's length. On kNone the stream stands at the first
// pixel row and *out is filled; otherwise *out may be partly filled.
BmpError ReadBmpHeaders(std::istream& in, BmpHeaders* out);
