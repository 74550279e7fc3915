// Alpha blends: plain alpha, source scaled by alpha, alpha on one colour only,
// tint then alpha, fog, and per-palette-entry alpha.

#include "Library/VeskGrpX/BlitOps.h"
#include "Library/VeskGrpX/VeskGrpX.h"

using namespace veskgrpx;

// Each entry point builds an op from its blend parameters and hands it with the surfaces, size and
// key to Blit, whose result it returns unchanged. The source kind is a template argument, so it is
// fixed at compile time and each kind needs its own exported function. In the wide loops
// Source::k16 has keyed and unkeyed instantiations, Source::kVbmp only keyed ones.
VESKGRPX_API int BitBltAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                  int rows, int alpha, int key) {
    // Blit takes the key before the op, while the callers here pass it last.
    return Blit<Source::k16>(dst, src, columns, rows, key, AlphablendOp(alpha));
}

VESKGRPX_API int BitBltVBMPAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                      int rows, int alpha, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, AlphablendOp(alpha));
}

VESKGRPX_API int BitBltAlpha(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                             int alpha, int key) {
    // AlphaOp is all that sets this apart from BitBltAlphablend; the signatures match, so a mix-up
    // of the two still compiles.
    return Blit<Source::k16>(dst, src, columns, rows, key, AlphaOp(alpha));
}

VESKGRPX_API int BitBltVBMPAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int alpha, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, AlphaOp(alpha));
}

VESKGRPX_API int BitBltIndexAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, uint32_t indexColor, int alpha, int key) {
    // The op takes the colour before the alpha; both are integers that convert to each other, so a
    // swap would go unnoticed by the compiler.
    return Blit<Source::k16>(dst, src, columns, rows, key, IndexAlphablendOp(indexColor, alpha));
}

VESKGRPX_API int BitBltVBMPIndexAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, uint32_t indexColor, int alpha,
                                           int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, IndexAlphablendOp(indexColor, alpha));
}

VESKGRPX_API int BitBltColorAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, uint32_t color, int alpha, int weight, int key) {
    // Here alpha and weight are separate ints, passed on in the same order as in the signature.
    return Blit<Source::k16>(dst, src, columns, rows, key, ColorAlphablendOp(color, alpha, weight));
}

VESKGRPX_API int BitBltVBMPColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, uint32_t color, int alpha,
                                           int weight, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key,
                               ColorAlphablendOp(color, alpha, weight));
}

VESKGRPX_API int Fogblend(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                          uint32_t color, int strength, int key) {
    // FogOp gets a colour and a strength; no separate alpha is passed.
    return Blit<Source::k16>(dst, src, columns, rows, key, FogOp(color, strength));
}

VESKGRPX_API int VBMPFogblend(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                              uint32_t color, int strength, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, FogOp(color, strength));
}

VESKGRPX_API int BitBltVBMPPaletteAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int key) {
    // The op is built without parameters, since the caller gives no alpha. The palette tables used
    // by the wide loops hold an alpha table beside the pixel table, both indexed by the same
    // source byte. This function has no Source::k16 twin here.
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, PaletteAlphaOp{});
}
