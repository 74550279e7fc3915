/*
 * Gives a picture its pixels from one of three sources (an owned copy, memory borrowed from the
 * caller, or a mapped file) and copies pictures out to memory DIBs. Both ways of filling a buffer
 * free the old contents first and then let SetShape check the header and work out the row size, on
 * which the byte counts depend. The 8-bit copies also translate the palette, since a DIB's colour
 * table orders its channels differently.
 */
#include "framework/pixel_buffer.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "framework/mem_dib.h"

void PixelBuffer::Clear() {
    Free();
    drawFlags = 0;
}

// The draw flags survive this, and so survive a new Create; only Clear resets them.
void PixelBuffer::Free() {
    ownedBits_.reset();
    bits = nullptr;
    mapping_.reset();
    mappedBytes_ = {};
    header = nullptr;
    stride = 0;
    height = 0;
    width = 0;
}

const PaletteEntry* PixelBuffer::Palette() const {
    if (Depth() != 8) {
        return nullptr;
    }
    return reinterpret_cast<const PaletteEntry*>(header + 40);
}

bool PixelBuffer::SetShape(std::uint8_t* newHeader, int newWidth, int newHeight) {
    if (newHeader == nullptr || newWidth < 0 || newHeight < 0) {
        return false;
    }
    // Depth() reads the header, so it is set before the checks and taken back if they fail.
    header = newHeader;
    const int depth = Depth();
    // A 16-bit row of 5 pixels takes (80 + 31) / 32 * 4 = 12 bytes, an 8-bit one just 5. The
    // 64-bit sum lets an oversized row be caught instead of overflowing.
    const long long rowBytes =
        depth == 8 ? newWidth : (static_cast<long long>(depth) * newWidth + 31) / 32 * 4;
    if (depth == 0 || rowBytes > INT_MAX) {
        header = nullptr;
        return false;
    }
    width = newWidth;
    height = newHeight;
    stride = static_cast<int>(rowBytes);
    return true;
}

int PixelBuffer::Create(std::uint8_t* newHeader, int newWidth, int newHeight, std::uint8_t* source,
                        bool copy) {
    Free();
    if (!SetShape(newHeader, newWidth, newHeight)) {
        return 0;
    }
    // Borrowed pixels must outlive their use here, and a source to be copied must hold stride *
    // height bytes.
    if (!copy) {
        bits = source;
        return 1;
    }
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    ownedBits_.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    bits = ownedBits_.get();
    if (bits == nullptr) {
        return 0;
    }
    if (source != nullptr) {
        std::memcpy(bits, source, size);
    }
    return 1;
}

int PixelBuffer::CreateMapped(std::uint8_t* newHeader, int newWidth, int newHeight,
                              std::shared_ptr<const platform::MappedFile> file, std::size_t offset,
                              std::size_t length) {
    Free();
    if (file == nullptr || !SetShape(newHeader, newWidth, newHeight)) {
        return 0;
    }
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // Testing the offset first keeps the subtraction from wrapping. In a file of 100 bytes, offset
    // 90 with length 20 is refused because only 10 bytes remain.
    if (offset > file->size() || length > file->size() - offset || size > length) {
        // SetShape has already taken the header and sizes, so they are dropped again.
        Free();
        return 0;
    }
    mappedBytes_ = {file->data() + offset, length};
    // The mapping is read-only; the pointer is not const only because
    // copied and borrowed pictures share the field.
    bits = const_cast<std::uint8_t*>(file->data() + offset);
    mapping_ = std::move(file);
    return 1;
}

std::uint8_t* PixelBuffer::WritablePixelAddress(int x, int y) {
    if (mapping_ != nullptr) {
        return nullptr;
    }
    // The cast is sound because pixels outside a mapping came to Create through a non-const
    // pointer or were allocated there.
    return const_cast<std::uint8_t*>(std::as_const(*this).PixelAddress(x, y));
}

namespace {

// The DIB colour table of an 8-bit picture's copy: channels cut to their top
// five bits, the fourth byte 0.
void CopyMaskedPalette(const PixelBuffer& buffer, CMemDIB& dib) {
    // Callers must have checked for 8 bits: the palette is null at other depths and is not tested
    // here.
    const PaletteEntry* palette = buffer.Palette();
    RgbQuad* table = dib.GetHeader()->colors;
    for (int i = 0; i < 256; ++i) {
        table[i].red = palette[i].red & 0xF8;
        table[i].green = palette[i].green & 0xF8;
        table[i].blue = palette[i].blue & 0xF8;
        table[i].reserved = 0;
    }
}

}  // namespace

CMemDIB* PixelBuffer::CopyToMemDIB(CMemDIB& dib) {
    const int depth = Depth();
    if (depth != 8) {
        return dib.Create(depth, width, height, bits, true) ? &dib : nullptr;
    }
    if (!dib.Create(8, width, height, nullptr, true)) {
        return nullptr;
    }
    CopyMaskedPalette(*this, dib);
    // The flags are set aside so that the copy is a plain one whatever mode the next draw has
    // selected.
    const std::uint32_t saved = drawFlags;
    drawFlags = 0;
    BlitOpaque(dib, 0, 0, width, height, 0, 0);
    drawFlags = saved;
    return &dib;
}

CMemDIB* PixelBuffer::CopyRectToMemDIB(CMemDIB& dib, int sx, int sy, int rectWidth,
                                       int rectHeight) {
    const int depth = Depth();
    if (!dib.Create(depth, rectWidth, rectHeight, nullptr, true)) {
        return nullptr;
    }
    if (depth == 8) {
        CopyMaskedPalette(*this, dib);
    }
    BlitOpaque(dib, 0, 0, rectWidth, rectHeight, sx, sy);
    return &dib;
}

void PixelBuffer::CopyPaletteTo(CMemDIB& dib) const {
    const PaletteEntry* palette = Palette();
    if (palette == nullptr || dib.GetHeader() == nullptr) {
        return;
    }
    RgbQuad* table = dib.GetHeader()->colors;
    for (int i = 0; i < 256; ++i) {
        // Unlike the masked copy, this keeps all eight bits and the alpha; an RgbQuad starts with
        // blue, hence the swapped order.
        table[i] = {palette[i].blue, palette[i].green, palette[i].red, palette[i].alpha};
    }
}
