#pragma once
// Numbered part pictures for the plate tests: 8-bit bank pictures whose
// pixel (x, y) is Numbered(tag, x, y), so that a rendered plate tells which
// picture, and which pixel of it, landed where. Each picture has a palette
// of its own whose entry 0 has red = tag * 10 and whose other entries are
// one grey of the tag.

#include <cstdint>

#include "tests/ui/font_fixture.h"

inline int Numbered(int tag, int x, int y) {
    return tag * 25 + (y % 5) * 5 + x % 5;
}

class PlateTest : public FontTest {
protected:
    // Picture |id| of width x height numbered with |tag| (1 to 9).
    void AddNumbered(std::int32_t id, int width, int height, int tag) {
        const int palette = 20 + tag;
        CFrmBufElement* e = AddPicture(id, 8, width, height, palette);
        ASSERT_NE(e, nullptr);
        // Every other entry an opaque grey of the tag, so that drawn parts
        // tell apart on the screen.
        PaletteRecord* record = GetPaletteRecord(palette);
        for (PaletteEntry& entry : record->colors) {
            const auto grey = static_cast<std::uint8_t>(tag * 24);
            entry = {grey, grey, grey, 128};
        }
        record->colors[0].red = static_cast<std::uint8_t>(tag * 10);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *e->Buffer().WritablePixelAddress(x, y) =
                    static_cast<std::uint8_t>(Numbered(tag, x, y));
            }
        }
    }
};

// The index at (x, y) of a rendered 8-bit plate; -1 outside or without one.
inline int At(const CMemDIB* dib, int x, int y) {
    const std::uint8_t* p = dib != nullptr ? dib->GetPixelAddress(x, y) : nullptr;
    return p != nullptr ? *p : -1;
}

// The tag of the picture whose palette the plate took.
inline int PaletteTag(const CMemDIB* dib) {
    return dib != nullptr ? dib->GetHeader()->colors[0].red / 10 : -1;
}
