// Small drawing operations on a memory DIB: colour conversion, pixels,
// lines and rectangles. Coordinates are image coordinates (row 0 on top).

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/dib_color.h"
#include "framework/mem_dib.h"
#include "framework/pixel_buffer.h"

namespace {

// The channels arrive as bytes, so no clamping is needed as in PackRGB555.
std::uint16_t To555(std::uint32_t color) {
    return static_cast<std::uint16_t>((ColorRed(color) >> 3) << 10 | (ColorGreen(color) >> 3) << 5 |
                                      ColorBlue(color) >> 3);
}

// Writes one pixel value at |p| for a DIB of |depth| bits; |x| picks the
// nibble at 4 bits.
void PutPixel(std::uint8_t* p, int depth, int x, std::uint32_t pixel) {
    switch (depth) {
        case 4:
            // Two pixels share a byte, the even x in the high nibble. The other nibble is kept:
            // writing 5 at an even x over 0xAB gives 0x5B.
            if ((x & 1) == 0) {
                *p = static_cast<std::uint8_t>((*p & 0x0F) | (pixel & 0x0F) << 4);
            } else {
                *p = static_cast<std::uint8_t>((*p & 0xF0) | (pixel & 0x0F));
            }
            break;
        case 8:
            *p = static_cast<std::uint8_t>(pixel);
            break;
        case 16:
            StoreU16(p, static_cast<std::uint16_t>(pixel));
            break;
        case 24:
            StoreU16(p, static_cast<std::uint16_t>(pixel));
            p[2] = static_cast<std::uint8_t>(pixel >> 16);
            break;
        default:
            break;
    }
}

// Narrows a 64-bit coordinate sum by saturating it, since a plain cast could wrap a far-off edge
// back into the image.
int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The part of the rectangle (x, y, width, height) inside an image of
// imageWidth x imageHeight; empty rectangles come out with right <= left or
// bottom <= top.
DibRect ClipToImage(int x, int y, int width, int height, int imageWidth, int imageHeight) {
    // With x = -10 and width 30 in an image 640 wide, left is 0 and right is 20. With x = -50 and
    // width 20, right is -30, below left, and the callers' loops or tests then draw nothing.
    DibRect r;
    r.left = std::max(x, 0);
    r.top = std::max(y, 0);
    r.right = ClampToInt(std::min<long long>(static_cast<long long>(x) + width, imageWidth));
    r.bottom = ClampToInt(std::min<long long>(static_cast<long long>(y) + height, imageHeight));
    return r;
}

}  // namespace

// The table is copied and searched anew on each call, so the line functions convert their colour
// once, before the pixel loop.
std::uint32_t CMemDIB::MatchColorIndex(std::uint32_t color) const {
    if (depth_ > 8) {
        return color;
    }
    CPaletteMatcher matcher;
    matcher.SetFromDIB(*this);
    return static_cast<std::uint32_t>(matcher.FindNearest(color));
}

// Turns a colour value into what PutPixel stores at this depth: a palette index, a 5-5-5 pixel or
// a 24-bit value. The 24-bit case swaps red and blue, so 0x112233 becomes 0x332211.
std::uint32_t CMemDIB::ToNativeColor(std::uint32_t color) const {
    switch (depth_) {
        case 4:
            return MatchColorIndex(color) & 0xF;
        case 8:
            return MatchColorIndex(color);
        case 16:
            return To555(color);
        case 24:
            return static_cast<std::uint32_t>(ColorBlue(color)) |
                   static_cast<std::uint32_t>(ColorGreen(color)) << 8 |
                   static_cast<std::uint32_t>(ColorRed(color)) << 16;
        default:
            return 0;
    }
}

// Takes a pixel already in native form, not a colour value; callers convert with ToNativeColor
// first. Points outside the image are ignored.
void CMemDIB::SetPixel(int x, int y, std::uint32_t pixel) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        return;
    }
    std::uint8_t* p = GetPixelAddress(x, y);
    if (p != nullptr) {
        PutPixel(p, depth_, x, pixel);
    }
}

