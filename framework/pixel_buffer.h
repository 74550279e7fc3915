#pragma once
// PixelBuffer: the pixels of one picture of the picture bank, an 8-bit
// palette image or a 16-bit 5-5-5 image, rows top-down, and the raster
// dispatch that draws a rectangle of it into a memory DIB in the mode that
// its draw-flag word selects, through the blitter library or the layer's own
// row copies.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/mem_dib.h"
#include "platform/mapped_file.h"

// One palette entry of an 8-bit picture: red, green, blue and an alpha of
// 0-128 (128 opaque).
struct PaletteEntry {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};
static_assert(sizeof(PaletteEntry) == 4);

struct PixelBuffer {
    // 40-byte information header (bit depth at byte 14); an 8-bit picture's
    // 256 palette entries follow it. Never owned: it belongs to the picture
    // archive or the caller.
    std::uint8_t* header = nullptr;
    // First pixel row: the buffer's own copy, borrowed from the caller, or
    // where it lies in the read-only mapping of a picture archive (a write
    // there faults: nothing draws into a picture).
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    // Bytes per row: 4-byte padded rows, except 8-bit rows of exactly width
    // bytes.
    int stride = 0;
    // Used by the next blit.
    std::uint32_t drawFlags = 0;

    PixelBuffer() = default;
    ~PixelBuffer() { Free(); }
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Whether the pixels are the buffer's own copy.
    bool OwnsBits() const { return ownedBits_ != nullptr; }
    // The file mapping the pixels lie in; null for copied or borrowed ones.
    const platform::MappedFile* Mapping() const { return mapping_.get(); }
    // Forgets everything; owned pixels are freed.
    void Clear();
    // Frees what the buffer owns; bits, header and sizes become 0.
    void Free();
    // Takes |header| (not owned) and width x height pixels: |source| itself
    // when copy is false (borrowed), else a new owned copy of it (or
    // uninitialised pixels when source is null). 0 for a missing header, a
    // negative size or when memory runs out; the buffer then holds no bits.
    int Create(std::uint8_t* header, int width, int height, std::uint8_t* source, bool copy);
    // Takes |header| (not owned) and width x height pixels that lie in the
    // |length| bytes of |file| from |offset| on (the picture's entry), read
    // where they lie: no copy, the buffer keeps the mapping for as long as
    // it holds them. 0 as Create, and for rows that need more than |length|
    // bytes or bytes that are not all in the file; the buffer then holds no
    // bits. Nothing guards the mapping's bytes past the entry, so the entry
    // bounds the picture, not the file.
    int CreateMapped(std::uint8_t* header, int width, int height,
                     std::shared_ptr<const platform::MappedFile> file, std::size_t offset,
                     std::size_t length);
    // The bytes of the file the pixels were given (their entry); empty for
    // copied or borrowed pixels.
    std::span<const std::uint8_t> MappedBytes() const { return mappedBytes_; }

    // Bits per pixel from the header; 0 without one.
    int Depth() const;
    // The palette of an 8-bit picture; null for other depths.
    const PaletteEntry* Palette() const;
    // The address of pixel (x, y); null outside the picture.
    const std::uint8_t* PixelAddress(int x, int y) const;
    // The same for a writer of copied or borrowed pixels; null as well for
    // pixels read where they lie in a mapped archive, which nothing writes.
    std::uint8_t* WritablePixelAddress(int x, int y);

    // Recreates |dib| as a copy of the whole picture (8-bit: palette channels
    // cut to their top five bits). Null when the DIB cannot be made.
    CMemDIB* CopyToMemDIB(CMemDIB& dib);
    // Recreates |dib| at the rectangle's size and fills it from (sx, sy)
    // with the current draw flags. Null when the DIB cannot be made.
    CMemDIB* CopyRectToMemDIB(CMemDIB& dib, int sx, int sy, int width, int height);
    // Copies an 8-bit picture's palette into the DIB's colour table.
    void CopyPaletteTo(CMemDIB& dib) const;

    // Draw the rectangle (sx, sy, width, height) of the picture at (dx, dy)
    // of the DIB. The destination rectangle must lie inside the DIB and the
    // source rectangle inside the picture; otherwise nothing is drawn and
    // the result is 0. Pairs of depths that have no drawing (a 16-bit
    // picture into an 8-bit DIB, anything into 1-, 4- or 24-bit DIBs but an
    // 8-bit copy into 8 bits) also answer 0.
    // BlitOpaque draws without a colour key; 0 also when the mode draws
    // nothing.
    int BlitOpaque(CMemDIB& dib, int dx, int dy, int width, int height, int sx, int sy);
    // BlitKeyed treats 16-bit black and palette index 0 as transparent.
    int BlitKeyed(CMemDIB& dib, int dx, int dy, int width, int height, int sx, int sy);
    // An outline around the picture's opaque shape (16-bit DIBs only).
    void DrawOutline(CMemDIB& dib, int dx, int dy, int width, int height, int sx, int sy, int alpha,
                     std::uint32_t color, int mode);
    // 8-bit picture over a 16-bit DIB: destination pixels under a non-zero
    // index become 0.
    void CutOut(CMemDIB& dib, int dx, int dy, int width, int height, int sx, int sy);

private:
    // Takes the header and sizes of a picture; false (and nothing taken) for
    // a missing header, a negative size or a depth without rows.
    bool SetShape(std::uint8_t* newHeader, int newWidth, int newHeight);

    std::unique_ptr<std::uint8_t[]> ownedBits_;
    std::shared_ptr<const platform::MappedFile> mapping_;
    std::span<const std::uint8_t> mappedBytes_;
};

// Every blit asks these: defined here so that the blit paths compile them in.
inline int PixelBuffer::Depth() const {
    if (header == nullptr) {
        return 0;
    }
    std::uint16_t depth;
    std::memcpy(&depth, header + 14, 2);
    return depth;
}

inline const std::uint8_t* PixelBuffer::PixelAddress(int x, int y) const {
    if (bits == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return nullptr;
    }
    return bits + static_cast<std::ptrdiff_t>(y) * stride +
           (static_cast<std::ptrdiff_t>(x) * Depth() + 7) / 8;
}

// Blitter-library descriptors of one side of a blit.
inline BlitSurface MakeDestSurface(CMemDIB& dib, int x, int y) {
    return {dib.GetHeader(),
            dib.GetWidth(),
            dib.GetHeight(),
            dib.GetBits(),
            dib.IsTopDown() ? 1 : 0,
            x,
            y};
}

inline BlitSurface MakeSourceSurface(const PixelBuffer& buffer, int x, int y) {
    return {buffer.header, buffer.width, buffer.height, buffer.bits, 1, x, y};
}
