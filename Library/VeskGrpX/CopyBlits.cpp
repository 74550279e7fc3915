// Copies with colour key: 16-bit and palette images onto 16-bit surfaces, and
// 8-bit images onto 8-bit surfaces.

#include "Library/VeskGrpX/BlitOps.h"
#include "Library/VeskGrpX/VeskGrpX.h"

using namespace veskgrpx;

namespace {

// 8-bit onto 8-bit: the source byte is written unless it equals the key
// (an index; -1 matches no byte).
void Copy8Plain(const Walk& w, int key) {
    for (int k = 0; k < w.rows; ++k) {
        const uint8_t* s = w.src + k * w.srcStep;
        uint8_t* d = w.dst + k * w.dstStep;
        for (int x = 0; x < w.columns; ++x) {
            if (s[x] != key) {
                d[x] = s[x];
            }
        }
    }
}

}  // namespace

VESKGRPX_API int BitBltHighColor(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int key) {
    return Blit<Source::k16>(dst, src, columns, rows, key, CopyOp{});
}

VESKGRPX_API int BitBltVBMPHighColor(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, CopyOp{});
}

VESKGRPX_API int BitBlt256Color(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key) {
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    AssertInside(dst, columns, rows);
    AssertInside(src, columns, rows);
    const Side d = WalkSurface(*dst, rows, 1);
    const Side s = WalkSurface(*src, rows, 1);
    const Walk w{d.start, d.step, s.start, s.step, nullptr, columns, rows};
    switch (g_loop) {
        case Loop::kAvx512:
            Copy8Avx512(w, key);
            break;
        case Loop::kAvx2:
            Copy8Avx2(w, key);
            break;
        case Loop::kSse2:
            Copy8Loop<Sse2>(w, key);
            break;
        case Loop::kPlain:
            Copy8Plain(w, key);
            break;
    }
    return 0;
}
