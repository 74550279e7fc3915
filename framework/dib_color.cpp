/*
 * Converts colours for DIBs: it packs and unpacks 5-5-5 pixels and finds palette entries by
 * squared distance. A matcher first copies a DIB's table through SetFromDIB, which also sets the
 * bit count that bounds the search. FindNearest reads that copy, so a later palette change is not
 * seen until the table is taken again.
 */
#include "framework/dib_color.h"

#include "framework/mem_dib.h"

namespace {

// Without the first test 256 would give 32, a sixth bit that spills into the neighbouring channel.
int Top5(int c) {
    if (c >= 255) {
        return 31;
    }
    if (c < 0) {
        return 0;
    }
    return c >> 3;
}

}  // namespace

std::uint16_t PackRGB555(int red, int green, int blue) {
    return static_cast<std::uint16_t>(Top5(red) << 10 | Top5(green) << 5 | Top5(blue));
}

// Shifting red by 7 instead of 10 leaves it already times 8, so 31 comes back as 248.
void UnpackRGB555(std::uint16_t color, int* red, int* green, int* blue) {
    *red = (color >> 7) & 0xF8;
    *green = (color >> 2) & 0xF8;
    *blue = (color & 0x1F) << 3;
}

CPaletteMatcher::CPaletteMatcher() : bitCount_(8), entries_{} {}

void CPaletteMatcher::SetFromDIB(const CMemDIB& dib) {
    const int count = dib.GetPaletteSize();
    if (count <= 0 || count > 256 || dib.GetHeader() == nullptr) {
        bitCount_ = 16;
        return;
    }
    const RgbQuad* table = dib.GetHeader()->colors;
    for (int i = 0; i < count; ++i) {
        entries_[i].red = table[i].red;
        entries_[i].green = table[i].green;
        entries_[i].blue = table[i].blue;
        // The first and last ten entries are the system's reserved colours.
        entries_[i].flags = (i < 10 || i >= 247) ? 0 : 4;
    }
    // Rounds the count down to a power of two: 16 entries give 4 bits, and so do 20.
    int bits = 0;
    while ((2 << bits) <= count) {
        ++bits;
    }
    bitCount_ = static_cast<std::int16_t>(bits);
}

int CPaletteMatcher::FindNearest(std::uint32_t color) const {
    // Without a table of its own there is nothing to search.
    if (bitCount_ > 8) {
        return 0;
    }
    const int r = ColorRed(color);
    const int g = ColorGreen(color);
    const int b = ColorBlue(color);
    const int last = (1 << bitCount_) - 1;
    int best = 0;
    long bestDistance = -1;
    for (int i = 1; i <= last; ++i) {
        const int dr = entries_[i].red - r;
        const int dg = entries_[i].green - g;
        const int db = entries_[i].blue - b;
        const long distance = static_cast<long>(dr) * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
