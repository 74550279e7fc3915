// Additive, multiplicative and screen blends, each plain, with the source
// scaled by an alpha first, and with the source tinted toward a colour first.

#include "Library/VeskGrpX/BlitOps.h"
#include "Library/VeskGrpX/VeskGrpX.h"

using namespace veskgrpx;

// Add, multiply and screen follow one pattern: a plain op without parameters, one built from an
// alpha, and one built from a colour and a weight, each for both source kinds. Every function
// passes its op to Blit and returns Blit's result. An op type must also be in
// VESKGRPX_FOR_EACH_OP, the list from which the AVX2 and AVX-512 loops are instantiated for each
// op.
VESKGRPX_API int BitBltAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key) {
    // The plain op carries no values, so the same empty object serves every call.
    return Blit<Source::k16>(dst, src, columns, rows, key, AddOp{});
}

VESKGRPX_API int BitBltVBMPAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                    int rows, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, AddOp{});
}

// The alpha comes after the key here, the reverse of BitBltAlphablend. Ending the arguments with
// 0, 128 means key 0 and alpha 128 here, but alpha 0 and key 128 there. Both are ints, so the
// compiler accepts either order.
VESKGRPX_API int BitBltAddblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key, int alpha) {
    return Blit<Source::k16>(dst, src, columns, rows, key, AddAlphaOp(alpha));
}

VESKGRPX_API int BitBltVBMPAddblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int key, int alpha) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, AddAlphaOp(alpha));
}

// The colour forms put the key last again, after the weight: ending with 128, 0 means weight 128
// and key 0.
VESKGRPX_API int BitBltColorAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, uint32_t color, int weight, int key) {
    return Blit<Source::k16>(dst, src, columns, rows, key, ColorAddOp(color, weight));
}

VESKGRPX_API int BitBltVBMPColorAddblend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, uint32_t color, int weight,
                                         int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, ColorAddOp(color, weight));
}

VESKGRPX_API int BitBltMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key) {
    // MulOp takes the place of AddOp; surfaces, size and key travel as in the additive form.
    return Blit<Source::k16>(dst, src, columns, rows, key, MulOp{});
}

VESKGRPX_API int BitBltVBMPMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                    int rows, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, MulOp{});
}

// Key before alpha, as in BitBltAddblendAlpha; keep the order when adding a form, since callers
// pass these by position.
VESKGRPX_API int BitBltMulblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key, int alpha) {
    return Blit<Source::k16>(dst, src, columns, rows, key, MulAlphaOp(alpha));
}

VESKGRPX_API int BitBltVBMPMulblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int key, int alpha) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, MulAlphaOp(alpha));
}

VESKGRPX_API int BitBltColorMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, uint32_t color, int weight, int key) {
    // The weight goes into the op and the key to Blit, so a swap of these two ints would change
    // both the tint and the key.
    return Blit<Source::k16>(dst, src, columns, rows, key, ColorMulOp(color, weight));
}

VESKGRPX_API int BitBltVBMPColorMulblend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, uint32_t color, int weight,
                                         int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, ColorMulOp(color, weight));
}

VESKGRPX_API int BitBltScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                   int rows, int key) {
    // ScreenOp is likewise built without parameters; only the key varies between calls on the same
    // surfaces and size.
    return Blit<Source::k16>(dst, src, columns, rows, key, ScreenOp{});
}

VESKGRPX_API int BitBltVBMPScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, ScreenOp{});
}

VESKGRPX_API int BitBltScreenblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int key, int alpha) {
    // Only the alpha reaches the op; the key goes to Blit as its own argument, although the two
    // stand side by side in the signature.
    return Blit<Source::k16>(dst, src, columns, rows, key, ScreenAlphaOp(alpha));
}

VESKGRPX_API int BitBltVBMPScreenblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int key, int alpha) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, ScreenAlphaOp(alpha));
}

VESKGRPX_API int BitBltColorScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, uint32_t color, int weight, int key) {
    return Blit<Source::k16>(dst, src, columns, rows, key, ColorScreenOp(color, weight));
}

VESKGRPX_API int BitBltVBMPColorScreenblend(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, uint32_t color, int weight,
                                            int key) {
    // Same op as the Source::k16 form, so a change to ColorScreenOp affects both source kinds.
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, ColorScreenOp(color, weight));
}
