// Makes the settings program's pictures: the 640 x 480 background and the
// up, pressed and focused pictures of its seven buttons, as 24-bit BMP files
// in the folder given on the command line. The pictures carry no words of
// any language: a symbol for the switch, and ON or OFF.
//
//   config_pictures <folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Later strokes simply overwrite earlier ones, with no blending, so callers must paint backgrounds
// before what lies on them. After construction pixels change only through Set, which the four
// shape methods all end in.
class Picture {
public:
    Picture(int width, int height, Rgb fill)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

    // Points outside the picture are dropped, so a shape may hang over an edge; without the test,
    // an x past the right edge would land in the next row.
    void Set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<size_t>(y * width_ + x)] = c;
        }
    }
    void Fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                Set(x, y, c);
            }
        }
    }
    // The border lies inside the w x h rectangle: with a thickness of 1, a 196 x 28 frame at (0,
    // 0) paints columns 0 and 195 and rows 0 and 27.
    void Frame(int x0, int y0, int w, int h, int thickness, Rgb c) {
        Fill(x0, y0, w, thickness, c);
        Fill(x0, y0 + h - thickness, w, thickness, c);
        Fill(x0, y0, thickness, h, c);
        Fill(x0 + w - thickness, y0, thickness, h, c);
    }
    // A line two pixels thick.
    void Line(int x0, int y0, int x1, int y1, Rgb c) {
        // Stepping along the longer axis leaves no gaps. From (2, 10) to (7, 16) there are 6
        // steps, and step 3 lands on (4, 13), as 5 * 3 / 6 truncates to 2.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            // When both ends coincide steps is 0; the max avoids a division by zero and one block
            // is still drawn.
            const int x = x0 + (x1 - x0) * i / std::max(steps, 1);
            const int y = y0 + (y1 - y0) * i / std::max(steps, 1);
            Fill(x, y, 2, 2, c);
        }
    }
    void Disc(int cx, int cy, int radius, Rgb c) {
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                // Comparing squares keeps this in integers: with radius 3, (3, 0) is inside as 9
                // <= 9, but (3, 1) gives 10 and is left out.
                if (x * x + y * y <= radius * radius) {
                    Set(cx + x, cy + y, c);
                }
            }
        }
    }

    bool Write(const std::filesystem::path& file) const {
        // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16,
        // while the 196 pixel buttons fill their 588 exactly.
        const int row = (width_ * 3 + 3) / 4 * 4;
        const uint32_t imageSize = static_cast<uint32_t>(row * height_);
        std::vector<uint8_t> out;
        // BMP fields are little-endian, so the low byte goes first whatever the byte order of the
        // machine.
        auto put16 = [&](uint32_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto put32 = [&](uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        out.push_back('B');
        out.push_back('M');
        // The pixels follow a 14-byte file header and a 40-byte info header, hence 54 both in the
        // file size and as the pixel offset. The fields have no names here, so their order and
        // widths must stay as they are.
        put32(54 + imageSize);
        put32(0);
        put32(54);
        put32(40);
        put32(static_cast<uint32_t>(width_));
        put32(static_cast<uint32_t>(height_));
        put16(1);
        put16(24);
        put32(0);
        put32(imageSize);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        // A positive height in the header means the bottom row is stored first, while pixels_
        // starts at the top; each pixel goes out as blue, green, red.
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_; ++x) {
                const Rgb& p = pixels_[static_cast<size_t>(y * width_ + x)];
                out.push_back(p.b);
                out.push_back(p.g);
                out.push_back(p.r);
            }
            out.resize(out.size() + static_cast<size_t>(row - width_ * 3), 0);
        }
        std::ofstream stream(file, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(out.data()),
                     static_cast<std::streamsize>(out.size()));
        return static_cast<bool>(stream);
    }

private:
    int width_;
    int height_;
    // Row by row from the top: the pixel (x, y) is at y * width_ + x.
    std::vector<Rgb> pixels_;
};

// Capital letters of a 5 x 7 pixel font: one row per byte, bit 4 leftmost.
struct Glyph {
    char letter;
    uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
};

// A letter without a glyph in kGlyphs draws nothing but still takes up its place.
void Text(Picture& p, int x, int y, const std::string& text, Rgb c) {
    constexpr int kScale = 2;
    for (char letter : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.letter != letter) {
                continue;
            }
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // Column 0 tests bit 4. The second row of N, 0x19, is 11001 in binary and so
                    // sets columns 0, 1 and 4.
                    if (g.rows[row] & (0x10 >> col)) {
                        p.Fill(x + col * kScale, y + row * kScale, kScale, kScale, c);
                    }
                }
            }
        }
        // Five columns and one blank one, doubled: letters start 12 pixels apart.
        x += 6 * kScale;
    }
}

enum class Symbol { kMusic, kSound, kMovie, kDecide };

// A 20 x 20 symbol with its top-left corner at (x, y).
void DrawSymbol(Picture& p, int x, int y, Symbol symbol, Rgb c) {
    switch (symbol) {
        case Symbol::kMusic:
            p.Disc(x + 6, y + 15, 3, c);
            p.Fill(x + 8, y + 2, 2, 14, c);
            p.Line(x + 9, y + 2, x + 15, y + 7, c);
            break;
        case Symbol::kSound:
            p.Fill(x + 2, y + 7, 5, 6, c);
            // Each column is one pixel further out at top and bottom, so the cone grows from 6 to
            // 16 pixels high and stays centred on the block to its left.
            for (int i = 0; i < 6; ++i) {
                p.Fill(x + 7 + i, y + 7 - i, 1, 6 + 2 * i, c);
            }
            p.Fill(x + 15, y + 6, 2, 8, c);
            p.Fill(x + 18, y + 3, 2, 14, c);
            break;
        case Symbol::kMovie:
            p.Frame(x + 1, y + 3, 18, 14, 2, c);
            for (int i = 0; i < 4; ++i) {
                p.Fill(x + 3 + i * 4, y + 6, 2, 2, c);
                p.Fill(x + 3 + i * 4, y + 12, 2, 2, c);
            }
            break;
        case Symbol::kDecide:
            p.Line(x + 2, y + 10, x + 7, y + 16, c);
            p.Line(x + 7, y + 16, x + 17, y + 3, c);
            break;
    }
}

