// Blits between memory DIBs: 16-bit pairs through the blitter library where
// it can, every other case through one row kernel per row.

#include <algorithm>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/draw_flags.h"
#include "framework/mem_dib.h"

// Describes |other| at (x1, y1) in the first descriptor and this DIB at (x2, y2) in the second.
// Callers pass the destination as |other|, because the library calls take the destination first
// and the source second.
void CMemDIB::GetBlitDescriptors(BlitSurface* first, BlitSurface* second, CMemDIB& other, int x1,
                                 int y1, int x2, int y2) {
    *first = {other.GetHeader(),
              other.GetWidth(),
              other.GetHeight(),
              other.GetBits(),
              other.IsTopDown() ? 1 : 0,
              x1,
              y1};
    *second = {GetHeader(), GetWidth(), GetHeight(), GetBits(), IsTopDown() ? 1 : 0, x2, y2};
}

// Answers 1 when the library did the blit and 0 when nothing was drawn, so that BlitTo can go on
// to the row kernels. The draw flags are those of this DIB, the source.
int CMemDIB::BlitFast(CMemDIB& dst, int dx, int dy, int width, int height, int sx, int sy,
                      std::int32_t key) {
    if (depth_ != 16 || dst.depth_ != 16 || width <= 0 || height <= 0 || width % 4 != 0) {
        return 0;
    }
    const DecodedDrawFlags f = DecodeDrawFlags(drawFlags_);
    // The decoder caps alpha levels at 256, the stipple case: a level of 300 arrives as 256 and is
    // left to the kernels, while 255 still blends here.
    const bool alpha = (f.mode & kDrawAlpha) != 0 && f.level <= 255;
    // A copy without a key, or with any mode bit set, is left to the kernels.
    const bool keyedCopy = !alpha && key != -1 && f.mode == 0;
    if (!alpha && !keyedCopy) {
        return 0;
    }
    // The library clips nothing: both rectangles must lie inside their
    // DIBs, else the kernels' path decides.
    std::ptrdiff_t step = 0;
    if (dst.GetRowAddress(dx, dy, width, height, &step) == nullptr ||
        GetRowAddress(sx, sy, width, height, &step) == nullptr) {
        return 0;
    }
    BlitSurface to;
    BlitSurface from;
    GetBlitDescriptors(&to, &from, dst, dx, dy, sx, sy);
    if (alpha) {
        BitBltAlphablend(&to, &from, width, height, static_cast<int>(f.level), key);
    } else {
        BitBltHighColor(&to, &from, width, height, key);
    }
    return 1;
}

RowKernel CMemDIB::SelectRowKernel(int dstDepth, int srcDepth, RowKernelParams* params) const {
    return SelectRowKernelFor(dstDepth, srcDepth, drawFlags_, params);
}

int CMemDIB::BlitTo(CMemDIB& dst, int dx, int dy, int width, int height, int sx, int sy,
                    std::int32_t key) {
    if (BlitFast(dst, dx, dy, width, height, sx, sy, key) == 1) {
        return 1;
    }
    RowKernelParams params{};
    // The width shares this word with the two odd-x flags, so it is masked before they are added.
    params.count = static_cast<std::uint32_t>(width) & kRowCountMask;
    if ((sx & 1) != 0) {
        params.count |= kSourceOddX;
    }
    if ((dx & 1) != 0) {
        params.count |= kDestOddX;
    }
    params.key = key;
    params.palette = depth_ <= 8 && header_ != nullptr ? header_->colors : nullptr;
    // 1 when sx + sy is odd: (3, 2) gives 1 and (3, 5) gives 0.
    params.parity = (sx ^ sy) & 1;
    const RowKernel kernel = SelectRowKernel(dst.depth_, depth_, &params);
    if (kernel == nullptr) {
        return 0;
    }
    std::ptrdiff_t dstStep = 0;
    std::ptrdiff_t srcStep = 0;
    std::uint8_t* to = dst.GetRowAddress(dx, dy, width, height, &dstStep);
    if (to == nullptr) {
        return 0;
    }
    const std::uint8_t* from = GetRowAddress(sx, sy, width, height, &srcStep);
    // A source without an address counts as handled, with nothing drawn, while a missing
    // destination above answers 0.
    if (from == nullptr) {
        return 1;
    }
    for (int row = 0; row < height; ++row, to += dstStep, from += srcStep) {
        kernel(to, from, params);
    }
    return 1;
}

void CMemDIB::AlphaFillRect(int x, int y, int width, int height, std::uint32_t color, int alpha) {
    if (depth_ != 16 || bits_ == nullptr) {
        return;
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The sum is taken in 64 bits so that a large x plus width cannot overflow before it is cut.
    // With x = -5 and width 20, left is 0, right is 15 and w becomes 15.
    const long long right = std::min<long long>(static_cast<long long>(x) + width, width_);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + height, height_);
    if (right <= left || bottom <= top) {
        return;
    }
    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    CMemDIB layer;
    if (!layer.Create(16, w, h, nullptr, true)) {
        return;
    }
    // The layer has the size of the clipped area and one colour, so it is blended from its own (0,
    // 0) whatever was cut off.
    layer.Fill(color);
    BlitSurface to;
    BlitSurface from;
    layer.GetBlitDescriptors(&to, &from, *this, left, top, 0, 0);
    BitBltAlphablend(&to, &from, w, h, std::clamp(alpha, 0, 255), -1);
}
