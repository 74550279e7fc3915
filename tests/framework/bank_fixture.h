#pragma once
// A picture bank and a 1024 x 768 16-bit back buffer for the sprite and text
// tests; both go when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "tests/framework/raster_pictures.h"

// The bit of a picture id that makes it a cell of a sprite sheet: bits
// 24-30 then hold the row, bits 16-23 the column, the rest the slot.
inline constexpr std::int32_t kSheet = static_cast<std::int32_t>(0x80000000u);

// Points the back buffer at a DIB for a scope, then puts the previous one
// back.
class ScopedBackBuffer {
public:
    explicit ScopedBackBuffer(CMemDIB* dib) : previous_(GetBackBuffer()) { SetBackBuffer(dib); }
    ~ScopedBackBuffer() { SetBackBuffer(previous_); }
    ScopedBackBuffer(const ScopedBackBuffer&) = delete;
    ScopedBackBuffer& operator=(const ScopedBackBuffer&) = delete;

private:
    CMemDIB* previous_;
};

class BankTest : public ::testing::Test {
protected:
    BankTest() : screenUse_(&screen_) { MakeBackground(screen_, 16, 1024, 768); }

    // Registers a picture and gives it width x height pixels; 8-bit pictures
    // use palette number |palette|, 16-bit ones record 349. Pixel values
    // follow FillPattern's rule for 16 bits and n % 7 (0 clear) for 8 bits.
    CFrmBufElement* AddPicture(std::int32_t id, int depth, int width, int height, int palette = 5,
                               bool locked = false) {
        const int number = depth == 16 ? kHighColorPalette : palette;
        CFrmBufElement* e = RegisterImage({id, number}, locked);
        if (e == nullptr) {
            return nullptr;
        }
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(number));
        e->Buffer().Create(header, width, height, nullptr, true);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = e->Buffer().WritablePixelAddress(x, y);
                const int n = y * width + x;
                if (depth == 8) {
                    *p = static_cast<std::uint8_t>(n % 7);
                } else {
                    StoreU16(p, static_cast<std::uint16_t>(0x0421 + n * 0x1357));
                }
            }
        }
        return e;
    }

    std::uint16_t ScreenAt(int x, int y) const { return LoadU16(screen_.GetPixelAddress(x, y)); }

    CFrameBuffer bank_;
    CMemDIB screen_;
    ScopedBackBuffer screenUse_;
};
