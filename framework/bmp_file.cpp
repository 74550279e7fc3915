// BMP files of the memory DIB: written bottom-up with a 1,078-byte header
// area (file header, information header and a full 256-entry colour table),
// read with every header field checked against the file.

#include "framework/bmp_file.h"

#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include <ostream>

#include "framework/mem_dib.h"

namespace {

constexpr std::uint16_t kBmpType = 0x4D42;  // "BM"
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kWrittenTableSize = 1024;
constexpr std::uint32_t kWrittenDataOffset = kFileHeaderSize + kInfoHeaderSize + kWrittenTableSize;

std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

bool ReadExactly(std::istream& in, void* buffer, std::size_t size) {
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

BitmapInfoHeader DecodeInfoHeader(const std::uint8_t* p) {
    BitmapInfoHeader h;
    h.size = GetU32(p);
    h.width = static_cast<std::int32_t>(GetU32(p + 4));
    h.height = static_cast<std::int32_t>(GetU32(p + 8));
    h.planes = GetU16(p + 12);
    h.bitCount = GetU16(p + 14);
    h.compression = GetU32(p + 16);
    h.sizeImage = GetU32(p + 20);
    h.xPelsPerMeter = static_cast<std::int32_t>(GetU32(p + 24));
    h.yPelsPerMeter = static_cast<std::int32_t>(GetU32(p + 28));
    h.clrUsed = GetU32(p + 32);
    h.clrImportant = GetU32(p + 36);
    return h;
}

void EncodeInfoHeader(const BitmapInfoHeader& h, std::uint8_t* p) {
    PutU32(p, h.size);
    PutU32(p + 4, static_cast<std::uint32_t>(h.width));
    PutU32(p + 8, static_cast<std::uint32_t>(h.height));
    PutU16(p + 12, h.planes);
    PutU16(p + 14, h.bitCount);
    PutU32(p + 16, h.compression);
    PutU32(p + 20, h.sizeImage);
    PutU32(p + 24, static_cast<std::uint32_t>(h.xPelsPerMeter));
    PutU32(p + 28, static_cast<std::uint32_t>(h.yPelsPerMeter));
    PutU32(p + 32, h.clrUsed);
    PutU32(p + 36, h.clrImportant);
}

}  // namespace

const char* BmpErrorText(BmpError error) {
    switch (error) {
        case BmpError::kNone:
            return "no error";
        case BmpError::kShortFileHeader:
            return "the file is too short for a BMP file header";
        case BmpError::kNotBmp:
            return "not a BMP file";
        case BmpError::kShortInfoHeader:
            return "the file ends inside the bitmap information header";
        case BmpError::kUnsupportedHeaderSize:
            return "unsupported bitmap information header size";
        case BmpError::kBadWidth:
            return "bitmap width out of range";
        case BmpError::kBadHeight:
            return "bitmap height out of range or top-down";
        case BmpError::kUnsupportedDepth:
            return "unsupported bits per pixel";
        case BmpError::kCompressed:
            return "compressed bitmaps are not supported";
        case BmpError::kShortPalette:
            return "the file ends inside the colour table";
        case BmpError::kBadDataOffset:
            return "the pixel data offset overlaps the headers";
        case BmpError::kShortPixelData:
            return "the file ends inside the pixel rows";
        case BmpError::kNotSeekable:
            return "the file's length cannot be determined";
    }
    return "unknown error";
}

BmpError ReadBmpHeaders(std::istream& in, BmpHeaders* out) {
    const std::streampos startPos = in.tellg();
    if (startPos < 0) {
        return BmpError::kNotSeekable;
    }
    in.seekg(0, std::ios::end);
    const std::streampos endPos = in.tellg();
    in.seekg(startPos);
    if (endPos < 0 || !in) {
        return BmpError::kNotSeekable;
    }
    const std::uint64_t start = static_cast<std::uint64_t>(startPos);
    const std::uint64_t end = static_cast<std::uint64_t>(endPos);

    std::uint8_t fileHeader[kFileHeaderSize];
    if (!ReadExactly(in, fileHeader, sizeof fileHeader)) {
        return BmpError::kShortFileHeader;
    }
    if (GetU16(fileHeader) != kBmpType) {
        return BmpError::kNotBmp;
    }
    std::uint8_t infoBytes[kInfoHeaderSize];
    if (!ReadExactly(in, infoBytes, sizeof infoBytes)) {
        return BmpError::kShortInfoHeader;
    }
    const BitmapInfoHeader info = DecodeInfoHeader(infoBytes);
    if (info.size != kInfoHeaderSize) {
        return BmpError::kUnsupportedHeaderSize;
    }
    if (info.width < 1 || info.width > CMemDIB::kMaxSide) {
        return BmpError::kBadWidth;
    }
    if (info.height < 1 || info.height > CMemDIB::kMaxSide) {
        return BmpError::kBadHeight;
    }
    if (!IsDibDepth(info.bitCount)) {
        return BmpError::kUnsupportedDepth;
    }
    if (info.compression != 0) {
        return BmpError::kCompressed;
    }

    out->start = start;
    out->dataOffset = GetU32(fileHeader + 10);
    std::memset(&out->header, 0, sizeof out->header);
    out->header.info = info;
    const std::uint32_t colors = DibColorCount(info);
    out->paletteCount = colors <= 256 ? static_cast<int>(colors) : 0;
    const std::size_t tableBytes = static_cast<std::size_t>(out->paletteCount) * sizeof(RgbQuad);
    if (tableBytes != 0 && !ReadExactly(in, out->header.colors, tableBytes)) {
        return BmpError::kShortPalette;
    }
    if (out->dataOffset < kFileHeaderSize + kInfoHeaderSize + tableBytes) {
        return BmpError::kBadDataOffset;
    }
    out->rowLength = DibRowLength(info.width, info.bitCount);
    out->imageSize = static_cast<std::uint64_t>(out->rowLength) * info.height;
    if (start + out->dataOffset > end || end - (start + out->dataOffset) < out->imageSize) {
        return BmpError::kShortPixelData;
    }
    in.seekg(static_cast<std::streamoff>(start + out->dataOffset));
    if (!in) {
        return BmpError::kNotSeekable;
    }
    return BmpError::kNone;
}

bool CMemDIB::ReadBits(std::istream& in, std::size_t byteCount,
                       std::unique_ptr<std::uint8_t[]>& bits) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[byteCount]);
    if (!buffer || !ReadExactly(in, buffer.get(), byteCount)) {
        return false;
    }
    bits = std::move(buffer);
    return true;
}

