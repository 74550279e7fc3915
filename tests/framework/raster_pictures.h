#pragma once
// Small pictures and DIBs for the raster tests.

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/pixel_buffer.h"

// A bank picture with its own header block (header, palette) and pixels.
struct TestPicture {
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> pixels;
    PixelBuffer buffer;

    TestPicture(int depth, int width, int height) : header(40 + (depth == 8 ? 1024 : 0), 0) {
        const std::uint32_t size = 40;
        const std::uint16_t bits = static_cast<std::uint16_t>(depth);
        std::memcpy(header.data(), &size, 4);
        std::memcpy(header.data() + 4, &width, 4);
        std::memcpy(header.data() + 8, &height, 4);
        std::memcpy(header.data() + 14, &bits, 2);
        const int stride = depth == 8 ? width : (depth * width + 31) / 32 * 4;
        pixels.assign(static_cast<std::size_t>(stride) * height, 0);
        buffer.Create(header.data(), width, height, pixels.data(), false);
    }
    void SetPalette(int i, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* e = header.data() + 40 + 4 * i;
        e[0] = r;
        e[1] = g;
        e[2] = b;
        e[3] = a;
    }
    void Set8(int x, int y, std::uint8_t v) { buffer.WritablePixelAddress(x, y)[0] = v; }
    void Set16(int x, int y, std::uint16_t v) { StoreU16(buffer.WritablePixelAddress(x, y), v); }
};

// A picture whose pixels are all different and none black but where noted:
// 8-bit pictures use indices 1..255 with a varied palette (index 0 black),
// 16-bit ones varied colours.
inline void FillPattern(TestPicture& p, int depth) {
    if (depth == 8) {
        for (int i = 0; i < 256; ++i) {
            p.SetPalette(i, static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                         static_cast<std::uint8_t>(255 - i * 13),
                         static_cast<std::uint8_t>(i % 129));
        }
        p.SetPalette(0, 0, 0, 0, 0);
    }
    for (int y = 0; y < p.buffer.height; ++y) {
        for (int x = 0; x < p.buffer.width; ++x) {
            const int n = y * p.buffer.width + x;
            if (depth == 8) {
                p.Set8(x, y, static_cast<std::uint8_t>(1 + n % 255));
            } else {
                p.Set16(x, y, static_cast<std::uint16_t>(0x0421 + n * 0x1357));
            }
        }
    }
}

// Every pixel of a DIB in image order, as 32-bit values.
inline std::vector<std::uint32_t> Pixels(const CMemDIB& dib) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        for (int x = 0; x < dib.GetWidth(); ++x) {
            const std::uint8_t* p = dib.GetPixelAddress(x, y);
            switch (dib.GetDepth()) {
                case 8:
                    out.push_back(*p);
                    break;
                case 16:
                    out.push_back(LoadU16(p));
                    break;
                case 24:
                    out.push_back(p[0] | p[1] << 8 | p[2] << 16);
                    break;
                case 4:
                    out.push_back((x & 1) ? (*p & 0xF) : (*p >> 4));
                    break;
                default:
                    break;
            }
        }
    }
    return out;
}

// A DIB with a recognisable background.
inline void MakeBackground(CMemDIB& dib, int depth, int width, int height) {
    dib.Create(depth, width, height, nullptr, true);
    for (std::size_t i = 0; i < dib.GetImageSize(); ++i) {
        dib.GetBits()[i] = static_cast<std::uint8_t>(0x5A + i * 3);
    }
}
