// Grey scale, phasing (alpha that changes row by row across a band) and
// fading (full strength above a band, fading across it, nothing below it).

#include "Library/VeskGrpX/BlitOps.h"
#include "Library/VeskGrpX/VeskGrpX.h"

#include <algorithm>

using namespace veskgrpx;

namespace {

// Draws the rows of the source rectangle that lie above the band (source rows
// bandStart to bandStart + bandLength - 1) with `full`, then the rows inside
// the band with the forward phasing operation that `makePhase(phase, band,
// rows)` returns. Rows below the band are never drawn.
template <Source kKind, class FullOp, class MakePhase>
int Fading(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int key,
           int bandStart, int bandLength, const FullOp& full, MakePhase makePhase) {
    // An empty rectangle returns before AssertCall, so a zero or negative size is accepted as a
    // call that draws nothing.
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    // Checked once for the whole rectangle, before it is split: the rows below the band are
    // covered too, though no blit follows for them.
    AssertCall(dst, src, columns, rows, kKind, key);
    // The split moves the start rows, so it works on local copies; dst and src are const and the
    // caller's y values stay as they were.
    BlitSurface d = *dst;
    BlitSurface s = *src;
    // The band's end and the distances to it are taken in 64 bits, since bandStart + bandLength
    // may exceed the range of int, for example when a caller passes a very large bandStart to keep
    // the whole image above the band.
    const int64_t bandEnd = int64_t{bandStart} + bandLength;
    int64_t left = rows;
    // The band is placed in rows of the source image, not of the rectangle. With bandStart 10 and
    // bandLength 8, bandEnd is 18, and a rectangle whose source y is 18 or more has nothing to
    // draw.
    if (s.y >= bandEnd) {
        return 0;
    }
    if (s.y < bandStart) {
        // Rows from s.y up to bandStart, but no more than the rectangle has; that limit also makes
        // the cast to int fit. With y 5, 20 rows and a band of 8 rows from 10, above is min(20, 5)
        // = 5.
        const int above = static_cast<int>(std::min<int64_t>(left, int64_t{bandStart} - s.y));
        Blit<kKind>(&d, &s, columns, above, key, full);
        // Source and destination must advance by the same amount, or the band part would be drawn
        // shifted against the part above. In the example 15 rows are left and s.y is now 10, the
        // first row of the band.
        left -= above;
        s.y += above;
        d.y += above;
    }
    // left is 0 when the rectangle ends above the band. The test on bandLength stands here rather
    // than at the top so that a band of length 0 still gets its full-strength rows: it then acts
    // as a hard cut at bandStart.
    if (left <= 0 || bandLength <= 0) {
        return 0;
    }
    // At least 1 here, as s.y lies inside the band by now. In the example min(15, 8) = 8 rows are
    // drawn and the last 7 are dropped. A rectangle that starts inside the band, at y 13, skips
    // the part above and gets min(20, 5) = 5 rows with phase 13 - 10 = 3. Phase and row count are
    // known only at this point, which is why the caller hands over a function that builds the
    // operation and not the operation itself.
    const int inBand = static_cast<int>(std::min<int64_t>(left, bandEnd - s.y));
    return Blit<kKind>(&d, &s, columns, inBand, key,
                       makePhase(s.y - bandStart, bandLength, inBand));
}

// Shared by the forward and reverse entry points, which differ in the last argument alone. Unlike
// in Fading, the phase comes straight from the caller and does not depend on the source y.
template <Source kKind>
int Phasing(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int alpha,
            int key, int phase, int bandLength, bool reverse) {
    // Without a band nothing is drawn at all, whereas Fading with length 0 still draws the rows
    // above bandStart. The operation is therefore never built with a length below 1.
    if (bandLength <= 0) {
        return 0;
    }
    return Blit<kKind>(dst, src, columns, rows, key,
                       PhasingOp(alpha, phase, bandLength, rows, reverse));
}

// Phasing with a colour: the row count goes both to the blit and to the operation, and the two
// must agree.
template <Source kKind>
int PhasingColor(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                 uint32_t color, int alpha, int weight, int key, int phase, int bandLength) {
    if (bandLength <= 0) {
        return 0;
    }
    return Blit<kKind>(dst, src, columns, rows, key,
                       PhasingColorOp(color, alpha, weight, phase, bandLength, rows));
}

// The grey scale counterpart, with the same rule that a band length below 1 draws nothing.
template <Source kKind>
int PhasingGray(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int alpha,
                int key, int scale, int offset, int phase, int bandLength) {
    if (bandLength <= 0) {
        return 0;
    }
    return Blit<kKind>(dst, src, columns, rows, key,
                       PhasingGrayOp(alpha, scale, offset, phase, bandLength, rows));
}

// Both parts use the same alpha; the fixed false selects forward phasing, so there is no reverse
// form of fading here.
template <Source kKind>
int FadingAlpha(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int alpha,
                int key, int bandStart, int bandLength) {
    // The lambda holds references to this function's parameters. That is sound because Fading
    // calls it before returning and does not keep it.
    return Fading<kKind>(
        dst, src, columns, rows, key, bandStart, bandLength, AlphablendOp(alpha),
        [&](int phase, int band, int r) { return PhasingOp(alpha, phase, band, r, false); });
}

// Takes no alpha: 255 is passed for the rows above the band and for the band alike, so a change to
// one has to be made to the other.
template <Source kKind>
int FadingColor(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int key,
                uint32_t color, int weight, int bandStart, int bandLength) {
    return Fading<kKind>(dst, src, columns, rows, key, bandStart, bandLength,
                         ColorAlphablendOp(color, 255, weight), [&](int phase, int band, int r) {
                             return PhasingColorOp(color, 255, weight, phase, band, r);
                         });
}

// GrayScaleOp has no alpha argument, so the band's operation gets 255 to go with it.
template <Source kKind>
int FadingGray(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int key,
               int scale, int offset, int bandStart, int bandLength) {
    return Fading<kKind>(dst, src, columns, rows, key, bandStart, bandLength,
                         GrayScaleOp(scale, offset), [&](int phase, int band, int r) {
                             return PhasingGrayOp(255, scale, offset, phase, band, r);
                         });
}

}  // namespace