// Draws x1 to x2 with both ends included. The ends must be in ascending order, otherwise nothing
// is drawn; Line sorts them before it calls.
void CMemDIB::HLine(int x1, int x2, int y, std::uint32_t color) {
    const std::uint32_t pixel = ToNativeColor(color);
    x1 = std::max(x1, 0);
    if (bits_ == nullptr || y < 0 || y >= height_ || x1 >= width_) {
        return;
    }
    const int last = std::min(x2, width_ - 1);
    for (int x = x1; x <= last; ++x) {
        PutPixel(GetPixelAddress(x, y), depth_, x, pixel);
    }
}

void CMemDIB::VLine(int y1, int y2, int x, std::uint32_t color) {
    const std::uint32_t pixel = ToNativeColor(color);
    y1 = std::max(y1, 0);
    if (bits_ == nullptr || x < 0 || x >= width_ || y1 >= height_) {
        return;
    }
    const int last = std::min(y2, height_ - 1);
    for (int y = y1; y <= last; ++y) {
        PutPixel(GetPixelAddress(x, y), depth_, x, pixel);
    }
}

// Steps one pixel at a time along the longer axis and moves along the shorter one whenever its
// accumulator overtakes. From (0, 0) to (4, 2) the extents are 5 and 3, and the pixels are (0, 0),
// (1, 1), (2, 1), (3, 2) and (4, 2).
void CMemDIB::Line(int x1, int y1, int x2, int y2, std::uint32_t color) {
    if (y1 == y2) {
        HLine(std::min(x1, x2), std::max(x1, x2), y1, color);
        return;
    }
    if (x1 == x2) {
        VLine(std::min(y1, y2), std::max(y1, y2), x1, color);
        return;
    }
    const std::uint32_t pixel = ToNativeColor(color);
    // Extents count pixels with both ends included, hence the + 1; the loop runs once for each
    // pixel of the longer axis.
    const long extentX = std::labs(static_cast<long>(x2) - x1) + 1;
    const long extentY = std::labs(static_cast<long>(y2) - y1) + 1;
    const int stepX = x2 > x1 ? 1 : -1;
    const int stepY = y2 > y1 ? 1 : -1;
    const bool yMajor = extentY >= extentX;
    const long majorExtent = yMajor ? extentY : extentX;
    const long minorExtent = yMajor ? extentX : extentY;
    long majorAcc = majorExtent;
    long minorAcc = minorExtent;
    int x = x1;
    int y = y1;
    for (long i = 0; i < majorExtent; ++i) {
        // Clipping is done per pixel, so a line that starts outside the image keeps its slope and
        // position where it enters.
        SetPixel(x, y, pixel);
        // The end point is the last pixel; stepping past it could leave the
        // range of the coordinates.
        if (i + 1 == majorExtent) {
            break;
        }
        if (yMajor) {
            y += stepY;
        } else {
            x += stepX;
        }
        minorAcc += minorExtent;
        // The minor extent is never larger than the major one, so one step per pixel is enough to
        // catch up. The strict comparison holds the step back on a tie, which makes the line end
        // exactly on (x2, y2).
        if (minorAcc > majorAcc) {
            if (yMajor) {
                x += stepX;
            } else {
                y += stepY;
            }
            majorAcc += majorExtent;
        }
    }
}

// Fills x1 to x2 with both ends included, cutting them to the image; callers with an exclusive
// right edge pass right - 1.
void CMemDIB::FillRow16(int x1, int x2, int y, std::uint32_t color) {
    if (depth_ != 16 || bits_ == nullptr || y < 0 || y >= height_) {
        return;
    }
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x2 < x1) {
        return;
    }
    const std::uint16_t pixel = To555(color);
    std::uint8_t* p = GetPixelAddress(x1, y);
    for (int x = x1; x <= x2; ++x, p += 2) {
        StoreU16(p, pixel);
    }
}

void CMemDIB::VLine16(int y1, int y2, int x, std::uint32_t color) {
    if (depth_ != 16 || bits_ == nullptr || x < 0 || x >= width_) {
        return;
    }
    y1 = std::max(y1, 0);
    y2 = std::min(y2, height_ - 1);
    if (y2 < y1) {
        return;
    }
    const std::uint16_t pixel = To555(color);
    std::ptrdiff_t step = 0;
    // The step leads from one image row to the next, so the loop need not know in which order the
    // rows are stored.
    std::uint8_t* p = GetRowAddress(x, y1, 1, y2 - y1 + 1, &step);
    for (int y = y1; y <= y2; ++y, p += step) {
        StoreU16(p, pixel);
    }
}

