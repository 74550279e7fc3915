/*
 * Creates, copies, fills and frees bitmaps in memory and counts their holders. Create and
 * CreateFromHeader check the request, build the header block and pixel buffer in locals, and
 * change the object only once nothing more can fail, so a refused call leaves the old image in
 * place. CopyFrom goes through CreateFromHeader. Pixels are reached through bits_, which points
 * either into ownedBits_ or at memory the caller keeps, as ownsBits_ tells.
 */
#include "framework/mem_dib.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "framework/dib_color.h"
#include "platform/diagnostics.h"

namespace {

class DiagnosticDibMessages : public IDibMessages {
public:
    void Show(const std::string& text) override { platform::ReportError("dib", text); }
};

}  // namespace

// The fallback sink is a function-local static, built on the first call, so the returned reference
// outlives the call.
template <>
IDibMessages& platform::Service<IDibMessages>::Null() {
    static DiagnosticDibMessages messages;
    return messages;
}

void ShowMemDibMessage(const std::string& text) {
    platform::Service<IDibMessages>::Get().Show(text);
}

bool IsDibDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24;
}

std::uint32_t DibColorCount(const BitmapInfoHeader& info) {
    // Shifting a 32-bit 1 by 32 or more is undefined, so these depths return before the shift.
    if (info.bitCount >= 32) {
        return 0xFFFFFFFFu;
    }
    const std::uint32_t full = 1u << info.bitCount;
    // At 8 bits a clrUsed of 16 gives 16, while 0 or 300 gives the full 256.
    if (info.size == 40 && info.clrUsed != 0 && info.clrUsed < full) {
        return info.clrUsed;
    }
    return full;
}

// The count starts at 0, so a holder must call AddRef before its Release can delete the DIB.
CMemDIB::CMemDIB()
    : bits_(nullptr),
      ownsBits_(false),
      topDown_(false),
      refCount_(0),
      width_(0),
      height_(0),
      depth_(0),
      drawFlags_(0),
      valid_{0, 0, 0, 0} {}

CMemDIB::~CMemDIB() = default;

// Borrowed bits are let go, not freed. The reference count, draw flags and row order stay; the
// next create sets the row order again.
void CMemDIB::Clear() {
    ownedBits_.reset();
    bits_ = nullptr;
    ownsBits_ = false;
    header_.reset();
    width_ = 0;
    height_ = 0;
    depth_ = 0;
    valid_ = {0, 0, 0, 0};
}

int CMemDIB::AddRef() {
    return ++refCount_;
}

int CMemDIB::Release() {
    // The count is kept in a local because refCount_ can no longer be read after the delete.
    const int count = --refCount_;
    if (count == 0) {
        delete this;
    }
    return count;
}

// Here a negative height means top-down, the reverse of Create's parameter: Create with 480 passes
// -480, which gives topDown_ true and height_ 480.
void CMemDIB::InstallHeader(std::unique_ptr<DibHeader> header, int depth, int width, int height) {
    header_ = std::move(header);
    topDown_ = height < 0;
    width_ = width;
    height_ = std::abs(height);
    depth_ = depth;
    valid_ = {0, 0, width_, height_};
}

// For borrowed bits |owned| stays empty, so the caller's move into ownedBits_ then just frees the
// old buffer.
bool CMemDIB::InstallBits(std::uint8_t* source, bool copy, std::size_t size,
                          std::unique_ptr<std::uint8_t[]>& owned) {
    if (!copy) {
        return true;
    }
    // A new bitmap starts cleared: whatever its maker leaves unpainted
    // reads as black, never as what the memory held before.
    owned.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]());
    if (!owned) {
        return false;
    }
    if (source != nullptr) {
        std::memcpy(owned.get(), source, size);
    }
    return true;
}

bool CMemDIB::Create(int depth, int width, int height, std::uint8_t* source, bool copy) {
    if (!IsDibDepth(depth) || width < 0 || width > kMaxSide || height < -kMaxSide ||
        height > kMaxSide) {
        return false;
    }
    std::unique_ptr<DibHeader> header(new (std::nothrow) DibHeader{});
    if (!header) {
        return false;
    }
    const int rows = std::abs(height);
    header->info.size = 40;
    header->info.width = width;
    header->info.height = rows;
    header->info.planes = 1;
    header->info.bitCount = static_cast<std::uint16_t>(depth);

    std::unique_ptr<std::uint8_t[]> owned;
    // The product is taken in size_t: 32767 pixels at 24 bits make rows of 98304 bytes, and 32767
    // such rows exceed a 32-bit int.
    const std::size_t size = static_cast<std::size_t>(DibRowLength(width, depth)) * rows;
    if (!InstallBits(source, copy, size, owned)) {
        return false;
    }
    // A positive height asks for top-down rows.
    InstallHeader(std::move(header), depth, width, -height);
    // The old buffer is freed only here, after InstallBits has copied |source|, so with copy set
    // |source| may point into this DIB's own bits.
    ownedBits_ = std::move(owned);
    ownsBits_ = copy;
    bits_ = copy ? ownedBits_.get() : source;
    return true;
}

