#pragma once
// Surfaces in the three memory layouts the blitter reads and writes, a scope
// that forces one of its row loops, and a few pixel helpers.

#include "Library/VeskGrpX/VeskGrpX.h"
#include "Library/VeskGrpX/VeskGrpXTestHook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace blittest {

using veskgrpx::Loop;

// The SSE2 loop stands for the SIMD arithmetic (the wider loops are checked
// against it) beside the plain loop.
inline const Loop kBothLoops[] = {Loop::kSse2, Loop::kPlain};
inline const Loop kWideLoops[] = {Loop::kAvx2, Loop::kAvx512};

inline const char* LoopText(Loop loop) {
    switch (loop) {
        case Loop::kAvx512:
            return "Avx512";
        case Loop::kAvx2:
            return "Avx2";
        case Loop::kSse2:
            return "Sse2";
        case Loop::kPlain:
            return "Plain";
    }
    return "?";
}
inline std::string LoopName(const testing::TestParamInfo<Loop>& info) {
    return LoopText(info.param);
}

// Runs the blits of its lifetime with one loop.
class LoopScope {
public:
    explicit LoopScope(Loop loop) : old_(veskgrpx::SetActiveLoop(loop)) {}
    ~LoopScope() { veskgrpx::SetActiveLoop(old_); }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

private:
    Loop old_;
};

inline uint16_t Rgb5(int r, int g, int b) {
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}
inline int Red5(uint16_t p) {
    return (p >> 10) & 31;
}
inline int Green5(uint16_t p) {
    return (p >> 5) & 31;
}
inline int Blue5(uint16_t p) {
    return p & 31;
}
inline uint16_t Grey5(int v) {
    return Rgb5(v, v, v);
}

// A 16-bit (bytesPerPixel 2) or 8-bit (1) surface with padded rows.
class Surface {
public:
    Surface(int width, int height, int bytesPerPixel = 2, bool topDown = true)
        : width_(width),
          height_(height),
          bpp_(bytesPerPixel),
          topDown_(topDown),
          pitch_((width * bytesPerPixel + 3) & ~3),
          mem_(static_cast<size_t>(pitch_) * height, 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    bool TopDown() const { return topDown_; }
    std::vector<uint8_t>& Memory() { return mem_; }
    const std::vector<uint8_t>& Memory() const { return mem_; }

    // Byte offset of image pixel (x, y).
    size_t Offset(int x, int y) const {
        const int row = topDown_ ? y : height_ - 1 - y;
        return static_cast<size_t>(row) * pitch_ + static_cast<size_t>(x) * bpp_;
    }
    uint16_t Get(int x, int y) const {
        if (bpp_ == 1) {
            return mem_[Offset(x, y)];
        }
        uint16_t v;
        std::memcpy(&v, &mem_[Offset(x, y)], 2);
        return v;
    }
    void Set(int x, int y, uint16_t v) {
        if (bpp_ == 1) {
            mem_[Offset(x, y)] = static_cast<uint8_t>(v);
        } else {
            std::memcpy(&mem_[Offset(x, y)], &v, 2);
        }
    }
    void Fill(uint16_t v) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Set(x, y, v);
            }
        }
    }
    BlitSurface At(int x, int y) {
        return {nullptr, width_, height_, mem_.data(), topDown_ ? 1 : 0, x, y};
    }

private:
    int width_, height_, bpp_;
    bool topDown_;
    int pitch_;
    std::vector<uint8_t> mem_;
};

// A palette image: unpadded top-down index rows, palette 40 bytes after the
// header.
class Vbmp {
public:
    Vbmp(int width, int height)
        : width_(width),
          height_(height),
          header_(40 + 1024, 0),
          px_(static_cast<size_t>(width) * height, 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetEntry(int i, int r, int g, int b, int a = 128) {
        uint8_t* e = &header_[40 + 4 * i];
        e[0] = static_cast<uint8_t>(r);
        e[1] = static_cast<uint8_t>(g);
        e[2] = static_cast<uint8_t>(b);
        e[3] = static_cast<uint8_t>(a);
    }
    const uint8_t* Entry(int i) const { return &header_[40 + 4 * i]; }
    uint8_t& Index(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }
    uint8_t Index(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }
    std::vector<uint8_t>& Indices() { return px_; }
    std::vector<uint8_t>& Header() { return header_; }
    // Clears the low three bits of every colour byte (alpha stays).
    void MaskPalette() {
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) {
                header_[40 + 4 * i + c] &= 0xF8;
            }
        }
    }
    BlitSurface At(int x, int y) {
        // height and topDown are not read for palette images; filled as a
        // caller would fill them.
        return {header_.data(), width_, height_, px_.data(), 1, x, y};
    }

private:
    int width_, height_;
    std::vector<uint8_t> header_;
    std::vector<uint8_t> px_;
};

}  // namespace blittest