void CMemDIB::FillRect16(int x, int y, int width, int height, std::uint32_t color) {
    if (depth_ != 16) {
        return;
    }
    // An empty result needs no test here: the row loop does not run, or FillRow16 gets x2 below x1
    // and returns.
    const DibRect r = ClipToImage(x, y, width, height, width_, height_);
    for (int row = r.top; row < r.bottom; ++row) {
        FillRow16(r.left, r.right - 1, row, color);
    }
}

// Paints every second pixel as a checkerboard tied to image coordinates rather than to the
// rectangle, so neighbouring stippled areas join without a seam. With left 3 and row 2 the sum is
// odd, so that row starts at column 4.
void CMemDIB::StippleRect16(int x, int y, int width, int height, std::uint32_t color) {
    if (depth_ != 16 || bits_ == nullptr) {
        return;
    }
    const std::uint16_t pixel = To555(color);
    const DibRect r = ClipToImage(x, y, width, height, width_, height_);
    for (int row = r.top; row < r.bottom; ++row) {
        std::uint8_t* p = GetPixelAddress(0, row);
        // Only pixels whose destination x + y is even.
        for (int col = r.left + ((r.left + row) & 1); col < r.right; col += 2) {
            StoreU16(p + 2 * col, pixel);
        }
    }
}

// Draws a one-pixel border inside the rectangle: x = 10 and width 5 put the right edge at 14. Each
// edge is clipped on its own, so an edge outside the image is left out instead of being moved to
// the border.
void CMemDIB::FrameRect16(int x, int y, int width, int height, std::uint32_t color) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const int right = ClampToInt(static_cast<long long>(x) + width - 1);
    const int bottom = ClampToInt(static_cast<long long>(y) + height - 1);
    VLine16(y, bottom, x, color);
    FillRow16(x, right, bottom, color);
    VLine16(y, bottom, right, color);
    FillRow16(x, right, y, color);
}

void CMemDIB::TileBuffer(PixelBuffer& picture, const DibRect& area, const DibRect& clip) {
    const int pw = picture.width;
    const int ph = picture.height;
    if (pw <= 0 || ph <= 0) {
        return;
    }
    const DibRect inside = ClipToImage(area.left, area.top, area.right - area.left,
                                       area.bottom - area.top, width_, height_);
    if (inside.right <= inside.left || inside.bottom <= inside.top) {
        return;
    }
    // Tiles are anchored at the area's own corner, even where that lies
    // outside the DIB, and laid until the visible part is covered.
    const long long firstCol = (static_cast<long long>(inside.left) - area.left) / pw;
    // Skips the tiles that lie wholly before the visible part. With an area left of -50, tiles 32
    // wide and inside.left 0, the first column is 50 / 32 = 1, whose tile starts at -18.
    const long long firstRow = (static_cast<long long>(inside.top) - area.top) / ph;
    for (long long row = firstRow; area.top + row * ph < inside.bottom; ++row) {
        for (long long col = firstCol; area.left + col * pw < inside.right; ++col) {
            const long long tileLeft = area.left + col * pw;
            const long long tileTop = area.top + row * ph;
            // The tile is cut to the clip as well as to the visible area. The clip does not limit
            // the loops, so tiles outside it are skipped by the test below.
            const long long left = std::max<long long>({tileLeft, clip.left, inside.left});
            const long long top = std::max<long long>({tileTop, clip.top, inside.top});
            const long long right = std::min<long long>({tileLeft + pw, clip.right, inside.right});
            const long long bottom =
                std::min<long long>({tileTop + ph, clip.bottom, inside.bottom});
            if (right <= left || bottom <= top) {
                continue;
            }
            // The last two arguments are how far the cut moved into the tile: a tile at -18 cut at
            // 0 is read from column 18, which keeps the pattern aligned.
            picture.BlitOpaque(*this, static_cast<int>(left), static_cast<int>(top),
                               static_cast<int>(right - left), static_cast<int>(bottom - top),
                               static_cast<int>(left - tileLeft), static_cast<int>(top - tileTop));
        }
    }
}
