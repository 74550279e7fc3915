/*
 * Computes palettes entry by entry and rasterises simple shapes into an 8-bit picture. The shapes
 * all end in Canvas::Put, which adds the cell's origin and tests the clip box, so they may run
 * past an edge. Until SetCell is called the cell is the whole picture; a later call moves origin
 * and clip box for what follows and leaves drawn pixels alone.
 */
#include "tools/demo_world/pictures/picture_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace demo {

fixtures::ArchivePalette RampPalette(std::initializer_list<Rgb> bases) {
    fixtures::ArchivePalette palette;
    int ramp = 0;
    for (const Rgb& base : bases) {
        // A 17th ramp would start at entry 257, beyond what an 8-bit index can reach, so further
        // bases are ignored.
        if (ramp >= 16) {
            break;
        }
        for (int shade = 1; shade <= 15; ++shade) {
            // Shade 1 gives 30%, shade 8 gives 65% and shade 15 gives 100%; a component of 200 is
            // 130 at shade 8.
            const int percent = 30 + 70 * (shade - 1) / 14;
            std::uint8_t* entry = palette.colors[16 * ramp + shade];
            entry[0] = static_cast<std::uint8_t>(std::min(255, base.r * percent / 100));
            entry[1] = static_cast<std::uint8_t>(std::min(255, base.g * percent / 100));
            entry[2] = static_cast<std::uint8_t>(std::min(255, base.b * percent / 100));
        }
        ++ramp;
    }
    for (auto& entry : palette.colors) {
        entry[3] = 0x80;
    }
    return palette;
}

fixtures::ArchivePalette ShadePalette(Rgb base) {
    fixtures::ArchivePalette palette;
    for (int i = 0; i < 256; ++i) {
        const int percent = 65 + 35 * i / 255;
        palette.colors[i][0] = static_cast<std::uint8_t>(base.r * percent / 100);
        palette.colors[i][1] = static_cast<std::uint8_t>(base.g * percent / 100);
        palette.colors[i][2] = static_cast<std::uint8_t>(base.b * percent / 100);
        palette.colors[i][3] = 0x80;
    }
    return palette;
}

fixtures::ArchivePalette EntryPalette(std::initializer_list<PaletteEntry> entries) {
    fixtures::ArchivePalette palette;
    for (auto& entry : palette.colors) {
        entry[3] = 0x80;
    }
    // Indices must lie in 0-255; if one is repeated, its last colour stays.
    for (const PaletteEntry& entry : entries) {
        palette.colors[entry.index][0] = static_cast<std::uint8_t>(entry.colour.r);
        palette.colors[entry.index][1] = static_cast<std::uint8_t>(entry.colour.g);
        palette.colors[entry.index][2] = static_cast<std::uint8_t>(entry.colour.b);
    }
    return palette;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      clipRight_(width),
      clipBottom_(height),
      picture_(fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                     static_cast<std::uint32_t>(height), 0)) {}

void Canvas::SetCell(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    clipRight_ = std::min(width_, left + width);
    clipBottom_ = std::min(height_, top + height);
}

void Canvas::Put(int x, int y, std::uint8_t index) {
    const int px = left_ + x;
    const int py = top_ + y;
    // The far edges are exclusive: in a cell 32 wide, x 31 is drawn and x 32 dropped, so a figure
    // can't spill into the next cell.
    if (px < left_ || py < top_ || px >= clipRight_ || py >= clipBottom_) {
        return;
    }
    picture_.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(px)] = index;
}

void Canvas::FillRect(int x, int y, int w, int h, std::uint8_t index) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            Put(x + i, y + j, index);
        }
    }
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, std::uint8_t index) {
    rx = std::max(rx, 1);
    ry = std::max(ry, 1);
    for (int y = -ry; y <= ry; ++y) {
        for (int x = -rx; x <= rx; ++x) {
            // The ellipse equation multiplied out to stay in integers. With radii 4 and 2, (2, 1)
            // gives 32 <= 64 and is drawn, (4, 1) gives 80 and is not. The sum must fit an int,
            // which limits the radii.
            if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry) {
                Put(cx + x, cy + y, index);
            }
        }
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, std::uint8_t index) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        Put(x0, y0, index);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Both tests need the error from before either step. From (0, 0) to (4, 2) this plots (0,
        // 0), (1, 1), (2, 1), (3, 2), (4, 2).
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::Bevel(int x, int y, int w, int h, std::uint8_t fill, std::uint8_t light,
                   std::uint8_t dark) {
    FillRect(x, y, w, h, fill);
    FillRect(x, y, w, 1, light);
    FillRect(x, y, 1, h, light);
    // Drawn after the light edges, so the top-right and bottom-left corners end up dark.
    FillRect(x, y + h - 1, w, 1, dark);
    FillRect(x + w - 1, y, 1, h, dark);
}

// Moves the pixels out, so this must be the last call on the canvas.
fixtures::ArchivePicture Canvas::Take() {
    return std::move(picture_);
}

}  // namespace demo