constexpr int kButtonWidth = 196;
constexpr int kButtonHeight = 28;

struct ButtonSpec {
    const char* stem;
    Symbol symbol;
    const char* label;  // "ON", "OFF" or none
};

// The label also chooses the face colour, so "OFF" must match exactly. A button without a label
// needs an empty string, not null, since std::string is built from it.
bool WriteButton(const std::filesystem::path& folder, const ButtonSpec& spec) {
    const Rgb light{235, 235, 240};
    const Rgb dark{20, 24, 40};
    const bool off = std::string(spec.label) == "OFF";
    const Rgb face = off ? Rgb{96, 70, 70} : Rgb{60, 92, 140};
    struct State {
        char letter;
        Rgb face;
        int shift;
        bool focused;
    };
    // The pressed face is half as bright and the focused one 40 brighter. The brightest channel,
    // 140, becomes 180; a base above 215 would wrap round in the byte.
    const State states[] = {
        {'U', face, 0, false},
        {'D',
         Rgb{static_cast<uint8_t>(face.r / 2), static_cast<uint8_t>(face.g / 2),
             static_cast<uint8_t>(face.b / 2)},
         1, false},
        {'F',
         Rgb{static_cast<uint8_t>(face.r + 40), static_cast<uint8_t>(face.g + 40),
             static_cast<uint8_t>(face.b + 40)},
         0, true},
    };
    for (const State& state : states) {
        Picture p(kButtonWidth, kButtonHeight, state.face);
        p.Frame(0, 0, kButtonWidth, kButtonHeight, 1, dark);
        if (state.focused) {
            // Drawn just inside the dark edge, on rows 1 and 2, so it stays clear of the symbol,
            // which starts at row 4.
            p.Frame(1, 1, kButtonWidth - 2, kButtonHeight - 2, 2, Rgb{250, 210, 60});
        }
        // The pressed picture moves symbol and label one pixel right and down, so the button seems
        // to sink.
        DrawSymbol(p, 12 + state.shift, 4 + state.shift, spec.symbol, light);
        Text(p, 120 + state.shift, 7 + state.shift, spec.label, light);
        // Stem and state letter make the name, as in IDB_BGM_ON_U.bmp.
        const std::string name = std::string(spec.stem) + state.letter + ".bmp";
        if (!p.Write(folder / name)) {
            std::fprintf(stderr, "config_pictures: cannot write %s\n", (folder / name).c_str());
            return false;
        }
    }
    return true;
}

bool WriteBackground(const std::filesystem::path& folder) {
    Picture p(640, 480, Rgb{0, 0, 0});
    for (int y = 0; y < 480; ++y) {
        // Multiplying before dividing gives a step every 12 rows, from 20 at the top to 59 at the
        // bottom.
        const uint8_t shade = static_cast<uint8_t>(20 + y * 40 / 480);
        p.Fill(0, y, 640, 1,
               Rgb{shade, static_cast<uint8_t>(shade + 4), static_cast<uint8_t>(shade + 30)});
    }
    p.Frame(0, 0, 640, 480, 3, Rgb{150, 130, 80});
    // The panel behind the buttons.
    p.Fill(200, 305, 240, 145, Rgb{28, 30, 48});
    p.Frame(200, 305, 240, 145, 2, Rgb{150, 130, 80});
    // The three switches' symbols beside their rows.
    DrawSymbol(p, 170, 325, Symbol::kMusic, Rgb{200, 190, 150});
    DrawSymbol(p, 170, 355, Symbol::kSound, Rgb{200, 190, 150});
    DrawSymbol(p, 170, 385, Symbol::kMovie, Rgb{200, 190, 150});
    const std::filesystem::path file = folder / "IDB_BACKGROUND.bmp";
    if (!p.Write(file)) {
        std::fprintf(stderr, "config_pictures: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: config_pictures <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With the error code this call does not throw; if the folder cannot be made, the writes below
    // fail and report it.
    std::filesystem::create_directories(folder, ec);
    const ButtonSpec buttons[] = {
        {"IDB_BGM_ON_", Symbol::kMusic, "ON"},   {"IDB_BGM_OFF_", Symbol::kMusic, "OFF"},
        {"IDB_SOUND_ON_", Symbol::kSound, "ON"}, {"IDB_SOUND_OFF_", Symbol::kSound, "OFF"},
        {"IDB_MOVIE_ON_", Symbol::kMovie, "ON"}, {"IDB_MOVIE_OFF_", Symbol::kMovie, "OFF"},
        {"IDB_DECIDE_", Symbol::kDecide, ""},
    };
    bool ok = WriteBackground(folder);
    for (const ButtonSpec& spec : buttons) {
        // WriteButton stands before ok so that && cannot skip it: after one failure the other
        // buttons are still tried, and the exit code is still 1.
        ok = WriteButton(folder, spec) && ok;
    }
    return ok ? 0 : 1;
}