// No band is involved, so this goes straight to Blit. The key comes last here, while the phasing
// and fading grey scale calls take it before scale and offset; as all are int, a mixed-up order
// compiles without an error.
VESKGRPX_API int BitBltGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int scale, int offset, int key) {
    return Blit<Source::k16>(dst, src, columns, rows, key, GrayScaleOp(scale, offset));
}

VESKGRPX_API int BitBltVBMPGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int scale, int offset, int key) {
    return Blit<Source::kVbmp>(dst, src, columns, rows, key, GrayScaleOp(scale, offset));
}

VESKGRPX_API int BitBltPhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int alpha, int key, int phase,
                                         int bandLength) {
    return Phasing<Source::k16>(dst, src, columns, rows, alpha, key, phase, bandLength, false);
}

VESKGRPX_API int BitBltVBMPPhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                             int columns, int rows, int alpha, int key, int phase,
                                             int bandLength) {
    return Phasing<Source::kVbmp>(dst, src, columns, rows, alpha, key, phase, bandLength, false);
}

VESKGRPX_API int BitBltPhasingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                              int columns, int rows, uint32_t color, int alpha,
                                              int weight, int key, int phase, int bandLength) {
    return PhasingColor<Source::k16>(dst, src, columns, rows, color, alpha, weight, key, phase,
                                     bandLength);
}

VESKGRPX_API int BitBltVBMPPhasingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                  int columns, int rows, uint32_t color, int alpha,
                                                  int weight, int key, int phase, int bandLength) {
    return PhasingColor<Source::kVbmp>(dst, src, columns, rows, color, alpha, weight, key, phase,
                                       bandLength);
}

// Argument order is alpha, key, scale, offset, then the band, passed on unchanged to PhasingGray.
VESKGRPX_API int BitBltPhasingGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int alpha, int key, int scale, int offset,
                                        int phase, int bandLength) {
    return PhasingGray<Source::k16>(dst, src, columns, rows, alpha, key, scale, offset, phase,
                                    bandLength);
}

VESKGRPX_API int BitBltVBMPPhasingGrayScale(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int alpha, int key, int scale,
                                            int offset, int phase, int bandLength) {
    return PhasingGray<Source::kVbmp>(dst, src, columns, rows, alpha, key, scale, offset, phase,
                                      bandLength);
}

// Differs from BitBltPhasingAlphablend in the final true. PhasingColor and PhasingGray take no
// such flag, so reversal exists for plain alpha alone.
VESKGRPX_API int BitBltReversePhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                int columns, int rows, int alpha, int key,
                                                int phase, int bandLength) {
    return Phasing<Source::k16>(dst, src, columns, rows, alpha, key, phase, bandLength, true);
}

VESKGRPX_API int BitBltVBMPReversePhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                    int columns, int rows, int alpha, int key,
                                                    int phase, int bandLength) {
    return Phasing<Source::kVbmp>(dst, src, columns, rows, alpha, key, phase, bandLength, true);
}

// bandStart counts rows of the source image: with source y 40 and bandStart 50, the first ten rows
// are drawn at full strength. Moving the rectangle within the image thus leaves the fade at the
// same place in the picture.
VESKGRPX_API int BitBltFadingAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int alpha, int key, int bandStart,
                                        int bandLength) {
    return FadingAlpha<Source::k16>(dst, src, columns, rows, alpha, key, bandStart, bandLength);
}

VESKGRPX_API int BitBltVBMPFadingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int alpha, int key,
                                            int bandStart, int bandLength) {
    return FadingAlpha<Source::kVbmp>(dst, src, columns, rows, alpha, key, bandStart, bandLength);
}

// The key precedes the colour here, while the phasing colour calls take colour, alpha and weight
// first. Integer conversions would hide a swap.
VESKGRPX_API int BitBltFadingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                             int columns, int rows, int key, uint32_t color,
                                             int weight, int bandStart, int bandLength) {
    return FadingColor<Source::k16>(dst, src, columns, rows, key, color, weight, bandStart,
                                    bandLength);
}

VESKGRPX_API int BitBltVBMPFadingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                 int columns, int rows, int key, uint32_t color,
                                                 int weight, int bandStart, int bandLength) {
    return FadingColor<Source::kVbmp>(dst, src, columns, rows, key, color, weight, bandStart,
                                      bandLength);
}

VESKGRPX_API int BitBltFadingGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, int key, int scale, int offset, int bandStart,
                                       int bandLength) {
    return FadingGray<Source::k16>(dst, src, columns, rows, key, scale, offset, bandStart,
                                   bandLength);
}

VESKGRPX_API int BitBltVBMPFadingGrayScale(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, int key, int scale, int offset,
                                           int bandStart, int bandLength) {
    return FadingGray<Source::kVbmp>(dst, src, columns, rows, key, scale, offset, bandStart,
                                     bandLength);
}