bool CMemDIB::Read(std::istream& in) {
    BmpHeaders headers;
    if (ReadBmpHeaders(in, &headers) != BmpError::kNone) {
        return false;
    }
    std::unique_ptr<DibHeader> header(new (std::nothrow) DibHeader(headers.header));
    std::unique_ptr<std::uint8_t[]> bits;
    if (!header || !ReadBits(in, static_cast<std::size_t>(headers.imageSize), bits)) {
        return false;
    }
    const BitmapInfoHeader& info = header->info;
    const int depth = info.bitCount;
    const int width = info.width;
    const int height = info.height;
    // The rows just read are the file's bottom-up rows.
    InstallHeader(std::move(header), depth, width, height);
    ownedBits_ = std::move(bits);
    bits_ = ownedBits_.get();
    ownsBits_ = true;
    return true;
}

bool CMemDIB::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    return Read(in);
}

bool CMemDIB::WriteHeaders(std::ostream& out) {
    if (header_ == nullptr) {
        return false;
    }
    const std::size_t imageSize = GetImageSize();
    std::uint8_t bytes[kWrittenDataOffset] = {};
    PutU16(bytes, kBmpType);
    PutU32(bytes + 2, static_cast<std::uint32_t>(imageSize + kWrittenDataOffset));
    PutU32(bytes + 10, kWrittenDataOffset);
    BitmapInfoHeader info = header_->info;
    info.height = height_;
    EncodeInfoHeader(info, bytes + kFileHeaderSize);
    std::memcpy(bytes + kFileHeaderSize + kInfoHeaderSize, header_->colors,
                static_cast<std::size_t>(GetPaletteSize()) * sizeof(RgbQuad));
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return static_cast<bool>(out);
}

bool CMemDIB::WriteBits(std::ostream& out) {
    if (bits_ == nullptr && GetImageSize() != 0) {
        return false;
    }
    if (!topDown_) {
        out.write(reinterpret_cast<const char*>(bits_),
                  static_cast<std::streamsize>(GetImageSize()));
    } else {
        const int rowLength = GetRowLength();
        for (int row = height_ - 1; row >= 0 && out; --row) {
            out.write(
                reinterpret_cast<const char*>(bits_) + static_cast<std::ptrdiff_t>(row) * rowLength,
                rowLength);
        }
    }
    return static_cast<bool>(out);
}

bool CMemDIB::Write(std::ostream& out) {
    return WriteHeaders(out) && WriteBits(out);
}

bool CMemDIB::SaveToFile(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        ShowMemDibMessage("Failed to open file");
        return false;
    }
    bool ok = Write(out);
    out.close();
    ok = ok && !out.fail();
    if (!ok) {
        ShowMemDibMessage("Failed to save file");
    }
    return ok;
}