bool CMemDIB::CreateFromHeader(const DibHeader& source, std::uint8_t* bits, bool copy) {
    const BitmapInfoHeader& info = source.info;
    if (!IsDibDepth(info.bitCount) || info.width < 0 || info.width > kMaxSide ||
        info.height < -kMaxSide || info.height > kMaxSide) {
        return false;
    }
    std::unique_ptr<DibHeader> header(new (std::nothrow) DibHeader{});
    if (!header) {
        return false;
    }
    std::uint32_t colors = DibColorCount(info);
    // Counts above 256 mean there is no colour table to copy; the limit also keeps the copy within
    // 256 entries.
    if (colors > 256) {
        colors = 0;
    }
    header->info = info;
    // The stored height is positive whatever the row order, which is kept in topDown_ alone.
    header->info.height = std::abs(info.height);
    std::memcpy(header->colors, source.colors, colors * sizeof(RgbQuad));

    const int depth = info.bitCount;
    std::unique_ptr<std::uint8_t[]> owned;
    const std::size_t size =
        static_cast<std::size_t>(DibRowLength(info.width, depth)) * std::abs(info.height);
    if (!InstallBits(bits, copy, size, owned)) {
        return false;
    }
    InstallHeader(std::move(header), depth, info.width, info.height);
    ownedBits_ = std::move(owned);
    ownsBits_ = copy;
    bits_ = copy ? ownedBits_.get() : bits;
    return true;
}

bool CMemDIB::CopyFrom(const CMemDIB& other) {
    if (&other == this) {
        return true;
    }
    if (other.header_ == nullptr) {
        Clear();
        return true;
    }
    if (!CreateFromHeader(*other.header_, other.bits_, true)) {
        return false;
    }
    // The stored header height has lost its sign, so CreateFromHeader made this DIB bottom-up;
    // without this line a top-down source would come out upside down.
    topDown_ = other.topDown_;
    return true;
}

std::size_t CMemDIB::GetImageSize() const {
    return static_cast<std::size_t>(GetRowLength()) * static_cast<std::size_t>(height_);
}

int CMemDIB::GetPaletteSize() const {
    if (header_ == nullptr) {
        return 0;
    }
    const std::uint32_t count = DibColorCount(header_->info);
    return count <= 256 ? static_cast<int>(count) : 0;
}

void CMemDIB::Fill(std::uint32_t value) {
    if (bits_ == nullptr) {
        return;
    }
    const std::size_t size = GetImageSize();
    switch (depth_) {
        case 1:
        case 8:
            std::memset(bits_, static_cast<int>(value & 0xFF), size);
            break;
        case 4:
            // Each byte holds two pixels, so the index goes into both halves: 5 becomes 0x55.
            std::memset(bits_, static_cast<int>((value & 0xF) * 0x11), size);
            break;
        case 16: {
            // Each 8-bit channel keeps its top 5 bits, red highest: pure red, 255, becomes 31 <<
            // 10, or 0x7C00.
            const std::uint16_t pixel =
                static_cast<std::uint16_t>((ColorRed(value) >> 3) << 10 |
                                           (ColorGreen(value) >> 3) << 5 | ColorBlue(value) >> 3);
            const int rowLength = GetRowLength();
            for (int y = 0; y < height_; ++y) {
                std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * rowLength;
                for (int x = 0; x < width_; ++x) {
                    StoreU16(row + 2 * x, pixel);
                }
            }
            break;
        }
        case 24: {
            const int rowLength = GetRowLength();
            for (int y = 0; y < height_; ++y) {
                std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * rowLength;
                for (int x = 0; x < width_; ++x) {
                    // Pixels are stored blue first, while the colour value has red in its lowest
                    // byte. Row padding is left untouched.
                    row[3 * x] = ColorBlue(value);
                    row[3 * x + 1] = ColorGreen(value);
                    row[3 * x + 2] = ColorRed(value);
                }
            }
            break;
        }
        default:
            break;
    }
}
