#pragma once
// Small drawing helpers for the generated map pictures: an 8-bit picture
// with clipped plotting, and palettes made of colour ramps. Ramp r of a
// ramp palette holds 15 shades in indices 16r + 1 .. 16r + 15 (dark to
// light), so that no shade is the clear index 0.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

struct Rgb {
    int r;
    int g;
    int b;
};

// A palette of up to 16 ramps, one for each base colour, its shade 15 the
// base itself and shade 1 about a third of it. Unused entries are black.
fixtures::ArchivePalette RampPalette(std::initializer_list<Rgb> bases);

// A palette in which every index is a shade of one colour, from 65% of it
// at index 0 to the colour itself at 255: a figure or effect strip in it
// shows one muted colour whatever indices it steps through.
fixtures::ArchivePalette ShadePalette(Rgb base);

// A palette black but for the given entries.
struct PaletteEntry {
    int index;
    Rgb colour;
};
fixtures::ArchivePalette EntryPalette(std::initializer_list<PaletteEntry> entries);

// The index of shade 1..15 of ramp r.
constexpr std::uint8_t Shade(int ramp, int shade) {
    const int s = shade < 1 ? 1 : (shade > 15 ? 15 : shade);
    return static_cast<std::uint8_t>(16 * ramp + s);
}

class Canvas {
public:
    Canvas(int width, int height);

    // Drawing happens relative to the origin (a cell's top-left) and is
    // clipped to the clip box.
    void SetCell(int left, int top, int width, int height);

    void Put(int x, int y, std::uint8_t index);
    void FillRect(int x, int y, int w, int h, std::uint8_t index);
    void FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t index);
    void Line(int x0, int y0, int x1, int y1, std::uint8_t index);
    // A cell-sized plate: flat |fill| with a light top-left and dark
    // bottom-right edge.
    void Bevel(int x, int y, int w, int h, std::uint8_t fill, std::uint8_t light,
               std::uint8_t dark);

    fixtures::ArchivePicture Take();

private:
    int width_;
    int height_;
    int left_ = 0;
    int top_ = 0;
    int clipRight_;
    int clipBottom_;
    fixtures::ArchivePicture picture_;
};

}  // namespace demo
