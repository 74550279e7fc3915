#pragma once
// CMemDIB: a device-independent bitmap in memory, the drawing surface of the
// whole game (the screen back buffer, sprite pictures, text rendering,
// screenshots). Rows of 1, 4, 8, 16 (5-5-5) or 24 bits per pixel, kept
// top-down or bottom-up, with a colour table at 8 bits or less.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

#include "framework/bitmap_info.h"
#include "framework/row_kernels.h"
#include "platform/service.h"

struct BlitSurface;
struct PixelBuffer;

// Left, top, right, bottom; right and bottom exclusive.
struct DibRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Tells the player that a picture file could not be saved. The application
// installs its message box; with none installed the text goes to the
// diagnostics channel.
class IDibMessages {
public:
    virtual ~IDibMessages() = default;
    virtual void Show(const std::string& text) = 0;
};
template <>
IDibMessages& platform::Service<IDibMessages>::Null();
void ShowMemDibMessage(const std::string& text);

// Bytes per row: rows are padded to a multiple of 4 bytes.
inline int DibRowLength(int width, int depth) {
    return ((width * depth + 7) / 8 + 3) & ~3;
}

class CMemDIB {
public:
    // Largest width and height a DIB takes.
    static constexpr int kMaxSide = 32767;

    CMemDIB();
    virtual ~CMemDIB();
    CMemDIB(const CMemDIB&) = delete;
    CMemDIB& operator=(const CMemDIB&) = delete;

    // Makes a DIB of |depth| bits (1, 4, 8, 16 or 24), |width| pixels and
    // |height| rows: a positive height makes it top-down, a negative one
    // bottom-up. The colour table (depth 8 or less) is left for the caller.
    // copy: new owned bits, filled from |source| when it is given and
    // cleared to 0 when not; else |source| is used in place and stays the
    // caller's. False for an unsupported depth, a side outside
    // 0..kMaxSide, or when memory runs out; the DIB then keeps what it held.
    bool Create(int depth, int width, int height, std::uint8_t* source, bool copy);

    // Makes a DIB from a header and its colour table; a negative header
    // height makes it top-down. Bits are copied or borrowed as in Create.
    bool CreateFromHeader(const DibHeader& header, std::uint8_t* bits, bool copy);

    // Makes this DIB a copy of |other|: header, colour table, bits and row
    // order.
    bool CopyFrom(const CMemDIB& other);

    // Fills the whole image: an index at 1, 4 and 8 bits, a colour value at
    // 16 and 24 bits.
    void Fill(std::uint32_t value);

    // Frees everything; the object can be created again.
    void Clear();

    // Holders raise the count while they keep the DIB (heap-allocated DIBs
    // only); the release that brings it to exactly 0 deletes the DIB. A DIB
    // whose count is still 0 is not deleted by a release.
    int AddRef();
    int Release();
    int GetRefCount() const { return refCount_; }

    // The address of pixel (x, y), image coordinates; null outside the
    // valid rectangle.
    std::uint8_t* GetPixelAddress(int x, int y);
    const std::uint8_t* GetPixelAddress(int x, int y) const;

    // The address of (x, y) when the whole rectangle of |width| pixels and
    // |rows| rows from there lies inside the valid rectangle, else null.
    // *step receives the signed distance to the next image row below.
    std::uint8_t* GetRowAddress(int x, int y, int width, int rows, std::ptrdiff_t* step);
    const std::uint8_t* GetRowAddress(int x, int y, int width, int rows,
                                      std::ptrdiff_t* step) const;
    // Whether GetRowAddress gives an address for the rectangle.
    bool HoldsRect(int x, int y, int width, int rows) const;

    std::size_t GetImageSize() const;
    int GetPaletteSize() const;
    int GetRowLength() const { return DibRowLength(width_, depth_); }

    // Drawing primitives. Colours are colour values (red in byte 0).
    std::uint32_t ToNativeColor(std::uint32_t color) const;
    std::uint32_t MatchColorIndex(std::uint32_t color) const;
    void SetPixel(int x, int y, std::uint32_t pixel);
    void HLine(int x1, int x2, int y, std::uint32_t color);
    void VLine(int y1, int y2, int x, std::uint32_t color);
    void Line(int x1, int y1, int x2, int y2, std::uint32_t color);
    // 16-bit DIBs only (nothing on other depths); clipped to the DIB.
    void FillRow16(int x1, int x2, int y, std::uint32_t color);
    void VLine16(int y1, int y2, int x, std::uint32_t color);
    void FillRect16(int x, int y, int width, int height, std::uint32_t color);
    void StippleRect16(int x, int y, int width, int height, std::uint32_t color);
    void FrameRect16(int x, int y, int width, int height, std::uint32_t color);
    // Repeats a picture over |area| from its top-left corner, drawing only
    // inside |clip|.
    void TileBuffer(PixelBuffer& picture, const DibRect& area, const DibRect& clip);

    // Blits a rectangle of this DIB into |dst| at (dx, dy), honouring this
    // DIB's draw-flag word; source pixels equal to |key| (-1: none) are
    // skipped. 0 when the pair of depths or the mode has no drawing or when
    // the destination rectangle leaves |dst|; 1 without drawing when the
    // source rectangle leaves this DIB; else 1.
    int BlitTo(CMemDIB& dst, int dx, int dy, int width, int height, int sx, int sy,
               std::int32_t key);
    // The blitter-library path of BlitTo for 16-bit pairs: 1 when it drew.
    int BlitFast(CMemDIB& dst, int dx, int dy, int width, int height, int sx, int sy,
                 std::int32_t key);
    // The row kernel for a blit from this DIB; sets params->level.
    RowKernel SelectRowKernel(int dstDepth, int srcDepth, RowKernelParams* params) const;
    // Lays a colour over the part of the rectangle inside this 16-bit DIB
    // with the given alpha (0-255).
    void AlphaFillRect(int x, int y, int width, int height, std::uint32_t color, int alpha);
    // Descriptors for a blit between |other| (first, at x1, y1) and this DIB
    // (second, at x2, y2).
    void GetBlitDescriptors(BlitSurface* first, BlitSurface* second, CMemDIB& other, int x1, int y1,
                            int x2, int y2);

    // BMP files. LoadFromFile and Read refuse malformed files and leave the
    // DIB unchanged; SaveToFile reports failures through the message sink.
    [[nodiscard]] virtual bool LoadFromFile(const std::filesystem::path& path);
    [[nodiscard]] virtual bool Read(std::istream& in);
    virtual bool Write(std::ostream& out);
    [[nodiscard]] virtual bool SaveToFile(const std::filesystem::path& path);
    virtual bool WriteHeaders(std::ostream& out);
    virtual bool WriteBits(std::ostream& out);
    // Allocates and reads |byteCount| bytes of pixel rows.
    virtual bool ReadBits(std::istream& in, std::size_t byteCount,
                          std::unique_ptr<std::uint8_t[]>& bits);

    std::uint8_t* GetBits() { return bits_; }
    const std::uint8_t* GetBits() const { return bits_; }
    // Null before the first create.
    DibHeader* GetHeader() { return header_.get(); }
    const DibHeader* GetHeader() const { return header_.get(); }
    bool OwnsBits() const { return ownsBits_; }
    bool IsTopDown() const { return topDown_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetDepth() const { return depth_; }
    const DibRect& GetValidRect() const { return valid_; }
    std::uint32_t GetDrawFlags() const { return drawFlags_; }
    void SetDrawFlags(std::uint32_t flags) { drawFlags_ = flags; }

private:
    // Installs a new header block for |width| x |height| (sign: row order)
    // and the given depth.
    void InstallHeader(std::unique_ptr<DibHeader> header, int depth, int width, int height);
    bool InstallBits(std::uint8_t* source, bool copy, std::size_t size,
                     std::unique_ptr<std::uint8_t[]>& owned);
    std::ptrdiff_t RowOffset(int y) const;

    std::uint8_t* bits_;
    std::unique_ptr<std::uint8_t[]> ownedBits_;
    bool ownsBits_;
    std::unique_ptr<DibHeader> header_;
    bool topDown_;
    std::int16_t refCount_;
    int width_;
    int height_;
    int depth_;
    std::uint32_t drawFlags_;
    DibRect valid_;
};

// The address helpers run for every blit of every sprite: defined here so
// that the blit paths compile them in.
inline std::ptrdiff_t CMemDIB::RowOffset(int y) const {
    const int row = topDown_ ? y - valid_.top : valid_.bottom - 1 - y;
    return static_cast<std::ptrdiff_t>(row) * DibRowLength(valid_.right - valid_.left, depth_);
}

inline const std::uint8_t* CMemDIB::GetPixelAddress(int x, int y) const {
    if (bits_ == nullptr || x < valid_.left || x >= valid_.right || y < valid_.top ||
        y >= valid_.bottom) {
        return nullptr;
    }
    return bits_ + RowOffset(y) + static_cast<std::ptrdiff_t>(x - valid_.left) * depth_ / 8;
}

inline std::uint8_t* CMemDIB::GetPixelAddress(int x, int y) {
    return const_cast<std::uint8_t*>(std::as_const(*this).GetPixelAddress(x, y));
}

inline bool CMemDIB::HoldsRect(int x, int y, int width, int rows) const {
    // The whole rectangle must lie inside, not only its first pixel; and
    // the first pixel too when the rectangle is empty.
    return bits_ != nullptr && width >= 0 && rows >= 0 && x >= valid_.left && y >= valid_.top &&
           x < valid_.right && y < valid_.bottom &&
           static_cast<long long>(x) + width <= valid_.right &&
           static_cast<long long>(y) + rows <= valid_.bottom;
}

inline const std::uint8_t* CMemDIB::GetRowAddress(int x, int y, int width, int rows,
                                                  std::ptrdiff_t* step) const {
    if (!HoldsRect(x, y, width, rows)) {
        return nullptr;
    }
    const std::ptrdiff_t length = DibRowLength(valid_.right - valid_.left, depth_);
    *step = topDown_ ? length : -length;
    return bits_ + RowOffset(y) + static_cast<std::ptrdiff_t>(x - valid_.left) * depth_ / 8;
}

inline std::uint8_t* CMemDIB::GetRowAddress(int x, int y, int width, int rows,
                                            std::ptrdiff_t* step) {
    return const_cast<std::uint8_t*>(std::as_const(*this).GetRowAddress(x, y, width, rows, step));
}

// Whether a DIB of this depth exists (1, 4, 8, 16, 24).
bool IsDibDepth(int depth);

// Colour count of a header: a non-zero colours-used field below 2^depth,
// else 2^depth. Depths above 8 count 2^depth (no colour table).
std::uint32_t DibColorCount(const BitmapInfoHeader& info);
